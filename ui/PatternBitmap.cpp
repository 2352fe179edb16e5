/*
 * Creates small pattern bitmaps as 1-bit or 32-bit DIB sections and edits their pixels in memory.
 * OpenCopy makes an editable square tile from a source bitmap: SideFor picks the side, Create
 * makes the section, and the picture is repeated to fill it. CPixels holds a pointer into the
 * section's bits, so the bitmap must outlive it. The handles that Create and OpenCopy return are
 * the caller's to delete.
 */
#include "ui/PatternBitmap.h"

#include "shapes/BitmapUtilities.h"

#include <algorithm>
#include <vector>

namespace PatternBitmap {

namespace {

// BITMAPINFO declares a single colour entry, while a 1-bit section needs two. The layout starts
// the same way, so Create can pass this in its place.
struct OneBitInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colors[2];
};

// GetObject fills a whole DIBSECTION just for a DIB section; for other bitmaps it returns the
// smaller BITMAP size, so comparing the sizes tells them apart.
bool GetSection(HBITMAP bitmap, DIBSECTION& section) {
    return bitmap != nullptr && ::GetObjectA(bitmap, sizeof(section), &section) == sizeof(section) &&
           section.dsBm.bmBits != nullptr;
}

// The two formats hold red and blue at opposite ends: 0x00FF8000 becomes RGB(255, 128, 0).
COLORREF FromBgra(uint32_t value) {
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

}  // namespace

HBITMAP Create(int width, int height, int bitCount) {
    if (width <= 0 || height <= 0 || (bitCount != 1 && bitCount != 32)) return nullptr;
    OneBitInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitCount);
    info.header.biCompression = BI_RGB;
    if (bitCount == 1) {
        info.header.biClrUsed = 2;
        // Entry 0 is black from the zeroed structure, so a set bit means white, as Get and Set
        // assume.
        info.colors[1] = RGBQUAD{0xFF, 0xFF, 0xFF, 0};
    }
    void* bits = nullptr;
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    ::ReleaseDC(nullptr, screen);
    if (bitmap == nullptr) return nullptr;
    if (bits == nullptr) {
        ::DeleteObject(bitmap);
        return nullptr;
    }
    CPixels(bitmap).Fill(kWhite);
    return bitmap;
}

// The longer side, capped at kMaxSide, is rounded up to 8, 16 or 32: 7 x 5 gives 8, and a capped
// length of 12 gives 16. An empty or negative size gives 0, which OpenCopy refuses.
int SideFor(int width, int height) {
    const int longest = std::min(std::max(width, height), kMaxSide);
    if (width <= 0 || height <= 0) return 0;
    if (longest <= 8) return 8;
    return longest <= 16 ? 16 : 32;
}

HBITMAP OpenCopy(HBITMAP source) {
    BITMAP info{};
    if (source == nullptr || ::GetObjectA(source, sizeof(info), &info) == 0) return nullptr;
    const int side = SideFor(info.bmWidth, info.bmHeight);
    if (side == 0) return nullptr;
    const int width = std::min<int>(info.bmWidth, kMaxSide);
    const int height = std::min<int>(info.bmHeight, kMaxSide);
    const bool oneBit = info.bmBitsPixel == 1;

    // The source's top-left width x height pixels, top row first.
    std::vector<COLORREF> picture(static_cast<size_t>(width) * height);
    DIBSECTION section{};
    if (oneBit && GetSection(source, section)) {
        // Read the bits themselves: bit 1 is white whatever the colour table says.
        CPixels bits(source);
        if (!bits.IsValid()) return nullptr;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) picture[static_cast<size_t>(y) * width + x] = bits.Get(x, y);
    } else {
        const BitmapPixels pixels = GetBitmapPixels32(source);
        if (pixels.IsEmpty() || pixels.width != info.bmWidth || pixels.height != std::abs(info.bmHeight)) return nullptr;
        for (int y = 0; y < height; ++y) {
            // The rows are stored bottom row first, so y = 0 takes the last one and picture comes
            // out top row first.
            const uint32_t* row = &pixels.pixels[static_cast<size_t>(pixels.height - 1 - y) * pixels.width];
            for (int x = 0; x < width; ++x) {
                const COLORREF color = FromBgra(row[x]);
                // For a 1-bit source each colour other than white becomes black, to match what a
                // 1-bit copy can hold.
                picture[static_cast<size_t>(y) * width + x] = oneBit && color != kWhite ? kBlack : color;
            }
        }
    }

    HBITMAP copy = Create(side, side, oneBit ? 1 : 32);
    if (copy == nullptr) return nullptr;
    CPixels target(copy);
    // The remainders repeat the picture from the top left: with a 5 x 5 source in an 8 x 8 tile,
    // column 5 takes source column 0 and column 7 takes column 2.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) target.Set(x, y, picture[static_cast<size_t>(y % height) * width + x % width]);
    return copy;
}

