// Windows bitmap files opened, imported with Import... or dropped: loaded by the system's loader
// as a DIB section of the file's own depth. The loader copies the rows the header states from
// wherever it says, past the end of a cut file, so the file's bytes are checked first
// (CheckBitmapFile) and the loader never sees a file that fails.
#pragma once

#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

// The bitmap (the caller's) and its size in pixels; null with the reason when refused: the
// check's reasons, damaged when the loader refuses, too large for rows wider than a drawing
// file holds.
struct LoadedBitmapFile {
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
};
LoadedBitmapFile LoadBitmapFile(LPCSTR path);
// The same for a file already open: its bytes are checked from it; the system's loader reads it
// again by its path.
LoadedBitmapFile LoadBitmapFile(CFile& file);
