// Test support for symbol libraries: small shapes, libraries built in a few lines, and shape-list
// blocks as a drawing's copy writes them.
#pragma once

#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/ArchiveTesting.h"
#include "shapes/LongPoint.h"

#include <afx.h>

#include <cstdint>
#include <string>
#include <vector>

class CGradientPack;
class CSymbolLibraryDoc;
class CVxShape;

// A rectangle from (x, y) of w x h points, its extent up to date; named when name is given.
CVxShape* MakeSymbolRect(int x, int y, int w, int h, const char* name = nullptr);
// A linear gradient from first to last colour.
CGradientPack MakeSymbolGradient(COLORREF first, COLORREF last);
// Appends a gradient to the library's table and a borrowed item for it; the item's index.
int AddLibraryGradient(CSymbolLibraryDoc& library, const CGradientPack& gradient);

// An item of a shape list: its index in the source's list and the item's own bytes.
struct ShapeListItem {
    int32_t index;
    Bytes bytes;  // int32 kind and the pattern or gradient
};
// The bytes of a shape list: resolution, scale index, reference (0, 0), the items and the
// shapes (which the caller still owns).
Bytes ShapeListBytes(int32_t resolution, int32_t scaleIndex, const std::vector<ShapeListItem>& items,
                     const std::vector<CVxShape*>& shapes);
// The bytes of a gradient item (kind 2).
Bytes GradientItemBytes(const CGradientPack& gradient);
// A new global block holding the bytes; one byte for none, so that a reader can lock it.
CGlobalBlock GlobalBlock(const Bytes& bytes);
// A library's file bytes, and a library read from them (false when refused).
Bytes LibraryBytes(CSymbolLibraryDoc& library);
bool ReadLibraryBytes(CSymbolLibraryDoc& library, const Bytes& bytes);
// What differs when library is saved, opened again and saved once more: a refusal, another
// symbol count, other bytes; empty when nothing does.
std::string LibraryRoundTripDifferences(CSymbolLibraryDoc& library);
// Shapes of the library's symbols, members of groups included, whose extent is not the one
// their vertices give, as "symbol N".
std::string ExtentsOffTheirVertices(CSymbolLibraryDoc& library);

// Draws every symbol of the library as the library window's preview draws it (one drawing unit a
// pixel, its extent's corner at (5, 5) of a window-sized surface) and at 1/8 and 32 times, as a
// drawing shows it placed. GDI+ must be running.
void PaintSymbols(CSymbolLibraryDoc& library);

// The occurrences of text in the bytes.
int CountText(const Bytes& bytes, const char* text);
