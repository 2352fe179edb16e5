/*
 * Implements a circular arc in space as a centre, a unit normal, a reference direction in the
 * arc's plane, a radius, a start angle and a sweep. The point at angle t is the centre plus radius
 * times (cos t along the reference direction + sin t along normal x reference), so the parameter
 * is the angle itself. The end angle is not stored but is start plus sweep, and the setters that
 * take an end angle convert it. Bounding and sampling are handed to an elliptical arc built from
 * this one. The three-point setter solves the problem in the plane with the 2d arc and maps the
 * result back.
 */
#include "ge/curves3d/OdGeCircArc3dImpl.h"

#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeArcAngles.h"
#include "ge/curves3d/OdGeEllipArc3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include <cmath>

OdGeCircArc3dImpl::OdGeCircArc3dImpl()
    : m_normal(OdGeVector3d::kZAxis), m_refVec(OdGeVector3d::kXAxis), m_radius(1.0), m_startAngle(0.0),
      m_sweep(kOdGeTwoPi)
{
}

// Gives the delegating constructors defined values to start from, which matters when the
// three-point set stops early and leaves the radius and angles unassigned.
OdGeCircArc3dImpl::OdGeCircArc3dImpl(Zeroed) : m_radius(0.0), m_startAngle(0.0), m_sweep(0.0) { }

OdGeCircArc3dImpl::OdGeCircArc3dImpl(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                     const OdGePoint3d& endPoint)
    : OdGeCircArc3dImpl(Zeroed())
{
    set(startPoint, secondPoint, endPoint);
}

OdGeCircArc3dImpl::OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal,
                                     const OdGeVector3d& refVec, double radius, double startAngle, double endAngle)
    : OdGeCircArc3dImpl(Zeroed())
{
    set(center, normal, refVec, radius, startAngle, endAngle);
}

OdGeCircArc3dImpl::OdGeCircArc3dImpl(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
    : OdGeCircArc3dImpl(Zeroed())
{
    set(center, normal, radius);
}

bool OdGeCircArc3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kCircArc3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCircArc3dImpl::type() const
{
    return OdGe::kCircArc3d;
}

OdGeEntity3dImpl* OdGeCircArc3dImpl::copy() const
{
    return new OdGeCircArc3dImpl(*this);
}

bool OdGeCircArc3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != OdGe::kCircArc3d)
        return false;
    const auto& arc = static_cast<const OdGeCircArc3dImpl&>(other);
    // Angles are compared as stored, so two full circles over the same points but with different
    // start angles are not equal.
    return std::fabs(m_startAngle - arc.m_startAngle) <= tol.equalPoint() &&
        std::fabs(m_sweep - arc.m_sweep) <= tol.equalPoint() && m_center.isEqualTo(arc.m_center, tol) &&
        m_refVec.isEqualTo(arc.m_refVec, tol.equalVector()) && std::fabs(m_radius - arc.m_radius) <= tol.equalVector();
}

OdGeEntity3dImpl& OdGeCircArc3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    m_center.transformBy(xfm);
    // The old axes are saved because the start direction must be built in the old frame and then
    // mapped, after the members already hold the new one.
    const OdGeVector3d oldNormal = m_normal;
    const OdGeVector3d oldRefVec = m_refVec;
    m_normal = xfm * m_normal;
    m_refVec = xfm * m_refVec;
    m_radius *= xfm.scale();
    if (xfm.det() < 0.0)
        m_normal.negateInPlace();   // a reflection keeps the arc's turning sense on the page
    m_normal.normalize(OdGeContext::gTol);
    m_refVec.normalize(OdGeContext::gTol);
    // A full turn leaves a remainder of 0. Such a circle restarts at the mapped reference
    // direction with the range 0 to two pi, whatever its start angle was.
    if (std::fmod(m_sweep, kOdGeTwoPi) < kOdGeDefaultTol) {
        m_startAngle = 0.0;
        m_sweep = kOdGeTwoPi;
        return *this;
    }
    OdGeVector3d startDirection = oldRefVec;
    startDirection.rotateBy(m_startAngle, oldNormal);
    // The start angle is measured again in the new frame; the sweep is kept. For a mirroring of x,
    // with normal z, reference x and start pi/2, the frame becomes -z and -x, the start direction
    // y maps to itself, and the angle is again pi/2.
    m_startAngle = m_refVec.angleTo(xfm * startDirection, m_normal);
    return *this;
}

