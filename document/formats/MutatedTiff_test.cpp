// The TIFF reader fed mutated files: a file of one image of each compression, palette and
// byte layout the reader takes. Every input gives an image or a refusal, never a crash, a hang,
// a memory blow-up or a GDI object left behind; every image opened goes into a drawing that saves
// in every form and opens again equal.
#include "document/formats/TiffReader.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/TiffTesting.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/OpenedInputWatch.h"

#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// Each image taken is saved in all three forms, the sibling file's picture as long as the other
// two: half the inputs keep the test command's time.
constexpr int kQuickInputs = 750;

// Modified Huffman rows of 8 pixels: white 3, black 2, white 3; then white 8.
const Bytes kCcittRows = {0x8E, 0x00, 0x98};

Bytes SoundTiff(bool bigEndian) {
    TiffWriter writer(bigEndian);
    Bytes grey(12 * 6);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = static_cast<uint8_t>(i * 37 % 251);
    const Bytes stripA = LzwEncoded(Bytes(grey.begin(), grey.begin() + 36));
    const Bytes stripB = LzwEncoded(Bytes(grey.begin() + 36, grey.end()));
    const uint32_t lzwA = writer.Append(stripA);
    const uint32_t lzwB = writer.Append(stripB);
    writer.AddDirectory({{256, 3, {12}}, {257, 3, {6}}, {258, 3, {8}}, {259, 3, {5}}, {262, 3, {1}},
                         {273, 4, {lzwA, lzwB}}, {278, 3, {3}},
                         {279, 4, {static_cast<uint32_t>(stripA.size()), static_cast<uint32_t>(stripB.size())}},
                         {317, 3, {2}}});
    const Bytes rgbRows = PackBitsEncoded(Bytes(4 * 3 * 2, 0x55), 12);
    const uint32_t packed = writer.Append(rgbRows);
    std::vector<uint32_t> map(48, 0);
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<uint32_t>(i * 1300);
    writer.AddDirectory({{256, 3, {4}}, {257, 3, {2}}, {258, 3, {8, 8, 8}}, {259, 3, {32773}}, {262, 3, {2}},
                         {273, 4, {packed}}, {277, 3, {3}}, {279, 4, {static_cast<uint32_t>(rgbRows.size())}}});
    const uint32_t ccitt = writer.Append(kCcittRows);
    writer.AddDirectory({{256, 3, {8}}, {257, 3, {2}}, {258, 3, {1}}, {259, 3, {2}}, {262, 3, {0}},
                         {273, 4, {ccitt}}, {279, 4, {3}}});
    const uint32_t indexed = writer.Append({0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
    writer.AddDirectory({{256, 3, {4}}, {257, 3, {4}}, {258, 3, {4}}, {262, 3, {3}}, {273, 4, {indexed}},
                         {320, 3, map}, {282, 5, {300, 1}}});
    return writer.bytes();
}

TEST(MutatedTiff, EveryInputGivesAnImageOrARefusal) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "MM" : "II");
        const Bytes sound = SoundTiff(big);
        {
            Bytes copy(sound);
            CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
            const TiffImage image = ReadTiffImage(file);
            ASSERT_NE(image.bitmap, nullptr);
            ::DeleteObject(image.bitmap);
        }
        // What the process keeps from its first drawing (fonts, caches) is no leak.
        {
            Bytes copy(sound);
            CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
            ASSERT_EQ(PictureRoundTripDifferences(ReadTiffImage(file).bitmap), "");
        }
        const DWORD gdi = ProcessGdiObjectCount();
        OpenedInputWatch watch;
        watch.Start();
        const auto read = [&watch](CArchive& ar) {
            const TiffImage image = ReadTiffImage(*ar.GetFile());
            if (image.bitmap == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
            watch.Note(PictureRoundTripDifferences(image.bitmap));
        };
        const MutationRun run =
            RunMutatedInputs(big ? "tiff MM" : "tiff II", sound, read, MutationInputCount(kQuickInputs), MutationSeed(),
                             nullptr, watch.Report());
        ExpectReadsAndRefusals(run);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

}  // namespace
