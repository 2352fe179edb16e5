/*
 * Checks CDrawingContext by letting it paint on a small in-memory surface, then reading back
 * pixels, counts of a colour and the GDI objects it has made or selected. A test sets a pen or
 * fill model with SetPen or SetFill, strokes shapes or paints regions, and compares the result
 * with numbers worked out by hand. Coordinates go in as 16.16 fixed point, and one whole unit is
 * one pixel here. Patterns and gradients are looked up by index in a document, so tests of those
 * pass the fixture's document to the context. SetFill resets the pen, so a stroke that follows it
 * needs its own SetPen.
 */
#include "shapes/DrawingContext.h"

#include "shapes/DrawingPreferences.h"
#include "shapes/Mapper.h"
#include "shapes/ParallelModel.h"
#include "shapes/VxRectangle.h"
#include "platform/testing/DibTesting.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/ReferencePicture.h"
#include "platform/testing/gtest_wine.h"

#include <gdiplus.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);

// Whole pixels to 16.16 fixed point: P(2, 5) is {0x20000, 0x50000}. The largest whole number that
// fits in the 32 bits is 32767, which the tallest radial gradient case uses.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Kind 1 pens; style: dash index, alignment << 4, 0x40 | 0x80 for a blade pen.
PenModel ColourPen(COLORREF color, uint8_t width, uint8_t style = 0x10, int opacity = 255) {
    PenModel pen;
    pen.kind = 1;
    // For kind 1 the value is the colour itself, and a palette index such as 0x01000005 passes
    // through unchanged. For kind 2 the tests overwrite it with an index into the document's
    // patterns and gradients.
    pen.value = static_cast<intptr_t>(color);
    pen.width = width;
    pen.style = style;
    pen.opacity = opacity;
    return pen;
}

constexpr uint8_t kBlade = PenModel::kConstantThickness | PenModel::kButtEnds;
// Without the butt ends flag a pen of constant thickness gets round caps; the width code test
// checks this on the GDI pen.
constexpr uint8_t kRound = PenModel::kConstantThickness;

// Reads back what GDI holds for a pen. The structure suits extended pens, the kind that carry a
// type, an end cap and a brush style; it starts zeroed so that a field GDI does not fill reads as
// 0.
EXTLOGPEN PenOf(CPen& pen) {
    EXTLOGPEN info{};
    ::GetObjectA(pen.m_hObject, sizeof(info), &info);
    return info;
}

// googletest builds a new fixture for each test, so every test starts with its own surface, mapper
// and document. The GDI+ session is static and shared by the whole suite. Contexts are locals of
// the test bodies, so they are gone before the device context, mapper and document whose addresses
// they were given.
class DrawingContextTest : public ::testing::Test {
protected:
    // GDI+ has to be started before the first GDI+ object is made, and translucent pens and solid
    // fills use it. Once for the suite is enough.
    static void SetUpTestSuite() { s_gdiplus.Startup(); }
    // The preferences are one shared object that outlives the fixture. Without this reset,
    // hideLineStyles set by one test would make the dashes of later tests solid.
    void TearDown() override { DrawingPreferences::Current() = DrawingPreferences(); }

    // The row of a surface as a string: '#' for the colour, '.' for white, '?' for anything else.
    static std::string Row(const DibSurface& s, int y, COLORREF color, int from, int to) {
        // The range is half open: from 2 to 34 gives 32 characters, for the pixels 2 to 33.
        std::string row;
        for (int x = from; x < to; ++x) {
            const COLORREF c = s.Pixel(x, y);
            row += c == color ? '#' : c == kWhite ? '.' : '?';
        }
        return row;
    }

    static GdiplusSession s_gdiplus;
    DibSurface surface{40, 40};
    CMapper mapper;
    CTestShapeDocument document;
};
GdiplusSession DrawingContextTest::s_gdiplus;

// -- Attribute set-up ---------------------------------------------------------------------

TEST_F(DrawingContextTest, ConstructedWithDefaults) {
    CDrawingContext context(&surface.Dc(), &mapper);
    // -1 means no gradient, because 0 is a valid index: the first item added to a document gets
    // it.
    EXPECT_EQ(context.GetPenGradient(), -1);
    EXPECT_EQ(context.GetFillGradient(), -1);
    EXPECT_EQ(context.GetPosition(), LongPoint());
    EXPECT_FALSE(context.IsInPath());
    EXPECT_FALSE(context.IsPlainLines());
    EXPECT_EQ(context.GetTranslucentPen(), nullptr);
    // Without a document the dashes come from the default table; with one, from the document's own
    // table.
    EXPECT_EQ(context.GetPrim().GetDashTable(), DefaultDashTable());
    CDrawingContext withDocument(&surface.Dc(), &mapper, &document);
    EXPECT_EQ(withDocument.GetPrim().GetDashTable(), document.GetDashTable());
}

TEST_F(DrawingContextTest, PenOfWidthCodeZeroIsAOnePixelGeometricPen) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 0));
    const EXTLOGPEN pen = PenOf(context.GetGdiPen());
    // End caps exist only on geometric pens, so even the thinnest pen must be of that type. Width
    // code 0 becomes width 1, while code 3 further down stays 3.
    EXPECT_EQ(pen.elpPenStyle & PS_TYPE_MASK, static_cast<DWORD>(PS_GEOMETRIC));
    EXPECT_EQ(pen.elpPenStyle & PS_STYLE_MASK, static_cast<DWORD>(PS_SOLID));
    EXPECT_EQ(pen.elpPenStyle & PS_ENDCAP_MASK, static_cast<DWORD>(PS_ENDCAP_FLAT));
    EXPECT_EQ(pen.elpWidth, 1u);
    EXPECT_EQ(pen.elpColor, kRed);
    context.SetPen(ColourPen(kRed, 3, 0x10 | kRound));
    EXPECT_EQ(PenOf(context.GetGdiPen()).elpPenStyle & PS_ENDCAP_MASK, static_cast<DWORD>(PS_ENDCAP_ROUND));
    EXPECT_EQ(PenOf(context.GetGdiPen()).elpWidth, 3u);
}