bool OdGeCircArc3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    double param = 0.0;
    return isOn(point, param, tol);
}

void OdGeCircArc3dImpl::getInterval(OdGeInterval& range, OdGePoint3d& startPnt, OdGePoint3d& endPnt) const
{
    getInterval(range);
    startPnt = startPoint();
    endPnt = endPoint();
}

void OdGeCircArc3dImpl::getInterval(OdGeInterval& range) const
{
    range.set(m_startAngle, m_startAngle + m_sweep);
}

// Swaps the ends without moving the points. Negating both axes keeps normal x reference unchanged,
// so the point formerly at t is now at pi - t. An arc from 0 to pi/2 becomes one from pi/2 to pi,
// and its new start is the old end.
OdGeCurve3dImpl& OdGeCircArc3dImpl::reverseParam()
{
    const double start = startAngle();
    const double end = endAngle();
    m_normal.negateInPlace();
    m_refVec.negateInPlace();
    setAngles(kOdGePi - end, kOdGePi - start);
    return *this;
}

bool OdGeCircArc3dImpl::setInterval(const OdGeInterval& range)
{
    // An unbounded range has no end angles to take, so the arc stays unchanged.
    if (!range.isBounded())
        return false;
    setAngles(range.lowerBound(), range.upperBound());
    return true;
}

OdGeCurve3dImpl& OdGeCircArc3dImpl::setInterval()
{
    m_startAngle = 0.0;
    m_sweep = kOdGeTwoPi;
    return *this;
}

OdGeBoundBlock3dImpl OdGeCircArc3dImpl::orthoBoundBlock() const
{
    // With a radius of practically zero the block shrinks to the centre and no elliptical arc is
    // built.
    if (std::fabs(m_radius) > kOdGeDefaultTol)
        return OdGeEllipArc3dImpl(*this).orthoBoundBlock();
    return OdGeBoundBlock3dImpl(m_center, m_center);
}

bool OdGeCircArc3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const
{
    // The parameter is found with the global tolerance; the caller's tolerance judges just the
    // distance between the point and the arc. param is written on success alone.
    const double t = paramOf(point, OdGeContext::gTol);
    if (m_startAngle - kOdGeIntervalTol <= t && t <= m_startAngle + m_sweep + kOdGeIntervalTol &&
        evalPoint(t).isEqualTo(point, tol)) {
        param = t;
        return true;
    }
    return false;
}

// Drops the offset's part along the normal, measures the angle from the reference direction, and
// then adjusts it by turns against the arc's start and end. The result may still lie off the arc,
// which is why isOn checks the range itself.
double OdGeCircArc3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const OdGeVector3d m = m_normal.normal(OdGeContext::gTol);
    const OdGeVector3d offset = point - m_center;
    const OdGeVector3d v = offset - m * m.dotProduct(offset);
    // A point on the arc's axis has no direction in the plane, so it gets 0 even if the arc does
    // not cover that angle.
    if (v.isZeroLength(tol))
        return 0.0;
    double a = m_refVec.angleTo(v, m);
    a = odgeTurnUpTo(a, m_startAngle, kOdGeDefaultTol);
    return odgeTurnDownTo(a, m_startAngle + m_sweep, kOdGeDefaultTol);
}

bool OdGeCircArc3dImpl::isClosed(const OdGeTol& tol) const
{
    // The gap is measured as a length along the circle, not as an angle: at radius 100 a sweep
    // short by 1e-6 leaves a gap of 1e-4. A very small circle therefore counts as closed with a
    // larger angular gap.
    return tol.equalPoint() >= m_radius * std::fabs(m_sweep - kOdGeTwoPi);
}

bool OdGeCircArc3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol&) const
{
    getPlane(plane);
    return true;
}

bool OdGeCircArc3dImpl::isLinear(OdGeLine3dImpl&, const OdGeTol&) const
{
    return false;
}

