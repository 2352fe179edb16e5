/*
 * Checks the spatial index's query shapes through the two questions an index asks: does the shape
 * hold a box, and may it meet one. Tables of boxes with both expected answers run through
 * expectCases, while the other tests ask directly, go to the limit of a tolerance or look at
 * single planes. Each test builds its own shapes and shares only constants and small helpers, so
 * the order of the tests does not matter. The volumes all look down the negative z axis, so a
 * distance h from the apex is the height z = -h.
 */
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/si/OdSiBBox.h"
#include "gi/si/OdSiExtent3d.h"
#include "gi/si/OdSiVolume.h"
#include "gi/si/OverLineSeg.h"
#include "gi/si/OverallSpace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <memory>

namespace {

const OdGeTol kTol(kOdGeDefaultTol, kOdGeDefaultTol);
// A quarter turn in radians, used both as a field angle and for rotations. Half of it has a
// tangent of 1, which makes a field's half width equal to the distance.
const double kHalfPi = std::acos(0.0);

OdGeExtents3d box(double x0, double y0, double z0, double x1, double y1, double z1)
{
    return OdGeExtents3d(OdGePoint3d(x0, y0, z0), OdGePoint3d(x1, y1, z1));
}

struct ShapeCase {
    const char* name;
    OdGeExtents3d extents;
    bool contains;
    bool intersects;
};

// Takes the table as an array reference so that N is deduced and no row count has to be kept in
// step. Plane projection stays off, so z takes part in every row.
template <std::size_t N>
void expectCases(const OdSiShape& shape, const ShapeCase (&cases)[N])
{
    for (const ShapeCase& c : cases) {
        // Puts the row's name into a failure message. The EXPECT checks carry on after a failure,
        // so one bad row does not hide the later ones.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shape.contains(c.extents, false, kTol), c.contains);
        EXPECT_EQ(shape.intersects(c.extents, false, kTol), c.intersects);
    }
}

TEST(OdSiExtent3d, ContainsAndMeetsWithinTheTolerance)
{
    const OdSi::Extent3d shape(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2));
    // The shape's own box shares all its faces, so touching from inside counts as held.
    EXPECT_TRUE(shape.contains(shape, false, kTol));
    // The top at 2.5 is exactly 0.5 above the shape's 2, so the limit of the tolerance still
    // counts as inside.
    EXPECT_TRUE(shape.contains(box(0, 0, 0, 2, 2, 2.5), false, OdGeTol(kOdGeDefaultTol, 0.5)));
    EXPECT_FALSE(shape.contains(box(0, 0, 0, 2, 2, 2.5), true, kTol));  // z counts in plane projection too

    // Overlaps the shape in x and y but starts 3 above its top, so the answer turns on whether z
    // is looked at.
    const OdGeExtents3d above = box(0, 0, 5, 1, 1, 6);
    EXPECT_FALSE(shape.intersects(above, false, kTol));
    EXPECT_TRUE(shape.intersects(above, true, kTol));
    // The gap in x is 2.4 - 2 = 0.4: a tolerance of 0.3 does not bridge it, 0.5 does, with plane
    // projection as well.
    EXPECT_FALSE(shape.intersects(box(2.4, 0, 0, 3, 1, 1), false, OdGeTol(kOdGeDefaultTol, 0.3)));
    EXPECT_TRUE(shape.intersects(box(2.4, 0, 0, 3, 1, 1), false, OdGeTol(kOdGeDefaultTol, 0.5)));
    EXPECT_TRUE(shape.intersects(box(2.4, 0, 0, 3, 1, 1), true, OdGeTol(kOdGeDefaultTol, 0.5)));
}

TEST(OdSiShape, OnlyBlocksAndVolumesClone)
{
    const OdSi::Extent3d extent(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    const OverallSpace overall;
    const NoSpace none;
    const OverLineSeg segment;
    const OverLineSegZInv inverted;
    // These shapes keep the base class's clone, so code that copies through a base pointer must be
    // ready for null.
    for (const OdSiShape* pShape : std::initializer_list<const OdSiShape*>{&extent, &overall, &none, &segment,
                                                                           &inverted})
        EXPECT_EQ(pShape->clone(), nullptr);

    const OdSi::BBox block(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)));
    std::unique_ptr<OdSiShape> pBlock(block.clone());
    ASSERT_NE(dynamic_cast<OdSi::BBox*>(pBlock.get()), nullptr);
    EXPECT_TRUE(pBlock->contains(box(0.2, 0.2, 0.2, 0.8, 0.8, 0.8), false, kTol));

    const OdSi::Volume volume(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0),
                              OdGeVector3d(1, 0, 0), kHalfPi, kHalfPi, false, false, false, 0, true, 10);
    std::unique_ptr<OdSiShape> pVolume(volume.clone());
    auto* pCopy = dynamic_cast<OdSi::Volume*>(pVolume.get());
    ASSERT_NE(pCopy, nullptr);
    // The back plane sits in the last slot, so the count is 6 even with the front plane off; slot
    // 4 is counted but disabled.
    EXPECT_EQ(pCopy->planeCount(), 6);
    EXPECT_FALSE(pCopy->isEnabled(OdSi::Volume::kFront));
    EXPECT_TRUE(pCopy->isEnabled(OdSi::Volume::kBack));
}

