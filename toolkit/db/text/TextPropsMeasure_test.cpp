/*
 * Checks the boxes, advances and decoration lines that measuring gives to plain text fragments and
 * stacked fractions. A test builds a TextProps with one of the fixture's helpers, changes its
 * style, has it measured by a context whose characters have fixed boxes, and compares the metrics
 * with sums worked out by hand. Fraction tests then split the measured TextProps into an upper and
 * a lower TextFragment and check where each landed. Measuring has to come before splitting or
 * taking an underline, because both are checked against the measured values.
 */
#include "db/text/TextFragment.h"

#include "db/text/testing/MTextMeasuringContext.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A font whose decoration lines lie at fixed fractions of the text height.
class LinedTestFont : public TestFont {
public:
    // Offsets are from the baseline, so an underline is negative: at height 2 it lies at -0.3.
    double underlinePosition(double h) const override { return -0.15 * h; }
    double overlinePosition(double h) const override { return 1.1 * h; }
};

// GoogleTest builds a new fixture for each test, so the context's counters start at zero and tests
// can compare them with absolute numbers.
class MeasureTest : public ::testing::Test {
protected:
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;

    static TextProps fragment(const OdString& text, double height = 1.0)
    {
        TextProps p;
        p.m_text = text;
        // The start pointer refers to the fragment's own string, so it is taken only after m_text
        // has its final value.
        p.m_textStart = p.m_text.c_str();
        p.m_textLength = p.m_text.getLength();
        p.editStyle().setTextSize(height);
        return p;
    }
    // A stacked fraction of upper over lower with the separator, at position.
    static TextProps fraction(const OdString& upper, const OdString& lower, OdChar separator,
        const OdGePoint3d& position = OdGePoint3d(10, 20, 0))
    {
        TextProps p;
        // Both parts share one string and are told apart by pointer and length: "11" over "2" is
        // stored as "112", with the lower part starting at index 2. The upper part has no
        // terminator of its own, so its length must be respected.
        p.m_text = upper + lower;
        p.m_upperText = p.m_text.c_str();
        p.m_upperLength = upper.getLength();
        p.m_lowerText = p.m_upperText + p.m_upperLength;
        p.m_lowerLength = lower.getLength();
        p.m_separator = separator;
        p.m_stacked = true;
        p.editStyle().setTextSize(1.0);
        p.editGeometry().m_position = position;
        return p;
    }
    void lineFont(TextProps& p)
    {
        OdSmartPtr<LinedTestFont> pFont = OdRxObjectImpl<LinedTestFont>::createObject();
        pFont->m_allGlyphs = true;
        p.editStyle().setFontObjects(TextFontPtr(pFont.get()), TextFontPtr());
    }
};

TEST_F(MeasureTest, AnEmptyFragmentIsNotMeasured)
{
    TextProps p = fragment(OdString());
    p.measure(m_context, false);
    // The context counts a call before it looks at the text, so zero means that it was not asked
    // at all.
    EXPECT_EQ(m_context.m_measured, 0);
    EXPECT_EQ(p.metrics().m_advance, 0.0);
    EXPECT_EQ(p.metrics().m_inkWidth, 0.0);
}

struct BlankCase {
    const char* name;
    const char16_t* text;
    double advance;
    double trailing;
};
const BlankCase kBlanks[] = {
    {"trailing blanks", u"abc  ", 4.0, 4.0 - 2.8},
    {"blanks only", u"  ", 1.0, 1.0},
    {"no blanks", u"abc", 3.0, 0.0},
};

TEST_F(MeasureTest, TrailingBlanksCountInTheAdvanceButNotTheInk)
{
    for (const BlankCase& c : kBlanks) {
        SCOPED_TRACE(c.name);
        TextProps p = fragment(c.text);
        p.measure(m_context, false);
        EXPECT_DOUBLE_EQ(p.metrics().m_advance, c.advance);
        EXPECT_NEAR(p.metrics().m_trailingBlankWidth, c.trailing, 1e-12);
    }
}

