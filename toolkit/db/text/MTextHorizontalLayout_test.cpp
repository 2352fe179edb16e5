/*
 * Checks the horizontal MText layout by running contents through it with a measuring context whose
 * character widths are simple numbers, then comparing the positions and sizes worked out by hand.
 * In most tests the fixture's layout() fills the cache from m_data, and the lookup helpers read
 * that cache. Pointers they return are good until the next layout(), so values to be compared
 * across layouts are copied out first. Settings in m_data last from one layout() to the next
 * within a test, and GoogleTest builds a new fixture for each test.
 */
#include "db/text/MTextLayout.h"

#include "db/text/testing/MTextMeasuringContext.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Lays contents out with the measuring context: text height 1 unless a test says otherwise,
// no wrapping, top left at the origin. Characters advance 1 and ink 0.1 to 0.9 (blanks 0.5).
class HorizontalLayout : public ::testing::Test {
protected:
    // The services are declared before the context and the cache, so they exist before those are
    // built and are destroyed after them.
    FakeSystemServices m_system;
    RegisteredTestFontServices m_fonts;
    OdStaticRxObject<MTextMeasuringContext> m_context;
    MTextLayoutData m_data;
    TextFragmentArray m_cache;

    HorizontalLayout() { m_data.m_textHeight = 1.0; }

    const TextFragmentArray& layout(const OdString& contents)
    {
        m_data.m_contents = contents;
        OdGiTextStyleData style;
        style.setTextSize(m_data.m_textHeight);
        m_cache.clear();
        // The limit is set far above what these contents need, so it plays no part except in the
        // test that passes its own.
        layoutHorizontalMText(m_context, m_data, style, std::numeric_limits<OdInt32>::max(), m_cache);
        return m_cache;
    }
    // The cached fragments that carry text, in order.
    std::vector<const TextFragment*> texts() const
    {
        std::vector<const TextFragment*> out;
        for (const TextFragment& f : m_cache) {
            if (!f.m_text.isEmpty())
                out.push_back(&f);
        }
        return out;
    }
    // The text must match in full, trailing blanks included: a spread line holds "aa ", not "aa".
    // The first match in cache order is returned, or null.
    const TextFragment* find(const OdString& text) const
    {
        for (const TextFragment& f : m_cache) {
            if (f.m_text == text)
                return &f;
        }
        return nullptr;
    }
    std::vector<std::u16string> words() const
    {
        std::vector<std::u16string> out;
        for (const TextFragment* f : texts())
            out.emplace_back(reinterpret_cast<const char16_t*>(f->m_text.c_str()), f->m_text.getLength());
        return out;
    }
};

struct WrapCase {
    const char* name;
    double width;
    std::size_t lines;
};
// At height 1 the width must exceed 0.1 to wrap. At 0.11 no word fits, so each stands on its own
// line. At 3 "bb" would start at 2.5 and end near 4.5, past the edge; at 8 the whole text needs
// about 7.
const WrapCase kWraps[] = {
    {"no defined width", 0.0, 1},
    {"text ten times the width", 0.1, 1},
    {"text just under ten times the width", 0.11, 3},
    {"width 3", 3.0, 3},
    {"wide enough", 8.0, 1},
};

TEST_F(HorizontalLayout, WrapsOnlyAtAPositiveWidthAtLeastATenthOfTheTextHeight)
{
    for (const WrapCase& c : kWraps) {
        SCOPED_TRACE(c.name);
        m_data.m_definedWidth = c.width;
        layout(u"aa bb cc");
        // Text of one line comes back as a single fragment, so here the number of text fragments
        // is the number of lines.
        EXPECT_EQ(texts().size(), c.lines);
        if (c.lines == 1) {
            EXPECT_EQ(words(), std::vector<std::u16string>({u"aa bb cc"}));
        }
    }
}

TEST_F(HorizontalLayout, ATabWithoutStopsGoesToTheNextMultipleOfFourHeightsBeyondTheInk)
{
    layout(u"A\tB");
    const TextFragment* pB = find(u"B");
    ASSERT_NE(pB, nullptr);
    // B's ink (from 0.1 in) starts at 4.
    EXPECT_DOUBLE_EQ(pB->geometry().m_position.x + 0.1, 4.0);
    // At height 2 the three letters advance 6 and the default tabs lie 8 apart, so B's ink starts
    // at 8.
    m_data.m_textHeight = 2.0;
    layout(u"AAA\tB");
    EXPECT_DOUBLE_EQ(find(u"B")->geometry().m_position.x + 0.2, 8.0);
}

