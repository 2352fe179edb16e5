/*
 * Judges a picture file from its bytes without decoding a pixel, and loads those bytes for the
 * judging. CheckBitmapFile works from the file's head and its full length, holds the sides against
 * IsImportSize and can hand back where the picture lies. PNG files go through one chunk walk whose
 * visitor decides how far it goes: CheckPngChunks walks on to the end, while
 * PngLowDepthTransparentGrey stops as soon as it has its answer. The PNG functions do not call
 * IsImportSize. ReadImageFileBytes supplies the bytes and the length, and nothing is kept between
 * calls.
 */
#include "document/formats/PictureFileChecks.h"

#include "document/formats/CheckedBytes.h"

#include <afxwin.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint64_t kBmpFileHeaderBytes = 14;
constexpr uint32_t kBmpCoreHeaderBytes = 12;
constexpr uint32_t kBmpInfoHeaderBytes = 40;
constexpr uint32_t kBmpPlainRows = 0;
constexpr uint32_t kBmpRunLength8 = 1;
constexpr uint32_t kBmpRunLength4 = 2;
constexpr uint32_t kBmpBitFields = 3;
constexpr uint64_t kBmpBitFieldMaskBytes = 12;

constexpr uint8_t kPngFileSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint32_t kPngMaxChunkLength = 0x7FFFFFFF;

// The header sizes the system's loader knows: the oldest (12), then the info header (40) and its
// later, longer forms.
bool IsKnownBmpHeader(uint32_t size) {
    return size == kBmpCoreHeaderBytes || size == kBmpInfoHeaderBytes || size == 52 || size == 56 || size == 108 ||
           size == 124;
}

bool IsBmpDepth(uint32_t bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Walks a PNG file's chunks after its signature, visit(type, chunk's bytes) for each whole chunk
// up to the image end chunk, the file's end or a visit that answers false. Not this format without
// the signature; damaged for a chunk whose stated length (and CRC) runs past the bytes.
template <typename Visit>
ReadOutcome WalkPngChunks(const uint8_t* data, size_t size, Visit visit) {
    const CheckedSpan file(data, size, ByteOrder::kBigEndian);
    const uint8_t* signature = file.At(0, sizeof(kPngFileSignature));
    // A file of fewer than eight bytes gives null here, so an empty or tiny file counts as another
    // format and not as a damaged PNG.
    if (signature == nullptr || std::memcmp(signature, kPngFileSignature, sizeof(kPngFileSignature)) != 0) {
        return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    }
    CheckedCursor chunks(file);
    chunks.Take(sizeof(kPngFileSignature));
    while (chunks.Remaining() > 0) {
        uint32_t length = 0;
        const bool headed = chunks.TakeU32(length);
        const uint8_t* type = chunks.Take(4);
        // Noted before the next Take moves on, since visit gets the data without the CRC. The
        // length and the four CRC bytes are added in 64 bits, so the sum cannot wrap round to a
        // small number.
        const uint64_t at = chunks.Position();
        // The chunk's bytes and its CRC.
        if (!headed || type == nullptr || length > kPngMaxChunkLength || chunks.Take(uint64_t{length} + 4) == nullptr) {
            return ReadOutcome::Refused(ReadRefusal::kDamaged);
        }
        // visit runs before the type is compared, so it sees the end chunk too. A visit that stops
        // the walk still ends in Read, with the later chunks unchecked.
        if (!visit(type, file.Sub(at, length)) || std::memcmp(type, "IEND", 4) == 0) break;
    }
    return ReadOutcome::Read();
}

}  // namespace

// Pixels of fewer than 32 bits count as 32, the form they are held in, and wider ones round up to
// whole bytes: 48 bits count 6. The sides are tested before the product, which keeps the
// multiplication small. 8192 x 8192 x 4 is exactly 256 MB and passes; one more row does not.
bool IsImportSize(uint64_t width, uint64_t height, uint64_t heldBitsPerPixel) {
    const uint64_t bytesPerPixel = (std::max<uint64_t>(heldBitsPerPixel, 32) + 7) / 8;
    return width > 0 && height > 0 && width <= kMaxImportSide && height <= kMaxImportSide &&
           width * height * bytesPerPixel <= kMaxImportBytes;
}

