// What Move Object acts on while it is open: the drawing view's selection, moved at once by its
// Apply buttons. The view's transform commands implement it; the dialog never sees the view.
#pragma once

#include "shapes/LongPoint.h"

class CMoveTarget {
public:
    virtual ~CMoveTarget() = default;
    // Moves the selection by a 16.16 offset, or a copy of it, into the layer of that index (-1:
    // the active layer); false when the move was refused and undone.
    virtual bool MoveSelectionNow(const LongPoint& offset, bool copy, int layer) = 0;
    // The selection's reference corner (16.16, from the zero point); false with nothing to move.
    virtual bool GetMoveReference(LongPoint& out) const = 0;
};
