/*
 * Checks the bitmap helpers on tiny DIB sections whose bytes can be worked out by hand. The
 * sections are built from literal bytes and a colour table, passed through pixel reading, hashing,
 * comparison, copying or the archive record, and the outcome is compared as raw bytes or as 32-bit
 * pixels. Round trips store a record into a byte buffer and load it back, while damaged records
 * are put together field by field and must fail with a given archive cause. Handles that a test
 * keeps sit in an owner object, so that an ASSERT that leaves the test early still frees them.
 */
#include "shapes/BitmapUtilities.h"

#include "platform/testing/gtest_wine.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"

#include <afxwin.h>

#include <cstring>

namespace {

// Deletes a bitmap handle when it goes.
struct Owned {
    // Takes over the handle. Null is accepted, because the tests wrap results before checking them
    // and a read handle starts out as null.
    explicit Owned(HBITMAP h) : handle(h) {}
    ~Owned() {
        if (handle != nullptr) ::DeleteObject(handle);
    }
    // Copying is ruled out because two owners would delete the same handle twice.
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    HBITMAP handle;
};

// 2 x 2 pixels: red, green / blue, white as 32-bit BGRA with the given alpha.
Bytes Pixels32(uint8_t alpha) {
    // Bytes in memory order are blue, green, red, alpha, so 0, 0, 255 is red. The first two pixels
    // form the first row in memory, which is the bottom row of a bottom-up section.
    return {0, 0, 255, alpha, 0, 255, 0, alpha, 255, 0, 0, alpha, 255, 255, 255, alpha};
}

// RGBQUAD also starts with blue, so entries 0 to 3 are the red, green, blue and white of Pixels32.
// Indexes 0 1 / 2 3 therefore give the same picture at 8 bits.
const std::vector<RGBQUAD> kFourColors = {
    {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}, {255, 255, 255, 0}};

// GetObject fills the whole DIBSECTION for a DIB section only; for another bitmap the header stays
// zero from the initialisation.
BITMAPINFOHEADER HeaderOf(HBITMAP bitmap) {
    DIBSECTION ds{};
    ::GetObjectA(bitmap, sizeof(ds), &ds);
    return ds.dsBmih;
}

// Copies the section's memory row by row with its padding, so equal results mean equal row order
// too. A 2 x 2 section of 8 bits gives 4 * 2 = 8 bytes. Needs a DIB section, since bmBits is null
// for other bitmaps.
Bytes BitsOf(HBITMAP bitmap) {
    DIBSECTION ds{};
    ::GetObjectA(bitmap, sizeof(ds), &ds);
    const auto* p = static_cast<const uint8_t*>(ds.dsBm.bmBits);
    return Bytes(p, p + ds.dsBm.bmWidthBytes * ds.dsBm.bmHeight);
}

TEST(BitmapUtilities, PixelsOfAnyDepthComeAsOpaque32Bit) {
    // Alpha 0 in the source shows that the 255 expected below is set by the reader and not copied.
    Owned deep(MakeSection(2, 2, 32, Pixels32(0)));
    // The same picture with an 8-bit colour table: indexes 0 1 / 2 3, rows padded to 4 bytes.
    Owned indexed(MakeSection(2, 2, 8, {0, 1, 0, 0, 2, 3, 0, 0}, kFourColors));
    const BitmapPixels a = GetBitmapPixels32(deep.handle);
    const BitmapPixels b = GetBitmapPixels32(indexed.handle);
    // Stops here when the size is wrong, since pixels[0] below must not index an empty vector.
    ASSERT_EQ(a.width, 2);
    ASSERT_EQ(a.height, 2);
    EXPECT_EQ(a.pixels[0], 0xFFFF0000u);  // red, alpha forced to 255
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_TRUE(GetBitmapPixels32(nullptr).IsEmpty());
}

TEST(BitmapUtilities, HashAndCompareFindIdenticalPictures) {
    Owned deep(MakeSection(2, 2, 32, Pixels32(0)));
    Owned deepOtherAlpha(MakeSection(2, 2, 32, Pixels32(0x80)));
    Owned indexed(MakeSection(2, 2, 8, {0, 1, 0, 0, 2, 3, 0, 0}, kFourColors));
    // Differs from the first picture in its very first byte, blue 1 instead of 0, so that byte
    // alone decides the sign of the comparison.
    Owned brighter(MakeSection(2, 2, 32, {1, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}));
    // The same 16 bytes laid out as 4 x 1: the pixels agree one by one and the difference lies in
    // the dimensions.
    Owned wider(MakeSection(4, 1, 32, Pixels32(0)));

    EXPECT_EQ(HashBitmapBits(deep.handle), HashBitmapBits(indexed.handle));
    EXPECT_EQ(HashBitmapBits(deep.handle), HashBitmapBits(deepOtherAlpha.handle));
    EXPECT_EQ(HashBitmapBits(nullptr), 0);

    struct Case {
        const char* name;
        HBITMAP a;
        HBITMAP b;
        int want;
    };
    const Case cases[] = {
        {"different depth, same picture", deep.handle, indexed.handle, 0},
        {"differ only in alpha", deep.handle, deepOtherAlpha.handle, 0},
        {"first byte smaller", deep.handle, brighter.handle, -1},
        {"first byte larger", brighter.handle, deep.handle, 1},
        {"sizes differ", deep.handle, wider.handle, 1},
        {"only the first exists", deep.handle, nullptr, 2},
        {"the first is missing", nullptr, deep.handle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompareBitmapBits(c.a, c.b), c.want);
    }
}

TEST(BitmapUtilities, CopyKeepsHeaderBitsAndColours) {
    Owned indexed(MakeSection(2, 2, 8, {0, 1, 0, 0, 2, 3, 0, 0}, kFourColors));
    Owned copy(CopyBitmapToDIBSection(indexed.handle));
    ASSERT_NE(copy.handle, nullptr);
    EXPECT_EQ(HeaderOf(copy.handle).biBitCount, 8);
    // Compares the index bytes themselves; the check after it also needs the colour table to have
    // been copied, since it compares colours.
    EXPECT_EQ(BitsOf(copy.handle), BitsOf(indexed.handle));
    EXPECT_EQ(CompareBitmapBits(copy.handle, indexed.handle), 0);
    EXPECT_EQ(CopyBitmapToDIBSection(nullptr), nullptr);

    // CreateBitmap makes a device-dependent bitmap, which has no DIB header to copy.
    Owned screen(::CreateBitmap(2, 2, 1, 32, nullptr));
    EXPECT_EQ(CopyBitmapToDIBSection(screen.handle), nullptr);  // not a DIB section
}

TEST(BitmapUtilities, EightBitRecordCarriesItsFullColourTable) {
    // No colour count in the header: the table is the full 256 entries.
    std::vector<RGBQUAD> table(256, RGBQUAD{0, 0, 0, 0});
    // The one entry that the four pixels use. The others stay black, so a table lost or shifted on
    // the way changes the colour read back.
    table[5] = {10, 20, 30, 0};
    Owned indexed(MakeSection(2, 2, 8, {5, 5, 0, 0, 5, 5, 0, 0}, {}));
    {
        // SetDIBColorTable works on the section selected into a device context. The old bitmap is
        // selected back before the context goes, so that the section is free to be used and
        // deleted.
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, indexed.handle);
        ::SetDIBColorTable(dc, 0, 256, table.data());
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    const Bytes bytes = StoreBytes([&](CArchive& ar) { WriteDIBToArchive(ar, indexed.handle); });
    // The header takes 40 bytes, the pixels two rows of 4, and the table 256 entries of 4 bytes,
    // 1024 in all.
    ASSERT_EQ(bytes.size(), 40u + 8u + 1024u);
    BITMAPINFOHEADER stored;
    std::memcpy(&stored, bytes.data(), 40);
    EXPECT_EQ(stored.biSize, 40u);
    EXPECT_EQ(stored.biClrUsed, 256u);
    EXPECT_EQ(stored.biSizeImage, 8u);

    HBITMAP read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ReadDIBFromArchive(ar); });
    Owned back(read);
    ASSERT_NE(back.handle, nullptr);
    EXPECT_EQ(BitsOf(back.handle), BitsOf(indexed.handle));
    EXPECT_EQ(CompareBitmapBits(back.handle, indexed.handle), 0);
    // Entry 5 is blue 10, green 20, red 30, which makes 1E 14 0A below an alpha of FF.
    EXPECT_EQ(GetBitmapPixels32(back.handle).pixels[0], 0xFF1E140Au);
}

