/*
 * Edits, draws, measures and saves a filled rectangle kept as four already turned corners plus the
 * angle. Work that needs straight sides turns the corners back by the angle, changes them there
 * and turns them forward again. A drag runs from CreateTrackContext through Track to EndTrack: the
 * first two touch just the copy in the context, and EndTrack writes it to the shape. MapRect,
 * Mirror and SetCoords settle the corners first and refresh extent and datum after. Edits that a
 * rectangle cannot express hand a new polygon to the caller.
 */
#include "shapes/VxRectangle.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/PolygonCurves.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"

#include <afxcoll.h>

#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxRectangle, CVxFillShape, 1)

namespace {

// Title "Rectangle:", rows "Width" and "Height" (lengths).
constexpr int32_t kRectCoordFields[] = {605, 2, 609, 4, 610, 4, 0, 0};

bool IsRightAngleMultiple(int32_t angle) { return angle % kQuarterTurn == 0; }

int32_t RoundedAbs(double v) { return RoundHalfAway(std::fabs(v)); }

// Keeps a value of a saved field for the length of a scope.
template <typename T>
class Restore {
public:
    // Takes the field's value here and writes it back when the scope ends, on an early return or
    // an exception as well. The field is held by reference and has to outlive this object.
    explicit Restore(T& field) : m_field(field), m_saved(field) {}
    ~Restore() { m_field = m_saved; }
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;

private:
    T& m_field;
    T m_saved;
};

}  // namespace

// Derives the side that changed less from the other one. With a source of 40 by 20 and a target of
// 60 by 50, the width changed by 0.5 and the height by 1.5, so the height stays 50 and the width
// becomes 40 / 20 * 50 = 100. On a tie the height decides. Left and top stay in place.
void KeepRectAspect(const LongRect& source, LongRect& target, int32_t angle) {
    if (IsRightAngleMultiple(angle)) return;
    const double sw = WrapSub(source.right, source.left);
    const double sh = WrapSub(source.bottom, source.top);
    if (sw == 0 || sh == 0) return;
    const int32_t tw = WrapSub(target.right, target.left);
    const int32_t th = WrapSub(target.bottom, target.top);
    double w = std::fabs(static_cast<double>(tw));
    double h = std::fabs(static_cast<double>(th));
    const double cw = std::fabs(w / sw - 1);
    const double ch = std::fabs(h / sh - 1);
    if (cw > ch) {
        h = RoundedAbs(sh / sw * w);
    } else {
        w = RoundedAbs(sw / sh * h);
    }
    target.right = tw < 0 ? WrapSub(target.left, static_cast<int32_t>(w)) : WrapAdd(target.left, static_cast<int32_t>(w));
    target.bottom = th < 0 ? WrapSub(target.top, static_cast<int32_t>(h)) : WrapAdd(target.top, static_cast<int32_t>(h));
}

void CVxRectangle::Serialize(CArchive& ar) {
    // The base part goes first in both directions, and the fields are read in the order they are
    // written, so both branches have to change together.
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_kind;
        for (const LongPoint& p : m_corners) ar << p.x << p.y;
        return;
    }
    ar >> m_kind;
    for (LongPoint& p : m_corners) ar >> p.x >> p.y;
    CheckLoadedDatum();
}

int16_t CVxRectangle::GetDefaultDatum() const { return m_kind == kCentreKind ? kDatumCentroid : 0; }

void CVxRectangle::GetVertex(LongPoint& out, int index) const {
    out = index >= 0 && index < 4 ? m_corners[index] : kNullPoint;
}

// Moves one corner and nothing else: until the caller has set the others, the four may form no
// rectangle, and extent and datum are left to the caller. An index outside 0 to 3 is ignored.
void CVxRectangle::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < 4) m_corners[index] = point;
}

