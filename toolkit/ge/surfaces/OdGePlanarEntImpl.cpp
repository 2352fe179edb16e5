/*
 * Answers geometric queries on a plane held as an origin, two parameter axes, a stored normal and
 * a parameter envelope. Point evaluation and paramOf work from the axes, while distance,
 * projection, intersection and the parallel and perpendicular tests work from the stored normal.
 * The closest-point searches try for a common point first and otherwise fall back on
 * signedDistanceTo and project. Because reverseNormal changes the normal alone, the two groups can
 * differ in orientation, which isNormalReversed detects.
 */
#include "ge/surfaces/OdGePlanarEntImpl.h"

#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLinearEnt3dImpl.h"

#include <cmath>

bool OdGePlanarEntImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPlanarEnt || OdGeSurfaceImpl::isKindOf(entType);
}

OdGe::EntityId OdGePlanarEntImpl::type() const
{
    return OdGe::kPlanarEnt;
}

OdGeEntity3dImpl* OdGePlanarEntImpl::copy() const
{
    notImplemented("OdGePlanarEntImpl::copy");
    return nullptr;
}

bool OdGePlanarEntImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // Matching types must be established first, because the downcast below relies on it. Two
    // planes that cover the same points with different origins or axes are unequal here;
    // isCoplanarTo is the test for that.
    if (other.type() != type())
        return false;
    const auto& plane = static_cast<const OdGePlanarEntImpl&>(other);
    return m_origin.isEqualTo(plane.m_origin, tol) && m_uAxis.isEqualTo(plane.m_uAxis, tol.equalVector()) &&
        m_vAxis.isEqualTo(plane.m_vAxis, tol.equalVector()) && m_normal.isEqualTo(plane.m_normal, tol.equalVector());
}

OdGeEntity3dImpl& OdGePlanarEntImpl::transformBy(const OdGeMatrix3d& xfm)
{
    m_origin.transformBy(xfm);
    m_uAxis.transformBy(xfm);
    m_vAxis.transformBy(xfm);
    // Rebuilt from the axes, which must already be transformed. A normal sent through the matrix
    // itself would not stay perpendicular to them under unequal scaling.
    m_normal = m_uAxis.crossProduct(m_vAxis).normal(OdGeContext::gTol);
    return *this;
}

bool OdGePlanarEntImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    return std::fabs(signedDistanceTo(point)) <= tol.equalPoint();
}

OdGePoint2d OdGePlanarEntImpl::paramOf(const OdGePoint3d& point, const OdGeTol&) const
{
    const OdGeVector3d d = point - m_origin;
    // Dividing by the squared length undoes the scale of a non-unit axis: with uAxis (2, 0, 0) and
    // d = (3, 0, 0), u is 6 / 4 = 1.5, and evalPoint gives back 1.5 * 2 = 3. It inverts evalPoint
    // for perpendicular axes; any offset along their common perpendicular drops out.
    return OdGePoint2d(m_uAxis.dotProduct(d) / m_uAxis.lengthSqrd(), m_vAxis.dotProduct(d) / m_vAxis.lengthSqrd());
}

bool OdGePlanarEntImpl::isNormalReversed() const
{
    // No flag records a reversal, so the orientation implied by the axes is worked out again and
    // compared with the stored normal.
    const OdGeVector3d natural = m_uAxis.crossProduct(m_vAxis).normal(OdGeContext::gTol);
    return !m_normal.isEqualTo(natural, OdGeContext::gTol.equalVector());
}

OdGeSurfaceImpl& OdGePlanarEntImpl::reverseNormal()
{
    // The axes stay, so evalPoint and paramOf give the same values as before, while
    // signedDistanceTo, getCoefficients and the second axis of getCoordSystem change sign.
    m_normal.negateInPlace();
    return *this;
}

void OdGePlanarEntImpl::getEnvelope(OdGeInterval& intrvlU, OdGeInterval& intrvlV) const
{
    intrvlU = m_uInterval;
    intrvlV = m_vInterval;
}

bool OdGePlanarEntImpl::isClosedInU(const OdGeTol&) const
{
    // The parameter runs along a straight axis, so it does not come back to its start.
    return false;
}

bool OdGePlanarEntImpl::isClosedInV(const OdGeTol&) const
{
    return false;
}

