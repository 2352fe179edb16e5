/*
 * Exercises a NURBS curve that is built by interpolating fit points rather than from given knots
 * and control points. Fit data go in through the fit constructor, mostly by way of the natural
 * helper, or through setFitData on an empty curve; the tests then read back knots, control points
 * and evaluated points. The chosen knot parameterization decides the parameter of each fit point,
 * so many expected knots are running sums of chord lengths. Fit data and the curve made from them
 * are separate things: edits rebuild the curve, and a purge drops the data but keeps the curve.
 */
#include "ge/spline/OdGe_NurbCurve3dImpl.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ge/OdGeTol.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/NurbsTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

namespace {

// Fit points without end tangents.
OdGe_NurbCurve3dImpl natural(const OdGePoint3dArray& points, int knotParam = OdGe_NurbCurve3dImpl::kChord,
                             const OdGeTol& fitTol = OdGeTol(kOdGeDefaultTol, kOdGeDefaultTol))
{
    // With both flags false the two zero vectors merely fill the tangent arguments. The ends are
    // then free, and UniformKnotsAndInterpolation checks that the second derivative vanishes at
    // the start.
    return OdGe_NurbCurve3dImpl(3, points, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity, false, false, knotParam,
                                fitTol);
}

}

// Fit points near 1e300 once gave infinite chord parameters, NaN ones NaN knots, and SISL
// crashed on what the interpolation made of them.
TEST(OdGe_NurbCurve3dImplFit, UnsoundFitDataBuildNoCurve)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<OdGePoint3d> points;
        OdGeVector3d tangent;
    };
    const Case cases[] = {
        {"points near the largest double", {{0, 0, 0}, {1e300, 0, 0}, {-1e300, 1e300, 0}}, OdGeVector3d::kXAxis},
        {"a NaN point", {{0, 0, 0}, {1, nan, 0}, {2, 0, 0}}, OdGeVector3d::kXAxis},
        {"an infinite point", {{0, 0, 0}, {1, 1, 0}, {std::numeric_limits<double>::infinity(), 0, 0}},
         OdGeVector3d::kXAxis},
        {"a NaN tangent", {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, OdGeVector3d(nan, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int knotParam : {OdGe_NurbCurve3dImpl::kChord, OdGe_NurbCurve3dImpl::kSqrtChord,
                              OdGe_NurbCurve3dImpl::kUniform}) {
            // Constructing the curve reports nothing, even from such data. The curve is made when
            // it is first queried, which is why the error is expected from numControlPoints below.
            const OdGe_NurbCurve3dImpl curve(3, pointsOf(c.points), c.tangent, c.tangent, true, true, knotParam,
                                             OdGeTol(kOdGeDefaultTol, kOdGeDefaultTol));
            EXPECT_OD_ERROR(curve.numControlPoints(), 144);
            // Under the recorder a report returns to the code that raised it, so both queries must
            // come back with zero on their own. That 144 is recorded again shows that the first
            // failure did not settle the matter.
            OdGeErrorRecorder recorder;
            EXPECT_EQ(0, curve.numControlPoints());
            EXPECT_EQ(0.0, curve.length(0.0, 1.0));
            EXPECT_EQ(144, recorder.reported().at(0));
        }
    }
}

// A single point spans no parameter range, so there is fit data but no curve. Evaluation then
// falls back to the origin, not to the point (1, 2, 3) that was given.
TEST(OdGe_NurbCurve3dImplFit, OneFitPointMakesNoCurve)
{
    OdGe_NurbCurve3dImpl curve = natural(pointsOf({{1, 2, 3}}));
    EXPECT_TRUE(curve.hasFitData());
    EXPECT_EQ(0, curve.numControlPoints());
    EXPECT_EQ(OdGePoint3d::kOrigin, curve.evalPoint(0.0));
}

TEST(OdGe_NurbCurve3dImplFit, TwoFitPointsGiveAStraightCubic)
{
    OdGe_NurbCurve3dImpl curve = natural(pointsOf({{0, 0, 0}, {3, 0, 0}}));
    ASSERT_EQ(4, curve.numControlPoints());
    EXPECT_EQ(3, curve.degree());
    // Without tangents the cubic over one span is the straight segment with its control points at
    // the thirds: x = 0, 1, 2, 3.
    for (int i = 0; i < 4; ++i)
        EXPECT_POINT3D_NEAR(OdGePoint3d(i, 0, 0), curve.controlPointAt(i), 1e-12);
    // The chord parameterization makes the range as long as the segment, here 3.
    EXPECT_EQ(3.0, curve.endParam());
}

TEST(OdGe_NurbCurve3dImplFit, UniformKnotsAndInterpolation)
{
    const OdGePoint3dArray fit = pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 1, 1}});
    OdGe_NurbCurve3dImpl curve = natural(fit, OdGe_NurbCurve3dImpl::kUniform);
    // The three points get the parameters 0, 1, 2 and the cubic's end knots are fourfold. Nine
    // knots less the order 4 leave five control points: one for each fit point and two for the end
    // conditions.
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 1, 2, 2, 2, 2}), knotValues(curve.knots()));
    for (int i = 0; i < 3; ++i)
        EXPECT_POINT3D_NEAR(fit[unsigned(i)], curve.evalPoint(double(i)), 1e-12);
    // Natural ends: no second derivative at either end.
    OdGeVector3dArray derivatives;
    // The derivative array starts at the first derivative, so index 1 holds the second.
    curve.evalPoint(0.0, 2, derivatives);
    EXPECT_NEAR(0.0, derivatives[1].length(), 1e-9);
}

