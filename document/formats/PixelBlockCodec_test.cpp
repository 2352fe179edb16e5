// Pixel blocks: bitmaps of every depth the files hold, written and read back, a band at a time.
#include "document/formats/NativeResources.h"
#include "document/formats/PixelBlockCodec.h"
#include "document/testing/QuietPromptsTest.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingFileContext.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using PixelBlockCodec = QuietPromptsTest;

TEST_F(PixelBlockCodec, PixelBlocksOfEveryDepth) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        HBITMAP original = MakeDistinctSection(bpp, 5, 3);
        DrawingFileContext context(nullptr, nullptr);
        context.AddBitmap(original);
        CMemFile file;
        const uint8_t before[6] = {};
        file.Write(before, sizeof(before));  // blocks begin wherever the data area is
        CMemFile list;
        WritePixelBlocks(file, context, list);
        const Bytes bytes = MemFileBytes(file);
        const Bytes listBytes = MemFileBytes(list);
        ASSERT_EQ(listBytes.size(), 30u + 12u);
        BitmapListElement element;
        std::memcpy(&element, listBytes.data() + 30, sizeof(element));
        SwapBitmapListElement(element);
        EXPECT_EQ(element.offset, 6u);
        EXPECT_EQ(element.length, bytes.size() - 6);
        EXPECT_EQ(element.colour, 1);
        // 24 bits per pixel are stored as 32.
        EXPECT_EQ(bytes[6 + 4 + 33], bpp == 24 ? 32 : bpp);
        HBITMAP read = DecodePixelBlock(bytes.data() + 6, bytes.size() - 6, true);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(CompareBitmapBits(read, original), 0);
        // Any cut block is refused.
        for (size_t length = 0; length + 6 < bytes.size(); length += 7) {
            HBITMAP cut = DecodePixelBlock(bytes.data() + 6, length, true);
            EXPECT_EQ(cut, nullptr) << length;
            if (cut != nullptr) ::DeleteObject(cut);
        }
        ::DeleteObject(read);
        ::DeleteObject(original);
    }
}

// The colour pixel block that stores the section at its own depth, as the other product keeps
// pictures: a length, the PixMap, the rows top first with 16-bit pixels high byte first and
// 24-bit pixels red first, and below 16 bits the colour table.
Bytes BlockAtOwnDepth(HBITMAP section) {
    DIBSECTION ds{};
    ::GetObjectA(section, sizeof(ds), &ds);
    const int width = ds.dsBm.bmWidth, height = ds.dsBm.bmHeight, bpp = ds.dsBm.bmBitsPixel;
    const size_t stride = static_cast<size_t>(ds.dsBm.bmWidthBytes);
    Bytes rows;
    for (int r = height - 1; r >= 0; --r) {
        const uint8_t* row = static_cast<const uint8_t*>(ds.dsBm.bmBits) + stride * static_cast<size_t>(r);
        Bytes stored(row, row + stride);
        for (size_t i = 0; bpp == 16 && i + 1 < stride; i += 2) std::swap(stored[i], stored[i + 1]);
        for (size_t i = 0; bpp == 24 && i + 2 < stride; i += 3) std::swap(stored[i], stored[i + 2]);
        rows.insert(rows.end(), stored.begin(), stored.end());
    }
    Bytes table;
    if (bpp < 16) {
        RGBQUAD colours[256] = {};
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, section);
        const UINT count = ::GetDIBColorTable(dc, 0, 256, colours);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        table.assign(8 + 8 * static_cast<size_t>(count), 0);
        table[6] = static_cast<uint8_t>((count - 1) >> 8);
        table[7] = static_cast<uint8_t>(count - 1);
        for (UINT i = 0; i < count; ++i) {
            uint8_t* entry = table.data() + 8 + 8 * i;
            entry[1] = static_cast<uint8_t>(i);
            entry[2] = entry[3] = colours[i].rgbRed;
            entry[4] = entry[5] = colours[i].rgbGreen;
            entry[6] = entry[7] = colours[i].rgbBlue;
        }
    }
    PixMapRecord map;
    map.baseAddress = static_cast<uint32_t>(rows.size());
    map.rowBytes = static_cast<uint16_t>(stride | 0x8000);
    map.bounds[2] = static_cast<uint16_t>(height);
    map.bounds[3] = static_cast<uint16_t>(width);
    map.pixelSize = static_cast<uint16_t>(bpp);
    SwapPixMap(map);
    const uint32_t length = static_cast<uint32_t>(sizeof(map) + rows.size() + table.size());
    Bytes block = {static_cast<uint8_t>(length >> 24), static_cast<uint8_t>(length >> 16),
                   static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    const auto* mapBytes = reinterpret_cast<const uint8_t*>(&map);
    block.insert(block.end(), mapBytes, mapBytes + sizeof(map));
    block.insert(block.end(), rows.begin(), rows.end());
    block.insert(block.end(), table.begin(), table.end());
    return block;
}

int DepthOf(HBITMAP bitmap) {
    BITMAP bm{};
    ::GetObjectA(bitmap, sizeof(bm), &bm);
    return bm.bmBitsPixel;
}

