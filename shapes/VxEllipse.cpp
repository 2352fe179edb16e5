/*
 * An ellipse is kept here as nothing but the four corners and the angle it inherits from the
 * rectangle, and the centre and radii are worked out from the corners whenever they are needed.
 * Drawing, hit testing, the edge, the measures and both file formats start from those two values
 * and add m_angle, because radii alone do not say which way the ellipse is turned. A drag works on
 * a context with its own copy of corners and angle, so the preview leaves the shape unchanged.
 */
#include "shapes/VxEllipse.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/Edge.h"
#include "shapes/Mapper.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"
#include "shapes/VxCircle.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <vector>

IMPLEMENT_SERIAL(CVxEllipse, CVxRectangle, 1)

namespace {

// Title "Ellipse:", rows "Width" and "Height" (lengths).
constexpr int32_t kEllipseCoordFields[] = {606, 2, 609, 4, 610, 4, 0, 0};
// 360 degrees with 16 fractional bits: 0x168 is 360.
constexpr int32_t kFullTurnAngle = 0x1680000;

}  // namespace

// The sum is 64 bits wide because four 32-bit coordinates can exceed 32 bits. The mean is the
// centre at any rotation, since opposite corners lie symmetrically about it. The shift rounds
// towards minus infinity, also for negative sums.
LongPoint EllipseFrameCentre(const LongPoint corners[4]) {
    int64_t x = 0;
    int64_t y = 0;
    for (int i = 0; i < 4; ++i) {
        x += corners[i].x;
        y += corners[i].y;
    }
    return {static_cast<int32_t>(x >> 2), static_cast<int32_t>(y >> 2)};
}

// The side from corner 0 to 1 gives the x radius and the side from 1 to 2 the y radius, so the
// corner order matters. Side lengths do not change with rotation: a 40 by 20 frame gives 20 and 10
// at any angle.
LongPoint EllipseFrameRadii(const LongPoint corners[4]) {
    return {VectorLength(corners[1] - corners[0]) >> 1, VectorLength(corners[2] - corners[1]) >> 1};
}

void CVxEllipse::GetCenter(LongPoint& out) const { out = EllipseFrameCentre(m_corners); }

void CVxEllipse::GetRadii(LongPoint& out) const { out = EllipseFrameRadii(m_corners); }

CEdge* CVxEllipse::GetEdge(int index) const {
    if (index != 0) return nullptr;
    const LongPoint centre = EllipseFrameCentre(m_corners);
    const LongPoint radii = EllipseFrameRadii(m_corners);
    // The end of the x axis is first placed as if unturned, then rotated about the centre. A 40 by
    // 20 frame at the origin starts at (40, 10) when the angle is 0. Equal start and end points
    // stand for the full turn. The caller owns the edge.
    const LongPoint start = RotatePoint({WrapAdd(centre.x, radii.x), centre.y}, m_angle, centre);
    return new CArcEdge(centre, radii, start, start, kArcClockwise, m_angle);
}

void CVxEllipse::DrawOutline(CDrawingContext& dc) {
    dc.StrokeEllipse(EllipseFrameCentre(m_corners), EllipseFrameRadii(m_corners), m_angle);
}

BOOL CVxEllipse::HitOutline(const POINT& pt, const CMapper& mapper) {
    const LongPoint radii = EllipseFrameRadii(m_corners);
    POINT centre;
    mapper.DocToDevicePoint(&centre, EllipseFrameCentre(m_corners));
    const int rx = mapper.DocToDeviceLength(&radii.x);
    const int ry = mapper.DocToDeviceLength(&radii.y);
    return HitEllipse(pt, centre, rx, ry, m_angle, mapper.PenPixelWidth(m_pen.width), m_pen.Alignment(), false);
}

BOOL CVxEllipse::CanAddHandle(CVxShape** replacement) {
    // The caller's pointer is cleared even though the answer is no, so it cannot go on to use a
    // stale shape. Null is allowed.
    if (replacement != nullptr) *replacement = nullptr;
    return FALSE;
}

CTrackContext* CVxEllipse::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    // The rectangle prepares the corners (turned for the rotation preview); the ellipse's context
    // adds the angle it is drawn with.
    std::unique_ptr<CTrackContext> base(CVxRectangle::CreateTrackContext(handle, parameter, mapper));
    auto context = std::make_unique<CEllipseTrackContext>(handle, parameter);
    // The cast relies on the rectangle making a CRectTrackContext. That context is only borrowed
    // for its corners and freed on return, while the new one passes to the caller.
    const auto& corners = static_cast<const CRectTrackContext&>(*base);
    for (int i = 0; i < 4; ++i) context->m_corners[i] = corners.m_corners[i];
    context->m_angle = m_angle;
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        // The corners already include the preview's turn, but the angle does not, so it is added
        // here: 10 degrees turned by 20 is drawn at 30.
        context->m_angle = WrapAdd(m_angle, static_cast<const RotationParams*>(parameter)->angle);
    }
    return context.release();
}

