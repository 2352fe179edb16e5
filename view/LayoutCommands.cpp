/*
 * Carries out the drawing-layout commands of the menus and reports their state back to the menu
 * items. Commands arrive through the MFC message map, fetch the document from the editing context,
 * change it, and then usually tell the views with a hint so they redraw. Changes that belong in
 * the undo history go through a CEditStep that is committed on success or given up on failure,
 * while display flags and snap settings are written straight to the document or layer. The update
 * handlers read back the same values, so menu marks follow the document and not a copy kept here.
 * Only the polygon and star tool settings live in this object.
 */
#include "view/LayoutCommands.h"

#include "document/EditValue.h"
#include "document/Layer.h"
#include "shapes/VxShape.h"
#include "ui/DrawingSizeDlg.h"
#include "ui/ParallelLineDlg.h"
#include "ui/PositionDlg.h"
#include "ui/RegularPolyDlg.h"
#include "ui/ScaleUnitsDlg.h"
#include "view/ClipboardCommands.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "resources/resource.h"
#include "view/EditingContext.h"
#include "view/Snapper.h"

#include <vector>

namespace {
constexpr int32_t kMixed = -1;
constexpr int32_t kMixedWidth = -0x10000;  // -1.0

// Both ends count as inside. Callers pass resource ids, so a range test is right only while the
// ids of a tool group stay consecutive in the resource header.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Flips a display flag of the drawing and tells every view.
void ToggleFlag(CKestraneDoc* doc, uint8_t DisplaySettings::*flag, LPARAM hint) {
    // A zero flag becomes 1 and a nonzero one becomes 0, so the stored value is 0 or 1 after the
    // first toggle.
    EditValue(*doc, [&](DisplaySettings& display) { display.*flag = display.*flag ? 0 : 1; });
    doc->UpdateAllViews(nullptr, hint);
}

// Stores the given choice instead of flipping it, since two menu items share this one flag;
// picking the item already in force leaves the value as it was.
void SetStandardRulers(CKestraneDoc* doc, uint8_t standard) {
    EditValue(*doc, [&](DisplaySettings& display) { display.m_standardRulers = standard; });
    doc->UpdateAllViews(nullptr, kHintRefresh);
}
}  // namespace

// The two range entries send a block of consecutive ids to one handler, which works out the choice
// from the id: ten ids for the grid and a hundred for the angle snap. A new menu choice must fall
// inside its block to be routed here.
BEGIN_MESSAGE_MAP(CLayoutCommands, CCmdTarget)
    ON_COMMAND(ID_LAYOUT_SCALE_UNITS, &CLayoutCommands::OnSetScaleUnits)
    ON_COMMAND(ID_LAYOUT_SHOW_RULERS, &CLayoutCommands::OnShowRulers)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_SHOW_RULERS, &CLayoutCommands::OnUpdateShowRulers)
    ON_COMMAND(ID_LAYOUT_SCALE_RULERS, &CLayoutCommands::OnScaleRulers)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_SCALE_RULERS, &CLayoutCommands::OnUpdateScaleRulers)
    ON_COMMAND(ID_LAYOUT_STANDARD_RULERS, &CLayoutCommands::OnStandardRulers)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_STANDARD_RULERS, &CLayoutCommands::OnUpdateStandardRulers)
    ON_COMMAND(ID_LAYOUT_SNAP_TO_OBJECT, &CLayoutCommands::OnSnapToObject)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_SNAP_TO_OBJECT, &CLayoutCommands::OnUpdateSnapToObject)
    ON_COMMAND(ID_LAYOUT_HIDE_GRID, &CLayoutCommands::OnHideGridLines)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_HIDE_GRID, &CLayoutCommands::OnUpdateHideGridLines)
    ON_COMMAND(ID_LAYOUT_HIDE_PAGE_BREAKS, &CLayoutCommands::OnHidePageBreaks)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_HIDE_PAGE_BREAKS, &CLayoutCommands::OnUpdateHidePageBreaks)
    ON_COMMAND(ID_LAYOUT_DRAWING_SIZE, &CLayoutCommands::OnDrawingSize)
    ON_COMMAND(ID_LAYOUT_POSITION, &CLayoutCommands::OnPosition)
    ON_UPDATE_COMMAND_UI(ID_LAYOUT_POSITION, &CLayoutCommands::OnUpdatePosition)
    ON_COMMAND(ID_PREF_HIDE_FILLS, &CLayoutCommands::OnHideFills)
    ON_UPDATE_COMMAND_UI(ID_PREF_HIDE_FILLS, &CLayoutCommands::OnUpdateHideFills)
    ON_COMMAND(ID_PREF_TOOL_OPTIONS, &CLayoutCommands::OnToolOptions)
    ON_UPDATE_COMMAND_UI(ID_PREF_TOOL_OPTIONS, &CLayoutCommands::OnUpdateToolOptions)
    ON_COMMAND_RANGE(ID_GRID_NONE, ID_GRID_NONE + 9, &CLayoutCommands::OnSetGrid)
    ON_UPDATE_COMMAND_UI_RANGE(ID_GRID_NONE, ID_GRID_NONE + 9, &CLayoutCommands::OnUpdateGridStep)
    ON_COMMAND_RANGE(ID_ANGLE_SNAP_NONE, ID_ANGLE_SNAP_NONE + 99, &CLayoutCommands::OnSetAngleSnap)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ANGLE_SNAP_NONE, ID_ANGLE_SNAP_NONE + 99, &CLayoutCommands::OnUpdateAngleSnap)
