/*
 * Gives the framework's basic exceptions their text, display, deletion and throw helpers.
 * ReportError asks the virtual GetErrorMessage for a text, then tries a string resource, then a
 * fixed sentence. The helpers throw heap objects by pointer, so the handler that ends one must
 * call Delete, directly or through the CATCH macros.
 */
#include "CException.h"

#include "AfxModule.h"

#include <cstring>

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)

namespace {

BOOL CopyMessage(LPCSTR text, LPSTR lpszError, UINT nMaxError) {
    if (lpszError == nullptr || nMaxError == 0) return FALSE;
    // The size includes the terminator: a buffer of 4 bytes receives at most 3 characters. A cut
    // text still counts as success.
    lstrcpynA(lpszError, text, static_cast<int>(nMaxError));
    return TRUE;
}

}  // namespace

void CException::Delete() {
    if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext != nullptr) *pnHelpContext = 0;
    if (lpszError != nullptr && nMaxError != 0) *lpszError = '\0';
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) const {
    char text[512];
    if (!GetErrorMessage(text, sizeof(text))) {
        text[0] = '\0';
        if (nMessageID != 0) ::LoadStringA(AfxGetResourceHandle(), nMessageID, text, sizeof(text));
        // Reached with an empty text both when no ID was given and when the string could not be
        // loaded.
        if (text[0] == '\0') lstrcpynA(text, "An unsupported operation was attempted.", sizeof(text));
    }
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // An installed hook replaces the real message box, and its result becomes the return value.
    if (state->m_pfnMessageBox != nullptr) return state->m_pfnMessageBox(text, nType, 0);
    return ::MessageBoxA(nullptr, text, AfxGetAppName(), nType);
}

BOOL CSimpleException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext != nullptr) *pnHelpContext = 0;
    LPCSTR text = GetMessageText();
    if (*text == '\0') {
        // CopyMessage is not reached on this path, so the base version empties the caller's
        // buffer.
        CException::GetErrorMessage(lpszError, nMaxError);
        return FALSE;
    }
    return CopyMessage(text, lpszError, nMaxError);
}

void AFXAPI AfxThrowMemoryException() { throw new CMemoryException; }
void AFXAPI AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AFXAPI AfxThrowResourceException() { throw new CResourceException; }
void AFXAPI AfxThrowUserException() { throw new CUserException; }
void AFXAPI AfxThrowInvalidArgException() { throw new CInvalidArgException; }
