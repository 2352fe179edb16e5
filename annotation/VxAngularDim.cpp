/*
 * Lays out, draws, edits and stores a dimension that measures the angle between two legs running
 * from a vertex. LayoutAngularDim derives the arc, the witness lines and the text placement from
 * four points (pointA, pointB, textPoint and vertex), and the drawing, extent, export and record
 * methods read what it left in the geometry. SetVertex stores a point without a layout, so the
 * derived points are stale until UpdateLayout runs. A drag lays out the track context's geometry
 * at each step, and EndTrack hands it back together with the smaller-angle flag. Angles are
 * fixed-point degrees, 65536 to the degree.
 */
#include "annotation/VxAngularDim.h"

#include "annotation/DimLayout.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeDocument.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxLineShape.h"

#include <afxcoll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxAngularDim, CVxAssocDim, 1)

namespace {

// Title "Angular Dimension:", rows "1st A°", "End A°" (angles) and "Radius" (a length).
constexpr int32_t kCoordFields[] = {629, 3, 631, 3, 632, 3, 618, 4, 0, 0};
// The drawing record has no place for leaderEnd and textAnchor; layout sets them equal to
// lineExtEnd and textPoint, which it does hold.
constexpr int kPointCount = 11;

// The point at distance r from v at angle a.
LongPoint AtAngle(const LongPoint& v, int32_t r, int32_t a) {
    return RotatePointSC({WrapAdd(v.x, r), v.y}, AngleSinCos(a), v);
}

// Rounds to the nearest fixed-point step: 1.5 degrees gives 98304.
int32_t Degrees(double d) { return static_cast<int32_t>(d * 65536.0 + 0.5); }

// Places a witness line on the leg at angle a, from a measured point at distance l to the arc at
// radius r. It starts gap away from the point and runs ext past the arc, outwards or inwards. With
// gap 10 and ext 20, l = 100 and r = 200 give 110 to 220, while l = 200 and r = 100 give 190 to
// 80.
void WitnessAlong(const LongPoint& v, int32_t a, int32_t l, int32_t r, int32_t gap, int32_t ext, LongPoint& start,
                  LongPoint& end) {
    start = AtAngle(v, r <= l ? WrapSub(l, gap) : WrapAdd(l, gap), a);
    // When the gap uses up the whole distance there is no room for a line, and it shrinks to a
    // single point, which WriteDXF skips.
    if (gap < std::abs(WrapSub(l, r))) {
        end = AtAngle(v, r <= l ? WrapSub(r, ext) : WrapAdd(r, ext), a);
    } else {
        end = start;
    }
}

}  // namespace

