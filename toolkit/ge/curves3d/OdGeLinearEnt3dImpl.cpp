/*
 * Provides the geometry shared by straight 3D curves, computed from m_origin and m_direction. The
 * formulas here treat the carrier as unbounded, and bounds come in through virtual calls:
 * closestPointTo asks getInterval, and the intersection of two linear entities asks each one's
 * isOn. A derived class that overrides those two gets bounded behaviour without repeating the
 * algebra. Since the direction keeps its length, parameters and lengths differ by that factor, and
 * code needing a unit vector has to go through direction().
 */
#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/surfaces/OdGePlanarEntImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include <cmath>

bool OdGeLinearEnt3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kLinearEnt3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLinearEnt3dImpl::type() const
{
    return OdGe::kLinearEnt3d;
}

OdGeEntity3dImpl* OdGeLinearEnt3dImpl::copy() const
{
    notImplemented("OdGeLinearEnt3dImpl::copy");
    return nullptr;
}

bool OdGeLinearEnt3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // Equal types make the cast below valid.
    if (other.type() != type())
        return false;
    const auto& line = static_cast<const OdGeLinearEnt3dImpl&>(other);
    // Directions are compared with their lengths and senses, so two entities on the same carrier
    // with different parametrisations are unequal.
    return m_origin.isEqualTo(line.m_origin, tol) &&
        m_direction.isEqualTo(line.m_direction, OdGeContext::gTol.equalVector());
}

OdGeEntity3dImpl& OdGeLinearEnt3dImpl::transformBy(const OdGeMatrix3d& xfm)
{
    m_origin.transformBy(xfm);
    // The direction is not normalised afterwards, so a scaling by 2 doubles it and each parameter
    // still denotes the image of its former point.
    m_direction.transformBy(xfm);
    return *this;
}

bool OdGeLinearEnt3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    // With no usable direction the entity counts as a single point; the cross product test below
    // would compare values near zero on both sides.
    if (m_direction.isZeroLength(tol))
        return point.isEqualTo(m_origin, tol);
    if (point.isEqualTo(m_origin, tol))
        return true;
    // The length of c is the distance from the carrier times the length of the direction.
    // Comparing squares avoids a root and a division: for direction (2,0,0) and a point 0.1 off
    // the line, c squared is 0.04, which equals 0.1 squared times 4.
    const OdGeVector3d c = (point - m_origin).crossProduct(m_direction);
    return c.lengthSqrd() <= tol.equalPoint() * tol.equalPoint() * m_direction.lengthSqrd();
}

OdGePoint3d OdGeLinearEnt3dImpl::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
    // Also keeps the division below away from a zero denominator.
    if (m_direction.isZeroLength(tol))
        return m_origin;
    const double t = (point - m_origin).dotProduct(m_direction) / m_direction.dotProduct(m_direction);
    OdGeInterval range(kOdGeIntervalTol);
    // A virtual call, so the clamping follows the derived class's interval.
    getInterval(range);
    if (range.contains(t))
        return evalPoint(t);
    if (range.isBoundedAbove() && t > range.upperBound())
        return evalPoint(range.upperBound());
    // Reached when t lies below the lower bound. On a segment over [0, 1], t = -0.5 gives the
    // start and t = 1.5 has already given the end.
    return evalPoint(range.lowerBound());
}

OdGeBoundBlock3dImpl OdGeLinearEnt3dImpl::orthoBoundBlock() const
{
    // Growing the box from a single point lets extend order the corners, so negative components of
    // the direction need no special case.
    OdGeBoundBlock3dImpl block(m_origin, m_origin);
    block.extend(m_origin + m_direction);
    return block;
}

bool OdGeLinearEnt3dImpl::isOn(double param, const OdGeTol& tol) const
{
    // Goes through the virtual point test, so a bounded class can reject the parameter: on a
    // segment over [0, 1], 1.5 gives false.
    return isOn(evalPoint(param), tol);
}

