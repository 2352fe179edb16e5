/*
 * Checks where circular and elliptical arcs meet planes, lines and other arcs, and how ellipses
 * project onto planes, against points that can be worked out by hand. Many cases start from a unit
 * circle or an ellipse with radii 2 and 1, built afresh by two helpers, so the tests share no
 * mutable state. An intersection call answers through a return flag, a count and output points,
 * and the count starts at -1 so that a call which leaves it alone is noticed. Several tests use
 * shapes that just touch, where rounding decides between a hit and a miss, and accept looser
 * distances there. The last test pins the return codes of the quadratic solver.
 */
#include "ge/OdGeLine3d.h"
#include "ge/OdGeSolveQuadratic.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeCircArc3dImpl.h"
#include "ge/curves3d/OdGeEllipArc3dImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGeRay3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
// Height of the unit circle at x = 0.5: y * y = 1 - 0.25 = 0.75.
const double kRoot75 = std::sqrt(0.75);

// The tests rely on the default arc being a full circle of radius 1 about the origin in the xy
// plane, with angle 0 at (1, 0, 0).
OdGeCircArc3dImpl unitCircle()
{
    return OdGeCircArc3dImpl();
}

// Radius 2 along x and 1 along y, so parameter t gives the point (2 cos t, sin t, 0). Expected
// values below are derived from this form.
OdGeEllipArc3dImpl flatEllipse()
{
    return OdGeEllipArc3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
}
}  // namespace

TEST(OdGeCircArc3dImpl, ClosestPointToAPlane)
{
    OdGePoint3d onPlane;
    // In a plane parallel to the circle all points are equally near, so the answer is a matter of
    // convention: the point at angle 0, with its foot straight above it at z = 5.
    EXPECT_EQ(OdGePoint3d(1, 0, 0), unitCircle().closestPointToPlane(OdGePlaneImpl(OdGePoint3d(0, 0, 5),
                                                                                  OdGeVector3d::kZAxis),
                                                                     onPlane));
    EXPECT_EQ(OdGePoint3d(1, 0, 5), onPlane);
    // The plane x = 3 lies beyond the circle, which reaches x = 1, so the nearest point is the one
    // facing the plane.
    const OdGePlaneImpl x3(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), unitCircle().closestPointToPlane(x3, onPlane), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 0), onPlane, 1e-15);
    // This quarter runs from (-1, 0, 0) to (0, -1, 0) and misses the full circle's nearest point
    // (1, 0, 0). An end has to win: the start is 4 away from x = 3, the end 3.
    const OdGeCircArc3dImpl quarter(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, kPi,
                                    1.5 * kPi);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -1, 0), quarter.closestPointToPlane(x3, onPlane), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, -1, 0), onPlane, 1e-15);
    // A crossing plane: a point where the arc meets it.
    const OdGePoint3d crossing =
        unitCircle().closestPointToPlane(OdGePlaneImpl(OdGePoint3d(0.5, 0, 0), OdGeVector3d::kXAxis), onPlane);
    EXPECT_NEAR(0.5, crossing.x, 1e-12);
    // The distance is zero at a crossing, so the point on the arc and the point on the plane must
    // be the same, compared here without an explicit tolerance.
    EXPECT_EQ(crossing, onPlane);
}

