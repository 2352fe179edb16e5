// Lightweight polylines: widths become quads and arc bands, neighbouring wide
// segments are joined at their common vertex, thickness becomes an extrusion.

#include "ge/OdGeCircArc2d.h"
#include "ge/OdGeLineSeg2d.h"
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiPolyline.h"
#include "gi/simplifier/OdGiArcWidthEval.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/simplifier/OdGiLineWeightFillSaver.h"
#include "runtime/OdGiDrawableTraits.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr double kPlineTwoPi = 6.283185307179586;
// About a double's rounding, as a share of the coordinates' size: the slack of the joint's
// distance tests far from the origin.
constexpr double kPlineRoundingShare = 1e-16;

// The limits themselves count as zero.
bool plineNearZero(double value)
{
    return value <= kOdGeDefaultTol && value >= -kOdGeDefaultTol;
}

// Positive when b lies counterclockwise of a, zero when they are parallel; the joint code relies
// on the sign for the direction of a turn.
double plineCross(const OdGeVector2d& a, const OdGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The point where the line through p1 along d1 meets the one through p2 along d2.
bool plineLinesMeet(const OdGePoint2d& p1, const OdGeVector2d& d1, const OdGePoint2d& p2, const OdGeVector2d& d2,
                    OdGePoint2d& meet)
{
    // Parallel lines give a zero cross product and have no single meeting point.
    const double denom = plineCross(d1, d2);
    if (std::fabs(denom) <= kOdGeDivisionGuard || d1.isZeroLength() || d2.isZeroLength())
        return false;
    // Solves for the step along d1. From (0, 0) along (1, 0) against (3, -1) along (0, 2), the
    // products are 6 and 2, so t is 3 and the lines meet at (3, 0).
    const double t = plineCross(p2 - p1, d2) / denom;
    meet = p1 + d1 * t;
    return std::isfinite(meet.x) && std::isfinite(meet.y);
}

// The four corners of a wide line: start - u ws/2, start + u ws/2, end + u we/2,
// end - u we/2, u the unit left perpendicular.
void plineQuad(const OdGePoint2d& start, const OdGePoint2d& end, double ws, double we, OdGePoint2d corners[4])
{
    OdGeVector2d dir = end - start;
    const double len = dir.length();
    // With equal ends u stays zero, which avoids the division and puts the corners on the points
    // themselves.
    OdGeVector2d u(0.0, 0.0);
    if (len > 0.0)
        u = OdGeVector2d(-dir.y / len, dir.x / len);
    // From (0, 0) to (10, 0) with widths 2 and 4 the corners are (0, -1), (0, 1), (10, 2), (10,
    // -2). The joints rely on this order: 1 to 2 is the left edge, 0 to 3 the right one.
    corners[0] = start - u * (ws * 0.5);
    corners[1] = start + u * (ws * 0.5);
    corners[2] = end + u * (we * 0.5);
    corners[3] = end - u * (we * 0.5);
}

bool plineInSpan(const OdGePoint2d& point, const OdGePoint2d& a, const OdGePoint2d& b)
{
    double v = point.y, lo = a.y, hi = b.y;
    if (std::fabs(std::fabs(a.x) - std::fabs(b.x)) > kOdGeDefaultTol) {
        v = point.x;
        lo = a.x;
        hi = b.x;
    }
    // An edge may run either way, so its ends are ordered first.
    if (lo > hi)
        std::swap(lo, hi);
    return v >= lo && v <= hi;
}

} // namespace

// The state of one plineProc call.
class OdGiGeometrySimplifier::PlineDrawer {
public:
    PlineDrawer(OdGiGeometrySimplifier& simplifier, const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm)
        : s(simplifier), pl(polyline), m_pXfm(pXfm)
    {
    }

