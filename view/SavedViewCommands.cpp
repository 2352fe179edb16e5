/*
 * Turns the View menu's saved-view commands into work on the list of views that the document
 * keeps. The dialog, the pop-up items and the shortcuts each reduce to an index into that list and
 * end in GoToSavedView, which restores the zoom first and the scroll position after it. An index
 * is a position, so deleting a view renumbers those behind it; the handlers therefore check theirs
 * against the current count instead of relying on the menu. The pop-up is rebuilt from the same
 * list when the View menu opens, so its item ids match the positions again.
 */
#include "view/SavedViewCommands.h"

#include "document/Prompts.h"
#include "document/SavedView.h"
#include "document/Zoom.h"
#include "resources/resource.h"
#include "resources/saved_views_resource.h"
#include "ui/SavedViewDialogs.h"
#include "document/KestraneDoc.h"
#include "view/EditStep.h"
#include "view/DrawingWindow.h"
#include "view/ScrollingWindow.h"
#include "view/EditingContext.h"

#include <algorithm>
#include <string>

namespace {

// Both ends of the id range are in use, hence the + 1. The result caps how many views the pop-up
// names, however many the drawing has.
constexpr int kNamedViewItems = ID_VIEW_GO_TO_VIEW_LAST - ID_VIEW_GO_TO_VIEW_FIRST + 1;
constexpr int kDeleteViewItems = ID_VIEW_DELETE_VIEW_LAST - ID_VIEW_DELETE_VIEW_FIRST + 1;
// The first five views follow "Select View...", the first item.
constexpr UINT kFirstNamedViewPosition = 1;

// A view's name as a menu shows it: an ampersand is not a mnemonic.
CString SavedViewMenuText(const CString& name) {
    // Doubles each ampersand: "R&D" becomes "R&&D", which a menu draws as "R&D" instead of
    // underlining the D.
    std::string text;
    for (const char* p = name.GetString(); *p != '\0'; ++p) {
        if (*p == '&') text += '&';
        text += *p;
    }
    return CString(text.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CSavedViewCommands, CCmdTarget)
    ON_COMMAND(ID_VIEW_SAVE_VIEW, &CSavedViewCommands::OnSaveView)
    ON_COMMAND(ID_VIEW_SELECT_VIEW, &CSavedViewCommands::OnSelectView)
    ON_UPDATE_COMMAND_UI(ID_VIEW_SELECT_VIEW, &CSavedViewCommands::OnUpdateSelectView)
    ON_COMMAND_RANGE(ID_VIEW_GO_TO_VIEW_FIRST, ID_VIEW_GO_TO_VIEW_LAST, &CSavedViewCommands::OnGoToView)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_GO_TO_VIEW_FIRST, ID_VIEW_GO_TO_VIEW_LAST, &CSavedViewCommands::OnUpdateSavedViewItem)
    ON_COMMAND_RANGE(ID_VIEW_SHORTCUT_5, ID_VIEW_SHORTCUT_9, &CSavedViewCommands::OnViewShortcut)
    ON_COMMAND(ID_VIEW_DELETE_ALL_VIEWS, &CSavedViewCommands::OnDeleteAllViews)
    ON_UPDATE_COMMAND_UI(ID_VIEW_DELETE_ALL_VIEWS, &CSavedViewCommands::OnUpdateSavedViewItem)
    ON_COMMAND_RANGE(ID_VIEW_DELETE_VIEW_FIRST, ID_VIEW_DELETE_VIEW_LAST, &CSavedViewCommands::OnDeleteSavedView)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_DELETE_VIEW_FIRST, ID_VIEW_DELETE_VIEW_LAST, &CSavedViewCommands::OnUpdateSavedViewItem)
END_MESSAGE_MAP()

