/*
 * Checks how contents are cut into fragments, how braces limit a format, how breaks and tabs are
 * marked, and that damaged contents are still parsed to their end. The parse helper runs parseInto
 * with a set of options and returns a Parsed object holding the fragments, the format stack and
 * the paragraphs. Cases that need their own iterator settings or start format call prepare first,
 * make their changes and then call process. The tables compare fragment texts, and the remaining
 * cases look at flags, lengths and pointers.
 */
#include "db/text/OdMTextIterator.h"
#include "db/text/testing/MTextParse.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

typedef std::vector<std::u16string> Texts;

Parsed parse(const char16_t* contents, ParseOptions options = ParseOptions())
{
    Parsed out;
    // The string passed in is a temporary that is gone when this statement ends, so the returned
    // fragments have to hold on to the text they point into.
    parseInto(out, OdString(contents), options);
    return out;
}

ParseOptions plainMode()
{
    ParseOptions o;
    o.plain = true;
    return o;
}

ParseOptions withFields()
{
    ParseOptions o;
    o.fields = true;
    return o;
}

ParseOptions wideBreaking()
{
    ParseOptions o;
    o.wide = true;
    return o;
}

using MTextParser = MTextTest;

// An empty pair of braces in the options column stands for the default options; the last column
// lists the fragment texts in order.
struct TextsCase {
    const char* name;
    const char16_t* contents;
    ParseOptions options;
    Texts want;
};

TEST_F(MTextParser, CutsContentsIntoFragments)
{
    // The first two rows differ only in the mode: by default a word takes all the spaces behind
    // it, in plain mode a fragment ends after each space. The field rows show that "%<" without
    // its end stays text, and so does a complete field when the switch is off. In the wide rows a
    // full stop or a no-break space keeps its neighbour from being split off.
    const TextsCase cases[] = {
        {"a word keeps its spaces", u"ab  cd", {}, {u"ab  ", u"cd"}},
        {"plain mode: one space per fragment", u"ab  cd", plainMode(), {u"ab ", u" ", u"cd"}},
        {"escaped backslash alone", u"\\\\", {}, {u"\\"}},
        {"escaped braces", u"a\\{b\\}", {}, {u"a", u"{", u"b", u"}"}},
        {"escaped percent", u"\\%a", {}, {u"\\", u"%a"}},
        {"unknown code stays text", u"\\Zq", {}, {u"\\Zq"}},
        {"diameter sign", u"%%c20", {}, {u"\u00D820"}},
        {"degree and plus/minus in the middle", u"a%%db%%P", {}, {u"a\u00B0b\u00B1"}},
        {"unknown percent code stays", u"%%x", {}, {u"%%x"}},
        {"field", u"a%<x>%b", withFields(), {u"a", u"x", u"b"}},
        {"field without its end", u"a%<x", withFields(), {u"a%<x"}},
        {"field text without the switch", u"a%<x>%b", {}, {u"a%<x>%b"}},
        {"field in plain mode", u"a%<x>%b", [] { auto o = plainMode(); o.fields = true; return o; }(),
            {u"a", u"x", u"b"}},
        {"three ideographs", u"\u4E00\u4E01\u4E02", wideBreaking(), {u"\u4E00", u"\u4E01", u"\u4E02"}},
        {"ideograph and full stop", u"\u4E00\u3002", wideBreaking(), {u"\u4E00\u3002"}},
        {"ideograph then latin", u"\u4E00ab", wideBreaking(), {u"\u4E00", u"ab"}},
        {"no-break space glues", u"\u4E00\u00A0\u4E01", wideBreaking(), {u"\u4E00\u00A0\u4E01"}},
        {"ideographs without wide breaking", u"\u4E00\u4E01", {}, {u"\u4E00\u4E01"}},
        {"braces end fragments", u"a{b}c", {}, {u"a", u"b", u"c"}},
        {"closing braces with nothing open", u"a}}b", {}, {u"a", u"b"}},
        {"carriage return belongs to nothing", u"a\rb", {}, {u"a", u"b"}},
    };
    for (const TextsCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(parse(c.contents, c.options).texts(), c.want);
    }
}

