// What the report editor's commands do to a report: inserting and deleting rows, justifying
// cells, the text a report is saved as, and filling a row's criteria cells from a shape's object
// information. Plain functions of the report, like the grid's rules, so that the editor's window
// only asks and repaints.
//
// A row selection is first and last row index (both -1 for none), a column selection first and
// last column index (both -1 for none).
#pragma once

#include "reports/VxReport.h"

namespace ReportCommands {

struct Span {
    int first = -1;
    int last = -1;
    bool IsEmpty() const { return first < 0; }
};

// Without a row selection, one text row at the end; with n rows selected, n text rows before the
// first of them, the selection moving down with the rows it covered.
void InsertRows(CVxReport& report, Span& rows);

// Whether Delete Row can run: rows are selected and the report has at least 2 rows.
bool CanDeleteRows(const CVxReport& report, const Span& rows);
// Deletes the selected rows at the selection's first index, one at a time, stopping when one row
// is left; a selection that then reaches past the last row moves up to end at it.
void DeleteRows(CVxReport& report, Span& rows);

// The cells a justification command acts on: with rows selected, those rows (all six columns, or
// the selected columns); with only columns selected, those columns of every row. Criteria rows
// never take part. Calls visit(row, column) for each.
template <typename Visit>
void ForEachJustifiedCell(const CVxReport& report, const Span& rows, const Span& columns, Visit visit) {
    const int firstRow = rows.IsEmpty() ? 0 : rows.first;
    const int lastRow = rows.IsEmpty() ? report.GetRowCount() - 1 : rows.last;
    const int firstColumn = columns.IsEmpty() ? 0 : columns.first;
    const int lastColumn = columns.IsEmpty() ? CVxReport::kColumns - 1 : columns.last;
    if (rows.IsEmpty() && columns.IsEmpty()) return;
    for (int r = firstRow; r <= lastRow && r < report.GetRowCount(); ++r) {
        if (report.GetRow(r)->m_nKind == CVxReportRow::kCriteriaRow) continue;
        for (int j = firstColumn; j <= lastColumn; ++j) visit(r, j);
    }
}
// Gives those cells the justification (0 left, 1 centred, 2 right).
void Justify(CVxReport& report, const Span& rows, const Span& columns, int value);
// The justification common to those cells, -1 when they differ or there are none.
int CommonJustification(const CVxReport& report, const Span& rows, const Span& columns);

// The report as a text file: for each row that is not a criteria row, its six cell texts
// separated by tabs and ended by CR LF, as stored.
CString ExportText(const CVxReport& report);

// Fills the cells of row whose column code in the nearest criteria row above is 1 to 5 with the
// shape's object-information field of that number (info[0] is field 1). False, with nothing
// changed, when there is no criteria row above.
bool FillFromObjectInfo(CVxReport& report, int row, const CString (&info)[5]);

}  // namespace ReportCommands
