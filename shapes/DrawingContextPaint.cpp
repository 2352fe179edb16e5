// Painted regions of the drawing context: solid colours through GDI+ with the model's opacity,
// patterns tiled from the device origin so that neighbouring regions line up, and gradients.
#include "shapes/DrawingContext.h"

#include "shapes/DrawingContextPixels.h"
#include "shapes/ShapeDocument.h"
#include "shapes/GradientPack.h"
#include "shapes/Mapper.h"
#include "shapes/PackedItem.h"
#include "shapes/PageBlend.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using namespace Gdiplus;

// Largest multiple of step at or below v, also for negative v.
int FloorToMultiple(int v, int step) {
    const int m = v % step;
    return m < 0 ? v - m - step : v - m;
}

// The part of a region inside the device context's clip box, or null when the box is not known. A
// region of a shape far larger than the window holds a rectangle for each of its rows, and GDI+
// walks every one of them at each drawing it clips; what lies outside the box never shows.
HRGN ShowingPart(CDC* pDC, HRGN region) {
    RECT box{};
    if (pDC->GetClipBox(&box) == ERROR) return nullptr;
    HRGN part = ::CreateRectRgnIndirect(&box);
    if (part != nullptr && ::CombineRgn(part, part, region, RGN_AND) == ERROR) {
        ::DeleteObject(part);
        return nullptr;
    }
    return part;
}

// One region paint on a GDI+ graphics: the state saved, page unit pixel when printing,
// high-quality smoothing, clipped to the region; the state restored afterwards.
class RegionPaintState {
public:
    RegionPaintState(GpGraphics* graphics, CDC* pDC, HRGN clip) : m_graphics(graphics) {
        if (m_graphics == nullptr) return;
        DllExports::GdipSaveGraphics(m_graphics, &m_state);
        if (pDC->IsPrinting()) DllExports::GdipSetPageUnit(m_graphics, UnitPixel);
        DllExports::GdipSetSmoothingMode(m_graphics, SmoothingModeHighQuality);
        HRGN showing = ShowingPart(pDC, clip);
        if (DllExports::GdipCreateRegionHrgn(showing != nullptr ? showing : clip, &m_region) == Ok)
            DllExports::GdipSetClipRegion(m_graphics, m_region, CombineModeIntersect);
        else
            m_region = nullptr;
        if (showing != nullptr) ::DeleteObject(showing);
    }
    ~RegionPaintState() {
        if (m_region != nullptr) DllExports::GdipDeleteRegion(m_region);
        if (m_graphics != nullptr) DllExports::GdipRestoreGraphics(m_graphics, m_state);
    }
    RegionPaintState(const RegionPaintState&) = delete;
    RegionPaintState& operator=(const RegionPaintState&) = delete;

    GpGraphics* Get() const { return m_graphics; }
    GpRegion* Region() const { return m_region; }

private:
    GpGraphics* m_graphics;
    GpRegion* m_region = nullptr;
    GraphicsState m_state = 0;
};

// A gradient is smooth: on a recorded page it is made at most this many pixels and stretched over
// its region, whose edges the clip keeps sharp.
constexpr int kMaxPageGradientPixels = 1 << 21;

// The side, in pixels, of the largest bitmap of tiled patterns made for one paint (a larger
// single pattern is made whole).
constexpr int kMaxTiledSide = 512;

ARGB MakeArgb(int opacity, COLORREF rgb) {
    const ARGB alpha = static_cast<ARGB>(std::clamp(opacity, 0, 255));
    return (alpha << 24) | (static_cast<ARGB>(GetRValue(rgb)) << 16) | (static_cast<ARGB>(GetGValue(rgb)) << 8) |
           GetBValue(rgb);
}

}  // namespace

GpGraphics* CDrawingContext::AcquireGraphics() {
    if (m_scopeGraphics != nullptr) return m_scopeGraphics;
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(m_pDC->m_hDC, &graphics) != Ok) return nullptr;
    // Inside a stroking operation the graphics serves every further segment and joint.
    if (m_strokeDepth > 0) m_scopeGraphics = graphics;
    return graphics;
}

void CDrawingContext::ReleaseGraphics(GpGraphics* graphics) {
    if (graphics != nullptr && graphics != m_scopeGraphics) DllExports::GdipDeleteGraphics(graphics);
}

