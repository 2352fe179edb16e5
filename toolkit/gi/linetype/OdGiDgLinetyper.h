#pragma once
// OdGiDgLinetyper ("OdGiDgLinetyper"): the linetyper node for compound linetypes.
// It behaves as OdGiLinetyper and reads the linetype's description through
// dgLinetypeTraits instead of a dash list.

#include "gi/linetype/OdGiLinetyper.h"

class OdGiDgLinetypeTraits;

class OdGiDgLinetyper : public OdGiLinetyper {
    OD_RX_DECLARE_CLASS(OdGiDgLinetyper)

    virtual OdGiDgLinetypeTraits& dgLinetypeTraits() = 0;

    // Registers the class under OdGiLinetyper (313 when registered already);
    // unregisters it (255 when not registered).
    static void rxInit();
    static void rxUninit();
    // 255 when the class is not registered (or, inside, the transform's or the
    // clipper's); OdError_NotThatKindOfClass when it makes something else.
    static OdSmartPtr<OdGiDgLinetyper> createObject();
};
typedef OdSmartPtr<OdGiDgLinetyper> OdGiDgLinetyperPtr;
