/*
 * Drags a control bar by showing only an outline until the drop. BeginDrag fixes the pointer's
 * place within the floating rectangle, MoveDrag shifts that rectangle, and EndDrag either docks
 * the bar on the side GetDropSide reports or floats it at the rectangle's corner. StartDrag runs
 * these steps from Track's own message loop, while other callers may drive them directly.
 * m_rectFloat is the current target and m_rectDrawn is what is on the screen, and the two are kept
 * apart so that the old outline can be erased exactly.
 */
#include <afxwin.h>

#include "CControlBar.h"
#include "CDockContext.h"
#include "CMiniFrameWnd.h"
#include "platform/input/KeyState.h"

#include <algorithm>

namespace {
// The order decides ties: GetDropSide returns the first side whose band the rectangle meets, so in
// a corner top or bottom wins over left or right.
constexpr DWORD kSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

UINT DockBarIdOf(DWORD side) {
    switch (side) {
    case CBRS_ALIGN_BOTTOM: return AFX_IDW_DOCKBAR_BOTTOM;
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    default: return AFX_IDW_DOCKBAR_TOP;
    }
}

// The window rectangle of a mini frame whose client area holds a bar of this size.
CRect FloatFrameRect(CSize sizeBar) {
    // AdjustWindowRectEx grows the rectangle outward, leaving left and top at or below zero. The
    // result is shifted back to start at 0,0, which BeginDrag relies on when it offsets the
    // rectangle.
    RECT rect = {0, 0, sizeBar.cx, sizeBar.cy};
    ::AdjustWindowRectEx(&rect, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, WS_EX_TOOLWINDOW);
    return CRect(0, 0, rect.right - rect.left, rect.bottom - rect.top);
}
}  // namespace

CDockContext::CDockContext(CControlBar* pBar) : m_pBar(pBar) {}

// Removes an outline that would otherwise stay on the screen when the context goes away in
// mid-drag.
CDockContext::~CDockContext() {
    if (m_bDragging) CancelDrag();
}

// A side counts only if both the bar and the frame allow it; a bar with no side bits can only
// float.
BOOL CDockContext::CanDock() const {
    CFrameWnd* pSite = m_pBar->m_pDockSite;
    return pSite != nullptr && (m_pBar->m_dwDockStyle & pSite->m_dwDockStyle & CBRS_ALIGN_ANY) != 0;
}

BOOL CDockContext::StartDrag(CPoint ptScreen) {
    if (m_pBar->m_hWnd == nullptr || m_pBar->m_pDockSite == nullptr) return FALSE;
    BeginDrag(ptScreen);
    return Track();
}

void CDockContext::BeginDrag(CPoint ptScreen) {
    CRect rectFrame;
    if (m_pBar->IsFloating()) {
        m_pBar->m_pDockBar->GetParentFrame()->GetWindowRect(&rectFrame);
    } else {
        rectFrame = FloatFrameRect(m_pBar->CalcFixedLayout(FALSE, TRUE));
        // The pointer keeps its place on the bar as far as the smaller floating frame allows.
        CRect rectBar;
        m_pBar->GetWindowRect(&rectBar);
        // For a pointer 300 pixels into a docked bar whose floating frame is 120 wide, x becomes
        // 119, so the pointer still lies inside the frame. The inner max keeps the upper bound
        // from falling below 0, which std::clamp requires.
        int x = std::clamp(static_cast<int>(ptScreen.x - rectBar.left), 0, std::max(0, rectFrame.Width() - 1));
        int y = std::clamp(static_cast<int>(ptScreen.y - rectBar.top), 0, std::max(0, rectFrame.Height() - 1));
        rectFrame.OffsetRect(ptScreen.x - x, ptScreen.y - y);
    }
    // Stays fixed for the whole drag; MoveDrag subtracts it from each new pointer position to get
    // the corner.
    m_offset = CSize(ptScreen.x - rectFrame.left, ptScreen.y - rectFrame.top);
    m_rectFloat = rectFrame;
    m_ptLast = ptScreen;
    // Nothing is on the screen yet, so DrawTrackRect must not try to erase an earlier outline.
    m_rectDrawn.SetRectEmpty();
    m_bDragging = TRUE;
    DrawTrackRect();
}

void CDockContext::MoveDrag(CPoint ptScreen) {
    if (!m_bDragging) return;
    m_ptLast = ptScreen;
    CRect rect(CPoint(ptScreen.x - m_offset.cx, ptScreen.y - m_offset.cy), m_rectFloat.Size());
    m_rectFloat = rect;
    DrawTrackRect();
}

void CDockContext::EndDrag() {
    if (!m_bDragging) return;
    DWORD side = GetDropSide();
    // This has to come before the bar moves: the outline is removed by drawing it again over the
    // same pixels, and docking or floating would change them. m_rectFloat survives the call and is
    // used below.
    CancelDrag();  // erases the rectangle
    CFrameWnd* pSite = m_pBar->m_pDockSite;
    if (pSite == nullptr) return;
    if (side != 0) {
        pSite->DockControlBar(m_pBar, DockBarIdOf(side));
    } else {
        pSite->FloatControlBar(m_pBar, m_rectFloat.TopLeft(), CBRS_ALIGN_TOP);
    }
}

