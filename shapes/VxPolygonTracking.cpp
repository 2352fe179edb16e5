// CVxPolygonShape: dragging handles, coordinate editing and the sibling-format record.
#include "shapes/VxPolygonShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/LinkVertex.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "resources/resource.h"

#include <afxcoll.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace {

// Title "Edit Coordinates:", rows "X" and "Y" (lengths).
constexpr int32_t kPolygonCoordFields[] = {639, 2, 640, 4, 624, 4, 0, 0};

// Measure kinds (label 820 + kind): "XA = ", "XB = ", "A° = ", "B° = ".
enum { kMeasureXA = 5, kMeasureXB = 6, kMeasureAngleA = -1, kMeasureAngleB = -2 };

// The record's length field is 16 bits.
constexpr size_t kMaxRecordLength = 0xFFFF;

// Entry flags of the sibling record: a stored vertex, another point on the curve, a control.
constexpr uint8_t kVertexFlag = 0x81;
// The outline of a smoothed shape gets this flag on its start and on the end of each curve
// segment, so outline entries 0, 3, 6 and so on carry it.
constexpr uint8_t kOnCurveFlag = 0x01;
constexpr uint8_t kControlFlag = 0x00;

// With Shift, a move keeps to the horizontal or vertical through the point it started from.
LongPoint Constrained(const LongPoint& target, const LongPoint& from, bool shift) {
    // The larger of the two offsets wins and a tie keeps the move horizontal. From (10, 10) to
    // (13, 20) the offsets are 3 and 10, so x stays 10 and the result is (10, 20). The subtraction
    // is done in 64 bits because the difference of two 32-bit coordinates can overflow.
    if (!shift) return target;
    if (std::llabs(int64_t{target.x} - from.x) < std::llabs(int64_t{target.y} - from.y)) return {from.x, target.y};
    return {target.x, from.y};
}

// A segment next to the dragged handle, by vertex indexes: "to" is its end at the handle.
struct SideIndexes {
    // The far end. It may be -1, or n and above, until SideEnds wraps or rejects it.
    int from;
    int to;
};

// Sides A and B of a handle: of vertex h, the segments before and after it; of the middle of
// segment k, the segments before and after that one.
std::array<SideIndexes, 2> AdjacentSides(int h, int n) {
    // Handles 0 to n - 1 are vertices, and from n on they are segment middles. Callers rule out a
    // negative h and n = 0 first.
    if (h < n) return {{{h - 1, h}, {h + 1, h}}};
    const int k = h % n;
    // Both ends of segment k move with the drag, so each side ends at its own end of the segment.
    // With n = 4, handle 4 gives k = 0 and the sides 3 to 0 (written as -1 to 0) and 2 to 1.
    return {{{k - 1, k}, {k + 2, k + 1}}};
}

// The ends of a side; false when it does not exist (indexes wrap only on a closed shape).
bool SideEnds(const std::vector<LongPoint>& t, const SideIndexes& side, bool closed, LongPoint& from, LongPoint& to) {
    const int n = static_cast<int>(t.size());
    if (n < 2) return false;
    // An open shape has no segment from its last vertex back to its first, so an index outside the
    // list means there is no side here.
    if (!closed && (side.from < 0 || side.to < 0 || side.from >= n || side.to >= n)) return false;
    // The remainder of a negative number is negative in C++, hence the second step: with n = 4, -1
    // gives -1, then 3.
    from = t[static_cast<size_t>(((side.from % n) + n) % n)];
    to = t[static_cast<size_t>(((side.to % n) + n) % n)];
    return true;
}

// One adjacent segment of the read-out: its length and its direction toward the dragged handle.
struct SideMeasure {
    bool exists = false;
    int32_t length = 0;
    int32_t angle = 0;
};

// Measures the side on the points it is given. During a drag these are the context's moved copies,
// so the read-out follows the pointer.
SideMeasure Side(const std::vector<LongPoint>& t, const SideIndexes& indexes, bool closed) {
    SideMeasure side;
    LongPoint a;
    LongPoint b;
    if (!SideEnds(t, indexes, closed, a, b)) return side;
    side.exists = true;
    // The vector runs from the far end to the handle, and swapping a and b would turn the angle by
    // half a circle.
    side.length = VectorLength(b - a);
    side.angle = VectorAngle(b - a);
    return side;
}

