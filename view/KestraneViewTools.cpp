// The view's tools: choosing one, the press in the drawing that runs it, and the point snapping,
// clamping and automatic scrolling its tracking loop relies on.
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "view/KestraneView.h"
#include "view/tools/CircleSketcher.h"
#include "view/tools/RectSketcher.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

constexpr int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

DWORD DefaultTickCount() { return ::GetTickCount(); }

}  // namespace

DWORD (*CKestraneView::s_tickCount)() = DefaultTickCount;
DWORD CKestraneView::s_lastAutoScroll = 0;
bool CKestraneView::s_autoScrollSkipped = false;

void CKestraneView::OnToolCommand(UINT nID) {
    EndTextEditing();
    m_currentTool = static_cast<int32_t>(nID);
    m_snapMode = 2;
}

void CKestraneView::SnapPoint(LongPoint& point, bool /*allowKeys*/) {
    const CKestraneDoc* doc = GetDocument();
    if (doc != nullptr && doc->m_snapToObject != 0 && SnapToObject(point)) return;
    if (m_snapMode == 2) SnapToGrid(point);
}

bool CKestraneView::SnapToObject(LongPoint& point) const {
    const CKestraneDoc* doc = GetDocument();
    CLayer* layer = doc != nullptr ? doc->GetActiveLayer() : nullptr;
    if (layer == nullptr) return false;
    // A box of a few pixels around the point, whatever the zoom.
    int32_t a = 0;
    int32_t b = 0;
    m_mapper.DeviceToDocLength(&a, 4);
    m_mapper.DeviceToDocLength(&b, 5);
    const LongRect box{point.x - a, point.y - a, point.x + b, point.y + b};
    for (POSITION pos = layer->m_shapes.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = layer->m_shapes.GetNext(pos);
        if (shape->FindVertexInRect(point, box, 0) >= 0) return true;
    }
    return false;
}

int32_t CKestraneView::SnapToGrid(LongPoint& point) const {
    const int64_t num = m_gridRatio.first;
    const int64_t den = m_gridRatio.second;
    if (num <= 0 || den <= 0) return point.y;
    const int64_t half = 0x8000 * num / den;
    auto snap = [&](int32_t v, int32_t origin) {
        const int64_t g = std::llabs(int64_t{v}) + half - origin;
        // Whole steps: den * g / num drawing units, cut to whole 16.16 units.
        const int64_t steps = FloorDiv(den * g, num * 0x10000);
        const int64_t magnitude = origin + steps * 0x10000 * num / den;
        return ClampToInt32(v < 0 ? -magnitude : magnitude);
    };
    point.x = snap(point.x, m_gridOrigin.x);
    point.y = snap(point.y, m_gridOrigin.y);
    return point.y;
}

LongPoint CKestraneView::GetDrawingExtent() const {
    const CKestraneDoc* doc = GetDocument();
    if (doc == nullptr) return {0, 0};
    const int64_t w = int64_t{doc->m_pageCount.cx} * doc->m_pageSize.cx * 0x10000;
    const int64_t h = int64_t{doc->m_pageCount.cy} * doc->m_pageSize.cy * 0x10000;
    return {ClampToInt32(w), ClampToInt32(h)};
}

bool CKestraneView::ClampToDrawing(LongPoint& point) const {
    const LongPoint extent = GetDrawingExtent();
    const LongPoint before = point;
    point.x = std::clamp(point.x, 0, extent.x);
    point.y = std::clamp(point.y, 0, extent.y);
    return !(point == before);
}

bool CKestraneView::IsInsideDrawing(const LongPoint& point) const {
    const LongPoint extent = GetDrawingExtent();
    auto round = [](int32_t v) { return static_cast<int32_t>((int64_t{v} + 0x7FFF) >> 16); };
    return point.x >= 0 && round(point.x) <= (extent.x >> 16) && point.y >= 0 && round(point.y) <= (extent.y >> 16);
}

