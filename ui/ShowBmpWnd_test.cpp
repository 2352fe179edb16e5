// The bitmap box: where each placement puts the bitmap, and the bitmap it owns.
#include "ui/ShowBmpWnd.h"

#include "ui/RegisteredMessages.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

constexpr int kSize = 20;
const CRect kClient(0, 0, kSize, kSize);
constexpr COLORREF kRed = RGB(255, 0, 0);

// A solid red bitmap of the given size.
HBITMAP RedBitmap(int cx, int cy) {
    DibSurface source(cx, cy, kRed);
    HDC screen = ::GetDC(nullptr);
    // Made from the screen's DC because a fresh memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the red.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    ::ReleaseDC(nullptr, screen);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The previous object is put back before the DC is deleted, which leaves the bitmap free to be
    // selected elsewhere.
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(dc, 0, 0, cx, cy, source.Dc().m_hDC, 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // The caller owns the handle; the tests pass it on to the window with the update message.
    return bitmap;
}

// The top-left red pixel, or (-1, -1).
CPoint FirstRed(const DibSurface& s) {
    // Scans row by row from the top, so for a solid rectangle the first hit is its top-left
    // corner.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (s.Pixel(x, y) == kRed) return CPoint(x, y);
    return CPoint(-1, -1);
}

TEST(ShowBmpWnd, EachPlacementPutsTheBitmapInItsPlace) {
    TestWinApp app;
    // The inner area of a 20 x 20 box is (2, 2) to (17, 17): 15 x 15.
    struct Case { int mode; int cx; CPoint at; int count; };
    // Centring 5 pixels in the inner 15 gives 2 + (15 - 5) / 2 = 7. Placement 2 starts at the
    // window's origin, outside the inner area.
    const Case kCases[] = {
        {0, 4, {2, 2}, 16},
        {1, 5, {7, 7}, 25},
        {2, 4, {0, 0}, 16},
        {0, 30, {2, 2}, 15 * 15},  // never past the inner area's size
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        // The argument is one less than the placement, so 0 starts the box at placement 1.
        CShowBmpWnd wnd(0);
        EXPECT_EQ(wnd.GetMode(), 1);
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, kClient, nullptr, 0));
        wnd.SendMessage(UM_SHOWBMP_UPDATE, static_cast<WPARAM>(c.mode), reinterpret_cast<LPARAM>(RedBitmap(c.cx, c.cx)));
        EXPECT_EQ(wnd.GetMode(), c.mode);
        // A fill that is not red, so that only the bitmap's pixels are counted.
        DibSurface surface(kSize, kSize, RGB(1, 2, 3));
        wnd.Paint(&surface.Dc(), kClient, true);
        EXPECT_EQ(FirstRed(surface), c.at);
        EXPECT_EQ(surface.CountPixels(kRed), c.count);
        wnd.DestroyWindow();
    }
}

TEST(ShowBmpWnd, ANewBitmapReplacesAndDeletesTheOldOne) {
    TestWinApp app;
    // Starts at placement 0, by the same n + 1.
    CShowBmpWnd wnd(-1);
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, kClient, nullptr, 0));
    HBITMAP first = RedBitmap(2, 2);
    EXPECT_EQ(wnd.SendMessage(UM_SHOWBMP_UPDATE, 0, reinterpret_cast<LPARAM>(first)), 1);
    // Made while the first bitmap still exists, so the two handles are sure to differ.
    HBITMAP second = RedBitmap(3, 3);
    wnd.SendMessage(UM_SHOWBMP_UPDATE, 0, reinterpret_cast<LPARAM>(second));
    EXPECT_EQ(wnd.GetBitmapHandle(), second);
    // GetObjectType gives 0 for a handle that is no longer a GDI object, which shows that the
    // window deleted the first bitmap.
    EXPECT_EQ(::GetObjectType(first), 0u);
    wnd.DestroyWindow();
}

}  // namespace