    void draw(OdUInt32 fromIndex, OdUInt32 toIndex);

private:
    struct Widths {
        double start = 0.0, end = 0.0;
    };
    // Depends on m_bConstantWidths, which draw() settles before any joint or segment asks for a
    // width.
    Widths widthsOf(OdUInt32 index) const
    {
        Widths w;
        if (m_bConstantWidths) {
            w.start = w.end = pl.constantWidth();
        }
        else {
            pl.segmentWidths(index, w.start, w.end);
        }
        return w;
    }
    // Lifts a point of the polyline's plane to its elevation and takes it to the output space;
    // m_place already includes the caller's transform.
    OdGePoint3d place(const OdGePoint2d& p) const { return m_place * OdGePoint3d(p.x, p.y, m_elevation); }
    const OdGeVector3d* normalPtr() const { return m_bHasNormal ? &m_normal : nullptr; }
    const OdGeVector3d* extrusionPtr() const { return m_bHasExtrusion ? &m_extrusion : nullptr; }
    // Without a draw context there is nothing that could ask for a stop.
    bool aborted() const { return s.m_pDrawContext && s.m_pDrawContext->regenAbort(); }
    // The neighbour after a segment, or false for an open polyline's last.
    bool nextOf(OdUInt32 index, OdUInt32& next) const
    {
        // Looks at the whole polyline, not at the range being drawn, so the last segment of a
        // partial range is still shaped to fit its undrawn neighbour.
        if (index + 1 < m_segmentCount) {
            next = index + 1;
            return true;
        }
        if (m_bClosed && m_segmentCount > 0) {
            next = 0;
            return true;
        }
        return false;
    }
    void setMarker(OdUInt32 index)
    {
        if (!s.m_pDrawContext)
            return;
        // Markers count from 1, so segment 0 has marker 1.
        s.m_pDrawContext->subEntityTraits().setSelectionMarker(OdInt32(index + 1));
        if (m_bNotifyMarkers)
            s.m_pDrawContext->onTraitsModified();
    }
    void flush();
    void stripFlush();
    void setFillTypeOne();
    void setFillTypeTwo();
    bool lineToLine(OdUInt32 a, OdUInt32 b, OdGePoint2d corners[2]) const;
    // Line L meeting arc C at vertex V; bLineFirst for line-to-arc.
    bool lineArcJoint(OdUInt32 lineIndex, OdUInt32 arcIndex, bool bLineFirst, OdGePoint2d corners[2]) const;
    // False when drawing is to stop.
    bool lineSegment(OdUInt32 a);
    bool arcSegment(OdUInt32 a);
    void pointSegment(OdUInt32 a);
    void outputQuad(const OdGePoint2d corners[4]);

    OdGiGeometrySimplifier& s;
    // Held by reference, as is the simplifier, so both must outlive the drawer.
    const OdGiPolyline& pl;
    const OdGeMatrix3d* m_pXfm;
    OdGeMatrix3d m_place;
    OdGeVector3d m_normal;
    bool m_bHasNormal = false;
    OdGeVector3d m_extrusion;
    bool m_bHasExtrusion = false;
    double m_elevation = 0.0;
    bool m_bClosed = false;
    bool m_bConstantWidths = true;
    OdUInt32 m_segmentCount = 0;
    bool m_bMarkSegments = true;
    bool m_bNotifyMarkers = false;
    bool m_bExtrudedStrips = false;
    OdUInt32 m_contextFlags = 0;
    // Points to a local of draw() and is valid only while its segment loop and final flush run.
    OdGiLineWeightFillSaver* m_pSaver = nullptr;
    // Thin segments gather here as placed points until a wide segment, a marker change or the end
    // sends them out.
    OdArray<OdGePoint3d> m_running;
    // Marker of the segment that begins the gathered run.
    OdInt32 m_runningMarker = 0;
    // Set when a point segment put a repeated point into an extruded run, which stripFlush() then
    // drops.
    bool m_bMerge = false;
    bool m_bPending = false;
    // Start corners for the next line's quad, right side first, in the order of plineQuad's
    // corners 0 and 1. They mean something only while m_bPending is set.
    OdGePoint2d m_pending[2];
};

// Sends out the gathered run and empties it. It has to come before a marker or fill change, or the
// run would be drawn with the traits of the segment that follows it.
void OdGiGeometrySimplifier::PlineDrawer::flush()
{
    if (!m_running.isEmpty())
        s.polylineProc(OdInt32(m_running.size()), m_running.getPtr(), normalPtr(), extrusionPtr(), m_runningMarker);
    m_running.clear();
}

