// A worker's update context on a real graphics-system vectorizer: moving between
// levels undoes and replays their recorded steps, extents follow the states left,
// recorded steps pass between the vectorizer and the levels, workers on real threads
// share one update, and each context gives its vectorizer the update's live section.
#include "gs/cache/OdGsThreadUpdateContext.h"

#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/cache/OdGsContainerNode.h"
#include "gs/cache/OdGsThreadContextMap.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "gs/testing/UpdateStackTestSupport.h"
#include "runtime/OdError.h"
#include "runtime/OdOs.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The vectorizer stays between beginView and endView for the whole test, and each test has its own
// update record. Tests build levels by hand with level() and let a context move between them.
class UpdateContextTest : public GsVectorizerTest {
protected:
    UpdateContextTest() { vectorizer().beginView(); }
    ~UpdateContextTest() override { vectorizer().endView(); }

    // A child level of the parent whose drawable pushed the given transforms.
    OdGsUpdateStatePtr level(OdGsUpdateState* pParent, std::vector<double> shifts, bool bPopFirst = false)
    {
        // The new level refers to its parent, so the parent's reference count goes up by one for
        // each child made here.
        OdGsUpdateStatePtr pState = new OdGsUpdateState(&record, pParent);
        auto pHistory = std::make_unique<TransformClipHistory>();
        for (double x : shifts) {
            pHistory->pushTransform(shiftX(x));
            // After the first transform a clip goes on top, then the transform and the clip are
            // popped in that order. The first shift thus leaves nothing in force, though its steps
            // were recorded, and clearing the flag lets later shifts stay pushed.
            if (bPopFirst) {
                pHistory->pushClip(OdGiClipBoundaryData());
                pHistory->popTransform();
                pHistory->popClip();
                bPopFirst = false;
            }
        }
        // The steps go straight into the level; the vectorizer knows nothing of them until a
        // context moves there and replays them.
        pState->setHistory(std::move(pHistory));
        return pState;
    }
    OdGeMatrix3d modelTransform()
    {
        OdGeMatrix3d xfm;
        vectorizer().currentModelTransform(xfm);
        return xfm;
    }
    // Runs the work on one real thread per worker, each with a vectorizing view of its
    // own on the fixture's device, begun and ended around the work. Every worker's
    // thread has its entry in the map before any of them goes on.
    void onWorkerThreads(int nWorkers, OdGsThreadContextMap& map,
                         const std::function<void(int, OdGsBaseViewVectorizer&)>& work)
    {
        // Each worker needs a view of its own because the transform stack, the recorded steps and
        // the current state belong to the vectorizer. The views are made here, on the calling
        // thread, before any worker starts.
        std::vector<OdSmartPtr<OdGsViewImpl>> views;
        for (int i = 0; i < nWorkers; ++i) {
            OdSmartPtr<OdGsViewImpl> pView = OdGsBaseViewVectorizer::createObject();
            pView->init(device.get());
            pView->setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
            pView->setUserGiContext(&context);
            views.push_back(pView);
        }
        std::mutex entries;
        std::condition_variable allRegistered;
        int registered = 0;
        std::vector<std::thread> workers;
        for (int w = 0; w < nWorkers; ++w) {
            // The index is captured by value since the loop goes on changing w while the thread
            // runs; the rest is shared by reference and outlives the joins below.
            workers.emplace_back([&, w] {
                {
                    // Adding an entry changes the shared std::map, which takes no lock itself, so
                    // the additions are made one at a time under this mutex.
                    std::unique_lock<std::mutex> lock(entries);
                    map.addThread(odOsCurrentThreadId());
                    ++registered;
                    allRegistered.notify_all();
                    // Waiting gives up the mutex so that the other workers can register. The last
                    // one finds the count complete and goes straight on, and its notification
                    // wakes the rest.
                    allRegistered.wait(lock, [&] { return registered == nWorkers; });
                }
                auto& worker = static_cast<OdGsBaseViewVectorizer&>(*views[w]);
                // The view is begun and ended on the worker's own thread; work must have destroyed
                // its update context by the time it returns.
                worker.beginView();
                work(w, worker);
                worker.endView();
            });
        }
        for (std::thread& t : workers)
            t.join();
        // Runs after the joins, so no worker is still drawing with the fixture's context when the
        // views let go of it.
        for (auto& pView : views)
            pView->setUserGiContext(nullptr);
    }

    // A member of the derived fixture, so it is destroyed after endView has run but before the
    // base fixture's members.
    OdGsContainerUpdateRecord record;
};

