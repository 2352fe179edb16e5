// The linetyper node's lightweight polylines: the segments become curves for the
// dash applier, either one curve that the pattern runs along across the vertices
// or one curve per segment with the pattern starting again at each vertex, and
// the widths become the width evaluator that the dash output draws wide with.

#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"
#include "gi/simplifier/OdGiSimplifierGuards.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A missing matrix and an identity are treated alike, which lets the caller pass null on and later
// steps skip the transform.
bool plineIsIdentity(const OdGeMatrix3d* pXfm)
{
    return !pXfm || pXfm->isEqualTo(OdGeMatrix3d::kIdentity);
}

// Equal axis lengths, mutually perpendicular: arcs stay arcs.
bool plineIsSimilarity(const OdGeMatrix3d& xfm)
{
    // The axis vectors carry the matrix's scale and skew. The length tolerance grows with the x
    // axis once that is longer than 1, so a uniform scale of 100 isn't rejected for rounding,
    // while scales of 2, 1 and 1 fail at once. Mirroring passes, since handedness isn't tested.
    const OdGeVector3d x = xfm.getCsXAxis();
    const OdGeVector3d y = xfm.getCsYAxis();
    const OdGeVector3d z = xfm.getCsZAxis();
    const double tol = OdGeContext::gTol.equalVector();
    const double lx = x.length();
    return std::fabs(lx - y.length()) <= tol * std::max(1.0, lx) &&
           std::fabs(lx - z.length()) <= tol * std::max(1.0, lx) && x.isPerpendicularTo(y) &&
           y.isPerpendicularTo(z) && x.isPerpendicularTo(z);
}

// The circular arc as an elliptic one, which any matrix keeps an elliptic arc.
OdGeEllipArc3d plineEllipArc(const OdGeCircArc3d& circ)
{
    // Taking the normal crossed with the reference vector as the second axis keeps the direction
    // of the angles, so the start and end angles can be handed over unchanged.
    const OdGeVector3d refVec = circ.refVec();
    return OdGeEllipArc3d(circ.center(), refVec, circ.normal().crossProduct(refVec), circ.radius(), circ.radius(),
                          circ.startAngle(), circ.endAngle());
}

// Both types stand for a bare vertex without length, and the code below handles them the same way.
bool plineIsPointType(OdGiPolyline::SegType type)
{
    return type == OdGiPolyline::kCoincident || type == OdGiPolyline::kPoint;
}

// The reading of one polyline call.
struct PlineFrame {
    // Held by reference, so a frame must not outlive the polyline call it was built for.
    const OdGiPolyline& pl;
    const OdGeMatrix3d* pXfm;  // null for the identity
    bool exact = true;         // identity or a similarity

    // A point segment's vertex in the world, transformed unless identity.
    OdGePoint3d pointOf(OdUInt32 index) const
    {
        // The 2d vertex and the elevation are coordinates in the polyline's own plane. They go to
        // the world first and through the caller's matrix second; swapping the two would give
        // another point whenever the plane is tilted.
        OdGePoint2d v;
        pl.vertex2d(index, v);
        OdGePoint3d p(v.x, v.y, pl.elevation());
        const OdGeVector3d normal = pl.planeNormal();
        if (!normal.isCodirectionalTo(OdGeVector3d::kZAxis))
            p.transformBy(OdGeMatrix3d::planeToWorld(normal));
        if (pXfm)
            p.transformBy(*pXfm);
        return p;
    }
};

}  // namespace

