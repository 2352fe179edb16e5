// The drawing context's text, dimension and bitmap drawing, into small DIB sections.
#include "shapes/DrawingContext.h"

#include "shapes/DimFormat.h"
#include "shapes/DimGeometry.h"
#include "shapes/DimStandard.h"
#include "shapes/Mapper.h"
#include "shapes/StyledText.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

CStyledTextStyle Style(LONG height = -24, COLORREF color = kBlack) {
    CStyledTextStyle s;
    std::memset(&s, 0, sizeof s);
    s.color = static_cast<int32_t>(color);
    s.font.lfHeight = height;
    s.font.lfWeight = FW_BOLD;
    s.font.lfCharSet = ANSI_CHARSET;
    std::strcpy(s.font.lfFaceName, "Arial");
    return s;
}

void Append(CStyledText& text, const std::string& chars, const CStyledTextStyle& style = Style()) {
    for (char c : chars) text.AppendChar(static_cast<uint8_t>(c), style);
}

// Pixels that are not white inside and outside a rectangle.
struct Ink {
    int inside = 0;
    int outside = 0;
};

Ink InkAround(const DibSurface& s, const RECT& r) {
    Ink ink;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            if (s.Pixel(x, y) == kWhite) continue;
            const bool in = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            (in ? ink.inside : ink.outside) += 1;
        }
    }
    return ink;
}

class TextDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }

    // Ascent, descent (with external leading) and the width of "x" in the style's font.
    void Metrics(const CStyledTextStyle& style, int& ascent, int& descent, int& width) {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.SetFont(style.font, 0, false);
        TEXTMETRICA tm{};
        dc.GetTextMetrics(tm);
        SIZE size{};
        dc.GetTextExtent(size, "x", 1);
        dc.ReleaseFont();
        ascent = tm.tmAscent;
        descent = tm.tmDescent + tm.tmExternalLeading;
        width = size.cx;
    }

    static GdiplusSession s_gdiplus;
    DibSurface surface{120, 80};
    CMapper mapper;
};
GdiplusSession TextDrawingTest::s_gdiplus;

TEST_F(TextDrawingTest, LineSpacingSetsTheDistanceOfBaselines) {
    int ascent = 0, descent = 0, width = 0;
    Metrics(Style(), ascent, descent, width);
    ASSERT_GT(ascent, 0);
    CStyledText text;
    Append(text, "x\nx\nx");
    for (int spacing : {0, 1, 2}) {
        SCOPED_TRACE(spacing);
        TextModel model;
        model.lineSpacing = static_cast<int16_t>(spacing);
        CDrawingContext dc(&surface.Dc(), &mapper);
        RECT r{};
        dc.MeasureStyledText(text, model, r, true, 0);
        const int step = spacing == 1 ? (descent + ascent) * 3 / 2 : spacing == 2 ? (descent + ascent) * 2
                                                                                    : descent + ascent;
        EXPECT_EQ(r.bottom, ascent + 2 * step + descent);
        EXPECT_EQ(r.right, width);
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
    }
}

TEST_F(TextDrawingTest, AnEmptyTextMeasuresOneLineOfTheModelsFont) {
    TextModel model;
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.SetFont(model.font, 0, false);
    TEXTMETRICA tm{};
    dc.GetTextMetrics(tm);
    dc.ReleaseFont();
    RECT r{};
    dc.MeasureStyledText(CStyledText(), model, r, false, 50);
    EXPECT_EQ(r.right, 1);
    EXPECT_EQ(r.bottom, tm.tmAscent + tm.tmDescent + tm.tmExternalLeading);
}

