// Building blocks of shape records in the sibling drawing format: the byte-order routines, the
// length-prefixed strings, and the writing conversions of pens, fills, parallel-line settings and
// text models into the format's small attribute records.
//
// Records are built in native (little-endian) order and converted in place just before they are
// written. Every number in the file is big-endian; a point (LongPoint) is stored y first, its
// eight bytes the exact reverse of the in-memory (x, y) pair. Each swap routine takes a cursor,
// converts what it names and leaves the cursor just past it.
//
// Colours become 1-based indexes into the file's palette, patterns 1-based numbers into its
// pattern list and fonts 1-based numbers into its font table (the writer's DrawingFileContext).
#pragma once

#include "shapes/FileKinds.h"

#include <afxwin.h>

#include <cstdint>
#include <cstring>

class DrawingFileContext;
struct FillModel;
struct LongPoint;
struct ParallelModel;
struct PenModel;
struct TextModel;

// The common head of every shape record (native order while built):
//   0 int32 identity, 4 int16 record type, 6 int32 owner identity (0 at top level), 10 int32
//   angle, 14 int32 1 when an area text is attached, 18 the pen record, 26 the datum (x, y),
//   34 int16 flags, 36 int32 1 when an information string is not empty.
// A filled shape's fill record follows at 40.
inline constexpr int kShapeHeadSize = 40;
enum ShapeHeadFlag : uint16_t {
    kHeadLocked = 0x0008,
    kHeadDatumCentroid = 0x0020,
    kHeadDatumFree = 0x0040,
    kHeadInMetaPoly = 0x0100,
    kHeadConstantThickness = 0x0400,
    kHeadButtEnds = 0x0800,
};
// Codes of the attachment block's items.
inline constexpr uint16_t kAttachAreaText = 102;
inline constexpr uint16_t kAttachPendingBytes = 600;

#pragma pack(push, 1)
struct PenFileRecord {
    uint16_t width = 0;      // the width code's low five bits
    uint8_t alignment = 0;   // the pen alignment + 1
    uint8_t kind = 0;        // a FilePenKind
    uint16_t flags = 0;      // end marks (0-7), dash (8-11), special width (15, with 12-13)
    uint16_t value = 0;      // palette index, grey percentage or pattern number (1-based)
};
static_assert(sizeof(PenFileRecord) == 8, "the pen record is 8 bytes");

struct FillFileRecord {
    uint16_t kind = 0;   // a FileFillKind
    uint16_t value = 0;  // palette index, pattern number (1-based) or grey percentage
};
static_assert(sizeof(FillFileRecord) == 4, "the fill record is 4 bytes");

struct ParallelFileRecord {
    FillFileRecord fill;
    uint32_t width = 0;   // 16.16
    uint16_t packed = 0;  // 3 - alignment (bits 0-1), end caps (2-3), joints (6)
};
static_assert(sizeof(ParallelFileRecord) == 10, "the parallel-line record is 10 bytes");

struct TextSettingsFileRecord {
    uint16_t font = 0;     // 1-based font number
    uint16_t size = 0;     // points
    uint8_t style = 0;     // 1 bold, 2 italic, 4 underline
    uint8_t zero = 0;
    uint16_t alignment = 0;    // 0 left, 1 centre, 0xFFFF right
    uint8_t lineSpacing = 0;   // 253 single, 254 one and a half, 255 double
    uint8_t textCase = 0;      // 1 unchanged, 2 upper, 3 lower, 4 title case
};
static_assert(sizeof(TextSettingsFileRecord) == 10, "the text-settings record is 10 bytes");
#pragma pack(pop)

// -- Byte order -----------------------------------------------------------------------------
// Each swap reverses a whole value's bytes in one go, inline: records are swapped field by field,
// for every shape of a drawing being saved.
template <class Value>
inline void SwapValues(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i, cursor += sizeof(Value)) {
        Value v;
        std::memcpy(&v, cursor, sizeof v);
        if constexpr (sizeof v == 2) {
            v = __builtin_bswap16(v);
        } else if constexpr (sizeof v == 4) {
            v = __builtin_bswap32(v);
        } else {
            v = __builtin_bswap64(v);
        }
        std::memcpy(cursor, &v, sizeof v);
    }
}
inline void SwapShorts(uint8_t*& cursor, int count) { SwapValues<uint16_t>(cursor, count); }
inline void SwapLongs(uint8_t*& cursor, int count) { SwapValues<uint32_t>(cursor, count); }
// A point's two 32-bit halves change places as well: the files keep the vertical one first.
inline void SwapPoints(uint8_t*& cursor, int count) { SwapValues<uint64_t>(cursor, count); }
// Entries of a marker byte, a flag byte and a point; the two bytes stay as they are.
inline void SwapFlaggedPoints(uint8_t*& cursor, int count) {
    for (int i = 0; i < count; ++i) {
        cursor += 2;
        SwapPoints(cursor, 1);
    }
}
// The 40-byte head of a shape record.
void SwapShapeHeader(uint8_t*& cursor);
// Native-order entries of the bytes 0x00, 0x81 and a point, as SwapFlaggedPoints converts them.
void PutMarkedPoints(uint8_t* out, const LongPoint* points, int count);
// Stores v big-endian.
void PutBigEndian16(uint8_t* out, uint16_t v);
void PutBigEndian32(uint8_t* out, uint32_t v);

// -- Strings --------------------------------------------------------------------------------
// The readers' character table (0x00-0x7F map to themselves).
uint8_t ReadTableByte(uint8_t c);
// The writers' character table: the byte that the read table turns back into c (the first such,
// 0xAF for 0xD8); a byte the read table gives for none maps to the byte written for what the read
// table makes of it. A string saved and opened again thus keeps every character the read table
// can give, and any string saves the same once it has been saved and opened again.
uint8_t WriteTableByte(uint8_t c);
// A length byte n, then n characters through the write table: n is the text's length, at most
// size - 1, and a cut never leaves a lead byte of the code page without its trail byte. Answers
// the bytes used (n + 1); size must be at least 1.
int MakePascalString(const char* text, uint8_t* buffer, int size, UINT codePage = CP_ACP);

// -- Attribute records ----------------------------------------------------------------------
// The screen's vertical pixels per inch, at which font heights and point sizes are converted.
int ScreenPixelsPerInchY();
void PenModelToFileRecord(DrawingFileContext& context, const PenModel& pen, PenFileRecord& record);
void FillModelToFileRecord(DrawingFileContext& context, const FillModel& fill, FillFileRecord& record);
void ParallelModelToFileRecord(DrawingFileContext& context, const ParallelModel& parallel,
                               ParallelFileRecord& record);
// The font number (1-based, the face name and character set found in or added to the context's
// font table), the size in points (a negative height converted at the screen's vertical
// resolution, a positive one taken as it is; beyond the 16-bit field, its largest value) and the
// style.
void TextModelToFileRecord(DrawingFileContext& context, const TextModel& text, int16_t& fontNumber,
                           int16_t& size, uint8_t& style);
// Font, size and style, then justification, line spacing and case; values outside their sets
// leave their field 0.
// The font height the file readers make of a stored size in points: what a height saved as that
// size comes back as, and so what a writer stores where a file repeats the height beside the size.
LONG FileFontHeight(uint16_t points, int pixelsPerInch);
void TextSettingsToFileRecord(DrawingFileContext& context, const TextModel& text, TextSettingsFileRecord& record);