// Draws the gathered run as an extruded strip: a mesh with one row per point, holding the point
// and its extruded copy. Three points starting at marker 1 give a mesh of 3 by 2 with face markers
// 1 and 2.
void OdGiGeometrySimplifier::PlineDrawer::stripFlush()
{
    std::vector<OdGePoint3d> pairs;
    std::vector<OdInt32> markers;
    const OdGePoint3d* pPoints = m_running.getPtr();
    const OdUInt32 n = m_running.size();
    for (OdUInt32 i = 0; i < n; ++i) {
        if (i > 0) {
            // The marker is skipped together with the point, so later faces keep their segment's
            // number: if the second of three points repeats the first, the one face left has
            // marker 2.
            if (m_bMerge && pPoints[i].isEqualTo(pPoints[i - 1]))
                continue;
            markers.push_back(m_runningMarker + OdInt32(i) - 1);
        }
        pairs.push_back(pPoints[i]);
        pairs.push_back(pPoints[i] + m_extrusion);
    }
    // A face needs two rows of two points.
    if (pairs.size() >= 4) {
        OdGiFaceData faceData;
        faceData.selectionMarkers = markers.data();
        s.meshProc(OdInt32(pairs.size() / 2), 2, pairs.data(), nullptr, &faceData, nullptr);
    }
    m_running.clear();
    m_bMerge = false;
}

// Used before wide segments. It acts only if the fill type was 1 when the saver was made, and then
// puts that type back with its own fill plane.
void OdGiGeometrySimplifier::PlineDrawer::setFillTypeOne()
{
    if (m_pSaver->savedFillType() == 1)
        m_pSaver->restore(m_pSaver->savedLineWeight(), 1, m_pSaver->savedFillPlane());
}

// The counterpart for thin segments, with fill type 2 and no fill plane. From render mode 2 on, an
// extruded polyline keeps the type it has.
void OdGiGeometrySimplifier::PlineDrawer::setFillTypeTwo()
{
    if (m_pSaver->savedFillType() == 1 && (s.m_renderMode < 2 || !m_bHasExtrusion))
        m_pSaver->restore(m_pSaver->savedLineWeight(), 2, nullptr);
}

// Finds the two corners that the quads of lines a and b share at their common vertex, left side
// first. False means that no joint is made and each quad keeps its square end.
bool OdGiGeometrySimplifier::PlineDrawer::lineToLine(OdUInt32 a, OdUInt32 b, OdGePoint2d corners[2]) const
{
    const Widths wa = widthsOf(a);
    const Widths wb = widthsOf(b);
    if ((plineNearZero(wa.start) && plineNearZero(wa.end)) || (plineNearZero(wb.start) && plineNearZero(wb.end)) ||
        plineNearZero(wb.start))
        return false;
    OdGeLineSeg2d segA, segB;
    pl.lineSegment2d(a, segA);
    pl.lineSegment2d(b, segB);
    const OdGePoint2d a0 = segA.startPoint(), a1 = segA.endPoint();
    const OdGePoint2d b0 = segB.startPoint(), b1 = segB.endPoint();
    OdGeVector2d dirA = a1 - a0;
    OdGeVector2d dirB = b1 - b0;
    const double lenA = dirA.length(), lenB = dirB.length();
    if (!(lenA > 0.0) || !(lenB > 0.0))
        return false;
    dirA = dirA * (1.0 / lenA);
    dirB = dirB * (1.0 / lenB);
    // The angle between the two lines at the vertex: pi when b goes straight on, 0 when it doubles
    // back. Rounding can push the dot product past 1, where acos has no result, hence the clamp.
    const double theta = std::acos(std::clamp(-dirA.dotProduct(dirB), -1.0, 1.0));
    // Nearly straight lines, within 0.01 radians, need no joint.
    if (std::fabs(theta - 3.141592653589793) <= 0.01)
        return false;
    if (m_bConstantWidths) {
        // The shared corners lie (width / 2) / sin(theta / 2) from the vertex. At this angle the
        // sine is 0.25, so a sharper one would put them more than two widths away, the same limit
        // as for varying widths below.
        if (theta <= 0.50536052)
            return false;
        const OdGeVector2d perpA(-dirA.y, dirA.x), perpB(-dirB.y, dirB.x);
        double phi = std::acos(std::clamp(perpA.dotProduct(perpB), -1.0, 1.0));
        // acos gives the size of the turn only; the cross product tells left from right.
        if (!(plineCross(perpA, perpB) > 0.0))
            phi = -phi;
        const double c = std::cos(phi * 0.5), sn = std::sin(phi * 0.5);
        OdGeVector2d bisector(perpA.x * c - perpA.y * sn, perpA.x * sn + perpA.y * c);
        const double d = plineCross(dirA, bisector);
        if (std::fabs(d) <= kOdGeDefaultTol)
            return false;
        // The bisector is stretched until its distance from line a is half the width. For a left
        // turn from +x to +y with width 2, d is 0.707 and the bisector becomes (-1, 1), so the
        // corners are the vertex plus and minus that.
        bisector = bisector * ((wb.start * 0.5) / d);
        corners[0] = a1 + bisector;
        corners[1] = a1 - bisector;
        return true;
    }
    // With varying widths the edges are not parallel to the center lines, so the real left edges
    // are intersected with each other, and likewise the right ones.
    OdGePoint2d quadA[4], quadB[4];
    plineQuad(a0, a1, wa.start, wa.end, quadA);
    plineQuad(b0, b1, wb.start, wb.end, quadB);
    OdGePoint2d plus, minus;
    if (!plineLinesMeet(quadA[1], quadA[2] - quadA[1], quadB[1], quadB[2] - quadB[1], plus) ||
        !plineLinesMeet(quadA[0], quadA[3] - quadA[0], quadB[0], quadB[3] - quadB[0], minus))
        return false;
    const double longest = std::max((plus - a1).length(), (minus - a1).length());
    if (!(longest / std::max(wa.end, wb.start) < 2.0))
        return false;
    corners[0] = plus;
    corners[1] = minus;
    return true;
}

