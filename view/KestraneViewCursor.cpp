// The crosshair, the ruler markers and the position box follow the snapped pointer. Both marks
// are drawn with XOR, so drawing twice at one point erases; the show and hide counters make sure
// that painting and tracking loops, which hide them first, find them erased and put them back.
#include "view/KestraneView.h"
#include "view/Snapper.h"
#include "view/ShapeEditCommands.h"

#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "view/ViewPreferences.h"

#include <commctrl.h>

namespace {

// Where the system cursor's hot spot lies in the prompt image when its cursor has none.
constexpr int kPromptHotSpot = 13;

// The tools whose click picks an existing line, edge, circle or arc rather than placing a point.
bool PicksAnObject(int32_t tool) {
    return (tool >= ID_TOOL_LINE_OFF_EDGE && tool <= ID_TOOL_LINE_OFF_STRAIGHT) || tool == ID_TOOL_CIRCLE_OFFSET ||
           tool == ID_TOOL_ARC_OFFSET;
}

// The tools after the drawing tools in the palette's order, of which only the datum tool places
// a point.
bool FollowsTheDrawingTools(int32_t tool) { return tool >= ID_TOOL_REPEATED_PASTE; }

bool IsDimensionTool(int32_t tool) { return tool >= ID_TOOL_DIM_HORZ && tool <= ID_TOOL_DIM_ANGULAR; }

}  // namespace

bool CKestraneView::WantsCrosshair() const {
    if (m_pickMode != kPickModeNone && m_pickMode != kPickModeNextDimension) return false;
    const int32_t tool = m_currentTool;
    if (tool == ID_TOOL_ARROW) return m_draggingHandle;
    if (tool == ID_TOOL_ROTATE || PicksAnObject(tool)) return false;
    if (FollowsTheDrawingTools(tool) && tool != ID_TOOL_DATUM) return false;
    return ViewPreferences::Current().crossCursor;
}

namespace {

// Draws XOR lines through the view's own context when none is given.
class CXorLines {
public:
    CXorLines(CWnd& view, CDC* pDC) : m_view(view), m_pDC(pDC) {
        if (m_pDC == nullptr) {
            m_pDC = view.GetDC();
            m_owned = true;
        }
        m_oldRop = m_pDC->SetROP2(R2_XORPEN);
        m_pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        m_oldPen = m_pDC->SelectObject(&m_pen);
    }
    ~CXorLines() {
        m_pDC->SelectObject(m_oldPen);
        m_pDC->SetROP2(m_oldRop);
        if (m_owned) m_view.ReleaseDC(m_pDC);
    }
    CXorLines(const CXorLines&) = delete;
    CXorLines& operator=(const CXorLines&) = delete;

    void Line(POINT a, POINT b) {
        m_pDC->DPtoLP(&a, 1);
        m_pDC->DPtoLP(&b, 1);
        m_pDC->MoveTo(a);
        m_pDC->LineTo(b);
    }

private:
    CWnd& m_view;
    CDC* m_pDC;
    bool m_owned = false;
    int m_oldRop = 0;
    CPen m_pen;
    CPen* m_oldPen = nullptr;
};

}  // namespace

void CKestraneView::DrawCrosshair(CDC* pDC) {
    if (GetSafeHwnd() == nullptr) return;
    CRect area;
    GetDrawingArea(area);
    if (!area.PtInRect(m_decorations.crosshairPoint)) return;
    // Through the rulers too.
    if (RulersShown()) area.left = area.top = 0;
    CXorLines lines(*this, pDC);
    const CPoint p = m_decorations.crosshairPoint;
    lines.Line({area.left, p.y}, {area.right, p.y});
    lines.Line({p.x, area.top}, {p.x, area.bottom});
}

