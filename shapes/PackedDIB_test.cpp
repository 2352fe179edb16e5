/*
 * Checks the packed bitmap and the packed item that points to a pattern or a gradient. The bitmap
 * tests build blocks by hand from a header and raw bytes, or pack a GDI section, and then compare
 * sizes, single bytes and whole pictures. Archive tests write to and read from byte arrays, so the
 * stored form itself is pinned down and damaged input can be spelled out. The item tests follow
 * ownership: an item that points into a document's table must leave the entry alone, while one
 * read from an archive holds an object of its own.
 */
#include "shapes/PackedDIB.h"

#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"
#include "shapes/testing/TestShapeDocument.h"

#include <afxwin.h>

#include <cstring>
#include <utility>

namespace {

// A block the caller owns, or hands to a packed bitmap that takes it over.
HGLOBAL Block(const Bytes& bytes) {
    return CGlobalBlock::CopyOf(bytes.data(), bytes.size()).Release();
}

// The length comes from the locked block, so comparing the result also checks how much memory was
// allocated.
Bytes BytesOf(HGLOBAL h) {
    const CGlobalLock<const uint8_t> p(h);
    return Bytes(p.Get(), p.Get() + p.Size());
}

// Describes a 2 x 2 picture. The image size stays 0, which the reading code accepts for
// uncompressed pictures because it works out the pixel bytes from width, height and depth.
BITMAPINFOHEADER InfoHeader(int bits, uint32_t compression, uint32_t colors, uint32_t size = 40) {
    BITMAPINFOHEADER h{};
    h.biSize = size;
    h.biWidth = 2;
    h.biHeight = 2;
    h.biPlanes = 1;
    h.biBitCount = static_cast<WORD>(bits);
    h.biCompression = compression;
    h.biClrUsed = colors;
    return h;
}

TEST(PackedDIB, ColourTableSizes) {
    struct Case {
        const char* name;
        BITMAPINFOHEADER header;
        uint16_t want;
    };
    // The cases go through the branches for info headers: a stored count wins over the depth (16 x
    // 4 = 64 instead of 256 x 4 = 1024), and bit fields count as 12 bytes only behind a 40-byte
    // header.
    const Case cases[] = {
        {"24-bit, no colours", InfoHeader(24, BI_RGB, 0), 0},
        {"16-bit bit fields", InfoHeader(16, BI_BITFIELDS, 0), 12},
        {"8-bit, no count", InfoHeader(8, BI_RGB, 0), 1024},
        {"8-bit, 16 colours", InfoHeader(8, BI_RGB, 16), 64},
        {"1-bit", InfoHeader(1, BI_RGB, 0), 8},
        {"32-bit plain", InfoHeader(32, BI_RGB, 0), 0},
        {"bit fields inside a larger header", InfoHeader(32, BI_BITFIELDS, 0, 108), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CPackedDIB::GetColorTableSize(&c.header), c.want);
    }
    // Core headers have three-byte colour entries: 4 bits give 16 x 3 = 48.
    BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 2, 2, 1, 4};
    EXPECT_EQ(CPackedDIB::GetColorTableSize(reinterpret_cast<BITMAPINFOHEADER*>(&core)), 48);
    core.bcBitCount = 24;
    EXPECT_EQ(CPackedDIB::GetColorTableSize(reinterpret_cast<BITMAPINFOHEADER*>(&core)), 0);
}

TEST(PackedDIB, PictureSizeComesFromEitherHeader) {
    EXPECT_EQ(CPackedDIB().GetPictureSize().cx, 0);

    BITMAPINFOHEADER info = InfoHeader(24, BI_RGB, 0);
    info.biWidth = 7;
    info.biHeight = -5;  // top-down
    // The block holds a header and no pixels, which is enough to state a size though not to make a
    // bitmap.
    Bytes bytes(sizeof(info));
    std::memcpy(bytes.data(), &info, sizeof(info));
    CPackedDIB top(Block(bytes));
    EXPECT_EQ(top.GetPictureSize().cx, 7);
    EXPECT_EQ(top.GetPictureSize().cy, 5);

    const BITMAPCOREHEADER core{sizeof(BITMAPCOREHEADER), 3, 4, 1, 24};
    bytes.assign(sizeof(core), 0);
    std::memcpy(bytes.data(), &core, sizeof(core));
    CPackedDIB old(Block(bytes));
    EXPECT_EQ(old.GetPictureSize().cx, 3);
    EXPECT_EQ(old.GetPictureSize().cy, 4);

    // The size word says 40 but only 20 bytes are there, so neither header is read and the size
    // stays 0 x 0.
    bytes.resize(20);  // an info header's size word in a block too short for the header
    std::memcpy(bytes.data(), &info, 20);
    CPackedDIB cut(Block(bytes));
    EXPECT_EQ(cut.GetPictureSize().cx, 0);
    EXPECT_EQ(cut.GetPictureSize().cy, 0);
}

