/*
 * Lays out, draws, drags, stores and exports a radius or diameter dimension. The centre (pointA),
 * the radius and the text point are its state, and LayoutRadialDim derives the line, extension,
 * leader and text anchor from them; m_diameter decides whether the line starts at the centre or at
 * the opposite rim. After a change of state UpdateLayout must run before the derived points are
 * used, and UpdateMeasure renews the text. A drag changes the working geometry of its context,
 * reading the stored one as its starting point, and EndTrack finishes it. A moved linked shape is
 * followed through the same drag code.
 */
#include "annotation/VxRadialDim.h"

#include "annotation/DimLayout.h"
#include "platform/mfc/LoadText.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include "resources/resource.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>

IMPLEMENT_SERIAL(CVxRadialDim, CVxAssocDim, 1)

namespace {

constexpr int32_t kCoordFields[] = {601, 1, 603, 4, 0, 0};

// The radius of the linked shape toward the text: a circle's radius, or the ellipse's radius in
// the text's direction.
int32_t FittedRadius(CVxShape& shape, const DimGeometry& g) {
    LongPoint radii;
    shape.GetRadii(radii);
    if (radii.x == radii.y) return radii.x;
    const int32_t phi = shape.GetAngle();
    const int32_t b = VectorAngle(g.textPoint - g.pointA) - phi;
    // The direction is held by a very long vector so that rounding to whole coordinates hardly
    // changes it. The angle needed for the cosine and sine below is the ellipse's parameter, which
    // differs from the direction except on the axes.
    const int32_t theta = EllipseAngle(RotateVector({256 * 0x10000, 0}, b), radii.x, radii.y);
    const LongPoint p{RoundHalfAway(radii.x * FixedCos(theta)), RoundHalfAway(radii.y * FixedSin(theta))};
    return VectorLength(RotateVector(p, phi));
}

}  // namespace

// Reads the centre, text point, radius and format. With the centre at (0, 0), radius 50 and the
// text at (80, 0), the line ends at (50, 0) and starts at (0, 0), or at (-50, 0) for a diameter;
// the extension runs to (80, 0).
void LayoutRadialDim(uint8_t diameter, DimGeometry& g, const CMapper& mapper) {
    const LongPoint c = g.pointA;
    LongPoint t = g.textPoint;
    const int32_t r = g.radius;
    const int32_t a = VectorAngle(t - c);
    g.lineEnd = RotatePoint({WrapAdd(c.x, r), c.y}, a, c);
    g.lineStart = diameter != 0 ? RotatePoint({WrapSub(c.x, r), c.y}, a, c) : c;
    // A text inside the radius needs no extension, so it shrinks to nothing at the line's end.
    g.lineExtEnd = r < VectorLength(t - c) ? t : g.lineEnd;
    // Centring overwrites the text point itself, so the place it had before is gone. With radius
    // 50 toward the right, a radius text moves to (25, 0), and the extension is dropped.
    if (g.format != nullptr && g.format->textCentered) {
        t = MiddlePoint(g.lineStart, g.lineEnd);
        g.textPoint = t;
        g.lineExtEnd = g.lineEnd;
    }
    g.textAnchor = t;
    const int16_t display = g.format != nullptr ? g.format->textDisplay : int16_t{kTextHorizontal};
    if (display != kTextHorizontal) {
        PlaceTextAlongLine(g, display, t);
        return;
    }
    g.textAngle = 0;
    // When the text fits this case it is finished here; the steps below are for a text outside the
    // line.
    if (CentreTextInLine(g, t)) return;
    // Without a leader the line simply ends at the text. This is also the starting position that
    // PlaceTextOnLeader receives.
    g.leaderEnd = g.lineExtEnd = t;
    const int16_t leader = g.format != nullptr ? g.format->leader : int16_t{kLeaderNone};
    if (leader != kLeaderNone) {
        PlaceTextOnLeader(g, leader, mapper);
        return;
    }
    // Taken from the line's end back to its start: the box reaches back over the line.
    g.textAlign = UpsideDown(VectorAngle(g.lineStart - g.lineEnd)) ? CVxDimStr::kRight : CVxDimStr::kLeft;
    g.textAnchor = g.leaderEnd;
}

// A dimension built for loading has no format in its geometry yet, which is one reason the layout
// tests for null. Serialize sets the pointers.
CVxRadialDim::CVxRadialDim() { m_geometry.Init(nullptr, nullptr); }

