// The drawing view's View menu (zoom steps, home view, cursor position, area read-outs) and the
// buttons of its bottom strip (palette menu, zoom menu, fill swatch).
#include "view/KestraneView.h"
#include "view/AttributeCommands.h"

#include "annotation/VxDimStr.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "view/ViewDialogs.h"
#include "view/ViewPreferences.h"
#include "view/tools/ZoomSketcher.h"

#include <algorithm>
#include <cmath>

namespace {
// The smallest zoom shift: an eighth.
constexpr int kMinZoomShift = -3;
// The zoom menu's item ids are the current shift less the item's plus this.
constexpr int kZoomItemBase = 100;
// The palette menu is the second pop-up of the view's menus.
constexpr int kPalettePopup = 1;

}  // namespace

// Zooms in on a place the user picks with the area tool. The tool starts from the cursor's present
// position, and a cancelled track returns before the zoom or the scroll position is touched. The
// picked corner passes through document units because its pixel position is good for the old zoom
// only.
void CKestraneView::ZoomInAtCursor(double factor, int step) {
    CKestraneDoc* doc = GetDocument();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    CPoint scroll;
    GetScrollOffset(scroll);
    // Client position plus scroll offset gives the press in the scrolled drawing's pixels.
    const POINT press = {cursor.x + scroll.x, cursor.y + scroll.y};
    CZoomInSketcher tool(step);
    m_trackPrompt = IDS_PROMPT_ZOOM_AREA;
    ShowStatusPrompt();
    const bool tracked = tool.Track(this, &press, nullptr, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP);
    m_trackPrompt = 0;
    ShowStatusPrompt();
    if (!tracked) return;
    // The area's corner, less the rulers' band, becomes the window's top-left corner.
    const int band = RulersShown() ? kRulerBand : 0;
    // A corner inside the band is clamped to it, so the result is never negative. With a band of
    // 18, a left edge of 10 gives 0 and one of 118 gives 100.
    const int x = std::max<int>(tool.m_rc.left, band) - band;
    const int y = std::max<int>(tool.m_rc.top, band) - band;
    // Must come before SetZoom, since the conversion uses the zoom in force. A corner 100 pixels
    // in at full size lies 400 pixels in after a fourfold zoom.
    const LongPoint corner(doc->ViewToDocLength(x), doc->ViewToDocLength(y));
    doc->SetZoom(factor, step, scroll.x, scroll.y);
    ScrollTo(doc->DocToView(corner.x), doc->DocToView(corner.y));
}

void CKestraneView::OnZoomIn4() { ZoomInAtCursor(4.0, 2); }

void CKestraneView::OnZoomIn2() { ZoomInAtCursor(2.0, 1); }

void CKestraneView::OnZoomOut2() { ZoomAt(0.5, -1); }

void CKestraneView::OnZoomOut4() { ZoomAt(0.25, -2); }

// SetZoom takes changes, not targets, so the remembered zoom is expressed relative to the present
// one. From shift 1 (factor 2) back to factor 1 and shift 0, the call gets 0.5 and -1.
void CKestraneView::OnRestorePrevZoom() {
    CKestraneDoc* doc = GetDocument();
    // A nonzero m_zoomFactor overrides the shift; otherwise the factor is two to the power of the
    // shift.
    const double current = doc->m_zoomFactor != 0.0 ? doc->m_zoomFactor : std::ldexp(1.0, doc->m_zoomShift);
    // Copied before SetZoom, which is handed the present scroll position, so the target cannot
    // change under the later ScrollTo.
    const POINT back = doc->m_prevScrollPos;
    CPoint scroll;
    GetScrollOffset(scroll);
    doc->SetZoom(doc->m_prevZoomFactor / current, doc->m_prevZoomShift - doc->m_zoomShift, scroll.x, scroll.y);
    ScrollTo(back.x, back.y);
}

// The step is the whole way back to shift 0, so -2 from shift 2. Scrolling comes last because
// ZoomAt moves the scroll position to keep the centre.
void CKestraneView::OnHomeView() {
    ZoomAt(0.0, -GetDocument()->m_zoomShift);
    ScrollTo(0, 0);
}

void CKestraneView::OnZoomOneToOne() { ZoomAt(0.0, -GetDocument()->m_zoomShift); }

void CKestraneView::OnShowCursorPosition() {
    bool& shown = ViewPreferences::Current().showCursorPosition;
    shown = !shown;
    ShowDocumentTitle();
}

void CKestraneView::OnShowArea() {
    // The read-outs join the selection as they are made: walk a copy.
    CTypedPtrList<CObList, CVxShape*> shapes;
    shapes.AddTail(&m_selection);
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = shapes.GetNext(pos);
        // Shapes that already have a read-out are passed over, so repeating the command adds no
        // second one.
        if (shape->CanShowArea() && !shape->HasAreaText()) shape->ShowArea(TRUE, GetShapeView());
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

void CKestraneView::OnHideArea() {
    CTypedPtrList<CObList, CVxShape*> shapes;
    shapes.AddTail(&m_selection);
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = shapes.GetNext(pos);
        // Hiding one read-out may take it out of the selection while the copy still lists it. Find
        // compares pointers without using them, so it has to stand before the call on the shape.
        if (m_selection.Find(shape) != nullptr && shape->HasAreaText()) shape->ShowArea(FALSE, GetShapeView());
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

void CKestraneView::OnUpdateZoomIn4(CCmdUI* pCmdUI) {
    const CKestraneDoc* doc = GetDocument();
    // Compares shifts alone. With a largest shift of 5 and a present shift of 4, this item is off
    // while the twofold one is on.
    pCmdUI->Enable(doc->m_maxZoomShift >= doc->m_zoomShift + 2);
}

void CKestraneView::OnUpdateZoomIn2(CCmdUI* pCmdUI) {
    const CKestraneDoc* doc = GetDocument();
    pCmdUI->Enable(doc->m_maxZoomShift >= doc->m_zoomShift + 1);
}

void CKestraneView::OnUpdateZoomOut2(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->m_zoomShift - 1 >= kMinZoomShift); }

// At shift -2 the twofold step still reaches the limit of -3, but this one would need -4.
void CKestraneView::OnUpdateZoomOut4(CCmdUI* pCmdUI) { pCmdUI->Enable(GetDocument()->m_zoomShift - 2 >= kMinZoomShift); }

void CKestraneView::OnUpdateShowCursorPosition(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ViewPreferences::Current().showCursorPosition ? 1 : 0);
}