// DrawTrack adds the side markers only when this holds. A process without a main window gets
// false.
bool MainWindowShown() {
    const CWnd* frame = AfxGetMainWnd();
    return frame != nullptr && ::IsWindowVisible(frame->GetSafeHwnd());
}

}  // namespace

// The drag works on a copy of the vertices, so the shape keeps its own until EndTrack. For a
// rotation, parameter must point to RotationParams, and the copy is turned here, ready to draw
// without a call to Track. The caller owns the returned context.
CTrackContext* CVxPolygonShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CPolyTrackContext(handle, parameter);
    context->m_points.assign(m_points.begin(), m_points.end());
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        const LongPoint centre = GetRotationCentre(rotation);
        for (LongPoint& p : context->m_points) p = RotatePoint(p, rotation.angle, centre);
    }
    return context;
}

// Moves the context's points only. For a whole-shape move, x and y are an offset added to what
// earlier calls have moved; for a vertex or a segment middle they are the position the handle
// should take. The context must come from this class's CreateTrackContext, as the cast is
// unchecked.
void CVxPolygonShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CPolyTrackContext&>(context);
    std::vector<LongPoint>& t = c.m_points;
    const int n = static_cast<int>(t.size());
    const int h = c.m_handle;
    const LongPoint pointer{x, y};
    if (h == CTrackContext::kWholeShape) {
        for (LongPoint& p : t) p = p + pointer;
        return;
    }
    // m_points is indexed below with indexes checked against the copy, so the two lists must have
    // the same length.
    if (h < 0 || n == 0 || n != GetVertexCount()) return;
    if (h < n) {
        // Shift measures from the stored vertex, which stays put during the drag, so the choice of
        // axis doesn't depend on earlier calls.
        t[static_cast<size_t>(h)] = Constrained(pointer, m_points[static_cast<size_t>(h)], c.m_shift != 0);
        return;
    }
    const size_t k = static_cast<size_t>(h % n);
    const size_t k2 = static_cast<size_t>((h % n + 1) % n);
    const LongPoint target = Constrained(pointer, HalfwayPoint(m_points[k], m_points[k2]), c.m_shift != 0);
    // The offset is taken from where the middle is now in the copy, so repeated calls land on the
    // target instead of adding up. Both ends get the same offset, which keeps the segment's length
    // and direction.
    const LongPoint d = target - HalfwayPoint(t[k], t[k2]);
    t[k] = t[k] + d;
    t[k2] = t[k2] + d;
}

// Lengths go to fields 0 and 1, angles to fields 2 and 3. A side that does not exist leaves its
// two fields untouched.
void CVxPolygonShape::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr || m_kind == kBezier || m_kind == kCubic) return;
    const auto& c = static_cast<const CPolyTrackContext&>(context);
    const int n = static_cast<int>(c.m_points.size());
    const int h = c.m_handle;
    if (h < 0 || n == 0) return;
    const std::array<SideIndexes, 2> sides = AdjacentSides(h, n);
    SideMeasure a = Side(c.m_points, sides[0], IsClosed());
    SideMeasure b = Side(c.m_points, sides[1], IsClosed());
    // At the first vertex of an open shape only the second side exists; the swap shows it as A, so
    // a lone side is never labelled B.
    if (!a.exists) std::swap(a, b);
    CShapeView& view = *context.m_view;
    if (a.exists) {
        view.SetMeasureField(0, kMeasureXA, a.length);
        view.SetMeasureField(2, kMeasureAngleA, a.angle);
    }
    if (b.exists) {
        view.SetMeasureField(1, kMeasureXB, b.length);
        view.SetMeasureField(3, kMeasureAngleB, b.angle);
    }
}

void CVxPolygonShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CPolyTrackContext&>(context);
    const std::vector<LongPoint>& t = c.m_points;
    if (t.empty()) return;
    // Fewer than three points are drawn as straight lines, even for the smoothed kinds.
    const bool curved = (m_kind == kSmoothedFreehand || m_kind == kSmoothedPolygon) && t.size() >= 3;
    if (!curved) {
        dc.MoveTo(t[0]);
        for (size_t i = 1; i < t.size(); ++i) dc.LineTo(t[i]);
        if (IsClosed()) dc.LineTo(t[0]);
        const bool straight = m_kind == kFreehand || m_kind == kPolygon || m_kind == kParallel;
        if (c.m_handle >= 0 && straight && MainWindowShown()) DrawTrackMarkers(dc, c);
        return;
    }
    const std::vector<BezierSegment> chain =
        m_kind == kSmoothedFreehand ? SmoothedFreehandChain(t, IsClosed()) : SmoothedPolygonChain(t, IsClosed());
    if (chain.empty()) return;
    dc.MoveTo(chain[0].p[0]);
    // Each segment starts where the one before ended, so only its two controls and its end are
    // passed on.
    for (const BezierSegment& s : chain) dc.PolyBezierTo(&s.p[1]);
}

