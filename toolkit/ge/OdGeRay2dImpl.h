#pragma once

#include "ge/OdGeLinearEnt2dImpl.h"

// The 2D ray: from its origin along its direction, interval [0, inf).
class OdGeRay2dImpl : public OdGeLinearEnt2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeRay2dImpl)

    OdGeRay2dImpl() = default;
    OdGeRay2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction);
    OdGeRay2dImpl(const OdGeRay2dImpl& source) = default;
    OdGeRay2dImpl& operator=(const OdGeRay2dImpl& source) = default;

    using OdGeLinearEnt2dImpl::getInterval;
    using OdGeLinearEnt2dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    // On the line and not behind the origin (the origin itself within equalPoint).
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range) const override;
    bool isClosed(const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint2d& startPoint) const override;
    bool hasEndPoint(OdGePoint2d& endPoint) const override;
    // Also false when the crossing lies behind the ray's origin (the point is then not written).
    bool intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& intPnt,
                       const OdGeTol& tol = OdGeContext::gTol) const override;

    OdGeRay2dImpl& set(const OdGePoint2d& point1, const OdGePoint2d& point2);
    OdGeRay2dImpl& set(const OdGePoint2d& point, const OdGeVector2d& direction);
};
