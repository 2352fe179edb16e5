/*
 * Implements the geometry shared by the 2D line, ray and segment on an origin and an unnormalised
 * direction, so parameters count in lengths of that direction. paramOf projects a point to a
 * parameter and evalPoint turns a parameter back into a point. intersectWith solves for the two
 * infinite lines and then asks isWithinExtent of both entities, which relies on the interval and
 * end points of the concrete class.
 */
#include "ge/OdGeLinearEnt2dImpl.h"

#include <cmath>

#include "ge/OdGeLine2d.h"
#include "ge/OdGeTol.h"

OdGeLinearEnt2dImpl::OdGeLinearEnt2dImpl(const OdGePoint2d& origin, const OdGeVector2d& direction)
    : m_origin(origin),
      m_direction(direction)
{
}

bool OdGeLinearEnt2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kLinearEnt2d || OdGeCurve2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLinearEnt2dImpl::type() const
{
    return OdGe::kLinearEnt2d;
}

OdGeEntity2dImpl* OdGeLinearEnt2dImpl::copy() const
{
    notImplemented("OdGeLinearEnt2dImpl::copy");
    return nullptr;
}

bool OdGeLinearEnt2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol) const
{
    // The types must match exactly, so a line and a segment with the same origin and direction are
    // unequal. Directions are compared with their lengths: (1,0) and (2,0) differ.
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGeLinearEnt2dImpl&>(other);
    return m_origin.isEqualTo(that.m_origin, tol) && m_direction.isEqualTo(that.m_direction, tol);
}

OdGeEntity2dImpl& OdGeLinearEnt2dImpl::transformBy(const OdGeMatrix2d& xfm)
{
    m_origin.transformBy(xfm);
    m_direction.transformBy(xfm);
    return *this;
}

bool OdGeLinearEnt2dImpl::isOnInfiniteLine(const OdGePoint2d& point, const OdGeTol& tol) const
{
    const OdGeVector2d v = point - m_origin;
    OdGeVector2d unit = m_direction;
    // A direction too short to normalise has no normal to measure along, so only the origin itself
    // counts. Otherwise the dot product with the unit normal is the signed distance to the line.
    if (unit.normalizeGetLength(kOdGeZeroLength) == 0.0)
        return point.isEqualTo(m_origin, tol);
    return std::fabs(unit.perpVector().dotProduct(v)) <= tol.equalPoint();
}

bool OdGeLinearEnt2dImpl::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return isOnInfiniteLine(point, tol);
}

void OdGeLinearEnt2dImpl::getInterval(OdGeInterval& range, OdGePoint2d& startPoint, OdGePoint2d& endPoint) const
{
    getInterval(range);
    startPoint = m_origin;
    endPoint = m_origin + m_direction;
}

OdGeCurve2dImpl& OdGeLinearEnt2dImpl::reverseParam()
{
    // The origin has to move before the direction is negated. Origin (1,2) with direction (3,4)
    // becomes (4,6) with (-3,-4), so the old parameter t becomes 1 - t.
    m_origin += m_direction;
    m_direction.negateInPlace();
    return *this;
}

double OdGeLinearEnt2dImpl::paramOf(const OdGePoint2d& point, const OdGeTol&) const
{
    // Dividing by the squared length makes origin + direction give 1: for direction (3,4) and that
    // point, (9 + 16) / 25.
    return (point - m_origin).dotProduct(m_direction) / m_direction.lengthSqrd();
}

bool OdGeLinearEnt2dImpl::isPeriodic(double&) const
{
    return false;
}

OdGePoint2d OdGeLinearEnt2dImpl::evalPoint(double param) const
{
    return m_origin + m_direction * param;
}

void OdGeLinearEnt2dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint2dArray& pointArray,
                                             OdGeDoubleArray* pParamArray) const
{
    pointArray.append(m_origin + m_direction * fromParam);
    pointArray.append(m_origin + m_direction * toParam);
    if (pParamArray) {
        pParamArray->append(fromParam);
        pParamArray->append(toParam);
    }
}

