/*
 * Keeps cache nodes in intrusive linked lists chosen by node kind, and tracks views through local
 * ids that index the per-view change records. A node enters through addNode at the head of its
 * list and leaves through onNodeRemoved, or is released with the model. The same local id links
 * invalidate, the record queries and countViews, so an id has to keep its meaning while its record
 * exists. View and owner references are counted separately, in small pointer and count lists that
 * the helpers below search linearly.
 */
#include "gs/cache/OdGsModel.h"

#include "gs/cache/OdGsSharedLock.h"

#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"

#include <algorithm>
#include <mutex>

namespace {

// A new pointer goes to the end, so the list stays in the order of first references; a repeated
// one only raises its count. Adding A, B, A gives (A, 2), (B, 1).
template <class P>
void addPairRef(std::vector<std::pair<P*, OdInt32>>& list, P* p)
{
    for (auto& entry : list) {
        if (entry.first == p) {
            ++entry.second;
            return;
        }
    }
    list.emplace_back(p, 1);
}

// Drops one reference and erases the entry when the count reaches zero, so a pointer added again
// later goes to the end. A pointer that is not in the list is ignored.
template <class P>
void releasePairRef(std::vector<std::pair<P*, OdInt32>>& list, P* p)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first == p) {
            if (--it->second <= 0)
                list.erase(it);
            // The erase invalidates the iterator, so the loop must not go on.
            return;
        }
    }
}

template <class P>
OdInt32 pairRefsOf(const std::vector<std::pair<P*, OdInt32>>& list, const P* p)
{
    for (const auto& entry : list)
        if (entry.first == p)
            return entry.second;
    return 0;
}

}  // namespace

OdSmartPtr<OdGsModel> OdGsModel::cast(const OdRxObject* pObject)
{
    if (!pObject)
        return OdSmartPtr<OdGsModel>();
    auto* pModel = dynamic_cast<OdGsModel*>(const_cast<OdRxObject*>(pObject));
    // A non-null object of another class throws, so callers need to test only for a null argument.
    if (!pModel)
        throw OdError_NotThatKindOfClass(pObject->rxClass(), nullptr);
    return OdSmartPtr<OdGsModel>(pModel);
}

OdGsModel::~OdGsModel()
{
    for (auto& head : m_lists) {
        while (head) {
            OdGsNode* pNode = head;
            // The next node is read before the release, which may destroy this one.
            head = pNode->m_pNext;
            pNode->m_pPrev = pNode->m_pNext = nullptr;
            pNode->release();
        }
    }
}

void OdGsModel::onViewAdded(OdGsViewImpl* pView, OdUInt32)
{
    localViewId(pView);
}

OdUInt32 OdGsModel::localViewId(const OdGsViewImpl* pView)
{
    auto it = std::find(m_localIds.begin(), m_localIds.end(), pView);
    if (it != m_localIds.end())
        return OdUInt32(it - m_localIds.begin());
    // A dropped view leaves a hole that the next new view takes.
    auto hole = std::find(m_localIds.begin(), m_localIds.end(), nullptr);
    if (hole != m_localIds.end()) {
        *hole = pView;
        return OdUInt32(hole - m_localIds.begin());
    }
    m_localIds.push_back(pView);
    return OdUInt32(m_localIds.size() - 1);
}

void OdGsModel::onNodeRemoved(OdGsNode* pNode)
{
    if (!pNode)
        return;
    // Unlinking comes first: the release may destroy the node, and its neighbours would then point
    // to freed memory.
    removeNode(pNode);
    pNode->release();
}

void OdGsModel::prepareForView(OdGsViewImpl*) {}

bool OdGsModel::isViewRegenerationNeeded(OdUInt32 localId) const
{
    // A view without a record answers false here, while viewChanges throws for the same id.
    return localId < m_viewRecords.size() && (m_viewRecords[localId].changes & OdGsModelViewRecord::kRegenerate);
}

void OdGsModel::onAdded(const OdRxObject*, OdDbStub*) {}

void OdGsModel::onModified(const OdRxObject*, OdDbStub*) {}

void OdGsModel::onErased(const OdRxObject*, OdDbStub*) {}