// Takes corners and angle as they are at the call, so a reader has to finish the rectangle first.
// A count outside 1 to 4 leaves the earlier values remembered.
void CVxRectangle::RememberStoredFrame(const LongPoint* stored, int count) {
    if (count < 1 || count > 4) return;
    StoredFrame frame;
    for (int i = 0; i < 4; ++i) frame.corners[i] = m_corners[i];
    frame.angle = m_angle;
    frame.count = count;
    for (int i = 0; i < count; ++i) frame.stored[i] = stored[i];
    m_storedFrame.Set(frame);
}

// The comparison is exact, and a false answer leaves stored untouched. Nothing is dropped on a
// mismatch, so a shape brought back to the same corners and angle gets its stored values again.
bool CVxRectangle::GetStoredFrame(LongPoint* stored, int count) const {
    const std::optional<StoredFrame>& frame = m_storedFrame.Get();
    if (!frame || frame->count != count || frame->angle != m_angle) return false;
    for (int i = 0; i < 4; ++i)
        if (frame->corners[i] != m_corners[i]) return false;
    for (int i = 0; i < count; ++i) stored[i] = frame->stored[i];
    return true;
}

// For a side, the index modulo 4 is the corner it starts at: 4 lies between corners 0 and 1, 7
// between 3 and 0. A negative index goes through GetVertex and gives kNullPoint.
void CVxRectangle::GetHandle(LongPoint& out, int index) const {
    if (index < 4) {
        GetVertex(out, index);
        return;
    }
    out = HalfwayPoint(m_corners[index % 4], m_corners[(index + 1) % 4]);
}

CEdge* CVxRectangle::GetEdge(int index) const {
    if (index < 0 || index > 3) return nullptr;
    return new CEdge(m_corners[index], m_corners[(index + 1) % 4]);
}

void CVxRectangle::Draw(CDrawingContext& dc) {
    DrawFill(dc);
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxRectangle::DrawOutline(CDrawingContext& dc) { dc.DrawRect(m_corners[0], m_corners[2], m_angle); }

// Tests in device pixels because the pen width comes in pixels. The stored corners are already
// turned, so the angle plays no part.
BOOL CVxRectangle::HitOutline(const POINT& pt, const CMapper& mapper) {
    const int width = mapper.PenPixelWidth(m_pen.width);
    POINT device[4];
    for (int i = 0; i < 4; ++i) mapper.DocToDevicePoint(&device[i], m_corners[i]);
    for (int i = 0; i < 4; ++i) {
        const POINT& a = device[i];
        const POINT& b = device[(i + 1) % 4];
        if (HitSegment(pt, a.x, a.y, b.x, b.y, width, m_pen.Alignment())) return TRUE;
    }
    return FALSE;
}

void CVxRectangle::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                    const CMapper& mapper) {
    // Side middles are dropped together with misses. Both arrays grow together, so equal positions
    // describe the same hit.
    const int hit = HitHandle(pt, mapper);
    if (hit < 0 || hit > 3) return;
    indexes.Add(static_cast<DWORD>(hit));
    shapes.Add(this);
}

void CVxRectangle::NormalizeCorners() { NormalizeRotatedRect(m_corners, m_angle); }

void CVxRectangle::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // Only a caller that takes a replacement can have the rectangle turned into a polygon.
    if (replacement != nullptr && fromWidth != 0 && fromHeight != 0 && !IsRightAngleMultiple(m_angle)) {
        // The factors are fixed point with 0x10000 for 1: doubling the width alone gives 0x20000
        // against 0x10000. Source sizes of zero are excluded above, since MulDiv cannot divide by
        // them.
        const int32_t sx = ::MulDiv(WrapSub(to.right, to.left), 0x10000, fromWidth);
        const int32_t sy = ::MulDiv(WrapSub(to.bottom, to.top), 0x10000, fromHeight);
        CVxShape* polygon = nullptr;
        if (sx != sy && CanAddHandle(&polygon) && polygon != nullptr) {
            LongPoint datum;
            polygon->SetDatum(GetDatum(datum));
            // The null replacement keeps the polygon from being replaced in turn, with nobody here
            // to pick that up.
            polygon->MapRect(from, to, nullptr);
            polygon->SetDimStr(DetachDimStr());
            // Links still point at this rectangle; the entry lets CVxShape::CommitReplacedShapes
            // move them to the polygon later.
            ReplacedShapeMap::Record(this, polygon);
            *replacement = polygon;
            return;
        }
    }
    LongRect target = to;
    KeepRectAspect(from, target, m_angle);
    CVxShape::MapRect(from, target, replacement);
    NormalizeCorners();
    UpdateExtent();
    EnsureDatum();
}

