#pragma once
// OdGsContainerNode: the base of the cache nodes that hold child nodes (a block's or
// the model's drawables). Only its run-time class is here; the nodes that cache
// containers derive from it.

#include "gs/cache/OdGsNode.h"
#include "gs/cache/OdGsViewportFlagArray.h"

class OdSiSpatialIndex;

class OdGsContainerNode : public OdGsNode {
    OD_RX_DECLARE_MEMBERS(OdGsContainerNode)

public:
    using OdGsNode::OdGsNode;
    // "OdGsContainerNode" under "OdGsNode" (no pseudo-constructor): OdError 313 when
    // registered, 255 on unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();

    OdInt32 listKind() const override { return kContainerList; }
    // The index of the container's cached entity nodes that a selection asks instead
    // of drawing the container whole; null while the container keeps none.
    virtual OdSiSpatialIndex* spatialIndex() const { return nullptr; }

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
    OdUInt32 m_rootValue = 0;
    OdRxObjectPtr m_pSharedViewData;
    OdGsViewportFlagArray m_viewportFlags;
};
