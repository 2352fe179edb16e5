/*
 * Adds a two-state button to the caption of a floating dock frame. Painting and activation let the
 * default code draw the caption first and then draw the button over it. A press on the button
 * captures the mouse, so the moves and the release arrive as client messages until tracking ends.
 * A release over the button sends UM_MAXIMIZE_CLICK to the docked palette; the state behind the
 * image changes only in ToggleExpanded.
 */
#include "ui/CustomMiniDockFrameWnd.h"

#include "resources/resource.h"
#include "ui/RegisteredMessages.h"

namespace {

// Shared by every floating frame: the button size follows the small-caption metrics.
const int g_cxCaptionButton = ::GetSystemMetrics(SM_CXSMSIZE) - 2 * ::GetSystemMetrics(SM_CXBORDER);
const int g_cyCaptionButton = ::GetSystemMetrics(SM_CYSMSIZE) - 4 * ::GetSystemMetrics(SM_CXBORDER);

// The four button images, loaded by the first frame constructed and kept until the program ends.
CBitmap g_bmpSet;
CBitmap g_bmpClear;
CBitmap g_bmpSetPressed;
CBitmap g_bmpClearPressed;

CBitmap* BitmapFor(UINT nID) {
    switch (nID) {
    case IDB_CAPTION_SET: return &g_bmpSet;
    case IDB_CAPTION_CLEAR: return &g_bmpClear;
    case IDB_CAPTION_SET_PRESSED: return &g_bmpSetPressed;
    default: return &g_bmpClearPressed;
    }
}

void LoadSharedBitmaps() {
    // The first bitmap stands for all four: once it has a handle, later frames load nothing.
    if (g_bmpSet.GetSafeHandle() != nullptr) return;
    g_bmpSet.LoadBitmap(IDB_CAPTION_SET);
    g_bmpClear.LoadBitmap(IDB_CAPTION_CLEAR);
    g_bmpSetPressed.LoadBitmap(IDB_CAPTION_SET_PRESSED);
    g_bmpClearPressed.LoadBitmap(IDB_CAPTION_CLEAR_PRESSED);
}

}  // namespace

IMPLEMENT_DYNCREATE(CCustomMiniDockFrameWnd, CMiniDockFrameWnd)

BEGIN_MESSAGE_MAP(CCustomMiniDockFrameWnd, CMiniDockFrameWnd)
    ON_WM_NCPAINT()
    ON_WM_NCACTIVATE()
    ON_WM_NCLBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CCustomMiniDockFrameWnd::CCustomMiniDockFrameWnd() { LoadSharedBitmaps(); }

void CCustomMiniDockFrameWnd::RecalcNonClient() {
    Invalidate();
    // Position, size and order stay as they are; SWP_FRAMECHANGED makes the system recalculate and
    // repaint the frame, which Invalidate, covering the client area only, would not do.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CCustomMiniDockFrameWnd::ShowCaptionButton(bool bShow) {
    if (bShow == (m_bButtonShown != 0)) return;
    m_bButtonShown = bShow ? 1 : 0;
    RecalcNonClient();
}

void CCustomMiniDockFrameWnd::ToggleExpanded() {
    m_bState = m_bState ? 0 : 1;
    RecalcNonClient();
}

// In window coordinates, from the window's top left corner. With a width of 200, a button of 15,
// borders of 1 and a frame of 4, right is 200 - 15 - 4 - 4 = 177 and left is 162, which leaves one
// button's width free at the right end.
CRect CCustomMiniDockFrameWnd::GetButtonRect() const {
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    CRect r;
    r.right = window.Width() - g_cxCaptionButton - 4 * ::GetSystemMetrics(SM_CXBORDER) -
              ::GetSystemMetrics(SM_CXFRAME);
    r.left = r.right - g_cxCaptionButton;
    r.top = ::GetSystemMetrics(SM_CYFRAME) + 2 * ::GetSystemMetrics(SM_CYBORDER);
    r.bottom = r.top + g_cyCaptionButton;
    return r;
}

