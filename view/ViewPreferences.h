// The application preference that the drawing view reads: "ShowCursorPosition" (the position box
// follows the cursor instead of showing the document's title), off by default. The application
// sets it when it reads or changes its profile; the view reads it at each use.
#pragma once

struct ViewPreferences {
    bool showCursorPosition = false;

    static ViewPreferences& Current();
};
