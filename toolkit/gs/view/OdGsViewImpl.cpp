/*
 * Keeps the list of what a view draws and the bookkeeping that must agree with it: the model
 * count, the view references held on models and nodes, and the areas to repaint. init binds the
 * device and number, add files an entry, rootNode finds or makes the entry's node when first
 * asked, and erase or eraseAll gives back what those took. Freezing a layer only edits a sorted
 * list and raises a flag; applyFrozenLayers compares that list with the one last applied and
 * invalidates the models when they differ. Scene extents are read and written here under the
 * view's lock.
 */
#include "gs/view/OdGsViewImpl.h"

#include "gi/context/OdDbBaseDatabasePE.h"
#include "db/core/OdDbBaseLayoutPE.h"
#include "db/core/OdDbDatabase.h"
#include "gi/context/OdGiContext.h"
#include "gs/cache/OdGsSharedLock.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "runtime/OdError.h"

#include <algorithm>

OdRxClass* OdGsViewImpl::g_pDesc = nullptr;

OdGsViewImpl::OdGsViewImpl() = default;

OdRxClass* OdGsViewImpl::rxClass() const
{
    return g_pDesc ? g_pDesc : TGsViewImpl::rxClass();
}

OdRxObjectPtr OdGsViewImpl::queryExtension(const OdRxClass* pProtocolClass) const
{
    OdRxObjectPtr pResult = odrxOwnExtension(this, g_pDesc, pProtocolClass);
    if (pResult)
        return pResult;
    return TGsViewImpl::queryExtension(pProtocolClass);
}

// The order matters: the owner hears of the removal while the drawables are still listed, and the
// view number goes back last, because releasing node references can still use it through
// localViewId.
OdGsViewImpl::~OdGsViewImpl()
{
    try {
        if (m_pViewOwner)
            m_pViewOwner->notifyViewRemoved(this);
    } catch (...) {
        // A listener that fails cannot stop the view from going.
    }
    // An exception leaving a destructor would end the program. The eraseAll called here is this
    // class's own, since the derived part of the view is already gone.
    try {
        eraseAll();
    } catch (...) {
        // A model or drawable that fails while the view goes cannot be reported.
    }
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    // A number supplied by the client was not taken from the device, so it is not returned to it.
    if (pDevice && !(m_clientInfo.viewportFlags & OdGsClientViewInfo::kIdIsViewNumber))
        pDevice->returnViewNumber(m_viewNumber);
}

// The number comes from the client when its flag says so, else from the device, else it is 0. The
// destructor tests the same flag in the stored client info to decide whether the number goes back.
bool OdGsViewImpl::init(OdGsBaseVectorizeDevice* pDevice, const OdGsClientViewInfo* pInfo, bool bFlag)
{
    if (pInfo && (pInfo->viewportFlags & OdGsClientViewInfo::kIdIsViewNumber))
        m_viewNumber = pInfo->viewportId;
    else if (pDevice)
        m_viewNumber = pDevice->takeViewNumber();
    else
        m_viewNumber = 0;
    m_pDevice = pDevice;
    if (pInfo)
        m_clientInfo = *pInfo;
    return bFlag;
}

OdGsBaseVectorizeDevice* OdGsViewImpl::baseDevice() const
{
    // The cast is unchecked, so the stored device must be an OdGsBaseVectorizeDevice, the type
    // init accepts.
    return static_cast<OdGsBaseVectorizeDevice*>(m_pDevice);
}

OdGiDrawablePtr OdGsViewImpl::drawableOf(const RootDrawable& entry) const
{
    if (entry.drawable)
        return entry.drawable;
    OdGiContext* pContext = userGiContext();
    if (!pContext || !entry.drawableId)
        return OdGiDrawablePtr();
    return pContext->openDrawable(entry.drawableId);
}

// Duplicates are not looked for: adding a drawable twice makes two entries and two view references
// on the model, and each erase takes back one of them, the later entry first.
bool OdGsViewImpl::add(OdGiDrawable* pDrawable, OdRxObject* pModel)
{
    if (!pDrawable)
        throw OdError(eNullPtr);
    OdGsModelPtr pGsModel = OdGsModel::cast(pModel);
    RootDrawable entry;
    // A persistent drawable is remembered by id and opened again when needed; any other has no id
    // to reopen it by, so the entry holds the object itself.
    if (pDrawable->isPersistent())
        entry.drawableId = pDrawable->id();
    else
        entry.drawable = pDrawable;
    entry.model = pGsModel;
    insertRootDrawable(std::move(entry), pGsModel.get());
    if (pGsModel) {
        ++m_nModelDrawables;
        pGsModel->addViewRef(this, m_pViewOwner.get());
        pGsModel->onViewAdded(this, 0);
    }
    return true;
}

