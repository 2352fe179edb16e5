/*
 * Copies, merges and archives pen records whose value is either a number or an owned bitmap
 * handle. Kind and value change together, because the kind decides whether the value must be
 * deleted. Writing has two paths with one byte layout; reading has a quick path for number values
 * that lie whole in the archive's buffer and a field-by-field path for the rest.
 */
#include "shapes/PenModel.h"

#include "shapes/OwnedBitmap.h"
#include "shapes/ShapeDocument.h"

#include <cstring>

// Starts as a colour pen with value 0, which owns nothing, because TakeKindAndValue assigns over
// an existing record and needs a valid kind and value to replace.
PenModel::PenModel(const PenModel& other)
    : kind(kKindColor), style(other.style), ends(other.ends), width(other.width), value(0),
      opacity(other.opacity) {
    TakeKindAndValue(other);
}

PenModel& PenModel::operator=(const PenModel& other) {
    TakeKindAndValue(other);
    style = other.style;
    ends = other.ends;
    width = other.width;
    opacity = other.opacity;
    return *this;
}

PenModel::~PenModel() {
    if (kind == kKindBitmap) DeleteOwnedBitmap(value);
}

void PenModel::TakeKindAndValue(const PenModel& other) {
    AssignOwnedValue(kind, value, other.kind, other.value);
}

void PenModel::AdoptBitmap(HBITMAP bitmap) {
    AdoptOwnedBitmap(kind, value, bitmap);
}

void PenModel::SetParts(const PenModel& other, uint8_t mask) {
    // Takes the named bits from theirs and keeps the rest of mine: 0x12 and 0x25 under kDashMask
    // give 0x15. Dash, alignment and pen style share one byte, so each may replace only its own
    // bits.
    auto take = [](uint8_t mine, uint8_t theirs, uint8_t bits) {
        return static_cast<uint8_t>((mine & ~bits) | (theirs & bits));
    };
    if (mask & kPartKindValue) TakeKindAndValue(other);
    if (mask & kPartDash) style = take(style, other.style, kDashMask);
    if (mask & kPartFirstMark) ends = take(ends, other.ends, kFirstMarkBits);
    if (mask & kPartLastMark) ends = take(ends, other.ends, kLastMarkBits);
    if (mask & kPartAlignment) style = take(style, other.style, kAlignMask);
    if (mask & kPartWidth) width = other.width;
    if (mask & kPartPenStyle) style = take(style, other.style, kConstantThickness | kButtEnds);
    if (mask & kPartOpacity) opacity = other.opacity;
}

CArchive& AFXAPI operator<<(CArchive& ar, const PenModel& pen) {
    if (pen.kind == kKindBitmap) {
        ar << pen.kind << pen.style << pen.ends << pen.width;
        WriteRecordValue(ar, pen.kind, pen.value);
    } else {
        // The four bytes and a number value as one little-endian 64-bit value, written at once.
        const auto number = static_cast<uint32_t>(static_cast<int32_t>(pen.value));
        // The default pen comes out as the bytes 01 10 00 01 01 00 00 01.
        ar << (uint64_t{pen.kind} | uint64_t{pen.style} << 8 | uint64_t{pen.ends} << 16 | uint64_t{pen.width} << 24 |
               uint64_t{number} << 32);
    }
    if (CShapeDocument::ArchiveVersion(ar) >= 2) ar << pen.opacity;
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, PenModel& pen) {
    const bool withOpacity = CShapeDocument::ArchiveVersion(ar) >= 2;
    // A pen whose value is a number in range (every kind but a bitmap), read over one that owns
    // nothing, is taken in one go when the archive's buffer holds the whole record.
    const size_t whole = withOpacity ? 12 : 8;
    // Peeking consumes nothing, so a record that fails a test here is read from its first byte by
    // the path below. The pen itself must not hold a bitmap, since this path overwrites the value
    // without deleting it.
    if (const BYTE* bytes = ar.PeekBuffered(whole);
        bytes != nullptr && bytes[0] < kKindBitmap && pen.kind != kKindBitmap) {
        int32_t number = 0;
        std::memcpy(&number, bytes + 4, sizeof(number));
        if (IsRecordNumberValid(bytes[0], number)) {
            // A record from before version 2 has no opacity, so the pen's present one goes through
            // SettledOpacity instead.
            int32_t opacity = pen.opacity;
            if (withOpacity) std::memcpy(&opacity, bytes + 8, sizeof(opacity));
            pen.kind = bytes[0];
            pen.style = bytes[1];
            pen.ends = bytes[2];
            pen.width = bytes[3];
            pen.value = number;
            pen.opacity = SettledOpacity(opacity);
            ar.TakeBuffered(whole);
            return ar;
        }
    }
    uint8_t kind = 0, style = 0, ends = 0, width = 0;
    int32_t opacity = pen.opacity;
    ar >> kind >> style >> ends >> width;
    if (kind > kKindBitmap) AfxThrowArchiveException(CArchiveException::badIndex);
    // The value stays in its holder until the last read is done, so an exception while reading the
    // opacity leaves the pen unchanged. Only then is the old bitmap deleted and the new value
    // released into the pen.
    OwnedValue value = ReadRecordValue(ar, kind);
    if (withOpacity) ar >> opacity;
    if (pen.kind == kKindBitmap) DeleteOwnedBitmap(pen.value);
    pen.kind = kind;
    pen.value = value.Release();
    pen.style = style;
    pen.ends = ends;
    pen.width = width;
    pen.opacity = SettledOpacity(opacity);
    return ar;
}
