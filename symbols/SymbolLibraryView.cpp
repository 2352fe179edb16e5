/*
 * Runs the form of the library window: a list of symbols, their name and data fields, and a
 * preview. Most changes end in RefillList, which rebuilds the list, picks a row and calls
 * OnSelChange to load the fields, the preview and the document's current entry. The preview only
 * borrows the shape of the selected entry, so it has to let go before that entry is deleted. The
 * form can also hand its library over to a floating palette, which closes this window.
 */
#include "symbols/SymbolLibraryView.h"

#include "platform/mfc/LoadText.h"
#include "resources/resource.h"
#include "resources/symbols_resource.h"
#include "shapes/VxShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolEntryList.h"
#include "symbols/SymbolFrames.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolScrollView.h"
#include "symbols/SymbolToolView.h"

#include <afxres.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CSymbolLibraryView, CFormView)

BEGIN_MESSAGE_MAP(CSymbolLibraryView, CFormView)
    ON_COMMAND(ID_EDIT_PASTE, &CSymbolLibraryView::OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, &CSymbolLibraryView::OnUpdateEditPaste)
    ON_COMMAND(ID_EDIT_COPY, &CSymbolLibraryView::OnEditCopy)
    ON_COMMAND(ID_EDIT_CUT, &CSymbolLibraryView::OnEditCut)
    ON_COMMAND(ID_EDIT_CLEAR, &CSymbolLibraryView::OnEditClear)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, &CSymbolLibraryView::OnUpdateEditSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &CSymbolLibraryView::OnUpdateEditSelection)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, &CSymbolLibraryView::OnUpdateEditSelection)
    ON_BN_CLICKED(IDC_SYM_RENAME, &CSymbolLibraryView::OnRename)
    ON_BN_CLICKED(IDC_SYM_FIND, &CSymbolLibraryView::OnFind)
    ON_BN_CLICKED(IDC_SYM_DATUM, &CSymbolLibraryView::OnDatum)
    ON_LBN_DBLCLK(IDC_SYM_LIST, &CSymbolLibraryView::OnDatum)
    ON_BN_CLICKED(IDC_SYM_CENTER, &CSymbolLibraryView::OnCenterDatum)
    ON_LBN_SELCHANGE(IDC_SYM_LIST, &CSymbolLibraryView::OnSelChange)
    ON_EN_CHANGE(IDC_SYM_NAME, &CSymbolLibraryView::OnNameChange)
    ON_STN_CLICKED(IDC_SYM_TO_PALETTE, &CSymbolLibraryView::OnOpenPalette)
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The preview's place in the form, in pixels.
constexpr int kPreviewTop = 225;
constexpr int kPreviewInset = 5;

}  // namespace

// The scale strings have consecutive ids, so index 4 loads the base id plus 4 from the metric or
// the English table. Indexes 1 to 99 are looked up.
CString FormatSymbolUnits(const CSymLibEntry& entry) {
    const bool metric = entry.IsMetric();
    const CString units = LoadText(metric ? IDS_SYM_UNITS_METRIC : IDS_SYM_UNITS_ENGLISH);
    // Indexes outside the tables name no string: the scale shows empty.
    CString scale;
    if (entry.m_scaleIndex > 0 && entry.m_scaleIndex < 100) {
        scale = LoadText(
            static_cast<UINT>((metric ? IDS_SYM_METRIC_SCALE_BASE : IDS_SYM_ENGLISH_SCALE_BASE) + entry.m_scaleIndex));
    }
    CString text;
    text.Format("%s %s", units.GetString(), scale.GetString());
    return text;
}

CSymbolLibraryView::CSymbolLibraryView() : CFormView(IDD_SYMBOL_LIBRARY) {}

// Null when the view has no document or one of another kind.
CSymbolLibraryDoc* CSymbolLibraryView::GetLibrary() const { return dynamic_cast<CSymbolLibraryDoc*>(GetDocument()); }

CSymLibEntry* CSymbolLibraryView::GetSelectedEntry() const { return SelectedEntryOf(GetLibrary(), m_list); }

// First runs inside CFormView::OnInitialUpdate. Until then the control members have no window,
// which is why some methods test m_hWnd before using them.
void CSymbolLibraryView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYM_UNITS, m_units);
    DDX_Control(pDX, IDC_SYM_RENAME, m_rename);
    DDX_Control(pDX, IDC_SYM_FIND, m_find);
    DDX_Control(pDX, IDC_SYM_DATUM, m_datum);
    DDX_Control(pDX, IDC_SYM_LIST, m_list);
    DDX_Control(pDX, IDC_SYM_FIELD5, m_field5);
    DDX_Control(pDX, IDC_SYM_FIELD4, m_field4);
    DDX_Control(pDX, IDC_SYM_FIELD3, m_field3);
    DDX_Control(pDX, IDC_SYM_FIELD2, m_field2);
    DDX_Control(pDX, IDC_SYM_NAME, m_name);
}

