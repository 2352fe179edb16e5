// Report evaluation against small drawings: which shapes a function row selects, what each
// function writes and where, each mode's texts, and the units question of export mode.
#include "reports/VxReport.h"

#include "reports/CloneUnitsQuestion.h"
#include "reports/ReportDrawing.h"

#include "platform/testing/gtest_wine.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kEvalUnit = 0x10000;  // one drawing unit; 72 make an inch at 1 : 1
// The product is formed in int, so a coordinate stays within -32768 to 32767 units; 72 units, one
// inch, become 4718592.
constexpr LongPoint EvalPoint(int x, int y) { return {x * kEvalUnit, y * kEvalUnit}; }

using Cells = std::array<std::string, CVxReport::kColumns>;

// Layers of shapes that it owns, each at its own scale, in the units it is given.
class FakeReportDrawing : public CReportDrawing {
public:
    FakeReportDrawing() { units.SetUnits(0x4000, 0, 2, 72, 0, 0); }  // decimal inches, two places
    // CObList frees its nodes but not the objects they point to, so the shapes are deleted here.
    // The cast holds because Add lets only CVxShape pointers in.
    ~FakeReportDrawing() override {
        for (Layer& layer : m_layers) {
            while (!layer.shapes.IsEmpty()) delete static_cast<CVxShape*>(layer.shapes.RemoveHead());
        }
    }

    // A new layer at that ratio; its index.
    int AddLayer(ScaleRatio ratio = {1, 1}) {
        // The layer is built in place and then given its ratio, since a CObList member rules out
        // copying a finished Layer in.
        m_layers.emplace_back();
        m_layers.back().ratio = ratio;
        return static_cast<int>(m_layers.size()) - 1;
    }
    // Adds the shape at the tail of the layer.
    CVxShape* Add(int layer, CVxShape* shape) {
        // The drawing owns the shape from here on, so a test passes a new one and never deletes
        // it. The layer must be an index that AddLayer returned; it is not checked.
        m_layers[static_cast<size_t>(layer)].shapes.AddTail(shape);
        return shape;
    }

    int GetReportLayerCount() const override { return static_cast<int>(m_layers.size()); }
    void GetReportLayerRatio(int layer, ScaleRatio& out) const override {
        out = m_layers[static_cast<size_t>(layer)].ratio;
    }
    const CObList& GetReportLayerShapes(int layer) const override {
        return m_layers[static_cast<size_t>(layer)].shapes;
    }
    // Returned by value: Evaluate clears the hide flag and may change the units on its own copy,
    // and tests read the member afterwards to see that it stayed as it was.
    CDimUnit GetReportUnits() const override { return units; }

    CDimUnit units;

private:
    // A ratio of {1, 2} doubles lengths: 72 drawing units then measure 2 inches instead of 1.
    struct Layer {
        ScaleRatio ratio{1, 1};
        CObList shapes;
    };
    // A deque grows at its end without relocating the layers it already holds, which a vector
    // would have to do.
    std::deque<Layer> m_layers;  // CObList cannot move
};

// Answers the units question with a prepared choice and records what it was asked.
class ScriptedUnitsQuestion : public CCloneUnitsQuestion {
public:
    // The units are recorded before the answer is given, so the list counts the questions even
    // when the answer is a cancel, and an empty list proves that none was put.
    int AskCloneUnits(Units units) override {
        asked.push_back(units);
        return answer;
    }
    int answer = kKeepFractional;
    std::vector<Units> asked;
};

// Sets information fields 1 and 3, the two that kLayout uses as criteria, and leaves the others
// empty. It hands back the same shape so that the call can be nested inside Add.
CVxShape* Named(CVxShape* shape, const char* name, const char* field3 = "") {
    shape->SetInfoStrings(name, "", field3, "", "");
    return shape;
}

// An upright square with its lower-valued corner at (x, y), in whole drawing units. The vertices
// go round in order, and the extent is updated only after the last one so that it covers all four.
// The caller must hand the shape to an owner.
CVxRectangle* Square(int x, int y, int size) {
    auto* rect = new CVxRectangle(CVxRectangle::kCornerKind);
    const LongPoint corners[4] = {EvalPoint(x, y), EvalPoint(x + size, y), EvalPoint(x + size, y + size),
                                  EvalPoint(x, y + size)};
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, corners[i]);
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    return rect;
}