TEST(PackedDIB, SetBitmapPacksHeaderTableAndPixels) {
    // Each row has two pixel bytes and two bytes of padding, so the two rows take eight bytes.
    HBITMAP section = MakeSection(2, 2, 8, {0, 1, 0, 0, 1, 0, 0, 0}, {{0, 0, 255, 0}, {255, 0, 0, 0}});
    CPackedDIB dib;
    dib.SetBitmap(section);
    ASSERT_NE(dib.m_memory, nullptr);
    EXPECT_EQ(dib.m_owned, 1);
    const Bytes packed = BytesOf(dib.m_memory);
    BITMAPINFOHEADER header;
    std::memcpy(&header, packed.data(), 40);
    EXPECT_EQ(header.biSize, 40u);
    // The table size is asked of the packed header, because the stored colour count decides
    // whether the table is full or short.
    EXPECT_EQ(packed.size(), 40u + CPackedDIB::GetColorTableSize(&header) + 8u);
    RGBQUAD second;
    // Byte 44 is the second colour entry: 40 bytes of header and one entry of 4 bytes come before
    // it.
    std::memcpy(&second, packed.data() + 44, 4);
    EXPECT_EQ(second.rgbBlue, 255);

    // The picture is compared both as a section and as a screen bitmap, since the two are made by
    // different GDI calls from the same block.
    HBITMAP back = dib.CreateBitmap();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CompareBitmapBits(back, section), 0);
    HBITMAP device = dib.CreateDeviceBitmap();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(CompareBitmapBits(device, section), 0);
    ::DeleteObject(device);
    ::DeleteObject(back);
    ::DeleteObject(section);
}

// A top-down section describes itself with a positive height: packing its memory as if it were
// bottom-up turned the picture upside down.
TEST(PackedDIB, SetBitmapOfATopDownSectionKeepsItsOrientation) {
    // The three rows differ in colour, so a flipped picture would swap the red and the blue row
    // and fail the comparison.
    HBITMAP section = MakeSection32(1, 3, {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)});
    CPackedDIB dib;
    dib.SetBitmap(section);
    HBITMAP back = dib.CreateBitmap();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(CompareBitmapBits(back, section), 0);
    ::DeleteObject(back);
    ::DeleteObject(section);
}

TEST(PackedDIB, EightBitWithoutCountKeepsTheFullTable) {
    HBITMAP section = MakeSection(2, 2, 8, {0, 0, 0, 0, 0, 0, 0, 0});
    CPackedDIB dib;
    dib.SetBitmap(section);
    // The full table has 256 entries of 4 bytes, and the pixels are two rows of 4 bytes.
    EXPECT_EQ(BytesOf(dib.m_memory).size(), 40u + 1024u + 8u);
    ::DeleteObject(section);
}

