/*
 * Searches a drawing's layers for shapes whose information strings match the dialog, then walks
 * the matches and changes them. Activation fetches the view, and BuildFoundList fills two parallel
 * arrays, the shapes and their layer indexes, while FindTemplate picks the shape to copy and
 * UpdateButtons enables what is possible. Step moves m_current forward, and ReplaceCurrent works
 * on that entry before stepping on. The arrays hold raw pointers into the drawing, so
 * DropStaleFromCurrent has to run before an entry is selected or replaced.
 */
#include "ui/FindReplaceDlg.h"
#include "document/Prompts.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "resources/resource.h"
#include "shapes/VxShape.h"
#include "ui/FindReplaceView.h"

#include <cstring>

namespace {

constexpr int kFields = 5;
constexpr int kCollapseDialogUnits = 112;

// The controls a collapsed dialog hides, and the ones it moves up.
constexpr int kFieldControls[] = {IDC_FR_FIND_HEAD, IDC_FR_REPLACE_HEAD, IDC_FR_MODE_LABEL, IDC_FR_ALL_LAYERS,
                                  IDC_FR_USE_MOUSE_FIND, IDC_FR_USE_MOUSE_REPLACE, IDC_FR_MODE};
constexpr int kMovedControls[] = {IDC_FR_FIND_NEXT, IDC_FR_COUNT, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL, IDC_FR_UNDO};

bool SameStrings(const CString (&a)[kFields], const CString (&b)[kFields]) {
    for (int i = 0; i < kFields; ++i) {
        // Byte for byte: letter case counts and nothing is cut.
        if (std::strcmp(a[i].GetString(), b[i].GetString()) != 0) return false;
    }
    return true;
}

void InfoOf(const CVxShape& shape, CString (&out)[kFields]) {
    shape.GetInfoStrings(out[0], out[1], out[2], out[3], out[4]);
}

}  // namespace

BEGIN_MESSAGE_MAP(CFindReplaceDlg, CDialog)
    ON_WM_ACTIVATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_FR_FIND_NEXT, &CFindReplaceDlg::OnFindNext)
    ON_BN_CLICKED(IDC_FR_REPLACE, &CFindReplaceDlg::OnReplace)
    ON_BN_CLICKED(IDC_FR_REPLACE_ALL, &CFindReplaceDlg::OnReplaceAll)
    ON_BN_CLICKED(IDC_FR_UNDO, &CFindReplaceDlg::OnUndo)
    ON_BN_CLICKED(IDC_FR_USE_MOUSE_FIND, &CFindReplaceDlg::OnUseMouseFind)
    ON_BN_CLICKED(IDC_FR_USE_MOUSE_REPLACE, &CFindReplaceDlg::OnUseMouseReplace)
    ON_STN_CLICKED(IDC_FR_TOGGLE, &CFindReplaceDlg::OnToggleSize)
    ON_CBN_SELCHANGE(IDC_FR_MODE, &CFindReplaceDlg::OnModeChange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_FR_REPLACE_FIRST, IDC_FR_REPLACE_FIRST + 4, &CFindReplaceDlg::OnReplacementChange)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_FR_FIND_FIRST, IDC_FR_FIND_FIRST + 4, &CFindReplaceDlg::OnCriteriaChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FR_USE_FIRST, IDC_FR_USE_FIRST + 4, &CFindReplaceDlg::OnCriteriaChange)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FR_ALL_LAYERS, IDC_FR_ALL_LAYERS, &CFindReplaceDlg::OnCriteriaChange)
END_MESSAGE_MAP()

CFindReplaceDlg::CFindReplaceDlg(ViewSource activeView) : m_activeView(std::move(activeView)) {}

// The object outlives its window, so a closed dialog is created afresh here and OnInitDialog
// resets its state.
void CFindReplaceDlg::ShowOrCreate(CWnd* pParent) {
    if (GetSafeHwnd() == nullptr && !Create(IDD, pParent)) return;
    ShowWindow(SW_SHOW);
    BringWindowToTop();
}

