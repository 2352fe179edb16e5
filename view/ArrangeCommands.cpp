/*
 * Carries out the arrange commands on the selection: restacking, grouping, rotating, flipping,
 * aligning and distributing. Stacking, grouping and rotation by options do their work here inside
 * a CEditStep, which ends in Commit or, for a refused rotation, in GiveUp. Flips, alignments and
 * distributions are passed to m_selectionEdits, while tool changes and point picking go through
 * m_tools. Alignment buttons first put their flags into the shared AlignmentSettings and then take
 * the same path as the align-again command. The OnUpdate methods decide from the selection, the
 * current tool and a pending pick whether commands are enabled.
 */
#include "view/ArrangeCommands.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"
#include "ui/RotateOptionsDlg.h"
#include "view/AlignmentSettings.h"
#include "document/KestraneDoc.h"
#include "view/DrawingWindow.h"
#include "view/ToolRunner.h"
#include "view/EditStep.h"
#include "view/EditingContext.h"
#include "view/SelectionEditCommands.h"
#include "view/tools/DistributeSketcher.h"

namespace {

bool IsAreaReadout(const CVxShape* shape) { return shape->IsKindOf(RUNTIME_CLASS(CVxArea)); }

}  // namespace

BEGIN_MESSAGE_MAP(CArrangeCommands, CCmdTarget)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_GROUP, &CArrangeCommands::OnUpdateGroup)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_ALIGN_AGAIN, &CArrangeCommands::OnUpdateAlignAgain)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_DISTRIBUTE_LINE, &CArrangeCommands::OnUpdateDistribute)
    ON_UPDATE_COMMAND_UI_RANGE(ID_DISTRIBUTE_HORZ, ID_DISTRIBUTE_DATUM_VERT, &CArrangeCommands::OnUpdateDistribute)
    ON_UPDATE_COMMAND_UI(ID_ARRANGE_UNGROUP, &CArrangeCommands::OnUpdateUngroup)
    ON_COMMAND(ID_ARRANGE_TO_FRONT, &CArrangeCommands::OnBringToFront)
    ON_COMMAND(ID_ARRANGE_TO_BACK, &CArrangeCommands::OnSendToBack)
    ON_COMMAND(ID_ARRANGE_FORWARD, &CArrangeCommands::OnMoveForwardOne)
    ON_COMMAND(ID_ARRANGE_BACKWARD, &CArrangeCommands::OnMoveBackOne)
    ON_COMMAND(ID_ARRANGE_GROUP, &CArrangeCommands::OnGroup)
    ON_COMMAND(ID_ARRANGE_UNGROUP, &CArrangeCommands::OnUngroup)
    ON_COMMAND(ID_ARRANGE_ROTATE, &CArrangeCommands::OnArrangeRotate)
    ON_COMMAND(ID_ARRANGE_ROTATE_ZERO, &CArrangeCommands::OnRotateToZero)
    ON_COMMAND(ID_ARRANGE_ROTATE_OPTIONS, &CArrangeCommands::OnRotateOptions)
    ON_COMMAND(ID_ARRANGE_FLIP_HORZ, &CArrangeCommands::OnFlipHorizontal)
    ON_COMMAND(ID_ARRANGE_FLIP_VERT, &CArrangeCommands::OnFlipVertical)
    ON_COMMAND(ID_ARRANGE_ALIGN_AGAIN, &CArrangeCommands::OnAlignAgain)
    ON_COMMAND(ID_ARRANGE_DISTRIBUTE_LINE, &CArrangeCommands::OnDistributeOnLine)
    ON_COMMAND_RANGE(ID_ALIGN_LEFT, ID_DISTRIBUTE_DATUM_VERT, &CArrangeCommands::OnAlignTool)
END_MESSAGE_MAP()

// -- Stacking ------------------------------------------------------------------------------------