TEST_F(MTextParser, FragmentCounts)
{
    // The size is that of the fragment list itself, so an additional empty fragment would fail
    // here.
    EXPECT_EQ(parse(u"ab  cd", plainMode()).fragments.size(), 3u);
    EXPECT_EQ(parse(u"\u4E00\u4E01\u4E02", wideBreaking()).fragments.size(), 3u);
    EXPECT_EQ(parse(u"\u4E00\u3002", wideBreaking()).fragments.size(), 1u);
}

TEST_F(MTextParser, ColourCodes)
{
    // 300 is not accepted as an index, and the colour falls back to ByLayer instead of keeping a
    // cut-down number.
    const Parsed byLayer = parse(u"\\C300;x");
    ASSERT_NE(byLayer.find(u"x"), nullptr);
    EXPECT_EQ(byLayer.find(u"x")->m_color.colorMethod(), OdCmEntityColor::kByLayer);

    const Parsed red = parse(u"\\C1;x");
    ASSERT_NE(red.find(u"x"), nullptr);
    EXPECT_EQ(red.find(u"x")->m_color.colorMethod(), OdCmEntityColor::kByIndex);
    EXPECT_EQ(red.find(u"x")->m_color.colorIndex(), 1);

    // The small c takes a packed number with red in its lowest byte: 255 gives full red and no
    // green.
    const Parsed rgb = parse(u"\\c255;x");
    ASSERT_NE(rgb.find(u"x"), nullptr);
    EXPECT_EQ(rgb.find(u"x")->m_color.red(), 255);
    EXPECT_EQ(rgb.find(u"x")->m_color.green(), 0);
}

