/*
 * Ties a cache node to the drawable it caches, and keeps its reference counts per view and its
 * staleness test. One untyped word holds either a persistent drawable's id or a counted pointer,
 * and kHasId tells which. The constructor sets up the link, and detach, which the destructor also
 * runs, takes it down. The context overloads of update and display pass on to the vectorizer
 * overloads, where derived nodes can do the work.
 */
#include "gs/cache/OdGsNode.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/cache/GsAllocatorPair.h"
#include "gs/cache/OdGsDisplayContext.h"
#include "gs/cache/OdGsModel.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"

OD_RX_DEFINE_CLASS(OdGsNode, OdGsCache)

void OdGsNode::rxInit()
{
    // OdGsCache has no class of its own: the node classes hang under OdRxObject.
    odgiRegisterNodeClass(g_pDesc, u"OdGsNode", OdRxObject::desc(), nullptr);
}

void OdGsNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

// A null drawable leaves the node without link or flags, even when bAttach is set.
OdGsNode::OdGsNode(OdGsModel* pModel, OdGiDrawable* pDrawable, bool bAttach) : m_pModel(pModel)
{
    if (!pDrawable)
        return;
    if (pDrawable->isPersistent()) {
        m_pUnderlying = pDrawable->id();
        m_flags |= kHasId;
    } else {
        // Held by pointer: the node keeps the drawable alive, so that the link between them
        // can be cleared from either side whichever of the two goes first.
        m_pUnderlying = pDrawable;
        pDrawable->addRef();
    }
    if (bAttach) {
        pDrawable->setGsNode(this);
        m_flags |= kAttached;
    }
}

OdGsNode::~OdGsNode()
{
    try {
        detach();
    } catch (...) {
        // A drawable that no longer opens has no link left to clear.
    }
}

OdSmartPtr<OdGiDrawable> OdGsNode::underlyingDrawable() const
{
    if (!m_pUnderlying)
        return OdSmartPtr<OdGiDrawable>();
    // An id can be opened only through the model, so without a model the result is null.
    if (hasFlag(kHasId))
        return m_pModel ? m_pModel->openDrawable(underlyingDrawableId()) : OdSmartPtr<OdGiDrawable>();
    return OdSmartPtr<OdGiDrawable>(static_cast<OdGiDrawable*>(m_pUnderlying));
}

void OdGsNode::detach()
{
    if (hasFlag(kAttached)) {
        // Cleared before the drawable is opened: if opening throws, a later detach skips this
        // block and goes straight to forgetDrawable.
        setFlag(kAttached, false);
        OdSmartPtr<OdGiDrawable> pDrawable = underlyingDrawable();
        // Another node may have been attached to the drawable since; its link is then left alone.
        if (pDrawable && pDrawable->gsNode() == this)
            pDrawable->setGsNode(nullptr);
    }
    forgetDrawable();
}

void OdGsNode::forgetDrawable()
{
    OdGiDrawable* pHeld = underlyingDrawablePtr();
    m_pUnderlying = nullptr;
    // Last: the drawable may go with the node's reference.
    if (pHeld)
        pHeld->release();
}

void OdGsNode::setUnderlyingDrawableId(OdDbStub* id)
{
    // Must run before kHasId changes, because the flag decides whether the old word is a pointer
    // to release. Setting it first would leak the reference.
    forgetDrawable();
    m_pUnderlying = id;
    setFlag(kHasId, id != nullptr);
}

// The base has a single flag for all views, so the view and the mask are ignored.
void OdGsNode::invalidate(OdGsNode*, OdGsViewImpl*, OdUInt32)
{
    setFlag(kInvalid, true);
}

void OdGsNode::invalidateSharedRefs(OdGsViewImpl*, OdUInt32, OdUInt64) {}

void OdGsNode::displayInContext(OdGsDisplayContext& context, bool)
{
    display(context.vectorizer());
}

void OdGsNode::update(OdGsThreadUpdateContext& context)
{
    update(context.vectorizer());
}

void OdGsNode::display(OdGsDisplayContext& context)
{
    display(context.vectorizer());
}

// Grows the array with zeros up to the id. For id 3 on an empty array the size becomes 4, counter
// 3 becomes 1 and m_nViews 1; a second call raises only the counter.
void OdGsNode::addViewRef(OdUInt32 localId)
{
    if (localId >= m_viewRefs.size())
        m_viewRefs.resize(localId + 1, 0);
    if (m_viewRefs[localId]++ == 0)
        ++m_nViews;
}

void OdGsNode::releaseViewRef(OdUInt32 localId)
{
    // An unmatched release is ignored, which keeps the unsigned counter from wrapping below zero.
    if (localId >= m_viewRefs.size() || m_viewRefs[localId] == 0)
        return;
    if (--m_viewRefs[localId] == 0 && m_nViews > 0 && --m_nViews == 0)
        m_viewRefs.clear();
}

OdUInt32 OdGsNode::viewRefs(OdUInt32 localId) const
{
    return localId < m_viewRefs.size() ? m_viewRefs[localId] : 0;
}

void* OdGsNode::allocateNode(std::size_t nBytes)
{
    // The heap takes a 32-bit size, so a larger request is treated as out of memory instead of
    // being truncated.
    void* p = nBytes <= 0xFFFFFFFFu ? GsAllocatorPair::nodeAllocator()->alloc(OdUInt32(nBytes)) : nullptr;
    if (!p)
        throw OdError(eOutOfMemory);
    return p;
}

void OdGsNode::freeNode(void* pBlock)
{
    GsAllocatorPair::nodeAllocator()->free(pBlock);
}

// A mask of 0x800 is stale under changes 0x1800 but not under 0x1000. The model is used once the
// mask's top bit is found clear, so it must not be null then.
bool OdGsNode::isViewStale(OdUInt32 localId) const
{
    const OdUInt32 mask = viewFlags(localId);
    if (mask & 0x80000000)
        return true;
    return (mask & m_pModel->viewChanges(localId)) != 0;
}

void OdGsNode::clearTopFlags(OdGsNode* pFirst)
{
    for (OdGsNode* p = pFirst; p; p = p->nextNode())
        p->setFlag(kInvalid, false);
}
