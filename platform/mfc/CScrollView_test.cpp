// Scroll views and the print path: scroll sizes and positions, the viewport origin prepared
// for drawing, and a page recorded through the printing overrides as print preview does.
#include <afxwin.h>
#include <afxpriv.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

class BoxView : public CScrollView {
public:
    void OnDraw(CDC* pDC) override {
        CBrush red(RGB(255, 0, 0));
        RECT box = {100, 100, 120, 120};
        pDC->FillRect(&box, &red);
    }
    void PostNcDestroy() override {}  // a member of the test, not deleted by its window
};

class ScrollFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
        RECT rect = {0, 0, 200, 150};
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST));
    }
    void TearDown() override {
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    TestWinApp m_app;
    CWnd m_host;
    BoxView m_view;
};

TEST_F(ScrollFixture, ScrollSizesClampThePosition) {
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    EXPECT_EQ(m_view.GetTotalSize(), CSize(1000, 800));
    m_view.ScrollToPosition(CPoint(300, 200));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(300, 200));
    m_view.ScrollToPosition(CPoint(-50, 100000));
    CPoint pos = m_view.GetScrollPosition();
    EXPECT_EQ(pos.x, 0);
    EXPECT_EQ(pos.y, m_view.GetScrollLimit(SB_VERT));
    EXPECT_GT(pos.y, 0);
    EXPECT_LT(pos.y, 800);
    // A smaller total pulls the position back inside.
    m_view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(m_view.GetScrollPosition(), CPoint(0, 0));
}

TEST_F(ScrollFixture, BottomScrollCodeGoesToTheLimitWithoutOverflow) {
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 100), CSize(10, 10));
    EXPECT_TRUE(m_view.OnScroll(MAKEWORD(0xFF, SB_BOTTOM), 0));
    EXPECT_EQ(m_view.GetScrollPosition().y, m_view.GetScrollLimit(SB_VERT));
    EXPECT_FALSE(m_view.OnScroll(MAKEWORD(0xFF, SB_BOTTOM), 0));  // nothing left to scroll
    EXPECT_TRUE(m_view.OnScroll(MAKEWORD(0xFF, SB_LINEUP), 0));
    EXPECT_EQ(m_view.GetScrollPosition().y, m_view.GetScrollLimit(SB_VERT) - 10);
    EXPECT_EQ(m_view.GetScrollPosition().x, 0);  // the other axis is untouched
}

TEST_F(ScrollFixture, PreparedDeviceContextDrawsAtTheScrolledPosition) {
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    m_view.ScrollToPosition(CPoint(90, 95));
    DibSurface surface(40, 40);
    ASSERT_TRUE(surface.IsValid());
    m_view.OnPrepareDC(&surface.Dc());
    m_view.OnDraw(&surface.Dc());
    const COLORREF red = RGB(255, 0, 0);
    const COLORREF white = RGB(255, 255, 255);
    EXPECT_EQ(surface.Pixel(10, 5), red);  // (100, 100) less the scroll position (90, 95)
    EXPECT_EQ(surface.Pixel(29, 24), red);
    EXPECT_EQ(surface.Pixel(9, 5), white);
    EXPECT_EQ(surface.Pixel(30, 5), white);
}

TEST_F(ScrollFixture, PrintedPageIgnoresTheScrollPosition) {
    m_view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    m_view.ScrollToPosition(CPoint(90, 95));
    CPrintInfo info;
    info.m_bPreview = TRUE;
    HDC hScreen = ::GetDC(nullptr);
    HENHMETAFILE hPage = CPreviewWnd::RecordPage(&m_view, &info, hScreen);
    ::ReleaseDC(nullptr, hScreen);
    ASSERT_NE(hPage, nullptr);
    ENHMETAHEADER header{};
    ASSERT_NE(::GetEnhMetaFileHeader(hPage, sizeof(header), &header), 0u);
    // The box was recorded at its own place, not shifted by the scroll position.
    EXPECT_LE(header.rclBounds.left, 100);
    EXPECT_GE(header.rclBounds.right, 119);
    EXPECT_EQ(info.m_nCurPage, 1u);
    EXPECT_GT(info.m_rectDraw.Width(), 0);
    ::DeleteEnhMetaFile(hPage);
}

// A view that scrolls with two scroll-bar controls beside it, as a frame's bars.
class BarredView : public BoxView {
public:
    CScrollBar* GetScrollBarCtrl(int nBar) const override {
        CScrollBar* bar = nBar == SB_HORZ ? m_pHorizontal : nBar == SB_VERT ? m_pVertical : nullptr;
        return bar != nullptr && bar->m_hWnd != nullptr ? bar : nullptr;
    }
    CScrollBar* m_pHorizontal = nullptr;
    CScrollBar* m_pVertical = nullptr;
};

TEST(ScrollBarControls, AViewWithControlsForItsBarsScrollsThroughThem) {
    TestWinApp app;
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 300, 300, nullptr, nullptr));
    CScrollBar horizontal;
    CScrollBar vertical;
    ASSERT_TRUE(horizontal.Create(WS_CHILD | WS_VISIBLE | SBS_HORZ, CRect(0, 150, 200, 166), &host, 1));
    ASSERT_TRUE(vertical.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(200, 0, 216, 150), &host, 2));
    BarredView view;
    view.m_pHorizontal = &horizontal;
    view.m_pVertical = &vertical;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &host, AFX_IDW_PANE_FIRST));

    view.SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 100), CSize(10, 10));
    // The view shows no bars of its own: the controls carry the range and the page.
    EXPECT_EQ(view.GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(::GetScrollInfo(horizontal.m_hWnd, SB_CTL, &info));
    EXPECT_EQ(info.nMax, 999);
    EXPECT_EQ(info.nPage, 200u);
    EXPECT_TRUE(horizontal.IsWindowEnabled());
    EXPECT_TRUE(vertical.IsWindowEnabled());

    // A control's message, passed on to the view as its frame does, scrolls the view.
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40), reinterpret_cast<LPARAM>(horizontal.m_hWnd));
    view.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(vertical.m_hWnd));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(40, 10));
    EXPECT_EQ(horizontal.GetScrollPos(), 40);
    EXPECT_EQ(vertical.GetScrollPos(), 10);
    // Another window's bar is not the view's.
    view.SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 90), reinterpret_cast<LPARAM>(vertical.m_hWnd));
    EXPECT_EQ(view.GetScrollPosition().x, 40);

    // A total that fits disables the controls and leaves them in place.
    view.SetScrollSizes(MM_TEXT, CSize(100, 100));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_FALSE(horizontal.IsWindowEnabled());
    EXPECT_FALSE(vertical.IsWindowEnabled());
    EXPECT_NE(horizontal.GetStyle() & WS_VISIBLE, 0u);
    EXPECT_FALSE(view.OnScrollBy(CSize(0, 10)));
    host.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
