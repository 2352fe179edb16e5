// CDrawingContext: marker bitmaps and bitmap images.
#include "shapes/DrawingContext.h"

#include "shapes/Mapper.h"
#include "shapes/PageBlend.h"
#include "shapes/SectionRows.h"

#include <gdiplus.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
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

// The rows of a part of a picture as 32-bit pixels (0xAARRGGBB), a band of rows at a time: a
// palette's indexes looked up from the rows as stored, deeper rows converted by GDI.
class PartRows {
public:
    PartRows(HBITMAP bitmap, const BITMAP& info, const RECT& part, int bandRows)
        : m_bitmap(bitmap), m_width(info.bmWidth), m_height(std::abs(info.bmHeight)), m_part(part),
          m_indexed(info.bmBitsPixel <= 8 ? std::make_unique<CSectionRows>(bitmap, bandRows) : nullptr) {
        if (m_indexed != nullptr && !m_indexed->IsOpen()) m_indexed.reset();
        if (m_indexed != nullptr) {
            for (const RGBQUAD& c : m_indexed->Colours()) {
                m_colours.push_back(c.rgbBlue | (uint32_t{c.rgbGreen} << 8) | (uint32_t{c.rgbRed} << 16));
            }
            m_colours.resize(256, 0);
        } else {
            m_source.resize(static_cast<size_t>(m_width) * static_cast<size_t>(bandRows));
            m_screen = ::GetDC(nullptr);
        }
    }
    ~PartRows() {
        if (m_screen != nullptr) ::ReleaseDC(nullptr, m_screen);
    }
    PartRows(const PartRows&) = delete;
    PartRows& operator=(const PartRows&) = delete;

    // Reads the part's rows top to top + count - 1 (counted in the part); false when they cannot be
    // read.
    bool ReadBand(int top, int count) {
        m_count = count;
        const int first = m_height - (m_part.top + top + count);
        if (m_indexed != nullptr) {
            m_band = m_indexed->Read(first, count);
            return m_band != nullptr;
        }
        BITMAPINFO header{};
        header.bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, m_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        return ::GetDIBits(m_screen, m_bitmap, static_cast<UINT>(first), static_cast<UINT>(count), m_source.data(),
                           &header, DIB_RGB_COLORS) == count;
    }
    // Row i of the band read (0 its top) over the part's columns, into pixels.
    void Row(int i, uint32_t* pixels) const {
        const int partWidth = m_part.right - m_part.left;
        if (m_indexed == nullptr) {
            const uint32_t* row = m_source.data() + static_cast<size_t>(m_width) * static_cast<size_t>(m_count - 1 - i);
            std::copy(row + m_part.left, row + m_part.right, pixels);
            return;
        }
        const uint8_t* row = m_band + m_indexed->Stride() * static_cast<size_t>(m_count - 1 - i);
        const int bpp = m_indexed->BitsPerPixel();
        for (int x = 0; x < partWidth; ++x) {
            const size_t bit = static_cast<size_t>(m_part.left + x) * static_cast<size_t>(bpp);
            const unsigned index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
            pixels[x] = m_colours[index];
        }
    }

private:
    HBITMAP m_bitmap;
    int m_width;
    int m_height;
    RECT m_part;
    std::unique_ptr<CSectionRows> m_indexed;
    std::vector<uint32_t> m_colours;
    const uint8_t* m_band = nullptr;
    std::vector<uint32_t> m_source;
    HDC m_screen = nullptr;
    int m_count = 0;
};

// The pixels of part of a picture as top-down 32-bit ARGB rows of columns x rows, no more than the
// part's own: each the average of the source pixels it covers (source column x of the part counts
// in result column x * columns / its width, rows alike), their colours weighed by their alpha, so
// that a one-pixel line of a picture shown smaller shows as a lighter line. Only the part's rows
// are read, a band at a time, so that a paint costs what it shows, not the whole picture, and
// holds a band beside its result. False when the picture's rows cannot be read.
bool AveragedArgbPart(HBITMAP bitmap, const BITMAP& info, const RECT& part, int columns, int rows,
                      std::vector<uint32_t>& out) {
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    std::vector<int> columnOf(static_cast<size_t>(partWidth));
    for (int x = 0; x < partWidth; ++x) {
        columnOf[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * columns / partWidth);
    }
    const bool opaque = !HasAlpha(bitmap, info);
    constexpr size_t kBandBytes = size_t{1} << 20;
    const int band = static_cast<int>(std::clamp<size_t>(kBandBytes / (static_cast<size_t>(info.bmWidth) * 4), 1,
                                                         static_cast<size_t>(partHeight)));
    PartRows source(bitmap, info, part, band);
    std::vector<uint32_t> pixels(static_cast<size_t>(partWidth));
    // Per result column of the result row being made: blue, green and red each times alpha, alpha,
    // and the pixels counted.
    std::vector<uint64_t> sums(static_cast<size_t>(columns) * 5, 0);
    out.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
    const auto finish = [&](int row) {
        uint32_t* target = out.data() + static_cast<size_t>(row) * static_cast<size_t>(columns);
        for (int c = 0; c < columns; ++c) {
            uint64_t* s = sums.data() + static_cast<size_t>(c) * 5;
            const uint64_t alpha = s[3];
            const uint64_t count = std::max<uint64_t>(s[4], 1);
            uint32_t pixel = static_cast<uint32_t>((alpha + count / 2) / count) << 24;
            for (int k = 0; k < 3 && alpha != 0; ++k) {
                pixel |= static_cast<uint32_t>((s[k] + alpha / 2) / alpha) << (8 * k);
            }
            target[c] = pixel;
            std::fill(s, s + 5, uint64_t{0});
        }
    };
    for (int top = 0; top < partHeight; top += band) {
        const int count = std::min(band, partHeight - top);
        if (!source.ReadBand(top, count)) return false;
        for (int i = 0; i < count; ++i) {
            source.Row(i, pixels.data());
            for (int x = 0; x < partWidth; ++x) {
                const uint32_t p = pixels[static_cast<size_t>(x)];
                const uint64_t alpha = opaque ? 255 : p >> 24;
                uint64_t* s = sums.data() + static_cast<size_t>(columnOf[static_cast<size_t>(x)]) * 5;
                s[0] += (p & 0xFF) * alpha;
                s[1] += ((p >> 8) & 0xFF) * alpha;
                s[2] += ((p >> 16) & 0xFF) * alpha;
                s[3] += alpha;
                ++s[4];
            }
            const int y = top + i;
            const int row = static_cast<int>(int64_t{y} * rows / partHeight);
            if (y + 1 == partHeight || static_cast<int>(int64_t{y + 1} * rows / partHeight) != row) finish(row);
        }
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

    // The pixels drawn: the visible part, averaged to no finer than the device shows it.
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0) return;
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    const int columns = std::clamp<int>(std::abs(targetDevice.right - targetDevice.left), 1, partWidth);
    const int rows = std::clamp<int>(std::abs(targetDevice.bottom - targetDevice.top), 1, partHeight);
    std::vector<uint32_t> pixels;
    if (!AveragedArgbPart(bitmap, info, part, columns, rows, pixels)) return;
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
