/*
 * Builds the Bezier chains of smoothed outlines and computes the signed area between a segment and
 * its chord. The freehand chain carries a control point from each piece to the next, so its pieces
 * must be built in order; the polygon chain derives each piece from nearby vertices alone. The
 * area routine turns the chord onto the x axis and halves the segment until a closed form applies.
 */
#include "shapes/PolygonCurves.h"

#include <windows.h>

namespace {

// The fraction is 16.16, so 0xC000 is three quarters. MulDiv keeps a 64-bit product, so large
// coordinates do not overflow on the way, and it rounds to nearest.
int32_t Scaled(int32_t v, int32_t fraction) { return ::MulDiv(v, fraction, 0x10000); }

// Splitting stops here: a segment that is still not in closed-form shape by then (a chord of
// zero length, a loop) is taken as it is.
constexpr int kMaxSplitDepth = 24;

// Tripled in integers as the closed form wants it.
int32_t Triple(int32_t v) {
    return TruncateToInt32(static_cast<double>(v) / 65536.0 * 3.0 * 65536.0 + 0.5);
}

// Rewrites the segment, which starts at the origin, as a1 t + a2 t^2 + a3 t^3 and integrates y dx
// over t from 0 to 1. x2 and x3 carry the factors 2 and 3 of the derivative of x, while the y
// values stay plain. Each product is then weighted by one over its power of t plus one, hence 1/2
// to 1/6.
double ClosedFormArea(const ScaleRatio& ratio, const LongPoint& e1, const LongPoint& e2, const LongPoint& e3) {
    const LongPoint t1{Triple(e1.x), Triple(e1.y)};
    const LongPoint t2{Triple(e2.x), Triple(e2.y)};
    const LongPoint a1 = t1;
    const LongPoint a2 = t2 - t1 - t1;
    const LongPoint a3 = e3 - t2 + t1;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
    PointToUserUnits(ratio, a1, x1, y1);
    PointToUserUnits(ratio, {WrapAdd(a2.x, a2.x), a2.y}, x2, y2);
    PointToUserUnits(ratio, {WrapAdd(WrapAdd(a3.x, a3.x), a3.x), a3.y}, x3, y3);
    return y1 * x1 * 0.5 + (y1 * x2 + y2 * x1) * 0.3333333333333333 + (y1 * x3 + y2 * x2 + y3 * x1) * 0.25 +
           (y2 * x3 + y3 * x2) * 0.2 + y3 * x3 * 0.16666666666666666;
}

double ChordArea(const ScaleRatio& ratio, const LongPoint& p0, const LongPoint& p1, const LongPoint& p2,
                 const LongPoint& p3, int depth) {
    LongPoint e1 = p1 - p0;
    LongPoint e2 = p2 - p0;
    LongPoint e3 = p3 - p0;
    // Turning by a full turn less the chord's angle lays the chord on the x axis, where the area
    // against it is simply the integral of y dx.
    const SinCos turn = AngleSinCos(WrapSub(kFullTurn, VectorAngle(e3)));
    e1 = RotateVectorSC(e1, turn);
    e2 = RotateVectorSC(e2, turn);
    e3 = RotateVectorSC(e3, turn);
    const int32_t length = e3.x;
    // Controls on one side of the chord need only be in order along it; on opposite sides, both
    // must lie within its length. With a chord from 0 to 10, same-side controls at x = 2 and 8
    // pass, while 12 and -2 cause a split.
    const bool sameSide = (e1.y >= 0) == (e2.y >= 0);
    const bool closedForm = sameSide ? e1.x <= e2.x
                                     : (e1.x >= 0 && e1.x <= length && e2.x >= 0 && e2.x <= length);
    if (closedForm || depth >= kMaxSplitDepth) return ClosedFormArea(ratio, e1, e2, e3);
    const LongPoint whole[4] = {kNullPoint, e1, e2, e3};
    LongPoint left[4];
    LongPoint right[4];
    SplitBezierHalf(whole, left, right);
    // Each half is measured against its own chord, so the triangle between those two chords and
    // the whole one is added: half the chord's length times the height of the split point.
    return ChordArea(ratio, left[0], left[1], left[2], left[3], depth + 1) +
           ChordArea(ratio, right[0], right[1], right[2], right[3], depth + 1) +
           WidthToUserUnits(ratio, length) * WidthToUserUnits(ratio, left[3].y) * 0.5;
}

}  // namespace

// Halving the difference, not the sum, keeps two large coordinates of the same sign from wrapping.
LongPoint HalfwayPoint(const LongPoint& a, const LongPoint& b) {
    return {WrapAdd(a.x, WrapSub(b.x, a.x) >> 1), WrapAdd(a.y, WrapSub(b.y, a.y) >> 1)};
}

LongPoint QuarterPoint(const LongPoint& a, const LongPoint& b) {
    return {WrapAdd(Scaled(a.x, 0xC000), Scaled(b.x, 0x4000)), WrapAdd(Scaled(a.y, 0xC000), Scaled(b.y, 0x4000))};
}

LongPoint SmoothVertexPoint(const LongPoint& a, const LongPoint& b, const LongPoint& c) {
    return {WrapAdd(WrapAdd(Scaled(a.x, 0xC000), Scaled(b.x, 0x2000)), Scaled(c.x, 0x2000)),
            WrapAdd(WrapAdd(Scaled(a.y, 0xC000), Scaled(b.y, 0x2000)), Scaled(c.y, 0x2000))};
}

