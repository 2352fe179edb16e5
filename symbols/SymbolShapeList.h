// The shape list as a symbol library writes and reads it (the registered "Kestrane Shape List"
// clipboard format): int32 resolution, int32 scale index, the reference point (two int32), int32
// item count and per item its int32 index in the source's list (0 to 511) and the item (int32
// kind, then a pattern for kind 1 or a gradient for kind 2), int32 shape count, then the shapes
// as framework objects. A drawing's copy writes vertex links after these; the library neither
// writes nor reads them.
//
// Blocks come from any program: everything is read and checked before the library changes.
#pragma once

#include <afx.h>

#include "platform/mfc/GlobalBlock.h"

#include <cstdint>

class CArchive;
class CPackedItem;
class CSymLibEntry;
class CSymbolLibraryDoc;

// The block of one symbol: its resolution and scale index, its datum as the reference point,
// the packed items its shape uses (none without withItems) and its shape, in a new shareable
// global block.
CGlobalBlock WriteSymbolShapeList(CSymbolLibraryDoc& library, const CSymLibEntry& entry, bool withItems);

// The symbol a shape-list block makes for the library: one shape, or a new group of all but the
// dimensions, with their area read-outs gone; named by string 1164 when it has no name. Gradient
// items equal to one of the library's map to it; the others are added to the library's items and
// gradient table. Null, with the library unchanged, when no shape is left. A damaged block, an
// item index outside 0 to 511, an unknown item kind or more new gradients than free slots raise
// the archive exception and change nothing. The caller owns the entry; the library does not hold
// it yet.
CSymLibEntry* ReadSymbolShapeList(CSymbolLibraryDoc& library, HGLOBAL block);

// Reads an item's kind and its pattern or gradient into item, which owns what it read. Kinds
// other than 1 and 2, and a pattern whose header the bitmap records would not take back (two
// planes, 2 bits a pixel, a compression), raise the archive exception (badClass).
void ReadSymbolItem(CArchive& ar, CPackedItem& item);
