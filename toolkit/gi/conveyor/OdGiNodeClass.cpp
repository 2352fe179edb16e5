/*
 * Fills, empties and reads the class slot of a node interface, throwing an OdError when the slot's
 * state does not fit the call.
 */
#include "gi/conveyor/OdGiNodeClass.h"

#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/OdRxSystemServices.h"

void odgiRegisterNodeClass(OdRxClass*& pSlot, const OdChar* className, OdRxClass* pParent,
                           OdPseudoConstructorType pseudoConstructor)
{
    // The cache pointer can be null, and then the slot alone decides.
    const bool bInDictionary =
        odrxClassDictionaryCache && !odrxClassDictionaryCache->getAt(OdString(className)).isNull();
    if (pSlot || bInDictionary)
        throw OdError(eExtendedError);
    pSlot = odrxRegisterClass(OdString(className), pParent, pseudoConstructor);
}

void odgiUnregisterNodeClass(OdRxClass*& pSlot)
{
    if (!pSlot)
        throw OdError(eNotInitializedYet);
    odrxUnregisterClass(pSlot);
    // With the slot cleared, a second unregistration or a later creation throws.
    pSlot = nullptr;
}

OdRxObjectPtr odgiCreateNodeObject(const OdRxClass* pSlot)
{
    if (!pSlot)
        throw OdError(eNotInitializedYet);
    OdRxObjectPtr pObject = pSlot->create();
    if (pObject.isNull())
        throw OdError_NotThatKindOfClass(nullptr, pSlot);
    return pObject;
}
