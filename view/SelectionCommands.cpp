/*
 * Selects, deselects, locks and unlocks shapes for the Edit and Arrange menus. Select Special
 * takes its criteria from a dialog, and SelectSpecial puts each shape of the active layer through
 * MeetsCriteria: first the kind and sub-kind, then pen, fill and info fields. Sub-kinds are
 * decided by MeetsKindField where a field of the shape matters, and otherwise by the two tables.
 * While text is being edited, Select All and Select None act on the text instead of the shapes.
 * Methods that change several shapes hold a GatherRepaints object while they do so.
 */
#include "view/SelectionCommands.h"

#include "annotation/VxLineDim.h"
#include "annotation/VxRadialDim.h"
#include "document/Layer.h"
#include "document/Prompts.h"
#include "resources/resource.h"
#include "shapes/PenModel.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxPolygonShape.h"
#include "ui/SelectSpecialDlg.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/ShapeClassNames.h"
#include "view/TextEditingSession.h"

#include <iterator>

namespace {

using shape_class_names::IsExactlyNamed;
using shape_class_names::IsKindOfNamed;
using shape_class_names::IsText;

// A general shape's sub-kind: the class it must be and whether only that class (not its
// subclasses) passes; closed 1 or 0 asks for a closed or an open outline, -1 for either.
struct ShapeSubKind {
    // Null where the class alone does not decide; a row with null that is still looked up passes
    // no shape.
    LPCSTR className;
    bool exact;
    int closed;
};

// Sub-kinds 5, 6, 9, 10 and 11 also test the arc's or the polygon's kind field: see
// MeetsKindField.
const ShapeSubKind kGeneralSubKinds[] = {
    {nullptr, false, -1},                 // 0 "All": see IsGeneralShape
    {"CVxLineShape", true, -1},           // 1 "Lines"
    {"CVxRectangle", true, -1},           // 2 "Rectangles"
    {"CVxRndRectangle", true, -1},        // 3 "Rounded Rect."
    {"CVxCircle", true, -1},              // 4 "Circles"
    {nullptr, true, -1},                  // 5 "Circular Arcs"
    {nullptr, true, -1},                  // 6 "Elliptical Arcs"
    {"CVxEllipse", true, -1},             // 7 "Ovals"
    {"CVxBezierShape", true, -1},         // 8 "Bezier Curves"
    {nullptr, false, -1},                 // 9 "Spline Curves"
    {nullptr, true, -1},                  // 10 "Polygons"
    {nullptr, true, -1},                  // 11 "Polylines"
    {"CVxParallelLine", true, -1},        // 12 "Parallel Lines"
    {"CVxParallelPolygon", true, 1},      // 13 "Parallel Polygons"
    {"CVxParallelPolygon", true, 0},      // 14 "Parallel Polylines"
};

// Dimension sub-kinds 1 to 6 test the dimension's kind field: see MeetsKindField.
const ShapeSubKind kDimensionSubKinds[] = {
    {"CVxAssocDim", false, -1},  // 0 "All"
    {nullptr, true, -1}, {nullptr, true, -1}, {nullptr, true, -1}, {nullptr, true, -1},
    {nullptr, true, -1}, {nullptr, true, -1},
    {"CVxCenterDim", true, -1},   // 7 "Circle Center"
    {"CVxAngularDim", true, -1},  // 8 "Angular"
};

// Subclasses of these classes pass as well, unlike most single sub-kinds, which want the exact
// class.
bool IsGeneralShape(const CObject* shape) {
    for (LPCSTR name : {"CVxLineShape", "CVxRectangle", "CVxCircle", "CVxArcShape", "CVxPolygonShape"}) {
        if (IsKindOfNamed(shape, name)) return true;
    }
    return false;
}

// The sub-kinds that look at a kind field of the shape: -1 for the others (the tables decide).
int MeetsKindField(CVxShape* shape, bool dimension, int subKind) {
    // The result has three values: -1 leaves the decision to the table, while 0 and 1 are final.
    // The class is tested before each cast, so a cast never meets a shape of another class.
    if (dimension) {
        if (subKind >= 1 && subKind <= 4) {
            // Sub-kinds count from 1 and the field from 0: sub-kind 3 wants kind 2.
            return IsExactlyNamed(shape, "CVxLineDim") && static_cast<CVxLineDim*>(shape)->GetKind() == subKind - 1;
        }
        if (subKind == 5 || subKind == 6) {
            // Sub-kind 5 wants a diameter, 6 a radial dimension that is not one.
            return IsExactlyNamed(shape, "CVxRadialDim") &&
                   static_cast<CVxRadialDim*>(shape)->IsDiameter() == (subKind == 5);
        }
        return -1;
    }
    switch (subKind) {
    case 5:
    case 6:
        // Both sides are truth values: sub-kind 6 passes elliptical arcs, and 5 passes arcs of the
        // other kinds.
        return IsExactlyNamed(shape, "CVxArcShape") &&
               (static_cast<CVxArcShape*>(shape)->GetKind() == CVxArcShape::kEllipticalArc) == (subKind == 6);
    case 9: {
        // Subclasses pass here, whereas sub-kinds 10 and 11 below want the exact class.
        if (!IsKindOfNamed(shape, "CVxPolygonShape")) return false;
        const int32_t kind = static_cast<CVxPolygonShape*>(shape)->GetKind();
        return kind == 2 || kind == 3 || kind == 5;
    }
    case 10:
    case 11: {
        if (!IsExactlyNamed(shape, "CVxPolygonShape")) return false;
        const int32_t kind = static_cast<CVxPolygonShape*>(shape)->GetKind();
        const bool closed = shape->IsClosed() != FALSE;
        // Kind 1 is split by its outline: closed it passes as 10, open as 11. Kind 0 passes as 11
        // whether it is closed or not.
        return subKind == 10 ? kind == 1 && closed : kind == 0 || (kind == 1 && !closed);
    }
    default:
        return -1;
    }
}

bool MeetsSubKind(CVxShape* shape, const ShapeSubKind* table, size_t count, int subKind) {
    // Guards the table lookup below; sub-kind 9 is valid for general shapes but past the end of
    // the dimension table.
    if (subKind < 0 || static_cast<size_t>(subKind) >= count) return false;
    // The table's address tells dimensions from general shapes, so callers must pass one of the
    // two arrays themselves, not a copy.
    if (const int special = MeetsKindField(shape, table == kDimensionSubKinds, subKind); special >= 0)
        return special != 0;
    const ShapeSubKind& row = table[subKind];
    if (row.className == nullptr) return false;
    const bool classPasses = row.exact ? IsExactlyNamed(shape, row.className) : IsKindOfNamed(shape, row.className);
    if (!classPasses) return false;
    // A negative value accepts either outline. Otherwise 1 wants it closed and 0 open, which is
    // how rows 13 and 14 share one class.
    return row.closed < 0 || (shape->IsClosed() != FALSE) == (row.closed == 1);
}

// A pen or fill of kind 0 (none) passes when nothing is wanted; a colour passes for the wanted
// palette entry, a pattern for the wanted pattern.
template <typename Model>
bool MeetsPaint(const Model& model, const SelectCriteria::Paint& wanted) {
    // A negative wanted index means "none" and matches kind 0 only. Colours and patterns are kept
    // apart by the pattern flag, so pattern 3 never matches palette entry 3.
    switch (model.kind) {
    case 0:
        return wanted.index < 0;
    case 1:
        // A palette entry is stored with 0x1000000 added: entry 5 is 0x1000005. A colour value
        // below 0x1000000 therefore matches no entry.
        return !wanted.pattern && wanted.index >= 0 && model.value == wanted.index + 0x1000000;
    case 2:
        return wanted.pattern && wanted.index >= 0 && model.value == wanted.index;
    default:
        return false;
    }
}

// True as soon as one shape has the wanted lock state. An empty selection gives false for both
// states, which greys both Lock and Unlock.
bool AnySelected(const CTypedPtrList<CObList, CVxShape*>& selection, bool locked) {
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        if ((selection.GetNext(pos)->IsLocked() != FALSE) == locked) return true;
    }
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectionCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_SELECT_ALL, &CSelectionCommands::OnSelectAll)
    ON_COMMAND(ID_EDIT_SELECT_NONE, &CSelectionCommands::OnSelectNone)
    ON_COMMAND(ID_EDIT_SELECT_SPECIAL, &CSelectionCommands::OnSelectSpecial)
    ON_COMMAND(ID_ARRANGE_LOCK, &CSelectionCommands::LockSelection)
    ON_COMMAND(ID_ARRANGE_UNLOCK, &CSelectionCommands::UnlockSelection)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_LOCK, &CSelectionCommands::OnUpdateLock)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_UNLOCK, &CSelectionCommands::OnUpdateUnlock)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, &CSelectionCommands::OnUpdateNeedsShapes)
    ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_SPECIAL, &CSelectionCommands::OnUpdateNeedsShapes)
    ON_UPDATE_COMMAND_UI_RANGE(ID_EDIT_LINK, ID_EDIT_UNLINK, &CSelectionCommands::OnUpdateNeedsShapes)
