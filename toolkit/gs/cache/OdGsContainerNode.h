#pragma once
// OdGsContainerNode: the base of the cache nodes that hold child nodes (a block's or
// the model's drawables). Only its run-time class is here; the nodes that cache
// containers derive from it.

#include "gs/cache/OdGsNode.h"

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
};