UINT CCustomMiniDockFrameWnd::GetButtonImageId() const {
    // The pressed look needs both flags, so dragging off the button shows it released although
    // tracking goes on.
    if (m_bTracking && m_bPointerInside) return m_bState ? IDB_CAPTION_SET_PRESSED : IDB_CAPTION_CLEAR_PRESSED;
    return m_bState ? IDB_CAPTION_SET : IDB_CAPTION_CLEAR;
}

void CCustomMiniDockFrameWnd::DrawButton() {
    if (!m_bButtonShown || m_hWnd == nullptr) return;
    // A window DC takes in the caption and has its origin at the window's corner, which matches
    // GetButtonRect.
    CDC* pDC = GetWindowDC();
    if (pDC == nullptr) return;
    CDC memDC;
    if (memDC.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = memDC.SelectObject(BitmapFor(GetButtonImageId()));
        CRect r = GetButtonRect();
        pDC->StretchBlt(r.left, r.top, r.Width(), r.Height(), &memDC, 0, 0, 11, 11, SRCCOPY);
        // The bitmap is shared by all frames and can be selected into only one DC at a time, so it
        // must be released here.
        memDC.SelectObject(pOld);
    }
    ReleaseDC(pDC);
}

void CCustomMiniDockFrameWnd::OnNcPaint() {
    Default();
    DrawButton();
}

BOOL CCustomMiniDockFrameWnd::OnNcActivate(BOOL bActive) {
    // The default handling repaints the caption in its new state and covers the button, so the
    // button is drawn again afterwards.
    BOOL result = static_cast<BOOL>(DefWindowProc(WM_NCACTIVATE, bActive, 0));
    DrawButton();
    return result;
}

// Goes by way of screen coordinates because the client area starts below the caption: over the
// button the client y is negative, while the window y is positive.
CPoint CCustomMiniDockFrameWnd::ClientToWindowPoint(CPoint point) const {
    ::ClientToScreen(m_hWnd, &point);
    CRect window;
    ::GetWindowRect(m_hWnd, &window);
    return CPoint(point.x - window.left, point.y - window.top);
}

void CCustomMiniDockFrameWnd::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    if (m_bButtonShown) {
        CRect window;
        ::GetWindowRect(m_hWnd, &window);
        // Non-client mouse messages carry screen coordinates, so subtracting the window's corner
        // is enough here, unlike in OnMouseMove.
        CPoint inWindow(point.x - window.left, point.y - window.top);
        if (GetButtonRect().PtInRect(inWindow)) {
            SetCapture();
            m_bTracking = 1;
            m_bPointerInside = 1;
            DrawButton();
            // Returning without Default keeps the system from starting to drag the frame by its
            // caption.
            return;
        }
    }
    (void)nHitTest;
    Default();
}

void CCustomMiniDockFrameWnd::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (!m_bTracking) {
        Default();
        return;
    }
    if (::GetCapture() == m_hWnd) {
        m_bPointerInside = GetButtonRect().PtInRect(ClientToWindowPoint(point)) ? 1 : 0;
        DrawButton();
    } else {
        // Another window has taken the capture, so the press ends here without a click.
        m_bTracking = 0;
    }
}

void CCustomMiniDockFrameWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    (void)nFlags;
    (void)point;
    if (!m_bTracking) {
        Default();
        return;
    }
    // Cleared before DrawButton so that the button is drawn released.
    m_bTracking = 0;
    ::ReleaseCapture();
    DrawButton();
    // Still holds the result of the last move, or of the press if there was none; the release
    // point itself is not tested. Dragging off the button before letting go therefore cancels the
    // click.
    if (m_bPointerInside) {
        // The palette is the first child of the frame's first child (the dock bar).
        HWND hDockBar = ::GetWindow(m_hWnd, GW_CHILD);
        HWND hPalette = hDockBar != nullptr ? ::GetWindow(hDockBar, GW_CHILD) : nullptr;
        if (hPalette != nullptr) ::SendMessageA(hPalette, UM_MAXIMIZE_CLICK, 0, 0);
    }
}