bool CKestraneView::AutoScroll(int x, int y, bool doScroll) {
    const DWORD now = s_tickCount();
    if (!doScroll) s_autoScrollSkipped = false;
    if (doScroll && s_autoScrollSkipped) {
        s_autoScrollSkipped = false;
        return false;
    }
    if (static_cast<DWORD>(now - s_lastAutoScroll) <= 49 || static_cast<DWORD>(s_lastAutoScroll - now) <= 49) {
        s_autoScrollSkipped = true;
        return false;
    }
    if (doScroll) s_lastAutoScroll = now;
    CRect field;
    GetClientField(field);
    int dx = 0;
    int dy = 0;
    if (x < field.left) dx = -m_hLineStep;
    if (x > field.right) dx = m_hLineStep;
    if (y < field.top) dy = -m_vLineStep;
    if (y > field.bottom) dy = m_vLineStep;
    if (!OnScrollBy(CSize(dx, dy), doScroll)) return false;
    if (doScroll) UpdateWindow();
    return true;
}

void CKestraneView::SetMeasureField(int index, int kind, int32_t value) {
    if (index < 0 || index >= kMeasureFields || kind < -3 || kind > 8) return;
    CString& text = m_measureText[index];
    text.LoadString(static_cast<UINT>(IDS_MEASURE_LABEL + kind));
    const CKestraneDoc* doc = GetDocument();
    if (doc == nullptr) return;
    CString number;
    if (kind < 1) {
        doc->m_dimUnit.FormatAngle(number, value, 0);
    } else {
        ScaleRatio ratio;
        doc->GetActiveLayerScale(ratio);
        doc->m_dimUnit.FormatUnits(number, static_cast<double>(doc->m_dimUnit.LengthToUnits(ratio, value)), 0);
    }
    text += number;
}

void CKestraneView::ClearMeasureFields() {
    for (CString& text : m_measureText) text.Empty();
}

void CKestraneView::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    CPoint scroll;
    GetScrollOffset(scroll);
    const POINT press = {point.x + scroll.x, point.y + scroll.y};
    if (PressInTextEditor(press)) return;
    EndTextEditing();
    CRect area;
    GetDrawingArea(area);
    if (!area.PtInRect(point)) return;  // the empty area beyond the drawing reaches no tool
    if (m_pickMode != 0) return;
    m_lastClick = press;
    switch (m_currentTool) {
    case ID_TOOL_RECT:
    case ID_TOOL_RECT_CENTRED: {
        CRectSketcher tool(m_currentTool == ID_TOOL_RECT ? 1 : 0);
        RunTool(tool, press, area);
        break;
    }
    case ID_TOOL_RNDRECT:
    case ID_TOOL_RNDRECT_2:
    case ID_TOOL_RNDRECT_3: {
        // The palette's three corner kinds come in the order 2, 1, 0.
        CRndRectSketcher tool(ID_TOOL_RNDRECT_3 - m_currentTool);
        RunTool(tool, press, area);
        break;
    }
    case ID_TOOL_CIRCLE_DIAMETER:
    case ID_TOOL_CIRCLE_RADIUS:
    case ID_TOOL_CIRCLE_3POINTS: {
        CCircleSketcher tool(m_currentTool - ID_TOOL_CIRCLE_DIAMETER);
        RunTool(tool, press, area);
        break;
    }
    case ID_TOOL_ELLIPSE:
    case ID_TOOL_ELLIPSE_CENTRED: {
        CEllipticSketcher tool(m_currentTool == ID_TOOL_ELLIPSE ? 1 : 0);
        RunTool(tool, press, area);
        break;
    }
    case ID_TOOL_TEXT:
        RunTextTool(press, area);
        break;
    default:
        break;
    }
}

void CKestraneView::RunTool(CSketcher& tool, const POINT& press, const RECT& clip, int flags) {
    if (!tool.Track(this, &press, &clip, flags)) RevertToArrowTool();
}

void CKestraneView::RevertToArrowTool() {
    m_currentTool = ID_TOOL_ARROW;
    m_snapMode = 0;
}
