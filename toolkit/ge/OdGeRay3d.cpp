/*
 * Gives the public ray its OdGeRay3dImpl and copies it by value, or through assignCopyOf when
 * another kind of implementation is involved.
 */
#include "ge/OdGeRay3d.h"

#include "ge/curves3d/OdGeRay3dImpl.h"

OdGeRay3dImpl* OdGeRay3d::rayImpl() const
{
    return static_cast<OdGeRay3dImpl*>(m_pImpl);
}

OdGeRay3d::OdGeRay3d()
{
    setImpl(new OdGeRay3dImpl());
}

// A source without an implementation gives a default ray.
OdGeRay3d::OdGeRay3d(const OdGeRay3d& source) : OdGeLinearEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kRay3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGeRay3dImpl(*static_cast<const OdGeRay3dImpl*>(other)) : new OdGeRay3dImpl());
}

OdGeRay3d& OdGeRay3d::operator=(const OdGeRay3d& ray)
{
    if (this == &ray)
        return *this;
    // Values are assigned in place only after both types are confirmed, as rayImpl casts without
    // checking.
    if (m_pImpl && ray.m_pImpl && m_pImpl->type() == OdGe::kRay3d && ray.m_pImpl->type() == OdGe::kRay3d)
        *rayImpl() = *ray.rayImpl();
    else
        assignCopyOf(ray.m_pImpl);
    return *this;
}
