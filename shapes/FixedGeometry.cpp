/*
 * Supplies the geometry that shapes use for construction, conversion and hit-testing. Angles are
 * 16.16 degrees, counterclockwise with y growing downward; calculations run in double or 64 bits
 * where 32 could overflow, and return to integers through the rounding helpers near the top.
 * Rotations take their factors from AngleSinCos, whose sine is negated to suit that y direction,
 * while HitSegment and HitEllipse first map their input to a simpler figure. Circumcentre and
 * PointInPolygonCrossing keep state in globals between calls, so calls to either must not overlap,
 * and the latter needs its start, edge and last modes in that order.
 */
#include "shapes/FixedGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Degrees in 16.16 to radians; the value is part of the results (exact decimal digits kept).
constexpr double kFixedDegreeToRadian = 2.663161090079238e-7;

// The flag is set but not cleared here, so one flag can collect the outcome of several calls.
int32_t ClampToInt32(double v, bool& clamped) {
    if (v > kInt32Limit) {
        clamped = true;
        return 0x7FFFFFFF;
    }
    if (v < -kInt32Limit) {
        clamped = true;
        return -0x7FFFFFFF;
    }
    return TruncateToInt32(v);
}

// 32-bit product, wrapping like the integer arithmetic it stands for.
int32_t WrapMul(int32_t a, int32_t b) {
    // Unsigned multiplication wraps by definition, while signed overflow would be undefined.
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

int32_t ShiftRight(int64_t v, int n) {
    return static_cast<int32_t>(v >> n);
}

}  // namespace

int32_t TruncateToInt32(double v) {
    // The range test is negated so that NaN fails it too and gives INT32_MIN instead of an
    // undefined cast.
    if (!(v > -2147483649.0 && v < 2147483648.0)) return INT32_MIN;
    return static_cast<int32_t>(v);
}

int32_t RoundHalfAway(double v) {
    return v >= 0 ? TruncateToInt32(v + 0.5) : TruncateToInt32(v - 0.5);
}

// Rounds to nearest only for values that are not negative, as the lengths and radii passed here
// are; -2.7 gives -2.
int32_t RoundUpHalf(double v) {
    return TruncateToInt32(v + 0.5);
}

bool IntersectRectsLoose(const LongRect& p, const LongRect& q, LongRect& out) {
    // A segment's rectangle (zero width or height) is not empty here.
    auto looseEmpty = [](const LongRect& r) {
        // Both conditions must hold: top 5, bottom 5, left 0, right 10 is a segment and not empty,
        // while a single point is empty.
        return (r.top >= r.bottom || r.right < r.left) && (r.left >= r.right || r.bottom < r.top);
    };
    if (looseEmpty(p)) {
        out = q;
        return false;
    }
    if (looseEmpty(q)) {
        out = p;
        return false;
    }
    out.left = std::max(p.left, q.left);
    out.top = std::max(p.top, q.top);
    out.right = std::min(p.right, q.right);
    out.bottom = std::min(p.bottom, q.bottom);
    // Touching counts: x ranges 0 to 10 and 10 to 20 meet in a strip of zero width and give true
    // if the y ranges meet as well.
    return out.bottom >= out.top && out.right >= out.left;
}

double VectorLengthSq(const LongPoint& v) {
    const double x = v.x;
    const double y = v.y;
    return x * x + y * y;
}

double VectorLengthD(const LongPoint& v) {
    return std::sqrt(VectorLengthSq(v));
}

int32_t VectorLength(const LongPoint& v) {
    return RoundUpHalf(VectorLengthD(v));
}

bool PointsEqual(const LongPoint& a, const LongPoint& b) {
    return std::llabs(int64_t{a.x} - b.x) <= kPointTolerance && std::llabs(int64_t{a.y} - b.y) <= kPointTolerance;
}

// Sets common factors of two aside, then subtracts the smaller odd number from the larger until
// nothing is left. For 12 and 18 one factor is set aside, 3 remains, and shifting back gives 6.
// Two zeros give 1.
int Gcd(int a, int b) {
    if (b == 0) return a == 0 ? 1 : static_cast<int>(std::llabs(a));
    if (a == 0) return 1;
    uint64_t u = static_cast<uint64_t>(std::llabs(a));
    uint64_t v = static_cast<uint64_t>(std::llabs(b));
    int twos = 0;
    while (((u | v) & 1) == 0) {
        u >>= 1;
        v >>= 1;
        ++twos;
    }
    while ((u & 1) == 0) u >>= 1;
    while (v != 0) {
        while ((v & 1) == 0) v >>= 1;
        if (u > v) std::swap(u, v);
        v -= u;
    }
    return static_cast<int>(u << twos);
}

