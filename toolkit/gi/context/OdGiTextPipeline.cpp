/*
 * Walks a text and has each character drawn through the placement, with one pen shared by the main
 * and the big font. run() picks one of three ways: a single undecoded character, a text converted
 * as a whole, or character by character. Each of them draws first and moves the pen afterwards,
 * because a character's matrix is made from the pen's current position. The pen is not reset
 * between runs, so a second run on the same object would continue where the first ended.
 */
#include "gi/context/OdGiTextPipeline.h"

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdTextIterator.h"
#include "runtime/OdGiTextStyleData.h"

#include <cmath>
#include <vector>

namespace {

// These are style bits, numbered differently from the render state's: 0x08 is underline here but
// overline there. decorationFlags translates between the two.
constexpr OdUInt16 kStyleUnderline = 0x08;
constexpr OdUInt16 kStyleOverline = 0x10;
constexpr OdUInt16 kStyleStrike = 0x200;

bool isSurrogate(OdUInt16 c)
{
    // Covers both halves of a pair; U+1F600, for example, arrives as 0xD83D followed by 0xDE00.
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

double OdGiTextPipeline::fontHeight(const TextFont* pFont)
{
    const double h = pFont ? pFont->height() : 0.0;
    // The matrices and advances divide by this height, so a missing font or a height near 0 counts
    // as 1. A negative height keeps its sign.
    return std::fabs(h) <= kOdGeDefaultTol ? 1.0 : h;
}

OdGiTextPipeline::OdGiTextPipeline(const OdGiTextStyleData& style, const Settings& settings, Placement& placement)
    : m_style(style)
    , m_settings(settings)
    , m_placement(placement)
{
    // The slots hold plain pointers and the style is kept by reference, so the style must outlive
    // this object and keep its fonts.
    m_main.pFont = style.font().get();
    m_main.height = fontHeight(m_main.pFont);
    m_big.pFont = style.bigFont().get();
    m_big.height = fontHeight(m_big.pFont);
}

OdGeMatrix3d OdGiTextPipeline::characterMatrix(const FontSlot& slot, const OdGeVector2d& shift) const
{
    // The rightmost factor acts first. With height 10, pen (2, 0) and no shift, the font point (5,
    // 10) becomes (0.5, 1), then (2.5, 1), and then goes through base. The shift is in font units
    // because it is applied before the scaling.
    return m_settings.base * OdGeMatrix3d::translation(OdGeVector3d(m_pen.x, m_pen.y, 0.0)) *
           OdGeMatrix3d::scaling(1.0 / slot.height) *
           OdGeMatrix3d::translation(OdGeVector3d(shift.x, shift.y, 0.0));
}

OdGeVector2d OdGiTextPipeline::drawOne(FontSlot& slot, OdUInt16 code, OdUInt16 lowSurrogate,
                                       const OdGiTextRenderState& state, const OdGeVector2d& shift)
{
    OdGeVector2d fontAdvance(0.0, 0.0);
    auto* pTextFont = dynamic_cast<OdGiTextFont*>(slot.pFont);
    // Returns before place(), so such a font causes no placement and reports no advance.
    if (!pTextFont)
        return fontAdvance;
    auto* pShapeFont = dynamic_cast<ShapeFont*>(slot.pFont);
    m_placement.place(characterMatrix(slot, shift));
    try {
        if (lowSurrogate) {
            m_placement.drawSurrogatePair(*pTextFont, code, lowSurrogate, fontAdvance, state);
        } else if (pShapeFont && pShapeFont->usesGlyphEngine()) {
            // The handle is made for the first character that needs it and reused for later ones
            // of the same font.
            if (slot.pHandle.isNull())
                slot.pHandle = pShapeFont->createSequenceHandle();
            m_placement.drawGlyph(*pShapeFont, code, fontAdvance, state, slot.pHandle.get());
        } else {
            m_placement.drawCharacter(*pTextFont, code, fontAdvance, state);
        }
    } catch (...) {
        // Keeps place and unplace paired when a font throws, so that this character's matrix does
        // not stay in force.
        m_placement.unplace();
        throw;
    }
    m_placement.unplace();
    return fontAdvance;
}

void OdGiTextPipeline::advance(const FontSlot& slot, OdGeVector2d fontAdvance)
{
    // Converts font units to style units: an advance of 6 in a font of height 10 moves the pen by
    // 0.6.
    OdGeVector2d step(fontAdvance.x / slot.height, fontAdvance.y / slot.height);
    const double s = m_style.extraSpacing();
    if (m_style.isFlagSet(OdGiTextStyleData::kExtraSpacing) && std::fabs(s) > kOdGeDefaultTol) {
        const bool replaces = m_style.isFlagSet(OdGiTextStyleData::kSpacingReplacesAdvance);
        if (m_settings.state.flags & OdGiTextRenderState::kVertical) {
            // Vertical text runs downwards: the spacing lengthens that run.
            const double extra = -s * m_settings.spacingSize / m_settings.baseScaleY;
            step.y = replaces ? extra : step.y + extra;
        } else {
            // Dividing by base's scale cancels the scaling that base applies later. With s 0.2,
            // size 2.5 and scale 2.5, extra is 0.2 and comes out as 0.5. A step of 0.6 becomes
            // 0.8, or 0.2 when the spacing replaces the advance.
            const double extra = s * m_settings.spacingSize / m_settings.baseScaleX;
            step.x = replaces ? extra : step.x + extra;
        }
    }
    m_pen += step;
}

OdUInt16 OdGiTextPipeline::decorationFlags(bool underline, bool overline, bool strike) const
{
    // The style's flags replace the arguments entirely; they are not combined with them.
    if (m_settings.decorationsFromStyle) {
        underline = m_style.flags() & kStyleUnderline;
        overline = m_style.flags() & kStyleOverline;
        strike = m_style.flags() & kStyleStrike;
    }
    return OdUInt16((underline ? OdGiTextRenderState::kUnderline : 0) |
                    (overline ? OdGiTextRenderState::kOverline : 0) |
                    (strike ? OdGiTextRenderState::kStrikeThrough : 0));
}

OdGePoint3d OdGiTextPipeline::run(const OdChar* text, OdInt32 length)
{
    if (text && length != 0) {
        if (length < 0)
            length = odStrLen(text);
        auto* pMainTextFont = dynamic_cast<OdGiTextFont*>(m_main.pFont);
        const bool stroke = m_main.pFont && m_main.pFont->isFileFont();
        // Takes text[0] directly as a font code. No iterator runs, so decorations can come from
        // the style alone.
        if (m_settings.singleCharacter && stroke) {
            OdGiTextRenderState state = m_settings.state;
            state.flags |= decorationFlags(false, false, false);
            advance(m_main, drawOne(m_main, text[0], 0, state, OdGeVector2d()));
        } else if (!stroke && pMainTextFont && pMainTextFont->convertsWholeString()) {
            runWholeString(text, length);
        } else {
            runCharacters(text, length);
        }
    }
    // The pen is already in style units, so base applies without either font's height.
    return m_settings.base * OdGePoint3d(m_pen.x, m_pen.y, 0.0);
}

void OdGiTextPipeline::runWholeString(const OdChar* text, OdInt32 length)
{
    OdTextIterator it(text, length, m_settings.raw, m_style.codePage(), m_style.font(), m_style.bigFont());
    std::vector<OdChar> chars;
    std::vector<OdUInt16> decorations;
    for (;;) {
        const OdUInt16 c = it.nextChar();
        if (c == 0)
            break;
        const OdCharacterProperties& props = it.properties();
        // Characters the iterator does not mark as taken are not drawn, but may have changed the
        // toggles read for later ones.
        if (props.charTaken) {
            chars.push_back(OdChar(c));
            decorations.push_back(decorationFlags(props.underlineOn, props.overlineOn, props.strikeOn));
        }
        // Tested after the character is collected, so the last one is not lost.
        if (props.endReached)
            break;
    }
    if (chars.empty())
        return;
    OdGiGlyphCodes codes;
    // run() has already found the main font to be an OdGiTextFont, so the reference cast does not
    // throw. The big font takes no part in drawing here.
    dynamic_cast<OdGiTextFont&>(*m_main.pFont).convertString(chars.data(), OdUInt32(chars.size()), codes);
    for (OdUInt32 i = 0; i < codes.size(); ++i) {
        // When the conversion changes the count, codes no longer match characters and all of them
        // take the last character's decorations: five characters turned into four codes all use
        // decorations[4].
        OdGiTextRenderState state = m_settings.state;
        // A conversion that keeps the count keeps each character's decorations.
        state.flags |= decorations[codes.size() == chars.size() ? i : chars.size() - 1];
        advance(m_main, drawOne(m_main, codes[i], 0, state, OdGeVector2d()));
    }
}

void OdGiTextPipeline::runCharacters(const OdChar* text, OdInt32 length)
{
    OdTextIterator it(text, length, m_settings.raw, m_style.codePage(), m_style.font(), m_style.bigFont());
    bool first = true;
    for (;;) {
        const OdUInt16 c = it.nextChar();
        if (c == 0)
            break;
        const OdCharacterProperties& props = it.properties();
        OdGiTextRenderState state = m_settings.state;
        state.flags |= decorationFlags(props.underlineOn, props.overlineOn, props.strikeOn);
        // Falls back to the main font when the iterator names the big font but the style has none.
        FontSlot& slot = props.fromBigFont && m_big.pFont ? m_big : m_main;
        const auto* pTextFont = dynamic_cast<const OdGiTextFont*>(slot.pFont);
        const bool outline = slot.pFont && !slot.pFont->isFileFont();
        OdUInt16 low = 0;
        // Takes the second half from the iterator at once, so the pair is drawn as one character.
        // The state was set before this and keeps the first half's decorations. If low stays 0,
        // drawOne treats c as an ordinary character.
        if (isSurrogate(c) && outline && pTextFont && pTextFont->supportsSurrogatePairs())
            low = it.nextChar();
        if (props.charTaken) {
            const bool vertical = pTextFont && m_settings.verticalOutline && outline &&
                                  (m_settings.state.flags & OdGiTextRenderState::kVertical);
            if (vertical) {
                OdGePoint2d boxMin, boxMax;
                const_cast<OdGiTextFont*>(pTextFont)->measureCharacter(c, boxMin, boxMax, state);
                const double h = slot.height;
                // Starts one font height down, so that the first character hangs below the origin
                // instead of standing on it. Without extra spacing, three characters are drawn at
                // y -1, -2 and -3.
                if (first)
                    m_pen.y -= 1.0;
                // Centres the box's width in a cell as wide as the font is high: height 10 and
                // width 6 give a shift of 2. The font's own advance is ignored, and the next line
                // moves the pen down by one height.
                drawOne(slot, c, low, state, OdGeVector2d(h / 2.0 - (boxMax.x - boxMin.x) / 2.0, 0.0));
                advance(slot, OdGeVector2d(0.0, -h));
            } else {
                advance(slot, drawOne(slot, c, low, state, OdGeVector2d()));
            }
            first = false;
        }
        // Asks the iterator again because fetching a low surrogate may have reached the end.
        if (it.properties().endReached)
            break;
    }
}
