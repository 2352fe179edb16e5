// CShapeListDrag: the arrow tool's Ctrl drag of the selection in one drawing view, which can
// leave the view: dropped in the view it moves the selection (or, with Alt, a duplicate of it);
// dropped on another drawing window it adds a copy there, carried as a shape-list block. It also
// receives such a drop. While it lasts it owns the mouse and always lets it go; the dragged
// extent is a focus rectangle in the main frame, erased by drawing it again. Presses are drawing
// pixels (client pixels plus the scroll offset). It does not own the view: the view owns it.
#pragma once

#include <afxwin.h>

class CClipboardCommands;
class CEditingContext;
class CSelectionMover;
class IDrawingWindow;
class IScrollingWindow;

class CShapeListDrag {
public:
    CShapeListDrag(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit,
                   CSelectionMover& mover, CClipboardCommands& clipboard)
        : m_window(window), m_scrolling(scrolling), m_edit(edit), m_mover(mover), m_clipboard(clipboard) {}

    // Drags the selection's extent (its first shape's only, with alternate) from a press. True
    // when it was dropped somewhere; Escape, the right button or a lost capture leave it.
    bool DragOut(int x, int y, bool alternate);
    // Receives a dropped shape-list block (read, not owned) at a screen point.
    void Drop(HGLOBAL block, const POINT& screen);

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;
    CSelectionMover& m_mover;
    CClipboardCommands& m_clipboard;
};
