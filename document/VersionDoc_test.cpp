/*
 * Checks what a document of a given version contributes to reading pens and fills, and how its
 * fill tables start out, lend patterns to fill items and refuse bad indexes. The archive tests
 * build the bytes by hand and load them with the document attached, so the version and pattern
 * table come from it. A small concrete document supplies the remaining overrides with neutral
 * answers.
 */
#include "document/VersionDoc.h"
#include "shapes/DashTable.h"
#include "shapes/FillModel.h"
#include "shapes/FixedGeometry.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"

#include "platform/testing/gtest_wine.h"

namespace {


// The version document alone: the drawing document's palette, dashes and Hide Fills are not
// its part.
class CTestVersionDoc : public CVersionDoc {
public:
    // The version is set before a test loads anything, since the readers consult it while they
    // read.
    explicit CTestVersionDoc(int32_t version) { SetDocumentVersion(version); }
    HPALETTE GetPaletteHandle() const override { return nullptr; }
    const uint8_t* GetDashTable() const override { return DefaultDashTable(); }
    bool GetHideFills() const override { return false; }
    void GetActiveLayerScale(ScaleRatio& out) const override { out = ScaleRatio(); }
    void FormatArea(CString& out, double) const override { out.Empty(); }
    const TextModel& GetCurrentTextModel() const override { return m_text; }
    void AddShape(CVxShape*, CVxShape*) override {}
    void RemoveShape(CVxShape*) override {}
    bool IsEnglishUnits() const override { return false; }
    void FormatDimLength(CString& out, int32_t, const ScaleRatio&, uint8_t) const override { out.Empty(); }
    void FormatDimAngle(CString& out, int32_t) const override { out.Empty(); }
    void GetGridStep(int, ScaleRatio& out) const override { out = ScaleRatio(); }

    TextModel m_text;
};

TEST(VersionDocTest, ArchivesOfTheDocumentReadItsVersion) {
    CTestVersionDoc doc(1);
    Bytes bytes = {1, 0x10, 0, 1};
    AppendInt32(bytes, 0x01000003);
    PenModel pen;
    // The preset 90 is a marker: it must still be there after a load that finds no opacity to
    // read.
    pen.opacity = 90;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> pen; }, &doc);
    EXPECT_EQ(pen.value, 0x01000003);
    EXPECT_EQ(pen.opacity, 90);  // version 1 has none
}

TEST(VersionDocTest, OldFillPatternsComeFromThePatternTable) {
    CTestVersionDoc doc(1);
    HBITMAP source = MakeSolidDib(4, 4, 0x00A0B0C0);
    doc.GetPatternTable()[72].SetBitmap(source);
    // The source goes before the pattern is used, so the later pixel check passes only if the
    // table entry keeps its own picture.
    DeleteObject(source);
    Bytes bytes = {2};
    AppendInt32(bytes, 72);
    FillModel fill;
    LoadBytes(bytes, [&](CArchive& ar) { ar >> fill; }, &doc);
    // The stored pattern number 72 arrives as a fill of kind 3 carrying the picture of table entry
    // 72.
    ASSERT_EQ(fill.kind, 3);
    EXPECT_EQ(FirstPixel(fill.GetBitmap()), 0x00A0B0C0u);
    // An entry without a bitmap leaves a null handle.
    Bytes empty = {2};
    AppendInt32(empty, 73);
    FillModel none;
    LoadBytes(empty, [&](CArchive& ar) { ar >> none; }, &doc);
    EXPECT_EQ(none.kind, 3);
    EXPECT_EQ(none.GetBitmap(), nullptr);
}

TEST(VersionDocTest, NewDocumentsAreVersionTwoWithEmptyTables) {
    CTestVersionDoc doc(2);
    EXPECT_EQ(doc.GetDocumentVersion(), 2);
    EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(CVersionDoc)));
    EXPECT_EQ(doc.GetPatternCount(), 0);
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), 0);
    EXPECT_EQ(doc.CreatePatternBitmap(0), nullptr);
    // Both a low and a high pattern number give null while the tables are empty.
    EXPECT_EQ(doc.CreatePatternBitmap(512), nullptr);
    CBitmap bitmap;
    doc.GetPackedItemBitmap(0, bitmap, 255);  // no items: nothing attached
    EXPECT_EQ(bitmap.GetSafeHandle(), nullptr);
}

TEST(VersionDocTest, FillItemsBorrowFromTheTables) {
    CTestVersionDoc doc(2);
    HBITMAP source = MakeSolidDib(8, 8, 0x00112233);
    doc.GetPatternTable()[3].SetBitmap(source);
    DeleteObject(source);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    // The document is passed along with the index because the item refers to an entry of that
    // document's tables; GetIndex below needs the same document to find 3 again.
    item.SetIndex(doc, 3);
    doc.AddPackedItem(item);
    EXPECT_EQ(doc.GetFillTables().GetItem(0)->GetIndex(doc), 3);
    CBitmap bitmap;
    doc.GetPackedItemBitmap(0, bitmap, 255);
    EXPECT_NE(bitmap.GetSafeHandle(), nullptr);
    bool refused = false;
    try {
        // The list holds one item, so index 1 is just past its end; the null dc is never reached
        // because the lookup throws first.
        doc.FillPackedItemRect(1, nullptr, RECT{0, 0, 1, 1}, 255);
    } catch (CException* e) {
        refused = true;
        // An MFC exception caught by pointer belongs to the catcher, who must delete it.
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

}  // namespace
