// The report editor's grid: where the header, the row headers and the six columns lie, which
// cells a text covers, which column a boundary drag resizes, where Tab goes, how a Shift-click
// extends a selection, and what choosing a row kind or a column code does to the report. Plain
// functions of the report, so that the editor's window code only draws and tracks the mouse.
//
// Coordinates are the editor's logical pixels (text mapping mode, y down): the header row is y 0
// to 16, row r is y 16 + r * h to 16 + (r + 1) * h for the row height h; the row-header column
// is x 0 to 100 (the row-kind button x 0 to 18); column j starts at 100 + the widths of the
// columns before it. Right and bottom edges are exclusive. A column of width 0 is hidden. Row and
// column indexes are 0-based; a row index outside the report raises the framework's
// invalid-argument exception.
#pragma once

#include "reports/VxReport.h"

namespace ReportGrid {

inline constexpr int kHeaderHeight = 16;
inline constexpr int kRowHeaderWidth = 100;
inline constexpr int kRowKindWidth = 18;
inline constexpr int kColumns = CVxReport::kColumns;

// The sum of the widths of the columns before column.
int ColumnsBefore(const CVxReport& report, int column);
// The width of the whole grid: the row headers and the six columns.
int GridWidth(const CVxReport& report);

// The column a drag of the right boundary of column resizes, and that column's left edge: the
// column itself from its own left edge; when the columns right of it are hidden, the last of
// those, from the boundary (so a hidden column can be brought back by dragging).
struct ResizeTarget {
    int column;
    int left;
};
ResizeTarget ColumnToResize(const CVxReport& report, int column);

// A function row's cell whose column the nearest criteria row above marks Results.
bool IsResultsCell(const CVxReport& report, int row, int column);

// The columns first to last that the text of the cell covers: itself, and the empty, non-results
// cells of the row next to it, to the right for left-justified text, to the left for
// right-justified text, both ways for centred text, as far as they reach without a gap.
struct CellSpan {
    int first;
    int last;
};
CellSpan TextSpan(const CVxReport& report, int row, int column);

// Tab or Enter: the cell after (row, column) in reading order (after column 6 the next row,
// after the last row the first), or (0, 0) when nothing is being edited; from there the first
// editable cell, skipping criteria rows whole and results cells. False when the search comes
// back to where it started (or the report has no rows).
bool NextEditableCell(const CVxReport& report, bool editing, int& row, int& column);

// A selection range with its anchor (the end that stays while the mouse moves).
struct Range {
    int first;
    int last;
    int anchor;
};
// A click on column j: with Shift and a selection (first >= 0), from the selection's first column
// to j, or from j to its last column when j lies before it; otherwise j alone.
Range ExtendColumns(int first, int last, int column, bool shift);
// A click on row r: with Shift and a selection, between the selection's first row and r, the
// first row staying the anchor; otherwise r alone.
Range ExtendRows(int first, int last, int row, bool shift);

// Function labels, by function code 0 to 13, as the editor shows them.
struct FunctionLabels {
    CString text[CVxReportRow::kLastTotal + 1];
};

// The ROWSTYLE choice: sets the row's kind and function; false, with nothing changed, when both
// are as they were. A row that becomes a criteria row gets the codes 0, 0, 0, 0, 0, 128 and six
// empty left-justified cells; a function row gets its function's label in each column the
// nearest criteria row above marks Fx Name.
bool SetRowKind(CVxReport& report, int row, int kind, int function, const FunctionLabels& labels);

// The CRITERIA choice for a column of a criteria row: false, with nothing changed, when the
// code is as it was. Fx Name writes each function row's label into that column, down to the next
// criteria row.
bool SetColumnCode(CVxReport& report, int row, int column, int code, const FunctionLabels& labels);

}  // namespace ReportGrid
