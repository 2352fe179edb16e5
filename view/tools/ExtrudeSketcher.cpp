/*
 * Draws a band out of a clicked edge and rebuilds the shape's outline with the band spliced in.
 * Begin puts the path's first point on the edge and works out how flat the band may leave it;
 * Update holds the first segment to that limit. Path gathers the points and BandSides turns them
 * into two side lines, for the preview as well as for Finish. Finish then joins the sides to the
 * shape's remaining edges and replaces the shape, with its links, inside one edit step.
 */
#include "view/tools/ExtrudeSketcher.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/MetaContext.h"
#include "shapes/VxShape.h"
#include "shapes/Mapper.h"
#include "view/EditingContext.h"
#include "view/EditStep.h"
#include "document/KestraneDoc.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

LongPoint Minus(const LongPoint& a, const LongPoint& b) { return {a.x - b.x, a.y - b.y}; }

// A chain that takes edges one by one.
class CEdgeChain : public CMetaContext {
public:
    void Append(CEdge* edge) { m_path.AddTail(edge); }
    // Points that coincide add nothing, so the chain gets no edge of zero length where, for
    // example, a side starts exactly on a corner.
    void AppendLine(const LongPoint& a, const LongPoint& b) {
        if (!(a == b)) Append(new CEdge(a, b));
    }
    // A polyline's segments, in its order or backwards.
    void AppendPolyline(const std::vector<LongPoint>& points, bool backwards) {
        // Backwards, three points give the segments 2 to 1 and then 1 to 0. The count is signed
        // and compared with k + 1, so an empty list or a single point adds no segment.
        const int n = static_cast<int>(points.size());
        for (int k = 0; k + 1 < n; ++k) {
            if (backwards)
                AppendLine(points[n - 1 - k], points[n - 2 - k]);
            else
                AppendLine(points[k], points[k + 1]);
        }
    }
    // Moves the edges over and leaves the other chain empty, so no edge is in both.
    void TakeAll(CEdgeChain& other) {
        while (!other.m_path.IsEmpty()) m_path.AddTail(other.m_path.RemoveHead());
    }
    // Takes from the other's tail and adds at this head, which keeps the other's order: x, y put
    // in front of a gives x, y, a.
    void PutInFront(CEdgeChain& other) {
        while (!other.m_path.IsEmpty()) m_path.AddHead(other.m_path.RemoveTail());
    }
};

bool CrossAt(const LongPoint& a1, const LongPoint& a2, const LongPoint& b1, const LongPoint& b2, LongPoint& out) {
    return LineIntersection(a1, a2, b1, b2, out);
}

}  // namespace

CExtrudeSketcher::CExtrudeSketcher(const ParallelModel& parallel, uint8_t multiSegment, const LongPoint& e2,
                                   const LongPoint& e1, CVxShape* shape)
    : CPolySketcher(false), m_parallel(parallel), m_bMultiSegment(multiSegment), m_e2(e2), m_e1(e1), m_pShape(shape) {}

void CExtrudeSketcher::Begin(CDC* pDC, const LongPoint* start) {
    CSketcher::Begin(pDC, start);
    LongPoint foot = *start;
    PerpendicularFoot(*start, m_e1, m_e2, foot);
    m_pts[0] = foot;
    m_pts[1] = *start;
    m_nPoints = 1;
    // A centred band of half width h leaving at angle o covers h / sin o of the edge on either
    // side of the foot. To stay within the nearer end, sin o must be at least h / nearest: half
    // width 10 with the end 20 away gives 30 degrees. The ratio is capped at 1, so a foot at or
    // close to an end allows only 90 degrees.
    const double h = m_parallel.width * 0.5;
    const double nearest = std::min(VectorLengthD(Minus(foot, m_e2)), VectorLengthD(Minus(foot, m_e1)));
    const double ratio = nearest > 0 ? std::min(h / nearest, 1.0) : 1.0;
    m_nMinAngle = RoundHalfAway(std::asin(ratio) * 180.0 / kPi * 65536.0);
}

void CExtrudeSketcher::Update(const LongPoint* point) {
    LongPoint p = *point;
    // Only the first segment touches the edge, so later ones follow the pointer freely.
    if (m_nPoints == 1) {
        const LongPoint& start = m_pts[0];
        if (IsKeyDown(VK_MENU)) {
            // Square to the edge.
            LongPoint foot = p;
            PerpendicularFoot(p, m_e1, m_e2, foot);
            // Keeps the pointer's distance from the edge and drops its shift along it. With the
            // edge on y = 0, the start at (5, 0) and the pointer at (9, 7), the foot is (9, 0) and
            // the result (5, 7).
            p = {p.x + start.x - foot.x, p.y + start.y - foot.y};
        } else {
            // The direction keeps its distance from the edge's own direction.
            const int32_t base = NormalizeAngle(kQuarterTurn - VectorAngle(Minus(m_e1, m_e2)));
            int32_t r = NormalizeAngle(VectorAngle(Minus(p, start)) + base);
            const int32_t o = m_nMinAngle;
            for (const int32_t axis : {kQuarterTurn, kThreeQuarterTurn}) {
                // With o at 30 degrees, 80 becomes 60 and 100 becomes 120; exactly 90 also goes to
                // 120. As o is at most 90, the push away from the first axis cannot land in the
                // range of the second.
                if (r > axis - o && r < axis + o) r = r < axis ? axis - o : axis + o;
            }
            const int32_t length = VectorLength(Minus(p, start));
            p = RotatePoint({start.x + length, start.y}, NormalizeAngle(r - base), start);
        }
    }
    CPolySketcher::Update(&p);
}

