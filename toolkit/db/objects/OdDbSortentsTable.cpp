/*
 * Keeps the draw order of a block's entities. An entity sorts by its own handle unless it was
 * given an explicit sort handle, which is kept both per entity and as lists per sort handle.
 * refresh merges the block's entities with those lists into one sorted cache, and indexSortHandles
 * goes the other way, from the cache back to the explicit entries. lowerBound searches the cache
 * and refreshes nothing itself, so the cache and the explicit entries must be in place before it
 * is called.
 */
#include "db/objects/OdDbSortentsTable.h"

#include "db/core/OdDbClassRegistration.h"
#include "db/core/OdDbStubLockTable.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbDictionary.h"
#include "runtime/OdRxObjectImpl.h"

#include <algorithm>

OD_RX_DEFINE_CLASS(OdDbSortentsTable, OdDbObject)

namespace {

OdUInt64 ownHandle(const OdDbObjectId& id)
{
    return OdUInt64(id.getHandle());
}

// The block's entity ids in ascending handle order: ascending runs are found in
// one walk and merged pairwise, stably, so that a block already in handle order
// costs one pass.
std::vector<OdDbObjectId> idsByHandle(const OdDbBlockTableRecord* pBlock)
{
    std::vector<OdDbObjectId> ids;
    std::vector<std::size_t> runStarts;
    for (OdDbObjectIteratorPtr pIter = pBlock->newIterator(true, false); !pIter->done(); pIter->step(true, false)) {
        const OdDbObjectId id = pIter->objectId();
        // A run starts wherever the handle falls: handles 5, 8, 3, 9 give runs starting at 0 and
        // 2. An empty block has no runs and skips the merging.
        if (ids.empty() || ownHandle(id) < ownHandle(ids.back()))
            runStarts.push_back(ids.size());
        ids.push_back(id);
    }
    const auto byHandle = [](const OdDbObjectId& a, const OdDbObjectId& b) { return ownHandle(a) < ownHandle(b); };
    // Each pass about halves the number of runs. With starts 0, 2, 5 and 7 ids, the first pass
    // merges 0 to 5 and carries the run at 5 over; the second merges 0 to 7.
    while (runStarts.size() > 1) {
        std::vector<std::size_t> merged;
        for (std::size_t r = 0; r < runStarts.size(); r += 2) {
            merged.push_back(runStarts[r]);
            if (r + 1 < runStarts.size()) {
                const std::size_t end = r + 2 < runStarts.size() ? runStarts[r + 2] : ids.size();
                std::inplace_merge(ids.begin() + std::ptrdiff_t(runStarts[r]), ids.begin() + std::ptrdiff_t(runStarts[r + 1]),
                                   ids.begin() + std::ptrdiff_t(end), byHandle);
            }
        }
        runStarts.swap(merged);
    }
    return ids;
}

}  // namespace

// Takes the entity out of the list of one sort handle only; its entry in m_sortHandleOf stays. A
// list that becomes empty is erased with its key, and a sort handle without a list is ignored.
void OdDbSortentsTableImpl::dropFromList(const OdDbObjectId& entityId, OdUInt64 sortHandle)
{
    const auto node = m_entitiesAt.find(sortHandle);
    if (node == m_entitiesAt.end())
        return;
    node->second.remove(entityId);
    if (node->second.empty())
        m_entitiesAt.erase(node);
}

void OdDbSortentsTableImpl::setSortHandle(const OdDbObjectId& entityId, OdUInt64 sortHandle)
{
    const OdUInt64 key = ownHandle(entityId);
    const auto old = m_sortHandleOf.find(key);
    // The entity has to leave its old list first, or it would stand in two lists and be drawn into
    // the cache twice.
    if (old != m_sortHandleOf.end())
        dropFromList(old->second.entityId, old->second.sortHandle);
    // The new entry goes to the end, behind entities given the same sort handle earlier.
    m_entitiesAt[sortHandle].push_back(entityId);
    m_sortHandleOf[key] = Explicit{entityId, sortHandle};
}

// Climbs two owners, from the table to its dictionary and from there to the block record. The id
// is remembered only when that second owner really is a block record; otherwise the climb is
// repeated on the next call.
OdDbObjectId OdDbSortentsTableImpl::blockId()
{
    if (m_blockId.isValid())
        return m_blockId;
    const OdDbObjectId ownerId = this->ownerId();
    const OdDbObjectPtr pOwner = ownerId.openObject();
    if (!pOwner)
        return m_blockId;
    const OdDbObjectId dictOwnerId = OdDbDictionaryPtr(pOwner)->ownerId();
    if (!dictOwnerId.isNull() && OdDbBlockTableRecord::query(dictOwnerId.openObject().get()))
        m_blockId = dictOwnerId;
    return m_blockId;
}