void CKestraneView::DrawRulerMarkers(CDC* pDC) {
    if (GetSafeHwnd() == nullptr || !RulersShown()) return;
    CRect area;
    GetDrawingArea(area);
    if (!area.PtInRect(m_decorations.crosshairPoint)) return;
    CXorLines lines(*this, pDC);
    const CPoint p = m_decorations.crosshairPoint;
    lines.Line({0, p.y}, {16, p.y});
    lines.Line({p.x, 0}, {p.x, 16});
}

void CKestraneView::MoveCrosshair(const CPoint& point) {
    if (!WantsCrosshair()) {
        MoveRulerMarkers(point);
        return;
    }
    if (GetSafeHwnd() == nullptr) {
        m_decorations.crosshairPoint = point;
        return;
    }
    CClientDC dc(this);
    DrawCrosshair(&dc);
    m_decorations.crosshairPoint = point;
    DrawCrosshair(&dc);
}

void CKestraneView::MoveRulerMarkers(const CPoint& point) {
    if (!RulersShown() || GetSafeHwnd() == nullptr) {
        m_decorations.crosshairPoint = point;
        return;
    }
    CClientDC dc(this);
    DrawRulerMarkers(&dc);
    m_decorations.crosshairPoint = point;
    DrawRulerMarkers(&dc);
}

void CKestraneView::ShowCrosshair(bool show, bool withMarkers) {
    if (!m_decorations.crosshair.Request(show)) return;
    if (WantsCrosshair()) {
        if (show && withMarkers) DrawRulerMarkers(nullptr);
        DrawCrosshair(nullptr);
        if (!show && withMarkers) DrawRulerMarkers(nullptr);
    } else if (!withMarkers) {
        DrawRulerMarkers(nullptr);
    }
}

