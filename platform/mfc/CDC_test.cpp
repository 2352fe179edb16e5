/*
 * Checks CDC by drawing on small in-memory surfaces and reading the pixels back, or by comparing a
 * setter's answer with the state a getter reports. Expected counts follow from the half-open
 * rectangles and lines of GDI, so an edge that is off by one changes a count. Objects selected
 * into a DC are swapped out again before they go out of scope, because GDI won't delete a pen,
 * brush or font still in use. Tests that hold temporary wrappers call DeleteTempMap only after
 * their last use of them.
 */
#include <afxwin.h>

#include <cstring>

#include "platform/testing/DibSurface.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

namespace {

// A new surface is expected to be white, so counting another colour counts exactly what a test has
// drawn.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// The rectangle covers x 1 to 3 and y 2 to 4. (3, 4) is therefore the last red pixel, and its
// right and lower neighbours must stay white.
TEST(DC, DeviceRectanglesExcludeTheirRightAndBottomEdges) {
    DibSurface surface(8, 8);
    ASSERT_TRUE(surface.IsValid());
    CBrush red(kRed);
    const CRect rect(1, 2, 4, 5);
    surface.Dc().FillRect(&rect, &red);
    EXPECT_EQ(surface.CountPixels(kRed), 3 * 3);
    EXPECT_EQ(surface.Pixel(1, 2), kRed);
    EXPECT_EQ(surface.Pixel(3, 4), kRed);
    EXPECT_EQ(surface.Pixel(4, 4), kWhite);
    EXPECT_EQ(surface.Pixel(3, 5), kWhite);
}

// The first line paints x 2 to 11, 10 pixels, and the second y 5 to 9, 5 pixels. They don't touch,
// so the total is 15.
TEST(DC, LinesLandOnTheirPixels) {
    DibSurface surface(16, 16);
    CDC& dc = surface.Dc();
    CPen red(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(2, 3);
    EXPECT_TRUE(dc.LineTo(12, 3));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(12, 3));
    dc.MoveTo(CPoint(5, 5));
    dc.LineTo(5, 10);
    dc.SelectObject(old);

    EXPECT_EQ(surface.CountPixels(kRed, 0, 3, 16, 4), 10);  // end point excluded
    EXPECT_EQ(surface.Pixel(2, 3), kRed);
    EXPECT_EQ(surface.Pixel(12, 3), kWhite);
    EXPECT_EQ(surface.CountPixels(kRed, 5, 5, 6, 11), 5);
    EXPECT_EQ(surface.CountPixels(kRed), 15);
}

// GDI draws the frame inside the rectangle's bounds: x 2 to 9 by y 2 to 7 is 8 x 6 pixels, and a
// one-pixel frame leaves 6 x 4 for the brush.
TEST(DC, FilledShapesUseTheSelectedPenAndBrush) {
    DibSurface surface(16, 16);
    CDC& dc = surface.Dc();
    CPen blue(PS_SOLID, 1, kBlue);
    CBrush red(kRed);
    CPen* oldPen = dc.SelectObject(&blue);
    CBrush* oldBrush = dc.SelectObject(&red);
    dc.Rectangle(2, 2, 10, 8);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);

    EXPECT_EQ(surface.Pixel(2, 2), kBlue);  // frame
    EXPECT_EQ(surface.Pixel(9, 7), kBlue);
    EXPECT_EQ(surface.Pixel(5, 5), kRed);  // inside
    EXPECT_EQ(surface.CountPixels(kRed), 6 * 4);
    EXPECT_EQ(surface.Pixel(10, 5), kWhite);
}

