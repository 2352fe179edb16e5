/*
 * Changes and reads the rows of a report in place. Spans are inclusive, and inserting and deleting
 * adjust the caller's row span so that it still fits the report for the next command. Setting and
 * reading a justification walk the same cells through ForEachJustifiedCell.
 */
#include "view/reports/ReportCommands.h"

#include <afx.h>

#include <algorithm>

namespace ReportCommands {

void InsertRows(CVxReport& report, Span& rows) {
    if (rows.IsEmpty()) {
        report.AddRow(new CVxReportRow);
        return;
    }
    const int count = rows.last - rows.first + 1;
    // Every new row goes in at the same index and pushes the selected ones down: rows 1 to 3
    // become rows 4 to 6.
    for (int i = 0; i < count; ++i) report.m_rows.InsertAt(rows.first, new CVxReportRow);
    rows.first += count;
    rows.last += count;
}

bool CanDeleteRows(const CVxReport& report, const Span& rows) { return !rows.IsEmpty() && report.GetRowCount() >= 2; }

void DeleteRows(CVxReport& report, Span& rows) {
    if (rows.IsEmpty()) return;
    // The index i only counts. Each removal brings the next row to rows.first, so that index is
    // deleted again and again.
    for (int i = rows.first; i <= rows.last && report.GetRowCount() > 1; ++i) {
        if (rows.first >= report.GetRowCount()) break;
        // The array holds plain pointers, so the row is freed before its entry is removed.
        delete report.GetRow(rows.first);
        report.m_rows.RemoveAt(rows.first);
    }
    const int lastRow = report.GetRowCount() - 1;
    if (rows.last > lastRow) {
        // With rows 3 and 4 of five deleted, the last row is 2, the shift is 2 and the span
        // becomes 1 to 2. The start is held at 0.
        const int shift = rows.last - lastRow;
        rows.first = std::max(0, rows.first - shift);
        rows.last = lastRow;
    }
}

void Justify(CVxReport& report, const Span& rows, const Span& columns, int value) {
    // Checked before the walk, so a bad value changes no cell.
    if (!CVxReportRow::IsValidJustification(value)) AfxThrowInvalidArgException();
    ForEachJustifiedCell(report, rows, columns, [&](int r, int j) {
        report.GetRow(r)->m_justify[j] = static_cast<uint8_t>(value);
    });
}

int CommonJustification(const CVxReport& report, const Span& rows, const Span& columns) {
    // -2 means no cell seen yet and -1 means cells differ. No stored value equals -1, so once set
    // it stays.
    int common = -2;
    ForEachJustifiedCell(report, rows, columns, [&](int r, int j) {
        const int value = report.GetRow(r)->m_justify[j];
        if (common == -2) {
            common = value;
        } else if (common != value) {
            common = -1;
        }
    });
    return common == -2 ? -1 : common;
}

CString ExportText(const CVxReport& report) {
    CString text;
    for (int r = 0; r < report.GetRowCount(); ++r) {
        const CVxReportRow& row = *report.GetRow(r);
        if (row.m_nKind == CVxReportRow::kCriteriaRow) continue;
        for (int j = 0; j < CVxReport::kColumns; ++j) {
            if (j > 0) text += '\t';
            text += row.m_cells[j];
        }
        text += "\r\n";
    }
    return text;
}

bool FillFromObjectInfo(CVxReport& report, int row, const CString (&info)[5]) {
    if (row < 0 || row >= report.GetRowCount()) AfxThrowInvalidArgException();
    // A criteria row's own cells are not kept; it takes no values.
    if (report.GetRow(row)->m_nKind == CVxReportRow::kCriteriaRow) return false;
    // For row 0 the search starts at -1 and fails at once.
    int criteria = row - 1;
    while (criteria >= 0 && report.GetRow(criteria)->m_nKind != CVxReportRow::kCriteriaRow) --criteria;
    if (criteria < 0) return false;
    const CVxReportRow& codes = *report.GetRow(criteria);
    CVxReportRow& target = *report.GetRow(row);
    for (int j = 0; j < CVxReport::kColumns; ++j) {
        const int code = codes.m_criteria[j];
        // Codes 1 to 5 pick info[0] to info[4]. Any other code leaves its cell as it was.
        if (code >= CVxReportRow::kFirstField && code <= CVxReportRow::kLastField) target.m_cells[j] = info[code - 1];
    }
    return true;
}

}  // namespace ReportCommands
