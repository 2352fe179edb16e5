// The per-layer side of the graphics-system vectorizer while a model's node is drawn:
// layer nodes, the entries of the entity metafile being recorded, the layer nodes an
// update used, materials and highlighting.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gs/cache/OdGsHighlightMarkerSet.h"
#include "gs/cache/OdGsLayerNode.h"
#include "gs/cache/OdGsMaterialNode.h"
#include "gs/testing/GsCacheDrawables.h"
#include "gs/testing/GsVectorizerFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A model with a node for each listed layer and a material cache.
class LayeredModel : public RecordingModel {
public:
    // An unlisted layer gives null rather than a new map entry, and the vectorizer then falls back
    // to reading the layer itself.
    OdGsLayerNode* layerNode(OdDbStub* layerId, OdGsBaseVectorizer&) override
    {
        auto it = layers.find(layerId);
        return it == layers.end() ? nullptr : it->second;
    }
    OdGsMaterialCache* materialCache() const override { return pMaterials.get(); }
    OdGsLayerNode* addLayer(TestLayer& layer)
    {
        auto* pNode = new OdGsNodeImpl<OdGsLayerNode>(this, &layer, false);
        addNode(pNode);
        layers[layer.id()] = pNode;
        return pNode;
    }
    std::map<OdDbStub*, OdGsLayerNode*> layers;
    OdGsMaterialCachePtr pMaterials;
};

// A line on a layer, with a material and drawable flags of its choosing.
class LayerLine : public LineDrawable {
public:
    OdDbStub* layer = nullptr;
    OdDbStub* material = nullptr;
    // Returned when the traits are applied, so a test can pass the line off as a block.
    OdUInt32 flags = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (auto* pSub = dynamic_cast<OdGiSubEntityTraits*>(pTraits)) {
            pSub->setLayer(layer);
            pSub->setMaterial(material);
        }
        return flags;
    }
};
typedef OdSmartPtr<LayerLine> LayerLinePtr;

// A view whose vectorizer records into counted objects and notes what it is told.
class RecordingView : public OdGsBaseViewVectorizer {
public:
    // The object is never played back: the tests look only at its address and at how many were
    // made, so a plain drawable will do.
    void createMetafile(OdRxObjectPtr& pMetafile) override
    {
        pMetafile = OdRxObjectPtr(OdRxObjectImpl<TestRootDrawable>::createObject().get());
        ++made;
    }
    void beginRecording(OdRxObject* pMetafile) override
    {
        OdGsBaseViewVectorizer::beginRecording(pMetafile);
        log.push_back("begin");
    }
    // switchLayerEntry() looks at the recording state right after this call. Setting it here makes
    // the vectorizer drop the metafile just ended and use its entry again; left alone, the
    // metafile is kept and a new entry follows.
    void endRecording(OdRxObject*) override
    {
        log.push_back("end");
        if (bDropRecorded)
            setRecordingActive(true);
    }
    void onMaterialChanged(OdDbStub* materialId, OdGsMaterialNode* pNode) override
    {
        materials.push_back(materialId);
        materialNodes.push_back(pNode);
    }
    bool bDropRecorded = false;
    int made = 0;
    std::vector<std::string> log;
    std::vector<OdDbStub*> materials;
    std::vector<OdGsMaterialNode*> materialNodes;
};

