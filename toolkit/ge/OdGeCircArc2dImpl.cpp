/*
 * Stores a circular arc as centre, radius, reference vector, start angle and signed sweep, and
 * evaluates, samples, bounds, intersects and fillets it. Stored angles run counterclockwise from
 * m_refVec, and a negative m_sweep means clockwise travel. evalPoint and paramOf use a parameter
 * instead, which is 0 at the start point and grows along the travel whichever way the arc turns.
 * The fillet helpers intersect offset copies of their inputs to find a centre, store a full circle
 * there and then cut it down with setAngles.
 */
#include "ge/OdGeCircArc2dImpl.h"

#include "ge/OdGeLine2d.h"
#include "ge/OdGeLine2dImpl.h"
#include "ge/OdGeLinearEnt2dImpl.h"
#include "ge/OdGeTol.h"

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
// Below this ratio of deviation to radius an arc takes the finest fixed step (a thousandth of a
// turn): a sampling bound, not a tolerance.
constexpr double kFinestStepRatio = 5e-06;

// x reduced into [0, 2pi).
double reduceAngle(double x)
{
    // floor rather than truncation is what lifts negative angles: for -pi/2 it gives -1, so a full
    // turn is added and the result is 3pi/2.
    return x - std::floor(x / kTwoPi) * kTwoPi;
}

OdGeVector2d unit(const OdGeVector2d& v)
{
    OdGeVector2d u = v;
    u.normalizeGetLength(kOdGeZeroLength);
    return u;
}

// The point of the fillet circle's centre P moved by `offset` towards the curve's centre lies
// on the arc: P is a usable fillet centre for that arc.
bool filletPointOnCurve(const OdGeCircArc2dImpl& arc, const OdGePoint2d& p, double offset)
{
    // A positive offset moves the point towards the arc's centre, a negative one away from it.
    // isOn then checks the sweep as well as the radius.
    return arc.isOn(p - unit(p - arc.center()) * offset, OdGeContext::gTol);
}
}  // namespace

// Gives the largest angle between samples for which the chord stays within approxEps of the arc. A
// chord over angle s deviates by radius * (1 - cos(s / 2)), which is solved for s. For approxEps
// 0.01 and radius 1 that is 2 * acos(0.99), about 0.283, or 23 segments for a full circle. The
// radius must not be zero.
double arcStepAngle(double approxEps, double radius)
{
    const double x = approxEps / radius;
    if (x <= 0.0)
        return 0.19634954084936207;
    // At the limit the formula gives about 0.00632, so the fixed step takes over almost without a
    // jump and holds a full circle to about a thousand segments.
    if (x < kFinestStepRatio)
        return 0.006283185307179587;
    const double y = 1.0 - x;
    // Must come before acos, which has no value for arguments below -1; a deviation of more than
    // the diameter would lead there.
    if (y <= -1.0)
        return kPi / 2.0;
    return std::min(2.0 * std::acos(y), 0.7853981633974483);
}

OdGeCircArc2dImpl::OdGeCircArc2dImpl(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value,
                                     bool isHeight)
{
    set(startPoint, endPoint, value, isHeight);
}

bool OdGeCircArc2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kCircArc2d || OdGeCurve2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGeCircArc2dImpl::type() const
{
    return OdGe::kCircArc2d;
}

OdGeEntity2dImpl* OdGeCircArc2dImpl::copy() const
{
    return new OdGeCircArc2dImpl(*this);
}

// Compares the stored values, not the point sets: the same curve written with a start angle one
// turn further on, or with another reference vector, counts as different.
bool OdGeCircArc2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGeCircArc2dImpl&>(other);
    return std::fabs(m_startAngle - that.m_startAngle) <= tol.equalPoint() &&
        std::fabs(m_sweep - that.m_sweep) <= tol.equalPoint() && m_center.isEqualTo(that.m_center, tol) &&
        m_refVec.isEqualTo(that.m_refVec, tol) && std::fabs(m_radius - that.m_radius) <= tol.equalVector();
}

OdGeEntity2dImpl& OdGeCircArc2dImpl::transformBy(const OdGeMatrix2d& xfm)
{
    m_center.transformBy(xfm);
    OdGePoint2d origin;
    OdGeVector2d xAxis, yAxis;
    xfm.getCoordSystem(origin, xAxis, yAxis);
    m_refVec.transformBy(xfm);
    // The transform may scale the reference vector, and pointAtAngle multiplies it by m_radius, so
    // it has to be brought back to unit length.
    m_refVec.normalize(OdGeContext::gTol);
    m_radius *= xfm.scale();
    // A negative determinant means a mirroring, which turns counterclockwise into clockwise.
    // Mirrored in the x axis, an arc with reference vector (1, 0), start 0 and sweep pi/2 keeps
    // its vector and gets sweep -pi/2.
    if (xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0.0) {
        m_startAngle = -m_startAngle;
        m_sweep = -m_sweep;
    }
    return *this;
}