bool OdGeCircArc3dImpl::isPeriodic(double& period) const
{
    // The period is written even when the arc is not closed and the answer is false.
    period = kOdGeTwoPi;
    return isClosed(OdGeContext::gTol);
}

double OdGeCircArc3dImpl::length(double fromParam, double toParam, double) const
{
    // The result is signed, negative when toParam is below fromParam, and the parameters are not
    // limited to the arc's range.
    return (toParam - fromParam) * m_radius;
}

double OdGeCircArc3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    // The inverse of length, so the radius must not be zero. At radius 2 a length of pi moves the
    // parameter by pi/2, and the result may pass the arc's end.
    return posParamDir ? datumParam + length / m_radius : datumParam - length / m_radius;
}

bool OdGeCircArc3dImpl::hasStartPoint(OdGePoint3d& startPnt) const
{
    startPnt = startPoint();
    return true;
}

bool OdGeCircArc3dImpl::hasEndPoint(OdGePoint3d& endPnt) const
{
    endPnt = endPoint();
    return true;
}

// Unlike the overload without derivatives, this one normalizes the axes first, so the two agree as
// long as the stored axes are perpendicular unit vectors.
OdGePoint3d OdGeCircArc3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    const OdGeVector3d u = m_refVec.normal(OdGeContext::gTol);
    const OdGeVector3d v = m_normal.crossProduct(m_refVec).normal(OdGeContext::gTol);
    const double rc = m_radius * std::cos(param);
    const double rs = m_radius * std::sin(param);
    derivatives.resize(numDeriv > 0 ? unsigned(numDeriv) : 0u);
    // Differentiating sine and cosine repeats after four steps, so entry 0 holds the first
    // derivative and the fifth derivative equals the first again.
    const OdGeVector3d cycle[4] = {-u * rs + v * rc, -u * rc - v * rs, u * rs - v * rc, u * rc + v * rs};
    for (int k = 0; k < numDeriv; ++k)
        derivatives[unsigned(k)] = cycle[k % 4];
    return m_center + u * rc + v * rs;
}

OdGePoint3d OdGeCircArc3dImpl::evalPoint(double param) const
{
    return m_center + m_refVec * (m_radius * std::cos(param)) +
        m_normal.crossProduct(m_refVec) * (m_radius * std::sin(param));
}

void OdGeCircArc3dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                           OdGePoint3dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    OdGeEllipArc3dImpl(*this).appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

void OdGeCircArc3dImpl::getPlane(OdGePlaneImpl& plane) const
{
    plane.set(m_center, m_normal);
}

bool OdGeCircArc3dImpl::isInside(const OdGePoint3d& point, const OdGeTol& tol) const
{
    OdGePlaneImpl plane;
    getPlane(plane);
    // The angles play no part: the test covers the whole disc, not just the sector under the arc.
    return plane.isOn(point, tol) && (point - m_center).length() < m_radius + tol.equalPoint();
}

OdGePoint3d OdGeCircArc3dImpl::center() const
{
    return m_center;
}

OdGeVector3d OdGeCircArc3dImpl::normal() const
{
    return m_normal;
}

OdGeVector3d OdGeCircArc3dImpl::refVec() const
{
    return m_refVec;
}

double OdGeCircArc3dImpl::radius() const
{
    return m_radius;
}

double OdGeCircArc3dImpl::startAngle() const
{
    return m_startAngle;
}

double OdGeCircArc3dImpl::endAngle() const
{
    return m_startAngle + m_sweep;
}

OdGePoint3d OdGeCircArc3dImpl::startPoint() const
{
    OdGeVector3d radial = m_refVec * m_radius;
    // Turning the scaled reference vector about the normal reaches the same point as evalPoint at
    // the start angle.
    radial.rotateBy(m_startAngle, m_normal);
    return m_center + radial;
}

