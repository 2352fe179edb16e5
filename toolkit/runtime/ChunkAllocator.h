#pragma once
// ChunkAllocator: a heap that carves blocks of any size out of large chunks by moving a
// pointer forward. Blocks are never reused one by one: a chunk is released when every
// block taken from it has been freed. Only the head chunk of the list is carved; a new
// chunk (of kChunkSize, or larger for a request that needs more) becomes the head.
//
// The heap does no locking of its own; its user locks it (see OdAllocatorHeap::Lock).

#include "runtime/OdAllocatorHeap.h"

class ChunkAllocator : public OdAllocatorHeap {
public:
    // Header of a chunk; the block area follows it.
    struct Chunk {
        ChunkAllocator* pOwner;
        Chunk* pNext;
        Chunk* pPrev;
        unsigned char* pFree;   // the next block header, or null when the chunk is full
        std::size_t remaining;  // caller bytes left after the header at pFree
        std::size_t size;       // bytes of the block area
        OdUInt32 handedOut;
        OdUInt32 freed;
    };
    static_assert(sizeof(Chunk) % kGranule == 0);

    static constexpr std::size_t kChunkSize = 102368;

    explicit ChunkAllocator(OdUInt32 ownerThreadId = 0) : OdAllocatorHeap(ownerThreadId) {}
    // Frees every chunk (under the heap's lock while several threads run).
    ~ChunkAllocator();

    // A block of at least nBytes. A chunk that cannot be allocated throws OdError
    // eOutOfMemory and leaves the heap as it was.
    void* alloc(std::size_t nBytes);
    // Returns a block of this heap.
    void release(void* pBlock);
    // The heap a block came from.
    static ChunkAllocator* ownerOf(void* pBlock);

    bool isEmpty() const { return m_pHead == nullptr; }
    const Chunk* headChunk() const { return m_pHead; }

private:
    Chunk* newChunk(std::size_t nBytes);
    static void* take(Chunk* pChunk, std::size_t nBytes);

    Chunk* m_pHead = nullptr;
};
