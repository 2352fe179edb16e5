/*
 * Calls Automation objects through IDispatch from C++ argument lists. CreateDispatch or
 * AttachDispatch supplies the interface; the property methods and InvokeHelper all end in
 * InvokeHelperV, which packs the arguments into variants, invokes the member and converts the
 * result to the type asked for. Failures of a call are thrown, while failures to create an object
 * are returned as FALSE. The auto-release flag decides whether the driver gives up a reference
 * when it lets go of the pointer.
 */
#include "COleDispatchDriver.h"

#include <cstdarg>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Goes by the stored length of the BSTR and not by a terminator, so embedded nulls survive. The
// byte count is asked for first, since one wide character may need more than one byte in the ANSI
// code page.
CString StringFromBstr(BSTR text) {
    if (text == nullptr) return CString();
    const int length = static_cast<int>(::SysStringLen(text));
    if (length == 0) return CString();
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return CString();
    std::string out(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return CString(out.c_str(), bytes);
}

// Null and empty text both give an empty BSTR, so a null return means that allocation failed;
// InvokeHelperV relies on this.
BSTR BstrFromString(LPCSTR text) {
    if (text == nullptr || *text == '\0') return ::SysAllocStringLen(nullptr, 0);
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (wide <= 0) return ::SysAllocStringLen(nullptr, 0);
    std::vector<WCHAR> buffer(static_cast<size_t>(wide));
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, buffer.data(), wide);
    // The count from MultiByteToWideChar includes the terminator because the length was passed as
    // -1: "ab" gives 3, and 2 characters are allocated. SysAllocStringLen adds its own null.
    return ::SysAllocStringLen(buffer.data(), static_cast<UINT>(wide - 1));
}

// The arguments of one call: the strings made for it are freed whatever way the call ends; the
// caller's own variants and interfaces are only lent.
class InvokeArguments {
public:
    explicit InvokeArguments(size_t count) : m_args(count), m_owned(count, false) {
        // Every slot starts as VT_EMPTY, which is also what an argument left unfilled is sent as.
        for (VARIANT& v : m_args) ::VariantInit(&v);
    }
    ~InvokeArguments() {
        for (size_t i = 0; i < m_args.size(); ++i) {
            // Only marked slots are cleared; clearing a lent one would release or free what
            // belongs to the caller.
            if (m_owned[i]) ::VariantClear(&m_args[i]);
        }
    }
    InvokeArguments(const InvokeArguments&) = delete;
    InvokeArguments& operator=(const InvokeArguments&) = delete;

    VARIANT& At(size_t i) { return m_args[i]; }
    void Own(size_t i) { m_owned[i] = true; }
    VARIANT* Data() { return m_args.empty() ? nullptr : m_args.data(); }

private:
    std::vector<VARIANT> m_args;
    std::vector<bool> m_owned;
};

[[noreturn]] void ThrowServerException(EXCEPINFO& info) {
    // A server may put off filling in the texts until they are wanted, so this must run before
    // they are read.
    if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
    auto* e = new COleDispatchException(StringFromBstr(info.bstrDescription), info.dwHelpContext, info.wCode);
    e->m_strSource = StringFromBstr(info.bstrSource);
    e->m_strHelpFile = StringFromBstr(info.bstrHelpFile);
    // A server may report its error in wCode and leave scode zero; the exception then carries the
    // general code.
    e->m_scError = info.scode != S_OK ? info.scode : DISP_E_EXCEPTION;
    ::SysFreeString(info.bstrDescription);
    ::SysFreeString(info.bstrSource);
    ::SysFreeString(info.bstrHelpFile);
    throw e;
}

}  // namespace

COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}

// The copy takes its own reference and so always releases it, even when the source only borrowed
// the pointer.
COleDispatchDriver::COleDispatchDriver(const COleDispatchDriver& dispatchSrc)
    : m_lpDispatch(dispatchSrc.m_lpDispatch), m_bAutoRelease(TRUE) {
    if (m_lpDispatch != nullptr) m_lpDispatch->AddRef();
}