void LayoutAngularDim(uint8_t smallerAngle, DimGeometry& g, const CMapper& mapper) {
    const LongPoint v = g.vertex;
    const int32_t a0 = VectorAngle(g.pointA - v);
    const int32_t a1 = VectorAngle(g.pointB - v);
    const int32_t d = a1 - a0;
    // Without passing angle zero, the way from a0 to a1 is counter-clockwise when d is positive.
    // That way is taken if its size is the one asked for, else the way round the other side. Legs
    // at 30 and 100 degrees give 70 counter-clockwise for the smaller angle and 290 clockwise for
    // the larger; legs at 10 and 350 give 20 clockwise for the smaller.
    if ((std::abs(d) < kHalfTurn) == (smallerAngle != 0)) {
        g.arcDirection = d < 0 ? kArcClockwise : kArcCounterClockwise;
    } else {
        g.arcDirection = d >= 0 ? kArcClockwise : kArcCounterClockwise;
    }
    // The text's distance from the vertex is the arc's radius, so moving the text also resizes the
    // arc.
    const int32_t r = VectorLength(g.textPoint - v);
    int32_t t = 0;
    if (g.format == nullptr || !g.format->textCentered) {
        t = VectorAngle(g.textPoint - v);
    } else {
        int32_t m = a0 + a1;
        // An arc that passes angle zero needs a full turn added before halving, or the text would
        // land on the opposite side. For 10 to 350 degrees clockwise the sum 360 becomes 720, and
        // half of it normalises to 0, the middle of the arc.
        if ((g.arcDirection == kArcClockwise && a0 <= a1) || (g.arcDirection == kArcCounterClockwise && a1 <= a0)) {
            m += kFullTurn;
        }
        t = NormalizeAngle(m >> 1);
        g.textPoint = v + RotateVector({r, 0}, t);
    }
    const int32_t l0 = VectorLength(g.pointA - v);
    const int32_t l1 = VectorLength(g.pointB - v);
    g.lineStart = AtAngle(v, r, a0);
    g.lineEnd = AtAngle(v, r, a1);
    const int32_t gap = g.standard != nullptr ? StandardToFixed(mapper, g.standard->witnessGap) : 0;
    const int32_t ext = g.standard != nullptr ? StandardToFixed(mapper, g.standard->witnessExtension) : 0;
    WitnessAlong(v, a0, l0, r, gap, ext, g.witness1Start, g.witness1End);
    WitnessAlong(v, a1, l1, r, gap, ext, g.witness2Start, g.witness2End);
    // Both leg angles are now taken relative to the text's direction, so comparing them tells
    // whether the text lies within the arc.
    const int32_t b0 = NormalizeAngle(a0 - t);
    const int32_t b1 = NormalizeAngle(a1 - t);
    // Within the arc no extension is needed. For 30 to 100 degrees counter-clockwise, text at 65
    // gives b0 = 325 and b1 = 35, which is inside; text at 150 gives 240 and 310, which is
    // outside.
    if ((g.arcDirection == kArcClockwise) != (b1 < b0)) {
        g.lineExtEnd = g.lineEnd;
    } else {
        g.lineExtEnd = AtAngle(v, r, t);
        // The extension continues the arc from its nearer end.
        if ((g.arcDirection == kArcClockwise && b1 > kFullTurn - b0) ||
            (g.arcDirection == kArcCounterClockwise && kFullTurn - b1 > b0)) {
            // With the same legs and the text at 0 degrees, b0 = 30 and b1 = 100, so the first leg
            // is nearer. The arc is turned round to run clockwise from 100 to 30 and then on to 0.
            // From here on lineStart lies on pointB's leg, so it must not be taken for pointA's
            // end.
            std::swap(g.lineStart, g.lineEnd);
            g.arcDirection = ToggledArcDirection(g.arcDirection);
        }
    }
    g.leaderEnd = g.lineExtEnd;
    g.textAnchor = g.textPoint;
    g.textAlign = CVxDimStr::kCentred;
    g.textAngle = 0;
}

// MFC creates an object this way before reading it. Until Serialize connects the standard and the
// format, layout works with zero gaps and does not centre the text.
CVxAngularDim::CVxAngularDim() { m_geometry.InitAngular(nullptr, nullptr); }

CVxAngularDim::CVxAngularDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark,
                             uint8_t endMark, uint8_t smallerAngle)
    : CVxAssocDim(standard, format, startMark, endMark), m_smallerAngle(smallerAngle) {
    // The geometry is given the addresses of this object's own standard and format.
    m_geometry.InitAngular(&m_standard, &m_format);
}

