/*
 * Checks the iterator's decoding by running short texts through it and comparing the codes, the
 * flags and the cursor position. The test font's flags pick the path: 0x20 returns plain
 * characters unconverted, which suits the tests of percent codes and escapes, while 0 and 0x02
 * lead to the big font. Tables cover symbol codes, text decoding and counted lengths; single tests
 * cover what has to hold across several calls, such as toggles, stops and the end of the text.
 */
#include "gi/context/OdTextIterator.h"

#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/TestFontServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class TextIterator : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so every test gets its own instance, and it
    // outlives the fonts and iterators local to the test body.
    FakeSystemServices m_system;
};

// Every decoded character until the first 0.
std::u16string decodeAll(OdTextIterator& it)
{
    std::u16string out;
    for (OdUInt16 ch = it.nextChar(); ch != 0; ch = it.nextChar())
        out.push_back(char16_t(ch));
    return out;
}

struct SymbolCase {
    const char* name;
    const char16_t* text;
    OdUInt16 flags;
    // When false the iterator gets a null font and the flags of the row are not used.
    bool withFont;
    OdUInt16 want;
};
// The 0x60 row sets two bits to pin down the order of the tests. The two "%%256" rows differ in
// the flag alone: with 0x04 the number is mapped on to the degree code 127, without it 256 is
// returned as it is.
const SymbolCase kSymbols[] = {
    {"plus/minus by 0x80", u"%%p", 0x80, true, 177},
    {"diameter by 0x10", u"%%C", 0x10, true, 237},
    {"degree without a font", u"%%d", 0, false, 256},
    {"plus/minus without a font", u"%%P", 0, false, 257},
    {"diameter without a font", u"%%c", 0, false, 258},
    {"degree by a Unicode font", u"%%d", 0x20, true, 176},
    {"degree by 0x40 before 0x20", u"%%d", 0x60, true, 126},
    {"diameter by 0x02", u"%%c", 0x02, true, 8709},
    {"diameter by 0x200", u"%%c", 0x200, true, 201},
    {"degree as an escape", u"\\U+00B0", 0x20, true, 176},
    {"degree as an escape without a font", u"\\u+00b0", 0, false, 256},
    {"degree character itself", u"\u00B0", 0x04, true, 127},
    {"code 256 with flag 0x04", u"%%256", 0x04, true, 127},
    {"code 256 without flag 0x04", u"%%256", 0x20, true, 256},
};

TEST_F(TextIterator, SymbolCodesFollowTheFontFlags)
{
    for (const SymbolCase& c : kSymbols) {
        SCOPED_TRACE(c.name);
        TextFontPtr pFont;
        if (c.withFont)
            pFont = TextFontPtr(makeTestFont(c.flags).get());
        OdTextIterator it(reinterpret_cast<const OdChar*>(c.text), -1, false, 0, pFont, TextFontPtr());
        EXPECT_EQ(it.nextChar(), c.want);
        // Each text holds a single code, so the end has to be reported along with that character
        // and not only by the 0 after it.
        EXPECT_TRUE(it.properties().endReached);
        EXPECT_EQ(it.nextChar(), 0);
    }
}

struct DecodeCase {
    const char* name;
    const char16_t* text;
    const char16_t* want;
};
// The rows for broken escapes expect the text back unchanged: "\U+12" meets the terminator after
// two hex digits, "\U+12G4" fails at the G, and 6 lies outside the digits 0 to 5 that "\M+"
// accepts.
const DecodeCase kDecoded[] = {
    {"empty", u"", u""},
    {"percent sign", u"%%%", u"%"},
    {"unknown code letter", u"%%q", u"q"},
    {"three digits", u"%%065", u"A"},
    {"at most three digits", u"%%0654", u"A4"},
    {"toggles only", u"%%u%%uA", u"A"},
    {"Unicode escape", u"\\U+0041", u"A"},
    {"Unicode escape, lower case hex", u"\\u+004a", u"J"},
    {"escape cut short stays text", u"\\U+12", u"\\U+12"},
    {"escape without hex stays text", u"\\U+12G4", u"\\U+12G4"},
    {"multi-byte escape cut short", u"\\M+", u"\\M+"},
    {"multi-byte escape digit out of range", u"\\M+68140", u"\\M+68140"},
    {"stop code without the switch", u"%%vA", u"vA"},
    {"percent pair at the end", u"a%%", u"a"},
    {"single percent", u"50%", u"50%"},
};

