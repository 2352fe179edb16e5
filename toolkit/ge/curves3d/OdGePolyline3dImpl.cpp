/*
 * Evaluates and measures a chain of vertices by treating a parameter as the distance walked along
 * it, so most queries come down to finding the segment that holds that distance. updateLengths
 * derives the segment lengths, the range and the running sums for the lookup, and has to run after
 * a change of the vertices before anything is evaluated. There are two lookups because a shared
 * vertex is treated differently: pointAt takes the segment that ends there, the evaluation with
 * derivatives the one that starts there, skipping segments without a length. area builds on
 * isPlanar and pointAt, and sampling on the evaluation without derivatives.
 */
#include "ge/curves3d/OdGePolyline3dImpl.h"

#include "ge/OdGeTol.h"
#include "ge/curves3d/OdGeLine3dImpl.h"
#include "ge/curves3d/OdGeLineSeg3dImpl.h"
#include "ge/surfaces/OdGePlaneImpl.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

// The first index of the sorted ends whose end passes param (beyond it, or at or beyond
// it when atOrBeyond), tried at the hint and the one after before bisecting; the hint
// becomes the answer. The size when none does.
std::size_t firstEndPassing(const std::vector<double>& ends, double param, bool atOrBeyond,
                            std::atomic<std::size_t>& hint)
{
    // The two searches differ only on an exact hit. With ends 3 and 7 and param 3, atOrBeyond
    // gives index 0, the segment ending there; without it the answer is index 1, the segment
    // starting there.
    const auto passes = [&](std::size_t i) { return atOrBeyond ? ends[i] >= param : ends[i] > param; };
    // Accepts an index only if its end passes and the one before does not, which is what bisection
    // would find as long as the ends do not decrease. The size test comes first, so a hint left
    // from a longer vertex list is rejected before it is used as an index.
    const auto isFirst = [&](std::size_t i) {
        return i < ends.size() && passes(i) && (i == 0 || !passes(i - 1));
    };
    // Relaxed order is enough because the value guards no other data and is checked below; a stale
    // one costs a bisection, not a wrong answer.
    const std::size_t near = hint.load(std::memory_order_relaxed);
    std::size_t found;
    if (isFirst(near))
        found = near;
    else if (isFirst(near + 1))
        found = near + 1;
    else if (atOrBeyond)
        found = std::size_t(std::lower_bound(ends.begin(), ends.end(), param) - ends.begin());
    else
        found = std::size_t(std::upper_bound(ends.begin(), ends.end(), param) - ends.begin());
    // A miss returns the size, which is no index, so the hint keeps its last useful value.
    if (found < ends.size())
        hint.store(found, std::memory_order_relaxed);
    return found;
}

// Fans triangles out from the first vertex and sums their cross products; half the length of the
// sum is the area. Triangles that turn the other way subtract, so a concave flat outline is
// measured correctly. A repeated closing vertex adds a zero product, and fewer than three vertices
// give 0.
double polygonArea(const OdGePoint3dArray& polygon)
{
    OdGeVector3d sum;
    const unsigned n = polygon.length();
    for (unsigned k = 1; k + 1 < n; ++k)
        sum += (polygon[k] - polygon[0]).crossProduct(polygon[k + 1] - polygon[0]);
    return 0.5 * sum.length();
}
}  // namespace

OdGePolyline3dImpl::OdGePolyline3dImpl() : m_interval(0.0, 0.0, kOdGeIntervalTol) { }

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGePoint3dArray& points)
    : m_interval(0.0, 0.0, kOdGeIntervalTol), m_points(points)
{
    updateLengths();
}

// A count of zero or less leaves the polyline empty with the range [0, 0].
OdGePolyline3dImpl::OdGePolyline3dImpl(int numPoints, const OdGePoint3d* points)
    : m_interval(0.0, 0.0, kOdGeIntervalTol)
{
    for (int i = 0; i < numPoints; ++i)
        m_points.append(points[i]);
    updateLengths();
}

OdGePolyline3dImpl::OdGePolyline3dImpl(const OdGeCurve3dImpl& curve, double approxEps)
    : m_interval(0.0, 0.0, kOdGeIntervalTol)
{
    OdGeInterval range(kOdGeIntervalTol);
    curve.getInterval(range);
    if (!range.isBounded()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return;
    }
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_points);
    updateLengths();
}

