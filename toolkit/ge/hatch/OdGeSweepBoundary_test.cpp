/*
 * Checks the boundary sweep from end to end on small rectangles and loose segments whose results
 * can be worked out by hand. The stroke tests go through strokesByLine, which groups the strokes
 * of one sweep by their whole-number x, or call odgeSweepBoundary directly when they need pairs or
 * swapped axes. The region tests read the face list and the visibility bytes instead. The last
 * test feeds in bad input and looks at the error code thrown.
 */
#include "ge/hatch/OdGeSweepBoundary.h"

#include "ge/OdGeTol.h"
#include "ge/hatch/OdGeHatchDashes.h"
#include "ge/hatch/OdGeSwLnEventCatcherImpl.h"
#include "ge/testing/HatchTestBoundary.h"
#include "runtime/OdError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace {

const OdGeTol kTol(kOdGeDefaultTol, 1e-6);

// The strokes of the boundary on the vertical lines x = 0, 1, 2, ..., by line.
std::map<int, std::vector<std::pair<double, double>>> strokesByLine(const TestBoundary& boundary, int style)
{
    // Positions one apart from 0 make each stroke's x a whole number, so the int key below loses
    // nothing.
    const OdGeEqualStepHatchStrokes positions(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    odgeSweepBoundary(boundary.segments, boundary.loops, boundary.flags, positions, style, false, strokes, kTol,
                      nullptr, nullptr, false);
    // A line without strokes gets no key, so lines.at(x) in a test throws, and the test fails,
    // when a stroke is missing altogether.
    std::map<int, std::vector<std::pair<double, double>>> lines;
    for (const OdGeLineSeg2d& stroke : strokes) {
        EXPECT_EQ(stroke.startPoint().x, stroke.endPoint().x);
        lines[int(stroke.startPoint().x)].push_back({stroke.startPoint().y, stroke.endPoint().y});
    }
    return lines;
}

typedef std::vector<std::pair<double, double>> Runs;

}  // namespace

TEST(OdGeSweepBoundary, SquareGivesOneStrokePerInsideLine)
{
    TestBoundary boundary;
    boundary.addRectangle(0, 0, 10, 10, 0);
    const auto lines = strokesByLine(boundary, 0);
    // The lines x = 0 and x = 10 lie on the square's own sides and are left unchecked.
    for (int x = 1; x <= 9; ++x)
        EXPECT_EQ((Runs{{0, 10}}), lines.at(x)) << x;
}

