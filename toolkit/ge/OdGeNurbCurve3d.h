#ifndef ODGENURBCURVE3D_H
#define ODGENURBCURVE3D_H

#include "ge/OdGeKnotArray.h"
#include "ge/OdGeSplineEnt3d.h"

class OdGe_NurbCurve3dImpl;

// The public 3D NURBS curve (OdGe_NurbCurve3dImpl). Its objects come with the curve's
// implementation: until then its constructors and its assignment are declared only.
class OdGeNurbCurve3d : public OdGeSplineEnt3d {
public:
    OdGeNurbCurve3d();
    OdGeNurbCurve3d(const OdGeNurbCurve3d& source);
    // The definition is passed to the implementation unchanged.
    OdGeNurbCurve3d(int degree, const OdGeKnotArray& knots, const OdArray<OdGePoint3d>& controlPoints,
                    const OdArray<double>& weights, bool isPeriodic = false);
    // Copies the values in place when both are NURBS curves, else takes a copy of the other's
    // implementation.
    OdGeNurbCurve3d& operator=(const OdGeNurbCurve3d& curve);
};

#endif
