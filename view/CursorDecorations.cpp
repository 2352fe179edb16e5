/*
 * Draws and moves the marks that follow the mouse in the drawing view. Positions enter through
 * ShowCursorPosition, which takes a client point to the document, snaps it, updates the read-out
 * and converts it back, so the marks stand at the snapped point rather than under the pointer. The
 * first position inside asks for a leave notice and shows the marks; EndMouseTracking or
 * OnMouseLeave takes them off. Drawing and erasing are the same XOR call at m_crosshairPoint, so
 * neither that point nor what WantsCrosshair depends on may change while a mark is drawn without
 * an erase first.
 */
#include "view/CursorDecorations.h"

#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditingContext.h"
#include "view/Snapper.h"
#include "view/ViewPreferences.h"

#include <commctrl.h>

// The count may go below 0: from 0, a hide gives -1 and the show after it gives 0, and both return
// false. From 1, a hide gives 0 and returns true, and a second gives -1 and returns false.
bool CShowCount::Request(bool show) {
    m_count += show ? 1 : -1;
    return m_count == (show ? 1 : 0);
}

namespace {

// Where the system cursor's hot spot lies in the prompt image when its cursor has none.
constexpr int kPromptHotSpot = 13;

// The tools whose click picks an existing line, edge, circle or arc rather than placing a point.
bool PicksAnObject(int32_t tool) {
    // The range holds only while resource.h numbers no other kind of tool between these two ids.
    return (tool >= ID_TOOL_LINE_OFF_EDGE && tool <= ID_TOOL_LINE_OFF_STRAIGHT) || tool == ID_TOOL_CIRCLE_OFFSET ||
           tool == ID_TOOL_ARC_OFFSET;
}

bool IsDimensionTool(int32_t tool) { return tool >= ID_TOOL_DIM_HORZ && tool <= ID_TOOL_DIM_ANGULAR; }

// The tools after the drawing tools in the palette's order, of which only the datum tool places
// a point.
bool FollowsTheDrawingTools(int32_t tool) { return tool >= ID_TOOL_REPEATED_PASTE; }

// Draws XOR lines through the view's own context when none is given.
class CXorLines {
public:
    CXorLines(CWnd& view, CDC* pDC) : m_view(view), m_pDC(pDC) {
        if (m_pDC == nullptr) {
            m_pDC = view.GetDC();
            m_owned = true;
        }
        // In XOR mode the black dots of the pen leave pixels as they are; the gaps, which an
        // opaque background mode fills with the background colour, make the visible change. With
        // white as that colour a green pixel 00FF00 turns to FF00FF, and a second pass turns it
        // back.
        m_oldRop = m_pDC->SetROP2(R2_XORPEN);
        m_pen.CreatePen(PS_DOT, 0, RGB(0, 0, 0));
        m_oldPen = m_pDC->SelectObject(&m_pen);
    }
    // The pen must leave the context before m_pen's own destructor deletes it, which runs after
    // this body. The release comes last because both restores still use the context.
    ~CXorLines() {
        m_pDC->SelectObject(m_oldPen);
        m_pDC->SetROP2(m_oldRop);
        if (m_owned) m_view.ReleaseDC(m_pDC);
    }
    CXorLines(const CXorLines&) = delete;
    CXorLines& operator=(const CXorLines&) = delete;

