/*
 * Keeps a circle as its form and its defining points, and derives centre and radius on demand
 * through Describe and CircleFromPoints, so no cached geometry can go stale. Drawing and hit
 * testing stop when that derivation fails, while the plain getters go on with the zero centre and
 * radius it leaves. A drag edits the copy of the points in a CCircleTrackContext, and EndTrack
 * puts them back into the shape only if they still describe a circle. Code that changes points
 * through SetVertex must call UpdateExtent afterwards.
 */
#include "shapes/VxCircle.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/StoredShapeCodes.h"
#include "shapes/VxEllipse.h"

#include <afxcoll.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

IMPLEMENT_SERIAL(CVxCircle, CVxFillShape, 1)

namespace {

// By form: title "Circle:" with "Dia." or "Radius"; title "Circle 3-Points:" with three X, Y pairs.
constexpr int32_t kDiameterFields[] = {617, 1, 620, 4, 0, 0};
constexpr int32_t kRadiusFields[] = {617, 1, 618, 4, 0, 0};
constexpr int32_t kThreePointFields[] = {621, 6, 623, 4, 624, 4, 625, 4, 624, 4, 627, 4, 624, 4, 0, 0};

// Measure-field kinds "D = " and "R = ".
constexpr int kDiameterMeasure = 3;
constexpr int kRadiusMeasure = 4;

}  // namespace

// A free function rather than a method, so that the drag preview and SetCoords can try candidate
// points without touching the shape. Both outputs are set on every path, which lets callers ignore
// the result.
bool CircleFromPoints(int32_t form, const LongPoint points[3], LongPoint& centre, int32_t& radius) {
    const LongPoint& p0 = points[0];
    const LongPoint& p1 = points[1];
    switch (form) {
    case CVxCircle::kDiameter:
        // The midpoint is point 0 plus half the difference, since adding two large coordinates
        // first could overflow. From x = 0 to x = 10 this gives 5; an odd negative difference
        // rounds down, so -3 >> 1 is -2.
        centre = {WrapAdd(p0.x, WrapSub(p1.x, p0.x) >> 1), WrapAdd(p0.y, WrapSub(p1.y, p0.y) >> 1)};
        radius = VectorLength(p1 - p0) / 2;
        return true;
    case CVxCircle::kThreePoints:
        if (Circumcentre(centre, radius, p0, p1, points[2])) return true;
        // Reset here because GetCenter, GetRadii and others use the outputs without looking at the
        // result.
        centre = kNullPoint;
        radius = 0;
        return false;
    // Also takes a form outside the three constants, which the constructor does not check; the
    // class treats such a circle as centre-radius wherever it tests the form.
    default:
        centre = p0;
        radius = VectorLength(p1 - p0);
        return true;
    }
}

bool CVxCircle::Describe(LongPoint& centre, int32_t& radius) const {
    return CircleFromPoints(m_form, m_points, centre, radius);
}

// The stored order is the base part, the form, then the points. The form has to precede the points
// because it decides how many of them follow.
void CVxCircle::Serialize(CArchive& ar) {
    CVxFillShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_form;
        const int count = m_form == kThreePoints ? 3 : 2;
        for (int i = 0; i < count; ++i) ar << m_points[i].x << m_points[i].y;
        return;
    }
    int32_t form = 0;
    ar >> form;
    // Checked before m_form is assigned, so a refused archive leaves the form of this object as it
    // was.
    if (form < kDiameter || form > kThreePoints) AfxThrowArchiveException(CArchiveException::badIndex);
    m_form = form;
    const int count = m_form == kThreePoints ? 3 : 2;
    // All three are cleared, not just those about to be read, so a two-point form never keeps a
    // third point from an earlier state.
    for (int i = 0; i < 3; ++i) m_points[i] = kNullPoint;
    for (int i = 0; i < count; ++i) ar >> m_points[i].x >> m_points[i].y;
    CheckLoadedDatum();
}

// The extent follows the geometric rim and adds nothing for the pen width. Centre (20, 20) with
// radius 5 gives 15 to 25 on both axes.
void CVxCircle::CalcExtent(LongRect& out) const {
    LongPoint c;
    int32_t r = 0;
    if (!Describe(c, r)) {
        // Collinear points have no radius to work from, so the rectangle of points 0 and 1 is
        // widened by point 2. Points (0, 0), (10, 0) and (20, 0) give a rectangle 20 wide and 0
        // high.
        out = LongRect::FromPoints(m_points[0], m_points[1]);
        out.left = std::min(out.left, m_points[2].x);
        out.right = std::max(out.right, m_points[2].x);
        out.top = std::min(out.top, m_points[2].y);
        out.bottom = std::max(out.bottom, m_points[2].y);
        return;
    }
    out = {WrapSub(c.x, r), WrapSub(c.y, r), WrapAdd(c.x, r), WrapAdd(c.y, r)};
}

