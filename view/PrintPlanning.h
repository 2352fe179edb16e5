// Print planning: which sheets a print of a drawing needs, the part of the drawing each sheet
// shows, and the scale from points to printer pixels. Free functions of the document alone;
// drawing coordinates are 16.16 points, sheets are counted from 1.
#pragma once

#include "shapes/LongPoint.h"

#include <windows.h>

#include <cstdint>

class CKestraneDoc;

// What prints: every layer, the active layer only, or each layer as a slide.
enum PrintKind : int32_t { kPrintAllLayers = 0, kPrintActiveLayer = 1, kPrintSlides = 2 };

// The part of the drawing one sheet shows: the drawing point at the sheet's top-left corner and,
// for slides, the layer (0-based, before the master is counted).
struct PrintedSheet {
    LongPoint origin;
    int layer = 0;
};

// The sheets a print of the drawing needs (at least 1, at most the 16-bit page range).
UINT PrintSheetCount(const CKestraneDoc& drawing, int32_t kind, bool slidesFit, bool slidesMaster);
// The part of the drawing that sheet page shows.
PrintedSheet PlanSheet(const CKestraneDoc& drawing, int32_t kind, bool slidesFit, UINT page);
// Printer pixels per point: a reduced slide fits the whole drawing on the sheet; otherwise the
// drawing prints at its size (a metric point is 1/71.12 inch).
double PrintScale(const CKestraneDoc& drawing, bool slidesFit, int logPixelsX, int horzRes, int vertRes);
