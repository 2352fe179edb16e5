/*
 * Drives a selection processor through its conveyor input and checks what a recording reactor
 * hears. The fixture links a connector to the processor, so geometry sent to the connector's
 * destination is tested against the area last given to select(). The tests open a local drawable
 * description on the shared context, send lines or triangles, then read the flags left in the
 * description or the records in the reactor. Window and shaded point selections report only on a
 * call of checkDrawable(), while crossing and fence selections report during the drawing itself.
 */
#include "gi/clip/OdGiSelectProc.h"
#include "gi/clip/OdGiSelectProcImpl.h"

#include "ge/OdGeBoundBlock3d.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingSelectionReactor.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestViewport.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Stand-ins for drawables: the processor only compares and passes them on.
const OdGiDrawable* const kNear = reinterpret_cast<const OdGiDrawable*>(0x1000);
const OdGiDrawable* const kFar = reinterpret_cast<const OdGiDrawable*>(0x2000);

// Two opposite corners are enough for a window or crossing: set() makes four points of them, as
// get() shows in BadInputChangesNothing.
const OdGePoint2d kWindowCorners[2] = {OdGePoint2d(0, 0), OdGePoint2d(10, 10)};
// Face list of one triangle: the vertex count 3, then the indices 0, 1 and 2, hence the list size
// 4 in triangle().
const OdInt32 kTriangleFaces[4] = {3, 0, 1, 2};

class OdGiSelectProcTest : public GiNodeClassesFixture {
protected:
    // The class is registered before createObject() needs it, and the view goes into the context
    // before select() hands it over, since setDrawContext() refuses a context without one.
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        OdGiSelectProc::rxInit();
        m_context.pView = &m_view;
        m_context.pViewport = &m_viewport;
        m_pProc = OdGiSelectProc::createObject();
        m_pProc->input().addSourceNode(m_entry);
    }
    // Undoes SetUp() in reverse: the source is unlinked while the processor exists, and the
    // processor is released before its class is unregistered.
    void TearDown() override
    {
        m_pProc->input().removeSourceNode(m_entry);
        m_pProc.release();
        OdGiSelectProc::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    OdGiSelectProcImpl& impl() { return static_cast<OdGiSelectProcImpl&>(*m_pProc); }
    OdGiConveyorGeometry& geometry() { return m_entry.destGeometry(); }
    // Sets the area in a view of the given render mode; forgets the probe.
    bool select(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdInt32 renderMode = 0)
    {
        // Must precede set(): the render mode decides what becomes of a point pick. With mode 0 it
        // turns into a crossing, with mode 2 it stays a point pick.
        m_view.renderMode = renderMode;
        m_pProc->setDrawContext(&m_context);
        // set() probes the reactor and returns whether it takes paths. The records are cleared
        // afterwards so that tests count only their own geometry; the reactor's prepared answers
        // are left alone.
        const bool takesPaths = m_pProc->set(points, count, mode, &m_reactor);
        m_reactor.hits.clear();
        m_reactor.descs.clear();
        return takesPaths;
    }
    void line(const OdGePoint3d& from, const OdGePoint3d& to)
    {
        const OdGePoint3d points[2] = {from, to};
        geometry().polylineProc(2, points, nullptr, nullptr, -1);
    }
    void triangle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
    {
        const OdGePoint3d vertices[3] = {a, b, c};
        geometry().shellProc(3, vertices, 4, kTriangleFaces, nullptr, nullptr, nullptr);
    }

    // The view and viewport live in the fixture, so the plain pointers that SetUp() puts into the
    // context hold for the whole test.
    OdStaticRxObject<TestGsView> m_view;
    OdStaticRxObject<TestViewport> m_viewport;
    TestDrawContext m_context;
    RecordingSelectionReactor m_reactor;
    OdGiSelectProcPtr m_pProc;
    OdGiConveyorConnector m_entry;
};

// The flags expected once a window has tested a primitive that lies inside: tested, but not done,
// because the report is still to come.
constexpr OdUInt32 kTestedBoth =
    OdGiDrawableDesc::kSelectionTested | OdGiDrawableDesc::kSelectionTestedSinceCheck;