class LayerPathTest : public GsVectorizerTest {
protected:
    // The view is set up before the root and its model are added, and the root's node can be
    // fetched only after add(). Layer i gets id 20 + i and line weight 30 + i, so a weight of 31
    // points to layers[1].
    LayerPathTest()
    {
        recordingView = OdRxObjectImpl<RecordingView, OdGsViewImpl>::createObject();
        recording().init(device.get());
        recording().setUserGiContext(&context);
        recording().chainOutput().setDestGeometry(sink);
        model = OdRxObjectImpl<LayeredModel>::createObject();
        model->setOpenDrawableFn(&openTestDrawable);
        root = OdRxObjectImpl<TestRootDrawable>::createObject();
        recording().add(root.get(), model.get());
        node = static_cast<RecordingNode*>(recording().rootNode(recording().rootDrawables()[0]));
        for (int i = 0; i < 2; ++i) {
            layers[i] = OdRxObjectImpl<TestLayer>::createObject();
            layers[i]->list(testId(20 + i));
            layers[i]->traits.lineWeight = 30 + i;
            layerNodes[i] = model->addLayer(*layers[i]);
        }
    }
    // The view lets go of its roots and of the context here, in the body, while the members and
    // the fixture's context still exist.
    ~LayerPathTest() override
    {
        recording().eraseAll();
        recording().setUserGiContext(nullptr);
    }
    RecordingView& recording() { return static_cast<RecordingView&>(*recordingView); }
    LayerLinePtr onLayer(int i)
    {
        LayerLinePtr p = OdRxObjectImpl<LayerLine>::createObject();
        p->layer = layers[i]->id();
        return p;
    }
    // The first entry is a member of the metafile, so the list has at least one element, which is
    // null if no layer was assigned to it.
    std::vector<OdGsLayerNode*> entryLayers(const OdGsEntityNode::Metafile& metafile) const
    {
        std::vector<OdGsLayerNode*> result;
        for (const LayerEntry* p = &metafile.firstEntry; p; p = p->pNext)
            result.push_back(p->pLayerNode);
        return result;
    }
    // Draws the node once, running the body while it is displayed.
    void drawNode(std::function<void()> body)
    {
        // The body runs from inside display(), when the node's model is the current one; called
        // directly, it would take the paths for drawing without a model. It is cleared afterwards
        // because it captures locals of the test by reference.
        node->onDisplay = std::move(body);
        recording().beginView();
        recording().display(false);
        recording().endView();
        node->onDisplay = nullptr;
    }

    // The drawables outlive the model, whose nodes let go of them as it goes.
    TestRootDrawablePtr root;
    TestLayerPtr layers[2];
    OdSmartPtr<OdGsViewImpl> recordingView;
    OdSmartPtr<LayeredModel> model;
    RecordingNode* node = nullptr;
    OdGsLayerNode* layerNodes[2] = {};
};

TEST_F(LayerPathTest, LayerNodeOfTheModelGivesTheLayerTraitsWhileTheModelIsDrawn)
{
    LayerLinePtr line1 = onLayer(1);
    OdInt32 seen = 0;
    // The layer is taken when the first primitive goes out.
    line1->onDraw = [&](OdGiWorldDraw* pWd) {
        const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        pWd->geometry().polyline(2, pts, nullptr, -1);
        seen = recording().layerTraitsData().lineWeight;
    };
    drawNode([&] {
        recording().draw(line1.get());
        EXPECT_EQ(recording().currentLayerNode(), layerNodes[1]);
    });
    EXPECT_EQ(seen, 31);
    // The node read the layer once and serves the traits from then on. The direct draw below has
    // no node to ask, so the count goes to 2.
    EXPECT_EQ(layers[1]->reads, 1);

    // Outside a model the vectorizer reads the layer itself.
    context.drawables[layers[1]->id()] = layers[1].get();
    recording().beginView();
    recording().draw(line1.get());
    EXPECT_EQ(recording().currentLayerNode(), nullptr);
    recording().endView();
    EXPECT_EQ(seen, 31);
    EXPECT_EQ(layers[1]->reads, 2);
}

// The layers come as 0, 0, 1, 0. The second draw shares the first entry, and the last opens a
// third one although the first already belongs to layer 0. A recording ends when a layer change
// replaces it, so the log has three begins but two ends; setRecordingMetafile(nullptr) ends none.
TEST_F(LayerPathTest, EachChangeOfLayerRecordsIntoAnEntryOfItsOwn)
{
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(onLayer(0).get());
        recording().draw(onLayer(0).get());
        recording().draw(onLayer(1).get());
        recording().draw(onLayer(0).get());
        recording().setRecordingMetafile(nullptr);
    });
    std::vector<OdGsLayerNode*> entryLayers;
    for (const LayerEntry* p = &pMetafile->firstEntry; p; p = p->pNext) {
        entryLayers.push_back(p->pLayerNode);
        EXPECT_TRUE(p->pMetafile);
    }
    EXPECT_EQ(entryLayers, (std::vector<OdGsLayerNode*>{layerNodes[0], layerNodes[1], layerNodes[0]}));
    EXPECT_EQ(recording().made, 3);
    EXPECT_EQ(recording().log, (std::vector<std::string>{"begin", "end", "begin", "end", "begin"}));
}

