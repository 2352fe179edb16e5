/*
 * Binds C++ objects to window handles and turns the messages of those windows into calls on the
 * objects. Creation ties an object to its handle while CreateWindowExA is still running, and
 * OnNcDestroy unties it and ends with PostNcDestroy. In between, WindowProc tries OnWndMsg and
 * passes what is left to DefWindowProc; commands and notifications from a control are first
 * offered back to that control. FromHandlePermanent finds attached objects only, while FromHandle
 * may return a temporary wrapper, and much of the routing depends on that difference. Some helpers
 * borrow a handle in a local CWnd and reset it before that object ends.
 */
#include <afxwin.h>

#include "AfxWinState.h"
#include "CCmdUI.h"
#include "CDataExchange.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

#include <algorithm>
#include <string>
#include <vector>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

HWND AFXAPI AfxGetSafeHwnd(const CWnd* pWnd) { return pWnd != nullptr ? pWnd->m_hWnd : nullptr; }

// Only the object registered for the handle destroys the window; a temporary wrapper or a local
// object with a borrowed handle does not. The derived parts are already gone here, so virtual
// calls made during destruction reach CWnd's own versions, and an overridden PostNcDestroy does
// not run.
CWnd::~CWnd() {
    // A window still alive when its object goes away would keep calling a dead object.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) {
        HWND h = m_hWnd;
        if (::IsWindow(h)) {
            ::DestroyWindow(h);
        }
        // OnNcDestroy has normally detached the object by now. This covers a window whose messages
        // never came through the object.
        if (FromHandlePermanent(h) == this) Detach();
    }
}

// --- creation ---------------------------------------------------------------------------------

BOOL CWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    // A caller that names no class gets one with double clicks, the arrow cursor and the window
    // colour. Windows expects a system colour used as class brush to be passed plus one.
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                           reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    CREATESTRUCTA cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // PreCreateWindow may change any field, so the call below reads cs and not the parameters. A
    // refusal still runs PostNcDestroy, so an object that deletes itself there is gone when FALSE
    // comes back.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // The hook is armed directly before the call so that the object can be attached while
    // CreateWindowExA sends its first messages. Unhooking afterwards tells whether the hook saw a
    // window, which decides who cleans up after a failure.
    AfxHookWindowCreate(this);
    HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                  cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    const BOOL hooked = AfxUnhookWindowCreate();
    if (hWnd == nullptr) {
        // Failing before the hook saw the window (an unknown class, say) sends no WM_NCDESTROY:
        // clean up as it would have, so a self-deleting window is not leaked.
        if (!hooked) {
            // The object may delete itself in this call, so no member is touched afterwards.
            PostNcDestroy();
            return FALSE;
        }
        // WM_NCDESTROY already detached the object when creation failed after the hook.
        if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this) Detach();
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // The rectangle becomes a position and a size: left 10 and right 110 give x 10 and width 100.
    // For a child window the menu argument carries the control id.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // WS_CHILD is added whatever the caller passed, and the context arrives in WM_CREATE as
    // lpCreateParams.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::DestroyWindow() {
    if (m_hWnd == nullptr) return FALSE;
    // The handle is copied because OnNcDestroy clears m_hWnd during the call below.
    HWND h = m_hWnd;
    BOOL bResult = ::DestroyWindow(h);
    // A window that was attached without being subclassed never passes WM_NCDESTROY through
    // us; forget it here.
    if (m_hWnd == h && FromHandlePermanent(h) == this && !::IsWindow(h)) Detach();
    return bResult;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // The object is attached before the window procedure is replaced, so the first message to
    // arrive at AfxWndProc already finds it. PreSubclassWindow runs in between, with m_hWnd valid
    // and the old procedure still in place.
    if (!Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    WNDPROC old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // Only a foreign procedure is kept. Storing AfxWndProc itself would make DefWindowProc call
    // back into the same object without end.
    if (old != &AfxWndProc) m_pfnSuper = old;
    return TRUE;
}

// Returns FALSE when the parent has no control with this id. The parent's window must already
// exist.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl != nullptr && SubclassWindow(hWndControl);
}

HWND CWnd::UnsubclassWindow() {
    // The old procedure is put back while m_hWnd is still set, since Detach clears it. The window
    // itself lives on, and its handle is returned to the caller.
    if (m_pfnSuper != nullptr) {
        ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        m_pfnSuper = nullptr;
    }
    return Detach();
}

