// CDrawingContext: marker bitmaps and bitmap images.
#include "shapes/DrawingContext.h"

#include "shapes/Mapper.h"
#include "shapes/PageBlend.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Gdiplus;

namespace {

constexpr int kMarkerWidth = 7;
constexpr int kMarkerHeight = 9;
constexpr int kMarkerRise = 4;

// The bitmap's pixels as top-down 32-bit ARGB rows, or false when they cannot be read. Bitmaps
// without alpha (fewer than 32 bits, or 32 bits whose alpha bytes are all 0) come out opaque.
bool ReadArgbPixels(HBITMAP bitmap, int& width, int& height, std::vector<uint32_t>& pixels) {
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
    width = info.bmWidth;
    height = info.bmHeight;
    BITMAPINFO header{};
    header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    header.bmiHeader.biWidth = width;
    header.bmiHeader.biHeight = -height;
    header.bmiHeader.biPlanes = 1;
    header.bmiHeader.biBitCount = 32;
    header.bmiHeader.biCompression = BI_RGB;
    pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    HDC screen = ::GetDC(nullptr);
    const int rows = ::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels.data(), &header, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    if (rows != height) return false;
    const bool hasAlpha = info.bmBitsPixel == 32 &&
                          std::any_of(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0; });
    if (!hasAlpha) {
        for (uint32_t& p : pixels) p |= 0xFF000000u;
    }
    return true;
}

// Where the visible stretch [visibleLow, visibleHigh] of the destination [destLow, destHigh]
// falls among the source pixels [sourceLow, sourceHigh), one pixel wider on each side and kept
// inside the source.
void VisibleSource(int32_t destLow, int32_t destHigh, int32_t visibleLow, int32_t visibleHigh, int sourceLow,
                   int sourceHigh, int& low, int& high) {
    const int32_t destSize = destHigh - destLow;
    const int sourceSize = sourceHigh - sourceLow;
    if (destSize <= 0) {
        low = sourceLow;
        high = sourceHigh;
        return;
    }
    const auto edge = [&](int32_t visible) {
        const int t = ::MulDiv(visible - destLow, 0x10000, destSize);
        return sourceLow + static_cast<int>(std::lround(static_cast<double>(t) * sourceSize / 65536.0));
    };
    low = std::max(edge(visibleLow) - 1, sourceLow);
    high = std::min(edge(visibleHigh) + 1, sourceHigh);
}

}  // namespace

void CDrawingContext::DrawMarkerBitmap(const LongPoint& point, UINT resourceId) {
    CBitmap marker;
    if (!marker.LoadBitmap(resourceId)) return;
    POINT p{};
    m_mapper->DocToDevicePoint(&p, point);
    CDC memory;
    if (!memory.CreateCompatibleDC(m_pDC)) return;
    CBitmap* old = memory.SelectObject(&marker);
    m_pDC->BitBlt(p.x, p.y - kMarkerRise, kMarkerWidth, kMarkerHeight, &memory, 0, 0, SRCINVERT);
    memory.SelectObject(old);
}

void CDrawingContext::DrawBitmap(const RECT& source, const LongRect& destination, HBITMAP bitmap) {
    if (m_greyed) {
        const LongPoint corners[4] = {{destination.left, destination.top},
                                      {destination.right, destination.top},
                                      {destination.right, destination.bottom},
                                      {destination.left, destination.bottom}};
        StrokeBox(corners);
        return;
    }
    if (bitmap == nullptr || source.right <= source.left || source.bottom <= source.top) return;
    RECT device{};
    m_mapper->DocToDeviceRect(&device, destination);
    // A page recorded for the preview answers the recording screen's size as its clip box; the
    // picture is recorded whole there and clipped when the page plays.
    const bool page = CPageBlend::RecordsPage(m_pDC);
    RECT visible = device;
    if (!page) {
        RECT clipBox{};
        m_pDC->GetClipBox(&clipBox);
        if (!::IntersectRect(&visible, &device, &clipBox)) return;
    }

    // The visible part in drawing units, then in source pixels.
    LongRect shown;
    m_mapper->DeviceToDocRect(&shown, visible);
    RECT part{};
    VisibleSource(destination.left, destination.right, shown.left, shown.right, source.left, source.right, part.left,
                  part.right);
    VisibleSource(destination.top, destination.bottom, shown.top, shown.bottom, source.top, source.bottom, part.top,
                  part.bottom);
    if (part.right <= part.left || part.bottom <= part.top) return;
    const int32_t stepX = (destination.right - destination.left) / (source.right - source.left);
    const int32_t stepY = (destination.bottom - destination.top) / (source.bottom - source.top);
    const LongRect target{destination.left + (part.left - source.left) * stepX,
                          destination.top + (part.top - source.top) * stepY,
                          destination.left + (part.right - source.left) * stepX,
                          destination.top + (part.bottom - source.top) * stepY};
    RECT targetDevice{};
    m_mapper->DocToDeviceRect(&targetDevice, target);

    CRgn behind;
    if (behind.CreateRectRgnIndirect(&targetDevice)) PaintFillRegion(&behind);

    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!ReadArgbPixels(bitmap, width, height, pixels)) return;
    if (page) {
        const int partW = part.right - part.left;
        const int partH = part.bottom - part.top;
        CPageBlend picture(m_pDC, partW, partH);
        if (picture.Bits() == nullptr) return;
        for (int y = 0; y < partH; ++y) {
            const uint32_t* row = pixels.data() + static_cast<size_t>(part.top + y) * width + part.left;
            std::copy(row, row + partW, picture.Bits() + static_cast<size_t>(y) * partW);
        }
        picture.Premultiply();
        picture.BlendOnto(m_pDC, nullptr, targetDevice, true, 255);
        return;
    }
    GpBitmap* image = nullptr;
    if (DllExports::GdipCreateBitmapFromScan0(width, height, width * 4, PixelFormat32bppARGB,
                                              reinterpret_cast<BYTE*>(pixels.data()), &image) != Ok) {
        return;
    }
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(m_pDC->m_hDC, &graphics) == Ok) {
        if (m_pDC->IsPrinting()) DllExports::GdipSetPageUnit(graphics, UnitPixel);
        DllExports::GdipSetCompositingMode(graphics, CompositingModeSourceOver);
        // Mirrored edges: stretched pixels at the border do not fade into the transparent
        // outside of the image.
        GpImageAttributes* attributes = nullptr;
        if (DllExports::GdipCreateImageAttributes(&attributes) == Ok) {
            DllExports::GdipSetImageAttributesWrapMode(attributes, WrapModeTileFlipXY, 0, FALSE);
        }
        DllExports::GdipDrawImageRectRectI(graphics, image, targetDevice.left, targetDevice.top,
                                           targetDevice.right - targetDevice.left,
                                           targetDevice.bottom - targetDevice.top, part.left, part.top,
                                           part.right - part.left, part.bottom - part.top, UnitPixel, attributes,
                                           nullptr, nullptr);
        if (attributes != nullptr) DllExports::GdipDisposeImageAttributes(attributes);
        DllExports::GdipDeleteGraphics(graphics);
    }
    DllExports::GdipDisposeImage(image);
}
