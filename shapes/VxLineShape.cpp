/*
 * Keeps a straight line as two points plus an angle step, and draws, hit-tests, drags, edits and
 * stores it. A drag runs on copies: CreateTrackContext fills a context from the shape, Track
 * changes only that context, DrawTrack and ShowTrackSize read it, and EndTrack copies the result
 * back and renews the extent. A rotation is worked out completely in CreateTrackContext, so it
 * needs no Track call. SetVertex leaves the extent as it was, so its caller must call
 * UpdateExtent.
 */
#include "shapes/VxLineShape.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxPolygonShape.h"

#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxLineShape, CVxShape, 1)

namespace {

// Title "Line:", rows "Length" (a length) and "Angle" (an angle).
constexpr int32_t kLineCoordFields[] = {602, 2, 603, 4, 604, 3, 0, 0};

// Measurement-strip kinds: 1 "X = " as a length, -1 "A° = " as an angle.
constexpr int kMeasureLength = 1;
constexpr int kMeasureAngle = -1;

// Bit flags for the two ends: joined with | where both ends are meant, passed singly when one
// end's mark is written to DXF.
constexpr int kFirstMark = 0x1000;
constexpr int kSecondMark = 0x2000;

}  // namespace

CVxLineShape::CVxLineShape(const LongPoint& start, const LongPoint& end, int32_t angleStep)
    : m_angleStep(angleStep), m_points{start, end} {}

void CVxLineShape::Serialize(CArchive& ar) {
    CVxShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_points[0].x << m_points[0].y << m_points[1].x << m_points[1].y << m_angleStep;
        return;
    }
    ar >> m_points[0].x >> m_points[0].y >> m_points[1].x >> m_points[1].y >> m_angleStep;
    // Needed only on loading: a datum index of 2, for example, must be refused because the line
    // has just vertices 0 and 1.
    CheckLoadedDatum();
}

void CVxLineShape::GetCenter(LongPoint& out) const { out = kNullPoint; }
void CVxLineShape::GetRadii(LongPoint& out) const { out = kNullPoint; }

// Any index other than 1 reads vertex 0, whereas SetVertex ignores an index that is neither 0 nor
// 1.
void CVxLineShape::GetVertex(LongPoint& out, int index) const {
    out = index == 1 ? m_points[1] : m_points[0];
}

void CVxLineShape::SetVertex(int index, const LongPoint& point) {
    if (index == 0 || index == 1) m_points[index] = point;
}

void CVxLineShape::GetHandle(LongPoint& out, int index) const { GetVertex(out, index); }

// Every call allocates a new edge, which the caller must delete.
CEdge* CVxLineShape::GetEdge(int) const { return new CEdge(m_points[0], m_points[1]); }

void CVxLineShape::Draw(CDrawingContext& dc) {
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxLineShape::DrawOutline(CDrawingContext& dc) {
    dc.DrawLine(m_points[0], m_points[1], CDrawingContext::kMarkFromPen, CDrawingContext::kMarkFromPen,
                kFirstMark | kSecondMark);
}

// Compares in device pixels: the point arrives in them, so both ends are mapped and the pen width
// is converted before the test.
BOOL CVxLineShape::HitOutline(const POINT& pt, const CMapper& mapper) {
    POINT a;
    POINT b;
    mapper.DocToDevicePoint(&a, m_points[0]);
    mapper.DocToDevicePoint(&b, m_points[1]);
    return HitSegment(pt, a.x, a.y, b.x, b.y, mapper.PenPixelWidth(m_pen.width), kAlignCentred) ? TRUE : FALSE;
}

// The line itself stays unchanged. With a null replacement the polygon is destroyed again and the
// answer is still TRUE; otherwise the caller takes ownership of it.
BOOL CVxLineShape::CanAddHandle(CVxShape** replacement) {
    auto polygon = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, 2, false);
    polygon->SetVertex(0, m_points[0]);
    polygon->SetVertex(1, m_points[1]);
    polygon->SetPen(m_pen);
    polygon->UpdateExtent();
    polygon->SetDatumIndex(kDatumDefault);
    if (replacement != nullptr) *replacement = polygon.release();
    return TRUE;
}

CTrackContext* CVxLineShape::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CLineTrackContext(handle, parameter);
    context->m_points[0] = m_points[0];
    context->m_points[1] = m_points[1];
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        // Computed once before the loop, so that both ends turn about the same point.
        const LongPoint centre = GetRotationCentre(rotation);
        for (LongPoint& p : context->m_points) p = RotatePoint(p, rotation.angle, centre);
    }
    return context;
}

// For the whole shape x and y are an offset from the shape's stored points, so repeated calls do
// not add up. For end 0 or 1 they are the target position. Any other handle leaves the context as
// it is.
void CVxLineShape::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CLineTrackContext&>(context);
    if (c.m_handle == CTrackContext::kWholeShape) {
        for (int i = 0; i < 2; ++i) c.m_points[i] = m_points[i] + LongPoint{x, y};
        return;
    }
    if (c.m_handle != 0 && c.m_handle != 1) return;
    LongPoint& moving = c.m_points[c.m_handle];
    const LongPoint& other = c.m_points[1 - c.m_handle];
    LongPoint move{WrapSub(x, moving.x), WrapSub(y, moving.y)};
    if (m_angleStep != 0) {
        // Keep only the component of the move along the line.
        const int32_t a = VectorAngle(moving - other);
        // Turning the move by minus the line's angle lays the line on the x axis, where clearing y
        // removes the sideways part. From (0, 0)-(10, -10), dragging end 1 to (20, -10) gives the
        // move (10, 0), which becomes (5, -5), so the end lands on (15, -15).
        LongPoint along = RotateVector(move, WrapSub(0, a));
        along.y = 0;
        move = RotateVector(along, a);
    }
    moving = moving + move;
}