    // The points come in device pixels, but MoveTo and LineTo take logical units and a caller's
    // context may have a mapping set.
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

CCursorDecorations::CCursorDecorations(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools,
                                       const CEditingContext& edit, CSnapper& snapper)
    : m_window(window), m_scrolling(scrolling), m_tools(tools), m_edit(edit), m_snapper(snapper) {}

CCursorDecorations::~CCursorDecorations() {
    // A view closed under the pointer gives the system cursor back.
    if (m_imageCursorShown) {
        ::ImageList_EndDrag();
        ::ShowCursor(TRUE);
    }
}

// The image goes before the lines change the pixels beneath it, and the destructor brings it back
// after them, because a drag image puts back the pixels it saved when it moves or goes.
CCursorDecorations::Hidden::Hidden(CCursorDecorations& decorations) : m_decorations(decorations) {
    m_decorations.ShowImageCursor(false);
    m_decorations.ShowCrosshair(false, true);
}

CCursorDecorations::Hidden::~Hidden() {
    m_decorations.ShowCrosshair(true, true);
    m_decorations.ShowImageCursor(true);
}

bool CCursorDecorations::WantsCrosshair() const {
    // The next dimension of a series is placed by a point like the first, so that mode goes on to
    // the tool's own rule.
    if (m_pickMode != kPickModeNone && m_pickMode != kPickModeNextDimension) return false;
    const int32_t tool = m_tools.GetCurrentTool();
    if (tool == ID_TOOL_ARROW) return m_draggingHandle;
    if (tool == ID_TOOL_ROTATE || PicksAnObject(tool)) return false;
    if (FollowsTheDrawingTools(tool) && tool != ID_TOOL_DATUM) return false;
    return ViewPreferences::Current().crossCursor;
}

// The point is tested before the area is widened, so a point over a ruler draws nothing. With an
// area from (16,16) to (400,300), rulers shown and the point at (100,80), the lines run from
// (0,80) to (400,80) and from (100,0) to (100,300).
void CCursorDecorations::DrawCrosshair(CDC* pDC) {
    if (m_window.GetHwnd() == nullptr) return;
    CRect area;
    m_scrolling.GetDrawingArea(area);
    if (!area.PtInRect(m_crosshairPoint)) return;
    // Through the rulers too.
    if (m_scrolling.RulersShown()) area.left = area.top = 0;
    CXorLines lines(m_window.GetWnd(), pDC);
    const CPoint p = m_crosshairPoint;
    lines.Line({area.left, p.y}, {area.right, p.y});
    lines.Line({p.x, area.top}, {p.x, area.bottom});
}

void CCursorDecorations::DrawRulerMarkers(CDC* pDC) {
    if (m_window.GetHwnd() == nullptr || !m_scrolling.RulersShown()) return;
    CRect area;
    m_scrolling.GetDrawingArea(area);
    if (!area.PtInRect(m_crosshairPoint)) return;
    CXorLines lines(m_window.GetWnd(), pDC);
    const CPoint p = m_crosshairPoint;
    lines.Line({0, p.y}, {16, p.y});
    lines.Line({p.x, 0}, {p.x, 16});
}

// Erases at the old point and draws at the new one, so m_crosshairPoint must change between the
// two calls and nowhere else. Without a window only the point is recorded.
void CCursorDecorations::MoveCrosshair(const CPoint& point) {
    if (!WantsCrosshair()) {
        MoveRulerMarkers(point);
        return;
    }
    if (m_window.GetHwnd() == nullptr) {
        m_crosshairPoint = point;
        return;
    }
    CClientDC dc(&m_window.GetWnd());
    DrawCrosshair(&dc);
    m_crosshairPoint = point;
    DrawCrosshair(&dc);
}

void CCursorDecorations::MoveRulerMarkers(const CPoint& point) {
    if (!m_scrolling.RulersShown() || m_window.GetHwnd() == nullptr) {
        m_crosshairPoint = point;
        return;
    }
    CClientDC dc(&m_window.GetWnd());
    DrawRulerMarkers(&dc);
    m_crosshairPoint = point;
    DrawRulerMarkers(&dc);
}

void CCursorDecorations::ShowCrosshair(bool show, bool withMarkers) {
    // The count is updated before anything else is decided, so an inner request of nested brackets
    // is counted but draws nothing.
    if (!m_crosshair.Request(show)) return;
    if (WantsCrosshair()) {
        if (show && withMarkers) DrawRulerMarkers(nullptr);
        DrawCrosshair(nullptr);
        if (!show && withMarkers) DrawRulerMarkers(nullptr);
    } else if (!withMarkers) {
        DrawRulerMarkers(nullptr);
    }
}

void CCursorDecorations::ShowImageCursor(bool show) {
    // Counted even when there is no prompt image or window, so that every show still has its
    // matching hide.
    const bool changes = m_imageCursor.Request(show);
    CImageList* prompt = m_promptImage;
    // m_imageCursorShown is tested apart from the count, which can stand at 1 with no image on the
    // screen. It pairs each ShowCursor(FALSE) with one ShowCursor(TRUE); the system keeps a
    // display counter, and an unmatched call would leave the cursor hidden.
    if (show && changes && prompt != nullptr && !m_imageCursorShown && m_window.GetHwnd() != nullptr) {
        // The prompt image takes the system cursor's place; the hot spot of the cursor drawn into
        // it stays where the system cursor's was.
        const HIMAGELIST images = prompt->GetSafeHandle();
        POINT hotSpot{kPromptHotSpot, kPromptHotSpot};
        ICONINFO icon{};
        if (::GetIconInfo(GetToolCursor(false), &icon)) {
            hotSpot = {static_cast<LONG>(icon.xHotspot), static_cast<LONG>(icon.yHotspot)};
            // GetIconInfo hands its caller new copies of both bitmaps; without these deletes each
            // start of the image would leak them.
            if (icon.hbmMask != nullptr) ::DeleteObject(icon.hbmMask);
            if (icon.hbmColor != nullptr) ::DeleteObject(icon.hbmColor);
        }
        ::ShowCursor(FALSE);
        ::ImageList_BeginDrag(images, 0, hotSpot.x, hotSpot.y);
        ::ImageList_SetDragCursorImage(images, 0, 0, 0);
        ::ImageList_DragEnter(m_window.GetHwnd(), m_lastCursorPoint.x, m_lastCursorPoint.y);
        m_imageCursorShown = true;
    } else if (!show && changes && m_imageCursorShown) {
        ::ImageList_DragLeave(m_window.GetHwnd());
        ::ImageList_EndDrag();
        ::ShowCursor(TRUE);
        m_imageCursorShown = false;
    }
}

void CCursorDecorations::ShowDragImage(bool show) {
    m_dragImage.Request(show);
    // The image list call does not depend on what Request returned, only on the image being up and
    // wanted.
    if (m_imageCursorShown && m_imageCursor.Get() > 0) ::ImageList_DragShowNolock(show ? TRUE : FALSE);
}

void CCursorDecorations::ShowCursorPosition(const CPoint& point, bool checkWindow) {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing == nullptr || m_window.GetHwnd() == nullptr) return;
    bool otherWindow = false;
    if (checkWindow) {
        // WindowFromPoint takes screen coordinates, while the mouse position is relative to the
        // client area.
        const CPoint screen = ScreenFromClient(m_window.GetHwnd(), point);
        otherWindow = ::WindowFromPoint(screen) != m_window.GetHwnd();
    }
    CRect area;
    m_scrolling.GetDrawingArea(area);
    const CRect client = ClientRect(m_window.GetHwnd());
    // The arrow is restored only over another window; elsewhere outside the area the cursor is
    // left as it is.
    if (otherWindow || !area.PtInRect(point) || !client.PtInRect(point)) {
        EndMouseTracking(otherWindow);
        return;
    }
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    const CMapper& mapper = m_edit.GetMapper();
    LongPoint snapped;
    // The scroll offset is added before mapping and taken off again after snapping. At client x
    // 120 with a scroll of 300 the mapper gets 420; if the snapped point maps back to 425, the
    // marks go to 125.
    mapper.DeviceToDocPoint(&snapped, POINT{point.x + scroll.x, point.y + scroll.y});
    const CSnapper& snapper = m_snapper;
    if (snapper.GetSnapMode() != kSnapNone && !IsKeyDown(VK_CONTROL)) snapper.SnapToObjectOrGrid(snapped);
    // The text is sent again for an unchanged point when leaving is not being tracked, as on the
    // first position after the mouse comes back.
    if (!(snapped == m_lastShownPosition) || !m_trackingLeave) {
        m_lastShownPosition = snapped;
        m_window.ShowPositionText(snapped);
    }
    POINT device{};
    mapper.DocToDevicePoint(&device, snapped);
    const CPoint shown(device.x - scroll.x, device.y - scroll.y);
    // Snapping can carry a point near the border out of the area. The read-out has then already
    // changed, but the marks stay where they were.
    if (!area.PtInRect(shown)) return;
    // Stored before the marks are shown, because ShowImageCursor starts the prompt image at this
    // point.
    m_lastCursorPoint = shown;
    if (m_promptImage == nullptr && !WantsCrosshair() && !m_scrolling.RulersShown()) return;
    // A leave request is good for one notice only, so it is made anew each time the mouse enters.
    // If it fails nothing is shown, since no notice would come to take the marks off.
    if (!m_trackingLeave) {
        TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_window.GetHwnd(), 0};
        if (!::TrackMouseEvent(&request)) return;
        m_trackingLeave = true;
        // Nothing is drawn yet, so the point is set directly; a move would first draw at the old
        // point to erase a mark that is not there.
        m_crosshairPoint = shown;
        if (m_crosshair.Request(true)) {
            if (WantsCrosshair())
                DrawCrosshair(nullptr);
            else
                DrawRulerMarkers(nullptr);
        }
        ShowImageCursor(true);
        return;
    }
    // The image is off while the lines change beneath it. The first pass takes the count from 0 to
    // 1 and later ones from 1 to 0 and back, so it does not grow with each mouse move.
    if (m_dragImage.Get() > 0) ShowDragImage(false);
    if (m_crosshair.Get() < 1)
        MoveRulerMarkers(shown);
    else
        MoveCrosshair(shown);
    ShowDragImage(true);
    if (m_imageCursorShown) ::ImageList_DragMove(shown.x, shown.y);
}

