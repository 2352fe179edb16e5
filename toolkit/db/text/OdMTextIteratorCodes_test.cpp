/*
 * Checks how the codes for height, width, fonts, paragraphs and stacked text change the parsed
 * result, and where the number readers stop. Format cases put an x behind the codes, parse the
 * whole and examine the format that the x ended up with. Paragraph and stack cases look into the
 * lists of the Parsed object instead. Where a style must be in place before the parse, the case
 * builds the iterator itself, calls prepare, edits the top of the format stack and only then calls
 * process.
 */
#include "db/text/OdMTextIterator.h"
#include "db/text/testing/MTextParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::u16string> Texts;
using MTextCodes = MTextTest;

// The format of the fragment "x" after the codes (the contents end in "x").
TextProps formatOfX(const std::u16string& codes, double height = 1.0, Texts* texts = nullptr)
{
    ParseOptions o;
    o.height = height;
    Parsed p;
    parseInto(p, OdString((codes + u"x").c_str()), o);
    if (texts)
        *texts = p.texts();
    // The x may be joined to letters that the codes left over, so the search looks at the last
    // character of each fragment and not at its whole text.
    for (const TextProps& f : p.fragments) {
        if (f.m_textLength > 0 && f.m_textStart[f.m_textLength - 1] == u'x')
            return f;
    }
    // ADD_FAILURE does not stop the test; the caller goes on comparing against a default format.
    ADD_FAILURE() << "no fragment ends in x";
    return TextProps();
}

struct NumberCase {
    const char* name;
    const char16_t* codes;
    double want;
};

