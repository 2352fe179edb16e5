/*
 * Checks which records a block node tells, in which order, and when it lets go of them.
 * LoggingRecord writes a line to a shared log for each invalidation and for its disposal, and the
 * tests compare that log with the expected lines. The fixture builds a model with two views and
 * one block node; its keep() hands records over to the node, and its tear-down checks that none is
 * left alive. Two plain tests at the end cover the substitution actuator and the class
 * registration.
 */
#include "gs/cache/OdGsBlockNode.h"

#include "gs/filer/OdGsFilerSubstitutorImpl.h"
#include "gs/testing/GsTestObjects.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace block_node_test {

// A record that logs its invalidations and its disposal.
class LoggingRecord : public OdGsSharedRefDefinition {
public:
    LoggingRecord(std::string name, std::vector<std::string>* pLog) : m_name(std::move(name)), m_pLog(pLog) {}

    // The line is logged before the callback runs, so whatever the callback sets off appears after
    // it in the log.
    void invalidate(OdGsNode* pParent, OdGsViewImpl* pView, OdUInt32 mask) override
    {
        m_pLog->push_back(m_name + ":" + std::to_string(mask));
        parents.push_back(pParent);
        views.push_back(pView);
        if (onInvalidate)
            onInvalidate();
    }

    std::vector<OdGsNode*> parents;
    std::vector<OdGsViewImpl*> views;
    std::function<void()> onInvalidate;

protected:
    // Logged first, because the base's dispose may end the object and m_name with it. The log
    // itself has to outlive the record.
    void dispose() override
    {
        m_pLog->push_back(m_name + ":gone");
        OdGsSharedRefDefinition::dispose();
    }

private:
    std::string m_name;
    std::vector<std::string>* m_pLog;
};

class BlockNodeTest : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        model = OdRxObjectImpl<RecordingModel>::createObject();
        // The fixture's view takes local id 0 in the model, a second view id 1.
        other = newView();
        // The tests write flag words by bare viewport number, so the numbering is settled here
        // before one of them runs.
        ASSERT_EQ(view->localViewId(model.get()), 0u);
        ASSERT_EQ(other->localViewId(model.get()), 1u);
        // A raw pointer is enough: once added, the node belongs to the model and goes with it.
        pNode = new OdGsNodeImpl<OdGsBlockNode>(model.get(), nullptr, false);
        model->addNode(pNode);
    }
    void TearDown() override
    {
        // Releasing the model deletes the node, which in turn releases its records; live() can
        // tell of a leak only after that.
        model.release();
        EXPECT_EQ(live(), 0) << "records left alive";
    }
    // A record kept by the node under the key, aware of the flags in viewport 0.
    LoggingRecord* keep(const char* name, OdUInt64 key, OdUInt32 flagsInView0)
    {
        auto* pRecord = new LoggingRecord(name, &log);
        pRecord->viewportFlags().setAwareness(0, flagsInView0);
        pNode->addSharedRef(key, pRecord);
        // Gives up the creator's reference. The record starts at 1, the node makes it 2, and this
        // leaves the node as sole holder, so the returned pointer is good only while the node
        // keeps the record.
        pRecord->release();
        ++made;
        return pRecord;
    }
    // Counts disposals by their log lines, so a test may clear the log only while none of its
    // records is gone.
    int live() const
    {
        int gone = 0;
        // The size test comes first because size() - 5 would wrap on a shorter line. "a:gone" has
        // 6 characters and its last five match; "a:4" has 3 and is passed over.
        for (const std::string& line : log)
            gone += line.size() > 5 && line.compare(line.size() - 5, 5, ":gone") == 0 ? 1 : 0;
        return made - gone;
    }

    RecordingModelPtr model;
    TestViewPtr other;
    OdGsBlockNode* pNode = nullptr;
    std::vector<std::string> log;
    int made = 0;
};

