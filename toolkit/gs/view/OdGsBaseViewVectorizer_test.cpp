/*
 * Checks a view that is its own vectorizer, from class registration and reference counting to
 * drawing, measuring and the resolving of traits. Most tests use a fixture that supplies the view,
 * a device, a context and a sink recording the geometry that leaves the conveyor. A test either
 * runs a whole pass with invalidate() and update(), or sets beginView() and endView() around one
 * step such as computeExtents(). Results are read from the sink's calls, the drawables' draw
 * counts, the view flags and the vectorizer's list of errors.
 */
#include "gs/view/OdGsBaseViewVectorizer.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gs/testing/GsVectorizerFixture.h"
#include "runtime/OdAlloc.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// Counts the views it is told are gone.
class GoneCounter : public OdGsViewListener {
public:
    void onViewRemoved(OdGsViewImpl*) override { ++gone; }
    int gone = 0;
};

TEST(OdGsViewImplClass, RegisteredTwiceOrRemovedTwiceFails)
{
    GsVectorizerClasses classes;
    OdGsViewImpl::rxInit();
    // The two misuses have different codes: a second registration throws eExtendedError, and a
    // second removal throws eNotInitializedYet.
    EXPECT_EQ(odErrorCodeOf([] { OdGsViewImpl::rxInit(); }), eExtendedError);
    OdRxObjectPtr pObject = odgiCreateNodeObject(OdGsViewImpl::desc());
    EXPECT_EQ(pObject->queryExtension(OdGsViewImpl::desc()).get(), pObject.get());
    OdSmartPtr<OdGsViewImpl> pView(dynamic_cast<OdGsViewImpl*>(pObject.get()));
    ASSERT_TRUE(pView);
    EXPECT_EQ(pView->rxClass(), OdGsViewImpl::desc());
    EXPECT_EQ(pView->getVectorizer(true), pView->getVectorizer(false));
    // Both references go before rxUninit(), so that no instance outlives its class description.
    pView.release();
    pObject.release();
    OdGsViewImpl::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsViewImpl::rxUninit(); }), eNotInitializedYet);
}

TEST(OdGsBaseViewVectorizerMaking, MissingNodeClassesRaise255AndKeepNothing)
{
    FakeSystemServices services;
    VectorizerClasses baseOnly;   // no linetype redirector, embranchment or extents node
    // An unregistered node class is reported by an exception, not by a null pointer that the
    // caller would have to test.
    EXPECT_EQ(odErrorCodeOf([] { OdGsBaseViewVectorizer::createObject(); }), eNotInitializedYet);
}

TEST(OdGsBaseViewVectorizerMaking, ExhaustedHeapThrowsTheStandardFailure)
{
    GsVectorizerClasses classes;
    // Answering true for any size makes the first allocation that consults the hook fail.
    odrxSetAllocFailureHook([](std::size_t) { return true; });
    bool bThrown = false;
    try {
        OdGsBaseViewVectorizer::createObject();
    } catch (const std::bad_alloc&) {
        bThrown = true;
    }
    // The hook is cleared before the expectation and the destructor of classes run, so the
    // simulated shortage is confined to createObject().
    odrxSetAllocFailureHook(nullptr);
    EXPECT_TRUE(bThrown);
}

using ViewVectorizerTest = GsVectorizerTest;

TEST_F(ViewVectorizerTest, TheViewHandsOutItsOwnVectorizerAndKeepsIt)
{
    OdGsViewVectorizer* pForUpdate = view->getVectorizer(true);
    OdGsViewVectorizer* pForQuery = view->getVectorizer(false);
    EXPECT_EQ(pForUpdate, pForQuery);
    EXPECT_EQ(pForUpdate, static_cast<OdGsViewVectorizer*>(&vectorizer()));
    // Releasing does not unbind or destroy the vectorizer. It stays bound to the view, and the
    // next request answers with the same pointer.
    view->releaseVectorizer(pForUpdate);
    EXPECT_EQ(vectorizer().boundView(), view.get());
    EXPECT_EQ(view->getVectorizer(true), pForUpdate);
    EXPECT_TRUE(view->viewFlags() & 0x1);
}

