/*
 * Holds a filled shape as an ordered chain of owned edges and works by walking that chain, beside
 * the extent that the base class keeps. Handles, dragging and typed sizes read the stored extent,
 * so it has to be brought up to date whenever the members change. A corner drag and a typed size
 * both end in MapRect, which carries the members from the old extent to a new rectangle.
 * Exploding, DXF output and record writing turn each member into a temporary shape with the path's
 * pen. Mirroring and flipping also reverse the chain.
 */
#include "shapes/VxMetaPolyShape.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/OwnedShapeList.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include <afxcoll.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

// Registering the class with schema number 1 lets CArchive create the shape by its class name,
// which needs the default constructor.
IMPLEMENT_SERIAL(CVxMetaPolyShape, CVxFillShape, 1)

namespace {

// Title "Meta-Polygon:", then "%" (an integer), "Width" and "Height" (lengths).
constexpr int32_t kCoordFields[] = {642, 3, 643, 2, 609, 4, 610, 4, 0, 0};

// Measure kinds (label 820 + kind): "X = ", "Y = ".
enum { kMeasureX = 1, kMeasureY = 2 };

using EdgePtr = std::unique_ptr<CEdge>;

// New copies of a shape's edges, in order.
std::vector<EdgePtr> EdgesOf(const CVxShape& shape) {
    // Each copy is owned as soon as it is made, so an exception part-way deletes those made so
    // far. Null edges are dropped, so the result can be shorter than GetEdgeCount.
    std::vector<EdgePtr> edges;
    const int n = shape.GetEdgeCount();
    for (int i = 0; i < n; ++i) {
        EdgePtr e(shape.GetEdge(i));
        if (e != nullptr) edges.push_back(std::move(e));
    }
    return edges;
}

// A shape made from a member for output: this path's pen, a fresh extent and the default datum.
std::unique_ptr<CVxShape> MemberShape(const CEdge& edge, const PenModel& pen) {
    std::unique_ptr<CVxShape> shape(edge.CreateShape());
    // An edge that gives no shape is passed over by Explode and WriteRecord, so both can produce
    // fewer shapes than the path has members.
    if (shape == nullptr) return nullptr;
    shape->SetPen(pen);
    shape->UpdateExtent();
    shape->SetDatumIndex(CVxShape::kDatumDefault);
    return shape;
}

}  // namespace

int AddShapeEdges(CEdgeList& list, const CVxShape& shape, bool atTail, bool reversed) {
    // All copies are taken before the list changes, so the shape may itself own the list without
    // the walk running into its own additions.
    std::vector<EdgePtr> edges = EdgesOf(shape);
    if (reversed) {
        // Turning each edge round is half of a reversal; the visiting order chosen below is the
        // other half.
        for (EdgePtr& e : edges) e->Reverse();
    }
    // At the tail the shape's order is kept by appending first to last (reversed: last to first);
    // at the head by prepending last to first (reversed: first to last).
    const bool forward = atTail != reversed;
    const size_t n = edges.size();
    // With edges A, B, C the tail takes A, B, C or, reversed, C, B, A. The head takes C, B, A, so
    // that A ends up first, or, reversed, A, B, C, so that C ends up first.
    for (size_t k = 0; k < n; ++k) {
        EdgePtr& e = edges[forward ? k : n - 1 - k];
        if (atTail) {
            list.AddTail(e.get());
        } else {
            list.AddHead(e.get());
        }
        // Released only once the list holds the pointer: AddTail and AddHead can throw when memory
        // runs out, and the edge would then leak if it had been released earlier.
        e.release();
    }
    return static_cast<int>(n);
}

// Copies pointers, not edges, and sets neither extent nor datum, so a caller follows with
// UpdateExtent and SetDatumIndex.
CVxMetaPolyShape::CVxMetaPolyShape(const CEdgeList& edges) {
    for (POSITION pos = edges.GetHeadPosition(); pos != nullptr;) m_members.AddTail(edges.GetNext(pos));
}

