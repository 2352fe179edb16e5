/*
 * Exercises zoom, page grid, scales, units, grid steps and angle snaps, partly through a whole
 * test document and partly on the bare tables and functions. The document fixtures start each test
 * from a new drawing, and the test document records the hints and messages it would send, so a
 * test can check both the new state and who was told. Many expected values follow from a page of
 * 558 by 805 points at 72 points per inch, and coordinates are 16.16 fixed point.
 */
#include "document/AngleSnapTable.h"
#include "document/testing/DocumentValueEdits.h"
#include "document/KestraneDoc.h"
#include "document/GridStepTables.h"
#include "document/ScaleTables.h"
#include "document/Zoom.h"
#include "document/testing/TestKestraneDoc.h"
#include "resources/shell_resource.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/testing/gtest_wine.h"

#include <cmath>
#include <vector>

namespace {

using Hints = std::vector<LPARAM>;
// Whole points as 16.16 values; v must stay within 16 signed bits or the product overflows.
constexpr int32_t U(int v) { return v * 65536; }

class DrawingSizeTest : public ::testing::Test {
protected:
    void SetUp() override { doc.MakeNewDrawing(); }
    CTestKestraneDoc doc;
};

TEST_F(DrawingSizeTest, FitDrawingToShapes) {
    doc.AddShape(new CTestVertexShape({{0, 0}, {U(600), U(10)}}), nullptr);
    // Adding the shape may leave hints behind; clearing them lets the later check see the resize
    // alone.
    doc.hints.clear();
    // With FALSE the call only reports that the shape, 600 points wide, does not fit the 558 of
    // one page; the grid stays as it was.
    EXPECT_FALSE(doc.FitDrawingToShapes(FALSE));
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 1);
    EXPECT_TRUE(doc.FitDrawingToShapes(TRUE));
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 2);  // 600 / 558 + 1
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cy, 1);
    // Hint 4 is kHintDrawingSize, and it is expected once for the whole resize.
    EXPECT_EQ(doc.TakeHints(), (Hints{4}));
    // The grid has grown to two pages, so the same question now gets a yes.
    EXPECT_TRUE(doc.FitDrawingToShapes(FALSE));
}

TEST_F(DrawingSizeTest, PageCountsStopAtTheDisplayLimit) {
    doc.FitDrawingToRect({0, 0, U(3000), U(10)});
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 3);  // min(3000, 1224) / 558 + 1
    // Three pages make 1674 points, but the size in pixels stops at the display limit, here at
    // zoom 1.
    EXPECT_EQ(GetDrawingSizePixels(doc.GetZoomState(), doc.GetPageSetup()).cx, 1224);
    // Rounding to points adds just under one half.
    CTestKestraneDoc half;
    half.MakeNewDrawing();
    EditPageSetup(half, [&](PageSetup& a) { a.m_pageSize = {600, 805}; });
    half.FitDrawingToRect({0, 0, U(600) + 0x8000, 0});
    EXPECT_EQ(half.GetPageSetup().m_pageCount.cx, 2);  // 600.5 rounds to 600: 600 / 600 + 1
}

TEST_F(DrawingSizeTest, FitsMaxDrawingSize) {
    EXPECT_TRUE(doc.GetPageSetup().FitsMaxDrawingSize({U(3000), U(3000)}));  // 558 * 6 = 3348, 805 * 4 = 3220
    EXPECT_FALSE(doc.GetPageSetup().FitsMaxDrawingSize({U(4000), U(100)}));  // 558 * 8 = 4464
}

TEST_F(DrawingSizeTest, ZoomLimitFollowsThePageGrid) {
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {2, 1}; });
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 5; });
    doc.UpdateZoomLimit();  // 1116 points across
    EXPECT_EQ(doc.GetZoomState().m_maxZoomShift, 4);
    EXPECT_EQ(doc.GetZoomState().m_zoomShift, 4);
    // The previous zoom is lowered along with the current one, so going back cannot exceed the new
    // limit.
    EXPECT_EQ(doc.GetZoomState().m_prevZoomShift, 4);
    EXPECT_EQ(doc.TakeHints(), (Hints{2}));
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    doc.UpdateZoomLimit();
    EXPECT_EQ(doc.GetZoomState().m_maxZoomShift, 5);
    // Raising the limit leaves the current zoom at 4, so the views have nothing to redraw.
    EXPECT_TRUE(doc.hints.empty());
}

