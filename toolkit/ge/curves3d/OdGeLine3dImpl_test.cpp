/*
 * Puts lines, segments and rays through the operations they share: intersection, closest points,
 * measuring, planes, overlap and equality. Directions are often longer than 1, so that a mix-up of
 * parameter and length shows in the numbers. Results that come straight from the inputs are
 * compared exactly, those that come out of a solved system within 1e-12. Where an output must stay
 * untouched, it is filled beforehand with a value the code could not produce.
 */
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"
#include "ge/curves3d/OdGeRay3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <memory>

TEST(OdGeLine3dImpl, CoincidentLinesAreParallelAndDoNotIntersect)
{
    const OdGeLine3dImpl a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    // Same carrier line with the direction reversed and doubled: neither sign nor length matters
    // for being parallel.
    const OdGeLine3dImpl b(OdGePoint3d(5, 0, 0), OdGeVector3d(-2, 0, 0));
    EXPECT_TRUE(a.isParallelTo(b));
    // A recognisable value, to show that a failed intersection leaves the output alone.
    OdGePoint3d crossing(9, 9, 9);
    EXPECT_FALSE(a.intersectWith(b, crossing));
    EXPECT_EQ(OdGePoint3d(9, 9, 9), crossing);
}

TEST(OdGeLine3dImpl, Intersections)
{
    const OdGeLine3dImpl xLine(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    OdGePoint3d crossing;
    // Crossing at the other's origin: written directly.
    EXPECT_TRUE(xLine.intersectWith(OdGeLine3dImpl(OdGePoint3d(3, 0, 0), OdGeVector3d(0, 1, 1)), crossing));
    EXPECT_EQ(OdGePoint3d(3, 0, 0), crossing);
    // A general crossing, solved in the plane of the two lines.
    EXPECT_TRUE(xLine.intersectWith(OdGeLine3dImpl(OdGePoint3d(2, 1, 1), OdGeVector3d(0, 2, 2)), crossing));
    // The second line reaches the x axis at parameter -0.5: (2,1,1) - 0.5·(0,2,2) = (2,0,0).
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 0, 0), crossing, 1e-12);
    // Skew lines passing within equalPoint count as intersecting; farther apart they do not.
    EXPECT_TRUE(xLine.intersectWith(OdGeLine3dImpl(OdGePoint3d(2, 1, 5e-11), OdGeVector3d(0, 1, 0)), crossing));
    // Here the lines pass 1e-3 apart.
    EXPECT_FALSE(xLine.intersectWith(OdGeLine3dImpl(OdGePoint3d(2, 1, 1e-3), OdGeVector3d(0, 1, 0)), crossing));
    // A segment that stops short: the point is written, the answer is false.
    const OdGeLineSeg3dImpl segment(OdGePoint3d(4, 1, 0), OdGePoint3d(4, 3, 0));
    // The segment's carrier meets the axis at parameter -0.5, outside [0, 1]. A caller must go by
    // the return value, not by whether the point changed.
    EXPECT_FALSE(xLine.intersectWith(segment, crossing));
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), crossing, 1e-12);
}

TEST(OdGeLine3dImpl, EvaluationAndMeasure)
{
    OdGeLine3dImpl line(OdGePoint3d(1, 0, 0), OdGeVector3d(2, 0, 0));
    // The direction has length 2, so a length of 3 spans 1.5 in parameter: 2 - 1.5 = 0.5
    // backwards, 2 + 1.5 = 3.5 forwards.
    EXPECT_EQ(0.5, line.paramAtLength(2.0, 3.0, false));
    EXPECT_EQ(3.5, line.paramAtLength(2.0, 3.0, true));
    OdGeVector3dArray derivatives;
    // The point is 1 + 1·2 = 3 along x. Three derivatives are requested and three come back, zero
    // from the second on.
    EXPECT_EQ(OdGePoint3d(3, 0, 0), line.evalPoint(1.0, 3, derivatives));
    ASSERT_EQ(3u, derivatives.length());
    EXPECT_EQ(OdGeVector3d(2, 0, 0), derivatives[0]);
    EXPECT_EQ(OdGeVector3d::kIdentity, derivatives[1]);
    EXPECT_EQ(OdGeVector3d::kIdentity, derivatives[2]);
    // paramOf projects: (4 - 1) / 2 = 1.5, and the 7 in y, far off the line, is no obstacle.
    EXPECT_EQ(1.5, line.paramOf(OdGePoint3d(4, 7, 0)));
    // direction() is of unit length, unlike the first derivative above, which keeps (2,0,0).
    EXPECT_EQ(OdGeVector3d(1, 0, 0), line.direction());
    EXPECT_EQ(OdGePoint3d(4, 0, 0), line.closestPointTo(OdGePoint3d(4, 7, 0)));
    EXPECT_FALSE(line.isClosed());
    OdGePoint3d end;
    EXPECT_FALSE(line.hasStartPoint(end));
    OdGePoint3dArray points;
    // The 0.1 has no effect, as a straight stretch is given by its two ends.
    line.getSamplePoints(-1.0, 1.0, 0.1, points);
    EXPECT_EQ(2u, points.length());
    EXPECT_GE_NOT_IMPLEMENTED(line.length(), "OdGeCurve3dImpl::length", "kLine3d");
    EXPECT_GE_NOT_IMPLEMENTED(line.reverseParam(), "OdGeCurve3dImpl::reverseParam", "kLine3d");
}

