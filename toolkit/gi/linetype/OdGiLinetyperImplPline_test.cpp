/*
 * Sends test polylines through the linetyper node and checks the pieces that come out at its
 * destination. A test selects a linetype, fills pl with vertices and calls draw, which feeds the
 * source output wired to the node. What the node lays arrives in marked, and the test reads it
 * back by primitive name. Both pl and marked keep their contents between draws, so a test that
 * draws again clears or changes what must not carry over.
 */
#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeScale3d.h"
#include "gi/linetype/testing/LinetyperFixture.h"
#include "gi/testing/TestPolyline.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

// Records also the selection marker in force at each call.
class MarkedGeometry : public LinetypeRecordingGeometry {
public:
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        // The base class records the call and the marker is added after it, so markers holds one
        // entry per polylineProc call in the same order. Other primitives add none, and -1 stands
        // for a missing pTraits.
        LinetypeRecordingGeometry::polylineProc(n, pts, pNormal, pExtrusion, marker);
        markers.push_back(pTraits ? pTraits->selectionMarker() : -1);
    }
    OdGiWorldDrawImpl* pTraits = nullptr;
    std::vector<OdInt32> markers;
};

class LinetyperPline : public LinetyperTest {
protected:
    LinetyperPline()
    {
        // This replaces the destination set by the base fixture, so the tests here read marked and
        // not dest. The traits must be the ones of the same context the node draws with, or the
        // recorded markers would mean nothing.
        node->setDestGeometry(marked);
        marked.pTraits = &context.traits();
    }
    // With from and count left at 0 the whole polyline is drawn.
    void draw(const OdGiPolyline& pl, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 from = 0, OdUInt32 count = 0)
    {
        source.destGeometry().plineProc(pl, pXfm, from, count);
    }
    std::vector<const RecordingConveyorGeometry::Call*> named(const std::string& name) const
    {
        return marked.named(name);
    }

    MarkedGeometry marked;
    OdStaticRxObject<TestPolyline> pl;
};

TEST_F(LinetyperPline, ClosedContinuousPatternStartsAtVertexOneAndTakesSegmentZeroLast)
{
    select(1, linetypeOf({2.0, -2.0}));
    pl.add(0, 0);
    pl.add(8, 0);
    pl.add(8, 8);
    pl.add(0, 8);
    pl.isClosedValue = true;
    pl.continuousPatternValue = true;
    draw(pl);
    const auto pieces = named("polylineProc");
    ASSERT_FALSE(pieces.empty());
    EXPECT_TRUE(pieces.front()->points.front().isEqualTo(OdGePoint3d(8, 0, 0)));
    // The last dash lies on segment 0.
    for (const OdGePoint3d& p : pieces.back()->points) {
        // Segment 0 runs from (0,0) to (8,0), so y = 0 is true of that side alone.
        EXPECT_NEAR(p.y, 0.0, 1e-9);
        EXPECT_LE(p.x, 8.0 + 1e-9);
    }
    // Every segment was read, the closing one (3) included.
    EXPECT_EQ(pl.highestSegmentRead, 3);
}

TEST_F(LinetyperPline, TaperingSegmentsRestartThePatternAtEveryVertex)
{
    select(1, linetypeOf({3.0, -1.0}));
    struct Case {
        // Segments 0 and 1 start 0.5 wide. An end width of 0.5 keeps them uniform, and 1.0 makes
        // them taper.
        const char* name;
        double endWidth;
        bool restarts;
    };
    for (const Case c : {Case{"uniform widths", 0.5, false}, Case{"tapering", 1.0, true}}) {
        SCOPED_TRACE(c.name);
        marked.calls.clear();
        pl.vertices.clear();
        pl.add(0, 0, 0.0, 0.5, c.endWidth);
        pl.add(5, 0, 0.0, 0.5, c.endWidth);
        pl.add(10, 0);
        pl.perVertexWidths = true;
        pl.continuousPatternValue = true;
        draw(pl);
        // Wide dashes are outlines; one begins on vertex 1 only when the pattern restarts.
        bool restart = false;
        for (const auto* p : named("polygonProc")) {
            double least = 1e300;
            for (const OdGePoint3d& q : p->points)
                least = std::min(least, q.x);
            // The polyline runs along +x, so the least x of an outline is where its dash begins,
            // and 5.0 is the x of vertex 1.
            restart |= std::fabs(least - 5.0) < 1e-9;
        }
        EXPECT_EQ(restart, c.restarts);
    }
}