TEST_F(TextIterator, DecodesPercentCodesAndEscapes)
{
    for (const DecodeCase& c : kDecoded) {
        SCOPED_TRACE(c.name);
        // A Unicode font returns characters unconverted.
        OdTextIterator it(reinterpret_cast<const OdChar*>(c.text), -1, false, 0,
            TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
        EXPECT_EQ(decodeAll(it), std::u16string(c.want));
    }
}

TEST_F(TextIterator, RawReadAndDecodingRead)
{
    const OdChar text[] = u"%%d";
    TextFontPtr pFont(makeTestFont(0x20).get());
    OdTextIterator raw(text, -1, false, 0, pFont, TextFontPtr());
    EXPECT_EQ(raw.readChar(), u'%');
    EXPECT_EQ(raw.readChar(), u'%');
    EXPECT_EQ(raw.readChar(), u'd');
    EXPECT_EQ(raw.readChar(), 0);
    EXPECT_EQ(raw.currentPosition(), text + 3);  // stays at the terminator

    OdTextIterator decoding(text, -1, false, 0, pFont, TextFontPtr());
    EXPECT_EQ(decoding.nextChar(), 176);
    // Asking for the current character gives the held one again and does not decode further.
    EXPECT_EQ(decoding.currentChar(), 176);

    // With the raw flag nextChar hands out the percent signs one by one, so the whole text comes
    // back.
    OdTextIterator rawFlag(text, -1, true, 0, pFont, TextFontPtr());
    EXPECT_EQ(decodeAll(rawFlag), u"%%d");
}

TEST_F(TextIterator, StopCode)
{
    const OdChar text[] = u"a%%vb";
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    it.setPercentVStops(true);
    EXPECT_EQ(it.nextChar(), u'a');
    EXPECT_FALSE(it.stopped());
    // The stop gives the same 0 as the end of the text. Only stopped() and endReached tell them
    // apart, and endReached must stay false because "b" is still to come.
    EXPECT_EQ(it.nextChar(), 0);
    EXPECT_TRUE(it.stopped());
    EXPECT_FALSE(it.properties().endReached);
    EXPECT_EQ(it.nextChar(), u'b');
    // The flag belongs to one call and is cleared when reading goes on.
    EXPECT_FALSE(it.stopped());
}

TEST_F(TextIterator, CountedTextEndsAtItsLength)
{
    // The fourth letter lies beyond the length of 3 and must not show up in the result or delay
    // the end flag.
    const OdChar text[] = u"abcd";
    OdTextIterator it(text, 3, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'a');
    EXPECT_EQ(it.nextChar(), u'b');
    EXPECT_FALSE(it.properties().endReached);
    EXPECT_EQ(it.nextChar(), u'c');
    EXPECT_TRUE(it.properties().endReached);
    EXPECT_EQ(it.nextChar(), 0);
    EXPECT_EQ(it.currentPosition(), text + 3);
}

// Counted texts in blocks of exactly their length, so that AddressSanitizer reports any read
// past the end.
struct CountedCase {
    const char* name;
    // A string object and not a pointer, so that its size gives the length of the block without a
    // terminator.
    std::u16string units;
    const char16_t* want;
};

TEST_F(TextIterator, CountedTextIsNeverReadPastItsLength)
{
    // Each text breaks off where the decoder would look further. "%%06" has two digits of a
    // possible three and gives 6; "\U+004" has 6 of the 7 units an escape needs, "\M+1829" 7 of 8,
    // so both stay text.
    const CountedCase cases[] = {
        {"percent pair at the end", u"a%%", u"a"},
        {"single percent at the end", u"ab%", u"ab%"},
        {"digits cut by the length", u"%%06", u"\u0006"},
        {"Unicode escape cut by the length", u"\\U+004", u"\\U+004"},
        {"multi-byte escape cut by the length", u"\\M+1829", u"\\M+1829"},
        {"toggle at the end", u"x%%u", u"x"},
    };
    for (const CountedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Allocated without room for a zero unit: the length alone ends the text, and one unit too
        // far leaves the block.
        std::unique_ptr<OdChar[]> block(new OdChar[c.units.size()]);
        std::copy(c.units.begin(), c.units.end(), block.get());
        OdTextIterator it(block.get(), int(c.units.size()), false, 0, TextFontPtr(makeTestFont(0x20).get()),
            TextFontPtr());
        EXPECT_EQ(decodeAll(it), std::u16string(c.want));
        // The cursor may stand at the end of the block but not beyond it, even after a code that
        // takes several units.
        EXPECT_LE(it.currentPosition(), block.get() + c.units.size());
        EXPECT_EQ(it.nextChar(), 0);
    }
}

TEST_F(TextIterator, CountedTextTwoBelowItsTerminator)
{
    // The text "ab%%" read with length 2: the percent codes behind it are never looked at.
    const OdChar text[] = u"ab%%";
    OdTextIterator it(text, 2, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(decodeAll(it), u"ab");
    EXPECT_EQ(it.currentPosition(), text + 2);
}

TEST_F(TextIterator, LongRunOfTogglesUsesNoRecursion)
{
    std::u16string text;
    // All 200000 toggles are consumed by the first nextChar call, which has to pass them before it
    // finds the "A". One nested call per toggle could exhaust the stack.
    for (int i = 0; i < 200000; ++i)
        text += u"%%u";
    text += u"A";
    OdTextIterator it(reinterpret_cast<const OdChar*>(text.c_str()), -1, false, 0,
        TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'A');
    EXPECT_FALSE(it.properties().underlineOn);  // an even number of toggles
    EXPECT_EQ(it.nextChar(), 0);
}

// Each call passes one toggle and returns the letter behind it, so the flag must already be set
// when that letter is returned.
TEST_F(TextIterator, TogglesAreKept)
{
    const OdChar text[] = u"%%uA%%oB%%kC";
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'A');
    EXPECT_TRUE(it.properties().underlineOn);
    EXPECT_EQ(it.nextChar(), u'B');
    EXPECT_TRUE(it.properties().overlineOn);
    EXPECT_EQ(it.nextChar(), u'C');
    EXPECT_TRUE(it.properties().strikeOn);
}

TEST_F(TextIterator, UnicodeEscapeThroughTheBigFont)
{
    // U+4E00 is 0xD2BB in the simplified Chinese code page of "gbcbig.shx".
    const OdChar text[] = u"\\U+4E00";
    // The file name matters: the code page for the conversion is looked up from it.
    OdSmartPtr<TestFont> pBig = makeTestBigFont({0xD2BB}, u"gbcbig.shx");
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0).get()), TextFontPtr(pBig.get()));
    EXPECT_EQ(it.nextChar(), 0xD2BB);
    EXPECT_TRUE(it.properties().fromBigFont);
    // Shows that the flag is taken from U+4E00, since 0xD2BB itself is outside the ideographic
    // ranges.
    EXPECT_TRUE(it.properties().ideographic);
}

