/*
 * Models an edge that runs along a circular or elliptical arc, held as a centre, radii, direction
 * and rotation beside the two ends kept by CEdge. Lengths are 16.16 fixed point and angles 16.16
 * degrees, with y growing downwards. GetSweep turns the ends into an unwrapped pair of angles from
 * which samples, midpoint and elliptical bounds are made, while InSweep limits hit and containment
 * tests to the drawn part. Intersect picks a solver by the kinds of both edges; the solver returns
 * a count and, given piece lists, shortens the edges at a crossing and appends their remainders.
 */
#include "shapes/Edge.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "shapes/VxArcShape.h"

#include <afxcoll.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

IMPLEMENT_SERIAL(CArcEdge, CEdge, 1)

namespace {

constexpr double kPi = 3.14159265358979323846;
// Points on a curve within twice the point tolerance count as on it.
constexpr int32_t kCurveTolerance = 2 * kPointTolerance;
// 1.5 degrees: the finest sampling of an elliptical arc of real size.
constexpr int32_t kMinSampleStep = 0x18000;

// Dividing by 65536 takes the angle out of 16.16 degrees first: 90 degrees is stored as 0x5A0000
// and gives pi / 2.
double Radians(int32_t angle) {
    return angle / 65536.0 * kPi / 180.0;
}

// A double vector turned counter-clockwise on the page (y downwards), as RotateVector turns.
void Turn(double& x, double& y, double radians) {
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    // Both results need the old x and y, hence the two temporaries. Turning (1, 0) by 90 degrees
    // gives (0, -1), which is up on the page.
    const double tx = x * c + y * s;
    const double ty = y * c - x * s;
    x = tx;
    y = ty;
}

// A point of double coordinates truncated toward zero; false when it does not fit.
bool TruncatedPoint(double x, double y, LongPoint& out) {
    // The comparison is written negated so that NaN fails it too; out is then left as it was.
    if (!(std::fabs(x) <= kInt32Limit && std::fabs(y) <= kInt32Limit)) return false;
    out = {TruncateToInt32(x), TruncateToInt32(y)};
    return true;
}

bool EqualsEither(const LongPoint& p, const LongPoint& a, const LongPoint& b) {
    return PointsEqual(p, a) || PointsEqual(p, b);
}

}  // namespace

// Writes the roots only when it returns true. With a positive a root1 is the larger: 1, -3, 2 has
// discriminant 1 and gives 2 and 1. A zero discriminant gives the same root twice, which callers
// must expect for a line that just touches a curve.
bool SolveQuadratic(double a, double b, double c, double& root1, double& root2) {
    // Without a square term there is no pair of roots (and no division by zero).
    if (a == 0.0) return false;
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0) return false;
    const double q = d == 0.0 ? 0.0 : std::sqrt(d);
    root1 = q / (2.0 * a) - b / (2.0 * a);
    root2 = -b / (2.0 * a) - q / (2.0 * a);
    return true;
}

// MFC creates the object with this constructor when it loads one from an archive, then fills it
// through Serialize.
CArcEdge::CArcEdge() : CEdge({}, {}, kArc) {}

// The ends are stored as given and are not moved onto the curve that the centre and radii
// describe.
CArcEdge::CArcEdge(const LongPoint& centre, const LongPoint& radii, const LongPoint& start, const LongPoint& end,
                   int32_t direction, int32_t rotation)
    : CEdge(start, end, kArc), m_centre(centre), m_radii(radii), m_direction(direction), m_rotation(rotation) {}

// The base part comes first, then six int32 values. Loading must read them in exactly the order of
// storing, so a change to either branch needs the same change in the other and breaks existing
// archives.
void CArcEdge::Serialize(CArchive& ar) {
    CEdge::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_centre.x << m_centre.y << m_radii.x << m_radii.y << m_direction << m_rotation;
    } else {
        ar >> m_centre.x >> m_centre.y >> m_radii.x >> m_radii.y >> m_direction >> m_rotation;
    }
}

