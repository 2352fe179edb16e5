#pragma once
// OdGsEntityNode: the cache node of one entity. It keeps what a device recorded of
// the entity's geometry as entity metafiles (Metafile: per-layer entries of device
// metafiles, the extents, and the viewport-dependency bits the geometry was made
// with), one per view or per kind of view, and reuses a metafile for another view
// whose model view record agrees in every property the geometry depended on,
// filtering it for the layers that view freezes.
//
// The metafile store is a flags byte and either one metafile or an array of them:
// - a single metafile, tied to one regeneration kind by kKind2/3/4, or serving every
//   kind when none of those bits is set;
// - a kind store (kArray): entry k - 2 serves regeneration kind k (2, 3, 4);
// - an index store (kArray | kIndexed): entry i serves the view whose local id in
//   the model is i.
// kCompareLayerStates asks sharing to reject a metafile whose layers are frozen in
// one of the two views only. The node owns one reference on every metafile it holds.
//
// Metafiles take their memory from the graphics system's metafile heap
// (GsAllocatorPair); creating one answers null when the heap runs out, and growing
// an array that cannot be allocated raises OdError 9.

#include "ge/OdGeExtents3d.h"
#include "gi/si/OdSiShape.h"
#include "gs/cache/OdGsNode.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSiSpatialIndex.h"

#include <atomic>

class OdGsBaseVectorizer;
class OdGsContainerNode;
class OdGsLayerNode;
class OdGsSharedMap;
class OdGsViewImpl;

// One per-layer part of an entity metafile: the layer's node (not counted; null when
// the geometry was recorded without a layer) and the device metafile recorded while
// that layer was current. Entries chain in recording order.
class LayerEntry {
public:
    OdGsLayerNode* pLayerNode = nullptr;
    OdRxObjectPtr pMetafile;
    LayerEntry* pNext = nullptr;
};

// What the metafile store asks of the update it runs in: the vectorizer of the
// calling thread and which views of the model the update serves.
class OdGsMetafileUpdateContext {
public:
    virtual OdGsBaseVectorizer* vectorizer() const = 0;
    // The highest local view id the update serves; -1 when none.
    virtual OdInt32 lastViewIndexInUse() const = 0;
    virtual bool isViewInUse(OdUInt32 localId) const = 0;

protected:
    OdGsMetafileUpdateContext() = default;
    OdGsMetafileUpdateContext(const OdGsMetafileUpdateContext&) = default;
    OdGsMetafileUpdateContext& operator=(const OdGsMetafileUpdateContext&) = default;
    ~OdGsMetafileUpdateContext() = default;
};

// Plays the nested-metafile entries of an entity metafile for playLayerEntries.
class OdGsNestedMetafilePlayer {
public:
    // Plays the nested metafile of the node's entry; answers whether it did.
    virtual bool playNested(OdGsNode& node, OdRxObject* pNestedMetafile) = 0;
    // Whether entries on layers hidden everywhere are to be played too.
    virtual bool playsHiddenLayers() const = 0;

protected:
    OdGsNestedMetafilePlayer() = default;
    OdGsNestedMetafilePlayer(const OdGsNestedMetafilePlayer&) = default;
    OdGsNestedMetafilePlayer& operator=(const OdGsNestedMetafilePlayer&) = default;
    ~OdGsNestedMetafilePlayer() = default;
};

// An entity node is an entity of its container's spatial index: its box is that of
// the geometry it has cached. It holds a reference on the index it is in and takes
// itself out of it when it goes.
class OdGsEntityNode : public OdGsNode, public OdSiEntity {
    OD_RX_DECLARE_MEMBERS(OdGsEntityNode)

public:
    enum EntityFlags : OdUInt32 {
        kForceRegeneration = 0x80,
        // The node must be drawn again (its cached geometry did not serve).
        kDrawAgain = 0x200000,
        // The node is being regenerated: it is not displayed meanwhile.
        kRegenerating = 0x400000,
    };
    enum StoreFlags : OdUInt8 {
        kArray = 0x1,
        kIndexed = 0x2,
        kKind2 = 0x8,
        kKind3 = 0x10,
        kKind4 = 0x20,
        kKindBits = 0x38,
        kCompareLayerStates = 0x80,
    };
    // Viewport-dependency bits of a metafile that the store reads itself.
    enum AwareFlags : OdUInt32 {
        kAwareLayerTraits = 0x1,
        kAwareFrozenLayers = 0x20000,
        kIncomplete = 0x400000,
    };
    // Keys of shared metafiles: only these bits.
    static constexpr OdUInt32 kSharedKeyBits = 0x20006;

    // One entity metafile. Counted atomically; its memory comes from the metafile
    // heap and goes back there with the last reference.
    class Metafile : public OdRxObject {
    public:
        // A new empty metafile with one reference; null when the heap runs out.
        static OdSmartPtr<Metafile> createObject();

        void addRef() override { m_nRefs.fetch_add(1, std::memory_order_relaxed); }
        void release() override;
        OdInt32 refCount() const override { return m_nRefs.load(std::memory_order_acquire); }

        // Appends an empty entry after the last one and answers it (the first entry
        // is part of the metafile). OdError 9 when the entry cannot be allocated.
        LayerEntry* appendEntry();
        // Whether the entry is the metafile's only one.
        bool hasSingleEntry() const { return firstEntry.pNext == nullptr; }

        OdUInt32 awareFlags = 0;
        OdGeExtents3d extents;
        LayerEntry firstEntry;

    protected:
        Metafile() = default;
        ~Metafile() override;

    private:
        std::atomic<OdInt32> m_nRefs{1};
    };
    typedef OdSmartPtr<Metafile> MetafilePtr;
    typedef OdArray<MetafilePtr> MetafileArray;

