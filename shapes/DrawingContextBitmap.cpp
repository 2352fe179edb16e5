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

// Whether a picture's pixels carry alpha: 32 bits with an alpha byte other than 0 somewhere.
// Pictures without it (fewer bits, or 32 bits whose alpha bytes are all 0) are drawn opaque. A DIB
// section is looked at in its own bits, without a copy; the first alpha found ends the search.
bool HasAlpha(HBITMAP bitmap, const BITMAP& info) {
    if (info.bmBitsPixel != 32) return false;
    const size_t width = static_cast<size_t>(info.bmWidth);
    const size_t height = static_cast<size_t>(std::abs(info.bmHeight));
    if (info.bmBits != nullptr) {
        const auto* bytes = static_cast<const uint8_t*>(info.bmBits);
        const size_t total = static_cast<size_t>(info.bmWidthBytes) * height;
        for (size_t i = 3; i < total; i += 4) {
            if (bytes[i] != 0) return true;
        }
        return false;
    }
    BITMAPINFO header{};
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), info.bmWidth, 1, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> row(width);
    HDC screen = ::GetDC(nullptr);
    bool found = false;
    for (size_t y = 0; y < height && !found; ++y) {
        header.bmiHeader.biHeight = static_cast<LONG>(height);
        if (::GetDIBits(screen, bitmap, static_cast<UINT>(y), 1, row.data(), &header, DIB_RGB_COLORS) != 1) break;
        found = std::any_of(row.begin(), row.end(), [](uint32_t p) { return (p >> 24) != 0; });
    }
    ::ReleaseDC(nullptr, screen);
    return found;
}

// The pixels of part of a picture as top-down 32-bit ARGB rows of columns x rows: the part itself
// when it is no larger, else one source pixel (the nearest to each sample's centre) for each. Only
// the rows sampled are converted, one at a time, so that a paint costs what it shows, not the
// whole picture. False when the picture's rows cannot be read.
bool SampleArgbPart(HBITMAP bitmap, const BITMAP& info, const RECT& part, int columns, int rows,
                    std::vector<uint32_t>& out) {
    const int width = info.bmWidth;
    const int height = std::abs(info.bmHeight);
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    const auto sampled = [](int i, int count, int low, int size) {
        return low + static_cast<int>((int64_t{2} * i + 1) * size / (int64_t{2} * count));
    };
    std::vector<int> fromColumn(static_cast<size_t>(columns));
    for (int i = 0; i < columns; ++i) fromColumn[static_cast<size_t>(i)] = sampled(i, columns, part.left, partWidth);
    // Bottom-up rows of the whole width: a scan line numbered from the bottom comes alone.
    BITMAPINFO header{};
    header.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<uint32_t> row(static_cast<size_t>(width));
    const bool opaque = !HasAlpha(bitmap, info);
    out.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    HDC screen = ::GetDC(nullptr);
    bool read = true;
    for (int j = 0; j < rows && read; ++j) {
        const int y = sampled(j, rows, part.top, partHeight);
        read = ::GetDIBits(screen, bitmap, static_cast<UINT>(height - 1 - y), 1, row.data(), &header,
                           DIB_RGB_COLORS) == 1;
        uint32_t* target = out.data() + static_cast<size_t>(j) * static_cast<size_t>(columns);
        for (int i = 0; i < columns; ++i) {
            target[i] = row[static_cast<size_t>(fromColumn[static_cast<size_t>(i)])] | (opaque ? 0xFF000000u : 0u);
        }
    }
    ::ReleaseDC(nullptr, screen);
    return read;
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

    // The pixels drawn: the visible part, sampled no finer than the device shows it.
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0) return;
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    const int columns = std::clamp<int>(std::abs(targetDevice.right - targetDevice.left), 1, partWidth);
    const int rows = std::clamp<int>(std::abs(targetDevice.bottom - targetDevice.top), 1, partHeight);
    std::vector<uint32_t> pixels;
    if (!SampleArgbPart(bitmap, info, part, columns, rows, pixels)) return;
    if (page) {
        CPageBlend picture(m_pDC, columns, rows);
        if (picture.Bits() == nullptr) return;
        std::copy(pixels.begin(), pixels.end(), picture.Bits());
        picture.Premultiply();
        picture.BlendOnto(m_pDC, nullptr, targetDevice, true, 255);
        return;
    }
    GpBitmap* image = nullptr;
    if (DllExports::GdipCreateBitmapFromScan0(columns, rows, columns * 4, PixelFormat32bppARGB,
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
                                           targetDevice.bottom - targetDevice.top, 0, 0, columns, rows, UnitPixel,
                                           attributes, nullptr, nullptr);
        if (attributes != nullptr) DllExports::GdipDisposeImageAttributes(attributes);
        DllExports::GdipDeleteGraphics(graphics);
    }
    DllExports::GdipDisposeImage(image);
}
