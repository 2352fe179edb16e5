/*
 * Gives a rectangle rounded corners by keeping two radii and a corner kind beside the corners and
 * angle of its base class, with lengths in 16.16 fixed point. Geometry is worked out by turning
 * the corners back by the angle, building the outline along the axes and turning the result
 * forward again. GetEdge cuts that outline into sides and arcs, which hit testing and exploding
 * then share. A drag runs on a separate context: CreateTrackContext fills it, Track changes it,
 * DrawTrack and ShowTrackSize read it, and EndTrack copies the radii back. Code that changes the
 * size must clamp the radii after the corners are final, because the limit is half the unrotated
 * size.
 */
#include "shapes/VxRndRectangle.h"

#include "shapes/CoordRecord.h"
#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfBezier.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"
#include "shapes/StoredShapeCodes.h"

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>

// The schema number 1 goes into the archive with the class, and MFC refuses to load an object
// stored under a different one. Loading creates the object through the default constructor before
// Serialize fills it.
IMPLEMENT_SERIAL(CVxRndRectangle, CVxRectangle, 1)

namespace {

// Title "Rounded Corner Rect." with "Width", "Height", "R="; title "Elliptical Rect." with
// "Width", "Height", "Xr", "Yr" (all lengths).
constexpr int32_t kCircularFields[] = {608, 3, 609, 4, 610, 4, 611, 4, 0, 0};
constexpr int32_t kEllipticalFields[] = {612, 4, 609, 4, 610, 4, 615, 4, 616, 4, 0, 0};

// Measure-field kinds "X = ", "Y = ", "R = ", "XA = ", "XB = ".
enum { kMeasureX = 1, kMeasureY = 2, kMeasureR = 4, kMeasureXA = 5, kMeasureXB = 6 };

// The area outside the quarter ellipses of the four corners: 1 - pi/4 of the corners' box.
constexpr double kCornerWaste = 0.2146018366025517;

int32_t SmallerSide(const LongPoint& size) { return std::min(size.x, size.y); }

// Half of a vector, each coordinate truncated toward zero.
LongPoint Half(const LongPoint& v) { return {v.x / 2, v.y / 2}; }

}  // namespace

// Works in place, first on each axis alone and then across both. For a 10 by 4 rectangle with
// radii 3 and 3, the x radius stays 3 and the y radius drops to 2; with circular corners both end
// as 2, which fits the two sides.
void ClampCornerRadii(LongPoint& radii, const LongPoint& size, int32_t cornerKind) {
    auto clamp = [](int32_t& r, int32_t side) {
        // 0x10000 is 1.0 in 16.16 fixed point.
        if (r <= 0) {
            r = 0x10000;
        } else if ((side >> 1) < r) {
            r = side >> 1;
        }
    };
    clamp(radii.x, size.x);
    clamp(radii.y, size.y);
    if (cornerKind != CVxRndRectangle::kEllipticalCorners) radii.x = radii.y = std::min(radii.x, radii.y);
}

// Both rotations are about the origin, so no centre is needed: the final turn undoes the first
// one. Two opposite corners are enough, since the turned-back rectangle lies along the axes.
void RndRectOutlinePoints(LongPoint out[12], const LongPoint corners[4], const LongPoint& radii, int32_t angle) {
    const LongPoint a = RotateVector(corners[0], -angle);
    const LongPoint b = RotateVector(corners[2], -angle);
    LongRect r = LongRect::FromPoints(a, b);
    // Puts the corners in a fixed order, so that adding or subtracting a radius below moves inward
    // even when the shape was drawn from right to left or from bottom to top.
    r.Normalize();
    const LongPoint q0 = r.GetCorner(0);
    const LongPoint q1 = r.GetCorner(1);
    const LongPoint q2 = r.GetCorner(2);
    const LongPoint q3 = r.GetCorner(3);
    const int32_t rx = std::abs(radii.x);
    const int32_t ry = std::abs(radii.y);
    out[0] = {q0.x + rx, q0.y};
    out[1] = {q1.x - rx, q1.y};
    out[2] = {q1.x - rx, q1.y + ry};
    out[3] = {q1.x, q1.y + ry};
    out[4] = {q2.x, q2.y - ry};
    out[5] = {q2.x - rx, q2.y - ry};
    out[6] = {q2.x - rx, q2.y};
    out[7] = {q3.x + rx, q3.y};
    out[8] = {q3.x + rx, q3.y - ry};
    out[9] = {q3.x, q3.y - ry};
    out[10] = {q0.x, q0.y + ry};
    out[11] = {q0.x + rx, q0.y + ry};
    for (int i = 0; i < 12; ++i) out[i] = RotateVector(out[i], angle);
}

