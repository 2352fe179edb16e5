#pragma once
// OdGiSectionGeometryMapImpl: the cache of section geometry, per section and per
// entity path. Persistent sections are keyed by their id, transient ones by
// their address; inside a section, a path of one id has its slot among the
// single ids, a longer path (root first) among the paths. A slot keeps the
// generated record, or null once generation failed: that is not retried until
// clear. The map owns its entries, slots and records.
//
// Locks (the map's, each entry's two, each slot's) are created and taken only
// while two or more toolkit threads run. Order: map, then entry, then slot; the
// entry is released before generation, and the slot's lock is held through it,
// so a second request for the same entity waits for the first.

#include "gi/context/OdGiSectionGeometryManager.h"
#include "runtime/OdMutex.h"

#include <map>
#include <memory>
#include <vector>

class OdGiSectionGeometryMapImpl : public OdGiSectionGeometryMap {
public:
    // A heap map (one reference) whose generation goes to pManager.
    static OdGiSectionGeometryMapPtr createObject(const OdGiSectionGeometryManager* pManager);

    explicit OdGiSectionGeometryMapImpl(const OdGiSectionGeometryManager* pManager = nullptr);
    ~OdGiSectionGeometryMapImpl() override;
    OdGiSectionGeometryMapImpl(const OdGiSectionGeometryMapImpl&) = delete;
    OdGiSectionGeometryMapImpl& operator=(const OdGiSectionGeometryMapImpl&) = delete;

    OdGiSectionGeometry* sectionGeometry(const OdRxObject* pSection, const OdGiPathNode* pPath,
                                         const OdRxObject* pEntity, const OdGeMatrix3d& transform) override;
    void clear() override;

    const OdGiSectionGeometryManager* manager() const { return m_pManager; }
    // How many sections have an entry, persistent and transient.
    size_t sectionCount() const { return m_persistent.size() + m_transient.size(); }

private:
    struct Slot {
        OdMutexPtr lock;
        std::unique_ptr<OdGiSectionGeometry> pRecord;
    };
    typedef std::vector<OdDbStub*> IdPath;
    struct SectionEntry {
        std::map<OdDbStub*, std::unique_ptr<Slot>> singles;
        std::map<IdPath, std::unique_ptr<Slot>> paths;
        OdMutexPtr singleLock;
        OdMutexPtr pathLock;
    };

    SectionEntry& entryOf(const OdRxObject* pSection);
    template <class Key>
    OdGiSectionGeometry* lookUp(std::map<Key, std::unique_ptr<Slot>>& slots, const Key& key, OdMutexPtr& lock,
                                const OdRxObject* pSection, const OdRxObject* pEntity,
                                const OdGeMatrix3d& transform);

    std::map<OdDbStub*, std::unique_ptr<SectionEntry>> m_persistent;
    std::map<const OdRxObject*, std::unique_ptr<SectionEntry>> m_transient;
    const OdGiSectionGeometryManager* m_pManager;
    OdMutexPtr m_lock;
};
