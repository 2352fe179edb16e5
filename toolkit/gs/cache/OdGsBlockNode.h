#pragma once
// OdGsBlockNode: the cache node of a block definition. Besides the node itself it
// keeps the shared-reference records of the block's references, each under a key (a
// layer-state key or a container's drawable id; several records may share a key),
// and holds one reference on each.
//
// The model tells its block nodes when a view is invalidated under a layer-state key
// (invalidateSharedRefs) and when a container update finds its children outdated in
// a viewport (markChildrenOutdated).

#include "gs/cache/OdGsNode.h"
#include "gs/cache/OdGsSharedRefDefinition.h"

#include <map>
#include <memory>

class OdGsBlockNode : public OdGsNode {
    OD_RX_DECLARE_MEMBERS(OdGsBlockNode)

public:
    // "OdGsBlockNode" under "OdGsNode" (no pseudo-constructor): OdError 313 when
    // registered, 255 on unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();

    using OdGsNode::OdGsNode;

    OdInt32 listKind() const override { return kBlockList; }

    // Keeps the record under the key, after the records already kept under it, with
    // a reference of the node's own. A null record is ignored.
    void addSharedRef(OdUInt64 key, OdGsSharedRefDefinition* pRecord);
    // Drops the records kept under the key.
    void removeSharedRefs(OdUInt64 key);
    OdUInt32 numSharedRefs() const { return OdUInt32(m_sharedRefs.size()); }

    // Without a view or with key 0 nothing happens. Otherwise every record kept under
    // the key whose flag word for the view's viewport meets the mask is invalidated
    // (no parent, the view, the mask).
    void invalidateSharedRefs(OdGsViewImpl* pView, OdUInt32 mask, OdUInt64 key) override;
    // Every record kept under the key whose flag word for the viewport has 0x80000
    // gets its children marked outdated there.
    void markChildrenOutdated(OdUInt32 viewportId, OdUInt64 key) override;

private:
    typedef std::unique_ptr<OdGsSharedRefDefinition, OdGsSharedRefRelease> RecordRef;
    std::multimap<OdUInt64, RecordRef> m_sharedRefs;
};
