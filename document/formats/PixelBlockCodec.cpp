#include "document/formats/PixelBlockCodec.h"

#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/NativeLists.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/PictureNotSavedException.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/SiblingRecords.h"
#include "shapes/SectionRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

constexpr uint32_t kResolution72 = 0x00480000;

void Reverse(uint8_t* p, size_t n) {
    std::reverse(p, p + n);
}

size_t DibStride(int width, int bpp) {
    return ((static_cast<size_t>(width) * static_cast<size_t>(bpp) + 31) / 32) * 4;
}

// Converts a row between the DIB's and the file's byte order (its own inverse).
void ConvertRow(uint8_t* row, size_t bytes, int bitsPerPixel) {
    if (bitsPerPixel == 16) {
        for (size_t i = 0; i + 1 < bytes; i += 2) Reverse(row + i, 2);
    } else if (bitsPerPixel == 24) {
        for (size_t i = 0; i + 2 < bytes; i += 3) std::swap(row[i], row[i + 2]);
    } else if (bitsPerPixel == 32) {
        for (size_t i = 0; i + 3 < bytes; i += 4) Reverse(row + i, 4);
    }
}

// Whether a section's pixels are plain: no compression, or 16-bit fields of five bits each.
bool IsPlainSection(const DIBSECTION& ds) {
    if (ds.dsBmih.biCompression == BI_RGB) return true;
    return ds.dsBmih.biCompression == BI_BITFIELDS && ds.dsBm.bmBitsPixel == 16 && ds.dsBitfields[0] == 0x7C00 &&
           ds.dsBitfields[1] == 0x03E0 && ds.dsBitfields[2] == 0x001F;
}

// Whether the file can hold the bitmap as it is: a plain section of 1, 4, 8, 16 or 32 bits.
bool IsStorableSection(HBITMAP bitmap) {
    DIBSECTION ds{};
    return ::GetObjectA(bitmap, sizeof(ds), &ds) == sizeof(ds) && ds.dsBm.bmBits != nullptr &&
           ds.dsBm.bmBitsPixel != 24 && IsPlainSection(ds);
}