void CVxLineShape::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const auto& c = static_cast<const CLineTrackContext&>(context);
    const int moving = c.m_handle == 0 ? 0 : 1;
    context.m_view->SetMeasureField(0, kMeasureLength, VectorLength(c.m_points[1] - c.m_points[0]));
    context.m_view->SetMeasureField(1, kMeasureAngle,
                                    VectorAngle(c.m_points[moving] - c.m_points[1 - moving]));
}

void CVxLineShape::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CLineTrackContext&>(context);
    dc.MoveTo(c.m_points[0]);
    dc.LineTo(c.m_points[1]);
}

void CVxLineShape::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CLineTrackContext&>(context);
    m_points[0] = c.m_points[0];
    m_points[1] = c.m_points[1];
    UpdateExtent();
}

long double CVxLineShape::GetArea(const ScaleRatio&) const { return 0.0L; }

// A line from (0, 0) to (3, 4) is 5 long and gives 10 at ratio 1:2.
double CVxLineShape::GetLength(const ScaleRatio& ratio) const {
    return WidthToUserUnits(ratio, VectorLength(m_points[1] - m_points[0]));
}

const int32_t* CVxLineShape::GetCoordFields() const { return kLineCoordFields; }

void CVxLineShape::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    record.values[0].length = VectorLength(m_points[0] - m_points[1]);
    record.values[1].angle = VectorAngle(m_points[1] - m_points[0]);
}

void CVxLineShape::SetCoords(const CoordRecord& record, int& index) {
    // The corrected index goes back to the caller and on to the base class call below.
    if (index != 0 && index != 1) index = 1;
    const int b = index;
    const LongPoint anchor = m_points[1 - b];
    const int32_t length = record.values[0].length;
    const int32_t angle = record.values[1].angle;
    // Places the moving end at angle 0 before it is turned about the anchor. The angle runs from
    // vertex 0 to vertex 1, so vertex 1 starts to the right of its anchor and vertex 0 to the
    // left.
    const LongPoint reach{b == 1 ? WrapAdd(anchor.x, length) : WrapSub(anchor.x, length), anchor.y};
    // Must come before the vertex is overwritten, because it compares with the old direction. An
    // unchanged angle keeps the step.
    if (angle != VectorAngle(m_points[1] - m_points[0])) m_angleStep = 0;
    m_points[b] = RotatePoint(reach, angle, anchor);
    UpdateExtent();
    EnsureDatum();
    CVxShape::SetCoords(record, index);
}

void CVxLineShape::WriteDXF(const DxfOutput& out, int) {
    const PenModel pen = m_pen;
    const int firstMark = pen.FirstMark();
    const int secondMark = pen.LastMark();
    LongPoint p1 = m_points[0];
    LongPoint p2 = m_points[1];
    // Marks shorten the line first, then alignment shifts it, then the low style bits lengthen its
    // unmarked ends. The marks themselves are written last, from the unadjusted vertices.
    if (firstMark != 0 || secondMark != 0) DxfShortenForEndMarks(pen, kFirstMark | kSecondMark, p1, p2);
    if ((pen.style & PenModel::kAlignMask) != 0x10) DxfAlignLineEnds(pen, p1, p2);
    if ((pen.style & 0x0F) != 0) {
        const int32_t width = DxfPenWidth(pen) * 0x10000;
        // Widened to 64 bits, since the difference of two int32 coordinates may not fit in 32.
        const int64_t dx = std::llabs(int64_t{p2.x} - p1.x);
        const int64_t dy = std::llabs(int64_t{p2.y} - p1.y);
        if (dx == 0 || dy == 0 || (dx > width && dy > width)) {
            LongPoint e1 = p1;
            LongPoint e2 = p2;
            DxfMoveLineEnds(e1, e2, width / 2, width / 2);
            if (firstMark == 0) p1 = e1;
            if (secondMark == 0) p2 = e2;
        }
    }
    DxfWriteLine(out, pen, p1, p2);
    if (firstMark != 0) DxfWriteEndMarks(out, m_points[0], m_points[1], firstMark, kFirstMark, pen);
    if (secondMark != 0) DxfWriteEndMarks(out, m_points[0], m_points[1], secondMark, kSecondMark, pen);
}

static_assert(RecordLength(RecordForm::kSibling, false, LineLayout::kSize) == CVxLineShape::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, false, LineLayout::kSize) == CVxLineShape::kNativeRecordLength);

int CVxLineShape::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // Sized for the native form, the longer of the two (64 against 62 bytes), so either form fits.
    uint8_t record[kNativeRecordLength] = {};
    StartRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, false);
    const int16_t step = static_cast<int16_t>(m_angleStep);
    std::memcpy(body + LineLayout::kStep, &step, sizeof step);
    PutMarkedPoints(body + LineLayout::kPoints, m_points, 2);
    // The swaps walk the finished record from its start, so their order must follow the layout:
    // head, step, then the two points.
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, false);
    SwapShorts(cursor, 1);
    SwapFlaggedPoints(cursor, 2);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, false, LineLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}

// With the step active, Track would hold a dragged end to the line's direction: an end of a level
// line on y 0 aimed at (7, 7) would stop at (7, 0).
BOOL CVxLineShape::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    // Cleared for the move, back afterwards even when the move throws.
    struct StepPause {
        int32_t& step;
        int32_t saved;
        ~StepPause() { step = saved; }
    } pause{m_angleStep, m_angleStep};
    m_angleStep = 0;
    return CVxShape::UpdateLinkedVertex(view, vertex, moved, handle);
}