TEST_F(LayerPathTest, GeometryOnALayerThatIsOffGetsAnEntryOfItsOwn)
{
    // The off layer's line reserves the first entry while its layer is loaded. The visible line
    // must not take that entry over, so it goes into a second one.
    layers[1]->traits.flags = OdGiLayerTraitsData::kPlottable | OdGiLayerTraitsData::kHidden;
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(onLayer(1).get());
        recording().draw(onLayer(0).get());
        recording().setRecordingMetafile(nullptr);
    });
    ASSERT_NE(pMetafile->firstEntry.pNext, nullptr);
    EXPECT_EQ(pMetafile->firstEntry.pLayerNode, layerNodes[1]);
    EXPECT_EQ(pMetafile->firstEntry.pNext->pLayerNode, layerNodes[0]);
}

TEST_F(LayerPathTest, WithoutTheLayerSplitGeometryAfterAnOffLayerStaysInTheCurrentEntry)
{
    layers[1]->traits.flags = OdGiLayerTraitsData::kPlottable | OdGiLayerTraitsData::kHidden;
    // With the split off, the hidden line reserves nothing. The first entry still has no layer
    // when the visible line comes, so the line is recorded there and the list has one element.
    recording().setOptions(OdGsBaseVectorizer::kOptionNoLayerSplit);
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(onLayer(1).get());
        recording().draw(onLayer(0).get());
        recording().setRecordingMetafile(nullptr);
    });
    EXPECT_EQ(entryLayers(*pMetafile), std::vector<OdGsLayerNode*>{layerNodes[0]});
    EXPECT_TRUE(pMetafile->firstEntry.pMetafile);
}

TEST_F(LayerPathTest, ADeviceThatDropsWhatItRecordedGetsTheSameEntryBack)
{
    // The change from layer 0 to layer 1 ends the first recording, and the override switches the
    // recording state on. The first metafile is then released, the entry's layer reset, and a
    // second metafile made in the same place: two made, one entry, owned by layer 1.
    recording().bDropRecorded = true;
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    const OdRxObject* pFirstRecorded = nullptr;
    drawNode([&] {
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(onLayer(0).get());
        pFirstRecorded = pMetafile->firstEntry.pMetafile.get();
        recording().draw(onLayer(1).get());
        EXPECT_EQ(recording().recordingEntry(), &pMetafile->firstEntry);
        recording().setRecordingMetafile(nullptr);
    });
    EXPECT_EQ(entryLayers(*pMetafile), std::vector<OdGsLayerNode*>{layerNodes[1]});
    ASSERT_TRUE(pMetafile->firstEntry.pMetafile);
    EXPECT_NE(pMetafile->firstEntry.pMetafile.get(), pFirstRecorded);
    EXPECT_EQ(recording().made, 2);
    EXPECT_EQ(recording().log, (std::vector<std::string>{"begin", "end", "begin"}));
}

TEST_F(LayerPathTest, EachModelGivesItsOwnNodeOfASharedLayer)
{
    // A second model drawn after the first finds its own node for the same layer.
    TestRootDrawablePtr secondRoot = OdRxObjectImpl<TestRootDrawable>::createObject();
    OdSmartPtr<LayeredModel> secondModel = OdRxObjectImpl<LayeredModel>::createObject();
    secondModel->setOpenDrawableFn(&openTestDrawable);
    // Both models list the same layer object under the same id, so only the owning model tells the
    // two nodes apart. A node kept from the first model would still pass a check of the id.
    OdGsLayerNode* pSecondNode = secondModel->addLayer(*layers[0]);
    recording().add(secondRoot.get(), secondModel.get());
    auto* pSecond = static_cast<RecordingNode*>(recording().rootNode(recording().rootDrawables()[1]));
    ASSERT_NE(pSecond, nullptr);
    std::vector<OdGsLayerNode*> seen;
    node->onDisplay = [&] {
        recording().draw(onLayer(0).get());
        seen.push_back(recording().currentLayerNode());
    };
    pSecond->onDisplay = node->onDisplay;
    recording().beginView();
    recording().display(false);
    recording().endView();
    EXPECT_EQ(seen, (std::vector<OdGsLayerNode*>{layerNodes[0], pSecondNode}));
    // The second root and model are locals, which go before the fixture's destructor gets to erase
    // the view, so the view is emptied here.
    recording().eraseAll();
}

