/*
 * Does the geometry of a 2D segment stored as a start point and the full vector to its end.
 * Because that vector is not scaled to unit length, parameters 0 and 1 fall on the ends, and
 * lengths and points in between follow by simple scaling. Code that changes the stored direction
 * has to keep this, or the end point and the length change with it.
 */
#include "ge/OdGeLineSeg2dImpl.h"

#include <cmath>

#include "ge/OdGeLine2d.h"

OdGeLineSeg2dImpl::OdGeLineSeg2dImpl(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint)
    : OdGeLinearEnt2dImpl(startPoint, endPoint - startPoint)
{
}

OdGeLineSeg2dImpl::OdGeLineSeg2dImpl(const OdGeLinearEnt2dImpl& source) : OdGeLinearEnt2dImpl(source) { }

bool OdGeLineSeg2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kLineSeg2d || OdGeLinearEnt2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLineSeg2dImpl::type() const
{
    return OdGe::kLineSeg2d;
}

OdGeEntity2dImpl* OdGeLineSeg2dImpl::copy() const
{
    return new OdGeLineSeg2dImpl(*this);
}

bool OdGeLineSeg2dImpl::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    if (!isOnInfiniteLine(point, tol))
        return false;
    const OdGePoint2d start = startPoint();
    const OdGePoint2d end = endPoint();
    // The ends are tested with the tolerance first, since the strict sign test below rejects a
    // point exactly on an end or slightly past it.
    if (point.isEqualTo(start, tol) || point.isEqualTo(end, tol))
        return true;
    // Between the ends the vectors to the point from either end are opposed. For a segment from
    // (0, 0) to (4, 0), the point (1, 0) gives 1 * -3 = -3 and is on it, while (5, 0) gives 5 * 1
    // = 5 and is not.
    return (point - start).dotProduct(point - end) < 0.0;
}

void OdGeLineSeg2dImpl::getInterval(OdGeInterval& range) const
{
    range.set(0.0, 1.0);
}

bool OdGeLineSeg2dImpl::isClosed(const OdGeTol&) const
{
    return false;
}

double OdGeLineSeg2dImpl::length(double) const
{
    return m_direction.length();
}

double OdGeLineSeg2dImpl::length(double fromParam, double toParam, double) const
{
    // Parameters are fractions of the vector: on a segment of length 4, going from 0.75 to 0.25
    // covers 4 * 0.5 = 2. Values outside 0 to 1 are not clamped.
    return m_direction.length() * std::fabs(toParam - fromParam);
}

bool OdGeLineSeg2dImpl::hasStartPoint(OdGePoint2d& point) const
{
    point = startPoint();
    return true;
}

bool OdGeLineSeg2dImpl::hasEndPoint(OdGePoint2d& point) const
{
    point = endPoint();
    return true;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGeCurve2dImpl&, const OdGeCurve2dImpl&, double&, double&, bool&)
{
    notImplemented("OdGeLineSeg2dImpl::set");
    return *this;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGeCurve2dImpl&, const OdGePoint2d&, double&, bool&)
{
    notImplemented("OdGeLineSeg2dImpl::set");
    return *this;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint)
{
    m_origin = startPoint;
    // Stores the difference and not the end itself, so moving m_origin alone would shift the whole
    // segment.
    m_direction = endPoint - startPoint;
    return *this;
}

OdGeLineSeg2dImpl& OdGeLineSeg2dImpl::set(const OdGePoint2d& point, const OdGeVector2d& vector)
{
    m_origin = point;
    m_direction = vector;
    return *this;
}

void OdGeLineSeg2dImpl::getBisector(OdGeLine2d& line) const
{
    // The result is an infinite line; for the segment from (0, 0) to (4, 0) it passes through (2,
    // 0) parallel to the y axis.
    line.set(midPoint(), direction().perpVector());
}

OdGePoint2d OdGeLineSeg2dImpl::pointAtFraction(double fraction) const
{
    // The fraction is not limited to the segment: 0.5 gives the midpoint, 1.5 a point beyond the
    // end.
    return m_origin + m_direction * fraction;
}

OdGePoint2d OdGeLineSeg2dImpl::startPoint() const
{
    return m_origin;
}

OdGePoint2d OdGeLineSeg2dImpl::midPoint() const
{
    return m_origin + m_direction * 0.5;
}

OdGePoint2d OdGeLineSeg2dImpl::endPoint() const
{
    return m_origin + m_direction;
}