void CVxEllipse::DrawTrack(CDrawingContext& dc, CTrackContext& context) {
    // The cast is unchecked: the context has to come from this class's CreateTrackContext.
    const auto& c = static_cast<const CEllipseTrackContext&>(context);
    dc.StrokeEllipse(EllipseFrameCentre(c.m_corners), EllipseFrameRadii(c.m_corners), c.m_angle);
}

long double CVxEllipse::GetArea(const ScaleRatio& ratio) const {
    const LongPoint radii = EllipseFrameRadii(m_corners);
    // Each radius is converted separately, so the scale enters twice, as an area needs.
    return std::numbers::pi * static_cast<long double>(WidthToUserUnits(ratio, radii.x)) *
           WidthToUserUnits(ratio, radii.y);
}

double CVxEllipse::GetPerimeter(const ScaleRatio& ratio) const {
    const LongPoint radii = EllipseFrameRadii(m_corners);
    const double a = radii.x / 65536.0;
    const double b = radii.y / 65536.0;
    // An approximation, exact for a circle: with a = b = r the root is 2r. Radii 20 and 10 give pi
    // * sqrt(1000), about 99.35.
    const double length = std::numbers::pi * std::sqrt(2 * (a * a + b * b)) * 65536.0;
    return WidthToUserUnits(ratio, static_cast<int32_t>(std::floor(length + 0.5)));
}

const int32_t* CVxEllipse::GetCoordFields() const { return kEllipseCoordFields; }

void CVxEllipse::WriteDXF(const DxfOutput& out, int endMarks) {
    const LongPoint centre = EllipseFrameCentre(m_corners);
    const LongPoint radii = EllipseFrameRadii(m_corners);
    const int32_t rx = std::abs(radii.x);
    const int32_t ry = std::abs(radii.y);
    // The radii must match to the raw unit. The circle is then given by its centre and a point one
    // radius away in y.
    if (rx == ry) {
        CVxCircle circle(CVxCircle::kCentreRadius);
        circle.SetVertex(0, centre);
        circle.SetVertex(1, {centre.x, WrapAdd(centre.y, rx)});
        circle.SetPen(m_pen);
        circle.UpdateExtent();
        circle.WriteDXF(out, endMarks);
        return;
    }
    std::vector<LongPoint> points;
    DxfArcPoints(points, centre, rx, ry, 0, kFullTurnAngle, m_angle, m_pen, 1, false);
    // Leaving before the head is written avoids a POLYLINE without vertices or end.
    if (points.empty()) return;
    const int dash = DxfDashIndex(m_pen);
    DxfWritePolylineHead(out, m_pen, 0);
    DxfWritePoint(out, DxfRelative(points.front(), out.page), dash);
    for (const LongPoint& p : points) DxfWriteVertex(out, DxfRelative(p, out.page), dash);
    DxfWriteSeqEnd(out);
}

// WriteRecord sizes its buffer by the class constant but writes RecordLength bytes, so these two
// must agree; a layout change that separates them stops the build.
static_assert(RecordLength(RecordForm::kSibling, true, EllipseLayout::kSize) == CVxEllipse::kRecordLength);
static_assert(RecordLength(RecordForm::kNative, true, EllipseLayout::kSize) == CVxEllipse::kNativeRecordLength);

int CVxEllipse::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // The native form is the longer one, so one buffer serves both. Zeroing it gives bytes that
    // are not set below a fixed value.
    uint8_t record[kNativeRecordLength] = {};
    StartFilledRecord(context, record, form, kRecordType);
    uint8_t* body = record + BodyStart(form, true);
    body[EllipseLayout::kMethod] = m_kind != kCentreKind ? 1 : 0;
    body[EllipseLayout::kCentreTag] = kTagInUse;
    LongPoint stored[2];
    if (!GetStoredFrame(stored, 2)) {
        stored[0] = EllipseFrameCentre(m_corners);
        stored[1] = EllipseFrameRadii(m_corners);
    }
    const LongPoint& centre = stored[0];
    const LongPoint& radii = stored[1];
    std::memcpy(body + EllipseLayout::kCentre, &centre, sizeof centre);
    std::memcpy(body + EllipseLayout::kRadii, &radii, sizeof radii);
    uint8_t* cursor = record;
    SwapRecordHead(cursor, form, true);
    cursor += 4;
    // The four bytes skipped above hold single-byte fields and need no swapping. The centre is
    // swapped as a point, which puts y before x in the sibling form, while the radii are swapped
    // as plain longs and stay x, y.
    SwapPoints(cursor, 1);
    SwapLongs(cursor, 2);
    context.WriteRecord(record, static_cast<size_t>(RecordLength(form, true, EllipseLayout::kSize)));
    WriteSiblingInfo(context);
    return 1;
}
