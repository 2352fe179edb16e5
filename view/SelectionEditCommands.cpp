/*
 * Aligns, distributes, flips and turns the selected shapes. A command opens an undo step, changes
 * the shapes one by one and then has the mover bring linked shapes into line, after which the step
 * is finished or given up. Aligning to a picked place takes two calls: AlignAgain starts the pick,
 * and AlignToPick turns the later press into a target. Distribution along a drawn line is split
 * likewise between AskForDistributionLine and DistributeAlongLine. RotateSelection opens no step,
 * so its caller has to.
 */
#include "view/SelectionEditCommands.h"

#include "annotation/VxAssocDim.h"
#include "annotation/VxDimStr.h"
#include "document/Layer.h"
#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/FixedGeometry.h"
#include "shapes/Mapper.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxGroupShape.h"
#include "view/AlignmentSettings.h"
#include "document/KestraneDoc.h"
#include "view/EditStep.h"
#include "shapes/VxShape.h"
#include "view/EditingContext.h"
#include "view/SelectionMover.h"
#include "view/ToolPrompts.h"
#include "view/Snapper.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int32_t kUnchanged = INT32_MIN;  // 0x80000000: this axis stays

// The top-level shape under the press, or with enterGroups the innermost member under it.
CVxShape* HitShape(CLayer& layer, const POINT& press, const CMapper& mapper, bool skipText, bool enterGroups) {
    CVxShape* hit = layer.HitTest(press, mapper, skipText, nullptr);
    if (!enterGroups) return hit;
    // When the press finds no member inside the group, the group itself is the answer.
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(hit)) {
        if (CVxShape* member = group->HitMember(press, mapper, TRUE)) return member;
    }
    return hit;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSelectionEditCommands, CCmdTarget)
    ON_COMMAND(ID_EDIT_ROTATE_90, &CSelectionEditCommands::OnRotate90)
END_MESSAGE_MAP()

void CSelectionEditCommands::AlignSelectionTo(const LongPoint* target) {
    auto& selection = m_edit.GetSelection();
    // The step stays pending while the shapes move; FinishLinkedEdit receives it at the end.
    CEditStep step(m_edit, IDS_ACTION_ALIGN, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    AlignmentSettings& settings = AlignmentSettings::Current();
    const int32_t flags = settings.flags;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        LongPoint r{kUnchanged, kUnchanged};
        // The datum bit wins over the edge bits, which are then not looked at.
        if ((flags & 0x01) != 0) {
            shape->GetDatum(r);
        } else {
            const LongRect& e = *shape->GetExtent();
            // Bits 0x04 and 0x10 stand for the left and right edge, and both together for the
            // middle: an extent from 10 to 30 gives 20. Bits 0x02 and 0x08 do the same for top and
            // bottom below. With neither bit of a pair set, that axis keeps kUnchanged and the
            // shape does not move along it.
            switch (flags & 0x14) {
            case 0x04: r.x = e.left; break;
            case 0x10: r.x = e.right; break;
            case 0x14: r.x = e.left + (e.right - e.left) / 2; break;
            default: break;
            }
            switch (flags & 0x0A) {
            case 0x02: r.y = e.top; break;
            case 0x08: r.y = e.bottom; break;
            case 0x0A: r.y = e.top + (e.bottom - e.top) / 2; break;
            default: break;
            }
        }
        // Without a target each shape snaps its own reference point to the grid, so the shapes may
        // move by different amounts.
        LongPoint g = r;
        if (target != nullptr)
            g = *target;
        else
            m_snapper.SnapToGrid(g);
        // Both points are tested, because a picked target can lack an axis and because snapping
        // may have altered the marker copied into g. Subtracting with the marker would throw the
        // shape far away.
        const LongPoint offset{(g.x == kUnchanged || r.x == kUnchanged) ? 0 : g.x - r.x,
                               (g.y == kUnchanged || r.y == kUnchanged) ? 0 : g.y - r.y};
        // Invalidated before and after the move, so that both the old place and the new one are
        // repainted.
        m_edit.InvalidateShape(shape, true);
        shape->Offset(offset);
        m_edit.InvalidateShape(shape, true);
    }
    m_mover.FinishLinkedEdit(step);
    settings.EndOneOff();
}

// Modes 1 and 2 only ask for a reference; the shapes move when AlignToPick gets the press. Mode 3
// needs no reference and aligns to the grid at once. Any other mode does nothing.
void CSelectionEditCommands::AlignAgain() {
    switch (AlignmentSettings::Current().mode) {
    case 1: m_prompts.EnterPickMode(kPickModeAlignObject, IDS_PROMPT_REFERENCE_OBJECT, kSnapNone); break;
    case 2: m_prompts.EnterPickMode(kPickModeAlignPoint, IDS_PROMPT_REFERENCE_POINT, kSnapObjectsThenGrid); break;
    case 3: AlignSelectionTo(nullptr); break;
    default:
        break;
    }
}