// Cuts the end of a wide line along the arc's radius through the common vertex, so that it fits
// the band's end. Both segments must have an even width of their own, though the two widths may
// differ.
bool OdGiGeometrySimplifier::PlineDrawer::lineArcJoint(OdUInt32 lineIndex, OdUInt32 arcIndex, bool bLineFirst,
                                                      OdGePoint2d corners[2]) const
{
    const Widths wl = widthsOf(lineIndex);
    const Widths wc = widthsOf(arcIndex);
    if (std::fabs(wl.start - wl.end) > kOdGeDefaultTol || std::fabs(wc.start - wc.end) > kOdGeDefaultTol)
        return false;
    const double lineWidthAtV = bLineFirst ? wl.end : wl.start;
    if (plineNearZero(lineWidthAtV))
        return false;
    OdGeLineSeg2d line;
    pl.lineSegment2d(lineIndex, line);
    OdGeCircArc2d arc;
    pl.arcSegment2d(arcIndex, arc);
    const OdGePoint2d p = bLineFirst ? line.endPoint() : line.startPoint();
    OdGePoint2d quad[4];
    plineQuad(line.startPoint(), line.endPoint(), wl.start, wl.end, quad);
    const OdGePoint2d centre = arc.center();
    OdGePoint2d plus, minus;
    // The line from the arc's center through the vertex is met with each edge of the quad. If the
    // arc is tangent to the line, these points are the quad's own square corners.
    if (!plineLinesMeet(centre, p - centre, quad[1], quad[2] - quad[1], plus) ||
        !plineLinesMeet(centre, p - centre, quad[0], quad[3] - quad[0], minus))
        return false;
    const double w = std::max(lineWidthAtV, bLineFirst ? wc.start : wc.end);
    const OdGePoint2d mid((plus.x + minus.x) * 0.5, (plus.y + minus.y) * 0.5);
    // Grows with the distance from the origin and is added to the measured distances, so a joint
    // whose width is small against the coordinates' rounding is refused.
    const double slack = kPlineRoundingShare * OdGeVector2d(mid.x, mid.y).length();
    if ((p - plus).length() + slack > 2.0 * w || (p - minus).length() + slack > 2.0 * w ||
        (p - mid).length() + slack > 0.25 * w)
        return false;
    // The joint is dropped only if both points fall outside their edges; one inside is enough.
    if (!plineInSpan(plus, quad[1], quad[2]) && !plineInSpan(minus, quad[0], quad[3]))
        return false;
    corners[0] = plus;
    corners[1] = minus;
    return true;
}

