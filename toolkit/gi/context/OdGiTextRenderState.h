#pragma once
// OdGiTextRenderState: how one text call asks a font to draw its characters. Made per
// call by the text services and passed to every character.

#include "runtime/OdaCommon.h"

struct OdGiTextRenderState {
    enum Flags : OdUInt16 {
        kVertical = 0x02,
        kUnderline = 0x04,
        kOverline = 0x08,
        kPenUpBox = 0x40,       // boxes count pen-up moves too; measured afresh every time
        kContextBit80 = 0x80,
        kContextBit100 = 0x100,
        kStrikeThrough = 0x200
    };

    OdUInt16 flags = 0;
    // Multiplies each character's advance in x.
    double tracking = 1.0;
    OdUInt16 quality = 50;
};
