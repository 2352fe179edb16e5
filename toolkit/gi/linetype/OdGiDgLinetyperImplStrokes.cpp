// The compound linetyper's segment taker: what a stroke or a dot reported by the
// compound applier becomes at the destination. Thin strokes are polylines along
// the curve; wide ones closed outlines (or, open, their two sides) with widths
// interpolated along the stroke and flat, square or round ends, cut where the
// curve ends inside the stroke; with markers per segment the output is split at
// the curve's segment boundaries.
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeTol.h"
#include "ge/clip/OdGeLoopAdapters.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Points within this of a segment boundary plane go to both neighbouring segments.
constexpr double kDgSplitTol = 1e-8;
// Bounds the samples of a mode 30 cap, whose count grows without limit as the deviation shrinks
// against the radius.
constexpr OdInt32 kDgMaxCapSamples = 1024;

// Gives the zero vector when the curve returns no derivative, so callers test the length before
// they divide by it.
OdGeVector3d dgStrokeDerivative(const OdGeCurve3d& curve, double param)
{
    OdArray<OdGeVector3d> derivatives;
    curve.evalPoint(param, 1, derivatives);
    return derivatives.isEmpty() ? OdGeVector3d(0.0, 0.0, 0.0) : derivatives[0];
}

OdGeVector3d dgUnitOrZero(const OdGeVector3d& v)
{
    // The negated comparison also catches a NaN length, which a plain "less or equal" would let
    // through to the division.
    const double length = v.length();
    if (!(length > kOdGeZeroLength) || !std::isfinite(length))
        return OdGeVector3d(0.0, 0.0, 0.0);
    return v / length;
}

// Moves the end of the line p0 -> p1 to where it meets the plane (when it does).
void dgMeetPlane(const OdGePoint3d& p0, OdGePoint3d& p1, const OdGePoint3d& origin, const OdGeVector3d& normal)
{
    const OdGeVector3d d = p1 - p0;
    const double denominator = d.dotProduct(normal);
    // A line nearly parallel to the plane has no usable meeting point, so its end stays where it
    // was.
    if (std::fabs(denominator) <= kOdGeDivisionGuard)
        return;
    // The factor is not held to 0..1, so the end can move out as well as in: from 0 to 3 with the
    // plane at 4 it is 4/3, and the end goes to 4.
    const double t = (origin - p0).dotProduct(normal) / denominator;
    if (std::isfinite(t))
        p1 = p0 + d * t;
}

// Strokes far out (an offset or a width near the largest double) can overflow on
// their way out; such a piece has nothing to draw.
bool dgAllFinite(const OdGePoint3d* points, OdUInt32 count)
{
    for (OdUInt32 i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y) || !std::isfinite(points[i].z))
            return false;
    }
    return true;
}

}  // namespace

// Only a composite curve has segments to tell apart; with another kind, or no curve, the index is
// 0, and a negative one from the lookup is raised to 0.
OdInt32 OdGiDgLinetyperImpl::segmentIndexAt(double param) const
{
    const OdGeCurve3d* pCurve = m_pCurrentCurve;
    if (!pCurve || pCurve->type() != OdGe::kCompositeCrv3d)
        return 0;
    int segment = 0;
    static_cast<const OdGeCompositeCurve3d&>(*pCurve).globalToLocalParam(param, segment);
    return segment < 0 ? 0 : segment;
}

void OdGiDgLinetyperImpl::setSegmentMarker(OdInt32 index)
{
    if (!m_pTraits)
        return;
    m_pTraits->setSelectionMarker(m_pDgApplier->markerBase() + index);
    OdGiConveyorContext* pContext = context();
    // The context hears of the new marker only when its flags ask for it; otherwise the traits
    // alone carry the change.
    if (pContext && (pContext->drawContextFlags() & OdGiConveyorContext::kNotifyMarkers))
        pContext->onTraitsModified();
}

