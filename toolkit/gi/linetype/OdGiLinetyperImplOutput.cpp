// The linetyper node's segment taker: what a dot, a dash or an embedded element
// reported by the dash applier becomes at the destination.
#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/linetype/OdGiPolylineImplForGeCircArc3d.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A vector whose length isn't above kOdGeZeroLength gives the zero vector instead of a division by
// almost nothing. addShape relies on this: a zero direction leads to a zero normal, which it tests
// before each rotation.
OdGeVector3d outputUnitOrZero(const OdGeVector3d& v)
{
    const double length = v.length();
    if (!(length > kOdGeZeroLength))
        return OdGeVector3d(0.0, 0.0, 0.0);
    return v / length;
}

// A unit vector perpendicular to v (the x axis for a zero v).
OdGeVector3d outputPerpendicular(const OdGeVector3d& v)
{
    if (v.isZeroLength())
        return OdGeVector3d(1.0, 0.0, 0.0);
    return v.perpVector();
}

}  // namespace

// Wide output draws its own outline: fill type 2 and no fill plane while it goes,
// when the caller asks (with width, with traits, without extrusion).
class OdGiLinetyperWideFillGuard {
public:
    // The initialiser hands the traits to the saver before the body changes them, so the old
    // values are held first. With apply false the saver gets null traits and the body does
    // nothing, which lets callers declare the guard unconditionally and put the condition in the
    // argument.
    OdGiLinetyperWideFillGuard(OdGiConveyorContext* pContext, OdGiSubEntityTraits* pTraits, bool apply)
        : m_saver(pContext, apply ? pTraits : nullptr)
    {
        // The saved line weight is written back as it was; only the fill type and the fill plane
        // change.
        if (apply && pTraits)
            m_saver.restore(m_saver.savedLineWeight(), 2, nullptr);
    }

private:
    OdGiLineWeightFillSaver m_saver;
};

// Without a conveyor context nothing can ask for an abort, so the answer is false.
bool OdGiLinetyperImpl::isAborted()
{
    OdGiConveyorContext* pContext = context();
    return pContext && pContext->regenAbort();
}

bool OdGiLinetyperImpl::currentIsNodePolyline() const
{
    // The test is on the identity of the curve object: a segment of a composite or a cached source
    // fails it and is evaluated through its own methods. The size test matters to
    // polylineSegmentAt, whose unsigned size() - 2 would wrap around with fewer than two lengths.
    return m_pNodePolyline && m_pCurrentCurve == m_pNodePolyline && m_polylineLengths.size() > 1;
}

// Call it only when currentIsNodePolyline() holds. With lengths {0, 3, 3, 7}, parameter 3 gives
// segment 2, past the zero-length segment 1; parameter 7 gives segment 2 as well, since the final
// vertex starts no segment.
OdUInt32 OdGiLinetyperImpl::polylineSegmentAt(double param) const
{
    // The last vertex at or before param, never the final vertex. The applier
    // reports in order along the curve, so the search goes on from the segment
    // found last; a parameter behind it is searched for from scratch.
    const double* lengths = m_polylineLengths.getPtr();
    const OdUInt32 lastSegment = m_polylineLengths.size() - 2;
    // The cursor may be left over from a longer polyline, so it is clamped to the present one
    // before it is used as an index.
    OdUInt32 index = std::min(m_polylineCursor, lastSegment);
    if (lengths[index] <= param) {
        while (index < lastSegment && lengths[index + 1] <= param)
            ++index;
    }
    else {
        const double* it = std::upper_bound(lengths, lengths + m_polylineLengths.size(), param);
        // upper_bound finds the first length above param, so the segment starts one before it:
        // with {0, 3, 3, 7} and parameter 1 it points at index 1, and the result is 0. A parameter
        // before the first length also gives segment 0.
        index = it == lengths ? 0 : std::min(OdUInt32(it - lengths - 1), lastSegment);
    }
    m_polylineCursor = index;
    return index;
}

