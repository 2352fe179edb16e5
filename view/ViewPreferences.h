// The preferences that the drawing view reads from the application: "ShowCursorPosition" (the
// position box follows the cursor instead of showing the document's title) and the document
// default "OpenAtCenter" (a new drawing opens scrolled to its middle), both off by default. The
// application sets them when it reads or changes its profile; the view reads them at each use.
#pragma once

struct ViewPreferences {
    bool showCursorPosition = false;
    bool openAtCenter = false;

    static ViewPreferences& Current();
};
