// Where each field of a shape's file record lies, once for both drawing forms.
//
// A record is the common head, for a filled shape its fill record, then the class body. The
// sibling form's head is 40 bytes (an 8-byte pen record) and its fill 4; the native form's head is
// 42 bytes (a 10-byte pen record) and its fill 6. Everything after them is the same in both forms
// but for the embedded parallel-line record (10 or 12 bytes), so body offsets below count from the
// body start (BodyStart) and the fields after a parallel-line record from its end.
//
// Records are built in native (little-endian) order; a tagged point is two bytes (0, the tag) and
// a LongPoint. Each writer converts its own units (the unit runs are the file's, and the native
// parallel records' runs do not follow the fields).
#pragma once

#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordTypes.h"
#include "shapes/SiblingRecords.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

class DrawingFileContext;
struct FillModel;
struct ParallelModel;

inline constexpr int kTaggedPointSize = 10;
inline constexpr uint8_t kTagInUse = 0x81;

// The zeroed bytes of a variable-length record being built. Most such records (a polygon's, a
// curve's, a group's) are short and a drawing has many: those stay on the stack instead of
// taking a heap block each.
class RecordBytes {
public:
    explicit RecordBytes(size_t length) : m_length(length) {
        if (length > kInline) {
            m_heap = std::make_unique<uint8_t[]>(length);
        } else {
            std::memset(m_inline, 0, length);
        }
    }
    RecordBytes(const RecordBytes&) = delete;
    RecordBytes& operator=(const RecordBytes&) = delete;

    uint8_t* data() { return m_heap != nullptr ? m_heap.get() : m_inline; }
    size_t size() const { return m_length; }
    uint8_t& operator[](size_t i) { return data()[i]; }

private:
    static constexpr size_t kInline = 512;
    uint8_t m_inline[kInline];
    std::unique_ptr<uint8_t[]> m_heap;
    size_t m_length;
};

constexpr int PenRecordSize(RecordForm form) {
    return form == RecordForm::kNative ? int{sizeof(NativePenRecord)} : int{sizeof(PenFileRecord)};
}
constexpr int FillRecordSize(RecordForm form) {
    return form == RecordForm::kNative ? int{sizeof(NativeFillRecord)} : int{sizeof(FillFileRecord)};
}
constexpr int ParallelRecordSize(RecordForm form) {
    return form == RecordForm::kNative ? int{sizeof(NativeParallelRecord)} : int{sizeof(ParallelFileRecord)};
}

// The common head.
struct HeadLayout {
    static constexpr int kId = 0;        // u32
    static constexpr int kType = 4;      // u16
    static constexpr int kOwner = 6;     // u32
    static constexpr int kAngle = 10;    // s32
    static constexpr int kAttached = 14; // u32
    static constexpr int kPen = 18;      // the pen record
    static constexpr int kPenFlags = kPen + 4;  // u16, end marks in its low byte
    static constexpr int Datum(RecordForm form) { return kPen + PenRecordSize(form); }
    static constexpr int Flags(RecordForm form) { return Datum(form) + 8; }  // u16
    static constexpr int Info(RecordForm form) { return Flags(form) + 2; }   // u32
    static constexpr int Size(RecordForm form) { return Info(form) + 4; }
};
static_assert(HeadLayout::Size(RecordForm::kSibling) == kShapeHeadSize);
static_assert(HeadLayout::Size(RecordForm::kNative) == kNativeHeadSize);

// Where the class body starts: after the head, and after the fill record of a filled shape.
constexpr int BodyStart(RecordForm form, bool filled) {
    return HeadLayout::Size(form) + (filled ? FillRecordSize(form) : 0);
}
static_assert(BodyStart(RecordForm::kNative, true) == kNativeBodyOffset);

constexpr int RecordLength(RecordForm form, bool filled, int bodySize) { return BodyStart(form, filled) + bodySize; }

// -- Bodies (offsets from the body start) -----------------------------------------------------

// Line (no fill).
struct LineLayout {
    static constexpr int kStep = 0;    // u16 the angle step
    static constexpr int kPoints = 2;  // two tagged points
    static constexpr int kSize = 22;
};

// Rectangle (9, 10).
struct RectangleLayout {
    static constexpr int kCorners = 0;  // four tagged points
    static constexpr int kSize = 40;
};

// Rounded rectangle (11).
struct RndRectangleLayout {
    static constexpr int kCorners = 0;      // four tagged points, unturned
    static constexpr int kCornerCode = 40;  // u8, then three zero bytes
    static constexpr int kDiameters = 44;   // point
    static constexpr int kSize = 52;
};

// The start shared by ellipses, circles and arcs.
struct CentredLayout {
    static constexpr int kMethod = 0;     // u8 construction method
    static constexpr int kCentreTag = 3;  // u8 kTagInUse
    static constexpr int kCentre = 4;     // point
};

struct EllipseLayout : CentredLayout {
    static constexpr int kRadii = 12;  // two u32, x first
    static constexpr int kSize = 20;
};

struct CircleLayout : CentredLayout {
    static constexpr int kRadius = 12;  // u32
    static constexpr int kPoints = 16;  // three tagged points
    static constexpr int kSize = 46;
};

// Circular arc (21, 23).
struct ArcLayout : CentredLayout {
    static constexpr int kRadius = 12;  // u32
    static constexpr int kAngles = 16;  // u32 start, u32 end
    static constexpr int kPoints = 24;  // three tagged points
    static constexpr int kSize = 54;
};

// Elliptic arc (22).
struct EllipticArcLayout : CentredLayout {
    static constexpr int kRadii = 12;   // two u32, x first
    static constexpr int kAngles = 20;  // u32 start, u32 end
    static constexpr int kPoints = 28;  // three tagged points
    static constexpr int kSize = 58;
};