// Angle of the point about the centre, counterclockwise from m_refVec. angleTo gives no direction,
// so the sign comes from the cross product. A point exactly opposite m_refVec has cross product 0
// and gets -pi, not pi; isOn and paramOf bring the value into their own range afterwards.
double OdGeCircArc2dImpl::signedAngleOf(const OdGePoint2d& point) const
{
    const OdGeVector2d v = point - m_center;
    const double a = m_refVec.angleTo(v);
    return (m_refVec.x * v.y - m_refVec.y * v.x <= 0.0) ? -a : a;
}

OdGePoint2d OdGeCircArc2dImpl::pointAtAngle(double angle) const
{
    OdGeVector2d radial = m_refVec;
    radial.rotateBy(angle);
    return m_center + radial * m_radius;
}

bool OdGeCircArc2dImpl::isOn(const OdGePoint2d& point, const OdGeTol& tol) const
{
    const double t = tol.equalPoint();
    const double d = (point - m_center).length();
    if (std::fabs(d - m_radius) > t)
        return false;
    // A point-sized arc has no usable angles, and leaving here also avoids the division by the
    // radius below.
    if (std::fabs(m_radius) <= tol.equalVector())
        return true;
    // The point's angle travelled from the start in the arc's direction, in [0, 2pi); it is on
    // the arc up to the sweep, widened at both ends by the angle the point tolerance subtends.
    // Working relative to the start keeps the test right for any stored start angle.
    const double w = t / m_radius;
    const double a = signedAngleOf(point);
    // With start 3pi/2, sweep pi and a point at angle 0, the difference is -3pi/2, which reduces
    // to pi/2 and so lies within the sweep.
    const double travelled = reduceAngle(m_sweep >= 0.0 ? a - m_startAngle : m_startAngle - a);
    // The second test catches a point just before the start: its travelled angle wraps round to
    // slightly less than a full turn.
    return travelled <= std::fabs(m_sweep) + w || travelled >= kTwoPi - w;
}

void OdGeCircArc2dImpl::getInterval(OdGeInterval& range, OdGePoint2d& start, OdGePoint2d& end) const
{
    range.set(m_startAngle, m_startAngle + std::fabs(m_sweep));
    start = startPoint();
    end = endPoint();
}

// The range in which evalPoint stays on the arc: 0 is the start point and the size of the sweep is
// the end point.
void OdGeCircArc2dImpl::getInterval(OdGeInterval& range) const
{
    range.set(0.0, std::fabs(m_sweep));
}

OdGeCurve2dImpl& OdGeCircArc2dImpl::reverseParam()
{
    // The old end becomes the start before the sweep is negated; the other order would step away
    // from the end. Start 0 and sweep pi/2 turn into start pi/2 and sweep -pi/2.
    m_startAngle = reduceAngle(m_startAngle + m_sweep);
    m_sweep = -m_sweep;
    return *this;
}

// Trims or extends the arc to a range given in its present parameters, so parameter 0 afterwards
// means the new start. Start 1 and sweep 2 with the range [0.5, 1] become start 1.5 and sweep 0.5.
// An unbounded or reversed range is refused and changes nothing.
bool OdGeCircArc2dImpl::setInterval(const OdGeInterval& range)
{
    if (!range.isBounded() || range.upperBound() < range.lowerBound())
        return false;
    const double from = range.lowerBound();
    const double span = range.upperBound() - from;
    if (m_sweep >= 0.0) {
        m_startAngle += from;
        m_sweep = span;
    } else {
        // On a clockwise arc the stored angle falls as the parameter grows, so both changes take
        // the opposite sign.
        m_startAngle -= from;
        m_sweep = -span;
    }
    return true;
}

// Makes the arc a full circle that starts at the reference vector; the direction survives, the
// former start angle does not.
bool OdGeCircArc2dImpl::setInterval()
{
    m_startAngle = 0.0;
    m_sweep = m_sweep < 0.0 ? -kTwoPi : kTwoPi;
    return true;
}

// Parameter of the point's direction from the centre. The distance is ignored, so a point off the
// circle gets the parameter of its radial projection. The result may exceed the sweep, which is
// how a caller can tell that the point is outside the arc.
double OdGeCircArc2dImpl::paramOf(const OdGePoint2d& point, const OdGeTol&) const
{
    double p = signedAngleOf(point) - m_startAngle;
    if (m_sweep < 0.0)
        p = -p;
    // A point behind the start is carried forward by whole turns: -pi/2 becomes 3pi/2. An exact
    // -2pi is lifted to 2pi here, and the next test brings it to 0.
    if (p < 0.0)
        p += (std::floor(std::fabs(p) / kTwoPi) + 1.0) * kTwoPi;
    if (p >= kTwoPi)
        p -= kTwoPi;
    return p;
}

bool OdGeCircArc2dImpl::isClosed(const OdGeTol& tol) const
{
    // The gap is measured as a length along the circle, so the same missing angle can close a
    // small arc and leave a large one open.
    return std::fabs(std::fabs(m_sweep) - kTwoPi) * m_radius <= tol.equalPoint();
}

bool OdGeCircArc2dImpl::isPeriodic(double& period) const
{
    // Filled in even when the arc is open and the method returns false.
    period = kTwoPi;
    return isClosed(OdGeContext::gTol);
}

