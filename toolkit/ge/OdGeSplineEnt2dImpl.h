#pragma once

#include "ge/OdGeCurve2dImpl.h"
#include "ge/OdGeKnotArray.h"

// Base of the 2D spline-like curves. No data; every spline operation it declares fails with
// the not-implemented error naming "OdGeSplineEnt2dImpl::<operation>" unless a derived class
// supplies it.
class OdGeSplineEnt2dImpl : public OdGeCurve2dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeSplineEnt2dImpl)

    OdGeSplineEnt2dImpl() = default;
    OdGeSplineEnt2dImpl(const OdGeSplineEnt2dImpl&) = default;
    // A spline base has nothing of its own to assign.
    OdGeSplineEnt2dImpl& operator=(const OdGeSplineEnt2dImpl&) { return *this; }

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity2dImpl* copy() const override;

    virtual bool isRational() const;
    virtual int degree() const;
    virtual int order() const;
    virtual int numKnots() const;
    virtual OdGeKnotArray knots() const;
    virtual int numControlPoints() const;
    virtual int continuityAtKnot(int index, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double startParam() const;
    virtual double endParam() const;
    virtual OdGePoint2d startPoint() const;
    virtual OdGePoint2d endPoint() const;
    virtual bool hasFitData() const;
    virtual double knotAt(int index) const;
    virtual OdGeSplineEnt2dImpl& setKnotAt(int index, double value);
    virtual OdGePoint2d controlPointAt(int index) const;
    virtual OdGeSplineEnt2dImpl& setControlPointAt(int index, const OdGePoint2d& point);
};
