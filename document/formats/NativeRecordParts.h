// The pieces the record loop hands to its class cases, for the native and the sibling drawing
// form alike: one record's bytes as stored in the file (big-endian units) with its head decoded,
// and a cursor over the layer's data for the blocks that follow a record. The two forms differ
// only in the sizes of the head's pen record and of the fill and parallel-line records, so each
// case finds its fields through the record's form. Every read is checked against the bytes it may
// use (document/formats/CheckedBytes.h): a field past the record's end never reads on.
#pragma once

#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/ReadOutcome.h"
#include "shapes/LongPoint.h"
#include "shapes/NativeRecords.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <cstdint>
#include <memory>

class CLayer;
class CVxShape;
class DrawingFileReader;
struct FillModel;
struct PenModel;

// One record as stored: L bytes after the length, in file order (big-endian), read through a
// checked span. Each class case checks the record's length against what its class stores before
// it reads; a field past the end would read as zero, never the bytes after the record.
class NativeRecordView {
public:
    NativeRecordView(const uint8_t* bytes, uint32_t length, RecordForm form)
        : length(length), form(form), m_span(bytes, length, ByteOrder::kBigEndian) {}

    const uint32_t length;
    const RecordForm form;

    // Where the class body starts: after the head, and after the fill of a filled shape.
    uint32_t Body(bool filled) const { return static_cast<uint32_t>(BodyStart(form, filled)); }

    // n bytes from at, or null.
    const uint8_t* At(uint32_t at, uint32_t n) const { return m_span.At(at, n); }
    uint8_t U8(uint32_t at) const { return m_span.U8(at); }
    uint16_t U16(uint32_t at) const { return m_span.U16(at); }
    uint32_t U32(uint32_t at) const { return m_span.U32(at); }
    int32_t S32(uint32_t at) const { return m_span.S32(at); }
    // A point unit: y first.
    LongPoint Point(uint32_t at) const { return {S32(at + 4), S32(at)}; }
    // A tagged point: two tag bytes, then a point unit.
    LongPoint Tagged(uint32_t at) const { return Point(at + 2); }
    NativeFillRecord Fill() const { return {U16(kNativeHeadSize), U16(kNativeHeadSize + 2), U16(kNativeHeadSize + 4)}; }
    FillFileRecord SiblingFill() const { return {U16(kShapeHeadSize), U16(kShapeHeadSize + 2)}; }

private:
    CheckedSpan m_span;
};

// The decoded common head.
struct NativeRecordHead {
    uint32_t id = 0;
    uint16_t type = 0;
    uint32_t owner = 0;
    int32_t angle = 0;
    uint32_t attached = 0;
    NativePenRecord pen;         // the native form's
    PenFileRecord siblingPen;    // the sibling form's
    LongPoint datum;
    uint16_t flags = 0;
    uint32_t info = 0;
};

NativeRecordHead DecodeNativeHead(const NativeRecordView& record);

// The head's pen and a filled record's fill through the conversions of the record's form, the
// pen's style bits 6 and 7 cleared. False for a colour or pattern number the file's tables lack.
bool ReadRecordPen(const DrawingFileReader& reader, const NativeRecordView& record, const NativeRecordHead& head,
                   PenModel& pen);
bool ReadRecordFill(const DrawingFileReader& reader, const NativeRecordView& record, FillModel& fill);

// A class case answers read, with or without a shape; kRecordUnfit when the record does not fit
// its class (which refuses a native file and is skipped in a sibling one); or kRecordDamaged for
// what refuses a file of either form (a pixel block that does not fit, a colour or pattern the
// file lacks).
inline constexpr ReadOutcome kRecordUnfit = ReadOutcome::Refused(ReadRefusal::kUnfitRecord);
inline constexpr ReadOutcome kRecordDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);

// The geometric shapes of the shape model (lines to Bezier curves): builds the shape the type
// code names into out (left null for a code it does not know). Refused when the body is too
// short for its class or a count does not fit the record.
ReadOutcome ReadNativeGeometry(const NativeRecordView& record, const NativeRecordHead& head,
                               std::unique_ptr<CVxShape>& out);

// The parallel line and polygon, the bitmap (its pixels from the reader's file) and the composite
// path (built empty: its parts name it). Left null for another code.
ReadOutcome ReadNativeCompound(const DrawingFileReader& reader, const NativeRecordView& record,
                               const NativeRecordHead& head, std::unique_ptr<CVxShape>& out);

// A text record (code 40): the record, then its information block, extra-data block and text
// block from the cursor, which stands after the record. The head's information and
// attached-text fields are taken here.
ReadOutcome ReadNativeText(const DrawingFileReader& reader, const NativeRecordView& record,
                           const NativeRecordHead& head, CheckedCursor& in, std::unique_ptr<CVxShape>& out);

// The associative dimensions (codes 0x8051 to 0x8058): the record, then its label's block from
// the cursor when the format announces one. Built laid out, with its value text (a centre mark
// without one). Refused when the body is too short, a setting is outside what the dimensions
// know, a centre mark's radius is negative or the label's block does not fit.
bool IsNativeDimensionType(uint16_t type);
ReadOutcome ReadNativeDimension(const DrawingFileReader& reader, const NativeRecordView& record,
                                const NativeRecordHead& head, CheckedCursor& in, std::unique_ptr<CVxShape>& out);

// The information block at the cursor: its strings into shape (when not null), through the read
// table, as either form wrote them through the write table. False when the
// block runs past the data or a string past the block.
bool ReadNativeInfoBlock(CheckedCursor& in, CVxShape* shape);
