/*
 * Caches a layer's traits and reads them again only when the record for the asking view has never
 * been filled. An update finds the view's index, tests that record, and on a miss lets the layer
 * draw into a traits taker; the layer's answer decides between one global record and one per
 * viewport. The viewport flag steers which record every lookup reaches, so it has to be set before
 * a record is written. The same refresh recomputes the frozen mark.
 */
#include "gs/cache/OdGsLayerNode.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/vectorizer/OdGiLayerTraitsTaker.h"
#include "gs/cache/OdGsModel.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdThreadsCounter.h"

#include <algorithm>
#include <functional>
#include <optional>

OD_RX_DEFINE_CLASS(OdGsLayerNode, OdGsNode)

void OdGsLayerNode::rxInit() { odgiRegisterNodeClass(g_pDesc, u"OdGsLayerNode", OdGsNode::desc(), nullptr); }

void OdGsLayerNode::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }

OdGsLayerNode::OdGsLayerNode(OdGsModel* pModel, OdGiDrawable* pLayer, bool bAttach) : OdGsNode(pModel, pLayer, bAttach)
{
    m_globalTraits.flags = kNeverRead;
}

const OdGiLayerTraitsData& OdGsLayerNode::traitsFor(OdUInt32 viewportIndex) const
{
    if (!isViewportDependent() || viewportIndex == 0)
        return m_globalTraits;
    if (viewportIndex > m_viewportTraits.size())
        throw OdError_InvalidIndex();
    return m_viewportTraits[viewportIndex - 1];
}

OdGiLayerTraitsData& OdGsLayerNode::recordFor(OdUInt32 viewportIndex)
{
    // The cast is sound because this non-const method runs on a node whose records are not const
    // themselves.
    return const_cast<OdGiLayerTraitsData&>(traitsFor(viewportIndex));
}

bool OdGsLayerNode::isTraitsEqual(OdUInt32 indexA, OdUInt32 indexB) const
{
    const OdGiLayerTraitsData& a = traitsFor(indexA);
    const OdGiLayerTraitsData& b = traitsFor(indexB);
    if (a.color.color() != b.color.color() || a.lineWeight != b.lineWeight || a.lineType != b.lineType ||
        a.plotStyleNameType != b.plotStyleNameType)
        return false;
    if (a.plotStyleNameType == 3 && a.plotStyleNameId != b.plotStyleNameId)
        return false;
    if (a.material != b.material)
        return false;
    // Flags 0x80040000 and 0x40000 differ by 0x80000000 only, which the mask removes, so they
    // count as equal.
    return ((a.flags ^ b.flags) & ~kNeverReadBit) == 0;
}

bool OdGsLayerNode::needsRefresh(OdUInt32 viewportIndex) const
{
    if (m_globalTraits.flags == kNeverRead && m_viewportTraits.empty())
        return true;
    // This size test must come before the lookup below, which throws for an index past the
    // entries.
    if (isViewportDependent() && viewportIndex != 0 && m_viewportTraits.size() < viewportIndex)
        return true;
    return (traitsFor(viewportIndex).flags & kNeverReadBit) != 0;
}

void OdGsLayerNode::update(OdGsBaseVectorizer& vectorizer)
{
    // The thread count is read once: a lock taken is a lock released.
    std::optional<OdMutexAutoLock> lock;
    if (odThreadCountPtr()->threadCount.load(std::memory_order_acquire) >= 2) {
        m_lock.create();
        if (m_lock.get())
            lock.emplace(*m_lock.get());
    }
    OdGsViewImpl* pView = vectorizer.boundView();
    const OdUInt32 viewportIndex = pView ? pView->localViewId(model()) : 0;
    if (needsRefresh(viewportIndex))
        refresh(vectorizer);
    // Traits that differ from viewport to viewport make what is drawn with them differ too:
    // the vectorizer is told that the geometry depends on the viewport it is drawn for, so
    // that a metafile recorded with them is not taken for another viewport.
    if (isViewportDependent() && pView)
        vectorizer.clientViewWord();
}

void OdGsLayerNode::refresh(OdGsBaseVectorizer& vectorizer)
{
    OdSmartPtr<OdGiDrawable> pLayer = underlyingDrawable();
    // Nothing is recorded for a layer that does not open, so the next update for this index tries
    // again.
    if (pLayer.isNull())
        return;
    OdGiLayerTraitsTaker taker;
    taker.setOwner(&vectorizer);
    taker.flags = pLayer->applyTraits(&taker);
    OdGsViewImpl* pView = vectorizer.boundView();
    OdUInt32 viewportIndex = pView ? pView->localViewId(model()) : 0;
    // A true answer means the world pass was enough and one record serves all viewports.
    if (pLayer->drawWorld(&taker.worldDraw())) {
        setFlag(kViewportDependent, false);
        m_viewportTraits.clear();
    } else {
        setFlag(kViewportDependent, true);
        pLayer->drawViewport(&taker.viewportDraw());
        // The viewport pass may have made the view ask the model again.
        viewportIndex = pView ? pView->localViewId(model()) : 0;
        // For index 3 and no entries yet, three are made: 1 and 2 stay marked never read until
        // their own views ask, and 3 is filled below.
        if (viewportIndex != 0 && m_viewportTraits.size() < viewportIndex) {
            OdGiLayerTraitsData neverRead;
            neverRead.flags = kNeverRead;
            m_viewportTraits.resize(viewportIndex, neverRead);
        }
    }
    recordFor(viewportIndex) = taker.traitsData();
    if (pLayer->isPersistent())
        markFrozenViews(pLayer->id());
}

void OdGsLayerNode::markFrozenViews(OdDbStub* layerId)
{
    // Cleared first, so a layer thawed everywhere since the last refresh loses the mark.
    setFlag(kFrozenInSomeView, false);
    OdGsModel* pModel = model();
    if (!pModel)
        return;
    for (OdUInt32 i = 0; i < pModel->numViews(); ++i) {
        const OdGsViewImpl* pView = pModel->viewAt(i);
        if (!pView)
            continue;
        const auto& frozen = pView->frozenLayers();
        // The search requires the view's frozen list to be sorted by std::less on the id pointers.
        if (std::binary_search(frozen.begin(), frozen.end(), layerId, std::less<OdDbStub*>())) {
            setFlag(kFrozenInSomeView, true);
            return;
        }
    }
}
