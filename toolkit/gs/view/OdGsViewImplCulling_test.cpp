/*
 * Tests when a view builds, replaces or keeps its culling volume and what its culling queries
 * answer, then how a view stores the context, deviations, scale multipliers, clip boundary and
 * visual style it is given. The culling tests create views through a device, whose kCulls flag
 * decides whether setUpCulling builds a volume, and read the result through cullingClassify and
 * the kCullingSetUp flag. The later tests share one ready view, and several watch its kInvalid
 * flag to see which setters invalidate it. Volume classes must be registered before a volume is
 * created, so registration brackets the culling tests.
 */
#include "gs/view/OdGsViewImpl.h"

#include "gi/context/OdGsVisualStyleProperties.h"
#include "gs/cache/OdGsCullingVolumeImpl.h"
#include "gs/testing/GsTestObjects.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class CullingFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        OdGsCullingVolume::rxInit();
        device = OdRxObjectImpl<TestDevice>::createObject();
    }
    void TearDown() override
    {
        // The device goes before the volume classes are unregistered, the reverse of the order in
        // SetUp.
        device.release();
        OdGsCullingVolume::rxUninit();
    }
    // Makes a view on the device with the camera 10 above the target, looking down Z with Y up, in
    // parallel projection. The cast needs a device that creates TestView objects.
    TestViewPtr newView(OdUInt32 clientFlags, const OdGsDCRectDouble& rect, const OdGePoint3d& target, double width,
                        double height)
    {
        OdGsClientViewInfo info;
        info.viewportFlags = clientFlags;
        OdGsViewPtr pView = device->createView(&info, false);
        device->addView(pView.get());
        TestViewPtr view(static_cast<TestView*>(pView.get()));
        view->setViewport(rect);
        view->setView(target + OdGeVector3d(0, 0, 10), target, OdGeVector3d(0, 1, 0), width, height, 0);
        return view;
    }

    TestDevicePtr device;
};

TEST_F(CullingFixture, ADeviceThatDoesNotCullLeavesNoVolume)
{
    TestViewPtr view = newView(0, {OdGePoint2d(0, 100), OdGePoint2d(100, 0)}, OdGePoint3d(), 10, 10);
    view->setUpCulling();
    EXPECT_FALSE(view->hasCullingVolume());
    EXPECT_TRUE(view->flags() & kCullingSetUp);
    // The field is only 10 wide, so a box a million units away can pass as visible only because
    // there is no volume to test against.
    const OdGsCullingBBox farAway(OdGeExtents3d(OdGePoint3d(1e6, 1e6, 0), OdGePoint3d(1e6 + 1, 1e6 + 1, 1)));
    EXPECT_TRUE(view->cullingIntersects(farAway));
    EXPECT_EQ(view->cullingClassify(farAway), 2);
    // There is nothing to check afterwards: the call just has to cope with a missing volume.
    view->cullingTransformBy(OdGeMatrix3d());
}

// The last argument of setView picks the projection, 1 for perspective and 0 for parallel. A
// volume of one kind can't serve the other, so the second setUpCulling must put a new one in
// place.
TEST_F(CullingFixture, SwitchingToParallelReplacesTheFrustum)
{
    device->setFlags(OdGsBaseVectorizeDevice::kCulls);
    TestViewPtr view = newView(0, {OdGePoint2d(0, 100), OdGePoint2d(100, 0)}, OdGePoint3d(), 10, 10);
    view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 1);
    view->setUpCulling();
    ASSERT_TRUE(view->hasCullingVolume());
    EXPECT_TRUE(view->cullingVolume()->isPerspective());
    view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 0);
    view->setUpCulling();
    ASSERT_TRUE(view->hasCullingVolume());
    EXPECT_FALSE(view->cullingVolume()->isPerspective());
    // A 10 by 10 field around the origin reaches 5 each way, so the box from -1 to 1 is wholly
    // inside (2) and the one starting at 20 is outside (0).
    EXPECT_EQ(view->cullingClassify(OdGsCullingBBox(OdGeExtents3d(OdGePoint3d(-1, -1, 0), OdGePoint3d(1, 1, 1)))), 2);
    EXPECT_EQ(view->cullingClassify(OdGsCullingBBox(OdGeExtents3d(OdGePoint3d(20, 20, 0), OdGePoint3d(21, 21, 1)))),
              0);
}

TEST_F(CullingFixture, UnregisteredVolumeClassesAreReported)
{
    device->setFlags(OdGsBaseVectorizeDevice::kCulls);
    TestViewPtr view = newView(0, {OdGePoint2d(0, 100), OdGePoint2d(100, 0)}, OdGePoint3d(), 10, 10);
    // Builds the parallel volume while the classes are still registered, so the later failure can
    // come only from the switch to perspective.
    view->setUpCulling();
    OdGsCullingVolume::rxUninit();
    view->setView(OdGePoint3d(0, 0, 10), OdGePoint3d(), OdGeVector3d(0, 1, 0), 10, 10, 1);
    EXPECT_EQ(odErrorCodeOf([&] { view->setUpCulling(); }), eNotInitializedYet);
    // Registers the classes again so that the rxUninit in TearDown has its matching rxInit.
    OdGsCullingVolume::rxInit();
}

