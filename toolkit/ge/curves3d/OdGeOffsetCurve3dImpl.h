#pragma once

#include "ge/curves3d/OdGeCurve3dImpl.h"

class OdGeCurve3d;

// Another curve offset sideways in the plane of a normal: each point moves by the signed
// distance along normal x unit tangent. The source is referred to, not owned; the interval is
// the source's at construction.
class OdGeOffsetCurve3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeOffsetCurve3dImpl)

    // The normal is stored unit (code 5 for a zero vector).
    OdGeOffsetCurve3dImpl(const OdGeCurve3d& source, const OdGeVector3d& planeNormal, double offsetDistance);
    OdGeOffsetCurve3dImpl(const OdGeOffsetCurve3dImpl&) = default;
    OdGeOffsetCurve3dImpl& operator=(const OdGeOffsetCurve3dImpl&) = default;

    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Equal sources, normals within equalVector, distances and intervals within kOdGeDefaultTol.
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    void getInterval(OdGeInterval& range) const override;
    bool isPeriodic(double& period) const override;
    bool hasStartPoint(OdGePoint3d& startPoint) const override;
    bool hasEndPoint(OdGePoint3d& endPoint) const override;
    // Derivatives up to the second; a zero source tangent is not guarded against here.
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override;
    // The source's point where its tangent is zero.
    OdGePoint3d evalPoint(double param) const override;
    // At the parameters the source samples itself at.
    void appendSamplePoints(double fromParam, double toParam, double approxEps, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override;

    virtual const OdGeCurve3d* curve() const;
    virtual OdGeVector3d normal() const;
    virtual double offsetDistance() const;
    virtual bool paramDirection() const;
    virtual OdGeMatrix3d transformation() const;
    // The interval stays the one taken from the first source.
    virtual OdGeOffsetCurve3dImpl& setCurve(const OdGeCurve3d& curve);
    // Stored as given, not normalised: its length scales the offset.
    virtual OdGeOffsetCurve3dImpl& setNormal(const OdGeVector3d& planeNormal);
    virtual OdGeOffsetCurve3dImpl& setOffsetDistance(double offsetDistance);

private:
    const OdGeCurve3d* m_pSource;
    OdGeVector3d m_normal;
    double m_offsetDistance;
    OdGeInterval m_interval;
};
