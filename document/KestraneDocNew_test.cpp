/*
 * Checks what a new drawing contains when it is filled from factory settings, from stored
 * defaults, or from a mixture of the two. The usual path customises a source drawing, stores its
 * categories as blocks with their flags in the test services, makes a second drawing and compares
 * the two. The services must exist before the drawing under test is filled, since the fill looks
 * up the installed ones and takes factory settings without them. Messages and damage reports
 * raised during a fill are gathered by the fixture's prompts.
 */
#include "document/FactoryDefaults.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestPrompts.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DashTable.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedItem.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// Prompts that record a new drawing's messages, and its reports of damaged stored defaults: the
// category of each (from the stored block the report names) and what the user is told.
class CDefaultReports : public CTestPrompts {
public:
    // LoadDefault writes the block's name into the archive exception before reporting it. Cutting
    // off the prefix and the last four characters, "Data", leaves the category:
    // "DocumentDefaults\LineSettingsData" gives "LineSettings". An exception of another type fails
    // the test but is still passed on to the base class.
    void ReportError(CException& e, UINT type) override {
        auto* archiveError = dynamic_cast<CArchiveException*>(&e);
        EXPECT_NE(archiveError, nullptr);
        if (archiveError != nullptr) {
            CString category = archiveError->m_strFileName.Mid(static_cast<int>(std::strlen("DocumentDefaults\\")));
            damaged.emplace_back(category.Left(category.GetLength() - 4).GetString());
        }
        CTestPrompts::ReportError(e, type);
    }
    std::vector<std::string> damaged;
    // Another name for the base class's list, so the base call at the end of ReportError is what
    // fills it.
    std::vector<std::string>& reports = errors;  // what the user is told of each
};

class NewDrawingTest : public ::testing::Test {
protected:
    // As a fixture member it is made before the test body runs and outlives the documents and
    // services declared there.
    CDefaultReports prompts;
};

// An index past the end of the palette reads no entry: the expectation fails and the zeroed entry
// comes back as black.
COLORREF PaletteColor(const CKestraneDoc& doc, int i) {
    PALETTEENTRY e{};
    EXPECT_EQ(doc.GetPalette().GetPaletteEntries(static_cast<UINT>(i), 1, &e), 1u);
    return RGB(e.peRed, e.peGreen, e.peBlue);
}

// Shared by the tests that must end with factory settings, whichever way they got there. The layer
// count is asserted first because the layer is dereferenced next; a failed assertion leaves this
// function only, and the calling test goes on.
void ExpectFactoryDrawing(const CKestraneDoc& doc) {
    ASSERT_EQ(doc.GetLayerCount(), 1);
    const CLayer* layer = doc.GetLayer(0);
    EXPECT_EQ(layer->GetName(), CString("Layer-1"));
    EXPECT_EQ(layer->GetScaleIndex(), 6);
    EXPECT_EQ(layer->GetGridStep(), 3);
    EXPECT_EQ(doc.GetActiveLayerIndex(), 0);
    EXPECT_EQ(doc.GetUnitsSettings().m_unitsCode, 1);  // centimetres
    EXPECT_EQ(doc.GetUnitsSettings().m_english, 0);
    EXPECT_EQ(doc.GetUnitsSettings().m_resolution, 28);
    EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, 6);
    EXPECT_EQ(doc.GetUnitsSettings().m_hideMetricUnits, 1);
    EXPECT_EQ(doc.GetUnitsSettings().m_linearPlaces, 2);
    EXPECT_EQ(doc.GetUnitsSettings().m_angularPlaces, 1);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.unitKind, 1);
    EXPECT_EQ(doc.GetFieldNames().m_fieldNames[0], CString("Name"));
    EXPECT_EQ(doc.GetFieldNames().m_fieldNames[4], CString("F5"));
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[0], 6);
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[1], 6);
    // Snapping is the one display switch here that is on in a factory drawing. Without services,
    // IsDefaultSet answers true for this name alone, so the result is the same.
    EXPECT_EQ(doc.GetDisplaySettings().m_snapToObject, 1);
    EXPECT_EQ(doc.GetDisplaySettings().m_showRulers, 0);
    EXPECT_EQ(doc.GetDisplaySettings().m_hideGridLines, 0);
    EXPECT_EQ(doc.GetDisplaySettings().m_hidePageBreaks, 0);
    EXPECT_EQ(doc.GetAttributes().m_fill.kind, 1);
    EXPECT_EQ(doc.GetAttributes().m_fill.value, 0x01000000);
    EXPECT_EQ(std::memcmp(doc.GetDashTable(), DefaultDashTable(), kDashTableSize), 0);
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 1);
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cy, 1);
    EXPECT_EQ(doc.GetPageSetup().m_pageOrderAcross, 0);
    EXPECT_EQ(doc.GetPalette().GetEntryCount(), 83);
    // One item for each of the 71 patterns and 8 gradients.
    EXPECT_EQ(doc.GetPackedItemCount(), 79);
}

