#pragma once

#include "ge/spline/OdGeSplineEnt3dImpl.h"

// The 3D NURBS curve. Only its construction and assignment are declared so far; the class
// cannot be instantiated until its data and operations are written.
class OdGe_NurbCurve3dImpl : public OdGeSplineEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGe_NurbCurve3dImpl)

    OdGe_NurbCurve3dImpl();
    OdGe_NurbCurve3dImpl(const OdGe_NurbCurve3dImpl& source);
    OdGe_NurbCurve3dImpl(int degree, const OdGeKnotArray& knots, const OdGePoint3dArray& controlPoints,
                         const OdGeDoubleArray& weights, bool isPeriodic);
    OdGe_NurbCurve3dImpl& operator=(const OdGe_NurbCurve3dImpl& source);
};
