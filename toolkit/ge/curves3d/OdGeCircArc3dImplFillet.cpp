// The circular arc set tangent to two curves: a fillet.
#include "ge/curves3d/OdGeCircArc3dImpl.h"

#include "ge/OdGeCurve3d.h"
#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeArcAngles.h"
#include "ge/curves3d/OdGeLinearEnt3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include <cfloat>
#include <cmath>
#include <memory>

namespace {
// The point at distance h from F away from the arc's centre lies within the arc's range: F is a
// usable fillet centre for that arc.
bool filletCandidateOnArc(const OdGeCircArc3dImpl& arc, const OdGePoint3d& f, double h)
{
    const OdGePoint3d t = f + (f - arc.center()).normal() * h;
    OdGeInterval range(kOdGeIntervalTol);
    arc.getInterval(range);
    // paramOf shifts the angle by whole turns towards the range, so a range that passes a full
    // turn works: with 5.0 to 7.0, an angle of 0.5 is tested as about 6.78 and accepted.
    return range.contains(arc.paramOf(t, OdGeContext::gTol));
}

// A copy of the linear entity moved by offset.
std::unique_ptr<OdGeLinearEnt3dImpl> movedCopy(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& offset)
{
    // The unique_ptr owns the object that copy returns; moving this copy leaves the caller's const
    // curve in place.
    std::unique_ptr<OdGeLinearEnt3dImpl> moved(static_cast<OdGeLinearEnt3dImpl*>(line.copy()));
    moved->translateBy(offset);
    return moved;
}
}  // namespace

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGeCurve3d&, const OdGeCurve3d&, const OdGeCurve3d&, double&,
                                          double&, double&, bool&)
{
    return *this;
}

OdGeCircArc3dImpl& OdGeCircArc3dImpl::set(const OdGeCurve3d& curve1, const OdGeCurve3d& curve2, double radius,
                                          double& param1, double& param2, bool& success)
{
    // Cleared before the dispatch, so a pairing that matches no branch reports failure and leaves
    // the arc and both parameters as they were.
    success = false;
    const auto* impl1 = curve1.impl();
    const auto* impl2 = curve2.impl();
    const bool arc1 = curve1.isKindOf(OdGe::kCircArc3d);
    const bool arc2 = curve2.isKindOf(OdGe::kCircArc3d);
    const bool line1 = curve1.isKindOf(OdGe::kLinearEnt3d);
    const bool line2 = curve2.isKindOf(OdGe::kLinearEnt3d);
    if (arc1 && arc2) {
        success = filletBetweenArcs(*static_cast<const OdGeCircArc3dImpl*>(impl1),
                                    *static_cast<const OdGeCircArc3dImpl*>(impl2), radius, param1, param2);
    } else if (arc1 && line2) {
        success = filletBetweenArcAndLine(*static_cast<const OdGeCircArc3dImpl*>(impl1),
                                          *static_cast<const OdGeLinearEnt3dImpl*>(impl2), radius, param1, param2);
    } else if (line1 && arc2) {
        // The helper wants the arc first, so curves and parameters are swapped together; being
        // references, the results still land in the caller's own order.
        success = filletBetweenArcAndLine(*static_cast<const OdGeCircArc3dImpl*>(impl2),
                                          *static_cast<const OdGeLinearEnt3dImpl*>(impl1), radius, param2, param1);
    } else if (line1 && line2) {
        success = filletBetweenLines(*static_cast<const OdGeLinearEnt3dImpl*>(impl1),
                                     *static_cast<const OdGeLinearEnt3dImpl*>(impl2), radius, param1, param2);
    }
    return *this;
}

bool OdGeCircArc3dImpl::filletBetweenArcs(const OdGeCircArc3dImpl& arc1, const OdGeCircArc3dImpl& arc2, double radius,
                                          double& param1, double& param2)
{
    // Beyond the tolerance d is negative whatever the sign of radius: 2 and -2 both give -2, so an
    // arc of radius 5 gets an offset circle of radius 3.
    const double d = radius > kOdGeDefaultTol ? -radius : radius;
    OdGePlaneImpl common;
    // Intersecting offset circles is a planar construction, so arcs in different planes are
    // refused.
    if (!arc1.isCoplanarWith(arc2, common))
        return false;
    const OdGePoint3d c1 = arc1.center();
    const OdGePoint3d c2 = arc2.center();
    // Fillet centres lie on both arcs' circles offset by the radius.
    const OdGeCircArc3dImpl offset1(c1, arc1.normal(), arc1.radius() + d);
    const OdGeCircArc3dImpl offset2(c2, arc2.normal(), arc2.radius() + d);
    int count = 0;
    OdGePoint3d q[2];
    // The offsets are full circles, so the arcs' ranges are checked per candidate below. The
    // return value can be ignored: count is 0 when the circles miss each other or coincide, and
    // the empty list then ends the call.
    offset1.intersectWith(offset2, count, q[0], q[1]);
    OdGePoint3dArray candidates;
    for (int i = 0; i < count; ++i) {
        if (filletCandidateOnArc(arc1, q[i], d) && filletCandidateOnArc(arc2, q[i], d))
            candidates.append(q[i]);
    }
    if (candidates.isEmpty())
        return false;
    const OdGePoint3d h1 = arc1.evalPoint(param1);
    const OdGePoint3d h2 = arc2.evalPoint(param2);
    double bestScore = DBL_MAX;
    OdGePoint3d f;
    OdGePoint3d t1;
    OdGePoint3d t2;
    for (unsigned i = 0; i < candidates.length(); ++i) {
        const OdGePoint3d candidate = candidates[i];
        const OdGePoint3d touch1 = candidate + (candidate - c1).normal() * d;
        const OdGePoint3d touch2 = candidate + (candidate - c2).normal() * d;
        const double score = (touch1 - h1).length() + (touch2 - h2).length();
        if (score < bestScore) {
            bestScore = score;
            f = candidate;
            t1 = touch1;
            t2 = touch2;
        }
    }
    set(f, arc1.normal(), (f - c1).normal(), std::fabs(d), 0.0, kOdGeTwoPi);
    // The second touching point lies opposite t2 across the fillet's centre.
    setAngles(0.0, paramOf(t2, OdGeContext::gTol) + kOdGeTwoPi / 2.0);
    param1 = arc1.paramOf(t1, OdGeContext::gTol);
    param2 = arc2.paramOf(t2, OdGeContext::gTol);
    return true;
}

