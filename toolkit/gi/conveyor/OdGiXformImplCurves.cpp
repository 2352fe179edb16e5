// The transform node's circles and arcs: sent exactly under kind 1, as elliptic
// arcs under kinds 2 to 4, sampled into polylines under a projective matrix.
#include "gi/conveyor/OdGiXformImpl.h"

#include "ge/OdGeInterval.h"

#include <cmath>

namespace {
constexpr double kXformTwoPi = 6.283185307179586476925286766559;
// Sampling of curves under a projective matrix: the largest chord deviation as a
// share of the radius.
constexpr double kXformSamplingShare = 1e-3;
}  // namespace

// Collects points of the untransformed curve in m_samples and hands them to polylineProc, so
// fromParam, toParam, pNormal and pExtrusion are all given in source space. Passing anything
// already mapped would transform it twice. radius serves only to set the sampling tolerance.
void OdGiXformImpl::sampleToPolyline(const OdGeCurve3d& curve, double fromParam, double toParam, double radius,
                                     bool bClose, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    m_samples.clear();
    // The tolerance follows the size of the curve: radius 2 allows chords to deviate by 0.002. The
    // absolute value keeps it positive for a negative radius.
    const double deviation = std::fabs(radius) * kXformSamplingShare;
    // A zero, infinite or NaN radius gives no usable tolerance, so such a curve is reduced to its
    // start point.
    if (deviation > 0.0 && std::isfinite(deviation))
        curve.appendSamplePoints(fromParam, toParam, deviation, m_samples);
    else
        m_samples.append(curve.evalPoint(fromParam));
    // Evaluating at 0 and at a full turn can differ by rounding. Copying the first sample over the
    // last makes the loop close exactly; a lone sample has nothing to close.
    if (bClose && m_samples.size() > 1)
        m_samples.last() = m_samples.first();
    // Samples and normal are mapped on the way through this node's own polylineProc.
    polylineProc(OdInt32(m_samples.size()), m_samples.getPtr(), pNormal, pExtrusion, -1);
}

// Builds an ellipse with two equal radii and lets the matrix distort it. endPointOverrides must
// already be mapped, because they are copied as they stand, while pExtrusion is mapped here. When
// bStartOverrides is set, endPointOverrides is ignored.
void OdGiXformImpl::sendCircArcAsEllipse(const OdGeCircArc3d& arc, const OdGePoint3d* endPointOverrides,
                                         OdInt32 arcType, const OdGeVector3d* pExtrusion, bool bStartOverrides)
{
    const OdGeVector3d refVec = arc.refVec();
    OdGeEllipArc3d& ellipse = workEllipse();
    // The second axis is normal x refVec, which makes the ellipse run in the same sense as the
    // arc: normal z with refVec x gives y.
    ellipse.set(arc.center(), refVec, arc.normal().crossProduct(refVec), arc.radius(), arc.radius(),
                arc.startAngle(), arc.endAngle());
    // Scaling x by 2 turns the unit circle into an ellipse with radii 2 and 1. The interval and
    // start point below must be read after this step, since they belong to the mapped ellipse.
    ellipse.transformBy(m_xfm);
    OdGePoint3d ends[2];
    const OdGePoint3d* pEnds = nullptr;
    if (bStartOverrides) {
        OdGeInterval range;
        ellipse.getInterval(range);
        // A full ellipse starts and ends at one point, so a single evaluation fills both overrides
        // and they are equal to the last bit.
        ends[0] = ends[1] = ellipse.evalPoint(range.lowerBound());
        pEnds = ends;
    } else if (endPointOverrides) {
        ends[0] = endPointOverrides[0];
        ends[1] = endPointOverrides[1];
        pEnds = ends;
    }
    dest().ellipArcProc(ellipse, pEnds, arcType, mapExtrusion(pExtrusion));
}