CVxLineShape* Line(int x0, int y0, int x1, int y1) {
    auto* line = new CVxLineShape(EvalPoint(x0, y0), EvalPoint(x1, y1), 0);
    line->UpdateExtent();
    line->SetDatumIndex(CVxShape::kDatumDefault);
    return line;
}

// The cells stay empty, since a criteria row is read only for its codes. The row belongs to nobody
// until AddRow gives it to a report, which deletes it.
CVxReportRow* CriteriaRow(std::array<int16_t, CVxReport::kColumns> codes) {
    auto* row = new CVxReportRow;
    row->m_nKind = CVxReportRow::kCriteriaRow;
    for (int c = 0; c < CVxReport::kColumns; ++c) row->m_criteria[c] = codes[static_cast<size_t>(c)];
    return row;
}

// Without cells the row has six empty texts, and an empty text in a field column restricts
// nothing, so the function runs over every top-level shape.
CVxReportRow* FunctionRow(int16_t function, Cells cells = {}) {
    auto* row = new CVxReportRow;
    row->m_nKind = CVxReportRow::kFunctionRow;
    row->m_nFunction = function;
    for (int c = 0; c < CVxReport::kColumns; ++c) row->m_cells[c] = cells[static_cast<size_t>(c)].c_str();
    return row;
}

// Copies the texts into standard strings, so that a whole row is compared by value in one check.
Cells CellsOf(const CVxReportRow& row) {
    Cells cells;
    for (int c = 0; c < CVxReport::kColumns; ++c) cells[static_cast<size_t>(c)] = static_cast<LPCSTR>(row.m_cells[c]);
    return cells;
}

// Name in column 1, field 3 in column 2, the function's name in column 3, results in 4 and 6.
constexpr std::array<int16_t, CVxReport::kColumns> kLayout = {1, 3, 6, 128, 0, 128};

// The result of one function row with that Name criterion, under kLayout.
class ReportEvaluationTest : public ::testing::Test {
protected:
    // The installed question is shared by the whole process, and ExportUnitsTest installs a member
    // of its own fixture. Removing it here, before the fixture is destroyed, keeps a later test
    // from calling a dead object.
    void TearDown() override { CCloneUnitsQuestion::Install(nullptr); }

    // Evaluates a fresh two-row report over the fixture's drawing. The stale "old" in both results
    // columns shows whether they were written. "fx" and "keep" stand in columns that are no
    // fields, so they must neither restrict the match nor change.
    std::string ResultOf(int16_t function, const char* name = "", BOOL exportMode = FALSE) {
        CVxReport report(FALSE);
        report.AddRow(CriteriaRow(kLayout));
        report.AddRow(FunctionRow(function, {name, "", "fx", "old", "keep", "old"}));
        // An ASSERT macro returns without a value and so cannot be used in a function that returns
        // a string; a failure is recorded here and the helper goes on.
        EXPECT_TRUE(report.Evaluate(drawing, exportMode));
        const Cells cells = CellsOf(*report.GetRow(1));
        EXPECT_EQ(cells[3], cells[5]) << "every results column gets the same text";
        EXPECT_EQ(cells[0], name);
        EXPECT_EQ(cells[2], "fx");
        EXPECT_EQ(cells[4], "keep");
        return cells[3];
    }

    FakeReportDrawing drawing;
};

// Evaluate starts without a criteria row and passes over function rows until it meets one. The
// drawing holds one square, so a count made by mistake would turn "old" into "1".
TEST_F(ReportEvaluationTest, FunctionRowsWithoutACriteriaRowAboveAreLeftAlone) {
    drawing.Add(drawing.AddLayer(), Square(0, 0, 72));
    CVxReport report(FALSE);
    report.AddRow(FunctionRow(CVxReportRow::kCount, {"", "", "", "old", "", "old"}));
    auto* text = new CVxReportRow;
    text->m_cells[3] = "title";
    report.AddRow(text);
    report.AddRow(FunctionRow(CVxReportRow::kArea, {"x", "", "", "", "", ""}));
    ASSERT_TRUE(report.Evaluate(drawing, FALSE));
    EXPECT_EQ(CellsOf(*report.GetRow(0)), (Cells{"", "", "", "old", "", "old"}));
    EXPECT_EQ(CellsOf(*report.GetRow(1)), (Cells{"", "", "", "title", "", ""}));
    EXPECT_EQ(CellsOf(*report.GetRow(2)), (Cells{"x", "", "", "", "", ""}));

    // Rows above the only criteria row stay as they are; rows below it are evaluated.
    CVxReport mixed(FALSE);
    mixed.AddRow(FunctionRow(CVxReportRow::kCount, {"", "", "", "old", "", "old"}));
    mixed.AddRow(CriteriaRow(kLayout));
    mixed.AddRow(FunctionRow(CVxReportRow::kCount));
    ASSERT_TRUE(mixed.Evaluate(drawing, FALSE));
    EXPECT_EQ(CellsOf(*mixed.GetRow(0)), (Cells{"", "", "", "old", "", "old"}));
    EXPECT_EQ(CellsOf(*mixed.GetRow(2)), (Cells{"", "", "", "1", "", "1"}));
}

