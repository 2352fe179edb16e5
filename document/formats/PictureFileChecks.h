// Checks of a picture file's bytes made before any of its pixels are read. The readers (the
// program's bitmap rows, the image library's loaders) would trust the sizes a header states:
// allocate what it asks for and read rows from where it says, past the end of a cut file. Each check reads only the bytes it is given, allocates nothing and answers read, or
// refused with its reason: not this format when the signature is missing, damaged when a stated
// offset or length lies outside the file, too large past the import limits, unsupported for a
// sound file in a form the loaders do not read.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CFile;

// The largest picture the program takes from a file: 32767 pixels a side and 256 MB in 32 bits.
// A loader that holds wider pixels (16-bit channels) counts its own: heldBitsPerPixel, where more
// than 32.
constexpr uint64_t kMaxImportSide = 32767;
constexpr uint64_t kMaxImportBytes = uint64_t{256} << 20;
bool IsImportSize(uint64_t width, uint64_t height, uint64_t heldBitsPerPixel = 32);

// Where a Windows bitmap file holds its picture, as CheckBitmapFile finds it. Offsets count from
// the file's start.
enum class BitmapFileRowForm : uint8_t {
    kPlain,        // rows as stored: colour indexes of 1, 4 or 8 bits, 5-5-5 at 16, BGR at 24, BGRx at 32
    kBitFields,    // 16 or 32 bits, each channel where its mask says
    kRunLength8,   // 8-bit indexes, run-length compressed, bottom-up
    kRunLength4,   // 4-bit indexes, the same
};
struct BitmapFileLayout {
    int32_t width = 0;
    int32_t height = 0;  // rows, whichever way they are stored
    bool topDown = false;
    uint16_t bits = 0;  // 1, 4, 8, 16, 24 or 32
    BitmapFileRowForm form = BitmapFileRowForm::kPlain;
    uint32_t masks[4] = {};  // red, green, blue and alpha of bit-field rows (alpha 0: none)
    uint64_t tableAt = 0;
    uint32_t colourCount = 0;  // entries of the colour table of 8 bits or fewer
    bool tripleColours = false;  // entries of three bytes, as the oldest header has them
    uint64_t pixelsAt = 0;
    uint64_t pixelBytes = 0;  // of the rows: stride times height, or the compressed length
};

// A Windows bitmap file: its headers and colour table inside the file, its pixels starting after
// the headers, every row of an uncompressed picture (stride times height) and the stated length
// of a run-length compressed one between the pixel offset and the file's end, its sides within
// the import limits. Run-length pictures are bottom-up only. head is the file's first bytes (all
// of them, or at least kBitmapFileHeadBytes), fileSize its whole length. Where read, layout (when
// given) says where the picture is.
constexpr size_t kBitmapFileHeadBytes = 2048;
ReadOutcome CheckBitmapFile(const uint8_t* head, size_t headSize, uint64_t fileSize, BitmapFileLayout* layout = nullptr);
inline ReadOutcome CheckBitmapFile(const uint8_t* data, size_t size) { return CheckBitmapFile(data, size, size); }

// A PNG file: the signature, then chunks whose stated lengths (and CRCs) each lie within the bytes
// left, up to the image end chunk or the file's end. Bytes after the end chunk are not looked at.
ReadOutcome CheckPngChunks(const uint8_t* data, size_t size);
// The grey a PNG file of 1-, 2- or 4-bit grey samples names transparent (its tRNS chunk), as the
// 8-bit level its samples widen to (sample x 255 / (2^depth - 1)); -1 for a file of another kind,
// without the chunk, or naming a grey its samples cannot hold.
int PngLowDepthTransparentGrey(const uint8_t* data, size_t size);

// The file at path for a check and a loader: its first limit bytes (the whole file by default)
// and its length. Empty is not this format, more than the image library takes from memory (2 GB)
// too large, a file that does not open or read cannot read.
ReadOutcome ReadImageFileBytes(const char* path, std::vector<uint8_t>& bytes, uint64_t& length,
                               size_t limit = SIZE_MAX);
// The same from a file already open, read from its start.
ReadOutcome ReadImageFileBytes(CFile& file, std::vector<uint8_t>& bytes, uint64_t& length, size_t limit = SIZE_MAX);
