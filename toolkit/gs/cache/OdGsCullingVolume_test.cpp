/*
 * Exercises the frustum and the orthographic culling volume through their common interface, with
 * boxes, spheres and oriented blocks placed at known spots. The fixture registers the classes
 * around each test, because the volumes come from createObject. In the expected results of
 * classify, 0 is wholly outside, 1 crosses or touches from outside, and 2 is wholly inside;
 * intersects must agree by being true when that answer is not 0. Where a check needs a plane, a
 * mode or the rectangle itself, it goes through impl() to the implementation class.
 */
#include "gs/cache/OdGsCullingVolumeImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A right angle in radians; the 45 degree turns below halve it.
const double kQuarterTurn = 1.5707963267948966;

class CullingVolumeTest : public ::testing::Test {
protected:
    // Registration may not be repeated while it is in force, so SetUp and TearDown must stay
    // paired for the next test to start.
    void SetUp() override { OdGsCullingVolume::rxInit(); }
    void TearDown() override { OdGsCullingVolume::rxUninit(); }

    // Looking down -z from the origin, 90 degrees both ways, near 1, far 100.
    static OdGsFrustumCullingVolumePtr lookingDown(OdUInt32 planes)
    {
        OdGsFrustumCullingVolumePtr pVolume = OdGsFrustumCullingVolume::createObject();
        // The false makes the second quarter turn the vertical angle and not an aspect. Each side
        // then leans 45 degrees from the axis, so at depth 10 the volume spans -10 to 10 in both x
        // and y.
        pVolume->init(OdGePoint3d::kOrigin, OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), kQuarterTurn, false,
                      kQuarterTurn, planes, 1.0, 100.0);
        return pVolume;
    }
    static const OdGsFrustumCullingVolumeImpl& impl(const OdGsFrustumCullingVolumePtr& p)
    {
        return static_cast<const OdGsFrustumCullingVolumeImpl&>(*p);
    }
    static const OdGsOrthoCullingVolumeImpl& impl(const OdGsOrthoCullingVolumePtr& p)
    {
        return static_cast<const OdGsOrthoCullingVolumeImpl&>(*p);
    }
};

// Answers a kind that the volumes are expected not to recognise.
class UnknownShape : public OdGsCullingShape {
public:
    OdInt32 kind() const override { return 7; }
};

OdGsCullingBBox box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OdGsCullingBBox(OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1)));
}

// The base is a corner of the cube, not its centre: base (-1, -1, -11) with size 2 covers x and y
// from -1 to 1 and z from -11 to -9.
OdGsCullingOBBox block(const OdGePoint3d& base, double size)
{
    return OdGsCullingOBBox(OdGeBoundBlock3d(base, OdGeVector3d(size, 0, 0), OdGeVector3d(0, size, 0),
                                             OdGeVector3d(0, 0, size)));
}

TEST_F(CullingVolumeTest, FrustumWithoutPlanesHoldsEverything)
{
    // The volume is never initialised, so its plane count is 0 and no plane can cut or reject a
    // shape, however far away it is.
    OdGsFrustumCullingVolumePtr pVolume = OdGsFrustumCullingVolume::createObject();
    EXPECT_TRUE(pVolume->isPerspective());
    const OdGsCullingBBox far = box(1e6, 1e6, 1e6, 1e6 + 1, 1e6 + 1, 1e6 + 1);
    const OdGsCullingSphere sphere(OdGePoint3d(-1e6, 0, 0), 1.0);
    const OdGsCullingOBBox oriented = block(OdGePoint3d(5, 5, 5), 1.0);
    for (const OdGsCullingShape* pShape : {static_cast<const OdGsCullingShape*>(&far),
                                           static_cast<const OdGsCullingShape*>(&sphere),
                                           static_cast<const OdGsCullingShape*>(&oriented)}) {
        EXPECT_EQ(pVolume->classify(*pShape), 2);
        EXPECT_TRUE(pVolume->intersects(*pShape));
    }
}

TEST_F(CullingVolumeTest, FrustumClassifiesAgainstItsPlanes)
{
    // Nine planes are asked for but six exist, so the count must come out as 6.
    OdGsFrustumCullingVolumePtr pVolume = lookingDown(9);
    EXPECT_EQ(impl(pVolume).numPlanes(), 6u);
    struct Case {
        const char* name;
        OdGsCullingBBox shape;
        OdInt32 want;
    };
    // The left side lies at x = -9 to -11 over the depths of the second box, which reaches from
    // -30 to 1 and so crosses it. The near plane is at z = -1 and the far plane at z = -100, which
    // puts the last two boxes outside.
    const Case cases[] = {
        {"well inside", box(-1, -1, -11, 1, 1, -9), 2},
        {"across the left side", box(-30, -1, -11, 1, 1, -9), 1},
        {"behind the eye", box(-1, -1, 5, 1, 1, 6), 0},
        {"beyond the far plane", box(-1, -1, -150, 1, 1, -120), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pVolume->classify(c.shape), c.want);
        EXPECT_EQ(pVolume->intersects(c.shape), c.want != 0);
    }
    // The same three answers for oriented blocks: the second cube spans z from -2 to 0, on both
    // sides of the near plane at -1, and the third lies behind the eye from 3 to 5.
    EXPECT_EQ(pVolume->classify(block(OdGePoint3d(-1, -1, -11), 2.0)), 2);
    EXPECT_EQ(pVolume->classify(block(OdGePoint3d(-1, -1, -2), 2.0)), 1);  // across the near plane
    EXPECT_EQ(pVolume->classify(block(OdGePoint3d(-1, -1, 3), 2.0)), 0);

    // Four planes: neither near nor far culls.
    OdGsFrustumCullingVolumePtr pSides = lookingDown(4);
    // The four sides come first in the plane order, so a count of 4 drops near and far. At depth
    // 120 the sides are 120 away from the axis and the box is well within them.
    EXPECT_EQ(pSides->classify(box(-1, -1, -150, 1, 1, -120)), 2);
}

