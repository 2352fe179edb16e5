/*
 * Keeps one list of vertices and works out extent, edges, drawing, hit tests, area and length from
 * it on demand. IsCurved splits nearly all of this work: a curved outline goes through the Bezier
 * pieces of GetChain, a straight one walks the vertices through At, whose wrapping index supplies
 * the closing segment. Nothing derived from the vertices is cached here except the extent, so
 * editing methods such as Smooth and DeleteHandle finish by refreshing it. Methods that create
 * lines or edges hand ownership to the caller.
 */
#include "shapes/VxPolygonShape.h"

#include "platform/input/KeyState.h"
#include "shapes/DrawPrim.h"
#include "shapes/DrawingContext.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/VxLineShape.h"

#include <afxcoll.h>

#include <algorithm>
#include <memory>

// MFC writes the class name and this schema number into archives with each stored class, so
// changing either one affects whether existing files can be read.
IMPLEMENT_SERIAL(CVxPolygonShape, CVxFillShape, 1)

CVxPolygonShape::CVxPolygonShape(int32_t kind, int count, bool closed)
    : m_kind(kind), m_closed(closed ? 1 : 0), m_points(static_cast<size_t>(std::max(count, 0))) {}

bool CVxPolygonShape::HoldsKind(int32_t kind) const { return kind >= kFreehand && kind <= kSmoothedPolygon; }

// Storing and loading must keep the same field order. On loading, the kind, flag and points go
// into the members after the whole point run has been read, so an exception before that leaves
// these three as they were.
void CVxPolygonShape::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_kind << m_closed << static_cast<int32_t>(m_points.size());
        StorePoints(ar, m_points);
        return;
    }
    int32_t kind = 0;
    uint8_t closed = 0;
    int32_t count = 0;
    ar >> kind >> closed >> count;
    // Fewer than two points make no outline, and the drawing files cannot store them.
    if (!HoldsKind(kind) || count < 2) AfxThrowArchiveException(CArchiveException::badIndex);
    m_points = LoadPointRun(ar, static_cast<size_t>(count));
    m_kind = kind;
    // The byte 1 loads as closed and any other value as open, which keeps the member at 0 or 1.
    m_closed = closed == 1 ? 1 : 0;
    // Runs last because the datum can name a vertex and so has to be checked against the loaded
    // points.
    CheckLoadedDatum();
}

// Wraps the index in both directions: with four vertices At(4) is vertex 0 and At(-1) is vertex 3.
// The second modulo is needed because % keeps the sign of a negative index. The list must not be
// empty, as n would then be a zero divisor.
const LongPoint& CVxPolygonShape::At(int i) const {
    const int n = GetVertexCount();
    return m_points[static_cast<size_t>(((i % n) + n) % n)];
}

bool CVxPolygonShape::IsCurved() const {
    return (m_kind == kSmoothedFreehand || m_kind == kSmoothedPolygon) && m_points.size() >= 3;
}

std::vector<BezierSegment> CVxPolygonShape::GetChain() const {
    if (!IsCurved()) return {};
    return m_kind == kSmoothedFreehand ? SmoothedFreehandChain(m_points, IsClosed())
                                       : SmoothedPolygonChain(m_points, IsClosed());
}

// A Bezier curve stays inside the hull of its four control points, so taking those in is enough to
// enclose it. The box may be larger than the curve itself.
void CVxPolygonShape::CalcExtent(LongRect& out) const {
    CVxShape::CalcExtent(out);
    for (const BezierSegment& s : GetChain()) {
        for (const LongPoint& p : s.p) out.UnionPoint(p);
    }
}

void CVxPolygonShape::AdjustExtentForPen(LongRect& r) const {
    AdjustExtentForPenAligned(r, kAlignCentred);
}

void CVxPolygonShape::GetVertex(LongPoint& out, int index) const {
    if (index < 0 || index >= GetVertexCount()) AfxThrowInvalidArgException();
    out = m_points[static_cast<size_t>(index)];
}

// Leaves the extent alone, so a caller can set many vertices and then call UpdateExtent once.
void CVxPolygonShape::SetVertex(int index, const LongPoint& point) {
    if (index < 0 || index >= GetVertexCount()) AfxThrowInvalidArgException();
    m_points[static_cast<size_t>(index)] = point;
}

