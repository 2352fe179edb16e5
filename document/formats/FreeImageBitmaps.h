// Conversions between FreeImage bitmaps and Windows DIB sections, and the folder remembered for
// image import. Every bitmap shape holds a 32-bit DIB section; images loaded through FreeImage
// and bitmaps read from drawing files become one here. Each function returns null (or an empty
// string) on any failure and shows no message; FreeImage bitmaps and device contexts made on
// the way are freed on every path.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstdint>
#include <vector>

struct FIBITMAP;

// A new bottom-up 32-bit DIB section with image's pixels; null for a null image or when the
// conversion or the DIB section fails. Takes image over (it is unloaded in every case).
HBITMAP ConvertFreeImageToDib(FIBITMAP* image);
// A new 32-bit DIB section with bitmap's pixels (bitmap stays the caller's); null on failure.
HBITMAP ConvertBitmapToDib32(HBITMAP bitmap);
// A picture read from a drawing file, held as a drawing holds pictures: a new 32-bit DIB section
// with bitmap's pixels (bitmap is deleted), unless the picture's rows in 32 bits are wider than a
// drawing file's pixel block holds or the picture in 32 bits is past the import limits: then
// bitmap itself, at its own depth, as when the conversion fails. Whatever depth it stays at, a picture that opened saves in every form.
HBITMAP WidenedWhereFilesHoldIt(HBITMAP bitmap);
// A new 32-bit DIB section of bitmap scaled down, as Import Image scales a picture, to the widest
// a drawing file holds in 32 bits (the height in proportion, at least one row); bitmap stays the
// caller's. Null on failure.
HBITMAP NarrowedToFileWidth32(HBITMAP bitmap);
// A picture read from a drawing file that the drawing files cannot hold at its own depth either
// (rows of more than 16,383 bytes, 24-bit rows counted in 32 bits): scaled down by
// NarrowedToFileWidth32, its source rectangle (pixels) scaled with it, and bitmap deleted; a picture
// they hold comes back as it is. Null, with bitmap deleted, when the scaling fails; scaledDown
// says whether it was scaled.
HBITMAP FittedToFileWidth(HBITMAP bitmap, RECT& source, bool& scaledDown);
// A FreeImage bitmap (the caller unloads it) of bitmap's size, depth and pixels; null for a
// null bitmap or one without width or height.
FIBITMAP* BitmapToFreeImage(HBITMAP bitmap);
// The folder part of a file path (C:\a\b.png gives C:\a).
CString GetImageImportFolder(const CString& path);

// Whether FreeImage's library is there (it is loaded on first use, not at start-up): without it
// no picture is imported or exported, and the command says so, naming the library.
bool ImageLibraryLoaded();
CString ImageLibraryName();
// Whether an image exporter exists: FreeImage writes PNG files wherever it is installed.
bool ImageExporterExists();
// Formats a picture can be exported in, numbered as the types of the Export File dialog.
enum class ImageFormat { kPng = 1, kTiff = 2, kBmp = 3, kJpeg = 4 };
// The bytes of an image file of bitmap in format (at the bitmap's depth where the format takes
// it, else in 24 bits); false when FreeImage could not make them.
bool EncodeBitmap(HBITMAP bitmap, ImageFormat format, std::vector<uint8_t>& bytes);
// Import Image's picture of a file: a new 32-bit DIB section (the caller's), or null when the
// file is refused. The format is told by IdentifyDrawingFile (the bytes, else the name). Windows
// bitmaps are read as every route reads them (BitmapFileRows.h); FreeImage reads only the formats
// whose loaders take damaged files safely (JPEG, PNG), TIFF files go through the program's own
// reader, and a Photoshop file is refused by its signature whatever its name. A Windows bitmap's
// headers and rows and a PNG file's chunks are checked against the file's bytes first
// (PictureFileChecks.h); FreeImage then reads the header alone, and a picture larger than 32767
// pixels a side or 256 MB in 32 bits is refused before its pixels are read. A picture wider
// than a drawing file holds is scaled down to that width (scaledDown says so). A refusal's
// reason: unsupported for a format the import does not read, too large for a picture past those
// sizes or the memory for it, damaged for one its loader refuses; not this format for an empty
// file, cannot read for a file that would not open.
struct ImportedImage {
    HBITMAP bitmap = nullptr;
    bool scaledDown = false;
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);  // read when bitmap is the picture
};
ImportedImage DecodeImageFile(LPCSTR name, const uint8_t* data, size_t size);
// DecodeImageFile of the file at path; null bitmap as well when it cannot be read.
ImportedImage LoadImageFile(LPCSTR path);
// The same of a file already open, read from its start.
ImportedImage LoadImageFile(CFile& file);
