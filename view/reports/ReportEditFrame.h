// CReportEditFrame: the report editor's window, a child frame holding the editor's view, the
// view's scroll bars (the frame's own, which the view uses as its bars) and the "Obj Info." button
// in a strip along the bottom edge beside the horizontal bar. The frame owns its bars and button;
// the document owns the report. Like every frame, it offers each command to its active view first.
#pragma once

#include "ui/MacButton.h"
#include "view/reports/ReportScrollBars.h"

#include <afxwin.h>

class CReportEditView;
class CVxReport;

class CReportEditFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CReportEditFrame)
public:
    static constexpr int kButtonAreaWidth = 100;

    CReportEditFrame() = default;
    ~CReportEditFrame() override = default;

    // The frame of an open editor of report on the document, or null.
    static CReportEditFrame* FindEditor(CDocument* pDoc, const CVxReport* pReport);

    CReportEditView* GetEditView() const;
    // Places the view and the button in the client area.
    void LayoutChildren();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CReportScrollBars m_bars;
    CMacButton m_objInfoButton;
    int m_nButtonAreaWidth = kButtonAreaWidth;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDelaySize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnObjInfo();

    DECLARE_MESSAGE_MAP()
};
