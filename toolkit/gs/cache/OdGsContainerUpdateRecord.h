#pragma once
// OdGsContainerUpdateRecord: one update (regeneration) of a cached container node for
// one view. It owns the root state of the update and says in which of the model's
// views the container is shown (per-view counters indexed by the view's local id in
// the model). A single-threaded update has one context; a multi-threaded one has a
// per-thread map, set up by the thread pool that runs the workers before their
// contexts are made, from thread id to each worker's context.
//
// The map is an OdGsThreadContextMap; it also keeps the children of finished states.

#include "gs/cache/OdGsUpdateState.h"
#include "runtime/OdArray.h"


class OdGsContainerNode;
class OdGsModel;
class OdGsThreadContextMap;
class OdGsThreadUpdateContext;
class OdGsViewImpl;

class OdGsContainerUpdateRecord {
public:
    typedef OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> Counters;

    // An update outside any view: no counters, a root state of its own.
    OdGsContainerUpdateRecord();
    // The update of a container that keeps no per-view counters: the record counts the
    // model's views by local id itself.
    OdGsContainerUpdateRecord(OdGsContainerNode* pContainer, OdGsViewImpl* pView, OdGsModel& model);
    ~OdGsContainerUpdateRecord();
    OdGsContainerUpdateRecord(const OdGsContainerUpdateRecord&) = delete;
    OdGsContainerUpdateRecord& operator=(const OdGsContainerUpdateRecord&) = delete;

    // The per-view counters in use and how many of them are not 0.
    const Counters& counters() const { return *m_pCounters; }
    OdUInt32 numViewsInUse() const { return m_nNonZero; }
    // The highest view index whose counter is not 0; -1 when none.
    OdInt32 lastViewIndex() const { return m_lastViewIndex; }
    OdUInt32 drawableId() const { return m_drawableId; }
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
    void findLastViewIndex();

    const Counters* m_pCounters = &m_ownCounters;
    Counters m_ownCounters;
    OdUInt32 m_nNonZero = 0;
    OdUInt32 m_drawableId = 0;
    OdInt32 m_lastViewIndex = -1;
    OdGsViewImpl* m_pView = nullptr;
    OdGsModel* m_pModel = nullptr;
    OdGsContainerNode* m_pContainer = nullptr;
    OdGsRootStatePtr m_pRootState;
    OdGsThreadContextMap* m_pThreadMap = nullptr;
    OdGsThreadUpdateContext* m_pSingleContext = nullptr;
};