TEST(BitmapUtilities, BitFieldRecordKeepsItsMasks) {
    // Red takes the upper 5 bits, green the middle 6 and blue the lower 5.
    const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
    // Two little-endian pixels, 0xF800 (full red) and 0x001F (full blue), fill one row of 4 bytes
    // without padding.
    Owned fields(MakeSection(2, 1, 16, {0x00, 0xF8, 0x1F, 0x00}, {}, masks));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { WriteDIBToArchive(ar, fields.handle); });
    ASSERT_EQ(bytes.size(), 52u + 4u);
    uint32_t size = 0;
    std::memcpy(&size, bytes.data(), 4);
    EXPECT_EQ(size, 52u);
    DWORD stored[3];
    // The masks directly follow the 40 header bytes, which is why the size field counts 40 + 12 =
    // 52.
    std::memcpy(stored, bytes.data() + 40, 12);
    EXPECT_EQ(stored[0], masks[0]);
    EXPECT_EQ(stored[2], masks[2]);

    HBITMAP read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ReadDIBFromArchive(ar); });
    Owned back(read);
    ASSERT_NE(back.handle, nullptr);
    EXPECT_EQ(HeaderOf(back.handle).biCompression, static_cast<DWORD>(BI_BITFIELDS));
    EXPECT_EQ(CompareBitmapBits(back.handle, fields.handle), 0);
    // Storing the loaded section again must give the same bytes, which covers header fields that a
    // comparison of pixels would miss.
    const Bytes again = StoreBytes([&](CArchive& ar) { WriteDIBToArchive(ar, back.handle); });
    EXPECT_EQ(again, bytes);
}

