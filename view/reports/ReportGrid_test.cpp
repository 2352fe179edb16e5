// The report editor's grid rules on small reports: which column a boundary drag resizes, how far
// a text spills, which cells Tab visits, how Shift extends a selection, and what a row-kind or
// column-code choice does to the report.
#include "view/reports/ReportGrid.h"

#include "platform/testing/gtest_wine.h"

#include <initializer_list>
#include <string>

namespace {

// Rows given by kind letters: 't' text, 'c' criteria, 'f' function (COUNT).
void MakeRows(CVxReport& report, const char* kinds) {
    // The rows are deleted first, so row 0 of the report is the first letter of kinds and the row
    // count is the length of the string.
    report.DeleteAllRows();
    for (const char* k = kinds; *k != '\0'; ++k) {
        // A letter other than 'c' or 'f' leaves the row with the kind it is constructed with,
        // which is how 't' gives a text row. Nothing here deletes the row: AddRow hands it to the
        // report.
        auto* row = new CVxReportRow;
        if (*k == 'c') row->m_nKind = CVxReportRow::kCriteriaRow;
        if (*k == 'f') {
            row->m_nKind = CVxReportRow::kFunctionRow;
            row->m_nFunction = CVxReportRow::kCount;
        }
        report.AddRow(row);
    }
    // Equal widths let the expected positions be worked out by hand: with no column hidden, column
    // j starts 80 * j after the left edge of column 0.
    for (int j = 0; j < CVxReport::kColumns; ++j) report.m_columnWidths[j] = 80;
}

// Labels are indexed by function number, so names has to follow the order of the function values
// in CVxReportRow. Entry 0 is the empty label.
ReportGrid::FunctionLabels Labels() {
    ReportGrid::FunctionLabels labels;
    const char* names[] = {"", "AREA", "COUNT", "HEIGHT", "LENGTH", "PERIMETER", "WIDTH", "X Dim.", "Y Dim.",
                           "Total (Name)", "Total (F2)", "Total (F3)", "Total (F4)", "Total (F5)"};
    // The bound is inclusive, so names needs an entry for kLastTotal as well; a function number
    // added below it without a name would shift the labels after it.
    for (int i = 0; i <= CVxReportRow::kLastTotal; ++i) labels.text[i] = names[i];
    return labels;
}

// The widths here are 80, 80, 0, 0, 80, 80. The boundary right of column 1 coincides with those of
// the hidden columns 2 and 3, and the drag goes to the last of them. Its left is 99 + 160 = 259,
// one less than the 260 where column 2 would begin. Boundary 0 has no hidden column behind it, so
// column 0 itself is resized, from its own left edge at 100.
TEST(ReportGrid, DraggingABoundaryBeforeHiddenColumnsWidensTheLastOfThem) {
    CVxReport report{FALSE};
    MakeRows(report, "t");
    report.m_columnWidths[2] = 0;
    report.m_columnWidths[3] = 0;
    const ReportGrid::ResizeTarget past = ReportGrid::ColumnToResize(report, 1);
    EXPECT_EQ(past.column, 3) << "column 4 widens, column 3 stays hidden";
    EXPECT_EQ(past.left, 99 + 160);
    const ReportGrid::ResizeTarget own = ReportGrid::ColumnToResize(report, 0);
    EXPECT_EQ(own.column, 0);
    EXPECT_EQ(own.left, 100);
    // The last column has no neighbour to look past, so the search for hidden columns must end at
    // the edge of the row.
    EXPECT_EQ(ReportGrid::ColumnToResize(report, 5).column, 5);
    // Hidden columns add nothing: the 100 before column 0 and the four columns still 80 wide make
    // 420.
    EXPECT_EQ(ReportGrid::GridWidth(report), 100 + 4 * 80);
}

// One row of texts and the span expected for the cell at column. The indexes count from 0 and last
// is inclusive, so a text that stays in its own cell has first equal to last.
struct SpanCase {
    const char* name;
    const char* texts[CVxReport::kColumns];
    uint8_t justify;
    int column;
    int first;
    int last;
};
// In the centred case the text in column 2 takes the empty columns 1 and 3 and stops before "x" in
// column 0 and "y" in column 4, giving 1 to 3. In the last case column 5 is empty and the row ends
// there, giving 4 to 5.
const SpanCase kSpans[] = {
    {"left spills right over empty cells", {"a long text", "", "", "x", "", ""}, CVxReportRow::kLeft, 0, 0, 2},
    {"a text in the next cell cuts it", {"a long text", "b", "", "", "", ""}, CVxReportRow::kLeft, 0, 0, 0},
    {"right spills left", {"", "", "x", "", "a long text", ""}, CVxReportRow::kRight, 4, 3, 4},
    {"centred spills both ways", {"x", "", "a long text", "", "y", ""}, CVxReportRow::kCentred, 2, 1, 3},
    {"to the edge of the row", {"", "", "", "", "a long text", ""}, CVxReportRow::kLeft, 4, 4, 5},
};

TEST(ReportGrid, ATextSpillsOverEmptyNeighboursTheWayItIsJustified) {
    for (const SpanCase& c : kSpans) {
        SCOPED_TRACE(c.name);
        CVxReport report{FALSE};
        MakeRows(report, "t");
        CVxReportRow& row = *report.GetRow(0);
        for (int j = 0; j < CVxReport::kColumns; ++j) row.m_cells[j] = c.texts[j];
        // Justification is kept per cell, so setting it for the tested column leaves the
        // neighbours as they were.
        row.m_justify[c.column] = c.justify;
        const ReportGrid::CellSpan span = ReportGrid::TextSpan(report, 0, c.column);
        EXPECT_EQ(span.first, c.first);
        EXPECT_EQ(span.last, c.last);
    }
}

// A results column is chosen on the criteria row, but the results cells are those of the function
// row below it. Here (1, 1) is one, so the long text in (1, 0) stops at column 0 although the cell
// beside it is empty.
TEST(ReportGrid, ResultsCellsAreNeitherCoveredNorVisitedByTab) {
    CVxReport report{FALSE};
    MakeRows(report, "cf");
    report.GetRow(0)->m_criteria[1] = CVxReportRow::kResults;
    report.GetRow(1)->m_cells[0] = "a long text";
    EXPECT_TRUE(ReportGrid::IsResultsCell(report, 1, 1));
    EXPECT_FALSE(ReportGrid::IsResultsCell(report, 1, 2));
    EXPECT_FALSE(ReportGrid::IsResultsCell(report, 0, 1)) << "the criteria row itself";
    EXPECT_EQ(ReportGrid::TextSpan(report, 1, 0).last, 0);

    // NextEditableCell takes row and column by reference: they go in as the current cell and come
    // out as the next one.
    int row = 1;
    int column = 0;
    ASSERT_TRUE(ReportGrid::NextEditableCell(report, true, row, column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2) << "the results cell in column 2 is skipped";
}

// From the last cell of row 0 the next cell would be (1, 0), but row 1 holds criteria, so the
// search runs off the end and comes back to (0, 0).
TEST(ReportGrid, TabWrapsPastCriteriaRowsAndStopsWhenNothingIsEditable) {
    CVxReport report{FALSE};
    MakeRows(report, "tc");
    int row = 0;
    int column = 5;
    ASSERT_TRUE(ReportGrid::NextEditableCell(report, true, row, column));
    EXPECT_EQ(row, 0) << "the criteria row is skipped and the search wraps to the first row";
    EXPECT_EQ(column, 0);

    // With the flag false the position passed in does not count: it lies inside the criteria row,
    // and the answer is still the first editable cell.
    row = 1;
    column = 3;
    ASSERT_TRUE(ReportGrid::NextEditableCell(report, false, row, column));
    EXPECT_EQ(row, 0) << "without editing, from the first cell";
    EXPECT_EQ(column, 0);

    // With no editable cell to find, the wrapping search has to end and return false instead of
    // going round again. A report without rows must give the same answer.
    CVxReport criteriaOnly{FALSE};
    MakeRows(criteriaOnly, "c");
    row = 0;
    column = 0;
    EXPECT_FALSE(ReportGrid::NextEditableCell(criteriaOnly, true, row, column));
    CVxReport empty{FALSE};
    empty.DeleteAllRows();
    EXPECT_FALSE(ReportGrid::NextEditableCell(empty, false, row, column));
}

// The arguments are the selected first and last, the clicked index and whether Shift is down. A
// click at 4 extends 1..2 to 1..4 with the anchor at 1. A click at 0, before the selection, keeps
// the old last column and moves the anchor, giving 0..4.
TEST(ReportGrid, ShiftClicksExtendTheColumnSelectionFromItsFirstColumn) {
    ReportGrid::Range range = ReportGrid::ExtendColumns(1, 2, 4, true);
    EXPECT_EQ(range.first, 1);
    EXPECT_EQ(range.last, 4);
    EXPECT_EQ(range.anchor, 1);
    range = ReportGrid::ExtendColumns(range.first, range.last, 0, true);
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 4);
    EXPECT_EQ(range.anchor, 0);
    // -1, -1 stands for no selection: even with Shift down, the clicked column alone is selected.
    range = ReportGrid::ExtendColumns(-1, -1, 3, true);
    EXPECT_EQ(range.first, 3);
    EXPECT_EQ(range.last, 3);
    range = ReportGrid::ExtendColumns(1, 2, 4, false);
    EXPECT_EQ(range.first, 4);

    // Rows turn about their first row, unlike columns: from 5..6 a click at 2 gives 2..5, dropping
    // row 6, and the anchor stays at 5.
    range = ReportGrid::ExtendRows(5, 6, 2, true);
    EXPECT_EQ(range.first, 2);
    EXPECT_EQ(range.last, 5);
    EXPECT_EQ(range.anchor, 5);
}

TEST(ReportGrid, ChoosingCriteriaEmptiesTheRowAndMakesColumnSixResults) {
    CVxReport report{FALSE};
    MakeRows(report, "t");
    CVxReportRow& row = *report.GetRow(0);
    // Each cell gets a text and a justification other than left, so the checks below can tell a
    // cleared cell from one that was never set.
    for (int j = 0; j < CVxReport::kColumns; ++j) {
        row.m_cells[j] = "text";
        row.m_justify[j] = CVxReportRow::kRight;
    }
    // SetRowKind returns whether the report changed; the same call repeated at the end of the test
    // returns false.
    ASSERT_TRUE(ReportGrid::SetRowKind(report, 0, CVxReportRow::kCriteriaRow, 0, Labels()));
    for (int j = 0; j < CVxReport::kColumns; ++j) {
        EXPECT_TRUE(row.m_cells[j].IsEmpty()) << j;
        EXPECT_EQ(row.m_justify[j], CVxReportRow::kLeft) << j;
        EXPECT_EQ(row.m_criteria[j], j == 5 ? CVxReportRow::kResults : CVxReportRow::kUndefined) << j;
    }
    EXPECT_FALSE(ReportGrid::SetRowKind(report, 0, CVxReportRow::kCriteriaRow, 0, Labels())) << "unchanged";
}

// The rows are 0 criteria, 1 COUNT, 2 text, 3 AREA, 4 criteria, 5 COUNT. The code set on row 0
// writes into column 2 of the function rows 1 and 3, passes over row 2 and ends at row 4, so row 5
// stays empty.
TEST(ReportGrid, FxNameWritesTheFunctionLabelsDownToTheNextCriteriaRow) {
    CVxReport report{FALSE};
    MakeRows(report, "cftfcf");
    report.GetRow(3)->m_nFunction = CVxReportRow::kArea;
    ASSERT_TRUE(ReportGrid::SetColumnCode(report, 0, 2, CVxReportRow::kFunctionName, Labels()));
    EXPECT_STREQ(report.GetRow(1)->m_cells[2], "COUNT");
    EXPECT_TRUE(report.GetRow(2)->m_cells[2].IsEmpty()) << "a text row keeps its text";
    EXPECT_STREQ(report.GetRow(3)->m_cells[2], "AREA");
    EXPECT_TRUE(report.GetRow(5)->m_cells[2].IsEmpty()) << "below the next criteria row";
    EXPECT_FALSE(ReportGrid::SetColumnCode(report, 0, 2, CVxReportRow::kFunctionName, Labels()));

    // A row that becomes a function row under it takes its label there too.
    ASSERT_TRUE(ReportGrid::SetRowKind(report, 2, CVxReportRow::kFunctionRow, CVxReportRow::kWidth, Labels()));
    EXPECT_STREQ(report.GetRow(2)->m_cells[2], "WIDTH");
}

TEST(ReportGrid, IndexesOutsideTheReportAreRefused) {
    CVxReport report{FALSE};
    MakeRows(report, "tc");
    // MFC throws its exceptions as pointers, so the handler has to release this one with Delete.
    // An exception of another type passes through and fails the test.
    const auto refused = [](auto call) {
        try {
            call();
        } catch (CInvalidArgException* e) {
            e->Delete();
            return true;
        }
        return false;
    };
    // The report has rows 0 and 1 and columns 0 to 5, so row 2 and column 6 are the first indexes
    // past the end.
    EXPECT_TRUE(refused([&] { ReportGrid::IsResultsCell(report, 2, 0); }));
    EXPECT_TRUE(refused([&] { ReportGrid::TextSpan(report, -1, 0); }));
    EXPECT_TRUE(refused([&] { ReportGrid::TextSpan(report, 0, 6); }));
    EXPECT_TRUE(refused([&] { ReportGrid::SetRowKind(report, 5, CVxReportRow::kTextRow, 0, Labels()); }));
    EXPECT_TRUE(refused([&] { ReportGrid::SetColumnCode(report, 0, 1, 1, Labels()); })) << "not a criteria row";
    EXPECT_TRUE(refused([&] { ReportGrid::SetColumnCode(report, 1, 1, 7, Labels()); })) << "no such code";
    // The refused SetColumnCode on row 0 must leave no trace in the cell it named.
    EXPECT_STREQ(report.GetRow(0)->m_cells[1], "");
}

}  // namespace