// Two shapes in the first layer and one group in the second make 3. Counting the group's two
// members in its place would give 4, and counting them besides the group 5.
TEST_F(ReportEvaluationTest, EmptyCriteriaCountEveryTopLevelShapeOfEveryLayerAndAGroupOnce) {
    const int first = drawing.AddLayer();
    const int second = drawing.AddLayer({1, 2});
    drawing.Add(first, Square(0, 0, 10));
    drawing.Add(first, Line(0, 0, 5, 5));
    CObList members;
    members.AddTail(Square(20, 20, 5));
    members.AddTail(Square(30, 30, 5));
    drawing.Add(second, new CVxGroupShape(members));
    EXPECT_EQ(ResultOf(CVxReportRow::kCount), "3");
}

TEST_F(ReportEvaluationTest, NameCriterionIgnoresCaseButNotABlank) {
    const int layer = drawing.AddLayer();
    drawing.Add(layer, Named(Square(0, 0, 10), "DOOR"));
    drawing.Add(layer, Named(Square(0, 0, 10), "door "));
    drawing.Add(layer, Named(Square(0, 0, 10), "Window"));
    struct Case {
        const char* criterion;
        const char* want;
    };
    // "door" finds only "DOOR", and "DOOR " with its blank finds only "door ", so each gives 1.
    // The empty criterion takes all three shapes.
    const Case cases[] = {{"door", "1"}, {"DOOR ", "1"}, {"window", "1"}, {"", "3"}, {"wall", "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        EXPECT_EQ(ResultOf(CVxReportRow::kCount, c.criterion), c.want);
    }
    // A criterion far longer than any field matches nothing.
    const std::string longName(300, 'd');
    EXPECT_EQ(ResultOf(CVxReportRow::kCount, longName.c_str()), "0");
}

TEST_F(ReportEvaluationTest, TotalsSumTheFieldsAsWholeNumbersIn64Bits) {
    struct Case {
        const char* name;
        std::vector<const char*> fields;
        const char* want;
    };
    // The first case adds 12 and 7, while "1.5" contributes 0 because of its point. In the second,
    // two fields already make 4000000000, beyond a signed 32-bit sum.
    const Case cases[] = {
        {"digits and blanks only", {"12", " 7", "1.5"}, "19"},
        {"past 32 bits", {"2000000000", "2000000000", "2000000000"}, "6000000000"},
        {"a field past 64 bits counts as 0", {"99999999999999999999", "5"}, "5"},
        {"no field", {}, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own drawing, so that the shapes of earlier cases do not enter its
        // total. ResultOf cannot serve here because it evaluates the fixture's drawing.
        FakeReportDrawing totals;
        const int layer = totals.AddLayer();
        for (const char* field : c.fields) totals.Add(layer, Named(Square(0, 0, 10), "", field));
        CVxReport report(FALSE);
        report.AddRow(CriteriaRow(kLayout));
        // Totals start at code 9 for field 1, so 9 + 2 = 11 totals field 3, the one that Named
        // fills.
        report.AddRow(FunctionRow(CVxReportRow::kFirstTotal + 2));
        ASSERT_TRUE(report.Evaluate(totals, FALSE));
        EXPECT_EQ(CellsOf(*report.GetRow(1))[3], c.want);
    }
}

TEST_F(ReportEvaluationTest, FunctionsOutsideTheTableEmptyTheResults) {
    drawing.Add(drawing.AddLayer(), Square(0, 0, 72));
    // These lie just outside the codes 1 to 13 on both sides; 128 is a column code for results but
    // no function. The results cells are still written, so "old" gives way to an empty text.
    for (int16_t function : {int16_t{0}, int16_t{14}, int16_t{-1}, int16_t{128}}) {
        SCOPED_TRACE(function);
        EXPECT_EQ(ResultOf(function), "");
    }
}

// Counts and totals are written as plain whole numbers, while measures pass a sum of 0.0 through
// the unit formatter and so keep their places and marks. Exported areas are cut at the last blank,
// which removes the unit.
TEST_F(ReportEvaluationTest, NoMatchGivesZeroOrTheFormattedZero) {
    drawing.Add(drawing.AddLayer(), Named(Square(0, 0, 72), "door"));
    EXPECT_EQ(ResultOf(CVxReportRow::kCount, "wall"), "0");
    EXPECT_EQ(ResultOf(CVxReportRow::kFirstTotal, "wall"), "0");
    EXPECT_EQ(ResultOf(CVxReportRow::kLength, "wall"), "0.00\"");
    EXPECT_EQ(ResultOf(CVxReportRow::kArea, "wall"), "0.00 in\xB2");
    EXPECT_EQ(ResultOf(CVxReportRow::kArea, "wall", TRUE), "0.00");
}

// At {1, 2} the side of 72 units reads 2 inches, so the area is 2 x 2 = 4. One ratio for both
// squares would give 2.00 or 8.00 instead of 5.00.
TEST_F(ReportEvaluationTest, EachShapeIsMeasuredAtItsOwnLayersScale) {
    drawing.Add(drawing.AddLayer({1, 1}), Square(0, 0, 72));
    drawing.Add(drawing.AddLayer({1, 2}), Square(100, 100, 72));
    EXPECT_EQ(ResultOf(CVxReportRow::kArea), "5.00 in\xB2");  // 1 + 4
    EXPECT_EQ(ResultOf(CVxReportRow::kArea, "", TRUE), "5.00");
    EXPECT_EQ(ResultOf(CVxReportRow::kXDim), "3.00\"");  // 1 + 2
    EXPECT_EQ(ResultOf(CVxReportRow::kYDim, "", TRUE), "3.00");
}

// The level line is 144 / 72 = 2 inches long and has no height. Its perimeter is its length taken
// once, and being unrotated it has the same width under kWidth and kXDim.
TEST_F(ReportEvaluationTest, LengthMeasuresInBothModes) {
    drawing.Add(drawing.AddLayer(), Line(0, 0, 144, 0));
    struct Case {
        int16_t function;
        const char* display;
        const char* exported;
    };
    const Case cases[] = {
        {CVxReportRow::kLength, "2.00\"", "2.00"},    {CVxReportRow::kPerimeter, "2.00\"", "2.00"},
        {CVxReportRow::kWidth, "2.00\"", "2.00"},     {CVxReportRow::kHeight, "0.00\"", "0.00"},
        {CVxReportRow::kXDim, "2.00\"", "2.00"},      {CVxReportRow::kYDim, "0.00\"", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(ResultOf(c.function), c.display);
        EXPECT_EQ(ResultOf(c.function, "", TRUE), c.exported);
    }
}

// Evaluate clears the hide flag in its copy of the units, so display mode shows the name; export
// mode drops it again in formatting. The last check shows that the drawing's own flag survived.
TEST_F(ReportEvaluationTest, MetricResultsCarryTheirUnitNamesEvenWhereTheDrawingHidesThem) {
    drawing.units.SetUnits(0, 1, 1, 72, 0, 0);  // millimetres, names hidden
    drawing.Add(drawing.AddLayer(), Line(0, 0, 28, 0));
    EXPECT_EQ(ResultOf(CVxReportRow::kLength), "10.0 mm");
    EXPECT_EQ(ResultOf(CVxReportRow::kLength, "", TRUE), "10.0");
    EXPECT_EQ(drawing.units.hideMetricUnits, 1);
}

// A line of 144 units, 2 inches, in fractional inches or feet and inches.
class ExportUnitsTest : public ReportEvaluationTest {
protected:
    // The rows are a title at index 0, the criteria at 1 and the length function at 2; Result and
    // the tests rely on these positions.
    void SetUp() override {
        drawing.units.SetUnits(0x403, 0, 2, 72, 0, 0);
        drawing.Add(drawing.AddLayer(), Line(0, 0, 144, 0));
        report.AddRow(new CVxReportRow);
        report.GetRow(0)->m_cells[0] = "Lengths";
        report.AddRow(CriteriaRow(kLayout));
        report.AddRow(FunctionRow(CVxReportRow::kLength, {"", "", "", "old", "", "old"}));
        CCloneUnitsQuestion::Install(&question);
    }
    std::string Result() { return CellsOf(*report.GetRow(2))[3]; }

    CVxReport report{FALSE};
    ScriptedUnitsQuestion question;
};

// The question comes before the first row is evaluated, so a cancel leaves even the results cells
// with their "old" text.
TEST_F(ExportUnitsTest, CancelReturnsFalseAndChangesNoCell) {
    question.answer = CCloneUnitsQuestion::kCancelled;
    EXPECT_FALSE(report.Evaluate(drawing, TRUE));
    EXPECT_EQ(question.asked, std::vector<CCloneUnitsQuestion::Units>{CCloneUnitsQuestion::kFractionalInches});
    EXPECT_EQ(CellsOf(*report.GetRow(2)), (Cells{"", "", "", "old", "", "old"}));
    EXPECT_EQ(CellsOf(*report.GetRow(0))[0], "Lengths");
}

TEST_F(ExportUnitsTest, DecimalChoiceAppliesToTheExportOnly) {
    question.answer = CCloneUnitsQuestion::kDecimalInches;
    ASSERT_TRUE(report.Evaluate(drawing, TRUE));
    EXPECT_EQ(Result(), "2.00");
    // The change to decimal inches was made on the copy; had it reached the drawing, the display
    // run below would give 2.00 with its mark instead of the fractional form.
    EXPECT_EQ(drawing.units.kind, CDimUnit::kFractionalInches);
    // Display mode asks nothing and shows the drawing's fractional units again.
    ASSERT_TRUE(report.Evaluate(drawing, FALSE));
    EXPECT_EQ(Result(), "2\"");
    EXPECT_EQ(question.asked.size(), 1u);
}

TEST_F(ExportUnitsTest, KeepingFractionalUnitsDropsOnlyTheMark) {
    question.answer = CCloneUnitsQuestion::kKeepFractional;
    ASSERT_TRUE(report.Evaluate(drawing, TRUE));
    EXPECT_EQ(Result(), "2");
    // Without a question installed the fractional units are kept, as if the user said so.
    CCloneUnitsQuestion::Install(nullptr);
    // The cell already holds "2" from the first run, so it is reset; otherwise the last check
    // would pass even if nothing were written.
    report.GetRow(2)->m_cells[3] = "old";
    ASSERT_TRUE(report.Evaluate(drawing, TRUE));
    EXPECT_EQ(Result(), "2");
}

// The line of 2 inches is 2 / 12 = 0.1667 feet, written 0.17 at two places. Decimal feet are
// honoured only for a drawing in feet and fractional inches.
TEST_F(ExportUnitsTest, FeetAndInchesOfferThreeChoices) {
    drawing.units.SetUnits(0x404, 0, 2, 72, 0, 0);
    struct Case {
        int answer;
        const char* want;
    };
    const Case cases[] = {
        {CCloneUnitsQuestion::kKeepFractional, "2"},
        {CCloneUnitsQuestion::kDecimalInches, "2.00"},
        {CCloneUnitsQuestion::kDecimalFeet, "0.17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        question.answer = c.answer;
        // Cleared so that each case proves exactly one question. The drawing keeps its fractional
        // units between cases, which is why the next export asks again.
        question.asked.clear();
        ASSERT_TRUE(report.Evaluate(drawing, TRUE));
        EXPECT_EQ(Result(), c.want);
        EXPECT_EQ(question.asked,
                  std::vector<CCloneUnitsQuestion::Units>{CCloneUnitsQuestion::kFractionalFeetAndInches});
        EXPECT_EQ(drawing.units.kind, CDimUnit::kFeetFractionalInches);
    }
}

TEST_F(ExportUnitsTest, DecimalUnitsAskNothing) {
    drawing.units.SetUnits(0x4000, 0, 2, 72, 0, 0);
    // A cancel is prepared on purpose: if the question were put after all, Evaluate would return
    // false and the test would stop at the next line.
    question.answer = CCloneUnitsQuestion::kCancelled;
    ASSERT_TRUE(report.Evaluate(drawing, TRUE));
    EXPECT_TRUE(question.asked.empty());
    EXPECT_EQ(Result(), "2.00");
}

}  // namespace
