// Bitmaps through FreeImage: palette and colour bitmaps come out as 32-bit DIB sections with the
// same pixels, null and empty bitmaps give null, nothing is left behind, and the TIFF reader
// decodes what FreeImage writes.
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/FreeImageCalls.h"
#include "document/formats/TiffReader.h"
#include "document/testing/ReadOutcomeTesting.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"

#include "platform/testing/gtest_wine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The pixels of a 32-bit DIB section, top row first, as 0x00RRGGBB.
std::vector<uint32_t> Pixels32(HBITMAP bitmap) {
    std::vector<uint32_t> out = SectionPixels32(bitmap);
    for (uint32_t& pixel : out) pixel &= 0xFFFFFF;
    return out;
}

TEST(FreeImageBitmaps, APaletteBitmapComesOut32BitWithTheSamePixels) {
    // 4 x 2, 8 bits: indexes 0 1 2 3 / 3 2 1 0, bottom row first in memory.
    const std::vector<RGBQUAD> colours = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {10, 20, 30, 0}};
    HBITMAP palette = MakeSection(4, 2, 8, {3, 2, 1, 0, 0, 1, 2, 3}, colours);
    ASSERT_NE(palette, nullptr);
    // Once first: what the system keeps from the first use of a screen DC is no leak.
    ::DeleteObject(ConvertBitmapToDib32(palette));
    const DWORD before = ProcessGdiObjectCount();
    HBITMAP converted = ConvertBitmapToDib32(palette);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(ProcessGdiObjectCount(), before + 1);
    BITMAP info{};
    ::GetObjectA(converted, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    EXPECT_EQ(info.bmWidth, 4);
    EXPECT_EQ(info.bmHeight, 2);
    EXPECT_EQ(Pixels32(converted),
              (std::vector<uint32_t>{0xFF0000, 0x00FF00, 0x0000FF, 0x1E140A, 0x1E140A, 0x0000FF, 0x00FF00, 0xFF0000}));
    ::DeleteObject(converted);
    ::DeleteObject(palette);
}

TEST(FreeImageBitmaps, AColourBitmapKeepsItsPixels) {
    HBITMAP colour = MakeSection32(2, 2, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)});
    HBITMAP converted = ConvertBitmapToDib32(colour);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(Pixels32(converted), (std::vector<uint32_t>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
    ::DeleteObject(converted);
    ::DeleteObject(colour);
}

// The system answers a bitmap of no pixels with a one-pixel stock bitmap, so a handle that is no
// longer a bitmap stands for one that has none.
TEST(FreeImageBitmaps, NullAndGoneBitmapsGiveNull) {
    HBITMAP gone = MakeSection32(1, 1, {RGB(1, 1, 1)});
    ::DeleteObject(gone);
    const DWORD before = ProcessGdiObjectCount();
    EXPECT_EQ(ConvertBitmapToDib32(nullptr), nullptr);
    EXPECT_EQ(BitmapToFreeImage(nullptr), nullptr);
    EXPECT_EQ(ConvertFreeImageToDib(nullptr), nullptr);
    EXPECT_EQ(BitmapToFreeImage(gone), nullptr);
    EXPECT_EQ(ConvertBitmapToDib32(gone), nullptr);
    EXPECT_EQ(ProcessGdiObjectCount(), before);
}

// Without FreeImage's library every conversion fails as for a picture it refuses, leaving nothing
// behind; the library named again works as before.
TEST(FreeImageBitmaps, WithoutTheLibraryEveryConversionFailsCleanly) {
    HBITMAP colour = MakeSection32(2, 2, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)});
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeBitmap(colour, ImageFormat::kPng, png));
    const DWORD before = ProcessGdiObjectCount();
    freeimage::UseLibrary("libkestrane-no-such-image-library.so");
    EXPECT_FALSE(ImageLibraryLoaded());
    EXPECT_STREQ(ImageLibraryName().GetString(), "libkestrane-no-such-image-library.so");
    EXPECT_FALSE(ImageExporterExists());
    std::vector<uint8_t> bytes{1};
    EXPECT_FALSE(EncodeBitmap(colour, ImageFormat::kPng, bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ConvertBitmapToDib32(colour), nullptr);
    EXPECT_EQ(BitmapToFreeImage(colour), nullptr);
    EXPECT_EQ(DecodeImageFile("a.png", png.data(), png.size()).bitmap, nullptr);
    EXPECT_EQ(ProcessGdiObjectCount(), before);

    freeimage::UseLibrary(nullptr);
    EXPECT_TRUE(ImageLibraryLoaded());
    const ImportedImage image = DecodeImageFile("a.png", png.data(), png.size());
    ASSERT_NE(image.bitmap, nullptr);
    EXPECT_EQ(Pixels32(image.bitmap), (std::vector<uint32_t>{0x010203, 0x040506, 0x070809, 0x0A0B0C}));
    ::DeleteObject(image.bitmap);
    ::DeleteObject(colour);
}

