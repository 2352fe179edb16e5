// The update record of a container that keeps per-view counters: it works with the
// container's counters, shared data and root value, outdates the children of the
// block records kept under the container's id where the container's flag word asks
// for it, and marks the model while the update runs on several workers.
#include "gs/cache/OdGsContainerUpdateRecord.h"

#include "gs/cache/OdGsBlockNode.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/testing/GsTestObjects.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace container_update_record_test {

constexpr OdUInt32 kMultiWorker = OdGsModelSectionRecord::kMultiWorkerUpdate;

class ContainerRecordTest : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        model = OdRxObjectImpl<RecordingModel>::createObject();
        // The fixture's view takes local id 0 in the model, a second view id 1.
        other = newView();
        ASSERT_EQ(view->localViewId(model.get()), 0u);
        ASSERT_EQ(other->localViewId(model.get()), 1u);
        drawable = OdRxObjectImpl<TestRootDrawable>::createObject();
        drawable->m_id = testId(3);
        pContainer = container(drawable.get());
    }
    void TearDown() override { model.release(); }

    // A container of the model that keeps per-view counters.
    OdGsContainerNode* container(OdGiDrawable* pDrawable)
    {
        auto* pNode = new OdGsNodeImpl<OdGsContainerNode>(model.get(), pDrawable, false);
        model->addNode(pNode);
        pNode->setFlag(OdGsNode::kHasViewRefs, true);
        return pNode;
    }
    static OdUInt64 keyOf(OdDbStub* id) { return OdUInt64(reinterpret_cast<std::uintptr_t>(id)); }

    RecordingModelPtr model;
    TestViewPtr other;
    TestRootDrawablePtr drawable;
    OdGsContainerNode* pContainer = nullptr;
};

TEST_F(ContainerRecordTest, AContainerWithCountersLendsItsCountersDataAndRootValue)
{
    pContainer->addViewRef(1);
    pContainer->addViewRef(1);
    pContainer->addViewRef(3);
    pContainer->setRootValue(7);
    TestRootDrawablePtr data = OdRxObjectImpl<TestRootDrawable>::createObject();
    pContainer->setSharedViewData(data.get());
    // The model's own view count is not what such a record goes by.
    model->addViewRef(view.get(), nullptr);

    {
        OdGsContainerUpdateRecord record(pContainer, view.get(), *model);
        EXPECT_EQ(&record.counters(), &pContainer->viewRefCounters());
        EXPECT_EQ(record.numViewsInUse(), 2u);
        EXPECT_EQ(record.lastViewIndex(), 3);
        EXPECT_EQ(record.drawableId(), testId(3));
        EXPECT_EQ(record.sharedViewData(), data.get());
        EXPECT_EQ(record.rootState()->rootValue(), 7u);
        EXPECT_EQ(record.containerNode(), pContainer);
    }

    // Without per-view counters the record counts the model's views itself and takes
    // nothing else of the container.
    pContainer->setFlag(OdGsNode::kHasViewRefs, false);
    {
        OdGsContainerUpdateRecord record(pContainer, view.get(), *model);
        EXPECT_NE(&record.counters(), &pContainer->viewRefCounters());
        ASSERT_EQ(record.counters().size(), 1u);
        EXPECT_EQ(record.numViewsInUse(), 1u);
        EXPECT_EQ(record.lastViewIndex(), 0);
        EXPECT_EQ(record.drawableId(), nullptr);
        EXPECT_EQ(record.sharedViewData(), nullptr);
        EXPECT_EQ(record.rootState()->rootValue(), 0u);
    }

    // A container that holds its drawable by pointer has no drawable id.
    TestRootDrawablePtr transient = OdRxObjectImpl<TestRootDrawable>::createObject();
    OdGsContainerNode* pTransient = container(transient.get());
    OdGsContainerUpdateRecord record(pTransient, view.get(), *model);
    EXPECT_EQ(record.drawableId(), nullptr);
    EXPECT_EQ(record.lastViewIndex(), -1);
    EXPECT_EQ(record.numViewsInUse(), 0u);
    model->releaseViewRef(view.get(), nullptr);
}

struct OutdatedCase {
    const char* name;
    bool bContainerWord;      // the container keeps a word for the view
    OdUInt32 containerWord;
    bool bSelecting;          // the view's flag 0x2000
    bool bRecordUnderItsId;   // the block record is kept under the container's id
    bool bWantOutdated;
};
const OutdatedCase kOutdated[] = {
    {"the container's word asks for it", true, 0x80000, false, true, true},
    {"the word lacks the bit", true, 0x1, false, true, false},
    {"no word for the view, though it would read every bit", false, 0, false, true, false},
    {"a selection runs in the view", true, 0x80000, true, true, false},
    {"the record is kept under another key", true, 0x80000, false, false, false},
};

