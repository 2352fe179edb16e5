/*
 * Checks when a layer node reads its layer, which record the traits land in, and what an update
 * passes on to the vectorizer. The fixture wires a model, a test layer and one node together, and
 * the tests drive them through update. Since a node rereads only a record marked never read, tests
 * that change the layer or its freezing put that mark back by hand before updating again.
 */
#include "gs/cache/OdGsLayerNode.h"

#include "gs/testing/GsCacheDrawables.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Holds a recording model with one layer, listed under id 40 with colour index 3, and the node
// that caches it.
class LayerNodeTest : public GsVectorizerTest {
protected:
    LayerNodeTest()
    {
        model = OdRxObjectImpl<RecordingModel>::createObject();
        model->setOpenDrawableFn(&openTestDrawable);
        layer = OdRxObjectImpl<TestLayer>::createObject();
        layer->list(testId(40));
        layer->traits.color.setColorIndex(3);
        layer->traits.flags = 0x40000;
        node = new OdGsNodeImpl<OdGsLayerNode>(model.get(), layer.get(), true);
        model->addNode(node);
    }
    // Makes the view's viewport index for the model the given one, other views
    // having asked first.
    void takeViewportIndex(OdUInt32 index)
    {
        // For index 3 three made-up view addresses ask first, and the assertion then expects the
        // fixture's view to get 3.
        for (OdUInt32 i = 0; i < index; ++i)
            model->localViewId(reinterpret_cast<const OdGsViewImpl*>(testId(900 + i)));
        ASSERT_EQ(view->localViewId(model.get()), index);
    }

    RecordingModelPtr model;
    TestLayerPtr layer;
    OdGsLayerNode* node = nullptr;
};

TEST_F(LayerNodeTest, NeverUpdatedNodeReadsTheLayerOnceAndKeepsItsTraits)
{
    EXPECT_EQ(node->traitsFor(0).flags, OdGsLayerNode::kNeverRead);
    node->update(vectorizer());
    node->update(vectorizer());
    // The second update finds the global record filled and leaves the layer alone.
    EXPECT_EQ(layer->reads, 1);
    EXPECT_EQ(node->traitsFor(0).color.colorIndex(), 3);
    EXPECT_EQ(node->traitsFor(0).flags, 0x40000u);
    EXPECT_FALSE(node->isViewportDependent());
}

TEST_F(LayerNodeTest, ViewportDependentLayerKeepsOneEntryPerIndexUpToTheView)
{
    layer->bWorldComplete = false;
    takeViewportIndex(3);
    node->update(vectorizer());
    EXPECT_TRUE(node->isViewportDependent());
    EXPECT_EQ(layer->viewportDraws, 1);
    ASSERT_EQ(node->numViewportTraits(), 3u);
    // Only the entry of the asking view was filled; the two before it exist to make room.
    EXPECT_EQ(node->traitsFor(1).flags, OdGsLayerNode::kNeverRead);
    EXPECT_EQ(node->traitsFor(2).flags, OdGsLayerNode::kNeverRead);
    EXPECT_EQ(node->traitsFor(3).color.colorIndex(), 3);
    EXPECT_EQ(odErrorCodeOf([&] { node->traitsFor(4); }), eInvalidIndex);

    // The layer stops depending on the viewport: its next read empties the entries.
    layer->bWorldComplete = true;
    // Entry 3 is the one the view uses, so marking it never read forces the next update to go to
    // the layer.
    const_cast<OdGiLayerTraitsData&>(node->traitsFor(3)).flags = OdGsLayerNode::kNeverRead;
    node->update(vectorizer());
    EXPECT_FALSE(node->isViewportDependent());
    EXPECT_EQ(node->numViewportTraits(), 0u);
    EXPECT_FALSE(node->hasFlag(OdGsLayerNode::kViewportDependent));
}

