// The Arrange menu and the alignment buttons: stacking order within the active layer, grouping,
// rotation by the dialog or back to zero, flips, alignment and distribution (with the pick-mode
// clicks that answer them) and the border position of the pens.
#include "view/KestraneView.h"

#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"
#include "view/AlignmentSettings.h"
#include "view/ViewDialogs.h"
#include "view/tools/DistributeSketcher.h"
#include "view/tools/LineSketcher.h"

namespace {

// The undo action names are reached by their distance from IDS_ACTION_RESELECT, so these constants
// hold only while the string ids keep their present order.
constexpr int kActionBringToFront = IDS_ACTION_RESELECT + 4;
constexpr int kActionSendToBack = IDS_ACTION_RESELECT + 5;
constexpr int kActionMoveForward = IDS_ACTION_RESELECT + 6;
constexpr int kActionMoveBack = IDS_ACTION_RESELECT + 7;
constexpr int kActionPenChange = IDS_ACTION_RESELECT + 12;
constexpr int kActionGroup = IDS_ACTION_RESELECT + 15;
constexpr int kActionUngroup = IDS_ACTION_RESELECT + 16;
constexpr int kActionRotate = IDS_ACTION_ROTATE;
constexpr int kActionRotateToZero = IDS_ACTION_RESELECT + 22;

// OnAlignPick puts this value in a coordinate when no edge flag asks for that axis. Flags 0x04
// alone give x the left edge and leave y at this value.
constexpr int32_t kUnchanged = INT32_MIN;  // 0x80000000: this axis stays

// Moves the shape at pos to just before (toward the head) or after the anchor.
void MoveNextTo(CTypedPtrList<CObList, CVxShape*>& shapes, POSITION pos, POSITION anchor, bool before) {
    // The pointer is read before RemoveAt, which frees the list node but not the shape. Afterwards
    // pos is dead, so callers must have stepped past it, and the anchor must be the position of
    // another shape.
    CVxShape* shape = shapes.GetAt(pos);
    shapes.RemoveAt(pos);
    if (before)
        shapes.InsertBefore(anchor, shape);
    else
        shapes.InsertAfter(anchor, shape);
}

// The top-level shape under the press, or with enterGroups the innermost member under it.
CVxShape* HitShape(CLayer& layer, const POINT& press, const CMapper& mapper, bool skipText, bool enterGroups) {
    CVxShape* hit = layer.HitTest(press, mapper, skipText, nullptr);
    if (!enterGroups) return hit;
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(hit)) {
        // A press that hits no member falls through to the group itself. A null hit also ends up
        // there, since the cast of null gives null.
        if (CVxShape* member = group->HitMember(press, mapper, TRUE)) return member;
    }
    return hit;
}

}  // namespace

// -- Stacking ------------------------------------------------------------------------------------

