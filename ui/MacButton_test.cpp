// The owner-painted push button: a command only for a release inside the button.
#include "ui/MacButton.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <vector>

namespace {

class RecordingParent : public CWnd {
public:
    // Returns TRUE without calling the base class, which marks the command as handled. Only the
    // low word of wParam, the control id, is kept, so the tests do not check the notification
    // code.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_commands.push_back({LOWORD(wParam), lParam});
        return TRUE;
    }
    struct Command {
        UINT id;
        LPARAM lParam;
    };
    std::vector<Command> m_commands;
};

class MacButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 200, 100, nullptr,
                                      nullptr));
        // The button is 60 by 20 pixels, so client points up to (59, 19) are inside; 77 is the id
        // expected back in the command.
        ASSERT_TRUE(m_button.Create(nullptr, "Apply", WS_CHILD | WS_VISIBLE, CRect(10, 10, 70, 30), &m_parent, 77));
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        DrainThreadMessages();
    }
    void Send(UINT message, int x, int y) { m_button.SendMessage(message, 0, MAKELPARAM(x, y)); }

    TestWinApp m_app;
    RecordingParent m_parent;
    CMacButton m_button;
};

TEST_F(MacButtonTest, ReleaseInsideSendsTheCommand) {
    Send(WM_LBUTTONDOWN, 5, 5);
    EXPECT_TRUE(m_button.IsPressed());
    EXPECT_EQ(::GetCapture(), m_button.m_hWnd);
    Send(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(m_button.IsPressed());
    EXPECT_EQ(::GetCapture(), nullptr);
    // A fatal check, because the next lines read element 0.
    ASSERT_EQ(m_parent.m_commands.size(), 1u);
    EXPECT_EQ(m_parent.m_commands[0].id, 77u);
    EXPECT_EQ(m_parent.m_commands[0].lParam, 0);
}

TEST_F(MacButtonTest, ReleaseOutsideSendsNothing) {
    Send(WM_LBUTTONDOWN, 5, 5);
    // x = 150 lies beyond the width of 60. This move clears the pressed state; the release handler
    // does not test its own point.
    Send(WM_MOUSEMOVE, 150, 5);
    EXPECT_FALSE(m_button.IsPressed());
    Send(WM_LBUTTONUP, 150, 5);
    EXPECT_TRUE(m_parent.m_commands.empty());
    EXPECT_FALSE(m_button.IsTracking());
}

TEST_F(MacButtonTest, MovingBackInsidePressesAgain) {
    Send(WM_LBUTTONDOWN, 5, 5);
    Send(WM_MOUSEMOVE, 150, 5);
    Send(WM_MOUSEMOVE, 6, 6);
    EXPECT_TRUE(m_button.IsPressed());
    Send(WM_LBUTTONUP, 6, 6);
    // Leaving and coming back is still one press, so exactly one command arrives.
    EXPECT_EQ(m_parent.m_commands.size(), 1u);
}

TEST_F(MacButtonTest, MovesWithoutAPressDoNothing) {
    // With no press before them, both messages meet a tracking flag of 0 and their handlers return
    // at once.
    Send(WM_MOUSEMOVE, 5, 5);
    Send(WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(m_button.IsPressed());
    EXPECT_TRUE(m_parent.m_commands.empty());
}

}  // namespace
