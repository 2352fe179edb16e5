/*
 * Checks the copy-on-write string through its own calls, comparing contents as std::u16string and
 * block sharing by the addresses c_str() returns. Plain operations come first, then appends under
 * growth, sharing and refused memory, and last the formatter with the room it reserves.
 * Table-driven tests name the failing case through SCOPED_TRACE. The tests build their own strings
 * and can run in any order, but one sets the allocation failure hook and has to clear it before it
 * ends.
 */
#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Copies by length instead of up to the terminator, so a wrong length or a stray zero inside the
// text shows up in the comparison.
std::u16string text(const OdString& s)
{
    return std::u16string(s.c_str(), std::size_t(s.getLength()));
}

TEST(OdString, EmptyStringsShareTheEmptyBlock)
{
    const OdString a;
    // The cast picks the wide constructor; a bare nullptr would fit the narrow one just as well.
    const OdString b(static_cast<const OdChar*>(nullptr));
    const OdString c(u"");
    EXPECT_EQ(a.c_str(), b.c_str());
    EXPECT_EQ(a.c_str(), c.c_str());
    EXPECT_TRUE(a.isEmpty());
    EXPECT_EQ(OdString(u'x', 0).c_str(), a.c_str());
    EXPECT_EQ(a.getLength(), 0);
    EXPECT_STREQ(a.narrow(), "");
    EXPECT_EQ(a.narrowLength(), 0);  // read no header before the empty literal
    EXPECT_EQ(c.narrowLength(), 0);
}

TEST(OdString, CopiesShareUntilWritten)
{
    OdString a(u"abc");
    OdString b(a);
    EXPECT_EQ(a.c_str(), b.c_str());
    // The write has to give b a block of its own first, or a would read "xbc" too.
    b.setAt(0, u'x');
    EXPECT_EQ(text(a), u"abc");
    EXPECT_EQ(text(b), u"xbc");
}

TEST(OdString, CharacterAccessOutsideTheTextThrows)
{
    OdString s(u"ab");
    // Reading at the length itself is allowed and gives the terminator, but writing there is
    // refused, since it would overwrite that terminator.
    EXPECT_EQ(s.getAt(2), 0);
    EXPECT_THROW(s.getAt(3), OdError_InvalidIndex);
    EXPECT_THROW(s.setAt(2, u'x'), OdError_InvalidIndex);
    OdString empty;
    EXPECT_THROW(empty.setAt(0, u'x'), OdError_InvalidIndex);
    // A fresh empty string still has length 0, so the refused write did not reach the block that
    // empty strings share.
    EXPECT_EQ(OdString().getLength(), 0);
}

TEST(OdString, LiteralStaysBoundAndUntouched)
{
    // The constant keeps this pointer instead of copying the text, so the array must outlive it;
    // static storage sees to that.
    static const OdChar kLiteral[] = u"Standard";
    OdLiteralString constant(kLiteral);
    EXPECT_EQ(constant.c_str(), kLiteral);
    OdString copy(constant);
    // A plain string made from the constant has its own copy, which is why the addresses differ
    // while the texts agree.
    EXPECT_NE(copy.c_str(), kLiteral);
    EXPECT_EQ(copy, OdString(u"Standard"));
    EXPECT_EQ(constant.c_str(), kLiteral);

    OdString upper(constant);
    upper.makeUpper();
    EXPECT_EQ(text(upper), u"STANDARD");
    EXPECT_EQ(std::u16string(kLiteral), u"Standard");

    static const OdChar kOther[] = u"abc";
    // Assigning an array binds the constant to the new address; the text is not copied.
    constant = kOther;
    EXPECT_EQ(constant.c_str(), kOther);
    EXPECT_EQ(constant.getLength(), 3);

    constant.makeUpper();  // any other change leaves the literal
    EXPECT_NE(constant.c_str(), kOther);
    EXPECT_EQ(text(constant), u"ABC");
    EXPECT_EQ(std::u16string(kOther), u"abc");
}

TEST(OdString, NarrowTextGetsItsWideFormOnDemand)
{
    const OdString s("abc", 30);
    // Asked before anything has called for the wide form, so emptiness must be right for a string
    // that holds narrow text only.
    EXPECT_FALSE(s.isEmpty());
    EXPECT_EQ(s.getLength(), 3);
    EXPECT_EQ(text(s), u"abc");
    EXPECT_STREQ(s.narrow(), "abc");
    EXPECT_TRUE(OdString("", 30).isEmpty());
}