TEST(OdGeCircArc3dImpl, PlaneIntersections)
{
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    EXPECT_TRUE(unitCircle().intersectWith(OdGePlaneImpl(OdGePoint3d(0.5, 0, 0), OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(2, count);
    // The order of the two points is part of the expectation: positive y comes first for this
    // plane.
    EXPECT_POINT3D_NEAR(OdGePoint3d(0.5, kRoot75, 0), p1, 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0.5, -kRoot75, 0), p2, 1e-14);
    // A parallel plane one unit above never meets the circle. The count still holds 2 from the
    // call before, so the check for 0 proves that a miss resets it.
    EXPECT_FALSE(unitCircle().intersectWith(OdGePlaneImpl(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis), count, p1, p2));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(unitCircle().intersectWith(OdGePlaneImpl(OdGePoint3d(2, 0, 0), OdGeVector3d::kXAxis), count, p1, p2));
    // This plane holds the circle's centre, and the expected outcome is an eInvalidInput error
    // instead of a count.
    EXPECT_OD_ERROR(unitCircle().intersectWith(OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis), count, p1, p2),
                    eInvalidInput);
}

TEST(OdGeCircArc3dImpl, ATangentPlaneTouchesUnderRounding)
{
    // Planes touching the circle, whose computed distance from the centre rounds just above the
    // radius: the touching point, twice.
    struct TouchCase {
        // Passed to SCOPED_TRACE, so a failure inside the loop says which row it came from.
        const char* name;
        OdGeCircArc3dImpl circle;
        OdGePoint3d contact;
        OdGeVector3d normal;
    };
    // In doubles 0.1 + 0.2 gives 0.30000000000000004, a little more than the radius 0.3. A strict
    // comparison of distance with radius would call the second plane a miss.
    const TouchCase cases[] = {
        {"at angle 0.1", unitCircle(), OdGePoint3d(std::cos(0.1), std::sin(0.1), 0),
         OdGeVector3d(std::cos(0.1), std::sin(0.1), 0)},
        {"at 0.1 + 0.2", OdGeCircArc3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 0.3),
         OdGePoint3d(0.1 + 0.2, 0, 0), OdGeVector3d::kXAxis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int count = -1;
        OdGePoint3d p1;
        OdGePoint3d p2;
        EXPECT_TRUE(c.circle.intersectWith(OdGePlaneImpl(c.contact, c.normal), count, p1, p2));
        // A touching plane is counted as two equal points, unlike two touching circles, for which
        // ArcIntersections expects a count of 1.
        EXPECT_EQ(2, count);
        EXPECT_POINT3D_NEAR(c.contact, p1, 1e-12);
        EXPECT_POINT3D_NEAR(c.contact, p2, 1e-12);
    }
}

TEST(OdGeCircArc3dImpl, ArcIntersections)
{
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    // Two unit circles with centres 1 apart cross halfway between them, at x = 0.5, at heights
    // plus and minus sqrt(0.75).
    const OdGeCircArc3dImpl shifted(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, 1.0);
    EXPECT_TRUE(unitCircle().intersectWith(shifted, count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0.5, kRoot75, 0), p1, 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0.5, -kRoot75, 0), p2, 1e-14);
    // Coinciding circles share all their points, which two outputs can't express, so the answer is
    // false with a count of 0.
    EXPECT_FALSE(unitCircle().intersectWith(unitCircle(), count, p1, p2));
    EXPECT_EQ(0, count);
    // The centres are 2 apart and the radii add up to 2, so the circles touch from outside and the
    // contact is counted once.
    EXPECT_TRUE(unitCircle().intersectWith(OdGeCircArc3dImpl(OdGePoint3d(2, 0, 0), OdGeVector3d::kZAxis, 1.0), count,
                                           p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), p1, 1e-14);
    // Circles in perpendicular planes touching at (1, 0, 0).
    const OdGeCircArc3dImpl upright(OdGePoint3d(1, 0, 1), OdGeVector3d::kYAxis, 1.0);
    // The two planes cross in the x axis. It cuts the unit circle at x = 1 and x = -1 but only
    // touches the upright one at x = 1, which leaves one common point.
    EXPECT_TRUE(unitCircle().intersectWith(upright, count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), p1, 1e-12);
    // With centres 5 apart and radii adding up to 2, the circles are clear of each other.
    EXPECT_FALSE(unitCircle().intersectWith(OdGeCircArc3dImpl(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, 1.0), count,
                                            p1, p2));
}