void CSymbolLibraryView::OnInitialUpdate() {
    // Reverting sends the initial update again; the window is fitted and the preview made only the
    // first time.
    if (!m_bInitialized) {
        m_bInitialized = true;
        CFormView::OnInitialUpdate();
        // Done before the client area is measured, so that the preview is placed in the form's
        // final size.
        ResizeParentToFit(TRUE);
        CRect client;
        GetClientRect(&client);
        const CRect place(client.left + kPreviewInset, kPreviewTop, std::max(client.right - kPreviewInset, 1),
                          std::max(client.bottom - kPreviewInset, kPreviewTop + 1));
        CCreateContext context;
        context.m_pCurrentDoc = GetDocument();
        m_pPreview = new CSymbolScrollView;  // deleted by its window
        if (!m_pPreview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, place, this, IDC_SYM_PREVIEW,
                                &context)) {
            // A view whose window could not be made has already deleted itself, so the pointer is
            // dropped; the other methods work without a preview.
            m_pPreview = nullptr;
        } else {
            m_pPreview->OnInitialUpdate();
        }
    } else if (m_list.m_hWnd != nullptr) {
        m_list.SetCurSel(-1);
    }
    RefillList(true);
}

void CSymbolLibraryView::OnUpdate(CView*, LPARAM lHint, CObject*) {
    // Other hints do nothing here, so code that adds or removes entries has to refill the list
    // itself.
    if (lHint == 3 && m_pPreview != nullptr) m_pPreview->Invalidate();
}

BOOL CSymbolLibraryView::PreTranslateMessage(MSG* pMsg) {
    // Taken before the focused control sees the key, so the arrows move through the list even
    // while a field is being edited. The ends wrap: with three rows, Down on row 2 goes to 0 and
    // Up on row 0 goes to 2. With no selection, Up picks the last row and Down the first.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) && m_list.m_hWnd != nullptr) {
        const int count = m_list.GetCount();
        if (count > 0) {
            const int line = m_list.GetCurSel();
            int next = 0;
            if (pMsg->wParam == VK_UP) {
                next = line <= 0 ? count - 1 : line - 1;
            } else {
                next = line < 0 || line >= count - 1 ? 0 : line + 1;
            }
            m_list.SetCurSel(next);
            // SetCurSel sends no selection notice, so the handler is called directly.
            OnSelChange();
            return TRUE;
        }
    }
    return CFormView::PreTranslateMessage(pMsg);
}

// Rename and Find are left out because they also depend on the name; OnNameChange sets them.
void CSymbolLibraryView::EnableControls(bool any) {
    m_datum.EnableWindow(any);
    m_list.EnableWindow(any);
    m_name.EnableWindow(any);
    m_field2.EnableWindow(any);
    m_field3.EnableWindow(any);
    m_field4.EnableWindow(any);
    m_field5.EnableWindow(any);
}

void CSymbolLibraryView::RefillList(bool selectCurrent) {
    CSymbolLibraryDoc* library = GetLibrary();
    if (library == nullptr || m_list.m_hWnd == nullptr) return;
    // Read before the list is rebuilt. After a deletion the row above is picked: row 3 gives 2,
    // and row 0 or no selection gives 0.
    const int remembered = std::max(m_list.GetCurSel() - 1, 0);
    FillEntryList(*library, m_list);
    const int count = library->GetCount();
    if (count > 0) {
        const int line =
            selectCurrent ? std::max(LineOfCurrentEntry(*library, m_list), 0) : std::min(remembered, m_list.GetCount() - 1);
        m_list.SetCurSel(line);
    } else {
        // With no entry selected OnSelChange returns early without touching the fields or the
        // preview, so they are cleared here.
        EndDatumEditing();
        if (m_pPreview != nullptr) m_pPreview->SetShape(nullptr);
        for (CEdit* edit : {&m_name, &m_field2, &m_field3, &m_field4, &m_field5}) edit->SetWindowText("");
    }
    OnSelChange();
    EnableControls(count > 0);
    // Has to follow EnableControls, because it reads whether the name field is enabled.
    OnNameChange();
    if (count > 0) {
        // OnSelChange has tried this already, but when the first symbol arrives the name field is
        // still disabled then and cannot take the focus.
        m_name.SetFocus();
        m_name.SetSel(0, -1);
    }
}

