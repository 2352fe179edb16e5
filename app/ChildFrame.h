// CChildFrame: the MDI child frame of each drawing window. Drawing windows open maximised.
#pragma once

#include <afxwin.h>

class CChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame() = default;
    ~CChildFrame() override = default;

    BOOL PreCreateWindow(CREATESTRUCTA& cs) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;

    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);

    DECLARE_MESSAGE_MAP()
};
