/*
 * Checks starting, repeating, stopping and restarting a session, using real GDI+ calls on a small
 * surface as well as the session's own flag.
 */
#include <afxwin.h>
#include <gdiplus.h>

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

namespace {

// Creating a graphics object needs a running GDI+, so success proves more than IsStarted does; the
// object is deleted at once, before the session can end.
bool CanDraw(CDC& dc) {
    Gdiplus::GpGraphics* graphics = nullptr;
    if (Gdiplus::DllExports::GdipCreateFromHDC(dc, &graphics) != Gdiplus::Ok) return false;
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    return true;
}

TEST(GdiplusSession, StartsOnceAndShutsDownOnce) {
    DibSurface surface(4, 4);
    GdiplusSession session;
    EXPECT_FALSE(session.IsStarted());
    session.Shutdown();  // harmless before start-up

    ASSERT_TRUE(session.Startup());
    EXPECT_TRUE(session.IsStarted());
    const ULONG_PTR token = session.GetToken();
    EXPECT_TRUE(session.Startup());  // already running: the same token
    EXPECT_EQ(session.GetToken(), token);
    EXPECT_TRUE(CanDraw(surface.Dc()));

    session.Shutdown();
    EXPECT_FALSE(session.IsStarted());
    session.Shutdown();
}

TEST(GdiplusSession, DestructorShutsDownARunningSession) {
    {
        GdiplusSession session;
        ASSERT_TRUE(session.Startup());
    }
    // Starts after the first session's destructor has run, so an earlier shutdown must not prevent
    // a new start.
    GdiplusSession again;
    ASSERT_TRUE(again.Startup());
    DibSurface surface(4, 4);
    EXPECT_TRUE(CanDraw(surface.Dc()));
}

TEST(GdiplusSession, FillsThroughTheFlatInterfaceWhileRunning) {
    GdiplusSession session;
    ASSERT_TRUE(session.Startup());
    DibSurface surface(8, 8);
    Gdiplus::GpGraphics* graphics = nullptr;
    ASSERT_EQ(Gdiplus::DllExports::GdipCreateFromHDC(surface.Dc(), &graphics), Gdiplus::Ok);
    Gdiplus::GpSolidFill* brush = nullptr;
    // The colour is ARGB: 0xFF0000FF is opaque blue, read back below as RGB(0, 0, 255).
    ASSERT_EQ(Gdiplus::DllExports::GdipCreateSolidFill(0xFF0000FF, &brush), Gdiplus::Ok);
    EXPECT_EQ(Gdiplus::DllExports::GdipFillRectangleI(graphics, brush, 2, 2, 4, 4), Gdiplus::Ok);
    Gdiplus::DllExports::GdipDeleteBrush(brush);
    Gdiplus::DllExports::GdipDeleteGraphics(graphics);
    // The 4 by 4 fill from (2, 2) covers 2 to 5 each way, so (3, 3) is inside and (1, 1) keeps the
    // white background.
    EXPECT_EQ(surface.Pixel(3, 3), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(1, 1), RGB(255, 255, 255));
}

}  // namespace
