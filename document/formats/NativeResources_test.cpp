// Colour patterns: bitmaps of the pattern tables written as pixel patterns and read back.
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/formats/NativeResources.h"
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
using NativeResources = QuietPromptsTest;

TEST_F(NativeResources, ColourPatternsTravelAsPixelPatterns) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    HBITMAP colour = MakeDistinctSection(4, 8, 8);
    HBITMAP deep = MakeDistinctSection(32, 8, 8);
    EditAttributes(source, [&](CurrentAttributes& a) { a.m_pen.AdoptBitmap(colour); });
    EditAttributes(source,
                   [&](CurrentAttributes& a) { a.m_fill = FillModel(kKindBitmap, reinterpret_cast<intptr_t>(deep)); });
    CMemFile file;
    WriteNativeFile(source, file);
    const Bytes bytes = MemFileBytes(file);

    CKestraneDoc target;
    target.FillNewDocument(true);
    CMemFile in;
    in.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    ASSERT_TRUE(ReadNativeFile(target, in).IsRead());
    ASSERT_EQ(target.GetPatternCount(), 73);
    ASSERT_EQ(target.GetPackedItemCount(), 80);  // the fill's pattern got an item
    EXPECT_EQ(target.GetAttributes().m_pen.kind, kKindPacked);
    EXPECT_EQ(target.GetAttributes().m_pen.value, 72);  // the fill is written first
    EXPECT_EQ(target.GetAttributes().m_fill.kind, kKindPacked);
    EXPECT_EQ(target.GetAttributes().m_fill.value, 79);
    EXPECT_EQ(target.GetFillTables().GetItem(79)->GetIndex(target), 71);
    HBITMAP readDeep = target.CreatePatternBitmap(71);
    HBITMAP readColour = target.CreatePatternBitmap(72);
    EXPECT_EQ(CompareBitmapBits(readColour, source.GetAttributes().m_pen.GetBitmap()), 0);
    EXPECT_EQ(CompareBitmapBits(readDeep, source.GetAttributes().m_fill.GetBitmap()), 0);
    ::DeleteObject(readColour);
    ::DeleteObject(readDeep);
    // The document that was written is unchanged.
    EXPECT_EQ(source.GetPatternCount(), 71);
    EXPECT_EQ(source.GetPackedItemCount(), 79);
}

}  // namespace