// A picture's pixels as a pixel block stores them: the PixMap, the rows top first in the file's
// byte order, then the colour table (or 16 zero bytes at 16 bits per pixel and more). The rows are
// taken from the picture a band at a time, so that a picture is never copied whole on its way
// into a file. A plain section of 1, 4, 8, 16 or 32 bits is stored at its own depth, any other
// picture in 32 bits; so is a picture of another depth stored as the sibling reader takes it (see
// SiblingReadsIn32Bits). Pixels made 32 bits on the way have their unused byte set.
class PixelBlockRows {
public:
    // False when the picture cannot be read or no pixel block holds its rows or its height.
    bool Open(HBITMAP bitmap, PixelBlockDepth depth) {
        DIBSECTION ds{};
        BITMAP bm{};
        if (::GetObjectA(bitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight == 0) return false;
        m_bitmap = bitmap;
        m_width = bm.bmWidth;
        m_height = std::abs(bm.bmHeight);
        const bool storable = IsStorableSection(bitmap) && ::GetObjectA(bitmap, sizeof(ds), &ds) == sizeof(ds);
        m_bpp = storable ? ds.dsBm.bmBitsPixel : 32;
        m_filled = !storable;
        if (depth == PixelBlockDepth::kAsSiblingReads && m_bpp != 32 && SiblingReadsIn32Bits(m_width, m_height)) {
            m_bpp = 32;
            m_filled = true;
        }
        m_stride = DibStride(m_width, m_bpp);
        if (m_bpp <= 8) {
            const UINT all = 1u << m_bpp;
            m_colourCount = ds.dsBmih.biClrUsed != 0 ? std::min<UINT>(ds.dsBmih.biClrUsed, all) : all;
        }
        return PixelBlockHoldsWidth(m_width, m_bpp) && m_height <= 0xFFFF;
    }

    PixMapRecord Map() const {
        PixMapRecord map;
        map.rowBytes = static_cast<uint16_t>(m_stride | 0x8000);
        map.bounds[2] = static_cast<uint16_t>(m_height);
        map.bounds[3] = static_cast<uint16_t>(m_width);
        map.hRes = kResolution72;
        map.vRes = kResolution72;
        map.pixelType = m_bpp < 16 ? 0 : 16;
        map.pixelSize = static_cast<uint16_t>(m_bpp);
        map.componentCount = m_bpp < 16 ? 1 : 3;
        map.componentSize = static_cast<uint16_t>(m_bpp < 16 ? m_bpp : m_bpp == 16 ? 5 : 8);
        return map;
    }
    size_t RowsSize() const { return m_stride * static_cast<size_t>(m_height); }
    size_t TableSize() const { return m_bpp < 16 ? 8 + 8 * static_cast<size_t>(std::max<UINT>(m_colourCount, 1)) : 16; }

    // Hands each stored row to sink(row, bytes), top first; false when the picture's rows cannot
    // be read.
    template <typename Sink>
    bool ReadRows(Sink&& sink) {
        constexpr size_t kBandBytes = size_t{1} << 20;
        const int band = static_cast<int>(std::clamp<size_t>(kBandBytes / m_stride, 1, static_cast<size_t>(m_height)));
        // Rows kept at their own depth of a palette go as they are stored, moved a band at a time.
        if (!m_filled && m_bpp <= 8) {
            CSectionRows rows(m_bitmap, band);
            if (rows.IsOpen() && rows.Stride() == m_stride) {
                const std::vector<RGBQUAD>& colours = rows.Colours();
                std::copy_n(colours.begin(), std::min<size_t>(colours.size(), m_colourCount), m_colours);
                for (int top = 0; top < m_height; top += band) {
                    const int count = std::min(band, m_height - top);
                    const uint8_t* lowest = rows.Read(m_height - top - count, count);
                    if (lowest == nullptr) return false;
                    for (int i = count - 1; i >= 0; --i) sink(lowest + m_stride * static_cast<size_t>(i), m_stride);
                }
                return true;
            }
        }
        std::vector<uint8_t> rows(m_stride * static_cast<size_t>(band));
        std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
        HDC dc = ::CreateCompatibleDC(nullptr);
        if (dc == nullptr) return false;
        bool read = true;
        for (int top = 0; top < m_height && read; top += band) {
            const int count = std::min(band, m_height - top);
            // Scan lines count from the bottom: this band's lowest row first.
            info->bmiHeader = {sizeof(BITMAPINFOHEADER), m_width, m_height, 1, static_cast<WORD>(m_bpp), BI_RGB,
                               0, 0, 0, 0, 0};
            read = ::GetDIBits(dc, m_bitmap, static_cast<UINT>(m_height - top - count), static_cast<UINT>(count),
                               rows.data(), info, DIB_RGB_COLORS) == count;
            if (!read) break;
            if (top == 0 && m_bpp <= 8) std::memcpy(m_colours, info->bmiColors, sizeof(RGBQUAD) * m_colourCount);
            for (int i = count - 1; i >= 0; --i) {
                uint8_t* row = rows.data() + m_stride * static_cast<size_t>(i);
                if (m_filled) {
                    for (size_t x = 3; x < m_stride; x += 4) row[x] = 0xFF;
                }
                ConvertRow(row, m_stride, m_bpp);
                sink(row, m_stride);
            }
        }
        ::DeleteDC(dc);
        return read;
    }

    // The colour table as stored; complete once the rows are read.
    std::vector<uint8_t> Table() const {
        if (m_bpp >= 16) return std::vector<uint8_t>(16, 0);
        std::vector<uint8_t> table(TableSize(), 0);
        PutBigEndian16(table.data() + 6, static_cast<uint16_t>(std::max<UINT>(m_colourCount, 1) - 1));
        for (UINT i = 0; i < m_colourCount; ++i) {
            uint8_t* entry = table.data() + 8 + 8 * i;
            PutBigEndian16(entry, static_cast<uint16_t>(i));
            PutBigEndian16(entry + 2, static_cast<uint16_t>(m_colours[i].rgbRed * 257));
            PutBigEndian16(entry + 4, static_cast<uint16_t>(m_colours[i].rgbGreen * 257));
            PutBigEndian16(entry + 6, static_cast<uint16_t>(m_colours[i].rgbBlue * 257));
        }
        return table;
    }

private:
    HBITMAP m_bitmap = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_bpp = 32;
    size_t m_stride = 0;
    bool m_filled = false;  // the unused byte of 32-bit pixels set
    UINT m_colourCount = 0;
    RGBQUAD m_colours[256] = {};
};

// A PixMap's depth, size and row lengths: a stored row (rowBytes), a DIB row (stride) and the
// bytes of a row that hold pixels (used).
struct PixMapGeometry {
    int bpp = 0;
    int width = 0;
    int height = 0;
    size_t rowBytes = 0;
    size_t stride = 0;
    size_t used = 0;
};

// False when the depth is not one a PixMap has, the size is empty, or the rows do not fit in the
// bytes that hold them.
bool CheckPixMapGeometry(const PixMapRecord& map, size_t rowsAvailable, PixMapGeometry& out) {
    const int bpp = map.pixelSize;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
    const int width = static_cast<int>(map.bounds[3]) - static_cast<int>(map.bounds[1]);
    const int height = static_cast<int>(map.bounds[2]) - static_cast<int>(map.bounds[0]);
    const size_t rowBytes = map.rowBytes & 0x3FFF;
    if (width <= 0 || height <= 0) return false;
    const size_t used = (static_cast<size_t>(width) * static_cast<size_t>(bpp) + 7) / 8;
    if (rowBytes < used || rowBytes * static_cast<size_t>(height) > rowsAvailable) return false;
    out = {bpp, width, height, rowBytes, DibStride(width, bpp), used};
    return true;
}

}  // namespace

