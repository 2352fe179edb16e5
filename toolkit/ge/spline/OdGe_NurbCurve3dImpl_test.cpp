/*
 * Exercises a NURBS curve defined by degree, knots, control points and optional weights. A
 * definition passes through checks and a normalisation before it is kept: short, unclamped or
 * periodic knot vectors become clamped ones of the same shape, while unusable ones are reported
 * with 144 and in general leave an empty curve. Refusals are often tested twice, once for the
 * reported error and once under an OdGeErrorRecorder, where the report returns and the object must
 * still be harmless to query. The remaining tests cover evaluation, length, sampling, splitting,
 * copying and equality, mostly on the two curves made by the helpers bezier and periodicSquare.
 */
#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "ge/OdGeBasisFunctions.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/NurbsTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"
#include "runtime/OdResult.h"

namespace {

// The cubic Bezier (0,0)-(1,2)-(3,2)-(4,0): at 0.5 the point (2, 1.5) with derivative (4.5, 0).
std::unique_ptr<OdGe_NurbCurve3dImpl> bezier()
{
    // Eight knots for four points of a cubic is the full form, points plus degree plus one. The
    // empty weight array makes the curve non-rational.
    return std::make_unique<OdGe_NurbCurve3dImpl>(
        3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
        pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}), OdGeDoubleArray(), false);
}

// The unit square's corners as a periodic uniform cubic.
std::unique_ptr<OdGe_NurbCurve3dImpl> periodicSquare()
{
    // The periodic form takes one knot more than there are points: five knots bound four spans,
    // and the last less the first is the period, 4.
    return std::make_unique<OdGe_NurbCurve3dImpl>(
        3, knotsOf({0, 1, 2, 3, 4}), pointsOf({{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}), OdGeDoubleArray(),
        true);
}

}

TEST(OdGe_NurbCurve3dImpl, AnEmptyCurveHasNothing)
{
    OdGe_NurbCurve3dImpl curve;
    EXPECT_EQ(OdGe::kNurbCurve3d, curve.type());
    EXPECT_TRUE(curve.isKindOf(OdGe::kNurbCurve3d));
    EXPECT_TRUE(curve.isKindOf(OdGe::kSplineEnt3d));
    EXPECT_TRUE(curve.isKindOf(OdGe::kCurve3d));
    EXPECT_TRUE(curve.isKindOf(OdGe::kEntity3d));
    EXPECT_FALSE(curve.isKindOf(OdGe::kLine3d));
    EXPECT_EQ(0, curve.degree());
    EXPECT_EQ(0, curve.numControlPoints());
    EXPECT_EQ(0, curve.numKnots());
    EXPECT_EQ(0, curve.knots().length());
    // Evaluating an empty curve quietly gives the origin, whereas asking it for a control point or
    // a knot by index is reported as an error.
    EXPECT_EQ(OdGePoint3d::kOrigin, curve.evalPoint(3.0));
    EXPECT_EQ(0.0, curve.startParam());
    EXPECT_FALSE(curve.isClosed());
    EXPECT_OD_ERROR(curve.controlPointAt(0), eInvalidIndex);
    EXPECT_OD_ERROR(curve.knotAt(0), eInvalidIndex);
}

TEST(OdGe_NurbCurve3dImpl, DefinitionRoundTrip)
{
    auto curve = bezier();
    // The outputs start with values other than the expected ones, so a value that is not written
    // shows up.
    int degree = 0;
    bool rational = true;
    bool periodic = true;
    OdGeKnotArray knots;
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    curve->getDefinitionData(degree, rational, periodic, knots, points, weights);
    EXPECT_EQ(3, degree);
    EXPECT_FALSE(rational);
    EXPECT_FALSE(periodic);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), knotValues(knots));
    ASSERT_EQ(4u, points.length());
    EXPECT_EQ(OdGePoint3d(3, 2, 0), points[2]);
    // A non-rational curve hands out no weights at all, not an array of ones; numWeights agrees
    // with 0.
    EXPECT_TRUE(weights.isEmpty());
    EXPECT_EQ(4, curve->order());
    EXPECT_EQ(8, curve->numKnots());
    EXPECT_EQ(4, curve->numControlPoints());
    EXPECT_EQ(0, curve->numWeights());
    EXPECT_FALSE(curve->isRational());
    EXPECT_EQ(1.0, curve->knotAt(7));
    EXPECT_EQ(OdGePoint3d(1, 2, 0), curve->controlPointAt(1));
    EXPECT_EQ(0.0, curve->startParam());
    EXPECT_EQ(1.0, curve->endParam());
}

TEST(OdGe_NurbCurve3dImpl, EvaluatesHandComputedPoints)
{
    auto curve = bezier();
    OdGeVector3dArray derivatives;
    // At 0.5 the Bernstein weights are 1, 3, 3, 1 over 8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6 +
    // 6) / 8 = 1.5. The derivative is 0.75 times (P1 - P0) + 2 (P2 - P1) + (P3 - P2), which gives
    // x = 0.75 * 6 = 4.5 and y = 0.
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1.5, 0), curve->evalPoint(0.5, 1, derivatives), 1e-12);
    ASSERT_EQ(1u, derivatives.length());
    EXPECT_NEAR(4.5, derivatives[0].x, 1e-12);
    EXPECT_NEAR(0.0, derivatives[0].y, 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve->startPoint(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), curve->endPoint(), 1e-12);
    // An open curve clamps parameters beyond its ends.
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), curve->evalPoint(7.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve->evalPoint(-1.0), 1e-12);
}

