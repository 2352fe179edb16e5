#pragma once
// OdGsContainerNode: the base of the cache nodes that hold child nodes (a block's or
// the model's drawables).
//
// A container keeps a spatial index of its entity children, which a selection queries
// instead of drawing the container whole. The index is made by the first update that
// indexes a child and holds every entity child its updates have brought up to date:
// a child that an update regenerates is taken out of the index with the box it was
// put in with and put back with the box it has afterwards, so that it stays findable
// where its geometry now lies. An entity node holds a reference on the index it is
// in and takes itself out when it goes, so the index never keeps a dangling node,
// whichever of the two goes first. The index locks its changes and its deferred
// build while the toolkit runs two or more threads, since workers of one update may
// regenerate children of the same container at once; the container makes the index
// under a lock of its own then too.
//
// The base container walks its child list (firstChild, then nextNode): an update
// regenerates each child that needs it, a display walk shows each child as a
// sub-node of the walk until the walk's context stops sub-node display.

#include "gs/cache/OdGsNode.h"
#include "gs/cache/OdGsViewportFlagArray.h"
#include "runtime/OdMutex.h"
#include "runtime/OdSiSpatialIndex.h"

class OdGsEntityNode;

class OdGsContainerNode : public OdGsNode {
    OD_RX_DECLARE_MEMBERS(OdGsContainerNode)

public:
    using OdGsNode::OdGsNode;
    using OdGsNode::display;
    using OdGsNode::update;
    // "OdGsContainerNode" under "OdGsNode" (no pseudo-constructor): OdError 313 when
    // registered, 255 on unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();

    OdInt32 listKind() const override { return kContainerList; }
    // The index of the container's cached entity nodes that a selection asks instead
    // of drawing the container whole; null while the container has indexed none.
    virtual OdSiSpatialIndex* spatialIndex() const { return m_pIndex.get(); }

    // Regenerates every child that needs it (invalid, or an entity not yet indexed
    // here) through the worker's context, keeping the index up to date.
    void update(OdGsThreadUpdateContext& context) override;
    // Shows the children in list order as sub-nodes of the walk; stops at the first
    // the context refuses.
    void display(OdGsDisplayContext& context) override;

    // Regenerates one child (node operation 16 through the context): an entity child
    // leaves the index before and comes back after, with its new box.
    void updateChild(OdGsNode& child, OdGsThreadUpdateContext& context);
    // Puts the entity child into the index (made on first use); a child already in it
    // is first taken out, so it is never there twice. A child in another container's
    // index leaves that one.
    void indexChild(OdGsEntityNode& child);
    // Takes the child out of the index; false when it was not in it.
    bool unindexChild(OdGsEntityNode& child);

    // The index's limits and tolerance: those the hidden-line remover uses, with
    // changes and the deferred build locked for several threads.
    static constexpr OdUInt32 kIndexFlags = 0x2 | 0x4;
    static constexpr OdUInt32 kIndexDepth = 30;
    static constexpr OdUInt32 kIndexNodeSize = 30;

    // What a container that keeps per-view counters (kHasViewRefs) gives an update of
    // itself: the value its root level starts from, the data its views share (null
    // when it keeps none) and its flag word per view, by the model's local id.
    OdUInt32 rootValue() const { return m_rootValue; }
    void setRootValue(OdUInt32 value) { m_rootValue = value; }
    OdRxObject* sharedViewData() const { return m_pSharedViewData.get(); }
    void setSharedViewData(OdRxObject* pData) { m_pSharedViewData = pData; }
    OdGsViewportFlagArray& viewportFlags() { return m_viewportFlags; }
    const OdGsViewportFlagArray& viewportFlags() const { return m_viewportFlags; }

private:
    // The index as it stands (null: none yet), and the index made when there is none.
    OdSiSpatialIndex* currentIndex() const;
    OdSiSpatialIndex& indexForChildren();

    OdSiSpatialIndexPtr m_pIndex;
    mutable OdMutex m_indexLock;
    OdUInt32 m_rootValue = 0;
    OdRxObjectPtr m_pSharedViewData;
    OdGsViewportFlagArray m_viewportFlags;
};
