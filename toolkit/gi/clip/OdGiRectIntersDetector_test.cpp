/*
 * Drives the detector through its conveyor input and judges it by what reaches a recording sink:
 * an empty polyline counts as a report, a call with points as a clipped piece, silence as a miss.
 * The fixture links entry point, detector and sink, then sets the rectangle (0, 0) to (10, 10)
 * without depth limits. The sink's calls add up until cleared, so a count covers every draw since
 * the last clear.
 */
#include "gi/clip/OdGiRectIntersDetector.h"
#include "gi/clip/OdGiRectIntersDetectorImpl.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/ClipNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef std::vector<OdGePoint3d> DetectorPoints;

OdGePoint3d Pt(double x, double y, double z = 0.0)
{
    return OdGePoint3d(x, y, z);
}

class RectIntersDetector : public ClipNodeClassesFixture {
protected:
    void SetUp() override
    {
        ClipNodeClassesFixture::SetUp();
        OdGiRectIntersDetector::rxInit();
        context.traits().setContext(&giContext);
        pNode = OdGiRectIntersDetector::createObject();
        pNode->output().setDestGeometry(sink);
        pNode->setDrawContext(&context);
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pNode->setDeviation(deviations);
        pNode->input().addSourceNode(entry);
        setRect(0, 0, 10, 10);
    }
    void TearDown() override
    {
        // The entry point is a member and outlives the node, so it is unlinked first; the class is
        // unregistered only after the node is released.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiRectIntersDetector::rxUninit();
        ClipNodeClassesFixture::TearDown();
    }
    void setRect(double x0, double y0, double x1, double y1, bool clipLower = false, double lower = 0.0,
                 bool clipUpper = false, double upper = 0.0)
    {
        const OdGePoint2d corners[2] = {OdGePoint2d(x0, y0), OdGePoint2d(x1, y1)};
        pNode->setRectangle(corners, clipLower, lower, clipUpper, upper);
    }
    OdGiConveyorGeometry& geometry() { return entry.geometry(); }
    OdGiRectIntersDetectorImpl& impl() { return static_cast<OdGiRectIntersDetectorImpl&>(*pNode.get()); }
    void polyline(const DetectorPoints& points)
    {
        geometry().polylineProc(OdInt32(points.size()), points.data(), nullptr, nullptr, -1);
    }
    void polygon(const DetectorPoints& points) { geometry().polygonProc(OdInt32(points.size()), points.data(), nullptr, nullptr); }
    // Reports (empty polylines) and clipped pieces received.
    int reports() const
    {
        int n = 0;
        for (const auto& c : sink.calls)
            n += c.name == "polylineProc" && c.points.empty();
        return n;
    }
    int pieces() const
    {
        int n = 0;
        for (const auto& c : sink.calls)
            n += !c.points.empty();
        return n;
    }

    RecordingConveyorGeometry sink;
    OdGiConveyorEntryPoint entry;
    OdGiRectIntersDetectorPtr pNode;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};

struct OutlineCase {
    const char* name;
    DetectorPoints points;
    int reports;
    int pieces;
};

// Both diagonals join regions 16 and 22, so the table cannot tell them apart and the intersector
// decides. On the first x + y is 21, beyond the corner's 20; on the second it is 19, so the
// stretch from (9, 10) to (10, 9) is left as one piece.
const OutlineCase kOutlines[] = {
    {"a point inside", {Pt(5, 5)}, 1, 0},
    {"a point on the edge", {Pt(10, 5)}, 1, 0},
    {"a point outside", {Pt(10.5, 5)}, 0, 0},
    {"both ends left, below to above", {Pt(-5, -20), Pt(-1, 30)}, 0, 0},
    {"left to right within the y range", {Pt(-5, 5), Pt(15, 5)}, 1, 0},
    {"a diagonal passing outside the corner", {Pt(8, 13), Pt(13, 8)}, 0, 0},
    {"a diagonal cutting the corner", {Pt(8, 11), Pt(11, 8)}, 0, 1},
    {"an end inside", {Pt(5, 5), Pt(50, 50)}, 1, 0},
};