double WidthToUserUnits(const ScaleRatio& ratio, int32_t v) {
    // The first division is in double, so the whole chain is: a ratio of 1 to 2 turns 0x10000 into
    // 2.0. The ratio's first term must not be zero.
    return v / 65536.0 * ratio.second / ratio.first;
}

void PointToUserUnits(const ScaleRatio& ratio, const LongPoint& p, double& x, double& y) {
    x = WidthToUserUnits(ratio, p.x);
    y = WidthToUserUnits(ratio, p.y);
}

void FixedAddDouble(int32_t& v, double d) {
    v = WrapAdd(v, RoundHalfAway(d * 65536.0));
}

void FixedSubDouble(int32_t& v, double d) {
    v = WrapSub(v, RoundHalfAway(d * 65536.0));
}

int32_t VectorAngle(const LongPoint& v) {
    if (v.x == 0 && v.y == 0) return 0;
    const double degrees = std::atan2(static_cast<double>(v.y), static_cast<double>(v.x)) * 180.0 / kPi;
    const int32_t f = RoundHalfAway(degrees * 65536.0);
    // Subtracting flips the downward y: the vector (0, -1) has an atan2 of -90 degrees, gives 450
    // here and 90 after the next line. The result is at least 0 and below a full turn.
    int32_t result = kFullTurn - f;
    if (result >= kFullTurn) result -= kFullTurn;
    return result;
}

int32_t NormalizeAngle(int32_t a) {
    uint32_t u = static_cast<uint32_t>(a);
    if (a < 0) {
        // Counts the turns needed to reach zero or more: -1 needs one, and so does exactly minus
        // one turn, which becomes 0.
        const uint32_t turns = static_cast<uint32_t>((-int64_t{a} - 1) / kFullTurn) + 1;
        u += turns * static_cast<uint32_t>(kFullTurn);
    }
    if (u >= static_cast<uint32_t>(kFullTurn)) u %= static_cast<uint32_t>(kFullTurn);
    return static_cast<int32_t>(u);
}

// Works on the full turn less the angle, which negates the sine: 90 degrees gives s -1 and c 0, so
// rotating (1, 0) yields (0, -1). Quarter turns are listed as exact values because a tiny residue
// in a computed factor could cost a unit when the rotated point is truncated.
SinCos AngleSinCos(int32_t a) {
    const int32_t b = WrapSub(kFullTurn, a);
    switch (b) {
    case 0: return {0.0, 1.0};
    case kQuarterTurn: return {1.0, 0.0};
    case kHalfTurn: return {0.0, -1.0};
    case kThreeQuarterTurn: return {-1.0, 0.0};
    default: break;
    }
    const double r = b * kFixedDegreeToRadian;
    return {std::sin(r), std::cos(r)};
}

double FixedCos(int32_t a) {
    const int32_t b = WrapSub(kFullTurn, a);
    if (a == kQuarterTurn || a == kThreeQuarterTurn) return 0.0;
    if (b == 0) return 1.0;
    if (a == kHalfTurn) return -1.0;
    return std::cos(b * kFixedDegreeToRadian);
}

double FixedSin(int32_t a) {
    const int32_t b = WrapSub(kFullTurn, a);
    if (b == 0 || a == kHalfTurn) return 0.0;
    if (a == kQuarterTurn) return -1.0;
    if (a == kThreeQuarterTurn) return 1.0;
    return std::sin(b * kFixedDegreeToRadian);
}

// 2.30 fractions everywhere: the exact quarter turns and the computed angles share one scale,
// so that a caller's conversion back to 16.16 holds for every angle.
int32_t FracCos(int32_t a) {
    return RoundHalfAway(FixedCos(a) * 1073741824.0);
}

int32_t FracSin(int32_t a) {
    return RoundHalfAway(FixedSin(a) * 1073741824.0);
}

void AngleToDMS(int32_t a, int16_t& degrees, int16_t& minutes, int16_t& seconds) {
    int32_t d = a >> 16;
    const int32_t t = (a & 0xFFFF) * 60;
    int32_t m = t >> 16;
    // Seconds are rounded and can reach 60, so the carry runs upward: 0xFFFF first gives 59
    // minutes and 60 seconds, then 1 degree exactly. Just below a full turn the carry reaches 360,
    // which becomes 0.
    int32_t s = ((t & 0xFFFF) * 60 + 0x8000) >> 16;
    if (s == 60) {
        s = 0;
        ++m;
    }
    if (m == 60) {
        m = 0;
        ++d;
    }
    if (d == 360) d = 0;
    degrees = static_cast<int16_t>(d);
    minutes = static_cast<int16_t>(m);
    seconds = static_cast<int16_t>(s);
}

