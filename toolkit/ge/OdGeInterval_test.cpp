/*
 * Pins down how OdGeInterval treats its two ends, each with a stored value and a flag saying
 * whether it bounds. The tests read both, because an end without its flag still returns a number.
 * They go from containment and tolerance through intersection and one-sided bounds to comparison,
 * setting and copying. Each test builds its own intervals, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "ge/OdGeInterval.h"

TEST(OdGeInterval, UnboundedContainsEverything)
{
    const OdGeInterval open;
    EXPECT_FALSE(open.isBounded());
    EXPECT_FALSE(open.isBoundedAbove());
    EXPECT_FALSE(open.isBoundedBelow());
    // A length of -1.0 marks an interval without a finite length; it is not a measured width.
    EXPECT_EQ(open.length(), -1.0);
    EXPECT_EQ(open.lowerBound(), 0.0);
    EXPECT_EQ(open.upperBound(), 0.0);
    EXPECT_EQ(open.tolerance(), 1e-12);
    for (double v : {-1e300, -1.0, 0.0, 5.0, 1e300})
        EXPECT_TRUE(open.contains(v));
}

TEST(OdGeInterval, ContainsWithinTolerance)
{
    const OdGeInterval unit(0.0, 1.0, 1e-12);
    // The tolerance of 1e-12 widens both ends: 1e-13 past an end is still inside, 1e-11 is not.
    EXPECT_TRUE(unit.contains(1.0 + 1e-13));
    EXPECT_FALSE(unit.contains(1.0 + 1e-11));
    EXPECT_TRUE(unit.contains(-1e-13));
    EXPECT_FALSE(unit.contains(-1e-11));
    EXPECT_EQ(unit.length(), 1.0);
    EXPECT_FALSE(unit.isSinglePoint());
    EXPECT_TRUE(OdGeInterval(2.0, 2.0 + 1e-13).isSinglePoint());
}

TEST(OdGeInterval, IntersectWith)
{
    // 1e-3 differs from the default of 1e-12, so the check below can tell a kept tolerance from an
    // overwritten one.
    OdGeInterval result(1e-3);
    EXPECT_FALSE(OdGeInterval(0, 1).intersectWith(OdGeInterval(2, 3), result));
    EXPECT_FALSE(OdGeInterval(2, 3).intersectWith(OdGeInterval(0, 1), result));
    ASSERT_TRUE(OdGeInterval(0, 2).intersectWith(OdGeInterval(1, 3), result));
    EXPECT_EQ(result.lowerBound(), 1.0);
    EXPECT_EQ(result.upperBound(), 2.0);
    EXPECT_TRUE(result.isBounded());
    EXPECT_EQ(result.tolerance(), 1e-3);   // kept

    OdGeInterval ray;
    ray.setLower(0.5);
    ASSERT_TRUE(ray.intersectWith(OdGeInterval(), result));
    EXPECT_TRUE(result.isBoundedBelow());
    EXPECT_FALSE(result.isBoundedAbove());
    EXPECT_EQ(result.lowerBound(), 0.5);
    // The previous intersection left 2.0 here, so 0.0 shows that an open end is reset and not left
    // over.
    EXPECT_EQ(result.upperBound(), 0.0);
}

TEST(OdGeInterval, SetOneBoundBoundsBelow)
{
    OdGeInterval i;
    i.setOneBound(true, 5.0);
    EXPECT_TRUE(i.isBoundedBelow());
    EXPECT_FALSE(i.isBoundedAbove());
    EXPECT_EQ(i.lowerBound(), 5.0);
    EXPECT_EQ(i.upperBound(), 5.0);
    EXPECT_TRUE(i.contains(1e10));
    EXPECT_FALSE(i.contains(4.0));

    // Switching sides drops the lower flag, so the call leaves just the upper end bounded.
    i.setOneBound(false, 2.0);
    EXPECT_FALSE(i.isBoundedBelow());
    EXPECT_TRUE(i.isBoundedAbove());
    EXPECT_EQ(i.upperBound(), 2.0);
}

TEST(OdGeInterval, Equality)
{
    EXPECT_TRUE(OdGeInterval(0, 1, 0.0) == OdGeInterval(0, 1 + 1e-11, 0.5));
    EXPECT_FALSE(OdGeInterval(0, 1) == OdGeInterval(0, 1 + 1e-9));
    OdGeInterval lowerOnly;
    lowerOnly.setLower(0.0);
    lowerOnly.setUpper(0.0);
    EXPECT_TRUE(lowerOnly == OdGeInterval(0, 0));
    EXPECT_FALSE(OdGeInterval(0, 0) == OdGeInterval());   // same stored bounds, other flags
}

TEST(OdGeInterval, BoundsEqual)
{
    OdGeInterval a(0.0, 1.0, 1e-6);
    OdGeInterval b(5e-7, 1.0, 1e-9);
    // The lower ends are 5e-7 apart: too far for b's 1e-9, but within a's 1e-6.
    EXPECT_TRUE(a.lowerBoundsEqual(b));   // the larger tolerance
    EXPECT_FALSE(a.lowerBoundsEqual(OdGeInterval(2e-6, 1.0)));
    EXPECT_TRUE(OdGeInterval().lowerBoundsEqual(OdGeInterval()));
    EXPECT_FALSE(OdGeInterval().upperBoundsEqual(a));
    EXPECT_TRUE(a.upperBoundsEqual(b));
}

TEST(OdGeInterval, SetAndAssign)
{
    OdGeInterval i;
    i.set(1.0, 4.0);
    double lo = 0, hi = 0;
    i.getBounds(lo, hi);
    EXPECT_EQ(lo, 1.0);
    EXPECT_EQ(hi, 4.0);
    OdGeInterval copy;
    copy = i;
    EXPECT_TRUE(copy == i);
    copy.set();
    EXPECT_FALSE(copy.isBoundedAbove());
    EXPECT_EQ(copy.upperBound(), 0.0);
    copy.setTolerance(0.25);
    EXPECT_EQ(copy.tolerance(), 0.25);
}