void CVxAngularDim::Serialize(CArchive& ar) {
    CVxAssocDim::Serialize(ar);
    DimGeometry& g = m_geometry;
    if (ar.IsStoring()) {
        ar << static_cast<uint8_t>(m_smallerAngle != 0 ? 1 : 0);
        // The reading branch below lists the same points in the same order; a change to one list
        // has to be made in both, and it changes the stored format.
        for (const LongPoint* p : {&g.pointA, &g.pointB, &g.textPoint, &g.vertex, &g.lineStart, &g.lineEnd,
                                   &g.lineExtEnd, &g.leaderEnd, &g.witness1Start, &g.witness1End,
                                   &g.witness2Start, &g.witness2End, &g.textAnchor}) {
            ar << p->x << p->y;
        }
        ar << g.textAlign << g.textAngle << g.arcDirection;
        return;
    }
    uint8_t smaller = 0;
    ar >> smaller;
    // Reading goes into a local geometry, so an archive exception part-way leaves m_geometry as it
    // was. It is connected to the standard and format first, because the assignment below replaces
    // the whole structure.
    DimGeometry read;
    read.InitAngular(&m_standard, &m_format);
    for (LongPoint* p : {&read.pointA, &read.pointB, &read.textPoint, &read.vertex, &read.lineStart, &read.lineEnd,
                         &read.lineExtEnd, &read.leaderEnd, &read.witness1Start, &read.witness1End,
                         &read.witness2Start, &read.witness2End, &read.textAnchor}) {
        ar >> p->x >> p->y;
    }
    ar >> read.textAlign >> read.textAngle >> read.arcDirection;
    // The text takes this alignment at the next layout: one its own reader would refuse is refused here.
    if (!CVxDimStr::IsAlignKind(read.textAlign)) AfxThrowArchiveException(CArchiveException::badIndex);
    // Only a stored 1 sets the flag; other values count as 0.
    m_smallerAngle = smaller == 1 ? 1 : 0;
    m_geometry = read;
    CheckLoadedDatum();
}

void CVxAngularDim::GetVertex(LongPoint& out, int index) const {
    const DimGeometry& g = m_geometry;
    // These indexes are shared with SetVertex and differ from the order in Serialize. Indexes 0
    // and 1 must stay the measured points, since UpdateLinkedDim reads them by its code, and the
    // vertex must stay last for CalcExtent.
    const LongPoint* points[] = {&g.pointA,  &g.pointB,     &g.textPoint,   &g.lineStart,     &g.lineEnd,
                                 &g.lineExtEnd, &g.leaderEnd, &g.textAnchor, &g.witness1Start, &g.witness1End,
                                 &g.witness2Start, &g.witness2End, &g.vertex};
    out = index >= 0 && index < 13 ? *points[index] : kNullPoint;
}

void CVxAngularDim::SetVertex(int index, const LongPoint& point) {
    DimGeometry& g = m_geometry;
    LongPoint* points[] = {&g.pointA,  &g.pointB,     &g.textPoint,   &g.lineStart,     &g.lineEnd,
                           &g.lineExtEnd, &g.leaderEnd, &g.textAnchor, &g.witness1Start, &g.witness1End,
                           &g.witness2Start, &g.witness2End, &g.vertex};
    if (index >= 0 && index < 13) *points[index] = point;
}

void CVxAngularDim::CalcExtent(LongRect& out) const {
    const DimGeometry& g = m_geometry;
    const int32_t r = VectorLength(g.textPoint - g.vertex);
    out = LongRect::Inverted();
    // With a direction that is neither of the two there is no arc to bound, and only the points
    // and the text count. The arc runs to lineExtEnd, so an extension out to the text is included.
    if (g.arcDirection == kArcCounterClockwise || g.arcDirection == kArcClockwise) {
        const CArcEdge arc(g.vertex, {r, r}, g.lineStart, g.lineExtEnd, g.arcDirection, 0);
        LongRect bounds;
        out.Union(arc.GetBounds(bounds));
    }
    // Stops before index 12: the vertex may lie far from the arc and does not widen the extent.
    for (int i = 0; i < 12; ++i) {
        LongPoint p;
        GetVertex(p, i);
        out.UnionPoint(p);
    }
    if (m_valueText != nullptr) {
        LongRect text;
        m_valueText->CalcExtent(text);
        out.Union(text);
    }
}