int32_t DMSToAngle(int16_t degrees, int16_t minutes, int16_t seconds) {
    const double v = (minutes % 60) / 60.0 * 65536.0 + (degrees % 360) * 65536.0 + (seconds % 60) / 3600.0 * 65536.0;
    return TruncateToInt32(v + 0.5);
}

// Squeezes the longer axis to the shorter so that the ellipse becomes a circle, then measures the
// angle there. With rx 100 and ry 200, (50, -100) becomes (50, -50), which is 45 degrees.
int32_t EllipseAngle(const LongPoint& v, int32_t rx, int32_t ry) {
    if (rx == 0 && ry == 0) return 0;
    if (rx <= ry) {
        if (ry == 0) return 0;
        return VectorAngle({v.x, TruncateToInt32(static_cast<double>(rx) / ry * v.y)});
    }
    if (rx == 0) return 0;
    return VectorAngle({TruncateToInt32(static_cast<double>(ry) / rx * v.x), v.y});
}

int32_t EllipseParamAngle(int32_t rx, int32_t ry, const LongPoint& p, const LongPoint& q) {
    // Multiplying by the opposite radius avoids dividing by a radius that may be zero. With rx
    // 200, ry 100 and p at (100, -50) from q, both products are 10000 and the angle is 45 degrees.
    const double u = (static_cast<double>(p.x) - q.x) * ry;
    const double v = (static_cast<double>(q.y) - p.y) * rx;
    if (u == 0.0 && v == 0.0) return 0;
    int32_t a = RoundHalfAway(std::atan2(v, u) * 180.0 / kPi * 65536.0);
    if (a < 0) a += kFullTurn;
    return a;
}

// The step halves from 90 degrees down to 0.703125, from scale 3 on at about every fourfold
// growth, because the gap between an arc and its chord shrinks with the square of the step.
int32_t AngleStepForScale(float scale) {
    if (scale <= 1.0f) return 0x5A0000;
    if (scale <= 3.0f) return 0x2D0000;
    if (scale <= 13.0f) return 0x168000;
    if (scale <= 52.0f) return 0xB4000;
    if (scale <= 207.0f) return 0x5A000;
    if (scale <= 830.0f) return 0x2D000;
    if (scale <= 3320.0f) return 0x16800;
    return 0xB400;
}

LongPoint RotatePointSC(const LongPoint& p, const SinCos& sc, const LongPoint& centre) {
    return RotatePointXY(p, sc, centre.x, centre.y);
}

LongPoint RotatePointXY(const LongPoint& p, const SinCos& sc, int32_t cx, int32_t cy) {
    const double dx = static_cast<double>(p.x) - cx;
    const double dy = static_cast<double>(p.y) - cy;
    return {TruncateToInt32(dx * sc.c - dy * sc.s + cx), TruncateToInt32(dy * sc.c + dx * sc.s + cy)};
}

LongPoint RotateVectorSC(const LongPoint& v, const SinCos& sc) {
    const double x = v.x;
    const double y = v.y;
    return {TruncateToInt32(x * sc.c - y * sc.s), TruncateToInt32(y * sc.c + x * sc.s)};
}

LongPoint RotatePoint(const LongPoint& p, int32_t a, const LongPoint& centre) {
    // Angle 0 is not among the exact cases of AngleSinCos, so returning early keeps the point from
    // being changed by a computed sine and truncation.
    if (a == 0) return p;
    return RotatePointSC(p, AngleSinCos(a), centre);
}

LongPoint RotateVector(const LongPoint& v, int32_t a) {
    if (a == 0) return v;
    return RotateVectorSC(v, AngleSinCos(a));
}

// The foot lies on the endless line through a and b, possibly beyond both points. For p (10, 0)
// and the line from (0, 0) to (10, 10) the slopes are 1 and -1, k is 10 and the foot is (5, 5).
bool PerpendicularFoot(const LongPoint& p, const LongPoint& a, const LongPoint& b, LongPoint& out) {
    if (a.x == b.x) {
        out = {a.x, p.y};
        return true;
    }
    // A horizontal line must leave here, since its slope of 0 would make n infinite.
    if (a.y == b.y) {
        out = {p.x, a.y};
        return true;
    }
    const double m = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
    const double n = -1.0 / m;
    const double k = p.y - p.x * n;
    const double x = (a.y - m * a.x - k) / (n - m);
    const double y = x * n + k;
    if (!(std::fabs(x) <= kInt32Limit && std::fabs(y) <= kInt32Limit)) return false;
    out = {TruncateToInt32(x), TruncateToInt32(y)};
    return true;
}

