/*
 * Saves drawings through the sibling writer and reads the resulting bytes back at fixed big-endian
 * offsets, covering the header, the resource list, the layer elements and the shape records. Most
 * tests fill a document, save it with SaveSibling, then find an entry, a layer element or a record
 * head and compare fields there. Later tests make the save fail and check that the older file and
 * the document survive, or reopen saved files and compare a second save. Several also check that
 * the document is unchanged, since the writer swaps layers and grows the palette while it works.
 */
#include "document/DrawingViewState.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/SavedView.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/DrawingRoundTrip.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/SiblingFileTesting.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "reports/VxReport.h"
#include "shapes/ChamferContext.h"
#include "shapes/FilletContext.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <afxres.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace drawing_fixtures;
using namespace sibling_testing;

// Gives 0 both for an absent entry and for one whose length field is 0, because FindEntry answers
// 0 when it finds nothing. A test that must tell the two apart has to call FindEntry itself.
uint32_t EntryLength(const Bytes& b, const char* type, uint16_t id) {
    const size_t at = FindEntry(b, type, id);
    return at == 0 ? 0 : Big32(b, at + 4);
}

// Every entry's type, in file order.
std::vector<std::string> EntryTypes(const Bytes& b) {
    std::vector<std::string> types;
    // The last 28 bytes are the trailer, and its first word is the distance from the end of the
    // file back to the first entry.
    size_t at = b.size() - Big32(b, b.size() - 28);
    while (at + 16 <= b.size() - 28) {
        types.emplace_back(reinterpret_cast<const char*>(&b[at + 8]), 4);
        // Each entry starts with its own full size, so adding it reaches the next one whatever the
        // entry holds. The walk ends when fewer than 16 bytes are left before the trailer.
        at += Big32(b, at);
    }
    return types;
}

// The offsets of the heads of a layer's records; end receives where the last record's blocks end.
std::vector<size_t> RecordHeads(const Bytes& b, int layer, size_t* end = nullptr) {
    std::vector<size_t> heads = RecordStarts(b, layer, end);
    // A record is preceded by its 16-bit length. Stepping over it makes every field offset in the
    // tests relative to the head, and puts the length at head - 2.
    for (size_t& at : heads) at += 2;
    return heads;
}

// A windowless view of a drawing as the writer asks it: scrolled to the top left, with the
// fillet and chamfer setup of new contexts.
class CSetupView : public CView, public CDrawingViewState {
public:
    void OnDraw(CDC*) override {}
    void GetScrollOffset(CPoint& out) const override { out = CPoint(0, 0); }
    // The values go out in the order the header stores them: radius, mode and arc flag of the
    // fillet, then the two distances and the mode of the chamfer. Returning true is what marks the
    // setups as present.
    bool GetTrimSetups(TrimSetups& out) const override {
        out = {fillet.m_radius, fillet.m_mode, fillet.m_shortArc, chamfer.m_distance1, chamfer.m_distance2,
               chamfer.m_mode};
        return true;
    }
    CFilletContext fillet;
    CChamferContext chamfer;
};

// The corners run around the rectangle from (x, 0), so vertex 1 is (x + 10, 0). The corner kind is
// the one the group test expects to be written as record type 10.
CVxRectangle* MakeRectangle(int x) {
    return Make<CVxRectangle>({P(x, 0), P(x + 10, 0), P(x + 10, 5), P(x, 5)}, CVxRectangle::kCornerKind);
}

// -- The header --------------------------------------------------------------------------------

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using SiblingDrawing = QuietPromptsTest;
using SiblingHeader = QuietPromptsTest;
using SiblingRecords = QuietPromptsTest;

TEST_F(SiblingHeader, CommonPartAndSettings) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // Width and height differ, as do the page counts across and down, so a swapped pair would
    // show. The header puts the vertical value first: 792 before 612, and 2 pages down before 3
    // across.
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {612, 792}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {3, 2}; });
    const Bytes b = SaveSibling(doc);
    ASSERT_GT(b.size(), 506u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.data()), 4), "QZDC");
    EXPECT_EQ(Big16(b, 4), 12848);
    EXPECT_EQ(Big16(b, 6), 6);
    EXPECT_EQ(Big16(b, 12), 72);
    EXPECT_EQ(Big16(b, 20), 792);  // rPage bottom, then right
    EXPECT_EQ(Big16(b, 22), 612);
    EXPECT_EQ(Big32(b, 24), 0u);   // rPaper
    EXPECT_EQ(Big16(b, 32), 871);  // portrait
    EXPECT_EQ(b[39], 2);
    EXPECT_EQ(Big16(b, 142), 2);  // pages down, then across
    EXPECT_EQ(Big16(b, 144), 3);
    EXPECT_EQ(Big16(b, 160), 4);
    EXPECT_EQ(b[463], 1);  // grid lines shown
    EXPECT_EQ(Big16(b, 436), 1);  // the current text's font is the file's first
    const size_t fonts = EntryData(b, "FNUS", 1);
    ASSERT_NE(fonts, 0u);
    // A font entry is a 16-bit number, a length byte and then that many characters, so the text
    // starts 3 bytes in.
    EXPECT_EQ(Big16(b, fonts), 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[fonts + 3]), b[fonts + 2]), "MS PGothic|128");
}

