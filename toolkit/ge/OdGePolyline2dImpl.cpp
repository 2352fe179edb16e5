/*
 * Implements a 2D polyline whose segments are straight chords or bulge arcs, with the length
 * travelled from the first vertex as its parameter. Just the vertices and bulges are stored; a
 * Segment is built from them whenever a length, a point or a position is needed. getInterval(),
 * paramOf() and evalPoint() walk the segments in order and add up or take off their lengths.
 * Areas, range extraction and sampling are left to the polyline helpers and the walker.
 */
#include "ge/OdGePolyline2dImpl.h"

#include "ge/OdGeCircArc2dImpl.h"
#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGePolyline2dRanges.h"
#include "ge/OdGePolyline2dWalker.h"

#include <cmath>

namespace {
// One segment of a polyline as a curve: either its bulge arc or its chord.
class Segment {
public:
    // Reads vertices i and i + 1, so i must stay below the vertex count minus one. The chord is
    // built even when the segment is an arc.
    Segment(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, unsigned i)
        : m_bulged(polylineBulgeArc(vertices[i], vertices[i + 1], polylineSegmentBulge(bulges, i), m_arc)),
          m_line(vertices[i], vertices[i + 1])
    {
    }

    bool bulged() const { return m_bulged; }
    double length() const
    {
        // Arc length is radius times swept angle: radius 2 over a quarter turn gives pi.
        return m_bulged ? m_arc.radius() * (m_arc.endAngle() - m_arc.startAngle()) : m_line.length();
    }

    // The point at length r from the segment's start (0 <= r <= length()).
    OdGePoint2d pointAt(double r) const
    {
        // Dividing the length by the radius gives an angle counted from 0, so the arc's parameter
        // must be 0 at the segment's start.
        if (m_bulged)
            return m_arc.evalPoint(r / m_arc.radius());
        // The line's parameter is a fraction of its length. A zero-length chord returns its start,
        // which avoids dividing 0 by 0.
        const double l = length();
        return l > 0.0 ? m_line.evalPoint(r / l) : m_line.startPoint();
    }

    // Length from the segment's start to the point, or a negative value when the point is not
    // on the segment.
    double lengthTo(const OdGePoint2d& point, const OdGeTol& tol) const
    {
        // The caller's tolerance decides whether the point is on the arc; the parameter is then
        // found with the global one. The result is the inverse of pointAt().
        if (m_bulged)
            return m_arc.isOn(point, tol) ? m_arc.paramOf(point, OdGeContext::gTol) * m_arc.radius() : -1.0;
        if (!m_line.isOn(point, tol))
            return -1.0;
        const double l = length();
        return l > 0.0 ? m_line.paramOf(point, OdGeContext::gTol) * l : 0.0;
    }

private:
    // Must stay declared before m_bulged: members are initialised in declaration order, and the
    // initialiser of m_bulged fills this arc.
    OdGeCircArc2dImpl m_arc;
    bool m_bulged;
    OdGeLineSeg2dImpl m_line;
};
}  // namespace

OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
    : m_bulges(bulges),
      m_vertices(vertices)
{
}

// Replaces the curve by sampled vertices joined by chords; no bulges are stored. An unbounded
// curve is reported and leaves the polyline empty.
OdGePolyline2dImpl::OdGePolyline2dImpl(const OdGeCurve2dImpl& curve, double approxEps)
{
    OdGeInterval range;
    curve.getInterval(range);
    if (!range.isBounded()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return;
    }
    curve.getSamplePoints(range.lowerBound(), range.upperBound(), approxEps, m_vertices);
}

bool OdGePolyline2dImpl::isKindOf(OdGe::EntityId entType) const
{
    return entType == OdGe::kPolyline2d || OdGeSplineEnt2dImpl::isKindOf(entType);
}

OdGe::EntityId OdGePolyline2dImpl::type() const
{
    return OdGe::kPolyline2d;
}

OdGeEntity2dImpl* OdGePolyline2dImpl::copy() const
{
    return new OdGePolyline2dImpl(*this);
}

