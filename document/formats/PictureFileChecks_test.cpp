// The checks made of a picture file's bytes before a loader sees them: Windows bitmaps whose
// headers state rows, colour tables or compressed data past the file's end, and PNG files whose
// chunks state lengths past it, are refused; sound files of every form pass.
#include "document/formats/PictureFileChecks.h"

#include "document/testing/ReadOutcomeTesting.h"
#include "platform/testing/ArchiveTesting.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// Stores the low 16 bits and drops the rest. The bytes must already exist, as the vector is
// indexed and does not grow.
void PutLe16(Bytes& bytes, size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v);
    bytes[at + 1] = static_cast<uint8_t>(v >> 8);
}
// The low half goes first. A negative side cast to uint32_t keeps its bit pattern, so -4 is stored
// as FC FF FF FF and the check reads it back as -4.
void PutLe32(Bytes& bytes, size_t at, uint32_t v) {
    PutLe16(bytes, at, v);
    PutLe16(bytes, at + 2, v >> 16);
}

// A Windows bitmap file laid out as its header says, then changed as a case asks.
struct BitmapSpec {
    // Left unchanged, the spec gives a sound file of 102 bytes: 14 + 40 of headers and three rows
    // of 16.
    uint32_t headerSize = 40;
    int32_t width = 5;
    int32_t height = 3;
    uint16_t bits = 24;
    uint32_t compression = 0;
    uint32_t compressedBytes = 0;  // of a run-length picture, present in the file
    uint32_t coloursUsed = 0;
    int64_t pixelsAt = -1;          // else right after the headers, masks and colour table
    int64_t statedCompressed = -1;  // else compressedBytes
    size_t cut = 0;                 // bytes taken off the end
    bool headerOnly = false;        // no pixels at all
};

// Sizes the file from the spec first, then writes the header fields over the filler, and cuts the
// end last. The overrides pixelsAt and statedCompressed change only what the header says, not what
// the file holds, which is how a case makes the two disagree.
Bytes BitmapFileOf(const BitmapSpec& s) {
    const bool core = s.headerSize == 12;
    // Unlike the check, this does not cap coloursUsed at what the depth can index: 300 colours at
    // 8 bits really take 300 entries here.
    const uint64_t entries = s.bits > 8 ? 0 : s.coloursUsed != 0 ? s.coloursUsed : uint64_t{1} << s.bits;
    const uint64_t masks = s.compression == 3 && s.headerSize == 40 ? 12 : 0;
    const uint64_t tableAt = 14 + s.headerSize + masks;
    const uint64_t pixelsAt = tableAt + entries * (core ? 3 : 4);
    // Negated in 64 bits, because INT32_MIN has no positive counterpart in 32.
    const uint64_t rows = static_cast<uint64_t>(s.height < 0 ? -int64_t{s.height} : s.height);
    // A negative width counts as 0 here, or its cast to unsigned would ask for an enormous vector.
    // The header still gets the negative value.
    const uint64_t stride = (static_cast<uint64_t>(std::max(s.width, 0)) * s.bits + 31) / 32 * 4;
    // headerOnly lets a case state a huge picture without allocating its rows.
    const uint64_t pixels = s.headerOnly                               ? 0
                            : s.compression == 1 || s.compression == 2 ? s.compressedBytes
                                                                       : stride * rows;
    // The filler stays in the colour table, the pixels and the masks after a 40-byte header; the
    // check does not judge their values.
    Bytes bytes(static_cast<size_t>(pixelsAt + pixels), 0x5A);
    bytes[0] = 'B';
    bytes[1] = 'M';
    // The size before any cut. CheckBitmapFile does not read this field and relies on the length
    // it is given.
    PutLe32(bytes, 2, static_cast<uint32_t>(bytes.size()));
    PutLe32(bytes, 6, 0);
    PutLe32(bytes, 10, static_cast<uint32_t>(s.pixelsAt >= 0 ? s.pixelsAt : pixelsAt));
    PutLe32(bytes, 14, s.headerSize);
    // The oldest header packs sides, planes and depth into 16-bit fields right after its size and
    // has no compression or colour count, so those parts of the spec are not written.
    if (core) {
        PutLe16(bytes, 18, static_cast<uint32_t>(s.width));
        PutLe16(bytes, 20, static_cast<uint32_t>(s.height));
        PutLe16(bytes, 22, 1);
        PutLe16(bytes, 24, s.bits);
    } else {
        PutLe32(bytes, 18, static_cast<uint32_t>(s.width));
        PutLe32(bytes, 22, static_cast<uint32_t>(s.height));
        PutLe16(bytes, 26, 1);
        PutLe16(bytes, 28, s.bits);
        PutLe32(bytes, 30, s.compression);
        PutLe32(bytes, 34, static_cast<uint32_t>(s.statedCompressed >= 0 ? s.statedCompressed : s.compressedBytes));
        PutLe32(bytes, 38, 2835);
        PutLe32(bytes, 42, 2835);
        PutLe32(bytes, 46, s.coloursUsed);
        PutLe32(bytes, 50, 0);
        // Clears the part of a longer header past its first 40 bytes, where the masks of the
        // 124-byte form lie. For the 40-byte header the loop does not run.
        for (size_t at = 54; at < 14 + s.headerSize; ++at) bytes[at] = 0;
    }
    // Cut after the header is written, so the stated sizes still describe the whole file. The
    // minimum keeps the erase from starting before the first byte.
    bytes.erase(bytes.end() - static_cast<std::ptrdiff_t>(std::min(s.cut, bytes.size())), bytes.end());
    return bytes;
}

