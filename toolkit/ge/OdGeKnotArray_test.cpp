/*
 * Checks the knot array together with the functions that consume it: the span search, the basis
 * functions with their derivatives, and the table that holds those derivatives. Two helpers turn
 * initializer lists into knot arrays and knot arrays back into vectors, so whole contents can be
 * compared in one line. The expected basis values come from closed formulas on a single Bezier
 * span. Tables returned through ders belong to the test, which releases them with freeDoubleTable.
 */
#include <gtest/gtest.h>

#include "ge/OdGeBasisFunctions.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

namespace {

// The tolerance passed to set replaces the one from the default constructor, so tests that give
// none run with 1e-9.
OdGeKnotArray knots(std::initializer_list<double> values, double tol = 1e-9)
{
    OdGeKnotArray k;
    const std::vector<double> v(values);
    k.set(int(v.size()), v.data(), tol);
    return k;
}

std::vector<double> values(const OdGeKnotArray& k)
{
    return std::vector<double>(k.getPtr(), k.getPtr() + k.length());
}

}  // namespace

TEST(OdGeKnotArray, FindKnotSpan)
{
    const OdGeKnotArray k = knots({0, 0, 0, 1, 1, 1});
    struct Case { double u; int span; };
    // For degree 2 the domain runs from k[2] to k[3], here 0 to 1. Its upper end belongs to span
    // 2, the last one that is not empty, and a value 5e-11 outside either end still counts as in;
    // values clearly outside give -1.
    const Case cases[] = {{1.0, 2}, {1.0 + 5e-11, 2}, {1.1, -1}, {0.0, 2}, {-5e-11, 2}, {-0.5, -1}, {0.5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.u);
        EXPECT_EQ(findKnotSpan(c.u, k, 2), c.span);
    }
    const OdGeKnotArray k2 = knots({0, 0, 0, 0.5, 1, 1, 1});
    EXPECT_EQ(findKnotSpan(0.25, k2, 2), 2);
    // A value on an interior knot belongs to the span that starts there: 0.5 is k2[3], hence 3.
    EXPECT_EQ(findKnotSpan(0.5, k2, 2), 3);
    EXPECT_EQ(findKnotSpan(0.75, k2, 2), 3);
    EXPECT_EQ(findKnotSpan(0.5, k2, 7), -1);   // no domain for this degree
}

TEST(OdGeKnotArray, DistinctKnots)
{
    OdArray<double> distinct;
    OdArray<int> multiplicity;
    knots({0, 0, 0, 0.5, 1, 1, 1}).collectDistinctKnots(distinct, &multiplicity);
    ASSERT_EQ(distinct.size(), 3u);
    EXPECT_EQ(distinct[0], 0.0);
    EXPECT_EQ(distinct[1], 0.5);
    EXPECT_EQ(distinct[2], 1.0);
    ASSERT_EQ(multiplicity.size(), 3u);
    EXPECT_EQ(multiplicity[0], 3);
    EXPECT_EQ(multiplicity[1], 1);
    EXPECT_EQ(multiplicity[2], 3);

    // The second knot lies within 1e-9 of 0 and merges into it, giving 0 a multiplicity of 2. The
    // sizes also show that the three entries of the previous call were cleared.
    knots({0, kOdGeDefaultTol, 1}).collectDistinctKnots(distinct, &multiplicity);
    ASSERT_EQ(distinct.size(), 2u);
    EXPECT_EQ(distinct[1], 1.0);
    ASSERT_EQ(multiplicity.size(), 2u);
    EXPECT_EQ(multiplicity[0], 2);
    EXPECT_EQ(multiplicity[1], 1);

    knots({}).collectDistinctKnots(distinct);   // untouched
    EXPECT_EQ(distinct.size(), 2u);
}

TEST(OdGeKnotArray, IndexChecks)
{
    OdGeKnotArray k = knots({1, 2, 3});
    EXPECT_EQ(k[2], 3.0);
    EXPECT_THROW(k[3], OdError_InvalidIndex);
    EXPECT_THROW(k[-1], OdError_InvalidIndex);
    EXPECT_THROW(OdGeKnotArray().lastKnot(), OdError_InvalidIndex);
    EXPECT_EQ(k.lastKnot(), 3.0);
    k.removeAt(-1);
    // Index 3 equals the length, one past the last knot; removeAt ignores it where operator[]
    // throws.
    k.removeAt(3);
    EXPECT_EQ(k.length(), 3);
    k.removeAt(0);
    EXPECT_EQ(values(k), (std::vector<double>{2, 3}));
    k.resize(4);
    EXPECT_EQ(values(k), (std::vector<double>{2, 3, 0, 0}));
}

TEST(OdGeKnotArray, CopiesShareUntilWritten)
{
    OdGeKnotArray a = knots({0, 1, 2});
    OdGeKnotArray b(a);
    EXPECT_EQ(a.getPtr(), b.getPtr());
    // Writable access through at() separates b from the shared values first, so a keeps its 1.0.
    b.at(1) = 5.0;
    EXPECT_EQ(a[1], 1.0);
    EXPECT_EQ(b[1], 5.0);
    OdGeKnotArray c(0.5);
    c = a;
    EXPECT_EQ(c.getPtr(), a.getPtr());
    // Assignment takes the tolerance along with the knots, replacing the 0.5 that c was built
    // with.
    EXPECT_EQ(c.tolerance(), 1e-9);
}

