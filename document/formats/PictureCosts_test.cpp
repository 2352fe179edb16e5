// What reading a picture costs beside the picture itself. Import Image sizes a TIFF as it will hold
// it, in 32 bits, before its strips are read, and takes a sound picture into its 32 bits a band
// of rows at a time, beside the picture the reader gives, with the pixels the library's own
// conversion gives; the TIFF reader decodes a strip of the whole picture into it a band at a time.
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/FreeImageCalls.h"
#include "document/formats/ImageFileRead.h"
#include "document/formats/TiffReader.h"
#include "document/testing/PngTesting.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr SIZE_T kMegabyte = SIZE_T{1} << 20;

// A picture's pixels in 32 bits, alpha included, bottom row first.
std::vector<uint32_t> Pixels(HBITMAP bitmap) {
    BITMAP bm{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(bm), &bm) == 0) return {};
    std::vector<uint32_t> out(static_cast<size_t>(bm.bmWidth) * static_cast<size_t>(bm.bmHeight));
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), bm.bmWidth, bm.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC dc = ::CreateCompatibleDC(nullptr);
    const int lines = ::GetDIBits(dc, bitmap, 0, static_cast<UINT>(bm.bmHeight), out.data(), &info, DIB_RGB_COLORS);
    ::DeleteDC(dc);
    return lines == bm.bmHeight ? out : std::vector<uint32_t>{};
}

TEST(PictureCosts, ImportImageRefusesATiffPastTheLimitsIn32BitsBeforeItsStrips) {
    TempFolder folder;
    const std::string path = folder.Path("plan.tif");
    const Bytes file = ReadTestData("document/formats", "tiff-1bit-32767x32767-lzw-one-strip.bin");
    ASSERT_FALSE(file.empty());
    WriteBytes(path, std::string(file.begin(), file.end()));
    // The image library, which a refusal asks for, is loaded once for the process, not per picture.
    ASSERT_TRUE(ImageLibraryLoaded());
    const PeakMemoryWatch watch;
    const ImageFileRead read = ReadImageFile(path.c_str(), ImageImport::kImportImage);
    const SIZE_T growth = watch.Growth();
    ShowMeasuredBytes("Import Image of the 1-bit 32767 x 32767 TIFF", growth);
    EXPECT_EQ(read.bitmap, nullptr);
    EXPECT_EQ(read.outcome, ReadOutcome::Refused(ReadRefusal::kTooLarge));
    // Measured 0.16 MB (the file's 100 KB and its tables); twice that, rounded up.
    EXPECT_LT(growth, kMegabyte / 2) << "the 1-bit picture is 128 MB";
}

TEST(PictureCosts, TheTiffReaderDecodesAStripOfTheWholePictureIntoItABandAtATime) {
    constexpr uint32_t kWidth = 8192;
    constexpr uint32_t kHeight = 4096;
    Bytes pixels(size_t{kWidth} * kHeight);
    for (size_t i = 0; i < pixels.size(); i += 4093) pixels[i] = static_cast<uint8_t>(i / 4093);
    TiffImageSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.compression = 5;
    spec.strips = {LzwEncoded(pixels)};
    TempFolder folder;
    const std::string path = folder.Path("strip.tif");
    ASSERT_TRUE(WriteFileBytes(path, TiffFile(false, spec)));
    HBITMAP bitmap = nullptr;
    int width = 0;
    int height = 0;
    const PeakMemoryWatch watch;
    ASSERT_TRUE(ReadTiffFile(path.c_str(), bitmap, width, height).IsRead());
    const SIZE_T growth = watch.Growth();
    const SIZE_T own = PictureBytes(bitmap);
    ShowMeasuredBytes("the TIFF reader beside the picture", growth - std::min(growth, own));
    // Measured the picture and 0.19 MB (a band, the strip's bytes); twice that, rounded up.
    EXPECT_LT(growth, own + kMegabyte / 2) << "a buffer of the strip would hold the picture again";
    const auto* bits = static_cast<const uint8_t*>(SectionBits(bitmap));
    ASSERT_NE(bits, nullptr);
    for (size_t i = 0; i < pixels.size(); i += 4093) {
        const size_t row = i / kWidth;
        ASSERT_EQ(bits[(kHeight - 1 - row) * kWidth + i % kWidth], pixels[i]) << i;
    }
    ::DeleteObject(bitmap);
}

// Import Image of a picture at a few megabytes in 32 bits: a PNG the library loads (RGBA, held as
// it is; grey, widened) and a TIFF the program's reader loads.
struct HeldPicture {
    const char* name;
    const char* file;
    int bpp;  // of the picture written
};

const HeldPicture kHeldPictures[] = {
    {"RGBA PNG", "rgba.png", 32},
    {"24-bit PNG", "rgb.png", 24},
    {"8-bit TIFF", "grey.tif", 8},
};

