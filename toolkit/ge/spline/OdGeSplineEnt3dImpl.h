#pragma once

#include "ge/OdGeKnotArray.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"

// Base of the 3D curves described by knots and control points. Holds no data; every spline
// operation takes the not-implemented path here, so a derived class answers only what it can.
class OdGeSplineEnt3dImpl : public OdGeCurve3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGeSplineEnt3dImpl)

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;

    virtual bool isRational() const;
    virtual int degree() const;
    virtual int order() const;
    virtual int numKnots() const;
    // Without knots of its own, the shared empty knot vector.
    virtual const OdGeKnotArray& knots() const;
    virtual int numControlPoints() const;
    virtual int continuityAtKnot(int index, const OdGeTol& tol = OdGeContext::gTol) const;
    virtual double startParam() const;
    virtual double endParam() const;
    virtual OdGePoint3d startPoint() const;
    virtual OdGePoint3d endPoint() const;
    virtual bool hasFitData() const;
    virtual double knotAt(int index) const;
    virtual OdGeSplineEnt3dImpl& setKnotAt(int index, double val);
    virtual OdGePoint3d controlPointAt(int index) const;
    virtual OdGeSplineEnt3dImpl& setControlPointAt(int index, const OdGePoint3d& point);
};