TEST(OdGe_NurbCurve3dImpl, RationalQuarterCircle)
{
    // The middle weight is the cosine of half the arc's 90 degrees; with it the rational quadratic
    // is an exact circle. At 0.5 each coordinate is (0.25 + 0.5 w) / (0.5 + 0.5 w), which equals
    // w, about 0.7071.
    const double w = std::sqrt(0.5);
    OdGe_NurbCurve3dImpl arc(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
                             doublesOf({1, w, 1}), false);
    EXPECT_TRUE(arc.isRational());
    EXPECT_EQ(3, arc.numWeights());
    EXPECT_NEAR(w, arc.weightAt(1), 1e-15);
    // Control points are given out as they were put in, not multiplied by their weight.
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), arc.controlPointAt(1), 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(w, w, 0), arc.evalPoint(0.5), 1e-12);
    EXPECT_NEAR(M_PI / 2.0, arc.length(0.0, 1.0, 1e-8), 1e-6);
}

// The length integrates the speed span by span: it agrees with a fine polyline through points
// that SISL evaluates, for plain and rational curves of several orders and uneven knots.
TEST(OdGe_NurbCurve3dImpl, LengthAgreesWithAFinePolyline)
{
    struct LengthCase {
        const char* name;
        int degree;
        std::vector<double> knots;
        std::vector<OdGePoint3d> points;
        std::vector<double> weights;
    };
    const LengthCase cases[] = {
        {"cubic, uneven knots", 3, {0, 0, 0, 0, 0.5, 2, 2.25, 2.25, 2.25, 2.25},
         {{0, 0, 0}, {1, 3, 0}, {4, -1, 2}, {6, 2, 1}, {7, 0, -1}, {9, 4, 0}}, {}},
        {"rational quadratic", 2, {0, 0, 0, 1, 3, 3, 3}, {{0, 0, 0}, {2, 5, 0}, {6, 1, 0}, {8, 4, 3}}, {1, 3, 0.5, 2}},
        {"quintic", 5, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1},
         {{0, 0, 0}, {1, 2, 0}, {2, -2, 1}, {3, 2, 0}, {4, -1, 2}, {5, 0, 0}}, {}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<OdGePoint3d> points = c.points;
        OdGe_NurbCurve3dImpl curve(c.degree, knotsOf(c.knots), pointsOf(points), doublesOf(c.weights), false);
        const double start = curve.startParam();
        const double end = curve.endParam();
        double polyline = 0.0;
        // A chord falls short of its arc by an amount that shrinks with the square of the step, so
        // this many steps bring the polyline well within the relative 1e-6 that is compared below.
        const int steps = 20000;
        OdGePoint3d previous = curve.evalPoint(start);
        for (int i = 1; i <= steps; ++i) {
            const OdGePoint3d next = curve.evalPoint(start + (end - start) * i / steps);
            polyline += previous.distanceTo(next);
            previous = next;
        }
        // The allowed difference scales with the length, since the cases are of different sizes.
        EXPECT_NEAR(polyline, curve.length(start, end, kOdGeDefaultTol), polyline * 1e-6);
    }
}

TEST(OdGe_NurbCurve3dImpl, OneKnotPerControlPointGetsFullEndMultiplicity)
{
    // Six knots for six points is the short form. k[0] = 0 becomes the fourfold start, k[3] = 3
    // and k[4] = 4 are the inner knots and k[5] = 5 becomes the fourfold end: ten knots, as six
    // points of a cubic need.
    OdGe_NurbCurve3dImpl curve(3, knotsOf({0, 0.5, 2.5, 3, 4, 5}),
                               pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}}),
                               OdGeDoubleArray(), false);
    // k[1] and k[2] are not used.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 3, 4, 5, 5, 5, 5}), knotValues(curve.knots()));
}

TEST(OdGe_NurbCurve3dImpl, UnclampedKnotsAreClamped)
{
    const OdGeKnotArray given = knotsOf({0, 0, 0, 0, 1, 2, 3, 4});
    const OdGePoint3dArray points = pointsOf({{0, 0, 0}, {1, 3, 0}, {4, 3, 1}, {6, 0, 2}});
    // The range of a cubic runs from k[3] to k[n], here with n = 4 points from 0 to 1. The knots
    // 2, 3 and 4 lie beyond it. Clamping replaces them with repeated ones, so the control points
    // have to be recomputed if the shape is to stay.
    OdGe_NurbCurve3dImpl curve(3, given, points, OdGeDoubleArray(), false);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), knotValues(curve.knots()));
    EXPECT_EQ(0.0, curve.startParam());
    EXPECT_EQ(1.0, curve.endParam());
    // The same shape on [0, 1], checked against the basis functions of the given knots.
    for (double t : {0.0, 0.25, 0.5, 0.9, 1.0}) {
        SCOPED_TRACE(t);
        OdGePoint3d expected = OdGePoint3d::kOrigin;
        for (int i = 0; i < 4; ++i)
            expected += points[unsigned(i)].asVector() * basisFunction(given, i, 3, t);
        if (t == 1.0) {
            // The basis of an unclamped end is not a partition of unity at the range end:
            // evaluate just inside it.
            expected = OdGePoint3d::kOrigin;
            for (int i = 0; i < 4; ++i)
                expected += points[unsigned(i)].asVector() * basisFunction(given, i, 3, 1.0 - 1e-12);
        }
        // The tolerance also has to cover the end case, where the expected point is taken 1e-12
        // before the end.
        EXPECT_POINT3D_NEAR(expected, curve.evalPoint(t), 1e-9);
    }
}

