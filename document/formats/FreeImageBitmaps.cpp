#include "document/formats/FreeImageBitmaps.h"

#include "document/formats/FreeImageCalls.h"

#include <shlwapi.h>

#include <vector>

namespace {

constexpr uint64_t kMaxImportSide = 32767;
constexpr uint64_t kMaxImportBytes = uint64_t{256} << 20;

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

CString GetImageImportFolder(const CString& path) {
    std::vector<char> copy(static_cast<size_t>(path.GetLength()) + 1, '\0');
    memcpy(copy.data(), path.GetString(), static_cast<size_t>(path.GetLength()));
    ::PathRemoveFileSpecA(copy.data());
    return CString(copy.data());
}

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

HBITMAP LoadImageFile(LPCSTR path) {
    const int format = freeimage::FormatFromFilename(path);
    if (format < 0) return nullptr;
    std::vector<uint8_t> bytes;
    try {
        CFile file(path, CFile::modeRead | CFile::shareDenyWrite);
        const ULONGLONG length = file.GetLength();
        // FreeImage takes images of up to 2 GB from memory.
        if (length == 0 || length > 0x7FFFFFFF) return nullptr;
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) return nullptr;
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    FIBITMAP* image = freeimage::LoadFromMemory(format, bytes.data(), bytes.size());
    if (image == nullptr) return nullptr;
    // A picture too large for drawing units is refused before its 32-bit copy is made.
    const uint64_t width = freeimage::GetWidth(image);
    const uint64_t height = freeimage::GetHeight(image);
    if (width > kMaxImportSide || height > kMaxImportSide || width * height * 4 > kMaxImportBytes) {
        freeimage::Unload(image);
        return nullptr;
    }
    return ConvertFreeImageToDib(image);
}