TEST_F(NewDrawingTest, AnEmptyProfileGivesTheFactoryDrawing) {
    CTestAppServices services;
    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTitle(), CString("Untitled-1"));
    ExpectFactoryDrawing(doc);
    // Compared with a fresh measurement rather than fixed numbers, so the check holds with a
    // printer or with the fallback size.
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cx, doc.GetPrinterPageSize().cx);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cy, doc.GetPrinterPageSize().cy);
    // Filling sets many values, so FillNewDocument clears the modified flag as its last step.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(services.loaded.empty());  // no category flag is set
    EXPECT_TRUE(prompts.messages.empty());

    CKestraneDoc second;
    ASSERT_TRUE(second.OnNewDocument());
    EXPECT_EQ(second.GetTitle(), CString("Untitled-2"));
}

TEST_F(NewDrawingTest, WithoutPrinterTheDrawingKeepsTheFallbackPrinter) {
    // Precondition of the sizes below: without an application object GetPrinterPageSize returns
    // the fallback 558 x 805 before it looks for a printer.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    EXPECT_EQ(::GlobalSize(doc.GetPrinterSettings().GetDevMode()), 156u);
    EXPECT_EQ(::GlobalSize(doc.GetPrinterSettings().GetDevNames()), 29u);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cx, 558);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cy, 805);
}

TEST_F(NewDrawingTest, WithoutMemoryNoDrawing) {
    CTestAppServices services;
    services.memoryOk = false;
    CKestraneDoc doc;
    // The memory check comes before everything else in OnNewDocument, so no layer is made and no
    // untitled number is used up.
    EXPECT_FALSE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetLayerCount(), 0);
    EXPECT_EQ(services.untitledCount, 0);
}

TEST_F(NewDrawingTest, WithoutApplicationServicesTheFactoryDrawing) {
    // With no services installed the memory check and the title are skipped, and every LoadDefault
    // call returns false.
    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ExpectFactoryDrawing(doc);
}

TEST_F(NewDrawingTest, FactoryTables) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    // Samples from the palette, including its first entry, 0, and its last, 82.
    const struct {
        int index;
        COLORREF color;
    } colors[] = {{0, RGB(0xFF, 0xFF, 0xFF)}, {1, RGB(0, 0, 0)}, {3, RGB(0xDD, 0x08, 0x06)},
                  {63, RGB(0xFF, 0, 0)}, {82, RGB(0, 0xFF, 0xFF)}};
    for (const auto& c : colors) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(PaletteColor(doc, c.index), c.color);
    }
    // 71 different 8 x 8 patterns, each with its value, then the 8 gradients.
    EXPECT_EQ(doc.GetPatternCount(), 71);
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), 8);
    // A set keeps equal pictures once, so its size reaches 71 only if no two patterns have the
    // same pixels.
    std::set<std::vector<uint32_t>> pictures;
    for (int i = 0; i < 71; ++i) {
        HBITMAP bitmap = doc.GetPatternTable()[i].CreateBitmap();
        ASSERT_NE(bitmap, nullptr) << i;
        BITMAP bm{};
        ::GetObject(bitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, 8);
        EXPECT_EQ(bm.bmHeight, 8);
        // The fill takes its hashes from a table made once per process; hashing the bitmap again
        // here shows that each one belongs to the pattern at the same index.
        EXPECT_EQ(doc.GetPatternHashes()[i], HashBitmapBits(bitmap));
        pictures.insert(GetBitmapPixels32(bitmap).pixels);
        ::DeleteObject(bitmap);
        const CPackedItem* item = doc.GetPackedItem(i);
        ASSERT_NE(item, nullptr);
        // Items point into the document's own tables instead of holding copies, so the addresses
        // are compared.
        EXPECT_EQ(item->GetPattern(), &doc.GetPatternTable()[i]);
    }
    EXPECT_EQ(pictures.size(), 71u);
    // Gradient items follow the patterns: item 71 is gradient 0 and item 78 is gradient 7.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(doc.GetPackedItem(71 + i)->GetGradient(), &doc.GetGradientTable()[i]);
    EXPECT_EQ(doc.GetGradientTable()[0].GetStopCount(), 9);
    EXPECT_EQ(doc.GetGradientTable()[0].m_angle, -90.0);
    EXPECT_EQ(doc.GetGradientTable()[6].m_bRadial, 1);
    EXPECT_EQ(doc.GetGradientTable()[6].m_centerX, -0.25);
    EXPECT_EQ(doc.GetGradientTable()[7].m_angle, 45.0);
    EXPECT_EQ(doc.GetGradientTable()[7].m_colors[5], 0x0D539Cu);
}

