#include "document/formats/FreeImageBitmaps.h"

#include "document/formats/BitmapFileRows.h"
#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/FreeImageCalls.h"
#include "document/formats/FreeImageRows.h"
#include "document/formats/NativeResources.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/TiffReader.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace {

bool IsPhotoshopFile(const uint8_t* data, size_t size) { return size >= 4 && std::memcmp(data, "8BPS", 4) == 0; }

// The library's format for a picture of the kind, of the formats whose loaders a mutation run of
// damaged files finds safe; -1 for any other. Others are never given untrusted bytes: the
// Photoshop loader overwrites the heap on damaged files, the Targa loader reads a cut header as
// whatever memory held and crashes on its run-length pictures, and the TIFF loader stops the
// process on a failed assertion (TIFF files are read by the program's own reader).
int SafeLoaderFormat(DrawingFileKind kind) {
    switch (kind) {
    case DrawingFileKind::kPng: return freeimage::FormatPng();
    case DrawingFileKind::kJpeg: return freeimage::FormatJpeg();
    default: return -1;
    }
}

// The picture of a TIFF file as the program's reader gives it (the caller deletes it), sized as it
// will be held, in 32 bits, before its strips are read; null, with the reason in outcome, when the
// reader refuses it.
HBITMAP ReadTiffPicture(const uint8_t* data, size_t size, ReadOutcome& outcome) {
    outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    if (size > 0x7FFFFFFF) return nullptr;
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    const TiffImage tiff = ReadTiffImage(file, TiffHeldDepth::k32Bits);
    outcome = tiff.outcome;
    return tiff.bitmap;
}

// The structure of a file the library is about to read, checked against its bytes: the library
// trusts a PNG chunk's length, and allocates what it states before reading.
ReadOutcome CheckedForLoader(int format, const uint8_t* data, size_t size) {
    if (format == freeimage::FormatPng()) return CheckPngChunks(data, size);
    return ReadOutcome::Read();
}

// The library widens a PNG's 1-, 2- and 4-bit grey samples to 8 bits, each grey the palette entry
// of its level, but marks transparent the entry of the transparent grey's own sample value: the
// transparency goes to the entry of its widened level (level, -1 for none) instead.
void MarkTransparentGrey(FIBITMAP* image, int level) {
    if (level < 0 || freeimage::GetPixelType(image) != freeimage::PixelType::kStandard) return;
    const auto* header = static_cast<const BITMAPINFO*>(freeimage::GetInfo(image));
    if (header == nullptr || header->bmiHeader.biBitCount != 8) return;
    uint8_t table[256];
    std::fill(std::begin(table), std::end(table), uint8_t{0xFF});
    table[level] = 0;
    freeimage::SetTransparencyTable(image, table, 256);
}

// The picture of a file in a format FreeImage loads safely, its structure checked and its header
// read alone first; null, with the reason in outcome, when refused.
FIBITMAP* LoadPicture(int format, const uint8_t* data, size_t size, ReadOutcome& outcome) {
    outcome = CheckedForLoader(format, data, size);
    if (!outcome.IsRead()) return nullptr;
    outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
    // A loader allocates and clears all the pixels its header asks for before it reads them, at
    // the depth it holds them (16-bit channels take 6 or 8 bytes a pixel).
    unsigned width = 0;
    unsigned height = 0;
    unsigned bitsPerPixel = 0;
    if (!freeimage::ReadImageSize(format, data, size, width, height, bitsPerPixel)) return nullptr;
    if (!IsImportSize(width, height, bitsPerPixel)) {
        outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return nullptr;
    }
    FIBITMAP* image = freeimage::LoadFromMemory(format, data, size);
    if (image == nullptr) return nullptr;
    if (format == freeimage::FormatPng()) MarkTransparentGrey(image, PngLowDepthTransparentGrey(data, size));
    outcome = ReadOutcome::Read();
    return image;
}

