// The update-state stack's own rules: recorded transform and clip steps, extents
// merging, level traits, finishing a level, the update record's view counters and
// the claim of a chain of lock records.
#include "gs/cache/OdGsUpdateState.h"

#include "gs/cache/OdGsThreadContextMap.h"
#include "gs/testing/GsTestObjects.h"
#include "gs/testing/UpdateStackTestSupport.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes down what a history does to its output.
class RecordingOutput : public TransformClipHistory::Output {
public:
    void pushModelTransform(const OdGeMatrix3d& xfm) override
    {
        // The x translation stands for the whole matrix in the log, so a shift by 2 reads "pushT
        // 2".
        steps.push_back("pushT " + std::to_string(int(xfm(0, 3))));
    }
    void popModelTransform() override { steps.push_back("popT"); }
    void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline) override
    {
        // frontZ tells the boundaries apart. The suffixes show whether an outline came along and
        // whether extraFlag was still set at replay.
        steps.push_back("pushC " + std::to_string(int(pBoundary->frontZ)) + (pOutline ? " outline" : "") +
                        (pBoundary->extraFlag ? " drawn" : ""));
    }
    void popClipBoundary() override { steps.push_back("popC"); }
    std::vector<std::string> steps;
};

OdGiClipBoundaryData boundary(double frontZ)
{
    OdGiClipBoundaryData data;
    data.frontZ = frontZ;
    // Set in every boundary made here, so a replayed step without " drawn" shows that the recorded
    // copy had the flag cleared.
    data.extraFlag = true;
    data.points.push_back(OdGePoint2d(0, 0));
    data.points.push_back(OdGePoint2d(1, 1));
    return data;
}

typedef std::vector<std::string> Steps;

TEST(TransformClipHistory, AClipPushedAndPoppedAtOneLevelLeavesNoStep)
{
    TransformClipHistory history;
    history.pushTransform(shiftX(1));
    history.pushClip(boundary(4));
    // The pop meets its own push as the latest step, so both vanish, and the stored clip goes with
    // them. Only the transform's code is left.
    history.popClip();
    EXPECT_EQ(history.codes(), (std::vector<OdUInt32>{TransformClipHistory::kPushTransform}));
    EXPECT_EQ(history.numClips(), 0u);

    // A pop of a clip pushed at an outer level is kept.
    history.popClip();
    EXPECT_EQ(history.codes().back(), OdUInt32(TransformClipHistory::kPopClip));
}