TEST_F(NewDrawingTest, DeleteContentsEmptiesLayersAndPalette) {
    CKestraneDoc doc;
    doc.FillNewDocument(true);
    doc.AddShape(new CTestVertexShape({{0, 0}}), nullptr);
    // Deletes layers and palette but does not touch the fill tables. The next FillNewDocument
    // drops the old items with TruncateItems(0) before adding its own, so they do not pile up.
    doc.DeleteContents();
    EXPECT_EQ(doc.GetLayerCount(), 0);
    EXPECT_EQ(doc.GetActiveLayerIndex(), -1);
    EXPECT_EQ(doc.GetPaletteHandle(), nullptr);
    EXPECT_EQ(doc.GetPackedItemCount(), 79);  // the tables wait for the next fill
}

// A drawing whose every category differs from the factory one.
void Customise(CKestraneDoc& doc) {
    // Starts from the factory settings, so that what differs afterwards is exactly what is set
    // below.
    doc.FillNewDocument(true);
    doc.NewLayer("Walls");
    doc.NewLayer("Doors");
    // New layers go after the factory one: Layer-1 is 0, Walls is 1 and Doors is 2.
    doc.GetLayer(2)->SetHidden(true);
    doc.GetLayer(2)->SetScaleIndex(8);
    doc.SetActiveLayer(1);
    // Gives layer 0 a shape, so that a test can see that stored layers leave their shapes behind.
    doc.GetLayer(0)->AddShape(new CTestVertexShape({{0, 0}}));
    EditFieldNames(doc, [&](FieldNames& a) { a.m_fieldNames[1] = "Cost"; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[0] = 2; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_dimEndMarks[1] = 9; });
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimStandard.witnessGap = 7.5; });
    EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimFormats[1].labelText = "R"; });
    // The palette and patterns stay as the factory made them; the current fill is what tells a
    // stored fill category from the factory one.
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_fill = FillModel(1, RGB(10, 20, 30)); });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_pen.width = 7; });
    EditDashTable(doc, [](DashRows& t) { t[1][1] = 9; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {600, 700}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {2, 3}; });
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageOrderAcross = 1; });
    EditAttributes(doc, [&](CurrentAttributes& a) { a.m_text.hJustify = 2; });
}

// Loading needs both parts: LoadDefault asks for the flag first and only then for the block. A
// test that wants one category damaged or switched off changes it after this call.
void StoreEveryCategory(CTestAppServices& services, CKestraneDoc& source) {
    for (const DefaultCategory& c : kDefaultCategories) {
        services.StoreDocumentDefault(c.name, &source, c.serializer);
        services.flags[c.name] = true;
    }
}

