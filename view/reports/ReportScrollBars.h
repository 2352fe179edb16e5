// The scroll bars a report window's frame holds for its view: a horizontal bar, a vertical bar
// and the size box in the corner between them. The frame's children (destroyed with it; these
// objects do not own the windows' lifetime). The view uses the two bars as its own
// (GetScrollBarCtrl), and the frame passes their scroll messages on to it.
#pragma once

#include "view/reports/ReportFrameLayout.h"

#include <afxwin.h>

class CReportScrollBars {
public:
    static constexpr UINT kHorizontalId = 59904;
    static constexpr UINT kVerticalId = 59905;
    static constexpr UINT kSizeBoxId = 0xFFFF;

    // Makes the three controls in the frame, before they are laid out.
    BOOL Create(CWnd* pFrame);
    // Moves them where the layout puts them.
    void Place(const ReportFrameLayout& layout);
    // The bar of SB_HORZ or SB_VERT, or null before it is made.
    CScrollBar* GetBar(int nBar);
    // A scroll message of one of the bars (WM_HSCROLL, WM_VSCROLL), sent on to the view as if its
    // own bar had sent it.
    static void Forward(CWnd* pView, UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    CScrollBar m_horizontal;
    CScrollBar m_vertical;
    CScrollBar m_sizeBox;
};
