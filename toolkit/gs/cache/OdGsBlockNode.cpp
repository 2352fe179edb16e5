/*
 * Keeps a block definition's records in a multimap and walks those under one key to invalidate
 * them or mark their children outdated. Each entry's RecordRef owns one reference, so erasing the
 * entry or destroying the node gives it back.
 */
#include "gs/cache/OdGsBlockNode.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/view/OdGsViewImpl.h"

#include <vector>

OD_RX_DEFINE_CLASS(OdGsBlockNode, OdGsNode)

void OdGsBlockNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsBlockNode", OdGsNode::desc(), nullptr);
}

void OdGsBlockNode::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

void OdGsBlockNode::addSharedRef(OdUInt64 key, OdGsSharedRefDefinition* pRecord)
{
    if (!pRecord)
        return;
    // RecordRef only gives a reference back, so the node's own must be taken first; the caller
    // keeps its own.
    pRecord->addRef();
    RecordRef ref(pRecord);
    m_sharedRefs.emplace(key, std::move(ref));
}

void OdGsBlockNode::removeSharedRefs(OdUInt64 key)
{
    m_sharedRefs.erase(key);
}

void OdGsBlockNode::invalidateSharedRefs(OdGsViewImpl* pView, OdUInt32 mask, OdUInt64 key)
{
    if (!pView || key == 0)
        return;
    const OdUInt32 viewportId = pView->localViewId(model());
    // A record's invalidation may change this node's records: the records to tell
    // are held apart, each with a reference, before the first is told.
    std::vector<RecordRef> matched;
    const auto range = m_sharedRefs.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        // A viewport without a word of its own reads every bit, so a non-zero mask meets it.
        if (mask & it->second->viewportFlags().get(viewportId)) {
            it->second->addRef();
            RecordRef ref(it->second.get());
            matched.push_back(std::move(ref));
        }
    }
    for (const RecordRef& pRecord : matched)
        pRecord->invalidate(nullptr, pView, mask);
}

void OdGsBlockNode::markChildrenOutdated(OdUInt32 viewportId, OdUInt64 key)
{
    const auto range = m_sharedRefs.equal_range(key);
    for (auto it = range.first; it != range.second; ++it) {
        OdGsViewportFlagArray& flags = it->second->viewportFlags();
        // A viewport without a word passes this test as well, and the call below then gives it
        // one.
        if (flags.get(viewportId) & 0x80000)
            flags.setChildrenUpToDate(false, viewportId);
    }
}
