/*
 * Supplies what sets an unbounded line apart from other 2D linear entities, whose origin and
 * direction it inherits. Questions about extent, ends and closure have fixed answers, and the
 * distance is measured to the infinite line.
 */
#include "ge/OdGeLine2dImpl.h"

OdGeLine2dImpl::OdGeLine2dImpl(const OdGePoint2d& point, const OdGeVector2d& direction)
    : OdGeLinearEnt2dImpl(point, direction)
{
}

OdGeLine2dImpl::OdGeLine2dImpl(const OdGeLinearEnt2dImpl& source) : OdGeLinearEnt2dImpl(source) { }

bool OdGeLine2dImpl::isKindOf(OdGe::EntityId entType) const
{
    // Accepts its own id and then asks the base, so the line also answers to the kinds its base
    // classes accept.
    return entType == OdGe::kLine2d || OdGeLinearEnt2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLine2dImpl::type() const
{
    return OdGe::kLine2d;
}

OdGeEntity2dImpl* OdGeLine2dImpl::copy() const
{
    return new OdGeLine2dImpl(*this);
}

void OdGeLine2dImpl::getInterval(OdGeInterval& range) const
{
    range.set();
}

double OdGeLine2dImpl::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
    // paramOf finds the foot of the perpendicular and evalPoint turns it back into a point. For
    // the x axis and (3, 4) the foot is (3, 0) and the distance 4.
    return point.distanceTo(evalPoint(paramOf(point, tol)));
}

bool OdGeLine2dImpl::isClosed(const OdGeTol&) const
{
    return false;
}

bool OdGeLine2dImpl::hasStartPoint(OdGePoint2d&) const
{
    return false;
}

bool OdGeLine2dImpl::hasEndPoint(OdGePoint2d&) const
{
    return false;
}

bool OdGeLine2dImpl::isWithinExtent(const OdGePoint2d&, const OdGeTol&) const
{
    return true;
}

OdGeLine2dImpl& OdGeLine2dImpl::set(const OdGePoint2d& point1, const OdGePoint2d& point2)
{
    m_origin = point1;
    m_direction = point2 - point1;
    return *this;
}

OdGeLine2dImpl& OdGeLine2dImpl::set(const OdGePoint2d& point, const OdGeVector2d& direction)
{
    m_origin = point;
    m_direction = direction;
    return *this;
}