// Four vertices give 8 handles when closed and 7 when open, as an open outline has one segment
// fewer. The early return for an empty list keeps the open formula from answering -1.
int CVxPolygonShape::GetHandleCount() const {
    const int n = GetVertexCount();
    if (n == 0 || (m_kind != kPolygon && m_kind != kParallel)) return n;
    return IsClosed() ? 2 * n : 2 * n - 1;
}

// A middle handle needs no subtraction of n, because At wraps. With four vertices handle 7 lies
// between At(7), vertex 3, and At(8), vertex 0. The index must stay below GetHandleCount.
void CVxPolygonShape::GetHandle(LongPoint& out, int index) const {
    const int n = GetVertexCount();
    if (index < n) {
        GetVertex(out, index);
        return;
    }
    out = HalfwayPoint(At(index), At(index + 1));
}

// An open smoothed polygon has two pieces fewer than vertices, so four vertices give 2 edges where
// the straight kind gives 3. The lower bound of 0 covers an empty open shape, which would come to
// -1.
int CVxPolygonShape::GetEdgeCount() const {
    const int n = GetVertexCount();
    if (IsClosed()) return n;
    const int open = m_kind == kSmoothedPolygon && IsCurved() ? n - 2 : n - 1;
    return std::max(open, 0);
}

// Answers a new object that the caller must delete, or null for an index out of range or a kind
// above 3. For a smoothed polygon each call builds the whole chain to pick one piece, so walking
// all the edges costs quadratic time.
CEdge* CVxPolygonShape::GetEdge(int index) const {
    if (index < 0 || index >= GetEdgeCount() || m_kind > kSmoothedPolygon) return nullptr;
    if (!IsCurved()) return new CEdge(At(index), At(index + 1));
    const BezierSegment s = m_kind == kSmoothedPolygon ? SmoothedPolygonChain(m_points, IsClosed())[static_cast<size_t>(index)]
                                                       : SmoothedFreehandPiece(m_points, IsClosed(), index);
    return new CBezierEdge(s.p[0], s.p[1], s.p[2], s.p[3]);
}

void CVxPolygonShape::Draw(CDrawingContext& dc) {
    // The fill goes first so that the pen covers its border.
    DrawFill(dc);
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxPolygonShape::DrawOutline(CDrawingContext& dc) {
    constexpr int16_t kPen = CDrawingContext::kMarkFromPen;
    if (m_points.empty() || m_kind == kBezier || m_kind == kCubic) return;
    if (!IsCurved()) {
        dc.DrawPolyline(m_points.data(), GetVertexCount(), IsClosed(), kPen, kPen);
        return;
    }
    const std::vector<BezierSegment> chain = GetChain();
    // A curved shape has at least three vertices and so at least one piece, which keeps this
    // subtraction from wrapping.
    const size_t last = chain.size() - 1;
    if (IsClosed()) {
        // A closed smoothed polygon puts the start mark on the piece leaving the middle of segment 0.
        dc.MoveTo(chain[0].p[0]);
        for (size_t i = 0; i < chain.size(); ++i) {
            const int16_t first = m_kind == kSmoothedPolygon && i == 1 ? kPen : int16_t{0};
            const BezierSegment& s = chain[i];
            dc.DrawBezier(s.p[0], s.p[1], s.p[2], s.p[3], first, 0);
        }
        return;
    }
    if (m_kind == kSmoothedPolygon) dc.MoveTo(m_points[0]);
    for (size_t i = 0; i < chain.size(); ++i) {
        const BezierSegment& s = chain[i];
        // With three vertices an open smoothed polygon is a single piece, which then carries both
        // end marks.
        dc.DrawBezier(s.p[0], s.p[1], s.p[2], s.p[3], i == 0 ? kPen : int16_t{0}, i == last ? kPen : int16_t{0});
    }
}

void CVxPolygonShape::DrawHandles(CDrawingContext& dc) {
    const int n = GetVertexCount();
    // The curve of a smoothed polygon cuts its corners, so lines between the vertices show which
    // polygon shapes it.
    const bool controls = m_kind == kSmoothedPolygon;
    for (int i = 0; i < n; ++i) {
        dc.DrawHandle(m_points[static_cast<size_t>(i)], IsLocked());
        if (!controls) continue;
        if (i == 0) {
            dc.MoveTo(m_points[0]);
        } else {
            dc.LineTo(m_points[static_cast<size_t>(i)]);
        }
    }
    if (controls && IsClosed() && n > 0) dc.LineTo(m_points[0]);
    if (m_kind != kPolygon && m_kind != kParallel) return;
    const int segments = IsClosed() ? n : n - 1;
    for (int i = 0; i < segments; ++i) dc.DrawHandle(HalfwayPoint(At(i), At(i + 1)), IsLocked());
}

// Compares in device pixels, with the pen width converted by the mapper. The interior is not
// looked at here.
BOOL CVxPolygonShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int width = mapper.PenPixelWidth(m_pen.width);
    if (IsCurved()) {
        CDrawPrim prim;
        for (const BezierSegment& s : GetChain()) {
            POINT device[4];
            for (int k = 0; k < 4; ++k) mapper.DocToDevicePoint(&device[k], s.p[k]);
            if (prim.HitBezier(device, pt, width, kAlignCentred)) return TRUE;
        }
        return FALSE;
    }
    if (m_kind > kSmoothedPolygon) return FALSE;
    const int n = GetVertexCount();
    const int segments = IsClosed() ? n : n - 1;
    // On a closed shape i reaches n, and At(n) is vertex 0, which tests the closing segment.
    for (int i = 1; i <= segments; ++i) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, At(i - 1));
        mapper.DocToDevicePoint(&b, At(i));
        if (HitSegment(pt, a.x, a.y, b.x, b.y, width, kAlignCentred)) return TRUE;
    }
    return FALSE;
}

