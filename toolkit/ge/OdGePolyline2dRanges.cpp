/*
 * Works on polylines held as a vertex array and a bulge array: running lengths, cutting out a
 * part, and signed area. One shared test decides whether a segment is an arc or straight, so that
 * lengths, cuts and areas agree on it. A cut builds the running lengths, finds the segments that
 * hold its two ends and trims those, while the segments between them stay whole.
 */
#include "ge/OdGePolyline2dRanges.h"

#include "ge/OdGeCircArc2dImpl.h"

#include <cmath>

double polylineSegmentBulge(const OdGeDoubleArray& bulges, unsigned i)
{
    return i < bulges.length() ? bulges[i] : 0.0;
}

// A NaN bulge also counts as straight, because the comparison is negated. On false the arc is left
// untouched and must not be read.
bool polylineBulgeArc(const OdGePoint2d& v0, const OdGePoint2d& v1, double bulge, OdGeCircArc2dImpl& arc)
{
    // Equal vertices or a vanishing bulge make no arc (the bulge form would report them as
    // invalid input); such a segment is straight.
    if (!(std::fabs(bulge) > kOdGeDefaultTol) || v0.isEqualTo(v1, OdGeContext::gTol))
        return false;
    arc.set(v0, v1, bulge, false);
    return true;
}

void polylineCumulativeLengths(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                               OdGeDoubleArray& lengths)
{
    lengths.clear();
    // The count is unsigned, so without the exit for zero the n - 1 below would wrap around.
    const unsigned n = vertices.length();
    if (n == 0)
        return;
    lengths.reserve(n - 1);
    double sum = 0.0;
    OdGeCircArc2dImpl arc;
    for (unsigned i = 0; i + 1 < n; ++i) {
        if (polylineBulgeArc(vertices[i], vertices[i + 1], polylineSegmentBulge(bulges, i), arc))
            sum += arc.radius() * (arc.endAngle() - arc.startAngle());
        else
            sum += vertices[i].distanceTo(vertices[i + 1]);
        lengths.append(sum);
    }
}

void polylinePointAndBulgeAtLength(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges,
                                   const OdGeDoubleArray& lengths, unsigned i, double L, bool isStart,
                                   OdGePoint2d& point, double& bulge)
{
    if (i + 1 >= vertices.length()) {
        point = vertices.last();
        bulge = 0.0;
        return;
    }
    const double s0 = i == 0 ? 0.0 : lengths[i - 1];
    const double span = lengths[i] - s0;
    const double t = L - s0;
    bulge = polylineSegmentBulge(bulges, i);
    OdGeCircArc2dImpl arc;
    if (std::fabs(span) <= kOdGeDefaultTol)
        point = vertices[i];
    else if (!polylineBulgeArc(vertices[i], vertices[i + 1], bulge, arc))
        point = vertices[i] + (vertices[i + 1] - vertices[i]) * (t / span);
    else {
        const double w = arc.endAngle() - arc.startAngle();
        const double theta = t / span * w;
        point = arc.evalPoint(theta);
        // A start piece keeps the sweep after L, an end piece the sweep before it. With bulge 1 (w
        // = pi) and L a quarter of the way along, the start gets tan(3 * pi / 16), about 0.67, and
        // the end tan(pi / 16), about 0.20.
        const double phi = isStart ? w - theta : theta;
        bulge = std::tan(phi / 4.0);
        if (arc.isClockWise())
            bulge = -bulge;
    }
}

