// The fill of a shape, of a parallel band or of the document's current attributes: a value
// record copied by value, merged under a mask, and archived.
//
// Kind 0 is no fill, 1 a colour, 2 the index of a packed item of the document (a gradient while
// the document is open; a pattern or a gradient in files and while saving), 3 a pattern bitmap
// that the record owns (duplicated on copy, deleted with the record). The value is pointer-wide
// so that it can hold the bitmap handle of kind 3.
#pragma once

#include "shapes/OwnedBitmap.h"

#include <afx.h>

#include <cstdint>

struct FillModel {
    uint8_t kind = kKindNone;
    intptr_t value = 0;
    int32_t opacity = 255;

    FillModel() = default;
    // For kind 3, v is a bitmap handle that the record takes over.
    FillModel(uint8_t k, intptr_t v, int32_t o = 255) : kind(k), value(v), opacity(o) {}
    FillModel(const FillModel& other);
    // The other's bitmap is duplicated before this record's own is deleted (self-assignment safe).
    FillModel& operator=(const FillModel& other);
    // Moves hand an owned bitmap over; the source is left as no fill.
    FillModel(FillModel&& other) noexcept : kind(other.kind), value(other.value), opacity(other.opacity) {
        other.kind = kKindNone;
        other.value = 0;
    }
    FillModel& operator=(FillModel&& other) noexcept;
    ~FillModel();

    // The parts SetParts copies; a mask is any combination of them.
    enum Part : uint8_t {
        kPartKindValue = 0x01,
        kPartOpacity = 0x02,
    };
    // Copies only the parts (Part) the mask names.
    void SetParts(const FillModel& other, uint8_t mask);

    HBITMAP GetBitmap() const { return kind == kKindBitmap ? reinterpret_cast<HBITMAP>(value) : nullptr; }
    // Makes the fill kind 3 with this bitmap, which it now owns (the old one is deleted).
    void AdoptBitmap(HBITMAP bitmap);

private:
    void TakeKindAndValue(const FillModel& other);
};

// Archive form: kind (byte); the bitmap as a DIB for kind 3, else the value (int32); opacity
// (int32) only from document version 2. Reading a document of version 1 or lower turns a kind-2
// fill with a value above 71 into a kind-3 fill holding the document's pattern of that number.
CArchive& AFXAPI operator<<(CArchive& ar, const FillModel& fill);
CArchive& AFXAPI operator>>(CArchive& ar, FillModel& fill);
