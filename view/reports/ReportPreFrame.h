// CReportPreFrame: the window of a report preview (CReportPreView). Besides the view it holds
// the view's two scroll bars, a size box and the buttons "Print...", "Print Setup..." and
// "Update" in a strip along its bottom edge. Commands go to the view first. Closing it asks
// nothing: the report lives in the drawing.
#pragma once

#include "ui/MacButton.h"

#include <afxwin.h>

class CReportPreView;

class CReportPreFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CReportPreFrame)

public:
    static constexpr UINT kHorizontalBarId = 59904;
    static constexpr UINT kVerticalBarId = 59905;
    static constexpr int kButtonArea = 200;

    CReportPreFrame() = default;

    CReportPreView* GetPreView() const;
    CScrollBar* GetBar(int nBar) { return nBar == SB_HORZ ? &m_horizontal : nBar == SB_VERT ? &m_vertical : nullptr; }

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    // Places the view, the bars, the size box and the buttons in the client area.
    void LayOut();

    CScrollBar m_horizontal;
    CScrollBar m_vertical;
    CScrollBar m_sizeBox;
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
