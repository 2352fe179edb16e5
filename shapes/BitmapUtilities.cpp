#include "shapes/BitmapUtilities.h"

#include "shapes/SectionRows.h"

#include <algorithm>
#include <cstring>

static_assert(sizeof(BITMAPINFOHEADER) == 40);
static_assert(sizeof(RGBQUAD) == 4);

namespace {

constexpr DWORD kHeaderSize = 40;
constexpr DWORD kHeaderWithMasksSize = 52;
constexpr DWORD kMaskBytes = 12;
// The largest pixel block a record may describe; far beyond any picture the program makes.
constexpr uint64_t kMaxImageBytes = 0x7FFFFFFF;
constexpr size_t kReadChunk = 1 << 20;

// A BITMAPINFO with room for a full colour table; with BI_BITFIELDS the three masks take the
// place of the first three colours.
struct DibInfo {
    BITMAPINFOHEADER header;
    union {
        RGBQUAD colors[256];
        DWORD masks[3];
    };

    BITMAPINFO* Get() { return reinterpret_cast<BITMAPINFO*>(this); }
};

uint64_t RowBytes(int32_t width, int bitCount) {
    return ((static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32) * 4;
}

uint64_t ImageBytes(const BITMAPINFOHEADER& h) {
    const int64_t height = h.biHeight;
    return RowBytes(h.biWidth, h.biBitCount) * static_cast<uint64_t>(height < 0 ? -height : height);
}

// Colours a section of that depth carries: the stored count, or the full table when it is 0.
UINT ColorCount(const BITMAPINFOHEADER& h) {
    if (h.biBitCount > 8) return 0;
    const UINT full = 1u << h.biBitCount;
    return h.biClrUsed == 0 ? full : std::min<UINT>(h.biClrUsed, full);
}

bool DescribeDIBSection(HBITMAP bitmap, DIBSECTION& ds) {
    std::memset(&ds, 0, sizeof(ds));
    return bitmap != nullptr && ::GetObjectA(bitmap, sizeof(ds), &ds) == static_cast<int>(sizeof(ds)) &&
           ds.dsBm.bmBits != nullptr;
}

// The section's colour table (count entries), read through a memory device context.
void ReadColorTable(HBITMAP bitmap, UINT count, RGBQUAD* table) {
    if (count == 0) return;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) AfxThrowResourceException();
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::GetDIBColorTable(dc, 0, count, table);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
}

// The header, masks and colour table of a section as a record describes them (bottom-up).
void DescribeRecord(HBITMAP bitmap, const DIBSECTION& ds, DibInfo& info) {
    std::memset(&info, 0, sizeof(info));
    info.header = ds.dsBmih;
    info.header.biSize = kHeaderSize;
    info.header.biHeight = ds.dsBm.bmHeight < 0 ? -ds.dsBm.bmHeight : ds.dsBm.bmHeight;
    info.header.biSizeImage = static_cast<DWORD>(ImageBytes(ds.dsBmih));
    if (info.header.biBitCount <= 8) {
        info.header.biClrUsed = ColorCount(ds.dsBmih);
        ReadColorTable(bitmap, info.header.biClrUsed, info.colors);
    } else if (info.header.biCompression == BI_BITFIELDS) {
        std::memcpy(info.masks, ds.dsBitfields, kMaskBytes);
    }
}

// The section's rows bottom-up, as a record stores them. They are read through GDI, not from
// the section's memory: the description reports a positive height for a top-down section too,
// so its memory alone does not tell the order of its rows.
std::vector<uint8_t> ReadRows(HBITMAP bitmap, DibInfo& info) {
    std::vector<uint8_t> rows(info.header.biSizeImage);
    DibInfo request = info;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) AfxThrowResourceException();
    const int lines = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(info.header.biHeight), rows.data(), request.Get(),
                                  DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (lines != info.header.biHeight) AfxThrowResourceException();
    if (info.header.biCompression == BI_BITFIELDS) std::memcpy(info.masks, request.masks, kMaskBytes);
    return rows;
}

