// Intersections and projections of the 3D elliptical arc. Most of them map the ellipse affinely
// onto a unit circle or into its own plane, solve there and map the results back: affine maps
// keep incidences.
#include "ge/curves3d/OdGeEllipArc3dImpl.h"

#include "ge/OdGePlane.h"
#include "ge/OdGeSolveQuadratic.h"
#include "ge/curves3d/OdGeArcAngles.h"
#include "ge/curves3d/OdGeCircArc3dImpl.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/curves3d/OdGeProjectedHitPairs.h"
#include "ge/curves3d/OdGeRay3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The point where the line through point along direction meets the plane; code 148 and the
// origin when it does not.
OdGePoint3d projectAlong(const OdGePlanarEntImpl& plane, const OdGePoint3d& point, const OdGeVector3d& direction)
{
    const OdGePlane target(plane.pointOnPlane(), plane.normal());
    // The direction may be oblique to the plane, so this differs from footOn, which drops a
    // perpendicular.
    return point.projectOnPlane(target, direction);
}

// Gives the perpendicular foot of the point on the plane. It works with the global tolerance, so a
// coarse tolerance from the caller does not loosen the intermediate points built on it.
OdGePoint3d footOn(const OdGePlanarEntImpl& plane, const OdGePoint3d& point)
{
    OdGePoint3d foot;
    plane.project(point, foot, OdGeContext::gTol);
    return foot;
}

// The world-to-plane matrix of the plane through origin spanned by uAxis and vAxis.
OdGeMatrix3d worldToPlaneOf(const OdGePoint3d& origin, const OdGeVector3d& uAxis, const OdGeVector3d& vAxis)
{
    OdGePlane plane;
    plane.set(origin, uAxis, vAxis);
    return OdGeMatrix3d::worldToPlane(plane);
}

// A copy of the linear entity of the same kind, as segment, ray or infinite line.
std::unique_ptr<OdGeLinearEnt3dImpl> sameKindCopy(const OdGeLinearEnt3dImpl& line)
{
    if (line.type() == OdGe::kLineSeg3d) {
        // The copy keeps the segment's ends so that its isOn test still rejects points beyond
        // them. A plain infinite line here would let intersectWith report hits outside the
        // segment.
        const auto& segment = static_cast<const OdGeLineSeg3dImpl&>(line);
        return std::make_unique<OdGeLineSeg3dImpl>(segment.startPoint(), segment.endPoint());
    }
    if (line.type() == OdGe::kRay3d)
        return std::make_unique<OdGeRay3dImpl>(line.pointOnLine(), line.direction());
    return std::make_unique<OdGeLine3dImpl>(line.pointOnLine(), line.direction());
}
}  // namespace

// Maps the unit circle of the xy plane onto the ellipse: (1,0,0) goes to the tip of the minor axis
// and (0,1,0) to the tip of the major axis. The columns are scaled by the radii, so a zero radius
// makes the matrix singular. Callers that invert it must first turn away flat ellipses, as
// closestPointToPlane and intersectWith do.
OdGeMatrix3d OdGeEllipArc3dImpl::unitCircleFrame() const
{
    OdGeMatrix3d frame;
    frame.setCoordSystem(m_center, m_minorAxis * m_minorRadius, m_majorAxis * m_majorRadius, normal());
    return frame;
}