// No thread map is set on the record, so the constructor takes its single-context branch: it
// registers itself with the record and has the vectorizer hand its traits to the root state.
TEST_F(UpdateContextTest, ASingleContextStartsAtTheRootWithTheVectorizersTraits)
{
    vectorizer().traitsChangeMark(0) = 1;
    vectorizer().subEntityTraits().setLineWeight(35);
    {
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        EXPECT_EQ(record.threadContext(), &updateContext);
        EXPECT_EQ(updateContext.currentState(), record.rootState());
        EXPECT_EQ(vectorizer().currentUpdateState(), record.rootState());
        // One reference is the record's and the other is the context's current-state pointer.
        EXPECT_EQ(record.rootState()->numRefs(), 2u);
        ASSERT_NE(record.rootState()->firstTraits(), nullptr);
        EXPECT_EQ(record.rootState()->firstTraits()->lineWeight, 35);
        // The mark was set to 1 above; handing the traits to the root has cleared it.
        EXPECT_EQ(vectorizer().traitsChangeMark(0), 0);
        EXPECT_FALSE(vectorizer().isRecordingHistory());  // one toolkit thread
        // The point goes into the context's own extents. The root does not have it until the
        // destructor merges them into the current state.
        updateContext.extents().extents.addPoint(OdGePoint3d(1, 2, 3));
    }
    // Its end merges what it gathered and lets the state go.
    EXPECT_EQ(record.threadContext(), nullptr);
    EXPECT_EQ(vectorizer().currentUpdateState(), nullptr);
    EXPECT_EQ(record.rootState()->numRefs(), 1u);
    EXPECT_EQ(record.rootState()->extents().extents.maxPoint(), OdGePoint3d(1, 2, 3));
}

// The levels form a small tree: the root has two children, and the second child has one of its
// own. The expected shift is the sum of the shifts on the path from the root to the current level.
TEST_F(UpdateContextTest, SwitchingBetweenSiblingsUndoesOneLevelAndReplaysOne)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    OdGsUpdateStatePtr pFirst = level(record.rootState(), {1});
    OdGsUpdateStatePtr pSecond = level(record.rootState(), {2});
    OdGsUpdateStatePtr pNested = level(pSecond.get(), {10});

    updateContext.switchTo(pFirst.get());
    EXPECT_EQ(modelTransform(), shiftX(1));
    // A replay here would push the shift again and give 2 instead of 1.
    updateContext.switchTo(pFirst.get());  // the current state: nothing happens
    EXPECT_EQ(modelTransform(), shiftX(1));
    EXPECT_EQ(pFirst->numRefs(), 2u);

    // Both levels have the same depth, so one step up from each reaches the root as common
    // ancestor. The shift of 1 is undone before the shift of 2 is replayed, otherwise the result
    // would be 3.
    updateContext.switchTo(pSecond.get());
    EXPECT_EQ(modelTransform(), shiftX(2));
    EXPECT_EQ(vectorizer().currentUpdateState(), pSecond.get());
    EXPECT_EQ(pFirst->numRefs(), 1u);

    // Across levels: from the first sibling down two levels of the second, and back.
    updateContext.switchTo(pFirst.get());
    // The nested level is first raised to its parent to match depths. The path is collected from
    // the target upwards and replayed in reverse, so 2 is pushed before 10 and the sum is 12.
    updateContext.switchTo(pNested.get());
    EXPECT_EQ(modelTransform(), shiftX(12));
    // Two levels are undone here, the nested one before its parent, and then one is replayed: 12
    // goes to 2, to 0 and to 1.
    updateContext.switchTo(pFirst.get());
    EXPECT_EQ(modelTransform(), shiftX(1));
    updateContext.switchTo(record.rootState());
    EXPECT_EQ(modelTransform(), OdGeMatrix3d());
}

// Undo has to work from what a level left in force and not from how many pushes it recorded.
TEST_F(UpdateContextTest, UndoingALevelThatPushedPoppedAndPushedPopsOneTransform)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    // This transform belongs to no level. It lies beneath the level's own, so one pop too many
    // would show.
    vectorizer().pushModelTransform(shiftX(100));
    // The steps are push 1, push clip, pop 1, pop clip, push 5. Two pushes less one pop leave a
    // single transform, so the sum is 100 + 5 = 105.
    OdGsUpdateStatePtr pLevel = level(record.rootState(), {1, 5}, true);
    updateContext.switchTo(pLevel.get());
    EXPECT_EQ(modelTransform(), shiftX(105));
    updateContext.switchTo(record.rootState());
    // One pop leads back to 100; one pop for each of the two pushes would have taken the 100 away
    // too.
    EXPECT_EQ(modelTransform(), shiftX(100));
    vectorizer().popModelTransform();
}

