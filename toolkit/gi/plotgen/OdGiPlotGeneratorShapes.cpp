// The shapes of wide lines: bodies, outlines of tessellated curves, joins, line ends
// and dots, all in the XY plane and sent as polygons without normal.

#include "gi/plotgen/OdGiPlotGeneratorImpl.h"

#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdGiDrawableTraits.h"

#include <cmath>

namespace {

constexpr double kWidePi = 3.14159265358979323846;
// The shapes here lie in planes of constant z, so this axis, or its negative for clockwise sweeps,
// is the normal of each arc they sample.
const OdGeVector3d kWideZAxis(0.0, 0.0, 1.0);

// Turns counter-clockwise for a positive angle and drops z: (0, h) turned by -3*pi/4 gives about
// (0.71h, -0.71h).
OdGeVector3d wideRotated(const OdGeVector3d& v, double angle)
{
    const double c = std::cos(angle), s = std::sin(angle);
    return OdGeVector3d(v.x * c - v.y * s, v.x * s + v.y * c, 0.0);
}

// The left-hand perpendicular of d in the XY plane.
OdGeVector3d widePerpendicular(const OdGeVector3d& d)
{
    return OdGeVector3d(-d.y, d.x, 0.0);
}

}  // namespace

// Switches polygon filling on for the lifetime of the object. Only what differs is changed and
// remembered, so a nested instance finds the state already set, changes nothing and sends no
// second notification.
OdGiPlotGeneratorImpl::FilledTraits::FilledTraits(OdGiPlotGeneratorImpl& node)
    : m_pContext(node.context()), m_pTraits(node.m_pTraits)
{
    // Without a context or traits both changed flags stay unset, so the destructor returns before
    // it touches either pointer.
    if (!m_pContext || !m_pTraits)
        return;
    m_savedFlags = m_pTraits->drawFlags();
    m_savedFill = m_pTraits->fillType();
    if (!(m_savedFlags & kDrawHiddenLineFill)) {
        m_pTraits->setDrawFlags(m_savedFlags | kDrawHiddenLineFill);
        m_flagsChanged = true;
    }
    if (m_savedFill != 1) {
        m_pTraits->setFillType(1);
        m_fillChanged = true;
    }
    if (m_flagsChanged || m_fillChanged)
        m_pContext->onTraitsModified();
}

// Puts back just the values the constructor replaced, then notifies the context once more so that
// later geometry is not drawn with the temporary fill state.
OdGiPlotGeneratorImpl::FilledTraits::~FilledTraits()
{
    if (!m_flagsChanged && !m_fillChanged)
        return;
    if (m_flagsChanged)
        m_pTraits->setDrawFlags(m_savedFlags);
    if (m_fillChanged)
        m_pTraits->setFillType(m_savedFill);
    // A destructor must not let an exception out: during unwinding that would end the program.
    try {
        m_pContext->onTraitsModified();
    }
    catch (...) {
        // Already unwinding or leaving: the traits themselves are back.
    }
}

// Sends the collected points as one filled polygon and empties the buffer for the next shape. An
// empty buffer sends nothing and leaves the traits alone.
void OdGiPlotGeneratorImpl::sendShape(OdArray<OdGePoint3d>& points)
{
    if (!points.isEmpty()) {
        FilledTraits filled(*this);
        dest().polygonProc(OdInt32(points.size()), points.getPtr(), nullptr, nullptr);
    }
    points.clear();
}

void OdGiPlotGeneratorImpl::drawFilledPolygon(OdInt32 numPoints, const OdGePoint3d* points,
                                              const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion)
{
    FilledTraits filled(*this);
    dest().polygonProc(numPoints, points, pNormal, pExtrusion);
}

// Appends to the buffer without clearing it, so callers empty it first. It overwrites the shared
// m_shapeArc; the deviation at the centre sets how finely the circle is divided.
void OdGiPlotGeneratorImpl::sampleCircle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                                         OdArray<OdGePoint3d>& buffer)
{
    m_shapeArc.set(center, normal, radius);
    m_shapeArc.appendSamplePoints(0.0, 2 * kWidePi, deviation(0, center), buffer);
}

