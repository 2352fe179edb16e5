/*
 * Raises archive failures as heap exceptions, words them for the user, and tells faults in the
 * data being read from other failures.
 */
#include "CArchiveException.h"

#include "ArchiveFormatFault.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
    if (pnHelpContext != nullptr) *pnHelpContext = 0;
    if (lpszError == nullptr || nMaxError == 0) return FALSE;
    // Indexed by cause, so the order must follow the enum: badIndex (5) picks "%s has a bad
    // format."
    static const char* const kTexts[] = {
        "No error occurred.",
        "An unexpected error occurred while reading %s.",
        "Tried to write to %s, which is being read.",
        "An unexpected end of file was reached while reading %s.",
        "Tried to read from %s, which is being written.",
        "%s has a bad format.",
        "%s contains an unexpected object.",
        "%s contains an incorrect schema.",
        "The archive buffer of %s is full.",
    };
    // m_cause is a public int; a value outside the table, such as 9 or -1, is worded as
    // genericException.
    const int cause = (m_cause >= 0 && m_cause <= bufferFull) ? m_cause : genericException;
    CString text;
    text.Format(kTexts[cause], m_strFileName.IsEmpty() ? "an unnamed file" : m_strFileName.GetString());
    // Text too long is cut to nMaxError - 1 characters plus the null, and still returns TRUE.
    lstrcpynA(lpszError, text, static_cast<int>(nMaxError));
    return TRUE;
}

void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName) {
    throw new CArchiveException(cause, lpszArchiveName);
}

bool IsArchiveFormatFault(const CException* e) {
    // A null e or another exception type gives null here, hence false.
    const auto* archive = dynamic_cast<const CArchiveException*>(e);
    if (archive == nullptr) return false;
    const int cause = archive->m_cause;
    // Using the archive in the wrong direction, genericException and bufferFull do not count as
    // format faults.
    return cause == CArchiveException::endOfFile || cause == CArchiveException::badIndex ||
           cause == CArchiveException::badClass || cause == CArchiveException::badSchema;
}