CVxRadialDim::CVxRadialDim(const DimStandard& standard, const DimFormat& format, uint8_t startMark, uint8_t endMark,
                           uint8_t diameter, const LongPoint& centre, int32_t radius, const LongPoint& textPoint)
    : CVxAssocDim(standard, format, startMark, endMark), m_diameter(diameter) {
    // The geometry points at this object's own standard and format, so later changes to them are
    // seen by the next layout.
    m_geometry.Init(&m_standard, &m_format);
    m_geometry.pointA = centre;
    m_geometry.radius = radius;
    m_geometry.textPoint = textPoint;
}

// Storing and loading must name the points in the same order. pointB is not written, as this
// dimension does not use it.
void CVxRadialDim::Serialize(CArchive& ar) {
    CVxAssocDim::Serialize(ar);
    DimGeometry& g = m_geometry;
    if (ar.IsStoring()) {
        for (const LongPoint* p : {&g.pointA, &g.textPoint, &g.lineStart, &g.lineEnd, &g.lineExtEnd, &g.leaderEnd,
                                   &g.textAnchor}) {
            ar << p->x << p->y;
        }
        ar << g.textAlign << g.textAngle << g.radius << static_cast<uint8_t>(m_diameter != 0 ? 1 : 0);
        return;
    }
    // Loading fills a local geometry that is copied over after the last check, so a short or
    // refused archive leaves the present geometry untouched.
    DimGeometry read;
    read.Init(&m_standard, &m_format);
    for (LongPoint* p : {&read.pointA, &read.textPoint, &read.lineStart, &read.lineEnd, &read.lineExtEnd,
                         &read.leaderEnd, &read.textAnchor}) {
        ar >> p->x >> p->y;
    }
    uint8_t diameter = 0;
    ar >> read.textAlign >> read.textAngle >> read.radius >> diameter;
    // The text takes this alignment at the next layout: one its own reader would refuse is refused here.
    if (!CVxDimStr::IsAlignKind(read.textAlign)) AfxThrowArchiveException(CArchiveException::badIndex);
    m_geometry = read;
    // A byte other than 1 loads as a radius dimension.
    m_diameter = diameter == 1 ? 1 : 0;
    CheckLoadedDatum();
}

// There is no second measured point, so indexes 1 and 2 both give the text point. An index outside
// 0 to 7 gives kNullPoint.
void CVxRadialDim::GetVertex(LongPoint& out, int index) const {
    const DimGeometry& g = m_geometry;
    const LongPoint* points[] = {&g.pointA,  &g.textPoint,  &g.textPoint, &g.lineStart,
                                 &g.lineEnd, &g.lineExtEnd, &g.leaderEnd, &g.textAnchor};
    out = index >= 0 && index < 8 ? *points[index] : kNullPoint;
}

// Index 1 is ignored here although it can be read: the text point is set through 2 alone. Nothing
// is laid out, so the caller must do that afterwards.
void CVxRadialDim::SetVertex(int index, const LongPoint& point) {
    DimGeometry& g = m_geometry;
    LongPoint* points[] = {&g.pointA, nullptr, &g.textPoint, &g.lineStart, &g.lineEnd, &g.lineExtEnd, &g.leaderEnd,
                           &g.textAnchor};
    if (index >= 0 && index < 8 && points[index] != nullptr) *points[index] = point;
}

// Computed from centre, text and radius, not from the laid-out line. With centre (0, 0), radius 50
// and the text at (80, 0), handle 1 is (50, 0); handle 0 is (-50, 0) for a diameter and the centre
// for a radius.
void CVxRadialDim::GetHandle(LongPoint& out, int index) const {
    const LongPoint& c = m_geometry.pointA;
    const LongPoint& t = m_geometry.textPoint;
    if (index == 0) {
        out = m_diameter != 0 ? c + RotateVector({m_geometry.radius, 0}, VectorAngle(c - t)) : c;
    } else if (index == 1) {
        out = c + RotateVector({m_geometry.radius, 0}, VectorAngle(t - c));
    } else {
        GetVertex(out, index);
    }
}

// The value text is a separate shape whose box can reach past the dimension's points, so it is
// added here.
void CVxRadialDim::CalcExtent(LongRect& out) const {
    CVxShape::CalcExtent(out);
    if (m_valueText == nullptr) return;
    LongRect text;
    m_valueText->CalcExtent(text);
    out.Union(text);
}