TEST_F(HorizontalLayout, ARightTabEndsTheTextAtTheStopUnlessThatIsLeftOfThePen)
{
    // With ink as wide as its advance, x has no gap at its side and the expected positions are
    // whole numbers. Three of them end at the stop of 10, so they start at 7.
    m_context.m_glyphs[u'x'] = TestGlyph{1.0, 0.0, 1.0, 0.0, 0.7, true};
    layout(u"\\pxtr10;\txxx");
    ASSERT_NE(find(u"xxx"), nullptr);
    EXPECT_DOUBLE_EQ(find(u"xxx")->geometry().m_position.x, 7.0);
    // Eight letters bring the pen to 8. Starting at 7 would overlap them, so the tab shrinks to
    // nothing and the text starts at the pen.
    layout(u"\\pxtr10;wwwwwwww\txxx");
    ASSERT_NE(find(u"xxx"), nullptr);
    EXPECT_DOUBLE_EQ(find(u"xxx")->geometry().m_position.x, 8.0);
}

TEST_F(HorizontalLayout, ADecimalTabPutsTheWordsPointOnTheStop)
{
    layout(u"\\pxtD.8;\t12.5");
    const TextFragment* p = find(u"12.5");
    ASSERT_NE(p, nullptr);
    // Two digits stand before the point, so the fragment starts 2 left of the stop, at 6.
    EXPECT_DOUBLE_EQ(p->geometry().m_position.x + 2.0, 8.0);
    // A word without a point ends at the stop, counted from its ink.
    layout(u"\\pxtD.8;\t12");
    EXPECT_DOUBLE_EQ(find(u"12")->geometry().m_position.x + 0.1 + 2.0, 8.0);
}

TEST_F(HorizontalLayout, ALongWordIsCutWithTheSplitFlagAndStandsAloneWithout)
{
    m_data.m_definedWidth = 3.0;
    m_data.m_splitLongWords = 1;
    // The cut first tries four characters, which are too wide for 3, and falls back to three. The
    // last two fit and need no cut.
    layout(u"abcdefgh");
    EXPECT_EQ(words(), std::vector<std::u16string>({u"abc", u"def", u"gh"}));
    m_data.m_splitLongWords = 0;
    layout(u"ab abcdefgh cd");
    EXPECT_EQ(words(), std::vector<std::u16string>({u"ab", u"abcdefgh", u"cd"}));
    // The falling baselines show that the three words really stand on separate lines; the texts
    // alone would not.
    EXPECT_GT(texts()[0]->geometry().m_position.y, texts()[1]->geometry().m_position.y);
    EXPECT_GT(texts()[1]->geometry().m_position.y, texts()[2]->geometry().m_position.y);
}

TEST_F(HorizontalLayout, ANoBreakSpaceCodeNeverBreaks)
{
    // The two letters alone are wider than 1.5. With a plain blank they wrap, while the joined
    // word stays whole because cutting is not switched on.
    m_data.m_definedWidth = 1.5;
    layout(u"a\\~b");
    EXPECT_EQ(words(), std::vector<std::u16string>({u"a\u00A0b"}));
    layout(u"a b");
    EXPECT_EQ(words().size(), 2u);
}

TEST_F(HorizontalLayout, ATrailingLineBreakMakesAnEmptyLastLineAndAParagraphBreakDoesNot)
{
    // Style 2 makes the height the sum of the line advances plus a third of the text height. The
    // empty line after the break adds 5/3, and the paragraph break adds nothing.
    m_data.m_lineSpacingStyle = 2;
    layout(u"a\n");
    EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 1.0 + 1.6666666666666667 + 1.0 / 3.0);
    layout(u"a\\P");
    EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 1.0 + 1.0 / 3.0);
    layout(u"a");
    EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 1.0 + 1.0 / 3.0);
}

TEST_F(HorizontalLayout, ASpaceBeforeOfZeroStillMovesTheParagraphDownAQuarterHeight)
{
    layout(u"a");
    // The number is copied before the second layout replaces the fragment it came from.
    const double plain = find(u"a")->geometry().m_position.y;
    layout(u"\\pxb0;a");
    EXPECT_DOUBLE_EQ(find(u"a")->geometry().m_position.y, plain - 0.25);
}