OdGePoint3d OdGePlanarEntImpl::evalPoint(const OdGePoint2d& param, int, OdGeVector3dArray& derivatives,
                                         OdGeVector3d& normal) const
{
    normal = m_normal;
    if (isNormalReversed())
        normal.negateInPlace();
    // A zero normal stays zero without a report.
    OdGe::ErrorCondition status = OdGe::kOk;
    normal.normalize(OdGeContext::gZeroTolerance, status);
    derivatives.clear();
    return evalPoint(param);
}

OdGePoint3d OdGePlanarEntImpl::evalPoint(const OdGePoint2d& param) const
{
    return m_origin + m_uAxis * param.x + m_vAxis * param.y;
}

bool OdGePlanarEntImpl::project(const OdGePoint3d& point, OdGePoint3d& projection, const OdGeTol&) const
{
    // The normal enters twice, so reversing it does not move the result. With normal (0, 0, 1),
    // origin height 2 and a point at height 5, the dot product is -3 and the point drops to height
    // 2.
    projection = point + m_normal * m_normal.dotProduct(m_origin - point);
    return true;
}

bool OdGePlanarEntImpl::intersectWith(const OdGeLinearEnt3dImpl& line, OdGePoint3d& intPnt, const OdGeTol& tol) const
{
    const OdGePoint3d p0 = line.pointOnLine();
    const OdGeVector3d dir = line.direction();
    const double g = m_normal.dotProduct(dir);
    if (std::fabs(g) <= tol.equalPoint())
        return false;
    // The length of dir cancels between the factor and g. For the plane z = 0, p0 = (0, 0, 4) and
    // dir = (0, 0, -2), the factor is -4 / -2 = 2 and the crossing is (0, 0, 0).
    intPnt = p0 + dir * (m_normal.dotProduct(m_origin - p0) / g);
    return line.isOn(intPnt, tol);
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGeLinearEnt3dImpl& line, OdGePoint3d& pointOnLine,
                                              const OdGeTol& tol) const
{
    OdGePoint3d crossing;
    if (intersectWith(line, crossing, tol)) {
        pointOnLine = crossing;
        return crossing;
    }
    OdGeInterval range(kOdGeIntervalTol);
    line.getInterval(range);
    const OdGePoint3d upper = line.evalPoint(range.upperBound());
    const OdGePoint3d lower = line.evalPoint(range.lowerBound());
    // Distance changes linearly along a line, so a bounded piece that does not cross the plane
    // comes nearest at one of its ends. Equal distances, as on a parallel piece, select the upper
    // end.
    pointOnLine = std::fabs(signedDistanceTo(upper)) <= std::fabs(signedDistanceTo(lower)) ? upper : lower;
    OdGePoint3d result;
    project(pointOnLine, result, tol);
    return result;
}

OdGePoint3d OdGePlanarEntImpl::closestPointTo(const OdGePlanarEntImpl& otherPln, OdGePoint3d& pointOnOtherPln,
                                              const OdGeTol& tol) const
{
    double n[4];
    double k[4];
    getCoefficients(n[0], n[1], n[2], n[3]);
    otherPln.getCoefficients(k[0], k[1], k[2], k[3]);
    const OdGeVector3d nv(n[0], n[1], n[2]);
    const OdGeVector3d kv(k[0], k[1], k[2]);
    const double d = n[3];
    const double f = k[3];
    const double h = kv.lengthSqrd();
    const double l = nv.lengthSqrd();
    const double g = nv.dotProduct(kv);
    // Equals the squared length of nv x kv, so it approaches zero as the planes become parallel
    // and the divisions below lose their meaning.
    const double m = h * l - g * g;
    if (m > tol.equalPoint() || m < -tol.equalPoint()) {
        // A point of the intersection line.
        const double s = (h * d - g * f) / m;
        const double t = (l * f - g * d) / m;
        // Solves nv.x + d = 0 and kv.x + f = 0 for a point in the span of both normals, which is
        // the point of the intersection line nearest the world origin. For z = 2 and x = 3, d =
        // -2, f = -3 and m = 1, so s = -2, t = -3 and the point is (3, 0, 2).
        const OdGeVector3d common = -(nv * s + kv * t);
        pointOnOtherPln = OdGePoint3d::kOrigin + common;
        return pointOnOtherPln;
    }
    const double a = std::fabs(signedDistanceTo(otherPln.pointOnPlane()));
    const double b = std::fabs(otherPln.signedDistanceTo(m_origin));
    OdGePoint3d result;
    // For parallel planes with unit normals both distances agree, so the other plane's own point
    // is used and paired with its projection onto this plane.
    if (a - b >= -tol.equalPoint()) {
        pointOnOtherPln = otherPln.pointOnPlane();
        project(pointOnOtherPln, result, OdGeContext::gTol);
        return result;
    }
    otherPln.project(m_origin, pointOnOtherPln, OdGeContext::gTol);
    return m_origin;
}

