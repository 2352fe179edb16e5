/*
 * Keeps a chain of cubic curves in one flat point array and draws, picks, edits, measures and
 * stores it. Reading goes by segment: Segment copies four consecutive points, and drawing, hit
 * testing, exploding and area work from that copy. Editing goes by point index and adds or removes
 * points in threes, which keeps the count at 3k + 1. A drag changes the points held in the track
 * context and leaves the shape's own points alone, so Track can still look up where a control
 * stood before the drag.
 */
#include "shapes/VxBezierShape.h"

#include "platform/input/KeyState.h"
#include "shapes/DrawPrim.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CVxBezierShape, CVxPolygonShape, 1)

namespace {

// The sum is formed in 64 bits, so two large coordinates cannot overflow. The shift rounds down,
// not towards zero: 3 and 0 give 1, -3 and 0 give -2.
LongPoint Halved(const LongPoint& a, const LongPoint& b) {
    return {static_cast<int32_t>((int64_t{a.x} + b.x) >> 1), static_cast<int32_t>((int64_t{a.y} + b.y) >> 1)};
}

}  // namespace

void CVxBezierShape::Serialize(CArchive& ar) {
    CVxPolygonShape::Serialize(ar);
    // The count can be tested only after the base class has read the points. 4, 7 and 10 pass; 5
    // or 6 would leave points at the end that belong to no segment.
    if (ar.IsLoading() && !IsPointCount(GetVertexCount())) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
}

// Does no range check: callers keep j below GetEdgeCount(). Neighbours share an anchor, so point 3
// of segment 0 is also point 0 of segment 1.
void CVxBezierShape::Segment(int j, LongPoint out[4]) const {
    for (int k = 0; k < 4; ++k) out[k] = m_points[static_cast<size_t>(3 * j + k)];
}

void CVxBezierShape::DeviceSegment(int j, const CMapper& mapper, POINT out[4]) const {
    LongPoint p[4];
    Segment(j, p);
    for (int k = 0; k < 4; ++k) mapper.DocToDevicePoint(&out[k], p[k]);
}

// The edge is a new object that the caller must delete. An index out of range gives null.
CEdge* CVxBezierShape::GetEdge(int index) const {
    if (index < 0 || index >= GetEdgeCount()) return nullptr;
    LongPoint p[4];
    Segment(index, p);
    return new CBezierEdge(p[0], p[1], p[2], p[3]);
}

void CVxBezierShape::Draw(CDrawingContext& dc) {
    // The fill goes first so that the outline is drawn over it.
    DrawFill(dc);
    dc.SetPen(m_pen);
    const int segments = GetEdgeCount();
    for (int j = 0; j < segments; ++j) {
        LongPoint p[4];
        Segment(j, p);
        // Just the two free ends of an open chain take the pen's marks. With one segment, j is
        // both first and last and the curve gets both.
        const int16_t first = !IsClosed() && j == 0 ? CDrawingContext::kMarkFromPen : int16_t{0};
        const int16_t second = !IsClosed() && j == segments - 1 ? CDrawingContext::kMarkFromPen : int16_t{0};
        dc.DrawBezier(p[0], p[1], p[2], p[3], first, second);
    }
}

void CVxBezierShape::DrawHandles(CDrawingContext& dc) {
    const int n = GetVertexCount();
    for (int i = 0; i < n; ++i) {
        // For seven points the pen is lifted at 0, 2 and 5, which draws the arms 0-1, 2-3-4 and
        // 5-6 and leaves out the lines between two controls of one segment.
        if (i == 0 || i % 3 == 2) {
            dc.MoveTo(m_points[static_cast<size_t>(i)]);
        } else {
            dc.LineTo(m_points[static_cast<size_t>(i)]);
        }
    }
    for (int i = 0; i < n; ++i) {
        // Comparing with the point before is enough to catch a control lying on its own anchor, on
        // either side of it.
        if (i > 0 && m_points[static_cast<size_t>(i)] == m_points[static_cast<size_t>(i - 1)]) continue;
        dc.DrawHandle(m_points[static_cast<size_t>(i)], IsLocked());
    }
}

void CVxBezierShape::DrawOutline(CDrawingContext& dc) {
    const int segments = GetEdgeCount();
    // An empty shape has no m_points[0] to start from.
    if (segments == 0) return;
    dc.MoveTo(m_points[0]);
    for (int j = 0; j < segments; ++j) dc.PolyBezierTo(&m_points[static_cast<size_t>(3 * j + 1)]);
}