void CVxRectangle::Mirror(const LongPoint& a, const LongPoint& b) {
    CVxShape::Mirror(a, b);
    while (m_angle >= kHalfTurn) m_angle -= kHalfTurn;
    // A half turn lays a rectangle onto itself with opposite corners exchanged, so 225 degrees can
    // become 45 with the same outline. The corners then need their order for the reduced angle.
    NormalizeCorners();
    UpdateExtent();
    EnsureDatum();
}

void CVxRectangle::Flip(uint8_t vertical, const LongPoint* axis) {
    CVxShape::Flip(vertical, axis);
    NormalizeCorners();
    // The flip can bring another corner to the datum's index, so the datum is set from that index
    // again. Negative kinds are left as they are.
    if (m_datumKind >= 0) SetDatumIndex(m_datumKind);
}

void CVxRectangle::Explode(CObList& shapes) {
    for (int k = 1; k <= 4; ++k) {
        auto line = std::make_unique<CVxLineShape>(m_corners[k - 1], m_corners[k % 4], 0);
        line->SetPen(m_pen);
        line->UpdateExtent();
        line->SetDatumIndex(kDatumDefault);
        // The line is released only once it is in the list: if AddTail throws, the unique_ptr
        // still frees it. Afterwards the caller has to delete it.
        shapes.AddTail(line.get());
        line.release();
    }
}

CVxShape* CVxRectangle::MakePolygon(const int* corners, int count) const {
    auto polygon = std::make_unique<CVxPolygonShape>(CVxPolygonShape::kPolygon, count, true);
    for (int i = 0; i < count; ++i) polygon->SetVertex(i, m_corners[corners[i]]);
    polygon->SetPen(m_pen);
    polygon->SetFill(m_fill);
    polygon->UpdateExtent();
    polygon->SetDatumIndex(kDatumDefault);
    return polygon.release();
}

BOOL CVxRectangle::CanAddHandle(CVxShape** replacement) {
    static constexpr int kAll[4] = {0, 1, 2, 3};
    CVxShape* polygon = MakePolygon(kAll, 4);
    if (replacement != nullptr) {
        *replacement = polygon;
    } else {
        delete polygon;
    }
    return TRUE;
}

void CVxRectangle::DeleteHandle(int index, CVxShape** replacement) {
    if (index < 0 || index > 3 || replacement == nullptr) return;
    // Starts behind the deleted corner and goes round, so deleting corner 3 leaves 0, 1, 2.
    const int others[3] = {(index + 1) % 4, (index + 2) % 4, (index + 3) % 4};
    *replacement = MakePolygon(others, 3);
}

// The drag works on copies, so a context that is dropped leaves the rectangle unchanged. For the
// rotation handle a parameter that is not null must point to RotationParams, as the cast is
// unchecked.
CTrackContext* CVxRectangle::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CRectTrackContext(handle, parameter);
    for (int i = 0; i < 4; ++i) context->m_corners[i] = m_corners[i];
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        const LongPoint centre = GetRotationCentre(rotation);
        for (LongPoint& p : context->m_corners) p = RotatePoint(p, rotation.angle, centre);
    }
    return context;
}