void CVxPolygonShape::DrawTrackMarkers(CDrawingContext& dc, const CPolyTrackContext& context) const {
    const int n = static_cast<int>(context.m_points.size());
    if (context.m_handle < 0 || n == 0) return;
    // The first side that exists is A, as in the read-out.
    const UINT markers[] = {IDB_MARKER_A, IDB_MARKER_B};
    size_t drawn = 0;
    for (const SideIndexes& side : AdjacentSides(context.m_handle, n)) {
        LongPoint farEnd;
        LongPoint nearEnd;
        if (!SideEnds(context.m_points, side, IsClosed(), farEnd, nearEnd)) continue;
        const LongPoint half = HalfwayPoint(nearEnd, farEnd) - nearEnd;
        // Half of the half vector puts the marker a quarter along the side, nearer the handle.
        // From (20, 20) toward (20, 60) the half is (0, 20) and the marker sits at (20, 30).
        const LongPoint quarter{nearEnd.x + (half.x >> 1), nearEnd.y + (half.y >> 1)};
        dc.DrawMarkerBitmap(quarter, markers[drawn++]);
    }
}

// Moves the other vertices of this shape that are linked with the given one onto it. It reads the
// target from m_points, so the dragged position must be stored first.
void CVxPolygonShape::JoinLinkedVertices(const CLinkVertexList& links, int vertex) {
    if (vertex < 0 || vertex >= GetVertexCount()) return;
    CDWordArray group;
    links.CollectGroupVertices(group, this, vertex);
    const LongPoint target = m_points[static_cast<size_t>(vertex)];
    for (INT_PTR i = 0; i < group.GetSize(); ++i) {
        const int other = static_cast<int>(group[i]);
        // The links are kept apart from the shape, so an index is checked against the present
        // vertex count before use.
        if (other != vertex && other >= 0 && other < GetVertexCount()) m_points[static_cast<size_t>(other)] = target;
    }
}

// Stores the dragged copy in the shape. Linked vertices are joined after that, since they take the
// stored position, and the extent comes last because joining can change it too. A copy with a
// different number of points is dropped whole.
void CVxPolygonShape::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CPolyTrackContext&>(context);
    const int n = GetVertexCount();
    if (static_cast<int>(c.m_points.size()) != n) return;
    for (int i = 0; i < n; ++i) SetVertex(i, c.m_points[static_cast<size_t>(i)]);
    const int h = c.m_handle;
    if (context.m_view != nullptr && h >= 0 && n > 0) {
        const CLinkVertexList& links = context.m_view->GetActiveLinkVertices();
        if (h < n) {
            JoinLinkedVertices(links, h);
        } else {
            // Dragging a middle moved both ends of the segment, so the links of each are followed.
            JoinLinkedVertices(links, h % n);
            JoinLinkedVertices(links, (h % n + 1) % n);
        }
    }
    UpdateExtent();
}

const int32_t* CVxPolygonShape::GetCoordFields() const { return kPolygonCoordFields; }

void CVxPolygonShape::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    const int n = GetVertexCount();
    if (index < 0 || n == 0) return;
    // An index from n on means the middle of segment index - n: with four vertices, 5 is halfway
    // between vertices 1 and 2.
    const LongPoint p = index < n ? At(index) : HalfwayPoint(At(index - n), At(index - n + 1));
    record.values[0].length = p.x;
    record.values[1].length = p.y;
}

void CVxPolygonShape::SetCoords(const CoordRecord& record, int& index) {
    const int n = GetVertexCount();
    if (index >= 0 && n > 0) {
        const LongPoint p{record.values[0].length, record.values[1].length};
        if (index < n) {
            SetVertex(index, p);
        } else {
            const int k = index % n;
            const int k2 = (k + 1) % n;
            // Computed once, before either end changes; taken again after the first SetVertex it
            // would be too small for the second. Moving the middle (10, 5) to (12, 5) gives (2, 0)
            // for both ends.
            const LongPoint d = p - HalfwayPoint(At(k), At(k2));
            SetVertex(k, At(k) + d);
            SetVertex(k2, At(k2) + d);
        }
    }
    CVxShape::SetCoords(record, index);
}

