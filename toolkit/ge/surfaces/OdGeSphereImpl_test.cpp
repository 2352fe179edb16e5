/*
 * Checks the sphere's points and parameters, the side of its normal, its closure and its
 * intersections with lines, using small spheres whose results can be worked out by hand. The
 * default axes put north at +y and longitude 0 at +x. Operations that a sphere does not support
 * are expected to report their name and kSphere.
 */
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/surfaces/OdGeSphereImpl.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(OdGeSphereImpl, PolesAndPoints)
{
    const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(OdGePoint3d(1, 4, 3), sphere.northPole());
    EXPECT_EQ(OdGePoint3d(1, 0, 3), sphere.southPole());
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 2, 3), sphere.evalPoint(OdGePoint2d(0, 0)), 1e-15);
    // Longitude turns from +x towards -z: a quarter turn from (3, 2, 3) ends at z = 3 - 2 = 1.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 2, 1), sphere.evalPoint(OdGePoint2d(0, kPi / 2)), 1e-15);
    EXPECT_EQ(OdGe::kSphere, sphere.type());
    EXPECT_TRUE(sphere.isKindOf(OdGe::kSurface));
}

TEST(OdGeSphereImpl, ParametersRoundTrip)
{
    const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 2, 3));
    // Both signs of longitude occur, since paramOf picks the sign in a separate step, and 3.0 is
    // close to the seam at pi.
    const OdGePoint2d params[] = {{0.3, -2.0}, {-1.2, 0.5}, {0.0, 3.0}, {1.0, -0.1}};
    for (const auto& uv : params) {
        const OdGePoint2d back = sphere.paramOf(sphere.evalPoint(uv));
        EXPECT_NEAR(uv.x, back.x, 1e-12);
        EXPECT_NEAR(uv.y, back.y, 1e-12);
    }
    const OdGePoint2d pole = sphere.paramOf(sphere.northPole());
    EXPECT_NEAR(kPi / 2, pole.x, 1e-12);
    // Exactly 0, because paramOf computes no longitude at a pole.
    EXPECT_EQ(0.0, pole.y);
    const OdGePoint2d seam = sphere.paramOf(OdGePoint3d(-1, 2, 3));
    EXPECT_NEAR(kPi, seam.y, 1e-12);
    EXPECT_OD_ERROR(sphere.paramOf(OdGePoint3d(1, 2, 3)), eInvalidInput);   // the centre
}

TEST(OdGeSphereImpl, NormalsAndClosure)
{
    OdGeSphereImpl inward(-1.0, OdGePoint3d::kOrigin);
    // The negative radius leaves the points where they are and only turns the normal.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), inward.evalPoint(OdGePoint2d(0, 0)), 0.0);
    EXPECT_FALSE(inward.isOuterNormal());
    OdGeVector3dArray derivatives;
    derivatives.append(OdGeVector3d::kXAxis);
    OdGeVector3d normal;
    inward.evalPoint(OdGePoint2d(0, 0), 1, derivatives, normal);
    EXPECT_EQ(OdGeVector3d(-1, 0, 0), normal);
    EXPECT_EQ(0u, derivatives.length());
    // The radius -1 and the reversal cancel out, so the normal points outwards again.
    inward.reverseNormal();
    EXPECT_EQ(1.0, inward.radius());
    EXPECT_TRUE(inward.isOuterNormal());

    OdGeSphereImpl sphere(1.0, OdGePoint3d::kOrigin);
    EXPECT_TRUE(sphere.isClosedInV());
    EXPECT_TRUE(sphere.isClosed());
    EXPECT_FALSE(sphere.isClosedInU());
    sphere.setAnglesInV(0.0, kPi);
    EXPECT_FALSE(sphere.isClosedInV());
    OdGeInterval u;
    OdGeInterval v;
    sphere.getEnvelope(u, v);
    EXPECT_EQ(kPi, v.upperBound());
    EXPECT_EQ(-kPi / 2, u.lowerBound());

    // translateBy is reported as transformBy, the operation it ends in.
    EXPECT_GE_NOT_IMPLEMENTED(sphere.translateBy(OdGeVector3d::kXAxis), "OdGeEntity3dImpl::transformBy", "kSphere");
    EXPECT_GE_NOT_IMPLEMENTED(sphere.isOn(OdGePoint3d::kOrigin), "OdGeEntity3dImpl::isOn", "kSphere");
    EXPECT_GE_NOT_IMPLEMENTED(sphere.distanceTo(OdGePoint3d::kOrigin), "OdGeSurfaceImpl::distanceTo", "kSphere");
    std::unique_ptr<OdGeEntity3dImpl> copy(sphere.copy());
    EXPECT_TRUE(copy->isEqualTo(sphere));
    // Centre and radius agree, but the longitude range -pi to pi differs from 0 to pi.
    EXPECT_FALSE(OdGeSphereImpl(1.0, OdGePoint3d::kOrigin).isEqualTo(sphere));
}

TEST(OdGeSphereImpl, LineIntersections)
{
    const OdGeSphereImpl sphere(2.0, OdGePoint3d(1, 0, 0));
    int count = -1;
    OdGePoint3d p1(9, 9, 9);
    OdGePoint3d p2(9, 9, 9);
    EXPECT_TRUE(sphere.intersectWith(OdGeLine3dImpl(OdGePoint3d(-5, 0, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
    EXPECT_EQ(2, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 0), p1, 1e-14);
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, 0, 0), p2, 1e-14);
    // The bounds of a segment are not applied.
    EXPECT_TRUE(sphere.intersectWith(OdGeLineSeg3dImpl(OdGePoint3d(10, 0, 0), OdGePoint3d(11, 0, 0)), count, p1, p2));
    EXPECT_EQ(2, count);
    // The line y = 2 touches the sphere: h = -1 and disc = 1 - (5 - 4) = 0, so t = 1 leads to the
    // single point (1, 2, 0).
    EXPECT_TRUE(sphere.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 2, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
    EXPECT_EQ(1, count);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 2, 0), p1, 1e-14);
    p1.set(7, 7, 7);
    // At y = 3 disc is 1 - (10 - 4) = -5, a miss.
    EXPECT_FALSE(sphere.intersectWith(OdGeLine3dImpl(OdGePoint3d(0, 3, 0), OdGeVector3d(1, 0, 0)), count, p1, p2));
    EXPECT_EQ(0, count);
    EXPECT_EQ(OdGePoint3d(7, 7, 7), p1);
}