END_MESSAGE_MAP()

void CLayoutCommands::OnSetScaleUnits() {
    // The step is opened before the dialog because the dialog is handed the document itself; a
    // cancel is then answered by giving the step up.
    CKestraneDoc* doc = m_edit.GetDocument();
    CEditStep step(m_edit, 0, CEditStep::Keep::kPending);
    CScaleUnitsDlg dlg(*doc, &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) {
        step.GiveUp();
        return;
    }
    doc->UpdateFrameCounts();
    doc->UpdateAllViews(nullptr, kHintDrawingSize);
    // The snapper keeps its own grid, set from the active layer's step index, so it has to be set
    // again once the units have changed. The shapes are recalculated on every layer, not just the
    // active one.
    if (CLayer* layer = doc->GetActiveLayer()) m_snapper.SetGridFromIndex(layer->GetGridStep());
    for (int i = 0; i < doc->GetLayerCount(); ++i) doc->GetLayer(i)->RecalcShapes(m_edit.GetShapeView());
    // The new scale cannot be undone: the steps to redo go too.
    step.CommitUnrecorded();
}

void CLayoutCommands::OnShowRulers() {
    CKestraneDoc* doc = m_edit.GetDocument();
    doc->ShowRulers(doc->GetDisplaySettings().m_showRulers == 0);
    doc->UpdateAllViews(nullptr, kHintRefresh);
}

void CLayoutCommands::OnScaleRulers() { SetStandardRulers(m_edit.GetDocument(), 0); }

void CLayoutCommands::OnStandardRulers() { SetStandardRulers(m_edit.GetDocument(), 1); }

void CLayoutCommands::OnSnapToObject() {
    ToggleFlag(m_edit.GetDocument(), &DisplaySettings::m_snapToObject, kHintAttributes);
}

void CLayoutCommands::OnHideGridLines() {
    ToggleFlag(m_edit.GetDocument(), &DisplaySettings::m_hideGridLines, kHintAttributes);
}

void CLayoutCommands::OnHidePageBreaks() {
    ToggleFlag(m_edit.GetDocument(), &DisplaySettings::m_hidePageBreaks, kHintAttributes);
}

void CLayoutCommands::OnHideFills() {
    CKestraneDoc* doc = m_edit.GetDocument();
    doc->HideFills(doc->GetDisplaySettings().m_hideFills == 0);
    doc->UpdateAllViews(nullptr, kHintAttributes);
}

void CLayoutCommands::OnDrawingSize() { CDrawingSizeDlg::EditDocument(*m_edit.GetDocument(), &m_window.GetWnd()); }

// Shifts the whole drawing by the offset entered in the dialog. The range test runs before a step
// is opened, so a refused offset leaves both the shapes and the undo history untouched; a move
// that fails later is dropped through the step.
void CLayoutCommands::OnPosition() {
    CKestraneDoc* doc = m_edit.GetDocument();
    CPositionDlg dlg(*doc, &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) return;
    const LongPoint offset = dlg.m_offset;
    // An offset that would carry a shape past the coordinates' range is refused before any shape
    // moves: wrapped coordinates could land back inside the drawing.
    LongRect extent;
    doc->GetDrawingExtent(extent, TRUE);
    // An extent with its edges crossed means there are no shapes, so its edges are not real
    // coordinates and are left out of the range test.
    const bool empty = extent.right < extent.left || extent.bottom < extent.top;
    const auto wraps = [](int32_t edge, int32_t by) {
        // The sum is made in 64 bits because it could overflow in 32. An edge at 2,147,483,000
        // moved by 1,000 gives 2,147,484,000, which is above INT32_MAX (2,147,483,647), so the
        // offset is refused.
        const int64_t moved = int64_t{edge} + by;
        return moved < INT32_MIN || moved > INT32_MAX;
    };
    if (!empty && (wraps(extent.left, offset.x) || wraps(extent.right, offset.x) || wraps(extent.top, offset.y) ||
                   wraps(extent.bottom, offset.y))) {
        m_edit.ShowMessage(IDS_MOVE_OUTSIDE_DRAWING);
        return;
    }
    CEditStep step(m_edit, IDS_ACTION_POSITION, CEditStep::Keep::kPending);
    // A zero offset skips the move, but the drawing is still fitted to its shapes below.
    if (offset.x != 0 || offset.y != 0) doc->OffsetAllShapes(offset);
    if (!doc->FitDrawingToShapes(FALSE)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_MOVE_OUTSIDE_DRAWING);
        return;
    }
    step.Commit();
    doc->UpdateAllViews(nullptr, kHintAttributes);
}

