/*
 * Exercises TGsViewImpl's camera, viewport, clip region, deviation and lineweight arithmetic
 * through a minimal concrete subclass, with neither a device nor a database. Each test builds its
 * own View on the stack, so no state passes between tests. A typical test sets a viewport, then a
 * camera, and compares matrices or scalars with values that can be worked out by hand. Refused
 * input is checked from two sides: the camera fields must stay the same byte for byte, and the
 * count kept by the invalidate() override must not move.
 */
#include "gs/view/TGsViewImpl.h"

#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The percentage is a plain public member, so a test can change the answer between two deviation()
// calls while the view keeps the same context pointer.
class ZoomPercentContext : public TestGiContext {
public:
    OdUInt16 circleZoomPercent(OdDbStub*) const override { return percent; }
    OdUInt16 percent = 100;
};

// The least concrete view: the vectorizing view's part answers only what the tests
// need, and counts invalidations.
class CountingView : public TGsViewImpl {
public:
    void invalidate() override
    {
        // Counts first, then forwards, so the base class still does its own invalidation work and
        // the tests see its real effect on flags and caches.
        ++invalidations;
        TGsViewImpl::invalidate();
    }
    OdGiContext* userGiContext() const override { return pContext; }
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override
    {
        viewCorners(lowerLeft, upperRight);
    }
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }

    // Writes the fields directly, so neither invalidate() nor its counter is involved.
    void setDeviceFlips(bool x, bool y)
    {
        m_bDeviceXFlipped = x;
        m_bDeviceYFlipped = y;
    }
    // The fields setView and the flags guard, as bytes.
    std::vector<unsigned char> cameraBytes() const
    {
        // Raw bytes are compared instead of values because a geometric comparison may allow a
        // tolerance and NaN never equals itself. Adding the fields one at a time keeps padding
        // between members out of the result.
        std::vector<unsigned char> bytes;
        auto add = [&](const void* p, std::size_t n) {
            const auto* b = static_cast<const unsigned char*>(p);
            bytes.insert(bytes.end(), b, b + n);
        };
        add(&m_viewFlags, sizeof m_viewFlags);
        add(&m_fieldWidth, sizeof m_fieldWidth);
        add(&m_fieldHeight, sizeof m_fieldHeight);
        add(&m_eyeDistance, sizeof m_eyeDistance);
        add(&m_position, sizeof m_position);
        add(&m_target, sizeof m_target);
        add(&m_upVector, sizeof m_upVector);
        add(&m_eyeVector, sizeof m_eyeVector);
        add(&m_xVector, sizeof m_xVector);
        return bytes;
    }

    int invalidations = 0;
    // Not owned. It stays null until a test sets it, so a test that leaves it alone covers the
    // case without a context.
    OdGiContext* pContext = nullptr;
};

typedef OdStaticRxObject<CountingView> View;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(TGsViewImpl, IntegerViewportRoundsHalvesAwayFromZeroAndClamps)
{
    View view;
    // The halves are picked to tell rounding rules apart: half-to-even would turn 2.5 into 2, and
    // floor(x + 0.5) would turn -0.5 into 0 and -3.5 into -3. The value 2147483647.4 rounds to the
    // largest 32-bit integer and must not wrap.
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(-0.5, 2.5), OdGePoint2d(2147483647.4, -3.5)});
    OdGsDCRect rect;
    view.getViewport(rect);
    EXPECT_EQ(rect.m_min.x, -1);
    EXPECT_EQ(rect.m_min.y, 3);
    EXPECT_EQ(rect.m_max.x, 2147483647);
    EXPECT_EQ(rect.m_max.y, -4);
    EXPECT_EQ(TGsViewImpl::roundToInt32(1e12), 2147483647);
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit in
    // an int.
    EXPECT_EQ(TGsViewImpl::roundToInt32(-1e12), -2147483647 - 1);
}

