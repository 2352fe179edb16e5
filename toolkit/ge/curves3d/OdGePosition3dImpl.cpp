/*
 * Wraps one stored point as a geometry entity: type queries, cloning and comparison work through
 * the base class, while both setters overwrite the point in place and return the object for
 * chaining.
 */
#include "ge/curves3d/OdGePosition3dImpl.h"

bool OdGePosition3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPosition3d || OdGePointEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePosition3dImpl::type() const
{
    return OdGe::kPosition3d;
}

OdGeEntity3dImpl* OdGePosition3dImpl::copy() const
{
    return new OdGePosition3dImpl(*this);
}

bool OdGePosition3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // The exact type is checked first because the static_cast below relies on it.
    if (other.type() != type())
        return false;
    return m_point.isEqualTo(static_cast<const OdGePosition3dImpl&>(other).m_point, tol);
}

OdGePoint3d OdGePosition3dImpl::point3d() const
{
    return m_point;
}

OdGePosition3dImpl::operator OdGePoint3d() const
{
    return m_point;
}

OdGePosition3dImpl& OdGePosition3dImpl::set(double x, double y, double z)
{
    m_point.set(x, y, z);
    return *this;
}

OdGePosition3dImpl& OdGePosition3dImpl::set(const OdGePoint3d& point)
{
    m_point = point;
    return *this;
}
