/*
 * Exercises solveTridiagonal on small systems with known solutions, then on input it refuses. The
 * sizes matter: one row takes the early exit, two rows skip the elimination loop, and four rows
 * run it twice.
 */
#include <gtest/gtest.h>

#include "ge/OdGeTridiagonal.h"
#include "runtime/OdError.h"

namespace {

OdArray<OdGePoint3d> points(std::initializer_list<OdGePoint3d> list)
{
    OdArray<OdGePoint3d> a;
    for (const OdGePoint3d& p : list)
        a.append(p);
    return a;
}

}  // namespace

// By hand: e0 = -1/2 and y0 = 3/2, the last pivot is -1/2 + 2 = 3/2, so x1 = (3 - 3/2) / (3/2) = 1
// and x0 = 3/2 - 1/2 = 1.
TEST(OdGeTridiagonal, TwoRows)
{
    const double c[6] = {2, 1, 1, 2, 0, 0};
    const OdArray<OdGePoint3d> rhs = points({OdGePoint3d(3, 3, 3), OdGePoint3d(3, 3, 3)});
    OdArray<OdGePoint3d> x = points({OdGePoint3d(), OdGePoint3d()});
    ASSERT_TRUE(solveTridiagonal(2, c, rhs, x));
    EXPECT_TRUE(x[0].isEqualTo(OdGePoint3d(1, 1, 1)));
    EXPECT_TRUE(x[1].isEqualTo(OdGePoint3d(1, 1, 1)));
}

TEST(OdGeTridiagonal, OneRowIsSolved)
{
    const double c[3] = {4, 0, 0};
    OdArray<OdGePoint3d> x = points({OdGePoint3d(9, 9, 9)});
    ASSERT_TRUE(solveTridiagonal(1, c, points({OdGePoint3d(2, 4, -8)}), x));
    EXPECT_TRUE(x[0].isEqualTo(OdGePoint3d(0.5, 1, -2)));
}

TEST(OdGeTridiagonal, FourRows)
{
    // 2x0 + x1 = d0; x(k-1) + 4x(k) + x(k+1) = dk; x2 + 2x3 = d3, with x = (1, 2, 3, 4) in x.
    const double c[12] = {2, 1, 1, 4, 1, 1, 4, 1, 1, 2, 0, 0};
    const OdArray<OdGePoint3d> rhs =
        points({OdGePoint3d(4, 0, 0), OdGePoint3d(12, 0, 0), OdGePoint3d(18, 0, 0), OdGePoint3d(11, 0, 0)});
    OdArray<OdGePoint3d> x = points({OdGePoint3d(), OdGePoint3d(), OdGePoint3d(), OdGePoint3d()});
    ASSERT_TRUE(solveTridiagonal(4, c, rhs, x));
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(x[k].x, k + 1.0, 1e-12);
}

TEST(OdGeTridiagonal, Refusals)
{
    // This matrix is invertible, but rows are not exchanged, so b0 = 0 is refused.
    const double zeroPivot[6] = {0, 1, 1, 2, 0, 0};
    const OdArray<OdGePoint3d> rhs = points({OdGePoint3d(3, 3, 3), OdGePoint3d(3, 3, 3)});
    OdArray<OdGePoint3d> x = points({OdGePoint3d(), OdGePoint3d()});
    EXPECT_FALSE(solveTridiagonal(2, zeroPivot, rhs, x));
    // Here the first pivot passes and the second is -1 * 1 + 1 = 0.
    const double singular[6] = {1, 1, 1, 1, 0, 0};
    EXPECT_FALSE(solveTridiagonal(2, singular, rhs, x));

    OdArray<OdGePoint3d> untouched = points({OdGePoint3d(7, 7, 7)});
    EXPECT_TRUE(solveTridiagonal(0, nullptr, OdArray<OdGePoint3d>(), untouched));
    EXPECT_EQ(untouched[0].x, 7.0);

    // The size check comes before the pivots, so the singular matrix throws instead of returning
    // false.
    OdArray<OdGePoint3d> tooShort = points({OdGePoint3d()});
    EXPECT_THROW(solveTridiagonal(2, singular, rhs, tooShort), OdError_InvalidIndex);
}