// Projects the centre, the ends and the two axis tips along the direction and builds a new entity
// from the images, which the caller owns. The result is an elliptical arc, or a line segment when
// the arc is seen edge-on. A direction parallel to the plane reports eParallelProjection and gives
// null.
OdGeEntity3dImpl* OdGeEllipArc3dImpl::project(const OdGePlaneImpl& projectionPlane,
                                              const OdGeVector3d& projectDirection, const OdGeTol& tol) const
{
    OdGePoint3d centerImage;
    if (!projectionPlane.intersectWith(OdGeLine3dImpl(m_center, projectDirection), centerImage, OdGeContext::gTol)) {
        OdGeContext::gErrorFunc(eParallelProjection);
        return nullptr;
    }
    const auto image = [&](const OdGePoint3d& point) { return projectAlong(projectionPlane, point, projectDirection); };
    if (projectDirection.isPerpendicularTo(normal(), tol)) {
        // Seen edge-on: the image is the segment between the outermost points.
        OdGeDoubleArray params;
        appendTangentParams(projectDirection, params);
        OdGePoint3d from;
        OdGePoint3d to;
        // With no tangent along the view direction the image never turns back, so the images of
        // the ends are its outermost points.
        if (params.isEmpty()) {
            from = image(startPoint());
            to = image(endPoint());
        } else if (params.length() == 1) {
            const OdGePoint3d q = image(evalPoint(params[0]));
            const OdGePoint3d s = image(startPoint());
            const OdGePoint3d e = image(endPoint());
            // The image turns back once, at q, so it reaches from q to whichever end lies farther
            // away. For a unit arc from 0 to 120 degrees seen along x, the heights are s = 0, q =
            // 1 and e = 0.866, and the segment runs from 0 to 1. The order of from and to follows
            // the arc from start to end.
            if ((q - s).length() >= (q - e).length()) {
                from = s;
                to = q;
            } else {
                from = q;
                to = e;
            }
        } else {
            from = image(evalPoint(params[0]));
            to = image(evalPoint(params[1]));
        }
        return new OdGeLineSeg3dImpl(from, to);
    }
    const OdGePoint3d c = image(m_center);
    const OdGePoint3d s = image(startPoint());
    const OdGePoint3d e = image(endPoint());
    const OdGePoint3d a = image(m_center + m_majorAxis * m_majorRadius);
    const OdGePoint3d b = image(m_center + m_minorAxis * m_minorRadius);
    OdGeVector3d major;
    OdGeVector3d minor;
    // The longer image becomes the major axis. When the two change places, the new minor axis is c
    // - a rather than a - c: this amounts to a quarter turn of the parameter, and the cross
    // product of major and minor, hence the sense of travel, stays the same.
    if ((c - a).length() > (c - b).length()) {
        major = a - c;
        minor = b - c;
    } else {
        major = b - c;
        minor = c - a;
    }
    auto result = std::make_unique<OdGeEllipArc3dImpl>(c, major, minor, major.length(), minor.length());
    // A closed arc skips this step because its ends coincide, and their parameters could not tell
    // a full turn from an empty range.
    if (!isClosed(OdGeContext::gTol)) {
        const double f = result->paramOf(s, OdGeContext::gTol);
        const double k = result->paramOf(e, OdGeContext::gTol);
        // paramOf can return a value one turn below the range. Both angles are then raised by the
        // same turn, which leaves the sweep alone. An end below the start is left to setAngles,
        // which lifts it by whole turns.
        if (f >= 0.0)
            result->setAngles(f, k);
        else
            result->setAngles(f + kOdGeTwoPi, k + kOdGeTwoPi);
    }
    return result.release();
}

OdGeEntity3dImpl* OdGeEllipArc3dImpl::orthoProject(const OdGePlaneImpl& projectionPlane, const OdGeTol& tol) const
{
    return project(projectionPlane, projectionPlane.normal(), tol);
}