// A solid fill can be done by way of the background colour, so the test sets blue first and checks
// that it survives a red fill.
TEST(DC, FillSolidRectKeepsTheBackgroundColour) {
    DibSurface surface(8, 8);
    CDC& dc = surface.Dc();
    dc.SetBkColor(kBlue);
    dc.FillSolidRect(1, 1, 3, 2, kRed);
    EXPECT_EQ(surface.CountPixels(kRed), 6);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
    dc.Draw3dRect(CRect(0, 0, 8, 8), kBlack, kBlue);
    EXPECT_EQ(surface.Pixel(0, 0), kBlack);
    EXPECT_EQ(surface.Pixel(7, 7), kBlue);
    // The top-right corner belongs to the right edge, so it has the bottom-right colour.
    EXPECT_EQ(surface.Pixel(7, 0), kBlue);
}

TEST(DC, PathBecomesARegionThatPaints) {
    DibSurface surface(20, 20);
    CDC& dc = surface.Dc();
    ASSERT_TRUE(dc.BeginPath());
    const POINT triangle[3] = {{2, 2}, {18, 2}, {2, 18}};
    // Recorded in the open path, not drawn, so the red pixels checked below can come only from
    // FillRgn.
    dc.Polygon(triangle, 3);
    ASSERT_TRUE(dc.EndPath());
    CRgn region;
    // Needs the path closed by EndPath, as GDI makes regions only from a finished path.
    ASSERT_TRUE(region.CreateFromPath(&dc));
    CBrush red(kRed);
    dc.FillRgn(&region, &red);

    EXPECT_EQ(surface.Pixel(4, 4), kRed);
    EXPECT_EQ(surface.Pixel(3, 14), kRed);
    // The slanted side runs along x + y = 20. (3, 14) sums to 17 and lies inside; (16, 16) sums to
    // 32 and lies outside.
    EXPECT_EQ(surface.Pixel(16, 16), kWhite);  // beyond the hypotenuse
    EXPECT_EQ(surface.Pixel(1, 1), kWhite);
    EXPECT_TRUE(region.PtInRegion(5, 5));
    EXPECT_FALSE(region.PtInRegion(15, 15));
}

TEST(DC, ClipRegionLimitsDrawing) {
    DibSurface surface(10, 10);
    CDC& dc = surface.Dc();
    CRgn clip;
    clip.CreateRectRgn(0, 0, 5, 10);
    EXPECT_EQ(dc.SelectClipRgn(&clip), SIMPLEREGION);
    // Cuts the top two rows from a region five pixels wide, leaving x 0 to 4 and y 2 to 9. That is
    // still one rectangle, so the clip box describes it exactly.
    dc.ExcludeClipRect(0, 0, 5, 2);
    CRect box;
    EXPECT_NE(dc.GetClipBox(&box), ERROR);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.top, 2);
    EXPECT_EQ(box.right, 5);
    EXPECT_TRUE(dc.PtVisible(4, 4));
    EXPECT_FALSE(dc.PtVisible(6, 4));
    CRect outside(6, 0, 10, 10);
    EXPECT_FALSE(dc.RectVisible(&outside));
    // Asks for all 100 pixels, but only the 5 x 8 in the clip region may change.
    dc.FillSolidRect(0, 0, 10, 10, kRed);
    EXPECT_EQ(surface.CountPixels(kRed), 5 * 8);

    // Without a clip region the whole surface is drawable again, so a point that lay outside the
    // clip becomes visible.
    dc.SelectClipRgn(nullptr);
    EXPECT_TRUE(dc.PtVisible(9, 9));
}

