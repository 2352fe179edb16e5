/*
 * Tests the GDI wrappers against the real GDI. The first group deals with ownership: the process's
 * object count shows leaks, and GetObjectType shows whether a raw handle is still alive. The later
 * tests create pens, brushes, fonts, bitmaps, regions and palettes through their wrappers and read
 * the properties back. Raw handles that a test creates or detaches are deleted by the test, since
 * temporary wrappers do not own them.
 */
#include <afxwin.h>

#include <cstring>

#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/gtest_wine.h"

namespace {

LOGFONTA SmallFont(int height) {
    LOGFONTA logFont{};
    // A negative height asks for the character height; a positive one would mean the cell height.
    logFont.lfHeight = -height;
    logFont.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(logFont.lfFaceName, "Tahoma");
    return logFont;
}

TEST(GdiObjectCount, SeesObjectsComeAndGo) {
    const DWORD before = ProcessGdiObjectCount();
    ASSERT_GT(before, 0u);
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    EXPECT_EQ(ProcessGdiObjectCount(), before + 1);
    DeleteObject(pen);
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

TEST(GdiObject, WrappersThatOwnTheirHandlesLeaveTheObjectCountUnchanged) {
    CGdiObject::DeleteTempMap();
    const DWORD before = ProcessGdiObjectCount();
    // Every round makes four objects: a pen, two brushes and a font. A leak of just one per round
    // would leave the count 10000 too high.
    for (int i = 0; i < 10000; ++i) {
        CPen pen(PS_SOLID, 1 + i % 4, RGB(i % 256, 0, 0));
        CBrush brush(RGB(0, i % 256, 0));
        CFont font;
        const LOGFONTA logFont = SmallFont(8 + i % 8);
        ASSERT_TRUE(font.CreateFontIndirect(&logFont));
        // Replacing a handle deletes the one held.
        ASSERT_TRUE(brush.CreateHatchBrush(HS_CROSS, RGB(0, 0, i % 256)));
    }
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

TEST(GdiObject, DetachHandsTheHandleOverAndDeleteObjectDeletes) {
    HGDIOBJ kept = nullptr;
    {
        CPen pen(PS_DASH, 1, RGB(0, 0, 255));
        // After Detach the pen's destructor has nothing to delete, so the handle outlives the
        // block and the test must delete it.
        kept = pen.Detach();
        EXPECT_EQ(pen.m_hObject, nullptr);
    }
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_PEN));
    DeleteObject(kept);

    CBrush brush(RGB(1, 1, 1));
    HGDIOBJ handle = brush.m_hObject;
    EXPECT_TRUE(brush.DeleteObject());
    EXPECT_EQ(brush.m_hObject, nullptr);
    // GetObjectType answers 0 for a handle that no longer names an object.
    EXPECT_EQ(GetObjectType(handle), 0u);
    EXPECT_FALSE(brush.DeleteObject());
    EXPECT_FALSE(brush.Attach(nullptr));
}

TEST(GdiObject, FromHandleAnswersTheWrapperThatAttachedTheHandle) {
    CPen pen(PS_SOLID, 2, RGB(10, 20, 30));
    EXPECT_EQ(CPen::FromHandle(pen), &pen);
    EXPECT_EQ(CGdiObject::FromHandle(pen.m_hObject), &pen);
    HGDIOBJ handle = pen.Detach();
    EXPECT_NE(CGdiObject::FromHandle(handle), &pen);  // a temporary wrapper now
    // The temporary wrapper goes before the object does; otherwise the map would still hold it
    // under a handle value that GDI may give to a new object.
    CGdiObject::DeleteTempMap();
    DeleteObject(handle);
}

TEST(GdiObject, TemporaryWrappersHaveTheObjectsClassAndDoNotOwnTheirHandles) {
    HPEN rawPen = CreatePen(PS_SOLID, 1, RGB(5, 6, 7));
    HBRUSH rawBrush = CreateSolidBrush(RGB(8, 9, 10));
    HRGN rawRgn = CreateRectRgn(0, 0, 4, 4);

    CPen* pen = CPen::FromHandle(rawPen);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->m_hObject, rawPen);
    EXPECT_EQ(CPen::FromHandle(rawPen), pen);  // the same temporary until idle
    EXPECT_NE(CBrush::FromHandle(rawBrush), nullptr);
    EXPECT_NE(CRgn::FromHandle(rawRgn), nullptr);
    // The handle leads to the CPen wrapper made above, and the cast of that wrapper to CBrush
    // gives null.
    EXPECT_EQ(CBrush::FromHandle(reinterpret_cast<HBRUSH>(rawPen)), nullptr);  // not a brush
    // A stock object can be wrapped as well, since a temporary wrapper never deletes its handle.
    EXPECT_NE(CFont::FromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))), nullptr);
    EXPECT_EQ(CPen::FromHandle(nullptr), nullptr);

    CGdiObject::DeleteTempMap();
    // The wrappers are gone, and their three objects must still be alive.
    EXPECT_EQ(GetObjectType(rawPen), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(rawBrush), static_cast<DWORD>(OBJ_BRUSH));
    EXPECT_EQ(GetObjectType(rawRgn), static_cast<DWORD>(OBJ_REGION));
    DeleteObject(rawPen);
    DeleteObject(rawBrush);
    DeleteObject(rawRgn);
}