// Two visits to the same level show that its extents add up over visits while the context starts
// empty after each one.
TEST_F(UpdateContextTest, LeavingAStateMergesTheContextsExtentsIntoIt)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    // Without shifts the level still has a history, an empty one, so undoing and replaying it
    // changes no transform.
    OdGsUpdateStatePtr pLevel = level(record.rootState(), {});
    updateContext.switchTo(pLevel.get());
    updateContext.extents().extents.addPoint(OdGePoint3d(-1, -1, -1));
    updateContext.extents().extents.addPoint(OdGePoint3d(1, 1, 1));
    updateContext.extents().value = 3;
    updateContext.extents().flags = 0x2;
    updateContext.switchTo(record.rootState());
    EXPECT_EQ(pLevel->extents().extents.minPoint(), OdGePoint3d(-1, -1, -1));
    EXPECT_EQ(pLevel->extents().extents.maxPoint(), OdGePoint3d(1, 1, 1));
    // The merge also empties the context's box, so the next state left does not receive these
    // points a second time.
    EXPECT_FALSE(updateContext.extents().extents.isValidExtents());

    // An empty box leaves the state's as it was; the words are merged all the same.
    updateContext.switchTo(pLevel.get());
    updateContext.extents().value = 9;
    updateContext.extents().flags = 0x8;
    updateContext.switchTo(record.rootState());
    EXPECT_EQ(pLevel->extents().extents.maxPoint(), OdGePoint3d(1, 1, 1));
    // The second visit brought no points, yet value goes from 3 to 9 and the flags combine to 0x2
    // | 0x8 = 0xA.
    EXPECT_EQ(pLevel->extents().value, 9u);
    EXPECT_EQ(pLevel->extents().flags, 0xAu);
}

// The mirror follows the level arrived at and is not inherited: the child of a marked level clears
// it.
TEST_F(UpdateContextTest, TheStateFlagOfTheLevelMovedToIsMirrored)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    OdGsUpdateStatePtr pMarked = level(record.rootState(), {});
    pMarked->setFlags(OdGsUpdateState::kContextFlag);
    OdGsUpdateStatePtr pChild = level(pMarked.get(), {});
    updateContext.switchTo(pMarked.get());
    EXPECT_EQ(updateContext.flags() & OdGsThreadUpdateContext::kStateFlagMirror, 1u);
    updateContext.switchTo(pChild.get());
    EXPECT_EQ(updateContext.flags() & OdGsThreadUpdateContext::kStateFlagMirror, 0u);
    // Going up takes the other branch of switchTo, which sets the mirror from each parent reached
    // while levels are undone.
    updateContext.switchTo(pMarked.get());
    EXPECT_EQ(updateContext.flags() & OdGsThreadUpdateContext::kStateFlagMirror, 1u);
}

// Calls setCurrentState directly, which neither undoes nor replays. With bDescend it hands only
// the recorded steps over, so the pushed transform stays on the vectorizer throughout.
TEST_F(UpdateContextTest, DescendingTakesTheVectorizersStepsAndAscendingGivesThemBack)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    // Set after the context is made, because the constructor turns recording off when the toolkit
    // count is below 2.
    vectorizer().setRecordingHistory(true);
    vectorizer().pushModelTransform(shiftX(4));
    OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, record.rootState());
    pChild->setFlags(OdGsUpdateState::kOwnsFirstTraits);
    // Taking the steps leaves the vectorizer with no history, so what it records next would belong
    // to the child alone.
    updateContext.setCurrentState(pChild.get(), true);
    ASSERT_NE(pChild->history(), nullptr);
    EXPECT_EQ(pChild->history()->transforms(), std::vector<OdGeMatrix3d>{shiftX(4)});
    EXPECT_EQ(vectorizer().stackHistory(), nullptr);

    // The level is held elsewhere too: the vectorizer gets a copy.
    updateContext.setCurrentState(record.rootState(), true);
    ASSERT_NE(vectorizer().stackHistory(), nullptr);
    EXPECT_NE(vectorizer().stackHistory(), pChild->history());
    EXPECT_EQ(vectorizer().stackHistory()->transforms(), std::vector<OdGeMatrix3d>{shiftX(4)});
    // The first mark is raised because the child has kOwnsFirstTraits. The second is written on
    // every such ascent, here to 0 since kOwnsSecondTraits is not set.
    EXPECT_EQ(vectorizer().traitsChangeMark(0), 1);
    EXPECT_EQ(vectorizer().traitsChangeMark(1), 0);
    // Takes off the shift pushed at the start, which no level change has removed.
    vectorizer().popModelTransform();
    vectorizer().setRecordingHistory(false);
}