// Turns the diagonal from corner 0 to corner 2 back to the axes, where its coordinates are the
// width and height. The absolute values make the result independent of the direction in which the
// corners were laid out.
LongPoint CVxRndRectangle::UnrotatedSize(const LongPoint corners[4], int32_t angle) {
    const LongPoint s = RotateVector(corners[2] - corners[0], -angle);
    return {std::abs(s.x), std::abs(s.y)};
}

void CVxRndRectangle::Serialize(CArchive& ar) {
    CVxRectangle::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_cornerKind << m_radii.x << m_radii.y;
        return;
    }
    // The kind is read into a local and checked before it reaches the member, so a bad archive
    // throws without leaving an unknown kind in the shape. The reading order must match the
    // storing order above.
    int32_t kind = 0;
    ar >> kind;
    if (kind < kEllipticalCorners || kind > kGrowingCorners) AfxThrowArchiveException(CArchiveException::badIndex);
    m_cornerKind = kind;
    ar >> m_radii.x >> m_radii.y;
}

void CVxRndRectangle::GetHandle(LongPoint& out, int index) const {
    if (index == kRadiusHandle) {
        // The radii are a vector in the unturned frame, so they are turned before being added to
        // the turned corner. Track does the reverse when this handle is dragged.
        out = m_corners[0] + RotateVector(m_radii, m_angle);
        return;
    }
    CVxRectangle::GetHandle(out, index);
}

// Returns a new object that the caller must delete, or null for an index outside 0 to 7.
CEdge* CVxRndRectangle::GetEdge(int index) const {
    if (index < 0 || index > 7) return nullptr;
    LongPoint p[12];
    RndRectOutlinePoints(p, m_corners, m_radii, m_angle);
    if (index % 2 == 0) {
        // Each corner takes up three outline points, so side index 4 gives s = 6 and runs from P6
        // to P7.
        const int s = index / 2 * 3;
        return new CEdge(p[s], p[s + 1]);
    }
    // Index 3 gives e = 6: centre P5, from P4 to P6. Index 7 gives e = 12, where the remainder
    // brings the end point back to P0 and closes the outline.
    const int e = ((index >> 1) + 1) * 3;
    // A circular arc looks the same at any angle, while an elliptical one needs the angle to set
    // the direction of its axes.
    const int32_t rotation = m_cornerKind != kEllipticalCorners ? 0 : m_angle;
    return new CArcEdge(p[e - 1], m_radii, p[e - 2], p[e % 12], kArcClockwise, rotation);
}

void CVxRndRectangle::DrawOutline(CDrawingContext& dc) {
    // Clamps a copy, so drawing leaves the stored radii as they were.
    LongPoint radii = m_radii;
    ClampCornerRadii(radii, UnrotatedSize(m_corners, m_angle), m_cornerKind);
    dc.DrawRoundRect(m_corners[0], m_corners[2], radii, m_angle);
}

BOOL CVxRndRectangle::HitOutline(const POINT& pt, const CMapper& mapper) {
    for (int i = 0; i < 8; ++i) {
        std::unique_ptr<CEdge> edge(GetEdge(i));
        if (edge != nullptr && edge->HitTest(pt, mapper)) return TRUE;
    }
    return FALSE;
}

void CVxRndRectangle::Scale(const ScaleRatio& ratio, double factor) {
    auto scaled = [&](int32_t r) {
        // A factor of 0.0 means that there is no extra factor. Otherwise it is applied and rounded
        // before the ratio: 2.0 with factor 1.5 and ratio 1:2 becomes 3.0 and then 1.5.
        if (factor != 0.0) r = RoundHalfAway(r * factor);
        return static_cast<int32_t>(::MulDiv(r, ratio.first, ratio.second));
    };
    m_radii = {scaled(m_radii.x), scaled(m_radii.y)};
    CVxRectangle::Scale(ratio, factor);
}

