#ifndef ODGELINEARENT3D_H
#define ODGELINEARENT3D_H

#include "ge/OdGeCurve3d.h"

class OdGeLinearEnt3dImpl;

// The base of the public 3D line and segment: an origin and a direction (OdGeLinearEnt3dImpl).
class OdGeLinearEnt3d : public OdGeCurve3d {
public:
    // False for parallel or skew entities; otherwise the crossing goes to intPnt and the
    // result says whether it lies on both entities.
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
    bool isParallelTo(const OdGeLinearEnt3d& line, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGePoint3d pointOnLine() const;
    // The unit direction.
    OdGeVector3d direction() const;

protected:
    OdGeLinearEnt3d() = default;
    OdGeLinearEnt3d(const OdGeLinearEnt3d&) = delete;
    OdGeLinearEnt3dImpl* linearImpl() const;
};

#endif