// The angle as seen from the centre, on the page. For an ellipse this differs from the parameter
// angle that PointAtAngle takes, so the two must not be mixed; GetSweep does the conversion.
int32_t CArcEdge::AngleOf(const LongPoint& p) const {
    return VectorAngle(p - m_centre);
}

// For an ellipse the angle is the parameter of the unrotated curve: angle 0 gives (rx, 0), which
// is then turned by m_rotation about the centre.
LongPoint CArcEdge::PointAtAngle(int32_t angle) const {
    LongPoint v{RoundHalfAway(m_radii.x * FixedCos(angle)), RoundHalfAway(m_radii.y * FixedSin(angle))};
    if (!IsCircular()) v = RotateVector(v, m_rotation);
    return m_centre + v;
}

// Measures the point and the far end from the same end, going counter-clockwise, so that a sweep
// across zero needs no special case. Running counter-clockwise from 350 to 10 degrees, a point at
// 0 compares 20 >= 10 and is inside, one at 90 compares 20 >= 100 and is not. Both ends count as
// inside.
bool CArcEdge::InSweep(const LongPoint& p) const {
    if (IsFullCurve()) return true;
    const int32_t a = AngleOf(p);
    const int32_t s = AngleOf(m_start);
    const int32_t e = AngleOf(m_end);
    if (m_direction == kArcClockwise) return NormalizeAngle(WrapSub(s, e)) >= NormalizeAngle(WrapSub(a, e));
    return NormalizeAngle(WrapSub(e, s)) >= NormalizeAngle(WrapSub(a, s));
}

// Gives angles for PointAtAngle with e above s when counter-clockwise and below it when clockwise.
// One of them may therefore pass a full turn: clockwise from 0 to 180 degrees becomes 360 down to
// 180. Equal angles become a whole turn, never an empty sweep.
void CArcEdge::GetSweep(int32_t& s, int32_t& e) const {
    if (IsCircular()) {
        s = AngleOf(m_start);
        e = AngleOf(m_end);
    } else {
        // The ends are first turned back into the frame of the unrotated ellipse, because the
        // parameter angle is defined only there.
        s = EllipseParamAngle(m_radii.x, m_radii.y, RotatePoint(m_start, -m_rotation, m_centre), m_centre);
        e = EllipseParamAngle(m_radii.x, m_radii.y, RotatePoint(m_end, -m_rotation, m_centre), m_centre);
    }
    if (m_direction == kArcClockwise) {
        if (e >= s) s += kFullTurn;
    } else if (s >= e) {
        e += kFullTurn;
    }
}

int32_t CArcEdge::GetSampleStep(int32_t s, int32_t e) const {
    const int64_t size = int64_t{m_radii.x} + m_radii.y + 65536;
    int32_t step = kMinSampleStep;
    if (size > 0) step = static_cast<int32_t>(std::max<int64_t>(32768000 / size, kMinSampleStep));
    const int32_t sweep = std::abs(e - s);
    // A sweep shorter than one step would get no inner sample at all. One degree is 65536 units,
    // less than the 98304 of the finest step, so it is walked in steps of 13107.
    if (sweep < step) step = sweep / 5;
    // A sweep of a few units still advances.
    return std::max(step, 1);
}

// Points strictly between the ends, in running order; callers add m_start and m_end themselves,
// exactly as stored. A half turn at 1.5 degrees a step gives 119 points.
std::vector<LongPoint> CArcEdge::InnerSamples() const {
    int32_t s = 0;
    int32_t e = 0;
    GetSweep(s, e);
    const int32_t step = GetSampleStep(s, e);
    std::vector<LongPoint> points;
    if (m_direction == kArcClockwise) {
        // The counter is 64 bits wide so that the last step past e cannot overflow.
        for (int64_t a = int64_t{s} - step; a > e; a -= step) points.push_back(PointAtAngle(static_cast<int32_t>(a)));
    } else {
        for (int64_t a = int64_t{s} + step; a < e; a += step) points.push_back(PointAtAngle(static_cast<int32_t>(a)));
    }
    return points;
}

