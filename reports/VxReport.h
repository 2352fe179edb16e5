// CVxReport and CVxReportRow: a report of a drawing, a small table of six columns and any number
// of rows. A text row holds six free texts; a criteria row says, per column, what the column means
// for the function rows below it (an object-information field, the function's name, the result);
// a function row names a function and, in the columns marked as fields, the texts a shape's
// fields must equal. The drawing document owns its reports; a report owns its rows, a row its
// six strings.
//
// Archive form (both classes are serial; the report versionable, schema 2): link text, link
// mode, link value, name, six int32 widths, the 60 bytes of the LOGFONT, the identity (read only
// from schema 2 up), then the rows as an object array. A row: kind and function code (int16),
// then for a criteria row its six column codes (int16), for any other row each cell's text and
// justification byte. Loading distrusts the stream: a kind outside 1 to 3, a justification above
// 2, a column code outside 0 to 6 and 128, a negative width or a row that is not a new row of
// this report is refused with the archive exception; a face name without its end is cut to 31
// characters; rows are read one by one, so that a false count meets the end of the data first.
#pragma once

#include <afx.h>
#include <afxcoll.h>

#include <cstdint>

class CReportDrawing;
class CSpreadsheetDispatch;

class CVxReportRow : public CObject {
    DECLARE_SERIAL(CVxReportRow)

public:
    static constexpr int kColumns = 6;
    enum Kind : int16_t { kTextRow = 1, kCriteriaRow = 2, kFunctionRow = 3 };
    // Column codes of a criteria row: 1 to 5 name object-information fields 1 to 5.
    enum Criterion : int16_t {
        kUndefined = 0,
        kFirstField = 1,
        kLastField = 5,
        kFunctionName = 6,
        kResults = 128,
    };
    // Function codes of a function row; 9 to 13 total fields 1 to 5.
    enum Function : int16_t {
        kNoFunction = 0,
        kArea = 1,
        kCount = 2,
        kHeight = 3,
        kLength = 4,
        kPerimeter = 5,
        kWidth = 6,
        kXDim = 7,
        kYDim = 8,
        kFirstTotal = 9,
        kLastTotal = 13,
    };
    enum Justification : uint8_t { kLeft = 0, kCentred = 1, kRight = 2 };

    // A text row: function 0, justifications 0, six empty cells.
    CVxReportRow();
    ~CVxReportRow() override;

    void Serialize(CArchive& ar) override;

    static bool IsValidKind(int kind) { return kind >= kTextRow && kind <= kFunctionRow; }
    static bool IsValidCriterion(int code) { return (code >= kUndefined && code <= kFunctionName) || code == kResults; }
    static bool IsValidJustification(int value) { return value >= kLeft && value <= kRight; }

    int16_t m_nKind = kTextRow;
    int16_t m_nFunction = kNoFunction;
    int16_t m_criteria[kColumns] = {};  // criteria rows only
    uint8_t m_justify[kColumns] = {};
    CString m_cells[kColumns];
};

class CVxReport : public CObject {
    DECLARE_SERIAL(CVxReport)

public:
    static constexpr int kColumns = CVxReportRow::kColumns;
    static constexpr int32_t kDefaultColumnWidth = 80;
    // The spreadsheet link.
    enum LinkMode : int32_t { kNotLinked = 0, kLinkedResults = 1, kLinkedAll = 2 };

    // With six new rows, as the document's New command and the class factory make a report.
    CVxReport();
    // Empty name and link, every width 80, the system's default GUI font two units smaller, a new
    // identity; six new rows when withRows, none otherwise (the drawing-file readers add theirs).
    explicit CVxReport(BOOL withRows);
    ~CVxReport() override;

    void Serialize(CArchive& ar) override;

    // Breaks the spreadsheet link: no link text, mode 0, value 0.
    void ClearExportLink();

    // Fills the results cells of every function row below a criteria row with its function over
    // the drawing's top-level shapes that match the row's criteria, each shape measured at its
    // own layer's scale, in a copy of the drawing's units that shows metric unit names. Display
    // mode writes texts with their units; export mode writes numbers a spreadsheet reads (no unit
    // names or marks) and first asks whether fractional units become decimal ones. False, with
    // no cell changed, only when that question is cancelled. Neither the drawing nor any other
    // cell changes.
    bool Evaluate(const CReportDrawing& drawing, BOOL exportMode);

    // Sends the report to the spreadsheet program: into the worksheet named after it, each cell
    // as text under the workbook name "Kestrane_R<row>_C<column>" (from 1), so that a later send
    // finds the cell wherever the user moved it. newLinkMode 0 to 2 is a clone, which sends every
    // cell and then takes that link mode; -1 updates the present link (a results link into an
    // open workbook sends the results cells only). A failure leaves the link mode 0 and comes
    // back in the user's words (empty when the report was sent); the cells of the report never
    // change.
    CString ExportToSpreadsheet(int newLinkMode);

    int GetRowCount() const { return static_cast<int>(m_rows.GetSize()); }
    CVxReportRow* GetRow(int index) const { return static_cast<CVxReportRow*>(m_rows.GetAt(index)); }
    // Appends a row the report then owns.
    void AddRow(CVxReportRow* row) { m_rows.Add(row); }
    void DeleteAllRows();

    CString m_strName;
    int32_t m_columnWidths[kColumns] = {};  // screen pixels; 0 hides a column
    LOGFONTA m_logFont{};
    CObArray m_rows;  // of CVxReportRow*, owned, in display order
    CString m_strLink;
    int32_t m_nLinkMode = kNotLinked;
    int32_t m_nLinkValue = 0;
    // Not unique across runs: the tick count at construction plus the count of reports made
    // before. Report windows find their report again by it after an undo or a revert.
    uint32_t m_nId = 0;

private:
    void LoadRows(CArchive& ar);

};

// Sends the cell in column (0 to 5) of the report's row at rowIndex (0-based) to the worksheet:
// into the range of its workbook name, or, while that name is not defined, into the cell at its
// address (columns A to F, rows from 1) which then takes the name.
void ExportReportCell(const CVxReportRow& row, CSpreadsheetDispatch& sheet, int rowIndex, int column);