TEST(FreeImageBitmaps, TheImportFolderIsThePathLessItsFileName) {
    const struct {
        const char* path;
        const char* folder;
    } cases[] = {{"C:\\a\\b.png", "C:\\a"}, {"C:\\b.png", "C:\\"}, {"b.png", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_STREQ(GetImageImportFolder(c.path).GetString(), c.folder);
    }
}

// FreeImage's own TIFF writer compresses with LZW in strips of several rows: the reader takes
// its files as it takes its own.
// A picture Import Image refuses reaches its caller with the reason.
TEST(FreeImageBitmaps, ARefusedImportTellsWhy) {
    TiffImageSpec spec;
    spec.width = 4;
    spec.height = 1;
    spec.strips = {Bytes(4, 0x40)};
    const Bytes tiff = TiffFile(false, spec);
    spec.compression = 7;
    const Bytes jpegTiff = TiffFile(false, spec);
    const struct {
        const char* name;
        Bytes bytes;
        ReadOutcome want;
    } cases[] = {
        {"a.tif", tiff, ReadOutcome::Read()},
        {"a.psd", Bytes{'8', 'B', 'P', 'S', 0, 1, 0, 0}, ReadOutcome::Refused(ReadRefusal::kUnsupported)},
        {"a.tga", Bytes(64, 0), ReadOutcome::Refused(ReadRefusal::kUnsupported)},
        {"a.tif", Bytes{'I', 'M', 42, 0, 8, 0, 0, 0}, ReadOutcome::Refused(ReadRefusal::kNotThisFormat)},
        {"a.tif", jpegTiff, ReadOutcome::Refused(ReadRefusal::kUnsupported)},
        {"a.bmp", Bytes{'B', 'M', 1, 2, 3}, ReadOutcome::Refused(ReadRefusal::kDamaged)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ImportedImage image = DecodeImageFile(c.name, c.bytes.data(), c.bytes.size());
        EXPECT_EQ(image.outcome, c.want);
        EXPECT_EQ(image.bitmap != nullptr, c.want.IsRead());
        if (image.bitmap != nullptr) ::DeleteObject(image.bitmap);
    }
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-import-refused.png";
    ::DeleteFileA(path.c_str());
    EXPECT_EQ(LoadImageFile(path.c_str()).outcome, ReadOutcome::Refused(ReadRefusal::kCannotRead));
    ASSERT_TRUE(WriteFileBytes(path, Bytes{}));
    EXPECT_EQ(LoadImageFile(path.c_str()).outcome, ReadOutcome::Refused(ReadRefusal::kNotThisFormat));
    ::DeleteFileA(path.c_str());
}

// The library holds a PNG's 16-bit grey channels as they are, with no 32-bit form of its own:
// Import Image takes each grey's high byte. The file's greys are 7x + 3y of 65,535 (0 to 288).
TEST(FreeImageBitmaps, ASixteenBitGreyPngImportsWithItsGreys) {
    const Bytes png = ReadTestData("document/formats", "png-c0-16bit-37x13.png");
    ASSERT_EQ(png.size(), 504u);
    const ImportedImage image = DecodeImageFile("grey.png", png.data(), png.size());
    ASSERT_EQ(image.outcome, ReadOutcome::Read());
    std::vector<uint32_t> want;
    for (uint32_t y = 0; y < 13; ++y) {
        for (uint32_t x = 0; x < 37; ++x) want.push_back((7 * x + 3 * y) >> 8 == 1 ? 0x010101u : 0u);
    }
    EXPECT_EQ(Pixels32(image.bitmap), want);
    ::DeleteObject(image.bitmap);
}

TEST(FreeImageBitmaps, TheTiffReaderDecodesWhatFreeImageWrites) {
    const int width = 150;
    const int height = 90;
    std::vector<COLORREF> pixels;
    uint32_t v = 3;
    for (int i = 0; i < width * height; ++i) {
        if (i % 7 < 3) v = v * 1103515245u + 12345u;
        pixels.push_back(v & 0xFFFFFF);
    }
    HBITMAP source = MakeSection32(width, height, pixels);
    FIBITMAP* image = BitmapToFreeImage(source);
    ASSERT_NE(image, nullptr);
    FIBITMAP* rgb = freeimage::ConvertTo24Bits(image);
    freeimage::Unload(image);
    ASSERT_NE(rgb, nullptr);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-freeimage.tif";
    Bytes file;
    ASSERT_TRUE(freeimage::SaveToMemory(freeimage::FormatTiff(), rgb, file));
    freeimage::Unload(rgb);
    ASSERT_TRUE(WriteFileBytes(path, file));

    HBITMAP read = nullptr;
    int readWidth = 0;
    int readHeight = 0;
    ASSERT_TRUE(ReadTiffFile(path.c_str(), read, readWidth, readHeight).IsRead());
    EXPECT_EQ(readWidth, width);
    EXPECT_EQ(readHeight, height);
    HBITMAP read32 = ConvertBitmapToDib32(read);
    HBITMAP source32 = ConvertBitmapToDib32(source);
    EXPECT_EQ(Pixels32(read32), Pixels32(source32));
    for (HBITMAP b : {read, read32, source, source32}) ::DeleteObject(b);
    ::DeleteFileA(path.c_str());
}

}  // namespace
