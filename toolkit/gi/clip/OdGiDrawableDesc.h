#pragma once
// OdGiDrawableDesc: what the selection nodes know of one drawable: the link to
// the description that encloses it (null at the top), its persistent id, the
// drawable, the flags its attribute pass answered and the selection-flags word.
// The vectorizer's live descriptions (OdGiLocalDrawableDesc) and the copies a
// selection processor keeps of collected paths are both descriptions.
//
// The selection-flags word is 0 when a description is pushed; the selection
// processor and the selector set the bits below, and the rectangle intersection
// detector reads kSelectionDone.

#include "runtime/OdaCommon.h"

class OdDbStub;
class OdGiDrawable;

class OdGiDrawableDesc {
public:
    // Bits of selectionFlags.
    enum SelectionFlags : OdUInt32 {
        // Reported or marked done by the reactor: later checks leave it alone.
        kSelectionDone = 0x1,
        // Window modes: some geometry lies outside the window or crosses it;
        // crossing modes: something inside was hit.
        kSelectionHit = 0x2,
        // Window modes: the drawable cannot be window-selected.
        kSelectionNotInWindow = 0x4,
        // Geometry was tested.
        kSelectionTested = 0x8,
        // Geometry was tested since the last end-of-drawable check.
        kSelectionTestedSinceCheck = 0x10,
        // The reactor asked to stop.
        kSelectionStop = 0x20,
        // Set by the owner: report at the next check whatever was hit.
        kSelectionReport = 0x40,
    };

    OdGiDrawableDesc* pParent = nullptr;
    OdDbStub* persistId = nullptr;
    const OdGiDrawable* pDrawable = nullptr;
    OdUInt32 drawableFlags = 0;
    OdUInt32 selectionFlags = 0;

    // Sets bits on every enclosing description (not on this one).
    void markEnclosing(OdUInt32 bits) const
    {
        for (OdGiDrawableDesc* p = pParent; p; p = p->pParent)
            p->selectionFlags |= bits;
    }
};