int Width(HBITMAP bitmap) {
    BITMAP info{};
    return bitmap != nullptr && ::GetObjectA(bitmap, sizeof(info), &info) != 0 ? info.bmWidth : 0;
}

int BitCount(HBITMAP bitmap) {
    BITMAP info{};
    return bitmap != nullptr && ::GetObjectA(bitmap, sizeof(info), &info) != 0 ? info.bmBitsPixel : 0;
}

// Each channel is averaged by itself and rounded down: 255 and 0 give 127.
COLORREF Average(COLORREF a, COLORREF b) {
    return RGB((GetRValue(a) + GetRValue(b)) / 2, (GetGValue(a) + GetGValue(b)) / 2, (GetBValue(a) + GetBValue(b)) / 2);
}

// Accepts 1-bit and 32-bit sections; for anything else it returns before setting a member. GDI may
// hold drawing calls back in a batch, so they are flushed before the bits are accessed directly.
CPixels::CPixels(HBITMAP bitmap) {
    DIBSECTION section{};
    if (!GetSection(bitmap, section)) return;
    const int bitCount = section.dsBm.bmBitsPixel;
    if (bitCount != 1 && bitCount != 32) return;
    ::GdiFlush();
    m_bits = static_cast<uint8_t*>(section.dsBm.bmBits);
    m_width = section.dsBm.bmWidth;
    m_height = section.dsBm.bmHeight;
    // Rows are padded to whole 4-byte units: 8 pixels take 4 bytes at 1 bit and 32 bytes at 32
    // bits.
    m_stride = ((m_width * bitCount + 31) / 32) * 4;
    m_bitCount = bitCount;
    m_bottomUp = section.dsBmih.biHeight > 0;
}

uint8_t* CPixels::Row(int y) const {
    // Callers count y from the top. In a bottom-up section 8 rows high, y = 0 is row 7 in memory.
    return m_bits + static_cast<size_t>(m_bottomUp ? m_height - 1 - y : y) * m_stride;
}

COLORREF CPixels::Get(int x, int y) const {
    if (!Contains(x, y) || m_bits == nullptr) return kBlack;
    const uint8_t* row = Row(y);
    // The leftmost pixel is the highest bit of its byte: x = 10 is mask 0x20 in byte 1.
    if (m_bitCount == 1) return (row[x / 8] & (0x80 >> (x % 8))) != 0 ? kWhite : kBlack;
    const uint8_t* pixel = row + 4 * x;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

void CPixels::Set(int x, int y, COLORREF color) {
    if (!Contains(x, y) || m_bits == nullptr) return;
    uint8_t* row = Row(y);
    if (m_bitCount == 1) {
        const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
        // A 1-bit pixel has no shades, so any colour but white is stored as black.
        if ((color & 0xFFFFFF) == kWhite) {
            row[x / 8] |= bit;
        } else {
            row[x / 8] &= static_cast<uint8_t>(~bit);
        }
        return;
    }
    uint8_t* pixel = row + 4 * x;
    pixel[0] = GetBValue(color);
    pixel[1] = GetGValue(color);
    pixel[2] = GetRValue(color);
    pixel[3] = 0;
}

void CPixels::Fill(COLORREF color) {
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) Set(x, y, color);
}

// Replaces the connected area of the start pixel's colour, spreading to the four direct neighbours
// through a list instead of recursion. The seen marks make it end even when Set leaves a pixel
// looking like the surface, as when the new colour equals the old one or a grey turns black in a
// 1-bit bitmap.
void CPixels::FloodFill(int x, int y, COLORREF color) {
    if (!Contains(x, y)) return;
    const COLORREF surface = Get(x, y);
    std::vector<uint8_t> seen(static_cast<size_t>(m_width) * m_height, 0);
    std::vector<POINT> pending{{x, y}};
    while (!pending.empty()) {
        const POINT p = pending.back();
        pending.pop_back();
        // Neighbours are pushed unchecked, so points outside the bitmap are dropped here, before
        // they index seen.
        if (!Contains(p.x, p.y)) continue;
        uint8_t& mark = seen[static_cast<size_t>(p.y) * m_width + p.x];
        if (mark != 0 || Get(p.x, p.y) != surface) continue;
        mark = 1;
        Set(p.x, p.y, color);
        pending.push_back({p.x + 1, p.y});
        pending.push_back({p.x - 1, p.y});
        pending.push_back({p.x, p.y + 1});
        pending.push_back({p.x, p.y - 1});
    }
}

}  // namespace PatternBitmap
