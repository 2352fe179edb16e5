// The snapper: grid snapping and rounding, the grid through the zero point, snapping to objects
// and to features under the C, E and M keys, and clamping into the drawing.
#include "view/Snapper.h"
#include "document/testing/DocumentValueEdits.h"

#include "platform/input/KeyState.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxLineShape.h"
#include "view/testing/DrawingViewTest.h"

#include <cmath>
#include <optional>
#include <set>

namespace {

// Takes whole units only. Tests add a fraction afterwards in raw 16.16 units, where 0x4000 is a
// quarter and 0x8000 a half.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// 1.13 in 16.16.
constexpr int32_t kOnePointThirteen = 0x10000 + 0x10000 * 13 / 100;

// The snapper under test belongs to the fixture's view and reads that view's document. A test
// therefore sets up grid and mode on the snapper, but shapes and display settings on the document.
class SnapperTest : public DrawingViewTest {
protected:
    CSnapper& Snapper() { return m_view->GetSnapper(); }
};

TEST_F(SnapperTest, GridSnappingRoundsToTheNearestStepKeepingTheSign) {
    struct Case {
        ScaleRatio grid;
        LongPoint origin;
        LongPoint in;
        LongPoint out;
    };
    // Row 1: 1.13 / 0.25 is 4.52 steps, so 5 steps, 1.25 or 0x14000, mirrored for the negative y.
    // Rows 2 and 3 have a zero part in the ratio, which means no grid. Row 4: x is 2.25 with its
    // lines shifted by about 0.3, so 1.95 steps round to 2 and land on 2.3 (0x24CCC); y is 1.5, a
    // tie, and goes away from zero to 2.
    const Case cases[] = {
        {{1, 4}, {0, 0}, {kOnePointThirteen, -kOnePointThirteen}, {0x14000, -0x14000}},
        {{0, 4}, {0, 0}, {kOnePointThirteen, 7}, {kOnePointThirteen, 7}},
        {{1, 0}, {0, 0}, {kOnePointThirteen, 7}, {kOnePointThirteen, 7}},
        {{1, 1}, {0x4CCC, 0}, {0x24000, 0x18000}, {0x24CCC, 0x20000}},
        // The largest coordinates cannot overflow the arithmetic.
        {{3, 7}, {0, 0}, {INT32_MAX, INT32_MIN + 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        Snapper().SetGridRatio(c.grid);
        Snapper().SetGridOrigin(c.origin);
        LongPoint p = c.in;
        // The call changes p and returns the snapped y. EXPECT_EQ takes p.y by reference, so the
        // comparison sees the value after the call.
        EXPECT_EQ(Snapper().SnapToGrid(p), p.y);
        // The row of extremes is found by its address and has to stay at index 4. Its out column
        // is not compared; only sign and distance are checked.
        if (&c == &cases[4]) {
            // Within half a step of the input and on the same side of zero.
            EXPECT_GT(p.x, 0);
            EXPECT_LT(p.y, 0);
            // Widened to 64 bits because the check on the sign above does not stop the test: with
            // a negative p.x the difference would overflow 32 bits.
            EXPECT_LE(int64_t{INT32_MAX} - p.x, 0x10000 * 3 / 7);
            continue;
        }
        EXPECT_EQ(p, c.out) << c.grid.first << "/" << c.grid.second;
    }
}

// The same point goes through both calls without being reset, since mode 0 has to leave it at
// 1.13. Mode 2 then takes it to 1.25.
TEST_F(SnapperTest, SnapPointUsesTheGridOnlyInSnapMode2) {
    Snapper().SetGridRatio({1, 4});
    LongPoint p{kOnePointThirteen, 0};
    Snapper().SetSnapMode(0);
    Snapper().SnapPoint(p, false);
    EXPECT_EQ(p.x, kOnePointThirteen);
    Snapper().SetSnapMode(2);
    Snapper().SnapPoint(p, false);
    EXPECT_EQ(p.x, 0x14000);
}

TEST_F(SnapperTest, SnapToObjectTakesANearbyVertexOfTheTopShapeBeforeTheGrid) {
    Snapper().SetGridRatio({1, 1});
    Snapper().SetSnapMode(2);
    auto* lower = new CVxRectangle(1);
    auto* upper = new CVxRectangle(1);
    // Only vertex 0 of each rectangle is near the pointer: x is 5.25 in the lower one and 5.5 in
    // the upper one. The other vertices are far off, so they cannot be picked.
    for (int i = 0; i < 4; ++i) {
        lower->SetVertex(i, (i == 0) ? LongPoint{0x50000 + 0x4000, 0x50000} : P(90, 90));
        upper->SetVertex(i, (i == 0) ? LongPoint{0x50000 + 0x8000, 0x50000} : P(80, 80));
    }
    Layer().AddShape(lower);
    Layer().AddShape(upper);
    // At x = 5.375 the pointer is 0.125 from both vertices. Distance cannot decide between them,
    // so the result shows that stacking order does.
    const LongPoint pointer{0x50000 + 0x6000, 0x50000};
    LongPoint p = pointer;
    // With object snapping off in the document the same pointer falls through to the grid: 5.375
    // rounds to 5.
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_snapToObject = 0; });
    Snapper().SnapPoint(p, false);
    EXPECT_EQ(p, P(5, 5));  // the grid
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_snapToObject = 1; });
    p = pointer;
    Snapper().SnapPoint(p, false);
    EXPECT_EQ(p, (LongPoint{0x58000, 0x50000}));  // the top-most shape's vertex
    p = P(40, 40);
    // 40.25 is far from all eight vertices, so object snapping finds nothing and the grid brings
    // it back to 40.
    p.x += 0x4000;
    Snapper().SnapPoint(p, false);
    EXPECT_EQ(p, P(40, 40));  // no vertex near: the grid again
}