TEST(OdGe_NurbCurve3dImpl, UnclampedKnotsOfARangeShorterThanTheSnapToleranceAreClamped)
{
    // The range [15, 15 + 4.7e-10] is cut at its end first: the cut must stay there, not move to
    // the start, where the unclamped curve cannot be split.
    const double end = 15.000000000465661;
    // With degree 2 and three points the range runs from k[2] = 15 to k[3], and both sides need
    // clamping.
    OdGe_NurbCurve3dImpl curve(2, knotsOf({-15, 0, 15, end, 25.25, 25.25}),
                               pointsOf({{-14.875, -15, 0}, {-15, -14.25, 0}, {-13.5, -12.5, 0}}),
                               OdGeDoubleArray(), false);
    // Doubles near 15 are about 1.8e-15 apart and this comparison allows four such steps, so it
    // still tells apart two ends that differ by 4.7e-10.
    EXPECT_DOUBLE_EQ(15.0, curve.startParam());
    EXPECT_DOUBLE_EQ(end, curve.endParam());
    EXPECT_EQ(3, curve.degree() + 1);
}

TEST(OdGe_NurbCurve3dImpl, PeriodicDefinitionIsUnwrappedAndClosed)
{
    auto curve = periodicSquare();
    double period = 0.0;
    EXPECT_TRUE(curve->isPeriodic(period));
    EXPECT_EQ(4.0, period);
    EXPECT_EQ(0.0, curve->startParam());
    EXPECT_EQ(4.0, curve->endParam());
    // Unwrapping repeats as many points as the degree, so 4 + 3 = 7. The clamped vector has 7 + 4
    // = 11 knots.
    EXPECT_EQ(7, curve->numControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}), knotValues(curve->knots()));
    EXPECT_TRUE(curve->isClosed());
    // The control points run P1 P2 P3 P0 P1 P2 P3, so the uniform cubic at knot i is
    // (W[i] + 4 W[i+1] + W[i+2]) / 6: near P2 at 0, P3 at 1, P1 at 3.
    EXPECT_POINT3D_NEAR(OdGePoint3d(-2.0 / 3.0, 0, 0), curve->evalPoint(0.0), 1e-12);
    // With P0 to P3 as the four corners given, this is (P2 + 4 P3 + P0) / 6. P2 and P0 cancel and
    // leave two thirds of P3.
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -2.0 / 3.0, 0), curve->evalPoint(1.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 2.0 / 3.0, 0), curve->evalPoint(3.0), 1e-12);
    // A closed curve repeats: one period on or back is the same point.
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -2.0 / 3.0, 0), curve->evalPoint(5.0), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 2.0 / 3.0, 0), curve->evalPoint(-1.0), 1e-12);
}

TEST(OdGe_NurbCurve3dImpl, KnotsOnlyDefinition)
{
    // Knots without control points are accepted: the degree and the knots can be read back,
    // although there is no curve to evaluate. The index check still goes by the six knots held.
    OdGe_NurbCurve3dImpl curve(2, knotsOf({0, 0, 0, 1, 1, 1}), OdGePoint3dArray(), OdGeDoubleArray(), false);
    EXPECT_EQ(2, curve.degree());
    EXPECT_EQ(0, curve.numControlPoints());
    EXPECT_EQ(6, curve.numKnots());
    EXPECT_EQ(1.0, curve.knotAt(3));
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1, 1, 1}), knotValues(curve.knots()));
    EXPECT_OD_ERROR(curve.knotAt(6), eInvalidIndex);
}

struct BadDefinition {
    const char* name;
    int degree;
    std::vector<double> knots;
    // The points themselves do not matter in these cases, so the test generates this many on a
    // parabola.
    int numPoints;
    std::vector<double> weights;
    bool periodic;
};

// Some rows in numbers: four points of a cubic go with eight knots in full or four in the short
// form, so seven fit neither. In the empty range row the range runs from k[3] = 5 to k[4] = 5. The
// inner knot 1 appears five times where the order is 4. The last three rows have increasing knots
// that lie too close together for their size.
const BadDefinition kBadDefinitions[] = {
    {"knot count fits no form", 3, {0, 0, 0, 0, 1, 1, 1}, 4, {}, false},
    {"weights of the knot form but not one per point", 2, {0, 0, 0, 1, 1, 1}, 4, {1, 1, 1}, false},
    {"weight count fits no knot form", 2, {0, 0, 0, 1, 1, 1}, 3, {1, 1}, false},
    {"too few points for the degree", 3, {0, 0, 0, 1, 1, 1}, 2, {}, false},
    {"periodic with fewer points than the degree", 3, {0, 1, 2}, 2, {}, true},
    {"an empty range", 3, {0, 1, 2, 5, 5, 5, 6, 7}, 4, {}, false},
    {"all knots equal", 2, {1, 1, 1, 1, 1, 1, 1}, 4, {}, false},
    {"an inner knot beyond the order", 3, {0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2}, 8, {}, false},
    {"knots apart by less than SISL resolves", 3, {0, 0, 0, 0, 1, 1 + 1e-14, 2, 2, 2, 2}, 6, {}, false},
    {"a span of 100 among knots near 1e15", 1, {1e15, 1e15, 1e15 + 100, 1e15 + 100}, 2, {}, false},
    {"an inner knot SISL takes for the start in a range of 6e37", 3, {0, 0, 0, 0, 1e20, 6e37, 6e37, 6e37, 6e37}, 5,
     {}, false},
};

TEST(OdGe_NurbCurve3dImpl, BadDefinitionsAreRefusedWithInvalidDefinition)
{
    for (const BadDefinition& c : kBadDefinitions) {
        SCOPED_TRACE(c.name);
        OdGePoint3dArray points;
        for (int i = 0; i < c.numPoints; ++i)
            points.append(OdGePoint3d(i, i * i, 0));
        const OdGeKnotArray knots = knotsOf(c.knots);
        const OdGeDoubleArray weights = doublesOf(c.weights);
        EXPECT_OD_ERROR(OdGe_NurbCurve3dImpl(c.degree, knots, points, weights, c.periodic), 144);
        OdGeErrorRecorder recorder;
        // The same definition again, now with a report that returns. Exactly one report may
        // follow, so construction must stop at the first refusal, and the object must be left
        // without control points.
        OdGe_NurbCurve3dImpl curve(c.degree, knots, points, weights, c.periodic);
        EXPECT_EQ(std::vector<int>{144}, recorder.reported());
        EXPECT_EQ(0, curve.numControlPoints());
    }
}

