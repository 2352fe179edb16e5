#pragma once
// The multi-threaded allocators: IAllocator is the interface, IAllocatorImp links every
// allocator into one global list so that starting and stopping toolkit threads can be
// announced to all of them, and TMtAllocator keeps one shared heap plus, while toolkit
// threads run, one heap per thread. MtAllocator uses chunk heaps, MtEnhAllocator enhanced
// heaps.
//
// Locking: the allocator's lock guards its heaps array and thread map; each heap's lazy
// lock guards its chunks or pages. A heap that belongs to a thread is always locked, since
// other threads may free into it; the shared heap is locked only while it belongs to a
// thread or several toolkit threads run, so a single-threaded program takes no lock.
//
// Allocators are created on the toolkit's heap; failure to allocate anything an allocator
// needs throws OdError eOutOfMemory.

#include "runtime/ChunkAllocator.h"
#include "runtime/EnhAllocator.h"
#include "runtime/OdArray.h"
#include "runtime/OdMutex.h"

#include <atomic>
#include <map>

class IAllocator {
public:
    virtual void* alloc(OdUInt32 nBytes) = 0;
    // Null is ignored.
    virtual void free(void* pBlock) = 0;
    virtual ~IAllocator() = default;

    static void* operator new(std::size_t nBytes);
    static void operator delete(void* p);
};

class IAllocatorImp : public IAllocator {
public:
    // Links the allocator at the head of the global list; the destructor unlinks it.
    IAllocatorImp();
    ~IAllocatorImp() override;
    IAllocatorImp(const IAllocatorImp&) = delete;
    IAllocatorImp& operator=(const IAllocatorImp&) = delete;

    virtual void startThreads(unsigned nThreads, const OdUInt32* pThreadIds);
    virtual void stopThreads(unsigned nThreads, const OdUInt32* pThreadIds);

private:
    friend void odrxAllocatorsStartThreads(unsigned, const OdUInt32*);
    friend void odrxAllocatorsStopThreads(unsigned, const OdUInt32*);
    IAllocatorImp* m_pNextAllocator = nullptr;
};

// Announces started or stopped toolkit threads to every allocator, the most recently
// constructed first.
void odrxAllocatorsStartThreads(unsigned nThreads, const OdUInt32* pThreadIds);
void odrxAllocatorsStopThreads(unsigned nThreads, const OdUInt32* pThreadIds);

template <class Heap>
class TMtAllocator : public IAllocatorImp {
public:
    // Creates the shared heap (owned by no thread) as element 0 of the heaps array.
    TMtAllocator();
    // Destroys every heap and every block still in them.
    ~TMtAllocator() override;

    // From the calling thread's own heap when it has one, else from the shared heap.
    void* alloc(OdUInt32 nBytes) override;
    // Into the heap the block came from, whichever thread frees it.
    void free(void* pBlock) override;
    // Gives each listed thread a heap: heaps owned by no thread first, from element 0 (the
    // shared heap) on; then empty, unowned heaps past the last one given are destroyed, or
    // new heaps are appended when there were too few. A thread that has a heap keeps it.
    void startThreads(unsigned nThreads, const OdUInt32* pThreadIds) override;
    // Takes each listed thread's heap back (it stays for reuse).
    void stopThreads(unsigned nThreads, const OdUInt32* pThreadIds) override;

    // For inspection.
    unsigned heapCount() const;
    Heap* heapAt(unsigned index) const;
    Heap* sharedHeap() const { return m_pSharedHeap; }
    Heap* threadHeap(OdUInt32 threadId) const;
    bool isMultiThreaded() const { return m_multiThreaded.load(std::memory_order_acquire) != 0; }

private:
    static Heap* newHeap();
    static void deleteHeap(Heap* pHeap);
    void appendHeap(Heap* pHeap);
    void give(Heap* pHeap, OdUInt32 threadId);

    OdArray<Heap*, OdMemoryAllocator<Heap*>> m_heaps;
    std::map<OdUInt32, Heap*> m_threadMap;
    Heap* m_pSharedHeap = nullptr;
    mutable OdMutex m_lock;
    std::atomic<OdInt32> m_multiThreaded{0};
};

class MtAllocator : public TMtAllocator<ChunkAllocator> {};
class MtEnhAllocator : public TMtAllocator<EnhAllocator> {};

extern template class TMtAllocator<ChunkAllocator>;
extern template class TMtAllocator<EnhAllocator>;