TEST_F(TextDrawingTest, WrappingBreaksAtWordStartsAndGivesAWideCharacterALineOfItsOwn) {
    int ascent = 0, descent = 0, w = 0;
    Metrics(Style(), ascent, descent, w);
    CDrawingContext dc(&surface.Dc(), &mapper);
    CStyledText text;
    Append(text, "xx xx");
    int a = 0, d = 0, width = 0;
    // Room for "xx x": the line breaks before the second word and keeps the space's width.
    SIZE room{};
    {
        dc.SetFont(Style().font, 0, false);
        dc.GetTextExtent(room, "xx x", 4);
        dc.ReleaseFont();
    }
    EXPECT_EQ(dc.MeasureTextLine(text, 0, a, d, width, false, room.cx), 3);
    EXPECT_EQ(dc.MeasureTextLine(text, 3, a, d, width, false, room.cx), -1);
    EXPECT_EQ(width, 2 * w);
    // Narrower than one character: one character per line.
    EXPECT_EQ(dc.MeasureTextLine(text, 0, a, d, width, false, w - 1), 1);
    EXPECT_EQ(width, w);
    EXPECT_EQ(dc.MeasureTextLine(text, 1, a, d, width, false, w - 1), 2);
    // Without wrapping the whole text is one line.
    EXPECT_EQ(dc.MeasureTextLine(text, 0, a, d, width, true, 1), -1);
}

TEST_F(TextDrawingTest, StyledTextStaysInItsBoxAndSelectionInvertsExactlyItsCells) {
    int ascent = 0, descent = 0, w = 0;
    Metrics(Style(), ascent, descent, w);
    CStyledText text;
    Append(text, "xx\nxx");
    const LongPoint box[4] = {P(10, 10), P(100, 10), P(100, 70), P(10, 70)};

    DibSurface plain(120, 80);
    {
        CDrawingContext dc(&plain.Dc(), &mapper);
        dc.DrawStyledText(text, box, false, nullptr, 0, 0);
    }
    const Ink ink = InkAround(plain, RECT{10, 10, 100, 70});
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.outside, 0);

    // Select the second character of the first line.
    DibSurface selected(120, 80);
    {
        CDrawingContext dc(&selected.Dc(), &mapper);
        dc.DrawStyledText(text, box, false, nullptr, 1, 2);
    }
    const int left = 10 + 3 + w;
    const int baseline = 10 + 3 + ascent;
    const RECT cell{left, baseline - ascent, left + w, baseline + descent};
    int inCell = 0, elsewhere = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (plain.Pixel(x, y) == selected.Pixel(x, y)) continue;
            const bool in = x >= cell.left && x < cell.right && y >= cell.top && y < cell.bottom;
            (in ? inCell : elsewhere) += 1;
        }
    }
    EXPECT_EQ(inCell, (cell.right - cell.left) * (cell.bottom - cell.top));
    EXPECT_EQ(elsewhere, 0);
}

TEST_F(TextDrawingTest, AClipRegionLimitsTheText) {
    CStyledText text;
    Append(text, "xxxxxxxx");
    const LongPoint box[4] = {P(0, 0), P(120, 0), P(120, 80), P(0, 80)};
    CRgn clip;
    clip.CreateRectRgn(0, 0, 20, 80);
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.DrawStyledText(text, box, true, &clip, 0, 0);
    const Ink ink = InkAround(surface, RECT{0, 0, 20, 80});
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.outside, 0);
    // The device context's clip is as before: drawing outside works again.
    surface.Dc().PatBlt(100, 70, 2, 2, BLACKNESS);
    EXPECT_EQ(surface.Pixel(100, 70), kBlack);
}

// Letters of a level text wholly outside the clip are stepped over, not drawn: the letters after
// them land on the very pixels they land on when every letter is drawn; so do a turned text's.
TEST_F(TextDrawingTest, LettersOutsideTheClipLeaveTheLaterOnesInPlace) {
    const struct {
        const char* name;
        LongPoint box[4];
    } cases[] = {
        {"level", {P(4, 40), P(196, 40), P(196, 100), P(4, 100)}},
        {"turned", {P(10, 150), P(180, 52), P(210, 104), P(40, 202)}},
    };
    CStyledText text;
    Append(text, "WMWMWMWMWMWM");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DibSurface whole(220, 220);
        {
            CDrawingContext dc(&whole.Dc(), &mapper);
            dc.DrawStyledText(text, c.box, true, nullptr, 0, 0);
        }
        CRgn clip;
        clip.CreateRectRgn(120, 0, 220, 220);
        DibSurface clipped(220, 220);
        {
            CDrawingContext dc(&clipped.Dc(), &mapper);
            dc.DrawStyledText(text, c.box, true, &clip, 0, 0);
        }
        int inClip = 0, differences = 0;
        for (int y = 0; y < 220; ++y) {
            for (int x = 0; x < 220; ++x) {
                if (x >= 120 && whole.Pixel(x, y) != kWhite) ++inClip;
                if (x >= 120 ? whole.Pixel(x, y) != clipped.Pixel(x, y) : clipped.Pixel(x, y) != kWhite) ++differences;
            }
        }
        EXPECT_GT(inClip, 0);
        EXPECT_EQ(differences, 0);
    }
}