void CFindReplaceDlg::ForgetView(IFindReplaceView* view) {
    if (view == nullptr || view != m_view) return;
    m_view = nullptr;
    // With no view the rebuild only empties the list and the template and disables the buttons, so
    // no pointer into the closing view's drawing remains.
    if (GetSafeHwnd() != nullptr) BuildFoundList();
}

BOOL CFindReplaceDlg::OnInitDialog() {
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_FR_MODE))) {
        // The list position is used as the Mode value, so the three strings must be added in the
        // order of the enum.
        for (UINT id = IDS_FR_MODE_FIRST; id < IDS_FR_MODE_FIRST + 3; ++id) {
            CString text;
            text.LoadString(id);
            modes->AddString(text);
        }
    }
    CDialog::OnInitDialog();
    CheckDlgButton(IDC_FR_USE_FIRST, BST_CHECKED);
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_FR_MODE))) modes->SetCurSel(kObjectAndData);
    // SetCurSel sends no CBN_SELCHANGE, so the member has to be set by hand.
    m_mode = kObjectAndData;
    m_collapsed = false;
    m_view = nullptr;
    m_found.RemoveAll();
    m_foundLayers.RemoveAll();
    m_template = nullptr;
    m_current = -1;
    // Bitmaps from an earlier window may still be attached, and Attach needs an empty object.
    m_collapseBitmap.DeleteObject();
    m_expandBitmap.DeleteObject();
    m_collapseBitmap.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), IDB_FR_COLLAPSED, 0, nullptr, 0));
    m_expandBitmap.Attach(::CreateMappedBitmap(AfxGetResourceHandle(), IDB_FR_EXPANDED, 0, nullptr, 0));
    SendDlgItemMessage(IDC_FR_TOGGLE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_expandBitmap)));
    if (IFindReplaceView* view = m_activeView ? m_activeView() : nullptr) {
        if (CVxShape* only = view->GetOnlySelectedShape()) {
            CString info[kFields];
            InfoOf(*only, info);
            // Change notices from these edits do not start a search, because m_view is still null;
            // the list is built on activation.
            for (int i = 0; i < kFields; ++i) SetDlgItemText(IDC_FR_FIND_FIRST + i, info[i]);
        }
    }
    UpdateButtons();
    return TRUE;
}

void CFindReplaceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FR_UNDO, m_undoButton);
}

// Enter presses the default button, Find Next; Escape closes the window like its close box.
void CFindReplaceDlg::OnOK() { OnFindNext(); }
void CFindReplaceDlg::OnCancel() { OnClose(); }

// The dialog is modeless, so it must be destroyed here; the EndDialog of the base class would only
// hide it.
void CFindReplaceDlg::OnClose() {
    m_collapsed = false;
    DestroyWindow();
}

// m_replaceStep is left alone, so a reopened window can offer Undo again if the view still stands
// at that step.
void CFindReplaceDlg::OnDestroy() {
    // However the window goes (closed, or with its owner), it keeps no view and no shapes.
    m_view = nullptr;
    m_found.RemoveAll();
    m_foundLayers.RemoveAll();
    m_template = nullptr;
    m_current = -1;
    CDialog::OnDestroy();
}

void CFindReplaceDlg::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    CDialog::OnActivate(nState, pWndOther, bMinimized);
    m_view = nullptr;
    // An inactive dialog keeps its list and buttons as they are but has no view, which is why the
    // command handlers test m_view as well as the button.
    if (nState == WA_INACTIVE) return;
    m_view = m_activeView ? m_activeView() : nullptr;
    if (m_view != nullptr) {
        ShowFieldNames();
        // The drawing may have changed while the dialog was inactive (or closed): its Undo stays
        // only while the view would still take back this dialog's Replace.
        m_undoButton.EnableWindow(m_replaceStep != 0 && m_view->FindUndoStep() == m_replaceStep);
    }
    // Rebuilding sets m_current back to -1, so after each activation the walk starts again at the
    // first match.
    BuildFoundList();
}

