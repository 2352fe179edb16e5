// CSelectionMover: moving the drawing view's selection (by a vector, by the arrow keys) with its
// feedback while it is dragged, and the vertex links that must follow the shapes that moved. A
// shape tied by a link to a locked shape refuses to follow: the whole edit is then undone from its
// pending snapshot and the user is told why. Offsets are 16.16 drawing units.
//
// Locked shapes never move, and a dimension tied to a shape that is not selected stays behind
// with it. The mover does not own its view (the view owns it) nor the shapes it moves.
#pragma once

#include "view/SelectionLinks.h"

#include <afxwin.h>

#include <cstdint>

class CEditStep;
class CEditingContext;
class CToolPrompts;
class CSnapper;
class CVxShape;

class CSelectionMover {
public:
    CSelectionMover(CEditingContext& edit, CToolPrompts& prompts, CSnapper& snapper)
        : m_edit(edit), m_prompts(prompts), m_snapper(snapper) {}

    // Moves every unlocked selected shape by (dx, dy), the first one only when asked, and marks
    // the document modified. Records no undo step: the callers' edit steps do.
    void MoveSelectionBy(int32_t dx, int32_t dy, bool firstOnly);
    // Whether the arrow keys can move the selection (an unlocked shape that is not an area
    // read-out), and the move by whole grid steps (one pixel each with Ctrl or without a grid)
    // under its undo step; a move the links cannot follow is undone and explained.
    bool CanNudgeSelection() const;
    void NudgeSelection(int dx, int dy);
    // The linked vertices follow shapes that moved: the shape (group members included), or each
    // selected linked shape with the selected shapes before it (all of them with all). False
    // when a link refused to follow (a locked partner); any other failure is thrown on.
    bool UpdateLinksOf(CVxShape* shape);
    bool UpdateSelectionLinks(bool all);
    // The selection and its links read once, for a command that asks about every selected shape
    // or link whether it is selected or can move with its links.
    CSelectionLinks ReadSelectionLinks() const;
    // Commits the step when the selection's links follow; else gives it up (the drawing read
    // back) and explains.
    void FinishLinkedEdit(CEditStep& step);
    // Rubber-band feedback of the selection while it is dragged, drawn with a dotted pen through
    // the view's mapper: outlines (or extent boxes) moved by (dx, dy), or the shapes' rotation
    // tracks.
    void DrawSelectionOutline(CDC* pDC, int32_t dx, int32_t dy, bool boxOnly, bool firstOnly) const;
    void DrawSelectionTrack(CDC* pDC, void* arg) const;

private:
    // A dimension whose measured shape stays behind is not dragged along.
    static bool StaysBehind(const CVxShape* shape, const CSelectionLinks& links);

    CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CSnapper& m_snapper;
};
