#pragma once
// OdDbBaseLongTransactionPEImpl: the database's answer to
// OdDbBaseLongTransactionPE for long transactions (OdDbLongTransaction;
// another class throws OdError_NotThatKindOfClass). Stateless; one static
// instance is attached to the class when the presentation layer registers.

#include "db/core/OdDbBaseLongTransactionPE.h"

class OdDbBaseLongTransactionPEImpl : public OdDbBaseLongTransactionPE {
public:
    // The id the transaction keeps.
    OdDbStub* transactionId(const OdRxObject* pObject) const override;
    // Unless bIncludeErased, an entry marked removed or an erased object is not in it.
    bool isInWorkSet(const OdRxObject* pObject, OdDbStub* id, bool bIncludeErased) const override;
    // A started walk of the work set: bFirst includes entries marked removed,
    // bSecond secondary entries.
    OdSmartPtr<OdRxIterator> newWorkSetIterator(const OdRxObject* pObject, bool bFirst,
                                               bool bSecond) const override;
    OdUInt64 ownerOf(OdDbStub* id) const override;
    OdInt32 objectOperation(OdRxObject* pObject) const override;
};

// The handle of the owner kept in an id's stub; 0 for a null id or no owner.
// The database extension answers its owner question with the same body.
OdUInt64 odDbStubOwnerHandle(OdDbStub* id);
