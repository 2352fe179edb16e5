/*
 * Builds shape-list blocks from bytes, pastes them into a fresh library and checks both the
 * resulting entry and what the library gained. ShapeListBytes lays out a block, Paste puts it in
 * global memory and reads it, and PasteCause turns a refusal into a number to compare. A refused
 * block is judged by the library's item and gradient counts, and the damaged-block cases by the
 * process's GDI object count too. The last tests hand text, bitmap and metafile data to the
 * functions that make shapes from them.
 */
#include "symbols/SymbolShapeList.h"

#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/GdiObjectCount.h"
#include "shapes/FillModel.h"
#include "shapes/GradientPack.h"
#include "shapes/OwnedBitmap.h"
#include "shapes/PackedItem.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolPictures.h"
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

class SymbolShapeListTest : public ::testing::Test {
protected:
    void TearDown() override { DrainThreadMessages(); }

    // The symbol the bytes make for the library; null when none.
    std::unique_ptr<CSymLibEntry> Paste(const Bytes& bytes) {
        // The block stays alive through the read and is freed on return; the unique_ptr takes the
        // entry, which nothing else owns yet.
        const CGlobalBlock block = GlobalBlock(bytes);
        return std::unique_ptr<CSymLibEntry>(ReadSymbolShapeList(library, block.Get()));
    }
    // The archive exception's cause for the bytes, -1 for none.
    int PasteCause(const Bytes& bytes) {
        return ArchiveCause([&] { Paste(bytes); });
    }

    // Declared before the library, so the application object is constructed first and destroyed
    // last, and is there for the document's whole life.
    TestWinApp app;
    CSymbolLibraryDoc library;
};

TEST_F(SymbolShapeListTest, TwoShapesMakeOneGroupNamedAfterTheLibrarysCount) {
    std::unique_ptr<CVxShape> a(MakeSymbolRect(0, 0, 10, 10, "Left"));
    std::unique_ptr<CVxShape> b(MakeSymbolRect(20, 0, 10, 10));
    auto entry = Paste(ShapeListBytes(28, 6, {}, {a.get(), b.get()}));
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->m_shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    // Three counts the group itself along with its two members.
    EXPECT_EQ(entry->m_shape->GetShapeCount(), 3);
    EXPECT_STREQ(entry->GetName().GetString(), "NewSymbol-0001");
    EXPECT_EQ(entry->m_resolution, 28);
    EXPECT_EQ(entry->m_scaleIndex, 6);
    // The pasted shapes are the group's in the reverse of their stored order: the second one
    // stored is the group's topmost (head) member.
    const auto& members = static_cast<CVxGroupShape*>(entry->m_shape)->GetMembers();
    CString name, s2, s3, s4, s5;
    members.GetTail()->GetInfoStrings(name, s2, s3, s4, s5);
    EXPECT_STREQ(name.GetString(), "Left");
}

TEST_F(SymbolShapeListTest, OneNamedShapeKeepsItsNameAndAnUnnamedOneCountsOn) {
    std::unique_ptr<CVxShape> named(MakeSymbolRect(0, 0, 10, 10, "Valve"));
    auto entry = Paste(ShapeListBytes(72, 4, {}, {named.get()}));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->m_shape->IsKindOf(RUNTIME_CLASS(CVxFillShape)));
    EXPECT_STREQ(entry->GetName().GetString(), "Valve");
    // The library takes the entry here. With one symbol in it, the next unnamed paste is numbered
    // 0002, as an empty library gives 0001.
    library.AddEntry(entry.release());
    std::unique_ptr<CVxShape> plain(MakeSymbolRect(0, 0, 10, 10));
    auto second = Paste(ShapeListBytes(72, 4, {}, {plain.get()}));
    ASSERT_NE(second, nullptr);
    EXPECT_STREQ(second->GetName().GetString(), "NewSymbol-0002");
}