void OdDbSortentsTableImpl::refresh()
{
    StubLockGuard lock(m_id.stub(), m_pDatabase);
    // Tested under the lock, so a caller that had to wait finds the finished cache and leaves. A
    // filled cache is never rebuilt here; changed sort handles show only after it has been
    // emptied.
    if (!m_sortedCache.empty())
        return;
    const OdDbBlockTableRecordPtr pBlock(blockId().safeOpenObject());
    const std::vector<OdDbObjectId> ids = idsByHandle(pBlock);
    if (ids.empty())
        return;

    // Which collected entities have explicit sort handles; explicit entries of
    // entities no longer in the block leave their lists (but keep their handles).
    std::vector<char> flagged(ids.size(), 0);
    std::size_t i = 0;
    // Both sequences ascend by own handle, so one index moves forward through ids for all explicit
    // entries. dropFromList changes only the lists, not the map being walked.
    for (const auto& [key, entry] : m_sortHandleOf) {
        while (i < ids.size() && ownHandle(ids[i]) < key)
            ++i;
        if (i < ids.size() && ownHandle(ids[i]) == key)
            flagged[i] = 1;
        else
            dropFromList(entry.entityId, entry.sortHandle);
    }

    m_sortedCache.reserve(ids.size());
    auto node = m_entitiesAt.begin();
    std::size_t k = 0;
    const auto appendNode = [&] {
        for (const OdDbObjectId& id : node->second) {
            if (id.isValid())
                m_sortedCache.push_back(SortEntry{node->first, id});
        }
        ++node;
    };
    // Merges two ascending sequences. With entities 10, 20 and 30, where 30 has sort handle 10,
    // entity 10 goes first because a tie favours the entity's own handle, then 30 from the list at
    // 10, then 20; the flagged 30 is skipped when its own handle comes up.
    while (k < ids.size() && node != m_entitiesAt.end()) {
        if (ownHandle(ids[k]) <= node->first) {
            if (!flagged[k])
                m_sortedCache.push_back(SortEntry{ownHandle(ids[k]), ids[k]});
            ++k;
        } else {
            appendNode();
        }
    }
    for (; k < ids.size(); ++k) {
        if (!flagged[k])
            m_sortedCache.push_back(SortEntry{ownHandle(ids[k]), ids[k]});
    }
    while (node != m_entitiesAt.end())
        appendNode();
}

void OdDbSortentsTableImpl::indexSortHandles()
{
    if (m_bHandlesIndexed)
        return;
    StubLockGuard lock(m_id.stub(), m_pDatabase);
    for (const SortEntry& entry : m_sortedCache) {
        // An entry that sorts by its own handle needs no explicit record, as lowerBound falls back
        // to that handle. setSortHandle takes no lock itself and does not touch the cache being
        // walked.
        if (entry.sortHandle != ownHandle(entry.entityId))
            setSortHandle(entry.entityId, entry.sortHandle);
    }
    m_bHandlesIndexed = true;
}

// Gives the first position with the entity's sort handle, not necessarily the entity's own. In the
// order 10, 30, 20 with sort handles 10, 10, 20, asking for 30 gives 0 although it stands at 1, so
// a caller must step on through equal handles. The result is the cache size when no entry sorts
// that high.
std::size_t OdDbSortentsTableImpl::lowerBound(const OdDbObjectId& id) const
{
    const auto known = m_sortHandleOf.find(ownHandle(id));
    const OdUInt64 sortHandle = known != m_sortHandleOf.end() ? known->second.sortHandle : ownHandle(id);
    const auto at = std::lower_bound(m_sortedCache.begin(), m_sortedCache.end(), sortHandle,
                                     [](const SortEntry& e, OdUInt64 h) { return e.sortHandle < h; });
    return std::size_t(at - m_sortedCache.begin());
}

OdDbSortentsTable::OdDbSortentsTable() : OdDbObject(new OdDbSortentsTableImpl) {}

OdSmartPtr<OdDbSortentsTable> OdDbSortentsTable::createObject()
{
    return odDbCreateObject<OdDbSortentsTable>();
}

OdDbObjectId OdDbSortentsTable::blockId() const
{
    assertReadEnabled();
    // Needs only read access, although the implementation may store the id it finds.
    return sortentsImpl()->blockId();
}

void OdDbSortentsTable::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSortentsTable", OdDbObject::desc(), &odDbNewInstance<OdDbSortentsTable>);
}

void OdDbSortentsTable::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