TEST(PackedDIB, BitFieldsCarryTheirMasksAndRoundTrip) {
    // The masks give five bits each to red, green and blue. The pixel bytes 1F 00 and 00 7C are
    // the words 0x001F and 0x7C00, one blue and one red pixel.
    const DWORD masks[3] = {0x7C00, 0x03E0, 0x001F};
    HBITMAP section = MakeSection(2, 1, 16, {0x1F, 0x00, 0x00, 0x7C}, {}, masks);
    CPackedDIB dib;
    dib.SetBitmap(section);
    const Bytes packed = BytesOf(dib.m_memory);
    // Header, three masks of 4 bytes and one row of two 16-bit pixels: 56 bytes in all.
    ASSERT_EQ(packed.size(), 40u + 12u + 4u);
    DWORD stored[3];
    std::memcpy(stored, packed.data() + 40, 12);
    EXPECT_EQ(stored[0], masks[0]);
    EXPECT_EQ(stored[2], masks[2]);

    // The bitmap is made from the block that came back from the archive, so the masks must survive
    // storing as well as packing.
    CPackedDIB back;
    LoadBytes(StoreBytes([&](CArchive& ar) { ar << dib; }), [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(BytesOf(back.m_memory), packed);
    HBITMAP made = back.CreateBitmap();
    ASSERT_NE(made, nullptr);
    DIBSECTION ds{};
    ::GetObjectA(made, sizeof(ds), &ds);
    EXPECT_EQ(ds.dsBmih.biCompression, static_cast<DWORD>(BI_BITFIELDS));
    EXPECT_EQ(CompareBitmapBits(made, section), 0);
    ::DeleteObject(made);
    ::DeleteObject(section);
}

TEST(PackedDIB, MissingImageSizeIsTakenFromTheSection) {
    BITMAPINFOHEADER h = InfoHeader(32, BI_RGB, 0);
    h.biSizeImage = 0;
    // Four pixels of 4 bytes follow the header, exactly what 2 x 2 at 32 bits needs.
    Bytes bytes(40 + 16, 0);
    std::memcpy(bytes.data(), &h, 40);
    // Marks the first byte behind the header, to show that the copy starts at the right offset.
    bytes[40] = 0x7F;
    CPackedDIB dib(Block(bytes));
    HBITMAP section = dib.CreateBitmap();
    ASSERT_NE(section, nullptr);
    // The block is read again after CreateBitmap, because that call writes the missing size into
    // it.
    BITMAPINFOHEADER after;
    std::memcpy(&after, BytesOf(dib.m_memory).data(), 40);
    EXPECT_EQ(after.biSizeImage, 16u);
    EXPECT_EQ(GetBitmapPixels32(section).pixels[0] & 0xFF, 0x7Fu);
    ::DeleteObject(section);
}

TEST(PackedDIB, BlocksThatHoldNoPictureMakeNoBitmap) {
    BITMAPINFOHEADER h = InfoHeader(32, BI_RGB, 0);
    // Only 4 of the 16 pixel bytes are present.
    Bytes shortPixels(40 + 4, 0);
    std::memcpy(shortPixels.data(), &h, 40);
    Bytes badHeader(40 + 16, 0);
    // A header size of 20 is neither the core header's 12 nor at least 40.
    h.biSize = 20;
    std::memcpy(badHeader.data(), &h, 40);
    h = InfoHeader(8, BI_RGB, 0);
    // An 8-bit picture without a count needs a table of 1024 bytes; the 100 bytes here end before
    // the pixels could start.
    Bytes shortTable(40 + 100, 0);
    std::memcpy(shortTable.data(), &h, 40);

    CPackedDIB none;
    EXPECT_EQ(none.CreateBitmap(), nullptr);
    EXPECT_EQ(none.CreateDeviceBitmap(), nullptr);
    CPackedDIB cut(Block(shortPixels));
    EXPECT_EQ(cut.CreateDeviceBitmap(), nullptr);
    CPackedDIB bad(Block(badHeader));
    EXPECT_EQ(bad.CreateBitmap(), nullptr);
    CPackedDIB table(Block(shortTable));
    EXPECT_EQ(table.CreateBitmap(), nullptr);
}

// A 53-byte record declaring a 1-bit picture 2^30 x 8 pixels once made a 1 GiB section.
TEST(PackedDIB, HeaderDeclaringMorePixelsThanTheBlockMakesNoBitmap) {
    // The two-colour table takes 8 bytes, which leaves 53 - 48 = 5 bytes of pixels. One row of
    // 2^30 bits is 2^27 bytes, so eight rows would need 2^30 bytes.
    BITMAPINFOHEADER h = InfoHeader(1, BI_RGB, 0);
    h.biWidth = 1 << 30;
    h.biHeight = 8;
    Bytes bytes(53, 0);
    std::memcpy(bytes.data(), &h, 40);
    CPackedDIB huge(Block(bytes));
    EXPECT_EQ(huge.CreateBitmap(), nullptr);
    EXPECT_EQ(huge.CreateDeviceBitmap(), nullptr);

    // One row short of a 2 x 2 picture is refused too; the full picture is made.
    h = InfoHeader(32, BI_RGB, 0);
    Bytes shortRow(40 + 8, 0);
    std::memcpy(shortRow.data(), &h, 40);
    CPackedDIB cut(Block(shortRow));
    EXPECT_EQ(cut.CreateBitmap(), nullptr);
    Bytes full(40 + 16, 0);
    std::memcpy(full.data(), &h, 40);
    CPackedDIB whole(Block(full));
    HBITMAP section = whole.CreateBitmap();
    EXPECT_NE(section, nullptr);
    ::DeleteObject(section);
}

TEST(PackedDIB, ArchiveFormIsCountAndBytes) {
    // Three arbitrary bytes will do, because the archive operators copy the block without looking
    // at its header.
    CPackedDIB dib(Block({1, 2, 3}));
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << dib; });
    EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 1, 2, 3}));
    CPackedDIB back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(BytesOf(back.m_memory), (Bytes{1, 2, 3}));

    CPackedDIB empty;
    const Bytes none = StoreBytes([&](CArchive& ar) { ar << empty; });
    EXPECT_EQ(none, (Bytes{0, 0, 0, 0}));
    // The target still holds the block read before; a count of 0 must drop it and not keep the old
    // picture.
    LoadBytes(none, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.m_memory, nullptr);
}