void CVxCircle::GetCenter(LongPoint& out) const {
    int32_t r = 0;
    Describe(out, r);
}

void CVxCircle::GetRadii(LongPoint& out) const {
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    out = {r, r};
}

// Point 2 reads as the null point unless the form is three-point, even if SetVertex has put a
// value there.
void CVxCircle::GetVertex(LongPoint& out, int index) const {
    out = index >= 0 && index < GetVertexCount() ? m_points[index] : kNullPoint;
}

// Accepts index 2 in every form, unlike GetVertex, so EndTrack can write back all three tracked
// points without asking for the form. An index out of range is ignored.
void CVxCircle::SetVertex(int index, const LongPoint& point) {
    if (index >= 0 && index < 3) m_points[index] = point;
}

// The caller owns the returned edge. Start and end are the same point, placed by the radius and
// not by point 1, so the edge does not depend on where the user put the rim point.
CEdge* CVxCircle::GetEdge(int index) const {
    if (index != 0) return nullptr;
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    const LongPoint start{WrapAdd(c.x, r), c.y};
    return new CArcEdge(c, {r, r}, start, start, kArcClockwise, 0);
}

void CVxCircle::Draw(CDrawingContext& dc) {
    // The fill goes down first so that the rim is painted over its border.
    DrawFill(dc);
    dc.SetPen(m_pen);
    DrawOutline(dc);
}

void CVxCircle::DrawOutline(CDrawingContext& dc) {
    LongPoint c;
    int32_t r = 0;
    if (!Describe(c, r)) return;
    dc.StrokeEllipse(c, {r, r}, 0);
}

// The test is made in device pixels, so centre and radius are mapped before the comparison.
BOOL CVxCircle::HitOutline(const POINT& pt, const CMapper& mapper) {
    LongPoint c;
    int32_t r = 0;
    if (!Describe(c, r)) return FALSE;
    POINT centre;
    mapper.DocToDevicePoint(&centre, c);
    RECT radii;
    // The radius is mapped as a square from the origin, and the differences taken below cancel any
    // offset the mapper adds. Width and height stay separate, so the two device radii may differ.
    mapper.DocToDeviceRect(&radii, LongRect(0, 0, r, r));
    return HitEllipse(pt, centre, radii.right - radii.left, radii.bottom - radii.top, 0,
                      mapper.PenPixelWidth(m_pen.width), m_pen.Alignment(), false);
}

BOOL CVxCircle::HitFill(const POINT& pt, const CMapper& mapper) {
    LongPoint c;
    int32_t r = 0;
    // Collinear points enclose nothing, so the base test is not asked at all.
    if (!Describe(c, r)) return FALSE;
    return CVxFillShape::HitFill(pt, mapper);
}

void CVxCircle::CollectHandleHit(CDWordArray& indexes, CShapeArray& shapes, const POINT& pt,
                                 const CMapper& mapper) {
    // Handle 0 is point 0, which is the centre only in the centre-radius form.
    if (m_form != kCentreRadius || HitHandle(pt, mapper) != 0) return;
    indexes.Add(0);
    shapes.Add(this);
}

