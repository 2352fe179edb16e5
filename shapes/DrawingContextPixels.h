// CPolygonPixels: paints opaque polygons and discs straight into the pixels of a 32-bit or 24-bit
// DIB section that is selected into a memory DC. It paints the very pixels that GDI's Polygon paints there with a null
// pen, a solid brush and the alternate fill rule: each edge covers the rows from its upper end up
// to, not including, its lower end, stepping its x row by row with integer increments; a row's
// crossings, sorted, pair into runs from one crossing up to, not including, the next. Painting
// this way makes no call into GDI for each polygon. A disc paints the pixels of GDI's elliptic
// region of its size, whose rows are asked of GDI once for each radius.
//
// A value that does not own the pixels: it is bound to a DC for one stroking operation, since the
// DC's bitmap, clip and origins may change between operations. Trivially destructible.
#pragma once

#include <afxwin.h>

#include <cstddef>
#include <cstdint>

class CPolygonPixels {
public:
    static constexpr int kMaxPoints = 8;

    // Binds to the DC's pixels when they can be written directly: a memory DC holding a 32-bit or
    // 24-bit BI_RGB DIB section, MM_TEXT mapping without world transform or mirroring, a clip that is one
    // rectangle (or empty). False, and unbound, otherwise.
    bool Bind(HDC dc);
    void Unbind() { m_dc = nullptr; }
    HDC GetBoundDC() const { return m_dc; }

    // Fills the polygon of count logical points in rgb (a plain RGB value) as above, within the
    // clip. False when it cannot, so that the caller paints through GDI: unbound, more than
    // kMaxPoints points, a colour GDI would map through a palette, or rows or coordinates far
    // beyond the device.
    bool Fill(const POINT* points, int count, COLORREF rgb) const;
    // Fills the pixels of GDI's region CreateEllipticRgn(x - r, y - r, x + r + 1, y + r + 1) for
    // the logical centre (x, y), within the clip; false, painting nothing, when it cannot (as
    // Fill, or a radius above kMaxDiscRadius).
    static constexpr int kMaxDiscRadius = 64;
    bool FillDisc(const POINT& centre, int r, COLORREF rgb) const;

private:
    // Fills [left, right) of device row y, already within the clip.
    void FillRun(int y, int left, int right, uint32_t pixel) const;

    HDC m_dc = nullptr;
    HGDIOBJ m_bitmap = nullptr;
    uint8_t* m_firstRow = nullptr;  // the pixels of row 0
    ptrdiff_t m_stride = 0;         // bytes from a row to the next one down (negative bottom-up)
    int m_width = 0;
    int m_height = 0;
    int m_bytesPerPixel = 4;
    POINT m_origin{};  // the device point of logical (0, 0)
    RECT m_clip{};     // the device pixels that may be painted
};

// Fills an opaque pen polygon of the current stroking operation through the pixels of its DC, which
// are looked for once, at the operation's first polygon; false when GDI must paint it.
bool FillStrokePolygon(HDC dc, const POINT* points, int count, COLORREF rgb);
// The same for a round stroke end (see CPolygonPixels::FillDisc).
bool FillStrokeDisc(HDC dc, const POINT& centre, int r, COLORREF rgb);
// Called when a stroking operation ends: the next one looks at its DC again.
void ForgetStrokePolygonPixels();
