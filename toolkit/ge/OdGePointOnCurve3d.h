#ifndef ODGEPOINTONCURVE3D_H
#define ODGEPOINTONCURVE3D_H

#include "ge/OdGePointEnt3d.h"

class OdGeCurve3d;
class OdGePointOnCurve3dImpl;

// The public 3D point on a curve (OdGePointOnCurve3dImpl): a curve, not owned, and a parameter
// on it. The curves fill one in their closest-point operations.
class OdGePointOnCurve3d : public OdGePointEnt3d {
public:
    OdGePointOnCurve3d();

    double parameter() const;
    // The curve's point at the parameter; without a curve, code 255 and the origin.
    OdGePoint3d point() const;
    // The curve is referred to, not copied: it must outlive its use here.
    OdGePointOnCurve3d& setCurve(const OdGeCurve3d& curve);
    OdGePointOnCurve3d& setParameter(double param);

    OdGePointOnCurve3dImpl* pointImpl() const;
};

#endif
