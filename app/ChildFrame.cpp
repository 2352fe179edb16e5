#include "app/ChildFrame.h"

#include "app/DrawingStandIns.h"

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

BOOL CChildFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    cs.style |= WS_VISIBLE | WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CChildFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    RECT r{0, 0, 304, 104};
    ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE)), TRUE,
                         static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE)));
    lpMMI->ptMinTrackSize.x = r.right - r.left;
    lpMMI->ptMinTrackSize.y = r.bottom - r.top;
}

void CChildFrame::OnUpdateFrameTitle(BOOL bAddToTitle) {
    // A drawing view shows the document's title with the active layer's scale; until the
    // drawing view exists every child frame takes the framework's title.
    CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
}
