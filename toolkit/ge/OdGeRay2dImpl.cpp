/*
 * Implements a half-line on top of the shared origin and direction of the linear base. The base
 * answers questions about the infinite line, and the methods here cut off the part behind the
 * origin.
 */
#include "ge/OdGeRay2dImpl.h"

#include <cmath>

OdGeRay2dImpl::OdGeRay2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction)
    : OdGeLinearEnt2dImpl(point, direction)
{
}

bool OdGeRay2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kRay2d || OdGeLinearEnt2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeRay2dImpl::type() const
{
    return OdGe::kRay2d;
}

OdGeEntity2dImpl* OdGeRay2dImpl::copy() const
{
    return new OdGeRay2dImpl(*this);
}

bool OdGeRay2dImpl::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    if (!isOnInfiniteLine(point, tol))
        return false;
    // Tested before the sign, because a point within tolerance of the origin may lie slightly
    // behind it and give a negative dot product.
    if (point.isEqualTo(m_origin, tol))
        return true;
    return (point - m_origin).dotProduct(m_direction) >= 0.0;
}

void OdGeRay2dImpl::getInterval(OdGeInterval& range) const
{
    // Only a lower bound is set after the reset, which leaves the interval unbounded above.
    range.set();
    range.setLower(0.0);
}

bool OdGeRay2dImpl::isClosed(const OdGeTol&) const
{
    return false;
}

bool OdGeRay2dImpl::hasStartPoint(OdGePoint2d& startPoint) const
{
    startPoint = m_origin;
    return true;
}

bool OdGeRay2dImpl::hasEndPoint(OdGePoint2d&) const
{
    return false;
}

bool OdGeRay2dImpl::intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& intPnt, const OdGeTol& tol) const
{
    const OdGeVector2d& d1 = m_direction;
    const OdGeVector2d d2 = other.direction();
    const double c = d1.y * d2.x - d2.y * d1.x;
    // Near-parallel directions give a cross product close to zero. The negated comparison also
    // rejects NaN.
    if (!(std::fabs(c) > d1.lengthSqrd() * tol.equalVector()))
        return false;
    const OdGePoint2d o2 = other.pointOnLine();
    // Parameter of the crossing along this ray. From (0,0) along (1,0), against a line through
    // (2,-1) along (0,1), c is -1 and s is -2 / -1 = 2, so the point is (2,0).
    const double s = ((o2.y - m_origin.y) * d2.x - (o2.x - m_origin.x) * d2.y) / c;
    if (s < 0.0)
        return false;
    intPnt = m_origin + d1 * s;
    // intPnt is already written here, even if an extent test then returns false.
    return isWithinExtent(intPnt, tol) && other.isWithinExtent(intPnt, tol);
}

OdGeRay2dImpl& OdGeRay2dImpl::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
    m_origin = point1;
    // Not normalised, so origin plus direction is exactly point2.
    m_direction = point2 - point1;
    return *this;
}

OdGeRay2dImpl& OdGeRay2dImpl::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
    m_origin = point;
    m_direction = direction;
    return *this;
}