// The caller must have checked m_view.
void CFindReplaceDlg::ShowFieldNames() {
    CKestraneDoc* doc = m_view->GetFindDocument();
    if (doc == nullptr) return;
    for (int i = 0; i < kFields; ++i) SetDlgItemText(IDC_FR_LABEL_FIRST + i, doc->GetFieldNames().m_fieldNames[i]);
}

void CFindReplaceDlg::BuildFoundList() {
    m_found.RemoveAll();
    m_foundLayers.RemoveAll();
    CKestraneDoc* doc = m_view != nullptr ? m_view->GetFindDocument() : nullptr;
    if (doc != nullptr) {
        const bool allLayers = IsDlgButtonChecked(IDC_FR_ALL_LAYERS) == BST_CHECKED;
        CString joined;
        for (int i = 0; i < kFields; ++i) {
            CString find;
            GetDlgItemText(IDC_FR_FIND_FIRST + i, find);
            // Joins the texts of the checked fields only to see whether there is anything to look
            // for. If all are blank the list stays empty, instead of holding every shape with
            // blank strings. With "Oak" in one checked field and a blank in another, the search
            // runs, and the blank one matches only an empty string.
            if (IsDlgButtonChecked(IDC_FR_USE_FIRST + i) == BST_CHECKED) joined += find;
        }
        if (!joined.IsEmpty()) {
            const int first = allLayers ? 0 : doc->GetActiveLayerIndex();
            const int last = allLayers ? doc->GetLayerCount() - 1 : doc->GetActiveLayerIndex();
            for (int index = first; index <= last; ++index) {
                if (index < 0 || index >= doc->GetLayerCount()) continue;
                CLayer* layer = doc->GetLayer(index);
                for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
                    CVxShape* shape = layer->GetShapes().GetNext(pos);
                    // Locked shapes are never listed, so Replace cannot reach them.
                    if (shape->IsLocked() || !MatchesFind(*shape)) continue;
                    m_found.Add(shape);
                    // Must stay in step with m_found: the same index gives a shape and its layer.
                    m_foundLayers.Add(index);
                }
            }
        }
    }
    // No match is current yet, which keeps Replace disabled until Find Next has selected one.
    m_current = -1;
    FindTemplate();
    UpdateButtons();
}

bool CFindReplaceDlg::MatchesFind(const CVxShape& shape) const {
    CString info[kFields];
    InfoOf(shape, info);
    for (int i = 0; i < kFields; ++i) {
        if (IsDlgButtonChecked(IDC_FR_USE_FIRST + i) != BST_CHECKED) continue;
        CString find;
        GetDlgItemText(IDC_FR_FIND_FIRST + i, find);
        // Byte for byte: letter case counts and nothing is cut.
        if (std::strcmp(info[i].GetString(), find.GetString()) != 0) return false;
    }
    return true;
}

// Picks the first shape, in layer order and then list order, whose strings equal all five
// replacement texts; the check boxes play no part. Unlike a match, the template may be locked,
// since it is only copied.
void CFindReplaceDlg::FindTemplate() {
    m_template = nullptr;
    CKestraneDoc* doc = m_view != nullptr ? m_view->GetFindDocument() : nullptr;
    if (doc == nullptr) return;
    CString wanted[kFields];
    bool any = false;
    for (int i = 0; i < kFields; ++i) {
        GetDlgItemText(IDC_FR_REPLACE_FIRST + i, wanted[i]);
        any = any || !wanted[i].IsEmpty();
    }
    // Five blank texts would make any shape without information the template, so they select none.
    if (!any) return;
    const bool allLayers = IsDlgButtonChecked(IDC_FR_ALL_LAYERS) == BST_CHECKED;
    const int first = allLayers ? 0 : doc->GetActiveLayerIndex();
    const int last = allLayers ? doc->GetLayerCount() - 1 : doc->GetActiveLayerIndex();
    for (int index = first; index <= last && m_template == nullptr; ++index) {
        if (index < 0 || index >= doc->GetLayerCount()) continue;
        CLayer* layer = doc->GetLayer(index);
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = layer->GetShapes().GetNext(pos);
            CString info[kFields];
            InfoOf(*shape, info);
            if (SameStrings(info, wanted)) {
                m_template = shape;
                break;
            }
        }
    }
}

