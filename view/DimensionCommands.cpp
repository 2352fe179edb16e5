// The dimension palette's commands: the end marks of dimensions, the continuation of a series
// and the dimension format, with the palette's displays of them.
#include "view/DimensionCommands.h"


#include "annotation/VxAssocDim.h"
#include "annotation/VxCenterDim.h"
#include "document/EditValue.h"
#include "document/Prompts.h"
#include "resources/resource.h"
#include "ui/DimFormatDlg.h"
#include "ui/EndmarksMenu.h"
#include "ui/RegisteredMessages.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "ui/CursorMenus.h"
#include "view/tools/DimSketcher.h"

#include <vector>

namespace {

// The palette's messages arrive through the message map, and the two update handlers push the
// current state back into its controls. The end-mark and format commands gather the selected
// unlocked dimensions and change those; with none, end marks go to the document's attributes,
// while the format command opens the new-dimension settings if the selection is empty and beeps if
// it is not. The continuation handler passes the list's index to SetDimContinuation, and its
// update handler reads the mode back from m_dimContinuation.
constexpr uint16_t kStandardChanged = 0x8000;
enum : int { kLinearFormat = 0, kRadialFormat = 1, kAngularFormat = 2 };

// The main window owns the menu when there is one; the view stands in where AfxGetMainWnd gives
// null.
CWnd* DimMenuOwner(CWnd* view) { return AfxGetMainWnd() != nullptr ? AfxGetMainWnd() : view; }

}  // namespace

BEGIN_MESSAGE_MAP(CDimensionCommands, CCmdTarget)
    ON_COMMAND(ID_DIM_ENDMARKS, &CDimensionCommands::OnDimEndMarks)
    ON_UPDATE_COMMAND_UI(ID_DIM_ENDMARKS, &CDimensionCommands::OnUpdateDimEndMarks)
    ON_CBN_SELCHANGE(ID_DIM_CONTINUATION, &CDimensionCommands::OnDimContinuation)
    ON_UPDATE_COMMAND_UI(ID_DIM_CONTINUATION, &CDimensionCommands::OnUpdateDimContinuation)
    ON_COMMAND(ID_DIM_FORMAT, &CDimensionCommands::OnDimFormat)
END_MESSAGE_MAP()

CDimensionCommands::CDimensionCommands(IDrawingWindow& window, IToolRunner& tools, CEditingContext& edit,
                                       CToolPrompts& prompts, CSnapper& snapper)
    : m_window(window), m_tools(tools), m_edit(edit), m_prompts(prompts), m_snapper(snapper) {}

// Defaulted here and not in the header, which merely declares CLineDimSketcher: deleting through
// the unique_ptr needs the complete type that DimSketcher.h brings in.
CDimensionCommands::~CDimensionCommands() = default;

void CDimensionCommands::OnDimEndMarks() {
    CEndmarksMenu menu;
    const int item = CCursorMenus::Current().TrackMenuReturnIndex(menu, CEndmarksMenu::kBase, DimMenuOwner(&m_window.GetWnd()));
    // Index 0 is a real item, mark 0 on the first end, so the test is for a negative index and not
    // for zero.
    if (item >= 0) ApplyDimEndMarkItem(item);
}

// Splits the index by 3, so it must not be negative: item 5 gives mark 1 and part 2 (second end),
// item 4 mark 1 and part 1 (both ends), item 6 mark 2 and part 0 (first end).
void CDimensionCommands::ApplyDimEndMarkItem(int item) {
    CEditStep step(m_edit, IDS_ACTION_ENDMARK);
    const auto mark = static_cast<uint8_t>(item / 3);
    const int part = item % 3;
    CKestraneDoc* doc = m_edit.GetDocument();
    bool changed = false;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        auto* dim = dynamic_cast<CVxAssocDim*>(m_edit.GetSelection().GetNext(pos));
        if (dim == nullptr || dim->IsLocked()) continue;
        // SetEndMarks takes both ends at once, so the end that the item leaves alone is handed its
        // own present mark.
        dim->SetEndMarks(part != 2 ? mark : dim->GetStartMark(), part > 0 ? mark : dim->GetEndMark());
        m_edit.InvalidateShape(dim, true);
        changed = true;
    }
    if (changed) {
        step.Commit();
        return;
    }
    // Reached as well when the selection holds nothing but locked dimensions or other shapes,
    // since changed is set by an actual change and not by a selection.
    EditValue(*doc, [&](CurrentAttributes& attributes) {
        if (part != 2) attributes.m_dimEndMarks[0] = mark;
        if (part > 0) attributes.m_dimEndMarks[1] = mark;
    });
    step.Commit();
}