// Undo has to emit one pop for each push that this level left open, in reverse order, and nothing
// for pushes already balanced or for pops that belong to outer levels.
TEST(TransformClipHistory, UndoTakesBackOnlyThePushesLeftOpen)
{
    struct Case {
        const char* name;
        void (*record)(TransformClipHistory&);
        Steps undone;
    } cases[] = {
        {"push, pop, push pops one transform",
         [](TransformClipHistory& h) {
             h.pushTransform(shiftX(1));
             h.pushClip(boundary(2));
             h.popTransform();  // not right after its push: recorded
             h.popClip();
             // Two transform pushes against one pop leave one open; the clip is balanced, so a
             // single popT is expected.
             h.pushTransform(shiftX(3));
         },
         {"popT"}},
        {"balanced clip below an open transform",
         [](TransformClipHistory& h) {
             h.pushTransform(shiftX(1));
             h.pushClip(boundary(2));
             h.pushTransform(shiftX(5));
             // The clip is closed although a transform was pushed after it. Both transforms stay
             // open, which gives two popT steps and no popC.
             h.popClip();
         },
         {"popT", "popT"}},
        {"open clip and transform, last first",
         [](TransformClipHistory& h) {
             h.pushClip(boundary(2));
             // The transform went on last and so comes off first: popT, then popC.
             h.pushTransform(shiftX(1));
         },
         {"popT", "popC"}},
        {"pops of outer levels undo nothing", [](TransformClipHistory& h) {
             // Neither pop has a push at this level. Undo could not restore what the outer level
             // pushed, so it emits nothing.
             h.popTransform();
             h.popClip();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransformClipHistory history;
        c.record(history);
        RecordingOutput output;
        history.undo(output);
        EXPECT_EQ(output.steps, c.undone);
    }
}

TEST(TransformClipHistory, ApplyReplaysTheStepsWithTheirOwnCopies)
{
    TransformClipHistory history;
    OdGiClipBoundaryOutline outline;
    outline.points.push_back(OdGePoint2d(2, 2));
    // Kept as a named object, unlike the other boundaries, so that it can be altered after it has
    // been recorded.
    OdGiClipBoundaryData first = boundary(7);
    history.pushTransform(shiftX(2));
    history.pushClip(first, &outline);
    history.pushClip(boundary(9));
    history.popClip();  // cancels the second push
    history.popTransform();
    history.pushClip(boundary(8));
    // Changing what was pushed changes nothing recorded.
    first.frontZ = 100;
    outline.points.clear();

    RecordingOutput output;
    history.apply(output);
    // Boundary 9 is absent because its pop cancelled it. Boundary 7 keeps its old frontZ although
    // the source now says 100, and no step reads " drawn".
    EXPECT_EQ(output.steps, (Steps{"pushT 2", "pushC 7 outline", "popT", "pushC 8"}));
    // The clips left are 7 at index 0, with an outline, and 8 at index 1, without one.
    ASSERT_EQ(history.numClips(), 2u);
    EXPECT_FALSE(history.clip(0).boundary.extraFlag);
    ASSERT_NE(history.clip(0).pOutline, nullptr);
    // The caller's outline was cleared after the push, so the one point left here belongs to the
    // history's own copy.
    EXPECT_EQ(history.clip(0).pOutline->points.size(), 1u);
    EXPECT_EQ(history.clip(1).pOutline, nullptr);

    // A copy is deep: it replays the same after the source is gone.
    auto pSource = std::make_unique<TransformClipHistory>(history);
    TransformClipHistory copy(*pSource);
    // Destroyed before the replay, so a copy that still pointed into its source would be reading
    // freed memory.
    pSource.reset();
    RecordingOutput replay;
    copy.apply(replay);
    EXPECT_EQ(replay.steps, output.steps);
    EXPECT_NE(&copy.clip(0), &history.clip(0));
}

// A history as a damaged or hand-built record could leave it.
class UnbalancedHistory : public TransformClipHistory {
public:
    // Adds a bare code without the matrix or clip it refers to, which the push methods do not
    // allow.
    void addCode(OdUInt32 code) { m_codes.push_back(code); }
};

// One matrix and no clip are stored. A second transform code asks for matrix 1 of 1, a clip code
// for clip 0 of 0; both lie past the end.
TEST(TransformClipHistory, ApplyPastTheStoredMatricesOrClipsIsAnIndexError)
{
    for (OdUInt32 code : {OdUInt32(TransformClipHistory::kPushTransform), OdUInt32(TransformClipHistory::kPushClip)}) {
        SCOPED_TRACE(code);
        UnbalancedHistory history;
        history.pushTransform(shiftX(1));
        history.addCode(code);
        RecordingOutput output;
        EXPECT_THROW(history.apply(output), OdError_InvalidIndex);
        // The valid first step has already reached the output when the exception is thrown; it is
        // not taken back.
        EXPECT_EQ(output.steps, Steps{"pushT 1"});
    }
}

TEST(UpdateExtents, MergingAddsAValidBoxAndAlwaysTheWords)
{
    struct Case {
        const char* name;
        OdGeExtents3d from;
        OdGeExtents3d want;
    } cases[] = {
        {"valid box widens the target", OdGeExtents3d(OdGePoint3d(-1, 0, 0), OdGePoint3d(1, 1, 1)),
         OdGeExtents3d(OdGePoint3d(-1, 0, 0), OdGePoint3d(2, 2, 2))},
        {"empty box leaves it", OdGeExtents3d(), OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2))},
        {"box invalid on one axis leaves it", OdGeExtents3d(OdGePoint3d(-5, -5, 1), OdGePoint3d(5, 5, 0)),
         OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OdGsUpdateExtents target;
        target.extents = OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 2, 2));
        // Read as a signed number this would be negative and would lose to 7.
        target.value = 0x80000000u;
        target.flags = 0x1;
        OdGsUpdateExtents source;
        source.extents = c.from;
        source.value = 7;
        source.flags = 0x4;
        source.mergeInto(target);
        EXPECT_EQ(target.extents.minPoint(), c.want.minPoint());
        EXPECT_EQ(target.extents.maxPoint(), c.want.maxPoint());
        EXPECT_EQ(target.value, 0x80000000u);  // unsigned comparison
        // 0x1 from the target OR-ed with 0x4 from the source, in the invalid-box cases as well.
        EXPECT_EQ(target.flags, 0x5u);
        EXPECT_FALSE(source.extents.isValidExtents());
        // The emptied source is back to the default box, whose minimum sits at 1e20 so that the
        // first point added replaces it.
        EXPECT_EQ(source.extents.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
        EXPECT_EQ(source.value, 0u);
        EXPECT_EQ(source.flags, 0u);
    }
}

