#pragma once

#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

// The infinite 3D line: unbounded interval, no end points, never closed.
class OdGeLine3dImpl : public OdGeLinearEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLine3dImpl)

    OdGeLine3dImpl() = default;
    OdGeLine3dImpl(const OdGePoint3d& point, const OdGeVector3d& direction) : OdGeLinearEnt3dImpl(point, direction) {}
    // Through point1 along point2 - point1.
    OdGeLine3dImpl(const OdGePoint3d& point1, const OdGePoint3d& point2);
    OdGeLine3dImpl(const OdGeLine3dImpl&) = default;
    OdGeLine3dImpl& operator=(const OdGeLine3dImpl&) = default;

    using OdGeLinearEnt3dImpl::appendSamplePoints;
    using OdGeLinearEnt3dImpl::getClosestPointTo;
    using OdGeLinearEnt3dImpl::getInterval;
    using OdGeLinearEnt3dImpl::isOn;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    void getInterval(OdGeInterval& range) const override;
    // Within equalPoint of the line; a zero direction reports code 5.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    // Between two lines (another curve kind is not supported); only the parameters are written.
    void getClosestPointTo(const OdGeCurve3dImpl& otherCurve, OdGePointOnCurve3dImpl& pntOnThisCrv,
                           OdGePointOnCurve3dImpl& pntOnOtherCrv, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3dImpl& pntOnCrv,
                           const OdGeTol& tol = OdGeContext::gTol) const override;
    // The points at from and to; no subdivision.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;

    virtual OdGeLine3dImpl& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
    virtual OdGeLine3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& direction);
};
