#include "document/formats/FreeImageBitmaps.h"

#include "document/formats/FreeImageCalls.h"

#include <shlwapi.h>

#include <vector>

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
