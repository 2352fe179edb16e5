/*
 * Turns a loaded picture's stored rows into 32-bit pixels, one row per call. The constructor does
 * the inspection once: it keeps the size, row pointer and pitch, settles on a form, and for a
 * palette picture fills a colour table. Row32 only reads that state, so rows can be asked for in
 * any order and more than once. The row pointer is borrowed from the picture, so unloading the
 * picture ends the reader's use.
 */
#include "document/formats/FreeImageRows.h"

#include "document/formats/FreeImageCalls.h"

#include <afxwin.h>

#include <algorithm>

FreeImageRows::FreeImageRows(FIBITMAP* image) {
    if (image == nullptr) return;
    m_width = static_cast<int>(freeimage::GetWidth(image));
    m_height = static_cast<int>(freeimage::GetHeight(image));
    m_rows = freeimage::GetBits(image);
    m_pitch = freeimage::GetPitch(image);
    const auto* info = static_cast<const BITMAPINFO*>(freeimage::GetInfo(image));
    // Returning here leaves the form at kNone, so Readable() is false although the width and
    // height may already be set.
    if (m_rows == nullptr || info == nullptr || m_width <= 0 || m_height <= 0) return;
    const int bpp = info->bmiHeader.biBitCount;
    switch (freeimage::GetPixelType(image)) {
    // The depth must agree with the pixel type, because Row32 steps through the row by the form
    // alone: 2, 6 or 8 bytes a pixel.
    case freeimage::PixelType::kGrey16: m_form = bpp == 16 ? Form::kGrey16 : Form::kNone; return;
    case freeimage::PixelType::kRgb16: m_form = bpp == 48 ? Form::kRgb16 : Form::kNone; return;
    case freeimage::PixelType::kRgba16: m_form = bpp == 64 ? Form::kRgba16 : Form::kNone; return;
    case freeimage::PixelType::kStandard: break;
    default: return;
    }
    if (info->bmiHeader.biCompression != BI_RGB) return;
    if (bpp == 24 || bpp == 32) {
        m_form = bpp == 24 ? Form::kBgr : Form::kBgra;
        return;
    }
    if (bpp != 1 && bpp != 4 && bpp != 8) return;
    m_form = Form::kIndexed;
    m_bits = bpp;
    // As the library widens a palette picture: each colour's alpha from the transparency table
    // where the picture is transparent (opaque past the table's end), else opaque.
    const bool transparent = freeimage::IsTransparent(image);
    const uint8_t* table = transparent ? freeimage::GetTransparencyTable(image) : nullptr;
    const unsigned alphas = table != nullptr ? freeimage::GetTransparencyCount(image) : 0;
    const unsigned colours = std::min(freeimage::GetColorsUsed(image), 1u << bpp);
    for (unsigned i = 0; i < 256; ++i) {
        const uint32_t alpha = i < alphas ? table[i] : 0xFF;
        // Entries past the palette become black, so that any 8-bit index finds an entry in the
        // table without a check in Row32.
        const RGBQUAD c = i < colours ? info->bmiColors[i] : RGBQUAD{0, 0, 0, 0};
        m_colours[i] = alpha << 24 | uint32_t{c.rgbRed} << 16 | uint32_t{c.rgbGreen} << 8 | c.rgbBlue;
    }
}

bool FreeImageRows::Row32(int y, uint32_t* pixels) const {
    if (m_form == Form::kNone || y < 0 || y >= m_height) return false;
    // Rows are stored bottom first: in a picture 4 high, y 0 is stored row 3.
    const uint8_t* row = m_rows + m_pitch * static_cast<size_t>(m_height - 1 - y);
    const auto width = static_cast<size_t>(m_width);
    // 16-bit channels are stored in the machine's order; their high byte is the 8-bit value.
    const auto* wide = reinterpret_cast<const uint16_t*>(row);
    const auto high = [wide](size_t i) { return static_cast<uint32_t>(wide[i] >> 8); };
    switch (m_form) {
    case Form::kIndexed:
        if (m_bits == 8) {
            for (size_t x = 0; x < width; ++x) pixels[x] = m_colours[row[x]];
        } else if (m_bits == 4) {
            // The high half of a byte is the left pixel: 0xA3 gives colour 10, then colour 3.
            for (size_t x = 0; x < width; ++x) pixels[x] = m_colours[x % 2 == 0 ? row[x / 2] >> 4 : row[x / 2] & 15];
        } else {
            // The top bit is the leftmost pixel: x = 10 reads byte 1, shifted right by 5.
            for (size_t x = 0; x < width; ++x) pixels[x] = m_colours[(row[x / 8] >> (7 - x % 8)) & 1];
        }
        break;
    case Form::kBgr:
        for (size_t x = 0; x < width; ++x) {
            const uint8_t* p = row + 3 * x;
            pixels[x] = 0xFF000000u | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
        }
        break;
    case Form::kBgra: std::copy_n(reinterpret_cast<const uint32_t*>(row), width, pixels); break;
    case Form::kGrey16:
        // The multiplication copies the byte into all three channels: 0xABCD gives 0xAB, then
        // 0xFFABABAB.
        for (size_t x = 0; x < width; ++x) pixels[x] = 0xFF000000u | high(x) * 0x010101u;
        break;
    case Form::kRgb16:
        for (size_t x = 0; x < width; ++x) pixels[x] = 0xFF000000u | high(3 * x) << 16 | high(3 * x + 1) << 8 | high(3 * x + 2);
        break;
    case Form::kRgba16:
        for (size_t x = 0; x < width; ++x) {
            pixels[x] = high(4 * x + 3) << 24 | high(4 * x) << 16 | high(4 * x + 1) << 8 | high(4 * x + 2);
        }
        break;
    case Form::kNone: return false;
    }
    return true;
}
