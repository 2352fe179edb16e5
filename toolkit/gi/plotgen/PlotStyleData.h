#pragma once
// PlotStyleData: the plot-style record, a plain value. The plot generator reads the
// linetype code (0 and 31 solid, 1 to 30 a fixed pattern), the fill code (64 solid,
// 65 to 72 a hatch fill, 73 none), the end and join style codes, the lineweight in
// millimetres (negative: none) and the adaptive-linetype switch.

#include "runtime/OdCmEntityColor.h"

class PlotStyleData {
public:
    // Bits of flags.
    enum Flags : OdUInt16 {
        kDefaultRecord = 0x1,   // the program's static default record
        kGrayscale = 0x2,
        kNotWhite = 0x4,        // the effective colour is not white
    };

    // The defaults of setDefaults.
    PlotStyleData() { setDefaults(); }

    // Colour 0xC2FFFFFF (the object's own colour), flags 0, switch 0, screening 100,
    // both indices -1, linetype 31, fill 73, end style 4, join style 5, value 0,
    // lineweight -1.
    void setDefaults();

    // The program's one default record: setDefaults, then flag kDefaultRecord.
    static const PlotStyleData& defaultRecord();

    OdCmEntityColor color;
    OdUInt16 flags = 0;
    // Non-zero: the linetype pattern starts afresh on every segment.
    OdUInt8 adaptiveLinetype = 0;
    OdInt16 screening = 100;
    OdInt16 firstIndex = -1;
    OdInt16 secondIndex = -1;
    OdUInt16 linetype = 31;
    OdUInt16 fillStyle = 73;
    OdUInt16 endStyle = 4;
    OdUInt16 joinStyle = 5;
    double extraValue = 0.0;
    double lineweight = -1.0;
};