// Three polylines are drawn, the first and the last under 0x200000, and only the middle one may
// reach measured. The check after draw() makes sure that measured is the destination again even
// though the last primitive was an infinite one.
TEST_F(LayerPathTest, InfiniteLinesStayOutOfTheMeasuredBoxAndTheBranchComesBack)
{
    RecordingConveyorGeometry measured;
    OdGiConveyorGeometry* pBefore = &recording().secondOutput().destGeometry();
    LayerLinePtr mixed = onLayer(0);
    // Infinite, finite, then the line's own polyline infinite again.
    mixed->onDraw = [&](OdGiWorldDraw* pWd) {
        const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        pWd->subEntityTraits().setDrawFlags(0x200000);
        pWd->geometry().polyline(2, pts, nullptr, -1);
        pWd->subEntityTraits().setDrawFlags(0);
        pWd->geometry().polyline(2, pts, nullptr, -1);
        pWd->subEntityTraits().setDrawFlags(0x200000);
    };
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        OdGiBaseVectorizerImpl::StateSaver state(recording());
        recording().setStateFlag(OdGiBaseVectorizerImpl::kStateExtentsPass, true);
        recording().secondOutput().setDestGeometry(measured);
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(mixed.get());
        EXPECT_EQ(&recording().secondOutput().destGeometry(), static_cast<OdGiConveyorGeometry*>(&measured));
        recording().setRecordingMetafile(nullptr);
        // measured is a local of the test, so the earlier destination goes back in before it is
        // destroyed.
        recording().secondOutput().setDestGeometry(*pBefore);
    });
    int polylines = 0;
    for (const auto& call : measured.calls)
        polylines += call.name == "polylineProc" ? 1 : 0;
    EXPECT_EQ(polylines, 1);
    EXPECT_TRUE(recording().dependencyFlags() & OdGiBaseVectorizerImpl::kDepInfiniteLine);
}

// Three blocks are drawn on layers 0, 0 and 1. The second finds its layer already listed, so the
// result is two nodes in order of first use; the plain line on layer 1 at the end changes nothing.
TEST_F(LayerPathTest, BlocksAtTheRootOfAnUpdateListTheirLayerNodesOnce)
{
    OdGsContainerUpdateRecord record;
    OdGsUpdateState& rootState = *record.rootState();
    std::vector<OdGsLayerNode*> used;
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        OdGsThreadUpdateContext worker(recording(), record);
        recording().setCurrentUpdateState(&rootState);
        recording().setRecordingMetafile(pMetafile.get());
        for (int i : {0, 0, 1}) {
            LayerLinePtr block = onLayer(i);
            block->flags = OdGiBaseVectorizer::kDrawableBlock;
            recording().draw(block.get());
        }
        recording().draw(onLayer(1).get());
        recording().setRecordingMetafile(nullptr);
        used = worker.usedLayerNodes();
    });
    EXPECT_EQ(used, (std::vector<OdGsLayerNode*>{layerNodes[0], layerNodes[1]}));
}

// Each case misses exactly one of two conditions: the nested level records but is not the root,
// the other is the root but has no metafile. The block is of the kind that lists its layer node in
// the test above.
TEST_F(LayerPathTest, OnlyTheRootLevelOfARecordingUpdateListsLayerNodes)
{
    OdGsContainerUpdateRecord record;
    OdGsUpdateState& rootState = *record.rootState();
    OdGsUpdateState childState(&record, &rootState);
    struct Case {
        const char* name;
        OdGsUpdateState* pState;
        bool bRecording;
    };
    for (const Case& c : {Case{"nested level", &childState, true}, Case{"nothing recorded", &rootState, false}}) {
        SCOPED_TRACE(c.name);
        OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
        std::vector<OdGsLayerNode*> used;
        drawNode([&] {
            OdGsThreadUpdateContext worker(recording(), record);
            recording().setCurrentUpdateState(c.pState);
            recording().setRecordingMetafile(c.bRecording ? pMetafile.get() : nullptr);
            LayerLinePtr block = onLayer(0);
            block->flags = OdGiBaseVectorizer::kDrawableBlock;
            recording().draw(block.get());
            recording().setRecordingMetafile(nullptr);
            recording().setCurrentUpdateState(nullptr);
            used = worker.usedLayerNodes();
        });
        EXPECT_TRUE(used.empty());
    }
}

// No metafile is set, so nothing is recorded, yet the material is still looked up and reported:
// the two steps do not depend on each other.
TEST_F(LayerPathTest, MaterialsAreFoundThroughTheModelsCache)
{
    // The fixture leaves the cache null, and prepareModelGeometry() skips materials then.
    model->pMaterials = OdGsMaterialCache::createObject(model.get());
    TestMaterialPtr material = OdRxObjectImpl<TestMaterial>::createObject();
    material->list(testId(40));
    LayerLinePtr line0 = onLayer(0);
    line0->material = material->id();
    drawNode([&] { recording().draw(line0.get()); });
    ASSERT_EQ(recording().materials.size(), 1u);
    EXPECT_EQ(recording().materials[0], material->id());
    EXPECT_EQ(recording().materialNodes[0], model->pMaterials->currentNode());
    // Rules out that the check above compared two nulls.
    EXPECT_NE(recording().materialNodes[0], nullptr);
}

