#pragma once
// OdGsNode: the base of the cache nodes a graphics-cache model keeps for drawables
// (entity, container, block and material nodes derive from it).
//
// A node holds two links by which its model chains it into one of its node lists,
// the model that owns it, the drawable it caches (or, for a persistent drawable, the
// drawable's id, flag kHasId) and a flag word. A drawable held by pointer is held with a
// reference until the node is detached or destroyed, so that a node never outlives it:
// a drawable whose count does nothing must itself outlive its nodes. A node with kHasViewRefs keeps one
// reference counter per view, indexed by the model's local id of the view, and the
// count of non-zero counters. An attached node (kAttached) is the one its drawable's
// graphics-system link points at; destroying it clears that link when it still
// points here. The model owns its nodes (one reference each).
//
// Counted nodes are made as OdGsNodeImpl<T>: their memory comes from the graphics
// system's node heap (GsAllocatorPair), not the general toolkit heap.

#include "gs/cache/OdGsCache.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObjectImpl.h"

#include <cstddef>

class OdDbStub;
class OdGsBaseVectorizer;
class OdGsDisplayContext;
class OdGsThreadUpdateContext;
class OdSiVisitor;
class OdGsViewImpl;

class OdGsNode : public OdGsCache {
    OD_RX_DECLARE_MEMBERS(OdGsNode)

public:
    // "OdGsNode" (no pseudo-constructor): OdError 313 when registered, 255 on
    // unregistering an unregistered class.
    static void rxInit();
    static void rxUninit();

    enum Flags : OdUInt32 {
        kHasId = 0x1,
        kHasViewRefs = 0x2,
        kAttached = 0x10,
        kInvalid = 0x80000000,   // needs regeneration; also the top bit cleared by resetModelFlags
    };
    // The model's five node lists, by the kind of node in them.
    enum ListKind : OdInt32 { kBlockList = 0, kEntityList = 1, kContainerList = 2, kMaterialList = 3, kLayerList = 4 };
    static constexpr OdInt32 kNumLists = 5;

    // Caches pDrawable (by id when it is persistent) for pModel; bAttach makes the
    // drawable's graphics-system link point at the node.
    OdGsNode(OdGsModel* pModel, OdGiDrawable* pDrawable, bool bAttach);
    ~OdGsNode() override;
    OdGsNode(const OdGsNode&) = delete;
    OdGsNode& operator=(const OdGsNode&) = delete;

    OdGsModel* model() const override { return m_pModel; }
    void reset(const OdGiDrawable*) override {}
    bool extents(OdGeExtents3d&) const override { return false; }

    // Which of the model's lists the node belongs in.
    virtual OdInt32 listKind() const { return kEntityList; }
    // Marks what the mask names as stale for the view (null: every view).
    virtual void invalidate(OdGsNode* pParent, OdGsViewImpl* pView, OdUInt32 mask);
    // The heaviest lineweight the node's geometry uses.
    virtual OdInt32 maxLineweightUsed() const { return 0; }
    // Block nodes: invalidates what they share among references for a layer state.
    virtual void invalidateSharedRefs(OdGsViewImpl* pView, OdUInt32 mask, OdUInt64 layerStateKey);
    // Block nodes: marks the children of the shared references kept under the key as
    // outdated in the viewport.
    virtual void markChildrenOutdated(OdUInt32, OdUInt64) {}
    // 7: the node's own step when a worker vectorizes it on its own.
    virtual void vectorizeAlone(OdGsBaseVectorizer&, OdUInt32) {}
    // 16: brings the cached geometry up to date for the vectorizer's view (an update).
    virtual void update(OdGsBaseVectorizer&) {}
    // 16 as an update runs it, with the calling worker's context; the base updates
    // through the context's vectorizer.
    virtual void update(OdGsThreadUpdateContext& context);
    // 17: draws the cached geometry through the vectorizer.
    virtual void display(OdGsBaseVectorizer&) {}
    // 17 as a display walk runs it, with the walk's context; the base draws through
    // the context's vectorizer.
    virtual void display(OdGsDisplayContext& context);
    // 43: displays the node as a sub-node of a display walk (the walk's flag handed
    // on); the base displays it through the context's vectorizer.
    virtual void displayInContext(OdGsDisplayContext& context, bool flag);
    // 26: the cached box for the view (null: whatever view); false when there is none.
    virtual bool extentsFor(const OdGsViewImpl*, OdGeExtents3d& box) const { return extents(box); }
    // 28: the node's flag word for a local view id; all bits but the top one when it
    // keeps none for the id.
    virtual OdUInt32 viewFlags(OdUInt32) const { return 0x7FFFFFFF; }
    // 29: whether flag 0x2000000 excludes the node from its parent's extents.
    virtual bool isExcludable() const { return false; }
    // 33: draws itself again into a measuring pass.
    virtual void displayForExtents(OdGsBaseVectorizer&, OdInt32) {}
    // 38: a node that answers true to 29 and selects what it holds its own way
    // answers true when it did; false leaves its drawable to be drawn for the selection.
    virtual bool selectContents(OdGsBaseVectorizer&, OdSiVisitor&, OdInt32) { return false; }
    // Whether the node's children are current for the local view id.
    virtual bool childrenUpToDate(OdUInt32) const { return false; }
    // The box and heaviest lineweight the children gave the node in a measuring pass.
    virtual void setChildrenExtents(const OdGeExtents3d&, OdInt32) {}
    // Containers: the first node of the child list (chained through nextNode).
    virtual OdGsNode* firstChild() const { return nullptr; }