// The order matters. Default needs the handle and the old procedure, so it runs before Detach, and
// the old procedure is restored through the saved handle. PostNcDestroy comes last because an
// override may delete the object.
void CWnd::OnNcDestroy() {
    CWinApp* pApp = AfxGetApp();
    // Clears the application's pointer so that idle processing does not go on using a destroyed
    // main window.
    if (pApp != nullptr && pApp->m_pMainWnd == this) pApp->m_pMainWnd = nullptr;
    Default();
    HWND h = Detach();
    if (m_pfnSuper != nullptr && h != nullptr) {
        ::SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    }
    m_pfnSuper = nullptr;
    PostNcDestroy();
}

// --- dispatch ---------------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT lResult = 0;
    // A FALSE from OnWndMsg means that nobody handled the message, and the default procedure then
    // supplies the result.
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message == WM_COMMAND) {
        if (OnCommand(wParam, lParam)) {
            *pResult = 1;
            return TRUE;
        }
        // An unclaimed command goes on to DefWindowProc.
        return FALSE;
    }
    if (message == WM_NOTIFY) {
        LRESULT lResult = 0;
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // A notification without a header or a sending window is not routed, because OnNotify
        // reads both.
        if (pNMHDR != nullptr && pNMHDR->hwndFrom != nullptr && OnNotify(wParam, lParam, &lResult)) {
            *pResult = lResult;
            return TRUE;
        }
        return FALSE;
    }
    const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), message, 0, 0);
    if (e == nullptr) {
        // Owner-draw requests of controls go back to the control that asked.
        if (message == WM_COMPAREITEM) return ReflectLastMsg(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)->hwndItem, pResult);
        if (message == WM_DELETEITEM) return ReflectLastMsg(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)->hwndItem, pResult);
        // lParam is the handle of a scroll bar control. It is 0 for the window's own bars, which
        // have no control to send the message back to.
        if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0) {
            return ReflectLastMsg(reinterpret_cast<HWND>(lParam), pResult);
        }
        return FALSE;
    }
    // Once an entry is found the message counts as handled. A handler that also wants the standard
    // behaviour has to call Default itself.
    AFX_MSGCALL call{message, wParam, lParam, 0, nullptr, 0};
    e->pfn(this, call);
    *pResult = call.result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its built-in behaviour because unhandled messages go to the
    // procedure it had before.
    if (m_pfnSuper != nullptr) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // The message is replayed as it was received, so changes a handler makes to its own arguments
    // have no effect here. It makes sense only while a message is being handled.
    const MSG* pMsg = GetCurrentMessage();
    return DefWindowProc(pMsg->message, pMsg->wParam, pMsg->lParam);
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(wParam);
    if (hWndCtrl == nullptr) {
        // A menu item or an accelerator: a command whose update handler disables it is
        // refused, so an accelerator cannot reach a grayed command.
        if (nID == 0) return FALSE;
        CTestCmdUI state;
        state.m_nID = nID;
        // Runs the command's update handler against a test object that merely records the enabled
        // state, before the command itself is sent.
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        // TRUE marks the refused command as dealt with, so it does not travel on to the default
        // procedure.
        if (!state.m_bEnabled) return TRUE;
        // The high word is 0 for a menu and 1 for an accelerator. Both become CN_COMMAND, so one
        // map entry serves the two.
        nCode = CN_COMMAND;
    } else {
        // The control that sent the notification gets the first chance. The parent's map is
        // searched only when the control declines.
        if (ReflectLastMsg(hWndCtrl)) return TRUE;
        if (nID == 0) return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (ReflectLastMsg(pNMHDR->hwndFrom, pResult)) return TRUE;
    // Handlers reached through OnCmdMsg get the header and the place for their result through this
    // one structure.
    AFX_NOTIFY notify{pResult, pNMHDR};
    // WM_NOTIFY in the high word keeps these codes apart from command codes. NM_CLICK, which is
    // -2, becomes 0x004EFFFE.
    return OnCmdMsg(static_cast<UINT>(pNMHDR->idFrom), static_cast<int>(MAKELONG(pNMHDR->code, WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Only a permanent object can have handlers of its own, so a control without one is left to
    // the parent.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    if (pWnd == nullptr) return FALSE;
    // The message comes from the thread's current message and not from arguments, so this must be
    // called while the parent is still handling the message to be passed on.
    const MSG* pMsg = GetCurrentMessage();
    return pWnd->OnChildNotify(pMsg->message, pMsg->wParam, pMsg->lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // Derived controls can override this method to take messages that the reflection maps do not
    // cover.
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_COMMAND: {
        int nCode = HIWORD(wParam);
        // Id 0 is used because a control's own map does not depend on the id its parent gave it.
        // WM_REFLECT_BASE keeps the entry apart from commands sent to the control by its own
        // children.
        if (OnCmdMsg(0, static_cast<int>(MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND)), nullptr, nullptr)) {
            if (pResult != nullptr) *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        // Gives the handler somewhere to write when the caller does not want the result.
        LRESULT dummy = 0;
        AFX_NOTIFY notify{pResult ? pResult : &dummy, pNMHDR};
        return OnCmdMsg(0, static_cast<int>(MAKELONG(pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY)), &notify, nullptr);
    }
    default:
        // Colour requests are not looked up in the reflection map. Unless OnChildNotify is
        // overridden to answer them, OnCtlColor falls back to Default.
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) return FALSE;
        {
            // Other messages are looked up under their number plus WM_REFLECT_BASE, so a control
            // can tell its parent's WM_HSCROLL from one of its own.
            const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), WM_REFLECT_BASE + message, 0, 0);
            if (e == nullptr) return FALSE;
            AFX_MSGCALL call{WM_REFLECT_BASE + message, wParam, lParam, 0, nullptr, 0};
            e->pfn(this, call);
            if (pResult != nullptr) *pResult = call.result;
            return TRUE;
        }
    }
}