void CVxRadialDim::Draw(CDrawingContext& dc) {
    std::unique_ptr<CRgn> keepClear;
    // Taken before drawing, because the lines must leave the text's area free.
    if (m_valueText != nullptr) keepClear = m_valueText->GetClipRegion(dc);
    dc.SetPen(m_pen);
    dc.DrawRadialDim(m_geometry, StartMarkDrawn(), m_endMark, keepClear.get());
    keepClear.reset();
    DrawValueText(dc);
}

void CVxRadialDim::DrawOutline(CDrawingContext& dc) {
    dc.DrawRadialDim(m_geometry, StartMarkDrawn(), m_endMark, nullptr);
}

BOOL CVxRadialDim::HitOutline(const POINT& pt, const CMapper& mapper) {
    const DimGeometry& g = m_geometry;
    // Line, extension and leader are tested as three segments; where the layout found no extension
    // or leader, the points coincide.
    return HitDimSegments(pt, mapper,
                          {{g.lineStart, g.lineEnd}, {g.lineExtEnd, g.lineEnd}, {g.lineExtEnd, g.leaderEnd}})
               ? TRUE
               : FALSE;
}

void CVxRadialDim::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                    const CMapper& mapper) {
    // The collected index 0 is the centre. A diameter's handle 0 lies on the rim, so it would be
    // wrong to offer it.
    if (m_diameter != 0 || HitHandle(pt, mapper) != 0) return;
    indexes.Add(0);
    shapes.Add(this);
}

// The radius is a length and not a vertex, so it is scaled separately. MulDiv keeps a 64-bit
// product and needs a nonzero second ratio term; a factor of 0 means no further scaling. Radius 30
// at 3:2 gives 45, and a factor of 0.5 then gives 23.
void CVxRadialDim::Scale(const ScaleRatio& ratio, double factor) {
    int32_t r = ::MulDiv(m_geometry.radius, ratio.first, ratio.second);
    if (factor != 0.0) r = RoundHalfAway(r * factor);
    m_geometry.radius = r;
    CVxAssocDim::Scale(ratio, factor);
}

void CVxRadialDim::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    // The radius is mapped as a vector toward the text, so an uneven stretch changes it according
    // to that direction: radius 50 pointing right becomes 100 when the width doubles, but stays 50
    // when pointing straight up. This has to come before the base call, since the direction is
    // read from the unmapped points.
    LongPoint v = RotateVector({m_geometry.radius, 0}, VectorAngle(m_geometry.textPoint - m_geometry.pointA));
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // A source rectangle without width or height leaves that component alone instead of dividing
    // by zero.
    if (fromWidth != 0) v.x = ::MulDiv(v.x, WrapSub(to.right, to.left), fromWidth);
    if (fromHeight != 0) v.y = ::MulDiv(v.y, WrapSub(to.bottom, to.top), fromHeight);
    m_geometry.radius = VectorLength(v);
    CVxAssocDim::MapRect(from, to, replacement);
}

// Kind 0 turns about the centre, 1 about the datum and 2 about the given point; otherwise
// kNullPoint serves. The line, extension and anchor are not turned, so UpdateLayout has to follow.
void CVxRadialDim::Rotate(int32_t angle, int16_t centreKind, const LongPoint* point) {
    const int32_t a = NormalizeAngle(angle);
    LongPoint c = kNullPoint;
    if (centreKind == 0) c = m_geometry.pointA;
    if (centreKind == 1) GetDatum(c);
    if (centreKind == 2 && point != nullptr) c = *point;
    m_geometry.pointA = RotatePoint(m_geometry.pointA, a, c);
    m_geometry.textPoint = RotatePoint(m_geometry.textPoint, a, c);
    // With kind 1 the datum is itself the centre of rotation and cannot move.
    if (centreKind != 1) m_datum = RotatePoint(m_datum, a, c);
    UpdateExtent();
}