OdGePoint3d OdGiLinetyperImpl::polylinePointAt(double param, OdUInt32 segment) const
{
    const double start = m_polylineLengths[segment];
    const double length = m_polylineLengths[segment + 1] - start;
    const OdGePoint3d& a = m_polylinePoints[segment];
    const OdGePoint3d& b = m_polylinePoints[segment + 1];
    // A zero-length segment has no proportion to compute; its start vertex stands for all of it.
    if (!(length > 0.0))
        return a;
    // With lengths 3 and 7 at the ends, parameter 5 gives t = 0.5. The clamp keeps a parameter
    // slightly outside the segment, from rounding in the applier's reports, on one of its
    // vertices.
    const double t = std::clamp((param - start) / length, 0.0, 1.0);
    return a + (b - a) * t;
}

// Announces which segment the following output belongs to, so it has to run before that output.
// Without the context's marker flag neither the traits nor the width evaluator hears of the
// segment.
void OdGiLinetyperImpl::markSegment(int index)
{
    OdGiConveyorContext* pContext = context();
    if (!pContext || !(pContext->drawContextFlags() & OdGiConveyorContext::kPolylineSegmentMarkers))
        return;
    if (m_pTraits) {
        // Markers count from 1 while segments count from 0: segment 0 is marked 1.
        m_pTraits->setSelectionMarker(index + 1);
        if (pContext->drawContextFlags() & OdGiConveyorContext::kNotifyMarkers)
            pContext->onTraitsModified();
    }
    // Callers pass parameters local to the segment, so a composite evaluator has to know the
    // segment before buildWideOutline asks it for widths.
    if (auto* pComposite = dynamic_cast<CompositeCurveWidthEvaluatorBase*>(m_pWidthEvaluator.get()))
        pComposite->setCurrentSegment(index);
}

// Goes along one side of the curve and back along the other, so that the points form a closed
// outline in drawing order. For count 2 the result is p0+v0, p1+v1, p1-v1, p0-v0. The evaluator
// must exist; callers get here only after testing for it.
void OdGiLinetyperImpl::buildWideOutline(OdUInt32 count, const OdGePoint3d* points, const double* params,
                                         OdArray<OdGePoint3d>& outline) const
{
    outline.resize(0);
    outline.resize(2 * count);
    OdGePoint3d* out = outline.asArrayPtr();
    for (OdUInt32 i = 0; i < count; ++i) {
        OdGeVector3d v;
        m_pWidthEvaluator->evaluate(v, params[i], points[i]);
        out[i] = points[i] + v;
        out[2 * count - 1 - i] = points[i] - v;
    }
}

void OdGiLinetyperImpl::addDot(double param)
{
    const OdGeCurve3d* pCurve = m_pCurrentCurve;
    if (!pCurve)
        return;
    OdGiConveyorContext* pContext = context();
    if (pCurve->type() == OdGe::kCompositeCrv3d && pContext &&
        (pContext->drawContextFlags() & OdGiConveyorContext::kPolylineSegmentMarkers)) {
        // With segment markers on, the dot is credited to the segment it lies on: the parameter is
        // turned into a segment index and a local parameter, and the segment draws the dot itself.
        // An index outside the list drops the dot.
        const auto& composite = static_cast<const OdGeCompositeCurve3d&>(*pCurve);
        int segment = -1;
        const double local = composite.globalToLocalParam(param, segment);
        OdGeCurve3dPtrArray segments;
        composite.getCurveList(segments);
        if (segment < 0 || OdUInt32(segment) >= segments.size())
            return;
        markSegment(segment);
        dotOn(*segments[OdUInt32(segment)], local);
        return;
    }
    // A curve that stands for another (a caching or length-scaled view) may not
    // evaluate points itself.
    dotOn(m_pCachedSource ? *m_pCachedSource : *pCurve, param);
}

