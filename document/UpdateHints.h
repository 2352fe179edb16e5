// What a drawing tells its views through UpdateAllViews: the hint says what changed, the hint
// object (where there is one) which shape, report or scroll position. Views read the hints
// without the document.
#pragma once

#include <windows.h>

enum UpdateHint : LPARAM {
    kHintRefresh = 1,
    kHintZoom = 2,
    kHintAttributes = 3,
    kHintDrawingSize = 4,
    kHintActiveLayer = 5,
    kHintClearSelection = 6,
    kHintShape = 7,
    kHintShapeList = 8,
    kHintEndPending = 9,
    kHintShapesLeaving = 10,      // the shapes (a CShapeDeparture) are about to leave a layer's top level
    kHintReportName = 20,         // a report's name changed
    kHintReportDeleted = 21,      // the report (the hint object) is about to leave the drawing
    kHintBeforeRestore = 50,      // the document's contents are about to be read back (undo, revert)
    kHintRestored = 51,           // they have been read back
    kHintApplyNewestFill = 1002,  // the views give the selection the newest fill item
};
