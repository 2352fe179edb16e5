/*
 * Checks the fragment records without measuring any text: the tests write metrics and geometry by
 * hand and read the answers back. They cover how the parser's iterator flushes fragments, when two
 * formats count as equal, the sharing and separation of copies, the height rules, and the glyph
 * lookup through both fonts.
 */
#include "db/text/TextFragment.h"
#include "db/text/testing/MTextParse.h"

#include <gtest/gtest.h>

namespace {

using TextFragments = MTextTest;

TEST_F(TextFragments, NewRecords)
{
    TextProps p;
    EXPECT_EQ(p.m_color.color(), 0xC2000000u);
    EXPECT_EQ(p.style().textSize(), 0.2);
    EXPECT_EQ(p.m_textStart, nullptr);
    EXPECT_EQ(p.m_kind, 0);
    EXPECT_FALSE(p.hasText());
    // The two values differ from their defaults so that init has something to undo.
    p.m_textLength = 4;
    p.m_alignment = 2;
    p.init();
    EXPECT_EQ(p.m_textLength, 0);
    EXPECT_EQ(p.m_alignment, 0);
}

TEST_F(TextFragments, FlushingTwiceEmitsOnce)
{
    const OdString contents(u"abc");
    OdMTextIterator it(contents, 0, TextFontPtr(), TextFontPtr());
    TextPropsList list;
    TextProps props;
    it.readChar();
    it.readChar();  // the character start is now at "b"
    // The run goes from here up to the iterator's character start, so the flush should yield the
    // single character "a".
    props.m_textStart = contents.c_str();
    it.flushFragment(list, props, false);
    // The first flush cleared m_textStart, which leaves this one without a run to emit.
    it.flushFragment(list, props, false);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(u16(list.front()), u"a");
    EXPECT_EQ(props.m_textStart, nullptr);
}

TEST_F(TextFragments, ForcedBreakWithoutTextAppendsAnEmptyFragment)
{
    OdMTextIterator it(OdString(u"ab"), 0, TextFontPtr(), TextFontPtr());
    TextPropsList list;
    TextProps props;
    // No text start is set; the forced flag alone makes the iterator append a fragment.
    it.flushFragment(list, props, true);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list.front().m_forcedBreak);
    EXPECT_EQ(list.front().m_textLength, 0);
    EXPECT_FALSE(props.m_forcedBreak);  // the format goes on without the marker
}

TEST_F(TextFragments, SameFormat)
{
    TextProps a;
    TextProps b;
    a.editStyle().setTextSize(1.0);
    // The two differences lie on either side of the tolerance: 1e-11 still counts as equal, 1e-9
    // does not.
    b.editStyle().setTextSize(1.0 + 1e-11);
    EXPECT_TRUE(a.isSameFormat(b));
    b.editStyle().setTextSize(1.0 + 1e-9);
    EXPECT_FALSE(a.isSameFormat(b));

    TextProps c = a;
    c.m_upperPart = true;
    EXPECT_FALSE(a.isSameFormat(c));
    EXPECT_FALSE(c.isSameFormat(a));
    // A stacked part does not even match itself, because the part flags are tested before the
    // formats are compared.
    EXPECT_FALSE(c.isSameFormat(c));

    TextProps d = a;
    d.m_color.setColorIndex(1);
    EXPECT_FALSE(a.isSameFormat(d));
    TextProps e = a;
    e.editStyle().setStyleFlag0x08(true);
    EXPECT_FALSE(a.isSameFormat(e));
    TextProps f = a;
    f.editStyle().setFontObjects(TextFontPtr(makeTestFont(0).get()), TextFontPtr());
    EXPECT_FALSE(a.isSameFormat(f));  // another font object, even of the same kind
}

TEST_F(TextFragments, CopiesShareAndLeaveTheSourceIntact)
{
    TextProps source;
    source.m_text = u"text";
    source.editGeometry().m_fieldBox.append(OdGePoint3d(1, 2, 3));
    {
        TextProps copy(source);
        // The geometry part itself is copied at once, but the array inside it shares its buffer,
        // hence the equal pointers.
        EXPECT_EQ(copy.geometry().m_fieldBox.getPtr(), source.geometry().m_fieldBox.getPtr());  // shared until written
        copy.m_text += u" more";
        copy.editGeometry().m_fieldBox.append(OdGePoint3d(4, 5, 6));
    }
    EXPECT_EQ(source.m_text, OdString(u"text"));
    ASSERT_EQ(source.geometry().m_fieldBox.size(), 1u);
    EXPECT_EQ(source.geometry().m_fieldBox[0].z, 3.0);
}