void CSymbolLibraryView::EndDatumEditing() {
    // OnDatum is a toggle, so it may be called only while editing is on; otherwise this would
    // start it.
    if (!m_bDisplayOnly) OnDatum();
}

void CSymbolLibraryView::OnSelChange() {
    EndDatumEditing();
    CSymbolLibraryDoc* library = GetLibrary();
    CWnd* unscaled = GetDlgItem(IDC_SYM_UNSCALED);
    CSymLibEntry* entry = GetSelectedEntry();
    if (library == nullptr || entry == nullptr) {
        m_units.SetWindowText("");
        if (unscaled != nullptr) unscaled->EnableWindow(FALSE);
        return;
    }
    // Kept in the document so that the choice outlives this view when a palette replaces it.
    library->m_pCurrentEntry = entry;
    CString s1, s2, s3, s4, s5;
    entry->m_shape->GetInfoStrings(s1, s2, s3, s4, s5);
    m_name.SetWindowText(s1.GetString());
    m_field2.SetWindowText(s2.GetString());
    m_field3.SetWindowText(s3.GetString());
    m_field4.SetWindowText(s4.GetString());
    m_field5.SetWindowText(s5.GetString());
    // The preview gets the entry's own shape, not a copy, so the pointer must be taken back before
    // the entry is deleted.
    if (m_pPreview != nullptr) m_pPreview->SetShape(entry->m_shape);
    m_units.SetWindowText(FormatSymbolUnits(*entry).GetString());
    if (unscaled != nullptr) unscaled->EnableWindow(TRUE);
    m_name.SetFocus();
    m_name.SetSel(0, -1);
}

// Switches datum editing on and off, for the button and for a double click in the list. The
// button's text names what the next click does: it reads as done while editing is on.
void CSymbolLibraryView::OnDatum() {
    m_bDisplayOnly = !m_bDisplayOnly;
    m_datum.SetWindowText(LoadText(m_bDisplayOnly ? IDS_SYM_DATUM : IDS_SYM_DONE).GetString());
    if (CWnd* center = GetDlgItem(IDC_SYM_CENTER)) center->EnableWindow(!m_bDisplayOnly);
    if (m_pPreview != nullptr) m_pPreview->SetDisplayOnly(m_bDisplayOnly);
}

void CSymbolLibraryView::OnCenterDatum() {
    if (m_pPreview == nullptr || m_pPreview->GetShape() == nullptr) return;
    m_pPreview->CenterDatum();
    GetDocument()->SetModifiedFlag();
    m_pPreview->Invalidate();
}

void CSymbolLibraryView::OnFind() {
    CString text;
    m_name.GetWindowText(text);
    // Searches the whole list from the top for a row that begins with the text, ignoring case.
    // Without a match the selection stays, and OnSelChange puts the selected symbol's name back in
    // the field.
    m_list.SelectString(-1, text.GetString());
    OnSelChange();
}

void CSymbolLibraryView::OnRename() {
    const int line = m_list.GetCurSel();
    CSymLibEntry* entry = GetSelectedEntry();
    if (entry == nullptr) return;
    CString s1, s2, s3, s4, s5;
    m_name.GetWindowText(s1);
    // An empty name leaves the symbol and its other fields unchanged.
    if (s1.IsEmpty()) return;
    m_field2.GetWindowText(s2);
    m_field3.GetWindowText(s3);
    m_field4.GetWindowText(s4);
    m_field5.GetWindowText(s5);
    entry->m_shape->SetInfoStrings(s1, s2, s3, s4, s5);
    GetDocument()->SetModifiedFlag();
    // The row's data is the entry's index in the library, which renaming does not change. It is
    // carried over to the new row, which AddString may put at another position.
    const DWORD_PTR data = m_list.GetItemData(line);
    m_list.SetRedraw(FALSE);
    m_list.DeleteString(static_cast<UINT>(line));
    const int added = m_list.AddString(s1.GetString());
    m_list.SetItemData(added, data);
    m_list.SetCurSel(added);
    m_list.SetRedraw(TRUE);
    m_list.Invalidate();
}

void CSymbolLibraryView::OnNameChange() {
    const bool named = m_name.m_hWnd != nullptr && m_name.GetWindowTextLength() > 0 && m_name.IsWindowEnabled();
    m_rename.EnableWindow(named);
    m_find.EnableWindow(named);
}

