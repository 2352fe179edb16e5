/*
 * Checks the conversions between 8-bit drawing text and UTF-16 against fixed bytes and characters:
 * whole texts, single characters, code-page ids, big-font names and escapes. Two helpers run a
 * whole-text conversion and cut off the terminator, so that the table-driven tests can compare
 * plain standard strings. Some expected values hold when the thread's ANSI code page is Windows
 * 1252, since id 45 and a stray lead byte are read through it.
 */
#include "runtime/OdCharMapper.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The byte count is passed explicitly, so a zero inside the text reaches the converter. The
// array's length counts the terminator, hence the size() - 1 in the copy.
std::u16string toWide(OdCodePageId id, const std::string& bytes)
{
    OdCharArray out;
    OdCharMapper::multiByteToWide(id, bytes.data(), unsigned(bytes.size()), out);
    EXPECT_FALSE(out.isEmpty());
    EXPECT_EQ(out.last(), 0);
    return std::u16string(out.getPtr(), out.size() - 1);
}

std::string toNarrow(OdCodePageId id, const std::u16string& text)
{
    OdAnsiCharArray out;
    OdCharMapper::wideToMultiByte(id, text.data(), int(text.size()), out);
    EXPECT_EQ(out.last(), '\0');
    return std::string(out.getPtr(), out.size() - 1);
}

// The input is a std::string so that a row can hold a zero in its middle.
struct WideCase {
    const char* name;
    OdCodePageId id;
    std::string bytes;
    std::u16string want;
};

TEST(OdCharMapper, MultiByteToWide)
{
    // The row with \M+182A0 passes id 30 yet yields U+3042, because digit 1 in the escape selects
    // Shift-JIS for that character. The lone lead byte 0x82 has no trail byte and comes out as
    // U+201A, its Windows 1252 meaning. The U+0164 expected for 0x8D is what Windows 1250 has
    // there; 1252 assigns nothing.
    const WideCase cases[] = {
        {"Latin-1 in ansi_1252", 30, "\x41\xE9", u"A\u00e9"},
        {"Latin-1 in iso8859_1", 2, "\x41\xE9", u"A\u00e9"},
        {"Shift-JIS pair", 38, "\x82\xA0", u"\u3042"},
        {"unicode escape", 30, "\\U+00E9", u"\u00e9"},
        {"lower-case escape", 30, "\\u+00e9", u"\u00e9"},
        {"bad escape copied", 30, "\\U+00G9", u"\\U+00G9"},
        {"multi-byte escape", 30, "\\M+182A0", u"\u3042"},
        {"stops at zero", 30, std::string("ab\0cd", 5), u"ab"},
        {"lead byte at the end tried as ANSI", 38, "\x82", u"\u201a"},
        {"id past the table is undefined", 45, "\xE9", u"\u00e9"},
        {"Cyrillic", 29, "\xC0", u"\u0410"},
        {"ansi_1252 override", 30, "\x8D", u"\u0164"},
        {"half-width katakana", 38, "\xB1", u"\uff71"},
    };
    for (const WideCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toWide(c.id, c.bytes), c.want);
    }
}

// The escape itself is well formed; it is the conversion of its byte pair that fails, and the
// eight characters are then kept.
TEST(OdCharMapper, UnconvertibleMultiByteEscapeStaysAsItsCharacters)
{
    // 0x81 0x39 is not a valid Shift-JIS pair.
    EXPECT_EQ(toWide(30, "\\M+18139"), u"\\M+18139");
}

// Digit 5 in the new escape names the code page, so the two bytes can still be recovered from text
// that no longer carries id 39.
TEST(OdCharMapper, UnconvertibleDoubleBytePairBecomesAnEscape)
{
    // In ansi_936 0x81 0x20 is a lead byte followed by a byte no pair ends with.
    EXPECT_EQ(toWide(39, "\x81\x20"), u"\\M+58120");
}

struct NarrowCase {
    const char* name;
    OdCodePageId id;
    std::u16string text;
    std::string want;
};

TEST(OdCharMapper, WideToMultiByte)
{
    // U+4E00 has no place in iso8859_1 and turns into an escape, while ids 41 and 39 give it a
    // byte pair. An escape already present in the text is copied as plain ASCII, not decoded.
    const NarrowCase cases[] = {
        {"CJK in iso8859_1 escapes", 2, u"\u4e00", "\\U+4E00"},
        {"Latin-1", 2, u"\u00e9", "\xE9"},
        {"ASCII untouched", 30, u"abc", "abc"},
        {"Shift-JIS pair", 38, u"\u3042", "\x82\xA0"},
        {"escapes pass through", 30, u"\\U+4E00", "\\U+4E00"},
        {"Greek", 32, u"\u03a9", "\xD9"},
        {"Korean", 40, u"\uac00", "\xB0\xA1"},
        {"Big5", 41, u"\u4e00", "\xA4\x40"},
        {"GBK", 39, u"\u4e00", "\xD2\xBB"},
    };
    for (const NarrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toNarrow(c.id, c.text), c.want);
    }
}