ReadOutcome CheckBitmapFile(const uint8_t* head, size_t headSize, uint64_t fileSize, BitmapFileLayout* layout) {
    if (headSize > fileSize) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    const CheckedSpan file(head, headSize, ByteOrder::kLittleEndian);
    if (file.U8(0) != 'B' || file.U8(1) != 'M') return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    const uint64_t pixelsAt = file.U32(10);
    const uint32_t headerSize = file.U32(kBmpFileHeaderBytes);
    // One question covers both reads above: a file with the signature but fewer than 18 bytes ends
    // here.
    if (file.Failed()) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    if (!IsKnownBmpHeader(headerSize)) return ReadOutcome::Refused(ReadRefusal::kUnsupported);
    const CheckedSpan header = file.Sub(kBmpFileHeaderBytes, headerSize);
    if (file.Failed()) return ReadOutcome::Refused(ReadRefusal::kDamaged);

    const bool core = headerSize == kBmpCoreHeaderBytes;
    // The oldest header has unsigned 16-bit sides, so it cannot state a negative height. The
    // others have signed 32-bit ones, widened to 64 bits here so that the sign can be turned below
    // without overflow.
    const int64_t width = core ? header.U16(4) : header.S32(4);
    const int64_t storedHeight = core ? header.U16(6) : header.S32(8);
    const uint32_t bits = core ? header.U16(10) : header.U16(14);
    const uint32_t compression = core ? kBmpPlainRows : header.U32(16);
    const uint64_t compressedBytes = core ? 0 : header.U32(20);
    const uint32_t coloursUsed = core ? 0 : header.U32(32);
    if (!IsBmpDepth(bits) || (core && (bits == 16 || bits == 32))) {
        return ReadOutcome::Refused(ReadRefusal::kUnsupported);
    }
    const bool runLength = (compression == kBmpRunLength8 && bits == 8) || (compression == kBmpRunLength4 && bits == 4);
    const bool bitFields = compression == kBmpBitFields && (bits == 16 || bits == 32);
    if (compression != kBmpPlainRows && !runLength && !bitFields) {
        return ReadOutcome::Refused(ReadRefusal::kUnsupported);
    }
    // A negative height is a picture stored top-down; the most negative one has no size.
    if (width <= 0 || storedHeight == 0 || storedHeight == INT32_MIN) {
        return ReadOutcome::Refused(ReadRefusal::kDamaged);
    }
    if (runLength && storedHeight < 0) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    const uint64_t height = static_cast<uint64_t>(storedHeight < 0 ? -storedHeight : storedHeight);
    // Counted at 32 bits a pixel whatever the file's own depth, so a large 1-bit picture can be
    // refused although its file is small. Past this line both sides are at most 32767 and the row
    // arithmetic below stays far inside 64 bits.
    if (!IsImportSize(static_cast<uint64_t>(width), height)) return ReadOutcome::Refused(ReadRefusal::kTooLarge);

    // The masks of a bit-field picture follow the shortest info header; the longer ones hold them.
    uint64_t tableAt = kBmpFileHeaderBytes + headerSize;
    if (bitFields && headerSize == kBmpInfoHeaderBytes) tableAt += kBmpBitFieldMaskBytes;
    // Depths above 8 are answered first, which also keeps the shift below 32. At 8 bits a stated
    // count of 16 gives 16 entries, while 0 or 300 gives the full 256.
    const uint64_t entries = bits > 8                                         ? 0
                             : coloursUsed == 0 || coloursUsed > (1u << bits) ? uint64_t{1} << bits
                                                                              : coloursUsed;
    const uint64_t tableBytes = entries * (core ? 3 : 4);
    // The table is looked for in head, not in the whole file, so head must reach its end. The
    // furthest that can be is 14 + 124 + 256 x 4 = 1162 bytes. The pixel offset is compared with
    // the table's start, not its end.
    if (!file.Has(tableAt, tableBytes) || pixelsAt < tableAt) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words,
    // so 16 bytes a row. The division must come before the multiplication by 4.
    const uint64_t pixelBytes =
        runLength ? compressedBytes : (static_cast<uint64_t>(width) * bits + 31) / 32 * 4 * height;
    // Measured against fileSize, because head may stop long before the pixels do.
    if ((runLength && pixelBytes == 0) || !CheckedSpan::Fits(pixelsAt, pixelBytes, fileSize)) {
        return ReadOutcome::Refused(ReadRefusal::kDamaged);
    }
    // Reached only when every check has passed, so a refusal leaves the caller's layout as it was.
    if (layout != nullptr) {
        *layout = BitmapFileLayout{};
        layout->width = static_cast<int32_t>(width);
        layout->height = static_cast<int32_t>(height);
        layout->topDown = storedHeight < 0;
        layout->bits = static_cast<uint16_t>(bits);
        layout->form = runLength   ? (bits == 8 ? BitmapFileRowForm::kRunLength8 : BitmapFileRowForm::kRunLength4)
                       : bitFields ? BitmapFileRowForm::kBitFields
                                   : BitmapFileRowForm::kPlain;
        if (bitFields) {
            // After the shortest info header the three masks follow it; the longer headers hold
            // them, and from 56 bytes on the alpha mask as well.
            const CheckedSpan masks =
                headerSize == kBmpInfoHeaderBytes ? file.Sub(kBmpFileHeaderBytes + headerSize, kBmpBitFieldMaskBytes)
                                                  : header.Sub(kBmpInfoHeaderBytes, headerSize - kBmpInfoHeaderBytes);
            for (int i = 0; i < 3; ++i) layout->masks[i] = masks.U32(4 * static_cast<uint64_t>(i));
            // The alpha mask is the fourth value, at offset 12, which the 52-byte header and the
            // 12 bytes after the shortest one do not have. It then keeps the 0 set above.
            if (headerSize >= 56) layout->masks[3] = masks.U32(12);
        }
        layout->tableAt = tableAt;
        layout->colourCount = static_cast<uint32_t>(entries);
        layout->tripleColours = core;
        layout->pixelsAt = pixelsAt;
        layout->pixelBytes = pixelBytes;
    }
    return ReadOutcome::Read();
}

