/*
 * Rewrites the kind and value of a pen or fill in place, switching between an owned bitmap and a
 * table number. Kind tells how value is read, so the two change together, and a kind that a
 * function does not handle passes through untouched. Numbers are checked before they index
 * anything, and a refusal throws before kind or value has changed.
 */
#include "shapes/ShapePatterns.h"

#include "shapes/FillModel.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/PenModel.h"
#include "shapes/ShapeDocument.h"

#include <afxcoll.h>

namespace {

[[noreturn]] void RefuseIndex() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// map[value], refusing a value outside the map.
intptr_t Mapped(const CDWordArray& map, intptr_t value) {
    if (value < 0 || value >= map.GetSize()) RefuseIndex();
    return static_cast<intptr_t>(map[static_cast<INT_PTR>(value)]);
}

// Makes the value kind 2 with the index, deleting the bitmap it held.
void BecomeIndex(uint8_t& kind, intptr_t& value, int index) {
    // The picture must be in the document's table before this runs: the handle in value is dead
    // after the delete and overwritten next.
    if (kind == kKindBitmap) DeleteOwnedBitmap(value);
    kind = kKindPacked;
    value = index;
}

}  // namespace

void BindColourToDocument(uint8_t kind, intptr_t& value, const CShapeDocument& document) {
    if (kind != kKindColor || (value & kPaletteIndexFlag) == 0) return;
    value = static_cast<intptr_t>(document.ResolveColor(static_cast<COLORREF>(value)));
}

void BindPenToDocument(PenModel& pen, const CShapeDocument& document, uint8_t convert) {
    BindColourToDocument(pen.kind, pen.value, document);
    // With convert set, pattern 70 stays a number, while 71 goes on to the table check.
    if (convert == 0 || pen.kind != kKindPacked || pen.value <= kBuiltInPenPatterns) return;
    if (pen.value >= CShapeDocument::kTableSize) RefuseIndex();
    HBITMAP bitmap = document.CreatePatternBitmap(static_cast<int>(pen.value));
    // An empty entry has no picture to take: the number names nothing.
    if (bitmap == nullptr) RefuseIndex();
    pen.AdoptBitmap(bitmap);
}

void MarkUsedPattern(uint8_t kind, intptr_t value, CByteArray& used) {
    if (kind != kKindPacked) return;
    // The size itself is already outside: with 3 flags, 2 is the last value accepted.
    if (value < 0 || value >= used.GetSize()) RefuseIndex();
    used[static_cast<INT_PTR>(value)] = 1;
}

void PenPatternsToIndexes(PenModel& pen, CShapeDocument& document, const CDWordArray& map) {
    if (pen.kind == kKindPacked) {
        pen.value = Mapped(map, pen.value);
    } else if (pen.kind == kKindBitmap) {
        // The index returned already names the document's own entry, so it does not go through
        // map. The pen keeps its bitmap until the index is known.
        const int index = document.FindOrAddPattern(pen.GetBitmap());
        BecomeIndex(pen.kind, pen.value, index);
    }
}

void FillPatternsToIndexes(FillModel& fill, CShapeDocument& document, const CDWordArray& map) {
    if (fill.kind == kKindPacked) {
        fill.value = Mapped(map, fill.value);
    } else if (fill.kind == kKindBitmap) {
        const int index = document.FindOrAddPatternItem(fill.GetBitmap());
        BecomeIndex(fill.kind, fill.value, index);
    }
}

void ItemIndexToPattern(uint8_t& kind, intptr_t& value, const CPackedItem* items, int itemCount,
                        const CDWordArray& map) {
    if (kind != kKindPacked) return;
    if (value < 0 || value >= itemCount) RefuseIndex();
    const CPackedItem& item = items[value];
    if (CPackedDIB* pattern = item.GetPattern()) {
        HBITMAP bitmap = pattern->CreateBitmap();
        if (bitmap == nullptr) RefuseIndex();
        AdoptOwnedBitmap(kind, value, bitmap);
    } else if (item.GetGradient() != nullptr) {
        // Nothing ties the map's length to itemCount, so the number is checked again, this time
        // against the map.
        value = Mapped(map, value);
    } else {
        RefuseIndex();
    }
}
