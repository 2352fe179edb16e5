/*
 * Answers one class's step of a cast from its description and reports through bAskParent whether
 * the parent should be asked next.
 */
#include "runtime/OdGiInterfaceClass.h"

OdRxObjectPtr odGiQueryOwnExtension(const OdRxObject* pThis, const OdRxClass* pOwnDesc,
                                    const OdRxClass* pProtocolClass, bool& bAskParent)
{
    bAskParent = false;
    if (!pOwnDesc || !pProtocolClass)
        return OdRxObjectPtr();
    if (pProtocolClass == pOwnDesc)
        return OdRxObjectPtr(const_cast<OdRxObject*>(pThis));
    OdRxObjectPtr pExtension = pOwnDesc->getExtension(pProtocolClass);
    // Only a missing extension sends the caller on to the parent.
    bAskParent = pExtension.isNull();
    return pExtension;
}