// The edge's share of an outline's signed area: the trapezoid terms of the path from start to
// centre to end, plus the sector with the sign of the running direction. Terms of successive edges
// add up to the area of the closed outline.
double CArcEdge::GetAreaTerm(const ScaleRatio& ratio) const {
    double cx, cy, sx, sy, ex, ey, mx, my;
    LongPoint mid;
    GetMidpoint(mid);
    PointToUserUnits(ratio, m_centre, cx, cy);
    PointToUserUnits(ratio, m_start, sx, sy);
    PointToUserUnits(ratio, m_end, ex, ey);
    PointToUserUnits(ratio, mid, mx, my);
    // Twice the signed area of the triangle start, midpoint, end; its sign tells which way the arc
    // bends in user units, so the direction field is not consulted for it.
    const double turn = (my + sy) * (mx - sx) + (ey + my) * (ex - mx) + (ey + sy) * (sx - ex);
    const double sign = turn >= 0.0 ? 1.0 : -1.0;
    // The sector's area, as the arc shape made of this edge measures it (a full curve has none).
    double sector = 0.0;
    if (!IsFullCurve()) {
        int32_t a = AngleOf(m_start);
        int32_t b = AngleOf(m_end);
        // NormalizeAngle(b - a) measures counter-clockwise, so a clockwise arc is measured from
        // its end. Half a turn at radii of 10 gives 0.5 * 10 * 10 * pi, about 157.08.
        if (m_direction == kArcClockwise) std::swap(a, b);
        sector = NormalizeAngle(WrapSub(b, a)) / static_cast<double>(kFullTurn) * WidthToUserUnits(ratio, m_radii.x) *
                 WidthToUserUnits(ratio, m_radii.y) * kPi;
    }
    return ((cy + sy) * (cx - sx) + 2.0 * sign * sector + (ex - cx) * (cy + ey)) * 0.5;
}

void CArcEdge::Draw(CDrawingContext& dc) const {
    const int32_t axis = IsCircular() ? 0 : m_rotation;
    // The arc primitive sweeps nothing from a point back to itself: a full curve is the ellipse.
    if (IsFullCurve()) {
        // The ellipse call is given neither end, so the moves around it place the current point at
        // the start before and at the end after, as for an edge that was drawn along.
        dc.MoveTo(m_start);
        dc.StrokeEllipse(m_centre, m_radii, axis);
        dc.MoveTo(m_end);
        return;
    }
    dc.DrawArc(m_centre, m_radii, m_start, m_end, m_direction, axis);
}

bool CArcEdge::ContainsPoint(const LongPoint& p) const {
    if (IsCircular()) {
        // The difference is taken in 64 bits, since a distance less a radius could leave the int32
        // range.
        if (std::abs(int64_t{VectorLength(m_centre - p)} - m_radii.x) > kCurveTolerance) return false;
    } else {
        // Both radii are divisors below; an ellipse flattened to a line contains no point.
        if (m_radii.x == 0 || m_radii.y == 0) return false;
        const LongPoint q = RotatePoint(p, -m_rotation, m_centre);
        const double l = (static_cast<double>(q.y) - m_centre.y) / m_radii.y;
        const double m = (static_cast<double>(q.x) - m_centre.x) / m_radii.x;
        // Zero on the curve, and scaled to 16.16. The tolerance is thus relative to the radii
        // here, not a distance as in the circular case: a point at 6 above the centre with a
        // vertical radius of 5 gives 0.44 * 65536, far outside.
        const double off = std::trunc((l * l + m * m - 1.0) * 65536.0 + 0.5);
        if (!(std::fabs(off) <= kCurveTolerance)) return false;
    }
    return InSweep(p);
}