// Works on its own copy. A count above the size would pad with zeros, so it has to be smaller to
// shorten the file.
Bytes FirstBytes(Bytes bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture anything.
BitmapSpec BitmapSpecWith(void (*change)(BitmapSpec&)) {
    BitmapSpec spec;
    change(spec);
    return spec;
}

struct BitmapCheckCase {
    const char* name;
    Bytes bytes;
    ReadOutcome want;
};

const ReadOutcome kCheckPasses = ReadOutcome::Read();
const ReadOutcome kCheckDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);
const ReadOutcome kCheckTooLarge = ReadOutcome::Refused(ReadRefusal::kTooLarge);
const ReadOutcome kCheckUnsupported = ReadOutcome::Refused(ReadRefusal::kUnsupported);
const ReadOutcome kCheckNotThisFormat = ReadOutcome::Refused(ReadRefusal::kNotThisFormat);

// Pairs of cases sit on either side of a limit. The default file needs 54 + 48 = 102 bytes and
// passes, while one byte less is damaged. The colour table case has one 8-byte row, so cutting 8 +
// 4 bytes removes the row and the table's last entry.
std::vector<BitmapCheckCase> BitmapCheckCases() {
    return {
        {"24 bits, bottom-up", BitmapFileOf({}), kCheckPasses},
        {"32 bits, top-down", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 32, s.height = -4; })),
         kCheckPasses},
        {"1 bit, two colours", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 1, s.width = 33; })),
         kCheckPasses},
        {"8 bits, 16 colours used", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 8, s.coloursUsed = 16; })),
         kCheckPasses},
        {"8 bits, more colours used than it has", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) {
             // The file holds 300 entries, but the check counts 256, so the pixels are stated
             // right after those: 54 + 1024 = 1078. The three rows of 8 bytes from there lie well
             // inside the file.
             s.bits = 8, s.coloursUsed = 300, s.pixelsAt = 14 + 40 + 1024;
         })),
         kCheckPasses},
        {"4-bit run-length",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 4, s.compression = 2, s.compressedBytes = 8; })),
         kCheckPasses},
        {"8-bit run-length",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 8, s.compression = 1, s.compressedBytes = 6; })),
         kCheckPasses},
        {"16-bit fields after the short header",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 16, s.compression = 3; })), kCheckPasses},
        {"32-bit fields in the long header",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.headerSize = 124, s.bits = 32, s.compression = 3; })),
         kCheckPasses},
        {"the oldest header, 8 bits",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.headerSize = 12, s.bits = 8; })), kCheckPasses},
        {"the widest and tallest",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 1, s.width = 32767, s.height = 2; })), kCheckPasses},
        {"one byte short of the last row", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.cut = 1; })),
         kCheckDamaged},
        {"a header of 4095 x 4095 x 32 bits alone", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) {
             // 4095 x 4095 x 4 is about 67 million bytes, within the import limit, so it is the
             // absent rows that refuse this one. The 30000 x 18000 case passes that limit and is
             // refused as too large before its rows are looked for.
             s.width = 4095, s.height = 4095, s.bits = 32, s.headerOnly = true;
         })),
         kCheckDamaged},
        {"a header of 30000 x 18000 alone",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.width = 30000, s.height = 18000, s.headerOnly = true; })),
         kCheckTooLarge},
        {"32768 wide", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.width = 32768, s.bits = 1; })),
         kCheckTooLarge},
        {"32768 tall, top-down",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.height = -32768, s.width = 1, s.bits = 1; })),
         kCheckTooLarge},
        {"pixels starting inside the header", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.pixelsAt = 30; })),
         kCheckDamaged},
        {"pixels starting inside the masks",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 16, s.compression = 3, s.pixelsAt = 14 + 40 + 4; })),
         kCheckDamaged},
        {"pixels starting past the end", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.pixelsAt = 0x7FFFFFF0; })),
         kCheckDamaged},
        {"a colour table past the end",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 8, s.height = 1, s.cut = 8 + 4; })), kCheckDamaged},
        {"compressed bytes stated past the end", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) {
             // The file really has 6 compressed bytes; the check must go by the length the header
             // states.
             s.bits = 8, s.compression = 1, s.compressedBytes = 6, s.statedCompressed = 0x7FFFFF00;
         })),
         kCheckDamaged},
        {"compressed bytes not stated", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) {
             // A length of 0 would fit in any file, so it needs its own refusal for run-length
             // pictures.
             s.bits = 8, s.compression = 1, s.compressedBytes = 6, s.statedCompressed = 0;
         })),
         kCheckDamaged},
        {"run-length, top-down", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) {
             // Refused for its direction alone: the compressed bytes are present and their length
             // is stated correctly.
             s.bits = 8, s.compression = 1, s.compressedBytes = 6, s.height = -3;
         })),
         kCheckDamaged},
        {"no width", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.width = 0; })), kCheckDamaged},
        {"a negative width", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.width = -5; })), kCheckDamaged},
        {"no height", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.height = 0; })), kCheckDamaged},
        {"the most negative height",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.height = INT32_MIN, s.bits = 1, s.headerOnly = true; })),
         kCheckDamaged},
        {"2 bits a pixel", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.bits = 2; })), kCheckUnsupported},
        {"32 bits in the oldest header",
         BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.headerSize = 12, s.bits = 32; })), kCheckUnsupported},
        {"run-length at 24 bits", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.compression = 1; })),
         kCheckUnsupported},
        {"a JPEG inside", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.compression = 4; })), kCheckUnsupported},
        {"a header of 64 bytes", BitmapFileOf(BitmapSpecWith([](BitmapSpec& s) { s.headerSize = 64; })),
         kCheckUnsupported},
        {"a header longer than the file", FirstBytes(BitmapFileOf({}), 30),
         kCheckDamaged},
        {"the file header alone", FirstBytes(BitmapFileOf({}), 14), kCheckDamaged},
        {"not a bitmap", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, kCheckNotThisFormat},
        {"empty", Bytes{}, kCheckNotThisFormat},
    };
}

