/*
 * Stores the metafiles of one entity and picks the one a given view may use. The store is either a
 * single metafile, tied to one regen kind or to none, or an array indexed by kind minus 2, or an
 * array indexed by local view id. getMetafile reads whichever form is current; when frozen layers
 * call for a view's own version, the store turns into the per-view form and keeps the filtered
 * metafile there. In that form a missing or outdated entry is looked for among compatible views.
 */
#include "gs/cache/OdGsEntityNode.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/cache/GsAllocatorPair.h"
#include "gs/cache/OdGsArrayHelpers.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsSharedMap.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"

#include <new>

namespace entity_store {

typedef OdGsViewImpl::LayerArray LayerArray;

// A metafile's memory comes from the metafile heap; its destructor gives it back.
class MetafileImpl : public OdGsEntityNode::Metafile {
public:
    // The heap takes a 32-bit size, so a larger request gets null and is not cut short.
    static void* operator new(std::size_t nBytes)
    {
        return nBytes <= 0xFFFFFFFFu ? GsAllocatorPair::metafileAllocator()->alloc(OdUInt32(nBytes)) : nullptr;
    }
    // The form createObject uses: as it is noexcept, a null result skips the constructor and makes
    // the whole new expression null.
    static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept { return operator new(nBytes); }
    static void operator delete(void* p) { GsAllocatorPair::metafileAllocator()->free(p); }
    static void operator delete(void* p, const std::nothrow_t&) noexcept { operator delete(p); }
};

// Kinds other than 2, 3 and 4 give 0, which no kind-tied single metafile matches.
OdUInt8 kindBitsOf(OdUInt32 kind)
{
    switch (kind) {
    case 2:
        return OdGsEntityNode::kKind2;
    case 3:
        return OdGsEntityNode::kKind3;
    case 4:
        return OdGsEntityNode::kKind4;
    default:
        return 0;
    }
}

bool isFrozenIn(const LayerArray& frozen, const OdGsLayerNode* pLayer)
{
    // The search relies on the frozen list being sorted. An entry without a layer is never frozen.
    return pLayer && odgsSortedContains(frozen, pLayer->underlyingDrawableId());
}

OdUInt32 regenKindOf(const OdGsViewImpl& view)
{
    return OdUInt32(view.regenKind());
}

// The changed-property bits of a view that has no record yet: none.
OdUInt32 changedBits(const OdGsModel& model, OdUInt32 localId)
{
    // A view that is unused and past the last record has nothing to ask for. The regenerate bit is
    // masked off, so by itself it does not make a metafile look outdated.
    return model.isViewUnused(localId) && localId >= model.numViewRecords()
               ? 0
               : model.viewChanges(localId) & ~OdGsModelViewRecord::kRegenerate;
}

}  // namespace entity_store

using namespace entity_store;

// ---------------------------------------------------------------------------
// Metafile

OdGsEntityNode::MetafilePtr OdGsEntityNode::Metafile::createObject()
{
    // Running out of memory gives a null pointer here, not an exception; filterFrozenLayers tests
    // for it and throws.
    MetafileImpl* p = new (std::nothrow) MetafileImpl;
    return MetafilePtr(p, kOdRxObjAttach);
}

void OdGsEntityNode::Metafile::release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    // The delete goes through MetafileImpl so that its operator delete returns the block to the
    // metafile heap.
    if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete static_cast<MetafileImpl*>(this);
}

OdGsEntityNode::Metafile::~Metafile()
{
    // The first entry is a member and goes with the metafile. The chained ones were built by
    // placement new, so each needs an explicit destructor call and a free, with its successor read
    // beforehand.
    LayerEntry* p = firstEntry.pNext;
    while (p) {
        LayerEntry* pNext = p->pNext;
        p->~LayerEntry();
        GsAllocatorPair::metafileAllocator()->free(p);
        p = pNext;
    }
}

LayerEntry* OdGsEntityNode::Metafile::appendEntry()
{
    void* pBlock = GsAllocatorPair::metafileAllocator()->alloc(sizeof(LayerEntry));
    if (!pBlock)
        throw OdError(eOutOfMemory);
    // Walks to the tail on each call, which keeps the entries in the order they were added.
    LayerEntry* pLast = &firstEntry;
    while (pLast->pNext)
        pLast = pLast->pNext;
    pLast->pNext = new (pBlock) LayerEntry;
    return pLast->pNext;
}

// ---------------------------------------------------------------------------
// Node and classes

