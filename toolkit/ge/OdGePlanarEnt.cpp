/*
 * Forwards the public plane queries to the implementation held in m_pImpl; no geometry is computed
 * here. A call goes through planarImpl(), and another entity passed as an argument is unwrapped to
 * its own implementation first. An implementation must already be set on both sides, since the
 * pointers are dereferenced without a check.
 */
#include "ge/OdGePlanarEnt.h"

#include "ge/OdGeLinearEnt3d.h"
#include "ge/curves3d/OdGeLinearEnt3dImpl.h"
#include "ge/surfaces/OdGePlanarEntImpl.h"

OdGePlanarEntImpl* OdGePlanarEnt::planarImpl() const
{
    // The cast is unchecked, so the object stored in m_pImpl must derive from OdGePlanarEntImpl.
    return static_cast<OdGePlanarEntImpl*>(m_pImpl);
}

bool OdGePlanarEnt::intersectWith(const OdGeLinearEnt3d& line, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
    return planarImpl()->intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(line.impl()), intPnt, tol);
}

bool OdGePlanarEnt::isParallelTo(const OdGePlanarEnt& otherPlnEnt, const OdGeTol& tol) const
{
    return planarImpl()->isParallelTo(*otherPlnEnt.planarImpl(), tol);
}

bool OdGePlanarEnt::isCoplanarTo(const OdGePlanarEnt& otherPlnEnt, const OdGeTol& tol) const
{
    return planarImpl()->isCoplanarTo(*otherPlnEnt.planarImpl(), tol);
}

OdGePoint3d OdGePlanarEnt::pointOnPlane() const
{
    return planarImpl()->pointOnPlane();
}

OdGeVector3d OdGePlanarEnt::normal() const
{
    return planarImpl()->normal();
}

void OdGePlanarEnt::getCoefficients(double& a, double& b, double& c, double& d) const
{
    planarImpl()->getCoefficients(a, b, c, d);
}

void OdGePlanarEnt::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
    planarImpl()->getCoordSystem(origin, axis1, axis2);
}

void OdGePlanarEnt::closestPointTo(const OdGePoint3d& point, OdGePoint3d& closest, const OdGeTol& tol) const
{
    planarImpl()->project(point, closest, tol);
}