// Finds the arc point nearest to the plane and its partner on the plane. The candidates are tried
// in order: a degenerate ellipse, the tangent point when the plane misses the ellipse, a crossing
// within the arc, and last the nearer end.
OdGePoint3d OdGeEllipArc3dImpl::closestPointToPlane(const OdGePlaneImpl& plane, OdGePoint3d& pointOnPlane,
                                                    const OdGeTol& tol) const
{
    const double eps = tol.equalPoint();
    const OdGeVector3d planeNormal = plane.normal();
    if ((std::fabs(m_minorRadius) <= eps && std::fabs(m_majorRadius) <= eps) ||
        planeNormal.isParallelTo(normal(), tol)) {
        pointOnPlane = footOn(plane, m_center);
        return m_center;
    }
    if ((std::fabs(m_majorRadius) > eps) != (std::fabs(m_minorRadius) > eps)) {
        // A flat ellipse is a segment along its remaining axis.
        const OdGeVector3d half =
            tol.equalVector() > m_minorRadius ? m_majorAxis * m_majorRadius : m_minorAxis * m_minorRadius;
        const OdGeLineSeg3dImpl segment(m_center - half, m_center + half);
        OdGePoint3d onSegment;
        pointOnPlane = plane.closestPointTo(segment, onSegment, tol);
        return onSegment;
    }

    const OdGeMatrix3d frame = unitCircleFrame();
    const OdGeMatrix3d toFrame = frame.inverse();
    OdGePlaneImpl mapped(plane.pointOnPlane(), planeNormal);
    mapped.transformBy(toFrame);
    // Dropping z leaves the direction q, within the circle's plane, from the centre towards the
    // line where the mapped plane cuts it. Then x is the point reached along q on the mapped
    // plane, and its distance from the origin tells a hit from a miss.
    OdGePoint3d g = footOn(mapped, OdGePoint3d::kOrigin);
    g.z = 0.0;
    const OdGeVector3d q = g.asVector().normal(OdGeContext::gTol);
    OdGePoint3d x = OdGePoint3d::kOrigin + q;
    mapped.project(OdGePoint3d::kOrigin, q, x, tol.equalVector());

    const double dStart = std::fabs(plane.signedDistanceTo(startPoint()));
    const double dEnd = std::fabs(plane.signedDistanceTo(endPoint()));
    const auto nearerEnd = [&](bool startWhenCloser) {
        const OdGePoint3d end = startWhenCloser ? startPoint() : endPoint();
        pointOnPlane = footOn(plane, end);
        return end;
    };
    // The frame does not keep lengths, but it scales all distances to one plane by the same
    // factor, so the nearest point of the circle maps to the nearest point of the ellipse. With
    // radii 2 and 1 and a plane at 3 along the major axis, x has length 1.5 and the point lies at
    // 2, a distance of 1 away.
    if (x.asVector().length() > 1.0) {
        // The plane misses the ellipse: its nearest point, unless an end is nearer.
        const OdGePoint3d j = frame * (OdGePoint3d::kOrigin + q);
        const OdGePoint3d foot = footOn(plane, j);
        const double distance = (j - foot).length();
        // The tangent point belongs to the whole ellipse, so it counts only if the arc's own range
        // contains it.
        if (distance <= dStart && distance <= dEnd && isOn(j, tol)) {
            pointOnPlane = foot;
            return j;
        }
        return nearerEnd(dEnd > dStart);
    }
    const OdGeCircArc3dImpl unitCircle(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, 1.0);
    int count = 0;
    OdGePoint3d r1;
    OdGePoint3d r2;
    unitCircle.intersectWith(mapped, count, r1, r2, tol);
    r1 = frame * r1;
    r2 = frame * r2;
    if (isOn(r1, tol)) {
        pointOnPlane = r1;
        return r1;
    }
    if (isOn(r2, tol)) {
        pointOnPlane = r2;
        return r2;
    }
    // The plane cuts the ellipse, but outside the arc. The arc then stays on one side, where the
    // distance can only peak between the ends, so its minimum is at an end.
    return nearerEnd(dStart < dEnd);
}

// Finds the crossings as a chord of the unit circle and maps them back. The outputs are reset
// first, so a false result leaves zero hits and both points at the origin.
bool OdGeEllipArc3dImpl::intersectWith(const OdGePlaneImpl& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                       const OdGeTol& tol) const
{
    numInt = 0;
    p1 = OdGePoint3d::kOrigin;
    p2 = OdGePoint3d::kOrigin;
    if (std::fabs(m_minorRadius) <= tol.equalPoint() || std::fabs(m_majorRadius) <= tol.equalPoint())
        return false;
    const OdGeMatrix3d frame = unitCircleFrame();
    const OdGeMatrix3d toFrame = frame.inverse();
    OdGeEllipArc3dImpl circle(*this);
    circle.transformBy(toFrame);
    OdGePlaneImpl mapped(plane.pointOnPlane(), plane.normal());
    mapped.transformBy(toFrame);
    // Parallel planes share no line with the circle's plane, or share the whole plane, so there
    // are no isolated points to report.
    if (mapped.normal().isParallelTo(circle.normal(), tol))
        return false;

    OdGePlaneImpl circlePlane;
    circlePlane.set(circle.center(), circle.majorAxis(), circle.minorAxis());
    // The first foot lies on the mapped plane and may be off the circle's plane; the second one
    // brings it back. Its direction u then leads from the centre to the chord.
    const OdGePoint3d inner = footOn(circlePlane, footOn(mapped, OdGePoint3d::kOrigin));
    const OdGeVector3d u = inner.asVector().normal(OdGeContext::gTol);
    OdGePoint3d x = OdGePoint3d::kOrigin + u;
    mapped.project(OdGePoint3d::kOrigin, u, x, tol.equalVector());
    const double d = x.asVector().length();
    // Within equalPoint a plane touches: a tangent plane's distance rounds to either side of 1.
    // A step in the unit-circle frame is at most the larger radius long in the world.
    if (d > 1.0 + tol.equalPoint() / std::max(std::fabs(m_majorRadius), std::fabs(m_minorRadius)))
        return false;
    // This is half the chord by Pythagoras: d = 0.6 gives h = 0.8. The clamp matters because the
    // slack above lets d slightly exceed 1, which would otherwise put a negative number under the
    // root.
    const double h = std::sqrt(std::max(0.0, 1.0 - d * d));
    const OdGeVector3d e = circle.normal().crossProduct(x.asVector().normal(OdGeContext::gTol)).normal(OdGeContext::gTol);
    const OdGePoint3d base = footOn(circlePlane, OdGePoint3d::kOrigin);
    const OdGeVector3d along = (footOn(circlePlane, OdGePoint3d::kOrigin + e) - base).normal(OdGeContext::gTol);
    for (const OdGePoint3d& candidate : {x + along * h, x - along * h}) {
        const OdGePoint3d world = frame * candidate;
        // The chord was computed for the whole circle, so each end is checked against the original
        // arc in world coordinates. If just the second candidate passes, it still lands in p1.
        if (!isOn(world, tol))
            continue;
        (numInt == 0 ? p1 : p2) = world;
        ++numInt;
    }
    return numInt > 0;
}

