/*
 * Answers requests for section geometry from a two-level cache and generates what is missing. A
 * request finds the section's entry, reduces the drawable path to a list of ids, and looks that
 * list up in the entry, where the first request for a key calls the manager and later ones get the
 * same record.
 */
#include "present/OdGiSectionGeometryMapImpl.h"

#include "gi/clip/OdGiPathNode.h"
#include "ge/OdGeMatrix3d.h"
#include "runtime/OdThreadedLock.h"
#include "present/OdGiSectionGeometryManagerImpl.h"
#include "runtime/OdRxObjectImpl.h"

OdGiSectionGeometryMapPtr OdGiSectionGeometryMapImpl::createObject(const OdGiSectionGeometryManager* pManager)
{
    return OdRxObjectImpl<OdGiSectionGeometryMapImpl, OdGiSectionGeometryMap>::createObject(pManager);
}

OdGiSectionGeometryMapImpl::OdGiSectionGeometryMapImpl(const OdGiSectionGeometryManager* pManager)
    : m_pManager(pManager)
{
}

OdGiSectionGeometryMapImpl::~OdGiSectionGeometryMapImpl()
{
    clear();
}

void OdGiSectionGeometryMapImpl::clear()
{
    // Records handed out earlier are destroyed here, so callers must not keep them across a clear.
    OdThreadedLock lock(m_lock);
    m_persistent.clear();
    m_transient.clear();
}

OdGiSectionGeometryMapImpl::SectionEntry& OdGiSectionGeometryMapImpl::entryOf(const OdRxObject* pSection)
{
    OdThreadedLock lock(m_lock);
    OdDbStub* persistentId = odgiPersistentSectionId(pSection);
    // Indexing inserts a null pointer for a new section, filled just below. The entry itself is on
    // the heap, so the returned reference survives later insertions into the map.
    std::unique_ptr<SectionEntry>& pEntry = persistentId ? m_persistent[persistentId] : m_transient[pSection];
    if (!pEntry)
        pEntry = std::make_unique<SectionEntry>();
    return *pEntry;
}

template <class Key>
OdGiSectionGeometry* OdGiSectionGeometryMapImpl::lookUp(std::map<Key, std::unique_ptr<Slot>>& slots, const Key& key,
                                                        OdMutexPtr& entryLock, const OdRxObject* pSection,
                                                        const OdRxObject* pEntity, const OdGeMatrix3d& transform)
{
    OdThreadedLock lockEntry(entryLock);
    const auto found = slots.find(key);
    if (found != slots.end()) {
        Slot& slot = *found->second;
        // Released before waiting, so that requests for other entities are not held up by this
        // one.
        lockEntry.unlock();
        // Waits here while another thread still generates this record.
        OdThreadedLock lockSlot(slot.lock);
        return slot.pRecord.get();
    }
    auto pNewSlot = std::make_unique<Slot>();
    Slot& slot = *pNewSlot;
    // Locked before the slot becomes visible in the map; otherwise another thread could read the
    // still empty record as a failure.
    OdThreadedLock lockSlot(slot.lock);
    slots.emplace(key, std::move(pNewSlot));
    lockEntry.unlock();
    auto pRecord = std::make_unique<OdGiSectionGeometry>();
    // A null manager, a false result or an exception leaves the record null, and later requests
    // then return null too.
    if (m_pManager && m_pManager->generateSectionGeometry(pSection, pEntity, transform, *pRecord, false))
        slot.pRecord = std::move(pRecord);
    return slot.pRecord.get();
}

OdGiSectionGeometry* OdGiSectionGeometryMapImpl::sectionGeometry(const OdRxObject* pSection,
                                                                 const OdGiPathNode* pPath,
                                                                 const OdRxObject* pEntity,
                                                                 const OdGeMatrix3d& transform)
{
    SectionEntry& entry = entryOf(pSection);
    IdPath path;
    if (pPath && pPath->parent()) {
        // Walks from leaf to root, inserting at the front, and stops at the first node without an
        // id: a above a node lacking one gives {a}, a leaf lacking one gives an empty path.
        for (const OdGiPathNode* pNode = pPath; pNode; pNode = pNode->parent()) {
            OdDbStub* id = pNode->persistentDrawableId();
            if (!id)
                break;
            path.insert(path.begin(), id);
        }
    } else if (pPath && pPath->persistentDrawableId()) {
        path.push_back(pPath->persistentDrawableId());
    }
    if (path.empty())
        return nullptr;
    if (path.size() == 1)
        return lookUp(entry.singles, path.front(), entry.singleLock, pSection, pEntity, transform);
    return lookUp(entry.paths, path, entry.pathLock, pSection, pEntity, transform);
}
