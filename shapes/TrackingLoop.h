// CTrackingLoop: the modal loop of every drag and drawing tool. While it lives it holds the mouse
// capture for its window; Next pumps the thread's queue and hands each message to the caller,
// who reads it and draws its own feedback. When the queue runs dry after input (a key, a button,
// a pointer that moved; not a paint or a timer) it runs the application's idle processing once,
// then sleeps in the queue until the next message. When given a view to scroll it also runs the
// automatic scroll: a pointer outside the view's drawing area scrolls the view one step, the
// caller's feedback is erased before and drawn after it, and a mouse move is posted so that the
// caller follows the drawing under the pointer; only then, or when the loop ends on a missed
// release or a lost capture, is an empty queue looked at again every idleWaitMs.
//
// The loop ends itself, Next returning false, for the reasons every drag shares:
//   - WM_QUIT: posted again, so that the program's own loop still sees it, once;
//   - WM_CANCELMODE, WM_CAPTURECHANGED: the capture is gone or must go;
//   - a window being closed (WM_CLOSE, or the system menu's or the task bar's Close): posted
//     again, so that the window closes after the drag has let go of the view, never under it;
//   - optionally, a queue that runs dry while the button that started the drag is up (its
//     release was missed), or while another window holds the capture.
// Release, Escape and the right button mean different things to different drags: the caller
// ends on them (IsRelease and IsCancel name the usual meaning). The capture is released when
// the loop ends, unless another window took it meanwhile.
#pragma once

#include <afxwin.h>

#include <climits>
#include <functional>

class CShapeView;

class CTrackingLoop {
public:
    enum class Ending { kRunning, kQuit, kClose, kCancelMode, kCaptureLost, kButtonUp };

    struct Options {
        // The view scrolled toward a pointer that leaves its drawing area while the queue is empty
        // (null: no automatic scrolling), and the device context whose viewport follows the scroll.
        CShapeView* scrollView = nullptr;
        CDC* feedbackDC = nullptr;
        // Erases (true) or draws (false) the caller's feedback around an automatic scroll.
        std::function<void(bool erase)> paintFeedback;
        // How long an empty queue is waited on while the pointer is outside the scrolled view or
        // a missed release or lost capture is watched for; else the wait lasts until input comes.
        DWORD idleWaitMs = INFINITE;
        bool endsWhenButtonUp = false;
        bool endsWhenCaptureGone = false;
    };

    CTrackingLoop(CWnd& window, Options options);
    ~CTrackingLoop();
    CTrackingLoop(const CTrackingLoop&) = delete;
    CTrackingLoop& operator=(const CTrackingLoop&) = delete;

    // The next message for the caller, or false once the loop has ended itself (GetEnding says why).
    bool Next(MSG& msg);
    Ending GetEnding() const { return m_ending; }
    // Lets the mouse go now (a tool finishing gives it up before it builds its shape).
    void ReleaseCapture();

    // A left-button release.
    static bool IsRelease(const MSG& msg) { return msg.message == WM_LBUTTONUP; }
    // Escape pressed or the right button pressed.
    static bool IsCancel(const MSG& msg) {
        return msg.message == WM_RBUTTONDOWN || (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE);
    }

private:
    // Input, not a paint, a timer or a mouse move that did not move: what makes idle work due.
    bool IsActivity(const MSG& msg);
    void IdleStep();
    // True when the pointer was outside the view's drawing area (and the view scrolled).
    bool ScrollTowardPointer();

    CWnd& m_window;
    Options m_options;
    Ending m_ending = Ending::kRunning;
    bool m_idleDue = true;
    POINT m_lastPointer = {INT_MIN, INT_MIN};
};