TEST_F(SymbolShapeListTest, AnEqualGradientIsReusedAndAnotherAddsOneItemAndOneSlot) {
    const CGradientPack red = MakeSymbolGradient(RGB(255, 0, 0), RGB(0, 0, 0));
    const CGradientPack blue = MakeSymbolGradient(RGB(0, 0, 255), RGB(0, 0, 0));
    // Green becomes item 0 and red item 1, so a fill naming index 7 of the block must come out as
    // 1: fills are renumbered from the source's list to the library's.
    AddLibraryGradient(library, MakeSymbolGradient(RGB(0, 255, 0), RGB(0, 0, 0)));
    AddLibraryGradient(library, red);
    std::unique_ptr<CVxShape> shape(MakeSymbolRect(0, 0, 10, 10));
    static_cast<CVxFillShape*>(shape.get())->SetFill(FillModel(kKindPacked, 7));

    auto same = Paste(ShapeListBytes(72, 4, {{7, GradientItemBytes(red)}}, {shape.get()}));
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(library.GetPackedItemCount(), 2);
    EXPECT_EQ(library.GetFillTables().GetGradientCount(), 2);
    EXPECT_EQ(same->m_shape->GetFill()->value, 1);

    // The source shape still says 7, since the first paste worked from stored bytes. Blue equals
    // neither gradient, so it becomes item 2 in slot 2.
    auto other = Paste(ShapeListBytes(72, 4, {{7, GradientItemBytes(blue)}}, {shape.get()}));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(library.GetPackedItemCount(), 3);
    EXPECT_EQ(library.GetFillTables().GetGradientCount(), 3);
    EXPECT_TRUE(library.GetGradientTable()[2] == blue);
    // The item points at the table's own slot rather than at a separate copy, so the two addresses
    // must be the same.
    EXPECT_EQ(library.GetPackedItem(2)->GetGradient(), &library.GetGradientTable()[2]);
    EXPECT_EQ(other->m_shape->GetFill()->value, 2);
}

TEST_F(SymbolShapeListTest, DimensionsPasteAsNothingAndReadOutsAreLeftBehind) {
    std::unique_ptr<CVxShape> dimension(new CVxDimLine(LongPoint(0, 0), LongPoint(80 * 0x10000, 0), 1));
    dimension->UpdateExtent();
    EXPECT_EQ(Paste(ShapeListBytes(72, 4, {}, {dimension.get()})), nullptr);
    EXPECT_EQ(library.GetPackedItemCount(), 0);

    std::unique_ptr<CVxShape> box(MakeSymbolRect(0, 0, 40, 20));
    box->SetDimStr(new CVxArea(1, box.get()));
    auto entry = Paste(ShapeListBytes(72, 4, {}, {box.get()}));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->m_shape->GetAttachedText(), nullptr);
    // The paste drops the read-out from its own copy only; the source box still has one to remove.
    box->DeleteDimStr();

    // A group's member leaves its read-out behind alike.
    auto* member = MakeSymbolRect(0, 0, 40, 20);
    member->SetDimStr(new CVxArea(1, member));
    // The group takes the raw pointer, and member stays usable below because the group lives until
    // the test ends.
    std::unique_ptr<CVxShape> group(new CVxGroupShape(member));
    auto grouped = Paste(ShapeListBytes(72, 4, {}, {group.get()}));
    ASSERT_NE(grouped, nullptr);
    const auto* pastedGroup = dynamic_cast<const CVxGroupShape*>(grouped->m_shape);
    ASSERT_NE(pastedGroup, nullptr);
    ASSERT_EQ(pastedGroup->GetMembers().GetCount(), 1);
    EXPECT_EQ(pastedGroup->GetMembers().GetHead()->GetAttachedText(), nullptr);
    member->DeleteDimStr();
}

TEST_F(SymbolShapeListTest, DamagedBlocksAddNothing) {
    std::unique_ptr<CVxShape> a(MakeSymbolRect(0, 0, 10, 10));
    std::unique_ptr<CVxShape> b(MakeSymbolRect(20, 0, 10, 10));
    const Bytes good = ShapeListBytes(72, 4, {}, {a.get(), b.get()});
    // 600 lies past the last allowed index, 511, although the item behind it is well formed.
    const Bytes farItem = ShapeListBytes(72, 4, {{600, GradientItemBytes(MakeSymbolGradient(0, 0))}}, {a.get()});
    Bytes badKind = ShapeListBytes(72, 4, {{3, GradientItemBytes(MakeSymbolGradient(0, 0))}}, {a.get()});
    // The header's five int32 values fill bytes 0 to 19 and the item's index 20 to 23, so byte 24
    // is the low byte of the kind: the stored 2 turns into 9.
    badKind[24] = 9;  // the item's kind
    std::unique_ptr<CVxShape> filled(MakeSymbolRect(0, 0, 10, 10));
    static_cast<CVxFillShape*>(filled.get())->SetFill(FillModel(kKindPacked, 5));
    const Bytes missingItem = ShapeListBytes(72, 4, {}, {filled.get()});
    // Item 2 is a good new gradient, but the fill asks for item 5. The gradient must not reach the
    // library merely because it comes before the bad shape in the block.
    const Bytes missingBesideAGradient =
        ShapeListBytes(72, 4, {{2, GradientItemBytes(MakeSymbolGradient(RGB(9, 8, 7), 0))}}, {filled.get()});
    // A grouped shape naming as its area text the text of another shape of the block.
    std::unique_ptr<CVxShape> owner(MakeSymbolRect(0, 0, 10, 10));
    owner->SetDimStr(new CVxArea(1, owner.get()));
    auto* member = MakeSymbolRect(20, 0, 10, 10);
    std::unique_ptr<CVxShape> group(new CVxGroupShape(member));
    member->SetDimStr(owner->GetAttachedText());
    const Bytes memberNamesAnothersText = ShapeListBytes(72, 4, {}, {owner.get(), group.get()});
    // The text belongs to the owner, so the member only lets go of it; deleting it through both
    // shapes would free it twice.
    member->DetachDimStr();
    owner->DeleteDimStr();
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"item index 600", farItem},
        {"cut in the middle of a shape", Bytes(good.begin(), good.end() - 30)},
        {"unknown item kind", badKind},
        {"a fill naming an item the block lacks", missingItem},
        {"a fill naming an item the block lacks beside a gradient it holds", missingBesideAGradient},
        {"no bytes", Bytes{}},
        {"a grouped shape naming another shape's area text", memberNamesAnothersText},
    };
    // One library serves all the cases, so anything an earlier case left behind would show up in
    // the later counts too.
    const DWORD gdiBefore = ProcessGdiObjectCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cause may differ between cases, so only the exception itself is required; -1 would
        // mean the bytes were accepted.
        EXPECT_GE(PasteCause(c.bytes), 0);
        EXPECT_EQ(library.GetPackedItemCount(), 0);
        EXPECT_EQ(library.GetFillTables().GetGradientCount(), 0);
    }
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
}

