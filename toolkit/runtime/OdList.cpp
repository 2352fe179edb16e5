#include "runtime/OdList.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <cstdint>

namespace {

#if defined(__linux__)
constexpr std::size_t kHugePage = std::size_t(2) << 20;

// Reserves bytes rounded up to whole huge pages at a huge-page boundary: the kernel backs an
// advised region with huge pages only where it is aligned to them.
void* mapHugeAligned(std::size_t bytes)
{
    const std::size_t size = (bytes + kHugePage - 1) & ~(kHugePage - 1);
    void* raw = ::mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (aligned > start)
        ::munmap(raw, aligned - start);
    const std::size_t tail = (start + size + kHugePage) - (aligned + size);
    if (tail > 0)
        ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    void* p = reinterpret_cast<void*>(aligned);
    ::madvise(p, size, MADV_HUGEPAGE);  // advice only: without huge pages the block still works
    return p;
}
#endif

}  // namespace

void* odListAllocateBlock(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= kHugePage)
        return mapHugeAligned(bytes);
#endif
    return ::operator new(bytes);
}

void odListFreeBlock(void* p, std::size_t bytes) noexcept
{
#if defined(__linux__)
    if (bytes >= kHugePage) {
        ::munmap(p, (bytes + kHugePage - 1) & ~(kHugePage - 1));
        return;
    }
#endif
    ::operator delete(p);
}