bool OdGeEllipArc3dImpl::intersectWith(const OdGeLinearEnt3dImpl& line, int& numInt, OdGePoint3d& p1,
                                       OdGePoint3d& p2, const OdGeTol& tol) const
{
    numInt = 0;
    // An empty sweep or a collapsed axis or radius ends the search here; the formulas below divide
    // by a and by b * b.
    if (std::fabs(m_sweep) <= kOdGeDefaultTol || m_majorAxis.isZeroLength(tol) || m_minorAxis.isZeroLength(tol) ||
        std::fabs(m_majorRadius) <= tol.equalVector() || std::fabs(m_minorRadius) <= tol.equalVector())
        return false;

    std::unique_ptr<OdGeLinearEnt3dImpl> lineCopy = sameKindCopy(line);
    const OdGeMatrix3d toPlane = worldToPlaneOf(m_center, m_majorAxis, m_minorAxis);
    OdGeEllipArc3dImpl arcCopy(*this);
    arcCopy.transformBy(toPlane);
    lineCopy->transformBy(toPlane);

    OdGePoint3d e = lineCopy->pointOnLine();
    OdGePoint3d k = e + lineCopy->direction();
    // Flattening gives two points for plane geometry only. The copy of the line keeps its height,
    // so for a line that crosses the plane at an angle, consider drops the points it does not
    // really pass through.
    e.z = 0.0;
    k.z = 0.0;
    const double eps = tol.equalPoint();
    const double a = m_majorRadius;
    const double b = m_minorRadius;
    OdGePoint3d candidates[2];
    int found = 0;
    // Collects points that lie on the real line, within its limits. The check on found also guards
    // the two-element array.
    const auto consider = [&](const OdGePoint3d& point) {
        if (found < 2 && lineCopy->isOn(point, tol))
            candidates[found++] = point;
    };
    if (e.isEqualTo(k, tol)) {
        // The line stands on the arc's plane.
        if (arcCopy.isOn(e, tol) && lineCopy->isOn(e, tol))
            candidates[found++] = e;
    } else if (std::fabs(e.x - k.x) <= eps) {
        // For constant x the ellipse gives y = b * sqrt(a * a - x * x) / a; with a = 5, b = 3 and
        // x = 3 that is 2.4. The band is wider by eps, so the root is clamped at zero. Near a tip
        // the two mirrored points merge and one is kept.
        if (-(a + eps) <= e.x && e.x <= a + eps) {
            const double y = std::sqrt(std::max(0.0, a * a - e.x * e.x)) * b / a;
            consider(OdGePoint3d(e.x, y, 0.0));
            if (std::fabs(y) > eps)
                consider(OdGePoint3d(e.x, -y, 0.0));
        }
    } else if (std::fabs(e.y - k.y) <= eps) {
        if (-(b + eps) <= e.y && e.y <= b + eps) {
            const double x = std::fabs(a * std::sqrt(std::max(0.0, 1.0 - e.y * e.y / (b * b))));
            consider(OdGePoint3d(x, e.y, 0.0));
            if (std::fabs(x) > eps)
                consider(OdGePoint3d(-x, e.y, 0.0));
        }
    } else {
        // Putting y = m * x + intercept into the ellipse equation, multiplied by b * b, gives the
        // quadratic below. For a = 2, b = 1 and y = 0.5 * x + 1 it is 0.5 * x * x + x = 0, with
        // roots 0 and -2 and points (0, 1) and (-2, 0).
        const double m = (e.y - k.y) / (e.x - k.x);
        const double intercept = e.y - m * e.x;
        double x1 = 0.0;
        double x2 = 0.0;
        const int code = solveQuadratic(b * b / (a * a) + m * m, 2.0 * m * intercept, intercept * intercept - b * b, x1,
                                        x2);
        // A complex pair is a tangent that rounding moved off the ellipse, or a line passing by:
        // its real part is the line's nearest approach, which the arc's own test below keeps
        // only when it lies on the ellipse within the tolerance.
        if (code == 0 || code == 1 || code == 2)
            consider(OdGePoint3d(x1, m * x1 + intercept, 0.0));
        if (code == 2)
            consider(OdGePoint3d(x2, m * x2 + intercept, 0.0));
    }
    const OdGeMatrix3d toWorld = toPlane.inverse();
    for (int i = 0; i < found; ++i) {
        // The candidates fit the whole ellipse; this test applies the arc's angles before a point
        // is mapped back to the world and counted.
        if (!arcCopy.isOn(candidates[i], tol))
            continue;
        (numInt == 0 ? p1 : p2) = toWorld * candidates[i];
        ++numInt;
    }
    return numInt != 0;
}