// A new bottom-up 32-bit section of width x height (no larger than the source either way), each
// pixel the average of the source's pixels its area covers, weighed by how much of each it covers.
// row(y, pixels) gives source row y (top first, each row once, in order) as 32-bit pixels; a row
// that does not come makes the whole null. Only a row of the source and the sums of two rows of
// the result are held beside the result, so that a picture too wide for the drawing files is
// narrowed without a copy of it at 32 bits.
HBITMAP AreaAveraged(int sourceWidth, int sourceHeight, const std::function<bool(int, uint32_t*)>& row, int width,
                     int height) {
    if (width <= 0 || height <= 0 || width > sourceWidth || height > sourceHeight) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP result = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (result == nullptr) return nullptr;
    auto* out = static_cast<uint8_t*>(bits);
    const auto sourceColumns = static_cast<size_t>(sourceWidth);
    // Source column x covers [x * width, (x + 1) * width) in units where a result column is
    // sourceWidth wide: at most two result columns share it, the first taking share[x] of it.
    std::vector<uint32_t> firstColumn(sourceColumns);
    std::vector<float> share(sourceColumns);
    for (size_t x = 0; x < sourceColumns; ++x) {
        const int64_t low = static_cast<int64_t>(x) * width;
        const int64_t first = low / sourceWidth;
        const int64_t split = (first + 1) * sourceWidth;
        firstColumn[x] = static_cast<uint32_t>(first);
        share[x] = static_cast<float>(std::min(low + width, split) - low) / static_cast<float>(width);
    }
    std::vector<uint32_t> source(sourceColumns);
    // The source rows of the result row being made, and of the next, summed by channel down each
    // column; a result row's sums are then shared out across.
    std::vector<float> current(sourceColumns * 4);
    std::vector<float> next(sourceColumns * 4);
    std::vector<float> across((static_cast<size_t>(width) + 1) * 4);  // a column past the last takes shares of 0
    const float scale = 1.0f / (static_cast<float>(sourceWidth) / width * (static_cast<float>(sourceHeight) / height));
    int made = 0;  // result rows finished
    for (int y = 0; y < sourceHeight; ++y) {
        if (!row(y, source.data())) {
            ::DeleteObject(result);
            return nullptr;
        }
        const int64_t low = int64_t{y} * height;
        const int64_t high = low + height;
        const int64_t split = int64_t{made + 1} * sourceHeight;
        const float inCurrent = static_cast<float>(std::min(high, split) - low) / static_cast<float>(height);
        const auto* __restrict channels = reinterpret_cast<const uint8_t*>(source.data());
        float* __restrict sums = current.data();
        float* __restrict nextSums = next.data();
        const size_t count = sourceColumns * 4;
        if (high > split) {
            const float inNext = 1.0f - inCurrent;
            for (size_t i = 0; i < count; ++i) {
                const float v = channels[i];
                sums[i] += v * inCurrent;
                nextSums[i] += v * inNext;
            }
        } else {
            for (size_t i = 0; i < count; ++i) sums[i] += static_cast<float>(channels[i]) * inCurrent;
        }
        if (high < split || made >= height) continue;
        std::fill(across.begin(), across.end(), 0.0f);
        for (size_t x = 0; x < sourceColumns; ++x) {
            float* first = across.data() + size_t{firstColumn[x]} * 4;
            const float* v = sums + x * 4;
            for (int c = 0; c < 4; ++c) {
                const float part = v[c] * share[x];
                first[c] += part;
                first[c + 4] += v[c] - part;
            }
        }
        uint8_t* target = out + static_cast<size_t>(width) * 4 * static_cast<size_t>(height - 1 - made);
        for (size_t i = 0; i < static_cast<size_t>(width) * 4; ++i) {
            target[i] = static_cast<uint8_t>(std::min(255.0f, across[i] * scale + 0.5f));
        }
        ++made;
        current.swap(next);
        std::fill(next.begin(), next.end(), 0.0f);
    }
    ::GdiFlush();
    return result;
}

// The height of a picture of width x height narrowed to the widest a drawing file holds in 32 bits,
// in proportion (at least one row).
int NarrowedHeight(int64_t width, int64_t height) {
    return static_cast<int>(std::max<int64_t>(1, (height * kMaxPixelBlockWidth32 + width / 2) / width));
}