bool OdGeLinearEnt3dImpl::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const
{
    const bool on = isOn(point, tol);
    param = on ? paramOf(point, tol) : 0.0;
    return on;
}

double OdGeLinearEnt3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    if (m_direction.isZeroLength(OdGeContext::gTol))
        return 0.0;
    // Not clamped to the interval: with origin (0,0,0) and direction (4,0,0), the point (6,0,0)
    // gives 24 / 16 = 1.5.
    return (point - m_origin).dotProduct(m_direction) / m_direction.dotProduct(m_direction);
}

bool OdGeLinearEnt3dImpl::isClosed(const OdGeTol&) const
{
    return false;
}

bool OdGeLinearEnt3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol&) const
{
    // A straight line lies in infinitely many planes; a normal perpendicular to the direction
    // selects one of them.
    plane.set(m_origin, m_direction.perpVector());
    return true;
}

bool OdGeLinearEnt3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTol&) const
{
    // The direction is passed with its length, so parameters on the resulting line match those
    // here; getLine passes the unit direction instead.
    line.set(m_origin, m_direction);
    return true;
}

bool OdGeLinearEnt3dImpl::isPeriodic(double&) const
{
    return false;
}

double OdGeLinearEnt3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    // Converts a length into a parameter step: length 2 along a direction of length 4 is a step of
    // 0.5. The result is not limited to the interval.
    const double step = length / m_direction.length();
    return posParamDir ? datumParam + step : datumParam - step;
}

OdGePoint3d OdGeLinearEnt3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    // Element k holds the derivative of order k + 1. With numDeriv of 0 or less the array is left
    // untouched.
    if (numDeriv > 0) {
        derivatives.resize(unsigned(numDeriv));
        derivatives[0] = m_direction;
        for (int k = 1; k < numDeriv; ++k)
            derivatives[unsigned(k)] = OdGeVector3d::kIdentity;
    }
    return evalPoint(param);
}

OdGePoint3d OdGeLinearEnt3dImpl::evalPoint(double param) const
{
    return m_origin + m_direction * param;
}

void OdGeLinearEnt3dImpl::appendEndPoints(double fromParam, double toParam, OdGePoint3dArray& pointArray,
                                          OdGeDoubleArray* pParamArray) const
{
    pointArray.append(evalPoint(fromParam));
    pointArray.append(evalPoint(toParam));
    // Points and parameters are appended in the same order, after whatever the arrays already
    // hold.
    if (pParamArray) {
        pParamArray->append(fromParam);
        pParamArray->append(toParam);
    }
}

bool OdGeLinearEnt3dImpl::isOn(const OdGeEntity3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::isOn");
    return false;
}

bool OdGeLinearEnt3dImpl::intersectWith(const OdGePlanarEntImpl& plane, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
    return plane.intersectWith(*this, intPnt, tol);
}