TEST_F(SnapperTest, LengthsRoundToWholeGridSteps) {
    struct Case {
        ScaleRatio grid;
        int32_t in;
        int32_t out;
    };
    // With a step of 2 units, 2.5 is 1.25 steps and goes down to 2, while 3 is exactly 1.5 steps
    // and goes up to 4.
    const Case cases[] = {
        {{1, 4}, kOnePointThirteen, 0x14000},
        {{1, 4}, -kOnePointThirteen, -0x14000},  // RoundToGridRatio keeps the sign
        {{0, 4}, kOnePointThirteen, kOnePointThirteen},
        {{2, 1}, 0x28000, 0x20000},
        {{2, 1}, 0x30000, 0x40000},
    };
    for (const Case& c : cases) {
        int32_t v = c.in;
        CSnapper::RoundToGridRatio(v, c.grid);
        EXPECT_EQ(v, c.out) << c.grid.first << "/" << c.grid.second << " " << c.in;
        // RoundToGrid takes no negative lengths, so a negative row is checked through
        // RoundToGridRatio alone.
        if (c.in < 0) continue;
        Snapper().SetGridRatio(c.grid);
        v = c.in;
        EXPECT_EQ(Snapper().RoundToGrid(v), c.out);
        EXPECT_EQ(v, c.out);
    }
    // The largest length stays in range.
    Snapper().SetGridRatio({3, 7});
    int32_t big = INT32_MAX;
    EXPECT_GT(Snapper().RoundToGrid(big), INT32_MAX - 0x10000);
}

TEST_F(SnapperTest, SnappingALengthKeepsItsDirection) {
    Snapper().SetGridRatio({1, 1});
    // The offset is about (3.3, 4.4). The length has to stay under 5.5: an exact tie would round
    // up to 6 instead of down to 5.
    LongPoint end = {0xA0000 + 0x34CCC, 0xA0000 + 0x46666};  // just under 5.5 units from (10, 10) along (3, 4)
    Snapper().SnapLengthToGrid(P(10, 10), end);
    // Turns the end point back into an offset from (10, 10), so that length and direction can be
    // checked apart. The length must be exact, while each part may be 2 raw units off through
    // rounding.
    end = {end.x - P(10, 10).x, end.y - P(10, 10).y};
    EXPECT_EQ(VectorLength(end), 0x50000);
    EXPECT_NEAR(end.x, 0x30000, 2);
    EXPECT_NEAR(end.y, 0x40000, 2);
}

TEST_F(SnapperTest, TheGridLinesPassThroughTheZeroPoint) {
    ScaleRatio ratio;
    m_doc.GetGridStep(1, ratio);
    // Stops the test when index 1 gives no grid, because the step is a divisor below.
    ASSERT_GT(ratio.first, 0);
    // The step in raw 16.16 units, kept as a double because a ratio need not come out as a whole
    // number of them.
    const double step = static_cast<double>(ratio.first) / ratio.second * 65536.0;
    Snapper().SetSnapMode(2);
    for (double zero : {10.3, 10.7}) {
        SCOPED_TRACE(zero);
        const auto z = static_cast<int32_t>(zero * 65536.0);
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_zeroPoint = {z, z}; });
        // Has to follow the change of the zero point, so that the grid origin is worked out from
        // the new one.
        Snapper().SetGridFromIndex(1);
        EXPECT_EQ(Snapper().GetGridRatio(), ratio);
        // Within one step, a whole number of steps from the zero point.
        EXPECT_GE(Snapper().GetGridOrigin().x, 0);
        // The origin is a whole raw number and the step may not be, so one raw unit is left for
        // rounding.
        EXPECT_LT(Snapper().GetGridOrigin().x, step + 1);
        const double steps = (z - Snapper().GetGridOrigin().x) / step;
        EXPECT_NEAR(steps, std::round(steps), 1e-3);
        // A point snapped to the grid lies on one of those lines.
        LongPoint p = P(3, 3);
        Snapper().SnapToGrid(p);
        const double off = (p.x - Snapper().GetGridOrigin().x) / step;
        EXPECT_NEAR(off, std::round(off), 1e-3);
    }
}

