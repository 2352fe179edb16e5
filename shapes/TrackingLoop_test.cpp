// The modal loop shared by the drags: its endings, the capture it holds, and its idle step.
#include "shapes/TrackingLoop.h"

#include "platform/input/KeyState.h"
#include "shapes/testing/TestShapeView.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// Messages and the capture belong to the thread, not to a test, so what one test leaves behind
// would change the next one's result. SetUp and TearDown therefore both drain the queue, and
// TearDown first gives up a capture that a failed test still holds.
class TrackingLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a real window the capture checks would compare null with null and pass without
        // proving anything.
        ASSERT_NE(Window().GetSafeHwnd(), nullptr);
        DrainThreadMessages();
    }
    void TearDown() override {
        if (::GetCapture() != nullptr) ::ReleaseCapture();
        DrainThreadMessages();
    }
    CWnd& Window() { return *view.GetViewWindow(); }
    // x and y are packed into lParam as the mouse messages carry them, in the window's client
    // coordinates.
    void Post(UINT message, WPARAM w = 0, int x = 0, int y = 0) { Window().PostMessage(message, w, MAKELPARAM(x, y)); }
    // The messages the loop hands over until it ends.
    std::vector<UINT> Run(CTrackingLoop& loop) {
        // The messages are recorded but not dispatched, and the one that ends the loop is not
        // among them because Next answers false for it. With default options an empty queue is
        // waited on without limit, so a test must post an ending or ask for a dry-queue ending
        // before it calls this.
        std::vector<UINT> seen;
        MSG msg;
        while (loop.Next(msg)) seen.push_back(msg.message);
        return seen;
    }
    static int QuitsQueued() {
        int count = 0;
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) ++count;
        return count;
    }

    CTestShapeView view;
};

struct EndingCase {
    const char* name;
    UINT message;  // posted after a mouse move; WM_QUIT goes through PostQuitMessage
    CTrackingLoop::Ending want;
};

const EndingCase kEndings[] = {
    {"the program quits", WM_QUIT, CTrackingLoop::Ending::kQuit},
    {"the system cancels modes", WM_CANCELMODE, CTrackingLoop::Ending::kCancelMode},
    {"the capture went elsewhere", WM_CAPTURECHANGED, CTrackingLoop::Ending::kCaptureLost},
};