TEST_F(TextDrawingTest, AGreyedTextDrawsOnlyItsBox) {
    CStyledText text;
    Append(text, "xx");
    const LongPoint box[4] = {P(10, 10), P(60, 10), P(60, 40), P(10, 40)};
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.m_greyed = true;
    dc.SetPen(PenModel());
    dc.DrawStyledText(text, box, false, nullptr, 0, 0);
    EXPECT_EQ(surface.CountPixels(kWhite, 20, 20, 50, 35), 30 * 15);
    EXPECT_NE(surface.Pixel(30, 10), kWhite);
    EXPECT_NE(surface.Pixel(10, 25), kWhite);
}

TEST_F(TextDrawingTest, DimensionTextsSitInTheirBox) {
    const LongPoint box[4] = {P(10, 20), P(110, 20), P(110, 60), P(10, 60)};
    LOGFONTA font = Style(-20).font;
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.DrawDimText("12.5", "+0.1", "-0.1", box, font);
    const Ink ink = InkAround(surface, RECT{10, 20, 110, 60});
    EXPECT_GT(ink.inside, 0);
    EXPECT_EQ(ink.outside, 0);
    // The value starts at the left, the tolerances end at the right.
    EXPECT_LT(surface.CountPixels(kWhite, 10, 20, 40, 60), 30 * 40);
    EXPECT_LT(surface.CountPixels(kWhite, 80, 20, 110, 60), 30 * 40);
}

// A text far taller than the window (a damaged dimension's font) costs what the window shows: the
// glyphs of the largest size were made whole, 37 to 77 MB a paint of a 400 x 300 window.
TEST_F(TextDrawingTest, TextFarLargerThanTheWindowIsDrawnWithoutMakingItsWholeGlyphs) {
    // Twice the largest rise measured for the three texts below (0.3 MB); a whole glyph is 64 MB.
    constexpr SIZE_T kPeak = SIZE_T{640} << 10;
    struct Case {
        LONG height;
        LONG width;
        int left;  // the box's left, so that the letter's first stem crosses the window
    };
    for (const Case& c : {Case{-2000, 0, -200}, Case{-12582912, 0, -1000}, Case{65520, 32768, -2000}}) {
        SCOPED_TRACE(c.height);
        const LongPoint box[4] = {P(c.left, -3000), P(20000, -3000), P(20000, 3000), P(c.left, 3000)};
        LOGFONTA font = Style(c.height).font;
        font.lfWidth = c.width;
        surface.Clear(kWhite);
        const PeakMemoryWatch peak;
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.DrawDimText("H", "+", "-", box, font);
        ShowMeasuredBytes("text of height " + std::to_string(c.height), peak.Growth());
        EXPECT_LT(peak.Growth(), kPeak);
        // The part of the letter's stem that falls into the window is drawn.
        EXPECT_GT(InkAround(surface, RECT{0, 0, 120, 80}).inside, 0);
    }
}

// -- Dimension lines ---------------------------------------------------------------------------

class DimDrawingTest : public TextDrawingTest {
protected:
    DimDrawingTest() {
        standard.Init(0);
        format.Init();
        geometry.Init(&standard, &format);
        geometry.lineStart = P(20, 40);
        geometry.lineEnd = P(100, 40);
        geometry.lineExtEnd = geometry.lineEnd;
        geometry.leaderEnd = geometry.lineEnd;
        geometry.witness1Start = P(20, 70);
        geometry.witness1End = P(20, 30);
        geometry.witness2Start = P(100, 70);
        geometry.witness2End = P(100, 30);
        pen.width = 1;
    }
    DimStandard standard;
    DimFormat format;
    DimGeometry geometry;
    PenModel pen;
};