// Values SISL cannot take: NaN passed the decreasing-knot test and crashed inside SISL, zero
// weights crashed the length, and values near the largest doubles overflowed its buffers.
struct UnsoundDefinition {
    const char* name;
    std::vector<double> knots;
    std::vector<OdGePoint3d> points;
    std::vector<double> weights;
    bool periodic;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The test builds these with degree 2, and the counts fit in each row: six knots for three points,
// seven for four, and five for the periodic four. A refusal can therefore come from nothing but
// the values.
const UnsoundDefinition kUnsoundDefinitions[] = {
    {"a NaN knot", {0, 0, 0, kNaN, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, {}, false},
    {"NaN knots only", {kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, false},
    {"an infinite knot", {0, 0, 0, 1, 1, kInf}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, false},
    {"a knot near the largest double", {0, 0, 0, 1e300, 1e300, 1e300}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {}, false},
    {"a NaN control point", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {kNaN, 1, 0}, {2, 0, 0}}, {}, false},
    {"an infinite control point", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, -kInf}, {2, 0, 0}}, {}, false},
    {"a huge control point", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1e300, 0}, {2, 0, 0}}, {}, false},
    {"a zero weight", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, 0, 1}, false},
    {"a negative weight", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, -2, 1}, false},
    {"a NaN weight", {0, 0, 0, 1, 1, 1}, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {1, kNaN, 1}, false},
    {"periodic with a zero weight", {0, 1, 2, 3, 4}, {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}}, {1, 1, 0, 1}, true},
};

TEST(OdGe_NurbCurve3dImpl, UnsoundValuesAreRefusedWithInvalidDefinition)
{
    for (const UnsoundDefinition& c : kUnsoundDefinitions) {
        SCOPED_TRACE(c.name);
        const OdGeKnotArray knots = knotsOf(c.knots);
        const OdGePoint3dArray points = pointsOf(c.points);
        const OdGeDoubleArray weights = doublesOf(c.weights);
        EXPECT_OD_ERROR(OdGe_NurbCurve3dImpl(2, knots, points, weights, c.periodic), 144);
        // A handler that returns: nothing is built and nothing reads past what was refused.
        OdGeErrorRecorder recorder;
        OdGe_NurbCurve3dImpl curve(2, knots, points, weights, c.periodic);
        EXPECT_EQ(std::vector<int>{144}, recorder.reported());
        EXPECT_EQ(0, curve.numControlPoints());
        // With no control points there is nothing to integrate, so the length is zero instead of a
        // read into missing data.
        EXPECT_EQ(0.0, curve.length(0.0, 1.0));
        // A sound curve given the unsound values keeps nothing of its own either.
        auto replaced = bezier();
        // Setting a definition is not undone when it is refused: the old Bezier is gone and the
        // curve is empty. The single edits in UnsoundEditsAreRefused behave differently and leave
        // the curve as it was.
        replaced->set(2, knots, points, weights, c.periodic, true);
        EXPECT_EQ(0, replaced->numControlPoints());
    }
}

// Edits that would leave SISL a record it cannot handle are refused with 144 and change nothing:
// a weight of zero once crashed the length, an end knot moved off its end a later trim.
TEST(OdGe_NurbCurve3dImpl, UnsoundEditsAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto curve = bezier();
    // This valid edit makes the curve rational first, so that the refused edits have stored
    // weights to leave alone: 2 at index 1 and the filled-in 1 at index 2.
    curve->setWeightAt(1, 2.0);
    const std::vector<double> knotsBefore = knotValues(curve->knots());
    OdGeErrorRecorder recorder;
    curve->setWeightAt(1, 0.0);
    curve->setWeightAt(2, -15.0);
    curve->setWeightAt(2, nan);
    curve->setKnotAt(0, -0.5);         // the start knots lose their full multiplicity
    curve->setKnotAt(4, 2.0);          // an end knot moved off the end
    curve->setKnotAt(3, 0.5);          // the range start moved past its neighbours' order
    curve->setKnotAt(5, nan);
    curve->setControlPointAt(2, OdGePoint3d(1e300, 0, 0));
    curve->setControlPointAt(2, OdGePoint3d(0, nan, 0));
    // Nine edits, nine reports: each one is refused on its own, and an earlier refusal does not
    // block the check of a later edit.
    EXPECT_EQ(std::vector<int>(9, 144), recorder.reported());
    EXPECT_EQ(knotsBefore, knotValues(curve->knots()));
    EXPECT_EQ(2.0, curve->weightAt(1));
    EXPECT_EQ(1.0, curve->weightAt(2));
    EXPECT_EQ(OdGePoint3d(3, 2, 0), curve->controlPointAt(2));
    // The curve must still be usable after the refusals, so its length has to be a finite number.
    EXPECT_TRUE(std::isfinite(curve->length(0.0, 1.0)));
}

TEST(OdGe_NurbCurve3dImpl, DecreasingKnotsAreReportedAndKept)
{
    const OdGeKnotArray knots = knotsOf({0, 0, 0, 0, 2, 1, 3, 3, 3, 3});
    const OdGePoint3dArray points = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}});
    EXPECT_OD_ERROR(OdGe_NurbCurve3dImpl(3, knots, points, OdGeDoubleArray(), false), 144);
    OdGeErrorRecorder recorder;
    // Unlike most bad definitions, this one survives a report that returns. The curve keeps its
    // knots in the order given, with 2 at index 4 before 1 at index 5, so later operations have to
    // reckon with such curves.
    OdGe_NurbCurve3dImpl curve(3, knots, points, OdGeDoubleArray(), false);
    EXPECT_EQ(144, recorder.reported().at(0));
    EXPECT_EQ(2.0, curve.knotAt(4));
}