void CDrawingContext::ReleaseScopeGraphics() {
    if (m_scopeGraphics == nullptr) return;
    DllExports::GdipDeleteGraphics(m_scopeGraphics);
    m_scopeGraphics = nullptr;
}

void CDrawingContext::PaintOpaqueRegion(CRgn* region, COLORREF rgb) {
    CBrush* brush = OpaqueBrush(rgb);
    if (brush != nullptr) ::FillRgn(m_pDC->m_hDC, *region, *brush);
}

bool CDrawingContext::OpaquePenColor(COLORREF& rgb) const {
    if (m_pen.kind != kKindColor || m_pen.opacity < 255 || !m_rasterDevice) return false;
    LOGBRUSH logBrush{};
    rgb = RGB(0, 0, 0);
    if (m_penBrushPending)
        rgb = m_penColor;  // the colour of the solid pen brush not made yet
    else if (m_penBrush.m_hObject != nullptr && m_penBrush.GetLogBrush(&logBrush) != 0 && logBrush.lbStyle == BS_SOLID)
        rgb = logBrush.lbColor;
    rgb = ResolveColor(rgb);
    return true;
}

CBrush* CDrawingContext::OpaqueBrush(COLORREF rgb) {
    if (m_opaqueBrush.m_hObject == nullptr || m_opaqueBrushColor != rgb) {
        m_opaqueBrush.DeleteObject();
        if (!m_opaqueBrush.CreateSolidBrush(rgb)) return nullptr;
        m_opaqueBrushColor = rgb;
    }
    return &m_opaqueBrush;
}

void CDrawingContext::PaintPenPolygon(const POINT* points, int count) {
    COLORREF rgb = 0;
    if (!OpaquePenColor(rgb)) {
        CRgn region;
        if (region.CreatePolygonRgn(points, count, ALTERNATE)) PaintPenRegion(&region);
        return;
    }
    if (m_strokeDepth > 0 && !m_inPath && m_pDC->GetROP2() == R2_COPYPEN) {
        FlushLines();
        if (FillStrokePolygon(m_pDC->m_hDC, points, count, rgb)) return;
    }
    if (m_penPolygonsMayStay && m_strokeDepth > 0) {
        FlushLines();
        SelectPenPolygonObjects(rgb);
        ::Polygon(m_pDC->m_hDC, points, count);
        return;
    }
    CBrush* brush = OpaqueBrush(rgb);
    if (brush == nullptr) return;
    FlushLines();
    // With no pen a polygon paints the pixels of its region under the same mix, without a
    // region object of its own to make, fill and delete.
    CGDIStockObject noPen(m_pDC, NULL_PEN);
    CGDIObject<CBrush> selected(m_pDC, brush);
    const int mode = m_pDC->GetPolyFillMode();
    if (mode != ALTERNATE) m_pDC->SetPolyFillMode(ALTERNATE);
    m_pDC->Polygon(points, count);
    if (mode != ALTERNATE) m_pDC->SetPolyFillMode(mode);
}

void CDrawingContext::SelectPenPolygonObjects(COLORREF rgb) {
    HDC dc = m_pDC->m_hDC;
    PenPolygonObjects& objects = m_penPolygons;
    if (!objects.selected) {
        objects.oldPen = ::SelectObject(dc, ::GetStockObject(NULL_PEN));
        objects.oldBrush = ::SelectObject(dc, ::GetStockObject(DC_BRUSH));
        objects.oldBrushColor = ::SetDCBrushColor(dc, rgb);
        objects.color = rgb;
        objects.oldFillMode = ::GetPolyFillMode(dc);
        if (objects.oldFillMode != ALTERNATE) ::SetPolyFillMode(dc, ALTERNATE);
        objects.selected = true;
        return;
    }
    if (objects.color != rgb) {
        ::SetDCBrushColor(dc, rgb);
        objects.color = rgb;
    }
}

void CDrawingContext::RestorePenPolygonObjects() {
    PenPolygonObjects& objects = m_penPolygons;
    if (!objects.selected) return;
    objects.selected = false;
    HDC dc = m_pDC->m_hDC;
    ::SelectObject(dc, objects.oldPen);
    ::SelectObject(dc, objects.oldBrush);
    ::SetDCBrushColor(dc, objects.oldBrushColor);
    if (objects.oldFillMode != ALTERNATE) ::SetPolyFillMode(dc, objects.oldFillMode);
}

void CDrawingContext::PaintPenRegion(CRgn* region) { PaintRegion(region, true); }

