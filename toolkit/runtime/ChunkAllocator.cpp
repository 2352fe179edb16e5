/*
 * Carves blocks from the head chunk and frees a chunk once its blocks have all come back. Each
 * block is preceded by a header word that points to its chunk, which is how release and ownerOf
 * find their way from a bare block address. alloc picks or makes a chunk and take cuts the block
 * from it.
 */
#include "runtime/ChunkAllocator.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

#include <algorithm>

namespace {

ChunkAllocator::Chunk*& headerAt(unsigned char* p)
{
    return *reinterpret_cast<ChunkAllocator::Chunk**>(p);
}

unsigned char* areaOf(ChunkAllocator::Chunk* pChunk)
{
    return reinterpret_cast<unsigned char*>(pChunk + 1);
}

}  // namespace

ChunkAllocator::~ChunkAllocator()
{
    Lock lock(*this, severalThreads());
    while (m_pHead) {
        Chunk* pNext = m_pHead->pNext;
        odrxFree(m_pHead);
        m_pHead = pNext;
    }
}

void* ChunkAllocator::alloc(std::size_t nBytes)
{
    const std::size_t size = roundedSize(nBytes);
    Chunk* pChunk = m_pHead;
    // A full chunk has a null pFree. Room left in an older chunk is not searched, since only the
    // head is considered.
    if (size > kChunkSize || !pChunk || !pChunk->pFree || pChunk->remaining < size)
        pChunk = newChunk(size);
    return take(pChunk, size);
}

ChunkAllocator::Chunk* ChunkAllocator::newChunk(std::size_t nBytes)
{
    // A request larger than the setting gets a chunk of its own, exactly as large as needed.
    const std::size_t size = std::max(kChunkSize, nBytes + kHeaderSize);
    // Memory is obtained before the list is touched, so a throw leaves the heap unchanged.
    void* pMemory = odrxAlloc(sizeof(Chunk) + size);
    if (!pMemory)
        throw OdError(eOutOfMemory);
    Chunk* pChunk = static_cast<Chunk*>(pMemory);
    pChunk->pOwner = this;
    pChunk->pFree = areaOf(pChunk);
    pChunk->remaining = size - kHeaderSize;
    pChunk->size = size;
    pChunk->handedOut = 0;
    pChunk->freed = 0;
    headerAt(pChunk->pFree) = pChunk;
    pushFront(m_pHead, pChunk);
    return pChunk;
}

void* ChunkAllocator::take(Chunk* pChunk, std::size_t nBytes)
{
    ++pChunk->handedOut;
    unsigned char* pBlock = pChunk->pFree + kHeaderSize;
    // The comparison is strict: a remainder that could hold only a header, or less, goes with this
    // block and the chunk counts as full. Otherwise the next header is written now, so pFree
    // points at a ready header whenever it is not null.
    if (nBytes + kHeaderSize < pChunk->remaining) {
        pChunk->pFree = pBlock + nBytes;
        headerAt(pChunk->pFree) = pChunk;
        pChunk->remaining -= nBytes + kHeaderSize;
    } else {
        pChunk->pFree = nullptr;
        pChunk->remaining = 0;
    }
    return pBlock;
}

void ChunkAllocator::release(void* pBlock)
{
    Chunk* pChunk = headerAt(static_cast<unsigned char*>(pBlock) - kHeaderSize);
    // Both counters only grow, so they meet when no block is in use. The head chunk is freed like
    // the others.
    if (++pChunk->freed != pChunk->handedOut)
        return;
    unlink(m_pHead, pChunk);
    odrxFree(pChunk);
}

ChunkAllocator* ChunkAllocator::ownerOf(void* pBlock)
{
    return headerAt(static_cast<unsigned char*>(pBlock) - kHeaderSize)->pOwner;
}
