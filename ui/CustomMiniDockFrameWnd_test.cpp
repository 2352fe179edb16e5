// The floating palette frame's caption button: a click completes only when released over it.
#include "ui/CustomMiniDockFrameWnd.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/RegisteredMessages.h"

namespace {

// Stands in for a palette: counts the caption-button clicks it receives.
class RecordingPalette : public CWnd {
public:
    int m_clicks = 0;
    LRESULT OnMaximizeClick(WPARAM, LPARAM) {
        ++m_clicks;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingPalette, CWnd)
    ON_REGISTERED_MESSAGE(UM_MAXIMIZE_CLICK, &RecordingPalette::OnMaximizeClick)
END_MESSAGE_MAP()

class FloatingFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The owner has to exist first, because the floating frame is created with it as parent
        // and goes away with it in TearDown.
        m_pOwner = new CFrameWnd;  // frames delete themselves with their windows
        ASSERT_TRUE(m_pOwner->Create(nullptr, "owner", WS_OVERLAPPEDWINDOW));
        m_pFrame = new CCustomMiniDockFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(m_pOwner, 0));
        m_pFrame->SetWindowPos(nullptr, 10, 10, 240, 120, SWP_NOZORDER | SWP_NOACTIVATE);
        // The palette is made a child of the frame's dock bar, which is where the frame has to
        // find the window that receives the registered message; under another parent m_clicks
        // would stay 0.
        ASSERT_TRUE(m_palette.CreateEx(0, AfxRegisterWndClass(0), "palette", WS_CHILD | WS_VISIBLE,
                                       CRect(0, 0, 50, 20), &m_pFrame->m_wndDockBar, 1));
    }
    void TearDown() override {
        // Destroying the owner also destroys the floating frame it owns, so the frame needs no
        // call of its own. The null checks cover a SetUp that stopped at a failed assertion.
        if (m_pOwner != nullptr && m_pOwner->m_hWnd != nullptr) m_pOwner->DestroyWindow();
        DrainThreadMessages();
    }

    // A point of the button in screen coordinates (non-client messages) ...
    CPoint ButtonScreenPoint() const {
        CRect window;
        m_pFrame->GetWindowRect(&window);
        // GetButtonRect counts from the window's corner, so adding that corner's screen position
        // gives a screen point.
        return window.TopLeft() + m_pFrame->GetButtonRect().CenterPoint();
    }
    // ... and in client coordinates (mouse messages while the frame holds the capture).
    CPoint ToClient(CPoint screen) const {
        ::ScreenToClient(m_pFrame->m_hWnd, &screen);
        return screen;
    }
    void Press(CPoint screen) {
        // WM_NCLBUTTONDOWN carries screen coordinates, unlike the two client-area messages below,
        // so a point has to pass through ToClient before it is given to Move or Release.
        m_pFrame->SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(screen.x, screen.y));
    }
    void Move(CPoint client) { m_pFrame->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y)); }
    void Release(CPoint client) { m_pFrame->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y)); }

    TestWinApp m_app;
    CFrameWnd* m_pOwner = nullptr;
    // Usable only while the window exists, since the frame object deletes itself with it.
    CCustomMiniDockFrameWnd* m_pFrame = nullptr;
    RecordingPalette m_palette;
};

TEST_F(FloatingFrameTest, ButtonRectangleFollowsTheSmallCaptionMetrics) {
    CRect window;
    m_pFrame->GetWindowRect(&window);
    const int w = ::GetSystemMetrics(SM_CXSMSIZE) - 2 * ::GetSystemMetrics(SM_CXBORDER);
    // The height too is reduced by multiples of SM_CXBORDER. With a 1-pixel border and a small
    // caption button of 17 by 17, the drawn button is 15 wide and 13 high.
    const int h = ::GetSystemMetrics(SM_CYSMSIZE) - 4 * ::GetSystemMetrics(SM_CXBORDER);
    const CRect r = m_pFrame->GetButtonRect();
    // Continuing that example with a 4-pixel frame and the 240-pixel window, the right edge is 240
    // - 15 - 4 - 4 = 217.
    EXPECT_EQ(r.right, window.Width() - w - 4 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXFRAME));
    EXPECT_EQ(r.Width(), w);
    EXPECT_EQ(r.top, ::GetSystemMetrics(SM_CYFRAME) + 2 * ::GetSystemMetrics(SM_CYBORDER));
    EXPECT_EQ(r.Height(), h);
}