bool LineIntersectionD(const LongPoint& a1, const LongPoint& a2, const LongPoint& b1, const LongPoint& b2,
                       double& x, double& y) {
    // A vertical line is marked and carries the slope 12345, which takes part in the equal-slope test.
    constexpr double kVerticalSlope = 12345.0;
    const bool aVertical = a1.x == a2.x;
    const bool bVertical = b1.x == b2.x;
    const double m1 = aVertical ? kVerticalSlope : (static_cast<double>(a2.y) - a1.y) / (static_cast<double>(a2.x) - a1.x);
    const double m2 = bVertical ? kVerticalSlope : (static_cast<double>(b2.y) - b1.y) / (static_cast<double>(b2.x) - b1.x);
    // Slopes are compared exactly, so nearly parallel lines still give a point, possibly very far
    // away; callers must check the range before converting to integers.
    if ((aVertical && bVertical) || m1 == m2) return false;
    const double k1 = a1.y - m1 * a1.x;
    const double k2 = b1.y - m2 * b1.x;
    if (aVertical) {
        x = a1.x;
        y = x * m2 + k2;
    } else if (bVertical) {
        x = b1.x;
        y = x * m1 + k1;
    } else {
        x = (k1 - k2) / (m2 - m1);
        y = x * m2 + k2;
    }
    return true;
}

bool LineIntersection(const LongPoint& a1, const LongPoint& a2, const LongPoint& b1, const LongPoint& b2,
                      LongPoint& out) {
    double x = 0.0;
    double y = 0.0;
    if (LineIntersectionD(a1, a2, b1, b2, x, y) && std::fabs(x) <= kInt32Limit && std::fabs(y) <= kInt32Limit) {
        out = {TruncateToInt32(x), TruncateToInt32(y)};
        return true;
    }
    // The output is set even on failure, so only the result tells whether the lines met.
    out = a2;
    return false;
}

namespace {

// The perpendicular bisector of the last a-b pair given to Circumcentre.
struct BisectorCache {
    bool valid = false;
    double ax = 0, ay = 0, bx = 0, by = 0;
    double midX = 0, midY = 0;
    double slope = 0, intercept = 0;
    bool vertical = false;
};
// Calls that keep a and b and change only c reuse this entry and compute just the second bisector.
BisectorCache g_bisector;

}  // namespace

// Intersects the perpendicular bisectors of a-b and b-c. For (0, 0), (10, 0), (10, 10) they are x
// = 5 and y = 5, so the centre is (5, 5) and the radius, 7.07, rounds to 7. Points on one line are
// refused, and the outputs are written only on success.
bool Circumcentre(LongPoint& centre, int32_t& radius, const LongPoint& a, const LongPoint& b, const LongPoint& c) {
    if (a == b || b == c || a == c) return false;
    BisectorCache& ab = g_bisector;
    if (!(ab.valid && ab.ax == a.x && ab.ay == a.y && ab.bx == b.x && ab.by == b.y)) {
        ab.valid = true;
        ab.ax = a.x;
        ab.ay = a.y;
        ab.bx = b.x;
        ab.by = b.y;
        ab.midX = (ab.ax + ab.bx) * 0.5;
        ab.midY = (ab.ay + ab.by) * 0.5;
        // Points at the same height have a vertical bisector, which has no slope; midX stands in
        // for it.
        ab.vertical = a.y == b.y;
        if (!ab.vertical) {
            ab.slope = (ab.ax - ab.bx) / (ab.by - ab.ay);
            ab.intercept = ab.midY - ab.slope * ab.midX;
        }
    }
    const double midX2 = (static_cast<double>(b.x) + c.x) * 0.5;
    const bool vertical2 = b.y == c.y;
    double m2 = 0, k2 = 0;
    if (!vertical2) {
        m2 = (static_cast<double>(b.x) - c.x) / (static_cast<double>(c.y) - b.y);
        k2 = (static_cast<double>(b.y) + c.y) * 0.5 - m2 * midX2;
    }
    double x = 0, y = 0;
    if (ab.vertical && vertical2) return false;
    if (ab.vertical) {
        x = ab.midX;
        y = x * m2 + k2;
    } else if (vertical2) {
        x = midX2;
        y = ab.slope * x + ab.intercept;
    } else {
        const double d = ab.slope - m2;
        if (std::fabs(d) < 1e-10) return false;
        x = (k2 - ab.intercept) / d;
        y = ab.slope * x + ab.intercept;
    }
    if (!(std::fabs(x) <= kConstructionLimit && std::fabs(y) <= kConstructionLimit)) return false;
    const double r = std::sqrt((x - a.x) * (x - a.x) + (y - a.y) * (y - a.y));
    if (!(r <= kConstructionLimit)) return false;
    centre = {RoundHalfAway(x), RoundHalfAway(y)};
    radius = RoundUpHalf(r);
    return true;
}

