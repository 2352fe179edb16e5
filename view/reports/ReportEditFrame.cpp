/*
 * Runs the window around a report's grid: finds one already open, creates the scroll bars and the
 * button, and shares the client area between them and the view. Layout ends in LayoutChildren,
 * reached from RecalcLayout and OnSize once there is an active view and, before that, through a
 * posted UM_DELAY_SIZE_EDIT message. Scroll messages from the bars go on to the active view, and
 * the button's command starts a shape pick in the editor view.
 */
#include "view/reports/ReportEditFrame.h"

#include "document/KestraneDoc.h"
#include "resources/reports_resource.h"
#include "ui/RegisteredMessages.h"
#include "view/reports/ReportEditView.h"
#include "view/reports/ReportFrameLayout.h"

IMPLEMENT_DYNCREATE(CReportEditFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CReportEditFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(UM_DELAY_SIZE_EDIT, &CReportEditFrame::OnDelaySize)
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_COMMAND(IDC_REPORT_OBJ_INFO, &CReportEditFrame::OnObjInfo)
END_MESSAGE_MAP()

CReportEditFrame* CReportEditFrame::FindEditor(CDocument* pDoc, const CVxReport* pReport) {
    if (pDoc == nullptr || pReport == nullptr) return nullptr;
    for (POSITION pos = pDoc->GetFirstViewPosition(); pos != nullptr;) {
        auto* pView = dynamic_cast<CReportEditView*>(pDoc->GetNextView(pos));
        if (pView == nullptr || pView->GetReport() != pReport) continue;
        if (auto* pFrame = dynamic_cast<CReportEditFrame*>(pView->GetParentFrame())) return pFrame;
    }
    return nullptr;
}

CReportEditView* CReportEditFrame::GetEditView() const {
    // TRUE limits the search to permanent CWnd objects; the cast could not succeed on a temporary
    // wrapper made for a bare handle.
    return dynamic_cast<CReportEditView*>(GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
}

BOOL CReportEditFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CMDIChildWnd::PreCreateWindow(cs)) return FALSE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

int CReportEditFrame::OnCreate(LPCREATESTRUCT lpcs) {
    if (CMDIChildWnd::OnCreate(lpcs) == -1) return -1;
    if (!m_bars.Create(this)) return -1;
    // Named after its report from the start: the MDI client shows the window before its view's
    // first update, which names it too.
    const auto* mcs = static_cast<const MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    // For an MDI child, lpCreateParams points to the MDI create structure, whose lParam carries
    // MFC's create context. A null at any step leaves the title alone.
    const auto* pContext = mcs != nullptr ? reinterpret_cast<const CCreateContext*>(mcs->lParam) : nullptr;
    const auto* pDoc = pContext != nullptr ? dynamic_cast<const CKestraneDoc*>(pContext->m_pCurrentDoc) : nullptr;
    if (pDoc != nullptr && pDoc->GetReports().GetCurrentReport() != nullptr)
        SetWindowText(pDoc->GetReports().GetCurrentReport()->m_strName);
    const CRect none(0, 0, 0, 0);
    CString caption;
    caption.LoadString(IDS_REPORT_OBJ_INFO);
    // Created with an empty rectangle; LayoutChildren gives it its real place.
    if (!m_objInfoButton.Create(nullptr, caption, WS_CHILD | WS_VISIBLE, none, this, IDC_REPORT_OBJ_INFO)) return -1;
    m_objInfoButton.SetFont(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))), FALSE);
    return 0;
}

void CReportEditFrame::RecalcLayout(BOOL bNotify) {
    CMDIChildWnd::RecalcLayout(bNotify);
    // The base layout gives the view the whole client area; the bars and the button take theirs back.
    if (GetActiveView() != nullptr) LayoutChildren();
}

void CReportEditFrame::OnSize(UINT nType, int cx, int cy) {
    CMDIChildWnd::OnSize(nType, cx, cy);
    // Before the frame has its view (it is still being made) the layout waits for the queue.
    if (GetActiveView() != nullptr) {
        LayoutChildren();
    } else {
        PostMessage(UM_DELAY_SIZE_EDIT);
    }
}

LRESULT CReportEditFrame::OnDelaySize(WPARAM, LPARAM) {
    LayoutChildren();
    return 0;
}

void CReportEditFrame::LayoutChildren() {
    // FALSE accepts a temporary wrapper, which is enough for moving the window.
    CWnd* pView = GetDescendantWindow(AFX_IDW_PANE_FIRST, FALSE);
    if (pView == nullptr) return;
    CRect client;
    GetClientRect(&client);
    const ReportFrameLayout layout =
        LayOutReportFrame(client, m_nButtonAreaWidth, ::GetSystemMetrics(SM_CYHSCROLL), ::GetSystemMetrics(SM_CXVSCROLL));
    // The layout can run while the base OnCreate is still at work, before the button exists. Then,
    // or on a negative button width, the view gets the whole client area.
    if (layout.buttonWidth < 0 || m_objInfoButton.m_hWnd == nullptr) {
        pView->MoveWindow(&client);
        return;
    }
    pView->MoveWindow(&layout.view);
    m_bars.Place(layout);
    m_objInfoButton.MoveWindow(&layout.buttons);
}

void CReportEditFrame::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The bars are children of the frame, so their messages arrive here and not at the view.
    CReportScrollBars::Forward(GetActiveView(), WM_HSCROLL, nSBCode, nPos, pScrollBar);
}

void CReportEditFrame::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    CReportScrollBars::Forward(GetActiveView(), WM_VSCROLL, nSBCode, nPos, pScrollBar);
}

void CReportEditFrame::OnObjInfo() {
    if (CReportEditView* pView = GetEditView()) pView->StartShapePick();
}
