/*
 * Checks the 3D and 2D matrices through their effect on sample points and through single entries.
 * Error paths are exercised in two ways: with an OdGeErrorRecorder alive, the reported codes are
 * collected and the call goes on to return the identity; without one, the default handler throws.
 * The expected counts of reports accumulate over a test, so the order of the failing calls
 * matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ge/OdGeMatrix2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeScale3d.h"
#include "ge/testing/OdGeErrorRecorder.h"
#include "runtime/OdError.h"

namespace {

const double kPi = 3.14159265358979323846;

// Starts from the identity, so the translation stays zero and row 3 stays (0, 0, 0, 1); the
// determinant is simply a * b * c.
OdGeMatrix3d diagonal(double a, double b, double c)
{
    OdGeMatrix3d m;
    m.entry[0][0] = a;
    m.entry[1][1] = b;
    m.entry[2][2] = c;
    return m;
}

// Compares exactly, without a tolerance, because the fallback after an error must be the identity
// itself and not a matrix close to it.
bool isIdentity(const OdGeMatrix3d& m)
{
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m.entry[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

}  // namespace

TEST(OdGeMatrix3d, RotationAngleLimits)
{
    EXPECT_TRUE(isIdentity(OdGeMatrix3d::rotation(5e-11, OdGeVector3d(1, 2, 3))));
    // Created after the tiny angle has been tried, so the single report expected below can come
    // only from the angle of 2e10.
    OdGeErrorRecorder recorder;
    EXPECT_TRUE(isIdentity(OdGeMatrix3d::rotation(2e10, OdGeVector3d::kZAxis)));
    ASSERT_EQ(recorder.reported().size(), 1u);
    EXPECT_EQ(recorder.reported()[0], 5);
}

TEST(OdGeMatrix3d, Rotations)
{
    // Relative to the centre (1, 0, 0) the point (2, 0, 0) is (1, 0, 0); a quarter turn makes that
    // (0, 1, 0), and adding the centre back gives (1, 1, 0).
    const OdGeMatrix3d aboutZ = OdGeMatrix3d::rotation(0.5 * kPi, OdGeVector3d(0, 0, 1), OdGePoint3d(1, 0, 0));
    EXPECT_TRUE((aboutZ * OdGePoint3d(2, 0, 0)).isEqualTo(OdGePoint3d(1, 1, 0)));

    // Reversing the axis reverses the sense of the turn, so the x axis goes to -y instead of +y.
    const OdGeMatrix3d aboutMinusZ = OdGeMatrix3d::rotation(0.5 * kPi, OdGeVector3d(0, 0, -1));
    EXPECT_TRUE((aboutMinusZ * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(0, -1, 0)));

    // An unnormalised z axis takes the general path and gives the same rotation.
    const OdGeMatrix3d aboutTwoZ = OdGeMatrix3d::rotation(0.5 * kPi, OdGeVector3d(0, 0, 2));
    EXPECT_TRUE((aboutTwoZ * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(0, 1, 0)));

    const OdGeMatrix3d aboutX = OdGeMatrix3d::rotation(0.5 * kPi, OdGeVector3d(1, 0, 0));
    EXPECT_TRUE((aboutX * OdGePoint3d(0, 1, 0)).isEqualTo(OdGePoint3d(0, 0, 1)));
    EXPECT_TRUE(aboutX.isUniformScaledOrthogonal());
}

TEST(OdGeMatrix3d, PlaneToWorld)
{
    EXPECT_TRUE(OdGeMatrix3d::planeToWorld(OdGeVector3d(0, 0, 1)).isEqualTo(OdGeMatrix3d::kIdentity));
    // The x axis is (0, 0, 1) x (1, 0, 0) = (0, 1, 0), and y is (1, 0, 0) x (0, 1, 0) = (0, 0, 1).
    const OdGeMatrix3d m = OdGeMatrix3d::planeToWorld(OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(m.getCsXAxis().isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(m.getCsYAxis().isEqualTo(OdGeVector3d(0, 0, 1)));
    EXPECT_TRUE(m.getCsZAxis().isEqualTo(OdGeVector3d(1, 0, 0)));
    EXPECT_TRUE((OdGeMatrix3d::worldToPlane(OdGeVector3d(1, 0, 0)) * m).isEqualTo(OdGeMatrix3d::kIdentity));
}

TEST(OdGeMatrix3d, InversionThreshold)
{
    OdGeErrorRecorder recorder;
    // The determinants 1e-301 here and 1e-299 further down lie on either side of the default
    // threshold.
    const OdGeMatrix3d singular = diagonal(1e-301, 1, 1);
    EXPECT_TRUE(isIdentity(singular.inverse()));
    ASSERT_EQ(recorder.reported().size(), 1u);
    EXPECT_EQ(recorder.reported()[0], 147);

    OdGeMatrix3d m = diagonal(1e-301, 1, 1);
    // A translation is added to show that a failed invert() resets the whole matrix, not just its
    // diagonal.
    m.entry[0][3] = 5;
    m.invert();
    EXPECT_TRUE(isIdentity(m));

    const OdGeMatrix3d inv = diagonal(1e-299, 1, 1).inverse();
    EXPECT_DOUBLE_EQ(inv.entry[0][0], 1e299);
    // Still two reports, from inverse() and invert() on the singular matrices; the 1e-299
    // inversion added none.
    EXPECT_EQ(recorder.reported().size(), 2u);

    // The overload with a threshold signals failure by its result, and the sevens show that out is
    // not written.
    OdGeMatrix3d untouched = diagonal(7, 7, 7);
    EXPECT_FALSE(singular.inverse(untouched, 1e-300));
    EXPECT_EQ(untouched.entry[0][0], 7.0);
}

TEST(OdGeMatrix3d, DefaultHandlerThrows147)
{
    // No recorder is alive here, so the error has to arrive as an exception; FAIL() catches the
    // case where the call returns normally.
    try {
        diagonal(1e-301, 1, 1).inverse();
        FAIL() << "a singular inversion must report";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eSingularMatrix);
    }
}

TEST(OdGeMatrix3d, InverseIsAffine)
{
    OdGeMatrix3d m = OdGeMatrix3d::rotation(0.3, OdGeVector3d(1, 1, 1), OdGePoint3d(1, 2, 3));
    m.rightMultiplyBy(OdGeMatrix3d::scaling(2.0, OdGePoint3d(-1, 0, 4)));
    EXPECT_TRUE((m * m.inverse()).isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(1e-12)));

    // The 3x3 part is still the identity, so the inversion succeeds, and the result has the affine
    // row (0, 0, 0, 1) whatever row 3 of the source held.
    OdGeMatrix3d projective;
    projective.entry[3][2] = 1;
    projective.entry[3][3] = 0;
    const OdGeMatrix3d inv = projective.inverse();
    EXPECT_EQ(inv.entry[3][0], 0.0);
    EXPECT_EQ(inv.entry[3][2], 0.0);
    EXPECT_EQ(inv.entry[3][3], 1.0);
    EXPECT_TRUE(projective.hasProjectiveRow());
    EXPECT_FALSE(OdGeMatrix3d::kIdentity.hasProjectiveRow());
}

TEST(OdGeMatrix3d, EqualityAndProducts)
{
    OdGeMatrix3d a;
    // The deviations 2e-10 and 0.5e-10 lie on either side of the default equalVector; using
    // entry[3][3] shows that the projective row is compared too.
    a.entry[3][3] = 1 + 2e-10;
    EXPECT_FALSE(a == OdGeMatrix3d::kIdentity);
    a.entry[3][3] = 1 + 0.5e-10;
    EXPECT_TRUE(a == OdGeMatrix3d::kIdentity);

    const OdGeMatrix3d t = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
    const OdGeMatrix3d s = OdGeMatrix3d::scaling(2.0);
    OdGeMatrix3d left = t;
    // The origin goes to (1, 0, 0) and is then doubled to (2, 0, 0).
    left.leftMultiplyBy(s);   // s * t: translate, then scale
    EXPECT_TRUE((left * OdGePoint3d::kOrigin).isEqualTo(OdGePoint3d(2, 0, 0)));
    OdGeMatrix3d right = t;
    // Scaling leaves the origin in place, so only the translation shows and the result is (1, 0,
    // 0).
    right.rightMultiplyBy(s);   // t * s: scale, then translate
    EXPECT_TRUE((right * OdGePoint3d::kOrigin).isEqualTo(OdGePoint3d(1, 0, 0)));
    OdGeMatrix3d product;
    product.setToProduct(s, t);
    EXPECT_TRUE(product == left);
    EXPECT_EQ(t.transpose().entry[3][0], 1.0);
    EXPECT_EQ(diagonal(2, 3, 4).det(), 24.0);
}

TEST(OdGeMatrix3d, ScalingAndCoordinateSystems)
{
    const OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(2, 3, 4), OdGePoint3d(5, -1, 7));
    OdGeScale3d scale;
    scale.setFromMatrix(m);
    EXPECT_EQ(scale.sx, 2.0);
    EXPECT_EQ(scale.sy, 3.0);
    EXPECT_EQ(scale.sz, 4.0);
    EXPECT_EQ(m.scale(), 4.0);
    // The centre of a scaling is its fixed point: in x, 5 + 2 * (5 - 5) = 5.
    EXPECT_TRUE((m * OdGePoint3d(5, -1, 7)).isEqualTo(OdGePoint3d(5, -1, 7)));
    EXPECT_FALSE(m.isUniformScaledOrthogonal());
    EXPECT_TRUE(OdGeMatrix3d::scaling(3.0).isUniformScaledOrthogonal());

    OdGeMatrix3d fromScale;
    OdGeScale3d(1, 2, 3).toMatrix(fromScale);
    EXPECT_EQ(fromScale.entry[2][2], 3.0);

    OdGeMatrix3d cs;
    cs.setCoordSystem(OdGePoint3d(1, 2, 3), OdGeVector3d(0, 1, 0), OdGeVector3d(-1, 0, 0), OdGeVector3d(0, 0, 1));
    OdGePoint3d origin;
    OdGeVector3d x, y, z;
    cs.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(origin.isEqualTo(OdGePoint3d(1, 2, 3)));
    EXPECT_TRUE(x.isEqualTo(OdGeVector3d(0, 1, 0)));
    EXPECT_TRUE(y.isEqualTo(OdGeVector3d(-1, 0, 0)));
    // One unit along the local x axis is the origin plus that axis: (1, 2, 3) + (0, 1, 0) = (1, 3,
    // 3).
    EXPECT_TRUE((cs * OdGePoint3d(1, 0, 0)).isEqualTo(OdGePoint3d(1, 3, 3)));
}

TEST(OdGeMatrix2d, InverseAndScale)
{
    OdGeErrorRecorder recorder;
    OdGeMatrix2d tiny;
    // The determinant is 1e-120, which the 2D inversion refuses with code 5, not the 147 of the 3D
    // one.
    tiny.entry[0][0] = 1e-60;
    tiny.entry[1][1] = 1e-60;
    const OdGeMatrix2d inv = tiny.inverse();
    EXPECT_EQ(inv.entry[0][0], 1.0);
    ASSERT_EQ(recorder.reported().size(), 1u);
    EXPECT_EQ(recorder.reported()[0], 5);

    const OdGeMatrix2d m = OdGeMatrix2d::rotation(0.7, OdGePoint2d(3, -2)) * OdGeMatrix2d::scaling(2.5, OdGePoint2d(1, 1));
    const OdGeMatrix2d round = m * m.inverse();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(round.entry[i][j], i == j ? 1.0 : 0.0, 1e-12);
    // The rotation keeps lengths, so the factor 2.5 alone determines the scale.
    EXPECT_DOUBLE_EQ(m.scale(), 2.5);
}

TEST(OdGeMatrix2d, Builders)
{
    const OdGeMatrix2d r = OdGeMatrix2d::rotation(0.5 * kPi, OdGePoint2d(1, 0));
    EXPECT_TRUE((r * OdGePoint2d(2, 0)).isEqualTo(OdGePoint2d(1, 1)));
    // The offset (1, 0) from the centre (1, 1) is tripled to (3, 0), which gives (4, 1).
    const OdGeMatrix2d s = OdGeMatrix2d::scaling(3.0, OdGePoint2d(1, 1));
    EXPECT_TRUE((s * OdGePoint2d(2, 1)).isEqualTo(OdGePoint2d(4, 1)));

    OdGeMatrix2d cs;
    cs.setCoordSystem(OdGePoint2d(5, 6), OdGeVector2d(0, 1), OdGeVector2d(-1, 0));
    OdGePoint2d origin;
    OdGeVector2d x, y;
    cs.getCoordSystem(origin, x, y);
    EXPECT_TRUE(origin.isEqualTo(OdGePoint2d(5, 6)));
    EXPECT_TRUE(x == OdGeVector2d(0, 1));
    EXPECT_TRUE(y == OdGeVector2d(-1, 0));
    // The translation column held 5 and 6 from the coordinate system, so a zero there shows it was
    // reset as well.
    cs.setToIdentity();
    EXPECT_EQ(cs.entry[0][2], 0.0);
}