OdGePoint3d OdGeCircArc3dImpl::endPoint() const
{
    OdGeVector3d radial = m_refVec * m_radius;
    radial.rotateBy(m_startAngle + m_sweep, m_normal);
    return m_center + radial;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setCenter(const OdGePoint3d& center)
{
    m_center = center;
    return *this;
}

// Stores the axes as given, whereas the set overloads normalize the normal. evalPoint(param),
// startPoint and endPoint use them directly, so they should be perpendicular unit vectors.
OdGeCircArc3dImpl& OdGeCircArc3dImpl::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
    m_normal = normal;
    m_refVec = refVec;
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setRadius(double radius)
{
    m_radius = radius;
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::setAngles(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    // An end below the start gets one turn added: 3pi/2 to pi/2 is a sweep of pi. Equal angles
    // give a sweep of 0, not a full circle.
    m_sweep = startAngle <= endAngle ? endAngle - startAngle : endAngle + kOdGeTwoPi - startAngle;
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                          const OdGePoint3d& endPoint, int& status)
{
    // The cross product of the two chords is perpendicular to the plane of the points and makes
    // the arc run from the first through the second to the third. For (1,0,5), (0,1,5), (-1,0,5)
    // it is (0,0,2), which becomes +z.
    m_normal = (secondPoint - startPoint).crossProduct(endPoint - secondPoint);
    const double length = m_normal.length();
    // This length is the product of the chord lengths and the sine of the angle between them, so
    // closely spaced points can fail as well as collinear ones.
    if (length <= OdGeContext::gTol.equalVector()) {
        status = kStatusCollinear;
        return *this;
    }
    m_normal /= length;
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix3d toPlane = toWorld.inverse();
    const OdGePoint3d p1 = toPlane * startPoint;
    const OdGePoint3d p2 = toPlane * secondPoint;
    const OdGePoint3d p3 = toPlane * endPoint;
    OdGeCircArc2dImpl arc;
    arc.set(OdGePoint2d(p1.x, p1.y), OdGePoint2d(p2.x, p2.y), OdGePoint2d(p3.x, p3.y), status);
    // The centre, reference direction, radius and angles are assigned only after this check, so a
    // failure keeps their former values.
    if (status != OdGeCircArc2dImpl::kStatusOk)
        return *this;
    const OdGePoint2d center = arc.center();
    const OdGeVector2d ref = arc.refVec();
    // The 2d arc knows nothing of the plane's distance from the origin, so it is put back through
    // p1.z, which the three points share. In the example above it is 5, giving the centre (0,0,5).
    m_center = toWorld * OdGePoint3d(center.x, center.y, p1.z);
    // The reference is mapped as a vector because a direction must not pick up a translation.
    m_refVec = toWorld * OdGeVector3d(ref.x, ref.y, 0.0);
    m_radius = arc.radius();
    m_startAngle = arc.startAngle();
    m_sweep = arc.endAngle() - arc.startAngle();
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& startPoint, const OdGePoint3d& secondPoint,
                                          const OdGePoint3d& endPoint)
{
    int status = kStatusOk;
    set(startPoint, secondPoint, endPoint, status);
    // Failure goes to the error function, and the arc is still returned if that function comes
    // back.
    if (status != kStatusOk)
        OdGeContext::gErrorFunc(eInvalidInput);
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& normal,
                                          const OdGeVector3d& refVec, double radius, double startAngle,
                                          double endAngle)
{
    m_center = center;
    m_normal = normal;
    // Both axes are brought to unit length, but the reference is not made perpendicular to the
    // normal; the caller has to supply it so.
    m_normal.normalize(OdGeContext::gZeroTolerance);
    m_refVec = refVec;
    m_refVec.normalize(OdGeContext::gZeroTolerance);
    m_radius = radius;
    m_startAngle = startAngle;
    // As in setAngles, a start above the end adds one turn: 3pi/2 to 0 gives a sweep of pi/2.
    m_sweep = (startAngle > endAngle ? endAngle + kOdGeTwoPi : endAngle) - startAngle;
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
    m_center = center;
    m_normal = normal.normal(OdGeContext::gTol);
    // The reference direction is derived from the normal alone, so the caller has no say in where
    // angle 0 lies on the circle.
    m_refVec = normal.perpVector();
    m_radius = radius;
    m_startAngle = 0.0;
    m_sweep = kOdGeTwoPi;
    return *this;
}

void OdGeCircArc3dImpl::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeBoundBlock3dImpl box = orthoBoundBlock();
    extents.set(box.minPoint(), box.maxPoint());
}