void OdGiPlotGeneratorImpl::drawDisc(const OdGePoint3d& center, double h)
{
    m_shapePoints.clear();
    sampleCircle(center, kWideZAxis, h, m_shapePoints);
    // The first point is repeated at the end to close the contour explicitly.
    if (!m_shapePoints.isEmpty())
        m_shapePoints.append(m_shapePoints.first());
    sendShape(m_shapePoints);
}

// Tries the cheapest way first: a plain polyline if the line is not wide, a dot for a single
// point, then the line drawer. When none of these applies, the line is put together as start end,
// body and finish end.
void OdGiPlotGeneratorImpl::drawWidePolyline(OdInt32 count, const OdGePoint3d* points, bool closed,
                                             OdUInt16 startEndStyle, OdUInt16 endEndStyle, OdUInt16 joinStyle)
{
    if (count <= 0 || !points)
        return;
    if (!isWide()) {
        dest().polylineProc(count, points, nullptr, nullptr, -1);
        return;
    }
    // Held for the whole line, so the FilledTraits inside each sendShape has nothing to change and
    // the context is not notified for every piece.
    FilledTraits filled(*this);
    const double h = halfWidth();
    if (count == 1) {
        drawDot(points[0], 1, joinStyle, m_shapePoints, h);
        return;
    }
    const bool bDrawerFits =
        m_pLineDrawer && !hasPattern() && m_plotStyle.endStyle != 3 && m_plotStyle.joinStyle != 3;
    // The drawer takes one end style for both ends, so lines with two different ends are built
    // here. A false return also falls through to the shapes below.
    if (bDrawerFits && startEndStyle == endEndStyle &&
        m_pLineDrawer->drawWideLine(points, count, startEndStyle, joinStyle, m_width))
        return;
    bool bClosed = closed;
    // While a curve is being drawn, its own state replaces the caller's argument. A closed line
    // gets no line ends.
    if (m_inCurve)
        bClosed = m_curveClosed && !m_adaptive;
    if (!bClosed && startEndStyle != 0)
        drawLineEnd(count, points, 0, startEndStyle, h);
    // Pieces of a tessellated curve are merged into one outline instead of a quad and a join per
    // chord. If all its segments have zero length there is no outline, and a dot stands in for the
    // line.
    if (!m_inCurve || bDrawerFits)
        drawWideSegments(count, points, h, joinStyle);
    else if (drawWideOutline(count, points, h, bClosed) == kNoOutline)
        drawDot(points[0], 1, joinStyle, m_shapePoints, h);
    if (!bClosed && endEndStyle != 0)
        drawLineEnd(count, points, count - 1, endEndStyle, h);
}

// Draws each segment as its own rectangle and fills the corner to the one before with drawJoin.
// With h = 2, the segment (0,0) to (10,0) has offset (0,2) and corners (0,-2), (10,-2), (10,2),
// (0,2).
void OdGiPlotGeneratorImpl::drawWideSegments(OdInt32 count, const OdGePoint3d* points, double h,
                                             OdUInt16 joinStyle)
{
    OdGeVector3d prevOffset;
    double prevLength = 0.0;
    bool bHavePrev = false;
    for (OdInt32 i = 1; i < count; ++i) {
        const OdGePoint3d& p = points[i - 1];
        const OdGePoint3d& q = points[i];
        const OdGeVector3d d = q - p;
        OdGeVector3d offset = widePerpendicular(d);
        const double length = offset.length();
        // The negated test also skips a NaN length. The previous offset survives a skipped
        // segment, so repeated points do not lose the join between their neighbours.
        if (!(length > kOdGeZeroLength))
            continue;
        offset *= h / length;
        m_shapePoints.clear();
        m_shapePoints.append(p - offset);
        m_shapePoints.append(q - offset);
        m_shapePoints.append(q + offset);
        m_shapePoints.append(p + offset);
        sendShape(m_shapePoints);
        // Segments this short still get a body, but their direction is too uncertain to shape a
        // join.
        if (bHavePrev && prevLength > kOdGeDefaultTol && length > kOdGeDefaultTol)
            drawJoin(p, joinStyle, prevOffset, offset, h, &d);
        prevOffset = offset;
        prevLength = length;
        bHavePrev = true;
    }
}