// Polygons (3, 4, 13, 14), Bezier (30) and cubic (31) curves: a count and tagged points.
struct PointListLayout {
    static constexpr int kClosed = 0;  // u8, then a zero byte
    static constexpr int kCount = 2;   // u16
    static constexpr int kPoints = 4;  // tagged points
};

// Bitmap (48).
struct BitmapLayout {
    static constexpr int kCorners = 0;  // four tagged points, tag 0
    static constexpr int kSource = 40;  // u16 top, left, bottom, right
    static constexpr int kIndex = 48;   // u16 position in the bitmap list
    static constexpr int kSize = 50;
};

// Multi-part shape (53).
struct MetaPolyLayout {
    static constexpr int kStart = 0;    // point
    static constexpr int kClosed = 8;   // u8, then a zero byte
    static constexpr int kCount = 10;   // u16
    static constexpr int kCountAgain = 14;  // u16, after a zero u16
    static constexpr int kIds = 16;     // u32 each
};

// Group (no fill).
struct GroupLayout {
    static constexpr int kCount = 0;  // u16
    static constexpr int kIds = 2;    // u32 each
};

// Text (40).
struct TextLayout {
    static constexpr int kFramed = 0;        // u8
    static constexpr int kLineSpacing = 12;  // u8 253 to 255
    static constexpr int kAlignment = 14;    // u16
    static constexpr int kFrame = 16;        // four tagged points, tag 0
    static constexpr int kSize = 56;
};

// Dimension text (99).
struct DimStrLayout {
    static constexpr int kKind = 0;      // u16
    static constexpr int kFont = 2;      // u16
    static constexpr int kPoints = 4;    // u16 size in points
    static constexpr int kAnchor = 6;    // tagged point
    static constexpr int kNull = 16;     // tagged point, zero
    static constexpr int kOwner = 26;    // u32
    static constexpr int kValue = 30;    // a length byte and at most 23 characters
    static constexpr int kValueSize = 24;
    static constexpr int kSize = 54;
};

// Area read-out anchor (no fill: its form flag lies over the fill's kind).
struct AreaLayout {
    static constexpr int kShown = 0;   // u16
    static constexpr int kOwner = 14;  // u32 the measured shape
    static constexpr int kText = 18;   // u32 the read-out text's identity
    static constexpr int kSize = 22;
};

// Dimension line (no fill).
struct DimLineLayout {
    static constexpr int kStep = 0;     // u16
    static constexpr int kPoints = 2;   // two tagged points
    static constexpr int kFlags = 22;   // u16, then 12 zero bytes
    static constexpr int kText = 36;    // u32 the dimension text's identity
    static constexpr int kSize = 40;
};

// Parallel line (no fill): the parallel-line record, then this part.
struct ParallelLineLayout {
    static constexpr int kSettings = 0;
    static constexpr int kZero = 0;    // u16, from the settings' end
    static constexpr int kPoints = 2;  // six tagged points, from the settings' end
    static constexpr int kTailSize = 62;
    static constexpr int Tail(RecordForm form) { return kSettings + ParallelRecordSize(form); }
};

// Parallel polygon (101): the parallel-line record, then this part.
struct ParallelPolygonLayout {
    static constexpr int kSettings = 0;
    static constexpr int kClosed = 0;  // u8, from the settings' end
    static constexpr int kCount = 2;   // u16
    static constexpr int kPoints = 4;  // 3n tagged points
    static constexpr int Tail(RecordForm form) { return kSettings + ParallelRecordSize(form); }
};

// The block every associative dimension starts its body with (the fill is the value text's).
struct DimBlockLayout {
    static constexpr int kTwo = 0;          // u16 2
    static constexpr int kFont = 2;         // u16
    static constexpr int kPoints = 4;       // u16
    static constexpr int kFormat = 18;      // the dimension format record, after 12 zero bytes
    static constexpr int kStandard = 46;    // the dimension standard record
    static constexpr int kValue = 152;      // 24-byte string, after 64 zero bytes
    static constexpr int kUpper = 176;      // 12-byte string
    static constexpr int kLower = 188;      // 12-byte string
    static constexpr int kSize = 200;
    static constexpr int kValueSize = 24;
    static constexpr int kToleranceSize = 12;
};

// After the dimension block.
struct CenterDimLayout {
    static constexpr int kCentre = 0;  // tagged point
    static constexpr int kRadii = 10;  // u32 x, u32 y
    static constexpr int kSize = 18;
};

struct LineDimLayout {
    static constexpr int kPoints = 0;  // 13 tagged points
    static constexpr int kPointCount = 13;
    static constexpr int kSize = 130;
};

struct AngularDimLayout {
    static constexpr int kPoints = 0;  // 11 tagged points
    static constexpr int kPointCount = 11;
    static constexpr int kRadius = 110;    // u32
    static constexpr int kStart = 114;     // u32
    static constexpr int kSweep = 118;     // u32, then a zero u16
    static constexpr int kEnd = 124;       // u32
    static constexpr int kExtension = 128; // u32, then a zero u16
    static constexpr int kSize = 134;
};

// -- Helpers ----------------------------------------------------------------------------------

inline void PutRecordType(uint8_t* record, uint16_t type) { std::memcpy(record + HeadLayout::kType, &type, 2); }

// The fill or parallel-line record of the given form at out (native order).
void PutFillRecord(DrawingFileContext& context, const FillModel& fill, RecordForm form, uint8_t* out);
void PutParallelRecord(DrawingFileContext& context, const ParallelModel& parallel, RecordForm form, uint8_t* out);

// Converts the head, and the fill of a filled shape, in place; the cursor ends at the body start.
void SwapRecordHead(uint8_t*& cursor, RecordForm form, bool filled);
