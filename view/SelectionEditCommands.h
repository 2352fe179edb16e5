// CSelectionEditCommands: edits of the drawing view's selection as a whole. Aligning moves each
// unlocked shape's reference point (by the alignment flags) to the target, or to its nearest grid
// point without one; distributing spreads the reference points evenly along the middle line of
// their bounds, in selection order; flipping turns each shape about its own centre; turning
// rotates by any angle, and the quarter-turn command by 90 degrees. Every edit that can break a
// link to a locked shape is undone completely, with a message, when the links cannot follow.
// The group does not own its view: the view owns its groups.
#pragma once

#include <afxwin.h>

#include "shapes/LongPoint.h"

#include <cstdint>

class CEditingContext;
class IDrawingWindow;
class CToolPrompts;
class CTextEditingSession;
class CSelectionMover;
class CSnapper;
class CCursorDecorations;

class CSelectionEditCommands : public CCmdTarget {
public:
    CSelectionEditCommands(IDrawingWindow& window, const CEditingContext& edit, CToolPrompts& prompts,
                           CTextEditingSession& textEditing, CSelectionMover& mover, CSnapper& snapper,
                           CCursorDecorations& decorations)
        : m_window(window), m_edit(edit), m_prompts(prompts), m_textEditing(textEditing), m_mover(mover),
          m_snapper(snapper), m_decorations(decorations) {}

    void AlignSelectionTo(const LongPoint* target);
    void DistributeSelection(bool byDatum, bool vertical);
    // Kind 0 horizontal, 1 vertical.
    void FlipSelection(int kind);
    // Turns every unlocked selected shape by angle (16.16 degrees) about its centre (centreMode
    // 0), its datum (1) or *point (2); a dimension tied to an unselected shape stays. Records no
    // undo step; false when the vertex links could not follow.
    bool RotateSelection(int32_t angle, int16_t centreMode, const LongPoint* point);
    // The quarter turn (Shift: the other way; Alt: about each datum) under its undo step.
    afx_msg void OnRotate90();

private:
    IDrawingWindow& m_window;
    const CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CTextEditingSession& m_textEditing;
    CSelectionMover& m_mover;
    CSnapper& m_snapper;
    CCursorDecorations& m_decorations;

    DECLARE_MESSAGE_MAP()
};
