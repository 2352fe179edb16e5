// The marks' one home: each mark's bytes in the code pages the program meets, and the wide form
// through which a program text is drawn.
#include "shapes/TextMarks.h"

#include "shapes/StyledText.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

class CodePageScope {
public:
    explicit CodePageScope(UINT cp) : m_saved(CStyledText::GetCodePage()) { CStyledText::SetCodePage(cp); }
    ~CodePageScope() { CStyledText::SetCodePage(m_saved); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;

private:
    UINT m_saved;
};

struct MarkCase {
    const char* name;
    TextMark mark;
    UINT codePage;
    const char* want;
};

const MarkCase kMarks[] = {
    {"degree, Western", TextMark::kDegree, 1252, "\xB0"},
    {"degree, Japanese", TextMark::kDegree, 932, "\x81\x8B"},
    {"superscript two, Western", TextMark::kSuperscriptTwo, 1252, "\xB2"},
    {"superscript two, Japanese: none there, spelled plainly", TextMark::kSuperscriptTwo, 932, "2"},
    {"foot mark, Western", TextMark::kRightSingleQuote, 1252, "\x92"},
    {"foot mark, Japanese", TextMark::kRightSingleQuote, 932, "\x81\x66"},
    {"inch mark, Western", TextMark::kRightDoubleQuote, 1252, "\x94"},
    {"inch mark, Japanese", TextMark::kRightDoubleQuote, 932, "\x81\x68"},
    {"degree, Cyrillic", TextMark::kDegree, 1251, "\xB0"},
    {"superscript two, Cyrillic: none there", TextMark::kSuperscriptTwo, 1251, "2"},
};

TEST(TextMarks, EachMarkInEachCodePage) {
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(MarkText(c.mark, c.codePage).GetString()), c.want);
        // The bytes read back in that code page are the mark itself, where the code page has it.
        const CString bytes = MarkText(c.mark, c.codePage);
        WCHAR back[4] = {};
        const int n = ::MultiByteToWideChar(c.codePage, 0, bytes.GetString(), bytes.GetLength(), back, 4);
        if (bytes.GetLength() > 1 || static_cast<unsigned char>(bytes[0]) >= 0x80) {
            EXPECT_EQ(n, 1);
            EXPECT_EQ(back[0], static_cast<WCHAR>(c.mark));
        }
    }
}

TEST(TextMarks, TheProgramsCodePageDecidesTheBytes) {
    {
        CodePageScope japanese(932);
        EXPECT_STREQ(MarkText(TextMark::kDegree).GetString(), "\x81\x8B");
    }
    CodePageScope western(1252);
    EXPECT_STREQ(MarkText(TextMark::kDegree).GetString(), "\xB0");
}

TEST(TextMarks, AProgramTextIsReadInTheProgramsCodePage) {
    const std::vector<WCHAR> degrees = {'9', '0', 0x00B0};
    {
        CodePageScope japanese(932);
        EXPECT_EQ(WideText("90\x81\x8B", 4), degrees);
        // The same byte that is a degree sign in code page 1252 is a katakana mark here.
        EXPECT_EQ(WideText("90\xB0", 3), (std::vector<WCHAR>{'9', '0', 0xFF70}));
    }
    CodePageScope western(1252);
    EXPECT_EQ(WideText("90\xB0", 3), degrees);
    EXPECT_TRUE(WideText("", 0).empty());
}

}  // namespace