TEST_F(DrawingContextTest, PaletteColoursReachGdiAsPaletteIndexes) {
    document.SetPaletteColor(5, RGB(0, 128, 255));
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    // A high byte of 1 marks a COLORREF as a palette index, here entry 5. The GDI pen and
    // GetPenColor keep the index; only ResolveColor turns it into the document's RGB, and it hands
    // a plain RGB back unchanged.
    context.SetPen(ColourPen(0x01000005, 1));
    EXPECT_EQ(PenOf(context.GetGdiPen()).elpColor, 0x01000005u);
    EXPECT_EQ(context.GetPenColor(), 0x01000005u);
    EXPECT_EQ(context.ResolveColor(0x01000005), RGB(0, 128, 255));
    EXPECT_EQ(context.ResolveColor(RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST_F(DrawingContextTest, OnlyATranslucentColourPenHasAGdiplusPen) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 1, 0x10, 255));
    EXPECT_EQ(context.GetTranslucentPen(), nullptr);
    // 255 is fully opaque, so 254 is the highest opacity that needs a GDI+ pen. Going back to 255
    // must also drop the pen made here, or later strokes would still be drawn with it.
    context.SetPen(ColourPen(kRed, 1, 0x10, 254));
    EXPECT_NE(context.GetTranslucentPen(), nullptr);
    context.SetPen(ColourPen(kRed, 1, 0x10, 255));
    EXPECT_EQ(context.GetTranslucentPen(), nullptr);
}

TEST_F(DrawingContextTest, GreyedPensAreSolidLightGrey) {
    CDrawingContext context(&surface.Dc(), &mapper);
    // Set before SetPen, because SetPen is what swaps in the grey: GetPen afterwards returns the
    // altered model, not the one passed in.
    context.m_greyed = true;
    // Dash index 5 sits in the low bits and alignment 2 in the bits above, so 0x25 must come back
    // as 0x20.
    context.SetPen(ColourPen(kRed, 2, 0x20 | 0x05));
    EXPECT_EQ(context.GetPen().kind, 1);
    EXPECT_EQ(static_cast<COLORREF>(context.GetPen().value), CDrawingContext::kGreyedColor);
    EXPECT_EQ(context.GetPen().style, 0x20);  // dash cleared, alignment kept
    EXPECT_FALSE(context.IsPenDashed());
    context.DrawLine(P(2, 10), P(30, 10));
    EXPECT_EQ(surface.Pixel(15, 10), RGB(210, 210, 210));
}

TEST_F(DrawingContextTest, PrintedPaletteColoursGoAsTheirRgb) {
    // A printer or a print preview holds no palette of the drawing's: a palette index would
    // find some other colour there.
    const COLORREF green = RGB(12, 200, 99);
    document.SetPaletteColor(3, green);
    surface.Dc().m_bPrinting = TRUE;
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetFill(FillModel(1, 0x01000003));
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgn(5, 20, 35, 35));
    context.PaintFillRegion(&region);
    EXPECT_EQ(surface.Pixel(20, 28), green);
    context.SetPen(ColourPen(0x01000003, 1));
    context.DrawLine(P(2, 10), P(30, 10));
    EXPECT_EQ(surface.Pixel(15, 10), green);
    // End marks are painted with brushes of their own: a filled arrow at each end, its tip region
    // all green (a dimension's arrowheads in Print Preview).
    context.DrawLine(P(2, 4), P(38, 4), 2, 2);
    EXPECT_GT(surface.CountPixels(green, 0, 0, 10, 9), 4);
    EXPECT_GT(surface.CountPixels(green, 30, 0, 40, 9), 4);
    // Every pixel of the 40 x 9 band must be white or green, 360 in all, so an arrowhead in any
    // third colour fails. The band stops at row 8, clear of the line drawn at y 10.
    EXPECT_EQ(surface.CountPixels(kWhite, 0, 0, 40, 9) + surface.CountPixels(green, 0, 0, 40, 9), 40 * 9);
}

