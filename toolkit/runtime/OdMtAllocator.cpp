/*
 * Serves allocations from per-thread heaps while toolkit threads are announced and from a shared
 * heap otherwise. Constructing an allocator links it into the global list; an announcement walks
 * that list under the list lock and calls startThreads or stopThreads, which then take the
 * allocator's own lock. alloc finds its heap through the thread map, whereas free derives it from
 * the block and so needs neither the map nor that lock.
 */
#include "runtime/OdMtAllocator.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"

#include <mutex>
#include <new>

namespace {

// The global allocator list and the lock that guards it.
IAllocatorImp* g_pAllocators = nullptr;

// A function-local static is built on first use, so allocators constructed during static
// initialisation of other files find a working lock.
std::mutex& allocatorListLock()
{
    static std::mutex lock;
    return lock;
}

void* allocOrThrow(std::size_t nBytes)
{
    void* p = odrxAlloc(nBytes);
    if (!p)
        throw OdError(eOutOfMemory);
    return p;
}

}  // namespace

// Derived allocators inherit this pair, so deleting one through an IAllocator pointer returns the
// memory to the toolkit's heap.
void* IAllocator::operator new(std::size_t nBytes)
{
    return allocOrThrow(nBytes);
}

void IAllocator::operator delete(void* p)
{
    odrxFree(p);
}

IAllocatorImp::IAllocatorImp()
{
    std::lock_guard<std::mutex> lock(allocatorListLock());
    m_pNextAllocator = g_pAllocators;
    g_pAllocators = this;
}

IAllocatorImp::~IAllocatorImp()
{
    std::lock_guard<std::mutex> lock(allocatorListLock());
    // pLink points at the link itself, so the head needs no special case: removing B from C, B, A
    // redirects C's link to A.
    for (IAllocatorImp** pLink = &g_pAllocators; *pLink; pLink = &(*pLink)->m_pNextAllocator) {
        if (*pLink == this) {
            *pLink = m_pNextAllocator;
            break;
        }
    }
}

void IAllocatorImp::startThreads(unsigned, const OdUInt32*) {}

void IAllocatorImp::stopThreads(unsigned, const OdUInt32*) {}

void odrxAllocatorsStartThreads(unsigned nThreads, const OdUInt32* pThreadIds)
{
    // Held for the whole walk so that no allocator is unlinked under it; startThreads must
    // therefore not create or destroy an allocator.
    std::lock_guard<std::mutex> lock(allocatorListLock());
    for (IAllocatorImp* p = g_pAllocators; p; p = p->m_pNextAllocator)
        p->startThreads(nThreads, pThreadIds);
}

void odrxAllocatorsStopThreads(unsigned nThreads, const OdUInt32* pThreadIds)
{
    std::lock_guard<std::mutex> lock(allocatorListLock());
    for (IAllocatorImp* p = g_pAllocators; p; p = p->m_pNextAllocator)
        p->stopThreads(nThreads, pThreadIds);
}

template <class Heap>
TMtAllocator<Heap>::TMtAllocator()
{
    m_pSharedHeap = newHeap();
    appendHeap(m_pSharedHeap);
}

template <class Heap>
TMtAllocator<Heap>::~TMtAllocator()
{
    OdMutexAutoLock lock(m_lock);
    for (Heap* pHeap : m_heaps)
        deleteHeap(pHeap);
    m_heaps.clear();
    m_threadMap.clear();
}

template <class Heap>
Heap* TMtAllocator<Heap>::newHeap()
{
    return ::new (allocOrThrow(sizeof(Heap))) Heap();
}

template <class Heap>
void TMtAllocator<Heap>::deleteHeap(Heap* pHeap)
{
    pHeap->~Heap();
    odrxFree(pHeap);
}

template <class Heap>
void TMtAllocator<Heap>::appendHeap(Heap* pHeap)
{
    // The heap belongs to the array only once append succeeds; until then nobody else would
    // destroy it.
    try {
        m_heaps.append(pHeap);
    } catch (...) {
        deleteHeap(pHeap);
        throw;
    }
}

template <class Heap>
void* TMtAllocator<Heap>::alloc(OdUInt32 nBytes)
{
    if (isMultiThreaded()) {
        Heap* pOwn = threadHeap(odOsCurrentThreadId());
        if (pOwn) {
            OdAllocatorHeap::Lock lock(*pOwn, true);
            return pOwn->alloc(nBytes);
        }
    }
    // Also reached by an unannounced thread while others have heaps. It may then share this heap
    // with the thread that was given element 0.
    Heap* pHeap = m_pSharedHeap;
    OdAllocatorHeap::Lock lock(*pHeap, pHeap->ownerThreadId() != 0 || OdAllocatorHeap::severalThreads());
    return pHeap->alloc(nBytes);
}