bool polylineExtractRange(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, double from, double to,
                          OdGePoint2dArray& outVertices, OdGeDoubleArray& outBulges)
{
    if (from < 0.0 || from > to || vertices.length() < 2)
        return false;
    OdGeDoubleArray cum;
    polylineCumulativeLengths(vertices, bulges, cum);
    const double total = cum.last();
    // Refusals come before the output arrays are cleared, so a refused range leaves them
    // unchanged.
    if (from >= total - kOdGeDefaultTol)
        return false;
    // Clamp every overshoot, however small, so that the end piece is always found.
    if (to > total)
        to = total;

    // Binary search for the first segment whose far end reaches the value; it relies on cum not
    // decreasing and on value <= total. With cum {1, 2}, 0.5 gives 0 and 1.5 gives 1, while
    // exactly 1 gives 0, the segment that ends there.
    const auto firstAtLeast = [&cum](double value) {
        unsigned lo = 0, hi = cum.length() - 1;
        while (lo < hi) {
            const unsigned mid = (lo + hi) / 2;
            if (cum[mid] >= value)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const unsigned i0 = firstAtLeast(from);
    const unsigned i1 = firstAtLeast(to);
    OdGePoint2d startPoint, endPoint;
    double startBulge = 0.0, endBulge = 0.0;
    polylinePointAndBulgeAtLength(vertices, bulges, cum, i0, from, true, startPoint, startBulge);
    polylinePointAndBulgeAtLength(vertices, bulges, cum, i1, to, false, endPoint, endBulge);

    outVertices.clear();
    outBulges.clear();
    // Both ends cut the same segment, so neither trimmed bulge fits and the sweep between the cuts
    // is worked out afresh. On radius 0.5, a range from 0 to pi/4 sweeps pi/2 and gives tan(pi/8).
    if (i0 == i1) {
        outVertices.append(startPoint);
        outVertices.append(endPoint);
        OdGeCircArc2dImpl arc;
        if (polylineBulgeArc(vertices[i0], vertices[i0 + 1], polylineSegmentBulge(bulges, i0), arc)) {
            const double arcLength = arc.radius() * (arc.endAngle() - arc.startAngle());
            const double psi = (to - from) / arcLength * (arc.endAngle() - arc.startAngle());
            const double bulge = std::tan(psi / 4.0);
            outBulges.append(arc.isClockWise() ? -bulge : bulge);
            outBulges.append(0.0);
        }
        return true;
    }

    outVertices.append(startPoint);
    for (unsigned k = i0 + 1; k <= i1; ++k)
        outVertices.append(vertices[k]);
    outVertices.append(endPoint);
    // Bulges are written only if some segment involved is curved; then there is one per output
    // vertex, ending with a zero.
    bool straight = std::fabs(startBulge) <= kOdGeDefaultTol && std::fabs(endBulge) <= kOdGeDefaultTol;
    for (unsigned k = i0; straight && k <= i1; ++k)
        straight = std::fabs(polylineSegmentBulge(bulges, k)) <= kOdGeDefaultTol;
    if (!straight) {
        outBulges.append(startBulge);
        for (unsigned k = i0 + 1; k < i1; ++k)
            outBulges.append(polylineSegmentBulge(bulges, k));
        outBulges.append(endBulge);
        outBulges.append(0.0);
    }
    return true;
}

double arcSegmentSignedArea(const OdGeCircArc2dImpl& arc)
{
    OdGeInterval range;
    arc.getInterval(range);
    double value = 0.0;
    arc.area(range.lowerBound(), range.upperBound(), value, OdGeContext::gTol);
    // The sign follows the arc's direction, so the value can be added directly to the signed
    // triangles of polylineBulgeArea.
    return arc.isClockWise() ? -value : value;
}

double polylineBulgeArea(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
    const unsigned n = vertices.length();
    if (n < 2)
        return 0.0;
    OdGeCircArc2dImpl arc;
    double area = 0.0;
    if (polylineBulgeArc(vertices[0], vertices[1], polylineSegmentBulge(bulges, 0), arc))
        area = arcSegmentSignedArea(arc);
    const OdGePoint2d& p0 = vertices[0];
    // Sums signed triangles fanned from the first vertex. Segment 0 touches that vertex and has no
    // triangle, so only its arc was added above. The last step closes back to the start: for the
    // unit square, i = 1 and i = 2 give 0.5 each and i = 3 gives 0.
    for (unsigned i = 1; i < n; ++i) {
        const unsigned j = i + 1 < n ? i + 1 : 0;
        if (vertices[i].isEqualTo(vertices[j], OdGeContext::gTol))
            continue;
        if (polylineBulgeArc(vertices[i], vertices[j], polylineSegmentBulge(bulges, i), arc))
            area += arcSegmentSignedArea(arc);
        const OdGeVector2d a = vertices[i] - p0;
        const OdGeVector2d b = vertices[j] - p0;
        area += (a.x * b.y - a.y * b.x) / 2.0;
    }
    return area;
}
