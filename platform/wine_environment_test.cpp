// Catches a broken Wine set-up before anything else is blamed: GDI raster operations,
// GDI+ alpha blending and window creation under the null graphics driver.
#include <windows.h>
#include <gdiplus.h>

#include "platform/testing/gtest_wine.h"

#include <cstdint>

namespace {

// A 32-bit top-down DIB section selected into a memory DC, cleared to white.
class DibSurface {
public:
    DibSurface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // The negative height stores the top row first, which lets pixel() index by y * m_width +
        // x; 32-bit rows have no padding.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
        for (int i = 0; i < width * height; ++i) m_bits[i] = 0x00FFFFFF;
    }
    ~DibSurface() {
        // GDI does not delete a bitmap properly while it is selected into a DC, so the old one
        // goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    DibSurface(const DibSurface&) = delete;
    DibSurface& operator=(const DibSurface&) = delete;

    HDC dc() const { return m_dc; }
    bool valid() const { return m_dc && m_bitmap && m_bits; }
    // 0x00RRGGBB as stored in the DIB.
    uint32_t pixel(int x, int y) const {
        // GDI may batch drawing calls; the flush completes them before the memory is read
        // directly.
        GdiFlush();
        // The top byte is no part of the colour and may differ with the drawing call, so it is
        // masked off.
        return m_bits[y * m_width + x] & 0x00FFFFFF;
    }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    uint32_t* m_bits = nullptr;
};

// Draws one line twice, first in red and then inverting, and checks its exact extent: x from 2 to
// 9 is painted, while x = 10 and the row above stay white.
TEST(WineEnvironment, GdiLineAndNotRop) {
    DibSurface surface(16, 8);
    ASSERT_TRUE(surface.valid());
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(surface.dc(), red);
    MoveToEx(surface.dc(), 2, 3, nullptr);
    LineTo(surface.dc(), 10, 3);  // end point exclusive
    for (int x = 2; x < 10; ++x) EXPECT_EQ(surface.pixel(x, 3), 0xFF0000u) << x;
    EXPECT_EQ(surface.pixel(10, 3), 0xFFFFFFu);
    EXPECT_EQ(surface.pixel(5, 2), 0xFFFFFFu);

    // R2_NOT inverts what is already there and ignores the pen's colour, so red 0xFF0000 turns
    // into cyan 0x00FFFF.
    SetROP2(surface.dc(), R2_NOT);
    MoveToEx(surface.dc(), 2, 3, nullptr);
    LineTo(surface.dc(), 10, 3);
    for (int x = 2; x < 10; ++x) EXPECT_EQ(surface.pixel(x, 3), 0x00FFFFu) << x;
    // The pen must leave the DC before it is deleted.
    SelectObject(surface.dc(), old);
    DeleteObject(red);
}

// Fills white with red at alpha 0x80, about half. Red stays 255, while green and blue fall to 255
// x (255 - 128) / 255 = 127, or 0x7F; the tolerance of 1 allows for rounding.
TEST(WineEnvironment, GdiPlusAlphaFillBlendsToHalf) {
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    ASSERT_EQ(Gdiplus::GdiplusStartup(&token, &input, nullptr), Gdiplus::Ok);
    {
        // The inner block ends the surface's life before GDI+ is shut down.
        DibSurface surface(8, 8);
        Gdiplus::GpGraphics* graphics = nullptr;
        ASSERT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(surface.dc(), &graphics), Gdiplus::Ok);
        Gdiplus::GpSolidFill* brush = nullptr;
        ASSERT_EQ(Gdiplus::DllExports::GdipCreateSolidFill(0x80FF0000, &brush), Gdiplus::Ok);
        EXPECT_EQ(Gdiplus::DllExports::GdipFillRectangleI(graphics, brush, 0, 0, 8, 8), Gdiplus::Ok);
        Gdiplus::DllExports::GdipDeleteBrush(brush);
        // The graphics object draws on the surface's DC, so it is deleted while that DC still
        // exists.
        Gdiplus::DllExports::GdipDeleteGraphics(graphics);
        const uint32_t p = surface.pixel(4, 4);
        EXPECT_EQ((p >> 16) & 0xFF, 0xFFu);
        EXPECT_NEAR(static_cast<int>((p >> 8) & 0xFF), 0x7F, 1);
        EXPECT_NEAR(static_cast<int>(p & 0xFF), 0x7F, 1);
    }
    Gdiplus::GdiplusShutdown(token);
}

// Takes a window through its whole life without showing it: class registration, creation,
// measuring and destruction.
TEST(WineEnvironment, WindowUnderNullDriver) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KestraneEnvTest";
    ASSERT_NE(RegisterClassA(&wc), 0);
    HWND wnd = CreateWindowA("KestraneEnvTest", "env", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr,
                             wc.hInstance, nullptr);
    ASSERT_NE(wnd, nullptr);
    RECT rc{};
    EXPECT_TRUE(GetWindowRect(wnd, &rc));
    // The window rectangle includes frame and caption, so its width is the 200 asked for at
    // creation.
    EXPECT_EQ(rc.right - rc.left, 200);
    EXPECT_TRUE(DestroyWindow(wnd));
    // A class can be unregistered only once its windows are gone, hence after DestroyWindow.
    UnregisterClassA("KestraneEnvTest", wc.hInstance);
}

}  // namespace