// Settles the segment range, the width state, the extrusion and the pattern mode, then hands over
// to one of three methods. Those read the members set here, so the order of the steps matters.
// Zero for `numSegs` means all segments.
void OdGiLinetyperImpl::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                  OdUInt32 numSegs)
{
    if (isPassingThrough()) {
        dest().plineProc(polyline, pXfm, fromIndex, numSegs);
        return;
    }
    const OdUInt32 n = polyline.vertexCount();
    const bool closed = polyline.closed();
    if (n == 0)
        return;
    PlineFrame frame{polyline, plineIsIdentity(pXfm) ? nullptr : pXfm};
    frame.exact = !frame.pXfm || plineIsSimilarity(*frame.pXfm);
    // Five vertices make four segments when open and five when closed. A single open vertex gives
    // none, and the range check below then returns.
    const OdUInt32 count = numSegs ? numSegs : (closed ? n : n - 1);
    const bool wholeClosed = closed && fromIndex == 0 && count == n;
    const OdUInt32 last = wholeClosed ? n : n - 1;
    const OdUInt32 first = fromIndex;
    // The sum is formed in 64 bits so that a very large count can't wrap round before it is cut to
    // the last segment. An open polyline of 5 vertices asked for 10 segments from index 2 yields 2
    // and 3.
    const OdUInt32 end = OdUInt32(std::min<OdUInt64>(OdUInt64(first) + count, last));
    if (first >= end)
        return;

    // The width state and the current curve belong to this call only.
    OdGiValueRestorer<bool> noWidthState(m_noWidth, true);
    OdGiValueRestorer<const OdGeCurve3d*> currentCurve(m_pCurrentCurve, nullptr);
    // Cleared so that a source curve set by an outer call isn't taken for this polyline's; only
    // the scaled arcs further down set one.
    OdGiValueRestorer<const OdGeCurve3d*> cachedSource(m_pCachedSource, nullptr);
    // Drops the evaluator on every way out of the call, early returns and exceptions included.
    struct EvaluatorReset {
        LinetypeWidthEvaluatorPtr& p;
        ~EvaluatorReset() { p = LinetypeWidthEvaluatorPtr(); }
    } evaluatorReset{m_pWidthEvaluator};

    m_elementNormal = polyline.planeNormal();
    m_hasNoNormal = false;
    if (frame.pXfm) {
        // The normal has to be final before the extrusion is built from it below. A scaling matrix
        // changes its length, hence the normalizing.
        m_elementNormal.transformBy(*frame.pXfm);
        m_elementNormal.normalize(OdGeTol(kOdGeZeroLength));
    }
    // A constant width within the tolerance of zero counts as none, and the polyline's own widths
    // then decide whether it is thin.
    const double constantWidth = polyline.constantWidth();
    const bool hasConstantWidth = std::fabs(constantWidth) > kOdGeDefaultTol;
    const bool hasWidth = polyline.hasWidth();
    if (hasConstantWidth) {
        m_noWidth = false;
        m_startWidth = m_endWidth = constantWidth;
    }
    else {
        m_noWidth = !hasWidth;
    }
    // Declared outside the condition and ahead of the restorer, because the member points at it:
    // the restorer is destroyed first, so the pointer never refers to a dead vector.
    OdGeVector3d extrusion;
    const bool extruded = std::fabs(polyline.thickness()) > kOdGeDefaultTol;
    if (extruded)
        extrusion = m_elementNormal * polyline.thickness();
    OdGiValueRestorer<const OdGeVector3d*> currentExtrusion(m_pCurrentExtrusion, extruded ? &extrusion : nullptr);

    bool continuous = polyline.continuousPattern();
    m_uniformWidths = false;
    // One pattern can run across the vertices only while each segment keeps a single width.
    // Segments of widths 1 to 1 and 2 to 2 pass, although they differ from each other; one that
    // tapers from 1 to 2 sends the whole call to the drawing per segment.
    if (continuous && hasWidth) {
        m_uniformWidths = true;
        for (OdUInt32 i = first; i < end; ++i) {
            double s = 0.0, e = 0.0;
            polyline.segmentWidths(i, s, e);
            if (std::fabs(s - e) > kOdGeDefaultTol) {
                continuous = false;
                m_uniformWidths = false;
                break;
            }
        }
    }

    // Only a polyline with neither width nor thickness hands its traits to the saver. Otherwise
    // the saver gets null and the restore below is not called.
    OdGiLineWeightFillSaver fill(context(), m_noWidth && !extruded ? m_pTraits : nullptr);
    if (m_noWidth && m_pTraits && !extruded)
        fill.restore(fill.savedLineWeight(), 2, nullptr);

    // Without a context there are no flags, so neither markers nor notices are produced.
    const OdUInt32 flags = context() ? context()->drawContextFlags() : 0;
    const bool markers = (flags & OdGiConveyorContext::kPolylineSegmentMarkers) != 0;
    const bool announce = (flags & OdGiConveyorContext::kNotifyMarkers) != 0;

    std::vector<OdUInt32> order;
    order.reserve(end - first);
    // A whole closed polyline starts its pattern at vertex 1 and takes the first segment last:
    // four segments are visited as 1, 2, 3, 0. The path is still one unbroken loop.
    if (continuous && wholeClosed) {
        for (OdUInt32 i = first + 1; i < end; ++i)
            order.push_back(i);
        order.push_back(first);
    }
    else {
        for (OdUInt32 i = first; i < end; ++i)
            order.push_back(i);
    }

    // Thin lines under a similarity keep their true arcs. Any width, or a matrix that distorts
    // circles, needs sampled points instead. The `continuous` tested here may already have been
    // turned off by a tapering segment.
    if (continuous && frame.exact && m_noWidth)
        plineContinuousExact(polyline, frame.pXfm, order);
    else if (continuous)
        plineContinuousSampled(polyline, frame.pXfm, order, markers, hasConstantWidth);
    else
        plinePerSegment(polyline, frame.pXfm, frame.exact, first, end, markers, announce, hasConstantWidth);
}

