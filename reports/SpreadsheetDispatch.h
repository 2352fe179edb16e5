// CSpreadsheetDispatch: the spreadsheet program's automation members that a report's export
// uses, one operation each, called by dispatch id (the program's own ids, fixed because the calls
// go by id and not by name). A dispatch result comes back attached to a fresh driver, which
// releases it when done. Every failure raises COleDispatchException (the server described it)
// or COleException.
#pragma once

#include <afxdisp.h>

class CSpreadsheetDispatch : public COleDispatchDriver {
public:
    CSpreadsheetDispatch() = default;
    explicit CSpreadsheetDispatch(LPDISPATCH lpDispatch) : COleDispatchDriver(lpDispatch) {}

    // Dispatch ids.
    enum : DISPID {
        kValue = 6,
        kName = 110,
        kCount = 118,
        kItem = 170,
        kAdd = 181,
        kNumberFormat = 193,
        kRange = 197,
        kActiveWorkbook = 308,
        kWorksheets = 494,
        kVisible = 558,
        kWorkbooks = 572,
        kUserControl = 1210,
    };

    // A running instance of the program (from the running-object table), made running and
    // asked for IDispatch; false, with the failing status in pStatus when given, otherwise.
    BOOL AttachOrCreate(LPCSTR lpszProgID, HRESULT* pStatus = nullptr);

    CSpreadsheetDispatch GetWorkbooks() const;
    CSpreadsheetDispatch GetActiveWorkbook() const;
    long GetCount() const;
    // Adds a workbook to the workbooks collection.
    CSpreadsheetDispatch Add();
    // Adds a worksheet to a workbook's worksheets collection.
    CSpreadsheetDispatch AddSheet();
    CSpreadsheetDispatch GetWorksheets() const;
    // An item by name, or by 1-based number (a 16-bit integer variant).
    CSpreadsheetDispatch GetItem(LPCSTR name) const;
    CSpreadsheetDispatch GetItem(short number) const;
    CSpreadsheetDispatch GetRange(LPCSTR name) const;
    void SetName(LPCSTR name);
    void SetNameText(LPCSTR name);
    void SetNumberFormat(LPCSTR format);
    void SetValue(LPCSTR text);
    void SetVisible(BOOL visible);
    void SetUserControl(BOOL control);

    // The variant that stands for a missing optional argument.
    static VARIANT MissingArgument();
};