// With a map set, the constructor looks for the calling thread's entry before it touches the
// vectorizer or the record. The test first fails without an entry and then succeeds with one.
TEST_F(UpdateContextTest, AContextOnAThreadWithoutAnEntryChangesNothing)
{
    OdGsThreadContextMap map;
    record.setThreadMap(&map);
    EXPECT_EQ(record.threadContext(), nullptr);
    try {
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        // Reached only if the constructor did not throw; otherwise the test would pass without
        // having checked anything.
        ADD_FAILURE() << "made without an entry";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eInvalidInput);
    }
    // A failed constructor runs no destructor, so nothing would put back a state or reference
    // changed before the throw.
    EXPECT_EQ(vectorizer().currentUpdateState(), nullptr);
    EXPECT_EQ(record.rootState()->numRefs(), 1u);

    map.addThread(odOsCurrentThreadId());
    {
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        EXPECT_EQ(record.threadContext(), &updateContext);
        // The root keeps the traits it had: only a single context gives it the vectorizer's.
        EXPECT_EQ(record.rootState()->firstTraits(), nullptr);
    }
    // The entry itself remains in the map; the destructor has only emptied it.
    EXPECT_EQ(record.threadContext(), nullptr);
    // The map is local to the test while the record is the fixture's, so the record must drop its
    // pointer first.
    record.setThreadMap(nullptr);
}

// Dropping the last reference to a level can move the context, even when it stands at another
// level. A caller that releases levels must not rely on the current state staying the same.
TEST_F(UpdateContextTest, FinishingALevelMovesTheCallingThreadsContextToItsParent)
{
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    OdGsUpdateStatePtr pOuter = level(record.rootState(), {1});
    OdGsUpdateStatePtr pInner = level(pOuter.get(), {2});
    updateContext.switchTo(pInner.get());
    // The context gives up the inner level here, which leaves pInner as its last holder.
    updateContext.switchTo(record.rootState());
    EXPECT_EQ(modelTransform(), OdGeMatrix3d());
    // Finishing the inner level while the context is elsewhere brings it to the outer.
    pInner.reset();
    EXPECT_EQ(updateContext.currentState(), pOuter.get());
    // Only the outer level's shift of 1 has been replayed; the inner level's 2 is not in force.
    EXPECT_EQ(modelTransform(), shiftX(1));
}

// Workers on real threads, each with its own vectorizer and context, share the
// levels of one update; the toolkit runs as many threads, so the locks are taken.
TEST_F(UpdateContextTest, WorkersOnRealThreadsShareTheLevelsOfOneUpdate)
{
    constexpr int kWorkers = 3;
    // Three workers and the main thread make 4. A count of at least 2 is also what makes each
    // context start recording, so it must be raised before the workers run.
    ToolkitThreadCount count(kWorkers + 1);
    OdGsThreadContextMap map;
    record.setThreadMap(&map);
    std::vector<OdGsUpdateStatePtr> levels;
    // The shift of each level equals its index, so a worker can tell from its transform alone
    // where it stands.
    for (int i = 0; i < 4; ++i)
        levels.push_back(level(record.rootState(), {double(i)}));
    // Lies beneath the level with shift 1, so its total is 1 + 10 = 11.
    OdGsUpdateStatePtr pDeep = level(levels[1].get(), {10});

    // One counter per worker, so the workers can count without a lock; they are read after the
    // joins.
    std::vector<int> mismatches(kWorkers, 0);
    onWorkerThreads(kWorkers, map, [&](int w, OdGsBaseViewVectorizer& worker) {
        OdGsThreadUpdateContext mine(worker, record);
        EXPECT_TRUE(worker.isRecordingHistory());
        for (int step = 0; step < 200; ++step) {
            // The stride differs by worker, so they cross between levels in different orders:
            // worker 0 goes 0, 1, 2, 3, 4, worker 1 goes 0, 2, 4, 1, 3 and worker 2 goes 0, 3, 1,
            // 4, 2. As 5 is prime, each one visits all five targets.
            const int target = (step * (w + 1)) % 5;
            OdGsUpdateState* pTarget = target == 4 ? pDeep.get() : levels[target].get();
            mine.switchTo(pTarget);
            OdGeMatrix3d xfm;
            worker.currentModelTransform(xfm);
            // A step of another worker that reached this vectorizer, or a level undone twice,
            // would show as a wrong shift.
            if (xfm != shiftX(target == 4 ? 11 : target))
                ++mismatches[w];
            // The point names its worker in x and its step in y. It is gathered without a lock and
            // goes into the level on the next move.
            mine.extents().extents.addPoint(OdGePoint3d(w, step, 0));
            mine.extents().value = OdUInt32(step);
        }
        // Leaving the last level merges the points of step 199 into it. The context then ends at
        // the root with empty extents, so the root receives no points.
        mine.switchTo(record.rootState());
    });
    for (int w = 0; w < kWorkers; ++w)
        EXPECT_EQ(mismatches[w], 0) << w;
    // Every point gathered went into one of the levels, none into another worker's.
    OdGeExtents3d all;
    OdUInt32 value = 0;
    for (OdGsUpdateState* p : {levels[0].get(), levels[1].get(), levels[2].get(), levels[3].get(), pDeep.get()}) {
        all.addExt(p->extents().extents);
        value = std::max(value, p->extents().value);
    }
    EXPECT_EQ(all.minPoint(), OdGePoint3d(0, 0, 0));
    // The largest x is worker 2 and the largest y is the last step, 200 - 1 = 199.
    EXPECT_EQ(all.maxPoint(), OdGePoint3d(kWorkers - 1, 199, 0));
    EXPECT_EQ(value, 199u);
    // The deep level holds levels[1] and not the root, so it does not count here.
    EXPECT_EQ(record.rootState()->numRefs(), 1u + 4u);  // the record and the levels' parent links
    record.setThreadMap(nullptr);
}