TEST_F(OdGiSelectProcTest, AWindowTakesWhatLiesWhollyInside)
{
    select(kWindowCorners, 2, OdGiSelectProc::kWindow);
    {
        OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
        desc.pDrawable = kNear;
        triangle(OdGePoint3d(1, 1, 0), OdGePoint3d(9, 1, 0), OdGePoint3d(1, 9, 0));
        EXPECT_EQ(desc.selectionFlags, kTestedBoth);
        EXPECT_TRUE(m_reactor.hits.empty());
        // A later primitive of the same drawable could still leave the window, so the hit is held
        // back until this call closes the drawable.
        m_pProc->checkDrawable(1);
        ASSERT_EQ(m_reactor.hits.size(), 1u);
        EXPECT_EQ(m_reactor.hits[0].pDrawable, kNear);
    }
    m_reactor.hits.clear();
    // A new description starts with clear flags, so nothing carries over from the triangle's
    // drawable.
    OdGiLocalDrawableDesc crossing(m_context.pDrawableDescs);
    line(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0));
    // The line runs to x = 15, past the window's side at x = 10. Its drawable is marked tested all
    // the same; only the missing hit below tells that it was not selected.
    EXPECT_EQ(crossing.selectionFlags & 0x6u, 0x6u);
    m_pProc->checkDrawable(1);
    EXPECT_TRUE(m_reactor.hits.empty());
}

TEST_F(OdGiSelectProcTest, ACrossingReportsAtOnceWhatTouchesTheArea)
{
    select(kWindowCorners, 2, OdGiSelectProc::kCrossing);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    desc.pDrawable = kNear;
    // Starts inside at (5, 5) and leaves through x = 10. For a crossing one touching primitive
    // settles the matter, so no checkDrawable() is needed before the hit.
    line(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0));
    ASSERT_EQ(m_reactor.hits.size(), 1u);
    EXPECT_EQ(m_reactor.hits[0].pDrawable, kNear);
    // An unfilled closed outline around the whole area: no edge crosses, its first point is outside.
    const OdGePoint3d around[5] = {OdGePoint3d(-5, -5, 0), OdGePoint3d(15, -5, 0), OdGePoint3d(15, 15, 0),
                                   OdGePoint3d(-5, 15, 0), OdGePoint3d(-5, -5, 0)};
    geometry().polylineProc(5, around, nullptr, nullptr, -1);
    // Still the single hit of the line above, as the records were not cleared in between.
    EXPECT_EQ(m_reactor.hits.size(), 1u);
    // A reactor that does not take paths hears of the description.
    m_reactor.answers = {OdGsSelectionReactor::kNotTakingPaths};
    line(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    ASSERT_EQ(m_reactor.descs.size(), 1u);
    EXPECT_EQ(m_reactor.descs[0], kNear);
}

TEST_F(OdGiSelectProcTest, AFenceTestsItsSegmentsOnly)
{
    // Three points give two segments, along y = 0 and along x = 10. A closing edge would be the
    // diagonal y = x, which the first line below meets at (3, 3) without touching either segment.
    const OdGePoint2d fence[3] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10)};
    select(fence, 3, OdGiSelectProc::kFence);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    // Crosses only where a closing edge would run, and starts inside the fence's triangle.
    line(OdGePoint3d(2, 4, 0), OdGePoint3d(4, 2, 0));
    EXPECT_TRUE(m_reactor.hits.empty());
    // Cuts the first segment at (5, 0).
    line(OdGePoint3d(5, -1, 0), OdGePoint3d(5, 1, 0));
    EXPECT_EQ(m_reactor.hits.size(), 1u);
    OdArray<OdGePoint2d> points;
    OdInt32 mode = -1;
    m_pProc->get(points, mode);
    // A fence keeps its points as given, unlike a pair of window corners.
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(mode, OdGiSelectProc::kFence);
}

