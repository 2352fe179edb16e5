// ReadImageFile: a picture file brought into a drawing by Import Image, Import... or a drop onto
// it, read from the file already open. What the file is, IdentifyDrawingFile tells (its bytes
// first, its name only where they cannot), for every route alike, and so is a Windows bitmap's
// rows (BitmapFileRows.h). Import Image reads Windows bitmaps in 32 bits, PNG and JPEG pictures
// through the image library and TIFF images through the program's own reader, a pixel a drawing
// unit, narrowed to what a drawing file holds (LoadImageFile); Import... and a drop read Windows
// bitmaps at the file's own depth, placed one display pixel a pixel at the zoom, and TIFF images
// by the program's own reader, a pixel a drawing unit; a PNG or JPEG picture they refuse in words
// that send the user to Import Image. The sizes and the memory each reader refuses are its own.
// Import... and a drop are told the room there is where the picture goes: a picture without room
// there is refused from its file's header, before its pixels are read, in words that say so.
// Nothing is shown: a refusal comes back with the one message its caller gives for it, naming
// the file.
#pragma once

#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/PictureRoom.h"
#include "document/formats/ReadOutcome.h"

#include <afxwin.h>

#include <cstdint>
#include <functional>

enum class ImageImport : uint8_t {
    kImportImage,  // Import Image
    kImport,       // Import... and files dropped on a drawing
};

struct ImageFileRead {
    DrawingFileKind kind = DrawingFileKind::kUnknown;  // what the file is
    HBITMAP bitmap = nullptr;                          // the caller's; null when refused
    SIZE size{0, 0};                                   // in pixels
    bool displayPixels = false;  // placed one display pixel a pixel, else one drawing unit a pixel
    bool scaledDown = false;     // narrowed to the widest a drawing file holds
    ReadOutcome outcome = ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    // A refusal's message: a string id formatted with messageArgument (the file's path, or the
    // name of the image library that is missing).
    UINT message = 0;
    CString messageArgument;
};

// The room where a picture goes, for Import... and a drop: kNone when a picture of pixels placed
// so (one display pixel a pixel, else one drawing unit) fits there, else the refusal. An empty
// one takes every size.
using PlacementRoom = std::function<ReadRefusal(SIZE pixels, bool displayPixels)>;

// The picture of file, as how reads pictures, where room says.
ImageFileRead ReadImageFile(CFile& file, ImageImport how, const PlacementRoom& room = {});
// The same of the file at path, opened once here; a file that will not open is refused naming it.
ImageFileRead ReadImageFile(LPCSTR path, ImageImport how, const PlacementRoom& room = {});

// Whether a file of the kind is a drawing of its own (a drawing form, stationery, a symbol
// library): what File > Open opens, and no picture.
bool OpensAsDrawing(DrawingFileKind kind);