// The outline is tested in device units, so the reach of the pointer does not depend on the zoom;
// only then is the point taken back to the document to see whether it lies in the sweep.
bool CArcEdge::HitTest(const POINT& pt, const CMapper& mapper) const {
    POINT c{};
    mapper.DocToDevicePoint(&c, m_centre);
    const int rx = mapper.DocToDeviceLength(&m_radii.x);
    const int ry = mapper.DocToDeviceLength(&m_radii.y);
    if (!HitEllipse(pt, c, rx, ry, IsCircular() ? 0 : m_rotation, 1, kAlignCentred, false)) return false;
    LongPoint p;
    mapper.DeviceToDocPoint(&p, pt);
    return InSweep(p);
}

// Takes the point at angle 0 on the circle through m_start about the centre and turns it to the
// angle of p. The radius comes from m_start, not from m_radii, and the sweep does not limit the
// result.
void CArcEdge::ProjectPoint(const LongPoint& p, LongPoint& out) const {
    const int32_t d = VectorLength(m_start - m_centre);
    out = RotatePoint({WrapAdd(m_centre.x, d), m_centre.y}, AngleOf(p), m_centre);
}

LongPoint& CArcEdge::GetMidpoint(LongPoint& out) const {
    int32_t s = 0;
    int32_t e = 0;
    GetSweep(s, e);
    // Halving works because GetSweep has unwrapped the angles: clockwise from 0 to 180 degrees
    // averages 360 and 180 to 270, the bottom of the circle, where the raw angles would give the
    // top.
    out = PointAtAngle(NormalizeAngle((s + e) >> 1));
    return out;
}

// The caller owns the shape. Vertices 0 to 2 are centre, start and end; an elliptical arc also
// needs vertex 3, the corner at the turned radii, and the angle.
CVxShape* CArcEdge::CreateShape() const {
    const bool circular = m_radii.x == m_radii.y;
    auto arc = std::make_unique<CVxArcShape>(circular ? CVxArcShape::kCentreArc : CVxArcShape::kEllipticalArc);
    arc->SetVertex(0, m_centre);
    arc->SetVertex(1, m_start);
    arc->SetVertex(2, m_end);
    if (!circular) {
        arc->SetVertex(3, m_centre + RotateVector(m_radii, m_rotation));
        arc->SetAngle(m_rotation);
    }
    arc->SetDirection(m_direction);
    return arc.release();
}

CEdge* CArcEdge::Clone() const {
    return new CArcEdge(m_centre, m_radii, m_start, m_end, m_direction, m_rotation);
}

// Swapping the ends alone would select the other part of the curve, so the direction must change
// with them. An unset direction becomes clockwise, and a second reversal leaves it
// counter-clockwise, not unset.
void CArcEdge::Reverse() {
    std::swap(m_start, m_end);
    m_direction = ToggledArcDirection(m_direction);
}

// A circular arc reaches furthest at its ends or at an axis point inside its sweep, so the result
// is exact up to rounding. An elliptical one takes the box of its samples, which can fall slightly
// short of the true extreme.
LongRect& CArcEdge::GetBounds(LongRect& out) const {
    out = RectFromPoints(m_start, m_end);
    out.Normalize();
    if (IsCircular()) {
        const int32_t s = AngleOf(m_start);
        const int32_t e = AngleOf(m_end);
        const int32_t r = m_radii.x;
        const LongPoint axisPoints[4] = {{WrapAdd(m_centre.x, r), m_centre.y},
                                         {m_centre.x, WrapSub(m_centre.y, r)},
                                         {WrapSub(m_centre.x, r), m_centre.y},
                                         {m_centre.x, WrapAdd(m_centre.y, r)}};
        for (int i = 0; i < 4; ++i) {
            // The order of axisPoints matches the angles 0, 90, 180 and 270 degrees; the second
            // has the smaller y because angles grow counter-clockwise while y grows downwards.
            const int32_t a = i * kQuarterTurn;
            // A full circle is drawn whole: its extent takes every axis point.
            const bool inside = IsFullCurve() || (m_direction == kArcClockwise
                                                      ? NormalizeAngle(WrapSub(s, e)) >= NormalizeAngle(WrapSub(a, e))
                                                      : NormalizeAngle(WrapSub(e, s)) >= NormalizeAngle(WrapSub(a, s)));
            if (inside) out.UnionPoint(axisPoints[i]);
        }
        return out;
    }
    for (const LongPoint& p : InnerSamples()) out.UnionPoint(p);
    return out;
}

