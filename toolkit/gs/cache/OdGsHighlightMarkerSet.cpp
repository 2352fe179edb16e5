/*
 * Builds, shares and queries a sorted, duplicate-free list of highlight markers tied to one
 * drawable. Both factories place the object in toolkit-allocated storage, which is why the last
 * release runs the destructor and frees the memory by hand. Marker lookups depend on the order
 * that insertion keeps.
 */
#include "gs/cache/OdGsHighlightMarkerSet.h"

#include "gi/clip/OdGiPathNode.h"
#include "gs/cache/OdGsArrayHelpers.h"
#include "runtime/OdAlloc.h"

#include <algorithm>
#include <new>

OdGsHighlightMarkerSet* OdGsHighlightMarkerSet::create(OdDbStub* drawableId)
{
    return new (throwingNew(sizeof(OdGsHighlightMarkerSet))) OdGsHighlightMarkerSet(drawableId, true);
}

OdGsHighlightMarkerSet* OdGsHighlightMarkerSet::create(const OdGiDrawable* pDrawable)
{
    return new (throwingNew(sizeof(OdGsHighlightMarkerSet))) OdGsHighlightMarkerSet(pDrawable, false);
}

void OdGsHighlightMarkerSet::release()
{
    // fetch_sub answers the count before the decrement, so 1 means this was the last reference.
    if (m_nRefs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        this->~OdGsHighlightMarkerSet();
        odrxFree(this);
    }
}

void OdGsHighlightMarkerSet::addMarker(OdInt32 marker)
{
    const MarkerArray& sorted = m_markers;
    const OdInt32* pBegin = sorted.begin();
    // With 2, 5 and 9 stored, adding 7 finds 9 and inserts at index 2; adding 5 finds itself and
    // returns.
    const OdInt32* pAt = std::lower_bound(pBegin, sorted.end(), marker);
    if (pAt != sorted.end() && *pAt == marker)
        return;
    m_markers.insertAt(OdUInt32(pAt - pBegin), marker);
}

bool OdGsHighlightMarkerSet::containsMarker(OdInt32 marker) const
{
    return odgsSortedContains(m_markers, marker);
}

bool OdGsHighlightMarkerSet::acceptsDrawable(const OdGiPathNode* pPath) const
{
    if (!pPath)
        return true;
    for (const OdGiPathNode* p = pPath; p; p = p->parent()) {
        const void* pOfNode = m_bTargetIsId ? static_cast<const void*>(p->persistentDrawableId())
                                            : static_cast<const void*>(p->transientDrawable());
        if (pOfNode == m_pTarget)
            return true;
    }
    return false;
}