void CDrawingContext::PaintFillRegion(CRgn* region) { PaintRegion(region, false); }

void CDrawingContext::PaintRegion(CRgn* region, bool pen) {
    if (region == nullptr || region->m_hObject == nullptr) return;
    const int kind = pen ? m_pen.kind : m_fill.kind;
    if (kind == kKindNone) return;
    if (!pen) {
        const CShapeDocument* settings = m_document != nullptr ? m_document : m_fillDocument;
        if (m_greyed || (!m_fillsShown && settings != nullptr && settings->GetHideFills())) return;
    }
    // A metafile for other programs gets the brush's colour; a page recorded for the print
    // preview must show its patterns and gradients as they print.
    const bool metafile = ::GetObjectType(m_pDC->m_hDC) == OBJ_ENHMETADC && !m_pDC->IsPrinting();
    if (kind != kKindColor && !metafile) {
        PaintPatternOrGradient(region, pen);
        return;
    }
    CBrush& brush = pen ? m_penBrush : m_fillBrush;
    LOGBRUSH logBrush{};
    COLORREF color = RGB(0, 0, 0);
    if (pen && m_penBrushPending)
        color = m_penColor;  // the colour of the solid pen brush not made yet
    else if (brush.m_hObject != nullptr && brush.GetLogBrush(&logBrush) != 0 && logBrush.lbStyle == BS_SOLID)
        color = logBrush.lbColor;
    const int opacity = pen ? m_pen.opacity : m_fill.opacity;
    FlushLines();
    if (opacity >= 255 && (m_rasterDevice || CPageBlend::RecordsPage(m_pDC))) {
        // An opaque colour fills the region's own pixels, as GDI+ does, without a graphics object.
        PaintOpaqueRegion(region, ResolveColor(color));
        return;
    }
    if (CPageBlend::RecordsPage(m_pDC)) {
        CPageBlend pixel(m_pDC, 1, 1);
        if (pixel.Bits() == nullptr) return;
        const COLORREF rgb = ResolveColor(color);
        *pixel.Bits() = (static_cast<uint32_t>(GetRValue(rgb)) << 16) | (static_cast<uint32_t>(GetGValue(rgb)) << 8) |
                        GetBValue(rgb);
        RECT box{};
        region->GetRgnBox(&box);
        pixel.BlendOnto(m_pDC, *region, box, false, opacity);
        return;
    }
    GraphicsLease lease(*this);
    RegionPaintState graphics(lease.Get(), m_pDC, *region);
    if (graphics.Get() == nullptr || graphics.Region() == nullptr) return;
    GpSolidFill* solid = nullptr;
    if (DllExports::GdipCreateSolidFill(MakeArgb(opacity, ResolveColor(color)), &solid) != Ok) return;
    DllExports::GdipFillRegion(graphics.Get(), solid, graphics.Region());
    DllExports::GdipDeleteBrush(solid);
}