// A drawing holds its pictures in 32 bits: the other product's colour blocks, of any depth, are
// widened as they are read, while the program's own files keep the depth they stored.
TEST_F(PixelBlockCodec, SiblingColourBlocksOfEveryDepthComeIn32Bits) {
    for (int bpp : {1, 4, 8, 16, 24}) {
        SCOPED_TRACE(bpp);
        HBITMAP original = MakeDistinctSection(bpp, 5, 3);
        const Bytes block = BlockAtOwnDepth(original);
        HBITMAP sibling = DecodeSiblingPixelBlock(block.data(), block.size(), true);
        ASSERT_NE(sibling, nullptr);
        EXPECT_EQ(DepthOf(sibling), 32);
        // Five bits a channel widen to eight by the converter's own rounding: the five bits agree.
        const uint32_t kept = bpp == 16 ? 0xFFF8F8F8u : 0xFFFFFFFFu;
        const BitmapPixels widened = GetBitmapPixels32(sibling);
        const BitmapPixels stored = GetBitmapPixels32(original);
        ASSERT_EQ(widened.pixels.size(), stored.pixels.size());
        for (size_t i = 0; i < stored.pixels.size(); ++i) {
            EXPECT_EQ(widened.pixels[i] & kept, stored.pixels[i] & kept) << i;
        }
        HBITMAP native = DecodePixelBlock(block.data(), block.size(), true);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(DepthOf(native), bpp);
        EXPECT_EQ(CompareBitmapBits(native, original), 0);
        ::DeleteObject(native);
        ::DeleteObject(sibling);
        ::DeleteObject(original);
    }
}

// Rows are read a band at a time: a picture of several bands (the last one short) comes back
// whole, at its stored depth and widened alike, each row in its place.
TEST_F(PixelBlockCodec, PicturesOfManyBandsComeBackWhole) {
    for (int bpp : {8, 16, 24}) {
        SCOPED_TRACE(bpp);
        HBITMAP original = MakeDistinctSection(bpp, 300, 9001);
        const Bytes block = BlockAtOwnDepth(original);
        const BitmapPixels stored = GetBitmapPixels32(original);
        HBITMAP native = DecodePixelBlock(block.data(), block.size(), true);
        ASSERT_NE(native, nullptr);
        EXPECT_EQ(CompareBitmapBits(native, original), 0);
        HBITMAP sibling = DecodeSiblingPixelBlock(block.data(), block.size(), true);
        ASSERT_NE(sibling, nullptr);
        EXPECT_EQ(DepthOf(sibling), 32);
        const uint32_t kept = bpp == 16 ? 0xFFF8F8F8u : 0xFFFFFFFFu;
        const BitmapPixels widened = GetBitmapPixels32(sibling);
        ASSERT_EQ(widened.pixels.size(), stored.pixels.size());
        size_t differing = 0;
        for (size_t i = 0; i < stored.pixels.size(); ++i) differing += (widened.pixels[i] & kept) != (stored.pixels[i] & kept);
        EXPECT_EQ(differing, 0u);
        ::DeleteObject(sibling);
        ::DeleteObject(native);
        ::DeleteObject(original);
    }
}

// The sibling reader takes a colour picture in 32 bits only where its rows fit a pixel block and
// the picture stays within the import limits (256 MB in 32 bits); the writer stores a larger one
// at its own depth, as that reader will keep it.
TEST_F(PixelBlockCodec, PicturesPastTheImportLimitsIn32BitsKeepTheirDepthForTheSiblingReader) {
    const struct {
        int64_t width;
        int64_t height;
        bool widened;
    } rule[] = {{1, 1, true}, {4095, 16388, true}, {4095, 16389, false}, {4096, 1, false}, {2048, 32767, true},
                {2048, 32769, false}};
    for (const auto& c : rule) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(SiblingReadsIn32Bits(c.width, c.height), c.widened);
    }
    for (const int height : {16, 16389}) {
        SCOPED_TRACE(height);
        HBITMAP original = MakeDistinctSection(1, 4095, height);
        DrawingFileContext context(nullptr, nullptr);
        context.AddBitmap(original);
        CMemFile file;
        CMemFile list;
        WritePixelBlocks(file, context, list, PixelBlockDepth::kAsSiblingReads);
        const Bytes bytes = MemFileBytes(file);
        ASSERT_GT(bytes.size(), 4u + 33u);
        EXPECT_EQ(bytes[4 + 33], height == 16 ? 32 : 1);
        HBITMAP read = DecodeSiblingPixelBlock(bytes.data(), bytes.size(), true);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(DepthOf(read), height == 16 ? 32 : 1);
        EXPECT_EQ(CompareBitmapBits(read, original), 0);
        ::DeleteObject(read);
        ::DeleteObject(original);
    }
}

TEST_F(PixelBlockCodec, OneBitPixelBlock) {
    // Length 16, a BitMap of 2 row bytes, bounds 0, 0, 2, 3; rows 101 and 010: set bits are black.
    const uint8_t block[] = {0, 0, 0, 18, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 2, 0, 3,
                             0xA0, 0x00, 0x40, 0x00};
    HBITMAP bitmap = DecodePixelBlock(block, sizeof(block), false);
    ASSERT_NE(bitmap, nullptr);
    const BitmapPixels pixels = GetBitmapPixels32(bitmap);
    ASSERT_EQ(pixels.width, 3);
    ASSERT_EQ(pixels.height, 2);
    // Bottom row first: 010, then 101.
    const uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
    EXPECT_EQ(pixels.pixels, (std::vector<uint32_t>{white, black, white, black, white, black}));
    ::DeleteObject(bitmap);
    EXPECT_EQ(DecodePixelBlock(block, sizeof(block) - 1, false), nullptr);
    // A one-bit block stays one bit, in either file.
    HBITMAP sibling = DecodeSiblingPixelBlock(block, sizeof(block), false);
    ASSERT_NE(sibling, nullptr);
    EXPECT_EQ(DepthOf(sibling), 1);
    ::DeleteObject(sibling);
}

}  // namespace