// A thin dot is a one-point polyline; a wide one is a stroke across the curve, between the two
// offset points the evaluator yields at param.
void OdGiLinetyperImpl::dotOn(const OdGeCurve3d& curve, double param)
{
    const bool wide = !m_noWidth && m_pWidthEvaluator.get();
    OdGiLinetyperWideFillGuard fill(context(), m_pTraits,
                                    !m_noWidth && !m_pCurrentExtrusion && !m_pWidthEvaluator.get());
    OdGePoint3d point;
    // The node's own polyline is looked up in the stored lengths; other curves evaluate the point
    // themselves.
    if (&curve == m_pCurrentCurve && currentIsNodePolyline())
        point = polylinePointAt(param, polylineSegmentAt(param));
    else
        point = curve.evalPoint(param);
    if (!wide) {
        dest().polylineProc(1, &point, nullptr, m_pCurrentExtrusion, -1);
        return;
    }
    bool drawEdges = false;
    bool secondaryFill = false;
    const bool thinLine = renderMode() == 0 && fillMode(drawEdges, secondaryFill);
    OdGiLineWeightFillSaver lineWeight(context(), thinLine ? m_pTraits : nullptr);
    // Only the line weight is set to 0; the fill type and plane are passed back as saved. The
    // stroke already spans the full width, and a line weight would thicken it further.
    if (thinLine && m_pTraits)
        lineWeight.restore(0, lineWeight.savedFillType(), lineWeight.savedFillPlane());
    buildWideOutline(1, &point, &param, m_outlineBuffer);
    dest().polylineProc(2, m_outlineBuffer.getPtr(), nullptr, m_pCurrentExtrusion, -1);
}

void OdGiLinetyperImpl::addSegment(double fromParam, double toParam)
{
    if (m_pCurrentCurve)
        segmentOn(*m_pCurrentCurve, fromParam, toParam);
}

// Picks the output by the kind of curve, so that arcs, ellipses and splines leave as such and not
// as chords. Kinds not listed produce nothing.
void OdGiLinetyperImpl::segmentOn(const OdGeCurve3d& curve, double from, double to)
{
    const bool wide = !m_noWidth && m_pWidthEvaluator.get();
    if (&curve == m_pCurrentCurve && m_pCachedSource) {
        // The caching curve is swapped for its source with the same parameters, so both must be
        // parameterised alike. The source is a different object from m_pCurrentCurve, hence the
        // call doesn't come back here.
        segmentOn(*m_pCachedSource, from, to);
        return;
    }
    switch (curve.type()) {
    case OdGe::kCircArc3d: {
        const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
        OdGiLinetyperWideFillGuard fill(context(), m_pTraits, !m_noWidth && !m_pCurrentExtrusion);
        // A single width along the whole arc is carried by a lightweight polyline built on the
        // stack, which lives only for the duration of the plineProc call.
        if (!m_noWidth && std::fabs(m_startWidth - m_endWidth) <= kOdGeDefaultTol) {
            const OdStaticRxObject<OdGiPolylineImplForGeCircArc3d> piece(arc, from, to, m_startWidth);
            dest().plineProc(piece, nullptr, 0, 0);
            return;
        }
        const double sweep = to - from;
        // A sweep of a full turn starts and ends at the same point, so it goes out as a circle.
        // From 0 to pi/2 remains an arc, whose start vector runs from the centre to the point at
        // parameter 0.
        if (std::fabs(sweep - 2.0 * std::numbers::pi) > kOdGeDefaultTol)
            dest().circularArcProc(arc.center(), arc.radius(), arc.normal(), arc.evalPoint(from) - arc.center(),
                                   sweep, 0, m_pCurrentExtrusion);
        else
            dest().circleProc(arc.center(), arc.radius(), arc.normal(), m_pCurrentExtrusion);
        return;
    }
    case OdGe::kEllipArc3d: {
        OdGiLinetyperWideFillGuard fill(context(), m_pTraits, false);
        // The trimming is done on a copy, because the curve itself is still needed whole for the
        // dashes that follow.
        OdGeEllipArc3d piece(static_cast<const OdGeEllipArc3d&>(curve));
        piece.setInterval(OdGeInterval(from, to, kOdGeIntervalTol));
        dest().ellipArcProc(piece, nullptr, 0, m_pCurrentExtrusion);
        return;
    }
    case OdGe::kLineSeg3d: {
        OdGiLinetyperWideFillGuard fill(context(), m_pTraits, !m_noWidth && !m_pCurrentExtrusion && !wide);
        const OdGePoint3d ends[2] = {curve.evalPoint(from), curve.evalPoint(to)};
        // Both ends are offset to the two sides, giving a four-cornered polygon; without an
        // evaluator the dash is a plain two-point line.
        if (wide) {
            const double params[2] = {from, to};
            buildWideOutline(2, ends, params, m_outlineBuffer);
            dest().polygonProc(4, m_outlineBuffer.getPtr(), nullptr, m_pCurrentExtrusion);
        }
        else {
            dest().polylineProc(2, ends, nullptr, m_pCurrentExtrusion, -1);
        }
        return;
    }
    case OdGe::kPolyline3d:
        polylinePiece(curve, from, to);
        return;
    case OdGe::kNurbCurve3d: {
        OdGiLinetyperWideFillGuard fill(context(), m_pTraits, false);
        OdGeNurbCurve3d piece(static_cast<const OdGeNurbCurve3d&>(curve));
        piece.setInterval(OdGeInterval(from, to, kOdGeIntervalTol));
        dest().nurbsProc(piece);
        return;
    }
    case OdGe::kCompositeCrv3d:
        compositePiece(curve, from, to);
        return;
    default:
        return;
    }
}