TEST_F(ContainerRecordTest, BlockChildrenKeptUnderTheContainersIdAreOutdatedWhereItsWordAsks)
{
    auto* pBlock = new OdGsNodeImpl<OdGsBlockNode>(model.get(), nullptr, false);
    model->addNode(pBlock);
    const OdUInt32 savedFlags = view->flags();
    for (const OutdatedCase& c : kOutdated) {
        SCOPED_TRACE(c.name);
        auto* pRecord = new OdGsSharedRefDefinition;
        pRecord->viewportFlags().setAwareness(0, 0x80000);
        pRecord->viewportFlags().setChildrenUpToDate(true, 0);
        const OdUInt64 key = c.bRecordUnderItsId ? keyOf(testId(3)) : keyOf(testId(4));
        pBlock->addSharedRef(key, pRecord);
        pRecord->release();
        pContainer->viewportFlags() = OdGsViewportFlagArray();
        if (c.bContainerWord)
            pContainer->viewportFlags().setAwareness(0, c.containerWord);
        view->setFlags(c.bSelecting ? savedFlags | OdGsContainerUpdateRecord::kViewSelecting : savedFlags);

        OdGsContainerUpdateRecord record(pContainer, view.get(), *model);
        EXPECT_EQ(pRecord->viewportFlags().childrenUpToDate(0), !c.bWantOutdated);
        EXPECT_EQ(pRecord->viewportFlags().size(), 1u);
        pBlock->removeSharedRefs(key);
    }
    view->setFlags(savedFlags);
}

struct MultiWorkerCase {
    const char* name;
    bool bDeviceAsks;       // the device's second flag word has kMarkMultiWorkerUpdates
    OdUInt32 workers;       // the view's worker count
    bool bSetBefore;        // another update had marked the model already
    bool bWantDuring;
    bool bWantAfter;
};
const MultiWorkerCase kWorkerCases[] = {
    {"several workers on a device that asks", true, 2, false, true, false},
    {"marked already: left marked", true, 3, true, true, true},
    {"one worker", true, 1, false, false, false},
    {"a device that does not ask", false, 4, false, false, false},
    {"a record that did not mark leaves another's mark", false, 4, true, true, true},
};

TEST_F(ContainerRecordTest, AnUpdateOnSeveralWorkersMarksTheModelWhileItRuns)
{
    std::atomic<OdUInt32>& modelFlags = model->sectionRecord().flags();
    for (const MultiWorkerCase& c : kWorkerCases) {
        SCOPED_TRACE(c.name);
        device->setSecondFlag(OdGsBaseVectorizeDevice::kMarkMultiWorkerUpdates, c.bDeviceAsks);
        view->workers = c.workers;
        modelFlags.store(c.bSetBefore ? kMultiWorker | 0x10 : 0x10);
        {
            OdGsContainerUpdateRecord record(pContainer, view.get(), *model);
            EXPECT_EQ((modelFlags.load() & kMultiWorker) != 0, c.bWantDuring);
            EXPECT_EQ(record.sectionFlagWasSet(), c.bDeviceAsks && c.workers > 1 && c.bSetBefore);
        }
        EXPECT_EQ((modelFlags.load() & kMultiWorker) != 0, c.bWantAfter);
        EXPECT_EQ(modelFlags.load() & 0x10, 0x10u);  // the other bits stay
    }

    // Nested updates: only the outer one, which marked the model, takes the mark away.
    device->setSecondFlag(OdGsBaseVectorizeDevice::kMarkMultiWorkerUpdates, true);
    view->workers = 2;
    modelFlags.store(0);
    auto pOuter = std::make_unique<OdGsContainerUpdateRecord>(pContainer, view.get(), *model);
    {
        OdGsContainerUpdateRecord inner(pContainer, view.get(), *model);
        EXPECT_TRUE(inner.sectionFlagWasSet());
    }
    EXPECT_EQ(modelFlags.load(), kMultiWorker);
    pOuter.reset();
    EXPECT_EQ(modelFlags.load(), 0u);
    device->setSecondFlag(OdGsBaseVectorizeDevice::kMarkMultiWorkerUpdates, false);
    view->workers = 1;
}

}  // namespace container_update_record_test
