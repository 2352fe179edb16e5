/*
 * Renders into a 32-bit memory bitmap whose pixels are also reached directly through a pointer.
 * Drawing goes through the device context, while clearing and reading use the pointer and convert
 * between the bitmap's colour order and COLORREF. If construction fails, the pointer stays null,
 * clearing does nothing and each pixel reads as CLR_INVALID.
 */
#include "platform/testing/DibSurface.h"

#include "platform/testing/DibTesting.h"

namespace {

// A DIB section stores 0x00RRGGBB; COLORREF is 0x00BBGGRR.
COLORREF ToColorRef(uint32_t pixel) {
    // 0x00102030 has red 0x10, green 0x20 and blue 0x30, and becomes the COLORREF 0x00302010.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

uint32_t FromColorRef(COLORREF color) {
    return (static_cast<uint32_t>(GetRValue(color)) << 16) | (static_cast<uint32_t>(GetGValue(color)) << 8) |
           GetBValue(color);
}

}  // namespace

DibSurface::DibSurface(int width, int height, COLORREF background) : m_width(width), m_height(height) {
    if (!m_dc.CreateCompatibleDC(nullptr)) return;
    // The negative height makes the rows run top-down, which Pixel's index y * width + x relies
    // on.
    if (!m_bitmap.Attach(MakeSection(width, -height, 32, {}))) return;
    m_bits = static_cast<uint32_t*>(SectionBits(static_cast<HBITMAP>(m_bitmap.m_hObject)));
    m_oldBitmap = m_dc.SelectObject(&m_bitmap);
    Clear(background);
}

DibSurface::~DibSurface() {
    // m_bitmap is destroyed before m_dc, so it must be deselected first: GDI does not delete a
    // bitmap still selected into a device context.
    if (m_oldBitmap != nullptr) m_dc.SelectObject(m_oldBitmap);
}

void DibSurface::Clear(COLORREF color) {
    if (m_bits == nullptr) return;
    // GDI may batch drawing calls; flushing finishes them before the bits are touched directly.
    GdiFlush();
    const uint32_t value = FromColorRef(color);
    for (int i = 0; i < m_width * m_height; ++i) m_bits[i] = value;
}

COLORREF DibSurface::Pixel(int x, int y) const {
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) return CLR_INVALID;
    GdiFlush();
    return ToColorRef(m_bits[y * m_width + x]);
}

int DibSurface::CountPixels(COLORREF color, int left, int top, int right, int bottom) const {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            if (Pixel(x, y) == color) ++count;
        }
    }
    return count;
}

// Walks this surface's size; a pixel that only this surface has counts as different, since the
// other gives CLR_INVALID there.
int DibSurface::CountDifferences(const DibSurface& other) const {
    int count = 0;
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            if (Pixel(x, y) != other.Pixel(x, y)) ++count;
        }
    }
    return count;
}
