/*
 * Runs a modeless dialog that lists the layers of the active drawing and edits them in place.
 * Activation, or a call to RefreshIfInactive, goes through AttachToActiveDocument to
 * AttachToDocument, which stores m_pDoc and then fills the scales, the rows and the control states
 * in that order. A row number doubles as the document's layer index, so commands that add, delete,
 * merge or move layers must keep list and document in step. Rename, scale, arrange and activate go
 * by the caret row, while delete, merge and the two check boxes go by the selected rows.
 */
#include "ui/LayerSetupDlg.h"
#include "document/Prompts.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/mfc/LoadText.h"

#include <algorithm>
#include <cstring>

namespace {

// How many consecutive string resources FillScales reads for each unit family.
constexpr int kEnglishScaleNames = 25;
constexpr int kMetricScaleNames = 22;
// The third state of a check box, shown when the selected layers disagree.
constexpr int kCheckMixed = 2;

// The controls a dialog without a drawing disables.
constexpr int kControls[] = {IDC_LS_ADD,    IDC_LS_ARRANGE, IDC_LS_DELETE, IDC_LS_EDIT_LAYER,
                             IDC_LS_GRAYED, IDC_LS_HIDDEN,  IDC_LS_LIST,   IDC_LS_NAME,
                             IDC_LS_MERGE,  IDC_LS_RENAME,  IDC_LS_SCALE};

// The drawing view lives above the dialogs: it is known by its class name.
bool IsDrawingView(const CView* view) {
    // Climbs the MFC runtime class chain, so a view derived from the named class also counts; a
    // null view falls straight through to false.
    for (const CRuntimeClass* c = view != nullptr ? view->GetRuntimeClass() : nullptr; c != nullptr;
         c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, "CKestraneView") == 0) return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLayerSetupDlg, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_LBN_SELCHANGE(IDC_LS_LIST, &CLayerSetupDlg::OnSelChange)
    ON_LBN_DBLCLK(IDC_LS_LIST, &CLayerSetupDlg::OnEditLayer)
    ON_BN_CLICKED(IDC_LS_EDIT_LAYER, &CLayerSetupDlg::OnEditLayer)
    ON_BN_CLICKED(IDC_LS_ADD, &CLayerSetupDlg::OnAdd)
    ON_BN_CLICKED(IDC_LS_RENAME, &CLayerSetupDlg::OnRename)
    ON_BN_CLICKED(IDC_LS_DELETE, &CLayerSetupDlg::OnDelete)
    ON_BN_CLICKED(IDC_LS_HIDDEN, &CLayerSetupDlg::OnHidden)
    ON_BN_CLICKED(IDC_LS_GRAYED, &CLayerSetupDlg::OnGrayed)
    ON_BN_CLICKED(IDC_LS_MERGE, &CLayerSetupDlg::OnMerge)
    ON_STN_CLICKED(IDC_LS_ARRANGE, &CLayerSetupDlg::OnArrange)
    ON_CBN_SELCHANGE(IDC_LS_SCALE, &CLayerSetupDlg::OnScaleChange)
END_MESSAGE_MAP()

void CLayerSetupDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LS_NAME, m_name);
    DDX_Control(pDX, IDC_LS_SCALE, m_scales);
    // Attaching subclasses the list window, which is what routes its drawing to
    // CLayerListBox::DrawItem.
    DDX_Control(pDX, IDC_LS_LIST, m_list);
}

BOOL CLayerSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_enabled = true;  // as the template has them; the first refresh decides
    // Matches neither unit family, so the first FillScales fills the combo even if the dialog was
    // opened before and its window is new.
    m_family = Family::kNone;
    m_pDoc = nullptr;
    // Modeless, it would open where its template puts it, over the main frame's menu bar.
    CenterWindow();
    return TRUE;
}