// Collects both borders of the line and sends them as a single polygon. Note the sides: left takes
// the points at minus offset, right those at plus offset. Returns kNoOutline, with nothing sent,
// if no segment has a length in XY.
int OdGiPlotGeneratorImpl::drawWideOutline(OdInt32 count, const OdGePoint3d* points, double h, bool closed)
{
    OdArray<OdGePoint3d>& left = m_outlineLeft;
    OdArray<OdGePoint3d>& right = m_outlineRight;
    left.clear();
    right.clear();
    // A closed line has one more segment, from the last point back to the first; the modulo below
    // supplies its end point.
    const OdInt32 segments = closed ? count : count - 1;
    OdGeVector3d prevOffset;
    double prevLength = 0.0;
    bool bHavePrev = false;
    for (OdInt32 t = 0; t < segments; ++t) {
        OdGePoint3d p = points[t];
        OdGePoint3d q = points[(t + 1) % count];
        p.z = q.z = 0.0;
        OdGeVector3d offset = widePerpendicular(q - p);
        const double length = offset.length();
        if (length == 0.0)
            continue;
        offset *= h / length;
        if (bHavePrev) {
            // A turn wider than the offsets' own spacing gets a round corner at p.
            const double reach = prevLength >= h && length >= h ? h : std::min(prevLength, length);
            const OdGePoint3d prevEnd = p - prevOffset;
            const OdGePoint3d curStart = p - offset;
            // Both offsets have length h, so the gap is 2h * sin(turn / 2). Between segments of at
            // least h it exceeds h when the turn is over 60 degrees: with h = 2, a right angle
            // leaves 2.83 and is rounded, a 30 degree turn leaves 1.04 and is not.
            if (prevEnd.distanceTo(curStart) > reach) {
                const double cross = prevOffset.x * offset.y - prevOffset.y * offset.x;
                const double angle = std::atan2(cross, prevOffset.dotProduct(offset));
                // The arc starts at the previous offset. Flipping the axis for a negative angle
                // lets it be swept by a positive amount in either direction.
                m_shapeArc.set(p, angle >= 0.0 ? kWideZAxis : -kWideZAxis, prevOffset.normal(), h, 0.0,
                               std::fabs(angle));
                m_turnPoints.clear();
                m_shapeArc.getSamplePoints(0.0, std::fabs(angle), deviation(0, p), m_turnPoints);
                for (const OdGePoint3d& turn : m_turnPoints) {
                    right.append(turn);
                    // The other border gets the same arc mirrored through p, which keeps the two
                    // borders opposite each other.
                    left.append(p + (p - turn));
                }
                m_turnPoints.clear();
            }
        }
        left.append(p - offset);
        left.append(q - offset);
        right.append(p + offset);
        right.append(q + offset);
        prevOffset = offset;
        prevLength = points[t].distanceTo(points[(t + 1) % count]);
        bHavePrev = true;
    }
    if (left.isEmpty())
        return kNoOutline;
    // This looks at the points, not at the closed argument: when the ends meet, both borders are
    // closed before they are linked, so the polygon becomes a ring.
    if (points[0].distanceTo(points[count - 1]) <= deviation(0, points[0])) {
        left.append(left.first());
        right.append(right.first());
    }
    m_shapePoints.clear();
    m_shapePoints.append(left);
    // The second border runs backwards, so the contour goes out along one side and returns along
    // the other without crossing over. The index is unsigned, hence the test before the decrement.
    for (OdUInt32 i = right.size(); i-- > 0;)
        m_shapePoints.append(right[i]);
    m_shapePoints.append(m_shapePoints.first());
    left.clear();
    right.clear();
    sendShape(m_shapePoints);
    return 0;
}