TEST(DC, PatternBrushTilesFromTheBrushOrigin) {
    // 1 bit per pixel: bit 0 takes the text colour, bit 1 the background colour.
    static const WORD kRows[8] = {0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF};
    // Each WORD is one row, because bitmap rows are padded to 16 bits. Even rows are all 0 bits
    // and odd rows all 1 bits, giving horizontal stripes.
    CBitmap pattern;
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, kRows));
    CBrush brush(&pattern);
    pattern.DeleteObject();  // the brush has its own copy

    DibSurface surface(16, 16);
    CDC& dc = surface.Dc();
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    const CRect all(0, 0, 16, 16);
    dc.FillRect(&all, &brush);
    EXPECT_EQ(surface.Pixel(3, 0), kRed);
    EXPECT_EQ(surface.Pixel(3, 1), kBlue);
    // The pattern repeats every 8 pixels, so (11, 8) matches (3, 0) and (11, 9) matches (3, 1).
    EXPECT_EQ(surface.Pixel(11, 8), kRed);
    EXPECT_EQ(surface.Pixel(11, 9), kBlue);

    // With the origin one row down, surface row 0 takes pattern row 7, which is blue, and row 1
    // takes pattern row 0, which is red. The colours swap.
    EXPECT_EQ(dc.SetBrushOrg(0, 1), CPoint(0, 0));
    EXPECT_EQ(dc.GetBrushOrg(), CPoint(0, 1));
    brush.UnrealizeObject();
    dc.FillRect(&all, &brush);
    EXPECT_EQ(surface.Pixel(3, 0), kBlue);
    EXPECT_EQ(surface.Pixel(3, 1), kRed);
}

TEST(DC, HalftoneBrushAlternatesPixels) {
    CBrush* halftone = CDC::GetHalftoneBrush();
    ASSERT_NE(halftone, nullptr);
    EXPECT_EQ(CDC::GetHalftoneBrush(), halftone);
    // A temporary wrapper would be gone after this, so getting the same pointer again shows that
    // the brush has a lasting one.
    CGdiObject::DeleteTempMap();
    EXPECT_EQ(CDC::GetHalftoneBrush(), halftone);  // not a temporary

    DibSurface surface(8, 8);
    CDC& dc = surface.Dc();
    // The brush is expected to take its two colours from the DC, so both are set before it paints.
    dc.SetTextColor(kBlack);
    dc.SetBkColor(kWhite);
    CBrush* old = dc.SelectObject(halftone);
    dc.PatBlt(0, 0, 8, 8, PATCOPY);
    dc.SelectObject(old);
    // Half of 64 pixels are black. Direct neighbours differ and diagonal ones match, which makes
    // it a checkerboard and not stripes.
    EXPECT_EQ(surface.CountPixels(kBlack), 32);
    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(1, 0));
    EXPECT_NE(surface.Pixel(0, 0), surface.Pixel(0, 1));
    EXPECT_EQ(surface.Pixel(0, 0), surface.Pixel(1, 1));

    // PATINVERT twice leaves the surface as it was.
    surface.Clear(kWhite);
    old = dc.SelectObject(halftone);
    // XOR with the brush's white pixels turns the white surface black there, while its black
    // pixels change nothing. The same XOR again cancels the first, provided the brush origin
    // hasn't moved in between.
    dc.PatBlt(2, 2, 5, 5, PATINVERT);
    EXPECT_GT(surface.CountPixels(kBlack), 0);
    dc.PatBlt(2, 2, 5, 5, PATINVERT);
    dc.SelectObject(old);
    EXPECT_EQ(surface.CountPixels(kWhite), 64);
}

TEST(DC, TextLandsInsideItsExtent) {
    DibSurface surface(64, 32);
    CDC& dc = surface.Dc();
    LOGFONTA logFont{};
    // A negative height asks for a character height of 16 units, without the internal leading that
    // a positive cell height includes.
    logFont.lfHeight = -16;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(logFont.lfFaceName, "Tahoma");
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    CFont* old = dc.SelectObject(&font);
    dc.SetTextColor(kBlack);
    dc.SetBkMode(TRANSPARENT);
    // Checks the previous alignment, so it confirms that a new DC starts at left and top. TextOut
    // below depends on that to treat (10, 5) as the upper left corner.
    EXPECT_EQ(dc.SetTextAlign(TA_LEFT | TA_TOP), static_cast<UINT>(TA_LEFT | TA_TOP));

    const CString text("HI");
    const CSize extent = dc.GetTextExtent(text);
    ASSERT_GT(extent.cx, 0);
    ASSERT_GT(extent.cy, 0);
    TEXTMETRICA metrics{};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(metrics.tmHeight, extent.cy);
    EXPECT_TRUE(dc.TextOut(10, 5, text));
    dc.SelectObject(old);

    const int inside = surface.CountPixels(kBlack, 10, 5, 10 + extent.cx, 5 + extent.cy);
    EXPECT_GT(inside, 10);
    // The same count over the whole surface shows that no black pixel falls outside the measured
    // extent.
    EXPECT_EQ(surface.CountPixels(kBlack), inside);
    CString face;
    // GetTextFace reports the selected font, so the font has to go back in after the earlier
    // restore.
    dc.SelectObject(&font);
    EXPECT_GT(dc.GetTextFace(face), 0);
    dc.SelectObject(old);
}