void SwapPixMap(PixMapRecord& record) {
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&record);
    SwapLongs(cursor, 1);
    SwapShorts(cursor, 7);
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 4);
    SwapLongs(cursor, 3);
}

bool ReadDibRows(HBITMAP section, DibRows& out) {
    DIBSECTION ds{};
    if (::GetObjectA(section, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBits == nullptr) return false;
    out.width = ds.dsBm.bmWidth;
    out.height = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    out.bpp = ds.dsBm.bmBitsPixel;
    out.stride = DibStride(out.width, out.bpp);
    out.bottomUp.assign(out.stride * static_cast<size_t>(out.height), 0);
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), out.width, out.height, 1, static_cast<WORD>(out.bpp), BI_RGB,
                       0, 0, 0, 0, 0};
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int lines = ::GetDIBits(dc, section, 0, static_cast<UINT>(out.height), out.bottomUp.data(), info,
                                  DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (lines != out.height) return false;
    if (out.bpp <= 8) {
        out.colourCount = ds.dsBmih.biClrUsed != 0 ? std::min<UINT>(ds.dsBmih.biClrUsed, 1u << out.bpp) : 1u << out.bpp;
        std::memcpy(out.colours, info->bmiColors, sizeof(RGBQUAD) * out.colourCount);
    }
    return true;
}

bool EncodePixels(HBITMAP bitmap, EncodedPixels& out) {
    PixelBlockRows pixels;
    if (!pixels.Open(bitmap, PixelBlockDepth::kOwn)) return false;
    out.map = pixels.Map();
    out.rows.clear();
    out.rows.reserve(pixels.RowsSize());
    if (!pixels.ReadRows([&](const uint8_t* row, size_t bytes) { out.rows.insert(out.rows.end(), row, row + bytes); })) {
        return false;
    }
    out.table = pixels.Table();
    return true;
}

