// The pixels of a drawing file's pictures: a pixel block holds a picture's rows top first in the
// file's byte order (big-endian), described by a PixMap record (a one-bit block by the BitMap
// part of one), then its colour table (or 16 zero bytes at 16 bits a pixel and more). Pictures go
// into blocks and come out of them a band of rows at a time, so that a picture is never copied
// whole on its way; the small pictures of patterns are encoded whole. Everything read is checked
// against the bytes that hold it: a layout that does not fit makes no picture.
#pragma once

#include <afxwin.h>

#include <cstdint>
#include <vector>

class DrawingFileContext;

#pragma pack(push, 1)
struct PixMapRecord {
    uint32_t baseAddress = 0;
    uint16_t rowBytes = 0;  // with bit 15 set
    uint16_t bounds[4] = {};  // top, left, bottom, right
    uint16_t version = 0;
    uint16_t packType = 0;
    uint32_t packSize = 0;
    uint32_t hRes = 0;
    uint32_t vRes = 0;
    uint16_t pixelType = 0;
    uint16_t pixelSize = 0;
    uint16_t componentCount = 0;
    uint16_t componentSize = 0;
    uint32_t planeBytes = 0;
    uint32_t colorTable = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(PixMapRecord) == 50, "a PixMap record is 50 bytes");
#pragma pack(pop)

// Converts a PixMap record between native and the file's byte order (both directions).
void SwapPixMap(PixMapRecord& record);

// Whether a pixel block holds rows of a bitmap width pixels wide at bitsPerPixel (24-bit bitmaps
// are stored in 32): a row takes at most 16,383 bytes.
bool PixelBlockHoldsWidth(int64_t width, int bitsPerPixel);
// The widest 32-bit bitmap a pixel block holds.
constexpr int kMaxPixelBlockWidth32 = 0x3FFF / 4;
// Whether the sibling reader takes a colour picture of width x height in 32 bits: where its rows
// in 32 bits fit a pixel block and it stays within the import limits in 32 bits. Any other it
// keeps at the depth stored, so that a small file cannot ask for a picture four times its own.
bool SiblingReadsIn32Bits(int64_t width, int64_t height);

// The depth a pixel block stores a picture at: its own, which the native reader keeps; or, for
// the sibling file, whose reader takes a colour block in 32 bits where SiblingReadsIn32Bits, the
// depth that reader gives it, so that the file saves the same again once reopened. Either way the
// rows go from the picture to the file a band at a time.
enum class PixelBlockDepth { kOwn, kAsSiblingReads };
// The pixel blocks of the context's bitmaps at the file's position; the "BITL" list in bitmapList.
void WritePixelBlocks(CFile& file, const DrawingFileContext& context, CMemFile& bitmapList,
                      PixelBlockDepth depth = PixelBlockDepth::kOwn);

// A new DIB section from the pixel block (colour or one-bit) of size bytes at offset of file, or
// null when it does not fit its bytes or cannot be made. The rows are read a band at a time
// straight into the section: the picture is in memory once. At kAsSiblingReads a colour block
// comes in 32 bits where SiblingReadsIn32Bits, at its stored depth otherwise. origin, when given,
// is set to the top-left corner of the block's bounds (x the left, y the top): the point of the
// picture's own coordinates that is its first pixel.
HBITMAP ReadPixelBlock(CFile& file, ULONGLONG offset, size_t size, bool colour, PixelBlockDepth depth,
                       POINT* origin);
// The same from a block in memory, at the stored depth and as the sibling reader takes it.
HBITMAP DecodePixelBlock(const uint8_t* block, size_t size, bool colour);
HBITMAP DecodeSiblingPixelBlock(const uint8_t* block, size_t size, bool colour);

// Pixel rows top first in the file's byte order, the PixMap describing them, and the colour table
// (or 16 zero bytes at 16 bits per pixel and more).
struct EncodedPixels {
    PixMapRecord map;
    std::vector<uint8_t> rows;
    std::vector<uint8_t> table;
};
// A picture's pixels whole, for the small pictures of patterns; false when they cannot be read or
// no pixel block holds them.
bool EncodePixels(HBITMAP bitmap, EncodedPixels& out);

// A section's rows, bottom row first at the DIB stride, and its colour table, as GDI gives them
// whatever the section's own row order; false when they cannot be read.
struct DibRows {
    int width = 0;
    int height = 0;
    int bpp = 0;
    size_t stride = 0;
    std::vector<uint8_t> bottomUp;
    RGBQUAD colours[256] = {};
    UINT colourCount = 0;
};
bool ReadDibRows(HBITMAP section, DibRows& out);

// A new bottom-up DIB section of width x height at bpp with colourCount colours; bits is set to
// its pixels. Null when it cannot be made.
HBITMAP NewSection(int width, int height, int bpp, const RGBQUAD* colours, int colourCount, uint8_t*& bits);
// A DIB section from a PixMap, its rows (top first) and its colour table, all checked against the
// bytes that hold them; null when they do not fit.
HBITMAP DecodePixMap(const PixMapRecord& map, const uint8_t* rows, size_t rowsAvailable, const uint8_t* table,
                     size_t tableAvailable);
