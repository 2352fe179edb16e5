// A picture file brought into a drawing: told by its bytes for every route, read from the one
// open file, refused with the one message its caller gives.
#include "document/formats/ImageFileRead.h"

#include "document/testing/TestFiles.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>

namespace {

// One file and what reading it must give. The bytes are written under a name that may contradict
// them, so that a case can show which of the two decides the kind. A message of 0 stands for a
// picture that was read; size and displayPixels are compared for those cases alone.
struct PictureCase {
    const char* name;
    const char* file;
    std::string bytes;
    ImageImport how;
    DrawingFileKind kind;
    bool read;
    SIZE size;           // of a picture read
    bool displayPixels;  // of a picture read
    UINT message;        // of a refusal, naming the file
};

// Writes each case to a real file and reads it back by path. The same bitmap bytes appear under
// both routes, because Import... must set displayPixels and Import Image must leave it false. The
// broken TIFF image is built with an explicit length of 7, since its text holds null bytes that
// would otherwise end it early; it stops one byte short of the 8-byte header. In "BM not really"
// the reserved words, bytes 6 to 9, hold " rea" instead of zeros.
TEST(ReadImageFile, EveryRouteTakesAFileAsItsBytesTellAndNamesWhatItRefuses) {
    TempFolder folder;
    const PictureCase cases[] = {
        {"a bitmap named as a TIFF image", "photo.tif", BitmapFileBytes(6, 4), ImageImport::kImport,
         DrawingFileKind::kBitmap, true, {6, 4}, true, 0},
        {"a TIFF image named as a bitmap", "scan.bmp", GreyTiffFileText(5, 3), ImageImport::kImport,
         DrawingFileKind::kTiff, true, {5, 3}, false, 0},
        {"a TIFF image that does not decode", "broken.tif", std::string("II*\0\x08\0\0", 7), ImageImport::kImport,
         DrawingFileKind::kTiff, false, {0, 0}, false, IDS_TIFF_NOT_IMPORTED},
        {"a bitmap whose reserved words are set", "broken.bmp", "BM not really", ImageImport::kImport,
         DrawingFileKind::kBitmap, false, {0, 0}, false, IDS_IMAGE_NOT_IMPORTED},
        {"a text file", "notes.txt", "a few words", ImageImport::kImport, DrawingFileKind::kUnknown, false, {0, 0},
         false, IDS_IMAGE_NOT_IMPORTED},
        {"an older product's drawing", "old.dat", "QZDCQZKT and more", ImageImport::kImport,
         DrawingFileKind::kTolvane, false, {0, 0}, false, IDS_IMAGE_NOT_IMPORTED},
        {"a PNG signature, for Import...", "photo.png", "\x89PNG\r\n\x1A\n and more", ImageImport::kImport,
         DrawingFileKind::kPng, false, {0, 0}, false, IDS_IMAGE_IMPORT_IMAGE_ONLY},
        {"a JPEG signature, for Import...", "photo.jpg", "\xFF\xD8\xFF\xE0 and more", ImageImport::kImport,
         DrawingFileKind::kJpeg, false, {0, 0}, false, IDS_IMAGE_IMPORT_IMAGE_ONLY},
        {"a bitmap named as a PNG picture, for Import Image", "photo.png", BitmapFileBytes(6, 4),
         ImageImport::kImportImage, DrawingFileKind::kBitmap, true, {6, 4}, false, 0},
        {"a TIFF image named as a bitmap, for Import Image", "scan.bmp", GreyTiffFileText(5, 3),
         ImageImport::kImportImage, DrawingFileKind::kTiff, true, {5, 3}, false, 0},
        {"a text file, for Import Image", "notes.txt", "a few words", ImageImport::kImportImage,
         DrawingFileKind::kUnknown, false, {0, 0}, false, IDS_IMAGE_NOT_IMPORTED},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Path(c.file);
        WriteBytes(path, c.bytes);
        // No room is passed, and an empty room takes every size, so no case here can be refused
        // for lack of room.
        const ImageFileRead read = ReadImageFile(path.c_str(), c.how);
        // The kind is checked for refused files too: it is identified before any reader runs and
        // stays in the result.
        EXPECT_EQ(static_cast<int>(read.kind), static_cast<int>(c.kind));
        EXPECT_EQ(read.outcome.IsRead(), c.read);
        EXPECT_EQ(read.bitmap != nullptr, c.read);
        EXPECT_EQ(read.message, c.message);
        // The path is filled in before reading starts, so it is compared only where a message
        // would use it.
        if (c.message != 0) {
            EXPECT_STREQ(read.messageArgument.GetString(), path.c_str());
        }
        if (c.read) {
            EXPECT_EQ(read.size.cx, c.size.cx);
            EXPECT_EQ(read.size.cy, c.size.cy);
            EXPECT_EQ(read.displayPixels, c.displayPixels);
        }
        // The bitmap belongs to the caller, so each one read is deleted before the next case.
        if (read.bitmap != nullptr) ::DeleteObject(read.bitmap);
    }
}

// The folder is new and nothing is written to it, so opening fails before the file's kind or the
// route matters. Both routes must therefore give the same refusal, with no bitmap and with the
// path as it was passed in.
TEST(ReadImageFile, AFileThatWillNotOpenIsNamed) {
    TempFolder folder;
    const std::string path = folder.Path("gone.bmp");
    for (const ImageImport how : {ImageImport::kImport, ImageImport::kImportImage}) {
        const ImageFileRead read = ReadImageFile(path.c_str(), how);
        EXPECT_EQ(read.outcome, ReadOutcome::Refused(ReadRefusal::kCannotRead));
        EXPECT_EQ(read.bitmap, nullptr);
        EXPECT_EQ(read.message, UINT{IDS_IMAGE_NOT_IMPORTED});
        EXPECT_STREQ(read.messageArgument.GetString(), path.c_str());
    }
}

// OpensAsDrawing answers false for a kind its switch does not list, so a new drawing kind has to
// be added there and to the first list here; the second list holds the pictures and the unknown
// kind.
TEST(ReadImageFile, OnlyDrawingFilesOpenAsDrawings) {
    for (const DrawingFileKind kind : {DrawingFileKind::kNative, DrawingFileKind::kSibling, DrawingFileKind::kTolvane,
                                       DrawingFileKind::kArchive, DrawingFileKind::kSymbolLibrary}) {
        EXPECT_TRUE(OpensAsDrawing(kind));
    }
    for (const DrawingFileKind kind : {DrawingFileKind::kUnknown, DrawingFileKind::kBitmap, DrawingFileKind::kTiff,
                                       DrawingFileKind::kPng, DrawingFileKind::kJpeg}) {
        EXPECT_FALSE(OpensAsDrawing(kind));
    }
}

}  // namespace
