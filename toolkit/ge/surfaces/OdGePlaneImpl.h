#pragma once

#include "ge/surfaces/OdGePlanarEntImpl.h"

class OdGeLine3d;

// The unbounded plane, with its setters and the plane-plane intersection. Default
// construction gives the XY plane.
class OdGePlaneImpl : public OdGePlanarEntImpl {
public:
    ODGE_IMPL_POOL_MEMBERS(OdGePlaneImpl)

    OdGePlaneImpl();
    OdGePlaneImpl(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& normal);
    OdGePlaneImpl(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    OdGePlaneImpl(const OdGePlaneImpl&) = default;
    OdGePlaneImpl& operator=(const OdGePlaneImpl&) = default;

    using OdGePlanarEntImpl::intersectWith;

    bool isKindOf(OdGe::EntityId entType) const override;
    OdGe::EntityId type() const override;
    OdGeEntity3dImpl* copy() const override;

    virtual bool intersectWith(const OdGePlanarEntImpl& plane, OdGeLinearEnt3dImpl& line,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // False (line untouched) for parallel planes; otherwise the line is set through a common
    // point along the cross product of the normals.
    virtual bool intersectWith(const OdGePlaneImpl& plane, OdGeLine3d& line,
                               const OdGeTol& tol = OdGeContext::gTol) const;
    // Axes stored as given; the normal is unit(uAxis) x unit(vAxis).
    virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis);
    // The plane a x + b y + c z + d = 0.
    virtual OdGePlaneImpl& set(double a, double b, double c, double d);
    virtual OdGePlaneImpl& set(const OdGePoint3d& uPnt, const OdGePoint3d& origin, const OdGePoint3d& vPnt);
    // The normal is stored unit; uAxis is a unit perpendicular of it and vAxis = normal x uAxis
    // with the normal as given.
    virtual OdGePlaneImpl& set(const OdGePoint3d& origin, const OdGeVector3d& normal);
};
