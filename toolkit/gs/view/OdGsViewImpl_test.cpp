#include "gs/view/OdGsViewImpl.h"

#include "gs/testing/GsTestObjects.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Gives the inherited view a context that finds persistent drawables by id, then brings it to the
// valid state from which the tests start.
class ViewFixture : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        view->setUserGiContext(&context);
        makeValid();
    }
    // The context is a member of this class and is destroyed before the base fixture's view, so
    // the view must let go of it here.
    void TearDown() override { view->setUserGiContext(nullptr); }
    // Id 0 makes a non-persistent drawable: its m_id is null and the context does not know it.
    // With another id the context keeps a raw pointer, so the test must hold the returned smart
    // pointer for as long as the view may look the drawable up.
    TestRootDrawablePtr drawable(std::uintptr_t id = 0)
    {
        TestRootDrawablePtr p = OdRxObjectImpl<TestRootDrawable>::createObject();
        p->m_id = id ? testId(id) : nullptr;
        if (id)
            context.drawables[p->m_id] = p.get();
        return p;
    }

    OdStaticRxObject<TestOpeningContext> context;
};

// A null drawable gives eNullPtr in both add() and erase(), and an object that is not a model
// gives eNotThatKindOfClass. A refused add() must leave no entry behind.
TEST_F(ViewFixture, NullDrawablesAndForeignModelsAreRefused)
{
    TestRootDrawablePtr d = drawable();
    OdStaticRxObject<TestRootDrawable> notAModel;
    EXPECT_EQ(odErrorCodeOf([&] { view->add(nullptr, nullptr); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { view->erase(nullptr); }), eNullPtr);
    EXPECT_EQ(odErrorCodeOf([&] { view->add(d.get(), &notAModel); }), eNotThatKindOfClass);
    EXPECT_TRUE(view->rootDrawables().empty());
}

// A drawable added without a model keeps the view invalid even straight after makeValid(), so
// validity is more than the kInvalid flag. Erasing that drawable is enough to restore it, and the
// model still counts the view once, for the entry of a.
TEST_F(ViewFixture, ViewIsInvalidWhileAnyDrawableHasNoModel)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1);
    TestRootDrawablePtr b = drawable(2);
    view->add(a.get(), model.get());
    makeValid();
    EXPECT_TRUE(view->isValid());
    view->add(b.get(), nullptr);
    makeValid();
    EXPECT_FALSE(view->isValid());
    view->erase(b.get());
    makeValid();
    EXPECT_TRUE(view->isValid());
    EXPECT_EQ(model->viewRefs(view.get()), 1);
}

// A rectangle clear of the view leaves it valid, while one that shares a single corner point with
// it does not.
TEST_F(ViewFixture, ValidityFollowsDeviceRectanglesAndModelRegeneration)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1);
    view->add(a.get(), model.get());
    makeValid();
    device->invalidate(OdGsDCRect{{200, 200}, {300, 300}});
    EXPECT_TRUE(view->isValid());
    device->invalidate(OdGsDCRect{{100, 100}, {120, 120}});   // touches the corner
    EXPECT_FALSE(view->isValid());
    makeValid();
    // The regenerate mark is kept per view, under the local id this model gave the view, and it
    // makes the view invalid without any device rectangle.
    model->setRegenerate(view->localViewId(model.get()), true);
    EXPECT_FALSE(view->isValid());
    EXPECT_TRUE(view->flags() & kRegen);
}

// Layers frozen in the order 5, 2, 9 are stored as 2, 5, 9.
TEST_F(ViewFixture, FrozenLayersStayAscendingAndMarkRegeneration)
{
    view->freezeLayer(testId(5));
    view->freezeLayer(testId(2));
    view->freezeLayer(testId(9));
    // Clears the marks of the three freezes, so that the kRegen check below shows that a duplicate
    // and a null layer change nothing.
    makeValid();
    view->freezeLayer(testId(5));
    view->freezeLayer(nullptr);
    EXPECT_EQ(view->flags() & kRegen, 0u);
    ASSERT_EQ(view->frozenLayers().size(), 3u);
    EXPECT_EQ(view->frozenLayers()[0], testId(2));
    EXPECT_EQ(view->frozenLayers()[1], testId(5));
    EXPECT_EQ(view->frozenLayers()[2], testId(9));
    // Layer 7 was not frozen: thawing it still asks for regeneration, but the list keeps its three
    // entries.
    view->thawLayer(testId(7));
    EXPECT_TRUE(view->flags() & kRegen);
    EXPECT_EQ(view->frozenLayers().size(), 3u);
}

