/*
 * Scrolls a view over a document that may be larger than its client area. SetScrollSizes converts
 * the document, page and line sizes to device units, and UpdateBars works out from them and the
 * client area which bars are needed, with their ranges and positions. Bar messages and the wheel
 * end in OnScrollBy, which limits the move, shifts the window and stores the new position. The
 * bars themselves hold the scroll position, in device units, and OnPrepareDC turns it into the
 * viewport origin. While the mapping mode is 0, UpdateBars does nothing and OnPrepareDC sets no
 * origin.
 */
#include <afxwin.h>

#include "CPrintInfo.h"
#include "CScrollView.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CScrollView, CView)

const SIZE CScrollView::sizeDefault = {0, 0};

BEGIN_MESSAGE_MAP(CScrollView, CView)
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
    ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

namespace {
// Logical to device units of the screen in a mapping mode (absolute values).
SIZE LogicalToDevice(int nMapMode, SIZE size) {
    // The screen's DC serves, so sizes can be converted before the view has a window.
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, nMapMode);
    POINT pt = {size.cx, size.cy};
    ::LPtoDP(hDC, &pt, 1);
    POINT origin = {0, 0};
    ::LPtoDP(hDC, &origin, 1);
    ::ReleaseDC(nullptr, hDC);
    // The distance from the mapped origin is a length. The absolute value is needed because y
    // grows upwards in the metric and English modes, which makes the device value negative.
    return SIZE{std::abs(pt.x - origin.x), std::abs(pt.y - origin.y)};
}

// Keeps the sign, unlike LogicalToDevice: in MM_LOMETRIC a position further down the document has
// a negative logical y.
POINT DeviceToLogical(int nMapMode, POINT pt) {
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, nMapMode);
    ::DPtoLP(hDC, &pt, 1);
    ::ReleaseDC(nullptr, hDC);
    return pt;
}

// The reverse of DeviceToLogical, also with its sign kept, so a negative logical y becomes a
// positive scroll position.
POINT LogicalToDevicePoint(int nMapMode, POINT pt) {
    HDC hDC = ::GetDC(nullptr);
    ::SetMapMode(hDC, nMapMode);
    ::LPtoDP(hDC, &pt, 1);
    ::ReleaseDC(nullptr, hDC);
    return pt;
}
}  // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
    m_nMapMode = nMapMode;
    m_totalLog = sizeTotal;
    m_totalDev = LogicalToDevice(nMapMode, sizeTotal);
    m_pageDev = LogicalToDevice(nMapMode, sizePage);
    m_lineDev = LogicalToDevice(nMapMode, sizeLine);
    // Defaults: a page is a tenth of the total, a line a tenth of a page.
    if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
    if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
    // Must follow the page defaults, from which it is derived: a total of 1000 gives a page of 100
    // and a line of 10.
    if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
    if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
    // Without a window the sizes are just recorded; OnSize sets up the bars later.
    if (m_hWnd != nullptr) {
        UpdateBars();
        Invalidate(TRUE);
    }
}

void CScrollView::SetScaleToFitSize(SIZE sizeTotal) { SetScrollSizes(MM_TEXT, sizeTotal); }

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
    nMapMode = m_nMapMode;
    sizeTotal = m_totalDev;
    sizePage = m_pageDev;
    sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
    return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

// A scroll bar control standing in for the view's own bar decides by being enabled; otherwise the
// window style tells whether the bar is there.
bool CScrollView::CanScroll(int nBar) const {
    if (const CScrollBar* pBar = GetScrollBarCtrl(nBar); pBar != nullptr && pBar->m_hWnd != nullptr)
        return ::IsWindowEnabled(pBar->m_hWnd) != FALSE;
    return (GetStyle() & (nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL)) != 0;
}

bool CScrollView::IsOwnBar(int nBar, const CScrollBar* pScrollBar) const {
    if (pScrollBar == nullptr || pScrollBar->m_hWnd == nullptr || pScrollBar->m_hWnd == m_hWnd) return true;
    const CScrollBar* pBar = GetScrollBarCtrl(nBar);
    return pBar != nullptr && pBar->m_hWnd == pScrollBar->m_hWnd;
}