// For the whole shape, x and y are a step that adds up over the calls. For a handle they are the
// pointer's position, so repeating a call moves nothing further, rounding aside.
void CVxRectangle::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CRectTrackContext&>(context);
    LongPoint* t = c.m_corners;
    const int h = c.m_handle;
    if (h == CTrackContext::kWholeShape) {
        for (int i = 0; i < 4; ++i) t[i] = t[i] + LongPoint{x, y};
        return;
    }
    if (h < 0 || h > 7) return;
    const int32_t angle = m_angle;
    // A side handle borrows the corner its side starts at, which lies on that side: handle 5
    // measures from corner 1, and only the x part of the distance is used below.
    const int corner = h % 4;
    LongPoint delta = LongPoint{x, y} - t[corner];
    if (angle != 0) {
        // Distance and corners are turned about the origin into the unrotated frame. The way back
        // at the end uses the same centre, so the rectangle does not wander.
        delta = RotateVector(delta, -angle);
        for (int i = 0; i < 4; ++i) t[i] = RotateVector(t[i], -angle);
    }
    if (h < 4 && c.m_shift != 0) {
        // Proportional: the corner slides onto the diagonal the rectangle had before the drag.
        LongPoint c0 = m_corners[0];
        LongPoint c2 = m_corners[2];
        if (angle != 0) {
            c0 = RotateVector(c0, -angle);
            c2 = RotateVector(c2, -angle);
        }
        const int32_t w = WrapSub(c2.x, c0.x);
        const int32_t ht = WrapSub(c2.y, c0.y);
        if (w != 0 && ht != 0) {
            // h ^ 2 gives the opposite corner: 0 and 2 exchange, and so do 1 and 3. A centre
            // rectangle is scaled about its middle.
            const LongPoint anchor = m_kind != kCentreKind ? LongRect(c0.x, c0.y, c2.x, c2.y).GetCorner(h ^ 2)
                                                           : LongPoint{c0.x + (w >> 1), c0.y + (ht >> 1)};
            const LongPoint pointer = angle != 0 ? RotateVector({x, y}, -angle) : LongPoint{x, y};
            const int32_t ax = WrapSub(pointer.x, anchor.x);
            const int32_t ay = WrapSub(pointer.y, anchor.y);
            double absX = std::fabs(static_cast<double>(ax));
            double absY = std::fabs(static_cast<double>(ay));
            const double fw = std::fabs(static_cast<double>(w));
            const double fh = std::fabs(static_cast<double>(ht));
            // The relatively smaller extent decides. For a 40 by 20 rectangle anchored at the
            // origin, a pointer at (50, 60) gives 1.25 across and 3 down, so the height becomes 20
            // / 40 * 50 = 25 and the corner lands on (50, 25).
            if (absY / fh > absX / fw) {
                absY = RoundedAbs(fh / fw * absX);
            } else {
                absX = RoundedAbs(fw / fh * absY);
            }
            const LongPoint target{WrapAdd(anchor.x, ax < 0 ? -static_cast<int32_t>(absX) : static_cast<int32_t>(absX)),
                                   WrapAdd(anchor.y, ay < 0 ? -static_cast<int32_t>(absY) : static_cast<int32_t>(absY))};
            delta = target - t[h];
        }
    }
    const int32_t dx = delta.x;
    const int32_t dy = delta.y;
    const int32_t mx = m_kind == kCentreKind ? -dx : 0;  // the opposite side's share
    const int32_t my = m_kind == kCentreKind ? -dy : 0;
    LongPoint& l = t[0];
    LongPoint& r = t[2];
    // Corners 0 and 2 hold the positions of the four sides, so moving them is enough; the other
    // two are rebuilt below. The result may be inverted while the drag lasts, which EndTrack sorts
    // out.
    switch (h) {
    case 0: l.x += dx; l.y += dy; r.x += mx; r.y += my; break;
    case 1: l.x += mx; l.y += dy; r.x += dx; r.y += my; break;
    case 2: l.x += mx; l.y += my; r.x += dx; r.y += dy; break;
    case 3: l.x += dx; l.y += my; r.x += mx; r.y += dy; break;
    case 4: l.y += dy; r.y += my; break;
    case 5: l.x += mx; r.x += dx; break;
    case 6: l.y += my; r.y += dy; break;
    case 7: l.x += dx; r.x += mx; break;
    default: break;
    }
    t[1] = {r.x, l.y};
    t[3] = {l.x, r.y};
    if (angle != 0) {
        for (int i = 0; i < 4; ++i) t[i] = RotateVector(t[i], angle);
    }
}

