// The drawing view's saved views (saving, restoring, deleting, and the Saved Views pop-up of the
// View menu) and the command that starts the slide show.
#include "view/KestraneView.h"

#include "document/SavedView.h"
#include "document/Zoom.h"
#include "resources/resource.h"
#include "resources/saved_views_resource.h"
#include "ui/SavedViewDialogs.h"

#include <algorithm>
#include <string>

namespace {

// Saves the current zoom and scroll position under a name and brings them back on command. The
// dialog, the menu items and the shortcuts all reduce their input to an index into the document's
// list of views and end in GoToSavedView, which rejects an index outside the list. Menu command
// IDs carry that index as their offset from the first ID of a range, so the menu is rebuilt from
// the list when its pop-up opens. The update handlers grey whatever has no view behind it.
constexpr int kNamedViewItems = ID_VIEW_GO_TO_VIEW_LAST - ID_VIEW_GO_TO_VIEW_FIRST + 1;
// Both ID ranges include their last ID, hence the 1 added.
constexpr int kDeleteViewItems = ID_VIEW_DELETE_VIEW_LAST - ID_VIEW_DELETE_VIEW_FIRST + 1;
// The first five views follow "Select View...", the first item.
constexpr UINT kFirstNamedViewPosition = 1;

// A view's name as a menu shows it: an ampersand is not a mnemonic.
CString SavedViewMenuText(const CString& name) {
    std::string text;
    for (const char* p = name.GetString(); *p != '\0'; ++p) {
        // A name such as "R&D" becomes "R&&D", which the menu draws as "R&D".
        if (*p == '&') text += '&';
        text += *p;
    }
    return CString(text.c_str());
}

}  // namespace

void CKestraneView::GoToSavedView(int index) {
    CKestraneDoc* doc = GetDocument();
    // The callers in this file test the index first, so the exception marks a programming error
    // and is not the way an outdated menu item is handled.
    if (index < 0 || index >= doc->GetSavedViewCount()) AfxThrowInvalidArgException();
    const CSavedView& view = *doc->GetSavedView(index);
    int shift = 0;
    double factor = 0.0;
    DecodeZoom(static_cast<int16_t>(view.m_zoomCode), shift, factor);
    // A factor of 0 means that the zoom is the power of two given by the shift; any other factor
    // is the zoom itself. The same holds for the document's own pair below.
    const double stored = factor != 0.0 ? factor : Pow2(shift);
    const double current = doc->m_zoomFactor != 0.0 ? doc->m_zoomFactor : Pow2(doc->m_zoomShift);
    CPoint scroll;
    GetScrollOffset(scroll);
    // SetZoom takes a change, not a target: a ratio and a difference of shifts. From shift 0 to a
    // stored shift of 1 that is 2.0 / 1.0 = 2 and 1 - 0 = 1.
    doc->SetZoom(stored / current, shift - doc->m_zoomShift, scroll.x, scroll.y);
    // The stored offsets are pixels at the stored zoom, so they mean the right place only once
    // that zoom is set.
    ScrollTo(view.m_scrollX, view.m_scrollY);
    PushUndo(0);
}

void CKestraneView::OnSaveView() {
    CKestraneDoc* doc = GetDocument();
    CSaveViewDlg dlg(doc, this);
    if (dlg.DoModal() != IDOK) return;
    auto* view = new CSavedView;
    view->m_name = dlg.m_name;
    CPoint scroll;
    GetScrollOffset(scroll);
    view->m_scrollX = scroll.x;
    view->m_scrollY = scroll.y;
    // Shift and factor are packed into one code, which GoToSavedView unpacks with DecodeZoom.
    view->m_zoomCode = EncodeZoom(doc->m_zoomShift, doc->m_zoomFactor);
    view->m_shortcut = dlg.GetChosenShortcut();
    // The view was created with new and is handed over here; this method does not delete it.
    doc->AddSavedView(view);
}

void CKestraneView::OnSelectView() {
    CSelectViewDlg dlg(GetDocument(), this);
    if (dlg.DoModal() != IDOK) return;
    const int index = dlg.m_selected;
    // Both ends are tested, so a dialog closed without a valid choice does nothing instead of
    // throwing.
    if (index >= 0 && index < GetDocument()->GetSavedViewCount()) GoToSavedView(index);
}

void CKestraneView::OnGoToView(UINT nID) {
    const int index = static_cast<int>(nID - ID_VIEW_GO_TO_VIEW_FIRST);
    // The ID range may be longer than the list, so an ID past the last view is ignored.
    if (index < GetDocument()->GetSavedViewCount()) GoToSavedView(index);
}

