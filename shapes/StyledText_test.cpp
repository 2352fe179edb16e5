// Styled text: runs, styles, character steps, case changes and the archive form.
#include "shapes/StyledText.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>

namespace {

// Exercises the styled text through its public calls: helpers append bytes with a style and read
// the text back as a list of runs, and the tests compare those lists, the plain string and the
// archived bytes. Style zeroes its record before filling it, so two calls with the same arguments
// give byte-equal styles, and the expected style counts and run splits rest on that. The code page
// is shared by the whole process, so the tests with double-byte characters switch it through a
// scope object that puts it back. Refused calls are checked by catching the framework's exception
// and then reading the text again.
CStyledTextStyle Style(int32_t color, LONG height = -16, const char* face = "Arial") {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = color;
    s.font.lfHeight = height;
    s.font.lfWeight = FW_NORMAL;
    std::strcpy(s.font.lfFaceName, face);
    return s;
}

void Append(CStyledText& text, const std::string& chars, const CStyledTextStyle& style) {
    for (char c : chars) text.AppendChar(static_cast<uint8_t>(c), style);
}

// One result of GetRun. The position is the one GetRun left behind, where the next run starts, not
// where this run began; -1 marks the closing entry.
struct TextRun {
    std::string text;
    int32_t color;
    bool lineEnd;
    int pos;
};

std::vector<TextRun> Runs(const CStyledText& text) {
    std::vector<TextRun> runs;
    // GetFirstRun gives -1 for an empty text, so GetRun, which refuses one, is not reached. For
    // other texts the loop makes one more call at the length, so "ab" in one style gives two
    // entries: "ab" with position 2, then an empty one with -1.
    for (int pos = text.GetFirstRun(); pos != -1;) {
        CString s;
        CStyledTextStyle style;
        bool lineEnd = false;
        text.GetRun(pos, s, style, lineEnd);
        // Only the colour is kept from the style, so runs that differ in their font alone appear
        // as separate entries of equal colour.
        runs.push_back({s.GetString(), style.color, lineEnd, pos});
    }
    return runs;
}

bool operator==(const TextRun& a, const TextRun& b) {
    return a.text == b.text && a.color == b.color && a.lineEnd == b.lineEnd && a.pos == b.pos;
}

std::ostream& operator<<(std::ostream& os, const TextRun& r) {
    return os << "{\"" << r.text << "\", " << r.color << ", " << r.lineEnd << ", " << r.pos << "}";
}

// Restores the process's code page after a test that changes it.
class CodePageScope {
public:
    // The old code page is read in the initialiser, before the body sets the new one; the other
    // order would save the new page and restore nothing.
    explicit CodePageScope(UINT cp) : m_saved(CStyledText::GetCodePage()) { CStyledText::SetCodePage(cp); }
    ~CodePageScope() { CStyledText::SetCodePage(m_saved); }

private:
    UINT m_saved;
};

// The framework throws exceptions by pointer, and whoever catches one must delete it. Another
// exception type is not caught here and fails the test.
template <class F>
bool ThrowsInvalidArg(F f) {
    try {
        f();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

TEST(StyledText, AnEmptyTextHasNoRunsAndArchivesAsThreeZeroCounts) {
    CStyledText text;
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.GetFirstRun(), -1);
    int pos = 0;
    CString s;
    CStyledTextStyle style;
    bool lineEnd = false;
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.GetRun(pos, s, style, lineEnd); }));
    // A small count is stored as a 16-bit word, so three empty arrays take six zero bytes.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { text.Serialize(ar); }), (Bytes{0, 0, 0, 0, 0, 0}));
}

TEST(StyledText, RunsSplitAtLineEndsAndStyleChanges) {
    const CStyledTextStyle red = Style(0xFF), blue = Style(0xFF0000);
    CStyledText lineEnded;
    Append(lineEnded, "ab", red);
    lineEnded.AppendChar(0x0A, blue);
    // The run covers bytes 0 and 1, and the line end at 2 is stepped over, so the next position is
    // 3. The line end has a style of its own, yet the run ends as a line end and not as a style
    // change. The closing entry takes the style of the last character, here the blue line end.
    EXPECT_EQ(Runs(lineEnded), (std::vector<TextRun>{{"ab", 0xFF, true, 3}, {"", 0xFF0000, true, -1}}));

    CStyledText styled;
    Append(styled, "a", red);
    Append(styled, "b", blue);
    EXPECT_EQ(Runs(styled),
              (std::vector<TextRun>{{"a", 0xFF, false, 1}, {"b", 0xFF0000, false, 2}, {"", 0xFF0000, true, -1}}));
}

TEST(StyledText, ByteEqualStylesShareOneEntry) {
    CStyledText text;
    Append(text, "xy", Style(1));
    EXPECT_EQ(text.GetStyleCount(), 1);
    CStyledTextStyle other = Style(1);
    // For "Arial" this is byte 6 of the face name, which string functions do not reach but a raw
    // byte comparison does.
    other.font.lfFaceName[std::strlen(other.font.lfFaceName) + 1] = 'z';  // after the NUL
    text.AppendChar('z', other);
    EXPECT_EQ(text.GetStyleCount(), 2);
    EXPECT_EQ(Runs(text).size(), 3u);
}