const COleDispatchDriver& COleDispatchDriver::operator=(const COleDispatchDriver& dispatchSrc) {
    if (this != &dispatchSrc) {
        LPDISPATCH other = dispatchSrc.m_lpDispatch;
        // The new reference is taken before AttachDispatch releases the old one; if both drivers
        // hold the same object, releasing first could destroy it.
        if (other != nullptr) other->AddRef();
        AttachDispatch(other, TRUE);
    }
    return *this;
}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, COleException* pError) {
    LPUNKNOWN unknown = nullptr;
    HRESULT hr = ::CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&unknown));
    LPDISPATCH dispatch = nullptr;
    if (SUCCEEDED(hr)) {
        // Puts an embedded object into the running state before its IDispatch is requested.
        hr = ::OleRun(unknown);
        if (SUCCEEDED(hr)) hr = unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch));
        // Released on success and failure alike; the dispatch pointer holds its own reference.
        unknown->Release();
    }
    if (FAILED(hr)) {
        if (pError != nullptr) pError->m_sc = hr;
        return FALSE;
    }
    // Reached only on success, so a failed creation leaves the current interface attached.
    AttachDispatch(dispatch, TRUE);
    return TRUE;
}

BOOL COleDispatchDriver::CreateDispatch(LPCSTR lpszProgID, COleException* pError) {
    BSTR progId = BstrFromString(lpszProgID);
    CLSID clsid{};
    const HRESULT hr = ::CLSIDFromProgID(progId, &clsid);
    ::SysFreeString(progId);
    if (FAILED(hr)) {
        if (pError != nullptr) pError->m_sc = hr;
        return FALSE;
    }
    return CreateDispatch(clsid, pError);
}

// Adds no reference: with bAutoRelease set, the driver takes over the one the caller holds.
void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease) {
    ReleaseDispatch();
    m_lpDispatch = lpDispatch;
    m_bAutoRelease = bAutoRelease;
}

// The reference is not released; it passes to the caller if the driver owned it.
LPDISPATCH COleDispatchDriver::DetachDispatch() {
    LPDISPATCH dispatch = m_lpDispatch;
    m_lpDispatch = nullptr;
    return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
    if (m_lpDispatch != nullptr && m_bAutoRelease) m_lpDispatch->Release();
    m_lpDispatch = nullptr;
}

