#pragma once

#include "ge/curves3d/OdGePointEnt3dImpl.h"

class OdGeCurve3d;

// A parameter on a public curve. The curve is not owned and may be null; its point is
// evaluated through the public curve, so it follows any change of the curve. Closest-point
// operations of the curves write only the parameter.
class OdGePointOnCurve3dImpl : public OdGePointEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePointOnCurve3dImpl)

    OdGePointOnCurve3dImpl() = default;
    OdGePointOnCurve3dImpl(const OdGePointOnCurve3dImpl&) = default;
    OdGePointOnCurve3dImpl& operator=(const OdGePointOnCurve3dImpl&) = default;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;
    // Same type, parameters within equalPoint and equal curves (two absent curves are equal).
    bool isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;
    OdGePoint3d point3d() const override;
    operator OdGePoint3d() const override;

    virtual const OdGeCurve3d* curve() const;
    virtual double parameter() const;
    virtual OdGePoint3d point(const OdGeCurve3d& curve, double param);
    virtual OdGePoint3d point(double param);
    // Without a curve: code 255 and the origin.
    virtual OdGePoint3d point() const;
    virtual OdGeVector3d deriv(int order, const OdGeCurve3d& curve, double param);
    virtual OdGeVector3d deriv(int order, double param);
    virtual OdGeVector3d deriv(int order) const;
    virtual bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual bool curvature(double param, double& res);
    virtual bool curvature(double& res);
    virtual OdGePointOnCurve3dImpl& setCurve(const OdGeCurve3d& curve);
    virtual OdGePointOnCurve3dImpl& setParameter(double param);

private:
    const OdGeCurve3d* m_pCurve = nullptr;
    double m_param = 0.0;
};
