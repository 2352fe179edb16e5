#include "shapes/TrackingLoop.h"

#include "platform/input/KeyState.h"
#include "shapes/ShapeView.h"

CTrackingLoop::CTrackingLoop(CWnd& window, Options options) : m_window(window), m_options(std::move(options)) {
    m_window.SetCapture();
}

CTrackingLoop::~CTrackingLoop() { ReleaseCapture(); }

void CTrackingLoop::ReleaseCapture() {
    if (m_window.GetSafeHwnd() != nullptr && ::GetCapture() == m_window.GetSafeHwnd()) ::ReleaseCapture();
}

bool CTrackingLoop::Next(MSG& msg) {
    if (m_ending != Ending::kRunning) return false;
    while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A drag whose button is up with nothing queued missed its release (a lost capture, a
        // press that never captured): it ends rather than wait for a release that will not come.
        if (m_options.endsWhenButtonUp && !IsPrimaryButtonDownNow()) {
            m_ending = Ending::kButtonUp;
            return false;
        }
        if (m_options.endsWhenCaptureGone && ::GetCapture() != m_window.GetSafeHwnd()) {
            m_ending = Ending::kCaptureLost;
            return false;
        }
        IdleStep();
    }
    if (IsActivity(msg)) m_idleDue = true;
    switch (msg.message) {
    case WM_QUIT:
        // The program is closing: the drag ends and the program's own loop must still see it.
        ::PostQuitMessage(static_cast<int>(msg.wParam));
        m_ending = Ending::kQuit;
        return false;
    case WM_SYSCOMMAND:
        if ((msg.wParam & 0xFFF0) != SC_CLOSE) return true;
        [[fallthrough]];
    case WM_CLOSE:
        // Closing now could destroy the view while the drag still works on it.
        ::PostMessageA(msg.hwnd, msg.message, msg.wParam, msg.lParam);
        m_ending = Ending::kClose;
        return false;
    case WM_CANCELMODE:
        m_ending = Ending::kCancelMode;
        return false;
    case WM_CAPTURECHANGED:
        m_ending = Ending::kCaptureLost;
        return false;
    default:
        return true;
    }
}

bool CTrackingLoop::IsActivity(const MSG& msg) {
    switch (msg.message) {
    case WM_PAINT:
    case WM_TIMER:
    case 0x0118:  // the system's caret blink timer
        return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
        if (msg.pt.x == m_lastPointer.x && msg.pt.y == m_lastPointer.y) return false;
        m_lastPointer = msg.pt;
        return true;
    default:
        return true;
    }
}

void CTrackingLoop::IdleStep() {
    // Idle work (command states, palettes) runs once after each arrival of input; run again on
    // every wake it would keep the thread busy while the tool waits, since what it updates
    // can itself queue paints that wake the wait.
    if (m_idleDue) {
        m_idleDue = false;
        if (CWinApp* app = AfxGetApp()) {
            for (LONG count = 0; app->OnIdle(count); ++count) {
            }
        }
    }
    // Only a pointer outside the view (automatic scrolling) or a missed release needs the
    // queue looked at again without input; otherwise the thread sleeps until input comes.
    bool poll = m_options.endsWhenButtonUp || m_options.endsWhenCaptureGone;
    if (m_options.scrollView != nullptr && ScrollTowardPointer()) poll = true;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, poll ? m_options.idleWaitMs : INFINITE, QS_ALLINPUT);
}

bool CTrackingLoop::ScrollTowardPointer() {
    CShapeView& view = *m_options.scrollView;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    m_window.ScreenToClient(&cursor);
    CPoint origin;
    CSize size;
    view.GetClientOrigin(origin);
    view.GetClientSize(size);
    if (CRect(origin, size).PtInRect(cursor)) return false;
    const auto paint = [this](bool erase) {
        if (m_options.paintFeedback) m_options.paintFeedback(erase);
    };
    view.ShowDragImage(false);
    view.ShowCrosshair(false);
    paint(true);
    CPoint scroll;
    view.GetScrollOffset(scroll);
    view.AutoScroll(cursor + scroll);
    // What the scroll uncovered is painted before the inverted feedback goes back over it.
    m_window.UpdateWindow();
    view.GetScrollOffset(scroll);
    if (m_options.feedbackDC != nullptr) m_options.feedbackDC->SetViewportOrg(-scroll.x, -scroll.y);
    paint(false);
    view.ShowCrosshair(true);
    view.ShowDragImage(true);
    m_window.PostMessage(WM_MOUSEMOVE, HeldMouseKeyFlags(), MAKELPARAM(cursor.x, cursor.y));
    return true;
}