void SmoothControlPoints(const LongPoint& prev, const LongPoint& cur, const LongPoint& next, LongPoint& c1,
                         LongPoint& c2) {
    auto zeroToFull = [](int32_t a) { return a == 0 ? kFullTurn : a; };
    int32_t a1 = zeroToFull(VectorAngle(prev - cur));
    int32_t a2 = zeroToFull(VectorAngle(next - cur));
    // A neighbour equal to cur has no direction, so it takes the one opposite the other neighbour;
    // its handle length below is 0.
    if (cur == prev) a1 = zeroToFull(NormalizeAngle(a2 + kHalfTurn));
    if (cur == next) a2 = zeroToFull(NormalizeAngle(a1 + kHalfTurn));
    // The tangent at cur is perpendicular to the bisector of the directions to both neighbours.
    // With prev 100 to the left and next 100 to the right, the directions are 180 and 360, mid is
    // 270, the tangents are 180 and 360, and the controls land 39 to either side.
    const int32_t mid = NormalizeAngle(static_cast<int32_t>((int64_t{a1} + a2) >> 1));
    int32_t t1 = zeroToFull(NormalizeAngle(mid - kQuarterTurn));
    int32_t t2 = zeroToFull(NormalizeAngle(mid + kQuarterTurn));
    auto distance = [](int32_t t, int32_t a) {
        int64_t d = std::llabs(int64_t{t} - a);
        if (d > kHalfTurn) d = kFullTurn - d;
        return d;
    };
    // t1 becomes the perpendicular nearer the direction of prev.
    if (distance(t1, a1) > distance(t2, a1)) std::swap(t1, t2);
    t1 = NormalizeAngle(t1);
    t2 = NormalizeAngle(t2);
    const int32_t r1 = RoundUpHalf(0.39 * VectorLengthD(prev - cur));
    const int32_t r2 = RoundUpHalf(0.39 * VectorLengthD(next - cur));
    c1 = cur + RotateVector({r1, 0}, t1);
    c2 = cur + RotateVector({r2, 0}, t2);
    if (VectorAngle(next - cur) == VectorAngle(prev - cur)) std::swap(c1, c2);
}

// Takes repeated midpoints in integers: 0, 40, 80, 120 split into 0, 20, 40, 60 and 60, 80, 100,
// 120. The end points are copied unchanged, and both halves share the middle value, so they join
// without a gap.
void SplitBezierHalf(const LongPoint in[4], LongPoint left[4], LongPoint right[4]) {
    auto split = [](int32_t p0, int32_t p1, int32_t p2, int32_t p3, int32_t l[4], int32_t r[4]) {
        l[0] = p0;
        r[3] = p3;
        l[1] = ShiftRight(int64_t{p0} + p1, 1);
        r[2] = ShiftRight(int64_t{p2} + p3, 1);
        const int32_t h = ShiftRight(int64_t{p1} + p2, 2);
        l[2] = WrapAdd(l[1] >> 1, h);
        r[1] = WrapAdd(h, r[2] >> 1);
        l[3] = r[0] = ShiftRight(int64_t{l[2]} + r[1], 1);
    };
    int32_t lx[4], ly[4], rx[4], ry[4];
    split(in[0].x, in[1].x, in[2].x, in[3].x, lx, rx);
    split(in[0].y, in[1].y, in[2].y, in[3].y, ly, ry);
    for (int i = 0; i < 4; ++i) {
        left[i] = {lx[i], ly[i]};
        right[i] = {rx[i], ry[i]};
    }
}