double OdGeCircArc2dImpl::length(double) const
{
    return std::fabs(m_sweep) * m_radius;
}

double OdGeCircArc2dImpl::length(double fromParam, double toParam, double) const
{
    // Signed: negative when toParam comes before fromParam.
    return (toParam - fromParam) * m_radius;
}

double OdGeCircArc2dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    // Turns a length into an angle, so the radius must not be zero. The result is not held within
    // the arc's range.
    return posParamDir ? datumParam + length / m_radius : datumParam - length / m_radius;
}

// Area between the arc and its chord: the sector minus the triangle, r * r * (angle - sin(angle))
// / 2. Half a turn at radius 1 gives pi/2.
bool OdGeCircArc2dImpl::area(double startParam, double endParam, double& value, const OdGeTol&) const
{
    double angle = std::fabs(endParam - startParam);
    if (angle > kTwoPi)
        angle -= std::trunc(angle / kTwoPi) * kTwoPi;
    // Equal parameters would enclose nothing, so they stand for the arc's own sweep.
    if (std::fabs(angle) <= kOdGeDefaultTol)
        angle = m_sweep;
    value = (angle - std::sin(angle)) * m_radius * m_radius * 0.5;
    return true;
}

// Builds a parallelogram with one side along the chord, which follows the arc's orientation rather
// than the axes. How far it must reach depends on whether the arc turns by less than, exactly or
// more than half a turn.
OdGeBoundBlock2dImpl OdGeCircArc2dImpl::boundBlock() const
{
    const OdGePoint2d s = startPoint();
    const OdGePoint2d e = endPoint();
    const OdGeVector2d q = e - s;
    const double sweep = std::fabs(m_sweep);
    OdGeBoundBlock2dImpl block;
    // In a half turn the chord runs through the centre, so its midpoint gives no direction to
    // measure height in. The start radius, turned a quarter in the direction of travel, points to
    // the side where the arc bulges.
    if (std::fabs(sweep - kPi) <= kOdGeDefaultTol) {
        OdGeVector2d side = s - m_center;
        side.rotateBy(m_sweep < 0.0 ? -kPi / 2.0 : kPi / 2.0);
        block.set(s, q, side);
        return block;
    }
    const OdGePoint2d m = s + q * 0.5;
    // A short arc stays between the ends of its chord and rises above it by the radius less the
    // centre's distance from the chord. For a quarter turn at radius 1 that is 1 - 0.707 = 0.293.
    if (sweep < kPi) {
        OdGeVector2d u = m - m_center;
        const double l = u.normalizeGetLength(kOdGeZeroLength);
        block.set(s, q, u * (m_radius - l));
        return block;
    }
    OdGeVector2d chord = q;
    const double g = chord.normalizeGetLength(kOdGeZeroLength);
    if (g == 0.0) {
        // A full circle has no chord: take the tangent at the start, so that the block becomes
        // the square around the circle instead of a flat strip.
        chord = unit((s - m_center).perpVector());
    }
    // Past half a turn the circle sticks out beyond the chord, so the base side is lengthened at
    // both ends to a full diameter. For three quarters of a turn at radius 1 the chord is 1.414
    // and h is 0.293, which makes 2.
    const double h = m_radius - g / 2.0;
    const OdGePoint2d base = s - chord * h;
    OdGeVector2d u = m_center - m;
    const double l = u.normalizeGetLength(kOdGeZeroLength);
    // The far side lies beyond the centre: distance from chord to centre plus one radius, 1.707 in
    // the same example. For a full circle this comes to the diameter.
    block.set(base, (e + chord * h) - base, u * (l + m_radius));
    return block;
}

bool OdGeCircArc2dImpl::hasStartPoint(OdGePoint2d& point) const
{
    point = startPoint();
    return true;
}

bool OdGeCircArc2dImpl::hasEndPoint(OdGePoint2d& point) const
{
    point = endPoint();
    return true;
}

// Returns the point and fills derivatives with the first to the numDeriv-th derivative by
// parameter, the first at index 0. A numDeriv of zero or less empties the array. Parameters beyond
// the sweep carry on round the same circle.
OdGePoint2d OdGeCircArc2dImpl::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const
{
    const OdGeVector2d x = m_refVec;
    const OdGeVector2d y = x.perpVector();
    const double s = m_sweep >= 0.0 ? 1.0 : -1.0;
    const double theta = m_startAngle + s * param;
    derivatives.resize(numDeriv > 0 ? unsigned(numDeriv) : 0u);
    double sk = 1.0;
    for (int k = 1; k <= numDeriv; ++k) {
        sk *= s;
        const double phi = theta + k * kPi / 2.0;
        // Differentiating once turns the radial vector by a quarter turn and multiplies by s, the
        // direction of travel. On a clockwise arc the odd derivatives therefore change sign and
        // the even ones do not.
        derivatives[unsigned(k - 1)] = (x * std::cos(phi) + y * std::sin(phi)) * (sk * m_radius);
    }
    return m_center + (x * std::cos(theta) + y * std::sin(theta)) * m_radius;
}