CPoint CScrollView::GetScrollPosition() const {
    POINT pt = GetDeviceScrollPosition();
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) pt = DeviceToLogical(m_nMapMode, pt);
    return CPoint(pt.x, pt.y);
}

// Takes logical units. The point is converted first because the bar limits it is clamped to are in
// device units.
void CScrollView::ScrollToPosition(POINT pt) {
    if (m_nMapMode != MM_TEXT && m_nMapMode != 0) pt = LogicalToDevicePoint(m_nMapMode, pt);
    int xMax = GetScrollLimit(SB_HORZ);
    int yMax = GetScrollLimit(SB_VERT);
    // The inner max keeps the upper bound from falling below 0, as std::clamp requires ordered
    // bounds.
    pt.x = std::clamp(static_cast<int>(pt.x), 0, std::max(0, xMax));
    pt.y = std::clamp(static_cast<int>(pt.y), 0, std::max(0, yMax));
    ScrollToDevicePosition(pt);
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
    int xOrig = GetScrollPos(SB_HORZ);
    SetScrollPos(SB_HORZ, ptDev.x);
    int yOrig = GetScrollPos(SB_VERT);
    SetScrollPos(SB_VERT, ptDev.y);
    // The positions are read back, since a bar may have limited the value it was given; the window
    // then shifts by what really changed.
    ScrollWindow(xOrig - GetScrollPos(SB_HORZ), yOrig - GetScrollPos(SB_VERT));
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
    if (m_nMapMode != 0) {
        pDC->SetMapMode(m_nMapMode);
        CPoint ptVpOrg(0, 0);
        // A printed page is not scrolled, so its origin stays at 0.
        if (!pDC->IsPrinting()) {
            CPoint pos = GetDeviceScrollPosition();
            // Scrolling down by 100 puts the origin at -100, which brings device row 100 of the
            // document to the top of the client area.
            ptVpOrg = CPoint(-pos.x, -pos.y);
            if (m_bCenter) {
                CRect rect;
                GetClientRect(&rect);
                // Centres an axis only where the document is smaller: 300 wide in a client area of
                // 500 starts at 100.
                if (m_totalDev.cx < rect.Width()) ptVpOrg.x = (rect.Width() - m_totalDev.cx) / 2;
                if (m_totalDev.cy < rect.Height()) ptVpOrg.y = (rect.Height() - m_totalDev.cy) / 2;
            }
        }
        pDC->SetViewportOrg(ptVpOrg);
    }
    CView::OnPrepareDC(pDC, pInfo);
}

// An axis served by a separate control counts as 0, because that control takes nothing from this
// view's client area. With WS_BORDER, a bar is counted one border width thinner.
void CScrollView::GetScrollBarSizes(CSize& sizeSb) {
    sizeSb.cx = sizeSb.cy = 0;
    DWORD dwStyle = GetStyle();
    if (GetScrollBarCtrl(SB_VERT) == nullptr) {
        sizeSb.cx = ::GetSystemMetrics(SM_CXVSCROLL);
        if (dwStyle & WS_BORDER) sizeSb.cx -= ::GetSystemMetrics(SM_CXBORDER);
    }
    if (GetScrollBarCtrl(SB_HORZ) == nullptr) {
        sizeSb.cy = ::GetSystemMetrics(SM_CYHSCROLL);
        if (dwStyle & WS_BORDER) sizeSb.cy -= ::GetSystemMetrics(SM_CYBORDER);
    }
}

