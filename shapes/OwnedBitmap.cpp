/*
 * Copies, replaces, stores and loads a value whose meaning depends on the kind beside it, either a
 * plain number or an owned bitmap handle held as an integer. Kind and value therefore change
 * together, and the old kind decides whether the old value must be deleted. Loaded values travel
 * in an OwnedValue, which frees a refused bitmap as the exception unwinds.
 */
#include "shapes/OwnedBitmap.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/PatternSize.h"
#include "shapes/ShapeDocument.h"

void DeleteOwnedBitmap(intptr_t value) {
    if (value != 0) DeleteObject(reinterpret_cast<HGDIOBJ>(value));
}

intptr_t DuplicateOwnedBitmap(intptr_t value) {
    if (value == 0) return 0;
    HBITMAP copy = CopyBitmapToDIBSection(reinterpret_cast<HBITMAP>(value));
    // A record never silently loses its picture: a bitmap that cannot be duplicated (no DIB
    // section, or no memory for one) refuses the copy.
    if (copy == nullptr) AfxThrowInvalidArgException();
    return reinterpret_cast<intptr_t>(copy);
}

void AssignOwnedValue(uint8_t& kind, intptr_t& value, uint8_t fromKind, intptr_t fromValue) {
    // Duplication can throw, so it comes first, while the record is still unchanged.
    const intptr_t newValue = fromKind == kKindBitmap ? DuplicateOwnedBitmap(fromValue) : fromValue;
    if (kind == kKindBitmap) DeleteOwnedBitmap(value);
    kind = fromKind;
    value = newValue;
}

void AdoptOwnedBitmap(uint8_t& kind, intptr_t& value, HBITMAP bitmap) {
    // The bitmap passed in must not be the one already held, which is deleted here.
    if (kind == kKindBitmap) DeleteOwnedBitmap(value);
    kind = kKindBitmap;
    value = reinterpret_cast<intptr_t>(bitmap);
}

void WriteRecordValue(CArchive& ar, uint8_t kind, intptr_t value) {
    if (kind == kKindBitmap) {
        WriteDIBToArchive(ar, reinterpret_cast<HBITMAP>(value));
    } else {
        ar << static_cast<int32_t>(value);
    }
}

OwnedValue::~OwnedValue() {
    if (m_kind == kKindBitmap) DeleteOwnedBitmap(m_value);
}

void OwnedValue::Reset(uint8_t kind, intptr_t value) {
    if (m_kind == kKindBitmap) DeleteOwnedBitmap(m_value);
    m_kind = kind;
    m_value = value;
}

OwnedValue ReadRecordValue(CArchive& ar, uint8_t kind) {
    if (kind == kKindBitmap) {
        OwnedValue bitmap(kind, reinterpret_cast<intptr_t>(ReadDIBFromArchive(ar)));
        // Saving makes a pattern of the bitmap: one no pattern may be is refused here, not there.
        BITMAP info{};
        // GetObject also returns 0 for a null handle, so a bitmap that could not be made is
        // refused here too.
        if (::GetObjectA(reinterpret_cast<HBITMAP>(bitmap.Value()), sizeof(info), &info) == 0 ||
            !IsPatternSize(info.bmWidth, info.bmHeight)) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        return bitmap;
    }
    int32_t value = 0;
    ar >> value;
    // A packed index equal to kTableSize is refused, one less is accepted.
    if (!IsRecordNumberValid(kind, value)) AfxThrowArchiveException(CArchiveException::badIndex);
    return OwnedValue(kind, value);
}