// A curve whose decreasing knots a returning handler let through is not split: SISL would copy
// over its own buffers.
TEST(OdGe_NurbCurve3dImpl, DecreasingKnotsAreNotSplit)
{
    OdGeErrorRecorder recorder;
    // Three points of degree 0 take four knots, so the count is right and only the step down from
    // 0 to -14.25 is wrong. The split parameter 0 lies between the first and the last knot.
    OdGe_NurbCurve3dImpl curve(0, knotsOf({-15, 0, -14.25, 0.625}), pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}),
                               OdGeDoubleArray(), false);
    // Construction has already reported the decreasing knots, so the split is judged by how many
    // reports it adds.
    const size_t before = recorder.reported().size();
    OdGeCurve3dImpl* pieces[2] = {nullptr, nullptr};
    curve.getSplitCurves(0.0, pieces[0], pieces[1]);
    EXPECT_EQ(before + 1, recorder.reported().size());
    EXPECT_EQ(nullptr, pieces[0]);
    EXPECT_EQ(nullptr, pieces[1]);
}

// Decreasing knots go on past the report, but a range they turn inside out holds no curve.
TEST(OdGe_NurbCurve3dImpl, DecreasingKnotsThatInvertTheRangeMakeNoCurve)
{
    OdGeErrorRecorder recorder;
    // For a cubic of four points the range runs from k[3] = 14 to k[4] = -1e-77, so it ends before
    // it starts.
    OdGe_NurbCurve3dImpl curve(3, knotsOf({-1, -1, -1, 14, -1e-77, 5.625, 12.75, 16.625}),
                               pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}}), OdGeDoubleArray(), false);
    // The first report is for the decreasing knots, the second for the inverted range found after
    // going on.
    EXPECT_EQ((std::vector<int>{144, 144}), recorder.reported());
    EXPECT_EQ(0, curve.numControlPoints());
}

TEST(OdGe_NurbCurve3dImpl, IndexErrors)
{
    auto curve = bezier();
    EXPECT_OD_ERROR(curve->controlPointAt(-1), eInvalidIndex);
    EXPECT_OD_ERROR(curve->controlPointAt(4), eInvalidIndex);
    EXPECT_OD_ERROR(curve->knotAt(8), eInvalidIndex);
    // A non-rational curve stores no weights, so even index 0 is out of range, although there are
    // four control points.
    EXPECT_OD_ERROR(curve->weightAt(0), eInvalidIndex);
    EXPECT_OD_ERROR(curve->setControlPointAt(4, OdGePoint3d::kOrigin), eInvalidIndex);
    EXPECT_OD_ERROR(curve->setKnotAt(-1, 0.0), eInvalidIndex);
}

TEST(OdGe_NurbCurve3dImpl, SettingAWeightMakesTheCurveRational)
{
    auto curve = bezier();
    // With the weights 1, 1, 3, 1 the curve at 0.5 has x = (3 + 27 + 4) / 14, about 2.43, against
    // 2 without weights.
    curve->setWeightAt(2, 3.0);
    EXPECT_TRUE(curve->isRational());
    // The points that were given no weight get 1, which leaves their influence as it was.
    EXPECT_EQ(1.0, curve->weightAt(0));
    EXPECT_EQ(3.0, curve->weightAt(2));
    EXPECT_EQ(OdGePoint3d(3, 2, 0), curve->controlPointAt(2));
    // Pulled towards the heavier control point.
    EXPECT_GT(curve->evalPoint(0.5).x, 2.0);
    // Moving a control point keeps its weight. Both the setter and the getter deal in plain
    // coordinates, so the factor 3 does not show in them.
    curve->setControlPointAt(2, OdGePoint3d(3, 4, 0));
    EXPECT_EQ(3.0, curve->weightAt(2));
    EXPECT_EQ(OdGePoint3d(3, 4, 0), curve->controlPointAt(2));
}

TEST(OdGe_NurbCurve3dImpl, CopiesAreIndependent)
{
    auto curve = bezier();
    curve->setAuxFlag(true);
    OdGe_NurbCurve3dImpl copy(*curve);
    EXPECT_TRUE(copy.auxFlag());
    EXPECT_TRUE(copy.isEqualTo(*curve));
    // An edit of the copy must not reach the source, which holds only if the two share no control
    // points.
    copy.setControlPointAt(1, OdGePoint3d(9, 9, 9));
    EXPECT_EQ(OdGePoint3d(1, 2, 0), curve->controlPointAt(1));
    EXPECT_FALSE(copy.isEqualTo(*curve));

    // The caller owns what copy returns, hence the unique_ptr. The result comes as the base entity
    // type and is cast back below to read its knots.
    std::unique_ptr<OdGeEntity3dImpl> pooled(curve->copy());
    // The knot goes in behind the four start knots, at index 4. The copy made before still has the
    // first end knot, 1, there.
    curve->insertKnot(0.5);
    EXPECT_EQ(0.5, curve->knotAt(4));
    EXPECT_EQ(1.0, static_cast<OdGe_NurbCurve3dImpl&>(*pooled).knotAt(4));

    OdGe_NurbCurve3dImpl assigned;
    assigned = copy;
    // Changed after the assignment, so the assigned curve must keep the old (0, 0, 0) as well as
    // the (9, 9, 9) it took over.
    copy.setControlPointAt(0, OdGePoint3d(5, 5, 5));
    EXPECT_EQ(OdGePoint3d(9, 9, 9), assigned.controlPointAt(1));
    EXPECT_EQ(OdGePoint3d(0, 0, 0), assigned.controlPointAt(0));
}

