// Tool bars from tool-bar resources: buttons, separators, sizes and images of one id.
#include <afxwin.h>
#include <afxext.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <cstdint>
#include <vector>

namespace {

class ToolBarFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_toolbar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    }
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
    }
    TestWinApp m_app{"ToolBarApp"};
    CFrameWnd* m_pFrame = nullptr;
    CToolBar m_toolbar;
};

TEST_F(ToolBarFixture, LoadToolBarTakesButtonsSizesAndImagesFromTheResource) {
    ASSERT_TRUE(m_toolbar.LoadToolBar(AFX_IDR_PREVIEW_TOOLBAR));
    const UINT expected[] = {AFX_ID_PREVIEW_PRINT, 0, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV,
                             AFX_ID_PREVIEW_NUMPAGE, 0, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                             0, AFX_ID_PREVIEW_CLOSE};
    ASSERT_EQ(m_toolbar.SendMessage(TB_BUTTONCOUNT), 10);
    int nextImage = 0;
    for (int i = 0; i < 10; ++i) {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = -1;
        m_toolbar.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(nID, expected[i]) << "item " << i;
        if (expected[i] == 0) {
            EXPECT_TRUE(LOWORD(nStyle) & TBSTYLE_SEP) << "item " << i;
        } else {
            EXPECT_FALSE(LOWORD(nStyle) & TBSTYLE_SEP) << "item " << i;
            EXPECT_EQ(iImage, nextImage++) << "item " << i;
        }
    }
    EXPECT_EQ(m_toolbar.m_sizeImage, CSize(16, 15));
    EXPECT_EQ(m_toolbar.m_sizeButton, CSize(23, 22));
    RECT item;
    m_toolbar.GetItemRect(0, &item);
    EXPECT_EQ(item.right - item.left, 23);
    EXPECT_EQ(item.bottom - item.top, 22);
    ASSERT_NE(m_toolbar.m_hbmImageWell, nullptr);
    BITMAP bm{};
    ::GetObjectA(m_toolbar.m_hbmImageWell, sizeof(bm), &bm);
    EXPECT_EQ(bm.bmWidth, 7 * 16);  // one image per button, separators have none
    EXPECT_EQ(bm.bmHeight, 15);
    EXPECT_EQ(m_toolbar.CommandToIndex(AFX_ID_PREVIEW_CLOSE), 9);
}

// The pictures' grey background becomes the button face, so that a disabled button shows its
// picture embossed instead of a blank square; the black ink becomes the button text colour.
TEST_F(ToolBarFixture, ThePicturesTakeTheButtonColours) {
    ASSERT_TRUE(m_toolbar.LoadToolBar(AFX_IDR_PREVIEW_TOOLBAR));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 7 * 16, -15, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> pixels(7 * 16 * 15);
    CClientDC dc(&m_toolbar);
    ASSERT_EQ(::GetDIBits(dc.m_hDC, m_toolbar.m_hbmImageWell, 0, 15, pixels.data(), &info, DIB_RGB_COLORS), 15);
    auto color = [&](int x, int y) {
        const uint32_t p = pixels[static_cast<size_t>(y) * 7 * 16 + static_cast<size_t>(x)];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    };
    EXPECT_EQ(color(0, 0), ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF);
    // The next-page arrow (the second picture) is ink on the face.
    int ink = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 16; x < 32; ++x) ink += color(x, y) == (::GetSysColor(COLOR_BTNTEXT) & 0xFFFFFF) ? 1 : 0;
    EXPECT_GT(ink, 10);
}

TEST_F(ToolBarFixture, MissingToolBarResourceLoadsNothing) {
    EXPECT_FALSE(m_toolbar.LoadToolBar(0x7FF0));
    EXPECT_FALSE(m_toolbar.LoadToolBar(static_cast<LPCSTR>(nullptr)));
    EXPECT_EQ(m_toolbar.SendMessage(TB_BUTTONCOUNT), 0);
    // A bitmap alone is no tool-bar resource.
    EXPECT_FALSE(m_toolbar.LoadToolBar("NoSuchToolBar"));
}

}  // namespace