void CKestraneView::OnBringToFront() {
    CLayer* layer = GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    PushUndo(kActionBringToFront);
    DeselectFiltered(1);
    auto& shapes = layer->m_shapes;
    // The head of the list is the front. The anchor is the first unselected shape from the head;
    // selected shapes before it are already in front and stay. Each later one goes directly before
    // the anchor, which keeps their order among themselves: A, s1, B, s2 becomes s1, A, B, s2 and
    // then s1, s2, A, B.
    POSITION anchor = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        // GetNext moves pos on before the shape is moved, because MoveNextTo frees the node at
        // here.
        CVxShape* shape = shapes.GetNext(pos);
        const bool selected = m_selection.Find(shape) != nullptr;
        if (anchor == nullptr) {
            if (!selected) anchor = here;
            continue;
        }
        if (!selected) continue;
        MoveNextTo(shapes, here, anchor, true);
        InvalidateShape(shape, true);
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

// Mirrors OnBringToFront from the tail: the anchor is the last unselected shape, and selected
// shapes are put directly after it. Going backwards keeps their order: s1, A, s2, B becomes s1, A,
// B, s2 and then A, B, s1, s2.
void CKestraneView::OnSendToBack() {
    CLayer* layer = GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    PushUndo(kActionSendToBack);
    DeselectFiltered(1);
    auto& shapes = layer->m_shapes;
    POSITION anchor = nullptr;
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetPrev(pos);
        const bool selected = m_selection.Find(shape) != nullptr;
        if (anchor == nullptr) {
            if (!selected) anchor = here;
            continue;
        }
        if (!selected) continue;
        MoveNextTo(shapes, here, anchor, false);
        InvalidateShape(shape, true);
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

// Each selected shape passes the nearest unselected one in front of it. That one stays the
// reference until another unselected shape is met, so a run of selected shapes moves as a block:
// A, s1, s2, B becomes s1, s2, A, B. Selected shapes already at the head have nothing to pass and
// stay.
void CKestraneView::OnMoveForwardOne() {
    CLayer* layer = GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    PushUndo(kActionMoveForward);
    DeselectFiltered(1);
    auto& shapes = layer->m_shapes;
    POSITION above = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetNext(pos);
        if (m_selection.Find(shape) == nullptr) {
            above = here;
        } else if (above != nullptr) {
            MoveNextTo(shapes, here, above, true);
            InvalidateShape(shape, true);
        }
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

// The same step towards the tail, walked from the tail so that a run again passes one unselected
// shape as a block: A, s1, s2, B becomes A, B, s1, s2.
void CKestraneView::OnMoveBackOne() {
    CLayer* layer = GetDocument()->GetActiveLayer();
    if (layer == nullptr) return;
    PushUndo(kActionMoveBack);
    DeselectFiltered(1);
    auto& shapes = layer->m_shapes;
    POSITION below = nullptr;
    for (POSITION pos = shapes.GetTailPosition(); pos != nullptr;) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetPrev(pos);
        if (m_selection.Find(shape) == nullptr) {
            below = here;
        } else if (below != nullptr) {
            MoveNextTo(shapes, here, below, false);
            InvalidateShape(shape, true);
        }
    }
    GetDocument()->SetModifiedFlag(TRUE);
}

// -- Groups ----------------------------------------------------------------------------------------

void CKestraneView::OnGroup() {
    CKestraneDoc* drawing = GetDocument();
    if (drawing->GetActiveLayer() == nullptr) return;
    PushUndo(kActionGroup);
    if (m_selection.GetCount() == 2) {
        // A shape and its own area read-out: the read-out is attached instead.
        CVxShape* a = m_selection.GetHead();
        CVxShape* b = m_selection.GetTail();
        // Either of the two may be the read-out, so the second pass tries them swapped. A match
        // returns with the selection as it was and no group made.
        for (int i = 0; i < 2; ++i, std::swap(a, b)) {
            auto* area = dynamic_cast<CVxArea*>(a);
            if (area != nullptr && area->GetOwner() == b) {
                area->SetShown(true);
                drawing->SetModifiedFlag(TRUE);
                return;
            }
        }
    }
    DeselectFiltered(1);
    auto& shapes = drawing->GetActiveLayer()->m_shapes;
    CObList members;
    // The node of the frontmost member stays in the layer as a place marker while the other
    // members are taken out. Walking the layer, not the selection, gives the members in stacking
    // order whatever order they were selected in.
    POSITION first = nullptr;
    for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr && !m_selection.IsEmpty();) {
        const POSITION here = pos;
        CVxShape* shape = shapes.GetNext(pos);
        POSITION selected = m_selection.Find(shape);
        if (selected == nullptr) continue;
        m_selection.RemoveAt(selected);
        InvalidateShape(shape, true);
        members.AddTail(shape);
        if (first == nullptr)
            first = here;
        else
            shapes.RemoveAt(here);
    }
    // Shapes of the selection the layer does not hold stay out of the group.
    m_selection.RemoveAll();
    if (first == nullptr) return;
    auto* group = new CVxGroupShape(members);
    group->UpdateExtent();
    group->SetDatumIndex(CVxShape::kDatumDefault);
    // The group takes the frontmost member's place, and only then does that member's node go,
    // since InsertBefore needs it. With s1 and s2 selected, A, s1, B, s2 becomes A, group, B.
    shapes.InsertBefore(first, group);
    shapes.RemoveAt(first);
    drawing->UpdateAllViews(nullptr, CKestraneDoc::kHintShape, group);
    drawing->SetModifiedFlag(TRUE);
    SelectShape(group, true);
}

// Takes groups apart and, for other shapes, hides an attached area read-out, which undoes the
// attachment OnGroup makes for a shape and its read-out.
void CKestraneView::OnUngroup() {
    PushUndo(kActionUngroup);
    DeselectFiltered(1);
    CKestraneDoc* drawing = GetDocument();
    CTypedPtrList<CObList, CVxShape*> work;
    // The loop below works on a copy, because DeselectAll empties the selection before the groups
    // are taken apart.
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) work.AddTail(m_selection.GetNext(pos));
    DeselectAll();
    for (POSITION pos = work.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = work.GetNext(pos);
        if (auto* group = dynamic_cast<CVxGroupShape*>(shape)) {
            CObList members;
            group->MoveMembersTo(members);
            drawing->AddShapes(members, group);
            continue;
        }
        if (auto* area = dynamic_cast<CVxDimStr*>(shape->GetAttachedText())) {
            area->SetShown(false);
            InvalidateShape(area, true);
            InvalidateShape(shape, true);
        }
    }
    drawing->SetModifiedFlag(TRUE);
}

