/*
 * Exercises the boxes' intersection test and their growth by boxes and points. The unit box is the
 * receiver in the intersectWith checks, and the answer describes where the argument lies relative
 * to it. Called without an output box, the method gives a classification; called with one, it also
 * writes the common part, and boxes that are apart then yield kIntersectNot instead of
 * kIntersectSep.
 */
#include <gtest/gtest.h>

#include "ge/OdGeExtents2d.h"
#include "ge/OdGeExtents3d.h"

TEST(OdGeExtents2d, IntersectWith)
{
    const OdGeExtents2d unit(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
    struct Case { const char* name; OdGeExtents2d other; OdGe::ExtentsIntersection want; };
    // An argument equal to the receiver fits both containment answers; kIntersectOpIn is the one
    // expected, so being inside takes precedence over being around.
    const Case cases[] = {
        {"touching", OdGeExtents2d(OdGePoint2d(1, 1), OdGePoint2d(2, 2)), OdGe::kIntersectCross},
        {"apart", OdGeExtents2d(OdGePoint2d(1.5, 0), OdGePoint2d(2, 1)), OdGe::kIntersectSep},
        {"below", OdGeExtents2d(OdGePoint2d(0, -2), OdGePoint2d(1, -1)), OdGe::kIntersectSep},
        {"inside", OdGeExtents2d(OdGePoint2d(0.2, 0.2), OdGePoint2d(0.8, 0.8)), OdGe::kIntersectOpIn},
        {"identical", unit, OdGe::kIntersectOpIn},
        {"around", OdGeExtents2d(OdGePoint2d(-1, -1), OdGePoint2d(2, 2)), OdGe::kIntersectOpOut},
        {"overlapping", OdGeExtents2d(OdGePoint2d(0.5, -1), OdGePoint2d(2, 0.5)), OdGe::kIntersectCross},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(unit.intersectWith(c.other), c.want);
    }
    OdGeExtents2d common;
    // Boxes that share just the corner (1, 1) still cross, and their common part is a box of zero
    // size there.
    EXPECT_EQ(unit.intersectWith(cases[0].other, &common), OdGe::kIntersectCross);
    EXPECT_TRUE(common.minPoint().isEqualTo(OdGePoint2d(1, 1)));
    EXPECT_TRUE(common.maxPoint().isEqualTo(OdGePoint2d(1, 1)));
    // In x the larger minimum is max(0, 1.5) = 1.5 and the smaller maximum is min(1, 2) = 1, so no
    // common part exists.
    EXPECT_EQ(unit.intersectWith(cases[1].other, &common), OdGe::kIntersectNot);
    EXPECT_EQ(common.minPoint().x, 1.5);   // written even when empty
}

TEST(OdGeExtents3d, IntersectWith)
{
    const OdGeExtents3d unit(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // The tolerance lies between these two gaps: 5e-11 still counts as touching, 1e-9 as apart.
    EXPECT_EQ(unit.intersectWith(OdGeExtents3d(OdGePoint3d(1 + 5e-11, 0, 0), OdGePoint3d(2, 1, 1))),
              OdGe::kIntersectCross);
    EXPECT_EQ(unit.intersectWith(OdGeExtents3d(OdGePoint3d(1 + 1e-9, 0, 0), OdGePoint3d(2, 1, 1))),
              OdGe::kIntersectSep);
    EXPECT_EQ(unit.intersectWith(unit), OdGe::kIntersectOpIn);
    EXPECT_EQ(unit.intersectWith(OdGeExtents3d(OdGePoint3d(-1, -1, -1), OdGePoint3d(2, 2, 2))),
              OdGe::kIntersectOpOut);
    OdGeExtents3d common;
    EXPECT_EQ(unit.intersectWith(OdGeExtents3d(OdGePoint3d(0.5, 0.5, 0.5), OdGePoint3d(3, 3, 3)), &common),
              OdGe::kIntersectCross);
    EXPECT_TRUE(common.minPoint().isEqualTo(OdGePoint3d(0.5, 0.5, 0.5)));
    EXPECT_TRUE(common.maxPoint().isEqualTo(OdGePoint3d(1, 1, 1)));
    // The 5e-11 gap that crossed above is empty here: with an output box the comparison does not
    // allow for the tolerance.
    EXPECT_EQ(unit.intersectWith(OdGeExtents3d(OdGePoint3d(1 + 5e-11, 0, 0), OdGePoint3d(2, 1, 1)), &common),
              OdGe::kIntersectNot);
}

TEST(OdGeExtents3d, AddExt)
{
    const OdGeExtents3d unit(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    OdGeExtents3d box = unit;
    box.addExt(OdGeExtents3d());  // an empty box changes nothing
    EXPECT_EQ(box.minPoint(), unit.minPoint());
    EXPECT_EQ(box.maxPoint(), unit.maxPoint());

    // A default box must take over the first box whole, without mixing in corner values of its
    // own.
    OdGeExtents3d empty;
    empty.addExt(unit);
    EXPECT_EQ(empty.minPoint(), unit.minPoint());
    EXPECT_EQ(empty.maxPoint(), unit.maxPoint());

    // Each axis grows by itself: x minimum min(0, -1) = -1, z maximum max(1, 3) = 3, while y stays
    // 0 to 1.
    box.addExt(OdGeExtents3d(OdGePoint3d(-1, 0.5, 0.5), OdGePoint3d(0.5, 0.5, 3)));
    EXPECT_EQ(box.minPoint(), OdGePoint3d(-1, 0, 0));
    EXPECT_EQ(box.maxPoint(), OdGePoint3d(1, 1, 3));
}

TEST(OdGeExtents2d, AddPoint)
{
    OdGeExtents2d box;
    EXPECT_FALSE(box.isValidExtents());
    box.addPoint(OdGePoint2d(2, 3));
    EXPECT_EQ(box.minPoint(), OdGePoint2d(2, 3));
    EXPECT_EQ(box.maxPoint(), OdGePoint2d(2, 3));
    // The point lowers the x minimum from 2 to -1 and raises the y maximum from 3 to 5; the other
    // two values stay.
    box.addPoint(OdGePoint2d(-1, 5));
    EXPECT_EQ(box.minPoint(), OdGePoint2d(-1, 3));
    EXPECT_EQ(box.maxPoint(), OdGePoint2d(2, 5));
}
