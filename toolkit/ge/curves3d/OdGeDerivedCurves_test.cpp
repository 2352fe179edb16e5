#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/curves3d/OdGeCachingCurve3dImpl.h"
#include "ge/curves3d/OdGeLengthScaledCurve3dImpl.h"
#include "ge/curves3d/OdGeOffsetCurve3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;

OdGePolyline3d threeSamples()
{
    const OdGePoint3d points[] = {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    return OdGePolyline3d(3, points);
}
}  // namespace

TEST(OdGeCachingCurve3dImpl, AnswersFromItsTable)
{
    const OdGePolyline3d source = threeSamples();
    const OdGeCachingCurve3dImpl cache(source, 0.1);
    EXPECT_EQ(OdGe::kExternalCurve3d, cache.type());
    EXPECT_TRUE(cache.isKindOf(OdGe::kCurve3d));
    OdGeInterval range;
    cache.getInterval(range);
    EXPECT_EQ(0.0, range.lowerBound());
    EXPECT_EQ(10.0, range.upperBound());
    EXPECT_EQ(OdGePoint3d(2.5, 0, 0), cache.evalPoint(2.5));
    EXPECT_EQ(5.0, cache.length(2.5, 7.5));
    EXPECT_EQ(2.0, cache.length(1.0, 3.0));
    EXPECT_EQ(7.5, cache.paramAtLength(2.5, 5.0, true));
    EXPECT_EQ(10.0, cache.paramAtLength(7.5, 10.0, true));   // clamped to the last parameter
    EXPECT_EQ(0.0, cache.paramAtLength(7.5, 10.0, false));
    EXPECT_EQ(2.5, cache.paramAtLength(7.5, 5.0, false));
    EXPECT_OD_ERROR(cache.evalPoint(15.0), eSingularMatrix);
    OdGeVector3dArray derivatives;
    cache.evalPoint(6.0, 2, derivatives);
    EXPECT_EQ(OdGeVector3d(1, 0, 0), derivatives[0]);
    EXPECT_EQ(OdGeVector3d::kIdentity, derivatives[1]);
    OdGePoint3d end;
    EXPECT_TRUE(cache.hasEndPoint(end));
    EXPECT_EQ(OdGePoint3d(10, 0, 0), end);
    std::unique_ptr<OdGeEntity3dImpl> copy(cache.copy());
    EXPECT_TRUE(copy->isEqualTo(cache));
}

TEST(OdGeCachingCurve3dImpl, ARepeatedSampleAddsNoSpan)
{
    // A repeated first vertex is sampled twice at parameter 0: the table's first span is empty.
    const OdGePoint3d points[] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}};
    const OdGePolyline3d source(3, points);
    const OdGeCachingCurve3dImpl cache(source, 0.1);
    EXPECT_EQ(OdGePoint3d(0, 0, 0), cache.evalPoint(0.0));
    OdGeVector3dArray derivatives;
    EXPECT_EQ(OdGePoint3d(0, 0, 0), cache.evalPoint(0.0, 1, derivatives));
    EXPECT_FALSE(std::isnan(derivatives[0].x));
    EXPECT_EQ(0.5, cache.length(0.0, 0.5));
    EXPECT_EQ(OdGePoint3d(0.5, 0, 0), cache.evalPoint(0.5));
}

TEST(OdGeCachingCurve3dImpl, RefusesOutright)
{
    const OdGePolyline3d source = threeSamples();
    OdGeCachingCurve3dImpl cache(source, 0.1);
    OdGeErrorRecorder recorder;   // a returning handler does not soften the refusal
    EXPECT_OD_ERROR(cache.transformBy(OdGeMatrix3d::kIdentity), eNotImplementedYet);
    EXPECT_OD_ERROR(cache.reverseParam(), eNotImplementedYet);
    EXPECT_OD_ERROR(cache.paramOf(OdGePoint3d::kOrigin), eNotImplementedYet);
    OdGePoint3dArray points;
    EXPECT_OD_ERROR(cache.getSamplePoints(0.0, 1.0, 0.1, points), eNotImplementedYet);
    EXPECT_TRUE(recorder.reported().empty());
    EXPECT_EQ(nullptr, cache.project(OdGePlaneImpl(), OdGeVector3d::kZAxis));   // reported, then null
    EXPECT_EQ(std::vector<int>({3}), recorder.reported());
}