TEST(OdGeCircArc3dImpl, PointsBesideTheReferenceDirectionAreFound)
{
    // Angles this close to 0 or pi need more digits than the cosine of the angle holds.
    struct AngleCase {
        const char* name;
        double angle;
    };
    // The cosine of 1e-8 is about 1 - 5e-17, which rounds to exactly 1, so an arc cosine would
    // give back 0. The sine still holds the angle in full, so a result within 1e-15 has to draw on
    // it.
    const AngleCase angles[] = {
        {"just above zero", 1e-8},
        {"far below a degree", 3e-8},
        {"just beyond pi", kPi + 1e-8},
    };
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    for (const auto& c : angles) {
        SCOPED_TRACE(c.name);
        // Starts well outside the expected angles, so a call that returns true without writing the
        // parameter fails the next check.
        double param = 9.0;
        EXPECT_TRUE(unitCircle().isOn(OdGePoint3d(std::cos(c.angle), std::sin(c.angle), 0), param));
        EXPECT_NEAR(c.angle, param, 1e-15);
        const OdGePoint3d onEllipse(2 * std::cos(c.angle), std::sin(c.angle), 0);
        EXPECT_TRUE(ellipse.isOn(onEllipse));
        // The parameter is the t of (2 cos t, sin t), not the polar angle of the point, which near
        // the x axis would be about half as large: 5e-9 for t = 1e-8.
        EXPECT_NEAR(c.angle, ellipse.paramOf(onEllipse), 1e-15);
    }

    // A line crossing near the reference direction meets both curves twice.
    const OdGeLine3dImpl line(OdGePoint3d(0, 1e-8, 0), OdGeVector3d::kXAxis);
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    EXPECT_TRUE(unitCircle().intersectWith(line, count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_TRUE(ellipse.intersectWith(line, count, p1, p2));
    EXPECT_EQ(2, count);
}

TEST(OdGeCircArc3dImpl, CirclesTouchingUnderRoundingStillMeet)
{
    // 0.1 + 0.2 rounds above 0.3: the contact falls in the two-point case with a root of a tiny
    // negative number.
    struct TouchCase {
        const char* name;
        double radiusA;
        double radiusB;
        double distance;
        OdGePoint3d contact;
    };
    // In the first row the radii add up to slightly more than the distance 0.3. In the second the
    // small circle reaches 0.2 + 0.1, slightly beyond the large radius 0.3. Both pairs thus seem
    // to overlap by a rounding error.
    const TouchCase cases[] = {
        {"outside each other", 0.1, 0.2, 0.3, OdGePoint3d(0.1, 0, 0)},
        {"one inside the other", 0.3, 0.1, 0.2, OdGePoint3d(0.3, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OdGeCircArc3dImpl a(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, c.radiusA);
        const OdGeCircArc3dImpl b(OdGePoint3d(c.distance, 0, 0), OdGeVector3d::kZAxis, c.radiusB);
        int count = -1;
        OdGePoint3d p1;
        OdGePoint3d p2;
        EXPECT_TRUE(a.intersectWith(b, count, p1, p2));
        // One or two points are both accepted, since rounding decides whether the contact splits
        // into a close pair.
        EXPECT_LE(1, count);
        // The square root magnifies the rounding error: a residue of 1e-17 turns into an offset of
        // about 3e-9. Hence 1e-8 here, where clean crossings are held to 1e-14.
        EXPECT_POINT3D_NEAR(c.contact, p1, 1e-8);
    }
}

TEST(OdGeCircArc3dImpl, LineIntersections)
{
    int count = -1;
    // A value no intersection here can produce, so that an output left unwritten can be told from
    // a computed one.
    OdGePoint3d p1(9, 9, 9);
    OdGePoint3d p2(9, 9, 9);
    EXPECT_TRUE(unitCircle().intersectWith(OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(2, count);
    // The points come in falling order along the line's direction: x = 1 before x = -1.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), p1, 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, 0, 0), p2, 1e-15);
    // The full line above filled both points, so the marker must be put back before the segment is
    // tried.
    p2.set(9, 9, 9);
    // The segment starts at the centre and ends outside, so it reaches the crossing at x = 1 but
    // not the one at x = -1.
    EXPECT_TRUE(unitCircle().intersectWith(OdGeLineSeg3dImpl(OdGePoint3d::kOrigin, OdGePoint3d(2, 0, 0)), count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), p1, 1e-15);
    EXPECT_EQ(OdGePoint3d(9, 9, 9), p2);   // not written
    // A line through the sphere but off the circle's plane.
    EXPECT_FALSE(unitCircle().intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 0, 0.5), OdGeVector3d::kXAxis), count, p1, p2));
}

TEST(OdGeCircArc3dImpl, ProjectedIntersections)
{
    int count = -1;
    OdGePoint3d a1, a2, l1, l2;
    // Runs parallel to y at x = 0.5, seven units above the circle. The two never meet in space,
    // but seen along z the line crosses the circle twice.
    const OdGeLine3dImpl line(OdGePoint3d(0.5, 0, 7), OdGeVector3d::kYAxis);
    EXPECT_TRUE(unitCircle().projIntersectWith(line, OdGeVector3d::kZAxis, count, a1, a2, l1, l2));
    EXPECT_EQ(2, count);
    EXPECT_NEAR(0.5, a1.x, 1e-12);
    // Which crossing comes first is left open: the height is compared without its sign, and the
    // second point must then mirror the first.
    EXPECT_NEAR(std::fabs(a1.y), kRoot75, 1e-12);
    EXPECT_NEAR(-a1.y, a2.y, 1e-12);
    // Each hit comes as a pair: a1 on the arc and l1 on the line, one above the other along the
    // projection direction. So x and y agree and z is the line's own 7.
    EXPECT_POINT3D_NEAR(OdGePoint3d(a1.x, a1.y, 7), l1, 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(a2.x, a2.y, 7), l2, 1e-12);
    // Seen edge-on.
    EXPECT_FALSE(unitCircle().projIntersectWith(line, OdGeVector3d::kXAxis, count, a1, a2, l1, l2));
    EXPECT_EQ(0, count);
}

TEST(OdGeCircArc3dImpl, Tangents)
{
    OdGeLine3d line;
    int status = 0;
    // A tangent is given only at a point of the circle itself. For others the call returns false
    // and the status tells which side the point is on, here distance 2 against radius 1.
    EXPECT_FALSE(unitCircle().tangent(OdGePoint3d(2, 0, 0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc3dImpl::kStatusOutside, status);
    EXPECT_FALSE(unitCircle().tangent(OdGePoint3d(0.5, 0, 0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc3dImpl::kStatusInside, status);
    EXPECT_TRUE(unitCircle().tangent(OdGePoint3d(1, 0, 0), line, OdGeContext::gTol, status));
    EXPECT_EQ(OdGeCircArc3dImpl::kStatusOnCircle, status);
    EXPECT_EQ(OdGePoint3d(1, 0, 0), line.pointOnLine());
    // The direction follows growing angle: at (1, 0, 0) the circle heads towards positive y.
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, 1, 0), line.direction(), 1e-15);
    EXPECT_TRUE(unitCircle().tangent(OdGePoint3d(0, 1, 0), line));
}

TEST(OdGeEllipArc3dImpl, Projections)
{
    const OdGeEllipArc3dImpl circle;
    // The projection returns a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<OdGeEntity3dImpl> image(circle.orthoProject(OdGePlaneImpl(OdGePoint3d(0, 0, 3), OdGeVector3d::kZAxis)));
    ASSERT_TRUE(image);
    // Has to be an ASSERT: the static_cast below would be undefined for an entity of another type.
    ASSERT_EQ(OdGe::kEllipArc3d, image->type());
    const auto& ellipse = static_cast<const OdGeEllipArc3dImpl&>(*image);
    EXPECT_EQ(OdGePoint3d(0, 0, 3), ellipse.center());
    // Any perpendicular pair of radii would describe this circle. The checks pin the pair that is
    // chosen, a quarter turn from the x and y axes and still right-handed about z.
    EXPECT_EQ(OdGeVector3d(0, 1, 0), ellipse.majorAxis());
    EXPECT_EQ(OdGeVector3d(-1, 0, 0), ellipse.minorAxis());
    EXPECT_EQ(1.0, ellipse.majorRadius());
    EXPECT_EQ(1.0, ellipse.minorRadius());

    // Seen along x the circle is edge-on, so its image collapses to a segment from y = -1 to y =
    // 1. The reset deletes the former image, so the ellipse reference must not be used from here
    // on.
    image.reset(circle.orthoProject(OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
    ASSERT_TRUE(image);
    ASSERT_EQ(OdGe::kLineSeg3d, image->type());
    const auto& segment = static_cast<const OdGeLineSeg3dImpl&>(*image);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -1, 0), segment.startPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 1, 0), segment.endPoint(), 1e-15);

    // Both ends of this half circle, (1, 0, 0) and (-1, 0, 0), project to the origin, while its
    // middle reaches y = 1. A segment built from the ends alone would have no length.
    const OdGeEllipArc3dImpl half(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 1.0, 1.0, 0.0, kPi);
    image.reset(half.orthoProject(OdGePlaneImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis)));
    const auto& halfSegment = static_cast<const OdGeLineSeg3dImpl&>(*image);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), halfSegment.startPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 1, 0), halfSegment.endPoint(), 1e-15);

    // A part of an ellipse projected obliquely keeps its end points.
    const OdGeEllipArc3dImpl part(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 0.5, 2.0);
    // The plane is y + z = 4, so projecting along z keeps x and y and sets z = 4 - y, the value
    // expected for the start point below.
    const OdGePlaneImpl slanted(OdGePoint3d(0, 0, 4), OdGeVector3d(0, 1, 1));
    image.reset(part.project(slanted, OdGeVector3d(0, 0, 1)));
    ASSERT_EQ(OdGe::kEllipArc3d, image->type());
    const auto& partImage = static_cast<const OdGeEllipArc3dImpl&>(*image);
    const OdGePoint3d start = part.startPoint();
    EXPECT_POINT3D_NEAR(OdGePoint3d(start.x, start.y, 4 - start.y), partImage.startPoint(), 1e-12);

    EXPECT_OD_ERROR(circle.project(OdGePlaneImpl(), OdGeVector3d::kXAxis), 148);
    // With the recorder in scope the failing call returns to the test, which can then check that
    // the result is null.
    OdGeErrorRecorder recorder;
    EXPECT_EQ(nullptr, circle.project(OdGePlaneImpl(), OdGeVector3d::kXAxis));
}

