// Intersections and tangents of the 3D circular arc.
#include "ge/curves3d/OdGeCircArc3dImpl.h"

#include "ge/OdGeLine3d.h"
#include "ge/OdGePlane.h"
#include "ge/curves3d/OdGeArcAngles.h"
#include "ge/curves3d/OdGeEllipArc3dImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGeProjectedHitPairs.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "ge/surfaces/OdGeSphereImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// Returns the foot by value so that projections can be nested; it uses the context tolerance, not
// the caller's.
OdGePoint3d footOn(const OdGePlanarEntImpl& plane, const OdGePoint3d& point)
{
    OdGePoint3d foot;
    plane.project(point, foot, OdGeContext::gTol);
    return foot;
}
}  // namespace

OdGePoint3d OdGeCircArc3dImpl::closestPointToPlane(const OdGePlaneImpl& plane, OdGePoint3d& pointOnPlane,
                                                   const OdGeTol& tol) const
{
    const OdGeVector3d n = normal();
    const OdGeVector3d planeNormal = plane.normal();
    const OdGePoint3d origin = plane.pointOnPlane();
    // Writes the foot through the captured reference, which keeps the two results paired. The
    // crossing case below does without it, as its point already lies on the plane.
    const auto answer = [&](const OdGePoint3d& point) {
        pointOnPlane = footOn(plane, point);
        return point;
    };
    // The part of the plane's normal in the arc's plane.
    OdGeVector3d l = planeNormal - n * planeNormal.dotProduct(n);
    // Every point of the arc is then equally far from the plane, and l has no direction to
    // normalise.
    if (l.isZeroLength(tol))
        return answer(startPoint());   // parallel planes
    l.normalize(tol);
    const OdGePoint3d c = center();
    const double r = radius();
    const OdGePoint3d a = c + l * r;
    const OdGePoint3d b = c - l * r;
    // a and b are the circle's extreme points relative to the plane. For the plane z = 0 with
    // normal +z and an upright circle of radius 2 about (0,0,5), dA is 7 and dB is 3, so b is
    // nearest.
    const double dA = (a - origin).dotProduct(planeNormal);
    const double dB = (b - origin).dotProduct(planeNormal);
    if ((dA >= 0.0 && dB >= 0.0) || (dA <= 0.0 && dB <= 0.0)) {
        // The circle stays on one side: its nearest point, or the arc's end nearer to it.
        const OdGePoint3d nearest = std::fabs(dB) <= std::fabs(dA) ? b : a;
        if (isOn(nearest, tol))
            return answer(nearest);
        const OdGeVector3d towards = std::fabs(dB) > std::fabs(dA) ? l : -l;
        // When the arc misses the circle's nearest point, the distance grows with the angle from
        // that direction, so the end with the smaller angle wins. Equal angles give the start
        // point.
        const double startAngle = (startPoint() - c).angleTo(towards);
        const double endAngle = (endPoint() - c).angleTo(towards);
        return answer(startAngle > endAngle ? endPoint() : startPoint());
    }
    const OdGePlaneImpl target(origin, planeNormal);
    const OdGePlaneImpl own(c, n);
    OdGeLine3d common;
    if (target.intersectWith(own, common, tol)) {
        int count = 0;
        OdGePoint3d p1;
        OdGePoint3d p2;
        intersectWith(*static_cast<const OdGeLinearEnt3dImpl*>(common.impl()), count, p1, p2, tol);
        if (count > 0) {
            pointOnPlane = p1;
            return p1;
        }
    }
    // The circle crosses the plane but no crossing was found on the arc. Along an arc that stays
    // on one side, the distance is smallest at an end.
    const bool startFarther =
        std::fabs((startPoint() - origin).dotProduct(planeNormal)) > std::fabs((endPoint() - origin).dotProduct(planeNormal));
    return answer(startFarther ? endPoint() : startPoint());
}