// The caller must set its pointer to null beforehand, because *replacement is written only when an
// ellipse is made, and it then owns that ellipse. A source rectangle without width or height gives
// no scale, so only the points are mapped.
void CVxCircle::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    if (fromWidth != 0 && fromHeight != 0) {
        // Scales are 16.16 fixed point, and MulDiv keeps the intermediate product in 64 bits. A
        // width going from 20 to 40 gives 0x20000 and a height going from 20 to 10 gives 0x8000;
        // these differ, so an ellipse is needed.
        const int32_t sx = ::MulDiv(WrapSub(to.right, to.left), 0x10000, fromWidth);
        const int32_t sy = ::MulDiv(WrapSub(to.bottom, to.top), 0x10000, fromHeight);
        // Without a caller to take the replacement the circle only maps its points.
        if (sx != sy && replacement != nullptr) {
            LongPoint c;
            int32_t r = 0;
            Describe(c, r);
            const LongRect square(WrapSub(c.x, r), WrapSub(c.y, r), WrapAdd(c.x, r), WrapAdd(c.y, r));
            // Built from the bounding square in the old coordinates and only then mapped with the
            // same two rectangles, so the stretch is applied once. The unique_ptr frees it if a
            // step throws before release.
            auto ellipse = std::make_unique<CVxEllipse>(CVxRectangle::kCornerKind);
            for (int i = 0; i < 4; ++i) ellipse->SetVertex(i, square.GetCorner(i));
            ellipse->SetPen(m_pen);
            ellipse->SetFill(m_fill);
            LongPoint datum;
            ellipse->SetDatum(GetDatum(datum));
            ellipse->UpdateExtent();
            ellipse->MapRect(from, to, nullptr);
            ellipse->SetDimStr(DetachDimStr());
            *replacement = ellipse.release();
        }
    }
    // The circle is mapped after the ellipse has been built from its unmapped points; the other
    // order would stretch the ellipse twice.
    CVxShape::MapRect(from, to, nullptr);
}

// The caller owns the context. All three points are copied whatever the form, because EndTrack
// writes all three back.
CTrackContext* CVxCircle::CreateTrackContext(int handle, void* parameter, const CMapper&) {
    auto* context = new CCircleTrackContext(handle, parameter);
    for (int i = 0; i < 3; ++i) context->m_points[i] = m_points[i];
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        const LongPoint centre = GetRotationCentre(rotation);
        // The copies are turned here, so DrawTrack and EndTrack see the rotated points without a
        // call to Track.
        for (LongPoint& p : context->m_points) p = RotatePoint(p, rotation.angle, centre);
    }
    return context;
}

// Needs a context made by CreateTrackContext, as the cast is unchecked. For the whole shape x and
// y are an offset added on each call; for a single handle they are the new position itself.
void CVxCircle::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CCircleTrackContext&>(context);
    if (c.m_handle == CTrackContext::kWholeShape) {
        for (LongPoint& p : c.m_points) p = p + LongPoint{x, y};
        return;
    }
    if (c.m_handle >= 0 && c.m_handle < 3) c.m_points[c.m_handle] = {x, y};
}

void CVxCircle::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr || m_form == kThreePoints) return;
    const auto& c = static_cast<const CCircleTrackContext&>(context);
    // Measured between the tracked points, not the stored ones, so the figure follows the mouse.
    // The same distance is the diameter in one form and the radius in the other; only the field
    // kind differs.
    context.m_view->SetMeasureField(0, m_form == kDiameter ? kDiameterMeasure : kRadiusMeasure,
                                    VectorLength(c.m_points[1] - c.m_points[0]));
}

void CVxCircle::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CCircleTrackContext&>(context);
    LongPoint centre;
    int32_t r = 0;
    if (!CircleFromPoints(m_form, c.m_points, centre, r)) return;
    // The construction lines appear only while a single point is dragged, to show what defines the
    // circle.
    if (c.m_handle >= 0) {
        if (m_form == kThreePoints) {
            dc.MoveTo(c.m_points[0]);
            dc.LineTo(c.m_points[1]);
            dc.LineTo(c.m_points[2]);
        } else {
            dc.DrawLine(c.m_points[0], c.m_points[1], 0);
        }
    }
    dc.StrokeEllipse(centre, {r, r}, 0);
}

void CVxCircle::EndTrack(CTrackContext& context) {
    const auto& c = static_cast<const CCircleTrackContext&>(context);
    LongPoint centre;
    int32_t r = 0;
    // Tested before the first SetVertex, so a refused drag leaves the points and the extent
    // untouched.
    if (!CircleFromPoints(m_form, c.m_points, centre, r)) return;
    for (int i = 0; i < 3; ++i) SetVertex(i, c.m_points[i]);
    UpdateExtent();
}

long double CVxCircle::GetArea(const ScaleRatio& ratio) const {
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    // Converted before squaring, so the scale enters the area twice, as an area needs.
    const long double user = WidthToUserUnits(ratio, r);
    return std::numbers::pi * user * user;
}

double CVxCircle::GetPerimeter(const ScaleRatio& ratio) const {
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    // The circumference is worked out in document units and rounded to a whole one before
    // conversion. A radius of 10 units (655360) gives 4117748.
    const double length = r / 65536.0 * 2 * std::numbers::pi * 65536.0;
    return WidthToUserUnits(ratio, static_cast<int32_t>(std::floor(length + 0.5)));
}