std::vector<BezierSegment> SmoothedFreehandChain(std::span<const LongPoint> v, bool closed) {
    std::vector<BezierSegment> chain;
    const int n = static_cast<int>(v.size());
    if (n < 3) return chain;
    // The second modulo brings negative indices into range: with n = 5, at(-1) is vertex 4.
    auto at = [&](int i) { return v[static_cast<size_t>(((i % n) + n) % n)]; };
    auto q = [&](int i) { return SmoothVertexPoint(at(i - 1), at(i), at(i + 1)); };
    LongPoint a = closed ? q(0) : v[0];
    LongPoint b = q(1);
    LongPoint c = n >= 4 ? q(2) : v[2];
    LongPoint c1;
    LongPoint c2;
    SmoothControlPoints(a, b, c, c1, c2);
    // Nothing precedes the first piece of an open chain, so its start point doubles as its first
    // control.
    if (!closed) chain.push_back({{a, a, c1, b}});
    // A closed chain gets n pieces from the loop. An open one gets n - 3, and the two end pieces
    // make it n - 1.
    const int stop = closed ? n + 3 : n;
    for (int i = 3; i < stop; ++i) {
        const LongPoint start = b;
        // The previous c2 serves both as this piece's first control and as the left neighbour when
        // smoothing at b, so every piece depends on those before it.
        a = c2;
        b = c;
        c = (!closed && i == n - 1) ? v[static_cast<size_t>(n - 1)] : q(i);
        SmoothControlPoints(a, b, c, c1, c2);
        chain.push_back({{start, a, c1, b}});
    }
    if (!closed) chain.push_back({{b, c2, c, c}});
    return chain;
}

std::vector<BezierSegment> SmoothedPolygonChain(std::span<const LongPoint> v, bool closed) {
    std::vector<BezierSegment> chain;
    const int n = static_cast<int>(v.size());
    if (n < 3) return chain;
    auto at = [&](int i) { return v[static_cast<size_t>(((i % n) + n) % n)]; };
    auto middle = [&](int i) { return HalfwayPoint(at(i), at(i + 1)); };
    // The piece bent by vertex i runs from the middle before it to the middle after it.
    auto bend = [&](int i) {
        return BezierSegment{{middle(i - 1), QuarterPoint(at(i), at(i - 1)), QuarterPoint(at(i), at(i + 1)), middle(i)}};
    };
    if (closed) {
        for (int i = 0; i < n; ++i) chain.push_back(bend(i));
        return chain;
    }
    // With three vertices the single piece touches both ends, so the separate first and last
    // pieces below do not apply.
    if (n == 3) {
        chain.push_back({{v[0], QuarterPoint(v[0], v[1]), QuarterPoint(v[2], v[1]), v[2]}});
        return chain;
    }
    chain.push_back({{v[0], QuarterPoint(v[0], v[1]), QuarterPoint(v[1], v[2]), middle(1)}});
    // Vertices 2 to n - 3 bend the inner pieces. With n = 4 there are none, and the two end pieces
    // meet at middle(1).
    for (int i = 2; i <= n - 3; ++i) chain.push_back(bend(i));
    chain.push_back({{middle(n - 3), QuarterPoint(at(n - 2), at(n - 3)), QuarterPoint(at(n - 1), at(n - 2)),
                      at(n - 1)}});
    return chain;
}

double BezierChordArea(const ScaleRatio& ratio, const LongPoint& p0, const LongPoint& p1, const LongPoint& p2,
                       const LongPoint& p3) {
    return ChordArea(ratio, p0, p1, p2, p3, 0);
}

BezierSegment SmoothedFreehandPiece(std::span<const LongPoint> v, bool closed, int i) {
    const int n = static_cast<int>(v.size());
    auto at = [&](int k) { return v[static_cast<size_t>(((k % n) + n) % n)]; };
    auto q = [&](int k) { return SmoothVertexPoint(at(k - 1), at(k), at(k + 1)); };
    LongPoint c1, c2, d1, d2;
    if (closed) {
        // Smooths at the piece's start from its plain neighbours to get c2, then feeds c2 into the
        // smoothing at its end, as one step of the chain does.
        SmoothControlPoints(q(i), q(i + 1), q(i + 2), c1, c2);
        SmoothControlPoints(c2, q(i + 2), q(i + 3), d1, d2);
        return {{q(i + 1), c2, d1, q(i + 2)}};
    }
    // The open chain's points: the end vertices themselves, filtered points between.
    auto r = [&](int k) { return k <= 0 ? v[0] : k >= n - 1 ? v[static_cast<size_t>(n - 1)] : q(k); };
    if (i == 0) {
        SmoothControlPoints(r(0), r(1), r(2), c1, c2);
        return {{r(0), r(0), c1, r(1)}};
    }
    SmoothControlPoints(r(i - 1), r(i), r(i + 1), c1, c2);
    // The last open piece uses its end point as second control too, like the chain's closing push.
    if (i >= n - 2) return {{r(i), c2, r(i + 1), r(i + 1)}};
    SmoothControlPoints(c2, r(i + 1), r(i + 2), d1, d2);
    return {{r(i), c2, d1, r(i + 1)}};
}
