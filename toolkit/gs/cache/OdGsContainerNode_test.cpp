// A container's spatial index kept up to date by its updates: children indexed where
// their regenerated geometry lies, moved when it moves, gone when they go; and the
// container's display walk over its children.
#include "gs/cache/OdGsContainerNode.h"

#include "gs/cache/OdGsContainerUpdateRecord.h"
#include "gs/cache/OdGsDisplayContext.h"
#include "gs/cache/OdGsEntityNode.h"
#include "gs/cache/OdGsThreadUpdateContext.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "gi/si/OdSiExtent3d.h"
#include "runtime/OdError.h"
#include "runtime/OdThreadsCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace container_node_test {

// An entity node whose regeneration caches the box it is told to take next.
class BoxNode : public OdGsEntityNode {
public:
    using OdGsEntityNode::OdGsEntityNode;
    using OdGsEntityNode::update;
    void update(OdGsBaseVectorizer&) override
    {
        ++updates;
        if (bThrow)
            throw OdError(eInvalidInput);
        MetafilePtr pMetafile = Metafile::createObject();
        pMetafile->extents = nextBox;
        setSingleMetafile(pMetafile.get(), 0);
        setFlag(kInvalid, false);
    }
    OdGeExtents3d nextBox;
    int updates = 0;
    bool bThrow = false;
};

// A container whose children are the nodes of its model's entity list.
class ListContainer : public OdGsContainerNode {
public:
    using OdGsContainerNode::OdGsContainerNode;
    OdGsNode* firstChild() const override { return model()->firstNode(kEntityList); }
};

// Collects what a query visits.
class Collector : public OdSiVisitor {
public:
    void visit(OdSiEntity* pEntity, bool) override { found.push_back(static_cast<OdGsEntityNode*>(pEntity)); }
    std::vector<OdGsEntityNode*> found;
};

OdGeExtents3d box(double x0, double y0, double x1, double y1)
{
    return OdGeExtents3d(OdGePoint3d(x0, y0, 0), OdGePoint3d(x1, y1, 0));
}

class ContainerNodeTest : public GsVectorizerTest {
protected:
    ContainerNodeTest() { vectorizer().beginView(); }
    ~ContainerNodeTest() override { vectorizer().endView(); }

    // A child of the container: a node of the model's entity list, which owns it.
    template <class Node = BoxNode>
    Node* addChild()
    {
        auto* pNode = new OdGsNodeImpl<Node>(model.get(), nullptr, false);
        model->addNode(pNode);
        return pNode;
    }
    BoxNode* addChild(const OdGeExtents3d& next)
    {
        BoxNode* pNode = addChild<BoxNode>();
        pNode->nextBox = next;
        return pNode;
    }

    void update()
    {
        OdGsContainerUpdateRecord record(pContainer.get(), view.get(), *model);
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        pContainer->update(updateContext);
    }
    std::vector<OdGsEntityNode*> query(const OdGeExtents3d& window) const
    {
        Collector collector;
        const OdSi::Extent3d shape(window.minPoint(), window.maxPoint());
        pContainer->spatialIndex()->query(shape, collector);
        std::sort(collector.found.begin(), collector.found.end());
        return collector.found;
    }
    static std::vector<OdGsEntityNode*> sorted(std::vector<OdGsEntityNode*> nodes)
    {
        std::sort(nodes.begin(), nodes.end());
        return nodes;
    }

    OdSmartPtr<RecordingModel> model = OdRxObjectImpl<RecordingModel>::createObject();
    OdSmartPtr<ListContainer> pContainer{new OdGsNodeImpl<ListContainer>(model.get(), nullptr, false),
                                         kOdRxObjAttach};
};

TEST_F(ContainerNodeTest, TheFirstUpdateIndexesEveryEntityChildWhereItsGeometryLies)
{
    EXPECT_EQ(pContainer->spatialIndex(), nullptr);
    BoxNode* pLeft = addChild(box(0, 0, 1, 1));
    BoxNode* pRight = addChild(box(10, 0, 11, 1));
    BoxNode* pNoGeometry = addChild(OdGeExtents3d());
    update();

    ASSERT_NE(pContainer->spatialIndex(), nullptr);
    EXPECT_EQ(pLeft->updates, 1);
    EXPECT_EQ(pRight->updates, 1);
    EXPECT_EQ(pLeft->spatialIndex(), pContainer->spatialIndex());
    // A child without a box is reported to every query, as the index does.
    EXPECT_EQ(query(box(-1, -1, 2, 2)), sorted({pLeft, pNoGeometry}));
    EXPECT_EQ(query(box(9, -1, 12, 2)), sorted({pRight, pNoGeometry}));

    // Children already indexed and not invalid are left alone by the next update.
    update();
    EXPECT_EQ(pLeft->updates, 1);
    EXPECT_EQ(pRight->updates, 1);
}

TEST_F(ContainerNodeTest, ARegeneratedChildMovesToWhereItsNewGeometryLies)
{
    BoxNode* pMoving = addChild(box(0, 0, 1, 1));
    BoxNode* pStill = addChild(box(5, 5, 6, 6));
    update();
    ASSERT_EQ(query(box(-1, -1, 2, 2)), (std::vector<OdGsEntityNode*>{pMoving}));

    pMoving->nextBox = box(20, 20, 21, 21);
    pMoving->invalidate(nullptr, nullptr, 0);
    update();
    EXPECT_EQ(pMoving->updates, 2);
    EXPECT_EQ(pStill->updates, 1);
    EXPECT_TRUE(query(box(-1, -1, 2, 2)).empty());
    // Far outside the first box: the index grew to take it, and holds it once.
    EXPECT_EQ(query(box(19, 19, 22, 22)), (std::vector<OdGsEntityNode*>{pMoving}));
    EXPECT_EQ(query(box(-100, -100, 100, 100)), sorted({pMoving, pStill}));
}

