// The TIFF reader's strip decompressors: LZW (the TIFF variant, most significant bit first,
// codes widening early), PackBits, and CCITT modified Huffman (one-dimensional, every row
// starting on a byte boundary). Each decodes one strip of whole rows into out and never writes
// past it; each returns 0 or the reader's status code of the failure. Input and output are
// plain byte spans: the caller has read the strip and sized the output.
#pragma once

#include <cstddef>
#include <cstdint>

namespace tiff {

// Status codes between the reader's steps (0 success).
enum Status : uint16_t {
    kOk = 0,
    kBadRead = 1,
    kOutOfMemory = 1001,
    kNoImageWidth = 4,
    kNoImageLength = 5,
    kNoStripOffsets = 6,
    kBadSamplesPerPixel = 7,
    kBadCompression = 8,
    kBadPhotometric = 9,
    kBadPredictor = 10,
    kBadPlanarConfiguration = 11,
    kBadBitsPerSample = 12,
    kStripOffsetsCount = 13,
    kZeroImageWidth = 16,
    kZeroImageLength = 17,
    kPredictorNeeds8Bits = 18,
    kStripByteCountsCount = 23,
    kNoStripByteCounts = 24,
    kZeroRowsPerStrip = 29,
    kPackBitsRowLength = 33,
    kBadCcittCode = 34,
    kCcittRowTooLong = 35,
    kUncompressed = 36,
    kRepeatedTag = 37,
    kTooWideToSave = 38,
    kReadsPastBudget = 39,
    kCorruptLzw = 2001,
    kLzwWithoutClear = 2002,
    kFileReadFailed = 0xFFFF,
};

// Decodes an LZW strip into out (at most outSize bytes; a shorter result leaves the rest).
Status DecodeLzwStrip(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

// Decodes rows PackBits rows of rowBytes each, one after the other, from in into out.
Status DecodePackBitsStrip(const uint8_t* in, size_t inSize, uint8_t* out, size_t rowBytes, size_t rows);

// Decodes rows modified Huffman rows of width pixels (1 white, 0 black) into out, (width + 7) / 8
// bytes a row.
Status DecodeCcittStrip(const uint8_t* in, size_t inSize, uint8_t* out, uint32_t width, size_t rows);

// Whether the white and the black code tables are each free of a code that begins another.
bool CcittCodeTablesArePrefixFree();

}  // namespace tiff
