/*
 * Gives tests a device, view, vectorizer, model and node whose answers are set through public
 * fields and whose calls are kept in public counters and lists. The fixture creates the device,
 * the device builds the views, and a view hands out its single vectorizer after setting it up, so
 * one log gathers the calls of successive updates. The function fields let a test step in during a
 * call and look at or change state at that moment. Some overrides pass the call on to the real
 * base class while others just record it, which decides whether the base class's own effects take
 * place.
 */
#pragma once
// Test support for the graphics system: a drawable that keeps its node link, a
// recording model and node, a recording vectorizer, a device that makes recording
// views, and a graphics context that opens the test drawables by id.

#include "gi/testing/TestGiContext.h"
#include "gs/cache/OdGsModel.h"
#include "gs/view/OdGsBaseVectorizeDevice.h"
#include "gs/view/OdGsBaseVectorizeView.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

// A drawable persistent under an id (id != null) or held by pointer.
class TestRootDrawable : public OdGiDrawable {
public:
    bool isPersistent() const override { return m_id != nullptr; }
    OdDbStub* id() const override { return m_id; }
    void setGsNode(OdGsCache* pNode) override { m_pNode = pNode; }
    OdGsCache* gsNode() const override { return m_pNode; }

    OdDbStub* m_id = nullptr;
    OdGsCache* m_pNode = nullptr;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};
typedef OdSmartPtr<TestRootDrawable> TestRootDrawablePtr;

// The view flags the tests read most.
inline constexpr OdUInt32 kInvalid = TGsViewImpl::kInvalid;
inline constexpr OdUInt32 kRegen = TGsViewImpl::kRegenerationNeeded;
inline constexpr OdUInt32 kCullingSetUp = TGsViewImpl::kCullingSetUp;

inline OdDbStub* testId(std::uintptr_t n)
{
    // The number becomes a key to look up and does not point at an object: testId(2) has the
    // address value 32. An n of 0 gives a null id, which TestRootDrawable reports as not
    // persistent.
    return reinterpret_cast<OdDbStub*>(n * 16);
}

// Opens the drawables registered under their ids.
class TestOpeningContext : public TestGiContext {
public:
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override
    {
        auto it = drawables.find(id);
        return it == drawables.end() ? OdGiDrawablePtr() : OdGiDrawablePtr(it->second);
    }
    bool isPlotGeneration() const override { return bPlotting; }
    OdUInt32 filterFunctionOfViewport(OdDbStub*) const override { return filter; }
    // Raw pointers: a drawable must outlive its entry here, or the entry must be erased first.
    std::map<OdDbStub*, OdGiDrawable*> drawables;
    bool bPlotting = false;
    OdUInt32 filter = 0;
};

// A node that records what it is asked.
class RecordingNode : public OdGsNode {
public:
    RecordingNode(OdGsModel* pModel, OdGiDrawable* pDrawable, bool bAttach, OdInt32 kind = kEntityList)
        : OdGsNode(pModel, pDrawable, bAttach), m_kind(kind)
    {
    }
    OdInt32 listKind() const override { return m_kind; }
    void invalidate(OdGsNode* pParent, OdGsViewImpl* pView, OdUInt32 mask) override
    {
        // masks collects from both this method and invalidateSharedRefs. A call here with mask 1,
        // then a shared one with mask 2 and key 7, leaves masks {1, 2} and sharedRefKeys {7}, so
        // the two lists do not line up by index.
        masks.push_back(mask);
        OdGsNode::invalidate(pParent, pView, mask);
    }
    void invalidateSharedRefs(OdGsViewImpl*, OdUInt32 mask, OdUInt64 key) override
    {
        sharedRefKeys.push_back(key);
        masks.push_back(mask);
    }
    OdInt32 maxLineweightUsed() const override { return lineweight; }
    OdGsNode* firstChild() const override { return pFirstChild; }
    void update(OdGsBaseVectorizer&) override { ++updates; }
    bool extentsFor(const OdGsViewImpl*, OdGeExtents3d& extents) const override
    {
        // Written even when the box is not valid; the return value tells the caller whether it
        // counts.
        extents = box;
        return box.isValidExtents();
    }
    OdUInt32 viewFlags(OdUInt32) const override { return perViewFlags; }
    bool isExcludable() const override { return bExcludable; }
    void setChildrenExtents(const OdGeExtents3d& extents, OdInt32 lw) override
    {
        childrenBox = extents;
        childrenLineweight = lw;
    }
    void display(OdGsBaseVectorizer&) override
    {
        // Counted before the hook runs, so the hook sees this display included.
        ++displays;
        if (onDisplay)
            onDisplay();
    }

