// CSelectionEditCommands: edits of the drawing view's selection as a whole. Aligning moves each
// unlocked shape's reference point (by the alignment flags) to the target, or to its nearest grid
// point without one; distributing spreads the reference points evenly along the middle line of
// their bounds, in selection order, or along a line the user draws; flipping turns each shape
// about its own centre; turning rotates by any angle, back to zero, and the quarter-turn command
// by 90 degrees. The align and distribute picks are asked and answered here. Every edit that can
// break a link to a locked shape is undone completely, with a message, when the links cannot
// follow. The group does not own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include "shapes/LongPoint.h"

#include <cstdint>
#include <functional>

class CEditingContext;
class CToolPrompts;
class CSelectionMover;
class CSnapper;

class CSelectionEditCommands : public CCmdTarget {
public:
    CSelectionEditCommands(CEditingContext& edit, CToolPrompts& prompts, CSelectionMover& mover,
                           CSnapper& snapper)
        : m_edit(edit), m_prompts(prompts), m_mover(mover), m_snapper(snapper) {}

    void AlignSelectionTo(const LongPoint* target);
    // Aligns as the settings in force say: to an object or a point clicked next (a pick), or
    // each shape to its nearest grid point.
    void AlignAgain();
    // The click of the align picks (view pixels): the clicked object's point by the alignment
    // flags (Alt: the member of a group under it; a miss leaves the question open), or the
    // clicked point, snapped unless Ctrl is held. The pick ends and the selection aligns to it.
    void AlignToPick(const POINT& press);
    // Leaves the window to repaint when its caller lets it: the alignment palette's command hides
    // the pointer's marks around it and repaints at once.
    void DistributeSelection(bool byDatum, bool vertical);
    // Asks for the line to distribute the selection along, drawn from the next click.
    void AskForDistributionLine();
    // Distributes along the line drawn from that click: trackLine runs the line tool (which moves
    // the shapes as it finishes), true when the line was finished. The pick ends either way; a
    // cancelled line changes nothing.
    void DistributeAlongLine(const std::function<bool()>& trackLine);
    // Kind 0 horizontal, 1 vertical; a pending pick ends first.
    void FlipSelection(int kind);
    // Turns every unlocked selected shape by angle (16.16 degrees) about its centre (centreMode
    // 0), its datum (1) or *point (2); a dimension tied to an unselected shape stays. Records no
    // undo step and marks nothing: the caller's edit step does both; false when the vertex links
    // could not follow.
    bool RotateSelection(int32_t angle, int16_t centreMode, const LongPoint* point);
    // Turns every selected shape back to angle 0 about its centre under its undo step; shapes
    // tied to each other refuse it with a beep.
    void RotateSelectionToZero();
    // The quarter turn (Shift: the other way; Alt: about each datum) under its undo step.
    afx_msg void OnRotate90();

private:
    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CSelectionMover& m_mover;
    CSnapper& m_snapper;

    DECLARE_MESSAGE_MAP()
};