TEST(OdString, NarrowFormOfWideText)
{
    OdString s(u"caf\u00e9");
    EXPECT_STREQ(s.narrow(), "caf\xe9");
    EXPECT_EQ(s.narrowLength(), 4);
    // The change must discard the narrow form made above; a stale one would still read without the
    // exclamation mark. The pointer from the earlier narrow() call is not used again for the same
    // reason.
    s += u'!';
    EXPECT_STREQ(s.narrow(), "caf\xe9!");
}

// The got values are computed while the table is built, so every search has run before the first
// comparison.
struct FindCase {
    const char* name;
    int got;
    int want;
};

TEST(OdString, Find)
{
    const OdString s(u"abcab");
    // A negative start counts as 0 and a start at or past the end finds nothing. In "abcab" the
    // search for b from 2 passes over the one at 1 and finds 4.
    const FindCase cases[] = {
        {"x from 5", OdString(u"abc").find(u'x', 5), -1},
        {"a from -3", OdString(u"abc").find(u'a', -3), 0},
        {"b from 2", s.find(u'b', 2), 4},
        {"start at the end", s.find(u'a', 5), -1},
        {"empty string", OdString().find(u'a'), -1},
        {"text", s.find(u"ca"), 2},
        {"missing text", s.find(u"cc"), -1},
        {"one of", s.findOneOf(u"xc"), 2},
        {"reverse", s.reverseFind(u'a'), 3},
    };
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(OdString, SubStrings)
{
    const OdString s(u"abc");
    EXPECT_EQ(text(s.mid(1)), u"bc");
    EXPECT_TRUE(s.mid(5).isEmpty());
    // The start is moved up to 0 but the count stays 2; shortening the count by the two skipped
    // positions would give an empty text.
    EXPECT_EQ(text(s.mid(-2, 2)), u"ab");
    // Asking for more than there is returns the whole text in the same block, without a copy.
    EXPECT_EQ(s.left(10).c_str(), s.c_str());
    EXPECT_EQ(text(s.left(2)), u"ab");
    EXPECT_EQ(text(s.right(1)), u"c");
    EXPECT_TRUE(s.right(0).isEmpty());
}

TEST(OdString, InsertClampsTheIndex)
{
    OdString s(u"ab");
    // insert returns the new length. An index of -4 becomes 0, and 99 becomes the end.
    EXPECT_EQ(s.insert(-4, u'x'), 3);
    EXPECT_EQ(text(s), u"xab");
    OdString t(u"ab");
    EXPECT_EQ(t.insert(99, u"x"), 3);
    EXPECT_EQ(text(t), u"abx");
    // The source lies in the buffer being changed, so it must survive the move: "abx" put at 1
    // gives a + abx + bx.
    EXPECT_EQ(t.insert(1, t.c_str()), 6);  // its own text
    EXPECT_EQ(text(t), u"aabxbx");
}

TEST(OdString, DeleteRemoveReplace)
{
    OdString s(u"abc");
    EXPECT_EQ(s.deleteChars(1, 99), 1);
    EXPECT_EQ(text(s), u"a");

    OdString r(u"aaaa");
    // Matches are taken left to right without overlap, at 0 and 2; overlapping ones would count 3.
    EXPECT_EQ(r.replace(u"aa", u"b"), 2);
    EXPECT_EQ(text(r), u"bb");
    // An empty pattern matches nowhere, where a naive search would match at every position without
    // advancing.
    EXPECT_EQ(r.replace(u"", u"x"), 0);
    EXPECT_EQ(r.replace(u'b', u'c'), 2);
    // Replacing a character by itself reports 0 although two are present.
    EXPECT_EQ(r.replace(u'c', u'c'), 0);
    EXPECT_EQ(text(r), u"cc");

    OdString m(u"a-b-c");
    EXPECT_EQ(m.remove(u'-'), 2);
    EXPECT_EQ(text(m), u"abc");
    OdString longer(u"x.y");
    EXPECT_EQ(longer.replace(u".", u"::"), 1);
    EXPECT_EQ(text(longer), u"x::y");
    EXPECT_EQ(longer.replace(u"x::y", nullptr), 1);
    EXPECT_TRUE(longer.isEmpty());
}

TEST(OdString, TrimRemovesSpacesOnly)
{
    OdString s(u"a b  ");
    EXPECT_EQ(text(s.trimRight()), u"a b");
    OdString t(u"\t a");
    // The leading tab is not a space, so trimming stops there and the space behind it stays as
    // well.
    EXPECT_EQ(text(t.trimLeft()), u"\t a");
    OdString u(u"  a\t");
    EXPECT_EQ(text(u.trimLeft().trimRight()), u"a\t");
}

TEST(OdString, CaseMappingCoversLatinLetters)
{
    OdString s(u"stra\u00dfe \u00e9t\u00e9");
    s.makeUpper();
    // Sharp s has no single-character capital in Latin-1 and is left alone, which is what lets
    // makeLower restore the original.
    EXPECT_EQ(text(s), u"STRA\u00dfE \u00c9T\u00c9");
    s.makeLower();
    EXPECT_EQ(text(s), u"stra\u00dfe \u00e9t\u00e9");
}

TEST(OdString, Concatenation)
{
    const OdString a(u"ab");
    EXPECT_EQ(text(a + OdString(u"cd")), u"abcd");
    EXPECT_EQ(text(a + u"x"), u"abx");
    EXPECT_EQ(text(u"x" + a), u"xab");
    EXPECT_TRUE((OdString() + OdString()).isEmpty());
    OdString b(a);
    // b is both source and target and still shares its block with a, so the old text must stay
    // readable until it has been copied.
    b += b;
    EXPECT_EQ(text(b), u"abab");
    // A zero character is not appended, and the length stays 4. The cast selects the character
    // overload, since a plain 0 could also be a null pointer.
    b += OdChar(0);
    EXPECT_EQ(b.getLength(), 4);
}

TEST(OdString, AppendsGrowTheRoomGeometrically)
{
    // Built one character at a time, a long text moves to a new buffer only a few dozen times,
    // and a copy taken on the way keeps its own text.
    OdString s;
    OdString snapshot;
    int moves = 0;
    const OdChar* last = s.c_str();
    for (int i = 0; i < 100000; ++i) {
        s += OdChar(u'a' + i % 26);
        // A changed address means a new block. Growth by a fixed 64 characters would need over
        // 1500 moves here, far above the limit of 60.
        if (s.c_str() != last)
            ++moves;
        last = s.c_str();
        if (i == 500)
            snapshot = s;
    }
    EXPECT_EQ(s.getLength(), 100000);
    EXPECT_LT(moves, 60);
    EXPECT_EQ(s.getAt(99999), OdChar(u'a' + 99999 % 26));
    // The copy is taken after the append of round 500, so it holds 501 characters.
    EXPECT_EQ(snapshot.getLength(), 501);
    // The room left over serves a buffer request without moving the text.
    OdString t(u"ab");
    t += u"cd";
    OdChar* p = t.getBuffer(4);
    EXPECT_EQ(OdString(p, 4), OdString(u"abcd"));
    t.releaseBuffer();
    EXPECT_EQ(t, OdString(u"abcd"));
}

TEST(OdString, AppendsInPlaceKeepTheSharingRules)
{
    // A text with room left over, so that the appends below need no new buffer.
    OdString s;
    for (int i = 0; i < 40; ++i)
        s += u'a';
    s += u"bc";
    // A copy shares the block: the append gives s a block of its own.
    const OdString copy(s);
    s += u'!';
    EXPECT_EQ(copy.getLength(), 42);
    EXPECT_EQ(s.getLength(), 43);
    // Text from the string's own buffer.
    s += s.c_str() + 40;
    // s had 43 characters, so its tail from 40 was "bc!"; it is now 46 long, which is where the
    // next check starts.
    EXPECT_EQ(text(s).substr(40), u"bc!bc!");
    // A narrow-only text is widened to be appended.
    s += OdString("xyz", 30);
    EXPECT_EQ(text(s).substr(46), u"xyz");
    // A literal-bound constant gets its own copy; the literal stays as it was.
    static const OdChar kLiteral[] = u"Standard";
    OdLiteralString constant(kLiteral);
    constant += u"s";
    EXPECT_EQ(text(constant), u"Standards");
    EXPECT_EQ(std::u16string(kLiteral), u"Standard");
}

// Each kind of append, many times over so that the text outgrows its room again and again;
// every few appends a copy is kept. The copies keep the text they had, and the string reads as
// a standard string given the same appends.
TEST(OdString, AppendsAcrossRoomStepsLeaveCopiesAlone)
{
    using Append = void (*)(OdString&, std::u16string&, int);
    // Each entry makes the same append to the string and to a standard string that serves as the
    // model.
    const struct {
        const char* name;
        Append append;
    } cases[] = {
        {"character",
         [](OdString& s, std::u16string& model, int i) {
             const OdChar ch = OdChar(u'a' + i % 26);
             s += ch;
             model += ch;
         }},
        {"text",
         [](OdString& s, std::u16string& model, int i) {
             const OdChar* word = i % 2 ? u"of" : u"appended";
             s += word;
             model += word;
         }},
        {"string",
         [](OdString& s, std::u16string& model, int i) {
             const OdString word(i % 3 ? u"line" : u"x");
             s += word;
             model += text(word);
         }},
        {"its own tail",
         [](OdString& s, std::u16string& model, int i) {
             // There is no tail to repeat at first, so the first round only seeds the text.
             if (model.empty()) {
                 s += u"ab";
                 model += u"ab";
                 return;
             }
             // Takes the last 3 or 4 characters, or the whole text while it is no longer than
             // that: length 2 gives from = 0, and length 4 in an even round gives 1.
             const int from = s.getLength() > 3 + i % 2 ? s.getLength() - 3 - i % 2 : 0;
             model += model.substr(std::size_t(from));
             s += s.c_str() + from;
         }},
        {"narrow string",
         [](OdString& s, std::u16string& model, int) {
             s += OdString("xyz");
             model += u"xyz";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OdString s;
        std::u16string model;
        std::vector<std::pair<OdString, std::u16string>> copies;
        for (int i = 0; i < 400; ++i) {
            // The copy is taken just before an append, so that append always meets a shared block.
            if (i % 7 == 3)
                copies.emplace_back(s, model);
            c.append(s, model, i);
            ASSERT_EQ(text(s), model) << "after append " << i;
            if (!copies.empty()) {
                // Only the newest copy is checked in each round to keep the loop short; the loop
                // after it checks them all.
                ASSERT_EQ(text(copies.back().first), copies.back().second) << "after append " << i;
            }
        }
        for (const auto& [copy, want] : copies)
            EXPECT_EQ(text(copy), want);
    }
}

// Returning true makes the allocation fail. Small blocks still succeed, so the failure comes only
// once a text has to grow.
bool refuseStringBlocksOver64Bytes(std::size_t nBytes)
{
    return nBytes > 64;
}

TEST(OdString, AnAppendThatFindsNoRoomKeepsTheText)
{
    // s has a block of its own with room left, alone one without room, and copy shares a block.
    OdString s;
    for (int i = 0; i < 30; ++i)
        s += u'a';
    const OdString copy(s);
    s += u'b';
    // Built from the pointer so that it gets a block of its own; copying s itself would share one.
    OdString alone(s.c_str());
    const std::u16string start = text(s);
    // The hook stays set until it is cleared below, so only EXPECT checks may stand in between: a
    // failing ASSERT would return early and leave it on for later tests.
    odrxSetAllocFailureHook(&refuseStringBlocksOver64Bytes);
    for (OdString* target : {&s, &alone}) {
        int appended = 0;
        int code = 0;
        try {
            // The counter rises only after an append has returned, so at the throw it equals the
            // number that succeeded. If nothing throws within 200 rounds, code stays 0 and the
            // check fails.
            for (; appended < 200; ++appended)
                *target += u'b';
        } catch (const OdError& e) {
            code = e.code();
        }
        EXPECT_EQ(code, eOutOfMemory);
        EXPECT_EQ(text(*target), start + std::u16string(std::size_t(appended), u'b'));
    }
    odrxSetAllocFailureHook(nullptr);
    EXPECT_EQ(text(copy), std::u16string(30, u'a'));
    // With the hook cleared, the string that met the failure must still accept appends.
    s += u'c';
    EXPECT_EQ(text(s).back(), u'c');
}

TEST(OdString, Buffers)
{
    OdString s(u"abc");
    OdString shared(s);
    // s shares its block here, so it must be given its own before a writable pointer is handed
    // out; shared keeps "abc".
    OdChar* p = s.getBuffer(10);
    p[3] = u'd';
    p[4] = 0;
    // Without an argument the length is found from the zero written at p[4]; the later call with 1
    // sets it directly.
    s.releaseBuffer();
    EXPECT_EQ(text(s), u"abcd");
    EXPECT_EQ(text(shared), u"abc");
    p = s.getBufferSetLength(2);
    EXPECT_EQ(text(s), u"ab");
    s.releaseBuffer(1);
    EXPECT_EQ(text(s), u"a");
}

TEST(OdString, EmptyAndRelease)
{
    OdString s(u"abc");
    s.empty();
    EXPECT_TRUE(s.isEmpty());
    static const OdChar kLiteral[] = u"lit";
    OdLiteralString constant(kLiteral);
    constant.empty();
    EXPECT_TRUE(constant.isEmpty());
    // Emptying ended the binding, and a new assignment binds the constant to the literal again.
    constant = kLiteral;
    EXPECT_EQ(constant.c_str(), kLiteral);
}

TEST(OdString, Comparison)
{
    EXPECT_EQ(OdString(u"abc").compare(u"abd"), -1);
    EXPECT_EQ(OdString(u"abc").compare(u"abc"), 0);
    EXPECT_EQ(OdString(u"ABC").iCompare(u"abc"), 0);
    EXPECT_TRUE(OdString(u"a") < OdString(u"b"));
    EXPECT_TRUE(OdString(u"a") == u"a");
    EXPECT_TRUE(OdString("a", 30) == OdString(u"a"));
}

struct FormatCase {
    const char* name;
    OdString got;
    std::u16string want;
};

// Passes an argument list straight to formatV and still ends it itself, since formatV works on a
// copy; format() is checked separately at the end of the test.
OdString formatted(const OdChar* f, ...)
{
    OdString s;
    va_list args;
    va_start(args, f);
    s.formatV(f, args);
    va_end(args);
    return s;
}

TEST(OdString, Format)
{
    // Arguments must have the very types the conversions read: an int for characters, unsigned
    // values for hex and a typed null pointer for `%s`.
    const FormatCase cases[] = {
        {"integer", formatted(u"%d", -42), u"-42"},
        {"width and zero", formatted(u"%05d|%-4d|", 42, 7), u"00042|7   |"},
        {"64-bit", formatted(u"%I64d %lld", 1LL << 40, -(1LL << 40)), u"1099511627776 -1099511627776"},
        {"hex", formatted(u"%X %x", 255u, 255u), u"FF ff"},
        {"fixed", formatted(u"%.2f", 3.14159), u"3.14"},
        {"general", formatted(u"%g", 0.5), u"0.5"},
        {"wide text", formatted(u"ab%5s", u"cd"), u"ab   cd"},
        {"narrow text", formatted(u"%S|%hs", "x", "y"), u"x|y"},
        {"precision", formatted(u"%.2s", u"abcdef"), u"ab"},
        {"null text", formatted(u"%s", static_cast<const OdChar*>(nullptr)), u"(null)"},
        {"characters", formatted(u"%c%C", int(u'\u00e9'), int('a')), u"\u00e9a"},
        {"percent", formatted(u"100%%"), u"100%"},
        {"star width", formatted(u"[%*d]", 3, 1), u"[  1]"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(c.got), c.want);
    }
    OdString s;
    s.format(u"%d-%s", 1, u"x");
    EXPECT_EQ(text(s), u"1-x");
}

// Reads the room a string has reserved.
class ReservedString : public OdString {
public:
    // The count includes the one character formatV adds for the terminator.
    int reserved() const { return getData()->nAllocLength; }
};

TEST(OdString, FormatReservesItsEstimate)
{
    // The wanted values are the estimate plus 1: 32 + 1 for a plain integer, 2 + 319 + 1 for
    // `%.2f`, 3 + 2 + 1 for "xyz" and a character, and 40 + 1 where the width exceeds 32.
    const struct {
        const char* name;
        int want;
        void (*format)(OdString&);
    } cases[] = {
        {"integer", 33, [](OdString& s) { s.format(u"%d", 7); }},
        {"fixed", 322, [](OdString& s) { s.format(u"%.2f", 1.0); }},
        {"padded text", 10, [](OdString& s) { s.format(u"ab%5s", u"cd"); }},
        {"precision of a text", 4, [](OdString& s) { s.format(u"%.3s", u"abcdef"); }},
        {"narrow text and a character", 6, [](OdString& s) { s.format(u"%S%c", "xyz", int(u'a')); }},
        {"wide integer field", 41, [](OdString& s) { s.format(u"%40d", 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new string for each case, so that room reserved by an earlier one cannot affect the
        // count.
        ReservedString s;
        c.format(s);
        EXPECT_EQ(s.reserved(), c.want);
    }
}

TEST(OdString, FormatOutgrowingItsEstimateStillFits)
{
    ReservedString s;
    // The estimate stays 0 and the result has 6 characters, so the room comes from the actual
    // length.
    s.format(u"%a", 1.0);  // hexadecimal floats are not part of the estimate
    EXPECT_EQ(s, OdString(u"0x1p+0"));
    EXPECT_GE(s.reserved(), s.getLength());
}

TEST(OdString, ToDoubleReadsTheLeadingNumber)
{
    // Leading spaces are skipped and reading stops at the x, leaving -1.5e3.
    EXPECT_EQ(OdString(u"  -1.5e3x").toDouble(), -1500.0);
    EXPECT_EQ(OdString(u"abc").toDouble(), 0.0);
    // Unlike strtod, the word for infinity is not taken as a number.
    EXPECT_EQ(OdString(u"inf").toDouble(), 0.0);
    EXPECT_EQ(OdString().toDouble(), 0.0);
}

}  // namespace