void CKestraneView::OnUpdateShowArea(CCmdUI* pCmdUI) {
    bool can = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_selection.GetNext(pos);
        // The same test as in OnShowArea; one shape that passes is enough to end the loop.
        can = shape->CanShowArea() && !shape->HasAreaText();
    }
    pCmdUI->Enable(can);
}

void CKestraneView::OnUpdateHideArea(CCmdUI* pCmdUI) {
    bool has = false;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr && !has;)
        has = m_selection.GetNext(pos)->HasAreaText() != FALSE;
    pCmdUI->Enable(has);
}

void CKestraneView::BuildZoomMenu(CMenu& menu) {
    const CKestraneDoc* doc = GetDocument();
    menu.CreatePopupMenu();
    CString divided;
    CString multiplied;
    divided.LoadString(IDS_ZOOM_DIVIDED);
    multiplied.LoadString(IDS_ZOOM_MULTIPLIED);
    for (int shift = kMinZoomShift; shift <= doc->m_maxZoomShift; ++shift) {
        const int magnitude = shift < 0 ? -shift : shift;
        CString text;
        // Shift -3 formats 8 into the divided text and shift 2 formats 4 into the multiplied one.
        // The bound of 31 keeps the int shift from overflowing.
        text.Format(shift < 0 ? divided.GetString() : multiplied.GetString(), magnitude < 31 ? 1 << magnitude : 0);
        UINT flags = MF_STRING;
        // A free zoom factor matches no item, so nothing is ticked while one is in force.
        if (shift == doc->m_zoomShift && doc->m_zoomFactor == 0.0) flags |= MF_CHECKED;
        // At shift 1 the item for shift 3 gets id 98, and OnZoomButton turns that into a step of
        // 100 - 98 = 2.
        menu.AppendMenu(flags, static_cast<UINT_PTR>(doc->m_zoomShift - shift + kZoomItemBase), text);
    }
}

void CKestraneView::OnZoomButton() {
    CMenu menu;
    BuildZoomMenu(menu);
    CRect button;
    m_zoomBox.GetWindowRect(&button);
    const UINT id = CViewDialogs::Current().TrackMenuAt(menu, CPoint(button.right, button.top), this);
    // Zero means the menu was dismissed without a choice.
    if (id != 0) ZoomAt(0.0, kZoomItemBase - static_cast<int>(id));
}

void CKestraneView::OnPaletteButton() {
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS)) return;
    CMenu* popup = menu.GetSubMenu(kPalettePopup);
    if (popup == nullptr) return;
    CRect button;
    m_positionBox.GetWindowRect(&button);
    // The main window owns the pop-up, so a chosen command arrives there and takes the usual
    // command routing.
    popup->TrackPopupMenu(TPM_LEFTALIGN, button.right, button.top, AfxGetMainWnd());
}

void CKestraneView::OnContextMenu(CWnd* pWnd, CPoint point) {
    // Two missing windows would both yield a null handle and compare equal; the last test rules
    // that out.
    if (pWnd != nullptr && pWnd->GetSafeHwnd() == m_positionBox.GetSafeHwnd() && pWnd->GetSafeHwnd() != nullptr) {
        OnPaletteButton();
        return;
    }
    CView::OnContextMenu(pWnd, point);
}

// Ctrl chooses patterns instead of colours; Shift then means the pen, Alt the parallel fill,
// neither the plain fill, and Shift wins over Alt. The keys are read before a menu runs its own
// message loop, during which they may be released.
void CKestraneView::OnColorButton() {
    const bool ctrl = IsKeyDown(VK_CONTROL);
    const bool shift = IsKeyDown(VK_SHIFT);
    const bool alt = IsKeyDown(VK_MENU);
    if (!ctrl) {
        if (shift)
            m_attributes->TrackColorMenu(IDS_PEN_COLOR_TITLE, ID_PEN_COLOR_FIRST);
        else if (alt)
            m_attributes->TrackColorMenu(IDS_PARALLEL_FILL_COLOR_TITLE, ID_PARALLEL_COLOR_FIRST);
        else
            m_attributes->TrackColorMenu(IDS_FILL_COLOR_TITLE, ID_FILL_COLOR_FIRST);
    } else if (shift) {
        m_attributes->TrackPatternMenu(IDS_PEN_PATTERN_TITLE, ID_PEN_PATTERN_FIRST);
    } else if (alt) {
        m_attributes->TrackPatternMenu(IDS_PARALLEL_FILL_PATTERN_TITLE, ID_PARALLEL_PATTERN_FIRST);
    } else {
        m_attributes->TrackPatternMenu(IDS_FILL_PATTERN_TITLE, ID_FILL_PATTERN_FIRST);
    }
}