TEST(OdGe_NurbCurve3dImplFit, ChordAndSquareRootKnots)
{
    // The chords are 4 and 9 long. Chord knots add them up to 4 and 13; square root knots add 2
    // and 3 to reach 2 and 5.
    const OdGePoint3dArray fit = pointsOf({{0, 0, 0}, {4, 0, 0}, {4, 9, 0}});
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 4, 13, 13, 13, 13}), knotValues(natural(fit).knots()));
    EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 2, 5, 5, 5, 5}),
              knotValues(natural(fit, OdGe_NurbCurve3dImpl::kSqrtChord).knots()));
    // Without a known parameterization no knots can be derived, and the curve stays empty.
    EXPECT_EQ(0, natural(fit, OdGe_NurbCurve3dImpl::kNotDefinedKnotParam).numControlPoints());
}

TEST(OdGe_NurbCurve3dImplFit, EndTangentsAreHonoured)
{
    OdGe_NurbCurve3dImpl curve;
    curve.setFitData(pointsOf({{0, 0, 0}, {2, 0, 0}}), OdGeVector3d(0, 1, 0), OdGeVector3d(0, -1, 0),
                     OdGe_NurbCurve3dImpl::kChord);
    OdGeVector3dArray derivatives;
    curve.evalPoint(curve.startParam(), 1, derivatives);
    // The derivative matches the given unit vector in length as well as direction. It is added to
    // the origin because the macro compares points.
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 1, 0), OdGePoint3d::kOrigin + derivatives[0], 1e-12);
    curve.evalPoint(curve.endParam(), 1, derivatives);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, -1, 0), OdGePoint3d::kOrigin + derivatives[0], 1e-12);
}

TEST(OdGe_NurbCurve3dImplFit, ConsecutiveDuplicatesAreDropped)
{
    OdGe_NurbCurve3dImpl curve;
    // The repeated first point goes when the data are set, so two of the three points remain.
    curve.setFitData(pointsOf({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}), OdGeVector3d::kIdentity, OdGeVector3d::kIdentity,
                     OdGe_NurbCurve3dImpl::kChord);
    EXPECT_EQ(2, curve.numFitPoints());
    // A point equal to the last one within the fit tolerance is already there.
    EXPECT_TRUE(curve.addFitPointAt(2, OdGePoint3d(1, 0, 0)));
    EXPECT_EQ(2, curve.numFitPoints());
    // An index equal to the number of points appends. Setting or reading a point at that same
    // index fails, as the calls with index 3 show.
    EXPECT_TRUE(curve.addFitPointAt(2, OdGePoint3d(2, 1, 0)));
    EXPECT_EQ(3, curve.numFitPoints());
    EXPECT_FALSE(curve.addFitPointAt(5, OdGePoint3d(2, 1, 0)));
    EXPECT_FALSE(curve.setFitPointAt(3, OdGePoint3d(2, 1, 0)));
    EXPECT_FALSE(curve.deleteFitPointAt(-1));
    OdGePoint3d point;
    EXPECT_TRUE(curve.getFitPointAt(2, point));
    EXPECT_EQ(OdGePoint3d(2, 1, 0), point);
    EXPECT_FALSE(curve.getFitPointAt(3, point));
}

TEST(OdGe_NurbCurve3dImplFit, CustomKnotsAreFrozen)
{
    OdGe_NurbCurve3dImpl curve = natural(pointsOf({{0, 0, 0}, {1, 0, 0}, {1, 5, 0}}));
    const std::vector<double> before = knotValues(curve.knots());
    EXPECT_TRUE(curve.setFitKnotParameterization(OdGe_NurbCurve3dImpl::kCustom));
    // Under chord knots the last chord would shrink from 5 to 1 and the end knot from 6 to 2. With
    // custom knots the old vector stays and the interpolation is solved again over it, so the end
    // point still moves.
    EXPECT_TRUE(curve.setFitPointAt(2, OdGePoint3d(1, 1, 0)));
    EXPECT_EQ(before, knotValues(curve.knots()));
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), curve.endPoint(), 1e-12);
}

