// CTransparencyBar: the pop-up opacity slider of the drawing view. The view shows it under one of
// the attribute palette's opacity fields; dragging it shows the percent in that field and applies
// the opacity to the selection through the view, recording one undo step per drag: the step is
// recorded by the first change after the bar was shown, and the bar hides itself when it loses
// activation.
//
// The target field and the client are not owned; the view that owns the bar outlives both uses.
#pragma once

#include "ui/OpacityClient.h"

#include <afxwin.h>
#include <afxcmn.h>

class CTransparencyBar : public CDialog {
public:
    CTransparencyBar();
    // The bar's window goes with the bar (it is a pop-up, which its owner would outlive).
    ~CTransparencyBar() override;

    // Shows the bar for an opacity field: creates its window on first use, sets the slider to the
    // field's number and places the bar topmost, left-aligned with the field, 18 pixels below its top.
    bool ShowFor(CWnd* pTarget, COpacityClient* pClient, CWnd* pParent);

    CSliderCtrl m_slider;
    CWnd* m_pTarget = nullptr;
    COpacityClient* m_pClient = nullptr;
    BYTE m_bFirstChange = 1;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    DECLARE_MESSAGE_MAP()
};