TEST_F(DrawingContextTest, SelectingAFillResetsThePen) {
    CDrawingContext context(&surface.Dc(), &mapper);
    // Every field here is given a value of its own, and the opacity of 100 also makes a GDI+ pen,
    // so the test sees whether SetFill puts back the whole pen and drops both pen objects.
    context.SetPen(ColourPen(kRed, 4, 0x25, 100));
    context.SetFill(FillModel(1, kRed));
    const PenModel defaults;
    EXPECT_EQ(context.GetPen().kind, defaults.kind);
    EXPECT_EQ(context.GetPen().style, defaults.style);
    EXPECT_EQ(context.GetPen().width, defaults.width);
    EXPECT_EQ(context.GetPen().value, defaults.value);
    EXPECT_EQ(context.GetPen().opacity, defaults.opacity);
    EXPECT_EQ(context.GetGdiPen().m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(context.GetTranslucentPen(), nullptr);
}

// With no document there is no list for index 3 to point into. The pen then falls back to stock
// black and stays visible, while the fill falls back to the null brush and paints nothing.
TEST_F(DrawingContextTest, KindTwoPensAndFillsWithoutADocument) {
    CDrawingContext context(&surface.Dc(), &mapper);
    PenModel pen = ColourPen(kRed, 1);
    pen.kind = 2;
    pen.value = 3;
    context.SetPen(pen);
    EXPECT_EQ(context.GetGdiPen().m_hObject, ::GetStockObject(BLACK_PEN));
    EXPECT_EQ(context.GetPenBrush().m_hObject, ::GetStockObject(BLACK_BRUSH));
    context.SetFill(FillModel(2, 3));
    EXPECT_EQ(context.GetFillBrush().m_hObject, ::GetStockObject(NULL_BRUSH));
}

TEST_F(DrawingContextTest, GradientItemsBecomeGradientIndexes) {
    // The list starts empty, so the pattern becomes item 0 and the gradient item 1. Both kinds
    // share one list, and the context has to look at the item to know which it has.
    document.AddPattern(2, 2, {kRed, kWhite, kWhite, kRed});
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    PenModel pen = ColourPen(kRed, 3);
    pen.kind = 2;
    pen.value = gradient;
    context.SetPen(pen);
    EXPECT_EQ(context.GetPenGradient(), gradient);
    // A GDI pen cannot hold a gradient, so there is none; strokes with such a pen are painted by
    // other means, as the test of pattern and gradient pens shows.
    EXPECT_EQ(context.GetGdiPen().m_hObject, nullptr);
    pen.value = 0;  // the pattern
    context.SetPen(pen);
    // Choosing the pattern must clear the gradient index left by the previous pen, or the stroke
    // would still be painted as a gradient.
    EXPECT_EQ(context.GetPenGradient(), -1);
    EXPECT_NE(context.GetPenPattern().m_hObject, nullptr);
    EXPECT_EQ(PenOf(context.GetGdiPen()).elpBrushStyle, static_cast<UINT>(BS_PATTERN));
    pen.value = 9;  // outside the list
    context.SetPen(pen);
    EXPECT_EQ(context.GetGdiPen().m_hObject, ::GetStockObject(BLACK_PEN));
    context.SetFill(FillModel(2, gradient));
    EXPECT_EQ(context.GetFillGradient(), gradient);
    context.SetFill(FillModel(2, 0));
    EXPECT_EQ(context.GetFillGradient(), -1);
    EXPECT_NE(context.GetFillPattern().m_hObject, nullptr);
}

TEST_F(DrawingContextTest, FontHeightsAndAngles) {
    CDrawingContext context(&surface.Dc(), &mapper);
    LOGFONTA lf{};
    lstrcpyA(lf.lfFaceName, "Arial");
    lf.lfHeight = 0;  // a zero height after zooming becomes 1
    context.SetFont(lf, 0, false);
    LOGFONTA selected{};
    surface.Dc().GetCurrentFont()->GetLogFont(&selected);
    EXPECT_EQ(selected.lfHeight, 1);
    lf.lfHeight = -32;
    // The height is scaled by 72/96, so -32 becomes -24, and the negative sign is kept. The angle
    // is in 16.16 degrees, while GDI wants tenths of a degree: 45 << 16 gives 450.
    context.SetFont(lf, 45 << 16, false);
    surface.Dc().GetCurrentFont()->GetLogFont(&selected);
    EXPECT_EQ(selected.lfHeight, -24);  // 96 to 72 units per inch
    EXPECT_EQ(selected.lfEscapement, 450);
    EXPECT_EQ(selected.lfOrientation, 450);
    context.m_dimStandard = reinterpret_cast<const DimStandard*>(&document);
    // A percentage on top of the usual scaling, used when the last argument of SetFont is true:
    // -32 becomes -24 and then -12.
    context.m_toleranceTextScale = 50;
    // 0x1999 / 0x10000 is just under 0.1, so the angle is about -10.9998 tenths of a degree.
    // Cutting off the fraction would give -10; the expected -11 needs rounding.
    context.SetFont(lf, -(0x10000 + 0x1999), true);  // -1.1 degrees
    surface.Dc().GetCurrentFont()->GetLogFont(&selected);
    EXPECT_EQ(selected.lfHeight, -12);
    EXPECT_EQ(selected.lfEscapement, -11);
    // Takes the context's font out of the device context, which must be left with some other valid
    // font.
    context.ReleaseFont();
    EXPECT_NE(surface.Dc().GetCurrentFont()->m_hObject, nullptr);
    surface.Dc().GetCurrentFont()->GetLogFont(&selected);
    EXPECT_NE(selected.lfHeight, -12);
}

TEST_F(DrawingContextTest, IsRectVisibleUsesTheClipRegion) {
    CDrawingContext context(&surface.Dc(), &mapper);
    EXPECT_TRUE(context.IsRectVisible(LongRect(P(1, 1).x, P(1, 1).y, P(5, 5).x, P(5, 5).y)));
    // The rectangle starts at 50, past the 40 pixels of the surface, so nothing of it can show.
    EXPECT_FALSE(context.IsRectVisible(LongRect(P(50, 50).x, P(50, 50).y, P(60, 60).x, P(60, 60).y)));
    CRgn clip;
    context.GetClipRegion(clip);
    RECT box{};
    clip.GetRgnBox(&box);
    EXPECT_EQ(box.right, 40);
}

// -- Strokes ------------------------------------------------------------------------------

TEST_F(DrawingContextTest, DashStyleOneDrawsSixPixelsOnAndTwoOff) {
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetPen(ColourPen(kBlack, 1, 0x10 | 1));
    context.DrawLine(P(2, 5), P(34, 5));
    EXPECT_EQ(Row(surface, 5, kBlack, 2, 34), "######..######..######..######..");
    // A polyline continues its pattern across vertices.
    const LongPoint points[] = {P(2, 10), P(5, 10), P(34, 10)};
    // The vertex at x 5 falls inside the first dash: pixels 2 to 4 come from the first segment and
    // 5 to 7 from the second. If the pattern started again at the vertex, the first dash would be
    // 9 pixels long.
    context.DrawPolyline(points, 3, false);
    EXPECT_EQ(Row(surface, 10, kBlack, 2, 34), "######..######..######..######..");
}

TEST_F(DrawingContextTest, HideLineStylesMakesEveryStrokeSolid) {
    // Set before the pen is selected. The pen still asks for dash style 1, yet IsPenDashed is
    // false and all 32 pixels are painted.
    DrawingPreferences::Current().hideLineStyles = true;
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetPen(ColourPen(kBlack, 1, 0x10 | 1));
    EXPECT_FALSE(context.IsPenDashed());
    context.DrawLine(P(2, 5), P(34, 5));
    EXPECT_EQ(Row(surface, 5, kBlack, 2, 34), std::string(32, '#'));
}

TEST_F(DrawingContextTest, WideDashesPaintRuns) {
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetPen(ColourPen(kRed, 3, 0x10 | kBlade | 1));
    context.DrawLine(P(2, 10), P(34, 10));
    // The pattern keeps its 8 pixel period at width 3: dashes cover 2 to 7, 10 to 15 and 18 to 23.
    // Checking row 11 as well shows that the dash has thickness and is not a single row.
    EXPECT_EQ(surface.Pixel(4, 10), kRed);
    EXPECT_EQ(surface.Pixel(4, 11), kRed);
    EXPECT_EQ(surface.Pixel(24, 10), kWhite);  // 24, 25 are skipped in the third period
    EXPECT_EQ(surface.Pixel(20, 10), kRed);
}

TEST_F(DrawingContextTest, OutsideAlignedRectangleGrowsByHalfThePenWidth) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 6, 0x20 | kBlade));
    // A pen 6 wide reaches 3 to each side of its centre line. That line runs at 10 - 0x2FFFF /
    // 0x10000, just over 7, so the left band covers 4 to 9 and pixel 10, the edge itself, stays
    // white. One step more, 0x30000, would put the centre line exactly on 7.
    context.DrawRect(P(10, 10), P(30, 30), 0);
    // The outline lies outside the rectangle: its centre line runs 0x2FFFF outside the edges.
    for (int y : {12, 20, 28}) EXPECT_EQ(Row(surface, y, kBlack, 2, 38), "..######....................######..") << y;
    EXPECT_EQ(Row(surface, 5, kBlack, 2, 38), "..################################..");
    EXPECT_EQ(surface.Pixel(20, 3), kWhite);
    EXPECT_EQ(surface.Pixel(20, 9), kBlack);
    EXPECT_EQ(surface.Pixel(20, 10), kWhite);
}