OdGePoint2d OdGeCircArc2dImpl::evalPoint(double param) const
{
    const double theta = m_sweep >= 0.0 ? m_startAngle + param : m_startAngle - param;
    const OdGeVector2d x = m_refVec;
    return m_center + (x * std::cos(theta) + x.perpVector() * std::sin(theta)) * m_radius;
}

// Appends n + 1 points for n equal steps, leaving what the array already holds. The points come
// from turning one radius vector repeatedly by the same matrix, so no sine or cosine is needed per
// point.
void OdGeCircArc2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                           OdGePoint2dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    double angle0 = m_startAngle;
    double sweep = m_sweep;
    // Two zero parameters ask for the whole arc, so the stored start and sweep stand. On a
    // clockwise arc the range is subtracted, to keep the samples in the direction of travel.
    if (fromParam != 0.0 || toParam != 0.0) {
        if (m_sweep >= 0.0) {
            angle0 = m_startAngle + fromParam;
            sweep = toParam - fromParam;
        } else {
            angle0 = m_startAngle - fromParam;
            sweep = fromParam - toParam;
        }
    }
    int n = 1;
    // An arc of almost no radius keeps a single step, since arcStepAngle divides by the radius.
    if (std::fabs(m_radius) > kOdGeDefaultTol) {
        n = int(std::ceil(std::fabs(sweep) / arcStepAngle(approxEps, m_radius)));
        // A zero sweep would give no steps and a division by zero in dAngle; it yields the same
        // point twice instead.
        if (n == 0)
            n = 1;
    }
    const double dAngle = sweep / n;
    pointArray.reserve(pointArray.length() + unsigned(n) + 1);
    OdGeVector2d radial = m_refVec * m_radius;
    radial.rotateBy(angle0);
    pointArray.append(m_center + radial);
    const OdGeMatrix2d step = OdGeMatrix2d::rotation(dAngle);
    for (int k = 1; k <= n; ++k) {
        radial = step * radial;
        pointArray.append(m_center + radial);
    }
    if (pParamArray) {
        pParamArray->reserve(pParamArray->length() + unsigned(n) + 1);
        for (int k = 0; k <= n; ++k)
            pParamArray->append(angle0 + k * dAngle);
    }
}

// Intersects the two full circles first and then keeps the points that lie on both arcs. numInt is
// 0, 1 or 2, and a point that was not found stays (0, 0).
bool OdGeCircArc2dImpl::intersectWith(const OdGeCircArc2dImpl& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                      const OdGeTol& tol) const
{
    numInt = 0;
    p1 = OdGePoint2d(0.0, 0.0);
    p2 = OdGePoint2d(0.0, 0.0);
    const double e = tol.equalVector();
    const OdGeVector2d d = arc.m_center - m_center;
    const double dd = d.lengthSqrd();
    const double r1 = m_radius;
    const double r2 = arc.m_radius;
    // Coinciding circles share endless points, so they are reported as having no intersection,
    // even where the arcs overlap.
    if (std::fabs(dd) <= e && std::fabs(r1 - r2) <= e)
        return false;
    // Circles too far apart leave here, and one circle within the other at the next test. Both
    // compare squared lengths with the tolerance, so near-tangent pairs go on.
    if (dd - (r1 + r2) * (r1 + r2) > e)
        return false;
    if (dd - (r1 - r2) * (r1 - r2) < -e)
        return false;

    // Touching circles yield one candidate on the line of centres. Handling them apart also keeps
    // the square root below away from negative values when the tolerance let a near miss through.
    OdGePoint2d candidates[2];
    int count = 0;
    if ((r1 + r2) * (r1 + r2) <= dd)
        candidates[count++] = m_center + d * (r1 / (r1 + r2));
    else if (dd <= (r1 - r2) * (r1 - r2))
        candidates[count++] = m_center + d * (r1 / (r1 - r2));
    else {
        // a is where the common chord crosses the line of centres and t is half the chord, both as
        // fractions of the distance between the centres. Two radii of 5 with centres 6 apart give
        // a = 0.5 and t = 0.667, so the points lie 4 to either side.
        const double a = ((r1 * r1 - r2 * r2) / dd + 1.0) * 0.5;
        const double t = std::sqrt(r1 * r1 / dd - a * a);
        const OdGePoint2d p0 = m_center + d * a;
        const OdGeVector2d n(d.y, -d.x);
        candidates[count++] = p0 - n * t;
        candidates[count++] = p0 + n * t;
    }
    // Runs backwards, so when both points qualify the one at p0 + n * t is reported as p1.
    for (int i = count - 1; i >= 0; --i) {
        if (isOn(candidates[i], tol) && arc.isOn(candidates[i], tol))
            (numInt == 0 ? p1 : p2) = candidates[i], ++numInt;
    }
    return numInt > 0;
}