TEST_F(CullingVolumeTest, SphereTouchingAPlaneFromOutsideIntersects)
{
    OdGsFrustumCullingVolumePtr pVolume = lookingDown(6);
    const OdGsFrustumCullingVolumeImpl& frustum = impl(pVolume);
    // Below the bottom plane: a radius of exactly the distance touches it.
    const OdGePoint3d below(0, -20, -10);
    // The bottom plane holds points with y - z >= 0, so the distance here is (-20 + 10) / sqrt(2),
    // about -7.07.
    const double s = frustum.plane(OdGsFrustumCullingVolumeImpl::kBottom).distanceTo(below);
    // The point must be outside, or -s would not be a usable radius.
    ASSERT_LT(s, 0.0);
    const OdGsCullingSphere touching(below, -s);
    EXPECT_TRUE(pVolume->intersects(touching));
    EXPECT_EQ(pVolume->classify(touching), 1);
    EXPECT_FALSE(pVolume->intersects(OdGsCullingSphere(below, -s * 0.999)));

    // On the axis, the smallest distance as radius: inside, touching from within.
    const OdGePoint3d centre(0, 0, -10);
    // The four sides are about 7.07 away, the near plane 9 and the far plane 90, so a side sets
    // the radius. Touching from within still counts as inside; a radius one thousandth larger
    // crosses.
    double radius = 1e300;
    for (OdUInt32 i = 0; i < frustum.numPlanes(); ++i)
        radius = std::min(radius, frustum.plane(i).distanceTo(centre));
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(centre, radius)), 2);
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(centre, radius * 1.001)), 1);
}

TEST_F(CullingVolumeTest, OrthographicRectangle)
{
    OdGsOrthoCullingVolumePtr pVolume = OdGsOrthoCullingVolume::createObject();
    EXPECT_FALSE(pVolume->isPerspective());
    // Fresh: an empty rectangle that nothing finite meets.
    EXPECT_EQ(pVolume->classify(box(-1e10, -1e10, -1e10, 1e10, 1e10, 1e10)), 0);
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(OdGePoint3d(0, 0, 0), 1e10)), 0);

    // Centre (5, 5) with width 10 and height 6 gives x from 0 to 10 and y from 2 to 8. Looking
    // along z keeps the volume in rectangle mode, where the z of a shape does not matter.
    pVolume->init(OdGePoint3d(5, 5, 3), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0), 10, 6);
    ASSERT_EQ(impl(pVolume).mode(), OdGsOrthoCullingVolumeImpl::kRectangle);
    EXPECT_EQ(pVolume->classify(box(0, 2, -100, 10, 8, 100)), 2);  // exactly the rectangle
    EXPECT_EQ(pVolume->classify(box(9, 2, 0, 11, 3, 1)), 1);
    EXPECT_EQ(pVolume->classify(box(11, 2, 0, 12, 3, 1)), 0);
    // The spheres cover y from 3 to 7, then y from 5 to 9 across the edge at 8, then x from 11 to
    // 15 beyond the edge at 10.
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(OdGePoint3d(5, 5, 99), 2)), 2);
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(OdGePoint3d(5, 7, 0), 2)), 1);
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(OdGePoint3d(13, 5, 0), 2)), 0);
    EXPECT_EQ(pVolume->classify(block(OdGePoint3d(1, 3, 0), 1.0)), 2);
    EXPECT_EQ(pVolume->classify(block(OdGePoint3d(-0.5, 3, 0), 1.0)), 1);
}

