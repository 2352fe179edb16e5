/*
 * Drives a prism intersector node with primitives and checks what comes out at a recording sink.
 * The tests share one pattern: set a rectangle, polygon or z limits on pNode, optionally load
 * glyph geometry into giContext, draw through geometry(), then read the recorded calls and the
 * clip status. The expectations separate three results: a primitive inside is passed on as the
 * call received, one across the boundary arrives in cut form, and one outside makes no call. Calls
 * pile up in the sink, so a test that draws several times clears it in between or counts on the
 * total.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "gi/testing/PrismIntersectorFixture.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

namespace {

// Adds short drawing helpers to the shared fixture, so that a test names only the coordinates that
// matter to it.
class PrismIntersector : public PrismIntersectorFixture {
protected:
    void drawSegment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        // Null normal and extrusion and a marker of -1 keep this a plain segment, so what arrives
        // depends on the two points and the boundary alone.
        const OdGePoint3d pts[2] = {a, b};
        geometry().polylineProc(2, pts, nullptr, nullptr, -1);
    }
    void drawText()
    {
        // The style is null here, so the text has no font of its own; the shapes a test wants cut
        // come from giContext.drawGlyphs.
        geometry().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false,
                            nullptr, nullptr);
    }
    static bool onlyPolylines(const std::vector<std::string>& calls)
    {
        for (const std::string& name : calls)
            if (name != "polylineProc")
                return false;
        // An empty list counts as failure, so a primitive that was dropped entirely cannot pass
        // for one that arrived as polylines.
        return !calls.empty();
    }
};

// A node with nothing to clip by hands its sources the sink itself; setting a limit puts the node
// back between them, and removing the limit undoes that.
TEST_F(PrismIntersector, InactiveNodeStepsOutUntilALimitIsSet)
{
    EXPECT_EQ(&entry.destGeometry(), &sink);
    setLimits(true, 1.0, false, 0.0);
    EXPECT_NE(&entry.destGeometry(), &sink);
    drawSegment(OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2));
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    // The segment runs from z 0 to z 2 and the lower limit is 1, so its first point moves up to z
    // 1.
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 0, 1)));
    // No points and no limits take it out again.
    setLimits(false, 0.0, false, 0.0);
    EXPECT_EQ(&entry.destGeometry(), &sink);
}

// The two corners are given with the larger one first and must come back in that order, not sorted
// into minimum and maximum.
TEST_F(PrismIntersector, TwoPointBoundaryComesBackAsGiven)
{
    OdArray<OdGePoint2d> points;
    points.append(OdGePoint2d(10, 10));
    points.append(OdGePoint2d(0, 0));
    pNode->setBoundary(points, true, -1.0, false, 99.0);
    OdArray<OdGePoint2d> got;
    // Both flags start as the opposite of the expected answer, so the checks fail if getBoundary
    // leaves them untouched.
    bool clipLower = false;
    bool clipUpper = true;
    double lower = 0.0;
    double upper = 0.0;
    pNode->getBoundary(got, clipLower, lower, clipUpper, upper);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], OdGePoint2d(10, 10));
    EXPECT_EQ(got[1], OdGePoint2d(0, 0));
    EXPECT_TRUE(clipLower);
    EXPECT_EQ(lower, -1.0);
    EXPECT_FALSE(clipUpper);
    // The 99.0 given with a false flag is not kept: an absent upper limit reads back as the
    // largest finite double.
    EXPECT_EQ(upper, 1.7976931348623157e308);
}

// Both overloads must refuse a single point with eInvalidInput and leave the earlier rectangle and
// absent limits in force.
TEST_F(PrismIntersector, OnePointBoundaryIsRefusedEitherWay)
{
    setRect(0, 0, 10, 10);
    const OdGePoint2d one(5, 5);
    EXPECT_EQ(odErrorCodeOf([&] { pNode->setBoundary(1, &one, true, 0.0, true, 1.0); }), eInvalidInput);
    OdArray<OdGePoint2d> points;
    points.append(one);
    EXPECT_EQ(odErrorCodeOf([&] { pNode->setBoundary(points, true, 0.0, true, 1.0); }), eInvalidInput);
    OdArray<OdGePoint2d> got;
    // The flags start true while the rectangle in force has no limits, so false here proves that
    // the refused calls, which asked for both limits, stored nothing.
    bool clipLower = true;
    bool clipUpper = true;
    double lower = 0.0;
    double upper = 0.0;
    pNode->getBoundary(got, clipLower, lower, clipUpper, upper);
    EXPECT_EQ(got.size(), 2u);
    EXPECT_FALSE(clipLower);
    EXPECT_FALSE(clipUpper);
    // Still clipping by the old rectangle.
    drawSegment(OdGePoint3d(5, 5, 0), OdGePoint3d(20, 5, 0));
    ASSERT_EQ(sink.calls.size(), 1u);
    // The segment runs along y 5 from x 5 to x 20, so the old rectangle ends it at x 10.
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
}

// The status stays 0 while everything drawn lies inside, turns to 8 at the first loss and keeps
// that value until it is reset.
TEST_F(PrismIntersector, ClipStatusCountsFromTheFirstLoss)
{
    setRect(0, 0, 10, 10);
    pNode->resetClipStatus();
    EXPECT_EQ(pNode->clipStatus(), 0u);
    drawSegment(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    EXPECT_EQ(pNode->clipStatus(), 0u);
    drawSegment(OdGePoint3d(20, 20, 0), OdGePoint3d(30, 20, 0));
    EXPECT_EQ(pNode->clipStatus(), 8u);
    // Drawing something that fits does not clear the status: it tells of everything since the last
    // reset, not of the latest call.
    drawSegment(OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0));
    EXPECT_EQ(pNode->clipStatus(), 8u);
    pNode->resetClipStatus();
    EXPECT_EQ(pNode->clipStatus(), 0u);
}

// The circle spans -1 to 3 in x and y, well inside the rectangle, so it must arrive as a circle
// with radius, normal and extrusion unchanged, not as a polyline approximation.
TEST_F(PrismIntersector, CircleInsidePassesAsTheCallReceived)
{
    setRect(-10, -10, 10, 10);
    const OdGeVector3d normal(0, 0, 1);
    const OdGeVector3d extrusion(0, 0, 3);
    geometry().circleProc(OdGePoint3d(1, 1, 0), 2.0, normal, &extrusion);
    ASSERT_EQ(names(), std::vector<std::string>{"circleProc"});
    EXPECT_EQ(sink.last().numbers[0], 2.0);
    EXPECT_EQ(*sink.last().normal, normal);
    EXPECT_EQ(*sink.last().extrusion, extrusion);
    EXPECT_EQ(pNode->clipStatus(), 0u);
}

// Centre x 9 and radius 2 reach x 11, one unit past the edge, so the circle can no longer be sent
// as a circle.
TEST_F(PrismIntersector, CircleAcrossTheBoundaryArrivesAsPolylines)
{
    setRect(-10, -10, 10, 10);
    geometry().circleProc(OdGePoint3d(9, 0, 0), 2.0, OdGeVector3d(0, 0, 1), nullptr);
    EXPECT_TRUE(onlyPolylines(names()));
    for (const auto& c : sink.calls)
        for (const OdGePoint3d& p : c.points)
            EXPECT_LE(p.x, 10.0 + 1e-9);
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

TEST_F(PrismIntersector, CircleOutsideSendsNothing)
{
    setRect(-10, -10, 10, 10);
    // With centre x 50 and radius 2 the nearest point is at x 48, far beyond the edge at 10.
    geometry().circleProc(OdGePoint3d(50, 0, 0), 2.0, OdGeVector3d(0, 0, 1), nullptr);
    EXPECT_TRUE(sink.calls.empty());
    // The next one inside is still passed whole: the recording was rewound.
    geometry().circularArcProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0,
                               nullptr);
    EXPECT_EQ(names(), std::vector<std::string>{"circularArcProc"});
}

// The cut glyph comes first and the whole one second, so the test shows that a piece lying inside
// still arrives after an earlier piece has been cut.
TEST_F(PrismIntersector, TextCutFirstAndInsideLastIsReplayed)
{
    setRect(-10, -10, 10, 10);
    giContext.drawGlyphs = [](OdGiConveyorGeometry& into) {
        // This piece crosses the edge at x 10 and must end there; the other piece needs no
        // cutting.
        const OdGePoint3d cut[2] = {OdGePoint3d(5, 0, 0), OdGePoint3d(15, 0, 0)};
        const OdGePoint3d inside[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)};
        into.polylineProc(2, cut, nullptr, nullptr, -1);
        into.polylineProc(2, inside, nullptr, nullptr, -1);
    };
    // Giving the sink the traits lets it note the fill type and draw flags in force at each
    // polyline, which would be gone if they were read after the call.
    sink.pTraits = &context.traits();
    context.traits().setFillType(2);
    context.traits().setDrawFlags(0x8);
    giContext.bTextFilled = true;
    const int noticesBefore = context.traitsModified;
    drawText();
    ASSERT_TRUE(onlyPolylines(names()));
    ASSERT_EQ(sink.calls.size(), 2u);
    EXPECT_TRUE(sink.calls[0].points[1].isEqualTo(OdGePoint3d(10, 0, 0)));
    // Replayed filled by the traits, which are back afterwards.
    for (const auto& t : sink.polylineTraits) {
        // The fill type goes from 2 to 1 for the replay, and 0x100000 is added to the flags while
        // the caller's 0x8 stays.
        EXPECT_EQ(t.first, 1);
        EXPECT_EQ(t.second, 0x8u | 0x100000u);
    }
    EXPECT_EQ(context.traits().fillType(), 2);
    EXPECT_EQ(context.traits().drawFlags(), 0x8u);
    // The simplifier's own notices, then one for the change and one for the restore.
    EXPECT_GE(context.traitsModified - noticesBefore, 2);
}

// With a style naming an shx font the replay goes the other way from the filled case: the fill
// type changes from 1 to 2, the draw flags stay 0, and the old fill type returns afterwards.
TEST_F(PrismIntersector, FileFontTextReplaysByRenderMode)
{
    setRect(-10, -10, 10, 10);
    giContext.drawGlyphs = [](OdGiConveyorGeometry& into) {
        const OdGePoint3d cut[2] = {OdGePoint3d(5, 0, 0), OdGePoint3d(15, 0, 0)};
        into.polylineProc(2, cut, nullptr, nullptr, -1);
    };
    FakeSystemServices services;  // text styles ask them for their default font
    OdGiTextStyleData style;
    style.setFontName(u"simplex.shx");
    sink.pTraits = &context.traits();
    context.traits().setFillType(1);
    context.traits().setDrawFlags(0);
    geometry().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false, &style,
                        nullptr);
    ASSERT_EQ(sink.polylineTraits.size(), 1u);
    EXPECT_EQ(sink.polylineTraits[0].first, 2);
    EXPECT_EQ(sink.polylineTraits[0].second, 0u);
    EXPECT_EQ(context.traits().fillType(), 1);
}

TEST_F(PrismIntersector, TextInsideIsPassedAndTextWithoutGeometrySendsNothing)
{
    setRect(-10, -10, 10, 10);
    giContext.drawGlyphs = [](OdGiConveyorGeometry& into) {
        const OdGePoint3d inside[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(2, 2, 0)};
        into.polylineProc(2, inside, nullptr, nullptr, -1);
    };
    drawText();
    // The glyph lies inside, so the original text call goes on with its string and the glyph
    // polyline itself is not seen.
    ASSERT_EQ(names(), std::vector<std::string>{"textProc"});
    EXPECT_EQ(sink.last().text, u"ab");
    sink.clear();
    // With no glyph geometry there is nothing to place inside or outside the prism, so not even
    // the text call is passed.
    giContext.drawGlyphs = [](OdGiConveyorGeometry&) {};
    drawText();
    EXPECT_TRUE(sink.calls.empty());
}

// The base at z 0 is inside and the extrusion would reach z 10, so only its z part is brought down
// to the limit at 4.
TEST_F(PrismIntersector, ExtrusionThroughTheUpperLimitIsShortened)
{
    setLimits(false, 0.0, true, 4.0);
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0)};
    const OdGeVector3d extrusion(1, 0, 10);
    geometry().polylineProc(2, pts, nullptr, &extrusion, 3);
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    // The x part stays 1: it is not scaled along with z, which would have given 0.4.
    EXPECT_TRUE(sink.last().extrusion->isEqualTo(OdGeVector3d(1, 0, 4)));
    EXPECT_EQ(sink.last().ints[1], 3);
    // Shortening the extrusion does not count as a loss, unlike the polyline dropped in the next
    // test.
    EXPECT_EQ(pNode->clipStatus(), 0u);
}

// The base lies at z 0 under the limit at 2, but the extrusion reaches z 10, so the polyline is
// moved to z 2 and keeps the remaining height of 8.
TEST_F(PrismIntersector, BaseBelowTheLowerLimitIsDrawnWhereTheExtrusionEnters)
{
    setLimits(true, 2.0, false, 0.0);
    const OdGePoint3d pts[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0), OdGePoint3d(5, 5, 0)};
    const OdGeVector3d extrusion(0, 0, 10);
    geometry().polylineProc(3, pts, nullptr, &extrusion, -1);
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    ASSERT_EQ(sink.last().points.size(), 3u);
    for (const OdGePoint3d& p : sink.last().points)
        EXPECT_DOUBLE_EQ(p.z, 2.0);
    EXPECT_TRUE(sink.last().extrusion->isEqualTo(OdGeVector3d(0, 0, 8)));
    // Both ends cut: the height uses the whole extrusion, the length what is left.
    sink.clear();
    setLimits(true, 2.0, true, 6.0);
    geometry().polylineProc(3, pts, nullptr, &extrusion, -1);
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    EXPECT_DOUBLE_EQ(sink.last().points[0].z, 2.0);
    // The limits 2 and 6 leave a height of 4, which starts where the extrusion enters, not at the
    // original base.
    EXPECT_TRUE(sink.last().extrusion->isEqualTo(OdGeVector3d(0, 0, 4)));
    // Wholly below: dropped and counted.
    sink.clear();
    pNode->resetClipStatus();
    // An extrusion of 1 from z 0 ends at z 1, still under the lower limit of 2.
    const OdGeVector3d shortExtrusion(0, 0, 1);
    geometry().polylineProc(3, pts, nullptr, &shortExtrusion, -1);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

// The points stand at z 0 and z 1, so no single shortened extrusion would fit both; the shape must
// arrive in other pieces, none of them an extruded polyline and none above the limit.
TEST_F(PrismIntersector, ExtrudedPolylineNotAtOneHeightIsSimplified)
{
    setLimits(false, 0.0, true, 4.0);
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 1)};
    const OdGeVector3d extrusion(0, 0, 10);
    geometry().polylineProc(2, pts, nullptr, &extrusion, -1);
    ASSERT_FALSE(sink.calls.empty());
    for (const auto& c : sink.calls) {
        EXPECT_FALSE(c.name == "polylineProc" && c.extrusion.has_value());
        for (const OdGePoint3d& p : c.points)
            EXPECT_LE(p.z, 4.0 + 1e-9);
    }
}

// An image across the boundary is not resampled: the same image, origin and vectors are sent, with
// a pixel boundary that selects the visible part.
TEST_F(PrismIntersector, RasterImageIsDrawnOncePerPieceInPixels)
{
    const OdGePoint2d corners[2] = {OdGePoint2d(5, -5), OdGePoint2d(20, 20)};
    pNode->setBoundary(2, corners, false, 0.0, false, 0.0);
    OdStaticRxObject<TestRasterImage> image(10, 10, 8);
    const OdGePoint3d origin(0, 0, 0);
    const OdGeVector3d u(1, 0, 0);
    const OdGeVector3d v(0, 1, 0);
    geometry().rasterImageProc(origin, u, v, &image, nullptr, 0, true, 50.0, 60.0, 70.0);
    ASSERT_EQ(names(), std::vector<std::string>{"rasterImageProc"});
    EXPECT_EQ(sink.last().object, &image);
    EXPECT_EQ(sink.last().points[0], origin);
    EXPECT_EQ(sink.last().vectors[0], u);
    EXPECT_EQ(sink.last().vectors[1], v);
    EXPECT_EQ(sink.last().numbers, (std::vector<double>{50.0, 60.0, 70.0}));
    // The image covers (0, 0)-(10, 10); the right half stays, from pixel x 4.5 on.
    ASSERT_EQ(sink.imageBoundaries[0].size(), 4u);
    for (const OdGePoint2d& p : sink.imageBoundaries[0]) {
        // World x 5 is pixel 4.5, because pixel centres lie half a unit in from the image edge; x
        // 10 is likewise pixel 9.5.
        EXPECT_TRUE(std::fabs(p.x - 4.5) < 1e-9 || std::fabs(p.x - 9.5) < 1e-9) << p.x;
        EXPECT_TRUE(std::fabs(p.y + 0.5) < 1e-9 || std::fabs(p.y - 9.5) < 1e-9) << p.y;
    }
    // An image wholly outside makes no call.
    sink.clear();
    // Moved to x -50 the image ends at x -40, short of the boundary's left edge at 5.
    geometry().rasterImageProc(OdGePoint3d(-50, 0, 0), u, v, &image, nullptr, 0, false, 0, 0, 0);
    EXPECT_TRUE(sink.calls.empty());
}

// Whatever a block's position, the call is still forwarded; only the flags tell how the block
// stands to the prism.
TEST_F(PrismIntersector, BlocksAreClassifiedAndForwarded)
{
    setRect(0, 0, 10, 10);
    pNode->setBoundary(0, nullptr, true, 0.0, true, 10.0);
    struct Case {
        const char* name;
        OdGePoint3d base;
        OdGeVector3d a, b, c;
        // The bits the node is expected to add to the caller's flags.
        OdUInt32 want;
    };
    // The blocks keep x and y between 1 and 3, so the results turn on z and the limits 0 and 10
    // alone.
    const Case cases[] = {
        {"zero block below the lower limit", OdGePoint3d(1, 1, -5), {}, {}, {}, 0x18},
        {"zero block inside", OdGePoint3d(1, 1, 5), {}, {}, {}, 0},
        {"box inside", OdGePoint3d(1, 1, 1), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, 0},
        {"box whose top lies above the upper limit", OdGePoint3d(1, 1, 9), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, 0x18},
        {"flat box through the upper limit", OdGePoint3d(1, 1, 9), {2, 0, 0}, {0, 0, 2}, {}, 8},
        {"box above", OdGePoint3d(1, 1, 20), {2, 0, 0}, {0, 2, 0}, {0, 0, 2}, 0x18},
        {"segment across the upper limit", OdGePoint3d(1, 1, 5), {0, 0, 10}, {}, {}, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        OdGeBoundBlock3d block;
        block.setParallelepiped(c.base, c.a, c.b, c.c);
        // Starting from a set bit shows that the classification is added to the caller's flags and
        // does not replace them.
        OdUInt32 flags = 0x1;
        geometry().boundaryInfoProc(block, flags);
        EXPECT_EQ(flags, 0x1u | c.want);
        ASSERT_EQ(names(), std::vector<std::string>{"boundaryInfoProc"});
    }
    // A block crossing the boundary.
    setRect(0, 0, 10, 10);
    OdGeBoundBlock3d block;
    // The block spans 8 to 12 in x and y, so the edges at 10 run through it.
    block.setParallelepiped(OdGePoint3d(8, 8, 0), OdGeVector3d(4, 0, 0), OdGeVector3d(0, 4, 0), OdGeVector3d());
    OdUInt32 flags = 0;
    geometry().boundaryInfoProc(block, flags);
    EXPECT_EQ(flags, 8u);
}

// The line's two defining points both lie at or before the left edge, yet the segment spans the
// whole square: they give only a position and a direction, not ends.
TEST_F(PrismIntersector, XlineAcrossTheBoundaryIsOneSegment)
{
    const OdGePoint2d square[4] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)};
    pNode->setBoundary(4, square, false, 0.0, false, 0.0);
    geometry().xlineProc(OdGePoint3d(-5, 5, 0), OdGePoint3d(0, 5, 0));
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 5, 0)));
    EXPECT_TRUE(sink.last().points[1].isEqualTo(OdGePoint3d(10, 5, 0)));
}

// The metafile at (50, 50) lies outside the rectangle and is forwarded all the same, as are the
// extents.
TEST_F(PrismIntersector, PassThroughOperations)
{
    setRect(0, 0, 10, 10);
    const OdGePoint3d extents[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    geometry().extentsProc(extents, true);
    geometry().metafileProc(OdGePoint3d(50, 50, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, false,
                            false);
    EXPECT_EQ(names(), (std::vector<std::string>{"extentsProc", "metafileProc"}));
    EXPECT_EQ(geometry().processingKindQuery(), 0u);
    EXPECT_FALSE(geometry().boundedBlockProc(0, OdGePoint3d(), nullptr));
    // The two queries above are answered by the node itself, so the count of recorded calls does
    // not grow.
    EXPECT_EQ(sink.calls.size(), 2u);
}

} // namespace
