/*
 * Answers questions about a long transaction by casting the generic object to OdDbLongTransaction
 * on each such call and forwarding to it. ownerOf works from an id alone, and objectOperation runs
 * the body it shares with the block reference extension, so neither makes that cast.
 */
#include "present/OdDbBaseLongTransactionPEImpl.h"

#include "db/core/OdDbStub.h"
#include "db/objects/OdDbLongTransaction.h"
#include "present/OdDbBlockPEImpls.h"
#include "present/OdDbIteratorWrappers.h"

namespace {

// The smart pointer's constructor checks the class and holds a reference until the caller's
// expression ends. It takes a non-const object, hence the const_cast.
OdDbLongTransactionPtr transactionOf(const OdRxObject* pObject)
{
    return OdDbLongTransactionPtr(const_cast<OdRxObject*>(pObject));
}

}  // namespace

OdUInt64 odDbStubOwnerHandle(OdDbStub* id)
{
    return odDbStubHandle(odDbStubOwner(id));
}

OdDbStub* OdDbBaseLongTransactionPEImpl::transactionId(const OdRxObject* pObject) const
{
    return transactionOf(pObject)->firstId();
}

bool OdDbBaseLongTransactionPEImpl::isInWorkSet(const OdRxObject* pObject, OdDbStub* id,
                                                bool bIncludeErased) const
{
    return transactionOf(pObject)->workSetHas(OdDbObjectId(id), bIncludeErased);
}

OdSmartPtr<OdRxIterator> OdDbBaseLongTransactionPEImpl::newWorkSetIterator(const OdRxObject* pObject, bool bFirst,
                                                                          bool bSecond) const
{
    const OdDbLongTransWorkSetIteratorPtr pInner = transactionOf(pObject)->newWorkSetIterator(bFirst, bSecond);
    return LongTransWorkSetIteratorWrapper::createObject(pInner);
}

OdUInt64 OdDbBaseLongTransactionPEImpl::ownerOf(OdDbStub* id) const
{
    return odDbStubOwnerHandle(id);
}

OdInt32 OdDbBaseLongTransactionPEImpl::objectOperation(OdRxObject* pObject) const
{
    return odDbPresentObjectOperation(pObject);
}