// The keys that count as held. They live outside the fixture because HeldInTest, a plain function,
// has to reach them.
std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

// Replaces the keyboard with g_held for the length of one test, on a grid of whole units. The set
// outlives a test, so SetUp empties it, and the override is dropped before the base fixture is
// torn down.
class FeatureSnapTest : public SnapperTest {
protected:
    void SetUp() override {
        SnapperTest::SetUp();
        g_held.clear();
        m_keys.emplace(HeldInTest);
        Snapper().SetGridRatio({1, 1});
        Snapper().SetSnapMode(2);
    }
    void TearDown() override {
        m_keys.reset();
        SnapperTest::TearDown();
    }
    template <typename Shape>
    Shape* AddTop(Shape* shape) {
        // The extent has to be up to date before the shape is used, since snapping to a centre
        // looks for extents that hold the point. A shape added later lies above the earlier ones.
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(FeatureSnapTest, CentreEndAndMiddleKeys) {
    AddTop(new CVxLineShape(P(10, 10), P(40, 10), 0));
    struct Case {
        const char* name;
        int key;
        LongPoint in;
        LongPoint out;
    };
    // The line runs from x = 10 to 40, so its centre and middle are both at 25. From 14 the ends
    // are 4 and 26 away; from 25 both are 15 away and the second wins. The extra 0x3000 puts a
    // point off the grid, so that a snap to the grid shows.
    const Case cases[] = {
        {"C: the centre of the extent holding the point", 'C', {P(12, 10).x + 0x3000, P(10, 10).y}, P(25, 10)},
        {"C with no extent under the point: the grid", 'C', {P(60, 60).x + 0x3000, P(60, 60).y}, P(60, 60)},
        {"E: the nearer end", 'E', {P(14, 10).x, P(10, 10).y}, P(10, 10)},
        {"E: the second end when nearer", 'E', {P(36, 10).x, P(10, 10).y}, P(40, 10)},
        {"E: the second end on a tie", 'E', P(25, 10), P(40, 10)},
        {"M: the middle of the edge", 'M', P(14, 10), P(25, 10)},
        {"no key: the grid", 0, {P(14, 10).x + 0x3000, P(10, 10).y}, P(14, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_held.clear();
        if (c.key != 0) g_held.insert(c.key);
        LongPoint p = c.in;
        Snapper().SnapPoint(p, true);
        EXPECT_EQ(p, c.out);
        // Without the keys allowed only the grid applies.
        p = c.in;
        Snapper().SnapPoint(p, false);
        // Rounds to the nearest whole unit, which is the grid set here: 14.1875 is 0xE3000, plus
        // 0x8000 is 0xEB000, masked to 0xE0000, or 14. It holds for the positive inputs in the
        // table.
        EXPECT_EQ(p, (LongPoint{(c.in.x + 0x8000) & ~0xFFFF, (c.in.y + 0x8000) & ~0xFFFF}));
    }
}

TEST_F(FeatureSnapTest, TheMiddleOfABezierEdgeIsPassedOver) {
    AddTop(new CVxLineShape(P(10, 20), P(50, 20), 0));
    auto* curve = new CVxBezierShape(4);
    // All four points lie on the line below, so the curve covers it and is the first edge met at
    // (20, 20).
    const LongPoint points[4] = {P(10, 20), P(20, 20), P(40, 20), P(50, 20)};
    for (int i = 0; i < 4; ++i) curve->SetVertex(i, points[i]);
    AddTop(curve);
    LongPoint p = P(20, 20);
    ASSERT_TRUE(Snapper().SnapToFeature(p, 3));
    EXPECT_EQ(p, P(30, 20));  // the line's middle, under the curve
}

TEST_F(SnapperTest, ClampingMovesOutsidePointsOntoTheDrawingsEdge) {
    const LongPoint extent = Snapper().GetDrawingExtent();
    ASSERT_GT(extent.y, 0);
    // One raw unit, 1/65536 of a drawing unit, outside on each axis: below the near edge in x and
    // past the far edge in y.
    LongPoint p{-1, extent.y + 1};
    EXPECT_TRUE(Snapper().ClampToDrawing(p));
    EXPECT_EQ(p, (LongPoint{0, extent.y}));
    // The point now lies on the edge, which counts as inside, so a second call has nothing to
    // move.
    EXPECT_FALSE(Snapper().ClampToDrawing(p));
    EXPECT_TRUE(Snapper().IsInsideDrawing(p));
    // A coordinate rounds half down: half a unit past the edge is still inside.
    EXPECT_TRUE(Snapper().IsInsideDrawing({extent.x + 0x8000, 0}));
    EXPECT_FALSE(Snapper().IsInsideDrawing({extent.x + 0x8001, 0}));
    // The near edge has no such half unit of room: a single raw unit below zero is already
    // outside.
    EXPECT_FALSE(Snapper().IsInsideDrawing({-1, 0}));
}

}  // namespace
