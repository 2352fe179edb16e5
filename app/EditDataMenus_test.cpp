// The drawing window's Edit and Data menus, the palette pop-up of the view and the drawing
// accelerators, in both resource sets: every command a user reaches there, and its key.
#include "platform/testing/gtest_wine.h"
#include "app/testing/LanguageMenu.h"
#include "resources/palettes_resource.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The result keeps menu order, so an index in it is also a menu position, which the Reshape check
// relies on. A separator gives 0 and an item that opens a pop-up gives UINT(-1). For a null menu
// the count is -1 and the list stays empty.
std::vector<UINT> MenuIds(HMENU menu) {
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) ids.push_back(::GetMenuItemID(menu, i));
    return ids;
}

// The text comes back as the resource spells it, with the & of the mnemonic and the tab before the
// key name. The zeroed buffer makes a failed call read as an empty text; a text longer than 127
// bytes is cut.
std::string MenuText(HMENU menu, int position) {
    char text[128] = {};
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

// The pop-up of the bar that holds a command.
int MenuPopupHolding(HMENU bar, UINT id) {
    for (int i = 0; i < ::GetMenuItemCount(bar); ++i) {
        HMENU popup = ::GetSubMenu(bar, i);
        // A search by command also goes down into nested pop-ups, so this hit alone does not prove
        // that the pop-up itself holds the command. The loop below accepts direct items only:
        // Smooth, which sits in Reshape inside Edit, would give -1, not the position of Edit.
        if (popup != nullptr && ::GetMenuState(popup, id, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
            for (int j = 0; j < ::GetMenuItemCount(popup); ++j) {
                if (::GetMenuItemID(popup, j) == id) return i;
            }
        }
    }
    return -1;
}

// Equality compares all three members, so a key counts as found only with the same modifiers and
// the same command.
struct AccelKey {
    BYTE flags;
    WORD key;
    WORD id;
    bool operator==(const AccelKey&) const = default;
};

// Reads the raw resource because FindResourceEx can ask for one language, whatever language the
// thread runs in. A missing table gives an empty list, and the key test then fails on its first
// lookup.
std::vector<AccelKey> AccelTable(WORD id, WORD language) {
    std::vector<AccelKey> keys;
    HMODULE module = ::GetModuleHandleA(nullptr);
    HRSRC found = ::FindResourceExA(module, RT_ACCELERATOR, MAKEINTRESOURCEA(id), language);
    if (found == nullptr) return keys;
    // Resource entries: flags, key, command, padding; the last one's flags carry 0x80.
    const auto* p = static_cast<const WORD*>(::LockResource(::LoadResource(module, found)));
    // An entry is four WORDs, hence the step of 4. There is no count to go by: the entry with 0x80
    // is stored first and then ends the loop. Its flags 0x89 become 0x09, which is FVIRTKEY |
    // FCONTROL and compares equal to a wanted key.
    for (;; p += 4) {
        keys.push_back({static_cast<BYTE>(p[0] & 0x7F), p[1], p[2]});
        if ((p[0] & 0x80) != 0) break;
    }
    return keys;
}

const WORD kMenuLanguages[] = {kMenuEnglish, kMenuJapanese};

TEST(EditDataMenus, EditOffersTheTransformsAndTheReshapePopup) {
    for (WORD language : kMenuLanguages) {
        SCOPED_TRACE(language == kMenuEnglish ? "English" : "Japanese");
        LanguageMenu bar(IDR_DRAWINGTYPE, language);
        ASSERT_NE(bar.get(), nullptr);
        // Edit is found through a command it holds, since captions differ between the languages.
        const int edit = MenuPopupHolding(bar.get(), ID_EDIT_UNDO);
        ASSERT_GE(edit, 0);
        const std::vector<UINT> ids = MenuIds(::GetSubMenu(bar.get(), edit));
        for (UINT id : {ID_EDIT_DUPLICATE_LINEAR, ID_EDIT_DUPLICATE_CIRCULAR, ID_EDIT_EXPAND, ID_EDIT_CONTRACT,
                        ID_EDIT_MOVE, ID_EDIT_COPY_ATTRIBUTES, ID_EDIT_APPLY_ATTRIBUTES, ID_EDIT_ATTRIBUTE_OPTIONS}) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
        }
        // Find/Replace belongs to the Data menu, whose test expects it there; here it must not
        // appear a second time.
        EXPECT_EQ(std::find(ids.begin(), ids.end(), UINT{ID_EDIT_FIND_REPLACE}), ids.end());
        // Reshape: the pop-up right after Contract.
        const auto contract = std::find(ids.begin(), ids.end(), UINT{ID_EDIT_CONTRACT});
        ASSERT_NE(contract, ids.end());
        // Indexes in ids are menu positions, so with Contract at 9 the pop-up is expected at 10.
        // If a plain item or a separator stands there, GetSubMenu gives null and the assertion
        // below stops the test.
        const int reshape = static_cast<int>(contract - ids.begin()) + 1;
        HMENU popup = ::GetSubMenu(::GetSubMenu(bar.get(), edit), reshape);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(MenuIds(popup), (std::vector<UINT>{ID_EDIT_SMOOTH, ID_EDIT_UNSMOOTH}));
        // The tab is part of the search, so the key must stand in the key column and not just
        // somewhere in the caption. It also keeps the two keys apart, as "\tCtrl+-" does not occur
        // in "\tCtrl+Shift+-".
        EXPECT_NE(MenuText(popup, 0).find("\tCtrl+-"), std::string::npos);
        EXPECT_NE(MenuText(popup, 1).find("\tCtrl+Shift+-"), std::string::npos);
    }
}

TEST(EditDataMenus, DataFollowsLayoutWithTheObjectInformationAndFindReplace) {
    for (WORD language : kMenuLanguages) {
        SCOPED_TRACE(language == kMenuEnglish ? "English" : "Japanese");
        LanguageMenu bar(IDR_DRAWINGTYPE, language);
        ASSERT_NE(bar.get(), nullptr);
        // Each position is -1 when no pop-up directly holds the command. Were all four missing,
        // the first check below would still fail, because -1 is not 2.
        const int file = MenuPopupHolding(bar.get(), ID_FILE_OPEN);
        const int layout = MenuPopupHolding(bar.get(), ID_LAYOUT_LAYER_SETUP);
        const int preference = MenuPopupHolding(bar.get(), ID_PREF_HIDE_FILLS);
        const int data = MenuPopupHolding(bar.get(), ID_DATA_EDIT_FIELD_NAMES);
        // The menu preparation finds Preference and Layout by their distance from File.
        EXPECT_EQ(preference, file + 3);
        // With File at position 0, Preference is at 3, Layout at 6 and Data at 7. A pop-up
        // inserted between them shifts these distances and fails here.
        EXPECT_EQ(layout, file + 6);
        EXPECT_EQ(data, layout + 1);
        HMENU popup = ::GetSubMenu(bar.get(), data);
        // The whole list is compared, so an added, missing or moved item fails. The zeros are the
        // separators.
        EXPECT_EQ(MenuIds(popup), (std::vector<UINT>{ID_DATA_EDIT_FIELD_NAMES, ID_DATA_EDIT_OBJECT_INFO, 0,
                                                 ID_EDIT_FIND_REPLACE, 0, ID_REPORT_FORMATS, ID_REPORT_PRINT_FIRST,
                                                 ID_REPORT_UPDATE_LINK_FIRST, ID_REPORT_BREAK_LINK_FIRST}));
        EXPECT_NE(MenuText(popup, 1).find("\tCtrl+I"), std::string::npos);
    }
    // Full captions are compared in English only; for Japanese the loop above checks the commands
    // and the key. Positions 2 and 4 are left out below because they are separators.
    LanguageMenu bar(IDR_DRAWINGTYPE, kMenuEnglish);
    const int data = MenuPopupHolding(bar.get(), ID_DATA_EDIT_FIELD_NAMES);
    EXPECT_EQ(MenuText(bar.get(), data), "&Data");
    HMENU popup = ::GetSubMenu(bar.get(), data);
    EXPECT_EQ(MenuText(popup, 0), "Edit Field &Names...");
    EXPECT_EQ(MenuText(popup, 1), "Edit &Object Info...\tCtrl+I");
    EXPECT_EQ(MenuText(popup, 3), "&Find/Replace...");
    EXPECT_EQ(MenuText(popup, 5), "&Report Formats...");
    EXPECT_EQ(MenuText(popup, 6), "Print Report");
    EXPECT_EQ(MenuText(popup, 7), "Update Report Link");
    EXPECT_EQ(MenuText(popup, 8), "Break Report Link");
}

TEST(EditDataMenus, ThePalettePopupEndsWithTheArrowAndZoomTools) {
    for (WORD language : kMenuLanguages) {
        SCOPED_TRACE(language == kMenuEnglish ? "English" : "Japanese");
        LanguageMenu menu(IDR_VIEW_POPUPS, language);
        ASSERT_NE(menu.get(), nullptr);
        // The palette list is the second pop-up of this menu resource; positions count from 0.
        HMENU palettes = ::GetSubMenu(menu.get(), 1);
        ASSERT_NE(palettes, nullptr);
        const int count = ::GetMenuItemCount(palettes);
        // Separators are part of the ten. This is an assertion because the positions below are
        // counted back from the end: 8 for the arrow and 9 for the zoom tool.
        ASSERT_EQ(count, 10);
        EXPECT_EQ(::GetMenuItemID(palettes, count - 2), static_cast<UINT>(ID_TOOL_ARROW));
        EXPECT_EQ(::GetMenuItemID(palettes, count - 1), static_cast<UINT>(ID_TOOL_ZOOM));
        EXPECT_NE(MenuText(palettes, count - 2).find("\tF9"), std::string::npos);
        EXPECT_NE(MenuText(palettes, count - 1).find("\tF10"), std::string::npos);
    }
}

TEST(EditDataMenus, TheDrawingKeysReachTheNewCommands) {
    // With FVIRTKEY the key is a virtual-key code and not a character, so 'M' below means the M
    // key itself, and Shift matters only through FSHIFT.
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    const AccelKey wanted[] = {
        {kCtrl, 'M', ID_EDIT_MOVE},
        {kCtrl, VK_OEM_MINUS, ID_EDIT_SMOOTH},
        {kCtrl | FSHIFT, VK_OEM_MINUS, ID_EDIT_UNSMOOTH},
        {kCtrl, 'I', ID_DATA_EDIT_OBJECT_INFO},
        {FVIRTKEY, VK_F9, ID_TOOL_ARROW},
        {FVIRTKEY, VK_F10, ID_TOOL_ZOOM},
    };
    for (WORD language : kMenuLanguages) {
        SCOPED_TRACE(language == kMenuEnglish ? "English" : "Japanese");
        const std::vector<AccelKey> keys = AccelTable(IDR_DRAWINGTYPE, language);
        for (const AccelKey& k : wanted) {
            EXPECT_NE(std::find(keys.begin(), keys.end(), k), keys.end()) << k.id;
            // No other command on the same key.
            EXPECT_EQ(std::count_if(keys.begin(), keys.end(),
                                    [&](const AccelKey& o) { return o.flags == k.flags && o.key == k.key; }),
                      1)
                << k.id;
        }
    }
}

TEST(EditDataMenus, StatusTextsOfTheNewCommands) {
    // MFC splits such a string at the newline: the part before it is the status bar text, the part
    // after it the tooltip.
    const std::pair<UINT, const char*> texts[] = {
        {ID_EDIT_DUPLICATE_LINEAR, "Duplicate the selected items linearly\nDuplicate Linear"},
        {ID_EDIT_DUPLICATE_CIRCULAR, "Duplicate the selected items circularly\nDuplicate Circular"},
    };
    // LoadString follows the thread's language, so English is set for the exact comparisons and
    // the former language is put back at the end for the tests that follow. The checks in between
    // are EXPECTs, which do not return early, so the last line is reached.
    const LANGID previous = ::GetThreadUILanguage();
    ::SetThreadUILanguage(kMenuEnglish);
    for (const auto& [id, want] : texts) {
        char text[256] = {};
        ::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof(text));
        EXPECT_STREQ(text, want);
    }
    // Here only the presence of a text is checked: LoadString returns the number of characters,
    // and 0 for a missing string.
    for (UINT id : {ID_EDIT_SMOOTH, ID_EDIT_UNSMOOTH, ID_DATA_EDIT_FIELD_NAMES, ID_DATA_EDIT_OBJECT_INFO}) {
        char text[256] = {};
        EXPECT_GT(::LoadStringA(::GetModuleHandleA(nullptr), id, text, sizeof(text)), 0) << id;
    }
    ::SetThreadUILanguage(previous);
}

}  // namespace