// A pick mode with a cursor of its own goes before the tool; any other value leaves the switch and
// the tool decides.
UINT CCursorDecorations::GetToolCursorId(bool checkKeys) const {
    switch (m_pickMode) {
    case 0:
        break;
    case kPickModeExtend:  // extending lines: to a reference line being drawn, or to an existing line
        return m_extendOption != 0 ? IDC_MOVE_SELECTION : IDC_PICK_EDGE;
    case kPickModeFillet:
    case kPickModeLink:
    case kPickModeUnlink:
    case kPickModeShape:
        return IDC_PICK_EDGE;
    case kPickModeChamfer: return m_edit.GetSelection().IsEmpty() ? IDC_PICK_DATUM : IDC_PICK_TARGET;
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
    const int32_t tool = m_tools.GetCurrentTool();
    // These ranges depend on the order of the tool ids in resource.h: an id inserted between two
    // bounds takes that group's cursor.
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
        // Alt is tested first, so it wins when Shift is down too.
        if (IsKeyDown(VK_MENU)) return IDC_LIFT_ATTRIBUTES;
        return IsKeyDown(VK_SHIFT) ? IDC_APPLY_ATTRIBUTE : IDC_APPLY_ATTRIBUTES;
    }
    if (tool == ID_TOOL_ZOOM) return IsKeyDown(VK_MENU) ? IDC_ZOOM_OUT : IDC_ZOOM_IN;
    if (IsDimensionTool(tool)) return IDC_PICK_POINT;
    if (tool == ID_TOOL_HANDLES) return IsKeyDown(VK_MENU) ? IDC_DELETE_HANDLE : IDC_ADD_HANDLE;
    return 0;
}

