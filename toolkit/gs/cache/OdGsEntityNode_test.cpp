/*
 * Tests the entity node's metafile store, the sharing and filtering of metafiles between views,
 * and the display of a node through a vectorizer. The store tests use a fixture with two views of
 * one model, whose view records are filled by hand to steer which metafile serves which view. The
 * display tests run a real vectorizer whose playMetafile only records its calls, so a test tells
 * cached geometry from a fresh draw by comparing that record with the drawable's draw count. Class
 * registration, the heap's failure hook and the process-wide shared map are global state, so the
 * tests that touch them put them back before they end.
 */
#include "gs/cache/OdGsEntityNode.h"

#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsHighlightMarkerSet.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsNestedMetafile.h"
#include "gs/cache/OdGsSharedMap.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "runtime/OdAlloc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace entity_node_test {

typedef OdGsEntityNode::MetafilePtr MetafilePtr;

// Turns a raised OdError into its code so that it can be compared; eOk means nothing was raised.
// An exception of another type passes through and fails the test.
OdResult errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const OdError& e) {
        return e.code();
    }
    return eOk;
}

// Fails the next request of the toolkit heap only (the error raised for it needs
// the heap too).
int g_failuresLeft = 0;
void failNextAllocation()
{
    g_failuresLeft = 1;
    // The counter is tested before it is lowered: the first request sees 1 and fails, the next
    // sees 0 and is served, as are those after it. The hook stays installed until the test passes
    // null to odrxSetAllocFailureHook.
    odrxSetAllocFailureHook([](std::size_t) { return g_failuresLeft-- > 0; });
}

// A model whose records the tests fill.
class StoreModel : public RecordingModel {
public:
    // Grows the records on demand, so asking for record 1 of an empty model makes records 0 and 1,
    // the first with its default values.
    OdGsModelViewRecord& record(OdUInt32 localId)
    {
        if (m_viewRecords.size() <= localId)
            m_viewRecords.resize(localId + 1);
        return m_viewRecords[localId];
    }
};

// A layer whose traits pass answers the flags it is given.
class FlagLayer : public TestRootDrawable {
public:
    // The default is a layer that plots and is not hidden, so its entries play whether or not the
    // context is plotting.
    OdUInt32 flags = 0x40000;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return flags; }
};

// An update that serves the views below a count.
class TestUpdate : public OdGsMetafileUpdateContext {
public:
    OdGsBaseVectorizer* vectorizer() const override { return pVectorizer; }
    OdInt32 lastViewIndexInUse() const override { return last; }
    // The id is compared as a signed number, so a last of -1 serves no view: 0 <= -1 is false.
    // With the default of 1, views 0 and 1 are served.
    bool isViewInUse(OdUInt32 localId) const override { return OdInt32(localId) <= last; }
    OdGsBaseVectorizer* pVectorizer = nullptr;
    OdInt32 last = 1;
};

// A device vectorizer that plays metafiles by recording what it was given and the
// play kind in force.
class MetafilePlayingView : public OdGsBaseViewVectorizer {
public:
    // The kind and the highlight bit have to be read during the call, because the play puts both
    // back as soon as this returns.
    void playMetafile(const OdRxObject* pMetafile) override
    {
        played.push_back(pMetafile);
        kinds.push_back(playKind());
        highlighted.push_back(hasStateFlag(kStateHighlighted));
    }
    // Answering true is what lets display play a cached metafile; with false it would draw the
    // drawable each time.
    bool hasSeparateOutputs() const override { return true; }
    std::vector<const OdRxObject*> played;
    std::vector<OdUInt32> kinds;
    std::vector<bool> highlighted;
};

// A device metafile: any counted object that is not a nested one.
class DeviceMetafile : public OdRxObject {};

OdRxObjectPtr deviceMetafile()
{
    return OdRxObjectPtr(OdRxObjectImpl<DeviceMetafile>::createObject());
}

// The first pair fills the entry that is part of the metafile and later pairs are appended in
// order. An empty list therefore still leaves one entry, with neither layer nor device metafile.
// The layer nodes are not counted, so they must outlive the use of the metafile.
MetafilePtr metafileWith(std::initializer_list<std::pair<OdGsLayerNode*, OdRxObjectPtr>> entries,
                         OdUInt32 awareFlags = 0)
{
    MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    pMetafile->awareFlags = awareFlags;
    LayerEntry* pEntry = nullptr;
    for (const auto& e : entries) {
        pEntry = pEntry ? pMetafile->appendEntry() : &pMetafile->firstEntry;
        pEntry->pLayerNode = e.first;
        pEntry->pMetafile = e.second;
    }
    return pMetafile;
}