void CSelectionEditCommands::AlignToPick(const POINT& press) {
    CKestraneDoc* drawing = m_edit.GetDocument();
    LongPoint target;
    if (m_prompts.GetPickMode() == kPickModeAlignObject) {
        CLayer* layer = drawing->GetActiveLayer();
        // Hidden text cannot be hit, and Alt reaches into a group for the member under the press.
        // A missing active layer counts as hitting nothing.
        CVxShape* hit = layer != nullptr ? HitShape(*layer, press, m_edit.GetMapper(),
                                                    drawing->GetDisplaySettings().m_hideText != 0, IsKeyDown(VK_MENU))
                                         : nullptr;
        if (hit == nullptr) return;  // the question stays open
        const int32_t flags = AlignmentSettings::Current().flags;
        if ((flags & 0x01) != 0) {
            hit->GetDatum(target);
        } else {
            const LongRect& e = *hit->GetExtent();
            // Reads the bits as AlignSelectionTo does, so a left edge is aligned to a left edge
            // and a middle to a middle. From 10 to 30, the first bit gives 10, the second 30 and
            // both 20; neither leaves the axis alone.
            auto pick = [](int32_t low, int32_t high, bool first, bool second) {
                if (first && second) return low + ((high - low) >> 1);
                if (first) return low;
                if (second) return high;
                return kUnchanged;
            };
            target = {pick(e.left, e.right, (flags & 0x04) != 0, (flags & 0x10) != 0),
                      pick(e.top, e.bottom, (flags & 0x02) != 0, (flags & 0x08) != 0)};
        }
    } else {
        // Snapped while the pick's own snap mode is still in force.
        m_edit.GetMapper().DeviceToDocPoint(&target, press);
        // Ctrl takes the point exactly as pressed.
        if (!IsKeyDown(VK_CONTROL)) m_snapper.SnapPoint(target, false);
    }
    m_prompts.EndPickMode();
    AlignSelectionTo(&target);
}

// Spreads the reference points evenly between the outermost two, and brings them onto one line
// across the other axis. Places are given in selection order and not by position, so shapes
// selected from right to left change sides.
void CSelectionEditCommands::DistributeSelection(bool byDatum, bool vertical) {
    auto& selection = m_edit.GetSelection();
    CEditStep step(m_edit, IDS_ACTION_DISTRIBUTE, CEditStep::Keep::kPending);
    std::vector<CVxShape*> eligible;
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        if (shape->IsLocked() || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) continue;
        CVxShape* linked = nullptr;
        // A dimension linked to a shape is not given a place of its own; it is left to the link
        // update at the end.
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && m_edit.FindLinkVertex(shape, -1, linked)) continue;
        eligible.push_back(shape);
    }
    auto reference = [&](CVxShape* shape) {
        LongPoint p;
        if (byDatum) return shape->GetDatum(p);
        const LongRect& e = *shape->GetExtent();
        return LongPoint(e.left + (e.right - e.left) / 2, e.top + (e.bottom - e.top) / 2);
    };
    // Fewer than two shapes have no line to spread along: they stay where they are.
    if (eligible.size() >= 2) {
        // The bounds start inside out, so the first reference point replaces all four sides.
        LongRect r(INT32_MAX, INT32_MAX, INT32_MIN + 1, INT32_MIN + 1);
        for (CVxShape* shape : eligible) {
            const LongPoint p = reference(shape);
            r = {std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
        }
        // The number of gaps, one less than the shapes. The size check above keeps it from being
        // 0, which the steps below divide by.
        const auto c = static_cast<double>(eligible.size() - 1);
        const int32_t midX = r.left + (r.right - r.left) / 2;
        const int32_t midY = r.top + (r.bottom - r.top) / 2;
        // Centres at (0,0), (10,4) and (40,8), spread horizontally, give a line from (0,4) to
        // (40,4) and a step of 20. They end at 0, 20 and 40 across, all at 4 down.
        const LongPoint start = vertical ? LongPoint(midX, r.top) : LongPoint(r.left, midY);
        const LongPoint end = vertical ? LongPoint(midX, r.bottom) : LongPoint(r.right, midY);
        // Widened to double before subtracting, since the difference of two far-apart 32-bit
        // coordinates may not fit in 32 bits.
        const double sx = (static_cast<double>(end.x) - start.x) / c;
        const double sy = (static_cast<double>(end.y) - start.y) / c;
        for (size_t i = 0; i < eligible.size(); ++i) {
            CVxShape* shape = eligible[i];
            const LongPoint p = reference(shape);
            // Each place is counted from the start and not from the shape before, so the fractions
            // cut off do not add up along the line.
            const LongPoint move(static_cast<int32_t>(std::trunc(i * sx)) + start.x - p.x,
                                 static_cast<int32_t>(std::trunc(i * sy)) + start.y - p.y);
            m_edit.InvalidateShape(shape, true);
            shape->Offset(move);
            m_edit.InvalidateShape(shape, true);
        }
    }
    m_mover.FinishLinkedEdit(step);
}

void CSelectionEditCommands::AskForDistributionLine() { m_prompts.EnterPickMode(kPickModeDistribute, 0, kSnapNone); }

