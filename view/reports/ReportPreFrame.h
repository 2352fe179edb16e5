// CReportPreFrame: the window of a report preview (CReportPreView). Below the view, which scrolls
// with its own bars, it holds the buttons "Print...", "Print Setup..." and "Update" in a strip
// along its bottom edge. Commands go to the view first. Closing it asks nothing: the report
// lives in the drawing.
#pragma once

#include "ui/MacButton.h"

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

    CMacButton m_print;
    CMacButton m_printSetup;
    CMacButton m_update;
    int m_buttonArea = kButtonArea;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDelaySize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPrintButton();
    afx_msg void OnPrintSetupButton();
    afx_msg void OnUpdateButton();

    DECLARE_MESSAGE_MAP()
};
