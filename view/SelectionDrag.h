// CSelectionDrag: dragging the selection inside one drawing view with the arrow tool. It owns the
// mouse from the press to the release and always lets it go; the selection's outline is drawn with
// XOR and erased by drawing it again, and the measurement read-outs tell the move while it lasts.
// Presses are drawing pixels (client pixels plus the scroll offset); moves are 16.16 drawing
// units. It does not own the view: the view owns it.
#pragma once

#include "shapes/LongPoint.h"

#include <optional>

class CEditingContext;
class CSelectionMover;
class CSnapper;
class IDrawingWindow;
class IScrollingWindow;
class CCursorDecorations;

class CSelectionDrag {
public:
    CSelectionDrag(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit,
                   CSelectionMover& mover, CSnapper& snapper, CCursorDecorations& decorations)
        : m_window(window), m_scrolling(scrolling), m_edit(edit), m_mover(mover), m_snapper(snapper),
          m_decorations(decorations) {}

    // Drags the selection (its first shape only, with alternate) from a press: the point under the
    // pointer snaps to C, E or M's feature, else to an object or the grid (not with Ctrl), and
    // Shift locks the axis at the first movement. The move when the selection moved; nothing when
    // Escape, the right button or a lost capture left it where it was.
    std::optional<LongPoint> Drag(int x, int y, bool alternate);

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;
    CSelectionMover& m_mover;
    CSnapper& m_snapper;
    CCursorDecorations& m_decorations;
};
