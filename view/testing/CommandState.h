// What a command's update handler decided, read in tests through the command routing of a
// target (a view routes to its groups and its document).
#pragma once

#include <afxwin.h>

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