TEST(OdSiShape, AllShapesAnswerForEverythingOrNothing)
{
    const OdGeExtents3d anything = box(-5, 3, 1, 7, 9, 2);
    EXPECT_TRUE(OverallSpace().contains(anything, false, kTol));
    EXPECT_TRUE(OverallSpace().intersects(anything, true, kTol));
    EXPECT_FALSE(NoSpace().contains(anything, false, kTol));
    EXPECT_FALSE(NoSpace().intersects(anything, true, kTol));
}

TEST(OdSiBBox, AxisAlignedBlockTestsCornersAndBoxes)
{
    const OdSi::BBox block(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 4, 4)));
    // The box around the block has no corner inside it and must still be met, so looking for box
    // corners in the block would not be enough.
    const ShapeCase cases[] = {
        {"flat box inside", box(1, 1, 2, 3, 3, 2), true, true},
        {"solid box inside", box(1, 1, 1, 3, 3, 3), true, true},
        {"reaching above", box(1, 1, 1, 3, 3, 5), false, true},
        {"beside", box(5, 0, 0, 6, 1, 1), false, false},
        {"around", box(-1, -1, -1, 5, 5, 5), false, true},
    };
    expectCases(block, cases);
}

TEST(OdSiBBox, SidesAlongThePositiveAxesMakeABox)
{
    const OdSi::BBox aligned(OdGePoint3d(1, 2, 3), OdGeVector3d(2, 0, 0), OdGeVector3d(0, 3, 0),
                             OdGeVector3d(0, 0, 4));
    EXPECT_TRUE(aligned.isBox());
    EXPECT_EQ(aligned.maxPoint(), OdGePoint3d(3, 5, 7));

    // This block spans x from -1 to 1. Its sides still follow the axes, but the start point is no
    // longer its lowest corner, so it does not count as a box.
    const OdSi::BBox mirrored(OdGePoint3d(1, 2, 3), OdGeVector3d(-2, 0, 0), OdGeVector3d(0, 3, 0),
                              OdGeVector3d(0, 0, 4));
    EXPECT_FALSE(mirrored.isBox());
}

TEST(OdSiBBox, TransformKeepsABoxOnlyWhileItsSidesFollowTheAxes)
{
    OdSi::BBox block(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 1)));
    // A quarter turn about z takes (x, y) to (-y, x), so the 2 by 1 block now spans x from -1 to 0
    // and y from 0 to 2.
    block.transform(OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kZAxis));
    EXPECT_TRUE(block.isBox());
    EXPECT_TRUE(block.contains(box(-0.9, 0.1, 0.1, -0.1, 1.9, 0.9), false, kTol));

    OdSi::BBox turned(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2)));
    turned.transform(OdGeMatrix3d::rotation(kHalfPi / 2, OdGeVector3d::kZAxis));
    EXPECT_FALSE(turned.isBox());
    // A diamond in plan: its top corner lies at (0, 2.83), its upper right edge on x + y = 2.83.
    EXPECT_TRUE(turned.intersects(box(-0.1, 2.7, 0, 0.1, 2.9, 1), false, kTol));
    // The corner nearest the diamond has x + y = 1.5 + 2.5 = 4, well past the edge at 2.83.
    EXPECT_FALSE(turned.intersects(box(1.5, 2.5, 0, 2, 3, 1), false, kTol));
}

// Looking down -z from the origin with a 90 degree field: at distance h the
// field reaches h to each side.
OdSi::Volume downward(bool frontClip, double front, bool backClip, double back)
{
    // The lengths 2, 3 and 5 are deliberately not 1: they must not change the field or the clip
    // distances.
    return OdSi::Volume(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -2), OdGeVector3d(0, 3, 0), OdGeVector3d(5, 0, 0),
                        kHalfPi, kHalfPi, false, false, frontClip, front, backClip, back);
}