// Draws one quad, as a flat face without thickness and as a closed box with it.
void OdGiGeometrySimplifier::PlineDrawer::outputQuad(const OdGePoint2d corners[4])
{
    OdGePoint3d points[8];
    for (int i = 0; i < 4; ++i)
        points[i] = place(corners[i]);
    if (!m_bHasExtrusion) {
        static const OdInt32 kQuadFaces[5] = {4, 0, 1, 2, 3};
        s.shellProc(4, points, 5, kQuadFaces, nullptr, nullptr, nullptr);
        return;
    }
    // Points 4 to 7 are the extruded copies of 0 to 3, in the same order.
    for (int i = 0; i < 4; ++i)
        points[i + 4] = points[i] + m_extrusion;
    // Each face is a count of 4 followed by four indices, so six faces take 30 entries.
    static const OdInt32 kBoxFaces[30] = {4, 0, 1, 2, 3, 4, 0, 1, 5, 4, 4, 4, 5, 6, 7,
                                          4, 2, 3, 7, 6, 4, 0, 3, 7, 4, 4, 1, 2, 6, 5};
    s.shellProc(8, points, 30, kBoxFaces, nullptr, nullptr, nullptr);
}

bool OdGiGeometrySimplifier::PlineDrawer::lineSegment(OdUInt32 a)
{
    // Extruded strips skip this for thin lines, since stripFlush() gives each face its own marker
    // and the run can go on.
    if (m_bMarkSegments && !m_bExtrudedStrips) {
        flush();
        if (aborted())
            return false;
        setMarker(a);
    }
    OdGeLineSeg2d seg;
    pl.lineSegment2d(a, seg);
    const Widths w = widthsOf(a);
    if (w.start > 0.0 || w.end > 0.0) {
        if (m_bExtrudedStrips) {
            stripFlush();
            // The next run can start at segment a + 1 at the earliest, whose marker is a + 2.
            m_runningMarker = OdInt32(a + 2);
            if (aborted())
                return false;
            setMarker(a);
        }
        else if (!m_bMarkSegments) {
            flush();
            m_runningMarker = OdInt32(a + 2);
            if (aborted())
                return false;
        }
        setFillTypeOne();
        OdGePoint2d corners[4];
        plineQuad(seg.startPoint(), seg.endPoint(), w.start, w.end, corners);
        OdGePoint2d joint[2];
        bool bJoint = false;
        bool bLeaveForNext = false;
        OdUInt32 next = 0;
        if (nextOf(a, next)) {
            const OdGiPolyline::SegType kind = pl.segmentType(next);
            if (kind == OdGiPolyline::kLine) {
                bJoint = lineToLine(a, next, joint);
                // Two lines share the joint, so the corners are also left for the next quad. An
                // arc's band takes no corners, so at an arc only this quad is changed.
                bLeaveForNext = bJoint;
            }
            else if (kind == OdGiPolyline::kArc) {
                bJoint = lineArcJoint(a, next, true, joint);
            }
        }
        if (bJoint) {
            corners[2] = joint[0];
            corners[3] = joint[1];
        }
        // Uses up what the previous segment left, and so has to come before m_pending is written
        // for the next one.
        if (m_bPending) {
            corners[0] = m_pending[0];
            corners[1] = m_pending[1];
        }
        m_bPending = bLeaveForNext;
        if (bLeaveForNext) {
            // The joint has its left corner first, while a quad starts with the right one, hence
            // the swap.
            m_pending[0] = joint[1];
            m_pending[1] = joint[0];
        }
        outputQuad(corners);
        return true;
    }
    setFillTypeTwo();
    // Inside a run the previous segment's end already serves as this start.
    if (m_running.isEmpty())
        m_running.append(place(seg.startPoint()));
    m_running.append(place(seg.endPoint()));
    // A thin line ends the chain of joints; corners left for it must not reach a later quad.
    m_bPending = false;
    return true;
}