TEST(GdiObject, ConstructorsThrowWhenGdiCannotMakeTheObject) {
    bool thrown = false;
    try {
        // There is no bitmap to make a pattern from, so creating the brush fails.
        CBrush brush(static_cast<CBitmap*>(nullptr));
    } catch (CResourceException* e) {
        thrown = true;
        // MFC throws its exceptions by pointer, and the handler that does not pass one on must
        // free it with Delete.
        e->Delete();
    }
    EXPECT_TRUE(thrown);
}

TEST(Pen, QueriesAnswerWhatWasCreated) {
    CPen pen(PS_DOT, 1, RGB(1, 2, 3));
    LOGPEN logPen{};
    ASSERT_NE(pen.GetLogPen(&logPen), 0);
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(logPen.lopnColor, RGB(1, 2, 3));
    EXPECT_EQ(pen.GetObjectType(), static_cast<UINT>(OBJ_PEN));

    const LOGBRUSH solid{BS_SOLID, RGB(4, 5, 6), 0};
    // The pen is geometric because a cosmetic pen cannot be 7 wide; its color comes from the
    // brush.
    CPen geometric(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_ROUND, 7, &solid);
    EXTLOGPEN extPen{};
    ASSERT_NE(geometric.GetExtLogPen(&extPen), 0);
    EXPECT_EQ(extPen.elpWidth, 7u);
    EXPECT_EQ(extPen.elpColor, RGB(4, 5, 6));
    // The style also carries the pen type and the join, so the end cap is masked out before
    // comparing.
    EXPECT_EQ(extPen.elpPenStyle & PS_ENDCAP_MASK, static_cast<DWORD>(PS_ENDCAP_FLAT));
}

TEST(Brush, QueriesAnswerWhatWasCreated) {
    struct BrushCase {
        const char* name;
        UINT style;
        COLORREF color;
        ULONG_PTR hatch;
    };
    const BrushCase cases[] = {
        {"solid", BS_SOLID, RGB(200, 100, 50), 0},
        {"hatched", BS_HATCHED, RGB(0, 0, 255), HS_DIAGCROSS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CBrush brush;
        ASSERT_TRUE(c.style == BS_SOLID ? brush.CreateSolidBrush(c.color)
                                        : brush.CreateHatchBrush(static_cast<int>(c.hatch), c.color));
        LOGBRUSH logBrush{};
        ASSERT_NE(brush.GetLogBrush(&logBrush), 0);
        EXPECT_EQ(logBrush.lbStyle, c.style);
        EXPECT_EQ(logBrush.lbColor, c.color);
        EXPECT_EQ(logBrush.lbHatch, c.hatch);
    }
}

TEST(Font, PointFontHeightFollowsTheDevicesResolution) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(120, "Tahoma"));
    LOGFONTA logFont{};
    ASSERT_NE(font.GetLogFont(&logFont), 0);
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The size is in tenths of a point, and an inch has 720 of them. At 96 dpi, 120 (12 points)
    // gives 96 * 120 / 720 = 16, stored as -16.
    EXPECT_EQ(logFont.lfHeight, -MulDiv(dpi, 120, 720));
    EXPECT_STREQ(logFont.lfFaceName, "Tahoma");
}