void OdGsViewImpl::insertRootDrawable(RootDrawable&& entry, OdGsModel* pModel)
{
    OdGsBaseVectorizeDevice* pDevice = baseDevice();
    if (!pDevice || !(pDevice->deviceFlags() & OdGsBaseVectorizeDevice::kSortsDrawables)) {
        m_rootDrawables.push_back(std::move(entry));
        return;
    }
    // An entry without a model is ranked by the device's default style object, so both kinds of
    // entry can be compared.
    auto keyOf = [pDevice](const OdGsModel* pOf) {
        return pDevice->priorityKey(pOf ? pOf->styleObject() : pDevice->defaultStyleObject());
    };
    const OdUInt32 key = keyOf(pModel);
    // Stopping at the first greater key keeps entries of equal key in the order they were added:
    // with keys 1, 2, 2, 5 a new 2 goes just before the 5.
    auto at = std::find_if(m_rootDrawables.begin(), m_rootDrawables.end(),
                           [&](const RootDrawable& other) { return keyOf(other.model.get()) > key; });
    m_rootDrawables.insert(at, std::move(entry));
}

// Takes out the last matching entry and undoes what add and rootNode did for it. Returns false
// when nothing matches.
bool OdGsViewImpl::erase(OdGiDrawable* pDrawable)
{
    if (!pDrawable)
        throw OdError(eNullPtr);
    const bool bPersistent = pDrawable->isPersistent();
    OdDbStub* id = bPersistent ? pDrawable->id() : nullptr;
    for (std::size_t i = m_rootDrawables.size(); i-- > 0;) {
        RootDrawable& entry = m_rootDrawables[i];
        bool bMatch = false;
        // Ids are compared first because that needs no opening. A held object is compared by
        // address, and an entry known only by id is opened only when the drawable passed in is not
        // persistent.
        if (bPersistent && id && id == entry.drawableId)
            bMatch = true;
        else if (entry.drawable)
            bMatch = entry.drawable.get() == pDrawable;
        else if (!bPersistent)
            bMatch = drawableOf(entry).get() == pDrawable;
        if (!bMatch)
            continue;
        // Read from the node before it is detached, since the repaint area below must be widened
        // by the heaviest line drawn.
        OdInt32 lineweight = 0;
        if (entry.model) {
            --m_nModelDrawables;
            entry.model->releaseViewRef(this, m_pViewOwner.get());
        }
        // The node of a persistent drawable stays with it and only loses this view's reference.
        // The node of a non-persistent one is unhooked from the drawable, detached and reported to
        // its model.
        if (bPersistent) {
            if (entry.rootNode) {
                lineweight = entry.rootNode->maxLineweightUsed();
                if (entry.rootNode->hasFlag(OdGsNode::kHasViewRefs))
                    entry.rootNode->releaseViewRef(localViewId(entry.model.get()));
            }
        } else if (OdGsNode* pNode = rootNode(entry)) {
            lineweight = pNode->maxLineweightUsed();
            pDrawable->setGsNode(nullptr);
            pNode->detach();
            if (OdGsModel* pModel = entry.model.get())
                pModel->onNodeRemoved(pNode);
        }
        // This must come before the entry leaves the vector, because entry is a reference into it.
        if (entry.extents.isValidExtents())
            invalidate(entry.extents, lineweight);
        m_rootDrawables.erase(m_rootDrawables.begin() + std::ptrdiff_t(i));
        return true;
    }
    return false;
}

void OdGsViewImpl::eraseAll()
{
    m_nModelDrawables = 0;
    while (!m_rootDrawables.empty()) {
        RootDrawable& entry = m_rootDrawables.back();
        if (entry.model)
            entry.model->releaseViewRef(this, m_pViewOwner.get());
        // The entry's node pointer is not counted, so the drawable is reopened and must still
        // carry that same node before the pointer is followed.
        if (entry.rootNode && entry.drawableId && entry.model) {
            OdGiDrawablePtr pDrawable = entry.model->openDrawable(entry.drawableId);
            if (pDrawable && pDrawable->gsNode() == entry.rootNode &&
                entry.rootNode->hasFlag(OdGsNode::kHasViewRefs))
                entry.rootNode->releaseViewRef(localViewId(entry.model.get()));
        } else if (entry.drawable && !entry.drawableId) {
            if (auto* pNode = dynamic_cast<OdGsNode*>(entry.drawable->gsNode()))
                pNode->invalidate(nullptr, this, kInvalidateAll);
        }
        // Taking entries from the back moves no others, and the single invalidate after the loop
        // replaces a repaint area for each entry.
        m_rootDrawables.pop_back();
    }
    invalidate();
}