// Fills the wedge that two rectangles leave open at a corner. The offsets are the left-hand
// perpendiculars of the two segments, each of length h; pDirection is used only to lengthen the
// tip for style 0.
void OdGiPlotGeneratorImpl::drawJoin(const OdGePoint3d& vertex, OdUInt16 joinStyle, const OdGeVector3d& prevOffset,
                                     const OdGeVector3d& nextOffset, double h, const OdGeVector3d* pDirection)
{
    if (joinStyle == 5) {
        drawDisc(vertex, h);
        return;
    }
    const double cross = prevOffset.x * nextOffset.y - prevOffset.y * nextOffset.x;
    double phi = std::atan2(std::fabs(cross), prevOffset.x * nextOffset.x + prevOffset.y * nextOffset.y);
    // The sign follows the turn, positive to the left. An exact reversal has a zero cross product
    // and counts as a right turn of pi.
    if (!(cross > 0.0))
        phi = -phi;
    // Almost straight corners leave no visible wedge; the negated form stops a NaN angle too.
    if (!(std::fabs(phi) > kOdGeDefaultTol))
        return;
    // The shape lies on the outer side of the turn.
    double sigma = 1.0;
    double sweep = phi;
    // On a left turn the outer side is at minus offset. Taking a full turn off phi makes its half
    // point the opposite way, so the tip at m also moves to the outer side; sweep keeps the real
    // angle for the arc.
    if (phi > 0.0) {
        sigma = -1.0;
        phi -= 2 * kWidePi;
    }
    const OdGeVector3d a = prevOffset * sigma;
    const OdGeVector3d b = nextOffset * sigma;
    m_shapePoints.clear();
    if (joinStyle == 2) {
        // Both a and b carry the same sigma, so the angle from one to the other is still sweep.
        // Adding the vertex afterwards closes the arc into a sector.
        m_shapeArc.set(vertex, sweep >= 0.0 ? kWideZAxis : -kWideZAxis, a.normal(), h, 0.0, std::fabs(sweep));
        m_shapeArc.getSamplePoints(0.0, std::fabs(sweep), deviation(0, vertex), m_shapePoints);
        m_shapePoints.append(vertex);
    }
    else if (joinStyle == 1) {
        m_shapePoints.append(vertex);
        m_shapePoints.append(vertex + a);
        m_shapePoints.append(vertex + b);
    }
    else {
        // For a turn from east to north phi is now -3*pi/2, and (0, h) turned by half of it is
        // about (0.71h, -0.71h), the outer south-east. Dividing by the sine of 0.71 gives (h, -h),
        // where the outer edges meet.
        OdGeVector3d m = wideRotated(prevOffset, phi / 2);
        if (joinStyle == 0 && pDirection) {
            OdGeVector3d u(pDirection->x, pDirection->y, 0.0);
            const double uLength = u.length();
            const double mLength = m.length();
            if (uLength > 0.0 && mLength > 0.0) {
                const double sine = std::fabs((m.x * u.y - m.y * u.x) / (mLength * uLength));
                // Near a reversal the sine approaches zero and the tip would run off to infinity,
                // so there it stays at distance h.
                if (sine > kOdGeDefaultTol)
                    m /= sine;
            }
        }
        m_shapePoints.append(vertex);
        m_shapePoints.append(vertex + a);
        m_shapePoints.append(vertex + m);
        m_shapePoints.append(vertex + b);
    }
    sendShape(m_shapePoints);
}

// Finds the outward direction at one end of the line and passes it on to drawLineEndAlong. Style 4
// is a full disc and needs no direction, so it works even when all points coincide.
void OdGiPlotGeneratorImpl::drawLineEnd(OdInt32 count, const OdGePoint3d* points, OdInt32 endIndex,
                                        OdUInt16 endStyle, double h)
{
    if (count <= 0 || endIndex < 0 || endIndex >= count)
        return;
    const OdGePoint3d& end = points[endIndex];
    if (endStyle == 4) {
        drawDisc(end, h);
        return;
    }
    const int step = endIndex == 0 ? 1 : -1;
    OdGeVector3d direction;
    bool bFound = false;
    // Walks inward from the end past points that coincide in XY. The first real step gives the
    // direction; if there is none, no end is drawn.
    for (OdInt32 outer = endIndex; outer + step >= 0 && outer + step < count; outer += step) {
        const OdGePoint3d& inner = points[outer + step];
        direction.set(points[outer].x - inner.x, points[outer].y - inner.y, 0.0);
        if (!direction.isZeroLength()) {
            bFound = true;
            break;
        }
    }
    if (!bFound)
        return;
    direction.normalize();
    drawLineEndAlong(end, &direction, endStyle, h);
}