// Joins the segments, in the given order, into one composite of real lines and arcs and applies
// the pattern to it once, so that a dash can run on across a vertex. The caller must have made
// sure that the matrix keeps circles circular.
void OdGiLinetyperImpl::plineContinuousExact(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                             const std::vector<OdUInt32>& order)
{
    const PlineFrame frame{polyline, pXfm};
    OdGeCurve3dPtrArray curves;
    for (const OdUInt32 i : order) {
        const OdGiPolyline::SegType type = polyline.segmentType(i);
        OdGeCurve3dPtr pCurve;
        if (type == OdGiPolyline::kLine) {
            // The smart pointer takes ownership at once; the raw pointer stays only to reach the
            // derived type that the polyline fills in.
            auto* pLine = new OdGeLineSeg3d();
            pCurve = OdGeCurve3dPtr(pLine);
            polyline.lineSegment3d(i, *pLine);
        }
        else if (type == OdGiPolyline::kArc) {
            auto* pArc = new OdGeCircArc3d();
            pCurve = OdGeCurve3dPtr(pArc);
            polyline.arcSegment3d(i, *pArc);
        }
        else if (plineIsPointType(type)) {
            // `pointOf` has already applied the matrix, so this branch leaves before the transform
            // below, which would apply it a second time. The point enters the composite as a
            // polyline of two equal vertices.
            const OdGePoint3d p = frame.pointOf(i);
            const OdGePoint3d both[2] = {p, p};
            curves.append(OdGeCurve3dPtr(new OdGePolyline3d(2, both)));
            continue;
        }
        else {
            continue;
        }
        if (pXfm)
            pCurve->transformBy(*pXfm);
        curves.append(pCurve);
    }
    if (curves.isEmpty())
        return;
    const OdGeCompositeCurve3d composite(curves);
    applyTo(composite, curveFitMode(true));
}