int CLayerSetupDlg::ShowMessage(UINT id, UINT type, LPCSTR argument) {
    // While the box is up the dialog's activation must not re-read the drawing.
    m_busy = true;
    // Activation messages arrive inside this call. Without m_busy, OnActivate would refill the
    // list and select the active layer alone while OnDelete or OnMerge is still at work.
    const int answer = CPrompts::Current().ShowMessage(id, type, argument);
    m_busy = false;
    return answer;
}

// -- Following the active drawing ---------------------------------------------------------

bool CLayerSetupDlg::IsOpenDocument(const CKestraneDoc* doc) const {
    CWinApp* app = AfxGetApp();
    if (doc == nullptr || app == nullptr) return false;
    // Looks for the pointer among the open documents by comparison alone and never dereferences
    // it, so a pointer to a document that has since closed can be tested.
    for (POSITION t = app->GetFirstDocTemplatePosition(); t != nullptr;) {
        CDocTemplate* docTemplate = app->GetNextDocTemplate(t);
        for (POSITION d = docTemplate->GetFirstDocPosition(); d != nullptr;) {
            if (docTemplate->GetNextDoc(d) == doc) return true;
        }
    }
    return false;
}

void CLayerSetupDlg::AttachToActiveDocument() {
    CKestraneDoc* doc = nullptr;
    auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CFrameWnd* frame = mainFrame != nullptr ? mainFrame->GetActiveFrame() : nullptr;
    CView* view = frame != nullptr ? frame->GetActiveView() : nullptr;
    if (IsDrawingView(view)) {
        doc = dynamic_cast<CKestraneDoc*>(view->GetDocument());
    } else if (IsOpenDocument(m_pDoc)) {
        // Some other view, or none, is in front: stay with the previous drawing while it is open.
        // Otherwise doc remains null and AttachToDocument blanks the dialog.
        doc = m_pDoc;
    }
    AttachToDocument(doc);
}

void CLayerSetupDlg::RefreshIfInactive() {
    // Skipped while the dialog itself is active, since a refresh would overwrite a half-typed name
    // and the user's selection. The handle is null while no window exists.
    if (m_hWnd != nullptr && ::GetActiveWindow() != m_hWnd) AttachToActiveDocument();
}

void CLayerSetupDlg::AttachToDocument(CKestraneDoc* doc) {
    m_pDoc = doc;
    if (doc == nullptr) {
        SetWindowText(LoadText(IDS_LAYER_SETUP).GetString());
        m_name.SetWindowText("");
        m_list.ResetContent();
        m_list.SetActiveLayer(nullptr);
        m_scales.ResetContent();
        // The combo was just emptied. If the old family were kept, attaching to a drawing with the
        // same units would make FillScales return early and leave it empty.
        m_family = Family::kNone;
        for (int id : kControls) GetDlgItem(id)->EnableWindow(FALSE);
        m_enabled = false;
        return;
    }
    CString title;
    title.Format(LoadText(IDS_LAYER_SETUP_TITLE).GetString(), doc->GetTitle().GetString());
    SetWindowText(title.GetString());
    FillScales();
    // Must come before UpdateControls, which disables single controls again to suit the selection.
    // The flag limits this to the first attach after a blank state.
    if (!m_enabled) {
        for (int id : kControls) GetDlgItem(id)->EnableWindow(TRUE);
        m_enabled = true;
    }
    FillLayers();
    UpdateControls();
}

void CLayerSetupDlg::FillScales() {
    const Family family = m_pDoc->IsEnglishUnits() ? Family::kEnglish : Family::kMetric;
    // The combo already holds the right names, so repeated activations do not reload them.
    if (family == m_family) return;
    m_family = family;
    m_scales.ResetContent();
    const bool english = family == Family::kEnglish;
    const UINT first = english ? IDS_SCALE_ENGLISH_FIRST : IDS_SCALE_METRIC_FIRST;
    const int count = english ? kEnglishScaleNames : kMetricScaleNames;
    // Entry i stands for scale index i + 1, which UpdateControls and OnScaleChange rely on; the
    // combo must therefore keep the order of insertion.
    for (int i = 0; i < count; ++i) m_scales.AddString(LoadText(first + static_cast<UINT>(i)).GetString());
}