TEST_F(DrawingContextTest, ThickBladePolylinesFillTheirJoints) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 6, 0x10 | kBlade));
    // With 3 pixels to each side, the first segment covers rows 27 to 32 as far as x 30, and the
    // second covers columns 27 to 32 as far down as y 30. Pixel (31, 31) lies beyond both, so only
    // the joint can paint it.
    const LongPoint points[] = {P(5, 30), P(30, 30), P(30, 5)};
    context.DrawPolyline(points, 3, false);
    // The outer corner square belongs to neither segment's rectangle; the joint polygon covers
    // its inner half.
    EXPECT_EQ(surface.Pixel(31, 31), kBlack);
    EXPECT_EQ(surface.Pixel(15, 30), kBlack);
    EXPECT_EQ(surface.Pixel(30, 15), kBlack);
    EXPECT_EQ(surface.Pixel(20, 20), kWhite);
}

TEST_F(DrawingContextTest, AOnePixelColourPenDrawsPlainLines) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 1));
    context.DrawLine(P(2, 4), P(20, 4));
    // Pixels 2 to 19 are painted: like GDI lines, it leaves out its last point. The position still
    // becomes P(20, 4), so a line continued from there starts on the pixel left out.
    EXPECT_EQ(Row(surface, 4, kRed, 0, 22), "..##################..");
    EXPECT_EQ(Row(surface, 5, kRed, 0, 22), std::string(22, '.'));
    EXPECT_EQ(context.GetPosition(), P(20, 4));
}

TEST_F(DrawingContextTest, ANoPenMovesWithoutDrawing) {
    CDrawingContext context(&surface.Dc(), &mapper);
    PenModel none;
    none.kind = 0;
    context.SetPen(none);
    // End marks are asked for too, and must not appear either. The position still moves, so
    // strokes that continue from it start in the right place.
    context.DrawLine(P(2, 4), P(20, 4), 2, 2);
    EXPECT_EQ(surface.CountPixels(kWhite), 40 * 40);
    EXPECT_EQ(context.GetPosition(), P(20, 4));
}

TEST_F(DrawingContextTest, TranslucentPensDrawThroughGdiplus) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 1, 0x10, 128));
    context.DrawLine(P(2, 10), P(30, 10));
    int half = 0;
    // Red at 128 of 255 over white leaves green at about 127, and the limits of 90 and 170 allow
    // for smoothing. Three rows are searched because GDI+ may place or spread the line slightly
    // differently from GDI; 15 of the 20 columns are enough.
    for (int y = 9; y <= 11; ++y)
        for (int x = 5; x < 25; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            if (GetRValue(c) == 255 && GetGValue(c) > 90 && GetGValue(c) < 170) ++half;
        }
    EXPECT_GE(half, 15);
    // A pixel of full red would mean that the line had also been drawn opaque.
    EXPECT_EQ(surface.CountPixels(kRed), 0);
}

TEST_F(DrawingContextTest, EllipsesAndArcs) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 1));
    context.StrokeEllipse(P(20, 20), P(10, 10), 0);
    EXPECT_EQ(surface.Pixel(20, 20), kWhite);
    // The three boxes lie around the rim at the right (x 30), the top (y 10) and the left (x 10),
    // each with a pixel or so to spare.
    EXPECT_GT(surface.CountPixels(kBlack, 29, 18, 32, 23), 0);
    EXPECT_GT(surface.CountPixels(kBlack, 18, 9, 23, 12), 0);
    EXPECT_GT(surface.CountPixels(kBlack, 8, 18, 11, 23), 0);
    surface.Clear(kWhite);
    // A quarter from the right (0 degrees) to the top (90 degrees), counter-clockwise on screen.
    context.DrawArc(P(20, 20), P(10, 10), P(30, 20), P(20, 10), 1, 0);
    EXPECT_GT(surface.CountPixels(kBlack, 20, 8, 32, 20), 5);
    // The quarter arc may touch only the upper right. These two boxes cover the lower half and the
    // left side, so an arc that ran the long way round would show up here.
    EXPECT_EQ(surface.CountPixels(kBlack, 0, 21, 40, 40), 0);
    EXPECT_EQ(surface.CountPixels(kBlack, 0, 0, 19, 40), 0);
}

TEST_F(DrawingContextTest, ThickArcsPaintABand) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 4, 0x10, 200));  // translucent: no GDI path
    context.StrokeEllipse(P(20, 20), P(12, 12), 0);
    // The band is 4 wide around radius 12, so it runs from radius 10 to 14. Along row 20 that is x
    // 30 to 34: 32 is inside it, 27 is short of it and 36 is beyond it.
    EXPECT_EQ(surface.Pixel(20, 20), kWhite);
    EXPECT_NE(surface.Pixel(32, 20), kWhite);
    EXPECT_NE(surface.Pixel(20, 8), kWhite);
    EXPECT_EQ(surface.Pixel(36, 20), kWhite);
    EXPECT_EQ(surface.Pixel(27, 20), kWhite);
}

TEST_F(DrawingContextTest, RoundRectanglesStrokeSidesAndCorners) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 1));
    context.DrawRoundRect(P(5, 5), P(35, 35), P(6, 6), 0);
    EXPECT_EQ(surface.Pixel(20, 5), kBlack);
    EXPECT_EQ(surface.Pixel(35, 20), kBlack);
    EXPECT_EQ(surface.Pixel(5, 5), kWhite);  // the corner is rounded off
    EXPECT_GT(surface.CountPixels(kBlack, 5, 5, 10, 10), 2);
    EXPECT_EQ(surface.Pixel(20, 20), kWhite);
}

