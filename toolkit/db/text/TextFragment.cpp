#include "db/text/TextFragment.h"

#include "runtime/OdCharMapper.h"

#include <algorithm>
#include <cmath>

namespace {

// The text engine's zero test.
constexpr double kTextTol = 1e-10;

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= kTextTol;
}

constexpr OdUInt16 kDecorationFlags =
    OdGiTextStyleData::kStyleFlag0x08 | OdGiTextStyleData::kStyleFlag0x10 | OdGiTextStyleData::kStyleFlag0x200;

}  // namespace

bool TextProps::isSameFormat(const TextProps& other) const
{
    if (m_upperPart || m_lowerPart || other.m_upperPart || other.m_lowerPart)
        return false;
    return m_color == other.m_color && m_alignment == other.m_alignment &&
           (m_style.flags() & kDecorationFlags) == (other.m_style.flags() & kDecorationFlags) &&
           nearlyEqual(m_style.obliquingAngle(), other.m_style.obliquingAngle()) &&
           nearlyEqual(m_style.trackingPercent(), other.m_style.trackingPercent()) &&
           nearlyEqual(m_style.xScale(), other.m_style.xScale()) &&
           nearlyEqual(m_style.textSize(), other.m_style.textSize()) &&
           m_style.font().get() == other.m_style.font().get() &&
           m_style.bigFont().get() == other.m_style.bigFont().get();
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
    return std::max(m_style.textSize(), metrics().m_inkHeight);
}

double TextProps::wordHeight(bool useInk) const
{
    if (useInk)
        return metrics().m_inkHeight;
    if (m_stacked)
        return metrics().m_totalHeight;
    return m_style.textSize();
}

double TextProps::leadingBearing() const
{
    const double x = metrics().m_inkMin.x;
    if (m_style.isFlagSet(OdGiTextStyleData::kFileFont))
        return x;
    return x >= 0.0 ? x : 0.0;
}

bool TextProps::hasGlyph(OdChar ch) const
{
    if (m_style.font() && m_style.font()->hasCharacter(ch))
        return true;
    const TextFontPtr& pBigFont = m_style.bigFont();
    if (!pBigFont)
        return false;
    OdCodePageId cp = odCodePageOfBigFont(m_style.bigFontFileName());
    if (cp == 0 && odIsBigFontCodePage(m_style.codePage()))
        cp = m_style.codePage();
    if (cp == 0)
        return false;
    OdUInt16 code = 0;
    return OdCharMapper::wideToMultiByteChar(ch, cp, code, false) == eOk && pBigFont->hasCharacter(code);
}