TEST(PictureCosts, ImportImageHoldsASoundPictureTwiceAtMostOnItsWay) {
    constexpr int kWidth = 4000;
    constexpr int kHeight = 4000;
    for (const HeldPicture& c : kHeldPictures) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Path(c.file);
        if (c.bpp == 8) {
            TiffImageSpec spec;
            spec.width = kWidth;
            spec.height = kHeight;
            spec.compression = 5;
            spec.strips = {LzwEncoded(Bytes(size_t{kWidth} * kHeight, 0x40))};
            ASSERT_TRUE(WriteFileBytes(path, TiffFile(false, spec)));
        } else {
            HBITMAP solid = MakeSolidDib(kWidth, kHeight, 0x80402010u);
            std::vector<uint8_t> bytes;
            HBITMAP written = solid;
            if (c.bpp == 24) written = MakeSection(kWidth, kHeight, 24, std::vector<uint8_t>(size_t{kWidth} * kHeight * 3, 0x40));
            ASSERT_TRUE(EncodeBitmap(written, ImageFormat::kPng, bytes));
            if (written != solid) ::DeleteObject(written);
            ::DeleteObject(solid);
            WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        }
        const PeakMemoryWatch watch;
        const ImageFileRead read = ReadImageFile(path.c_str(), ImageImport::kImportImage);
        const SIZE_T growth = watch.Growth();
        ASSERT_NE(read.bitmap, nullptr);
        const SIZE_T own = PictureBytes(read.bitmap);
        EXPECT_EQ(own, SIZE_T{kWidth} * kHeight * 4);
        ShowMeasuredBytes(std::string(c.name) + ": Import Image", growth);
        // Measured no more than the picture and its copy as the reader holds it (at most as large);
        // 4 MB beside them for bands and the file's bytes.
        EXPECT_LT(growth, 2 * own + 4 * kMegabyte) << "three copies at once";
        const std::vector<uint32_t> pixels = Pixels(read.bitmap);
        ASSERT_EQ(pixels.size(), size_t{kWidth} * kHeight);
        const uint32_t want = c.bpp == 32 ? 0x80402010u : 0xFF404040u;
        EXPECT_EQ(pixels.front(), want);
        EXPECT_EQ(pixels.back(), want);
        ::DeleteObject(read.bitmap);
    }
}

// Small PNG pictures of every depth come into Import Image's 32 bits with the pixels the library's
// own conversion gives them, the unused byte set below 32 bits and alpha kept at 32.
TEST(PictureCosts, ImportImageTakesEachDepthWithTheLibrarysPixels) {
    constexpr int kWidth = 37;
    constexpr int kHeight = 13;
    const std::vector<RGBQUAD> palette = {{0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {10, 20, 30, 0},
                                          {200, 100, 50, 0}, {1, 2, 3, 0}, {90, 90, 90, 0}, {255, 255, 255, 0}};
    for (int bpp : {1, 4, 8, 24, 32}) {
        SCOPED_TRACE(bpp);
        const size_t stride = (static_cast<size_t>(kWidth) * static_cast<size_t>(bpp) + 31) / 32 * 4;
        std::vector<uint8_t> rows(stride * kHeight);
        for (size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<uint8_t>(i * 37 % 251);
        std::vector<RGBQUAD> colours;
        for (int i = 0; bpp <= 8 && i < (1 << bpp); ++i) colours.push_back(palette[static_cast<size_t>(i) % palette.size()]);
        HBITMAP source = MakeSection(kWidth, kHeight, bpp, rows, colours);
        ASSERT_NE(source, nullptr);
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(EncodeBitmap(source, ImageFormat::kPng, bytes));
        const ImportedImage image = DecodeImageFile("a.png", bytes.data(), bytes.size());
        ASSERT_NE(image.bitmap, nullptr);
        HBITMAP library = ConvertBitmapToDib32(source);
        EXPECT_EQ(Pixels(image.bitmap), Pixels(library));
        for (HBITMAP b : {image.bitmap, library, source}) ::DeleteObject(b);
    }
}

// PNG pictures the library holds in kinds of its own (16-bit channels) or with a transparency table
// come into Import Image's 32 bits with the pixels, alpha included, the library's own conversion
// gives them.
TEST(PictureCosts, ImportImageTakesEachKindOfPngWithTheLibrarysPixels) {
    constexpr uint32_t kWidth = 37;
    constexpr uint32_t kHeight = 13;
    const auto spec = [](uint8_t depth, uint8_t colourType, Bytes transparency = {}) {
        PngImageSpec png;
        png.width = kWidth;
        png.height = kHeight;
        png.depth = depth;
        png.colourType = colourType;
        const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
        png.rows.resize((size_t{kWidth} * depth * static_cast<size_t>(channels) + 7) / 8 * kHeight);
        for (size_t i = 0; i < png.rows.size(); ++i) png.rows[i] = static_cast<uint8_t>(i * 37 % 251);
        if (colourType == 3) {
            for (int i = 0; i < 3 << depth; ++i) png.palette.push_back(static_cast<uint8_t>(i * 53 + 7));
        }
        png.transparency = std::move(transparency);
        return png;
    };
    const struct {
        const char* name;
        PngImageSpec png;
    } cases[] = {
        {"16-bit grey", spec(16, 0)},
        {"16-bit grey, a grey transparent", spec(16, 0, {0x25, 0x25})},
        {"16-bit RGB", spec(16, 2)},
        {"16-bit RGBA", spec(16, 6)},
        {"8-bit grey and alpha", spec(8, 4)},
        {"16-bit grey and alpha", spec(16, 4)},
        {"8-bit grey, a grey transparent", spec(8, 0, {0, 37})},
        {"4-bit palette, alphas for some colours", spec(4, 3, {0, 80, 160, 255, 7})},
        {"8-bit palette, alphas for some colours", spec(8, 3, {10, 0, 250})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = PngFile(c.png);
        const ImportedImage image = DecodeImageFile("a.png", file.data(), file.size());
        ASSERT_NE(image.bitmap, nullptr);
        HBITMAP library = ConvertFreeImageToDib(freeimage::LoadFromMemory(freeimage::FormatPng(), file.data(), file.size()));
        ASSERT_NE(library, nullptr);
        EXPECT_EQ(Pixels(image.bitmap), Pixels(library));
        for (HBITMAP b : {image.bitmap, library}) ::DeleteObject(b);
    }
}

}  // namespace
