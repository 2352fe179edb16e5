/*
 * Replaces the global operator new and delete so that the bytes and blocks held through them can
 * be read at any moment. The forms of new go through one allocating function that raises two
 * shared counters, and the forms of delete through one that lowers them. Memory taken straight
 * from malloc is not counted.
 */
#include "platform/testing/CountedNew.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Atomic because threads allocate at the same time; constant initialisation makes both counters
// ready for allocations made before main.
std::atomic<size_t> g_liveNewBytes{0};
std::atomic<long> g_liveNewBlocks{0};

void* CountedAlloc(size_t size, size_t alignment) {
    // operator new must not return null for zero bytes, while malloc(0) may.
    if (size == 0) size = 1;
    // The size is rounded up to a multiple of the alignment for aligned_alloc: 40 bytes at 32
    // become 64. The plain forms pass 0 and so take malloc.
    void* p = alignment > alignof(std::max_align_t)
                  ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                  : std::malloc(size);
    if (p != nullptr) {
        g_liveNewBytes += malloc_usable_size(p);
        ++g_liveNewBlocks;
    }
    return p;
}

void* CountedNewOrThrow(size_t size, size_t alignment) {
    // A new-handler may release memory, so the allocation is tried again after each call; the loop
    // ends with a block, or with an exception when no handler is set or the handler throws.
    for (;;) {
        if (void* p = CountedAlloc(size, alignment)) return p;
        std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void CountedFree(void* p) {
    if (p == nullptr) return;
    // The size is read before the block is freed, and by the same measure as at allocation, so the
    // bytes balance without the caller's size.
    g_liveNewBytes -= malloc_usable_size(p);
    --g_liveNewBlocks;
    std::free(p);
}

}  // namespace

size_t LiveNewBytes() { return g_liveNewBytes.load(); }
long LiveNewBlocks() { return g_liveNewBlocks.load(); }

void* operator new(size_t size) { return CountedNewOrThrow(size, 0); }
void* operator new[](size_t size) { return CountedNewOrThrow(size, 0); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new(size_t size, std::align_val_t a) { return CountedNewOrThrow(size, static_cast<size_t>(a)); }
void* operator new[](size_t size, std::align_val_t a) { return CountedNewOrThrow(size, static_cast<size_t>(a)); }
void operator delete(void* p) noexcept { CountedFree(p); }
void operator delete[](void* p) noexcept { CountedFree(p); }
void operator delete(void* p, size_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t) noexcept { CountedFree(p); }
void operator delete(void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { CountedFree(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { CountedFree(p); }
