/*
 * Checks the fixed-point geometry functions against exact expected values worked out by hand,
 * allowing a tolerance in one place, the 2.30 cosine of 60 degrees. Larger groups of inputs sit in
 * named tables that a test walks in a loop, with SCOPED_TRACE putting the row's name into a
 * failure message; smaller groups are written inside the test itself. The tests do not depend on
 * one another, but Circumcentre and PointInPolygonCrossing keep state between calls, so the order
 * of calls within their tests matters.
 */
#include "shapes/FixedGeometry.h"

#include "platform/testing/gtest_wine.h"

namespace {

// Whole degrees to 16.16: Deg(360) is 360 * 65536, which equals kFullTurn. The product must fit an
// int32, so d has to stay below 32768.
constexpr int32_t Deg(int d) { return d * 65536; }

struct AngleCase {
    const char* name;
    int32_t in;
    int32_t want;
};

// INT32_MIN stands for -32768 degrees, and adding 92 turns (33120) brings it to 352. That row gets
// its expected value by calling NormalizeAngle while the table is initialised, so the range and
// repeat checks in the loop are what test it.
const AngleCase kNormalize[] = {
    {"zero", 0, 0},
    {"just below zero", -1, kFullTurn - 1},
    {"one full turn", kFullTurn, 0},
    {"minus one full turn", -kFullTurn, 0},
    {"two turns and one", 2 * kFullTurn + 1, 1},
    {"minus 90", -Deg(90), Deg(270)},
    {"most negative", INT32_MIN, NormalizeAngle(INT32_MIN)},
};

TEST(FixedAngle, Normalize) {
    for (const auto& c : kNormalize) {
        SCOPED_TRACE(c.name);
        const int32_t got = NormalizeAngle(c.in);
        EXPECT_EQ(got, c.want);
        // The range is half open: a full turn must come back as 0, so that one direction has a
        // single stored value.
        EXPECT_GE(got, 0);
        EXPECT_LT(got, kFullTurn);
        EXPECT_EQ(NormalizeAngle(got), got);  // idempotent
    }
}

struct VectorAngleCase {
    const char* name;
    LongPoint v;
    int32_t want;
};

// Because y grows downwards, a negative y gives an angle between 0 and 180 degrees. The zero
// vector has no direction and is defined to give 0.
const VectorAngleCase kVectorAngles[] = {
    {"zero vector", {0, 0}, 0},
    {"right is 0, never a full turn", {5, 0}, 0},
    {"up the page is 90", {0, -5}, Deg(90)},
    {"left is 180", {-5, 0}, Deg(180)},
    {"down the page is 270", {0, 5}, 0x10E0000},
    {"up-right diagonal", {7, -7}, Deg(45)},
    {"down-right diagonal", {7, 7}, Deg(315)},
};

TEST(FixedAngle, VectorAngle) {
    for (const auto& c : kVectorAngles) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VectorAngle(c.v), c.want);
    }
}

TEST(FixedAngle, SinCosExactAtQuarterTurns) {
    // The comparisons are exact on purpose. Passing a rounded pi/2 to a library cosine gives a
    // tiny non-zero value, and rotations by quarter turns would then lose a unit when they
    // truncate.
    const SinCos q = AngleSinCos(Deg(90));  // b = 270: sin(-90) = -1
    EXPECT_EQ(q.s, -1.0);
    EXPECT_EQ(q.c, 0.0);
    const SinCos h = AngleSinCos(Deg(180));
    EXPECT_EQ(h.s, 0.0);
    EXPECT_EQ(h.c, -1.0);
    EXPECT_EQ(FixedCos(Deg(90)), 0.0);
    EXPECT_EQ(FixedCos(Deg(180)), -1.0);
    // FixedSin follows the sign of SinCos::s, the sine of the negated angle, so 90 degrees gives
    // -1 and 270 gives 1.
    EXPECT_EQ(FixedSin(Deg(90)), -1.0);
    EXPECT_EQ(FixedSin(Deg(270)), 1.0);
    EXPECT_EQ(FixedCos(kFullTurn), 1.0);
    // In 2.30 fixed point 1.0 is 0x40000000, and -1.0 is its two's complement 0xC0000000. That
    // literal is unsigned, hence the cast.
    EXPECT_EQ(FracCos(Deg(180)), static_cast<int32_t>(0xC0000000));
    EXPECT_EQ(FracSin(Deg(270)), 0x40000000);
    // Other angles use the same 2.30 scale as the exact ones.
    EXPECT_NEAR(FracCos(Deg(60)), 0x20000000, 2);
}