ReadOutcome CheckPngChunks(const uint8_t* data, size_t size) {
    // The signature alone makes the walk end in Read, so a file without a single chunk has to be
    // noticed separately.
    bool any = false;
    const ReadOutcome walked = WalkPngChunks(data, size, [&any](const uint8_t*, const CheckedSpan&) {
        any = true;
        return true;
    });
    if (!walked.IsRead()) return walked;
    return any ? ReadOutcome::Read() : ReadOutcome::Refused(ReadRefusal::kDamaged);
}

int PngLowDepthTransparentGrey(const uint8_t* data, size_t size) {
    int depth = 0;
    int level = -1;
    const ReadOutcome walked = WalkPngChunks(data, size, [&](const uint8_t* type, const CheckedSpan& chunk) {
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // Colour type 0 is grey without alpha.
            const uint8_t bits = chunk.U8(8);
            if (chunk.U8(9) == 0 && (bits == 1 || bits == 2 || bits == 4)) depth = bits;
            // Stops at the header chunk for other depths and colour types, with level still -1.
            return depth != 0 && !chunk.Failed();
        }
        if (std::memcmp(type, "tRNS", 4) == 0) {
            const int grey = chunk.U16(0);
            const int highest = (1 << depth) - 1;
            if (!chunk.Failed() && grey <= highest) level = grey * 255 / highest;
            return false;
        }
        // The transparency comes before the picture's data, or not at all.
        return std::memcmp(type, "IDAT", 4) != 0;
    });
    // Damage met before the walk stops gives -1 as well. In a 2-bit file naming grey 2 the answer
    // is 2 x 255 / 3 = 170.
    return walked.IsRead() ? level : -1;
}

ReadOutcome ReadImageFileBytes(const char* path, std::vector<uint8_t>& bytes, uint64_t& length, size_t limit) {
    bytes.clear();
    length = 0;
    CFile file;
    // Other programs may read the file meanwhile but not write to it, so its length and bytes
    // belong together.
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    return ReadImageFileBytes(file, bytes, length, limit);
}

ReadOutcome ReadImageFileBytes(CFile& file, std::vector<uint8_t>& bytes, uint64_t& length, size_t limit) {
    bytes.clear();
    length = 0;
    try {
        // length is the whole file's even when limit keeps fewer bytes, and it stays set when the
        // file is refused as too large. CheckBitmapFile needs it beside a short head.
        length = file.GetLength();
        if (length == 0) return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
        // Comes before the resize, so an oversized file costs no memory.
        if (length > 0x7FFFFFFF) return ReadOutcome::Refused(ReadRefusal::kTooLarge);
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(length, limit)));
        // The caller may have left an open file at any position.
        file.SeekToBegin();
        if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size()) {
            bytes.clear();
            return ReadOutcome::Refused(ReadRefusal::kCannotRead);
        }
    } catch (CException* e) {
        // MFC throws its exceptions as pointers, and the catcher must release them through Delete.
        e->Delete();
        bytes.clear();
        return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    }
    return ReadOutcome::Read();
}
