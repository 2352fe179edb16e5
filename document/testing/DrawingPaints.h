// Test support: a drawing painted as its window paints it scrolled to its top left, at its own
// zoom and at zooms below and above one, into a surface the size of a small window. Mutation runs
// paint every input that opens with it, so that what a paint costs is guarded as the opening is.
#pragma once

#include <functional>

class CKestraneDoc;
class CLayer;

// Calls paint at the drawing's saved zoom, then at 1/8, 1, 8 and 32 times; the zoom is left as
// it was, and the drawing is not marked modified.
void AtEachZoom(CKestraneDoc& drawing, const std::function<void()>& paint);

// Paints the drawing's layers (only the one given, when given: a layer read alone, drawn in the
// drawing) at each zoom into a 400 x 300 surface. GDI+ must be running.
void PaintAtZooms(CKestraneDoc& drawing, const CLayer* only = nullptr);