TEST(OdGeEllipArc3dImpl, LineIntersections)
{
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    // At y = 0.5 the ellipse gives x * x / 4 = 1 - 0.25, so x is plus or minus sqrt(3).
    EXPECT_TRUE(ellipse.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 0.5, 0), OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(std::sqrt(3.0), 0.5, 0), p1, 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(-std::sqrt(3.0), 0.5, 0), p2, 1e-14);
    // An upright line pierces the ellipse's plane in a single point, (2, 0, 0), which lies on the
    // curve.
    EXPECT_TRUE(ellipse.intersectWith(OdGeLine3dImpl(OdGePoint3d(2, 0, 5), OdGeVector3d::kZAxis), count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 0, 0), p1, 1e-14);
    // The ray starts at the centre, so the crossing at x = -2 lies behind it and is dropped. The
    // full line further down finds both.
    EXPECT_TRUE(ellipse.intersectWith(OdGeRay3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 0, 0), p1, 1e-14);
    EXPECT_TRUE(ellipse.intersectWith(OdGeLine3dImpl(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(-2, 0, 0), p2, 1e-14);
    // A slanted line: through the quadratic.
    EXPECT_TRUE(ellipse.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, -1, 0), OdGePoint3d(2, 0, 0)), count, p1, p2));
    // The line is x = 2y + 2. Put into the ellipse it gives (y + 1)^2 + y^2 = 1, so y is 0 or -1
    // and the points are (2, 0, 0) and (0, -1, 0).
    EXPECT_EQ(2, count);
    EXPECT_TRUE(ellipse.isOn(p1));
    EXPECT_TRUE(ellipse.isOn(p2));
    EXPECT_FALSE(ellipse.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 3, 0), OdGeVector3d::kXAxis), count, p1, p2));
}