CVxMetaPolyShape::~CVxMetaPolyShape() { DeleteMembers(); }

// Each pointer leaves the list before its edge is deleted, so the list holds no deleted edge and
// can be filled again, as Serialize does.
void CVxMetaPolyShape::DeleteMembers() {
    while (!m_members.IsEmpty()) delete m_members.RemoveHead();
}

void CVxMetaPolyShape::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteCount(static_cast<DWORD_PTR>(m_members.GetCount()));
        for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) ar.WriteObject(m_members.GetNext(pos));
        return;
    }
    // Loading into a path that already has members replaces them.
    DeleteMembers();
    // What was read so far stays a member, so that a refused path deletes it with itself.
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        // The mark has to be taken before the read, as it separates the objects loaded earlier
        // from the one about to come.
        const size_t mark = ar.GetLoadMark();
        // ReadObject raises badClass for an object that is not a CEdge, which is what makes the
        // cast below valid.
        CObject* member = ar.ReadObject(RUNTIME_CLASS(CEdge));
        // A null pointer is a legal entry in an archive and comes back without an exception, so it
        // needs its own test.
        if (member == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
        // A reference to an edge read before would give one edge two owners.
        if (!ar.IsLoadedSince(mark, member)) AfxThrowArchiveException(CArchiveException::badIndex);
        m_members.AddTail(static_cast<CEdge*>(member));
    }
    // A path runs on from each member's end to the next one's start; the native file keeps it as
    // parts joined again that way, so a path broken in between could not be saved and reopened.
    const CEdge* previous = nullptr;
    // Only neighbours are compared, so an open path loads. A member from (0, 0) to (5, 0) followed
    // by one from (6, 0) to (9, 0) is refused.
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        const CEdge* edge = m_members.GetNext(pos);
        if (previous != nullptr && !PointsEqual(previous->GetEnd(), edge->GetStart())) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        previous = edge;
    }
    CheckLoadedDatum();
}

BOOL CVxMetaPolyShape::IsClosed() const {
    // The count comes first for two reasons: GetHead and GetTail must not be called on an empty
    // list, and a single edge that ends at its own start counts as open.
    return m_members.GetCount() > 1 && PointsEqual(m_members.GetHead()->GetStart(), m_members.GetTail()->GetEnd());
}

void CVxMetaPolyShape::GetDefaultDatumPoint(LongPoint& out) const { GetFirstVertex(out); }

void CVxMetaPolyShape::CalcExtent(LongRect& out) const {
    // Without this exit an empty path would answer the inverted rectangle that the union starts
    // from.
    if (m_members.IsEmpty()) {
        out = kZeroRect;
        return;
    }
    // Starting inverted lets the first member's bounds set all four sides, so the origin is not
    // drawn into the extent of a path lying away from it.
    out = LongRect::Inverted();
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        LongRect bounds;
        out.Union(m_members.GetNext(pos)->GetBounds(bounds));
    }
}

void CVxMetaPolyShape::GetFirstVertex(LongPoint& out) const {
    out = m_members.IsEmpty() ? kNullPoint : m_members.GetHead()->GetStart();
}

void CVxMetaPolyShape::GetLastVertex(LongPoint& out) const {
    out = m_members.IsEmpty() ? kNullPoint : m_members.GetTail()->GetEnd();
}

// Reads the stored extent and not the members, so a corner is only as current as the last update
// of the extent.
void CVxMetaPolyShape::GetHandle(LongPoint& out, int index) const { out = m_extent.GetCorner(index); }

CEdge* CVxMetaPolyShape::GetEdge(int index) const {
    // FindIndex answers null for an index outside the list and walks from the head, so asking for
    // the edges one by one costs quadratic time. The caller owns the clone.
    const POSITION pos = m_members.FindIndex(index);
    return pos == nullptr ? nullptr : m_members.GetAt(pos)->Clone();
}