void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // For a menu item hwndItem holds a menu handle, so it must not be looked up as a window.
    if (lpDrawItemStruct->CtlType == ODT_MENU) {
        CMenu* pMenu = CMenu::FromHandlePermanent(reinterpret_cast<HMENU>(lpDrawItemStruct->hwndItem));
        if (pMenu != nullptr) {
            pMenu->DrawItem(lpDrawItemStruct);
            return;
        }
    } else if (ReflectLastMsg(lpDrawItemStruct->hwndItem)) {
        return;
    }
    Default();
}

namespace {
// The permanent CMenu that holds item nID, searched through hMenu and its pop-ups.
CMenu* FindPopupMenuFromID(HMENU hMenu, UINT nID) {
    // An invalid menu handle gives -1, and the loop then does not run.
    int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; ++i) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        if (hSub != nullptr) {
            // Pop-ups are searched depth first. A match in a menu without a permanent object gives
            // null, and the level above then tries its next entry.
            if (CMenu* p = FindPopupMenuFromID(hSub, nID)) return p;
        } else if (::GetMenuItemID(hMenu, i) == nID) {
            return CMenu::FromHandlePermanent(hMenu);
        }
    }
    return nullptr;
}
}  // namespace

void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct->CtlType == ODT_MENU) {
        // The menu being measured is the pop-up being tracked, or one of the menu bar of the
        // window or of its top-level frame; a pop-up tracked on its own was registered
        // permanently by its owner.
        CMenu* pMenu = nullptr;
        // The message carries the item id but no menu handle, so the menu has to be found by
        // searching for the item.
        const UINT nID = lpMeasureItemStruct->itemID;
        if (HMENU hTracking = CMenu::GetTrackingMenu()) pMenu = FindPopupMenuFromID(hTracking, nID);
        for (HWND h = m_hWnd; h != nullptr && pMenu == nullptr; h = ::GetParent(h)) {
            if (HMENU hMenu = ::GetMenu(h)) pMenu = FindPopupMenuFromID(hMenu, lpMeasureItemStruct->itemID);
            // The climb ends at the first window that is not a child, which is where a menu bar
            // can sit.
            if (!(::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) break;
        }
        if (pMenu == nullptr) pMenu = CMenu::FindPermanentWithItem(lpMeasureItemStruct->itemID);
        if (pMenu != nullptr) {
            pMenu->MeasureItem(lpMeasureItemStruct);
            return;
        }
    } else {
        // Unlike a draw request, a measure request names the control only by its id, so the handle
        // is looked up first.
        HWND hWndChild = ::GetDlgItem(m_hWnd, static_cast<int>(lpMeasureItemStruct->CtlID));
        if (hWndChild != nullptr && ReflectLastMsg(hWndChild)) return;
    }
    Default();
}

HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    LRESULT lResult = 0;
    // The control's answer is taken as the brush; when it declines, the default procedure chooses
    // one.
    if (pWnd != nullptr && ReflectLastMsg(pWnd->m_hWnd, &lResult)) return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

BOOL CWnd::WalkPreTranslateTree(MSG* pMsg) { return WalkPreTranslateTree(m_hWnd, pMsg); }

// Goes from the message's window up through its parents, including hWndStop, and ends at the first
// object that consumes the message. Windows without a permanent object are passed over.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* pWnd = FromHandlePermanent(h)) {
            if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
        }
        if (h == hWndStop) break;
    }
    return FALSE;
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    // The handles are collected first because a handler may destroy or reorder siblings, which
    // would break a walk along the live chain. Windows that died in the meantime are skipped
    // below.
    std::vector<HWND> children;
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
    for (HWND h : children) {
        if (!::IsWindow(h)) continue;
        if (bOnlyPerm) {
            // With bOnlyPerm the object is called directly, and windows without one get nothing.
            // Their children are still visited when bDeep is set.
            if (CWnd* p = FromHandlePermanent(h)) AfxCallWndProc(p, h, message, wParam, lParam);
        } else {
            ::SendMessageA(h, message, wParam, lParam);
        }
        if (bDeep && ::IsWindow(h) && ::GetTopWindow(h) != nullptr) {
            // The local object only lends its method to the recursion. It is not registered for
            // the handle, and the handle is taken out again before it is destroyed.
            CWnd tmp;
            tmp.m_hWnd = h;
            tmp.SendMessageToDescendants(message, wParam, lParam, bDeep, bOnlyPerm);
            tmp.m_hWnd = nullptr;
        }
    }
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    CWnd wndTemp;
    for (HWND hCtrl = ::GetTopWindow(m_hWnd); hCtrl != nullptr; hCtrl = ::GetWindow(hCtrl, GW_HWNDNEXT)) {
        wndTemp.m_hWnd = hCtrl;
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hCtrl));
        state.m_pOther = &wndTemp;
        // Controls without an id of their own, such as plain labels, cannot be matched to a
        // command handler.
        if (state.m_nID == 0 || state.m_nID == 0xFFFF) continue;
        // A control that handles its own update is left to it.
        if (CWnd* pPerm = FromHandlePermanent(hCtrl)) {
            if (pPerm->OnCmdMsg(0, static_cast<int>(MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND)), &state, nullptr))
                continue;
        }
        BOOL bDisable = FALSE;
        if (bDisableIfNoHndler && (::SendMessageA(hCtrl, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
            // The low four bits of the style are the button type. Only these types are disabled
            // for lack of a handler; automatic check boxes, automatic radio buttons and group
            // boxes stay as they are.
            DWORD type = static_cast<DWORD>(::GetWindowLongA(hCtrl, GWL_STYLE)) & 0x0F;
            bDisable = (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_CHECKBOX ||
                        type == BS_RADIOBUTTON || type == BS_3STATE);
        }
        state.DoUpdate(pTarget, bDisable);
    }
    wndTemp.m_hWnd = nullptr;
}

// --- modal loop ---------------------------------------------------------------------------------

BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

void CWnd::EndModalLoop(int nResult) {
    // The result is stored before the flag is cleared, since RunModalLoop returns it. A second
    // call changes the result but posts nothing.
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The empty message wakes a GetMessage that is waiting, so that the loop notices the
        // cleared flag.
        PostMessage(WM_NULL);
    }
}