// Points are taken when the button is released, so pressing it only updates the tracking. The
// release then adds a point in multi-segment mode and otherwise finishes the band.
int CExtrudeSketcher::ClassifyMessage() {
    switch (m_msg.message) {
    case WM_LBUTTONDOWN:
        return SketchUpdate;
    case WM_LBUTTONUP:
        // A click without a drag keeps tracking.
        if (m_nPoints == 1 && IsNear(m_pts[1], m_pts[0])) return SketchIgnore;
        return m_bMultiSegment != 0 ? SketchAddPoint : SketchFinish;
    default:
        return CPolySketcher::ClassifyMessage();
    }
}

// The point at index m_nPoints is the one still moving. A single segment needs it as its end, but
// a finished multi-segment path stops at the last placed point. Repeated points are dropped
// because a segment without length has no direction to offset.
std::vector<LongPoint> CExtrudeSketcher::Path(bool withMoving) const {
    std::vector<LongPoint> path;
    const int last = withMoving || m_bMultiSegment == 0 ? m_nPoints : m_nPoints - 1;
    for (int i = 0; i <= last; ++i) {
        if (path.empty() || !(path.back() == m_pts[i])) path.push_back(m_pts[i]);
    }
    return path;
}

// Gives each side as many points as the path has. For a centred band of width 10 along (0, 0), (0,
// 50), (50, 50), the side lines x = 5 and y = 45 meet at (5, 45) on the inside of the bend, and
// the outer ones at (-5, 55). Fewer than two points give no band, and both lists stay empty.
bool CExtrudeSketcher::BandSides(const std::vector<LongPoint>& path, std::vector<LongPoint>& first,
                                 std::vector<LongPoint>& second) const {
    first.clear();
    second.clear();
    if (path.size() < 2) return false;
    LongPoint prevA1, prevA2, prevB1, prevB2;
    for (size_t k = 0; k + 1 < path.size(); ++k) {
        LongPoint a1, a2, b1, b2;
        OffsetSegment(path[k], path[k + 1], m_parallel.width, m_parallel.alignment, a1, a2, b1, b2);
        LongPoint ca = a1;
        LongPoint cb = b1;
        if (k == 0) {
            // The sides start on the edge's line.
            CrossAt(a1, a2, m_e1, m_e2, ca);
            CrossAt(b1, b2, m_e1, m_e2, cb);
        } else {
            // Mitred corners.
            CrossAt(prevA1, prevA2, a1, a2, ca);
            CrossAt(prevB1, prevB2, b1, b2, cb);
        }
        first.push_back(ca);
        second.push_back(cb);
        prevA1 = a1;
        prevA2 = a2;
        prevB1 = b1;
        prevB2 = b2;
    }
    // The far end has no next segment to meet, so both sides stop at the offset ends of the last
    // one.
    first.push_back(prevA2);
    second.push_back(prevB2);
    return true;
}

void CExtrudeSketcher::DrawFeedback(CDC* pDC) {
    const CMapper& mapper = m_edit->GetMapper();
    std::vector<LongPoint> a;
    std::vector<LongPoint> b;
    if (BandSides(Path(true), a, b)) {
        auto polyline = [&](const std::vector<LongPoint>& side) {
            POINT p;
            mapper.DocToDevicePoint(&p, side.front());
            pDC->MoveTo(p);
            for (size_t i = 1; i < side.size(); ++i) {
                mapper.DocToDevicePoint(&p, side[i]);
                pDC->LineTo(p);
            }
        };
        polyline(a);
        polyline(b);
        if ((m_parallel.endCaps & 2) != 0) {
            POINT p;
            mapper.DocToDevicePoint(&p, a.back());
            pDC->MoveTo(p);
            mapper.DocToDevicePoint(&p, b.back());
            pDC->LineTo(p);
        }
    }
    if (m_bMultiSegment != 0) {
        POINT p;
        mapper.DocToDevicePoint(&p, m_pts[m_nPoints - 1]);
        // Marks the last placed point with a square of 5 by 5 pixels around it. DSTINVERT flips
        // the pixels, so drawing the mark a second time takes it away.
        pDC->PatBlt(p.x - 2, p.y - 2, 5, 5, DSTINVERT);
    }
}

