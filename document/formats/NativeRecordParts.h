// The pieces the record loop hands to its class cases, for the native and the sibling drawing
// form alike: one record's bytes as stored in the file (big-endian units) with its head decoded,
// and a cursor over the layer's data for the blocks that follow a record. The two forms differ
// only in the sizes of the head's pen record and of the fill and parallel-line records, so each
// case finds its fields through the record's form. Every read is checked against the bytes it may
// use: a field past the record's end answers false, never reads on.
#pragma once

#include "document/formats/DrawingFileContainer.h"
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

// A cursor over bytes that refuses to move past their end.
class NativeByteCursor {
public:
    NativeByteCursor(const uint8_t* data, uint32_t length) : m_data(data), m_length(length) {}
    uint32_t Remaining() const { return m_length - m_at; }
    // The next n bytes, or null (the cursor unmoved) when fewer remain.
    const uint8_t* Take(uint32_t n) {
        if (n > Remaining()) return nullptr;
        const uint8_t* p = m_data + m_at;
        m_at += n;
        return p;
    }
    bool TakeU16(uint16_t& v) {
        const uint8_t* p = Take(2);
        if (p != nullptr) v = GetBigEndian16(p);
        return p != nullptr;
    }

private:
    const uint8_t* m_data;
    uint32_t m_length;
    uint32_t m_at = 0;
};

// One record as stored: L bytes after the length, in file order.
struct NativeRecordView {
    const uint8_t* bytes = nullptr;
    uint32_t length = 0;
    RecordForm form = RecordForm::kNative;

    // Where the class body starts: after the head, and after the fill of a filled shape.
    uint32_t Body(bool filled) const { return static_cast<uint32_t>(BodyStart(form, filled)); }

    uint16_t U16(uint32_t at) const { return GetBigEndian16(bytes + at); }
    uint32_t U32(uint32_t at) const { return GetBigEndian32(bytes + at); }
    int32_t S32(uint32_t at) const { return static_cast<int32_t>(U32(at)); }
    // A point unit: y first.
    LongPoint Point(uint32_t at) const { return {S32(at + 4), S32(at)}; }
    // A tagged point: two tag bytes, then a point unit.
    LongPoint Tagged(uint32_t at) const { return Point(at + 2); }
    NativeFillRecord Fill() const { return {U16(kNativeHeadSize), U16(kNativeHeadSize + 2), U16(kNativeHeadSize + 4)}; }
    FillFileRecord SiblingFill() const { return {U16(kShapeHeadSize), U16(kShapeHeadSize + 2)}; }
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

// What a class case answers: success with or without a shape; a record that does not fit its
// class (which refuses a native file and is skipped in a sibling one); or damage that refuses a
// file of either form (a pixel block that does not fit, a colour or pattern the file lacks).
enum class NativeCaseResult { kRefused, kRead, kBroken };

// The geometric shapes of the shape model (lines to Bezier curves): builds the shape the type
// code names into out (left null for a code it does not know). Refused when the body is too
// short for its class or a count does not fit the record.
NativeCaseResult ReadNativeGeometry(const NativeRecordView& record, const NativeRecordHead& head,
                                    std::unique_ptr<CVxShape>& out);

// The parallel line and polygon, the bitmap (its pixels from the reader's file) and the composite
// path (built empty: its parts name it). Left null for another code.
NativeCaseResult ReadNativeCompound(const DrawingFileReader& reader, const NativeRecordView& record,
                                    const NativeRecordHead& head, std::unique_ptr<CVxShape>& out);

// A text record (code 40): the record, then its information block, extra-data block and text
// block from the cursor, which stands after the record. The head's information and
// attached-text fields are taken here.
NativeCaseResult ReadNativeText(const DrawingFileReader& reader, const NativeRecordView& record,
                                const NativeRecordHead& head, NativeByteCursor& in, std::unique_ptr<CVxShape>& out);

// The associative dimensions (codes 0x8051 to 0x8058): the record, then its label's block from
// the cursor when the format announces one. Built laid out, with its value text (a centre mark
// without one). Refused when the body is too short, a setting is outside what the dimensions
// know, a centre mark's radius is negative or the label's block does not fit.
bool IsNativeDimensionType(uint16_t type);
NativeCaseResult ReadNativeDimension(const DrawingFileReader& reader, const NativeRecordView& record,
                                     const NativeRecordHead& head, NativeByteCursor& in,
                                     std::unique_ptr<CVxShape>& out);

// The information block at the cursor: its strings into shape (when not null), through the read
// table, as either form wrote them through the write table. False when the
// block runs past the data or a string past the block.
bool ReadNativeInfoBlock(NativeByteCursor& in, CVxShape* shape);