TEST_F(ViewVectorizerTest, LastReleaseThroughAnyFaceDestroysOnce)
{
    // The test keeps its own reference to the counter, which has to be readable after the view is
    // gone.
    OdSmartPtr<GoneCounter> counter = OdRxObjectImpl<GoneCounter>::createObject();
    OdGsViewOwnerPtr owner = OdRxObjectImpl<OdGsViewOwner>::createObject();
    owner->addListener(counter.get());
    view->setViewOwner(owner.get());
    // Detaching the context and erasing the view from the device leave the fixture's pointer as
    // the one remaining reference, which the count of 3 below relies on.
    view->setUserGiContext(nullptr);
    device->eraseView(view.get());

    OdGiViewport* pViewport = &vectorizer();
    OdGiWorldDraw* pWorldDraw = &vectorizer();
    pViewport->addRef();
    pWorldDraw->addRef();
    // One reference is the fixture's pointer and two were added through the viewport and
    // world-draw bases. The sum of 3 shows that the bases share one counter; separate counters
    // would show smaller numbers.
    EXPECT_EQ(view->refCount(), 3);
    view.release();
    pWorldDraw->release();
    // Two of the three references are gone, and the view must still be alive for the calls through
    // pViewport that follow.
    EXPECT_EQ(counter->gone, 0);
    EXPECT_EQ(pViewport->refCount(), 1);
    // The last release comes through a base other than the one the view was held by, and must
    // still destroy the whole object exactly once.
    pViewport->release();
    EXPECT_EQ(counter->gone, 1);
}

TEST_F(ViewVectorizerTest, EmptyViewDisplaysNothingAndMeasuresNothing)
{
    view->invalidate();
    view->update();
    EXPECT_TRUE(sink.calls.empty());
    // A pass with nothing to draw counts as complete, so both flags are cleared.
    EXPECT_FALSE(view->viewFlags() & (TGsViewImpl::kInvalid | TGsViewImpl::kRegenerationNeeded));

    OdGeBoundBlock3d box;
    EXPECT_FALSE(view->viewExtents(box));
    OdGeExtents3d scene;
    view->sceneExtentsCopy(scene);
    // An empty box is inverted, with its minimum at 1e20 and its maximum at -1e20, so that the
    // first point added becomes both corners.
    EXPECT_EQ(scene.minPoint(), OdGePoint3d(1e20, 1e20, 1e20));
    EXPECT_EQ(scene.maxPoint(), OdGePoint3d(-1e20, -1e20, -1e20));
}

TEST_F(ViewVectorizerTest, ThrowingDrawableIsReportedAndTheNextIsStillDrawn)
{
    LineDrawablePtr thrower = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    thrower->m_id = testId(7);
    context.drawables[thrower->m_id] = thrower.get();
    // An int is no OdError, so this covers the handling of foreign exceptions. The entry made for
    // it carries a general text and the id of the drawable.
    thrower->onDraw = [](OdGiWorldDraw*) { throw 42; };
    LineDrawablePtr good = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    LineDrawablePtr badIndex = line(OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0));
    badIndex->onDraw = [](OdGiWorldDraw*) { throw OdError_InvalidIndex(); };
    view->add(thrower.get(), nullptr);
    view->add(badIndex.get(), nullptr);
    view->add(good.get(), nullptr);
    view->invalidate();
    view->update();

    // Errors are kept in the order in which the drawables were added. The count is asserted first
    // because the lines below index the list.
    ASSERT_EQ(vectorizer().drawableErrorCount(), 2u);
    const auto& errors = vectorizer().drawableErrors();
    EXPECT_EQ(errors[0].message, OdString(u"Unknown error"));
    EXPECT_EQ(errors[0].drawableId, testId(7));
    EXPECT_EQ(errors[1].code, eInvalidIndex);
    EXPECT_EQ(good->draws, 1);
    // The hook runs before a drawable emits its line, so the two that throw add no polyline and
    // the single one belongs to good.
    EXPECT_EQ(countCalls("polylineProc"), 1);
    // A drawable that fails does not make the pass incomplete, unlike an abort by the context,
    // which leaves the flag set.
    EXPECT_FALSE(view->viewFlags() & TGsViewImpl::kInvalid);
}

// A view whose vectorizer part records the metafiles it is asked to play.
class PlayingView : public OdGsBaseViewVectorizer {
public:
    // The pointer is only noted, without a reference, so whoever supplies the metafile must keep
    // it alive while the list is examined.
    void playMetafile(const OdRxObject* pMetafile) override { played.push_back(pMetafile); }
    std::vector<const OdRxObject*> played;
};