// Needs a current curve. The shared-out length keeps the sign of to - from, so callers pass the
// lower parameter first. With a planned length of 20 over the range 0..4, the stretch from 1 to 2
// measures 5.
double OdGiDgLinetyperImpl::lengthBetween(double from, double to) const
{
    const OdGeCurve3d& curve = *m_pCurrentCurve;
    const OdGe::EntityId kind = curve.type();
    if (kind != OdGe::kLineSeg3d && kind != OdGe::kCircArc3d && kind != OdGe::kPolyline3d &&
        m_modifiers.pLengthCurve == &curve) {
        // Measuring other kinds samples them finely, once for every stroke: the
        // length planned for the whole curve is shared out by parameter instead.
        OdGeInterval range;
        curve.getInterval(range);
        const double span = range.upperBound() - range.lowerBound();
        if (span > 0.0 && std::isfinite(span))
            return m_modifiers.curveLength * (to - from) / span;
    }
    return curve.length(from, to, kOdGeDefaultTol);
}

double OdGiDgLinetyperImpl::lengthFromStart(double param) const
{
    OdGeInterval range;
    m_pCurrentCurve->getInterval(range);
    // A stroke may begin before the curve does; such a parameter, or a NaN, counts as length 0, so
    // a taper does not run below its start width.
    if (!(param > range.lowerBound()))
        return 0.0;
    return lengthBetween(range.lowerBound(), param);
}

// The width grows in proportion to the length covered: from 1 to 3 over a length of 10, it is 2 at
// length 5. The planned length is the divisor, so callers check first that it is not zero.
double OdGiDgLinetyperImpl::taperWidth(double param) const
{
    const DgLinetypeModifiers& m = m_modifiers.modifiers;
    return m.startWidth + (m.endWidth - m.startWidth) * (lengthFromStart(param) / m_modifiers.curveLength);
}

// With a width from the modifiers a dot becomes a line along the tangent, as long as the width and
// centred on the point; without one it goes to the plain addDot. Widths of the stroke itself are
// not consulted here.
void OdGiDgLinetyperImpl::addStrokeDot(double param, const DgStroke*)
{
    if (!m_pCurrentCurve)
        return;
    if (m_pDgApplier->flags() & OdGiDgLinetypeApplierImpl::kSegmentMarkers)
        setSegmentMarker(segmentIndexAt(param));
    const OdInt32 mode = m_modifiers.active() ? m_modifiers.widthMode : 0;
    const DgLinetypeModifiers& m = m_modifiers.modifiers;
    double w = 0.0;
    if (mode == 1 && std::fabs(m.startWidth) > kOdGeDefaultTol) {
        w = m.startWidth;
    }
    else if (mode == 2 && (m.startWidth != 0.0 || m.endWidth != 0.0) && m_modifiers.curveLength != 0.0) {
        w = taperWidth(param);
    }
    else {
        addDot(param);
        return;
    }
    // Absolute widths are already in drawing size; the others are in linetype units and grow with
    // its scale.
    if (!(m.flags & DgLinetypeModifiers::kAbsoluteWidths))
        w *= m_linetypeScale;

    OdGiLineWeightFillSaver saver(context(), m_pTraits);
    // Line weight 0 is set for this line, while the fill type and plane keep their saved values.
    saver.restore(0, saver.savedFillType(), saver.savedFillPlane());
    const OdGePoint3d point = m_pCurrentCurve->evalPoint(param);
    const OdGeVector3d derivative = dgStrokeDerivative(*m_pCurrentCurve, param);
    const double length = derivative.length();
    // Where the curve has no usable direction the half vector stays zero and both ends fall on the
    // point itself.
    OdGeVector3d half(0.0, 0.0, 0.0);
    if (length >= OdGeContext::gTol.equalPoint() && std::isfinite(length))
        half = derivative * (w / 2.0 / length);
    const OdGePoint3d line[2] = {point - half, point + half};
    if (!dgAllFinite(line, 2))
        return;
    dest().polylineProc(2, line, &m_elementNormal, m_pCurrentExtrusion, -1);
}