struct DmsCase {
    const char* name;
    int32_t angle;
    int16_t d, m, s;
};

// Rounding the seconds can carry all the way up: 10 degrees + 0xFFFF is 10 59 59.95, whose seconds
// round to 60, then the minutes reach 60, giving 11 0 0. One unit below a full turn carries to 360
// and wraps to 0.
const DmsCase kDms[] = {
    {"whole degrees", Deg(30), 30, 0, 0},
    {"half degree", Deg(30) + 0x8000, 30, 30, 0},
    {"seconds round to 60 and carry", Deg(10) + 0xFFFF, 11, 0, 0},
    {"359 59 59.9 wraps to zero", kFullTurn - 1, 0, 0, 0},
};

TEST(FixedAngle, AngleToDMS) {
    for (const auto& c : kDms) {
        SCOPED_TRACE(c.name);
        // No row expects -1, so an output that AngleToDMS leaves unwritten fails the comparison.
        int16_t d = -1, m = -1, s = -1;
        AngleToDMS(c.angle, d, m, s);
        EXPECT_EQ(d, c.d);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(s, c.s);
    }
    EXPECT_EQ(DMSToAngle(30, 30, 0), Deg(30) + 0x8000);
    EXPECT_EQ(DMSToAngle(390, 0, 0), Deg(30));  // remainders, sign of the dividend
    // In numbers: -655360 + 0.5 is -655359.5, which truncates to -655359, one unit above -10
    // degrees.
    EXPECT_EQ(DMSToAngle(-10, 0, 0), -Deg(10) + 1);  // + 0.5 then truncation toward zero
}

TEST(FixedAngle, AngleStepForScale) {
    struct Case { float scale; int32_t want; };
    // Scales that sit on a bound still get the coarser step: 1.0 keeps 90 degrees while 1.5
    // already gets 45. Just past the last bound, 3321 gets 0xB400, which is 0.703125 degrees.
    const Case cases[] = {{0.5f, 0x5A0000}, {1.0f, 0x5A0000}, {1.5f, 0x2D0000}, {13.0f, 0x168000},
                          {52.0f, 0xB4000}, {207.0f, 0x5A000}, {830.0f, 0x2D000}, {3320.0f, 0x16800},
                          {3321.0f, 0xB400}};
    for (const auto& c : cases) EXPECT_EQ(AngleStepForScale(c.scale), c.want) << c.scale;
}

struct RotateCase {
    const char* name;
    LongPoint p;
    int32_t angle;
    LongPoint centre;
    LongPoint want;
};

// For the turn about (5, 5), the offset (5, -5) becomes (-5, 5), giving (0, 10). In the long
// vector 0x100000 * 0.70711 is 741455.2, so both coordinates lose their fraction toward zero;
// rounding down would make y -741456 instead of -0xB504F.
const RotateCase kRotations[] = {
    {"90 degrees turns right into up the page", {10, 0}, Deg(90), {0, 0}, {0, -10}},
    {"180 about a centre", {10, 0}, Deg(180), {5, 5}, {0, 10}},
    {"zero returns the point", {3, 4}, 0, {100, 100}, {3, 4}},
    {"45 degrees truncates, never rounds", {1, 1}, Deg(45), {0, 0}, {1, 0}},
    {"45 degrees of a long vector", {0x100000, 0}, Deg(45), {0, 0}, {0xB504F, -0xB504F}},
};

