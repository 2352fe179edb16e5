#pragma once
// Error contexts: the reference-counted objects behind OdError. A context knows
// the result code and produces the message on demand; contexts may be chained to
// a previous one. Messages of result codes come from the system services' message
// formatter, so asking for them before the toolkit is initialised throws
// eNotInitializedYet.

#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdErrorContext;
typedef OdSmartPtr<OdErrorContext> OdErrorContextPtr;

class OdErrorContext : public OdRxObject {
public:
    virtual OdString description() const = 0;
    virtual OdResult code() const = 0;
    OdErrorContext* getPreviousError() const { return m_pPreviousError.get(); }

    static OdRxClass* g_pDesc;
    static OdRxClass* desc() { return g_pDesc; }
    OdRxClass* rxClass() const override { return g_pDesc; }
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;

protected:
    void setPreviousError(OdErrorContext* pPrevious) { m_pPreviousError = pPrevious; }

private:
    OdErrorContextPtr m_pPreviousError;
};

// A context for a result code; its message is the formatter's text for the code.
class OdDefaultErrorContext : public OdErrorContext {
public:
    // A new context (count 1).
    static OdSmartPtr<OdDefaultErrorContext> createObject();
    OdSmartPtr<OdDefaultErrorContext> init(OdResult code, OdErrorContext* pPrevious = nullptr);
    OdString description() const override;
    OdResult code() const override { return m_code; }

private:
    OdResult m_code = eOk;
};

// A context that carries its own text (code eExtendedError).
class OdUserErrorContext : public OdErrorContext {
public:
    static OdSmartPtr<OdUserErrorContext> createObject();
    OdSmartPtr<OdUserErrorContext> init(const OdString& description, OdErrorContext* pPrevious = nullptr);
    OdString description() const override { return m_description; }
    OdResult code() const override { return eExtendedError; }

private:
    OdString m_description;
};

// A failed cast: the object's class name and the wanted class name.
class OdError_NotThatKindOfClassContext : public OdErrorContext {
public:
    static OdSmartPtr<OdError_NotThatKindOfClassContext> createObject();
    void setClassNames(const OdString& objectClass, const OdString& wantedClass);
    // Message 803 of the formatter with the two names, the object's class first.
    OdString description() const override;
    OdResult code() const override { return eNotThatKindOfClass; }
    const OdString& objectClassName() const { return m_objectClass; }
    const OdString& wantedClassName() const { return m_wantedClass; }

private:
    OdString m_objectClass;
    OdString m_wantedClass;
};