void CSavedViewCommands::GoToSavedView(int index) {
    CKestraneDoc* doc = m_edit.GetDocument();
    if (index < 0 || index >= doc->GetSavedViews().GetCount()) AfxThrowInvalidArgException();
    const CSavedView& view = *doc->GetSavedViews().GetAt(index);
    // The code decodes to a factor or to a power of two. A factor of 0.0 means that the shift
    // alone gives the scale: shift 1 stands for 2.0.
    int shift = 0;
    double factor = 0.0;
    DecodeZoom(static_cast<int16_t>(view.m_zoomCode), shift, factor);
    const double stored = factor != 0.0 ? factor : Pow2(shift);
    const double current = ZoomScale(doc->GetZoomState());
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    // SetZoom takes the change from the current zoom, not the target: from scale 1.0 at shift 0 to
    // a stored shift of 1 it gets 2.0 and 1.
    doc->SetZoom(stored / current, shift - doc->GetZoomState().m_zoomShift, scroll.x, scroll.y);
    // Must follow the zoom: the stored position was measured at the stored zoom, and how far the
    // drawing can scroll depends on its size at the current one.
    m_scrolling.ScrollTo(view.m_scrollX, view.m_scrollY);
    CEditStep::DropRedoSteps(m_edit);
}

void CSavedViewCommands::OnSaveView() {
    CKestraneDoc* doc = m_edit.GetDocument();
    CSaveViewDlg dlg(doc, &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) return;
    // Created only after OK, so a cancelled dialog leaves nothing to free. AddSavedView hands the
    // view to the document, and it must not be deleted here.
    auto* view = new CSavedView;
    view->m_name = dlg.m_name;
    CPoint scroll;
    m_scrolling.GetScrollOffset(scroll);
    view->m_scrollX = scroll.x;
    view->m_scrollY = scroll.y;
    view->m_zoomCode = EncodeZoom(doc->GetZoomState().m_zoomShift, doc->GetZoomState().m_zoomFactor);
    view->m_shortcut = dlg.GetChosenShortcut();
    doc->AddSavedView(view);
}

void CSavedViewCommands::OnSelectView() {
    CSelectViewDlg dlg(m_edit.GetDocument(), &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) return;
    // The list may have had nothing chosen when OK was pressed; the check keeps such an index from
    // raising GoToSavedView's exception.
    const int index = dlg.m_selected;
    if (index >= 0 && index < m_edit.GetDocument()->GetSavedViews().GetCount()) GoToSavedView(index);
}

void CSavedViewCommands::OnGoToView(UINT nID) {
    // The message map passes only ids from FIRST up, so the index cannot be negative and the upper
    // bound is enough.
    const int index = static_cast<int>(nID - ID_VIEW_GO_TO_VIEW_FIRST);
    if (index < m_edit.GetDocument()->GetSavedViews().GetCount()) GoToSavedView(index);
}

void CSavedViewCommands::OnViewShortcut(UINT nID) {
    const CKestraneDoc* doc = m_edit.GetDocument();
    // Shortcut commands count from 1: ID_VIEW_SHORTCUT_5 looks for shortcut 1 and
    // ID_VIEW_SHORTCUT_6 for 2. A view whose shortcut is 0 is thus never matched.
    const int32_t shortcut = static_cast<int32_t>(nID - ID_VIEW_SHORTCUT_5) + 1;
    for (int i = 0; i < doc->GetSavedViews().GetCount(); ++i) {
        if (doc->GetSavedViews().GetAt(i)->m_shortcut == shortcut) {
            GoToSavedView(i);
            return;
        }
    }
}

void CSavedViewCommands::OnDeleteAllViews() {
    CKestraneDoc* doc = m_edit.GetDocument();
    // Any answer but Yes keeps the views, and No is the default button, so a stray Enter deletes
    // nothing.
    if (CPrompts::Current().ShowMessage(IDS_DELETE_ALL_VIEWS, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, nullptr) !=
        IDYES) {
        return;
    }
    doc->DeleteAllSavedViews();
}