// One call of SetZoom: x multiplies the current zoom, and step is the change of the shift that
// goes with it, 0 for a free factor. The last three fields are the state expected afterwards and
// whether the views hear of it.
struct ZoomCase {
    const char* name;
    int shift;
    double factor;
    double x;
    int step;
    int wantShift;
    double wantFactor;
    bool changed;
};

// Zoom 2 times 1.5 gives the factor 3 and keeps shift 1; 3 times 4/3 is exactly 2 to the power 2,
// so the factor returns to 0. Shift 4 plus 2 stops at 5, the limit for a single page, while a
// result below one eighth changes nothing at all.
const ZoomCase kZooms[] = {
    {"a power-of-two step", 0, 0.0, 2.0, 1, 1, 0.0, true},
    {"a free factor", 1, 0.0, 1.5, 0, 1, 3.0, true},
    {"back to a pure shift", 1, 3.0, 4.0 / 3.0, 1, 2, 0.0, true},
    {"below the smallest zoom", -3, 0.0, 0.5, -1, -3, 0.0, false},
    {"above the limit", 4, 0.0, 4.0, 2, 5, 0.0, true},
    {"a factor below one eighth", -3, 0.0, 0.9, 0, -3, 0.0, false},
};

TEST_F(DrawingSizeTest, SetZoom) {
    for (const auto& c : kZooms) {
        SCOPED_TRACE(c.name);
        // The rows share one drawing, so each sets both shift and factor and inherits nothing from
        // the row before.
        EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = c.shift; });
        EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = c.factor; });
        doc.hints.clear();
        doc.SetZoom(c.x, c.step, 10, 20);
        EXPECT_EQ(doc.GetZoomState().m_zoomShift, c.wantShift);
        EXPECT_DOUBLE_EQ(doc.GetZoomState().m_zoomFactor, c.wantFactor);
        // An unchanged zoom must send no hint, so the presence of hints stands for the change
        // itself.
        EXPECT_EQ(!doc.hints.empty(), c.changed);
        if (c.changed) {
            // The earlier shift and the scroll position passed in are kept only when the zoom
            // really changed.
            EXPECT_EQ(doc.GetZoomState().m_prevZoomShift, c.shift);
            EXPECT_EQ(doc.GetZoomState().m_prevScrollPos.y, 20);
        }
    }
}

struct ConversionCase {
    const char* name;
    int shift;
    double factor;
    int32_t doc;
    int view;
};

// 0x1FFFF is just under 2 points. At shift -1 it is cut to 1 and halved to 0, where rounding first
// would give 1; at shift 0 it rounds to 2. With the factor 1.5, 3.5 points become 5.25 and are cut
// to 5.
const ConversionCase kToView[] = {
    {"no rounding below shift 0", -1, 0.0, 0x1FFFF, 0},
    {"rounding at shift 0", 0, 0.0, 0x1FFFF, 2},
    {"shift 2", 2, 0.0, U(3), 12},
    {"factor truncates", 0, 1.5, U(3) + 0x8000, 5},
    {"negative values shift down", 0, 0.0, -U(1), -1},
};

TEST_F(DrawingSizeTest, DocToView) {
    for (const auto& c : kToView) {
        SCOPED_TRACE(c.name);
        EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = c.shift; });
        EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = c.factor; });
        EXPECT_EQ(doc.DocToView(c.doc), c.view);
    }
}

