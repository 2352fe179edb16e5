#pragma once
// What the two heap kinds of the multi-threaded allocators share: the thread that owns the
// heap (0 for none) and the heap's lazy lock, and the layout rules of their blocks.
//
// Every block handed out is preceded by a header one pointer wide that holds the address of
// the chunk or page it lies in, so that a block can be freed without knowing its heap.
// Requests are rounded up to whole multiples of kGranule (at least one), which keeps every
// caller block aligned to 8 bytes.

#include "runtime/OdMutex.h"
#include "runtime/OdThreadsCounter.h"
#include "runtime/OdaCommon.h"

#include <atomic>
#include <cstddef>

class OdAllocatorHeap {
public:
    static constexpr std::size_t kHeaderSize = sizeof(void*);
    static constexpr std::size_t kGranule = 8;

    explicit OdAllocatorHeap(OdUInt32 ownerThreadId = 0) : m_ownerThreadId(ownerThreadId) {}
    OdAllocatorHeap(const OdAllocatorHeap&) = delete;
    OdAllocatorHeap& operator=(const OdAllocatorHeap&) = delete;

    OdUInt32 ownerThreadId() const { return m_ownerThreadId.load(std::memory_order_acquire); }
    void setOwnerThreadId(OdUInt32 id) { m_ownerThreadId.store(id, std::memory_order_release); }

    // A request rounded up to the granule; 0 counts as one byte.
    static std::size_t roundedSize(std::size_t nBytes)
    {
        return nBytes == 0 ? kGranule : (nBytes + kGranule - 1) / kGranule * kGranule;
    }

    // Holds the heap's lock for a scope when asked to, creating the lock on first use. A
    // lock that could not be created is done without, as with every lazy lock.
    class Lock {
    public:
        Lock(OdAllocatorHeap& heap, bool needed) : m_pMutex(nullptr)
        {
            if (!needed)
                return;
            heap.m_mutex.create();
            m_pMutex = heap.m_mutex.get();
            if (m_pMutex)
                m_pMutex->lock();
        }
        ~Lock()
        {
            if (m_pMutex)
                m_pMutex->unlock();
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        OdMutex* m_pMutex;
    };

    // True while more than one toolkit thread runs.
    static bool severalThreads() { return odThreadCountPtr()->threadCount.load(std::memory_order_acquire) > 1; }

protected:
    ~OdAllocatorHeap() = default;

    // The chunk and page lists: doubly linked through pNext and pPrev, null-terminated.
    template <class Node>
    static void pushFront(Node*& pHead, Node* pNode)
    {
        pNode->pPrev = nullptr;
        pNode->pNext = pHead;
        if (pHead)
            pHead->pPrev = pNode;
        pHead = pNode;
    }
    template <class Node>
    static void unlink(Node*& pHead, Node* pNode)
    {
        if (pNode->pPrev)
            pNode->pPrev->pNext = pNode->pNext;
        else
            pHead = pNode->pNext;
        if (pNode->pNext)
            pNode->pNext->pPrev = pNode->pPrev;
    }

private:
    std::atomic<OdUInt32> m_ownerThreadId;
    OdMutexPtr m_mutex;
};
