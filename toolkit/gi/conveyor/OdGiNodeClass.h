#pragma once
// The run-time class pattern of the conveyor's node interfaces, written once for
// all of them. Each interface keeps its description in one global slot (its
// g_pDesc) that its rxInit fills and its rxUninit clears:
// - odgiRegisterNodeClass: a slot already filled, or a name already in the class
//   dictionary, throws OdError 313 (eExtendedError); else the class is registered
//   with the given parent and pseudo-constructor (null for an abstract interface,
//   whose creation then throws OdError 4, eNotApplicable);
// - odgiUnregisterNodeClass: an empty slot throws OdError 255 (eNotInitializedYet);
// - odgiCreateNode: an empty slot throws 255; else the class's pseudo-constructor
//   makes the object, and one not of the interface throws
//   OdError_NotThatKindOfClass (the object is released);
// - odgiNodePseudoConstructor: a new heap object with one reference; allocation
//   failure throws std::bad_alloc.

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"

void odgiRegisterNodeClass(OdRxClass*& pSlot, const OdChar* className, OdRxClass* pParent,
                           OdPseudoConstructorType pseudoConstructor);
void odgiUnregisterNodeClass(OdRxClass*& pSlot);
// The object made by the class in the slot (throws as above).
OdRxObjectPtr odgiCreateNodeObject(const OdRxClass* pSlot);

template <class TInterface>
OdSmartPtr<TInterface> odgiCreateNode()
{
    OdRxObjectPtr pObject = odgiCreateNodeObject(TInterface::desc());
    OdRxObjectPtr pInterface = pObject->queryExtension(TInterface::desc());
    if (pInterface.isNull())
        throw OdError_NotThatKindOfClass(pObject->rxClass(), TInterface::desc());
    return OdSmartPtr<TInterface>(static_cast<TInterface*>(pInterface.detach()), kOdRxObjAttach);
}

template <class TImpl, class TInterface>
OdRxObjectPtr odgiNodePseudoConstructor()
{
    return OdRxObjectPtr(OdRxObjectImpl<TImpl, TInterface>::createObject());
}
