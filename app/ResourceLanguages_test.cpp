// Every English resource of the program has its Japanese counterpart: the same dialogs, menus
// and accelerators, and a Japanese text for every English string.
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// MAKELANGID packs the sublanguage above the ten bits of the primary language, which gives 0x0409
// here and 0x0411 for Japanese.
constexpr WORD kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
constexpr WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// The address of the vector in ResourceIds travels through param; it stays valid because the
// enumeration runs to its end inside that call.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    // Every resource of the program is numbered.
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(param)->push_back(LOWORD(name));
    // FALSE would stop the enumeration after the first resource.
    return TRUE;
}

// The enumeration goes by name and not by language, so an id found here may have no English
// version; the tests ask HasLanguage before they compare.
std::vector<WORD> ResourceIds(LPCSTR type) {
    std::vector<WORD> ids;
    ::EnumResourceNamesA(::GetModuleHandleA(nullptr), type, &CollectName, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

bool HasLanguage(LPCSTR type, WORD id, WORD language) {
    return ::FindResourceExA(::GetModuleHandleA(nullptr), type, MAKEINTRESOURCEA(id), language) != nullptr;
}

// The lengths of the sixteen strings of a string-table block (0 for an absent string).
std::vector<WORD> StringLengths(WORD block, WORD language) {
    // A missing block leaves all sixteen lengths at 0, so each English string of that block is
    // reported as untranslated.
    std::vector<WORD> lengths(16, 0);
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceExA(module, RT_STRING, MAKEINTRESOURCEA(block), language);
    if (found == nullptr) return lengths;
    const auto* p = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
    for (auto& length : lengths) {
        length = *p;
        // Each entry is a length word followed by that many UTF-16 units without a terminating
        // zero, and an absent string is a lone 0. A length of 5 thus moves on by 6 words, a length
        // of 0 by one.
        p += 1 + *p;
    }
    return lengths;
}

TEST(ResourceLanguages, EveryEnglishResourceHasAJapaneseOne) {
    for (LPCSTR type : {RT_DIALOG, RT_MENU, RT_ACCELERATOR}) {
        const std::vector<WORD> ids = ResourceIds(type);
        // With no ids the loop below would check nothing and the test would still pass.
        EXPECT_FALSE(ids.empty());
        for (WORD id : ids) {
            if (!HasLanguage(type, id, kEnglish)) continue;
            EXPECT_TRUE(HasLanguage(type, id, kJapanese)) << "resource type " << LOWORD(type) << " id " << id;
        }
    }
}

TEST(ResourceLanguages, EveryEnglishStringHasAJapaneseText) {
    const std::vector<WORD> blocks = ResourceIds(RT_STRING);
    EXPECT_FALSE(blocks.empty());
    for (WORD block : blocks) {
        if (!HasLanguage(RT_STRING, block, kEnglish)) continue;
        const std::vector<WORD> english = StringLengths(block, kEnglish);
        const std::vector<WORD> japanese = StringLengths(block, kJapanese);
        for (int i = 0; i < 16; ++i) {
            if (english[static_cast<size_t>(i)] == 0) continue;
            // Block n holds the strings from (n - 1) * 16 on: entry 2 of block 3 is string 34.
            EXPECT_NE(japanese[static_cast<size_t>(i)], 0) << "string " << (block - 1) * 16 + i;
        }
    }
}

TEST(ResourceLanguages, TheRenameTextsInEnglish) {
    // The language belongs to the thread and would carry over into later tests. The checks are
    // EXPECT and not ASSERT, so a failed one still reaches the restoring call at the end.
    const LANGID previous = ::GetThreadUILanguage();
    ::SetThreadUILanguage(kEnglish);
    char text[256] = {};
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_NAME_TAKEN, text, sizeof(text));
    EXPECT_STREQ(text, "The name \"%s\" belongs to an existing %s. Please rename the %s to be loaded.");
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_NAME_PROMPT, text, sizeof(text));
    EXPECT_STREQ(text, "%s name:");
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_LAYER_NAME, text, sizeof(text));
    EXPECT_STREQ(text, "Layer-%d");
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_REPORT_NAME, text, sizeof(text));
    EXPECT_STREQ(text, "Untitled Report-%d");
    ::LoadStringA(::GetModuleHandleA(nullptr), IDS_KIND_REPORT, text, sizeof(text));
    EXPECT_STREQ(text, "Report");
    ::SetThreadUILanguage(previous);
}

}  // namespace