void CArcEdge::Offset(const LongPoint& v) {
    CEdge::Offset(v);
    m_centre = m_centre + v;
}

bool CArcEdge::IsEqual(const CEdge& other) const {
    const auto* arc = dynamic_cast<const CArcEdge*>(&other);
    return arc != nullptr && IsEqualWithTwoPoints(other, m_centre, m_radii, arc->m_centre, arc->m_radii);
}

// Extends this edge over the next one if that continues it exactly: same centre, same direction,
// and starting at the very point where this one ends. On refusal nothing has changed. The next
// edge is only read, so the caller must drop it after a join.
bool CArcEdge::Join(const CEdge& next) {
    const auto* arc = dynamic_cast<const CArcEdge*>(&next);
    if (arc == nullptr || !(arc->m_centre == m_centre) || arc->m_direction != m_direction || !(m_end == arc->m_start))
        return false;
    m_end = arc->m_end;
    return true;
}

void CArcEdge::Rotate(int32_t angle, const LongPoint& centre) {
    CEdge::Rotate(angle, centre);
    m_centre = RotatePoint(m_centre, angle, centre);
    // Turning a circle about its own centre changes nothing, so its rotation value stays untouched
    // here and in Mirror and Flip.
    if (!IsCircular()) m_rotation = WrapAdd(m_rotation, angle);
}

void CArcEdge::Scale(const ScaleRatio& ratio, double factor) {
    CEdge::Scale(ratio, factor);
    m_centre.x = ScaledCoordinate(m_centre.x, ratio, 0.0);
    m_centre.y = ScaledCoordinate(m_centre.y, ratio, 0.0);
    // A negative ratio mirrors the coordinates but must not make a radius negative.
    m_radii.x = std::abs(::MulDiv(m_radii.x, ratio.first, ratio.second));
    m_radii.y = std::abs(::MulDiv(m_radii.y, ratio.first, ratio.second));
    // A factor of 0 means that the ratio alone applies, not that the edge shrinks to a point.
    if (factor == 0.0) return;
    for (int32_t* v : {&m_centre.x, &m_centre.y, &m_radii.x, &m_radii.y}) *v = RoundHalfAway(*v * factor);
}

// The centre moves in the base call; only the radii remain. Each scales by its own axis, so a
// circle may become an ellipse: mapping a width of 20 onto one of -40 turns a horizontal radius of
// 10 into 20.
void CArcEdge::MapRect(const LongRect& from, const LongRect& to) {
    CEdge::MapRect(from, to);
    const int32_t fromWidth = WrapSub(from.right, from.left);
    const int32_t fromHeight = WrapSub(from.bottom, from.top);
    // An empty source axis maps onto one edge of the target: the radius along it vanishes.
    m_radii.x = fromWidth == 0 ? 0 : std::abs(::MulDiv(m_radii.x, WrapSub(to.right, to.left), fromWidth));
    m_radii.y = fromHeight == 0 ? 0 : std::abs(::MulDiv(m_radii.y, WrapSub(to.bottom, to.top), fromHeight));
}

void CArcEdge::Mirror(const LongPoint& a, const LongPoint& b) {
    CEdge::Mirror(a, b);
    m_centre = Reflected(m_centre, a, b);
    m_direction = ToggledArcDirection(m_direction);
    // Reflection in a line at angle t takes a direction r to 2t - r: 30 degrees mirrored in a
    // horizontal line becomes -30, normalized to 330. The running direction toggles because a
    // reflection reverses every turn.
    if (!IsCircular()) m_rotation = NormalizeAngle(WrapSub(2 * VectorAngle(b - a), m_rotation));
}