TEST_F(LinetyperPline, WideArcIsDashedAlongItsOuterEdge)
{
    // A half circle of radius 1: length pi, along the outer edge 2 pi.
    select(1, linetypeOf({0.25, -0.25}));
    // Bulge 1 makes the segment a half circle from (-1,0) to (1,0). Width 2 reaches 1 to either
    // side of the radius, so the outer edge has radius 2 and length 2 pi.
    pl.add(-1, 0, 1.0, 2.0, 2.0);
    pl.add(1, 0);
    pl.perVertexWidths = true;
    draw(pl);
    const size_t wide = named("polygonProc").size();
    marked.calls.clear();
    // Only the flag changes. The vertices keep their widths, but the arc is now drawn thin and
    // dashed along its own length of pi.
    pl.perVertexWidths = false;
    draw(pl);
    const size_t thin = named("circularArcProc").size();
    ASSERT_GT(thin, 0u);
    // The repetition is 0.5, so about 6.3 fit on the thin arc and 12.6 on the outer edge. Counts
    // are whole and the ends take a dash too: 7 thin dashes against 13 wide ones would differ from
    // the exact double by 1, hence the tolerance.
    EXPECT_NEAR(double(wide), 2.0 * double(thin), 1.0);
}

TEST_F(LinetyperPline, PolylineOfPointSegmentsIsOneDot)
{
    select(1, linetypeOf({1.0, -1.0}));
    pl.add(3, 4);
    pl.add(3, 4);
    pl.add(3, 4);
    draw(pl);
    // What the pattern makes of a segment of no length at that point.
    ASSERT_EQ(marked.calls.size(), 1u);
    EXPECT_EQ(marked.calls[0].name, "polylineProc");
    for (const OdGePoint3d& p : marked.calls[0].points)
        EXPECT_TRUE(p.isEqualTo(OdGePoint3d(3, 4, 0)));
}

