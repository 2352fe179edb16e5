/*
 * Checks prism setup, polyline clipping and infinite line drawing through what they deliver to a
 * recording geometry. Each test sets up a prism, clips or draws through a fixture helper, and then
 * inspects the return code and the recorded calls. The recorder gathers calls for the length of
 * one test, so a later count includes earlier output. Shapes are a square from 0 to 10 in both
 * windings and a U whose notch makes one line enter and leave twice.
 */
#include "ge/OdGeTol.h"
#include "gi/clip/OdGiClipEnvironment.h"
#include "gi/clip/OdGiClipReactors.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using OdGiClip::Environment;

constexpr double kNoLow = Environment::kNoLowerLimit;
constexpr double kNoHigh = Environment::kNoUpperLimit;

OdArray<OdGePoint2d> clipPoints(std::initializer_list<OdGePoint2d> points)
{
    OdArray<OdGePoint2d> result;
    for (const OdGePoint2d& p : points)
        result.append(p);
    return result;
}

const OdArray<OdGePoint2d> kSquareCCW =
    clipPoints({OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)});
const OdArray<OdGePoint2d> kSquareCW =
    clipPoints({OdGePoint2d(0, 0), OdGePoint2d(0, 10), OdGePoint2d(10, 10), OdGePoint2d(10, 0)});
// A U open at the top: x from 0 to 30, the notch from 10 to 20 down to y 5.
const OdArray<OdGePoint2d> kU = clipPoints({OdGePoint2d(0, 0), OdGePoint2d(30, 0), OdGePoint2d(30, 10),
                                            OdGePoint2d(20, 10), OdGePoint2d(20, 5), OdGePoint2d(10, 5),
                                            OdGePoint2d(10, 10), OdGePoint2d(0, 10)});

class ClipEnvironment : public ::testing::Test {
protected:
    // Returns the code of clipPolyline, while the surviving pieces arrive in the recorder. The
    // non-zero base marker shows in ints[1] that a piece carries the base plus the index of the
    // segment it starts in.
    int clip(std::initializer_list<OdGePoint3d> points, OdInt32 baseMarker = 5)
    {
        std::vector<OdGePoint3d> pts(points);
        OdGiClip::PolylineClipReactor reactor(recorder, pieces, nullptr, nullptr, baseMarker);
        return env.clipPolyline(OdInt32(pts.size()), pts.data(), reactor);
    }

    Environment env;
    RecordingConveyorGeometry recorder;
    OdArray<OdGePoint3d> pieces;
};

TEST_F(ClipEnvironment, ZToleranceFollowsTheLimits)
{
    env.setup(kSquareCCW, 10, 20, 1e-9);
    // The larger limit sets the scale: 20 * 1e-9.
    EXPECT_DOUBLE_EQ(env.zTol(), 2e-8);
    env.setup(kSquareCCW, kNoLow, kNoHigh, 1e-9);
    // Without limits the tolerance stays absolute, while xy still scales by the largest
    // coordinate, 10.
    EXPECT_DOUBLE_EQ(env.zTol(), 1e-9);
    EXPECT_DOUBLE_EQ(env.xyTol(), 1e-8);
}

TEST_F(ClipEnvironment, OnePointBoundaryIsRefusedAndThePrismKept)
{
    // These values differ from those of the refused calls, so a partial update would show in the
    // checks at the end.
    env.setup(kSquareCCW, 1, 2, kOdGeDefaultTol);
    EXPECT_EQ(odErrorCodeOf([&] { env.setup(clipPoints({OdGePoint2d(1, 1)}), 0, 5, kOdGeDefaultTol); }), eInvalidInput);
    const OdGePoint2d one(1, 1);
    EXPECT_EQ(odErrorCodeOf([&] { env.setup(1, &one, 0, 5, kOdGeDefaultTol); }), eInvalidInput);
    EXPECT_EQ(env.boundary().size(), 4u);
    EXPECT_EQ(env.lowerZ(), 1.0);
    EXPECT_EQ(env.ringCW().size(), 4u);
}

TEST_F(ClipEnvironment, NoPointsLeaveOnlyTheLimits)
{
    // A square comes first, to show that an empty boundary really removes the earlier rings.
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    env.setup(OdArray<OdGePoint2d>(), 0, 5, kOdGeDefaultTol);
    EXPECT_TRUE(env.ringCW().empty());
    // Both ends lie far outside the old square, so only z decides: 1 is between the limits 0 and
    // 5, and 6 is above them.
    EXPECT_EQ(clip({OdGePoint3d(-100, -100, 1), OdGePoint3d(100, 100, 1)}), 1);
    EXPECT_EQ(clip({OdGePoint3d(-100, -100, 6), OdGePoint3d(100, 100, 6)}), 2);
}