// Single characters report failure through the result code, where whole texts would write an
// escape.
TEST(OdCharMapper, SingleCharacters)
{
    OdChar ch = 0;
    EXPECT_EQ(OdCharMapper::multiByteCharToWide(0x41, 30, ch), eOk);
    EXPECT_EQ(ch, u'A');
    EXPECT_EQ(OdCharMapper::multiByteCharToWide(0x82A0, 38, ch), eOk);
    EXPECT_EQ(ch, u'\u3042');
    // ansi_936 has no table and is not ready: an unconvertible byte is refused.
    EXPECT_EQ(OdCharMapper::multiByteCharToWide(0xFF, 39, ch), eCharacterNotConvertible);
    // ansi_1252 falls back to its table, which gives 0 for 0x81.
    EXPECT_EQ(OdCharMapper::multiByteCharToWide(0x81, 30, ch), eOk);
    EXPECT_EQ(ch, 0);

    OdUInt16 code = 0;
    EXPECT_EQ(OdCharMapper::wideToMultiByteChar(u'\u00e9', 2, code, false), eOk);
    EXPECT_EQ(code, 0xE9);
    EXPECT_EQ(OdCharMapper::wideToMultiByteChar(u'\u4e00', 2, code, false), eCharacterNotConvertible);
    // With the ANSI fallback a character of the ANSI code page is found there.
    EXPECT_EQ(OdCharMapper::wideToMultiByteChar(u'\u20ac', 6, code, true), eOk);
    EXPECT_EQ(code, 0x80);
    // The request names id 30, yet the expected code is the Shift-JIS pair; the result does not
    // tell which code page it belongs to.
    EXPECT_EQ(OdCharMapper::wideCharToMultiByteCp(u'\u3042', 30, code), eOk);
    EXPECT_EQ(code, 0x82A0);
}

TEST(OdCharMapper, CodePageIds)
{
    EXPECT_EQ(odNormalizeCodePage(22), 38);
    EXPECT_EQ(odNormalizeCodePage(31), 39);
    EXPECT_EQ(odNormalizeCodePage(30), 30);
    EXPECT_TRUE(odIsBigFontCodePage(26));
    EXPECT_FALSE(odIsBigFontCodePage(30));
    EXPECT_EQ(odCodePageOfEscapeDigit('3'), 40);
    EXPECT_EQ(odEscapeDigitOfCodePage(24), '2');
    EXPECT_EQ(odEscapeDigitOfCodePage(30), '0');
    EXPECT_EQ(odCodePageOfCharset(130), 0);
    EXPECT_EQ(odCodePageOfCharset(128), 38);
    EXPECT_EQ(odCodePageOfCharset(0), 30);
    EXPECT_EQ(odCodePageName(30), OdString(u"ansi_1252"));
    EXPECT_EQ(odCodePageName(43), OdString(u"undefined"));
    // Id 45 lies just past the last entry, 44, and so takes entry 0.
    EXPECT_EQ(odWindowsCodePageOf(45), 1252u);
    EXPECT_EQ(odWindowsCodePageOf(1), 1252u);
    EXPECT_EQ(odWindowsCodePageOf(27), 866u);
}

TEST(OdCharMapper, LeadBytes)
{
    EXPECT_TRUE(odIsLeadByte(0x82, 38));
    // In Shift-JIS 0xA1 is a single-byte half-width katakana, so it must not swallow the byte
    // after it.
    EXPECT_FALSE(odIsLeadByte(0xA1, 38));
    EXPECT_TRUE(odIsLeadByte(0x81, 40));
    EXPECT_FALSE(odIsLeadByte(0x81, 30));
    EXPECT_TRUE(odIsLeadByte(0x84, 42));
}

TEST(OdCharMapper, BigFonts)
{
    // The three hits cover both path separators, upper case and a missing extension.
    EXPECT_EQ(odCodePageOfBigFont(OdString(u"C:\\fonts\\BIGFONT")), 38);
    EXPECT_EQ(odCodePageOfBigFont(OdString(u"gbcbig.shx")), 39);
    EXPECT_EQ(odCodePageOfBigFont(OdString(u"fonts/whgtxt.shx")), 40);
    EXPECT_EQ(odCodePageOfBigFont(OdString(u"txt.shx")), 0);
}

TEST(OdCharMapper, Escapes)
{
    OdChar value = 0;
    EXPECT_TRUE(odIsUnicodeEscape("\\U+00e9"));
    EXPECT_FALSE(odIsUnicodeEscape("\\U+00"));
    EXPECT_TRUE(odParseUnicodeEscape("\\u+00E9", value));
    EXPECT_EQ(value, 0xE9);
    OdUInt16 code = 0;
    OdCodePageId id = 0;
    EXPECT_TRUE(odParseMultiByteEscape("\\m+382a0", code, id));
    EXPECT_EQ(code, 0x82A0);
    EXPECT_EQ(id, 40);
    // Digit 6 names none of the five code pages, so valid hex digits do not make this an escape.
    EXPECT_FALSE(odIsMultiByteEscape("\\M+682A0"));

    char narrow[8] = {};
    EXPECT_EQ(odWriteUnicodeEscape(narrow, 6, 0x4E00), 0);
    EXPECT_EQ(odWriteUnicodeEscape(narrow, 7, 0x4E00), 7);
    // The writers add no terminator, so the length has to be given.
    EXPECT_EQ(std::string(narrow, 7), "\\U+4E00");
    OdChar wide[8] = {};
    EXPECT_EQ(odWriteMultiByteEscape(wide, 7, 0x82A0, 38), 0);
    EXPECT_EQ(odWriteMultiByteEscape(wide, 8, 0x82A0, 38), 8);
    EXPECT_EQ(std::u16string(wide, 8), u"\\M+182A0");
}

TEST(OdCharMapper, StringsConvertThroughTheMapper)
{
    const OdString latin("A\xE9", 30);
    EXPECT_EQ(latin.getLength(), 2);
    EXPECT_EQ(latin.getAt(1), u'\u00e9');
    const OdString cjk(u"\u4e00");
    EXPECT_STREQ(OdAnsiString(cjk, 2).c_str(), "\\U+4E00");
}

}  // namespace