TEST_F(ViewVectorizerTest, CachedDataIsPlayedOnceThenTheDrawableIsDrawn)
{
    // The implementation template creates a PlayingView and hands it out as an OdGsViewImpl, which
    // is why the cast below can go down to the derived class.
    OdSmartPtr<OdGsViewImpl> pView = OdRxObjectImpl<PlayingView, OdGsViewImpl>::createObject();
    auto& playing = static_cast<PlayingView&>(*pView);
    pView->init(device.get());
    pView->setUserGiContext(&context);
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    pView->add(drawable.get(), nullptr);
    // playMetafile() takes a plain OdRxObject, so an object of an unrelated class can serve as the
    // cached data. The test compares only its address.
    OdSmartPtr<GoneCounter> data = OdRxObjectImpl<GoneCounter>::createObject();
    pView->rootDrawables()[0].cachedData = data.get();

    pView->invalidate();
    pView->update();
    ASSERT_EQ(playing.played.size(), 1u);
    EXPECT_EQ(playing.played[0], data.get());
    // Playing the cached data replaces drawing for this pass, and the entry then drops the data.
    EXPECT_EQ(drawable->draws, 0);
    EXPECT_FALSE(pView->rootDrawables()[0].cachedData);

    pView->invalidate();
    pView->update();
    EXPECT_EQ(playing.played.size(), 1u);
    // With the cache empty, the second pass has to call the drawable itself, while the play count
    // stays at 1.
    EXPECT_EQ(drawable->draws, 1);
    pView->setUserGiContext(nullptr);
}

// The two lines are chosen so that neither box contains the other. The expected minimum takes x =
// -1 and z = 0 from a and y = -4 from b; the maximum takes y = 3 from a and x = 6 and z = 2 from
// b.
TEST_F(ViewVectorizerTest, SceneExtentsAreTheUnionOfWhatTheDrawablesDrewInWorldCoordinates)
{
    LineDrawablePtr a = line(OdGePoint3d(-1, 0, 0), OdGePoint3d(2, 3, 0));
    LineDrawablePtr b = line(OdGePoint3d(5, -4, 1), OdGePoint3d(6, -2, 2));
    view->add(a.get(), nullptr);
    view->add(b.get(), nullptr);
    // Measuring needs an open view, so the pass is bracketed by hand here instead of going through
    // update().
    vectorizer().beginView();
    vectorizer().computeExtents(false);
    vectorizer().endView();

    OdGeExtents3d scene;
    view->sceneExtentsCopy(scene);
    EXPECT_NEAR(scene.minPoint().x, -1, 1e-9);
    EXPECT_NEAR(scene.minPoint().y, -4, 1e-9);
    EXPECT_NEAR(scene.minPoint().z, 0, 1e-9);
    EXPECT_NEAR(scene.maxPoint().x, 6, 1e-9);
    EXPECT_NEAR(scene.maxPoint().y, 3, 1e-9);
    EXPECT_NEAR(scene.maxPoint().z, 2, 1e-9);
    // The result lands in the scene box of the view, while the extents of the single entries stay
    // unset.
    for (const RootDrawable& entry : view->rootDrawables())
        EXPECT_FALSE(entry.extents.isValidExtents());
    EXPECT_EQ(countCalls("polylineProc"), 0);   // measuring draws nothing on the device

    OdGeBoundBlock3d box;
    EXPECT_TRUE(view->viewExtents(box));
}

TEST_F(ViewVectorizerTest, ADeclaredBoxWidensTheSceneExtents)
{
    // The drawable draws a short line and declares a box far wider than it.
    LineDrawablePtr a = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    a->onDraw = [](OdGiWorldDraw* pWd) {
        const OdGePoint3d box[2] = {OdGePoint3d(-10, -20, -30), OdGePoint3d(10, 20, 30)};
        pWd->geometry().setExtents(box);
    };
    view->add(a.get(), nullptr);
    vectorizer().beginView();
    vectorizer().computeExtents(false);
    vectorizer().endView();

    OdGeExtents3d scene;
    view->sceneExtentsCopy(scene);
    // The drawn line runs from (0, 0, 0) to (1, 1, 0), inside the declared box, so the union of
    // both is the declared box itself.
    EXPECT_NEAR(scene.minPoint().x, -10, 1e-9);
    EXPECT_NEAR(scene.minPoint().y, -20, 1e-9);
    EXPECT_NEAR(scene.minPoint().z, -30, 1e-9);
    EXPECT_NEAR(scene.maxPoint().x, 10, 1e-9);
    EXPECT_NEAR(scene.maxPoint().y, 20, 1e-9);
    EXPECT_NEAR(scene.maxPoint().z, 30, 1e-9);
}