    std::vector<OdUInt32> masks;
    std::vector<OdUInt64> sharedRefKeys;
    OdInt32 lineweight = 0;
    OdGsNode* pFirstChild = nullptr;
    int updates = 0;
    int displays = 0;
    OdGeExtents3d box;
    OdUInt32 perViewFlags = 0x7FFFFFFF;
    bool bExcludable = false;
    OdGeExtents3d childrenBox;
    // Stays -1 until setChildrenExtents is called, which lets a test tell no call from a
    // lineweight of 0.
    OdInt32 childrenLineweight = -1;
    std::function<void()> onDisplay;

private:
    OdInt32 m_kind;
};

// A model that makes recording nodes and records its notifications.
class RecordingModel : public OdGsModel {
public:
    OdRxObject* styleObject() const override { return pStyle; }
    OdInt32 renderModeOverride() const override { return renderMode; }
    OdGsNode* newNode(OdGiDrawable* pDrawable) override
    {
        auto* pNode = new OdGsNodeImpl<RecordingNode>(this, pDrawable, true);
        // bViewRefs is read as each node is made, so changing it later affects new nodes only.
        pNode->setFlag(OdGsNode::kHasViewRefs, bViewRefs);
        addNode(pNode);
        ++nodesMade;
        return pNode;
    }
    void onNodeRemoved(OdGsNode* pNode) override
    {
        ++nodesRemoved;
        OdGsModel::onNodeRemoved(pNode);
    }
    void onViewAdded(OdGsViewImpl* pView, OdUInt32 flags) override
    {
        ++viewsAdded;
        OdGsModel::onViewAdded(pView, flags);
    }
    // Counts without running the base class's preparation, unlike onViewAdded and onNodeRemoved.
    void prepareForView(OdGsViewImpl*) override { ++prepared; }
    void setRegenerate(OdUInt32 localId, bool on)
    {
        // The table grows to reach the index even when the bit is being cleared: localId 3 on an
        // empty table makes 4 records. Only the regenerate bit changes, so other changes already
        // noted for the view remain.
        if (m_viewRecords.size() <= localId)
            m_viewRecords.resize(localId + 1);
        if (on)
            m_viewRecords[localId].changes |= OdGsModelViewRecord::kRegenerate;
        else
            m_viewRecords[localId].changes &= ~OdGsModelViewRecord::kRegenerate;
    }

    OdRxObject* pStyle = nullptr;
    OdInt32 renderMode = 7;
    bool bViewRefs = true;
    int nodesMade = 0;
    int nodesRemoved = 0;
    int viewsAdded = 0;
    int prepared = 0;
};
typedef OdSmartPtr<RecordingModel> RecordingModelPtr;

// A vectorizer that records the view's calls in order.
class RecordingVectorizer : public OdGsViewVectorizer {
public:
    void setUp(OdGsViewImpl& view) override
    {
        pView = &view;
        calls.push_back("setUp");
    }
    void beginView() override { calls.push_back("beginView"); }
    void updateView() override
    {
        // Logged before the hook, so a hook that reads calls finds updateView as the last entry.
        calls.push_back("updateView");
        if (onUpdate)
            onUpdate();
    }
    void endView() override { calls.push_back("endView"); }
    bool abortRequested() override
    {
        // Each poll adds an entry, so a test comparing the whole list must allow for the number of
        // polls.
        calls.push_back("abortRequested");
        return bAbort;
    }
    void select(const OdGePoint2d* pPoints, int numPoints, OdGsSelectionReactor*, OdInt32 mode) override
    {
        calls.push_back("select");
        // The points are copied because the caller's array need not outlive the call; a later
        // select replaces them.
        selected.assign(pPoints, pPoints + numPoints);
        selectMode = mode;
        if (onSelect)
            onSelect();
    }
    bool eyeExtents(OdGeBoundBlock3d&) override
    {
        calls.push_back("eyeExtents");
        if (onExtents)
            onExtents();
        // Read after the hook, so the hook can still change the answer. The block itself is left
        // untouched here.
        return bExtents;
    }
    OdUInt32 threadIndex() const override { return index; }
    void setThreadIndex(OdUInt32 i) override
    {
        index = i;
        threadIndices.push_back(i);
    }
    OdGeMatrix3d eyeToWorldMatrix() const override { return eyeToWorld; }
    OdGiContext* drawContext() const override { return pDrawContext; }

