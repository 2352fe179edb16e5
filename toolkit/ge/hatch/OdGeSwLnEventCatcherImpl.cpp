/*
 * Turns the events of a sweep along x into hatch strokes or into a triangulated region. Two
 * successive events bound a vertical slab, and the status passed with the later one supplies the
 * spans inside the boundary across it. The hatch style decides which spans count; each is then cut
 * by the hatch lines or split into triangles, and the results are appended to the caller's arrays.
 */
#include "ge/hatch/OdGeSwLnEventCatcherImpl.h"

#include <cmath>

OdGeSwLnEventCatcherImpl::OdGeSwLnEventCatcherImpl(bool regionMode, const OdArray<OdGeSweepRecord>& records,
                                                   const OdArray<OdInt32>& loopOfRecord,
                                                   const OdArray<OdInt32>& loopFlags, int hatchStyle,
                                                   const OdGeHatchStrokes& positions, OdArray<OdGeLineSeg2d>& strokes,
                                                   OdArray<OdGeSweepSpan>* pairs,
                                                   const OdArray<OdInt32>* segmentOfRecord, OdGeSweepRegion* region,
                                                   const OdGeTol& tol, bool swapAxes)
    : m_regionMode(regionMode), m_records(records), m_loopOfRecord(loopOfRecord), m_loopFlags(loopFlags),
      m_hatchStyle(hatchStyle), m_positions(positions), m_strokes(strokes), m_pPairs(pairs),
      m_pSegmentOfRecord(segmentOfRecord), m_pRegion(region), m_tol(tol), m_swapAxes(swapAxes)
{
}

// The status is read as that of the slab ending at this point, so it must not yet include the
// event's own changes. The first event only sets the left edge. Events sharing an abscissa give a
// slab of no width, from which the slab methods normally add nothing.
void OdGeSwLnEventCatcherImpl::processEvent(const OdGePoint2d& point, const OdGeSweepStatus& status,
                                            const OdGeSweepEvent&)
{
    if (!m_firstEvent) {
        if (m_regionMode)
            regionSlab(m_previousX, point.x, status);
        else
            strokeSlab(m_previousX, point.x, status);
    }
    m_firstEvent = false;
    m_previousX = point.x;
}

void OdGeSwLnEventCatcherImpl::insideSpans(const OdGeSweepStatus& status, OdArray<OdGeSweepSpan>& spans) const
{
    switch (m_hatchStyle) {
    case 1:
        odgeInsideSpansOuter(status, spans, m_loopOfRecord, m_loopFlags, m_regionMode);
        break;
    case 2:
        odgeInsideSpansOutermost(status, spans, m_loopOfRecord, m_loopFlags, m_regionMode);
        break;
    // Any style other than 1 and 2 is handled by parity.
    default:
        odgeInsideSpansParity(status, spans, m_loopOfRecord, m_loopFlags, m_regionMode);
        break;
    }
}

// The lines of the slab from a to b, cut by each span. A line within tolP past b belongs to this
// slab too, so a line on an event abscissa can come from both slabs that meet there.
void OdGeSwLnEventCatcherImpl::strokeSlab(double a, double b, const OdGeSweepStatus& status)
{
    const double tolP = m_tol.equalPoint();
    const double first = m_positions.firstStroke(a);
    // Written as a negation so that a NaN position also leaves here. With lines at whole numbers,
    // the slab from 1.5 to 2 yields nothing, since 2 < 2 fails, while the slab from 0.5 to 2
    // yields both 1 and 2.
    if (!(first < b) || a > first + tolP)
        return;
    OdArray<OdGeSweepSpan> spans;
    insideSpans(status, spans);
    for (const OdGeSweepSpan& span : spans) {
        // Positions restart for each span, so strokes come out grouped by span, not by line.
        for (double p = first; p < b + tolP;) {
            const double ylo = ordinate(span.first, p);
            const double yhi = ordinate(span.second, p);
            // Drops pieces no longer than the tolerance, as near a vertex where the two sides
            // meet, and pieces whose sides are in reverse order.
            if (yhi > ylo && yhi - ylo > tolP) {
                if (m_swapAxes)
                    m_strokes.push_back(OdGeLineSeg2d(OdGePoint2d(ylo, p), OdGePoint2d(yhi, p)));
                else
                    m_strokes.push_back(OdGeLineSeg2d(OdGePoint2d(p, ylo), OdGePoint2d(p, yhi)));
                // Added only together with a stroke, which keeps the pairs in the same order as
                // the strokes. Record indexes are translated to segment indexes.
                if (m_pPairs && m_pSegmentOfRecord)
                    m_pPairs->push_back(OdGeSweepSpan(m_pSegmentOfRecord->getAt(unsigned(span.first)),
                                                      m_pSegmentOfRecord->getAt(unsigned(span.second))));
            }
            // A step lost below the spacing of doubles at p would never leave the slab.
            const double next = m_positions.nextStroke(p);
            if (!(next > p))
                break;
            p = next;
        }
    }
}

// Each span of the slab becomes one or two triangles between its left and right sides. Edges
// along the boundary segments are visible; those on the slab lines and the diagonals hidden.
void OdGeSwLnEventCatcherImpl::regionSlab(double a, double b, const OdGeSweepStatus& status)
{
    const double tolP = m_tol.equalPoint();
    if (!m_pRegion || a >= b - tolP)
        return;
    OdArray<OdGeSweepSpan> spans;
    insideSpans(status, spans);
    OdArray<OdGePoint3d>& vertices = m_pRegion->vertices;
    OdArray<OdInt32>& faces = m_pRegion->faces;
    OdArray<OdUInt8>& visibility = m_pRegion->edgeVisibility;
    for (const OdGeSweepSpan& span : spans) {
        const double l = ordinate(span.first, a);
        const double t = ordinate(span.second, a);
        const double v = ordinate(span.first, b);
        const double w = ordinate(span.second, b);
        // At least one side must have its lower end below its upper end.
        if (!(l < t || v < w))
            continue;
        // A side within the tolerance shrinks to one shared vertex, so the span becomes a single
        // triangle instead of two.
        const bool leftCounts = std::fabs(l - t) > tolP;
        const bool rightCounts = std::fabs(v - w) > tolP;
        const OdInt32 l0 = OdInt32(vertices.append(OdGePoint3d(a, l, 0.0)));
        const OdInt32 l1 = leftCounts ? OdInt32(vertices.append(OdGePoint3d(a, t, 0.0))) : l0;
        const OdInt32 r0 = OdInt32(vertices.append(OdGePoint3d(b, v, 0.0)));
        const OdInt32 r1 = rightCounts ? OdInt32(vertices.append(OdGePoint3d(b, w, 0.0))) : r0;
        if (leftCounts) {
            // A face is stored as its vertex count, 3, followed by three vertex indexes.
            for (OdInt32 value : {3, l0, l1, r0})
                faces.push_back(value);
            visibility.push_back(0);
            // The edge from l1 to r0 is the hidden diagonal when a second triangle follows;
            // otherwise it is the span's upper side and visible.
            visibility.push_back(rightCounts ? 0 : 1);
            visibility.push_back(1);
        }
        if (rightCounts) {
            for (OdInt32 value : {3, r0, l1, r1})
                faces.push_back(value);
            // Without a left side l1 equals l0, so the edge from r0 to l1 is the span's lower side
            // and visible. Both triangles have the same winding.
            visibility.push_back(leftCounts ? 0 : 1);
            visibility.push_back(1);
            visibility.push_back(0);
        }
    }
}
