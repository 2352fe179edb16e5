// COleDispatchDriver: a client of an automation object's IDispatch. It owns one reference to
// m_lpDispatch when m_bAutoRelease is set (the default): ReleaseDispatch and the destructor
// release it. Calls go by dispatch id; a failed call throws COleDispatchException when the
// server described the failure (DISP_E_EXCEPTION) and COleException with the status otherwise.
//
// Parameter lists are byte strings of VTS_ codes, one per argument, in the order the caller
// passes them (the server receives them reversed, as automation expects). The arguments are
// taken as: VTS_I2 short, VTS_I4 long, VTS_R4 float, VTS_R8 double, VTS_BSTR an 8-bit string
// (LPCSTR, system code page), VTS_DISPATCH LPDISPATCH, VTS_BOOL BOOL, VTS_VARIANT const VARIANT*,
// VTS_UNKNOWN LPUNKNOWN. Results: VT_I2 short*, VT_I4 long*, VT_R4 float*, VT_R8 double*,
// VT_BSTR CString*, VT_DISPATCH LPDISPATCH* (a reference the caller owns), VT_BOOL BOOL*,
// VT_VARIANT VARIANT* (the caller clears it), VT_UNKNOWN LPUNKNOWN*, VT_EMPTY none.
#pragma once

#include "COleException.h"

#include <oaidl.h>
#include <cstdarg>
#include <ole2.h>

#define VTS_NONE ""
#define VTS_I2 "\x02"
#define VTS_I4 "\x03"
#define VTS_R4 "\x04"
#define VTS_R8 "\x05"
#define VTS_BSTR "\x08"
#define VTS_DISPATCH "\x09"
#define VTS_BOOL "\x0B"
#define VTS_VARIANT "\x0C"
#define VTS_UNKNOWN "\x0D"

class COleDispatchDriver {
public:
    COleDispatchDriver() = default;
    explicit COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    // Shares the other driver's object (a reference of its own).
    COleDispatchDriver(const COleDispatchDriver& dispatchSrc);
    const COleDispatchDriver& operator=(const COleDispatchDriver& dispatchSrc);
    virtual ~COleDispatchDriver();

    // A new instance of the class (or of the class that the programmatic identifier names),
    // asked for IDispatch. FALSE on failure, with the status in pError when given.
    BOOL CreateDispatch(REFCLSID clsid, COleException* pError = nullptr);
    BOOL CreateDispatch(LPCSTR lpszProgID, COleException* pError = nullptr);

    // Releases the current object, then drives lpDispatch.
    void AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease = TRUE);
    // Lets go of the object without releasing it; the caller owns the reference.
    LPDISPATCH DetachDispatch();
    // Releases the object (when owned) and drives none.
    void ReleaseDispatch();

    void InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo, ...);
    void InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet, const BYTE* pbParamInfo,
                       va_list argList);
    void GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const;
    // The value is passed as one argument of the VTS_ kind matching vtProp.
    void SetProperty(DISPID dwDispID, VARTYPE vtProp, ...);

    operator LPDISPATCH() const { return m_lpDispatch; }

    LPDISPATCH m_lpDispatch = nullptr;
    BOOL m_bAutoRelease = TRUE;
};