TEST_F(SiblingHeader, AngleSnapValues) {
    struct Case {
        int32_t value;
        uint16_t stored;
    };
    // The value is packed into two bytes, and the sign chooses how. 8 is stored as 2048, which is
    // 8 in the high byte and 0 in the low one; -5 is stored as 1029, which is 4 in the high byte
    // and 5 in the low one.
    for (const Case& c : {Case{8, 2048}, Case{-5, 1029}, Case{0, 0}}) {
        SCOPED_TRACE(c.value);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_angleSnap.m_angleUnits = c.value; });
        EXPECT_EQ(Big16(SaveSibling(doc), 150), c.stored);
    }
}

TEST_F(SiblingHeader, MetricScaleIndexesAboveTwentyMoveUpOne) {
    struct Case {
        int32_t index;
        uint16_t stored;
    };
    // The cases sit on both sides of the step: 20 is stored as it is, while 21 becomes 22.
    for (const Case& c : {Case{22, 23}, Case{21, 22}, Case{20, 20}, Case{6, 6}}) {
        SCOPED_TRACE(c.index);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        // The stored index depends on the system of units, so the expected numbers hold only for a
        // metric drawing.
        ASSERT_EQ(doc.GetUnitsSettings().m_english, 0);
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_scaleIndex = c.index; });
        // The layer gets the same index as the document, so the header field at 158 and the layer
        // element's field at 18 must both go through the same shift.
        doc.GetLayer(0)->SetScaleIndex(c.index);
        const Bytes b = SaveSibling(doc);
        EXPECT_EQ(Big16(b, 158), c.stored);
        EXPECT_EQ(Big16(b, LayerElementAt(b, 0) + 18), c.stored);
    }
}

// A custom scale is written as the first table scale from the second on that is not larger; the
// document keeps its own.
TEST_F(SiblingHeader, ACustomScaleIsWrittenAsATableScaleAndKept) {
    struct Case {
        const char* name;
        ScaleRatio ratio;
        uint16_t stored;
    };
    // For 1 : 3 the search passes 1 : 2.5, which is larger, and stops at 1 : 5, index 9. The ratio
    // 2 : 4 equals 1 : 2 and so counts as not larger, giving 7. For 1 : 20000 no table scale
    // qualifies, and the index stored is 6.
    const Case cases[] = {
        {"between 1 : 2.5 and 1 : 5", {1, 3}, 9},
        {"larger than all but the first", {20, 1}, 2},
        {"smaller than every one", {1, 20000}, 6},
        {"equal to 1 : 2", {2, 4}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        ScaleUnitsSettings settings;
        // -1 stands for a custom scale, both in the document's settings and in a layer that
        // follows them; the ratio is then taken from customRatio.
        settings.scaleIndex = -1;
        settings.customRatio = &c.ratio;
        ASSERT_TRUE(doc.SetScaleAndUnits(settings));
        doc.NewLayer("Own scale");
        // A layer with a scale index of its own is skipped when the copies are made, so this one
        // must come out as 12 whatever the document's scale becomes.
        doc.GetLayer(1)->SetScaleIndex(12);
        auto* rect = MakeRectangle(10);
        Add(doc, 0, rect);
        const Bytes b = SaveSibling(doc);
        EXPECT_EQ(Big16(b, 158), c.stored);
        EXPECT_EQ(Big16(b, LayerElementAt(b, 0) + 18), c.stored);  // the layer followed the document
        EXPECT_EQ(Big16(b, LayerElementAt(b, 1) + 18), 12);
        // The write ran on a rescaled copy of layer 0. These checks show that the original layer
        // is back, still at -1, and that the rectangle read through the old pointer kept its
        // coordinates: it was made at x = 10, so vertex 1 is still (20, 0).
        EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, -1);
        EXPECT_EQ(doc.GetUnitsSettings().m_customRatio, c.ratio);
        EXPECT_EQ(doc.GetLayer(0)->GetScaleIndex(), -1);
        LongPoint corner;
        rect->GetVertex(corner, 1);
        EXPECT_EQ(corner, P(20, 0));
    }
}

TEST_F(SiblingHeader, TheOtherSystemsSlotsHoldItsDefaults) {
    CKestraneDoc metric;
    metric.FillNewDocument(true);
    // Changing one value of the metric standard makes its slot differ from the defaults, which the
    // last comparison relies on.
    EditDimensionSettings(metric, [&](DimensionSettings& a) { a.m_dimStandard.witnessGap = 3.0; });
    const Bytes m = SaveSibling(metric);
    ScaleUnitsSettings english;
    english.unitsCode = 0x4000;
    english.scaleIndex = 4;
    CKestraneDoc inches;
    inches.FillNewDocument(true);
    ASSERT_TRUE(inches.SetScaleAndUnits(english));
    // The standard and the three formats are set back to their initial values after the change of
    // units, so the English slots of this file hold plain defaults to compare with.
    EditDimensionSettings(inches, [&](DimensionSettings& a) { a.m_dimStandard.Init(0); });
    EditDimensionSettings(inches, [](DimensionSettings& a) {
        for (int t = 0; t < 3; ++t) a.m_dimFormats[t].InitForType(static_cast<int16_t>(t), 0);
    });
    const Bytes e = SaveSibling(inches);
    // The English slots (standard at 162, formats at 246) of the metric drawing are the defaults
    // an English drawing has.
    EXPECT_EQ(Bytes(m.begin() + 162, m.begin() + 204), Bytes(e.begin() + 162, e.begin() + 204));
    EXPECT_EQ(Bytes(m.begin() + 246, m.begin() + 330), Bytes(e.begin() + 246, e.begin() + 330));
    EXPECT_EQ(Big16(m, 204), 1);  // the metric drawing's own standard, in millimetres
    EXPECT_NE(Bytes(m.begin() + 204, m.begin() + 246), Bytes(e.begin() + 204, e.begin() + 246));
}

