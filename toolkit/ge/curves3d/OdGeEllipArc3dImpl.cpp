#include "ge/curves3d/OdGeEllipArc3dImpl.h"

#include "ge/OdGeCircArc2dImpl.h"
#include "ge/curves3d/OdGeArcAngles.h"
#include "ge/curves3d/OdGeCircArc3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <cmath>
#include <cstdint>

namespace {

// A sweep shorter than this (radians) is none: an angle read or typed to six places, coarser
// than the default tolerance.
constexpr double kEmptySweep = 1e-6;
// Brings an angle into [0, 2 pi] by whole turns.
double intoOneTurn(double a)
{
    return odgeTurnDownTo(odgeTurnUpTo(a, 0.0, 0.0), kOdGeTwoPi, 0.0);
}

bool degenerateAxis(const OdGeVector3d& axis, double radius)
{
    return axis.isZeroLength(OdGeContext::gTol) || std::fabs(radius) <= kOdGeDefaultTol;
}
}  // namespace

OdGeEllipArc3dImpl::OdGeEllipArc3dImpl()
    : m_majorAxis(OdGeVector3d::kXAxis), m_minorAxis(OdGeVector3d::kYAxis), m_majorRadius(1.0), m_minorRadius(1.0),
      m_startAngle(0.0), m_sweep(kOdGeTwoPi)
{
}

OdGeEllipArc3dImpl::OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                       const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
    : m_center(center), m_majorAxis(majorAxis.normal()), m_minorAxis(minorAxis.normal()),
      m_majorRadius(majorRadius), m_minorRadius(minorRadius), m_startAngle(0.0), m_sweep(kOdGeTwoPi)
{
}

OdGeEllipArc3dImpl::OdGeEllipArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                       const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                       double startAngle, double endAngle)
    : OdGeEllipArc3dImpl()
{
    if (startAngle > endAngle)
        std::swap(startAngle, endAngle);
    if (std::fabs(endAngle - startAngle) < kEmptySweep)
        endAngle = startAngle;
    set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAngle, endAngle);
}

OdGeEllipArc3dImpl::OdGeEllipArc3dImpl(const OdGeCircArc3dImpl& arc) : OdGeEllipArc3dImpl()
{
    set(arc);
}

bool OdGeEllipArc3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kEllipArc3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeEllipArc3dImpl::type() const
{
    return OdGe::kEllipArc3d;
}

OdGeEntity3dImpl* OdGeEllipArc3dImpl::copy() const
{
    return new OdGeEllipArc3dImpl(*this);
}

bool OdGeEllipArc3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != OdGe::kEllipArc3d)
        return false;
    const auto& arc = static_cast<const OdGeEllipArc3dImpl&>(other);
    return m_center.isEqualTo(arc.m_center, tol) && m_majorAxis.isEqualTo(arc.m_majorAxis, tol.equalVector()) &&
        std::fabs(m_majorRadius - arc.m_majorRadius) <= tol.equalVector() &&
        m_minorAxis.isEqualTo(arc.m_minorAxis, tol.equalVector()) &&
        std::fabs(m_minorRadius - arc.m_minorRadius) <= tol.equalVector() &&
        std::fabs(m_startAngle - arc.m_startAngle) <= tol.equalPoint() &&
        std::fabs(m_sweep - arc.m_sweep) <= tol.equalPoint();
}

OdGeEntity3dImpl& OdGeEllipArc3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    m_center.transformBy(xfm);
    const OdGeVector3d u = xfm * (m_majorAxis * m_majorRadius);
    const OdGeVector3d v = xfm * (m_minorAxis * m_minorRadius);
    if (v.lengthSqrd() > u.lengthSqrd()) {
        // The longer image becomes the major axis; the parameter shift keeps each point's
        // parameter.
        m_majorAxis = v;
        m_minorAxis = -u;
        m_startAngle -= kOdGePi / 2.0;
        if (m_startAngle < 0.0)
            m_startAngle += kOdGeTwoPi;
    } else {
        m_majorAxis = u;
        m_minorAxis = v;
    }
    m_majorRadius = m_majorAxis.normalizeGetLength(kOdGeZeroLength);
    m_minorRadius = m_minorAxis.normalizeGetLength(kOdGeZeroLength);
    return *this;
}