bool OdGeLinearEnt2dImpl::intersectWith(const OdGeLinearEnt2dImpl& other, OdGePoint2d& intPnt, const OdGeTol& tol) const
{
    const OdGeVector2d& d1 = m_direction;
    const OdGeVector2d& d2 = other.m_direction;
    const double c = d1.y * d2.x - d2.y * d1.x;
    // Parallel when the sine of the angle between the directions is at most equalVector.
    const double e = tol.equalVector();
    // The cross product c is the sine times both lengths, so comparing squares needs no root. The
    // <= also catches c == 0, including a zero direction on either side, before the division
    // below.
    if (c * c <= d1.lengthSqrd() * d2.lengthSqrd() * e * e)
        return false;
    const OdGePoint2d& o1 = m_origin;
    const OdGePoint2d& o2 = other.m_origin;
    // For (0,0) + t(2,0) and (0,-1) + t(2,2), c is -4 and s is -2 / -4 = 0.5, which gives the
    // crossing (1,0).
    const double s = ((o2.y - o1.y) * d2.x - (o2.x - o1.x) * d2.y) / c;
    intPnt = o1 + d1 * s;
    return isWithinExtent(intPnt, tol) && other.isWithinExtent(intPnt, tol);
}

bool OdGeLinearEnt2dImpl::overlap(const OdGeLinearEnt2dImpl&, OdGeLinearEnt2dImpl*&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt2dImpl::overlap");
    return false;
}

bool OdGeLinearEnt2dImpl::isParallelTo(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol) const
{
    const OdGeVector2d u = m_direction.normal(tol);
    const OdGeVector2d v = other.m_direction.normal(tol);
    // The sum is tested as well as the difference, so opposite directions count as parallel: (1,0)
    // and (-1,0) add up to zero.
    return (u - v).length() <= tol.equalVector() || (u + v).length() <= tol.equalVector();
}

bool OdGeLinearEnt2dImpl::isPerpendicularTo(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol) const
{
    const double cosine =
        std::fabs(m_direction.dotProduct(other.m_direction)) / (m_direction.length() * other.m_direction.length());
    return cosine <= tol.equalVector();
}

bool OdGeLinearEnt2dImpl::hasParallelDirection(const OdGeLinearEnt2dImpl& other, const OdGeTol& tol) const
{
    // The qualified call bypasses virtual dispatch, so an override of isParallelTo does not change
    // this answer.
    return OdGeLinearEnt2dImpl::isParallelTo(other, tol);
}

void OdGeLinearEnt2dImpl::getPerpLine(const OdGePoint2d& point, OdGeLinearEnt2dImpl& perpLine) const
{
    perpLine.m_origin = point;
    // A clockwise quarter turn that keeps the length: (3,4) becomes (4,-3).
    perpLine.m_direction = OdGeVector2d(m_direction.y, -m_direction.x);
}

OdGePoint2d OdGeLinearEnt2dImpl::pointOnLine() const
{
    return m_origin;
}

OdGeVector2d OdGeLinearEnt2dImpl::direction() const
{
    OdGeVector2d unit = m_direction;
    unit.normalizeGetLength(kOdGeZeroLength);
    return unit;
}

void OdGeLinearEnt2dImpl::getLine(OdGeLine2d& line) const
{
    line.set(m_origin, m_direction);
}

bool OdGeLinearEnt2dImpl::isWithinExtent(const OdGePoint2d& point, const OdGeTol& tol) const
{
    OdGeInterval range;
    range.setTolerance(0.0);
    getInterval(range);
    const double param = paramOf(point, tol);
    const bool belowStart = range.isBoundedBelow() && param < range.lowerBound();
    const bool beyondEnd = range.isBoundedAbove() && param > range.upperBound();
    if (!belowStart && !beyondEnd)
        return true;
    // Slack is granted as a distance to the end points, not in parameter units, which would
    // stretch with the direction's length. On (0,0)-(2,0) the point (-5e-11,0) has parameter
    // -2.5e-11 and still passes if tol covers the distance 5e-11 to the start.
    OdGePoint2d end;
    if (hasStartPoint(end) && end.isEqualTo(point, tol))
        return true;
    return hasEndPoint(end) && end.isEqualTo(point, tol);
}