// Visible rulers move the drawing's origin by 18 pixels both ways. The conversions back must take
// the same 18 off, which the round trips of a point and a rectangle confirm.
TEST_F(DrawingSizeTest, RulersOffsetPoints) {
    EditDisplaySettings(doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    const POINT p = doc.DocToViewPoint({0, 0});
    EXPECT_EQ(p.x, 18);
    EXPECT_EQ(p.y, 18);
    EXPECT_EQ(doc.ViewToDoc(POINT{18, 18}), (LongPoint{0, 0}));
    const RECT r = doc.DocToViewRect({0, 0, U(10), U(20)});
    EXPECT_EQ(r.right, 28);
    EXPECT_EQ(r.bottom, 38);
    EXPECT_EQ(doc.ViewToDocRect(r), (LongRect{0, 0, U(10), U(20)}));
}

TEST_F(DrawingSizeTest, ZoomOfLengths) {
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 2; });
    EXPECT_EQ(doc.ApplyZoom(3), 12);
    EXPECT_EQ(doc.ZoomFixed(U(3)), U(12));
    EXPECT_EQ(doc.UnzoomFixed(U(12)), U(3));
    EXPECT_EQ(doc.ViewToDocLength(4), U(1));
    EXPECT_FLOAT_EQ(doc.ZoomFloat(1.5f), 6.0f);
    EXPECT_FLOAT_EQ(ScaleByZoomShift(doc.GetZoomState(), 1.0f), 4.0f);
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = -2; });
    // 13 / 4 is 3.25, and the shift drops the fraction.
    EXPECT_EQ(doc.ApplyZoom(13), 3);
    EXPECT_EQ(doc.UnzoomFixed(U(1)), U(4));
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomShift = 1; });
    // From here the shift 1 and the factor 3 disagree, which shows which of the two each
    // conversion follows.
    EditZoomState(doc, [&](ZoomState& a) { a.m_zoomFactor = 3.0; });
    EXPECT_EQ(doc.ApplyZoom(5), 15);
    EXPECT_EQ(doc.ZoomFixed(U(1)), U(3));
    EXPECT_EQ(doc.UnzoomFixed(U(3)), U(1));
    EXPECT_EQ(doc.ViewToDocLength(3), U(1));
    EXPECT_FLOAT_EQ(doc.ZoomFloat(1.0f), 2.0f);  // the free factor is not applied
}

TEST(ZoomCode, EncodeAndDecode) {
    struct Case { int shift; double factor; int16_t code; };
    // A pure shift is stored as the plain number, so -2 is 0xFFFE; the factor 3 lands on the
    // nearest 1/1024 step of its logarithm.
    const Case cases[] = {{2, 0.0, 2}, {-2, 0.0, static_cast<int16_t>(0xFFFE)}, {0, 0.0, 0}, {0, 3.0, 0x4AE1}};
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeZoom(c.shift, c.factor), c.code) << c.shift << " " << c.factor;
    }
    // Starting values that no decoding below yields, so a result left unwritten would show.
    int shift = 99;
    double factor = -1;
    DecodeZoom(2, shift, factor);
    EXPECT_EQ(shift, 2);
    EXPECT_EQ(factor, 0.0);
    DecodeZoom(static_cast<int16_t>(0xFFFE), shift, factor);
    EXPECT_EQ(shift, -2);
    EXPECT_EQ(factor, 0.0);
    DecodeZoom(0x4AE1, shift, factor);
    EXPECT_EQ(shift, 1);
    // The code holds 1623 steps and not the exact logarithm of 3, so the decoded factor is
    // compared with 2 to the power 1623/1024.
    EXPECT_NEAR(factor, std::exp2(1623.0 / 1024.0), 1e-12);
    // A factor below one survives through its negative code.
    DecodeZoom(EncodeZoom(-2, 1.0 / 3.0), shift, factor);
    EXPECT_EQ(shift, -2);
    // Half a step of the logarithm is about 0.03 percent, well inside this tolerance.
    EXPECT_NEAR(factor, 1.0 / 3.0, 1e-3);
    EXPECT_DOUBLE_EQ(Pow2(-3), 0.125);
    // Halves go up and not away from zero, so -2.5 becomes -2.
    EXPECT_DOUBLE_EQ(RoundHalfUp(-2.5), -2.0);
}