TEST_F(DimDrawingTest, NoLineCrossesTheTextRegion) {
    CRgn text;
    text.CreateRectRgn(50, 30, 70, 50);
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.SetPen(pen);
    dc.DrawLinearDim(geometry, 1, 1, &text);
    EXPECT_EQ(surface.CountPixels(kWhite, 50, 30, 70, 50), 20 * 20);
    EXPECT_NE(surface.Pixel(40, 40), kWhite);
    EXPECT_NE(surface.Pixel(80, 40), kWhite);
    EXPECT_NE(surface.Pixel(20, 60), kWhite);
    // The clip is back: the region can be drawn into again.
    surface.Dc().PatBlt(60, 40, 1, 1, BLACKNESS);
    EXPECT_EQ(surface.Pixel(60, 40), kBlack);
}

TEST_F(DimDrawingTest, ArrowsOutsideLeaveTheGapBetweenTheEndsOpen) {
    format.arrowsInside = 0;
    format.witnessLines = 0;
    standard.outsideLineLength = 12.0;  // points through the plain mapper
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.SetPen(pen);
    dc.DrawLinearDim(geometry, 1, 1, nullptr);
    // Nothing between the two ends, away from the marks.
    EXPECT_EQ(surface.CountPixels(kWhite, 35, 30, 85, 50), 50 * 20);
    // Legs outside both ends.
    EXPECT_NE(surface.Pixel(12, 40), kWhite);
    EXPECT_NE(surface.Pixel(108, 40), kWhite);
}

TEST_F(DimDrawingTest, AnExtensionAndLeaderFollowTheLine) {
    geometry.lineExtEnd = P(110, 40);
    geometry.leaderEnd = P(110, 10);
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.SetPen(pen);
    dc.DrawRadialDim(geometry, 0, 0, nullptr);
    EXPECT_NE(surface.Pixel(105, 40), kWhite);
    EXPECT_NE(surface.Pixel(110, 20), kWhite);
    EXPECT_EQ(surface.Pixel(20, 60), kWhite);  // no witness lines on a radial dimension
}

TEST_F(DimDrawingTest, AnAngularDimensionDrawsItsArcOnlyWithArrowsInside) {
    geometry.InitAngular(&standard, &format);
    geometry.vertex = P(60, 70);
    geometry.lineStart = P(100, 70);
    geometry.lineEnd = P(20, 70);
    geometry.lineExtEnd = geometry.lineEnd;
    geometry.arcDirection = 1;
    format.witnessLines = 0;
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.SetPen(pen);
        dc.DrawAngularDim(geometry, 0, 0, nullptr);
    }
    EXPECT_NE(surface.CountPixels(kWhite, 55, 25, 65, 35), 100);  // the top of the arc
    surface.Clear(kWhite);
    format.arrowsInside = 0;
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.SetPen(pen);
        dc.DrawAngularDim(geometry, 0, 0, nullptr);
    }
    EXPECT_EQ(surface.CountPixels(kWhite), 120 * 80);
}

// -- Bitmaps -----------------------------------------------------------------------------------

class BitmapDrawingTest : public TextDrawingTest {};

// An 8-bit 4 x 4 DIB section whose left half is palette entry 1 and right half entry 2.
HBITMAP MakePaletteBitmap() {
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = 4;
    info.header.biHeight = -4;
    info.header.biPlanes = 1;
    info.header.biBitCount = 8;
    info.header.biCompression = BI_RGB;
    info.header.biClrUsed = 3;
    info.colours[1] = {0, 0, 255, 0};   // red
    info.colours[2] = {255, 0, 0, 0};   // blue
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits,
                                        nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    auto* rows = static_cast<uint8_t*>(bits);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) rows[y * 4 + x] = x < 2 ? 1 : 2;
    }
    return bitmap;
}