TEST_F(BlockNodeTest, InvalidationReachesRecordsOfTheKeyThatMeetTheMask)
{
    LoggingRecord* pA = keep("a", 7, 0x4);
    keep("b", 7, 0x2);
    keep("c", 9, 0x4);
    LoggingRecord* pD = keep("d", 7, 0x6);
    // Mask 0x4 meets a (0x4) and d (0x6) but not b (0x2); c has the bit but lies under key 9.
    pNode->invalidateSharedRefs(view.get(), 0x4, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:4", "d:4"}));
    EXPECT_EQ(pA->parents, std::vector<OdGsNode*>{nullptr});
    EXPECT_EQ(pD->views, std::vector<OdGsViewImpl*>{view.get()});
    // Back at 1: the extra reference the walk held on the record has been given back.
    EXPECT_EQ(pA->refCount(), 1u);

    // A viewport without a word reads every bit: the other view reaches all of key 7.
    log.clear();
    // None of the three has bit 0x1 in viewport 0, so these hits can come only from the missing
    // word for viewport 1.
    pNode->invalidateSharedRefs(other.get(), 0x1, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "d:1"}));
}

TEST_F(BlockNodeTest, NoViewOrKeyZeroTouchesNothing)
{
    // This record lies under key 0 itself and its flags meet the mask, so only the early return
    // for key 0 keeps it from being told.
    LoggingRecord* pA = keep("a", 0, 0x7FFFFFFF);
    keep("b", 3, 0x7FFFFFFF);
    pNode->invalidateSharedRefs(nullptr, 0x7FFFFFFF, 3);
    pNode->invalidateSharedRefs(view.get(), 0x7FFFFFFF, 0);
    EXPECT_TRUE(log.empty());
    // Still the one word that keep() wrote.
    EXPECT_EQ(pA->viewportFlags().size(), 1u);
}

TEST_F(BlockNodeTest, ModelInvalidationWithALayerStateKeyReachesItsBlockNodes)
{
    keep("a", 5, 0x10);
    // The mask is logged in decimal, so 0x10 reads 16. The second call, with key 0, must add no
    // line.
    model->invalidate(view.get(), 0x10, 5);
    model->invalidate(view.get(), 0x10, 0);
    EXPECT_EQ(log, std::vector<std::string>{"a:16"});
}

TEST_F(BlockNodeTest, RecordThatDropsTheNodesRecordsWhileToldIsSafe)
{
    LoggingRecord* pA = keep("a", 7, 0x1);
    keep("b", 7, 0x1);
    // The first record told empties key 7 while b is still waiting for its turn; without the
    // walk's own references b would be disposed of before it is reached.
    pA->onInvalidate = [this] { pNode->removeSharedRefs(7); };
    pNode->invalidateSharedRefs(view.get(), 0x1, 7);
    // Both were chosen before the first was told; the node let go of both, and the
    // walk's own references were the last.
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:gone", "b:gone"}));
    EXPECT_EQ(pNode->numSharedRefs(), 0u);
}

TEST_F(BlockNodeTest, ChildrenOutdatedOnlyWhereTheRecordHasTheBit)
{
    LoggingRecord* pAware = keep("aware", 4, 0x80000);
    LoggingRecord* pUnaware = keep("unaware", 4, 0x1);
    LoggingRecord* pOtherKey = keep("other", 6, 0x80000);
    // All three start up to date, so a false read below can come only from the marking.
    for (LoggingRecord* p : {pAware, pUnaware, pOtherKey})
        p->viewportFlags().setChildrenUpToDate(true, 0);

    pNode->markChildrenOutdated(0, 4);
    EXPECT_FALSE(pAware->viewportFlags().childrenUpToDate(0));
    // Marking the children leaves the flag word itself as it was.
    EXPECT_EQ(pAware->viewportFlags().get(0), 0x80000u);
    EXPECT_TRUE(pUnaware->viewportFlags().childrenUpToDate(0));
    EXPECT_TRUE(pOtherKey->viewportFlags().childrenUpToDate(0));

    // A viewport the record keeps no word for reads every bit, so it gets one.
    pNode->markChildrenOutdated(2, 6);
    // The array grows from one word to three to reach index 2, and the new word keeps the reading
    // it had when absent, every bit set.
    EXPECT_EQ(pOtherKey->viewportFlags().size(), 3u);
    EXPECT_EQ(pOtherKey->viewportFlags().word(2), 0xFFFFFFFFu);
}