// The zoom as one number: a free factor wins over the step it came from, whatever the step.
TEST(ZoomScale, FactorWhenSetElseTheStep) {
    struct Case { const char* name; int32_t shift; double factor; double want; };
    const Case cases[] = {
        {"step in", 2, 0.0, 4.0},
        {"step out", -3, 0.0, 0.125},
        {"factor above its step", 1, 3.0, 3.0},
        {"factor below one", -2, 1.0 / 3.0, 1.0 / 3.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomState zoom;
        zoom.m_zoomShift = c.shift;
        zoom.m_zoomFactor = c.factor;
        EXPECT_DOUBLE_EQ(ZoomScale(zoom), c.want);
    }
}

// The files' metric table has one entry more from 21 on; English indexes and the custom -1 pass.
TEST(ScaleTablesTest, StoredScaleIndexesComeBack) {
    struct Case {
        bool english;
        int32_t index;
        int16_t stored;
    } const cases[] = {{false, 20, 20}, {false, 21, 22}, {false, 23, 24}, {false, -1, -1},
                       {true, 21, 21},  {true, 26, 26},  {false, 1, 1}};
    for (const Case& c : cases) {
        // Each row is checked in both directions: metric 21 is stored as 22 and must be read back
        // as 21.
        EXPECT_EQ(StoredScaleIndex(c.english, c.index), c.stored) << c.english << " " << c.index;
        EXPECT_EQ(ReadStoredScaleIndex(c.english, c.stored), c.index) << c.english << " " << c.index;
    }
}

TEST(ScaleTablesTest, ConvertScaleIndex) {
    int index = 5;  // English 1 : 2
    // The new units come before the old ones: an English index goes in and a metric one comes out.
    EXPECT_TRUE(ConvertScaleIndex(index, 1, 0x4404));
    EXPECT_EQ(index, 7);
    index = 8;  // English 1 : 12 has no metric twin
    EXPECT_FALSE(ConvertScaleIndex(index, 1, 0x4404));
    // A failed conversion still writes the index, here the default of the new system, so a caller
    // that wants to keep the old one must save it first.
    EXPECT_EQ(index, kDefaultMetricScale);
    index = 0;  // below 1 counts as 1 : 1
    EXPECT_TRUE(ConvertScaleIndex(index, 0x4404, 1));
    EXPECT_EQ(index, kDefaultEnglishScale);
    ScaleRatio r;
    ASSERT_TRUE(ScaleTableRatio(true, 26, r));
    EXPECT_EQ(r, (ScaleRatio{65535, 65535}));
    // A metric index of 24 lies outside the table, although 24 does occur as the stored form of
    // index 23.
    EXPECT_FALSE(ScaleTableRatio(false, 24, r));
    EXPECT_STREQ(ScaleName(true, 6), "3\" = 1'");
    EXPECT_STREQ(ScaleName(true, 16), "1\"= 10'");
    EXPECT_EQ(ResolutionForUnits(0x4002), 86);
    EXPECT_EQ(ResolutionForUnits(0x4404), 72);
    EXPECT_EQ(ResolutionForUnits(1), 28);
}

TEST(GridStepTablesTest, TablesByUnits) {
    EXPECT_EQ(GridStepTableFor(0x4000).firstStringId, 351);
    EXPECT_EQ(GridStepTableFor(0x4404).firstStringId, 351);  // bit 0x4000 wins
    EXPECT_EQ(GridStepTableFor(0x404).firstStringId, 401);
    EXPECT_EQ(GridStepTableFor(1).firstStringId, 301);
    EXPECT_EQ(GridStepTableFor(0x4002).firstStringId, 451);
    const GridStepRow* row = FindGridStepRow(GridStepTableFor(0x404), 1);
    ASSERT_NE(row, nullptr);
    // A row can exist and still offer no steps, so finding a row is not enough to index into it.
    EXPECT_TRUE(row->steps.empty());
    row = FindGridStepRow(GridStepTableFor(0x4000), 25);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->steps.size(), 5u);
    EXPECT_STREQ(row->steps[4].name, "1K'");
    // 1000 feet at 1" = 5K' is a fifth of an inch of paper.
    EXPECT_EQ(row->steps[4].numerator, 1);
    EXPECT_EQ(row->steps[4].denominator, 5);
    row = FindGridStepRow(GridStepTableFor(1), 6);  // metric 1 : 1
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->steps[0].name, "0.250mm");
    EXPECT_EQ(row->steps[0].numerator, 1);
    // 0.250 mm is 0.025 cm, which is 1/40.
    EXPECT_EQ(row->steps[0].denominator, 40);  // centimetres
    row = FindGridStepRow(GridStepTableFor(0x4002), 8);  // a six-fifths row at 1 : 12
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->steps[3].name, "0.1'");
    EXPECT_EQ(row->steps[3].numerator, 1);  // 1 tenth / 12 * 6/5
    EXPECT_EQ(row->steps[3].denominator, 10);
}

class ScaleUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        // decimal inches
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_unitsCode = 0x4000; });
    }
    CTestKestraneDoc doc;
};

