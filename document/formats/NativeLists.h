// The lists of a native drawing file's resources: a list head, then its elements. Layouts are
// big-endian in the file; the records are held in native order and converted in place by their
// Swap routines (both directions). "BITL" 0 lists the pixel blocks, one element each.
#pragma once

#include "document/formats/CheckedBytes.h"

#include <afx.h>

#include <cstdint>

#pragma pack(push, 1)
struct ListHead {
    uint16_t ownId = 0;
    uint32_t ownType = 0;
    uint16_t count = 0;
    uint32_t elementSize = 0;
    uint32_t twelve = 0;
    uint32_t elementSize2 = 0;
    uint16_t zero = 0;
    uint16_t listKind = 0;  // "LAYI" 16, "BITL" 4, "VIEW" 30, "PATL" 6
    uint16_t elementId = 0;
    uint32_t elementType = 0;
};
static_assert(sizeof(ListHead) == 30, "a list head is 30 bytes");

struct BitmapListElement {
    uint32_t offset = 0;
    uint32_t length = 0;  // the pixel block, its leading length included
    uint16_t one = 1;
    uint8_t colour = 1;   // 1 a colour pixel block, 0 a one-bit block
    uint8_t zero = 0;
};
static_assert(sizeof(BitmapListElement) == 12, "a bitmap list element is 12 bytes");
#pragma pack(pop)

void SwapListHead(ListHead& head);
void SwapBitmapListElement(BitmapListElement& element);

// Writes a record in the file's byte order (a copy of it, swapped).
template <typename Record>
void WriteSwapped(CFile& file, Record record, void (*swap)(Record&)) {
    swap(record);
    file.Write(&record, sizeof(record));
}

// A list head of count elements of elementSize bytes, in the shared form.
ListHead MakeListHead(uint16_t listKind, uint16_t count, uint32_t elementSize);
// The head of a stored list in native order; false when the data is shorter than a head.
bool ReadListHead(const CheckedSpan& data, ListHead& head);
// The head's count of elements of step bytes after it, or null when they run past the data.
const uint8_t* ListElements(const CheckedSpan& data, const ListHead& head, uint32_t step);
