// CGrabberLoop: the grabber of one drawing view (its tool, or the space bar held over the view),
// which pans the drawing while the button is held. It owns the mouse until the release and always
// lets it go. It does not own the view: the view owns it.
#pragma once

class CToolPrompts;
class IDrawingWindow;

class CGrabberLoop {
public:
    CGrabberLoop(IDrawingWindow& window, CToolPrompts& prompts) : m_window(window), m_prompts(prompts) {}

    // Scrolls the view by each move of the pointer until the release; then, unless the space bar
    // is held, the pick mode in force ends.
    void Track();

private:
    IDrawingWindow& m_window;
    CToolPrompts& m_prompts;
};