bool OdGePolyline2dImpl::isEqualTo(const OdGeEntity2dImpl& other, const OdGeTol& tol) const
{
    if (other.type() != type())
        return false;
    const auto& that = static_cast<const OdGePolyline2dImpl&>(other);
    // Bulges are compared as stored, so an empty bulge array differs from one filled with zeros.
    if (m_bulges.length() != that.m_bulges.length() || m_vertices.length() != that.m_vertices.length())
        return false;
    for (unsigned i = 0; i < m_bulges.length(); ++i) {
        if (std::fabs(m_bulges[i] - that.m_bulges[i]) > tol.equalPoint())
            return false;
    }
    for (unsigned i = 0; i < m_vertices.length(); ++i) {
        if (!m_vertices[i].isEqualTo(that.m_vertices[i], tol))
            return false;
    }
    return true;
}

OdGeEntity2dImpl& OdGePolyline2dImpl::transformBy(const OdGeMatrix2d& xfm)
{
    for (unsigned i = 0; i < m_vertices.length(); ++i)
        m_vertices[i].transformBy(xfm);
    OdGePoint2d origin;
    OdGeVector2d xAxis, yAxis;
    xfm.getCoordSystem(origin, xAxis, yAxis);
    // A negative determinant means the transform mirrors, which reverses the turning sense of the
    // arcs. Mirroring x gives axes (-1, 0) and (0, 1), a determinant of -1, so the bulges change
    // sign.
    if (xAxis.x * yAxis.y - xAxis.y * yAxis.x < 0.0) {
        for (unsigned i = 0; i < m_bulges.length(); ++i)
            m_bulges[i] = -m_bulges[i];
    }
    return *this;
}

void OdGePolyline2dImpl::getInterval(OdGeInterval& range) const
{
    double total = 0.0;
    // Written as i + 1 < length because length() - 1 would wrap round to a huge unsigned value for
    // an empty array.
    for (unsigned i = 0; i + 1 < m_vertices.length(); ++i) {
        if (!m_vertices[i].isEqualTo(m_vertices[i + 1], OdGeContext::gTol))
            total += Segment(m_vertices, m_bulges, i).length();
    }
    range.set(0.0, total);
}

// Adds up the lengths of the segments passed until one contains the point. On a unit square
// starting (0, 0), (1, 0), (1, 1), the point (1, 0.5) misses the first side and lies 0.5 along the
// second, giving 1.5. The first match wins, so a point met more than once gets its lowest
// parameter.
double OdGePolyline2dImpl::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const
{
    double s = 0.0;
    for (unsigned i = 0; i + 1 < m_vertices.length(); ++i) {
        const Segment segment(m_vertices, m_bulges, i);
        const double along = segment.lengthTo(point, tol);
        if (along >= 0.0)
            return s + along;
        s += segment.length();
    }
    // No segment contained the point. The last vertex still counts as lying at the full length;
    // other points are reported, and the full length is returned all the same.
    if (m_vertices.isEmpty() || !point.isEqualTo(m_vertices.last(), OdGeContext::gTol))
        OdGeContext::gErrorFunc(eInvalidInput);
    return s;
}

bool OdGePolyline2dImpl::isClosed(const OdGeTol& tol) const
{
    // An empty polyline counts as closed, and so does a single vertex, which is both first and
    // last.
    if (m_vertices.isEmpty())
        return true;
    return m_vertices.first().isEqualTo(m_vertices.last(), tol);
}

bool OdGePolyline2dImpl::isPeriodic(double&) const
{
    return false;
}

bool OdGePolyline2dImpl::approximatedTest(int& numVertices, const OdGeTol&) const
{
    // The count is set before the bulge test, so the caller gets it even when the result is false.
    numVertices = int(m_vertices.length());
    for (unsigned i = 0; i + 1 < m_vertices.length(); ++i) {
        if (Segment(m_vertices, m_bulges, i).bulged())
            return false;
    }
    return true;
}

bool OdGePolyline2dImpl::area(double startParam, double endParam, double& value, const OdGeTol&) const
{
    OdGeInterval range;
    getInterval(range);
    // Equal parameters, or exactly the whole interval, mean the entire outline and skip the
    // extraction. The sign of the area, which depends on direction, is dropped.
    if (startParam == endParam || (startParam == 0.0 && endParam == range.upperBound())) {
        value = std::fabs(polylineBulgeArea(m_vertices, m_bulges));
        return true;
    }
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    // A failed extraction leaves value untouched.
    if (!polylineExtractRange(m_vertices, m_bulges, startParam, endParam, vertices, bulges))
        return false;
    value = std::fabs(polylineBulgeArea(vertices, bulges));
    return true;
}

