// CVxLineDim: handle drags, link following, explosion and the file records.
#include "annotation/VxLineDim.h"

#include "annotation/DimLayout.h"

#include "shapes/DrawingContext.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/DxfWriter.h"
#include "shapes/LinkVertex.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/ShapeView.h"
#include "shapes/SiblingRecords.h"

#include "resources/resource.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>

namespace {

// Measurement-strip labels.
constexpr int kLabelX = 1;
constexpr int kLabelY = 2;
constexpr int kLabelAlong = 7;
constexpr int kLabelPerpendicular = 8;
// Goes with the angle that fills the second strip field, for the aligned and rotated kinds.
constexpr int kLabelAngle = -1;

// When the cursor resource cannot be loaded, the cursor in use stays as it is.
void SetProgramCursor(UINT id) {
    if (HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id))) ::SetCursor(cursor);
}

// WrapSub replaces the unary minus, which is undefined for the most negative int32_t.
int32_t Magnitude(int32_t v) { return v < 0 ? WrapSub(0, v) : v; }

}  // namespace

// The caller owns the returned context. Its working angle starts as the stored one. A rotation
// turns the three state points about the centre first and then lays out, because the line and
// witness points are derived from them.
CTrackContext* CVxLineDim::CreateTrackContext(int handle, void* parameter, const CMapper& mapper) {
    auto context = std::make_unique<CLineDimTrackContext>(handle, parameter, m_geometry, m_valueText);
    context->angle = m_dimAngle;
    DimGeometry& g = context->geometry;
    if (handle == CTrackContext::kRotation && parameter != nullptr) {
        const auto& rotation = *static_cast<const RotationParams*>(parameter);
        const LongPoint c = GetRotationCentre(rotation);
        for (LongPoint* p : {&g.pointA, &g.pointB, &g.textPoint}) *p = RotatePoint(*p, rotation.angle, c);
        // Horizontal and vertical dimensions stay parallel to their axis however far the points
        // turn, so just the aligned and rotated kinds take up the angle.
        if (m_kind >= kAligned) context->angle = NormalizeAngle(WrapAdd(context->angle, rotation.angle));
        LayoutLineDim(m_kind, context->angle, g, mapper);
        if (context->text != nullptr) PlaceValueText(*context->text, g);
    }
    LayoutLineDim(m_kind, context->angle, g, mapper);
    return context.release();
}

// Projects the pointer onto the stored dimension line, not the working one, so the line does not
// shift under the drag. With the line along y = -20, a pointer at (70, -40) gives (70, -20). If
// there is no foot, textPoint keeps its value.
void CVxLineDim::SlideTrackText(const LongPoint& p, LongPoint& textPoint) const {
    LongPoint foot;
    if (PerpendicularFoot(p, m_geometry.lineStart, m_geometry.lineEnd, foot)) textPoint = foot;
}

// One mouse step: move the points of the dragged handle, renew the angle, lay out, then refresh
// the text. The order matters, as the layout reads points and angle, and the text is placed from
// the finished layout.
void CVxLineDim::Track(int x, int y, CTrackContext& base) {
    auto& context = static_cast<CLineDimTrackContext&>(base);
    DimGeometry& g = context.geometry;
    if (context.m_handle == 2) {
        if (context.m_shift) {
            if (m_kind == kHorizontal) SetProgramCursor(IDC_SLIDE_HORIZONTAL);
            if (m_kind == kVertical) SetProgramCursor(IDC_SLIDE_VERTICAL);
        } else if (m_kind == kHorizontal || m_kind == kVertical) {
            SetProgramCursor(IDC_TRACK_HANDLE);
        }
    }
    TrackDimPoints(context, {x, y});
    // An aligned line runs through the measured points, so its direction must be renewed before
    // the layout uses it.
    if (m_kind == kAligned && context.m_handle < 2) context.angle = VectorAngle(g.pointB - g.pointA);
    if (LayoutLineDim(m_kind, context.angle, g, context.ViewMapper())) {
        // Toggled, not set: a second exchange in the same drag cancels the first. With A at x =
        // 100, B at 180 and the text at 140, dragging A to 160 leaves the text before the start;
        // the points exchange, the flag becomes 1 and handle 0 becomes 1.
        context.m_flag ^= 1;
        // The mouse keeps dragging the same physical point.
        if (context.m_handle == 0 || context.m_handle == 1) context.m_handle = 1 - context.m_handle;
    }
    RefreshTrackText(context);
}

// Needs a context with a text, which is dereferenced here without a test.
void CVxLineDim::MeasureTrackText(CShapeView& view, CDimTrackContext& context) const {
    MeasureInto(view, context.geometry, *context.text);
}