TEST_F(MTextParser, BracesScopeTheFormat)
{
    const Parsed p = parse(u"{\\La}b");
    ASSERT_NE(p.find(u"a"), nullptr);
    ASSERT_NE(p.find(u"b"), nullptr);
    EXPECT_TRUE(p.find(u"a")->style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    EXPECT_FALSE(p.find(u"b")->style().isFlagSet(OdGiTextStyleData::kStyleFlag0x08));
    // The closing brace has taken its entry off again, so only the entry the parse began with is
    // left.
    EXPECT_EQ(p.stack.size(), 1u);

    // The surplus closing braces must not remove the last entry, since the text after them still
    // needs a format.
    const Parsed extra = parse(u"{a}}}b");
    EXPECT_EQ(extra.stack.size(), 1u);
    EXPECT_EQ(extra.texts(), (Texts{u"a", u"b"}));

    // Two braces left open give two entries on top of the first one.
    const Parsed open = parse(u"{{a");
    EXPECT_EQ(open.stack.size(), 3u);  // the caller owns what was left open
}

TEST_F(MTextParser, FieldFragmentIsMarked)
{
    const Parsed p = parse(u"a%<x>%b", withFields());
    ASSERT_NE(p.find(u"x"), nullptr);
    EXPECT_TRUE(p.find(u"x")->m_fieldText);
    EXPECT_FALSE(p.find(u"a")->m_fieldText);
    EXPECT_FALSE(p.find(u"b")->m_fieldText);
}

TEST_F(MTextParser, RewrittenTextCountsItsOwnCharacters)
{
    // The five source characters turn into three. The rewritten text lives in m_text of the
    // fragment, so m_textStart has to point there, while m_sourceLength goes on counting the
    // contents.
    const Parsed p = parse(u"a%%db");
    ASSERT_EQ(p.fragments.size(), 1u);
    const TextProps& f = p.fragments.front();
    EXPECT_EQ(u16(f), u"a\u00B0b");
    EXPECT_EQ(f.m_textStart, f.m_text.c_str());
    EXPECT_EQ(f.m_textLength, 3);
    EXPECT_EQ(f.m_sourceLength, 5);
}

TEST_F(MTextParser, MarkersAndParagraphs)
{
    const Parsed p = parse(u"a\\Pb\tc\nd\\Ne");
    std::vector<const TextProps*> f = p.all();
    int paragraphs = 0, tabs = 0, lines = 0, columns = 0;
    for (const TextProps* x : f) {
        // Each flag is a bool and adds 0 or 1 to its counter.
        paragraphs += x->m_paragraphBreak;
        tabs += x->m_tab;
        lines += x->m_lineBreak;
        columns += x->m_columnBreak;
        if (x->m_paragraphBreak || x->m_columnBreak) {
            EXPECT_TRUE(x->m_lineBreak);
        }
    }
    EXPECT_EQ(paragraphs, 1);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(tabs, 1);
    // The paragraph break and the column break are marked as line breaks as well, so they count
    // here together with the newline.
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(p.paragraphs.size(), 3u);
    EXPECT_EQ(p.texts(), (Texts{u"a", u"b", u"c", u"d", u"e"}));
    EXPECT_EQ(p.paragraphs[0].m_defaultTab, 4.0);
}

TEST_F(MTextParser, ForcedBreakFromTheReader)
{
    // The reader's stop code gives a forced break: the text before it, then an empty
    // fragment marked forced.
    Parsed out;
    const OdString contents(u"ab%%vcd");
    // Percent codes are decoded here only for the stop code's sake.
    struct Decoding : OdMTextIterator {
        using OdMTextIterator::OdMTextIterator;
        void decodePercentCodes() { m_decodePercent = true; }
    };
    Decoding d(contents, 0, TextFontPtr(), TextFontPtr());
    prepare(d, out, ParseOptions());
    // Both switches have to be on before process runs: one makes the reader decode percent codes,
    // the other makes "%%v" a stop.
    d.setPercentVStops(true);
    d.decodePercentCodes();
    out.forced = d.process(out.fragments, out.stack, out.paragraphs, false);
    EXPECT_TRUE(out.forced);
    std::vector<const TextProps*> f = out.all();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(u16(*f[0]), u"ab");
    // The break sits in a fragment of its own between the two texts, so neither of them carries
    // the mark.
    EXPECT_TRUE(f[1]->m_forcedBreak);
    EXPECT_EQ(f[1]->m_textLength, 0);
    EXPECT_EQ(u16(*f[2]), u"cd");
}

TEST_F(MTextParser, FragmentsKeepTheContentsAlive)
{
    Parsed out;
    {
        OdString contents(u"first words");
        parseInto(out, contents);
        // The string is first overwritten and then destroyed at the end of the block, and only
        // after that are the fragments read.
        contents = u"replaced";  // the caller's string goes its own way
    }
    EXPECT_EQ(out.texts(), (Texts{u"first ", u"words"}));
}

TEST_F(MTextParser, RawReadRecordsTheCharacterStart)
{
    const OdString contents(u"abc");
    OdMTextIterator it(contents, 0, TextFontPtr(), TextFontPtr());
    EXPECT_EQ(it.readChar(), u'a');
    EXPECT_EQ(it.readChar(), u'b');
    // The character start belongs to the b that was read last, at index 1, and the current
    // position lies behind it at index 2. changeStack relies on this difference to cut a piece
    // just before a separator.
    EXPECT_EQ(it.charStart(), contents.c_str() + 1);
    EXPECT_EQ(it.currentPosition(), contents.c_str() + 2);
}

TEST_F(MTextParser, NoBreakSpaceCodes)
{
    // Only the first "~" is a code. The second follows a pair of backslashes, which stands for one
    // escaped backslash, so it has to stay.
    OdString s(u"a\\~b\\\\~c");
    replaceNoBreakSpaceCodes(s);
    EXPECT_EQ(s, OdString(u"a\u00A0b\\\\~c"));
    OdString plain(u"nothing here");
    replaceNoBreakSpaceCodes(plain);
    EXPECT_EQ(plain, OdString(u"nothing here"));
}

TEST_F(MTextParser, DropsControlCharactersTheFontLacks)
{
    // A font that draws Unicode, without a glyph for U+0085.
    OdSmartPtr<TestFont> pFont = makeTestFont(0x20);
    pFont->m_allGlyphs = false;
    ParseOptions o;
    o.pFont = TextFontPtr(pFont.get());
    const Parsed p = parse(u"a\u0085b", o);
    // The character that is dropped still separates its neighbours: the result is two fragments
    // and not "ab".
    EXPECT_EQ(p.texts(), (Texts{u"a", u"b"}));
}

TEST_F(MTextParser, KeepCodeSpansGivesParagraphFragments)
{
    ParseOptions o;
    o.keepCodeSpans = true;
    const Parsed p = parse(u"a\\pi1;b", o);
    std::vector<const TextProps*> f = p.all();
    // The paragraph code stands as an empty fragment between the two texts, which is why there are
    // three.
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[1]->m_textLength, 0);
    EXPECT_EQ(f[1]->m_sourceLength, 5);  // "\pi1;"
}