// The circle through three mapped points is the mapped circle as long as the matrix keeps circles
// round, so kinds 1 and 5 need no arc at all. Other matrices first need the circle itself, and
// status tells whether the points define one.
void OdGiXformImpl::circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                               const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().circleProc(first, second, third, pExtrusion);
        return;
    }
    // The kind alone is not enough here: a matrix with a projective last row can still be of kind
    // 1.
    if (!m_bProjective && (m_kind == 1 || m_kind == 5)) {
        dest().circleProc(mapPoint(first), mapPoint(second), mapPoint(third), mapExtrusion(pExtrusion));
        return;
    }
    OdGeCircArc3d& arc = workArc();
    int status = 0;
    arc.set(first, second, third, status);
    // Three points define an arc from the first to the third; the angles are widened to a full
    // turn to make it the whole circle.
    if (status == 0)
        arc.setAngles(0.0, kXformTwoPi);
    if (m_bProjective) {
        if (status == 0) {
            const OdGeVector3d normal = arc.normal();
            sampleToPolyline(arc, 0.0, kXformTwoPi, arc.radius(), true, &normal, pExtrusion);
        } else {
            // These points go in unmapped because this node's own polylineProc maps them. The
            // fallback at the end calls dest() directly and therefore maps them first.
            const OdGePoint3d points[3] = {first, second, third};
            polylineProc(3, points, nullptr, pExtrusion, -1);
        }
        return;
    }
    if (status == 0) {
        sendCircArcAsEllipse(arc, nullptr, 2, pExtrusion, false);
        return;
    }
    // Collinear points stay a three-point polyline; any other failure leaves one point.
    const OdGePoint3d points[3] = {mapPoint(first), mapPoint(second), mapPoint(third)};
    // The count picks how much of the array is used. With x doubled, (0,0,0), (1,0,0), (2,0,0)
    // give status 8 and leave as a polyline ending at (4,0,0).
    dest().polylineProc(status == 8 ? 3 : 1, points, nullptr, mapExtrusion(pExtrusion), -1);
}

void OdGiXformImpl::circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                               const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().circleProc(center, radius, normal, pExtrusion);
        return;
    }
    // Tested before the kind, so that the branch for kinds 1 and 5 below can rely on an affine
    // matrix.
    if (m_bProjective) {
        OdGeCircArc3d& arc = workArc();
        arc.set(center, normal, radius);
        sampleToPolyline(arc, 0.0, kXformTwoPi, radius, true, &normal, pExtrusion);
        return;
    }
    if (m_kind == 1 || m_kind == 5) {
        // The mapped normal picks up the scale of the matrix, so it is brought back to unit length
        // and the scale goes into the radius instead: scale 2 and radius 1 send radius 2. A zero
        // normal is left alone to avoid dividing by zero.
        OdGeVector3d mappedNormal = mapVector(normal);
        const double length = mappedNormal.length();
        if (length > 0.0)
            mappedNormal /= length;
        dest().circleProc(mapPoint(center), radius * m_uniformScale, mappedNormal, mapExtrusion(pExtrusion));
        return;
    }
    // A circle without extent has no ellipse to send and becomes the single mapped centre further
    // down.
    if (std::fabs(radius) > 0.0) {
        OdGeCircArc3d& arc = workArc();
        arc.set(center, normal, radius);
        sendCircArcAsEllipse(arc, nullptr, 2, pExtrusion, true);
        return;
    }
    const OdGePoint3d point = mapPoint(center);
    dest().polylineProc(1, &point, nullptr, mapExtrusion(pExtrusion), -1);
}