TEST(OdGeSweepBoundary, HolesAndExclusionsUnderTheStyles)
{
    struct Case {
        const char* name;
        int style;
        OdInt32 outerFlags;
        OdInt32 holeFlags;
        bool islandInHole;
        Runs throughHole;
    };
    const Runs cut = {{0, 3}, {7, 10}};
    // The two island cases differ in the hole's flag alone. With parity the crossings 0, 3, 4, 6,
    // 7, 10 pair up into three runs; with an exclusion the island inside it is swallowed. In style
    // 1 a hole without 0x1 or 0x10 is not seen at all.
    const Case cases[] = {
        {"parity hole", 0, 0, 0, false, cut},
        {"exclusion hole", 0, 0, 0x8, false, cut},
        {"exclusion hole with an island", 0, 0, 0x8, true, cut},
        {"parity hole with an island", 0, 0, 0, true, {{0, 3}, {4, 6}, {7, 10}}},
        {"outer style, unflagged hole ignored", 1, 0x1, 0, false, {{0, 10}}},
        {"outer style, flagged hole", 1, 0x1, 0x10, false, cut},
        {"outermost style, flagged hole", 2, 0x1, 0x11, false, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoundary boundary;
        boundary.addRectangle(0, 0, 10, 10, c.outerFlags);
        boundary.addRectangle(3, 3, 7, 7, c.holeFlags);
        if (c.islandInHole)
            boundary.addRectangle(4, 4, 6, 6, c.outerFlags);
        const auto lines = strokesByLine(boundary, c.style);
        EXPECT_EQ(c.throughHole, lines.at(5));
        EXPECT_EQ((Runs{{0, 10}}), lines.at(2));
        EXPECT_EQ((Runs{{0, 10}}), lines.at(8));
    }
}

TEST(OdGeSweepBoundary, OddCrossingsSkipTheMiddleOne)
{
    TestBoundary boundary;
    // Three parallel segments and no sides: the status holds 3 entries, the one at index 3 / 2 = 1
    // (y = 5) is passed over, and 0 pairs with 10.
    for (double y : {0.0, 5.0, 10.0})
        boundary.addSegment(0, y, 10, y, 0);
    // The loop's flag entry is added by hand; without it the span walk would have no flags to look
    // up.
    boundary.flags.push_back(0);
    EXPECT_EQ((Runs{{0, 10}}), strokesByLine(boundary, 0).at(5));
}

TEST(OdGeSweepBoundary, StrokesShorterThanThePointToleranceAreDropped)
{
    TestBoundary boundary;
    boundary.addSegment(0, 0, 10, 0, 0);
    // The two segments lie 1e-7 apart, so the span between them is too thin for a stroke on any
    // line.
    boundary.addSegment(0, 1e-7, 10, 1e-7, 0);
    boundary.flags.push_back(0);
    EXPECT_TRUE(strokesByLine(boundary, 0).empty());
}

TEST(OdGeSweepBoundary, SwappedAxesSweepAlongY)
{
    TestBoundary boundary;
    boundary.addRectangle(0, 0, 4, 10, 0);
    const OdGeEqualStepHatchStrokes positions(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    OdArray<OdGeSweepSpan> pairs;
    // The sweep runs up the 10-high side, so the strokes are horizontal and 4 long, already
    // exchanged back to the caller's axes.
    odgeSweepBoundary(boundary.segments, boundary.loops, boundary.flags, positions, 0, false, strokes, kTol, &pairs,
                      nullptr, true);
    // pairs[i] belongs to strokes[i]; the loop below relies on equal lengths.
    ASSERT_EQ(strokes.size(), pairs.size());
    bool sawFive = false;
    for (unsigned i = 0; i < strokes.size(); ++i) {
        EXPECT_EQ(strokes[i].startPoint().y, strokes[i].endPoint().y);
        if (strokes[i].startPoint().y == 5.0) {
            sawFive = true;
            EXPECT_EQ(OdGePoint2d(0, 5), strokes[i].startPoint());
            EXPECT_EQ(OdGePoint2d(4, 5), strokes[i].endPoint());
            // The left side (segment 3) below, the right side (segment 1) above.
            EXPECT_EQ(OdGeSweepSpan(3, 1), pairs[i]);
        }
    }
    // Without this the test would pass even if no stroke lay on y = 5.
    EXPECT_TRUE(sawFive);
}

TEST(OdGeSweepBoundary, RegionTrianglesShowTheEdgesAlongTheBoundary)
{
    // Two segments from one point: the span's left side has no length, so one face, with its
    // two edges along the segments visible.
    TestBoundary open;
    open.addSegment(0, 0, 10, 0, 0);
    open.addSegment(0, 0, 10, 10, 0);
    open.flags.push_back(0);
    const OdGeEqualStepHatchStrokes positions(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    OdGeSweepRegion region;
    odgeSweepBoundary(open.segments, open.loops, open.flags, positions, 0, true, strokes, kTol, nullptr, &region,
                      false);
    // Four entries are one triangle: the count 3 and three vertex indices.
    ASSERT_EQ(4u, region.faces.size());
    EXPECT_EQ(3, region.faces[0]);
    ASSERT_EQ(3u, region.edgeVisibility.size());
    EXPECT_EQ(1, region.edgeVisibility[0]);
    EXPECT_EQ(1, region.edgeVisibility[1]);
    // The third edge is the right side at x = 10, where the open boundary has no segment.
    EXPECT_EQ(0, region.edgeVisibility[2]);
    EXPECT_EQ(region.vertices.size(), region.vertices.physicalLength());
    EXPECT_TRUE(strokes.isEmpty());

    // Closed by a vertical segment, the edge on it is shown as well.
    open.addSegment(10, 0, 10, 10, 0);
    // A fresh region, because odgeSweepBoundary empties the strokes but appends to the region it
    // is given.
    OdGeSweepRegion closed;
    odgeSweepBoundary(open.segments, open.loops, open.flags, positions, 0, true, strokes, kTol, nullptr, &closed,
                      false);
    ASSERT_EQ(3u, closed.edgeVisibility.size());
    EXPECT_EQ(1, closed.edgeVisibility[2]);
}

TEST(OdGeSweepBoundary, RegionSquareTilesItsArea)
{
    TestBoundary boundary;
    boundary.addRectangle(0, 0, 10, 10, 0);
    boundary.addRectangle(3, 3, 7, 7, 0);
    const OdGeEqualStepHatchStrokes positions(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    OdGeSweepRegion region;
    odgeSweepBoundary(boundary.segments, boundary.loops, boundary.flags, positions, 0, true, strokes, kTol, nullptr,
                      &region, false);
    // Triangle areas are summed without sign, so winding does not matter. The slabs 0-3, 3-7 and
    // 7-10 give 30, 4 * (3 + 3) = 24 and 30, which is 84.
    double area = 0.0;
    int visible = 0;
    for (unsigned f = 0; f < region.faces.size(); f += 4) {
        const OdGePoint3d& a = region.vertices[unsigned(region.faces[f + 1])];
        const OdGePoint3d& b = region.vertices[unsigned(region.faces[f + 2])];
        const OdGePoint3d& c = region.vertices[unsigned(region.faces[f + 3])];
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2.0;
    }
    for (OdUInt8 v : region.edgeVisibility)
        visible += v;
    EXPECT_DOUBLE_EQ(100.0 - 16.0, area);
    // Shown: the pieces of the horizontal sides, 2 per span over 4 spans, and the outer vertical
    // sides, which are the slab sides of the first and last slab. The hole's vertical sides lie on
    // slab lines but no triangle has them as a whole edge.
    EXPECT_EQ(2 * 4 + 2, visible);
}

TEST(OdGeSweepBoundary, BadIndexesAndCoordinatesAreRefused)
{
    TestBoundary boundary;
    boundary.addRectangle(0, 0, 10, 10, 0);
    const OdGeEqualStepHatchStrokes positions(0.0, 1.0);
    OdArray<OdGeLineSeg2d> strokes;
    OdArray<OdInt32> noFlags;
    try {
        // The segments refer to a loop while the flag list is empty, so the first flag lookup must
        // throw.
        odgeSweepBoundary(boundary.segments, boundary.loops, noFlags, positions, 0, false, strokes, kTol, nullptr,
                          nullptr, false);
        ADD_FAILURE() << "accepted";
    } catch (const OdError& error) {
        EXPECT_EQ(eInvalidIndex, error.code());
    }
    // The flags are good this time, so the NaN coordinate is the one cause left. It is caught
    // while the table is built, before the sweep begins.
    boundary.segments[2].set(OdGePoint2d(10, 10), OdGePoint2d(std::numeric_limits<double>::quiet_NaN(), 10));
    try {
        odgeSweepBoundary(boundary.segments, boundary.loops, boundary.flags, positions, 0, false, strokes, kTol,
                          nullptr, nullptr, false);
        ADD_FAILURE() << "accepted";
    } catch (const OdError& error) {
        EXPECT_EQ(eInvalidInput, error.code());
    }
}