TEST_F(MeasureTest, TheFirstMeasurementIsMarkedAndRawTextAsked)
{
    TextProps p = fragment(u"ab");
    p.measure(m_context, true);
    // Only the bit in question is compared, so other flags may be set as well.
    EXPECT_EQ(m_context.m_lastFlags & 8, 8u);
    EXPECT_EQ(m_context.m_lastFlags & 4, 4u);
}

TEST_F(MeasureTest, UnderlinedTextReachesDownToTheUnderline)
{
    TextProps p = fragment(u"ab", 2.0);
    lineFont(p);
    // Copied after the font is set but before the flag, so that the two fragments differ in
    // nothing but the underline.
    TextProps plain = p;
    p.editStyle().setStyleFlag0x08(true);
    p.measure(m_context, false);
    plain.measure(m_context, false);
    EXPECT_EQ(plain.metrics().m_inkMin.y, 0.0);
    EXPECT_DOUBLE_EQ(p.metrics().m_inkMin.y, -0.3);
    // The characters reach 0.7 * 2 = 1.4 above the baseline, and the underline adds 0.15 * 2 = 0.3
    // below it.
    EXPECT_DOUBLE_EQ(p.metrics().m_inkHeight, 1.4 + 0.3);
    // Measuring leaves the fragment's own style as it was.
    EXPECT_TRUE(p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    // The underline runs from the start to the end of the text at the font's position.
    EXPECT_DOUBLE_EQ(p.metrics().m_underlineStartX, 0.0);
    // Two characters advance 2 each at height 2. The line follows the pen from 0 to 4, not the ink
    // from 0.2 to 3.8.
    EXPECT_DOUBLE_EQ(p.metrics().m_underlineEndX, 4.0);
    // The position may be set after measuring, because the metrics are relative to it; taking the
    // underline adds it, so the end is 5 + 4 = 9.
    p.editGeometry().m_position = OdGePoint3d(5, 6, 0);
    TextFragment cached(p);
    cached.takeUnderline(p);
    EXPECT_TRUE(cached.geometry().m_underlineLine);
    EXPECT_EQ(cached.geometry().m_underlineStart, OdGePoint3d(5, 6 - 0.3, 0));
    EXPECT_EQ(cached.geometry().m_underlineEnd, OdGePoint3d(9, 6 - 0.3, 0));
    // The underline is now held as a line, and the style flag is cleared in the cached fragment.
    EXPECT_FALSE(cached.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
}

TEST_F(MeasureTest, VerticalTextKeepsNoUnderlineOrOverline)
{
    TextProps p = fragment(u"ab");
    p.editStyle().setStyleFlag0x04(true);
    p.editStyle().setStyleFlag0x08(true);
    p.editStyle().setStyleFlag0x10(true);
    p.measure(m_context, false);
    // Here measuring does change the fragment's own style, unlike horizontal text, which keeps its
    // flag.
    EXPECT_FALSE(p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    EXPECT_FALSE(p.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x10));
    // Characters stack downwards: the advance is the height of the column of ink.
    EXPECT_DOUBLE_EQ(p.metrics().m_advance, 2.0 - 0.3);
    // The ink of the two characters runs from -0.3 down to -2.0, hence 1.7, while the pen drops
    // one text height for each character.
    EXPECT_DOUBLE_EQ(p.metrics().m_penEnd, -2.0);
}

TEST_F(MeasureTest, ASlantedFileFontTakesTheSlantedOutlinesBox)
{
    const double angle = 0.3;
    TextProps p = fragment(u"a");
    p.editStyle().setFontName(u"slanted.shx");
    // Loads the font by the name just set, so the name must come first.
    p.editStyle().loadStyleFont(nullptr);
    ASSERT_TRUE(p.style().isFlagSet(OdGiTextStyleData::kFileFont));
    TextProps upright = p;
    p.editStyle().setObliquingAngle(angle);
    p.measure(m_context, false);
    upright.measure(m_context, false);
    EXPECT_DOUBLE_EQ(upright.metrics().m_inkMax.x, 0.9);
    // The slant moves the top right corner, 0.7 above the baseline, by 0.7 * tan(0.3), about
    // 0.217. The advance is this right edge too, not the character's own advance of 1.
    EXPECT_NEAR(p.metrics().m_inkMax.x, 0.9 + 0.7 * std::tan(angle), 1e-12);
    EXPECT_NEAR(p.metrics().m_advance, 0.9 + 0.7 * std::tan(angle), 1e-12);
    // The calculator's accumulator measures the text's box and slants it by the text's vectors.
    EXPECT_GT(m_context.m_measured, 0);
}

TEST_F(MeasureTest, AFragmentWhoseFontIsMissingMeasuresEmpty)
{
    TextProps p = fragment(u"abc");
    // The context answers this file name with an empty box at the origin, so the zeros come from
    // the font and not from a lack of text.
    p.editStyle().setFontObjects(TestFontServices::makeFont(true, u"missing.shx"), TextFontPtr());
    p.measure(m_context, false);
    EXPECT_EQ(p.metrics().m_advance, 0.0);
    EXPECT_EQ(p.metrics().m_inkWidth, 0.0);
}

TEST_F(MeasureTest, ASlashFractionCentresBothPartsUnderOneBar)
{
    TextProps p = fraction(u"11", u"2", u'/');
    p.measure(m_context, false);
    const TextPropsMetrics& m = p.metrics();
    EXPECT_TRUE(p.m_stacked);
    // The wider part decides: "11" inks 0.1 to 1.9, against 0.8 for "2".
    EXPECT_DOUBLE_EQ(m.m_fractionWidth, 1.8);
    // The ink heights of both parts plus a gap of a third of the text height.
    const double f = 0.7 + 0.7 + 1.0 / 3.0;
    EXPECT_DOUBLE_EQ(m.m_totalHeight, f);
    TextFragment upper;
    TextFragment lower;
    p.splitStacked(upper, lower);
    EXPECT_EQ(upper.m_text, OdString(u"11"));
    EXPECT_EQ(lower.m_text, OdString(u"2"));
    EXPECT_TRUE(upper.m_upperPart);
    EXPECT_TRUE(lower.m_lowerPart);
    // Each part's ink is centred on the fraction's width.
    const double centre = 10.0 + 1.8 / 2.0;
    // Adding 0.1 skips the blank left of the first character's ink. The upper part therefore sits
    // at 9.9 and the narrower lower part at 10.4.
    EXPECT_DOUBLE_EQ(upper.geometry().m_position.x + 0.1 + 1.8 / 2.0, centre);
    EXPECT_DOUBLE_EQ(lower.geometry().m_position.x + 0.1 + 0.8 / 2.0, centre);
    // The bar lies at half the fraction's height above the baseline, under the upper part.
    ASSERT_TRUE(upper.geometry().m_underlineLine);
    EXPECT_EQ(upper.geometry().m_underlineStart, OdGePoint3d(10, 20 + f / 2.0, 0));
    EXPECT_EQ(upper.geometry().m_underlineEnd, OdGePoint3d(11.8, 20 + f / 2.0, 0));
    EXPECT_GT(upper.geometry().m_position.y, 20 + f / 2.0);
    EXPECT_LT(lower.geometry().m_position.y + 0.7, 20 + f / 2.0);
}

TEST_F(MeasureTest, ACaretFractionHasNoBar)
{
    TextProps p = fraction(u"1", u"2", u'^');
    p.measure(m_context, false);
    TextFragment upper;
    TextFragment lower;
    p.splitStacked(upper, lower);
    // A bar could be kept as the upper part's underline or the lower part's overline, so both are
    // checked.
    EXPECT_FALSE(upper.geometry().m_underlineLine);
    EXPECT_FALSE(lower.geometry().m_overlineLine);
    EXPECT_DOUBLE_EQ(upper.geometry().m_position.x, lower.geometry().m_position.x);
}

TEST_F(MeasureTest, ADiagonalFractionPutsTheLowerPartAfterTheUpper)
{
    TextProps p = fraction(u"1", u"2", u'#');
    p.measure(m_context, false);
    TextFragment upper;
    TextFragment lower;
    p.splitStacked(upper, lower);
    const double h = 1.0;
    EXPECT_DOUBLE_EQ(upper.geometry().m_position.x, 10 - 0.1);
    // The upper ink is 0.8 wide, a gap of a third of the height follows, and the lower ink starts
    // there: 10 + 0.8 + 0.333 - 0.1 = 11.033.
    EXPECT_DOUBLE_EQ(lower.geometry().m_position.x, (0.9 - 0.1) + h / 3.0 + 10 - 0.1);
    EXPECT_DOUBLE_EQ(lower.geometry().m_position.y, 20.0);
    ASSERT_TRUE(upper.geometry().m_underlineLine);
    const OdGeVector3d bar = upper.geometry().m_underlineEnd - upper.geometry().m_underlineStart;
    // The bar rises to the right at about 55 degrees, and its length is twice the text height.
    EXPECT_NEAR(std::atan2(bar.y, bar.x), 0.959931, 1e-9);
    EXPECT_NEAR(bar.length(), 2.0 * h, 1e-12);
}

TEST_F(MeasureTest, AnAlignedFractionLinesUpTheAlignmentCharacters)
{
    TextProps p = fraction(u"1.5", u"12.25", u'^');
    p.m_alignChar = u'.';
    p.measure(m_context, false);
    // Each width runs through the alignment character: 1 + 0.4 above and 2 + 0.4 below. The
    // negative difference means that the upper part has to move right by 1.
    EXPECT_DOUBLE_EQ(p.metrics().m_alignOffset, 1.4 - 2.4);
    TextFragment upper;
    TextFragment lower;
    p.splitStacked(upper, lower);
    // The "." is the second character above and the third below.
    EXPECT_DOUBLE_EQ(upper.geometry().m_position.x + 1.0, lower.geometry().m_position.x + 2.0);
}

struct EmptyPartCase {
    const char* name;
    const char16_t* upper;
    const char16_t* lower;
};
const EmptyPartCase kEmptyParts[] = {
    {"no upper", u"", u"2"},
    {"no lower", u"1", u""},
    {"neither", u"", u""},
};

TEST_F(MeasureTest, FractionsWithEmptyPartsMeasureThemAsEmpty)
{
    for (const EmptyPartCase& c : kEmptyParts) {
        for (OdChar separator : {u'/', u'^', u'#'}) {
            SCOPED_TRACE(c.name);
            TextProps p = fraction(c.upper, c.lower, separator);
            p.measure(m_context, false);
            TextFragment upper;
            TextFragment lower;
            p.splitStacked(upper, lower);
            for (const TextFragment* part : {&upper, &lower}) {
                const OdGePoint3d at = part->geometry().m_position;
                // An empty part has no ink to centre or align, so only NaN and infinity are ruled
                // out here, for each part under each of the three separators.
                EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
            }
            EXPECT_TRUE(std::isfinite(p.metrics().m_advance));
        }
    }
}

TEST_F(MeasureTest, TransformingAFragmentMovesItsLines)
{
    TextFragment f;
    f.editGeometry().m_position = OdGePoint3d(1, 2, 0);
    f.editGeometry().m_underlineLine = true;
    f.editGeometry().m_underlineStart = OdGePoint3d(1, 1, 0);
    f.editGeometry().m_underlineEnd = OdGePoint3d(3, 1, 0);
    f.transformBy(OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0)));
    EXPECT_EQ(f.geometry().m_position, OdGePoint3d(11, 2, 0));
    EXPECT_EQ(f.geometry().m_underlineEnd, OdGePoint3d(13, 1, 0));
    // The overline was never switched on, so its points stay at the origin instead of moving to
    // (10, 0, 0).
    EXPECT_EQ(f.geometry().m_overlineEnd, OdGePoint3d());
}

TEST_F(MeasureTest, ACachedFragmentIsMeasuredOnce)
{
    TextFragment f;
    f.m_text = u"ab";
    f.measureExtents(m_context);
    // The second call must reuse the first result; the context's counter would otherwise reach 2.
    f.measureExtents(m_context);
    EXPECT_EQ(m_context.m_measured, 1);
    EXPECT_DOUBLE_EQ(f.geometry().m_endOffset, 2.0 * f.style().textSize());
}

}  // namespace