void CArrangeCommands::OnBringToFront() {
    // The head of the layer's list is the front of the stack. With A, C and D selected in A B C D,
    // the first unselected shape B becomes the anchor, and C and then D are put just ahead of it:
    // A C D B. The selected shapes keep their order among themselves.
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    CEditStep step(m_edit, IDS_ACTION_BRING_TO_FRONT);
    // Runs before the walk, so that only the shapes it leaves selected are moved.
    m_edit.DeselectFiltered(1);
    const auto& shapes = layer->GetShapes();
    POSITION anchor = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        // pos has already moved on to the neighbour when this shape is restacked, so the move does
        // not disturb the walk.
        const POSITION here = pos;
        CVxShape* shape = shapes.GetNext(pos);
        const bool selected = m_edit.GetSelection().Find(shape) != nullptr;
        if (anchor == nullptr) {
            // Selected shapes met before the anchor are in front already and stay where they are.
            // When the whole layer is selected no anchor is found and nothing moves.
            if (!selected) anchor = here;
            continue;
        }
        if (!selected) continue;
        layer->Restack(here, anchor, true);
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CArrangeCommands::OnSendToBack() {
    // The mirror of OnBringToFront, walking from the tail, which is the back. With A, B and D
    // selected in A B C D, C is the anchor; B and then A are put right behind it, giving C A B D,
    // again with their order kept.
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    CEditStep step(m_edit, IDS_ACTION_SEND_TO_BACK);
    m_edit.DeselectFiltered(1);
    const auto& shapes = layer->GetShapes();
    POSITION anchor = nullptr;
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetPrev(pos);
        const bool selected = m_edit.GetSelection().Find(shape) != nullptr;
        if (anchor == nullptr) {
            if (!selected) anchor = here;
            continue;
        }
        if (!selected) continue;
        layer->Restack(here, anchor, false);
        m_edit.InvalidateShape(shape, true);
    }
    step.Commit();
}

void CArrangeCommands::OnMoveForwardOne() {
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    CEditStep step(m_edit, IDS_ACTION_MOVE_FORWARD);
    m_edit.DeselectFiltered(1);
    const auto& shapes = layer->GetShapes();
    // The nearest unselected shape passed so far, which a selected one has to jump. It does not
    // change after a move, so neighbours in the selection jump it together: A B C with B and C
    // selected becomes B A C and then B C A. Selected shapes at the very front have nothing to
    // jump and stay.
    POSITION above = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetNext(pos);
        if (m_edit.GetSelection().Find(shape) == nullptr) {
            above = here;
        } else if (above != nullptr) {
            layer->Restack(here, above, true);
            m_edit.InvalidateShape(shape, true);
        }
    }
    step.Commit();
}

void CArrangeCommands::OnMoveBackOne() {
    CLayer* layer = m_edit.GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    CEditStep step(m_edit, IDS_ACTION_MOVE_BACK);
    m_edit.DeselectFiltered(1);
    const auto& shapes = layer->GetShapes();
    // The nearest unselected shape passed on the way from the tail. With A and B selected in A B
    // C, B goes behind C and then A does, giving C A B; going from the tail keeps a selected run
    // from changing its own order.
    POSITION below = nullptr;
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetPrev(pos);
        if (m_edit.GetSelection().Find(shape) == nullptr) {
            below = here;
        } else if (below != nullptr) {
            layer->Restack(here, below, false);
            m_edit.InvalidateShape(shape, true);
        }
    }
    step.Commit();
}

// -- Groups ----------------------------------------------------------------------------------------

void CArrangeCommands::OnGroup() {
    CKestraneDoc* drawing = m_edit.GetDocument();
    if (drawing->GetActiveLayer() == nullptr) return;
    CEditStep step(m_edit, IDS_ACTION_GROUP);
    if (m_edit.GetSelection().GetCount() == 2) {
        // A shape and its own area read-out: the read-out is attached instead.
        CVxShape* a = m_edit.GetSelection().GetHead();
        CVxShape* b = m_edit.GetSelection().GetTail();
        // The second pass runs with the pair swapped, so the read-out is found whichever of the
        // two comes first in the selection.
        for (int i = 0; i < 2; ++i, std::swap(a, b)) {
            auto* area = dynamic_cast<CVxArea*>(a);
            if (area != nullptr && area->GetOwner() == b) {
                area->SetShown(true);
                step.Commit();
                return;
            }
        }
    }
    m_edit.DeselectFiltered(1);
    CLayer* layer = drawing->GetActiveLayer();
    const auto& shapes = layer->GetShapes();
    CObList members;
    // Walking the layer instead of the selection puts the members in stacking order, whatever
    // order they were selected in. Each one found leaves the selection, so the walk ends early
    // once that is empty.
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr && !m_edit.GetSelection().IsEmpty();) {
        CVxShape* shape = shapes.GetNext(pos);
        POSITION selected = m_edit.GetSelection().Find(shape);
        if (selected == nullptr) continue;
        m_edit.GetSelection().RemoveAt(selected);
        m_edit.InvalidateShape(shape, true);
        members.AddTail(shape);
    }
    // Shapes of the selection the layer does not hold stay out of the group.
    m_edit.GetSelection().RemoveAll();
    // This happens when none of the selected shapes belongs to the active layer; no empty group is
    // made.
    if (members.IsEmpty()) {
        step.Commit();
        return;
    }
    auto* group = new CVxGroupShape(members);
    // The group gets its extent and datum before the layer, the views and the selection are given
    // it.
    group->UpdateExtent();
    group->SetDatumIndex(CVxShape::kDatumDefault);
    layer->GatherIntoGroup(group);
    drawing->UpdateAllViews(nullptr, kHintShape, group);
    m_edit.SelectShape(group, true);
    step.Commit();
}