// A picture of width x height whose rows row gives (as AreaAveraged takes them) narrowed by
// AreaAveraged to the widest a drawing file holds in 32 bits.
HBITMAP AveragedToFileWidth(int width, int height, const std::function<bool(int, uint32_t*)>& row) {
    return AreaAveraged(width, height, row, kMaxPixelBlockWidth32, NarrowedHeight(width, height));
}

// A picture the library loaded, of a kind FreeImageRows reads, narrowed by AveragedToFileWidth
// (image is unloaded); null when it is of another kind (image is kept) or the narrowing fails.
HBITMAP AveragedToFileWidth(FIBITMAP*& image) {
    const FreeImageRows rows(image);
    if (!rows.Readable()) return nullptr;
    HBITMAP result = AveragedToFileWidth(rows.Width(), rows.Height(),
                                         [&rows](int y, uint32_t* pixels) { return rows.Row32(y, pixels); });
    if (result != nullptr) {
        freeimage::Unload(image);
        image = nullptr;
    }
    return result;
}

// image at most as wide as a drawing file holds, in 32 bits: image itself, or a scaled copy (image
// is unloaded then); null on failure.
FIBITMAP* NarrowedToFileWidth(FIBITMAP* image, bool& scaledDown) {
    const unsigned width = freeimage::GetWidth(image);
    const unsigned height = freeimage::GetHeight(image);
    if (width <= static_cast<unsigned>(kMaxPixelBlockWidth32)) return image;
    FIBITMAP* deep = freeimage::ConvertTo32Bits(image);
    if (deep != image) freeimage::Unload(image);
    if (deep == nullptr) return nullptr;
    FIBITMAP* scaled = freeimage::Rescale(deep, kMaxPixelBlockWidth32, NarrowedHeight(width, height));
    freeimage::Unload(deep);
    scaledDown = scaled != nullptr;
    return scaled;
}

// The rows of a picture as Import Image holds them: a new bottom-up 32-bit section of width x height
// filled a band of rows at a time by band(section, first, count, rows), which writes scan lines
// first to first + count - 1 (counted from the bottom), into the section or at rows; pixels of
// fewer bits get their unused byte set, as the library widens them. Null when the section or a
// band fails.
HBITMAP SectionIn32BitsByBands(int width, int height, bool opaque,
                               const std::function<bool(HBITMAP, int, int, uint8_t*)>& band) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP result = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (result == nullptr) return nullptr;
    const size_t stride = static_cast<size_t>(width) * 4;
    constexpr size_t kBandBytes = size_t{1} << 20;
    const int rows = static_cast<int>(std::clamp<size_t>(kBandBytes / stride, 1, static_cast<size_t>(height)));
    auto* out = static_cast<uint8_t*>(bits);
    for (int first = 0; first < height; first += rows) {
        const int count = std::min(rows, height - first);
        uint8_t* target = out + stride * static_cast<size_t>(first);
        if (!band(result, first, count, target)) {
            ::DeleteObject(result);
            return nullptr;
        }
        if (opaque) {
            for (size_t x = 3; x < stride * static_cast<size_t>(count); x += 4) target[x] = 0xFF;
        }
    }
    ::GdiFlush();
    return result;
}

