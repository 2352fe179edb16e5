/*
 * Checks circular arcs in space, first through the implementation class and near the end through
 * the public OdGeCircArc3d wrapper. Arcs are built from three points, from axes with a pair of
 * angles, or from a centre, normal and radius, then edited or transformed and measured again.
 * Angles are in radians, counted from the reference vector about the normal. Tolerances follow the
 * arithmetic: zero or exact equality where no rounding is expected, about 1e-15 and up where
 * trigonometry or roots enter.
 */
#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGePlane.h"
#include "ge/OdGeScale3d.h"
#include "ge/curves3d/OdGeCircArc3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 2.0 * kPi;
}  // namespace

TEST(OdGeCircArc3dImpl, TheDefaultIsTheUnitCircle)
{
    const OdGeCircArc3dImpl arc;
    EXPECT_TRUE(arc.isClosed());
    double period = 0.0;
    EXPECT_TRUE(arc.isPeriodic(period));
    EXPECT_TRUE(arc.endPoint().isEqualTo(arc.startPoint()));
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), arc.startPoint(), 0.0);
    EXPECT_EQ(OdGe::kCircArc3d, arc.type());
    EXPECT_TRUE(arc.isKindOf(OdGe::kCurve3d));
    EXPECT_FALSE(arc.isKindOf(OdGe::kEllipArc3d));
}

TEST(OdGeCircArc3dImpl, ThroughThreePoints)
{
    struct ThreePointCase {
        const char* name;
        OdGePoint3d p1, p2, p3;
        OdGeVector3d normal;
        OdGeVector3d refVec;
    };
    // Both triples lie on the unit circle about the origin, and only the order of travel differs.
    // The order picks the sign of the normal, and the reference vector points at the first point,
    // so the start angle is 0 in both cases.
    const ThreePointCase cases[] = {
        {"counterclockwise", {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
        {"clockwise", {-1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdGeCircArc3dImpl arc;
        int status = -1;
        arc.set(c.p1, c.p2, c.p3, status);
        EXPECT_EQ(OdGeCircArc3dImpl::kStatusOk, status);
        EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), arc.center(), 1e-15);
        EXPECT_POINT3D_NEAR(c.normal, arc.normal(), 1e-15);
        EXPECT_POINT3D_NEAR(c.refVec, arc.refVec(), 1e-15);
        EXPECT_NEAR(1.0, arc.radius(), 1e-15);
        EXPECT_EQ(0.0, arc.startAngle());
        EXPECT_NEAR(kPi, arc.endAngle(), 1e-15);
        EXPECT_POINT3D_NEAR(c.p3, arc.endPoint(), 1e-15);
        // The end points alone would also fit the other half of the circle; the middle point tells
        // which half was taken. In the clockwise case the normal -z and reference -x put (0, 1, 0)
        // at pi/2, inside the range 0 to pi.
        EXPECT_TRUE(arc.isOn(c.p2));
    }
    // Off the xy plane.
    const OdGeCircArc3dImpl lifted(OdGePoint3d(1, 0, 5), OdGePoint3d(0, 1, 5), OdGePoint3d(0, 0, 6));
    // These three points form an equilateral triangle in a tilted plane, so the arc sweeps two
    // thirds of a turn. Centre and radius come out of roots and divisions, hence the explicit
    // tolerance for the end point.
    EXPECT_TRUE(lifted.isOn(OdGePoint3d(0, 1, 5)));
    EXPECT_TRUE(lifted.endPoint().isEqualTo(OdGePoint3d(0, 0, 6), OdGeTol(1e-12, 1e-12)));

    OdGeCircArc3dImpl arc;
    int status = 0;
    // No circle passes through three points on one line. The setter reports that through status,
    // while the constructor without a status argument raises an error.
    arc.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2), status);
    EXPECT_EQ(OdGeCircArc3dImpl::kStatusCollinear, status);
    EXPECT_OD_ERROR(OdGeCircArc3dImpl(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2)), eInvalidInput);
}