TEST(OdGe_NurbCurve3dImpl, StoredIntervalRestrictsTheRange)
{
    OdGe_NurbCurve3dImpl curve(3, knotsOf({0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}),
                               pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}, {5, 1, 0}, {6, 0, 0}}),
                               OdGeDoubleArray(), false);
    // The interval starts below the range [0, 4] of an open curve. It is refused, and the range
    // stays as it was.
    EXPECT_FALSE(curve.setInterval(OdGeInterval(-1.0, 3.0)));
    EXPECT_EQ(0.0, curve.startParam());
    EXPECT_FALSE(curve.setInterval(OdGeInterval()));
    EXPECT_TRUE(curve.setInterval(OdGeInterval(2.0, 3.0)));
    EXPECT_EQ(2.0, curve.startParam());
    EXPECT_EQ(3.0, curve.endParam());
    OdGeInterval range;
    curve.getInterval(range);
    EXPECT_EQ(2.0, range.lowerBound());
    EXPECT_TRUE(range.isBounded());
    // The start of the stored interval does not count as on the curve, while a parameter inside it
    // does.
    EXPECT_FALSE(curve.isOn(curve.startParam()));
    EXPECT_TRUE(curve.isOn(2.5));

    auto closed = periodicSquare();
    // The same interval is accepted here: the curve is closed with period 4, so parameters below
    // its start stand for points one period on.
    EXPECT_TRUE(closed->setInterval(OdGeInterval(-1.0, 3.0)));
}

TEST(OdGe_NurbCurve3dImpl, LengthAndParameterOfAPoint)
{
    // Evenly spaced control points on a line give constant speed, so the length over [0, 1] is the
    // distance 3.
    OdGe_NurbCurve3dImpl line(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                              pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}), OdGeDoubleArray(), false);
    EXPECT_NEAR(3.0, line.length(0.0, 1.0, 1e-9), 1e-5);
    EXPECT_EQ(0.0, line.length(0.5, 0.5));
    auto curve = bezier();
    // The inverse of evaluation: (2, 1.5) is the point that the Bezier has at 0.5.
    EXPECT_NEAR(0.5, curve->paramOf(OdGePoint3d(2, 1.5, 0)), 1e-8);
    EXPECT_NEAR(0.0, curve->paramOf(OdGePoint3d(0, 0, 0)), 1e-8);
}

TEST(OdGe_NurbCurve3dImpl, LinearAndPlanar)
{
    OdGe_NurbCurve3dImpl line(3, knotsOf({0, 0, 0, 0, 1, 1, 1, 1}),
                              pointsOf({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3}}), OdGeDoubleArray(), false);
    OdGePlaneImpl plane;
    // A straight curve lies in infinitely many planes, so none is picked and the answer is false.
    EXPECT_FALSE(line.isPlanar(plane));
    OdGeLine3dImpl axis;
    EXPECT_TRUE(line.isLinear(axis));
    // The line found is unbounded: (10, 10, 10) lies on it far beyond the curve's end at (3, 3,
    // 3).
    EXPECT_TRUE(axis.isOn(OdGePoint3d(10, 10, 10)));

    auto curve = bezier();
    EXPECT_TRUE(curve->isPlanar(plane));
    EXPECT_TRUE(plane.isOn(OdGePoint3d(7, -3, 0)));
    EXPECT_FALSE(curve->isLinear(axis));
}

TEST(OdGe_NurbCurve3dImpl, CoincidentControlPointsAreDegenerate)
{
    OdGe_NurbCurve3dImpl dot(2, knotsOf({0, 0, 0, 1, 1, 1}), pointsOf({{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}),
                             OdGeDoubleArray(), false);
    // Starts as the curve's own type, so that the change to kPosition3d can be seen.
    OdGe::EntityId type = OdGe::kNurbCurve3d;
    EXPECT_TRUE(dot.isDegenerate(type));
    EXPECT_EQ(OdGe::kPosition3d, type);
    OdGePoint3dArray samples;
    OdGeDoubleArray params;
    // Sampling has to finish even with a tolerance of zero. A curve shrunk to a point gives two
    // samples, each with its parameter.
    dot.appendSamplePoints(0.0, 1.0, 0.0, samples, &params);
    EXPECT_EQ(2u, samples.length());
    EXPECT_EQ(2u, params.length());

    auto curve = bezier();
    EXPECT_FALSE(curve->isDegenerate(type));
}

TEST(OdGe_NurbCurve3dImpl, SamplesAndBox)
{
    auto curve = bezier();
    OdGePoint3dArray samples;
    OdGeDoubleArray params;
    curve->appendSamplePoints(0.0, 1.0, 0.01, samples, &params);
    ASSERT_GT(samples.length(), 4u);
    EXPECT_EQ(samples.length(), params.length());
    // Samples lie on the curve at the parameters returned with them; they are not merely points
    // within the sampling tolerance.
    for (unsigned i = 0; i < samples.length(); ++i)
        EXPECT_POINT3D_NEAR(curve->evalPoint(params[i]), samples[i], 1e-12);
    const OdGeBoundBlock3dImpl box = curve->orthoBoundBlock();
    OdGePoint3d low;
    OdGePoint3d high;
    box.getMinMaxPoints(low, high);
    EXPECT_NEAR(0.0, low.x, 1e-9);
    EXPECT_NEAR(4.0, high.x, 1e-9);
    // The box fits the curve, not its control polygon: y = 6 t (1 - t) peaks at 1.5, while the
    // control points reach 2.
    EXPECT_NEAR(1.5, high.y, 1e-6);
}

TEST(OdGe_NurbCurve3dImpl, SplitCurves)
{
    auto curve = bezier();
    OdGeCurve3dImpl* first = nullptr;
    OdGeCurve3dImpl* second = nullptr;
    curve->getSplitCurves(0.5, first, second);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Both pieces belong to the caller, so they are taken over before any further check could
    // leave the test.
    std::unique_ptr<OdGeCurve3dImpl> owner1(first);
    std::unique_ptr<OdGeCurve3dImpl> owner2(second);
    EXPECT_EQ(OdGe::kNurbCurve3d, first->type());
    // The pieces keep the parameters of the whole curve: the first ends at 0.5 and the second runs
    // from 0.5 to 1, so both give the split point at 0.5.
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1.5, 0), first->evalPoint(0.5), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1.5, 0), second->evalPoint(0.5), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(4, 0, 0), second->evalPoint(1.0), 1e-12);

    EXPECT_OD_ERROR(curve->getSplitCurves(1.001, first, second), 5);
    OdGeErrorRecorder recorder;
    // Both pointers are filled with something other than null, so that the refused split can be
    // seen to reset them. The pieces from before are not lost, as the owners hold them.
    first = second = reinterpret_cast<OdGeCurve3dImpl*>(curve.get());
    curve->getSplitCurves(-0.001, first, second);
    EXPECT_EQ(std::vector<int>{5}, recorder.reported());
    EXPECT_EQ(nullptr, first);
    EXPECT_EQ(nullptr, second);
}