void CKestraneView::OnViewShortcut(UINT nID) {
    const CKestraneDoc* doc = GetDocument();
    // The first shortcut ID gives 1, the next 2. A view whose m_shortcut is 0 is therefore not
    // reached by a shortcut, and of two views with the same number the first in the list wins.
    const int32_t shortcut = static_cast<int32_t>(nID - ID_VIEW_SHORTCUT_5) + 1;
    for (int i = 0; i < doc->GetSavedViewCount(); ++i) {
        if (doc->GetSavedView(i)->m_shortcut == shortcut) {
            GoToSavedView(i);
            return;
        }
    }
}

void CKestraneView::OnDeleteAllViews() {
    CKestraneDoc* doc = GetDocument();
    // No is the default button, so a hasty Enter deletes nothing.
    if (doc->ShowMessage(IDS_DELETE_ALL_VIEWS, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2, nullptr) != IDYES) {
        return;
    }
    doc->DeleteAllSavedViews();
    doc->SetModifiedFlag(TRUE);
}

void CKestraneView::OnDeleteSavedView(UINT nID) {
    const int index = static_cast<int>((nID - ID_VIEW_DELETE_VIEW_FIRST) % 256);
    if (index < GetDocument()->GetSavedViewCount()) GetDocument()->DeleteSavedView(index);
}

void CKestraneView::OnUpdateSelectView(CCmdUI* pCmdUI) {
    const bool any = GetDocument()->GetSavedViewCount() > 0;
    if (pCmdUI->m_pSubMenu != nullptr) {
        // The pop-up itself, as the View menu opens.
        BuildSavedViewsMenu(*pCmdUI->m_pSubMenu);
        ::EnableMenuItem(pCmdUI->m_pMenu->m_hMenu, pCmdUI->m_nIndex,
                         MF_BYPOSITION | (any ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
        return;
    }
    pCmdUI->Enable(any);
}

void CKestraneView::OnUpdateSavedViewItem(CCmdUI* pCmdUI) {
    const int count = GetDocument()->GetSavedViewCount();
    const UINT id = pCmdUI->m_nID;
    if (id >= ID_VIEW_GO_TO_VIEW_FIRST && id <= ID_VIEW_GO_TO_VIEW_LAST) {
        pCmdUI->Enable(static_cast<int>(id - ID_VIEW_GO_TO_VIEW_FIRST) < count);
    } else if (id >= ID_VIEW_DELETE_VIEW_FIRST && id <= ID_VIEW_DELETE_VIEW_LAST) {
        // An item is live only while a view stands at its offset: with three views, offsets 0 to 2
        // are enabled.
        pCmdUI->Enable(static_cast<int>(id - ID_VIEW_DELETE_VIEW_FIRST) < count);
    } else {
        pCmdUI->Enable(count > 0);
    }
}

void CKestraneView::BuildSavedViewsMenu(CMenu& menu) const {
    const CKestraneDoc* doc = GetDocument();
    const int count = doc->GetSavedViewCount();
    // The whole range is removed, not just the current count, since the list may have been longer
    // when the menu was last built. Deleting an ID that is not there merely fails.
    for (UINT id = ID_VIEW_GO_TO_VIEW_FIRST; id <= ID_VIEW_GO_TO_VIEW_LAST; ++id) {
        menu.DeleteMenu(id, MF_BYCOMMAND);
    }
    for (int i = 0; i < std::min(count, kNamedViewItems); ++i) {
        menu.InsertMenu(kFirstNamedViewPosition + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                        ID_VIEW_GO_TO_VIEW_FIRST + static_cast<UINT>(i),
                        SavedViewMenuText(doc->GetSavedView(i)->m_name).GetString());
    }
    // Each pop-up inside this menu is taken for the delete list, emptied and refilled. Another
    // kind of submenu placed here would lose its items.
    for (int position = 0; position < menu.GetMenuItemCount(); ++position) {
        CMenu* deleteMenu = menu.GetSubMenu(position);
        if (deleteMenu == nullptr) continue;
        while (deleteMenu->GetMenuItemCount() > 0) deleteMenu->DeleteMenu(0, MF_BYPOSITION);
        for (int i = 0; i < std::min(count, kDeleteViewItems); ++i) {
            deleteMenu->AppendMenu(MF_STRING, ID_VIEW_DELETE_VIEW_FIRST + static_cast<UINT>(i),
                                   SavedViewMenuText(doc->GetSavedView(i)->m_name).GetString());
        }
        menu.EnableMenuItem(static_cast<UINT>(position),
                            MF_BYPOSITION | (count > 0 ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    }
}
