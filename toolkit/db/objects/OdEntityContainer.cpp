/*
 * Fills, loads and walks the list of entities an owner keeps. append first moves any pending chain
 * in, checks that the owner's state fits the entries already there, then has makeEntry turn the
 * entity into a stub or a counted pointer. m_bHoldsIds records which kind the list has, and the
 * destructor and newIterator need it to read the untyped entries rightly. While a pending chain is
 * set, newIterator and firstEntityId answer from the chain and not from the entries.
 */
#include "db/objects/OdEntityContainer.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbStub.h"
#include "db/iterators/OdDbObjectIteratorImpl.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbEntity.h"
#include "runtime/OdError.h"

#include <unordered_set>

OdEntityContainer::~OdEntityContainer()
{
    // Stubs carry no reference; only pointer entries got an addRef in makeEntry, which is given
    // back here.
    if (m_bHoldsIds)
        return;
    for (OdPagedList::Position at = m_entries.begin(); at.settle(), at.isValid(); at.next())
        static_cast<OdDbEntity*>(at.entry())->release();
}

bool OdEntityContainer::ownerResident() const
{
    const OdDbObject* pOwner = owner();
    return pOwner && !pOwner->impl()->m_id.isNull();
}

void* OdEntityContainer::makeEntry(OdDbEntity* pEntity)
{
    if (ownerResident())
        return odDbTakeOwnership(owner()->impl(), pEntity).stub();
    pEntity->addRef();
    return pEntity;
}

OdDbObjectId OdEntityContainer::append(OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    if (!m_pendingFirstId.isNull())
        loadChain();
    const bool bResident = ownerResident();
    // Tested before makeEntry, so a refused entity is neither handed to the owner nor referenced.
    // An empty list takes either kind.
    if (!m_entries.isEmpty() && bResident != m_bHoldsIds)
        throw OdError(eNoObjectStub);
    void* pEntry = makeEntry(pEntity);
    m_entries.append(pEntry);
    m_bHoldsIds = bResident;
    return bResident ? OdDbObjectId(static_cast<OdDbStub*>(pEntry)) : OdDbObjectId();
}

void OdEntityContainer::loadChain()
{
    const OdDbObject* pOwner = owner();
    OdDbDatabase* pDb = pOwner ? pOwner->impl()->m_pDatabase : nullptr;
    std::unordered_set<OdDbStub*> loaded;
    bool bCut = false;
    for (OdDbObjectId id = m_pendingFirstId; !id.isNull();) {
        if (id.stubDatabase() != pDb || !loaded.insert(id.stub()).second) {
            bCut = true;  // a loop or a foreign id: the chain is damaged here
            break;
        }
        // Stored before it is opened, so an id that gives no object, or one that is no entity,
        // still ends up in the entries.
        m_entries.append(id.stub());
        m_bHoldsIds = true;
        const OdDbObjectPtr pObject = id.openObject(OdDb::kForRead, true);
        if (!pObject)
            break;
        const OdDbEntityPtr pEntity(pObject);
        if (!hasChainLink(pEntity))
            break;
        id = nextChainEntityId(pEntity);
    }
    if (!m_entries.isEmpty()) {
        const OdPagedList::Position last = m_entries.lastEntry();
        if (!last.isValid())
            throw OdError_InvalidIndex();
        const OdDbObjectId lastId(static_cast<OdDbStub*>(last.entry()));
        // A chain a, b, a recorded as running from a to b loads a and b, and its last entry equals
        // the recorded last id; only bCut shows the damage.
        if ((bCut || lastId != m_pendingLastId) && pDb && pDb->appServices())
            pDb->appServices()->warning(eInvalidInput, pOwner->impl()->m_id);
    }
    m_pCachedObject.release();
    // Cleared only at the end, so an exception above leaves the chain pending.
    m_pendingFirstId.setNull();
    m_pendingLastId.setNull();
}

OdDbObjectIteratorPtr OdEntityContainer::newIterator(bool atBeginning, bool skipErased) const
{
    OdDbObjectIteratorPtr pIter;
    if (!m_pendingFirstId.isNull())
        pIter = newAc15ListIterator(m_pendingFirstId, m_pendingLastId);
    else if (m_bHoldsIds || (m_entries.isEmpty() && ownerResident()))
        pIter = newObjectIterator(&m_entries);
    else
        pIter = newNonDBROObjectIterator(&m_entries);
    pIter->start(atBeginning, skipErased);
    return pIter;
}

OdDbObjectId OdEntityContainer::firstEntityId() const
{
    if (!m_pendingFirstId.isNull())
        return m_pendingFirstId;
    if (!ownerResident())
        return OdDbObjectId();
    const OdDbObjectIteratorPtr pIter = newIterator(true, true);
    return pIter->done() ? OdDbObjectId() : pIter->objectId();
}

void OdEntityContainer::setPendingChain(const OdDbObjectId& firstId, const OdDbObjectId& lastId)
{
    m_pendingFirstId = firstId;
    m_pendingLastId = lastId;
}