TEST_F(MTextCodes, Height)
{
    const NumberCase cases[] = {
        {"relative", u"\\H2x;", 4.0},
        {"absolute", u"\\H3;", 3.0},
        {"zero ignored", u"\\H0;", 2.0},
        {"negative ignored", u"\\H-1;", 2.0},
        {"empty ignored", u"\\H;", 2.0},
        {"overflow ignored", u"\\H1e400;", 2.0},
        {"overflowing product ignored", u"\\H1e308x;", 2.0},
        {"not a number ignored", u"\\HNaN;", 2.0},
        {"leading blanks", u"\\H \t5;", 5.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The start height of 2.0 shows both outcomes: a refused number leaves 2.0, and "2x"
        // doubles it to 4.0.
        EXPECT_EQ(formatOfX(c.codes, 2.0).style().textSize(), c.want);
    }
}

TEST_F(MTextCodes, HeightParameterEndsAtALetter)
{
    Texts texts;
    // The first x still belongs to the number and makes it relative, 2.0 times 2.5. The y ends the
    // number and is put back, so "yz" stays as text in front of the added x.
    const TextProps f = formatOfX(u"\\H2.5xyz", 2.0, &texts);
    EXPECT_EQ(f.style().textSize(), 5.0);
    EXPECT_EQ(texts, (Texts{u"yzx"}));
}

TEST_F(MTextCodes, Width)
{
    const NumberCase cases[] = {
        {"clamped above", u"\\W20;", 10.0},
        {"clamped below", u"\\W0.01;", 0.1},
        {"negative", u"\\W-5;", 0.1},
        {"empty", u"\\W;", 0.1},
        {"infinite", u"\\W1e400;", 10.0},
        {"relative", u"\\W2;\\W1.5x;", 3.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The relative row sets the width to 2 first, so its result of 3.0 does not depend on the
        // width a parse starts with.
        EXPECT_DOUBLE_EQ(formatOfX(c.codes).style().xScale(), c.want);
    }
}

TEST_F(MTextCodes, WidthThatIsNoNumber)
{
    // "NaN" is not a number text: the width reads as 0 (clamped to 0.1) and the letters stay.
    Texts texts;
    EXPECT_DOUBLE_EQ(formatOfX(u"\\WNaN;", 1.0, &texts).style().xScale(), 0.1);
    EXPECT_EQ(texts, (Texts{u"NaN;x"}));
}

TEST_F(MTextCodes, AlignmentObliquingTracking)
{
    Texts texts;
    // There is no ";" here: the added x ends the number and is put back as text.
    EXPECT_EQ(formatOfX(u"\\A5", 1.0, &texts).m_alignment, 5);
    EXPECT_EQ(formatOfX(u"\\A-2;").m_alignment, 0);
    // 30 degrees are expected in radians, which is pi / 6.
    EXPECT_NEAR(formatOfX(u"\\Q30;").style().obliquingAngle(), 0.5235987755982988, 1e-12);
    EXPECT_EQ(formatOfX(u"\\Q90;").style().obliquingAngle(), 0.0);
    // A tracking of 9 is held at 4.0, while the 2 on the next line passes unchanged.
    EXPECT_EQ(formatOfX(u"\\T9;").style().trackingPercent(), 4.0);
    EXPECT_EQ(formatOfX(u"\\T2;").style().trackingPercent(), 2.0);
}

TEST_F(MTextCodes, DecorationFlags)
{
    const TextProps on = formatOfX(u"\\L\\O\\K");
    EXPECT_TRUE(on.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    EXPECT_TRUE(on.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x10));
    EXPECT_TRUE(on.style().isFlagSet(OdGiTextStyleData::kStyleFlag0x200));
    const TextProps off = formatOfX(u"\\L\\O\\K\\l\\o\\k");
    // 0x218 is 0x08, 0x10 and 0x200 together, so one comparison shows that the small letters
    // cleared all three flags.
    EXPECT_EQ(off.style().flags() & 0x218, 0);
}

// The upper and lower texts are the ones expected after escapes and percent codes have been
// resolved.
struct StackCase {
    const char* name;
    const char16_t* contents;
    std::u16string upper, lower;
    OdChar separator;
    OdChar alignChar;
};

TEST_F(MTextCodes, StackedFractions)
{
    // In the last row the contents end right after a backslash. The "2" in front of it has been
    // collected by then, so the fraction is still complete.
    const StackCase cases[] = {
        {"slash", u"\\S1/2;", u"1", u"2", u'/', 0},
        {"last separator splits", u"\\S1#2/3;", u"12", u"3", u'/', 0},
        {"no separator", u"\\S12;", u"12", u"", u'^', 0},
        {"escaped separator", u"\\S1\\/2^3;", u"1/2", u"3", u'^', 0},
        {"alignment character", u"\\S1~,2;", u"1", u"2", u'^', u','},
        {"percent codes", u"\\S%%d/%%p;", u"\u00B0", u"\u00B1", u'/', 0},
        {"cut at a backslash", u"\\S1/2\\", u"1", u"2", u'/', 0},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        Parsed p;
        parseInto(p, OdString(c.contents));
        const TextProps* s = p.firstStacked();
        ASSERT_NE(s, nullptr);
        // The upper text runs straight into the lower one without a terminator, so the string is
        // built with the stored length.
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s->m_upperText), s->m_upperLength), c.upper);
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(s->m_lowerText), s->m_lowerLength), c.lower);
        EXPECT_EQ(s->m_separator, c.separator);
        EXPECT_EQ(s->m_alignChar, c.alignChar);
        EXPECT_FALSE(p.stack.top().m_stacked);  // the format itself is not stacked
    }
}

