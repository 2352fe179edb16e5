/*
 * Builds small GDI bitmaps from given or generated pixels and reads them back for comparison. The
 * 32-bit builders turn their colours into bytes and hand them to one common creator, while the
 * patterned builder makes its own section so that palette and bytes follow formulas. On the
 * reading side, rows come back top first whatever their stored order, which is the order the
 * comparison needs to name a pixel by column and row.
 */
#include "platform/testing/DibTesting.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

HBITMAP MakeSection(int width, int height, int bitCount, const std::vector<uint8_t>& pixels,
                    const std::vector<RGBQUAD>& colors, const DWORD* masks) {
    // BITMAPINFO declares room for one colour only; this struct extends it to the 256 an 8-bit
    // picture can use.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colors[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = width;
    info.header.biHeight = height;
    info.header.biPlanes = 1;
    info.header.biBitCount = static_cast<WORD>(bitCount);
    info.header.biCompression = masks != nullptr ? BI_BITFIELDS : BI_RGB;
    info.header.biClrUsed = static_cast<DWORD>(colors.size());
    if (masks != nullptr) {
        // The three DWORD masks sit directly after the header, in place of the first three colour
        // entries.
        std::memcpy(info.colors, masks, 12);
    } else {
        for (size_t i = 0; i < colors.size() && i < 256; ++i) info.colors[i] = colors[i];
    }
    void* bits = nullptr;
    HBITMAP section =
        ::CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    // The length comes from pixels alone, so the caller must give no more bytes than the section's
    // stride times its rows.
    if (section != nullptr && bits != nullptr && !pixels.empty()) std::memcpy(bits, pixels.data(), pixels.size());
    return section;
}

HBITMAP MakeDistinctSection(int bitCount, int width, int height) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bitCount), BI_RGB, 0, 0, 0, 0, 0};
    if (bitCount <= 8) {
        info->bmiHeader.biClrUsed = 1u << bitCount;
        for (int i = 0; i < (1 << bitCount); ++i) {
            // Values wrap at a byte, so blue at entry 37 is 259 - 256 = 3; green, 255 - i, is what
            // keeps the entries distinct.
            info->bmiColors[i] = {static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
        }
    }
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) return nullptr;
    // Rows end on a 4-byte boundary: 5 pixels of 4 bits are 20 bits, (20 + 31) / 32 = 1, so 4
    // bytes.
    const size_t stride = ((static_cast<size_t>(width) * static_cast<size_t>(bitCount) + 31) / 32) * 4;
    auto* p = static_cast<uint8_t*>(bits);
    for (size_t i = 0; i < stride * static_cast<size_t>(height); ++i) p[i] = static_cast<uint8_t>(i * 37 + 11);
    return bitmap;
}

HBITMAP MakeSolidDib(int width, int height, uint32_t pixel) {
    // A 32-bit row has no padding, so width x height values fill the section exactly; both sizes
    // must be positive.
    const std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.data());
    return MakeSection(width, height, 32, std::vector<uint8_t>(bytes, bytes + pixels.size() * sizeof(uint32_t)));
}

HBITMAP MakeSection32(int width, int height, const std::vector<COLORREF>& pixels) {
    // A DIB section stores 0x00RRGGBB; COLORREF is 0x00BBGGRR.
    std::vector<uint32_t> values;
    // RGB(255, 128, 0), held as 0x000080FF, becomes 0x00FF8000.
    for (COLORREF c : pixels)
        values.push_back((static_cast<uint32_t>(GetRValue(c)) << 16) | (static_cast<uint32_t>(GetGValue(c)) << 8) |
                         GetBValue(c));
    const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
    return MakeSection(width, -height, 32, std::vector<uint8_t>(bytes, bytes + values.size() * sizeof(uint32_t)));
}

void* SectionBits(HBITMAP bitmap) {
    DIBSECTION ds{};
    // GetObject reports the full DIBSECTION size only for a DIB section; another bitmap gives the
    // smaller BITMAP size and is turned away.
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds)) return nullptr;
    return ds.dsBm.bmBits;
}

SIZE_T PictureBytes(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return 0;
    return static_cast<SIZE_T>(info.bmWidthBytes) * static_cast<SIZE_T>(std::abs(info.bmHeight));
}

uint32_t FirstPixel(HBITMAP bitmap) {
    const void* bits = SectionBits(bitmap);
    // This is the first pixel in memory, so the bottom left one of a bottom-up section. A 0 may
    // also be a black pixel.
    return bits != nullptr ? *static_cast<const uint32_t*>(bits) : 0;
}

std::vector<uint32_t> SectionPixels32(HBITMAP bitmap) {
    DIBSECTION section{};
    if (::GetObjectA(bitmap, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBitsPixel != 32) return {};
    std::vector<uint32_t> out;
    const auto* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
    const int height = section.dsBm.bmHeight;
    const bool topDown = section.dsBmih.biHeight < 0;
    for (int r = 0; r < height; ++r) {
        // In a bottom-up section of height 3, r = 0 reads stored row 2.
        const int stored = topDown ? r : height - 1 - r;
        const auto* row = reinterpret_cast<const uint32_t*>(bits + static_cast<size_t>(stored) *
                                                                       static_cast<size_t>(section.dsBm.bmWidthBytes));
        out.insert(out.end(), row, row + section.dsBm.bmWidth);
    }
    return out;
}

std::string BitmapFileBytes(int width, int height) {
    // Rounds the row up to 4 bytes: width 5 gives 15 bytes, and (15 + 3) & ~3 = 16.
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    bytes.append(info.biSizeImage, '\x80');
    return bytes;
}

std::string PixelDifferences(const std::vector<uint32_t>& got, const std::vector<uint32_t>& want, int width) {
    if (got.size() != want.size()) return "a picture of " + std::to_string(got.size()) + " pixels";
    size_t count = 0;
    size_t first = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        // count++ is reached only for a differing pixel, so first is set once, at the earliest
        // difference.
        if (got[i] != want[i] && count++ == 0) first = i;
    }
    if (count == 0) return "";
    const size_t columns = width > 0 ? static_cast<size_t>(width) : 1;
    char text[128];
    // With width 4, index 6 is shown as (2, 1).
    std::snprintf(text, sizeof(text), "%zu pixels differ, the first at (%zu, %zu): #%06X, not #%06X", count,
                  first % columns, first / columns, got[first], want[first]);
    return text;
}