// The stroke runs from s to e, but only a to b lies on the curve: b is the clip when the curve
// ends inside the stroke, a the override when it starts there. Points are taken between a and b,
// extended straight along the tangents to s and e, given their width, and cut back by planes at
// the clip and the override. Tapers and caps thus belong to the whole stroke, and a cut end shows
// the width the stroke has at that place.
void OdGiDgLinetyperImpl::addStroke(double from, double to, const DgStroke* pStroke, const double* pEndClip,
                                    const double* pStartOverride)
{
    if (!m_pCurrentCurve || !pStroke)
        return;
    const OdGeCurve3d& curve = *m_pCurrentCurve;
    const DgStroke& stroke = *pStroke;
    // A stroke reaching more than the curve's own span past either end (only
    // patterns of absurd figures do) is held there: sampling it would never end.
    OdGeInterval curveRange;
    curve.getInterval(curveRange);
    const double span = curveRange.upperBound() - curveRange.lowerBound();
    // One span is allowed beyond each end: a curve over 0..10 takes strokes from -10 to 20.
    const double reachLow = curveRange.lowerBound() - span;
    const double reachHigh = curveRange.upperBound() + span;
    if (!std::isfinite(span) || !std::isfinite(from) || !std::isfinite(to))
        return;
    double s = std::clamp(from, reachLow, reachHigh);
    double e = std::clamp(to, reachLow, reachHigh);
    bool hasClip = pEndClip != nullptr;
    bool hasOverride = pStartOverride != nullptr;
    const double c = hasClip ? std::clamp(*pEndClip, reachLow, reachHigh) : 0.0;
    const double o = hasOverride ? std::clamp(*pStartOverride, reachLow, reachHigh) : 0.0;
    bool dropped = false;
    if (hasClip) {
        const double base = hasOverride ? o : s;
        const double length = lengthBetween(std::min(base, c), std::max(base, c));
        // Too little of the stroke lies on the curve to be drawn; written negated so that a NaN
        // length stops here too.
        if (!(length >= kOdGeDefaultTol))
            return;
        // The tail beyond the clip is estimated from the length per parameter of the visible part.
        // With a length of 8 from 0 to 4 that is 2 per unit, so an end at 5 leaves a tail of 2 and
        // the clip stays. A tail under the tolerance makes the stroke simply end at the clip, with
        // no cut.
        if ((length / (c - base)) * (e - c) < kOdGeDefaultTol) {
            e = c;
            hasClip = false;
            dropped = true;
        }
    }
    if (hasOverride) {
        // The whole stroke lies before the place where the curve may start to show it.
        if (e < o)
            return;
        // An override before the start cuts nothing off; the stroke is drawn from there instead.
        if (o < s) {
            s = o;
            hasOverride = false;
            dropped = true;
        }
        else {
            const double end = hasClip ? c : e;
            const double length = lengthBetween(std::min(o, end), std::max(o, end));
            if (!(length >= kOdGeDefaultTol))
                return;
            // The same estimate as for the clip, now for the part before the override: too short
            // to matter, it is dropped and the stroke starts at the override.
            if ((length / (end - o)) * (o - s) < kOdGeDefaultTol) {
                s = o;
                hasOverride = false;
                dropped = true;
            }
        }
    }
    // Moving an end can leave the two in the wrong order, for instance when the clip lies before
    // the start; nothing remains to draw then.
    if (dropped && s > e)
        return;
    const double a = hasOverride ? o : s;
    const double b = hasClip ? c : e;
    const bool straight = (stroke.flags & DgStroke::kStraight) != 0;

    OdInt32 firstSegment = 0;
    OdInt32 lastSegment = 0;
    bool split = false;
    // The marker is set before any output, as it stands for the whole stroke unless the output is
    // split. A straight stroke is one chord and keeps the marker of the segment it starts in.
    if (m_pDgApplier->flags() & OdGiDgLinetypeApplierImpl::kSegmentMarkers) {
        firstSegment = segmentIndexAt(a);
        setSegmentMarker(firstSegment);
        if (!straight) {
            lastSegment = segmentIndexAt(b);
            split = lastSegment > firstSegment;
        }
    }

    OdGiLineWeightFillSaver saver(context(), m_pTraits);
    m_strokePoints.resize(0);
    m_strokeParams.resize(0);

    double startWidth = 0.0;
    double endWidth = 0.0;
    bool absolute = false;
    // Widths are taken at the stroke's full ends, not at the cuts, so that cutting does not change
    // the slope of a taper.
    const bool wide = strokeWidths(stroke, s, e, startWidth, endWidth, absolute);

    // Points (and parameters) between a and b, extended past a clip or an override.
    const bool needParams = wide || (straight && (hasClip || hasOverride));
    if (straight) {
        m_strokePoints.append(curve.evalPoint(a));
        m_strokePoints.append(curve.evalPoint(b));
        m_strokeParams.append(a);
        m_strokeParams.append(b);
    }
    else {
        curve.getSamplePoints(a, b, m_pDgApplier->sampleDeviation(), m_strokePoints, &m_strokeParams);
    }
    if (m_strokePoints.isEmpty())
        return;
    if (needParams && (hasClip || hasOverride)) {
        const OdUInt32 count = std::min(m_strokePoints.size(), m_strokeParams.size());
        if (count < 1)
            return;
        double first = m_strokeParams[0];
        double last = m_strokeParams[count - 1];
        // Parameters need not be lengths, while the extensions below are measured in length; they
        // are rescaled here to the summed chords, starting at 0. Parameters 0, 1, 2 on points at
        // distances 0, 5, 10 become 0, 5, 10. A polyline curve keeps its own.
        if (curve.type() != OdGe::kPolyline3d && last > first) {
            double sum = 0.0;
            for (OdUInt32 i = 1; i < count; ++i)
                sum += m_strokePoints[i - 1].distanceTo(m_strokePoints[i]);
            if (std::fabs(sum - (last - first)) > kOdGeDefaultTol) {
                for (OdUInt32 i = 0; i < count; ++i)
                    m_strokeParams[i] = (m_strokeParams[i] - first) * sum / (last - first);
                first = m_strokeParams[0];
                last = m_strokeParams[count - 1];
            }
        }
        if (hasClip && c != a) {
            const OdGeVector3d d = dgStrokeDerivative(curve, c);
            // The tail's parameter span turned into length: 8 over the span 0..4 with the end at 5
            // gives 2, so the new point lies 2 along the tangent past the clip. The test for c !=
            // a keeps the divisor from being zero.
            const double x = (last - first) / (c - a) * (e - c);
            const double dl = d.length();
            OdGePoint3d point = curve.evalPoint(c);
            if (dl >= OdGeContext::gTol.equalPoint() && std::isfinite(x))
                point += d * (x / dl);
            // A straight stroke stays a line of two points, so its end is replaced; a curved one
            // keeps the point at the clip and gains another after it.
            if (straight && m_strokePoints.size() > 1) {
                m_strokePoints.removeAt(m_strokePoints.size() - 1);
                m_strokeParams.removeAt(m_strokeParams.size() - 1);
            }
            m_strokePoints.append(point);
            m_strokeParams.append(last + x);
            // The override step divides by e - o, which includes the tail, so the length must
            // include it as well.
            last = last + x;
        }
        // The mirror image at the start: the point goes backwards along the tangent, and its
        // parameter may be negative.
        if (hasOverride && e != o) {
            const OdGeVector3d d = dgStrokeDerivative(curve, o);
            const double x = (last - first) / (e - o) * (o - s);
            const double dl = d.length();
            OdGePoint3d point = curve.evalPoint(o);
            if (dl >= OdGeContext::gTol.equalPoint() && std::isfinite(x))
                point -= d * (x / dl);
            if (straight && m_strokePoints.size() > 1) {
                m_strokePoints.removeAt(0);
                m_strokeParams.removeAt(0);
            }
            m_strokePoints.insertAt(0, point);
            m_strokeParams.insertAt(0, first - x);
        }
    }

    const OdGeVector3d* pFillPlane = saver.savedFillPlane();
    if (wide) {
        buildOutline(stroke, startWidth, endWidth, absolute);
        // Fewer than two distinct points came in, so buildOutline left the outline empty.
        if (m_strokeOutline.size() < 2) {
            // Collapsed to a point: it has no direction to be wide in.
            addDot(a);
            return;
        }
        if (hasClip) {
            // The plane's normal points back along the curve at the clip and forwards at the
            // override, towards the visible part both times. Where the derivative vanishes there
            // is no plane and the outline stays uncut.
            const OdGeVector3d normal = dgUnitOrZero(-dgStrokeDerivative(curve, c));
            if (!normal.isZeroLength()) {
                OdGeLoop3d cut;
                clipLoopByPlane(m_strokeOutline, cut, curve.evalPoint(c), normal, OdGeContext::gTol);
                m_strokeOutline = cut;
            }
        }
        if (hasOverride) {
            const OdGeVector3d normal = dgUnitOrZero(dgStrokeDerivative(curve, o));
            if (!normal.isZeroLength()) {
                OdGeLoop3d cut;
                clipLoopByPlane(m_strokeOutline, cut, curve.evalPoint(o), normal, OdGeContext::gTol);
                m_strokeOutline = cut;
            }
        }
        const OdArray<OdGePoint3d> outline = m_strokeOutline;
        // Cap mode 1 draws the two sides as open lines with the saved line weight. It has no cap
        // points, so buildOutline lays down the right side and then as many points of the left.
        // The other modes give one filled polygon with line weight 0.
        if (stroke.capMode == 1) {
            if (m_pTraits && !m_pCurrentExtrusion)
                saver.restore(saver.savedLineWeight(), 2, pFillPlane);
            const OdUInt32 half = outline.size() / 2;
            outputPieces(outline.getPtr(), half, false, split, firstSegment, lastSegment, a, b);
            outputPieces(outline.getPtr() + half, half, false, split, firstSegment, lastSegment, a, b);
        }
        else {
            if (m_pTraits)
                saver.restore(0, 1, pFillPlane);
            outputPieces(outline.getPtr(), outline.size(), true, split, firstSegment, lastSegment, a, b);
        }
        return;
    }

    // The extended ends follow the tangents and can lie off the chord, so the thin line is brought
    // back to the planes at the cuts. The second call works on the line as the first one left it.
    if (straight && (hasClip || hasOverride) && m_strokePoints.size() >= 2) {
        OdGePoint3d p0 = m_strokePoints.first();
        OdGePoint3d p1 = m_strokePoints.last();
        if (hasClip)
            dgMeetPlane(p0, p1, curve.evalPoint(c), -dgStrokeDerivative(curve, c));
        if (hasOverride)
            dgMeetPlane(p1, p0, curve.evalPoint(o), dgStrokeDerivative(curve, o));
        m_strokePoints.resize(0);
        m_strokePoints.append(p0);
        m_strokePoints.append(p1);
    }
    if (m_pTraits && !m_pCurrentExtrusion)
        saver.restore(saver.savedLineWeight(), 2, pFillPlane);
    const OdArray<OdGePoint3d> points = m_strokePoints;
    outputPieces(points.getPtr(), points.size(), false, split, firstSegment, lastSegment, a, b);
}