TEST_F(TrackingLoopTest, EndsItselfOnTheSharedEndingsAfterHandingOverWhatCameBefore) {
    // The cases share one window and one queue, so each pass has to leave both as it found them;
    // QuitsQueued at the end also removes the quit that the loop posted again.
    for (const EndingCase& c : kEndings) {
        SCOPED_TRACE(c.name);
        Post(WM_MOUSEMOVE, MK_LBUTTON, 10, 10);
        // Windows delivers a quit only when no posted message is left, so the mouse move still
        // comes out first.
        if (c.message == WM_QUIT)
            ::PostQuitMessage(5);
        else
            Post(c.message);
        {
            // The inner scope runs the destructor, which lets the capture go, before the capture
            // is checked below.
            CTrackingLoop loop(Window(), {});
            EXPECT_EQ(::GetCapture(), Window().GetSafeHwnd());
            EXPECT_EQ(Run(loop), std::vector<UINT>{WM_MOUSEMOVE});
            EXPECT_EQ(loop.GetEnding(), c.want);
            MSG msg;
            // Next looks at its ending before it touches the queue, so this call neither waits nor
            // takes the quit that was posted again.
            EXPECT_FALSE(loop.Next(msg));  // ended stays ended
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        EXPECT_EQ(QuitsQueued(), c.message == WM_QUIT ? 1 : 0);
    }
}

TEST_F(TrackingLoopTest, AQuitIsPostedAgainWithItsExitCode) {
    ::PostQuitMessage(7);
    {
        CTrackingLoop loop(Window(), {});
        EXPECT_TRUE(Run(loop).empty());
    }
    MSG msg;
    // This call takes the quit out of the queue; the second one below shows that it was posted
    // once and not twice.
    ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(TrackingLoopTest, AWindowClosedDuringADragClosesAfterIt) {
    struct CloseCase {
        const char* name;
        UINT message;
        WPARAM wParam;
    };
    // The system uses the low four bits of a system command's wParam itself, so the loop masks
    // them off: 0xF062 & 0xFFF0 is 0xF060, which is SC_CLOSE.
    const CloseCase cases[] = {
        {"closed", WM_CLOSE, 0},
        {"closed from the task bar", WM_SYSCOMMAND, SC_CLOSE},
        {"closed from the system menu by the keyboard", WM_SYSCOMMAND, SC_CLOSE | 0x0002},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Window().PostMessage(c.message, c.wParam, 0);
        {
            CTrackingLoop loop(Window(), {});
            EXPECT_TRUE(Run(loop).empty());
            EXPECT_EQ(loop.GetEnding(), CTrackingLoop::Ending::kClose);
        }
        EXPECT_EQ(::GetCapture(), nullptr);
        MSG msg;
        // The message must come back to the same window with its wParam whole, low bits included.
        // It is removed here and not dispatched, so the window survives for the next case.
        ASSERT_TRUE(::PeekMessageA(&msg, Window().GetSafeHwnd(), c.message, c.message, PM_REMOVE));
        EXPECT_EQ(msg.wParam, c.wParam);
        EXPECT_FALSE(::PeekMessageA(&msg, Window().GetSafeHwnd(), c.message, c.message, PM_REMOVE));
    }
    // Other system commands belong to the drag's caller.
    Window().PostMessage(WM_SYSCOMMAND, SC_KEYMENU, 0);
    // The loop needs an ending of its own here, since the key menu command is handed over and does
    // not stop it.
    Post(WM_CANCELMODE);
    CTrackingLoop loop(Window(), {});
    EXPECT_EQ(Run(loop), std::vector<UINT>{WM_SYSCOMMAND});
}

TEST_F(TrackingLoopTest, ADryQueueWithTheButtonUpEndsADragThatAskedForIt) {
    // The loop asks for the real state of the button, not for the MK_LBUTTON flag in the posted
    // move, so a button held during the run would keep it waiting.
    if (IsPrimaryButtonDownNow()) GTEST_SKIP() << "a button is held on this display";
    Post(WM_MOUSEMOVE, MK_LBUTTON, 10, 10);
    CTrackingLoop::Options options;
    options.endsWhenButtonUp = true;
    CTrackingLoop loop(Window(), std::move(options));
    // The button is looked at only once the queue is empty, so the move is still handed over
    // although the button was up from the start.
    EXPECT_EQ(Run(loop), std::vector<UINT>{WM_MOUSEMOVE});
    EXPECT_EQ(loop.GetEnding(), CTrackingLoop::Ending::kButtonUp);
}

TEST_F(TrackingLoopTest, ACaptureTakenByAnotherWindowEndsALoopThatAskedForItAndStaysThere) {
    // The other window belongs to the same thread because GetCapture reports only the calling
    // thread's capture.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    {
        CTrackingLoop::Options options;
        options.endsWhenCaptureGone = true;
        CTrackingLoop loop(Window(), std::move(options));
        other.SetCapture();
        DrainThreadMessages();  // the capture change is not what ends it: the dry queue is
        EXPECT_TRUE(Run(loop).empty());
        EXPECT_EQ(loop.GetEnding(), CTrackingLoop::Ending::kCaptureLost);
    }
    EXPECT_EQ(::GetCapture(), other.GetSafeHwnd());  // not released on the other's behalf
    ::ReleaseCapture();
    other.DestroyWindow();
}

TEST_F(TrackingLoopTest, APointerOutsideTheAreaScrollsWithTheFeedbackErasedAndDrawnAround) {
    POINT saved{};
    ::GetCursorPos(&saved);
    POINT outside{250, 120};  // right of the 200 x 200 area
    Window().ClientToScreen(&outside);
    ASSERT_TRUE(::SetCursorPos(outside.x, outside.y));
    POINT now{};
    ::GetCursorPos(&now);
    // The position is read back because a display may ignore or limit the move, and the pointer
    // would then not be outside the area.
    if (now.x != outside.x || now.y != outside.y) {
        ::SetCursorPos(saved.x, saved.y);
        GTEST_SKIP() << "the display does not move the cursor";
    }
    // A scroll other than zero tells a client point from a device point: 250, 120 becomes 280,
    // 160.
    view.m_scroll = CPoint(30, 40);
    std::string painted;
    CClientDC dc(&Window());
    CTrackingLoop::Options options;
    options.scrollView = &view;
    options.feedbackDC = &dc;
    options.paintFeedback = [&](bool erase) { painted += erase ? 'e' : 'd'; };
    options.idleWaitMs = 10;
    std::vector<MSG> moves;
    {
        CTrackingLoop loop(Window(), std::move(options));
        MSG msg;
        // The pointer stays outside, so another pass over an empty queue would scroll again;
        // stopping at the first move keeps the count at one.
        while (moves.empty() && loop.Next(msg)) {
            if (msg.message == WM_MOUSEMOVE) moves.push_back(msg);
        }
    }
    ::SetCursorPos(saved.x, saved.y);
    EXPECT_EQ(view.autoScrolls, 1);
    EXPECT_EQ(view.lastAutoScroll, CPoint(250 + 30, 120 + 40));  // a device point: scroll included
    EXPECT_EQ(painted, "ed");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].hwnd, Window().GetSafeHwnd());
    EXPECT_EQ(moves[0].lParam, MAKELPARAM(250, 120));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-30, -40));
    EXPECT_EQ(view.crosshair, 0);
    EXPECT_EQ(view.dragImage, 0);
}

}  // namespace