// Moves no shape itself. The step is opened before trackLine is called, so whatever the callback
// does to the shapes belongs to it; a false result means the line was not completed.
void CSelectionEditCommands::DistributeAlongLine(const std::function<bool()>& trackLine) {
    CEditStep step(m_edit, IDS_ACTION_DISTRIBUTE, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    // The pick was entered with snapping off, so the mode for drawing the line is set here, before
    // the tracking starts.
    m_snapper.SetSnapMode(kSnapObjectsThenGrid);
    const bool finished = trackLine();
    m_prompts.EndPickMode();
    if (!finished) {
        // Nothing moved: the snapshot is forgotten, not read back.
        step.GiveUp(false);
        return;
    }
    m_mover.FinishLinkedEdit(step);
}

void CSelectionEditCommands::FlipSelection(int kind) {
    auto& selection = m_edit.GetSelection();
    m_prompts.EndPickMode();
    CEditStep step(m_edit, IDS_ACTION_FLIP, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        shape->Flip(static_cast<uint8_t>(kind), nullptr);
        // Layout, measurement and extent are renewed after the flip and before the repaint is
        // asked for, so the invalidated area is that of the flipped shape.
        shape->UpdateLayout(m_edit.GetMapper());
        shape->UpdateMeasure(m_edit.GetShapeView());
        shape->UpdateExtent();
        m_edit.InvalidateShape(shape, true);
    }
    m_mover.FinishLinkedEdit(step);
}

// Returns what the link update returns. On false the shapes have already been turned, so the
// caller must give up its step to put them back.
bool CSelectionEditCommands::RotateSelection(int32_t angle, int16_t centreMode, const LongPoint* point) {
    auto& selection = m_edit.GetSelection();
    // Read before the first shape turns, so the question asked in the loop is answered from the
    // links as they were at the start.
    const CSelectionLinks links = m_mover.ReadSelectionLinks();
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = selection.GetNext(pos);
        if (shape->IsLocked()) continue;
        // A dimension stays with the shape it measures when that shape stays.
        if (shape->IsKindOf(RUNTIME_CLASS(CVxAssocDim)) && !links.CanMoveWithLinks(shape)) continue;
        m_edit.InvalidateShape(shape, true);
        shape->Rotate(angle, centreMode, point);
        shape->UpdateLayout(m_edit.GetMapper());
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
    }
    return m_mover.UpdateSelectionLinks(false);
}

void CSelectionEditCommands::RotateSelectionToZero() {
    CEditStep step(m_edit, IDS_ACTION_ROTATE_TO_ZERO, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    const CSelectionLinks links = m_mover.ReadSelectionLinks();
    for (POSITION pos = m_edit.GetSelection().GetHeadPosition(); pos != nullptr;) {
        CVxShape* shape = m_edit.GetSelection().GetNext(pos);
        CVxShape* linked = nullptr;
        // The pair may be found after earlier shapes have been turned, so the step is given up
        // with its snapshot read back, unlike the unfinished line in DistributeAlongLine.
        if (links.FindPartner(shape, linked) && links.IsSelected(linked, true)) {
            // Shapes tied to each other cannot each turn about its own centre.
            step.GiveUp();
            CPrompts::Current().Beep(MB_OK);
            return;
        }
        m_edit.InvalidateShape(shape, true);
        // Turning by the negated angle ends at 0: a shape standing at 30 degrees is turned by -30.
        shape->Rotate(-shape->GetAngle(), 0, nullptr);
        shape->UpdateLayout(m_edit.GetMapper());
        shape->UpdateMeasure(m_edit.GetShapeView());
        m_edit.InvalidateShape(shape, true);
    }
    if (m_mover.UpdateSelectionLinks(true)) {
        step.Commit();
        return;
    }
    step.GiveUp();
    m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
}

void CSelectionEditCommands::OnRotate90() {
    auto& selection = m_edit.GetSelection();
    // The pick ends before the snapshot: ending it changes no shape.
    m_prompts.EndTypingAndPick();
    CEditStep step(m_edit, IDS_ACTION_ROTATE, CEditStep::Keep::kPending);
    m_edit.DeselectFiltered(1);
    bool turnable = false;
    // The search stops at the first shape that is not a bitmap. A selection of bitmaps alone is
    // refused, and so is an empty one; a mixed selection goes on.
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr && !turnable;)
        turnable = !selection.GetNext(pos)->IsKindOf(RUNTIME_CLASS(CVxBitmap));
    if (!turnable) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_SELECTION_INCOMPATIBLE);
        return;
    }
    // Shift turns the other way, and Alt below changes the centre mode from 0 to 1.
    const int32_t angle = IsKeyDown(VK_SHIFT) ? -kQuarterTurn : kQuarterTurn;
    if (!RotateSelection(angle, IsKeyDown(VK_MENU) ? 1 : 0, nullptr)) {
        step.GiveUp();
        m_edit.ShowMessage(IDS_TIED_TO_LOCKED);
        return;
    }
    step.Commit();
}