void CDimensionCommands::OnDimContinuation() {
    // WM_COMMAND carries the sending control's handle in lParam; a command from a menu or
    // accelerator has null there and is ignored.
    const HWND list = reinterpret_cast<HWND>(CWnd::GetCurrentMessage()->lParam);
    if (list == nullptr || !::IsWindow(list)) return;
    const LRESULT chosen = ::SendMessageA(list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL returns CB_ERR, which is -1, when no row is selected. Otherwise the row number
    // is used directly as the mode, so the rows must stand in the order Single, Chained, Baseline.
    if (chosen < 0) return;
    SetDimContinuation(static_cast<int32_t>(chosen));
}

void CDimensionCommands::OnUpdateDimEndMarks(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    const uint8_t* marks = m_edit.GetDocument()->GetAttributes().m_dimEndMarks;
    // m_pOther is null when the update is for a menu item. The marks travel in one WPARAM, first
    // end in the low word and second in the high: 6 and 1 are sent as 0x00010006.
    if (pCmdUI->m_pOther != nullptr && pCmdUI->m_pOther->m_hWnd != nullptr) {
        ::SendMessageA(pCmdUI->m_pOther->m_hWnd, UM_SETCAPS, (static_cast<WPARAM>(marks[1]) << 16) | marks[0], 0);
    }
}

void CDimensionCommands::OnUpdateDimContinuation(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    if (pCmdUI->m_pOther == nullptr || pCmdUI->m_pOther->m_hWnd == nullptr) return;
    const HWND list = pCmdUI->m_pOther->m_hWnd;
    // Not while the user is choosing.
    if (::SendMessageA(list, CB_GETDROPPEDSTATE, 0, 0) != 0) return;
    // Sent only on a difference, as this runs again and again in idle time. CB_SETCURSEL raises no
    // CBN_SELCHANGE, so the update does not loop back into OnDimContinuation.
    if (::SendMessageA(list, CB_GETCURSEL, 0, 0) != m_dimContinuation) {
        ::SendMessageA(list, CB_SETCURSEL, static_cast<WPARAM>(m_dimContinuation), 0);
    }
}

void CDimensionCommands::OnDimFormat() {
    CKestraneDoc* doc = m_edit.GetDocument();
    std::vector<CVxAssocDim*> dims;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        auto* dim = dynamic_cast<CVxAssocDim*>(shape);
        // Centre marks pass the first cast but are left out here, so a selection of centre marks
        // alone counts as one without a dimension.
        if (dim == nullptr || dim->IsLocked() || dynamic_cast<CVxCenterDim*>(shape) != nullptr) continue;
        dims.push_back(dim);
    }
    if (dims.empty()) {
        if (!m_edit.GetSelection().IsEmpty()) {
            CPrompts::Current().Beep(MB_OK);
            return;
        }
        // The value is the index into m_dimFormats, matching the entries the dimension tools draw
        // with: 0 linear, 1 radial, 2 angular. Other tools, the arrow among them, open at the
        // linear format.
        const int format =
            m_tools.GetCurrentTool() == ID_TOOL_DIM_DIAMETER || m_tools.GetCurrentTool() == ID_TOOL_DIM_RADIUS
                ? kRadialFormat
            : m_tools.GetCurrentTool() == ID_TOOL_DIM_ANGULAR ? kAngularFormat
                                                              : kLinearFormat;
        // The formats of new dimensions: on OK the drawing takes them.
        DimensionSettings settings = doc->GetDimensionSettings();
        CDimFormatDlg dlg(settings.m_dimStandard.unitKind, format, settings.m_dimFormats, &m_window.GetWnd());
        dlg.ShowTolerancesIn(settings.m_dimUnit.kind);
        // The dialog was given the local copy, so Cancel drops the edits with it.
        if (dlg.DoModal() == IDOK) doc->SetDimensionSettings(settings);
        return;
    }
    CVxAssocDim* first = dims.front();
    // Opened ahead of the dialog because OK edits the first dimension in place, and undo has to
    // bring back its state from before that.
    CEditStep step(m_edit, IDS_ACTION_DIM_FORMAT_CHANGE, CEditStep::Keep::kPending);
    // The first dimension's format and standard, edited in place on OK: the mask of the format's
    // changed parts (DimFormat::Compare), with 0x8000 when the standard changed.
    CEditDimFormatDlg dlg(&first->GetFormat(), &first->GetStandard(), doc, &m_window.GetWnd());
    dlg.ShowTolerancesIn(doc->GetDimensionSettings().m_dimUnit.kind);
    const uint16_t mask = dlg.DoModal() == IDOK ? dlg.GetChangeMask() : 0;
    // Cancel and an OK that changed nothing both end here, and the step is given up so that no
    // undo entry is left.
    if (mask == 0) {
        step.GiveUp(false);
        return;
    }
    step.Commit();
    // Invalidates twice: once for the place the dimension holds before the new layout, once for
    // the place it takes afterwards.
    auto relayOut = [&](CVxAssocDim* dim) {
        m_edit.InvalidateShape(dim, true);
        dim->UpdateLayout(m_edit.GetMapper());
        dim->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(dim, true);
    };
    relayOut(first);
    // Starts at 1 because the dialog has already written to the first dimension.
    for (size_t i = 1; i < dims.size(); ++i) {
        CVxAssocDim* dim = dims[i];
        // A dimension of another type keeps its format and also its standard, even when the mask
        // has 0x8000.
        if (dim->GetFormat().dimType != first->GetFormat().dimType) continue;
        dim->GetFormat().CopyFrom(first->GetFormat(), mask);
        if ((mask & kStandardChanged) != 0) dim->GetStandard().Copy(first->GetStandard());
        relayOut(dim);
    }
}
