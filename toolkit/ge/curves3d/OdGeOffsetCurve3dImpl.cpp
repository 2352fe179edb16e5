/*
 * Evaluates a curve displaced sideways from a source curve, at the source's own parameters. No
 * geometry is cached: every evaluation asks the source for its point and derivatives and adds the
 * displacement, so changes to the normal or the distance show in the next call. Only the interval
 * is held here, and the end points are evaluated at its bounds. Sampling lets the source choose
 * the parameters and then replaces the points.
 */
#include "ge/curves3d/OdGeOffsetCurve3dImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/OdGeTol.h"

#include <cmath>

OdGeOffsetCurve3dImpl::OdGeOffsetCurve3dImpl(const OdGeCurve3d& source, const OdGeVector3d& planeNormal,
                                             double offsetDistance)
    : m_pSource(&source), m_normal(planeNormal.normal(OdGeContext::gTol)), m_offsetDistance(offsetDistance),
      m_interval(kOdGeIntervalTol)
{
    source.getInterval(m_interval);
}

bool OdGeOffsetCurve3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kOffsetCurve3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeOffsetCurve3dImpl::type() const
{
    return OdGe::kOffsetCurve3d;
}

OdGeEntity3dImpl* OdGeOffsetCurve3dImpl::copy() const
{
    // The copy refers to the same source curve; the source itself is not duplicated.
    return new OdGeOffsetCurve3dImpl(*this);
}

bool OdGeOffsetCurve3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& offset = static_cast<const OdGeOffsetCurve3dImpl&>(other);
    // The sources are compared through their own isEqualTo, not by address, so offsets of two
    // separate but equal curves can match.
    return m_pSource->isEqualTo(*offset.m_pSource, tol) && m_normal.isEqualTo(offset.m_normal, tol.equalVector()) &&
        std::fabs(m_offsetDistance - offset.m_offsetDistance) <= kOdGeDefaultTol && m_interval == offset.m_interval;
}

void OdGeOffsetCurve3dImpl::getInterval(OdGeInterval& range) const
{
    range = m_interval;
}

bool OdGeOffsetCurve3dImpl::isPeriodic(double& period) const
{
    return m_pSource->isPeriodic(period);
}

bool OdGeOffsetCurve3dImpl::hasStartPoint(OdGePoint3d& startPoint) const
{
    // An interval without this bound has no such point, and startPoint is left unwritten.
    if (!m_interval.isBoundedBelow())
        return false;
    startPoint = evalPoint(m_interval.lowerBound());
    return true;
}

bool OdGeOffsetCurve3dImpl::hasEndPoint(OdGePoint3d& endPoint) const
{
    if (!m_interval.isBoundedAbove())
        return false;
    endPoint = evalPoint(m_interval.upperBound());
    return true;
}

OdGePoint3d OdGeOffsetCurve3dImpl::evalPoint(double param) const
{
    OdGeVector3dArray derivatives;
    const OdGePoint3d point = m_pSource->evalPoint(param, 1, derivatives);
    const OdGeVector3d& tangent = derivatives[0];
    if (tangent.isZeroLength(OdGeContext::gTol))
        return point;
    // Normal +Z and tangent +X give +Y, so a positive distance moves to the left of travel. A
    // counterclockwise circle of radius 5 offset by 2 shrinks to radius 3.
    return point + m_normal.crossProduct(tangent.normal(OdGeContext::gTol)) * m_offsetDistance;
}