bool OdGeCircArc2dImpl::intersectWith(const OdGeLinearEnt2dImpl& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                      const OdGeTol& tol) const
{
    numInt = 0;
    OdGePoint2d a, b;
    const bool hasStart = line.hasStartPoint(a);
    const bool limited = hasStart && line.hasEndPoint(b);
    if (limited) {
        if (a.isEqualTo(b, OdGeContext::gTol))
            return false;
        if (isInside(a, OdGeContext::gTol) && isInside(b, OdGeContext::gTol))
            return false;
    } else {
        a = line.pointOnLine();
        // Any second point on the line will do; the factor only spaces the two points apart.
        b = a + line.direction() * 10.0;
        if (a.isEqualTo(b, OdGeContext::gTol))
            return false;
    }

    // The line f x' + g y' + d = 0 in coordinates relative to the centre, put into
    // x'^2 + y'^2 = r^2 and solved for the coordinate along which the line is steeper.
    const double f = b.y - a.y;
    const double g = a.x - b.x;
    const double d = f * (m_center.x - a.x) + g * (m_center.y - a.y);
    const double r2 = m_radius * m_radius;
    // The later division is by the larger of f and g, which can't be zero because a and b differ.
    // For radius 5 about the origin and the line y = 3 through (0, 3) and (10, 3), f = 0, g = -10
    // and d = 30; then u is -4 or 4 and v is 3.
    const bool solveForX = std::fabs(g) > std::fabs(f);
    const double qa = f * f + g * g;
    const double qb = 2.0 * (solveForX ? f : g) * d;
    const double qc = d * d - r2 * (solveForX ? g * g : f * f);
    const double disc = qb * qb - 4.0 * qa * qc;
    // A negative discriminant means that the line passes the circle without touching it.
    if (disc < 0.0)
        return false;
    const double root = std::sqrt(disc);
    OdGePoint2d solutions[2];
    for (int i = 0; i < 2; ++i) {
        const double u = (-qb + (i == 0 ? -root : root)) / (2.0 * qa);
        const double v = solveForX ? -(f * u + d) / g : -(g * u + d) / f;
        solutions[i] =
            solveForX ? OdGePoint2d(m_center.x + u, m_center.y + v) : OdGePoint2d(m_center.x + v, m_center.y + u);
    }
    const double chord = a.distanceTo(b);
    for (const OdGePoint2d& p : solutions) {
        if (!(std::fabs(paramOf(p, OdGeContext::gTol)) < std::fabs(m_sweep)))
            continue;
        // A point on the segment splits it into two parts that add up to its length; a point
        // beyond an end makes the sum larger.
        if (limited && !(p.distanceTo(a) + p.distanceTo(b) - chord < tol.equalPoint()))
            continue;
        (numInt == 0 ? p1 : p2) = p;
        ++numInt;
    }
    // A tangent line gives the same solution twice, which counts as one point.
    if (numInt > 0 && solutions[0].isEqualTo(solutions[1], tol))
        numInt = 1;
    return numInt > 0;
}

// Finds a tangent only for a point on the circle: the line through it at right angles to the
// radius. Elsewhere line is left as it was and status tells on which side the point lies. The
// sweep plays no part, so the point may be on the circle but off the arc.
bool OdGeCircArc2dImpl::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTol& tol, int& status) const
{
    const double d = (point - m_center).length();
    if (std::fabs(d - m_radius) <= tol.equalPoint()) {
        line.set(point, (point - m_center).perpVector());
        status = kStatusOnCircle;
        return true;
    }
    status = d < m_radius ? kStatusInside : kStatusOutside;
    return false;
}

bool OdGeCircArc2dImpl::tangent(const OdGePoint2d& point, OdGeLine2d& line, const OdGeTol& tol) const
{
    int status = kStatusOk;
    return tangent(point, line, tol, status);
}

// Tests against the full disc, not the arc. The tolerance widens it, so a point on the circle
// itself counts as inside.
bool OdGeCircArc2dImpl::isInside(const OdGePoint2d& point, const OdGeTol& tol) const
{
    return (point - m_center).length() < m_radius + tol.equalPoint();
}

OdGePoint2d OdGeCircArc2dImpl::center() const
{
    return m_center;
}

double OdGeCircArc2dImpl::radius() const
{
    return m_radius;
}

// Undoes the mirroring by which the centre and radius setter stores clockwise arcs. A clockwise
// arc set from pi/2 to pi is stored as start -pi/2 and sweep -pi/2, and is reported here as pi/2,
// with endAngle pi.
double OdGeCircArc2dImpl::startAngle() const
{
    return m_sweep > 0.0 ? m_startAngle : reduceAngle(-m_startAngle);
}

double OdGeCircArc2dImpl::endAngle() const
{
    return startAngle() + std::fabs(m_sweep);
}

bool OdGeCircArc2dImpl::isClockWise() const
{
    return m_sweep < 0.0;
}

OdGeVector2d OdGeCircArc2dImpl::refVec() const
{
    return m_refVec;
}

OdGePoint2d OdGeCircArc2dImpl::startPoint() const
{
    return pointAtAngle(m_startAngle);
}