bool OdGePolyline2dImpl::hasStartPoint(OdGePoint2d& point) const
{
    if (m_vertices.isEmpty())
        return false;
    point = m_vertices.first();
    return true;
}

bool OdGePolyline2dImpl::hasEndPoint(OdGePoint2d& point) const
{
    if (m_vertices.isEmpty())
        return false;
    point = m_vertices.last();
    return true;
}

OdGePoint2d OdGePolyline2dImpl::evalPoint(double param) const
{
    if (m_vertices.isEmpty()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return OdGePoint2d();
    }
    if (param < 0.0) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return m_vertices.first();
    }
    // Takes whole segments off r until the rest falls within one. On failure r keeps the length
    // left over past the end, which the code below relies on.
    const auto walk = [this](double& r, OdGePoint2d& point) {
        for (unsigned i = 0; i + 1 < m_vertices.length(); ++i) {
            const Segment segment(m_vertices, m_bulges, i);
            const double l = segment.length();
            // With <=, a parameter exactly at a vertex is the end of the earlier segment.
            if (r <= l) {
                point = segment.pointAt(r);
                return true;
            }
            r -= l;
        }
        return false;
    };
    double r = param;
    OdGePoint2d point;
    if (walk(r, point))
        return point;
    if (isClosed(OdGeContext::gTol)) {
        // Later passes round a closed polyline only take off whole turns: do it at once.
        const double total = param - r;
        // A total of 0 must not reach fmod, which would give NaN. For a closed unit square and
        // parameter 9.5, the first walk leaves r = 5.5 and total = 4; fmod gives 1.5, halfway
        // along the second side.
        if (total > 0.0) {
            r = std::fmod(r, total);
            if (walk(r, point))
                return point;
        }
    }
    // A remainder within the default tolerance is taken as the end point without a report. A
    // larger one is reported, but the last vertex is still the result.
    if (r > kOdGeDefaultTol || r < -kOdGeDefaultTol)
        OdGeContext::gErrorFunc(eInvalidInput);
    return m_vertices.last();
}

void OdGePolyline2dImpl::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                            OdGePoint2dArray& pointArray, OdGeDoubleArray* pParamArray) const
{
    OdGePolyline2dWalker walker(*this);
    walker.appendSamplePoints(fromParam, toParam, approxEps, pointArray, pParamArray);
}

double OdGePolyline2dImpl::startParam() const
{
    // Empty is answered first because startPoint() reads the first vertex without a check.
    return m_vertices.isEmpty() ? 0.0 : paramOf(startPoint(), OdGeContext::gTol);
}

double OdGePolyline2dImpl::endParam() const
{
    return m_vertices.isEmpty() ? 0.0 : paramOf(endPoint(), OdGeContext::gTol);
}

OdGePoint2d OdGePolyline2dImpl::startPoint() const
{
    return m_vertices.first();
}

OdGePoint2d OdGePolyline2dImpl::endPoint() const
{
    return m_vertices.last();
}

int OdGePolyline2dImpl::numVertices() const
{
    return int(m_vertices.length());
}

OdGePoint2d OdGePolyline2dImpl::vertexAt(int index) const
{
    // A negative index is refused before the conversion to unsigned, which would turn -1 into a
    // huge index.
    if (index < 0)
        throw OdError_InvalidIndex();
    return m_vertices[unsigned(index)];
}

OdGePolyline2dImpl& OdGePolyline2dImpl::setVertexAt(int index, const OdGePoint2d& point)
{
    // Unlike vertexAt(), a bad index is reported rather than thrown here, and the polyline stays
    // unchanged.
    if (index < 0 || unsigned(index) >= m_vertices.length()) {
        OdGeContext::gErrorFunc(eInvalidInput);
        return *this;
    }
    // Bulges stay as they are, so neighbouring arcs take their shape from the new end points. The
    // lengths change too, so parameters obtained earlier may no longer fit.
    m_vertices.setAt(unsigned(index), point);
    return *this;
}
