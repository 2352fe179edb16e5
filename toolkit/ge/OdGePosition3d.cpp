/*
 * Wraps an OdGePosition3dImpl as a public entity. Construction and copying install an
 * implementation through setImpl or assignCopyOf, and assignment reuses the present one if both
 * sides are positions.
 */
#include "ge/OdGePosition3d.h"

#include "ge/curves3d/OdGePosition3dImpl.h"

OdGePosition3dImpl* OdGePosition3d::positionImpl() const
{
    return static_cast<OdGePosition3dImpl*>(m_pImpl);
}

OdGePosition3d::OdGePosition3d(const OdGePoint3d& point)
{
    setImpl(new OdGePosition3dImpl(point));
}

// A source without an implementation yields a default position.
OdGePosition3d::OdGePosition3d(const OdGePosition3d& source) : OdGePointEnt3d()
{
    const OdGeEntity3dImpl* other = source.m_pImpl;
    if (other && other->type() != OdGe::kPosition3d)
        assignCopyOf(other);   // it holds another kind of implementation: take that one's copy
    else
        setImpl(other ? new OdGePosition3dImpl(*static_cast<const OdGePosition3dImpl*>(other))
                      : new OdGePosition3dImpl());
}

OdGePosition3d& OdGePosition3d::operator=(const OdGePosition3d& position)
{
    if (this == &position)
        return *this;
    // The null and type checks must come before positionImpl, whose cast verifies nothing.
    if (m_pImpl && position.m_pImpl && m_pImpl->type() == OdGe::kPosition3d &&
        position.m_pImpl->type() == OdGe::kPosition3d)
        *positionImpl() = *position.positionImpl();
    else
        assignCopyOf(position.m_pImpl);
    return *this;
}