TEST(BitmapUtilities, TwentyFourBitRecordHasNoColourTable) {
    // One pixel takes 3 bytes; the fourth pads the row to a multiple of 4.
    Owned deep(MakeSection(1, 1, 24, {1, 2, 3, 0}));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { WriteDIBToArchive(ar, deep.handle); });
    EXPECT_EQ(bytes.size(), 40u + 4u);
}

// Appends the header fields in their archive order, low byte first, with one plane and with
// resolution and important colours 0. Nothing is checked or derived, so a case can state a size,
// depth or count that contradicts the rest.
Bytes Header(int32_t width, int32_t height, uint16_t bits, uint32_t compression, uint32_t sizeImage,
                  uint32_t colors, uint32_t headerSize = 40) {
    Bytes b;
    AppendInt32(b, static_cast<int32_t>(headerSize));
    AppendInt32(b, width);
    AppendInt32(b, height);
    b.push_back(1);
    b.push_back(0);
    b.push_back(static_cast<uint8_t>(bits));
    b.push_back(static_cast<uint8_t>(bits >> 8));
    AppendInt32(b, static_cast<int32_t>(compression));
    AppendInt32(b, static_cast<int32_t>(sizeImage));
    AppendInt32(b, 0);
    AppendInt32(b, 0);
    AppendInt32(b, static_cast<int32_t>(colors));
    AppendInt32(b, 0);
    return b;
}

// Appends zero bytes that stand for pixels and colour entries; their number decides whether the
// stream ends too early.
Bytes WithTail(Bytes b, size_t extra) {
    b.resize(b.size() + extra, 0);
    return b;
}