// Null means either that the drawable is not in the view or that it was added without a model.
OdGsModel* OdGsViewImpl::modelOf(OdGiDrawable* pDrawable) const
{
    for (const RootDrawable& entry : m_rootDrawables)
        if (drawableOf(entry).get() == pDrawable)
            return entry.model.get();
    return nullptr;
}

void OdGsViewImpl::models(OdGsModelArray& models) const
{
    // The count is an upper bound, as several drawables may share a model; the search below lists
    // each model once.
    models.reserve(OdUInt32(std::max(m_nModelDrawables, 0)));
    for (const RootDrawable& entry : m_rootDrawables) {
        OdGsModel* pModel = entry.model.get();
        if (pModel && std::find(models.begin(), models.end(), pModel) == models.end())
            models.append(pModel);
    }
}

// Finds the node that caches the entry's geometry, making one through the model if the drawable
// has none. Only nodes of persistent drawables are remembered in the entry; for the others the
// drawable is asked each time.
OdGsNode* OdGsViewImpl::rootNode(RootDrawable& entry)
{
    if (!entry.model)
        return nullptr;
    if (entry.rootNode)
        return entry.rootNode;
    OdGiDrawablePtr pDrawable = drawableOf(entry);
    if (!pDrawable)
        return nullptr;
    const bool bPersistent = entry.drawableId != nullptr;
    auto* pNode = dynamic_cast<OdGsNode*>(pDrawable->gsNode());
    if (!pNode) {
        pNode = entry.model->newNode(pDrawable.get());
        if (!pNode || !bPersistent)
            return pNode;
        if (OdGiContext* pContext = userGiContext()) {
            auto* pDb = static_cast<OdRxObject*>(pContext->databaseOfId(entry.drawableId));
            OdDbBaseDatabasePEPtr pPE = pDb ? OdDbBaseDatabasePE::query(pDb) : OdDbBaseDatabasePEPtr();
            if (pPE && pPE->isLayoutDrawable(pDb, entry.drawableId))
                entry.model->setLayoutDrawable(true);
        }
    } else if (pNode->model() != entry.model.get()) {
        // The drawable's node belongs to another model, so this entry has no node of its own to
        // offer.
        return nullptr;
    } else if (!bPersistent) {
        return pNode;
    }
    // Reached once per entry, since later calls return the remembered node; erase and eraseAll
    // release this one reference.
    if (pNode->hasFlag(OdGsNode::kHasViewRefs))
        pNode->addViewRef(localViewId(entry.model.get()));
    entry.rootNode = pNode;
    return pNode;
}

OdUInt32 OdGsViewImpl::localViewId(OdGsModel* pModel) const
{
    if (!pModel)
        return OdUInt32(m_viewNumber);
    OdUInt32 localId = 0;
    if (!m_localIdCache.lookUp(pModel, localId)) {
        // The model is asked once and the answer is kept, so later calls for the same model are a
        // cache lookup.
        localId = pModel->localViewId(this);
        m_localIdCache.store(pModel, localId);
    }
    return localId;
}

OdUInt64 OdGsViewImpl::layerStateKey() const
{
    OdDbStub* viewportId = m_clientInfo.viewportObjectId;
    OdGiContext* pContext = viewportId ? userGiContext() : nullptr;
    if (!pContext)
        return 0;
    auto* pDb = static_cast<OdRxObject*>(pContext->databaseOfId(viewportId));
    OdDbBaseDatabasePEPtr pPE = pDb ? OdDbBaseDatabasePE::query(pDb) : OdDbBaseDatabasePEPtr();
    if (!pPE)
        return 0;
    OdUInt64 key = pPE->layerStateKey(pDb, viewportId);
    // A nonzero key for the viewport is replaced by the key asked for without a viewport, unless
    // the view lies inside the overall view. A zero key is returned as it is.
    if (key != 0 && !(m_clientInfo.viewportFlags & OdGsClientViewInfo::kInsideOverallView))
        key = pPE->layerStateKey(pDb, nullptr);
    return key;
}

