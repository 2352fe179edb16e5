#pragma once
// OdGsContainerUpdateRecord: one update (regeneration) of a cached container node for
// one view. It owns the root state of the update and says in which of the model's
// views the container is shown (per-view counters indexed by the view's local id in
// the model). A single-threaded update has one context; a multi-threaded one has a
// per-thread map, set up by the thread pool that runs the workers before their
// contexts are made, from thread id to each worker's context.
//
// A container that keeps per-view counters (kHasViewRefs) lends the record its own
// counters, shared per-view data and root value; in a view where the container's flag
// word has kOutdatesBlockChildren, the record marks the children of the model's block
// nodes kept under the container's drawable id outdated. An update that runs on
// several workers of a device asking for it sets the model's kMultiWorkerUpdate flag
// while it runs; the record that set it clears it.
//
// The map is an OdGsThreadContextMap; it also keeps the children of finished states.

#include "gs/cache/OdGsUpdateState.h"
#include "runtime/OdArray.h"


class OdDbStub;
class OdGsContainerNode;
class OdGsModel;
class OdGsThreadContextMap;
class OdGsThreadUpdateContext;
class OdGsViewImpl;

class OdGsContainerUpdateRecord {
public:
    typedef OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> Counters;
    // The bit of a container's per-view flag word that outdates the children of the
    // block nodes kept under its drawable id when the container is updated.
    static constexpr OdUInt32 kOutdatesBlockChildren = 0x80000;
    // The view flag (a selection running) under which the children are left alone.
    static constexpr OdUInt32 kViewSelecting = 0x2000;

    // An update outside any view: no counters, a root state of its own.
    OdGsContainerUpdateRecord();
    // The update of the container for the view. A container without per-view counters
    // (or none) has the model's views counted by local id by the record itself.
    OdGsContainerUpdateRecord(OdGsContainerNode* pContainer, OdGsViewImpl* pView, OdGsModel& model);
    ~OdGsContainerUpdateRecord();
    OdGsContainerUpdateRecord(const OdGsContainerUpdateRecord&) = delete;
    OdGsContainerUpdateRecord& operator=(const OdGsContainerUpdateRecord&) = delete;

    // The per-view counters in use and how many of them are not 0.
    const Counters& counters() const { return *m_pCounters; }
    OdUInt32 numViewsInUse() const;
    // The highest view index whose counter is not 0; -1 when none.
    OdInt32 lastViewIndex() const { return m_lastViewIndex; }
    // The container's drawable id when it keeps per-view counters and holds its
    // drawable by id; else null.
    OdDbStub* drawableId() const { return m_drawableId; }
    // The container's shared per-view data when it keeps per-view counters; else null.
    OdRxObject* sharedViewData() const { return m_pSharedViewData; }
    // Whether the model's kMultiWorkerUpdate flag was set already when the record was made.
    bool sectionFlagWasSet() const { return m_bSectionFlagWasSet; }
    OdGsViewImpl* view() const { return m_pView; }
    OdGsModel* model() const { return m_pModel; }
    OdGsContainerNode* containerNode() const { return m_pContainer; }
    OdGsRootState* rootState() const { return m_pRootState.get(); }

    // The per-thread map of a multi-threaded update (null: single-threaded). Not owned.
    OdGsThreadContextMap* threadMap() const { return m_pThreadMap; }
    void setThreadMap(OdGsThreadContextMap* pMap) { m_pThreadMap = pMap; }
    // The calling worker's context: from the map when there is one, else the single one.
    OdGsThreadUpdateContext* threadContext() const;
    void setSingleContext(OdGsThreadUpdateContext* pContext) { m_pSingleContext = pContext; }

private:
    bool usesContainerCounters() const { return m_pCounters != &m_ownCounters; }
    void takeContainerCounters(OdGsModel& model);
    void findLastViewIndex();

    const Counters* m_pCounters = &m_ownCounters;
    Counters m_ownCounters;
    OdUInt32 m_nNonZero = 0;
    OdRxObject* m_pSharedViewData = nullptr;
    OdDbStub* m_drawableId = nullptr;
    OdInt32 m_lastViewIndex = -1;
    OdGsViewImpl* m_pView = nullptr;
    OdGsModel* m_pModel = nullptr;
    OdGsContainerNode* m_pContainer = nullptr;
    bool m_bSectionFlagWasSet = false;
    bool m_bSetSectionFlag = false;
    OdGsRootStatePtr m_pRootState;
    OdGsThreadContextMap* m_pThreadMap = nullptr;
    OdGsThreadUpdateContext* m_pSingleContext = nullptr;
};