TEST_F(RectIntersDetector, OutlinesAreDecidedByRegionsOrClipped)
{
    for (const OutlineCase& c : kOutlines) {
        SCOPED_TRACE(c.name);
        sink.calls.clear();
        polyline(c.points);
        EXPECT_EQ(reports(), c.reports);
        EXPECT_EQ(pieces(), c.pieces);
    }
    // Without depth limits the z digit is 1, so (-5, 5) gives 0 + 3 + 1 = 4 and (15, 5) gives 18 +
    // 3 + 1 = 22.
    EXPECT_EQ(impl().region(Pt(-5, 5)), 4);
    EXPECT_EQ(impl().region(Pt(15, 5)), 22);
    EXPECT_EQ(impl().outcome(4, 22), OdGiRectIntersDetectorImpl::kMeets);
    EXPECT_EQ(impl().outcome(22, 4), OdGiRectIntersDetectorImpl::kMeets);
}

TEST_F(RectIntersDetector, ARegionTableEntryForEveryPair)
{
    int meets = 0;
    for (int a = 0; a < 27; ++a)
        for (int b = 0; b < 27; ++b) {
            EXPECT_EQ(impl().outcome(a, b), impl().outcome(b, a));
            meets += impl().outcome(a, b) == OdGiRectIntersDetectorImpl::kMeets;
        }
    // Pairs with an end inside (27 + 27 - 1), and the six straight passages
    // through the middle of a face pair, each in both orders.
    EXPECT_EQ(meets, 53 + 6);
    // A segment between the opposite corner regions 0 and 26 may or may not cross the inside; 0
    // and 1 are both below in x, so nothing between them can enter.
    EXPECT_EQ(impl().outcome(0, 26), OdGiRectIntersDetectorImpl::kUndecided);
    EXPECT_EQ(impl().outcome(0, 1), OdGiRectIntersDetectorImpl::kMisses);
}

TEST_F(RectIntersDetector, AClosedPolygonAroundTheRectangleIsReportedThroughTheSection)
{
    // Each edge has both ends beyond one side of the rectangle, so the outline misses it and only
    // the section test finds the covering area.
    polygon({Pt(-5, -5), Pt(15, -5), Pt(15, 15), Pt(-5, 15)});
    EXPECT_EQ(reports(), 1);
    sink.calls.clear();
    polygon({Pt(20, -5), Pt(35, -5), Pt(35, 15), Pt(20, 15)});
    EXPECT_EQ(sink.calls.size(), 0u);
}

TEST_F(RectIntersDetector, AFaceOverlappingOnlyInsideItsHoleIsNotReported)
{
    const DetectorPoints pts = {Pt(-20, -20), Pt(20, -20), Pt(20, 20), Pt(-20, 20),
                        Pt(-5, -5),   Pt(15, -5),  Pt(15, 15), Pt(-5, 15)};
    // A negative count starts a hole in the face before it: 4 outer vertices, then -4 for the hole
    // through vertices 4 to 7. That hole, from -5 to 15, encloses the whole rectangle.
    const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    context.traits().setFillType(1);
    geometry().shellProc(8, pts.data(), 10, faces, nullptr, nullptr, nullptr);
    EXPECT_EQ(sink.calls.size(), 0u);

    // The same face with a hole beside the rectangle covers it.
    const DetectorPoints beside = {Pt(-20, -20), Pt(20, -20), Pt(20, 20), Pt(-20, 20),
                           Pt(12, 12),   Pt(18, 12),  Pt(18, 18), Pt(12, 18)};
    geometry().shellProc(8, beside.data(), 10, faces, nullptr, nullptr, nullptr);
    EXPECT_EQ(reports(), 1);
}

TEST_F(RectIntersDetector, AWallSeenEdgeOnIsReportedThroughItsSpan)
{
    // The wall lies in the plane y = 5, parallel to z, and has no area in x and y. Its edges each
    // lie beyond one side of the prism, such as z = -10 below the limit -1, so none of them meets
    // it.
    setRect(0, 0, 10, 10, true, -1, true, 1);
    polygon({Pt(-5, 5, -10), Pt(15, 5, -10), Pt(15, 5, 10), Pt(-5, 5, 10)});
    EXPECT_EQ(reports(), 1);
    sink.calls.clear();
    polygon({Pt(-5, 15, -10), Pt(15, 15, -10), Pt(15, 15, 10), Pt(-5, 15, 10)});  // beside the rectangle
    EXPECT_EQ(sink.calls.size(), 0u);
}

