// The state of the drawing view's cursor decorations: the inverted crosshair (with the ruler
// markers), the prompt image that takes the system cursor's place, and the drag image. Each is
// shown and hidden by counted requests, so that code drawing into the view or tracking the mouse
// hides them and shows them again at any depth; a decoration changes on the screen only when its
// count goes from 0 to 1 or back.
#pragma once

#include "shapes/LongPoint.h"

#include <afxwin.h>

#include <cstdint>

class CShowCount {
public:
    // Counts a show (true) or hide request; true when this one changes the screen: the first
    // show, or the hide that brings the count back to 0.
    bool Request(bool show);
    int Get() const { return m_count; }

private:
    int m_count = 0;
};

struct CursorDecorations {
    CShowCount crosshair;
    CShowCount imageCursor;
    CShowCount dragImage;
    // Where the crosshair was last drawn (client pixels).
    CPoint crosshairPoint{-1, -1};
    // Set while the prompt image is dragged in place of the hidden system cursor.
    bool imageCursorShown = false;
    // Set while the view asked to hear of the mouse leaving it.
    bool trackingLeave = false;
    // The snapped drawing point last shown, and the client point of the cursor.
    LongPoint lastShownPosition{INT32_MIN, INT32_MIN};
    CPoint lastCursorPoint{0, 0};
};