TEST_F(DrawingContextTest, BezierCurvesAndADot) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 1));
    // Four equal points make a curve of no length, which must still leave exactly one pixel.
    context.DrawBezier(P(20, 20), P(20, 20), P(20, 20), P(20, 20));
    EXPECT_EQ(surface.CountPixels(kBlack), 1);
    surface.Clear(kWhite);
    // At its middle the curve is at x (2 + 3*2 + 3*38 + 38) / 8 = 20 and y (30 + 3*2 + 3*2 + 30) /
    // 8 = 9, well short of the control points at y 2.
    context.DrawBezier(P(2, 30), P(2, 2), P(38, 2), P(38, 30));
    EXPECT_GT(surface.CountPixels(kBlack, 18, 6, 22, 12), 0);  // the top of the curve, near y 9
    // The space between the two ends stays white, so the curve is neither closed nor filled.
    EXPECT_EQ(surface.CountPixels(kBlack, 10, 20, 30, 40), 0);
    EXPECT_EQ(context.GetPosition(), P(38, 30));
}

TEST_F(DrawingContextTest, ParallelLinesStrokeBothSidesAndCaps) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.SetPen(ColourPen(kBlack, 1));
    ParallelModel model;
    model.width = 10 << 16;
    model.endCaps = 3;
    context.DrawParallelLine(P(5, 20), P(35, 20), model);
    // A width of 10 puts the sides 5 above and below the centre line, at y 15 and 25. Each box is
    // 28 columns wide, so 28 black pixels mean exactly one per column.
    EXPECT_EQ(surface.CountPixels(kBlack, 6, 14, 34, 17), 28);
    EXPECT_EQ(surface.CountPixels(kBlack, 6, 24, 34, 27), 28);
    // The cap joins the two sides at the start, near x 5. The box keeps to rows 17 to 23 so that
    // the sides themselves are not counted.
    EXPECT_GT(surface.CountPixels(kBlack, 4, 17, 7, 24), 4);
    EXPECT_EQ(surface.Pixel(20, 20), kWhite);
}

// -- End marks ----------------------------------------------------------------------------

TEST_F(DrawingContextTest, AllEndMarksAtTheSizesOfTheirPenWidth) {
    DibSurface marks(160, 84);
    CDrawingContext context(&marks.Dc(), &mapper);
    context.SetPen(ColourPen(kRed, 2));
    for (int code = 1; code <= 15; ++code) {
        // Five cells of 32 x 28 to a row, filling the 160 x 84 surface. Code 7 has x = (6 % 5) *
        // 32 = 32 and y = (6 / 5) * 28 = 28, so its line runs from (36, 50) to (56, 36), with the
        // mark at the upper right end.
        const int x = ((code - 1) % 5) * 32;
        const int y = ((code - 1) / 5) * 28;
        context.DrawLine(P(x + 4, y + 22), P(x + 24, y + 8), 0, static_cast<int16_t>(code));
    }
    EXPECT_EQ(CompareWithReferencePicture(marks, "shapes", "EndMarks.png"), 0);
}

TEST_F(DrawingContextTest, GreyedContextsDrawNoEndMarks) {
    CDrawingContext context(&surface.Dc(), &mapper);
    context.m_greyed = true;
    context.SetPen(ColourPen(kRed, 1));
    // The line is 25 long and each filled arrow would take 5 of it, which leaves 15 grey pixels.
    context.DrawLine(P(5, 20), P(30, 20), 2, 2);
    // The line is still set back for its marks: 10 to 25.
    EXPECT_EQ(surface.CountPixels(RGB(210, 210, 210)), 15);
    EXPECT_EQ(surface.CountPixels(kWhite), 40 * 40 - 15);
}

TEST_F(DrawingContextTest, MarksFromThePenAndSetBacks) {
    CDrawingContext context(&surface.Dc(), &mapper);
    PenModel pen = ColourPen(kBlack, 1);
    // The low four bits hold the mark for the first point and the next four the mark for the last.
    // They count only where the draw call passes kMarkFromPen.
    pen.ends = 0x20;  // no mark at the first point, a filled arrow at the last
    context.SetPen(pen);
    context.DrawLine(P(2, 20), P(30, 20), CDrawingContext::kMarkFromPen, CDrawingContext::kMarkFromPen);
    // The filled arrow (L 5, H 3) ends at the tip; the line stops where the arrow begins.
    EXPECT_EQ(surface.Pixel(29, 20), kBlack);  // polygons leave out their right edge
    EXPECT_EQ(surface.Pixel(31, 20), kWhite);
    // The arrow runs back from its tip at 30 to 25 and widens to 3 on each side. At x 26, 4 back
    // from the tip, it is 3 * 4 / 5 = 2.4 to each side, so rows 18 and 22 are inside it.
    EXPECT_EQ(surface.Pixel(26, 18), kBlack);
    EXPECT_EQ(surface.Pixel(26, 22), kBlack);
    EXPECT_EQ(surface.Pixel(2, 20), kBlack);
    EXPECT_EQ(surface.Pixel(2, 18), kWhite);
}

// -- Painted regions ----------------------------------------------------------------------

TEST_F(DrawingContextTest, TranslucentFillGivesHalfIntensity) {
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetFill(FillModel(1, kRed, 128));
    CRgn region;
    region.CreateRectRgn(5, 5, 15, 15);
    context.PaintFillRegion(&region);
    const COLORREF c = surface.Pixel(10, 10);
    EXPECT_EQ(GetRValue(c), 255);
    // 255 * (1 - 128 / 255) is 127; the tolerance of 1 leaves room for rounding in the blend.
    EXPECT_NEAR(GetGValue(c), 127, 1);
    EXPECT_NEAR(GetBValue(c), 127, 1);
    EXPECT_EQ(surface.Pixel(4, 4), kWhite);
    // GDI regions leave out their right and bottom edges: 5 to 15 covers pixels 5 to 14, hence the
    // 100 red pixels counted below.
    EXPECT_EQ(surface.Pixel(15, 15), kWhite);
    // Opaque fills also go through GDI+.
    context.SetFill(FillModel(1, kRed, 255));
    context.PaintFillRegion(&region);
    EXPECT_EQ(surface.Pixel(10, 10), kRed);
    EXPECT_EQ(surface.CountPixels(kRed), 100);
}

TEST_F(DrawingContextTest, PaletteFillsResolveThroughTheDocumentPalette) {
    document.SetPaletteColor(3, RGB(0, 200, 0));
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    // A GDI+ colour is plain ARGB and has no form for a palette index, so the context must look
    // entry 3 up in the document before it paints.
    context.SetFill(FillModel(1, 0x01000003));
    CRgn region;
    region.CreateRectRgn(0, 0, 4, 4);
    context.PaintFillRegion(&region);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(0, 200, 0));
}