bool OdGePlanarEntImpl::isParallelTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol) const
{
    return m_normal.isParallelTo(otherPlnEnt.normal(), tol);
}

bool OdGePlanarEntImpl::isParallelTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol) const
{
    // The roles swap for a line: it runs parallel to the plane when it is perpendicular to the
    // normal. A line lying in the plane passes too.
    return m_normal.isPerpendicularTo(line.direction(), tol);
}

bool OdGePlanarEntImpl::isPerpendicularTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol) const
{
    return m_normal.isPerpendicularTo(otherPlnEnt.normal(), tol);
}

bool OdGePlanarEntImpl::isPerpendicularTo(const OdGeLinearEnt3dImpl& line, const OdGeTol& tol) const
{
    return m_normal.isParallelTo(line.direction(), tol);
}

bool OdGePlanarEntImpl::isCoplanarTo(const OdGePlanarEntImpl& otherPlnEnt, const OdGeTol& tol) const
{
    // Once the normals are parallel, each point of the other plane has the same offset from this
    // one, so testing a single point is enough.
    return m_normal.isParallelTo(otherPlnEnt.normal(), tol) &&
        std::fabs(m_normal.dotProduct(m_origin - otherPlnEnt.pointOnPlane())) <= tol.equalPoint();
}

void OdGePlanarEntImpl::get(OdGePoint3d& uPnt, OdGePoint3d& origin, OdGePoint3d& vPnt) const
{
    // The three points come out in the order that the three-point set of OdGePlaneImpl takes them,
    // so passing them back restores the origin and axes.
    uPnt = m_origin + m_uAxis;
    origin = m_origin;
    vPnt = m_origin + m_vAxis;
}

void OdGePlanarEntImpl::get(OdGePoint3d& origin, OdGeVector3d& uAxis, OdGeVector3d& vAxis) const
{
    origin = m_origin;
    uAxis = m_uAxis;
    vAxis = m_vAxis;
}

OdGePoint3d OdGePlanarEntImpl::pointOnPlane() const
{
    return m_origin;
}

OdGeVector3d OdGePlanarEntImpl::normal() const
{
    return m_normal;
}

void OdGePlanarEntImpl::getCoefficients(double& a, double& b, double& c, double& d) const
{
    a = m_normal.x;
    b = m_normal.y;
    c = m_normal.z;
    d = -m_normal.dotProduct(m_origin.asVector());
}

void OdGePlanarEntImpl::getCoordSystem(OdGePoint3d& origin, OdGeVector3d& axis1, OdGeVector3d& axis2) const
{
    origin = m_origin;
    axis1 = m_uAxis.normal(OdGeContext::gTol);
    // Taken from the normal rather than from vAxis, so it is perpendicular to axis1 even for
    // skewed axes: uAxis (2, 0, 0), vAxis (1, 1, 0) and normal (0, 0, 1) give (1, 0, 0) and (0, 1,
    // 0).
    axis2 = m_normal.crossProduct(axis1);
}

void OdGePlanarEntImpl::setEnvelope(const OdGeInterval& intrvlU, const OdGeInterval& intrvlV)
{
    m_uInterval = intrvlU;
    m_vInterval = intrvlV;
}

double OdGePlanarEntImpl::signedDistanceTo(const OdGePoint3d& point) const
{
    // Positive on the side the normal points to; a true length when the normal is unit.
    return m_normal.dotProduct(point - m_origin);
}

bool OdGePlanarEntImpl::project(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& projection,
                                double tol) const
{
    const double a = m_normal.dotProduct(direction);
    if (tol > std::fabs(a))
        return false;
    // The length of direction cancels here, though it does count in the tolerance test above. From
    // (0, 0, 3) along (1, 0, -1) to z = 0, the factor is -3 / -1 = 3 and the result is (3, 0, 0).
    projection = point + direction * (m_normal.dotProduct(m_origin - point) / a);
    return true;
}
