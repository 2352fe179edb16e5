#include "gs/cache/OdGsThreadUpdateContext.h"

#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsThreadContextMap.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"
#include "runtime/OdThreadsCounter.h"

namespace {

// The vectorizer's world geometry, as a recorded level is replayed or taken back on it.
class WorldGeometry : public TransformClipHistory::Output {
public:
    explicit WorldGeometry(OdGsBaseVectorizer& vectorizer) : m_vectorizer(vectorizer) {}
    void pushModelTransform(const OdGeMatrix3d& xfm) override { m_vectorizer.pushModelTransform(xfm); }
    void popModelTransform() override { m_vectorizer.popModelTransform(); }
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline) override
    {
        if (pOutline)
            m_vectorizer.pushClipBoundary(pBoundary, pOutline);
        else
            m_vectorizer.pushClipBoundary(pBoundary);
    }
    void popClipBoundary() override { m_vectorizer.popClipBoundary(); }

private:
    OdGsBaseVectorizer& m_vectorizer;
};

// Stops the vectorizer recording while levels are replayed or taken back, so that the
// replay is not recorded as the current level's own steps.
class RecordingPause {
public:
    explicit RecordingPause(OdGsBaseVectorizer& vectorizer)
        : m_vectorizer(vectorizer), m_bWasOn(vectorizer.isRecordingHistory())
    {
        m_vectorizer.setRecordingHistory(false);
    }
    ~RecordingPause() { m_vectorizer.setRecordingHistory(m_bWasOn); }
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

private:
    OdGsBaseVectorizer& m_vectorizer;
    bool m_bWasOn;
};

// The model's live section, else the object of the section designated for the
// container's drawable id; none without a model.
OdRxObjectPtr findLiveSection(const OdGsContainerUpdateRecord& record)
{
    OdGsModel* pModel = record.model();
    if (!pModel)
        return OdRxObjectPtr();
    OdGsModelSectionRecord& sections = pModel->sectionRecord();
    if (OdRxObject* pSection = sections.liveSection(*pModel))
        return OdRxObjectPtr(pSection);
    if (OdDbStub* pId = sections.designatedSection(*pModel, record.drawableId()))
        return OdRxObjectPtr(pModel->openDrawable(pId).get());
    return OdRxObjectPtr();
}

} // namespace

OdGsThreadUpdateContext::OdGsThreadUpdateContext(OdGsBaseVectorizer& vectorizer, OdGsContainerUpdateRecord& record)
    : m_vectorizer(vectorizer), m_record(record)
{
    OdGsThreadContextMap* pMap = record.threadMap();
    if (pMap && !pMap->hasThread(odOsCurrentThreadId()))
        throw OdError(eInvalidInput);
    // Found before anything changes: a lookup that throws leaves no half-made context.
    const OdRxObjectPtr pLiveSection = findLiveSection(record);

    OdGsViewImpl* pView = vectorizer.boundView();
    if (OdGsBaseVectorizeDevice* pDevice = pView ? pView->baseDevice() : nullptr) {
        const OdUInt32 deviceFlags = pDevice->deviceFlags();
        if ((deviceFlags & 0x18) == 0x18)
            m_flags |= kDeviceShared;
        if (deviceFlags & 0x100)
            m_flags |= kSeveralViews;
    }
    if (record.model() && record.model()->numViews() > 1)
        m_flags |= kSeveralViews;

    OdGsRootState* pRoot = record.rootState();
    if (pMap) {
        pMap->setCurrentContext(this);
    } else {
        record.setSingleContext(this);
        // The root level starts from what the vectorizer has in force.
        vectorizer.giveTraitsTo(*pRoot);
    }
    setCurrentState(pRoot, false);
    vectorizer.setRecordingHistory(odThreadCountPtr()->threadCount.load(std::memory_order_acquire) >= 2);
    // Cut geometry is kept in the device's map only when the container is shown in
    // more than one view.
    vectorizer.setLiveSection(pLiveSection.get(), pLiveSection && record.numViewsInUse() > 1);
}

OdGsThreadUpdateContext::~OdGsThreadUpdateContext()
{
    m_vectorizer.setLiveSection(nullptr, false);
    m_vectorizer.setRecordingHistory(false);
    OdGsUpdateStatePtr pLast = std::move(m_pCurrent);
    if (pLast)
        m_extents.mergeInto(pLast->extents());
    m_vectorizer.setCurrentUpdateState(nullptr);
    pLast.reset();
    // The record must not hand out a context that is gone.
    if (OdGsThreadContextMap* pMap = m_record.threadMap())
        pMap->clearCurrentContext(this);
    else if (m_record.threadContext() == this) {
        m_record.setSingleContext(nullptr);
    }
}

