// CScrollView: a view over a logical area larger than its window. SetScrollSizes gives the
// mapping mode and the total, page and line sizes in logical units; the view keeps its scroll
// bars and scroll position (device units) and OnPrepareDC moves the viewport origin by it. The
// bars are the view's own, or the scroll-bar controls GetScrollBarCtrl gives (a frame's bars, whose
// messages the frame passes on to the view).
#pragma once

#include "CView.h"

// The distance one turn of the mouse wheel (zDelta, WHEEL_DELTA a notch, away from the user
// positive) scrolls a view, in device pixels, down or right positive: the system's lines per
// notch times the view's line step, at most a page; a page when the system scrolls by pages.
int AfxGetWheelScrollDistance(short zDelta, int nLine, int nPage);

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView() = default;
    ~CScrollView() override = default;

    static const SIZE sizeDefault;

    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    void SetScaleToFitSize(SIZE sizeTotal);
    CPoint GetScrollPosition() const;        // logical units
    CPoint GetDeviceScrollPosition() const;  // device units
    void ScrollToPosition(POINT pt);         // logical units
    CSize GetTotalSize() const { return CSize(m_totalLog.cx, m_totalLog.cy); }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Scrolls the vertical bar, or the horizontal one when there is no vertical bar; with Shift
    // or Ctrl held the wheel is left to others.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode = 0;  // 0 until SetScrollSizes
    CSize m_totalLog;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter = FALSE;
    BOOL m_bInsideUpdate = FALSE;

protected:
    // Whether the view scrolls along a bar: its own bar is shown, or the control given in its
    // place is enabled.
    bool CanScroll(int nBar) const;
    // Whether a scroll message's bar is the view's own bar or the control given in its place.
    bool IsOwnBar(int nBar, const CScrollBar* pScrollBar) const;
    void UpdateBars();
    void ScrollToDevicePosition(POINT ptDev);
    void GetScrollBarSizes(CSize& sizeSb);
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);

    DECLARE_MESSAGE_MAP()
};