// A change in the frozen layers has to reach the nodes of the view's models as an invalidation
// with kInvalidateFrozenLayers, and the view itself becomes invalid.
TEST_F(ViewFixture, ChangedFrozenLayersInvalidateTheModelsNodes)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1);
    view->add(a.get(), model.get());
    OdGsNode* pNode = view->rootNode(view->rootDrawables()[0]);
    ASSERT_NE(pNode, nullptr);
    // This update comes before the freeze, so layer 3 is the one difference applyFrozenLayers()
    // has to deal with.
    view->update();
    makeValid();
    view->freezeLayer(testId(3));
    view->applyFrozenLayers();
    EXPECT_TRUE(view->flags() & kInvalid);
    ASSERT_FALSE(static_cast<RecordingNode*>(pNode)->masks.empty());
    EXPECT_EQ(static_cast<RecordingNode*>(pNode)->masks.back(), OdGsViewImpl::kInvalidateFrozenLayers);
    EXPECT_EQ(view->appliedFrozenLayers().size(), 1u);
}

// With kInvalid clear, update() drops kRegen, keeps other bits such as kHidden, and does not even
// obtain a vectorizer.
TEST_F(ViewFixture, UpdateOfAValidViewOnlyClearsRegeneration)
{
    view->setFlags(view->flags() | kRegen | TGsViewImpl::kHidden);
    const OdUInt32 before = view->flags();
    view->update();
    EXPECT_EQ(view->flags(), before & ~kRegen);
    EXPECT_EQ(view->gets, 0);
}

// Fixes the order of calls in a full update: set up, begin, draw, ask twice about an abort, end.
// Afterwards both marks are clear, the model was prepared once and the vectorizer was given back.
TEST_F(ViewFixture, UpdateDrawsThroughTheVectorizerAndClearsBothMarks)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1);
    view->add(a.get(), model.get());
    view->invalidate();
    // Starting the counter at 3 tells the slot used during the drawing, 3, from the 0 to which
    // both the vectorizer's index and the counter return.
    device->vectorizerCounter() = 3;
    view->update();
    const std::vector<std::string> want = {"setUp",      "beginView",      "updateView",
                                           "abortRequested", "abortRequested", "endView"};
    EXPECT_EQ(view->vectorizer.calls, want);
    EXPECT_EQ(view->vectorizer.threadIndices.front(), 3u);
    EXPECT_EQ(view->vectorizer.index, 0u);
    EXPECT_EQ(device->vectorizerCounter().load(), 0u);
    EXPECT_EQ(model->prepared, 1);
    EXPECT_EQ(view->flags() & (kInvalid | kRegen), 0u);
    EXPECT_EQ(view->releases, 1);
}

// An update that is cut short must keep kInvalid and kRegen, or the next one would take the view
// for drawn and skip it.
TEST_F(ViewFixture, AbortedOrFailingUpdatesLeaveTheViewInvalid)
{
    view->invalidate();
    view->vectorizer.bAbort = true;
    view->update();
    EXPECT_EQ(view->flags() & (kInvalid | kRegen), kInvalid | kRegen);

    // A fresh vectorizer drops the abort request and the calls of the first half. The exception
    // must reach the caller, but only after endView() and the release have been made up for.
    view->vectorizer = RecordingVectorizer();
    view->vectorizer.onUpdate = [] { throw OdError(eInvalidInput); };
    EXPECT_EQ(odErrorCodeOf([&] { view->update(); }), eInvalidInput);
    EXPECT_EQ(view->vectorizer.calls.back(), "endView");
    EXPECT_EQ(view->gets, view->releases);
    EXPECT_TRUE(view->flags() & kInvalid);
}