TEST_F(SiblingHeader, TheFirstViewsFilletAndChamferSetup) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // MFC closes a document when its last view is removed, and deletes it if this flag is set. The
    // document here is on the stack, so the flag must be cleared before RemoveView is called.
    doc.m_bAutoDelete = FALSE;
    Bytes without = SaveSibling(doc);
    // With no view there are no setups to pass on, and the 16 bytes at the end of the header stay
    // zero.
    EXPECT_EQ(Bytes(without.begin() + 490, without.begin() + 506), Bytes(16, 0));

    CSetupView view;
    view.fillet.m_mode = CTrimContext::kManualTrim;
    doc.AddView(&view);
    const Bytes b = SaveSibling(doc);
    doc.RemoveView(&view);
    // Lengths here are fixed-point with 16 bits of fraction: 0x120000 is 0x12, or 18, in the upper
    // half.
    EXPECT_EQ(Big32(b, 490), 0x120000u);  // 18.0
    EXPECT_EQ(b[494], 1);                 // 2 minus the mode
    EXPECT_EQ(b[495], 1);
    EXPECT_EQ(Big32(b, 496), 0x120000u);
    EXPECT_EQ(Big32(b, 500), 0x120000u);
    EXPECT_EQ(b[504], 2);
}

// -- Data and resources --------------------------------------------------------------------------

TEST_F(SiblingDrawing, ResourcesInTheirOrderAndOnlyThoseWithContent) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // A new drawing has no bitmaps, saved views or reports, so their entries are left out
    // altogether and not written empty.
    EXPECT_EQ(EntryTypes(SaveSibling(doc)), (std::vector<std::string>{"LAYI", "DASH", "FNUS", "pltt", "PATL", "PLDT"}));

    // One bitmap, one saved view and one report with a single row bring in the missing entries:
    // "BITL" at the head of the list, "VIEW" after the patterns, and three entries for the report
    // at the end.
    Add(doc, 0, MakeBitmap());
    auto* view = new CSavedView;
    view->m_name = "Entrance";
    view->m_shortcut = 5;
    doc.AddSavedView(view);
    auto* report = new CVxReport(FALSE);
    report->AddRow(new CVxReportRow);
    doc.AppendReport(report);
    const Bytes b = SaveSibling(doc);
    EXPECT_EQ(EntryTypes(b), (std::vector<std::string>{"BITL", "LAYI", "DASH", "FNUS", "pltt", "PATL", "PLDT", "VIEW",
                                                       "qzrp", "mrt#", "qzrl"}));
    const size_t views = EntryData(b, "VIEW", 1);
    EXPECT_EQ(Big16(b, views + 6), 1);
    EXPECT_EQ(b[views + 30], 8);  // the name's length
    // The shortcut is stored as a character and not as its number: 5 gives '9'.
    EXPECT_EQ(b[views + 30 + 30], '9');
    // The pixel block the bitmap list names: its length, then a PixMap of 4 x 3 pixels.
    const size_t bitmaps = EntryData(b, "BITL", 0);
    EXPECT_EQ(Big16(b, bitmaps + 6), 1);
    const uint32_t block = Big32(b, bitmaps + 30);
    // The length in the bitmap list counts the block's own 4-byte length word, while that word
    // counts only what follows it, hence the difference of 4.
    EXPECT_EQ(Big32(b, block), Big32(b, bitmaps + 34) - 4);
    // The PixMap begins after the length word. Its bounds are ordered top, left, bottom, right, so
    // the height of 3 is read before the width of 4.
    EXPECT_EQ(Big16(b, block + 4 + 10), 3);
    EXPECT_EQ(Big16(b, block + 4 + 12), 4);
    EXPECT_EQ(b[bitmaps + 40], 1);
}

TEST_F(SiblingDrawing, TextsWithoutCharactersWriteEmptyLayers) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.NewLayer("Second");
    Add(doc, 0, MakeText(P(0, 0), P(20, 10), ""));
    Add(doc, 1, MakeText(P(0, 0), P(20, 10), ""));
    const Bytes b = SaveSibling(doc);
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        const size_t element = LayerElementAt(b, layer);
        // In a layer element, 22 is the record count, 26 the file offset of the layer's data and
        // 30 its length. A text without characters adds no record, yet an empty layer still takes
        // 4 bytes, which hold zero.
        EXPECT_EQ(Big32(b, element + 22), 0u);
        EXPECT_EQ(Big32(b, element + 30), 4u);
        EXPECT_EQ(Big32(b, Big32(b, element + 26)), 0u);
    }
}