// Catches only to run va_end on the failing path too, then passes the exception on.
void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...) {
    va_list argList;
    va_start(argList, pbParamInfo);
    try {
        InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList) {
    if (m_lpDispatch == nullptr) AfxThrowOleException(E_POINTER);

    // The parameter description is a zero-terminated string with one VARTYPE byte for each
    // argument; null means no arguments.
    const size_t count = pbParamInfo != nullptr ? std::strlen(reinterpret_cast<const char*>(pbParamInfo)) : 0;
    InvokeArguments args(count);
    for (size_t i = 0; i < count; ++i) {
        // Automation takes the arguments last first.
        const size_t slot = count - 1 - i;
        VARIANT& v = args.At(slot);
        switch (pbParamInfo[i]) {
        // Variable arguments are promoted, so a short is read as int and, below, a float as
        // double.
        case VT_I2: V_VT(&v) = VT_I2; V_I2(&v) = static_cast<SHORT>(va_arg(argList, int)); break;
        case VT_I4: V_VT(&v) = VT_I4; V_I4(&v) = static_cast<LONG>(va_arg(argList, long)); break;
        case VT_R4: V_VT(&v) = VT_R4; V_R4(&v) = static_cast<float>(va_arg(argList, double)); break;
        case VT_R8: V_VT(&v) = VT_R8; V_R8(&v) = va_arg(argList, double); break;
        case VT_BSTR:
            V_VT(&v) = VT_BSTR;
            V_BSTR(&v) = BstrFromString(va_arg(argList, LPCSTR));
            // Marked before the check, so that the destructor covers this slot and the strings
            // made earlier when the exception is thrown.
            args.Own(slot);
            if (V_BSTR(&v) == nullptr) AfxThrowMemoryException();
            break;
        case VT_DISPATCH: V_VT(&v) = VT_DISPATCH; V_DISPATCH(&v) = va_arg(argList, LPDISPATCH); break;
        case VT_BOOL: V_VT(&v) = VT_BOOL; V_BOOL(&v) = va_arg(argList, BOOL) ? VARIANT_TRUE : VARIANT_FALSE; break;
        case VT_VARIANT: {
            const VARIANT* given = va_arg(argList, const VARIANT*);
            // A shallow copy: its contents stay the caller's and the slot is not marked as owned.
            if (given != nullptr) v = *given;
            break;
        }
        case VT_UNKNOWN: V_VT(&v) = VT_UNKNOWN; V_UNKNOWN(&v) = va_arg(argList, LPUNKNOWN); break;
        default: AfxThrowOleException(DISP_E_BADVARTYPE);
        }
    }

    DISPPARAMS params{};
    params.cArgs = static_cast<UINT>(count);
    params.rgvarg = args.Data();
    // A property put must name its new value with this id. The named argument comes first in
    // rgvarg, which is slot 0, the last argument passed.
    DISPID namedPut = DISPID_PROPERTYPUT;
    if ((wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0) {
        params.cNamedArgs = 1;
        params.rgdispidNamedArgs = &namedPut;
    }

    VARIANT result;
    ::VariantInit(&result);
    EXCEPINFO info{};
    UINT argError = 0;
    HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, LOCALE_USER_DEFAULT, wFlags, &params,
                                      vtRet != VT_EMPTY ? &result : nullptr, &info, &argError);
    if (FAILED(hr)) {
        ::VariantClear(&result);
        if (hr == DISP_E_EXCEPTION) ThrowServerException(info);
        AfxThrowOleException(hr);
    }
    if (vtRet == VT_EMPTY) return;
    // The server may answer in another type, such as VT_I2 where VT_I4 was asked for; the result
    // is then converted in place. VT_VARIANT takes whatever came.
    if (vtRet != VT_VARIANT && V_VT(&result) != vtRet) {
        hr = ::VariantChangeType(&result, &result, 0, vtRet);
        if (FAILED(hr)) {
            ::VariantClear(&result);
            AfxThrowOleException(hr);
        }
    }
    // Plain values need no clearing. Interfaces and whole variants are handed over uncleared, so
    // the caller must release or clear them; a string is copied, then freed.
    switch (vtRet) {
    case VT_I2: *static_cast<short*>(pvRet) = V_I2(&result); break;
    case VT_I4: *static_cast<long*>(pvRet) = V_I4(&result); break;
    case VT_R4: *static_cast<float*>(pvRet) = V_R4(&result); break;
    case VT_R8: *static_cast<double*>(pvRet) = V_R8(&result); break;
    // VARIANT_TRUE is -1; the comparison turns it into 1.
    case VT_BOOL: *static_cast<BOOL*>(pvRet) = V_BOOL(&result) != VARIANT_FALSE; break;
    case VT_BSTR:
        *static_cast<CString*>(pvRet) = StringFromBstr(V_BSTR(&result));
        ::VariantClear(&result);
        break;
    case VT_DISPATCH: *static_cast<LPDISPATCH*>(pvRet) = V_DISPATCH(&result); break;  // the caller's reference
    case VT_UNKNOWN: *static_cast<LPUNKNOWN*>(pvRet) = V_UNKNOWN(&result); break;
    case VT_VARIANT: *static_cast<VARIANT*>(pvRet) = result; break;
    default:
        ::VariantClear(&result);
        AfxThrowOleException(DISP_E_BADVARTYPE);
    }
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) const {
    // InvokeHelper is not const, though a read leaves the driver's own members unchanged.
    const_cast<COleDispatchDriver*>(this)->InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, nullptr);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
    va_list argList;
    va_start(argList, vtProp);
    // One type byte and the terminator: the value is the only argument, so indexed properties need
    // InvokeHelper.
    const BYTE paramInfo[2] = {static_cast<BYTE>(vtProp), 0};
    // A dispatch value is put by reference, any other by value.
    const WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    try {
        InvokeHelperV(dwDispID, flags, VT_EMPTY, nullptr, paramInfo, argList);
    } catch (...) {
        va_end(argList);
        throw;
    }
    va_end(argList);
}