void CVxAngularDim::Draw(CDrawingContext& dc) {
    // Owns the text's region while the lines are drawn and stays null without a text. The region
    // is released before the text itself is drawn.
    std::unique_ptr<CRgn> keepClear;
    if (m_valueText != nullptr) keepClear = m_valueText->GetClipRegion(dc);
    dc.SetPen(m_pen);
    dc.DrawAngularDim(m_geometry, m_startMark, m_endMark, keepClear.get());
    keepClear.reset();
    DrawValueText(dc);
}

void CVxAngularDim::DrawOutline(CDrawingContext& dc) {
    // Sets no pen and draws no text, so the outline takes the pen the context already has.
    dc.DrawAngularDim(m_geometry, m_startMark, m_endMark, nullptr);
}

BOOL CVxAngularDim::HitOutline(const POINT& pt, const CMapper& mapper) {
    const DimGeometry& g = m_geometry;
    if (HitDimSegments(pt, mapper, {{g.witness1Start, g.witness1End}, {g.witness2Start, g.witness2End}})) return TRUE;
    const int width = mapper.PenPixelWidth(m_pen.width);
    const int style = (m_pen.style & PenModel::kAlignMask) >> 4;
    LongPoint q;
    mapper.DeviceToDocPoint(&q, pt);
    const int32_t toPoint = VectorAngle(q - g.vertex);
    const int32_t s = NormalizeAngle(VectorAngle(g.lineStart - g.vertex) - toPoint);
    const int32_t e = NormalizeAngle(VectorAngle(g.lineExtEnd - g.vertex) - toPoint);
    if ((s < e) == (g.arcDirection == kArcClockwise)) return FALSE;
    POINT centre{};
    mapper.DocToDevicePoint(&centre, g.vertex);
    const int32_t r = VectorLength(g.lineStart - g.vertex);
    const int radius = mapper.DocToDeviceLength(&r);
    return HitEllipse(pt, centre, radius, radius, 0, width, style, false) ? TRUE : FALSE;
}

void CVxAngularDim::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                     const CMapper& mapper) {
    const int hit = HitHandle(pt, mapper);
    // Only the two measured points can be linked to other shapes. Each hit adds one entry to both
    // arrays, which therefore stay in step, and the index is the code that UpdateLinkedDim
    // accepts.
    if (hit != 0 && hit != 1) return;
    indexes.Add(static_cast<DWORD>(hit));
    shapes.Add(this);
}

void CVxAngularDim::MeasureInto(CShapeView& view, const DimGeometry& g, uint8_t smallerAngle,
                                CVxDimStr& text) const {
    CString value, upper, lower;
    const CShapeDocument* document = view.GetShapeDocument();
    // A fixed label replaces the measurement. Without a label or a document the strings stay
    // empty.
    if (m_format.useLabel) {
        value = m_format.labelText;
    } else if (document != nullptr) {
        int32_t v = std::abs(VectorAngle(g.pointA - g.vertex) - VectorAngle(g.pointB - g.vertex));
        // Makes the same choice as the layout, so that the number agrees with the arc. Legs at 10
        // and 350 degrees differ by 340, which becomes 20 for the smaller angle.
        if ((v < kHalfTurn) != (smallerAngle != 0)) v = kFullTurn - v;
        const auto angle = [&](int32_t a) {
            CString s;
            document->FormatDimAngle(s, a);
            return s;
        };
        const double degrees = v / 65536.0;
        switch (m_format.toleranceMode) {
        case 0: value = angle(v); break;
        case 1:
            value = angle(v);
            upper = "\xB1" + angle(Degrees(m_format.tolerance1));
            break;
        case 2:
            value = angle(v);
            upper = "+" + angle(Degrees(m_format.tolerance1));
            lower = "-" + angle(Degrees(m_format.tolerance2));
            break;
        case 3:
            // Limits replace the value: 70 degrees with tolerances 0.5 and 0.25 shows 70.5 over
            // 69.75.
            upper = angle(Degrees(m_format.tolerance1 + degrees));
            lower = angle(Degrees(degrees - m_format.tolerance2));
            break;
        default: break;
        }
    }
    SetValueStrings(view, text, value, upper, lower);
    PlaceValueText(text, g);
}