TEST(FixedRotation, RotatePoint) {
    for (const auto& c : kRotations) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RotatePoint(c.p, c.angle, c.centre), c.want);
    }
    EXPECT_EQ(RotateVector({10, 0}, Deg(90)), (LongPoint{0, -10}));
    EXPECT_EQ(RotatePointXY({10, 0}, AngleSinCos(Deg(90)), 0, 0), (LongPoint{0, -10}));
}

struct RoundCase {
    const char* name;
    double in;
    int32_t away, upHalf;
};

// The two roundings part at negative halves: -2.5 - 0.5 truncates to -3, while -2.5 + 0.5 gives
// -2. A value of 3e9 does not fit and becomes INT32_MIN in both.
const RoundCase kRounding[] = {
    {"positive half", 2.5, 3, 3},
    {"negative half", -2.5, -3, -2},
    {"just below half", 2.4999, 2, 2},
    {"negative small", -0.4, 0, 0},
    {"out of range", 3e9, INT32_MIN, INT32_MIN},
};

TEST(FixedRounding, Helpers) {
    for (const auto& c : kRounding) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RoundHalfAway(c.in), c.away);
        EXPECT_EQ(RoundUpHalf(c.in), c.upHalf);
    }
    EXPECT_EQ(TruncateToInt32(-2.9), -2);
    int32_t v = 0;
    // FromDouble both stores and returns the result. It rounds to the nearest unit: 0.00001 *
    // 65536 is 0.655, which gives 1 where truncation would give 0.
    EXPECT_EQ(LongPoint::FromDouble(v, -1.5), -98304);
    EXPECT_EQ(v, -98304);
    EXPECT_EQ(LongPoint::FromDouble(v, 0.00001), 1);
    int32_t f = 0x10000;
    FixedAddDouble(f, 0.5);
    EXPECT_EQ(f, 0x18000);
    FixedSubDouble(f, 1.0);
    EXPECT_EQ(f, 0x8000);
}

TEST(FixedLength, VectorLengthRoundsUpHalf) {
    EXPECT_EQ(VectorLength({3, 4}), 5);
    EXPECT_EQ(VectorLength({1, 1}), 1);   // 1.414
    EXPECT_EQ(VectorLength({1, 2}), 2);   // 2.236
    // The squared length is in raw units with no 16.16 rescaling: 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(VectorLengthSq({3, -4}), 25.0);
}

TEST(FixedLength, PointsEqualTolerance) {
    // The tolerance applies to each coordinate separately, so these points count as equal although
    // they lie about 566 apart.
    EXPECT_TRUE(PointsEqual({0, 0}, {400, -400}));
    EXPECT_FALSE(PointsEqual({0, 0}, {401, 0}));
    EXPECT_FALSE(PointsEqual({0, 0}, {0, -401}));
    // Subtracting these x values in 32 bits would wrap to a difference of 1 and pass the
    // tolerance, so the comparison has to allow for the full range.
    EXPECT_FALSE(PointsEqual({INT32_MIN, 0}, {INT32_MAX, 0}));
}

TEST(FixedLength, Gcd) {
    struct Case { int a, b, want; };
    // Zero is not treated alike on both sides: (7, 0) gives 7 but (0, 7) gives 1. The result is
    // positive for a negative argument and never 0 here, so it can serve as a divisor.
    const Case cases[] = {{12, 18, 6}, {-12, 18, 6}, {7, 0, 7}, {0, 7, 1}, {0, 0, 1}, {48, 180, 12}, {17, 5, 1}};
    for (const auto& c : cases) EXPECT_EQ(Gcd(c.a, c.b), c.want) << c.a << "," << c.b;
}