void CFindReplaceDlg::UpdateButtons() {
    const int count = GetFoundCount();
    // Counts the current match and those after it. With 4 matches, m_current -1 or 0 gives 4, 1
    // gives 3, and 4, one past the end, gives 0.
    const int remaining = m_current > 0 ? count - m_current : count;
    CString text;
    if (remaining > 0) {
        CString format;
        format.LoadString(IDS_FR_FOUND);
        text.Format(format, remaining);
    } else {
        text.LoadString(IDS_FR_NONE_FOUND);
    }
    SetDlgItemText(IDC_FR_COUNT, text);
    // The modes that replace the object need a template to copy; data only does not.
    const bool ready = m_mode == kDataOnly || m_template != nullptr;
    GetDlgItem(IDC_FR_FIND_NEXT)->EnableWindow(remaining > 0);
    GetDlgItem(IDC_FR_REPLACE)->EnableWindow(remaining > 0 && m_current >= 0 && ready);
    GetDlgItem(IDC_FR_REPLACE_ALL)->EnableWindow(remaining > 0 && ready);
}

// Enter reaches OnFindNext through OnOK without a click on the button, so handlers must check the
// enabled state themselves.
bool CFindReplaceDlg::Enabled(int id) const {
    const CWnd* button = GetDlgItem(id);
    return button != nullptr && button->IsWindowEnabled();
}

void CFindReplaceDlg::DropStaleFromCurrent() {
    CKestraneDoc* doc = m_view != nullptr ? m_view->GetFindDocument() : nullptr;
    // Removing an entry moves the next one into its place, so m_current stays put: if entry 1 of 4
    // is stale, the old entry 2 becomes entry 1 of 3. Without a document every entry counts as
    // stale and the list is cut off at m_current, which also ends the loop in OnReplaceAll.
    while (m_current >= 0 && m_current < GetFoundCount()) {
        const int index = m_foundLayers[m_current];
        auto* shape = static_cast<CVxShape*>(m_found[m_current]);
        // Other windows of the drawing may have deleted it since the list was built (and a new
        // shape may have its address: it must still match).
        if (doc != nullptr && index >= 0 && index < doc->GetLayerCount() &&
            doc->GetLayer(index)->ContainsShape(shape) && !shape->IsLocked() && MatchesFind(*shape))
            return;
        m_found.RemoveAt(m_current);
        m_foundLayers.RemoveAt(m_current);
    }
}

// May leave m_current equal to the found count, which means the walk is over; UpdateButtons then
// disables the commands that need a match.
void CFindReplaceDlg::Step() {
    ++m_current;
    DropStaleFromCurrent();
    if (m_view != nullptr && m_current < GetFoundCount()) {
        auto* shape = static_cast<CVxShape*>(m_found[m_current]);
        m_view->FindDeselectAll();
        // The match may be on another layer when all layers are searched, so its layer is made
        // active before the shape is selected.
        if (CKestraneDoc* doc = m_view->GetFindDocument()) doc->SetActiveLayer(m_foundLayers[m_current]);
        m_view->FindScrollToShape(shape);
        m_view->FindSelectShape(shape);
    }
    UpdateButtons();
}

void CFindReplaceDlg::OnFindNext() {
    if (!Enabled(IDC_FR_FIND_NEXT) || m_view == nullptr) return;
    m_view->FindPushUndo(0);
    m_undoButton.EnableWindow(FALSE);
    // After this push the last Replace is no longer the step this dialog offers to undo; clearing
    // the number keeps activation from enabling the button again.
    m_replaceStep = 0;
    Step();
}

