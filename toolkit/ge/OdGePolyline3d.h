#ifndef ODGEPOLYLINE3D_H
#define ODGEPOLYLINE3D_H

#include "ge/OdGeSplineEnt3d.h"

class OdGePolyline3dImpl;

// The public 3D polyline (OdGePolyline3dImpl). Its objects come with the polyline's
// implementation: until then its constructors are declared only.
class OdGePolyline3d : public OdGeSplineEnt3d {
public:
    explicit OdGePolyline3d(const OdArray<OdGePoint3d>& points);
    // The curve's polyline approximation within approxEps.
    OdGePolyline3d(const OdGeCurve3d& curve, double approxEps);
    OdGePolyline3d(int numPoints, const OdGePoint3d* points);

    int numPoints() const;
    OdGePoint3d vertexAt(int index) const;

private:
    OdGePolyline3dImpl* polylineImpl() const;
};

#endif
