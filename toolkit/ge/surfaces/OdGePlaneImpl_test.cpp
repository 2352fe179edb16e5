/*
 * Exercises the plane through its public calls: the ways to set it, the parameter mapping, the
 * reversed normal, intersections, and the operations it does not support. The tests share no
 * state. Some output arguments are seeded with a value such as (9, 9, 9) or (7, 7, 7), so that a
 * failed call can be seen to leave them alone. Unsupported calls are checked by the operation and
 * entity type they report.
 */
#include "ge/OdGeLine3d.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(OdGePlaneImpl, TheDefaultIsTheXyPlane)
{
    const OdGePlaneImpl plane;
    double a = 9, b = 9, c = 9, d = 9;
    plane.getCoefficients(a, b, c, d);
    EXPECT_EQ(0.0, a);
    EXPECT_EQ(0.0, b);
    EXPECT_EQ(1.0, c);
    EXPECT_EQ(0.0, d);
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    plane.get(origin, u, v);
    EXPECT_EQ(OdGeVector3d::kXAxis, u);
    EXPECT_EQ(OdGeVector3d::kYAxis, v);
    EXPECT_FALSE(plane.isNormalReversed());
}

TEST(OdGePlaneImpl, SetFromCoefficientsDescribesThatPlane)
{
    OdGePlaneImpl plane;
    plane.set(0.0, 0.0, 1.0, 5.0);   // z + 5 = 0
    EXPECT_EQ(OdGePoint3d(0, 0, -5), plane.pointOnPlane());
    double a = 0, b = 0, c = 0, d = 0;
    plane.getCoefficients(a, b, c, d);
    EXPECT_EQ(1.0, c);
    EXPECT_EQ(5.0, d);
    EXPECT_TRUE(plane.isOn(OdGePoint3d(3, 4, -5)));
    // The normal is not unit length: 2 y - 4 = 0 is the plane y = 2, so the checked point fits
    // whatever its x and z.
    plane.set(0.0, 2.0, 0.0, -4.0);  // 2 y - 4 = 0
    EXPECT_TRUE(plane.isOn(OdGePoint3d(1, 2, 3)));
}

TEST(OdGePlaneImpl, ParametersRoundTrip)
{
    // The axes have lengths 2 and 3, so the round trip holds only if evalPoint and paramOf agree
    // on how axis length scales a parameter.
    const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 0, -3));
    const OdGePoint2d params[] = {{0.0, 0.0}, {1.5, -2.0}, {-7.0, 0.25}};
    for (const auto& uv : params) {
        const OdGePoint2d back = plane.paramOf(plane.evalPoint(uv));
        EXPECT_NEAR(uv.x, back.x, 1e-12);
        EXPECT_NEAR(uv.y, back.y, 1e-12);
    }
}

TEST(OdGePlaneImpl, ReversedNormals)
{
    OdGePlaneImpl plane;
    plane.reverseNormal();
    EXPECT_EQ(OdGeVector3d(0, 0, -1), plane.normal());
    EXPECT_TRUE(plane.isNormalReversed());
    OdGeVector3dArray derivatives;
    derivatives.append(OdGeVector3d::kXAxis);
    OdGeVector3d normal;
    plane.evalPoint(OdGePoint2d(1.0, 1.0), 1, derivatives, normal);
    // The normal reported by evalPoint is +z although normal() is -z: it does not follow the
    // reversal.
    EXPECT_EQ(OdGeVector3d(0, 0, 1), normal);
    EXPECT_EQ(0u, derivatives.length());
    // Even an identity transform clears the reversal.
    plane.transformBy(OdGeMatrix3d::kIdentity);
    EXPECT_FALSE(plane.isNormalReversed());

    // Axes at 60 degrees: the normal has length sin 60 and counts as reversed.
    plane.set(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(0.5, std::sqrt(3.0) / 2, 0));
    EXPECT_NEAR(std::sin(kPi / 3), plane.normal().length(), 1e-15);
    EXPECT_TRUE(plane.isNormalReversed());
}

