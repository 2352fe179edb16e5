#include "shapes/ShapePool.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <thread>
#include <type_traits>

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

// One set of free lists. Blocks handed out less blocks given back: it may go below zero (as an
// unsigned count wraps) where blocks come from one set and go back to the other.
struct Lists {
    std::array<SizeClass, kClasses> classes{};
    // Written by the set's users only; read by anyone.
    std::atomic<size_t> live{0};
    std::atomic<size_t> liveBytes{0};
    std::atomic<size_t> chunkBytes{0};

    void* Take(size_t index) {
        const size_t blockBytes = (index + 1) * kStep;
        SizeClass& sc = classes[index];
        void* block = nullptr;
        if (sc.free != nullptr) {
            block = sc.free;
            sc.free = sc.free->next;
        } else {
            if (sc.next == nullptr || static_cast<size_t>(sc.end - sc.next) < blockBytes) {
                // Chunks come from the C heap: they are the pool's for good, not any one object's.
                auto* chunk = static_cast<char*>(std::aligned_alloc(kStep, kChunkBytes));
                if (chunk == nullptr) throw std::bad_alloc();
                sc.next = chunk;
                sc.end = chunk + kChunkBytes;
                chunkBytes.store(chunkBytes.load(std::memory_order_relaxed) + kChunkBytes, std::memory_order_relaxed);
            }
            block = sc.next;
            sc.next += blockBytes;
        }
        live.store(live.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
        liveBytes.store(liveBytes.load(std::memory_order_relaxed) + blockBytes, std::memory_order_relaxed);
        return block;
    }
    void Give(void* block, size_t index) {
        SizeClass& sc = classes[index];
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = sc.free;
        sc.free = freed;
        live.store(live.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        liveBytes.store(liveBytes.load(std::memory_order_relaxed) - (index + 1) * kStep, std::memory_order_relaxed);
    }
};

struct Pool {
    // The thread of the owner's lists: the first to use the pool. Set once.
    std::atomic<const void*> owner{nullptr};
    Lists own;
    // Every other thread's.
    SpinLock lock;
    Lists shared;

    // Whether the calling thread is the owner (claiming the pool when no one has).
    bool IsOwner() {
        // The thread pointer tells threads apart without a call.
        const void* self = __builtin_thread_pointer();
        const void* current = owner.load(std::memory_order_relaxed);
        if (current == nullptr && owner.compare_exchange_strong(current, self)) return true;
        return current == self;
    }
};

// Made before any code runs and trivially destroyed: shapes held by static objects may be deleted
// after every other static goes, and a use costs no check of whether it is made yet.
constinit Pool gPool;
static_assert(std::is_trivially_destructible_v<Pool>);

Pool& ThePool() { return gPool; }

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / kStep; }

}  // namespace

void* CShapePool::Allocate(size_t size) {
    if (size > kLargestBlock) return ::operator new(size);
    Pool& pool = ThePool();
    if (pool.IsOwner()) return pool.own.Take(ClassOf(size));
    const std::lock_guard<SpinLock> hold(pool.lock);
    return pool.shared.Take(ClassOf(size));
}

void CShapePool::Free(void* block, size_t size) noexcept {
    if (block == nullptr) return;
    if (size > kLargestBlock) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    if (pool.IsOwner()) {
        pool.own.Give(block, ClassOf(size));
        return;
    }
    const std::lock_guard<SpinLock> hold(pool.lock);
    pool.shared.Give(block, ClassOf(size));
}

size_t CShapePool::LiveBlocks() {
    const Pool& pool = ThePool();
    return pool.own.live.load(std::memory_order_relaxed) + pool.shared.live.load(std::memory_order_relaxed);
}

size_t CShapePool::LiveBytes() {
    const Pool& pool = ThePool();
    return pool.own.liveBytes.load(std::memory_order_relaxed) + pool.shared.liveBytes.load(std::memory_order_relaxed);
}

size_t CShapePool::ChunkBytes() {
    const Pool& pool = ThePool();
    return pool.own.chunkBytes.load(std::memory_order_relaxed) + pool.shared.chunkBytes.load(std::memory_order_relaxed);
}