END_MESSAGE_MAP()

void CSelectionCommands::LockSelection() {
    auto& selection = m_edit.GetSelection();
    // The text being typed becomes a step of its own first, as before an undo.
    m_textEditing.End();
    // Opened before the first shape changes and committed after the last, so that one undo takes
    // back the whole selection's lock.
    CEditStep step(m_edit, IDS_ACTION_LOCK);
    // Kept in a named local so that it lives to the end of the method and covers each
    // InvalidateShape in the loop; an unnamed temporary would end at once.
    const auto gathering = m_edit.GatherRepaints();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        shape->SetLocked(TRUE);
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CSelectionCommands::UnlockSelection() {
    auto& selection = m_edit.GetSelection();
    CEditStep step(m_edit, IDS_ACTION_UNLOCK);
    const auto gathering = m_edit.GatherRepaints();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        // Shapes that are already unlocked are passed over and need no repaint.
        if (!shape->IsLocked()) continue;
        shape->SetLocked(FALSE);
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CSelectionCommands::OnSelectAll() {
    auto& selection = m_edit.GetSelection();
    // Checked first, so selecting the text leaves the selected shapes and the redo steps as they
    // are.
    if (m_textEditing.IsActive()) {
        m_textEditing.GetEditor().SelectAll();
        return;
    }
    CEditStep::DropRedoSteps(m_edit);
    const auto gathering = m_edit.GatherRepaints();
    selection.RemoveAll();
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    // By now the old selection is gone: without an active layer the command ends with nothing
    // selected.
    if (layer == nullptr) return;
    // Runs from the tail to the head, the reverse of SelectSpecial, so the shapes join the
    // selection last one first.
    for (POSITION pos = layer->GetShapes().GetTailPosition(); pos != nullptr;) {
        CVxShape* shape = layer->GetShapes().GetPrev(pos);
        // Text that the display settings hide is left out, so that later commands do not act on
        // shapes the user cannot see. MeetsCriteria keeps the same rule.
        if (drawing->GetDisplaySettings().m_hideText != 0 && IsText(shape)) continue;
        // Added as a click adds a shape (a partner comes in its own turn): the change is told,
        // and the duplicate offset starts over.
        m_edit.SelectShape(shape, true, true);
    }
}

void CSelectionCommands::OnSelectNone() {
    if (m_textEditing.IsActive()) {
        // Collapses the text selection to the caret: with all three positions equal nothing stays
        // selected, and the caret does not move.
        const int caret = m_textEditing.GetEditor().GetCaret();
        m_textEditing.GetEditor().SetSelection(caret, caret, caret);
        m_textEditing.GetEditor().Refresh();
        return;
    }
    // Recorded before DeselectAll, while the selection is still there to be recorded.
    CEditStep::RecordStepUnmarked(m_edit, IDS_ACTION_RESELECT);
    m_edit.DeselectAll();
}

void CSelectionCommands::OnUpdateLock(CCmdUI* pCmdUI) {
    // Off while the datum tool is current or a pick is pending. A selection with both locked and
    // unlocked shapes enables Lock and Unlock together.
    const bool free = m_tools.GetCurrentTool() != ID_TOOL_DATUM && !m_tools.IsPickPending();
    pCmdUI->Enable(free && AnySelected(m_edit.GetSelection(), false));
}

void CSelectionCommands::OnUpdateUnlock(CCmdUI* pCmdUI) {
    const bool free = m_tools.GetCurrentTool() != ID_TOOL_DATUM && !m_tools.IsPickPending();
    pCmdUI->Enable(free && AnySelected(m_edit.GetSelection(), true));
}

void CSelectionCommands::OnUpdateNeedsShapes(CCmdUI* pCmdUI) {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    const CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    // The order matters: the layer is tested for null before its shapes are read.
    pCmdUI->Enable(m_tools.GetCurrentTool() != ID_TOOL_DATUM && layer != nullptr && !layer->GetShapes().IsEmpty());
}

// The criteria add up: a shape must pass each one in use, and those not in use are ignored. The
// document must exist; SelectSpecial ensures this by calling only when it has found an active
// layer.
bool CSelectionCommands::MeetsCriteria(CVxShape* shape, const SelectCriteria& criteria) const {
    const CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing->GetDisplaySettings().m_hideText != 0 && IsText(shape)) return false;
    switch (criteria.kind) {
    case 0:
        break;
    case 1:
        if (!IsText(shape)) return false;
        break;
    case 2:
        // Sub-kind 0 cannot go through the table, where its row has no class and would refuse
        // every shape. For dimensions, row 0 names a base class and the table serves.
        if (criteria.subKind == 0
                ? !IsGeneralShape(shape)
                : !MeetsSubKind(shape, kGeneralSubKinds, std::size(kGeneralSubKinds), criteria.subKind)) {
            return false;
        }
        break;
    case 3:
        if (!MeetsSubKind(shape, kDimensionSubKinds, std::size(kDimensionSubKinds), criteria.subKind)) return false;
        break;
    // An unknown kind selects nothing rather than everything.
    default:
        return false;
    }
    const bool group = IsKindOfNamed(shape, "CVxGroupShape");
    const PenModel* pen = shape->GetPen();
    // A missing pen matters only when a pen criterion is in use, and then the shape fails, even if
    // "none" is wanted.
    if (criteria.pen.use && (group || pen == nullptr || !MeetsPaint(*pen, criteria.pen))) return false;
    // Only the dash bits of the style are compared; the other bits may differ.
    if (criteria.useDash && (group || pen == nullptr || (pen->style & PenModel::kDashMask) != criteria.dash))
        return false;
    if (criteria.useWidth && (group || pen == nullptr || pen->width != criteria.width)) return false;
    // A group has no fill of its own: a fill criterion passes it over, as the pen's do.
    const FillModel* fill = shape->GetFill();
    if (criteria.fill.use && (group || fill == nullptr || !MeetsPaint(*fill, criteria.fill))) return false;
    for (int i = 0; i < 5; ++i) {
        // Each info field in use must be equal to the wanted value; a partial match is not enough.
        if (criteria.useInfo[i] && criteria.info[i] != shape->GetInfo(i)) return false;
    }
    return true;
}

void CSelectionCommands::OnSelectSpecial() {
    CSelectSpecialDlg dlg(*m_edit.GetDocument(), &m_window.GetWnd());
    // The return value is not needed here, as SelectSpecial itself beeps when nothing matches.
    if (dlg.DoModal() == IDOK) SelectSpecial(dlg.GetCriteria());
}

// Replaces the selection with the matching shapes and returns whether there are any. The old
// selection is dropped before the search, so it is lost even when nothing matches.
bool CSelectionCommands::SelectSpecial(const SelectCriteria& criteria) {
    CEditStep::DropRedoSteps(m_edit);
    const auto gathering = m_edit.GatherRepaints();
    m_edit.DeselectAll();
    CKestraneDoc* drawing = m_edit.GetDocument();
    CLayer* layer = drawing != nullptr ? drawing->GetActiveLayer() : nullptr;
    if (layer != nullptr) {
        // One set serves the whole walk and is passed to each SelectShape call, so it must be
        // declared outside the loop.
        CEditingContext::SelectedSet selected;
        for (POSITION pos = layer->GetShapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = layer->GetShapes().GetNext(pos);
            if (MeetsCriteria(shape, criteria)) m_edit.SelectShape(shape, true, false, &selected);
        }
    }
    // Judges by the selection itself, not by a count of matches. Without a document the method
    // returns false silently.
    if (!m_edit.GetSelection().IsEmpty()) return true;
    if (drawing != nullptr) CPrompts::Current().Beep(MB_OK);
    return false;
}

