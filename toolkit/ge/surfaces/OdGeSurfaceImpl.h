#pragma once

#include "ge/OdGeImplPool.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGeInterval.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

// Base of every 3D surface implementation. Its one piece of state is the normal-reversed flag
// (false after construction); most operations take the not-implemented path and each concrete
// surface answers what it overrides. Surface parameters are (u, v) pairs.
class OdGeSurfaceImpl : public OdGeEntity3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeSurfaceImpl)

    OdGeSurfaceImpl() = default;
    OdGeSurfaceImpl(const OdGeSurfaceImpl&) = default;
    OdGeSurfaceImpl& operator=(const OdGeSurfaceImpl&) = default;

    using OdGeEntity3dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;

    virtual OdGePoint2d paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isOn(const OdGePoint3d& point, OdGePoint2d& paramPoint, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d closestPointTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual void getClosestPointTo(const OdGePoint3d& point, OdGePoint3d& result,
                                   const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isNormalReversed() const;
    virtual OdGeSurfaceImpl& reverseNormal();
    virtual void getEnvelope(OdGeInterval& intrvlU, OdGeInterval& intrvlV) const;
    virtual bool isClosedInU(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool isClosedInV(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrd, OdGeVector3dArray& derivatives,
                                  OdGeVector3d& normal) const;
    virtual OdGePoint3d evalPoint(const OdGePoint2d& param, int derivOrd, OdGeVector3dArray& derivatives) const;
    virtual OdGePoint3d evalPoint(const OdGePoint2d& param) const;
    // The point at paramOf of the point; true.
    virtual bool project(const OdGePoint3d& point, OdGePoint3d& projection,
                         const OdGeTol& tol = OdGeContext::gTol) const;

private:
    bool m_normalReversed = false;
};
