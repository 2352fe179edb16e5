#pragma once

#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

// The bounded 3D line segment: a linear entity with a parameter interval, [0, 1] after
// construction and after every set, so that the start point is the origin and the end point
// origin + direction until the interval is changed.
class OdGeLineSeg3dImpl : public OdGeLinearEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeLineSeg3dImpl)

    OdGeLineSeg3dImpl();
    OdGeLineSeg3dImpl(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    OdGeLineSeg3dImpl(const OdGeLineSeg3dImpl&) = default;
    OdGeLineSeg3dImpl& operator=(const OdGeLineSeg3dImpl&) = default;

    using OdGeLinearEnt3dImpl::appendSamplePoints;
    using OdGeLinearEnt3dImpl::distanceTo;
    using OdGeLinearEnt3dImpl::getInterval;
    using OdGeLinearEnt3dImpl::isOn;
    using OdGeLinearEnt3dImpl::length;
    using OdGeLinearEnt3dImpl::setInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // On the carrier and at an end point or strictly between them.
    bool isOn(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range, OdGePoint3d& startPoint, OdGePoint3d& endPoint) const override;
    void getInterval(OdGeInterval& range) const override;
    // The end point becomes the origin and the direction is negated; the interval stays.
    OdGeCurve3dImpl& reverseParam() override;
    bool setInterval(const OdGeInterval& range) override;
    OdGeCurve3dImpl& setInterval() override;
    // To the segment over [0, 1], whatever interval is stored; the tolerance is not read.
    double distanceTo(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
    double length(double tol = OdGeContext::gTol.equalPoint()) const override;
    // Signed: negative when toParam < fromParam.
    double length(double fromParam, double toParam, double tol = OdGeContext::gTol.equalPoint()) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // The points at from and to; no subdivision.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;
    // Collinear with the other entity and touching it; overlap is not written.
    bool overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*& overlap,
                 const OdGeTol& tol = OdGeContext::gTol) const override;

    // The plane through the mid point normal to the segment.
    virtual void getBisector(OdGePlaneImpl& plane) const;
    virtual OdGePoint3d baryComb(double blendCoeff) const;
    virtual OdGePoint3d startPoint() const;
    virtual OdGePoint3d midPoint() const;
    virtual OdGePoint3d endPoint() const;
    // Segments tangent to curves are not supported.
    virtual OdGeLineSeg3dImpl& set(const OdGeCurve3dImpl& curve, const OdGePoint3d& point, double& param,
                                   bool& success);
    virtual OdGeLineSeg3dImpl& set(const OdGeCurve3dImpl& curve1, const OdGeCurve3dImpl& curve2, double& param1,
                                   double& param2, bool& success);
    virtual OdGeLineSeg3dImpl& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
    virtual OdGeLineSeg3dImpl& set(const OdGePoint3d& point, const OdGeVector3d& vector);

private:
    OdGeInterval m_interval;
};