OdGePoint2d OdGeCircArc2dImpl::endPoint() const
{
    return pointAtAngle(m_startAngle + m_sweep);
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setCenter(const OdGePoint2d& center)
{
    m_center = center;
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::setRadius(double radius)
{
    m_radius = radius;
    return *this;
}

// Takes the angles as stored values, without wrapping: an end below the start makes the arc
// clockwise. filletTwoLines relies on this to choose its direction.
OdGeCircArc2dImpl& OdGeCircArc2dImpl::setAngles(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    m_sweep = endAngle - startAngle;
    return *this;
}

// Switches to the other way round between the same two ends: a sweep of pi/2 becomes -3pi/2. A
// closed arc has no other part, so it just changes direction.
OdGeCircArc2dImpl& OdGeCircArc2dImpl::setToComplement()
{
    if (isClosed(OdGeContext::gTol))
        m_sweep = -m_sweep;
    else if (m_sweep > 0.0)
        m_sweep -= kTwoPi;
    else if (m_sweep < 0.0)
        m_sweep += kTwoPi;
    return *this;
}

// The angles are measured from this vector and keep their values, so changing it turns the whole
// arc about its centre.
OdGeCircArc2dImpl& OdGeCircArc2dImpl::setRefVec(const OdGeVector2d& refVec)
{
    m_refVec = refVec;
    m_refVec.normalize(OdGeContext::gTol);
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGeCurve2dImpl&, const OdGeCurve2dImpl&, const OdGeCurve2dImpl&,
                                          double&, double&, double&, bool&)
{
    notImplemented("OdGeCircArc2dImpl::set");
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double value,
                                          bool isHeight)
{
    // Refused input is reported through gErrorFunc, and the arc keeps its old values if that
    // returns. The check also protects the division by half the chord below.
    if (startPoint.isEqualTo(endPoint, OdGeContext::gTol)) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return *this;
    }
    const OdGeVector2d half = (startPoint - endPoint) * 0.5;
    double bulge = value;
    // The bulge is the arc's height over half its chord, so a height only needs this division.
    if (isHeight)
        bulge /= half.length();
    // A bulge close to zero describes a straight line, for which the radius would grow without
    // bound.
    if (std::fabs(bulge) <= OdGeContext::gTol.equalVector()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return *this;
    }
    // k places the centre on the perpendicular through the chord's middle, in units of half the
    // chord. From (0, 0) to (2, 0) with bulge 0.5, k is 0.75, which gives centre (1, 0.75) and
    // radius 1.25.
    const double k = (1.0 / bulge - bulge) * 0.5;
    OdGeVector2d r = half + half.perpVector() * k;
    m_center = startPoint - r;
    m_radius = r.normalizeGetLength(kOdGeZeroLength);
    m_refVec = r;
    m_startAngle = 0.0;
    // The reference vector points at the start, so the start angle is 0. The bulge is the tangent
    // of a quarter of the sweep; a negative one gives a clockwise arc.
    m_sweep = 4.0 * std::atan(bulge);
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& point1, const OdGePoint2d& point2,
                                          const OdGePoint2d& point3, int& status)
{
    const OdGeVector2d d12 = point2 - point1;
    const OdGeVector2d d23 = point3 - point2;
    const OdGeLine2dImpl bisector1(point1 + d12 * 0.5, d12.perpVector());
    const OdGeLine2dImpl bisector2(point2 + d23 * 0.5, d23.perpVector());
    OdGePoint2d center;
    // The centre is where the perpendicular bisectors of the two chords meet. Points in one line
    // make them parallel; the status then says so and the arc is unchanged.
    if (!bisector1.intersectWith(bisector2, center, OdGeContext::gTol)) {
        status = kStatusCollinear;
        return *this;
    }
    m_center = center;
    const OdGeVector2d x = point1 - center;
    m_refVec = x;
    m_radius = m_refVec.normalizeGetLength(kOdGeZeroLength);
    m_startAngle = 0.0;
    const OdGeVector2d c = point3 - center;
    m_sweep = std::atan2(x.x * c.y - x.y * c.x, x.x * c.x + x.y * c.y);
    // atan2 gives the shorter way from the first point to the third, which may miss the second.
    // The turn from one chord to the next decides the direction. For (1, 0), (0, 1), (0, -1) the
    // angle is -pi/2 but the turn is counterclockwise, so the sweep becomes 3pi/2.
    const bool clockwise = d23.y * d12.x - d23.x * d12.y <= 0.0;
    if (clockwise && m_sweep > 0.0)
        m_sweep -= kTwoPi;
    else if (!clockwise && m_sweep < 0.0)
        m_sweep += kTwoPi;
    status = kStatusOk;
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& point1, const OdGePoint2d& point2,
                                          const OdGePoint2d& point3)
{
    int status = kStatusOk;
    set(point1, point2, point3, status);
    if (status != kStatusOk)
        OdGeContext::gErrorFunc(eInvalidInput);
    return *this;
}

OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& center, double radius, double startAngle, double endAngle,
                                          const OdGeVector2d& refVec, bool isClockWise)
{
    m_center = center;
    m_radius = radius;
    setRefVec(refVec);
    if (!isClockWise) {
        m_startAngle = startAngle;
        m_sweep = endAngle - startAngle;
        // An end below the start is carried past it by whole turns: from 3pi/2 to pi/2 the sweep
        // goes from -pi to pi. Equal angles leave a zero sweep.
        if (m_sweep < 0.0)
            m_sweep = std::fmod(m_sweep, kTwoPi) + kTwoPi;
    } else {
        // For a clockwise arc the given angles count clockwise from the reference vector, while
        // stored ones count counterclockwise, hence the change of sign. From 0 to pi/2 is stored
        // as start 0 and sweep -pi/2.
        m_startAngle = -startAngle;
        m_sweep = startAngle - endAngle;
        if (m_sweep > 0.0)
            m_sweep = std::fmod(m_sweep, kTwoPi) - kTwoPi;
    }
    return *this;
}