void OdGsModel::invalidate(OdGsViewImpl* pView, OdUInt32 mask, OdUInt64 layerStateKey)
{
    if (layerStateKey != 0) {
        for (OdGsNode* p = m_lists[OdGsNode::kBlockList]; p; p = p->m_pNext)
            p->invalidateSharedRefs(pView, mask, layerStateKey);
    }
    // Starts at 1, so list 0 is not visited by this loop.
    for (OdInt32 list = 1; list < OdGsNode::kNumLists; ++list)
        for (OdGsNode* p = m_lists[list]; p; p = p->m_pNext)
            p->invalidate(nullptr, pView, mask);
    if (mask == 0x7FFFFFF) {
        const OdUInt32 id = localViewId(pView);
        if (id < m_viewRecords.size()) {
            // Only the last record can be removed without shifting the others. With three records,
            // id 2 shrinks the array to two, while id 1 is reset in place so that id 2 still finds
            // its own record.
            if (id + 1 == m_viewRecords.size())
                m_viewRecords.pop_back();
            else
                m_viewRecords[id] = OdGsModelViewRecord();
        }
    }
}

// Takes no reference of its own, yet the model later releases one, so the caller hands over a
// reference. The node must not be in a list already, as its links are overwritten.
void OdGsModel::addNode(OdGsNode* pNode)
{
    const OdInt32 kind = pNode->listKind();
    if (kind < 0 || kind >= OdGsNode::kNumLists)
        throw OdError(eInvalidIndex);
    OdGsSharedLock lock(m_lock);
    pNode->m_pPrev = nullptr;
    pNode->m_pNext = m_lists[kind];
    if (m_lists[kind])
        m_lists[kind]->m_pPrev = pNode;
    m_lists[kind] = pNode;
}

void OdGsModel::removeNode(OdGsNode* pNode)
{
    OdGsSharedLock lock(m_lock);
    // Only a first node matches a head; any other node is unlinked through its neighbours below.
    // The reference is left for the caller to release.
    for (auto& head : m_lists) {
        if (head == pNode) {
            head = pNode->m_pNext;
            break;
        }
    }
    if (pNode->m_pPrev)
        pNode->m_pPrev->m_pNext = pNode->m_pNext;
    if (pNode->m_pNext)
        pNode->m_pNext->m_pPrev = pNode->m_pPrev;
    pNode->m_pPrev = pNode->m_pNext = nullptr;
}

OdGsNode* OdGsModel::firstNode(OdInt32 listKind) const
{
    return listKind >= 0 && listKind < OdGsNode::kNumLists ? m_lists[listKind] : nullptr;
}

OdSmartPtr<OdGiDrawable> OdGsModel::openDrawable(OdDbStub* id) const
{
    return m_openDrawable && id ? m_openDrawable(id) : OdSmartPtr<OdGiDrawable>();
}

OdGsModelViewRecord* OdGsModel::viewRecord(OdUInt32 localId)
{
    return localId < m_viewRecords.size() ? &m_viewRecords[localId] : nullptr;
}

bool OdGsModel::isViewUnused(OdUInt32 localId) const
{
    return localId >= m_viewRecords.size() || m_viewRecords[localId].isUnused();
}

OdUInt32 OdGsModel::viewChanges(OdUInt32 localId) const
{
    if (localId >= m_viewRecords.size())
        throw OdError(eInvalidIndex);
    return m_viewRecords[localId].changes;
}

// Each view counts once, however many references it holds. Views with ids 0 and 2 give counters 1,
// 0, 1 and nonZero 2. A view that has no id yet is given one by the localViewId call.
void OdGsModel::countViews(OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>>& counters, OdUInt32& nonZero)
{
    counters.clear();
    nonZero = 0;
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it) {
        const OdUInt32 id = localViewId(it->first);
        if (id >= counters.size())
            counters.resize(id + 1, 0);
        if (counters[id]++ == 0)
            ++nonZero;
    }
}

void OdGsModel::addViewRef(OdGsViewImpl* pView, OdRxObject* pOwner)
{
    addPairRef(m_views, pView);
    addPairRef(m_owners, pOwner);
}

void OdGsModel::releaseViewRef(OdGsViewImpl* pView, OdRxObject* pOwner)
{
    releasePairRef(m_views, pView);
    releasePairRef(m_owners, pOwner);
}

OdInt32 OdGsModel::viewRefs(const OdGsViewImpl* pView) const
{
    return pairRefsOf(m_views, pView);
}

OdInt32 OdGsModel::ownerRefs(const OdRxObject* pOwner) const
{
    return pairRefsOf(m_owners, pOwner);
}