TEST_F(ViewVectorizerTest, FrameOfAViewWithoutClipRegionIsOneClosedLoopOfFivePoints)
{
    view->setViewportBorderVisibility(true);
    vectorizer().beginView();
    vectorizer().drawViewportFrame();
    vectorizer().endView();
    // The frame arrives as a single polyline, not as four separate edges. Asserting this first
    // makes the access to calls[0] below valid.
    ASSERT_EQ(countCalls("polylineProc"), 1);
    const auto& pts = sink.calls[0].points;
    ASSERT_EQ(pts.size(), 5u);
    // Four corners need a fifth point to close the loop, and that point repeats the first exactly,
    // without a tolerance.
    EXPECT_EQ(pts.front(), pts.back());
    for (const OdGePoint3d& p : pts)
        EXPECT_NEAR(p.z, 0.0, 1e-12);
    // The loop starts on the side at x = -5 and has reached the side at y = 5 two corners later.
    EXPECT_NEAR(pts[0].x, -5.0, 1e-9);
    EXPECT_NEAR(pts[2].y, 5.0, 1e-9);
}

// Notes the view's lineweight scale when a polyline arrives.
class ScaleProbe : public RecordingConveyorGeometry {
public:
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        // The scale is read while the polyline is arriving, because the frame changes it only for
        // its own duration and a look after drawViewportFrame() would miss it.
        scales.push_back(pView->lineweightScale());
        RecordingConveyorGeometry::polylineProc(n, pts, pNormal, pExtrusion, marker);
    }
    // This must be set before any geometry arrives, as polylineProc() dereferences it without a
    // test.
    const OdGsViewImpl* pView = nullptr;
    std::vector<double> scales;
};

TEST_F(ViewVectorizerTest, FrameWithPlotStylesUsesAHundredthOfTheScaleForItsDuration)
{
    ScaleProbe probe;
    probe.pView = view.get();
    vectorizer().chainOutput().setDestGeometry(probe);
    const OdUInt32 palette[2] = {0x000000, 0xFFFFFF};
    device->setLogicalPalette(palette, 2);
    // A context that answers kByColor is what makes this frame one with plot styles; the next test
    // leaves the kind alone.
    context.kind = OdGsPlotStyleCache::kByColor;
    view->setViewportBorderVisibility(true);
    // The value 2.0 differs from the scale used during the frame, so the replacement and the
    // restoring can both be seen.
    view->setLineweightScale(2.0);
    vectorizer().beginView();
    vectorizer().drawViewportFrame();
    vectorizer().endView();
    ASSERT_EQ(probe.scales.size(), 1u);
    // The frame's scale is 0.01 itself and not a product with the view's own, which would be 2.0 *
    // 0.01 = 0.02.
    EXPECT_EQ(probe.scales[0], 0.01);
    EXPECT_EQ(view->lineweightScale(), 2.0);
    EXPECT_TRUE(view->lineweightPixelTable().isEmpty());
}

// The frame is drawn twice because both starting points must survive it: an empty table has to be
// empty again, and a filled one has to keep its size and entries.
TEST_F(ViewVectorizerTest, FrameWithoutPlotStylesPutsThePixelTableBack)
{
    view->setViewportBorderVisibility(true);
    vectorizer().beginView();
    vectorizer().drawViewportFrame();
    vectorizer().endView();
    EXPECT_TRUE(view->lineweightPixelTable().isEmpty());
    const OdUInt8 table[2] = {3, 4};
    view->setLineweightPixelTable(2, table);
    vectorizer().beginView();
    vectorizer().drawViewportFrame();
    vectorizer().endView();
    ASSERT_EQ(view->lineweightPixelTable().size(), 2u);
    EXPECT_EQ(view->lineweightPixelTable()[0], 3);
}

