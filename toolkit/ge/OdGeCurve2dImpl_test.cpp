/*
 * Checks what a curve class inherits when it overrides only a few primitives, using a small
 * parabola class, with arcs, lines and segments for the closed, unbounded and straight cases.
 * Expected numbers come from the parabola's formula or from its ten-chord sample polyline.
 * Failures are checked both as exceptions and with handlers that return or throw another error.
 * The error handler is global, so a test that replaces it has to put the earlier one back for the
 * tests that follow.
 */
#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeCurve2dImpl.h"
#include "ge/OdGeLine2d.h"
#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>

namespace {
// The parabola y = x^2 for x in [0, 2], parameterised by x. It supplies only what a new curve
// class must (interval, evaluation, end points, sampling over a range, paramOf) and leaves the
// rest to the curve base; in particular it has no transformBy.
class Parabola : public OdGeCurve2dImpl {
public:
    using OdGeCurve2dImpl::appendSamplePoints;
    using OdGeCurve2dImpl::evalPoint;
    using OdGeCurve2dImpl::getInterval;

    void getInterval(OdGeInterval& range) const override { range.set(0.0, 2.0); }
    OdGePoint2d evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const override
    {
        // The one-argument evalPoint passes 0 here, which leaves the array empty.
        derivatives.resize(unsigned(numDeriv));
        return OdGePoint2d(param, param * param);
    }
    bool hasStartPoint(OdGePoint2d& point) const override
    {
        point = OdGePoint2d(0.0, 0.0);
        return true;
    }
    bool hasEndPoint(OdGePoint2d& point) const override
    {
        point = OdGePoint2d(2.0, 4.0);
        return true;
    }
    double paramOf(const OdGePoint2d& point, const OdGeTol&) const override { return point.x; }
    // Ten equal parameter steps.
    void appendSamplePoints(double fromParam, double toParam, double, OdGePoint2dArray& pointArray,
                            OdGeDoubleArray* pParamArray) const override
    {
        // Both ends are included, so [0, 2] gives 11 points 0.2 apart in x. The tolerance is
        // ignored, which keeps the expected values below fixed.
        for (int k = 0; k <= 10; ++k) {
            const double t = fromParam + (toParam - fromParam) * k / 10.0;
            pointArray.append(evalPoint(t));
            if (pParamArray)
                pParamArray->append(t);
        }
    }
};

constexpr double kPi = 3.141592653589793;
}  // namespace

// The shorthands end in transformBy, which Parabola does not override, so the error names that
// method and not the one called. The type reads kCurve2d because type() is inherited as well.
TEST(OdGeCurve2dImpl, TransformShorthandsNeedTransformBy)
{
    Parabola curve;
    EXPECT_GE_NOT_IMPLEMENTED(curve.translateBy(OdGeVector2d(1.0, 0.0)), "OdGeEntity2dImpl::transformBy", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.rotateBy(1.0, OdGePoint2d()), "OdGeEntity2dImpl::transformBy", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.scaleBy(2.0, OdGePoint2d()), "OdGeEntity2dImpl::transformBy", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.mirror(OdGeLine2d(OdGePoint2d(), OdGeVector2d(1.0, 0.0))),
                              "OdGeEntity2dImpl::transformBy", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.copy(), "OdGeCurve2dImpl::copy", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.reverseParam(), "OdGeCurve2dImpl::reverseParam", "kCurve2d");
    EXPECT_EQ(OdGe::kCurve2d, curve.type());
    EXPECT_TRUE(curve.isKindOf(OdGe::kEntity2d));
    EXPECT_FALSE(curve.isKindOf(OdGe::kLinearEnt2d));
}

TEST(OdGeCurve2dImpl, AReturningHandlerGivesTheNeutralResult)
{
    // With this recorder in place an error is noted and control returns, so the calls below run on
    // to their fallback results.
    OdGeErrorRecorder handler;
    Parabola curve;
    EXPECT_EQ(&curve, &curve.translateBy(OdGeVector2d(1.0, 0.0)));
    EXPECT_EQ(0.0, curve.distanceTo(OdGePoint2d(5.0, 5.0)));
    EXPECT_EQ(nullptr, curve.copy());
    double period = 7.0;
    EXPECT_FALSE(curve.isPeriodic(period));
    // The failed query must leave the caller's variable alone.
    EXPECT_EQ(7.0, period);
    const OdGeBoundBlock2dImpl block = OdGeCircArc2dImpl().boundBlock(OdGeInterval(0.0, 1.0));
    EXPECT_TRUE(block.isBox());
    // One entry for each failing call, in order: translateBy, distanceTo, copy, isPeriodic and the
    // arc's boundBlock.
    EXPECT_EQ((std::vector<int>{3, 3, 3, 3, 3}), handler.reported());
}