// Collects the points of the dash with their parameters, then sends them as one thin polyline or
// as filled outlines. The parameters are kept beside the points because the width evaluator needs
// both.
void OdGiLinetyperImpl::polylinePiece(const OdGeCurve3d& curve, double from, double to)
{
    const bool wide = !m_noWidth && m_pWidthEvaluator.get();
    OdGiLinetyperWideFillGuard fill(context(), m_pTraits, !m_noWidth && !m_pCurrentExtrusion && !wide);
    m_pointBuffer.resize(0);
    m_paramBuffer.resize(0);
    if (&curve == m_pCurrentCurve && currentIsNodePolyline()) {
        // The samples between from and to: the ends and the vertices inside.
        const OdUInt32 first = polylineSegmentAt(from);
        const OdUInt32 last = polylineSegmentAt(to);
        m_pointBuffer.append(polylinePointAt(from, first));
        m_paramBuffer.append(from);
        for (OdUInt32 i = first + 1; i <= last; ++i) {
            // The strict comparisons leave out vertices that coincide with an end, which is added
            // separately. With lengths {0, 3, 3, 7}, a dash from 1 to 3 yields only its two ends,
            // while one from 1 to 5 yields parameters 1, 3, 3, 5.
            if (m_polylineLengths[i] > from && m_polylineLengths[i] < to) {
                m_pointBuffer.append(m_polylinePoints[i]);
                m_paramBuffer.append(m_polylineLengths[i]);
            }
        }
        m_pointBuffer.append(polylinePointAt(to, last));
        m_paramBuffer.append(to);
    }
    else {
        curve.getSamplePoints(from, to, 0.0, m_pointBuffer, &m_paramBuffer);
    }
    const OdUInt32 count = m_pointBuffer.size();
    if (!wide) {
        dest().polylineProc(OdInt32(count), m_pointBuffer.getPtr(), nullptr, m_pCurrentExtrusion, -1);
        return;
    }
    OdGeInterval range;
    curve.getInterval(range);
    if (range.length() <= 0.0)
        return;
    // Runs of samples with distinct parameters become one outline each.
    OdArray<OdGePoint3d> runPoints;
    OdArray<double> runParams;
    // A run of one sample encloses no area and is dropped. Both arrays are emptied in either case,
    // ready for the next run.
    const auto flush = [&] {
        if (runPoints.size() >= 2) {
            OdArray<OdGePoint3d> outline;
            buildWideOutline(runPoints.size(), runPoints.getPtr(), runParams.getPtr(), outline);
            dest().polygonProc(OdInt32(outline.size()), outline.getPtr(), nullptr, m_pCurrentExtrusion);
        }
        runPoints.resize(0);
        runParams.resize(0);
    };
    for (OdUInt32 i = 0; i < count; ++i) {
        const double param = m_paramBuffer[i];
        const bool last = i + 1 == count;
        // Equal neighbouring parameters, as a zero-length segment produces, end the run.
        // Parameters 1, 3, 3, 5 become two outlines, 1 to 3 and 3 to 5, each closed by a parameter
        // reduced by the tolerance so that it is evaluated just before the boundary.
        const bool continues = !last && std::fabs(m_paramBuffer[i + 1] - param) > kOdGeDefaultTol;
        runPoints.append(m_pointBuffer[i]);
        if (continues) {
            // With uniform widths the inner samples of a run are moved just past their vertex; the
            // first one keeps its parameter.
            const bool shift = m_uniformWidths && !runParams.isEmpty();
            runParams.append(shift ? param + kOdGeDefaultTol : param);
        }
        else {
            runParams.append(param - kOdGeDefaultTol);
            flush();
        }
    }
}