// Each selection must answer the very wrapper selected before it, not just an equal handle. The
// first answer wraps the stock pen of a new DC.
TEST(DC, SelectObjectAnswersThePreviousWrapper) {
    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    CPen first(PS_SOLID, 1, kRed);
    CPen second(PS_SOLID, 1, kBlue);
    CPen* original = dc.SelectObject(&first);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectObject(&second), &first);
    EXPECT_EQ(dc.GetCurrentPen(), &second);
    EXPECT_EQ(dc.SelectObject(original), &second);

    CBrush brush(kRed);
    CBrush* originalBrush = dc.SelectObject(&brush);
    EXPECT_EQ(dc.GetCurrentBrush(), &brush);
    EXPECT_EQ(dc.SelectObject(originalBrush), &brush);

    CGdiObject* previous = dc.SelectStockObject(NULL_PEN);
    EXPECT_EQ(previous->m_hObject, GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.SelectStockObject(BLACK_PEN)->m_hObject, GetStockObject(NULL_PEN));
    // Comes last because original, originalBrush and previous may point to temporary wrappers that
    // this deletes.
    CGdiObject::DeleteTempMap();
}

TEST(DC, RestoreDCGivesBackTheSavedState) {
    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    CPen saved(PS_SOLID, 1, kRed);
    CPen later(PS_SOLID, 1, kBlue);
    CFont font;
    const LOGFONTA logFont{-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"};
    ASSERT_TRUE(font.CreateFontIndirect(&logFont));
    CPen* original = dc.SelectObject(&saved);
    CFont* originalFont = dc.GetCurrentFont();
    dc.SetMapMode(MM_TEXT);
    dc.SetTextColor(kRed);

    // A single DC answers a positive level, which the restore below names directly.
    const int level = dc.SaveDC();
    ASSERT_GT(level, 0);
    // Everything changed from here to the restore must be undone: pen, font, map mode, origin and
    // text colour.
    dc.SelectObject(&later);
    dc.SelectObject(&font);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetViewportOrg(5, 6);
    dc.SetTextColor(kBlue);
    EXPECT_EQ(dc.GetCurrentPen(), &later);

    ASSERT_TRUE(dc.RestoreDC(level));
    EXPECT_EQ(dc.GetCurrentPen(), &saved);
    EXPECT_EQ(dc.GetCurrentFont(), originalFont);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
    EXPECT_EQ(dc.GetTextColor(), kRed);

    // The level is ignored on purpose, since -1 refers to the latest save.
    dc.SaveDC();
    dc.SelectObject(&later);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetCurrentPen(), &saved);
    // Takes the saved pen out of the DC before it is destroyed, and uses original before the
    // temporary wrappers go.
    dc.SelectObject(original);
    CGdiObject::DeleteTempMap();
}

