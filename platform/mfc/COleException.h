// The framework's automation exceptions, thrown by pointer like the others (CException.h).
// COleException carries the failing status code of an OLE or automation call; its text is the
// system's text for that code. COleDispatchException carries what an automation server reported
// for a failed call (its code, description, source and help); its text is the server's
// description.
#pragma once

#include "CException.h"
#include "CString.h"

class COleException : public CException {
    DECLARE_DYNAMIC(COleException)
public:
    COleException() = default;

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    // The status code an exception stands for: m_sc of a COleException, the server's code of a
    // COleDispatchException, E_OUTOFMEMORY, E_NOTIMPL or E_INVALIDARG for the framework's own,
    // E_UNEXPECTED for any other.
    static SCODE Process(const CException* pAnyException);

    SCODE m_sc = S_OK;
};

class COleDispatchException : public CException {
    DECLARE_DYNAMIC(COleDispatchException)
public:
    COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode);

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    WORD m_wCode = 0;
    CString m_strDescription;
    DWORD m_dwHelpContext = 0;
    CString m_strHelpFile;
    CString m_strSource;
    SCODE m_scError = S_OK;
};

[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);
[[noreturn]] void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID = 0);