// Builds one curve from sampled points and runs the pattern along it. Without markers that curve
// is a single polyline through all the points; with markers each segment stays a curve of its own
// inside a composite, so that a piece can be traced back to its segment.
void OdGiLinetyperImpl::plineContinuousSampled(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm,
                                               const std::vector<OdUInt32>& order, bool markers,
                                               bool hasConstantWidth)
{
    const PlineFrame frame{polyline, pXfm};
    const bool hasWidth = polyline.hasWidth();
    OdArray<OdGePoint3d> points;
    OdArray<double> widths;
    OdGeCurve3dPtrArray curves;
    for (const OdUInt32 i : order) {
        const OdGiPolyline::SegType type = polyline.segmentType(i);
        if (type != OdGiPolyline::kLine && type != OdGiPolyline::kArc && !plineIsPointType(type))
            continue;
        double startWidth = 0.0, endWidth = 0.0;
        if (hasWidth)
            polyline.segmentWidths(i, startWidth, endWidth);
        // With markers the point buffer starts afresh for each segment and the widths hold one
        // entry per segment. Without them both arrays grow together, one width per point.
        if (markers) {
            points.resize(0);
            if (hasWidth)
                widths.append(startWidth);
        }
        if (type == OdGiPolyline::kArc) {
            OdGeCircArc3d circ;
            polyline.arcSegment3d(i, circ);
            OdGeEllipArc3d arc = plineEllipArc(circ);
            if (pXfm)
                arc.transformBy(*pXfm);
            OdGeInterval range;
            arc.getInterval(range);
            // Remembers where this arc's samples begin, so that widths are added for the new
            // points only.
            const OdUInt32 before = points.size();
            arc.appendSamplePoints(range.lowerBound(), range.upperBound(), deviation(1, arc.center()), points);
            if (markers)
                curves.append(OdGeCurve3dPtr(new OdGePolyline3d(points)));
            else if (hasWidth)
                for (OdUInt32 k = before; k < points.size(); ++k)
                    widths.append(startWidth);
        }
        else if (plineIsPointType(type)) {
            const OdGePoint3d p = frame.pointOf(i);
            // A vertex equal to the last point is dropped together with its width. With markers
            // the buffer has just been emptied, so the point is kept.
            if (points.isEmpty() || !points.last().isEqualTo(p)) {
                points.append(p);
                // One width for every point, so that the widths follow the vertices.
                if (!markers && hasWidth)
                    widths.append(startWidth);
            }
            if (markers) {
                const OdGePoint3d both[2] = {p, p};
                curves.append(OdGeCurve3dPtr(new OdGePolyline3d(2, both)));
            }
        }
        else {
            OdGeLineSeg3d line;
            polyline.lineSegment3d(i, line);
            if (pXfm)
                line.transformBy(*pXfm);
            // A start on the point before is not repeated: a vertex twice would cut
            // a wide line in two there.
            const bool repeated = !points.isEmpty() && points.last().isEqualTo(line.startPoint());
            if (!repeated)
                points.append(line.startPoint());
            points.append(line.endPoint());
            if (markers) {
                const OdGePoint3d ends[2] = {line.startPoint(), line.endPoint()};
                curves.append(OdGeCurve3dPtr(new OdGePolyline3d(2, ends)));
            }
            else if (hasWidth) {
                if (!repeated)
                    widths.append(startWidth);
                // The end point takes this segment's width. Two joined lines of widths 1 and 2
                // give three points with the widths 1, 1, 2: the shared vertex keeps the width it
                // was first given.
                widths.append(endWidth);
            }
        }
    }
    if (markers ? curves.isEmpty() : points.isEmpty())
        return;
    std::unique_ptr<OdGeCurve3d> pCurve;
    if (markers)
        pCurve = std::make_unique<OdGeCompositeCurve3d>(curves);
    else
        pCurve = std::make_unique<OdGePolyline3d>(points);
    const double constantWidth = polyline.constantWidth();
    if (points.size() > 1) {
        if (markers) {
            // The cast holds because `markers` is the same condition that made the curve a
            // composite above.
            const auto& composite = static_cast<const OdGeCompositeCurve3d&>(*pCurve);
            if (hasConstantWidth)
                m_pWidthEvaluator = LinetypeWidthEvaluatorPtr(
                    new CompositeCurveWidthEvaluatorBase(constantWidth, composite, m_elementNormal, pXfm));
            else
                m_pWidthEvaluator = LinetypeWidthEvaluatorPtr(
                    new CompositeCurveVarWidthEvaluator(widths, composite, m_elementNormal, pXfm));
        }
        else if (hasConstantWidth) {
            m_pWidthEvaluator =
                LinetypeWidthEvaluatorPtr(new CurveWidthEvaluator(constantWidth, *pCurve, m_elementNormal, pXfm));
        }
        else {
            m_pWidthEvaluator =
                LinetypeWidthEvaluatorPtr(new CurveVarWidthEvaluator(widths, *pCurve, m_elementNormal, pXfm));
        }
    }
    applyTo(*pCurve, curveFitMode(true));
    // The evaluator was built on the local curve, so it is let go before that curve is destroyed.
    m_pWidthEvaluator = LinetypeWidthEvaluatorPtr();
}

// Applies the pattern to one straight segment, already in world coordinates. If `applyTo` reports
// false, the segment is marked by dots at its ends, so it doesn't vanish.
void OdGiLinetyperImpl::plineLineSegment(const OdGeLineSeg3d& segment)
{
    if (!m_pLineSegmentCurve)
        m_pLineSegmentCurve = std::make_unique<OdGeLineSeg3d>();
    *m_pLineSegmentCurve = segment;
    if (applyTo(*m_pLineSegmentCurve, curveFitMode(false)))
        return;
    // `addDot` receives only a parameter, so the curve that the parameter belongs to must be
    // current first.
    OdGiValueRestorer<const OdGeCurve3d*> current(m_pCurrentCurve, m_pLineSegmentCurve.get());
    OdGeInterval range;
    m_pLineSegmentCurve->getInterval(range);
    addDot(range.lowerBound());
    // A segment of no length is one dot.
    if (!m_pLineSegmentCurve->startPoint().isEqualTo(m_pLineSegmentCurve->endPoint()))
        addDot(range.upperBound());
}

