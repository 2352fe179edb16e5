/*
 * Converts list records between file and native byte order and bounds-checks stored lists;
 * ReadListHead comes first, since ListElements needs its native-order count.
 */
#include "document/formats/NativeLists.h"

#include "shapes/SiblingRecords.h"

#include <cstring>

void SwapListHead(ListHead& head) {
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&head);
    // Runs follow the packed field order, 2+4+2+12+6+4 = 30 bytes, so moving a field means moving
    // its run.
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 1);
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 3);
    SwapLongs(cursor, 1);
}

void SwapBitmapListElement(BitmapListElement& element) {
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&element);
    SwapLongs(cursor, 2);
    // Ends after 10 of the 12 bytes: colour and zero are single bytes.
    SwapShorts(cursor, 1);
}

ListHead MakeListHead(uint16_t listKind, uint16_t count, uint32_t elementSize) {
    ListHead head;
    head.count = count;
    head.elementSize = elementSize;
    head.elementSize2 = elementSize;
    head.listKind = listKind;
    return head;
}

bool ReadListHead(const CheckedSpan& data, ListHead& head) {
    const uint8_t* stored = data.At(0, sizeof(ListHead));
    if (stored == nullptr) return false;
    std::memcpy(&head, stored, sizeof(head));
    SwapListHead(head);
    return true;
}

const uint8_t* ListElements(const CheckedSpan& data, const ListHead& head, uint32_t step) {
    // Widened to 64 bits so a large count times step cannot wrap to a small length.
    return data.At(sizeof(ListHead), uint64_t{head.count} * step);
}
