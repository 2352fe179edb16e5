// CDialogBar: a control bar made from a dialog template; its controls' commands go to the owner
// frame and their update handlers run at idle time.
#pragma once

#include "CControlBar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;
    ~CDialogBar() override = default;

    BOOL Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID);
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID) {
        return Create(pParentWnd, MAKEINTRESOURCEA(nIDTemplate), nStyle, nID);
    }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    afx_msg LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    CSize m_sizeDefault;
    LPCSTR m_lpszTemplateName = nullptr;

    DECLARE_MESSAGE_MAP()
};
