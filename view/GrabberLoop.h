// CGrabberLoop: the grabber of one drawing view (its tool, or the space bar held over the view),
// which pans the drawing while the button is held. It owns the mouse until the release and always
// lets it go. It does not own the view: the view owns it.
#pragma once

class CToolPrompts;
class IDrawingWindow;
class IScrollingWindow;
class CCursorDecorations;

class CGrabberLoop {
public:
    CGrabberLoop(IDrawingWindow& window, IScrollingWindow& scrolling, CToolPrompts& prompts,
                 CCursorDecorations& decorations)
        : m_window(window), m_scrolling(scrolling), m_prompts(prompts), m_decorations(decorations) {}

    // Scrolls the view by each move of the pointer until the release; then, unless the space bar
    // is held, the pick mode in force ends.
    void Track();

private:
    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    CToolPrompts& m_prompts;
    CCursorDecorations& m_decorations;
};
