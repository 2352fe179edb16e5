// The application preferences that the drawing view reads: "ShowCursorPosition" (the position box
// follows the cursor instead of showing the document's title) and "CrossCursor", off by default. The application
// sets it when it reads or changes its profile; the view reads it at each use.
#pragma once

struct ViewPreferences {
    bool showCursorPosition = false;
    // "CrossCursor": the drawing tools show a crosshair across the drawing.
    bool crossCursor = false;

    static ViewPreferences& Current();
};