// Damaged contents: each parses to its end, and what came before the damage stays.
TEST_F(MTextParser, BadContents)
{
    {
        SCOPED_TRACE("a lone backslash at the end");
        // With nothing left to escape, the backslash is kept as text in a fragment of its own.
        EXPECT_EQ(parse(u"ab\\").texts(), (Texts{u"ab", u"\\"}));
    }
    {
        SCOPED_TRACE("stack code without its end");
        // The end of the contents closes the stack just as ";" would, so the "2" still becomes the
        // lower part.
        const Parsed p = parse(u"x\\S1/2");
        ASSERT_NE(p.firstStacked(), nullptr);
        EXPECT_EQ(p.firstStacked()->m_upperLength, 1);
        EXPECT_EQ(p.firstStacked()->m_lowerLength, 1);
        EXPECT_EQ(p.texts(), (Texts{u"x"}));
    }
    {
        SCOPED_TRACE("paragraph code without its end");
        ParseOptions o;
        o.height = 2.0;
        const Parsed p = parse(u"x\\pxi1", o);
        // The indent of 1 is read up to the end of the contents and scaled by the height: 1 times
        // 2.0.
        EXPECT_EQ(p.paragraphs.last().m_firstIndent, 2.0);
        EXPECT_EQ(p.texts(), (Texts{u"x"}));
    }
    {
        SCOPED_TRACE("font code cut at the end");
        ParseOptions o;
        o.pBigFont = TextFontPtr(makeTestBigFont({}).get());
        Parsed out;
        OdMTextIterator it(OdString(u"ab\\Fsimp"), 0, o.pFont, o.pBigFont);
        prepare(it, out, o);
        // The file name is set after prepare and before process, so finding it again below shows
        // that the cut-off code did not touch the format.
        out.stack.top().editStyle().setFontName(u"txt.shx");
        it.process(out.fragments, out.stack, out.paragraphs, false);
        EXPECT_EQ(out.texts(), (Texts{u"ab"}));
        EXPECT_EQ(out.stack.top().style().fontFileName(), OdString(u"txt.shx"));
    }
    {
        SCOPED_TRACE("a hundred thousand open braces");
        const std::u16string braces(100000, u'{');
        Parsed out;
        parseInto(out, OdString(braces.c_str()));
        // One entry for each open brace and the one the parse began with. At this depth a parser
        // that called itself for each brace could run out of call stack.
        EXPECT_EQ(out.stack.size(), 100001u);
    }
    {
        SCOPED_TRACE("fields that never close");
        // None of the 50000 openings has an end, so the text must come back whole as one fragment.
        // A search to the end of the contents from each opening would make this case very slow.
        std::u16string s;
        for (int i = 0; i < 50000; ++i)
            s += u"%<";
        const Parsed p = [&] {
            Parsed out;
            parseInto(out, OdString(s.c_str()), withFields());
            return out;
        }();
        EXPECT_EQ(p.texts(), (Texts{s}));
    }
    {
        SCOPED_TRACE("escapes cut short and lone surrogates");
        // The array ends in an explicit 0 because it is not a string literal and gets no
        // terminator of its own.
        const char16_t units[] = {u'a', 0xD800, u'b', 0xDC00, u'\\', u'U', u'+', u'1', u'2', 0};
        // The literal is split after D800 because a \x escape takes in all hexadecimal digits that
        // follow, and the b would be one of them. The code with only two digits stays text.
        EXPECT_EQ(parse(units).texts(), (Texts{u"a\xD800" u"b\xDC00", u"\\U+12"}));
        EXPECT_EQ(parse(u"\\U+").texts(), (Texts{u"\\U+"}));
        EXPECT_EQ(parse(u"\\M+1").texts(), (Texts{u"\\M+1"}));
    }
    {
        SCOPED_TRACE("counted contents two below the terminator");
        const OdChar text[] = u"ab\\H";
        Parsed out;
        // The count of 2 ends the contents before the backslash, although more characters lie
        // behind it in memory. The position checked below shows that reading stopped at the count
        // and did not run on to the terminator.
        OdMTextIterator it(text, 2, 0, TextFontPtr(), TextFontPtr());
        prepare(it, out, ParseOptions());
        it.process(out.fragments, out.stack, out.paragraphs, false);
        EXPECT_EQ(out.texts(), (Texts{u"ab"}));
        EXPECT_EQ(it.currentPosition(), text + 2);
    }
}

}  // namespace