// -- Rotation ------------------------------------------------------------------------------------

void CKestraneView::OnArrangeRotate() { SetTool(ID_TOOL_ROTATE); }

void CKestraneView::OnRotateOptions() {
    RotateOptions options;
    // With one shape the dialog starts from its present angle, and the angle typed is the one it
    // ends at. With several, the angle is a turn added to each shape's own.
    if (m_selection.GetCount() == 1) options.angle = m_selection.GetHead()->GetAngle();
    if (!CViewDialogs::Current().RunRotateOptions(options, *GetDocument(), this)) return;
    LongPoint point{0, 0};
    if (options.centre == 2) {
        CRect area;
        GetDrawingArea(area);
        CPoint scroll;
        GetScrollOffset(scroll);
        // The pick starts from the top left corner of the drawing area; adding the scroll offset
        // turns client pixels into drawing pixels.
        const POINT corner = {area.left + scroll.x, area.top + scroll.y};
        CRefPointSketcher pick;
        // A cancelled pick leaves before the pending snapshot is begun, so there is nothing to
        // drop.
        if (!pick.Track(this, &corner, &area, 0)) return;
        point = pick.m_ptPick;
    }
    BeginPendingUndo();
    DeselectFiltered(1);
    int32_t angle = NormalizeAngle(options.clockwise ? -options.angle : options.angle);
    // One shape ends at the typed angle.
    if (m_selection.GetCount() == 1) angle -= m_selection.GetHead()->GetAngle();
    if (RotateSelection(angle, options.centre, &point)) {
        PushPendingUndo(kActionRotate);
        return;
    }
    DropPendingSnapshot(true);
    ShowMessage(IDS_TIED_TO_LOCKED);
}

// Turns each selected shape back by its own angle about its own centre, then lets the links follow
// once all have turned. The whole edit is one undo step, recorded only if the links could follow.
void CKestraneView::OnRotateToZero() {
    BeginPendingUndo();
    DeselectFiltered(1);
    CKestraneDoc* drawing = GetDocument();
    for (POSITION pos = m_selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_selection.GetNext(pos);
        CVxShape* linked = nullptr;
        // Vertex -1 accepts a link at any vertex. Shapes earlier in the selection may have turned
        // by now, so the pending snapshot has to be given up here, not merely left unrecorded.
        if (FindLinkVertex(shape, -1, linked) && IsShapeSelected(linked, true)) {
            // Shapes tied to each other cannot each turn about its own centre.
            DropPendingSnapshot(true);
            drawing->Beep();
            return;
        }
        // Repainted before and after the turn, since the old and the new area can differ.
        InvalidateShape(shape, true);
        shape->Rotate(-shape->GetAngle(), 0, nullptr);
        shape->UpdateLayout(m_mapper);
        shape->UpdateMeasure(GetShapeView());
        InvalidateShape(shape, true);
    }
    if (UpdateSelectionLinks(true)) {
        PushPendingUndo(kActionRotateToZero);
        drawing->SetModifiedFlag(TRUE);
        return;
    }
    DropPendingSnapshot(true);
    ShowMessage(IDS_TIED_TO_LOCKED);
}

void CKestraneView::OnFlipHorizontal() {
    // Ends a waiting alignment or distribution question, so the next press is not taken as its
    // answer.
    EndPickMode();
    FlipSelection(0);
}

void CKestraneView::OnFlipVertical() {
    EndPickMode();
    FlipSelection(1);
}

// -- Alignment and distribution --------------------------------------------------------------------

