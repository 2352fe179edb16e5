// CVxPolygonShape: DXF output of the polygon family.
#include "shapes/VxPolygonShape.h"

#include "shapes/DxfBezier.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Neighbouring polylines share a vertex, so the loop in WriteDXF advances by 299, not 300.
constexpr size_t kMaxPolylineVertices = 300;
constexpr int kFirstMark = 0x1000;
constexpr int kSecondMark = 0x2000;

// The point that gives an end mark its direction: the next one, or the one after when the next
// lies on the end.
const LongPoint& Toward(const std::vector<LongPoint>& points, size_t end, bool forward) {
    // The end must be index 0 going forward or the last index going backward, and there must be at
    // least two points, or the neighbour lies outside the list.
    const size_t next = forward ? end + 1 : end - 1;
    if (points[next] != points[end] || points.size() < 3) return points[next];
    return points[forward ? end + 2 : end - 2];
}

}  // namespace

void CVxPolygonShape::WriteDXF(const DxfOutput& out, int) {
    const int dash = DxfDashIndex(m_pen);
    // The last condition also sends a smoothed kind with fewer than three vertices down the
    // straight path.
    if (m_kind == kFreehand || m_kind == kPolygon || (m_kind < kBezier && !IsCurved())) {
        if (m_points.empty()) return;
        DxfWritePolylineHead(out, m_pen, IsClosed() ? 1 : 0);
        for (const LongPoint& p : m_points) DxfWriteVertex(out, DxfRelative(p, out.page), dash);
        DxfWriteSeqEnd(out);
        DxfWriteLineType(out.file, dash);
        return;
    }
    std::vector<LongPoint> points;
    const int edges = GetEdgeCount();
    LongPoint last;
    for (int i = 0; i < edges; ++i) {
        std::unique_ptr<CEdge> edge(GetEdge(i));
        if (edge == nullptr) continue;
        // A straight edge becomes a curve whose controls lie on its ends, so one flattening
        // routine serves both edge types.
        LongPoint curve[4] = {edge->GetStart(), edge->GetStart(), edge->GetEnd(), edge->GetEnd()};
        if (edge->GetKind() == CEdge::kBezier) {
            const auto& bezier = static_cast<const CBezierEdge&>(*edge);
            curve[1] = bezier.GetControl1();
            curve[2] = bezier.GetControl2();
        }
        FlattenBezier32(curve, points);
        last = curve[3];
    }
    if (points.empty()) return;
    points.push_back(last);
    // Consecutive polylines, each after the first starting where the one before ended.
    for (size_t from = 0; from + 1 < points.size(); from += kMaxPolylineVertices - 1) {
        // With 600 points the pieces cover 0 to 299, 299 to 598, and 598 to 599.
        const size_t to = std::min(points.size(), from + kMaxPolylineVertices);
        DxfWritePolylineHead(out, m_pen, 0);
        // A piece of two points gets its first vertex twice, so no polyline here has fewer than
        // three vertices.
        if (to - from == 2) DxfWriteVertex(out, DxfRelative(points[from], out.page), dash);
        for (size_t i = from; i < to; ++i) DxfWriteVertex(out, DxfRelative(points[i], out.page), dash);
        DxfWriteSeqEnd(out);
    }
    if (IsClosed() || points.size() < 2) return;
    const int firstMark = m_pen.FirstMark();
    const int secondMark = m_pen.LastMark();
    // Both calls pass their two points in outline order: here the mark sits on the first point,
    // below on the second.
    if (firstMark != 0) DxfWriteEndMarks(out, points.front(), Toward(points, 0, true), firstMark, kFirstMark, m_pen);
    if (secondMark != 0) {
        const size_t end = points.size() - 1;
        DxfWriteEndMarks(out, Toward(points, end, false), points.back(), secondMark, kSecondMark, m_pen);
    }
}
