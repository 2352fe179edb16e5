#include <afxwin.h>

#include "CDockContext.h"
#include "CMiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CMiniFrameWnd)

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCTA& cs) {
    if (cs.lpszClass == nullptr) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)),
                                           reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
    }
    // The framework's mini-frame styles are ours only; Win32 must not see them as its own bits.
    cs.style &= ~(MFS_SYNCACTIVE | MFS_4THICKFRAME | MFS_THICKFRAME | MFS_MOVEFRAME | MFS_BLOCKSYSMENU);
    cs.dwExStyle |= WS_EX_TOOLWINDOW;
    return TRUE;
}

BOOL CMiniFrameWnd::Create(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID) {
    return CreateEx(0, lpClassName, lpWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CMiniFrameWnd::CreateEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle,
                             const RECT& rect, CWnd* pParentWnd, UINT nID) {
    m_strTitle = lpWindowName ? lpWindowName : "";
    if (!(dwStyle & WS_CHILD)) dwStyle |= WS_POPUP;
    HMENU hMenu = (dwStyle & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)) : nullptr;
    return CWnd::CreateEx(dwExStyle, lpClassName, lpWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                          rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, nullptr);
}

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
    ON_WM_CLOSE()
    ON_WM_SIZE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle) {
    RECT rect = {0, 0, 0, 0};
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | MFS_MOVEFRAME | MFS_4THICKFRAME | MFS_SYNCACTIVE |
                    MFS_BLOCKSYSMENU | FWS_SNAPTOBARS;
    if (!CMiniFrameWnd::CreateEx(0, nullptr, "", dwStyle, rect, pParent)) return FALSE;
    if (!m_wndDockBar.Create(this, WS_CHILD | WS_VISIBLE | dwBarStyle, AFX_IDW_DOCKBAR_FLOAT)) return FALSE;
    CWnd* pOwner = pParent;
    if (pOwner != nullptr && pOwner->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        m_wndDockBar.m_pDockSite = static_cast<CFrameWnd*>(pOwner);
    }
    return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout(BOOL) {
    if (m_wndDockBar.m_hWnd == nullptr) return;
    // The frame fits the bars it holds.
    CSize size = m_wndDockBar.CalcFixedLayout(FALSE, TRUE);
    RECT rect = {0, 0, size.cx, size.cy};
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    RECT current;
    GetWindowRect(&current);
    if (current.right - current.left != rect.right - rect.left || current.bottom - current.top != rect.bottom - rect.top) {
        SetWindowPos(nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_wndDockBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndDockBar.LayoutBars();
    if (CControlBar* pBar = m_wndDockBar.GetFirstBar()) {
        CString title;
        pBar->GetWindowText(title);
        CString current;
        GetWindowText(current);
        // Setting the text repaints the caption over anything a derived frame drew there.
        if (title != current) SetWindowText(title.GetString());
    }
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_wndDockBar.m_hWnd != nullptr) m_wndDockBar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CMiniDockFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Commands of a floating bar go to the frame it belongs to.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CFrameWnd* pSite = m_wndDockBar.m_pDockSite;
    return pSite != nullptr && pSite->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CMiniDockFrameWnd::OnClose() {
    // Closing a floating bar hides it; the bar and its frame stay for the next show.
    if (CControlBar* pBar = m_wndDockBar.GetFirstBar()) {
        CFrameWnd* pSite = m_wndDockBar.m_pDockSite;
        if (pSite != nullptr) {
            pSite->ShowControlBar(pBar, FALSE, FALSE);
            return;
        }
    }
    ShowWindow(SW_HIDE);
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
    CControlBar* pBar = m_wndDockBar.GetFirstBar();
    if (pBar == nullptr) return CMiniFrameWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    return pBar->TypingControlUnderCursor() ? MA_ACTIVATE : MA_NOACTIVATE;
}

void CMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    // A bar that may dock is dragged by the caption so that it can be dropped on its frame;
    // a floating-only bar's frame moves the ordinary way. Nothing may touch this frame after
    // the drag: docking the bar destroys it.
    CControlBar* pBar = m_wndDockBar.GetFirstBar();
    if (nHitTest == HTCAPTION && pBar != nullptr && pBar->m_pDockContext != nullptr && pBar->m_pDockContext->CanDock()) {
        pBar->m_pDockContext->StartDrag(point);
        return;
    }
    Default();
}
