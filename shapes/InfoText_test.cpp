#include "shapes/InfoText.h"

#include "platform/testing/gtest_wine.h"

namespace {

struct InfoTextCase {
    const char* name;
    UINT codePage;
    const char* a;
    const char* b;
    bool equal;
};

// Shift-JIS 0x83 0x41 and 0x83 0x61 are two different katakana whose trail bytes read as 'A' and
// 'a' when taken alone; 0x82 0x60 and 0x82 0x81 are the full-width A and a.
const InfoTextCase kInfoTexts[] = {
    {"case only", 1252, "Door", "dOOR", true},
    {"a blank after it", 1252, "door", "door ", false},
    {"accented letters fold too", 1252, "\xC9t\xE9", "\xE9T\xC9", true},
    {"both empty", 1252, "", "", true},
    {"one empty", 1252, "", "a", false},
    {"trail bytes are not letters", 932, "\x83\x41", "\x83\x61", false},
    {"the same double-byte text", 932, "\x83\x41\x83\x61", "\x83\x41\x83\x61", true},
    {"full-width letters fold", 932, "\x82\x60", "\x82\x81", true},
    {"single bytes still fold", 932, "\x83\x41x", "\x83\x41X", true},
    {"a lead byte without its trail equals only itself", 932, "a\x83", "A\x83", false},
    {"the same broken bytes", 932, "a\x83", "a\x83", true},
};

TEST(InfoText, EqualNoCaseInACodePage) {
    for (const auto& c : kInfoTexts) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InfoTextsEqualNoCase(c.a, c.b, c.codePage), c.equal);
        EXPECT_EQ(InfoTextsEqualNoCase(c.b, c.a, c.codePage), c.equal);  // symmetric
    }
}

}  // namespace