TEST(OdSiVolume, SidesFrontAndBackBoundThePyramid)
{
    const OdSi::Volume volume = downward(true, 2, true, 10);
    // At distances 4.5 to 5 the field reaches x = 4.5 to 5, so a box from x = 4 to 6 crosses the
    // side and one starting at 7 is outside.
    const ShapeCase cases[] = {
        {"inside", box(-1, -1, -6, 1, 1, -4), true, true},
        {"across a side", box(4, 0, -5, 6, 1, -4.5), false, true},
        {"outside a side", box(7, 0, -5, 8, 1, -4.5), false, false},
        {"before the front", box(-0.5, -0.5, -1.5, 0.5, 0.5, -1), false, false},
        {"behind the back", box(-0.5, -0.5, -12, 0.5, 0.5, -11), false, false},
        {"across the back", box(-0.5, -0.5, -11, 0.5, 0.5, -9), false, true},
        {"behind the apex", box(-0.5, -0.5, 1, 0.5, 0.5, 2), false, false},
    };
    expectCases(volume, cases);
    EXPECT_EQ(downward(false, 0, false, 0).planeCount(), 4);
    EXPECT_EQ(downward(true, 2, false, 0).planeCount(), 5);
}

TEST(OdSiVolume, AFrontClipAtTheApexKeepsWhatLiesAhead)
{
    const OdSi::Volume volume = downward(true, 0, false, 0);
    ASSERT_TRUE(volume.isEnabled(OdSi::Volume::kFront));
    EXPECT_EQ(volume.plane(OdSi::Volume::kFront).point, OdGePoint3d(0, 0, 0));
    EXPECT_TRUE(volume.contains(box(-0.01, -0.01, -0.02, 0.01, 0.01, -0.015), false, kTol));
    // The box's best corner lies right on each side plane (0.01 - 0.01 = 0), so the sides alone
    // would let it through; the front plane is what rejects it.
    EXPECT_FALSE(volume.intersects(box(-0.01, -0.01, 0.01, 0.01, 0.01, 0.02), false, kTol));
}

TEST(OdSiVolume, AFrontDistanceBelowOneBuildsTheSidesAtOne)
{
    // A unit square at the side planes' distance: for 0.5 that is 1, not 0.5.
    const OdSi::Volume volume(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0),
                              OdGeVector3d(1, 0, 0), 1.0, 1.0, true, true, true, 0.5, false, 0);
    // With both ratios at 1 the rectangle is 1 by 1 whatever its distance, so corner 0 is half a
    // unit left and down. The front plane keeps its real distance of 0.5.
    EXPECT_EQ(volume.plane(0).point, OdGePoint3d(-0.5, -0.5, -1));
    EXPECT_EQ(volume.plane(OdSi::Volume::kFront).point, OdGePoint3d(0, 0, -0.5));
    EXPECT_TRUE(volume.contains(box(-0.45, -0.45, -1, 0.45, 0.45, -0.95), false, kTol));
    EXPECT_FALSE(volume.intersects(box(0.6, 0, -1, 0.7, 0.1, -0.95), false, kTol));

    const OdSi::Volume far(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0),
                           OdGeVector3d(1, 0, 0), 1.0, 1.0, true, true, true, 4, false, 0);
    // The same unit square now lies at distance 4, which makes the field narrower.
    EXPECT_EQ(far.plane(0).point, OdGePoint3d(-0.5, -0.5, -4));
}

TEST(OdSiVolume, ADegenerateSideIsDisabledAndRejectsNothing)
{
    // No width: corners 0 and 1 (and 2 and 3) coincide.
    const OdSi::Volume volume(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -1), OdGeVector3d(0, 1, 0),
                              OdGeVector3d(1, 0, 0), 0.0, kHalfPi, false, false, false, 0, false, 0);
    EXPECT_FALSE(volume.isEnabled(0));
    // Sides 1 and 3 still have a length. Both lie in the plane x = 0 and face each other, so only
    // boxes that reach x = 0 pass.
    EXPECT_TRUE(volume.isEnabled(1));
    EXPECT_FALSE(volume.isEnabled(2));
    EXPECT_TRUE(volume.isEnabled(3));
    // Far below the field, where the bottom side would have cut it away.
    EXPECT_TRUE(volume.intersects(box(-1, -100, -5, 1, -90, -4), false, kTol));
}

TEST(OdSiVolume, TransformMovesEveryPlane)
{
    OdSi::Volume volume = downward(true, 2, true, 10);
    volume.transform(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
    EXPECT_TRUE(volume.contains(box(99, -1, -6, 101, 1, -4), false, kTol));
    EXPECT_FALSE(volume.intersects(box(-1, -1, -6, 1, 1, -4), false, kTol));
    EXPECT_EQ(volume.plane(OdSi::Volume::kBack).point, OdGePoint3d(100, 0, -10));

    OdSi::Volume assigned = downward(false, 0, false, 0);
    // The target has four planes before this, so the front and back planes must arrive together
    // with the new count.
    assigned = volume;
    EXPECT_EQ(assigned.planeCount(), 6);
    EXPECT_TRUE(assigned.contains(box(99, -1, -6, 101, 1, -4), false, kTol));
}

}  // namespace
