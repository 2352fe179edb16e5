/*
 * Runs the symbol palette: choosing a line makes that symbol the library's current one, and Place
 * turns it into a shape-list block and moves the block to the active drawing view. The view keeps
 * no copy of the selection but asks the combo box each time. OnInitialUpdate attaches and fills
 * the controls before the handlers can use them. Opening the library window replaces the palette
 * with a new frame on the same document.
 */
#include "symbols/SymbolToolView.h"

#include "resources/resource.h"
#include "resources/symbols_resource.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolEntryList.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolLibraryView.h"
#include "symbols/SymbolShapeList.h"
#include "view/KestraneView.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSymbolToolView, CFormView)

BEGIN_MESSAGE_MAP(CSymbolToolView, CFormView)
    ON_CBN_SELCHANGE(IDC_SYM_LIST, &CSymbolToolView::OnSelChange)
    ON_BN_CLICKED(IDC_SYM_PLACE, &CSymbolToolView::OnPlace)
    ON_STN_CLICKED(IDC_SYM_TO_LIBRARY, &CSymbolToolView::OnOpenLibraryWindow)
END_MESSAGE_MAP()

CSymbolToolView::CSymbolToolView() : CFormView(IDD_SYMBOL_TOOL) {}

// Null when there is no document or it is of another class, so callers test the result before
// using it.
CSymbolLibraryDoc* CSymbolToolView::GetLibrary() const { return dynamic_cast<CSymbolLibraryDoc*>(GetDocument()); }

CSymLibEntry* CSymbolToolView::GetSelectedEntry() const { return SelectedEntryOf(GetLibrary(), m_list); }

void CSymbolToolView::DoDataExchange(CDataExchange* pDX) {
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYM_UNSCALED, m_unscaled);
    DDX_Control(pDX, IDC_SYM_UNITS, m_units);
    DDX_Control(pDX, IDC_SYM_PLACE, m_place);
    DDX_Control(pDX, IDC_SYM_LIST, m_list);
}

void CSymbolToolView::OnInitialUpdate() {
    // The base call runs DoDataExchange, which attaches the control members; before it, m_list has
    // no window to fill.
    CFormView::OnInitialUpdate();
    ResizeParentToFit(TRUE);
    CSymbolLibraryDoc* library = GetLibrary();
    if (library == nullptr) return;
    FillEntryList(*library, m_list);
    const int count = library->GetCount();
    // A negative line, for a current entry that is not in the list, becomes 0, the first symbol.
    // SetCurSel sends no selection message, so OnSelChange is called by hand afterwards.
    if (count > 0) m_list.SetCurSel(std::max(LineOfCurrentEntry(*library, m_list), 0));
    OnSelChange();
    m_place.EnableWindow(count > 0);
}

void CSymbolToolView::OnSelChange() {
    CSymLibEntry* entry = GetSelectedEntry();
    // With nothing chosen, the library's current entry stays as it was.
    if (entry == nullptr) {
        m_units.SetWindowText("");
        m_unscaled.EnableWindow(FALSE);
        return;
    }
    GetLibrary()->m_pCurrentEntry = entry;
    m_units.SetWindowText(FormatSymbolUnits(*entry).GetString());
    m_unscaled.EnableWindow(TRUE);
}

CGlobalBlock CSymbolToolView::MakePlacementBlock() {
    CSymbolLibraryDoc* library = GetLibrary();
    CSymLibEntry* entry = GetSelectedEntry();
    if (library == nullptr || entry == nullptr) return {};
    // With the items its shape uses: the drawing takes their gradients and patterns as its own,
    // so the symbol looks there as it looks in the library.
    return WriteSymbolShapeList(*library, *entry, true);
}

void CSymbolToolView::OnPlace() {
    // Each step may come up empty: no MDI main frame, no open child window, or an active view of
    // another class. Place then does nothing.
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = main != nullptr ? main->MDIGetActive() : nullptr;
    auto* drawing = child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    if (drawing == nullptr) return;
    CGlobalBlock block = MakePlacementBlock();
    if (!block) return;
    // The placement holds the block until the symbol is placed.
    drawing->BeginSymbolPlacement(std::move(block), m_unscaled.GetCheck() == BST_CHECKED ? 1 : 0);
}

void CSymbolToolView::OnOpenLibraryWindow() {
    CSymbolLibraryDoc* library = GetLibrary();
    CFrameWnd* ownFrame = GetParentFrame();
    CWinApp* app = AfxGetApp();
    if (library == nullptr || ownFrame == nullptr || app == nullptr) return;
    CDocTemplate* libraryTemplate = nullptr;
    for (POSITION pos = app->GetFirstDocTemplatePosition(); pos != nullptr && libraryTemplate == nullptr;) {
        CDocTemplate* candidate = app->GetNextDocTemplate(pos);
        if (candidate->GetResourceID() == IDR_SYMLIBTYPE) libraryTemplate = candidate;
    }
    if (libraryTemplate == nullptr) return;
    // The new frame joins the document before the palette goes, so the document keeps a view
    // throughout; MFC closes an auto-deleting document once its last view is removed.
    CFrameWnd* frame = libraryTemplate->CreateNewFrame(library, nullptr);
    if (frame == nullptr) return;
    // A window that opens maximised (over a maximised drawing) keeps its place: moved, it would
    // show its caption inside the workspace and leave a strip of it uncovered.
    if (!frame->IsZoomed()) {
        CRect paletteRect;
        ownFrame->GetWindowRect(&paletteRect);
        POINT corner{paletteRect.left, paletteRect.top};
        // GetWindowRect gives screen coordinates, but a child window is positioned in its parent's
        // client coordinates.
        if (HWND parent = ::GetParent(frame->m_hWnd)) ::ScreenToClient(parent, &corner);
        frame->SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    libraryTemplate->InitialUpdateFrame(frame, library, TRUE);
    // Last: this view goes with its frame.
    ownFrame->DestroyWindow();
}