TEST(OdGeLine3dImpl, EqualityComparesDirectionsWithTheGlobalTolerance)
{
    const OdGeLine3dImpl a(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0));
    const OdGeLine3dImpl b(OdGePoint3d(0, 0, 0), OdGeVector3d(1 + 2e-10, 0, 0));
    // Directions 2e-10 apart are unequal although the tolerance passed in is 1.0.
    EXPECT_FALSE(a.isEqualTo(b, OdGeTol(1.0, 1.0)));
    // The origins do follow the passed tolerance: 0.5 apart is within 1.0.
    EXPECT_TRUE(a.isEqualTo(OdGeLine3dImpl(OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0)), OdGeTol(1.0, 1.0)));
    const OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // Same origin and direction, but a different kind of entity.
    EXPECT_FALSE(a.isEqualTo(segment));
    std::unique_ptr<OdGeEntity3dImpl> copy(a.copy());
    EXPECT_TRUE(copy->isEqualTo(a));
}

TEST(OdGeLine3dImpl, PointTests)
{
    const OdGeLine3dImpl line(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 3));
    // Distance does not depend on the direction's length of 3, and a negative parameter is as good
    // as a positive one.
    EXPECT_TRUE(line.isOn(OdGePoint3d(0, 5e-11, -7)));
    EXPECT_FALSE(line.isOn(OdGePoint3d(0, 1e-9, -7)));
    double param = 9.0;
    EXPECT_TRUE(line.isOn(OdGePoint3d(0, 0, 6), param));
    // 6 along a direction of length 3 is parameter 2.
    EXPECT_EQ(2.0, param);
    EXPECT_FALSE(line.isOn(OdGePoint3d(1, 0, 6), param));
    // A miss writes 0, not the projected parameter 2, so the old value is lost either way.
    EXPECT_EQ(0.0, param);

    // A zero direction reports code 5; with a returning handler every point is on the line.
    const OdGeLine3dImpl degenerate;
    EXPECT_OD_ERROR(degenerate.isOn(OdGePoint3d(1, 2, 3)), eInvalidInput);
    // Placed after the throwing check, as from here on the handler returns.
    OdGeErrorRecorder recorder;
    EXPECT_TRUE(degenerate.isOn(OdGePoint3d(1, 2, 3)));
    // With no direction to project on, the parameter falls back to 0.
    EXPECT_EQ(0.0, degenerate.paramOf(OdGePoint3d(1, 2, 3)));
}

TEST(OdGeLine3dImpl, ClosestPointsBetweenLines)
{
    const OdGeLine3dImpl a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
    const OdGeLine3dImpl b(OdGePoint3d(3, 5, 1), OdGeVector3d(0, 1, 0));
    OdGePointOnCurve3dImpl onA;
    OdGePointOnCurve3dImpl onB;
    // Parameter 1.5 puts the point of `a` at (3,0,0), and -5 puts that of `b` at (3,0,1), one unit
    // above.
    a.getClosestPointTo(b, onA, onB);
    EXPECT_NEAR(1.5, onA.parameter(), 1e-12);
    EXPECT_NEAR(-5.0, onB.parameter(), 1e-12);

    // Parallel lines: this side is 0, the other side the projection of this origin.
    const OdGeLine3dImpl c(OdGePoint3d(4, 1, 0), OdGeVector3d(1, 0, 0));
    // Projecting the origin of `a` onto `c` gives (0 - 4) / 1 = -4.
    a.getClosestPointTo(c, onA, onB);
    EXPECT_EQ(0.0, onA.parameter());
    EXPECT_NEAR(-4.0, onB.parameter(), 1e-12);

    a.getClosestPointTo(OdGePoint3d(3, 8, 0), onA);
    EXPECT_NEAR(1.5, onA.parameter(), 1e-12);

    const OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // A segment is a linear entity but not a kLine3d, so the call drops to the curve base.
    EXPECT_GE_NOT_IMPLEMENTED(a.getClosestPointTo(segment, onA, onB), "OdGeCurve3dImpl::getClosestPointTo", "kLine3d");
}