// A picture the program's own reader made (a DIB section of 1, 4, 8 or 24 bits), held as Import
// Image holds pictures: in 32 bits, converted a band of rows at a time, or narrowed to the widest
// a drawing file holds by AreaAveraged a row at a time; picture is deleted. Null on failure.
HBITMAP HeldIn32Bits(HBITMAP picture, bool& scaledDown) {
    scaledDown = false;
    BITMAP info{};
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP result = nullptr;
    if (dc != nullptr && ::GetObjectA(picture, sizeof(info), &info) != 0 && info.bmWidth > 0 && info.bmHeight > 0) {
        const int width = info.bmWidth;
        const int height = info.bmHeight;
        BITMAPINFO request{};
        request.bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        if (width <= kMaxPixelBlockWidth32) {
            result = SectionIn32BitsByBands(width, height, true, [&](HBITMAP, int first, int count, uint8_t* rows) {
                return ::GetDIBits(dc, picture, static_cast<UINT>(first), static_cast<UINT>(count), rows, &request,
                                   DIB_RGB_COLORS) == count;
            });
        } else {
            result = AveragedToFileWidth(width, height, [&](int y, uint32_t* pixels) {
                if (::GetDIBits(dc, picture, static_cast<UINT>(height - 1 - y), 1, pixels, &request, DIB_RGB_COLORS) !=
                    1) {
                    return false;
                }
                for (int x = 0; x < width; ++x) pixels[x] |= 0xFF000000u;
                return true;
            });
            scaledDown = result != nullptr;
        }
    }
    if (dc != nullptr) ::DeleteDC(dc);
    ::DeleteObject(picture);
    return result;
}

// A picture the library loaded, held as Import Image holds pictures: a new 32-bit section (image
// is unloaded). A picture of a kind FreeImageRows reads is widened a row at a time straight into
// the section, so that it is held twice at most on its way (once in the library's form); any other
// goes through the library's own conversion.
HBITMAP SectionFromFreeImage(FIBITMAP* image) {
    if (image == nullptr) return nullptr;
    const FreeImageRows rows(image);
    if (!rows.Readable()) return ConvertFreeImageToDib(image);
    const int height = rows.Height();
    HBITMAP result = SectionIn32BitsByBands(rows.Width(), height, false, [&](HBITMAP, int first, int count, uint8_t* bits) {
        const size_t stride = static_cast<size_t>(rows.Width()) * 4;
        for (int i = 0; i < count; ++i) {
            if (!rows.Row32(height - 1 - (first + i), reinterpret_cast<uint32_t*>(bits + stride * static_cast<size_t>(i)))) {
                return false;
            }
        }
        return true;
    });
    freeimage::Unload(image);
    return result;
}

// Import Image's picture of a Windows bitmap file, read as every route reads one (BitmapFileRows):
// in 32 bits, narrowed by AreaAveraged to the widest a drawing file holds.
ImportedImage ImportedBitmapFile(const uint8_t* data, size_t size) {
    ImportedImage result;
    BitmapFileLayout layout;
    result.outcome = CheckBitmapFile(data, size, size, &layout);
    if (!result.outcome.IsRead()) return result;
    BitmapFileRows rows(layout, data, size, [data, size](uint64_t at, uint8_t* out, size_t count) {
        if (!CheckedSpan::Fits(at, count, size)) return false;
        std::memcpy(out, data + at, count);
        return true;
    });
    if (rows.Width() <= kMaxPixelBlockWidth32) {
        result.bitmap = rows.MakeSection32(result.outcome);
        return result;
    }
    result.bitmap = AveragedToFileWidth(rows.Width(), rows.Height(),
                                        [&rows](int y, uint32_t* pixels) { return rows.Row32(y, pixels); });
    result.scaledDown = result.bitmap != nullptr;
    result.outcome = result.bitmap != nullptr ? ReadOutcome::Read() : ReadOutcome::Refused(ReadRefusal::kTooLarge);
    return result;
}

}  // namespace

HBITMAP ConvertFreeImageToDib(FIBITMAP* image) {
    if (image == nullptr) return nullptr;
    FIBITMAP* converted = freeimage::ConvertTo32Bits(image);
    HBITMAP dib = nullptr;
    if (converted != nullptr) {
        const auto* info = static_cast<const BITMAPINFO*>(freeimage::GetInfo(converted));
        BITMAPINFOHEADER header{};
        header.biSize = sizeof(header);
        header.biWidth = info->bmiHeader.biWidth;
        header.biHeight = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_RGB;
        header.biSizeImage = static_cast<DWORD>(header.biWidth) * static_cast<DWORD>(header.biHeight) * 4;
        void* bits = nullptr;
        if (header.biWidth > 0 && header.biHeight > 0) {
            dib = ::CreateDIBSection(nullptr, reinterpret_cast<const BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits,
                                     nullptr, 0);
        }
        if (dib != nullptr) {
            HDC screen = ::GetDC(nullptr);
            ::SetDIBits(screen, dib, 0, static_cast<UINT>(header.biHeight), freeimage::GetBits(converted), info,
                        DIB_RGB_COLORS);
            ::ReleaseDC(nullptr, screen);
        }
        if (converted != image) freeimage::Unload(converted);
    }
    freeimage::Unload(image);
    return dib;
}

