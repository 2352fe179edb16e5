// The fill pattern editor's bitmaps: square DIB sections of 8, 16 or 32 pixels per side, one bit
// deep (colour table black then white) or 32 bits deep (BGRx), bottom-up as GDI makes them, and
// a view of their pixels in top-down (x, y) terms with colours as COLORREF values.
//
// Every function returns a bitmap the caller owns, or null when GDI could not make one.
#pragma once

#include <windows.h>

#include <cstdint>

namespace PatternBitmap {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The largest side the editor works on.
constexpr int kMaxSide = 32;

// A white DIB section width x height of bitCount (1 or 32) bits per pixel.
HBITMAP Create(int width, int height, int bitCount);
// The side the editor opens a width x height bitmap in: the smallest of 8, 16 and 32 that holds
// it once cut to 32 x 32; 0 for an empty size.
int SideFor(int width, int height);
// The editor's copy of any bitmap: cut to 32 x 32 from its top-left corner, then tiled from the
// top-left corner into a square of SideFor pixels. A one-bit bitmap (recognised by its depth)
// stays one bit deep with its colour table rewritten black and white, so that its bits keep
// their meaning whatever the table said; any other depth becomes 32 bits. Null for a handle that
// is no readable bitmap.
HBITMAP OpenCopy(HBITMAP source);
// Side of a square bitmap's width (0 for a handle that is no bitmap) and its depth.
int Width(HBITMAP bitmap);
int BitCount(HBITMAP bitmap);

// Channel-wise average of two colours, rounded down.
COLORREF Average(COLORREF a, COLORREF b);

// Reads and writes the pixels of a one-bit or 32-bit DIB section in place. Not owning; the
// bitmap must outlive the view and stay out of device contexts while it is used (GDI's pending
// drawing is flushed when the view is made).
class CPixels {
public:
    explicit CPixels(HBITMAP bitmap);

    bool IsValid() const { return m_bits != nullptr; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int BitCount() const { return m_bitCount; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Pixel (x, y), y counted from the top: a one-bit pixel reads black (bit clear) or white.
    COLORREF Get(int x, int y) const;
    // A one-bit pixel becomes white for white and black for any other colour.
    void Set(int x, int y, COLORREF color);
    void Fill(COLORREF color);
    // Paints the 4-connected area of pixels of the colour at (x, y) with color.
    void FloodFill(int x, int y, COLORREF color);

private:
    uint8_t* Row(int y) const;

    uint8_t* m_bits = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_stride = 0;
    int m_bitCount = 0;
    bool m_bottomUp = true;
};

}  // namespace PatternBitmap
