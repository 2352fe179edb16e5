/*
 * Checks that edits to a NURBS curve keep the shape, parameter range, weights and fit data they
 * are meant to keep. The tests build a small curve, usually from one of two shared builders,
 * sample it before the edit and compare after it at the matching parameter, because the edits
 * change the curve in place. Expected knots, weights and counts follow from the arithmetic in the
 * edit methods. Some cases expect an error code, while others install a recorder whose handler
 * returns, so that the operation carries on after the report and its result can be checked too.
 */
#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ge/OdGeScale3d.h"
#include "ge/OdGeTol.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/NurbsTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

namespace {

// A cubic with two spans on [0, 2].
OdGe_NurbCurve3dImpl twoSpans()
{
    // Nine knots for five points: points + degree + 1. The fourfold end knots pin the curve to its
    // first and last control points, (0,0,0) and (4,0,0), which the reverse, split and join tests
    // rely on.
    return OdGe_NurbCurve3dImpl(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                                pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 1, 0}, {4, 0, 0}}), OdGeDoubleArray(),
                                false);
}

// One Bezier span of degree 2 on [0, 1], with end derivatives (2,2,0) and (2,-2,0). Its degree is
// below 3, so makeClosed has to raise it first.
OdGe_NurbCurve3dImpl quadratic()
{
    return OdGe_NurbCurve3dImpl(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}),
                                OdGeDoubleArray(), false);
}

}

TEST(OdGe_NurbCurve3dImplEdit, TransformMovesControlPoints)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    const OdGePoint3d before = curve.evalPoint(0.7);
    curve.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 2, 3)));
    EXPECT_POINT3D_NEAR(before + OdGeVector3d(1, 2, 3), curve.evalPoint(0.7), 1e-12);
    EXPECT_EQ(OdGePoint3d(1, 2, 3), curve.controlPointAt(0));
}

TEST(OdGe_NurbCurve3dImplEdit, RationalTransformIsExactUnderProjection)
{
    // With the middle weight at sqrt(0.5) these three points give an exact quarter of the unit
    // circle, so the weights really shape the curve.
    const double w = std::sqrt(0.5);
    OdGeDoubleArray weights;
    weights.append(1.0);
    weights.append(w);
    weights.append(1.0);
    OdGe_NurbCurve3dImpl arc(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}), weights,
                             false);
    OdGeMatrix3d perspective;
    // The control point (1,0,0) of weight 1 gets W = 1.5, so it moves to (2/3, 0, 0) and its
    // weight becomes 1.5. Were the weights left alone, the ends would still be right but the
    // points between them would not.
    perspective(3, 0) = 0.5;   // w' = 0.5 x + 1
    const OdGePoint3d p = arc.evalPoint(0.3);
    arc.transformBy(perspective);
    // A projected curve point is the old one divided by its own w'. It stays at parameter 0.3
    // because the homogeneous control points are transformed and the knots are not touched.
    const double expectedW = 0.5 * p.x + 1.0;
    EXPECT_POINT3D_NEAR(OdGePoint3d(p.x / expectedW, p.y / expectedW, 0), arc.evalPoint(0.3), 1e-12);
}

TEST(OdGe_NurbCurve3dImplEdit, SimilarityKeepsFitData)
{
    OdGe_NurbCurve3dImpl curve;
    curve.setFitData(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), OdGeVector3d(2, 0, 0), OdGeVector3d(0, -3, 0),
                     OdGe_NurbCurve3dImpl::kChord);
    const double endParam = curve.endParam();
    curve.transformBy(OdGeMatrix3d::scaling(2.0));
    ASSERT_TRUE(curve.hasFitData());
    // Exact equality holds because the rebuild runs under kCustom over the old knots, instead of
    // deriving new ones from the doubled chords.
    EXPECT_EQ(endParam, curve.endParam());
    OdGeVector3d start;
    OdGeVector3d end;
    curve.getFitTangents(start, end);
    // The matrix alone would stretch the tangents to lengths 4 and 6. transformBy notes the
    // lengths first and scales the turned vectors back to 2 and 3.
    EXPECT_NEAR(2.0, start.length(), 1e-12);
    EXPECT_NEAR(3.0, end.length(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), curve.endPoint(), 1e-12);

    // Any other matrix purges the fit data and moves the control points.
    curve.transformBy(OdGeMatrix3d::scaling(OdGeScale3d(1.0, 2.0, 1.0)));
    // Scaling y alone by 2 is no similarity, so the fit data cannot be kept. The end stays at
    // (4,0,0) because its y is 0.
    EXPECT_FALSE(curve.hasFitData());
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), curve.endPoint(), 1e-12);
}


