// Damaged and oversized pictures from files: Import Image's files and TIFF files that made the
// image library allocate gigabytes from a tiny header or a chunk's stated length, overwrite the
// heap, read the file over and over, or opened as pictures no drawing file could hold; bitmap
// headers stating rows past a cut file's end; legal pictures, long and thin, that a mutation run
// met and took long over. Each is refused, or its picture goes
// into a drawing that saves in every form and opens again equal; no memory or GDI object stays.
#include "document/formats/PictureFileChecks.h"
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/TiffReader.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>

namespace {

SIZE DamagedPictureSize(HBITMAP bitmap) {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectA(bitmap, sizeof(info), &info) == 0) return {0, 0};
    return {info.bmWidth, info.bmHeight};
}

enum class DamagedImageReader { kImport, kTiff };

struct DamagedImage {
    const char* file;
    DamagedImageReader reader;
    const char* name;  // the name Import Image is given: its extension chooses the format
    const char* damage;
    int width;  // of the picture taken; 0 when refused
};

const DamagedImage kDamagedImages[] = {
    {"image-psd-memset-overflow-55.bin", DamagedImageReader::kImport, "a.psd", "the Photoshop loader writes past its rows", 0},
    {"image-psd-memset-overflow-94.bin", DamagedImageReader::kImport, "a.psd", "the Photoshop loader writes past its rows", 0},
    {"image-psd-memset-overflow-193.bin", DamagedImageReader::kImport, "a.psd", "the Photoshop loader writes past its rows", 0},
    {"image-psd-leak-56-bytes.bin", DamagedImageReader::kImport, "a.psd", "the Photoshop loader leaks what it refused", 0},
    {"image-psd-memset-overflow-55.bin", DamagedImageReader::kImport, "a.tga", "a Photoshop file under another name", 0},
    {"image-psd-24000x24000-rgb-short.psd.bin", DamagedImageReader::kImport, "a.psd", "a header of 24000 x 24000", 0},
    {"image-tga-30000x18000-header-only.tga.bin", DamagedImageReader::kImport, "a.tga", "an 18-byte header of 30000 x 18000",
     0},
    {"image-tga-65535x32767-8bit-from-run.bin", DamagedImageReader::kImport, "a.tga", "a header of 65535 x 32767", 0},
    {"image-bmp-30000x18000-32bit-short.bmp.bin", DamagedImageReader::kImport, "a.bmp", "a header of 30000 x 18000", 0},
    {"image-tiff-30000x18000-rgba-short.tif.bin", DamagedImageReader::kImport, "a.tif", "a header of 30000 x 18000", 0},
    {"image-png-20000x20000-rgba-zeros.png.bin", DamagedImageReader::kImport, "a.png", "20000 x 20000 in 32 bits, 1.6 GB", 0},
    {"image-tga-30725-wide-not-saved.bin", DamagedImageReader::kImport, "a.tga", "a Targa file: its loader is unsafe", 0},
    {"tiff-65535-entries-whole-file.bin", DamagedImageReader::kTiff, nullptr, "65535 entries each naming the whole file", 0},
    {"tiff-rgb-5461-wide-unsaveable.bin", DamagedImageReader::kTiff, nullptr, "RGB rows of 16384 bytes", 0},
    {"tiff-grey-16384-wide-unsaveable.bin", DamagedImageReader::kTiff, nullptr, "grey rows of 16384 bytes", 0},
    {"bmp-4095x4095-32bit-header-only.bin", DamagedImageReader::kImport, "a.bmp",
     "a 54-byte header of 4095 x 4095 x 32 bits", 0},
    {"bmp-30000x18000-32bit-header-only.bin", DamagedImageReader::kImport, "a.bmp",
     "a 54-byte header of 30000 x 18000 x 32 bits", 0},
    {"bmp-32767x32767-1bit-header-only.bin", DamagedImageReader::kImport, "a.bmp",
     "a 62-byte file stating 32767 x 32767 x 1 bit", 0},
    {"png-text-chunk-length-2130706469-2GB.bin", DamagedImageReader::kImport, "a.png",
     "a text chunk stating 2 GB in a file of 321 bytes", 0},
    {"png-interlaced-16bit-text-chunk-1GB.bin", DamagedImageReader::kImport, "a.png",
     "a text chunk stating 1 GB where the file ends", 0},
    {"jpeg-17x31244-from-734-bytes.bin", DamagedImageReader::kImport, "a.jpg",
     "a legal JPEG of 17 x 31244 that took a mutation run past its time guard", 17},
    {"jpeg-32529x255-from-711-bytes.bin", DamagedImageReader::kImport, "a.jpg",
     "a legal JPEG of 32529 x 255 that took a mutation run past its time guard: taken as wide as a drawing holds",
     4095},
};

// What a read of one of these small files may add to the process's peak memory: the picture it
// gives and the image library's buffers (24 MB measured at most, the 32529 x 255 JPEG held whole
// before it is narrowed), never the gigabytes their headers state.
constexpr SIZE_T kDamagedImagePeak = SIZE_T{64} << 20;

// The picture c's file gives, or null when refused.
HBITMAP ReadDamagedImage(const DamagedImage& c, const Bytes& bytes) {
    if (c.reader == DamagedImageReader::kImport) return DecodeImageFile(c.name, bytes.data(), bytes.size()).bitmap;
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadTiffImage(file).bitmap;
}

