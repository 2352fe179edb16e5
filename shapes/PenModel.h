// The outline pen of a shape or of the document's current attributes: a value record copied by
// value, merged under a mask, and archived.
//
// Kind 1 is a colour (bit 0x01000000 set: an index into the document's palette, low byte;
// otherwise RGB), kind 2 the index of a document pattern entry (in files and while saving),
// kind 3 a pattern bitmap that the record owns: copies duplicate it, destruction deletes it.
// The value holds a bitmap handle for kind 3, so it is pointer-wide; for the other kinds it
// holds a 32-bit value.
#pragma once

#include "shapes/FixedGeometry.h"

#include "shapes/OwnedBitmap.h"

#include <afx.h>

#include <cstdint>

struct PenModel {
    // Style bits.
    static constexpr uint8_t kDashMask = 0x0F;
    static constexpr uint8_t kAlignMask = 0x30;   // a PenAlignment
    static constexpr uint8_t kConstantThickness = 0x40;
    static constexpr uint8_t kButtEnds = 0x80;
    // Width codes that are fractions of a point; any other code is (code & 0x1F) points.
    static constexpr uint8_t kWidthQuarter = 129;      // 0.24 point
    static constexpr uint8_t kWidthHalf = 161;         // 0.5 point
    static constexpr uint8_t kWidthThreeQuarter = 193; // 0.75 point
    // The width codes of the line-width menu's eleven items, top to bottom.
    static constexpr uint8_t kMenuWidthCodes[11] = {
        kWidthQuarter, kWidthHalf, kWidthThreeQuarter, 1, 2, 3, 5, 7, 9, 11, 13};
    // End marks: bits 0-3 of ends hold the mark at the first point, bits 4-7 the one at the last.
    static constexpr uint8_t kFirstMarkBits = 0x0F;
    static constexpr uint8_t kLastMarkBits = 0xF0;

    // The parts SetParts copies; a mask is any combination of them.
    enum Part : uint8_t {
        kPartKindValue = 0x01,  // kind and value
        kPartDash = 0x02,       // style bits 0-3
        kPartFirstMark = 0x04,  // ends bits 0-3
        kPartLastMark = 0x08,   // ends bits 4-7
        kPartAlignment = 0x10,  // style bits 4-5
        kPartWidth = 0x20,
        kPartPenStyle = 0x40,  // style bits 6-7
        kPartOpacity = 0x80,
    };
    static constexpr uint8_t kPartMarks = kPartFirstMark | kPartLastMark;
    static constexpr uint8_t kAllParts = 0xFF;
    // What a piece cut from a shape takes: everything but the end marks.
    static constexpr uint8_t kPartsWithoutMarks = kAllParts & ~kPartMarks;

    uint8_t kind = kKindColor;
    uint8_t style = 0x10;
    uint8_t ends = 0;     // bits 0-3 mark at the first point, 4-7 at the last
    uint8_t width = 1;
    intptr_t value = 0x01000001;
    int32_t opacity = 255;

    PenModel() = default;
    PenModel(const PenModel& other);
    // The other's bitmap is duplicated before this record's own is deleted (self-assignment safe).
    PenModel& operator=(const PenModel& other);
    ~PenModel();

    // Copies only the parts (Part) the mask names.
    void SetParts(const PenModel& other, uint8_t mask);

    int FirstMark() const { return ends & kFirstMarkBits; }
    int LastMark() const { return (ends & kLastMarkBits) >> 4; }
    // The ends byte of a first and a last mark (each taken modulo 16).
    static constexpr uint8_t PackedMarks(int first, int last) {
        return static_cast<uint8_t>((first & kFirstMarkBits) | ((last << 4) & kLastMarkBits));
    }

    bool IsRoundPen() const { return (style & (kConstantThickness | kButtEnds)) == kConstantThickness; }
    void SetBladePen() { style |= kConstantThickness | kButtEnds; }
    void SetRoundPen() { style = static_cast<uint8_t>((style | kConstantThickness) & ~kButtEnds); }

    int Alignment() const { return (style & kAlignMask) >> 4; }
    // The owned bitmap of a kind-3 pen, else null.
    HBITMAP GetBitmap() const { return kind == kKindBitmap ? reinterpret_cast<HBITMAP>(value) : nullptr; }
    // Makes the pen kind 3 with this bitmap, which it now owns (the old one is deleted).
    void AdoptBitmap(HBITMAP bitmap);

private:
    void TakeKindAndValue(const PenModel& other);
};

// Archive form: kind, style, ends, width (bytes); the bitmap as a DIB for kind 3, else the
// value (int32); opacity (int32) only from document version 2.
CArchive& AFXAPI operator<<(CArchive& ar, const PenModel& pen);
CArchive& AFXAPI operator>>(CArchive& ar, PenModel& pen);