// Returns 0 and writes nothing for the kinds this record can't hold, otherwise 1.
int CVxPolygonShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    if (m_kind < kFreehand || m_kind > kSmoothedPolygon) return 0;
    // Indexed by the kind itself, so the order here must follow the kind values.
    static constexpr uint16_t kTypes[] = {kFreehandRecord, kPolygonRecord, kSmoothedFreehandRecord,
                                          kSmoothedPolygonRecord};
    const size_t n = m_points.size();
    // Files keep a smoothed polygon as its curve's outline, from which the reader counts the
    // points; one too short to curve has no outline and is stored as the polygon it draws.
    const bool smoothed = IsCurved();
    const int32_t kind = smoothed || m_kind < kSmoothedFreehand ? m_kind : m_kind - (kSmoothedFreehand - kFreehand);
    std::vector<LongPoint> entries;
    std::vector<uint8_t> flags;
    // Points for a straight kind, curve segments for a smoothed one. A number too big for 16 bits
    // also makes the record too long, so WritePointsRecord refuses it before the cut value is
    // written.
    int16_t count = static_cast<int16_t>(n);
    if (smoothed) {
        const std::vector<BezierSegment> chain = GetChain();
        count = static_cast<int16_t>(chain.size());
        entries.push_back(chain.empty() ? (n > 0 ? m_points[0] : kNullPoint) : chain[0].p[0]);
        flags.push_back(kOnCurveFlag);
        for (const BezierSegment& s : chain) {
            // Three entries per segment after the one starting point: a closed triangle with 3
            // segments has 1 + 9 = 10 outline entries, followed by its 3 vertices.
            entries.insert(entries.end(), {s.p[1], s.p[2], s.p[3]});
            flags.insert(flags.end(), {kControlFlag, kControlFlag, kOnCurveFlag});
        }
        if (kind == kSmoothedFreehand && !IsClosed() && !chain.empty()) {
            // The doubled ends of an open freehand chain are its vertices.
            flags[0] = flags[1] = kVertexFlag;
            flags[flags.size() - 1] = flags[flags.size() - 2] = kVertexFlag;
        }
    }
    // The vertices follow the outline and have no entry in flags, so they keep the mark
    // PutMarkedPoints gives them.
    entries.insert(entries.end(), m_points.begin(), m_points.end());
    return WritePointsRecord(context, kTypes[kind], count, entries, flags, form);
}

int CVxPolygonShape::WritePointsRecord(DrawingFileContext& context, uint16_t type, int16_t count,
                                       std::span<const LongPoint> entries, const std::vector<uint8_t>& flags,
                                       RecordForm form) {
    const size_t body = static_cast<size_t>(BodyStart(form, true));
    const size_t points = body + PointListLayout::kPoints;
    const size_t length = points + kTaggedPointSize * entries.size();
    // Refused before a byte is written: a shape left out would be lost without a word.
    if (length > kMaxRecordLength) AfxThrowFileException(CFileException::genericException);
    RecordBytes record(length);
    StartFilledRecord(context, record.data(), form, type);
    record[body + PointListLayout::kClosed] = IsClosed() ? 1 : 0;
    std::memcpy(record.data() + body + PointListLayout::kCount, &count, sizeof count);
    PutMarkedPoints(record.data() + points, entries.data(), static_cast<int>(entries.size()));
    // Runs after PutMarkedPoints, which would otherwise overwrite these flags.
    for (size_t i = 0; i < flags.size() && i < entries.size(); ++i) record[points + kTaggedPointSize * i + 1] = flags[i];
    uint8_t* cursor = record.data();
    // Everything above is filled in the machine's byte order and swapped in place here, so no
    // field may be set or read as a number after this. The cursor must pass the parts in layout
    // order.
    SwapRecordHead(cursor, form, true);
    // Steps over the closed flag, a single byte that needs no swapping, to reach the count.
    cursor += 2;
    SwapShorts(cursor, 1);
    SwapFlaggedPoints(cursor, static_cast<int>(entries.size()));
    context.WriteRecord(record.data(), length);
    WriteSiblingInfo(context);
    return 1;
}