TEST_F(ViewVectorizerTest, ViewValidityFollowsTheSkipFlagAndTheModels)
{
    EXPECT_TRUE(vectorizer().isViewValid());
    vectorizer().setStateFlag(OdGiBaseVectorizerImpl::kStateSkipRegenCheck, true);
    EXPECT_FALSE(vectorizer().isViewValid());
    // The flag is taken back because it alone makes the view invalid and would hide the effect of
    // the model.
    vectorizer().setStateFlag(OdGiBaseVectorizerImpl::kStateSkipRegenCheck, false);

    TestRootDrawablePtr d = OdRxObjectImpl<TestRootDrawable>::createObject();
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    view->add(d.get(), model.get());
    EXPECT_TRUE(vectorizer().isViewValid());
    // The need to regenerate is kept per view, under the id that this view has in the model, so
    // the flag has to be set for that id.
    model->setRegenerate(view->localViewId(model.get()), true);
    EXPECT_FALSE(vectorizer().isViewValid());
    view->eraseAll();
}

TEST_F(ViewVectorizerTest, ModelRenderModeOverrideSwitchesTheViewOnlyForItsNodes)
{
    TestRootDrawablePtr d = OdRxObjectImpl<TestRootDrawable>::createObject();
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    view->add(d.get(), model.get());
    std::vector<OdInt32> modes;
    auto* pNode = static_cast<RecordingNode*>(view->rootNode(view->rootDrawables()[0]));
    ASSERT_NE(pNode, nullptr);
    // The mode is noted from inside the node's display, since the override is undone by the time
    // update() returns.
    pNode->onDisplay = [&] { modes.push_back(view->mode()); };

    struct Case { OdInt32 override; OdInt32 seen; };
    // An override of 7 leaves the node in the view's own mode 0, while an override of 2 is seen as
    // mode 2. In both cases the view is back in mode 0 afterwards.
    for (const Case c : {Case{7, 0}, Case{2, 2}}) {
        model->renderMode = c.override;
        // Each case needs a fresh invalidation, since a completed update clears the flag.
        view->invalidate();
        view->update();
        ASSERT_FALSE(modes.empty());
        // The list grows over both cases, so its last entry is the one that belongs to the current
        // case.
        EXPECT_EQ(modes.back(), c.seen);
        EXPECT_EQ(view->mode(), 0);
    }
    view->eraseAll();
}

TEST_F(ViewVectorizerTest, PushAndPopOfATransformLeaveNoStepInTheHistory)
{
    vectorizer().beginView();
    // Recording has to be on before the push, or the empty history at the end would prove nothing.
    vectorizer().setRecordingHistory(true);
    OdGeMatrix3d xfm;
    xfm.setToTranslation(OdGeVector3d(1, 2, 3));
    vectorizer().pushModelTransform(xfm);
    vectorizer().popModelTransform();
    // The history must exist and yet be empty, which shows that the pop took back the step of the
    // push instead of adding a second one.
    ASSERT_NE(vectorizer().stackHistory(), nullptr);
    EXPECT_TRUE(vectorizer().stackHistory()->isEmpty());
    vectorizer().endView();
}

TEST(OdGsBaseVectorizerSections, TransparencyFromPercentages)
{
    struct Case { double percent; OdUInt32 want; };
    // The low byte is the opacity, 255 * (100 - percent) / 100 cut to a whole number: 50 gives
    // 127.5 and so 127, or 0x7F. Percentages outside 0 to 100 are held to the nearer end, so 150
    // acts as 100 and -20 as 0.
    const Case cases[] = {{50, 0x200007F}, {0, 0x20000FF}, {100, 0x2000000}, {150, 0x2000000}, {-20, 0x20000FF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(OdGsBaseVectorizer::sectionTransparency(c.percent), c.want);
    }
}

TEST_F(ViewVectorizerTest, SectionFillMarkersTakeTheirSectionTransparency)
{
    vectorizer().beginView();
    vectorizer().setStateFlag(OdGiBaseVectorizerImpl::kStateSectionFill, true);
    // The two percentages differ so that each marker shows which of them it picked.
    vectorizer().setSectionTransparencies(50, 20);
    const OdUInt32 first = OdGsBaseVectorizer::sectionTransparency(50);
    const OdUInt32 second = OdGsBaseVectorizer::sectionTransparency(20);
    struct Case { OdInt32 marker; OdUInt32 want; };
    const OdUInt32 opaque = vectorizer().effectiveTraits().transparency;
    // Marker 4 leaves the transparency alone. Of the others tried here, the odd ones 5 and 9 take
    // the first value and the even ones 6 and 14 take the second.
    const Case cases[] = {{4, opaque}, {5, first}, {6, second}, {9, first}, {14, second}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker);
        // Setting the transparency back keeps a value left by the previous marker from passing as
        // the result of this one.
        vectorizer().setTransparency(opaque);
        vectorizer().setSelectionMarker(c.marker);
        EXPECT_EQ(vectorizer().effectiveTraits().transparency, c.want);
    }
    vectorizer().endView();
}