// In perspective the eye stands at z = F in eye space, so a box wholly beyond F cannot show and
// the device is not told of it. The second box lies around the target and gives one rectangle.
TEST_F(ViewFixture, InvalidatingABoxBehindTheNearLimitDoesNothing)
{
    // Up (0,1,0) crossed with the eye direction (0,0,1) gives x = (1,0,0), and the target is the
    // origin. Eye and world axes therefore coincide, and the z values of the boxes compare
    // directly with F.
    view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10, 10, 1);
    makeValid();
    const double F = view->focalLength();
    view->invalidate(OdGeExtents3d(OdGePoint3d(-1, -1, F + 1), OdGePoint3d(1, 1, F + 2)), 0);
    EXPECT_TRUE(device->invalidRects().empty());
    view->invalidate(OdGeExtents3d(OdGePoint3d(-1, -1, -1), OdGePoint3d(1, 1, 1)), 0);
    EXPECT_EQ(device->invalidRects().size(), 1u);
}

// Coordinates of 1e30 do not fit a device rectangle, so they are held to 65533 either way before
// the line weight's margin is added.
TEST_F(ViewFixture, AHugeBoxInvalidatesAClampedRectangle)
{
    view->setLineweightScale(1.0);
    const OdInt32 h = view->lineweightToPixels(30);
    view->invalidate(OdGeExtents3d(OdGePoint3d(-1e30, -1e30, -1), OdGePoint3d(1e30, 1e30, 1)), 30);
    ASSERT_EQ(device->invalidRects().size(), 1u);
    const OdGsDCRect r = device->invalidRects()[0];
    // Scale 1.0 turns weight 30 into h = 30 pixels, so the limit is 65533 + 15 + 1 = 65549. The
    // last two checks show that the margin lies outside the clamped value.
    const double limit = 65533.0 + h / 2.0 + 1.0;
    EXPECT_GE(r.m_min.x, std::floor(-limit));
    EXPECT_GE(r.m_min.y, std::floor(-limit));
    EXPECT_LE(r.m_max.x, std::ceil(limit));
    EXPECT_LE(r.m_max.y, std::ceil(limit));
    EXPECT_LT(r.m_min.x, -65533);
    EXPECT_GT(r.m_max.x, 65533);
}

// Once the view is invalid, neither the whole-view form nor the rectangle form adds to the
// device's list, so repeated calls do not make it grow.
TEST_F(ViewFixture, InvalidatingAnAlreadyInvalidViewTellsTheDeviceNothing)
{
    view->invalidate();
    const std::size_t n = device->invalidRects().size();
    view->invalidate();
    view->invalidate(OdGsDCRect{{0, 0}, {10, 10}});
    EXPECT_EQ(device->invalidRects().size(), n);
}

// The fixture's view has number 0, so b, c and d get 1, 2 and 3. Releasing b and then c leaves 1,
// 2 in the list, and the next two views take 2 and then 1.
TEST_F(ViewFixture, ViewNumbersComeFromTheReleasedListLastFirst)
{
    TestViewPtr b = newView();
    TestViewPtr c = newView();
    TestViewPtr d = newView();
    EXPECT_EQ(view->viewNumber(), 0);
    EXPECT_EQ(d->viewNumber(), 3);
    const OdInt32 nb = b->viewNumber();
    const OdInt32 nc = c->viewNumber();
    device->eraseView(b.get());
    b.release();
    device->eraseView(c.get());
    c.release();
    // Number 3 is still in use by d, so the next fresh number stays 4 although 1 and 2 are free.
    EXPECT_EQ(device->nextViewNumber(), 4);
    TestViewPtr e = newView();
    EXPECT_EQ(e->viewNumber(), nc);
    TestViewPtr f = newView();
    EXPECT_EQ(f->viewNumber(), nb);
    // The last number given out lowers the next one when it comes back.
    device->eraseView(d.get());
    d.release();
    EXPECT_EQ(device->nextViewNumber(), 3);
}

// With kIdIsViewNumber the view takes the client's viewportId, 42, as its number. That number was
// not handed out by the device, so it must not enter the released list.
TEST_F(ViewFixture, ClientNumbersAreKeptAndNotReturned)
{
    OdGsClientViewInfo info;
    info.viewportId = 42;
    info.viewportFlags = OdGsClientViewInfo::kIdIsViewNumber;
    TestViewPtr v = newView(&info);
    EXPECT_EQ(v->viewNumber(), 42);
    device->eraseView(v.get());
    v.release();
    EXPECT_TRUE(device->releasedViewNumbers().empty());
}