TEST(OdGe_NurbCurve3dImplEdit, AFailedRebuildUnderASimilarityKeepsTheKnotParameterization)
{
    // An inserted knot leaves the fit data in place but gives the curve a knot more than the
    // fit points can be interpolated over: the rebuild with the old knots fails.
    OdGe_NurbCurve3dImpl curve;
    curve.setFitData(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), OdGeVector3d(1, 0, 0),
                     OdGeVector3d(1, 0, 0), OdGe_NurbCurve3dImpl::kUniform);
    curve.insertKnot(1.5);
    // The error handler throws here, in the middle of the rebuild. By then the old curve has been
    // freed and m_knotParam is kCustom, which the catch block must set back before passing the
    // error on.
    EXPECT_OD_ERROR(curve.transformBy(OdGeMatrix3d::scaling(2.0)), 144);
    int knotParam = -1;
    curve.getFitKnotParameterization(knotParam);
    EXPECT_EQ(int(OdGe_NurbCurve3dImpl::kUniform), knotParam);
    // The next use rebuilds the curve through the moved fit points.
    EXPECT_POINT3D_NEAR(OdGePoint3d(6, 2, 0), curve.endPoint(), 1e-12);
}
TEST(OdGe_NurbCurve3dImplEdit, ReverseKeepsTheRange)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    const OdGePoint3d atQuarter = curve.evalPoint(0.5);
    curve.reverseParam();
    EXPECT_EQ(0.0, curve.startParam());
    EXPECT_EQ(2.0, curve.endParam());
    // Reversal on [0, 2] maps t to 2 - t, so the point from 0.5 is now found at 1.5.
    EXPECT_POINT3D_NEAR(atQuarter, curve.evalPoint(1.5), 1e-12);
    EXPECT_EQ(OdGePoint3d(4, 0, 0), curve.controlPointAt(0));
}

TEST(OdGe_NurbCurve3dImplEdit, SplitSnapsToTheEnds)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    OdGeCurve3dImpl* first = nullptr;
    OdGeCurve3dImpl* second = nullptr;
    // The cut lies just short of the end, so param snaps to 2.0 exactly. Without the snap a sliver
    // would come back as a second piece.
    curve.getSplitCurves(2.0 - kOdGeDefaultTol, first, second);
    // The caller owns the pieces. They are wrapped before the first ASSERT, which may leave the
    // test early.
    std::unique_ptr<OdGeCurve3dImpl> owner1(first);
    std::unique_ptr<OdGeCurve3dImpl> owner2(second);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(2.0, static_cast<OdGe_NurbCurve3dImpl*>(first)->endParam());
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), first->evalPoint(2.0), 1e-12);
    EXPECT_EQ(nullptr, second);   // nothing is left after the end
}

TEST(OdGe_NurbCurve3dImplEdit, ClosedPieceKeepsThePeriodicFlag)
{
    OdGe_NurbCurve3dImpl square(3, knotsOf({0, 1, 2, 3, 4}), pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}),
                                OdGeDoubleArray(), true);
    OdGeCurve3dImpl* first = nullptr;
    OdGeCurve3dImpl* second = nullptr;
    square.getSplitCurves(0.0, first, second);
    std::unique_ptr<OdGeCurve3dImpl> owner1(first);
    std::unique_ptr<OdGeCurve3dImpl> owner2(second);
    // A cut at the very start leaves one piece, and the test accepts it from either output. That
    // piece is still closed, so it inherits the periodic flag.
    const OdGeCurve3dImpl* whole = first ? first : second;
    ASSERT_NE(nullptr, whole);
    double period = 0.0;
    EXPECT_TRUE(whole->isPeriodic(period));

    // The raw pointers can be reused because owner1 and owner2 already hold the earlier pieces.
    // Each half of the loop now ends away from its start, so it must not be marked periodic.
    square.getSplitCurves(2.0, first, second);
    std::unique_ptr<OdGeCurve3dImpl> half1(first);
    std::unique_ptr<OdGeCurve3dImpl> half2(second);
    ASSERT_NE(nullptr, first);
    EXPECT_FALSE(first->isPeriodic(period));
}