TEST(OdGeLine3dImpl, PlanesOfALine)
{
    const OdGeLine3dImpl line(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 0, 2));
    OdGePlaneImpl plane;
    // A line lies in many planes, so the test asks for no particular one, just that another point
    // of the line is on it.
    EXPECT_TRUE(line.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 2, 100)));
    // The plane passes through the given point, not the line's origin, and its normal has unit
    // length.
    line.getPerpPlane(OdGePoint3d(0, 0, 5), plane);
    EXPECT_EQ(OdGeVector3d(0, 0, 1), plane.normal());
    EXPECT_TRUE(plane.isOn(OdGePoint3d(7, 7, 5)));
    OdGeLine3dImpl copy;
    line.getLine(copy);
    EXPECT_EQ(OdGeVector3d(0, 0, 1), copy.direction());
}

TEST(OdGeLineSeg3dImpl, EndPointsAndMeasure)
{
    OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(OdGePoint3d(1, 0, 0), segment.midPoint());
    EXPECT_EQ(2.0, segment.length());
    // Length is signed: from 0.5 back to 0 over a segment of 2 gives -1.
    EXPECT_EQ(-1.0, segment.length(0.5, 0.0));
    EXPECT_EQ(OdGePoint3d(0.5, 0, 0), segment.baryComb(0.25));
    EXPECT_TRUE(segment.isOn(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(segment.isOn(OdGePoint3d(2, 0, 0)));
    EXPECT_TRUE(segment.isOn(OdGePoint3d(1.5, 0, 0)));
    EXPECT_FALSE(segment.isOn(OdGePoint3d(2.5, 0, 0)));
    EXPECT_FALSE(segment.isOn(OdGePoint3d(-0.5, 0, 0)));

    OdGeInterval half(0.5, 1.0);
    // Trims the segment to its second half, so its start moves to (1,0,0).
    EXPECT_TRUE(segment.setInterval(half));
    EXPECT_EQ(OdGePoint3d(1, 0, 0), segment.startPoint());
    // The closest point respects the trim: the projection at parameter 0 is pulled up to 0.5.
    EXPECT_EQ(OdGePoint3d(1, 0, 0), segment.closestPointTo(OdGePoint3d(0, 0, 0)));
    EXPECT_EQ(0.0, segment.distanceTo(OdGePoint3d(0, 0, 0)));   // always over [0, 1]
    // Setting new end points leaves the interval at [0, 1], whatever trim came before.
    segment.set(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0));
    OdGeInterval range;
    segment.getInterval(range);
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_EQ(1.0, range.upperBound());

    OdGeLineSeg3dImpl reversed;
    reversed.set(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 3, 4));
    // Reversal swaps the end points.
    reversed.reverseParam();
    EXPECT_EQ(OdGePoint3d(2, 3, 4), reversed.startPoint());
    EXPECT_EQ(OdGePoint3d(1, 1, 1), reversed.endPoint());
}

