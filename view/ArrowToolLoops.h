// CArrowToolLoops: the arrow tool's modal loops in one drawing view: the selection rectangle,
// dragging the selection (in the view or out to another drawing window), and the grabber that pans
// the drawing. Each owns the mouse from its start to its end and always releases it; feedback is
// drawn with XOR (or DrawFocusRect) and erased by drawing it again. Presses are in drawing pixels
// (client pixels plus the scroll offset). The loops work on the view's selection and document;
// they do not own the view: the view owns them.
#pragma once

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class CClipboardCommands;
class CToolPrompts;
class CTextEditingSession;
class CSelectionMover;
class CSnapper;
class CCursorDecorations;

class CArrowToolLoops {
public:
    CArrowToolLoops(IDrawingWindow& window, const CEditingContext& edit, CToolPrompts& prompts,
                    CTextEditingSession& textEditing, CSelectionMover& mover, CSnapper& snapper,
                    CCursorDecorations& decorations, CClipboardCommands& clipboard)
        : m_window(window), m_edit(edit), m_prompts(prompts), m_textEditing(textEditing), m_mover(mover),
          m_snapper(snapper), m_decorations(decorations), m_clipboard(clipboard) {}

    // A press and release without movement selects what lies at the press point; Shift keeps
    // (and adds to) the selection; Alt, when it decides, selects the shapes the rectangle touches.
    void TrackMarquee(const POINT& start, bool touching, bool altDecides);
    // Drags the selection from a press; Shift locks the axis at the first movement. True when it
    // moved; Escape, the right button or a lost capture leave it.
    bool DragSelection(int x, int y, bool alternate);
    // The Ctrl drag: moves the selection, duplicates it with Alt, or drops a copy on another
    // drawing window.
    bool DragSelectionOut(int x, int y, bool alternate);
    // Receives a dropped shape-list block (read, not owned) at a screen point.
    void DropShapeList(HGLOBAL block, const POINT& screen);
    // Pans the drawing while the button is held.
    void TrackGrabber();

private:
    IDrawingWindow& m_window;
    const CEditingContext& m_edit;
    CToolPrompts& m_prompts;
    CTextEditingSession& m_textEditing;
    CSelectionMover& m_mover;
    CSnapper& m_snapper;
    CCursorDecorations& m_decorations;
    CClipboardCommands& m_clipboard;
};
