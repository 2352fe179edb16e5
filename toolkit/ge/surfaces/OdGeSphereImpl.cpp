/*
 * Implements a sphere patch and converts between its (u, v) parameters and points by way of one
 * local frame. evalPoint maps local points to world through that frame and paramOf goes through
 * its inverse, so the two must keep the same sign convention. The sign of the stored radius and
 * the inherited reversal flag together choose the side of the normal, while the surface points
 * depend on the magnitude alone. Radius and angles are stored without a range check.
 */
#include "ge/surfaces/OdGeSphereImpl.h"

#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

OdGeSphereImpl::OdGeSphereImpl()
{
    set(0.0, OdGePoint3d::kOrigin);
}

OdGeSphereImpl::OdGeSphereImpl(double radius, const OdGePoint3d& center)
{
    set(radius, center);
}

bool OdGeSphereImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kSphere || OdGeSurfaceImpl::isKindOf(entType);
}

OdGe::EntityId OdGeSphereImpl::type() const
{
    return OdGe::kSphere;
}

OdGeEntity3dImpl* OdGeSphereImpl::copy() const
{
    return new OdGeSphereImpl(*this);
}

bool OdGeSphereImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& sphere = static_cast<const OdGeSphereImpl&>(other);
    const double e = tol.equalPoint();
    // The stored signed radii are compared, so spheres of radius 2 and -2 differ.
    return std::fabs(m_radius - sphere.m_radius) <= e && std::fabs(m_startAngleU - sphere.m_startAngleU) <= e &&
        std::fabs(m_endAngleU - sphere.m_endAngleU) <= e && std::fabs(m_startAngleV - sphere.m_startAngleV) <= e &&
        std::fabs(m_endAngleV - sphere.m_endAngleV) <= e && m_center.isEqualTo(sphere.m_center, tol) &&
        m_northAxis.isEqualTo(sphere.m_northAxis, tol.equalVector()) &&
        m_refAxis.isEqualTo(sphere.m_refAxis, tol.equalVector());
}

OdGeMatrix3d OdGeSphereImpl::frame() const
{
    OdGeMatrix3d m;
    // The axes are taken as they are: set makes them unit length but does not make them
    // perpendicular.
    m.setCoordSystem(m_center, m_refAxis, m_northAxis, m_refAxis.crossProduct(m_northAxis));
    return m;
}

OdGePoint2d OdGeSphereImpl::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    OdGeMatrix3d toLocal = frame();
    toLocal.invert();
    OdGeVector3d local = (toLocal * point).asVector();
    // The centre itself has no direction, so normalising fails there with an error.
    local.normalize(OdGeContext::gTol);
    // Clamped because rounding can push a unit component just past 1, where asin would return NaN.
    const double u = std::asin(std::clamp(local.y, -1.0, 1.0));
    local.y = 0.0;
    // a is cos u, the distance from the north axis. Near 0 the point is a pole, where longitude is
    // undefined and v stays 0.
    const double a = local.length();
    double v = 0.0;
    if (std::fabs(a) > kOdGeDefaultTol) {
        double b = std::acos(std::clamp(local.x / a, -1.0, 1.0));
        // acos gives b in [0, pi] and the sign of z picks the half: evalPoint puts positive
        // longitudes at negative z. On the seam z is about 0, so -b is taken, and turning pi into
        // -pi first makes the answer +pi.
        if (b - kPi >= -kOdGeDefaultTol)
            b -= kTwoPi;   // the seam
        v = local.z < -kOdGeDefaultTol ? b : -b;
    }
    return OdGePoint2d(u, v);
}

void OdGeSphereImpl::getEnvelope(OdGeInterval& intrvlU, OdGeInterval& intrvlV) const
{
    double start = 0.0;
    double end = 0.0;
    getAnglesInU(start, end);
    intrvlU.set(start, end);
    getAnglesInV(start, end);
    intrvlV.set(start, end);
}

bool OdGeSphereImpl::isClosedInU(const OdGeTol&) const
{
    return false;
}

bool OdGeSphereImpl::isClosedInV(const OdGeTol&) const
{
    // An exact comparison with the tolerance unused: the default range from -pi to pi gives
    // exactly kTwoPi.
    return m_endAngleV - m_startAngleV >= kTwoPi;
}

OdGePoint3d OdGeSphereImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                      OdGeVector3d& normal) const
{
    const OdGePoint3d point = evalPoint(param);
    normal = isOuterNormal() ? point - m_center : m_center - point;
    OdGe::ErrorCondition status = OdGe::kOk;
    // With radius 0 the vector is zero and has no direction; the outcome goes to status, which is
    // not read.
    normal.normalize(OdGeContext::gZeroTolerance, status);
    derivatives.clear();
    return point;
}