TEST_F(CullingFixture, AViewInsideTheOverallViewCullsTheSharedAreaAlike)
{
    device->setFlags(OdGsBaseVectorizeDevice::kCulls);
    // A 200 by 100 field centred on (100, 50) over a 200 by 100 device rectangle makes one world
    // unit equal one device unit.
    TestViewPtr overall = newView(OdGsClientViewInfo::kOverallView, {OdGePoint2d(0, 100), OdGePoint2d(200, 0)},
                                  OdGePoint3d(100, 50, 0), 200, 100);
    overall->setUpCulling();
    TestViewPtr inner = newView(OdGsClientViewInfo::kInsideOverallView, {OdGePoint2d(0, 100), OdGePoint2d(200, 0)},
                                OdGePoint3d(0, 0, 0), 10, 10);
    // The normalised corners span 0.4 of each side, an 80 by 40 part of the overall rectangle. The
    // test never calls setUpCulling on the inner view; its volume comes from the setters.
    inner->setViewport(OdGePoint2d(0.5, 0.2), OdGePoint2d(0.9, 0.6));
    ASSERT_TRUE(inner->hasCullingVolume());
    // Inner world -> device -> overall world.
    const OdGeMatrix3d toOverall = overall->worldToDeviceMatrix().inverse() * inner->worldToDeviceMatrix();
    // In order: wholly inside, crossing the left side, crossing the top, and outside altogether.
    const OdGeExtents3d boxes[] = {
        {OdGePoint3d(-1, -1, -1), OdGePoint3d(1, 1, 1)},
        {OdGePoint3d(-40, -1, -1), OdGePoint3d(1, 1, 1)},
        {OdGePoint3d(-1, 2, -1), OdGePoint3d(1, 40, 1)},
        {OdGePoint3d(100, 100, -1), OdGePoint3d(101, 101, 1)},
    };
    const OdInt32 want[] = {2, 1, 1, 0};
    int i = 0;
    for (const OdGeExtents3d& box : boxes) {
        OdGeExtents3d mapped(box.minPoint(), box.maxPoint());
        mapped.transformBy(toOverall);
        // Only x and y are to be compared between the two views, so the mapped depth is replaced
        // by the same -1 to 1 range the boxes have.
        mapped.set(OdGePoint3d(mapped.minPoint().x, mapped.minPoint().y, -1),
                   OdGePoint3d(mapped.maxPoint().x, mapped.maxPoint().y, 1));
        SCOPED_TRACE(box.minPoint().x);
        EXPECT_EQ(inner->cullingClassify(OdGsCullingBBox(box)), overall->cullingClassify(OdGsCullingBBox(mapped)));
        // The macro evaluates its arguments once, so the index moves on by one for each box.
        EXPECT_EQ(inner->cullingClassify(OdGsCullingBBox(box)), want[i++]);
    }
    EXPECT_TRUE(inner->flags() & kCullingSetUp);
}

TEST_F(CullingFixture, AZeroWidthViewKeepsItsVolume)
{
    device->setFlags(OdGsBaseVectorizeDevice::kCulls);
    TestViewPtr overall = newView(OdGsClientViewInfo::kOverallView, {OdGePoint2d(0, 100), OdGePoint2d(200, 0)},
                                  OdGePoint3d(100, 50, 0), 200, 100);
    overall->setUpCulling();
    TestViewPtr inner = newView(OdGsClientViewInfo::kInsideOverallView, {OdGePoint2d(0, 100), OdGePoint2d(200, 0)},
                                OdGePoint3d(0, 0, 0), 10, 10);
    OdGsCullingVolume* pBefore = inner->cullingVolume();
    ASSERT_NE(pBefore, nullptr);
    // Clears the flag first, so finding it set below proves that setViewport went through the
    // culling setup again.
    inner->setFlags(inner->flags() & ~kCullingSetUp);
    // Both corners have x 0.5, which leaves no width to build a volume from; the earlier object
    // must stay, not just an equal one.
    inner->setViewport(OdGePoint2d(0.5, 0.2), OdGePoint2d(0.5, 0.6));
    EXPECT_EQ(inner->cullingVolume(), pBefore);
    EXPECT_TRUE(inner->flags() & kCullingSetUp);
}

class PropertiesFixture : public GsViewTest {
protected:
    void SetUp() override
    {
        GsViewTest::SetUp();
        lookDown(60);
    }
    // The context is a member of this fixture and is destroyed before the base fixture's view, so
    // the view has to let go of it first.
    void TearDown() override { view->setUserGiContext(nullptr); }

    OdStaticRxObject<TestOpeningContext> context;
};

TEST_F(PropertiesFixture, SettingTheCurrentContextStillInvalidates)
{
    view->setUserGiContext(&context);
    makeValid();
    // Passing the same pointer again is not treated as a no-op.
    view->setUserGiContext(&context);
    EXPECT_TRUE(view->flags() & kInvalid);
    EXPECT_EQ(view->userGiContext(), &context);
}