OD_RX_DEFINE_CLASS(OdGsEntityNode, OdGsNode)
OD_RX_DEFINE_CLASS(OdGsLightNode, OdGsEntityNode)

void OdGsEntityNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsEntityNode", OdGsNode::desc(), nullptr);
}

void OdGsEntityNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGsLightNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsLightNode", OdGsEntityNode::desc(), nullptr);
}

void OdGsLightNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGsEntityNode::OdGsEntityNode(OdGsModel* pModel, OdGiDrawable* pDrawable, bool bAttach)
    : OdGsNode(pModel, pDrawable, bAttach)
{
}

OdGsEntityNode::~OdGsEntityNode()
{
    // The index holds this node by address, so the node has to leave before it is gone.
    try {
        leaveSpatialIndex();
    } catch (...) {
        // Removal allocates nothing but the index's lock on its first use; a
        // destructor cannot pass that failure on.
    }
}

bool OdGsEntityNode::leaveSpatialIndex()
{
    OdSiSpatialIndexPtr pIndex = std::move(m_pIndex);
    // True only if there was an index and it reported the removal.
    return pIndex && pIndex->remove(this);
}

// ---------------------------------------------------------------------------
// The store

void OdGsEntityNode::setCompareLayerStates(bool bOn)
{
    m_storeFlags = bOn ? OdUInt8(m_storeFlags | kCompareLayerStates) : OdUInt8(m_storeFlags & ~kCompareLayerStates);
}

void OdGsEntityNode::clearStore()
{
    // All flags go, kCompareLayerStates included; a caller that wants to keep that bit saves it
    // first, as convertToIndexStore does.
    m_pSingle.release();
    m_array = MetafileArray();
    m_storeFlags = 0;
}

bool OdGsEntityNode::extents(OdGeExtents3d& extents) const
{
    // The argument is extended, not reset, and stays as it was when the answer is false. Metafiles
    // without valid extents are passed over.
    bool bAny = false;
    const auto add = [&](const Metafile* pMetafile) {
        if (pMetafile && pMetafile->extents.isValidExtents()) {
            extents.addExt(pMetafile->extents);
            bAny = true;
        }
    };
    if (isArrayStore()) {
        for (const MetafilePtr& pMetafile : m_array)
            add(pMetafile.get());
    } else {
        add(m_pSingle.get());
    }
    return bAny;
}

void OdGsEntityNode::setSingleMetafile(Metafile* pMetafile, OdUInt8 kindBits)
{
    // Clearing comes first, so the caller must hold its own reference if pMetafile is kept alive
    // only by this store.
    clearStore();
    m_pSingle = pMetafile;
    m_storeFlags = OdUInt8(kindBits & kKindBits);
}

void OdGsEntityNode::setMetafile(OdUInt32 index, Metafile* pMetafile)
{
    // Grows the array as needed but does not change the store's form, so the index means a view or
    // a kind depending on the conversion done before.
    if (index >= m_array.size())
        m_array.resize(index + 1);
    m_array[index] = pMetafile;
}

bool OdGsEntityNode::singleServesKind(OdUInt32 kind) const
{
    const OdUInt8 bits = m_storeFlags & kKindBits;
    return bits == 0 || bits == kindBitsOf(kind);
}

OdGsEntityNode::Metafile* OdGsEntityNode::metafileForKind(OdUInt32 kind) const
{
    if (isArrayStore()) {
        // Slots of an indexed store stand for views, so a kind cannot be looked up there. In a
        // kind array, kind 3 is in slot 1.
        if (m_storeFlags & kIndexed)
            return nullptr;
        return kind >= 2 && kind - 2 < m_array.size() ? m_array[kind - 2].get() : nullptr;
    }
    // A single metafile serving every kind serves no kind in particular.
    return (m_storeFlags & kKindBits) && singleServesKind(kind) ? m_pSingle.get() : nullptr;
}

void OdGsEntityNode::convertToArray()
{
    if (isArrayStore())
        return;
    const OdUInt8 kindBits = m_storeFlags & kKindBits;
    if (kindBits && !m_pSingle.isNull()) {
        // This reference keeps the metafile alive while clearStore drops the store's own.
        MetafilePtr pMetafile = m_pSingle;
        // A metafile for kind 4 goes to slot 2 of an array of three. A single metafile without
        // kind bits has no slot and is dropped below.
        const OdUInt32 k = (kindBits & kKind4) ? 2 : (kindBits & kKind3) ? 1 : 0;
        clearStore();
        m_storeFlags = kArray;
        m_array.resize(k + 1);
        m_array[k] = pMetafile;
        return;
    }
    clearStore();
    m_storeFlags = kArray;
}