void CArrangeCommands::OnUngroup() {
    CEditStep step(m_edit, IDS_ACTION_UNGROUP);
    m_edit.DeselectFiltered(1);
    CKestraneDoc* drawing = m_edit.GetDocument();
    // The loop below works from this copy, because the selection itself is cleared before the
    // shapes are taken apart.
    CTypedPtrList<CObList, CVxShape*> work;
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;)
        work.AddTail(m_edit.GetSelection().GetNext(pos));
    m_edit.DeselectAll();
    for (POSITION pos = work.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = work.GetNext(pos);
        if (auto* group = dynamic_cast<CVxGroupShape*>(shape)) {
            CObList members;
            // The members pass through a local list and are handed to the document together with
            // the group they came from. A group is done at this point; its attached text is not
            // looked at.
            group->MoveMembersTo(members);
            drawing->AddShapes(members, group);
            continue;
        }
        // The cast gives null both for a shape without attached text and for text of another
        // class, so such shapes lose no more than their selection.
        if (auto* area = dynamic_cast<CVxDimStr*>(shape->GetAttachedText())) {
            area->SetShown(false);
            m_edit.InvalidateShape(area, true);
            m_edit.InvalidateShape(shape, true);
        }
    }
    step.Commit();
}

// -- Rotation ------------------------------------------------------------------------------------

void CArrangeCommands::OnArrangeRotate() { m_tools.SetTool(ID_TOOL_ROTATE); }

