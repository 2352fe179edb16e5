/*
 * Answers layout, text-coverage, navigation and selection questions about a report's grid and
 * applies changes of row kind and column code to it. Nothing is kept between calls: the report
 * passed in holds the whole state, and only the two setters write to it. Rows depend on each other
 * through the nearest criteria row above, which decides a function row's results cells and label
 * columns, so editing a criteria row affects the function rows below it. Public functions check
 * indexes before the unchecked helpers use them.
 */
#include "view/reports/ReportGrid.h"

#include <afx.h>

namespace ReportGrid {

namespace {

// Callers that need only the range check discard the returned reference; the exception then stops
// them before anything is written.
const CVxReportRow& RowAt(const CVxReport& report, int row) {
    if (row < 0 || row >= report.GetRowCount()) AfxThrowInvalidArgException();
    return *report.GetRow(row);
}

void CheckColumn(int column) {
    if (column < 0 || column >= kColumns) AfxThrowInvalidArgException();
}

// The nearest criteria row above row, or -1.
int CriteriaRowAbove(const CVxReport& report, int row) {
    for (int r = row - 1; r >= 0; --r) {
        if (report.GetRow(r)->m_nKind == CVxReportRow::kCriteriaRow) return r;
    }
    return -1;
}

bool CoverableByNeighbour(const CVxReport& report, int row, int column) {
    return report.GetRow(row)->m_cells[column].IsEmpty() && !IsResultsCell(report, row, column);
}

bool IsEditable(const CVxReport& report, int row, int column) {
    return report.GetRow(row)->m_nKind != CVxReportRow::kCriteriaRow && !IsResultsCell(report, row, column);
}

}  // namespace

// The second loop bound caps column at kColumns, so passing kColumns, as GridWidth does, sums
// every width.
int ColumnsBefore(const CVxReport& report, int column) {
    int sum = 0;
    for (int j = 0; j < column && j < kColumns; ++j) sum += report.m_columnWidths[j];
    return sum;
}

int GridWidth(const CVxReport& report) { return kRowHeaderWidth + ColumnsBefore(report, kColumns); }

ResizeTarget ColumnToResize(const CVxReport& report, int column) {
    CheckColumn(column);
    int lastHidden = -1;
    // Only an unbroken run of zero widths counts. With widths 80, 0, 0, 50, column 0 yields target
    // 2 and left edge 100 - 1 + 80 = 179.
    for (int j = column + 1; j < kColumns && report.m_columnWidths[j] == 0; ++j) lastHidden = j;
    if (lastHidden < 0) return {column, kRowHeaderWidth + ColumnsBefore(report, column)};
    return {lastHidden, kRowHeaderWidth - 1 + ColumnsBefore(report, column + 1)};
}

bool IsResultsCell(const CVxReport& report, int row, int column) {
    CheckColumn(column);
    if (RowAt(report, row).m_nKind != CVxReportRow::kFunctionRow) return false;
    const int criteria = CriteriaRowAbove(report, row);
    return criteria >= 0 && report.GetRow(criteria)->m_criteria[column] == CVxReportRow::kResults;
}

CellSpan TextSpan(const CVxReport& report, int row, int column) {
    CheckColumn(column);
    const CVxReportRow& cells = RowAt(report, row);
    CellSpan span{column, column};
    const uint8_t justify = cells.m_justify[column];
    // The cell's own text is not examined, only its neighbours. Left-justified column 2 with 3 and
    // 4 empty and 5 filled gives 2 to 4.
    if (justify == CVxReportRow::kLeft || justify == CVxReportRow::kCentred) {
        while (span.last + 1 < kColumns && CoverableByNeighbour(report, row, span.last + 1)) ++span.last;
    }
    if (justify == CVxReportRow::kRight || justify == CVxReportRow::kCentred) {
        while (span.first > 0 && CoverableByNeighbour(report, row, span.first - 1)) --span.first;
    }
    return span;
}

bool NextEditableCell(const CVxReport& report, bool editing, int& row, int& column) {
    const int rows = report.GetRowCount();
    if (rows == 0) return false;
    int r = 0;
    int j = 0;
    if (editing) {
        RowAt(report, row);
        CheckColumn(column);
        r = row;
        j = column + 1;
        if (j == kColumns) {
            j = 0;
            r = (r + 1) % rows;
        }
    }
    // Cells are numbered in reading order so that one modulo wraps the search. In a three-row
    // report, leaving row 1, column 5 starts at 2 * 6 + 0 = 12.
    const int start = r * kColumns + j;
    const int cells = rows * kColumns;
    // While editing, the last step tests the current cell itself, so a sole editable cell is found
    // again. On failure row and column keep their values.
    for (int step = 0; step < cells; ++step) {
        const int at = (start + step) % cells;
        if (IsEditable(report, at / kColumns, at % kColumns)) {
            row = at / kColumns;
            column = at % kColumns;
            return true;
        }
    }
    return false;
}

Range ExtendColumns(int first, int last, int column, bool shift) {
    if (!shift || first < 0) return {column, column, column};
    // The anchor moves to the clicked column here: columns 1 to 3 with a click on 0 become 0 to 3,
    // anchored at 0.
    if (column < first) return {column, last, column};
    return {first, column, first};
}

Range ExtendRows(int first, int /*last*/, int row, bool shift) {
    if (!shift || first < 0) return {row, row, row};
    // The old last row plays no part: rows 2 to 5 with a click on 0 become 0 to 2, anchored at 2.
    return {first < row ? first : row, first < row ? row : first, first};
}

bool SetRowKind(CVxReport& report, int row, int kind, int function, const FunctionLabels& labels) {
    RowAt(report, row);
    if (!CVxReportRow::IsValidKind(kind) || function < 0 || function > CVxReportRow::kLastTotal) {
        AfxThrowInvalidArgException();
    }
    CVxReportRow& cells = *report.GetRow(row);
    if (cells.m_nKind == kind && cells.m_nFunction == function) return false;
    cells.m_nKind = static_cast<int16_t>(kind);
    cells.m_nFunction = static_cast<int16_t>(function);
    // A criteria row given a different function also gets here, which resets its codes and cells.
    // Labels already written in rows below stay as they are.
    if (kind == CVxReportRow::kCriteriaRow) {
        for (int j = 0; j < kColumns; ++j) {
            cells.m_criteria[j] = j == kColumns - 1 ? CVxReportRow::kResults : CVxReportRow::kUndefined;
            cells.m_cells[j].Empty();
            cells.m_justify[j] = CVxReportRow::kLeft;
        }
    } else if (kind == CVxReportRow::kFunctionRow) {
        const int criteria = CriteriaRowAbove(report, row);
        if (criteria >= 0) {
            for (int j = 0; j < kColumns; ++j) {
                if (report.GetRow(criteria)->m_criteria[j] == CVxReportRow::kFunctionName) {
                    cells.m_cells[j] = labels.text[function];
                }
            }
        }
    }
    return true;
}

bool SetColumnCode(CVxReport& report, int row, int column, int code, const FunctionLabels& labels) {
    CheckColumn(column);
    RowAt(report, row);
    CVxReportRow& criteria = *report.GetRow(row);
    if (criteria.m_nKind != CVxReportRow::kCriteriaRow || !CVxReportRow::IsValidCriterion(code)) {
        AfxThrowInvalidArgException();
    }
    if (criteria.m_criteria[column] == code) return false;
    criteria.m_criteria[column] = static_cast<int16_t>(code);
    if (code == CVxReportRow::kFunctionName) {
        for (int r = row + 1; r < report.GetRowCount(); ++r) {
            CVxReportRow& below = *report.GetRow(r);
            if (below.m_nKind == CVxReportRow::kCriteriaRow) break;
            // The function code indexes the label table, so a row whose stored code lies outside
            // it is passed over.
            if (below.m_nKind == CVxReportRow::kFunctionRow && below.m_nFunction >= 0 &&
                below.m_nFunction <= CVxReportRow::kLastTotal) {
                below.m_cells[column] = labels.text[below.m_nFunction];
            }
        }
    }
    return true;
}

}  // namespace ReportGrid
