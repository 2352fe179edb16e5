// Which reader a file gets: its bytes decide where they can, its name only where they cannot.
#include "document/formats/DrawingFileDispatch.h"

#include "document/formats/DrawingFileContainer.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// A container header of the whole mapped size: the signature and the version pair, zeros after.
Bytes ContainerHead(const char* signature, uint16_t version1, uint16_t version2,
                    size_t size = kIdentifyingBytes) {
    // Starts all zero, and both copy loops stop at size, so a size under kIdentifyingBytes gives a
    // header cut short rather than a write past the end.
    Bytes head(size, 0);
    for (size_t i = 0; i < 4 && i < size; ++i) head[i] = static_cast<uint8_t>(signature[i]);
    // High byte first, because the identification reads both versions as big-endian words at
    // offsets 4 and 6.
    const uint8_t versions[] = {static_cast<uint8_t>(version1 >> 8), static_cast<uint8_t>(version1),
                                static_cast<uint8_t>(version2 >> 8), static_cast<uint8_t>(version2)};
    for (size_t i = 0; i < 4 && 4 + i < size; ++i) head[4 + i] = versions[i];
    return head;
}

// Takes a std::string so that a zero byte inside can count: a signature such as "II*\0" must be
// passed as a string of stated length 4, since a bare literal would end at its first zero.
Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

constexpr DrawingFileKind kUnknown = DrawingFileKind::kUnknown;
constexpr DrawingFileKind kNative = DrawingFileKind::kNative;
constexpr DrawingFileKind kSibling = DrawingFileKind::kSibling;
constexpr DrawingFileKind kTolvane = DrawingFileKind::kTolvane;
constexpr DrawingFileKind kBitmap = DrawingFileKind::kBitmap;
constexpr DrawingFileKind kTiff = DrawingFileKind::kTiff;
constexpr DrawingFileKind kArchive = DrawingFileKind::kArchive;
constexpr DrawingFileKind kSymbolLibrary = DrawingFileKind::kSymbolLibrary;
constexpr DrawingFileKind kPng = DrawingFileKind::kPng;
constexpr DrawingFileKind kJpeg = DrawingFileKind::kJpeg;

// One row of the table: name labels the failure trace, head holds the first bytes, file is the
// name handed in beside them, and want is the identity expected of the two together.
struct IdentityCase {
    const char* name;
    Bytes head;
    const char* file;
    DrawingFileIdentity want;
};

TEST(IdentifyDrawingFile, TheBytesDecideWhereTheyCanAndTheNameWhereTheyCannot) {
    const Bytes native = ContainerHead("QZDC", kContainerVersion, kNativeVersion);
    // Bytes 6 to 9 are the reserved words that must be zero for "BM" to count. In "BM not really"
    // the same four bytes are " rea", so that text is a bitmap only when its name says so.
    const Bytes bitmap = {'B', 'M', 0x36, 0, 0, 0, 0, 0, 0, 0, 0x36, 0, 0, 0};
    // Matches no signature, so rows using it are settled by the extension alone.
    const Bytes archive = {1, 0, 2, 0, 0, 0, 0, 0};
    // Rows pair bytes and names that disagree, to show which one wins. The container cut to 505
    // bytes is one short of the 506 needed, so its signature is not looked at, and ".k55" is in no
    // table of extensions: the result is unknown. Stationery's name changes only startsUntitled
    // when the bytes already tell a native drawing.
    const IdentityCase cases[] = {
        {"a native drawing", native, "C:\\plan.k55", {kNative, false}},
        {"the second signature", ContainerHead("QPAD", kContainerVersion, kNativeVersion), "plan.k55", {kNative, false}},
        {"any pair but the sibling one", ContainerHead("QZDC", 1, 2), "plan.k55", {kNative, false}},
        {"a sibling drawing", ContainerHead("QZDC", kContainerVersion, kSiblingVersion), "C:\\plan.bvx",
         {kSibling, false}},
        {"a native drawing under another name", native, "C:\\plan.bmp", {kNative, false}},
        {"a native drawing with no extension", native, "C:\\folder.x\\plan", {kNative, false}},
        {"a native drawing under the archive form's name", native, "plan.KD4", {kNative, false}},
        {"a native drawing saved as stationery's name starts untitled", native, "a.kst", {kNative, true}},
        {"a container cut inside its header is told by its name", ContainerHead("QZDC", 1, 2, 505), "cut.k55",
         {kUnknown, false}},
        {"an older product's drawing", Text("QZDCQZKT and more"), "old.k55", {kTolvane, true}},
        {"an older product's drawing too short to tell", Text("older bytes"), "old.KXT", {kTolvane, true}},
        {"a bitmap", bitmap, "picture.txt", {kBitmap, true}},
        {"BM with reserved words set is no bitmap by its bytes", Text("BM not really"), "notes.txt",
         {kUnknown, false}},
        {"the same bytes named as a bitmap", Text("BM not really"), "broken.bmp", {kBitmap, true}},
        {"a TIFF image, Intel order", Text(std::string("II*\0", 4)), "scan.dat", {kTiff, true}},
        {"a TIFF image, Motorola order", Text(std::string("MM\0*", 4)), "scan.dat", {kTiff, true}},
        {"a TIFF image's long extension", Text("??"), "scan.Tiff", {kTiff, true}},
        {"a PNG picture", Text("\x89PNG\r\n\x1A\n and chunks"), "photo.bmp", {kPng, true}},
        {"a PNG signature cut short", Text("\x89PNG\r\n"), "photo.png", {kUnknown, false}},
        {"a JPEG picture", Text("\xFF\xD8\xFF\xE0 and segments"), "photo.tif", {kJpeg, true}},
        {"a bitmap named as a TIFF image", bitmap, "photo.tif", {kBitmap, true}},
        {"the archive form", archive, "plan.kd4", {kArchive, false}},
        {"stationery", archive, "A.KST", {kArchive, true}},
        {"a symbol library", archive, "parts.ksl", {kSymbolLibrary, false}},
        {"plain numbers under a drawing file's name", archive, "plan.k55", {kUnknown, false}},
        {"nothing at all", Bytes{}, "notes.txt", {kUnknown, false}},
        {"a dot in a folder only", archive, "C:\\my.kd4\\plan", {kUnknown, false}},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For the empty row data() may be null; a null head and a size of 0 both lead to a kind
        // told by the name.
        const DrawingFileIdentity got = IdentifyDrawingFile(c.head.data(), c.head.size(), c.file);
        // Compared as integers so that a failure prints the kinds' numbers.
        EXPECT_EQ(static_cast<int>(got.kind), static_cast<int>(c.want.kind));
        EXPECT_EQ(got.startsUntitled, c.want.startsUntitled);
    }
}

