// The drawing view's Layout menu, Preference > Hide Fills and Tool Options, and the Set Grid and
// Set Angle Snap items.
#include "view/KestraneView.h"

#include "document/Layer.h"
#include "shapes/VxShape.h"
#include "ui/DrawingSizeDlg.h"
#include "ui/ParallelLineDlg.h"
#include "ui/PositionDlg.h"
#include "ui/RegularPolyDlg.h"
#include "ui/ScaleUnitsDlg.h"

#include <vector>

namespace {
// Action ids are built as offsets from IDS_ACTION_RESELECT. The layout tests spell out the same
// sums, so a changed offset has to change there too.
constexpr int kActionParallelAttributes = IDS_ACTION_RESELECT + 23;
constexpr int kActionPosition = IDS_ACTION_RESELECT + 43;
// Marks a field on which the selected shapes disagree. It works only as long as no real alignment,
// end cap or joint setting is -1.
constexpr int32_t kMixed = -1;
constexpr int32_t kMixedWidth = -0x10000;  // -1.0

// Both ends count as inside. Used on tool ids, it relies on the ids of one tool family being
// numbered in a row.
bool InRange(int32_t id, int32_t first, int32_t last) { return id >= first && id <= last; }

// Flips a display flag of the drawing and tells every view.
void ToggleFlag(CKestraneDoc* doc, uint8_t& flag, LPARAM hint) {
    // Any nonzero value becomes 0, so the flag ends as exactly 0 or 1. No undo step is recorded:
    // choosing the item again is the way back.
    flag = flag ? 0 : 1;
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, hint);
}
}  // namespace

// The dialog receives the document itself and may change it before it is closed, so the snapshot
// is taken first. Cancel then puts the drawing back from that snapshot instead of undoing single
// fields.
void CKestraneView::OnSetScaleUnits() {
    CKestraneDoc* doc = GetDocument();
    BeginPendingUndo();
    CScaleUnitsDlg dlg(*doc, this);
    if (dlg.DoModal() != IDOK) {
        DropPendingSnapshot(true);
        return;
    }
    doc->UpdateFrameCounts();
    doc->UpdateAllViews(nullptr, CKestraneDoc::kHintDrawingSize);
    doc->SetModifiedFlag(TRUE);
    // The layer stores only the index of its grid step, so the view's grid is worked out again
    // from that index after the units have changed.
    if (CLayer* layer = doc->GetActiveLayer()) SetGridFromIndex(layer->m_gridStep);
    // Shapes of every layer are recalculated, not only those of the active one, because the scale
    // belongs to the whole drawing.
    for (int i = 0; i < doc->GetLayerCount(); ++i) doc->GetLayer(i)->RecalcShapes(GetShapeView());
    // Passing false keeps the confirmed changes and discards the snapshot without making an undo
    // step of it.
    DropPendingSnapshot(false);
    // The new scale cannot be undone: the steps to redo go too.
    PushUndo(0);
}

void CKestraneView::OnShowRulers() { ToggleFlag(GetDocument(), GetDocument()->m_showRulers, CKestraneDoc::kHintRefresh); }

// Sets the flag rather than flipping it: this item and OnStandardRulers form a radio pair, and
// choosing the one already marked must not switch to the other.
void CKestraneView::OnScaleRulers() {
    CKestraneDoc* doc = GetDocument();
    doc->m_standardRulers = 0;
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, CKestraneDoc::kHintRefresh);
}

void CKestraneView::OnStandardRulers() {
    CKestraneDoc* doc = GetDocument();
    doc->m_standardRulers = 1;
    doc->SetModifiedFlag(TRUE);
    doc->UpdateAllViews(nullptr, CKestraneDoc::kHintRefresh);
}

void CKestraneView::OnSnapToObject() {
    ToggleFlag(GetDocument(), GetDocument()->m_snapToObject, CKestraneDoc::kHintAttributes);
}

void CKestraneView::OnHideGridLines() {
    ToggleFlag(GetDocument(), GetDocument()->m_hideGridLines, CKestraneDoc::kHintAttributes);
}

void CKestraneView::OnHidePageBreaks() {
    ToggleFlag(GetDocument(), GetDocument()->m_hidePageBreaks, CKestraneDoc::kHintAttributes);
}

void CKestraneView::OnHideFills() { ToggleFlag(GetDocument(), GetDocument()->m_hideFills, CKestraneDoc::kHintAttributes); }

void CKestraneView::OnDrawingSize() { CDrawingSizeDlg::EditDocument(*GetDocument(), this); }