// The device's flags and the model's view count go in; want is the exact flag word the new context
// must have.
struct ContextFlagsCase {
    const char* name;
    OdUInt32 deviceFlags;
    bool bModelInTwoViews;
    OdUInt32 want;
};
// The shared-device flag needs both bits of 0x18, so 0x8 alone gives nothing. Several views can
// come from the device's 0x100 or from the model, and the last row, 0x118 with two views, gives
// 0x2 | 0x4 = 0x6.
const ContextFlagsCase kContextFlags[] = {
    {"nothing", 0, false, 0},
    {"0x8 without 0x10", 0x8, false, 0},
    {"0x8 and 0x10", 0x18, false, OdGsThreadUpdateContext::kDeviceShared},
    {"0x100", 0x100, false, OdGsThreadUpdateContext::kSeveralViews},
    {"a model in two views", 0, true, OdGsThreadUpdateContext::kSeveralViews},
    {"all of them", 0x118, true, OdGsThreadUpdateContext::kDeviceShared | OdGsThreadUpdateContext::kSeveralViews},
};

TEST_F(UpdateContextTest, TheDeviceAndTheModelsViewsGiveTheContextsFlags)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    OdSmartPtr<OdGsViewImpl> pOther = OdGsBaseViewVectorizer::createObject();
    pOther->init(device.get());
    // This view stays for all cases, so the model has one view unless a case adds the other.
    model->addViewRef(view.get(), nullptr);
    for (const ContextFlagsCase& c : kContextFlags) {
        SCOPED_TRACE(c.name);
        // The constructor reads the device's flags once, so they are set before the context is
        // made.
        device->setFlags(c.deviceFlags);
        if (c.bModelInTwoViews)
            model->addViewRef(pOther.get(), nullptr);
        {
            // The inner scope ends the context and its record before the second view is taken from
            // the model again.
            OdGsContainerUpdateRecord modelRecord(nullptr, view.get(), *model);
            OdGsThreadUpdateContext updateContext(vectorizer(), modelRecord);
            EXPECT_EQ(updateContext.flags(), c.want);
        }
        // Brings the model back to one view, so that a later case does not inherit the second.
        if (c.bModelInTwoViews)
            model->releaseViewRef(pOther.get(), nullptr);
    }
    device->setFlags(0);
    model->releaseViewRef(view.get(), nullptr);
}

