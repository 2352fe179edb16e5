// Sending a report to the spreadsheet program through automation.
#include "reports/VxReport.h"

#include "reports/SpreadsheetDispatch.h"
#include "resources/reports_resource.h"

#include <afxwin.h>

#include <cstdio>

namespace {

constexpr const char* kSpreadsheetProgId = "Excel.Application";

}  // namespace

// The name counts from one and the address is built from the same two numbers: rowIndex 2 and
// column 1 give Kestrane_R3_C2 and, on the first send, B3. The letter is 'A' plus the column, so
// the column must stay below 26.
void ExportReportCell(const CVxReportRow& row, CSpreadsheetDispatch& sheet, int rowIndex, int column) {
    char name[64];
    std::snprintf(name, sizeof(name), "Kestrane_R%d_C%d", rowIndex + 1, column + 1);
    CSpreadsheetDispatch range;
    try {
        range = sheet.GetRange(name);
    } catch (CException* e) {
        // The name is not defined yet: the cell is found by its address and given the name, so
        // that later sends find it wherever the user moves it.
        e->Delete();
        char address[32];
        std::snprintf(address, sizeof(address), "%c%d", 'A' + column, rowIndex + 1);
        range = sheet.GetRange(address);
        range.SetName(name);
    }
    // As text, so that the results keep their digits exactly.
    range.SetNumberFormat("@");
    // The value goes in after the text format; a cell still in the general format would turn
    // 012.50 into the number 12.5.
    range.SetValue(row.m_cells[column]);
}

// A newLinkMode of -1 updates with the mode the report already has; zero or above is a clone that
// ends in that mode. Returns an empty string on success, otherwise the message for the user, with
// the link then set to kNotLinked.
CString CVxReport::ExportToSpreadsheet(int newLinkMode) {
    // A clone sends every cell, whatever the link it ends with.
    if (newLinkMode >= 0) m_nLinkMode = kLinkedAll;
    CWaitCursor wait;
    try {
        CSpreadsheetDispatch application;
        bool attached = application.AttachOrCreate(kSpreadsheetProgId) != FALSE;
        if (!attached && !application.CreateDispatch(kSpreadsheetProgId)) {
            m_nLinkMode = kNotLinked;
            CString failure;
            failure.LoadString(IDS_SPREADSHEET_NOT_INSTALLED);
            return failure;
        }
        CSpreadsheetDispatch workbooks = application.GetWorkbooks();
        CSpreadsheetDispatch workbook;
        if (!attached || workbooks.GetCount() == 0) {
            workbook = workbooks.Add();
            // From here on attached means that a workbook was already open. Clearing it makes the
            // code below take and rename the first sheet of the new workbook, and turns a
            // results-only update into a full send, since the new sheet has nothing in it yet.
            attached = false;
        } else {
            workbook = application.GetActiveWorkbook();
        }
        CSpreadsheetDispatch worksheets = workbook.GetWorksheets();
        CSpreadsheetDispatch sheet;
        if (attached) {
            try {
                sheet = worksheets.GetItem(static_cast<LPCSTR>(m_strName));
            } catch (CException* e) {
                e->Delete();
                sheet = worksheets.AddSheet();
                sheet.SetNameText(m_strName);
            }
        } else {
            sheet = worksheets.GetItem(static_cast<short>(1));
            sheet.SetNameText(m_strName);
        }

        const bool resultsOnly = m_nLinkMode == kLinkedResults && attached;
        const CVxReportRow* criteria = nullptr;
        for (int i = 0; i < GetRowCount(); ++i) {
            const CVxReportRow* row = GetRow(i);
            if (row->m_nKind == CVxReportRow::kCriteriaRow) {
                // A criteria row governs the function rows after it until the next one. It is not
                // sent, but i still counts it, so the sheet has a gap at its row.
                criteria = row;
                continue;
            }
            if (resultsOnly) {
                if (row->m_nKind != CVxReportRow::kFunctionRow || criteria == nullptr) continue;
                for (int j = 0; j < kColumns; ++j) {
                    if (criteria->m_criteria[j] == CVxReportRow::kResults) ExportReportCell(*row, sheet, i, j);
                }
                continue;
            }
            for (int j = 0; j < kColumns; ++j) ExportReportCell(*row, sheet, i, j);
        }
        // Reached only when no call above threw, so the requested mode does not stand for a
        // half-done send.
        if (newLinkMode >= 0) m_nLinkMode = newLinkMode;
        application.SetVisible(TRUE);
        application.SetUserControl(TRUE);
    } catch (CException* e) {
        m_nLinkMode = kNotLinked;
        char text[512] = {};
        if (!e->GetErrorMessage(text, sizeof(text)) || text[0] == '\0') {
            lstrcpynA(text, "An unsupported operation was attempted.", sizeof(text));
        }
        e->Delete();
        return CString(text);
    }
    return CString();
}
