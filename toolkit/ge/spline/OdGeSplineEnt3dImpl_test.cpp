/*
 * Checks both outcomes of an unsupported spline operation: the report with its operation name and
 * entity type, and the neutral result when the error handler returns.
 */
#include "ge/spline/OdGeSplineEnt3dImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

TEST(OdGeSplineEnt3dImpl, EveryOperationNamesTheSplineBase)
{
    OdGeSplineEnt3dImpl spline;
    EXPECT_GE_NOT_IMPLEMENTED(spline.degree(), "OdGeSplineEnt3dImpl::degree", "kSplineEnt3d");
    EXPECT_GE_NOT_IMPLEMENTED(spline.knots(), "OdGeSplineEnt3dImpl::knots", "kSplineEnt3d");
    EXPECT_GE_NOT_IMPLEMENTED(spline.copy(), "OdGeSplineEnt3dImpl::copy", "kSplineEnt3d");
    // Curve operations keep the curve base's names.
    EXPECT_GE_NOT_IMPLEMENTED(spline.paramOf(OdGePoint3d::kOrigin), "OdGeCurve3dImpl::paramOf", "kSplineEnt3d");
}

TEST(OdGeSplineEnt3dImpl, AReturningHandlerGivesTheNeutralResults)
{
    // Must be in place before the first call, since the checks below need the reports to return
    // instead of ending the call.
    OdGeErrorRecorder recorder;
    OdGeSplineEnt3dImpl spline;
    EXPECT_EQ(0, spline.degree());
    EXPECT_EQ(0, spline.numControlPoints());
    EXPECT_EQ(0.0, spline.startParam());
    EXPECT_EQ(OdGePoint3d::kOrigin, spline.startPoint());
    EXPECT_EQ(OdGePoint3d::kOrigin, spline.controlPointAt(2));
    // Reads the length through the returned reference, so it also needs the empty vector to be
    // still alive.
    EXPECT_EQ(0, spline.knots().length());
    EXPECT_EQ(&spline, &spline.setKnotAt(0, 1.0));
    EXPECT_EQ(&spline, &spline.setControlPointAt(0, OdGePoint3d(1.0, 1.0, 1.0)));
    // One report for each of the eight calls above, so none of them reaches its result through
    // another unsupported operation.
    EXPECT_EQ(8u, recorder.reported().size());
}
