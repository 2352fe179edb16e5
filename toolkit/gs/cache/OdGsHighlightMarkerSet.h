#pragma once
// OdGsHighlightMarkerSet: the sub-entity selection markers to highlight while a node
// is regenerated, and the drawable they belong to. The target is either a drawable's
// persistent id or a drawable held by pointer (not counted); a path node is accepted
// when the target is its drawable or that of an enclosing node.
//
// Counted intrusively (atomic): made with one reference, freed when the last goes.
// The markers are kept sorted.

#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"

#include <atomic>

class OdDbStub;
class OdGiDrawable;
class OdGiPathNode;

class OdGsHighlightMarkerSet {
public:
    typedef OdArray<OdInt32, OdMemoryAllocator<OdInt32>> MarkerArray;

    // A set for the drawable with this id, or for this drawable held by pointer.
    static OdGsHighlightMarkerSet* create(OdDbStub* drawableId);
    static OdGsHighlightMarkerSet* create(const OdGiDrawable* pDrawable);

    void addRef() { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
    void release();
    OdInt32 refCount() const { return m_nRefs.load(std::memory_order_acquire); }

    // Adds a marker at its sorted place (once).
    void addMarker(OdInt32 marker);
    bool hasMarkers() const { return !m_markers.empty(); }
    const MarkerArray& markers() const { return m_markers; }
    bool containsMarker(OdInt32 marker) const;
    // True without a path node; else whether the target is the node's drawable (id or
    // pointer, by the kind of target), or that of an enclosing node.
    bool acceptsDrawable(const OdGiPathNode* pPath) const;

    bool targetIsId() const { return m_bTargetIsId; }
    const void* target() const { return m_pTarget; }
    // Whatever the owner of the set wants kept alive with it.
    OdRxObjectPtr& payload() { return m_pPayload; }

private:
    OdGsHighlightMarkerSet(const void* pTarget, bool bTargetIsId) : m_pTarget(pTarget), m_bTargetIsId(bTargetIsId) {}
    ~OdGsHighlightMarkerSet() = default;
    OdGsHighlightMarkerSet(const OdGsHighlightMarkerSet&) = delete;
    OdGsHighlightMarkerSet& operator=(const OdGsHighlightMarkerSet&) = delete;

    std::atomic<OdInt32> m_nRefs{1};
    const void* m_pTarget;
    bool m_bTargetIsId;
    OdRxObjectPtr m_pPayload;
    MarkerArray m_markers;
};