TEST_F(LayerNodeTest, TraitsThatDependOnTheViewportMakeTheGeometryDependOnIt)
{
    // Clears the flags after reading them, so each call reports only what happened since the one
    // before.
    const auto dependsOnViewport = [&] {
        const bool bDepends = (vectorizer().dependencyFlags() & OdGiBaseVectorizerImpl::kDepClientViewWord) != 0;
        vectorizer().setDependencyFlags(0);
        return bDepends;
    };
    takeViewportIndex(2);
    vectorizer().setDependencyFlags(0);
    node->update(vectorizer());
    EXPECT_FALSE(dependsOnViewport());

    layer->bWorldComplete = false;
    // The node is not viewport-dependent yet, so index 0 reaches the record its next update will
    // test.
    const_cast<OdGiLayerTraitsData&>(node->traitsFor(0)).flags = OdGsLayerNode::kNeverRead;
    node->update(vectorizer());  // read again: now per viewport
    EXPECT_TRUE(dependsOnViewport());
    node->update(vectorizer());  // the entry for the view serves as it is
    // One read came from the first update and one from the forced one; the third update added
    // none.
    EXPECT_EQ(layer->reads, 2);
    EXPECT_TRUE(dependsOnViewport());
}

TEST_F(LayerNodeTest, FrozenInAnyViewOfTheModelMarksTheNodeUntilThawedEverywhere)
{
    // Only the middle of the three views freezes the layer, so the scan has to go past a view that
    // does not.
    TestViewPtr views[3];
    for (auto& other : views) {
        other = OdRxObjectImpl<TestView>::createObject();
        model->addViewRef(other.get(), nullptr);
    }
    views[1]->freezeLayer(testId(40));
    node->update(vectorizer());
    EXPECT_TRUE(node->isFrozenInSomeView());

    views[1]->thawLayer(testId(40));
    // Thawing alone leaves the node's mark in place, because the views are scanned only during a
    // refresh.
    const_cast<OdGiLayerTraitsData&>(node->traitsFor(0)).flags = OdGsLayerNode::kNeverRead;
    node->update(vectorizer());
    EXPECT_FALSE(node->isFrozenInSomeView());
    for (auto& other : views)
        model->releaseViewRef(other.get(), nullptr);
}

TEST_F(LayerNodeTest, TraitsComparisonIgnoresTransparencyAndTheNeverReadMark)
{
    takeViewportIndex(2);
    node->update(vectorizer());
    EXPECT_TRUE(node->isTraitsEqual(0, 0));

    layer->bWorldComplete = false;
    const_cast<OdGiLayerTraitsData&>(node->traitsFor(0)).flags = OdGsLayerNode::kNeverRead;
    node->update(vectorizer());
    auto& first = const_cast<OdGiLayerTraitsData&>(node->traitsFor(1));
    auto& second = const_cast<OdGiLayerTraitsData&>(node->traitsFor(2));
    // The view has index 2, so entry 1 was never read; the copy makes both records alike before
    // single fields are changed.
    first = second;
    first.transparency = 0x2000080;
    EXPECT_TRUE(node->isTraitsEqual(1, 2));
    first.flags = second.flags | OdGsLayerNode::kNeverReadBit;
    EXPECT_TRUE(node->isTraitsEqual(1, 2));
    // An off layer differs from an on one.
    first.flags = second.flags | 0x1;
    EXPECT_FALSE(node->isTraitsEqual(1, 2));
    first.flags = second.flags;
    // With kind 3 on both sides the plot-style ids start to count, and only the first is given id
    // 5.
    first.plotStyleNameType = 3;
    second.plotStyleNameType = 3;
    first.plotStyleNameId = testId(5);
    EXPECT_FALSE(node->isTraitsEqual(1, 2));
    // The view's index 2 made two entries, so 3 is past the end and the lookup throws.
    EXPECT_EQ(odErrorCodeOf([&] { node->isTraitsEqual(1, 3); }), eInvalidIndex);
}

}  // namespace
