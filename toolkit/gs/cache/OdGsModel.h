#pragma once
// OdGsModel: a graphics-cache model: it keeps the cache nodes of the drawables that
// views add with it, in five doubly linked lists by node kind, and knows every view
// that uses it.
//
// The model owns its nodes (one reference each, dropped when a node is removed or the
// model goes). It gives each view a local id (the order in which it first asked), keeps
// one per-view record per local id, and counts the references that views and their
// owners hold on it in two (pointer, count) lists. Persistent drawables are opened
// through the open function a database presentation sets; without one they do not open.

#include "gs/cache/OdGsModelSectionRecord.h"
#include "gs/cache/OdGsModelViewRecord.h"
#include "gs/cache/OdGsNode.h"
#include "runtime/OdMutex.h"

#include <utility>
#include <vector>

class OdDbStub;
class OdGiDrawable;
class OdGsBaseVectorizer;
class OdGsLayerNode;
class OdGsMaterialCache;
class OdGsViewImpl;

// How the model's geometry cut by a live section is drawn: with bOn set and a
// non-empty list, bDrawCut 0 draws only the section's outline group, else the rest
// is drawn in the given visual style.
struct OdGsModelSectionStyle {
    bool bOn = false;
    std::vector<OdDbStub*> list;
    bool bDrawCut = false;
    OdDbStub* visualStyle = nullptr;
};

class OdGsModel : public OdRxObject {
public:
    typedef OdSmartPtr<OdGiDrawable> (*OpenDrawableFn)(OdDbStub* id);

    OdGsModel() = default;
    ~OdGsModel() override;
    OdGsModel(const OdGsModel&) = delete;
    OdGsModel& operator=(const OdGsModel&) = delete;

    // The model as an OdGsModel, or OdError_NotThatKindOfClass; null stays null.
    static OdSmartPtr<OdGsModel> cast(const OdRxObject* pObject);

    // The style object drawables of the model are drawn with (their drawing priority).
    virtual OdRxObject* styleObject() const { return nullptr; }
    // The render mode the model's geometry is drawn in; 7 leaves the view's.
    virtual OdInt32 renderModeOverride() const { return 7; }
    // A view started to use the model.
    virtual void onViewAdded(OdGsViewImpl* pView, OdUInt32 flags);
    // The model's id of the view: the order in which views first asked.
    virtual OdUInt32 localViewId(const OdGsViewImpl* pView);
    // A new node for the drawable, added to the model's lists.
    virtual OdGsNode* newNode(OdGiDrawable* pDrawable) = 0;
    // 55: the node of the layer, current for the vectorizer's view; none here.
    virtual OdGsLayerNode* layerNode(OdDbStub*, OdGsBaseVectorizer&) { return nullptr; }
    // Where the model's vectorizers find the nodes of materials; none here.
    virtual OdGsMaterialCache* materialCache() const { return nullptr; }
    // The node no longer caches a root drawable: it is unlinked and released.
    virtual void onNodeRemoved(OdGsNode* pNode);
    // The view is about to be drawn.
    virtual void prepareForView(OdGsViewImpl* pView);
    // Whether the view's cached geometry must be regenerated (its record's change bit).
    virtual bool isViewRegenerationNeeded(OdUInt32 localId) const;
    // Changes of the database the model caches, as its presentation layer reports
    // them: how the next added object came (kNewObject or kBroughtBack), and
    // objects added, changed or erased under their owner. The base keeps the mode
    // and leaves the rest to models that cache by database object.
    enum AdditionMode : OdInt32 { kNewObject = 0, kBroughtBack = 1 };
    virtual void setAdditionMode(AdditionMode mode) { m_additionMode = mode; }
    AdditionMode additionMode() const { return m_additionMode; }
    virtual void onAdded(const OdRxObject* pAdded, OdDbStub* parentId);
    virtual void onModified(const OdRxObject* pModified, OdDbStub* parentId);
    virtual void onErased(const OdRxObject* pErased, OdDbStub* parentId);

    // Marks the view's nodes stale for the mask: block nodes only for a non-zero layer
    // state key; 0x7FFFFFF (everything) also drops the view's record.
    void invalidate(OdGsViewImpl* pView, OdUInt32 mask, OdUInt64 layerStateKey);
    // Pushes the node at the head of its list.
    void addNode(OdGsNode* pNode);
    OdGsNode* firstNode(OdInt32 listKind) const;

    OdSmartPtr<OdGiDrawable> openDrawable(OdDbStub* id) const;
    void setOpenDrawableFn(OpenDrawableFn fn) { m_openDrawable = fn; }
    void setLayoutDrawable(bool on) { m_bLayoutDrawable = on; }
    bool hasLayoutDrawable() const { return m_bLayoutDrawable; }

    // The per-view records, by local id.
    OdGsModelViewRecord* viewRecord(OdUInt32 localId);
    OdUInt32 numViewRecords() const { return OdUInt32(m_viewRecords.size()); }
    // Whether the local id has no record in use (none, or its change word negative).
    bool isViewUnused(OdUInt32 localId) const;
    // The change word of the local id's record (OdError_InvalidIndex without one).
    OdUInt32 viewChanges(OdUInt32 localId) const;
    // Counts the views by local id: counters[id] is the number of the model's views
    // with that id (the array grows with zeros as needed); nonZero the count of
    // counters that are not 0.
    void countViews(OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>>& counters, OdUInt32& nonZero);

    // The references views and their owners hold on the model.
    void addViewRef(OdGsViewImpl* pView, OdRxObject* pOwner);
    void releaseViewRef(OdGsViewImpl* pView, OdRxObject* pOwner);
    OdInt32 viewRefs(const OdGsViewImpl* pView) const;
    OdInt32 ownerRefs(const OdRxObject* pOwner) const;
    // The views holding references, in the order they took their first.
    OdUInt32 numViews() const { return OdUInt32(m_views.size()); }
    OdGsViewImpl* viewAt(OdUInt32 index) const { return m_views.at(index).first; }

    OdGsModelSectionStyle& sectionStyle() { return m_sectionStyle; }
    // The live section of the model's settings, its caches and flag word.
    OdGsModelSectionRecord& sectionRecord() { return m_sectionRecord; }

protected:
    std::vector<OdGsModelViewRecord> m_viewRecords;

private:
    void removeNode(OdGsNode* pNode);

    OdGsNode* m_lists[OdGsNode::kNumLists] = {};
    OdMutex m_lock;
    std::vector<const OdGsViewImpl*> m_localIds;
    std::vector<std::pair<OdGsViewImpl*, OdInt32>> m_views;
    std::vector<std::pair<OdRxObject*, OdInt32>> m_owners;
    OpenDrawableFn m_openDrawable = nullptr;
    bool m_bLayoutDrawable = false;
    OdGsModelSectionStyle m_sectionStyle;
    OdGsModelSectionRecord m_sectionRecord;
    AdditionMode m_additionMode = kNewObject;
};
typedef OdSmartPtr<OdGsModel> OdGsModelPtr;