TEST(OdGeCurve2dImpl, AnotherErrorFromTheHandlerPassesUnchanged)
{
    struct Handler {
        static void throwFive(int) { throw OdError(OdResult(5)); }
    };
    // Kept so that it can be put back at the end; otherwise failures in later tests would raise
    // error 5 too.
    const OdGeContext::ErrorFunc previous = OdGeContext::gErrorFunc;
    OdGeContext::gErrorFunc = &Handler::throwFive;
    EXPECT_OD_ERROR(Parabola().reverseParam(), 5);
    OdGeContext::gErrorFunc = previous;
}

TEST(OdGeCurve2dImpl, SampleByCount)
{
    OdGePoint2dArray points;
    Parabola().getSamplePoints(5, points);
    ASSERT_EQ(5u, points.length());
    // The step is (2 - 0) / 4 = 0.5, so the second sample is at x = 0.5.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 0.25), points[1], 1e-15);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 4.0), points[4], 0.0);

    // Count 2: both ends of an open curve, only the start of a closed one.
    Parabola().getSamplePoints(2, points);
    EXPECT_EQ(2u, points.length());
    OdGeCircArc2dImpl().getSamplePoints(2, points);
    // With two samples there are no inner points, and the end coincides with the start, so only
    // the start remains.
    ASSERT_EQ(1u, points.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 0.0), points[0], 0.0);

    // Count 1, or an unbounded curve: nothing.
    Parabola().getSamplePoints(1, points);
    EXPECT_EQ(0u, points.length());
    OdGeLine2dImpl(OdGePoint2d(), OdGeVector2d(1.0, 0.0)).getSamplePoints(5, points);
    // getSamplePoints clears the array before the range is examined, so an unbounded curve leaves
    // it empty.
    EXPECT_EQ(0u, points.length());

    // Appending keeps what was there.
    points.append(OdGePoint2d(9.0, 9.0));
    Parabola().appendSamplePoints(3, points);
    // One existing point plus three new ones, at x = 0, 1 and 2.
    ASSERT_EQ(4u, points.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(9.0, 9.0), points[0], 0.0);
}

TEST(OdGeCurve2dImpl, LengthThroughSamples)
{
    const Parabola curve;
    // The sample polyline of ten chords under-estimates the arc length slightly.
    const double exact = (2.0 * std::sqrt(17.0) + std::asinh(4.0) / 2.0) / 2.0;
    // The exact length is about 4.647; the tolerance leaves room for the shortfall of the chords.
    EXPECT_NEAR(exact, curve.length(), 2e-2);
    EXPECT_LT(curve.length(), exact);
    // Equal ends return 0 before any sampling takes place.
    EXPECT_EQ(0.0, curve.length(1.0, 1.0));
    // The line's infinite range fails in the whole-curve overload, and the error carries the
    // line's own type.
    EXPECT_GE_NOT_IMPLEMENTED(OdGeLine2dImpl(OdGePoint2d(), OdGeVector2d(1.0, 0.0)).length(), "OdGeCurve2dImpl::length",
                              "kLine2d");
}

TEST(OdGeCurve2dImpl, ParamAtLength)
{
    const Parabola curve;
    // Interpolated on the sample chords: the first one runs from (0, 0) to (0.2, 0.04).
    EXPECT_NEAR(0.2 * 0.1 / std::hypot(0.2, 0.04), curve.paramAtLength(0.0, 0.1, true), 1e-15);
    // The first chord already exceeds a length of 0, and interpolating by nothing gives back the
    // starting parameter.
    EXPECT_EQ(0.0, curve.paramAtLength(0.0, 0.0, true));
    // Forward, a distance beyond the end stops at the upper bound without an error.
    EXPECT_EQ(2.0, curve.paramAtLength(0.0, 100.0, true));
    // The last chord runs from (1.8, 3.24) to (2, 4), so its length is hypot(0.2, 0.76). Half of
    // it backwards from 2 gives 1.9.
    EXPECT_NEAR(2.0 - 0.2 * 0.5, curve.paramAtLength(2.0, 0.5 * std::hypot(0.2, 0.76), false), 1e-15);
    // Backward, the same excess is an error.
    EXPECT_OD_ERROR(curve.paramAtLength(1.0, 100.0, false), 5);
    OdGeErrorRecorder handler;
    // When the handler returns, the lower bound comes back after the single report.
    EXPECT_EQ(0.0, curve.paramAtLength(1.0, 100.0, false));
    EXPECT_EQ(1u, handler.reported().size());
}