TEST(OdGeEllipArc3dImpl, ATangentLineTouchesUnderRounding)
{
    // Tangents of the ellipse with radii 2 and 1 whose equation rounds to a negative
    // discriminant: the touching point.
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    for (const double t : {0.6, 1.0, 2.2}) {
        SCOPED_TRACE(t);
        const OdGePoint3d contact = ellipse.evalPoint(t);
        // The derivative of (2 cos t, sin t), so the line touches the ellipse at the contact point
        // but for rounding.
        const OdGeLine3dImpl tangent(contact, OdGeVector3d(-2 * std::sin(t), std::cos(t), 0));
        int count = -1;
        OdGePoint3d p1;
        OdGePoint3d p2;
        EXPECT_TRUE(ellipse.intersectWith(tangent, count, p1, p2));
        EXPECT_LE(1, count);
        // Along a tangent the touching point is known to the root of the rounding only.
        EXPECT_POINT3D_NEAR(contact, p1, 1e-7);
    }
    // A line that passes by stays apart.
    const OdGeLine3dImpl apart(OdGePoint3d(0, 1.001, 0), OdGeVector3d(1, 0.001, 0));
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    EXPECT_FALSE(ellipse.intersectWith(apart, count, p1, p2));
    EXPECT_EQ(0, count);
}

