/*
 * Implements the contexts that errors carry: one for a result code, one for a given text and one
 * for a pair of class names. Each is created first and filled afterwards, by init() or
 * setClassNames(). Texts from the message formatter are put together when description() is called,
 * not when the error is made.
 */
#include "runtime/OdErrorContext.h"

#include "runtime/OdRxClass.h"
#include "runtime/OdRxMessageFormatter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

namespace {

// Message number of the failed-cast text (object class name, wanted class name).
constexpr OdUInt32 kNotThatKindOfClassMessage = 803;

}  // namespace

OdRxClass* OdErrorContext::g_pDesc = nullptr;

OdRxObjectPtr OdErrorContext::queryExtension(const OdRxClass* pProtocolClass) const
{
    // A result from odrxOwnExtension() wins; the base class is asked only when there is none.
    OdRxObjectPtr pResult = odrxOwnExtension(this, g_pDesc, pProtocolClass);
    if (pResult)
        return pResult;
    return OdRxObject::queryExtension(pProtocolClass);
}

OdSmartPtr<OdDefaultErrorContext> OdDefaultErrorContext::createObject()
{
    return OdRxObjectImpl<OdDefaultErrorContext>::createObject();
}

OdSmartPtr<OdDefaultErrorContext> OdDefaultErrorContext::init(OdResult code, OdErrorContext* pPrevious)
{
    m_code = code;
    setPreviousError(pPrevious);
    // The returned pointer holds a reference, so in createObject()->init(code) the context
    // outlives the temporary pointer that createObject() gave.
    return OdSmartPtr<OdDefaultErrorContext>(this);
}

OdString OdDefaultErrorContext::description() const
{
    return odrxMessageFormatter()->formatMessageV(OdUInt32(m_code), nullptr, 0);
}

OdSmartPtr<OdUserErrorContext> OdUserErrorContext::createObject()
{
    return OdRxObjectImpl<OdUserErrorContext>::createObject();
}

OdSmartPtr<OdUserErrorContext> OdUserErrorContext::init(const OdString& description, OdErrorContext* pPrevious)
{
    m_description = description;
    setPreviousError(pPrevious);
    return OdSmartPtr<OdUserErrorContext>(this);
}

OdSmartPtr<OdError_NotThatKindOfClassContext> OdError_NotThatKindOfClassContext::createObject()
{
    return OdRxObjectImpl<OdError_NotThatKindOfClassContext>::createObject();
}

void OdError_NotThatKindOfClassContext::setClassNames(const OdString& objectClass, const OdString& wantedClass)
{
    // The names are kept as text, so building the message later needs no class description.
    m_objectClass = objectClass;
    m_wantedClass = wantedClass;
}

OdString OdError_NotThatKindOfClassContext::description() const
{
    return odrxMessageFormatter()->formatMessage(kNotThatKindOfClassMessage, m_objectClass, m_wantedClass);
}