TEST_F(SiblingDrawing, LayerElements) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.NewLayer("A name of twenty cha");
    doc.GetLayer(0)->SetGreyed(true);
    doc.GetLayer(1)->SetGridStep(3);
    doc.SetActiveLayer(1);
    const Bytes b = SaveSibling(doc);
    const size_t list = EntryData(b, "LAYI", 0);
    EXPECT_EQ(Big16(b, list + 6), 2);
    EXPECT_EQ(Big32(b, list + 8), 34u);
    EXPECT_EQ(Big16(b, list + 22), 16);
    const size_t second = LayerElementAt(b, 1);
    // The name field is 16 bytes with its closing zero, so the twenty characters are cut to
    // fifteen.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[second])), "A name of twent");
    // Both layers share 0x2C and 2. The second, active and not greyed, also has 1 and 0x10, which
    // the greyed and inactive first one lacks.
    EXPECT_EQ(Big16(b, second + 16), 0x2C | 1 | 2 | 0x10);
    EXPECT_EQ(Big16(b, LayerElementAt(b, 0) + 16), 0x2C | 2);
    // The grid step is stored one lower: 3 becomes 2.
    EXPECT_EQ(Big16(b, second + 20), 2);
    // The field names follow the last layer's data.
    EXPECT_EQ(Big32(b, second + 26) + Big32(b, second + 30) + 128, 506 + 4 + 4 + 128u);
}

TEST_F(SiblingDrawing, AppendedColoursLiveOnlyInTheFile) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen = BlackPen(); });
    // This colour is not among the standard ones, so the write has to append it. The header is
    // built before any shape record, which makes the pen's colour the first one added and the
    // rectangle's fill the second.
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen.value = RGB(0x12, 0, 0); });
    auto* rect = MakeRectangle(0);
    rect->SetFill(FillModel(kKindColor, RGB(0x12, 0x34, 0x56)));
    Add(doc, 0, rect);
    const Bytes b = SaveSibling(doc);
    const size_t palette = EntryData(b, "pltt", 128);
    // 83 standard colours and the two added ones.
    ASSERT_EQ(Big16(b, palette), 85);
    // The palette has a 16-byte head and 16 bytes for each colour, so index 83 is the first
    // appended entry. Components are 16 bits wide with the 8-bit value in the high byte: 0x12 is
    // stored as 0x1200.
    const size_t added = palette + 16 + 16 * 83;
    EXPECT_EQ(Big16(b, added), 0x1200);
    EXPECT_EQ(Big16(b, added + 6), 2);
    EXPECT_EQ(Big16(b, added + 16 + 2), 0x3400);
    // Colours are numbered from 1 in the header, so the entry at index 83 is named as 84.
    EXPECT_EQ(Big16(b, 434), 84);  // the current pen names the appended colour
    // The palette is cut back at the end of the write; without that, each save would leave its
    // added colours in the document.
    EXPECT_EQ(doc.GetPalette().GetEntryCount(), 83);
}

TEST_F(SiblingDrawing, EveryBitmapPenIsAnExtraPattern) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, 8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    PenModel pen = BlackPen();
    pen.AdoptBitmap(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    for (int i = 0; i < 2; ++i) {
        auto* rect = MakeRectangle(20 * i);
        // Equal pictures are not merged: each rectangle's pen must get a pattern of its own,
        // numbered in the order the records are written.
        rect->SetPen(pen);  // a copy of the same picture
        Add(doc, 0, rect);
    }
    const Bytes b = SaveSibling(doc);
    // The two pens' patterns follow the document's own, and the list counts one more item than
    // there are patterns. "PLDT" holds 12 bytes for each item counted.
    const uint16_t count = static_cast<uint16_t>(doc.GetPatternCount() + 2 + 1);
    EXPECT_EQ(Big16(b, EntryData(b, "PATL", 128) + 6), count);
    EXPECT_EQ(EntryLength(b, "PLDT", 128), 12u * count);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    ASSERT_EQ(heads.size(), 2u);
    // The pen lies 18 bytes into the record, with its kind at 3 and its pattern number at 6 within
    // it.
    EXPECT_EQ(b[heads[0] + 18 + 3], 3);  // a pattern pen
    EXPECT_EQ(Big16(b, heads[0] + 18 + 6), doc.GetPatternCount() + 1);
    EXPECT_EQ(Big16(b, heads[1] + 18 + 6), doc.GetPatternCount() + 2);
}

