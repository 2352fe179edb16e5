#pragma once
// OdCmEntityColor: a drawable's colour as one 32-bit value. The high byte is the colour
// method, which says how the colour is chosen; the rest depends on the method:
//   0xC2 (true colour)            red in bits 16-23, green in 8-15, blue in 0-7;
//   0xC3, 0xC7 (index), 0xC4      a 16-bit value in bits 0-15, bits 16-23 zero;
//   0xC0, 0xC1, 0xC8              nothing (all other bits zero).
// Methods 0xC5 (index 7, accepted on input only) and 0xC6 are never stored. Every setter
// either succeeds or throws OdError eInvalidInput with the value unchanged.
//
// The 256-entry index palette maps colour indices to RGB. It comes in two forms, one for
// dark and one for light backgrounds, as arrays of OdColorRef.

#include "runtime/OdaCommon.h"

// A colour with red in the lowest byte, then green, then blue, then a zero byte.
typedef OdUInt32 OdColorRef;

inline constexpr OdColorRef odRgb(OdUInt8 red, OdUInt8 green, OdUInt8 blue)
{
    return OdColorRef(red) | OdColorRef(green) << 8 | OdColorRef(blue) << 16;
}

class OdCmEntityColor {
public:
    enum ColorMethod : OdUInt8 {
        kByLayer = 0xC0,       // the layer's colour; reported index 256
        kByBlock = 0xC1,       // the enclosing block's colour; reported index 0
        kTrueColor = 0xC2,     // RGB in bits 0-23
        kByIndex = 0xC3,       // colour index
        kByValue = 0xC4,       // a 16-bit value; reported index 7
        kIndexSeven = 0xC5,    // input only: stored as index 7 under kByIndex
        kInvalidMethod = 0xC6,
        kByIndexBased = 0xC7,  // colour index
        kNone = 0xC8           // no colour; reported index 257
    };

    // True-colour black (0xC2000000).
    OdCmEntityColor() = default;
    // The word 0, no method at all: what a holder answers for a colour it was never given.
    static OdCmEntityColor cleared()
    {
        OdCmEntityColor color;
        color.m_value = 0;
        return color;
    }

    OdUInt32 color() const { return m_value; }
    ColorMethod colorMethod() const { return ColorMethod(m_value >> 24); }
    OdUInt8 red() const { return OdUInt8(m_value >> 16); }
    OdUInt8 green() const { return OdUInt8(m_value >> 8); }
    OdUInt8 blue() const { return OdUInt8(m_value); }

    // Sets the method byte: kByLayer, kByBlock, kTrueColor and kNone clear the rest,
    // kByIndex, kByValue and kByIndexBased keep the low 16 bits, kIndexSeven stores index 7.
    // Any other method throws eInvalidInput.
    void setColorMethod(OdUInt8 method);
    // Sets the whole value through its method byte; an index value goes through
    // setColorIndex, so that 0xC7000005 is stored as 0xC3000005.
    void setColor(OdUInt32 value);
    // 0 gives kByBlock, 256 kByLayer, 257 kNone, others kByIndex with the index; above 257
    // (as an unsigned 16-bit number) throws eInvalidInput.
    void setColorIndex(OdInt16 index);
    // True colour with the three components.
    void setRGB(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

    // 256 for kByLayer, 0 for kByBlock, the nearest palette index (1 to 255) for a true
    // colour, the stored value for the index methods, 7 for kByValue, 257 for kNone.
    OdUInt16 colorIndex() const;

    // The index palette's colour for the low 8 bits of index, as red << 16 | green << 8 | blue.
    static OdUInt32 lookupRGB(OdUInt16 index);

    friend bool operator==(const OdCmEntityColor&, const OdCmEntityColor&) = default;

private:
    OdUInt32 m_value = OdUInt32(kTrueColor) << 24;
};

// The palette index (1 to 255, never 0) of the colour nearest to red, green, blue: the
// smallest squared distance in RGB, the lowest index on ties.
OdUInt16 odNearestColorIndex(OdUInt8 red, OdUInt8 green, OdUInt8 blue);

// The 256 entries of the palette for the background: the light-background palette when any
// component of the background is 0x80 or more, otherwise the dark-background palette.
const OdColorRef* odPaletteForBackground(OdColorRef background);