// A worker whose drawable reads the model-to-eye transform outside eye space makes
// geometry that cannot be shared: it stops every worker of the update.
TEST_F(UpdateContextTest, AskingForTheModelToEyeTransformStopsAMultiThreadedUpdate)
{
    // drawFlags are the traits' flags when the transform is asked for; wordAfter is the abort word
    // expected afterwards. With 0x2 set the request stops nothing.
    struct Case {
        OdUInt32 drawFlags;
        OdUInt32 wordAfter;
    } cases[] = {{0, 1}, {0x2, 0}};
    ToolkitThreadCount count(2);
    OdGsThreadContextMap map;
    // The constructor would throw without this entry.
    map.addThread(odOsCurrentThreadId());
    record.setThreadMap(&map);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawFlags);
        std::atomic<OdUInt32> word{0};
        // The record's abort word is how one worker stops the others: the request raises it
        // through the root state, and regenAbort then answers true.
        OdGsUpdateLockRecord lock;
        lock.pAbortWord = &word;
        record.rootState()->setLockRecord(&lock);
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        // Cleared on each pass, so the second case does not start with what the first one left.
        vectorizer().setDependencyFlags(0);
        vectorizer().subEntityTraits().setDrawFlags(c.drawFlags);
        vectorizer().getModelToEyeTransform();
        EXPECT_EQ(vectorizer().regenAbort(), c.wordAfter != 0);
        EXPECT_EQ(word.load(), c.wordAfter);
        vectorizer().subEntityTraits().setDrawFlags(0);
        // The lock record and the word end with this pass while the root state lives on, so the
        // root must let go of them.
        record.rootState()->setLockRecord(nullptr);
    }
    record.setThreadMap(nullptr);
}

// Keeps no cut geometry.
class NoCutGeometryMap : public OdGiSectionGeometryMap {
public:
    OdGiSectionGeometry* sectionGeometry(const OdRxObject*, const OdGiPathNode*, const OdRxObject*,
                                         const OdGeMatrix3d&) override
    {
        // Null for every request; the tests look only at whether the vectorizer has a map.
        return nullptr;
    }
    void clear() override {}
};

// Makes the section it was given and designates one section for one space; tells
// what it was asked.
class DesignatingSectionManager : public OdGiSectionGeometryManager {
public:
    // Gives a settings id even when the space has no designated section, and counts each call. The
    // counters are mutable because the interface's methods are const.
    OdDbStub* designatedSection(OdDbStub* spaceId, OdDbStub*& settingsId) const override
    {
        ++designations;
        settingsId = testId(60);
        return spaceId == designatedFor ? designated : nullptr;
    }
    OdRxObjectPtr createSection(OdDbDatabase*, const OdArray<OdGePoint3d>& vertices, const OdGeVector3d&,
                                const double* pTopHeight, const double* pBottomHeight) const override
    {
        // Counted before the throw, so a failed attempt counts as well.
        ++creations;
        if (bThrow)
            throw OdError(eInvalidInput);
        lastVertices = vertices.size();
        // -1.0 stands for a null pointer, which differs from the heights the fixture sets.
        lastTop = pTopHeight ? *pTopHeight : -1.0;
        bLastBottom = pBottomHeight != nullptr;
        return section;
    }
    bool isSectionFlagSet(const OdRxObject*) const override { return false; }
    bool generateSectionGeometry(const OdRxObject*, const OdRxObject*, const OdGeMatrix3d&, OdGiSectionGeometry&,
                                 bool) const override
    {
        return false;
    }
    OdGiSectionGeometryMapPtr createSectionGeometryMap() const override
    {
        return OdGiSectionGeometryMapPtr(OdRxObjectImpl<NoCutGeometryMap>::createObject().get());
    }
    int classifyExtents(const OdRxObject*, const OdGeExtents3d&) const override { return -2; }

    // Each creation returns this same object, so the tests compare pointers for identity and use
    // the counter to see how often it was asked for.
    OdRxObjectPtr section = OdRxObjectImpl<TestRootDrawable>::createObject();
    OdDbStub* designatedFor = nullptr;
    OdDbStub* designated = nullptr;
    bool bThrow = false;
    mutable int designations = 0;
    mutable int creations = 0;
    mutable OdUInt32 lastVertices = 0;
    mutable double lastTop = 0.0;
    mutable bool bLastBottom = false;
};

// What the model opens for the designated section's id.
OdGiDrawable* g_pDesignatedSection = nullptr;
OdSmartPtr<OdGiDrawable> openDesignatedSection(OdDbStub* id)
{
    return id == testId(9) ? OdSmartPtr<OdGiDrawable>(g_pDesignatedSection) : OdSmartPtr<OdGiDrawable>();
}