void CVxMetaPolyShape::Draw(CDrawingContext& dc) {
    // The fill goes down first so that the stroke lies over it. The pen is set here because
    // DrawOutline sets none; whoever calls that alone must choose one.
    DrawFill(dc);
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxMetaPolyShape::DrawOutline(CDrawingContext& dc) { dc.DrawEdgeList(m_members, IsClosed() != FALSE); }

BOOL CVxMetaPolyShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        if (m_members.GetNext(pos)->HitTest(pt, mapper)) return TRUE;
    }
    return FALSE;
}

// Adds nothing to either list, so the four extent corners are not reported as hits through this
// method.
void CVxMetaPolyShape::CollectHandleHit(CDWordArray&, CShapeArray&, const POINT&, const CMapper&) {}

void CVxMetaPolyShape::Offset(const LongPoint& v) {
    CVxFillShape::Offset(v);
    // The base call moves the data the base class keeps and this loop the edges; with either left
    // out, extent and outline would part.
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Offset(v);
}

void CVxMetaPolyShape::Scale(const ScaleRatio& ratio, double factor) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Scale(ratio, factor);
    CVxFillShape::Scale(ratio, factor);
}

void CVxMetaPolyShape::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->MapRect(from, to);
    CVxFillShape::MapRect(from, to, replacement);
}

void CVxMetaPolyShape::Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) {
    RotationParams rotation;
    rotation.centreKind = centreKind;
    if (point != nullptr) rotation.point = *point;
    // Resolved once, before anything turns, so that members and base class share one centre;
    // asking again after some members had turned could give another point.
    const LongPoint centre = GetRotationCentre(rotation);
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Rotate(angle, centre);
    // Kind 2 goes with an explicit point, so the base class turns about the centre just found and
    // not about one of its own.
    CVxFillShape::Rotate(angle, 2, &centre);
    EnsureDatum();
}

// Edges A from 0 to 1 and B from 1 to 2 become B from 2 to 1 and A from 1 to 0, so the chain still
// joins but runs the other way.
void CVxMetaPolyShape::ReversePath() {
    CEdgeList reversed(10);
    while (!m_members.IsEmpty()) {
        CEdge* e = m_members.GetTail();
        e->Reverse();
        reversed.AddTail(e);
        m_members.RemoveTail();
    }
    // Moves the pointers into the now empty member list. The local list then frees its nodes only,
    // since a CObList does not delete its elements.
    m_members.AddTail(&reversed);
}

void CVxMetaPolyShape::Mirror(const LongPoint& a, const LongPoint& b) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) m_members.GetNext(pos)->Mirror(a, b);
    ReversePath();
    CVxFillShape::Mirror(a, b);
}

void CVxMetaPolyShape::Flip(uint8_t vertical, const LongPoint* axis) {
    // The axis is given as the sum of opposite sides, twice its position, which avoids halving an
    // odd sum. With left 0 and right 50 the sum is 50, so x = 40 goes to 50 - 40 = 10 and the path
    // stays within its extent.
    const LongPoint sums = axis != nullptr ? *axis
                                           : LongPoint{WrapAdd(m_extent.left, m_extent.right),
                                                       WrapAdd(m_extent.top, m_extent.bottom)};
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;)
        m_members.GetNext(pos)->Flip(vertical != 0, sums);
    ReversePath();
    CVxFillShape::Flip(vertical, &sums);
}

int CVxMetaPolyShape::FindVertexInRect(LongPoint& out, const LongRect& r, int16_t flag) const {
    if ((flag & 0xFFFF) == 0) return -1;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        // The answer is 0 whichever member holds the point; the position comes back in out, and no
        // member index is given.
        if (m_members.GetNext(pos)->FindPointInRect(out, r)) return 0;
    }
    return -1;
}

void CVxMetaPolyShape::Explode(CObList& shapes) {
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
        std::unique_ptr<CVxShape> shape = MemberShape(*m_members.GetNext(pos), m_pen);
        if (shape == nullptr) continue;
        // The list holds the shape before the smart pointer lets go, so a throwing AddTail leaks
        // nothing. After that the list's user has to delete it.
        shapes.AddTail(shape.get());
        shape.release();
    }
}

