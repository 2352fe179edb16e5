#pragma once
// OdGsMaterialNode: the cache node of one material. It reads the material's
// properties once (update), through a material traits taker the material fills,
// and keeps them until invalidate with no view; display hands them to the
// drawing vectorizer. It keeps one counted object per view owner that drew with
// it. Nodes of one material cache are chained newest first (next is the node made
// before); the model they registered with owns them.
//
// Stream form (saveNodeState / loadNodeState): the base node state (flags, the
// drawable's handle, a null one for a drawable held by pointer, the two list
// links as the filer's pointer tokens, then section 10 or an end marker), then
// the material traits record, the cached and touched bytes, the chain links as
// tokens and section 13 or an end marker. Loaded links are requested from the
// filer's substitutor and filled in once the nodes they name are read.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gs/cache/OdGsNode.h"
#include "runtime/OdRxObject.h"

#include <map>

class OdGsFiler;
class OdGsFilerDbLinker;

class OdGsMaterialNode : public OdGsNode {
    OD_RX_DECLARE_MEMBERS(OdGsMaterialNode)
public:
    static void rxInit();
    static void rxUninit();
    enum MaterialNodeFlags : OdUInt32 { kFlagA = 0x4, kFlagAB = 0x8 };
    static constexpr OdUInt32 kClientStateSection = 10;
    static constexpr OdUInt32 kLinkerSection = 13;

    OdGsMaterialNode(OdGsModel* pModel, OdGiDrawable* pMaterial, bool bAttach);
    ~OdGsMaterialNode() override;

    OdInt32 listKind() const override { return kMaterialList; }
    // With no view the properties are read again at the next update and the
    // per-owner objects are forgotten; with a view nothing changes.
    void invalidate(OdGsNode* pParent, OdGsViewImpl* pView, OdUInt32 mask) override;
    // Reads the material's properties when they are not cached.
    void update(OdGsBaseVectorizer& vectorizer) override;
    void display(OdGsBaseVectorizer& vectorizer) override;
    // Marks the node touched and answers the slot of the vectorizer's view owner.
    OdRxObjectPtr& touch(OdGsBaseVectorizer& vectorizer);
    // Sets kFlagA for a != 0 and kFlagAB for both; answers b.
    OdUInt8 setFlags(OdUInt8 a, OdUInt8 b);

    bool saveNodeState(OdGsFiler& filer, OdGsFilerDbLinker* pLinker) const;
    // False when the node's drawable id no longer opens or a section lacks its end.
    bool loadNodeState(OdGsFiler& filer, OdGsFilerDbLinker* pLinker);

    const OdGiMaterialTraitsData& materialTraits() const { return m_traits; }
    bool isCached() const { return m_bCached; }
    bool isTouched() const { return m_bTouched; }
    std::size_t numOwnerEntries() const { return m_ownerData.size(); }
    OdGsMaterialNode* previousInCache() const { return m_pPrevious; }
    OdGsMaterialNode* nextInCache() const { return m_pNext; }

private:
    friend class OdGsMaterialCache;
    bool saveBaseState(OdGsFiler& filer) const;
    bool loadBaseState(OdGsFiler& filer);

    OdGiMaterialTraitsData m_traits;
    bool m_bCached = false;
    bool m_bTouched = false;
    std::map<const void*, OdRxObjectPtr> m_ownerData;
    OdGsMaterialNode* m_pPrevious = nullptr;
    OdGsMaterialNode* m_pNext = nullptr;
};

// OdGsMaterialCache: the material nodes of one model for its vectorizers, found
// by material id; the current node is the one last asked for. The cache owns no
// node.
class OdGsMaterialCache : public OdRxObject {
    OD_RX_DECLARE_MEMBERS(OdGsMaterialCache)
public:
    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGsMaterialCache> createObject(OdGsModel* pModel = nullptr);

    void setModel(OdGsModel* pModel) { m_pModel = pModel; }
    OdGsModel* model() const { return m_pModel; }
    // The newest node holding the id, or null.
    OdGsMaterialNode* findNode(OdDbStub* materialId) const;
    // Makes the material's node current, making and reading it when there is none;
    // an existing node is brought up to date unless keepExisting is set. A material
    // that does not open (or a node heap that is exhausted) leaves the current node.
    void setMaterial(OdGsBaseVectorizer& vectorizer, OdDbStub* materialId, bool keepExisting);

    OdGsMaterialNode* currentNode() const { return m_pCurrent; }
    OdGsMaterialNode* head() const { return m_pHead; }
    OdInt32 numNodes() const { return m_nNodes; }

protected:
    OdGsMaterialCache() = default;
    ~OdGsMaterialCache() override = default;

private:
    OdGsMaterialNode* newNode(OdDbStub* materialId);

    OdInt32 m_nNodes = 0;
    OdGsMaterialNode* m_pHead = nullptr;
    OdGsMaterialNode* m_pCurrent = nullptr;
    OdGsModel* m_pModel = nullptr;
};
typedef OdSmartPtr<OdGsMaterialCache> OdGsMaterialCachePtr;
