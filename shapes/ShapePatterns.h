// What the colours and patterns of pens and fills become around loading and saving, shared by
// every shape that carries them (its pen, its fill, the band fill of parallel shapes).
//
// Loading binds values to the document: palette-index colours become the RGB of that entry, and
// (when asked) pen pattern numbers beyond the built-in patterns become owned bitmaps. Saving
// turns owned bitmaps into entries of the document's tables and renumbers table indexes through
// the writer's index map; loading turns the file's item numbers back.
//
// Indexes are untrusted: a value outside the used-flag array, the index map, the item list or the
// pattern table raises the archive exception (badIndex) and leaves the value as it was.
#pragma once

#include <afxwin.h>

#include <cstdint>

class CByteArray;
class CDWordArray;
class CPackedItem;
class CShapeDocument;
struct FillModel;
struct PenModel;

// Pattern numbers up to this are the built-in patterns that pens keep as numbers.
inline constexpr int kBuiltInPenPatterns = 70;

// A palette-index colour (bit 0x01000000) becomes the RGB of that entry; others stay.
void BindColourToDocument(uint8_t kind, intptr_t& value, const CShapeDocument& document);
// The colour, then with convert a kind-2 pen above the built-in patterns becomes kind 3 with a
// bitmap of the document's pattern entry of that number.
void BindPenToDocument(PenModel& pen, const CShapeDocument& document, uint8_t convert);

// A kind-2 value marks its pattern as used.
void MarkUsedPattern(uint8_t kind, intptr_t value, CByteArray& used);
// Kind 2: value = map[value]. A pen bitmap (kind 3) becomes kind 2 naming the pattern entry that
// holds its picture, found or added (the bitmap is deleted).
void PenPatternsToIndexes(PenModel& pen, CShapeDocument& document, const CDWordArray& map);
// The same for a fill, whose bitmap becomes kind 2 naming a pattern item of the document.
void FillPatternsToIndexes(FillModel& fill, CShapeDocument& document, const CDWordArray& map);
// A kind-2 value naming item i of the loaded items: a pattern item makes it kind 3 with a bitmap
// of the item's pattern, a gradient item keeps kind 2 with value map[i].
void ItemIndexToPattern(uint8_t& kind, intptr_t& value, const CPackedItem* items, int itemCount,
                        const CDWordArray& map);