// Keeps the angles and reference vector. On a newly made arc the result is a full circle, which
// the fillet helpers use for their offset circles.
OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGePoint2d& center, double radius)
{
    setCenter(center);
    setRadius(radius);
    return *this;
}

// Rounds the corner between two curves. On entry param1 and param2 hint at which of the possible
// fillets is wanted; on success they are the parameters of the contact points. Failure, which
// includes other curve types and parallel lines, leaves the arc and both parameters unchanged.
// When the line comes first, the parameters are passed in swapped order so that they stay with
// their curves.
OdGeCircArc2dImpl& OdGeCircArc2dImpl::set(const OdGeCurve2dImpl& curve1, const OdGeCurve2dImpl& curve2, double radius,
                                          double& param1, double& param2, bool& success)
{
    success = false;
    const bool arc1 = curve1.isKindOf(OdGe::kCircArc2d);
    const bool arc2 = curve2.isKindOf(OdGe::kCircArc2d);
    const bool line1 = curve1.isKindOf(OdGe::kLinearEnt2d);
    const bool line2 = curve2.isKindOf(OdGe::kLinearEnt2d);
    if (arc1 && arc2)
        success = filletTwoArcs(static_cast<const OdGeCircArc2dImpl&>(curve1),
                                static_cast<const OdGeCircArc2dImpl&>(curve2), radius, param1, param2);
    else if (arc1 && line2)
        success = filletArcLine(static_cast<const OdGeCircArc2dImpl&>(curve1),
                                static_cast<const OdGeLinearEnt2dImpl&>(curve2), radius, param1, param2);
    else if (line1 && arc2)
        success = filletArcLine(static_cast<const OdGeCircArc2dImpl&>(curve2),
                                static_cast<const OdGeLinearEnt2dImpl&>(curve1), radius, param2, param1);
    else if (line1 && line2) {
        const auto& first = static_cast<const OdGeLinearEnt2dImpl&>(curve1);
        const auto& second = static_cast<const OdGeLinearEnt2dImpl&>(curve2);
        if (!first.isParallelTo(second, OdGeContext::gTol))
            success = filletTwoLines(first, second, radius, param1, param2);
    }
    return *this;
}

