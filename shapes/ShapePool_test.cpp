#include "shapes/ShapePool.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/testing/TestVertexShape.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(ShapePool, GivesBackBlocksToTheNextObjectOfTheirSize) {
    const size_t live = CShapePool::LiveBlocks();
    void* a = CShapePool::Allocate(120);
    void* b = CShapePool::Allocate(120);
    void* other = CShapePool::Allocate(40);
    EXPECT_EQ(CShapePool::LiveBlocks(), live + 3);
    for (void* p : {a, b, other}) EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
    // Blocks of one size do not overlap.
    EXPECT_GE(reinterpret_cast<char*>(b) > reinterpret_cast<char*>(a) ? reinterpret_cast<char*>(b) - reinterpret_cast<char*>(a)
                                                                       : reinterpret_cast<char*>(a) - reinterpret_cast<char*>(b),
              120);
    CShapePool::Free(a, 120);
    EXPECT_EQ(CShapePool::Allocate(113), a);  // same step of 16 bytes
    CShapePool::Free(other, 40);
    EXPECT_NE(CShapePool::Allocate(120), other);
    EXPECT_EQ(CShapePool::LiveBlocks(), live + 3);
}

// Blocks count in the bytes of their size step, fresh or given back before; a chunk counts once,
// when it is taken.
TEST(ShapePool, CountsTheBytesOfItsBlocksAndChunks) {
    const size_t bytes = CShapePool::LiveBytes();
    void* a = CShapePool::Allocate(120);
    void* b = CShapePool::Allocate(1);
    EXPECT_EQ(CShapePool::LiveBytes(), bytes + 128 + 16);
    const size_t chunks = CShapePool::ChunkBytes();
    EXPECT_GT(chunks, 0u);
    CShapePool::Free(a, 120);
    EXPECT_EQ(CShapePool::LiveBytes(), bytes + 16);
    void* again = CShapePool::Allocate(128);
    EXPECT_EQ(again, a);
    EXPECT_EQ(CShapePool::LiveBytes(), bytes + 128 + 16);
    EXPECT_EQ(CShapePool::ChunkBytes(), chunks);
    CShapePool::Free(again, 128);
    CShapePool::Free(b, 1);
    EXPECT_EQ(CShapePool::LiveBytes(), bytes);
}

TEST(ShapePool, LargeObjectsComeFromTheHeap) {
    const size_t live = CShapePool::LiveBlocks();
    void* big = CShapePool::Allocate(CShapePool::kLargestBlock + 1);
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    CShapePool::Free(big, CShapePool::kLargestBlock + 1);
    CShapePool::Free(nullptr, 64);
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
}

// A drawing emptied and made again takes the memory of the shapes it had.
TEST(ShapePool, ShapesMadeAfterDeletingReuseTheirBlocks) {
    const size_t live = CShapePool::LiveBlocks();
    std::vector<CVxShape*> shapes;
    // More vertices than a shape keeps inside: each shape and its vertices take a block.
    const std::vector<LongPoint> many(ShapePoints::kInline + 1, LongPoint{1, 2});
    for (int i = 0; i < 1000; ++i) shapes.push_back(new CTestVertexShape(many));
    EXPECT_EQ(CShapePool::LiveBlocks(), live + 2000);
    std::vector<CVxShape*> before = shapes;
    for (CVxShape* shape : shapes) delete shape;
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    shapes.clear();
    for (int i = 0; i < 1000; ++i) shapes.push_back(new CTestVertexShape({{i, i}}));
    std::sort(before.begin(), before.end());
    for (CVxShape* shape : shapes) EXPECT_TRUE(std::binary_search(before.begin(), before.end(), shape));
    for (CVxShape* shape : shapes) delete static_cast<CObject*>(shape);
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
}

// The first thread keeps lists of its own, without a lock; another thread using the pool at the
// same time is never handed a block that is in use, and blocks given back on the other thread
// than their own are reused there.
TEST(ShapePool, TwoThreadsAtOnceNeverShareABlock) {
    const size_t live = CShapePool::LiveBlocks();
    CShapePool::Free(CShapePool::Allocate(48), 48);  // this thread owns the pool if no one did
    constexpr int kRounds = 2000;
    constexpr int kHeld = 64;
    std::atomic<int> overlaps{0};
    std::atomic<bool> go{false};
    // Each thread fills its blocks with its own mark and checks the marks before giving them back.
    auto work = [&](unsigned char mark, std::vector<void*>& handedOver) {
        while (!go.load()) std::this_thread::yield();
        std::vector<void*> held;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kHeld; ++i) {
                void* block = CShapePool::Allocate(48);
                std::memset(block, mark, 48);
                held.push_back(block);
            }
            for (void* block : held) {
                const auto* bytes = static_cast<const unsigned char*>(block);
                if (std::count(bytes, bytes + 48, mark) != 48) ++overlaps;
            }
            // Every fourth block is given back by the other thread, at the end.
            for (size_t i = 0; i < held.size(); ++i) {
                if (i % 4 == 0 && round % 50 == 0) {
                    handedOver.push_back(held[i]);
                } else {
                    CShapePool::Free(held[i], 48);
                }
            }
            held.clear();
        }
    };
    std::vector<void*> fromOther, fromThis;
    std::thread other(work, static_cast<unsigned char>(0xA5), std::ref(fromOther));
    go = true;
    work(0x5A, fromThis);
    other.join();
    EXPECT_EQ(overlaps.load(), 0);
    EXPECT_EQ(CShapePool::LiveBlocks(), live + fromOther.size() + fromThis.size());
    std::thread back([&] {
        for (void* block : fromThis) CShapePool::Free(block, 48);
    });
    back.join();
    for (void* block : fromOther) CShapePool::Free(block, 48);
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    // A block the other thread gave back is handed out again there.
    std::thread reuse([&] {
        void* block = CShapePool::Allocate(48);
        EXPECT_TRUE(std::find(fromThis.begin(), fromThis.end(), block) != fromThis.end());
        CShapePool::Free(block, 48);
    });
    reuse.join();
}

}  // namespace