TEST(StyledText, EditingKeepsIndexesAndCharactersTogether) {
    CStyledText text;
    Append(text, "ace", Style(1));
    text.InsertChar(1, 'b', Style(2));
    // The text is now "abce", so position 4 is its length and the insertion appends.
    text.InsertChar(4, 'f', Style(1));
    EXPECT_EQ(std::string(text.GetString()), "abcef");
    text.SetCharAt(3, 'd', Style(3));
    text.Delete(0, 1);
    EXPECT_EQ(std::string(text.GetString()), "bcdf");
    uint8_t c = 0;
    CStyledTextStyle style;
    text.GetCharAt(0, c, style);
    EXPECT_EQ(c, 'b');
    EXPECT_EQ(style.color, 2);
    // After this b has colour 2, c and d have colour 3 and f has colour 1, so three distinct
    // styles are in use.
    text.SetStyleAt(1, Style(3));
    text.GetStyleAt(1, style);
    EXPECT_EQ(style.color, 3);

    CStyledText copy;
    copy.Copy(text);
    EXPECT_EQ(std::string(copy.GetString()), "bcdf");
    EXPECT_EQ(copy.GetStyleCount(), 3);  // the unused first style is dropped
    EXPECT_EQ(text.GetStyleCount(), 3);
}

TEST(StyledText, PositionsOutsideTheTextAreRefusedAndChangeNothing) {
    CStyledText text;
    Append(text, "ab", Style(1));
    uint8_t c;
    CStyledTextStyle style;
    // An insertion may go at the length, 2 here, but not beyond it; overwriting and reading need
    // an existing character, so for them 2 is already outside.
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.InsertChar(3, 'x', Style(1)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.InsertChar(-1, 'x', Style(1)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.SetCharAt(2, 'x', Style(1)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.SetStyleAt(-1, Style(1)); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.GetCharAt(2, c, style); }));
    // The start is valid, but the two bytes would be 1 and 2, and the last byte is 1.
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.Delete(1, 2); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { text.Delete(0, -1); }));
    EXPECT_EQ(std::string(text.GetString()), "ab");
    text.InsertChar(2, 'c', Style(1));
    EXPECT_EQ(std::string(text.GetString()), "abc");
}

TEST(StyledText, CharacterStepsKeepDoubleByteCharactersWhole) {
    CodePageScope scope(932);
    CStyledText text;
    // 'a', then a Shift-JIS character whose trail byte is 'a' (0x82 0x61), then 'b'.
    Append(text, "a\x82" "ab", Style(1));
    EXPECT_EQ(text.NextCharPos(0), 1);
    EXPECT_EQ(text.NextCharPos(1), 3);
    EXPECT_EQ(text.NextCharPos(3), 4);  // the length
    EXPECT_EQ(text.NextCharPos(4), -1);
    EXPECT_EQ(text.PrevCharPos(4), 3);
    // The byte before position 3 looks like a plain 'a'. The answer is 1, not 2, because the byte
    // at 1 is a lead byte that claims it.
    EXPECT_EQ(text.PrevCharPos(3), 1);
    EXPECT_EQ(text.PrevCharPos(1), 0);
    EXPECT_EQ(text.PrevCharPos(0), -1);
    EXPECT_EQ(CStyledText().NextCharPos(0), -1);
}

TEST(StyledText, ChangeCaseLeavesDoubleByteCharactersAlone) {
    CodePageScope scope(932);
    CStyledText text;
    // The literal is in two pieces because a hex escape swallows every hex digit after it, and
    // both 'a' and 'b' are hex digits.
    Append(text, "a\x82" "ab", Style(1));
    text.ChangeCase(0, 0, -1);
    EXPECT_EQ(std::string(text.GetString()), "A\x82" "aB");
}

