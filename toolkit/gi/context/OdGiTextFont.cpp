/*
 * Supplies what a font does unless it overrides it: an empty ink box, surrogate pairs that neither
 * draw nor move the pen, and characters that serve as their own codes.
 */
#include "gi/context/OdGiTextFont.h"

#include "ge/OdGePoint2d.h"
#include "ge/OdGeVector2d.h"

void OdGiTextFont::measureCharacter(OdUInt16, OdGePoint2d& boxMin, OdGePoint2d& boxMax, const OdGiTextRenderState&)
{
    boxMin = boxMax = OdGePoint2d(0.0, 0.0);
}

void OdGiTextFont::drawSurrogatePair(OdUInt16, OdUInt16, OdGeVector2d& advance, OdGiConveyorGeometry&,
                                     const OdGiTextRenderState&)
{
    advance = OdGeVector2d(0.0, 0.0);
}

void OdGiTextFont::drawSurrogatePair(OdUInt16, OdUInt16, OdGeVector2d& advance, OdGiWorldDraw&,
                                     const OdGiTextRenderState&)
{
    advance = OdGeVector2d(0.0, 0.0);
}

void OdGiTextFont::convertString(const OdChar* text, OdUInt32 count, OdGiGlyphCodes& codes) const
{
    // Codes left from an earlier call would otherwise precede this text's.
    codes.clear();
    codes.reserve(count);
    for (OdUInt32 i = 0; i < count; ++i)
        codes.append(OdUInt16(text[i]));
}
