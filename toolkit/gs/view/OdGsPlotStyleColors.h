#pragma once
// The effective plot style: what a plot-style record makes of a drawable's colour,
// lineweight and fill on a device. Colours here are true colours (method 0xC2, red in
// bits 16-23); the device palette is COLORREF entries (red in the low byte), its first
// entry the background.
//
// Colour conversion keeps its errors: an index above 255 raises OdError(eInvalidDate,
// the toolkit's out-of-range code 145), an index beyond the device palette or an
// empty palette OdError_InvalidIndex.

#include "gi/plotgen/PlotStyleData.h"

class OdGsPlotStyleColors {
public:
    OdGsPlotStyleColors(const OdColorRef* pPalette, OdInt32 paletteSize);

    // The colour as RGB: index colours through the standard palette (index 7 inverted,
    // so that white becomes black) when bStandard, else through the device palette;
    // other methods keep their colour bits.
    OdCmEntityColor toRgb(OdUInt32 colorValue, bool bStandard) const;

    // Turns the record into the effective one for a drawable with the given colour
    // (raw 32-bit value), lineweight (hundredths of a millimetre) and fill type:
    // colour converted, blended by its screening, made gray, the not-white flag set,
    // a missing lineweight taken from the drawable and the fill style matched to the
    // fill type.
    void makeEffective(PlotStyleData& style, OdUInt32 traitsColor, OdInt32 traitsLineweight,
                       OdInt32 traitsFillType) const;

    OdCmEntityColor background() const;

private:
    const OdColorRef* m_pPalette;
    OdInt32 m_paletteSize;
};