TEST_F(ViewVectorizerTest, FrozenLayerIsHiddenAndMarksTheDependency)
{
    OdDbStub* frozen = testId(3);
    view->freezeLayer(frozen);
    vectorizer().setDependencyFlags(0);
    EXPECT_FALSE(vectorizer().layerShown(frozen));
    EXPECT_TRUE(vectorizer().dependencyFlags() & OdGiBaseVectorizerImpl::kDepFrozenLayer);
    EXPECT_TRUE(vectorizer().layerShown(testId(4)));
    // The dependency flag speaks for the layer asked about last: layer 3 raises it, and the
    // question about layer 4 leaves it lowered without another reset.
    EXPECT_FALSE(vectorizer().dependencyFlags() & OdGiBaseVectorizerImpl::kDepFrozenLayer);
}

TEST_F(ViewVectorizerTest, RenderModeClassByMode)
{
    struct Case { OdInt32 mode; OdInt32 want; };
    // The class does not follow the number of the mode: mode 0 gives 1 and mode 1 gives 0, while
    // modes 2 and 5 share class 2.
    for (const Case c : {Case{0, 1}, Case{1, 0}, Case{2, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.mode);
        view->swapRenderMode(c.mode);
        vectorizer().beginView();
        EXPECT_EQ(vectorizer().renderModeClass(), c.want);
        vectorizer().endView();
    }
}

TEST_F(ViewVectorizerTest, HiddenOrAbortedPrimitiveReachesNothingAndRecordsNothing)
{
    const OdGePoint3d pts[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
    // A face list holds the number of corners followed by their indices, so one triangle takes
    // four entries, and 4 is the length passed to shell().
    const OdInt32 faces[4] = {3, 0, 1, 2};
    vectorizer().beginView();
    context.bAbort = true;
    vectorizer().setDependencyFlags(0);
    vectorizer().shell(3, pts, 4, faces, nullptr, nullptr, nullptr);
    vectorizer().xline(pts[0], pts[1]);
    EXPECT_TRUE(sink.calls.empty());
    // The dependency flags were cleared just before, so a zero here shows that the primitives were
    // dropped before they recorded what they depend on.
    EXPECT_EQ(vectorizer().dependencyFlags(), 0u);

    context.bAbort = false;
    // The same shell goes through once the abort is lifted, which shows that the silence above
    // came from the abort and not from the geometry.
    vectorizer().shell(3, pts, 4, faces, nullptr, nullptr, nullptr);
    EXPECT_EQ(countCalls("shellProc"), 1);
    EXPECT_TRUE(vectorizer().dependencyFlags() & OdGiBaseVectorizerImpl::kDepRenderMode);
    vectorizer().endView();
}

TEST_F(ViewVectorizerTest, ByValueColourBecomesTheIndexColourInModeZeroElseWhite)
{
    OdCmEntityColor byValue;
    // The top byte holds the colour method and the low word the index, here 1, which is red in the
    // standard table.
    byValue.setColor(0xC4000001);
    vectorizer().beginView();
    vectorizer().setTrueColor(byValue);
    const OdCmEntityColor red = vectorizer().effectiveTraits().color;
    EXPECT_EQ(red.colorMethod(), OdCmEntityColor::kTrueColor);
    EXPECT_EQ(red.red(), 255);
    EXPECT_EQ(red.green(), 0);
    EXPECT_EQ(red.blue(), 0);
    vectorizer().endView();

    view->swapRenderMode(2);
    vectorizer().beginView();
    // No colour is set again after the change of mode, so the traits are marked as changed to have
    // the kept one resolved anew, this time to index 7.
    vectorizer().setAllTraitsChanged();
    EXPECT_EQ(vectorizer().effectiveTraits().color.colorIndex(), 7);
    vectorizer().endView();
}

TEST_F(ViewVectorizerTest, NegligibleOrContinuousLinetypeIsRemoved)
{
    vectorizer().beginView();
    vectorizer().setLineType(testId(9));   // opens to nothing: continuous
    // A continuous line needs no dashes, so the id itself is dropped from the effective traits and
    // the linetype step is left out of the chain.
    EXPECT_EQ(vectorizer().effectiveTraits().lineType, nullptr);
    EXPECT_TRUE(vectorizer().bypassesLinetype());
    vectorizer().endView();
}

TEST_F(ViewVectorizerTest, PlotStyleColourErrorsAreReportedForTheirDrawableOnly)
{
    // A colour value cannot hold an index above 255, so the palette errors are the ones
    // a drawing can meet.
    struct Case { const char* name; OdUInt32 styleColor; OdUInt16 styleFlags; OdInt32 paletteSize; OdResult want; };
    // In the first case the default-record flag selects the device palette over the standard
    // table, and index 5 lies beyond its two entries. In the second the palette is empty, so the
    // background colour, which is entry 0, already fails to resolve.
    const Case cases[] = {
        {"index beyond the device palette", 0xC3000005, PlotStyleData::kDefaultRecord, 2, eInvalidIndex},
        {"empty palette", 0xC2FFFFFF, 0, 0, eInvalidIndex},
    };
    const OdUInt32 palette[2] = {0x000000, 0xFFFFFF};
    context.kind = OdGsPlotStyleCache::kByColor;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->setLogicalPalette(palette, c.paletteSize);
        context.record.color.setColor(c.styleColor);
        context.record.flags = c.styleFlags;
        LineDrawablePtr bad = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
        LineDrawablePtr good = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
        // The style is resolved inside the draw call, so that the exception is raised while this
        // drawable is the current one and is booked to it.
        bad->onDraw = [&](OdGiWorldDraw*) {
            OdCmEntityColor index1;
            index1.setColorIndex(1);
            vectorizer().setTrueColor(index1);
            vectorizer().effectivePlotStyle();
        };
        view->eraseAll();
        view->add(bad.get(), nullptr);
        view->add(good.get(), nullptr);
        view->invalidate();
        view->update();
        ASSERT_EQ(vectorizer().drawableErrorCount(), 1u);
        EXPECT_EQ(vectorizer().drawableErrors()[0].code, c.want);
        EXPECT_EQ(good->draws, 1);
        view->eraseAll();
    }
}

// A view whose device measures containers through their children.
class ChildMeasuringView : public OdGsBaseViewVectorizer {
public:
    bool hasSeparateOutputs() const override { return true; }
};

OdGeExtents3d boxOf(double lo, double hi)
{
    return OdGeExtents3d(OdGePoint3d(lo, lo, lo), OdGePoint3d(hi, hi, hi));
}

TEST_F(ViewVectorizerTest, EachNodeMeasuredThroughItsChildrenGetsOnlyTheirBox)
{
    OdSmartPtr<OdGsViewImpl> pView = OdRxObjectImpl<ChildMeasuringView, OdGsViewImpl>::createObject();
    auto& measuring = static_cast<ChildMeasuringView&>(*pView);
    pView->init(device.get());
    pView->setUserGiContext(&context);
    TestRootDrawablePtr d1 = OdRxObjectImpl<TestRootDrawable>::createObject();
    TestRootDrawablePtr d2 = OdRxObjectImpl<TestRootDrawable>::createObject();
    RecordingModelPtr model = OdRxObjectImpl<RecordingModel>::createObject();
    pView->add(d1.get(), model.get());
    pView->add(d2.get(), model.get());
    auto* pFirst = static_cast<RecordingNode*>(pView->rootNode(pView->rootDrawables()[0]));
    auto* pSecond = static_cast<RecordingNode*>(pView->rootNode(pView->rootDrawables()[1]));
    ASSERT_TRUE(pFirst && pSecond);
    // Both containers get the same flags, so a difference between their results can only come from
    // their children.
    pFirst->setFlag(0x82, true);
    pSecond->setFlag(0x82, true);

    // Each container gets a child model of its own, because the first child is taken from the head
    // of a model's entity list and one model would mix the two families.
    RecordingModelPtr firstChildren = OdRxObjectImpl<RecordingModel>::createObject();
    RecordingModelPtr secondChildren = OdRxObjectImpl<RecordingModel>::createObject();
    auto* pA = static_cast<RecordingNode*>(firstChildren->newNode(nullptr));
    pA->box = boxOf(0, 1);
    auto* pB = static_cast<RecordingNode*>(secondChildren->newNode(nullptr));
    pB->box = boxOf(5, 6);
    auto* pExcluded = static_cast<RecordingNode*>(secondChildren->newNode(nullptr));
    // If this child were counted, the second container's box would start at -9 instead of 5.
    pExcluded->box = boxOf(-9, -8);
    pExcluded->bExcludable = true;
    pExcluded->setFlag(0x2000000 | (20u << 15), true);
    // Measured from their cached boxes, not drawn again.
    for (RecordingNode* pNode : {pFirst, pSecond, pA, pB, pExcluded})
        pNode->perViewFlags = 0;
    pFirst->pFirstChild = firstChildren->firstNode(OdGsNode::kEntityList);
    pSecond->pFirstChild = secondChildren->firstNode(OdGsNode::kEntityList);

    measuring.beginView();
    measuring.computeExtents(false);
    measuring.endView();
    EXPECT_EQ(pFirst->childrenBox.minPoint(), pA->box.minPoint());
    EXPECT_EQ(pFirst->childrenBox.maxPoint(), pA->box.maxPoint());
    // The box must start afresh for each container. Carrying the first one over would give 0 to 6
    // here instead of 5 to 6.
    EXPECT_EQ(pSecond->childrenBox.minPoint(), pB->box.minPoint());
    EXPECT_EQ(pSecond->childrenBox.maxPoint(), pB->box.maxPoint());
    EXPECT_EQ(pSecond->childrenLineweight, 0);

    pView->eraseAll();
    pView->setUserGiContext(nullptr);
}

TEST_F(ViewVectorizerTest, MeasuringWithoutTheExtentsNodeClassRaises255)
{
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 2, 0));
    view->add(drawable.get(), nullptr);
    OdGsExtAccum::rxUninit();
    vectorizer().beginView();
    EXPECT_EQ(odErrorCodeOf([&] { vectorizer().computeExtents(false); }), eNotInitializedYet);
    // The view is closed even though the measuring threw, so that the second attempt starts from a
    // new beginView().
    vectorizer().endView();
    OdGsExtAccum::rxInit();
    OdGeExtents3d scene;
    view->sceneExtentsCopy(scene);
    // The failed pass leaves the scene box empty, with no partial result behind.
    EXPECT_FALSE(scene.isValidExtents());

    // With the class back the same vectorizer measures.
    vectorizer().beginView();
    vectorizer().computeExtents(false);
    vectorizer().endView();
    view->sceneExtentsCopy(scene);
    EXPECT_TRUE(scene.isValidExtents());
}