// A report of criteria rows only: its rows are on "mrc#" pages of 20, and no other kind's.
TEST_F(SiblingDrawing, AReportOfCriteriaRowsWritesOnlyTheirPages) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    auto* report = new CVxReport(FALSE);
    // 25 rows do not fit one page of 20, so the rest must go to a second page.
    for (int i = 0; i < 25; ++i) {
        auto* row = new CVxReportRow;
        row->m_nKind = CVxReportRow::kCriteriaRow;
        row->m_criteria[0] = CVxReportRow::kFirstField;
        report->AddRow(row);
    }
    doc.AppendReport(report);
    const Bytes b = SaveSibling(doc);
    // 0 means the entry is absent, so no page of another kind may be written, not even an empty
    // one.
    EXPECT_EQ(FindEntry(b, "mrt#", 1), 0u);
    EXPECT_EQ(FindEntry(b, "mrf#", 1), 0u);
    EXPECT_EQ(Big16(b, EntryData(b, "mrc#", 1)), 20);
    // The second page's id is 100 above the first one's, and it holds the remaining 25 - 20 = 5
    // rows.
    EXPECT_EQ(Big16(b, EntryData(b, "mrc#", 101)), 5);
    // The row list covers both pages with 8 bytes for each row, 200 in all.
    EXPECT_EQ(EntryLength(b, "qzrl", 1), 25u * 8);
    EXPECT_EQ(Big16(b, EntryData(b, "qzrp", 1) + 248), 25);
}

// A drawing of every shape kind, with texts, a bitmap, a saved view and a report: each layer's
// records fill its data exactly, every record's length is its type's, and the resources are all
// there.
TEST_F(SiblingDrawing, EveryShapeKindFillsItsLayerExactly) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.NewLayer("Second");
    AddEveryShape(doc, 0);
    AddEveryShape(doc, 1);
    auto* view = new CSavedView;
    view->m_name = "Whole";
    doc.AddSavedView(view);
    // No row is added here and the constructor's default is used, yet this report too has to yield
    // an "mrt#" page in the list checked below.
    doc.AppendReport(new CVxReport());
    const Bytes b = SaveSibling(doc);
    // Lengths of the types whose records have one length.
    const std::vector<std::pair<uint16_t, uint16_t>> fixed = {
        {9, 84},    {10, 84},   {11, 96},   {20, 90},     {21, 98},     {23, 98},     {22, 102},    {24, 64},
        {40, 100},  {48, 94},   {99, 98},   {0x8001, 62}, {0x8051, 374}, {0x8052, 374}, {0x8053, 374},
        {0x8054, 374}, {0x8055, 374}, {0x8056, 374}, {0x8057, 262}, {0x8058, 378}, {0x805A, 80}, {0x805E, 62},
        {0x8064, 112}};
    for (int layer : {0, 1}) {
        SCOPED_TRACE(layer);
        const size_t element = LayerElementAt(b, layer);
        size_t end = 0;
        const std::vector<size_t> heads = RecordHeads(b, layer, &end);
        // The number of records found by walking the data must equal the count in the layer
        // element, and the walk must end exactly where the element says the data ends. A wrong
        // length in any record would throw off the walk after it.
        ASSERT_EQ(heads.size(), Big32(b, element + 22));
        EXPECT_EQ(end, Big32(b, element + 26) + Big32(b, element + 30));
        std::set<uint16_t> types;
        for (size_t head : heads) {
            const uint16_t type = Big16(b, head + 4);
            types.insert(type);
            // A type that is not in the table passes without a length check, as its records vary
            // in length.
            for (const auto& [code, length] : fixed) {
                if (code == type) {
                    EXPECT_EQ(Big16(b, head - 2), length) << std::hex << type;
                }
            }
        }
        for (uint16_t type : {3, 4, 9, 10, 11, 13, 14, 20, 21, 22, 24, 30, 31, 40, 48, 53, 99, 101, 0x8001, 0x8033,
                              0x8051, 0x8052, 0x8053, 0x8054, 0x8055, 0x8056, 0x8057, 0x8058, 0x805A, 0x805E,
                              0x8064}) {
            EXPECT_EQ(types.count(type), 1u) << std::hex << type;
        }
    }
    EXPECT_EQ(EntryTypes(b), (std::vector<std::string>{"BITL", "LAYI", "DASH", "FNUS", "pltt", "PATL", "PLDT", "VIEW",
                                                       "qzrp", "mrt#", "qzrl"}));
    // One bitmap for each of the two layers.
    EXPECT_EQ(Big16(b, EntryData(b, "BITL", 0) + 6), 2);
}

// -- Shape records -------------------------------------------------------------------------------

TEST_F(SiblingRecords, AGroupsMembersComeFirstAndNameItAsOwner) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CObList members;
    members.AddTail(MakeRectangle(0));
    members.AddTail(MakeRectangle(20));
    Add(doc, 0, new CVxGroupShape(members));
    const Bytes b = SaveSibling(doc);
    // The group counts as a record too: two members and the group itself.
    EXPECT_EQ(Big32(b, LayerElementAt(b, 0) + 22), 3u);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    ASSERT_EQ(heads.size(), 3u);
    // The first 4 bytes of a record identify it, and the 4 bytes at 6 name its owner. The members
    // are written before the group, so the group's identifier must be settled before its own
    // record goes out. The group has no owner and holds 0 there.
    const uint32_t group = Big32(b, heads[2]);
    EXPECT_EQ(Big16(b, heads[2] + 4), 0x8033);
    EXPECT_EQ(Big16(b, heads[2] + 40), 2);
    for (int i : {0, 1}) {
        EXPECT_EQ(Big16(b, heads[i] + 4), 10);  // corner rectangles
        EXPECT_EQ(Big32(b, heads[i] + 6), group);
        // Members of a group do not carry the 256 flag that the parts of a meta poly have.
        EXPECT_EQ(Big16(b, heads[i] + 34) & 256, 0);
    }
    EXPECT_EQ(Big32(b, heads[2] + 6), 0u);
}

