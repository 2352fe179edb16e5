// The cursor of the current tool or pick mode, and the mouse messages that move the cursor
// decorations and the position box's read-out.
#include "view/KestraneView.h"
#include "view/CursorDecorations.h"
#include "view/ShapeEditCommands.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "view/ToolPrompts.h"
#include "view/ViewPreferences.h"

namespace {

bool IsDimensionTool(int32_t tool) { return tool >= ID_TOOL_DIM_HORZ && tool <= ID_TOOL_DIM_ANGULAR; }

}  // namespace

void CKestraneView::OnMouseMove(UINT nFlags, CPoint point) {
    CView::OnMouseMove(nFlags, point);
    m_decorations->ShowCursorPosition(point, false);
}

LRESULT CKestraneView::OnMouseLeave(WPARAM, LPARAM) {
    m_decorations->OnMouseLeave();
    return 0;
}

void CKestraneView::ShowPositionText(const LongPoint& point) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr || m_positionBox.GetSafeHwnd() == nullptr) return;
    if (!ViewPreferences::Current().showCursorPosition) {
        m_positionBox.SetWindowText(drawing->GetTitle());
        return;
    }
    ScaleRatio ratio;
    drawing->GetActiveLayerScale(ratio);
    CString x;
    CString y;
    const CDimUnit& units = drawing->m_dimUnit;
    units.FormatUnits(x, static_cast<double>(units.LengthToUnits(ratio, point.x - drawing->m_zeroPoint.x)), 0);
    units.FormatUnits(y, static_cast<double>(units.LengthToUnits(ratio, point.y - drawing->m_zeroPoint.y)), 0);
    CString text;
    text.Format("%s , %s", x.GetString(), y.GetString());
    m_positionBox.SetWindowText(text);
}

UINT CKestraneView::GetToolCursorId(bool checkKeys) const {
    switch (m_prompts->GetPickMode()) {
    case 0:
        break;
    case kPickModeExtend:  // extending lines: to a reference line being drawn, or to an existing line
        return m_shapeEdits->GetExtendOption() != 0 ? IDC_MOVE_SELECTION : IDC_PICK_EDGE;
    case kPickModeFillet:
    case kPickModeLink:
    case kPickModeUnlink:
    case kPickModeShape:
        return IDC_PICK_EDGE;
    case kPickModeChamfer:
        return m_selection.IsEmpty() ? IDC_PICK_DATUM : IDC_PICK_TARGET;
    case kPickModeMirror:
    case kPickModeDistribute:
        return IDC_MOVE_SELECTION;
    case kPickModeAlignObject:
        return IDC_ARROW_TOOL;
    case kPickModeAlignPoint:
        return IDC_PICK_OBJECT;
    case kPickModeNextDimension:
    case kPickModeCoordPoint:
        return IDC_PICK_POINT;
    default:
        break;
    }
    const int32_t tool = m_currentTool;
    auto in = [tool](int32_t first, int32_t last) { return tool >= first && tool <= last; };
    if (tool == ID_TOOL_ARROW) return m_draggingHandle ? IDC_TRACK_HANDLE : IDC_ARROW_TOOL;
    if (tool == ID_TOOL_ROTATE) return IsKeyDown(VK_MENU) ? IDC_PICK_POINT : IDC_ROTATE;
    if (tool == ID_TOOL_MARQUEE || tool == ID_TOOL_MARQUEE_TOUCHING || tool == ID_TOOL_MARKER || tool == ID_TOOL_DATUM)
        return IDC_TRACK_HANDLE;
    if (in(ID_TOOL_LINE, ID_TOOL_LINE_5) || in(ID_TOOL_RECT, ID_TOOL_ELLIPSE_CENTRED) || in(ID_TOOL_ARC, ID_TOOL_ARC_3) ||
        in(ID_TOOL_POLYGON, ID_TOOL_POLYLINE) || in(ID_TOOL_SPLINE, ID_TOOL_PARALLEL_POLYGON) ||
        in(ID_TOOL_STAR, ID_TOOL_STAR_2)) {
        // The keys that snap to a centre, an end or a midpoint, in that order.
        if (checkKeys) {
            if (IsKeyDown('C')) return IDC_SNAP_CENTRE;
            if (IsKeyDown('E')) return IDC_SNAP_END;
            if (IsKeyDown('M')) return IDC_SNAP_MID;
        }
        return IDC_TRACK_HANDLE;
    }
    if (CCursorDecorations::PicksAnObject(tool)) return IDC_PICK_OBJECT;
    if (in(ID_TOOL_FREEHAND, ID_TOOL_BEZIER)) return checkKeys && IsKeyDown(VK_SHIFT) ? IDC_FREEHAND : IDC_TRACK_HANDLE;
    if (tool == ID_TOOL_EXTRUDE) return IDC_EXTRUDE;
    if (tool == ID_TOOL_EXTRUDE_2) return IDC_EXTRUDE_MULTI;
    if (tool == ID_TOOL_REPEATED_PASTE || tool == ID_TOOL_SYMBOL_PLACEMENT) return IDC_PASTE;
    if (tool == ID_TOOL_TEXT) return IDC_TEXT_TOOL;
    if (tool == ID_TOOL_GRABBER) return IDC_GRABBER;
    if (tool == ID_TOOL_ATTRIBUTE) {
        if (IsKeyDown(VK_MENU)) return IDC_LIFT_ATTRIBUTES;
        return IsKeyDown(VK_SHIFT) ? IDC_APPLY_ATTRIBUTE : IDC_APPLY_ATTRIBUTES;
    }
    if (tool == ID_TOOL_ZOOM) return IsKeyDown(VK_MENU) ? IDC_ZOOM_OUT : IDC_ZOOM_IN;
    if (IsDimensionTool(tool)) return IDC_PICK_POINT;
    if (tool == ID_TOOL_HANDLES) return IsKeyDown(VK_MENU) ? IDC_DELETE_HANDLE : IDC_ADD_HANDLE;
    return 0;
}

HCURSOR CKestraneView::GetToolCursor(bool checkKeys) const {
    const UINT id = GetToolCursorId(checkKeys);
    if (id == 0) return ::LoadCursorA(nullptr, IDC_NO);
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return cursor != nullptr ? cursor : ::LoadCursorA(nullptr, IDC_ARROW);
}

BOOL CKestraneView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    if (nHitTest != HTCLIENT) return CView::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    CRect area;
    GetDrawingArea(area);
    ::SetCursor(area.PtInRect(point) ? GetToolCursor(true) : ::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

void CKestraneView::RefreshCursorPosition() {
    if (GetSafeHwnd() == nullptr) return;
    CPoint point;
    ::GetCursorPos(&point);
    if (::WindowFromPoint(point) != m_hWnd) return;
    OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
    ScreenToClient(&point);
    m_decorations->ShowCursorPosition(point, false);
}
