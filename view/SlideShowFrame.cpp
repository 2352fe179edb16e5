/*
 * Holds a frame at the place and size where its client area covers the primary screen, and passes
 * focus and keys to its active view. Both size handlers work the rectangle out afresh from the
 * screen metrics and the window's styles. WM_CLOSE goes to the default window procedure, which
 * destroys the window.
 */
#include "view/SlideShowFrame.h"

IMPLEMENT_DYNCREATE(CSlideShowFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CSlideShowFrame, CFrameWnd)
ON_WM_GETMINMAXINFO()
ON_WM_WINDOWPOSCHANGING()
ON_WM_CLOSE()
ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CRect CSlideShowFrame::GetFullScreenWindowRect() {
    CRect rect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CalcWindowRect(&rect, 0);
    return rect;
}

void CSlideShowFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    const CRect rect = GetFullScreenWindowRect();
    lpMMI->ptMaxSize = {rect.Width(), rect.Height()};
    lpMMI->ptMaxPosition = {rect.left, rect.top};
    lpMMI->ptMinTrackSize = {rect.Width(), rect.Height()};
    // This limit has to be raised too, as Windows would otherwise hold the window to about the
    // screen's size.
    lpMMI->ptMaxTrackSize = {rect.Width(), rect.Height()};
}

void CSlideShowFrame::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    const CRect rect = GetFullScreenWindowRect();
    lpwndpos->x = rect.left;
    lpwndpos->y = rect.top;
    lpwndpos->cx = rect.Width();
    lpwndpos->cy = rect.Height();
    // With either flag left set, Windows would ignore the position or the size just written.
    lpwndpos->flags &= ~static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE);
}

void CSlideShowFrame::OnClose() {
    // Not the frame's own close, which would ask to save the drawing.
    Default();
}

BOOL CSlideShowFrame::PreTranslateMessage(MSG* pMsg) {
    CView* view = GetActiveView();
    if (view != nullptr && pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        return view->PreTranslateMessage(pMsg);
    }
    return CFrameWnd::PreTranslateMessage(pMsg);
}

void CSlideShowFrame::OnSetFocus(CWnd*) {
    if (CView* view = GetActiveView()) {
        view->SetFocus();
    } else {
        Default();
    }
}
