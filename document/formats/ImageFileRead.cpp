#include "document/formats/ImageFileRead.h"

#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/TiffReader.h"
#include "document/formats/WindowsBitmapFile.h"
#include "resources/resource.h"

namespace {

ImageFileRead ImportImage(CFile& file, ImageFileRead read) {
    const ImportedImage image = LoadImageFile(file);
    read.outcome = image.outcome;
    if (image.bitmap == nullptr) {
        // Without the image library no picture comes in: the user is told which library.
        if (!ImageLibraryLoaded()) {
            read.outcome = ReadOutcome::Refused(ReadRefusal::kUnsupported);
            read.message = IDS_IMAGE_LIBRARY_MISSING;
            read.messageArgument = ImageLibraryName();
        }
        return read;
    }
    read.bitmap = image.bitmap;
    BITMAP info{};
    if (::GetObjectA(image.bitmap, sizeof(info), &info) != 0) read.size = {info.bmWidth, info.bmHeight};
    read.scaledDown = image.scaledDown;
    read.message = 0;
    return read;
}

// The room of a picture placed so, as its reader asks for it.
PictureRoom RoomPlaced(const PlacementRoom& room, bool displayPixels) {
    if (!room) return {};
    return [&room, displayPixels](SIZE pixels) { return room(pixels, displayPixels); };
}

ImageFileRead Import(CFile& file, ImageFileRead read, const PlacementRoom& room) {
    switch (read.kind) {
    case DrawingFileKind::kBitmap: {
        const LoadedBitmapFile loaded = LoadBitmapFile(file, RoomPlaced(room, true));
        read.outcome = loaded.outcome;
        if (loaded.outcome.Reason() == ReadRefusal::kNoRoom) read.message = IDS_IMAGE_NO_ROOM;
        if (!loaded.outcome.IsRead()) return read;
        read.bitmap = loaded.bitmap;
        read.size = loaded.size;
        read.displayPixels = true;
        break;
    }
    case DrawingFileKind::kTiff: {
        file.SeekToBegin();
        const TiffImage image = ReadTiffImage(file, TiffHeldDepth::kOwn, RoomPlaced(room, false));
        read.outcome = image.outcome;
        if (!image.outcome.IsRead()) {
            // A TIFF image is refused in its own words, naming the file, unless it is sound and
            // only has no room where it goes.
            read.message = image.outcome.Reason() == ReadRefusal::kNoRoom ? IDS_IMAGE_NO_ROOM : IDS_TIFF_NOT_IMPORTED;
            return read;
        }
        read.bitmap = image.bitmap;
        read.size = {image.width, image.height};
        break;
    }
    case DrawingFileKind::kPng:
    case DrawingFileKind::kJpeg:
        // A picture Import Image reads: the user learns which command takes it.
        read.outcome = ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
        read.message = IDS_IMAGE_IMPORT_IMAGE_ONLY;
        return read;
    default: read.outcome = ReadOutcome::Refused(ReadRefusal::kNotThisFormat); return read;
    }
    read.message = 0;
    return read;
}

}  // namespace

ImageFileRead ReadImageFile(CFile& file, ImageImport how, const PlacementRoom& room) {
    ImageFileRead read;
    read.kind = IdentifyDrawingFile(file).kind;
    read.message = IDS_IMAGE_NOT_IMPORTED;
    read.messageArgument = file.GetFilePath();
    try {
        return how == ImageImport::kImportImage ? ImportImage(file, read) : Import(file, read, room);
    } catch (CException* e) {
        // A file whose bytes stop coming is a picture that did not come in like any other.
        e->Delete();
        read.outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        return read;
    }
}

ImageFileRead ReadImageFile(LPCSTR path, ImageImport how, const PlacementRoom& room) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        ImageFileRead refused;
        refused.outcome = ReadOutcome::Refused(ReadRefusal::kCannotRead);
        refused.message = IDS_IMAGE_NOT_IMPORTED;
        refused.messageArgument = path;
        return refused;
    }
    return ReadImageFile(file, how, room);
}

bool OpensAsDrawing(DrawingFileKind kind) {
    switch (kind) {
    case DrawingFileKind::kNative:
    case DrawingFileKind::kSibling:
    case DrawingFileKind::kTolvane:
    case DrawingFileKind::kArchive:
    case DrawingFileKind::kSymbolLibrary: return true;
    default: return false;
    }
}