TEST(DC, MappingConvertsBetweenLogicalAndDeviceUnits) {
    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    EXPECT_EQ(dc.SetViewportOrg(10, 20), CPoint(0, 0));
    EXPECT_EQ(dc.OffsetViewportOrg(1, 2), CPoint(10, 20));
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(11, 22));
    // In MM_TEXT one unit is one pixel, so only the origin is added: 3 + 11 = 14 and 4 + 22 = 26.
    POINT point{3, 4};
    dc.LPtoDP(&point);
    EXPECT_EQ(point.x, 14);
    EXPECT_EQ(point.y, 26);
    dc.DPtoLP(&point);
    EXPECT_EQ(point.x, 3);
    EXPECT_EQ(point.y, 4);

    // An isotropic 2:1 scale: sizes scale but ignore the origin.
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    EXPECT_EQ(dc.GetViewportExt(), CSize(2, 2));
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    // Doubled to (10, 14). The viewport origin (11, 22) is still set, so a size treated as a point
    // would come out wrong.
    SIZE size{5, 7};
    dc.LPtoDP(&size);
    EXPECT_EQ(size.cx, 10);
    EXPECT_EQ(size.cy, 14);
    dc.DPtoLP(&size);
    EXPECT_EQ(size.cx, 5);
    EXPECT_EQ(size.cy, 7);
    EXPECT_EQ(dc.SetWindowOrg(1, 1), CPoint(0, 0));
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(1, 1));
    // Each edge has the window origin subtracted, is doubled and then has the viewport origin
    // added: left (1 - 1) * 2 + 11 = 11, right (3 - 1) * 2 + 11 = 15.
    CRect rect(1, 1, 3, 3);
    dc.LPtoDP(&rect);
    EXPECT_EQ(rect.left, 11);
    EXPECT_EQ(rect.right, 15);
}

TEST(DC, AttachDetachAndOwnership) {
    HDC raw = CreateCompatibleDC(nullptr);
    {
        // The scope makes the destructor run right after Detach, so the check behind it proves
        // that a detached DC is not deleted.
        CDC dc;
        EXPECT_TRUE(dc.Attach(raw));
        EXPECT_EQ(dc.m_hAttribDC, raw);
        EXPECT_EQ(CDC::FromHandle(raw), &dc);
        EXPECT_EQ(dc.Detach(), raw);
        EXPECT_EQ(dc.m_hDC, nullptr);
        EXPECT_EQ(dc.m_hAttribDC, nullptr);
    }
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));  // detached: still alive

    // No CDC has the handle attached any more, so this must make a temporary, and the second
    // lookup must find the same one.
    CDC* temporary = CDC::FromHandle(raw);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hDC, raw);
    EXPECT_EQ(CDC::FromHandle(raw), temporary);
    EXPECT_FALSE(temporary->IsPrinting());
    CDC::DeleteTempMap();
    EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_MEMDC));  // temporaries own nothing

    {
        CDC owner;
        owner.Attach(raw);
    }
    EXPECT_EQ(GetObjectType(raw), 0u);  // the owner deleted it

    // A leak of even one DC per round would raise the process count by 200.
    const DWORD before = ProcessGdiObjectCount();
    for (int i = 0; i < 200; ++i) {
        CDC memory;
        ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
    }
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