TEST_F(ClipEnvironment, WindingDoesNotMatter)
{
    Environment other;
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    other.setup(kSquareCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The same ring, whatever point it starts at.
    const auto& a = env.ringCW();
    const auto& b = other.ringCW();
    ASSERT_EQ(a.size(), b.size());
    // The two rings begin at different corners, so the second is turned to start at the first
    // one's corner before they are compared.
    const auto start = std::find(b.begin(), b.end(), a[0]);
    ASSERT_NE(start, b.end());
    std::vector<OdGePoint2d> rotated(start, b.end());
    rotated.insert(rotated.end(), b.begin(), start);
    EXPECT_EQ(a, rotated);
    EXPECT_EQ(env.extMin(), other.extMin());
    EXPECT_EQ(env.extMax(), other.extMax());
    const OdGePoint3d line[2] = {OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0)};
    // Only the return codes are compared here, so the pieces can be discarded.
    OdGiClip::EmptyClipReactor nothing;
    EXPECT_EQ(env.clipPolyline(2, line, nothing), other.clipPolyline(2, line, nothing));
}

TEST_F(ClipEnvironment, TwoPointsInAnyCornerOrderMakeARectangle)
{
    // Lower right and upper left corners: neither point is the minimum or the maximum, so the
    // extents have to be sorted out per coordinate.
    env.setup(clipPoints({OdGePoint2d(10, 0), OdGePoint2d(0, 10)}), kNoLow, kNoHigh, kOdGeDefaultTol);
    EXPECT_EQ(env.extMin(), OdGePoint2d(0, 0));
    EXPECT_EQ(env.extMax(), OdGePoint2d(10, 10));
    // Two boundary points take the rectangle path, which narrows the interval to [0, 0.5] without
    // a crossing search.
    EXPECT_EQ(clip({OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0)}), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
}

TEST_F(ClipEnvironment, LowerLimitKeepsWithinItsTolerance)
{
    env.setup(OdArray<OdGePoint2d>(), 10, 20, 1e-9);
    // The tolerance is 20 * 1e-9 = 2e-8, so 1e-8 below the limit still counts as inside and 1e-6
    // below does not.
    EXPECT_EQ(clip({OdGePoint3d(0, 0, 10 - 1e-8), OdGePoint3d(1, 0, 10 - 1e-8)}), 1);
    EXPECT_EQ(clip({OdGePoint3d(0, 0, 10 - 1e-6), OdGePoint3d(1, 0, 10 - 1e-6)}), 2);
    // Only the first of the two clips drew anything.
    EXPECT_EQ(recorder.calls.size(), 1u);
}

TEST_F(ClipEnvironment, LeavingAConvexPolygonGivesOnePieceEndingAtTheCrossing)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The segment is 10 long in x and meets the side at parameter 0.5, that is at (10, 5).
    EXPECT_EQ(clip({OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0)}), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().points,
              (std::vector<OdGePoint3d>{OdGePoint3d(5, 5, 0), OdGePoint3d(10, 5, 0)}));
    EXPECT_EQ(recorder.last().ints[1], 5);
}

TEST_F(ClipEnvironment, LeavingAndReenteringGivesTwoPiecesMarkedByTheirStartSegment)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The first segment leaves at (10, 5), the second runs wholly outside, and the third comes
    // back in at (10, 8). The second piece therefore starts in segment 2.
    EXPECT_EQ(clip({OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0), OdGePoint3d(15, 8, 0), OdGePoint3d(5, 8, 0)}), 0);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].ints[1], 5);
    EXPECT_EQ(recorder.calls[1].ints[1], 5 + 2);
    EXPECT_EQ(recorder.calls[1].points,
              (std::vector<OdGePoint3d>{OdGePoint3d(10, 8, 0), OdGePoint3d(5, 8, 0)}));
}

TEST_F(ClipEnvironment, BoundaryRunningAlongTheLineAndTurningBackIsNoCrossing)
{
    // The bottom of the U's notch lies on the segment's line; the boundary comes
    // down to it and goes back up on the same side.
    env.setup(kU, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The notch bottom covers x from 10 to 20 on this line. Taken as a crossing it would flip the
    // state and split the polyline, giving a code of 0 rather than 1.
    EXPECT_EQ(clip({OdGePoint3d(2, 5, 0), OdGePoint3d(28, 5, 0)}), 1);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().points.size(), 2u);
}

TEST_F(ClipEnvironment, SinglePoints)
{
    env.setup(kSquareCCW, 0, 10, kOdGeDefaultTol);
    // Lies exactly on the lower limit 0, which does not count as inside for a single point.
    EXPECT_EQ(clip({OdGePoint3d(5, 5, 0)}), 2);
    EXPECT_EQ(clip({OdGePoint3d(5, 5, 3)}), 1);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().points.size(), 1u);
    EXPECT_EQ(recorder.last().ints[1], 5);
    // An empty polyline survives as nothing, not as whole.
    EXPECT_EQ(clip({}), 2);
}