FIBITMAP* BitmapToFreeImage(HBITMAP bitmap) {
    if (bitmap == nullptr) return nullptr;
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) return nullptr;
    FIBITMAP* image = freeimage::Allocate(info.bmWidth, info.bmHeight, info.bmBitsPixel);
    if (image == nullptr) return nullptr;
    auto* header = static_cast<BITMAPINFO*>(freeimage::GetInfo(image));
    const unsigned colours = freeimage::GetColorsUsed(image);
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int rows = dc != nullptr ? ::GetDIBits(dc, bitmap, 0, freeimage::GetHeight(image),
                                                 freeimage::GetBits(image), header, DIB_RGB_COLORS)
                                   : 0;
    if (dc != nullptr) ::DeleteDC(dc);
    // GetDIBits may rewrite the colour counts of the header FreeImage keeps.
    header->bmiHeader.biClrUsed = colours;
    header->bmiHeader.biClrImportant = colours;
    if (rows == 0) {
        freeimage::Unload(image);
        return nullptr;
    }
    return image;
}

HBITMAP ConvertBitmapToDib32(HBITMAP bitmap) { return ConvertFreeImageToDib(BitmapToFreeImage(bitmap)); }

HBITMAP WidenedWhereFilesHoldIt(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return bitmap;
    if (!PixelBlockHoldsWidth(info.bmWidth, 32) || !IsImportSize(info.bmWidth, std::abs(info.bmHeight))) return bitmap;
    HBITMAP converted = ConvertBitmapToDib32(bitmap);
    if (converted == nullptr) return bitmap;
    ::DeleteObject(bitmap);
    return converted;
}

HBITMAP NarrowedToFileWidth32(HBITMAP bitmap) {
    FIBITMAP* image = BitmapToFreeImage(bitmap);
    if (image == nullptr) return nullptr;
    bool scaledDown = false;
    return ConvertFreeImageToDib(NarrowedToFileWidth(image, scaledDown));
}

HBITMAP FittedToFileWidth(HBITMAP bitmap, RECT& source, bool& scaledDown) {
    scaledDown = false;
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return bitmap;
    if (PixelBlockHoldsWidth(info.bmWidth, info.bmBitsPixel)) return bitmap;
    HBITMAP narrowed = NarrowedToFileWidth32(bitmap);
    ::DeleteObject(bitmap);
    BITMAP scaled{};
    if (narrowed == nullptr || ::GetObjectA(narrowed, sizeof(scaled), &scaled) == 0) {
        if (narrowed != nullptr) ::DeleteObject(narrowed);
        return nullptr;
    }
    // Half away from zero, as a pixel's edge lands between two of the scaled picture's.
    const auto along = [](LONG v, LONG to, LONG from) {
        const int64_t p = int64_t{v} * to;
        return static_cast<LONG>(p >= 0 ? (p + from / 2) / from : -((-p + from / 2) / from));
    };
    const LONG heightFrom = std::abs(info.bmHeight);
    const LONG heightTo = std::abs(scaled.bmHeight);
    source = {along(source.left, scaled.bmWidth, info.bmWidth), along(source.top, heightTo, heightFrom),
              along(source.right, scaled.bmWidth, info.bmWidth), along(source.bottom, heightTo, heightFrom)};
    scaledDown = true;
    return narrowed;
}