// The client size without scroll bars; TRUE when the bars' space is there to be given away.
BOOL CScrollView::GetTrueClientSize(CSize& size, CSize& sizeSb) {
    CRect rect;
    GetClientRect(&rect);
    size.cx = rect.right;
    size.cy = rect.bottom;
    DWORD dwStyle = GetStyle();
    GetScrollBarSizes(sizeSb);
    // Adds back just the bars shown at the moment, so the result is the same whether or not they
    // are visible.
    if (sizeSb.cx != 0 && (dwStyle & WS_VSCROLL)) size.cx += sizeSb.cx;
    if (sizeSb.cy != 0 && (dwStyle & WS_HSCROLL)) size.cy += sizeSb.cy;
    return size.cx > sizeSb.cx && size.cy > sizeSb.cy;
}

void CScrollView::UpdateBars() {
    // Changing a bar can resize the client area and bring OnSize back here. The flag stops that
    // nested call, so every way out below must clear it.
    if (m_bInsideUpdate || m_nMapMode == 0) return;
    m_bInsideUpdate = TRUE;
    CSize sizeClient;
    CSize sizeSb;
    if (!GetTrueClientSize(sizeClient, sizeSb)) {
        // Too small for bars: the view shows from the origin.
        CRect rect;
        GetClientRect(&rect);
        if (rect.right > 0 && rect.bottom > 0) {
            EnableScrollBarCtrl(SB_BOTH, FALSE);
        }
        m_bInsideUpdate = FALSE;
        return;
    }
    // Both tests first assume that no bar is shown. With a client area of 500 by 400, bars 16
    // thick and a document of 510 by 390, the horizontal bar leaves 384 rows, so the vertical one
    // is needed too.
    bool bNeedH = m_totalDev.cx > sizeClient.cx;
    bool bNeedV = m_totalDev.cy > sizeClient.cy;
    // A bar takes room from the other axis.
    if (bNeedH && !bNeedV && m_totalDev.cy > sizeClient.cy - sizeSb.cy) bNeedV = true;
    if (bNeedV && !bNeedH && m_totalDev.cx > sizeClient.cx - sizeSb.cx) bNeedH = true;
    if (bNeedV) sizeClient.cx -= sizeSb.cx;
    if (bNeedH) sizeClient.cy -= sizeSb.cy;

    CPoint ptMove = GetDeviceScrollPosition();
    // The furthest position puts the document's end at the edge of the client area that the bars
    // leave.
    int xMax = std::max(0, static_cast<int>(m_totalDev.cx - sizeClient.cx));
    int yMax = std::max(0, static_cast<int>(m_totalDev.cy - sizeClient.cy));
    if (ptMove.x > xMax) ptMove.x = xMax;
    if (ptMove.y > yMax) ptMove.y = yMax;
    if (!bNeedH) ptMove.x = 0;
    if (!bNeedV) ptMove.y = 0;
    // Moves before the ranges change: a smaller range would make the bar limit its position by
    // itself, and the window's contents would not be shifted to match.
    ScrollToDevicePosition(ptMove);

    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_PAGE | SIF_RANGE;
    info.nMin = 0;
    // The greatest position of a bar is nMax - nPage + 1: a document of 1000 in a client area of
    // 400 gives 999 - 400 + 1 = 600, the same as xMax. An empty range hides the view's own bar.
    info.nMax = bNeedH ? static_cast<int>(m_totalDev.cx) - 1 : 0;
    info.nPage = bNeedH ? static_cast<UINT>(sizeClient.cx) : 0;
    SetScrollInfo(SB_HORZ, &info, TRUE);
    info.nMax = bNeedV ? static_cast<int>(m_totalDev.cy) - 1 : 0;
    info.nPage = bNeedV ? static_cast<UINT>(sizeClient.cy) : 0;
    SetScrollInfo(SB_VERT, &info, TRUE);
    // The view's own bars come and go; controls given in their place stay and are disabled.
    EnableScrollBarCtrl(SB_HORZ, bNeedH);
    EnableScrollBarCtrl(SB_VERT, bNeedV);
    m_bInsideUpdate = FALSE;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    UpdateBars();
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!IsOwnBar(SB_HORZ, pScrollBar)) return;
    // OnScroll takes the horizontal code in the low byte and the vertical one in the high byte.
    // 0xFF matches no case there, so the other axis stays put.
    OnScroll(MAKEWORD(nSBCode, 0xFF), nPos);
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    if (!IsOwnBar(SB_VERT, pScrollBar)) return;
    OnScroll(MAKEWORD(0xFF, nSBCode), nPos);
}