TEST(OdGeLengthScaledCurve3dImpl, ScalesLengths)
{
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdGeLengthScaledCurve3dImpl scaled(segment, 2.0);
    EXPECT_EQ(20.0, scaled.length(0.0, 1.0));
    EXPECT_EQ(0.5, scaled.paramAtLength(0.0, 10.0, true));
    OdGeInterval range;
    scaled.getInterval(range);
    EXPECT_EQ(1.0, range.upperBound());
    EXPECT_EQ(OdGe::kCurve3d, scaled.type());
    EXPECT_OD_ERROR(scaled.evalPoint(0.5), eNotImplementedYet);
    OdGePoint3d start;
    EXPECT_OD_ERROR(scaled.hasStartPoint(start), eNotImplementedYet);
    std::unique_ptr<OdGeEntity3dImpl> copy(scaled.copy());
    EXPECT_TRUE(copy->isEqualTo(scaled));
    EXPECT_FALSE(OdGeLengthScaledCurve3dImpl(segment, 3.0).isEqualTo(scaled));
}

TEST(OdGeOffsetCurve3dImpl, OffsetsSideways)
{
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    OdGeOffsetCurve3dImpl offset(segment, OdGeVector3d(0, 0, 5), 2.0);
    EXPECT_EQ(OdGe::kOffsetCurve3d, offset.type());
    EXPECT_EQ(OdGeVector3d(0, 0, 1), offset.normal());
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, 2, 0), offset.evalPoint(0.3), 1e-14);
    OdGePoint3d start;
    EXPECT_TRUE(offset.hasStartPoint(start));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 2, 0), start, 1e-14);
    offset.setOffsetDistance(-2.0);
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, -2, 0), offset.evalPoint(0.3), 1e-14);
    offset.setNormal(OdGeVector3d(0, 0, 3));
    EXPECT_POINT3D_NEAR(OdGePoint3d(3, -6, 0), offset.evalPoint(0.3), 1e-14);
    EXPECT_EQ(&segment, offset.curve());
    EXPECT_GE_NOT_IMPLEMENTED(offset.paramDirection(), "OdGeOffsetCurve3dImpl::paramDirection", "kOffsetCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(offset.transformation(), "OdGeOffsetCurve3dImpl::transformation", "kOffsetCurve3d");
    EXPECT_GE_NOT_IMPLEMENTED(offset.translateBy(OdGeVector3d::kXAxis), "OdGeEntity3dImpl::transformBy",
                              "kOffsetCurve3d");
    OdGeErrorRecorder recorder;
    EXPECT_EQ(OdGeMatrix3d::kIdentity, offset.transformation());
}

TEST(OdGeOffsetCurve3dImpl, OffsetOfACircle)
{
    const OdGeCircArc3d circle;   // the unit circle, counterclockwise about z
    const OdGeOffsetCurve3dImpl offset(circle, OdGeVector3d::kZAxis, 0.5);
    const double t = 0.7;
    OdGeVector3dArray derivatives;
    const OdGePoint3d point = offset.evalPoint(t, 2, derivatives);
    EXPECT_POINT3D_NEAR(OdGePoint3d(0.5 * std::cos(t), 0.5 * std::sin(t), 0), point, 1e-14);
    ASSERT_EQ(2u, derivatives.length());
    EXPECT_POINT3D_NEAR(OdGeVector3d(-0.5 * std::sin(t), 0.5 * std::cos(t), 0), derivatives[0], 1e-14);
    EXPECT_POINT3D_NEAR(OdGeVector3d(-0.5 * std::cos(t), -0.5 * std::sin(t), 0), derivatives[1], 1e-14);

    OdGePoint3dArray points;
    OdGeDoubleArray params;
    offset.getSamplePoints(0.0, kPi, 0.01, points, &params);
    ASSERT_GT(points.length(), 4u);
    for (unsigned i = 0; i < points.length(); ++i)
        EXPECT_NEAR(0.5, points[i].asVector().length(), 1e-14);
    double period = 0.0;
    EXPECT_TRUE(offset.isPeriodic(period));
    std::unique_ptr<OdGeEntity3dImpl> copy(offset.copy());
    EXPECT_TRUE(copy->isEqualTo(offset));
}

TEST(OdGeDerivedCurves3d, PublicCurves)
{
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    const OdGeCachingCurve3d cache(segment, 0.1);
    EXPECT_EQ(OdGePoint3d(2.5, 0, 0), cache.evalPoint(0.25));
    const OdGeLengthScaledCurve3d scaled(segment, 2.0);
    EXPECT_EQ(20.0, scaled.length(0.0, 1.0));
    const OdGeOffsetCurve3d offset(segment, OdGeVector3d::kZAxis, 1.0);
    EXPECT_EQ(&segment, offset.curve());
    EXPECT_POINT3D_NEAR(OdGePoint3d(5, 1, 0), offset.evalPoint(0.5), 1e-14);
}