void CKestraneView::OnAlignTool(UINT nID) {
    // The distribute ids must lie above the align ids, and both sets must run without gaps, as the
    // position within the set selects the action. For distribution, offsets 0 to 3 give (false,
    // false), (false, true), (true, false) and (true, true).
    const auto id = static_cast<int32_t>(nID);
    if (id >= ID_DISTRIBUTE_HORZ) {
        const int k = id - ID_DISTRIBUTE_HORZ;
        DistributeSelection(k >= 2, (k & 1) != 0);
        return;
    }
    // A one-off alignment to a clicked object; the settings in force come back afterwards.
    static constexpr int32_t kFlags[] = {0x04, 0x10, 0x02, 0x08, 0x0A, 0x14};
    // OnAlignPick reads these flags: 0x04 left, 0x10 right, 0x02 top, 0x08 bottom. Both edges of
    // an axis mean its middle, so 0x0A is the middle height and 0x14 the middle width.
    AlignmentSettings::Current().BeginOneOff(1, kFlags[id - ID_ALIGN_LEFT]);
    OnAlignAgain();
}

// Modes 1 and 2 only open a question, and OnAlignPick does the work at the click. Mode 3 needs no
// click and aligns at once with a null target; any other mode does nothing.
void CKestraneView::OnAlignAgain() {
    switch (AlignmentSettings::Current().mode) {
    case 1:
        EnterPickMode(kPickModeAlignObject, IDS_PROMPT_REFERENCE_OBJECT, 0);
        break;
    case 2:
        EnterPickMode(kPickModeAlignPoint, IDS_PROMPT_REFERENCE_POINT, 2);
        break;
    case 3:
        AlignSelectionTo(nullptr);
        break;
    default:
        break;
    }
}

void CKestraneView::OnDistributeOnLine() { EnterPickMode(kPickModeDistribute, 0, 0); }

void CKestraneView::OnAlignPick(const POINT& press) {
    CKestraneDoc* drawing = GetDocument();
    LongPoint target;
    if (m_pickMode == kPickModeAlignObject) {
        CLayer* layer = drawing->GetActiveLayer();
        // With Alt held the reference can be a single member inside a group. No active layer
        // counts as no hit.
        CVxShape* hit = layer != nullptr ? HitShape(*layer, press, m_mapper, drawing->m_hideText != 0, IsKeyDown(VK_MENU))
                                         : nullptr;
        if (hit == nullptr) return;  // the question stays open
        const int32_t flags = AlignmentSettings::Current().flags;
        // The datum flag wins over the edge flags and sets both axes.
        if ((flags & 0x01) != 0) {
            hit->GetDatum(target);
        } else {
            const LongRect& e = *hit->GetExtent();
            auto pick = [](int32_t low, int32_t high, bool first, bool second) {
                // Half the difference is added to the low edge because the sum of two edges could
                // overflow: in 16.16 units, two edges near 20000 add up to more than 32767. Edges
                // 100 and 301 give 200.
                if (first && second) return low + ((high - low) >> 1);
                if (first) return low;
                if (second) return high;
                return kUnchanged;
            };
            target = {pick(e.left, e.right, (flags & 0x04) != 0, (flags & 0x10) != 0),
                      pick(e.top, e.bottom, (flags & 0x02) != 0, (flags & 0x08) != 0)};
        }
    } else {
        m_mapper.DeviceToDocPoint(&target, press);
        // Ctrl takes the point exactly where it was clicked, unsnapped.
        if (!IsKeyDown(VK_CONTROL)) SnapPoint(target, false);
    }
    EndPickMode();
    AlignSelectionTo(&target);
}

void CKestraneView::OnDistributePick(const POINT& press, const RECT& area) {
    BeginPendingUndo();
    // The sketcher gets a pointer to the selection list itself, so the filtering has to come
    // before it is made.
    DeselectFiltered(1);
    m_snapMode = 2;
    CDistributeSketcher line(&m_selection, IsKeyDown(VK_MENU) ? 1 : 0);
    const bool finished = line.Track(this, &press, &area, 0);
    // The question ends whether or not the line was finished; a cancelled line is not asked for
    // again.
    EndPickMode();
    if (!finished) {
        // Nothing moved: the snapshot is forgotten, not read back.
        DropPendingUndo();
        return;
    }
    FinishLinkedEdit(IDS_ACTION_DISTRIBUTE);
}

// -- Border position -------------------------------------------------------------------------------

void CKestraneView::OnBorderPosition(UINT nID) {
    PushUndo(kActionPenChange);
    PenModel pen;
    // The command's distance from ID_PREF_LINE_INSIDE goes into the alignment bits, which start at
    // bit 4: the third id gives 2 << 4, or 0x20. The other style bits keep the default pen's
    // values, not those of the selected shapes.
    pen.style = static_cast<uint8_t>((pen.style & ~PenModel::kAlignMask) | ((nID - ID_PREF_LINE_INSIDE) << 4));
    ApplyToSelection(pen, 0x10);
}
