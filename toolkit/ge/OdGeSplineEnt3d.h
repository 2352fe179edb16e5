#ifndef ODGESPLINEENT3D_H
#define ODGESPLINEENT3D_H

#include "ge/OdGeCurve3d.h"

class OdGeSplineEnt3dImpl;

// The base of the public 3D curves described by control points (OdGeSplineEnt3dImpl).
class OdGeSplineEnt3d : public OdGeCurve3d {
public:
    int numControlPoints() const;
    double startParam() const;
    OdGePoint3d controlPointAt(int index) const;

protected:
    OdGeSplineEnt3d() = default;
    OdGeSplineEnt3d(const OdGeSplineEnt3d&) = delete;
    OdGeSplineEnt3dImpl* splineImpl() const;
};

#endif