TEST_F(OdGiSelectProcTest, APointPickInAPlainViewWorksAsACrossing)
{
    const OdGePoint2d pick[2] = {OdGePoint2d(4, 4), OdGePoint2d(6, 6)};
    select(pick, 2, OdGiSelectProc::kPoint, 0);
    OdArray<OdGePoint2d> points;
    OdInt32 mode = -1;
    m_pProc->get(points, mode);
    EXPECT_EQ(mode, OdGiSelectProc::kCrossing);
    EXPECT_EQ(points.size(), 4u);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    // Both ends lie outside the square from 4 to 6, so the hit comes from passing through it at y
    // = 5.
    line(OdGePoint3d(0, 5, 0), OdGePoint3d(10, 5, 0));
    EXPECT_EQ(m_reactor.hits.size(), 1u);
}

TEST_F(OdGiSelectProcTest, APointPickInAShadedViewReportsNearestFirstWhenAsked)
{
    const OdGePoint2d pick[2] = {OdGePoint2d(0.5, 0.5), OdGePoint2d(1.5, 1.5)};
    // The second pass reuses the processor and the reactor, so it also depends on select()
    // clearing the records and on the hit list having been emptied by the first.
    for (bool stopAtFirst : {false, true}) {
        SCOPED_TRACE(stopAtFirst);
        select(pick, 2, OdGiSelectProc::kPoint, 2);
        OdArray<OdGePoint2d> points;
        OdInt32 mode = -1;
        m_pProc->get(points, mode);
        EXPECT_EQ(mode, OdGiSelectProc::kPoint);
        {
            OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
            desc.pDrawable = kNear;
            triangle(OdGePoint3d(0, 0, 1), OdGePoint3d(10, 0, 1), OdGePoint3d(0, 10, 1));
        }
        {
            OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
            desc.pDrawable = kFar;
            triangle(OdGePoint3d(0, 0, 5), OdGePoint3d(10, 0, 5), OdGePoint3d(0, 10, 5));
            // In this mode the call with 1 reports nothing. Hits of both drawables wait for the
            // call with -1, because their order is known only when all have been drawn.
            m_pProc->checkDrawable(1);
        }
        EXPECT_TRUE(m_reactor.hits.empty());
        if (stopAtFirst)
            m_reactor.answers = {OdGsSelectionReactor::kStopSelection};
        // The stop answer is prepared just before this call, so it meets the first hit reported
        // and the second is never sent.
        m_pProc->checkDrawable(-1);
        ASSERT_EQ(m_reactor.hits.size(), stopAtFirst ? 1u : 2u);
        // The greater z comes first: kFar was drawn at z = 5 and kNear at z = 1, so the names of
        // the constants do not give the order.
        EXPECT_EQ(m_reactor.hits[0].pDrawable, kFar);
        if (!stopAtFirst) {
            EXPECT_EQ(m_reactor.hits[1].pDrawable, kNear);
        }
        // The stored hits are dropped even when the reactor stops the selection early.
        EXPECT_TRUE(impl().hits().empty());
    }
}

TEST_F(OdGiSelectProcTest, ATriangleUnderThePickRecordsTheDepthOfItsPlane)
{
    const OdGePoint2d pick[2] = {OdGePoint2d(0.5, 0.5), OdGePoint2d(1.5, 1.5)};
    select(pick, 2, OdGiSelectProc::kPoint, 2);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    // Vertices and edges all miss the pick square from 0.5 to 1.5, which lies in the triangle's
    // interior. Only the face can be hit, and its plane gives z = 1 for both depths.
    triangle(OdGePoint3d(0, 0, 1), OdGePoint3d(10, 0, 1), OdGePoint3d(0, 10, 1));
    const OdGiSelectProcImpl::HitRecord& hit = impl().currentHit();
    ASSERT_NE(hit.path, nullptr);
    EXPECT_DOUBLE_EQ(hit.minDepth, 1.0);
    EXPECT_DOUBLE_EQ(hit.maxDepth, 1.0);
    EXPECT_EQ(hit.flags, OdUInt32(OdGiSelectProcImpl::kMinDepthSet | OdGiSelectProcImpl::kMaxDepthSet |
                                  OdGiSelectProcImpl::kFaceHit));
}

