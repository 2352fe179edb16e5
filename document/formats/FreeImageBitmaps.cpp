#include "document/formats/FreeImageBitmaps.h"

#include "document/formats/BitmapFileRle.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/FreeImageCalls.h"
#include "document/formats/NativeResources.h"
#include "document/formats/PictureFileChecks.h"
#include "document/formats/TiffReader.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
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
    case DrawingFileKind::kBitmap: return freeimage::FormatBmp();
    case DrawingFileKind::kPng: return freeimage::FormatPng();
    case DrawingFileKind::kJpeg: return freeimage::FormatJpeg();
    default: return -1;
    }
}

// The picture of a TIFF file in FreeImage's form (the caller unloads it); null, with the reason
// in outcome, when the program's reader refuses it.
FIBITMAP* ReadTiffPicture(const uint8_t* data, size_t size, ReadOutcome& outcome) {
    outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    if (size > 0x7FFFFFFF) return nullptr;
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    const TiffImage tiff = ReadTiffImage(file);
    outcome = tiff.outcome;
    if (tiff.bitmap == nullptr) return nullptr;
    FIBITMAP* image = BitmapToFreeImage(tiff.bitmap);
    ::DeleteObject(tiff.bitmap);
    if (image == nullptr) outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    return image;
}

// The structure of a file the library is about to read, checked against its bytes: the library
// trusts a bitmap's rows and a PNG chunk's length, and allocates what they state before reading.
ReadOutcome CheckedForLoader(int format, const uint8_t* data, size_t size) {
    if (format == freeimage::FormatBmp()) return CheckBitmapFile(data, size);
    if (format == freeimage::FormatPng()) return CheckPngChunks(data, size);
    return ReadOutcome::Read();
}

// The picture of a file in a format FreeImage loads safely, its structure checked and its header
// read alone first; null, with the reason in outcome, when refused.
FIBITMAP* LoadPicture(int format, const uint8_t* data, size_t size, ReadOutcome& outcome) {
    outcome = CheckedForLoader(format, data, size);
    if (!outcome.IsRead()) return nullptr;
    outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
    // A loader allocates and clears all the pixels its header asks for before it reads them.
    unsigned width = 0;
    unsigned height = 0;
    if (!freeimage::ReadImageSize(format, data, size, width, height)) return nullptr;
    if (!IsImportSize(width, height)) {
        outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
        return nullptr;
    }
    std::vector<uint8_t> expanded;
    if (format == freeimage::FormatBmp() && IsRunLengthBitmapFile(data, size)) {
        if (!ExpandRunLengthBitmapFile(data, size, expanded)) return nullptr;
        data = expanded.data();
        size = expanded.size();
    }
    FIBITMAP* image = freeimage::LoadFromMemory(format, data, size);
    if (image != nullptr) outcome = ReadOutcome::Read();
    return image;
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
    const int newWidth = kMaxPixelBlockWidth32;
    const int newHeight = static_cast<int>(
        std::max<uint64_t>(1, (uint64_t{height} * static_cast<unsigned>(newWidth) + width / 2) / width));
    FIBITMAP* scaled = freeimage::Rescale(deep, newWidth, newHeight);
    freeimage::Unload(deep);
    scaledDown = scaled != nullptr;
    return scaled;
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
    if (!PixelBlockHoldsWidth(info.bmWidth, 32)) return bitmap;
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
    FIBITMAP* image = nullptr;
    if (kind == DrawingFileKind::kTiff) {
        image = ReadTiffPicture(data, size, result.outcome);
    } else if (const int format = SafeLoaderFormat(kind); format >= 0) {
        image = LoadPicture(format, data, size, result.outcome);
    }
    if (image == nullptr) return result;
    // What is left to fail is the picture's size or the memory for it.
    result.outcome = ReadOutcome::Refused(ReadRefusal::kTooLarge);
    if (!IsImportSize(freeimage::GetWidth(image), freeimage::GetHeight(image))) {
        freeimage::Unload(image);
        return result;
    }
    image = NarrowedToFileWidth(image, result.scaledDown);
    result.bitmap = ConvertFreeImageToDib(image);
    if (result.bitmap == nullptr) {
        result.scaledDown = false;
        return result;
    }
    result.outcome = ReadOutcome::Read();
    return result;
}

ImportedImage LoadImageFile(LPCSTR path) {
    std::vector<uint8_t> bytes;
    uint64_t length = 0;
    const ReadOutcome read = ReadImageFileBytes(path, bytes, length);
    if (!read.IsRead()) {
        ImportedImage refused;
        refused.outcome = read;
        return refused;
    }
    return DecodeImageFile(path, bytes.data(), bytes.size());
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
