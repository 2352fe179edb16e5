/*
 * Drives a spreadsheet program through OLE Automation with MFC's dispatch helpers. A caller first
 * attaches to the running program, then walks from workbooks to sheets, items and ranges, each
 * step wrapping the returned dispatch pointer in a new object, and finally sets properties on the
 * object reached. MFC reports a failed call by throwing an exception, so the methods return no
 * status, except for attaching, which reports an HRESULT.
 */
#include "reports/SpreadsheetDispatch.h"

#include <vector>

namespace {

// InvokeHelper reads one type byte per argument from these lists, so each list must match the
// arguments passed with it in number and order.
const BYTE kOneVariant[] = VTS_VARIANT;
const BYTE kFourVariants[] = VTS_VARIANT VTS_VARIANT VTS_VARIANT VTS_VARIANT;
const BYTE kStringAndVariant[] = VTS_BSTR VTS_VARIANT;
const BYTE kOneString[] = VTS_BSTR;
const BYTE kOneShort[] = VTS_I2;

}  // namespace

// Automation's mark for an optional argument left out: an error variant with this code. It owns no
// memory, so it needs no VariantClear.
VARIANT CSpreadsheetDispatch::MissingArgument() {
    VARIANT missing;
    ::VariantInit(&missing);
    V_VT(&missing) = VT_ERROR;
    V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
    return missing;
}

// Looks up the class by its program name and attaches to an instance already running; with none
// running, GetActiveObject's failure is the result.
BOOL CSpreadsheetDispatch::AttachOrCreate(LPCSTR lpszProgID, HRESULT* pStatus) {
    // Remains the status when the name is null or cannot be converted.
    HRESULT hr = E_INVALIDARG;
    LPDISPATCH dispatch = nullptr;
    // The length -1 counts the terminating zero too, so the buffer sized from it holds a complete
    // string.
    const int wide = lpszProgID != nullptr ? ::MultiByteToWideChar(CP_ACP, 0, lpszProgID, -1, nullptr, 0) : 0;
    if (wide > 0) {
        std::vector<OLECHAR> progId(static_cast<size_t>(wide));
        ::MultiByteToWideChar(CP_ACP, 0, lpszProgID, -1, progId.data(), wide);
        CLSID clsid{};
        hr = ::CLSIDFromProgID(progId.data(), &clsid);
        LPUNKNOWN running = nullptr;
        if (SUCCEEDED(hr)) hr = ::GetActiveObject(clsid, nullptr, &running);
        if (SUCCEEDED(hr)) {
            hr = ::OleRun(running);
            if (SUCCEEDED(hr)) hr = running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
            // QueryInterface has added its own reference, so this one is released whether or not
            // it succeeded.
            running->Release();
        }
    }
    if (pStatus != nullptr) *pStatus = hr;
    if (FAILED(hr) || dispatch == nullptr) return FALSE;
    // TRUE hands the reference to this object, which releases it when it detaches or ends.
    AttachDispatch(dispatch, TRUE);
    return TRUE;
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetWorkbooks() const {
    LPDISPATCH result = nullptr;
    GetProperty(kWorkbooks, VT_DISPATCH, &result);
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetActiveWorkbook() const {
    LPDISPATCH result = nullptr;
    GetProperty(kActiveWorkbook, VT_DISPATCH, &result);
    return CSpreadsheetDispatch(result);
}

long CSpreadsheetDispatch::GetCount() const {
    long count = 0;
    GetProperty(kCount, VT_I4, &count);
    return count;
}

CSpreadsheetDispatch CSpreadsheetDispatch::Add() {
    const VARIANT missing = MissingArgument();
    LPDISPATCH result = nullptr;
    InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &result, kOneVariant, &missing);
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::AddSheet() {
    const VARIANT missing = MissingArgument();
    LPDISPATCH result = nullptr;
    // The four arguments are all passed as left out, so the program applies its own defaults.
    InvokeHelper(kAdd, DISPATCH_METHOD, VT_DISPATCH, &result, kFourVariants, &missing, &missing, &missing, &missing);
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetWorksheets() const {
    LPDISPATCH result = nullptr;
    GetProperty(kWorksheets, VT_DISPATCH, &result);
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetItem(LPCSTR name) const {
    LPDISPATCH result = nullptr;
    // InvokeHelper is not const, though reading a property leaves this object unchanged; the cast
    // keeps the getter const.
    const_cast<CSpreadsheetDispatch*>(this)->InvokeHelper(kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                                                          kOneString, name);
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetItem(short number) const {
    LPDISPATCH result = nullptr;
    // A short is promoted to int in a variable argument list; the cast shows the type actually
    // passed.
    const_cast<CSpreadsheetDispatch*>(this)->InvokeHelper(kItem, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                                                          kOneShort, static_cast<int>(number));
    return CSpreadsheetDispatch(result);
}

CSpreadsheetDispatch CSpreadsheetDispatch::GetRange(LPCSTR name) const {
    const VARIANT missing = MissingArgument();
    LPDISPATCH result = nullptr;
    // The second corner is left out, so name alone determines the range.
    const_cast<CSpreadsheetDispatch*>(this)->InvokeHelper(kRange, DISPATCH_PROPERTYGET, VT_DISPATCH, &result,
                                                          kStringAndVariant, name, &missing);
    return CSpreadsheetDispatch(result);
}

void CSpreadsheetDispatch::SetName(LPCSTR name) {
    // A string variant: the name of a range.
    SetProperty(kName, VT_BSTR, name);
}

void CSpreadsheetDispatch::SetNameText(LPCSTR name) { SetProperty(kName, VT_BSTR, name); }
void CSpreadsheetDispatch::SetNumberFormat(LPCSTR format) { SetProperty(kNumberFormat, VT_BSTR, format); }
// Only text can be sent, so a number must be formatted before the call.
void CSpreadsheetDispatch::SetValue(LPCSTR text) { SetProperty(kValue, VT_BSTR, text); }
// MFC turns a BOOL into Automation's own form, where true is -1.
void CSpreadsheetDispatch::SetVisible(BOOL visible) { SetProperty(kVisible, VT_BOOL, visible); }
void CSpreadsheetDispatch::SetUserControl(BOOL control) { SetProperty(kUserControl, VT_BOOL, control); }