// Modifier widths take precedence over the stroke's own, even when they are too small to draw: the
// stroke is then thin and does not fall back on its own widths.
bool OdGiDgLinetyperImpl::strokeWidths(const DgStroke& stroke, double from, double to, double& startWidth,
                                       double& endWidth, bool& absolute) const
{
    const OdInt32 mode = m_modifiers.active() ? m_modifiers.widthMode : 0;
    const DgLinetypeModifiers& m = m_modifiers.modifiers;
    absolute = (m.flags & DgLinetypeModifiers::kAbsoluteWidths) != 0;
    startWidth = 0.0;
    endWidth = 0.0;
    if (mode == 1) {
        startWidth = endWidth = m.startWidth;
        return std::fabs(m.startWidth) > kOdGeDefaultTol;
    }
    if (mode == 2) {
        // A planned length of zero would make taperWidth divide by zero, so such a stroke counts
        // as thin.
        const bool wide = (m.startWidth != 0.0 || m.endWidth != 0.0) && m_modifiers.curveLength != 0.0;
        if (wide) {
            startWidth = taperWidth(from);
            endWidth = taperWidth(to);
        }
        return wide;
    }
    startWidth = stroke.startWidth;
    endWidth = stroke.endWidth;
    // The stroke's own widths are in linetype units, whatever the modifiers' flag says.
    absolute = false;
    // A stroke of start width 0 and end width 2 is wide only when it may widen; otherwise
    // buildOutline would bring the end down to 0 as well.
    return stroke.widthMode != 0 &&
           (stroke.startWidth != 0.0 || (stroke.endWidth != 0.0 && (stroke.flags & DgStroke::kWidens)));
}

