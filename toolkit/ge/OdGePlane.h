#ifndef ODGEPLANE_H
#define ODGEPLANE_H

#include "ge/OdGePlanarEnt.h"

class OdGeLine3d;
class OdGePlaneImpl;

// The public unbounded plane (OdGePlaneImpl). A default plane has the values of xyPlane.
class OdGePlane : public OdGePlanarEnt {
public:
    // The coordinate planes through the origin; their implementations live in static storage.
    // Operations that treat them specially recognise them by address.
    static const OdGePlane xyPlane;
    static const OdGePlane yzPlane;
    static const OdGePlane zxPlane;

    OdGePlane();
    OdGePlane(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    OdGePlane(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlane(const OdGePlane& source);
    // Copies the values in place when both are planes, else takes a copy of the other's
    // implementation.
    OdGePlane& operator=(const OdGePlane& plane);

    // The signed distance of the point along the normal.
    double signedDistanceTo(const OdGePoint3d& point) const;
    // False (line unchanged) for parallel planes; otherwise the common line.
    bool intersectWith(const OdGePlane& otherPln, OdGeLine3d& resultLine, const OdGeTol& tol = OdGeContext::gTol) const;
    using OdGePlanarEnt::intersectWith;

    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    OdGePlane& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    OdGePlane& set(const OdGePoint3d& origin, const OdGeVector3d& normal);

private:
    struct StaticImpl {};
    OdGePlane(StaticImpl, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis, int plane);
    OdGePlaneImpl* planeImpl() const;
};

#endif
