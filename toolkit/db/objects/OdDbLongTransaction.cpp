/*
 * Answers questions about a long transaction's work set, by iterator or by single id, and finds
 * the manager service in the system registry. Each query passes the read guard before it reads the
 * implementation object. The iterator class is registered and unregistered along with the
 * transaction class.
 */
#include "db/objects/OdDbLongTransaction.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/iterators/OdDbLongTransWorkSetIterator.h"
#include "runtime/OdRxDictionary.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

OD_RX_DEFINE_CLASS(OdDbLongTransaction, OdDbObject)

const OdChar odLongTransactionManagerName[] = u"OdApLongTransactionManager";

OdDbLongTransaction::OdDbLongTransaction() : OdDbObject(new OdDbLongTransactionImpl) {}

OdSmartPtr<OdDbLongTransaction> OdDbLongTransaction::createObject()
{
    return odDbCreateObject<OdDbLongTransaction>();
}

OdDbLongTransWorkSetIteratorPtr OdDbLongTransaction::newWorkSetIterator(bool includeRemoved,
                                                                         bool includeSecondary) const
{
    assertReadEnabled();
    // The iterator gets the address of the live map, not a copy, which is why the transaction must
    // outlive it. Attaching lets the smart pointer take over the new object's first reference
    // without adding another.
    OdDbLongTransWorkSetIteratorPtr pIter(
        new OdRxObjectImpl<OdDbLongTransWorkSetIteratorImpl>(&longTransImpl()->m_workSet), kOdRxObjAttach);
    pIter->start(includeRemoved, includeSecondary);
    return pIter;
}

bool OdDbLongTransaction::workSetHas(const OdDbObjectId& id, bool includeErased) const
{
    assertReadEnabled();
    const OdDbLongTransactionImpl::WorkSet& workSet = longTransImpl()->m_workSet;
    const auto entry = workSet.find(id);
    if (entry == workSet.end())
        return false;
    // Removal is a flag of the entry, erasure a state of the object, so both are asked. Flags 0x3
    // (primary and removed) give 0x3 & 0x2 = 0x2, and the id is refused.
    if (!includeErased && ((entry->second & OdDbLongTransactionImpl::kRemoved) || id.isErased()))
        return false;
    return true;
}

OdDbObjectId OdDbLongTransaction::firstId() const
{
    assertReadEnabled();
    return longTransImpl()->m_firstId;
}

void OdDbLongTransaction::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbLongTransaction", OdDbObject::desc(), &odDbNewInstance<OdDbLongTransaction>);
    OdDbLongTransWorkSetIterator::rxInit();
}

void OdDbLongTransaction::rxUninit()
{
    // Undone in the reverse order of rxInit.
    OdDbLongTransWorkSetIterator::rxUninit();
    odDbUnregisterClass(g_pDesc);
}

OdRxObject* longTransactionManager()
{
    OdRxDictionary* pRegistry = odrxSysRegistry();
    if (!pRegistry)
        return nullptr;
    // The registry keeps its reference: the caller gets none.
    return pRegistry->getAt(odLongTransactionManagerName).get();
}