void CVxRadialDim::MeasureInto(CShapeView& view, const DimGeometry& g, CVxDimStr& text) const {
    CString value, upper, lower;
    // A diameter is stored as its radius and doubled for display.
    const int32_t length = m_diameter != 0 ? WrapAdd(g.radius, g.radius) : g.radius;
    BuildLengthTexts(view, length, value, upper, lower);
    // A label takes the place of the measured value, and an empty value must stay empty, so
    // neither gets a symbol. Symbol setting 1 puts it in front, 2 behind, and other settings add
    // none.
    if (!m_format.useLabel && !value.IsEmpty()) {
        if (m_format.radiusSymbol == 1) {
            value = LoadText(m_diameter != 0 ? IDS_DIM_DIAMETER_LEADING : IDS_DIM_RADIUS_LEADING) + value;
        } else if (m_format.radiusSymbol == 2) {
            value += LoadText(m_diameter != 0 ? IDS_DIM_DIAMETER_TRAILING : IDS_DIM_RADIUS_TRAILING);
        }
    }
    SetValueStrings(view, text, value, upper, lower);
    PlaceValueText(text, g);
}

void CVxRadialDim::UpdateMeasure(CShapeView& view) {
    CVxAssocDim::UpdateMeasure(view);
    if (m_valueText == nullptr) return;
    MeasureInto(view, m_geometry, *m_valueText);
}

void CVxRadialDim::UpdateLayout(const CMapper& mapper) {
    // Placing the text needs the new anchor, and the extent includes the text's box, so these
    // steps cannot change places.
    LayoutRadialDim(m_diameter, m_geometry, mapper);
    if (m_valueText != nullptr) PlaceValueText(*m_valueText, m_geometry);
    UpdateExtent();
}

void CVxRadialDim::Explode(CObList& shapes) {
    // A radius keeps the pen's own start mark: its line starts at the centre.
    const int start = m_diameter != 0 ? m_startMark : m_pen.FirstMark();
    ExplodeLinearLines(shapes, m_geometry, PenModel::PackedMarks(start, m_endMark));
}

// The caller owns the result. For a rotation the centre and text point are turned, and the text
// along with them, before the layout that every handle goes through.
CTrackContext* CVxRadialDim::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    auto context = std::make_unique<CRadialDimTrackContext>(handle, parameter, m_geometry, m_valueText);
    DimGeometry& g = context->geometry;
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        LongPoint c = kNullPoint;
        if (rotation.centreKind == 0) c = m_geometry.pointA;
        if (rotation.centreKind == 1) GetDatum(c);
        if (rotation.centreKind == 2) c = rotation.point;
        g.pointA = RotatePoint(g.pointA, rotation.angle, c);
        g.textPoint = RotatePoint(g.textPoint, rotation.angle, c);
        context->RotateText(rotation.angle, c);
    }
    LayoutRadialDim(m_diameter, g, mapper);
    return context.release();
}

// Directions and distances are measured from the stored geometry, which does not change during the
// drag, so successive mouse steps do not add up rounding. The whole-shape handle is different:
// there x and y are a displacement added to the working points.
void CVxRadialDim::Track(int x, int y, CTrackContext& base) {
    auto& context = static_cast<CRadialDimTrackContext&>(base);
    DimGeometry& g = context.geometry;
    const LongPoint p{x, y};
    const LongPoint c = m_geometry.pointA;
    const int32_t a = VectorAngle(p - c);
    CShapeView* view = context.m_view;
    CVxShape* linked = nullptr;
    const bool isLinked = view != nullptr && view->FindLinkVertex(this, kCentreLink, linked) && linked != nullptr;
    const CMapper& mapper = context.ViewMapper();
    const int handle = context.m_handle;
    if (handle == CTrackContext::kWholeShape) {
        g.pointA = g.pointA + p;
        g.textPoint = g.textPoint + p;
        LayoutRadialDim(m_diameter, g, mapper);
        // The radius is unchanged, so the text is shifted along without being measured again.
        if (context.text != nullptr) context.text->Offset(p);
        return;
    }
    const int32_t textDistance = VectorLength(m_geometry.textPoint - c);
    if (handle == 2) {
        // Set before the fit, because an ellipse's radius depends on the direction of the text.
        // Without a link the radius stays.
        g.textPoint = p;
        if (isLinked) g.radius = FittedRadius(*linked, g);
    } else if (m_diameter == 0) {
        // The centre handle of a radius dimension moves nothing.
        if (handle != 1) return;
        // The text keeps its distance and swings round with the mouse. With the text 80 from a
        // centre at (0, 0), a pointer at (0, 50) moves it to (0, 80) and, unlinked, makes the
        // radius 50.
        g.textPoint = c + RotateVector({textDistance, 0}, a);
        g.radius = isLinked ? FittedRadius(*linked, g) : VectorLength(p - c);
    } else {
        // Handle 0 is the rim point away from the text, so the text goes to the far side, by a
        // negative distance.
        if (handle == 0) g.textPoint = c + RotateVector({WrapSub(0, textDistance), 0}, a);
        if (handle == 1) g.textPoint = c + RotateVector({textDistance, 0}, a);
        // A linked diameter keeps its centre and takes the shape's radius. A free one moves: with
        // centre (0, 0), radius 50 and the pointer at (70, 0), the fixed end is (-50, 0), the
        // centre becomes (10, 0) and the radius 60.
        if (isLinked) {
            g.radius = FittedRadius(*linked, g);
        } else {
            // The end of the diameter opposite the mouse stays.
            const LongPoint o = c + RotateVector({WrapSub(0, m_geometry.radius), 0}, a);
            g.pointA = MiddlePoint(o, p);
            g.radius = VectorLength(p - g.pointA);
        }
    }
    LayoutRadialDim(m_diameter, g, mapper);
    RefreshTrackText(context);
}