OdGePoint3d OdGeOffsetCurve3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    // The displacement already contains the first derivative, so each derivative of the offset
    // needs one order more from the source: 1 for the point alone, 2 for the first derivative, 3
    // for the second.
    const int sourceOrder = numDeriv < 1 ? 1 : (numDeriv == 1 ? 2 : 3);
    OdGeVector3dArray source;
    const OdGePoint3d point = m_pSource->evalPoint(param, sourceOrder, source);
    const OdGeVector3d d1 = source[0];
    const double lengthSqrd = d1.lengthSqrd();
    // The factor m includes the division by the tangent's length, so w * m is the whole
    // displacement although w is not a unit vector.
    const double m = m_offsetDistance / std::sqrt(lengthSqrd);
    const OdGeVector3d w = m_normal.crossProduct(d1);
    if (numDeriv > 0) {
        derivatives.resize(unsigned(numDeriv));
        const OdGeVector3d d2 = source[1];
        // Since m is distance / |d1|, its derivative is -m * g. The derivative of w * m is
        // therefore v * m.
        const double g = d1.dotProduct(d2) / lengthSqrd;
        const OdGeVector3d v = m_normal.crossProduct(d2) - w * g;
        // On the circle of radius 5 offset by 2, at angle 0: d1 = (0,5,0), m = 0.4, g = 0 and v =
        // (0,-5,0), giving (0,3,0), the speed of a circle of radius 3.
        derivatives[0] = d1 + v * m;
        if (numDeriv > 1) {
            // The exact second derivative of point + m w, m falling as the tangent grows.
            const OdGeVector3d d3 = source[2];
            // The quotient rule applied to g, whose denominator has the derivative 2 * d1.d2.
            const double gPrime =
                ((d1.dotProduct(d3) + d2.lengthSqrd()) * lengthSqrd - 2.0 * d1.dotProduct(d2) * d1.dotProduct(d2)) /
                (lengthSqrd * lengthSqrd);
            const OdGeVector3d vPrime = m_normal.crossProduct(d3) - m_normal.crossProduct(d2) * g - w * gPrime;
            derivatives[1] = d2 + vPrime * m - v * (m * g);
        }
    }
    return point + w * m;
}

void OdGeOffsetCurve3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                               OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    OdGeDoubleArray ownParams;
    // The source's parameters are needed to re-evaluate the points, so a local array stands in
    // when the caller wants none.
    OdGeDoubleArray& params = pParamArray ? *pParamArray : ownParams;
    // The arrays may already hold entries, and not equally many, so each gets its own starting
    // index. With 4 points present and 3 added, only indices 4 to 6 are rewritten.
    const unsigned firstPoint = pointArray.length();
    const unsigned firstParam = params.length();
    m_pSource->appendSamplePoints(fromParam, toParam, approxEps, pointArray, &params);
    for (unsigned i = 0; firstPoint + i < pointArray.length() && firstParam + i < params.length(); ++i)
        pointArray[firstPoint + i] = evalPoint(params[firstParam + i]);
}

const OdGeCurve3d* OdGeOffsetCurve3dImpl::curve() const
{
    return m_pSource;
}

OdGeVector3d OdGeOffsetCurve3dImpl::normal() const
{
    return m_normal;
}

double OdGeOffsetCurve3dImpl::offsetDistance() const
{
    return m_offsetDistance;
}

bool OdGeOffsetCurve3dImpl::paramDirection() const
{
    notImplemented("OdGeOffsetCurve3dImpl::paramDirection");
    return false;
}

OdGeMatrix3d OdGeOffsetCurve3dImpl::transformation() const
{
    notImplemented("OdGeOffsetCurve3dImpl::transformation");
    return OdGeMatrix3d::kIdentity;
}

OdGeOffsetCurve3dImpl& OdGeOffsetCurve3dImpl::setCurve(const OdGeCurve3d& curve)
{
    // Only the address is kept, so the curve must outlive this object and its copies.
    m_pSource = &curve;
    return *this;
}

OdGeOffsetCurve3dImpl& OdGeOffsetCurve3dImpl::setNormal(const OdGeVector3d& planeNormal)
{
    m_normal = planeNormal;
    return *this;
}

OdGeOffsetCurve3dImpl& OdGeOffsetCurve3dImpl::setOffsetDistance(double offsetDistance)
{
    m_offsetDistance = offsetDistance;
    return *this;
}
