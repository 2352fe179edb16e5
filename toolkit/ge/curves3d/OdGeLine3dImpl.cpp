/*
 * Treats a line as origin plus parameter times direction, with the direction kept at its given
 * length, so parameters count multiples of that vector and projections divide by its squared
 * length. The closest pair of two lines is found by first peeling off other curve kinds, zero
 * directions and parallel lines, which reduce to projecting a point, and then solving two linear
 * equations.
 */
#include "ge/curves3d/OdGeLine3dImpl.h"

#include "ge/curves3d/OdGePointOnCurve3dImpl.h"

#include <cmath>

namespace {

// Directions whose Gram determinant is below this are parallel: it is |d1|^2 |d2|^2 sin^2 of their
// angle, so for unit directions an angle below 1e-8.
constexpr double kParallelGram = 1e-16;

}  // namespace

// Parameter 0 falls on point1 and 1 on point2; equal points give a zero direction.
OdGeLine3dImpl::OdGeLine3dImpl(const OdGePoint3d& point1, const OdGePoint3d& point2)
    : OdGeLinearEnt3dImpl(point1, point2 - point1)
{
}

bool OdGeLine3dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kLine3d || OdGeLinearEnt3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeLine3dImpl::type() const
{
    return OdGe::kLine3d;
}

OdGeEntity3dImpl* OdGeLine3dImpl::copy() const
{
    return new OdGeLine3dImpl(*this);
}

void OdGeLine3dImpl::getInterval(OdGeInterval& range) const
{
    // Without arguments set() makes the interval unbounded on both sides.
    range.set();
}

bool OdGeLine3dImpl::isOn(const OdGePoint3d& point, const OdGeTol& tol) const
{
    const OdGeVector3d unit = m_direction.normal(OdGeContext::gTol);
    const OdGeVector3d offset = point - m_origin;
    // The cross product with a unit vector has the distance from the line as its length.
    // Unnormalised, a direction of length 3 would triple it. Squares are compared to spare a root.
    return tol.equalPoint() * tol.equalPoint() >= unit.crossProduct(offset).lengthSqrd();
}

void OdGeLine3dImpl::getClosestPointTo(const OdGeCurve3dImpl& otherCurve, OdGePointOnCurve3dImpl& pntOnThisCrv,
                                       OdGePointOnCurve3dImpl& pntOnOtherCrv, const OdGeTol& tol) const
{
    // An exact type test, not isKindOf: it is what makes the static_cast below valid.
    if (otherCurve.type() != OdGe::kLine3d) {
        OdGeCurve3dImpl::getClosestPointTo(otherCurve, pntOnThisCrv, pntOnOtherCrv, tol);
        return;
    }
    const auto& other = static_cast<const OdGeLine3dImpl&>(otherCurve);
    // The other line has shrunk to its origin, so that point is projected onto this line.
    if (tol.equalVector() > other.m_direction.length()) {
        pntOnOtherCrv.setParameter(0.0);
        getClosestPointTo(other.m_origin, pntOnThisCrv, tol);
        return;
    }
    // Parallel lines have no single closest pair, so this side is pinned at 0. Testing the length
    // first keeps a near-zero direction away from isParallelTo.
    if (tol.equalVector() > m_direction.length() || isParallelTo(other, tol)) {
        pntOnThisCrv.setParameter(0.0);
        other.getClosestPointTo(m_origin, pntOnOtherCrv, tol);
        return;
    }
    const OdGeVector3d& d1 = m_direction;
    const OdGeVector3d& d2 = other.m_direction;
    const OdGeVector3d between = other.m_origin - m_origin;
    const double w = d1.dotProduct(d1);
    const double c = d2.dotProduct(d2);
    const double b = d1.dotProduct(d2);
    // The negated Gram determinant: zero for parallel directions, otherwise negative.
    const double gram = b * b - w * c;
    const double t = d1.dotProduct(between);
    const double l = d2.dotProduct(between);
    // Catches nearly parallel directions that passed isParallelTo under the caller's tolerance,
    // and keeps the divisions below away from zero.
    if (std::fabs(gram) < kParallelGram) {
        pntOnOtherCrv.setParameter(0.0);
        getClosestPointTo(other.m_origin, pntOnThisCrv, tol);
        return;
    }
    // The joining segment is perpendicular to both directions, which gives two equations solved by
    // determinants. For directions (2,0,0) and (0,1,0) with origins (3,5,1) apart: w=4, c=1, b=0,
    // t=6, l=5, gram=-4, hence parameters 1.5 and -5.
    pntOnThisCrv.setParameter((l * b - t * c) / gram);
    pntOnOtherCrv.setParameter((l * w - t * b) / gram);
}

void OdGeLine3dImpl::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3dImpl& pntOnCrv,
                                       const OdGeTol&) const
{
    const OdGeVector3d v = point - m_origin;
    const double lenV = v.length();
    const double lenD = m_direction.length();
    double param = 0.0;
    // Amounts to d·v / |d|²: for v=(3,8,0) and d=(2,0,0), 6/4 = 1.5. A point at the origin or a
    // zero direction skips the division and keeps 0.
    if (std::fabs(lenV) > kOdGeDefaultTol && std::fabs(lenD) > kOdGeDefaultTol)
        param = m_direction.dotProduct(v) / (lenD * lenV) * lenV / lenD;
    pntOnCrv.setParameter(param);
}

void OdGeLine3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& pointArray,
                                        OdGeDoubleArray* pParamArray) const
{
    appendEndPoints(fromParam, toParam, pointArray, pParamArray);
}

bool OdGeLine3dImpl::hasStartPoint(OdGePoint3d&) const
{
    return false;
}

bool OdGeLine3dImpl::hasEndPoint(OdGePoint3d&) const
{
    return false;
}

OdGeLine3dImpl& OdGeLine3dImpl::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
    // Goes through the virtual overload, so a subclass that overrides that one affects both.
    return set(point1, point2 - point1);
}

OdGeLine3dImpl& OdGeLine3dImpl::set(const OdGePoint3d& point, const OdGeVector3d& direction)
{
    m_origin = point;
    // Stored without normalising or checking; its length sets the parameter scale.
    m_direction = direction;
    return *this;
}
