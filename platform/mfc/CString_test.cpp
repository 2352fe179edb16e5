// CString operations and its archive form, byte for byte.
#include <afx.h>

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>


namespace {

Bytes Repeated(uint8_t byte, size_t n) { return Bytes(n, byte); }

// One archive case: a string of this length must be stored as this prefix followed by its
// characters. The name labels a failure.
struct StringForm {
    const char* name;
    size_t length;
    Bytes prefix;
};

// The lengths sit on both sides of each change of prefix form: 254 and 255, then 0xFFFD and
// 0xFFFE. Multi-byte lengths are little-endian, so 70000, which is 0x11170, appears as 70 11 01
// 00.
TEST(CStringArchive, LengthPrefixes) {
    const StringForm cases[] = {
        {"empty", 0, {0x00}},
        {"3 characters", 3, {0x03}},
        {"254 characters", 254, {0xFE}},
        {"255 characters", 255, {0xFF, 0xFF, 0x00}},
        {"300 characters", 300, {0xFF, 0x2C, 0x01}},
        {"0xFFFD characters", 0xFFFD, {0xFF, 0xFD, 0xFF}},
        {"0xFFFE characters", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {"70000 characters", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const StringForm& c : cases) {
        SCOPED_TRACE(c.name);
        const CString s('q', static_cast<int>(c.length));
        const Bytes want = Cat({c.prefix, Repeated('q', c.length)});
        const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << s; });
        // Checking the size first stops the test before a long byte-by-byte comparison of unequal
        // buffers.
        ASSERT_EQ(bytes.size(), want.size());
        EXPECT_EQ(bytes, want);
        LoadBytes(bytes, [&](CArchive& ar) {
            // The target starts with other text to show that loading replaces it, also when the
            // stored string is empty.
            CString back("old");
            ar >> back;
            EXPECT_EQ(back, s);
        });
    }
}

TEST(CStringArchive, ThreeCharacters) {
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar << CString("abc"); }), (Bytes{0x03, 'a', 'b', 'c'}));
}

// The bytes FF FE FF mark wide text, and the next 03 counts UTF-16 units rather than bytes, so six
// bytes follow.
TEST(CStringArchive, WideMarkedStringIsReadAsEightBit) {
    const Bytes bytes = {0xFF, 0xFE, 0xFF, 0x03, 'a', 0x00, 'b', 0x00, 'c', 0x00};
    LoadBytes(bytes, [](CArchive& ar) {
        CString s;
        ar >> s;
        EXPECT_EQ(s, "abc");
    });
    // A wide string with a 16-bit length, holding a character outside ASCII: converted as the
    // system code page converts it.
    Bytes longer = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};
    // These 299 units and the one added next make 300, the 0x012C stored as 2C 01 in the prefix.
    for (int i = 0; i < 299; ++i) longer.insert(longer.end(), {'w', 0x00});
    longer.insert(longer.end(), {0xE9, 0x00});
    LoadBytes(longer, [](CArchive& ar) {
        CString s;
        ar >> s;
        const WCHAR e = 0x00E9;
        // The expected character is converted by the wide constructor instead of being written as
        // a byte, so the test holds under any system code page.
        CString expectedTail(&e, 1);
        EXPECT_EQ(s, CString('w', 299) + expectedTail);
    });
}

// The streams end at different stages: before the prefix, within the characters, within the 16-bit
// length, after a complete 32-bit length, and halfway through the second wide unit. The claimed
// length 0x7FFFFFFF is exactly the largest accepted, so it fails for lack of data and not for its
// size.
TEST(CStringArchive, DamagedStringsRaiseEndOfFile) {
    const Bytes cases[] = {
        {},
        {0x05, 'a', 'b'},
        {0xFF, 0x2C},
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},  // claims 2 GB, has none
        {0xFF, 0xFE, 0xFF, 0x02, 'a', 0x00, 'b'},
    };
    for (const Bytes& bytes : cases) {
        SCOPED_TRACE(bytes.size());
        const int cause = ArchiveCause([&] {
            LoadBytes(bytes, [](CArchive& ar) {
                CString s;
                ar >> s;
            });
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile);
    }
}

// An empty string is taken inline from the archive's buffer; strings around the buffer's edge,
// empty or not, read the same, and a storing archive refuses to read one.
TEST(CStringArchive, StringsAcrossTheBufferEdge) {
    // Moving the start one byte at a time puts the edge at different places in the sequence,
    // including between a prefix and its characters.
    for (size_t lead = 124; lead <= 129; ++lead) {
        SCOPED_TRACE(lead);
        LoadBytesAfter(lead, {0x00, 0x02, 'a', 'b', 0x00, 0x00, 0x01, 'c'}, [](CArchive& ar) {
            for (const char* want : {"", "ab", "", "", "c"}) {
                CString s("old");
                ar >> s;
                EXPECT_EQ(s, want);
            }
            // The five strings use up all eight bytes, so a sixth read has no prefix to take and
            // must raise endOfFile.
            CString past("kept");
            EXPECT_EQ(ArchiveCause([&] { ar >> past; }), CArchiveException::endOfFile);
        });
    }
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    CString s;
    EXPECT_EQ(ArchiveCause([&] { ar >> s; }), CArchiveException::writeOnly);
    ar.Abort();
}

