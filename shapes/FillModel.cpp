/*
 * Manages a fill record whose value may be a bitmap handle it owns, so copying, moving, destroying
 * and reading each settle who deletes that handle. Copies go through TakeKindAndValue, moves empty
 * the source, and the archive reader builds the new value aside before it replaces the old one.
 * Opacity is plain data and is handled separately.
 */
#include "shapes/FillModel.h"

#include "shapes/OwnedBitmap.h"
#include "shapes/ShapeDocument.h"

namespace {

// Version-1 documents keep fill patterns above the 71 built-in ones as a number; the bitmap
// is the document's pattern entry of that number.
constexpr int32_t kOldBuiltInPatterns = 71;

}  // namespace

// The record starts as no fill so that the assignment helper finds no old bitmap to delete.
FillModel::FillModel(const FillModel& other) : kind(kKindNone), value(0), opacity(other.opacity) {
    TakeKindAndValue(other);
}

FillModel& FillModel::operator=(const FillModel& other) {
    TakeKindAndValue(other);
    opacity = other.opacity;
    return *this;
}

FillModel& FillModel::operator=(FillModel&& other) noexcept {
    // Without this test a self-move would delete the bitmap and then clear its own record.
    if (this != &other) {
        if (kind == kKindBitmap) DeleteOwnedBitmap(value);
        kind = other.kind;
        value = other.value;
        opacity = other.opacity;
        other.kind = kKindNone;
        other.value = 0;
    }
    return *this;
}

FillModel::~FillModel() {
    if (kind == kKindBitmap) DeleteOwnedBitmap(value);
}

void FillModel::TakeKindAndValue(const FillModel& other) {
    AssignOwnedValue(kind, value, other.kind, other.value);
}

void FillModel::AdoptBitmap(HBITMAP bitmap) {
    AdoptOwnedBitmap(kind, value, bitmap);
}

void FillModel::SetParts(const FillModel& other, uint8_t mask) {
    if (mask & kPartKindValue) TakeKindAndValue(other);
    if (mask & kPartOpacity) opacity = other.opacity;
}

CArchive& AFXAPI operator<<(CArchive& ar, const FillModel& fill) {
    ar << fill.kind;
    WriteRecordValue(ar, fill.kind, fill.value);
    if (CShapeDocument::ArchiveVersion(ar) >= 2) ar << fill.opacity;
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, FillModel& fill) {
    // Read into a local, so an unknown kind throws with the fill unchanged.
    uint8_t kind = 0;
    ar >> kind;
    if (kind > kKindBitmap) AfxThrowArchiveException(CArchiveException::badIndex);
    OwnedValue value = ReadRecordValue(ar, kind);
    const int32_t version = CShapeDocument::ArchiveVersion(ar);
    // In version 1, value 71 stays a packed index, while 72 becomes a bitmap made from document
    // entry 72.
    if (version <= 1 && kind == kKindPacked && value.Value() > kOldBuiltInPatterns) {
        const intptr_t index = value.Value();
        if (index >= CShapeDocument::kTableSize) AfxThrowArchiveException(CArchiveException::badIndex);
        const CShapeDocument* doc = CShapeDocument::FromArchive(ar);
        HBITMAP bitmap = doc != nullptr ? doc->CreatePatternBitmap(static_cast<int>(index)) : nullptr;
        value.Reset(kKindBitmap, reinterpret_cast<intptr_t>(bitmap));
    }
    // Older archives store no opacity, so the fill's present one goes on through SettledOpacity.
    int32_t opacity = fill.opacity;
    if (version >= 2) ar >> opacity;
    if (fill.kind == kKindBitmap) DeleteOwnedBitmap(fill.value);
    fill.kind = value.Kind();
    fill.value = value.Release();
    fill.opacity = SettledOpacity(opacity);
    return ar;
}