// Follows traits down three levels: the root copies its first block, the child shares that one and
// copies a second, and the grandchild copies a first and shares the child's second. Comparing
// pointers tells sharing from copying.
TEST(UpdateState, LevelsCopyOrShareTheirTraits)
{
    OdGsContainerUpdateRecord record;
    OdGiSubEntityTraitsData first;
    first.lineWeight = 30;
    OdGiSubEntityTraitsData second;
    second.lineWeight = 40;
    OdGsRootState* pRoot = record.rootState();
    // A second block does not make up for the missing first one; a root has no parent to share
    // from.
    EXPECT_THROW(pRoot->setTraits(nullptr, &second), OdError);
    const OdGePoint3d point(1, 2, 3);
    pRoot->setTraits(&first, &second, false, &point);
    // 0x2 for the copied first block and 0x8 for the point. The bit 0x4 stays clear because a root
    // ignores the second block.
    EXPECT_EQ(pRoot->flags(), OdUInt32(OdGsUpdateState::kOwnsFirstTraits | OdGsUpdateState::kHasPoint));
    ASSERT_NE(pRoot->firstTraits(), nullptr);
    EXPECT_NE(pRoot->firstTraits(), &first);
    EXPECT_EQ(pRoot->firstTraits()->lineWeight, 30);
    EXPECT_EQ(pRoot->secondTraits(), nullptr);  // a root's second traits are not touched
    EXPECT_EQ(pRoot->point(), point);

    OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, pRoot);
    EXPECT_EQ(pChild->depth(), 1u);
    pChild->setTraits(nullptr, &second);
    EXPECT_EQ(pChild->flags(), OdUInt32(OdGsUpdateState::kOwnsSecondTraits));
    // The same address as the root's block, so nothing was copied, and kOwnsFirstTraits is missing
    // from the flags above.
    EXPECT_EQ(pChild->firstTraits(), pRoot->firstTraits());
    ASSERT_NE(pChild->secondTraits(), nullptr);
    EXPECT_EQ(pChild->secondTraits()->lineWeight, 40);

    OdGsUpdateStatePtr pGrandChild = new OdGsUpdateState(&record, pChild.get());
    // With the inherit argument true, the block passed in second place is ignored in favour of the
    // child's.
    pGrandChild->setTraits(&second, &first, true);
    EXPECT_EQ(pGrandChild->flags(), OdUInt32(OdGsUpdateState::kOwnsFirstTraits));
    EXPECT_EQ(pGrandChild->secondTraits(), pChild->secondTraits());
    EXPECT_EQ(pGrandChild->depth(), 2u);
}

void noteFinish(void* pUserData, OdGsUpdateState* pState)
{
    auto* pLog = static_cast<std::vector<std::pair<int, OdGsUpdateState*>>*>(pUserData);
    // The number is the log's length before the entry, so the first call is logged as 0.
    pLog->emplace_back(int(pLog->size()), pState);
}

// User data for noteTag: lets one callback function, registered several times, report which
// registration is running.
struct Tagged {
    std::vector<int>* pOrder;
    int tag;
};

void noteTag(void* pUserData, OdGsUpdateState*)
{
    auto* pTagged = static_cast<Tagged*>(pUserData);
    pTagged->pOrder->push_back(pTagged->tag);
}

TEST(UpdateState, TheLastReleaseRunsTheFinishCallbacksLastToFirst)
{
    OdGsContainerUpdateRecord record;
    std::vector<int> order;
    Tagged a{&order, 1}, b{&order, 2}, c{&order, 3};
    std::vector<std::pair<int, OdGsUpdateState*>> seen;
    OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, record.rootState());
    // Used after the state is deleted, but only to compare addresses; it must not be dereferenced
    // by then.
    OdGsUpdateState* pRaw = pChild.get();
    pChild->addFinishCallback(noteFinish, &seen);
    pChild->addFinishCallback(noteTag, &a);
    pChild->addFinishCallback(noteTag, &b);
    pChild->addFinishCallback(noteTag, &c);
    // With two holders the first reset only lowers the count, which is why order is still empty
    // after it.
    OdGsUpdateStatePtr pSecondHolder = pChild;
    pChild.reset();
    EXPECT_TRUE(order.empty());
    pSecondHolder.reset();
    // Registered as noteFinish, 1, 2, 3 and taken from the back, so the tags come out 3, 2, 1 and
    // noteFinish runs last.
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second, pRaw);
}

TEST(UpdateState, AChildDeletesItsOwnLockRecordButNotItsParents)
{
    OdGsContainerUpdateRecord record;
    // Lives on the stack, so a state that deleted it would break the run.
    OdGsUpdateLockRecord rootLock;
    record.rootState()->setLockRecord(&rootLock);
    OdGsUpdateStatePtr pShared = new OdGsUpdateState(&record, record.rootState());
    // The same record as the parent's, so the child's destructor leaves it alone.
    pShared->setLockRecord(&rootLock);
    OdGsUpdateStatePtr pOwn = new OdGsUpdateState(&record, pShared.get());
    // Allocated with new because the state deletes it: it differs from the record that pShared,
    // its parent, holds.
    auto* pLock = new OdGsUpdateLockRecord;
    pLock->pEnclosing = &rootLock;
    pOwn->setLockRecord(pLock);
    // The sanitizer run tells a leaked or twice-deleted record.
    pOwn.reset();
    pShared.reset();
    EXPECT_EQ(rootLock.ownerId, 0u);
}