TEST(OdGePlaneImpl, SetFromOriginAndNormal)
{
    OdGePlaneImpl plane;
    // The given normal has length 3: normal() comes back as a unit vector, while the v axis keeps
    // the length 3.
    plane.set(OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 3));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), plane.normal());
    OdGePoint3d origin;
    OdGeVector3d u;
    OdGeVector3d v;
    plane.get(origin, u, v);
    EXPECT_NEAR(1.0, u.length(), 1e-15);
    EXPECT_NEAR(3.0, v.length(), 1e-15);   // follows the normal as given
    EXPECT_TRUE(u.isPerpendicularTo(OdGeVector3d::kZAxis));

    // The middle point is the origin, the outer two are the ends of the u and v axes. The v axis
    // is 2 long: get by points returns its end (0, 2, 0), getCoordSystem the unit vector (0, 1,
    // 0).
    plane.set(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(0, 2, 0));
    EXPECT_EQ(OdGeVector3d(0, 0, 1), plane.normal());
    OdGePoint3d uPnt;
    OdGePoint3d vPnt;
    plane.get(uPnt, origin, vPnt);
    EXPECT_EQ(OdGePoint3d(0, 2, 0), vPnt);
    plane.getCoordSystem(origin, u, v);
    EXPECT_EQ(OdGeVector3d(0, 1, 0), v);
}

TEST(OdGePlaneImpl, PlanePlaneIntersection)
{
    const OdGePlaneImpl xy;
    const OdGePlaneImpl shifted(OdGePoint3d(0, 0, 4), OdGeVector3d(0, 0, 1));
    OdGeLine3d line(OdGePoint3d(9, 9, 9), OdGeVector3d(1, 0, 0));
    // Parallel planes have no common line: false, and the line passed in stays as it was.
    EXPECT_FALSE(xy.intersectWith(shifted, line));
    EXPECT_EQ(OdGePoint3d(9, 9, 9), line.pointOnLine());
    OdGePoint3d onOther;
    EXPECT_EQ(OdGePoint3d(0, 0, 0), xy.closestPointTo(shifted, onOther));
    EXPECT_EQ(OdGePoint3d(0, 0, 4), onOther);

    const OdGePlaneImpl vertical(OdGePoint3d(2, 0, 0), OdGeVector3d(1, 0, 0));
    // The planes z = 0 and x = 2 meet in a line parallel to y through (2, 0, 0).
    EXPECT_TRUE(xy.intersectWith(vertical, line));
    EXPECT_TRUE(vertical.isOn(line.pointOnLine()));
    EXPECT_TRUE(xy.isOn(line.pointOnLine()));
    EXPECT_TRUE(line.direction().isParallelTo(OdGeVector3d::kYAxis));
    const OdGePoint3d common = xy.closestPointTo(vertical, onOther);
    EXPECT_TRUE(xy.isOn(common));
    EXPECT_TRUE(vertical.isOn(common));
}