void CVxRectangle::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const auto& c = static_cast<const CRectTrackContext&>(context);
    context.m_view->SetMeasureField(0, 1, VectorLength(c.m_corners[1] - c.m_corners[0]));
    context.m_view->SetMeasureField(1, 2, VectorLength(c.m_corners[2] - c.m_corners[1]));
}

void CVxRectangle::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CRectTrackContext&>(context);
    dc.MoveTo(c.m_corners[0]);
    for (int i = 1; i <= 4; ++i) dc.LineTo(c.m_corners[i % 4]);
}

void CVxRectangle::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CRectTrackContext&>(context);
    LongPoint t[4];
    for (int i = 0; i < 4; ++i) t[i] = RotateVector(c.m_corners[i], -m_angle);
    LongRect r(t[0].x, t[0].y, t[2].x, t[2].y);
    CShapeView* view = context.m_view;
    if (r.left > r.right) {
        std::swap(r.left, r.right);
        if (view != nullptr) {
            // Past both sides the exchanges combine: a link on corner 0 goes to 1 here and on to 2
            // below, the diagonal corner.
            view->SwapVertexLinks(this, 0, 1);
            view->SwapVertexLinks(this, 2, 3);
        }
    }
    if (r.top > r.bottom) {
        std::swap(r.top, r.bottom);
        if (view != nullptr) {
            view->SwapVertexLinks(this, 0, 3);
            view->SwapVertexLinks(this, 1, 2);
        }
    }
    for (int i = 0; i < 4; ++i) SetVertex(i, RotateVector(r.GetCorner(i), m_angle));
    UpdateExtent();
}

long double CVxRectangle::GetArea(const ScaleRatio& ratio) const {
    return static_cast<long double>(GetUnrotatedWidth(ratio)) * GetUnrotatedHeight(ratio);
}

double CVxRectangle::GetUnrotatedWidth(const ScaleRatio& ratio) const {
    return WidthToUserUnits(ratio, VectorLength(m_corners[1] - m_corners[0]));
}

double CVxRectangle::GetUnrotatedHeight(const ScaleRatio& ratio) const {
    return WidthToUserUnits(ratio, VectorLength(m_corners[2] - m_corners[1]));
}

double CVxRectangle::GetPerimeter(const ScaleRatio& ratio) const {
    return 2 * GetUnrotatedWidth(ratio) + 2 * GetUnrotatedHeight(ratio);
}

const int32_t* CVxRectangle::GetCoordFields() const { return kRectCoordFields; }

void CVxRectangle::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    record.values[0].length = VectorLength(m_corners[0] - m_corners[1]);
    record.values[1].length = VectorLength(m_corners[1] - m_corners[2]);
}

