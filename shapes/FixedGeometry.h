// Fixed-point geometry of the drawing model.
//
// Units: coordinates and lengths are 16.16 fixed point (0x10000 is one unit, see LongPoint.h);
// y grows downwards on the page. Angles are 16.16 degrees; the full turn is kFullTurn and stored
// angles lie in [0, kFullTurn). Because y grows downwards an angle grows counter-clockwise as
// seen on the screen: (1, 0) is 0 degrees and (0, -1), pointing up the page, is 90 degrees.
//
// Doubles appear only inside these functions. Each one fixes its own rounding:
//   round          (int)(v + 0.5) for v >= 0, (int)(v - 0.5) below: half away from zero
//   round up-half  (int)(v + 0.5) whatever the sign (vector lengths, radii)
//   truncate       toward zero (every rotation)
//   shift          arithmetic right shift, toward minus infinity
// A double that does not fit an int32 converts to 0x80000000, as the processor's conversion does.
//
// Tolerance: two points are equal when both coordinates differ by at most kPointTolerance.
// Device-pixel hit tests take device coordinates and a pen alignment (PenAlignment).
#pragma once

#include "shapes/LongPoint.h"

#include <windows.h>

#include <cstdint>

// Where a pen's stroke lies on an outline (bits 4-5 of the pen style). Files may also hold 3,
// which strokes outward by the full width where the inside and outside ones move by half.
enum PenAlignment : int { kAlignInside = 0, kAlignCentred = 1, kAlignOutside = 2, kAlignOutsideFull = 3 };

// How far the edge a pen of this alignment draws lies from the line it strokes, given half the
// pen's width: inward (negative) for inside, none when centred, outward for outside. Outside-full
// moves a free line end by the whole width (fullWidthEnds) but an outline by half of it.
constexpr int32_t AlignmentShift(int alignment, int32_t half, bool fullWidthEnds) {
    switch (alignment) {
    case kAlignInside: return -half;
    case kAlignOutside: return half;
    case kAlignOutsideFull: return fullWidthEnds ? 2 * half : half;
    default: return 0;
    }
}

inline constexpr int32_t kPointTolerance = 400;      // about 0.0061 units
inline constexpr int32_t kFullTurn = 0x1680000;      // 360 degrees
inline constexpr int32_t kQuarterTurn = 0x5A0000;    // 90 degrees
inline constexpr int32_t kHalfTurn = 0xB40000;       // 180 degrees
inline constexpr int32_t kThreeQuarterTurn = 0x10E0000;
inline constexpr double kConstructionLimit = 393216000.0;  // 6000 units: circumcentres and radii
inline constexpr double kInt32Limit = 2147483647.0;         // intersections and perpendicular feet

// Drawing length v is the user value v * 2^-16 * second / first.
struct ScaleRatio {
    int32_t first = 1;
    int32_t second = 1;
    friend constexpr bool operator==(const ScaleRatio&, const ScaleRatio&) = default;
};

// s = sin(-a), c = cos(a): computed once by AngleSinCos and reused by the rotations.
struct SinCos {
    double s = 0.0;
    double c = 1.0;
};

// Conversions of doubles, as named in the contract above.
int32_t TruncateToInt32(double v);
int32_t RoundHalfAway(double v);
int32_t RoundUpHalf(double v);

// Rectangles
bool IntersectRectsLoose(const LongRect& p, const LongRect& q, LongRect& out);

// Lengths and points
int32_t VectorLength(const LongPoint& v);
double VectorLengthD(const LongPoint& v);
double VectorLengthSq(const LongPoint& v);
bool PointsEqual(const LongPoint& a, const LongPoint& b);
int Gcd(int a, int b);
double WidthToUserUnits(const ScaleRatio& ratio, int32_t v);
void PointToUserUnits(const ScaleRatio& ratio, const LongPoint& p, double& x, double& y);
void FixedAddDouble(int32_t& v, double d);
void FixedSubDouble(int32_t& v, double d);

// Angles
int32_t VectorAngle(const LongPoint& v);
int32_t NormalizeAngle(int32_t a);
SinCos AngleSinCos(int32_t a);
double FixedCos(int32_t a);
double FixedSin(int32_t a);
int32_t FracCos(int32_t a);
int32_t FracSin(int32_t a);
void AngleToDMS(int32_t a, int16_t& degrees, int16_t& minutes, int16_t& seconds);
int32_t DMSToAngle(int16_t degrees, int16_t minutes, int16_t seconds);
int32_t EllipseAngle(const LongPoint& v, int32_t rx, int32_t ry);
int32_t EllipseParamAngle(int32_t rx, int32_t ry, const LongPoint& p, const LongPoint& q);
// The angle step for flattening and snapping at a scale: 90 degrees up to 1, halving at
// 3, 13, 52, 207, 830 and 3320 (bounds inclusive), 0.703125 degrees above.
int32_t AngleStepForScale(float scale);

// Rotation: results truncated toward zero, never rounded.
LongPoint RotatePoint(const LongPoint& p, int32_t a, const LongPoint& centre);
LongPoint RotateVector(const LongPoint& v, int32_t a);
LongPoint RotatePointSC(const LongPoint& p, const SinCos& sc, const LongPoint& centre);
LongPoint RotateVectorSC(const LongPoint& v, const SinCos& sc);
LongPoint RotatePointXY(const LongPoint& p, const SinCos& sc, int32_t cx, int32_t cy);

// Constructions
bool PerpendicularFoot(const LongPoint& p, const LongPoint& a, const LongPoint& b, LongPoint& out);
bool LineIntersectionD(const LongPoint& a1, const LongPoint& a2, const LongPoint& b1, const LongPoint& b2,
                       double& x, double& y);
bool LineIntersection(const LongPoint& a1, const LongPoint& a2, const LongPoint& b1, const LongPoint& b2,
                      LongPoint& out);
// Keeps the bisector of the last a-b pair: callers walking a polygon reuse it. Not reentrant.
bool Circumcentre(LongPoint& centre, int32_t& radius, const LongPoint& a, const LongPoint& b,
                  const LongPoint& c);
void SmoothControlPoints(const LongPoint& prev, const LongPoint& cur, const LongPoint& next, LongPoint& c1,
                         LongPoint& c2);
void SplitBezierHalf(const LongPoint in[4], LongPoint left[4], LongPoint right[4]);
void ConstrainAngle45(LongPoint& point, const LongPoint& anchor);
bool ClipLineToRect(LongPoint& p1, LongPoint& p2, const LongRect& rect);
bool OffsetSegment(const LongPoint& p1, const LongPoint& p2, int32_t d, int alignment, LongPoint& q1,
                   LongPoint& q2, LongPoint& r1, LongPoint& r2);
// Proportional mapping with 32-bit products and truncating division; the source must not be empty.
void MapPointBetweenRects(POINT& pt, const RECT& from, const RECT& to);

// Device-pixel hit tests
bool HitSegment(const POINT& pt, int x1, int y1, int x2, int y2, int width, int alignment);
bool HitCircle(const POINT& pt, const POINT& centre, int radius, int width, int alignment, bool filled);
bool HitEllipse(const POINT& pt, const POINT& centre, int rx, int ry, int32_t angle, int width, int alignment,
                bool filled);
// Fed a closed outline edge by edge: mode 1 starts (test point, first and second vertex), mode 2
// takes an edge, mode 4 takes the last edge and answers whether the point is inside. Not reentrant.
enum { kCrossingStart = 1, kCrossingEdge = 2, kCrossingLast = 4 };
bool PointInPolygonCrossing(int mode, const LongPoint& test, const LongPoint& a, const LongPoint& b);
