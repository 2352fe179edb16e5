#include "shapes/ShapePool.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

constexpr size_t kStep = 16;
constexpr size_t kClasses = CShapePool::kLargestBlock / kStep;
// A chunk holds many blocks of one size: a few system allocations serve a large drawing.
constexpr size_t kChunkBytes = size_t{256} << 10;

struct FreeBlock {
    FreeBlock* next;
};

// Held for a few instructions only, so a waiter yields instead of parking: an unlock is then a
// plain store, with no wake-up to look for (that look-up cost more than the rest of a free).
class SpinLock {
public:
    void lock() noexcept {
        while (m_flag.test_and_set(std::memory_order_acquire)) std::this_thread::yield();
    }
    void unlock() noexcept { m_flag.clear(std::memory_order_release); }

private:
    std::atomic_flag m_flag;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    // The unused tail of the newest chunk.
    char* next = nullptr;
    char* end = nullptr;
};

struct Pool {
    SpinLock lock;
    std::array<SizeClass, kClasses> classes{};
    size_t live = 0;
};

// Never destroyed: shapes held by static objects may be deleted after every other static goes.
Pool& ThePool() {
    static Pool* const pool = new (std::malloc(sizeof(Pool))) Pool;
    return *pool;
}

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* CShapePool::Allocate(size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    const size_t index = ClassOf(size);
    const size_t blockBytes = (index + 1) * kStep;
    Pool& pool = ThePool();
    pool.lock.lock();
    SizeClass& sc = pool.classes[index];
    void* block = nullptr;
    if (sc.free != nullptr) {
        block = sc.free;
        sc.free = sc.free->next;
    } else {
        if (sc.next == nullptr || static_cast<size_t>(sc.end - sc.next) < blockBytes) {
            // Chunks come from the C heap: they are the pool's for good, not any one object's.
            auto* chunk = static_cast<char*>(std::aligned_alloc(kStep, kChunkBytes));
            if (chunk == nullptr) {
                pool.lock.unlock();
                throw std::bad_alloc();
            }
            sc.next = chunk;
            sc.end = chunk + kChunkBytes;
        }
        block = sc.next;
        sc.next += blockBytes;
    }
    ++pool.live;
    pool.lock.unlock();
    return block;
}

void CShapePool::Free(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    pool.lock.lock();
    SizeClass& sc = pool.classes[ClassOf(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sc.free;
    sc.free = freed;
    --pool.live;
    pool.lock.unlock();
}

size_t CShapePool::LiveBlocks() {
    Pool& pool = ThePool();
    pool.lock.lock();
    const size_t live = pool.live;
    pool.lock.unlock();
    return live;
}
