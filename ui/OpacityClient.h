// COpacityClient: what the opacity slider asks of the drawing it works for. The drawing view
// implements it; the slider never sees the view itself.
#pragma once

#include <cstdint>

class COpacityClient {
public:
    // Which of the document's fills a fill opacity goes to.
    enum FillSelector { fillPlain = 0, fillParallel = 1 };

    virtual ~COpacityClient() = default;
    // Sets the fill opacity of the unlocked selected shapes (and the current one), under the undo
    // step of that fill when recordUndo is set.
    virtual void ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) = 0;
    // Sets the pen opacity of the unlocked selected shapes (or the current pen), recording the
    // "Pen Change" undo step first when recordUndo is set.
    virtual void ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) = 0;
};