// Moves all shapes by the offset from the dialog. There are two refusals with the same message:
// one before anything moves, when coordinates would overflow, and one after the move, when the
// drawing cannot be fitted to the shapes, which needs the snapshot to go back.
void CKestraneView::OnPosition() {
    CKestraneDoc* doc = GetDocument();
    CPositionDlg dlg(*doc, this);
    if (dlg.DoModal() != IDOK) return;
    const LongPoint offset = dlg.m_offset;
    // An offset that would carry a shape past the coordinates' range is refused before any shape
    // moves: wrapped coordinates could land back inside the drawing.
    LongRect extent;
    doc->GetDrawingExtent(extent, TRUE);
    // An extent with its edges reversed means that there are no shapes; its edges are then no real
    // coordinates and must not go into the overflow test.
    const bool empty = extent.right < extent.left || extent.bottom < extent.top;
    // The sum is made in 64 bits, since a 32-bit sum would already have overflowed. A right edge
    // of 0xA0000 moved by INT32_MAX gives 2148139007, above the limit of 2147483647, and is
    // refused.
    const auto wraps = [](int32_t edge, int32_t by) {
        const int64_t moved = int64_t{edge} + by;
        return moved < INT32_MIN || moved > INT32_MAX;
    };
    if (!empty && (wraps(extent.left, offset.x) || wraps(extent.right, offset.x) || wraps(extent.top, offset.y) ||
                   wraps(extent.bottom, offset.y))) {
        ShowMessage(IDS_MOVE_OUTSIDE_DRAWING);
        return;
    }
    // Read before the move so that a refused one can also restore the modified state: an unchanged
    // drawing should not ask to be saved.
    const BOOL wasModified = doc->IsModified();
    BeginPendingUndo();
    // A zero offset skips the move but not the rest: the drawing is still fitted to its shapes and
    // the step is still recorded.
    if (offset.x != 0 || offset.y != 0) doc->OffsetAllShapes(offset);
    if (!doc->FitDrawingToShapes(FALSE)) {
        DropPendingSnapshot(true);
        doc->SetModifiedFlag(wasModified);
        ShowMessage(IDS_MOVE_OUTSIDE_DRAWING);
        return;
    }
    PushPendingUndo(kActionPosition);
    doc->UpdateAllViews(nullptr, CKestraneDoc::kHintAttributes);
    doc->SetModifiedFlag(TRUE);
}

// Chooses the dialog by the current tool. Polygon and star settings live in the view, so they need
// no undo step and do not mark the drawing modified; parallel-line settings belong to shapes or to
// the drawing.
void CKestraneView::OnToolOptions() {
    CKestraneDoc* doc = GetDocument();
    const int32_t tool = m_currentTool;
    if (InRange(tool, ID_TOOL_REGPOLY, ID_TOOL_REGPOLY_4)) {
        CRegularPolyDlg dlg(this);
        dlg.m_nSides = m_polygonSides;
        if (dlg.DoModal() == IDOK) m_polygonSides = dlg.m_nSides;
        return;
    }
    if (InRange(tool, ID_TOOL_STAR, ID_TOOL_STAR_2)) {
        CStarDialog dlg(this);
        dlg.m_nPoints = m_starPoints;
        dlg.m_nThickness = m_starRatio;
        if (dlg.DoModal() != IDOK) return;
        m_starPoints = dlg.m_nPoints;
        m_starRatio = dlg.m_nThickness;
        return;
    }
    if (tool == ID_TOOL_ATTRIBUTE) {
        OnAttributeOptions();
        return;
    }
    if (!InRange(tool, ID_TOOL_PARALLEL_LINE, ID_TOOL_EXTRUDE_2)) return;
    std::vector<CVxShape*> shapes;
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        // Locked shapes are left out here, so they neither influence the mixed fields nor receive
        // the new settings.
        if (!shape->IsLocked() && shape->HasParallelAttr()) shapes.push_back(shape);
    }
    if (shapes.empty()) {
        PushUndo(0);
        CParallelLineDlg dlg(*doc, doc->m_parallel, this);
        dlg.DoModal();
        return;
    }
    // Fields the shapes disagree on show as mixed, and stay each shape's own unless changed.
    ParallelModel model = *shapes.front()->GetParallelAttr();
    // Each shape is compared with the first one's values. Widths of 9, 9 and 12 points turn the
    // width into kMixedWidth at the third shape, while an alignment of 1 in all three stays 1.
    for (CVxShape* shape : shapes) {
        const ParallelModel& own = *shape->GetParallelAttr();
        if (own.alignment != model.alignment) model.alignment = kMixed;
        if (own.endCaps != model.endCaps) model.endCaps = kMixed;
        if (own.joints != model.joints) model.joints = kMixed;
        if (own.width != model.width) model.width = kMixedWidth;
    }
    CParallelLineDlg dlg(*doc, model, this);
    if (dlg.DoModal() != IDOK) return;
    // Recorded only after OK, so a cancelled dialog leaves no step, and before the loop, so the
    // step holds the old settings.
    PushUndo(kActionParallelAttributes);
    for (CVxShape* shape : shapes) {
        // Invalidated before and after the change, because a new width can alter the extent: the
        // first call covers the old outline, the second the new one.
        InvalidateShape(shape, true);
        // Starts from the shape's own settings, so a field still marked mixed keeps the value this
        // shape had.
        ParallelModel own = *shape->GetParallelAttr();
        if (model.alignment != kMixed) own.alignment = model.alignment;
        if (model.endCaps != kMixed) own.endCaps = model.endCaps;
        if (model.joints != kMixed) own.joints = model.joints;
        if (model.width != kMixedWidth) own.width = model.width;
        shape->SetParallelAttr(own);
        shape->UpdateExtent();
        InvalidateShape(shape, true);
    }
    doc->SetModifiedFlag(TRUE);
}