TEST_F(DrawingContextTest, GreyedAndHiddenFillsPaintNothing) {
    CRgn region;
    region.CreateRectRgn(5, 5, 15, 15);
    {
        CDrawingContext context(&surface.Dc(), &mapper, &document);
        context.m_greyed = true;
        context.SetFill(FillModel(1, kRed));
        context.PaintFillRegion(&region);
    }
    {
        document.hideFills = true;
        CDrawingContext context(&surface.Dc(), &mapper, &document);
        context.SetFill(FillModel(1, kRed));
        context.PaintFillRegion(&region);
        // Hide Fills leaves pens alone.
        context.SetPen(ColourPen(kRed, 1));
        context.PaintPenRegion(&region);
    }
    EXPECT_EQ(surface.CountPixels(kRed), 100);
    surface.Clear(kWhite);
    // Fills are allowed again, so that kind 0 is the only reason for the region to stay white.
    document.hideFills = false;
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetFill(FillModel(0, 0));
    context.PaintFillRegion(&region);
    EXPECT_EQ(surface.CountPixels(kWhite), 40 * 40);
}

TEST_F(DrawingContextTest, APolygonFarLargerThanTheDeviceMakesOnlyTheRegionThatShows) {
    // A turned box some 50,000 pixels across, one edge crossing the 40 x 40 surface aslant.
    const LongPoint box[] = {P(-20000, -16493), P(20000, 16507), P(-5000, 30000), P(-30000, 0)};
    CDrawingContext context(&surface.Dc(), &mapper);
    CRgn showing;
    // True means that the region was made from the polygon cut down to the surroundings of the
    // surface. False, as for the small square at the end, means that nothing was cut and the
    // caller should go through a path instead.
    ASSERT_TRUE(context.MakeShowingPolygonRegion(showing, box, 4));
    RECT bounds{};
    ASSERT_NE(showing.GetRgnBox(&bounds), ERROR);
    // The cut leaves a margin of 16 pixels around the 40 x 40 surface, so the bounds must lie
    // between -16 and 56.
    EXPECT_GE(bounds.left, -16);
    EXPECT_GE(bounds.top, -16);
    EXPECT_LE(bounds.right, 56);
    EXPECT_LE(bounds.bottom, 56);
    // On the surface it is the path's own region, but for the rounding of where the cut crosses the
    // edge: at most a pixel a row along it.
    ASSERT_TRUE(context.BeginPath());
    // Starting at the last corner and then drawing to all four ends the figure where it began.
    context.MoveTo(box[3]);
    for (const LongPoint& p : box) context.LineTo(p);
    CRgn whole;
    ASSERT_TRUE(context.EndPathToRegion(&whole));
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) differing += showing.PtInRegion(x, y) != whole.PtInRegion(x, y) ? 1 : 0;
    }
    EXPECT_LE(differing, 40);
    // The first edge rises 33000 over 40000, a slope of 0.825, and passes x 0 at y -16493 + 16500
    // = 7 and x 39 at about y 39. The polygon lies below it, so the lower left corner is inside
    // and the upper right one outside.
    EXPECT_TRUE(showing.PtInRegion(0, 39));
    EXPECT_FALSE(showing.PtInRegion(39, 0));
    // One near the surface is left to the path.
    const LongPoint within[] = {P(5, 5), P(35, 5), P(35, 35), P(5, 35)};
    EXPECT_FALSE(context.MakeShowingPolygonRegion(showing, within, 4));
}

TEST_F(DrawingContextTest, GradientFillCoversExactlyThePathInterior) {
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetPen(ColourPen(kBlack, 1));
    ASSERT_TRUE(context.BeginPath());
    EXPECT_TRUE(context.IsInPath());
    const LongPoint triangle[] = {P(5, 5), P(35, 5), P(5, 35)};
    context.MoveTo(triangle[0]);
    context.LineTo(triangle[1]);
    // The third side is not drawn: turning a path into a region closes an open figure by itself.
    context.LineTo(triangle[2]);
    CRgn region;
    ASSERT_TRUE(context.EndPathToRegion(&region));
    EXPECT_FALSE(context.IsInPath());
    context.SetFill(FillModel(2, gradient));
    ASSERT_EQ(context.GetFillGradient(), gradient);
    context.PaintFillRegion(&region);
    int inside = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool in = region.PtInRegion(x, y) != FALSE;
            const COLORREF c = surface.Pixel(x, y);
            if (in) {
                ++inside;
                EXPECT_NE(c, kWhite) << x << "," << y;
                // Every mix of red and blue has no green. A border pixel blended with the white
                // background would have some, so this also checks that the edge is not smoothed.
                EXPECT_EQ(GetGValue(c), 0) << x << "," << y;
            } else {
                EXPECT_EQ(c, kWhite) << x << "," << y;
            }
        }
    // The triangle is half of a 30 x 30 square, about 450 pixels. The check keeps an empty region
    // from passing the loop above unnoticed.
    EXPECT_GT(inside, 300);
    // Red at the top, blue at the bottom.
    EXPECT_GT(GetRValue(surface.Pixel(8, 6)), GetBValue(surface.Pixel(8, 6)));
    EXPECT_GT(GetBValue(surface.Pixel(6, 32)), GetRValue(surface.Pixel(6, 32)));
}