int CWnd::RunModalLoop(DWORD) {
    m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    // A window created hidden is shown only when the queue first runs empty, after its pending
    // messages have been handled.
    bool bShowIdle = (GetStyle() & WS_VISIBLE) == 0;
    HWND hWndParent = ::GetParent(m_hWnd);
    MSG msg{};
    while (ContinueModal()) {
        while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (bShowIdle) {
                ShowWindow(SW_SHOWNORMAL);
                UpdateWindow();
                bShowIdle = false;
            }
            // The parent hears of idle time once per idle period, at count 0.
            if (hWndParent != nullptr && lIdleCount == 0) {
                ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            }
            // The window's WM_KICKIDLE handler plays the part of OnIdle: a zero result ends this
            // idle period, and the count rises with each call.
            if (!::SendMessageA(m_hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++)) bIdle = FALSE;
            // An idle handler may have ended the loop. Going on to GetMessage would then wait for
            // a message that is no longer wanted.
            if (!ContinueModal()) break;
        }
        if (!ContinueModal()) break;
        do {
            // WM_QUIT is posted again so that the outer loop sees it too. The caller gets -1 in
            // place of a dialog result.
            if (!::GetMessageA(&msg, nullptr, 0, 0)) {
                ::PostQuitMessage(static_cast<int>(msg.wParam));
                m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
                return -1;
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            // Tested right after dispatch, so that a handler's EndModalLoop takes effect before
            // another message is fetched.
            if (!ContinueModal()) break;
            if (AfxIsIdleMessage(&msg)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
        return TRUE;
    } catch (CUserException* e) {
        // The failing exchange already told the user and put the focus on the control.
        e->Delete();
    } catch (CException* e) {
        // While loading, the exception goes on to the caller undeleted. While saving, it is
        // reported here and the caller only sees FALSE.
        if (!bSaveAndValidate) throw;
        e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
        e->Delete();
    }
    return FALSE;
}

// --- relationships ------------------------------------------------------------------------------

CFrameWnd* CWnd::GetParentFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    // The search starts at the parent, so a frame is never its own parent frame.
    for (CWnd* p = GetParent(); p != nullptr; p = p->GetParent()) {
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return static_cast<CFrameWnd*>(p);
    }
    return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
    if (m_hWnd == nullptr) return nullptr;
    CWnd* self = const_cast<CWnd*>(this);
    // Unlike GetParentFrame this one may return the window itself: a frame without a parent frame
    // is its own top-level frame.
    CFrameWnd* pFrame = self->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(self) : GetParentFrame();
    while (pFrame != nullptr) {
        CFrameWnd* pNext = pFrame->GetParentFrame();
        if (pNext == nullptr) break;
        pFrame = pNext;
    }
    return pFrame;
}

CWnd* CWnd::GetTopLevelParent() const {
    if (m_hWnd == nullptr) return nullptr;
    // Climbs out of the child windows first and then follows the owners. An edit control in a
    // dialog owned by the main window therefore gives the main window.
    HWND h = m_hWnd;
    while (h != nullptr && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    // A pop-up owned by another top-level window belongs to that one.
    while (h != nullptr) {
        HWND owner = ::GetWindow(h, GW_OWNER);
        if (owner == nullptr) break;
        h = owner;
        while (h != nullptr && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    }
    return FromHandle(h);
}

CWnd* CWnd::GetParentOwner() const {
    if (m_hWnd == nullptr) return nullptr;
    // Stops at the first window that is not a child and does not follow owners, so a control in an
    // owned dialog gives the dialog.
    HWND h = m_hWnd;
    while (h != nullptr && (::GetWindowLongA(h, GWL_STYLE) & WS_CHILD)) h = ::GetParent(h);
    return FromHandle(h);
}

// An owner set explicitly wins over the parent.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    // Searches depth first in z-order, so a match inside an earlier sibling comes before a later
    // sibling with the same id. With bOnlyPerm a match without an object does not end the search.
    for (HWND h = ::GetTopWindow(m_hWnd); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(h) == nID) {
            CWnd* p = bOnlyPerm ? FromHandlePermanent(h) : FromHandle(h);
            if (p != nullptr) return p;
        }
        if (::GetTopWindow(h) != nullptr) {
            CWnd tmp;
            tmp.m_hWnd = h;
            CWnd* p = tmp.GetDescendantWindow(nID, bOnlyPerm);
            tmp.m_hWnd = nullptr;
            if (p != nullptr) return p;
        }
    }
    return nullptr;
}

BOOL CWnd::ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_STYLE));
    // Removal comes before adding, so a bit named in both ends up set. Style 5 with 4 removed and
    // 2 added gives 3.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle) return FALSE;
    ::SetWindowLongA(hWnd, GWL_STYLE, static_cast<LONG>(dwNewStyle));
    // The extra flags usually include SWP_FRAMECHANGED, without which a changed border or caption
    // does not take effect. Position, size and z-order stay as they are.
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

BOOL CWnd::ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD dwStyle = static_cast<DWORD>(::GetWindowLongA(hWnd, GWL_EXSTYLE));
    // Works like ModifyStyle, but on the extended style.
    DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle) return FALSE;
    ::SetWindowLongA(hWnd, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0) {
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    }
    return TRUE;
}