TEST(OdGeCircArc3dImpl, AnglesAndRanges)
{
    OdGeCircArc3dImpl arc;
    // An end angle below the start is raised by one turn: 0.5 + 2 pi - 1.0 leaves a sweep of 2 pi
    // - 0.5.
    arc.setAngles(1.0, 0.5);
    EXPECT_DOUBLE_EQ(kTwoPi - 0.5, arc.endAngle() - arc.startAngle());
    // Only one turn is added, even when that is not enough: 1.0 + 2 pi is about 7.28, still below
    // 10, so the sweep is about -2.72.
    arc.setAngles(10.0, 1.0);
    EXPECT_DOUBLE_EQ(1.0 + kTwoPi - 10.0, arc.endAngle() - arc.startAngle());
    EXPECT_FALSE(arc.isOn(arc.evalPoint(10.0)));   // a negative sweep holds no point
    // A transform rewrites the angles even when the matrix changes nothing: the negative sweep
    // becomes the full circle from 0 to 2 pi.
    arc.transformBy(OdGeMatrix3d::kIdentity);
    EXPECT_EQ(0.0, arc.startAngle());
    EXPECT_EQ(kTwoPi, arc.endAngle());

    // A full circle that starts at angle 1.0 does not keep that start through a transform; it
    // begins at 0 afterwards.
    OdGeCircArc3dImpl full(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 1.0, 1.0 + kTwoPi);
    full.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(0.0, full.startAngle());

    OdGeInterval range;
    EXPECT_TRUE(arc.setInterval(OdGeInterval(0.5, 1.5)));
    arc.getInterval(range);
    EXPECT_EQ(0.5, range.lowerBound());
    EXPECT_EQ(1.5, range.upperBound());
    // A default interval is refused. The call without an argument then widens the 0.5 to 1.5 range
    // back to an end angle of 2 pi.
    EXPECT_FALSE(arc.setInterval(OdGeInterval()));
    arc.setInterval();
    EXPECT_EQ(kTwoPi, arc.endAngle());
}

TEST(OdGeCircArc3dImpl, Transformations)
{
    OdGeCircArc3dImpl circle;
    // The type holds a single radius, so an uneven scale cannot give an ellipse here. The radius
    // becomes 2, the factor along y, and the axes stay as they were.
    circle.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1.0, 2.0, 1.0)));
    EXPECT_EQ(2.0, circle.radius());
    EXPECT_EQ(OdGeVector3d(0, 0, 1), circle.normal());
    EXPECT_EQ(OdGeVector3d(1, 0, 0), circle.refVec());

    OdGeCircArc3dImpl quarter(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, kPi / 2);
    // Mirroring in the zx plane negates y and turns the sense of travel round. The normal flips to
    // -z to make up for it, so the angles still run from 0 to pi/2 while the end point moves from
    // (0, 1, 0) to (0, -1, 0).
    quarter.mirror(OdGePlane::zxPlane);
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, 0, -1), quarter.normal(), 0.0);
    EXPECT_POINT3D_NEAR(OdGeVector3d(1, 0, 0), quarter.refVec(), 0.0);
    EXPECT_NEAR(0.0, quarter.startAngle(), 1e-15);
    EXPECT_NEAR(kPi / 2, quarter.endAngle(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -1, 0), quarter.endPoint(), 1e-15);

    OdGeCircArc3dImpl turned(OdGePoint3d(1, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.5, 1.5);
    // Taken before the rotation, which changes the arc in place. The same rotation applied to this
    // lone point gives the expected start, and the sweep of 1.0 must survive.
    const OdGePoint3d start = turned.startPoint();
    turned.rotateBy(kPi / 3, OdGeVector3d::kXAxis, OdGePoint3d(0, 1, 0));
    OdGePoint3d expected = start;
    expected.rotateBy(kPi / 3, OdGeVector3d::kXAxis, OdGePoint3d(0, 1, 0));
    EXPECT_POINT3D_NEAR(expected, turned.startPoint(), 1e-14);
    EXPECT_NEAR(1.0, turned.endAngle() - turned.startAngle(), 1e-14);
}