// The sort key comes from the style of the entry's model. Keys 5, 1, 5, 1 for drawables 1 to 4
// give the order 2, 4, 1, 3: lower keys first, and equal keys in the order they were added.
TEST_F(ViewFixture, SortingDeviceKeepsEqualKeysInOrder)
{
    device->setFlags(OdGsBaseVectorizeDevice::kSortsDrawables);
    OdStaticRxObject<TestRootDrawable> low, high;
    RecordingModelPtr m1 = OdRxObjectImpl<RecordingModel>::createObject();
    RecordingModelPtr m2 = OdRxObjectImpl<RecordingModel>::createObject();
    RecordingModelPtr m3 = OdRxObjectImpl<RecordingModel>::createObject();
    m1->pStyle = &high;
    m2->pStyle = &low;
    m3->pStyle = &high;
    device->keys[&low] = 1;
    device->keys[&high] = 5;
    TestRootDrawablePtr a = drawable(1), b = drawable(2), c = drawable(3), d = drawable(4);
    view->add(a.get(), m1.get());
    view->add(b.get(), m2.get());
    view->add(c.get(), m3.get());
    view->add(d.get(), m2.get());
    ASSERT_EQ(view->rootDrawables().size(), 4u);
    EXPECT_EQ(view->rootDrawables()[0].drawableId, testId(2));
    EXPECT_EQ(view->rootDrawables()[1].drawableId, testId(4));
    EXPECT_EQ(view->rootDrawables()[2].drawableId, testId(1));
    EXPECT_EQ(view->rootDrawables()[3].drawableId, testId(3));
}

// A render mode and the regeneration kind expected for it.
struct ModeCase {
    OdInt32 mode;
    OdInt32 regenKind;
};
// Neighbouring rows must have different modes, because the test expects setMode() to report a
// change at each new row. Modes 3 to 6 share kind 4, and 1 and 7 share kind 2.
const ModeCase kModes[] = {{-1, 7}, {2, 3}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {1, 2}, {7, 2}};

TEST_F(ViewFixture, RenderModeGivesTheRegenerationKind)
{
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE(c.mode);
        EXPECT_TRUE(view->setMode(c.mode));
        EXPECT_EQ(view->regenKind(), c.regenKind);
        makeValid();
        // Setting the same mode again returns false and must not invalidate the view.
        EXPECT_FALSE(view->setMode(c.mode));
        EXPECT_EQ(view->flags() & kInvalid, 0u);
    }
}

// While the context is plotting, setMode(1) succeeds but mode() reads 0 until mode 1 is forced.
TEST_F(ViewFixture, PlottingTakesMode0UnlessMode1IsForced)
{
    context.bPlotting = true;
    EXPECT_TRUE(view->setMode(1));
    EXPECT_EQ(view->mode(), 0);
    view->forceMode1(true);
    EXPECT_EQ(view->mode(), 1);
    EXPECT_TRUE(view->isMode1Forced());
}

// A drawable without an id carries its node in its own m_pNode. Erasing it must clear that
// pointer, remove the node from the model and drop the model's count of the view; a second erase
// finds nothing and returns false.
TEST_F(ViewFixture, EraseOfANonPersistentDrawableRemovesItsNode)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable();
    view->add(a.get(), model.get());
    EXPECT_NE(view->rootNode(view->rootDrawables()[0]), nullptr);
    EXPECT_NE(a->m_pNode, nullptr);
    EXPECT_TRUE(view->erase(a.get()));
    EXPECT_EQ(a->m_pNode, nullptr);
    EXPECT_EQ(model->nodesRemoved, 1);
    EXPECT_EQ(model->viewRefs(view.get()), 0);
    EXPECT_FALSE(view->erase(a.get()));
}

// Asking twice for the root node returns the same node and counts the view once, so a single erase
// brings the count back to 0.
TEST_F(ViewFixture, PersistentRootNodesCountTheViewOnce)
{
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1);
    view->add(a.get(), model.get());
    OdGsNode* pNode = view->rootNode(view->rootDrawables()[0]);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(view->rootNode(view->rootDrawables()[0]), pNode);
    const OdUInt32 id = view->localViewId(model.get());
    EXPECT_EQ(pNode->viewRefs(id), 1u);
    view->erase(a.get());
    EXPECT_EQ(pNode->viewRefs(id), 0u);
    EXPECT_EQ(pNode->numViewsReferencing(), 0u);
}

