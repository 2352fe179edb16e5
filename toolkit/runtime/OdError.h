#pragma once
// OdError: the exception the toolkit throws. An error is a small value holding
// one error context (shared between copies); the context gives the result code
// and the message. The subclasses differ only in the context they build and in
// their type, so that handlers can catch them apart; all are caught as OdError.

#include "runtime/OdResult.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdErrorContext;
class OdRxClass;

class OdError {
public:
    // A default context with the code (its message comes from the formatter).
    explicit OdError(OdResult code);
    // A user context carrying the text (code eExtendedError).
    explicit OdError(const OdString& description);
    // Holds the given context (a reference is added).
    explicit OdError(OdErrorContext* pContext);
    OdError(const OdError& source);
    OdError& operator=(const OdError& source);
    virtual ~OdError();

    OdResult code() const;
    OdString description() const;
    OdErrorContext* context() const;

private:
    OdSmartPtr<OdErrorContext> m_pContext;
};

class OdError_InvalidIndex : public OdError {
public:
    OdError_InvalidIndex();
};

class OdError_InvalidKey : public OdError {
public:
    OdError_InvalidKey();
};

class OdError_InvalidVariantType : public OdError {
public:
    OdError_InvalidVariantType();
};

// An object is not of the wanted class (code eNotThatKindOfClass); the context
// keeps both class names (empty for a class that has no description).
class OdError_NotThatKindOfClass : public OdError {
public:
    OdError_NotThatKindOfClass(const OdRxClass* pObjectClass, const OdRxClass* pWantedClass);
};

// Builds an OdError from the code and throws it.
[[noreturn]] void throwOdError(OdResult code);
