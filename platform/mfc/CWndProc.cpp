// The one window procedure of the framework and the creation hook that attaches a CWnd to
// its window before the window's first message.
#include "CWnd.h"

#include "CHandleMap.h"

#include <memory>
#include "AfxWinState.h"

#include <cstdio>

// Each thread gets its own state, so a creation pending on one thread, or a message being handled
// there, is not seen by another.
AFX_WINSTATE& AfxGetWinState() {
    static thread_local AFX_WINSTATE state;
    return state;
}

namespace {
// The map is per thread too: a window attached on one thread is not found by FromHandlePermanent
// on another.
CHandleMap<HWND, CWnd>& WndMap() {
    static thread_local CHandleMap<HWND, CWnd> map;
    return map;
}
}  // namespace

// Looks for an attached object first, then for an earlier temporary, and otherwise makes a new
// wrapper that the temporary map owns. Such a pointer must not be kept beyond DeleteTempMap.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (hWnd == nullptr) return nullptr;
    if (CWnd* p = WndMap().LookupPermanent(hWnd)) return p;
    if (CWnd* p = WndMap().LookupTemporary(hWnd)) return p;
    auto p = std::make_unique<CWnd>();
    // The handle is set directly because Attach would enter the wrapper in the permanent map.
    p->m_hWnd = hWnd;
    return WndMap().AddTemporary(hWnd, std::move(p));
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return hWnd ? WndMap().LookupPermanent(hWnd) : nullptr; }

void CWnd::DeleteTempMap() {
    WndMap().DeleteTemp([](CWnd& wnd) { wnd.m_hWnd = nullptr; });
}

// A null handle is refused and leaves the object as it was. The map does not own the CWnd, so the
// object has to be detached before it goes away.
BOOL CWnd::Attach(HWND hWndNew) {
    if (hWndNew == nullptr) return FALSE;
    m_hWnd = hWndNew;
    WndMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND h = m_hWnd;
    // The map entry is removed while the handle is still known; clearing m_hWnd first would leave
    // nothing to look it up by.
    if (h != nullptr) WndMap().RemovePermanent(h, this);
    m_hWnd = nullptr;
    return h;
}

// Points at the thread's live slot, not at a copy: AfxCallWndProc overwrites it for a nested
// message and puts it back afterwards.
const MSG* CWnd::GetCurrentMessage() { return &AfxGetWinState().lastSentMsg; }

// Every exception is caught here: none may unwind into user32.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    AFX_WINSTATE& state = AfxGetWinState();
    // A handler may send further messages and re-enter this function, so the outer message is kept
    // here and restored at the end. Just the four fields below are set; time and pt keep their
    // former values.
    MSG saved = state.lastSentMsg;
    state.lastSentMsg.hwnd = hWnd;
    state.lastSentMsg.message = nMsg;
    state.lastSentMsg.wParam = wParam;
    state.lastSentMsg.lParam = lParam;
    LRESULT lResult = 0;
    try {
        lResult = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // Nested calls have restored their own values by now, so lastSentMsg again describes the
        // message that failed. The exception is deleted only after it has been processed.
        lResult = AfxProcessWndProcException(e, &state.lastSentMsg);
        e->Delete();
    } catch (...) {
        std::fprintf(stderr, "unexpected exception in window procedure (message 0x%04X)\n", nMsg);
    }
    // A window whose handler chain did not detach it at WM_NCDESTROY is detached here, so the
    // map never keeps a dead handle.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd) {
        // PostNcDestroy comes last because an override may delete the object; pWnd is not used
        // after it.
        pWnd->Detach();
        pWnd->PostNcDestroy();
    }
    state.lastSentMsg = saved;
    return lResult;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    // Answered before the map lookup, so the reply is 1 even when no CWnd is attached to the
    // window.
    if (nMsg == WM_QUERYAFXWNDPROC) return 1;
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    AFX_WINSTATE& state = AfxGetWinState();
    if (code != HCBT_CREATEWND || state.pWndInit == nullptr) {
        return ::CallNextHookEx(state.hHookOldCbtFilter, code, wParam, lParam);
    }
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    CWnd* pWndInit = state.pWndInit;
    // Cleared before any further call, so one request captures one window: children created while
    // this one is being set up are not attached to the same object.
    state.pWndInit = nullptr;
    // The map entry must exist before the procedure is swapped, or AfxWndProc would pass the first
    // messages to DefWindowProcA.
    pWndInit->Attach(hWnd);
    pWndInit->PreSubclassWindow();
    WNDPROC old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A class from AfxRegisterWndClass already has AfxWndProc, and keeping that as the previous
    // procedure would lead back here. A system class such as BUTTON has its own, which is stored.
    if (old != &AfxWndProc) pWndInit->m_pfnSuper = old;
    return ::CallNextHookEx(state.hHookOldCbtFilter, code, wParam, lParam);
}

void AfxHookWindowCreate(CWnd* pWnd) {
    AFX_WINSTATE& state = AfxGetWinState();
    // A hook that is already installed is reused and only the pending object changes. The thread
    // id limits the hook to windows created on this thread.
    if (state.hHookOldCbtFilter == nullptr) {
        state.hHookOldCbtFilter = ::SetWindowsHookExA(WH_CBT, &AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
    }
    state.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
    AFX_WINSTATE& state = AfxGetWinState();
    if (state.hHookOldCbtFilter != nullptr) {
        ::UnhookWindowsHookEx(state.hHookOldCbtFilter);
        state.hHookOldCbtFilter = nullptr;
    }
    // A pointer still pending means creation failed before HCBT_CREATEWND. It is cleared so that a
    // later, unrelated window is not attached to this object.
    if (state.pWndInit != nullptr) {
        state.pWndInit = nullptr;
        return FALSE;  // the hook never saw the window
    }
    return TRUE;
}

// The result points into a per-thread buffer that the next call on the same thread overwrites, so
// use or copy it at once. Returns null if registration fails.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // One class per distinct set of attributes, named after them as the framework does.
    static thread_local char name[96];
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (hCursor == nullptr && hbrBackground == nullptr && hIcon == nullptr) {
        // The style is written in hexadecimal: style 8 without cursor, brush or icon gives a name
        // ending in ":8".
        std::snprintf(name, sizeof(name), "Afx:%p:%x", static_cast<void*>(hInst), nClassStyle);
    } else {
        std::snprintf(name, sizeof(name), "Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
                      static_cast<void*>(hCursor), static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    }
    WNDCLASSA wc{};
    // The name encodes the attributes, so a class found under it already fits and is not
    // registered twice.
    if (::GetClassInfoA(hInst, name, &wc)) return name;
    wc.style = nClassStyle;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hInstance = hInst;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    if (!::RegisterClassA(&wc)) return nullptr;
    return name;
}