TEST_F(MTextCodes, ParagraphInTextHeights)
{
    ParseOptions o;
    o.height = 2.0;
    Parsed p;
    // The x scales each number by the height of 2.0: the indents 1.5 and 2 become 3.0 and 4.0, the
    // tabs 3 and 4 become 6.0 and 8.0. The c makes only the second stop kind 1.
    parseInto(p, OdString(u"\\pxi1.5,l2,t3,c4;a"), o);
    const ParagraphProps& para = p.paragraphs.last();
    EXPECT_EQ(para.m_firstIndent, 3.0);
    EXPECT_EQ(para.m_leftIndent, 4.0);
    ASSERT_EQ(para.m_tabStops.size(), 2u);
    EXPECT_EQ(para.m_tabStops[0].m_position, 6.0);
    EXPECT_EQ(para.m_tabStops[0].m_kind, 0);
    EXPECT_EQ(para.m_tabStops[1].m_position, 8.0);
    EXPECT_EQ(para.m_tabStops[1].m_kind, 1);
    EXPECT_TRUE(para.m_tabStops[1].m_explicit);
    EXPECT_EQ(p.texts(), (Texts{u"a"}));
}

TEST_F(MTextCodes, ParagraphTabsUnscaled)
{
    ParseOptions o;
    o.height = 2.0;
    Parsed p;
    // Without an x the t list is read by changeParagraph itself, so the positions stay 1, 2 and 3
    // although the height is 2.0.
    parseInto(p, OdString(u"\\pt1,2,3;"), o);
    const TabStopArray& stops = p.paragraphs.last().m_tabStops;
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[0].m_position, 1.0);
    EXPECT_EQ(stops[1].m_position, 2.0);
    EXPECT_EQ(stops[2].m_position, 3.0);
}

TEST_F(MTextCodes, ParagraphOptions)
{
    ParseOptions o;
    o.height = 2.0;
    Parsed p;
    // The r occurs twice with two meanings. "r1" is the right indent, 2.0 after scaling, whereas
    // the r in the tab list is the kind of the second stop, so it must not change the indent.
    parseInto(p, OdString(u"\\pxa1,b0.5,qc,se1.5,r1,tD.1,r2;"), o);
    const ParagraphProps& para = p.paragraphs.last();
    EXPECT_EQ(para.m_spaceAfter, 2.0);
    EXPECT_TRUE(para.m_hasSpaceAfter);
    EXPECT_EQ(para.m_spaceBefore, 1.0);
    EXPECT_EQ(para.m_alignment, 2u);
    EXPECT_TRUE(para.m_hasAlignment);
    EXPECT_EQ(para.m_lineSpacingStyle, 1u);
    EXPECT_EQ(para.m_lineSpacingFactor, 1.5);
    EXPECT_EQ(para.m_rightIndent, 2.0);
    ASSERT_EQ(para.m_tabStops.size(), 2u);
    EXPECT_EQ(para.m_tabStops[0].m_kind, 3);
    EXPECT_EQ(para.m_tabStops[0].m_position, 2.0);
    EXPECT_EQ(para.m_tabStops[1].m_kind, 2);
    EXPECT_EQ(para.m_tabStops[1].m_position, 4.0);
}

TEST_F(MTextCodes, NewParagraphInheritsTheProperties)
{
    Parsed p;
    parseInto(p, OdString(u"\\pt1,2;a\\Pb"));
    ASSERT_EQ(p.paragraphs.size(), 2u);
    // The tab stops were set before the break, so the second paragraph can only have them from the
    // first.
    EXPECT_EQ(p.paragraphs[1].m_tabStops.size(), 2u);
}

TEST_F(MTextCodes, FontFileClearsTheDescriptor)
{
    Parsed p;
    ParseOptions o;
    OdMTextIterator it(OdString(u"\\Fsimplex.shx;x"), 0, o.pFont, o.pBigFont);
    prepare(it, p, o);
    // The style gets a typeface with a descriptor other than 0 before process runs; otherwise the
    // 0 expected below would prove nothing.
    p.stack.top().editStyle().setFont(u"Arial", true, true, 2, 34);
    it.process(p.fragments, p.stack, p.paragraphs, false);
    const TextProps& f = p.stack.top();
    EXPECT_EQ(f.style().fontFileName(), OdString(u"simplex.shx"));
    EXPECT_EQ(f.style().typefaceDescriptor(), 0u);
    EXPECT_TRUE(f.style().isFlagSet(OdGiTextStyleData::kFontLoaded));
    ASSERT_NE(f.style().font().get(), nullptr);
}

