/*
 * Wraps malloc, realloc and free with two optional global callbacks, one that can refuse a request
 * and one that is told of blocks handed out and taken back. The refusal is asked for before the C
 * heap is touched, so a refused request changes nothing and is not reported.
 */
#include "runtime/OdAlloc.h"
#include "runtime/OdAllocObserver.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

std::atomic<OdAllocFailureHook> g_failureHook{nullptr};
std::atomic<OdAllocObserver> g_observer{nullptr};

bool injectedFailure(std::size_t nBytes)
{
    // Loaded once into a local, so the pointer tested is the one called even if another thread
    // clears the hook in between.
    const OdAllocFailureHook hook = g_failureHook.load(std::memory_order_relaxed);
    return hook && hook(nBytes);
}

void observe(void* pBlock, std::size_t nBytes, bool bAllocated)
{
    const OdAllocObserver observer = g_observer.load(std::memory_order_relaxed);
    if (observer && pBlock)
        observer(pBlock, nBytes, bAllocated);
}

}  // namespace

void odrxSetAllocObserver(OdAllocObserver observer)
{
    g_observer.store(observer, std::memory_order_relaxed);
}

void odrxSetAllocFailureHook(OdAllocFailureHook hook)
{
    g_failureHook.store(hook, std::memory_order_relaxed);
}

void* odrxAlloc(std::size_t nBytes)
{
    if (nBytes == 0 || injectedFailure(nBytes))
        return nullptr;
    void* pBlock = std::malloc(nBytes);
    observe(pBlock, nBytes, true);
    return pBlock;
}

void* odrxRealloc(void* pBlock, std::size_t nNewBytes, std::size_t /*nOldBytes*/)
{
    if (nNewBytes == 0) {
        // Reported before the free, while the address cannot yet have been handed out again.
        observe(pBlock, 0, false);
        std::free(pBlock);
        return nullptr;
    }
    if (injectedFailure(nNewBytes))
        return nullptr;
    // The old address is only reported, never followed, once realloc has run.
    const volatile std::uintptr_t oldAddress = reinterpret_cast<std::uintptr_t>(pBlock);
    void* pNew = std::realloc(pBlock, nNewBytes);
    if (pNew) {
        // The old block is reported first because realloc may return the same address; the other
        // order would make the live block look freed.
        observe(reinterpret_cast<void*>(oldAddress), 0, false);
        observe(pNew, nNewBytes, true);
    }
    return pNew;
}

void odrxFree(void* pBlock)
{
    observe(pBlock, 0, false);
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
