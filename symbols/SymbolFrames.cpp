#include "symbols/SymbolFrames.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CSymbolFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CSymbolToolFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CSymbolFrame, CMDIChildWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSymbolToolFrame, CMiniFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

BOOL CSymbolFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    // The MDI client shows every child it makes, which restores a maximised active child: over a
    // maximised drawing the library opens maximised too, and the drawing keeps its state.
    BOOL maximised = FALSE;
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd())) main->MDIGetActive(&maximised);
    if (maximised) cs.style |= WS_VISIBLE | WS_MAXIMIZE;
    return CMDIChildWnd::PreCreateWindow(cs);
}

void CSymbolFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CMDIChildWnd::OnGetMinMaxInfo(lpMMI);
    RECT rect{0, 0, kMinClientWidth, kMinClientHeight};
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(GetStyle()), TRUE, static_cast<DWORD>(GetExStyle()));
    lpMMI->ptMinTrackSize.x = rect.right - rect.left;
    lpMMI->ptMinTrackSize.y = rect.bottom - rect.top;
}

void CSymbolFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    if (bActivate) {
        if (CView* view = GetActiveView()) view->SetFocus();
    }
}

int CSymbolToolFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMiniFrameWnd::OnCreate(lpcs) == -1) return -1;
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) menu->DeleteMenu(command, MF_BYCOMMAND);
    }
    return 0;
}

void CSymbolToolFrame::KeepInsideWorkspace() {
    CRect area;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    if (auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd()); main != nullptr && main->m_hWndMDIClient != nullptr) {
        CRect client;
        ::GetWindowRect(main->m_hWndMDIClient, &client);
        area.IntersectRect(&area, &client);
    }
    CRect rect;
    GetWindowRect(&rect);
    if (area.IsRectEmpty()) return;
    // The right and bottom edges first, so that a palette larger than the area keeps its caption
    // (the top-left corner) inside.
    CPoint corner = rect.TopLeft();
    if (rect.right > area.right) corner.x -= rect.right - area.right;
    if (rect.bottom > area.bottom) corner.y -= rect.bottom - area.bottom;
    corner.x = std::max(corner.x, area.left);
    corner.y = std::max(corner.y, area.top);
    if (corner != rect.TopLeft())
        SetWindowPos(nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
