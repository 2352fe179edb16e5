#pragma once
// OdDbBaseLongTransactionPE: what the graphics system reads of a long
// transaction, given as a toolkit object. Declared for the graphics side, which calls it; until the presentation
// layer registers an implementation every operation throws OdError code 3.

#include "runtime/OdRxObject.h"

class OdDbStub;
class OdRxIterator;

class OdDbBaseLongTransactionPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbBaseLongTransactionPE)

    virtual OdDbStub* transactionId(const OdRxObject* pObject) const;
    virtual bool isInWorkSet(const OdRxObject* pObject, OdDbStub* id, bool bIncludeErased) const;
    virtual OdSmartPtr<OdRxIterator> newWorkSetIterator(const OdRxObject* pObject, bool bFirst, bool bSecond) const;
    virtual OdUInt64 ownerOf(OdDbStub* id) const;
    virtual OdInt32 objectOperation(OdRxObject* pObject) const;

    // OdError 313 when registered already, 255 when not registered.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbBaseLongTransactionPE> OdDbBaseLongTransactionPEPtr;
