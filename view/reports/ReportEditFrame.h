// CReportEditFrame: the report editor's window, a child frame holding the editor's view, which
// scrolls with its own bars, and below it the "Obj Info." button in a strip along the bottom
// edge. The frame owns its button; the document owns the report. Like every frame, it offers each
// command to its active view first.
#pragma once

#include "ui/MacButton.h"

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

    CMacButton m_objInfoButton;
    int m_nButtonAreaWidth = kButtonAreaWidth;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnDelaySize(WPARAM wParam, LPARAM lParam);
    afx_msg void OnObjInfo();

    DECLARE_MESSAGE_MAP()
};
