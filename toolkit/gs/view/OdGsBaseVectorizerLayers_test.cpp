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
    void endRecording(OdRxObject*) override { log.push_back("end"); }
    void onMaterialChanged(OdDbStub* materialId, OdGsMaterialNode* pNode) override
    {
        materials.push_back(materialId);
        materialNodes.push_back(pNode);
    }
    int made = 0;
    std::vector<std::string> log;
    std::vector<OdDbStub*> materials;
    std::vector<OdGsMaterialNode*> materialNodes;
};

class LayerPathTest : public GsVectorizerTest {
protected:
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
    // Draws the node once, running the body while it is displayed.
    void drawNode(std::function<void()> body)
    {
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

TEST_F(LayerPathTest, BlocksAtTheRootOfAnUpdateListTheirLayerNodesOnce)
{
    OdGsContainerUpdateRecord record;
    OdGsThreadUpdateContext worker;
    record.setSingleContext(&worker);
    OdGsUpdateState rootState(&record, nullptr);
    OdGsEntityNode::MetafilePtr pMetafile = OdGsEntityNode::Metafile::createObject();
    drawNode([&] {
        recording().setCurrentUpdateState(&rootState);
        recording().setRecordingMetafile(pMetafile.get());
        for (int i : {0, 0, 1}) {
            LayerLinePtr block = onLayer(i);
            block->flags = OdGiBaseVectorizer::kDrawableBlock;
            recording().draw(block.get());
        }
        recording().draw(onLayer(1).get());
        recording().setRecordingMetafile(nullptr);
        recording().setCurrentUpdateState(nullptr);
    });
    EXPECT_EQ(worker.usedLayerNodes(), (std::vector<OdGsLayerNode*>{layerNodes[0], layerNodes[1]}));
}

TEST_F(LayerPathTest, MaterialsAreFoundThroughTheModelsCache)
{
    model->pMaterials = OdGsMaterialCache::createObject(model.get());
    TestMaterialPtr material = OdRxObjectImpl<TestMaterial>::createObject();
    material->list(testId(40));
    LayerLinePtr line0 = onLayer(0);
    line0->material = material->id();
    drawNode([&] { recording().draw(line0.get()); });
    ASSERT_EQ(recording().materials.size(), 1u);
    EXPECT_EQ(recording().materials[0], material->id());
    EXPECT_EQ(recording().materialNodes[0], model->pMaterials->currentNode());
    EXPECT_NE(recording().materialNodes[0], nullptr);
}

TEST_F(LayerPathTest, SubEntitiesWithHighlightedMarkersAreHighlighted)
{
    OdGsHighlightMarkerSet* pMarkers = OdGsHighlightMarkerSet::create(testId(50));
    pMarkers->addMarker(5);
    recording().setHighlightMarkers(pMarkers);
    pMarkers->release();
    std::vector<bool> highlighted;
    OdUInt32 modeFlags = 0;
    LayerLinePtr line0 = onLayer(0);
    line0->m_id = testId(50);
    line0->onDraw = [&](OdGiWorldDraw* pWd) {
        modeFlags = recording().drawContextFlags();
        const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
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
    EXPECT_EQ(modeFlags & 0x140u, 0x140u);
    EXPECT_EQ(recording().drawContextFlags() & 0x140u, 0u);
}

}  // namespace
