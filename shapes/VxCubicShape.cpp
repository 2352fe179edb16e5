/*
 * Draws, hit-tests, measures and stores a smooth Bezier curve that passes through every vertex,
 * open or closed. SmoothControlPoints supplies the controls at a vertex from its two neighbours.
 * CubicChain uses it to build the whole curve for drawing, hit testing and the extent, while
 * EdgePoints works out single edges for GetEdge and the area. The two number their pieces
 * differently when the shape is closed: the chain starts at point 1, the edges at point 0. Two
 * points make a straight line, which the chain does not cover.
 */
#include "shapes/VxCubicShape.h"

#include "platform/input/KeyState.h"
#include "shapes/DrawPrim.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <algorithm>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxCubicShape, CVxPolygonShape, 1)

namespace {

// Only ever grows the rectangle, so it must already hold a real point; starting from zeros would
// pull in the origin.
void Include(LongRect& r, const LongPoint& p) {
    r.left = std::min(r.left, p.x);
    r.right = std::max(r.right, p.x);
    r.top = std::min(r.top, p.y);
    r.bottom = std::max(r.bottom, p.y);
}

}  // namespace

// Returns an empty chain for fewer than three points, so callers treat two points separately. An
// open chain has n - 1 segments and runs from the first point to the last. A closed one has n and
// starts at point 1: with four points it is 1-2, 2-3, 3-0, 0-1.
std::vector<BezierSegment> CubicChain(std::span<const LongPoint> points, bool closed) {
    std::vector<BezierSegment> chain;
    const int n = static_cast<int>(points.size());
    if (n < 3) return chain;
    auto at = [&](int i) -> const LongPoint& { return points[static_cast<size_t>(i % n)]; };
    LongPoint c1;
    LongPoint c2;
    SmoothControlPoints(at(0), at(1), at(2), c1, c2);
    // An open end has just one neighbour to smooth with, so the end point doubles as its own
    // control. The last segment does the same.
    if (!closed) chain.push_back({{at(0), at(0), c1, at(1)}});
    LongPoint previous = c2;
    // A closed chain runs three steps past the open one, and the modulo in at() wraps the indices
    // round to the start.
    const int stop = closed ? n + 3 : n;
    for (int i = 3; i < stop; ++i) {
        SmoothControlPoints(at(i - 2), at(i - 1), at(i), c1, c2);
        chain.push_back({{at(i - 2), previous, c1, at(i - 1)}});
        // The control leaving this point belongs to the next segment, so it is carried over; both
        // sides of a vertex thus come from one call and join smoothly.
        previous = c2;
    }
    if (!closed) chain.push_back({{at(n - 2), previous, at(n - 1), at(n - 1)}});
    return chain;
}

void CVxCubicShape::Serialize(CArchive& ar) {
    CVxPolygonShape::Serialize(ar);
    // Checked after the base has read the points, since a curve needs at least two.
    if (ar.IsLoading() && m_points.size() < 2) AfxThrowArchiveException(CArchiveException::badIndex);
}

void CVxCubicShape::CalcExtent(LongRect& out) const {
    if (m_points.empty()) {
        out = {};
        return;
    }
    out = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    if (m_points.size() <= 2) {
        for (const LongPoint& p : m_points) Include(out, p);
        return;
    }
    // A Bezier curve stays within the hull of its four points, so including the controls
    // guarantees that the extent covers the curve, though it may be larger than needed.
    for (const BezierSegment& s : CubicChain(m_points, IsClosed())) {
        for (const LongPoint& p : s.p) Include(out, p);
    }
}

int CVxCubicShape::GetEdgeCount() const {
    const int n = GetVertexCount();
    if (n < 2) return 0;
    return IsClosed() ? n : n - 1;
}

// Reads the neighbours on both sides, so at vertex 0 or n - 1 it makes sense only for a closed
// shape, where At is asked for -1 or n. Callers handle open ends themselves.
void CVxCubicShape::ControlsAt(int i, LongPoint& in, LongPoint& out) const {
    SmoothControlPoints(At(i - 1), At(i), At(i + 1), in, out);
}