void CArrangeCommands::OnRotateOptions() {
    // The angle (16.16 degrees), its sense and the centre (0 each shape's centre, 1 its datum, 2 a
    // reference point clicked next).
    CRotateOptionsDlg dlg(*m_edit.GetDocument(), &m_window.GetWnd());
    // A single shape offers its present angle for editing; several shapes may differ, so they
    // start from 0.
    dlg.m_angle = m_edit.GetSelection().GetCount() == 1 ? m_edit.GetSelection().GetHead()->GetAngle() : 0;
    dlg.m_clockwise = 0;
    dlg.m_centre = 0;
    if (dlg.DoModal() != IDOK) return;
    const int16_t centre = static_cast<int16_t>(dlg.m_centre);
    LongPoint point{0, 0};
    // The point is picked before the edit step is opened, so giving up the pick leaves no step to
    // undo.
    if (centre == 2 && !m_tools.PickReferencePoint(point)) return;
    CEditStep step(m_edit, IDS_ACTION_ROTATE, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    // Clockwise turns are negative angles, so the typed value changes its sign for them.
    int32_t angle = NormalizeAngle(dlg.m_clockwise != 0 ? -dlg.m_angle : dlg.m_angle);
    // One shape ends at the typed angle.
    if (m_edit.GetSelection().GetCount() == 1) angle -= m_edit.GetSelection().GetHead()->GetAngle();
    if (m_selectionEdits.RotateSelection(angle, centre, &point)) {
        step.Commit();
        return;
    }
    // A refused rotation drops the step instead of committing it, and the message comes after
    // that.
    step.GiveUp();
    m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
}

void CArrangeCommands::OnRotateToZero() { m_selectionEdits.RotateSelectionToZero(); }

void CArrangeCommands::OnFlipHorizontal() { m_selectionEdits.FlipSelection(0); }

void CArrangeCommands::OnFlipVertical() { m_selectionEdits.FlipSelection(1); }

// -- Alignment and distribution --------------------------------------------------------------------

void CArrangeCommands::OnAlignTool(UINT nID) {
    const auto id = static_cast<int32_t>(nID);
    // One handler serves the whole id range, so the alignment ids must lie below
    // ID_DISTRIBUTE_HORZ and the distribution ids from there up.
    if (id >= ID_DISTRIBUTE_HORZ) {
        const int k = id - ID_DISTRIBUTE_HORZ;
        // The shapes move under the pointer's marks: they step aside until the window has
        // repainted.
        m_window.ShowPointerMarks(false);
        // The offset is read as two choices: k = 1 sets only the second argument, k = 2 only the
        // first, and k = 3 both. The distribution ids have to keep that order.
        m_selectionEdits.DistributeSelection(k >= 2, (k & 1) != 0);
        m_window.RepaintNow();
        m_window.ShowPointerMarks(true);
        return;
    }
    // A one-off alignment to a clicked object; the settings in force come back afterwards.
    static constexpr int32_t kFlags[] = {0x04, 0x10, 0x02, 0x08, 0x0A, 0x14};
    // The id's distance from ID_ALIGN_LEFT is the index into the table, so the ids must be
    // consecutive and in the table's order. Distance 0 gives 0x04, left; distance 5 gives 0x14,
    // left and right together, which centres.
    AlignmentSettings::Current().BeginOneOff(1, kFlags[id - ID_ALIGN_LEFT]);
    OnAlignAgain();
}

void CArrangeCommands::OnAlignAgain() { m_selectionEdits.AlignAgain(); }

void CArrangeCommands::OnDistributeOnLine() { m_selectionEdits.AskForDistributionLine(); }

void CArrangeCommands::OnAlignPick(const POINT& press) { m_selectionEdits.AlignToPick(press); }

void CArrangeCommands::OnDistributePick(const POINT& press, const RECT& area) {
    // The line's tool is made once the snapshot is taken and the locked shapes have left the
    // selection; Alt held then spreads them by their datums.
    m_selectionEdits.DistributeAlongLine([&] {
        // press and area are captured by reference, so this callback may run only while
        // OnDistributePick is still active.
        CDistributeSketcher line(&m_edit.GetSelection(), IsKeyDown(VK_MENU) ? 1 : 0);
        return m_tools.TrackTool(line, &press, &area, 0);
    });
}

// -- Enabling ------------------------------------------------------------------------------------

void CArrangeCommands::OnUpdateGroup(CCmdUI* pCmdUI) {
    // A lone group is left out, since grouping it would only wrap it once more; a group selected
    // along with other shapes can be grouped.
    const bool singleGroup = m_edit.GetSelection().GetCount() == 1 &&
                             m_edit.GetSelection().GetHead()->IsKindOf(RUNTIME_CLASS(CVxGroupShape));
    pCmdUI->Enable(!m_edit.GetSelection().IsEmpty() && !singleGroup && m_tools.HasEditableSelection() &&
                   m_tools.GetCurrentTool() != ID_TOOL_DATUM && !m_tools.IsPickPending());
}

void CArrangeCommands::OnUpdateUngroup(CCmdUI* pCmdUI) {
    bool can = false;
    // One suitable unlocked shape is enough, so the loop stops at the first: a group, or a shape
    // other than an area read-out that has a dimension string.
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr && !can;) {
        const CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        if (shape->IsLocked()) continue;
        can = shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape)) ||
              (!IsAreaReadout(shape) && shape->GetDimStr() != nullptr);
    }
    pCmdUI->Enable(can && m_tools.GetCurrentTool() != ID_TOOL_DATUM && !m_tools.IsPickPending());
}

void CArrangeCommands::OnUpdateAlignAgain(CCmdUI* pCmdUI) {
    // Mode 0 is the initial value, so the command stays disabled until an alignment mode has been
    // set.
    pCmdUI->Enable(AlignmentSettings::Current().mode != 0 && m_tools.HasEditableSelection());
}

void CArrangeCommands::OnUpdateDistribute(CCmdUI* pCmdUI) {
    int count = 0;
    // Distribution needs two shapes that can move, so counting stops there and a large selection
    // is not walked to its end.
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr && count < 2;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        // A dimension tied to another shape follows that shape, not the distribution.
        CVxShape* linked = nullptr;
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && m_edit.FindLinkVertex(shape, -1, linked)) continue;
        ++count;
    }
    pCmdUI->Enable(count > 1);
}
