#pragma once

#include "ge/OdGePointEnt2dImpl.h"

class OdGeCurve2d;

// A point given by a curve and a parameter on it. The curve is a public curve object that
// this point does not own; it must outlive the binding.
class OdGePointOnCurve2dImpl : public OdGePointEnt2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePointOnCurve2dImpl)

    OdGePointOnCurve2dImpl() = default;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;
    // Same parameter within equalPoint and equal curves; false when either has no curve.
    bool isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol = OdGeContext::gTol) const override;

    virtual const OdGeCurve2d* curve() const;
    virtual double parameter() const;
    virtual OdGePoint2d point(const OdGeCurve2d& curve, double param);
    virtual OdGePoint2d point(double param);
    // The curve's point at the parameter; without a curve, error 255 is reported and (0, 0) returned.
    virtual OdGePoint2d point() const;
    virtual OdGeVector2d deriv(int order, const OdGeCurve2d& curve, double param);
    virtual OdGeVector2d deriv(int order, double param);
    virtual OdGeVector2d deriv(int order) const;
    virtual bool isSingular(const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double curvature(double param);
    virtual double curvature() const;
    virtual OdGePointOnCurve2dImpl& setCurve(const OdGeCurve2d& curve);
    virtual OdGePointOnCurve2dImpl& setParameter(double param);

private:
    const OdGeCurve2d* m_curve = nullptr;
    double m_param = 0.0;
};
