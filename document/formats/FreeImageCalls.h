// The FreeImage library's calls the program makes, behind plain C++ declarations: FreeImage's
// header and the Win32 headers declare the same type names differently, so only
// FreeImageCalls.cpp includes FreeImage's header and no file that includes it sees windows.h.
// Bitmaps are FreeImage's own (FIBITMAP, opaque here); the caller unloads what it gets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FIBITMAP;

namespace freeimage {

// The library is loaded on the first call that needs it, not when the program starts. Without it
// every call fails as for an image FreeImage refuses (null, false, 0, an unknown format).
// Whether the library is there (it is loaded if it was not yet).
bool LibraryLoaded();
// The library's file name, for a message that says it is missing.
std::string LibraryName();
// The calls go to the library in fileName from now on, loaded at once, or to none when it does
// not load: tests see the program without the library. Images of the one before must be gone.
void UseLibrary(const char* fileName);

// FreeImage reads and writes files through the system's own paths, which are not the program's
// under Wine: files are read and written by the program, and FreeImage is given their bytes.

// The image held in size bytes of data in a format FreeImage reads; null when it does not load.
FIBITMAP* LoadFromMemory(int format, const uint8_t* data, size_t size);
// The width and height the header of size bytes of data in format gives, and the bits a pixel of
// the image the loader makes will take (64 for 16-bit RGBA channels), read without the pixels
// (nothing is allocated for them); false when the format cannot read its header alone or the
// header does not load.
bool ReadImageSize(int format, const uint8_t* data, size_t size, unsigned& width, unsigned& height,
                   unsigned& bitsPerPixel);
// Whether FreeImage can write images of bits per pixel in format.
bool CanSave(int format, int bitsPerPixel);
// The bytes of a file of image in format; false when FreeImage could not make them.
bool SaveToMemory(int format, FIBITMAP* image, std::vector<uint8_t>& out);

FIBITMAP* Allocate(int width, int height, int bitsPerPixel);
FIBITMAP* ConvertTo24Bits(FIBITMAP* image);
FIBITMAP* ConvertTo32Bits(FIBITMAP* image);
// A new image of image's pixels resampled to width x height; null on failure.
FIBITMAP* Rescale(FIBITMAP* image, int width, int height);
void Unload(FIBITMAP* image);

// The image's BITMAPINFO (header and colour table) as FreeImage keeps it, laid out as the
// Win32 structure.
void* GetInfo(FIBITMAP* image);
uint8_t* GetBits(FIBITMAP* image);
unsigned GetWidth(FIBITMAP* image);
unsigned GetHeight(FIBITMAP* image);
unsigned GetColorsUsed(FIBITMAP* image);
// The kinds of pixel an image holds: the library's standard kind (8 bits a channel or fewer, or a
// palette), whose rows and header are laid out as a DIB's; 16-bit grey; 16-bit channels of red,
// green and blue (and alpha), in that order; any other.
enum class PixelType { kStandard, kGrey16, kRgb16, kRgba16, kOther };
PixelType GetPixelType(FIBITMAP* image);
// The bytes from one row of the image to the next.
unsigned GetPitch(FIBITMAP* image);
// Whether the image carries transparency: an alpha channel, or a palette with a transparency table.
bool IsTransparent(FIBITMAP* image);
// A palette image's transparency table: an alpha for each of its first count colours.
const uint8_t* GetTransparencyTable(FIBITMAP* image);
unsigned GetTransparencyCount(FIBITMAP* image);
void SetTransparencyTable(FIBITMAP* image, const uint8_t* table, int count);

// Format numbers of the formats an exported drawing may take.
int FormatPng();
int FormatTiff();
int FormatBmp();
int FormatJpeg();

}  // namespace freeimage