// Gives the four Bezier points of the edge from vertex i to i + 1; i must lie within GetEdgeCount.
// Each inner control comes from the vertex at its own end: the outgoing one at i, the incoming one
// at i + 1.
void CVxCubicShape::EdgePoints(int i, LongPoint p[4]) const {
    const int n = GetVertexCount();
    p[0] = At(i);
    p[3] = At(i + 1);
    // With two points there is nothing to smooth, so the controls sit on the end points and the
    // edge is straight.
    if (n == 2) {
        p[1] = p[0];
        p[2] = p[3];
        return;
    }
    LongPoint unused;
    if (!IsClosed() && i == 0) {
        p[1] = p[0];
    } else {
        ControlsAt(i, unused, p[1]);
    }
    if (!IsClosed() && i + 1 == n - 1) {
        p[2] = p[3];
    } else {
        ControlsAt(i + 1, p[2], unused);
    }
}

CEdge* CVxCubicShape::GetEdge(int index) const {
    if (index < 0 || index >= GetEdgeCount()) return nullptr;
    LongPoint p[4];
    EdgePoints(index, p);
    return new CBezierEdge(p[0], p[1], p[2], p[3]);
}

void CVxCubicShape::DrawOutline(CDrawingContext& dc) {
    constexpr int16_t kPen = CDrawingContext::kMarkFromPen;
    if (m_points.size() < 2) return;
    if (m_points.size() == 2) {
        dc.DrawLine(m_points[0], m_points[1]);
        return;
    }
    const std::vector<BezierSegment> chain = CubicChain(m_points, IsClosed());
    // A closed chain begins at point 1, not at point 0.
    if (IsClosed()) dc.MoveTo(m_points[1]);
    for (size_t i = 0; i < chain.size(); ++i) {
        const BezierSegment& s = chain[i];
        // Only the outer ends of an open curve take their mark from the pen: the start of the
        // first segment and the end of the last. Inner joints and closed curves get 0.
        const int16_t first = !IsClosed() && i == 0 ? kPen : int16_t{0};
        const int16_t second = !IsClosed() && i + 1 == chain.size() ? kPen : int16_t{0};
        dc.DrawBezier(s.p[0], s.p[1], s.p[2], s.p[3], first, second);
    }
}

BOOL CVxCubicShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int width = mapper.PenPixelWidth(m_pen.width);
    if (m_points.size() < 2) return FALSE;
    if (m_points.size() < 3) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, m_points[0]);
        mapper.DocToDevicePoint(&b, m_points[1]);
        return HitSegment(pt, a.x, a.y, b.x, b.y, width, kAlignInside);
    }
    const CDrawPrim prim;
    for (const BezierSegment& s : CubicChain(m_points, IsClosed())) {
        POINT device[4];
        // Controls are mapped along with the end points, so the test runs in pixels, the unit of
        // the pen width.
        for (int k = 0; k < 4; ++k) mapper.DocToDevicePoint(&device[k], s.p[k]);
        if (prim.HitBezier(device, pt, width, kAlignCentred)) return TRUE;
    }
    return FALSE;
}

void CVxCubicShape::Explode(CObList& shapes) {
    for (int i = 0; i < GetEdgeCount(); ++i) {
        std::unique_ptr<CEdge> edge(GetEdge(i));
        std::unique_ptr<CVxShape> shape(edge->CreateShape());
        if (shape == nullptr) continue;
        shape->SetPen(m_pen);
        shape->UpdateExtent();
        shape->SetDatumIndex(kDatumDefault);
        shapes.AddTail(shape.get());
        // Released only after AddTail has succeeded, so a throwing insertion does not leak the
        // shape. From then on the list holds the pointer.
        shape.release();
    }
}