// Intersects the flattened images of the curve and the line in view coordinates, then lifts each
// hit back onto both originals. The view matrix must turn projDir into the z axis, because depth
// is dropped by zeroing z.
bool odgeOfferProjectedLineHits(OdGeProjectedHitPairs& kept, const OdGeCurve3dImpl& arc,
                                const OdGeEllipArc3dImpl& fullInView, const OdGePlaneImpl& arcPlane,
                                const OdGeLinearEnt3dImpl& line, const OdGeMatrix3d& toView,
                                const OdGeVector3d& projDir, const OdGeTol& tol,
                                const std::function<OdGePoint3d(const OdGePoint3d&)>& onArc)
{
    std::unique_ptr<OdGeEntity3dImpl> seen(fullInView.project(OdGePlaneImpl(), OdGeVector3d(0, 0, -1), tol));
    if (!seen || !seen->isKindOf(OdGe::kEllipArc3d))
        return false;   // seen edge-on

    // A parameter on the flat line is later passed to line.evalPoint, so s0 and s1 must be the
    // images of the line's parameters 0 and 1. The length between these turns the direction into
    // the matching step.
    const double lambda = line.length(0.0, 1.0, tol.equalPoint());
    OdGePoint3d s0 = toView * line.pointOnLine();
    OdGePoint3d s1 = toView * (line.pointOnLine() + line.direction() * lambda);
    s0.z = 0.0;
    s1.z = 0.0;
    // The flat line is infinite even for a segment or ray; the limits are applied when the hit is
    // offered.
    const OdGeLine3dImpl flat(s0, s1);
    int hits = 0;
    OdGePoint3d r[2];
    static_cast<const OdGeEllipArc3dImpl&>(*seen).intersectWith(flat, hits, r[0], r[1], tol);

    const OdGeMatrix3d toWorld = toView.inverse();
    for (int i = 0; i < hits; ++i) {
        const OdGePoint3d w = toWorld * r[i];
        OdGePoint3d onPlane = w;
        arcPlane.project(w, projDir, onPlane, tol.equalVector());
        const OdGePoint3d onCurve = onArc(onPlane);
        const OdGePoint3d onLine = line.evalPoint(flat.paramOf(r[i], tol));
        // Each pair is offered together with whether both points lie within the limits of their
        // curves, instead of being dropped here.
        kept.offer(onCurve, onLine, arc.isOn(onCurve, tol) && line.isOn(onLine, tol));
    }
    return kept.any();
}

bool OdGeEllipArc3dImpl::projIntersectWith(const OdGeLinearEnt3dImpl& line, const OdGeVector3d& projDir, int& numInt,
                                           OdGePoint3d& pntOnEllipse1, OdGePoint3d& pntOnEllipse2,
                                           OdGePoint3d& pntOnLine1, OdGePoint3d& pntOnLine2, const OdGeTol& tol) const
{
    OdGeProjectedHitPairs kept(numInt, pntOnEllipse1, pntOnEllipse2, pntOnLine1, pntOnLine2);
    const OdGePlane viewPlane(OdGePoint3d::kOrigin, projDir);
    const OdGeMatrix3d toView = OdGeMatrix3d::worldToPlane(viewPlane);
    OdGeEllipArc3dImpl full(*this);
    full.transformBy(toView);
    // The whole ellipse is intersected, so hits beyond the arc's ends are found too and are then
    // judged against the original arc.
    full.setAngles(0.0, kOdGeTwoPi);
    OdGePlaneImpl arcPlane;
    getPlane(arcPlane);
    return odgeOfferProjectedLineHits(kept, *this, full, arcPlane, line, toView, projDir, tol,
                                      [](const OdGePoint3d& onPlane) { return onPlane; });
}
