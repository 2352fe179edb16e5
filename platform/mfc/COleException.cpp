/*
 * Turns failed OLE and automation calls into exceptions, and exceptions back into status codes or
 * text. The throw helpers allocate on the heap, so whoever catches the pointer must call Delete on
 * it. Process goes the other way, choosing a code by run-time class. The two exception classes are
 * siblings under CException, so a handler for one does not catch the other.
 */
#include "COleException.h"

IMPLEMENT_DYNAMIC(COleException, CException)
IMPLEMENT_DYNAMIC(COleDispatchException, CException)

BOOL COleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext != nullptr) *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0) return FALSE;
    *lpszError = '\0';
    LPSTR text = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in the variable
    // passed, hence the cast; the text must be freed with LocalFree.
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(m_sc), 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    if (length != 0 && text != nullptr) {
        // Copies at most nMaxError - 1 characters and adds the terminator, so long text is cut to
        // fit.
        lstrcpynA(lpszError, text, static_cast<int>(nMaxError));
        ::LocalFree(text);
        return TRUE;
    }
    if (text != nullptr) ::LocalFree(text);
    // A code the system has no text for still tells the user something to look up.
    wsprintfA(lpszError, "OLE error 0x%08lX", static_cast<unsigned long>(m_sc));
    return TRUE;
}

SCODE COleException::Process(const CException* pAnyException) {
    if (pAnyException == nullptr) return E_UNEXPECTED;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException))) {
        return static_cast<const COleException*>(pAnyException)->m_sc;
    }
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleDispatchException))) {
        const auto* dispatch = static_cast<const COleDispatchException*>(pAnyException);
        // S_OK here means no scode was filled in, as after AfxThrowOleDispatchException, which
        // sets only wCode; returning it would make a failure read as success.
        return dispatch->m_scError != S_OK ? dispatch->m_scError : DISP_E_EXCEPTION;
    }
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException))) return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException))) return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException))) return E_INVALIDARG;
    return E_UNEXPECTED;
}

COleDispatchException::COleDispatchException(LPCSTR lpszDescription, UINT nHelpID, WORD wCode)
    : m_wCode(wCode), m_strDescription(lpszDescription), m_dwHelpContext(nHelpID) {}

BOOL COleDispatchException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext != nullptr) *pnHelpContext = m_dwHelpContext;
    if (lpszError == nullptr || nMaxError == 0) return FALSE;
    lstrcpynA(lpszError, m_strDescription, static_cast<int>(nMaxError));
    // An empty description still leaves a valid empty string in the buffer, but FALSE says there
    // is nothing to show.
    return !m_strDescription.IsEmpty();
}

void AFXAPI AfxThrowOleException(SCODE sc) {
    auto* e = new COleException;
    e->m_sc = sc;
    throw e;
}

void AFXAPI AfxThrowOleDispatchException(WORD wCode, LPCSTR lpszDescription, UINT nHelpID) {
    throw new COleDispatchException(lpszDescription, nHelpID, wCode);
}