CTrackContext* CVxMetaPolyShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CMetaTrackContext(handle, parameter);
    // Starting from the extent means that EndTrack without a Track in between maps the extent onto
    // itself.
    context->m_rect = m_extent;
    return context;
}

void CVxMetaPolyShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CMetaTrackContext&>(context);
    const int h = c.m_handle;
    LongRect& t = c.m_rect;
    if (h == CTrackContext::kWholeShape) {
        // For a move, x and y are steps added to the rectangle tracked so far, so calls add up.
        // For a corner they are the pointer's position, and the result is worked out afresh from
        // the extent.
        t = {WrapAdd(t.left, x), WrapAdd(t.top, y), WrapAdd(t.right, x), WrapAdd(t.bottom, y)};
        return;
    }
    if (h < 0 || h > 3) return;
    // Flipping bit 1 pairs corners 0 with 2 and 1 with 3, which are opposite because the corners
    // are numbered round the rectangle.
    const LongPoint fixed = m_extent.GetCorner(h ^ 2);
    // Differences are taken in double, as two 32-bit coordinates can lie further apart than 32
    // bits hold.
    const double w = static_cast<double>(m_extent.right) - m_extent.left;
    const double ht = static_cast<double>(m_extent.bottom) - m_extent.top;
    const double dx = static_cast<double>(x) - fixed.x;
    const double dy = static_cast<double>(y) - fixed.y;
    // A path of no size has no proportions to keep.
    if (w <= 0.0 && ht <= 0.0) return;
    double newW = 0.0;
    double newH = 0.0;
    // The side stretched more leads and the other follows the ratio. For 50 by 30 with the fixed
    // corner at the origin, pointer (100, 31) gives 2.0 against 1.03, so width 100 and height 30 /
    // 50 * 100 = 60. The zero tests keep a flat or upright path from dividing by zero.
    if (ht <= 0.0 || (w > 0.0 && std::fabs(dx) / w > std::fabs(dy) / ht)) {
        newW = std::fabs(dx);
        newH = RoundHalfAway(ht / w * std::fabs(dx));
    } else {
        newH = std::fabs(dy);
        newW = RoundHalfAway(w / ht * std::fabs(dy));
    }
    // The size is laid off from the fixed corner toward the pointer. Dragging handle 2 to the left
    // of that corner makes right smaller than left; the sides are not sorted.
    const LongPoint corner{TruncateToInt32(fixed.x + (dx < 0.0 ? -newW : newW)),
                           TruncateToInt32(fixed.y + (dy < 0.0 ? -newH : newH))};
    // The dragged corner's two sides take the new corner, the others stay on the fixed corner.
    const bool leftSide = h == 0 || h == 3;
    const bool topSide = h == 0 || h == 1;
    t.left = leftSide ? corner.x : fixed.x;
    t.right = leftSide ? fixed.x : corner.x;
    t.top = topSide ? corner.y : fixed.y;
    t.bottom = topSide ? fixed.y : corner.y;
}

void CVxMetaPolyShape::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const LongRect& t = static_cast<const CMetaTrackContext&>(context).m_rect;
    context.m_view->SetMeasureField(0, kMeasureX, WrapSub(t.right, t.left));
    context.m_view->SetMeasureField(1, kMeasureY, WrapSub(t.bottom, t.top));
}

void CVxMetaPolyShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CMetaTrackContext&>(context);
    if (c.m_handle == CTrackContext::kRotation && c.m_parameter != nullptr) {
        // The context keeps just a pointer to the rotation, so the caller's RotationParams must
        // live as long as the tracking.
        const auto& rotation = *static_cast<const RotationParams*>(c.m_parameter);
        const LongPoint centre = GetRotationCentre(rotation);
        for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
            // A clone is turned, so the path keeps its place until the rotation is applied.
            const EdgePtr turned(m_members.GetNext(pos)->Clone());
            turned->Rotate(rotation.angle, centre);
            turned->Draw(dc);
        }
        return;
    }
    const LongRect& t = c.m_rect;
    // Starting at corner 3 lets four lines, to corners 0, 1, 2 and 3, close the rectangle.
    dc.MoveTo(t.GetCorner(3));
    for (int i = 0; i < 4; ++i) dc.LineTo(t.GetCorner(i));
}