template <class Heap>
void TMtAllocator<Heap>::free(void* pBlock)
{
    if (!pBlock)
        return;
    Heap* pHeap = Heap::ownerOf(pBlock);
    OdAllocatorHeap::Lock lock(*pHeap, pHeap->ownerThreadId() != 0 || OdAllocatorHeap::severalThreads());
    pHeap->release(pBlock);
}

// Callers hold m_lock. The map insertion comes first because it can throw: a failure leaves the
// heap unowned and still in m_heaps for reuse.
template <class Heap>
void TMtAllocator<Heap>::give(Heap* pHeap, OdUInt32 threadId)
{
    try {
        m_threadMap[threadId] = pHeap;
    } catch (const std::bad_alloc&) {
        throw OdError(eOutOfMemory);
    }
    pHeap->setOwnerThreadId(threadId);
    m_multiThreaded.exchange(1, std::memory_order_acq_rel);
}

template <class Heap>
void TMtAllocator<Heap>::startThreads(unsigned nThreads, const OdUInt32* pThreadIds)
{
    OdMutexAutoLock lock(m_lock);
    unsigned next = 0;
    // The map is consulted again after every give, so the second 5 in {5, 5} is passed over.
    const auto skipThreadsWithHeaps = [&] {
        // Id 0 marks a heap that no thread owns, so it names no thread here.
        while (next < nThreads && (pThreadIds[next] == 0 || m_threadMap.count(pThreadIds[next])))
            ++next;
    };
    skipThreadsWithHeaps();
    if (next == nThreads)
        return;
    unsigned lastGiven = 0;
    for (unsigned i = 0; i < m_heaps.size() && next < nThreads; ++i) {
        if (m_heaps[i]->ownerThreadId() == 0) {
            give(m_heaps[i], pThreadIds[next++]);
            lastGiven = i;
            skipThreadsWithHeaps();
        }
    }
    if (next == nThreads) {
        // Runs backwards because removeAt shifts later elements down. Index 0 is never reached,
        // which keeps m_pSharedHeap valid.
        for (unsigned i = m_heaps.size() - 1; i > lastGiven; --i) {
            Heap* pHeap = m_heaps[i];
            if (pHeap->ownerThreadId() == 0 && pHeap->isEmpty()) {
                m_heaps.removeAt(i);
                deleteHeap(pHeap);
            }
        }
        return;
    }
    while (next < nThreads) {
        Heap* pHeap = newHeap();
        // Appended before it is given, so the array already owns the heap if give throws.
        appendHeap(pHeap);
        give(pHeap, pThreadIds[next++]);
        skipThreadsWithHeaps();
    }
}

template <class Heap>
void TMtAllocator<Heap>::stopThreads(unsigned nThreads, const OdUInt32* pThreadIds)
{
    OdMutexAutoLock lock(m_lock);
    for (unsigned i = 0; i < nThreads; ++i) {
        const auto found = m_threadMap.find(pThreadIds[i]);
        // Unknown and repeated ids end here.
        if (found == m_threadMap.end())
            continue;
        found->second->setOwnerThreadId(0);
        m_threadMap.erase(found);
    }
    if (m_threadMap.empty())
        m_multiThreaded.exchange(0, std::memory_order_acq_rel);
}

template <class Heap>
unsigned TMtAllocator<Heap>::heapCount() const
{
    OdMutexAutoLock lock(m_lock);
    return m_heaps.size();
}

// A later startThreads may destroy this heap or move it to a lower index.
template <class Heap>
Heap* TMtAllocator<Heap>::heapAt(unsigned index) const
{
    OdMutexAutoLock lock(m_lock);
    return m_heaps[index];
}

// The result is used after the lock is released; it stays valid while the thread is announced,
// since startThreads destroys only unowned heaps.
template <class Heap>
Heap* TMtAllocator<Heap>::threadHeap(OdUInt32 threadId) const
{
    OdMutexAutoLock lock(m_lock);
    const auto found = m_threadMap.find(threadId);
    return found == m_threadMap.end() ? nullptr : found->second;
}

// The template bodies are visible only here, so another heap kind needs its own instantiation
// line.
template class TMtAllocator<ChunkAllocator>;
template class TMtAllocator<EnhAllocator>;
