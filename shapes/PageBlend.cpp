/*
 * Makes 32-bit pixel sections and alpha-blends them onto a device context. A caller draws into a
 * section through Dc() or Bits(), calls Premultiply if the pixels hold straight ARGB, and then
 * blends with perPixel set. The pixel loop and the blend both flush GDI first, since GDI may still
 * hold batched drawing for the shared bits.
 */
#include "shapes/PageBlend.h"

#include <algorithm>
#include <cstddef>

bool CPageBlend::RecordsPage(const CDC* pDC) {
    return pDC->IsPrinting() && ::GetObjectType(pDC->m_hDC) == OBJ_ENHMETADC;
}

void CPageBlend::Blend(CDC* pDC, HRGN region, const RECT& target, CDC& source, int width, int height, bool perPixel,
                       int opacity) {
    ::GdiFlush();
    // RGN_AND narrows the clip the caller had, and RestoreDC brings that clip back after the
    // blend.
    const int saved = pDC->SaveDC();
    if (region != nullptr) ::ExtSelectClipRgn(pDC->m_hDC, region, RGN_AND);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(opacity, 0, 255)),
                              static_cast<BYTE>(perPixel ? AC_SRC_ALPHA : 0)};
    ::GdiAlphaBlend(pDC->m_hDC, target.left, target.top, target.right - target.left, target.bottom - target.top,
                    source.m_hDC, 0, 0, width, height, blend);
    pDC->RestoreDC(saved);
}

CPageBlend::CPageBlend(CDC* pDC, int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height makes the rows run top-down, so row y starts at Bits() + width * y.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP section =
        ::CreateDIBSection(pDC != nullptr ? pDC->m_hDC : nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr) return;
    m_section.Attach(section);
    // m_bits is set last, so a failure here or above leaves Bits() null, and BlendOnto and
    // Premultiply then do nothing.
    if (!m_dc.CreateCompatibleDC(pDC)) return;
    m_old = m_dc.SelectObject(&m_section);
    m_bits = static_cast<uint32_t*>(bits);
}

CPageBlend::~CPageBlend() {
    // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back
    // before the members are destroyed.
    if (m_old != nullptr) m_dc.SelectObject(m_old);
}

void CPageBlend::Premultiply() {
    if (m_bits != nullptr) Premultiply(m_bits, m_width, m_height, static_cast<size_t>(m_width));
}

void CPageBlend::Premultiply(uint32_t* bits, int width, int height, size_t stride) {
    ::GdiFlush();
    for (int y = 0; y < height; ++y) {
        uint32_t* row = bits + stride * static_cast<size_t>(y);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 255) continue;
            // Adding 127 rounds to the nearest value: c = 200 at a = 127 gives (25400 + 127) / 255
            // = 100.
            auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
                     channel(p & 0xFF);
        }
    }
}