bool OdGeEllipArc3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    if (point.isEqualTo(startPoint(), tol) || point.isEqualTo(endPoint(), tol))
        return true;
    const double t = paramOf(point, OdGeContext::gTol);
    if (t < m_startAngle || t > m_startAngle + m_sweep)
        return false;
    return evalPoint(t).isEqualTo(point, tol);
}

void OdGeEllipArc3dImpl::getInterval(OdGeInterval& range, OdGePoint3d& startPnt, OdGePoint3d& endPnt) const
{
    getInterval(range);
    startPnt = startPoint();
    endPnt = endPoint();
}

void OdGeEllipArc3dImpl::getInterval(OdGeInterval& range) const
{
    range.set(m_startAngle, m_startAngle + m_sweep);
}

OdGeCurve3dImpl& OdGeEllipArc3dImpl::reverseParam()
{
    const double start = startAngle();
    const double end = endAngle();
    m_majorAxis.negateInPlace();
    setAngles(kOdGePi - end, kOdGePi - start);
    return *this;
}

bool OdGeEllipArc3dImpl::setInterval(const OdGeInterval& range)
{
    if (!range.isBounded())
        return false;
    setAngles(range.lowerBound(), range.upperBound());
    return true;
}

OdGeBoundBlock3dImpl OdGeEllipArc3dImpl::orthoBoundBlock() const
{
    OdGeDoubleArray angles;
    const bool majorDegenerate = degenerateAxis(m_majorAxis, m_majorRadius);
    const bool minorDegenerate = degenerateAxis(m_minorAxis, m_minorRadius);
    OdGeBoundBlock3dImpl block;
    if (majorDegenerate && minorDegenerate) {
        block.extend(m_center);
        return block;
    }
    if (majorDegenerate) {
        angles.append(kOdGePi / 2.0);
        angles.append(-kOdGePi / 2.0);
    } else if (minorDegenerate) {
        angles.append(0.0);
        angles.append(kOdGePi);
    } else if (m_majorAxis.isParallelTo(m_minorAxis, OdGeContext::gTol)) {
        const double along = std::atan2(m_minorRadius, m_majorRadius);
        angles.append(along);
        angles.append(along + kOdGePi);
    } else {
        const OdGeVector3d n = normal();
        appendTangentParams(OdGeVector3d::kXAxis.crossProduct(n), angles);
        appendTangentParams(OdGeVector3d::kYAxis.crossProduct(n), angles);
        appendTangentParams(OdGeVector3d::kZAxis.crossProduct(n), angles);
        if (std::fabs(m_sweep) < kOdGeTwoPi) {
            angles.append(m_startAngle);
            angles.append(m_startAngle + m_sweep);
        }
    }
    for (unsigned i = 0; i < angles.length(); ++i)
        block.extend(evalPoint(angles[i]));
    return block;
}

void OdGeEllipArc3dImpl::appendTangentParams(const OdGeVector3d& direction, OdGeDoubleArray& params) const
{
    const double s0 = intoOneTurn(m_startAngle);
    OdGeMatrix3d frame;
    frame.setCoordSystem(OdGePoint3d::kOrigin, m_minorAxis * m_minorRadius, -(m_majorAxis * m_majorRadius), -normal());
    const OdGeVector3d local = frame.inverse() * direction;
    const OdGeVector3d q = OdGeVector3d(local.x, local.y, 0.0) * std::max(m_majorRadius, m_minorRadius);
    if (q.isZeroLength(OdGeContext::gTol))
        return;   // the direction is along the normal
    const double h = OdGeVector3d::kXAxis.angleTo(q, OdGeVector3d::kZAxis);
    const double m = intoOneTurn(h - s0);
    if (m >= 0.0 && m <= m_sweep)
        params.append(h);
    const double opposite = (h + kOdGePi) - kOdGeTwoPi * std::floor((h + kOdGePi) / kOdGeTwoPi);
    const double mOpposite = intoOneTurn(opposite - s0);
    if (mOpposite >= 0.0 && mOpposite <= m_sweep)
        params.append(opposite);
}

