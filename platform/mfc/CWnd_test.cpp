// Windows and message maps: the one window procedure, registered messages, notifications,
// reflection to controls and the handle map.
#include <afxwin.h>
#include <afxcmn.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// The id is assigned at run time, so the message map below refers to this variable instead of a
// constant.
UINT g_umProbe = ::RegisterWindowMessageA("KESTRANE_TEST_PROBE");

// Writes one log entry per handled message, so a test can check which handler ran, in what order
// and with which values.
class ProbeWnd : public CWnd {
public:
    std::vector<std::string> m_log;
    LRESULT OnProbe(WPARAM wParam, LPARAM lParam) {
        m_log.push_back("probe");
        // The sum shows that both parameters arrive and that the result travels back: 7 and 9 give
        // 16.
        return static_cast<LRESULT>(wParam + lParam);
    }
    LRESULT OnUser(WPARAM wParam, LPARAM) {
        m_log.push_back("user");
        return static_cast<LRESULT>(wParam * 2);
    }
    int OnCreate(LPCREATESTRUCT lpcs) {
        m_log.push_back("create");
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT nType, int cx, int cy) {
        m_log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
        CWnd::OnSize(nType, cx, cy);
    }
    // One handler serves the whole range and is told which id was sent.
    void OnRange(UINT nID) { m_log.push_back("range " + std::to_string(nID)); }
    void OnNotifyTest(NMHDR* pNMHDR, LRESULT* pResult) {
        m_log.push_back("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 77;
    }
    void OnButton() { m_log.push_back("button"); }
    // Does not delete the object: the tests hold ProbeWnd as a fixture member or a local, and read
    // the log after the window is gone.
    void PostNcDestroy() override { m_log.push_back("post nc destroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(ProbeWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(g_umProbe, &ProbeWnd::OnProbe)
    ON_MESSAGE(WM_USER + 5, &ProbeWnd::OnUser)
    ON_COMMAND_RANGE(0x9000, 0x9005, &ProbeWnd::OnRange)
    ON_NOTIFY(NM_CLICK, 300, &ProbeWnd::OnNotifyTest)
    ON_BN_CLICKED(301, &ProbeWnd::OnButton)
END_MESSAGE_MAP()

// A button that handles its own clicks first (reflection), then lets the parent see nothing.
class SelfButton : public CButton {
public:
    int m_clicks = 0;
    void OnClicked() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(SelfButton, CButton)
    ON_CONTROL_REFLECT(BN_CLICKED, &SelfButton::OnClicked)
END_MESSAGE_MAP()

class OwnerDrawList : public CListBox {
public:
    int m_drawn = 0;
    int m_measured = 0;
    void DrawItem(LPDRAWITEMSTRUCT) override { ++m_drawn; }
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override {
        ++m_measured;
        // The test recognises this height again through GetItemHeight.
        lpMIS->itemHeight = 19;
    }
};

class Thrower : public CWnd {
public:
    // Needs no return statement because the throwing call does not come back.
    LRESULT OnBoom(WPARAM, LPARAM) { AfxThrowNotSupportedException(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(Thrower, CWnd)
    ON_MESSAGE(WM_USER + 9, &Thrower::OnBoom)
END_MESSAGE_MAP()

class WndFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "probe", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr));
    }
    void TearDown() override {
        // A test may have destroyed the window itself. One that remains must go while m_wnd is
        // alive, since its last messages still write to m_log.
        if (m_wnd.m_hWnd != nullptr) m_wnd.DestroyWindow();
        // Empties the thread's queue so that leftover messages do not reach the next test.
        DrainThreadMessages();
    }
    // Declared before m_wnd, so the application object is constructed first and destroyed last.
    TestWinApp m_app;
    ProbeWnd m_wnd;
};

TEST_F(WndFixture, CreationRunsThroughTheMessageMap) {
    ASSERT_FALSE(m_wnd.m_log.empty());
    // WM_CREATE arrives before the first WM_SIZE, so its entry must lead the log.
    EXPECT_EQ(m_wnd.m_log.front(), "create");
    EXPECT_EQ(CWnd::FromHandlePermanent(m_wnd.m_hWnd), &m_wnd);
    EXPECT_EQ(CWnd::FromHandle(m_wnd.m_hWnd), &m_wnd);
    m_wnd.m_log.clear();
    m_wnd.SetWindowPos(nullptr, 0, 0, 250, 150, SWP_NOZORDER | SWP_NOMOVE);
    RECT rc;
    m_wnd.GetClientRect(&rc);
    ASSERT_FALSE(m_wnd.m_log.empty());
    // WM_SIZE carries the client size, which is smaller than the 250x150 outer size, so the
    // expected text comes from GetClientRect.
    EXPECT_EQ(m_wnd.m_log.back(), "size " + std::to_string(rc.right) + "x" + std::to_string(rc.bottom));
}

TEST_F(WndFixture, RegisteredMessageReachesItsHandler) {
    EXPECT_EQ(m_wnd.SendMessage(g_umProbe, 7, 9), 16);
    EXPECT_EQ(m_wnd.m_log.back(), "probe");
    EXPECT_EQ(m_wnd.SendMessage(WM_USER + 5, 21), 42);
    EXPECT_EQ(m_wnd.m_log.back(), "user");
}

TEST_F(WndFixture, CommandRangeAndNotificationHandlers) {
    // With a zero high word and no control handle this is a menu command. 0x9003 is 36867 and lies
    // within 0x9000 to 0x9005.
    m_wnd.SendMessage(WM_COMMAND, 0x9003);
    EXPECT_EQ(m_wnd.m_log.back(), "range 36867");
    NMHDR hdr{};
    hdr.hwndFrom = m_wnd.m_hWnd;
    hdr.idFrom = 300;
    hdr.code = static_cast<UINT>(NM_CLICK);
    // The result is what the handler put in *pResult, not a return value of its own.
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, 300, reinterpret_cast<LPARAM>(&hdr)), 77);
    EXPECT_EQ(m_wnd.m_log.back(), "notify 300");
    // No map entry exists for id 299, so the notification stays unhandled and yields 0.
    hdr.idFrom = 299;
    EXPECT_EQ(m_wnd.SendMessage(WM_NOTIFY, 299, reinterpret_cast<LPARAM>(&hdr)), 0);
}

TEST_F(WndFixture, ControlNotificationsAndReflection) {
    CButton plain;
    RECT rect = {0, 0, 50, 20};
    ASSERT_TRUE(plain.Create("OK", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, &m_wnd, 301));
    // The button notifies its parent during the click, so the log can be checked as soon as
    // SendMessage returns.
    plain.SendMessage(BM_CLICK);
    EXPECT_EQ(m_wnd.m_log.back(), "button");

    SelfButton self;
    ASSERT_TRUE(self.Create("Self", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, rect, &m_wnd, 302));
    // Drops the "button" entry of the first half, so that any entry found later must come from the
    // second button.
    m_wnd.m_log.clear();
    self.SendMessage(BM_CLICK);
    EXPECT_EQ(self.m_clicks, 1);
    EXPECT_TRUE(m_wnd.m_log.empty());
}

TEST_F(WndFixture, OwnerDrawnListBoxMeasuresAndDrawsItself) {
    OwnerDrawList list;
    RECT rect = {0, 0, 120, 100};
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, &m_wnd, 303));
    // A list with fixed-height items asks for the height while it is being created, so the count
    // is checked before any string is added.
    EXPECT_GE(list.m_measured, 1);
    EXPECT_EQ(list.GetItemHeight(0), 19);
    list.AddString("one");
    list.AddString("two");
    // Nothing is painted while the parent is hidden. UpdateWindow then delivers the paint at once,
    // without a message loop.
    m_wnd.ShowWindow(SW_SHOW);
    list.UpdateWindow();
    EXPECT_GE(list.m_drawn, 1);
}