TEST_F(RectIntersDetector, EqualCornersAndNoLimitsTakeTheDetectorOutOfTheChain)
{
    // This setting makes the detector inactive, so even a line far outside must arrive with both
    // its points.
    setRect(3, 3, 3, 3);
    polyline({Pt(50, 50), Pt(60, 60)});
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.calls[0].points.size(), 2u);
    setRect(0, 0, 10, 10);
    sink.calls.clear();
    polyline({Pt(50, 50), Pt(60, 60)});
    EXPECT_TRUE(sink.calls.empty());
}

TEST_F(RectIntersDetector, AnImageCoversItsPixelsFromItsOrigin)
{
    OdSmartPtr<TestRasterImage> pImage = makeTestImage<TestRasterImage>(1u, 1u, 8u);
    const auto drawImage = [&] {
        geometry().rasterImageProc(Pt(0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), pImage.get(), nullptr, 0,
                                   false, 50, 50, 0);
    };
    // The image spans 0 to 1. Were its pixel centred on the origin it would span -0.5 to 0.5, miss
    // this rectangle and meet the one from -0.4 to -0.1.
    setRect(0.6, 0.6, 0.9, 0.9);
    drawImage();
    EXPECT_EQ(reports(), 1);
    sink.calls.clear();
    setRect(-0.4, -0.4, -0.1, -0.1);
    drawImage();
    EXPECT_EQ(sink.calls.size(), 0u);
}

TEST_F(RectIntersDetector, ADoneDrawableStopsTheClipping)
{
    const DetectorPoints corners = {Pt(8, 11), Pt(11, 8), Pt(8, 11.5), Pt(11.5, 8)};
    geometry().polylineProc(2, corners.data(), nullptr, nullptr, -1);
    geometry().polylineProc(2, corners.data() + 2, nullptr, nullptr, -1);
    EXPECT_EQ(pieces(), 2);

    sink.calls.clear();
    const DetectorPoints zigzag = {Pt(8, 11), Pt(11, 8), Pt(8, 11.5)};
    // The description joins the context's chain, where the detector finds the done flag. The flag
    // takes effect after the first segment has been clipped, so one piece remains of two.
    OdGiLocalDrawableDesc desc(context.pDrawableDescs);
    polyline(zigzag);
    EXPECT_EQ(pieces(), 2);
    sink.calls.clear();
    desc.selectionFlags = OdGiDrawableDesc::kSelectionDone;
    polyline(zigzag);
    EXPECT_EQ(pieces(), 1);
}

TEST_F(RectIntersDetector, BadInputChangesNothing)
{
    setRect(0, 0, 10, 10, true, -2, false, 0);
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        OdArray<OdGePoint2d> points;
        for (int i = 0; i < n; ++i)
            points.append(OdGePoint2d(40, 40));
        EXPECT_EQ(odErrorCodeOf([&] { pNode->setRectangle(points, false, 0, true, 5); }), eInvalidIndex);
        OdArray<OdGePoint2d> got;
        // These start unlike the expected values, so a getter that wrote nothing would fail.
        bool clipLower = false;
        bool clipUpper = true;
        double lower = 0;
        double upper = 99;
        pNode->getRectangle(got, clipLower, lower, clipUpper, upper);
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0], OdGePoint2d(0, 0));
        EXPECT_EQ(got[1], OdGePoint2d(10, 10));
        EXPECT_TRUE(clipLower);
        EXPECT_EQ(lower, -2);
        EXPECT_FALSE(clipUpper);
        EXPECT_EQ(upper, 99);  // not written for an absent limit
    }

    // Creating a detector also needs the intersector's class; it is registered again so that the
    // fixture's teardown finds it.
    OdGiOrthoPrismIntersector::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGiRectIntersDetector::createObject(); }), eNotInitializedYet);
    OdGiOrthoPrismIntersector::rxInit();
}

}  // namespace