TEST(TGsViewImpl, RotationFollowsTheDeviceAxes)
{
    View view;
    EXPECT_EQ(view.viewRotation(), 270);  // y-down device, rectangle (0, 0)-(1, 1)
    // Giving the lower corner the larger y turns the y axis over, which alone moves the answer
    // from 270 to 0.
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 600), OdGePoint2d(800, 0)});
    EXPECT_EQ(view.viewRotation(), 0);
    // Screen y is 600 - 600 * y: normalised 0 lands on 600, 0.5 on 300 and 1 on 0.
    EXPECT_DOUBLE_EQ(view.screenMatrix()[1][3], 600.0);
    EXPECT_DOUBLE_EQ(view.screenMatrix()[1][1], -600.0);
    // The rectangle stays as it is, so the changes from 0 to 90 and then to 180 come from the
    // flips alone.
    view.setDeviceFlips(true, true);
    EXPECT_EQ(view.viewRotation(), 90);
    view.setDeviceFlips(true, false);
    EXPECT_EQ(view.viewRotation(), 180);
}

TEST(TGsViewImpl, ParallelProjectionWithoutDepthIntervalScalesDepthLikeY)
{
    View view;
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 400), OdGePoint2d(800, 0)});
    // The 20 x 10 field has the same 2:1 aspect as the 800 x 400 rectangle, so a width of 20 maps
    // to 1 and the x scale is 1/20.
    view.setView(OdGePoint3d(0, 0, 10), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 20, 10);
    const OdGeMatrix3d p = view.projectionMatrix();
    EXPECT_DOUBLE_EQ(p[2][2], p[1][1]);
    EXPECT_DOUBLE_EQ(p[0][0], 1.0 / 20);
    // Mirrored in x (normalised viewport right to left): depth takes the other sign.
    view.setViewport(OdGePoint2d(1, 0), OdGePoint2d(0, 1));
    const OdGeMatrix3d q = view.projectionMatrix();
    // Asserted first because the sign check below only means something if x really is mirrored.
    ASSERT_LT(q[0][0], 0.0);
    EXPECT_DOUBLE_EQ(q[2][2], -q[1][1]);
}

TEST(TGsViewImpl, WorldToDeviceIsScreenTimesProjectionTimesEyeAndIsCached)
{
    View view;
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    view.setView(OdGePoint3d(5, 5, 10), OdGePoint3d(5, 5, 0), OdGeVector3d(0, 1, 0), 10, 10);
    // Nothing has asked for the matrix since the camera was set, so the cached flag must still be
    // clear.
    EXPECT_EQ(view.viewFlags() & TGsViewImpl::kWorldToDeviceCached, 0u);
    // The camera looks at (5, 5, 0) with a 10 x 10 field, which therefore spans 0 to 10 on both
    // axes. The target falls in the middle of the 100 x 100 rectangle, at (50, 50).
    OdGePoint3d centre(5, 5, 0);
    centre.transformBy(view.worldToDeviceMatrix());
    EXPECT_NEAR(centre.x, 50.0, 1e-9);
    EXPECT_NEAR(centre.y, 50.0, 1e-9);
    // World y = 10 is the top edge of the field and device y grows downwards, so this corner lands
    // on (0, 0).
    OdGePoint3d corner(0, 10, 0);  // upper-left of the field
    corner.transformBy(view.worldToDeviceMatrix());
    EXPECT_NEAR(corner.x, 0.0, 1e-9);
    EXPECT_NEAR(corner.y, 0.0, 1e-9);
    EXPECT_NE(view.viewFlags() & TGsViewImpl::kWorldToDeviceCached, 0u);
    // A camera setter that changes a value must drop the cached matrix, or later calls would
    // return one built from the old camera.
    view.setLensLength(35.0);
    EXPECT_EQ(view.viewFlags() & TGsViewImpl::kWorldToDeviceCached, 0u);
}

// One set of setView() arguments that must be refused; the name labels a failure in the test's
// trace.
struct RefusedView {
    const char* name;
    OdGePoint3d position;
    OdGePoint3d target;
    OdGeVector3d up;
    double width;
    double height;
};
// Each row spoils one aspect of an otherwise usable camera. An up vector along or against the view
// direction has a zero cross product with it, so no x axis can be derived, and both directions are
// listed.
const RefusedView kRefused[] = {
    {"position equal to target", OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1), OdGeVector3d(0, 1, 0), 5, 5},
    {"zero up vector", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 0), 5, 5},
    {"up along the view direction", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 2), 5, 5},
    {"up against the view direction", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, -1), 5, 5},
    {"negative width", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), -5, 5},
    {"negative height", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 5, -5},
    {"both sizes tiny", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 1e-12, 1e-13},
    {"NaN position", OdGePoint3d(kNaN, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 5, 5},
    {"NaN width", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), kNaN, 5},
    {"infinite up", OdGePoint3d(0, 0, 5), OdGePoint3d(0, 0, 0), OdGeVector3d(0, HUGE_VAL, 0), 5, 5},
};