bool OdGsViewImpl::layoutDrawableIdDiffers(const RootDrawable& entry) const
{
    if (!OdDbBaseLayoutPE::desc())
        return false;
    OdGiDrawablePtr pDrawable = drawableOf(entry);
    if (!pDrawable)
        return false;
    OdSmartPtr<OdDbBaseLayoutPE> pPE = OdDbBaseLayoutPE::query(pDrawable.get());
    return pPE && pPE->blockTableRecordId(pDrawable.get()) != pDrawable->id();
}

void OdGsViewImpl::setSceneExtents(const OdGeExtents3d& extents, bool bAccumulate)
{
    std::lock_guard<OdMutex> lock(m_lock);
    if (bAccumulate)
        m_sceneExtents.addExt(extents);
    else
        m_sceneExtents = extents;
    // The first valid extents end the state without a depth range, and the cached world-to-device
    // matrix is dropped with it so that it is built anew.
    if (hasFlag(kNoDepthRange) && extents.isValidExtents())
        setFlag(kNoDepthRange | kWorldToDeviceCached, false);
}

void OdGsViewImpl::sceneExtentsCopy(OdGeExtents3d& extents) const
{
    OdGsSharedLock lock(m_lock);
    extents = m_sceneExtents;
}

void OdGsViewImpl::freezeLayer(OdDbStub* layerId)
{
    if (!layerId)
        return;
    // The array stays sorted by address, which this binary search and the comparison in
    // applyFrozenLayers rely on. std::less gives a total order even for unrelated pointers, which
    // the plain operator does not promise.
    auto* pBegin = m_frozenLayers.begin();
    auto* pEnd = m_frozenLayers.end();
    auto* pAt = std::lower_bound(pBegin, pEnd, layerId,
                                 [](OdDbStub* a, OdDbStub* b) { return std::less<OdDbStub*>()(a, b); });
    if (pAt != pEnd && *pAt == layerId)
        return;
    m_frozenLayers.insertAt(OdUInt32(pAt - pBegin), layerId);
    setFlag(kRegenerationNeeded, true);
}

void OdGsViewImpl::thawLayer(OdDbStub* layerId)
{
    for (OdUInt32 i = 0; i < m_frozenLayers.size(); ++i) {
        if (m_frozenLayers[i] == layerId) {
            m_frozenLayers.removeAt(i);
            break;
        }
    }
    // Raised even if the layer was not frozen; applyFrozenLayers lowers it again when the lists
    // turn out equal.
    setFlag(kRegenerationNeeded, true);
}

void OdGsViewImpl::clearFrozenLayers()
{
    m_frozenLayers.clear();
    setFlag(kRegenerationNeeded, true);
}

void OdGsViewImpl::invalidateModels(OdUInt32 mask)
{
    const OdUInt64 key = layerStateKey();
    for (RootDrawable& entry : m_rootDrawables)
        if (entry.model)
            entry.model->invalidate(this, mask, key);
}

void OdGsViewImpl::applyFrozenLayers()
{
    // Without models there is no cached geometry to invalidate, so the list is simply recorded as
    // applied.
    if (m_nModelDrawables == 0) {
        m_appliedFrozenLayers = m_frozenLayers;
        return;
    }
    const bool bSame = m_appliedFrozenLayers.size() == m_frozenLayers.size() &&
                       std::equal(m_frozenLayers.begin(), m_frozenLayers.end(), m_appliedFrozenLayers.begin());
    if (bSame) {
        // Freezing a layer and thawing it again ends here: nothing changed, so the request is
        // dropped unless the view is invalid for another reason.
        if (!hasFlag(kInvalid))
            setFlag(kRegenerationNeeded, false);
        return;
    }
    invalidate();
    invalidateModels(kInvalidateFrozenLayers);
    // Recorded last, so if a model throws above, the lists still differ and the next call tries
    // again.
    m_appliedFrozenLayers = m_frozenLayers;
}

void OdGsViewImpl::invalidateCachedViewportGeometry()
{
    if (m_nModelDrawables != 0)
        invalidateModels(kInvalidateViewportGeometry);
    invalidate();
}

bool OdGsViewImpl::isSameViewAs(const OdGsViewImpl* pOther) const
{
    if (!pOther || pOther->m_pDevice != m_pDevice)
        return false;
    if (pOther->m_viewNumber == m_viewNumber)
        return true;
    // This test looks at this view's flags only, so the answer can differ when the two views are
    // swapped.
    if (!(m_clientInfo.viewportFlags & OdGsClientViewInfo::kSameAsOverallView) || !m_pDevice)
        return false;
    return baseDevice()->overallView() == pOther;
}