TEST(OdGe_NurbCurve3dImpl, OperationsLeftToOtherClasses)
{
    auto curve = bezier();
    // The report names the class whose method was reached. This one comes from the spline base
    // class, the others from the NURBS class itself.
    EXPECT_GE_NOT_IMPLEMENTED(curve->continuityAtKnot(4), "OdGeSplineEnt3dImpl::continuityAtKnot", "kNurbCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve->makeOpen(), "OdGe_NurbCurve3dImpl::makeOpen", "kNurbCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve->makeNonPeriodic(), "OdGe_NurbCurve3dImpl::makeNonPeriodic", "kNurbCurve3d");
    OdGeDoubleArray params;
    EXPECT_GE_NOT_IMPLEMENTED(curve->getParamsOfC1Discontinuity(params),
                              "OdGe_NurbCurve3dImpl::getParamsOfC1Discontinuity", "kNurbCurve3d");
}

TEST(OdGe_NurbCurve3dImpl, EndKnotsBeyondFullMultiplicityDropTheirControlPoints)
{
    // The first basis function is zero everywhere: its control point cannot matter.
    OdGe_NurbCurve3dImpl curve(3, knotsOf({0, 0, 0, 0, 0, 1, 1, 1, 1}),
                               pointsOf({{9, 9, 9}, {0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}), OdGeDoubleArray(),
                               false);
    // Full multiplicity for a cubic is four, and the start knot comes five times. Dropping one
    // knot and the point (9, 9, 9) leaves exactly the curve of the helper bezier, hence (2, 1.5)
    // at 0.5.
    EXPECT_EQ(4, curve.numControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}), knotValues(curve.knots()));
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1.5, 0), curve.evalPoint(0.5), 1e-12);
}


TEST(OdGe_NurbCurve3dImpl, ARepeatedRangeStartKnotDropsTheControlPointBeforeTheRange)
{
    // The range starts at t[2] = 0, which t[3] repeats: the first basis function lives on
    // [-1, 0] only, outside the range, and its control point cannot matter. (The periodic
    // form makes such vectors from repeated knots.)
    OdGe_NurbCurve3dImpl curve(2, knotsOf({-1, 0, 0, 0, 1, 2, 2, 2}),
                               pointsOf({{9, 9, 9}, {0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}}), OdGeDoubleArray(),
                               false);
    EXPECT_EQ(4, curve.numControlPoints());
    EXPECT_EQ((std::vector<double>{0, 0, 0, 1, 2, 2, 2}), knotValues(curve.knots()));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve.evalPoint(0.0), 1e-12);
    // At the inner knot 1, between two spans of equal length, the quadratic passes through the
    // middle of its two nearest control points, (1, 2) and (3, 2).
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 2, 0), curve.evalPoint(1.0), 1e-12);
}
TEST(OdGe_NurbCurve3dImpl, DerivativesAboveTheDegreeAreZero)
{
    auto curve = bezier();
    OdGeVector3dArray derivatives;
    // More derivatives are asked for than a cubic has. The array must still hold all five, the
    // fourth and fifth as exact zeros.
    curve->evalPoint(0.25, 5, derivatives);
    ASSERT_EQ(5u, derivatives.length());
    // The third derivative of a cubic Bezier is 6 (P3 - 3 P2 + 3 P1 - P0).
    EXPECT_NEAR(6.0 * (4 - 9 + 3 - 0), derivatives[2].x, 1e-9);
    EXPECT_EQ(0.0, derivatives[3].length());
    EXPECT_EQ(0.0, derivatives[4].length());
}

TEST(OdGe_NurbCurve3dImpl, SamplingFromAboveToBelowGoesThroughTheSeamOfAClosedCurve)
{
    auto closed = periodicSquare();
    OdGePoint3dArray samples;
    OdGeDoubleArray params;
    // The end lies below the start, so it is moved up by the period 4: the samples run from 3
    // through the seam at 4 to 5, with parameters that keep increasing.
    closed->appendSamplePoints(3.0, 1.0, 0.01, samples, &params);
    ASSERT_FALSE(params.isEmpty());
    EXPECT_EQ(3.0, params.first());
    EXPECT_EQ(5.0, params.last());
    EXPECT_POINT3D_NEAR(closed->evalPoint(1.0), samples.last(), 1e-12);
}