// Draws each segment as a curve of its own, so the pattern starts anew at every vertex. For each
// one the widths and the marker are set before any geometry goes out, and the evaluator is dropped
// afterwards.
void OdGiLinetyperImpl::plinePerSegment(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, bool exact,
                                        OdUInt32 first, OdUInt32 end, bool markers, bool announce,
                                        bool hasConstantWidth)
{
    const PlineFrame frame{polyline, pXfm};
    const bool hasWidth = polyline.hasWidth();
    const double constantWidth = polyline.constantWidth();
    const bool keepArcs = context() && (context()->drawContextFlags() & OdGiConveyorContext::kKeepPolylineArcs);
    for (OdUInt32 i = first; i < end; ++i) {
        bool segmentHasWidth = false;
        if (hasWidth) {
            polyline.segmentWidths(i, m_startWidth, m_endWidth);
            // Either end is enough: a segment that tapers from 0 to 1 still needs an evaluator.
            segmentHasWidth = std::fabs(m_startWidth) > kOdGeDefaultTol || std::fabs(m_endWidth) > kOdGeDefaultTol;
        }
        else {
            m_startWidth = m_endWidth = hasConstantWidth ? constantWidth : 0.0;
        }
        if (markers && m_pTraits) {
            // Markers count from 1, so segment 0 gets marker 1. The notice follows the change, so
            // that a listener finds the new value.
            m_pTraits->setSelectionMarker(OdInt32(i + 1));
            if (announce)
                context()->onTraitsModified();
        }
        const OdGiPolyline::SegType type = polyline.segmentType(i);
        if (type == OdGiPolyline::kArc) {
            OdGeCircArc3d circ;
            polyline.arcSegment3d(i, circ);
            // The true arc is kept only if the matrix leaves it circular and it is either thin or
            // of constant width with the context asking for arcs to be kept. Everything else is
            // approximated by a polyline.
            if (exact && (m_noWidth || (hasConstantWidth && !hasWidth && keepArcs))) {
                if (pXfm)
                    circ.transformBy(*pXfm);
                applyTo(circ, curveFitMode(false));
            }
            else {
                OdGeEllipArc3d arc = plineEllipArc(circ);
                if (pXfm)
                    arc.transformBy(*pXfm);
                const OdGePolyline3d approximation(arc, deviation(1, arc.center()));
                const double r = circ.radius();
                // A quarter of the sum is half the mean width, the distance from the centre line
                // to the outer edge. With radius 5 and widths 1 and 3 it is 1, and the factor
                // becomes 6 / 5 = 1.2. Capping it at the radius keeps the factor at 2 or less, and
                // a zero radius leaves the length unscaled.
                const double q = std::min((m_startWidth + m_endWidth) / 4.0, r);
                const double factor = r > 0.0 ? (r + q) / r : 1.0;
                const OdGeLengthScaledCurve3d scaled(approximation, factor);
                if (segmentHasWidth || hasConstantWidth) {
                    OdGeInterval range;
                    approximation.getInterval(range);
                    // The arc goes in untransformed, with the matrix beside it. The sweep is the
                    // end of the approximation's parameter range, so the approximation has to
                    // exist first.
                    auto* pEvaluator = new CircArcWidthEvaluator(m_startWidth, m_endWidth, circ, pXfm);
                    m_pWidthEvaluator = LinetypeWidthEvaluatorPtr(pEvaluator);
                    pEvaluator->setSweep(range.upperBound());
                }
                // The pattern is measured along the outer edge; the pieces are cut
                // from the approximating polyline.
                OdGiValueRestorer<const OdGeCurve3d*> source(m_pCachedSource, &approximation);
                // The cached source is put back at the end of this block, before the approximation
                // it points to is destroyed.
                applyTo(scaled, curveFitMode(false));
            }
        }
        else if (plineIsPointType(type)) {
            // Point segments count only if the whole range consists of them: three points in a row
            // give one zero-length segment at the first vertex, while a point, a line and a point
            // give just the line. The test is made once, at the first segment.
            if (i != first)
                continue;
            bool allPoints = true;
            for (OdUInt32 k = i + 1; k < end && allPoints; ++k)
                allPoints = plineIsPointType(polyline.segmentType(k));
            if (!allPoints)
                continue;
            const OdGePoint3d p = frame.pointOf(i);
            plineLineSegment(OdGeLineSeg3d(p, p));
            break;
        }
        else if (type == OdGiPolyline::kLine) {
            OdGeLineSeg3d segment;
            polyline.lineSegment3d(i, segment);
            // Built before the segment is transformed, because the evaluator gets the plane's own
            // normal and the matrix separately. Moving this below the transform would apply the
            // matrix twice.
            if (segmentHasWidth || hasConstantWidth)
                m_pWidthEvaluator = LinetypeWidthEvaluatorPtr(new LineSegWidthEvaluator(
                    m_startWidth, m_endWidth, segment, polyline.planeNormal(), pXfm));
            if (pXfm)
                segment.transformBy(*pXfm);
            plineLineSegment(segment);
        }
        // Keeps this segment's widths from reaching the next one, which may have none and would
        // then set no evaluator of its own.
        m_pWidthEvaluator = LinetypeWidthEvaluatorPtr();
    }
}