bool CExtrudeSketcher::Finish(CDC* pDC, const LongPoint* current) {
    CSketcher::Finish(pDC, current);
    const std::vector<LongPoint> path = Path(false);
    std::vector<LongPoint> sideA;
    std::vector<LongPoint> sideB;
    // Without a band the tool leaves before the edit step is opened and before the shape is
    // touched.
    if (!BandSides(path, sideA, sideB)) return false;
    CEditStep step(*m_edit, IDS_ACTION_EXTRUDE);

    // The clicked edge runs from s to t; the band leaves it between them. The side that starts
    // nearer to s follows the outline out of s, the other comes back to t.
    const int count = m_pShape->GetEdgeCount();
    int clicked = -1;
    LongPoint s = m_e1;
    LongPoint t = m_e2;
    for (int i = 0; i < count && clicked < 0; ++i) {
        // Each edge fetched in this search is released again at once; the chains below fetch their
        // own. If no edge ends at m_e2, clicked stays -1 and s and t keep the clicked ends.
        std::unique_ptr<CEdge> edge(m_pShape->GetEdge(i));
        if (edge != nullptr && edge->GetEnd() == m_e2) {
            clicked = i;
            s = edge->GetStart();
            t = edge->GetEnd();
        }
    }
    const double da = VectorLengthD(Minus(sideA.front(), s));
    const double db = VectorLengthD(Minus(sideB.front(), s));
    const std::vector<LongPoint>& nearSide = db < da ? sideB : sideA;
    const std::vector<LongPoint>& farSide = db < da ? sideA : sideB;

    CEdgeChain listA;
    CEdgeChain listB;
    // The first chain runs through the edges before the clicked one to s and out along the near
    // side. The second comes back along the far side to t and on through the remaining edges. With
    // no edge found, all of them go into the first.
    const int before = clicked < 0 ? count : clicked;
    for (int i = 0; i < before; ++i) {
        if (CEdge* edge = m_pShape->GetEdge(i)) listA.Append(edge);
    }
    listA.AppendLine(s, nearSide.front());
    listA.AppendPolyline(nearSide, false);
    listB.AppendPolyline(farSide, true);
    listB.AppendLine(farSide.front(), t);
    if (clicked >= 0) {
        for (int i = clicked + 1; i < count; ++i) {
            if (CEdge* edge = m_pShape->GetEdge(i)) listB.Append(edge);
        }
    }

    CObList built;
    // An end cap joins the two chains into one outline. Without it, an open shape falls into two
    // pieces. A closed one stays a single piece but opens at the band's end: the second chain goes
    // in front, so the path runs in along the far side, around the shape and out along the near
    // side.
    if ((m_parallel.endCaps & 2) != 0) {
        listA.AppendLine(nearSide.back(), farSide.back());
        listA.TakeAll(listB);
        if (CVxShape* shape = listA.BuildShape(m_pShape, false)) built.AddTail(shape);
    } else if (!m_pShape->IsClosed()) {
        if (CVxShape* shape = listA.BuildShape(m_pShape, false)) built.AddTail(shape);
        if (CVxShape* shape = listB.BuildShape(m_pShape, false)) built.AddTail(shape);
    } else {
        listA.PutInFront(listB);
        if (CVxShape* shape = listA.BuildShape(m_pShape, false)) built.AddTail(shape);
    }
    if (built.IsEmpty()) {
        step.Commit();
        return false;
    }

    // The built shapes take the shape's place and its links: cut in two, the vertices before the
    // cut keep theirs on the first piece and the others go to the second; then the vertices the
    // extrusion put in move the links of those after them on.
    const int grow = std::max(2, m_nPoints);
    const int split = clicked >= 0 ? clicked + 1 : count + 1;
    CKestraneDoc* drawing = m_edit->GetDocument();
    // The old shape leaves the selection before it is replaced; the built ones are selected at the
    // end.
    m_edit->DeselectShape(m_pShape);
    drawing->ReplaceShapeKeepingLinks(m_pShape, built, split);
    CLayer* layer = drawing->GetActiveLayer();
    if (built.GetCount() == 1) {
        // Both sides put their vertices in front of the old vertex clicked + 1. With a capped
        // single segment on edge 1, old vertex 2 now follows 0, 1 and four new ones, so its links
        // move on by 4 to 6.
        if (clicked >= 0) layer->ShiftVertexLinks(static_cast<CVxShape*>(built.GetHead()), clicked + 1, 2 * grow);
    } else {
        // The second piece begins with the far side's vertices, followed by old vertex split. With
        // edge 2 clicked and a single segment, split is 3 and grow is 2, so links on vertex 3 move
        // by -1 to vertex 2.
        layer->ShiftVertexLinks(static_cast<CVxShape*>(built.GetTail()), 0, grow - split);
    }
    for (POSITION pos = built.GetHeadPosition(); pos != nullptr;)
        m_edit->SelectShape(static_cast<CVxShape*>(built.GetNext(pos)), true);
    step.Commit();
    return true;
}