// Splits a dash at the joints of the composite and sends each part through segmentOn with the
// segment's local parameters.
void OdGiLinetyperImpl::compositePiece(const OdGeCurve3d& curve, double from, double to)
{
    const auto& composite = static_cast<const OdGeCompositeCurve3d&>(curve);
    OdGeCurve3dPtrArray segments;
    composite.getCurveList(segments);
    const int count = int(segments.size());
    if (count == 0)
        return;
    int i = -1;
    int j = -1;
    const double a = composite.globalToLocalParam(from, i);
    const double b = composite.globalToLocalParam(to, j);
    if (i < 0 || j < 0 || i >= count || j >= count)
        return;
    // The start and end values are ignored when the matching flag asks for the segment's own
    // bound, which is why callers pass 0.0 there. A part without length, such as a dash starting
    // exactly at a segment's end, sets the marker but draws nothing.
    const auto piece = [&](int index, bool fromStart, double start, bool toEnd, double end) {
        const OdGeCurve3d& segment = *segments[OdUInt32(index)];
        OdGeInterval range;
        segment.getInterval(range);
        const double s = fromStart ? range.lowerBound() : start;
        const double e = toEnd ? range.upperBound() : end;
        markSegment(index);
        if (e > s)
            segmentOn(segment, s, e);
    };
    // The segments are curves of their own, not the one being dashed.
    OdGiValueRestorer<const OdGeCurve3d*> current(m_pCurrentCurve, nullptr);
    // The order of the local parameters matters when both ends fall on one segment: a > b means
    // that the dash goes round the closing vertex and must take the last branch.
    if (i == j && a <= b) {
        piece(i, false, a, false, b);
        return;
    }
    if (i < j) {
        piece(i, false, a, true, 0.0);
        for (int k = i + 1; k < j; ++k)
            piece(k, true, 0.0, true, 0.0);
        piece(j, true, 0.0, false, b);
        return;
    }
    // Over the closing vertex: the tail of the curve, then its head.
    piece(i, false, a, true, 0.0);
    for (int k = i + 1; k < count; ++k)
        piece(k, true, 0.0, true, 0.0);
    for (int k = 0; k < j; ++k)
        piece(k, true, 0.0, true, 0.0);
    piece(j, true, 0.0, false, b);
}

bool OdGiLinetyperImpl::loadElementStyle(OdDbStub* styleId)
{
    // The last result is reused for the same id, a failure included, so a style that can't be
    // opened isn't tried again for each element. Initially the id is null and the result false, so
    // a null id fails without being opened.
    if (styleId == m_loadedStyleId)
        return m_styleLoaded;
    OdGiContext* pGiContext = context() ? context()->giContext() : nullptr;
    OdGiDrawablePtr pStyle = pGiContext ? pGiContext->openDrawable(styleId) : OdGiDrawablePtr();
    if (pStyle.isNull()) {
        m_textStyle = OdGiTextStyleData();
        m_styleLoaded = false;
    }
    else {
        // The style writes itself into m_textStyle by calling back setTextStyle on this node.
        pStyle->applyTraits(static_cast<OdGiTextStyleTraits*>(this));
        m_styleLoaded = true;
    }
    m_loadedStyleId = styleId;
    return m_styleLoaded;
}

