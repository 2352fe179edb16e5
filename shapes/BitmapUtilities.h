// Bitmap helpers shared by pattern tables, pen and fill pattern bitmaps and bitmap shapes:
// reading any bitmap as 32-bit pixels, finding identical pattern bitmaps by hash and comparison,
// duplicating DIB sections, and the archive record of a DIB section.
//
// DIB archive record (little-endian, through the archive): the BITMAPINFOHEADER (40 bytes; with
// BI_BITFIELDS its size field reads 52 and the three colour masks follow), biSizeImage bytes of
// pixels, then for 8 bits per pixel or fewer biClrUsed RGBQUAD entries. Bitmaps returned by these
// functions belong to the caller.
#pragma once

#include <afx.h>

#include <cstdint>
#include <vector>

// A bitmap's pixels as 32-bit BGRA values, bottom row first, every alpha byte 255.
struct BitmapPixels {
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return pixels.empty(); }
};

// The pixels of any bitmap (device-dependent or DIB section); empty when it cannot be read.
BitmapPixels GetBitmapPixels32(HBITMAP bitmap);

// XOR of all 32-bit pixels; 0 for no bitmap or unreadable bits. Equal pictures hash alike
// whatever their bit depth.
int32_t HashBitmapBits(HBITMAP bitmap);

// 0 when both have the same size and pixels; -1 or 1 by the first differing pixel byte
// (unsigned); 1 when the sizes differ or a has no pixels; 2 when only a has pixels.
int CompareBitmapBits(HBITMAP a, HBITMAP b);

// A new DIB section with the same header, bits and colour table; null when bitmap is not a DIB
// section or the copy cannot be made.
HBITMAP CopyBitmapToDIBSection(HBITMAP bitmap);

// Writes the DIB archive record of a DIB section. An 8-bit (or smaller) section whose header
// counts no colours is written with its full table and the count set, so that it reads back
// with its colours. A bitmap that is no DIB section raises CInvalidArgException.
void WriteDIBToArchive(CArchive& ar, HBITMAP bitmap);

// Whether a DIB header is one the DIB archive record takes back: one plane of 1, 4, 8, 16, 24 or
// 32 bits, uncompressed or (16 and 32 bits) in bit fields, a positive width and a height.
bool IsArchivableDibHeader(const BITMAPINFOHEADER& header);

// The part of a source rectangle (pixels, right and bottom exclusive) that lies on a picture of
// width x height pixels: each side moved onto the picture, so that what is read of it is its own.
// A rectangle wholly outside becomes one without width or height.
RECT SourceOnPicture(const RECT& source, int width, int height);

// Reads a DIB archive record into a new DIB section. A header that describes no valid DIB, a
// pixel count that disagrees with it or a colour count beyond the depth raises a
// CArchiveException (genericException); a short stream raises endOfFile.
HBITMAP ReadDIBFromArchive(CArchive& ar);