// The result is at least 1, since the first entry is part of the metafile even when it is empty.
int entryCount(const OdGsEntityNode::Metafile& metafile)
{
    int n = 0;
    for (const LayerEntry* p = &metafile.firstEntry; p; p = p->pNext)
        ++n;
    return n;
}

// Two views of one model with records 0 and 1, and an entity node of the model.
class EntityStoreTest : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        model = OdRxObjectImpl<StoreModel>::createObject();
        second = newView();
        model->addViewRef(view.get(), nullptr);
        model->addViewRef(second.get(), nullptr);
        // The tests address records and index store entries by the numbers 0 and 1, so the local
        // ids are checked here before anything relies on them.
        ASSERT_EQ(view->localViewId(model.get()), 0u);
        ASSERT_EQ(second->localViewId(model.get()), 1u);
        // Both views start with the same regeneration kind, so a metafile can be shared between
        // them until a test changes one of the records.
        model->record(0).regenKind = 2;
        model->record(1).regenKind = 2;
        entity = OdRxObjectImpl<TestRootDrawable>::createObject();
        entity->m_id = testId(100);
        node = new OdGsNodeImpl<OdGsEntityNode>(model.get(), entity.get(), false);
        for (std::uintptr_t i = 0; i < 3; ++i) {
            layerDrawables[i] = OdRxObjectImpl<FlagLayer>::createObject();
            layerDrawables[i]->m_id = testId(10 + i);
            layers[i] = new OdGsNodeImpl<OdGsLayerNode>(model.get(), layerDrawables[i].get(), false);
        }
    }
    void TearDown() override
    {
        // The nodes were made with new and the fixture holds a reference on each, so they are
        // released by hand, while the model they belong to and the drawables they were made for
        // are still alive.
        node->release();
        for (OdGsLayerNode* p : layers)
            p->release();
        model->releaseViewRef(view.get(), nullptr);
        model->releaseViewRef(second.get(), nullptr);
    }
    OdDbStub* layerId(int i) const { return layerDrawables[i]->m_id; }

    OdSmartPtr<StoreModel> model;
    TestViewPtr second;
    TestRootDrawablePtr entity;
    OdGsEntityNode* node = nullptr;
    OdSmartPtr<FlagLayer> layerDrawables[3];
    OdGsLayerNode* layers[3] = {};
};

}  // namespace entity_node_test

using namespace entity_node_test;

TEST(OdGiLocalDrawableDesc, PopRestoresTheExactPreviousHead)
{
    OdGiLocalDrawableDesc* pHead = nullptr;
    {
        OdGiLocalDrawableDesc root(pHead);
        EXPECT_EQ(pHead, &root);
        EXPECT_EQ(root.parent(), nullptr);  // a root path node has no parent
        {
            OdGiLocalDrawableDesc inner(pHead);
            EXPECT_EQ(inner.parent(), &root);
            { OdGiLocalDrawableDesc innermost(pHead); }
            EXPECT_EQ(pHead, &inner);
        }
        EXPECT_EQ(pHead, &root);
        { OdGiLocalDrawableDesc sibling(pHead); }
        EXPECT_EQ(pHead, &root);
    }
    EXPECT_EQ(pHead, nullptr);
}

TEST(OdGsHighlightMarkerSet, MarkersStaySortedAndTheTargetIsFoundUpThePath)
{
    OdGsHighlightMarkerSet* pSet = OdGsHighlightMarkerSet::create(testId(7));
    // The list is out of order and holds 3 twice; the set must come out as 3, 5, 9.
    for (OdInt32 m : {9, 3, 5, 3})
        pSet->addMarker(m);
    ASSERT_EQ(pSet->markers().size(), 3u);
    EXPECT_EQ(pSet->markers()[0], 3);
    EXPECT_TRUE(pSet->containsMarker(5));
    EXPECT_FALSE(pSet->containsMarker(4));
    EXPECT_TRUE(pSet->acceptsDrawable(nullptr));
    OdGiLocalDrawableDesc* pHead = nullptr;
    OdGiLocalDrawableDesc outer(pHead);
    outer.persistId = testId(7);
    OdGiLocalDrawableDesc inner(pHead);
    inner.persistId = testId(8);
    // The set targets id 7. The inner description has id 8, so the match is found one step up, at
    // its parent. Once the parent's id becomes 9, no description on the path matches and the
    // drawable is refused.
    EXPECT_TRUE(pSet->acceptsDrawable(&inner));
    outer.persistId = testId(9);
    EXPECT_FALSE(pSet->acceptsDrawable(&inner));
    pSet->release();
}