TEST_F(LinetyperPline, SegmentShorterThanADotPatternGetsDotsAtBothEnds)
{
    // One repetition is 5 long and the segment only 1, so no repetition fits and just the two ends
    // are marked.
    select(1, linetypeOf({0.0, -5.0}));
    pl.add(0, 0);
    pl.add(1, 0);
    draw(pl);
    const auto dots = named("polylineProc");
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_TRUE(dots[0]->points[0].isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(dots[1]->points[0].isEqualTo(OdGePoint3d(1, 0, 0)));
}

TEST_F(LinetyperPline, DotsOfAWidePolylineTakeTheirSegmentsWidthsUpToTheEnd)
{
    // Dot first: the last dot falls on the end of the polyline, where no segment starts.
    select(1, linetypeOf({0.0, -1.0}));
    pl.add(0, 0, 0.0, 0.5, 0.5);
    pl.add(1, 0, 0.0, 1.0, 1.0);
    pl.add(2, 0);
    pl.perVertexWidths = true;
    draw(pl);
    // A wide dot is a line across the polyline as long as the width there.
    std::map<double, double> widthAt;
    for (const auto* dot : named("polylineProc")) {
        ASSERT_EQ(dot->points.size(), 2u);
        // Rounding x to six decimals gives keys that can be looked up exactly, such as 2.0. A
        // later dot at the same x replaces the earlier one, which is why the shared vertex at x =
        // 1 is not checked.
        widthAt[std::round(dot->points[0].x * 1e6) / 1e6] = dot->points[0].distanceTo(dot->points[1]);
    }
    ASSERT_EQ(widthAt.count(2.0), 1u);
    // Vertex 2 was added without widths, so the 1.0 can only come from segment 1, which ends
    // there.
    EXPECT_NEAR(widthAt[2.0], 1.0, 1e-9);
    ASSERT_EQ(widthAt.count(0.0), 1u);
    EXPECT_NEAR(widthAt[0.0], 0.5, 1e-9);
}

TEST_F(LinetyperPline, SegmentMarkersCarryTheSegmentIndexPlusOne)
{
    select(1, linetypeOf({1.0, -1.0}));
    pl.add(0, 0);
    pl.add(4, 0);
    pl.add(4, 4);
    context.flags = OdGiConveyorContext::kPolylineSegmentMarkers;
    draw(pl);
    // Two segments of 4 under a repetition of 2 give at least two pieces each.
    ASSERT_GE(marked.markers.size(), 4u);
    EXPECT_EQ(marked.markers.front(), 1);
    EXPECT_EQ(marked.markers.back(), 2);
    // Sorted markers show that the pieces come out segment by segment, with no return to an
    // earlier one.
    EXPECT_TRUE(std::is_sorted(marked.markers.begin(), marked.markers.end()));
    for (const OdInt32 marker : marked.markers)
        EXPECT_TRUE(marker == 1 || marker == 2);
    // Without kNotifyMarkers the marker changes silently, though the pieces above did carry it.
    EXPECT_EQ(context.traitsModified, 0);

    marked.markers.clear();
    context.flags |= OdGiConveyorContext::kNotifyMarkers;
    draw(pl);
    // The count is one notice per segment and not one per dash.
    EXPECT_EQ(context.traitsModified, 2);
}

TEST_F(LinetyperPline, TypeThreeIsAPointAndTypeSevenIsSkipped)
{
    select(1, linetypeOf({1.0, -1.0}));
    pl.add(0, 0);
    pl.add(4, 0);
    pl.add(8, 0);
    // Both segments are points, yet a single call is expected: the one at vertex 0, with none at
    // (4,0).
    pl.forcedTypes = {{0, OdGiPolyline::kPoint}, {1, OdGiPolyline::kPoint}};
    draw(pl);
    ASSERT_EQ(marked.calls.size(), 1u);
    for (const OdGePoint3d& p : marked.calls[0].points)
        EXPECT_TRUE(p.isEqualTo(OdGePoint3d(0, 0, 0)));

    marked.calls.clear();
    // The assignment replaces the whole map, so segment 1 loses its forced type and is a line
    // again.
    pl.forcedTypes = {{0, OdGiPolyline::SegType(7)}};
    draw(pl);
    // Only segment 1 (4 to 8) is dashed.
    for (const auto* c : named("polylineProc")) {
        for (const OdGePoint3d& p : c->points)
            EXPECT_GE(p.x, 4.0 - 1e-9);
    }
    EXPECT_FALSE(named("polylineProc").empty());
}

TEST_F(LinetyperPline, SimilarityKeepsArcsExactAndOtherMatricesSampleThem)
{
    select(1, linetypeOf({0.5, -0.5}));
    pl.add(-1, 0, 1.0);
    pl.add(1, 0);
    // A rotation combined with a uniform scale maps a circle to a circle, so the dashes can still
    // be sent as arcs.
    const OdGeMatrix3d similarity =
        OdGeMatrix3d::rotation(0.3, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0, OdGePoint3d::kOrigin);
    draw(pl, &similarity);
    EXPECT_FALSE(named("circularArcProc").empty());
    EXPECT_TRUE(named("polylineProc").empty());

    marked.calls.clear();
    OdGeMatrix3d stretch;
    // Doubling x alone turns the circle into an ellipse, which circularArcProc cannot express.
    stretch.setToScaling(OdGeScale3d(2.0, 1.0, 1.0));
    draw(pl, &stretch);
    EXPECT_TRUE(named("circularArcProc").empty());
    EXPECT_FALSE(named("polylineProc").empty());
}

TEST_F(LinetyperPline, ContinuousLinetypePassesThePolylineOn)
{
    // A default linetype has no dashes, so the polyline reaches the destination whole, as
    // plineProc, and not as pieces.
    select(1, OdGiLinetype());
    pl.add(0, 0);
    pl.add(1, 0);
    draw(pl);
    ASSERT_EQ(marked.calls.size(), 1u);
    EXPECT_EQ(marked.calls[0].name, "plineProc");
}

TEST_F(LinetyperPline, EmptyAndOutOfRangePolylinesDrawNothing)
{
    select(1, linetypeOf({1.0, -1.0}));
    draw(pl);
    pl.add(0, 0);
    draw(pl);
    pl.add(1, 0);
    // The polyline has one segment by now, so a start index of 5 lies past its end. The check
    // below covers all three draws, since calls are not cleared between them.
    draw(pl, nullptr, 5, 2);
    EXPECT_TRUE(marked.calls.empty());
}

}  // namespace
