#pragma once

#include "ge/OdGeLinearEnt2dImpl.h"

// The 2D line segment from origin (start, parameter 0) to origin + direction (end, parameter 1).
class OdGeLineSeg2dImpl : public OdGeLinearEnt2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLineSeg2dImpl)

    OdGeLineSeg2dImpl() = default;
    OdGeLineSeg2dImpl(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
    // Origin and direction of any linear entity.
    OdGeLineSeg2dImpl(const OdGeLinearEnt2dImpl& source);
    OdGeLineSeg2dImpl(const OdGeLineSeg2dImpl& source) = default;
    OdGeLineSeg2dImpl& operator=(const OdGeLineSeg2dImpl& source) = default;

    using OdGeLinearEnt2dImpl::getInterval;
    using OdGeLinearEnt2dImpl::isOn;
    using OdGeLinearEnt2dImpl::length;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    // On the line and at an end point or strictly between the ends.
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    double length(double tol = OdGeContext::gTol.equalPoint()) const override;
    // Never negative, whatever the order of the parameters.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint2d& startPoint) const override;
    bool hasEndPoint(OdGePoint2d& endPoint) const override;

    // The segment tangent to two curves, or through a point tangent to a curve: not supported.
    OdGeLineSeg2dImpl& set(const OdGeCurve2dImpl& curve1, const OdGeCurve2dImpl& curve2, double& param1, double& param2,
                           bool& success);
    OdGeLineSeg2dImpl& set(const OdGeCurve2dImpl& curve, const OdGePoint2d& point, double& param, bool& success);
    OdGeLineSeg2dImpl& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
    OdGeLineSeg2dImpl& set(const OdGePoint2d& point, const OdGeVector2d& vector);

    // The perpendicular bisector.
    void getBisector(OdGeLine2d& line) const;
    OdGePoint2d pointAtFraction(double fraction) const;
    OdGePoint2d startPoint() const;
    OdGePoint2d midPoint() const;
    OdGePoint2d endPoint() const;
};