TEST_F(BitmapDrawingTest, AnEightBitBitmapShowsItsPaletteColours) {
    HBITMAP bitmap = MakePaletteBitmap();
    ASSERT_NE(bitmap, nullptr);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.DrawBitmap(RECT{0, 0, 4, 4}, LongRect{P(0, 0).x, 0, P(40, 0).x, P(0, 40).y}, bitmap);
    }
    ::DeleteObject(bitmap);
    EXPECT_EQ(surface.Pixel(5, 20), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(35, 20), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(60, 20), kWhite);
}

TEST_F(BitmapDrawingTest, ABitmapHalfOutOfViewDrawsOnlyItsVisiblePartWithTheFillBehind) {
    HBITMAP bitmap = MakePaletteBitmap();
    ASSERT_NE(bitmap, nullptr);
    CRgn view;
    view.CreateRectRgn(0, 0, 20, 80);
    surface.Dc().SelectClipRgn(&view);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        FillModel fill;
        fill.kind = 1;
        fill.value = RGB(0, 255, 0);
        dc.SetFill(fill);
        dc.DrawBitmap(RECT{0, 0, 4, 4}, LongRect{P(0, 0).x, 0, P(40, 0).x, P(0, 40).y}, bitmap);
    }
    surface.Dc().SelectClipRgn(nullptr);
    ::DeleteObject(bitmap);
    EXPECT_EQ(surface.Pixel(5, 20), RGB(255, 0, 0));
    EXPECT_EQ(surface.CountPixels(kWhite, 20, 0, 120, 80), 100 * 80);
}

TEST_F(BitmapDrawingTest, TheFillShowsThroughTransparentPixelsOnlyInTheVisiblePart) {
    // A 32-bit 4 x 1 bitmap: two opaque black pixels, then two transparent ones.
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4, -1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    pixels[0] = pixels[1] = 0xFF000000u;
    pixels[2] = pixels[3] = 0x00000000u;
    CRgn view;
    view.CreateRectRgn(0, 0, 120, 30);
    surface.Dc().SelectClipRgn(&view);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        FillModel fill;
        fill.kind = 1;
        fill.value = RGB(0, 255, 0);
        dc.SetFill(fill);
        dc.DrawBitmap(RECT{0, 0, 4, 1}, LongRect{P(0, 0).x, P(0, 10).y, P(80, 0).x, P(0, 50).y}, bitmap);
    }
    surface.Dc().SelectClipRgn(nullptr);
    ::DeleteObject(bitmap);
    // Between two stretched pixels of one kind.
    EXPECT_EQ(surface.Pixel(10, 20), kBlack);
    EXPECT_EQ(surface.Pixel(50, 20), RGB(0, 255, 0));
    // Nothing below the view's edge, not even the fill.
    EXPECT_EQ(surface.CountPixels(kWhite, 0, 30, 120, 80), 120 * 50);
}

// A picture shown smaller than its pixels is averaged to the device's pixels, each from the source
// pixels it covers: a 64 x 64 picture of four coloured quarters drawn 8 x 8.
TEST_F(BitmapDrawingTest, APictureShownSmallerThanItsPixelsKeepsItsColoursInPlace) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 64, 64, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bitmap, nullptr);
    auto* pixels = static_cast<uint32_t*>(bits);
    // Bottom-up: row 0 is the bottom row.
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool top = y >= 32;
            const bool left = x < 32;
            pixels[y * 64 + x] = top ? (left ? 0xFF0000u : 0x00FF00u) : (left ? 0x0000FFu : 0x000000u);
        }
    }
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.DrawBitmap(RECT{0, 0, 64, 64}, LongRect{P(10, 0).x, P(0, 10).y, P(18, 0).x, P(0, 18).y}, bitmap);
    }
    ::DeleteObject(bitmap);
    EXPECT_EQ(surface.Pixel(11, 11), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(16, 11), RGB(0, 255, 0));
    EXPECT_EQ(surface.Pixel(11, 16), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(16, 16), kBlack);
    EXPECT_EQ(surface.CountPixels(kWhite, 0, 0, 120, 10), 120 * 10);
    EXPECT_EQ(surface.CountPixels(kWhite, 18, 0, 120, 80), 102 * 80);
}