// Inserts a vertex where the outline was hit and returns its index, or -1 if nothing was hit.
// Vertices from that index on move up by one.
int CVxCubicShape::AddHandle(const POINT& pt, const CMapper& mapper) {
    const int n = GetVertexCount();
    if (n < 2) return -1;
    const int width = mapper.PenPixelWidth(m_pen.width);
    if (n < 3) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, m_points[0]);
        mapper.DocToDevicePoint(&b, m_points[1]);
        if (!HitSegment(pt, a.x, a.y, b.x, b.y, width, kAlignInside)) return -1;
        LongPoint point;
        // Shift places the new point at the middle of the line instead of under the mouse; this
        // applies only to a two-point shape.
        if (IsKeyDown(VK_SHIFT)) {
            point = HalfwayPoint(m_points[0], m_points[1]);
        } else {
            mapper.DeviceToDocPoint(&point, pt);
        }
        m_points.insert(m_points.begin() + 1, point);
        return 1;
    }
    const CDrawPrim prim;
    const std::vector<BezierSegment> chain = CubicChain(m_points, IsClosed());
    for (size_t k = 0; k < chain.size(); ++k) {
        POINT device[4];
        for (int m = 0; m < 4; ++m) mapper.DocToDevicePoint(&device[m], chain[k].p[m]);
        if (!prim.HitBezier(device, pt, width, kAlignCentred)) continue;
        // The segment's end point: an open chain's segment k ends at point k + 1, a closed
        // chain's at point k + 2 (it starts at point 1).
        const int end = IsClosed() ? static_cast<int>((k + 2) % static_cast<size_t>(n)) : static_cast<int>(k + 1);
        LongPoint point;
        mapper.DeviceToDocPoint(&point, pt);
        // Inserting before the segment's end point keeps the drawing order. For the closing
        // segment of a closed shape the end is 0, so the new point goes to the front, which in the
        // cycle still lies between the last and the first point.
        m_points.insert(m_points.begin() + end, point);
        return end;
    }
    return -1;
}

void CVxCubicShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const std::vector<LongPoint>& t = static_cast<const CPolyTrackContext&>(context).m_points;
    if (t.size() < 2) return;
    if (t.size() == 2) {
        dc.DrawLine(t[0], t[1]);
        return;
    }
    const std::vector<BezierSegment> chain = CubicChain(t, IsClosed());
    dc.MoveTo(chain[0].p[0]);
    // Each call continues from the current position, so only the two controls and the end point
    // are passed; hence the single MoveTo before the loop.
    for (const BezierSegment& s : chain) dc.PolyBezierTo(&s.p[1]);
}

long double CVxCubicShape::GetArea(const ScaleRatio& ratio) const {
    const int edges = GetEdgeCount();
    if (edges == 0) return 0.0L;
    double total = 0.0;
    for (int i = 0; i < edges; ++i) {
        LongPoint p[4];
        EdgePoints(i, p);
        // Each edge adds the signed term of its straight chord and the area between chord and
        // curve.
        total += TrapezoidTerm(ratio, p[0], p[3]) + BezierChordArea(ratio, p[0], p[1], p[2], p[3]);
    }
    // An open curve is closed by a straight line from the last point to the first, so that it
    // encloses an area.
    if (!IsClosed()) total += TrapezoidTerm(ratio, m_points.back(), m_points.front());
    // The sign depends on the direction in which the points run, so it is dropped.
    return total < 0 ? -static_cast<long double>(total) : static_cast<long double>(total);
}

// Writes one list in which neighbouring segments share their end point: point, control, control,
// point and so on, 3 * segments + 1 entries. Four open points give 3 segments and 10 entries; four
// closed points give 4 segments and 13.
int CVxCubicShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    const int n = GetVertexCount();
    if (n < 2) return 0;
    const int segments = IsClosed() ? n : n - 1;
    std::vector<LongPoint> entries;
    entries.reserve(static_cast<size_t>(3 * segments + 1));
    LongPoint in;
    LongPoint out;
    entries.push_back(At(0));
    if (IsClosed()) {
        ControlsAt(0, in, out);
        entries.push_back(out);
    } else {
        entries.push_back(At(0));
    }
    // Inner vertices contribute an incoming control, the point and an outgoing control. A closed
    // shape treats the last vertex as inner too, because the list ends by returning to point 0.
    const int inner = IsClosed() ? n - 1 : n - 2;
    for (int i = 1; i <= inner; ++i) {
        ControlsAt(i, in, out);
        entries.push_back(in);
        entries.push_back(At(i));
        entries.push_back(out);
    }
    if (IsClosed()) {
        // The closing segment arrives at point 0, so this time its incoming control is needed; the
        // outgoing one was written at the start.
        ControlsAt(0, in, out);
        entries.push_back(in);
        entries.push_back(At(0));
    } else {
        entries.push_back(At(n - 1));
        entries.push_back(At(n - 1));
    }
    return WritePointsRecord(context, kRecordType, static_cast<int16_t>(segments), entries, {}, form);
}
