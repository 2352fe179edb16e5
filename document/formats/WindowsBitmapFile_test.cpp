// Windows bitmap files as Open, Import and a drop take them: sound files load at their own size;
// headers that state rows past a cut file's end are refused before any row is read, and leave
// nothing.
#include "document/formats/WindowsBitmapFile.h"

#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/TestFiles.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"

#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// Copies by iterator range rather than as a C string, so zero bytes inside the headers do not cut
// the data short.
std::string DamagedBitmapInput(const char* name) {
    const Bytes bytes = ReadTestData("document/formats", name);
    return std::string(bytes.begin(), bytes.end());
}

// An 8-bit bitmap file of width x height pixels, its rows top-down when topDown is set.
std::string Indexed8BitmapFile(int width, int height, bool topDown) {
    // Rows are padded to a multiple of four bytes: a width of 9 gives a stride of 12, a width of 6
    // gives 8.
    const int stride = (width + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    // A negative height is how the info header marks rows stored top first; the size below still
    // uses the positive one.
    info.biHeight = topDown ? -height : height;
    info.biPlanes = 1;
    info.biBitCount = 8;
    // Without this count an 8-bit bitmap implies 256 colours, and the rows would be looked for
    // past the four entries written below.
    info.biClrUsed = 4;
    info.biSizeImage = static_cast<DWORD>(stride * height);
    file.bfType = 0x4D42;
    // The rows start at 14 + 40 + 16 = 70; for 9 x 3 pixels the 36 bytes of rows then end the file
    // at 106.
    file.bfOffBits = sizeof(file) + sizeof(info) + 4 * sizeof(RGBQUAD);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    const RGBQUAD colours[4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    bytes.append(reinterpret_cast<const char*>(colours), sizeof(colours));
    // Each byte, padding included, is index 2, which stays inside the four-entry table and names
    // its green.
    bytes.append(info.biSizeImage, '\x02');
    return bytes;
}

const ReadOutcome kLoads = ReadOutcome::Read();
const ReadOutcome kLoadDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);
const ReadOutcome kLoadTooLarge = ReadOutcome::Refused(ReadRefusal::kTooLarge);

// What loading a small file may add to the process's peak memory: under a megabyte measured; a
// loader that believed a refused header's size would take gigabytes.
constexpr SIZE_T kBitmapFilePeak = SIZE_T{64} << 20;

// Runs each case through the path overload and checks outcome, size, peak memory and leftovers
// together. "BM not really" has the signature but is only 13 bytes, less than a file header, so it
// counts as damaged; the empty file has no signature and is not this format at all.
TEST(WindowsBitmapFile, SoundFilesLoadAndCutOrOversizedOnesAreRefusedBeforeTheLoader) {
    const std::string sound = BitmapFileBytes(7, 5);
    const struct {
        const char* name;
        std::string bytes;
        ReadOutcome want;
        SIZE size;
    } cases[] = {
        {"24 bits", sound, kLoads, {7, 5}},
        {"8 bits, four colours", Indexed8BitmapFile(9, 3, false), kLoads, {9, 3}},
        {"8 bits, top-down", Indexed8BitmapFile(6, 4, true), kLoads, {6, 4}},
        {"one byte short of the last row", sound.substr(0, sound.size() - 1), kLoadDamaged, {0, 0}},
        {"not really a bitmap", "BM not really", kLoadDamaged, {0, 0}},
        {"empty", "", ReadOutcome::Refused(ReadRefusal::kNotThisFormat), {0, 0}},
        {"rows wider than a drawing file holds", BitmapFileBytes(4096, 1), kLoadTooLarge, {0, 0}},
        {"bmp-4095x4095-32bit-header-only.bin",
         DamagedBitmapInput("bmp-4095x4095-32bit-header-only.bin"),
         kLoadDamaged,
         {0, 0}},
        {"bmp-30000x18000-32bit-header-only.bin",
         DamagedBitmapInput("bmp-30000x18000-32bit-header-only.bin"),
         kLoadTooLarge,
         {0, 0}},
        {"bmp-32767x32767-1bit-header-only.bin",
         DamagedBitmapInput("bmp-32767x32767-1bit-header-only.bin"),
         kLoadTooLarge,
         {0, 0}},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case reuses this one path, so the file must be written before the load.
        const std::string path = folder.Path("picture.bmp");
        WriteBytes(path, c.bytes);
        // Both baselines are taken after the path and the file are made, so that only what the
        // load leaves behind can change them.
        const size_t live = LiveNewBytes();
        const DWORD gdi = ProcessGdiObjectCount();
        const PeakMemoryWatch peak;
        const LoadedBitmapFile loaded = LoadBitmapFile(path.c_str());
        ShowMeasuredBytes(std::string(c.name) + ": loading", peak.Growth());
        EXPECT_LT(peak.Growth(), kBitmapFilePeak);
        EXPECT_EQ(loaded.outcome, c.want);
        EXPECT_EQ(loaded.bitmap != nullptr, c.want.IsRead());
        EXPECT_EQ(loaded.size.cx, c.size.cx);
        EXPECT_EQ(loaded.size.cy, c.size.cy);
        // The section belongs to the caller, so it has to be deleted before the object count is
        // compared, or a successful load would look like a leak.
        if (loaded.bitmap != nullptr) ::DeleteObject(loaded.bitmap);
        // The result is still in scope here, so heap memory it kept hold of would show up too.
        EXPECT_EQ(LiveNewBytes(), live);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// The open itself fails here, so the refusal comes from the path overload before any header is
// checked.
TEST(WindowsBitmapFile, AFileThatIsNotThereCannotBeRead) {
    TempFolder folder;
    const LoadedBitmapFile loaded = LoadBitmapFile(folder.Path("missing.bmp").c_str());
    EXPECT_EQ(loaded.outcome, ReadOutcome::Refused(ReadRefusal::kCannotRead));
    EXPECT_EQ(loaded.bitmap, nullptr);
}

}  // namespace
