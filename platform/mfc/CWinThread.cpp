/*
 * Runs the thread's message loop and decides which messages are offered for pre-translation and
 * which of them restart idle work. Run alternates between OnIdle, while the queue is empty, and
 * PumpMessage, which fetches into m_msgCur, pre-translates and dispatches. IsIdleMessage then
 * judges that same m_msgCur, and ExitInstance takes the exit code from it. The free functions
 * forward to the current application object and have a simpler fallback for when there is none, so
 * a modal loop can use them in both cases.
 */
#include <afxwin.h>

#include "DoubleByteChars.h"
#include "EditSelectAll.h"
#include "AfxWinState.h"
#include "CFrameWnd.h"
#include "CWinApp.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread* AfxGetThread() { return AfxGetApp(); }

// Without an application object the walk has no stop window and climbs from the message's window
// to the topmost parent.
BOOL AfxPreTranslateMessage(MSG* pMsg) {
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr) return pThread->PreTranslateMessage(pMsg);
    return CWnd::WalkPreTranslateTree(nullptr, pMsg);
}

// The fallback remembers no cursor position, so without an application object a mouse move counts
// as activity even when the cursor stays put.
BOOL AfxIsIdleMessage(MSG* pMsg) {
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr) return pThread->IsIdleMessage(pMsg);
    return pMsg->message != WM_TIMER && pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* caret blink */;
}

// Pointers obtained from FromHandle die here, so they must not be kept beyond the handling of one
// message.
void AfxDeleteTempMaps() {
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
    CGdiObject::DeleteTempMap();
}

int CWinThread::Run() {
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        // PM_NOREMOVE leaves the message in the queue for PumpMessage to fetch.
        while (bIdle && !::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(lIdleCount++)) bIdle = FALSE;
        }
        // The body runs at least once, so with idle work finished GetMessage blocks here and the
        // loop does not spin. The queue is then drained before idle work resumes.
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::PumpMessage() {
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0)) return FALSE;
    // WM_KICKIDLE only wakes the loop; it is neither translated nor dispatched.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    // These two translations come first, so a message they consume reaches neither the thread's
    // map nor a window's PreTranslateMessage.
    if (AfxGetDoubleByteChars().Translate(*pMsg)) return TRUE;
    if (SelectAllOnCtrlA(*pMsg)) return TRUE;
    // Thread messages (no window) are handled by the thread's own map.
    if (pMsg->hwnd == nullptr) {
        const AFX_MSGMAP_ENTRY* e = FindEntry(GetMessageMap(), pMsg->message, 0, 0);
        if (e != nullptr) {
            AFX_MSGCALL call{pMsg->message, pMsg->wParam, pMsg->lParam, 0, nullptr, 0};
            e->pfn(this, call);
            return TRUE;
        }
    }
    CWnd* pMainWnd = GetMainWnd();
    // The walk stops after the main window, which therefore has its turn after the windows nested
    // inside it.
    if (CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg)) return TRUE;
    // A message for a pop-up (a floating palette, a modeless dialog) also gets the main
    // window's pre-translation, so that its accelerators work there too.
    if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMsg->hwnd != nullptr) {
        CWnd* pWnd = CWnd::FromHandle(pMsg->hwnd);
        CWnd* pTop = pWnd ? pWnd->GetTopLevelParent() : nullptr;
        if (pTop != nullptr && pTop->m_hWnd != pMainWnd->m_hWnd) return pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    // Mouse moves that do not move, timer ticks, paints and caret blinks are not activity.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // Message and position must both match the last counted move. m_nMsgLast starts at 0, so
        // the first mouse move counts as activity.
        if (m_nMsgLast == pMsg->message && m_ptCursorLast.x == pMsg->pt.x && m_ptCursorLast.y == pMsg->pt.y) {
            return FALSE;
        }
        m_ptCursorLast = pMsg->pt;
        m_nMsgLast = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118 && pMsg->message != WM_TIMER;
}

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        CWnd* pMainWnd = m_pMainWnd;
        if (pMainWnd != nullptr && pMainWnd->m_hWnd != nullptr && pMainWnd->IsWindowVisible()) {
            AfxCallWndProc(pMainWnd, pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // Other visible top-level frames (floating palettes) update too; child frames are
        // reached through their parents.
        std::vector<CFrameWnd*> frames = CFrameWnd::FrameList();
        for (CFrameWnd* pFrame : frames) {
            if (pFrame == pMainWnd || pFrame->m_hWnd == nullptr || (pFrame->GetStyle() & WS_CHILD)) continue;
            if (std::find(CFrameWnd::FrameList().begin(), CFrameWnd::FrameList().end(), pFrame) ==
                CFrameWnd::FrameList().end()) {
                continue;  // went away while another one updated
            }
            if (!pFrame->IsWindowVisible()) continue;
            AfxCallWndProc(pFrame, pFrame->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            pFrame->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        // TRUE asks for count 1, at which the temporary wrappers are deleted.
        return TRUE;
    }
    if (lCount == 1) AfxDeleteTempMaps();
    return FALSE;
}

// After PostQuitMessage(5) the last message is WM_QUIT with 5 in wParam, so Run returns 5.
int CWinThread::ExitInstance() { return static_cast<int>(m_msgCur.wParam); }

LRESULT CWinThread::ProcessWndProcException(CException* e, const MSG* pMsg) {
    // -1 makes the window's creation fail. It is returned before any report, so the creator has to
    // deal with the failure. For other messages a CUserException stays silent.
    if (pMsg->message == WM_CREATE) return -1;
    if (!e->IsKindOf(RUNTIME_CLASS(CUserException))) e->ReportError(MB_ICONEXCLAMATION, AFX_IDP_INTERNAL_FAILURE);
    return 0;
}

LRESULT AfxProcessWndProcException(CException* e, const MSG* pMsg) {
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr) return pThread->ProcessWndProcException(e, pMsg);
    return pMsg->message == WM_CREATE ? -1 : 0;
}
