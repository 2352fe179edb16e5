// Answers for the drawing view's dialogs and pop-up menus in tests: each is a function the test
// sets (unset: cancelled), and the menus shown are recorded by their first command id. Installed
// for its lifetime. Also reads what a command's update handler decided.
#pragma once

#include "view/ViewDialogs.h"

#include <afxdlgs.h>

#include <functional>
#include <string>
#include <vector>

class CTestViewDialogs : public CViewDialogs {
public:
    CTestViewDialogs() { Install(this); }
    ~CTestViewDialogs() override { Install(nullptr); }

    bool RunFont(LOGFONTA& font, CWnd*) override { return fontChoice ? fontChoice(font) : false; }
    void TrackMenu(CMenu&, UINT base, CWnd*) override { menus.push_back(base); }
    int TrackMenuReturnIndex(CMenu&, UINT base, CWnd*) override {
        menus.push_back(base);
        return chosenIndex;
    }
    UINT TrackMenuAt(CMenu& menu, CPoint, CWnd*) override {
        shownMenu.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            shownMenu.push_back({menu.GetMenuItemID(i), text, (menu.GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) != 0});
        }
        return chosenId;
    }
    // File dialogs: the dialog's folder and filter are noted; chosenFile answers (empty:
    // cancelled).
    INT_PTR RunFileDialog(CFileDialog& dlg) override {
        fileDialogFolder = dlg.m_ofn.lpstrInitialDir != nullptr ? dlg.m_ofn.lpstrInitialDir : "";
        ++fileDialogs;
        if (chosenFile.empty()) return IDCANCEL;
        lstrcpynA(dlg.m_ofn.lpstrFile, chosenFile.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
        return IDOK;
    }

    struct MenuItem {
        UINT id;
        CString text;
        bool checked;
    };
    std::function<bool(LOGFONTA&)> fontChoice;
    std::vector<UINT> menus;
    std::vector<MenuItem> shownMenu;
    int chosenIndex = -1;
    UINT chosenId = 0;
    std::string chosenFile;
    std::string fileDialogFolder;
    int fileDialogs = 0;
};

// What a command's update handler decided.
struct CommandState {
    bool enabled = true;
    int check = 0;
    CString text;
};

class CStateCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override {
        state.enabled = bOn != FALSE;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int nCheck) override { state.check = nCheck; }
    void SetRadio(BOOL bOn) override { state.check = bOn ? 1 : 0; }
    void SetText(LPCSTR lpszText) override { state.text = lpszText; }
    CommandState state;
};

inline CommandState QueryCommand(CCmdTarget* target, UINT id, CWnd* other = nullptr) {
    CStateCmdUI ui;
    ui.m_nID = id;
    ui.m_pOther = other;
    ui.DoUpdate(target, TRUE);
    return ui.state;
}