bool PixelBlockHoldsWidth(int64_t width, int bitsPerPixel) {
    const int stored = bitsPerPixel == 24 ? 32 : bitsPerPixel;
    return width >= 0 && width <= 0xFFFF && DibStride(static_cast<int>(width), stored) <= 0x3FFF;
}

bool SiblingReadsIn32Bits(int64_t width, int64_t height) {
    return width > 0 && height > 0 && PixelBlockHoldsWidth(width, 32) &&
           IsImportSize(static_cast<uint64_t>(width), static_cast<uint64_t>(height));
}

HBITMAP NewSection(int width, int height, int bpp, const RGBQUAD* colours, int colourCount, uint8_t*& bits) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = height;  // bottom-up, as the program's own bitmaps are
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bpp);
    info->bmiHeader.biCompression = BI_RGB;
    info->bmiHeader.biClrUsed = static_cast<DWORD>(colourCount);
    if (colourCount > 0) std::memcpy(info->bmiColors, colours, sizeof(RGBQUAD) * static_cast<size_t>(colourCount));
    void* p = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &p, nullptr, 0);
    bits = static_cast<uint8_t*>(p);
    return section;
}

// A DIB section from a PixMap, its rows (top first) and its colour table, all checked against
// the bytes that hold them.
HBITMAP DecodePixMap(const PixMapRecord& map, const uint8_t* rows, size_t rowsAvailable, const uint8_t* table,
                     size_t tableAvailable) {
    PixMapGeometry geometry;
    if (!CheckPixMapGeometry(map, rowsAvailable, geometry)) return nullptr;
    const auto [bpp, width, height, rowBytes, stride, used] = geometry;
    RGBQUAD colours[256] = {};
    int colourCount = 0;
    if (bpp < 16) {
        if (table == nullptr || tableAvailable < 8) return nullptr;
        colourCount = GetBigEndian16(table + 6) + 1;
        if (colourCount > (1 << bpp) || tableAvailable - 8 < static_cast<size_t>(colourCount) * 8) return nullptr;
        for (int i = 0; i < colourCount; ++i) {
            const uint8_t* entry = table + 8 + 8 * i;
            colours[i] = {static_cast<BYTE>(GetBigEndian16(entry + 6) >> 8), static_cast<BYTE>(GetBigEndian16(entry + 4) >> 8),
                          static_cast<BYTE>(GetBigEndian16(entry + 2) >> 8), 0};
        }
    }
    uint8_t* bits = nullptr;
    HBITMAP section = NewSection(width, height, bpp, colours, colourCount, bits);
    if (section == nullptr) return nullptr;
    for (int r = 0; r < height; ++r) {
        uint8_t* row = bits + stride * static_cast<size_t>(height - 1 - r);
        std::memcpy(row, rows + rowBytes * static_cast<size_t>(r), std::min(rowBytes, stride));
        ConvertRow(row, stride, bpp);
    }
    return section;
}

void WritePixelBlocks(CFile& file, const DrawingFileContext& context, CMemFile& bitmapList, PixelBlockDepth depth) {
    const auto& bitmaps = context.GetBitmaps();
    if (bitmaps.empty()) return;
    WriteSwapped(bitmapList, MakeListHead(4, static_cast<uint16_t>(bitmaps.size()), sizeof(BitmapListElement)),
                 SwapListHead);
    for (HBITMAP bitmap : bitmaps) {
        PixelBlockRows pixels;
        if (!pixels.Open(bitmap, depth)) ThrowPictureNotSaved(bitmap);
        PixMapRecord map = pixels.Map();
        map.baseAddress = static_cast<uint32_t>(pixels.RowsSize());
        map.colorTable = static_cast<uint32_t>(pixels.TableSize());
        const uint32_t length = static_cast<uint32_t>(sizeof(map) + pixels.RowsSize() + pixels.TableSize());
        BitmapListElement element;
        element.offset = static_cast<uint32_t>(file.GetPosition());
        element.length = length + 4;
        uint8_t lengthBytes[4];
        PutBigEndian32(lengthBytes, length);
        file.Write(lengthBytes, 4);
        WriteSwapped(file, map, SwapPixMap);
        if (!pixels.ReadRows([&](const uint8_t* row, size_t bytes) { file.Write(row, static_cast<UINT>(bytes)); })) {
            AfxThrowFileException(CFileException::genericException);
        }
        const std::vector<uint8_t> table = pixels.Table();
        file.Write(table.data(), static_cast<UINT>(table.size()));
        WriteSwapped(bitmapList, element, SwapBitmapListElement);
    }
}

