/*
 * Tests the point functions, the two kinds of chain and the chord area. Points are mostly whole
 * units in 16.16, so that halves, quarters and eighths come out exact and can be compared for
 * equality. The area is compared with a sum over sampled curve points, which shares neither the
 * rotation nor the splitting of the code under test.
 */
#include "shapes/PolygonCurves.h"

#include "shapes/Edge.h"

#include "platform/testing/gtest_wine.h"

#include <cmath>

namespace {

constexpr int32_t kUnit = 0x10000;
constexpr LongPoint P(int x, int y) { return {x * kUnit, y * kUnit}; }
constexpr ScaleRatio kOne{1, 1};

// Weights the four points by the cubic Bernstein polynomials; the conversion then truncates to
// whole 16.16 steps.
LongPoint BezierAt(const BezierSegment& s, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {static_cast<int32_t>(a * s.p[0].x + b * s.p[1].x + c * s.p[2].x + d * s.p[3].x),
            static_cast<int32_t>(a * s.p[0].y + b * s.p[1].y + c * s.p[2].y + d * s.p[3].y)};
}

// The integral of y dx along the segment, minus that along its chord, by fine sampling.
double SampledChordArea(const BezierSegment& s) {
    double area = 0;
    LongPoint prev = s.p[0];
    for (int i = 1; i <= 4000; ++i) {
        const LongPoint p = BezierAt(s, i / 4000.0);
        // One trapezoid: the step's width times its mean height, with both 16.16 scales divided
        // out. It is negative where y is negative and x grows, so the sign matches that of the
        // closed form.
        area += (p.x - prev.x) / 65536.0 * (p.y + prev.y) / 65536.0 * 0.5;
        prev = p;
    }
    return area - TrapezoidTerm(kOne, s.p[0], s.p[3]);
}

}  // namespace

TEST(PolygonCurves, PointFunctions) {
    EXPECT_EQ(HalfwayPoint(P(0, 0), P(10, -4)), P(5, -2));
    // -3 >> 1 is -2 and 3 >> 1 is 1, so both coordinates round down.
    EXPECT_EQ(HalfwayPoint({0, 0}, {-3, 3}), (LongPoint{-2, 1})) << "arithmetic shift of the difference";
    EXPECT_EQ(QuarterPoint(P(0, 0), P(8, 4)), P(2, 1));
    // x is three quarters of 8, and y is one eighth of 8.
    EXPECT_EQ(SmoothVertexPoint(P(8, 0), P(0, 8), P(0, 0)), P(6, 1));
}

TEST(PolygonCurves, SmoothedPolygonChainsRunBetweenSegmentMiddles) {
    const std::vector<LongPoint> triangle{P(0, 0), P(8, 0), P(0, 8)};
    const auto closed = SmoothedPolygonChain(triangle, true);
    ASSERT_EQ(closed.size(), 3u);
    // Vertex 0 bends the first closed piece, which therefore starts between vertices 2 and 0.
    EXPECT_EQ(closed[0].p[0], P(0, 4)) << "from the middle of the closing segment";
    EXPECT_EQ(closed[0].p[3], P(4, 0));
    EXPECT_EQ(closed[0].p[1], P(0, 2));
    EXPECT_EQ(closed[0].p[2], P(2, 0));
    EXPECT_EQ(closed[2].p[3], P(0, 4));

    const auto open = SmoothedPolygonChain(triangle, false);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].p[0], P(0, 0));
    EXPECT_EQ(open[0].p[1], P(2, 0));
    // Three quarters of (0, 8) plus one quarter of (8, 0).
    EXPECT_EQ(open[0].p[2], P(2, 6));
    EXPECT_EQ(open[0].p[3], P(0, 8));

    const std::vector<LongPoint> five{P(0, 0), P(8, 0), P(8, 8), P(0, 8), P(0, 16)};
    const auto chain = SmoothedPolygonChain(five, false);
    // Five vertices give n - 2 = 3 pieces: the two ends and one bent by vertex 2.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain.front().p[0], P(0, 0));
    EXPECT_EQ(chain.back().p[3], P(0, 16));
    for (size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i].p[0], chain[i - 1].p[3]) << "a continuous chain";
}

TEST(PolygonCurves, SmoothedFreehandChainsAreContinuous) {
    const std::vector<LongPoint> v{P(0, 0), P(10, 0), P(20, 10), P(20, 20), P(10, 30)};
    const auto open = SmoothedFreehandChain(v, false);
    ASSERT_EQ(open.size(), v.size() - 1);
    EXPECT_EQ(open.front().p[0], v.front());
    EXPECT_EQ(open.back().p[3], v.back());
    // Inner joints lie on filtered vertices, not on the vertices themselves; only the ends of the
    // open chain are exact.
    EXPECT_EQ(open[1].p[0], SmoothVertexPoint(v[0], v[1], v[2]));
    const auto closed = SmoothedFreehandChain(v, true);
    ASSERT_EQ(closed.size(), v.size());
    EXPECT_EQ(closed.front().p[0], SmoothVertexPoint(v[0], v[1], v[2])) << "starts at the second on-curve point";
    EXPECT_EQ(closed.back().p[3], closed.front().p[0]);
    for (const auto* chain : {&open, &closed}) {
        for (size_t i = 1; i < chain->size(); ++i) EXPECT_EQ((*chain)[i].p[0], (*chain)[i - 1].p[3]);
    }
    EXPECT_TRUE(SmoothedFreehandChain(std::vector<LongPoint>{P(0, 0), P(1, 1)}, false).empty());
}

TEST(PolygonCurves, ChordAreaMatchesTheSampledCurve) {
    // The arch has an area of -32.4, as its y values are negative. The second case is symmetric
    // about the middle of its chord, so its two lobes cancel to 0. The third fails the order test
    // along the chord and so exercises the recursion.
    const BezierSegment cases[] = {
        {{P(0, 0), P(2, -6), P(8, -6), P(10, 0)}},    // an arch above its chord
        {{P(0, 0), P(3, 4), P(7, -4), P(10, 0)}},     // controls on both sides
        {{P(0, 0), P(12, -5), P(-2, -5), P(10, 0)}},  // controls crossed: split first
        {{P(3, 1), P(9, 9), P(15, 2), P(4, 12)}},     // a slanted chord
    };
    for (const BezierSegment& s : cases) {
        // The tolerance leaves room for the sampling steps and for rounding in the fixed-point
        // rotation and splitting.
        EXPECT_NEAR(BezierChordArea(kOne, s.p[0], s.p[1], s.p[2], s.p[3]), SampledChordArea(s), 0.02);
    }
    // Controls on the chord itself enclose nothing.
    EXPECT_NEAR(BezierChordArea(kOne, P(0, 0), P(3, 0), P(6, 0), P(9, 0)), 0.0, 1e-9);
    // A loop back to its start has no chord: the area still comes out finite.
    EXPECT_TRUE(std::isfinite(BezierChordArea(kOne, P(0, 0), P(10, 10), P(-10, 10), P(0, 0))));
}
