// Drawings of the older product, Tolvane (.kxt), read into a new empty drawing; the format is
// never written. Every number is little-endian: a 316-byte header of settings and offsets, layer
// records each followed by a block of shape records chained by offsets, and tables of bitmaps,
// fonts, dashes, colours and patterns that the records name by index.
//
// Nothing in the file is trusted: every offset, size and count is checked against the file and
// its block, a record chain that comes back to a record already met is a damaged file, and a
// short read or anything out of bounds refuses the whole file (the caller closes the drawing).
// Shape kinds the format does not define, unknown codes of circles, arcs and rounded
// rectangles, bitmaps flagged unusable or too large, attached texts without a fitting owner are
// skipped as records.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afx.h>

#include <cstddef>
#include <cstdint>

class CFile;
class CKestraneDoc;

// Reads the file's bytes into doc (a new drawing with its one empty layer); refused when the
// file is no Tolvane drawing (kNotThisFormat), is damaged (kDamaged), or holds a picture that
// could not be made one the drawing files hold (kTooLarge). A refused drawing may hold part of the
// file: the caller closes it. Pictures wider than the drawing files hold at any depth are scaled
// down to the widest they hold; picturesScaled, when given, receives how many were.
ReadOutcome ReadTolvaneDrawing(CKestraneDoc& doc, const uint8_t* bytes, size_t size, int* picturesScaled = nullptr);
// The same for the open file, read whole from its start; refused as kCannotRead when its bytes
// will not come.
ReadOutcome ReadTolvaneFile(CKestraneDoc& doc, CFile& file, int* picturesScaled = nullptr);
// The same for the file at path; refused as kCannotRead when it cannot be opened.
ReadOutcome ReadOldestDrawing(CKestraneDoc& doc, LPCSTR path, int* picturesScaled = nullptr);