void CFindReplaceDlg::ReplaceCurrent() {
    DropStaleFromCurrent();
    CKestraneDoc* doc = m_view != nullptr ? m_view->GetFindDocument() : nullptr;
    // Dropping stale entries may have emptied the rest of the list, so the position is checked
    // again before use.
    if (doc == nullptr || m_current < 0 || m_current >= GetFoundCount()) {
        UpdateButtons();
        return;
    }
    auto* match = static_cast<CVxShape*>(m_found[m_current]);
    CString strings[kFields];
    InfoOf(*match, strings);
    for (int i = 0; i < kFields; ++i) {
        CString text;
        GetDlgItemText(IDC_FR_REPLACE_FIRST + i, text);
        // In data-only mode a blank replacement keeps the old string: blank and "Oak" over "A" and
        // "B" give "A" and "Oak". Otherwise the blank is taken as it is.
        if (m_mode != kDataOnly || !text.IsEmpty()) strings[i] = text;
    }
    if (m_mode == kDataOnly) {
        match->SetInfoStringArray(strings);
    } else {
        // Object-only mode carries the match's own strings over to the copy, so they have to be
        // read before the match is replaced.
        if (m_mode == kObjectOnly) InfoOf(*match, strings);
        // The template may have gone with another window's edit: look for it again.
        const int layerIndex = m_foundLayers[m_current];
        bool templateThere = false;
        // Step may have changed the active layer since the template was chosen, so every layer is
        // searched.
        for (int i = 0; i < doc->GetLayerCount() && !templateThere; ++i)
            templateThere = doc->GetLayer(i)->ContainsShape(m_template);
        if (!templateThere) FindTemplate();
        CVxShape* target = match;
        // A match that is itself the template stays in place and only has its strings set.
        if (m_template != nullptr && match != m_template) {
            m_view->FindDeselectAll();
            doc->UpdateAllViews(nullptr, kHintShape, match);
            match->ShowArea(FALSE, m_view->GetFindShapeView());
            CVxShape* copy = m_template->Clone();
            // Detaching leaves the copy without this text object, and whatever is handed back must
            // be deleted here.
            if (CVxShape* text = copy->DetachDimStr()) delete text;
            LongPoint datum;
            // Puts the copy where the match was, by the match's datum point.
            copy->MoveTo(match->GetDatum(datum));
            CLayer* layer = doc->GetLayer(layerIndex);
            // On success the list entry must point to the copy, since the match is no longer in
            // the layer. On failure the copy is still owned here and is deleted, and the match
            // remains the target.
            if (layer->ReplaceShape(match, copy)) {
                m_found[m_current] = copy;
                target = copy;
                m_view->FindSelectShape(copy);
            } else {
                delete copy;
            }
        }
        // If the second search found no template either, the match is left unchanged and the walk
        // moves on.
        if (m_template != nullptr) target->SetInfoStringArray(strings);
        doc->UpdateAllViews(nullptr, kHintShape, target);
    }
    Step();
    doc->SetModifiedFlag(TRUE);
}

void CFindReplaceDlg::OnReplace() {
    if (!Enabled(IDC_FR_REPLACE) || m_view == nullptr) return;
    m_view->FindPushUndo(IDS_ACTION_REPLACE);
    // Read after the push, so that it names the step just made; OnActivate compares it later.
    m_replaceStep = m_view->FindUndoStep();
    m_undoButton.EnableWindow(TRUE);
    ReplaceCurrent();
}

void CFindReplaceDlg::OnReplaceAll() {
    if (!Enabled(IDC_FR_REPLACE_ALL) || m_view == nullptr) return;
    // A single push before the loop puts all the replacements under one undo step.
    m_view->FindPushUndo(IDS_ACTION_REPLACE);
    m_replaceStep = m_view->FindUndoStep();
    m_undoButton.EnableWindow(TRUE);
    // Starts at the first match if none is current. Otherwise the work begins at the current one,
    // and matches already passed by Find Next are not replaced.
    if (m_current < 0) Step();
    while (m_view != nullptr && m_current >= 0 && m_current < GetFoundCount()) ReplaceCurrent();
    UpdateButtons();
}

void CFindReplaceDlg::OnUndo() {
    if (!m_undoButton.IsWindowEnabled() || m_view == nullptr) return;
    m_view->FindUndo();
    // Undo may have changed which shapes the drawing holds, so the old pointers are dropped and
    // the search runs again.
    BuildFoundList();
}