TEST_F(ViewVectorizerTest, UpdateClearsTheInvalidFlagsOnlyWhenDrawingCompletes)
{
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    view->add(drawable.get(), nullptr);
    const OdUInt32 both = TGsViewImpl::kInvalid | TGsViewImpl::kRegenerationNeeded;
    context.bAbort = true;
    view->invalidate();
    view->update();
    // An aborted pass keeps both flags, so the work is still marked as due.
    EXPECT_EQ(view->viewFlags() & both, both);
    context.bAbort = false;
    // No further invalidate() is needed, as the flags left standing are enough. The draw count of
    // 1 shows that the aborted pass never reached the drawable.
    view->update();
    EXPECT_EQ(view->viewFlags() & both, 0u);
    EXPECT_EQ(drawable->draws, 1);
}

TEST_F(ViewVectorizerTest, SelectionOnlyGeometryReachesNoDeviceAndTheNextDrawableDoes)
{
    LineDrawablePtr selectionOnly = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    selectionOnly->onDraw = [](OdGiWorldDraw* pWd) { pWd->subEntityTraits().setSelectionGeom(true); };
    LineDrawablePtr visible = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    // The selection-only drawable comes first, so that a trait or a diverted output left behind by
    // it would silence the one after it.
    view->add(selectionOnly.get(), nullptr);
    view->add(visible.get(), nullptr);
    view->invalidate();
    view->update();
    EXPECT_EQ(selectionOnly->draws, 1);
    ASSERT_EQ(countCalls("polylineProc"), 1);
    // The second point at x = 2 identifies the one polyline as that of the visible drawable; the
    // other line ends at x = 1.
    EXPECT_NEAR(sink.calls.back().points.back().x, 2.0, 1e-9);
    EXPECT_EQ(&vectorizer().chainOutput().destGeometry(), static_cast<OdGiConveyorGeometry*>(&sink));
}

}  // namespace