TEST(OdGePlaneImpl, LineIntersections)
{
    const OdGePlaneImpl xy;
    OdGePoint3d crossing(7, 7, 7);
    // The line lies within the plane, so there is no single crossing: false, with the point not
    // written.
    EXPECT_FALSE(xy.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 1, 0)), crossing));
    EXPECT_EQ(OdGePoint3d(7, 7, 7), crossing);
    // (1, 1, 1) + t (1, 0, -1) reaches z = 0 at t = 1, which gives (2, 1, 0).
    EXPECT_TRUE(xy.intersectWith(OdGeLine3dImpl(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, -1)), crossing));
    EXPECT_EQ(OdGePoint3d(2, 1, 0), crossing);
    // A segment that ends before the plane: false, with the point written.
    const OdGeLineSeg3dImpl segment(OdGePoint3d(0, 0, 3), OdGePoint3d(0, 0, 1));
    EXPECT_FALSE(xy.intersectWith(segment, crossing));
    EXPECT_EQ(OdGePoint3d(0, 0, 0), crossing);
    OdGePoint3d onSegment;
    // The nearest point is the segment's own end at z = 1, not a point of its carrier line.
    EXPECT_EQ(OdGePoint3d(0, 0, 0), xy.closestPointTo(segment, onSegment));
    EXPECT_EQ(OdGePoint3d(0, 0, 1), onSegment);

    EXPECT_TRUE(xy.isParallelTo(OdGeLine3dImpl(OdGePoint3d(0, 0, 5), OdGeVector3d(3, 4, 0))));
    EXPECT_TRUE(xy.isPerpendicularTo(OdGeLine3dImpl(OdGePoint3d(0, 0, 5), OdGeVector3d(0, 0, -2))));
    // Opposite normals do not matter for coplanarity, but an offset of 1e-6 along the normal
    // already does.
    EXPECT_TRUE(xy.isCoplanarTo(OdGePlaneImpl(OdGePoint3d(5, 5, 0), OdGeVector3d(0, 0, -1))));
    EXPECT_FALSE(xy.isCoplanarTo(OdGePlaneImpl(OdGePoint3d(5, 5, 1e-6), OdGeVector3d(0, 0, -1))));

    OdGePoint3d projected;
    EXPECT_FALSE(xy.project(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, 0), projected, kOdGeDefaultTol));
    EXPECT_TRUE(xy.project(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 0, -1), projected, kOdGeDefaultTol));
    EXPECT_EQ(OdGePoint3d(2, 1, 0), projected);
    EXPECT_EQ(-2.0, xy.signedDistanceTo(OdGePoint3d(5, 5, -2)));
}

TEST(OdGePlaneImpl, UnsupportedOperationsNameTheSurface)
{
    const OdGePlaneImpl plane;
    // The operation named in the report is the base class's, while the type is that of the object,
    // kPlane.
    EXPECT_GE_NOT_IMPLEMENTED(plane.closestPointTo(OdGePoint3d::kOrigin), "OdGeSurfaceImpl::closestPointTo", "kPlane");
    EXPECT_GE_NOT_IMPLEMENTED(plane.distanceTo(OdGePoint3d::kOrigin), "OdGeSurfaceImpl::distanceTo", "kPlane");
    OdGePoint3d result;
    EXPECT_GE_NOT_IMPLEMENTED(plane.getClosestPointTo(OdGePoint3d::kOrigin, result),
                              "OdGeSurfaceImpl::getClosestPointTo", "kPlane");
    OdGeLine3dImpl line;
    // The type of the line argument picks the overload: an OdGeLine3d is filled in by the
    // plane-plane test above, an OdGeLine3dImpl leads to the not-implemented report.
    EXPECT_GE_NOT_IMPLEMENTED(plane.intersectWith(plane, line), "OdGePlaneImpl::intersectWith", "kPlane");
    EXPECT_FALSE(plane.isClosedInU());
    EXPECT_FALSE(plane.isClosedInV());
    const OdGePlanarEntImpl planar;
    EXPECT_GE_NOT_IMPLEMENTED(planar.copy(), "OdGePlanarEntImpl::copy", "kPlanarEnt");
}

TEST(OdGePlaneImpl, CopiesAndEquality)
{
    const OdGePlaneImpl plane(OdGePoint3d(1, 2, 3), OdGeVector3d(1, 1, 0));
    std::unique_ptr<OdGeEntity3dImpl> copy(plane.copy());
    EXPECT_TRUE(copy->isEqualTo(plane));
    OdGePlaneImpl moved(plane);
    // The move (0, 0, 1) is perpendicular to the normal (1, 1, 0), so the plane slides within
    // itself. isEqualTo still answers false: covering the same points is not enough for equality.
    moved.translateBy(OdGeVector3d(0, 0, 1));
    EXPECT_FALSE(moved.isEqualTo(plane));
    EXPECT_TRUE(moved.isParallelTo(plane));
    EXPECT_TRUE(moved.isOn(OdGePoint3d(1, 2, 4)));
}
