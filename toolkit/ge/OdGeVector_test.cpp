/*
 * Checks the 2D and 3D vectors, and the equality and transforms of the points, against values that
 * can be worked out by hand. The borderline cases sit just above or below 1e-10 and so depend on
 * OdGeContext::gTol holding its default. Where a vector is expected to report an error, an
 * OdGeErrorRecorder collects the codes; its list grows through the test, so the order of the calls
 * matters to the expected counts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ge/OdGeMatrix2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector2d.h"
#include "ge/OdGeVector3d.h"
#include "ge/testing/OdGeErrorRecorder.h"
#include "runtime/OdError.h"

namespace {
const double kPi = 3.14159265358979323846;
}

// Squaring 1e200 would overflow to infinity and squaring 1e-200 would underflow to 0, so these
// lengths come out right only because the largest component is divided out first.
TEST(OdGeVector, ScaledLengthNeverOverflows)
{
    EXPECT_DOUBLE_EQ(OdGeVector3d(1e200, 1e200, 0).length(), 1e200 * std::sqrt(2.0));
    EXPECT_EQ(OdGeVector3d(1e-200, 0, 0).length(), 1e-200);
    EXPECT_EQ(OdGeVector3d(3, 4, 0).length(), 5.0);
    EXPECT_EQ(OdGeVector3d(0, 0, 0).length(), 0.0);
    EXPECT_EQ(OdGeVector2d(3, 4).lengthSqrd(), 25.0);
    EXPECT_EQ(OdGeVector2d(-3, 4).length(), 5.0);
    EXPECT_DOUBLE_EQ(OdGeVector2d(1e300, 1e300).length(), 1e300 * std::sqrt(2.0));
}

TEST(OdGeVector, NormalizeAgainstTolerance)
{
    // Twice the default tolerance, so it is normalised; tiny below is a tenth of the tolerance and
    // must stay as it is.
    OdGeVector3d big(2e-10, 0, 0);
    big.normalize();
    EXPECT_EQ(big.x, 1.0);

    // Created after the first normalize, so the counts below start with the report from tiny.
    OdGeErrorRecorder recorder;
    OdGeVector3d tiny(1e-11, 0, 0);
    tiny.normalize();
    EXPECT_EQ(tiny.x, 1e-11);
    ASSERT_EQ(recorder.reported().size(), 1u);
    EXPECT_EQ(recorder.reported()[0], 5);

    OdGe::ErrorCondition status = OdGe::kOk;
    OdGeVector3d(0, 0, 0).normalize(OdGeContext::gTol, status);
    EXPECT_EQ(status, OdGe::k0This);
    EXPECT_EQ(recorder.reported().size(), 1u);   // the status form does not report
    // The length is 5, so z becomes 4 / 5 = 0.8 and status returns to kOk.
    OdGeVector3d v(0, 3, 4);
    v.normalize(OdGeContext::gTol, status);
    EXPECT_EQ(status, OdGe::kOk);
    EXPECT_DOUBLE_EQ(v.z, 0.8);

    // The value form works on a copy but reports as well, which raises the count to 2.
    const OdGeVector2d n = OdGeVector2d(0, 0).normal();
    EXPECT_EQ(n.x, 0.0);
    EXPECT_EQ(recorder.reported().size(), 2u);

    OdGeVector3d w(0, 0, 2);
    EXPECT_EQ(w.normalizeGetLength(kOdGeDefaultTol), 2.0);
    EXPECT_EQ(w.z, 1.0);
    // Below the limit the return value is 0.0 and the component keeps its value.
    OdGeVector2d small(1e-12, 0);
    EXPECT_EQ(small.normalizeGetLength(kOdGeDefaultTol), 0.0);
    EXPECT_EQ(small.x, 1e-12);
}

TEST(OdGeVector, ParallelAndPerpendicular)
{
    const OdGeVector3d x(1, 0, 0);
    const OdGeVector3d minus2x(-2, 0, 0);
    const OdGeVector3d zero(0, 0, 0);
    EXPECT_TRUE(x.isParallelTo(minus2x));
    EXPECT_FALSE(x.isCodirectionalTo(minus2x));
    EXPECT_TRUE(x.isCodirectionalTo(OdGeVector3d(3, 0, 0)));

    // The rows cover each zero combination. Two zero vectors are the one case where the result is
    // true although status names a degenerate vector.
    struct Case { OdGeVector3d a, b; bool parallel; OdGe::ErrorCondition status; };
    const Case cases[] = {
        {zero, x, false, OdGe::k0This},
        {zero, zero, true, OdGe::k0This},
        {x, zero, false, OdGe::k0Arg1},
        {x, OdGeVector3d(0, 1, 0), false, OdGe::kOk},
    };
    for (const Case& c : cases) {
        OdGe::ErrorCondition status = OdGe::kOk;
        EXPECT_EQ(c.a.isParallelTo(c.b, OdGeContext::gTol, status), c.parallel);
        EXPECT_EQ(status, c.status);
    }

    EXPECT_TRUE(zero.isPerpendicularTo(x));
    EXPECT_TRUE(x.isPerpendicularTo(zero));
    EXPECT_TRUE(x.isPerpendicularTo(OdGeVector3d(0, 0, 7)));
    // The normalised dot product is 1 / sqrt(2), about 0.707, far above the tolerance.
    EXPECT_FALSE(x.isPerpendicularTo(OdGeVector3d(1, 1, 0)));

    EXPECT_TRUE(OdGeVector2d(1, 0).isParallelTo(OdGeVector2d(-5, 0)));
    EXPECT_TRUE(OdGeVector2d(0, 0).isParallelTo(OdGeVector2d(0, 0)));
    EXPECT_FALSE(OdGeVector2d(1, 0).isParallelTo(OdGeVector2d(1, 1)));
    OdGe::ErrorCondition status = OdGe::kOk;
    // The 2D status overload is given one zero vector at a time, so that k0This and k0Arg1 are
    // each seen.
    EXPECT_FALSE(OdGeVector2d(0, 0).isParallelTo(OdGeVector2d(1, 0), OdGeContext::gTol, status));
    EXPECT_EQ(status, OdGe::k0This);
    EXPECT_FALSE(OdGeVector2d(1, 0).isParallelTo(OdGeVector2d(0, 0), OdGeContext::gTol, status));
    EXPECT_EQ(status, OdGe::k0Arg1);
    EXPECT_TRUE(OdGeVector2d(2, 0).isPerpendicularTo(OdGeVector2d(0, 5)));
}

// The cases take in the four axis directions, the zero vector, which counts as pointing down, and
// (1, -1), where the negative atan2 result -pi/4 must be shifted to 1.75pi.
TEST(OdGeVector, Angles2d)
{
    struct Case { OdGeVector2d v; double angle; };
    const Case cases[] = {
        {OdGeVector2d(0, 0), 1.5 * kPi}, {OdGeVector2d(0, 1), 0.5 * kPi}, {OdGeVector2d(-1, 0), kPi},
        {OdGeVector2d(0, -1), 1.5 * kPi}, {OdGeVector2d(1, 0), 0.0}, {OdGeVector2d(1, -1), 1.75 * kPi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_DOUBLE_EQ(c.v.angle(), c.angle);
    }
    EXPECT_DOUBLE_EQ(OdGeVector2d(1, 0).angleTo(OdGeVector2d(0, 3)), 0.5 * kPi);
    EXPECT_DOUBLE_EQ(OdGeVector2d(1, 0).angleTo(OdGeVector2d(-3, 0)), kPi);
    EXPECT_EQ(OdGeVector2d(2, 0).angleTo(OdGeVector2d(3, 0)), 0.0);

    OdGeErrorRecorder recorder;
    // Both vectors stay zero after the failed normalisation, so the dot product is 0 and acos
    // gives a right angle.
    EXPECT_DOUBLE_EQ(OdGeVector2d(0, 0).angleTo(OdGeVector2d(0, 0)), 0.5 * kPi);
    EXPECT_EQ(recorder.reported().size(), 2u);   // once per zero argument
}

TEST(OdGeVector, Angles3d)
{
    const OdGeVector3d x(1, 0, 0), y(0, 1, 0);
    EXPECT_DOUBLE_EQ(x.angleTo(y), 0.5 * kPi);
    EXPECT_DOUBLE_EQ(x.angleTo(-x), kPi);
    // In 3D a zero vector gives angle 0, not the right angle that the 2D version returns.
    EXPECT_EQ(x.angleTo(OdGeVector3d(0, 0, 0)), 0.0);
    EXPECT_DOUBLE_EQ(x.angleTo(y, OdGeVector3d(0, 0, 1)), 0.5 * kPi);
    // Reversing the reference axis makes the triple product negative, so the same pair measures
    // the long way round.
    EXPECT_DOUBLE_EQ(x.angleTo(y, OdGeVector3d(0, 0, -1)), 1.5 * kPi);
}

// Two rules are compared: operator== on 3D points bounds each coordinate, while isEqualTo bounds
// the distance. The point near passes the first and fails the second, and off fails both.
TEST(OdGePoint, EqualityRules)
{
    const OdGePoint3d o(0, 0, 0);
    const OdGePoint3d near(0.9e-10, 0.9e-10, 0.9e-10);
    EXPECT_TRUE(o == near);            // componentwise
    EXPECT_FALSE(o.isEqualTo(near));   // distance about 1.56e-10
    const OdGePoint3d off(1.5e-10, 0, 0);
    EXPECT_FALSE(o == off);
    EXPECT_FALSE(o.isEqualTo(off));
    EXPECT_TRUE(o != off);

    // The bound is inclusive, so a distance of exactly the tolerance is equal; with both
    // coordinates at the tolerance the distance is about 1.41e-10 and the points differ.
    EXPECT_TRUE(OdGePoint2d(0, 0).isEqualTo(OdGePoint2d(kOdGeDefaultTol, 0)));
    EXPECT_FALSE(OdGePoint2d(0, 0).isEqualTo(OdGePoint2d(kOdGeDefaultTol, kOdGeDefaultTol)));
    EXPECT_EQ(OdGePoint3d(1, 2, 3).distanceTo(OdGePoint3d(1, 6, 6)), 5.0);
}

TEST(OdGePoint, Transforms)
{
    OdGePoint2d p(2, 0);
    // The offset from the centre is (1, 0); a quarter turn makes it (0, 1), and adding the centre
    // back gives (1, 1).
    p.rotateBy(0.5 * kPi, OdGePoint2d(1, 0));
    EXPECT_NEAR(p.x, 1.0, 1e-15);
    EXPECT_NEAR(p.y, 1.0, 1e-15);

    OdGeMatrix2d m = OdGeMatrix2d::translation(OdGeVector2d(3, 4));
    EXPECT_TRUE((m * OdGePoint2d(1, 1)).isEqualTo(OdGePoint2d(4, 5)));
    const OdGeVector2d v = m * OdGeVector2d(1, 1);   // no translation for vectors
    EXPECT_EQ(v.x, 1.0);
    EXPECT_EQ(v.y, 1.0);

    // For a point the result is divided by entry[3][3]: x = (2 + 4) / 2 = 3 and y = 2 / 2 = 1. A
    // vector ignores both the translation and the divisor, so its x stays 2.
    OdGeMatrix3d projective;
    projective.entry[3][3] = 2.0;
    projective.entry[0][3] = 4.0;
    const OdGePoint3d q = projective * OdGePoint3d(2, 2, 2);
    EXPECT_EQ(q.x, 3.0);
    EXPECT_EQ(q.y, 1.0);
    const OdGeVector3d w = projective * OdGeVector3d(2, 2, 2);
    EXPECT_EQ(w.x, 2.0);

    OdGePoint3d r(2, 0, 0);
    r.rotateBy(0.5 * kPi, OdGeVector3d::kZAxis, OdGePoint3d(1, 0, 0));
    EXPECT_TRUE(r.isEqualTo(OdGePoint3d(1, 1, 0)));

    // The cosine of the rounded pi/2 is about 6e-17 rather than 0, so the comparison needs a small
    // tolerance.
    OdGeVector3d axis(1, 0, 0);
    axis.rotateBy(0.5 * kPi, OdGeVector3d(0, 0, 1));
    EXPECT_TRUE(axis.isEqualTo(OdGeVector3d(0, 1, 0), 1e-15));
}

TEST(OdGeVector, Arithmetic)
{
    const OdGeVector3d a(1, 2, 3);
    const OdGeVector3d b(4, 5, 6);
    // By components: 2*6 - 3*5 = -3, 3*4 - 1*6 = 6 and 1*5 - 2*4 = -3.
    EXPECT_TRUE(a.crossProduct(b).isEqualTo(OdGeVector3d(-3, 6, -3)));
    EXPECT_EQ(a.dotProduct(b), 32.0);
    EXPECT_TRUE((2.0 * a).isEqualTo(OdGeVector3d(2, 4, 6)));
    EXPECT_TRUE(a.negate().isEqualTo(OdGeVector3d(-1, -2, -3)));
    // The squared length is 14, which lies between 3.7 squared, 13.69, and 4 squared, 16, so the
    // two tolerances fall on either side of it.
    EXPECT_TRUE(a.isZeroLength(OdGeTol(4.0)));
    EXPECT_FALSE(a.isZeroLength(OdGeTol(3.7)));
    OdGeVector2d c(1, 2);
    c.negateInPlace();
    EXPECT_EQ(c.x, -1.0);
    EXPECT_TRUE(OdGeVector2d(1, 2).perpVector() == OdGeVector2d(-2, 1));
    EXPECT_EQ((OdGeVector2d(1, 2) / 2.0).y, 1.0);
}
