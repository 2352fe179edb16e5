// CMarqueeLoop: the selection rectangle of the arrow tool and of the rectangle tools in one drawing
// view. It owns the mouse from the press to the release and always lets it go; the rectangle is
// drawn with XOR and erased by drawing it again. Points are drawing pixels (client pixels plus the
// scroll offset). It selects through the editing context; it does not own the view: the view owns
// it.
#pragma once

#include <afxwin.h>

class CEditingContext;
class CTextEditingSession;
class IDrawingWindow;
class IScrollingWindow;
class CCursorDecorations;

class CMarqueeLoop {
public:
    CMarqueeLoop(IDrawingWindow& window, IScrollingWindow& scrolling, CEditingContext& edit,
                 CTextEditingSession& textEditing, CCursorDecorations& decorations)
        : m_window(window), m_scrolling(scrolling), m_edit(edit), m_textEditing(textEditing),
          m_decorations(decorations) {}

    // A press and release without movement selects what lies at the press point; Shift keeps
    // (and adds to) the selection; Alt, when it decides, selects the shapes the rectangle touches.
    // In a text being edited, a press without Shift collapses the text's selection instead.
    void Track(const POINT& start, bool touching, bool altDecides);

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CEditingContext& m_edit;
    CTextEditingSession& m_textEditing;
    CCursorDecorations& m_decorations;
};