TEST(OdGe_NurbCurve3dImplEdit, HardTrim)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    const OdGePoint3d middle = curve.evalPoint(1.0);
    curve.hardTrimByParams(0.5, 1.5);
    EXPECT_EQ(0.5, curve.startParam());
    EXPECT_EQ(1.5, curve.endParam());
    EXPECT_POINT3D_NEAR(middle, curve.evalPoint(1.0), 1e-12);

    // Equal parameters leave no range to cut, so the curve is dropped and an empty object remains
    // instead of a degenerate curve.
    curve.hardTrimByParams(1.0, 1.0);
    EXPECT_EQ(0, curve.numControlPoints());
    EXPECT_FALSE(curve.hasFitData());

    OdGe_NurbCurve3dImpl other = twoSpans();
    EXPECT_OD_ERROR(other.hardTrimByParams(-1.0, 1.0), 5);
}

TEST(OdGe_NurbCurve3dImplEdit, JoinAtACommonPoint)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    OdGe_NurbCurve3dImpl next(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                              pointsOf({{4, 0, 0}, {5, -1, 0}, {6, -1, 0}, {7, 0, 0}}), OdGeDoubleArray(), false);
    curve.joinWith(next);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve.startPoint(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(7, 0, 0), curve.endPoint(), 1e-12);

    OdGe_NurbCurve3dImpl gap = twoSpans();
    next.transformBy(OdGeMatrix3d::translation(OdGeVector3d(1e-3, 0, 0)));
    // The throwing handler stops joinWith before it reaches SISL, so gap is unchanged and can be
    // joined again below under a handler that returns.
    EXPECT_OD_ERROR(gap.joinWith(next), 5);
    OdGeErrorRecorder recorder;
    gap.joinWith(next);
    EXPECT_EQ(std::vector<int>{5}, recorder.reported());
    // Joined all the same: SISL moves the second curve onto the end of the first.
    EXPECT_NEAR(7.0, gap.endPoint().x, 2e-3);
    EXPECT_EQ(OdGePoint3d(4, 0, 0), next.startPoint() - OdGeVector3d(1e-3, 0, 0));
}

TEST(OdGe_NurbCurve3dImplEdit, KnotInsertionKeepsTheShape)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    const OdGePoint3d before = curve.evalPoint(0.3);
    curve.addKnot(0.5);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0.5, 1, 2, 2, 2, 2}), knotValues(curve.knots()));
    EXPECT_EQ(6, curve.numControlPoints());
    EXPECT_POINT3D_NEAR(before, curve.evalPoint(0.3), 1e-12);
    curve.addKnot(1.0);   // already a knot
    EXPECT_EQ(6, curve.numControlPoints());
    // Unlike addKnot, insertKnot does not look for a knot nearby: 1 becomes a double knot and the
    // control points go from six to seven.
    curve.insertKnot(1.0);
    EXPECT_EQ(7, curve.numControlPoints());
}

