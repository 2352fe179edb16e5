// The tools' dotted frame: seen over white, black and the mid grey around the page, and gone when
// drawn a second time.
#include "view/tools/TrackingFrame.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <cstdlib>
#include <string>

namespace {

// How far a pixel moved from the background, as its largest channel change.
int Change(COLORREF pixel, COLORREF background) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        const int d = std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((background >> shift) & 0xFF));
        if (d > most) most = d;
    }
    return most;
}

// One row of the surface: '#' for a pixel changed by at least a quarter of the range, '.' for an
// unchanged one, '?' for anything between.
std::string Row(const DibSurface& surface, int y, COLORREF background) {
    std::string row;
    for (int x = 0; x < surface.Width(); ++x) {
        const int d = Change(surface.Pixel(x, y), background);
        row += d >= 64 ? '#' : d == 0 ? '.' : '?';
    }
    return row;
}

TEST(TrackingFrame, ShowsOverEveryGreyAndGoesWhenDrawnAgain) {
    struct Case { const char* name; COLORREF background; };
    const Case kBackgrounds[] = {
        {"white page", RGB(255, 255, 255)},
        {"black", RGB(0, 0, 0)},
        {"mid grey workspace", RGB(128, 128, 128)},
        {"just below mid grey", RGB(127, 127, 127)},
        {"light grey", RGB(192, 192, 192)},
    };
    for (const Case& c : kBackgrounds) {
        SCOPED_TRACE(c.name);
        DibSurface surface(10, 6, c.background);
        DrawTrackingFrame(&surface.Dc(), RECT{1, 1, 9, 5});
        EXPECT_EQ(Row(surface, 0, c.background), "..........");
        EXPECT_EQ(Row(surface, 1, c.background), ".#.#.#.#..");
        EXPECT_EQ(Row(surface, 2, c.background), "........#.");
        EXPECT_EQ(Row(surface, 3, c.background), ".#........");
        EXPECT_EQ(Row(surface, 4, c.background), "..#.#.#.#.");
        EXPECT_EQ(Row(surface, 5, c.background), "..........");
        DrawTrackingFrame(&surface.Dc(), RECT{1, 1, 9, 5});
        EXPECT_EQ(surface.CountPixels(c.background), 60);
    }
}

TEST(TrackingFrame, EmptyAndThinRectanglesTouchEachPixelOnce) {
    DibSurface surface(6, 4, RGB(128, 128, 128));
    DrawTrackingFrame(&surface.Dc(), RECT{3, 1, 3, 3});
    DrawTrackingFrame(&surface.Dc(), RECT{2, 2, 1, 3});
    EXPECT_EQ(surface.CountPixels(RGB(128, 128, 128)), 24);
    // A one-pixel-wide column is one edge, not two that cancel.
    DrawTrackingFrame(&surface.Dc(), RECT{2, 0, 3, 4});
    EXPECT_EQ(Row(surface, 0, RGB(128, 128, 128)), "..#...");
    EXPECT_EQ(Row(surface, 2, RGB(128, 128, 128)), "..#...");
    EXPECT_EQ(Row(surface, 1, RGB(128, 128, 128)), "......");
}

}  // namespace
