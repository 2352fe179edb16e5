#pragma once
// EnhAllocator: a heap of fixed-size blocks kept in pages, one list of pages per size
// class. Freed blocks go on their page's free list and are handed out again first; a page
// whose blocks are all free is released, except the one at the head of its class's list,
// which is kept so that a class that empties and refills does not allocate each time.
//
// A free block keeps the link to the next free block in its first caller word; the blocks
// of a page that were never handed out are not linked: when the list ends, the next block
// in address order is the next free one.
//
// The heap does no locking of its own; its user locks it (see OdAllocatorHeap::Lock).

#include "runtime/OdAllocatorHeap.h"

#include <map>

class EnhAllocator : public OdAllocatorHeap {
public:
    struct Page;
    struct SizeClass {
        Page* pAvailable = nullptr;  // pages with free blocks
        Page* pFull = nullptr;
        EnhAllocator* pOwner = nullptr;
    };
    // Header of a page; the blocks follow it.
    struct Page {
        std::size_t blockSize;  // header and caller bytes
        std::size_t blocksPerPage;
        SizeClass* pClass;
        std::size_t freeCount;
        unsigned char* pFirstFree;  // null when no block is free
        Page* pNext;
        Page* pPrev;
    };
    static_assert(sizeof(Page) % kGranule == 0);

    static constexpr std::size_t kPageSize = 102400;

    explicit EnhAllocator(OdUInt32 ownerThreadId = 0) : OdAllocatorHeap(ownerThreadId) {}
    // Frees the pages of every size class.
    ~EnhAllocator();

    // A block of at least nBytes. A page that cannot be allocated throws OdError
    // eOutOfMemory and leaves the heap as it was.
    void* alloc(std::size_t nBytes);
    // Returns a block of this heap.
    void release(void* pBlock);
    // The heap a block came from.
    static EnhAllocator* ownerOf(void* pBlock);

    // True when no size class holds a page.
    bool isEmpty() const;
    // The size class of blocks of nBytes, or null when there is none yet.
    const SizeClass* sizeClass(std::size_t nBytes) const;

private:
    static std::size_t blockSizeFor(std::size_t nBytes) { return roundedSize(nBytes) + kHeaderSize; }
    Page* newPage(SizeClass& sizeClass, std::size_t blockSize);

    std::map<std::size_t, SizeClass> m_classes;  // by block size; nodes keep their address
};