void CVxPolygonShape::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                       const CMapper& mapper) {
    for (int i = GetVertexCount() - 1; i >= 0; --i) {
        POINT device;
        mapper.DocToDevicePoint(&device, m_points[static_cast<size_t>(i)]);
        if (!PtNearPoint(device, pt)) continue;
        // The two arrays grow in step: an index and the shape it belongs to share one position.
        indexes.Add(static_cast<DWORD>(i));
        shapes.Add(this);
    }
}

// Kind 2 can be smoothed again and again, each time filtering its vertices, while kind 3 cannot.
BOOL CVxPolygonShape::CanSmooth() const { return m_kind <= kSmoothedFreehand && GetVertexCount() >= 3; }

void CVxPolygonShape::Smooth() {
    if (m_kind == kFreehand) {
        m_kind = kSmoothedFreehand;
    } else if (m_kind == kPolygon) {
        m_kind = kSmoothedPolygon;
    } else if (m_kind == kSmoothedFreehand) {
        // Filters the vertices once, every new value from the old ones.
        const ShapePoints old = m_points;
        const int n = GetVertexCount();
        auto was = [&](int i) { return old[static_cast<size_t>(((i % n) + n) % n)]; };
        // The ends of an open outline stay fixed: of five vertices, 1 to 3 are filtered when open
        // and 0 to 4 when closed.
        const int from = IsClosed() ? 0 : 1;
        const int to = IsClosed() ? n - 1 : n - 2;
        for (int i = from; i <= to; ++i) m_points[static_cast<size_t>(i)] = SmoothVertexPoint(was(i - 1), was(i), was(i + 1));
    }
    UpdateExtent();
}

BOOL CVxPolygonShape::CanUnsmooth() const { return m_kind == kSmoothedFreehand || m_kind == kSmoothedPolygon; }

// Brings back the straight kind but not the vertices, so whatever a repeated Smooth filtered stays
// filtered.
void CVxPolygonShape::Unsmooth() {
    if (m_kind == kSmoothedFreehand) m_kind = kFreehand;
    if (m_kind == kSmoothedPolygon) m_kind = kPolygon;
    UpdateExtent();
}

BOOL CVxPolygonShape::CanExplode() const {
    // Smoothed outlines explode into Bezier shapes, which this class cannot make.
    return m_kind == kFreehand || m_kind == kPolygon;
}

void CVxPolygonShape::Explode(CObList& shapes) {
    if (!CanExplode()) return;
    const int n = GetVertexCount();
    const int segments = IsClosed() ? n : n - 1;
    for (int i = 1; i <= segments; ++i) {
        // The unique pointer owns the line until the list has taken it, so an exception from
        // AddTail does not leak it. After that the list's user has to delete it, since a CObList
        // does not own its elements.
        auto line = std::make_unique<CVxLineShape>(At(i - 1), At(i), 0);
        line->SetPen(m_pen);
        line->UpdateExtent();
        line->SetDatumIndex(kDatumDefault);
        shapes.AddTail(line.get());
        line.release();
    }
}

