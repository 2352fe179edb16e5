/*
 * Makes a frame's two scroll bars and size box with empty rectangles, so Place has to follow
 * Create before they take up any room, and hands the bars' messages on to the view.
 */
#include "view/reports/ReportScrollBars.h"

BOOL CReportScrollBars::Create(CWnd* pFrame) {
    const CRect none(0, 0, 0, 0);
    return m_horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, none, pFrame, kHorizontalId) &&
           m_vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, none, pFrame, kVerticalId) &&
           m_sizeBox.Create(WS_CHILD | WS_VISIBLE | SBS_SIZEBOX, none, pFrame, kSizeBoxId);
}

void CReportScrollBars::Place(const ReportFrameLayout& layout) {
    if (m_horizontal.m_hWnd == nullptr) return;
    m_vertical.MoveWindow(&layout.vertical);
    m_horizontal.MoveWindow(&layout.horizontal);
    m_sizeBox.MoveWindow(&layout.sizeBox);
}

CScrollBar* CReportScrollBars::GetBar(int nBar) {
    CScrollBar* pBar = nBar == SB_HORZ ? &m_horizontal : nBar == SB_VERT ? &m_vertical : nullptr;
    return pBar != nullptr && pBar->m_hWnd != nullptr ? pBar : nullptr;
}

void CReportScrollBars::Forward(CWnd* pView, UINT message, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (pView == nullptr || pView->m_hWnd == nullptr) return;
    const HWND hBar = pScrollBar != nullptr ? pScrollBar->m_hWnd : nullptr;
    // The code goes in the low word and the position in the high word, so only 16 bits of nPos
    // travel: 70000 arrives as 4464. A null bar is sent as handle 0.
    pView->SendMessage(message, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(hBar));
}
