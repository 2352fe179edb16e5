/*
 * Carries out the zoom, read-out and button commands on the document's zoom state and the view's
 * scroll offset. The document keeps the zoom as a shift (a power of two) and a factor, with the
 * previous zoom beside them. A plain step hands ZoomAt a change relative to the current shift,
 * while zooming in on an area and restoring call SetZoom and then ScrollTo themselves. The update
 * handlers test the same state against its limits, so that a menu item is enabled only while its
 * step fits.
 */
#include "view/ZoomCommands.h"

#include "document/Zoom.h"

#include "annotation/VxDimStr.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/CursorMenus.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "view/EditingContext.h"
#include "view/ToolPrompts.h"
#include "view/ViewPreferences.h"
#include "view/tools/ZoomSketcher.h"

#include <algorithm>
#include <cmath>

namespace {
// The zoom menu's item ids are the current shift less the item's plus this.
constexpr int kZoomItemBase = 100;
// The palette menu is the second pop-up of the view's menus.
constexpr int kPalettePopup = 1;

// A box of the bottom strip in screen pixels (empty before the view has its window).
CRect BoxRect(CWnd& view, int id) {
    CRect rect(0, 0, 0, 0);
    if (CWnd* box = view.GetDlgItem(id)) box->GetWindowRect(&rect);
    return rect;
}

}  // namespace

// A CCmdTarget has no window, so commands reach this map only when another target passes them on.
// Restore, Home and 1:1 have no update entry, so MFC leaves them enabled. OnPaletteButton has no
// entry either and is called directly.
BEGIN_MESSAGE_MAP(CZoomCommands, CCmdTarget)
    ON_COMMAND(ID_VIEW_ZOOM_IN_4, &CZoomCommands::OnZoomIn4)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN_4, &CZoomCommands::OnUpdateZoomIn4)
    ON_COMMAND(ID_VIEW_ZOOM_IN_2, &CZoomCommands::OnZoomIn2)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN_2, &CZoomCommands::OnUpdateZoomIn2)
    ON_COMMAND(ID_VIEW_ZOOM_OUT_2, &CZoomCommands::OnZoomOut2)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT_2, &CZoomCommands::OnUpdateZoomOut2)
    ON_COMMAND(ID_VIEW_ZOOM_OUT_4, &CZoomCommands::OnZoomOut4)
    ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT_4, &CZoomCommands::OnUpdateZoomOut4)
    ON_COMMAND(ID_VIEW_RESTORE_ZOOM, &CZoomCommands::OnRestorePrevZoom)
    ON_COMMAND(ID_VIEW_HOME, &CZoomCommands::OnHomeView)
    ON_COMMAND(ID_TOOL_ZOOM_ONE, &CZoomCommands::OnZoomOneToOne)
    ON_COMMAND(ID_VIEW_SHOW_CURSOR_POS, &CZoomCommands::OnShowCursorPosition)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_CURSOR_POS, &CZoomCommands::OnUpdateShowCursorPosition)
    ON_COMMAND(ID_VIEW_SHOW_AREA, &CZoomCommands::OnShowArea)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SHOW_AREA, &CZoomCommands::OnUpdateShowArea)
    ON_COMMAND(ID_VIEW_HIDE_AREA, &CZoomCommands::OnHideArea)
    ON_UPDATE_COMMAND_UI(ID_VIEW_HIDE_AREA, &CZoomCommands::OnUpdateHideArea)
    ON_COMMAND(IDrawingWindow::kIdZoomBox, &CZoomCommands::OnZoomButton)
END_MESSAGE_MAP()

