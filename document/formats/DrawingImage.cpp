#include "document/formats/DrawingImage.h"

#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/PictureProgress.h"
#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"

#include <algorithm>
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

// The picture's rectangle in device pixels, right and bottom exclusive; false as ImageExtent.
bool ImageRect(const CKestraneDoc& doc, const CMapper& mapper, RECT& r) {
    LongRect extent;
    if (!ImageExtent(doc, extent)) return false;
    mapper.DocToDeviceRect(&r, extent);
    r.right += 1;
    r.bottom += 1;
    return true;
}

// A side of the picture as a SIZE holds it: one longer than a LONG holds is taken as the longest,
// which is still too large.
LONG SideOf(int64_t side) { return static_cast<LONG>(std::clamp<int64_t>(side, 0, INT32_MAX)); }

}  // namespace

SIZE DrawingImageSize(const CKestraneDoc& doc, const CMapper& mapper) {
    RECT r{};
    if (!ImageRect(doc, mapper, r)) return SIZE{0, 0};
    return SIZE{SideOf(int64_t{r.right} - r.left), SideOf(int64_t{r.bottom} - r.top)};
}

bool IsDrawingImageSize(SIZE size) {
    return size.cx > 0 && size.cy > 0 && size.cx <= kMaxDrawingImageSide && size.cy <= kMaxDrawingImageSide &&
           int64_t{size.cx} * size.cy <= kMaxDrawingImagePixels;
}

DrawingImage RenderDrawingImage(const CKestraneDoc& doc, CMapper& mapper, WORD bitCount, CPictureProgress* progress) {
    DrawingImage image;
    RECT r{};
    if (!ImageRect(doc, mapper, r)) return image;
    image.size = DrawingImageSize(doc, mapper);
    if (!IsDrawingImageSize(image.size)) {
        image.outcome = DrawingImageOutcome::kTooLarge;
        return image;
    }
    const int width = image.size.cx;
    const int height = image.size.cy;

    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bitCount;
    header.biCompression = BI_RGB;
    CClientDC screen(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(screen.m_hDC, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                        &bits, nullptr, 0);
    if (bitmap == nullptr) return image;
    CDC memory;
    if (!memory.CreateCompatibleDC(&screen)) {
        ::DeleteObject(bitmap);
        return image;
    }
    HGDIOBJ oldBitmap = ::SelectObject(memory.m_hDC, bitmap);
    memory.SetViewportOrg(-r.left, -r.top);
    ::FillRect(memory.m_hDC, &r, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

    HPALETTE palette = doc.GetPaletteHandle();
    HPALETTE oldPalette = palette != nullptr ? ::SelectPalette(memory.m_hDC, palette, FALSE) : nullptr;
    if (palette != nullptr) ::RealizePalette(memory.m_hDC);
    const bool hideText = doc.GetDisplaySettings().m_hideText != 0;
    const int bandRows = static_cast<int>(std::clamp<int64_t>(kDrawingImageBandPixels / width, 1, height));
    bool cancelled = false;
    for (int top = 0; top < height && !cancelled; top += bandRows) {
        const int bottom = std::min(height, top + bandRows);
        // The clip region is in device pixels: the band of the picture's own rectangle.
        HRGN clip = ::CreateRectRgn(0, top, width, bottom);
        ::SelectClipRgn(memory.m_hDC, clip);
        ::DeleteObject(clip);
        {
            CDrawingContext dc(&memory, &mapper, &doc);
            for (int i = 0; i < doc.GetLayerCount() && !cancelled; ++i) {
                const CLayer* layer = doc.GetLayer(i);
                // A layer broken off with Ctrl+Break leaves the picture unfinished: it is cancelled.
                if (layer != nullptr && layer->Draw(dc, true, hideText, nullptr)) cancelled = true;
            }
        }
        if (progress != nullptr && !progress->Step(static_cast<uint64_t>(bottom), static_cast<uint64_t>(height))) {
            cancelled = true;
        }
    }
    if (oldPalette != nullptr) ::SelectPalette(memory.m_hDC, oldPalette, FALSE);
    ::GdiFlush();
    ::SelectObject(memory.m_hDC, oldBitmap);
    if (cancelled) {
        ::DeleteObject(bitmap);
        image.outcome = DrawingImageOutcome::kCancelled;
        return image;
    }
    image.bitmap = bitmap;
    image.outcome = DrawingImageOutcome::kMade;
    return image;
}