TEST(TGsViewImpl, SetViewIgnoresDegenerateAndNonFiniteInput)
{
    View view;
    view.setView(OdGePoint3d(1, 2, 8), OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), 4, 3);
    // Asking for the matrix sets the cached flag before the snapshot is taken, so a refused call
    // that dropped the cache would also show up as a difference in the flag bytes.
    view.worldToDeviceMatrix();
    const std::vector<unsigned char> before = view.cameraBytes();
    const int invalidations = view.invalidations;
    for (const RefusedView& c : kRefused) {
        SCOPED_TRACE(c.name);
        // The final 1 asks for perspective while the stored view is parallel, so a call that got
        // through would be a real change.
        view.setView(c.position, c.target, c.up, c.width, c.height, 1);
        EXPECT_EQ(view.cameraBytes(), before);
    }
    // The values already stored change nothing either.
    view.setView(OdGePoint3d(1, 2, 8), OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), 4, 3);
    EXPECT_EQ(view.cameraBytes(), before);
    EXPECT_EQ(view.invalidations, invalidations);
    // The camera is the same and only the projection differs, which must be enough for exactly one
    // invalidation.
    view.setView(OdGePoint3d(1, 2, 8), OdGePoint3d(1, 2, 0), OdGeVector3d(0, 1, 0), 4, 3, 1);
    EXPECT_TRUE(view.isPerspective());
    EXPECT_EQ(view.invalidations, invalidations + 1);
}

TEST(TGsViewImpl, SettersInvalidateOnlyOnChange)
{
    View view;
    view.setFrontClip(1.0);  // the stored value
    view.setEnableFrontClip(false);
    view.setLensLength(50.0);
    view.setViewport(OdGePoint2d(0, 0), OdGePoint2d(1, 1));
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 0), OdGePoint2d(1, 1)});
    // Non-finite corners are ignored as a whole, so even the finite 5s beside the NaN must not
    // count as a change.
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(kNaN, 0), OdGePoint2d(5, 5)});
    view.setViewport(OdGePoint2d(0, HUGE_VAL), OdGePoint2d(1, 1));
    view.setViewportBorderVisibility(true);
    // The option is stored, as the read-back of 1 further down shows, yet storing it does not
    // invalidate.
    view.setDisplayOption(1);
    EXPECT_EQ(view.invalidations, 0);
    view.setFrontClip(2.0);
    view.setEnableFrontClip(true);
    EXPECT_EQ(view.invalidations, 2);
    EXPECT_EQ(view.displayOption(), 1);
    view.setDisplayOption(0);
    EXPECT_EQ(view.displayOption(), 0);
    // The value is not kept raw: 0 and 1 read back as themselves, while 7 reads back as 2.
    view.setDisplayOption(7);
    EXPECT_EQ(view.displayOption(), 2);
}

TEST(TGsViewImpl, NarrowViewportCountsAsHalfADeviceUnit)
{
    View view;
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 1, 1);
    // This viewport comes after the camera on purpose, so that the field already set has to adapt
    // to the new aspect.
    view.setViewport(OdGePoint2d(0, 0), OdGePoint2d(0.001, 1));  // 0.1 device units wide
    // aspect = 0.5 / 100, so the field grows in height only.
    EXPECT_DOUBLE_EQ(view.fieldWidth(), 1.0);
    // The width counts as 0.5 instead of 0.1, so the aspect is 0.5 / 100 = 0.005 and the height
    // becomes 200; the true width would give 1000.
    EXPECT_DOUBLE_EQ(view.fieldHeight(), 1.0 / 0.005);
}

