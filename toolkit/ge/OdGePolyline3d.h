#ifndef ODGEPOLYLINE3D_H
#define ODGEPOLYLINE3D_H

#include "ge/OdGeSplineEnt3d.h"

class OdGePolyline3dImpl;

// The public 3D polyline (OdGePolyline3dImpl), parametrised by arc length from its first vertex.
class OdGePolyline3d : public OdGeSplineEnt3d {
public:
    explicit OdGePolyline3d(const OdArray<OdGePoint3d>& points);
    // The curve's polyline approximation within approxEps; an unbounded curve reports code 5
    // and gives an empty polyline.
    OdGePolyline3d(const OdGeCurve3d& curve, double approxEps);
    OdGePolyline3d(int numPoints, const OdGePoint3d* points);
    OdGePolyline3d(const OdGePolyline3d& source);
    // Copies the values in place when both are polylines, else takes a copy of the other's
    // implementation.
    OdGePolyline3d& operator=(const OdGePolyline3d& polyline);

    int numPoints() const;
    // An index outside the vertices throws OdError_InvalidIndex.
    OdGePoint3d vertexAt(int index) const;

private:
    OdGePolyline3dImpl* polylineImpl() const;
};

#endif