TEST_F(FloatingFrameTest, ReleasingOverTheButtonSendsTheClick) {
    m_pFrame->ShowCaptionButton(true);
    const CPoint on = ButtonScreenPoint();
    Press(on);
    EXPECT_TRUE(m_pFrame->IsTracking());
    // Capture keeps the mouse messages coming to the frame after the pointer leaves the button,
    // which is what lets it notice the release.
    EXPECT_EQ(::GetCapture(), m_pFrame->m_hWnd);
    Release(ToClient(on));
    EXPECT_FALSE(m_pFrame->IsTracking());
    EXPECT_EQ(m_palette.m_clicks, 1);
}

TEST_F(FloatingFrameTest, MovingOffBeforeReleasingSendsNothing) {
    m_pFrame->ShowCaptionButton(true);
    const CPoint on = ButtonScreenPoint();
    Press(on);
    // Sixty pixels straight down leaves the caption but not the 120-pixel-high window.
    const CPoint off = ToClient(on + CPoint(0, 60));
    Move(off);
    EXPECT_FALSE(m_pFrame->IsPointerInside());
    // While the pointer is off the button, the normal image shows even though the press is still
    // being tracked.
    EXPECT_EQ(m_pFrame->GetButtonImageId(), static_cast<UINT>(IDB_CAPTION_CLEAR));
    Release(off);
    EXPECT_EQ(m_palette.m_clicks, 0);
    // An abandoned click must give up the capture as well, or the mouse would stay bound to the
    // frame.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(FloatingFrameTest, MovingBackOnBeforeReleasingSendsTheClick) {
    m_pFrame->ShowCaptionButton(true);
    const CPoint on = ButtonScreenPoint();
    Press(on);
    Move(ToClient(on + CPoint(0, 60)));
    Move(ToClient(on));
    EXPECT_EQ(m_pFrame->GetButtonImageId(), static_cast<UINT>(IDB_CAPTION_CLEAR_PRESSED));
    Release(ToClient(on));
    EXPECT_EQ(m_palette.m_clicks, 1);
}

TEST_F(FloatingFrameTest, WithoutTheButtonCaptionClicksGoToTheFramework) {
    // ShowCaptionButton is not called here and the frame starts without the button, so a press at
    // the same spot must not begin tracking.
    Press(ButtonScreenPoint());
    EXPECT_FALSE(m_pFrame->IsTracking());
    EXPECT_EQ(m_palette.m_clicks, 0);
}

TEST_F(FloatingFrameTest, ToggleSwitchesTheImages) {
    // The image id depends on the state alone, so it can be asked for before the button is shown.
    EXPECT_EQ(m_pFrame->GetButtonImageId(), static_cast<UINT>(IDB_CAPTION_CLEAR));
    m_pFrame->ToggleExpanded();
    EXPECT_TRUE(m_pFrame->IsExpandedState());
    EXPECT_EQ(m_pFrame->GetButtonImageId(), static_cast<UINT>(IDB_CAPTION_SET));
    m_pFrame->ShowCaptionButton(true);
    Press(ButtonScreenPoint());
    EXPECT_EQ(m_pFrame->GetButtonImageId(), static_cast<UINT>(IDB_CAPTION_SET_PRESSED));
    // Ends the tracking, so that the test does not finish with the mouse still captured.
    Release(ToClient(ButtonScreenPoint()));
}

TEST(RegisteredMessages, EachNameHasOneNumber) {
    // Windows returns the same number for the same name throughout a session, so registering the
    // name again must give the constant's value.
    EXPECT_EQ(UM_MAXIMIZE_CLICK, ::RegisterWindowMessageA("UM_MAXIMIZE_CLICK"));
    EXPECT_EQ(UM_DELAY_SIZE_EDIT, UM_DELAY_SIZE_PREVIEW);
    // Registered messages are numbered from 0xC000 to 0xFFFF; a lower value would mean the
    // constant did not come from a registration.
    EXPECT_GE(UM_ATTRIBSETTINGS_UPDATE, 0xC000u);
    EXPECT_NE(UM_SETCAPS, UM_LINEWIDTH_UPDATE);
    EXPECT_NE(UM_SHOWBMP_UPDATE, UM_SETCAPS);
}

}  // namespace