TEST(StyledText, ChangeCaseKinds) {
    struct Case {
        const char* name;
        int kind, first, last;
        const char* want;
    };
    // The second case shows that the start of the range counts as the start of a word: the L at 3
    // stays upper case while the O after it is lowered. It also has a last position past the end,
    // and the third a negative first one.
    const Case cases[] = {
        {"title over everything", 2, 0, -1, "Hello World"},
        {"title from the middle", 2, 3, 99, "hELLo World"},
        {"upper", 0, -5, 4, "HELLO wORLD"},
        {"lower", 1, 6, 6, "hELLO wORLD"},
        {"unknown kind", 7, 0, -1, "hELLO wORLD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStyledText text;
        Append(text, "hELLO wORLD", Style(1));
        text.ChangeCase(c.kind, c.first, c.last);
        EXPECT_EQ(std::string(text.GetString()), c.want);
    }
}

TEST(StyledText, ScaleHeightsTruncatesAndNeverStoresZero) {
    CStyledText text;
    text.AppendChar('a', Style(1, -2));
    text.AppendChar('b', Style(1, -16));
    // A factor of 0.0 means none. -2 / 3 truncates to 0 and is stored as 1, losing its sign; -16 /
    // 3 gives -5.
    text.ScaleHeights({1, 3}, 0.0);
    EXPECT_EQ(text.GetStyle(0).font.lfHeight, 1);
    EXPECT_EQ(text.GetStyle(1).font.lfHeight, -5);
    // This works on the heights already scaled: -5 x 2.5 is -12.5, cut to -12. Cutting the factor
    // to 2 first would give -10.
    text.ScaleHeights({1, 1}, 2.5);
    EXPECT_EQ(text.GetStyle(1).font.lfHeight, -12);
}

TEST(StyledText, PaletteColoursResolveByTheLow16Bits) {
    // LOGPALETTE declares a single entry, so this struct repeats its layout with room for 300.
    struct {
        WORD version;
        WORD count;
        PALETTEENTRY entries[300];
    } palette{0x300, 300, {}};
    palette.entries[5] = {10, 20, 30, 0};
    palette.entries[261] = {40, 50, 60, 0};
    HPALETTE handle = ::CreatePalette(reinterpret_cast<LOGPALETTE*>(&palette));
    ASSERT_NE(handle, nullptr);
    CStyledText text;
    text.AppendChar('a', Style(0x01000005));
    // The index is 0x105, or 261. Its low byte alone is 5, the entry used above, so reading only 8
    // bits would give the wrong colour.
    text.AppendChar('b', Style(0x01000105));
    text.AppendChar('c', Style(0x00112233));
    text.ResolvePaletteColors(handle);
    ::DeleteObject(handle);
    EXPECT_EQ(text.GetStyle(0).color, static_cast<int32_t>(RGB(10, 20, 30)));
    EXPECT_EQ(text.GetStyle(1).color, static_cast<int32_t>(RGB(40, 50, 60)));
    EXPECT_EQ(text.GetStyle(2).color, 0x00112233);
}

TEST(StyledText, TheArchiveFormRoundTripsByteForByte) {
    CStyledText text;
    Append(text, "ab", Style(0xFF));
    text.AppendChar(0x0A, Style(0xFF00, -20, "Courier New"));
    // This style equals the first one, so the table keeps two entries for four characters.
    Append(text, "c", Style(0xFF));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { text.Serialize(ar); });
    ASSERT_EQ(bytes.size(), 2 + 2 * 64 + 2 + 4 * 2 + 2 + 4u);
    EXPECT_EQ(bytes[0], 2);
    EXPECT_EQ(bytes[2], 0xFF);  // the first style's colour, little-endian
    CStyledText loaded;
    LoadBytes(bytes, [&](CArchive& ar) { loaded.Serialize(ar); });
    // Storing again compares the whole form, including the table order and font bytes that the
    // runs do not show.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { loaded.Serialize(ar); }), bytes);
    EXPECT_EQ(Runs(loaded), Runs(text));
}

TEST(StyledText, DamagedFormsAreRefusedAndLeaveTheTextUnchanged) {
    CStyledText source;
    Append(source, "ab", Style(1));
    const Bytes good = StoreBytes([&](CArchive& ar) { source.Serialize(ar); });
    // good: 01 00 | 64 style bytes | 02 00 | 00 00 00 00 | 02 00 | 'a' 'b'
    const size_t indexCount = 2 + 64;
    const size_t firstIndex = indexCount + 2;
    const size_t charCount = firstIndex + 4;
    struct Case {
        const char* name;
        Bytes bytes;
        int cause;
    };
    std::vector<Case> cases;
    Bytes bigger = good;
    // The extra character below keeps the stream long enough, so the refusal comes from the
    // unequal counts and not from a short read.
    bigger[charCount] = 3;
    bigger.push_back('c');
    cases.push_back({"more characters than indexes", bigger, CArchiveException::badIndex});
    Bytes outside = good;
    // This is the low byte of the second index; 1 is the first value outside a table of one style.
    outside[firstIndex + 2] = 1;
    cases.push_back({"an index past the table", outside, CArchiveException::badIndex});
    Bytes negative = good;
    negative[firstIndex] = 0xFF;
    negative[firstIndex + 1] = 0xFF;
    cases.push_back({"a negative index", negative, CArchiveException::badIndex});
    // The word 0xFFFF announces a 32-bit count, here 0x7FFFFFFF, with no style bytes after it.
    Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    cases.push_back({"a huge style count", huge, CArchiveException::endOfFile});
    // The form has 76 bytes, so the cuts run from 0 to 70 and fall in the style count, the style
    // bytes and the indexes.
    for (size_t cut = 0; cut < good.size(); cut += 7) {
        cases.push_back({"cut short", Bytes(good.begin(), good.begin() + static_cast<long>(cut)),
                         CArchiveException::endOfFile});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStyledText text;
        Append(text, "keep", Style(9));
        EXPECT_EQ(ArchiveCause([&] { LoadBytes(c.bytes, [&](CArchive& ar) { text.Serialize(ar); }); }), c.cause);
        EXPECT_EQ(std::string(text.GetString()), "keep");
        EXPECT_EQ(text.GetStyleCount(), 1);
    }
}

}  // namespace