TEST(OdGeCircArc3dImpl, ParametersAndMeasures)
{
    const OdGeCircArc3dImpl arc(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 2.0, 0.0, kPi / 2);
    // Radius 2 times an angle of pi/2 gives a length of pi. Swapping the parameters changes the
    // sign, and paramAtLength goes the other way: pi divided by 2 is pi/2.
    EXPECT_DOUBLE_EQ(kPi, arc.length(0.0, kPi / 2));
    EXPECT_DOUBLE_EQ(-kPi, arc.length(kPi / 2, 0.0));
    EXPECT_DOUBLE_EQ(kPi, arc.length());
    EXPECT_DOUBLE_EQ(kPi / 2, arc.paramAtLength(0.0, kPi, true));
    // The parameter is not limited to the arc's range of 0 to pi/2: a point on the circle below
    // the arc gives -pi/2.
    EXPECT_NEAR(-kPi / 2, arc.paramOf(OdGePoint3d(0, -2, 0)), 1e-15);
    EXPECT_EQ(0.0, arc.paramOf(OdGePoint3d(0, 0, 7)));   // on the axis
    // The value 9.0 is a marker. A point on the arc overwrites it, while a point off the arc must
    // leave it alone, as the second round checks.
    double param = 9.0;
    EXPECT_TRUE(arc.isOn(OdGePoint3d(0, 2, 0), param));
    EXPECT_NEAR(kPi / 2, param, 1e-15);
    param = 9.0;
    EXPECT_FALSE(arc.isOn(OdGePoint3d(0, -2, 0), param));
    EXPECT_EQ(9.0, param);
    EXPECT_TRUE(arc.isInside(OdGePoint3d(0, -1, 0)));   // the range is not consulted
    EXPECT_FALSE(arc.isInside(OdGePoint3d(0, -1, 1)));

    OdGeVector3dArray derivatives;
    // The array starts with the first derivative, not with the point. At angle 0 each derivative
    // is the one before it turned by a quarter, so the fourth equals the position (2, 0, 0) again.
    const OdGePoint3d point = arc.evalPoint(0.0, 4, derivatives);
    EXPECT_EQ(OdGePoint3d(2, 0, 0), point);
    ASSERT_EQ(4u, derivatives.length());
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, 2, 0), derivatives[0], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(-2, 0, 0), derivatives[1], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(0, -2, 0), derivatives[2], 1e-15);
    EXPECT_POINT3D_NEAR(OdGeVector3d(2, 0, 0), derivatives[3], 1e-15);

    OdGePoint3dArray points;
    // A tolerance of 0 still gives a finite sampling: pi/2 in steps of pi/16 makes 8 steps and so
    // 9 points, the last at index 8.
    arc.getSamplePoints(0.0, kPi / 2, 0.0, points);
    EXPECT_EQ(9u, points.length());   // steps of pi/16
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 2, 0), points[8], 1e-14);
    const OdGePoint3d near = arc.closestPointTo(OdGePoint3d(3, 3, 0));
    EXPECT_NEAR(2.0, near.asVector().length(), 1e-5);
}