bool OdGeCircArc3dImpl::filletBetweenArcAndLine(const OdGeCircArc3dImpl& arc, const OdGeLinearEnt3dImpl& line,
                                                double radius, double& arcParam, double& lineParam)
{
    const OdGeVector3d n = arc.normal();
    // This only ensures that the line runs parallel to the arc's plane. A line lying off that
    // plane by more than the tolerance passes here, but yields no point on the offset circle and
    // so no candidate.
    if (!line.direction().isPerpendicularTo(n))
        return false;
    const OdGePoint3d c = arc.center();
    OdGeVector3d v = n.crossProduct(line.direction()).normal();
    // For a line along the x axis and a normal of +z, v starts as +y; a centre at y = -3 has the
    // distance -3, so v turns to -y. A centre on the line leaves v as it is.
    if (OdGePlaneImpl(line.pointOnLine(), v).signedDistanceTo(c) < -kOdGeDefaultTol)
        v = -v;   // towards the arc's centre
    const double delta = (c - line.closestPointTo(c, OdGeContext::gTol)).length();
    const double rho = delta > radius ? arc.radius() - radius : arc.radius() + radius;
    const OdGeCircArc3dImpl offset(c, n, rho);
    const std::unique_ptr<OdGeLinearEnt3dImpl> moved = movedCopy(line, v * std::fabs(radius));
    int count = 0;
    OdGePoint3d q[2];
    offset.intersectWith(*moved, count, q[0], q[1]);
    OdGePoint3dArray candidates;
    for (int i = 0; i < count; ++i) {
        if (filletCandidateOnArc(arc, q[i], radius))
            candidates.append(q[i]);
    }
    if (candidates.isEmpty())
        return false;
    // Only the line's hint chooses between candidates, by its distance to the fillet centre;
    // arcParam is not read on entry.
    const OdGePoint3d hint = line.evalPoint(lineParam);
    double best = DBL_MAX;
    OdGePoint3d f;
    for (unsigned i = 0; i < candidates.length(); ++i) {
        const double distance = (candidates[i] - hint).length();
        if (distance < best) {
            best = distance;
            f = candidates[i];
        }
    }
    const OdGePoint3d onArc = f - (f - c).normal() * std::fabs(radius);
    const OdGePoint3d onLine = f - v * std::fabs(radius);
    set(f, n, (f - c).normal(), std::fabs(radius), 0.0, kOdGeTwoPi);
    // paramOf measures in the frame and full-turn range that the set call has just installed, so
    // set must come first.
    setAngles(0.0, paramOf(onLine, OdGeContext::gTol));
    arcParam = arc.paramOf(onArc, OdGeContext::gTol);
    lineParam = line.paramOf(onLine, OdGeContext::gTol);
    return true;
}

bool OdGeCircArc3dImpl::filletBetweenLines(const OdGeLinearEnt3dImpl& line1, const OdGeLinearEnt3dImpl& line2,
                                           double radius, double& param1, double& param2)
{
    // Parallel directions have no usable cross product, so n could not be formed for them.
    if (line1.isParallelTo(line2))
        return false;
    const OdGeVector3d n = line1.direction().crossProduct(line2.direction()).normal();
    OdGeVector3d m1 = line1.direction().crossProduct(n).normal();
    OdGeVector3d m2 = line2.direction().crossProduct(n).normal();
    const OdGePoint3d h1 = line1.evalPoint(param1);
    const OdGePoint3d h2 = line2.evalPoint(param2);
    // Each offset goes towards the other line's hint point.
    if (OdGePlaneImpl(h1, m1).signedDistanceTo(h2) < -kOdGeDefaultTol)
        m1 = -m1;
    if (OdGePlaneImpl(h2, m2).signedDistanceTo(h1) < -kOdGeDefaultTol)
        m2 = -m2;
    // Example: lines along +x and +y through the origin, hints (5,0,0) and (0,5,0), radius 1. Then
    // m1 is +y, m2 is +x, f is (1,1,0) and the contacts are (1,0,0) and (0,1,0).
    const double r = std::fabs(radius);
    OdGePoint3d f;
    // The temporary copies live until the end of this full expression. Skew lines fail here,
    // because both offsets are perpendicular to n and keep the gap between the lines.
    if (!movedCopy(line1, m1 * r)->intersectWith(*movedCopy(line2, m2 * r), f, OdGeContext::gTol))
        return false;
    const OdGePoint3d t1 = f - m1 * r;
    const OdGePoint3d t2 = f - m2 * r;
    // The offset lines can meet while a contact falls beyond the end of a bounded line, so both
    // contacts are checked before this arc is changed.
    if (!line1.isOn(t1, OdGeContext::gTol) || !line2.isOn(t2, OdGeContext::gTol))
        return false;
    set(f, n, (t1 - f).normal(), r, 0.0, kOdGeTwoPi);
    setAngles(0.0, paramOf(t2, OdGeContext::gTol));
    param1 = line1.paramOf(t1, OdGeContext::gTol);
    param2 = line2.paramOf(t2, OdGeContext::gTol);
    return true;
}
