#include "document/formats/DrawingImage.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include <cstdint>

namespace {

constexpr int64_t kImageMargin = 0x30000;  // 3 points

// The drawing's extent with pens, grown by the margin; false when it leaves 16.16 coordinates.
bool ImageExtent(const CKestraneDoc& doc, LongRect& out) {
    LongRect extent;
    doc.GetDrawingExtent(extent, FALSE);
    // A drawing without shapes has no extent: its picture is the margin around the origin.
    if (extent.left > extent.right || extent.top > extent.bottom) extent = LongRect(0, 0, 0, 0);
    const int64_t grown[4] = {int64_t{extent.left} - kImageMargin, int64_t{extent.top} - kImageMargin,
                              int64_t{extent.right} + kImageMargin, int64_t{extent.bottom} + kImageMargin};
    for (int64_t v : grown) {
        if (v < INT32_MIN || v > INT32_MAX) return false;
    }
    out = LongRect(static_cast<int32_t>(grown[0]), static_cast<int32_t>(grown[1]), static_cast<int32_t>(grown[2]),
                   static_cast<int32_t>(grown[3]));
    return true;
}

}  // namespace

HBITMAP RenderDrawingImage(const CKestraneDoc& doc, CMapper& mapper, WORD bitCount) {
    LongRect extent;
    if (!ImageExtent(doc, extent)) return nullptr;
    RECT r{};
    mapper.DocToDeviceRect(&r, extent);
    r.right += 1;
    r.bottom += 1;
    const int64_t width = int64_t{r.right} - r.left;
    const int64_t height = int64_t{r.bottom} - r.top;
    if (width <= 0 || height <= 0 || width > kMaxDrawingImageSide || height > kMaxDrawingImageSide) return nullptr;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = static_cast<LONG>(width);
    header.biHeight = static_cast<LONG>(height);
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    CClientDC screen(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen.m_hDC, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                        &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen)) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory.m_hDC, bitmap);
    memory.SetViewportOrg(-r.left, -r.top);
    // The clip region is in device pixels: the picture's own rectangle.
    HRGN clip = ::CreateRectRgn(0, 0, static_cast<int>(width), static_cast<int>(height));
    ::SelectClipRgn(memory.m_hDC, clip);
    ::DeleteObject(clip);
    ::FillRect(memory.m_hDC, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    HPALETTE palette = doc.GetPaletteHandle();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(memory.m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(memory.m_hDC);
    {
        CDrawingContext dc(&memory, &mapper, &doc);
        for (int i = 0; i < doc.GetLayerCount(); ++i) {
            const CLayer* layer = doc.GetLayer(i);
            if (layer != nullptr) layer->Draw(dc, true, doc.GetDisplaySettings().m_hideText != 0, nullptr);
        }
    }
    if (oldPalette != nullptr) ::SelectPalette(memory.m_hDC, oldPalette, FALSE);
    ::GdiFlush();
    ::SelectObject(memory.m_hDC, oldBitmap);
    return bitmap;
}
