// CReportPreFrame: the window of a report preview (CReportPreView). Beside the view it holds the
// view's scroll bars (the frame's own, which the view uses as its bars), and the buttons
// "Print...", "Print Setup..." and "Update" in a strip along its bottom edge beside the horizontal
// bar. Commands go to the view first. Closing it asks nothing: the report lives in the drawing.
#pragma once

#include "ui/MacButton.h"
#include "view/reports/ReportScrollBars.h"

#include <afxwin.h>

class CReportPreView;

class CReportPreFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CReportPreFrame)

public:
    static constexpr int kButtonArea = 200;

    CReportPreFrame() = default;

    CReportPreView* GetPreView() const;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Places the view and the buttons in the client area.
    void LayOut();

    CReportScrollBars m_bars;
    CMacButton m_print;
    CMacButton m_printSetup;
    CMacButton m_update;
    int m_buttonArea = kButtonArea;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDelaySize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnPrintButton();
    afx_msg void OnPrintSetupButton();
    afx_msg void OnUpdateButton();

    DECLARE_MESSAGE_MAP()
};
