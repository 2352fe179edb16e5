#include "symbols/SymbolFrames.h"

IMPLEMENT_DYNCREATE(CSymbolFrame, CMDIChildWnd)
IMPLEMENT_DYNCREATE(CSymbolToolFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CSymbolFrame, CMDIChildWnd)
    ON_WM_GETMINMAXINFO()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CSymbolToolFrame, CMiniFrameWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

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