TEST(DamagedImages, EachIsRefusedOrSavesAndOpensAgainEqual) {
    for (const DamagedImage& c : kDamagedImages) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        const PeakMemoryWatch peak;
        HBITMAP image = ReadDamagedImage(c, bytes);
        ShowMeasuredBytes(std::string(c.file) + ": reading", peak.Growth());
        EXPECT_LT(peak.Growth(), kDamagedImagePeak);
        EXPECT_EQ(DamagedPictureSize(image).cx, c.width);
        if (image != nullptr) {
            EXPECT_EQ(PictureRoundTripDifferences(image), "");
        }
        const size_t live = LiveNewBytes();
        const DWORD gdi = ProcessGdiObjectCount();
        ::DeleteObject(ReadDamagedImage(c, bytes));
        EXPECT_EQ(LiveNewBytes(), live);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

// A TIFF image opens exactly as wide as the drawing file's pixel rows hold, in each depth.
TEST(DamagedImages, TiffImagesOpenUpToTheWidthADrawingFileHolds) {
    const struct {
        uint32_t width;
        uint16_t bits;
        uint16_t samples;
        bool opens;
    } cases[] = {{4095, 8, 3, true}, {4096, 8, 3, false}, {16380, 8, 1, true}, {16381, 8, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " pixels of " + std::to_string(c.bits * c.samples) + " bits");
        TiffImageSpec spec;
        spec.width = c.width;
        spec.height = 2;
        spec.bitsPerSample = c.bits;
        spec.samplesPerPixel = c.samples;
        spec.photometric = c.samples == 3 ? 2 : 1;
        spec.strips = {Bytes(size_t{c.width} * c.samples * 2, 0x5A)};
        Bytes file = TiffFile(false, spec);
        CMemFile memory(file.data(), static_cast<UINT>(file.size()));
        const TiffImage image = ReadTiffImage(memory);
        ASSERT_EQ(image.bitmap != nullptr, c.opens);
        if (image.bitmap != nullptr) {
            EXPECT_EQ(PictureRoundTripDifferences(image.bitmap), "");
        }
    }
}

// A directory whose tags repeat, or whose arrays name more of the file than it holds, is refused
// before the arrays are copied: the reading is linear in the file.
TEST(DamagedImages, TiffTablesAreReadOnceAndWithinTheFile) {
    TiffImageSpec spec;
    spec.width = 4;
    spec.height = 1;
    spec.strips = {Bytes(4, 0x10)};
    Bytes sound = TiffFile(false, spec);
    {
        CMemFile memory(sound.data(), static_cast<UINT>(sound.size()));
        const TiffImage image = ReadTiffImage(memory);
        ASSERT_NE(image.bitmap, nullptr);
        ::DeleteObject(image.bitmap);
    }
    spec.extra = {{273, 4, {8}}};  // the strip offsets a second time
    Bytes repeated = TiffFile(false, spec);
    CMemFile memory(repeated.data(), static_cast<UINT>(repeated.size()));
    const TiffImage image = ReadTiffImage(memory);
    EXPECT_EQ(image.bitmap, nullptr);
}

// Run-length pictures as their encoders write them (a line end before the picture's end, which
// the image library refuses) come in with their pixels; an 8-bit RLE file ending each row with a
// line end is the common form.
TEST(DamagedImages, RunLengthBitmapsImportWithTheirPixels) {
    const auto file = [](uint16_t bits, const Bytes& pixels) {
        Bytes out(14 + 40 + 16 * 4, 0);
        out[0] = 'B';
        out[1] = 'M';
        const uint32_t offset = static_cast<uint32_t>(out.size());
        std::memcpy(&out[10], &offset, 4);
        const BITMAPINFOHEADER header{40, 3, 2, 1, bits, bits == 8 ? 1u : 2u, static_cast<DWORD>(pixels.size()),
                                      0, 0, 16, 0};
        std::memcpy(&out[14], &header, sizeof(header));
        const RGBQUAD colours[3] = {{0, 0, 0, 0}, {0, 0, 255, 0}, {255, 0, 0, 0}};  // black, red, blue
        std::memcpy(&out[54], colours, sizeof(colours));
        out.insert(out.end(), pixels.begin(), pixels.end());
        const uint32_t size = static_cast<uint32_t>(out.size());
        std::memcpy(&out[2], &size, 4);
        return out;
    };
    // Bottom row: red red blue; top row: a literal span blue red blue. Each row ends with a line end.
    const Bytes rle8 = file(8, {2, 1, 1, 2, 0, 0, 0, 3, 2, 1, 2, 0, 0, 0, 0, 1});
    const Bytes rle4 = file(4, {2, 0x11, 1, 0x20, 0, 0, 0, 3, 0x21, 0x20, 0, 0, 0, 1});
    for (const Bytes& bytes : {rle8, rle4}) {
        BitmapFileLayout layout;
        ASSERT_TRUE(CheckBitmapFile(bytes.data(), bytes.size(), bytes.size(), &layout).IsRead());
        EXPECT_NE(layout.form, BitmapFileRowForm::kPlain);
        const ImportedImage image = DecodeImageFile("rle.bmp", bytes.data(), bytes.size());
        ASSERT_NE(image.bitmap, nullptr);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, image.bitmap);
        EXPECT_EQ(::GetPixel(dc, 0, 1), RGB(255, 0, 0));
        EXPECT_EQ(::GetPixel(dc, 2, 1), RGB(0, 0, 255));
        EXPECT_EQ(::GetPixel(dc, 0, 0), RGB(0, 0, 255));
        EXPECT_EQ(::GetPixel(dc, 1, 0), RGB(255, 0, 0));
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        EXPECT_EQ(PictureRoundTripDifferences(image.bitmap), "");
    }
}

}  // namespace