void OdGsThreadUpdateContext::mirrorStateFlag(const OdGsUpdateState& state)
{
    m_flags = (m_flags & ~OdUInt32(kStateFlagMirror)) | ((state.flags() & OdGsUpdateState::kContextFlag) ? 1u : 0u);
}

void OdGsThreadUpdateContext::switchTo(OdGsUpdateState* pTarget)
{
    OdGsUpdateState* pCurrent = m_pCurrent.get();
    if (pTarget == pCurrent || !pTarget)
        return;

    // The common ancestor (none when there is no current state yet).
    OdGsUpdateState* pAncestor = nullptr;
    if (pCurrent) {
        OdGsUpdateState* a = pCurrent;
        OdGsUpdateState* b = pTarget;
        if (std::min(a->depth(), b->depth()) == 0) {
            pAncestor = a->depth() <= b->depth() ? a : b;
        } else {
            while (a->depth() > b->depth())
                a = a->parent();
            while (b->depth() > a->depth())
                b = b->parent();
            while (a && b && a != b) {
                a = a->parent();
                b = b->parent();
            }
            pAncestor = a == b ? a : nullptr;
        }
    }

    WorldGeometry output(m_vectorizer);
    if (pAncestor == pCurrent) {
        if (pCurrent)
            m_vectorizer.resumeFrom(*pCurrent, pCurrent);
    } else {
        while (m_pCurrent && m_pCurrent.get() != pAncestor) {
            OdGsUpdateStatePtr pLeft = m_pCurrent;
            if (TransformClipHistory* pHistory = pLeft->history()) {
                RecordingPause pause(m_vectorizer);
                pHistory->undo(output);
            }
            OdGsUpdateState* pParent = pLeft->parent();
            if (pParent)
                m_vectorizer.resumeFrom(*pParent, pLeft.get());
            setCurrentState(pParent, false);
            if (pParent)
                mirrorStateFlag(*pParent);
        }
    }

    if (pTarget != pAncestor) {
        std::vector<OdGsUpdateState*> path;
        for (OdGsUpdateState* p = pTarget; p && p != pAncestor; p = p->parent())
            path.push_back(p);
        {
            RecordingPause pause(m_vectorizer);
            OdGsUpdateState* pPrevious = pAncestor;
            for (auto it = path.rbegin(); it != path.rend(); ++it) {
                m_vectorizer.resumeFrom(**it, pPrevious);
                if (TransformClipHistory* pHistory = (*it)->history())
                    pHistory->apply(output);
                pPrevious = *it;
            }
            mirrorStateFlag(*pTarget);
        }
        setCurrentState(pTarget, false);
    }
}

void OdGsThreadUpdateContext::setCurrentState(OdGsUpdateState* pState, bool bDescend)
{
    OdGsUpdateState* pCurrent = m_pCurrent.get();
    if (pState == pCurrent)
        return;
    if (pCurrent)
        m_extents.mergeInto(pCurrent->extents());
    if (bDescend && pCurrent && pState) {
        if (pState->parent() == pCurrent) {
            pState->setHistory(m_vectorizer.takeStackHistory());
        } else if (pCurrent->parent() == pState) {
            std::unique_ptr<TransformClipHistory> pSteps;
            if (TransformClipHistory* pHistory = pCurrent->history()) {
                // Another worker may still replay a shared level: it keeps its own.
                if (pCurrent->numRefs() == 1)
                    pSteps = pCurrent->takeHistory();
                else
                    pSteps = std::make_unique<TransformClipHistory>(*pHistory);
            }
            m_vectorizer.setStackHistory(std::move(pSteps));
            if (pCurrent->flags() & OdGsUpdateState::kOwnsFirstTraits)
                m_vectorizer.traitsChangeMark(0) = 1;
            m_vectorizer.traitsChangeMark(1) = (pCurrent->flags() & OdGsUpdateState::kOwnsSecondTraits) ? 1 : 0;
        }
    }
    OdGsUpdateStatePtr pLeft = std::move(m_pCurrent);
    m_pCurrent = pState;
    m_vectorizer.setCurrentUpdateState(pState);
    // The last reference to the level left may finish it, which reads this context.
    pLeft.reset();
}
