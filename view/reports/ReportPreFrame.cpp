/*
 * Hosts a report preview in an MDI child window and passes input between the view, the scroll bars
 * and three buttons. Creation makes the bars and buttons without a size; LayOut then places them
 * together with the view, at once when the view exists and otherwise through a message the frame
 * posts to itself. Scrolling is forwarded to the view, and commands are offered to it before the
 * frame's own handlers. Printing and its setup go out as commands posted to the main window, while
 * updating calls the view directly.
 */
#include "view/reports/ReportPreFrame.h"

#include "resources/report_windows_resource.h"
#include "ui/RegisteredMessages.h"
#include "view/reports/ReportFrameLayout.h"
#include "view/reports/ReportPreView.h"

#include <afxpriv.h>

IMPLEMENT_DYNCREATE(CReportPreFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CReportPreFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(UM_DELAY_SIZE_PREVIEW, &CReportPreFrame::OnDelaySize)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(IDC_RP_PRINT, &CReportPreFrame::OnPrintButton)
    ON_COMMAND(IDC_RP_PRINT_SETUP, &CReportPreFrame::OnPrintSetupButton)
    ON_COMMAND(IDC_RP_UPDATE, &CReportPreFrame::OnUpdateButton)
END_MESSAGE_MAP()

namespace {

CString PreviewButtonText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

}  // namespace

// The active view is tried first. Before the view is activated the frame's first pane is looked up
// by its child id instead, so commands and sizing reach it early. FromHandlePermanent gives null
// for a window without an MFC object, and the cast passes that null on, so callers must expect
// null.
CReportPreView* CReportPreFrame::GetPreView() const {
    if (auto* view = dynamic_cast<CReportPreView*>(GetActiveView())) return view;
    if (m_hWnd == nullptr) return nullptr;
    return dynamic_cast<CReportPreView*>(
        CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST)));
}

BOOL CReportPreFrame::PreCreateWindow(CREATESTRUCTA& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

// Returning -1 makes the creation of the window fail, so a frame that opens has its bars and its
// three buttons.
int CReportPreFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_bars.Create(this)) return -1;
    const CRect none(0, 0, 0, 0);
    const struct {
        // A reference, so that the loop creates the frame's own members and not copies of them.
        CMacButton& button;
        UINT text;
        UINT id;
    } buttons[] = {{m_print, IDS_REPORT_PRINT_BUTTON, IDC_RP_PRINT},
                   {m_printSetup, IDS_REPORT_PRINT_SETUP_BUTTON, IDC_RP_PRINT_SETUP},
                   {m_update, IDS_REPORT_UPDATE_BUTTON, IDC_RP_UPDATE}};
    for (const auto& b : buttons) {
        if (!b.button.Create(nullptr, PreviewButtonText(b.text).GetString(), WS_CHILD | WS_VISIBLE, none, this, b.id)) return -1;
    }
    return 0;
}

void CReportPreFrame::OnSize(UINT nType, int cx, int cy) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    // While the view is being made it is not there to be placed: lay out once it is.
    if (GetPreView() != nullptr) {
        LayOut();
    } else {
        PostMessage(UM_DELAY_SIZE_PREVIEW);
    }
}

// The view is looked up afresh inside LayOut, which places the bars and buttons even if it is
// still missing.
LRESULT CReportPreFrame::OnDelaySize(WPARAM, LPARAM) {
    LayOut();
    return 0;
}

void CReportPreFrame::LayOut() {
    CRect client;
    GetClientRect(&client);
    const ReportFrameLayout layout = LayOutReportFrame(client, m_buttonArea, ::GetSystemMetrics(SM_CYHSCROLL),
                                                       ::GetSystemMetrics(SM_CXVSCROLL));
    CReportPreView* view = GetPreView();
    // A negative buttonWidth is the layout's sign that the window is too narrow for bars and
    // buttons. A size message can also arrive before OnCreate has made the buttons. Either way the
    // view takes the whole client area.
    if (layout.buttonWidth < 0 || m_print.m_hWnd == nullptr) {
        if (view != nullptr) view->MoveWindow(&client);
        return;
    }
    if (view != nullptr) view->MoveWindow(&layout.view);
    m_bars.Place(layout);
    // The buttons share the width as a quarter, a half and the rest, and the last one takes what
    // integer division leaves over: 200 gives 50, 100, 50 and 199 gives 49, 99, 51, so the strip
    // has no gap at its end.
    const int a = layout.buttonWidth;
    const CRect& strip = layout.buttons;
    m_print.MoveWindow(CRect(strip.left, strip.top, strip.left + a / 4, strip.bottom));
    m_printSetup.MoveWindow(CRect(strip.left + a / 4, strip.top, strip.left + a / 4 + a / 2, strip.bottom));
    m_update.MoveWindow(CRect(strip.left + a / 4 + a / 2, strip.top, strip.left + a, strip.bottom));
}

void CReportPreFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CReportScrollBars::Forward(GetPreView(), WM_HSCROLL, nSBCode, nPos, pScrollBar);
}

void CReportPreFrame::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CReportScrollBars::Forward(GetPreView(), WM_VSCROLL, nSBCode, nPos, pScrollBar);
}

// The view is asked even when it is not the active one. What it does not handle, such as
// IDC_RP_UPDATE, goes on to the frame's message map.
BOOL CReportPreFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CReportPreView* view = GetPreView(); view != nullptr && view->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    return CMDIChildWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// Posted, so the button's own click handling has finished before printing starts.
void CReportPreFrame::OnPrintButton() {
    // Through the main window, which hands it to the active view: this preview.
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CReportPreFrame::OnPrintSetupButton() {
    if (CWnd* main = AfxGetMainWnd()) main->PostMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
}

void CReportPreFrame::OnUpdateButton() {
    if (CReportPreView* view = GetPreView()) view->Refresh();
}