void CArcEdge::Flip(bool vertical, const LongPoint& axis) {
    CEdge::Flip(vertical, axis);
    m_centre = Flipped(m_centre, vertical, axis);
    m_direction = ToggledArcDirection(m_direction);
    // The same formula with the axis at 90 or 0 degrees, hence half a turn or nothing: 330 flipped
    // vertically gives 180 - 330, normalized to 210.
    if (!IsCircular()) m_rotation = NormalizeAngle(WrapSub(vertical ? kHalfTurn : 0, m_rotation));
}

bool CArcEdge::FindPointInRect(LongPoint& out, const LongRect& r) const {
    if (InRectInclusive(r, m_centre)) {
        out = m_centre;
        return true;
    }
    return CEdge::FindPointInRect(out, r);
}

int CArcEdge::GetPointCount() const {
    return 3;
}

const LongPoint* CArcEdge::GetPoint(int index) const {
    return index == 2 ? &m_centre : CEdge::GetPoint(index);
}

void CArcEdge::SetPoint(int index, const LongPoint& p) {
    if (index == 2) m_centre = p;
    CEdge::SetPoint(index, p);
}

// This edge keeps the part from its start to x, and a new edge from x to the old end is appended
// to the list, whose owner must delete it. Without a list nothing changes, which lets the solvers
// merely count crossings.
void CArcEdge::SplitAt(const LongPoint& x, CObList* pieces) {
    if (pieces == nullptr) return;
    pieces->AddTail(new CArcEdge(m_centre, m_radii, x, m_end, m_direction, IsCircular() ? 0 : m_rotation));
    m_end = x;
}

// Returns a count in which a crossing adds one for each edge that it lies inside of, thus 2 for an
// ordinary one and less at an end. Only the line solver needs swapped, which tells it whose
// crossing order to follow.
int CArcEdge::Intersect(CEdge& other, CObList* piecesThis, CObList* piecesOther, bool swapped) {
    if (other.GetKind() == kBezier) return 0;
    if (other.GetKind() == kStraight) return IntersectLine(other, piecesThis, piecesOther, swapped);
    auto& arc = static_cast<CArcEdge&>(other);
    if (IsCircular() && arc.IsCircular()) return IntersectCircles(arc, piecesThis, piecesOther);
    // Concentric curves that share a radius, even one along the other axis, count as not crossing.
    if (PointsEqual(m_centre, arc.m_centre) &&
        (arc.m_radii.x == m_radii.x || arc.m_radii.x == m_radii.y || arc.m_radii.y == m_radii.x ||
         arc.m_radii.y == m_radii.y))
        return 0;
    return IntersectByChords(other, piecesThis, piecesOther);
}