OdGePoint3d OdGeSphereImpl::evalPoint(const OdGePoint2d& param) const
{
    const double r = std::fabs(m_radius);
    const double cosU = std::cos(param.x);
    const OdGePoint3d local(r * cosU * std::cos(param.y), r * std::sin(param.x), -r * cosU * std::sin(param.y));
    return frame() * local;
}

double OdGeSphereImpl::radius() const
{
    // A stored -1 with the flag set reads as 1, so the two reversals cancel.
    return isNormalReversed() ? -m_radius : m_radius;
}

OdGePoint3d OdGeSphereImpl::center() const
{
    return m_center;
}

void OdGeSphereImpl::getAnglesInU(double& start, double& end) const
{
    start = m_startAngleU;
    end = m_endAngleU;
}

void OdGeSphereImpl::getAnglesInV(double& start, double& end) const
{
    start = m_startAngleV;
    end = m_endAngleV;
}

OdGeVector3d OdGeSphereImpl::northAxis() const
{
    return m_northAxis;
}

OdGeVector3d OdGeSphereImpl::refAxis() const
{
    return m_refAxis;
}

OdGePoint3d OdGeSphereImpl::northPole() const
{
    return m_center + m_northAxis * std::fabs(m_radius);
}

OdGePoint3d OdGeSphereImpl::southPole() const
{
    return m_center - m_northAxis * std::fabs(m_radius);
}

bool OdGeSphereImpl::isOuterNormal() const
{
    return radius() > 0.0;
}

bool OdGeSphereImpl::isClosed(const OdGeTol& tol) const
{
    return isClosedInV(tol);
}

// The reversal flag stays as it is, so setRadius(2) on a reversed sphere makes radius() return -2.
OdGeSphereImpl& OdGeSphereImpl::setRadius(double radius)
{
    m_radius = radius;
    return *this;
}

OdGeSphereImpl& OdGeSphereImpl::setAnglesInU(double start, double end)
{
    m_startAngleU = start;
    m_endAngleU = end;
    return *this;
}

OdGeSphereImpl& OdGeSphereImpl::setAnglesInV(double start, double end)
{
    m_startAngleV = start;
    m_endAngleV = end;
    return *this;
}

OdGeSphereImpl& OdGeSphereImpl::set(double radius, const OdGePoint3d& center, const OdGeVector3d& northAxis,
                                    const OdGeVector3d& refAxis, double startAngleU, double endAngleU,
                                    double startAngleV, double endAngleV)
{
    m_radius = radius;
    m_center = center;
    m_northAxis = northAxis;
    m_northAxis.normalize(OdGeContext::gTol);
    m_refAxis = refAxis;
    m_refAxis.normalize(OdGeContext::gTol);
    setAnglesInU(startAngleU, endAngleU);
    setAnglesInV(startAngleV, endAngleV);
    return *this;
}

OdGeSphereImpl& OdGeSphereImpl::set(double radius, const OdGePoint3d& center)
{
    return set(radius, center, OdGeVector3d::kYAxis, OdGeVector3d::kXAxis, -kPi / 2, kPi / 2, -kPi, kPi);
}

bool OdGeSphereImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                   const OdGeTol& tol) const
{
    numInt = 0;
    const OdGePoint3d p0 = line.pointOnLine();
    const OdGeVector3d dir = line.direction();
    // Solves |d + t dir| = radius for a unit dir: t = -h +/- sqrt(disc), where disc is the squared
    // radius less the squared distance from centre to line. With radius 2 about (1, 0, 0) and the
    // x axis taken from (-5, 0, 0), h = -6 and disc = 36 - (36 - 4) = 4, so t is 8 and 4, giving
    // (3, 0, 0) and (-1, 0, 0).
    const OdGeVector3d d = p0 - m_center;
    const double h = dir.dotProduct(d);
    const double disc = h * h - (d.lengthSqrd() - m_radius * m_radius);
    // disc is a squared length, so the tolerance applies to squares here. On a miss p1 and p2 are
    // not written.
    if (disc <= -tol.equalPoint())
        return false;
    if (disc > tol.equalPoint()) {
        const double s = std::sqrt(disc);
        numInt = 2;
        p1 = p0 + dir * (s - h);
        p2 = p0 + dir * (-h - s);
        return true;
    }
    numInt = 1;
    // The foot of the perpendicular from the centre to the line; p2 is left unwritten.
    p1 = p0 - dir * h;
    return true;
}
