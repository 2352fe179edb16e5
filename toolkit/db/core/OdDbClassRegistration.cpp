/*
 * Guards registration with the description pointer itself: null means not registered, so repeated
 * calls in either direction do nothing.
 */
#include "db/core/OdDbClassRegistration.h"

#include "runtime/OdError.h"
#include "runtime/OdRxRegistration.h"

void odDbRegisterClass(OdRxClass*& pDesc, const OdChar* className, OdRxClass* pParent,
                       OdPseudoConstructorType pseudoConstructor)
{
    if (!pDesc)
        pDesc = odrxRegisterClass(className, pParent, pseudoConstructor);
}

void odDbUnregisterClass(OdRxClass*& pDesc)
{
    if (!pDesc)
        return;
    odrxUnregisterClass(pDesc);
    // Without this a later registration would be skipped and desc() would dangle.
    pDesc = nullptr;
}

void odDbThrowNotRegistered()
{
    throw OdError(eNotInitializedYet);
}