bool OdGiGeometrySimplifier::PlineDrawer::arcSegment(OdUInt32 a)
{
    if (m_bMarkSegments) {
        if (m_bExtrudedStrips) {
            stripFlush();
            m_runningMarker = OdInt32(a + 2);
        }
        else {
            flush();
        }
        if (aborted())
            return false;
        setMarker(a);
    }
    OdGeCircArc3d circ;
    pl.arcSegment3d(a, circ);
    const double radius = circ.radius();
    const OdGeVector3d refVec = circ.refVec();
    // The circle is stored as an elliptic arc with equal radii, because a transform that scales
    // unevenly turns it into an ellipse.
    s.m_polylineArc.set(circ.center(), refVec, circ.normal().crossProduct(refVec), radius, radius, circ.startAngle(),
                        circ.endAngle());
    if (m_pXfm)
        s.m_polylineArc.transformBy(*m_pXfm);
    const OdGePoint3d centre = s.m_polylineArc.center();
    const double dev = s.deviation(0, centre);
    OdGeInterval range;
    s.m_polylineArc.getInterval(range);
    // The sample buffer belongs to the simplifier and still holds the previous arc's points.
    s.m_samplePoints.clear();
    s.m_polylineArc.getSamplePoints(range.lowerBound(), range.upperBound(), dev, s.m_samplePoints);

    Widths w = widthsOf(a);
    const OdUInt32 n = s.m_samplePoints.size();
    // A band needs two samples and a radius to divide by; anything less is drawn thin.
    const bool bWide = (w.start > 0.0 || w.end > 0.0) && n >= 2 && radius > kOdGeDefaultTol;
    if (bWide) {
        if (!m_bMarkSegments) {
            flush();
            m_runningMarker = OdInt32(a + 2);
            if (aborted())
                return false;
        }
        setFillTypeOne();
        // Half the width is laid off on each side of the arc, so this limit keeps the inner edge
        // from passing the center: at radius 3 a width of 10 becomes 6.
        w.start = std::min(w.start, 2.0 * radius);
        w.end = std::min(w.end, 2.0 * radius);
        bool bDone = false;
        // An arc of even width is first offered whole to wideArcOut(); the band of quads is drawn
        // only if it is not offered or not taken.
        if (s.keepPolylineArcs(m_contextFlags) && std::fabs(w.start - w.end) <= kOdGeDefaultTol) {
            flush();
            double width = w.start;
            bool bOffer = true;
            if (m_pXfm) {
                const OdGeVector3d x = m_pXfm->getCsXAxis(), y = m_pXfm->getCsYAxis(), z = m_pXfm->getCsZAxis();
                const double lx = x.length(), ly = y.length(), lz = z.length();
                // One width can describe the arc only if the transform scales alike in all
                // directions, or flattens z while x and y stay perpendicular, equally long and
                // facing the arc's normal. Otherwise the arc is not offered.
                const bool bUniform = std::fabs(lx - ly) <= kOdGeDefaultTol && std::fabs(lx - lz) <= kOdGeDefaultTol &&
                                      x.isPerpendicularTo(y) && y.isPerpendicularTo(z) && x.isPerpendicularTo(z);
                const bool bFlat = z.isZeroLength() && x.isPerpendicularTo(y) &&
                                   std::fabs(lx - ly) <= kOdGeDefaultTol &&
                                   x.crossProduct(y).isCodirectionalTo(circ.normal());
                if (bUniform || bFlat)
                    width *= m_pXfm->scale();
                else
                    bOffer = false;
            }
            bDone = bOffer && s.wideArcOut(s.m_polylineArc, width);
        }
        if (!bDone) {
            ArcWidthEval eval(s.m_samplePoints, centre, w.start, w.end, radius);
            std::vector<OdGePoint3d> band(std::size_t(n) * 2);
            const OdGePoint3d* pSamples = s.m_samplePoints.getPtr();
            // One side is stored forwards and the other backwards, so the points run around the
            // band, and entries i and 2n - 1 - i belong to the same sample.
            for (OdUInt32 i = 0; i < n; ++i) {
                const OdGeVector3d offset = eval.evaluate(i);
                band[i] = pSamples[i] + offset;
                band[2 * n - 1 - i] = pSamples[i] - offset;
            }
            // With three samples the band has six points, and the quads are 0 1 4 5 and 1 2 3 4.
            for (OdUInt32 k = 0; k + 1 < n; ++k) {
                const OdGePoint3d quad[4] = {band[k], band[k + 1], band[2 * n - 2 - k], band[2 * n - 1 - k]};
                s.polygonProc(4, quad, normalPtr(), extrusionPtr());
            }
        }
    }
    else {
        setFillTypeTwo();
        if (s.keepPolylineArcs(m_contextFlags)) {
            // The arc goes out through its own call, so the lines before it have to be drawn first
            // to keep the order.
            flush();
            const OdGeEllipArc3d& arc = s.m_polylineArc;
            if (arc.isCircular()) {
                OdGePoint3d start;
                arc.hasStartPoint(start);
                double sweep = range.upperBound() - range.lowerBound();
                // A range that runs backwards means that the arc passes angle zero: from 5.5 to
                // 1.0 is -4.5, which becomes a sweep of about 1.78.
                if (sweep < -kOdGeDefaultTol)
                    sweep += kPlineTwoPi;
                s.circularArcProc(arc.center(), arc.majorRadius(), arc.normal(), start - arc.center(), sweep, 0,
                                  extrusionPtr());
            }
            else {
                s.ellipArcProc(arc, nullptr, 0, extrusionPtr());
            }
        }
        else {
            // These samples already include the caller's transform, so they do not go through
            // place().
            for (const OdGePoint3d& p : s.m_samplePoints)
                m_running.append(p);
        }
    }
    m_bPending = false;
    OdUInt32 next = 0;
    // Prepares the start corners of a line that follows. The step from the last segment back to
    // the first is left out, because draw() settled that joint before the loop.
    if (a + 1 < m_segmentCount && nextOf(a, next) && pl.segmentType(next) == OdGiPolyline::kLine) {
        OdGePoint2d joint[2];
        if (lineArcJoint(next, a, false, joint)) {
            m_pending[0] = joint[1];
            m_pending[1] = joint[0];
            m_bPending = true;
        }
    }
    // An extruded thin arc goes out at once as a polyline with the extrusion, not as a strip mesh.
    if (m_bExtrudedStrips) {
        if (!m_running.isEmpty())
            s.polylineProc(OdInt32(m_running.size()), m_running.getPtr(), normalPtr(), extrusionPtr(), -1);
        m_running.clear();
        if (aborted())
            return false;
    }
    return true;
}