    OdUInt32 flags() const { return m_flags; }
    bool hasFlag(OdUInt32 flag) const { return (m_flags & flag) != 0; }
    void setFlag(OdUInt32 flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }
    bool isInvalid() const { return hasFlag(kInvalid); }

    // The drawable's id (kHasId) or null; the drawable held by pointer or null.
    OdDbStub* underlyingDrawableId() const { return hasFlag(kHasId) ? static_cast<OdDbStub*>(m_pUnderlying) : nullptr; }
    OdGiDrawable* underlyingDrawablePtr() const
    {
        return hasFlag(kHasId) ? nullptr : static_cast<OdGiDrawable*>(m_pUnderlying);
    }
    // The drawable, opened through the model for an id.
    OdSmartPtr<OdGiDrawable> underlyingDrawable() const;
    // Clears the drawable's link when it points here, and forgets the drawable.
    void detach();

    // Per-view references (kHasViewRefs only): add and drop one for a local view id.
    void addViewRef(OdUInt32 localId);
    void releaseViewRef(OdUInt32 localId);
    OdUInt32 viewRefs(OdUInt32 localId) const;
    // All the per-view counters, by local view id.
    const OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>>& viewRefCounters() const { return m_viewRefs; }
    OdUInt32 numViewsReferencing() const { return m_nViews; }

    // The node heap's entry points (GsAllocatorPair::nodeAllocator).
    static void* allocateNode(std::size_t nBytes);
    static void freeNode(void* pBlock);

    // Whether the node's geometry for the local view id is stale: true when it keeps
    // no mask for the id or the mask is negative, else whether the mask (without its
    // top bit) meets the model's change word for the id (OdError_InvalidIndex when the
    // model has no record for it).
    bool isViewStale(OdUInt32 localId) const;
    // Clears the top flag bit of every node of the chain that starts at pFirst.
    static void clearTopFlags(OdGsNode* pFirst);

    OdGsNode* prevNode() const { return m_pPrev; }
    OdGsNode* nextNode() const { return m_pNext; }

protected:
    // Loading a saved node: the drawable's id it caches, and its list links as
    // locations a filer's substitution fills in.
    void setUnderlyingDrawableId(OdDbStub* id);
    OdGsNode** linkLocation(bool bNext) { return bNext ? &m_pNext : &m_pPrev; }

private:
    // Drops the drawable word, and the reference on a drawable held by pointer.
    void forgetDrawable();

    friend class OdGsModel;
    OdGsNode* m_pPrev = nullptr;
    OdGsNode* m_pNext = nullptr;
    OdGsModel* m_pModel;
    void* m_pUnderlying = nullptr;
    OdUInt32 m_flags = 0;
    OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> m_viewRefs;
    OdUInt32 m_nViews = 0;
};

// A counted node of kind T whose memory comes from the shared node heap. A heap that
// runs out throws OdError(eOutOfMemory) before anything is constructed.
template <class T>
class OdGsNodeImpl : public OdRxObjectImpl<T> {
public:
    template <class... Args>
    explicit OdGsNodeImpl(Args&&... args) : OdRxObjectImpl<T>(std::forward<Args>(args)...)
    {
    }

    static void* operator new(std::size_t nBytes) { return OdGsNode::allocateNode(nBytes); }
    static void operator delete(void* p) { OdGsNode::freeNode(p); }
    static void* operator new[](std::size_t) = delete;
    static void operator delete[](void*) = delete;
};