TEST_F(SiblingRecords, AMetaPolyComesBeforeItsPartsFlagged256) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    auto* path = new CVxMetaPolyShape();
    // Each segment starts where the one before it ended, making a single connected path of three
    // parts.
    for (const auto& [a, c] : {std::pair{P(0, 0), P(20, 0)}, std::pair{P(20, 0), P(20, 15)},
                               std::pair{P(20, 15), P(40, 15)}}) {
        // The part is freed at the end of each pass, so the path must take what it needs from it
        // during AppendShape.
        const std::unique_ptr<CVxShape> part(Make<CVxLineShape>({}, a, c, 0));
        path->AppendShape(*part);
    }
    Add(doc, 0, Finish(path));
    const Bytes b = SaveSibling(doc);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    ASSERT_EQ(heads.size(), 4u);
    // The order is the reverse of a group's: the owner comes first, with its part count at 54, and
    // the parts after it name it.
    EXPECT_EQ(Big16(b, heads[0] + 4), 53);
    EXPECT_EQ(Big16(b, heads[0] + 54), 3);
    for (int i : {1, 2, 3}) {
        EXPECT_EQ(Big32(b, heads[i] + 6), Big32(b, heads[0]));
        EXPECT_EQ(Big16(b, heads[i] + 34) & 256, 256);
    }
}

TEST_F(SiblingRecords, ATextOf401RunsKeepsTheFirst400CharacterSets) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    std::string chars(401, 'x');
    std::vector<BYTE> charsets;
    // Neighbouring characters always differ in character set, so each of the 401 characters is a
    // run of its own. The last one gets 2, a value no other run has.
    for (int i = 0; i < 401; ++i) charsets.push_back(static_cast<BYTE>(i % 2 == 0 ? 0 : 128));
    charsets.back() = 2;
    Add(doc, 0, MakeText(P(0, 0), P(200, 10), chars, charsets));
    const Bytes b = SaveSibling(doc);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    ASSERT_EQ(heads.size(), 1u);
    const size_t extras = heads[0] + 100;
    // Four runs share one 6-byte item, a 16-bit number and four character-set bytes, so 400 runs
    // take 100 items after the first 30 bytes. The 401st run has no item.
    ASSERT_EQ(Big16(b, extras), 30 + 6 * 100);
    const size_t last = extras + 2 + 30 + 6 * 99;
    // The hundredth item is numbered 699, that is 600 + 99.
    EXPECT_EQ(Big16(b, last), 699);
    // Runs 396 to 399, the last run's byte first.
    EXPECT_EQ(Bytes(b.begin() + last + 2, b.begin() + last + 6), (Bytes{128, 0, 128, 0}));
    // The text part follows the extras, whose length word does not count itself, hence the 2. Its
    // run count comes after 22 bytes and the 401 characters.
    const size_t part = extras + 2 + Big16(b, extras);
    EXPECT_EQ(Big16(b, part + 22 + 401), 401);  // every run is written
}

TEST_F(SiblingRecords, InformationStringsKeepThirtyCharacters) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    CVxShape* line = Make<CVxLineShape>({}, P(0, 0), P(10, 10), 0);
    line->SetInfoStrings(CString('a', 40), "", "", "", "");
    Add(doc, 0, line);
    const Bytes b = SaveSibling(doc);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    ASSERT_EQ(heads.size(), 1u);
    const size_t info = heads[0] + 62;
    EXPECT_EQ(Big16(b, info + 2), 1);
    // The length byte says 30, and the byte right after the thirtieth character is 0, so none of
    // the ten characters cut off reaches the file.
    EXPECT_EQ(b[info + 6], 30);
    EXPECT_EQ(b[info + 7 + 30], 0);
}

TEST_F(SiblingDrawing, FontNumbersAreWrittenWhole) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    for (int i = 0; i < 300; ++i) {
        CVxText* text = MakeText(P(0, i), P(20, i + 1), "a");
        CStyledTextStyle style = Style(0);
        // Each text has a face of its own, so none can share a font number. With 300 of them the
        // numbers pass 255 and need both bytes.
        std::snprintf(style.font.lfFaceName, sizeof(style.font.lfFaceName), "Face %d", i);
        text->GetText().SetStyleAt(0, style);
        Add(doc, 0, text);
    }
    const Bytes b = SaveSibling(doc);
    const size_t fonts = EntryData(b, "FNUS", 1);
    size_t at = fonts;
    std::vector<uint16_t> numbers;
    while (at < fonts + EntryLength(b, "FNUS", 1)) {
        numbers.push_back(Big16(b, at));
        at += 3 + b[at + 2];
    }
    // The 300 faces and the current text's font, which is number 1 because the header is built
    // first.
    ASSERT_EQ(numbers.size(), 301u);
    for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], i + 1);
}

// -- Failures ------------------------------------------------------------------------------------

// A drawing whose Save As is answered by the test (services, installed while it lives), writing
// into a file that can be made to find the disk full.
class CSavingDrawing : public CTestKestraneDoc {
public:
    CSavingDrawing() {
        FillNewDocument(true);
        SetTitle("plan");
        services.saveAsType = kSaveSibling;
    }
    CFile* GetFile(LPCSTR name, UINT flags, CFileException* error) override {
        return OpenTestFile(name, flags, error, false, failAfter);
    }
    CTestAppServices services;
    // -1 lets the writes go through.
    int failAfter = -1;
};