void CKestraneView::OnSetGrid(UINT nID) {
    CKestraneDoc* doc = GetDocument();
    CLayer* layer = doc->GetActiveLayer();
    if (layer == nullptr) return;
    // The menu ids follow the index: ID_GRID_NONE gives 0 and the next id gives 1.
    // OnUpdateGridStep uses the same subtraction to place the check mark.
    layer->m_gridStep = static_cast<int32_t>(nID - ID_GRID_NONE);
    SetGridFromIndex(layer->m_gridStep);
    ResetDuplicateOffset();
    doc->SetModifiedFlag(TRUE);
}

void CKestraneView::OnSetAngleSnap(UINT nID) {
    CKestraneDoc* doc = GetDocument();
    // ID_ANGLE_SNAP_NONE gives -1 and the id after it gives 0. OnUpdateAngleSnap turns the index
    // back into an id, so both must change together.
    doc->m_angleSnap.Select(static_cast<int>(nID) - (ID_ANGLE_SNAP_NONE + 1));
    doc->SetModifiedFlag(TRUE);
}

void CKestraneView::OnUpdateShowRulers(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDocument()->m_showRulers ? 1 : 0); }

void CKestraneView::OnUpdateScaleRulers(CCmdUI* pCmdUI) { pCmdUI->SetRadio(!GetDocument()->m_standardRulers); }

void CKestraneView::OnUpdateStandardRulers(CCmdUI* pCmdUI) { pCmdUI->SetRadio(GetDocument()->m_standardRulers != 0); }

void CKestraneView::OnUpdateSnapToObject(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDocument()->m_snapToObject ? 1 : 0); }

void CKestraneView::OnUpdateHideGridLines(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDocument()->m_hideGridLines ? 1 : 0); }

void CKestraneView::OnUpdateHidePageBreaks(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(GetDocument()->m_hidePageBreaks ? 1 : 0);
}

void CKestraneView::OnUpdateHideFills(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetDocument()->m_hideFills ? 1 : 0); }

void CKestraneView::OnUpdatePosition(CCmdUI* pCmdUI) {
    LongRect extent;
    GetDocument()->GetDrawingExtent(extent, TRUE);
    // Uses the same test for an empty drawing as OnPosition: without shapes there is nothing to
    // move and the item is greyed.
    pCmdUI->Enable(extent.right >= extent.left && extent.bottom >= extent.top);
}

void CKestraneView::OnUpdateToolOptions(CCmdUI* pCmdUI) {
    const int32_t tool = m_currentTool;
    pCmdUI->Enable(InRange(tool, ID_TOOL_REGPOLY, ID_TOOL_REGPOLY_4) ||
                   InRange(tool, ID_TOOL_PARALLEL_LINE, ID_TOOL_STAR_2) || tool == ID_TOOL_ATTRIBUTE);
}

void CKestraneView::OnUpdateGridStep(CCmdUI* pCmdUI) {
    const CLayer* layer = GetDocument()->GetActiveLayer();
    pCmdUI->SetCheck(layer != nullptr && static_cast<int32_t>(pCmdUI->m_nID - ID_GRID_NONE) == layer->m_gridStep);
}

void CKestraneView::OnUpdateAngleSnap(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(static_cast<int32_t>(pCmdUI->m_nID) ==
                     GetDocument()->m_angleSnap.m_selected + static_cast<int32_t>(ID_ANGLE_SNAP_NONE) + 1);
}