// Tests in device pixels, with the pen width converted to pixels too. Where segments cross, the
// one earlier in the chain wins.
int CVxBezierShape::HitSegmentIndex(const POINT& pt, const CMapper& mapper) const {
    const int width = mapper.PenPixelWidth(m_pen.width);
    const CDrawPrim prim;
    for (int j = 0; j < GetEdgeCount(); ++j) {
        POINT device[4];
        DeviceSegment(j, mapper, device);
        if (prim.HitBezier(device, pt, width, kAlignCentred)) return j;
    }
    return -1;
}

BOOL CVxBezierShape::HitOutline(const POINT& pt, const CMapper& mapper) { return HitSegmentIndex(pt, mapper) >= 0; }

int CVxBezierShape::HitHandle(const POINT& pt, const CMapper& mapper) {
    const int n = GetVertexCount();
    auto isNear = [&](int i) {
        POINT device;
        mapper.DocToDevicePoint(&device, m_points[static_cast<size_t>(i)]);
        return PtNearPoint(device, pt);
    };
    // Two passes, because a control lying exactly on its anchor could otherwise not be picked and
    // pulled out again.
    for (int i = 1; i < n; ++i) {
        if (i % 3 != 0 && isNear(i)) return i;
    }
    for (int i = 0; i < n; i += 3) {
        if (isNear(i)) return i;
    }
    return -1;
}

void CVxBezierShape::Explode(CObList& shapes) {
    for (int j = 0; j < GetEdgeCount(); ++j) {
        auto piece = std::make_unique<CVxBezierShape>(4);
        LongPoint p[4];
        Segment(j, p);
        for (int k = 0; k < 4; ++k) piece->SetVertex(k, p[k]);
        piece->SetPen(m_pen);
        // The extent is worked out from the vertices, so it follows the SetVertex calls.
        piece->UpdateExtent();
        piece->SetDatumIndex(kDatumDefault);
        shapes.AddTail(piece.get());
        // The smart pointer lets go only after AddTail has succeeded; if the list throws, the
        // piece is still freed. From here on the pieces belong to whoever owns the list.
        piece.release();
    }
}

int CVxBezierShape::AddHandle(const POINT& pt, const CMapper& mapper) {
    if (GetVertexCount() < 4) return -1;
    const int j = HitSegmentIndex(pt, mapper);
    if (j < 0) return -1;
    // g is the first control of the hit segment. For j = 1, g is 4, the three new points land at
    // 5, 6 and 7, and the answer is 6, the new anchor.
    const int g = 3 * j + 1;
    const auto at = [&](int i) -> LongPoint& { return m_points[static_cast<size_t>(i)]; };
    // The four points are copied by value because the Shift branch overwrites both controls in
    // place.
    const LongPoint a = at(g - 1);
    const LongPoint c1 = at(g);
    const LongPoint c2 = at(g + 1);
    const LongPoint b = at(g + 2);
    LongPoint inserted[3];
    // Repeated halving splits the cubic at its parameter middle. For one coordinate running 0, 8,
    // 8, 0 the first halves are 4, 8, 4, the next 6, 6, and the anchor 6, giving 0, 4, 6, 6, 6, 4,
    // 0, which traces the same curve up to rounding.
    if (IsKeyDown(VK_SHIFT)) {
        const LongPoint m01 = Halved(a, c1);
        const LongPoint m12 = Halved(c1, c2);
        const LongPoint m23 = Halved(c2, b);
        const LongPoint m012 = Halved(m01, m12);
        const LongPoint m123 = Halved(m12, m23);
        at(g) = m01;
        at(g + 1) = m23;
        inserted[0] = m012;
        inserted[1] = Halved(m012, m123);
        inserted[2] = m123;
    } else {
        // The anchor goes where the user clicked, with controls worked out from its two
        // neighbours. The old controls keep their values, so the curve may change shape.
        LongPoint x;
        mapper.DeviceToDocPoint(&x, pt);
        SmoothControlPoints(a, x, b, inserted[0], inserted[2]);
        inserted[1] = x;
    }
    // Inserting between the two old controls leaves the first with the anchor before it and the
    // second with the anchor after it.
    m_points.insert(m_points.begin() + g + 1, inserted, inserted + 3);
    return g + 2;
}