TEST_F(WndFixture, DestroyingDetachesAndCallsPostNcDestroy) {
    // Kept aside because m_hWnd is null after the destruction, while the map must still be asked
    // about the old handle.
    HWND hWnd = m_wnd.m_hWnd;
    EXPECT_TRUE(m_wnd.DestroyWindow());
    EXPECT_EQ(m_wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(m_wnd.m_log.back(), "post nc destroy");
}

TEST_F(WndFixture, CreationFailingBeforeTheWindowExistsStillCallsPostNcDestroy) {
    // No WM_NCDESTROY arrives for a window that never existed; a self-deleting window relies
    // on PostNcDestroy all the same.
    ProbeWnd wnd;
    EXPECT_FALSE(wnd.CreateEx(0, "NoSuchWindowClass", "none", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // Comparing the whole log also shows that PostNcDestroy ran exactly once.
    EXPECT_EQ(wnd.m_log, std::vector<std::string>{"post nc destroy"});
}

TEST_F(WndFixture, ExceptionInAHandlerIsReportedNotPropagated) {
    Thrower thrower;
    ASSERT_TRUE(thrower.CreateEx(0, nullptr, "thrower", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(thrower.SendMessage(WM_USER + 9), 0);
    // One message recorded by the application object means the exception was reported once.
    EXPECT_EQ(m_app.m_messages.size(), 1u);
    // The object is a local, so its window has to go before the test returns.
    thrower.DestroyWindow();
}

}  // namespace
