#include "runtime/EnhAllocator.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t kHeader = OdAllocatorHeap::kHeaderSize;
// Requests whose blocks fill a page on their own, or two to a page.
constexpr std::size_t kOnePerPage = EnhAllocator::kPageSize;
constexpr std::size_t kTwoPerPage = EnhAllocator::kPageSize / 2 - kHeader;

TEST(EnhAllocator, BlocksOfAClassShareAPage)
{
    EnhAllocator heap;
    unsigned char* pA = static_cast<unsigned char*>(heap.alloc(1));
    unsigned char* pB = static_cast<unsigned char*>(heap.alloc(3));
    const EnhAllocator::SizeClass* pClass = heap.sizeClass(1);
    ASSERT_NE(pClass, nullptr);
    ASSERT_EQ(heap.sizeClass(8), pClass);  // one class for every request up to 8 bytes
    const EnhAllocator::Page* pPage = pClass->pAvailable;
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->blockSize, 8 + kHeader);
    EXPECT_EQ(pPage->blocksPerPage, EnhAllocator::kPageSize / (8 + kHeader));
    EXPECT_EQ(pPage->freeCount, pPage->blocksPerPage - 2);
    EXPECT_EQ(pB, pA + 8 + kHeader);
    EXPECT_EQ(EnhAllocator::ownerOf(pA), &heap);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pA) % 8, 0u);
    heap.release(pA);
    heap.release(pB);
}

TEST(EnhAllocator, FreedBlocksAreHandedOutFirstLastFreedFirst)
{
    EnhAllocator heap;
    void* pA = heap.alloc(20);
    void* pB = heap.alloc(20);
    void* pC = heap.alloc(20);
    heap.release(pA);
    heap.release(pB);
    EXPECT_EQ(heap.alloc(20), pB);
    EXPECT_EQ(heap.alloc(20), pA);
    void* pD = heap.alloc(20);
    EXPECT_EQ(pD, static_cast<unsigned char*>(pC) + 24 + kHeader);  // then the untouched blocks
    for (void* p : {pA, pB, pC, pD})
        heap.release(p);
}

TEST(EnhAllocator, FullPagesMoveAndEmptyPagesGoUnlessAtTheHead)
{
    EnhAllocator heap;
    void* pA = heap.alloc(kOnePerPage);
    void* pB = heap.alloc(kOnePerPage);
    const EnhAllocator::SizeClass* pClass = heap.sizeClass(kOnePerPage);
    EXPECT_EQ(pClass->pAvailable, nullptr);
    ASSERT_NE(pClass->pFull, nullptr);
    EXPECT_NE(pClass->pFull->pNext, nullptr);

    heap.release(pA);  // its page is kept as the one available page
    ASSERT_NE(pClass->pAvailable, nullptr);
    EXPECT_EQ(pClass->pAvailable->pNext, nullptr);
    heap.release(pB);  // another page is available: this one is released
    EXPECT_EQ(pClass->pFull, nullptr);
    ASSERT_NE(pClass->pAvailable, nullptr);
    EXPECT_EQ(pClass->pAvailable->pNext, nullptr);
    EXPECT_FALSE(heap.isEmpty());
}

TEST(EnhAllocator, AnEmptiedPageBehindTheHeadIsReleased)
{
    EnhAllocator heap;
    void* pA = heap.alloc(kTwoPerPage);
    void* pB = heap.alloc(kTwoPerPage);  // first page full
    void* pC = heap.alloc(kTwoPerPage);  // second page, at the head
    const EnhAllocator::SizeClass* pClass = heap.sizeClass(kTwoPerPage);
    ASSERT_NE(pClass->pAvailable, nullptr);
    ASSERT_NE(pClass->pFull, nullptr);
    heap.release(pA);  // the first page is available again, ahead of the second
    const EnhAllocator::Page* pFirst = pClass->pAvailable;
    EXPECT_EQ(pFirst->pNext->pNext, nullptr);
    heap.release(pC);  // the second page, now empty and not the head, goes
    EXPECT_EQ(pClass->pAvailable, pFirst);
    EXPECT_EQ(pFirst->pNext, nullptr);
    heap.release(pB);  // the head stays
    EXPECT_EQ(pClass->pAvailable, pFirst);
    EXPECT_EQ(pFirst->freeCount, 2u);
}

TEST(EnhAllocator, ZeroBytesStillHoldTheFreeLink)
{
    EnhAllocator heap;
    std::vector<void*> blocks;
    for (int i = 0; i < 4; ++i)
        blocks.push_back(heap.alloc(0));
    for (void* p : blocks)
        heap.release(p);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(EnhAllocator::ownerOf(heap.alloc(0)), &heap);
}

TEST(EnhAllocator, APageThatCannotBeMadeLeavesTheHeapAsItWas)
{
    EnhAllocator heap;
    {
        AllocFailureInjector failure(0);
        EXPECT_EQ(odErrorCodeOf([&] { heap.alloc(100); }), eOutOfMemory);
    }
    EXPECT_TRUE(heap.isEmpty());
    EXPECT_EQ(heap.sizeClass(100), nullptr);
    void* p = heap.alloc(100);
    std::memset(p, 0x5A, 100);
    heap.release(p);
    EXPECT_FALSE(heap.isEmpty());  // the head page stays for the next request
}

}  // namespace