TEST(IdentifyDrawingFile, AFileNeitherBytesNorNameTellTakesTheKindAskedFor) {
    const Bytes archive = {1, 0, 2, 0};
    // Neither these four bytes nor ".tmp" tell a kind, so the default is returned, and with it
    // startsUntitled is false.
    EXPECT_EQ(IdentifyDrawingFile(archive.data(), archive.size(), "plan.tmp", kArchive),
              (DrawingFileIdentity{kArchive, false}));
    // The name still decides before the default.
    EXPECT_EQ(IdentifyDrawingFile(archive.data(), archive.size(), "parts.ksl", kArchive),
              (DrawingFileIdentity{kSymbolLibrary, false}));
}

TEST(IdentifyDrawingFile, AnOpenFileIsReadFromItsStartAndLeftThere) {
    char folder[MAX_PATH];
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-identify.dat";
    // Twenty bytes longer than what identification reads, so the position after the read is not
    // the end of the file either.
    const Bytes head = ContainerHead("QZDC", kContainerVersion, kSiblingVersion, kIdentifyingBytes + 20);
    {
        // The inner scopes close each CFile before the path is opened again or deleted.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(head.data(), static_cast<UINT>(head.size()));
    }
    {
        CFile file(path.c_str(), CFile::modeRead);
        // Starts away from the beginning: without the seek before the read, the signature would be
        // missed and the kind would come back unknown.
        file.Seek(17, CFile::begin);
        EXPECT_EQ(IdentifyDrawingFile(file), (DrawingFileIdentity{kSibling, false}));
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    {
        // Creating the file again cuts it to zero length, so the next read yields no bytes.
        CFile empty(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    }
    {
        CFile file(path.c_str(), CFile::modeRead);
        // No bytes and an extension of no kind, ".dat", leave only the kind asked for.
        EXPECT_EQ(IdentifyDrawingFile(file, kArchive), (DrawingFileIdentity{kArchive, false}));
    }
    ::DeleteFileA(path.c_str());
}

// The two lists together name all ten kinds; a new kind has to be added to one of them by hand.
TEST(IdentifyDrawingFile, OnlyTheContainersAndTheArchiveFormHoldAWholeDrawing) {
    for (const DrawingFileKind kind : {kNative, kSibling, kArchive}) EXPECT_TRUE(HoldsWholeDrawing(kind));
    for (const DrawingFileKind kind : {kUnknown, kTolvane, kBitmap, kTiff, kSymbolLibrary, kPng, kJpeg}) {
        EXPECT_FALSE(HoldsWholeDrawing(kind));
    }
}

}  // namespace