TEST(FixedLength, UserUnits) {
    // The ratio is second / first: 3.0 * 2 / 1 = 6. Below, with {2, 1}, the values are halved.
    EXPECT_DOUBLE_EQ(WidthToUserUnits({1, 2}, 0x30000), 6.0);
    double x = 0, y = 0;
    PointToUserUnits({2, 1}, {0x10000, -0x40000}, x, y);
    EXPECT_DOUBLE_EQ(x, 0.5);
    EXPECT_DOUBLE_EQ(y, -2.0);
}

TEST(LongRectTest, IntersectUnionAndCorners) {
    LongRect a{0, 0, 10, 10};
    // Rectangles with no common point collapse to the zero rectangle, not to one with crossed
    // edges.
    a.Intersect({20, 20, 30, 30});
    EXPECT_EQ(a, kZeroRect);
    LongRect b{0, 0, 10, 10};
    b.Intersect({10, 2, 20, 8});
    EXPECT_EQ(b, (LongRect{10, 2, 10, 8}));  // shared edge survives as zero width
    LongRect e = LongRect::Inverted();
    // The inverted rectangle is the starting value for a union: its edges are so far crossed that
    // the first point or rectangle added replaces all four.
    EXPECT_EQ(e.right, static_cast<int32_t>(0x80000001));
    e.UnionPoint({5, -3});
    EXPECT_EQ(e, (LongRect{5, -3, 5, -3}));
    LongRect u = LongRect::Inverted();
    u.Union({1, 2, 3, 4});
    EXPECT_EQ(u, (LongRect{1, 2, 3, 4}));
    const LongRect r{1, 2, 3, 4};
    EXPECT_EQ(r.GetCorner(2), (LongPoint{3, 4}));
    EXPECT_EQ(r.GetCorner(3), (LongPoint{1, 4}));
    // Corners run from 0 to 3; an index past the end yields the null point.
    EXPECT_EQ(r.GetCorner(4), kNullPoint);
    EXPECT_EQ(RectFromPoints({5, 1}, {2, 7}), (LongRect{2, 1, 5, 7}));
    LongRect n{5, 7, 2, 1};
    n.Normalize();
    EXPECT_EQ(n, (LongRect{2, 1, 5, 7}));
    EXPECT_TRUE((LongRect{0, 0, 0, 5}).IsEmpty());
    EXPECT_FALSE((LongRect{0, 0, 1, 5}).IsEmpty());
}

TEST(LongRectTest, IntersectLooseKeepsSegments) {
    LongRect out;
    EXPECT_TRUE(IntersectRectsLoose({0, 5, 10, 5}, {2, 0, 4, 10}, out));  // a horizontal segment
    EXPECT_EQ(out, (LongRect{2, 5, 4, 5}));
    // The first rectangle has crossed edges, so the answer is false, yet out is still written and
    // receives the second rectangle.
    EXPECT_FALSE(IntersectRectsLoose({5, 5, 0, 0}, {1, 1, 2, 2}, out));
    EXPECT_EQ(out, (LongRect{1, 1, 2, 2}));
    EXPECT_FALSE(IntersectRectsLoose({0, 0, 1, 1}, {5, 5, 6, 6}, out));
}