struct SpacingCase {
    const char* name;
    OdInt16 style;
    const char16_t* contents;
    double first;  // the first baseline below the top
    double later;  // between later baselines
};
// Two cases give the paragraph a spacing opposite to the style of the whole text, and the
// paragraph's wins. Factor 2 doubles both distances: 1 becomes 2, and 5/3 becomes 10/3.
const SpacingCase kSpacing[] = {
    {"at least, factor 1", 1, u"a\nb\nc", 1.0, 5.0 / 3.0},
    {"paragraph at least, factor 1", 2, u"\\pxsa1;a\nb\nc", 1.0, 5.0 / 3.0},
    {"exactly", 2, u"a\nb\nc", 1.0, 1.6666666666666667},
    {"paragraph exactly, factor 2", 1, u"\\pxse2;a\nb\nc", 2.0, 2.0 + 4.0 / 3.0},
};

TEST_F(HorizontalLayout, LineSpacing)
{
    for (const SpacingCase& c : kSpacing) {
        SCOPED_TRACE(c.name);
        m_data.m_lineSpacingStyle = c.style;
        layout(c.contents);
        ASSERT_TRUE(find(u"a") && find(u"b") && find(u"c"));
        const double a = find(u"a")->geometry().m_position.y;
        const double b = find(u"b")->geometry().m_position.y;
        const double cc = find(u"c")->geometry().m_position.y;
        // The top of the text is at the origin and y grows upwards, so baselines are negative.
        EXPECT_DOUBLE_EQ(a, -c.first);
        EXPECT_DOUBLE_EQ(a - b, c.later);
        EXPECT_DOUBLE_EQ(b - cc, c.later);
    }
}

TEST_F(HorizontalLayout, ALineOfBlanksKeepsItsInkEnd)
{
    // This test fills a line by hand instead of calling layout(), because the ink end of a line is
    // not kept in the cache.
    TextProps word;
    word.m_text = u"ab";
    word.m_textStart = word.m_text.c_str();
    word.m_textLength = 2;
    word.editStyle().setTextSize(1.0);
    word.measure(m_context, false);
    TextProps blanks = word;
    blanks.m_text = u"   ";
    blanks.m_textStart = blanks.m_text.c_str();
    blanks.m_textLength = 3;
    // The copy still carries the measurements of "ab", so they are cleared before the blanks are
    // measured.
    blanks.editMetrics() = TextPropsMetrics();
    blanks.measure(m_context, false);
    MTextLine line;
    line.addFragmentMetrics(word);
    EXPECT_DOUBLE_EQ(line.m_inkEnd, 1.9);
    line.addFragmentMetrics(blanks);
    // Three blanks of 0.5 bring the width from 2 to 3.5, but the ink still ends 0.1 before the end
    // of "ab".
    EXPECT_DOUBLE_EQ(line.m_inkEnd, 1.9);
    EXPECT_DOUBLE_EQ(line.m_width, 3.5);
}

TEST_F(HorizontalLayout, AJustifiedLineSpreadsOverItsBlanksButNotTheLastLine)
{
    // At width 6 "aa" and "bb" share the first line, and "cc" would end near 7 and wraps. The
    // spread moves "bb" to 4.1, where its ink ends at 6.
    m_data.m_definedWidth = 6.0;
    layout(u"\\pxqj;aa bb cc");
    ASSERT_NE(find(u"bb "), nullptr);
    // The spread line's ink runs from 0 to the width.
    EXPECT_DOUBLE_EQ(find(u"aa ")->geometry().m_position.x, -0.1);
    EXPECT_DOUBLE_EQ(find(u"bb ")->geometry().m_position.x + 1.9, 6.0);
    EXPECT_DOUBLE_EQ(find(u"cc")->geometry().m_position.x, -0.1);
    // A line without blanks is placed as it is.
    layout(u"\\pxqj;ab\ncd");
    EXPECT_DOUBLE_EQ(find(u"ab")->geometry().m_position.x, -0.1);
}

TEST_F(HorizontalLayout, ADistributedLineGetsAFragmentPerCharacter)
{
    m_data.m_definedWidth = 6.0;
    layout(u"\\pxqd;abc");
    ASSERT_EQ(words(), std::vector<std::u16string>({u"a", u"b", u"c"}));
    // The ink of "abc" is 2.8 wide, and the 3.2 left over is shared by two gaps of 1.6. Unlike a
    // justified line, this one is spread although it is the last.
    const double gap = (6.0 - 2.8) / 2.0;
    EXPECT_DOUBLE_EQ(find(u"a")->geometry().m_position.x, -0.1);
    EXPECT_DOUBLE_EQ(find(u"b")->geometry().m_position.x, -0.1 + 1.0 + gap);
    EXPECT_DOUBLE_EQ(find(u"c")->geometry().m_position.x + 0.9, 6.0);
    // One character has no gap to take up the spare room, so it stays at the left.
    layout(u"\\pxqd;a");
    EXPECT_EQ(words(), std::vector<std::u16string>({u"a"}));
    EXPECT_DOUBLE_EQ(find(u"a")->geometry().m_position.x, -0.1);
}

