/*
 * Tests the shared 2D linear code through its line, ray and segment classes, with coordinates
 * small enough to check by hand. One constant segment serves several tests and is copied before
 * anything modifies it. A tolerance of 0.0 demands the exact value, while results that may pick up
 * rounding get a small one. Where a test must tell a written crossing from an untouched one, the
 * output point is first set to (9,9).
 */
#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGeRay2dImpl.h"
#include "ge/testing/GeTestSupport.h"

#include <memory>

namespace {
// The direction is (2,0) and not a unit vector, so parameters and distances differ by a factor of
// two and a mix-up between them shows in the expected values.
const OdGeLineSeg2dImpl kSegment(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 0.0));
}

TEST(OdGeLineSeg2dImpl, PointsLengthAndParameter)
{
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), kSegment.midPoint(), 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 0.0), kSegment.endPoint(), 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.5, 0.0), kSegment.pointAtFraction(0.75), 0.0);
    EXPECT_DOUBLE_EQ(2.0, kSegment.length());
    // The range runs backwards from 1.0 to 0.5; half of the parameter interval on a segment of
    // length 2 is 1.0.
    EXPECT_DOUBLE_EQ(1.0, kSegment.length(1.0, 0.5));  // never negative
    // The point lies 5 above the segment, but only its projection counts: (1 * 2 + 5 * 0) / 4 =
    // 0.5.
    EXPECT_DOUBLE_EQ(0.5, kSegment.paramOf(OdGePoint2d(1.0, 5.0)));
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.0), kSegment.evalPoint(0.25), 0.0);
}

// One point with the answer expected from each of the three kinds of entity. The name goes into
// the trace, so a failure tells which row it came from.
struct OnCase {
    const char* name;
    OdGePoint2d point;
    bool onSegment;
    bool onRay;
    bool onLine;
};

// A segment (0,0)-(2,0), the ray from (0,0) along (2,0) and the line through both.
const OnCase kOnCases[] = {
    {"inside", {1.0, 0.0}, true, true, true},
    {"end point", {2.0, 0.0}, true, true, true},
    {"start point", {0.0, 0.0}, true, true, true},
    {"beyond the end", {3.0, 0.0}, false, true, true},
    {"behind the start", {-1.0, 0.0}, false, false, true},
    {"just behind the start, within tolerance", {-5e-11, 0.0}, true, true, true},
    {"off by less than the tolerance", {1.0, 1e-11}, true, true, true},
    {"off the line", {1.0, 1e-3}, false, false, false},
};

TEST(OdGeLinearEnt2dImpl, IsOn)
{
    const OdGeRay2dImpl ray(OdGePoint2d(0.0, 0.0), OdGeVector2d(2.0, 0.0));
    const OdGeLine2dImpl line(OdGePoint2d(0.0, 0.0), OdGeVector2d(2.0, 0.0));
    for (const auto& c : kOnCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.onSegment, kSegment.isOn(c.point));
        EXPECT_EQ(c.onRay, ray.isOn(c.point));
        EXPECT_EQ(c.onLine, line.isOn(c.point));
    }
}

TEST(OdGeLinearEnt2dImpl, ZeroDirectionIsOnOnlyAtItsOrigin)
{
    // Without a direction there is no line to measure from, so the point (2,1), which a horizontal
    // line through (1,1) would contain, must be refused.
    const OdGeLine2dImpl line(OdGePoint2d(1.0, 1.0), OdGeVector2d());
    EXPECT_TRUE(line.isOn(OdGePoint2d(1.0, 1.0)));
    EXPECT_FALSE(line.isOn(OdGePoint2d(2.0, 1.0)));
}

TEST(OdGeLinearEnt2dImpl, Intervals)
{
    // The same range object is passed to all three calls, so each getInterval must overwrite the
    // bounds left by the one before it.
    OdGeInterval range;
    OdGeLine2dImpl().getInterval(range);
    EXPECT_FALSE(range.isBoundedBelow());
    EXPECT_FALSE(range.isBoundedAbove());
    OdGeRay2dImpl().getInterval(range);
    EXPECT_TRUE(range.isBoundedBelow());
    EXPECT_FALSE(range.isBoundedAbove());
    EXPECT_EQ(0.0, range.lowerBound());
    kSegment.getInterval(range);
    EXPECT_TRUE(range.isBounded());
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_EQ(1.0, range.upperBound());
}