TEST_F(NewDrawingTest, StoredDefaultsApplyInOrder) {
    CTestAppServices services;
    CKestraneDoc source;
    Customise(source);
    StoreEveryCategory(services, source);

    CKestraneDoc doc;
    // OnNewDocument passes the state of the Alt key to the fill, so Alt must be up for stored
    // defaults to load.
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<std::string> order;
    for (const DefaultCategory& c : kDefaultCategories) order.emplace_back(c.name);
    // The order matters, not just the set: scale and units load first because the dimension
    // standard is judged against the drawing's units.
    EXPECT_EQ(services.loaded, order);
    EXPECT_TRUE(prompts.damaged.empty());

    ASSERT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(doc.GetLayer(1)->GetName(), CString("Walls"));
    EXPECT_TRUE(doc.GetLayer(2)->IsHidden());
    EXPECT_EQ(doc.GetLayer(2)->GetScaleIndex(), 8);
    EXPECT_EQ(doc.GetActiveLayerIndex(), 1);
    EXPECT_EQ(doc.GetActiveLayerShown(), source.GetActiveLayerShown());
    EXPECT_TRUE(doc.GetLayer(0)->GetShapes().IsEmpty());  // layers come without their shapes
    EXPECT_EQ(doc.GetFieldNames().m_fieldNames[1], CString("Cost"));
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[0], 2);
    EXPECT_EQ(doc.GetAttributes().m_dimEndMarks[1], 9);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.witnessGap, 7.5);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimFormats[1].labelText, CString("R"));
    EXPECT_EQ(doc.GetAttributes().m_fill.value, RGB(10, 20, 30));
    EXPECT_EQ(doc.GetPalette().GetEntryCount(), 83);
    EXPECT_EQ(PaletteColor(doc, 3), RGB(0xDD, 0x08, 0x06));
    EXPECT_EQ(doc.GetPatternHashes()[5], source.GetPatternHashes()[5]);
    // The stored patterns and the factory gradients make the fill items.
    ASSERT_EQ(doc.GetPackedItemCount(), 79);
    EXPECT_EQ(doc.GetPackedItem(5)->GetPattern(), &doc.GetPatternTable()[5]);
    // No gradients come with the stored fill category; these are the factory ones, which
    // FillNewDocument makes in either case.
    EXPECT_EQ(doc.GetFillTables().GetGradientCount(), 8);
    EXPECT_EQ(doc.GetGradientTable()[3].GetStopCount(), 3);
    EXPECT_EQ(doc.GetAttributes().m_pen.width, 7);
    // The table is read flat here: row 1, column 1 of the edited rows is one whole row length plus
    // 1.
    EXPECT_EQ(doc.GetDashTable()[1 * kDashPatternSize + 1], 9);
    EXPECT_EQ(doc.GetPageSetup().m_pageSize.cx, 600);
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cy, 3);
    EXPECT_EQ(doc.GetPageSetup().m_pageOrderAcross, 1);
    EXPECT_EQ(doc.GetAttributes().m_text.hJustify, 2);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(NewDrawingTest, HoldingAltIgnoresEveryStoredDefault) {
    CTestAppServices services;
    CKestraneDoc source;
    Customise(source);
    StoreEveryCategory(services, source);
    // These switches are flags without a block, and each is set opposite to its factory value, so
    // a fill that read them would fail the factory check.
    services.flags["SnapToObject"] = false;
    services.flags["ShowRulers"] = true;
    services.flags["HideGridLines"] = true;

    CKestraneDoc doc;
    // Passing true is what OnNewDocument does while Alt is down, so no key has to be simulated.
    doc.FillNewDocument(true);
    EXPECT_TRUE(services.loaded.empty());
    ExpectFactoryDrawing(doc);
    // Text settings are outside the shared factory check; the stored value was 2.
    EXPECT_EQ(doc.GetAttributes().m_text.hJustify, 0);
}

TEST_F(NewDrawingTest, DisplaySwitches) {
    CTestAppServices services;
    // All four are the reverse of the factory values, so a switch that was not read would show.
    // The standard rulers have no flag and are set to 0 in every fill.
    services.flags = {{"HideGridLines", true}, {"HidePageBreaks", true}, {"ShowRulers", true}, {"SnapToObject", false}};
    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetDisplaySettings().m_hideGridLines, 1);
    EXPECT_EQ(doc.GetDisplaySettings().m_hidePageBreaks, 1);
    EXPECT_EQ(doc.GetDisplaySettings().m_showRulers, 1);
    EXPECT_EQ(doc.GetDisplaySettings().m_snapToObject, 0);
    EXPECT_EQ(doc.GetDisplaySettings().m_standardRulers, 0);
}

TEST_F(NewDrawingTest, AFlagWithoutABlockKeepsTheFactorySettings) {
    CTestAppServices services;
    for (const DefaultCategory& c : kDefaultCategories) services.flags[c.name] = true;
    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // One entry for each category FillNewDocument tries. The attempts are recorded though no block
    // exists; each load then returns false and the factory settings stand in.
    EXPECT_EQ(services.loaded.size(), 9u);
    ExpectFactoryDrawing(doc);
}