TEST(FixedConstruction, PerpendicularFootAndIntersection) {
    LongPoint f;
    ASSERT_TRUE(PerpendicularFoot({5, 9}, {0, 0}, {0, 10}, f));
    EXPECT_EQ(f, (LongPoint{0, 9}));
    ASSERT_TRUE(PerpendicularFoot({5, 9}, {0, 3}, {10, 3}, f));
    EXPECT_EQ(f, (LongPoint{5, 3}));
    ASSERT_TRUE(PerpendicularFoot({0, 10}, {0, 0}, {10, 10}, f));
    EXPECT_EQ(f, (LongPoint{5, 5}));

    LongPoint x;
    ASSERT_TRUE(LineIntersection({0, 0}, {10, 10}, {0, 10}, {10, 0}, x));
    EXPECT_EQ(x, (LongPoint{5, 5}));
    ASSERT_TRUE(LineIntersection({3, 0}, {3, 10}, {0, 0}, {10, 20}, x));  // first vertical
    EXPECT_EQ(x, (LongPoint{3, 6}));
    EXPECT_FALSE(LineIntersection({0, 0}, {10, 10}, {0, 1}, {10, 11}, x));  // parallel
    EXPECT_EQ(x, (LongPoint{10, 10}));  // out = a2 on failure
    EXPECT_FALSE(LineIntersection({0, 0}, {0, 10}, {5, 0}, {5, 10}, x));  // both vertical
}

TEST(FixedConstruction, Circumcentre) {
    LongPoint c;
    int32_t r = 0;
    // This call also leaves the bisector of (0, 10)-(10, 0) in the cache that the next call
    // reuses, so the two must stay adjacent and in this order.
    ASSERT_TRUE(Circumcentre(c, r, {0, 10}, {10, 0}, {0, -10}));
    EXPECT_EQ(c, (LongPoint{0, 0}));
    EXPECT_EQ(r, 10);
    // The same a-b pair reuses the cached bisector and still gives the right answer.
    ASSERT_TRUE(Circumcentre(c, r, {0, 10}, {10, 0}, {-10, 0}));
    EXPECT_EQ(c, (LongPoint{0, 0}));
    EXPECT_FALSE(Circumcentre(c, r, {0, 0}, {5, 5}, {10, 10}));  // collinear
    EXPECT_FALSE(Circumcentre(c, r, {0, 0}, {0, 0}, {10, 10}));  // repeated point
    // The inputs stay inside 6000 units, but the third point is only 1.5 raw units off a chord
    // 10000 units long. The circle through them is nearly flat, and its radius far exceeds
    // kConstructionLimit.
    const int32_t big = 5000 * 65536;
    EXPECT_FALSE(Circumcentre(c, r, {-big, 0}, {big, 1}, {0, 2}));  // far beyond 6000 units
}

TEST(FixedConstruction, SplitBezierHalf) {
    const LongPoint in[4] = {{0, 0}, {0, 400}, {400, 400}, {400, 0}};
    LongPoint l[4], r[4];
    // Repeated midpoints: the inner controls average to (200, 400), which with (0, 200) gives
    // (100, 300) and with (400, 200) gives (300, 300). Their midpoint (200, 300) is where both
    // halves join.
    SplitBezierHalf(in, l, r);
    EXPECT_EQ(l[0], (LongPoint{0, 0}));
    EXPECT_EQ(l[1], (LongPoint{0, 200}));
    EXPECT_EQ(l[2], (LongPoint{100, 300}));
    EXPECT_EQ(l[3], (LongPoint{200, 300}));
    EXPECT_EQ(r[0], l[3]);
    EXPECT_EQ(r[1], (LongPoint{300, 300}));
    EXPECT_EQ(r[2], (LongPoint{400, 200}));
    EXPECT_EQ(r[3], (LongPoint{400, 0}));
}

struct ConstrainCase {
    const char* name;
    LongPoint point;
    LongPoint want;
};

// Offsets are from the anchor (100, 100). The diagonal rows match the x offset with its lowest bit
// cleared: 31 becomes 30, but -31 becomes -32, which is why up-left ends at 68 and not 70.
const ConstrainCase kConstrain[] = {
    {"equal to anchor stays", {100, 100}, {100, 100}},
    {"mostly right goes horizontal", {130, 105}, {130, 100}},
    {"mostly down goes vertical", {104, 150}, {100, 150}},
    {"down-right diagonal, even length", {131, 125}, {130, 130}},
    {"up-right diagonal", {131, 75}, {130, 70}},
    {"up-left diagonal", {69, 75}, {68, 68}},
    {"down-left diagonal", {70, 125}, {70, 130}},
};