void CSymbolLibraryView::DeleteSelected() {
    CSymbolLibraryDoc* library = GetLibrary();
    const int line = m_list.GetCurSel();
    if (library == nullptr || line < 0) return;
    // The preview lets go of the shape before it goes.
    EndDatumEditing();
    if (m_pPreview != nullptr) m_pPreview->SetShape(nullptr);
    // The index comes from the row's data, not its position, as the rows need not follow the
    // library's order. Deleting moves later entries down by one, so the data of the remaining rows
    // is wrong until RefillList rebuilds them.
    library->DeleteEntry(static_cast<int>(m_list.GetItemData(line)));
    library->SetModifiedFlag();
    RefillList(false);
}

void CSymbolLibraryView::OnEditClear() { DeleteSelected(); }

void CSymbolLibraryView::OnEditCopy() { CopySelected(); }

void CSymbolLibraryView::OnEditCut() {
    // The symbol is deleted only once it has been copied, so a failed copy loses nothing.
    if (CopySelected()) DeleteSelected();
}

void CSymbolLibraryView::OnUpdateEditSelection(CCmdUI* pCmdUI) { pCmdUI->Enable(m_list.GetCurSel() >= 0); }

void CSymbolLibraryView::OnEditPaste() { PasteFromClipboard(); }

void CSymbolLibraryView::AddPasted(CSymLibEntry* entry) {
    CSymbolLibraryDoc* library = GetLibrary();
    // The library owns the entry from here on and makes it current, which is why the refill then
    // selects it.
    library->AddEntry(entry);
    library->SetModifiedFlag();
    RefillList(true);
}

// Replaces the library window by a palette on the same document. The palette's view is attached
// before the old frame is destroyed; otherwise the document, which MFC deletes with its last view,
// would go too. After that only local variables are used, because this view no longer exists.
void CSymbolLibraryView::OnOpenPalette() {
    CSymbolLibraryDoc* library = GetLibrary();
    CFrameWnd* ownFrame = GetParentFrame();
    if (library == nullptr || ownFrame == nullptr) return;
    auto* palette = new CSymbolToolFrame;  // deleted by its window
    CCreateContext context;
    context.m_pCurrentDoc = library;
    context.m_pNewViewClass = RUNTIME_CLASS(CSymbolToolView);
    // The main window owns the palette, so closing the library window does not close it. If
    // loading fails, the frame has deleted itself and the library window stays open.
    if (!palette->LoadFrame(IDR_SYMLIBTYPE, WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_SYNCACTIVE, AfxGetMainWnd(),
                            &context)) {
        return;
    }
    // LoadFrame also loads the menu with that resource id. It is detached before it is destroyed,
    // since a window does not free a menu that is taken from it.
    if (HMENU menu = ::GetMenu(palette->m_hWnd)) {
        ::SetMenu(palette->m_hWnd, nullptr);
        ::DestroyMenu(menu);
    }
    // A pop-up made with the default rectangle has no size: it starts as large as the library
    // window, at its place, and the form shrinks it to fit.
    CRect frameRect;
    ownFrame->GetWindowRect(&frameRect);
    palette->SetWindowPos(nullptr, frameRect.left, frameRect.top, frameRect.Width(), frameRect.Height(),
                          SWP_NOZORDER | SWP_NOACTIVATE);
    palette->InitialUpdateFrame(library, TRUE);
    palette->SetWindowText(library->GetTitle().GetString());
    // A maximised library window's corner lies off the screen's edge, over the tool bar.
    palette->KeepInsideWorkspace();
    // Last: this view goes with its frame.
    ownFrame->DestroyWindow();
    // The drawing active again shows the palettes it hid (the main window does that in its idle
    // work, done now): the new palette opens beside them, not over their buttons.
    if (CWnd* main = AfxGetMainWnd(); main != nullptr && main->m_hWnd != nullptr) {
        main->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    }
    palette->KeepClearOfPalettes();
}

void CSymbolLibraryView::OnContextMenu(CWnd*, CPoint point) {
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_POPUPS)) return;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        // The main window is the owner, so the chosen command takes the usual route to the active
        // view.
        popup->TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, point.x, point.y, AfxGetMainWnd());
    }
}

void CSymbolLibraryView::OnSize(UINT nType, int cx, int cy) {
    CFormView::OnSize(nType, cx, cy);
    // Sizes can arrive before OnInitialUpdate has made the preview. A form of 272 by 357 gives it
    // 262 by 127, and in a smaller form each side stays at least one pixel.
    if (m_pPreview != nullptr && m_pPreview->m_hWnd != nullptr) {
        m_pPreview->MoveWindow(kPreviewInset, kPreviewTop, std::max(cx - 2 * kPreviewInset, 1),
                               std::max(cy - kPreviewTop - kPreviewInset, 1));
    }
}
