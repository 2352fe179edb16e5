#include "shapes/ShapePoints.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

const std::vector<LongPoint> kPoints = {{1, 2}, {-3, 0x10000}, {0x7FFFFFFF, INT32_MIN}};

TEST(ShapePoints, ArchiveFormIsEachVertexAsTwoInt32) {
    const Bytes stored = StoreBytes([&](CArchive& ar) { StorePoints(ar, kPoints); });
    const Bytes oneByOne = StoreBytes([&](CArchive& ar) {
        for (const LongPoint& p : kPoints) ar << p.x << p.y;
    });
    EXPECT_EQ(stored, oneByOne);
    EXPECT_EQ(stored, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF, 0, 0, 1, 0,
                             0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80}));
    ShapePoints back(kPoints.size());
    LoadBytes(stored, [&](CArchive& ar) { LoadPoints(ar, back); });
    EXPECT_EQ(back, kPoints);
}

TEST(ShapePoints, AStreamThatEndsInsideARunRaisesEndOfFile) {
    Bytes stored = StoreBytes([&](CArchive& ar) { StorePoints(ar, kPoints); });
    stored.pop_back();
    ShapePoints back(kPoints.size());
    EXPECT_EQ(LoadFailure(stored, [&](CArchive& ar) { LoadPoints(ar, back); }), CArchiveException::endOfFile);
}

// A shape's vertices given back are what the next shape's vertices of that size take.
TEST(ShapePoints, ComeFromTheShapePool) {
    const size_t live = CShapePool::LiveBlocks();
    const LongPoint* first = nullptr;
    {
        const ShapePoints points(kPoints.begin(), kPoints.end());
        EXPECT_EQ(CShapePool::LiveBlocks(), live + 1);
        first = points.data();
    }
    EXPECT_EQ(CShapePool::LiveBlocks(), live);
    const ShapePoints again(3);
    EXPECT_EQ(again.data(), first);
}

}  // namespace