CString GetImageImportFolder(const CString& path) {
    std::vector<char> copy(static_cast<size_t>(path.GetLength()) + 1, '\0');
    memcpy(copy.data(), path.GetString(), static_cast<size_t>(path.GetLength()));
    ::PathRemoveFileSpecA(copy.data());
    return CString(copy.data());
}

bool ImageLibraryLoaded() { return freeimage::LibraryLoaded(); }

CString ImageLibraryName() { return CString(freeimage::LibraryName().c_str()); }

bool ImageExporterExists() { return freeimage::CanSave(freeimage::FormatPng(), 24); }

bool EncodeBitmap(HBITMAP bitmap, ImageFormat format, std::vector<uint8_t>& bytes) {
    bytes.clear();
    int fif = -1;
    switch (format) {
    case ImageFormat::kPng: fif = freeimage::FormatPng(); break;
    case ImageFormat::kTiff: fif = freeimage::FormatTiff(); break;
    case ImageFormat::kBmp: fif = freeimage::FormatBmp(); break;
    case ImageFormat::kJpeg: fif = freeimage::FormatJpeg(); break;
    }
    FIBITMAP* image = BitmapToFreeImage(bitmap);
    if (image == nullptr) return false;
    BITMAP info{};
    ::GetObjectA(bitmap, sizeof(info), &info);
    if (!freeimage::CanSave(fif, info.bmBitsPixel)) {
        FIBITMAP* deeper = freeimage::ConvertTo24Bits(image);
        freeimage::Unload(image);
        image = deeper;
        if (image == nullptr) return false;
    }
    const bool saved = freeimage::SaveToMemory(fif, image, bytes);
    freeimage::Unload(image);
    return saved;
}

ImportedImage DecodeImageFile(LPCSTR name, const uint8_t* data, size_t size) {
    ImportedImage result;
    // A format whose loader is not given untrusted bytes is one the import does not read.
    result.outcome = ReadOutcome::Refused(ReadRefusal::kUnsupported);
    if (IsPhotoshopFile(data, size)) return result;
    const DrawingFileKind kind = IdentifyDrawingFile(size != 0 ? data : nullptr, size, name).kind;
    if (kind == DrawingFileKind::kBitmap) return ImportedBitmapFile(data, size);
    FIBITMAP* image = nullptr;
    if (kind == DrawingFileKind::kTiff) {
        HBITMAP picture = ReadTiffPicture(data, size, result.outcome);
        if (picture == nullptr) return result;
        result.bitmap = HeldIn32Bits(picture, result.scaledDown);
        if (result.bitmap == nullptr) result.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return result;
    }
    if (const int format = SafeLoaderFormat(kind); format >= 0) image = LoadPicture(format, data, size, result.outcome);
    if (image == nullptr) return result;
    // What is left to fail is the picture's size or the memory for it.
    result.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    if (!IsImportSize(freeimage::GetWidth(image), freeimage::GetHeight(image))) {
        freeimage::Unload(image);
        return result;
    }
    if (freeimage::GetWidth(image) > static_cast<unsigned>(kMaxPixelBlockWidth32)) {
        result.bitmap = AveragedToFileWidth(image);
        result.scaledDown = result.bitmap != nullptr;
    }
    if (result.bitmap == nullptr) {
        image = NarrowedToFileWidth(image, result.scaledDown);
        result.bitmap = SectionFromFreeImage(image);
    }
    if (result.bitmap == nullptr) {
        result.scaledDown = false;
        return result;
    }
    result.outcome = ReadOutcome::Read();
    return result;
}

ImportedImage LoadImageFile(LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        ImportedImage refused;
        refused.outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        return refused;
    }
    return LoadImageFile(file);
}

ImportedImage LoadImageFile(CFile& file) {
    std::vector<uint8_t> bytes;
    uint64_t length = 0;
    const ReadOutcome read = ReadImageFileBytes(file, bytes, length);
    if (!read.IsRead()) {
        ImportedImage refused;
        refused.outcome = read;
        return refused;
    }
    const CString path = file.GetFilePath();
    return DecodeImageFile(path.GetString(), bytes.data(), bytes.size());
}