TEST_F(PropertiesFixture, DeviationsArePowersOfTwo)
{
    view->setUserGiContext(&context);
    ASSERT_NEAR(view->deviation(0, OdGePoint3d::kOrigin), 0.3, 1e-12);
    view->computeDeviations();
    // The computed 0.3 lies between the powers 0.25 and 0.5, and the lower one is stored. Passing
    // false below returns that stored value, while true gives the unrounded 0.3.
    EXPECT_EQ(view->storedDeviation(0), 0.25);
    EXPECT_EQ(view->deviation(3, OdGePoint3d::kOrigin, false), 0.25);
    EXPECT_NEAR(view->deviation(3, OdGePoint3d::kOrigin, true), 0.3, 1e-12);
    EXPECT_NEAR(view->linetypeGenerationThreshold(), 0.3 * 60.0 / 100.0, 1e-12);
}

TEST_F(PropertiesFixture, ScaleMultipliersInvalidateOnlyWhenChanged)
{
    // A new view already has both multipliers at 1.0, so these calls change nothing.
    view->setAlternateScaleMultiplier(1.0);
    view->setLinetypeScaleMultiplier(1.0);
    EXPECT_EQ(view->flags() & kInvalid, 0u);
    view->setLinetypeScaleMultiplier(2.0);
    EXPECT_TRUE(view->flags() & kInvalid);
    EXPECT_EQ(view->linetypeScaleMultiplier(), 2.0);
}

// Counts its living instances in an int owned by the test, which must outlive them. clone goes
// through the same constructor, so copies are counted too.
class CountedBoundary : public OdGiAbstractClipBoundary {
public:
    explicit CountedBoundary(int* pLive) : m_pLive(pLive) { ++*m_pLive; }
    ~CountedBoundary() override { --*m_pLive; }
    OdGiAbstractClipBoundary* clone() const override { return new CountedBoundary(m_pLive); }

private:
    int* m_pLive;
};

TEST_F(PropertiesFixture, TheStoredClipBoundaryIsACopyWithoutItsBoundaryDrawn)
{
    int live = 0;
    {
        OdGsClipBoundaryRecord record;
        record.points.append(OdGePoint2d(1, 2));
        record.bDrawBoundary = true;
        record.frontClipZ = 3.0;
        CountedBoundary boundary(&live);
        view->setViewClipBoundary(&record, &boundary);
        EXPECT_EQ(view->flags() & kInvalid, 0u);
        OdGiAbstractClipBoundary* pStored = nullptr;
        OdGsClipBoundaryRecord* pCopy = view->viewClipBoundary(&pStored);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_NE(pCopy, &record);
        EXPECT_FALSE(pCopy->bDrawBoundary);
        EXPECT_TRUE(record.bDrawBoundary);
        EXPECT_EQ(pCopy->frontClipZ, 3.0);
        EXPECT_EQ(pCopy->points.size(), 1u);
        ASSERT_NE(pStored, nullptr);
        EXPECT_NE(pStored, &boundary);
        // One is the local boundary, the other the clone held by the view.
        EXPECT_EQ(live, 2);
    }
    // The locals are gone by now and only the view's clone is left; passing null must delete it,
    // bringing the count to 0.
    view->setViewClipBoundary(nullptr, nullptr);
    EXPECT_EQ(view->viewClipBoundary(nullptr), nullptr);
    EXPECT_EQ(live, 0);
    EXPECT_EQ(view->flags() & kInvalid, 0u);
}

// A property root of another class, answering itself for the visual-style kind.
class ForeignProperties : public OdGsProperties {
public:
    OdInt32 propertiesType() const override { return kVisualStyle; }
    // Ignores the requested type, so a lookup succeeds but yields an object of the wrong class.
    OdSmartPtr<OdGsProperties> propertiesForType(OdInt32) const override
    {
        return OdSmartPtr<OdGsProperties>(const_cast<ForeignProperties*>(this));
    }
    void update(const OdGiDrawable*, OdGsView*, OdUInt32) override {}
    void display(OdRxObject*, OdGsBackgroundCallback*, OdUInt32) override {}
};

TEST_F(PropertiesFixture, VisualStyleNeedsVisualStyleProperties)
{
    // Without any properties the call is silently ignored; it throws only when properties are
    // found but are of another class.
    view->setVisualStyle(testId(1));
    EXPECT_EQ(view->visualStyleId(), nullptr);
    OdStaticRxObject<ForeignProperties> foreign;
    view->setViewProperties(&foreign);
    EXPECT_EQ(odErrorCodeOf([&] { view->setVisualStyle(testId(1)); }), eNotThatKindOfClass);
    OdSmartPtr<OdGsVisualStyleProperties> props = OdRxObjectImpl<OdGsVisualStyleProperties>::createObject();
    view->setViewProperties(props.get());
    view->setVisualStyle(testId(1));
    EXPECT_EQ(view->visualStyleId(), testId(1));
    view->setViewProperties(nullptr);
}

}  // namespace