TEST_F(SiblingDrawing, FailedWritesReportAndLeaveNoFile) {
    struct Case {
        const char* name;
        int failAfter;
        bool hugePolygon;
        bool missingFolder;
        const char* message;  // null: the file exception's own
    };
    // The first case fails in the middle of the data, the second while a record is being written,
    // and the third when the file is opened, before any writing starts. Only the third keeps the
    // exception's own text; the others are reported as a failed save.
    const Case cases[] = {
        {"a disk that fills", 2000, false, false, "Failed to save document."},
        {"a record longer than its length can say", -1, true, false, "Failed to save document."},
        {"a folder that does not exist", -1, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        CSavingDrawing doc;
        // The custom scale makes the writer replace the layer by a rescaled copy, so the failures
        // strike while the copy is in the document.
        const ScaleRatio ratio{1, 3};
        ScaleUnitsSettings settings;
        settings.scaleIndex = -1;
        settings.customRatio = &ratio;
        ASSERT_TRUE(doc.SetScaleAndUnits(settings));
        for (int i = 0; i < 30; ++i) Add(doc, 0, MakeRectangle(i));
        if (c.hugePolygon) {
            auto* polygon = new CVxPolygonShape(CVxPolygonShape::kPolygon, 7000, false);
            for (int i = 0; i < 7000; ++i) polygon->SetVertex(i, P(i % 100, i / 100));
            Add(doc, 0, Finish(polygon));
        }
        doc.failAfter = c.failAfter;
        const std::string path = c.missingFolder ? folder.Path("absent\\plan.bvx") : folder.Path("plan.bvx");
        const std::string old = "an older drawing";
        // The older file has to keep its content, since the new one takes its place only when it
        // is whole.
        if (!c.missingFolder) WriteBytes(path, old);
        doc.services.saveAsPath = path;
        doc.SetModifiedFlag(TRUE);
        EXPECT_FALSE(doc.DoSave(nullptr));
        if (c.missingFolder) {
            EXPECT_TRUE(folder.Names().empty());
        } else {
            EXPECT_EQ(folder.Names(), std::set<std::string>{"plan.bvx"});
            EXPECT_EQ(ReadBytes(path), old);
        }
        // The failure must be told exactly once. The assertion also guards the access to the first
        // text below.
        ASSERT_EQ(doc.messages.size(), 1u);
        if (c.message != nullptr) {
            EXPECT_EQ(doc.prompts.Texts()[0], c.message);
        } else {
            EXPECT_EQ(doc.prompts.Texts()[0], path + " contains an invalid path.");
        }
        // The exception must not leave the rescaled copy behind: the original layer is put back as
        // the stack unwinds, with its shapes and the custom scale as they were. The drawing also
        // stays modified, as nothing was saved.
        EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, -1);
        EXPECT_EQ(doc.GetUnitsSettings().m_customRatio, ratio);
        EXPECT_EQ(doc.GetLayer(0)->GetShapes().GetCount(), c.hugePolygon ? 31 : 30);
        EXPECT_EQ(doc.GetPalette().GetEntryCount(), 83);
        EXPECT_TRUE(doc.IsModified());
    }
}

// -- Saved again the same once reopened ----------------------------------------------------------

// A new drawing, pages 6 by 3 and zoomed out once, its units code still the provisional one every
// drawing file holds, of 10 to 100,000 lines: saved as a sibling drawing and opened as Open opens
// it, whole and without a word.
TEST_F(SiblingDrawing, ANewDrawingOfLinesSavedAsASiblingDrawingOpens) {
    // 100,000 is more than 16 bits can count, so a record count kept in a short field would fail
    // here.
    for (const int lines : {10, 1000, 100000}) {
        SCOPED_TRACE(lines);
        TestWinApp app;
        TempFolder folder;
        CTestKestraneDoc doc;
        doc.MakeNewDrawing();
        EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {6, 3}; });
        EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = -1; });
        for (int i = 0; i < lines; ++i) {
            // Lines start one unit apart in rows of 3000, so no two coincide: number 99,999 starts
            // at (999, 33).
            const int x = i % 3000;
            const int y = (i / 3000) % 2000;
            Add(doc, 0, Make<CVxLineShape>({}, P(x, y), P(x + 40, y + 30), 0));
        }
        const std::string path = folder.Path("lines.bvx");
        ASSERT_TRUE(WriteSiblingDrawing(doc, path.c_str()));
        CTestKestraneDoc opened;
        ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
        EXPECT_TRUE(app.m_messages.empty());
        EXPECT_TRUE(doc.messages.empty());
        EXPECT_TRUE(opened.messages.empty());
        ASSERT_EQ(opened.GetLayerCount(), 1);
        EXPECT_EQ(opened.GetLayer(0)->GetShapes().GetCount(), lines);
        EXPECT_EQ(opened.GetPageSetup().m_pageCount.cx, 6);
        EXPECT_EQ(opened.GetPageSetup().m_pageCount.cy, 3);
        EXPECT_EQ(opened.GetZoomState().m_zoomShift, -1);
        // The comparison through each form is run for 10 and 1000 lines only; the largest drawing
        // is checked by its count and settings alone.
        if (lines <= 1000) {
            EXPECT_EQ(RoundTripDifferencesInEveryForm(opened), "");
        }
    }
}