TEST(OdGsNodeClasses, RegisteredUnderTheirParentsOnceOnly)
{
    // Parents are registered before the classes derived from them, and the classes are taken out
    // in the reverse order at the end.
    OdGsNode::rxInit();
    OdGsContainerNode::rxInit();
    OdGsEntityNode::rxInit();
    OdGsLightNode::rxInit();
    EXPECT_EQ(OdGsContainerNode::desc()->parent(), OdGsNode::desc());
    EXPECT_EQ(OdGsLightNode::desc()->parent(), OdGsEntityNode::desc());
    EXPECT_EQ(OdGsLightNode::desc()->name(), OdString(u"OdGsLightNode"));
    EXPECT_EQ(errorOf([] { OdGsEntityNode::rxInit(); }), eExtendedError);
    {
        // The braces end the light node's life before its class is unregistered below.
        OdGsNodeImpl<OdGsLightNode> light(nullptr, nullptr, false);
        OdRxObjectPtr pSelf = light.queryExtension(OdGsNode::desc());
        EXPECT_EQ(pSelf.get(), static_cast<OdRxObject*>(&light));
        EXPECT_FALSE(OdGsEntityNode::query(&light).isNull());
        pSelf.release();
    }
    OdGsLightNode::rxUninit();
    OdGsEntityNode::rxUninit();
    OdGsContainerNode::rxUninit();
    OdGsNode::rxUninit();
    EXPECT_EQ(errorOf([] { OdGsNode::rxUninit(); }), eNotInitializedYet);
}