// Builds a frame on the curve, turns and scales it for the element, and sends text or a shape with
// the size expressed in the axes. The steps depend on their order: the offset uses the curve's
// direction before any rotation, and the style must be loaded before the size is computed.
void OdGiLinetyperImpl::addShape(double param, const OdGiLinetypeDash& element)
{
    const OdGeCurve3d* pCurve = m_pCurrentCurve;
    if (!pCurve)
        return;
    // 1. Position and frame.
    OdGePoint3d point;
    OdGeVector3d direction;
    OdGeVector3d side;
    OdGeVector3d normal;
    // With a normal along z and a curve along x, the side is y, to the left of the curve. Without
    // a normal, an arbitrary perpendicular supplies the plane, and the side comes out as that
    // perpendicular.
    const auto frameFrom = [&](const OdGeVector3d& dir) {
        direction = dir;
        if (m_hasNoNormal)
            normal = direction.crossProduct(outputPerpendicular(direction));
        else
            normal = m_elementNormal;
        side = normal.crossProduct(direction);
    };
    if (currentIsNodePolyline()) {
        const OdUInt32 segment = polylineSegmentAt(param);
        point = polylinePointAt(param, segment);
        // The frame is constant along a straight segment, so repeated elements reuse it. Only the
        // segment number is compared: the kept frame is valid just as long as the polyline and the
        // normal stay the same.
        if (OdInt32(segment) == m_frameSegment) {
            direction = m_frameDirection;
            side = m_frameSide;
            normal = m_frameNormal;
        }
        else {
            // The next vertex that differs: zero-length segments give no direction.
            OdGeVector3d dir(0.0, 0.0, 0.0);
            for (OdUInt32 k = segment + 1; k < m_polylinePoints.size(); ++k) {
                dir = m_polylinePoints[k] - m_polylinePoints[segment];
                if (!dir.isZeroLength())
                    break;
            }
            frameFrom(outputUnitOrZero(dir));
            m_frameDirection = direction;
            m_frameSide = side;
            m_frameNormal = normal;
            m_frameSegment = OdInt32(segment);
        }
    }
    else if (pCurve->type() == OdGe::kPolyline3d) {
        OdArray<OdGeVector3d> derivatives;
        point = pCurve->evalPoint(param, 1, derivatives);
        // Without a derivative a polyline falls back to the x axis, whereas the other curves below
        // get a zero direction.
        frameFrom(outputUnitOrZero(derivatives.isEmpty() ? OdGeVector3d(1.0, 0.0, 0.0) : derivatives[0]));
    }
    else {
        OdArray<OdGeVector3d> derivatives;
        point = pCurve->evalPoint(param, 1, derivatives);
        frameFrom(outputUnitOrZero(derivatives.isEmpty() ? OdGeVector3d(0.0, 0.0, 0.0) : derivatives[0]));
    }

    // 2. The offset along and across the curve.
    OdGeVector3d offset = direction * element.shapeOffset.x + side * element.shapeOffset.y;

    // 3. Absolute rotation, or the rotation against the curve.
    if (element.flags & OdGiLinetypeDash::kRotationAbsolute)
        direction = OdGeVector3d(1.0, 0.0, 0.0);
    const bool upright = (element.flags & OdGiLinetypeDash::kKeepUpright) != 0;
    // Upright elements aren't turned here; step 6 turns them about their centre instead, and doing
    // both would apply the rotation twice. A zero normal offers no axis to turn about.
    if (!upright && !normal.isZeroLength())
        direction.rotateBy(element.shapeRotation, normal);

    // 4. The style.
    if (!loadElementStyle(element.styleId))
        return;

    // 5. The element's frame.
    m_elementStyle = m_textStyle;
    m_elementStyle.setTextSize(1.0);
    m_elementStyle.setXScale(1.0);
    m_elementStyle.setObliquingAngle(0.0);
    // With kStyleFlag0x01 set, the element's scale is the size. Otherwise it multiplies the
    // style's text size: 2.5 and scale 2 give 5, while a text size of zero counts as 1 and gives
    // 2.
    double size = (m_textStyle.flags() & OdGiTextStyleData::kStyleFlag0x01)
        ? element.shapeScale
        : (std::fabs(m_textStyle.textSize()) <= kOdGeDefaultTol ? 1.0 : m_textStyle.textSize()) * element.shapeScale;
    if (std::fabs(size) <= kOdGeDefaultTol)
        size = 1.0;
    OdGeVector3d xAxis = outputUnitOrZero(direction) * size;
    OdGeVector3d yAxis;
    // Computed from the turned x axis, so that y stays perpendicular to it. The cross product
    // vanishes when the direction is zero or parallel to the normal, and a perpendicular of the x
    // axis is used then.
    const OdGeVector3d across = normal.crossProduct(xAxis);
    if (m_hasNoNormal || across.isZeroLength())
        yAxis = outputPerpendicular(xAxis) * size;
    else
        yAxis = outputUnitOrZero(across) * size;
    // This flag and the next are turned into reversed axes and cleared in the copy, so that the
    // destination receives each effect once, through the axes.
    if (m_elementStyle.flags() & OdGiTextStyleData::kVertical) {
        m_elementStyle.setVertical(false);
        xAxis = -xAxis;
    }
    if (m_elementStyle.flags() & OdGiTextStyleData::kStyleFlag0x02) {
        m_elementStyle.setStyleFlag0x02(false);
        yAxis = -yAxis;
    }

    // 6. Text kept upright reads left to right and turns about its own centre.
    OdGePoint3d position = point;
    const bool isText = (element.flags & OdGiLinetypeDash::kEmbeddedText) != 0;
    // An upright element that runs towards positive x and has no rotation already stands right and
    // skips the measuring.
    if (upright && (direction.x < -kOdGeDefaultTol || std::fabs(element.shapeRotation) > kOdGeDefaultTol)) {
        OdGiContext* pGiContext = context() ? context()->giContext() : nullptr;
        OdGePoint3d lo, hi, endPos(0.0, 0.0, 0.0);
        if (pGiContext) {
            if (isText)
                pGiContext->textExtentsBox(&m_elementStyle, element.textString.c_str(),
                                           OdInt32(element.textString.getLength()), 0, lo, hi, &endPos);
            else
                pGiContext->characterExtentsBox(&m_elementStyle, OdChar(element.shapeNumber), lo, hi);
        }
        const double yLength = yAxis.length();
        // The extents are measured at text size 1, so the length of the y axis scales them: a box
        // 3 wide at size 2 gives 6. Shapes and file fonts use the box, other text the end
        // position.
        const double width = ((m_elementStyle.flags() & OdGiTextStyleData::kFileFont) || !isText
                                  ? hi.x - lo.x
                                  : endPos.x) *
            yLength;
        double turn = 0.0;
        if (direction.x < -kOdGeDefaultTol) {
            // The start moves to the far end and the direction reverses, so the text covers the
            // same stretch: from x = 10 towards negative x with width 4, it now starts at 6 and
            // reads up to 10.
            position += direction * width;
            direction = -direction;
            side = -side;
            // With side already reversed, this adds twice the y offset along the new side. An
            // offset of 2 on the old side becomes 2 on the new one, so the element keeps its place
            // relative to its own reading direction.
            offset -= side * (-2.0 * element.shapeOffset.y);
            turn = std::numbers::pi;
        }
        if (std::fabs(element.shapeRotation) > kOdGeDefaultTol) {
            const double halfWidth = width / 2.0;
            const double halfHeight = (hi.y - lo.y) * yLength / 2.0;
            // Adding the half diagonal before the turn and subtracting it afterwards keeps the
            // centre fixed. For width 4, height 2 and a quarter turn from the x axis, the origin
            // shifts by (2, 1) - (-1, 2) = (3, -1), and the centre stays at (2, 1).
            offset += direction * halfWidth + side * halfHeight;
            if (!normal.isZeroLength()) {
                direction.rotateBy(element.shapeRotation, normal);
                side.rotateBy(element.shapeRotation, normal);
            }
            offset -= direction * halfWidth + side * halfHeight;
            turn += element.shapeRotation;
        }
        if (!normal.isZeroLength()) {
            // The axes take the half turn and the element's rotation in one step, because they
            // were built from the direction before either was applied.
            xAxis.rotateBy(turn, normal);
            yAxis.rotateBy(turn, normal);
        }
    }

    // 7. Output.
    const OdGePoint3d at = position + offset;
    if (isText)
        dest().textProc(at, xAxis, yAxis, element.textString.c_str(), OdInt32(element.textString.getLength()), false,
                        &m_elementStyle, m_pCurrentExtrusion);
    else
        dest().shapeProc(at, xAxis, yAxis, element.shapeNumber, &m_elementStyle, m_pCurrentExtrusion);
}
