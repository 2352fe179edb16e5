/*
 * Ties a thrown error to the context that describes it. The constructors create and fill a context
 * or take one ready made, and the error keeps a counted reference; code() and description() pass
 * the question on to it. The functions at the end build an error and throw it at once.
 */
#include "runtime/OdError.h"

#include "runtime/OdErrorContext.h"
#include "runtime/OdRxClass.h"

namespace {

OdString classNameOf(const OdRxClass* pClass)
{
    return pClass ? pClass->name() : OdString();
}

}  // namespace

OdError::OdError(OdResult code) : m_pContext(OdDefaultErrorContext::createObject()->init(code)) {}

OdError::OdError(const OdString& description)
    : m_pContext(OdUserErrorContext::createObject()->init(description))
{
}

OdError::OdError(OdErrorContext* pContext) : m_pContext(pContext) {}

OdError::OdError(const OdError& source) = default;

OdError& OdError::operator=(const OdError& source) = default;

OdError::~OdError() = default;

OdResult OdError::code() const
{
    // An error built from a null context reports eOk, and its description is empty.
    return m_pContext ? m_pContext->code() : eOk;
}

OdString OdError::description() const
{
    return m_pContext ? m_pContext->description() : OdString();
}

OdErrorContext* OdError::context() const
{
    return m_pContext.get();
}

OdError_InvalidIndex::OdError_InvalidIndex() : OdError(eInvalidIndex) {}

OdError_InvalidKey::OdError_InvalidKey() : OdError(eInvalidKey) {}

OdError_InvalidVariantType::OdError_InvalidVariantType() : OdError(eInvalidVariantType) {}

namespace {

OdErrorContext* notThatKindOfClassContext(const OdRxClass* pObjectClass, const OdRxClass* pWantedClass)
{
    OdSmartPtr<OdError_NotThatKindOfClassContext> p = OdError_NotThatKindOfClassContext::createObject();
    p->setClassNames(classNameOf(pObjectClass), classNameOf(pWantedClass));
    // The error adds its own reference; the one handed out here is dropped below.
    return p.detach();
}

}  // namespace

// The temporary pointer takes over the detached reference and lives until the base constructor has
// run, so the context stays alive until the error holds its own reference.
OdError_NotThatKindOfClass::OdError_NotThatKindOfClass(const OdRxClass* pObjectClass,
                                                       const OdRxClass* pWantedClass)
    : OdError(OdErrorContextPtr(notThatKindOfClassContext(pObjectClass, pWantedClass), kOdRxObjAttach).get())
{
}

void throwOdError(OdResult code)
{
    throw OdError(code);
}

void odThrowNotThatKindOfClass(const OdRxObject* pObject, const OdRxClass* pWanted)
{
    // A null object is treated as having no class, so its class name in the context is empty.
    throw OdError_NotThatKindOfClass(pObject ? pObject->rxClass() : nullptr, pWanted);
}