// Rebuilds everything derived from m_points. The hints need no reset, since firstEndPassing checks
// them against the new sums.
void OdGePolyline3dImpl::updateLengths()
{
    const unsigned count = m_points.length();
    // One length per pair of neighbours; the test keeps the unsigned subtraction from wrapping
    // when there are no vertices.
    m_lengths.resize(count > 1 ? count - 1 : 0);
    double total = 0.0;
    for (unsigned i = 0; i + 1 < count; ++i) {
        m_lengths[i] = m_points[i].distanceTo(m_points[i + 1]);
        total += m_lengths[i];
    }
    m_interval.set(0.0, total);

    m_ends.clear();
    m_lengthyEnds.clear();
    m_lengthySegments.clear();
    m_bOrdered = true;
    m_ends.reserve(m_lengths.length());
    m_lengthyEnds.reserve(m_lengths.length());
    m_lengthySegments.reserve(m_lengths.length());
    double before = 0.0;
    double lengthyBefore = 0.0;
    for (unsigned i = 0; i < m_lengths.length(); ++i) {
        const double length = m_lengths[i];
        // A single length that is no number spoils its own sum and all later ones for comparison,
        // so bisection is switched off for the whole polyline.
        m_bOrdered = m_bOrdered && !std::isnan(length);
        // Added in the same order as the walk in pointAt, so both choose the same segment even
        // where rounding matters, and the last entry equals the upper bound of the range.
        m_ends.push_back(before + length);
        before += length;
        // Short segments are left out of these sums altogether, as in the walk of the evaluation
        // with derivatives. Lengths 3 and 0 give m_ends 3, 3 but only one lengthy end, 3, for
        // segment 0.
        if (std::fabs(length) > kOdGeDefaultTol) {
            m_lengthyEnds.push_back(lengthyBefore + length);
            m_lengthySegments.push_back(i);
            lengthyBefore += length;
        }
    }
}