TEST(OdGe_NurbCurve3dImplEdit, AddAndDeleteControlPoints)
{
    OdGe_NurbCurve3dImpl curve = twoSpans();
    EXPECT_FALSE(curve.addControlPointAt(0.0, OdGePoint3d(9, 9, 9)));
    // Here s = 4 and d = 3, so j = 4 - 3 + 1 = 2. This is the last span, but 2 - 1.5 = 0.5 is not
    // below a third of the span, so j is not moved up; a knot at 1.8 would give j = 3.
    EXPECT_TRUE(curve.addControlPointAt(1.5, OdGePoint3d(9, 9, 9)));
    EXPECT_EQ(6, curve.numControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1.5, 2, 2, 2, 2}), knotValues(curve.knots()));
    EXPECT_EQ(OdGePoint3d(9, 9, 9), curve.controlPointAt(2));   // span 4 - degree + 1

    // The knot index starts as index + d + 1, which is 4 or 5, and values below d + 3 = 6 are set
    // to d + 1 = 4. Both deletions therefore remove the knot 0.5.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        OdGe_NurbCurve3dImpl cubic = twoSpans();
        cubic.addKnot(0.5);
        EXPECT_TRUE(cubic.deleteControlPointAt(index));
        // Knot d + 1 goes.
        EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}), knotValues(cubic.knots()));
        EXPECT_EQ(5, cubic.numControlPoints());
    }
    EXPECT_FALSE(curve.deleteControlPointAt(6));
}

TEST(OdGe_NurbCurve3dImplEdit, ElevateDegreeKeepsTheShape)
{
    OdGe_NurbCurve3dImpl curve = quadratic();
    const OdGePoint3d before = curve.evalPoint(0.4);
    curve.elevateDegree(2);
    EXPECT_EQ(4, curve.degree());
    EXPECT_POINT3D_NEAR(before, curve.evalPoint(0.4), 1e-12);
}

// Knots from 2^53 on, where a knot plus one is the knot itself, made the raising copy
// overlapping memory.
TEST(OdGe_NurbCurve3dImplEdit, ElevateDegreeOfFarKnotsKeepsShapeAndKnots)
{
    // Each start is beyond 2^52 in size, so elevateDegree raises a copy whose knots begin at 0 and
    // then moves them back.
    for (double start : {1e20, -1e17, 0x1p53}) {
        SCOPED_TRACE(start);
        // The ends are 2e20, 0 and 2^54. Subtracting start leaves exactly its magnitude and adding
        // it back is exact too, so the range can be compared without a tolerance.
        const double end = start + std::fabs(start);
        OdGe_NurbCurve3dImpl curve(3, knotsOf({start, start, start, start, end, end, end, end}),
                                   pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 1, 0}, {3, 0, 0}}), OdGeDoubleArray(), false);
        const double middle = start + (end - start) * 0.5;
        const OdGePoint3d before = curve.evalPoint(middle);
        curve.elevateDegree(2);
        EXPECT_EQ(5, curve.degree());
        EXPECT_EQ(start, curve.startParam());
        EXPECT_EQ(end, curve.endParam());
        EXPECT_POINT3D_NEAR(before, curve.evalPoint(middle), 1e-9);
    }
}

TEST(OdGe_NurbCurve3dImplEdit, MakeClosedAddsATangentSegment)
{
    OdGe_NurbCurve3dImpl curve = quadratic();
    // Raising to degree 3 gives four control points and closing adds three. The end tangent lines
    // meet behind both ends (v = w = -0.5), so r falls back to 4 and the new points are (10,-8,0),
    // (-8,-8,0) and the start. The end knot moves from 1 to 1 + 2 = 3.
    curve.makeClosed();
    EXPECT_EQ(3, curve.degree());
    EXPECT_EQ(7, curve.numControlPoints());
    double period = 0.0;
    EXPECT_TRUE(curve.isPeriodic(period));
    EXPECT_TRUE(curve.isClosed());
    // Tangent-continuous at the old end, which stays where it was.
    OdGeVector3dArray left;
    OdGeVector3dArray right;
    const OdGePoint3d oldEnd = curve.evalPoint(1.0 - 1e-9, 1, left);
    curve.evalPoint(1.0 + 1e-9, 1, right);
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 0, 0), oldEnd, 1e-6);
    // Only the directions agree at the old end: the derivative is about (2,-2,0) before it and
    // (12,-12,0) after it, since the added span has its own length and reach.
    EXPECT_TRUE(left[0].isCodirectionalTo(right[0], OdGeTol(1e-6)));

    OdGe_NurbCurve3dImpl closed = curve;
    // A curve that is already closed returns at once. Otherwise a second call would append three
    // more points.
    closed.makeClosed();
    EXPECT_TRUE(closed.isEqualTo(curve));
}