// With 12 characters, Mid(20) starts at the end and is empty, Mid(-3, 2) starts at 0 and keeps its
// count, and Right(-1) takes nothing.
TEST(CString, SubstringsClampToTheString) {
    const CString s("Hello, world");
    EXPECT_EQ(s.Left(5), "Hello");
    EXPECT_EQ(s.Right(5), "world");
    EXPECT_EQ(s.Mid(7), "world");
    EXPECT_EQ(s.Mid(7, 3), "wor");
    EXPECT_EQ(s.Mid(20), "");
    EXPECT_EQ(s.Mid(-3, 2), "He");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Right(-1), "");
    EXPECT_EQ(s.GetLength(), 12);
    EXPECT_EQ(s[4], 'o');
    // Indexing with both int and size_t checks that the subscript template is chosen without
    // ambiguity with the conversion to LPCSTR.
    EXPECT_EQ(s[static_cast<size_t>(5)], ',');
    EXPECT_EQ(s[-1], '\0');
    EXPECT_EQ(s.GetAt(99), '\0');
}

TEST(CString, Searches) {
    const CString s("a.b.c");
    EXPECT_EQ(s.Find('.'), 1);
    EXPECT_EQ(s.Find('.', 2), 3);
    EXPECT_EQ(s.Find('x'), -1);
    EXPECT_EQ(s.Find("b.c"), 2);
    // Position 5 is the end of the text, where an empty substring still matches.
    EXPECT_EQ(s.Find("", 5), 5);
    EXPECT_EQ(s.Find('.', 99), -1);
    EXPECT_EQ(s.ReverseFind('.'), 3);
    // The earliest position in the string decides, not the order of the set: 'b' at 2 wins over
    // 'c' at 4.
    EXPECT_EQ(s.FindOneOf("cb"), 2);
    EXPECT_EQ(CString("abc123").SpanIncluding("cba"), "abc");
    EXPECT_EQ(CString("abc;def").SpanExcluding(";"), "abc");
}

TEST(CString, Edits) {
    CString s("one two two");
    EXPECT_EQ(s.Replace("two", "three"), 2);
    EXPECT_EQ(s, "one three three");
    // One 'e' in "one" and two in each "three" make five; the later Remove('E') finds the same
    // five.
    EXPECT_EQ(s.Replace('e', 'E'), 5);
    EXPECT_EQ(s, "onE thrEE thrEE");
    EXPECT_EQ(s.Replace("", "x"), 0);
    EXPECT_EQ(s.Remove('E'), 5);
    EXPECT_EQ(s, "on thr thr");
    s.Insert(0, "[");
    // The index 100 is past the end, so the bracket is appended.
    s.Insert(100, ']');
    EXPECT_EQ(s, "[on thr thr]");
    // Removes the four characters from index 3, a space and the first "thr".
    s.Delete(3, 4);
    EXPECT_EQ(s, "[on thr]");

    CString t("  \t padded \r\n");
    t.TrimLeft();
    EXPECT_EQ(t, "padded \r\n");
    t.TrimRight();
    EXPECT_EQ(t, "padded");
    CString u("xxabcxx");
    u.Trim('x');
    EXPECT_EQ(u, "abc");
    CString v("-+abc+-");
    v.TrimLeft("+-");
    EXPECT_EQ(v, "abc+-");

    CString w("MiXeD");
    w.MakeUpper();
    EXPECT_EQ(w, "MIXED");
    w.MakeLower();
    EXPECT_EQ(w, "mixed");
    w.MakeReverse();
    EXPECT_EQ(w, "dexim");
}

TEST(CString, FormatTakesCStringArguments) {
    CString name("Layer 1");
    CString s;
    s.Format("%s - %d : %d", name, 1, 48);
    EXPECT_EQ(s, "Layer 1 - 1 : 48");
    s.Format("%5.2f|%-3s|%c", 3.14159, "ab", 'z');
    EXPECT_EQ(s, " 3.14|ab |z");
    // AppendFormat keeps the existing text and adds to it, whereas the Format call that follows
    // replaces it.
    s.AppendFormat("%02X", 0xAu);
    EXPECT_EQ(s, " 3.14|ab |z0A");
    s.Format("no arguments");
    EXPECT_EQ(s, "no arguments");
}