void CDrawingContext::PaintPatternOrGradient(CRgn* region, bool pen) {
    const int opacity = pen ? m_pen.opacity : m_fill.opacity;
    const int gradientIndex = pen ? m_penGradient : m_fillGradient;
    RECT area{};
    if (m_anchor != nullptr)
        m_mapper->DocToDeviceRect(&area, *m_anchor);
    else
        region->GetRgnBox(&area);
    if (area.right <= area.left || area.bottom <= area.top) return;

    FlushLines();
    if (gradientIndex >= 0 && CPageBlend::RecordsPage(m_pDC)) {
        PaintPageGradient(region, pen, area);
        return;
    }
    if (gradientIndex >= 0) {
        GraphicsLease lease(*this);
        RegionPaintState graphics(lease.Get(), m_pDC, *region);
        if (graphics.Get() == nullptr) return;
        const CShapeDocument* document = pen ? m_document : m_fillDocument;
        const CPackedItem* item = document != nullptr ? document->GetPackedItem(gradientIndex) : nullptr;
        const CGradientPack* gradient = item != nullptr ? item->GetGradient() : nullptr;
        if (gradient != nullptr && gradient->GetStopCount() > 0) gradient->Paint(graphics.Get(), area, opacity);
        return;
    }

    CBitmap& pattern = pen ? m_penPattern : m_fillPattern;
    BITMAP bm{};
    if (pattern.m_hObject == nullptr || pattern.GetBitmap(&bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0) return;
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;

    // On screen the tiling starts at multiples of the tile size; on paper one pattern pixel covers
    // one drawing point, so the tiles are made at pattern resolution and stretched from the
    // shape's corner.
    const bool printing = m_pDC->IsPrinting() != FALSE;
    const bool recording = CPageBlend::RecordsPage(m_pDC);
    int tileW = w;
    int tileH = h;
    if (printing) {
        const int32_t fw = w << 16;
        const int32_t fh = h << 16;
        tileW = std::max(1, m_mapper->DocToDeviceLength(&fw));
        tileH = std::max(1, m_mapper->DocToDeviceLength(&fh));
    }
    // Only the tiles over the part that shows are made: a large shape zoomed in covers far more
    // pixels than the window or page has.
    RECT visible{};
    if (!VisiblePatternArea(region, area, recording, visible)) return;
    const int x0 = printing ? area.left + (visible.left - area.left) / tileW * tileW : FloorToMultiple(visible.left, w);
    const int y0 = printing ? area.top + (visible.top - area.top) / tileH * tileH : FloorToMultiple(visible.top, h);
    const int columns = static_cast<int>((int64_t{visible.right} - x0 + tileW - 1) / tileW);
    const int rows = static_cast<int>((int64_t{visible.bottom} - y0 + tileH - 1) / tileH);
    // One bitmap of a bounded number of patterns is made and laid as often as the tiles need.
    const int bitmapColumns = std::clamp(kMaxTiledSide / w, 1, columns);
    const int bitmapRows = std::clamp(kMaxTiledSide / h, 1, rows);
    const int bitmapW = bitmapColumns * w;
    const int bitmapH = bitmapRows * h;

    CDC source;
    CDC target;
    if (!source.CreateCompatibleDC(m_pDC) || !target.CreateCompatibleDC(m_pDC)) return;
    CBitmap tiled;
    if (printing) {
        struct {
            BITMAPINFOHEADER header;
            RGBQUAD colors[2];
        } info{};
        info.header.biSize = sizeof(BITMAPINFOHEADER);
        info.header.biWidth = bitmapW;
        info.header.biHeight = bitmapH;
        info.header.biPlanes = 1;
        info.header.biBitCount = 32;
        void* bits = nullptr;
        HBITMAP section = ::CreateDIBSection(m_pDC->m_hDC, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS,
                                             &bits, nullptr, 0);
        if (section == nullptr) return;
        tiled.Attach(section);
    } else if (!tiled.CreateCompatibleBitmap(m_pDC, bitmapW, bitmapH)) {
        return;
    }
    {
        CBitmap* oldSource = source.SelectObject(&pattern);
        CBitmap* oldTarget = target.SelectObject(&tiled);
        // A monochrome pattern copies as black (0) and white (1).
        const COLORREF oldText = target.SetTextColor(RGB(0, 0, 0));
        const COLORREF oldBack = target.SetBkColor(RGB(255, 255, 255));
        for (int y = 0; y < bitmapH; y += h)
            for (int x = 0; x < bitmapW; x += w) target.BitBlt(x, y, w, h, &source, 0, 0, SRCCOPY);
        target.SetTextColor(oldText);
        target.SetBkColor(oldBack);
        source.SelectObject(oldSource);
        target.SelectObject(oldTarget);
    }
    // Calls lay(x, y, tilesAcross, tilesDown) for each piece of the tiled area, each piece no
    // larger than the bitmap; the piece's patterns are the bitmap's top left ones.
    const auto eachPiece = [&](const auto& lay) {
        for (int row = 0; row < rows; row += bitmapRows) {
            for (int column = 0; column < columns; column += bitmapColumns) {
                lay(x0 + column * tileW, y0 + row * tileH, std::min(bitmapColumns, columns - column),
                    std::min(bitmapRows, rows - row));
            }
        }
    };

    if (recording && opacity < 255) {
        CBitmap* old = target.SelectObject(&tiled);
        eachPiece([&](int x, int y, int across, int down) {
            const RECT covered{x, y, x + across * tileW, y + down * tileH};
            CPageBlend::Blend(m_pDC, *region, covered, target, across * w, down * h, false, opacity);
        });
        target.SelectObject(old);
        return;
    }
    if (recording) {
        // GDI+ would keep to the recording screen's size, which a page recorded finer than the
        // screen outgrows; GDI records the tiles whole, clipped to the region.
        const int saved = m_pDC->SaveDC();
        ::ExtSelectClipRgn(m_pDC->m_hDC, *region, RGN_AND);
        ::SetStretchBltMode(m_pDC->m_hDC, COLORONCOLOR);
        CBitmap* old = target.SelectObject(&tiled);
        eachPiece([&](int x, int y, int across, int down) {
            m_pDC->StretchBlt(x, y, across * tileW, down * tileH, &target, 0, 0, across * w, down * h, SRCCOPY);
        });
        target.SelectObject(old);
        m_pDC->RestoreDC(saved);
        return;
    }
    GraphicsLease lease(*this);
    RegionPaintState graphics(lease.Get(), m_pDC, *region);
    if (graphics.Get() == nullptr) return;
    HPALETTE palette = m_document != nullptr ? m_document->GetPaletteHandle() : nullptr;
    GpBitmap* image = nullptr;
    if (DllExports::GdipCreateBitmapFromHBITMAP(tiled, palette, &image) != Ok) return;
    GpImageAttributes* attributes = nullptr;
    if (DllExports::GdipCreateImageAttributes(&attributes) == Ok) {
        ColorMatrix matrix{};
        for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
        matrix.m[3][3] = static_cast<REAL>(std::clamp(opacity, 0, 255)) / 255.0f;
        DllExports::GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                                      ColorMatrixFlagsDefault);
        eachPiece([&](int x, int y, int across, int down) {
            DllExports::GdipDrawImageRectRectI(graphics.Get(), image, x, y, across * tileW, down * tileH, 0, 0,
                                               across * w, down * h, UnitPixel, attributes, nullptr, nullptr);
        });
        DllExports::GdipDisposeImageAttributes(attributes);
    }
    DllExports::GdipDisposeImage(image);
}