void CVxRndRectangle::MapRect(const LongRect& from, const LongRect& to, CVxShape** replacement) {
    LongRect target = to;
    KeepRectAspect(from, target, m_angle);
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // MulDiv would divide by these sizes, so a flat source rectangle leaves the radii unscaled;
    // the clamp below still fits them to the new size.
    if (fromWidth != 0 && fromHeight != 0) {
        const int32_t toWidth = WrapSub(target.right, target.left);
        const int32_t toHeight = WrapSub(target.bottom, target.top);
        auto mapped = [&](int32_t r) {
            // Widening to 64 bits before taking the absolute value keeps the lowest 32-bit value
            // from overflowing.
            const int64_t a = std::abs(static_cast<int64_t>(::MulDiv(r, toWidth, fromWidth)));
            const int64_t b = std::abs(static_cast<int64_t>(::MulDiv(r, toHeight, fromHeight)));
            // Equal scalings skip the square root and keep the exact integer. With the width times
            // 4 and the height unchanged, a radius of 10 gives a = 40 and b = 10, and so 20.
            if (a == b) return static_cast<int32_t>(a);
            return static_cast<int32_t>(std::sqrt(static_cast<double>(a) * static_cast<double>(b)));
        };
        m_radii = {mapped(m_radii.x), mapped(m_radii.y)};
    }
    // Calls the CVxShape version directly, passing over the rectangle's own. The corners must be
    // mapped and normalized before the radii are clamped, because the limit comes from the new
    // size.
    CVxShape::MapRect(from, target, replacement);
    NormalizeCorners();
    ClampCornerRadii(m_radii, UnrotatedSize(m_corners, m_angle), m_cornerKind);
    UpdateExtent();
    EnsureDatum();
}

void CVxRndRectangle::Explode(CObList& shapes) {
    for (int i = 0; i < GetEdgeCount(); ++i) {
        std::unique_ptr<CEdge> edge(GetEdge(i));
        if (edge == nullptr) continue;
        std::unique_ptr<CVxShape> shape(edge->CreateShape());
        if (shape == nullptr) continue;
        shape->SetPen(m_pen);
        shape->UpdateExtent();
        shape->SetDatumIndex(kDatumDefault);
        // The pointer is released only after AddTail returns, so the shape is still freed if
        // adding it to the list throws. From then on whoever holds the list must delete the shape.
        shapes.AddTail(shape.get());
        shape.release();
    }
}

BOOL CVxRndRectangle::CanAddHandle(CVxShape** replacement) {
    // Clears the output as well, so a caller never reads a stale replacement after the refusal.
    if (replacement != nullptr) *replacement = nullptr;
    return FALSE;
}

CTrackContext* CVxRndRectangle::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    // The rectangle prepares the corners (turned for the rotation preview).
    std::unique_ptr<CTrackContext> base(CVxRectangle::CreateTrackContext(handle, parameter, mapper));
    auto context = std::make_unique<CRndRectTrackContext>(handle, parameter);
    // The cast relies on the base class returning a CRectTrackContext. Its corners are copied, and
    // the base context is freed when this method ends.
    const auto& corners = static_cast<const CRectTrackContext&>(*base);
    for (int i = 0; i < 4; ++i) context->m_corners[i] = corners.m_corners[i];
    context->m_radii = m_radii;
    context->m_angle = m_angle;
    // The corners were already turned for the preview, so the angle has to include the same turn;
    // otherwise the radii would be laid out along the old axes.
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        context->m_angle = WrapAdd(m_angle, static_cast<const RotationParams*>(parameter)->angle);
    }
    return context.release();
}

void CVxRndRectangle::Track(int x, int y, CTrackContext& context) {
    auto& c = static_cast<CRndRectTrackContext&>(context);
    if (c.m_handle == kRadiusHandle) {
        // Turning the pointer's offset from corner 0 back by the angle gives the radii directly.
        // The corners do not move in this branch.
        c.m_radii = RotateVector(LongPoint{x, y} - c.m_corners[0], -c.m_angle);
        ClampCornerRadii(c.m_radii, UnrotatedSize(c.m_corners, c.m_angle), m_cornerKind);
        return;
    }
    const LongPoint before = UnrotatedSize(c.m_corners, c.m_angle);
    CVxRectangle::Track(x, y, context);
    const LongPoint after = UnrotatedSize(c.m_corners, c.m_angle);
    if (m_cornerKind == kGrowingCorners) {
        // The radius changes by a quarter of the change in the smaller side: from 40 down to 32,
        // it loses 2. It builds on the tracked radius, so the size must be taken both before and
        // after the base call.
        c.m_radii.x -= (SmallerSide(before) - SmallerSide(after)) >> 2;
        c.m_radii.y = c.m_radii.x;
    } else {
        // Starting again from the stored radii lets a radius that was clamped at a small size come
        // back when the same drag enlarges the rectangle.
        c.m_radii = m_radii;
    }
    ClampCornerRadii(c.m_radii, after, m_cornerKind);
}