// A radial gradient over a rectangle far taller than what shows: its circle is thousands of pixels
// across (one handed whole to the system's drawing ended the program), and only the part that shows
// is painted, coloured as the system colours a circle small enough to be handed to it: the rows
// near the top of rectangles either side of that size agree.
TEST_F(DrawingContextTest, ARadialGradientOverAShapeFarTallerThanTheWindowPaintsOnlyWhatShows) {
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    document.GetGradientTable()[gradient].m_bRadial = 1;
    struct Case {
        const char* name;
        int height;
    };
    // The first two heights lie on either side of the size at which the way of drawing changes,
    // and their colours are compared after the loop. The third is the tallest whole number that
    // 16.16 can hold.
    const Case cases[] = {
        {"a circle the system draws", 3700},
        {"a circle computed over what shows", 4000},
        {"32,767 tall, as the damaged symbol", 32767},
    };
    std::vector<COLORREF> rims;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Clear(kWhite);
        CVxRectangle rect(1);
        const LongRect box(P(5, 0).x, 0, P(35, 0).x, P(0, c.height).y);
        for (int i = 0; i < 4; ++i) rect.SetVertex(i, box.GetCorner(i));
        rect.SetFill(FillModel(2, gradient));
        rect.UpdateExtent();
        {
            CDrawingContext context(&surface.Dc(), &mapper, &document);
            context.SetPen(PenModel());
            rect.DrawFill(context);
        }
        // The box covers columns 5 to 34, so the strips beside it must stay white and no pixel
        // between them may be missed.
        EXPECT_EQ(surface.CountPixels(kWhite, 0, 0, 5, 40), 5 * 40);
        EXPECT_EQ(surface.CountPixels(kWhite, 35, 0, 40, 40), 5 * 40);
        EXPECT_EQ(surface.CountPixels(kWhite, 5, 0, 35, 40), 0);
        // Near the rim: mostly the first colour.
        const COLORREF at = surface.Pixel(20, 20);
        // At height 3700 the centre is at y 1850, so row 20 is 1830 away from it, about 1% of the
        // way in from the rim. The first colour belongs to the rim and the second to the centre.
        EXPECT_GT(GetRValue(at), 200) << std::hex << at;
        EXPECT_LT(GetBValue(at), 55) << std::hex << at;
        rims.push_back(at);
    }
    // The shifts 0, 8 and 16 pick red, green and blue out of the COLORREF. Row 20 is about 1% in
    // at both heights, so the two ways of drawing should differ by rounding only.
    for (int channel = 0; channel < 24; channel += 8)
        EXPECT_NEAR(static_cast<int>((rims[0] >> channel) & 0xFF), static_cast<int>((rims[1] >> channel) & 0xFF), 6);
    // Scrolled to the middle of the tallest: the centre's colour shows there.
    surface.Clear(kWhite);
    // Row 0 now shows y 16000, and row 20 shows y 16020. The centre is near y 16383, some 363 away
    // out of a half height of 16383, so the colour there is almost pure blue.
    surface.Dc().SetViewportOrg(0, -16000);
    CVxRectangle tall(1);
    const LongRect box(P(5, 0).x, 0, P(35, 0).x, P(0, 32767).y);
    for (int i = 0; i < 4; ++i) tall.SetVertex(i, box.GetCorner(i));
    tall.SetFill(FillModel(2, gradient));
    tall.UpdateExtent();
    {
        CDrawingContext context(&surface.Dc(), &mapper, &document);
        context.SetPen(PenModel());
        tall.DrawFill(context);
    }
    surface.Dc().SetViewportOrg(0, 0);
    EXPECT_EQ(surface.CountPixels(kWhite, 5, 0, 35, 40), 0);
    EXPECT_GT(GetBValue(surface.Pixel(20, 20)), 200) << std::hex << surface.Pixel(20, 20);
}

TEST_F(DrawingContextTest, PatternFillsOfNeighbouringRegionsLineUp) {
    const int pattern = document.AddPattern(4, 1, {kRed, kWhite, kWhite, kWhite});
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetFill(FillModel(2, pattern));
    CRgn left;
    CRgn right;
    left.CreateRectRgn(1, 1, 10, 5);
    right.CreateRectRgn(10, 1, 23, 5);
    context.PaintFillRegion(&left);
    context.PaintFillRegion(&right);
    // Red falls on every multiple of 4 in both regions, so the tiles are counted from the device
    // origin. Counted from each region's own left edge, red would fall on 1, 5 and 9 and then
    // again on 10.
    EXPECT_EQ(Row(surface, 2, kRed, 0, 24), "....#...#...#...#...#...");
    EXPECT_EQ(Row(surface, 0, kRed, 0, 24), std::string(24, '.'));
}

// The print preview records each page in a metafile: its patterns and gradients must come back
// when the page is played, where a metafile for other programs gets the brush's colour alone.
TEST_F(DrawingContextTest, PagesRecordedForThePreviewKeepPatternsAndGradients) {
    const int pattern = document.AddPattern(2, 1, {kRed, kWhite});
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    for (const bool printing : {true, false}) {
        SCOPED_TRACE(printing);
        // The frame of an enhanced metafile is given in hundredths of a millimetre, and an inch
        // has 2540 of them. At 96 dots per inch, 40 pixels come to 40 * 2540 / 96 = 1058.
        const RECT frame = {0, 0, 40 * 2540 / ::GetDeviceCaps(surface.Dc().m_hDC, LOGPIXELSX),
                            40 * 2540 / ::GetDeviceCaps(surface.Dc().m_hDC, LOGPIXELSY)};
        HDC recording = ::CreateEnhMetaFileA(surface.Dc().m_hDC, nullptr, &frame, nullptr);
        ASSERT_NE(recording, nullptr);
        {
            CDC dc;
            // An MFC device context holds two handles: drawing goes to the output handle, here the
            // recording, while questions about the device are answered by the attribute handle,
            // here the surface.
            dc.SetOutputDC(recording);
            dc.SetAttribDC(surface.Dc().m_hDC);
            // This flag alone tells the two passes apart: set, the page keeps patterns and
            // gradients; clear, a fill is recorded as one plain colour.
            dc.m_bPrinting = printing;
            {
                // The context lives in a block of its own so that it is destroyed while the device
                // context still has both handles.
                CDrawingContext context(&dc, &mapper, &document);
                CRgn top;
                CRgn bottom;
                top.CreateRectRgn(0, 0, 40, 10);
                bottom.CreateRectRgn(0, 20, 40, 40);
                context.SetFill(FillModel(2, pattern));
                context.PaintFillRegion(&top);
                context.SetFill(FillModel(2, gradient));
                context.PaintFillRegion(&bottom);
            }
            // The CDC destructor deletes the output handle it still holds. The recording has to
            // stay open until CloseEnhMetaFile turns it into a metafile, so it is let go first.
            dc.ReleaseOutputDC();
            dc.ReleaseAttribDC();
        }
        HENHMETAFILE page = ::CloseEnhMetaFile(recording);
        ASSERT_NE(page, nullptr);
        DibSurface played(40, 40);
        const RECT target = {0, 0, 40, 40};
        ASSERT_TRUE(::PlayEnhMetaFile(played.Dc().m_hDC, page, &target));
        ::DeleteEnhMetaFile(page);
        // Rows 2 to 7 lie inside the patterned strip of rows 0 to 9, clear of its edges.
        const int red = played.CountPixels(kRed, 0, 2, 40, 8);
        const int black = played.CountPixels(kBlack, 0, 2, 40, 8);
        if (printing) {
            EXPECT_GT(red, 0);
            EXPECT_EQ(black, 0);
            // Red fading to blue, top to bottom.
            EXPECT_GT(GetRValue(played.Pixel(20, 22)), GetBValue(played.Pixel(20, 22)));
            EXPECT_GT(GetBValue(played.Pixel(20, 38)), GetRValue(played.Pixel(20, 38)));
        } else {
            // Without the printing flag the gradient comes back as one flat colour, so a row near
            // its top equals one near its bottom.
            EXPECT_EQ(played.Pixel(20, 22), played.Pixel(20, 38));
        }
    }
}