// An estimate for one stroke, using the widths at the ends of the whole curve, since a linear
// taper is widest at an end. A thin stroke counts 2 points, a wide one with cap mode 3 counts 4 +
// 2 * 16 = 36.
double OdGiDgLinetyperImpl::strokePoints(const DgStroke& stroke)
{
    if (!m_pCurrentCurve)
        return 2.0;
    OdGeInterval range;
    m_pCurrentCurve->getInterval(range);
    double startWidth = 0.0;
    double endWidth = 0.0;
    bool absolute = false;
    if (!strokeWidths(stroke, range.lowerBound(), range.upperBound(), startWidth, endWidth, absolute))
        return 2.0;
    // Both sides' ends and a cap at each end, as wide as the stroke gets.
    double w = std::max(std::fabs(startWidth), std::fabs(endWidth)) / 2.0;
    if (!absolute)
        w *= std::fabs(m_linetypeScale);
    const bool both = stroke.widthMode != 1 && stroke.widthMode != 2;
    return 4.0 + 2.0 * double(capSamples(stroke.capMode, w, m_pCurrentCurve->evalPoint(range.lowerBound()), both));
}

OdInt32 OdGiDgLinetyperImpl::capSamples(int capMode, double w, const OdGePoint3d& e, bool both) const
{
    switch (capMode) {
    case 2:
        return 2;
    case 3:
        return 16;
    case 4:
        return 8;
    case 5:
        return 10;
    case 30: {
        const double sweep = both ? std::numbers::pi : std::numbers::pi / 2.0;
        const double deviation = OdGiGeometrySimplifier::deviation(0, e);
        const double radius = std::fabs(w);
        double step = sweep;
        // The largest angle whose chord stays within the deviation of the arc. Radius 1 and
        // deviation 0.1 give about 51.7 degrees, so a half turn needs 4 steps and 5 samples, a
        // quarter turn 2 steps and 3 samples.
        if (deviation > 0.0 && deviation < radius)
            step = 2.0 * std::acos(1.0 - deviation / radius);
        const double wanted = std::ceil(sweep / step) + 1.0;
        // An unusable deviation leaves one step and asks for 2 samples, raised to 3 so that the
        // cap has a middle point. A step that rounds to 0 makes the count infinite and also ends
        // at 3.
        return std::isfinite(wanted) ? OdInt32(std::clamp(wanted, 3.0, double(kDgMaxCapSamples))) : 3;
    }
    default:
        return 0;
    }
}