// Turns a wheel movement into device units, positive towards the document's end. One notch up
// (120) with 3 lines of 10 gives -30, and a move is held to one page either way.
int AfxGetWheelScrollDistance(short zDelta, int nLine, int nPage) {
    // The value 3 remains if the system setting cannot be read.
    UINT lines = 3;
    ::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    if (lines == WHEEL_PAGESCROLL) return zDelta > 0 ? -nPage : nPage;
    const int distance = ::MulDiv(-zDelta, static_cast<int>(lines), WHEEL_DELTA) * nLine;
    return std::max(-nPage, std::min(distance, nPage));
}

BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
    // Leaves the wheel with Shift or Ctrl held to other handlers.
    if (nFlags & (MK_SHIFT | MK_CONTROL)) return FALSE;
    BOOL scrolled = FALSE;
    // The vertical bar comes first; the wheel moves sideways only when the view cannot scroll
    // vertically.
    if (CanScroll(SB_VERT)) {
        scrolled = OnScrollBy(CSize(0, AfxGetWheelScrollDistance(zDelta, m_lineDev.cy, m_pageDev.cy)), TRUE);
    } else if (CanScroll(SB_HORZ)) {
        scrolled = OnScrollBy(CSize(AfxGetWheelScrollDistance(zDelta, m_lineDev.cx, m_pageDev.cx), 0), TRUE);
    }
    if (scrolled) UpdateWindow();
    return scrolled;
}

BOOL CScrollView::OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll) {
    int x = GetScrollPos(SB_HORZ);
    int xOrig = x;
    // The vertical codes serve both axes, as SB_LEFT, SB_LINELEFT and the like have the same
    // values as SB_TOP and SB_LINEUP.
    switch (LOBYTE(nScrollCode)) {
    case SB_TOP: x = 0; break;
    // Stands for the far end; OnScrollBy cuts it down to the real limit.
    case SB_BOTTOM: x = INT_MAX; break;
    case SB_LINEUP: x -= m_lineDev.cx; break;
    case SB_LINEDOWN: x += m_lineDev.cx; break;
    case SB_PAGEUP: x -= m_pageDev.cx; break;
    case SB_PAGEDOWN: x += m_pageDev.cx; break;
    case SB_THUMBTRACK: x = static_cast<int>(nPos); break;
    default: break;
    }
    int y = GetScrollPos(SB_VERT);
    int yOrig = y;
    switch (HIBYTE(nScrollCode)) {
    case SB_TOP: y = 0; break;
    case SB_BOTTOM: y = INT_MAX; break;
    case SB_LINEUP: y -= m_lineDev.cy; break;
    case SB_LINEDOWN: y += m_lineDev.cy; break;
    case SB_PAGEUP: y -= m_pageDev.cy; break;
    case SB_PAGEDOWN: y += m_pageDev.cy; break;
    case SB_THUMBTRACK: y = static_cast<int>(nPos); break;
    default: break;
    }
    // Differences computed in 64 bits: SB_BOTTOM's INT_MAX must not overflow.
    long long dx = static_cast<long long>(x) - xOrig;
    long long dy = static_cast<long long>(y) - yOrig;
    // Half the int range leaves room for OnScrollBy to add the current position without overflow.
    dx = std::clamp(dx, static_cast<long long>(INT_MIN) / 2, static_cast<long long>(INT_MAX) / 2);
    dy = std::clamp(dy, static_cast<long long>(INT_MIN) / 2, static_cast<long long>(INT_MAX) / 2);
    BOOL bResult = OnScrollBy(CSize(static_cast<int>(dx), static_cast<int>(dy)), bDoScroll);
    if (bResult && bDoScroll) UpdateWindow();
    return bResult;
}