// Chooses the dialog by the current tool. Polygon and star settings are kept in members and need
// no edit step. For the parallel tools the target depends on the selection: suitable selected
// shapes are edited as one undoable step, otherwise the document's settings for new lines are
// changed.
void CLayoutCommands::OnToolOptions() {
    CKestraneDoc* doc = m_edit.GetDocument();
    const int32_t tool = m_tools.GetCurrentTool();
    if (InRange(tool, ID_TOOL_REGPOLY, ID_TOOL_REGPOLY_4)) {
        CRegularPolyDlg dlg(&m_window.GetWnd());
        dlg.m_nSides = m_polygonSides;
        if (dlg.DoModal() == IDOK) m_polygonSides = dlg.m_nSides;
        return;
    }
    if (InRange(tool, ID_TOOL_STAR, ID_TOOL_STAR_2)) {
        CStarDialog dlg(&m_window.GetWnd());
        dlg.m_nPoints = m_starPoints;
        dlg.m_nThickness = m_starRatio;
        if (dlg.DoModal() != IDOK) return;
        m_starPoints = dlg.m_nPoints;
        m_starRatio = dlg.m_nThickness;
        return;
    }
    if (tool == ID_TOOL_ATTRIBUTE) {
        // The same dialog as the Edit menu's Attributes Options, reached as the menu reaches it.
        m_window.GetWnd().SendMessage(WM_COMMAND, ID_EDIT_ATTRIBUTE_OPTIONS);
        return;
    }
    if (!InRange(tool, ID_TOOL_PARALLEL_LINE, ID_TOOL_EXTRUDE_2)) return;
    std::vector<CVxShape*> shapes;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        // Only shapes that pass both tests are collected, which is why the code below can
        // dereference GetParallelAttr without a null check. A selection made up only of locked
        // shapes counts as empty and leads to the document's settings.
        if (!shape->IsLocked() && shape->HasParallelAttr()) shapes.push_back(shape);
    }
    if (shapes.empty()) {
        CEditStep::DropRedoSteps(m_edit);
        ParallelModel parallel = doc->GetAttributes().m_parallel;
        CParallelLineDlg dlg(*doc, parallel, &m_window.GetWnd());
        // The set-up for new parallel lines is taken without marking the drawing modified.
        if (dlg.DoModal() == IDOK) {
            EditValue(
                *doc, [&](CurrentAttributes& attributes) { attributes.m_parallel = parallel; },
                CKestraneDoc::kUnmarked);
        }
        return;
    }
    // Fields the shapes disagree on show as mixed, and stay each shape's own unless changed.
    ParallelModel model = *shapes.front()->GetParallelAttr();
    // The first shape is the reference. With alignments 0, 1, 0 the second shape turns the field
    // to -1, and the third differs from -1 and sets it again, so a later match with the first
    // shape cannot undo the mixed mark.
    for (CVxShape* shape : shapes) {
        const ParallelModel& own = *shape->GetParallelAttr();
        if (own.alignment != model.alignment) model.alignment = kMixed;
        if (own.endCaps != model.endCaps) model.endCaps = kMixed;
        if (own.joints != model.joints) model.joints = kMixed;
        if (own.width != model.width) model.width = kMixedWidth;
    }
    CParallelLineDlg dlg(*doc, model, &m_window.GetWnd());
    if (dlg.DoModal() != IDOK) return;
    // Opened only after OK, so cancelling leaves no step behind.
    CEditStep step(m_edit, IDS_ACTION_PARALLEL_ATTRIBUTES);
    for (CVxShape* shape : shapes) {
        // Invalidated before and after the change, because a new width can alter the extent: the
        // first call covers the area the shape leaves, the second the area it now takes.
        m_edit.InvalidateShape(shape, true);
        // Starts from the shape's own values and overwrites only fields that are not mixed. If two
        // shapes have widths 2.0 and 3.0 and the user changes just the joints, both get the new
        // joints and keep their widths.
        ParallelModel own = *shape->GetParallelAttr();
        if (model.alignment != kMixed) own.alignment = model.alignment;
        if (model.endCaps != kMixed) own.endCaps = model.endCaps;
        if (model.joints != kMixed) own.joints = model.joints;
        if (model.width != kMixedWidth) own.width = model.width;
        shape->SetParallelAttr(own);
        shape->UpdateExtent();
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

// The grid step belongs to the active layer, and the id's distance from ID_GRID_NONE is the index:
// ID_GRID_NONE + 3 stores 3. The layer is set first because the snapper is then loaded from it.
void CLayoutCommands::OnSetGrid(UINT nID) {
    CKestraneDoc* doc = m_edit.GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    if (layer == nullptr) return;
    layer->SetGridStep(static_cast<int32_t>(nID - ID_GRID_NONE));
    m_snapper.SetGridFromIndex(layer->GetGridStep());
    m_clipboard.ResetDuplicateOffset();
    m_edit.MarkModifiedWithoutStep();
}

void CLayoutCommands::OnSetAngleSnap(UINT nID) {
    CKestraneDoc* doc = m_edit.GetDocument();
    EditValue(*doc, [&](UnitsSettings& units) {
        // The first id of the block means no snap and selects -1; ID_ANGLE_SNAP_NONE + 1 selects
        // entry 0. OnUpdateAngleSnap reverses this sum, so the two must change together.
        units.m_angleSnap.Select(static_cast<int>(nID) - (ID_ANGLE_SNAP_NONE + 1));
    });
}

void CLayoutCommands::OnUpdateShowRulers(CCmdUI* pCmdUI) {
    // Reduced to 0 or 1 because SetCheck takes 2 as the indeterminate state.
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_showRulers ? 1 : 0);
}

