// CArchiveException: an archive could not be read or written. m_cause says why; m_strFileName
// names the archive's file (or, for a reader's own checks, whatever name the reader gives).
#pragma once

#include "CException.h"
#include "CString.h"

class CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none = 0,
        genericException = 1,
        readOnly = 2,   // tried to write into an archive opened for loading
        endOfFile = 3,  // the stream ended before the data did
        writeOnly = 4,  // tried to read from an archive opened for storing
        badIndex = 5,   // an object or class reference out of range, or a wrong kind of reference
        badClass = 6,   // an unknown class, or an object of another class than expected
        badSchema = 7,  // a class stored with a schema this program does not read
        bufferFull = 8,
    };

    explicit CArchiveException(int cause = none, LPCSTR lpszArchiveName = nullptr);

    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCSTR lpszArchiveName = nullptr);