void CVxLineDim::ShowTrackSize(CTrackContext& base) {
    auto& context = static_cast<CLineDimTrackContext&>(base);
    CShapeView* view = context.m_view;
    if (view == nullptr) return;
    const DimGeometry& g = context.geometry;
    switch (m_kind) {
    // The line can run either way after an exchange, so the sign is dropped: from x = 80 to x = 0
    // shows 80.
    case kHorizontal: view->SetMeasureField(0, kLabelX, Magnitude(WrapSub(g.lineEnd.x, g.lineStart.x))); break;
    case kVertical: view->SetMeasureField(0, kLabelY, Magnitude(WrapSub(g.lineEnd.y, g.lineStart.y))); break;
    case kAligned:
        view->SetMeasureField(0, kLabelAlong, VectorLength(g.lineStart - g.lineEnd));
        view->SetMeasureField(1, kLabelAngle, context.angle);
        break;
    case kRotated: {
        const LongPoint b = RotatePoint(g.pointB, m_dimAngle, g.pointA);
        view->SetMeasureField(0, kLabelPerpendicular, Magnitude(WrapSub(b.x, g.pointA.x)));
        view->SetMeasureField(1, kLabelAngle, m_dimAngle);
        break;
    }
    default: break;
    }
}

void CVxLineDim::DrawTrack(CDrawingContext& dc, CTrackContext& base) {
    auto& context = static_cast<CLineDimTrackContext&>(base);
    dc.DrawLinearDim(context.geometry, 0, 0, nullptr);
    if (context.text != nullptr) context.text->DrawOutline(dc);
}

void CVxLineDim::EndTrack(CTrackContext& base) {
    auto& context = static_cast<CLineDimTrackContext&>(base);
    // Follows the points that were dragged; without it the next layout would use the direction
    // from before the drag.
    if (m_kind == kAligned) m_dimAngle = context.angle;
    EndDimTrack(context, m_geometry);
    // Links name vertices by number. After an odd number of exchanges vertex 0 is the other
    // physical point, so the links of 0 and 1 change places to stay with their points.
    if (context.m_flag != 0 && context.m_view != nullptr) {
        context.m_view->SwapVertexLinks(this, 0, 1);
    }
}

void CVxLineDim::UpdateLinkedDim(CShapeView& view, int code, CVxShape* moved, int vertex1, int vertex2) {
    if (m_kind != kRotated || moved == nullptr) return;
    LongPoint from;
    LongPoint to;
    moved->GetVertex(from, vertex1);
    moved->GetVertex(to, vertex2);
    // The line stands a quarter turn from the edge: an edge at 30 degrees gives 120. This must be
    // set before the context is created, which copies it as the working angle.
    m_dimAngle = NormalizeAngle(WrapAdd(VectorAngle(to - from), kQuarterTurn));
    // Runs as a drag without a mouse: code is the handle, and the pointer is put on the edge's
    // first vertex.
    std::unique_ptr<CTrackContext> context(CreateTrackContext(code, nullptr, view.GetMapper()));
    context->m_view = &view;
    Track(from.x, from.y, *context);
    EndTrack(*context);
}

void CVxLineDim::Explode(CObList& shapes) {
    ExplodeWitnessLines(shapes, m_geometry);
    ExplodeLinearLines(shapes, m_geometry, PenModel::PackedMarks(m_startMark, m_endMark));
}

int CVxLineDim::WriteRecord(DrawingFileContext& context, RecordForm form) {
    // A kind outside 0 to 3 is written as horizontal; kind 2 gives 0x8053.
    const uint16_t type = static_cast<uint16_t>(kLineDimRecord + (m_kind >= 0 && m_kind <= 3 ? m_kind : 0));
    const DimGeometry& g = m_geometry;
    // The order is part of the format. The last six points form three joined segments (line,
    // extension, leader), which is why lineEnd and lineExtEnd appear twice.
    const LongPoint points[] = {g.pointA,   g.pointB,     g.textPoint,     g.witness1Start, g.witness1End,
                                g.witness2Start, g.witness2End, g.lineStart, g.lineEnd,    g.lineEnd,
                                g.lineExtEnd, g.lineExtEnd, g.leaderEnd};
    return WriteLinearRecord(context, form, type, points);
}

void CVxLineDim::WriteDXF(const DxfOutput& out, int endMarks) {
    WriteLinearDxf(out, m_geometry, m_startMark, m_format.witnessLines != 0);
    CVxAssocDim::WriteDXF(out, endMarks);
}
