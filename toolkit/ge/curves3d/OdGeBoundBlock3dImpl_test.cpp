/*
 * Exercises the bounding block in its two forms, box and parallelepiped, first on the
 * implementation class and last through the public OdGeBoundBlock3d. Results are mostly read back
 * as minimum, maximum and centre points, which can be asked of either form, while isBox tells
 * which form an operation left behind. Rotated and mirrored corners are compared within 1e-12
 * because those steps may round; the other corners are compared with EXPECT_EQ. Several tests keep
 * changing one block, so their expected values depend on the steps before and cannot be reordered.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGePlane.h"
#include "ge/curves3d/OdGeBoundBlock3dImpl.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
}

TEST(OdGeBoundBlock3dImpl, ADefaultBlockIsEmpty)
{
    OdGeBoundBlock3dImpl block;
    EXPECT_TRUE(block.isBox());
    EXPECT_FALSE(block.contains(OdGePoint3d::kOrigin));
    // The first point has to replace both corners, since an empty box has no extent to grow from.
    block.extend(OdGePoint3d(1, 2, 3));
    EXPECT_EQ(OdGePoint3d(1, 2, 3), block.minPoint());
    EXPECT_EQ(OdGePoint3d(1, 2, 3), block.maxPoint());
    // Each axis grows on its own: x lowers the minimum from 1 to 0, y raises the maximum from 2 to
    // 5, and z stays at 3.
    block.extend(OdGePoint3d(0, 5, 3));
    EXPECT_EQ(OdGePoint3d(0, 2, 3), block.minPoint());
    EXPECT_EQ(OdGePoint3d(1, 5, 3), block.maxPoint());
    EXPECT_TRUE(block.contains(OdGePoint3d(0.5, 4, 3)));

    // Unsorted corners are kept and contain nothing.
    const OdGeBoundBlock3dImpl unsorted(OdGePoint3d(2, 2, 2), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(OdGePoint3d(2, 2, 2), unsorted.minPoint());
    EXPECT_FALSE(unsorted.contains(OdGePoint3d(1, 1, 1)));
}

TEST(OdGeBoundBlock3dImpl, ParallelepipedsFromEdges)
{
    OdGeBoundBlock3dImpl block;
    // Two zero edges leave a segment from (1,1,1) to (1,1,3), so the centre is at z = 2 with a
    // half-length of 1 along z and 0 across it.
    block.set(OdGePoint3d(1, 1, 1), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 0), OdGeVector3d(0, 0, 2));
    EXPECT_FALSE(block.isBox());
    EXPECT_EQ(OdGePoint3d(1, 1, 2), block.center());
    OdGePoint3d base;
    OdGeVector3d s1, s2, s3;
    block.get(base, s1, s2, s3);
    EXPECT_EQ(OdGePoint3d(1, 1, 1), base);
    EXPECT_EQ(OdGeVector3d(0, 0, 2), s3);
    // The far end still counts as inside, whereas a point 0.1 off a flat direction does not.
    EXPECT_TRUE(block.contains(OdGePoint3d(1, 1, 3)));
    EXPECT_FALSE(block.contains(OdGePoint3d(1, 1.1, 2)));

    // A slab: the unspecified axes complete a frame.
    block.set(OdGePoint3d::kOrigin, OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0), OdGeVector3d(0, 0, 0));
    EXPECT_EQ(OdGePoint3d(0, 0, 0), block.minPoint());
    EXPECT_EQ(OdGePoint3d(2, 3, 0), block.maxPoint());

    // The second edge is twice the first, so the three edges span no volume and no third direction
    // can be derived from them.
    EXPECT_OD_ERROR(block.set(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(2, 0, 0),
                              OdGeVector3d(0, 0, 1)),
                    eInvalidInput);
    // Opposite directions are just as dependent as equal ones.
    EXPECT_OD_ERROR(block.set(OdGePoint3d::kOrigin, OdGeVector3d(1, 0, 0), OdGeVector3d(-1, 0, 0),
                              OdGeVector3d(0, 0, 1)),
                    eInvalidInput);
    // Three zero edges: the box of the base point.
    block.set(OdGePoint3d(4, 4, 4), OdGeVector3d(), OdGeVector3d(), OdGeVector3d());
    EXPECT_TRUE(block.isBox());
    EXPECT_TRUE(block.contains(OdGePoint3d(4, 4, 4)));
}

TEST(OdGeBoundBlock3dImpl, Transformations)
{
    OdGeBoundBlock3dImpl box(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 1));
    // A quarter turn sends (x, y) to (-y, x), so x from 0 to 2 becomes y from 0 to 2 and y from 0
    // to 1 becomes x from -1 to 0. The edges lie on the axes again, which lets the block return to
    // box form.
    box.transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis));
    EXPECT_TRUE(box.isBox());
    EXPECT_POINT3D_NEAR(OdGePoint3d(-1, 0, 0), box.minPoint(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 2, 1), box.maxPoint(), 1e-12);

    // Thirty degrees leaves the edges off the axes, so this time the parallelepiped form stays.
    box.transformBy(OdGeMatrix3d::rotation(kPi / 6, OdGeVector3d::kZAxis));
    EXPECT_FALSE(box.isBox());

    OdGeBoundBlock3dImpl rotated(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // Even a turn by zero changes the form: unlike transformBy, rotateBy does not go back to a box
    // when the result is aligned.
    rotated.rotateBy(0.0, OdGeVector3d::kZAxis);
    EXPECT_FALSE(rotated.isBox());
    EXPECT_EQ(OdGePoint3d(0.5, 0.5, 0.5), rotated.center());

    OdGeBoundBlock3dImpl moved(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    moved.translateBy(OdGeVector3d(1, 2, 3));
    EXPECT_EQ(OdGePoint3d(2, 3, 4), moved.maxPoint());
    // Scaling is about the origin and moves the corners too: (1,2,3) to (2,3,4) becomes (2,4,6) to
    // (4,6,8).
    moved.scaleBy(2.0);
    EXPECT_EQ(OdGePoint3d(2, 4, 6), moved.minPoint());
    // Mirroring in the xy plane turns z from 6..8 into -8..-6, so the old top supplies the new
    // minimum.
    moved.mirror(OdGePlane::xyPlane);
    EXPECT_FALSE(moved.isBox());
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 4, -8), moved.minPoint(), 1e-12);
    moved.setToBox(true);
    EXPECT_TRUE(moved.isBox());
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 6, -6), moved.maxPoint(), 1e-12);
}

TEST(OdGeBoundBlock3dImpl, TransformingAFlatBlockKeepsItsZeroAxes)
{
    // A segment-like block: its second and third axes are zero vectors.
    OdGeBoundBlock3dImpl flat(OdGePoint3d(0, 0, 0), OdGeVector3d(2, 0, 0), OdGeVector3d(), OdGeVector3d());
    // The identity must leave zero axes alone; normalizing a zero vector here would spoil the
    // extents checked below.
    flat.transformBy(OdGeMatrix3d());
    EXPECT_EQ(OdGePoint3d(0, 0, 0), flat.minPoint());
    EXPECT_EQ(OdGePoint3d(2, 0, 0), flat.maxPoint());
    flat.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 1, 0)));
    EXPECT_EQ(OdGePoint3d(1, 1, 0), flat.center());
    EXPECT_TRUE(flat.contains(OdGePoint3d(2, 1, 0)));

    // A matrix that collapses an axis leaves a flat block, not one of undefined extent.
    OdGeBoundBlock3dImpl cube(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // Starting from the identity, clearing the z scale flattens the cube onto z = 0 while x and y
    // keep their length of 1.
    OdGeMatrix3d squash;
    squash[2][2] = 0.0;
    cube.transformBy(squash);
    EXPECT_EQ(OdGePoint3d(0, 0, 0), cube.minPoint());
    EXPECT_EQ(OdGePoint3d(1, 1, 0), cube.maxPoint());
}

TEST(OdGeBoundBlock3dImpl, DisjointnessAndEnlarging)
{
    const OdGeBoundBlock3dImpl unit(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // Boxes that share a face at x = 1 touch and so are not disjoint, while a gap of 2e-10 already
    // exceeds the global equalPoint.
    EXPECT_FALSE(unit.isDisjoint(OdGeBoundBlock3dImpl(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 1))));
    EXPECT_TRUE(unit.isDisjoint(OdGeBoundBlock3dImpl(OdGePoint3d(1 + 2e-10, 0, 0), OdGePoint3d(2, 1, 1))));

    // A diamond beside the box: separated only along its own axes.
    OdGeBoundBlock3dImpl diamond(OdGePoint3d(2.6, 0.5, 0), OdGeVector3d(1, 1, 0), OdGeVector3d(-1, 1, 0),
                                 OdGeVector3d(0, 0, 1));
    diamond.translateBy(OdGeVector3d(0, -1, 0));
    // Both orders are asked because one operand is a box and the other a parallelepiped, and the
    // answer must not depend on which of them is the receiver.
    EXPECT_TRUE(unit.isDisjoint(diamond));
    EXPECT_TRUE(diamond.isDisjoint(unit));
    // The diamond's left corner moves from (1.6, 0.5) to (0.6, 0.5), which lies within the unit
    // box.
    diamond.translateBy(OdGeVector3d(-1, 0, 0));
    EXPECT_FALSE(unit.isDisjoint(diamond));

    OdGeBoundBlock3dImpl grown(unit);
    grown.enlarge(1.0);
    EXPECT_EQ(OdGePoint3d(-1, -1, -1), grown.minPoint());
    EXPECT_EQ(OdGePoint3d(2, 2, 2), grown.maxPoint());
}

TEST(OdGeBoundBlock3dImpl, ExtendingAParallelepipedGrowsOneSide)
{
    OdGeBoundBlock3dImpl block(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2));
    // Changing the form keeps the region, so the next call extends a parallelepiped with centre
    // (1,1,1) and half-lengths of 1.
    block.setToBox(false);
    // The point sticks out on the +x side alone: the face at x = 0 stays, and the centre and
    // half-length along x both become 2.
    block.extend(OdGePoint3d(4, 1, 1));
    EXPECT_EQ(OdGePoint3d(0, 0, 0), block.minPoint());
    EXPECT_EQ(OdGePoint3d(4, 2, 2), block.maxPoint());
    EXPECT_FALSE(block.isBox());
}

TEST(OdGeBoundBlock3dImpl, CopiesAndEquality)
{
    const OdGeBoundBlock3dImpl a(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    std::unique_ptr<OdGeEntity3dImpl> copy(a.copy());
    EXPECT_TRUE(copy->isEqualTo(a));
    OdGeBoundBlock3dImpl b(a);
    // The region is unchanged, but blocks of different form never compare equal.
    b.setToBox(false);
    EXPECT_FALSE(b.isEqualTo(a));
    EXPECT_GE_NOT_IMPLEMENTED(a.isOn(OdGePoint3d::kOrigin), "OdGeEntity3dImpl::isOn", "kBoundBlock3d");
}

TEST(OdGeBoundBlock3d, PublicBlock)
{
    OdGeBoundBlock3d block;
    const OdGeEntity3dImpl* impl = block.impl();
    block.extend(OdGePoint3d(1, 1, 1)).extend(OdGePoint3d(3, 0, 2));
    // The two points span (1,0,1) to (3,1,2), whose middle is (2, 0.5, 1.5).
    EXPECT_EQ(OdGePoint3d(2, 0.5, 1.5), block.center());
    block = OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), OdGeVector3d(0, 0, 1));
    // Assignment has to write into the existing implementation object, so a pointer taken earlier
    // stays valid even though the form changes.
    EXPECT_EQ(impl, block.impl());
    EXPECT_FALSE(block.isBox());
    EXPECT_TRUE(block.contains(OdGePoint3d(0.5, 0.5, 0.5)));
    block.setToBox(true);
    OdGePoint3d minPnt, maxPnt;
    block.getMinMax(minPnt, maxPnt);
    EXPECT_EQ(OdGePoint3d(1, 1, 1), maxPnt);
    // A single shared corner is enough for two boxes not to be disjoint.
    EXPECT_FALSE(block.isDisjoint(OdGeBoundBlock3d(OdGePoint3d(1, 1, 1), OdGePoint3d(2, 2, 2))));
    block.setMinMax(OdGePoint3d(5, 5, 5), OdGePoint3d(6, 6, 6));
    EXPECT_EQ(OdGePoint3d(5, 5, 5), block.minPoint());
    OdGePoint3d base;
    OdGeVector3d s1, s2, s3;
    block.getParallelepiped(base, s1, s2, s3);
    // A box can be read as base and edges too; its second edge runs along y with the box's height
    // of 1.
    EXPECT_EQ(OdGeVector3d(0, 1, 0), s2);
}