TEST(PictureFileChecks, BitmapFilesStateNothingPastTheirEnd) {
    for (const BitmapCheckCase& c : BitmapCheckCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckBitmapFile(c.bytes.data(), c.bytes.size()), c.want);
        // The file's head alone and its length tell the same.
        const size_t head = std::min(c.bytes.size(), kBitmapFileHeadBytes);
        // The two calls differ only for files longer than 2048 bytes, such as the 32767 x 2 case:
        // 62 bytes up to the pixels and two rows of 4096 make 8254. There the check has to accept
        // rows it cannot see, by the length alone.
        EXPECT_EQ(CheckBitmapFile(c.bytes.data(), head, c.bytes.size()), c.want);
    }
}

// A PNG file from its chunks: each a stated length, a type and the bytes given (which may be
// fewer than stated), then a CRC unless the case leaves it off.
struct PngChunkSpec {
    // What the file says, against present, what it holds. A case sets them apart to make a chunk
    // run past the end.
    uint32_t length;
    const char* type;
    size_t present;
    bool crc = true;
};

Bytes PngFileOfChunks(const std::vector<PngChunkSpec>& chunks) {
    Bytes bytes = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (const PngChunkSpec& chunk : chunks) {
        // High byte first, as PNG stores its numbers: 13 becomes 0, 0, 0, 13.
        for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(chunk.length >> shift));
        bytes.insert(bytes.end(), chunk.type, chunk.type + 4);
        bytes.insert(bytes.end(), chunk.present, 0x11);
        // Not a true CRC. The walk only asks that the four bytes are there and does not compare
        // them with the data.
        if (chunk.crc) bytes.insert(bytes.end(), 4, 0xCC);
    }
    return bytes;
}