void CZoomCommands::ZoomInAtCursor(double factor, int step) {
    CKestraneDoc* doc = m_edit.GetDocument();
    CPoint cursor;
    ::GetCursorPos(&cursor);
    cursor = ClientFromScreen(m_window.GetHwnd(), cursor);
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    // The tool takes device points, so the scroll offset is added: client (50, 40) scrolled by (0,
    // 200) is pressed at (50, 240).
    const POINT press = {cursor.x + scroll.x, cursor.y + scroll.y};
    CZoomInSketcher tool(step);
    m_prompts.SetTrackPrompt(IDS_PROMPT_ZOOM_AREA);
    const bool tracked = m_tools.TrackTool(tool, &press, nullptr, CSketcher::TRACK_NOSCROLL | CSketcher::TRACK_NOSNAP);
    // Taken away before the result is looked at, so that a cancelled zoom leaves no prompt behind.
    m_prompts.SetTrackPrompt(0);
    if (!tracked) return;
    // The area's corner, less the rulers' band, becomes the window's top-left corner.
    const int band = m_scrolling.RulersShown() ? CKestraneDoc::kRulerBand : 0;
    // Raising the edge to the band first keeps the result from going below 0: with a band of 20,
    // an edge at 50 gives 30 and one at 5 gives 0.
    const int x = std::max<int>(tool.m_rc.left, band) - band;
    const int y = std::max<int>(tool.m_rc.top, band) - band;
    // The corner is held in document lengths across SetZoom, since its pixels change with the
    // zoom; DocToView then gives its place at the new one.
    const LongPoint corner(doc->ViewToDocLength(x), doc->ViewToDocLength(y));
    doc->SetZoom(factor, step, scroll.x, scroll.y);
    m_scrolling.ScrollTo(doc->DocToView(corner.x), doc->DocToView(corner.y));
}

// Factor and step must name the same zoom: the factor is 2 to the power of the step, here 4.0 and
// 2.
void CZoomCommands::OnZoomIn4() { ZoomInAtCursor(4.0, 2); }

void CZoomCommands::OnZoomIn2() { ZoomInAtCursor(2.0, 1); }

void CZoomCommands::OnZoomOut2() { m_scrolling.ZoomAt(0.5, -1); }

void CZoomCommands::OnZoomOut4() { m_scrolling.ZoomAt(0.25, -2); }

// SetZoom takes changes, not targets, so the previous factor is divided by the current scale and
// the shifts are subtracted. Going back from scale 2 to factor 1.5 passes 0.75; from shift 0 to
// shift 1 passes +1. A previous factor of 0.0, a pure power of two, stays 0.0.
void CZoomCommands::OnRestorePrevZoom() {
    CKestraneDoc* doc = m_edit.GetDocument();
    const double current = ZoomScale(doc->GetZoomState());
    // Copied before SetZoom, which records the zoom being left as the new previous one; that is
    // also why restoring twice returns.
    const POINT back = doc->GetZoomState().m_prevScrollPos;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    doc->SetZoom(doc->GetZoomState().m_prevZoomFactor / current,
                 doc->GetZoomState().m_prevZoomShift - doc->GetZoomState().m_zoomShift, scroll.x, scroll.y);
    m_scrolling.ScrollTo(back.x, back.y);
}

void CZoomCommands::OnHomeView() {
    // With factor 0.0 the shift alone decides: at shift 2 the change is -2, which lands on 0.
    // ScrollTo comes after, because ZoomAt sets a scroll position of its own.
    m_scrolling.ZoomAt(0.0, -m_edit.GetDocument()->GetZoomState().m_zoomShift);
    m_scrolling.ScrollTo(0, 0);
}

void CZoomCommands::OnZoomOneToOne() { m_scrolling.ZoomAt(0.0, -m_edit.GetDocument()->GetZoomState().m_zoomShift); }

void CZoomCommands::OnShowCursorPosition() {
    // A reference, so the flip changes the shared preference itself.
    bool& shown = ViewPreferences::Current().showCursorPosition;
    shown = !shown;
    m_window.ShowDocumentTitle();
}

// The read-outs are shapes of the drawing: making them and taking them away are steps of their
// own, so that an Undo after them takes back no edit before.
void CZoomCommands::OnShowArea() {
    CEditStep step(m_edit, IDS_ACTION_CREATION);
    // The read-outs join the selection as they are made: walk a copy.
    CTypedPtrList<CObList, CVxShape*> shapes;
    shapes.AddTail(&m_edit.GetSelection());
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = shapes.GetNext(pos);
        // Shapes that already have a read-out are passed over, so running the command again adds
        // no second one.
        if (shape->CanShowArea() && !shape->HasAreaText()) shape->ShowArea(TRUE, m_edit.GetShapeView());
    }
    step.Commit();
}

void CZoomCommands::OnHideArea() {
    CEditStep step(m_edit, IDS_ACTION_DELETE);
    CTypedPtrList<CObList, CVxShape*> shapes;
    // A copy again, because taking read-outs away can change the selection during the walk.
    shapes.AddTail(&m_edit.GetSelection());
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = shapes.GetNext(pos);
        // An earlier pass may have removed this shape from the selection. The live selection is
        // asked by pointer first, so a shape that is gone is never called.
        if (m_edit.GetSelection().Find(shape) != nullptr && shape->HasAreaText())
            shape->ShowArea(FALSE, m_edit.GetShapeView());
    }
    step.Commit();
}