TEST(OdGeLineSeg3dImpl, Overlap)
{
    const OdGeLineSeg3dImpl a(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    OdGeLinearEnt3dImpl* overlap = nullptr;
    EXPECT_TRUE(a.overlap(OdGeLineSeg3dImpl(OdGePoint3d(1, 0, 0), OdGePoint3d(5, 0, 0)), overlap));
    // The answer is in the return value; the pointer stays null even on true and must not be
    // followed.
    EXPECT_EQ(nullptr, overlap);
    // On the same line, with a gap from 2 to 3.
    EXPECT_FALSE(a.overlap(OdGeLineSeg3dImpl(OdGePoint3d(3, 0, 0), OdGePoint3d(5, 0, 0)), overlap));
    // Parallel but one unit to the side.
    EXPECT_FALSE(a.overlap(OdGeLineSeg3dImpl(OdGePoint3d(1, 1, 0), OdGePoint3d(5, 1, 0)), overlap));
    const OdGeLineSeg3dImpl point(OdGePoint3d(1, 0, 0), OdGePoint3d(1, 0, 0));
    // A segment of zero length overlaps nothing here, though its point lies inside `a`.
    EXPECT_FALSE(point.overlap(a, overlap));
}

TEST(OdGeLine3dImpl, MeasuresBetweenCurves)
{
    const OdGeLine3dImpl a(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0));
    const OdGeLine3dImpl b(OdGePoint3d(3, 5, 1), OdGeVector3d(0, 1, 0));
    OdGePoint3d onB;
    // The returned point lies on `a`, the one on the other curve goes to the output argument.
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 0), a.closestPointTo(b, onB), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 1), onB, 1e-12);

    // Each line answers the plane through it normal to a perpendicular of its direction, so
    // parallel lines are coplanar only when they share that plane.
    OdGePlaneImpl plane(OdGePoint3d(9, 9, 9), OdGeVector3d::kXAxis);
    EXPECT_FALSE(a.isCoplanarWith(OdGeLine3dImpl(OdGePoint3d(0, 4, 0), OdGeVector3d(1, 0, 0)), plane));
    // A negative answer leaves the plane as it was.
    EXPECT_EQ(OdGePoint3d(9, 9, 9), plane.pointOnPlane());
    // The same x axis seen from another origin and in the opposite direction.
    EXPECT_TRUE(a.isCoplanarWith(OdGeLine3dImpl(OdGePoint3d(5, 0, 0), OdGeVector3d(-1, 0, 0)), plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(7, 0, 0)));

    // x and y fall while z rises, so neither end is a corner of the box; its limits must be sorted
    // axis by axis.
    const OdGeLineSeg3dImpl segment(OdGePoint3d(1, 2, 3), OdGePoint3d(-1, 0, 5));
    const OdGeBoundBlock3dImpl box = segment.orthoBoundBlock();
    EXPECT_TRUE(box.isBox());
    EXPECT_EQ(OdGePoint3d(-1, 0, 3), box.minPoint());
    EXPECT_EQ(OdGePoint3d(1, 2, 5), box.maxPoint());
    EXPECT_GE_NOT_IMPLEMENTED(a.boundBlock(), "OdGeCurve3dImpl::boundBlock", "kLine3d");
}

TEST(OdGeRay3dImpl, HalfLine)
{
    OdGeRay3dImpl ray(OdGePoint3d(1, 0, 0), OdGeVector3d(2, 0, 0));
    EXPECT_EQ(OdGe::kRay3d, ray.type());
    EXPECT_TRUE(ray.isKindOf(OdGe::kLinearEnt3d));
    EXPECT_TRUE(ray.isOn(OdGePoint3d(1, 0, 0)));
    EXPECT_TRUE(ray.isOn(OdGePoint3d(9, 0, 0)));
    // This point has parameter (0.5 - 1) / 2 = -0.25, behind the start.
    EXPECT_FALSE(ray.isOn(OdGePoint3d(0.5, 0, 0)));
    OdGeInterval range;
    ray.getInterval(range);
    EXPECT_TRUE(range.isBoundedBelow());
    EXPECT_FALSE(range.isBoundedAbove());
    EXPECT_EQ(0.0, range.lowerBound());
    // The projection has parameter (-5 - 1) / 2 = -3, below the interval's lower bound of 0.
    EXPECT_EQ(OdGePoint3d(1, 0, 0), ray.closestPointTo(OdGePoint3d(-5, 3, 0)));   // clamped to the origin
    OdGePoint3d start;
    EXPECT_TRUE(ray.hasStartPoint(start));
    EXPECT_EQ(OdGePoint3d(1, 0, 0), start);
    EXPECT_FALSE(ray.hasEndPoint(start));
    OdGePoint3d crossing;
    // A line crossing behind the origin does not meet the ray.
    EXPECT_FALSE(ray.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, -1, 0), OdGeVector3d(0, 1, 0)), crossing));
    // Crosses at x = 2, parameter 0.5, ahead of the start.
    EXPECT_TRUE(ray.intersectWith(OdGeLine3dImpl(OdGePoint3d(2, -1, 0), OdGeVector3d(0, 1, 0)), crossing));
    OdGePointOnCurve3dImpl a;
    OdGePointOnCurve3dImpl b;
    // The two-curve search is the line's own; a ray gets the unsupported version of the curve base
    // even when the other curve is a line.
    EXPECT_GE_NOT_IMPLEMENTED(ray.getClosestPointTo(OdGeLine3dImpl(), a, b), "OdGeCurve3dImpl::getClosestPointTo",
                              "kRay3d");
    OdGeLinearEnt3dImpl* overlap = nullptr;
    EXPECT_GE_NOT_IMPLEMENTED(ray.overlap(ray, overlap), "OdGeLinearEnt3dImpl::overlap", "kRay3d");
    // The direction is the difference of the points, (0,0,2); direction() below gives it at unit
    // length.
    ray.set(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), ray.direction());
    std::unique_ptr<OdGeEntity3dImpl> copy(ray.copy());
    EXPECT_TRUE(copy->isEqualTo(ray));
}
