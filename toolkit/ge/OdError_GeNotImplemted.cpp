/*
 * Wraps a message template in a new context and hands that to the OdError base.
 */
#include "ge/OdError_GeNotImplemted.h"

#include "ge/OdGeNotImplementedAtErrorContext.h"
#include "runtime/OdRxObjectImpl.h"

OdError_GeNotImplemted::OdError_GeNotImplemted(OdGeNotImplementedAtErrorContext* pContext)
    : OdError(pContext)
{
}

OdError_GeNotImplemted makeGeNotImplementedError(const OdString& messageTemplate)
{
    // The smart pointer keeps the context alive until the error has been built from it.
    OdSmartPtr<OdGeNotImplementedAtErrorContext> pContext =
        OdRxObjectImpl<OdGeNotImplementedAtErrorContext>::createObject();
    pContext->setMessageTemplate(messageTemplate);
    return OdError_GeNotImplemted(pContext.get());
}