TEST(PackedDIB, NotOwnedBlockIsNeverFreed) {
    // The block's lifetime lies with this variable, outside the scope of the borrowing object, so
    // its bytes can be checked after that object is gone.
    const CGlobalBlock mine = CGlobalBlock::Adopt(Block({9, 9}));
    {
        CPackedDIB borrowed(mine.Get(), FALSE);
        // The stream is a count of 1 and the byte 5. Reading replaces the handle but must neither
        // free the borrowed block nor turn the owned flag on.
        LoadBytes({1, 0, 0, 0, 5}, [&](CArchive& ar) { ar >> borrowed; });
        EXPECT_EQ(borrowed.m_owned, 0);
        EXPECT_NE(borrowed.m_memory, mine.Get());
        // What it read is its own, though it does not free it.
        CGlobalBlock::Adopt(std::exchange(borrowed.m_memory, nullptr));
    }
    EXPECT_EQ(BytesOf(mine.Get()), (Bytes{9, 9}));  // still alive
}

TEST(PackedDIB, DamagedCountsAreRefused) {
    CPackedDIB dib;
    // The four bytes are the count -1, refused before anything else is read.
    EXPECT_EQ(LoadFailure({0xFF, 0xFF, 0xFF, 0xFF}, [&](CArchive& ar) { ar >> dib; }),
              CArchiveException::genericException);
    // This count is the largest positive int32 with only two bytes behind it; the first piece
    // already runs into the end of the stream.
    EXPECT_EQ(LoadFailure({0xFF, 0xFF, 0xFF, 0x7F, 1, 2}, [&](CArchive& ar) { ar >> dib; }),
              CArchiveException::endOfFile);
    EXPECT_EQ(dib.m_memory, nullptr);
}

TEST(PackedDIB, CopyFromTakesItsOwnCopy) {
    const CGlobalBlock source = CGlobalBlock::Adopt(Block({4, 5, 6}));
    // Starting as not owned shows that CopyFrom switches the flag, without which the copy would
    // not be freed with the object.
    CPackedDIB dib(nullptr, FALSE);
    dib.CopyFrom(source.Get());
    EXPECT_NE(dib.m_memory, source.Get());
    EXPECT_EQ(dib.m_owned, 1);
    EXPECT_EQ(BytesOf(dib.m_memory), (Bytes{4, 5, 6}));
}

TEST(PackedDIB, UnknownResourceMakesNoBlock) {
    CPackedDIB dib;
    EXPECT_FALSE(dib.LoadFromResource(0x7FFE));
    EXPECT_EQ(dib.m_memory, nullptr);
}

TEST(PackedItem, IndexesPointIntoTheTables) {
    auto doc = std::make_unique<CTestShapeDocument>();
    CShapeDocument& tables = *doc;
    CPackedItem item;
    EXPECT_EQ(item.GetIndex(tables), -1);
    // The kind must be set first: it selects the table, and SetIndex does nothing for an item
    // without a kind.
    item.m_kind = CPackedItem::kGradient;
    item.SetIndex(tables, 7);
    EXPECT_EQ(item.m_target, &doc->GetGradientTable()[7]);
    EXPECT_EQ(item.GetIndex(tables), 7);
    item.SetIndex(tables, 512);  // outside the table: unchanged
    EXPECT_EQ(item.GetIndex(tables), 7);
    item.SetIndex(tables, -1);
    EXPECT_EQ(item.GetIndex(tables), 7);
    // The kind may be changed directly here because the item owns nothing; on an owned item Clear
    // would then delete the target as the wrong type.
    item.m_kind = CPackedItem::kPattern;
    item.SetIndex(tables, 3);
    EXPECT_EQ(item.GetIndex(tables), 3);
    item.Clear();
    EXPECT_EQ(item.m_kind, 0);
    EXPECT_EQ(item.m_target, nullptr);
}