TEST_F(NewDrawingTest, AMetricStandardSuitsOnlyAMetricDrawing) {
    CTestAppServices services;
    CKestraneDoc metric;
    metric.FillNewDocument(true);
    EditDimensionSettings(metric, [&](DimensionSettings& a) { a.m_dimStandard.witnessGap = 7.5; });
    services.StoreDocumentDefault("DimStandards", &metric, &SerializeDimStandardsDefaults);
    services.flags["DimStandards"] = true;

    CKestraneDoc newMetric;
    // Only the dimension standard is stored, so the units come from the factory and are metric,
    // which suits it.
    ASSERT_TRUE(newMetric.OnNewDocument());
    EXPECT_EQ(newMetric.GetDimensionSettings().m_dimStandard.witnessGap, 7.5);

    // An English layer set-up makes the new drawing English: the millimetre standard is ignored.
    CKestraneDoc english;
    english.FillNewDocument(true);
    ScaleUnitsSettings r;
    // This code makes the drawing English, as the m_english check below confirms.
    r.unitsCode = 0x4404;
    r.scaleIndex = 4;
    english.SetScaleAndUnits(r);
    // The metric standard stored above stays in place, so the next drawing meets English units
    // first and then a standard that does not suit them.
    services.StoreDocumentDefault("ScaleAndLayerSetup", &english, &SerializeScaleAndLayerSetupDefaults);
    services.flags["ScaleAndLayerSetup"] = true;
    CKestraneDoc newEnglish;
    ASSERT_TRUE(newEnglish.OnNewDocument());
    EXPECT_EQ(newEnglish.GetUnitsSettings().m_english, 1);
    EXPECT_EQ(newEnglish.GetDimensionSettings().m_dimStandard.unitKind, 0);
    DimStandard inches;
    inches.Init(0);
    // Comparing with a freshly initialised inch standard shows that nothing of the stored one came
    // through, not even its gap of 7.5.
    EXPECT_FALSE(newEnglish.GetDimensionSettings().m_dimStandard.Differs(inches));
}

TEST_F(NewDrawingTest, ALaterLayerSetupLayoutLeavesTheFactoryLayer) {
    CTestAppServices services;
    // Two 16-bit words, low byte first: 04 44 is 0x4404 and 02 00 is 2. The block yields no layer,
    // and FillNewDocument takes a layer count of 0 as a reason to make the factory layer and
    // units, so the drawing ends in centimetres despite the 0x4404.
    services.blocks["ScaleAndLayerSetup"] = {0x04, 0x44, 0x02, 0x00};  // units 0x4404, version 2
    services.flags["ScaleAndLayerSetup"] = true;
    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    ExpectFactoryDrawing(doc);
    // A later layout is not damage: the user sees no report.
    EXPECT_TRUE(prompts.damaged.empty());
}

TEST_F(NewDrawingTest, ADamagedBlockIsReportedAndTheFactorySettingsTaken) {
    CTestAppServices services;
    CKestraneDoc source;
    Customise(source);
    StoreEveryCategory(services, source);
    // Losing a single byte at the end is enough for the whole category to be refused.
    services.blocks["LineSettings"].pop_back();
    services.blocks["ScaleAndLayerSetup"].resize(10);

    CKestraneDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Reports come in the order of loading, not in the order in which the blocks were cut above.
    EXPECT_EQ(prompts.damaged, (std::vector<std::string>{"ScaleAndLayerSetup", "LineSettings"}));
    // The report names the stored block that is damaged.
    ASSERT_EQ(prompts.reports.size(), 2u);
    EXPECT_NE(prompts.reports[0].find("DocumentDefaults\\ScaleAndLayerSetupData"), std::string::npos) << prompts.reports[0];
    EXPECT_NE(prompts.reports[1].find("DocumentDefaults\\LineSettingsData"), std::string::npos) << prompts.reports[1];
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_EQ(doc.GetLayer(0)->GetName(), CString("Layer-1"));
    EXPECT_EQ(std::memcmp(doc.GetDashTable(), DefaultDashTable(), kDashTableSize), 0);
    // The source had width 7. A category that fails part way must leave the drawing's own values,
    // here those of a default pen.
    EXPECT_EQ(doc.GetAttributes().m_pen.width, PenModel().width);
    // The sound categories still apply.
    EXPECT_EQ(doc.GetFieldNames().m_fieldNames[1], CString("Cost"));
    EXPECT_EQ(doc.GetAttributes().m_text.hJustify, 2);
}

}  // namespace

namespace {

TEST_F(NewDrawingTest, NoMainWindowNoActiveDrawing) {
    // Callers must be ready for null: with no main window there is no active drawing to return.
    EXPECT_EQ(GetActiveKestraneDoc(), nullptr);
}

}  // namespace