TEST(OdGeLinearEnt2dImpl, EndPointsAndClosedness)
{
    OdGePoint2d point;
    // Only the results are checked for the line, since it has no ends; the value of point matters
    // after a true result.
    EXPECT_FALSE(OdGeLine2dImpl().hasStartPoint(point));
    EXPECT_FALSE(OdGeLine2dImpl().hasEndPoint(point));
    const OdGeRay2dImpl ray(OdGePoint2d(1.0, 2.0), OdGeVector2d(1.0, 0.0));
    EXPECT_TRUE(ray.hasStartPoint(point));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 2.0), point, 0.0);
    EXPECT_FALSE(ray.hasEndPoint(point));
    EXPECT_TRUE(kSegment.hasEndPoint(point));
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 0.0), point, 0.0);
    EXPECT_FALSE(kSegment.isClosed());
    EXPECT_FALSE(ray.isClosed());
    EXPECT_FALSE(OdGeLine2dImpl().isClosed());
}

TEST(OdGeLinearEnt2dImpl, IntersectWith)
{
    OdGePoint2d crossing;
    // The diagonal has direction (2,2), and both segments reach the crossing at parameter 0.5,
    // well inside their intervals.
    const OdGeLineSeg2dImpl diagonal(OdGePoint2d(0.0, -1.0), OdGePoint2d(2.0, 1.0));
    EXPECT_TRUE(kSegment.intersectWith(diagonal, crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), crossing, 1e-12);

    // Crossing only when extended: false, but the extension's crossing point is written.
    const OdGeLineSeg2dImpl short1(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 0.0));
    // This segment stops at y = -0.5, so it reaches the x axis only at its parameter 2. The
    // crossing (2,0) is also at parameter 2 of short1, outside both intervals.
    const OdGeLineSeg2dImpl short2(OdGePoint2d(2.0, -1.0), OdGePoint2d(2.0, -0.5));
    crossing = OdGePoint2d(9.0, 9.0);
    EXPECT_FALSE(short1.intersectWith(short2, crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 0.0), crossing, 1e-12);

    // Nearly parallel lines count as parallel and leave the point alone.
    const OdGeLine2dImpl a(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0));
    // The sine between the directions is about 1e-11, which the default vector tolerance takes as
    // zero. Solved exactly, the lines would meet near x = -1e11.
    const OdGeLine2dImpl b(OdGePoint2d(0.0, 1.0), OdGeVector2d(1.0, 1e-11));
    crossing = OdGePoint2d(9.0, 9.0);
    EXPECT_FALSE(a.intersectWith(b, crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(9.0, 9.0), crossing, 0.0);
}

TEST(OdGeRay2dImpl, IntersectWithIgnoresCrossingsBehindTheOrigin)
{
    const OdGeRay2dImpl ray(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0));
    const OdGeLine2dImpl ahead(OdGePoint2d(3.0, 0.0), OdGeVector2d(0.0, 1.0));
    // This line meets the ray's carrier at (-3,0), parameter -3, outside [0, inf). Unlike the
    // segment pair in the test above, the ray is expected to leave the output point alone when the
    // crossing misses it.
    const OdGeLine2dImpl behind(OdGePoint2d(-3.0, 0.0), OdGeVector2d(0.0, 1.0));
    OdGePoint2d crossing(9.0, 9.0);
    EXPECT_TRUE(ray.intersectWith(ahead, crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(3.0, 0.0), crossing, 1e-12);
    crossing = OdGePoint2d(9.0, 9.0);
    EXPECT_FALSE(ray.intersectWith(behind, crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(9.0, 9.0), crossing, 0.0);
}

TEST(OdGeLinearEnt2dImpl, ParallelAndPerpendicular)
{
    const OdGeLine2dImpl east(OdGePoint2d(), OdGeVector2d(1.0, 0.0));
    // Opposite in sense, four times as long and shifted by 3, yet parallel to east: none of these
    // three may influence the answer.
    const OdGeLine2dImpl west(OdGePoint2d(0.0, 3.0), OdGeVector2d(-4.0, 0.0));
    const OdGeLine2dImpl north(OdGePoint2d(), OdGeVector2d(0.0, 5.0));
    EXPECT_TRUE(east.isParallelTo(west));
    EXPECT_TRUE(east.hasParallelDirection(west));
    EXPECT_FALSE(east.isParallelTo(north));
    EXPECT_TRUE(east.isPerpendicularTo(north));
    EXPECT_FALSE(east.isPerpendicularTo(west));
}

TEST(OdGeLinearEnt2dImpl, ReverseParamSwapsTheEnds)
{
    // The direction is (3,4), so reversing moves the origin to (4,6) and flips the direction to
    // (-3,-4); the end is then exactly (1,2).
    OdGeLineSeg2dImpl segment(OdGePoint2d(1.0, 2.0), OdGePoint2d(4.0, 6.0));
    segment.reverseParam();
    EXPECT_POINT2D_NEAR(OdGePoint2d(4.0, 6.0), segment.startPoint(), 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 2.0), segment.endPoint(), 0.0);
}