void CVxAngularDim::UpdateMeasure(CShapeView& view) {
    CVxAssocDim::UpdateMeasure(view);
    if (m_valueText == nullptr) return;
    MeasureInto(view, m_geometry, m_smallerAngle, *m_valueText);
}

void CVxAngularDim::UpdateLayout(const CMapper& mapper) {
    // The order matters: the text is placed from the new geometry, and the extent takes in both.
    LayoutAngularDim(m_smallerAngle, m_geometry, mapper);
    if (m_valueText != nullptr) PlaceValueText(*m_valueText, m_geometry);
    UpdateExtent();
}

void CVxAngularDim::Explode(CObList& shapes) {
    const DimGeometry& g = m_geometry;
    ExplodeWitnessLines(shapes, g);
    const auto arc = [&](const LongPoint& from, const LongPoint& to) {
        auto* shape = new CVxArcShape(CVxArcShape::kCentreArc);
        shape->SetVertex(0, g.vertex);
        shape->SetVertex(1, from);
        shape->SetVertex(2, to);
        shape->SetDirection(g.arcDirection);
        AddExploded(shapes, shape, m_pen);
    };
    arc(g.lineStart, g.lineEnd);
    // The extension is a second arc that starts where the first ends. It can use the same
    // direction because the layout has already turned the arc towards the text.
    if (g.lineExtEnd != g.lineEnd) arc(g.lineEnd, g.lineExtEnd);
}

CTrackContext* CVxAngularDim::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    // The caller owns the returned context; until release, an exception frees it.
    auto context = std::make_unique<CAngDimTrackContext>(handle, parameter, m_geometry, m_valueText);
    context->smallerAngle = m_smallerAngle;
    DimGeometry& g = context->geometry;
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        const LongPoint c = GetRotationCentre(rotation);
        // Only the four defining points are rotated; the layout below derives the rest from them.
        for (LongPoint* p : {&g.pointA, &g.pointB, &g.textPoint, &g.vertex}) *p = RotatePoint(*p, rotation.angle, c);
        context->RotateText(rotation.angle, c);
    }
    LayoutAngularDim(context->smallerAngle, g, mapper);
    return context.release();
}

void CVxAngularDim::SlideTrackText(const LongPoint& p, LongPoint& textPoint) const {
    // The dimension line is the arc.
    const LongPoint v0 = m_geometry.vertex;
    // The radius comes from the dimension as it was before the drag, so the text moves round the
    // arc without resizing it.
    const int32_t r = VectorLength(m_geometry.textPoint - v0);
    textPoint = v0 + RotateVector({r, 0}, VectorAngle(p - v0));
}

void CVxAngularDim::Track(int x, int y, CTrackContext& base) {
    auto& context = static_cast<CAngDimTrackContext&>(base);
    TrackDimPoints(context, {x, y});
    LayoutAngularDim(context.smallerAngle, context.geometry, context.ViewMapper());
    RefreshTrackText(context);
}

void CVxAngularDim::MeasureTrackText(CShapeView& view, CDimTrackContext& base) const {
    auto& context = static_cast<CAngDimTrackContext&>(base);
    MeasureInto(view, context.geometry, context.smallerAngle, *context.text);
}

void CVxAngularDim::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    auto& context = static_cast<CAngDimTrackContext&>(base);
    // Mark code 0 draws no end marks during the drag.
    dc.DrawAngularDim(context.geometry, 0, 0, nullptr);
    if (context.text != nullptr) context.text->DrawOutline(dc);
}

