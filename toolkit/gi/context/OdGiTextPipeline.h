#pragma once
// OdGiTextPipeline: the walk of the graphics context's text services over one text. It
// opens a text iterator over the text, keeps one text matrix per font (main and big font)
// from font units to the output, asks each character's font to draw it at its place, moves
// the pen by the font's advance (plus the style's extra spacing) and answers the end
// position.
//
// The walk draws nothing by itself: a Placement puts each character's matrix in force for
// the character (a transform node in a conveyor, or a model transform of a draw object) and
// gives the font its output.
//
// Pen positions are kept in font units divided by the font's height, so that both fonts
// share them: a font of height h draws through base * translation(pen) * scaling(1 / h).
// A font height within kOdGeDefaultTol of 0 counts as 1.

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeVector2d.h"
#include "gi/context/OdGiTextFont.h"
#include "gi/context/OdGiTextRenderState.h"
#include "gi/context/ShapeFont.h"

class OdGiTextStyleData;

class OdGiTextPipeline {
public:
    // Where the characters go.
    class Placement {
    public:
        virtual ~Placement() = default;
        // Puts the matrix in force for the characters drawn until the next call of unplace.
        virtual void place(const OdGeMatrix3d& textMatrix) = 0;
        virtual void unplace() = 0;
        // The font's own drawing operations, with their output.
        virtual OdInt32 drawCharacter(OdGiTextFont& font, OdUInt16 code, OdGeVector2d& advance,
                                      const OdGiTextRenderState& state) = 0;
        virtual void drawSurrogatePair(OdGiTextFont& font, OdUInt16 high, OdUInt16 low, OdGeVector2d& advance,
                                       const OdGiTextRenderState& state) = 0;
        virtual OdInt32 drawGlyph(ShapeFont& font, OdUInt16 code, OdGeVector2d& advance,
                                  const OdGiTextRenderState& state, SequenceHandle* pHandle) = 0;
    };

    struct Settings {
        // The text axes: the matrix from style units (one unit a font height) to the output.
        OdGeMatrix3d base;
        // The size the extra spacing counts in (the text size, or 1 where base carries it)
        // and base's scale of style units in x and y.
        double spacingSize = 1.0;
        double baseScaleX = 1.0;
        double baseScaleY = 1.0;
        bool raw = false;
        // Underline, overline and strike-through come from the style flags 0x08, 0x10 and
        // 0x200 instead of the iterator's toggles.
        bool decorationsFromStyle = false;
        // Only the first character is drawn, without decoding (a single character of a
        // stroke font).
        bool singleCharacter = false;
        // Outline fonts stack characters downwards while the state says vertical.
        bool verticalOutline = false;
        // Flags 0x02, 0x40, 0x80 and 0x100, the tracking and the quality; the decoration
        // bits are set per character.
        OdGiTextRenderState state;
    };

    OdGiTextPipeline(const OdGiTextStyleData& style, const Settings& settings, Placement& placement);
    OdGiTextPipeline(const OdGiTextPipeline&) = delete;
    OdGiTextPipeline& operator=(const OdGiTextPipeline&) = delete;

    // Draws length units of text (-1: up to its zero) and answers the end position: the main
    // font's matrix applied to the origin after the last advance. A null text or a length
    // of 0 draws nothing and answers base applied to the origin.
    OdGePoint3d run(const OdChar* text, OdInt32 length);

    // The font height the matrices divide by.
    static double fontHeight(const TextFont* pFont);

private:
    struct FontSlot {
        TextFont* pFont = nullptr;
        double height = 1.0;
        SequenceHandlePtr pHandle;  // made on first need, for one call
    };

    OdGeMatrix3d characterMatrix(const FontSlot& slot, const OdGeVector2d& shift) const;
    OdGeVector2d drawOne(FontSlot& slot, OdUInt16 code, OdUInt16 lowSurrogate, const OdGiTextRenderState& state,
                         const OdGeVector2d& shift);
    void advance(const FontSlot& slot, OdGeVector2d fontAdvance);
    OdUInt16 decorationFlags(bool underline, bool overline, bool strike) const;
    void runWholeString(const OdChar* text, OdInt32 length);
    void runCharacters(const OdChar* text, OdInt32 length);

    const OdGiTextStyleData& m_style;
    Settings m_settings;
    Placement& m_placement;
    FontSlot m_main;
    FontSlot m_big;
    // In style units (font units over the font's height).
    OdGeVector2d m_pen;
};