// Selecting points for one segment can leave too few, so a polygon below 3 points or a line below
// 2 is left out.
void OdGiDgLinetyperImpl::outputPiece(const OdGePoint3d* points, OdUInt32 count, bool filled)
{
    if (!dgAllFinite(points, count))
        return;
    if (filled) {
        if (count > 2)
            dest().polygonProc(OdInt32(count), points, &m_elementNormal, m_pCurrentExtrusion);
    }
    else if (count > 1) {
        dest().polylineProc(OdInt32(count), points, &m_elementNormal, m_pCurrentExtrusion, -1);
    }
}

// When split, each segment gets the points lying between the planes at its two boundaries, sent
// under its own marker. The first segment has no plane in front and the last none behind.
void OdGiDgLinetyperImpl::outputPieces(const OdGePoint3d* points, OdUInt32 count, bool filled, bool split,
                                       OdInt32 first, OdInt32 last, double a, double b)
{
    if (!split) {
        if (!dgAllFinite(points, count))
            return;
        if (filled)
            dest().polygonProc(OdInt32(count), points, &m_elementNormal, m_pCurrentExtrusion);
        else
            dest().polylineProc(OdInt32(count), points, &m_elementNormal, m_pCurrentExtrusion, -1);
        return;
    }
    // Planes at the segment boundaries, from the curve sampled with parameters.
    OdArray<OdGePoint3d> samples;
    OdArray<double> params;
    m_pCurrentCurve->getSamplePoints(a, b, m_pDgApplier->sampleDeviation(), samples, &params);
    const OdUInt32 n = std::min(samples.size(), params.size());
    OdArray<OdGePoint3d> selected;
    bool hasFront = false;
    OdGePoint3d frontPoint;
    OdGeVector3d frontNormal;
    OdUInt32 search = 0;
    for (OdInt32 i = first; i <= last; ++i) {
        bool hasBehind = false;
        OdGePoint3d behindPoint;
        OdGeVector3d behindNormal;
        if (i < last) {
            // Starts at 1 because the sample before j is read, and goes on from the last boundary
            // since the parameters rise along the curve.
            OdUInt32 j = std::max<OdUInt32>(search, 1);
            while (j < n && segmentIndexAt(params[j]) <= i)
                ++j;
            search = j;
            if (j < n) {
                behindPoint = samples[j - 1];
                // The plane stands on the bisector of the directions across and before the
                // boundary, so both neighbours meet on the mitre: directions (1,0) and (0,1) give
                // a normal along (1,1). Zero-length steps are passed over, having no direction.
                OdGeVector3d sum = dgUnitOrZero(samples[j] - samples[j - 1]);
                for (OdUInt32 k = j - 1; k > 0; --k) {
                    const OdGeVector3d previous = samples[k] - samples[k - 1];
                    if (!previous.isZeroLength()) {
                        sum += dgUnitOrZero(previous);
                        break;
                    }
                }
                behindNormal = dgUnitOrZero(sum);
                // Opposite directions cancel out and give no plane; neither neighbour is then
                // limited at this boundary.
                hasBehind = !behindNormal.isZeroLength();
            }
        }
        selected.resize(0);
        for (OdUInt32 k = 0; k < count; ++k) {
            const OdGePoint3d& q = points[k];
            if (hasFront && (q - frontPoint).dotProduct(frontNormal) < -kDgSplitTol)
                continue;
            if (hasBehind && (q - behindPoint).dotProduct(behindNormal) > kDgSplitTol)
                continue;
            selected.append(q);
        }
        setSegmentMarker(i);
        outputPiece(selected.getPtr(), selected.size(), filled);
        // The plane that ended this segment begins the next, with the same normal: one drops the
        // points ahead of it, the other those behind.
        hasFront = hasBehind;
        frontPoint = behindPoint;
        frontNormal = behindNormal;
    }
}

