// Import Image fed mutated files of each format it reads through the image library (Windows
// bitmap, run-length bitmap, JPEG, PNG, TIFF): every input gives a picture or a refusal,
// never a crash, a hang, a memory blow-up or a GDI object left behind, and every picture taken
// goes into a drawing that saves in every form and opens again equal.
#include "document/formats/FreeImageBitmaps.h"
#include "document/formats/FreeImageCalls.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/OpenedInputWatch.h"

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// Each picture taken is saved in all three forms, the sibling file's picture as long as the other
// two: about half the inputs keep the test command's time.
constexpr int kQuickImageInputs = 160;

// A small picture with a gradient and edges, so that each encoder has something to compress.
HBITMAP SoundImportPicture() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 17; ++x) pixels.push_back(RGB(x * 15, y * 20, (x ^ y) * 16));
    }
    return MakeSection32(17, 12, pixels);
}

Bytes EncodedPicture(int format, int bits) {
    HBITMAP picture = SoundImportPicture();
    FIBITMAP* image = BitmapToFreeImage(picture);
    ::DeleteObject(picture);
    FIBITMAP* converted = bits == 24 ? freeimage::ConvertTo24Bits(image) : image;
    if (converted != image) freeimage::Unload(image);
    Bytes out;
    freeimage::SaveToMemory(format, converted, out);
    freeimage::Unload(converted);
    return out;
}

// An 8-bit run-length bitmap of 9 x 3 pixels: runs, a literal span, a move, line ends.
Bytes SoundRunLengthBitmap() {
    const Bytes pixels = {4, 1, 5, 2, 0, 0, 0, 3, 3, 4, 5, 0, 0, 2, 2, 1, 2, 6, 0, 0, 9, 7, 0, 1};
    Bytes out(14 + 40 + 8 * 4, 0);
    out[0] = 'B';
    out[1] = 'M';
    const auto put32 = [&out](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(10, static_cast<uint32_t>(out.size()));
    put32(14, 40);
    put32(18, 9);
    put32(22, 3);
    out[26] = 1;
    out[28] = 8;
    put32(30, 1);
    put32(34, static_cast<uint32_t>(pixels.size()));
    put32(46, 8);
    for (int i = 0; i < 8; ++i) put32(54 + 4 * i, 0x10203 * static_cast<uint32_t>(i * 9));
    out.insert(out.end(), pixels.begin(), pixels.end());
    put32(2, static_cast<uint32_t>(out.size()));
    return out;
}

struct MutatedImportFormat {
    const char* reader;
    const char* name;
    Bytes sound;
};

TEST(MutatedImages, EveryInputGivesAPictureOrARefusalAndWhatOpensSavesAndReopens) {
    const MutatedImportFormat formats[] = {
        {"image bmp", "m.bmp", EncodedPicture(freeimage::FormatBmp(), 24)},
        {"image rle bmp", "m.bmp", SoundRunLengthBitmap()},
        {"image jpeg", "m.jpg", EncodedPicture(freeimage::FormatJpeg(), 24)},
        {"image png", "m.png", EncodedPicture(freeimage::FormatPng(), 32)},
        {"image tiff", "m.tif", EncodedPicture(freeimage::FormatTiff(), 24)},
    };
    for (const MutatedImportFormat& f : formats) {
        SCOPED_TRACE(f.reader);
        ASSERT_FALSE(f.sound.empty());
        const ImportedImage first = DecodeImageFile(f.name, f.sound.data(), f.sound.size());
        ASSERT_NE(first.bitmap, nullptr);
        // What the process keeps from its first drawing (fonts, caches) is no leak.
        ASSERT_EQ(PictureRoundTripDifferences(first.bitmap), "");
        const DWORD gdi = ProcessGdiObjectCount();
        OpenedInputWatch watch;
        watch.Start();
        const auto read = [&](CArchive& ar) {
            CFile* in = ar.GetFile();
            Bytes bytes(static_cast<size_t>(in->GetLength()));
            in->SeekToBegin();
            if (!bytes.empty()) in->Read(bytes.data(), static_cast<UINT>(bytes.size()));
            const ImportedImage image = DecodeImageFile(f.name, bytes.data(), bytes.size());
            if (image.bitmap == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
            watch.Note(PictureRoundTripDifferences(image.bitmap));
        };
        const MutationRun run = RunMutatedInputs(f.reader, f.sound, read, MutationInputCount(kQuickImageInputs),
                                                 MutationSeed(), nullptr, watch.Report());
        ExpectReadsAndRefusals(run);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

}  // namespace
