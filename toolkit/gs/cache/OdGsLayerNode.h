#pragma once
// OdGsLayerNode: the cache node of one layer. It keeps the layer's effective
// traits for the vectorizers: one global record, or, while the layer's traits
// depend on the viewport (kViewportDependent), one record per viewport index
// (entry i for index i + 1; index 0 always reads the global record). A record
// whose flags word is kNeverRead has not been read from the layer yet.
//
// The viewport index of a view is its local id for the node's model. The node
// reads the layer again only when the record for that index was never read. The
// refresh holds the node's lock while more than one toolkit thread runs.

#include "gi/vectorizer/OdGiLayerTraitsData.h"
#include "gs/cache/OdGsNode.h"
#include "runtime/OdMutex.h"

#include <vector>

class OdGsLayerNode : public OdGsNode {
    OD_RX_DECLARE_MEMBERS(OdGsLayerNode)
public:
    static void rxInit();
    static void rxUninit();
    enum LayerNodeFlags : OdUInt32 {
        kViewportDependent = 0x100,
        // The layer stands in the frozen-layer list of at least one view of the model.
        kFrozenInSomeView = 0x200,
    };
    static constexpr OdUInt32 kNeverRead = 0xFFFFFFFF;
    // The bit of the flags word that marks a record never read.
    static constexpr OdUInt32 kNeverReadBit = 0x80000000;

    OdGsLayerNode(OdGsModel* pModel, OdGiDrawable* pLayer, bool bAttach);

    OdInt32 listKind() const override { return kLayerList; }
    // Reads the layer's traits again when the record for the view's viewport index
    // was never read. While the traits depend on the viewport, the vectorizer records
    // that what it draws depends on the viewport too.
    void update(OdGsBaseVectorizer& vectorizer) override;

    bool isViewportDependent() const { return hasFlag(kViewportDependent); }
    bool isFrozenInSomeView() const { return hasFlag(kFrozenInSomeView); }
    // The global record for index 0 or a node that is not viewport-dependent, else
    // entry index - 1 (OdError_InvalidIndex past the entries).
    const OdGiLayerTraitsData& traitsFor(OdUInt32 viewportIndex) const;
    OdUInt32 numViewportTraits() const { return OdUInt32(m_viewportTraits.size()); }
    // Whether the two indexes' records draw alike: colour, lineweight, linetype,
    // plot-style kind (and id for kind 3) and material agree, and so do the flags
    // words but for the never-read bit. Transparency is not compared.
    bool isTraitsEqual(OdUInt32 indexA, OdUInt32 indexB) const;

private:
    OdGiLayerTraitsData& recordFor(OdUInt32 viewportIndex);
    bool needsRefresh(OdUInt32 viewportIndex) const;
    void refresh(OdGsBaseVectorizer& vectorizer);
    void markFrozenViews(OdDbStub* layerId);

    OdGiLayerTraitsData m_globalTraits;
    std::vector<OdGiLayerTraitsData> m_viewportTraits;
    OdMutexPtr m_lock;
};