// --- text, geometry, painting -------------------------------------------------------------------

void CWnd::GetWindowText(CString& rString) const {
    int n = ::GetWindowTextLengthA(m_hWnd);
    // One extra byte holds the terminator. The reported length can exceed the real one, so the
    // text is taken up to its first zero byte.
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(m_hWnd, buffer.data(), n + 1);
    rString = buffer.c_str();
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    HWND h = ::GetDlgItem(m_hWnd, nID);
    // Cleared before the control is looked up, so a missing control gives an empty string and 0.
    rString = "";
    if (h == nullptr) return 0;
    int n = ::GetWindowTextLengthA(h);
    std::string buffer(static_cast<size_t>(n) + 1, '\0');
    ::GetWindowTextA(h, buffer.data(), n + 1);
    rString = buffer.c_str();
    return static_cast<int>(std::char_traits<char>::length(buffer.c_str()));
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
    // A null font makes the control go back to the system font.
    SendMessage(WM_SETFONT, pFont ? reinterpret_cast<WPARAM>(pFont->GetSafeHandle()) : 0, bRedraw);
}

CFont* CWnd::GetFont() const {
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

// The rectangle is converted as two points, its top left and bottom right corners.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    RECT rcDlg;
    ::GetWindowRect(m_hWnd, &rcDlg);
    RECT rcArea;
    RECT rcCenter;
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    DWORD dwStyle = GetStyle();
    if (hWndCenter == nullptr) {
        // A child is centred in its parent, any other window on its owner.
        hWndCenter = (dwStyle & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
        // The owner may name another window to centre on; a palette (a tool window owned by
        // another) stands for the window it serves.
        if (hWndCenter != nullptr) {
            if (HWND hAlternate = reinterpret_cast<HWND>(::SendMessageA(hWndCenter, WM_QUERYCENTERWND, 0, 0))) {
                hWndCenter = hAlternate;
            } else if ((::GetWindowLongA(hWndCenter, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0 &&
                       ::GetWindow(hWndCenter, GW_OWNER) != nullptr) {
                hWndCenter = ::GetWindow(hWndCenter, GW_OWNER);
            }
        }
    }
    if (!(dwStyle & WS_CHILD)) {
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcArea, 0);
        // A hidden or minimised window has no useful position on the screen, so the work area
        // takes its place.
        if (hWndCenter != nullptr && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter)) {
            ::GetWindowRect(hWndCenter, &rcCenter);
        } else {
            rcCenter = rcArea;
        }
    } else {
        ::GetClientRect(hWndCenter, &rcArea);
        ::GetClientRect(hWndCenter, &rcCenter);
        ::MapWindowPoints(hWndCenter, ::GetParent(m_hWnd), reinterpret_cast<LPPOINT>(&rcCenter), 2);
    }
    int w = rcDlg.right - rcDlg.left;
    int h = rcDlg.bottom - rcDlg.top;
    // For a centre window from 100 to 500 and a width of 200 this gives 300 - 100 = 200.
    int x = (rcCenter.left + rcCenter.right) / 2 - w / 2;
    int y = (rcCenter.top + rcCenter.bottom) / 2 - h / 2;
    // The right edge is limited first and the left edge last, so a window wider than the area
    // keeps its left side visible. In an area from 0 to 1024, a window 300 wide at x 900 moves to
    // 724.
    x = std::max(static_cast<int>(rcArea.left), std::min(x, static_cast<int>(rcArea.right) - w));
    y = std::max(static_cast<int>(rcArea.top), std::min(y, static_cast<int>(rcArea.bottom) - h));
    ::SetWindowPos(m_hWnd, nullptr, x, y, -1, -1, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each DC had here must go back through ReleaseDC. The wrapper is a temporary one and does not
// release it.
CDC* CWnd::GetDC() { return CDC::FromHandle(::GetDC(m_hWnd)); }
CDC* CWnd::GetWindowDC() { return CDC::FromHandle(::GetWindowDC(m_hWnd)); }
int CWnd::ReleaseDC(CDC* pDC) { return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0; }

namespace {

// The window and bar code a scroll call goes to: a control given for the bar, else the window's
// own bar.
struct WndScrollTarget {
    HWND hWnd;
    int nBar;
};

WndScrollTarget WndScrollTargetOf(const CWnd* pWnd, int nBar) {
    // With SB_CTL the window is itself the scroll bar, so no separate control is looked up.
    const CScrollBar* pBar = nBar == SB_CTL ? nullptr : pWnd->GetScrollBarCtrl(nBar);
    if (pBar != nullptr && pBar->m_hWnd != nullptr) return {pBar->m_hWnd, SB_CTL};
    return {pWnd->m_hWnd, nBar};
}

}  // namespace

int CWnd::GetScrollPos(int nBar) const {
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    return ::GetScrollPos(target.hWnd, target.nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    return ::SetScrollPos(target.hWnd, target.nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    ::GetScrollRange(target.hWnd, target.nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    ::SetScrollRange(target.hWnd, target.nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    // The size and the mask are filled in here, so the caller's values for both are overwritten.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    return ::GetScrollInfo(target.hWnd, target.nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // Only the size is filled in; fMask stays the caller's and decides which fields are applied.
    // The system call returns a position, which may be 0, so it is not used as the result.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    ::SetScrollInfo(target.hWnd, target.nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    int nMin = 0;
    int nMax = 0;
    const WndScrollTarget target = WndScrollTargetOf(this, nBar);
    if (::GetScrollInfo(target.hWnd, target.nBar, &info)) {
        nMin = info.nMin;
        nMax = info.nMax;
        // The last reachable position leaves a full page in view: a range of 0 to 99 with a page
        // of 10 gives 90. If the page exceeds the range, the max below returns nMin.
        if (info.nPage > 0) nMax -= static_cast<int>(info.nPage) - 1;
    }
    return std::max(nMin, nMax);
}

BOOL CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
    // A scroll bar control is enabled or disabled, while the window's own bar is shown or hidden.
    // SB_BOTH treats each direction separately, so the two cases can mix.
    CScrollBar* pHorz = nBar == SB_HORZ || nBar == SB_BOTH ? GetScrollBarCtrl(SB_HORZ) : nullptr;
    CScrollBar* pVert = nBar == SB_VERT || nBar == SB_BOTH ? GetScrollBarCtrl(SB_VERT) : nullptr;
    if (pHorz != nullptr && pHorz->m_hWnd != nullptr) {
        ::EnableWindow(pHorz->m_hWnd, bEnable);
    } else if (nBar == SB_HORZ || nBar == SB_BOTH) {
        ::ShowScrollBar(m_hWnd, SB_HORZ, bEnable);
    }
    if (pVert != nullptr && pVert->m_hWnd != nullptr) {
        ::EnableWindow(pVert->m_hWnd, bEnable);
    } else if (nBar == SB_VERT || nBar == SB_BOTH) {
        ::ShowScrollBar(m_hWnd, SB_VERT, bEnable);
    }
    return TRUE;
}

// A window has no scroll bar controls unless a derived class overrides this, and the scroll calls
// then act on its own bars.
CScrollBar* CWnd::GetScrollBarCtrl(int) const { return nullptr; }

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    if (lpszCaption == nullptr) lpszCaption = AfxGetAppName();
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType) {
    DWORD dwExStyle = GetExStyle();
    // Type 0 leaves the sunken client edge out of the computed frame. The FALSE below means that
    // no menu height is added.
    if (nAdjustType == 0) dwExStyle &= ~WS_EX_CLIENTEDGE;
    ::AdjustWindowRectEx(lpClientRect, GetStyle(), FALSE, dwExStyle);
}

void AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect) {
    HWND hWndParent = ::GetParent(hWnd);
    RECT rectOld;
    ::GetWindowRect(hWnd, &rectOld);
    ::MapWindowPoints(nullptr, hWndParent, reinterpret_cast<LPPOINT>(&rectOld), 2);
    // An unchanged position is skipped, which spares the window a needless move.
    if (::EqualRect(&rectOld, lpRect)) return;
    if (lpLayout != nullptr && lpLayout->hDWP != nullptr) {
        // DeferWindowPos may return a different handle, so the stored one is replaced. If it
        // returns null, later windows are moved directly.
        lpLayout->hDWP = ::DeferWindowPos(lpLayout->hDWP, hWnd, nullptr, lpRect->left, lpRect->top,
                                          lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
                                          SWP_NOACTIVATE | SWP_NOZORDER);
    } else {
        ::SetWindowPos(hWnd, nullptr, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                       lpRect->bottom - lpRect->top, SWP_NOACTIVATE | SWP_NOZORDER);
    }
}

void CWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                          LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout{};
    HWND hWndLeftOver = nullptr;
    layout.bStretch = bStretch;
    if (lpRectClient != nullptr) {
        layout.rect = *lpRectClient;
    } else {
        ::GetClientRect(m_hWnd, &layout.rect);
    }
    // In a query no batch is opened, and the null handle reaches the bars in the layout structure.
    // The 8 is only a starting size that the system enlarges as needed.
    layout.hDWP = (nFlag != reposQuery) ? ::BeginDeferWindowPos(8) : nullptr;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        UINT nIDC = static_cast<UINT>(::GetDlgCtrlID(hChild));
        if (nIDC == nIDLeftOver) {
            // The remaining window is only noted here, since its space is not known until the bars
            // have taken theirs from layout.rect. They do so in z-order, which therefore decides
            // which bar gets an edge first.
            hWndLeftOver = hChild;
        } else if (nIDC >= nIDFirst && nIDC <= nIDLast && FromHandlePermanent(hChild) != nullptr) {
            ::SendMessageA(hChild, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
        }
    }
    if (nFlag == reposQuery) {
        if (lpRectParam != nullptr) {
            // A stretched query returns the space left over by the bars. Otherwise it returns
            // their total size, placed at the origin.
            if (bStretch) {
                *lpRectParam = layout.rect;
            } else {
                lpRectParam->left = lpRectParam->top = 0;
                lpRectParam->right = layout.sizeTotal.cx;
                lpRectParam->bottom = layout.sizeTotal.cy;
            }
        }
        return;
    }
    if (nFlag == reposExtra && lpRectParam != nullptr) {
        // Here lpRectParam holds margins and not a rectangle: left 2 and right 3 make the
        // remaining area 5 narrower.
        layout.rect.left += lpRectParam->left;
        layout.rect.top += lpRectParam->top;
        layout.rect.right -= lpRectParam->right;
        layout.rect.bottom -= lpRectParam->bottom;
    }
    if (hWndLeftOver != nullptr) {
        RECT rect = layout.rect;
        AfxRepositionWindow(&layout, hWndLeftOver, &rect);
    }
    // The collected moves are applied together, after the remaining window has joined them.
    if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
}

// Dialog initialisation data: records of control id, message (the add-string message of the
// list or combo box), length and the string bytes.
BOOL CWnd::ExecuteDlgInit(LPCSTR lpszResourceName) {
    if (lpszResourceName == nullptr) return TRUE;
    HINSTANCE hInst = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hInst, lpszResourceName, MAKEINTRESOURCEA(240));
    // A dialog without initialisation data is normal and counts as success.
    if (hRes == nullptr) return TRUE;
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    if (hData == nullptr) return FALSE;
    return ExecuteDlgInit(::LockResource(hData));
}

BOOL CWnd::ExecuteDlgInit(LPVOID lpResource) {
    if (lpResource == nullptr) return TRUE;
    const BYTE* p = static_cast<const BYTE*>(lpResource);
    for (;;) {
        // Each record has an 8-byte header, and a control id of 0 ends the list.
        WORD nIDC = *reinterpret_cast<const WORD*>(p);
        if (nIDC == 0) break;
        WORD nMsg = *reinterpret_cast<const WORD*>(p + 2);
        DWORD dwLen = *reinterpret_cast<const DWORD*>(p + 4);
        const char* text = reinterpret_cast<const char*>(p + 8);
        if (nMsg == 0x0403 /* CB_ADDSTRING of old dialogs */) nMsg = CB_ADDSTRING;
        if (nMsg == 0x0401 /* LB_ADDSTRING of old dialogs */) nMsg = LB_ADDSTRING;
        if (nMsg == CB_ADDSTRING || nMsg == LB_ADDSTRING) {
            // The copy is cut at its first zero byte, because the stored length may include the
            // terminator.
            std::string item(text, dwLen);
            item = item.c_str();
            SendDlgItemMessage(nIDC, nMsg, 0, reinterpret_cast<LPARAM>(item.c_str()));
        }
        // The step is taken for unknown messages too, so they are skipped without losing the
        // place. A text of 6 bytes puts the next record 14 bytes on.
        p += 8 + dwLen;
    }
    return TRUE;
}