void CLayoutCommands::OnUpdateScaleRulers(CCmdUI* pCmdUI) {
    // Reads the same flag as OnUpdateStandardRulers in the opposite sense, so exactly one of the
    // two items carries the radio mark.
    pCmdUI->SetRadio(!m_edit.GetDocument()->GetDisplaySettings().m_standardRulers);
}

void CLayoutCommands::OnUpdateStandardRulers(CCmdUI* pCmdUI) {
    pCmdUI->SetRadio(m_edit.GetDocument()->GetDisplaySettings().m_standardRulers != 0);
}

void CLayoutCommands::OnUpdateSnapToObject(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_snapToObject ? 1 : 0);
}

void CLayoutCommands::OnUpdateHideGridLines(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_hideGridLines ? 1 : 0);
}

void CLayoutCommands::OnUpdateHidePageBreaks(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_hidePageBreaks ? 1 : 0);
}

void CLayoutCommands::OnUpdateHideFills(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(m_edit.GetDocument()->GetDisplaySettings().m_hideFills ? 1 : 0);
}

void CLayoutCommands::OnUpdatePosition(CCmdUI* pCmdUI) {
    LongRect extent;
    m_edit.GetDocument()->GetDrawingExtent(extent, TRUE);
    // The opposite of the empty test in OnPosition. Equal edges still count as a drawing, so a
    // shape without width or height keeps the command enabled.
    pCmdUI->Enable(extent.right >= extent.left && extent.bottom >= extent.top);
}

// Looks at the tool alone and not at the selection, since the parallel tools have settings to show
// even when nothing is selected.
void CLayoutCommands::OnUpdateToolOptions(CCmdUI* pCmdUI) {
    const int32_t tool = m_tools.GetCurrentTool();
    pCmdUI->Enable(InRange(tool, ID_TOOL_REGPOLY, ID_TOOL_REGPOLY_4) ||
                   InRange(tool, ID_TOOL_PARALLEL_LINE, ID_TOOL_STAR_2) || tool == ID_TOOL_ATTRIBUTE);
}

void CLayoutCommands::OnUpdateGridStep(CCmdUI* pCmdUI) {
    const CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    // Without an active layer no grid item is checked; the null test must stay first, as it guards
    // the call after it.
    pCmdUI->SetCheck(layer != nullptr && static_cast<int32_t>(pCmdUI->m_nID - ID_GRID_NONE) == layer->GetGridStep());
}

void CLayoutCommands::OnUpdateAngleSnap(CCmdUI* pCmdUI) {
    // A selection of -1 gives ID_ANGLE_SNAP_NONE itself, and a selection of 2 gives
    // ID_ANGLE_SNAP_NONE + 3.
    pCmdUI->SetCheck(static_cast<int32_t>(pCmdUI->m_nID) ==
                     m_edit.GetDocument()->GetUnitsSettings().m_angleSnap.m_selected +
                         static_cast<int32_t>(ID_ANGLE_SNAP_NONE) + 1);
}