TEST(OdGeCircArc3dImpl, BoxesPlanesAndComparison)
{
    OdGeExtents3d extents;
    OdGeCircArc3dImpl().getGeomExtents(extents);
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, -1, 0), extents.minPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), extents.maxPoint(), 1e-15);
    const OdGeCircArc3dImpl point(OdGePoint3d(1, 2, 3), OdGeVector3d::kZAxis, 0.0);
    const OdGeBoundBlock3dImpl box = point.orthoBoundBlock();
    EXPECT_EQ(OdGePoint3d(1, 2, 3), box.minPoint());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), box.maxPoint());

    OdGePlaneImpl plane;
    // The plane comes from the normal and the centre, so a circle without extent still has one:
    // here the plane z = 3.
    EXPECT_TRUE(point.isPlanar(plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(5, 5, 3)));

    OdGeCircArc3dImpl a;
    OdGeCircArc3dImpl b;
    b.setAxes(OdGeVector3d(0, 1, 0), OdGeVector3d::kXAxis);   // only the normal differs
    EXPECT_TRUE(a.isEqualTo(b));
    b.setRadius(1.5);
    EXPECT_FALSE(a.isEqualTo(b));
    // copy returns a new object that the caller owns, so a unique_ptr takes it.
    std::unique_ptr<OdGeEntity3dImpl> copy(a.copy());
    EXPECT_TRUE(copy->isEqualTo(a));

    OdGeCircArc3dImpl reversed(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.0, 0.0, 1.0);
    // Both ends are saved first because reverseParam changes the arc in place; afterwards they
    // must have traded places.
    const OdGePoint3d start = reversed.startPoint();
    const OdGePoint3d end = reversed.endPoint();
    reversed.reverseParam();
    EXPECT_POINT3D_NEAR(end, reversed.startPoint(), 1e-15);
    EXPECT_POINT3D_NEAR(start, reversed.endPoint(), 1e-15);
}

TEST(OdGeCircArc3d, PublicArc)
{
    OdGeCircArc3d arc;
    const OdGeEntity3dImpl* impl = arc.impl();
    arc = OdGeCircArc3d(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0), OdGePoint3d(-1, 0, 0));
    // Assigning one arc to another writes into the existing implementation object, so the pointer
    // taken before stays the same.
    EXPECT_EQ(impl, arc.impl());
    EXPECT_NEAR(kPi, arc.endAngle(), 1e-15);
    EXPECT_EQ(1.0, arc.radius());
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), arc.startPoint(), 1e-15);
    int status = -1;
    arc.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), status);
    EXPECT_EQ(8, status);
    // set returns the arc itself, which allows the chained call. The half circle tops out at (0,
    // 3, 1), between its ends, so a box drawn round the end points alone would miss the maximum y
    // of 3.
    arc.set(OdGePoint3d(0, 0, 1), OdGeVector3d::kZAxis, 3.0).setAngles(0.0, kPi);
    EXPECT_EQ(OdGePoint3d(0, 0, 1), arc.center());
    OdGeExtents3d extents;
    arc.getGeomExtents(extents);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 3, 1), extents.maxPoint(), 1e-14);

    // An arc assigned to an elliptical arc object replaces its implementation.
    OdGeEllipArc3d ellipse;
    // Assigning through the base reference selects the entity assignment. The object is still
    // declared as an elliptical arc, but its type now reports a circular one, held in an
    // implementation separate from the source's.
    OdGeEntity3d& asEntity = ellipse;
    asEntity = arc;
    EXPECT_EQ(OdGe::kCircArc3d, ellipse.type());
    EXPECT_NE(arc.impl(), ellipse.impl());

    const OdGeEllipArc3d tilted(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0, 0.0, kPi);
    EXPECT_FALSE(tilted.isCircular());
    EXPECT_EQ(2.0, tilted.majorRadius());
    EXPECT_EQ(1.0, tilted.minorRadius());
    EXPECT_EQ(OdGeVector3d::kYAxis, tilted.minorAxis());
}

TEST(OdGeCircArc3dImpl, AZeroRadiusCircleIsItsCentre)
{
    // Sampled as a single point: the nearest point and the distance come from that point.
    const OdGeCircArc3dImpl dot(OdGePoint3d(5, 5, 5), OdGeVector3d::kZAxis, 0.0);
    EXPECT_EQ(OdGePoint3d(5, 5, 5), dot.closestPointTo(OdGePoint3d::kOrigin));
    EXPECT_NEAR(std::sqrt(75.0), dot.distanceTo(OdGePoint3d::kOrigin), 1e-12);
}
