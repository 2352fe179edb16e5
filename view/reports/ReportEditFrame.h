// CReportEditFrame: the report editor's window, a child frame holding the editor's view, the
// view's two scroll bars (the view scrolls through them, not through bars of its own), a size box
// and the "Obj Info." button under the view. The frame owns its child controls; the document owns
// the report. Like every frame, it offers each command to its active view first.
#pragma once

#include "ui/MacButton.h"

#include <afxwin.h>

class CReportEditView;
class CVxReport;

class CReportEditFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CReportEditFrame)
public:
    static constexpr UINT kHorzScrollId = 59904;
    static constexpr UINT kVertScrollId = 59905;
    static constexpr int kButtonAreaWidth = 100;

    CReportEditFrame() = default;
    ~CReportEditFrame() override = default;

    // The frame of an open editor of report on the document, or null.
    static CReportEditFrame* FindEditor(CDocument* pDoc, const CVxReport* pReport);

    CReportEditView* GetEditView() const;
    // Places the view, the scroll bars, the size box and the button in the client area.
    void LayoutChildren();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;

    CScrollBar m_hScroll;
    CScrollBar m_vScroll;
    CScrollBar m_sizeBox;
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