bool OdGePolyline3dImpl::isKindOf(OdGe::EntityId entType) const
{
    // A polyline answers as a curve, not as a spline entity.
    return entType == OdGe::kPolyline3d || OdGeCurve3dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePolyline3dImpl::type() const
{
    return OdGe::kPolyline3d;
}

OdGeEntity3dImpl* OdGePolyline3dImpl::copy() const
{
    return new OdGePolyline3dImpl(*this);
}

bool OdGePolyline3dImpl::isEqualTo(const OdGeEntity3dImpl& other, const OdGeTol& tol) const
{
    // The type has to match before the cast below, which is unchecked.
    if (other.type() != type())
        return false;
    const auto& polyline = static_cast<const OdGePolyline3dImpl&>(other);
    if (m_points.length() != polyline.m_points.length() || m_lengths.length() != polyline.m_lengths.length())
        return false;
    for (unsigned i = 0; i < m_points.length(); ++i) {
        if (!m_points[i].isEqualTo(polyline.m_points[i], tol))
            return false;
    }
    // Vertices that each moved within tolerance can still change a length by up to twice that
    // much, so the lengths are a further condition and not a repetition.
    for (unsigned i = 0; i < m_lengths.length(); ++i) {
        if (std::fabs(m_lengths[i] - polyline.m_lengths[i]) > tol.equalPoint())
            return false;
    }
    return true;
}

void OdGePolyline3dImpl::getInterval(OdGeInterval& range) const
{
    range = m_interval;
}

OdGeBoundBlock3dImpl OdGePolyline3dImpl::orthoBoundBlock() const
{
    OdGeBoundBlock3dImpl block(m_points.first(), m_points.first());
    for (unsigned i = 1; i < m_points.length(); ++i)
        block.extend(m_points[i]);
    return block;
}

// Projects the point onto each segment and keeps the closest hit. For vertices (0,0,0), (3,0,0),
// (3,4,0) and the point (3,2,5), the squared distances are 29 and 25; the second segment wins at
// (3,2,0), giving 3 + 2 = 5.
double OdGePolyline3dImpl::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const
{
    if (m_points.length() < 2)
        throw OdError_InvalidIndex();
    double best = DBL_MAX;
    double bestParam = 0.0;
    double before = 0.0;
    for (unsigned i = 0; i + 1 < m_points.length(); ++i) {
        const OdGeLineSeg3dImpl segment(m_points[i], m_points[i + 1]);
        const OdGePoint3d closest = segment.closestPointTo(point, tol);
        const double distSqrd = (closest - point).lengthSqrd();
        // The strict comparison keeps the earlier segment on a tie, for instance when a shared
        // vertex is the closest point.
        if (distSqrd < best) {
            best = distSqrd;
            bestParam = before + m_points[i].distanceTo(closest);
        }
        before += m_lengths[i];
    }
    return bestParam;
}

// Takes the normal from the cross products of consecutive edges and puts the plane through the
// first vertex. The plane may already have been set when the answer is false, so it means
// something only on true.
bool OdGePolyline3dImpl::isPlanar(OdGePlaneImpl& plane, const OdGeTol& tol) const
{
    const unsigned n = m_points.length();
    if (n == 0)
        return false;
    OdGeVector3d sum;
    OdGeVector3d normal;
    for (unsigned k = 1; k + 1 < n; ++k) {
        sum += (m_points[k] - m_points[k - 1]).crossProduct(m_points[k + 1] - m_points[k]);
        // The longest partial sum is kept because turns in opposite directions cancel. For
        // (0,0,0), (1,0,0), (1,1,0), (2,1,0) the products are +1 and -1 along z: the total is
        // zero, but the first partial sum still gives the normal.
        if (sum.lengthSqrd() > normal.lengthSqrd())
            normal = sum;
    }
    OdGe::ErrorCondition status = OdGe::kOk;
    normal.normalize(tol, status);
    const OdGePoint3d& first = m_points[0];
    if (status == OdGe::kOk) {
        plane.set(first, normal);
        for (unsigned k = 1; k + 1 < n; ++k) {
            if (!plane.isOn(m_points[k], tol))
                return false;
        }
        return true;
    }
    // All vertices on one line or coincident.
    for (unsigned k = 1; k < n; ++k) {
        if (!m_points[k].isEqualTo(first, tol)) {
            // Many planes contain the line, so any direction across it serves as the normal.
            plane.set(first, (m_points[k] - first).perpVector());
            return true;
        }
    }
    plane.set(first, OdGeVector3d::kZAxis);
    return true;
}

// The line is set before the vertices are tested, so it is meaningful only when the result is
// true. If all vertices coincide, the line runs along the x axis through them.
bool OdGePolyline3dImpl::isLinear(OdGeLine3dImpl& line, const OdGeTol& tol) const
{
    const OdGePoint3d& first = m_points.first();
    OdGePoint3d through = m_points.last();
    if (through.isEqualTo(first, tol)) {
        // A closed polyline: its first and last vertices give no direction, so the line runs
        // through the first vertex that differs from them.
        through = first + OdGeVector3d::kXAxis;
        for (unsigned k = 1; k < m_points.length(); ++k) {
            if (!m_points[k].isEqualTo(first, tol)) {
                through = m_points[k];
                break;
            }
        }
    }
    line.set(first, through);
    for (unsigned k = 1; k + 1 < m_points.length(); ++k) {
        if (!line.isOn(m_points[k], tol))
            return false;
    }
    return true;
}

bool OdGePolyline3dImpl::isPeriodic(double&) const
{
    return false;
}

double OdGePolyline3dImpl::length(double fromParam, double toParam, double tol) const
{
    // The report does not end the method: if the error function returns, the caller gets the
    // negative difference.
    if (fromParam > toParam + tol)
        OdGeContext::gErrorFunc(eInvalidInput);
    return toParam - fromParam;
}

// Nothing is clamped to the range: going back 4 from 2 gives -2.
double OdGePolyline3dImpl::paramAtLength(double datumParam, double length, bool posParamDir, double) const
{
    return posParamDir ? datumParam + length : datumParam - length;
}

bool OdGePolyline3dImpl::area(double startParam, double endParam, double& value, const OdGeTol& tol) const
{
    OdGePlaneImpl plane;
    if (!isPlanar(plane, tol))
        return false;
    // Equal parameters stand for the whole polygon here, not for an empty stretch.
    if (startParam == endParam || (startParam == 0.0 && endParam == m_interval.upperBound())) {
        value = polygonArea(m_points);
        return true;
    }
    if (startParam > endParam)
        std::swap(startParam, endParam);
    OdGePoint3d startPnt;
    OdGePoint3d endPnt;
    int startSegment = 0;
    int endSegment = 0;
    pointAt(startParam, startPnt, startSegment);
    pointAt(endParam, endPnt, endSegment);
    OdGePoint3dArray polygon;
    polygon.append(startPnt);
    // Only the vertices strictly after the start segment's first one, up to the end segment's
    // first one, lie between the two points. On a unit square from 0.5 to 2.5 the segments are 0
    // and 2, so vertices 1 and 2 are added and the area is 0.5.
    for (int k = startSegment + 1; k <= endSegment && k < int(m_points.length()); ++k)
        polygon.append(m_points[unsigned(k)]);
    polygon.append(endPnt);
    value = polygonArea(polygon);
    return true;
}

bool OdGePolyline3dImpl::hasStartPoint(OdGePoint3d& startPoint) const
{
    if (m_points.isEmpty())
        return false;
    startPoint = m_points.first();
    return true;
}

bool OdGePolyline3dImpl::hasEndPoint(OdGePoint3d& endPoint) const
{
    if (m_points.isEmpty())
        return false;
    endPoint = m_points.last();
    return true;
}

// Parameters up to the tolerance outside the range are accepted and give the first or last vertex;
// beyond that the error is reported and the point is the origin.
bool OdGePolyline3dImpl::pointAt(double param, OdGePoint3d& point, int& segment) const
{
    const double eps = OdGeContext::gTol.equalPoint();
    segment = 0;
    if (param < 0.0) {
        if (param < -eps) {
            OdGeContext::gErrorFunc(eInvalidInput);
            point = OdGePoint3d::kOrigin;
            return false;
        }
        param = 0.0;
    }
    // Bisection needs comparable sums. A parameter past the last end goes through the walk, which
    // finds nothing either, and on to the tolerance test at the end.
    if (m_bOrdered && !m_ends.empty() && param <= m_ends.back()) {
        // The first segment whose end is not before param.
        const unsigned i = unsigned(firstEndPassing(m_ends, param, true, m_endHint.value));
        const double before = i == 0 ? 0.0 : m_ends[i - 1];
        const double length = m_lengths[i];
        segment = int(i);
        // A segment without a length would divide by nearly zero, so its first vertex stands for
        // all of it.
        point = std::fabs(length) > kOdGeDefaultTol
            ? m_points[i] + (m_points[i + 1] - m_points[i]) * ((param - before) / length)
            : m_points[i];
        return true;
    }
    double before = 0.0;
    for (unsigned i = 0; i < m_lengths.length(); ++i) {
        const double length = m_lengths[i];
        if (param <= before + length) {
            segment = int(i);
            point = std::fabs(length) > kOdGeDefaultTol
                ? m_points[i] + (m_points[i + 1] - m_points[i]) * ((param - before) / length)
                : m_points[i];
            return true;
        }
        before += length;
    }
    if (param <= m_interval.upperBound() + eps) {
        segment = int(m_points.length()) - 2;
        point = m_points.last();
        return true;
    }
    OdGeContext::gErrorFunc(eInvalidInput);
    point = OdGePoint3d::kOrigin;
    return false;
}

OdGePoint3d OdGePolyline3dImpl::evalPoint(double param) const
{
    OdGePoint3d point;
    int segment = 0;
    pointAt(param, point, segment);
    return point;
}

// The first derivative is the unit direction of the segment, since the parameter is arc length;
// higher ones are zero because segments are straight. A negative numDeriv leaves the array as it
// was.
OdGePoint3d OdGePolyline3dImpl::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
    if (param < 0.0) {
        if (param < -OdGeContext::gTol.equalPoint()) {
            OdGeContext::gErrorFunc(eInvalidInput);
            return OdGePoint3d::kOrigin;
        }
        param = 0.0;
    }
    if (numDeriv >= 0) {
        derivatives.resize(unsigned(numDeriv));
        for (int k = 1; k < numDeriv; ++k)
            derivatives[unsigned(k)] = OdGeVector3d::kIdentity;
    }
    if (m_bOrdered && !m_lengthyEnds.empty()) {
        // The first segment with a length whose end lies beyond param; the last one also
        // takes its end.
        std::size_t k = firstEndPassing(m_lengthyEnds, param, false, m_lengthyHint.value);
        // No end lies beyond the parameter of the last vertex, so it is matched by tolerance. With
        // ends 3 and 7, param 7 gives index 2, which becomes 1, and the fraction (7 - 3) / 4 = 1
        // lands on the last vertex.
        if (k == m_lengthyEnds.size() && std::fabs(m_lengthyEnds.back() - param) <= kOdGeDefaultTol)
            k = m_lengthyEnds.size() - 1;
        if (k < m_lengthyEnds.size()) {
            // Positions in the lengthy sums are not vertex indices once short segments have been
            // skipped; this maps back.
            const unsigned i = m_lengthySegments[k];
            const double before = k == 0 ? 0.0 : m_lengthyEnds[k - 1];
            const double length = m_lengths[i];
            const OdGeVector3d edge = m_points[i + 1] - m_points[i];
            if (numDeriv > 0)
                derivatives[0] = edge / length;
            return m_points[i] + edge * ((param - before) / length);
        }
    }
    // The last segment with a length takes the end, also when segments without one follow it.
    unsigned last = m_lengths.length();
    // Without dropping the trailing short segments, onLast below could not hold for the segment
    // that really takes the end. If none has a length, last becomes 0 and the error is reported.
    while (last > 0 && std::fabs(m_lengths[last - 1]) <= kOdGeDefaultTol)
        --last;
    double before = 0.0;
    for (unsigned i = 0; i < last; ++i) {
        const double length = m_lengths[i];
        if (std::fabs(length) <= kOdGeDefaultTol)
            continue;
        const bool onLast = i + 1 == last && std::fabs(before + length - param) <= kOdGeDefaultTol;
        if (param < before + length || onLast) {
            const OdGeVector3d edge = m_points[i + 1] - m_points[i];
            if (numDeriv > 0)
                derivatives[0] = edge / length;
            return m_points[i] + edge * ((param - before) / length);
        }
        before += length;
    }
    OdGeContext::gErrorFunc(eInvalidInput);
    return OdGePoint3d::kOrigin;
}