void CFindReplaceDlg::UseMouse(int target) {
    m_mouseTarget = target;
    // Hiding the dialog deactivates it, and OnActivate then clears m_view, so the pointer is kept
    // in a local for the pick.
    IFindReplaceView* view = m_view;
    if (view == nullptr) return;
    ShowWindow(SW_HIDE);
    view->FindPickShape(this);
}

void CFindReplaceDlg::OnUseMouseFind() { UseMouse(0); }
void CFindReplaceDlg::OnUseMouseReplace() { UseMouse(1); }

void CFindReplaceDlg::OnShapeSelected(CVxShape* shape) {
    if (GetSafeHwnd() == nullptr) return;
    // Showing the window again normally activates it, which fetches the view that the searches
    // below depend on.
    ShowWindow(SW_SHOW);
    BringWindowToTop();
    // A pick that ended without a shape leaves the texts as they were.
    if (shape == nullptr) return;
    CString info[kFields];
    InfoOf(*shape, info);
    bool empty = true;
    // Stays true only if all five strings are empty; such a shape offers nothing to take over, so
    // the texts are kept and a message is shown.
    for (const CString& s : info) empty = empty && s.IsEmpty();
    if (empty) {
        CPrompts::Current().ShowMessage(m_mouseTarget == 1 ? IDS_FR_NO_INFO_REPLACE : IDS_FR_NO_INFO_FIND,
                                        MB_OK | MB_ICONSTOP, nullptr);
        return;
    }
    const int first = m_mouseTarget == 1 ? IDC_FR_REPLACE_FIRST : IDC_FR_FIND_FIRST;
    for (int i = 0; i < kFields; ++i) SetDlgItemText(first + i, info[i]);
    if (m_mouseTarget == 1) {
        // Replacement texts affect only the template, so the found list and the current position
        // are kept.
        FindTemplate();
        UpdateButtons();
    } else {
        BuildFoundList();
    }
}

void CFindReplaceDlg::OnToggleSize() {
    CRect units(0, 0, 0, kCollapseDialogUnits);
    // Converts dialog units to pixels for the dialog's font: with a base height of 16 pixels, 112
    // units become 112 * 16 / 8 = 224.
    MapDialogRect(&units);
    const int distance = units.Height();
    m_collapsed = !m_collapsed;
    const int show = m_collapsed ? SW_HIDE : SW_SHOW;
    for (int id : kFieldControls) {
        if (CWnd* control = GetDlgItem(id)) control->ShowWindow(show);
    }
    for (int i = 0; i < kFields; ++i) {
        for (int first : {IDC_FR_LABEL_FIRST, IDC_FR_USE_FIRST, IDC_FR_FIND_FIRST, IDC_FR_REPLACE_FIRST}) {
            if (CWnd* control = GetDlgItem(first + i)) control->ShowWindow(show);
        }
    }
    // The same distance is used both ways, so expanding puts the controls and the window height
    // back where they were.
    const int dy = m_collapsed ? -distance : distance;
    for (int id : kMovedControls) {
        CWnd* control = GetDlgItem(id);
        if (control == nullptr) continue;
        CRect r;
        control->GetWindowRect(&r);
        // GetWindowRect gives screen coordinates, while SetWindowPos places a child in its
        // parent's client coordinates.
        ScreenToClient(&r);
        control->SetWindowPos(nullptr, r.left, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height() + dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SendDlgItemMessage(IDC_FR_TOGGLE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_collapsed ? m_collapseBitmap : m_expandBitmap)));
}

void CFindReplaceDlg::OnModeChange() {
    // The mode does not affect which shapes match, so only the buttons need updating.
    if (auto* modes = static_cast<CComboBox*>(GetDlgItem(IDC_FR_MODE))) m_mode = modes->GetCurSel();
    UpdateButtons();
}

void CFindReplaceDlg::OnReplacementChange(UINT) {
    FindTemplate();
    UpdateButtons();
}

void CFindReplaceDlg::OnCriteriaChange(UINT) {
    // A changed find text or check box starts the search over. Without a view there is nothing to
    // search, and the next activation rebuilds the list.
    if (m_view != nullptr) BuildFoundList();
}