TEST_F(SymbolShapeListTest, AGradientTableWithoutRoomRefusesThePaste) {
    for (int i = 0; i < CShapeDocument::kTableSize; ++i) {
        // Spreading i over red and green keeps the gradients different: 300 gives RGB(44, 1, 1).
        // Their blue of 1 also sets them apart from the pasted one, whose colour 7 is RGB(7, 0,
        // 0), so that one matches no item and needs a slot of its own.
        AddLibraryGradient(library, MakeSymbolGradient(RGB(i & 0xFF, i >> 8, 1), 0));
    }
    std::unique_ptr<CVxShape> shape(MakeSymbolRect(0, 0, 10, 10));
    static_cast<CVxFillShape*>(shape.get())->SetFill(FillModel(kKindPacked, 0));
    EXPECT_EQ(PasteCause(ShapeListBytes(72, 4, {{0, GradientItemBytes(MakeSymbolGradient(7, 7))}}, {shape.get()})),
              CArchiveException::badIndex);
    EXPECT_EQ(library.GetFillTables().GetGradientCount(), CShapeDocument::kTableSize);
}

TEST_F(SymbolShapeListTest, ACopiedSymbolWritesOnlyTheItemsItUses) {
    std::unique_ptr<CVxShape> plain(MakeSymbolRect(0, 0, 10, 10, "Plain"));
    AddLibraryGradient(library, MakeSymbolGradient(RGB(1, 2, 3), 0));
    CSymLibEntry entry(plain.release(), 72, 4);
    // The library has a gradient item, but the plain rectangle does not refer to it, so the count
    // must be 0 even with items asked for.
    const CGlobalBlock block = WriteSymbolShapeList(library, entry, true);
    ASSERT_TRUE(block);
    int32_t itemCount = -1;
    {
        // The item count sits at offset 16, after the resolution, the scale index and the
        // reference point's two values. The inner scope ends the lock before the block is read
        // again.
        const CGlobalLock<const uint8_t> bytes(block);
        ASSERT_GE(bytes.Size(), 20u);
        std::memcpy(&itemCount, bytes.Get() + 16, 4);
    }
    EXPECT_EQ(itemCount, 0);
    // And it reads back as the same symbol.
    auto copy = std::unique_ptr<CSymLibEntry>(ReadSymbolShapeList(library, block.Get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetName().GetString(), "Plain");
}

// -- Pictures and text --------------------------------------------------------------------------

TEST_F(SymbolShapeListTest, TextWithATabAndACrLfMakesTwoLinesWithASpace) {
    // The length passed is 8: seven characters and the terminating null, which must not become
    // part of the text.
    const char text[] = "ab\tc\r\nd";
    CClientDC dc(nullptr);
    std::unique_ptr<CVxShape> shape(MakeTextSymbolShape(text, sizeof text, dc));
    ASSERT_NE(shape, nullptr);
    ASSERT_TRUE(shape->IsKindOf(RUNTIME_CLASS(CVxText)));
    EXPECT_STREQ(static_cast<CVxText*>(shape.get())->GetText().GetString().GetString(), "ab c\nd");
    // The box is the measured text widened by 3 points a side.
    const LongRect& extent = *shape->GetExtent();
    // The margins alone make 6 points, so a greater width shows that the text itself was measured.
    EXPECT_GT(extent.right - extent.left, 6 * 0x10000);
    EXPECT_EQ(extent.left, -3 * 0x10000);
    EXPECT_EQ(extent.top, -3 * 0x10000);
}

TEST_F(SymbolShapeListTest, TextIsReadOnlyWithinItsBlock) {
    const char unterminated[4] = {'a', 'b', 'c', 'd'};
    CClientDC dc(nullptr);
    // The length of 2 has to end the text, as the array has no null to stop a longer read.
    std::unique_ptr<CVxShape> shape(MakeTextSymbolShape(unterminated, 2, dc));
    ASSERT_NE(shape, nullptr);
    EXPECT_STREQ(static_cast<CVxText*>(shape.get())->GetText().GetString().GetString(), "ab");
}

// A packed 2 x 2 32-bit DIB; extra pixel bytes claimed by the header when lie is set.
Bytes SmallDib(bool lie) {
    // Two rows of 2 pixels at 4 bytes make 16 bytes. The lying header claims 2000 x 2 pixels, or
    // 16000 bytes, while the block still holds 16.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), 2, 2, 1, 32, BI_RGB, 16, 0, 0, 0, 0};
    if (lie) {
        header.biWidth = 2000;
        header.biSizeImage = 2000 * 2 * 4;
    }
    Bytes bytes(sizeof header + 16, 0xFF);
    std::memcpy(bytes.data(), &header, sizeof header);
    return bytes;
}

TEST_F(SymbolShapeListTest, ADibBecomesABitmapOfItsPixelsAndALyingHeaderNothing) {
    // The temporary block lives until the full expression ends, so its handle is valid throughout
    // the call. Each pixel becomes one point, hence 2 * 0x10000 below.
    std::unique_ptr<CVxShape> shape(MakeDibSymbolShape(GlobalBlock(SmallDib(false)).Get()));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->GetExtent()->right - shape->GetExtent()->left, 2 * 0x10000);

    const DWORD gdiBefore = ProcessGdiObjectCount();
    EXPECT_EQ(MakeDibSymbolShape(GlobalBlock(SmallDib(true)).Get()), nullptr);
    // Three bytes do not even complete the header's four-byte size field.
    EXPECT_EQ(MakeDibSymbolShape(GlobalBlock(Bytes{40, 0, 0}).Get()), nullptr);
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
}

