// The TIFF reader's strip decompressors: LZW (the TIFF variant, most significant bit first,
// codes widening early), PackBits, and CCITT modified Huffman (one-dimensional, every row
// starting on a byte boundary). Each decodes one strip of whole rows a band at a time, so that a
// strip of a whole picture needs no buffer of its own beside the picture; each never writes past
// the rows it is asked for and answers 0 or the reader's status code of the failure. The input is
// a plain byte span the caller has read and keeps while the decoder lives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tiff {

// Status codes between the reader's steps (0 success).
enum Status : uint16_t {
    kOk = 0,
    kBadRead = 1,
    kOutOfMemory = 1001,
    kNoRoom = 1002,  // a size the caller has no place for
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

// One strip's decoder: Next gives the strip's following rows, rowBytes each, in order; once every
// row has come, Finish says whether the strip ends soundly.
class CStripDecoder {
public:
    virtual ~CStripDecoder() = default;
    // The next rows rows into out (rows x rowBytes bytes). Rows past the end of an LZW strip's
    // data are left as they are.
    virtual Status Next(uint8_t* out, size_t rows) = 0;
    // After the strip's last row: an LZW strip must then end with its End code and hold no more
    // output; the others take what follows their rows as it is.
    virtual Status Finish() { return kOk; }
};

// A decoder of the strip in[0, inSize) of rows of rowBytes bytes (width pixels, for CCITT) in
// compression: 5 LZW, 32773 PackBits, 2 CCITT modified Huffman (1 white, 0 black). totalRows is
// the strip's rows: an LZW strip giving more output than they hold fails.
std::unique_ptr<CStripDecoder> NewStripDecoder(uint16_t compression, const uint8_t* in, size_t inSize,
                                               size_t rowBytes, uint32_t width, size_t totalRows);

// Whether the white and the black code tables are each free of a code that begins another.
bool CcittCodeTablesArePrefixFree();

}  // namespace tiff
