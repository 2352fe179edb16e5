// CCmdUI: one user-interface item (a menu item by position, or another window such as a
// tool-bar button or a dialog control) whose state an update handler sets. Subclasses for
// other kinds of items override the setters.
#pragma once

#include <windows.h>

class CMenu;
class CWnd;
class CCmdTarget;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    CMenu* m_pMenu = nullptr;        // the pop-up holding the item, or null
    CMenu* m_pSubMenu = nullptr;     // the item's own pop-up, when it opens one
    CMenu* m_pParentMenu = nullptr;
    CWnd* m_pOther = nullptr;        // the window standing for the item, when not a menu item
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's routing for an update handler; when none set the enabling, and when
    // bDisableIfNoHndler, the item is enabled exactly when some handler of the command exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Records what an update handler decided without touching any item (used before a command
// from an accelerator is carried out).
class CTestCmdUI : public CCmdUI {
public:
    CTestCmdUI() { m_bEnabled = TRUE; }
    void Enable(BOOL bOn = TRUE) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
    BOOL m_bEnabled;
};
