/*
 * Checks the carving arithmetic, the moment a chunk is freed and the behavior when memory runs
 * out. The tests read the chunk header through headChunk() and compare its fields with sizes
 * worked out from kChunkSize and the header size. Blocks are released by hand, so isEmpty() at the
 * end shows that no chunk was left behind.
 */
#include "runtime/ChunkAllocator.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

constexpr std::size_t kHeader = OdAllocatorHeap::kHeaderSize;

TEST(ChunkAllocator, SmallBlocksComeFromTheHeadChunk)
{
    ChunkAllocator heap;
    EXPECT_TRUE(heap.isEmpty());
    unsigned char* pFirst = static_cast<unsigned char*>(heap.alloc(1));
    const ChunkAllocator::Chunk* pChunk = heap.headChunk();
    ASSERT_NE(pChunk, nullptr);
    EXPECT_EQ(pChunk->size, ChunkAllocator::kChunkSize);
    // One request of one byte takes eight bytes and one header.
    EXPECT_EQ(pChunk->remaining, ChunkAllocator::kChunkSize - kHeader - (8 + kHeader));
    EXPECT_EQ(pChunk->handedOut, 1u);

    unsigned char* pSecond = static_cast<unsigned char*>(heap.alloc(1));
    EXPECT_EQ(heap.headChunk(), pChunk);
    // Blocks lie back to back: 8 rounded bytes of the first, then the header of the second.
    EXPECT_EQ(pSecond, pFirst + 8 + kHeader);
    EXPECT_EQ(ChunkAllocator::ownerOf(pFirst), &heap);
    heap.release(pFirst);
    heap.release(pSecond);
}

TEST(ChunkAllocator, BlocksAreAlignedToEightBytes)
{
    ChunkAllocator heap;
    std::vector<void*> blocks;
    // Starts at 0, so a request for no bytes also has to give an aligned block.
    for (std::size_t n = 0; n < 40; ++n) {
        blocks.push_back(heap.alloc(n));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 8, 0u) << n;
    }
    for (void* p : blocks)
        heap.release(p);
    EXPECT_TRUE(heap.isEmpty());
}

TEST(ChunkAllocator, OneByteOverTheSettingGetsAChunkOfItsOwn)
{
    ChunkAllocator heap;
    void* pSmall = heap.alloc(16);
    const ChunkAllocator::Chunk* pFirstChunk = heap.headChunk();
    // 102369 bytes round up to 102376, more than a chunk of the usual size can hold.
    void* pLarge = heap.alloc(ChunkAllocator::kChunkSize + 1);
    const ChunkAllocator::Chunk* pOwn = heap.headChunk();
    ASSERT_NE(pOwn, pFirstChunk);
    EXPECT_EQ(pOwn->size, ChunkAllocator::kChunkSize + 8 + kHeader);  // rounded up to 8, plus a header
    EXPECT_EQ(pOwn->pFree, nullptr);
    EXPECT_EQ(pOwn->remaining, 0u);
    EXPECT_EQ(pOwn->pNext, pFirstChunk);
    heap.release(pLarge);
    // Unlinking the large chunk makes the earlier one the head again, so its remaining room can be
    // used once more.
    EXPECT_EQ(heap.headChunk(), pFirstChunk);
    heap.release(pSmall);
    EXPECT_TRUE(heap.isEmpty());
}

TEST(ChunkAllocator, AChunkGoesWhenItsLastBlockIsFreed)
{
    ChunkAllocator heap;
    std::vector<void*> blocks;
    for (int i = 0; i < 5; ++i)
        blocks.push_back(heap.alloc(24));
    // Four of the five blocks come back, so freed is 4 against 5 handed out and the chunk must
    // stay.
    for (int i = 0; i < 4; ++i)
        heap.release(blocks[std::size_t(i)]);
    ASSERT_FALSE(heap.isEmpty());
    EXPECT_EQ(heap.headChunk()->freed, 4u);
    heap.release(blocks[4]);
    EXPECT_TRUE(heap.isEmpty());
}

TEST(ChunkAllocator, AFullChunkMakesWayForANewOne)
{
    ChunkAllocator heap;
    // Two blocks that fill the chunk exactly: the second leaves no room for a header.
    const std::size_t first = 1000;
    // Exactly what remains after the first block: the chunk size less the first header, the 1000
    // bytes and the header written for the second block.
    const std::size_t second = ChunkAllocator::kChunkSize - kHeader - (first + kHeader);
    void* pA = heap.alloc(first);
    void* pB = heap.alloc(second);
    const ChunkAllocator::Chunk* pFull = heap.headChunk();
    EXPECT_EQ(pFull->pFree, nullptr);
    // Even a request for zero bytes needs a new chunk, because the full head has no free header to
    // offer.
    void* pC = heap.alloc(0);
    EXPECT_NE(heap.headChunk(), pFull);
    for (void* p : {pA, pB, pC})
        heap.release(p);
    EXPECT_TRUE(heap.isEmpty());
}

TEST(ChunkAllocator, AChunkThatCannotBeMadeLeavesTheHeapAsItWas)
{
    ChunkAllocator heap;
    void* pKept = heap.alloc(8);
    const ChunkAllocator::Chunk* pHead = heap.headChunk();
    const std::size_t remaining = pHead->remaining;
    {
        AllocFailureInjector failure(0);
        // The size is twice the chunk setting so that the request cannot be met from the head
        // chunk and has to reach the failing allocation.
        EXPECT_EQ(odErrorCodeOf([&] { heap.alloc(ChunkAllocator::kChunkSize * 2); }), eOutOfMemory);
        EXPECT_TRUE(failure.failed());
    }
    EXPECT_EQ(heap.headChunk(), pHead);
    EXPECT_EQ(pHead->remaining, remaining);
    EXPECT_EQ(pHead->handedOut, 1u);
    // The injector is out of scope here, and the heap goes on carving the chunk it had before.
    void* pAfter = heap.alloc(8);
    heap.release(pAfter);
    heap.release(pKept);
    EXPECT_TRUE(heap.isEmpty());
}

}  // namespace