// Every shape kind, dimensions with end marks other than the defaults among them and shapes
// filled with gradients the drawing added, comes back from each form, saves the same again and
// paints as it did: the sibling file alone gives its radial and angular dimensions the end marks
// its reader is made to give, and holds no gradient.
TEST_F(SiblingDrawing, EveryShapeKindSavesTheSameAgainInEveryForm) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    AddEveryShape(doc, 0);
    AddGradientFills(doc, 0);
    // An empty string means that no difference was found. This check is given no exceptions, while
    // the painting check below names the two things the sibling form may change.
    EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
    EXPECT_EQ(RoundTripPaintDifferences(doc, nullptr, {kSiblingDimensionMarks, kSiblingGradients}), "");
}

// The sibling reader takes radial and angular dimensions with the default end marks: the file
// stores them so, whatever marks the dimension has.
TEST_F(SiblingDrawing, RadialAndAngularDimensionsStoreTheMarksTheReaderGives) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    const DimStandard standard = MetricStandard();
    Add(doc, 0, LaidOut(doc, new CVxRadialDim(standard, FormatOf(1), 0, 0, 0, P(200, 200), 50 * kUnit, P(260, 230)),
                        {}, "R50.00"));
    Add(doc, 0, LaidOut(doc, new CVxAngularDim(standard, FormatOf(2), 3, 0, 1),
                        {{12, P(0, 0)}, {0, P(100, 0)}, {1, P(0, 100)}, {2, P(40, 40)}}, "90.0"));
    Add(doc, 0, LaidOut(doc, new CVxLineDim(standard, FormatOf(0), 1, 2, 0, 0),
                        {{0, P(0, 0)}, {1, P(100, 0)}, {2, P(150, -20)}}, ""));
    const Bytes b = SaveSibling(doc);
    const std::vector<size_t> heads = RecordHeads(b, 0);
    std::vector<uint8_t> marks;
    for (const size_t at : heads) {
        // Types from 0x8051 up pick out the dimensions; any other record in the layer is passed
        // over. The marks are packed into the byte at 23.
        if (Big16(b, at + 4) >= 0x8051) marks.push_back(b[at + 23]);
    }
    // Bottom to top; the line dimension keeps its own.
    EXPECT_EQ(marks, (std::vector<uint8_t>{0x66, 0x66, 0x21}));
    EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
}

// A picture of any depth saves as a sibling drawing at the depth its reader gives it, 32 bits:
// reopened, it saves the same bytes again.
TEST_F(SiblingDrawing, PicturesOfEveryDepthSaveTheSameAgainOnceReopened) {
    for (const int bpp : {1, 4, 8, 16, 24, 32}) {
        SCOPED_TRACE(bpp);
        // BITMAPINFO itself has room for a single colour, so the header is placed in a buffer
        // large enough for the 256 entries of an 8-bit picture.
        std::vector<uint8_t> memory(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
        auto* info = reinterpret_cast<BITMAPINFO*>(memory.data());
        info->bmiHeader = {sizeof(BITMAPINFOHEADER), 7, 5, 1, static_cast<WORD>(bpp), BI_RGB, 0, 0, 0, 0, 0};
        if (bpp <= 8) {
            info->bmiHeader.biClrUsed = 1u << bpp;
            for (int i = 0; i < (1 << bpp); ++i) {
                // The fields are in the order blue, green, red. The blue value wraps past 255,
                // which the cast allows.
                info->bmiColors[i] = {static_cast<BYTE>(i * 9), static_cast<BYTE>(200 - i / 2), static_cast<BYTE>(i), 0};
            }
        }
        void* bits = nullptr;
        HBITMAP picture = ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(picture, nullptr);
        // Rows are padded to 4 bytes: 7 pixels of 24 bits are 21 bytes and take 24, and 7 pixels
        // of 1 bit take 4. The odd width makes the padding matter at most depths.
        const size_t stride = ((7u * static_cast<size_t>(bpp) + 31) / 32) * 4;
        for (size_t i = 0; i < stride * 5; ++i) static_cast<uint8_t*>(bits)[i] = static_cast<uint8_t>(i * 29 + 3);
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        Add(doc, 0, Finish(new CVxBitmap(RECT{0, 0, 7, 5}, LongRect::FromPoints(P(10, 10), P(80, 60)), picture)));
        EXPECT_EQ(RoundTripDifferencesInEveryForm(doc), "");
        // The file holds 32-bit pixels.
        const Bytes b = SaveSibling(doc);
        const size_t list = EntryData(b, "BITL", 0);
        ASSERT_NE(list, 0u);
        const size_t block = Big32(b, list + 30);
        // The pixel size is 32 bytes into the PixMap, after the block's 4-byte length, and must
        // read 32 even for a picture of 1 bit.
        EXPECT_EQ(Big16(b, block + 4 + 32), 32);
    }
}

}  // namespace