TEST_F(TextFragments, CopiesShareTheStyleUntilOneChangesIt)
{
    TextProps source;
    source.editStyle().setTextSize(2.0);
    TextProps copy(source);
    EXPECT_EQ(&copy.style(), &source.style());
    copy.editStyle().setTextSize(3.0);
    EXPECT_EQ(source.style().textSize(), 2.0);
    EXPECT_EQ(copy.style().textSize(), 3.0);
    // The copy already has its own style from the change above, so this edit must not reach it.
    source.editStyle().setXScale(0.5);
    EXPECT_EQ(copy.style().xScale(), 1.0);
    // Assignment drops the copy's own style and shares the source's again, so the 0.5 shows.
    copy = source;
    EXPECT_EQ(copy.style().xScale(), 0.5);
}

TEST_F(TextFragments, MeasuredPartsReadAsDefaultsUntilWrittenAndAreCopiedWhole)
{
    TextProps source;
    EXPECT_EQ(source.metrics().m_advance, 0.0);
    EXPECT_EQ(source.geometry().m_position, OdGePoint3d());
    EXPECT_TRUE(source.geometry().m_fieldBox.isEmpty());
    source.editMetrics().m_advance = 2.5;
    source.editGeometry().m_position = OdGePoint3d(1, 2, 0);

    TextProps copy(source);
    copy.editMetrics().m_advance = 7.0;
    copy.editGeometry().m_position.x = 9.0;
    EXPECT_EQ(source.metrics().m_advance, 2.5);
    EXPECT_EQ(source.geometry().m_position.x, 1.0);

    TextProps assigned;
    assigned = copy;
    EXPECT_EQ(assigned.metrics().m_advance, 7.0);
    // An unwritten record replaces the whole part, so the advance reads as the default again,
    // while the record it was copied from keeps its values.
    assigned = TextProps();
    EXPECT_EQ(assigned.metrics().m_advance, 0.0);
    EXPECT_EQ(copy.geometry().m_position.x, 9.0);
    copy.init();
    EXPECT_EQ(copy.geometry().m_position.x, 0.0);
}

TEST_F(TextFragments, Heights)
{
    TextProps p;
    p.editStyle().setTextSize(2.0);
    // Ink higher than the text size raises the line height to 3 but leaves the word height at 2.
    p.editMetrics().m_inkHeight = 3.0;
    EXPECT_EQ(p.lineHeight(false), 3.0);
    EXPECT_EQ(p.wordHeight(false), 2.0);
    EXPECT_EQ(p.lineHeight(true), 3.0);
    p.m_stacked = true;
    p.editMetrics().m_totalHeight = 5.0;
    EXPECT_EQ(p.lineHeight(false), 5.0);
    EXPECT_EQ(p.wordHeight(false), 5.0);
    EXPECT_EQ(p.wordHeight(true), 3.0);

    // Without the file-font flag a negative ink start is cut to 0.
    p.editMetrics().m_inkMin.x = -0.5;
    EXPECT_EQ(p.leadingBearing(), 0.0);
}

TEST_F(TextFragments, GlyphThroughTheBigFont)
{
    TextProps p;
    OdSmartPtr<TestFont> pFont = makeTestFont(0);
    // The main font knows only "a", so the other lookups have to go through the big font.
    pFont->m_allGlyphs = false;
    pFont->m_glyphs = {u'a'};
    p.editStyle().setFontObjects(TextFontPtr(pFont.get()), TextFontPtr(makeTestBigFont({0xB0A1}).get()));
    // hasGlyph derives the code page from this file name; the font objects alone would not give it
    // one.
    p.editStyle().setBigFontName(u"whgtxt.shx");
    EXPECT_TRUE(p.hasGlyph(u'a'));
    EXPECT_TRUE(p.hasGlyph(0xAC00));   // 0xB0A1 in the Korean code page
    EXPECT_FALSE(p.hasGlyph(0xAC01));  // converts, but the big font lacks it
    EXPECT_FALSE(p.hasGlyph(u'b'));
}

}  // namespace
