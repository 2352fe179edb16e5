// The end-mark window: the two cells it cuts from the strip, and its click.
#include "ui/EndmarksWnd.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/RegisteredMessages.h"

#include <vector>

namespace {

// Wide enough for both pictures: two cells of 25 pixels from x = 2 end at x = 51.
constexpr int kWidth = 60;
constexpr int kHeight = 20;

// The strip's cell (x, y, 25 x 11) in the window's colours, as a list of pixels.
std::vector<COLORREF> StripCell(int x, int y) {
    // The strip is loaded afresh from the resource, so the expected pixels do not depend on the
    // window's own copy.
    CBitmap strip;
    EXPECT_TRUE(strip.LoadBitmap(IDB_ENDMARKS));
    DibSurface surface(25, 11);
    CDC memory;
    memory.CreateCompatibleDC(&surface.Dc());
    CBitmap* old = memory.SelectObject(&strip);
    // These must be the two colours Paint sets, because a one-bit source takes its colours from
    // the target DC.
    surface.Dc().SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    surface.Dc().SetBkColor(::GetSysColor(COLOR_WINDOW));
    surface.Dc().BitBlt(0, 0, 25, 11, &memory, x, y, SRCCOPY);
    memory.SelectObject(old);
    std::vector<COLORREF> pixels;
    for (int j = 0; j < 11; ++j) {
        for (int i = 0; i < 25; ++i) pixels.push_back(surface.Pixel(i, j));
    }
    return pixels;
}

// Collects pixels row by row in the same order as StripCell, so the two lists can be compared
// directly.
std::vector<COLORREF> Cell(const DibSurface& surface, int x, int y) {
    std::vector<COLORREF> pixels;
    for (int j = 0; j < 11; ++j) {
        for (int i = 0; i < 25; ++i) pixels.push_back(surface.Pixel(x + i, y + j));
    }
    return pixels;
}

class EndmarksWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The parent lacks WS_VISIBLE, so nothing appears on screen; the tests call Paint on a
        // surface of their own instead of waiting for WM_PAINT.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 200, 100, nullptr,
                                      nullptr));
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE,
                                   CRect(0, 0, kWidth, kHeight), &m_parent, 41134));
    }
    void TearDown() override {
        // Destroying the parent destroys the child window too, while both C++ objects still exist.
        m_parent.DestroyWindow();
        DrainThreadMessages();
    }
    void Paint(DibSurface& surface) { m_wnd.Paint(&surface.Dc(), CRect(0, 0, kWidth, kHeight), true); }

    // Declared first, so it is constructed before the two window objects and destroyed after them.
    TestWinApp m_app;
    CWnd m_parent;
    CEndmarksWnd m_wnd;
};

TEST_F(EndmarksWndTest, ShowsTheFirstEndOfOneRowAndTheSecondEndOfAnother) {
    // The low byte gives first kind 1 and bits 16 to 23 give second kind 3; different values show
    // that the ends are not swapped.
    EXPECT_EQ(m_wnd.SendMessage(UM_SETCAPS, 0x00030001, 0), 0);
    EXPECT_EQ(m_wnd.GetFirstKind(), 1);
    EXPECT_EQ(m_wnd.GetSecondKind(), 3);
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    // The inner area starts at (2, 2); the cells one pixel below its top.
    EXPECT_EQ(Cell(surface, 2, 3), StripCell(2, 13 * 1 + 1));
    EXPECT_EQ(Cell(surface, 27, 3), StripCell(27, 13 * 3 + 1));
    // If rows 0 and 1 looked alike, the comparisons above could not tell whether the kind had been
    // used at all.
    EXPECT_NE(StripCell(2, 13 * 1 + 1), StripCell(2, 1));
}

TEST_F(EndmarksWndTest, KindsBeyondTheStripShowRowZero) {
    // The first kind is 0x10 = 16, the lowest value past the strip's rows 0 to 15, and the second
    // is 0xFF, the highest a byte can hold.
    m_wnd.SendMessage(UM_SETCAPS, 0x00FF0010, 0);
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    EXPECT_EQ(Cell(surface, 2, 3), StripCell(2, 1));
    EXPECT_EQ(Cell(surface, 27, 3), StripCell(27, 1));
}

TEST_F(EndmarksWndTest, DisabledShowsTheButtonFace) {
    DibSurface surface(kWidth, kHeight);
    m_wnd.Paint(&surface.Dc(), CRect(0, 0, kWidth, kHeight), false);
    // All 60 x 20 = 1200 pixels must match, which also rules out a frame around the disabled
    // window.
    EXPECT_EQ(surface.CountPixels(::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF), kWidth * kHeight);
}

class CommandRecorder : public CWnd {
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        id = LOWORD(wParam);
        handle = lParam;
        // TRUE marks the command as handled.
        return TRUE;
    }
    UINT id = 0;
    LPARAM handle = 0;
};

TEST(EndmarksWndClick, SendsItsOwnCommandWithItsHandle) {
    TestWinApp app;
    CommandRecorder parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CEndmarksWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent,
                             41134));
    // SendMessage returns only after the handler has run, so the parent's record can be checked at
    // once.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(parent.id, 41134u);
    EXPECT_EQ(parent.handle, reinterpret_cast<LPARAM>(wnd.m_hWnd));
    parent.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
