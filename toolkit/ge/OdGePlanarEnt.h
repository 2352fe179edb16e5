#ifndef ODGEPLANARENT_H
#define ODGEPLANARENT_H

#include "ge/OdGeEntity3d.h"

class OdGeLinearEnt3d;
class OdGePlanarEntImpl;

// The base of the public planar surfaces (OdGePlanarEntImpl): an origin, two axes and a normal.
class OdGePlanarEnt : public OdGeEntity3d {
public:
    // The line's crossing with the plane goes to intPnt (not for a line parallel to the plane);
    // the result says whether the linear entity reaches it.
    bool intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
    // The normals are parallel (either sense).
    bool isParallelTo(const OdGePlanarEnt& otherPlnEnt, const OdGeTol& tol = OdGeContext::gTol) const;
    // The normals are parallel and the other's point lies within equalPoint of this plane.
    bool isCoplanarTo(const OdGePlanarEnt& otherPlnEnt, const OdGeTol& tol = OdGeContext::gTol) const;
    OdGePoint3d pointOnPlane() const;
    OdGeVector3d normal() const;
    // a x + b y + c z + d = 0.
    void getCoefficients(double& a, double& b, double& c, double& d) const;
    // The origin, the unit u axis and normal x unit u axis.
    void getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const;
    // The foot of the perpendicular from the point goes to closest.
    void closestPointTo(const OdGePoint3d& point, OdGePoint3d& closest, const OdGeTol& tol = OdGeContext::gTol) const;

protected:
    OdGePlanarEnt() = default;
    OdGePlanarEnt(const OdGePlanarEnt&) = delete;
    OdGePlanarEntImpl* planarImpl() const;
};

#endif