// A model whose first view is the fixture's vectorizing view (its graphics context
// has the section manager) and a second view in another local id; the device keeps
// a map for cut geometry.
class UpdateLiveSectionTest : public UpdateContextTest {
protected:
    UpdateLiveSectionTest()
    {
        manager = OdRxObjectImpl<DesignatingSectionManager>::createObject();
        context.pSectionManager = manager.get();
        device->setUserGiContext(&context);
        device->setFlags(OdGsBaseVectorizeDevice::kHasSections);
        model = OdRxObjectImpl<RecordingModel>::createObject();
        model->addViewRef(view.get(), nullptr);
        second = OdGsBaseViewVectorizer::createObject();
        second->init(device.get());
        // Gives the second view its local id without a view reference, so the model counts one
        // view until a test adds the other.
        model->localViewId(second.get());
        OdGsModelSectionSettings& settings = model->sectionRecord().settings();
        // The section has two vertices and a top height. The bottom height has a value but its
        // switch stays off, and so does bSection, so no section is made until a test turns that
        // on.
        settings.vertices.push_back(OdGePoint3d(0, 0, 0));
        settings.vertices.push_back(OdGePoint3d(4, 0, 0));
        settings.verticalDirection = OdGeVector3d(0, 0, 1);
        settings.bTop = true;
        settings.topHeight = 5.0;
        settings.bottomHeight = 2.0;
    }
    ~UpdateLiveSectionTest() override
    {
        model->releaseViewRef(view.get(), nullptr);
        model->releaseViewRef(second.get(), nullptr);
        // The graphics context belongs to the base fixture and outlives this one, so it gives up
        // the section manager here.
        context.pSectionManager.release();
        device->setUserGiContext(nullptr);
    }
    // A container of the model, by id, shown in both views.
    OdGsContainerNode* containerOf(OdDbStub* id)
    {
        auto pDrawable = OdRxObjectImpl<TestRootDrawable>::createObject();
        pDrawable->m_id = id;
        // The drawable's id is set before the node is made from it, since the update looks for a
        // designated section by the container's drawable id.
        auto* pNode = new OdGsNodeImpl<OdGsContainerNode>(model.get(), pDrawable.get(), false);
        model->addNode(pNode);
        pNode->setFlag(OdGsNode::kHasViewRefs, true);
        // The references name local view ids 0 and 1. Two views in use are what make the context
        // ask for the cut-geometry map.
        pNode->addViewRef(0);
        pNode->addViewRef(1);
        return pNode;
    }

    OdSmartPtr<DesignatingSectionManager> manager;
    RecordingModelPtr model;
    OdSmartPtr<OdGsViewImpl> second;
};

// The model keeps its section between updates, while a vectorizer has it only as long as a context
// lives. One creation therefore serves both passes of the loop.
TEST_F(UpdateLiveSectionTest, TheModelsSectionIsMadeOnceAndGivenToEachContext)
{
    {
        OdGsContainerUpdateRecord off(nullptr, view.get(), *model);
        OdGsThreadUpdateContext updateContext(vectorizer(), off);
        EXPECT_EQ(vectorizer().liveSection(), nullptr);  // the settings' switch is off
    }
    // With the switch off the manager is not even asked to make a section.
    EXPECT_EQ(manager->creations, 0);

    model->sectionRecord().settings().bSection = true;
    for (int nViews : {1, 2}) {
        SCOPED_TRACE(nViews);
        if (nViews == 2)
            model->addViewRef(second.get(), nullptr);
        // Made anew on each pass and after the view is added, so the second record sees two views.
        // It has no container node.
        OdGsContainerUpdateRecord shown(nullptr, view.get(), *model);
        {
            OdGsThreadUpdateContext updateContext(vectorizer(), shown);
            EXPECT_EQ(vectorizer().liveSection(), manager->section.get());
            // Cut geometry is kept in the device's map only for a container in several views.
            EXPECT_EQ(vectorizer().sectionGeometryMap() != nullptr, nViews == 2);
        }
        // The context's destructor takes back both the section and the map, so neither stays on
        // the vectorizer for later drawing.
        EXPECT_EQ(vectorizer().liveSection(), nullptr);
        EXPECT_EQ(vectorizer().sectionGeometryMap(), nullptr);
    }
    // Two contexts were given a section, but the manager made it only once.
    EXPECT_EQ(manager->creations, 1);
    EXPECT_EQ(manager->lastVertices, 2u);
    EXPECT_EQ(manager->lastTop, 5.0);
    EXPECT_FALSE(manager->bLastBottom);  // its switch is off
}

