#pragma once

#include "ge/spline/OdGeSplineEnt3dImpl.h"

// The 3D polyline through fit points. Only the operations reached through the public polyline
// are declared so far; the class cannot be instantiated until its data and operations are
// written.
class OdGePolyline3dImpl : public OdGeSplineEnt3dImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePolyline3dImpl)

    explicit OdGePolyline3dImpl(const OdGePoint3dArray& points);
    // The curve's polyline approximation within approxEps.
    OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double approxEps);
    OdGePolyline3dImpl(int numPoints, const OdGePoint3d* points);
    OdGePolyline3dImpl(const OdGePolyline3dImpl& source);
    OdGePolyline3dImpl& operator=(const OdGePolyline3dImpl& source);

    virtual int numFitPoints() const;
    virtual OdGePoint3d fitPointAt(int index) const;
};