HBITMAP CreateSection(DibInfo& info, const void* pixels, size_t bytes) {
    void* bits = nullptr;
    HBITMAP section = ::CreateDIBSection(nullptr, info.Get(), DIB_RGB_COLORS, &bits, nullptr, 0);
    if (section == nullptr || bits == nullptr) {
        if (section != nullptr) ::DeleteObject(section);
        AfxThrowMemoryException();
    }
    if (bytes > 0) std::memcpy(bits, pixels, bytes);
    return section;
}

[[noreturn]] void ThrowBadRecord() {
    AfxThrowArchiveException(CArchiveException::genericException);
}

bool IsValidHeader(const BITMAPINFOHEADER& h) {
    if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN || h.biPlanes != 1) return false;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    if (h.biCompression == BI_BITFIELDS) return h.biBitCount == 16 || h.biBitCount == 32;
    return h.biCompression == BI_RGB;
}

}  // namespace

bool IsArchivableDibHeader(const BITMAPINFOHEADER& header) { return IsValidHeader(header); }

BitmapPixels GetBitmapPixels32(HBITMAP bitmap) {
    BITMAP bm{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return {};
    BitmapPixels out;
    out.width = bm.bmWidth;
    out.height = bm.bmHeight;
    out.pixels.resize(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));

    DibInfo info{};
    info.header.biSize = kHeaderSize;
    info.header.biWidth = bm.bmWidth;
    info.header.biHeight = bm.bmHeight;
    info.header.biPlanes = 1;
    info.header.biBitCount = 32;
    info.header.biCompression = BI_RGB;
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) return {};
    const int lines = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), out.pixels.data(), info.Get(),
                                  DIB_RGB_COLORS);
    ::DeleteDC(dc);
    if (lines != bm.bmHeight) return {};
    // The unused byte may hold anything; pictures that differ only there are the same picture.
    for (uint32_t& p : out.pixels) p |= 0xFF000000u;
    return out;
}

int32_t HashBitmapBits(HBITMAP bitmap) {
    const BitmapPixels px = GetBitmapPixels32(bitmap);
    uint32_t hash = 0;
    for (uint32_t p : px.pixels) hash ^= p;
    return static_cast<int32_t>(hash);
}