TEST(FixedConstruction, ConstrainAngle45) {
    for (const auto& c : kConstrain) {
        SCOPED_TRACE(c.name);
        LongPoint p = c.point;
        ConstrainAngle45(p, {100, 100});
        EXPECT_EQ(p, c.want);
    }
}

TEST(FixedConstruction, SmoothControlPoints) {
    LongPoint c1, c2;
    // A straight run: the controls lie on the line, the one toward prev first.
    SmoothControlPoints({0, 0}, {1000, 0}, {2000, 0}, c1, c2);
    // The controls lie 390 to either side of the middle point, on sides 1000 long.
    EXPECT_EQ(c1, (LongPoint{610, 0}));
    EXPECT_EQ(c2, (LongPoint{1390, 0}));
}

TEST(FixedConstruction, OffsetSegment) {
    LongPoint q1, q2, r1, r2;
    // Alignment 0 puts the whole width on one side: q is shifted by 10 and r stays on the segment.
    // Alignment 1 below splits it into 5 and -5.
    ASSERT_TRUE(OffsetSegment({0, 0}, {100, 0}, 10, 0, q1, q2, r1, r2));
    EXPECT_EQ(q1, (LongPoint{0, 10}));
    EXPECT_EQ(q2, (LongPoint{100, 10}));
    EXPECT_EQ(r1, (LongPoint{0, 0}));
    ASSERT_TRUE(OffsetSegment({0, 0}, {100, 0}, 10, 1, q1, q2, r1, r2));
    EXPECT_EQ(q1, (LongPoint{0, 5}));
    EXPECT_EQ(r1, (LongPoint{0, -5}));
    ASSERT_TRUE(OffsetSegment({0, 0}, {0, 100}, 10, 2, q1, q2, r1, r2));
    EXPECT_EQ(q1, (LongPoint{10, 0}));
    // x is 15 below the int32 maximum, so the shifted edge does not fit. The call reports false
    // and q1.x stops at the maximum instead of wrapping.
    EXPECT_FALSE(OffsetSegment({0x7FFFFFF0, 0}, {0x7FFFFFF0, 100}, 100, 2, q1, q2, r1, r2));
    EXPECT_EQ(q1.x, 0x7FFFFFFF);
}

TEST(FixedConstruction, ClipLineToRect) {
    const LongRect r{0, 0, 100, 100};
    LongPoint a{50, -500}, b{50, 500};
    ASSERT_TRUE(ClipLineToRect(a, b, r));
    EXPECT_EQ(a, (LongPoint{50, 0}));
    EXPECT_EQ(b, (LongPoint{50, 100}));
    // The points define an endless line, y = x + 30, and are not the ends of a segment: (10, 40)
    // is already inside, yet it moves out to (70, 100).
    a = {-10, 20};
    b = {10, 40};
    ASSERT_TRUE(ClipLineToRect(a, b, r));  // slope 1 crosses the left side, then the bottom
    EXPECT_EQ(a, (LongPoint{0, 30}));
    EXPECT_EQ(b, (LongPoint{70, 100}));
    a = {-10, -10};
    b = {10, 10};
    ASSERT_TRUE(ClipLineToRect(a, b, r));  // through two corners
    EXPECT_EQ(a, (LongPoint{0, 0}));
    EXPECT_EQ(b, (LongPoint{100, 100}));
    a = {200, 0};
    b = {200, 10};
    EXPECT_FALSE(ClipLineToRect(a, b, r));
}

TEST(FixedConstruction, EllipseAngles) {
    EXPECT_EQ(EllipseAngle({10, 0}, 0, 0), 0);
    EXPECT_EQ(EllipseAngle({0, -10}, 5, 10), Deg(90));
    EXPECT_EQ(EllipseParamAngle(10, 5, {0, -5}, {0, 0}), Deg(90));
    EXPECT_EQ(EllipseParamAngle(10, 5, {0, 5}, {0, 0}), Deg(270));
    EXPECT_EQ(EllipseParamAngle(10, 5, {0, 0}, {0, 0}), 0);
}