TEST(BitmapUtilities, DamagedRecordsAreRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
        int cause;
    };
    // Contradictions in the header give genericException, streams that end early give endOfFile.
    // For example, 2 x 2 pixels of 32 bits need 16 bytes, so a stated 8 is refused, while a stated
    // 16 with 10 present runs out. The huge image has a size beyond 32 bits, and one bit per pixel
    // allows two colours, not three.
    const Case cases[] = {
        {"short header", Bytes(20, 0), CArchiveException::endOfFile},
        {"header size below 40", WithTail(Header(1, 1, 32, BI_RGB, 4, 0, 12), 4), CArchiveException::genericException},
        {"zero width", WithTail(Header(0, 1, 32, BI_RGB, 4, 0), 4), CArchiveException::genericException},
        {"odd depth", WithTail(Header(1, 1, 7, BI_RGB, 4, 0), 4), CArchiveException::genericException},
        {"image size too small", WithTail(Header(2, 2, 32, BI_RGB, 8, 0), 8), CArchiveException::genericException},
        {"huge image", Header(0x7FFFFFFF, 0x7FFFFFFF, 32, BI_RGB, 0xFFFFFFFF, 0), CArchiveException::genericException},
        {"more colours than the depth holds", WithTail(Header(1, 1, 1, BI_RGB, 4, 3), 12),
         CArchiveException::genericException},
        {"pixels cut short", WithTail(Header(2, 2, 32, BI_RGB, 16, 0), 10), CArchiveException::endOfFile},
        {"colour table cut short", WithTail(Header(1, 1, 8, BI_RGB, 4, 4), 4 + 8), CArchiveException::endOfFile},
        {"bit fields without masks", WithTail(Header(1, 1, 16, BI_BITFIELDS, 4, 0), 4),
         CArchiveException::genericException},
        {"compressed", WithTail(Header(1, 1, 8, BI_RLE8, 4, 0), 8), CArchiveException::genericException},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The read should throw before DeleteObject is reached; the call frees the bitmap of a
        // record that was taken after all.
        EXPECT_EQ(LoadFailure(c.bytes, [](CArchive& ar) { ::DeleteObject(ReadDIBFromArchive(ar)); }), c.cause);
    }
}

TEST(BitmapUtilities, LargerImageSizeIsSkippedPastThePixels) {
    // The header states 8 image bytes although one 32-bit pixel needs 4, so the four nines are
    // surplus.
    Bytes bytes = Header(1, 1, 32, BI_RGB, 8, 0);
    const Bytes tail = {1, 2, 3, 0, 9, 9, 9, 9};
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    bytes.push_back(0x42);
    HBITMAP read = nullptr;
    uint8_t next = 0;
    LoadBytes(bytes, [&](CArchive& ar) {
        read = ReadDIBFromArchive(ar);
        // Gives 0x42 only if the reader consumed the surplus as well; stopping after the pixel
        // would give 9.
        ar >> next;
    });
    Owned back(read);
    ASSERT_NE(back.handle, nullptr);
    EXPECT_EQ(BitsOf(back.handle), (Bytes{1, 2, 3, 0}));
    EXPECT_EQ(next, 0x42);
}

}  // namespace

// A top-down section describes itself with a positive height: copies and records made from its
// memory as if it were bottom-up came out upside down.
TEST(BitmapUtilities, CopiesAndRecordsOfTopDownSectionsKeepTheirOrientation) {
    // Three rows of two pixels: red, blue, green.
    const std::vector<COLORREF> rows = {RGB(255, 0, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255),
                                        RGB(0, 255, 0), RGB(0, 255, 0)};
    Owned top32(MakeSection32(2, 3, rows));
    // 8 bits, top-down: first row colour 0, then 1, then 2.
    Owned top8(MakeSection(4, -3, 8, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}, kFourColors));
    for (HBITMAP original : {top32.handle, top8.handle}) {
        const BitmapPixels want = GetBitmapPixels32(original);
        ASSERT_FALSE(want.IsEmpty());
        // With equal first and last pixels a copy turned upside down could pass unnoticed. Here
        // the bottom row is green or blue and the top row red.
        ASSERT_NE(want.pixels.front(), want.pixels.back()) << "the picture is not symmetric";
        Owned copy(CopyBitmapToDIBSection(original));
        ASSERT_NE(copy.handle, nullptr);
        EXPECT_EQ(GetBitmapPixels32(copy.handle).pixels, want.pixels);
        const Bytes record = StoreBytes([&](CArchive& ar) { WriteDIBToArchive(ar, original); });
        HBITMAP read = nullptr;
        LoadBytes(record, [&](CArchive& ar) { read = ReadDIBFromArchive(ar); });
        Owned loaded(read);
        EXPECT_EQ(GetBitmapPixels32(loaded.handle).pixels, want.pixels);
    }
}
