/*
 * Checks the curve-bound 2D point on line segments: evaluation, the report made without a curve,
 * equality, copying and the operations that are not implemented. The segments are declared before
 * the points that refer to them, so they outlive the bindings.
 */
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGePointEnt2dImpl.h"
#include "ge/OdGePointOnCurve2d.h"
#include "ge/OdGePointOnCurve2dImpl.h"
#include "ge/testing/GeTestSupport.h"
#include "ge/testing/OdGeErrorRecorder.h"

#include <memory>

TEST(OdGePointOnCurve2dImpl, EvaluatesTheCurveAtItsParameter)
{
    const OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 4.0));
    OdGePointOnCurve2dImpl point;
    EXPECT_EQ(nullptr, point.curve());
    EXPECT_EQ(0.0, point.parameter());
    // Parameter 0.5 on the segment from (0, 0) to (2, 4) is its midpoint (1, 2). The values are
    // exact in binary, which allows a tolerance of 0.
    EXPECT_POINT2D_NEAR(OdGePoint2d(1.0, 2.0), point.point(segment, 0.5), 0.0);
    EXPECT_EQ(&segment, point.curve());
    // Passing a parameter alone must reuse the segment bound by the call above.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 1.0), point.point(0.25), 0.0);
    point.setParameter(1.0);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0, 4.0), point.point(), 0.0);
}

TEST(OdGePointOnCurve2dImpl, WithoutACurve)
{
    const OdGePointOnCurve2dImpl point;
    EXPECT_OD_ERROR(point.point(), 255);
    OdGeErrorRecorder handler;
    // With the recorder in place the call returns after reporting, so the fallback point can be
    // checked too.
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), point.point(), 0.0);
    // Compared before the next line, which evaluates another unbound point and so reports again.
    EXPECT_EQ((std::vector<int>{255}), handler.reported());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.0, 0.0), OdGePointOnCurve2d().point(), 0.0);
}

TEST(OdGePointOnCurve2dImpl, EqualityAndCopy)
{
    const OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 4.0));
    // A second object with the same ends shows that equality looks at the geometry and not at the
    // curve's address.
    const OdGeLineSeg2d same(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 4.0));
    OdGePointOnCurve2dImpl a, b;
    a.setCurve(segment).setParameter(0.5);
    b.setCurve(same).setParameter(0.5);
    EXPECT_TRUE(a.isEqualTo(b));
    b.setParameter(0.6);
    EXPECT_FALSE(a.isEqualTo(b));
    EXPECT_FALSE(a.isEqualTo(OdGePointOnCurve2dImpl()));  // no curve
    std::unique_ptr<OdGeEntity2dImpl> copy(a.copy());
    // Equality holds because the copy carries over both the segment pointer and the parameter.
    EXPECT_TRUE(copy->isEqualTo(a));
    EXPECT_TRUE(copy->isKindOf(OdGe::kPointEnt2d));
    EXPECT_FALSE(copy->isKindOf(OdGe::kCurve2d));
}

TEST(OdGePointOnCurve2dImpl, UnsupportedOperations)
{
    const OdGeLineSeg2d segment(OdGePoint2d(0.0, 0.0), OdGePoint2d(2.0, 4.0));
    OdGePointOnCurve2dImpl point;
    EXPECT_GE_NOT_IMPLEMENTED(point.deriv(1, segment, 0.5), "OdGePointOnCurve2dImpl::deriv", "kPointOnCurve2d");
    EXPECT_EQ(0.5, point.parameter());  // stored before failing
    EXPECT_GE_NOT_IMPLEMENTED(point.curvature(0.25), "OdGePointOnCurve2dImpl::curvature", "kPointOnCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(point.isSingular(), "OdGePointOnCurve2dImpl::isSingular", "kPointOnCurve2d");
    // The expected name is that of the class defining the method, while the entity is the object's
    // own type. Binding a curve makes no difference, since point2d() is not overridden.
    EXPECT_GE_NOT_IMPLEMENTED(point.point2d(), "OdGePointEnt2dImpl::point2d", "kPointOnCurve2d");
    EXPECT_GE_NOT_IMPLEMENTED(point.transformBy(OdGeMatrix2d()), "OdGeEntity2dImpl::transformBy", "kPointOnCurve2d");
    const OdGePointEnt2dImpl base;
    EXPECT_GE_NOT_IMPLEMENTED(base.copy(), "OdGePointEnt2dImpl::copy", "kPointEnt2d");
    // The point base does not override isEqualTo, and the inherited answer is false even for the
    // same object.
    EXPECT_FALSE(base.isEqualTo(base));
}