TEST(DeviceHit, MapPointBetweenRects) {
    POINT p{15, 30};
    // x is (15 - 10) * 1000 / 10 and y is (30 - 10) * 1000 / 40, both 500.
    MapPointBetweenRects(p, RECT{10, 10, 20, 50}, RECT{0, 0, 1000, 1000});
    EXPECT_EQ(p.x, 500);
    EXPECT_EQ(p.y, 500);
}

TEST(DeviceHit, Segment) {
    // Narrow pens move nothing; the box is the segment's grown by 3 pixels.
    EXPECT_TRUE(HitSegment(POINT{13, 3}, 0, 0, 10, 0, 1, 1));
    EXPECT_FALSE(HitSegment(POINT{14, 0}, 0, 0, 10, 0, 1, 1));
    EXPECT_FALSE(HitSegment(POINT{5, 4}, 0, 0, 10, 0, 1, 1));
    // Inside the box the distance to the line decides: (50, 52) is about 1.4 pixels away, while
    // (50, 80) is about 21 away and misses.
    EXPECT_TRUE(HitSegment(POINT{50, 52}, 0, 0, 100, 100, 1, 1));
    EXPECT_FALSE(HitSegment(POINT{50, 80}, 0, 0, 100, 100, 1, 1));
    EXPECT_TRUE(HitSegment(POINT{50, 50}, 0, 100, 100, 0, 1, 1));
    EXPECT_FALSE(HitSegment(POINT{20, 20}, 0, 100, 100, 0, 1, 1));
}

TEST(DeviceHit, CircleAndEllipse) {
    const POINT c{50, 50};
    EXPECT_TRUE(HitCircle(POINT{70, 50}, c, 20, 1, 1, false));
    // Without fill the outline alone counts, so the centre misses; the same point hits once filled
    // is true.
    EXPECT_FALSE(HitCircle(POINT{50, 50}, c, 20, 1, 1, false));
    EXPECT_TRUE(HitCircle(POINT{50, 50}, c, 20, 1, 1, true));
    EXPECT_FALSE(HitCircle(POINT{80, 50}, c, 20, 1, 1, true));
    EXPECT_TRUE(HitEllipse(POINT{90, 50}, c, 40, 20, 0, 1, 1, false));
    EXPECT_TRUE(HitEllipse(POINT{50, 70}, c, 40, 20, 0, 1, 1, false));
    EXPECT_FALSE(HitEllipse(POINT{50, 50}, c, 40, 20, 0, 1, 1, false));
    // After a quarter turn the radius of 40 points up the page, so the outline passes through y =
    // 50 - 40 = 10.
    EXPECT_TRUE(HitEllipse(POINT{50, 10}, c, 40, 20, Deg(90), 1, 1, false));  // turned upright
}

TEST(DeviceHit, PointInPolygonCrossing) {
    const LongPoint sq[4] = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
    // One test point needs all three calls in this order before the next point starts, since the
    // function carries its state from call to call. The closing edge from sq[3] to sq[0] is not
    // passed in.
    auto inside = [&](LongPoint t) {
        PointInPolygonCrossing(kCrossingStart, t, sq[0], sq[1]);
        PointInPolygonCrossing(kCrossingEdge, t, sq[1], sq[2]);
        return PointInPolygonCrossing(kCrossingLast, t, sq[2], sq[3]);
    };
    EXPECT_TRUE(inside({50, 50}));
    EXPECT_FALSE(inside({150, 50}));
    EXPECT_FALSE(inside({-50, 50}));
    EXPECT_FALSE(inside({50, 150}));
}

}  // namespace
