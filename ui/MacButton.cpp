/*
 * Turns mouse messages into a push button's click. A press takes the capture and starts tracking;
 * moves then switch the pressed look as the pointer leaves or enters the client area; the release
 * ends tracking and notifies the parent if the button is still pressed. Painting reads the pressed
 * flag and the window's enabled state, so each change of either is followed by an invalidation.
 */
#include "ui/MacButton.h"

IMPLEMENT_DYNAMIC(CMacButton, CWnd)

BEGIN_MESSAGE_MAP(CMacButton, CWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_PAINT()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

void CMacButton::RepaintNow() {
    Invalidate(FALSE);
    UpdateWindow();
}

void CMacButton::OnLButtonDown(UINT, CPoint) {
    m_bPressed = 1;
    m_bTracking = 1;
    SetCapture();
    RepaintNow();
}

void CMacButton::OnMouseMove(UINT, CPoint point) {
    if (!m_bTracking) return;
    CRect client;
    GetClientRect(&client);
    BYTE inside = client.PtInRect(point) ? 1 : 0;
    // Repaints only when the pointer crosses the edge, not on each move.
    if (inside != m_bPressed) {
        m_bPressed = inside;
        RepaintNow();
    }
}

void CMacButton::OnLButtonUp(UINT, CPoint) {
    if (!m_bTracking) return;
    m_bTracking = 0;
    ::ReleaseCapture();
    if (m_bPressed) {
        m_bPressed = 0;
        // The raised button is painted at once, before the parent's handler runs, however long
        // that takes. Nothing uses the object after the message is sent.
        RepaintNow();
        HWND hParent = ::GetParent(m_hWnd);
        if (hParent != nullptr) {
            const UINT nID = static_cast<UINT>(::GetWindowLongA(m_hWnd, GWL_ID));
            ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
        }
    }
}

void CMacButton::OnEnable(BOOL) {
    Default();
    Invalidate();
}

void CMacButton::OnPaint() {
    CPaintDC dc(this);
    CRect r;
    GetClientRect(&r);
    // Every change of the device context is undone before the paint DC is released.
    const int saved = dc.SaveDC();
    if (IsWindowEnabled()) {
        UINT state = DFCS_BUTTONPUSH;
        if (m_bPressed) {
            state |= DFCS_PUSHED;
        }
        ::DrawFrameControl(dc.m_hDC, &r, DFC_BUTTON, state);
        // Moved after the frame is drawn, so only the text shifts by a pixel.
        if (m_bPressed) r.OffsetRect(1, 1);
        dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    } else {
        ::DrawFrameControl(dc.m_hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_INACTIVE);
        dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    }
    dc.SetBkMode(TRANSPARENT);
    ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
    char text[256] = {};
    ::GetWindowTextA(m_hWnd, text, sizeof(text));
    dc.DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.RestoreDC(saved);
}
