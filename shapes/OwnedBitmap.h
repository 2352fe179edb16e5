// The value field of pen and fill records: what it holds depends on the record's kind, and for
// a bitmap it holds a bitmap handle that the record owns. These helpers duplicate, delete, write
// and read such values in one place.
#pragma once

#include "shapes/ShapeDocument.h"

#include <afx.h>

#include <cstdint>

// The kinds of pen and fill records (the numbers files store).
enum ValueKind : uint8_t {
    kKindNone = 0,    // no fill, no pen
    kKindColor = 1,   // a colour: RGB, or a palette index with bit 0x01000000
    kKindPacked = 2,  // an index into the document's packed items (pattern entries in files)
    kKindBitmap = 3,  // a pattern bitmap the record owns
};

// Deletes the bitmap a kind-3 value holds (nothing for a null handle).
void DeleteOwnedBitmap(intptr_t value);
// A duplicate of the bitmap a kind-3 value holds; null stays null.
intptr_t DuplicateOwnedBitmap(intptr_t value);
// Gives a record's kind and value those of another record: the other's bitmap is duplicated
// before the record's own is deleted (self-assignment safe).
void AssignOwnedValue(uint8_t& kind, intptr_t& value, uint8_t fromKind, intptr_t fromValue);
// Makes a record kind 3 with this bitmap, which it now owns (the old one is deleted).
void AdoptOwnedBitmap(uint8_t& kind, intptr_t& value, HBITMAP bitmap);

// Writes the value field: the bitmap as a DIB for kind 3, else the value as int32.
void WriteRecordValue(CArchive& ar, uint8_t kind, intptr_t value);

// A value read from an archive; a bitmap it holds is deleted unless released to a record.
class OwnedValue {
public:
    OwnedValue(uint8_t kind, intptr_t value) : m_kind(kind), m_value(value) {}
    ~OwnedValue();
    OwnedValue(OwnedValue&& other) noexcept : m_kind(other.m_kind), m_value(other.m_value) { other.m_kind = kKindNone; }
    OwnedValue(const OwnedValue&) = delete;
    OwnedValue& operator=(const OwnedValue&) = delete;
    OwnedValue& operator=(OwnedValue&&) = delete;

    uint8_t Kind() const { return m_kind; }
    intptr_t Value() const { return m_value; }
    // Holds another value; a bitmap held so far is deleted.
    void Reset(uint8_t kind, intptr_t value);
    intptr_t Release() {
        m_kind = kKindNone;
        return m_value;
    }

private:
    uint8_t m_kind;
    intptr_t m_value;
};

// Reads the value field of a record of that kind.
OwnedValue ReadRecordValue(CArchive& ar, uint8_t kind);
// Whether a number read as the value field of a record of a kind other than 3 can stand: a
// pattern position past the tables names nothing, and no drawing file could number it.
inline bool IsRecordNumberValid(uint8_t kind, int32_t number) {
    return kind != kKindPacked || number < CShapeDocument::kTableSize;
}

// A pen's or fill's opacity runs from 0 (transparent) to 255 (opaque). A stored one outside (a
// damaged file's) is read as the nearer end, which every form holds and gives back alike.
inline int32_t SettledOpacity(int32_t opacity) { return opacity < 0 ? 0 : opacity > 255 ? 255 : opacity; }