void ConstrainAngle45(LongPoint& point, const LongPoint& anchor) {
    const int64_t dx = int64_t{point.x} - anchor.x;
    const int64_t dy = int64_t{point.y} - anchor.y;
    // The larger offset sets the length, and a diagonal is chosen when both offsets exceed half of
    // it: (100, 60) becomes (100, 100), while (100, 40) becomes (100, 0).
    const int64_t g = std::llabs(dx) <= std::llabs(dy) ? dy : dx;
    const int64_t h = g >> 1;
    const int64_t H = std::llabs(h);
    const int64_t L = std::llabs(2 * h);
    auto place = [&](int64_t ox, int64_t oy) {
        point = {static_cast<int32_t>(anchor.x + ox), static_cast<int32_t>(anchor.y + oy)};
    };
    if (dx > H && dy < -H) {
        place(L, -L);
    } else if (dx < h && dy < h) {
        place(2 * h, 2 * h);
    } else if (dx < -H && dy > H) {
        place(-L, L);
    } else if (dx > h && dy > h) {
        place(2 * h, 2 * h);
    } else if (std::llabs(dx) >= std::llabs(dy)) {
        point.y = anchor.y;
    } else {
        point.x = anchor.x;
    }
}

// Treats p1 and p2 as an endless line and replaces them by two border crossings: in a rectangle
// from 0 to 100, (40, 40) and (60, 60) become (0, 0) and (100, 100). Crossings are sought left,
// right, top, bottom, so the direction can reverse. On false both points are unchanged.
bool ClipLineToRect(LongPoint& p1, LongPoint& p2, const LongRect& rect) {
    // The rectangle inflated by 1, with strict comparisons: the rectangle's own edges count as inside.
    const double left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    auto insideX = [&](double x) { return x > left - 1.0 && x < right + 1.0; };
    auto insideY = [&](double y) { return y > top - 1.0 && y < bottom + 1.0; };
    if (p1.x == p2.x) {
        if (!insideX(p1.x)) return false;
        p1 = {p1.x, rect.top};
        p2 = {p1.x, rect.bottom};
        return true;
    }
    if (p1.y == p2.y) {
        if (!insideY(p1.y)) return false;
        p1 = {rect.left, p1.y};
        p2 = {rect.right, p1.y};
        return true;
    }
    const double dx = static_cast<double>(p2.x) - p1.x;
    const double dy = static_cast<double>(p2.y) - p1.y;
    auto yAt = [&](double x) { return p1.y + (x - p1.x) * dy / dx; };
    auto xAt = [&](double y) { return p1.x + (y - p1.y) * dx / dy; };
    LongPoint found[2];
    int count = 0;
    for (double x : {left, right}) {
        const double y = yAt(x);
        if (count < 2 && insideY(y)) found[count++] = {TruncateToInt32(x), RoundHalfAway(y)};
    }
    if (count < 2) {
        const double x = xAt(top);
        if (insideX(x)) {
            const LongPoint q{RoundHalfAway(x), TruncateToInt32(top)};
            // Through a corner the top crossing repeats the side crossing: try the bottom instead.
            const bool corner = count == 1 && std::llabs(int64_t{q.x} - found[0].x) < 3 &&
                                std::llabs(int64_t{q.y} - found[0].y) < 3;
            if (!corner) found[count++] = q;
        }
    }
    if (count < 2) {
        const double x = xAt(bottom);
        if (insideX(x)) found[count++] = {RoundHalfAway(x), TruncateToInt32(bottom)};
    }
    if (count < 2) return false;
    p1 = found[0];
    p2 = found[1];
    return true;
}

bool OffsetSegment(const LongPoint& p1, const LongPoint& p2, int32_t d, int alignment, LongPoint& q1,
                   LongPoint& q2, LongPoint& r1, LongPoint& r2) {
    // o is the offset of length d to the right of travel from p1 to p2: (0, 0) to (100, 0) with d
    // 10 gives (0, 10). Segments along an axis skip the rotation and stay exact.
    LongPoint o;
    if (p1.x == p2.x) {
        o = {p1.y < p2.y ? -d : d, 0};
    } else if (p1.y == p2.y) {
        o = {0, p2.x < p1.x ? -d : d};
    } else {
        o = RotateVector({0, d}, VectorAngle(p2 - p1));
    }
    bool clamped = false;
    auto sum = [&](const LongPoint& p, double ox, double oy) {
        return LongPoint{ClampToInt32(static_cast<double>(p.x) + ox, clamped),
                         ClampToInt32(static_cast<double>(p.y) + oy, clamped)};
    };
    // A centred stroke puts half the offset on each side, edges at 5 and -5 in that example;
    // otherwise r is the segment itself and q lies the full offset away.
    if (alignment == kAlignCentred) {
        const LongPoint half{o.x >> 1, o.y >> 1};
        r1 = sum(p1, -static_cast<double>(half.x), -static_cast<double>(half.y));
        r2 = sum(p2, -static_cast<double>(half.x), -static_cast<double>(half.y));
        o = half;
    } else {
        if (alignment == kAlignOutside) o = {WrapSub(0, o.x), WrapSub(0, o.y)};
        r1 = p1;
        r2 = p2;
    }
    q1 = sum(p1, o.x, o.y);
    q2 = sum(p2, o.x, o.y);
    return !clamped;
}