TEST(OdGeKnotArray, InsertAndNearKnot)
{
    OdGeKnotArray k = knots({0, 1, 2}, 1e-6);
    k.insert(1.5);
    EXPECT_EQ(values(k), (std::vector<double>{0, 1, 1.5, 2}));
    k.insert(-1);   // the first knot is never compared
    EXPECT_EQ(values(k), (std::vector<double>{0, -1, 1, 1.5, 2}));
    OdGeKnotArray one = knots({3});
    // With one knot the bisection loop does not run and the position is 1, so the smaller value
    // lands behind 3.
    one.insert(1);
    EXPECT_EQ(values(one), (std::vector<double>{3, 1}));
    OdGeKnotArray none;
    none.insert(4);
    EXPECT_EQ(values(none), (std::vector<double>{4}));

    const OdGeKnotArray n = knots({0, 1, 2}, 1e-6);
    // 5e-7 is half the tolerance of 1e-6. The first value is caught by the knot below its
    // position, the second by the knot above.
    EXPECT_TRUE(n.isNearKnot(1.0 + 5e-7));
    EXPECT_TRUE(n.isNearKnot(1.0 - 5e-7));
    EXPECT_FALSE(n.isNearKnot(1.5));
    EXPECT_TRUE(n.isNearKnot(2.0));
}

TEST(OdGeBasisFunctions, DegreeZeroAtTheLastKnot)
{
    const OdGeKnotArray k = knots({0, 0, 0, 1, 1, 1});
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // At the last knot, the functions whose span ends at 1 count as active: spans 2, 3 and 4
        // do, while 0 and 1 end at 0. With spans open at their upper end, all five would be zero
        // there.
        EXPECT_EQ(basisFunction(k, i, 0, 1.0), (i >= 2 && i <= 4) ? 1.0 : 0.0);
    }
}

TEST(OdGeBasisFunctions, QuadraticBezier)
{
    const OdGeKnotArray k = knots({0, 0, 0, 1, 1, 1});
    const double u = 0.25;
    // The three functions are (1-u)^2, 2u(1-u) and u^2, which give 0.5625, 0.375 and 0.0625 at
    // 0.25. The first derivatives checked below are -2(1-u) = -1.5 and 2-4u = 1, and the second
    // derivative of the middle one is -4.
    EXPECT_DOUBLE_EQ(basisFunction(k, 0, 2, u), 0.5625);
    EXPECT_DOUBLE_EQ(basisFunction(k, 1, 2, u), 0.375);
    EXPECT_DOUBLE_EQ(basisFunction(k, 2, 2, u), 0.0625);
    EXPECT_DOUBLE_EQ(basisFunctionDeriv1(k, 0, 2, u), -1.5);
    EXPECT_DOUBLE_EQ(basisFunctionDeriv1(k, 1, 2, u), 1.0);
    EXPECT_DOUBLE_EQ(basisFunctionDeriv2(k, 1, 2, u), -4.0);
    EXPECT_EQ(basisFunctionDeriv2(k, 1, 1, u), 0.0);

    double** ders = nullptr;
    // The return value is the knot span, and ders[d][j] holds the derivative of order d of
    // function j. The single-function routines serve as an independent check, with wider
    // tolerances for higher orders.
    ASSERT_EQ(basisFunctionsWithDerivatives(k, 2, u, 2, ders), 2);
    ASSERT_NE(ders, nullptr);
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        EXPECT_NEAR(ders[0][j], basisFunction(k, j, 2, u), 1e-15);
        EXPECT_NEAR(ders[1][j], basisFunctionDeriv1(k, j, 2, u), 1e-14);
        EXPECT_NEAR(ders[2][j], basisFunctionDeriv2(k, j, 2, u), 1e-13);
    }
    freeDoubleTable(ders);
    EXPECT_EQ(ders, nullptr);
}

TEST(OdGeBasisFunctions, MoreDerivativesThanTheDegreeAreZero)
{
    const OdGeKnotArray k = knots({0, 0, 1, 1});
    double** ders = nullptr;
    // Derivatives up to order 3 need four rows, so ders[4] is the null that ends the row pointers.
    // Rows 2 and 3 lie above the degree and are filled with zeros.
    ASSERT_EQ(basisFunctionsWithDerivatives(k, 1, 0.5, 3, ders), 1);
    EXPECT_DOUBLE_EQ(ders[0][0], 0.5);
    EXPECT_DOUBLE_EQ(ders[1][1], 1.0);
    EXPECT_EQ(ders[2][0], 0.0);
    EXPECT_EQ(ders[3][1], 0.0);
    EXPECT_EQ(ders[4], nullptr);
    freeDoubleTable(ders);

    // 2.0 lies outside the domain from 0 to 1; the call reports -1 and leaves ders null, so there
    // is nothing to free.
    EXPECT_EQ(basisFunctionsWithDerivatives(k, 1, 2.0, 1, ders), -1);
    EXPECT_EQ(ders, nullptr);
}

TEST(OdGeBasisFunctions, DoubleTable)
{
    double** t = allocDoubleTable(2, 3);
    t[1][2] = 4.0;
    // The rows lie one after another in one block, so with 3 columns the second row starts 3
    // doubles after the first.
    EXPECT_EQ(t[1] - t[0], 3);
    EXPECT_EQ(t[2], nullptr);
    freeDoubleTable(t);
    // The first call has set t to null, which makes this repeated call harmless.
    freeDoubleTable(t);   // null is ignored
}
