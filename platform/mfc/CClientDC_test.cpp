// The window DCs: each gets its DC from a window and gives it back when destroyed.
#include <afxwin.h>

#include "platform/testing/gtest_wine.h"

namespace {

// Copies of what the paint handler saw, because its CPaintDC is gone by the time a test looks.
struct PaintRecord {
    int paints = 0;
    RECT area{};
    bool erase = false;
};
// Global because the window procedure is a plain callback with no access to the running test; a
// test resets it before the paint it measures.
PaintRecord g_paint;

LRESULT CALLBACK PaintingProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        CPaintDC dc(hWnd);
        ++g_paint.paints;
        g_paint.area = dc.m_ps.rcPaint;
        g_paint.erase = dc.m_ps.fErase != FALSE;
        EXPECT_EQ(dc.m_hWnd, hWnd);
        EXPECT_EQ(WindowFromDC(dc), hWnd);
        dc.FillSolidRect(&dc.m_ps.rcPaint, RGB(255, 0, 0));
        return 0;
    }
    return DefWindowProcA(hWnd, message, wParam, lParam);
}

class TestWindow {
public:
    TestWindow() {
        WNDCLASSA wc{};
        wc.lpfnWndProc = PaintingProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(kClass, "dc test", WS_OVERLAPPEDWINDOW, 0, 0, 120, 90, nullptr, nullptr,
                               wc.hInstance, nullptr);
    }
    ~TestWindow() {
        // The window goes first: UnregisterClassA fails while a window of the class still exists.
        DestroyWindow(m_hWnd);
        UnregisterClassA(kClass, GetModuleHandleA(nullptr));
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return m_hWnd; }

private:
    static constexpr const char* kClass = "KestraneDCTest";
    HWND m_hWnd = nullptr;
};

TEST(WindowDC, ClientDCBelongsToTheWindowAndIsReleased) {
    TestWindow window;
    ASSERT_NE(window.Handle(), nullptr);
    // Declared outside the block so that the handle value can still be looked up after the wrapper
    // is destroyed.
    HDC seen = nullptr;
    {
        CClientDC dc(window.Handle());
        seen = dc.m_hDC;
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(dc.m_hWnd, window.Handle());
        EXPECT_EQ(dc.m_hAttribDC, seen);
        EXPECT_EQ(WindowFromDC(dc), window.Handle());
        // The lookup must return this very object, which shows that the constructor registered it
        // for the handle.
        EXPECT_EQ(CDC::FromHandle(seen), &dc);
        // The client DC's origin is the client area's.
        EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    }
    EXPECT_NE(CDC::FromHandle(seen), nullptr);  // no longer the destroyed wrapper: a temporary
    // Clears the temporary wrapper that the lookup above made.
    CDC::DeleteTempMap();
}

TEST(WindowDC, NullWindowGivesTheScreen) {
    // The nullptr_t overload takes this call; a bare nullptr would otherwise fit both HWND and
    // CWnd*.
    CClientDC screen(nullptr);
    EXPECT_NE(screen.m_hDC, nullptr);
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
    CWindowDC whole(nullptr);
    EXPECT_NE(whole.m_hDC, nullptr);
}

TEST(WindowDC, WindowDCCoversTheFrame) {
    TestWindow window;
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);  // a hidden window's DC clips everything
    CWindowDC dc(window.Handle());
    ASSERT_NE(dc.m_hDC, nullptr);
    EXPECT_EQ(dc.m_hWnd, window.Handle());
    CRect clip;
    dc.GetClipBox(&clip);
    RECT frame{};
    GetWindowRect(window.Handle(), &frame);
    // Compared with the window's real rectangle, not the 120 by 90 asked for, because Windows may
    // enforce a larger minimum size.
    EXPECT_EQ(clip.Width(), frame.right - frame.left);
    EXPECT_EQ(clip.Height(), frame.bottom - frame.top);
}

TEST(WindowDC, PaintDCPaintsTheInvalidAreaAndValidatesIt) {
    TestWindow window;
    ShowWindow(window.Handle(), SW_SHOWNOACTIVATE);
    // Lets the first full paint happen now, so that the reset below leaves only the second paint
    // to be counted.
    UpdateWindow(window.Handle());
    g_paint = {};
    // Right and bottom are exclusive, so the area is 20 by 13 pixels; it must lie inside the
    // client area or rcPaint would come back clipped.
    const RECT invalid{10, 12, 30, 25};
    InvalidateRect(window.Handle(), &invalid, TRUE);
    // UpdateWindow sends WM_PAINT straight to the procedure, so the record is filled when it
    // returns and no message loop is needed.
    UpdateWindow(window.Handle());
    EXPECT_EQ(g_paint.paints, 1);
    EXPECT_TRUE(EqualRect(&g_paint.area, &invalid));
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(window.Handle(), &left, FALSE));  // EndPaint validated it
}

}  // namespace