bool OdGeLinearEnt3dImpl::intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
    // A zero direction is not reported as parallel, so degenerate entities pass this test and are
    // dealt with below.
    if (isParallelTo(line, tol))
        return false;
    // Settles the case without solving, and also accepts a zero-length other entity that lies on
    // this one.
    if (isOn(line.m_origin, tol)) {
        intPnt = line.m_origin;
        return true;
    }
    if (m_direction.isZeroLength(tol) || line.m_direction.isZeroLength(tol))
        return false;
    // The common perpendicular. Once it has unit length, its product with the vector between the
    // origins is the distance between the two carriers.
    OdGeVector3d n = m_direction.normal().crossProduct(line.m_direction.normal());
    n.normalize();
    if (std::fabs(n.dotProduct(line.m_origin - m_origin)) > tol.equalPoint())
        return false;   // skew

    // Solve in the frame spanned by the two directions, where both carriers lie in z = 0.
    OdGeMatrix3d toWorld;
    // The axes need not be unit or perpendicular, hence the true inverse. For direction (2,0,0) at
    // (0,0,0) against direction (0,2,0) at (3,-1,0), the other origin becomes (1.5,-0.5), the
    // crossing is (1.5,0), and it maps back to (3,0,0). That is parameter 1.5 here, outside a
    // segment over [0, 1].
    toWorld.setCoordSystem(m_origin, m_direction, line.m_direction, n);
    const OdGeMatrix3d toFrame = toWorld.inverse();
    const OdGePoint3d thisOrigin = toFrame * m_origin;
    const OdGePoint3d otherOrigin = toFrame * line.m_origin;
    const OdGeVector3d thisDir = toFrame * m_direction;
    const OdGeVector3d otherDir = toFrame * line.m_direction;
    const OdGeLine2dImpl thisLine(OdGePoint2d(thisOrigin.x, thisOrigin.y), OdGeVector2d(thisDir.x, thisDir.y));
    const OdGeLine2dImpl otherLine(OdGePoint2d(otherOrigin.x, otherOrigin.y), OdGeVector2d(otherDir.x, otherDir.y));
    OdGePoint2d crossing;
    if (!thisLine.intersectWith(otherLine, crossing, tol))
        return false;
    intPnt = toWorld * OdGePoint3d(crossing.x, crossing.y, 0.0);
    // An unbounded line needs no further test; other types check the crossing against their own
    // bounds. By now intPnt is written, even if the result is false.
    const bool onThis = type() == OdGe::kLine3d || isOn(intPnt, tol);
    const bool onOther = line.type() == OdGe::kLine3d || line.isOn(intPnt, tol);
    return onThis && onOther;
}

bool OdGeLinearEnt3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl&, const OdGeVector3d&, OdGePoint3d&,
                                            OdGePoint3d&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::projIntersectWith");
    return false;
}

bool OdGeLinearEnt3dImpl::overlap(const OdGeLinearEnt3dImpl&, OdGeLinearEnt3dImpl*&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::overlap");
    return false;
}

bool OdGeLinearEnt3dImpl::isParallelTo(const OdGeEntity3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::isParallelTo");
    return false;
}

bool OdGeLinearEnt3dImpl::isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol) const
{
    OdGe::ErrorCondition status = OdGe::kOk;
    OdGeVector3d d1 = m_direction;
    // The status reports a direction too short to normalise, which has no sense to compare.
    d1.normalize(tol, status);
    if (status != OdGe::kOk)
        return false;
    OdGeVector3d d2 = line.m_direction;
    d2.normalize(tol, status);
    if (status != OdGe::kOk)
        return false;
    // For unit vectors the difference is close to the angle in radians when small, so 0.001 rad
    // gives about 0.001. The sum makes the same test for opposite senses.
    return (d1 - d2).length() <= tol.equalVector() || (d1 + d2).length() <= tol.equalVector();
}

bool OdGeLinearEnt3dImpl::isPerpendicularTo(const OdGeEntity3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::isPerpendicularTo");
    return false;
}

bool OdGeLinearEnt3dImpl::isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol) const
{
    return m_direction.isPerpendicularTo(line.direction(), tol);
}

bool OdGeLinearEnt3dImpl::isColinearTo(const OdGeEntity3dImpl&, const OdGeTol&) const
{
    notImplemented("OdGeLinearEnt3dImpl::isColinearTo");
    return false;
}

void OdGeLinearEnt3dImpl::getPerpPlane(const OdGePoint3d& point, OdGePlaneImpl& plane) const
{
    plane.set(point, m_direction);
}

OdGePoint3d OdGeLinearEnt3dImpl::pointOnLine() const
{
    return m_origin;
}

OdGeVector3d OdGeLinearEnt3dImpl::direction() const
{
    // Handing back a zero vector instead of normalising it lets callers such as the segment's
    // overlap detect the degenerate case with isZeroLength.
    if (m_direction.isZeroLength(OdGeContext::gTol))
        return m_direction;
    return m_direction.normal();
}

void OdGeLinearEnt3dImpl::getLine(OdGeLine3dImpl& line) const
{
    line.set(pointOnLine(), direction());
}