    OdGsViewImpl* pView = nullptr;
    std::vector<std::string> calls;
    std::vector<OdUInt32> threadIndices;
    std::vector<OdGePoint2d> selected;
    OdInt32 selectMode = 0;
    bool bAbort = false;
    bool bExtents = true;
    OdUInt32 index = 0;
    OdGeMatrix3d eyeToWorld;
    OdGiContext* pDrawContext = nullptr;
    std::function<void()> onUpdate;
    std::function<void()> onSelect;
    std::function<void()> onExtents;
};

// A vectorizing view that hands out one recording vectorizer and counts the
// hand-outs and returns.
class TestView : public OdGsBaseVectorizeView {
public:
    OdGsViewVectorizer* getVectorizer(bool bForUpdate) override
    {
        // Counted before the refusal below, so with bNoVectorizer set a call raises gets yet logs
        // no setUp.
        ++gets;
        lastForUpdate = bForUpdate;
        if (bNoVectorizer)
            return nullptr;
        vectorizer.setUp(*this);
        return &vectorizer;
    }
    // The vectorizer is a member of the view, so nothing is freed on return.
    void releaseVectorizer(OdGsViewVectorizer*) override { ++releases; }
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        viewCorners(lowerLeft, upperRight);
    }
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }
    OdUInt32 flags() const { return viewFlags(); }
    // Places the camera without the checks of setView (a position on the target).
    void placeCamera(const OdGePoint3d& position) { m_position = position; }
    double eyeDistance() const { return m_eyeDistance; }
    // Replaces the whole word; to change single bits, start from flags().
    void setFlags(OdUInt32 flags) { m_viewFlags = flags; }
    OdUInt32 updateWorkerCount() const override { return workers; }

    RecordingVectorizer vectorizer;
    OdUInt32 workers = 1;
    int gets = 0;
    int releases = 0;
    bool lastForUpdate = false;
    bool bNoVectorizer = false;
};
typedef OdSmartPtr<TestView> TestViewPtr;

// A device that makes test views and can sort by a key table.
class TestDevice : public OdGsBaseVectorizeDevice {
public:
    OdGsViewPtr createView(const OdGsClientViewInfo* pInfo, bool bFlag) override
    {
        OdSmartPtr<TestView> pView = OdRxObjectImpl<TestView>::createObject();
        // init runs before the view is handed out, but the view is not added to the device here;
        // newView does that.
        pView->init(this, pInfo, bFlag);
        ++viewsCreated;
        return OdGsViewPtr(pView.get());
    }
    OdUInt32 priorityKey(const OdRxObject* pStyle) const override
    {
        auto it = keys.find(pStyle);
        return it == keys.end() ? 0 : it->second;
    }
    bool needsUpdateBeforeQueries() const override { return bUpdateBeforeQueries; }
    void updateGeometry() override { ++geometryUpdates; }
    void setFlags(OdUInt32 flags) { m_flags = flags; }

    std::map<const OdRxObject*, OdUInt32> keys;
    bool bUpdateBeforeQueries = false;
    int geometryUpdates = 0;
    int viewsCreated = 0;
};
typedef OdSmartPtr<TestDevice> TestDevicePtr;

// A device with one test view on a 100 x 100 device rectangle, valid to start with.
class GsViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        device = OdRxObjectImpl<TestDevice>::createObject();
        view = newView();
        // The lower left corner has y 100 and the upper right y 0, so device y runs downwards.
        view->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        // Last, so that flags raised while the viewport was set are cleared.
        makeValid();
    }
    TestViewPtr newView(const OdGsClientViewInfo* pInfo = nullptr)
    {
        OdGsViewPtr pView = device->createView(pInfo, false);
        device->addView(pView.get());
        return TestViewPtr(static_cast<TestView*>(pView.get()));
    }
    // Looks at the view from 10 above the origin with a parallel field of the size.
    void lookDown(double field)
    {
        view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), field, field, 0);
        makeValid();
    }
    void makeValid()
    {
        // The mask takes out these two bits and keeps the view's other flags.
        view->setFlags(view->flags() & ~(kInvalid | kRegen));
        device->setValid(true);
    }

    // Declared before view, so the fixture's reference to the view is released first.
    TestDevicePtr device;
    TestViewPtr view;
};