bool OdGeCircArc2dImpl::filletTwoArcs(const OdGeCircArc2dImpl& arc1, const OdGeCircArc2dImpl& arc2, double radius,
                                      double& param1, double& param2)
{
    const double o = radius > kOdGeDefaultTol ? -radius : radius;
    OdGeCircArc2dImpl circle1, circle2;
    // A fillet centre keeps a fixed distance from both arcs, so it must lie where circles
    // concentric with them, with radii changed by o, meet.
    circle1.set(arc1.m_center, arc1.m_radius + o);
    circle2.set(arc2.m_center, arc2.m_radius + o);
    int count = 0;
    OdGePoint2d found[2];
    circle1.intersectWith(circle2, count, found[0], found[1], OdGeContext::gTol);
    // The hint directions have to be taken before param1 and param2 are overwritten with the
    // results.
    const OdGeVector2d hint1 = unit(arc1.evalPoint(param1) - arc1.m_center);
    const OdGeVector2d hint2 = unit(arc2.evalPoint(param2) - arc2.m_center);
    int best = -1;
    double bestScore = 0.0;
    for (int i = 0; i < count; ++i) {
        const OdGePoint2d& p = found[i];
        if (!filletPointOnCurve(arc1, p, o) || !filletPointOnCurve(arc2, p, o))
            continue;
        // Sum of two cosines, at most 2: the higher it is, the closer the candidate lies to the
        // directions of both hints as seen from the arc centres.
        const double score = unit(p - arc1.m_center).dotProduct(hint1) + unit(p - arc2.m_center).dotProduct(hint2);
        if (best < 0 || score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    if (best < 0)
        return false;
    const OdGePoint2d p = found[best];
    const OdGePoint2d t1 = p + unit(p - arc1.m_center) * o;
    const OdGePoint2d t2 = p + unit(p - arc2.m_center) * o;
    set(p, std::fabs(o), 0.0, kTwoPi, unit(p - arc1.m_center), false);
    // t2 lies on the far side of the fillet's centre from the tangent point: half a turn on,
    // kept within one turn so that the fillet never wraps past its start.
    setAngles(0.0, reduceAngle(paramOf(t2, OdGeContext::gTol) + kPi));
    param1 = arc1.paramOf(t1, OdGeContext::gTol);
    param2 = arc2.paramOf(t2, OdGeContext::gTol);
    return true;
}

bool OdGeCircArc2dImpl::filletArcLine(const OdGeCircArc2dImpl& arc, const OdGeLinearEnt2dImpl& line, double radius,
                                      double& arcParam, double& lineParam)
{
    const double r = std::fabs(radius);
    OdGeVector2d n = unit(line.direction().perpVector());
    // The offset goes to the side of the line on which the arc's hint point lies.
    if (n.dotProduct(arc.evalPoint(arcParam) - line.pointOnLine()) < -kOdGeDefaultTol)
        n.negateInPlace();
    const double f = arc.m_center.distanceTo(line.evalPoint(line.paramOf(arc.m_center, OdGeContext::gTol)));
    OdGeCircArc2dImpl circle;
    circle.set(arc.m_center, f > radius ? arc.m_radius - radius : arc.m_radius + radius);
    // The offset is applied to a copy, so the caller's line stays where it is.
    std::unique_ptr<OdGeLinearEnt2dImpl> moved(static_cast<OdGeLinearEnt2dImpl*>(line.copy()));
    if (!moved)
        return false;
    moved->translateBy(n * r);
    int count = 0;
    OdGePoint2d found[2];
    circle.intersectWith(*moved, count, found[0], found[1], OdGeContext::gTol);
    const double offset = radius > f ? radius : -radius;
    const OdGePoint2d hint = line.evalPoint(lineParam);
    int best = -1;
    double bestDistance = 0.0;
    for (int i = 0; i < count; ++i) {
        if (!filletPointOnCurve(arc, found[i], offset))
            continue;
        // Of the usable centres, the one nearest to the hint point on the line wins.
        const double distance = found[i].distanceTo(hint);
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best < 0)
        return false;
    const OdGePoint2d p = found[best];
    const OdGeVector2d radial = unit(p - arc.m_center);
    const OdGePoint2d t = p - radial * r;
    const OdGePoint2d u = p - n * r;
    set(p, r, 0.0, kTwoPi, radius > kOdGeDefaultTol ? radial : radial.negate(), false);
    // paramOf measures from the centre, reference vector and direction just stored, so the circle
    // must be set before the sweep is cut.
    setAngles(0.0, paramOf(u, OdGeContext::gTol));
    arcParam = arc.paramOf(t, OdGeContext::gTol);
    lineParam = line.paramOf(u, OdGeContext::gTol);
    return true;
}

// With the x and y axes as lines, hints (5, 0) and (0, 5) and radius 1, both offsets point into
// that quadrant. The shifted lines meet at (1, 1), and the contact points are (1, 0) and (0, 1).
bool OdGeCircArc2dImpl::filletTwoLines(const OdGeLinearEnt2dImpl& line1, const OdGeLinearEnt2dImpl& line2,
                                       double radius, double& param1, double& param2)
{
    const double r = std::fabs(radius);
    const OdGePoint2d hint1 = line1.evalPoint(param1);
    const OdGePoint2d hint2 = line2.evalPoint(param2);
    // Each offset goes towards the side of its line on which the other line's hint point lies.
    OdGeVector2d n = unit(line1.direction().perpVector());
    if (n.dotProduct(hint2 - hint1) < -kOdGeDefaultTol)
        n.negateInPlace();
    OdGeVector2d m = unit(line2.direction().perpVector());
    if (m.dotProduct(hint1 - hint2) < -kOdGeDefaultTol)
        m.negateInPlace();
    std::unique_ptr<OdGeLinearEnt2dImpl> moved1(static_cast<OdGeLinearEnt2dImpl*>(line1.copy()));
    std::unique_ptr<OdGeLinearEnt2dImpl> moved2(static_cast<OdGeLinearEnt2dImpl*>(line2.copy()));
    if (!moved1 || !moved2)
        return false;
    moved1->translateBy(n * r);
    moved2->translateBy(m * r);
    OdGePoint2d centre;
    if (!moved1->intersectWith(*moved2, centre, OdGeContext::gTol))
        return false;
    const OdGePoint2d t1 = centre - n * r;
    const OdGePoint2d t2 = centre - m * r;
    // The contact points must lie on the given entities themselves, so a radius too large for a
    // short segment fails here.
    if (!line1.isOn(t1, OdGeContext::gTol) || !line2.isOn(t2, OdGeContext::gTol))
        return false;
    set(centre, r, 0.0, kTwoPi, unit(t1 - centre), false);
    // A fillet between two lines turns by less than half a turn: go round the short way, which
    // is clockwise when the lines meet the other way round.
    const double sweep = paramOf(t2, OdGeContext::gTol);
    // In the axes example the second contact point is 3pi/2 counterclockwise from the first, so
    // the sweep becomes -pi/2.
    setAngles(0.0, sweep > kPi ? sweep - kTwoPi : sweep);
    param1 = line1.paramOf(t1, OdGeContext::gTol);
    param2 = line2.paramOf(t2, OdGeContext::gTol);
    return true;
}