void CKestraneView::ShowImageCursor(bool show) {
    const bool changes = m_decorations.imageCursor.Request(show);
    if (show && changes && m_promptImageExists && !m_decorations.imageCursorShown && GetSafeHwnd() != nullptr) {
        // The prompt image takes the system cursor's place; the hot spot of the cursor drawn into
        // it stays where the system cursor's was.
        const HIMAGELIST images = m_promptImage.GetSafeHandle();
        POINT hotSpot{kPromptHotSpot, kPromptHotSpot};
        ICONINFO icon{};
        if (::GetIconInfo(GetToolCursor(false), &icon)) {
            hotSpot = {static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
            if (icon.hbmMask != nullptr) ::DeleteObject(icon.hbmMask);
            if (icon.hbmColor != nullptr) ::DeleteObject(icon.hbmColor);
        }
        ::ShowCursor(FALSE);
        ::ImageList_BeginDrag(images, 0, hotSpot.x, hotSpot.y);
        ::ImageList_SetDragCursorImage(images, 0, 0, 0);
        ::ImageList_DragEnter(m_hWnd, m_decorations.lastCursorPoint.x, m_decorations.lastCursorPoint.y);
        m_decorations.imageCursorShown = true;
    } else if (!show && changes && m_decorations.imageCursorShown) {
        ::ImageList_DragLeave(m_hWnd);
        ::ImageList_EndDrag();
        ::ShowCursor(TRUE);
        m_decorations.imageCursorShown = false;
    }
}

void CKestraneView::ShowDragImage(bool show) {
    m_decorations.dragImage.Request(show);
    if (m_decorations.imageCursorShown && m_decorations.imageCursor.Get() > 0) ::ImageList_DragShowNolock(show ? TRUE : FALSE);
}

void CKestraneView::ShowCursorPosition(const CPoint& point, bool checkWindow) {
    CKestraneDoc* drawing = GetDocument();
    if (drawing == nullptr || GetSafeHwnd() == nullptr) return;
    bool otherWindow = false;
    if (checkWindow) {
        CPoint screen = point;
        ClientToScreen(&screen);
        otherWindow = ::WindowFromPoint(screen) != m_hWnd;
    }
    CRect area;
    GetDrawingArea(area);
    CRect client;
    GetClientRect(&client);
    if (otherWindow || !area.PtInRect(point) || !client.PtInRect(point)) {
        EndMouseTracking(otherWindow);
        return;
    }
    CPoint scroll;
    GetScrollOffset(scroll);
    LongPoint snapped;
    m_mapper.DeviceToDocPoint(&snapped, POINT{point.x + scroll.x, point.y + scroll.y});
    if (m_snapper->GetSnapMode() != kSnapNone && !IsKeyDown(VK_CONTROL)) m_snapper->SnapToObjectOrGrid(snapped);
    if (!(snapped == m_decorations.lastShownPosition) || !m_decorations.trackingLeave) {
        m_decorations.lastShownPosition = snapped;
        if (m_positionBox.GetSafeHwnd() != nullptr) {
            if (!ViewPreferences::Current().showCursorPosition) {
                m_positionBox.SetWindowText(drawing->GetTitle());
            } else {
                ScaleRatio ratio;
                drawing->GetActiveLayerScale(ratio);
                CString x;
                CString y;
                const CDimUnit& units = drawing->m_dimUnit;
                units.FormatUnits(x, static_cast<double>(units.LengthToUnits(ratio, snapped.x - drawing->m_zeroPoint.x)), 0);
                units.FormatUnits(y, static_cast<double>(units.LengthToUnits(ratio, snapped.y - drawing->m_zeroPoint.y)), 0);
                CString text;
                text.Format("%s , %s", x.GetString(), y.GetString());
                m_positionBox.SetWindowText(text);
            }
        }
    }
    POINT device{};
    m_mapper.DocToDevicePoint(&device, snapped);
    const CPoint shown(device.x - scroll.x, device.y - scroll.y);
    if (!area.PtInRect(shown)) return;
    m_decorations.lastCursorPoint = shown;
    if (!m_promptImageExists && !WantsCrosshair() && !RulersShown()) return;
    if (!m_decorations.trackingLeave) {
        TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
        if (!::TrackMouseEvent(&request)) return;
        m_decorations.trackingLeave = true;
        m_decorations.crosshairPoint = shown;
        if (m_decorations.crosshair.Request(true)) {
            if (WantsCrosshair())
                DrawCrosshair(nullptr);
            else
                DrawRulerMarkers(nullptr);
        }
        ShowImageCursor(true);
        return;
    }
    if (m_decorations.dragImage.Get() > 0) ShowDragImage(false);
    if (m_decorations.crosshair.Get() < 1)
        MoveRulerMarkers(shown);
    else
        MoveCrosshair(shown);
    ShowDragImage(true);
    if (m_decorations.imageCursorShown) ::ImageList_DragMove(shown.x, shown.y);
}

namespace {

void EraseMarks(CKestraneView& view) {
    if (view.WantsCrosshair())
        view.DrawCrosshair(nullptr);
    else
        view.DrawRulerMarkers(nullptr);
}

}  // namespace

void CKestraneView::EndMouseTracking(bool restoreArrow) {
    if (!m_decorations.trackingLeave) return;
    TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&request);
    m_decorations.trackingLeave = false;
    ShowImageCursor(false);
    if (m_decorations.crosshair.Request(false)) EraseMarks(*this);
    if (restoreArrow) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

void CKestraneView::OnMouseMove(UINT nFlags, CPoint point) {
    CView::OnMouseMove(nFlags, point);
    ShowCursorPosition(point, false);
}

LRESULT CKestraneView::OnMouseLeave(WPARAM, LPARAM) {
    if (m_decorations.trackingLeave) {
        m_decorations.trackingLeave = false;
        ShowImageCursor(false);
        if (m_decorations.crosshair.Request(false)) EraseMarks(*this);
    }
    return 0;
}

UINT CKestraneView::GetToolCursorId(bool checkKeys) const {
    switch (m_pickMode) {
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
    if (PicksAnObject(tool)) return IDC_PICK_OBJECT;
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
    ShowCursorPosition(point, false);
}