TEST(OdGeCurve2dImpl, IsOnWithParameter)
{
    const Parabola curve;
    double param = -1.0;
    // The end points are on the curve without asking isOn by parameter.
    EXPECT_TRUE(curve.isOn(OdGePoint2d(2.0, 4.0), param, OdGeContext::gTol));
    // paramOf returns the point's x, here 2, and param receives it although the end test decides
    // the answer.
    EXPECT_EQ(2.0, param);
    EXPECT_TRUE(curve.isOn(OdGePoint2d(0.0, 0.0)));
    // An interior point passes neither end test, so it reaches isOn by parameter, which Parabola
    // does not supply.
    EXPECT_GE_NOT_IMPLEMENTED(curve.isOn(OdGePoint2d(1.0, 1.0)), "OdGeCurve2dImpl::isOn", "kCurve2d");
    // The ends (0, 0) and (2, 4) do not coincide.
    EXPECT_FALSE(curve.isClosed());
}

TEST(OdGeCurve2dImpl, ClosestPointsNeedTheCurvesOwnSearch)
{
    const Parabola curve;
    OdGePoint2d onOther;
    // Both closestPointTo forms reach getClosestPointTo, so the error names that method.
    EXPECT_GE_NOT_IMPLEMENTED(curve.closestPointTo(OdGePoint2d(1.0, 0.0)), "OdGeCurve2dImpl::getClosestPointTo",
                              "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.closestPointTo(Parabola(), onOther), "OdGeCurve2dImpl::getClosestPointTo",
                              "kCurve2d");
}

TEST(OdGeCurve2dImpl, AreaThroughAPolylineApproximation)
{
    double value = -1.0;
    // A straight segment encloses nothing with its chord.
    EXPECT_TRUE(OdGeLineSeg2dImpl(OdGePoint2d(0.0, 0.0), OdGePoint2d(3.0, 4.0)).area(0.0, 1.0, value));
    EXPECT_NEAR(0.0, value, 1e-15);
    // The parabola's sample polyline closed along its chord: close to the exact 4/3.
    EXPECT_TRUE(Parabola().area(0.0, 2.0, value));
    // The chord bounds an area of 4 and the curve one of 8/3, which leaves 4/3. Each of the ten
    // sample chords cuts off 0.2^3 / 6, so the polyline gives about 1.32, within the tolerance.
    EXPECT_NEAR(4.0 / 3.0, value, 2e-2);
    int count = 0;
    EXPECT_TRUE(Parabola().approximatedTest(count));
    // Ten steps make eleven vertices, and a polyline without arcs makes the call return true.
    EXPECT_EQ(11, count);
    // For the full circle only success is checked, not the value.
    EXPECT_TRUE(OdGeCircArc2dImpl().area(0.0, 2.0 * kPi, value));
}

TEST(OdGeCurve2dImpl, UnsupportedOperationsNameTheMethod)
{
    const Parabola curve;
    OdGeVector2dArray derivatives;
    EXPECT_GE_NOT_IMPLEMENTED(curve.distanceTo(Parabola()), "OdGeCurve2dImpl::distanceTo", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.boundBlock(), "OdGeCurve2dImpl::boundBlock", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.orthoBoundBlock(), "OdGeCurve2dImpl::orthoBoundBlock", "kCurve2d");
    OdGeCurve2dImpl* piece1 = nullptr;
    OdGeCurve2dImpl* piece2 = nullptr;
    // The pieces start as null because the call is expected to fail before it assigns them.
    EXPECT_GE_NOT_IMPLEMENTED(curve.getSplitCurves(1.0, piece1, piece2), "OdGeCurve2dImpl::getSplitCurves", "kCurve2d");
    OdGe::EntityId degenerate = OdGe::kEntity2d;
    EXPECT_GE_NOT_IMPLEMENTED(curve.isDegenerate(degenerate), "OdGeCurve2dImpl::isDegenerate", "kCurve2d");
    OdArray<OdGeCurve2dImpl*> curves;
    OdArray<int> fresh;
    EXPECT_GE_NOT_IMPLEMENTED(curve.explode(curves, fresh), "OdGeCurve2dImpl::explode", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.getTrimmedOffset(1.0, curves, 0), "OdGeCurve2dImpl::getTrimmedOffset", "kCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(Parabola().setInterval(OdGeInterval(0.0, 1.0)), "OdGeCurve2dImpl::setInterval",
                              "kCurve2d");
    // The plain entity base fails under its own class name and type, not those of the curve base.
    OdGeEntity2dImpl base;
    EXPECT_GE_NOT_IMPLEMENTED(base.isOn(OdGePoint2d()), "OdGeEntity2dImpl::isOn", "kEntity2d");
    EXPECT_GE_NOT_IMPLEMENTED(base.copy(), "OdGeEntity2dImpl::copy", "kEntity2d");
    // The base comparison answers false even for the object itself, and does so without reporting
    // an error.
    EXPECT_FALSE(base.isEqualTo(base));
}
