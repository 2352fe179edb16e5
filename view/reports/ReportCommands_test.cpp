// The report editor's commands on small reports: rows inserted and deleted with the selection
// following them, justification over rows, columns and blocks, the text a report is saved as, and
// filling a row's criteria cells from object information.
#include "view/reports/ReportCommands.h"

#include "platform/testing/gtest_wine.h"

#include <string>

namespace report_commands_test {

// Rows given by kind letters: 't' text, 'c' criteria, 'f' function (COUNT); each text and
// function row's first cell names the row by its letter and index ("t0", "f2").
void MakeRows(CVxReport& report, const char* kinds) {
    // Clearing first lets a test build a second set of rows in the same report.
    report.DeleteAllRows();
    int index = 0;
    for (const char* k = kinds; *k != '\0'; ++k, ++index) {
        auto* row = new CVxReportRow;
        if (*k == 'c') row->m_nKind = CVxReportRow::kCriteriaRow;
        if (*k == 'f') {
            row->m_nKind = CVxReportRow::kFunctionRow;
            row->m_nFunction = CVxReportRow::kCount;
        }
        // The index counts criteria rows too, so "tct" names its text rows t0 and t2.
        if (*k != 'c') row->m_cells[0].Format("%c%d", *k, index);
        report.AddRow(row);
    }
}

// Writes the rows as one string to compare: the first cell's text, "c" for a criteria row without
// one and "-" for any other unnamed row, such as an inserted one. Each name is followed by a
// space, the last included.
std::string Names(const CVxReport& report) {
    std::string out;
    for (int r = 0; r < report.GetRowCount(); ++r) {
        const CString& first = report.GetRow(r)->m_cells[0];
        out += first.IsEmpty() ? std::string(report.GetRow(r)->m_nKind == CVxReportRow::kCriteriaRow ? "c" : "-")
                               : std::string(first.GetString());
        out += ' ';
    }
    return out;
}

TEST(ReportCommands, InsertRowPutsOneRowPerSelectedRowBeforeTheSelectionWhichMovesDown) {
    CVxReport report{FALSE};
    MakeRows(report, "ttttt");
    // Three rows are selected, so three unnamed rows appear at 1 to 3, and the span moves by 3 to
    // stay on t1, t2 and t3.
    ReportCommands::Span rows{1, 3};
    ReportCommands::InsertRows(report, rows);
    EXPECT_EQ(Names(report), "t0 - - - t1 t2 t3 t4 ");
    EXPECT_EQ(rows.first, 4);
    EXPECT_EQ(rows.last, 6);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(report.GetRow(r)->m_nKind, CVxReportRow::kTextRow);

    // An empty span adds one row at the end and stays empty.
    ReportCommands::Span none;
    ReportCommands::InsertRows(report, none);
    EXPECT_EQ(Names(report), "t0 - - - t1 t2 t3 t4 - ");
    EXPECT_TRUE(none.IsEmpty());
}

// The rows built, the span deleted, the names left as Names writes them, and the span expected
// afterwards.
struct DeleteCase {
    const char* name;
    const char* kinds;
    ReportCommands::Span rows;
    const char* left;
    ReportCommands::Span after;
};
// In the first case deletion stops after two rows, so t2 survives; the last row is then 0, and the
// span's start of 0 - 2 is held at 0. The middle block keeps its span, which now covers the rows
// that moved up into it.
const DeleteCase kDeletes[] = {
    {"every row of three leaves one", "ttt", {0, 2}, "t2 ", {0, 0}},
    {"a middle block", "tttttt", {1, 2}, "t0 t3 t4 t5 ", {1, 2}},
    {"a block at the end moves up to end at the last row", "ttttt", {3, 4}, "t0 t1 t2 ", {1, 2}},
    {"a block past the start stays at 0", "tt", {0, 1}, "t1 ", {0, 0}},
};

TEST(ReportCommands, DeleteRowKeepsTheLastRowAndMovesTheSelectionOntoTheRowsLeft) {
    for (const DeleteCase& c : kDeletes) {
        SCOPED_TRACE(c.name);
        CVxReport report{FALSE};
        MakeRows(report, c.kinds);
        // A copy, because DeleteRows changes the span and the table is shared by the cases.
        ReportCommands::Span rows = c.rows;
        ASSERT_TRUE(ReportCommands::CanDeleteRows(report, rows));
        ReportCommands::DeleteRows(report, rows);
        EXPECT_EQ(Names(report), c.left);
        EXPECT_EQ(rows.first, c.after.first);
        EXPECT_EQ(rows.last, c.after.last);
    }
}

TEST(ReportCommands, DeleteRowIsDisabledWithoutASelectionOrWithOneRowLeft) {
    CVxReport report{FALSE};
    MakeRows(report, "tt");
    // One selected row out of two can be deleted; an empty span, or the only row of a report,
    // cannot.
    EXPECT_FALSE(ReportCommands::CanDeleteRows(report, {}));
    EXPECT_TRUE(ReportCommands::CanDeleteRows(report, {0, 0}));
    MakeRows(report, "t");
    EXPECT_FALSE(ReportCommands::CanDeleteRows(report, {0, 0}));
}

struct JustifyCase {
    const char* name;
    ReportCommands::Span rows;
    ReportCommands::Span columns;
    // Per row, the six justifications after Right, as digits.
    const char* want[4];
};
// The report is "tcft", so row 1 is the criteria row. It lies inside the first span and the
// columns-only case covers every row, yet its digits stay 000000 in both.
const JustifyCase kJustify[] = {
    {"rows: all six cells of each", {0, 1}, {}, {"222222", "000000", "000000", "000000"}},
    {"rows and columns: the block", {2, 3}, {1, 2}, {"000000", "000000", "022000", "022000"}},
    {"columns only: every row but criteria rows", {}, {4, 5}, {"000022", "000000", "000022", "000022"}},
};

TEST(ReportCommands, JustifyActsOnTheSelectionAndLeavesCriteriaRowsAlone) {
    for (const JustifyCase& c : kJustify) {
        SCOPED_TRACE(c.name);
        CVxReport report{FALSE};
        MakeRows(report, "tcft");
        ReportCommands::Justify(report, c.rows, c.columns, CVxReportRow::kRight);
        for (int r = 0; r < 4; ++r) {
            std::string got;
            for (int j = 0; j < CVxReport::kColumns; ++j) got += static_cast<char>('0' + report.GetRow(r)->m_justify[j]);
            EXPECT_EQ(got, c.want[r]) << "row " << r;
        }
        // Read back over the same spans. The criteria row still holds 0, but it is not visited and
        // so does not make the result -1.
        EXPECT_EQ(ReportCommands::CommonJustification(report, c.rows, c.columns), CVxReportRow::kRight);
    }
}

TEST(ReportCommands, TheCheckedJustificationIsTheOneAllTargetCellsShare) {
    CVxReport report{FALSE};
    MakeRows(report, "tt");
    EXPECT_EQ(ReportCommands::CommonJustification(report, {}, {}), -1) << "no selection";
    EXPECT_EQ(ReportCommands::CommonJustification(report, {0, 1}, {}), CVxReportRow::kLeft);
    // One centred cell makes the two rows differ, so the answer turns from left to -1; a span of
    // just that cell gives centred.
    report.GetRow(1)->m_justify[3] = CVxReportRow::kCentred;
    EXPECT_EQ(ReportCommands::CommonJustification(report, {0, 1}, {}), -1);
    EXPECT_EQ(ReportCommands::CommonJustification(report, {1, 1}, {3, 3}), CVxReportRow::kCentred);
}

TEST(ReportCommands, ExportWritesATabbedLinePerTextOrFunctionRowAndNothingForCriteriaRows) {
    CVxReport report{FALSE};
    MakeRows(report, "tct");
    report.GetRow(0)->m_cells[5] = "end";
    report.GetRow(2)->m_cells[2] = "mid";
    // Six cells make five tabs a line, and empty cells keep theirs: "end" in the last cell follows
    // all five, "mid" in cell 2 follows two. The criteria row leaves no blank line.
    EXPECT_EQ(std::string(ReportCommands::ExportText(report).GetString()), "t0\t\t\t\t\tend\r\nt2\t\tmid\t\t\t\r\n");
    CVxReport empty{FALSE};
    EXPECT_TRUE(ReportCommands::ExportText(empty).IsEmpty());
}

TEST(ReportCommands, ObjectInformationFillsTheCellsTheCriteriaRowAboveMarksAsFields) {
    const CString info[5] = {"Door", "D2", "Oak", "", "12"};
    CVxReport report{FALSE};
    MakeRows(report, "tcff");
    CVxReportRow& codes = *report.GetRow(1);
    // Columns 1 to 4 ask for fields 1, 3, 5 and 4, out of order on purpose, so that a cell filled
    // by column position would show. The outer two codes are not fields.
    const int16_t marks[] = {CVxReportRow::kFunctionName, 1, 3, 5, 4, CVxReportRow::kResults};
    for (int j = 0; j < CVxReport::kColumns; ++j) codes.m_criteria[j] = marks[j];
    // Text put in beforehand shows which cells are written: column 0 must keep "COUNT", while
    // "old" in column 3 must give way to field 5.
    report.GetRow(3)->m_cells[0] = "COUNT";
    report.GetRow(3)->m_cells[3] = "old";
    // The search goes up from row 3 past the function row 2 to the criteria row 1.
    ASSERT_TRUE(ReportCommands::FillFromObjectInfo(report, 3, info));
    const CVxReportRow& row = *report.GetRow(3);
    EXPECT_STREQ(row.m_cells[0], "COUNT");
    EXPECT_STREQ(row.m_cells[1], "Door");
    EXPECT_STREQ(row.m_cells[2], "Oak");
    EXPECT_STREQ(row.m_cells[3], "12");
    // Field 4 is an empty string and is copied like the others.
    EXPECT_STREQ(row.m_cells[4], "") << "an empty field empties its cell";
    EXPECT_STREQ(row.m_cells[5], "");

    // Above the first criteria row, and on a criteria row itself, nothing changes.
    EXPECT_FALSE(ReportCommands::FillFromObjectInfo(report, 0, info));
    EXPECT_STREQ(report.GetRow(0)->m_cells[1], "");
    EXPECT_FALSE(ReportCommands::FillFromObjectInfo(report, 1, info));
    EXPECT_STREQ(report.GetRow(1)->m_cells[1], "");
}

}  // namespace report_commands_test