TEST_F(ClipEnvironment, NegativeBaseMarkerStaysOnEveryPiece)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    clip({OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0), OdGePoint3d(15, 8, 0), OdGePoint3d(5, 8, 0)}, -1);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].ints[1], -1);
    // The second piece starts in segment 2, yet a negative base is passed on without adding the
    // index; the sum would have been 1.
    EXPECT_EQ(recorder.calls[1].ints[1], -1);
}

TEST_F(ClipEnvironment, VerticalSegmentIsKeptOrDroppedByItsPosition)
{
    env.setup(kU, 0, 10, kOdGeDefaultTol);
    // The z range from -5 to 15 is cut to parameters 0.25 and 0.75, which are z 0 and 10. With no
    // xy direction, the position (5, 5) alone settles the boundary.
    EXPECT_EQ(clip({OdGePoint3d(5, 5, -5), OdGePoint3d(5, 5, 15)}), 0);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.last().points[0].isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_TRUE(recorder.last().points[1].isEqualTo(OdGePoint3d(5, 5, 10)));
    // Over the notch: outside.
    EXPECT_EQ(clip({OdGePoint3d(15, 8, -5), OdGePoint3d(15, 8, 15)}), 2);
    // The count stays at one because the second segment added nothing.
    EXPECT_EQ(recorder.calls.size(), 1u);
}

class InfiniteLines : public ClipEnvironment {
protected:
    void draw(const OdGePoint3d& base, const OdGeVector3d& dir, bool bRay)
    {
        // The starting parameter makes the difference: 0 draws a ray from the base, the most
        // negative double a line open at both ends.
        env.drawInfiniteLine(recorder, pieces, base, dir, bRay ? 0.0 : kNoLow);
    }
};

TEST_F(InfiniteLines, UnclippedXlinePassesAsItIs)
{
    env.setup(OdArray<OdGePoint2d>(), kNoLow, kNoHigh, kOdGeDefaultTol);
    draw(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 0, 0), false);
    ASSERT_EQ(recorder.calls.size(), 1u);
    // With neither end cut, the line is passed on with its own base and direction rather than the
    // lengthened one used for clipping.
    EXPECT_EQ(recorder.last().name, "xlineProc(dir)");
    EXPECT_EQ(recorder.last().points[0], OdGePoint3d(1, 2, 3));
    EXPECT_EQ(recorder.last().vectors[0], OdGeVector3d(1, 0, 0));
}

TEST_F(InfiniteLines, XlineThroughAConvexPolygonIsOneSegment)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The base lies outside, before the square, so both ends of the segment come from crossings,
    // at x 0 and 10.
    draw(OdGePoint3d(-5, 5, 0), OdGeVector3d(1, 0, 0), false);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().name, "polylineProc");
    ASSERT_EQ(recorder.last().points.size(), 2u);
    EXPECT_TRUE(recorder.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
    EXPECT_TRUE(recorder.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
}

TEST_F(InfiniteLines, XlineThroughANonConvexPolygonIsTwoSegments)
{
    env.setup(kU, kNoLow, kNoHigh, kOdGeDefaultTol);
    // At y 8 the line crosses the U at x 0, 10, 20 and 30; each pair makes one segment, and the
    // notch between 10 and 20 stays empty.
    draw(OdGePoint3d(-5, 8, 0), OdGeVector3d(1, 0, 0), false);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_TRUE(recorder.calls[0].points[1].isEqualTo(OdGePoint3d(10, 8, 0)));
    EXPECT_TRUE(recorder.calls[1].points[0].isEqualTo(OdGePoint3d(20, 8, 0)));
    EXPECT_EQ(recorder.calls[1].points.size(), 2u);
}

TEST_F(InfiniteLines, RayFromInsideEndsAtTheCrossing)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // The side at x 0 is crossed behind the base. That one earlier crossing makes the ray start
    // inside, so the piece begins at the base itself.
    draw(OdGePoint3d(5, 5, 0), OdGeVector3d(1, 0, 0), true);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_TRUE(recorder.last().points[0].isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_TRUE(recorder.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
}

TEST_F(InfiniteLines, MissingXlineDrawsNothing)
{
    env.setup(kSquareCCW, kNoLow, kNoHigh, kOdGeDefaultTol);
    // At y 50 the line has no crossing with the square at all.
    draw(OdGePoint3d(-5, 50, 0), OdGeVector3d(1, 0, 0), false);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(InfiniteLines, RayCutByTheUpperLimitEndsThere)
{
    // With no boundary only z cuts. The ray has a start at 0 and gains an end at z 3, so it comes
    // out as a polyline of two points and no longer as a ray.
    env.setup(OdArray<OdGePoint2d>(), kNoLow, 3, kOdGeDefaultTol);
    draw(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), true);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().name, "polylineProc");
    EXPECT_TRUE(recorder.last().points[1].isEqualTo(OdGePoint3d(0, 0, 3)));
}

} // namespace
