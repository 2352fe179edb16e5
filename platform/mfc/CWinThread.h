// CWinThread: a user-interface thread's message loop with idle processing. Run pumps messages
// and, whenever the queue is empty after a message that counts as activity, calls OnIdle with
// counts 0, 1, 2 ... until OnIdle returns FALSE.
#pragma once

#include "CCmdTarget.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    ~CWinThread() override = default;

    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;
    MSG m_msgCur{};

    virtual CWnd* GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }
    virtual BOOL InitInstance() { return FALSE; }
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual BOOL PumpMessage();
    // lCount 0 updates the user interface of the main window and its bars; 1 deletes the
    // temporary handle wrappers. Returns TRUE while more idle work remains.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // An exception that reached a window procedure: reported; WM_CREATE then fails.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);

private:
    POINT m_ptCursorLast{-1, -1};
    UINT m_nMsgLast = 0;
};

CWinThread* AfxGetThread();
// Pre-translation of the current thread: the window tree, then the thread.
BOOL AfxPreTranslateMessage(MSG* pMsg);
BOOL AfxIsIdleMessage(MSG* pMsg);
// Deletes the temporary window, menu and GDI wrappers (idle time).
void AfxDeleteTempMaps();
