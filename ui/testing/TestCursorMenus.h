// Answers for the pop-up menus tracked at the cursor in tests: the menus shown are recorded by
// their first command id (or, for those tracked at a point, counted and the last one item by item),
// and the answer is the index or id the test sets (unset: none chosen). Installed for its lifetime.
#pragma once

#include "ui/CursorMenus.h"

#include <vector>

class CTestCursorMenus : public CCursorMenus {
public:
    CTestCursorMenus() { Install(this); }
    ~CTestCursorMenus() override { Install(nullptr); }

    void TrackMenu(CMenu&, UINT base, CWnd*) override { menus.push_back(base); }
    int TrackMenuReturnIndex(CMenu&, UINT base, CWnd*) override {
        menus.push_back(base);
        return chosenIndex;
    }
    UINT TrackMenuAt(CMenu& menu, CPoint, CWnd*) override {
        ++menusAt;
        shownMenu.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            shownMenu.push_back({menu.GetMenuItemID(i), text, (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0});
        }
        return chosenId;
    }

    struct MenuItem {
        UINT id;
        CString text;
        bool checked;
    };
    std::vector<UINT> menus;
    std::vector<MenuItem> shownMenu;
    int menusAt = 0;  // the menus tracked at a point
    int chosenIndex = -1;
    UINT chosenId = 0;
};
