/*
 * Narrows the carrier line of the base class to the half from the origin onward, in the parameter
 * range, the point test and the end queries.
 */
#include "ge/curves3d/OdGeRay3dImpl.h"

bool OdGeRay3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kRay3d || OdGeLinearEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeRay3dImpl::type() const
{
    return OdGe::kRay3d;
}

OdGeEntity3dImpl* OdGeRay3dImpl::copy() const
{
    return new OdGeRay3dImpl(*this);
}

void OdGeRay3dImpl::getInterval(OdGeInterval& range) const
{
    range.set();
    range.setLower(0.0);
}

bool OdGeRay3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    if (!OdGeLinearEnt3dImpl::isOn(point, tol))
        return false;
    // Only the sign of the product counts, so the direction needs no unit length. The origin test
    // admits points just behind: with a point tolerance of 1e-5 and direction +x, x = -5e-6 from
    // the origin still passes.
    return point.isEqualTo(m_origin, tol) || m_direction.dotProduct(point - m_origin) >= 0.0;
}

bool OdGeRay3dImpl::hasStartPoint(OdGePoint3d& startPoint) const
{
    startPoint = m_origin;
    return true;
}

bool OdGeRay3dImpl::hasEndPoint(OdGePoint3d&) const
{
    return false;
}

OdGeRay3dImpl& OdGeRay3dImpl::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    return set(point1, point2 - point1);
}

OdGeRay3dImpl& OdGeRay3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    m_origin = point;
    m_direction = direction;
    return *this;
}
