/*
 * Checks the bounding block in both of its forms: growth by points, reading back the sides,
 * transforms, copying and equality. Extents are compared through expectBox, while isBox and get
 * show which form a step left behind. Several tests carry one block through a series of changes,
 * so the expected values of a later step build on the earlier ones.
 */
#include "ge/OdGeBoundBlock2dImpl.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>

#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;

// Reads the extent through getMinMax, so the same check serves a box and the box around a
// parallelogram.
void expectBox(const OdGeBoundBlock2dImpl& block, const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
    OdGePoint2d lo, hi;
    block.getMinMax(lo, hi);
    EXPECT_POINT2D_NEAR(minPoint, lo, 1e-12);
    EXPECT_POINT2D_NEAR(maxPoint, hi, 1e-12);
}
}  // namespace

TEST(OdGeBoundBlock2dImpl, NewBlockIsTheOriginBox)
{
    OdGeBoundBlock2dImpl block;
    EXPECT_TRUE(block.isBox());
    expectBox(block, OdGePoint2d(0.0, 0.0), OdGePoint2d(0.0, 0.0));
    // The origin stays in the block: a new block is a real box of zero size, not an empty one, so
    // the result is not just the point (2, 3).
    block.extend(OdGePoint2d(2.0, 3.0));
    expectBox(block, OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 3.0));
    block.extend(OdGePoint2d(-1.0, 1.0));
    expectBox(block, OdGePoint2d(-1.0, 0.0), OdGePoint2d(2.0, 3.0));
}

TEST(OdGeBoundBlock2dImpl, ReversedBoxBecomesThePoint)
{
    OdGeBoundBlock2dImpl block;
    block.set(OdGePoint2d(1.0, 1.0), OdGePoint2d(0.0, 0.0));
    expectBox(block, OdGePoint2d(1.0, 1.0), OdGePoint2d(0.0, 0.0));  // stored as given
    block.extend(OdGePoint2d(5.0, 5.0));
    expectBox(block, OdGePoint2d(5.0, 5.0), OdGePoint2d(5.0, 5.0));
}

TEST(OdGeBoundBlock2dImpl, Parallelogram)
{
    OdGeBoundBlock2dImpl block;
    // The corners are (0, 0), (1, 1), (-1, 1) and (0, 2), which gives the extent checked below.
    block.set(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 1.0), OdGeVector2d(-1.0, 1.0));
    EXPECT_FALSE(block.isBox());
    expectBox(block, OdGePoint2d(-1.0, 0.0), OdGePoint2d(1.0, 2.0));
    OdGePoint2d base;
    OdGeVector2d side1, side2;
    block.get(base, side1, side2);
    EXPECT_POINT2D_NEAR(OdGeVector2d(-1.0, 1.0), side2, 0.0);

    OdGeBoundBlock2dImpl box;
    box.set(OdGePoint2d(1.0, 2.0), OdGePoint2d(4.0, 6.0));
    box.get(base, side1, side2);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 2.0), base, 0.0);
    EXPECT_POINT2D_NEAR(OdGeVector2d(3.0, 0.0), side1, 0.0);
    EXPECT_POINT2D_NEAR(OdGeVector2d(0.0, 4.0), side2, 0.0);
}