// bSection is left off, so the model has no live section of its own and the lookup goes on to the
// one designated for the container's drawable id.
TEST_F(UpdateLiveSectionTest, WithoutOneTheSectionDesignatedForTheContainerIsOpened)
{
    auto designated = OdRxObjectImpl<TestRootDrawable>::createObject();
    g_pDesignatedSection = designated.get();
    model->setOpenDrawableFn(openDesignatedSection);
    // Id 3 is the space that has a section, and 9 is the section's own id, which the model opens
    // through the function set above.
    manager->designatedFor = testId(3);
    manager->designated = testId(9);
    {
        // This local record hides the fixture's, which has no model and so would give no section.
        OdGsContainerUpdateRecord record(containerOf(testId(3)), view.get(), *model);
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        EXPECT_EQ(vectorizer().liveSection(), designated.get());
        // The container is shown in views 0 and 1, so the map is kept.
        EXPECT_NE(vectorizer().sectionGeometryMap(), nullptr);
    }
    EXPECT_EQ(model->sectionRecord().designatedSettingsId(), testId(60));
    EXPECT_EQ(manager->designations, 1);

    // The section stays the first space's: another container's update gets none,
    // and the manager is not asked again.
    manager->designatedFor = testId(4);
    {
        OdGsContainerUpdateRecord record(containerOf(testId(4)), view.get(), *model);
        OdGsThreadUpdateContext updateContext(vectorizer(), record);
        EXPECT_EQ(vectorizer().liveSection(), nullptr);
    }
    EXPECT_EQ(manager->designations, 1);
    model->setOpenDrawableFn(nullptr);
    // The drawable ends with this test, so the global must not go on pointing to it.
    g_pDesignatedSection = nullptr;
}

// The section is looked up before the constructor registers the context or changes the vectorizer,
// so a throw from the manager needs nothing undone.
TEST_F(UpdateLiveSectionTest, ASectionThatCannotBeMadeLeavesNoContextBehind)
{
    model->sectionRecord().settings().bSection = true;
    manager->bThrow = true;
    OdGsContainerUpdateRecord record(nullptr, view.get(), *model);
    // The throw starts in createSection and passes through the model's lookup to the caller.
    EXPECT_THROW(OdGsThreadUpdateContext(vectorizer(), record), OdError);
    EXPECT_EQ(record.threadContext(), nullptr);
    EXPECT_EQ(vectorizer().currentUpdateState(), nullptr);
    EXPECT_EQ(record.rootState()->numRefs(), 1u);

    // Made on the next try, once the manager can.
    manager->bThrow = false;
    // The failure was not remembered as an answer, so the same record and model can be used again.
    OdGsThreadUpdateContext updateContext(vectorizer(), record);
    EXPECT_EQ(vectorizer().liveSection(), manager->section.get());
    // One failed attempt and one that succeeded.
    EXPECT_EQ(manager->creations, 2);
}

// Workers whose contexts are made at once on real threads share the one section the
// model makes.
TEST_F(UpdateLiveSectionTest, WorkersOnRealThreadsShareTheOneSectionTheModelMakes)
{
    constexpr int kWorkers = 3;
    ToolkitThreadCount count(kWorkers + 1);
    model->sectionRecord().settings().bSection = true;
    // Added before the record is made, so the update counts two views and each worker is given the
    // map.
    model->addViewRef(second.get(), nullptr);
    OdGsThreadContextMap map;
    OdGsContainerUpdateRecord shared(nullptr, view.get(), *model);
    shared.setThreadMap(&map);
    std::vector<OdRxObject*> sections(kWorkers, nullptr);
    // Integers and not bool, because std::vector<bool> packs its elements into shared bits and
    // workers writing neighbouring ones would race.
    std::vector<int> withMap(kWorkers, 0);
    onWorkerThreads(kWorkers, map, [&](int w, OdGsBaseViewVectorizer& worker) {
        // The contexts are made at about the same time, so several workers may ask the model for
        // its section before it exists.
        OdGsThreadUpdateContext mine(worker, shared);
        // Read while the context lives, since its end clears both the section and the map.
        sections[w] = worker.liveSection();
        withMap[w] = worker.sectionGeometryMap() != nullptr ? 1 : 0;
    });
    for (int w = 0; w < kWorkers; ++w) {
        EXPECT_EQ(sections[w], manager->section.get()) << w;
        EXPECT_EQ(withMap[w], 1) << w;
    }
    // Equal pointers alone would not prove this, as the manager returns the same object on each
    // creation; the counter shows that it was asked once.
    EXPECT_EQ(manager->creations, 1);
    shared.setThreadMap(nullptr);
}

} // namespace
