#include "app/ChildFrame.h"

#include "view/KestraneView.h"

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
    // A drawing window shows its document's title with the active layer's scale.
    auto* pView = dynamic_cast<CKestraneView*>(GetActiveView());
    CKestraneDoc* pDrawing = pView != nullptr ? pView->GetDocument() : nullptr;
    if (pDrawing == nullptr) {
        CMDIChildWnd::OnUpdateFrameTitle(bAddToTitle);
        return;
    }
    const CString title = pDrawing->GetTitleWithScale();
    char current[256] = {};
    ::GetWindowTextA(m_hWnd, current, static_cast<int>(sizeof(current)));
    // Unchanged text is not set again: the main frame's caption would flicker.
    if (title != current) SetWindowText(title.GetString());
}