bool OdGeCircArc3dImpl::intersectWith(const OdGePlaneImpl& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                      const OdGeTol& tol) const
{
    numInt = 0;
    // The origin is a filler for points that are not found, so numInt must be read before p1 and
    // p2 are used.
    p1 = OdGePoint3d::kOrigin;
    p2 = OdGePoint3d::kOrigin;
    const OdGeVector3d n = normal();
    // This also refuses the arc's own plane, where common points are not isolated.
    if (plane.normal().isParallelTo(n, tol))
        return false;
    OdGePlaneImpl own;
    getPlane(own);
    const OdGePoint3d c = center();
    const double r = radius();
    // Projecting the centre onto the given plane and back into the arc's plane yields the
    // direction, within the arc's plane, that leads to the given plane.
    const OdGePoint3d f = footOn(own, footOn(plane, c));
    const OdGeVector3d u = (f - c).normal(OdGeContext::gTol);
    OdGePoint3d x;
    if (!plane.intersectWith(OdGeLine3dImpl(c, c + u * r), x, tol))
        return false;
    const double d = (x - c).length();
    // Within equalPoint a plane touches: a tangent plane's distance rounds to either side of r.
    if (d > r + tol.equalPoint())
        return false;
    // Half the chord: r = 5 and d = 3 give h = 4. The clamp keeps the root real when a touching
    // plane has d slightly above r.
    const double h = std::sqrt(std::max(0.0, r * r - d * d));
    const OdGeVector3d e = n.crossProduct((x - c).normal(OdGeContext::gTol)).normal(OdGeContext::gTol);
    const OdGeVector3d along = (footOn(own, c + e) - footOn(own, c)).normal(OdGeContext::gTol);
    for (const OdGePoint3d& candidate : {x + along * h, x - along * h}) {
        if (!isOn(candidate, tol))
            continue;
        (numInt == 0 ? p1 : p2) = candidate;
        ++numInt;
    }
    return numInt > 0;
}

bool OdGeCircArc3dImpl::intersectWith(const OdGeCircArc3dImpl& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                      const OdGeTol& tol) const
{
    numInt = 0;
    p1 = OdGePoint3d::kOrigin;
    p2 = OdGePoint3d::kOrigin;
    const double eps = tol.equalPoint();
    if ((arc.center() - center()).length() > std::fabs(arc.radius()) + std::fabs(radius()) + eps)
        return false;
    // Solve in this arc's plane, where it is a circle about the origin.
    const OdGePlane ownPlane(center(), normal());
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(ownPlane);
    OdGeCircArc3dImpl a(*this);
    OdGeCircArc3dImpl b(arc);
    a.transformBy(toPlane);
    b.transformBy(toPlane);
    const double ra = std::fabs(a.radius());
    const OdGePoint3d cb = b.center();
    const double rb = b.radius();
    // Common points lie in this arc's plane at distance rb from the other centre. With rb = 5 and
    // that centre 3 above the plane, t is 4; a centre higher than rb leaves no such circle.
    if (std::fabs(cb.z) > std::fabs(rb))
        return false;
    // The sphere about the other centre meets this plane in a circle of radius t.
    const double t = std::sqrt(rb * rb - cb.z * cb.z);
    const OdGePoint3d ca = a.center();
    const double dx = cb.x - ca.x;
    const double dy = cb.y - ca.y;
    const double e = dx * dx + dy * dy;
    // Identical circles must leave here, because the inner contact formula below would divide by
    // ra - t = 0.
    if (std::fabs(e) <= tol.equalVector() && std::fabs(ra - t) <= tol.equalVector())
        return false;   // one circle: no isolated points
    const double s = ra + t;
    if (e - s * s > 2.0 * eps || e - (ra - t) * (ra - t) < -2.0 * eps)
        return false;   // apart, or one inside the other
    OdGePoint3d candidates[2];
    int count = 0;
    if (e >= s * s) {
        // Outer contact: with ra = 3, t = 2 and centres 5 apart, the factor 3/5 puts the point 3
        // from this centre.
        candidates[count++] = ca + OdGeVector3d(dx, dy, 0.0) * (ra / s);
    } else if (e <= (ra - t) * (ra - t)) {
        // Inner contact: ra = 5, t = 2 and centres 3 apart give the factor 5/3 and the distance 5.
        // When t is the larger radius the factor is negative, and the point falls on the side away
        // from the other centre.
        candidates[count++] = ca + OdGeVector3d(dx, dy, 0.0) * (ra / (ra - t));
    } else {
        // k is the fraction of the way between the centres where the common chord crosses. With ra
        // = 3, t = 4 and e = 25, k is 0.36 and q is 0.48: 1.8 along and 2.4 to either side.
        const double k = ((ra * ra - t * t) / e + 1.0) / 2.0;
        const OdGePoint3d m = ca + OdGeVector3d(dx, dy, 0.0) * k;
        const double qSqrd = ra * ra / e - k * k;
        if (qSqrd > 0.0) {
            const double q = std::sqrt(qSqrd);
            candidates[count++] = m + OdGeVector3d(-dy, dx, 0.0) * q;
            candidates[count++] = m + OdGeVector3d(dy, -dx, 0.0) * q;
        } else {
            candidates[count++] = m;   // a contact that rounding moved out of the contact cases
        }
    }
    const OdGeMatrix3d toWorld = toPlane.inverse();
    for (int i = 0; i < count; ++i) {
        // Tested before the change back to world coordinates, since a and b are in plane
        // coordinates. When the planes differ, b's test also drops points that are on its sphere
        // but not on its circle.
        if (!a.isOn(candidates[i], tol) || !b.isOn(candidates[i], tol))
            continue;
        (numInt == 0 ? p1 : p2) = toWorld * candidates[i];
        ++numInt;
    }
    return numInt > 0;
}