// Entries with models m2, m1, m2 list as m2, m1. The model's own count goes by entry, so m2 counts
// the view twice.
TEST_F(ViewFixture, ModelsListsEachModelOnceInEntryOrder)
{
    RecordingModelPtr m1 = OdRxObjectImpl<RecordingModel>::createObject();
    RecordingModelPtr m2 = OdRxObjectImpl<RecordingModel>::createObject();
    TestRootDrawablePtr a = drawable(1), b = drawable(2), c = drawable(3);
    view->add(a.get(), m2.get());
    view->add(b.get(), m1.get());
    view->add(c.get(), m2.get());
    OdGsModelArray models;
    view->models(models);
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0], m2.get());
    EXPECT_EQ(models[1], m1.get());
    EXPECT_EQ(view->modelOf(b.get()), m1.get());
    EXPECT_EQ(m2->viewRefs(view.get()), 2);
}

// The hook runs inside select() and sees the flag set. The flag must be cleared and the vectorizer
// given back also when the hook throws.
TEST_F(ViewFixture, SelectSetsTheSelectingFlagOnlyForItsDuration)
{
    bool bDuring = false;
    view->vectorizer.onSelect = [&] { bDuring = (view->flags() & TGsViewImpl::kSelecting) != 0; };
    const OdGsDCPoint points[2] = {{1, 2}, {3, 4}};
    view->select(points, 2, nullptr, 1);
    EXPECT_TRUE(bDuring);
    EXPECT_EQ(view->flags() & TGsViewImpl::kSelecting, 0u);
    ASSERT_EQ(view->vectorizer.selected.size(), 2u);
    EXPECT_EQ(view->vectorizer.selected[1].y, 4.0);

    view->vectorizer.onSelect = [] { throw OdError(eInvalidInput); };
    EXPECT_EQ(odErrorCodeOf([&] { view->select(points, 2, nullptr, 1); }), eInvalidInput);
    EXPECT_EQ(view->flags() & TGsViewImpl::kSelecting, 0u);
    EXPECT_EQ(view->gets, view->releases);
}

// Default extents are not valid and leave the mark alone. A box with z from -2 to 3 clears it and
// gives front 3 and back -2, since a larger eye z is nearer to the viewer.
TEST_F(ViewFixture, SceneExtentsClearTheNoDepthMarkOnceValid)
{
    view->setFlags(view->flags() | TGsViewImpl::kNoDepthRange);
    view->setSceneExtents(OdGeExtents3d(), false);
    EXPECT_TRUE(view->flags() & TGsViewImpl::kNoDepthRange);
    view->setSceneExtents(OdGeExtents3d(OdGePoint3d(0, 0, -2), OdGePoint3d(1, 1, 3)), true);
    EXPECT_EQ(view->flags() & TGsViewImpl::kNoDepthRange, 0u);
    double front = 0, back = 0;
    EXPECT_TRUE(view->sceneDepth(front, back));
    EXPECT_EQ(front, 3.0);
    EXPECT_EQ(back, -2.0);
}

// Measuring may invalidate the device on the way, as the hook does here, but a device that was
// valid before must be valid afterwards.
TEST_F(ViewFixture, MeasuringLeavesAValidDeviceValid)
{
    view->vectorizer.onExtents = [&] { device->invalidate(OdGsDCRect{{0, 0}, {5, 5}}); };
    OdGeBoundBlock3d box;
    EXPECT_TRUE(view->viewExtents(box));
    EXPECT_TRUE(device->isValid());
    EXPECT_EQ(view->gets, view->releases);
    EXPECT_FALSE(view->lastForUpdate);

    // The other direction: a device that was already invalid stays so, which shows that the
    // earlier state is restored rather than validity forced.
    device->setValid(false);
    view->vectorizer.bExtents = false;
    EXPECT_FALSE(view->viewExtents(box));
    EXPECT_FALSE(device->isValid());
}

// A view initialised with a null device has number 0, and invalidating a box falls back to setting
// kInvalid, as there is no device to receive a rectangle.
TEST(OdGsViewImplAlone, WithoutADeviceInvalidationOnlySetsTheFlag)
{
    TestViewPtr view = OdRxObjectImpl<TestView>::createObject();
    view->init(nullptr);
    EXPECT_EQ(view->viewNumber(), 0);
    view->invalidate(OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), 0);
    EXPECT_TRUE(view->flags() & kInvalid);
    view->setFlags(0);
    EXPECT_TRUE(view->isValid());
}

}  // namespace