void CVxAngularDim::EndTrack(CTrackContext& base) {
    auto& context = static_cast<CAngDimTrackContext&>(base);
    // The flag has to go back with the geometry: the arc was laid out with it, and the next
    // measurement reads it.
    m_smallerAngle = context.smallerAngle;
    EndDimTrack(context, m_geometry);
}

void CVxAngularDim::UpdateLinkedDim(CShapeView& view, int code, CVxShape* moved, int vertex1, int vertex2) {
    if (moved == nullptr || (code != 0 && code != 1)) return;
    LongPoint other;
    LongPoint leg;
    // The code is the index of the measured point that follows the moved shape, so 1 - code is the
    // point on the leg that stays.
    GetVertex(other, 1 - code);
    GetVertex(leg, code);
    LongPoint from;
    LongPoint to;
    moved->GetVertex(from, vertex1);
    moved->GetVertex(to, vertex2);
    LongPoint meet;
    // The vertex moves to where the moved shape's line crosses the line of the other leg. This
    // must come before the track context is made, because the context starts from m_geometry.
    if (LineIntersection(from, to, other, m_geometry.vertex, meet)) {
        m_geometry.vertex = meet;
    } else {
        // Parallel legs meet nowhere: the vertex goes half-way between the leg points.
        m_geometry.vertex = {WrapAdd(leg.x, WrapSub(other.x, leg.x) >> 1), WrapAdd(leg.y, WrapSub(other.y, leg.y) >> 1)};
    }
    // The rest is done as a drag of the linked point to the moved shape's handle, so layout and
    // text follow the same path as with the mouse. The view is set first because Track asks the
    // context for its mapper.
    std::unique_ptr<CTrackContext> context(CreateTrackContext(code, nullptr, view.GetMapper()));
    context->m_view = &view;
    LongPoint handle;
    moved->GetHandle(handle, vertex1);
    Track(handle.x, handle.y, *context);
    EndTrack(*context);
}

const int32_t* CVxAngularDim::GetCoordFields() const { return kCoordFields; }

void CVxAngularDim::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    const DimGeometry& g = m_geometry;
    // The slots follow the rows of kCoordFields: two angles, then a length.
    record.values[0].angle = VectorAngle(g.pointA - g.vertex);
    record.values[1].angle = VectorAngle(g.pointB - g.vertex);
    record.values[2].length = VectorLength(g.textPoint - g.vertex);
}

void CVxAngularDim::SetCoords(const CoordRecord& record, int& index) {
    DimGeometry& g = m_geometry;
    // A new radius moves the text along its present direction, and a new angle turns a measured
    // point at its present distance from the vertex.
    g.textPoint = g.vertex + RotateVector({record.values[2].length, 0}, VectorAngle(g.textPoint - g.vertex));
    g.pointA = g.vertex + RotateVector({VectorLength(g.pointA - g.vertex), 0}, record.values[0].angle);
    g.pointB = g.vertex + RotateVector({VectorLength(g.pointB - g.vertex), 0}, record.values[1].angle);
    int fixedBase = 0;
    CVxShape::SetCoords(record, fixedBase);
    (void)index;
}

