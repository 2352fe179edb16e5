#include "ge/curves3d/OdGeCurve3dImpl.h"
#include "ge/curves3d/OdGePointOnCurve3dImpl.h"
#include "ge/testing/GeTestArc3d.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;

// A curve that supports nothing of its own.
class BareCurve : public OdGeCurve3dImpl { };
}  // namespace

TEST(OdGeCurve3dImpl, UnsupportedOperationsNameTheCurveBase)
{
    BareCurve curve;
    OdGeInterval range;
    EXPECT_GE_NOT_IMPLEMENTED(curve.getInterval(range), "OdGeCurve3dImpl::getInterval", "kCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.reverseParam(), "OdGeCurve3dImpl::reverseParam", "kCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.copy(), "OdGeCurve3dImpl::copy", "kCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.isEqualTo(curve), "OdGeEntity3dImpl::isEqualTo", "kCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(curve.evalPoint(1.0), "OdGeCurve3dImpl::evalPoint", "kCurve3d");
    double period = 0.0;
    EXPECT_GE_NOT_IMPLEMENTED(curve.isPeriodic(period), "OdGeCurve3dImpl::isPeriodic", "kCurve3d");
    OdGePointOnCurve3dImpl onCurve;
    EXPECT_GE_NOT_IMPLEMENTED(curve.getClosestPointTo(OdGePoint3d::kOrigin, onCurve),
                              "OdGeCurve3dImpl::getClosestPointTo", "kCurve3d");
}

TEST(OdGeCurve3dImpl, SamplingToATolerance)
{
    const GeTestArc3d arc(0.0, kPi / 2.0);
    OdGePoint3dArray points;
    OdGeDoubleArray params;
    arc.getSamplePoints(0.0, kPi / 2.0, 1e-3, points, &params);
    ASSERT_EQ(points.length(), params.length());
    ASSERT_GE(points.length(), 3u);
    EXPECT_EQ(0.0, params[0]);
    EXPECT_EQ(kPi / 2.0, params[params.length() - 1]);
    for (unsigned i = 1; i < points.length(); ++i) {
        EXPECT_LT(params[i - 1], params[i]);
        // Each chord's middle lies within the tolerance of the arc.
        const OdGePoint3d mid((points[i - 1].x + points[i].x) / 2, (points[i - 1].y + points[i].y) / 2, 0.0);
        EXPECT_LE(1.0 - mid.asVector().length(), 1e-3);
    }

    // The same span twice gives the same point twice; nothing is cleared by the append form.
    arc.appendSamplePoints(1.0, 1.0, 0.1, points, nullptr);
    EXPECT_EQ(points[points.length() - 1], points[points.length() - 2]);
}

TEST(OdGeCurve3dImpl, ZeroToleranceMeansTheFinest)
{
    const GeTestArc3d arc(0.0, 1e-6);
    OdGePoint3dArray zero;
    OdGePoint3dArray finest;
    arc.getSamplePoints(0.0, 1e-6, 0.0, zero);
    arc.getSamplePoints(0.0, 1e-6, 1e-15, finest);
    EXPECT_EQ(finest.length(), zero.length());
    EXPECT_GT(zero.length(), 2u);
}

TEST(OdGeCurve3dImpl, SamplingByCount)
{
    struct CountCase {
        const char* name;
        double upper;
        int count;
        unsigned expected;
    };
    const CountCase cases[] = {
        {"negative", kPi, -1, 0}, {"zero", kPi, 0, 0},           {"one", kPi, 1, 1},
        {"two, open", kPi, 2, 2}, {"two, closed", 2 * kPi, 2, 1}, {"five, closed", 2 * kPi, 5, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const GeTestArc3d arc(0.0, c.upper);
        OdGePoint3dArray points;
        OdGeDoubleArray params;
        arc.getSamplePoints(c.count, points, params);
        EXPECT_EQ(c.expected, points.length());
        EXPECT_EQ(c.expected, params.length());
    }
    const GeTestArc3d arc(0.0, kPi);
    OdGePoint3dArray points;
    arc.getSamplePoints(3, points);
    ASSERT_EQ(3u, points.length());
    EXPECT_NEAR(0.0, points[1].x, 1e-15);
    EXPECT_NEAR(1.0, points[1].y, 1e-15);
}

TEST(OdGeCurve3dImpl, AnUnboundedRangeSamplesNothing)
{
    const GeTestArc3d arc(0.0, kPi);
    OdGeInterval unbounded;
    OdGePoint3dArray points;
    points.append(OdGePoint3d(5.0, 5.0, 5.0));
    EXPECT_FALSE(arc.appendSamplePoints(&unbounded, 0.1, points));
    EXPECT_EQ(1u, points.length());
    arc.getSamplePoints(&unbounded, 0.1, points);
    EXPECT_EQ(0u, points.length());
    EXPECT_TRUE(arc.appendSamplePoints(nullptr, 0.1, points));
    EXPECT_GT(points.length(), 2u);
}

TEST(OdGeCurve3dImpl, ClosednessAndPointTests)
{
    EXPECT_TRUE(GeTestArc3d(0.0, 2 * kPi).isClosed());
    EXPECT_FALSE(GeTestArc3d(0.0, kPi).isClosed());

    // The start point counts as on the curve even when paramOf is not supported.
    OdGeErrorRecorder recorder;
    const GeTestArc3d arc(0.0, kPi);
    double param = 7.0;
    EXPECT_TRUE(arc.isOn(OdGePoint3d(1.0, 0.0, 0.0), param));
    EXPECT_EQ(0.0, param);
    EXPECT_FALSE(arc.isOn(OdGePoint3d(0.0, 1.0, 0.0), param));
    EXPECT_EQ(std::vector<int>({3, 3, 3}), recorder.reported());   // paramOf, paramOf, isOn(param)
}

TEST(OdGeCurve3dImpl, MeasuringThroughSamples)
{
    const GeTestArc3d arc(0.0, kPi);
    EXPECT_NEAR(kPi, arc.length(), 1e-9);
    EXPECT_EQ(0.0, arc.length(1.0, 1.0));
    EXPECT_NEAR(kPi / 2.0, arc.length(kPi / 2.0, 0.0), 1e-9);

    EXPECT_NEAR(1.0, arc.paramAtLength(0.0, 1.0, true, 1e-9), 1e-6);
    EXPECT_EQ(kPi, arc.paramAtLength(0.0, 10.0, true, 1e-9));    // beyond the end: the end
    EXPECT_NEAR(2.0, arc.paramAtLength(3.0, 1.0, false, 1e-9), 1e-6);
    EXPECT_OD_ERROR(arc.paramAtLength(1.0, 2.0, false, 1e-9), eInvalidInput);

    const OdGePoint3d near = arc.closestPointTo(OdGePoint3d(0.0, 2.0, 0.0), OdGeTol(1e-6, 1e-6));
    EXPECT_NEAR(1.0, near.y, 1e-6);
    EXPECT_NEAR(1.0, arc.distanceTo(OdGePoint3d(0.0, 2.0, 0.0), OdGeTol(1e-6, 1e-6)), 1e-6);
}