void CVxRndRectangle::ShowTrackSize(CTrackContext& context) {
    if (context.m_view == nullptr) return;
    const auto& c = static_cast<const CRndRectTrackContext&>(context);
    CShapeView& view = *context.m_view;
    view.SetMeasureField(0, kMeasureX, VectorLength(c.m_corners[1] - c.m_corners[0]));
    view.SetMeasureField(2, kMeasureY, VectorLength(c.m_corners[2] - c.m_corners[1]));
    // Circular kinds keep both radii equal, so one field is enough; elliptical corners need two.
    if (m_cornerKind != kEllipticalCorners) {
        view.SetMeasureField(1, kMeasureR, c.m_radii.x);
    } else {
        view.SetMeasureField(1, kMeasureXA, c.m_radii.x);
        view.SetMeasureField(3, kMeasureXB, c.m_radii.y);
    }
}

void CVxRndRectangle::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    const auto& c = static_cast<const CRndRectTrackContext&>(context);
    dc.DrawRoundRect(c.m_corners[0], c.m_corners[2], c.m_radii, c.m_angle);
}

void CVxRndRectangle::EndTrack(CTrackContext& context) {
    // The shape takes over the dragged radii here; Track changes just the context's copy.
    m_radii = static_cast<const CRndRectTrackContext&>(context).m_radii;
    CVxRectangle::EndTrack(context);
}

long double CVxRndRectangle::GetArea(const ScaleRatio& ratio) const {
    // Pushed together, the four corner boxes form one box of 2rx by 2ry, and the quarter ellipses
    // fill pi/4 of it. For radii of 1 that removes about 0.86 from the full rectangle.
    return CVxRectangle::GetArea(ratio) - kCornerWaste * WidthToUserUnits(ratio, WrapAdd(m_radii.x, m_radii.x)) *
                                              WidthToUserUnits(ratio, WrapAdd(m_radii.y, m_radii.y));
}

double CVxRndRectangle::GetPerimeter(const ScaleRatio& ratio) const {
    const int32_t width = VectorLength(m_corners[0] - m_corners[1]);
    const int32_t height = VectorLength(m_corners[1] - m_corners[2]);
    const double a = m_radii.x / 65536.0;
    const double b = m_radii.y / 65536.0;
    // The four arcs make one whole ellipse, whose length is approximated as pi * sqrt(2(a² + b²)).
    // With a = b = 1 this is exactly 2 pi. The result is rounded back to fixed point for the unit
    // conversion.
    const double arcs = std::floor(std::numbers::pi * std::sqrt(2 * (a * a + b * b)) * 65536.0 + 0.5);
    return 2 * WidthToUserUnits(ratio, width - 2 * m_radii.x) + 2 * WidthToUserUnits(ratio, height - 2 * m_radii.y) +
           WidthToUserUnits(ratio, static_cast<int32_t>(arcs));
}

const int32_t* CVxRndRectangle::GetCoordFields() const {
    return m_cornerKind != kEllipticalCorners ? kCircularFields : kEllipticalFields;
}

void CVxRndRectangle::GetCoords(CoordRecord& record, int& index) const {
    CVxRectangle::GetCoords(record, index);
    // These slots are written after the base call so that its values cannot replace them. The
    // circular field table offers a single radius, which is why SetCoords reads slot 2 for both
    // axes in that case.
    record.values[2].length = m_radii.x;
    record.values[3].length = m_radii.y;
}

void CVxRndRectangle::SetCoords(const CoordRecord& record, int& index) {
    m_radii.x = record.values[2].length;
    m_radii.y = m_cornerKind == kEllipticalCorners ? record.values[3].length : record.values[2].length;
    CVxRectangle::SetCoords(record, index);
    // Must follow the base call, which sets the corners that give the limit.
    ClampCornerRadii(m_radii, UnrotatedSize(m_corners, m_angle), m_cornerKind);
    UpdateExtent();
}