HBITMAP ReadPixelBlock(CFile& file, ULONGLONG offset, size_t size, bool colour, PixelBlockDepth depth,
                       POINT* origin) {
    // The length, then the PixMap (or the one-bit BitMap: base address, row bytes, bounds).
    constexpr size_t kBitMapSize = 14;
    uint8_t headBytes[4 + sizeof(PixMapRecord)] = {};
    const size_t headSize = std::min(size, sizeof(headBytes));
    file.Seek(static_cast<LONGLONG>(offset), CFile::begin);
    if (file.Read(headBytes, static_cast<UINT>(headSize)) != headSize) return nullptr;
    const CheckedSpan head(headBytes, headSize, ByteOrder::kBigEndian);
    const size_t length = head.U32(0);
    if (head.Failed() || length > size - 4) return nullptr;
    PixMapRecord map;
    size_t rowsAvailable = 0;
    size_t tableAvailable = 0;
    if (!colour) {
        if (length < kBitMapSize || !head.Has(4, kBitMapSize)) return nullptr;
        map.rowBytes = head.U16(4 + 4);
        for (int i = 0; i < 4; ++i) map.bounds[i] = head.U16(4 + 6 + 2 * static_cast<uint64_t>(i));
        map.pixelSize = 1;
        rowsAvailable = length - kBitMapSize;
    } else {
        if (length < sizeof(map) || !head.Has(4, sizeof(map))) return nullptr;
        std::memcpy(&map, headBytes + 4, sizeof(map));
        SwapPixMap(map);
        rowsAvailable = std::min<size_t>(map.baseAddress, length - sizeof(map));
        tableAvailable = length - sizeof(map) - rowsAvailable;
    }
    if (origin != nullptr) *origin = {map.bounds[1], map.bounds[0]};
    const ULONGLONG rowsAt = offset + 4 + (colour ? sizeof(map) : kBitMapSize);

    PixMapGeometry geometry;
    if (!CheckPixMapGeometry(map, rowsAvailable, geometry)) return nullptr;
    const auto [bpp, width, height, rowBytes, stride, used] = geometry;

    // The colour table follows the rows; a one-bit BitMap's set bit is black.
    RGBQUAD colours[256] = {};
    int colourCount = 0;
    if (!colour) {
        colours[0] = {0xFF, 0xFF, 0xFF, 0};
        colourCount = 2;
    } else if (bpp < 16) {
        uint8_t tableHead[8] = {};
        if (tableAvailable < sizeof(tableHead)) return nullptr;
        file.Seek(static_cast<LONGLONG>(rowsAt + rowsAvailable), CFile::begin);
        if (file.Read(tableHead, sizeof(tableHead)) != sizeof(tableHead)) return nullptr;
        colourCount = GetBigEndian16(tableHead + 6) + 1;
        if (colourCount > (1 << bpp) || tableAvailable - 8 < static_cast<size_t>(colourCount) * 8) return nullptr;
        uint8_t entries[256 * 8];
        const UINT entryBytes = static_cast<UINT>(colourCount) * 8;
        if (file.Read(entries, entryBytes) != entryBytes) return nullptr;
        for (int i = 0; i < colourCount; ++i) {
            const uint8_t* entry = entries + 8 * i;
            colours[i] = {static_cast<BYTE>(GetBigEndian16(entry + 6) >> 8),
                          static_cast<BYTE>(GetBigEndian16(entry + 4) >> 8),
                          static_cast<BYTE>(GetBigEndian16(entry + 2) >> 8), 0};
        }
    }

    // A picture widened for the sibling reader is read a band at a time into a band of its own
    // depth, which the system converts into the 32-bit rows.
    const bool widened = depth == PixelBlockDepth::kAsSiblingReads && colour && bpp != 32 &&
                         SiblingReadsIn32Bits(width, height);
    uint8_t* bits = nullptr;
    HBITMAP section = widened ? NewSection(width, height, 32, nullptr, 0, bits)
                              : NewSection(width, height, bpp, colours, colourCount, bits);
    if (section == nullptr) return nullptr;
    constexpr size_t kBandBytes = size_t{1} << 20;
    const int band = static_cast<int>(std::clamp<size_t>(kBandBytes / rowBytes, 1, static_cast<size_t>(height)));
    uint8_t* bandBits = nullptr;
    HBITMAP bandSection = widened ? NewSection(width, band, bpp, colours, colourCount, bandBits) : nullptr;
    HDC dc = widened ? ::CreateCompatibleDC(nullptr) : nullptr;
    bool read = !widened || (bandSection != nullptr && dc != nullptr);
    const int lastBand = height % band;
    std::vector<uint8_t> stored(rowBytes * static_cast<size_t>(band));
    file.Seek(static_cast<LONGLONG>(rowsAt), CFile::begin);
    const size_t stride32 = DibStride(width, 32);
    for (int top = 0; top < height && read; top += band) {
        const int count = std::min(band, height - top);
        const UINT bytes = static_cast<UINT>(rowBytes * static_cast<size_t>(count));
        read = file.Read(stored.data(), bytes) == bytes;
        if (!read) break;
        // The last band, when shorter, gets a section of its own height: scan lines are counted
        // from a section's own bottom.
        if (widened && count != band && count == lastBand) {
            ::DeleteObject(bandSection);
            bandSection = NewSection(width, count, bpp, colours, colourCount, bandBits);
            read = bandSection != nullptr;
            if (!read) break;
        }
        // Bottom-up: the band's top row lies highest in memory.
        uint8_t* lowest = widened ? bandBits : bits + stride * static_cast<size_t>(height - top - count);
        for (int i = 0; i < count; ++i) {
            uint8_t* row = lowest + stride * static_cast<size_t>(count - 1 - i);
            std::memcpy(row, stored.data() + rowBytes * static_cast<size_t>(i), std::min(rowBytes, stride));
            ConvertRow(row, stride, bpp);
        }
        if (widened) {
            BITMAPINFO info{};
            info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, count, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
            uint8_t* target = bits + stride32 * static_cast<size_t>(height - top - count);
            read = ::GetDIBits(dc, bandSection, 0, static_cast<UINT>(count), target, &info, DIB_RGB_COLORS) == count;
            // As the picture would come from the image library: its unused byte set.
            for (size_t x = 3; x < stride32 * static_cast<size_t>(count); x += 4) target[x] = 0xFF;
        }
    }
    if (dc != nullptr) ::DeleteDC(dc);
    if (bandSection != nullptr) ::DeleteObject(bandSection);
    if (!read) {
        ::DeleteObject(section);
        return nullptr;
    }
    ::GdiFlush();
    return section;
}

HBITMAP DecodePixelBlock(const uint8_t* block, size_t size, bool colour) {
    CMemFile file(const_cast<uint8_t*>(block), static_cast<UINT>(size));
    return ReadPixelBlock(file, 0, size, colour, PixelBlockDepth::kOwn, nullptr);
}

HBITMAP DecodeSiblingPixelBlock(const uint8_t* block, size_t size, bool colour) {
    CMemFile file(const_cast<uint8_t*>(block), static_cast<UINT>(size));
    return ReadPixelBlock(file, 0, size, colour, PixelBlockDepth::kAsSiblingReads, nullptr);
}