void OdGsEntityNode::convertToIndexStore(OdGsMetafileUpdateContext& context)
{
    if (isIndexStore())
        return;
    const OdUInt8 kept = m_storeFlags & kCompareLayerStates;
    const OdUInt8 indexFlags = OdUInt8(kArray | kIndexed | kept);
    const OdInt32 last = context.lastViewIndexInUse();
    // A last view index of 2 gives three slots; a negative one means no view is in use and gives
    // none.
    const OdUInt32 n = last < 0 ? 0 : OdUInt32(last) + 1;
    if (n == 0) {
        clearStore();
    } else if (isArrayStore() && m_array.empty()) {
        m_array.resize(n);
    } else {
        MetafileArray byView;
        byView.resize(n);
        OdGsModel* pModel = model();
        // Views of the same regen kind end up sharing one metafile, and views not in use keep an
        // empty slot. This has to run before clearStore, since metafileForKind reads the old form.
        for (OdUInt32 d = 0; d < n; ++d) {
            if (!context.isViewInUse(d) || !pModel || pModel->isViewUnused(d))
                continue;
            byView[d] = metafileForKind(pModel->viewRecord(d)->regenKind);
        }
        clearStore();
        m_array = byView;
    }
    // Set last, because clearStore wipes the flags and metafileForKind answers null once kIndexed
    // is on.
    m_storeFlags = indexFlags;
}

// ---------------------------------------------------------------------------
// Frozen layers and shared metafiles

bool OdGsEntityNode::layerStatesAgree(const LayerArray& first, const LayerArray& second)
{
    // Asks whether the shorter list is contained in the longer, by one pass over both; they must
    // be sorted by std::less. {A, C} agrees with {A, B, C}, {A, D} does not, and an empty list
    // agrees with every list. For lists of equal size this means equal content.
    const LayerArray& shorter = first.size() <= second.size() ? first : second;
    const LayerArray& longer = first.size() <= second.size() ? second : first;
    OdUInt32 j = 0;
    for (OdUInt32 i = 0; i < shorter.size(); ++i) {
        while (j < longer.size() && std::less<OdDbStub*>()(longer[j], shorter[i]))
            ++j;
        if (j == longer.size() || longer[j] != shorter[i])
            return false;
        ++j;
    }
    return true;
}

OdGsEntityNode::MetafilePtr OdGsEntityNode::sharedMetafile(OdUInt32 key, OdGsSharedMap* pOwnerMap, void* pOwner)
{
    // A key with other bits cannot name a shared metafile, and the caller has to make its own.
    if (key & ~kSharedKeyBits)
        return MetafilePtr();
    OdGsSharedMap* pMap = pOwnerMap ? pOwnerMap : odgsSharedMap();
    return pMap->findOrCreate(key, pOwnerMap ? pOwner : nullptr);
}

OdGsEntityNode::MetafilePtr OdGsEntityNode::filterFrozenLayers(Metafile* pMetafile, const OdGsViewImpl& view)
{
    MetafilePtr pSame(pMetafile);
    if (!pMetafile)
        return pSame;
    // When nothing is frozen the same pointer comes back, which is how frozenLayerStep tells that
    // no filtering took place.
    const LayerArray& frozen = view.frozenLayers();
    if (!pMetafile->hasSingleEntry()) {
        bool bLeftOut = false;
        for (const LayerEntry* p = &pMetafile->firstEntry; p && !bLeftOut; p = p->pNext)
            bLeftOut = isFrozenIn(frozen, p->pLayerNode);
        if (!bLeftOut)
            return pSame;
        MetafilePtr pFiltered = Metafile::createObject();
        if (pFiltered.isNull())
            throw OdError(eOutOfMemory);
        // Marks the result as dependent on the frozen layers, which shareFromOtherView checks
        // before lending it to another view. The extents are taken over whole, though some layers
        // are gone.
        pFiltered->awareFlags = pMetafile->awareFlags | kAwareFrozenLayers;
        pFiltered->extents = pMetafile->extents;
        LayerEntry* pTo = nullptr;
        for (const LayerEntry* p = &pMetafile->firstEntry; p; p = p->pNext) {
            if (isFrozenIn(frozen, p->pLayerNode))
                continue;
            // The first kept entry fills the built-in one and later ones are chained. With layers
            // A, B, C and B frozen, A goes to firstEntry and C is appended; the source is left
            // unchanged.
            pTo = pTo ? pFiltered->appendEntry() : &pFiltered->firstEntry;
            pTo->pLayerNode = p->pLayerNode;
            pTo->pMetafile = p->pMetafile;
        }
        return pFiltered;
    }
    if (!isFrozenIn(frozen, pMetafile->firstEntry.pLayerNode))
        return pSame;
    // With its only layer frozen nothing remains to draw, so the result is described by its aware
    // flags alone and one empty metafile per key can be shared.
    const OdUInt32 key = pMetafile->awareFlags | kAwareFrozenLayers;
    MetafilePtr pShared = sharedMetafile(key);
    if (!pShared.isNull())
        return pShared;
    MetafilePtr pEmpty = Metafile::createObject();
    if (pEmpty.isNull())
        throw OdError(eOutOfMemory);
    pEmpty->awareFlags = key;
    return pEmpty;
}

