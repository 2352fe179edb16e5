#pragma once
// OdGiTextFont: a font the text services of the graphics context can draw with, stroke
// (isFileFont) or outline. Each operation works in the font's own units with the pen at the
// origin, y up, and answers the pen move (advance) the character makes; the caller places the
// character with a model transform. The rendering record says which decorations to draw and
// the tracking factor to apply to the advance in x.
//
// A font that is no OdGiTextFont draws nothing and does not move the pen.

#include "runtime/OdArray.h"
#include "runtime/OdFontServices.h"

class OdGeVector2d;
class OdGePoint2d;
class OdGiConveyorGeometry;
class OdGiWorldDraw;
struct OdGiTextRenderState;

typedef OdArray<OdUInt16, OdMemoryAllocator<OdUInt16>> OdGiGlyphCodes;

class OdGiTextFont : public TextFont {
public:
    // One character (a code of the font); answers 0 when drawn, else a result of the font.
    virtual OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                                  const OdGiTextRenderState& state) = 0;
    virtual OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiWorldDraw& draw,
                                  const OdGiTextRenderState& state) = 0;
    // The ink box of one character; an empty box is (0, 0) to (0, 0).
    virtual void measureCharacter(OdUInt16 code, OdGePoint2d& boxMin, OdGePoint2d& boxMax,
                                  const OdGiTextRenderState& state);

    // Characters beyond 16 bits, given as their two surrogate units. By default none: the
    // pair draws nothing and does not move the pen.
    virtual bool supportsSurrogatePairs() const { return false; }
    virtual void drawSurrogatePair(OdUInt16 high, OdUInt16 low, OdGeVector2d& advance,
                                   OdGiConveyorGeometry& geometry, const OdGiTextRenderState& state);
    virtual void drawSurrogatePair(OdUInt16 high, OdUInt16 low, OdGeVector2d& advance, OdGiWorldDraw& draw,
                                   const OdGiTextRenderState& state);

    // Fonts that shape a text as a whole convert all its characters in one call; the codes
    // are then drawn one by one. By default each character is its own code.
    virtual bool convertsWholeString() const { return false; }
    virtual void convertString(const OdChar* text, OdUInt32 count, OdGiGlyphCodes& codes) const;
};