TEST_F(CullingVolumeTest, OrthographicTransforms)
{
    OdGsOrthoCullingVolumePtr pVolume = OdGsOrthoCullingVolume::createObject();
    pVolume->init(OdGePoint3d(0, 0, 4), OdGeVector3d(0, 0, 1), OdGeVector3d(0, -1, 0), 2, 2);
    // The start is x and y from -1 to 1 at z = 4. Scaling comes before the move, so x becomes 10 -
    // 2 to 10 + 2, y becomes 20 - 3 to 20 + 3, and z becomes 4 + 3. The axes stay aligned, so the
    // mode stays a rectangle.
    OdGeMatrix3d moveAndScale = OdGeMatrix3d::translation(OdGeVector3d(10, 20, 3));
    moveAndScale[0][0] = 2.0;
    moveAndScale[1][1] = 3.0;
    pVolume->transformBy(moveAndScale);
    const OdGsOrthoCullingVolumeImpl& ortho = impl(pVolume);
    ASSERT_EQ(ortho.mode(), OdGsOrthoCullingVolumeImpl::kRectangle);
    EXPECT_DOUBLE_EQ(ortho.z(), 7.0);
    EXPECT_EQ(ortho.rectangle().minPoint(), OdGePoint2d(8, 17));
    EXPECT_EQ(ortho.rectangle().maxPoint(), OdGePoint2d(12, 23));

    // After a 45 degree turn the sides no longer follow the axes, and an axis-aligned rectangle
    // cannot hold the result, so the volume must change to a block.
    pVolume->transformBy(OdGeMatrix3d::rotation(kQuarterTurn / 2, OdGeVector3d::kZAxis));
    ASSERT_EQ(ortho.mode(), OdGsOrthoCullingVolumeImpl::kBlock);
    OdGePoint3d base;
    OdGeVector3d s1;
    OdGeVector3d s2;
    OdGeVector3d s3;
    ortho.block().getParallelepiped(base, s1, s2, s3);
    // The block gets a depth of 1 centred on the old z: 7 - 0.5 is 6.5.
    EXPECT_NEAR(base.z, 6.5, 1e-12);
    EXPECT_NEAR(s3.length(), 1.0, 1e-12);
    EXPECT_TRUE(s3.isParallelTo(OdGeVector3d::kZAxis));
    // The turned rectangle still holds its own centre and not a point off its corner.
    OdGePoint3d centre(10, 20, 0);
    centre.transformBy(OdGeMatrix3d::rotation(kQuarterTurn / 2, OdGeVector3d::kZAxis));
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(centre, 0.5)), 2);
    EXPECT_EQ(pVolume->classify(OdGsCullingSphere(OdGePoint3d(0, 0, 0), 0.5)), 0);
    // The box is 100 deep against a block depth of 1 and must still be inside, since depth does
    // not cull.
    EXPECT_EQ(pVolume->classify(OdGsCullingBBox(OdGeExtents3d(centre - OdGeVector3d(0.1, 0.1, 50),
                                                               centre + OdGeVector3d(0.1, 0.1, 50)))),
              2);
}

TEST_F(CullingVolumeTest, UnknownShapesAreNeitherVisibleNorClassified)
{
    const UnknownShape unknown;
    // Left without planes on purpose: this frustum holds every known shape, so the 0 below can
    // come only from the unknown kind.
    OdGsFrustumCullingVolumePtr pFrustum = OdGsFrustumCullingVolume::createObject();
    OdGsOrthoCullingVolumePtr pOrtho = OdGsOrthoCullingVolume::createObject();
    pOrtho->init(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kYAxis, 10, 10);
    for (OdGsCullingVolume* pVolume : {static_cast<OdGsCullingVolume*>(pFrustum.get()),
                                       static_cast<OdGsCullingVolume*>(pOrtho.get())}) {
        EXPECT_FALSE(pVolume->intersects(unknown));
        EXPECT_EQ(pVolume->classify(unknown), 0);
    }
}

TEST_F(CullingVolumeTest, CopyFromTakesOnlyItsOwnKind)
{
    OdGsFrustumCullingVolumePtr pFrustum = lookingDown(6);
    OdGsFrustumCullingVolumePtr pCopy = OdGsFrustumCullingVolume::createObject();
    pCopy->copyFrom(pFrustum.get());
    // A fresh frustum would answer 2 here; 0 shows that the planes were copied.
    EXPECT_EQ(pCopy->classify(box(-1, -1, 5, 1, 1, 6)), 0);
    OdGsOrthoCullingVolumePtr pOrtho = OdGsOrthoCullingVolume::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { pOrtho->copyFrom(pFrustum.get()); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { pFrustum->copyFrom(pOrtho.get()); }), eNotApplicable);
}

TEST_F(CullingVolumeTest, ClassesRegisterOnce)
{
    EXPECT_NE(OdGsFrustumCullingVolume::desc(), nullptr);
    EXPECT_EQ(odErrorCodeOf([] { OdGsCullingVolume::rxInit(); }), eExtendedError);
    OdGsCullingVolume::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsCullingVolume::rxUninit(); }), eNotInitializedYet);
    // Registered again because TearDown unregisters, and doing that twice is an error.
    OdGsCullingVolume::rxInit();
    OdGsFrustumCullingVolumePtr pVolume = OdGsFrustumCullingVolume::createObject();
    // The created object must report the public class's descriptor, although an implementation
    // class stands behind it.
    EXPECT_EQ(pVolume->rxClass(), OdGsFrustumCullingVolume::desc());
    EXPECT_FALSE(OdGsFrustumCullingVolume::cast(pVolume.get()).isNull());
    EXPECT_TRUE(OdGsOrthoCullingVolume::cast(pVolume.get()).isNull());
}

}  // namespace