// Walks the segments with c as the start of the current one and g as its length. From 1 to 5 over
// lengths 3 and 4, the first segment gives 1, the second its start 3 and then 5.
void OdGePolyline3dImpl::appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& pointArray,
                                            OdGeDoubleArray* pParamArray) const
{
    const auto append = [&](const OdGePoint3d& point, double param) {
        pointArray.append(point);
        if (pParamArray)
            pParamArray->append(param);
    };
    double c = 0.0;
    for (unsigned i = 0; i < m_lengths.length(); ++i) {
        const double g = m_lengths[i];
        // Both ends count, so a start on an interior vertex is sampled by the two segments that
        // meet there: from 3 to 7 over lengths 3 and 4 gives 3, 3, 7.
        if (c <= fromParam && fromParam <= c + g) {
            append(evalPoint(fromParam), fromParam);
        } else if (fromParam < c) {
            if (toParam < c) {
                c += g;
                continue;
            }
            append(m_points[i], c);
        }
        // Strict on both sides: an end on a vertex is added as the start of the next segment, or
        // after the loop when it is the last vertex.
        if (c < toParam && toParam < c + g)
            append(evalPoint(toParam), toParam);
        c += g;
    }
    const double total = m_interval.upperBound();
    if (total <= toParam)
        append(m_points.last(), total);
}

int OdGePolyline3dImpl::numFitPoints() const
{
    return int(m_points.length());
}

OdGePoint3d OdGePolyline3dImpl::fitPointAt(int index) const
{
    // Tested before the conversion, which would turn a negative index into a huge unsigned one.
    if (index < 0)
        throw OdError_InvalidIndex();
    return m_points[unsigned(index)];
}

OdGePolyline3dImpl& OdGePolyline3dImpl::setFitPointAt(int index, const OdGePoint3d& point)
{
    if (index < 0 || unsigned(index) >= m_points.length()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        throw OdError_InvalidIndex();
    }
    m_points[unsigned(index)] = point;
    // Moving one vertex changes the lengths beside it and shifts the parameters of what follows,
    // so the derived data is rebuilt in full.
    updateLengths();
    return *this;
}
