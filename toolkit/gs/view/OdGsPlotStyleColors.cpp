/*
 * Turns a plot style record into the values to draw with: a plain RGB colour, a lineweight and a
 * fill style, filled in from the object's traits where the style leaves them open. makeEffective()
 * changes the record in place, resolving the colour first, then screening it against the
 * background and last turning it grey. The device palette is only pointed to, so it must outlive
 * this object.
 */
#include "gs/view/OdGsPlotStyleColors.h"

#include "runtime/OdError.h"

#include <cmath>

namespace {

constexpr OdUInt32 kObjectsOwnColor = 0xC2FFFFFF;
constexpr OdUInt32 kLastIndex = 255;
constexpr OdInt32 kFillAlways = 1;
constexpr OdUInt16 kFillSolid = 64;
constexpr OdUInt16 kFillNone = 73;

// Here red is the lowest byte, while in the RGB words taken by fromRgbWord() it is the third, so
// the two are not interchangeable.
OdCmEntityColor fromColorRef(OdColorRef ref)
{
    OdCmEntityColor c;
    c.setRGB(OdUInt8(ref), OdUInt8(ref >> 8), OdUInt8(ref >> 16));
    return c;
}

OdCmEntityColor fromRgbWord(OdUInt32 rgb)
{
    OdCmEntityColor c;
    c.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
    return c;
}

// b + (c - b) * percent / 100, rounded half up.
OdUInt8 blendChannel(OdUInt8 c, OdUInt8 b, OdInt32 percent)
{
    // Working in double lets the difference be negative: c = 0, b = 255 and 50 percent give 127.5,
    // which becomes 128.
    const double v = b + (double(c) - double(b)) * percent / 100.0;
    const double whole = std::floor(v);
    return OdUInt8(whole + (v - whole >= 0.5 ? 1.0 : 0.0));
}

bool isRgb(const OdCmEntityColor& c, OdUInt8 value)
{
    return c.red() == value && c.green() == value && c.blue() == value;
}

}  // namespace

OdGsPlotStyleColors::OdGsPlotStyleColors(const OdColorRef* pPalette, OdInt32 paletteSize)
    : m_pPalette(pPalette), m_paletteSize(pPalette ? paletteSize : 0)
{
}

OdCmEntityColor OdGsPlotStyleColors::background() const
{
    if (m_paletteSize <= 0)
        throw OdError_InvalidIndex();
    return fromColorRef(m_pPalette[0]);
}

OdCmEntityColor OdGsPlotStyleColors::toRgb(OdUInt32 colorValue, bool bStandard) const
{
    const OdUInt8 method = OdUInt8(colorValue >> 24);
    const OdUInt32 index = colorValue & 0xFFFF;
    if (method == OdCmEntityColor::kByIndex || method == OdCmEntityColor::kByIndexBased) {
        if (index > kLastIndex)
            throw OdError(eInvalidDate);
        if (bStandard && method == OdCmEntityColor::kByIndex) {
            const OdUInt32 rgb = OdCmEntityColor::lookupRGB(OdUInt16(index));
            // Index 7 takes the opposite of its table colour. The inversion also flips the top
            // byte, which fromRgbWord() ignores.
            return fromRgbWord(index == 7 ? ~rgb : rgb);
        }
        if (OdInt32(index) >= m_paletteSize)
            throw OdError_InvalidIndex();
        return fromColorRef(m_pPalette[index]);
    }
    return fromRgbWord(colorValue);
}

void OdGsPlotStyleColors::makeEffective(PlotStyleData& style, OdUInt32 traitsColor, OdInt32 traitsLineweight,
                                        OdInt32 traitsFillType) const
{
    // This comes first, so an empty palette throws before the record is touched.
    const OdCmEntityColor back = background();
    const bool bBlend = style.screening >= 1 && style.screening <= 99;
    // Screened, grey or non-default styles start from the standard colour table instead of the
    // device palette.
    const bool bStandard =
        bBlend || (style.flags & PlotStyleData::kGrayscale) || !(style.flags & PlotStyleData::kDefaultRecord);
    OdCmEntityColor color;
    if (style.color.color() == kObjectsOwnColor) {
        color = toRgb(traitsColor, bStandard);
    } else {
        color = toRgb(style.color.color(), bStandard);
        // A plot colour that would vanish into the background is drawn in its opposite.
        if (color == back && isRgb(back, 0))
            color.setRGB(255, 255, 255);
        else if (color == back && isRgb(back, 255))
            color.setRGB(0, 0, 0);
    }
    if (bBlend) {
        color.setRGB(blendChannel(color.red(), back.red(), style.screening),
                     blendChannel(color.green(), back.green(), style.screening),
                     blendChannel(color.blue(), back.blue(), style.screening));
    } else if (style.screening == 0) {
        color = back;
    }
    if (style.flags & PlotStyleData::kGrayscale) {
        // The weights add up to 100, so white stays 255, while pure red gives 7650 / 100 = 76.
        const OdUInt8 gray = OdUInt8((30 * color.red() + 59 * color.green() + 11 * color.blue()) / 100);
        color.setRGB(gray, gray, gray);
    }
    style.color = color;
    if (isRgb(color, 255))
        style.flags &= OdUInt16(~PlotStyleData::kNotWhite);
    else
        style.flags |= PlotStyleData::kNotWhite;
    // A negative lineweight means that the style sets none. Traits count in hundredths, so 25
    // becomes 0.25.
    if (OdInt32(style.lineweight) < 0)
        style.lineweight = traitsLineweight / 100.0;
    if (traitsFillType == kFillAlways && style.fillStyle == kFillNone)
        style.fillStyle = kFillSolid;
    else if (traitsFillType != kFillAlways)
        style.fillStyle = kFillNone;
}
