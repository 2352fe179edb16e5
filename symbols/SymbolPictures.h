// The shapes of symbols pasted from other programs' clipboard forms: a bitmap shape of a DIB or
// of an enhanced metafile played on white (one pixel a drawing unit, at the origin), and a text
// shape of plain text. Each checks its block and answers null, having made nothing, for data it
// cannot use; the caller owns the shape. Its datum is the default one.
#pragma once

#include <afxwin.h>

#include <cstddef>

class CVxShape;

// Largest side in pixels of a pasted picture.
constexpr LONG kMaxSymbolPictureSide = 32767;

// A packed DIB (header, colour table, pixels) as the clipboard holds it.
CVxShape* MakeDibSymbolShape(HGLOBAL dib);
// The picture's frame right and bottom edges (0.01 mm) at the screen's pixels per inch; null
// without area or with a side above kMaxSymbolPictureSide.
CVxShape* MakeMetafileSymbolShape(HENHMETAFILE picture, CDC& screen);
// The characters up to the first zero or the end of the block: tabs become spaces, CR LF a line
// end; the box measured on dc in the default text attributes, widened by 3 points a side.
CVxShape* MakeTextSymbolShape(const char* chars, size_t limit, CDC& dc);