// Closing a rational curve once gave control point 0 and the added points the last weight.
TEST(OdGe_NurbCurve3dImplEdit, MakeClosedKeepsTheCurvesOwnWeights)
{
    const OdGeDoubleArray weights = doublesOf({2, 1, 1, 0.5});
    // Periodic in a form that is not closed: the setter closes it.
    OdGe_NurbCurve3dImpl curve(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                               pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}), weights, true);
    ASSERT_EQ(7, curve.numControlPoints());
    EXPECT_TRUE(curve.isClosed());
    // The four original weights come first, then the last weight for the point leaving the old
    // end, then the first weight twice for the points returning to the start.
    const double want[] = {2, 1, 1, 0.5, 0.5, 2, 2};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(want[i], curve.weightAt(i)) << i;
    EXPECT_EQ(OdGePoint3d(0, 0, 0), curve.controlPointAt(6));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve.evalPoint(curve.endParam()), 1e-12);
    const double length = curve.length(curve.startParam(), curve.endParam());
    EXPECT_TRUE(std::isfinite(length));
    // The curve runs from (0,0,0) to (4,0,0) and back, so even two straight lines would measure 8.
    EXPECT_GT(length, 8.0);
}

// Operations that went on into SISL with what it cannot take, under a handler that returns:
// trims beyond the range, knots inserted at an end and NaN parameters. Each once crashed SISL or
// made it copy past its buffers.
TEST(OdGe_NurbCurve3dImplEdit, OperationsGoOnSoundlyAfterAReportedError)
{
    OdGeErrorRecorder recorder;
    OdGe_NurbCurve3dImpl trimmed = twoSpans();
    trimmed.hardTrimByParams(-1.0, 3.0);   // reported, then trimmed to the whole range
    // Both parameters are out of range but only one error is recorded, because the end is tested
    // only when the start has passed.
    EXPECT_EQ(std::vector<int>{5}, recorder.reported());
    EXPECT_EQ(0.0, trimmed.startParam());
    EXPECT_EQ(2.0, trimmed.endParam());
    // NaN has to be caught before std::clamp, which would hand it through unchanged. The curve
    // keeps its range.
    trimmed.hardTrimByParams(std::numeric_limits<double>::quiet_NaN(), 1.0);
    EXPECT_EQ(2.0, trimmed.endParam());

    OdGe_NurbCurve3dImpl refined = twoSpans();
    // Doubles just below 2 are about 2.2e-16 apart, so 2.0 - 1e-17 is 2.0 itself and fails the
    // test for lying inside the range.
    refined.insertKnot(2.0 - 1e-17);       // at the end, as SISL tells knots apart: nothing
    refined.insertKnot(-4.0);
    EXPECT_EQ(9, refined.numKnots());
    refined.insertKnot(1.5);
    EXPECT_EQ(10, refined.numKnots());

    OdGeCurve3dImpl* pieces[2] = {nullptr, nullptr};
    // Comparisons with NaN are false, so neither end counts as near and the negated range test
    // reports the error, with both outputs already set to null.
    twoSpans().getSplitCurves(std::numeric_limits<double>::quiet_NaN(), pieces[0], pieces[1]);
    EXPECT_EQ(nullptr, pieces[0]);
    EXPECT_EQ(nullptr, pieces[1]);
    EXPECT_EQ(5, recorder.reported().back());

    const OdGePoint3d start = twoSpans().evalPoint(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(OdGePoint3d(0, 0, 0), start);
    EXPECT_EQ(5, recorder.reported().back());
}

// SISL cannot raise a curve of degree 0 (it failed and leaked); nor is a degree lowered.
TEST(OdGe_NurbCurve3dImplEdit, DegreesSislCannotRaiseAreLeftAlone)
{
    OdGe_NurbCurve3dImpl steps(0, knotsOf({0, 1, 2, 3}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}),
                               OdGeDoubleArray(), false);
    ASSERT_EQ(3, steps.numControlPoints());
    // Degree 0 means order 1, below the order 2 that elevateDegree requires, so it returns before
    // calling SISL.
    steps.elevateDegree(2);
    EXPECT_EQ(0, steps.degree());
    EXPECT_EQ(3, steps.numControlPoints());
    OdGe_NurbCurve3dImpl curve = twoSpans();
    curve.elevateDegree(-1);
    EXPECT_EQ(3, curve.degree());
    // Zero passes the guard, which rejects only negative values, so the curve goes through s1750
    // at its own order and must come back with the same shape.
    curve.elevateDegree(0);
    EXPECT_EQ(3, curve.degree());
    EXPECT_POINT3D_NEAR(twoSpans().evalPoint(0.7), curve.evalPoint(0.7), 1e-12);
}

