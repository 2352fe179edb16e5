/*
 * Tests the public NURBS curve on a cubic Bezier segment and on a curve through fit points. The
 * checks cover definition data going in and out, refusal of mismatched sizes, independence of
 * copies and interpolation. Where the public interface does not show enough, they look at the
 * implementation object.
 */
#include "ge/OdGeNurbCurve3d.h"

#include <memory>

#include "ge/spline/OdGe_NurbCurve3dImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/NurbsTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

namespace {

// Four control points of degree 3 need 4 + 3 + 1 = 8 knots; repeating each end value four times
// makes the curve start and end on its outer control points.
OdGeKnotArray bezierKnots()
{
    return knotsOf({0, 0, 0, 0, 1, 1, 1, 1});
}

OdArray<OdGePoint3d> bezierPoints()
{
    return pointsOf({{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}});
}

// The cast is unchecked and fits only curves known to hold a NURBS implementation.
const OdGe_NurbCurve3dImpl& nurbs(const OdGeNurbCurve3d& curve)
{
    return *static_cast<const OdGe_NurbCurve3dImpl*>(curve.impl());
}

}

TEST(OdGeNurbCurve3d, DefaultIsAnEmptyNurbsCurve)
{
    OdGeNurbCurve3d curve;
    EXPECT_EQ(OdGe::kNurbCurve3d, curve.type());
    EXPECT_EQ(0, curve.numControlPoints());
}

TEST(OdGeNurbCurve3d, DefinitionIsPassedThrough)
{
    OdGeNurbCurve3d curve(3, bezierKnots(), bezierPoints(), OdArray<double>());
    EXPECT_EQ(4, curve.numControlPoints());
    EXPECT_EQ(OdGePoint3d(3, 2, 0), curve.controlPointAt(2));
    // At 0.5 the Bezier weights are 1/8, 3/8, 3/8 and 1/8: x = (0 + 3 + 9 + 4) / 8 = 2 and y = (6
    // + 6) / 8 = 1.5.
    EXPECT_POINT3D_NEAR(OdGePoint3d(2, 1.5, 0), curve.evalPoint(0.5), 1e-12);

    // The outputs start with values that differ from the expected ones, including a stray weight,
    // so the checks show that each was really overwritten.
    int degree = 0;
    bool rational = true, periodic = true;
    OdGeKnotArray knots;
    OdArray<OdGePoint3d> points;
    OdArray<double> weights;
    weights.append(7.0);
    curve.getDefinitionData(degree, rational, periodic, knots, points, weights);
    EXPECT_EQ(3, degree);
    EXPECT_FALSE(rational);
    EXPECT_FALSE(periodic);
    EXPECT_EQ(8, knots.length());
    EXPECT_EQ(1.0, knots[4]);
    EXPECT_EQ(bezierPoints(), points);
    EXPECT_EQ(0u, weights.length());
}

TEST(OdGeNurbCurve3d, SetReplacesTheDefinitionAndChecksSizes)
{
    OdGeNurbCurve3d curve;
    curve.set(3, bezierKnots(), bezierPoints(), OdArray<double>());
    EXPECT_EQ(4, curve.numControlPoints());

    OdArray<double> weights;
    weights.append(1.0);
    weights.append(1.0);
    // Two weights for four control points. The default handler throws here; the recorder below
    // then covers a handler that returns, which is why it is created only afterwards.
    EXPECT_OD_ERROR(curve.set(3, bezierKnots(), bezierPoints(), weights), 144);
    OdGeErrorRecorder recorder;
    curve.set(3, bezierKnots(), bezierPoints(), weights);
    EXPECT_EQ(std::vector<int>{144}, recorder.reported());
    // Refused before anything changed.
    EXPECT_EQ(4, curve.numControlPoints());
    EXPECT_FALSE(nurbs(curve).isRational());
}

TEST(OdGeNurbCurve3d, CopiesAndAssignmentsAreIndependent)
{
    OdGeNurbCurve3d curve(3, bezierKnots(), bezierPoints(), OdArray<double>());
    OdGeNurbCurve3d copy(curve);
    EXPECT_NE(curve.impl(), copy.impl());
    EXPECT_TRUE(copy.isEqualTo(curve));
    // Moving the copy must not move the source, which would happen if both shared one
    // implementation.
    copy.translateBy(OdGeVector3d(0, 0, 1));
    EXPECT_EQ(OdGePoint3d(1, 2, 0), curve.controlPointAt(1));
    EXPECT_EQ(OdGePoint3d(1, 2, 1), copy.controlPointAt(1));

    OdGeNurbCurve3d assigned;
    const OdGeEntity3dImpl* before = assigned.impl();
    assigned = copy;
    EXPECT_EQ(before, assigned.impl());   // values copied in place
    // The copy is now at z = 2, while the assigned curve keeps the z = 1 it received.
    copy.translateBy(OdGeVector3d(0, 0, 1));
    EXPECT_EQ(OdGePoint3d(1, 2, 1), assigned.controlPointAt(1));

    // The caller owns the object returned by copy(), hence the smart pointer.
    std::unique_ptr<OdGeEntity3d> duplicate(curve.copy());
    EXPECT_EQ(OdGe::kNurbCurve3d, duplicate->type());
    EXPECT_TRUE(duplicate->isEqualTo(curve));
}

TEST(OdGeNurbCurve3d, FitPointsAreInterpolated)
{
    OdArray<OdGePoint3d> fitPoints;
    fitPoints.append(OdGePoint3d(0, 0, 0));
    fitPoints.append(OdGePoint3d(1, 1, 0));
    fitPoints.append(OdGePoint3d(2, 0, 0));
    // Both tangent flags are false, so the vectors passed are not used as end tangents.
    OdGeNurbCurve3d curve(fitPoints, OdGeVector3d::kIdentity, OdGeVector3d::kIdentity, false, false,
                          OdGe_NurbCurve3dImpl::kUniform);
    // Three fit points give five control points, two more than were interpolated; the middle fit
    // point is reached at parameter 1.
    EXPECT_EQ(5, curve.numControlPoints());
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 0), curve.evalPoint(1.0), 1e-12);
    EXPECT_TRUE(nurbs(curve).hasFitData());
}
