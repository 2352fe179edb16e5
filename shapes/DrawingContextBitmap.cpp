// CDrawingContext: marker bitmaps and bitmap images.
#include "shapes/DrawingContext.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/Mapper.h"
#include "shapes/PageBlend.h"
#include "shapes/ResultSection.h"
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
// section is looked at in its own bits, without a copy, a block at a time; the first block with
// alpha ends the search.
bool HasAlpha(HBITMAP bitmap, const BITMAP& info) {
    if (info.bmBitsPixel != 32) return false;
    const size_t width = static_cast<size_t>(info.bmWidth);
    const size_t height = static_cast<size_t>(std::abs(info.bmHeight));
    if (info.bmBits != nullptr) {
        const auto* words = static_cast<const uint32_t*>(info.bmBits);
        const size_t total = static_cast<size_t>(info.bmWidthBytes) / 4 * height;
        constexpr size_t kBlock = 4096;
        for (size_t at = 0; at < total; at += kBlock) {
            const size_t end = std::min(total, at + kBlock);
            uint32_t seen = 0;
            for (size_t i = at; i < end; ++i) seen |= words[i];
            if ((seen >> 24) != 0) return true;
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

// An opaque pixel's blue, green and red side by side in one 64-bit word, 21 bits each (red the
// top 22), so that one addition sums all three: a column's sums of up to kPackedRows rows fit.
constexpr int kPackedShift = 21;
constexpr uint64_t kPackedLane = (uint64_t{1} << kPackedShift) - 1;
constexpr int kPackedRows = static_cast<int>(kPackedLane / 255);

constexpr uint64_t Packed(uint32_t p) {
    return (p & 0xFF) | (uint64_t{(p >> 8) & 0xFF} << kPackedShift) | (uint64_t{(p >> 16) & 0xFF} << (2 * kPackedShift));
}

// A pixel with alpha as two 64-bit words of two 32-bit sums each: blue and green times alpha, red
// times alpha and alpha; a column's sums of up to kWeighedRows rows fit.
constexpr int kWeighedRows = static_cast<int>(UINT32_MAX / (255 * 255));

// The rows of a part of a picture, a band of rows at a time, as 32-bit pixels (0xAARRGGBB) or
// straight into sums: a DIB section's rows as stored (a palette's indexes looked up, 24 and 32
// bits taken as they are), other rows converted to 32 bits by GDI.
class PartRows {
public:
    PartRows(HBITMAP bitmap, const BITMAP& info, const RECT& part, int bandRows)
        : m_bitmap(bitmap), m_width(info.bmWidth), m_height(std::abs(info.bmHeight)), m_part(part) {
        DIBSECTION ds{};
        const bool section = ::GetObjectA(bitmap, sizeof ds, &ds) == static_cast<int>(sizeof ds);
        const bool plain32 = ds.dsBmih.biCompression == BI_RGB ||
                             (ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBitfields[0] == 0xFF0000 &&
                              ds.dsBitfields[1] == 0xFF00 && ds.dsBitfields[2] == 0xFF);
        if (section && (info.bmBitsPixel <= 8 || (info.bmBitsPixel == 24 && ds.dsBmih.biCompression == BI_RGB) ||
                        (info.bmBitsPixel == 32 && plain32))) {
            m_stored = std::make_unique<CSectionRows>(bitmap, bandRows);
            if (!m_stored->IsOpen()) m_stored.reset();
        }
        if (m_stored != nullptr) {
            m_bpp = m_stored->BitsPerPixel();
            for (const RGBQUAD& c : m_stored->Colours()) {
                m_colours.push_back(c.rgbBlue | (uint32_t{c.rgbGreen} << 8) | (uint32_t{c.rgbRed} << 16));
            }
            if (m_bpp <= 8) m_colours.resize(size_t{1} << m_bpp, 0);
            for (uint32_t c : m_colours) m_packed.push_back(Packed(c));
        } else {
            m_bpp = 32;
            m_converted.resize(static_cast<size_t>(m_width) * static_cast<size_t>(bandRows));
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
        if (m_stored != nullptr) {
            m_band = m_stored->Read(first, count);
            m_stride = m_stored->Stride();
            return m_band != nullptr;
        }
        BITMAPINFO header{};
        header.bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, m_height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_band = reinterpret_cast<const uint8_t*>(m_converted.data());
        m_stride = static_cast<size_t>(m_width) * 4;
        return ::GetDIBits(m_screen, m_bitmap, static_cast<UINT>(first), static_cast<UINT>(count), m_converted.data(),
                           &header, DIB_RGB_COLORS) == count;
    }

    // Row i of the band read (0 its top) over the part's columns, into pixels.
    void Row(int i, uint32_t* pixels) const {
        ForEach(i, m_colours.data(), [pixels](int x, uint32_t p) { pixels[x] = p; },
                [pixels](int x, uint32_t p) { pixels[x] = p; });
    }
    // Adds row i of the band read to the packed sums of the part's columns (opaque pixels).
    void AddPacked(int i, uint64_t* sums) const {
        ForEach(i, m_packed.data(), [sums](int x, uint64_t p) { sums[x] += p; },
                [sums](int x, uint32_t p) { sums[x] += Packed(p); });
    }

private:
    // Calls indexed(x, table[index]) for each column x of the part of a picture of a palette, else
    // direct(x, pixel) with its 32-bit pixel: each depth in a loop of its own.
    template <typename Entry, typename Indexed, typename Direct>
    void ForEach(int i, const Entry* table, Indexed indexed, Direct direct) const {
        const uint8_t* row = m_band + m_stride * static_cast<size_t>(m_count - 1 - i);
        const int left = m_part.left;
        const int width = m_part.right - m_part.left;
        switch (m_bpp) {
        case 8:
            for (int x = 0; x < width; ++x) indexed(x, table[row[left + x]]);
            return;
        case 24:
            for (int x = 0; x < width; ++x) {
                const uint8_t* p = row + 3 * static_cast<size_t>(left + x);
                direct(x, p[0] | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16));
            }
            return;
        case 32: {
            const auto* words = reinterpret_cast<const uint32_t*>(row) + left;
            for (int x = 0; x < width; ++x) direct(x, words[x]);
            return;
        }
        case 1: {
            int x = 0;
            for (; x < width && (left + x) % 8 != 0; ++x) indexed(x, table[(row[(left + x) / 8] >> (7 - (left + x) % 8)) & 1]);
            for (; x + 8 <= width; x += 8) {
                const unsigned byte = row[(left + x) / 8];
                for (int k = 0; k < 8; ++k) indexed(x + k, table[(byte >> (7 - k)) & 1]);
            }
            for (; x < width; ++x) indexed(x, table[(row[(left + x) / 8] >> (7 - (left + x) % 8)) & 1]);
            return;
        }
        default: {
            const int bpp = m_bpp;
            const unsigned mask = (1u << bpp) - 1;
            for (int x = 0; x < width; ++x) {
                const size_t bit = static_cast<size_t>(left + x) * static_cast<size_t>(bpp);
                indexed(x, table[(row[bit / 8] >> (8 - bpp - bit % 8)) & mask]);
            }
            return;
        }
        }
    }

    HBITMAP m_bitmap;
    int m_width;
    int m_height;
    RECT m_part;
    int m_bpp = 0;
    // A DIB section's rows at their own depth, or else rows converted by GDI.
    std::unique_ptr<CSectionRows> m_stored;
    std::vector<uint32_t> m_converted;
    HDC m_screen = nullptr;
    std::vector<uint32_t> m_colours;
    std::vector<uint64_t> m_packed;
    const uint8_t* m_band = nullptr;
    size_t m_stride = 0;
    int m_count = 0;
};

// Where each of count boxes starts among size pixels, and size after the last: pixel x counts in
// box x * count / size, so box b starts at the ceiling of b * size / count.
std::vector<int> BoxStarts(int size, int count) {
    std::vector<int> starts(static_cast<size_t>(count) + 1);
    for (int b = 0; b <= count; ++b) {
        starts[static_cast<size_t>(b)] = static_cast<int>((int64_t{b} * size + count - 1) / count);
    }
    return starts;
}

// The pixels of part of a picture written to out as top-down 32-bit ARGB rows of columns x rows,
// stride pixels apart, no more than the part's own (opaque: the picture has no alpha, and each
// pixel's alpha is set): each the average of the source pixels it covers (source column x of the
// part counts in result column x * columns / its width, rows alike), their colours weighed by their
// alpha, so that a one-pixel line of a picture shown smaller shows as a lighter line; the part
// itself when it is shown no smaller. Only the part's rows are read, a band at a time, so that a
// paint costs what it shows, not the whole picture, and holds a band beside its result. The sums
// are kept for each source column over the rows of the result row being made (a row accumulator),
// and summed across the columns once that result row is complete. False when the picture's rows
// cannot be read.
bool AveragedArgbPart(HBITMAP bitmap, const BITMAP& info, const RECT& part, bool opaque, int columns, int rows,
                      uint32_t* out, size_t stride) {
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    constexpr size_t kBandBytes = size_t{1} << 20;
    const int band = static_cast<int>(std::clamp<size_t>(kBandBytes / (static_cast<size_t>(info.bmWidth) * 4), 1,
                                                         static_cast<size_t>(partHeight)));
    PartRows source(bitmap, info, part, band);

    if (columns == partWidth && rows == partHeight) {
        for (int top = 0; top < partHeight; top += band) {
            const int count = std::min(band, partHeight - top);
            if (!source.ReadBand(top, count)) return false;
            for (int i = 0; i < count; ++i) {
                uint32_t* target = out + static_cast<size_t>(top + i) * stride;
                source.Row(i, target);
                if (opaque) {
                    for (int x = 0; x < columns; ++x) target[x] |= 0xFF000000u;
                }
            }
        }
        return true;
    }

    const std::vector<int> columnStarts = BoxStarts(partWidth, columns);
    const std::vector<int> rowStarts = BoxStarts(partHeight, rows);
    // Per source column: the packed sums of opaque pixels, or two words of weighed sums.
    const size_t words = opaque ? 1 : 2;
    std::vector<uint64_t> columnSums(static_cast<size_t>(partWidth) * words, 0);
    std::vector<uint32_t> pixels(opaque ? 0 : static_cast<size_t>(partWidth));
    // Per result column: blue, green and red (each times alpha where there is alpha), and alpha.
    std::vector<uint64_t> boxSums(static_cast<size_t>(columns) * 4, 0);
    const int most = opaque ? kPackedRows : kWeighedRows;
    int summed = 0;
    // Moves the source columns' sums into their result columns' ones.
    const auto gather = [&] {
        for (int c = 0; c < columns; ++c) {
            uint64_t* box = boxSums.data() + static_cast<size_t>(c) * 4;
            for (int x = columnStarts[static_cast<size_t>(c)]; x < columnStarts[static_cast<size_t>(c) + 1]; ++x) {
                const uint64_t* s = columnSums.data() + static_cast<size_t>(x) * words;
                if (opaque) {
                    box[0] += s[0] & kPackedLane;
                    box[1] += (s[0] >> kPackedShift) & kPackedLane;
                    box[2] += s[0] >> (2 * kPackedShift);
                } else {
                    box[0] += s[0] & UINT32_MAX;
                    box[1] += s[0] >> 32;
                    box[2] += s[1] & UINT32_MAX;
                    box[3] += s[1] >> 32;
                }
            }
        }
        std::fill(columnSums.begin(), columnSums.end(), uint64_t{0});
        summed = 0;
    };
    const auto finish = [&](int row) {
        gather();
        const uint64_t boxRows = static_cast<uint64_t>(rowStarts[static_cast<size_t>(row) + 1] - rowStarts[static_cast<size_t>(row)]);
        uint32_t* target = out + static_cast<size_t>(row) * stride;
        for (int c = 0; c < columns; ++c) {
            uint64_t* s = boxSums.data() + static_cast<size_t>(c) * 4;
            const uint64_t count = boxRows * static_cast<uint64_t>(columnStarts[static_cast<size_t>(c) + 1] -
                                                                   columnStarts[static_cast<size_t>(c)]);
            uint32_t pixel = 0xFF000000u;
            if (opaque) {
                for (int k = 0; k < 3; ++k) pixel |= static_cast<uint32_t>((s[k] + count / 2) / count) << (8 * k);
            } else {
                const uint64_t alpha = s[3];
                pixel = static_cast<uint32_t>((alpha + count / 2) / count) << 24;
                for (int k = 0; k < 3 && alpha != 0; ++k) {
                    pixel |= static_cast<uint32_t>((s[k] + alpha / 2) / alpha) << (8 * k);
                }
            }
            target[c] = pixel;
            std::fill(s, s + 4, uint64_t{0});
        }
    };
    int row = 0;
    for (int top = 0; top < partHeight; top += band) {
        const int count = std::min(band, partHeight - top);
        if (!source.ReadBand(top, count)) return false;
        for (int i = 0; i < count; ++i) {
            if (summed == most) gather();
            if (opaque) {
                source.AddPacked(i, columnSums.data());
            } else {
                source.Row(i, pixels.data());
                uint64_t* s = columnSums.data();
                for (int x = 0; x < partWidth; ++x, s += 2) {
                    const uint32_t p = pixels[static_cast<size_t>(x)];
                    const uint64_t alpha = p >> 24;
                    s[0] += ((p & 0xFF) * alpha) | ((((p >> 8) & 0xFF) * alpha) << 32);
                    s[1] += (((p >> 16) & 0xFF) * alpha) | (alpha << 32);
                }
            }
            ++summed;
            if (top + i + 1 == rowStarts[static_cast<size_t>(row) + 1]) finish(row++);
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

void CDrawingContext::DrawBitmap(const RECT& stated, const LongRect& destination, HBITMAP bitmap) {
    if (m_greyed) {
        const LongPoint corners[4] = {{destination.left, destination.top},
                                      {destination.right, destination.top},
                                      {destination.right, destination.bottom},
                                      {destination.left, destination.bottom}};
        StrokeBox(corners);
        return;
    }
    // Only the picture's own pixels are read, whatever the source says, before anything is sized:
    // the source on the picture is what a picture read from any file keeps.
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof info, &info) == 0 || info.bmWidth <= 0 || info.bmHeight == 0) {
        return;
    }
    const RECT source = SourceOnPicture(stated, info.bmWidth, std::abs(info.bmHeight));
    if (source.right <= source.left || source.bottom <= source.top) return;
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
    const int partWidth = part.right - part.left;
    const int partHeight = part.bottom - part.top;
    const int columns = std::clamp<int>(std::abs(targetDevice.right - targetDevice.left), 1, partWidth);
    const int rows = std::clamp<int>(std::abs(targetDevice.bottom - targetDevice.top), 1, partHeight);
    const bool opaque = !HasAlpha(bitmap, info);
    if (page) {
        CPageBlend picture(m_pDC, columns, rows);
        const auto stride = static_cast<size_t>(columns);
        if (picture.Bits() == nullptr ||
            !AveragedArgbPart(bitmap, info, part, opaque, columns, rows, picture.Bits(), stride)) {
            return;
        }
        picture.Premultiply();
        picture.BlendOnto(m_pDC, nullptr, targetDevice, true, 255);
        return;
    }
    const CResultSection result(columns, rows);
    if (result.Bits() == nullptr ||
        !AveragedArgbPart(bitmap, info, part, opaque, columns, rows, result.Bits(), result.Stride())) {
        return;
    }
    // A result at the size it shows goes to a screen or bitmap as it is, copied or blended by GDI:
    // GDI+'s drawing costs several times the averaging even where each pixel lands on one device
    // pixel. GDI+ stretches a result shown larger, and draws on paper and into metafiles.
    if (m_rasterDevice && targetDevice.right - targetDevice.left == columns &&
        targetDevice.bottom - targetDevice.top == rows) {
        ::GdiFlush();
        if (opaque) {
            m_pDC->BitBlt(targetDevice.left, targetDevice.top, columns, rows, &result.Dc(), 0, 0, SRCCOPY);
        } else {
            CPageBlend::Premultiply(result.Bits(), columns, rows, result.Stride());
            CPageBlend::Blend(m_pDC, nullptr, targetDevice, result.Dc(), columns, rows, true, 255);
        }
        return;
    }
    GpBitmap* image = nullptr;
    if (DllExports::GdipCreateBitmapFromScan0(columns, rows, static_cast<INT>(result.Stride() * 4),
                                              PixelFormat32bppARGB, reinterpret_cast<BYTE*>(result.Bits()),
                                              &image) != Ok) {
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