void CVxRndRectangle::WriteDXF(const DxfOutput& out, int) {
    // The radii become two vectors along the sides, turned with the shape, so the corner
    // arithmetic below works at any angle.
    LongPoint rx{m_radii.x, 0};
    LongPoint ry{0, m_radii.y};
    if (m_angle != 0) {
        rx = RotateVector(rx, m_angle);
        ry = RotateVector(ry, m_angle);
    }
    LongPoint corner[4] = {m_corners[0], m_corners[1], m_corners[2], m_corners[3]};
    const int w = DxfPenWidth(m_pen);
    // Widths of 1 and 2 have a whole half width of (w - 1) >> 1 = 0 and need no shift; a width of
    // 5 gives 2.0.
    if (w > 2 && m_pen.Alignment() != kAlignCentred) {
        // The outline moves by the pen's half width so that its edge, not its middle, lies on
        // the shape, inward or outward as the pen is aligned.
        const int32_t s = -AlignmentShift(m_pen.Alignment(), ((w - 1) >> 1) * 0x10000, false);
        const LongPoint moves[4] = {{s, s}, {-s, s}, {-s, -s}, {s, -s}};
        for (int k = 0; k < 4; ++k) corner[k] = corner[k] + moves[k];
    }
    const int dash = DxfDashIndex(m_pen);
    DxfWritePolylineHead(out, m_pen, 1);
    DxfWritePoint(out, DxfRelative(corner[1], out.page), dash);
    const LongPoint zero{0, 0};
    // For each corner, the first vector leads to where the incoming side ends and the second to
    // where the outgoing side starts. At corner 0 these are ry and rx.
    const LongPoint pairs[4][2] = {{ry, rx}, {zero - rx, ry}, {zero - ry, zero - rx}, {rx, zero - ry}};
    // The path starts where corner 3's curve will end, so the last curve meets the first vertex.
    LongPoint current = corner[3] - ry;
    for (int k = 0; k < 4; ++k) {
        const LongPoint& p = corner[k];
        const LongPoint& a = pairs[k][0];
        const LongPoint& b = pairs[k][1];
        const LongPoint q = p + a;
        DxfWriteVertex(out, DxfRelative(current, out.page), dash);
        DxfWriteVertex(out, DxfRelative(q, out.page), dash);
        // The inner control points lie halfway between the corner and the curve's ends, which
        // approximates the quarter ellipse. For a radius of 8, the middle of the curve is 2.5 from
        // both sides, against about 2.34 for a true arc.
        const LongPoint curve[4] = {q, p + Half(a), p + Half(b), p + b};
        DxfWriteBezier(out, curve, dash);
        current = p + b;
    }
    DxfWriteSeqEnd(out);
}

// WriteRecord sizes its buffer by kNativeRecordLength but writes RecordLength bytes, so these
// checks stop the build if a layout change makes the two disagree.
static_assert(RecordLength(RecordForm::kSibling, true, RndRectangleLayout::kSize) == CVxRndRectangle::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, RndRectangleLayout::kSize) ==
              CVxRndRectangle::kNativeRecordLength);

int CVxRndRectangle::WriteRecord(DrawingFileContext& context, RecordForm form) {
    uint8_t record[kNativeRecordLength] = {};
    StartFilledRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, true);
    // The file holds the unturned rectangle; the head carries the angle.
    const LongPoint half{WrapSub(m_corners[3].x, m_corners[1].x) >> 1, WrapSub(m_corners[3].y, m_corners[1].y) >> 1};
    const LongPoint centre = m_corners[1] + half;
    LongPoint unturned[4];
    // A stored frame is used as it is when there is one; otherwise the corners are turned back
    // about the centre.
    if (!GetStoredFrame(unturned, 4))
        for (int i = 0; i < 4; ++i) unturned[i] = RotatePoint(m_corners[i], -m_angle, centre);
    PutMarkedPoints(body + RndRectangleLayout::kCorners, unturned, 4);
    body[RndRectangleLayout::kCornerCode] = CornerCodeOfKind(m_cornerKind);
    // The record holds diameters, so the radii are doubled here.
    const LongPoint doubled{WrapAdd(m_radii.x, m_radii.x), WrapAdd(m_radii.y, m_radii.y)};
    std::memcpy(body + RndRectangleLayout::kDiameters, &doubled, sizeof doubled);
    uint8_t* cursor = record;
    // Swapping comes last, once the values are filled in, and walks the record in layout order:
    // head, four corners, four bytes skipped for the corner code, then the diameters as one point.
    // A change to the layout must be matched here.
    SwapRecordHead(cursor, form, true);
    SwapFlaggedPoints(cursor, 4);
    cursor += 4;
    SwapPoints(cursor, 1);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, RndRectangleLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}