TEST_F(LayerPathTest, SubEntitiesWithHighlightedMarkersAreHighlighted)
{
    // The set is made for drawable id 50, so line0 has to carry the same id for its markers to
    // count.
    OdGsHighlightMarkerSet* pMarkers = OdGsHighlightMarkerSet::create(testId(50));
    pMarkers->addMarker(5);
    recording().setHighlightMarkers(pMarkers);
    // The vectorizer keeps its own reference, so the test gives up the one from create() at once.
    pMarkers->release();
    std::vector<bool> highlighted;
    OdUInt32 modeFlags = 0;
    LayerLinePtr line0 = onLayer(0);
    line0->m_id = testId(50);
    line0->onDraw = [&](OdGiWorldDraw* pWd) {
        modeFlags = recording().drawContextFlags();
        const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
        // Marker 6 is not in the set, so highlighting has to go off and come on again within one
        // drawable. The state is read after each polyline because it is settled when a primitive
        // goes out.
        for (OdInt32 marker : {5, 6, 5}) {
            pWd->subEntityTraits().setSelectionMarker(marker);
            pWd->geometry().polyline(2, pts, nullptr, -1);
            highlighted.push_back(recording().hasStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted));
        }
    };
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        recording().setRecordingMetafile(pMetafile.get());
        recording().draw(line0.get());
        recording().setRecordingMetafile(nullptr);
    });
    recording().setHighlightMarkers(nullptr);
    EXPECT_EQ(highlighted, (std::vector<bool>{true, false, true}));
    // The mask tests two bits, 0x100 and 0x40. Both are on while the drawable runs, and both are
    // off once the markers are taken away.
    EXPECT_EQ(modeFlags & 0x140u, 0x140u);
    EXPECT_EQ(recording().drawContextFlags() & 0x140u, 0u);
}

// Every set holds marker 5 and every line draws with it, so only the owner of the set and the
// device flags vary. Markers made for id 51 do not fit the line with id 50, unless the device
// highlights whole nodes: then the drawable is not compared and the marker alone decides.
TEST_F(LayerPathTest, DeviceFlagsDecideWhoHighlightsAndWhichDrawables)
{
    struct Case {
        const char* name;
        OdUInt32 deviceFlags;
        bool bOwnMarkers;
        bool bHighlighted;
        OdUInt32 modeBits;
    };
    const Case cases[] = {
        {"the vectorizer highlights", 0, true, true, 0x140},
        // The view's set-up already asks such a device for markers; the bit still
        // follows the markers as they change.
        {"the device highlights itself", OdGsBaseVectorizeDevice::kHighlightsItself, true, true, 0x140},
        {"markers of another drawable", 0, false, false, 0x140},
        {"the device highlights whole nodes", OdGsBaseVectorizeDevice::kHighlightsWholeNode, false, true, 0x140},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->setFlags(c.deviceFlags);
        OdGsHighlightMarkerSet* pMarkers = OdGsHighlightMarkerSet::create(testId(c.bOwnMarkers ? 50 : 51));
        pMarkers->addMarker(5);
        recording().setHighlightMarkers(pMarkers);
        pMarkers->release();
        bool bHighlighted = false;
        OdUInt32 modeFlags = 0;
        LayerLinePtr line0 = onLayer(0);
        line0->m_id = testId(50);
        line0->onDraw = [&](OdGiWorldDraw* pWd) {
            // Read before the first primitive, so the bits come from the markers being set and not
            // from a highlighted polyline.
            modeFlags = recording().drawContextFlags();
            const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
            pWd->subEntityTraits().setSelectionMarker(5);
            pWd->geometry().polyline(2, pts, nullptr, -1);
            bHighlighted = recording().hasStateFlag(OdGiBaseVectorizerImpl::kStateHighlighted);
        };
        OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
        drawNode([&] {
            recording().setRecordingMetafile(pMetafile.get());
            recording().draw(line0.get());
            recording().setRecordingMetafile(nullptr);
        });
        recording().setHighlightMarkers(nullptr);
        EXPECT_EQ(bHighlighted, c.bHighlighted);
        EXPECT_EQ(modeFlags & 0x140u, c.modeBits);
    }
    device->setFlags(0);
}

}  // namespace
