// Print planning: the sheets a print needs, the part of the drawing each shows, and the scale.
#include "view/PrintPlanning.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

namespace {

// Whole points to 16.16 coordinates.
constexpr int32_t U(int v) { return v << 16; }

// Each test starts from a new drawing. Page sizes and counts are plain points and numbers, while
// the origins that come back are 16.16 and are compared through U.
class PrintPlanningTest : public ::testing::Test {
protected:
    void SetUp() override { m_doc.MakeNewDrawing(); }
    // A drawing of across x down pages of 100 x 50 points.
    void Pages(int across, int down, int32_t order = 1) {
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {100, 50}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {across, down}; });
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageOrderAcross = order; });
    }
    // Only adds layers: a drawing that already has count layers or more stays as it is.
    void Layers(int count) {
        while (m_doc.GetLayerCount() < count) m_doc.NewLayer(nullptr);
    }

    // Declared before the document, so the application object is built first and destroyed last.
    TestWinApp m_app;
    CTestKestraneDoc m_doc;
};

TEST_F(PrintPlanningTest, SheetsFollowThePageOrderAndLastPageFirst) {
    struct Case {
        const char* name;
        int32_t order, lastFirst;
        UINT page;
        LongPoint origin;
    };
    // The grid is 2 across and 3 down. Its last page is column 1, row 2, hence the origin (100,
    // 100) with pages of 100 x 50.
    const Case cases[] = {
        {"across: first page", 1, 0, 1, {0, 0}},
        {"across: second page to the right", 1, 0, 2, {U(100), 0}},
        {"across: third page below", 1, 0, 3, {0, U(50)}},
        {"down: second page below", 0, 0, 2, {0, U(50)}},
        {"down: fourth page in the second column", 0, 0, 4, {U(100), 0}},
        {"last page first: the first sheet shows the last page", 1, 1, 1, {U(100), U(100)}},
        {"last page first: the last sheet shows the first page", 1, 1, 6, {0, 0}},
    };
    // Each pass sets the order and the last-page-first flag anew, so no case inherits them from
    // the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Pages(2, 3, c.order);
        EditPageSetup(m_doc, [&](PageSetup& a) { a.m_printLastPageFirst = c.lastFirst; });
        // The order changes which page a sheet shows, not how many sheets there are.
        EXPECT_EQ(PrintSheetCount(m_doc, kPrintAllLayers, false, false), 6u);
        const PrintedSheet sheet =
            PlanSheet(m_doc, kPrintAllLayers, false, c.page);
        EXPECT_EQ(sheet.origin.x, c.origin.x);
        EXPECT_EQ(sheet.origin.y, c.origin.y);
    }
}

TEST_F(PrintPlanningTest, SlidesCountLayersAndPages) {
    Pages(2, 1);
    Layers(4);
    // Reduced to fit: one sheet a layer, the master not counted.
    EXPECT_EQ(PrintSheetCount(m_doc, kPrintSlides, true, true), 3u);
    EXPECT_EQ(PrintSheetCount(m_doc, kPrintSlides, true, false), 4u);
    // Full size: every page of every layer.
    EXPECT_EQ(PrintSheetCount(m_doc, kPrintSlides, false, false), 8u);
    // Sheet 3 is index 2; with two pages a layer that is layer 2 / 2 = 1, page 2 % 2 = 0, so the
    // origin is back at the left.
    const PrintedSheet third = PlanSheet(m_doc, kPrintSlides, false, 3);
    EXPECT_EQ(third.layer, 1);
    EXPECT_EQ(third.origin.x, 0);
    // Reduced to fit, the same sheet number is simply the third layer.
    const PrintedSheet fitted = PlanSheet(m_doc, kPrintSlides, true, 3);
    EXPECT_EQ(fitted.layer, 2);
    EXPECT_EQ(fitted.origin.x, 0);
}

TEST_F(PrintPlanningTest, ScaleIsPrinterPixelsPerPoint) {
    Pages(2, 3);
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 1; });
    // At full size only the resolution counts; the sheet's 4800 x 6600 pixels have no effect.
    EXPECT_DOUBLE_EQ(PrintScale(m_doc, false, 600, 4800, 6600), 600 / 72.0);
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 0; });
    EXPECT_DOUBLE_EQ(PrintScale(m_doc, false, 600, 4800, 6600), 600 / 71.12);
    // A reduced slide takes the smaller of the two fits: 4800 / 200 against 6600 / 150.
    EXPECT_DOUBLE_EQ(PrintScale(m_doc, true, 600, 4800, 6600), 24.0);
}

TEST_F(PrintPlanningTest, TheSheetCountStaysWithinThePageRange) {
    Pages(1000, 1000);
    // A million pages are cut to 65535.
    EXPECT_EQ(PrintSheetCount(m_doc, kPrintAllLayers, false, false), 0xFFFFu);
    Pages(0, 0);  // a damaged page count still prints one sheet
    EXPECT_EQ(PrintSheetCount(m_doc, kPrintAllLayers, false, false), 1u);
    // Sheet 0 is planned as sheet 1, and the zero page counts must not become a division by zero.
    EXPECT_EQ(PlanSheet(m_doc, kPrintAllLayers, false, 0).origin.x, 0);
}

}  // namespace
