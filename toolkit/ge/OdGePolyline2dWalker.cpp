/*
 * Samples a polyline into points, and optionally their length parameters, by turning each segment
 * into a line or arc and letting that curve do the sampling. appendSamplePoints checks the range,
 * has findSegments measure the segments when parameters are needed, then calls appendPiece for
 * each segment in order. The three share m_params, the length from the first vertex to each
 * vertex, and the scratch curves that setSegment overwrites. A piece that another follows drops
 * its last point, so no joint appears twice.
 */
#include "ge/OdGePolyline2dWalker.h"

#include "ge/OdGePolyline2dImpl.h"
#include "ge/OdGePolyline2dRanges.h"

#include <cmath>

OdGePolyline2dWalker::OdGePolyline2dWalker(const OdGePolyline2dImpl& polyline)
    : m_polyline(polyline),
      m_closed(polyline.isClosed(OdGeContext::gTol)),
      m_vertices(polyline.m_vertices),
      m_bulges(polyline.m_bulges)
{
}

// Only the scratch curve matching the result is current; the other still holds an earlier segment.
// Needs i + 1 to be a valid vertex index.
bool OdGePolyline2dWalker::setSegment(unsigned i)
{
    if (polylineBulgeArc(m_vertices[i], m_vertices[i + 1], polylineSegmentBulge(m_bulges, i), m_arc))
        return true;
    m_segment.set(m_vertices[i], m_vertices[i + 1]);
    return false;
}

bool OdGePolyline2dWalker::findSegments(double fromParam, double toParam, unsigned& startSegment, unsigned& endSegment)
{
    const unsigned n = m_vertices.length();
    m_params.clear();
    m_params.resize(n, 0.0);
    bool startFound = false;
    // The loop stops at the segment holding toParam, so entries of m_params past that segment's
    // end stay 0 and must not be read.
    for (unsigned i = 0; i + 1 < n; ++i) {
        const bool bulged = setSegment(i);
        const double length =
            bulged ? m_arc.radius() * (m_arc.endAngle() - m_arc.startAngle()) : m_segment.length(kOdGeDefaultTol);
        m_params[i + 1] = m_params[i] + length;
        // The half-open test gives a parameter on a vertex to the segment that starts there, and a
        // segment of zero length can never be the start. With lengths 3 and 4, parameter 3 belongs
        // to segment 1.
        if (!startFound && m_params[i] <= fromParam && fromParam < m_params[i + 1]) {
            startSegment = i;
            startFound = true;
        }
        // The last segment also takes a toParam equal to the total length, which the half-open
        // test would reject.
        if ((m_params[i] <= toParam && toParam < m_params[i + 1]) || i + 2 == n) {
            endSegment = i;
            return startFound;
        }
    }
    return false;
}