TEST_F(TextIterator, MultiByteEscapeKeepsItsCode)
{
    // 0x829F is a hiragana letter in code page 932: ideographic, but not converted.
    const OdChar text[] = u"\\M+1829F";
    // The digit 1 selects the code page. No big font is given, so fromBigFont has to stay false.
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(it.nextChar(), 0x829F);
    EXPECT_TRUE(it.properties().ideographic);
    EXPECT_FALSE(it.properties().fromBigFont);
    EXPECT_EQ(it.nextChar(), 0);
}

TEST_F(TextIterator, PlainCharacterThroughTheBigFont)
{
    // U+AC00 is 0xB0A1 in the Korean code page of "whgtxt.shx".
    const OdChar text[] = u"\uAC00a";
    OdSmartPtr<TestFont> pBig = makeTestBigFont({0xB0A1});
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0).get()), TextFontPtr(pBig.get()));
    EXPECT_EQ(it.nextChar(), 0xB0A1);
    EXPECT_TRUE(it.properties().fromBigFont);
    EXPECT_EQ(it.nextChar(), u'a');
    // The big font was made with one code only, so "a" is not drawn from it; the flag set by the
    // character before must have been cleared.
    EXPECT_FALSE(it.properties().fromBigFont);
}

TEST_F(TextIterator, LeadBytePairOfTheBigFont)
{
    // A font that draws Unicode (0x02) leaves byte pairs to the big font's lead bytes. The
    // pair is never taken past the text's length.
    const OdChar text[] = {0x81, 0x41, 0x81, 0x41};
    OdSmartPtr<TestFont> pBig = makeTestBigFont({0x8141}, u"custom.shx");
    TextFontPtr pFont(makeTestFont(0x02).get());
    OdTextIterator it(text, 4, false, 0, pFont, TextFontPtr(pBig.get()));
    EXPECT_EQ(it.nextChar(), 0x8141);
    EXPECT_TRUE(it.properties().fromBigFont);
    // The second byte 0x41 is no digit; a pair ending in 0x30 to 0x39 would not be flagged.
    EXPECT_TRUE(it.properties().ideographic);

    // Begins at the third unit with length 1. The 0x41 behind it is in the array but outside the
    // counted text, so no pair is formed and 0x81 is returned alone.
    OdTextIterator cut(text + 2, 1, false, 0, pFont, TextFontPtr(pBig.get()));
    EXPECT_EQ(cut.nextChar(), 0x81);
    EXPECT_EQ(cut.nextChar(), 0);
}

TEST_F(TextIterator, IdeographicCharacters)
{
    struct Case {
        OdUInt16 ch;
        bool want;
    };
    // Chosen around the edges of the ranges: 0x3002 is just below one, 0xA000 and 0xFF1A just
    // above, while 0x3003, 0x9FFF, 0xFF10 and 0xFF5A are first or last values inside.
    const Case cases[] = {{0x3000, true}, {0x3002, false}, {0x3003, true}, {0x4E00, true}, {0x9FFF, true},
        {0xA000, false}, {0xFF10, true}, {0xFF1A, false}, {0xFF5A, true}, {u'A', false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(OdTextIterator::isIdeographic(c.ch), c.want);
    }
}

TEST_F(TextIterator, AppendRemaining)
{
    // The three percent signs form one code for a percent sign, so the "c" after them is a plain
    // letter and not the diameter code.
    const OdChar text[] = u"ab%%%c";
    OdTextIterator it(text, -1, false, 0, TextFontPtr(makeTestFont(0x20).get()), TextFontPtr());
    EXPECT_EQ(it.nextChar(), u'a');
    OdCharArray chars;
    it.appendRemaining(chars);
    // An ASSERT, so that a wrong size ends the test before the elements are indexed. The count of
    // 4 includes the "a" that was already read.
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0], u'a');
    EXPECT_EQ(chars[1], u'b');
    EXPECT_EQ(chars[2], u'%');
    EXPECT_EQ(chars[3], u'c');
}

}  // namespace
