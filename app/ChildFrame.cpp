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
    // The MDI client's own figures first: a maximised child fills the client area with its
    // caption and borders outside it.
    Default();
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
    // The view's bottom strip names the drawing too: it follows every new title.
    pView->ShowDocumentTitle();
    CString title = pDrawing->GetTitleWithScale();
    // Several windows on one drawing are told apart by the framework's number after its name.
    if (m_nWindow > 0) {
        CString number;
        number.Format(":%d", m_nWindow);
        title.Insert(pDrawing->GetTitle().GetLength(), number.GetString());
    }
    char current[256] = {};
    ::GetWindowTextA(m_hWnd, current, static_cast<int>(sizeof(current)));
    // Unchanged text is not set again: the main frame's caption would flicker.
    if (title != current) SetWindowText(title.GetString());
}