void CVxMetaPolyShape::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CMetaTrackContext&>(context);
    // Moves and rotations have negative handles and change nothing here; a corner drag alone is
    // applied.
    if (c.m_handle < 0) return;
    // A copy, because MapRect takes its rectangles by reference and the stored extent may change
    // while it runs.
    const LongRect from = m_extent;
    MapRect(from, c.m_rect, nullptr);
}

long double CVxMetaPolyShape::GetArea(const ScaleRatio& ratio) const {
    // Terms are added with their signs and the absolute value is taken last, so the path's
    // direction hardly shows: terms of 100 give 100.00001, terms of -100 give 99.99999.
    long double sum = 1e-5L;
    for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) sum += m_members.GetNext(pos)->GetAreaTerm(ratio);
    return std::fabs(sum);
}

const int32_t* CVxMetaPolyShape::GetCoordFields() const { return kCoordFields; }

void CVxMetaPolyShape::GetCoords(CoordRecord& record, int& index) const {
    CVxFillShape::GetCoords(record, index);
    // 100 percent tells SetCoords to go by the width and height rows.
    record.values[0].integer = 100;
    record.values[1].length = WrapSub(m_extent.right, m_extent.left);
    record.values[2].length = WrapSub(m_extent.bottom, m_extent.top);
}

void CVxMetaPolyShape::SetCoords(const CoordRecord& record, int& index) {
    CVxFillShape::SetCoords(record, index);
    // Read after the base call, which can move the shape, so that the resize starts from its new
    // place.
    const LongRect from = m_extent;
    const int32_t percent = record.values[0].integer;
    int32_t width = record.values[1].length;
    int32_t height = record.values[2].length;
    // Any other percentage overrides the two lengths: 50 by 30 at 50 percent becomes 25 by 15.
    if (percent != 100) {
        width = RoundHalfAway(static_cast<double>(WrapSub(from.right, from.left)) * percent / 100.0);
        height = RoundHalfAway(static_cast<double>(WrapSub(from.bottom, from.top)) * percent / 100.0);
    }
    const int anchor = index >= 0 && index <= 3 ? index ^ 2 : 0;
    const LongPoint a = from.GetCorner(anchor);
    // The anchor's own sides stay; the rectangle extends away from it.
    const bool anchorLeft = anchor == 0 || anchor == 3;
    const bool anchorTop = anchor == 0 || anchor == 1;
    LongRect to;
    // Handle 1 has anchor 3, the left-bottom corner. For an extent of 50 by 30 at the origin and
    // 200 percent, left stays 0, right becomes 100, bottom stays 30 and top becomes 30 - 60 = -30.
    to.left = anchorLeft ? a.x : WrapSub(a.x, width);
    to.right = anchorLeft ? WrapAdd(a.x, width) : a.x;
    to.top = anchorTop ? a.y : WrapSub(a.y, height);
    to.bottom = anchorTop ? WrapAdd(a.y, height) : a.y;
    MapRect(from, to, nullptr);
}

void CVxMetaPolyShape::WriteDXF(const DxfOutput& out, int endMarks) {
    COwnedShapeList shapes;
    Explode(shapes);
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) shapes.GetNext(pos)->WriteDXF(out, endMarks);
}

// Stops the build when the record layout moves and kRecordLength does not follow.
static_assert(BodyStart(RecordForm::kSibling, true) + MetaPolyLayout::kIds == CVxMetaPolyShape::kRecordLength);

int CVxMetaPolyShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    CMemFile buffer;
    std::vector<uint32_t> ids;
    {
        // Members are written first, into memory, because the composite record that precedes them
        // in the file must name their identities. The scope has to end before that record is
        // written, so that output goes to the file again.
        const MemberWriteScope scope(context, this, &buffer);
        for (POSITION pos = m_members.GetHeadPosition(); pos != nullptr;) {
            std::unique_ptr<CVxShape> shape = MemberShape(*m_members.GetNext(pos), m_pen);
            if (shape == nullptr) continue;
            CVxShape* member = shape.get();
            // Kept to the end of the write, written or not: identities are given by shape, and a
            // shape deleted now could hand its address, and so its identity, to a later one.
            context.AddTemporaryShape(shape.release());
            const int written = member->WriteRecord(context, form);
            if (written > 0) ids.push_back(context.GetShapeId(member));
        }
    }
    // Nothing has reached the file yet, so leaving here writes nothing.
    if (ids.empty()) return 0;

    const size_t n = ids.size();
    const size_t idsAt = static_cast<size_t>(BodyStart(form, true) + MetaPolyLayout::kIds);
    RecordBytes record(idsAt + 4 * n);
    StartFilledRecord(context, record.data(), form, kRecordType);
    uint8_t* body = record.data() + BodyStart(form, true);
    LongPoint first;
    GetFirstVertex(first);
    std::memcpy(body + MetaPolyLayout::kStart, &first, sizeof first);
    body[MetaPolyLayout::kClosed] = IsClosed() ? 1 : 0;
    const auto count = static_cast<uint16_t>(n);
    std::memcpy(body + MetaPolyLayout::kCount, &count, sizeof count);
    std::memcpy(body + MetaPolyLayout::kCountAgain, &count, sizeof count);
    // The fields were filled in native order and are now swapped in place, so these steps must
    // follow the layout exactly. In the sibling form the point lies at 44, the flag byte and its
    // neighbour at 52 are skipped, and three shorts at 54, 56 and 58 lead up to the identities at
    // 60.
    uint8_t* cursor = record.data();
    SwapRecordHead(cursor, form, true);
    SwapPoints(cursor, 1);
    cursor += 2;
    SwapShorts(cursor, 3);
    for (size_t i = 0; i < n; ++i) PutBigEndian32(record.data() + idsAt + 4 * i, ids[i]);
    context.WriteRecord(record.data(), record.size());
    WriteSiblingInfo(context);

    std::vector<uint8_t> members(static_cast<size_t>(buffer.GetLength()));
    buffer.SeekToBegin();
    if (!members.empty()) {
        buffer.Read(members.data(), static_cast<UINT>(members.size()));
        // Written without a new record header, since the buffered members already carry their own
        // lengths.
        context.Write(members.data(), members.size());
    }
    return static_cast<int>(n) + 1;
}

BOOL CVxMetaPolyShape::AppendShape(const CVxShape& shape) {
    // Turned away before its vertices are asked for, as a shape without edges has no ends to join.
    if (shape.GetEdgeCount() <= 0) return FALSE;
    LongPoint p;
    LongPoint q;
    shape.GetFirstVertex(p);
    shape.GetLastVertex(q);
    LongPoint start;
    LongPoint end;
    GetFirstVertex(start);
    GetLastVertex(end);
    int added = 0;
    // The empty test must come first, since an empty path answers the null point, which a shape
    // could meet by chance. Joins at the end are tried before joins at the start, so a shape that
    // closes the path goes to the tail.
    if (m_members.IsEmpty() || PointsEqual(end, p)) {
        added = AddShapeEdges(m_members, shape, true, false);
    } else if (PointsEqual(end, q)) {
        added = AddShapeEdges(m_members, shape, true, true);
    } else if (PointsEqual(start, q)) {
        added = AddShapeEdges(m_members, shape, false, false);
    } else if (PointsEqual(start, p)) {
        added = AddShapeEdges(m_members, shape, false, true);
    } else {
        return FALSE;
    }
    if (added == 0) return FALSE;
    UpdateExtent();
    return TRUE;
}