const int32_t* CVxCircle::GetCoordFields() const {
    switch (m_form) {
    case kDiameter: return kDiameterFields;
    case kThreePoints: return kThreePointFields;
    default: return kRadiusFields;
    }
}

void CVxCircle::GetCoords(CoordRecord& record, int& index) const {
    CVxShape::GetCoords(record, index);
    if (m_form != kThreePoints) {
        // One distance serves both two-point forms: the diameter across, or the radius from centre
        // to rim.
        record.values[0].length = VectorLength(m_points[1] - m_points[0]);
        return;
    }
    for (int i = 0; i < 3; ++i) {
        // X and Y alternate, so point 1 sits in values[2] and values[3].
        record.values[2 * i].length = m_points[i].x;
        record.values[2 * i + 1].length = m_points[i].y;
    }
}

void CVxCircle::SetCoords(const CoordRecord& record, int& index) {
    if (m_form != kThreePoints) {
        // Index 0 moves point 0 and holds point 1; any other index moves point 1 and holds point
        // 0. In the centre-radius form index 0 therefore shifts the centre.
        const int h = index == 0 ? 0 : 1;
        const int32_t a = VectorAngle(m_points[1] - m_points[0]);
        const LongPoint fixed = m_points[1 - h];
        const int32_t length = record.values[0].length;
        // The moving point is first laid out level with the fixed one, right of it for point 1 and
        // left of it for point 0, and then turned by the old angle. For points (0, 0) and (10, 0)
        // with length 20, index 0 moves point 0 to (-10, 0).
        const LongPoint moved{h == 1 ? WrapAdd(fixed.x, length) : WrapSub(fixed.x, length), fixed.y};
        SetVertex(h, RotatePoint(moved, a, fixed));
    } else {
        LongPoint points[3];
        for (int i = 0; i < 3; ++i) points[i] = {record.values[2 * i].length, record.values[2 * i + 1].length};
        LongPoint centre;
        int32_t r = 0;
        // The entered points are tried in a local copy, so a refusal leaves the shape unchanged.
        if (!CircleFromPoints(kThreePoints, points, centre, r)) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            return;
        }
        for (int i = 0; i < 3; ++i) SetVertex(i, points[i]);
    }
    UpdateExtent();
    // The base call gets an index of its own, so the caller's index is left alone.
    int none = 0;
    CVxShape::SetCoords(record, none);
}

void CVxCircle::WriteDXF(const DxfOutput& out, int) {
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    DxfWriteCircle(out, c, r, m_pen);
}

// Ties the lengths published in the header to the layout, so a change to one alone does not
// compile.
static_assert(RecordLength(RecordForm::kSibling, true, CircleLayout::kSize) == CVxCircle::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, CircleLayout::kSize) == CVxCircle::kNativeRecordLength);

int CVxCircle::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // Sized for the longer native form and zeroed, so point slots the form does not use go out as
    // zeros in either form.
    uint8_t record[kNativeRecordLength] = {};
    StartFilledRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, true);
    // The stored code is not the form itself: diameter (0) is stored as 1, centre-radius (1) as 0
    // and three-point (2) as 2.
    body[CircleLayout::kMethod] = CircleMethodOfForm(m_form);
    body[CircleLayout::kCentreTag] = kTagInUse;
    LongPoint c;
    int32_t r = 0;
    Describe(c, r);
    std::memcpy(body + CircleLayout::kCentre, &c, sizeof c);
    std::memcpy(body + CircleLayout::kRadius, &r, sizeof r);
    if (m_form == kCentreRadius) {
        // The centre has a field of its own, so only the rim point is stored, in the first slot.
        PutMarkedPoints(body + CircleLayout::kPoints, &m_points[1], 1);
    } else {
        PutMarkedPoints(body + CircleLayout::kPoints, m_points, m_form == kThreePoints ? 3 : 2);
    }
    // Fields are copied in host order and converted here in one pass. Each swap advances the
    // cursor, so the calls must follow the field order of the record; the 4 skipped bytes are the
    // single-byte fields that start the body.
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    cursor += 4;
    SwapPoints(cursor, 1);
    SwapLongs(cursor, 1);
    // Runs over all three slots whatever the form; an unused slot is zero and stays zero.
    SwapFlaggedPoints(cursor, 3);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, CircleLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}
