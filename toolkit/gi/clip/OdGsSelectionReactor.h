#pragma once
// OdGsSelectionReactor: what the selection nodes tell of the drawables they hit.
// The graphics system implements it; the nodes do not own it.
//
// selected gets the hit's path and the viewport it was seen in, and answers a
// code of the bits below. A reactor that does not take paths answers
// kNotTakingPaths, and then hears of the drawable through selectedDesc.

#include "runtime/OdaCommon.h"

class OdGiDrawableDesc;
class OdGiPathNode;
class OdGiViewport;

class OdGsSelectionReactor {
public:
    // Bits of the code selected answers.
    enum Code : OdUInt32 {
        kStopSelection = 0x1,
        kMarkDone = 0x2,
        kNotTakingPaths = 0x80000000u,
    };

    virtual OdUInt32 selected(const OdGiPathNode& pathNode, const OdGiViewport& viewport) = 0;
    virtual void selectedDesc(const OdGiDrawableDesc& drawableDesc) = 0;

protected:
    OdGsSelectionReactor() = default;
    OdGsSelectionReactor(const OdGsSelectionReactor&) = default;
    OdGsSelectionReactor& operator=(const OdGsSelectionReactor&) = default;
    ~OdGsSelectionReactor() = default;
};