// Expects a unit direction pointing away from the line. The last branch takes every style not
// named before it, 0 included, so a caller that wants no end must not call this, as
// drawWidePolyline does.
void OdGiPlotGeneratorImpl::drawLineEndAlong(const OdGePoint3d& point, const OdGeVector3d* pDirection,
                                             OdUInt16 endStyle, double h)
{
    if (endStyle == 4) {
        drawDisc(point, h);
        return;
    }
    if (!pDirection)
        return;
    // o reaches outward by h and p is its left-hand perpendicular: style 1 adds a rectangle of
    // depth h, style 3 a triangle with its tip at o.
    const OdGeVector3d o = *pDirection * h;
    const OdGeVector3d p(-o.y, o.x, 0.0);
    m_shapePoints.clear();
    if (endStyle == 1) {
        m_shapePoints.append(point + p);
        m_shapePoints.append(point + p + o);
        m_shapePoints.append(point - p + o);
        m_shapePoints.append(point - p);
    }
    else if (endStyle == 3) {
        m_shapePoints.append(point + p);
        m_shapePoints.append(point + o);
        m_shapePoints.append(point - p);
    }
    else {
        if (p.isZeroLength())
            return;
        // Angles count from p: pi is -p, 3*pi/2 is the outward tip o and 2*pi is p again, so the
        // half circle bulges away from the line.
        m_shapeArc.set(point, kWideZAxis, p.normal(), h, kWidePi, 2 * kWidePi);
        m_shapeArc.getSamplePoints(kWidePi, 2 * kWidePi, deviation(0, point), m_shapePoints);
    }
    sendShape(m_shapePoints);
}

// Draws a disc unless a pattern is active, styleB is not 3 and styleA is 0 or 1. The other two
// shapes follow the X and Y axes, not the direction of the line.
void OdGiPlotGeneratorImpl::drawDot(const OdGePoint3d& point, OdUInt16 styleA, OdUInt16 styleB,
                                    OdArray<OdGePoint3d>& buffer, double h)
{
    enum { kRectangle, kSquare, kDisc } mode = kDisc;
    if (hasPattern() && styleB != 3) {
        if (styleA == 0)
            mode = kRectangle;
        else if (styleA == 1)
            mode = kSquare;
    }
    const OdGeVector3d xAxis(1.0, 0.0, 0.0), yAxis(0.0, 1.0, 0.0);
    if (m_pLineDrawer) {
        if (mode == kDisc) {
            if (m_pLineDrawer->drawWideLine(&point, 1, 2, styleB, m_width))
                return;
        }
        else {
            // The drawer gets the upright shape as a vertical line of length 2h with flat ends,
            // where the line width becomes the extent in X.
            const OdGePoint3d ends[2] = {point - yAxis * h, point + yAxis * h};
            if (m_pLineDrawer->drawWideLine(ends, 2, 0, styleB, mode == kRectangle ? 1.0 : m_width))
                return;
        }
    }
    buffer.clear();
    if (mode == kDisc) {
        sampleCircle(point, kWideZAxis, h, buffer);
        if (!buffer.isEmpty())
            buffer.append(buffer.first());
    }
    else {
        // The rectangle is one unit wide whatever the line width: with h = 3 it spans 0.5 to each
        // side in X and 3 up and down.
        const double halfX = mode == kRectangle ? 0.5 : h;
        buffer.append(point - xAxis * halfX - yAxis * h);
        buffer.append(point + xAxis * halfX - yAxis * h);
        buffer.append(point + xAxis * halfX + yAxis * h);
        buffer.append(point - xAxis * halfX + yAxis * h);
    }
    sendShape(buffer);
}
