/*
 * Sets up and tears down one update of a container: the constructor picks the per-view counters,
 * then finds the highest view in use, and the destructor undoes the model flag and ends the root
 * state. The counters are borrowed from a container that keeps them, or else counted from the
 * model into the record. Where m_pCounters points tells the two cases apart, and numViewsInUse
 * follows it.
 */
#include "gs/cache/OdGsContainerUpdateRecord.h"

#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsThreadContextMap.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsViewImpl.h"

#include <cstdint>

OdGsContainerUpdateRecord::OdGsContainerUpdateRecord() : m_pRootState(new OdGsRootState(this)) {}

OdGsContainerUpdateRecord::OdGsContainerUpdateRecord(OdGsContainerNode* pContainer, OdGsViewImpl* pView,
                                                     OdGsModel& model)
    : m_pView(pView), m_pModel(&model), m_pContainer(pContainer), m_pRootState(new OdGsRootState(this))
{
    if (pContainer && pContainer->hasFlag(OdGsNode::kHasViewRefs)) {
        takeContainerCounters(model);
        m_pRootState->setRootValue(pContainer->rootValue());
    } else {
        model.countViews(m_ownCounters, m_nNonZero);
    }
    // Has to come after both branches, as it scans whichever counters were just chosen.
    findLastViewIndex();
}

OdGsContainerUpdateRecord::~OdGsContainerUpdateRecord()
{
    // Only the record that set the flag clears it: another update may still run.
    if (m_bSetSectionFlag)
        m_pModel->sectionRecord().flags().fetch_and(~OdUInt32(OdGsModelSectionRecord::kMultiWorkerUpdate));
    // The root state's finish step still reads the record.
    m_pRootState.reset();
}

void OdGsContainerUpdateRecord::takeContainerCounters(OdGsModel& model)
{
    // Borrowed, not copied, so the container has to outlive the record.
    m_pCounters = &m_pContainer->viewRefCounters();
    m_pSharedViewData = m_pContainer->sharedViewData();
    m_drawableId = m_pContainer->underlyingDrawableId();
    if (!m_pView)
        return;

    const OdUInt32 localId = m_pView->localViewId(&model);
    const OdGsViewportFlagArray& viewWords = m_pContainer->viewportFlags();
    if (localId < viewWords.size() && (viewWords.get(localId) & kOutdatesBlockChildren) &&
        !(m_pView->viewFlags() & kViewSelecting)) {
        // Block nodes keep the records of a container's references under its drawable id.
        const OdUInt64 key = OdUInt64(reinterpret_cast<std::uintptr_t>(m_drawableId));
        for (OdGsNode* pBlock = model.firstNode(OdGsNode::kBlockList); pBlock; pBlock = pBlock->nextNode())
            pBlock->markChildrenOutdated(localId, key);
    }

    const OdGsBaseVectorizeDevice* pDevice = m_pView->baseDevice();
    if (pDevice && (pDevice->secondFlags() & OdGsBaseVectorizeDevice::kMarkMultiWorkerUpdates) &&
        m_pView->updateWorkerCount() > 1) {
        // fetch_or hands back the word as it was before, so of several records starting at once
        // just one sees the bit clear and takes on clearing it.
        const OdUInt32 before =
            model.sectionRecord().flags().fetch_or(OdGsModelSectionRecord::kMultiWorkerUpdate);
        m_bSectionFlagWasSet = (before & OdGsModelSectionRecord::kMultiWorkerUpdate) != 0;
        m_bSetSectionFlag = !m_bSectionFlagWasSet;
    }
}

OdUInt32 OdGsContainerUpdateRecord::numViewsInUse() const
{
    return usesContainerCounters() ? m_pContainer->numViewsReferencing() : m_nNonZero;
}

void OdGsContainerUpdateRecord::findLastViewIndex()
{
    m_lastViewIndex = -1;
    // Testing before the decrement keeps the unsigned index from wrapping in the body, and empty
    // counters leave -1. With counters 2, 0, 1, 0 the scan passes index 3 and stops at 2.
    for (OdUInt32 i = m_pCounters->size(); i-- > 0;) {
        if ((*m_pCounters)[i] != 0) {
            m_lastViewIndex = OdInt32(i);
            break;
        }
    }
}

OdGsThreadUpdateContext* OdGsContainerUpdateRecord::threadContext() const
{
    // Once a map is set, the single context is no longer consulted.
    return m_pThreadMap ? m_pThreadMap->currentContext() : m_pSingleContext;
}