bool OdGeCircArc3dImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1,
                                      OdGePoint3d& p2, const OdGeTol& tol) const
{
    numInt = 0;
    // The sphere stands in for the circle: the arc's own test keeps the points of the circle.
    const OdGeSphereImpl sphere(radius(), center());
    int count = 0;
    OdGePoint3d q[2];
    if (!sphere.intersectWith(line, count, q[0], q[1], tol))
        return false;
    for (int i = 0; i < count; ++i) {
        // A line along the arc's axis, for instance, meets the sphere at both poles, and the arc's
        // test rejects them.
        if (!isOn(q[i], tol) || !line.isOn(q[i], tol))
            continue;
        (numInt == 0 ? p1 : p2) = q[i];
        ++numInt;
    }
    return numInt > 0;
}

bool OdGeCircArc3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& numInt,
                                          OdGePoint3d& pntOnArc1, OdGePoint3d& pntOnArc2, OdGePoint3d& pntOnLine1,
                                          OdGePoint3d& pntOnLine2, const OdGeTol& tol) const
{
    OdGeProjectedHitPairs kept(numInt, pntOnArc1, pntOnArc2, pntOnLine1, pntOnLine2);
    const OdGePlane viewPlane(OdGePoint3d::kOrigin, projDir);
    const OdGeMatrix3d toView = OdGeMatrix3d::worldToPlane(viewPlane);
    OdGePlaneImpl own;
    // own stays in world coordinates, while arcCopy and the ellipse made from it are in view
    // coordinates.
    getPlane(own);
    OdGeCircArc3dImpl arcCopy(*this);
    arcCopy.transformBy(toView);
    // refVec x normal is the reverse of the arc's second axis, so the ellipse runs the other way
    // round over the same circle.
    const OdGeEllipArc3dImpl circle(arcCopy.center(), arcCopy.refVec(),
                                    arcCopy.refVec().crossProduct(arcCopy.normal()).normal(OdGeContext::gTol),
                                    arcCopy.radius(), arcCopy.radius());
    // Back on the plane, a hit is put on the circle along its radius.
    const OdGePoint3d c = center();
    const double r = radius();
    return odgeOfferProjectedLineHits(kept, *this, circle, own, line, toView, projDir, tol,
                                      [&](const OdGePoint3d& onPlane) {
                                          return c + (onPlane - c).normal(OdGeContext::gTol) * r;
                                      });
}

bool OdGeCircArc3dImpl::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol, int& status) const
{
    const OdGePoint3d c = center();
    const double r = radius();
    const double rho = (point - c).length();
    // On this exit line is left untouched.
    if (std::fabs(rho - r) > tol.equalPoint()) {
        status = r > rho ? kStatusInside : kStatusOutside;
        return false;
    }
    OdGeVector3d direction = point - c;
    // A quarter turn of the radius about the normal gives the tangent in the direction of growing
    // angle. The line passes through the point as given, not through its projection on the circle.
    direction.rotateBy(kOdGePi / 2, normal());
    line.set(point, direction);
    status = kStatusOnCircle;
    return true;
}

bool OdGeCircArc3dImpl::tangent(const OdGePoint3d& point, OdGeLine3d& line, const OdGeTol& tol) const
{
    int status = kStatusOk;
    return tangent(point, line, tol, status);
}