void CSavedViewCommands::OnDeleteSavedView(UINT nID) {
    const int index = static_cast<int>((nID - ID_VIEW_DELETE_VIEW_FIRST) % 256);
    if (index < m_edit.GetDocument()->GetSavedViews().GetCount()) m_edit.GetDocument()->DeleteSavedView(index);
}

void CSavedViewCommands::OnUpdateSelectView(CCmdUI* pCmdUI) {
    const bool any = m_edit.GetDocument()->GetSavedViews().GetCount() > 0;
    // MFC asks about a pop-up through the id of its first item, with m_pSubMenu set; m_pMenu and
    // m_nIndex then mean the parent menu and the pop-up's place in it. CCmdUI::Enable leaves
    // pop-ups alone, so the state is set by position.
    if (pCmdUI->m_pSubMenu != nullptr) {
        // The pop-up itself, as the View menu opens.
        BuildSavedViewsMenu(*pCmdUI->m_pSubMenu);
        ::EnableMenuItem(pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nIndex,
                         MF_BYPOSITION | (any ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    pCmdUI->Enable(any);
}

void CSavedViewCommands::OnUpdateSavedViewItem(CCmdUI* pCmdUI) {
    const int count = static_cast<int>(m_edit.GetDocument()->GetSavedViews().GetCount());
    const UINT id = pCmdUI->m_nID;
    // Items in the two ranges compare their own index with the count: with two views, FIRST + 1 is
    // enabled and FIRST + 2 greyed. Delete All needs just one view.
    if (id >= ID_VIEW_GO_TO_VIEW_FIRST && id <= ID_VIEW_GO_TO_VIEW_LAST) {
        pCmdUI->Enable(static_cast<int>(id - ID_VIEW_GO_TO_VIEW_FIRST) < count);
    } else if (id >= ID_VIEW_DELETE_VIEW_FIRST && id <= ID_VIEW_DELETE_VIEW_LAST) {
        pCmdUI->Enable(static_cast<int>(id - ID_VIEW_DELETE_VIEW_FIRST) < count);
    } else {
        pCmdUI->Enable(count > 0);
    }
}

void CSavedViewCommands::BuildSavedViewsMenu(CMenu& menu) const {
    const CKestraneDoc* doc = m_edit.GetDocument();
    const int count = static_cast<int>(doc->GetSavedViews().GetCount());
    for (UINT id = ID_VIEW_GO_TO_VIEW_FIRST; id <= ID_VIEW_GO_TO_VIEW_LAST; ++id) {
        // Clears what an earlier opening inserted, or the names would pile up; an id that is not
        // in the menu is simply not found.
        menu.DeleteMenu(id, MF_BYCOMMAND);
    }
    for (int i = 0; i < std::min(count, kNamedViewItems); ++i) {
        // Inserting at rising positions keeps the document's order and pushes the items behind
        // down.
        menu.InsertMenu(kFirstNamedViewPosition + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                        ID_VIEW_GO_TO_VIEW_FIRST + static_cast<UINT>(i),
                        SavedViewMenuText(doc->GetSavedViews().GetAt(i)->m_name).GetString());
    }
    // The Delete pop-up is found by being a submenu, since its position moves with the number of
    // named views: 7 with five names, 3 with one.
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        CMenu* deleteMenu = menu.GetSubMenu(position);
        if (deleteMenu == nullptr) continue;
        while (deleteMenu->GetMenuItemCount() > 0) deleteMenu->DeleteMenu(0, MF_BYPOSITION);
        // This list has its own, separate cap, so a sixth view, which gets no named item, can
        // still be deleted here.
        for (int i = 0; i < std::min(count, kDeleteViewItems); ++i) {
            deleteMenu->AppendMenu(MF_STRING, ID_VIEW_DELETE_VIEW_FIRST + static_cast<UINT>(i),
                                   SavedViewMenuText(doc->GetSavedViews().GetAt(i)->m_name).GetString());
        }
        menu.EnableMenuItem(static_cast<UINT>(position),
                            MF_BYPOSITION | (count > 0 ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
}
