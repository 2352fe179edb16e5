// The one file that includes FreeImage's header. The winelib compiler announces a Windows
// target, for which FreeImage's header declares its functions with the Windows calling
// convention; the library on this system is built for the native one, so the header is read as
// on any other Unix.
#undef _WIN32
#undef _WIN64
#undef __WIN32__
#undef __WIN32
#undef __stdcall
#undef __cdecl

#include <FreeImage.h>

#include "document/formats/FreeImageCalls.h"

namespace freeimage {

int FormatFromFilename(const char* path) { return FreeImage_GetFIFFromFilename(path); }

FIBITMAP* LoadFromMemory(int format, const uint8_t* data, size_t size) {
    if (format < 0 || !FreeImage_FIFSupportsReading(static_cast<FREE_IMAGE_FORMAT>(format))) return nullptr;
    if (size == 0 || size > 0x7FFFFFFF) return nullptr;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    if (memory == nullptr) return nullptr;
    FIBITMAP* image = FreeImage_LoadFromMemory(static_cast<FREE_IMAGE_FORMAT>(format), memory, 0);
    FreeImage_CloseMemory(memory);
    return image;
}

bool ReadImageSize(int format, const uint8_t* data, size_t size, unsigned& width, unsigned& height) {
    width = height = 0;
    const auto fif = static_cast<FREE_IMAGE_FORMAT>(format);
    if (format < 0 || !FreeImage_FIFSupportsReading(fif) || !FreeImage_FIFSupportsNoPixels(fif)) return false;
    if (size == 0 || size > 0x7FFFFFFF) return false;
    FIMEMORY* memory = FreeImage_OpenMemory(const_cast<BYTE*>(data), static_cast<DWORD>(size));
    if (memory == nullptr) return false;
    FIBITMAP* header = FreeImage_LoadFromMemory(fif, memory, FIF_LOAD_NOPIXELS);
    FreeImage_CloseMemory(memory);
    if (header == nullptr) return false;
    width = FreeImage_GetWidth(header);
    height = FreeImage_GetHeight(header);
    FreeImage_Unload(header);
    return true;
}

bool CanSave(int format, int bitsPerPixel) {
    return format >= 0 && FreeImage_FIFSupportsWriting(static_cast<FREE_IMAGE_FORMAT>(format)) &&
           FreeImage_FIFSupportsExportBPP(static_cast<FREE_IMAGE_FORMAT>(format), bitsPerPixel);
}

bool SaveToMemory(int format, FIBITMAP* image, std::vector<uint8_t>& out) {
    out.clear();
    FIMEMORY* memory = FreeImage_OpenMemory(nullptr, 0);
    if (memory == nullptr) return false;
    bool saved = FreeImage_SaveToMemory(static_cast<FREE_IMAGE_FORMAT>(format), image, memory, 0) != FALSE;
    BYTE* data = nullptr;
    DWORD size = 0;
    if (saved && FreeImage_AcquireMemory(memory, &data, &size) && data != nullptr) {
        out.assign(data, data + size);
    } else {
        saved = false;
    }
    FreeImage_CloseMemory(memory);
    return saved;
}

FIBITMAP* Allocate(int width, int height, int bitsPerPixel) {
    return FreeImage_Allocate(width, height, bitsPerPixel, 0, 0, 0);
}
FIBITMAP* ConvertTo24Bits(FIBITMAP* image) { return FreeImage_ConvertTo24Bits(image); }
FIBITMAP* ConvertTo32Bits(FIBITMAP* image) { return FreeImage_ConvertTo32Bits(image); }
FIBITMAP* Rescale(FIBITMAP* image, int width, int height) {
    return FreeImage_Rescale(image, width, height, FILTER_BILINEAR);
}
void Unload(FIBITMAP* image) { FreeImage_Unload(image); }

void* GetInfo(FIBITMAP* image) { return FreeImage_GetInfo(image); }
uint8_t* GetBits(FIBITMAP* image) { return FreeImage_GetBits(image); }
unsigned GetWidth(FIBITMAP* image) { return FreeImage_GetWidth(image); }
unsigned GetHeight(FIBITMAP* image) { return FreeImage_GetHeight(image); }
unsigned GetColorsUsed(FIBITMAP* image) { return FreeImage_GetColorsUsed(image); }

int FormatPng() { return FIF_PNG; }
int FormatTiff() { return FIF_TIFF; }
int FormatBmp() { return FIF_BMP; }
int FormatJpeg() { return FIF_JPEG; }

}  // namespace freeimage