void CZoomCommands::OnUpdateZoomIn4(CCmdUI* pCmdUI) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    // With a largest shift of 2, shift 0 passes (2 >= 2) and shift 1 does not (2 >= 3).
    pCmdUI->Enable(doc->GetZoomState().m_maxZoomShift >= doc->GetZoomState().m_zoomShift + 2);
}

void CZoomCommands::OnUpdateZoomIn2(CCmdUI* pCmdUI) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    pCmdUI->Enable(doc->GetZoomState().m_maxZoomShift >= doc->GetZoomState().m_zoomShift + 1);
}

void CZoomCommands::OnUpdateZoomOut2(CCmdUI* pCmdUI) {
    // The lowest shift may be reached but not passed: from -2 one step out is allowed, two are
    // not.
    pCmdUI->Enable(m_edit.GetDocument()->GetZoomState().m_zoomShift - 1 >= ZoomState::kMinZoomShift);
}

void CZoomCommands::OnUpdateZoomOut4(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_edit.GetDocument()->GetZoomState().m_zoomShift - 2 >= ZoomState::kMinZoomShift);
}

void CZoomCommands::OnUpdateShowCursorPosition(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(ViewPreferences::Current().showCursorPosition ? 1 : 0);
}

void CZoomCommands::OnUpdateShowArea(CCmdUI* pCmdUI) {
    const auto& selection = m_edit.GetSelection();
    bool can = false;
    // One shape that can take a read-out is enough; an empty selection leaves the item disabled.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = selection.GetNext(pos);
        can = shape->CanShowArea() && !shape->HasAreaText();
    }
    pCmdUI->Enable(can);
}

void CZoomCommands::OnUpdateHideArea(CCmdUI* pCmdUI) {
    const auto& selection = m_edit.GetSelection();
    bool has = false;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr && !has;)
        has = selection.GetNext(pos)->HasAreaText() != FALSE;
    pCmdUI->Enable(has);
}

void CZoomCommands::BuildZoomMenu(CMenu& menu) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    menu.CreatePopupMenu();
    CString divided;
    CString multiplied;
    divided.LoadString(IDS_ZOOM_DIVIDED);
    multiplied.LoadString(IDS_ZOOM_MULTIPLIED);
    for (int shift = ZoomState::kMinZoomShift; shift <= doc->GetZoomState().m_maxZoomShift; ++shift) {
        const int magnitude = shift < 0 ? -shift : shift;
        CString text;
        // Shift -3 is shown as divided by 8 and shift 2 as multiplied by 4. From magnitude 31 on,
        // the shift would overflow an int, so 0 is put in.
        text.Format(shift < 0 ? divided.GetString() : multiplied.GetString(), magnitude < 31 ? 1 << magnitude : 0);
        UINT flags = MF_STRING;
        // A factor other than 0.0 means a zoom between the powers of two, and then no item is
        // checked.
        if (shift == doc->GetZoomState().m_zoomShift && doc->GetZoomState().m_zoomFactor == 0.0) flags |= MF_CHECKED;
        menu.AppendMenu(flags, static_cast<UINT_PTR>(doc->GetZoomState().m_zoomShift - shift + kZoomItemBase), text);
    }
}

void CZoomCommands::OnZoomButton() {
    CMenu menu;
    BuildZoomMenu(menu);
    const CRect button = BoxRect(m_window.GetWnd(), IDrawingWindow::kIdZoomBox);
    const UINT id = CCursorMenus::Current().TrackMenuAt(menu, CPoint(button.right, button.top), &m_window.GetWnd());
    // Reverses the id formula of BuildZoomMenu: 100 less the id is the item's shift less the
    // current one, so id 98 means two steps in. An id of 0 means nothing was chosen.
    if (id != 0) m_scrolling.ZoomAt(0.0, kZoomItemBase - static_cast<int>(id));
}

void CZoomCommands::OnPaletteButton() {
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS)) return;
    CMenu* popup = menu.GetSubMenu(kPalettePopup);
    if (popup == nullptr) return;
    const CRect button = BoxRect(m_window.GetWnd(), IDrawingWindow::kIdPositionBox);
    // The pop-up belongs to the local menu, which must live until this call returns. Without
    // TPM_RETURNCMD the choice goes to the main window as a command.
    popup->TrackPopupMenu(TPM_LEFTALIGN, button.right, button.top, AfxGetMainWnd());
}