TEST(OdGeEllipArc3dImpl, ATangentPlaneTouchesUnderRounding)
{
    // Planes touching the ellipse with radii 2 and 1 at parameters where rounding puts them just
    // outside it: the touching point, twice.
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    for (const double t : {0.1, 1.0, 2.5}) {
        SCOPED_TRACE(t);
        const OdGePoint3d contact = ellipse.evalPoint(t);
        // The gradient of x * x / 4 + y * y at parameter t is (cos t, 2 sin t), which is normal to
        // the curve. The radius vector would not do, as on an ellipse it is generally not
        // perpendicular to the tangent.
        const OdGeVector3d outward(std::cos(t), 2 * std::sin(t), 0);
        int count = -1;
        OdGePoint3d p1;
        OdGePoint3d p2;
        EXPECT_TRUE(ellipse.intersectWith(OdGePlaneImpl(contact, outward), count, p1, p2));
        // As with the circle, a touching plane counts as two points that coincide.
        EXPECT_EQ(2, count);
        EXPECT_POINT3D_NEAR(contact, p1, kOdGeDefaultTol);
        EXPECT_POINT3D_NEAR(contact, p2, kOdGeDefaultTol);
    }
}

TEST(OdGeEllipArc3dImpl, PlaneIntersectionsAndClosestPoints)
{
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    int count = -1;
    OdGePoint3d p1;
    OdGePoint3d p2;
    EXPECT_TRUE(ellipse.intersectWith(OdGePlaneImpl(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_TRUE(ellipse.isOn(p1));
    EXPECT_TRUE(ellipse.isOn(p2));
    EXPECT_NEAR(1.0, p1.x, 1e-12);
    // The sign of the first height is left open; the second point only has to be its mirror image.
    EXPECT_NEAR(-p1.y, p2.y, 1e-12);
    EXPECT_FALSE(ellipse.intersectWith(OdGePlaneImpl(OdGePoint3d(3, 0, 0), OdGeVector3d::kXAxis), count, p1, p2));
    EXPECT_FALSE(ellipse.intersectWith(OdGePlaneImpl(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis), count, p1, p2));

    OdGePoint3d onPlane;
    EXPECT_EQ(OdGePoint3d::kOrigin,
              ellipse.closestPointToPlane(OdGePlaneImpl(OdGePoint3d(0, 0, 2), OdGeVector3d::kZAxis), onPlane));
    EXPECT_EQ(OdGePoint3d(0, 0, 2), onPlane);
    // A plane beyond the ellipse: its nearest point.
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 0, 0),
                        ellipse.closestPointToPlane(OdGePlaneImpl(OdGePoint3d(5, 0, 0), OdGeVector3d::kXAxis), onPlane),
                        1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(5, 0, 0), onPlane, 1e-12);
    // A part of it that does not reach that point: the nearer end.
    const OdGeEllipArc3dImpl upper(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 1.0, 2.0);
    EXPECT_POINT3D_NEAR(upper.startPoint(),
                        upper.closestPointToPlane(OdGePlaneImpl(OdGePoint3d(5, 0, 0), OdGeVector3d::kXAxis), onPlane),
                        1e-12);
    // A crossing plane: a point where the ellipse meets it.
    const OdGePoint3d crossing =
        ellipse.closestPointToPlane(OdGePlaneImpl(OdGePoint3d(1, 0, 0), OdGeVector3d::kXAxis), onPlane);
    EXPECT_NEAR(1.0, crossing.x, 1e-12);
    EXPECT_TRUE(ellipse.isOn(crossing));
}

TEST(OdGeEllipArc3dImpl, ProjectedIntersections)
{
    const OdGeEllipArc3dImpl ellipse = flatEllipse();
    int count = -1;
    OdGePoint3d a1, a2, l1, l2;
    // Runs at height z = 3 from x = 0 to x = 5. Seen along z it reaches the crossing at x =
    // sqrt(3) but not the one at -sqrt(3).
    const OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0.5, 3), OdGePoint3d(5, 0.5, 3));
    EXPECT_TRUE(ellipse.projIntersectWith(segment, OdGeVector3d::kZAxis, count, a1, a2, l1, l2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(std::sqrt(3.0), 0.5, 0), a1, 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(std::sqrt(3.0), 0.5, 3), l1, 1e-12);
    EXPECT_EQ(OdGePoint3d::kOrigin, a2);
}