// LoadCursor returns shared cursors, so callers must not destroy the result. An id whose resource
// cannot be loaded gives the arrow rather than no cursor.
HCURSOR CCursorDecorations::GetToolCursor(bool checkKeys) const {
    const UINT id = GetToolCursorId(checkKeys);
    if (id == 0) return ::LoadCursorA(nullptr, IDC_NO);
    HCURSOR cursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id));
    return cursor != nullptr ? cursor : ::LoadCursorA(nullptr, IDC_ARROW);
}

void CCursorDecorations::SetDraggingHandle(bool dragging) {
    ShowCrosshair(false, true);
    m_draggingHandle = dragging;
    ShowCrosshair(true, true);
}

// Call it only when a hide request has just returned true: with the marks already off, the same
// XOR would draw them.
void CCursorDecorations::EraseMarks() {
    if (WantsCrosshair())
        DrawCrosshair(nullptr);
    else
        DrawRulerMarkers(nullptr);
}

void CCursorDecorations::EndMouseTracking(bool restoreArrow) {
    // The flag stands for one show request of the crosshair and one of the image, so a second call
    // must not hide them again and unbalance the counts.
    if (!m_trackingLeave) return;
    TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), TME_CANCEL | TME_LEAVE, m_window.GetHwnd(), 0};
    ::TrackMouseEvent(&request);
    m_trackingLeave = false;
    ShowImageCursor(false);
    if (m_crosshair.Request(false)) EraseMarks();
    if (restoreArrow) ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
}

// Unlike EndMouseTracking this cancels no request, as the system ends the tracking itself when it
// sends the leave notice.
void CCursorDecorations::OnMouseLeave() {
    if (!m_trackingLeave) return;
    m_trackingLeave = false;
    ShowImageCursor(false);
    if (m_crosshair.Request(false)) EraseMarks();
}