void CVxRadialDim::MeasureTrackText(CShapeView& view, CDimTrackContext& context) const {
    MeasureInto(view, context.geometry, *context.text);
}

void CVxRadialDim::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    auto& context = static_cast<CRadialDimTrackContext&>(base);
    // Unlike Draw, passes no end marks and no area to keep clear; the text is shown as an outline.
    dc.DrawRadialDim(context.geometry, 0, 0, nullptr);
    if (context.text != nullptr) context.text->DrawOutline(dc);
}

void CVxRadialDim::EndTrack(CTrackContext& base) {
    EndDimTrack(static_cast<CRadialDimTrackContext&>(base), m_geometry);
}

BOOL CVxRadialDim::UpdateLinkedVertex(CShapeView& view, int vertex, CVxShape* moved, int handle) {
    if (moved == this) return FALSE;
    if (vertex != kCentreLink) return CVxAssocDim::UpdateLinkedVertex(view, vertex, moved, handle);
    if (moved == nullptr) return FALSE;
    // Replays a drag of the text handle to where the text already is. The text stays, while the
    // new centre, written into the working geometry, and the radius fitted to the linked shape are
    // taken up. The view must be set first, as Track looks up the link through it.
    std::unique_ptr<CTrackContext> context(CreateTrackContext(2, nullptr, view.GetMapper()));
    context->m_view = &view;
    auto& working = static_cast<CRadialDimTrackContext&>(*context);
    moved->GetCenter(working.geometry.pointA);
    const LongPoint t = working.geometry.textPoint;
    Track(t.x, t.y, *context);
    EndTrack(*context);
    return view.ActiveLayerContains(this) ? TRUE : FALSE;
}

const int32_t* CVxRadialDim::GetCoordFields() const { return kCoordFields; }

void CVxRadialDim::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    // Written after the base call so that the first value is the radius or the full diameter.
    record.values[0].length = m_diameter != 0 ? WrapAdd(m_geometry.radius, m_geometry.radius) : m_geometry.radius;
}

void CVxRadialDim::SetCoords(const CoordRecord& record, int& index) {
    const int32_t length = record.values[0].length;
    // Reverses the doubling in GetCoords; an odd diameter loses its half, so 101 gives 50.
    m_geometry.radius = m_diameter != 0 ? length >> 1 : length;
    int fixedBase = 0;
    CVxShape::SetCoords(record, fixedBase);
    (void)index;
}

int CVxRadialDim::WriteRecord(DrawingFileContext& context, RecordForm form) {
    const DimGeometry& g = m_geometry;
    // Uses the same thirteen places as the linear dimension. The centre also fills the second
    // point's place, and the four witness points are null.
    const LongPoint points[] = {g.pointA,   g.pointA,  g.textPoint, kNullPoint, kNullPoint, kNullPoint, kNullPoint,
                                g.lineStart, g.lineEnd, g.lineEnd,   g.lineExtEnd, g.lineExtEnd, g.leaderEnd};
    return WriteLinearRecord(context, form, m_diameter != 0 ? kDiameterRecordType : kRadiusRecordType, points);
}

void CVxRadialDim::WriteDXF(const DxfOutput& out, int endMarks) {
    // The last argument is false because a radial dimension has no witness lines.
    WriteLinearDxf(out, m_geometry, StartMarkDrawn(), false);
    CVxAssocDim::WriteDXF(out, endMarks);
}