TEST(OdGeSolveQuadratic, Codes)
{
    struct QuadraticCase {
        double a, b, c;
        int code;
        // Two roots come larger first. For a complex pair, value1 is the real part and value2 the
        // imaginary part: x * x + 1 has the roots 0 plus or minus 1i.
        double value1, value2;
    };
    // The code is the number of distinct real roots while a is not zero. With a = 0 the equation
    // is linear and codes are negative: 2x + 4 = 0 gives -1 and the root -2.
    const QuadraticCase cases[] = {
        {1, -3, 2, 2, 2, 1}, {1, 2, 1, 1, -1, -1}, {1, 0, 1, 0, 0, 1}, {0, 2, 4, -1, -2, 0},
    };
    for (const auto& c : cases) {
        double v1 = 0.0;
        double v2 = 0.0;
        EXPECT_EQ(c.code, solveQuadratic(c.a, c.b, c.c, v1, v2));
        EXPECT_DOUBLE_EQ(c.value1, v1);
        // A linear equation has one root, so the second output is not checked for it.
        if (c.code >= 0) {
            EXPECT_DOUBLE_EQ(c.value2, v2);
        }
    }
    double v1 = 0.0;
    double v2 = 0.0;
    // With a and b both zero no unknown is left: 1 = 0 has no solution and gives -2, while 0 = 0
    // holds for all x and gives -3.
    EXPECT_EQ(-2, solveQuadratic(0, 0, 1, v1, v2));
    EXPECT_EQ(-3, solveQuadratic(0, 0, 0, v1, v2));
}