int CompareBitmapBits(HBITMAP a, HBITMAP b) {
    const BitmapPixels pa = GetBitmapPixels32(a);
    if (pa.IsEmpty()) return 1;
    const BitmapPixels pb = GetBitmapPixels32(b);
    if (pb.IsEmpty()) return 2;
    if (pa.width != pb.width || pa.height != pb.height) return 1;
    const int c = std::memcmp(pa.pixels.data(), pb.pixels.data(), pa.pixels.size() * sizeof(uint32_t));
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

HBITMAP CopyBitmapToDIBSection(HBITMAP bitmap) {
    DIBSECTION ds;
    if (!DescribeDIBSection(bitmap, ds)) return nullptr;
    DibInfo info;
    try {
        DescribeRecord(bitmap, ds, info);
        const std::vector<uint8_t> rows = ReadRows(bitmap, info);
        return CreateSection(info, rows.data(), rows.size());
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
}

void WriteDIBToArchive(CArchive& ar, HBITMAP bitmap) {
    DIBSECTION ds;
    if (!DescribeDIBSection(bitmap, ds)) AfxThrowInvalidArgException();
    DibInfo info;
    DescribeRecord(bitmap, ds, info);
    // The rows go into the archive a band at a time, bottom first: the picture is not copied whole
    // on its way.
    const int height = info.header.biHeight;
    const size_t stride = static_cast<size_t>(RowBytes(info.header.biWidth, info.header.biBitCount));
    const int band = static_cast<int>(std::clamp<size_t>(kReadChunk / stride, 1, static_cast<size_t>(height)));
    CSectionRows rows(bitmap, band);
    if (!rows.IsOpen()) AfxThrowResourceException();
    const bool masks = info.header.biCompression == BI_BITFIELDS;
    BITMAPINFOHEADER header = info.header;
    if (masks) header.biSize = kHeaderWithMasksSize;
    ar.Write(&header, kHeaderSize);
    if (masks) ar.Write(info.masks, kMaskBytes);
    for (int first = 0; first < height; first += band) {
        const int count = std::min(band, height - first);
        const uint8_t* stored = rows.Read(first, count);
        if (stored == nullptr) AfxThrowResourceException();
        ar.Write(stored, static_cast<UINT>(stride * static_cast<size_t>(count)));
    }
    if (header.biBitCount <= 8) ar.Write(info.colors, header.biClrUsed * sizeof(RGBQUAD));
}

HBITMAP ReadDIBFromArchive(CArchive& ar) {
    DibInfo info;
    std::memset(&info, 0, sizeof(info));
    ar.EnsureRead(&info.header, kHeaderSize);
    if (info.header.biSize < kHeaderSize) ThrowBadRecord();
    // A larger header is read as the 40-byte one followed by the three colour masks.
    const bool stored = info.header.biSize > kHeaderSize;
    DWORD masks[3] = {0, 0, 0};
    if (stored) ar.EnsureRead(masks, kMaskBytes);
    info.header.biSize = kHeaderSize;
    if (!IsValidHeader(info.header)) ThrowBadRecord();
    if (info.header.biCompression == BI_BITFIELDS) {
        if (!stored || masks[0] == 0 || masks[1] == 0 || masks[2] == 0) ThrowBadRecord();
        std::memcpy(info.masks, masks, kMaskBytes);
    }
    const uint64_t needed = ImageBytes(info.header);
    if (needed > kMaxImageBytes || info.header.biSizeImage < needed) ThrowBadRecord();
    if (info.header.biBitCount <= 8 && info.header.biClrUsed > (1u << info.header.biBitCount)) ThrowBadRecord();

    // Read in pieces, so that a lying size ends at the end of the stream, not in memory; the
    // pieces are kept apart until the section takes them, so that no growing buffer holds the
    // picture twice on its way.
    std::vector<std::vector<uint8_t>> pieces;
    size_t held = 0;
    uint64_t left = info.header.biSizeImage;
    while (left > 0) {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(left, kReadChunk));
        if (held < needed) {
            pieces.emplace_back(n);
            ar.EnsureRead(pieces.back().data(), static_cast<UINT>(n));
            held += n;
        } else {
            uint8_t skip[4096];
            const size_t m = std::min(n, sizeof(skip));
            ar.EnsureRead(skip, static_cast<UINT>(m));
            left -= m;
            continue;
        }
        left -= n;
    }
    info.header.biSizeImage = static_cast<DWORD>(needed);

    if (info.header.biBitCount <= 8) {
        ar.EnsureRead(info.colors, info.header.biClrUsed * sizeof(RGBQUAD));
    } else {
        info.header.biClrUsed = 0;  // no table is stored for deeper pixels
    }
    HBITMAP section = CreateSection(info, nullptr, 0);
    DIBSECTION ds{};
    ::GetObjectA(section, sizeof(ds), &ds);
    auto* bits = static_cast<uint8_t*>(ds.dsBm.bmBits);
    size_t at = 0;
    for (const std::vector<uint8_t>& piece : pieces) {
        const size_t n = std::min<size_t>(piece.size(), static_cast<size_t>(needed) - at);
        std::memcpy(bits + at, piece.data(), n);
        at += n;
        if (at == needed) break;
    }
    return section;
}

RECT SourceOnPicture(const RECT& source, int width, int height) {
    const auto onto = [](LONG v, int size) { return std::clamp<LONG>(v, 0, std::max(size, 0)); };
    return {onto(source.left, width), onto(source.top, height), onto(source.right, width), onto(source.bottom, height)};
}