// Can be called repeatedly: once m_rectDrawn is empty, nothing more is drawn.
void CDockContext::CancelDrag() {
    if (!m_rectDrawn.IsRectEmpty()) {
        HDC hDC = ::GetDC(nullptr);
        ::DrawFocusRect(hDC, &m_rectDrawn);
        ::ReleaseDC(nullptr, hDC);
        m_rectDrawn.SetRectEmpty();
    }
    m_bDragging = FALSE;
}

// Needs a dock site; GetDropSide makes sure of it through CanDock.
CRect CDockContext::GetDockBand(DWORD side) const {
    CFrameWnd* pSite = m_pBar->m_pDockSite;
    CRect client;
    pSite->GetClientRect(&client);
    pSite->ClientToScreen(&client);
    // The band covers the bars already docked on that side and the room the bar would take.
    BOOL bHorz = (side & CBRS_ORIENT_HORZ) != 0;
    CSize size = m_pBar->CalcFixedLayout(FALSE, bHorz);
    // With a bar 28 high docked at the top and a dragged bar 30 high, the band is 58 pixels deep.
    int thickness = bHorz ? size.cy : size.cx;
    for (CControlBar* pOther : pSite->m_listControlBars) {
        if (pOther == m_pBar || pOther->m_hWnd == nullptr || pOther->IsFloating() || !pOther->IsVisible()) continue;
        if ((pOther->m_dwStyle & CBRS_ALIGN_ANY) != side) continue;
        CRect rect;
        pOther->GetWindowRect(&rect);
        thickness += bHorz ? rect.Height() : rect.Width();
    }
    switch (side) {
    // The band never reaches past the client area, however many bars are docked on the side.
    case CBRS_ALIGN_TOP: client.bottom = std::min(client.bottom, client.top + thickness); break;
    case CBRS_ALIGN_BOTTOM: client.top = std::max(client.top, client.bottom - thickness); break;
    case CBRS_ALIGN_LEFT: client.right = std::min(client.right, client.left + thickness); break;
    default: client.left = std::max(client.left, client.right - thickness); break;
    }
    return client;
}

DWORD CDockContext::GetDropSide() const {
    // CanDock also rules out a null dock site, which the next line dereferences.
    if (!CanDock() || IsKeyDown(VK_CONTROL)) return 0;
    DWORD allowed = m_pBar->m_dwDockStyle & m_pBar->m_pDockSite->m_dwDockStyle;
    for (DWORD side : kSides) {
        if (!(allowed & side)) continue;
        CRect band = GetDockBand(side);
        CRect common;
        // Rectangles that merely share an edge have no common area and do not count.
        if (common.IntersectRect(&band, &m_rectFloat)) return side;
    }
    return 0;
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice restores the screen. The old
// outline is therefore drawn once more before the new one.
void CDockContext::DrawTrackRect() {
    HDC hDC = ::GetDC(nullptr);
    if (!m_rectDrawn.IsRectEmpty()) ::DrawFocusRect(hDC, &m_rectDrawn);
    m_rectDrawn = m_rectFloat;
    ::DrawFocusRect(hDC, &m_rectDrawn);
    ::ReleaseDC(nullptr, hDC);
}

// The loop ends on release, on a cancel, which clears m_bDragging, or when another window takes
// the capture. Only a release returns TRUE.
BOOL CDockContext::Track() {
    HWND hWnd = m_pBar->m_hWnd;
    ::SetCapture(hWnd);
    while (m_bDragging && ::GetCapture() == hWnd) {
        MSG msg;
        // Zero means WM_QUIT was taken from the queue. It is posted again so that the outer
        // message loop also ends.
        if (!::GetMessageA(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        switch (msg.message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONUP: {
            // Mouse positions arrive relative to the window that has the capture.
            POINT pt = {static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
            ::ClientToScreen(msg.hwnd, &pt);
            // The release also moves the rectangle, so the drop uses the point of release even if
            // no mouse move came before it.
            MoveDrag(CPoint(pt));
            if (msg.message == WM_LBUTTONUP) {
                ::ReleaseCapture();
                EndDrag();
                return TRUE;
            }
            break;
        }
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (msg.wParam == VK_ESCAPE) {
                CancelDrag();
            } else if (msg.wParam == VK_CONTROL) {
                DrawTrackRect();
            }
            break;
        case WM_RBUTTONDOWN:
            CancelDrag();
            break;
        default:
            ::DispatchMessageA(&msg);
            break;
        }
    }
    if (::GetCapture() == hWnd) ::ReleaseCapture();
    // Does nothing after Escape, but erases the outline when the loop ended through a lost capture
    // or a quit.
    CancelDrag();
    return FALSE;
}