// The stored form of a gradient without stops, 32 zero bytes. The test of an item without a kind
// checks its length against what is really written.
Bytes GradientForm() {
    Bytes b;
    AppendInt32(b, 0);
    AppendInt32(b, 0);
    b.resize(b.size() + 24, 0);
    return b;
}

TEST(PackedItem, SetIndexOnAnOwnedItemReleasesWhatItOwned) {
    auto doc = std::make_unique<CTestShapeDocument>();
    CShapeDocument& tables = *doc;
    CPackedItem item;
    Bytes bytes;
    AppendInt32(bytes, 2);
    const Bytes form = GradientForm();
    bytes.insert(bytes.end(), form.begin(), form.end());
    LoadBytes(bytes, [&](CArchive& ar) { ar >> item; });
    ASSERT_EQ(item.m_owned, 1);
    // SetIndex clears the owned gradient, which also resets the kind, and must bring the kind back
    // before it points to the table.
    item.SetIndex(tables, 2);
    EXPECT_EQ(item.m_owned, 0);
    EXPECT_EQ(item.m_kind, CPackedItem::kGradient);
    EXPECT_EQ(item.m_target, &doc->GetGradientTable()[2]);
    item.Clear();  // must not delete the table entry
}

TEST(PackedItem, ArchiveFormRoundTrips) {
    CPackedDIB pattern(Block({1, 2}));
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.m_target = &pattern;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { ar << item; });
    // The kind comes first, then the pattern's own form: a count of 2 and the two bytes.
    EXPECT_EQ(bytes, (Bytes{1, 0, 0, 0, 2, 0, 0, 0, 1, 2}));
    CPackedItem back;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> back; });
    EXPECT_EQ(back.m_owned, 1);
    ASSERT_NE(back.GetPattern(), nullptr);
    EXPECT_EQ(BytesOf(back.GetPattern()->m_memory), (Bytes{1, 2}));
    back.Clear();

    CGradientPack gradient;
    gradient.m_positions.Add(0.5);
    gradient.m_colors.Add(0xFF);
    // The item owns neither target, so it can be pointed from the pattern to the gradient without
    // Clear.
    item.m_kind = CPackedItem::kGradient;
    item.m_target = &gradient;
    LoadBytes(StoreBytes([&](CArchive& ar) { ar << item; }), [&](CArchive& ar) { ar >> back; });
    ASSERT_NE(back.GetGradient(), nullptr);
    EXPECT_TRUE(*back.GetGradient() == gradient);
    back.Clear();
}

TEST(PackedItem, AnyKindOtherThanPatternReadsAsGradient) {
    Bytes bytes;
    // The unknown kind 5 is not kept: the item is given the gradient kind, matching the type of
    // object that was made.
    AppendInt32(bytes, 5);
    const Bytes form = GradientForm();
    bytes.insert(bytes.end(), form.begin(), form.end());
    CPackedItem item;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> item; });
    EXPECT_EQ(item.m_kind, CPackedItem::kGradient);
    EXPECT_NE(item.GetGradient(), nullptr);
    item.Clear();

    CPackedItem nothing;  // kind 0: an empty gradient keeps the stream whole
    const Bytes written = StoreBytes([&](CArchive& ar) { ar << nothing; });
    EXPECT_EQ(written.size(), 4u + form.size());
}

TEST(PackedItem, FailedReadLeavesTheItemCleared) {
    CPackedItem item;
    // The stream announces a pattern of nine bytes and ends after one. The item gets its kind and
    // target only after a complete read, so it stays empty.
    EXPECT_EQ(LoadFailure({1, 0, 0, 0, 9, 0, 0, 0, 1}, [&](CArchive& ar) { ar >> item; }), CArchiveException::endOfFile);
    EXPECT_EQ(item.m_kind, 0);
    EXPECT_EQ(item.m_target, nullptr);
}

TEST(PackedItem, PatternBitmap) {
    HBITMAP section = MakeSection(2, 2, 32, Bytes(16, 0x40));
    CPackedDIB pattern;
    pattern.SetBitmap(section);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.m_target = &pattern;
    // The opacity has no effect here, since a pattern is turned into a bitmap without it.
    HBITMAP bitmap = item.GetBitmap(0);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(CompareBitmapBits(bitmap, section), 0);
    ::DeleteObject(bitmap);
    ::DeleteObject(section);
    CPackedItem nothing;
    EXPECT_EQ(nothing.GetBitmap(0), nullptr);
}

}  // namespace