// A span of 0.6 among knots near 5e7 once made SISL's length recurse until the stack ran out.
TEST(OdGe_NurbCurve3dImplEdit, LengthOfATinySpanAmongLargeKnotsEnds)
{
    const double end = 46705804.738361284;
    OdGe_NurbCurve3dImpl curve(3, knotsOf({0, 0, 0, 0, 23352902.062994421, 46705804.125988849, end, end, end, end}),
                               pointsOf({{-14.75, -15, 0}, {-17, -3.11633e14, -8.3}, {-21.5, -9.34899e14, -24.9},
                                         {9.4e-8, 8.85278e6, 1.1e-7}, {2.5e-15, -14.77, 2.8e-15}, {0, -15, 0}}),
                               OdGeDoubleArray(), false);
    const double length = curve.length(0.0, end);
    // The control polygon runs to y near -9.35e14 and back, about 1.87e15 in all. A curve with no
    // weights is never longer than its polygon, which gives the upper bound.
    EXPECT_GT(length, 1e15);
    EXPECT_LT(length, 2e15);
    // The same length in two parts.
    EXPECT_NEAR(length, curve.length(0.0, 46705804.5) + curve.length(46705804.5, end), length * 1e-5);
}

TEST(OdGe_NurbCurve3dImplEdit, MakeClosedOfFitData)
{
    OdGe_NurbCurve3dImpl curve;
    curve.setFitData(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}), OdGeVector3d::kIdentity, OdGeVector3d::kIdentity,
                     OdGe_NurbCurve3dImpl::kChord);
    // With both tangents marked undefined, makeClosed derives one from the second fit point minus
    // the last: (1,1,0) - (2,0,0) = (-1,1,0), normalized. It serves both ends, so the loop closes
    // smoothly.
    curve.setFitTangents(OdGeVector3d::kIdentity, OdGeVector3d::kIdentity, false, false);
    curve.makeClosed();
    EXPECT_FALSE(curve.hasFitData());
    EXPECT_TRUE(curve.isClosed());
    double period = 0.0;
    EXPECT_TRUE(curve.isPeriodic(period));
    // In a clamped cubic, knots 0 to 3 are the start, so knot 4 is the first inner one, where the
    // curve passes the second fit point.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), curve.evalPoint(curve.knotAt(4)), 1e-12);
}

TEST(OdGe_NurbCurve3dImplEdit, FitDataWithoutACurveAreMovedAsTheyAre)
{
    OdGe_NurbCurve3dImpl curve;
    curve.setFitData(pointsOf({{0, 0, 0}, {1, 1, 0}}), OdGeVector3d::kXAxis, OdGeVector3d::kXAxis,
                     OdGe_NurbCurve3dImpl::kNotDefinedKnotParam);
    // Without a knot parameterization no curve is built, so transformBy moves the fit points and
    // tangents and skips the rebuild.
    curve.transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 0, 5)));
    OdGePoint3d moved;
    curve.getFitPointAt(1, moved);
    EXPECT_EQ(OdGePoint3d(1, 1, 5), moved);
    EXPECT_EQ(0, curve.numControlPoints());
}