int CArcEdge::IntersectCircles(CArcEdge& other, CObList* piecesThis, CObList* piecesOther) {
    // SplitAt moves m_end, so whether a point lies on an edge, or at its end, is asked of copies
    // taken before the first split.
    const CArcEdge thisClone(m_centre, m_radii, m_start, m_end, m_direction, m_rotation);
    const CArcEdge otherClone(other.m_centre, other.m_radii, other.m_start, other.m_end, other.m_direction,
                              other.m_rotation);
    if (PointsEqual(m_centre, other.m_centre)) return 0;
    const double dx = static_cast<double>(other.m_centre.x) - m_centre.x;
    const double dy = static_cast<double>(other.m_centre.y) - m_centre.y;
    const double d = std::hypot(dx, dy);
    const double r1 = m_radii.x;
    const double r2 = other.m_radii.x;
    // Circles apart or touching from outside do not cross. One inside the other shows up below as
    // a negative h2.
    if (d >= r1 + r2) return 0;
    // Along the centre line at distance a from this centre, h to either side of it.
    const double a = (r1 * r1 - r2 * r2 + d * d) / (2.0 * d);
    const double h2 = r1 * r1 - a * a;
    if (h2 < 0.0) return 0;
    const double h = std::sqrt(h2);
    const double mx = m_centre.x + a * dx / d;
    const double my = m_centre.y + a * dy / d;
    LongPoint p, q;
    if (!TruncatedPoint(mx - h * dy / d, my + h * dx / d, p) || !TruncatedPoint(mx + h * dy / d, my - h * dx / d, q))
        return 0;
    // Puts the crossing with the smaller angle first for a counter-clockwise arc and the one with
    // the larger angle first for a clockwise arc.
    if ((AngleOf(p) < AngleOf(q)) == (m_direction == kArcClockwise)) std::swap(p, q);

    int count = 0;
    if (thisClone.ContainsPoint(p) && otherClone.ContainsPoint(p)) {
        if (!EqualsEither(p, thisClone.m_start, thisClone.m_end)) {
            SplitAt(p, piecesThis);
            count = 1;
        }
        if (!EqualsEither(p, otherClone.m_start, otherClone.m_end)) {
            other.SplitAt(p, piecesOther);
            ++count;
        }
    }
    if (thisClone.ContainsPoint(q) && otherClone.ContainsPoint(q)) {
        // Each call splits an edge at most once. If the first point already counted, the second is
        // only added to the count, and is left for a later test of the pieces.
        const bool split = count == 0;
        if (!EqualsEither(q, thisClone.m_start, thisClone.m_end)) {
            if (split) SplitAt(q, piecesThis);
            ++count;
        }
        if (!EqualsEither(q, otherClone.m_start, otherClone.m_end)) {
            if (split) other.SplitAt(q, piecesOther);
            ++count;
        }
    }
    return count;
}

int CArcEdge::IntersectLine(CEdge& line, CObList* piecesThis, CObList* piecesLine, bool swapped) {
    const LongPoint lineStart = line.GetStart();
    const LongPoint lineEnd = line.GetEnd();
    const LongPoint arcStart = m_start;
    const LongPoint arcEnd = m_end;
    // The chord of an arc touches it at both ends and never crosses it.
    if ((PointsEqual(lineStart, arcStart) && PointsEqual(lineEnd, arcEnd)) ||
        (PointsEqual(lineStart, arcEnd) && PointsEqual(lineEnd, arcStart)))
        return 0;
    if (m_radii.x == 0 || m_radii.y == 0) return 0;
    const CArcEdge thisClone(m_centre, m_radii, m_start, m_end, m_direction, m_rotation);
    const CEdge lineClone(lineStart, lineEnd);

    // The line in the frame of the unrotated ellipse centred at the origin, scaled to the unit circle.
    const double turn = IsCircular() ? 0.0 : Radians(m_rotation);
    double ax = static_cast<double>(lineStart.x) - m_centre.x;
    double ay = static_cast<double>(lineStart.y) - m_centre.y;
    double bx = static_cast<double>(lineEnd.x) - m_centre.x;
    double by = static_cast<double>(lineEnd.y) - m_centre.y;
    Turn(ax, ay, -turn);
    Turn(bx, by, -turn);
    const double rx = m_radii.x;
    const double ry = m_radii.y;
    const double ux = ax / rx, uy = ay / ry;
    const double vx = (bx - ax) / rx, vy = (by - ay) / ry;
    double t1 = 0.0, t2 = 0.0;
    // Solves |u + t * v| = 1, with t running from 0 at the line's start to 1 at its end. The line
    // from (-20, -6) to (20, -6) and radius 10 give 0.7 and 0.3, hence x = 8 and x = -8. Roots
    // outside 0 to 1 are dropped later by lineClone.ContainsPoint. A line without length has no
    // square term and ends here.
    if (!SolveQuadratic(vx * vx + vy * vy, 2.0 * (ux * vx + uy * vy), ux * ux + uy * uy - 1.0, t1, t2)) return 0;
    auto pointAt = [&](double t, LongPoint& out) {
        double x = ax + t * (bx - ax);
        double y = ay + t * (by - ay);
        Turn(x, y, turn);
        return TruncatedPoint(x + m_centre.x, y + m_centre.y, out);
    };
    LongPoint p, q;
    if (!pointAt(t1, p) || !pointAt(t2, q)) return 0;
    // The first crossing is where the split happens, so the order follows the edge that asked: by
    // distance from the line's start when swapped, otherwise by the way travelled along the arc
    // from its start.
    if (swapped) {
        if (VectorLength(q - lineStart) < VectorLength(p - lineStart)) std::swap(p, q);
    } else {
        const int32_t s = AngleOf(arcStart);
        const int32_t rp = NormalizeAngle(WrapSub(AngleOf(p), s));
        const int32_t rq = NormalizeAngle(WrapSub(AngleOf(q), s));
        if (m_direction == kArcClockwise ? rq > rp : rq < rp) std::swap(p, q);
    }

    // A full curve has no real end at its start point. When only counting, a crossing there counts
    // as inside the curve, so a test ray through it is not one short.
    const bool fullCountsEnd = IsFullCurve() && piecesThis == nullptr;
    int count = 0;
    if (thisClone.ContainsPoint(p) && lineClone.ContainsPoint(p)) {
        if (!EqualsEither(p, lineStart, lineEnd)) {
            line.SplitStraightAt(p, piecesLine);
            count = 1;
        }
        if (EqualsEither(p, arcStart, arcEnd)) {
            if (fullCountsEnd) ++count;
        } else {
            SplitAt(p, piecesThis);
            ++count;
        }
    }
    // A line that touches the curve yields the same point twice; it must count once.
    if (!PointsEqual(p, q) && thisClone.ContainsPoint(q) && lineClone.ContainsPoint(q)) {
        const bool split = count == 0;
        if (!EqualsEither(q, lineStart, lineEnd)) {
            if (split) line.SplitStraightAt(q, piecesLine);
            ++count;
        }
        if (!EqualsEither(q, arcStart, arcEnd)) {
            if (split) SplitAt(q, piecesThis);
            ++count;
        } else if (fullCountsEnd) {
            ++count;
        }
    }
    return count;
}