TEST_F(HorizontalLayout, TheAlignmentCodeRaisesAFragmentByTheHeightDifference)
{
    layout(u"{\\H2;B}\\A1;a");
    const double base = find(u"B")->geometry().m_position.y;
    // The heights are 2 and 1. Code 1 raises the smaller text by half the difference, 0.5, and
    // code 2 by all of it.
    EXPECT_DOUBLE_EQ(find(u"a")->geometry().m_position.y, base + 0.5);
    layout(u"{\\H2;B}\\A2;a");
    EXPECT_DOUBLE_EQ(find(u"a")->geometry().m_position.y, base + 1.0);
}

TEST_F(HorizontalLayout, TrailingBlanksDoNotExtendAnUnderline)
{
    layout(u"\\La b  ");
    const TextFragment* p = find(u"a b");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->geometry().m_underlineLine);
    // The underline covers a, the blank and b: 1 + 0.5 + 1. The two blanks at the end are left out
    // of the fragment's text as well.
    EXPECT_DOUBLE_EQ(p->geometry().m_underlineEnd.x, p->geometry().m_position.x + 2.5);
}

struct AttachmentCase {
    OdUInt8 attachment;
    double x;  // of "ab", whose ink is 1.8 wide
    double y;  // of its baseline; the block is 1 high
};
// In the middle the text moves left by half its ink, 0.9, and up by half the block. At the bottom
// right it moves by the full 1.8 and 1. The extra 0.1 puts the ink, not the pen, at the edge.
const AttachmentCase kAttachments[] = {
    {1, -0.1, -1.0},
    {5, -0.1 - 0.9, -0.5},
    {9, -0.1 - 1.8, 0.0},
};

TEST_F(HorizontalLayout, TheAttachmentPointPlacesTheBlock)
{
    // Style 1 adds nothing below a line without ink under its baseline, which keeps the block
    // exactly 1 high.
    m_data.m_lineSpacingStyle = 1;
    for (const AttachmentCase& c : kAttachments) {
        SCOPED_TRACE(int(c.attachment));
        m_data.m_attachment = c.attachment;
        layout(u"ab");
        EXPECT_DOUBLE_EQ(m_data.m_actualHeight, 1.0);
        EXPECT_DOUBLE_EQ(find(u"ab")->geometry().m_position.x, c.x);
        EXPECT_DOUBLE_EQ(find(u"ab")->geometry().m_position.y, c.y);
    }
}

TEST_F(HorizontalLayout, ThePlaneMovesTheFragmentsToTheLocationAndDirection)
{
    m_data.m_location = OdGePoint3d(10, 20, 0);
    m_data.m_xDirection = OdGeVector3d(0, 1, 0);
    layout(u"ab");
    // The line's x runs up the page from the location; its y runs to the left.
    const OdGePoint3d at = find(u"ab")->geometry().m_position;
    // The baseline lies 1 below the top of the text, and down in the text is now right on the
    // page, so x grows by 1. The pen's start of -0.1 along the line becomes 0.1 down the page.
    EXPECT_NEAR(at.x, 10.0 + 1.0, 1e-12);
    EXPECT_NEAR(at.y, 20.0 - 0.1, 1e-12);
}

TEST_F(HorizontalLayout, MoreFragmentsThanTheCacheCanIndexFailBeforeTheCacheChanges)
{
    layout(u"kept");
    m_data.m_contents = u"a b c d";
    OdGiTextStyleData style;
    style.setTextSize(1.0);
    // The function is called directly because layout() would clear the cache first and allow far
    // more fragments. With a limit of 2 the error comes right after parsing, and the earlier text
    // is still there.
    EXPECT_EQ(odErrorCodeOf([&] { layoutHorizontalMText(m_context, m_data, style, 2, m_cache); }), eOutOfMemory);
    EXPECT_EQ(words(), std::vector<std::u16string>({u"kept"}));
}

}  // namespace