TEST_F(BlockNodeTest, NodeGoesInTheBlockListAndReleasesItsRecords)
{
    EXPECT_EQ(model->firstNode(OdGsNode::kBlockList), pNode);
    keep("a", 1, 0);
    keep("b", 1, 0);
    pNode->addSharedRef(2, nullptr);
    EXPECT_EQ(pNode->numSharedRefs(), 2u);
    model.release();
    // The order of the releases is not what is checked, so the lines are sorted before the
    // comparison.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (std::vector<std::string>{"a:gone", "b:gone"}));
}

TEST(SharedRefSubstitution, NullKeepsTheOldRecordAndItsCountAndAValueMovesTheReference)
{
    std::vector<std::string> log;
    auto* pOld = new LoggingRecord("old", &log);
    auto* pNew = new LoggingRecord("new", &log);
    // The location takes over the creator's reference to pOld, so pOld stands at 1 and is disposed
    // of as soon as the substitution releases it.
    OdGsSharedRefDefinition* pLocation = pOld;
    const OdGsFiler::SubstitutionActuator& actuator = OdGsSharedRefDefinition::substitutionActuator();
    EXPECT_EQ(&actuator, &OdGsSharedRefDefinition::substitutionActuator());

    OdGsFiler_SubstitutorImpl substitutor;
    OdGsSharedRefDefinition* pNull = nullptr;
    const OdUInt64 nullKey = 0x10;
    substitutor.registerSubstitution(&nullKey, &pNull, sizeof(void*), true, false);
    substitutor.requestSubstitution(&pLocation, &actuator, &nullKey, sizeof(void*), true, true);
    EXPECT_EQ(pLocation, pOld);
    EXPECT_EQ(pOld->refCount(), 1u);

    const OdUInt64 key = 0x20;
    // The value is registered before the location asks for it, so the request is met at once and
    // can be checked on the next line.
    substitutor.registerSubstitution(&key, &pNew, sizeof(void*), true, false);
    substitutor.requestSubstitution(&pLocation, &actuator, &key, sizeof(void*), true, true);
    EXPECT_EQ(pLocation, pNew);
    EXPECT_EQ(pNew->refCount(), 2u);
    EXPECT_EQ(log, std::vector<std::string>{"old:gone"});
    // One release for the location's reference and one for the test's own; the second disposes of
    // the record.
    pLocation->release();
    pNew->release();
    EXPECT_EQ(log, (std::vector<std::string>{"old:gone", "new:gone"}));
}

TEST(OdGsBlockNodeClass, RegisteredUnderTheNodeClassOnceOnly)
{
    // The parent class goes in first, since the block node registers under it; the end of the test
    // takes the two out in the opposite order.
    OdGsNode::rxInit();
    OdGsBlockNode::rxInit();
    EXPECT_EQ(OdGsBlockNode::desc()->parent(), OdGsNode::desc());
    EXPECT_EQ(OdGsBlockNode::desc()->name(), OdString(u"OdGsBlockNode"));
    EXPECT_EQ(odErrorCodeOf([] { OdGsBlockNode::rxInit(); }), eExtendedError);
    {
        // The braces end the node's life before its class is unregistered.
        OdGsNodeImpl<OdGsBlockNode> node(nullptr, nullptr, false);
        EXPECT_FALSE(OdGsNode::query(&node).isNull());
    }
    OdGsBlockNode::rxUninit();
    OdGsNode::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsBlockNode::rxUninit(); }), eNotInitializedYet);
}

}  // namespace block_node_test