TEST(PictureFileChecks, PngChunksLieWithinTheFile) {
    const struct {
        const char* name;
        Bytes bytes;
        ReadOutcome want;
    } cases[] = {
        {"header, data, end", PngFileOfChunks({{13, "IHDR", 13}, {20, "IDAT", 20}, {0, "IEND", 0}}), kCheckPasses},
        {"bytes after the end chunk",
         [] {
             // The added bytes read as the start of a text chunk of 0x7F000025 bytes. The walk
             // stops at the end chunk and does not meet them, while the same length in a chunk
             // before the end is refused below.
             Bytes b = PngFileOfChunks({{13, "IHDR", 13}, {20, "IDAT", 20}, {0, "IEND", 0}});
             b.insert(b.end(), {0x7F, 0, 0, 0x25, 't', 'E', 'X', 't'});
             return b;
         }(),
         kCheckPasses},
        {"no end chunk, the file ending after a whole chunk", PngFileOfChunks({{13, "IHDR", 13}, {20, "IDAT", 20}}),
         kCheckPasses},
        {"a text chunk stating 2 GB", PngFileOfChunks({{13, "IHDR", 13}, {20, "IDAT", 20}, {0x7F000025, "tEXt", 37}}),
         kCheckDamaged},
        {"a length past 2 GB", PngFileOfChunks({{13, "IHDR", 13}, {0x80000000u, "tEXt", 4}}), kCheckDamaged},
        {"a chunk one byte longer than the file holds", PngFileOfChunks({{13, "IHDR", 13}, {21, "IDAT", 20}}),
         kCheckDamaged},
        {"the last chunk's CRC cut off", PngFileOfChunks({{13, "IHDR", 13}, {20, "IDAT", 20, false}}), kCheckDamaged},
        {"a chunk's length cut short",
         [] {
             // Two bytes of the next chunk's four-byte length. Something remains after the whole
             // chunk, so the walk goes round again and fails to read it.
             Bytes b = PngFileOfChunks({{13, "IHDR", 13}});
             b.insert(b.end(), {0, 0});
             return b;
         }(),
         kCheckDamaged},
        {"the signature alone", PngFileOfChunks({}), kCheckDamaged},
        {"not a PNG file", Bytes{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0, 1}, kCheckNotThisFormat},
        {"empty", Bytes{}, kCheckNotThisFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CheckPngChunks(c.bytes.data(), c.bytes.size()), c.want);
    }
}

TEST(PictureFileChecks, ImportSizesStopAtTheSideAndTheBytes) {
    // The side and the byte limit are tried apart. 32768 x 1 is tiny but too wide. 32767 x 2048
    // comes to 268427264 bytes, just under the 268435456 allowed, 8192 x 8192 meets that number
    // exactly, and 8192 x 8193 goes over with both sides well within bounds.
    const struct {
        uint64_t width;
        uint64_t height;
        bool fits;
    } cases[] = {{1, 1, true},          {32767, 2048, true}, {32768, 1, false},     {1, 32768, false},
                 {0, 10, false},        {10, 0, false},      {8192, 8192, true},    {8192, 8193, false},
                 {32767, 32767, false}, {4095, 4095, true},  {UINT32_MAX, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Leaves out the third argument, so these cases cover 32-bit pixels only.
        EXPECT_EQ(IsImportSize(c.width, c.height), c.fits);
    }
}

}  // namespace
