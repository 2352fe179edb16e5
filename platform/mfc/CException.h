// The framework's exceptions. They are allocated on the heap and thrown by pointer; whoever
// catches one ends it with Delete() (TRY/CATCH below do that at END_CATCH unless the block
// rethrows with THROW_LAST). An exception built on the stack (auto-delete false) is not deleted.
//
// CException and the simple exceptions that carry no data beyond their kind live here;
// CFileException and CArchiveException have their own headers.
#pragma once

#include "CObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

    // Deletes a heap exception; does nothing to one that must not be deleted.
    void Delete();

    // Copies the text for the user into lpszError (at most nMaxError bytes, null-terminated).
    // FALSE when the exception has no text.
    virtual BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
    // Shows the text in a message box (or the string nMessageID when there is no text).
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) const;

protected:
    BOOL m_bAutoDelete = TRUE;
};

// An exception whose text is one fixed message.
class CSimpleException : public CException {
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() = default;
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

protected:
    virtual LPCSTR GetMessageText() const = 0;
};

class CMemoryException : public CSimpleException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCSTR GetMessageText() const override { return "Out of memory."; }
};

class CNotSupportedException : public CSimpleException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCSTR GetMessageText() const override { return "Unsupported operation was attempted."; }
};

class CResourceException : public CSimpleException {
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() = default;
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCSTR GetMessageText() const override { return "A required resource was unavailable."; }
};

// Thrown after the user has already been told what went wrong: it stops an operation silently.
class CUserException : public CSimpleException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
    explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCSTR GetMessageText() const override { return ""; }
};

// An argument out of range, such as an index past the end of a collection.
class CInvalidArgException : public CSimpleException {
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() = default;
    explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCSTR GetMessageText() const override { return "Encountered an improper argument."; }
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowUserException();

// Always-on checks, in every build (ASSERT is a debug check and compiles to nothing here): an
// invariant whose breach would corrupt a file or memory raises CInvalidArgException instead.
#define ENSURE(cond)                                    \
    do {                                                \
        if (!(cond)) ::AfxThrowInvalidArgException();   \
    } while (0)
#define ENSURE_ARG(cond) ENSURE(cond)

// Deletes the caught exception when the handler ends, unless the handler rethrew it.
class AfxExceptionDeleter {
public:
    explicit AfxExceptionDeleter(CException* e) : m_e(e) {}
    ~AfxExceptionDeleter() {
        if (m_e != nullptr) m_e->Delete();
    }
    AfxExceptionDeleter(const AfxExceptionDeleter&) = delete;
    AfxExceptionDeleter& operator=(const AfxExceptionDeleter&) = delete;
    void Release() { m_e = nullptr; }

private:
    CException* m_e;
};

// The framework's exception macros over C++ exceptions.
#define TRY try
#define CATCH(class_name, e) \
    catch (class_name * e) { \
        AfxExceptionDeleter afxExceptionDeleter(e);
#define AND_CATCH(class_name, e) \
    }                            \
    catch (class_name * e) {     \
        AfxExceptionDeleter afxExceptionDeleter(e);
#define END_CATCH }
#define CATCH_ALL(e) CATCH(CException, e)
#define AND_CATCH_ALL(e) AND_CATCH(CException, e)
#define END_CATCH_ALL }
#define THROW(e) throw e
#define THROW_LAST()                   \
    do {                               \
        afxExceptionDeleter.Release(); \
        throw;                         \
    } while (0)