// Replaces this arc by the chords between its samples and tests each against the other edge. Up to
// the first hit the other edge may be split; after it the remaining chords only add to the count,
// against the other edge as it then is.
int CArcEdge::IntersectByChords(CEdge& other, CObList* piecesThis, CObList* piecesOther) {
    std::vector<LongPoint> points{m_start};
    for (const LongPoint& p : InnerSamples()) points.push_back(p);
    points.push_back(m_end);

    int count = 0;
    bool hit = false;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        CEdge chord(points[i], points[i + 1]);
        if (hit) {
            count += chord.Intersect(other, nullptr, nullptr, false);
            continue;
        }
        const LongPoint otherEnd = other.GetEnd();
        // The chord gets a list of its own, thrown away at once, so that it is really cut and its
        // new end reveals the crossing.
        CObList chordPieces;
        const int n = chord.Intersect(other, &chordPieces, piecesOther, false);
        while (!chordPieces.IsEmpty()) delete chordPieces.RemoveHead();
        if (n == 0) continue;
        hit = true;
        count = n;
        // Where the crossing lies: where the other edge or the chord now ends, else the chord's
        // end that the other edge passes through.
        LongPoint x = points[i + 1];
        if (!(other.GetEnd() == otherEnd))
            x = other.GetEnd();
        else if (!(chord.GetEnd() == points[i + 1]))
            x = chord.GetEnd();
        else if (!other.ContainsPoint(x) && other.ContainsPoint(points[i]))
            x = points[i];
        // The points were collected beforehand, so moving m_end here does not disturb the rest of
        // the loop. A crossing at an end of the arc leaves it whole.
        if (!EqualsEither(x, m_start, m_end)) SplitAt(x, piecesThis);
    }
    return count;
}