TEST_F(ScaleUnitsTest, GridSteps) {
    ScaleRatio r;
    doc.GetGridStep(1, r);  // 0.010" on an English 1 : 1 layer
    // 0.010 inch at 72 points per inch is 0.72 points, or 18/25.
    EXPECT_EQ(r, (ScaleRatio{18, 25}));
    doc.GetGridStep(9, r);  // the row has five steps
    // A step number past the end of the row gives a zero step and not the last one.
    EXPECT_EQ(r, (ScaleRatio{0, 1}));
    CStringArray names;
    ASSERT_TRUE(doc.GetGridStepNames(names));
    ASSERT_EQ(names.GetSize(), 5);
    EXPECT_EQ(names[0], CString("0.010\""));
    int first = 0;
    EXPECT_EQ(doc.GetUnitsSettings().GetGridStepTable(4, first)->scaleIndex, 4);
    EXPECT_EQ(first, 351);
    // A custom 1 : 3 scale uses the row before the first table scale below it (1 : 4 is row 6).
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_customRatio = {1, 3}; });
    EXPECT_EQ(doc.GetUnitsSettings().GetGridStepTable(-1, first)->scaleIndex, 5);
    // GetGridStep goes by the active layer's scale, so the layer must be set to the custom scale
    // before the drawing's ratio has an effect.
    doc.GetActiveLayer()->SetScaleIndex(-1);
    doc.GetGridStep(1, r);  // 0.010" at 1 : 3 is 1/300 inch: 72/300 points
    EXPECT_EQ(r, (ScaleRatio{6, 25}));
}

TEST_F(ScaleUnitsTest, TitleWithScale) {
    EXPECT_EQ(doc.GetTitleWithScale(), CString("Drawing1 - 1 : 1"));
    doc.GetActiveLayer()->SetScaleIndex(-1);
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_customRatio = {3, 7}; });
    EXPECT_EQ(doc.GetTitleWithScale(), CString("Drawing1 - 3 : 7"));
    EXPECT_EQ(doc.GetUnitsSettings().FindCustomScaleIndex(), 6);  // 3/7 is first above 1 : 4
}

TEST_F(ScaleUnitsTest, ChangingTheDocumentScaleRescalesItsLayers) {
    doc.AddShape(new CTestVertexShape({{U(10), U(10)}}), nullptr);
    doc.NewLayer(nullptr);
    auto* second = new CTestVertexShape({{U(10), U(10)}});
    doc.AddShape(second, nullptr);
    CLayer* own = doc.NewLayer(nullptr);
    // The scale is set before the layer has shapes; its index now differs from the drawing's,
    // which makes it a scale of the layer's own.
    own->SetScaleIndex(8);
    auto* third = new CTestVertexShape({{U(10), U(10)}});
    doc.AddShape(third, nullptr);
    ScaleUnitsSettings r;
    r.unitsCode = 0x4000;
    r.scaleIndex = 5;  // 1 : 2
    EXPECT_TRUE(doc.SetScaleAndUnits(r));
    // Going from 1 : 1 to 1 : 2 halves the coordinates on a layer that follows the drawing, from
    // 10 to 5.
    EXPECT_EQ(second->m_points[0], (LongPoint{U(5), U(5)}));
    EXPECT_EQ(doc.GetLayer(0)->GetScaleIndex(), 5);
    EXPECT_EQ(third->m_points[0], (LongPoint{U(10), U(10)}));  // a scale of its own
    EXPECT_EQ(own->GetScaleIndex(), 8);
    EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, 5);
    // The dimensions follow the new units once: the formatter takes the active layer's scale.
    EXPECT_EQ(doc.GetDimensionSettings().m_dimUnit.scaleIndex, 8);
}

TEST_F(ScaleUnitsTest, GrowingBeyondTheMaximumDrawingSizeIsRefused) {
    auto* shape = new CTestVertexShape({{U(2500), U(10)}});
    doc.AddShape(shape, nullptr);
    CLayer* layer = doc.GetActiveLayer();
    // At double size the shape reaches 5000 points, which takes nine pages of 558.
    EXPECT_FALSE(layer->SetScale(3, doc));  // 1 : 1 to 2 : 1 needs 5022 points
    // The refusal comes before anything is altered: neither the points nor the layer's scale have
    // moved.
    EXPECT_EQ(shape->m_points[0].x, U(2500));
    EXPECT_EQ(layer->GetScaleIndex(), 4);
    ScaleUnitsSettings r;
    r.unitsCode = 0x4000;
    r.scaleIndex = 3;
    EXPECT_FALSE(doc.SetScaleAndUnits(r));
    // The single message belongs to the drawing-wide attempt; the refused layer call above added
    // none.
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].id, IDS_MAX_DRAWING_SIZE);
}