TEST(OdGe_NurbCurve3dImpl, CurvesFarFromTheOriginSampleLikeNearOnes)
{
    auto near = bezier();
    auto far = bezier();
    // Near 2e15 neighbouring doubles are 0.25 apart, so the coordinates of the moved curve are
    // coarse. That is why the points are compared within 1.0.
    const OdGeVector3d offset(2e15, 0, 0);
    far->translateBy(offset);
    OdGePoint3dArray nearSamples;
    OdGePoint3dArray farSamples;
    near->appendSamplePoints(0.0, 1.0, 0.01, nearSamples, nullptr);
    far->appendSamplePoints(0.0, 1.0, 0.01, farSamples, nullptr);
    // Equal counts show that the subdivision goes by the curve's shape and not by the size of its
    // coordinates.
    ASSERT_EQ(nearSamples.length(), farSamples.length());
    for (unsigned i = 0; i < nearSamples.length(); ++i)
        EXPECT_POINT3D_NEAR(nearSamples[i] + offset, farSamples[i], 1.0);
}

TEST(OdGe_NurbCurve3dImpl, AnEmptyCurveHasNoBox)
{
    OdGe_NurbCurve3dImpl curve;
    // An empty curve has no extent that could be returned, so the request is reported instead of
    // answered with a made-up box.
    EXPECT_OD_ERROR(curve.orthoBoundBlock(), eInvalidIndex);
}

TEST(OdGe_NurbCurve3dImpl, EqualityLooksAtTheIntervalAndFlags)
{
    auto a = bezier();
    auto b = bezier();
    EXPECT_TRUE(a->isEqualTo(*b));
    b->setAuxFlag(true);
    EXPECT_FALSE(a->isEqualTo(*b));
    b->setAuxFlag(false);
    EXPECT_TRUE(b->setInterval(OdGeInterval(0.0, 0.5)));
    EXPECT_FALSE(a->isEqualTo(*b));
    // The upper bounds differ by 1e-13, which the comparison tolerates, so intervals need not
    // match to the bit.
    EXPECT_TRUE(a->setInterval(OdGeInterval(0.0, 0.5 + 1e-13)));
    EXPECT_TRUE(a->isEqualTo(*b));
    // Knots compare within the point tolerance (an inner knot: the end knots stay as they are).
    const auto twoSpans = [] {
        return OdGe_NurbCurve3dImpl(3, knotsOf({0, 0, 0, 0, 1, 2, 2, 2, 2}),
                                    pointsOf({{0, 0, 0}, {1, 2, 0}, {2, 2, 0}, {3, 1, 0}, {4, 0, 0}}),
                                    OdGeDoubleArray(), false);
    };
    OdGe_NurbCurve3dImpl c = twoSpans();
    OdGe_NurbCurve3dImpl d = twoSpans();
    // The shift of 1e-11 lies between the two tolerances tried: the default one accepts it, 1e-12
    // does not.
    d.setKnotAt(4, 1.0 + 1e-11);
    EXPECT_TRUE(c.isEqualTo(d));
    EXPECT_FALSE(c.isEqualTo(d, OdGeTol(1e-12, 1e-12)));
}

// A returning handler let a periodic definition with decreasing knots go on to the cut that
// clamps its ends, where SISL read past its arrays. After the refusal nothing more is read of the
// definition and no curve is kept.
TEST(OdGe_NurbCurve3dImpl, DecreasingPeriodicKnotsUnderAReturningHandlerAreRefused)
{
    // Five knots fit four periodic points, so the count is right; the fault is the drop from 8.75
    // to -30.
    const OdGeKnotArray knots = knotsOf({8.75, -30, 0, 0, 0});
    const OdGePoint3dArray points = pointsOf({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    OdGeErrorRecorder recorder;
    OdGe_NurbCurve3dImpl curve(3, knots, points, OdGeDoubleArray(), true);
    ASSERT_FALSE(recorder.reported().empty());
    // The number of reports is left open, but each has to be the invalid definition code. In
    // contrast to decreasing knots in a non-periodic definition, no curve is kept.
    for (int code : recorder.reported())
        EXPECT_EQ(144, code);
    EXPECT_EQ(0, curve.numControlPoints());
    auto replaced = bezier();
    replaced->set(3, knots, points, OdGeDoubleArray(), true, true);
    EXPECT_EQ(0, replaced->numControlPoints());
}

// A periodic rational line of two points closes as the segment there and back; its weights
// (which at degree 1 change only the pace) once sent the closing segment far off its line.
TEST(OdGe_NurbCurve3dImpl, APeriodicLineOfTwoPointsClosesAsTheSegmentThereAndBack)
{
    const OdGePoint3d a(1.5, 0, -18.25);
    const OdGePoint3d b(0, -22.25, 6);
    const double open = a.distanceTo(b);  // 32.945...
    for (const std::vector<double>& weights : {std::vector<double>{7.75, 1}, std::vector<double>{}}) {
        SCOPED_TRACE(weights.size());
        // Two points of degree 1 with four knots: here the periodic definition comes with the full
        // knot count, points plus degree plus one, and not with one knot more than points.
        OdGe_NurbCurve3dImpl curve(1, knotsOf({-1.75, 12, 12.25, 22.5}), pointsOf({a, b}), doublesOf(weights), true);
        double period = 0.0;
        EXPECT_TRUE(curve.isPeriodic(period));
        EXPECT_TRUE(curve.isClosed());
        const OdGeVector3d along = (b - a) / open;
        for (int i = 0; i < curve.numControlPoints(); ++i) {
            // Splits the way from a to the control point into t along the segment and a rest
            // across it. The rest must vanish and t must stay between 0 and the segment length, so
            // no control point leaves the segment.
            const OdGeVector3d offset = curve.controlPointAt(i) - a;
            const double t = offset.dotProduct(along);
            EXPECT_NEAR(0.0, (offset - along * t).length(), 1e-9);
            EXPECT_GE(t, -1e-9);
            EXPECT_LE(t, open + 1e-9);
        }
        // There and back is twice the distance, about 65.89, with or without weights, because the
        // weights change the speed and not the path.
        EXPECT_NEAR(2.0 * open, curve.length(curve.startParam(), curve.endParam(), kOdGeDefaultTol), 1e-6);
    }
}