// A one-pixel line of a picture shown at a quarter and an eighth of its pixels stays as a lighter
// line, where one sample a device pixel would fall beside it: a white 64 x 64 picture with a black
// column 13 and a black row 29, of one bit and of 32.
TEST_F(BitmapDrawingTest, AOnePixelLineOfAPictureShownSmallerShowsAsALighterLine) {
    for (int bpp : {1, 32}) {
        const size_t stride = bpp == 1 ? 8 : 64 * 4;
        std::vector<uint8_t> rows(stride * 64, 0xFF);
        // Top-down: row 0 is the top row.
        for (size_t y = 0; y < 64; ++y) {
            uint8_t* row = rows.data() + stride * y;
            if (y == 29) {
                std::fill(row, row + (bpp == 1 ? 8 : stride), bpp == 1 ? 0x00 : 0x00);
                if (bpp == 32) {
                    for (size_t x = 3; x < stride; x += 4) row[x] = 0;
                }
            } else if (bpp == 1) {
                row[1] &= static_cast<uint8_t>(~(0x80u >> 5));
            } else {
                std::fill(row + 13 * 4, row + 14 * 4, 0);
            }
        }
        if (bpp == 32) {
            for (size_t i = 3; i < rows.size(); i += 4) rows[i] = 0;  // no alpha: drawn opaque
        }
        HBITMAP bitmap = MakeSection(64, -64, bpp, rows, {{0, 0, 0, 0}, {255, 255, 255, 0}});
        ASSERT_NE(bitmap, nullptr);
        for (int scale : {4, 8}) {
            SCOPED_TRACE(std::to_string(bpp) + " bits at 1/" + std::to_string(scale));
            surface.Clear(kWhite);
            const int size = 64 / scale;
            {
                CDrawingContext dc(&surface.Dc(), &mapper);
                dc.DrawBitmap(RECT{0, 0, 64, 64}, LongRect{P(10, 0).x, P(0, 10).y, P(10 + size, 0).x, P(0, 10 + size).y},
                              bitmap);
            }
            // One pixel black of the scale's across: the rest of the device pixel white.
            const int grey = (255 * (scale - 1) + scale / 2) / scale;
            const int column = 10 + 13 / scale;
            const int row = 10 + 29 / scale;
            for (int y = 10; y < 10 + size; ++y) {
                if (y == row) continue;
                EXPECT_NEAR(GetRValue(surface.Pixel(column, y)), grey, 2) << "column, y " << y;
                EXPECT_EQ(surface.Pixel(column + 1, y), kWhite) << y;
            }
            for (int x = 10; x < 10 + size; ++x) {
                if (x == column) continue;
                EXPECT_NEAR(GetRValue(surface.Pixel(x, row)), grey, 2) << "row, x " << x;
                EXPECT_EQ(surface.Pixel(x, row + 1), kWhite) << x;
            }
        }
        ::DeleteObject(bitmap);
    }
}

TEST_F(BitmapDrawingTest, AMissingMarkerBitmapDrawsNothing) {
    CDrawingContext dc(&surface.Dc(), &mapper);
    dc.DrawMarkerBitmap(P(20, 20), 0x7FFE);
    EXPECT_EQ(surface.CountPixels(kWhite), 120 * 80);
}

TEST_F(BitmapDrawingTest, AGreyedBitmapIsOnlyItsOutline) {
    HBITMAP bitmap = MakePaletteBitmap();
    ASSERT_NE(bitmap, nullptr);
    {
        CDrawingContext dc(&surface.Dc(), &mapper);
        dc.m_greyed = true;
        dc.SetPen(PenModel());
        dc.DrawBitmap(RECT{0, 0, 4, 4}, LongRect{P(10, 0).x, P(0, 10).y, P(50, 0).x, P(0, 50).y}, bitmap);
    }
    ::DeleteObject(bitmap);
    EXPECT_NE(surface.Pixel(30, 10), kWhite);
    EXPECT_EQ(surface.CountPixels(kWhite, 15, 15, 45, 45), 30 * 30);
}

}  // namespace
