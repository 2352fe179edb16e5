// The framed box of the palette's line windows and the line-width window.
#include "ui/LineWnd.h"

#include "ui/RegisteredMessages.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kSilver = RGB(0xC0, 0xC0, 0xC0);

// '#' black, '.' white, 's' silver, '?' anything else.
std::string Row(const DibSurface& s, int y) {
    std::string row;
    for (int x = 0; x < s.Width(); ++x) {
        const COLORREF c = s.Pixel(x, y);
        row += c == kBlack ? '#' : c == kWhite ? '.' : c == kSilver ? 's' : '?';
    }
    return row;
}

TEST(LineWnd, DrawFrameDrawsBorderShadowAndWhiteInside) {
    // The ground colour is none that the box uses, so '?' marks a pixel left unpainted. The shadow
    // starts one pixel down and one pixel in, which spares the top right and bottom left corners.
    DibSurface surface(8, 7, RGB(1, 2, 3));
    CRect inner;
    CLineWnd::DrawFrame(&surface.Dc(), CRect(0, 0, 8, 7), inner, kBlack);
    EXPECT_EQ(inner, CRect(2, 2, 5, 4));
    const char* const picture[] = {
        "#######?",
        "#.....#s",
        "#.....#s",
        "#.....#s",
        "#.....#s",
        "#######s",
        "?sssssss",
    };
    for (int y = 0; y < 7; ++y) EXPECT_EQ(Row(surface, y), picture[y]) << "row " << y;
}

TEST(SepWnd, DrawsOneShadowLineAcrossTheMiddle) {
    DibSurface surface(10, 5, kWhite);
    CSepWnd::Paint(&surface.Dc(), CRect(0, 0, 10, 5));
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    // The middle row is 5 / 2 = 2 and the line covers columns 2 to 9, eight pixels. The second
    // count takes the whole surface, so the same total shows that nothing was drawn elsewhere.
    EXPECT_EQ(surface.CountPixels(shadow, 2, 2, 10, 3), 8);
    EXPECT_EQ(surface.CountPixels(shadow), 8);
}

struct WidthCase {
    int code;
    bool none;
    const char* label;
    int bar;
};

// The thickest bar here, 13, still fits the 19 inner rows of the 60 by 24 box, so bar is the
// thickness before any clamping.
const WidthCase kWidths[] = {
    {4, false, "4", 4},     {129, false, "H", 1}, {161, false, "0.5", 1}, {193, false, "0.75", 1},
    {4, true, "N4", 4},     {13, false, "13", 13}, {1, true, "N1", 1},
};

class LineWidthWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Parent and child are both visible: a hidden window collects no update region, and
        // NeedsPaint would then miss an Invalidate.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 24),
                                   &m_parent, 41132));
    }
    void TearDown() override {
        m_parent.DestroyWindow();
        DrainThreadMessages();
    }
    bool NeedsPaint() {
        CRect r;
        // The call neither erases nor validates, so asking leaves a pending paint in place.
        return m_wnd.GetUpdateRect(&r, FALSE) != FALSE;
    }

    TestWinApp m_app;
    CWnd m_parent;
    CLineWidthWnd m_wnd;
};

TEST_F(LineWidthWndTest, LabelAndBarFollowTheWidthCode) {
    for (const auto& c : kWidths) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(std::string(CLineWidthWnd::WidthLabel(c.code, c.none)), c.label);
        m_wnd.SendMessage(UM_LINEWIDTH_UPDATE, c.none ? 1 : 0, c.code);
        DibSurface surface(60, 24);
        m_wnd.Paint(&surface.Dc(), CRect(0, 0, 60, 24), true);
        // The bar crosses the whole inner width; the label sits in the middle.
        EXPECT_EQ(surface.CountPixels(kBlack, 2, 2, 3, 21), c.bar);
        // Column 56 is the last of the inner box, which spans columns 2 to 56; the label does not
        // reach either end, so only bar pixels are counted.
        EXPECT_EQ(surface.CountPixels(kBlack, 56, 2, 57, 21), c.bar);
    }
}

TEST_F(LineWidthWndTest, AWidthBeyondTheBoxFillsItAndStaysInside) {
    m_wnd.SendMessage(UM_LINEWIDTH_UPDATE, 0, 200);
    DibSurface surface(60, 24);
    m_wnd.Paint(&surface.Dc(), CRect(0, 0, 60, 24), true);
    // A thickness of 200 is cut to the 19 inner rows, 2 to 20. The shadow in row 23 must come
    // through untouched.
    EXPECT_EQ(surface.CountPixels(kBlack, 2, 2, 3, 21), 19);
    EXPECT_EQ(Row(surface, 23).substr(1, 58), std::string(58, 's'));
}

TEST_F(LineWidthWndTest, DisabledDrawsInTheShadowColour) {
    DibSurface surface(60, 24);
    m_wnd.Paint(&surface.Dc(), CRect(0, 0, 60, 24), false);
    // Pixel (0, 0) belongs to the border, which takes its colour from the enabled argument and not
    // from the window's own state.
    EXPECT_EQ(surface.Pixel(0, 0), ::GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF);
}

TEST_F(LineWidthWndTest, TheSameUpdateTwiceRepaintsOnce) {
    // Clears any paint left from creation, so the next check sees the update alone. The window
    // starts with width code 1, which makes 4 a change.
    m_wnd.ValidateRect(nullptr);
    EXPECT_EQ(m_wnd.SendMessage(UM_LINEWIDTH_UPDATE, 0, 4), 1);
    EXPECT_TRUE(NeedsPaint());
    m_wnd.ValidateRect(nullptr);
    EXPECT_EQ(m_wnd.SendMessage(UM_LINEWIDTH_UPDATE, 0, 4), 1);
    EXPECT_FALSE(NeedsPaint());
    // The width stays 4 and only the pen flag differs, which is enough for a repaint.
    m_wnd.SendMessage(UM_LINEWIDTH_UPDATE, 1, 4);
    EXPECT_TRUE(NeedsPaint());
    EXPECT_EQ(m_wnd.GetNone(), 1);
    EXPECT_EQ(m_wnd.GetWidthCode(), 4);
}

}  // namespace
