/*
 * Answers questions about one fragment from its style and metrics: whether its format matches
 * another's, whether it has text, its height, its ink start and its glyphs. None of it measures,
 * so the ink figures are zero until TextProps::measure has run. Style changes go through
 * editStyle, which keeps copies of a fragment independent.
 */
#include "db/text/TextFragment.h"

#include "ge/OdGeTol.h"
#include "runtime/OdCharMapper.h"

#include <algorithm>
#include <cmath>

namespace {

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= kOdGeDefaultTol;
}

constexpr OdUInt16 kDecorationFlags =
    OdGiTextStyleData::kStyleFlag0x08 | OdGiTextStyleData::kStyleFlag0x10 | OdGiTextStyleData::kStyleFlag0x200;

}  // namespace

TextFragment::TextFragment() : m_pStyle(std::make_shared<OdGiTextStyleData>()) {}

OdGiTextStyleData& TextFragment::editStyle()
{
    // A style that another fragment still holds is cloned first, so a reference taken from style()
    // before this call may go on showing the old values.
    if (m_pStyle.use_count() > 1)
        m_pStyle = std::make_shared<OdGiTextStyleData>(*m_pStyle);
    return *m_pStyle;
}

bool TextProps::isSameFormat(const TextProps& other) const
{
    if (m_upperPart || m_lowerPart || other.m_upperPart || other.m_lowerPart)
        return false;
    const OdGiTextStyleData& a = style();
    const OdGiTextStyleData& b = other.style();
    return m_color == other.m_color && m_alignment == other.m_alignment &&
           (a.flags() & kDecorationFlags) == (b.flags() & kDecorationFlags) &&
           nearlyEqual(a.obliquingAngle(), b.obliquingAngle()) &&
           nearlyEqual(a.trackingPercent(), b.trackingPercent()) && nearlyEqual(a.xScale(), b.xScale()) &&
           nearlyEqual(a.textSize(), b.textSize()) && a.font().get() == b.font().get() &&
           a.bigFont().get() == b.bigFont().get();
}

bool TextProps::hasText() const
{
    if (m_stacked)
        return m_upperLength > 0 || m_lowerLength > 0;
    return m_textLength > 0;
}

double TextProps::lineHeight(bool useInk) const
{
    if (useInk)
        return metrics().m_inkHeight;
    if (m_stacked)
        return metrics().m_totalHeight;
    // With text size 2 and ink height 3 the line takes 3, while wordHeight still answers 2.
    return std::max(style().textSize(), metrics().m_inkHeight);
}

double TextProps::wordHeight(bool useInk) const
{
    if (useInk)
        return metrics().m_inkHeight;
    if (m_stacked)
        return metrics().m_totalHeight;
    return style().textSize();
}

double TextProps::leadingBearing() const
{
    const double x = metrics().m_inkMin.x;
    if (style().isFlagSet(OdGiTextStyleData::kFileFont))
        return x;
    return x >= 0.0 ? x : 0.0;
}

bool TextProps::hasGlyph(OdChar ch) const
{
    if (style().font() && style().font()->hasCharacter(ch))
        return true;
    const TextFontPtr& pBigFont = style().bigFont();
    if (!pBigFont)
        return false;
    // The code page found from the big font's file name wins. The style's own is used only when
    // that gives 0 and it is itself a big-font code page.
    OdCodePageId cp = odCodePageOfBigFont(style().bigFontFileName());
    if (cp == 0 && odIsBigFontCodePage(style().codePage()))
        cp = style().codePage();
    if (cp == 0)
        return false;
    OdUInt16 code = 0;
    return OdCharMapper::wideToMultiByteChar(ch, cp, code, false) == eOk && pBigFont->hasCharacter(code);
}