TEST(UpdateState, ChildrenOfAFinishedStateGoToThePerThreadMap)
{
    // Declared ahead of the record and the map, so that it outlives the callback that writes to
    // it.
    std::vector<std::pair<int, OdGsUpdateState*>> seen;
    OdGsContainerUpdateRecord record;
    {
        OdGsThreadContextMap map;
        record.setThreadMap(&map);
        OdGsUpdateStatePtr pKept = new OdGsUpdateState(&record, record.rootState());
        pKept->addFinishCallback(noteFinish, &seen);
        OdGsUpdateStatePtr pChild = new OdGsUpdateState(&record, record.rootState());
        pChild->addChild(pKept.get());
        // From here the child's list holds the only reference to pKept.
        pKept.reset();
        EXPECT_EQ(pChild->numChildren(), 1u);
        // The last release runs finish, which moves the list into the map; pKept changes holder
        // without being finished.
        pChild.reset();
        EXPECT_EQ(map.numKeptChildren(), 1u);
        EXPECT_TRUE(seen.empty());  // kept alive by the map
        // The map dies at the end of this block while the record lives on, so the record must let
        // go of the pointer first.
        record.setThreadMap(nullptr);
    }
    EXPECT_EQ(seen.size(), 1u);  // finished when the map let it go
}

class UpdateRecordTest : public GsViewTest {};

TEST_F(UpdateRecordTest, ContainerWithoutCountersCountsTheModelsViewsByLocalId)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestViewPtr views[3] = {view, newView(), newView()};
    // Asking for the ids in order fixes them as 0, 1 and 2 before any reference is counted.
    for (const TestViewPtr& pView : views)
        model->localViewId(pView.get());
    model->addViewRef(views[0].get(), nullptr);
    model->addViewRef(views[2].get(), nullptr);

    OdGsContainerUpdateRecord record(nullptr, view.get(), *model);
    ASSERT_EQ(record.counters().size(), 3u);
    EXPECT_EQ(record.counters()[0], 1u);
    // The middle view was given an id but no reference, so its slot exists and holds 0. Two views
    // are in use while the last index is still 2.
    EXPECT_EQ(record.counters()[1], 0u);
    EXPECT_EQ(record.counters()[2], 1u);
    EXPECT_EQ(record.numViewsInUse(), 2u);
    EXPECT_EQ(record.lastViewIndex(), 2);
    EXPECT_EQ(record.rootState()->owner(), &record);
    EXPECT_EQ(record.rootState()->depth(), 0u);

    RecordingModelPtr empty = OdRxObjectImpl<RecordingModel>::createObject();
    OdGsContainerUpdateRecord none(nullptr, view.get(), *empty);
    // With no views there is no last index, and -1 says so, as 0 would name the first view.
    EXPECT_EQ(none.lastViewIndex(), -1);
    // Balances the two addViewRef calls made above.
    model->releaseViewRef(views[0].get(), nullptr);
    model->releaseViewRef(views[2].get(), nullptr);
}

TEST(UpdateLockRecord, AChainClaimFailsWhileAnotherOwnsALevelElseMarksThePath)
{
    // The owner ids must come out the same with and without locking; only the creation of the
    // mutex depends on the count.
    for (OdInt32 threads : {1, 2}) {
        SCOPED_TRACE(threads);
        ToolkitThreadCount count(threads);
        OdGsUpdateLockRecord top, middle, bottom;
        middle.pEnclosing = &top;
        bottom.pEnclosing = &middle;
        top.ownerId = 9;
        // The walk passes bottom and middle, both 0, and stops at top, where 9 differs from 4.
        // Nothing has been written at that point.
        EXPECT_FALSE(bottom.claimChain(4));
        EXPECT_EQ(bottom.ownerId, 0u);
        EXPECT_EQ(middle.ownerId, 0u);
        // An id may claim a level it already owns, so 0, 0, 9 passes for id 9 and the two free
        // levels are marked.
        EXPECT_TRUE(bottom.claimChain(9));
        EXPECT_EQ(bottom.ownerId, 9u);
        EXPECT_EQ(middle.ownerId, 9u);
        EXPECT_EQ(top.ownerId, 9u);
        // One thread never creates the mutex; two create it at the top, even though the claim
        // began at the bottom.
        EXPECT_EQ(top.mutex.get() != nullptr, threads >= 2);
        EXPECT_EQ(middle.mutex.get(), nullptr);
    }
}

} // namespace