double OdGeEllipArc3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    OdGeMatrix3d frame;
    frame.setCoordSystem(m_center, m_majorAxis * m_majorRadius, m_minorAxis * m_minorRadius, normal());
    OdGePoint3d local = frame.inverse() * point;
    local.z = 0.0;
    if (local.asVector().isZeroLength(OdGeContext::gTol))
        return m_startAngle;
    double t = OdGeVector3d::kXAxis.angleTo(local.asVector(), OdGeVector3d::kZAxis);
    t = odgeTurnUpTo(t, m_startAngle, 0.0);
    return odgeTurnDownTo(t, m_startAngle + m_sweep, 0.0);
}

bool OdGeEllipArc3dImpl::isClosed(const OdGeTol& tol) const
{
    return tol.equalPoint() >= std::fabs(m_sweep - kOdGeTwoPi) * std::max(m_majorRadius, m_minorRadius);
}

bool OdGeEllipArc3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol&) const
{
    getPlane(plane);
    return true;
}

bool OdGeEllipArc3dImpl::isLinear(OdGeLine3dImpl&, const OdGeTol&) const
{
    return false;
}

bool OdGeEllipArc3dImpl::isPeriodic(double& period) const
{
    period = kOdGeTwoPi;
    return isClosed(OdGeContext::gTol);
}

bool OdGeEllipArc3dImpl::area(double startParam, double endParam, double& value, const OdGeTol&) const
{
    const double d = endParam - startParam;
    if (d > kOdGeTwoPi || d < -kOdGeTwoPi)
        return false;
    value = (d - std::sin(d)) * 0.5 * m_majorRadius * m_minorRadius;
    return true;
}

bool OdGeEllipArc3dImpl::hasStartPoint(OdGePoint3d& startPnt) const
{
    startPnt = startPoint();
    return true;
}

bool OdGeEllipArc3dImpl::hasEndPoint(OdGePoint3d& endPnt) const
{
    endPnt = endPoint();
    return true;
}

OdGePoint3d OdGeEllipArc3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    const double c = std::cos(param);
    const double s = std::sin(param);
    const OdGeVector3d a = m_majorAxis * m_majorRadius;
    const OdGeVector3d b = m_minorAxis * m_minorRadius;
    if (numDeriv >= 0) {
        derivatives.resize(unsigned(numDeriv));
        const OdGeVector3d cycle[4] = {-a * s + b * c, -a * c - b * s, a * s - b * c, a * c + b * s};
        for (int k = 0; k < numDeriv; ++k)
            derivatives[unsigned(k)] = cycle[k % 4];
    }
    return m_center + a * c + b * s;
}

OdGePoint3d OdGeEllipArc3dImpl::evalPoint(double param) const
{
    return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) + m_minorAxis * (m_minorRadius * std::sin(param));
}

void OdGeEllipArc3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                            OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    const double d = toParam - fromParam;
    double steps = 0.0;
    double delta = 0.0;
    if (m_majorRadius != 0.0) {
        steps = std::ceil(std::fabs(d) / arcStepAngle(approxEps, m_majorRadius));
        if (steps != 0.0)
            delta = d / steps;
    }
    if (!(steps >= 0.0))
        steps = 0.0;   // a non-finite range: the start point alone
    if (steps >= 4294967295.0)
        throw OdError(eOutOfMemory);   // more points than an array can hold
    const auto n = static_cast<std::uint32_t>(steps);
    const OdGeVector3d a = m_majorAxis * m_majorRadius;
    const OdGeVector3d b = m_minorAxis * m_minorRadius;
    const double cosDelta = std::cos(delta);
    const double sinDelta = std::sin(delta);
    double c = std::cos(fromParam);
    double s = std::sin(fromParam);
    double t = fromParam;
    for (std::uint32_t k = 0;; ++k) {
        pointArray.append(m_center + a * c + b * s);
        if (pParamArray)
            pParamArray->append(t);
        if (k == n)
            break;
        const double next = c * cosDelta - s * sinDelta;
        s = c * sinDelta + s * cosDelta;
        c = next;
        t += delta;
    }
}