void MapPointBetweenRects(POINT& pt, const RECT& from, const RECT& to) {
    const int32_t fromWidth = from.right - from.left;
    const int32_t fromHeight = from.bottom - from.top;
    // Multiplying before dividing keeps precision: 25 in 0 to 50 maps to 500 in 0 to 1000. The
    // product wraps at 32 bits, so extents and offsets must stay small enough; a source without
    // width maps to the target's left edge.
    pt.x = fromWidth == 0 ? to.left : to.left + WrapMul(to.right - to.left, pt.x - from.left) / fromWidth;
    pt.y = fromHeight == 0 ? to.top : to.top + WrapMul(to.bottom - to.top, pt.y - from.top) / fromHeight;
}

bool HitSegment(const POINT& pt, int x1, int y1, int x2, int y2, int width, int alignment) {
    const int half = width >> 1;
    // Moves the segment to the middle of an off-centre stroke, on the side OffsetSegment uses, so
    // that the rest can treat it as centred.
    if (half > 1 && alignment != kAlignCentred) {
        int sx = 0;
        int sy = 0;
        if (alignment == kAlignInside) {
            if (y1 != y2) sx = y2 > y1 ? -half : half;
            if (x1 != x2) sy = x2 < x1 ? -half : half;
        } else {
            if (y1 != y2) sx = y2 < y1 ? -half : half;
            if (x1 != x2) sy = x2 > x1 ? -half : half;
        }
        x1 += sx;
        x2 += sx;
        y1 += sy;
        y2 += sy;
    }
    const int t = std::max(half, 2);
    RECT r{std::min(x1, x2) - (t + 1), std::min(y1, y2) - (t + 1), std::max(x1, x2) + (t + 1),
           std::max(y1, y2) + (t + 1)};
    if (pt.x < r.left || pt.x > r.right || pt.y < r.top || pt.y > r.bottom) return false;
    if (x1 == x2 || y1 == y2) return true;
    // Stretches the box to a square in which the segment runs about along a diagonal, so that a
    // sum or difference measures the distance. For (0, 0) to (100, 50) with a centred width of 4,
    // the box is -3 to 103 by -3 to 53, (50, 25) maps to (500, 500) and the tolerance is 71.
    const RECT square{0, 0, 1000, 1000};
    POINT tolerancePoint{r.left + 2 * t, r.top + 2 * t};
    MapPointBetweenRects(tolerancePoint, r, square);
    const int16_t tolerance = static_cast<int16_t>(std::max(tolerancePoint.x, tolerancePoint.y));
    POINT mapped = pt;
    MapPointBetweenRects(mapped, r, square);
    const bool fallingDiagonal = (x1 > x2 && y1 > y2) || (x1 <= x2 && y1 <= y2);
    int16_t distance = fallingDiagonal ? static_cast<int16_t>(mapped.x - mapped.y)
                                       : static_cast<int16_t>(mapped.x + mapped.y - 1000);
    if (distance < 0) distance = static_cast<int16_t>(-distance);
    return distance <= tolerance;
}

bool HitCircle(const POINT& pt, const POINT& centre, int radius, int width, int alignment, bool filled) {
    const double dx = static_cast<double>(pt.x) - centre.x;
    const double dy = static_cast<double>(pt.y) - centre.y;
    const double g = dx * dx + dy * dy;
    int inner = 2;
    int outer = width;
    if (alignment == kAlignCentred) {
        inner = outer = (width + 1) >> 1;
    } else if (alignment == kAlignInside) {
        inner = width;
        outer = 0;
    }
    // Each side reaches at least 2, so thin outlines can still be hit: radius 50 and width 6 drawn
    // inside accept distances from 44 to 52.
    inner = std::max(inner, 2);
    outer = std::max(outer, 2);
    if (filled) {
        const double reach = static_cast<double>(radius) + outer;
        return g < reach * reach;
    }
    // Raising a small radius to inner keeps r - inner from going negative, whose square would
    // exclude the centre.
    const double r = std::max(radius, inner);
    return (r - inner) * (r - inner) <= g && g <= (r + outer) * (r + outer);
}

