#include "shapes/ShapePool.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/testing/TestVertexShape.h"

#include <algorithm>
#include <cstdint>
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
    for (int i = 0; i < 1000; ++i) shapes.push_back(new CTestVertexShape({{i, i}, {i + 1, i}}));
    EXPECT_EQ(CShapePool::LiveBlocks(), live + 1000);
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

}  // namespace
