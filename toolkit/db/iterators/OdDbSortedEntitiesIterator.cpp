/*
 * Walks a block's entities by an index into the sorted cache that the draw-order table keeps. The
 * cache is read afresh on every call and not copied, so a refresh of the table by anyone else can
 * change what the index stands for. start and seekFrom refresh the table and record a direction
 * and skip flag, which later seeks reuse.
 */
#include "db/iterators/OdDbSortedEntitiesIterator.h"

#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbEntity.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

const std::vector<OdDbSortentsTableImpl::SortEntry>& OdDbSortedEntitiesIterator::cache() const
{
    return m_pTable->sortentsImpl()->m_sortedCache;
}

void OdDbSortedEntitiesIterator::position(bool forward, bool skipErased)
{
    const auto& entries = cache();
    const OdInt64 n = OdInt64(entries.size());
    // The index is signed so that it can run off the front: -1 and n both count as done.
    while (m_nCurrent >= 0 && m_nCurrent < n) {
        const OdDbObjectId id = entries[std::size_t(m_nCurrent)].entityId;
        if (!id.isNull() && (!skipErased || !id.isErased()))
            return;
        m_nCurrent += forward ? 1 : -1;
    }
}

void OdDbSortedEntitiesIterator::start(bool atBeginning, bool skipErased)
{
    // The refresh comes first because the size read next depends on it. An empty cache gives index
    // 0 or -1, both done.
    m_pTable->sortentsImpl()->refresh();
    m_nCurrent = atBeginning ? 0 : OdInt64(cache().size()) - 1;
    m_bForward = atBeginning;
    m_bSkipErased = skipErased;
    position(m_bForward, m_bSkipErased);
}

bool OdDbSortedEntitiesIterator::done() const
{
    return m_nCurrent < 0 || m_nCurrent >= OdInt64(cache().size());
}

OdDbObjectId OdDbSortedEntitiesIterator::objectId() const
{
    return done() ? OdDbObjectId() : cache()[std::size_t(m_nCurrent)].entityId;
}

OdDbEntityPtr OdDbSortedEntitiesIterator::entity(OdDb::OpenMode mode, bool openErasedEntity)
{
    const OdDbObjectPtr pObject = objectId().openObject(mode, openErasedEntity);
    return pObject ? OdDbEntityPtr(pObject) : OdDbEntityPtr();
}

void OdDbSortedEntitiesIterator::step(bool forward, bool skipErased)
{
    if (done())
        return;
    // The recorded direction and flag are left alone, so a later seek still follows the last start
    // or seekFrom.
    m_nCurrent += forward ? 1 : -1;
    position(forward, skipErased);
}

bool OdDbSortedEntitiesIterator::seek(const OdDbEntity* pEntity)
{
    if (!pEntity)
        throw OdError(eNullObjectPointer);
    return seek(pEntity->objectId());
}

bool OdDbSortedEntitiesIterator::seek(const OdDbObjectId& id)
{
    if (id.isNull()) {
        m_nCurrent = 0;
    } else {
        OdDbSortentsTableImpl* pImpl = m_pTable->sortentsImpl();
        pImpl->indexSortHandles();
        // The bound can equal the cache size, which leaves the iterator done although the answer
        // is true.
        m_nCurrent = OdInt64(pImpl->lowerBound(id));
    }
    // If the entry found is null or erased and to be skipped, the move goes in the recorded
    // direction.
    position(m_bForward, m_bSkipErased);
    return true;
}

bool OdDbSortedEntitiesIterator::seekFrom(const OdDbObjectId& id, bool forward, bool skipErased)
{
    m_pTable->sortentsImpl()->refresh();
    m_bForward = forward;
    m_bSkipErased = skipErased;
    return seek(id);
}

OdDbObjectIteratorPtr newSortedEntitiesIterator(OdDbSortentsTable* pTable, const OdDbBlockTableRecord* pBlock,
                                                bool atBeginning, bool skipErased)
{
    OdSmartPtr<OdDbSortedEntitiesIterator> pIter(new OdRxObjectImpl<OdDbSortedEntitiesIterator>(pTable),
                                                 kOdRxObjAttach);
    // The block's id is set before start, because start refreshes the table.
    pTable->sortentsImpl()->m_blockId = pBlock->objectId();
    pIter->start(atBeginning, skipErased);
    return OdDbObjectIteratorPtr(pIter.get());
}
