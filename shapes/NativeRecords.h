// The native drawing format's pen, fill and parallel-line records and their writing conversions.
// Records are held in native (little-endian) order; the header and the shape records convert them
// with their own byte-order units.
//
// Numbers in the records: a colour is a 1-based index into the file's palette (the context's,
// grown by colours it lacks); a pen's pattern is its pattern index + 1 and a fill's its packed-
// item index + 1, whole indexes. A pen or fill with its own bitmap takes the number of an equal
// document pattern (for a fill, the pattern item on it); otherwise the file lists the bitmap once
// after the document's patterns and, for a fill, a pattern item on it after the document's items.
// The document is never changed by a write.
#pragma once

#include "shapes/FileKinds.h"

#include <cstdint>

class DrawingFileContext;
struct FillModel;
struct ParallelModel;
struct PenModel;

#pragma pack(push, 1)
struct NativeFillRecord {
    uint16_t kind = 0;     // a FileFillKind
    uint16_t index = 0;    // colour number, item number, or 0
    uint16_t opacity = 0;  // the low 16 bits of the opacity
};
static_assert(sizeof(NativeFillRecord) == 6, "the native fill record is 6 bytes");

struct NativePenRecord {
    uint16_t width = 0;    // the width code's low five bits
    uint8_t alignment = 0; // style bits 4 and 5, + 1
    uint8_t kind = 0;      // a FilePenKind (a grey level only in older files)
    uint16_t flags = 0;    // end marks (0-7), dash (8-11), special width (15 with 12-13)
    uint16_t index = 0;    // colour number, pattern number, or 0
    uint16_t opacity = 0;
};
static_assert(sizeof(NativePenRecord) == 10, "the native pen record is 10 bytes");

struct NativeParallelRecord {
    NativeFillRecord fill;
    uint32_t width = 0;   // 16.16
    uint16_t packed = 0;  // 3 - alignment (bits 0-1), end caps (2-3), joints (6)
};
static_assert(sizeof(NativeParallelRecord) == 12, "the native parallel-line record is 12 bytes");
#pragma pack(pop)

// The common head of every native shape record (native order while built):
//   0 u32 identity, 4 u16 type code, 6 u32 owner identity (0 at layer level), 10 s32 angle,
//   14 u32 1 when the attached text is an area read-out (text records store 1), 18 the pen
//   record, 28 the datum (x, y), 36 u16 flags (the sibling head's flags), 38 u32 1 when an
//   information string is not empty.
// A fill shape's fill record follows at 42 and its class body at 48.
inline constexpr int kNativeHeadSize = 42;
inline constexpr int kNativeBodyOffset = 48;
// Converts the head in place (either direction) and moves the cursor past it.
void SwapNativeHead(uint8_t*& cursor);

// Numbers that do not fit their 16-bit field raise the file exception (the save fails).
void NativeFillToFileRecord(DrawingFileContext& context, const FillModel& fill, NativeFillRecord& record);
void NativePenToFileRecord(DrawingFileContext& context, const PenModel& pen, NativePenRecord& record);
void NativeParallelToFileRecord(DrawingFileContext& context, const ParallelModel& parallel,
                                NativeParallelRecord& record);

// The packed parallel-line settings, shared by both formats' records.
uint16_t PackParallelSettings(const ParallelModel& parallel);
void UnpackParallelSettings(uint16_t packed, ParallelModel& parallel);
// The width code and flags word of a pen record (both formats), and back.
uint16_t PenFlags(const PenModel& pen);
uint8_t WidthCodeFromRecord(uint16_t width, uint16_t flags);