void OdGeEllipArc3dImpl::getPlane(OdGePlaneImpl& plane) const
{
    plane.set(m_center, m_majorAxis, m_minorAxis);
}

bool OdGeEllipArc3dImpl::isCircular(const OdGeTol& tol) const
{
    return std::fabs(m_minorAxis.dotProduct(m_majorAxis)) <= tol.equalVector() &&
        std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

bool OdGeEllipArc3dImpl::isInside(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const double r = (point - m_center).length();
    if (r <= tol.equalPoint())
        return true;
    OdGePlaneImpl plane;
    getPlane(plane);
    if (!plane.isOn(point, tol))
        return false;
    return (evalPoint(paramOf(point, tol)) - m_center).length() + tol.equalPoint() > r;
}

OdGePoint3d OdGeEllipArc3dImpl::center() const
{
    return m_center;
}

double OdGeEllipArc3dImpl::minorRadius() const
{
    return m_minorRadius;
}

double OdGeEllipArc3dImpl::majorRadius() const
{
    return m_majorRadius;
}

OdGeVector3d OdGeEllipArc3dImpl::minorAxis() const
{
    return m_minorAxis;
}

OdGeVector3d OdGeEllipArc3dImpl::majorAxis() const
{
    return m_majorAxis;
}

OdGeVector3d OdGeEllipArc3dImpl::normal() const
{
    OdGeVector3d n = m_majorAxis.crossProduct(m_minorAxis);
    if (n.normalizeGetLength(kOdGeZeroLength) == 0.0)
        return m_majorAxis.perpVector();
    return n;
}

double OdGeEllipArc3dImpl::startAngle() const
{
    return m_startAngle;
}

double OdGeEllipArc3dImpl::endAngle() const
{
    return m_startAngle + m_sweep;
}

OdGePoint3d OdGeEllipArc3dImpl::startPoint() const
{
    return evalPoint(m_startAngle);
}

OdGePoint3d OdGeEllipArc3dImpl::endPoint() const
{
    return evalPoint(m_startAngle + m_sweep);
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setCenter(const OdGePoint3d& center)
{
    m_center = center;
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setMinorRadius(double radius)
{
    m_minorRadius = radius;
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setMajorRadius(double radius)
{
    m_majorRadius = radius;
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis)
{
    m_majorAxis = majorAxis.normal();
    m_minorAxis = minorAxis.normal();
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::setAngles(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    m_sweep = odgeTurnUpTo(endAngle, startAngle, 0.0) - startAngle;
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGeCircArc3dImpl& arc)
{
    m_center = arc.center();
    m_majorAxis = arc.refVec().normal(OdGeContext::gTol);
    m_minorAxis = arc.normal().crossProduct(arc.refVec()).normal(OdGeContext::gTol);
    m_majorRadius = arc.radius();
    m_minorRadius = arc.radius();
    m_startAngle = arc.startAngle();
    m_sweep = arc.endAngle() - arc.startAngle();
    return *this;
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                            const OdGeVector3d& minorAxis, double majorRadius, double minorRadius,
                                            double startAngle, double endAngle)
{
    m_center = center;
    m_majorRadius = majorRadius;
    m_minorRadius = minorRadius;
    setAxes(majorAxis, minorAxis);
    return setAngles(startAngle, endAngle);
}

OdGeEllipArc3dImpl& OdGeEllipArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& majorAxis,
                                            const OdGeVector3d& minorAxis, double majorRadius, double minorRadius)
{
    return set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, kOdGeTwoPi);
}

void OdGeEllipArc3dImpl::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeBoundBlock3dImpl box = orthoBoundBlock();
    extents.set(box.minPoint(), box.maxPoint());
}