// An enhanced metafile whose frame is cx x cy pixels of the screen.
HENHMETAFILE PictureOfPixels(CDC& screen, int cx, int cy) {
    // The frame is in hundredths of a millimetre, 2540 to the inch: at 96 pixels an inch, 20
    // pixels make 529.
    const RECT frame{0, 0, MulDiv(cx, 2540, screen.GetDeviceCaps(LOGPIXELSX)),
                     MulDiv(cy, 2540, screen.GetDeviceCaps(LOGPIXELSY))};
    HDC dc = ::CreateEnhMetaFileA(screen.m_hDC, nullptr, &frame, nullptr);
    ::Rectangle(dc, 0, 0, 5, 5);
    return ::CloseEnhMetaFile(dc);
}

TEST_F(SymbolShapeListTest, AMetafileIsPlayedOnWhiteUnlessItIsTooLargeOrEmpty) {
    CClientDC screen(nullptr);
    HENHMETAFILE picture = PictureOfPixels(screen, 20, 10);
    std::unique_ptr<CVxShape> shape(MakeMetafileSymbolShape(picture, screen));
    ::DeleteEnhMetaFile(picture);
    ASSERT_NE(shape, nullptr);
    const LongRect& extent = *shape->GetExtent();
    // Rounding to hundredths of a millimetre and back can shift the size, hence the tolerance of
    // one.
    EXPECT_NEAR((extent.right - extent.left) / 0x10000, 20, 1);
    EXPECT_NEAR((extent.bottom - extent.top) / 0x10000, 10, 1);

    // Counted before the wide picture is made and again after it is deleted, so the picture itself
    // cancels out and only something left by the refusal would show.
    const DWORD gdiBefore = ProcessGdiObjectCount();
    HENHMETAFILE wide = PictureOfPixels(screen, 40000, 10);
    EXPECT_EQ(MakeMetafileSymbolShape(wide, screen), nullptr);
    ::DeleteEnhMetaFile(wide);
    EXPECT_EQ(ProcessGdiObjectCount(), gdiBefore);
}

}  // namespace