void CVxRectangle::SetCoords(const CoordRecord& record, int& index) {
    CoordRecord r = record;
    const int h = index;
    int d = 0;
    if (h >= 0 && h <= 3) {
        d = (h + 2) % 4;
    } else if (h >= 4 && h <= 7) {
        // A side handle changes one size: top and bottom keep the present width, left and right
        // the present height. Right and bottom hold corner 0, top and left hold corner 2.
        if (h == 4 || h == 6) r.values[0].length = VectorLength(m_corners[0] - m_corners[1]);
        if (h == 5 || h == 7) r.values[1].length = VectorLength(m_corners[1] - m_corners[2]);
        d = h == 5 || h == 6 ? 0 : 2;
    }
    const int32_t w = r.values[0].length;
    const int32_t ht = r.values[1].length;
    LongPoint a;
    LongRect frame;
    if (m_kind != kCentreKind) {
        a = m_corners[d];
        // The frame is laid out unturned around the fixed corner. For d = 3, the left-bottom
        // corner, it reaches w to the right and ht upwards; turning it about that corner leaves
        // the corner in place.
        switch (d) {
        case 0: frame = {a.x, a.y, WrapAdd(a.x, w), WrapAdd(a.y, ht)}; break;
        case 1: frame = {WrapSub(a.x, w), a.y, a.x, WrapAdd(a.y, ht)}; break;
        case 2: frame = {WrapSub(a.x, w), WrapSub(a.y, ht), a.x, a.y}; break;
        default: frame = {a.x, WrapSub(a.y, ht), WrapAdd(a.x, w), a.y}; break;
        }
    } else {
        const LongPoint half{WrapSub(m_corners[2].x, m_corners[0].x) >> 1, WrapSub(m_corners[2].y, m_corners[0].y) >> 1};
        const LongPoint centre = m_corners[0] + half;
        // The middle of the diagonal is the centre at any angle. Turning the frame about this new
        // corner 0 below gives the same rectangle as turning it about the centre.
        a = RotatePoint({WrapSub(centre.x, w >> 1), WrapSub(centre.y, ht >> 1)}, m_angle, centre);
        SetVertex(0, a);
        frame = {a.x, a.y, WrapAdd(a.x, w), WrapAdd(a.y, ht)};
    }
    for (int i = 0; i < 4; ++i) SetVertex(i, RotatePoint(frame.GetCorner(i), m_angle, a));
    UpdateExtent();
    EnsureDatum();
    int none = 0;
    // The base gets the copy with the sizes actually used, and an index of its own so that the
    // caller's index is not changed.
    CVxShape::SetCoords(r, none);
}

void CVxRectangle::WriteDXF(const DxfOutput& out, int) {
    const int dash = DxfDashIndex(m_pen);
    // The flag 1 marks the polyline as closed, so the first corner is not repeated at the end.
    DxfWritePolylineHead(out, m_pen, 1);
    for (const LongPoint& p : m_corners) DxfWriteVertex(out, DxfRelative(p, out.page), dash);
    DxfWriteSeqEnd(out);
}

// The lengths in the header are written out by hand; these checks stop the build if the layout
// gives others.
static_assert(RecordLength(RecordForm::kSibling, true, RectangleLayout::kSize) == CVxRectangle::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, RectangleLayout::kSize) == CVxRectangle::kNativeRecordLength);

int CVxRectangle::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // The buffer has room for the longer native form and starts as zeros. The length written
    // follows the form.
    uint8_t record[kNativeRecordLength] = {};
    StartFilledRecord(context, record, form, m_kind == kCentreKind ? kCentreRecordType : kCornerRecordType);
    PutMarkedPoints(record + BodyStart(form, true) + RectangleLayout::kCorners, m_corners, 4);
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    SwapFlaggedPoints(cursor, 4);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, RectangleLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}

BOOL CVxRectangle::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    const CRuntimeClass* text = CRuntimeClass::FromName("CVxText");
    if (moved != nullptr && text != nullptr && moved->IsKindOf(text)) m_angle = moved->GetAngle();
    // Set up after the angle, which is meant to last, while the kind returns on the way out. With
    // the centre kind, Track would push the opposite corner away.
    Restore<int32_t> kind(m_kind);
    if (m_kind == kCentreKind) m_kind = kCornerKind;
    return CVxShape::UpdateLinkedVertex(view, vertex, moved, handle);
}