TEST_F(DrawingContextTest, OwnedPatternFillsPaintTheirBitmap) {
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down; it is 2 pixels wide and 1 high, with 32 bits
    // to a pixel.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 2, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // A DIB pixel is laid out as 0xRRGGBB, so 0x0000FF is blue, whereas the same number as a
    // COLORREF would be red.
    static_cast<uint32_t*>(bits)[0] = 0x0000FF;  // blue, then black
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    FillModel fill;
    fill.AdoptBitmap(section);
    context.SetFill(fill);
    CRgn region;
    region.CreateRectRgn(0, 0, 6, 1);
    context.PaintFillRegion(&region);
    // Blue and black alternate, the black showing as '?'. The region ends at x 6, so the last
    // pixel is still white.
    EXPECT_EQ(Row(surface, 0, RGB(0, 0, 255), 0, 7), "#?#?#?.");
}

TEST_F(DrawingContextTest, PatternAndGradientPensPaintTheirStrokes) {
    const int pattern = document.AddPattern(2, 1, {kRed, kBlack});
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    PenModel pen = ColourPen(kRed, 4, 0x10 | kBlade);
    pen.kind = 2;
    pen.value = pattern;
    context.SetPen(pen);
    context.DrawLine(P(4, 10), P(36, 10));
    // The pattern is red and black, 2 wide, counted from the device origin: even columns are red
    // and odd ones black, which Row shows as '?'.
    EXPECT_EQ(Row(surface, 10, kRed, 8, 16), "#?#?#?#?");
    pen.value = gradient;
    context.SetPen(pen);
    context.DrawRect(P(6, 20), P(34, 34), 0);
    EXPECT_NE(surface.Pixel(20, 20), kWhite);
    EXPECT_NE(surface.Pixel(6, 28), kWhite);
    // The gradient colours the outline only; the inside of the rectangle stays white.
    EXPECT_EQ(surface.Pixel(20, 27), kWhite);
}

TEST_F(DrawingContextTest, DashedEllipsesLeaveGaps) {
    CDrawingContext context(&surface.Dc(), &mapper, &document);
    context.SetPen(ColourPen(kBlack, 1, 0x10 | 4));  // 48 on, 4 off
    context.StrokeEllipse(P(20, 20), P(15, 15), 0);
    const int dashed = surface.CountPixels(kBlack);
    surface.Clear(kWhite);
    context.SetPen(ColourPen(kBlack, 1, 0x10));
    context.StrokeEllipse(P(20, 20), P(15, 15), 0);
    const int solid = surface.CountPixels(kBlack);
    EXPECT_GT(dashed, solid / 2);
    // The outline is about 94 long (2 * pi * 15). With 48 on and 4 off there is one gap, and the
    // second dash is cut short where the ellipse ends. Only a few pixels are missing, far fewer
    // than half.
    EXPECT_LT(dashed, solid);
}

TEST_F(DrawingContextTest, MeasureTextInDrawingUnits) {
    CDrawingContext context(&surface.Dc(), &mapper);
    LOGFONTA lf{};
    lstrcpyA(lf.lfFaceName, "Arial");
    lf.lfHeight = -40;
    HGDIOBJ before = ::GetCurrentObject(surface.Dc(), OBJ_FONT);
    LongPoint size;
    context.MeasureText(size, CString("Wide text"), &lf, false);
    // Measuring needs the font selected for a moment. The caller's font must be back afterwards,
    // the same handle and not merely a similar font.
    EXPECT_EQ(::GetCurrentObject(surface.Dc(), OBJ_FONT), before);
    EXPECT_GT(size.x, size.y);
    EXPECT_GT(size.y, 20 << 16);
    EXPECT_EQ(size.y & 0xFFFF, 0);  // whole device units
}

TEST_F(DrawingContextTest, LeavesTheDeviceContextAndGdiAsItFoundThem) {
    const int pattern = document.AddPattern(2, 1, {kRed, kBlack});
    const int gradient = document.AddGradient(kRed, RGB(0, 0, 255));
    CDC& dc = surface.Dc();
    HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    HGDIOBJ brush = ::GetCurrentObject(dc, OBJ_BRUSH);
    // Counted after the pattern and gradient are added, so that what the document holds is not
    // taken for something the context left behind.
    const DWORD objects = ProcessGdiObjectCount();
    {
            CDrawingContext context(&dc, &mapper, &document);
        const LongPoint points[] = {P(5, 5), P(30, 8), P(20, 30)};
        // The four kinds are no pen, a colour, a document item and a bitmap of the pen's own.
        // Together with dashes, an opacity of 128 and end marks, this takes the context through
        // many of the places where it makes GDI objects.
        for (int kind = 0; kind <= 3; ++kind) {
            PenModel p = ColourPen(kRed, 3, 0x10 | 1, 128);
            p.kind = static_cast<uint8_t>(kind);
            p.value = kind == 2 ? pattern : static_cast<intptr_t>(kRed);
            // Nothing here deletes the bitmap: the pen takes it over. If it were not freed along
            // with the pen, the count at the end would be too high.
            if (kind == 3) p.AdoptBitmap(MakeSolidDib(2, 2, 0xFF0000));
            context.SetPen(p);
            context.DrawPolyline(points, 3, true);
            context.DrawRect(P(5, 5), P(30, 30), 10 << 16);
            context.StrokeEllipse(P(20, 20), P(10, 6), 30 << 16);
            context.DrawBezier(P(2, 2), P(2, 30), P(30, 30), P(30, 2), 4, 8);
        }
        context.SetFill(FillModel(2, gradient, 100));
        CRgn region;
        region.CreateRectRgn(2, 2, 20, 20);
        context.PaintFillRegion(&region);
        context.SetFill(FillModel(2, pattern, 100));
        context.PaintFillRegion(&region);
    }
    // The context and region are gone by now. Pen and brush are compared by handle, so the very
    // objects that were selected before must be selected again; the count then shows that nothing
    // made in between is left over.
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), brush);
    EXPECT_EQ(ProcessGdiObjectCount(), objects);
}

}  // namespace