TEST(OdGeBoundBlock2dImpl, ExtendingAParallelogramKeepsItsDirections)
{
    OdGeBoundBlock2dImpl block;
    block.set(OdGePoint2d(0.0, 0.0), OdGeVector2d(2.0, 2.0), OdGeVector2d(-1.0, 1.0));
    // In the frame of the sides this point is a = 0.125, b = 0.25, within [0, 1] on both.
    block.extend(OdGePoint2d(0.0, 0.5));  // inside: nothing changes
    expectBox(block, OdGePoint2d(-1.0, 0.0), OdGePoint2d(2.0, 3.0));
    block.extend(OdGePoint2d(3.0, 3.0));  // beyond the first side's far edge
    EXPECT_FALSE(block.isBox());
    OdGePoint2d base;
    OdGeVector2d side1, side2;
    block.get(base, side1, side2);
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), base, 1e-12);
    EXPECT_POINT2D_NEAR(OdGeVector2d(3.0, 3.0), side1, 1e-12);
    EXPECT_POINT2D_NEAR(OdGeVector2d(-1.0, 1.0), side2, 1e-12);
    // With sides (3, 3) and (-1, 1) the point has b = -1, so the base steps back by one second
    // side to (1, -1) and that side doubles.
    block.extend(OdGePoint2d(2.0, 0.0));  // behind the base along the second side
    block.get(base, side1, side2);
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, -1.0), base, 1e-12);
    EXPECT_POINT2D_NEAR(OdGeVector2d(-2.0, 2.0), side2, 1e-12);

    // A flat parallelogram has no frame: it becomes the box over its corners and the point.
    OdGeBoundBlock2dImpl flat;
    // Both sides lie along the x axis, so the determinant is 0. The corners reach from x = 0 to x
    // = 3 and the added point lifts the top to y = 1.
    flat.set(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0), OdGeVector2d(2.0, 0.0));
    flat.extend(OdGePoint2d(1.0, 1.0));
    EXPECT_TRUE(flat.isBox());
    expectBox(flat, OdGePoint2d(0.0, 0.0), OdGePoint2d(3.0, 1.0));
}

TEST(OdGeBoundBlock2dImpl, TransformBy)
{
    OdGeBoundBlock2dImpl block;
    block.set(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
    block.rotateBy(kPi / 4.0, OdGePoint2d());
    EXPECT_FALSE(block.isBox());  // still a parallelogram: its sides stay perpendicular
    expectBox(block, OdGePoint2d(-std::sqrt(0.5), 0.0), OdGePoint2d(std::sqrt(0.5), std::sqrt(2.0)));

    OdGeMatrix2d shear;
    // Adds y to x. The sides become about (1.414, 0.707) and (0, 0.707), whose dot product is 0.5,
    // so the parallelogram form is given up.
    shear.entry[0][1] = 1.0;
    block.transformBy(shear);
    EXPECT_TRUE(block.isBox());  // sheared: the covering axis-aligned box
    expectBox(block, OdGePoint2d(0.0, 0.0), OdGePoint2d(std::sqrt(2.0), std::sqrt(2.0)));

    block.translateBy(OdGeVector2d(1.0, -1.0));
    EXPECT_TRUE(block.isBox());
    expectBox(block, OdGePoint2d(1.0, -1.0), OdGePoint2d(1.0 + std::sqrt(2.0), std::sqrt(2.0) - 1.0));

    OdGeBoundBlock2dImpl parallelogram;
    parallelogram.set(OdGePoint2d(1.0, 1.0), OdGeVector2d(1.0, 0.0), OdGeVector2d(0.0, 2.0));
    // Translation must move the base and leave the sides (1, 0) and (0, 2) alone.
    parallelogram.translateBy(OdGeVector2d(1.0, 0.0));
    expectBox(parallelogram, OdGePoint2d(2.0, 1.0), OdGePoint2d(3.0, 3.0));
}

TEST(OdGeBoundBlock2dImpl, CopyAndEquality)
{
    OdGeBoundBlock2dImpl box;
    box.set(OdGePoint2d(0.0, 0.0), OdGePoint2d(1.0, 1.0));
    // The caller owns what copy returns, hence the unique_ptr.
    std::unique_ptr<OdGeEntity2dImpl> copy(box.copy());
    EXPECT_TRUE(copy->isEqualTo(box));
    EXPECT_EQ(OdGe::kBoundBlock2d, copy->type());
    EXPECT_TRUE(copy->isKindOf(OdGe::kEntity2d));
    OdGeBoundBlock2dImpl parallelogram;
    parallelogram.set(OdGePoint2d(0.0, 0.0), OdGeVector2d(1.0, 0.0), OdGeVector2d(0.0, 1.0));
    // Equality compares the form as well as the shape, so blocks that cover the same square can
    // still differ.
    EXPECT_FALSE(parallelogram.isEqualTo(box));  // the same area in the other form
    EXPECT_GE_NOT_IMPLEMENTED(box.isOn(OdGePoint2d()), "OdGeEntity2dImpl::isOn", "kBoundBlock2d");
}