void CLayerSetupDlg::FillLayers() {
    const int count = m_pDoc->GetLayerCount();
    m_list.SetActiveLayer(m_pDoc->GetActiveLayer());
    // With an unchanged count the rows are kept and just their pointers replaced, which is needed
    // even then because layers may have been reordered or swapped for others.
    if (m_list.GetCount() == count) {
        for (int i = 0; i < count; ++i) m_list.SetItemDataPtr(i, m_pDoc->GetLayer(i));
    } else {
        m_list.SetRedraw(FALSE);
        m_list.ResetContent();
        for (int i = 0; i < count; ++i) {
            // The row gets no string; DrawItem takes the name from the layer pointer set next.
            const int row = m_list.AddString(nullptr);
            m_list.SetItemDataPtr(row, m_pDoc->GetLayer(i));
        }
        m_list.SetRedraw(TRUE);
    }
    // An out-of-range active index, such as -1 for none, leaves the selection alone.
    if (m_pDoc->GetActiveLayerIndex() >= 0 && m_pDoc->GetActiveLayerIndex() < count)
        m_list.SelectOnly(m_pDoc->GetActiveLayerIndex());
    m_list.Invalidate();
}

// Returns the selected rows in ascending order, or an empty vector when none is selected or the
// count comes back as an error (-1). OnDelete depends on the order for its backward walk.
std::vector<int> CLayerSetupDlg::SelectedRows() const {
    const int count = m_list.GetSelCount();
    std::vector<int> rows(static_cast<size_t>(std::max(count, 0)));
    if (count > 0) m_list.GetSelItems(count, rows.data());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// -- The controls -----------------------------------------------------------------------------

void CLayerSetupDlg::UpdateControls() {
    if (m_pDoc == nullptr) return;
    const std::vector<int> rows = SelectedRows();
    const CLayer* active = m_pDoc->GetActiveLayer();
    CButton* hidden = static_cast<CButton*>(GetDlgItem(IDC_LS_HIDDEN));
    CButton* grayed = static_cast<CButton*>(GetDlgItem(IDC_LS_GRAYED));
    // Several layers: name, scale, rename and activate apply to one layer, so they are blanked or
    // disabled, and merging becomes possible.
    if (rows.size() > 1) {
        GetDlgItem(IDC_LS_MERGE)->EnableWindow(TRUE);
        GetDlgItem(IDC_LS_RENAME)->EnableWindow(FALSE);
        GetDlgItem(IDC_LS_EDIT_LAYER)->EnableWindow(FALSE);
        m_name.SetWindowText("");
        m_name.EnableWindow(FALSE);
        m_scales.SetCurSel(-1);
        m_scales.EnableWindow(FALSE);
        bool anyHidden = false, allHidden = true, anyGreyed = false, allGreyed = true, activeAmong = false;
        for (int row : rows) {
            const CLayer* layer = m_list.GetLayer(row);
            anyHidden |= layer->IsHidden();
            allHidden &= layer->IsHidden();
            anyGreyed |= layer->IsGreyed();
            allGreyed &= layer->IsGreyed();
            activeAmong |= layer == active;
        }
        // With one of two layers hidden, any is true and all is false, giving the mixed state;
        // with both hidden, all wins and the box is checked.
        const auto state = [](bool any, bool all) { return all ? BST_CHECKED : any ? kCheckMixed : BST_UNCHECKED; };
        hidden->SetCheck(activeAmong ? BST_UNCHECKED : state(anyHidden, allHidden));
        grayed->SetCheck(activeAmong ? BST_UNCHECKED : state(anyGreyed, allGreyed));
        // Disabling the boxes keeps ToggleFlag from hiding or greying the active layer along with
        // the rest of the selection.
        hidden->EnableWindow(!activeAmong);
        grayed->EnableWindow(!activeAmong);
        return;
    }
    // One row or none selected: the caret decides which layer is shown, since it can exist without
    // a selection.
    const int caret = m_list.GetCaretIndex();
    if (caret < 0 || caret >= m_list.GetCount()) return;
    const CLayer* layer = m_list.GetLayer(caret);
    GetDlgItem(IDC_LS_MERGE)->EnableWindow(FALSE);
    GetDlgItem(IDC_LS_RENAME)->EnableWindow(TRUE);
    GetDlgItem(IDC_LS_EDIT_LAYER)->EnableWindow(TRUE);
    m_name.EnableWindow(TRUE);
    m_scales.EnableWindow(TRUE);
    const bool isActive = layer == active;
    hidden->EnableWindow(!isActive);
    grayed->EnableWindow(!isActive);
    hidden->SetCheck(!isActive && layer->IsHidden() ? BST_CHECKED : BST_UNCHECKED);
    grayed->SetCheck(!isActive && layer->IsGreyed() ? BST_CHECKED : BST_UNCHECKED);
    m_name.SetWindowText(layer->GetName().GetString());
    m_name.SetSel(0, -1);
    // Takes the focus only while the dialog is active, so a refresh from RefreshIfInactive does
    // not pull the keyboard away from the drawing.
    if (::GetActiveWindow() == m_hWnd) m_name.SetFocus();
    // Scale indices start at 1 and combo entries at 0: index 5 selects entry 4, and index 0 gives
    // -1, which clears the selection.
    m_scales.SetCurSel(layer->GetScaleIndex() - 1);
}

void CLayerSetupDlg::OnSelChange() { UpdateControls(); }

BOOL CLayerSetupDlg::PreTranslateMessage(MSG* pMsg) {
    // Up and Down are caught before the list box sees them, so that the selection wraps round at
    // the ends; returning TRUE swallows the key.
    if (pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_list.m_hWnd &&
        (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN)) {
        StepSelection(pMsg->wParam == VK_UP ? -1 : 1);
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CLayerSetupDlg::StepSelection(int step) {
    const int count = m_list.GetCount();
    if (count == 0) return;
    // Adding count keeps the dividend from going negative: with 5 rows, Up from row 0 gives (0 - 1
    // + 5) % 5 = 4, and Down from row 4 gives 10 % 5 = 0.
    const int row = (m_list.GetCaretIndex() + step + count) % count;
    m_list.SelectOnly(row);
    // Selecting by message sends no LBN_SELCHANGE, so the controls must be updated here.
    UpdateControls();
}

void CLayerSetupDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    if (nState != WA_INACTIVE && !m_busy) AttachToActiveDocument();
}

// The default close would end in EndDialog, which merely hides a modeless dialog; this destroys
// the window.
void CLayerSetupDlg::OnClose() { DestroyWindow(); }

// -- The commands -----------------------------------------------------------------------------

void CLayerSetupDlg::OnEditLayer() {
    if (m_pDoc == nullptr) return;
    const int caret = m_list.GetCaretIndex();
    if (caret < 0 || caret >= m_pDoc->GetLayerCount()) return;
    m_pDoc->SetActiveLayer(caret);
    // The list keeps its own pointer to the active layer for the mark, so it has to be told of the
    // change.
    m_list.SetActiveLayer(m_pDoc->GetActiveLayer());
    m_pDoc->OnDrawingSizeChanged();
    UpdateControls();
    m_list.Invalidate();
}

void CLayerSetupDlg::OnAdd() {
    if (m_pDoc == nullptr) return;
    // A name typed in the Name field, other than the shown layer's own, names the new layer.
    CString typed;
    m_name.GetWindowText(typed);
    const int caret = m_list.GetCaretIndex();
    const CLayer* shown = caret >= 0 && caret < m_list.GetCount() ? m_list.GetLayer(caret) : nullptr;
    // The field normally shows the caret layer's name, so an unchanged text does not count as
    // typed. With several rows selected it is blank, and the layer is also added without a typed
    // name.
    const bool named = !typed.IsEmpty() && (shown == nullptr || typed != shown->GetName());
    if (named && !m_pDoc->IsLayerNameUnique(typed.GetString())) {
        ShowMessage(IDS_LAYER_NAME_TAKEN, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    CLayer* layer = m_pDoc->NewLayer(named ? typed.GetString() : nullptr);
    if (layer == nullptr) return;
    // The row is appended, so row and layer index agree only if NewLayer also puts the layer last.
    const int row = m_list.AddString(nullptr);
    m_list.SetItemDataPtr(row, layer);
    m_list.SetActiveLayer(m_pDoc->GetActiveLayer());
    m_list.SelectOnly(row);
    m_list.Invalidate();
    UpdateControls();
    m_pDoc->OnDrawingSizeChanged();
}

void CLayerSetupDlg::OnRename() {
    if (m_pDoc == nullptr) return;
    const int caret = m_list.GetCaretIndex();
    if (caret < 0 || caret >= m_list.GetCount()) return;
    CLayer* layer = m_list.GetLayer(caret);
    CString name;
    m_name.GetWindowText(name);
    // Leaves before the uniqueness check, so a layer's own name is not tested against itself.
    if (name == layer->GetName()) return;
    if (!m_pDoc->IsLayerNameUnique(name.GetString())) {
        ShowMessage(IDS_LAYER_NAME_TAKEN, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    layer->SetName(name);
    m_pDoc->OnDrawingSizeChanged();
    m_list.Invalidate();
}

void CLayerSetupDlg::OnDelete() {
    if (m_pDoc == nullptr) return;
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // At least one layer must remain: selecting 3 of 3 is refused before any question is asked or
    // anything deleted.
    if (static_cast<int>(rows.size()) >= m_pDoc->GetLayerCount()) {
        ShowMessage(IDS_LAYER_DELETE_LAST, MB_OK | MB_ICONSTOP);
        return;
    }
    // From the highest index down, so that every index still names the row it was read from.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        CLayer* layer = m_list.GetLayer(*it);
        // Empty layers go without a question. Answering No keeps this layer and carries on with
        // the next, so a deletion can be partial.
        if (!layer->GetShapes().IsEmpty() &&
            ShowMessage(IDS_LAYER_DELETE_SHAPES, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2,
                        layer->GetName().GetString()) != IDYES) {
            continue;
        }
        // The layer pointer must not be used after this call; the row is removed right away so
        // that the list does not keep it either.
        m_pDoc->DeleteLayer(*it);
        m_list.DeleteString(static_cast<UINT>(*it));
    }
    // The layer marked active may be among those deleted, so the document is asked again.
    m_list.SetActiveLayer(m_pDoc->GetActiveLayer());
    m_list.SelectOnly(0);
    m_list.Invalidate();
    UpdateControls();
    m_pDoc->OnDrawingSizeChanged();
}

void CLayerSetupDlg::ToggleFlag(int id, bool hidden) {
    auto* box = static_cast<CButton*>(GetDlgItem(id));
    // A mixed box becomes checked, so the first click on a mixed selection sets the flag on all
    // selected layers and the second clears it.
    const int state = box->GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
    box->SetCheck(state);
    for (int row : SelectedRows()) {
        CLayer* layer = m_list.GetLayer(row);
        if (hidden) {
            layer->SetHidden(state == BST_CHECKED);
        } else {
            layer->SetGreyed(state == BST_CHECKED);
        }
    }
    // Hiding changes the mark in the row; greying is not drawn in the list.
    if (hidden) m_list.Invalidate();
    m_pDoc->OnDrawingSizeChanged();
}

void CLayerSetupDlg::OnHidden() {
    if (m_pDoc != nullptr) ToggleFlag(IDC_LS_HIDDEN, true);
}

void CLayerSetupDlg::OnGrayed() {
    if (m_pDoc != nullptr) ToggleFlag(IDC_LS_GRAYED, false);
}

void CLayerSetupDlg::OnMerge() {
    if (m_pDoc == nullptr) return;
    const std::vector<int> rows = SelectedRows();
    if (rows.size() < 2) return;
    // Layers can be merged only at one common scale; the first selected row sets the one the
    // others are compared with.
    const int32_t scale = m_list.GetLayer(rows.front())->GetScaleIndex();
    for (int row : rows) {
        if (m_list.GetLayer(row)->GetScaleIndex() != scale) {
            ShowMessage(IDS_LAYER_MERGE_SCALES, MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    if (ShowMessage(IDS_NOT_UNDOABLE, MB_OKCANCEL | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDOK) return;
    m_pDoc->MergeLayers(static_cast<int>(rows.size()), rows.data());
    // Rows may point to layers the merge has removed, so they are refilled before UpdateControls
    // reads them.
    FillLayers();
    UpdateControls();
    m_pDoc->OnDrawingSizeChanged();
}

void CLayerSetupDlg::OnArrange() {
    if (m_pDoc == nullptr) return;
    CMenu menu;
    if (!menu.LoadMenu(IDR_LAYER_ARRANGE)) return;
    CMenu* popup = menu.GetSubMenu(0);
    POINT cursor;
    ::GetCursorPos(&cursor);
    // TPM_RETURNCMD hands back the chosen command instead of sending WM_COMMAND; 0 means the menu
    // was dismissed.
    const UINT command = static_cast<UINT>(::TrackPopupMenu(popup->GetSafeHmenu(), TPM_LEFTALIGN | TPM_RETURNCMD,
                                                            cursor.x, cursor.y, 0, m_hWnd, nullptr));
    if (command != 0) ArrangeLayer(command);
}

void CLayerSetupDlg::ArrangeLayer(UINT command) {
    if (m_pDoc == nullptr) return;
    const int count = m_list.GetCount();
    const int from = m_list.GetCaretIndex();
    if (from < 0 || from >= count) return;
    int to = from;
    switch (command) {
    case ID_LAYER_TO_FRONT:
        // The last row is the front of the drawing and row 0 the back, so forward means a higher
        // index.
        to = count - 1;
        break;
    case ID_LAYER_TO_BACK:
        to = 0;
        break;
    case ID_LAYER_FORWARD:
        if (from < count - 1) to = from + 1;
        break;
    case ID_LAYER_BACKWARD:
        if (from > 0) to = from - 1;
        break;
    default:
        return;
    }
    if (to == from) return;
    CLayer* layer = m_list.GetLayer(from);
    m_list.SetRedraw(FALSE);
    // Removing first makes the target the final row number: moving B in A B C D from 1 to 3 leaves
    // A C D, and inserting at 3 gives A C D B. The layer pointer has to be read before its row
    // goes.
    m_list.DeleteString(static_cast<UINT>(from));
    m_list.InsertString(to, nullptr);
    m_list.SetItemDataPtr(to, layer);
    m_list.SetRedraw(TRUE);
    m_list.SelectOnly(to);
    m_list.Invalidate();
    m_pDoc->MoveLayer(from, to);
    UpdateControls();
    m_pDoc->OnDrawingSizeChanged();
}

void CLayerSetupDlg::OnScaleChange() {
    if (m_pDoc == nullptr) return;
    const int caret = m_list.GetCaretIndex();
    const int entry = m_scales.GetCurSel();
    if (caret < 0 || caret >= m_list.GetCount() || entry < 0) return;
    CLayer* layer = m_list.GetLayer(caret);
    if (layer->SetScale(entry + 1, *m_pDoc)) {
        m_pDoc->FitDrawingToShapes(TRUE);
        m_pDoc->OnDrawingSizeChanged();
    } else {
        // The scale was refused, so the combo goes back to the one the layer still has before the
        // message appears.
        m_scales.SetCurSel(layer->GetScaleIndex() - 1);
        ShowMessage(IDS_MAX_DRAWING_SIZE, MB_OK | MB_ICONEXCLAMATION);
    }
}