TEST(TGsViewImpl, ReversePerspectiveConversionUndoesTheForwardOne)
{
    View view;
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 300), OdGePoint2d(400, 0)});
    view.setView(OdGePoint3d(0, 0, 50), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 30, 20, 1);
    const double f = view.focalLength();
    ASSERT_GT(f, 0.0);
    // The depths cover a point behind the z = 0 plane, one halfway to the focal length, and one on
    // the plane itself.
    for (const OdGePoint3d& start : {OdGePoint3d(3, -4, -7), OdGePoint3d(1, 2, 0.5 * f), OdGePoint3d(-2, 5, 0)}) {
        // Both conversions rewrite the point in place, so the start is copied to compare against.
        OdGePoint3d p = start;
        ASSERT_TRUE(view.perspectiveConversion(p));
        ASSERT_TRUE(view.reversePerspectiveConversion(p));
        EXPECT_NEAR(p.x, start.x, 1e-9);
        EXPECT_NEAR(p.y, start.y, 1e-9);
        EXPECT_NEAR(p.z, start.z, 1e-9);
    }
    // A point on the z = 0 plane must come back unchanged.
    OdGePoint3d frame(3, 4, 0);
    view.reversePerspectiveConversion(frame);
    EXPECT_EQ(frame, OdGePoint3d(3, 4, 0));
    // A depth greater than the focal length cannot be projected, and the conversion reports this
    // by returning false.
    OdGePoint3d beyond(0, 0, f + 1);
    EXPECT_FALSE(view.perspectiveConversion(beyond));
}

TEST(TGsViewImpl, DeviationIsHalfAPixelAndHonoursTheCircleZoomPercent)
{
    View view;
    // Both corners have x = 0, so the viewport has no width to derive a pixel size from; the
    // answer is then a huge deviation instead of a division by zero.
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(0, 0)});
    EXPECT_EQ(view.deviation(1, OdGePoint3d()), 1e100);
    view.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 100), OdGePoint2d(100, 0)});
    view.setView(OdGePoint3d(0, 0, 1), OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0), 10, 10);
    // 10 pixels per world unit: half a pixel is 0.05.
    EXPECT_DOUBLE_EQ(view.deviation(1, OdGePoint3d()), 0.05);
    OdStaticRxObject<ZoomPercentContext> context;
    view.pContext = &context;
    // A percentage of 0 or 30000 is disregarded, leaving the same 0.05 as without a context.
    for (OdUInt16 ignored : {OdUInt16(0), OdUInt16(30000)}) {
        context.percent = ignored;
        EXPECT_DOUBLE_EQ(view.deviation(0, OdGePoint3d()), 0.05);
    }
    // 200 percent halves the tolerance, 0.05 * 100 / 200 = 0.025, for type 0 only; type 1 keeps
    // 0.05.
    context.percent = 200;
    EXPECT_DOUBLE_EQ(view.deviation(0, OdGePoint3d()), 0.025);
    EXPECT_DOUBLE_EQ(view.deviation(1, OdGePoint3d()), 0.05);
}

TEST(TGsViewImpl, PointInViewportCountsNestedContours)
{
    View view;
    const OdInt32 one[] = {4};
    // Two squares back to back: the first four points span 0 to 10, the last four span -5 to 15
    // and surround them. With a single count of 4 only the inner square is used.
    const OdGePoint2d square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, -5}, {15, -5}, {15, 15}, {-5, 15}};
    view.setViewportClipRegion(1, one, square);
    EXPECT_TRUE(view.pointInViewport(OdGePoint2d(5, 5)));
    EXPECT_FALSE(view.pointInViewport(OdGePoint2d(12, 5)));
    const OdInt32 two[] = {4, 4};
    // With both contours, (5, 5) lies inside two of them and counts as outside, while (12, 5) lies
    // inside the outer one only and counts as inside.
    view.setViewportClipRegion(2, two, square);
    EXPECT_FALSE(view.pointInViewport(OdGePoint2d(5, 5)));
    EXPECT_TRUE(view.pointInViewport(OdGePoint2d(12, 5)));
    // Without a region: the view's device rectangle, bounds included.
    View plain;
    plain.setViewport(OdGsDCRectDouble{OdGePoint2d(0, 50), OdGePoint2d(80, 0)});
    EXPECT_TRUE(plain.pointInViewport(OdGePoint2d(80, 50)));
    EXPECT_FALSE(plain.pointInViewport(OdGePoint2d(80.5, 10)));
}