// With bDoScroll FALSE nothing moves, and the result just tells whether a scroll would have an
// effect. At the end of the range the answer is FALSE.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
    if (!CanScroll(SB_VERT)) sizeScroll.cy = 0;
    if (!CanScroll(SB_HORZ)) sizeScroll.cx = 0;
    int xOrig = GetScrollPos(SB_HORZ);
    int x = std::clamp(xOrig + static_cast<int>(sizeScroll.cx), 0, std::max(0, GetScrollLimit(SB_HORZ)));
    int yOrig = GetScrollPos(SB_VERT);
    int y = std::clamp(yOrig + static_cast<int>(sizeScroll.cy), 0, std::max(0, GetScrollLimit(SB_VERT)));
    if (x == xOrig && y == yOrig) return FALSE;
    if (bDoScroll) {
        // Contents move against the scroll: going from 0 to 30 shifts them by -30.
        ScrollWindow(xOrig - x, yOrig - y);
        if (x != xOrig) SetScrollPos(SB_HORZ, x);
        if (y != yOrig) SetScrollPos(SB_VERT, y);
    }
    return TRUE;
}

void CScrollView::ResizeParentToFit(BOOL bShrinkOnly) {
    CRect rectClient;
    GetWindowRect(&rectClient);
    CRect rect = rectClient;
    CalcWindowRect(&rect, 1);
    // CalcWindowRect has grown rect by the view's own borders; taking the same amounts off each
    // side leaves the inner area. A border of 2 moves left in by 2 and right back by 2.
    rectClient.left += rectClient.left - rect.left;
    rectClient.top += rectClient.top - rect.top;
    rectClient.right -= rect.right - rectClient.right;
    rectClient.bottom -= rect.bottom - rectClient.bottom;
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == nullptr) return;
    // A maximised or minimised frame keeps its size: made smaller, a maximised child of an MDI
    // client would stay maximised in a small rectangle, without its caption, and the client would
    // give the other children their restored places.
    if (pFrame->IsZoomed() || pFrame->IsIconic()) return;
    CRect rectFrame;
    pFrame->GetWindowRect(&rectFrame);
    // What the frame has around the view's inner area, plus the document: a frame of 640 around an
    // area of 600 needs 340 for a document 300 wide.
    int cx = rectFrame.Width() - rectClient.Width() + m_totalDev.cx;
    int cy = rectFrame.Height() - rectClient.Height() + m_totalDev.cy;
    if (bShrinkOnly) {
        cx = std::min(cx, static_cast<int>(rectFrame.Width()));
        cy = std::min(cy, static_cast<int>(rectFrame.Height()));
    }
    pFrame->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CScrollView::FillOutsideRect(CDC* pDC, CBrush* pBrush) {
    CRect rect;
    GetClientRect(&rect);
    CPoint pos = GetDeviceScrollPosition();
    // Where the document ends in client coordinates; it lies inside the client area when there is
    // something to fill.
    int right = m_totalDev.cx - pos.x;
    int bottom = m_totalDev.cy - pos.y;
    HDC hDC = pDC->m_hDC;
    // The caller's DC usually carries the mapping and origin from OnPrepareDC. Filling is done in
    // plain client pixels, and RestoreDC brings the caller's state back.
    int saved = ::SaveDC(hDC);
    ::SetMapMode(hDC, MM_TEXT);
    ::SetViewportOrgEx(hDC, 0, 0, nullptr);
    HBRUSH hBrush = static_cast<HBRUSH>(pBrush->GetSafeHandle());
    if (right < rect.right) {
        RECT r = {right, rect.top, rect.right, rect.bottom};
        ::FillRect(hDC, &r, hBrush);
    }
    if (bottom < rect.bottom) {
        // Stops at the document's right edge, because the strip on the right already covers the
        // corner.
        RECT r = {rect.left, bottom, std::min(right, static_cast<int>(rect.right)), rect.bottom};
        ::FillRect(hDC, &r, hBrush);
    }
    ::RestoreDC(hDC, saved);
}