TEST_F(ContainerNodeTest, AChildThatFailsItsRegenerationIsIndexedWithWhatItHad)
{
    BoxNode* pNode = addChild(box(0, 0, 1, 1));
    update();
    pNode->bThrow = true;
    pNode->setFlag(OdGsNode::kInvalid, true);
    OdGsContainerUpdateRecord record(pContainer.get(), view.get(), *model);
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    EXPECT_THROW(pContainer->update(updateContext), OdError);
    EXPECT_EQ(pNode->spatialIndex(), pContainer->spatialIndex());
    EXPECT_EQ(query(box(-1, -1, 2, 2)), (std::vector<OdGsEntityNode*>{pNode}));
}

TEST_F(ContainerNodeTest, AChildThatGoesLeavesTheIndexWhicheverGoesFirst)
{
    BoxNode* pGoing = addChild(box(0, 0, 1, 1));
    BoxNode* pStaying = addChild(box(0.5, 0.5, 2, 2));
    update();
    OdSiSpatialIndexPtr pIndex = pContainer->spatialIndex();

    model->onNodeRemoved(pGoing);  // the model's reference was the last
    EXPECT_EQ(query(box(-1, -1, 3, 3)), (std::vector<OdGsEntityNode*>{pStaying}));

    // The container goes first: the child still holds the index and leaves it after.
    pContainer.release();
    EXPECT_EQ(pStaying->spatialIndex(), pIndex.get());
    EXPECT_EQ(pIndex->refCount(), 2);
    model->onNodeRemoved(pStaying);
    EXPECT_EQ(pIndex->refCount(), 1);
    OdGeExtents3d left;
    EXPECT_FALSE(pIndex->extents(left));
}

TEST_F(ContainerNodeTest, IndexingAChildTwiceOrInAnotherContainerKeepsItOnce)
{
    BoxNode* pNode = addChild(box(0, 0, 1, 1));
    update();
    pContainer->indexChild(*pNode);
    EXPECT_EQ(query(box(-1, -1, 2, 2)), (std::vector<OdGsEntityNode*>{pNode}));

    OdSmartPtr<ListContainer> pOther{new OdGsNodeImpl<ListContainer>(model.get(), nullptr, false), kOdRxObjAttach};
    pOther->indexChild(*pNode);
    EXPECT_EQ(pNode->spatialIndex(), pOther->spatialIndex());
    EXPECT_TRUE(query(box(-1, -1, 2, 2)).empty());
    EXPECT_FALSE(pContainer->unindexChild(*pNode));
    EXPECT_TRUE(pOther->unindexChild(*pNode));
    EXPECT_EQ(pNode->spatialIndex(), nullptr);
}

TEST_F(ContainerNodeTest, AChildThatIsNoEntityIsUpdatedButNotIndexed)
{
    auto* pPlain = addChild<RecordingNode>();
    update();
    EXPECT_EQ(pPlain->updates, 0);
    pPlain->setFlag(OdGsNode::kInvalid, true);
    update();
    EXPECT_EQ(pPlain->updates, 1);
    EXPECT_EQ(pContainer->spatialIndex(), nullptr);
}

TEST_F(ContainerNodeTest, TheDisplayWalkShowsTheChildrenUntilTheContextStops)
{
    // The model's list runs from the newest node.
    auto* pSecond = addChild<RecordingNode>();
    auto* pFirst = addChild<RecordingNode>();

    OdGsDisplayContext context(vectorizer());
    pFirst->onDisplay = [&] { context.setFlags(context.flags() | OdGsDisplayContext::kStopSubnodes); };
    pContainer->display(context);
    EXPECT_EQ(pFirst->displays, 1);
    EXPECT_EQ(pSecond->displays, 0);
}

TEST_F(ContainerNodeTest, WorkersIndexingChildrenAtOnceShareOneIndex)
{
    std::vector<BoxNode*> children;
    for (int i = 0; i < 400; ++i) {
        BoxNode* pNode = addChild(box(i % 20, i / 20, i % 20 + 0.5, i / 20 + 0.5));
        // The box a regeneration would have cached.
        pNode->update(vectorizer());
        children.push_back(pNode);
    }
    OdThreadsCounterRecord& counter = *odThreadCountPtr();
    const OdInt32 before = counter.threadCount.exchange(2);
    const auto work = [&](std::size_t first) {
        for (std::size_t i = first; i < children.size(); i += 2)
            pContainer->indexChild(*children[i]);
    };
    std::thread a(work, 0);
    std::thread b(work, 1);
    a.join();
    b.join();
    counter.threadCount.store(before);

    ASSERT_NE(pContainer->spatialIndex(), nullptr);
    for (BoxNode* pNode : children)
        EXPECT_EQ(pNode->spatialIndex(), pContainer->spatialIndex());
    EXPECT_EQ(query(box(-1, -1, 21, 21)).size(), children.size());
    EXPECT_TRUE(query(box(0.6, 0.6, 0.9, 0.9)).empty());
}

}  // namespace container_node_test