TEST(TGsViewImpl, ClipRegionIsRefusedOrKeptWhole)
{
    View view;
    const OdInt32 counts[] = {3};
    const OdGePoint2d triangle[] = {{0, 0}, {4, 0}, {0, 3}};
    view.setViewportClipRegion(1, counts, triangle);
    const int invalidations = view.invalidations;
    view.setViewportClipRegion(1, counts, triangle);
    EXPECT_EQ(view.invalidations, invalidations);  // the same region
    // Both a negative number of contours and a negative point count within a contour must throw;
    // the read-back below then shows that the triangle survived.
    const OdInt32 negative[] = {-1};
    EXPECT_EQ(odErrorCodeOf([&] { view.setViewportClipRegion(-1, counts, triangle); }), eInvalidInput);
    EXPECT_EQ(odErrorCodeOf([&] { view.setViewportClipRegion(1, negative, triangle); }), eInvalidInput);

    OdArray<OdInt32, OdMemoryAllocator<OdInt32>> outCounts;
    OdArray<OdGePoint2d, OdMemoryAllocator<OdGePoint2d>> outPoints;
    view.viewportClipRegion(outCounts, outPoints);
    ASSERT_EQ(outPoints.size(), 3u);
    EXPECT_EQ(outPoints[1], OdGePoint2d(4, 0));

    // Integer points go through their own overload and must read back as the same integers,
    // negatives included.
    const OdGsDCPoint dc[] = {{-3, 2}, {7, 2}, {7, 9}};
    view.setViewportClipRegion(1, counts, dc);
    OdArray<OdGsDCPoint, OdMemoryAllocator<OdGsDCPoint>> outDc;
    view.viewportClipRegion(outCounts, outDc);
    ASSERT_EQ(outDc.size(), 3u);
    EXPECT_EQ(outDc[0].x, -3);

    // 3e9 is a valid double but exceeds the 32-bit maximum of 2147483647. Storing the region
    // therefore succeeds, and only reading it back as integer points throws.
    const OdGePoint2d far[] = {{0, 0}, {3e9, 0}, {0, 1}};
    view.setViewportClipRegion(1, counts, far);
    EXPECT_EQ(odErrorCodeOf([&] { view.viewportClipRegion(outCounts, outDc); }), eCoordinateOutOfRange);
    // Both arrays still held results of the previous read, so this shows that a failed read
    // empties them instead of leaving stale data.
    EXPECT_TRUE(outCounts.isEmpty());
    EXPECT_TRUE(outDc.isEmpty());
}

TEST(TGsViewImpl, LineweightToPixels)
{
    View view;
    view.setLineweightScale(0.1);
    EXPECT_EQ(view.lineweightToPixels(35), 4);  // 3.5 rounds away from zero
    const OdUInt8 pixels[] = {1, 2, 3};
    // Once set, the table replaces the scale: weight 9 would give 0.9, rounded to 1, by scale but
    // gives 3 by table. Weights are looked up by their position in the list of standard
    // lineweights, so 211 at index 23 lies past these three entries.
    view.setLineweightPixelTable(3, pixels);
    EXPECT_EQ(view.lineweightToPixels(9), 3);  // index 2
    EXPECT_EQ(view.lineweightToPixels(0), 1);
    EXPECT_EQ(odErrorCodeOf([&] { view.lineweightToPixels(211); }), eInvalidIndex);  // index 23
    EXPECT_EQ(odErrorCodeOf([&] { view.setLineweightPixelTable(-1, pixels); }), eInvalidInput);
}

TEST(TGsViewImpl, OperationsLeftToTheVectorizingViewAreNotImplemented)
{
    View view;
    EXPECT_EQ(odErrorCodeOf([&] { view.unsupportedOperation(nullptr); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { view.setViewClipBoundary(nullptr, nullptr); }), eNotImplementedYet);
    // The getter answers null where the matching setter throws.
    EXPECT_EQ(view.viewClipBoundary(nullptr), nullptr);
    OdGsClientViewInfo info;
    view.clientViewInfo(info);
    EXPECT_EQ(info.viewportId, -1);
}

}  // namespace
