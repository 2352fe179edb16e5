// Every menu of the program in both resource sets: no two items of one menu answer to the same
// access key, and the file and help commands each window's menu bar must reach.
#include "platform/testing/gtest_wine.h"
#include "app/testing/LanguageMenu.h"
#include "resources/resource.h"

#include <windows.h>

#include <afxres.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace menu_resources_test {

constexpr WORD kEnglish = kMenuEnglish;
constexpr WORD kJapanese = kMenuJapanese;

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR param) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<WORD>*>(param)->push_back(LOWORD(name));
    return TRUE;
}

std::vector<WORD> MenuIds() {
    std::vector<WORD> ids;
    ::EnumResourceNamesA(::GetModuleHandleA(nullptr), RT_MENU, &CollectName, reinterpret_cast<LONG_PTR>(&ids));
    return ids;
}

// The text of an item in UTF-8, read through the wide call so that the Japanese texts survive
// any code page.
std::string ItemText(HMENU menu, int position) {
    WCHAR wide[256] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(position), wide, 256, MF_BYPOSITION);
    char text[1024] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof(text), nullptr, nullptr);
    return text;
}

// The access key of a text: the character after a single "&" (before any tab), an ASCII letter
// upper-cased; empty when there is none.
std::string AccessKey(const std::string& text) {
    for (size_t i = 0; i + 1 < text.size() && text[i] != '\t'; ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const auto first = static_cast<unsigned char>(text[i + 1]);
        if (first < 0x80) return std::string(1, static_cast<char>(std::toupper(first)));
        size_t end = i + 2;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
        return text.substr(i + 1, end - i - 1);
    }
    return {};
}

// Every pair of items of one menu (and of each of its pop-ups, at every depth) that share a key.
void CollectClashes(HMENU menu, const std::string& path, std::vector<std::string>& clashes) {
    std::map<std::string, std::string> seen;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        const std::string text = ItemText(menu, i);
        if (const std::string key = AccessKey(text); !key.empty()) {
            const auto [at, added] = seen.emplace(key, text);
            if (!added) clashes.push_back(path + ": \"" + at->second + "\" and \"" + text + "\"");
        }
        if (HMENU popup = ::GetSubMenu(menu, i)) CollectClashes(popup, path + " > " + text, clashes);
    }
}

// The pop-up of a menu bar whose first item is a command, or null.
HMENU PopupStartingWith(HMENU bar, UINT first) {
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        HMENU popup = ::GetSubMenu(bar, i);
        if (popup != nullptr && ::GetMenuItemID(popup, 0) == first) return popup;
    }
    return nullptr;
}

// The position of a command in a pop-up, or -1.
int Position(HMENU popup, UINT id) {
    for (int i = 0; popup != nullptr && i < ::GetMenuItemCount(popup); ++i) {
        if (::GetMenuItemID(popup, i) == id) return i;
    }
    return -1;
}

// The last pop-up of a bar: the Help menu.
HMENU LastPopup(HMENU bar) { return ::GetSubMenu(bar, ::GetMenuItemCount(bar) - 1); }

TEST(MenuResources, NoTwoItemsOfAMenuShareAnAccessKey) {
    const std::vector<WORD> ids = MenuIds();
    ASSERT_FALSE(ids.empty());
    for (WORD language : {kEnglish, kJapanese}) {
        for (WORD id : ids) {
            LanguageMenu menu(id, language);
            if (menu.get() == nullptr) continue;
            std::vector<std::string> clashes;
            CollectClashes(menu.get(), "menu " + std::to_string(id), clashes);
            for (const std::string& clash : clashes) ADD_FAILURE() << "language " << language << ", " << clash;
        }
    }
}

TEST(MenuResources, EveryWindowsHelpMenuOffersTheOnlineManual) {
    for (WORD language : {kEnglish, kJapanese}) {
        for (WORD id : {WORD{IDR_MAINFRAME}, WORD{IDR_DRAWINGTYPE}, WORD{IDR_SYMLIBTYPE}, WORD{IDR_REPORT_WINDOWS}}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", menu " << id);
            LanguageMenu menu(id, language);
            ASSERT_NE(menu.get(), nullptr);
            HMENU help = LastPopup(menu.get());
            const int at = Position(help, ID_HELP_MANUAL);
            ASSERT_GE(at, 0);
            EXPECT_FALSE(AccessKey(ItemText(help, at)).empty());
            EXPECT_GE(Position(help, ID_APP_ABOUT), 0);
        }
    }
    LanguageMenu english(IDR_DRAWINGTYPE, kEnglish);
    HMENU help = LastPopup(english.get());
    EXPECT_EQ(ItemText(help, Position(help, ID_HELP_MANUAL)), "Kestrane Online &Manual");
}

TEST(MenuResources, NewSymbolLibraryFollowsNewDrawingInEveryFileMenu) {
    for (WORD language : {kEnglish, kJapanese}) {
        for (WORD id : {WORD{IDR_MAINFRAME}, WORD{IDR_DRAWINGTYPE}, WORD{IDR_SYMLIBTYPE}}) {
            SCOPED_TRACE(testing::Message() << "language " << language << ", menu " << id);
            LanguageMenu menu(id, language);
            HMENU file = PopupStartingWith(menu.get(), ID_FILE_NEW_DRAWING);
            ASSERT_NE(file, nullptr);
            const int at = Position(file, ID_FILE_NEW_SYMLIB);
            EXPECT_EQ(at, 1);
            EXPECT_FALSE(AccessKey(ItemText(file, at)).empty());
        }
    }
}

TEST(MenuResources, TheSymbolLibraryFileMenuHoldsRevertAfterSaveAs) {
    for (WORD language : {kEnglish, kJapanese}) {
        SCOPED_TRACE(language);
        LanguageMenu menu(IDR_SYMLIBTYPE, language);
        HMENU file = PopupStartingWith(menu.get(), ID_FILE_NEW_DRAWING);
        const int revert = Position(file, ID_FILE_REVERT);
        ASSERT_GE(revert, 0);
        EXPECT_EQ(revert, Position(file, ID_FILE_SAVE_AS) + 1);
        EXPECT_EQ(::GetMenuState(file, static_cast<UINT>(revert), MF_BYPOSITION) & MF_GRAYED, 0u);
    }
}

}  // namespace menu_resources_test
