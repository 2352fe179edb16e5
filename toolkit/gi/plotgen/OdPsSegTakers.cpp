/*
 * Turns the dots and dashes reported by the linetype applier or the hatch code into drawing calls.
 * The applier speaks in parameters, which are lengths along the polyline; OdPsPolylinePath finds
 * the matching points in its table of summed lengths, and the takers pass them to the destination
 * or to the node's wide-line drawing. Dashes are collected in buffers borrowed from the node,
 * which are emptied after each one. OdPsSegTakerLW holds dashes back, so its finish has to be
 * called after the last dash.
 */
#include "gi/plotgen/OdPsSegTakers.h"

#include "gi/plotgen/OdGiPlotGeneratorImpl.h"

#include <algorithm>

namespace {
const OdGeVector3d kPsZAxis(0.0, 0.0, 1.0);
}

OdPsPolylinePath::OdPsPolylinePath(OdInt32 count, const OdGePoint3d* points, OdArray<double>& lengthsBuffer)
    : m_count(count), m_points(points), m_lengths(lengthsBuffer)
{
    // Entry i is the length from the first vertex to vertex i, starting at 0 and in ascending
    // order, as the binary search needs. The buffer stays the caller's and must not change while
    // the path is in use.
    lengthsBuffer.clear();
    lengthsBuffer.reserve(OdUInt32(count));
    double length = 0.0;
    for (OdInt32 i = 0; i < count; ++i) {
        if (i > 0)
            length += points[i - 1].distanceTo(points[i]);
        lengthsBuffer.append(length);
    }
}

OdInt32 OdPsPolylinePath::segmentAt(double param) const
{
    // Without a segment the clamp below would get an upper bound smaller than its lower one.
    if (m_count < 2)
        return 0;
    const double* first = m_lengths.getPtr();
    const double* last = first + m_count;
    // The last vertex whose length is at or below the parameter, at most the last segment's start.
    const OdInt32 index = OdInt32(std::upper_bound(first, last, param) - first) - 1;
    // With lengths 0, 10, 10, 25 the parameter 10 gives 2, past the segment of no length, while 25
    // gives 3 and is held to 2. A negative parameter gives -1 and is raised to 0.
    return std::clamp(index, OdInt32(0), m_count - 2);
}

OdGePoint3d OdPsPolylinePath::pointAt(double param) const
{
    if (m_count <= 0)
        return OdGePoint3d::kOrigin;
    if (m_count == 1)
        return m_points[0];
    const OdInt32 i = segmentAt(param);
    const double span = m_lengths[OdUInt32(i + 1)] - m_lengths[OdUInt32(i)];
    // Repeated vertices make a span of 0, which must not become a divisor; written this way the
    // test also catches NaN.
    if (!(span > 0.0))
        return m_points[i];
    const double t = std::clamp((param - m_lengths[OdUInt32(i)]) / span, 0.0, 1.0);
    return m_points[i] + (m_points[i + 1] - m_points[i]) * t;
}

void OdPsPolylinePath::samples(double fromParam, double toParam, OdArray<OdGePoint3d>& points) const
{
    points.clear();
    if (m_count <= 0)
        return;
    points.append(pointAt(fromParam));
    // Vertices exactly at either parameter are left out, as pointAt supplies them: with lengths 0,
    // 10, 25 the range 5 to 10 gives two points, not three.
    for (OdInt32 i = segmentAt(fromParam) + 1; i < m_count && m_lengths[OdUInt32(i)] < toParam; ++i) {
        if (m_lengths[OdUInt32(i)] > fromParam)
            points.append(m_points[i]);
    }
    points.append(pointAt(toParam));
}

void OdPsSegTaker::addDot(double param)
{
    const OdGePoint3d point = m_curve.pointAt(param);
    m_owner.dest().polylineProc(1, &point, &kPsZAxis, nullptr, -1);
}

void OdPsSegTaker::addSegment(double fromParam, double toParam)
{
    OdArray<OdGePoint3d>& points = m_owner.shapePoints();
    m_curve.samples(fromParam, toParam, points);
    if (!points.isEmpty())
        m_owner.dest().polylineProc(OdInt32(points.size()), points.getPtr(), &kPsZAxis, nullptr, -1);
    points.clear();
}

bool OdPsSegTaker::isAborted()
{
    return m_owner.drawingAborted();
}

void OdPsSegTakerLW::addDot(double param)
{
    const PlotStyleData& style = m_owner.plotStyle();
    m_owner.drawDot(m_curve.pointAt(param), style.endStyle, style.joinStyle, m_owner.dashPoints(),
                    m_owner.halfWidth());
}

void OdPsSegTakerLW::addSegment(double fromParam, double toParam)
{
    if (!m_started) {
        m_firstFrom = m_pendingFrom = fromParam;
        m_firstTo = m_pendingTo = toParam;
        m_started = true;
        return;
    }
    // For dashes A, B, C the arrival of B draws A and that of C draws B; finish then draws A again
    // with the start end and C with the final one.
    drawDash(m_pendingFrom, m_pendingTo, 0, 0);
    m_pendingFrom = fromParam;
    m_pendingTo = toParam;
}

void OdPsSegTakerLW::finish(bool capStart, bool capEnd)
{
    if (!m_started)
        return;
    const OdUInt16 endStyle = m_owner.plotStyle().endStyle;
    // After a single dash both calls cover the same range, each adding the line end of its own
    // side.
    drawDash(m_firstFrom, m_firstTo, capStart ? endStyle : 0, 0);
    drawDash(m_pendingFrom, m_pendingTo, 0, capEnd ? endStyle : 0);
}

void OdPsSegTakerLW::drawDash(double fromParam, double toParam, OdUInt16 startEndStyle, OdUInt16 endEndStyle)
{
    OdArray<OdGePoint3d>& points = m_owner.dashPoints();
    m_curve.samples(fromParam, toParam, points);
    if (!points.isEmpty())
        m_owner.drawWidePolyline(OdInt32(points.size()), points.getPtr(), false, startEndStyle, endEndStyle,
                                 m_owner.plotStyle().joinStyle);
    points.clear();
}

void OdPsSegTakerLWC::addDot(double param)
{
    m_owner.drawDot(m_curve.pointAt(param), 2, 2, m_owner.dashPoints(), m_owner.halfWidth());
}

void OdPsSegTakerLWC::addSegment(double fromParam, double toParam)
{
    OdArray<OdGePoint3d>& points = m_owner.dashPoints();
    m_curve.samples(fromParam, toParam, points);
    if (!points.isEmpty())
        m_owner.drawWidePolyline(OdInt32(points.size()), points.getPtr(), false, 0, 0,
                                 m_owner.plotStyle().joinStyle);
    points.clear();
}

bool OdPsDashTaker::addDash(const OdGePoint2d& start, const OdGePoint2d& end)
{
    // The next dash overwrites these two points, so the destination can use the pointer only
    // during the call.
    m_points[0].set(start.x, start.y, 0.0);
    m_points[1].set(end.x, end.y, 0.0);
    m_owner.dest().polylineProc(2, m_points, &kPsZAxis, nullptr, -1);
    return true;
}
