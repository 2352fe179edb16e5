// Selection handles: the inverted 5 x 5 square of the drawing context and a shape's handles.
#include "shapes/DrawingContext.h"

#include "shapes/Mapper.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Turns whole units into 16.16 coordinates: 10 becomes 655360.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Rows top to bottom of a square of the surface: '#' black, '.' white, '?' anything else.
std::string Square(const DibSurface& s, int left, int top, int size) {
    // A size of 7 gives seven groups of seven characters, each closed by '|', so a failed
    // comparison prints as a readable picture.
    std::string rows;
    for (int y = top; y < top + size; ++y) {
        for (int x = left; x < left + size; ++x) {
            const COLORREF c = s.Pixel(x, y);
            rows += c == kBlack ? '#' : c == kWhite ? '.' : '?';
        }
        rows += '|';
    }
    return rows;
}

// Every test gets a fresh surface of 20 by 20 pixels and a mapper in its default state. The
// expected pixel positions rely on that mapper taking one document unit to one device pixel.
class DrawHandleTest : public ::testing::Test {
protected:
    DibSurface surface{20, 20};
    CMapper mapper;
};

TEST_F(DrawHandleTest, AnUnlockedHandleInvertsAFiveByFiveSquareCentredOnThePoint) {
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.DrawHandle(P(10, 10), false);
    // The window begins at 7, one pixel outside the handle, so the white border proves that pixels
    // 8 to 12 and no neighbours were inverted.
    EXPECT_EQ(Square(surface, 7, 7, 7),
              ".......|"
              ".#####.|"
              ".#####.|"
              ".#####.|"
              ".#####.|"
              ".#####.|"
              ".......|");
    EXPECT_EQ(surface.CountPixels(kBlack), 25);
}

TEST_F(DrawHandleTest, ALockedHandleInvertsEveryOtherPixel) {
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.DrawHandle(P(10, 10), true);
    const int black = surface.CountPixels(kBlack, 8, 8, 13, 13);
    // A checkerboard on 25 pixels has 12 or 13 of either colour, depending on which colour the
    // corners take. Both phases are accepted.
    EXPECT_TRUE(black == 12 || black == 13) << black;
    // The count over the whole surface equals the count in the square, so nothing was drawn
    // outside it.
    EXPECT_EQ(surface.CountPixels(kBlack), black);
    // Neighbours differ: a checkerboard.
    EXPECT_NE(surface.Pixel(10, 10), surface.Pixel(11, 10));
    EXPECT_NE(surface.Pixel(10, 10), surface.Pixel(10, 11));
    EXPECT_EQ(surface.Pixel(10, 10), surface.Pixel(11, 11));
}

TEST_F(DrawHandleTest, DrawingAHandleTwiceErasesIt) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        // The background is neither black nor white, so the test needs a true inversion: a handle
        // painted in a fixed colour would not bring RGB(10, 200, 30) back on the second draw.
        surface.Clear(RGB(10, 200, 30));
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.DrawHandle(P(6, 7), locked);
        EXPECT_GT(surface.CountPixels(RGB(10, 200, 30)), 0);
        EXPECT_LT(surface.CountPixels(RGB(10, 200, 30)), 20 * 20);
        dc.DrawHandle(P(6, 7), locked);
        EXPECT_EQ(surface.CountPixels(RGB(10, 200, 30)), 20 * 20);
    }
}

TEST_F(DrawHandleTest, TheDeviceContextIsLeftAsItWas) {
    CDC& dc = surface.Dc();
    // Unusual colours are set beforehand, so a context that put back GDI's defaults instead of the
    // earlier values would be noticed.
    dc.SetBkColor(RGB(1, 2, 3));
    dc.SetTextColor(RGB(4, 5, 6));
    HGDIOBJ brush = ::GetCurrentObject(dc.m_hDC, OBJ_BRUSH);
    CDrawingContext context(&dc, &mapper);
    context.DrawHandle(P(5, 5), true);
    EXPECT_EQ(dc.GetBkColor(), RGB(1, 2, 3));
    EXPECT_EQ(dc.GetTextColor(), RGB(4, 5, 6));
    EXPECT_EQ(::GetCurrentObject(dc.m_hDC, OBJ_BRUSH), brush);
}

TEST_F(DrawHandleTest, AShapeDrawsAHandleAtEveryHandlePoint) {
    // The points lie far enough apart that the 5 x 5 squares do not overlap. Inverting a shared
    // pixel twice would restore it and spoil the count of 75.
    CTestVertexShape shape({P(3, 3), P(15, 4), P(9, 16)});
    CDrawingContext dc(&surface.Dc(), &mapper);
    shape.DrawHandles(dc);
    EXPECT_EQ(surface.CountPixels(kBlack), 3 * 25);
    EXPECT_EQ(surface.CountPixels(kBlack, 1, 1, 6, 6), 25);
    EXPECT_EQ(surface.CountPixels(kBlack, 13, 2, 18, 7), 25);
    EXPECT_EQ(surface.CountPixels(kBlack, 7, 14, 12, 19), 25);

    // A locked shape shows the lock on every handle.
    surface.Clear(kWhite);
    // The surface is cleared before this second drawing because handles invert: drawn over the
    // first ones, they would erase part of them.
    shape.SetLocked(TRUE);
    shape.DrawHandles(dc);
    EXPECT_LT(surface.CountPixels(kBlack), 3 * 25);
    // Three checkerboards of at least 12 pixels give the lower bound of 36; three full squares
    // would give 75.
    EXPECT_GE(surface.CountPixels(kBlack), 3 * 12);
}

}  // namespace