bool OdGsEntityNode::entryLayersDiffer(const Metafile& metafile, const LayerArray& a, const LayerArray& b)
{
    // Compares only the layers this metafile uses; freezing any other layer makes no difference.
    for (const LayerEntry* p = &metafile.firstEntry; p; p = p->pNext)
        if (p->pLayerNode && isFrozenIn(a, p->pLayerNode) != isFrozenIn(b, p->pLayerNode))
            return true;
    return false;
}

bool OdGsEntityNode::layersAgree(const Metafile& metafile, OdUInt32 localId, OdUInt32 otherId,
                                 OdGsMetafileUpdateContext* pContext) const
{
    for (const LayerEntry* p = &metafile.firstEntry; p; p = p->pNext) {
        OdGsLayerNode* pLayer = p->pLayerNode;
        if (!pLayer)
            continue;
        if (pLayer->isViewportDependent()) {
            // The count is tested first so that traitsFor is not called with an id past the end.
            // Id 0 is never taken as unread.
            const bool bUnread = localId != 0 && (localId > pLayer->numViewportTraits() ||
                                                  (pLayer->traitsFor(localId).flags & OdGsLayerNode::kNeverReadBit));
            if (bUnread) {
                // Unread traits can be filled in only with a vectorizer; without one they cannot
                // be compared and count as different.
                OdGsBaseVectorizer* pVectorizer = pContext ? pContext->vectorizer() : nullptr;
                if (!pVectorizer)
                    return false;
                pLayer->update(*pVectorizer);
            }
        }
        // Asked again because the update above may have changed the layer. An id beyond the count
        // has no traits to compare.
        const OdUInt32 count = pLayer->isViewportDependent() ? pLayer->numViewportTraits() : 0;
        if (pLayer->isViewportDependent() && (localId > count || otherId > count))
            return false;
        if (!pLayer->isTraitsEqual(localId, otherId))
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Getting and sharing

OdGsEntityNode::MetafilePtr OdGsEntityNode::shareFromOtherView(OdGsViewImpl& view, OdGsMetafileUpdateContext* pContext,
                                                              OdUInt32 flags)
{
    OdGsModel* pModel = model();
    if (!pModel)
        return MetafilePtr();
    const OdUInt32 b = view.localViewId(pModel);
    if (b >= pModel->numViewRecords() || pModel->isViewUnused(b))
        return MetafilePtr();
    const OdGsModelViewRecord& mine = *pModel->viewRecord(b);
    const LayerArray& myFrozen = view.frozenLayers();
    const bool bCompareStates = (m_storeFlags & kCompareLayerStates) != 0;
    // Goes from the last view to the first and takes the first usable metafile.
    for (OdUInt32 v = pModel->numViews(); v-- > 0;) {
        OdGsViewImpl* pOther = pModel->viewAt(v);
        if (!pOther)
            continue;
        const OdUInt32 f = pOther->localViewId(pModel);
        if (f == b || f >= pModel->numViewRecords() || !isIndexStore() || f >= m_array.size())
            continue;
        Metafile* pM = m_array[f].get();
        if (!pM)
            continue;
        const OdGsModelViewRecord& theirs = *pModel->viewRecord(f);
        if (!mine.isCompatible(theirs, flags | pM->awareFlags, false))
            continue;
        const LayerArray& otherFrozen = pOther->frozenLayers();
        MetafilePtr pKept;
        // This metafile already lacks the other view's frozen layers, so those must all be frozen
        // here too. Other {A} with mine {A, B} works by filtering out B; other {A, B} with mine
        // {A} fails, since B would be missing.
        if (pM->awareFlags & kAwareFrozenLayers) {
            if (otherFrozen.size() == myFrozen.size()) {
                if (!layerStatesAgree(otherFrozen, myFrozen))
                    continue;
                pKept = pM;
            } else {
                if (otherFrozen.size() > myFrozen.size() || !layerStatesAgree(otherFrozen, myFrozen))
                    continue;
                if (bCompareStates && entryLayersDiffer(*pM, otherFrozen, myFrozen))
                    continue;
                pKept = filterFrozenLayers(pM, view);
            }
        } else {
            // Made without regard to frozen layers, so it is compared as if nothing had been
            // frozen. With kCompareLayerStates on, a difference in a used layer rules it out
            // instead of having it filtered.
            if (!myFrozen.empty()) {
                if (bCompareStates && entryLayersDiffer(*pM, LayerArray(), myFrozen))
                    continue;
                pKept = filterFrozenLayers(pM, view);
            } else {
                pKept = pM;
            }
        }
        if ((pM->awareFlags & kAwareLayerTraits) && !layersAgree(*pM, b, f, pContext))
            continue;
        convertToArray();
        // Kept under this view's own id, so the next request finds it directly.
        setMetafile(b, pKept.get());
        return pKept;
    }
    return MetafilePtr();
}

OdGsEntityNode::MetafilePtr OdGsEntityNode::frozenLayerStep(Metafile* pMetafile, OdGsViewImpl& view,
                                                           OdGsMetafileUpdateContext& context, OdUInt32 localId)
{
    MetafilePtr pFiltered = filterFrozenLayers(pMetafile, view);
    if (pFiltered.get() != pMetafile) {
        // The conversion may drop the store's reference: a single metafile without a kind is not
        // carried over to the view slots.
        MetafilePtr pKeep(pMetafile);
        // Must precede setMetafile, because localId is a slot number only in the per-view form.
        convertToIndexStore(context);
        convertToArray();
        setMetafile(localId, pFiltered.get());
    }
    return pFiltered;
}

OdGsEntityNode::MetafilePtr OdGsEntityNode::getMetafile(OdGsViewImpl& view, OdGsMetafileUpdateContext* pContext,
                                                       bool bCreate)
{
    OdGsModel* pModel = model();
    if (!pModel)
        return MetafilePtr();
    const OdUInt32 i = view.localViewId(pModel);
    if (isIndexStore()) {
        MetafilePtr pEntry = i < m_array.size() ? m_array[i] : MetafilePtr();
        if (!bCreate)
            return pEntry;
        // An entry is outdated only if a changed property of this view is among those it depends
        // on, and that is judged only when a context is given.
        if (!pEntry.isNull() && !(pContext && (changedBits(*pModel, i) & pEntry->awareFlags)))
            return pEntry;
        if (pEntry.isNull() && i >= m_array.size() && m_array.empty())
            return MetafilePtr();
        return shareFromOtherView(view, pContext, 0);
    }
    const bool bKindTied = isArrayStore() || (m_storeFlags & kKindBits);
    if (bKindTied) {
        MetafilePtr pM(metafileForKind(regenKindOf(view)));
        if (!bCreate || !pContext || pM.isNull() || view.frozenLayers().empty())
            return pM;
        // Frozen layers are filtered only when this view has a change that the metafile depends
        // on.
        if (!(changedBits(*pModel, i) & pM->awareFlags))
            return pM;
        return frozenLayerStep(pM.get(), view, *pContext, i);
    }
    MetafilePtr pM = m_pSingle;
    // Tested before bCreate, so with a context even a plain lookup gets null for an outdated
    // metafile.
    if (pContext && !pM.isNull() && pM->awareFlags && (changedBits(*pModel, i) & pM->awareFlags))
        return MetafilePtr();
    if (!bCreate || !pContext || pM.isNull())
        return pM;
    // The single metafile is measured against the layer traits of view 0, so another view may use
    // it only if its traits match those. View 0 itself needs no test, nor does a context whose
    // last view in use is 0.
    if ((pM->awareFlags & kAwareLayerTraits) && pContext->lastViewIndexInUse() != 0 && i != 0 &&
        !layersAgree(*pM, i, 0, pContext))
        return MetafilePtr();
    if (view.frozenLayers().empty())
        return pM;
    return frozenLayerStep(pM.get(), view, *pContext, i);
}