TEST_F(MTextCodes, TypefaceWithOptions)
{
    const TextProps f = formatOfX(u"\\fArial|b1|i0|c0|p34;");
    EXPECT_EQ(f.style().typeface(), OdString(u"Arial"));
    EXPECT_TRUE(f.style().fontFileName().isEmpty());
    // The 34 fills the low byte, and the options i0 and c0 add no bits.
    EXPECT_EQ(f.style().typefaceDescriptor(), OdGiTextStyleData::kBold | 34u);
}

TEST_F(MTextCodes, FontWithBigFont)
{
    const TextProps f = formatOfX(u"\\Fsimplex.shx,whgtxt.shx;");
    EXPECT_EQ(f.style().fontFileName(), OdString(u"simplex.shx"));
    EXPECT_EQ(f.style().bigFontFileName(), OdString(u"whgtxt.shx"));
    ASSERT_NE(f.style().bigFont().get(), nullptr);
}

TEST_F(MTextCodes, EmptyFontNameAppliesTheCurrentFontAgain)
{
    Parsed p;
    ParseOptions o;
    OdMTextIterator it(OdString(u"\\f;x"), 0, o.pFont, o.pBigFont);
    prepare(it, p, o);
    // The code carries no options, so the bold bit and the 34 found afterwards must come from this
    // style.
    p.stack.top().editStyle().setFont(u"Arial", true, false, 0, 34);
    it.process(p.fragments, p.stack, p.paragraphs, false);
    EXPECT_EQ(p.stack.top().style().typeface(), OdString(u"Arial"));
    EXPECT_EQ(p.stack.top().style().typefaceDescriptor(), OdGiTextStyleData::kBold | 34u);
}

TEST_F(MTextCodes, ReplacePercentCodes)
{
    // Covers both letter cases, the unknown code "%%x", and a single "%" at the end with no
    // characters after it to form a code.
    OdString s(u"%%c%%D%%p%%x%");
    OdMTextIterator::replacePercentCodes(s);
    EXPECT_EQ(s, OdString(u"\u00D8\u00B0\u00B1%%x%"));
}

TEST_F(MTextCodes, NumberReaders)
{
    struct Case {
        // The rest is what the reader must leave unread. A closing ";" is consumed and does not
        // show up in it, but a second point, x or e does.
        const char16_t* text;
        std::u16string want;
        std::u16string rest;
    };
    const Case cases[] = {
        {u"2.5x;a", u"2.5x", u"a"},
        {u"1.2.3", u"1.2", u".3"},
        {u"2x3x", u"2x3", u"x"},
        {u"1e5e", u"1e5", u"e"},
        {u"+-3;", u"+-3", u""},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.want.begin(), c.want.end()));
        OdMTextIterator it(OdString(c.text), 0, TextFontPtr(), TextFontPtr());
        EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(it.readNumberText().c_str())), c.want);
        std::u16string rest;
        // readChar gives 0 at the end of the contents, which ends the loop.
        for (OdUInt16 ch = it.readChar(); ch != 0; ch = it.readChar())
            rest.push_back(char16_t(ch));
        EXPECT_EQ(rest, c.rest);
    }
    OdMTextIterator plain(OdString(u"-1.5.2;"), 0, TextFontPtr(), TextFontPtr());
    EXPECT_EQ(plain.readPlainNumber(), OdString(u"-1.5"));
    EXPECT_EQ(plain.readChar(), u'.');
    OdMTextIterator integer(OdString(u"42|7"), 0, TextFontPtr(), TextFontPtr());
    EXPECT_EQ(integer.readInteger(), 42);
    EXPECT_EQ(integer.readInteger(), 7);
    // The first call consumed the "|" and the second one reached the end of the contents. Reading
    // again from there has to give 0.
    EXPECT_EQ(integer.readInteger(), 0);
}

}  // namespace