TEST(Bitmap, CreateAndQuery) {
    // Each row of 8 one-bit pixels is padded to a 16-bit word, so the four rows take 8 bytes and
    // the second row starts at bits[2].
    static const WORD kRows[4] = {0x5555, 0xAAAA, 0x5555, 0xAAAA};
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(8, 4, 1, 1, kRows));
    BITMAP info{};
    ASSERT_NE(bitmap.GetBitmap(&info), 0);
    EXPECT_EQ(info.bmWidth, 8);
    EXPECT_EQ(info.bmHeight, 4);
    EXPECT_EQ(info.bmBitsPixel, 1);
    BYTE bits[8] = {};
    EXPECT_EQ(bitmap.GetBitmapBits(sizeof(bits), bits), 8u);
    EXPECT_EQ(bits[0], 0x55);
    EXPECT_EQ(bits[2], 0xAA);
    bitmap.SetBitmapDimension(30, 40);
    EXPECT_EQ(bitmap.GetBitmapDimension(), CSize(30, 40));
    EXPECT_FALSE(bitmap.LoadBitmap(65000u));  // no such resource: the wrapper keeps its bitmap
    EXPECT_NE(bitmap.m_hObject, nullptr);
}

TEST(Rgn, CombineOffsetAndHitTest) {
    CRgn left;
    CRgn right;
    CRgn both;
    ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(right.CreateRectRgn(5, 0, 15, 10));
    // CombineRgn writes into a region that already exists, so the target starts out as an empty
    // one.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));

    struct CombineCase {
        const char* name;
        int mode;
        RECT box;
        POINT inside;
        POINT outside;
    };
    // Right and bottom edges lie outside a region, so (15, 5) is not in the union that ends at 15.
    // The two squares overlap from x = 5 up to 10, which is why (7, 5) is in "and" but not in
    // "xor".
    const CombineCase cases[] = {
        {"and", RGN_AND, {5, 0, 10, 10}, {7, 5}, {2, 5}},
        {"or", RGN_OR, {0, 0, 15, 10}, {2, 5}, {15, 5}},
        {"diff", RGN_DIFF, {0, 0, 5, 10}, {4, 5}, {5, 5}},
        {"xor", RGN_XOR, {0, 0, 15, 10}, {12, 5}, {7, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(both.CombineRgn(&left, &right, c.mode), ERROR);
        RECT box{};
        both.GetRgnBox(&box);
        EXPECT_TRUE(EqualRect(&box, &c.box));
        EXPECT_TRUE(both.PtInRegion(c.inside));
        EXPECT_FALSE(both.PtInRegion(c.outside));
    }

    EXPECT_EQ(both.CopyRgn(&left), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(&left));
    // Moves the copy alone: the box 0, 0, 10, 10 becomes 3, 4, 13, 14, and the region no longer
    // equals the one it was copied from.
    both.OffsetRgn(3, 4);
    RECT box{};
    both.GetRgnBox(&box);
    const RECT moved{3, 4, 13, 14};
    EXPECT_TRUE(EqualRect(&box, &moved));
    EXPECT_FALSE(both.EqualRgn(&left));
}

TEST(Palette, EntriesRoundTrip) {
    // LOGPALETTE declares room for one entry; the three that follow it in memory make up the four
    // that palNumEntries announces.
    struct {
        LOGPALETTE head;
        PALETTEENTRY more[3];
    } logPalette{};
    // Windows expects this version number in every logical palette.
    logPalette.head.palVersion = 0x300;
    logPalette.head.palNumEntries = 4;
    PALETTEENTRY* entries = logPalette.head.palPalEntry;
    entries[0] = {255, 0, 0, 0};
    entries[1] = {0, 255, 0, 0};
    entries[2] = {0, 0, 255, 0};
    entries[3] = {10, 20, 30, 0};

    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(&logPalette.head));
    EXPECT_EQ(palette.GetEntryCount(), 4);
    PALETTEENTRY read{};
    EXPECT_EQ(palette.GetPaletteEntries(3, 1, &read), 1u);
    EXPECT_EQ(read.peRed, 10);
    EXPECT_EQ(read.peBlue, 30);
    // Of the four entries, pure green at index 1 is the closest to this color.
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(0, 250, 5)), 1u);
    const PALETTEENTRY replacement{1, 2, 3, 0};
    EXPECT_EQ(palette.SetPaletteEntries(0, 1, &replacement), 1u);
    EXPECT_EQ(palette.GetPaletteEntries(0, 1, &read), 1u);
    EXPECT_EQ(read.peGreen, 2);
    EXPECT_TRUE(palette.ResizePalette(8));
    EXPECT_EQ(palette.GetEntryCount(), 8);
}

}  // namespace