void OdGiXformImpl::circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                                    OdInt32 arcType, const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().circularArcProc(start, point, end, arcType, pExtrusion);
        return;
    }
    if (!m_bProjective && (m_kind == 1 || m_kind == 5)) {
        dest().circularArcProc(mapPoint(start), mapPoint(point), mapPoint(end), arcType, mapExtrusion(pExtrusion));
        return;
    }
    OdGeCircArc3d& arc = workArc();
    int status = 0;
    arc.set(start, point, end, status);
    if (m_bProjective) {
        if (status == 0) {
            const OdGeVector3d normal = arc.normal();
            // The arc is left open, so its last sample keeps its own place instead of being moved
            // onto the first.
            sampleToPolyline(arc, arc.startAngle(), arc.endAngle(), arc.radius(), false, &normal, pExtrusion);
        } else {
            const OdGePoint3d points[3] = {start, point, end};
            polylineProc(3, points, nullptr, pExtrusion, -1);
        }
        return;
    }
    const OdGePoint3d points[3] = {mapPoint(start), mapPoint(point), mapPoint(end)};
    if (status == 0) {
        // The overrides are the mapped input points themselves, not points evaluated on the
        // ellipse, so the arc ends exactly where a neighbour sharing those points begins.
        const OdGePoint3d ends[2] = {points[0], points[2]};
        sendCircArcAsEllipse(arc, ends, arcType, pExtrusion, false);
    } else if (arcType != 0) {
        // Without a circle through the points, a non-zero arcType sends them as a filled or closed
        // shape's polygon, and zero as an open polyline.
        dest().polygonProc(3, points, nullptr, mapExtrusion(pExtrusion));
    } else {
        dest().polylineProc(3, points, nullptr, mapExtrusion(pExtrusion), -1);
    }
}

void OdGiXformImpl::circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                                    const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                                    const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().circularArcProc(center, radius, normal, startVector, sweepAngle, arcType, pExtrusion);
        return;
    }
    if (!m_bProjective && (m_kind == 1 || m_kind == 5)) {
        const OdGeVector3d mappedStart = mapVector(startVector);
        // Crossed from the mapped vectors, so that the sweep keeps its sense under a mirror.
        const OdGeVector3d arcNormal = mappedStart.crossProduct(mapVector(normal.crossProduct(startVector)));
        // Mirroring x maps start (1,0,0) to (-1,0,0) and keeps (0,1,0), so the cross product is
        // (0,0,-1) and a quarter turn ends at (0,1,0). The merely mapped normal (0,0,1) would end
        // it at (0,-1,0). The normal and start vector are sent without normalising.
        dest().circularArcProc(mapPoint(center), radius * m_uniformScale, arcNormal, mappedStart, sweepAngle, arcType,
                               mapExtrusion(pExtrusion));
        return;
    }
    // A negative sweep about the normal is the same arc swept forwards about its opposite.
    const bool bBackwards = sweepAngle < 0.0;
    OdGeCircArc3d& arc = workArc();
    // Angles count from startVector. A sweep of -90 degrees about z becomes 0 to 90 about -z: from
    // (1,0,0) it still ends at (0,-1,0).
    arc.set(center, bBackwards ? -normal : normal, startVector, radius, 0.0, bBackwards ? -sweepAngle : sweepAngle);
    if (m_bProjective) {
        const OdGeVector3d arcNormal = arc.normal();
        sampleToPolyline(arc, arc.startAngle(), arc.endAngle(), radius, false, &arcNormal, pExtrusion);
        return;
    }
    sendCircArcAsEllipse(arc, nullptr, arcType, pExtrusion, false);
}

void OdGiXformImpl::ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                                 const OdGeVector3d* pExtrusion)
{
    if (passesThrough()) {
        dest().ellipArcProc(arc, endPointOverrides, arcType, pExtrusion);
        return;
    }
    if (m_bProjective) {
        OdGeInterval range;
        arc.getInterval(range);
        const OdGeVector3d normal = arc.normal();
        // The larger radius sets the tolerance, so an ellipse of radii 10 and 1 is sampled to
        // 0.01.
        sampleToPolyline(arc, range.lowerBound(), range.upperBound(), arc.majorRadius(), false, &normal, pExtrusion);
        return;
    }
    OdGeEllipArc3d& ellipse = workEllipse();
    // The caller's arc is const, so the matrix is applied to a copy.
    ellipse = arc;
    ellipse.transformBy(m_xfm);
    OdGePoint3d ends[2];
    if (endPointOverrides) {
        ends[0] = mapPoint(endPointOverrides[0]);
        ends[1] = mapPoint(endPointOverrides[1]);
    }
    dest().ellipArcProc(ellipse, endPointOverrides ? ends : nullptr, arcType, mapExtrusion(pExtrusion));
}