bool HitEllipse(const POINT& pt, const POINT& centre, int rx, int ry, int32_t angle, int width, int alignment,
                bool filled) {
    POINT p = pt;
    if (angle != 0) {
        const LongPoint turned =
            RotatePointXY({p.x, p.y}, AngleSinCos(NormalizeAngle(WrapSub(0, angle))), centre.x, centre.y);
        p = {turned.x, turned.y};
    }
    const RECT e{centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry};
    const int m = std::min(rx, ry);
    // A flat ellipse cannot be mapped to a circle, so its box with a margin of 1 decides.
    if (m == 0) return p.x >= e.left - 1 && p.x <= e.right + 1 && p.y >= e.top - 1 && p.y <= e.bottom + 1;
    const RECT square{centre.x - m, centre.y - m, centre.x + m, centre.y + m};
    POINT widthPoint{centre.x + width, centre.y + width};
    MapPointBetweenRects(p, e, square);
    MapPointBetweenRects(widthPoint, e, square);
    const int dx = widthPoint.x - centre.x;
    const int dy = widthPoint.y - centre.y;
    // The width maps differently on each axis, so a value between the two is taken, nearer the
    // larger: rx 100, ry 50 and width 8 give 4 and 8, and 7 is used.
    const int mappedWidth = ((std::abs(dx - dy) >> 1) + dx + dy) >> 1;
    return HitCircle(p, centre, m, mappedWidth, alignment, filled);
}

namespace {

// Carries the test point and the outline between calls; previous is the start of the preceding
// edge, which CrossEdge needs to judge a crossing at a vertex.
struct CrossingState {
    LongPoint test, first, second, previous;
    int16_t count = 0;
    bool rightSeen = false;
};
CrossingState g_crossing;

void CrossEdge(CrossingState& st, const LongPoint& a, const LongPoint& b) {
    const int32_t y = st.test.y;
    if (!(a == b) && y >= std::min(a.y, b.y) && y <= std::max(a.y, b.y)) {
        int32_t x = a.x;
        if (a.x != b.x && a.y != b.y) {
            const double m = (static_cast<double>(b.y) - a.y) / (static_cast<double>(b.x) - a.x);
            x = TruncateToInt32((y - (a.y - m * a.x)) / m);
        }
        bool counted = true;
        bool twice = false;
        const LongPoint& prev = st.previous;
        // At a start vertex the preceding edge has already met the same point. Passing straight
        // through, with heights 0, 10, 20 and the test at 10, it is not counted again; at a peak,
        // 0, 10, 0, both edges count it, which leaves the parity as it was.
        if (x == a.x && y == a.y && a.y >= std::min(prev.y, b.y) && a.y <= std::max(prev.y, b.y)) {
            counted = (a.y == b.y && a.y >= prev.y) || (a.y == prev.y && a.y != b.y);
            twice = a.y == prev.y && a.y >= b.y;
        }
        if (counted) {
            if (x <= st.test.x) {
                st.count = static_cast<int16_t>(st.count + (twice ? 2 : 1));
            } else if (!st.rightSeen) {
                st.count = static_cast<int16_t>(st.count + 1);
                st.rightSeen = true;
            }
        }
    }
    st.previous = a;
}

}  // namespace

bool PointInPolygonCrossing(int mode, const LongPoint& test, const LongPoint& a, const LongPoint& b) {
    CrossingState& st = g_crossing;
    // The first edge is only stored; kCrossingLast tests it at the end, when the vertex before it
    // is known.
    if (mode == kCrossingStart) {
        st.test = test;
        st.first = a;
        st.second = b;
        st.previous = a;
        st.count = 0;
        st.rightSeen = false;
        return false;
    }
    if (mode != kCrossingEdge && mode != kCrossingLast) return false;
    CrossEdge(st, a, b);
    if (mode == kCrossingEdge) return false;
    CrossEdge(st, b, st.first);
    CrossEdge(st, st.first, st.second);
    // Crossings on the right add 1 in total, so an even count with one seen means an odd number on
    // the left, which is inside. For the square from (0, 0) to (10, 10) and the point (5, 5), the
    // sides x = 10 and x = 0 make the count 2.
    return (st.count % 2) == 0 && st.rightSeen;
}