// The vertex goes into this shape itself, so no replacement is handed back.
BOOL CVxPolygonShape::CanAddHandle(CVxShape**) { return TRUE; }

int CVxPolygonShape::AddHandle(const POINT& pt, const CMapper& mapper) {
    const int n = GetVertexCount();
    auto hits = [&](int from, int to) {
        POINT a;
        POINT b;
        mapper.DocToDevicePoint(&a, At(from));
        mapper.DocToDevicePoint(&b, At(to));
        return HitSegment(pt, a.x, a.y, b.x, b.y, 1, m_pen.Alignment());
    };
    int index = -1;
    int from = 0;
    // The first segment hit wins. Segment i - 1 to i takes the new vertex at index i, between its
    // two ends.
    for (int i = 1; i < n && index < 0; ++i) {
        if (hits(i - 1, i)) {
            index = i;
            from = i - 1;
        }
    }
    if (index < 0 && IsClosed() && n > 0 && hits(n - 1, 0)) {
        // The closing segment has no later vertex to insert before, so the new one is appended.
        index = n;
        from = n - 1;
    }
    if (index < 0) return -1;
    LongPoint point;
    if (IsKeyDown(VK_SHIFT)) {
        // Must be worked out before the insertion, after which At(from + 1) would be the new
        // vertex. For the closing segment it wraps to vertex 0.
        point = HalfwayPoint(At(from), At(from + 1));
    } else {
        mapper.DeviceToDocPoint(&point, pt);
    }
    m_points.insert(m_points.begin() + index, point);
    return index;
}

// Two vertices are the fewest that Serialize accepts on loading.
BOOL CVxPolygonShape::CanDeleteHandle() const { return GetVertexCount() > 2; }

// An index out of range changes nothing. The replacement pointer is written just when two vertices
// remain, and the caller then owns the line.
void CVxPolygonShape::DeleteHandle(int index, CVxShape** replacement) {
    if (index < 0 || index >= GetVertexCount()) return;
    m_points.erase(m_points.begin() + index);
    if (GetVertexCount() == 2) {
        m_closed = 0;
        m_fill.kind = kKindNone;
        if (replacement != nullptr) {
            auto line = std::make_unique<CVxLineShape>(m_points[0], m_points[1], 0);
            line->SetPen(m_pen);
            line->UpdateExtent();
            line->SetDatumIndex(kDatumDefault);
            *replacement = line.release();
        }
    }
    UpdateExtent();
    EnsureDatum();
}

BOOL CVxPolygonShape::CanShowArea() const { return m_kind != kBezier && m_kind != kCubic; }

long double CVxPolygonShape::GetArea(const ScaleRatio& ratio) const {
    const int n = GetVertexCount();
    if (n == 0) return 0.0L;
    double total = 0.0;
    if (IsCurved()) {
        const std::vector<BezierSegment> chain = GetChain();
        for (const BezierSegment& s : chain) {
            // The first term measures the piece as if it were its straight chord, the second adds
            // the area between chord and curve.
            total += TrapezoidTerm(ratio, s.p[0], s.p[3]) + BezierChordArea(ratio, s.p[0], s.p[1], s.p[2], s.p[3]);
        }
        // An open chain is closed by a straight line from its last point to its first.
        if (!IsClosed()) total += TrapezoidTerm(ratio, chain.back().p[3], chain.front().p[0]);
    } else {
        // Running to n takes in the side back to vertex 0 even when the shape is open.
        for (int i = 1; i <= n; ++i) total += TrapezoidTerm(ratio, At(i - 1), At(i));
    }
    // The terms are signed by direction, so one of the two windings gives a negative total and the
    // sign is dropped.
    return total < 0 ? -static_cast<long double>(total) : static_cast<long double>(total);
}

double CVxPolygonShape::GetPerimeter(const ScaleRatio& ratio) const {
    if (m_kind >= kSmoothedFreehand && m_kind <= kCubic) return GetLength(ratio);
    const int n = GetVertexCount();
    double total = 0.0;
    for (int i = 1; i < n; ++i) total += WidthToUserUnits(ratio, VectorLength(At(i) - At(i - 1)));
    // Unlike the area, the perimeter counts the closing side just for a closed shape.
    if (IsClosed() && n > 1) total += WidthToUserUnits(ratio, VectorLength(At(0) - At(n - 1)));
    return total;
}
