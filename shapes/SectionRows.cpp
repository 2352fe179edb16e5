/*
 * Reads a DIB section's scan lines through GDI, so that they come out bottom-up however the
 * section stores them. The constructor takes size and depth from the section's description and
 * picks a route: above 8 bits a pixel it prepares a GetDIBits request and a row buffer, otherwise
 * it selects the section into one DC and a band section into another. Read then fills that buffer
 * or band, overwriting what the call before gave.
 */
#include "shapes/SectionRows.h"

#include <algorithm>
#include <cstring>

CSectionRows::CSectionRows(HBITMAP section, int bandRows) : m_section(section) {
    DIBSECTION ds{};
    if (section == nullptr || ::GetObjectA(section, sizeof(ds), &ds) != static_cast<int>(sizeof(ds)) ||
        ds.dsBm.bmBits == nullptr || ds.dsBm.bmWidth <= 0 || ds.dsBm.bmHeight == 0) {
        return;
    }
    m_width = ds.dsBm.bmWidth;
    m_height = std::abs(ds.dsBm.bmHeight);
    m_bpp = ds.dsBm.bmBitsPixel;
    // Rows are rounded up to whole 32-bit words: 45 pixels at 1 bit give (45 + 31) / 32 = 2 words,
    // so 8 bytes.
    m_stride = (static_cast<size_t>(m_width) * static_cast<size_t>(m_bpp) + 31) / 32 * 4;
    m_bandRows = std::clamp(bandRows, 1, m_height);
    if (m_bpp > 8) {
        m_request.assign(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD), 0);
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(m_request.data());
        *header = ds.dsBmih;
        header->biSize = sizeof(BITMAPINFOHEADER);
        // A positive height asks for bottom-up rows, even where the section's own header has a
        // negative one.
        header->biHeight = m_height;
        header->biSizeImage = 0;
        if (header->biCompression == BI_BITFIELDS) {
            std::memcpy(m_request.data() + sizeof(BITMAPINFOHEADER), ds.dsBitfields, 3 * sizeof(DWORD));
        }
        m_rows.resize(m_stride * static_cast<size_t>(m_bandRows));
        m_sourceDc = ::CreateCompatibleDC(nullptr);
        m_open = m_sourceDc != nullptr;
        return;
    }
    m_sourceDc = ::CreateCompatibleDC(nullptr);
    m_bandDc = ::CreateCompatibleDC(nullptr);
    if (m_sourceDc == nullptr || m_bandDc == nullptr) return;
    m_oldSource = ::SelectObject(m_sourceDc, section);
    if (m_oldSource == nullptr) return;
    const UINT full = 1u << m_bpp;
    const UINT count = ds.dsBmih.biClrUsed != 0 ? std::min<UINT>(ds.dsBmih.biClrUsed, full) : full;
    m_colours.assign(count, RGBQUAD{0, 0, 0, 0});
    // GDI reads the table from the section selected into the DC, so this must follow the
    // SelectObject; the resize keeps just the entries it returned.
    m_colours.resize(::GetDIBColorTable(m_sourceDc, 0, count, m_colours.data()));
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, m_bandRows, 1, static_cast<WORD>(m_bpp), BI_RGB, 0, 0, 0,
                       static_cast<DWORD>(m_colours.size()), 0};
    if (!m_colours.empty()) std::memcpy(info->bmiColors, m_colours.data(), m_colours.size() * sizeof(RGBQUAD));
    void* bits = nullptr;
    m_band = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_band == nullptr || bits == nullptr) return;
    m_bandBits = static_cast<uint8_t*>(bits);
    m_oldBand = ::SelectObject(m_bandDc, m_band);
    m_open = m_oldBand != nullptr;
}

CSectionRows::~CSectionRows() {
    // The old objects go back first, since GDI does not delete a bitmap that is still selected
    // into a DC.
    if (m_oldSource != nullptr) ::SelectObject(m_sourceDc, m_oldSource);
    if (m_oldBand != nullptr) ::SelectObject(m_bandDc, m_oldBand);
    if (m_sourceDc != nullptr) ::DeleteDC(m_sourceDc);
    if (m_bandDc != nullptr) ::DeleteDC(m_bandDc);
    if (m_band != nullptr) ::DeleteObject(m_band);
}

const uint8_t* CSectionRows::Read(int first, int count) {
    if (!m_open || first < 0 || count <= 0 || count > m_bandRows || first + count > m_height) return nullptr;
    if (m_band == nullptr) {
        const int lines = ::GetDIBits(m_sourceDc, m_section, static_cast<UINT>(first), static_cast<UINT>(count),
                                      m_rows.data(), reinterpret_cast<BITMAPINFO*>(m_request.data()), DIB_RGB_COLORS);
        return lines == count ? m_rows.data() : nullptr;
    }
    // The band's lowest rows in memory are its bottom ones on the device: the scan lines go there.
    if (!::BitBlt(m_bandDc, 0, m_bandRows - count, m_width, count, m_sourceDc, 0, m_height - first - count, SRCCOPY)) {
        return nullptr;
    }
    ::GdiFlush();
    // GDI may batch the blit; without the flush the caller could read rows not yet written.
    return m_bandBits;
}
