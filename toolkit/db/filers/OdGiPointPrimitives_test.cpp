// The point primitives and fan normal sums of the geometry interface. They live
// in the run-time, below the geometry classes, and are tested here with them.
#include "db/filers/testing/ProxyRecordingWorldDraw.h"
#include "runtime/OdGiGeometry.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// The run-time moves points and vectors as three raw doubles.
static_assert(sizeof(OdGePoint3d) == 24 && std::is_trivially_copyable_v<OdGePoint3d>);
static_assert(sizeof(OdGeVector3d) == 24 && std::is_trivially_copyable_v<OdGeVector3d>);

TEST(OdGiPointPrimitives, PolypointDrawsEachPointAsAZeroLengthPolyline)
{
    ProxyRecordingWorldDraw draw;
    const OdGePoint3d points[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    draw.geometry().polypoint(3, points, nullptr, nullptr, nullptr);
    ASSERT_EQ(draw.calls.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The same point appears twice, so the polyline has two vertices and no length. Without
        // normals or markers the call reports no normal and the marker -1.
        EXPECT_EQ(draw.calls[i].points, (std::vector<OdGePoint3d>{points[i], points[i]}));
        EXPECT_FALSE(draw.calls[i].hasNormal);
        EXPECT_EQ(draw.calls[i].value, -1);
    }

    draw.calls.clear();
    const OdGeVector3d normals[] = {{0, 0, 1}, {0, 1, 0}};
    const OdInt32 markers[] = {5, 6};
    draw.geometry().polypoint(2, points, nullptr, normals, markers);
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(draw.calls[1].normal, OdGeVector3d(0, 1, 0));
    EXPECT_EQ(draw.calls[1].value, 6);
}

TEST(OdGiPointPrimitives, PointRowStepsFromItsStart)
{
    ProxyRecordingWorldDraw draw;
    draw.geometry().pointRow(2, OdGePoint3d(1, 0, 0), OdGeVector3d(0, 2, 0));
    ASSERT_EQ(draw.calls.size(), 2u);
    EXPECT_EQ(draw.calls[0].points, (std::vector<OdGePoint3d>{{1, 0, 0}, {1, 0, 0}}));
    // The second point is the start plus one step: (1, 0, 0) + (0, 2, 0) = (1, 2, 0).
    EXPECT_EQ(draw.calls[1].points, (std::vector<OdGePoint3d>{{1, 2, 0}, {1, 2, 0}}));
    EXPECT_EQ(draw.calls[1].value, -1);

    draw.calls.clear();
    // A zero or negative count is accepted and draws nothing.
    draw.geometry().pointRow(0, OdGePoint3d(1, 0, 0), OdGeVector3d(0, 2, 0));
    draw.geometry().pointRow(-4, OdGePoint3d(1, 0, 0), OdGeVector3d(0, 2, 0));
    EXPECT_TRUE(draw.calls.empty());
}

TEST(OdGiPointPrimitives, FanNormalSums)
{
    const OdGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // The nines show that the function overwrites its outputs and does not add to them.
    OdGeVector3d positive(9, 9, 9), negative(9, 9, 9);
    odFanNormalSums(4, square, positive, negative);
    // Both triangles fan out from point 0. For the first, (1, 0, 0) x (1, 1, 0) has z 1 and is
    // counted as -1; the second gives the same, so the sum is -2.
    EXPECT_EQ(positive, OdGeVector3d(0, 0, -2));
    EXPECT_EQ(negative, OdGeVector3d(0, 0, 0));

    // A bow tie: its second triangle turns the other way.
    const OdGePoint3d bowTie[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {2, -1, 0}};
    odFanNormalSums(4, bowTie, positive, negative);
    // Triangles that turn like the first go to the first sum. The second triangle's (1, 1, 0) x
    // (2, -1, 0) has z -3, counted as 3, and goes to the other sum.
    EXPECT_EQ(positive, OdGeVector3d(0, 0, -1));
    EXPECT_EQ(negative, OdGeVector3d(0, 0, 3));

    // Two points make no triangle, yet the -1 and 3 left from the bow tie must be cleared.
    odFanNormalSums(2, square, positive, negative);
    EXPECT_EQ(positive, OdGeVector3d(0, 0, 0));
    EXPECT_EQ(negative, OdGeVector3d(0, 0, 0));
}

}  // namespace