// Fills the outline as one closed loop: the right side from start to end, the end cap, the left
// side back to the start, the start cap. addCap relies on this order, and so does the halving for
// cap mode 1.
void OdGiDgLinetyperImpl::buildOutline(const DgStroke& stroke, double startWidth, double endWidth, bool absolute)
{
    m_strokeOutline.resize(0);
    // Consecutive duplicates go, with their parameters.
    OdArray<OdGePoint3d> p;
    OdArray<double> t;
    const OdUInt32 count = std::min(m_strokePoints.size(), m_strokeParams.size());
    for (OdUInt32 i = 0; i < count; ++i) {
        if (!p.isEmpty() && m_strokePoints[i].isEqualTo(p.last()))
            continue;
        p.append(m_strokePoints[i]);
        t.append(m_strokeParams[i]);
    }
    const OdUInt32 n = p.size();
    if (n < 2)
        return;
    double a = startWidth / 2.0;
    double b = endWidth / 2.0;
    if (!absolute) {
        a *= m_linetypeScale;
        b *= m_linetypeScale;
    }
    // The stroke's own widths may taper only in the directions its flags allow: half widths 1 and
    // 2 without kWidens both become 1. Widths from the modifiers taper freely.
    if (!(m_modifiers.active() && m_modifiers.widthMode != 0)) {
        if ((a > b && !(stroke.flags & DgStroke::kNarrows)) || (a < b && !(stroke.flags & DgStroke::kWidens)))
            b = a;
    }
    // Width modes 1 and 2 widen the left or the right side alone; the other side then follows the
    // curve itself.
    const bool leftBuilt = stroke.widthMode != 2;
    const bool rightBuilt = stroke.widthMode != 1;
    const OdGeVector3d& axis = m_elementNormal;

    OdArray<OdGeVector3d> normals;
    normals.resize(n - 1);
    for (OdUInt32 k = 0; k + 1 < n; ++k)
        normals[k] = OdGiDgLinetypeApplierImpl::leftNormal(p[k + 1] - p[k], axis);
    double spanStart = t[0];
    double spanEnd = t[n - 1];
    // Square caps reach half a width past each end, so the taper is spread over that longer span.
    // With parameters 0..10 and half widths 1 and 3 it runs from -1 to 13, and the half width at 6
    // is 1 + 2 * 7 / 14 = 2.
    if (stroke.capMode == 2) {
        if (a != 0.0)
            spanStart -= a;
        if (b != 0.0)
            spanEnd += b;
    }
    const double span = spanEnd - spanStart;

    OdArray<OdGePoint3d> left;
    OdArray<OdGePoint3d> right;
    left.resize(n);
    right.resize(n);
    for (OdUInt32 i = 0; i < n; ++i) {
        OdGeVector3d offset;
        if (i == 0) {
            offset = std::fabs(a) > kOdGeDefaultTol ? normals[0] * a : OdGeVector3d(0.0, 0.0, 0.0);
        }
        else if (i == n - 1) {
            offset = std::fabs(b) > kOdGeDefaultTol ? normals[n - 2] * b : OdGeVector3d(0.0, 0.0, 0.0);
        }
        else {
            const double w = span != 0.0 ? a + (b - a) * (t[i] - spanStart) / span : a;
            // An inner vertex is offset by the normals of both neighbouring segments, so that the
            // two edges share one corner.
            offset = OdGiDgLinetypeApplierImpl::mitreVector(p[i] - p[i - 1], normals[i - 1], normals[i], axis) * w;
        }
        left[i] = leftBuilt ? p[i] + offset : p[i];
        right[i] = rightBuilt ? p[i] - offset : p[i];
    }

    // Only a starting size: a mode 30 cap can add more points than this leaves room for.
    m_strokeOutline.reserve(2 * n + 2 * 18);
    for (OdUInt32 i = 0; i < n; ++i)
        m_strokeOutline.append(right[i]);
    if (std::fabs(b) > kOdGeDefaultTol)
        addCap(p[n - 1], dgUnitOrZero(p[n - 1] - p[n - 2]), normals[n - 2], b, true, stroke.capMode, leftBuilt,
               rightBuilt);
    // Tested before the decrement, so the unsigned index covers n - 1 down to 0 without wrapping.
    for (OdUInt32 i = n; i-- > 0;)
        m_strokeOutline.append(left[i]);
    if (std::fabs(a) > kOdGeDefaultTol)
        addCap(p[0], dgUnitOrZero(p[1] - p[0]), normals[0], a, false, stroke.capMode, leftBuilt, rightBuilt);
}