TEST(OdGeLinearEnt2dImpl, SampleAndTransform)
{
    OdGePoint2dArray points;
    OdGeDoubleArray params;
    // The epsilon 0.5 must not add points, because a straight piece is fully described by its two
    // ends.
    kSegment.getSamplePoints(0.0, 1.0, 0.5, points, params);
    ASSERT_EQ(2u, points.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), points[0], 0.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 0.0), points[1], 0.0);
    ASSERT_EQ(2u, params.length());
    EXPECT_EQ(1.0, params[1]);

    OdGeLineSeg2dImpl moved(kSegment);
    moved.translateBy(OdGeVector2d(1.0, 1.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 1.0), moved.startPoint(), 0.0);
    // The steps build on each other. After the translation the end is (3,1); a quarter turn about
    // (1,1) takes it to (1,3), and doubling the distance from the same centre takes it to (1,5).
    moved.rotateBy(1.5707963267948966, OdGePoint2d(1.0, 1.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 3.0), moved.endPoint(), 1e-12);
    moved.scaleBy(2.0, OdGePoint2d(1.0, 1.0));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 5.0), moved.endPoint(), 1e-12);
}

TEST(OdGeLinearEnt2dImpl, EqualityCopyAndKinds)
{
    // copy hands over a new object that the caller owns; the unique_ptr deletes it through the
    // base pointer.
    std::unique_ptr<OdGeEntity2dImpl> copy(kSegment.copy());
    EXPECT_TRUE(copy->isEqualTo(kSegment));
    EXPECT_TRUE(copy->isKindOf(OdGe::kLineSeg2d));
    EXPECT_TRUE(copy->isKindOf(OdGe::kLinearEnt2d));
    EXPECT_TRUE(copy->isKindOf(OdGe::kCurve2d));
    EXPECT_TRUE(copy->isKindOf(OdGe::kEntity2d));
    EXPECT_FALSE(copy->isKindOf(OdGe::kLine2d));
    // The line is made from the segment itself, so this comparison depends on isEqualTo checking
    // the type before it looks at values.
    const OdGeLine2dImpl line(kSegment);
    EXPECT_FALSE(line.isEqualTo(kSegment));  // another type
    EXPECT_EQ(OdGe::kRay2d, OdGeRay2dImpl().type());
}

TEST(OdGeLinearEnt2dImpl, DirectionPerpLineAndDistance)
{
    const OdGeLine2dImpl line(OdGePoint2d(0.0, 1.0), OdGeVector2d(3.0, 4.0));
    EXPECT_POINT2D_NEAR(OdGeVector2d(0.6, 0.8), line.direction(), 1e-15);
    // From the origin (0,1) to the point is (4,-3), which is perpendicular to (3,4), so the
    // distance is simply its length 5.
    EXPECT_NEAR(5.0, line.distanceTo(OdGePoint2d(4.0, -2.0)), 1e-12);
    // A plain base object is enough as the target, since getPerpLine overwrites both its origin
    // and its direction.
    OdGeLinearEnt2dImpl perp;
    line.getPerpLine(OdGePoint2d(5.0, 5.0), perp);
    EXPECT_POINT2D_NEAR(OdGePoint2d(5.0, 5.0), perp.pointOnLine(), 0.0);
    EXPECT_TRUE(perp.isPerpendicularTo(line));
}

TEST(OdGeLinearEnt2dImpl, UnsupportedOperations)
{
    const OdGeLinearEnt2dImpl base(OdGePoint2d(), OdGeVector2d(1.0, 0.0));
    OdGeInterval range;
    // The last argument follows the object's dynamic type. Calls on kSegment therefore expect
    // kLineSeg2d even when the method named belongs to a base class.
    EXPECT_GE_NOT_IMPLEMENTED(base.copy(), "OdGeLinearEnt2dImpl::copy", "kLinearEnt2d");
    EXPECT_GE_NOT_IMPLEMENTED(base.getInterval(range), "OdGeCurve2dImpl::getInterval", "kLinearEnt2d");
    OdGeLinearEnt2dImpl* overlap = nullptr;
    EXPECT_GE_NOT_IMPLEMENTED(kSegment.overlap(kSegment, overlap), "OdGeLinearEnt2dImpl::overlap", "kLineSeg2d");
    EXPECT_GE_NOT_IMPLEMENTED(kSegment.distanceTo(OdGePoint2d()), "OdGeCurve2dImpl::distanceTo", "kLineSeg2d");
    OdGeVector2dArray derivatives;
    EXPECT_GE_NOT_IMPLEMENTED(kSegment.evalPoint(0.5, 1, derivatives), "OdGeCurve2dImpl::evalPoint", "kLineSeg2d");
}