void OdGePolyline2dWalker::appendPiece(unsigned i, bool whole, double fromParam, double toParam, bool withEnd,
                                       double approxEps, OdGePoint2dArray& pointArray, OdGeDoubleArray* pParamArray)
{
    const unsigned firstPoint = pointArray.length();
    if (setSegment(i)) {
        const double radius = m_arc.radius();
        OdGeDoubleArray angles;
        // Equal bounds ask the arc for all of itself. A partial piece passes angles instead, which
        // are lengths along the segment divided by the radius.
        if (whole)
            m_arc.appendSamplePoints(0.0, 0.0, approxEps, pointArray, pParamArray ? &angles : nullptr);
        else
            m_arc.appendSamplePoints((fromParam - m_params[i]) / radius, (toParam - m_params[i]) / radius, approxEps,
                                     pointArray, pParamArray ? &angles : nullptr);
        if (pParamArray) {
            // The arc reports the signed angle of each point from its start.
            const double sense = m_arc.isClockWise() ? -radius : radius;
            for (unsigned k = 0; k < angles.length(); ++k)
                pParamArray->append(m_params[i] + sense * angles[k]);
        }
    } else if (whole) {
        pointArray.append(m_vertices[i]);
        if (pParamArray)
            pParamArray->append(m_params[i]);
        if (withEnd) {
            pointArray.append(m_vertices[i + 1]);
            if (pParamArray)
                pParamArray->append(m_params[i + 1]);
        }
        // This branch has already honoured withEnd, so it must skip the trimming below.
        return;
    } else {
        // Lengths become fractions of the segment: on one running from 3 to 7, the range 4 to 6
        // becomes 0.25 to 0.75. A segment of zero length uses 0 instead of dividing by it.
        const double length = m_params[i + 1] - m_params[i];
        const double fromFraction = length > 0.0 ? (fromParam - m_params[i]) / length : 0.0;
        const double toFraction = length > 0.0 ? (toParam - m_params[i]) / length : 0.0;
        OdGeDoubleArray fractions;
        m_segment.appendSamplePoints(fromFraction, toFraction, approxEps, pointArray,
                                     pParamArray ? &fractions : nullptr);
        if (pParamArray) {
            for (unsigned k = 0; k < fractions.length(); ++k)
                pParamArray->append(m_params[i] + fractions[k] * length);
        }
    }
    // The next piece starts with the point removed here. The count check keeps points that the
    // caller already had in the array.
    if (!withEnd && pointArray.length() > firstPoint) {
        pointArray.removeAt(pointArray.length() - 1);
        if (pParamArray && !pParamArray->isEmpty())
            pParamArray->removeAt(pParamArray->length() - 1);
    }
}

void OdGePolyline2dWalker::appendSamplePoints(double fromParam, double toParam, double approxEps,
                                              OdGePoint2dArray& pointArray, OdGeDoubleArray* pParamArray)
{
    const unsigned n = m_vertices.length();
    if (n == 0)
        return;
    OdGeInterval range;
    m_polyline.getInterval(range);
    bool whole = false;
    if (fromParam == toParam) {
        whole = true;
        // The real bounds matter only to findSegments, which a whole polyline needs only when
        // parameters are wanted.
        if (pParamArray) {
            fromParam = range.lowerBound();
            toParam = range.upperBound();
        }
    } else if (fromParam < toParam) {
        if (fromParam < range.lowerBound() || toParam > range.upperBound())
            return;
        whole = fromParam == range.lowerBound() && toParam == range.upperBound();
    } else
        return;

    // From here on there are at least two vertices, which the unsigned n - 2 below relies on.
    if (n == 1) {
        pointArray.append(m_vertices[0]);
        if (pParamArray)
            pParamArray->append(0.0);
        return;
    }

    unsigned startSegment = 0, endSegment = 0;
    if ((!whole || pParamArray) && !findSegments(fromParam, toParam, startSegment, endSegment))
        return;

    if (whole) {
        const unsigned firstPoint = pointArray.length();
        for (unsigned i = 0; i + 2 < n; ++i)
            appendPiece(i, true, 0.0, 0.0, false, approxEps, pointArray, pParamArray);
        appendPiece(n - 2, true, 0.0, 0.0, true, approxEps, pointArray, pParamArray);
        // Close the loop exactly on the first point this call appended.
        if (m_closed && pointArray.length() > firstPoint)
            pointArray.setAt(pointArray.length() - 1, pointArray[firstPoint]);
        return;
    }

    if (startSegment == endSegment) {
        appendPiece(startSegment, false, fromParam, toParam, true, approxEps, pointArray, pParamArray);
        return;
    }
    appendPiece(startSegment, false, fromParam, m_params[startSegment + 1], false, approxEps, pointArray, pParamArray);
    for (unsigned i = startSegment + 1; i < endSegment; ++i)
        appendPiece(i, true, 0.0, 0.0, false, approxEps, pointArray, pParamArray);
    // When toParam falls on the vertex that starts endSegment, only that vertex is added. An empty
    // piece would pass equal bounds, which an arc takes as a request for its whole length.
    if (std::fabs(m_params[endSegment] - toParam) > kOdGeDefaultTol)
        appendPiece(endSegment, false, m_params[endSegment], toParam, true, approxEps, pointArray, pParamArray);
    else {
        pointArray.append(m_vertices[endSegment]);
        if (pParamArray)
            pParamArray->append(toParam);
    }
}