    OdGsEntityNode(OdGsModel* pModel, OdGiDrawable* pDrawable, bool bAttach);
    ~OdGsEntityNode() override;

    // "OdGsEntityNode" under "OdGsNode", no pseudo-constructor: OdError 313 when
    // registered, 255 on unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();

    // The metafile for the view. With bCreate a missing one is looked for among the
    // other views' metafiles (index store), and a metafile is filtered for the view's
    // frozen layers, the store turning into an index store when that makes a new
    // metafile. pContext is the update being run (null outside one).
    MetafilePtr getMetafile(OdGsViewImpl& view, OdGsMetafileUpdateContext* pContext, bool bCreate);
    // Stores the metafile at the index of the store's array, growing it with null
    // entries as needed.
    void setMetafile(OdUInt32 index, Metafile* pMetafile);
    // The first metafile of another view of the model that serves the view (records
    // compatible for flags | its own dependency bits, frozen layers in agreement, layer
    // traits equal where it depends on them), stored for the view; null when none.
    MetafilePtr shareFromOtherView(OdGsViewImpl& view, OdGsMetafileUpdateContext* pContext, OdUInt32 flags);
    // Plays the metafile's entries of the play kind (1 draw, 2 nested only, 3 every
    // layer) through the vectorizer; answers whether anything was played.
    bool playLayerEntries(OdGsBaseVectorizer& vectorizer, const Metafile& metafile, OdUInt32 kind,
                          OdGsNestedMetafilePlayer* pPlayer);
    using OdGsNode::display;
    // Draws the cached geometry for the vectorizer's view, or the drawable itself.
    void display(OdGsBaseVectorizer& vectorizer) override;
    // The box that holds the extents of every metafile the node keeps; false when
    // none of them has geometry.
    bool extents(OdGeExtents3d& extents) const override;

    // The container index the node is in; null when none.
    OdSiSpatialIndex* spatialIndex() const { return m_pIndex.get(); }
    // Takes the node out of its index and drops the reference; whether it was in it.
    bool leaveSpatialIndex();

    // The store.
    OdUInt8 storeFlags() const { return m_storeFlags; }
    void setCompareLayerStates(bool bOn);
    bool isArrayStore() const { return (m_storeFlags & kArray) != 0; }
    bool isIndexStore() const { return (m_storeFlags & (kArray | kIndexed)) == (kArray | kIndexed); }
    Metafile* singleMetafile() const { return isArrayStore() ? nullptr : m_pSingle.get(); }
    const MetafileArray& metafileArray() const { return m_array; }
    // A single metafile tied to the kind bits (kKind2/3/4; 0 serves every kind).
    void setSingleMetafile(Metafile* pMetafile, OdUInt8 kindBits);
    // Turns a single metafile into an array: one tied to a kind goes to entry
    // kind - 2 of a kind store; anything else leaves an empty kind store.
    void convertToArray();
    // Turns the store into an index store for the views of the update.
    void convertToIndexStore(OdGsMetafileUpdateContext& context);
    // Releases what the store holds; flags and contents 0.
    void clearStore();

    // The metafile without the entries on layers the view freezes (a new metafile
    // depending on frozen layers), or the metafile itself when nothing is left out.
    static MetafilePtr filterFrozenLayers(Metafile* pMetafile, const OdGsViewImpl& view);
    // The metafile shared under the key, made on first request, from the owner's map
    // when one is given, else from the process-wide one. Null for a key with bits
    // outside kSharedKeyBits.
    static MetafilePtr sharedMetafile(OdUInt32 key, OdGsSharedMap* pOwnerMap = nullptr, void* pOwner = nullptr);
    // Whether the shorter of two sorted layer lists is within the longer one.
    static bool layerStatesAgree(const OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>>& first,
                                 const OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>>& second);

private:
    // The metafile that served regeneration kind k in the store as it is.
    Metafile* metafileForKind(OdUInt32 kind) const;
    // Whether the store's single metafile serves the kind.
    bool singleServesKind(OdUInt32 kind) const;
    MetafilePtr frozenLayerStep(Metafile* pMetafile, OdGsViewImpl& view, OdGsMetafileUpdateContext& context,
                                OdUInt32 localId);
    // Whether every layer node of the metafile is current for the view and draws alike
    // in the two views.
    bool layersAgree(const Metafile& metafile, OdUInt32 localId, OdUInt32 otherId,
                     OdGsMetafileUpdateContext* pContext) const;
    // Whether an entry's layer is frozen in one of the two lists only.
    static bool entryLayersDiffer(const Metafile& metafile, const OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>>& a,
                                  const OdArray<OdDbStub*, OdMemoryAllocator<OdDbStub*>>& b);
    // Whether an entry passes the layer test of a play of the kind.
    bool entryShown(const LayerEntry& entry, OdGsBaseVectorizer& vectorizer, OdUInt32 kind, OdUInt32 localId) const;

    friend class OdGsContainerNode;
    void setSpatialIndex(OdSiSpatialIndex* pIndex) { m_pIndex = pIndex; }

    OdUInt8 m_storeFlags = 0;
    MetafilePtr m_pSingle;
    MetafileArray m_array;
    OdSiSpatialIndexPtr m_pIndex;
};
typedef OdSmartPtr<OdGsEntityNode> OdGsEntityNodePtr;

// A light's cache node: an entity node of its own class ("OdGsLightNode" under
// "OdGsEntityNode").
class OdGsLightNode : public OdGsEntityNode {
    OD_RX_DECLARE_MEMBERS(OdGsLightNode)

public:
    using OdGsEntityNode::OdGsEntityNode;
    static void rxInit();
    static void rxUninit();
};
