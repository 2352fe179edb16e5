/*
 * Keeps a container's spatial index in step with its children while updates run, and walks those
 * children for display. An update passes each child that is invalid or unindexed to updateChild,
 * which takes an entity out of the index, regenerates it and puts it back; other nodes are just
 * regenerated. The index pointer is read and created under m_indexLock here, because several
 * workers may reach it at once.
 */
#include "gs/cache/OdGsContainerNode.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/cache/OdGsDisplayContext.h"
#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsSharedLock.h"

OD_RX_DEFINE_CLASS(OdGsContainerNode, OdGsNode)

void OdGsContainerNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsContainerNode", OdGsNode::desc(), nullptr);
}

void OdGsContainerNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGsContainerNode::update(OdGsThreadUpdateContext& context)
{
    for (OdGsNode* pChild = firstChild(); pChild; pChild = pChild->nextNode()) {
        auto* pEntity = dynamic_cast<OdGsEntityNode*>(pChild);
        // Asked again for each child, since updating the first entity can create the index. While
        // there is none, every entity counts as unindexed, even a valid one.
        OdSiSpatialIndex* pIndex = pEntity ? currentIndex() : nullptr;
        const bool bUnindexed = pEntity && (!pIndex || pEntity->spatialIndex() != pIndex);
        if (pChild->isInvalid() || bUnindexed)
            updateChild(*pChild, context);
    }
}

void OdGsContainerNode::display(OdGsDisplayContext& context)
{
    for (OdGsNode* pChild = firstChild(); pChild; pChild = pChild->nextNode()) {
        if (!context.displaySubnode(*pChild, false))
            break;
    }
}

void OdGsContainerNode::updateChild(OdGsNode& child, OdGsThreadUpdateContext& context)
{
    auto* pEntity = dynamic_cast<OdGsEntityNode*>(&child);
    if (!pEntity) {
        child.update(context);
        return;
    }
    // Out with the box it went in with, so that the removal finds it on its path.
    unindexChild(*pEntity);
    try {
        child.update(context);
    } catch (...) {
        // Back in all the same: what it cached so far is still to be found.
        indexChild(*pEntity);
        throw;
    }
    indexChild(*pEntity);
}

OdSiSpatialIndex* OdGsContainerNode::currentIndex() const
{
    OdGsSharedLock lock(m_indexLock);
    return m_pIndex.get();
}

OdSiSpatialIndex& OdGsContainerNode::indexForChildren()
{
    // Test and creation share one lock, so two workers cannot each make an index. The reference
    // stays good after the lock goes because the pointer is not replaced once set.
    OdGsSharedLock lock(m_indexLock);
    if (!m_pIndex)
        m_pIndex = OdSiSpatialIndex::createObject(kIndexFlags, 0, kIndexDepth, kIndexNodeSize, kOdGeDefaultTol);
    return *m_pIndex;
}

void OdGsContainerNode::indexChild(OdGsEntityNode& child)
{
    OdSiSpatialIndex& index = indexForChildren();
    child.leaveSpatialIndex();
    index.insert(&child);
    child.setSpatialIndex(&index);
}

bool OdGsContainerNode::unindexChild(OdGsEntityNode& child)
{
    OdSiSpatialIndex* pIndex = currentIndex();
    // An entry in another container's index is left alone.
    if (!pIndex || child.spatialIndex() != pIndex)
        return false;
    return child.leaveSpatialIndex();
}