bool CDrawingContext::VisiblePatternArea(CRgn* region, const RECT& area, bool recording, RECT& visible) const {
    RECT box{};
    if (region->GetRgnBox(&box) == NULLREGION || !::IntersectRect(&visible, &area, &box)) return false;
    // A recorded page's clip box is that of the screen it is recorded for, not of the page: there
    // the region alone bounds what shows.
    if (recording) return true;
    RECT clip{};
    const int kind = m_pDC->GetClipBox(&clip);
    if (kind == NULLREGION) return false;
    if (kind == ERROR) return true;
    return ::IntersectRect(&visible, &visible, &clip) != FALSE;
}

void CDrawingContext::PaintPageGradient(CRgn* region, bool pen, const RECT& area) {
    const CShapeDocument* document = pen ? m_document : m_fillDocument;
    const int index = pen ? m_penGradient : m_fillGradient;
    const CPackedItem* item = document != nullptr ? document->GetPackedItem(index) : nullptr;
    const CGradientPack* gradient = item != nullptr ? item->GetGradient() : nullptr;
    if (gradient == nullptr || gradient->GetStopCount() == 0) return;
    RECT box{};
    if (region->GetRgnBox(&box) == NULLREGION || box.right <= box.left || box.bottom <= box.top) return;
    const double boxW = box.right - box.left;
    const double boxH = box.bottom - box.top;
    const double scale = std::min(1.0, std::sqrt(kMaxPageGradientPixels / (boxW * boxH)));
    const int width = std::max(1, static_cast<int>(std::ceil(boxW * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(boxH * scale)));
    CPageBlend made(m_pDC, width, height);
    if (made.Bits() == nullptr) return;
    GpBitmap* image = nullptr;
    if (DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                              reinterpret_cast<BYTE*>(made.Bits()), &image) != Ok) {
        return;
    }
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipGetImageGraphicsContext(image, &graphics) == Ok) {
        // The stops' own colours and opacity, not blended with the empty section.
        DllExports::GdipSetCompositingMode(graphics, CompositingModeSourceCopy);
        DllExports::GdipTranslateWorldTransform(graphics, static_cast<REAL>(-box.left), static_cast<REAL>(-box.top),
                                                MatrixOrderAppend);
        DllExports::GdipScaleWorldTransform(graphics, static_cast<REAL>(width / boxW), static_cast<REAL>(height / boxH),
                                            MatrixOrderAppend);
        gradient->Paint(graphics, area, pen ? m_pen.opacity : m_fill.opacity);
        DllExports::GdipDeleteGraphics(graphics);
    }
    DllExports::GdipDisposeImage(image);
    made.Premultiply();
    made.BlendOnto(m_pDC, *region, box, true, 255);
}
