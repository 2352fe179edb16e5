/*
 * Implements a bounded straight piece of a carrier line. The ends are not stored: startPoint,
 * midPoint and endPoint put the bounds of m_interval through the inherited evalPoint, and isOn,
 * length and overlap build on those results. Changing the interval therefore moves the ends along
 * the same carrier while origin and direction stay. The base class reads the interval back through
 * the virtual getInterval, which is how its closestPointTo stops at the ends of a segment.
 */
#include "ge/curves3d/OdGeLineSeg3dImpl.h"

#include "ge/OdGeTol.h"
#include "ge/surfaces/OdGePlaneImpl.h"

OdGeLineSeg3dImpl::OdGeLineSeg3dImpl() : m_interval(0.0, 1.0, kOdGeIntervalTol) { }

OdGeLineSeg3dImpl::OdGeLineSeg3dImpl(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint)
    : OdGeLinearEnt3dImpl(startPoint, endPoint - startPoint), m_interval(0.0, 1.0, kOdGeIntervalTol)
{
}

bool OdGeLineSeg3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kLineSeg3d || OdGeLinearEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLineSeg3dImpl::type() const
{
    return OdGe::kLineSeg3d;
}

OdGeEntity3dImpl* OdGeLineSeg3dImpl::copy() const
{
    return new OdGeLineSeg3dImpl(*this);
}

bool OdGeLineSeg3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    // The qualified call tests the carrier only; the bounds are checked below.
    if (!OdGeLinearEnt3dImpl::isOn(point, tol))
        return false;
    const OdGePoint3d start = startPoint();
    const OdGePoint3d end = endPoint();
    if (point.isEqualTo(start, tol) || point.isEqualTo(end, tol))
        return true;
    // Seen from a point between the ends, the vectors to them are opposed, so the product is
    // negative. With ends at 0 and 10, point 4 gives -6 * 4 = -24, while point 12 gives 2 * 12 =
    // 24 and is rejected.
    return (point - end).dotProduct(point - start) < 0.0;
}

void OdGeLineSeg3dImpl::getInterval(OdGeInterval& range, OdGePoint3d& startPnt, OdGePoint3d& endPnt) const
{
    range = m_interval;
    startPnt = startPoint();
    endPnt = endPoint();
}

void OdGeLineSeg3dImpl::getInterval(OdGeInterval& range) const
{
    range = m_interval;
}

OdGeCurve3dImpl& OdGeLineSeg3dImpl::reverseParam()
{
    // Must come before the negation, because endPoint() is evaluated with the old direction.
    m_origin = endPoint();
    m_direction.negateInPlace();
    return *this;
}

bool OdGeLineSeg3dImpl::setInterval(const OdGeInterval& range)
{
    // With origin 0 and a direction of length 8, the interval [0.25, 0.5] puts the ends at
    // distances 2 and 4 from the origin.
    m_interval = range;
    return true;
}

OdGeCurve3dImpl& OdGeLineSeg3dImpl::setInterval()
{
    m_interval.set(0.0, 1.0);
    return *this;
}

double OdGeLineSeg3dImpl::distanceTo(const OdGePoint3d& point, const OdGeTol&) const
{
    // Dividing by the squared length gives e in units of the direction. For origin (0,0,0),
    // direction (4,0,0) and point (6,3,0), e = 24 / 16 = 1.5, so the distance is measured to
    // (4,0,0).
    const double dirSqrd = m_direction.dotProduct(m_direction);
    // A degenerate segment is its origin.
    const double e = dirSqrd > 0.0 ? (point - m_origin).dotProduct(m_direction) / dirSqrd : 0.0;
    if (e < 0.0)
        return m_origin.distanceTo(point);
    if (e > 1.0)
        return (m_origin + m_direction).distanceTo(point);
    return (m_origin + m_direction * e).distanceTo(point);
}

double OdGeLineSeg3dImpl::length(double) const
{
    return (endPoint() - startPoint()).length();
}

double OdGeLineSeg3dImpl::length(double fromParam, double toParam, double) const
{
    // One unit of parameter covers the length of the direction: for length 4, the range 0.25 to
    // 0.75 gives 2.
    return m_direction.length() * (toParam - fromParam);
}

bool OdGeLineSeg3dImpl::hasStartPoint(OdGePoint3d& startPnt) const
{
    startPnt = startPoint();
    return true;
}

bool OdGeLineSeg3dImpl::hasEndPoint(OdGePoint3d& endPnt) const
{
    endPnt = endPoint();
    return true;
}

void OdGeLineSeg3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& pointArray,
                                           OdGeDoubleArray* pParamArray) const
{
    appendEndPoints(fromParam, toParam, pointArray, pParamArray);
}

bool OdGeLineSeg3dImpl::overlap(const OdGeLinearEnt3dImpl& line, OdGeLinearEnt3dImpl*&, const OdGeTol& tol) const
{
    const OdGePoint3d start = startPoint();
    const OdGePoint3d end = endPoint();
    if (start.isEqualTo(end, tol))
        return false;
    const OdGeVector3d otherDirection = line.direction();
    if (otherDirection.isZeroLength(tol))
        return false;
    if (!direction().isParallelTo(otherDirection, tol))
        return false;
    // One of this segment's ends lies on the other entity, whose own isOn applies its bounds.
    if (line.isOn(start, tol) || line.isOn(end, tol))
        return true;
    // Covers an entity lying wholly inside this segment: with this one from 0 to 10 and the other
    // from 3 to 5, neither 0 nor 10 is on the other, but its origin 3 is on this one.
    return isOn(line.pointOnLine(), tol);
}

void OdGeLineSeg3dImpl::getBisector(OdGePlaneImpl& plane) const
{
    plane.set(midPoint(), direction());
}

OdGePoint3d OdGeLineSeg3dImpl::baryComb(double blendCoeff) const
{
    return m_origin + (endPoint() - m_origin) * blendCoeff;
}

OdGePoint3d OdGeLineSeg3dImpl::startPoint() const
{
    return evalPoint(m_interval.lowerBound());
}

OdGePoint3d OdGeLineSeg3dImpl::midPoint() const
{
    return evalPoint((m_interval.lowerBound() + m_interval.upperBound()) * 0.5);
}

OdGePoint3d OdGeLineSeg3dImpl::endPoint() const
{
    return evalPoint(m_interval.upperBound());
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGeCurve3dImpl&, const OdGePoint3d&, double&, bool&)
{
    notImplemented("OdGeLineSeg3dImpl::set");
    return *this;
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGeCurve3dImpl&, const OdGeCurve3dImpl&, double&, double&, bool&)
{
    notImplemented("OdGeLineSeg3dImpl::set");
    return *this;
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGePoint3d& startPnt, const OdGePoint3d& endPnt)
{
    return set(startPnt, endPnt - startPnt);
}

OdGeLineSeg3dImpl& OdGeLineSeg3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& vector)
{
    m_origin = point;
    m_direction = vector;
    // Without the reset, an interval set earlier would trim the new geometry.
    setInterval();
    return *this;
}
