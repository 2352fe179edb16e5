// Windows bitmap files opened, imported with Import... or dropped: held as a DIB section of the
// file's own depth (BitmapFileRows.h says which). The file's headers are checked against its
// length first (CheckBitmapFile) and its rows then read from it a piece at a time.
#pragma once

#include "document/formats/PictureRoom.h"
#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstddef>
#include <cstdint>

// The bitmap (the caller's) and its size in pixels; null with the reason when refused: the
// check's reasons, cannot read when the rows do not come, too large for rows wider than a
// drawing file holds or a section that cannot be made.
struct LoadedBitmapFile {
    HBITMAP bitmap = nullptr;
    SIZE size{0, 0};
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kDamaged);
};
LoadedBitmapFile LoadBitmapFile(LPCSTR path);
// The same for a file already open, read from its start; a size room refuses is refused from the
// headers, before the rows are read.
LoadedBitmapFile LoadBitmapFile(CFile& file, const PictureRoom& room = {});
// A packed bitmap, as the clipboard's CF_DIB holds one (its header, masks and colour table, then
// its rows), read as the file holding it is read, at any width: the caller fits a picture wider
// than a drawing file's rows to them. The block is only read.
LoadedBitmapFile LoadPackedBitmap(const uint8_t* block, size_t size);
