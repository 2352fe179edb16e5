#include "runtime/OdAlloc.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<OdAllocFailureHook> g_failureHook{nullptr};

bool injectedFailure(std::size_t nBytes)
{
    const OdAllocFailureHook hook = g_failureHook.load(std::memory_order_relaxed);
    return hook && hook(nBytes);
}

}  // namespace

void odrxSetAllocFailureHook(OdAllocFailureHook hook)
{
    g_failureHook.store(hook, std::memory_order_relaxed);
}

void* odrxAlloc(std::size_t nBytes)
{
    if (nBytes == 0 || injectedFailure(nBytes))
        return nullptr;
    return std::malloc(nBytes);
}

void* odrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t /*nOldBytes*/)
{
    if (nNewBytes == 0) {
        std::free(pBlock);
        return nullptr;
    }
    if (injectedFailure(nNewBytes))
        return nullptr;
    return std::realloc(pBlock, nNewBytes);
}

void odrxFree(void* pBlock)
{
    std::free(pBlock);
}

void* throwingNew(std::size_t nBytes)
{
    // A zero-sized object still needs a distinct address.
    void* p = odrxAlloc(nBytes ? nBytes : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}
