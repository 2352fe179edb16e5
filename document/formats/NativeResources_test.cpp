// Colour patterns and pixel blocks: bitmaps of every depth the files hold, written and read back.
#include "document/KestraneDoc.h"
#include "document/formats/NativeResources.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingFileContext.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>

namespace {

class CQuietDrawing : public CKestraneDoc {
public:
    CQuietDrawing() { FillNewDocument(true); }
    int ShowMessage(UINT, UINT, LPCSTR) override { return IDOK; }
};

// A section of the depth with a few distinct pixels (and a colour table below 16 bits).
HBITMAP TestSection(int bpp, int width, int height) {
    std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
    info->bmiHeader = {sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
    if (bpp <= 8) {
        info->bmiHeader.biClrUsed = 1u << bpp;
        for (int i = 0; i < (1 << bpp); ++i) {
            info->bmiColors[i] = {static_cast<BYTE>(i * 7), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 3), 0};
        }
    }
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const size_t stride = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
    auto* p = static_cast<uint8_t*>(bits);
    for (size_t i = 0; i < stride * static_cast<size_t>(height); ++i) p[i] = static_cast<uint8_t>(i * 37 + 11);
    return bitmap;
}

Bytes FileBytes(CMemFile& file) {
    Bytes out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!out.empty()) file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

TEST(NativeResources, PixelBlocksOfEveryDepth) {
    for (int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        HBITMAP original = TestSection(bpp, 5, 3);
        DrawingFileContext context(nullptr, nullptr);
        context.AddBitmap(original);
        CMemFile file;
        const uint8_t before[6] = {};
        file.Write(before, sizeof(before));  // blocks begin wherever the data area is
        CMemFile list;
        WritePixelBlocks(file, context, list);
        const Bytes bytes = FileBytes(file);
        const Bytes listBytes = FileBytes(list);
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

TEST(NativeResources, OneBitPixelBlock) {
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
}

TEST(NativeResources, ColourPatternsTravelAsPixelPatterns) {
    CQuietDrawing source;
    HBITMAP colour = TestSection(4, 8, 8);
    HBITMAP deep = TestSection(32, 8, 8);
    source.m_pen.AdoptBitmap(colour);
    source.m_fill = FillModel(kKindBitmap, reinterpret_cast<intptr_t>(deep));
    CMemFile file;
    source.WriteNativeFile(file);
    const Bytes bytes = FileBytes(file);

    CQuietDrawing target;
    CMemFile in;
    in.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    ASSERT_TRUE(target.ReadNativeFile(in));
    ASSERT_EQ(target.m_patternCount, 73);
    ASSERT_EQ(target.GetPackedItemCount(), 80);  // the fill's pattern got an item
    EXPECT_EQ(target.m_pen.kind, kKindPacked);
    EXPECT_EQ(target.m_pen.value, 72);  // the fill is written first
    EXPECT_EQ(target.m_fill.kind, kKindPacked);
    EXPECT_EQ(target.m_fill.value, 79);
    EXPECT_EQ(target.m_fillItems[79].GetIndex(target), 71);
    HBITMAP readDeep = target.CreatePatternBitmap(71);
    HBITMAP readColour = target.CreatePatternBitmap(72);
    EXPECT_EQ(CompareBitmapBits(readColour, source.m_pen.GetBitmap()), 0);
    EXPECT_EQ(CompareBitmapBits(readDeep, source.m_fill.GetBitmap()), 0);
    ::DeleteObject(readColour);
    ::DeleteObject(readDeep);
    // The document that was written is unchanged.
    EXPECT_EQ(source.m_patternCount, 71);
    EXPECT_EQ(source.GetPackedItemCount(), 79);
}

}  // namespace