TEST_F(OdGiSelectProcTest, BlocksOutsideTheAreaNeedNotBeSent)
{
    select(kWindowCorners, 2, OdGiSelectProc::kCrossing);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    const OdGeBoundBlock3d left(OdGePoint3d(-20, 2, 0), OdGePoint3d(-10, 8, 0));
    const OdGeBoundBlock3d across(OdGePoint3d(-5, 2, 0), OdGePoint3d(5, 8, 0));
    // True tells the source that it may skip the block: this one ends at x = -10, left of the
    // area. The next reaches from -5 to 5 and overlaps it, so its contents must be sent.
    EXPECT_TRUE(geometry().boundedBlockProc(0, OdGePoint3d(), &left));
    EXPECT_FALSE(geometry().boundedBlockProc(0, OdGePoint3d(), &across));
    EXPECT_EQ(geometry().processingKindQuery(), 2u);
    // Asking about a block is no hit, even when the block overlaps the area.
    EXPECT_TRUE(m_reactor.hits.empty());
}

TEST_F(OdGiSelectProcTest, AReactorThatTakesNoPathsHasWindowHitsMarkedDone)
{
    // Has to be set before select(), whose result comes from the probe made inside set().
    m_reactor.answers = {OdGsSelectionReactor::kNotTakingPaths};
    EXPECT_FALSE(select(kWindowCorners, 2, OdGiSelectProc::kWindow));
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    line(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0));
    EXPECT_EQ(desc.selectionFlags & 0x7u, 0x7u);
}

TEST_F(OdGiSelectProcTest, BadInputChangesNothing)
{
    select(kWindowCorners, 2, OdGiSelectProc::kWindow);
    const OdGePoint2d three[3] = {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(1, 1)};
    EXPECT_EQ(odErrorCodeOf([&] { m_pProc->set(three, -1, OdGiSelectProc::kFence, &m_reactor); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { m_pProc->set(nullptr, 3, OdGiSelectProc::kFence, &m_reactor); }), eInvalidInput);
    OdArray<OdGePoint2d> points;
    OdInt32 mode = -1;
    m_pProc->get(points, mode);
    // Both refused calls left the area alone: these are the four points of the window set at the
    // start.
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(mode, OdGiSelectProc::kWindow);

    // A context without a view is refused and the previous one stays.
    TestDrawContext viewless;
    EXPECT_EQ(odErrorCodeOf([&] { m_pProc->setDrawContext(&viewless); }), eInvalidInput);
    OdGiLocalDrawableDesc desc(m_context.pDrawableDescs);
    line(OdGePoint3d(5, 5, 0), OdGePoint3d(15, 5, 0));
    // The description was opened on m_context, so its flags show that the processor still reads
    // that context after the refusal.
    EXPECT_EQ(desc.selectionFlags & 0x6u, 0x6u);

    // A reactor that throws during the probe counts as one that takes paths.
    m_reactor.bThrow = true;
    EXPECT_TRUE(m_pProc->set(kWindowCorners, 2, OdGiSelectProc::kCrossing, &m_reactor));
}

TEST_F(OdGiSelectProcTest, TheClassIsRegisteredOnce)
{
    EXPECT_EQ(odErrorCodeOf([] { OdGiSelectProc::rxInit(); }), eExtendedError);
    // The processor is unlinked and released first, so that no object of the class is left when it
    // is unregistered.
    m_pProc->input().removeSourceNode(m_entry);
    m_pProc.release();
    OdGiSelectProc::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiSelectProc::rxUninit(); }), eNotInitializedYet);
    // Restores what SetUp() had built, since TearDown() will unlink, release and unregister once
    // more.
    OdGiSelectProc::rxInit();
    m_pProc = OdGiSelectProc::createObject();
    m_pProc->input().addSourceNode(m_entry);
}

}  // namespace
