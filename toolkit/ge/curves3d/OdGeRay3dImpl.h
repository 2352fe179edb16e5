#pragma once

#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

// The 3D ray: the points origin + t direction for t in [0, inf). It has a start point and no
// end point, samples adaptively like any curve, and supports no closest points between curves.
class OdGeRay3dImpl : public OdGeLinearEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeRay3dImpl)

    OdGeRay3dImpl() = default;
    OdGeRay3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3dImpl(point, direction) {}
    OdGeRay3dImpl(const OdGeRay3dImpl&) = default;
    OdGeRay3dImpl& operator=(const OdGeRay3dImpl&) = default;

    using OdGeLinearEnt3dImpl::getInterval;
    using OdGeLinearEnt3dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    void getInterval(OdGeInterval& range) const override;
    // On the carrier and not behind the origin.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;

    virtual OdGeRay3dImpl& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
    virtual OdGeRay3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& direction);
};