int CVxAngularDim::WriteRecord(DrawingFileContext& context, RecordForm form) {
    uint8_t record[kNativeRecordLength] = {};
    uint8_t* own = BeginRecord(context, record, form, kRecordType);
    const DimGeometry& g = m_geometry;
    const LongPoint points[kPointCount] = {g.pointA,   g.pointB,     g.lineStart,     g.lineEnd,
                                           g.textPoint, g.lineExtEnd, g.vertex,        g.witness1Start,
                                           g.witness1End, g.witness2Start, g.witness2End};
    static_assert(kPointCount == AngularDimLayout::kPointCount);
    const uint8_t flags[kPointCount] = {0x81, 0x81, 0, 0, 0x81, 0, 0x91, 0, 0, 0, 0};
    PutMarkedPoints(own + AngularDimLayout::kPoints, points, kPointCount);
    // The flag bytes go in after PutMarkedPoints has written the points. The non-zero ones belong
    // to pointA, pointB, textPoint and vertex, the four points the layout starts from, so this
    // table must keep the order of the points above.
    for (int i = 0; i < kPointCount; ++i) own[AngularDimLayout::kPoints + kTaggedPointSize * i + 1] = flags[i];
    const int32_t start = VectorAngle(g.pointA - g.vertex);
    const int32_t end = VectorAngle(g.pointB - g.vertex);
    const int32_t radius = VectorLength(g.textPoint - g.vertex);
    // The sweep is a plain signed difference that ignores the arc's direction: legs at 350 and 10
    // degrees store -340.
    const int32_t sweep = end - start;
    // Measured from pointB's leg even when the arc was turned round. With legs at 30 and 100
    // degrees, text at 150 stores 50 and text at 0 stores -100.
    const int32_t extension = VectorAngle(g.lineExtEnd - g.vertex) - end;
    std::memcpy(own + AngularDimLayout::kRadius, &radius, 4);
    std::memcpy(own + AngularDimLayout::kStart, &start, 4);
    std::memcpy(own + AngularDimLayout::kSweep, &sweep, 4);
    std::memcpy(own + AngularDimLayout::kEnd, &end, 4);
    std::memcpy(own + AngularDimLayout::kExtension, &extension, 4);
    // The swaps walk the record from its start in field order, so they must match the layout
    // exactly and come after the last value is stored.
    uint8_t* cursor = record;
    SwapDimHead(cursor, form);
    SwapFlaggedPoints(cursor, kPointCount);
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 2);
    SwapShorts(cursor, 1);
    return EndRecord(context, record, static_cast<size_t>(own + AngularDimLayout::kSize - record), true);
}

void CVxAngularDim::WriteDXF(const DxfOutput& out, int endMarks) {
    const DimGeometry& g = m_geometry;
    const PenModel pen = m_pen;
    if (m_startMark != 0) {
        // Turning the vertex a quarter turn about the arc's end gives a point at right angles to
        // the radius, which sets the mark's direction. The other end turns the opposite way.
        const LongPoint tangent = RotatePoint(g.vertex, kQuarterTurn, g.lineStart);
        DxfWriteEndMarks(out, g.lineStart, tangent, m_startMark, 0x1000, pen);
    }
    if (m_endMark != 0) {
        const LongPoint tangent = RotatePoint(g.vertex, NormalizeAngle(-kQuarterTurn), g.lineEnd);
        DxfWriteEndMarks(out, g.lineEnd, tangent, m_endMark, 0x1000, pen);
    }
    if (m_format.witnessLines) {
        for (const auto& [a, b] : {std::pair{g.witness1Start, g.witness1End}, std::pair{g.witness2Start, g.witness2End}}) {
            // A witness line without room was laid out as a single point and is not written.
            if (a == b) continue;
            CVxLineShape line(a, b, 0);
            line.SetPen(pen);
            line.WriteDXF(out, endMarks);
        }
    }
    CVxAssocDim::WriteDXF(out, endMarks);
    CVxArcShape arc(CVxArcShape::kCentreArc);
    arc.SetPen(pen);
    arc.SetDirection(g.arcDirection);
    arc.SetVertex(0, g.vertex);
    arc.SetVertex(1, g.lineStart);
    arc.SetVertex(2, g.lineEnd);
    arc.UpdateExtent();
    arc.WriteDXF(out, endMarks);
    // The same arc object is used again for the extension; its extent is brought up to date after
    // each change of points, before writing.
    if (g.lineExtEnd != g.lineEnd) {
        arc.SetVertex(1, g.lineEnd);
        arc.SetVertex(2, g.lineExtEnd);
        arc.UpdateExtent();
        arc.WriteDXF(out, endMarks);
    }
}