void CVxBezierShape::DeleteHandle(int index, CVxShape** replacement) {
    if (replacement != nullptr) *replacement = nullptr;
    const int n = GetVertexCount();
    if (index < 0 || index >= n || index % 3 != 0 || n <= 4) return;
    // An end anchor takes the two controls next to it, an inner one the control on either side.
    // With seven points, anchor 0 removes 0 to 2, anchor 3 removes 2 to 4 and anchor 6 removes 4
    // to 6.
    const int first = index == 0 ? 0 : index == n - 1 ? n - 3 : index - 1;
    m_points.erase(m_points.begin() + first, m_points.begin() + first + 3);
    if (m_points.size() == 4) {
        m_closed = 0;
        m_fill.kind = kKindNone;
    }
    UpdateExtent();
}

void CVxBezierShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CPolyTrackContext&>(context);
    std::vector<LongPoint>& t = c.m_points;
    const int n = static_cast<int>(t.size());
    const int i = c.m_handle;
    const LongPoint pointer{x, y};
    // For the whole shape, x and y are a step added to the points as already tracked; for a handle
    // they are its new position.
    if (i == CTrackContext::kWholeShape) {
        for (LongPoint& p : t) p = p + pointer;
        return;
    }
    // The counts must agree because own() uses the tracked index on the shape's points.
    if (i < 0 || i >= n || n != GetVertexCount()) return;
    const auto at = [&](int k) -> LongPoint& { return t[static_cast<size_t>(k)]; };
    const auto own = [&](int k) { return m_points[static_cast<size_t>(k)]; };
    if (i % 3 == 0) {
        const LongPoint d = pointer - at(i);
        at(i) = pointer;
        if (i > 0) at(i - 1) = at(i - 1) + d;
        if (i < n - 1) at(i + 1) = at(i + 1) + d;
        return;
    }
    at(i) = pointer;
    // The opposite control of the same anchor, when there is one.
    int anchor = -1;
    int opposite = -1;
    // The first anchor has no incoming control and the last no outgoing one, so controls 1 and n -
    // 2 have no partner, even in a closed shape.
    if (i % 3 == 1 && i >= 4) {
        anchor = i - 1;
        opposite = i - 2;
    } else if (i % 3 == 2 && i <= n - 5) {
        anchor = i + 1;
        opposite = i + 2;
    }
    if (opposite < 0) return;
    if (c.m_shift != 0) {
        const LongPoint& a = at(anchor);
        // Twice the anchor minus the pointer: anchor 20 and pointer 25 put the other control at
        // 15.
        at(opposite) = {WrapSub(WrapAdd(a.x, a.x), pointer.x), WrapSub(WrapAdd(a.y, a.y), pointer.y)};
    } else {
        at(opposite) = own(opposite);
    }
}

void CVxBezierShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CPolyTrackContext&>(context);
    const std::vector<LongPoint>& t = c.m_points;
    for (size_t j = 0; j + 3 < t.size(); j += 3) {
        // The order matters: the arm is drawn from control to anchor, which leaves the pen at the
        // anchor where the curve has to begin.
        dc.MoveTo(t[j + 1]);
        dc.LineTo(t[j]);
        dc.PolyBezierTo(&t[j + 1]);
        dc.MoveTo(t[j + 2]);
        dc.LineTo(t[j + 3]);
    }
}

// Sums, per segment, the term under its straight chord and the area between chord and curve. The
// sign depends on the direction of travel, so it is dropped at the end. An open chain also gets
// the chord from its last point back to its first.
long double CVxBezierShape::GetArea(const ScaleRatio& ratio) const {
    const int segments = GetEdgeCount();
    if (segments == 0) return 0.0L;
    double total = 0.0;
    for (int j = 0; j < segments; ++j) {
        LongPoint p[4];
        Segment(j, p);
        total += TrapezoidTerm(ratio, p[0], p[3]) + BezierChordArea(ratio, p[0], p[1], p[2], p[3]);
    }
    if (!IsClosed()) total += TrapezoidTerm(ratio, m_points.back(), m_points.front());
    return total < 0 ? -static_cast<long double>(total) : static_cast<long double>(total);
}

// The count handed over is that of segments, not of points.
int CVxBezierShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    return WritePointsRecord(context, kRecordType, static_cast<int16_t>(GetEdgeCount()), m_points, {}, form);
}