void OdGiGeometrySimplifier::PlineDrawer::pointSegment(OdUInt32 a)
{
    OdGePoint2d p2;
    pl.vertex2d(a, p2);
    const OdGePoint3d p = place(p2);
    if (m_bExtrudedStrips) {
        // The point is added as a segment of no length, so that the run still grows by one entry
        // per segment and stripFlush() can count markers from it.
        if (m_running.isEmpty())
            m_running.append(p);
        m_running.append(p);
        m_bMerge = true;
        return;
    }
    if (m_running.isEmpty() || !m_running.last().isEqualTo(p))
        m_running.append(p);
}

void OdGiGeometrySimplifier::PlineDrawer::draw(OdUInt32 fromIndex, OdUInt32 toIndex)
{
    const OdUInt32 vertexCount = pl.vertexCount();
    if (vertexCount == 0)
        return;
    m_bClosed = pl.closed();
    m_segmentCount = m_bClosed ? vertexCount : vertexCount - 1;
    // The caller's end index never reaches past the segments the polyline has.
    const OdUInt32 endIndex = toIndex == 0 ? m_segmentCount : std::min(toIndex, m_segmentCount);

    const OdGeVector3d planeNormal = pl.planeNormal();
    m_normal = planeNormal;
    m_bHasNormal = true;
    const double thickness = pl.thickness();
    if (std::fabs(thickness) > kOdGeDefaultTol) {
        m_extrusion = planeNormal * thickness;
        if (m_pXfm)
            m_extrusion.transformBy(*m_pXfm);
        m_bHasExtrusion = true;
    }
    m_elevation = pl.elevation();
    m_place = OdGeMatrix3d::planeToWorld(planeNormal);
    if (m_pXfm) {
        // Multiplied from the left, so that the plane's placement comes first and the caller's
        // transform after it.
        m_place.leftMultiplyBy(*m_pXfm);
        OdGeVector3d x(1.0, 0.0, 0.0), y(0.0, 1.0, 0.0);
        x.transformBy(*m_pXfm);
        y.transformBy(*m_pXfm);
        m_normal = x.crossProduct(y);
        const double len = m_normal.length();
        // A transform that flattens the x and y axes onto one line leaves no direction to
        // normalize, and the output calls then get a null normal.
        m_bHasNormal = len > kOdGeZeroLength && std::isfinite(len);
        if (m_bHasNormal)
            m_normal = m_normal / len;
    }
    // A single vertex has no segments, so it goes out as a one-point polyline before the saver is
    // made.
    if (vertexCount == 1) {
        OdGePoint2d p2;
        pl.vertex2d(0, p2);
        const OdGePoint3d p = place(p2);
        s.polylineProc(1, &p, normalPtr(), extrusionPtr(), -1);
        return;
    }
    // Also true for a polyline without any widths, so the per-segment widths are read only when
    // they matter.
    m_bConstantWidths = !plineNearZero(pl.constantWidth()) || !pl.hasWidth();

    // A closed polyline drawn from its first segment joins it to its last.
    if (m_bClosed && fromIndex == 0 && m_segmentCount > 1) {
        const OdUInt32 last = m_segmentCount - 1;
        const OdGiPolyline::SegType firstKind = pl.segmentType(0);
        const OdGiPolyline::SegType lastKind = pl.segmentType(last);
        OdGePoint2d joint[2];
        // The first line's quad is drawn long before the last segment, so its start corners are
        // worked out ahead. When drawing starts elsewhere this is skipped, as another segment
        // would pick them up.
        if (firstKind == OdGiPolyline::kLine && lastKind == OdGiPolyline::kArc)
            m_bPending = lineArcJoint(0, last, false, joint);
        else if (firstKind == OdGiPolyline::kLine && lastKind == OdGiPolyline::kLine)
            m_bPending = lineToLine(last, 0, joint);
        if (m_bPending) {
            m_pending[0] = joint[1];
            m_pending[1] = joint[0];
        }
    }

    // Made after the early returns and kept until draw() ends, which includes the returns on an
    // abort.
    OdGiLineWeightFillSaver saver(s.m_pDrawContext, s.m_pTraits, 0, 2);
    m_pSaver = &saver;
    m_contextFlags = s.m_pDrawContext ? s.m_pDrawContext->drawContextFlags() : 0;
    if (s.m_pDrawContext) {
        const OdGiContext* pGiContext = s.m_pDrawContext->giContext();
        // Markers per segment need the context's flag and are left out for plotting. Without a
        // draw context the default of true stays, and each segment goes out on its own.
        m_bMarkSegments = (m_contextFlags & OdGiConveyorContext::kPolylineSegmentMarkers) &&
                          !(pGiContext && pGiContext->isPlotGeneration());
    }
    m_bNotifyMarkers = (m_contextFlags & OdGiConveyorContext::kNotifyMarkers) != 0;
    m_bExtrudedStrips = m_bHasExtrusion && s.m_renderMode > 2 && !m_extrusion.isZeroLength();
    m_running.reserve(vertexCount + 1);
    m_runningMarker = OdInt32(fromIndex + 1);

    // When a segment reports an abort, the points gathered so far are dropped and the final flush
    // is skipped.
    for (OdUInt32 a = fromIndex; a < endIndex; ++a) {
        switch (pl.segmentType(a)) {
        case OdGiPolyline::kLine:
            if (!lineSegment(a))
                return;
            break;
        case OdGiPolyline::kArc:
            if (!arcSegment(a))
                return;
            break;
        case OdGiPolyline::kCoincident:
        case OdGiPolyline::kPoint:
            pointSegment(a);
            break;
        default:
            break;
        }
    }
    // Thin segments at the end are still waiting in the run.
    if (m_bExtrudedStrips)
        stripFlush();
    else
        flush();
}

// Draws segments from fromIndex up to but not including toIndex. A new drawer for each call keeps
// joints and runs from leaking between polylines, though the arc and sample buffers are the
// simplifier's own.
void OdGiGeometrySimplifier::plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm, OdUInt32 fromIndex,
                                       OdUInt32 toIndex)
{
    PlineDrawer drawer(*this, polyline, pXfm);
    drawer.draw(fromIndex, toIndex);
}