TEST(CString, ComparisonAndConcatenation) {
    const CString a("apple");
    EXPECT_TRUE(a == "apple");
    EXPECT_TRUE("apple" == a);
    EXPECT_TRUE(a != CString("Apple"));
    EXPECT_TRUE(a < "banana");
    // Comparison is by byte value, so 'a' (0x61) ranks above 'A' (0x41); CompareNoCase treats them
    // as equal.
    EXPECT_GT(a.Compare("Apple"), 0);
    EXPECT_EQ(a.CompareNoCase("APPLE"), 0);
    EXPECT_LT(a.CompareNoCase("BANANA"), 0);
    EXPECT_EQ(a + " pie", "apple pie");
    EXPECT_EQ("big " + a, "big apple");
    EXPECT_EQ(a + '!', "apple!");
    CString b;
    EXPECT_TRUE(b.IsEmpty());
    b += a;
    b += ',';
    b += "pear";
    EXPECT_EQ(b, "apple,pear");
    EXPECT_STREQ(static_cast<LPCSTR>(b), "apple,pear");
}

// Repeated and outer separators give no empty tokens. The position goes from 0 to 3 to 7, the full
// length, and then to -1.
TEST(CString, Tokenize) {
    const CString s(";a;;bc;");
    int pos = 0;
    EXPECT_EQ(s.Tokenize(";", pos), "a");
    EXPECT_EQ(s.Tokenize(";", pos), "bc");
    EXPECT_EQ(s.Tokenize(";", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CString, BufferAccess) {
    CString s;
    // The string is 10 long until ReleaseBuffer measures the copied text and brings it down to 6.
    LPSTR p = s.GetBuffer(10);
    lstrcpyA(p, "direct");
    s.ReleaseBuffer();
    EXPECT_EQ(s, "direct");
    EXPECT_EQ(s.GetLength(), 6);
    // Asking for 0 keeps the existing six characters, so one can be changed in place; releasing
    // with 3 then cuts the text to "Dir".
    p = s.GetBuffer(0);
    p[0] = 'D';
    s.ReleaseBuffer(3);
    EXPECT_EQ(s, "Dir");
}

TEST(CString, WideConversion) {
    const WCHAR wide[] = {'w', 'i', 'd', 'e', 0};
    EXPECT_EQ(CString(wide), "wide");
    EXPECT_EQ(CString(wide, 2), "wi");
    const char withNull[] = {'a', '\0', 'b'};
    // An explicit length counts the embedded null as an ordinary character.
    EXPECT_EQ(CString(withNull, 3).GetLength(), 3);
}

// Strings come from the module set as the resource handle.
TEST(CString, LoadStringUsesTheResourceHandle) {
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    ASSERT_NE(user32, nullptr);
    UINT id = 0;
    char direct[512] = {};
    // Resource ids differ between systems, so the test searches for a usable one instead of fixing
    // a number.
    for (UINT candidate = 1; candidate < 0x10000 && id == 0; ++candidate) {
        // A text without conversions, so that it can serve as a format too.
        if (::LoadStringA(user32, candidate, direct, sizeof(direct)) > 0 && !std::strchr(direct, '%')) id = candidate;
    }
    ASSERT_NE(id, 0u) << "no string resource found in user32";
    CString s;
    AfxSetResourceHandle(user32);
    EXPECT_TRUE(s.LoadString(id));
    CString formatted;
    // An unsigned id selects the overload that loads its format from the resource module, so this
    // must happen while user32 is the resource handle.
    formatted.Format(id);
    // The handle is global state, so it is reset before the results are compared and later tests
    // do not load from user32.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(s, direct);
    EXPECT_EQ(formatted, s);
}

TEST(CString, MissingResourceStringLoadsEmpty) {
    // The old text shows that a failed load empties the string rather than leaving it unchanged.
    CString s("old");
    EXPECT_FALSE(s.LoadString(0xFFF0));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_TRUE(CString(MAKEINTRESOURCEA(0xFFF0)).IsEmpty());
}

}  // namespace

TEST(CString, ExtractSubStringTakesOnePartOrReportsItMissing) {
    CString part("stale");
    EXPECT_TRUE(AfxExtractSubString(part, "Drawing\n.vxd\nKestrane.Drawing", 1));
    EXPECT_EQ(part, ".vxd");
    EXPECT_TRUE(AfxExtractSubString(part, "Drawing\n.vxd\nKestrane.Drawing", 2));
    EXPECT_EQ(part, "Kestrane.Drawing");
    // Two adjacent separators enclose an empty part, which counts as found; only the empty text
    // together with FALSE means a missing part.
    EXPECT_TRUE(AfxExtractSubString(part, "a\n\nc", 1));
    EXPECT_EQ(part, "");
    EXPECT_TRUE(AfxExtractSubString(part, "a,b", 1, ','));
    EXPECT_EQ(part, "b");
    part = "stale";
    // Two parts are numbered 0 and 1, so part 2 is missing and the stale text must be cleared.
    EXPECT_FALSE(AfxExtractSubString(part, "a\nb", 2));
    EXPECT_EQ(part, "");
    // A null source is treated as empty text, which still has a part 0.
    EXPECT_TRUE(AfxExtractSubString(part, nullptr, 0));
    EXPECT_EQ(part, "");
}
