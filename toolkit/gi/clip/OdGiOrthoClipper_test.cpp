/*
 * Checks which path geometry takes through the clipper and what comes out at its destination.
 * Entry points act as sources and a recording sink as the destination, so a test sets a boundary,
 * links an entry point, draws through it and compares the recorded calls. Since the result often
 * looks the same on both paths, a deviation that counts its requests shows whether the prism
 * intersector took part. The last two tests stand apart: one calls the rectangle check directly,
 * the other creates clippers while an inner class is unregistered.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/clip/OdGiOrthoClipperImpl.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/ClipNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds the clipper with the things it points to: sink, context and deviation are members, so they
// outlive the clipper, which TearDown releases explicitly.
class OrthoClipper : public ClipNodeClassesFixture {
protected:
    // The base comes first because createObject needs the inner node classes registered. The
    // destination is connected before a test sets a boundary, as set hands it on to the inner
    // nodes.
    void SetUp() override
    {
        ClipNodeClassesFixture::SetUp();
        pClipper = OdGiOrthoClipper::createObject();
        pClipper->output().setDestGeometry(sink);
        context.traits().setContext(&giContext);
        pClipper->setDrawContext(&context);
        pClipper->setDeviation(&counter);
    }
    void TearDown() override
    {
        // The entry points outlive the clipper, so they are unlinked while it still exists.
        for (OdGiConveyorEntryPoint* pEntry : linked)
            pClipper->input().removeSourceNode(*pEntry);
        pClipper.release();
        ClipNodeClassesFixture::TearDown();
    }
    OdGiOrthoClipperImpl& impl() { return static_cast<OdGiOrthoClipperImpl&>(*pClipper); }
    void link(OdGiConveyorEntryPoint& entryPoint)
    {
        pClipper->input().addSourceNode(entryPoint);
        linked.push_back(&entryPoint);
    }
    void setCorners(double x0, double y0, double x1, double y1)
    {
        const OdGePoint2d corners[2] = {OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)};
        pClipper->set(2, corners, false, 0.0, false, 0.0);
    }
    void setLimits(bool clipLower, double lower, bool clipUpper, double upper)
    {
        pClipper->set(0, nullptr, clipLower, lower, clipUpper, upper);
    }
    void circleAt(double x, double y, double z = 0.0)
    {
        entry.geometry().circleProc(OdGePoint3d(x, y, z), 1.0, OdGeVector3d::kZAxis, nullptr);
    }
    void segment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        const OdGePoint3d pts[2] = {a, b};
        entry.geometry().polylineProc(2, pts, nullptr, nullptr, -1);
    }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& c : sink.calls)
            result.push_back(c.name);
        return result;
    }
    // The implementation has more than one base, so the cast picks the geometry part; that is the
    // address a source holds as its destination.
    OdGiConveyorGeometry* clipperGeometry() { return &static_cast<OdGiConveyorGeometry&>(impl()); }

    RecordingConveyorGeometry sink;
    OdGiConveyorEntryPoint entry;
    OdGiConveyorEntryPoint later;
    std::vector<OdGiConveyorEntryPoint*> linked;
    OdGiOrthoClipperPtr pClipper;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
    CountingDeviation counter;
};

TEST_F(OrthoClipper, NothingToClipLeavesItOutOfTheChain)
{
    link(entry);
    EXPECT_EQ(&entry.destGeometry(), &sink);
    // A set with neither points nor limits still runs the rewiring, yet must leave linked and
    // later sources on the sink.
    setLimits(false, 0.0, false, 0.0);
    link(later);
    EXPECT_EQ(&entry.destGeometry(), &sink);
    EXPECT_EQ(&later.destGeometry(), &sink);
    EXPECT_FALSE(impl().isActive());
}

TEST_F(OrthoClipper, UpperLimitAloneSortsByZ)
{
    link(entry);
    setLimits(false, 0.0, true, 5.0);
    EXPECT_TRUE(impl().isActive());
    EXPECT_EQ(&entry.destGeometry(), clipperGeometry());
    OdGeExtents2d box;
    // Both flags start opposite to the expected values, so the checks fail unless get really
    // writes them.
    bool clipLower = true;
    bool clipUpper = false;
    double lower = 0.0;
    double upper = 0.0;
    impl().spatialFilter().get(box, clipLower, lower, clipUpper, upper);
    EXPECT_FALSE(box.isValidExtents());
    EXPECT_FALSE(clipLower);
    EXPECT_TRUE(clipUpper);

    // The circle is flat at its z: at 10 it lies above the limit of 5 and is dropped, at 1 it
    // passes whole.
    circleAt(0, 0, 10.0);
    EXPECT_TRUE(sink.calls.empty());
    circleAt(0, 0, 1.0);
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
    sink.calls.clear();
    segment(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 10));
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(0, 0, 5)));
}

TEST_F(OrthoClipper, InsideARectangleSkipsThePrismIntersector)
{
    setCorners(0, 0, 10, 10);
    link(entry);
    EXPECT_TRUE(impl().boundaryIsRect());
    EXPECT_EQ(&impl().spatialFilter().output().destGeometry(), &sink);
    circleAt(5, 5);
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
    // No deviation was asked for, so the circle went from the filter directly to the sink. The
    // next one spans x from 9 to 11, crosses the edge at 10 and arrives as polylines.
    EXPECT_EQ(counter.asked, 0);
    sink.calls.clear();
    circleAt(10, 5);
    ASSERT_FALSE(sink.calls.empty());
    for (const auto& call : sink.calls)
        EXPECT_EQ(call.name, "polylineProc");
    EXPECT_GT(counter.asked, 0);
}

TEST_F(OrthoClipper, InsideADiamondPassesThePrismIntersector)
{
    OdArray<OdGePoint2d> diamond;
    diamond.append(OdGePoint2d(5, 0));
    diamond.append(OdGePoint2d(10, 5));
    diamond.append(OdGePoint2d(5, 10));
    diamond.append(OdGePoint2d(0, 5));
    pClipper->set(diamond, false, 0.0, false, 0.0);
    link(entry);
    EXPECT_FALSE(impl().boundaryIsRect());
    // The filter's box runs from (0,0) to (10,10) and reports the circle as inside. The circle
    // also clears the diamond's edges, about 3.5 from its centre, so it comes out unchanged and
    // only the counter reveals the extra pass.
    circleAt(5, 5);
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
    EXPECT_GT(counter.asked, 0);
}

TEST_F(OrthoClipper, CornersInAnyOrderMakeTheRectangle)
{
    // Upper left, then lower right: the same rectangle, nothing is lost.
    setCorners(0, 10, 10, 0);
    link(entry);
    EXPECT_FALSE(impl().allClipped());
    EXPECT_TRUE(impl().boundaryIsRect());
    circleAt(5, 5);
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
    sink.calls.clear();
    // Starts at x -5, outside the left edge, so the first point must be moved to x 0 while the
    // second stays.
    segment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(5, 5, 0)));
}

// A lower limit of 5 above an upper limit of 1 leaves no room. The calls cover both groups:
// polyline and xline go to the prism intersector, circle and points to the filter.
TEST_F(OrthoClipper, CrossedLimitsLetOnlyExtentsAndBoundaryInfoThrough)
{
    setLimits(true, 5.0, true, 1.0);
    link(entry);
    EXPECT_TRUE(impl().allClipped());
    segment(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 0, 3));
    circleAt(0, 0, 3);
    entry.geometry().xlineProc(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 0, 3));
    const OdGePoint3d dots[1] = {OdGePoint3d(0, 0, 3)};
    entry.geometry().polypointProc(1, dots, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(sink.calls.empty());

    const OdGePoint3d box[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    entry.geometry().extentsProc(box, false);
    // Starts with a bit outside 0x18, to show that the caller's flags are kept: 1 | 0x18 is 0x19.
    OdUInt32 flags = 1;
    entry.geometry().boundaryInfoProc(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), flags);
    EXPECT_EQ(names(), (std::vector<std::string>{"extentsProc", "boundaryInfoProc"}));
    EXPECT_EQ(flags, 0x19u);

    // A later set with room between the limits lets geometry through again.
    sink.calls.clear();
    setLimits(true, 1.0, true, 5.0);
    EXPECT_FALSE(impl().allClipped());
    segment(OdGePoint3d(0, 0, 3), OdGePoint3d(1, 0, 3));
    EXPECT_EQ(names(), std::vector<std::string>{"polylineProc"});
}

TEST_F(OrthoClipper, NurbsAreMeasuredOnlyWhenTheContextBreaksThem)
{
    setCorners(0, 0, 10, 10);
    link(entry);
    // Degree 1 with two control points needs 2 + 1 + 1 = 4 knots; the curve is a straight line
    // from (2,5) to (8,5).
    const double knotValues[4] = {0, 0, 1, 1};
    OdGeKnotArray knots;
    knots.set(4, knotValues, 1e-9);
    OdArray<OdGePoint3d> cps;
    cps.append(OdGePoint3d(2, 5, 0));
    cps.append(OdGePoint3d(8, 5, 0));
    const OdGeNurbCurve3d inside(1, knots, cps, OdArray<double>(), false);

    // Without the bit the curve is cut by the prism intersector even though it
    // lies wholly inside.
    entry.geometry().nurbsProc(inside);
    EXPECT_EQ(names(), std::vector<std::string>{"nurbsProc"});
    EXPECT_GT(counter.asked, 0);

    sink.calls.clear();
    counter.asked = 0;
    // This is the bit nurbsProc asks the filter about. The counter was reset above, so 0 now means
    // the prism intersector was not used.
    context.flags = 2;
    entry.geometry().nurbsProc(inside);
    EXPECT_EQ(names(), std::vector<std::string>{"nurbsProc"});
    EXPECT_EQ(counter.asked, 0);
}

TEST_F(OrthoClipper, AnswersQueriesItselfWhateverLiesBehind)
{
    setCorners(0, 0, 10, 10);
    link(entry);
    // The sink would answer 7 and true, so getting 0 and false proves that the queries are not
    // forwarded.
    sink.processingKind = 7;
    sink.boundedBlockAnswer = true;
    EXPECT_EQ(entry.geometry().processingKindQuery(), 0u);
    const OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    EXPECT_FALSE(entry.geometry().boundedBlockProc(1, OdGePoint3d(0, 0, 0), &block));
}

TEST_F(OrthoClipper, OnePointIsRefusedAndChangesNothing)
{
    setCorners(0, 0, 10, 10);
    link(entry);
    const OdGePoint2d single(3, 3);
    // The refused call brings limits the current boundary lacks. Had any of them been taken over,
    // the flags read back below would not be false.
    EXPECT_EQ(odErrorCodeOf([&] { pClipper->set(1, &single, true, 0.0, true, 1.0); }), eInvalidInput);
    OdArray<OdGePoint2d> single2;
    single2.append(single);
    EXPECT_EQ(odErrorCodeOf([&] { pClipper->set(single2, false, 0.0, false, 0.0); }), eInvalidInput);

    OdArray<OdGePoint2d> points;
    bool clipLower = true;
    bool clipUpper = true;
    double lower = 0.0;
    double upper = 0.0;
    pClipper->get(points, clipLower, lower, clipUpper, upper);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1], OdGePoint2d(10, 10));
    EXPECT_FALSE(clipLower);
    EXPECT_FALSE(clipUpper);
    EXPECT_TRUE(impl().boundaryIsRect());
    circleAt(5, 5);
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
}

TEST_F(OrthoClipper, SetDestGeometryFollowsTheRectangleShortcut)
{
    setCorners(0, 0, 10, 10);
    link(entry);
    RecordingConveyorGeometry other;
    pClipper->output().setDestGeometry(other);
    // The first circle takes the filter's direct output and the second the prism intersector's, so
    // both inner nodes must have received the new destination.
    circleAt(5, 5);
    circleAt(10, 5);
    EXPECT_TRUE(sink.calls.empty());
    ASSERT_FALSE(other.calls.empty());
    EXPECT_EQ(other.calls.front().name, "circleProc");
    // Without relinking: the destination moves, the sources stay where they were.
    RecordingConveyorGeometry third;
    pClipper->assignDestGeometry(&third);
    EXPECT_EQ(&entry.destGeometry(), clipperGeometry());
    circleAt(5, 5);
    EXPECT_EQ(third.calls.size(), 1u);
}

struct RectCase {
    const char* name;
    std::vector<OdGePoint2d> points;
    bool want;
};

TEST(OrthoClipperRectangle, RecognisesAxisAlignedRectanglesOnly)
{
    // In the zero-length case the second edge is (0,0) minus (10,5), that is (-10,-5), which is
    // parallel to neither axis. The empty case passes count 0, so its data pointer is not read.
    const RectCase cases[] = {
        {"two corners", {{0, 0}, {10, 10}}, true},
        {"two corners reversed", {{10, 10}, {0, 0}}, true},
        {"four corners starting along x", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, true},
        {"four corners starting along y", {{0, 0}, {0, 5}, {10, 5}, {10, 0}}, true},
        {"diamond", {{5, 0}, {10, 5}, {5, 10}, {0, 5}}, false},
        {"a zero-length edge", {{0, 0}, {0, 0}, {10, 5}, {0, 5}}, false},
        {"three points", {{0, 0}, {10, 0}, {10, 5}}, false},
        {"five points, the first repeated", {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}}, false},
        {"none", {}, false},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(OdGiOrthoClipperImpl::isAxisAlignedRectangle(OdUInt32(c.points.size()), c.points.data()), c.want);
    }
}

TEST_F(ClipNodeClassesFixture, ClipperNeedsItsInnerClasses)
{
    // Each class is registered again before the next step, so a failure can be put down to one
    // missing class, and the final creation shows that both are back.
    OdGiOrthoPrismIntersector::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiOrthoClipper::createObject(); }), eNotInitializedYet);
    OdGiOrthoPrismIntersector::rxInit();
    OdGiSpatialFilter::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiOrthoClipper::createObject(); }), eNotInitializedYet);
    OdGiSpatialFilter::rxInit();
    EXPECT_TRUE(OdGiOrthoClipper::createObject().get() != nullptr);
}

} // namespace