// Continues the loop from the side just appended to the one that follows: right to left at the
// end, left to right at the start.
void OdGiDgLinetyperImpl::addCap(const OdGePoint3d& e, const OdGeVector3d& d, const OdGeVector3d& n, double w,
                                 bool atEnd, int capMode, bool leftBuilt, bool rightBuilt)
{
    if (capMode == 2) {
        // With e at (10,0), d (1,0), n (0,1) and w 2 the corners are (12,-2) and (12,2); a side
        // that was not built puts its corner at (12,0).
        if (atEnd) {
            m_strokeOutline.append(rightBuilt ? e + d * w - n * w : e + d * w);
            m_strokeOutline.append(leftBuilt ? e + d * w + n * w : e + d * w);
        }
        else {
            m_strokeOutline.append(leftBuilt ? e - d * w + n * w : e - d * w);
            m_strokeOutline.append(rightBuilt ? e - d * w - n * w : e - d * w);
        }
        return;
    }
    const bool both = leftBuilt && rightBuilt;
    const double sweep = both ? std::numbers::pi : std::numbers::pi / 2.0;
    const OdInt32 samples = capSamples(capMode, w, e, both);
    // Modes without a cap return 0, and the angle below divides by samples - 1.
    if (samples < 2)
        return;
    const OdGeVector3d& axis = m_elementNormal;
    OdGeVector3d reference;
    bool startSideBuilt;
    bool endSideBuilt;
    if (atEnd) {
        // The arc begins at the side already in the outline, or, when that side was not built, at
        // the tip of the cap. A quarter turn then joins the tip to the built side.
        reference = rightBuilt ? -n : d;
        startSideBuilt = rightBuilt;
        endSideBuilt = leftBuilt;
    }
    else {
        reference = leftBuilt ? n : -d;
        startSideBuilt = leftBuilt;
        endSideBuilt = rightBuilt;
    }
    const OdGeVector3d across = axis.crossProduct(reference);
    for (OdInt32 k = 0; k < samples; ++k) {
        // The end samples coincide with points the built sides supply, so they are skipped: mode 3
        // with both sides takes 16 samples but appends 14.
        if ((k == 0 && startSideBuilt) || (k == samples - 1 && endSideBuilt))
            continue;
        const double angle = sweep * double(k) / double(samples - 1);
        m_strokeOutline.append(e + (reference * std::cos(angle) + across * std::sin(angle)) * std::fabs(w));
    }
}