TEST(DC, SeparateAttributeDCTakesSettingsAndAnswersQueries) {
    DibSurface output(16, 16);
    DibSurface attributes(16, 16);
    CDC dc;
    // The DCs are lent, not attached: the surfaces keep them, so both must be released before dc
    // is destroyed.
    dc.SetOutputDC(output.Dc());
    dc.SetAttribDC(attributes.Dc());

    EXPECT_EQ(dc.SetMapMode(MM_LOMETRIC), MM_TEXT);
    EXPECT_EQ(GetMapMode(output.Dc()), MM_LOMETRIC);
    EXPECT_EQ(GetMapMode(attributes.Dc()), MM_LOMETRIC);
    // Back to one unit per pixel, so the coordinates of the line below are pixels.
    dc.SetMapMode(MM_TEXT);
    dc.SetTextColor(kBlue);
    EXPECT_EQ(GetTextColor(output.Dc()), kBlue);
    EXPECT_EQ(dc.GetTextColor(), kBlue);

    // Drawing goes to the output DC only; the attribute DC follows the current position.
    CPen red(PS_SOLID, 1, kRed);
    CPen* old = dc.SelectObject(&red);
    dc.MoveTo(1, 1);
    dc.LineTo(9, 1);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(9, 1));
    // The line covers x 1 to 8, and the end point 9 is left out.
    EXPECT_EQ(output.CountPixels(kRed), 8);
    EXPECT_EQ(attributes.CountPixels(kRed), 0);
    EXPECT_EQ(dc.SelectObject(old), &red);

    // Two DCs saved together are restored together.
    EXPECT_EQ(dc.SaveDC(), -1);
    dc.SetBkMode(TRANSPARENT);
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(GetBkMode(output.Dc()), OPAQUE);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);

    dc.ReleaseAttribDC();
    dc.ReleaseOutputDC();  // neither DC is the wrapper's to delete
    EXPECT_EQ(GetObjectType(output.Dc()), static_cast<DWORD>(OBJ_MEMDC));
}

TEST(DC, CompatibleBitmapsAndBlits) {
    DibSurface target(8, 8);
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(&target.Dc()));
    CBitmap bitmap;
    // Made compatible with the target, not with the memory DC, because a new memory DC holds a
    // monochrome bitmap and would give one without colour.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&target.Dc(), 4, 4));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, 4, 4, kRed);
    memory.FillSolidRect(0, 0, 2, 2, kBlue);
    // Source (0, 0) lands on (2, 2), so (5, 5) shows source (3, 3), which is red, and (6, 6) lies
    // just outside the copy.
    EXPECT_TRUE(target.Dc().BitBlt(2, 2, 4, 4, &memory, 0, 0, SRCCOPY));
    EXPECT_EQ(target.Pixel(2, 2), kBlue);
    EXPECT_EQ(target.Pixel(5, 5), kRed);
    EXPECT_EQ(target.Pixel(6, 6), kWhite);

    target.Clear(kWhite);
    // Doubling both sides makes the 2 x 2 blue block 4 x 4 = 16 pixels, and red takes the other 48
    // of 64.
    EXPECT_TRUE(target.Dc().StretchBlt(0, 0, 8, 8, &memory, 0, 0, 4, 4, SRCCOPY));
    EXPECT_EQ(target.CountPixels(kBlue), 16);
    EXPECT_EQ(target.CountPixels(kRed), 48);
    // The bitmap is destroyed before the memory DC, being declared later, so it must be swapped
    // out first.
    EXPECT_EQ(memory.SelectObject(old), &bitmap);
}

TEST(DC, PaletteSelectionAnswersThePreviousPalette) {
    // LOGPALETTE declares room for one entry only. The member after it supplies the second, placed
    // where GDI reads on.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[1];
    } logPalette{};
    logPalette.head.palVersion = 0x300;
    logPalette.head.palNumEntries = 2;
    logPalette.head.palPalEntry[0] = {255, 0, 0, 0};
    logPalette.more[0] = {0, 0, 255, 0};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&logPalette.head));

    DibSurface surface(4, 4);
    CDC& dc = surface.Dc();
    CPalette* original = dc.SelectPalette(&palette, FALSE);
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->m_hObject, GetStockObject(DEFAULT_PALETTE));
    // Realizing maps the selected palette's entries, so it has to come before the palette-index
    // colour is drawn.
    dc.RealizePalette();
    EXPECT_EQ(dc.GetCurrentPalette(), &palette);
    // A palette-index colour is drawn as the palette's entry.
    dc.SetPixel(1, 1, PALETTEINDEX(1));
    EXPECT_EQ(surface.Pixel(1, 1), kBlue);
    EXPECT_EQ(dc.SelectPalette(original, FALSE), &palette);
    CGdiObject::DeleteTempMap();
}

}  // namespace
