/*
 * Applies the state that an update handler chooses to a menu item or, when no menu is set, to the
 * window standing for the item. DoUpdate drives the exchange: it sends this object along the
 * target's OnCmdMsg route, and the handler found there calls the setters back on it. Enable leaves
 * a mark in m_bEnableChanged, and from that mark DoUpdate learns whether the enabling was decided
 * or still has to be derived.
 */
#include "CCmdUI.h"

#include "CCmdTarget.h"
#include "CMenu.h"
#include "CWnd.h"

#include <string>

void CCmdUI::Enable(BOOL bOn) {
    if (m_pMenu != nullptr) {
        // Leaving here also skips the mark below, so enabling a pop-up does not count as a
        // decision.
        if (m_pSubMenu != nullptr) return;  // pop-ups are never grayed by their first item
        ::EnableMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther != nullptr) {
        // A control losing the focus as it is disabled would leave the dialog without one.
        if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
            // The focus has to move while the control is still enabled and focused: a zero wParam
            // with FALSE asks the dialog for the next tab stop after the current one.
            HWND parent = ::GetParent(m_pOther->m_hWnd);
            if (parent) ::SendMessageA(parent, WM_NEXTDLGCTL, 0, FALSE);
        }
        ::EnableWindow(m_pOther->m_hWnd, bOn);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck) {
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr) return;
        ::CheckMenuItem(m_pMenu->m_hMenu, m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
    } else if (m_pOther != nullptr) {
        // BM_SETCHECK means something only to buttons, so the control is first asked what it is.
        // Here nCheck arrives unchanged and 2 can show as indeterminate, while a menu item treats
        // any nonzero value as checked.
        if (::SendMessageA(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
            ::SendMessageA(m_pOther->m_hWnd, BM_SETCHECK, nCheck, 0);
    }
}

void CCmdUI::SetRadio(BOOL bOn) {
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr) return;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE;
        // Type and state are read first and written back with one bit changed each, so that
        // separators, graying and other bits of the item survive. Other items of the group are not
        // cleared here.
        if (!::GetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info)) return;
        info.fType = bOn ? (info.fType | MFT_RADIOCHECK) : (info.fType & ~MFT_RADIOCHECK);
        info.fState = bOn ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    } else {
        SetCheck(bOn ? 1 : 0);
    }
}

void CCmdUI::SetText(LPCSTR lpszText) {
    if (lpszText == nullptr) lpszText = "";
    if (m_pMenu != nullptr) {
        if (m_pSubMenu != nullptr) return;
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        // dwTypeData is not const, so the text goes through a writable copy, which must live until
        // the call below has returned.
        std::string text(lpszText);
        info.dwTypeData = text.data();
        ::SetMenuItemInfoA(m_pMenu->m_hMenu, m_nIndex, TRUE, &info);
    } else if (m_pOther != nullptr) {
        char current[512];
        ::GetWindowTextA(m_pOther->m_hWnd, current, sizeof(current));
        // Update handlers run often; setting an unchanged text again would only redraw the window.
        if (lstrcmpA(current, lpszText) != 0) ::SetWindowTextA(m_pOther->m_hWnd, lpszText);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // separators and pop-ups
    // Cleared first, so that after the routing the flag speaks for this pass alone.
    m_bEnableChanged = FALSE;
    BOOL bResult = pTarget->OnCmdMsg(m_nID, static_cast<int>(CN_UPDATE_COMMAND_UI), this, nullptr);
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        // By MFC convention a non-null info makes the routing of CN_COMMAND report whether a
        // handler exists instead of running the command.
        AFX_CMDHANDLERINFO info{nullptr, nullptr};
        BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(bHandler);
    }
    // The answer tells whether an update handler was found; the search for a command handler does
    // not alter it.
    return bResult;
}