TEST_F(ScaleUnitsTest, ChangingTheUnitFamilyConvertsEachLayer) {
    auto* shape = new CTestVertexShape({{U(72), 0}});
    doc.AddShape(shape, nullptr);
    CLayer* odd = doc.NewLayer("Details");
    odd->SetScaleIndex(8);  // 1 : 12 cannot be metric
    ScaleUnitsSettings r;
    r.unitsCode = 1;
    // Metric index 6 is 1 : 1, the counterpart of the English index 4 that the first layer starts
    // with.
    r.scaleIndex = 6;
    r.messageId = 1033;
    // FALSE here does not mean that nothing happened: the units and the first layer are converted,
    // and only the layer that cannot follow is reported.
    EXPECT_FALSE(doc.SetScaleAndUnits(r));
    EXPECT_EQ(doc.GetUnitsSettings().m_resolution, 28);
    EXPECT_EQ(doc.GetUnitsSettings().m_english, 0);
    EXPECT_EQ(doc.GetLayer(0)->GetScaleIndex(), 6);
    // The metric resolution is 28 points per centimetre, so an inch takes 28 * 2.54 = 71.12 points
    // instead of 72.
    EXPECT_EQ(shape->m_points[0].x, RoundHalfAway(U(72) * 71.12 / 72.0));  // one inch stays 2.54 cm
    // The layer that cannot be expressed keeps its index, and its name goes into the message.
    EXPECT_EQ(odd->GetScaleIndex(), 8);
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].id, 1033u);
    EXPECT_EQ(doc.messages[0].argument, "Details");
}

TEST(AngleSnapTest, DegreeNamesAndSelection) {
    AngleSnapTable table;
    table.m_divisions = 8;
    // Rebuild derives the names and the selected entry from the divisions: 8 divisions are 45
    // degrees, the first name.
    table.Rebuild();
    ASSERT_EQ(table.m_names.GetSize(), 18);
    EXPECT_EQ(table.m_names[0], CString("45\xB0"));
    EXPECT_EQ(table.m_names[3], CString("30\xB0"));
    EXPECT_EQ(table.m_names[17], CString("1\xB0"));
    EXPECT_EQ(table.m_selected, 0);
    table.Select(7);  // 15 degrees
    // Selecting works the other way round and sets the divisions from the entry: 360 / 15 = 24.
    EXPECT_EQ(table.m_divisions, 24);
    EXPECT_EQ(table.m_selected, 7);
    table.Select(-1);
    // Index -1 means no selection and leaves 0 divisions, which turns the snap off.
    EXPECT_EQ(table.m_divisions, 0);
}

TEST(AngleSnapTest, UserUnits) {
    AngleSnapTable table;
    // A negative value gives the number of user units in a full turn, so 512 divisions of 256
    // units are steps of 1/2.
    table.m_angleUnits = -256;  // a power of two
    table.m_divisions = 512;
    table.Rebuild();
    ASSERT_EQ(table.m_names.GetSize(), 9);
    EXPECT_EQ(table.m_names[0], CString("32"));
    EXPECT_EQ(table.m_names[5], CString("1"));
    EXPECT_EQ(table.m_names[6], CString("1/2"));
    EXPECT_EQ(table.m_selected, 6);
    table.m_angleUnits = -100;  // a power of ten
    table.m_divisions = 50;
    table.Rebuild();
    ASSERT_EQ(table.m_names.GetSize(), 11);
    EXPECT_EQ(table.m_names[2], CString("5"));
    EXPECT_EQ(table.m_names[3], CString("2"));
    EXPECT_EQ(table.m_names[5], CString("1/2"));
    // 100 units in 50 divisions are steps of 2, the entry at index 3.
    EXPECT_EQ(table.m_selected, 3);
    table.Select(5);
    // Entry 5 is 1/2 of a unit, and 100 units hold 200 of them.
    EXPECT_EQ(table.m_divisions, 200);
}

}  // namespace