TEST(OdGe_NurbCurve3dImplFit, KnotsFormChecksTheKnotCount)
{
    OdGe_NurbCurve3dImpl curve;
    OdGeKnotArray knots;
    // A cubic through two points with both end tangents has four control points and therefore
    // eight knots. Four do not match, which is reported as 5.
    knots.resize(4);
    EXPECT_OD_ERROR(curve.setFitData(knots, pointsOf({{0, 0, 0}, {1, 0, 0}}), OdGeVector3d::kXAxis,
                                     OdGeVector3d::kXAxis, OdGeContext::gTol, false),
                    5);
}

TEST(OdGe_NurbCurve3dImplFit, CoincidentFitPointsStillInterpolateTheEnds)
{
    OdGe_NurbCurve3dImpl curve = natural(pointsOf({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}}));
    // Changing a single point keeps duplicates: the first span becomes empty.
    EXPECT_TRUE(curve.setFitPointAt(1, OdGePoint3d(0, 0, 0)));
    EXPECT_EQ(3, curve.numFitPoints());
    // The first chord is now zero, so the first two fit points share a parameter. The
    // interpolation must cope with that empty span and still meet both ends.
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), curve.startPoint(), 1e-12);
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1, 0), curve.endPoint(), 1e-12);
}

struct RelaxCase {
    const char* name;
    OdGePoint3d middle;
    // Where the curve must be at the parameter of the middle fit point.
    OdGePoint3d passedThrough;
};

// The Bezier through the ends along unit x tangents is the x axis, reached at x = 1.5 for the
// middle fit point: within the fit tolerance the point moves onto it, else by the tolerance.
const RelaxCase kRelaxCases[] = {
    {"within the tolerance", {1.5, 0.2, 0}, {1.5, 0, 0}},
    {"beyond the tolerance", {1.5, 2.0, 0}, {1.5, 1.5, 0}},
};

TEST(OdGe_NurbCurve3dImplFit, FitToleranceRelaxesTheInterpolation)
{
    for (const RelaxCase& c : kRelaxCases) {
        SCOPED_TRACE(c.name);
        OdGe_NurbCurve3dImpl curve;
        curve.setFitData(pointsOf({{0, 0, 0}, c.middle, {3, 0, 0}}), OdGeVector3d::kXAxis, OdGeVector3d::kXAxis,
                         OdGe_NurbCurve3dImpl::kChord, OdGeTol(0.5, 0.5));
        // Index 4 is the first knot after the fourfold start, which is the parameter of the middle
        // fit point.
        EXPECT_POINT3D_NEAR(c.passedThrough, curve.evalPoint(curve.knotAt(4)), 1e-9);
        EXPECT_POINT3D_NEAR(OdGePoint3d(3, 0, 0), curve.endPoint(), 1e-12);
        // The fit data stay as given.
        OdGePoint3d middle;
        curve.getFitPointAt(1, middle);
        EXPECT_EQ(c.middle, middle);
    }
}

TEST(OdGe_NurbCurve3dImplFit, PurgeKeepsTheInterpolatedCurve)
{
    OdGe_NurbCurve3dImpl plain;
    // A curve that has no fit data has nothing to purge and says so with false.
    EXPECT_FALSE(plain.purgeFitData());
    OdGe_NurbCurve3dImpl curve = natural(pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}));
    // Taken before the purge, to show afterwards that the shape is unchanged.
    const OdGePoint3d middle = curve.evalPoint(curve.knotAt(4));
    EXPECT_TRUE(curve.purgeFitData());
    EXPECT_FALSE(curve.hasFitData());
    EXPECT_EQ(5, curve.numControlPoints());
    EXPECT_POINT3D_NEAR(middle, curve.evalPoint(curve.knotAt(4)), 1e-12);
    bool startDefined = true;
    bool endDefined = true;
    OdGeVector3d start;
    OdGeVector3d end;
    EXPECT_FALSE(curve.getFitTangents(start, end, startDefined, endDefined));
}

TEST(OdGe_NurbCurve3dImplFit, FitDataComparison)
{
    const OdGePoint3dArray fit = pointsOf({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    OdGe_NurbCurve3dImpl a = natural(fit);
    OdGe_NurbCurve3dImpl b = natural(fit);
    EXPECT_TRUE(a.isEqualTo(b));
    b.setFitKnotParameterization(OdGe_NurbCurve3dImpl::kUniform);
    EXPECT_FALSE(a.isEqualTo(b));
    OdGe_NurbCurve3dImpl c = natural(fit);
    // The purged curve still has the same shape, yet it differs from a: equality takes the fit
    // data into account.
    c.purgeFitData();
    EXPECT_FALSE(a.isEqualTo(c));
}