TEST(OdGsEntityNodeMetafile, FailingAllocationsGiveNullOrRaiseNine)
{
    failNextAllocation();
    MetafilePtr pNone = OdGsEntityNode::Metafile::createObject();
    odrxSetAllocFailureHook(nullptr);
    EXPECT_TRUE(pNone.isNull());

    OdGsNodeImpl<OdGsEntityNode> node(nullptr, nullptr, false);
    MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    ASSERT_FALSE(pMetafile.isNull());
    EXPECT_EQ(pMetafile->refCount(), 1);
    EXPECT_EQ(pMetafile->extents.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
    node.convertToArray();
    // The failure is armed only now, after the node, the metafile and the array store exist, so
    // the request that fails is the one setMetafile makes to grow the array to four entries.
    failNextAllocation();
    const OdResult code = errorOf([&] { node.setMetafile(3, pMetafile.get()); });
    odrxSetAllocFailureHook(nullptr);
    EXPECT_EQ(code, eOutOfMemory);
}

TEST(OdGsEntityNodeStore, SetMetafileGrowsWithNullSlots)
{
    OdGsNodeImpl<OdGsEntityNode> node(nullptr, nullptr, false);
    node.convertToArray();
    MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    node.setMetafile(3, pMetafile.get());
    // Storing at index 3 of an empty array makes four entries, with 0 to 2 null. The count of 2 is
    // the test's own reference and the node's; clearStore gives the node's back.
    ASSERT_EQ(node.metafileArray().size(), 4u);
    for (OdUInt32 i = 0; i < 3; ++i)
        EXPECT_TRUE(node.metafileArray()[i].isNull());
    EXPECT_EQ(node.metafileArray()[3].get(), pMetafile.get());
    EXPECT_EQ(pMetafile->refCount(), 2);
    node.clearStore();
    EXPECT_EQ(pMetafile->refCount(), 1);
    EXPECT_EQ(node.storeFlags(), 0);
}

TEST(OdGsEntityNodeStore, ConversionPutsAKindMetafileAtItsKind)
{
    struct Case {
        OdUInt8 kindBits;
        OdUInt32 size;  // 0: an empty array, the metafile dropped
    };
    // The array ends at entry kind - 2: kind 2 lands in entry 0 and gives size 1, kind 4 lands in
    // entry 2 and gives size 3. Without a kind bit there is no entry to choose, so the array stays
    // empty.
    const Case kCases[] = {{OdGsEntityNode::kKind2, 1}, {OdGsEntityNode::kKind3, 2}, {OdGsEntityNode::kKind4, 3},
                           {0, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(int(c.kindBits));
        OdGsNodeImpl<OdGsEntityNode> node(nullptr, nullptr, false);
        MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
        node.setSingleMetafile(pMetafile.get(), c.kindBits);
        node.convertToArray();
        EXPECT_EQ(node.storeFlags(), OdGsEntityNode::kArray);
        ASSERT_EQ(node.metafileArray().size(), c.size);
        for (OdUInt32 i = 0; i < c.size; ++i)
            EXPECT_EQ(node.metafileArray()[i].get(), i + 1 == c.size ? pMetafile.get() : nullptr);
        // A kept metafile has two references, the test's and the array's. A dropped one is back to
        // the test's alone, which shows that the conversion released the node's reference.
        EXPECT_EQ(pMetafile->refCount(), c.size ? 2 : 1);
    }
}

TEST_F(EntityStoreTest, AKindOnlyMetafileIsSharedWithAViewElsewhere)
{
    // The eye positions differ, yet the metafile made with bit 0x2 may still be shared: the
    // regeneration kinds agree, and the geometry does not depend on the eye position.
    model->record(1).eyeLocation.set(5, 5, 5);
    MetafilePtr pMetafile = metafileWith({{nullptr, deviceMetafile()}}, 0x2);
    // The temporary update lives until the end of the full statement, which is long enough for the
    // conversion. The store is still empty, so this only turns it into an index store.
    node->convertToIndexStore(*std::make_unique<TestUpdate>());
    node->setMetafile(0, pMetafile.get());
    ASSERT_TRUE(node->isIndexStore());
    ASSERT_EQ(node->metafileArray()[0].get(), pMetafile.get());

    EXPECT_TRUE(node->getMetafile(*second, nullptr, false).isNull());  // without create: the entry only
    MetafilePtr pShared = node->getMetafile(*second, nullptr, true);
    EXPECT_EQ(pShared.get(), pMetafile.get());
    ASSERT_EQ(node->metafileArray().size(), 2u);
    EXPECT_EQ(node->metafileArray()[1].get(), pMetafile.get());

    // Another regeneration kind is not served.
    node->setMetafile(1, nullptr);
    // Entry 1 was emptied just before, so the answer cannot be the metafile stored by the earlier
    // sharing. View 0 has kind 2 and view 1 now has kind 3, which rules the metafile out.
    model->record(1).regenKind = 3;
    EXPECT_TRUE(node->getMetafile(*second, nullptr, true).isNull());
}

TEST_F(EntityStoreTest, FrozenLayerMetafilesAreSharedOnlyBetweenTheSameFreezes)
{
    MetafilePtr pMetafile = metafileWith({{layers[0], deviceMetafile()}, {layers[1], deviceMetafile()}}, 0x20000);
    node->convertToIndexStore(*std::make_unique<TestUpdate>());
    node->setMetafile(0, pMetafile.get());
    // Layer 2 is frozen in both views and has no entry in the metafile, so the lists agree,
    // nothing is filtered and the very same metafile is shared.
    view->freezeLayer(layerId(2));
    second->freezeLayer(layerId(2));
    EXPECT_EQ(node->shareFromOtherView(*second, nullptr, 0).get(), pMetafile.get());

    // One more frozen layer of the entity: never the same metafile.
    node->setMetafile(1, nullptr);
    // The first view's frozen list, layer 2 alone, still lies within the second's, layers 1 and 2,
    // so sharing goes ahead. The entry on layer 1 is then left out, which makes a new metafile
    // with one of the two entries.
    second->freezeLayer(layerId(1));
    MetafilePtr pFiltered = node->shareFromOtherView(*second, nullptr, 0);
    ASSERT_FALSE(pFiltered.isNull());
    EXPECT_NE(pFiltered.get(), pMetafile.get());
    EXPECT_EQ(entryCount(*pFiltered), 1);
    // Asked to compare layer states, the store shares nothing.
    node->setMetafile(1, nullptr);
    // Layer 1 has an entry and is frozen in the second view only. With the comparison on, that
    // difference alone rejects the metafile.
    node->setCompareLayerStates(true);
    EXPECT_TRUE(node->shareFromOtherView(*second, nullptr, 0).isNull());
}

TEST_F(EntityStoreTest, FilteringLeavesOutFrozenLayersAndKeepsTheOriginal)
{
    OdRxObjectPtr pKept = deviceMetafile();
    MetafilePtr pMetafile = metafileWith({{layers[0], deviceMetafile()}, {layers[1], pKept}, {nullptr, deviceMetafile()}},
                                         0x2);
    pMetafile->extents.set(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    // With no layer frozen there is nothing to leave out, so the same object comes back and no
    // copy is made.
    EXPECT_EQ(OdGsEntityNode::filterFrozenLayers(pMetafile.get(), *view).get(), pMetafile.get());

    view->freezeLayer(layerId(0));
    MetafilePtr pFiltered = OdGsEntityNode::filterFrozenLayers(pMetafile.get(), *view);
    ASSERT_NE(pFiltered.get(), pMetafile.get());
    // The copy keeps the original's bit 0x2 and adds 0x20000 for its dependency on frozen layers.
    // The entry on layer 0 is gone, so the one on layer 1 moves up to the first place, and the
    // entry without a layer stays.
    EXPECT_EQ(pFiltered->awareFlags, 0x20002u);
    EXPECT_EQ(pFiltered->extents.maxPoint(), OdGePoint3d(1, 1, 1));
    EXPECT_EQ(entryCount(*pFiltered), 2);
    EXPECT_EQ(pFiltered->firstEntry.pLayerNode, layers[1]);
    EXPECT_EQ(pFiltered->firstEntry.pMetafile.get(), pKept.get());
    EXPECT_EQ(entryCount(*pMetafile), 3);  // the original is unchanged
    EXPECT_EQ(pMetafile->awareFlags, 0x2u);

    // A single entry on a frozen layer becomes the shared empty metafile of its key.
    MetafilePtr pSingle = metafileWith({{layers[0], deviceMetafile()}}, 0x2);
    MetafilePtr pEmpty = OdGsEntityNode::filterFrozenLayers(pSingle.get(), *view);
    // The key is the metafile's 0x2 with 0x20000 added, which lies within kSharedKeyBits.
    // Filtering again must find the same object under that key, not make another.
    EXPECT_EQ(pEmpty.get(), odgsSharedMap()->find(0x20002).get());
    EXPECT_TRUE(pEmpty->firstEntry.pMetafile.isNull());
    EXPECT_EQ(OdGsEntityNode::filterFrozenLayers(pSingle.get(), *view).get(), pEmpty.get());
    // The map serves the whole process, so an entry left in it would still be there for the tests
    // that run later.
    odgsSharedMap()->clear();
}

TEST_F(EntityStoreTest, SharedMetafilesOnlyForKeysWithinTheirBits)
{
    // Bit 0x1 lies outside the mask 0x20006, so no metafile is made for this key; 0x20000 below
    // lies within it.
    EXPECT_TRUE(OdGsEntityNode::sharedMetafile(0x1).isNull());
    OdGsSharedMap own;
    int owner = 0;
    MetafilePtr pOwn = OdGsEntityNode::sharedMetafile(0x20000, &own, &owner);
    // The owner is kept as a bare pointer in the first entry's layer field. Here it is the address
    // of an int, so it may be compared but not used as a layer node.
    EXPECT_EQ(static_cast<void*>(pOwn->firstEntry.pLayerNode), &owner);
    EXPECT_EQ(own.size(), 1u);
    EXPECT_EQ(odgsSharedMap()->find(0x20000).get(), nullptr);
}

TEST_F(EntityStoreTest, UpdateTurnsAKindStoreIntoAnIndexStoreByTheViewsKinds)
{
    MetafilePtr pKind2 = OdGsEntityNode::Metafile::createObject();
    MetafilePtr pKind3 = OdGsEntityNode::Metafile::createObject();
    node->convertToArray();
    node->setMetafile(0, pKind2.get());
    node->setMetafile(1, pKind3.get());
    model->record(1).regenKind = 3;
    TestUpdate update;
    // View 0 regenerates with kind 2 and view 1 with kind 3. The conversion looks up each view's
    // kind in the old store, entry 0 for kind 2 and entry 1 for kind 3, and puts the result at the
    // view's local id.
    node->convertToIndexStore(update);
    EXPECT_EQ(node->storeFlags(), OdGsEntityNode::kArray | OdGsEntityNode::kIndexed);
    ASSERT_EQ(node->metafileArray().size(), 2u);
    EXPECT_EQ(node->metafileArray()[0].get(), pKind2.get());
    EXPECT_EQ(node->metafileArray()[1].get(), pKind3.get());
}

TEST_F(EntityStoreTest, FrozenLayerStepMakesAnIndexStoreForTheView)
{
    MetafilePtr pMetafile = metafileWith({{layers[0], deviceMetafile()}, {layers[1], deviceMetafile()}}, 0x8);
    node->setSingleMetafile(pMetafile.get(), 0);
    // The record's change bits and the metafile's dependency bits share 0x8, which means the
    // recorded geometry is out of date for this view.
    model->record(1).changes = 0x8;
    second->freezeLayer(layerId(0));
    TestUpdate update;
    // The change meets the metafile's bits: nothing serves the view.
    EXPECT_TRUE(node->getMetafile(*second, &update, true).isNull());
    model->record(1).changes = 0;
    // With no change pending the single metafile serves again, but layer 0 is frozen in this view.
    // Filtering makes a new metafile that fits this view only, so the store has to become an index
    // store, with the result at entry 1.
    MetafilePtr pFiltered = node->getMetafile(*second, &update, true);
    ASSERT_FALSE(pFiltered.isNull());
    EXPECT_EQ(entryCount(*pFiltered), 1);
    EXPECT_TRUE(node->isIndexStore());
    ASSERT_EQ(node->metafileArray().size(), 2u);
    EXPECT_EQ(node->metafileArray()[1].get(), pFiltered.get());
}

// The real vectorizer over a view with a device that plays metafiles.
class EntityDisplayTest : public ::testing::Test {
protected:
    EntityDisplayTest()
    {
        device = OdRxObjectImpl<TestDevice>::createObject();
        view = OdRxObjectImpl<MetafilePlayingView, OdGsViewImpl>::createObject();
        view->init(device.get());
        device->addView(view.get());
        view->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
        view->setUserGiContext(&context);
        // The context is set on the view before this call, because beginView is what passes it to
        // the vectorizer.
        player().beginView();  // binds the graphics context
        player().chainOutput().setDestGeometry(sink);
        model = OdRxObjectImpl<StoreModel>::createObject();
        model->addViewRef(view.get(), nullptr);
        model->record(view->localViewId(model.get())).regenKind = 2;
        entity = OdRxObjectImpl<LineDrawable>::createObject();
        node = new OdGsNodeImpl<OdGsEntityNode>(model.get(), entity.get(), false);
        layerDrawable = OdRxObjectImpl<FlagLayer>::createObject();
        layer = new OdGsNodeImpl<OdGsLayerNode>(model.get(), layerDrawable.get(), false);
    }
    ~EntityDisplayTest() override
    {
        // The nodes go first, then the model's reference on the view. The view is ended before its
        // context is taken away.
        node->release();
        layer->release();
        model->releaseViewRef(view.get(), nullptr);
        player().endView();
        view->setUserGiContext(nullptr);
    }
    MetafilePlayingView& player() { return static_cast<MetafilePlayingView&>(*view); }
    // It returns void because ASSERT_EQ needs that. A failure leaves only this helper, not the
    // test that called it.
    void readLayer(OdUInt32 flags)
    {
        layerDrawable->flags = flags;
        layer->update(player());
        ASSERT_EQ(layer->traitsFor(0).flags, flags);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    GsVectorizerClasses classes;
    OdStaticRxObject<PlotStyleContext> context;
    RecordingConveyorGeometry sink;
    TestDevicePtr device;
    OdSmartPtr<OdGsViewImpl> view;
    OdSmartPtr<StoreModel> model;
    LineDrawablePtr entity;
    OdGsEntityNode* node = nullptr;
    OdSmartPtr<FlagLayer> layerDrawable;
    OdGsLayerNode* layer = nullptr;
};

TEST_F(EntityDisplayTest, ANodeBeingRegeneratedIsOnlyMarkedToBeDrawnAgain)
{
    // The regenerating flag is looked at before the view and the cache, so display does no more
    // than set the mark.
    node->setFlag(OdGsEntityNode::kRegenerating, true);
    node->display(player());
    EXPECT_TRUE(node->hasFlag(OdGsEntityNode::kDrawAgain));
    EXPECT_EQ(entity->draws, 0);
    EXPECT_TRUE(player().played.empty());

    node->setFlag(OdGsEntityNode::kRegenerating | OdGsEntityNode::kDrawAgain, false);
    node->display(player());  // nothing cached: the drawable draws itself
    EXPECT_EQ(entity->draws, 1);
    EXPECT_FALSE(node->hasFlag(OdGsEntityNode::kDrawAgain));
}

TEST_F(EntityDisplayTest, ACompleteMetafileIsPlayedAndANodeToBeRegeneratedDrawsAfresh)
{
    OdRxObjectPtr pDevice = deviceMetafile();
    MetafilePtr pMetafile = metafileWith({{nullptr, pDevice}});
    node->setSingleMetafile(pMetafile.get(), 0);
    node->setFlag(OdGsEntityNode::kDrawAgain, true);
    node->display(player());
    ASSERT_EQ(player().played.size(), 1u);
    EXPECT_EQ(player().played[0], pDevice.get());
    EXPECT_EQ(player().kinds[0], 1u);
    // The vectorizer's kind was 0 before the play; the 1 recorded above was in force only during
    // it.
    EXPECT_EQ(player().playKind(), 0u);  // put back after the play
    EXPECT_FALSE(node->hasFlag(OdGsEntityNode::kDrawAgain));
    EXPECT_EQ(entity->draws, 0);

    // The cached geometry does not serve a node to be regenerated: its drawable draws.
    node->setFlag(OdGsEntityNode::kForceRegeneration, true);
    node->display(player());
    EXPECT_EQ(player().played.size(), 1u);
    EXPECT_EQ(entity->draws, 1);
    EXPECT_FALSE(node->hasFlag(OdGsEntityNode::kDrawAgain));

    // Nor does geometry recorded only in part.
    node->setFlag(OdGsEntityNode::kForceRegeneration, false);
    // The node holds this same metafile object, so the bit takes effect without storing it again.
    // Its only entry has no layer and counts as shown, which is why the drawable is drawn and the
    // node is not merely marked.
    pMetafile->awareFlags |= OdGsEntityNode::kIncomplete;
    node->display(player());
    EXPECT_EQ(player().played.size(), 1u);
    EXPECT_EQ(entity->draws, 2);
}

TEST_F(EntityDisplayTest, KindTwoPlaysNestedMetafilesOnly)
{
    OdGsNestedMetafile::rxInit();
    struct Player : OdGsNestedMetafilePlayer {
        bool playNested(OdGsNode&, OdRxObject* p) override
        {
            nested.push_back(p);
            return true;
        }
        bool playsHiddenLayers() const override { return false; }
        std::vector<const OdRxObject*> nested;
    } nestedPlayer;
    OdRxObjectPtr pNested(OdGsNestedMetafile::createObject().get());
    // One entry of each sort: kind 2 passes over the device metafile, hands the nested one to the
    // player and skips the entry without a metafile.
    MetafilePtr pMetafile = metafileWith({{nullptr, deviceMetafile()}, {nullptr, pNested}, {nullptr, OdRxObjectPtr()}});
    EXPECT_TRUE(node->playLayerEntries(player(), *pMetafile, 2, &nestedPlayer));
    EXPECT_TRUE(player().played.empty());
    ASSERT_EQ(nestedPlayer.nested.size(), 1u);
    EXPECT_EQ(nestedPlayer.nested[0], pNested.get());
    // Without a player a nested entry counts as skipped.
    EXPECT_FALSE(node->playLayerEntries(player(), *pMetafile, 2, nullptr));
    // Both references on the nested metafile, the test's and the entry's, are given up before its
    // class is unregistered.
    pNested.release();
    pMetafile.release();
    OdGsNestedMetafile::rxUninit();
}

TEST_F(EntityDisplayTest, PlottingSkipsLayersThatDoNotPlot)
{
    OdRxObjectPtr pDevice = deviceMetafile();
    MetafilePtr pMetafile = metafileWith({{layer, pDevice}});
    struct Case {
        OdUInt32 layerFlags;
        bool bPlotting;
        OdUInt32 kind;
        bool bPlayed;
    };
    // The cases show 0x40000 as the bit of a layer that plots and 0x20000 as that of a hidden one.
    // A layer with neither is skipped only while plotting, and a hidden one plays only for kind 3.
    const Case kCases[] = {
        {0x0, true, 1, false},      {0x0, false, 1, true},       {0x40000, true, 1, true},
        {0x20000, false, 1, false}, {0x20000, false, 3, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.layerFlags << " plotting " << c.bPlotting);
        readLayer(c.layerFlags);
        context.bPlotting = c.bPlotting;
        ASSERT_EQ(player().giContext(), static_cast<OdGiContext*>(&context));
        ASSERT_EQ(player().giContext()->isPlotGeneration(), c.bPlotting);
        player().played.clear();
        EXPECT_EQ(node->playLayerEntries(player(), *pMetafile, c.kind, nullptr), c.bPlayed);
        EXPECT_EQ(player().played.size(), c.bPlayed ? 1u : 0u);
        layer->invalidate(nullptr, nullptr, 0);
        // A new read: the node is told its record is stale.
        layerDrawable->flags = 0;
        OdGsNodeImpl<OdGsLayerNode>* pFresh = new OdGsNodeImpl<OdGsLayerNode>(model.get(), layerDrawable.get(), false);
        layer->release();
        layer = pFresh;
        // The entry does not count its layer node and still points at the one just released, so it
        // must be moved to the fresh node before the next case plays it.
        pMetafile->firstEntry.pLayerNode = layer;
    }
    context.bPlotting = false;
}

TEST_F(EntityDisplayTest, HighlightIsClearedAroundThePlayOnly)
{
    OdGsHighlightMarkerSet* pMarkers = OdGsHighlightMarkerSet::create(testId(1));
    // The marker matters: with an empty set the play would leave the highlight bit on.
    pMarkers->addMarker(4);
    player().setHighlightMarkers(pMarkers);
    // The vectorizer keeps its own reference on the set, so the test can give up the one it got
    // from create.
    pMarkers->release();
    player().setStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted, true);
    MetafilePtr pMetafile = metafileWith({{nullptr, deviceMetafile()}});
    EXPECT_TRUE(node->playLayerEntries(player(), *pMetafile, 1, nullptr));
    ASSERT_EQ(player().highlighted.size(), 1u);
    EXPECT_FALSE(player().highlighted[0]);
    EXPECT_TRUE(player().hasStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted));
    player().setStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted, false);
    player().setHighlightMarkers(nullptr);
}

namespace entity_node_test {

// A model whose drawables get entity nodes.
class EntityModel : public StoreModel {
public:
    OdGsNode* newNode(OdGiDrawable* pDrawable) override
    {
        auto* pNode = new OdGsNodeImpl<OdGsEntityNode>(this, pDrawable, true);
        addNode(pNode);
        return pNode;
    }
};

}  // namespace entity_node_test

TEST_F(EntityDisplayTest, TheVectorizerDisplaysARootDrawableThroughItsEntityNode)
{
    // The drawable outlives the model, whose node points at it.
    LineDrawablePtr drawable = OdRxObjectImpl<LineDrawable>::createObject();
    OdSmartPtr<EntityModel> entityModel = OdRxObjectImpl<EntityModel>::createObject();
    view->add(drawable.get(), entityModel.get());
    entityModel->record(view->localViewId(entityModel.get())).regenKind = 2;
    // The cast succeeds only if the view got its root node through EntityModel::newNode.
    auto* pNode = dynamic_cast<OdGsEntityNode*>(view->rootNode(view->rootDrawables()[0]));
    ASSERT_NE(pNode, nullptr);
    OdRxObjectPtr pRecorded = deviceMetafile();
    MetafilePtr pMetafile = metafileWith({{nullptr, pRecorded}});
    // The metafile is tied to kind 2, the kind given to the view's record above, so it serves when
    // the root is displayed.
    pNode->setSingleMetafile(pMetafile.get(), OdGsEntityNode::kKind2);

    player().display(false);
    ASSERT_EQ(player().played.size(), 1u);
    EXPECT_EQ(player().played[0], pRecorded.get());
    EXPECT_EQ(player().kinds[0], 1u);
    EXPECT_EQ(drawable->draws, 0);

    // Geometry cached for another regeneration kind does not serve: the drawable draws.
    pNode->setSingleMetafile(pMetafile.get(), OdGsEntityNode::kKind3);
    // The view still regenerates with kind 2 and the metafile now serves kind 3 only, so the play
    // count stays at 1 and the drawable draws once.
    player().display(false);
    EXPECT_EQ(player().played.size(), 1u);
    EXPECT_EQ(drawable->draws, 1);
    view->eraseAll();
}

TEST_F(EntityStoreTest, ModelCountsItsViewsAndNodesReadTheirChanges)
{
    OdArray<OdUInt32, OdMemoryAllocator<OdUInt32>> counters;
    // Both arguments start with stale values, 7 and 9, to show that they are replaced and not
    // added to: the result is 1 for each of the two views, and 2 counters that are not zero.
    counters.push_back(7);
    OdUInt32 nonZero = 9;
    model->countViews(counters, nonZero);
    ASSERT_EQ(counters.size(), 2u);
    EXPECT_EQ(counters[0], 1u);
    EXPECT_EQ(counters[1], 1u);
    EXPECT_EQ(nonZero, 2u);

    model->record(1).changes = 0x8;
    // A view is stale for the node when its own record has changes: only record 1 has any. View 5
    // has no record at all, and asking for it raises an error.
    EXPECT_FALSE(node->isViewStale(0));
    EXPECT_TRUE(node->isViewStale(1));
    EXPECT_THROW(node->isViewStale(5), OdError);

    node->setFlag(OdGsNode::kInvalid, true);
    layers[0]->setFlag(OdGsNode::kInvalid, true);
    OdGsNode::clearTopFlags(node);
    EXPECT_FALSE(node->isInvalid());
}
