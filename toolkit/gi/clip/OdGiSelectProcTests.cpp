// The selection processor's geometry: every primitive ends, whole or in pieces,
// in the box test, the polyline test, the triangle test or the line test against
// the selection area (x and y; z is the depth recorded for collected hits).

#include "gi/clip/OdGiSelectProcImpl.h"

#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeExtents3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/OdGiContext.h"
#include "gi/conveyor/OdGiConveyorContext.h"
#include "runtime/OdGiDrawableTraits.h"
#include "gi/context/OdGsDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// Decides in the x-y plane how drawn geometry lies to the selection area and hands the findings to
// reportHit and recordDepth. Shells and boxed texts first try boxTest on their points; what that
// does not settle goes to the simplifier, whose pieces come back through polylineOut and
// triangleOut. A hit depends on the mode: in a crossing mode the geometry touches the area, in a
// window mode it fails to stay inside, so there silence means acceptance. Without path collecting
// a test ends at its first hit; with it the test runs on to gather depths.
double selCross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Whether point p lies on the segment a-b within the tolerance.
bool selOnSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSq = dx * dx + dy * dy;
    // A zero-length segment takes t = 0, so the test becomes the distance from p to a.
    double t = lengthSq > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSq : 0.0;
    // Clamping turns the distance to the infinite line into the distance to the segment. With a =
    // (0,0), b = (10,0) and p = (12,0), t drops from 1.2 to 1 and p is 2 away, so it is not on the
    // segment.
    t = std::clamp(t, 0.0, 1.0);
    const double ex = a.x + dx * t - p.x, ey = a.y + dy * t - p.y;
    return ex * ex + ey * ey <= kOdGeDefaultTol * kOdGeDefaultTol;
}

// Where the segments a-b and c-d cross: the parameter along a-b. Parallel or
// degenerate segments do not cross here.
bool selSegmentsCross(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d,
                      double& t)
{
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double rLength = std::hypot(rx, ry), sLength = std::hypot(sx, sy);
    if (rLength <= kOdGeDefaultTol || sLength <= kOdGeDefaultTol)
        return false;
    const double denom = selCross(rx, ry, sx, sy);
    // The cross product is both lengths times the sine of the angle between them, so scaling by
    // the lengths makes this a limit on the angle, whatever the size of the segments.
    if (std::fabs(denom) <= kOdGeDefaultTol * rLength * sLength)
        return false;
    const double qx = c.x - a.x, qy = c.y - a.y;
    // For a = (0,0), b = (4,0), c = (1,-1), d = (1,3) denom is 16 and both t and u are 4 / 16 =
    // 0.25, which puts the crossing at (1,0).
    t = selCross(qx, qy, sx, sy) / denom;
    const double u = selCross(qx, qy, rx, ry) / denom;
    // The tolerance is a distance while t and u are fractions of a segment, so each is divided by
    // its own segment's length.
    const double slackT = kOdGeDefaultTol / rLength, slackU = kOdGeDefaultTol / sLength;
    if (t < -slackT || t > 1.0 + slackT || u < -slackU || u > 1.0 + slackU)
        return false;
    // A crossing accepted within the slack is pulled back to the segment, so a depth interpolated
    // with t cannot run past its ends.
    t = std::clamp(t, 0.0, 1.0);
    return true;
}

// Parallel segments of some length that touch end to side.
bool selParallelTouch(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    const double rx = b.x - a.x, ry = b.y - a.y;
    const double sx = d.x - c.x, sy = d.y - c.y;
    const double rLength = std::hypot(rx, ry), sLength = std::hypot(sx, sy);
    if (rLength <= kOdGeDefaultTol || sLength <= kOdGeDefaultTol)
        return false;
    if (std::fabs(selCross(rx, ry, sx, sy)) > kOdGeDefaultTol * rLength * sLength)
        return false;
    // Both directions are needed: if a-b spans 0 to 10 and c-d spans 3 to 5 on the same line,
    // neither a nor b lies on c-d, and only the tests of c and d find the overlap.
    return selOnSegment(a, c, d) || selOnSegment(b, c, d) || selOnSegment(c, a, b) || selOnSegment(d, a, b);
}

OdGePoint2d selFlat(const OdGePoint3d& p)
{
    return OdGePoint2d(p.x, p.y);
}

// 0 outside, 1 on an edge, 2 inside the closed polygon.
int selClassify(const OdGePoint2d& p, const OdGePoint2d* polygon, OdUInt32 count)
{
    bool inside = false;
    // j trails i by one, starting at the last point, so the closing edge is included. A count of 0
    // wraps j, but the loop body does not run and the result is outside.
    for (OdUInt32 i = 0, j = count - 1; i < count; j = i++) {
        const OdGePoint2d& a = polygon[j];
        const OdGePoint2d& b = polygon[i];
        if (selOnSegment(p, a, b))
            return 1;
        // Even-odd rule: each edge crossed to the right of p flips the state. The strict
        // comparison on both ends counts a vertex level with p once and rules out a.y == b.y
        // before the division. In the square from (0,0) to (4,4), p = (1,2) has one edge to its
        // right, at x = 4, so it is inside.
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x)
            inside = !inside;
    }
    return inside ? 2 : 0;
}

// The depth of the triangle's plane over (x, y); -1e20 for a plane seen edge on.
double selPlaneDepth(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, const OdGePoint2d& p)
{
    OdGeVector3d n = (a - b).crossProduct(c - b);
    const double length = n.length();
    if (length <= kOdGeDefaultTol)
        return -1e20;
    n /= length;
    if (std::fabs(n.z) <= kOdGeDefaultTol)
        return -1e20;
    // Solves the plane equation n·q = n·a for z at the given x and y. For a = (0,0,0), b =
    // (1,0,0), c = (0,1,1) the plane is z = y, so p = (0.25,0.5) gives 0.5.
    return (n.x * a.x + n.y * a.y + n.z * a.z - n.x * p.x - n.y * p.y) / n.z;
}

}  // namespace

// True means the points alone have settled the primitive and the caller must not draw it again;
// false means nothing was decided and the full test has to follow.
bool OdGiSelectProcImpl::boxTest(OdInt32 count, const OdGePoint3d* points)
{
    if (!m_boxIsArea || count <= 0 || !points)
        return false;
    const OdGePoint2d& lo = m_selectionBox.minPoint();
    const OdGePoint2d& hi = m_selectionBox.maxPoint();
    for (OdInt32 i = 0; i < count; ++i) {
        const OdGePoint3d& p = points[i];
        // Written as a negated conjunction so that a NaN coordinate also fails and leaves the
        // primitive to the full test.
        if (!(p.x + kOdGeDefaultTol >= lo.x && p.y + kOdGeDefaultTol >= lo.y && p.x - kOdGeDefaultTol <= hi.x &&
              p.y - kOdGeDefaultTol <= hi.y))
            return false;
    }
    // Lying wholly inside is what a window mode asks for, so there is no hit to report.
    if (isWindowMode())
        return true;
    // A fence is an open line, and lying inside its box does not show that the geometry crosses
    // it.
    if (m_mode == kFence)
        return false;
    reportHit();
    if (m_collectPaths) {
        for (OdInt32 i = 0; i < count; ++i)
            recordDepth(points[i]);
    }
    return true;
}

int OdGiSelectProcImpl::classifyPoint(const OdGePoint2d& point) const
{
    // Beyond the area's box by more than the tolerance is outside, without walking the edges.
    const OdGePoint2d& lo = m_selectionBox.minPoint();
    const OdGePoint2d& hi = m_selectionBox.maxPoint();
    if (point.x + kOdGeDefaultTol < lo.x || point.y + kOdGeDefaultTol < lo.y || point.x - kOdGeDefaultTol > hi.x ||
        point.y - kOdGeDefaultTol > hi.y)
        return 0;
    return selClassify(point, m_selectionPoints.getPtr(), m_selectionPoints.size());
}

// Tests each segment against the area's edges first, then falls back on containment for a polyline
// that touches no edge. A single point has no segments and goes straight to the containment part.
void OdGiSelectProcImpl::polylineTest(OdInt32 count, const OdGePoint3d* points)
{
    // Marked before the early returns, so a drawable counts as tested even when its polyline is
    // empty.
    if (OdGiLocalDrawableDesc* pDesc = currentDesc())
        pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionTested | OdGiDrawableDesc::kSelectionTestedSinceCheck;
    const OdUInt32 areaCount = m_selectionPoints.size();
    if (count <= 0 || !points || areaCount == 0)
        return;
    const OdGePoint2d* area = m_selectionPoints.getPtr();
    // A fence is not closed: four points give three edges, where a polygon has four. A one-point
    // fence has none.
    const OdUInt32 edgeCount = m_mode == kFence ? areaCount - 1 : areaCount;
    const OdGePoint2d& boxLo = m_selectionBox.minPoint();
    const OdGePoint2d& boxHi = m_selectionBox.maxPoint();
    for (OdInt32 i = 0; i + 1 < count; ++i) {
        const OdGePoint3d& a3 = points[i];
        const OdGePoint3d& b3 = points[i + 1];
        // Segments whose box misses the area's box are dropped before the walk over the edges.
        if (std::max(a3.x, b3.x) < boxLo.x || std::min(a3.x, b3.x) > boxHi.x || std::max(a3.y, b3.y) < boxLo.y ||
            std::min(a3.y, b3.y) > boxHi.y)
            continue;
        const OdGePoint2d a = selFlat(a3), b = selFlat(b3);
        for (OdUInt32 e = 0; e < edgeCount; ++e) {
            const OdGePoint2d& c = area[e];
            const OdGePoint2d& d = area[(e + 1) % areaCount];
            double t = 0.0;
            if (selSegmentsCross(a, b, c, d, t)) {
                reportHit();
                if (!m_collectPaths)
                    return;
                // t runs along the polyline's segment, so it also interpolates depth: from z = 0
                // to z = 8 with t = 0.25 the recorded depth is 2.
                recordDepth(OdGePoint3d(a3.x + (b3.x - a3.x) * t, a3.y + (b3.y - a3.y) * t, a3.z + (b3.z - a3.z) * t));
            } else if (selParallelTouch(a, b, c, d)) {
                reportHit();
                if (!m_collectPaths)
                    return;
                recordDepth(a3);
            }
        }
    }
    // A fence has no interior, and neither has a polygon of two points or fewer, so the
    // containment test below does not apply to them.
    if (m_mode == kFence || (m_mode >= kWindowPolygon && areaCount <= 2))
        return;
    if (!m_collectPaths) {
        // Reaching this point without a hit means no edge was touched, so the polyline is wholly
        // inside or wholly outside and its first point speaks for the rest. Inside is a hit in a
        // crossing mode, outside is a hit in a window mode.
        const int where = classifyPoint(selFlat(points[0]));
        if ((where != 0) != isWindowMode())
            reportHit();
        return;
    }
    for (OdInt32 i = 0; i < count; ++i) {
        if (classifyPoint(selFlat(points[i])) != 0)
            recordDepth(points[i]);
    }
}

void OdGiSelectProcImpl::polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList)
{
    polylineTest(numPoints, vertexList);
}

// Tests the outline as a closed polyline, then the filled interior, which matters when the area
// lies within the triangle and no edges meet.
void OdGiSelectProcImpl::triangleOut(const OdInt32* vertices, const OdGeVector3d*)
{
    if (!vertices || !m_pVertexList)
        return;
    const OdGePoint3d& a = m_pVertexList[vertices[0]];
    const OdGePoint3d& b = m_pVertexList[vertices[1]];
    const OdGePoint3d& c = m_pVertexList[vertices[2]];
    // Puts m_inFace back to its earlier value on every way out, including the returns in the loop
    // below.
    struct InFace {
        bool& flag;
        bool saved;
        ~InFace() { flag = saved; }
    } inFace{m_inFace, m_inFace};
    m_inFace = true;
    const OdGePoint3d outline[4] = {a, b, c, a};
    polylineTest(4, outline);
    // The interior counts only in a shaded crossing selection. In a window mode the outline is
    // enough, since a triangle cannot leave the area without its outline doing so.
    if (viewRenderMode() == 0 || isWindowMode())
        return;
    const OdGePoint2d triangle[3] = {selFlat(a), selFlat(b), selFlat(c)};
    // A small area in the middle of a large triangle crosses none of its edges; it is found here
    // because its own points fall on the triangle.
    for (const OdGePoint2d& point : m_selectionPoints) {
        if (selClassify(point, triangle, 3) == 0)
            continue;
        reportHit();
        if (!m_collectPaths)
            return;
        recordDepth(OdGePoint3d(point.x, point.y, selPlaneDepth(a, b, c, point)));
    }
    // A point pick also records the depth under the middle of its area, taken as the mean of the
    // area's points, when the triangle covers it.
    if (m_collectPaths && m_requestedMode == kPoint && !m_selectionPoints.isEmpty()) {
        OdGePoint2d centre(0.0, 0.0);
        for (const OdGePoint2d& point : m_selectionPoints) {
            centre.x += point.x;
            centre.y += point.y;
        }
        centre.x /= m_selectionPoints.size();
        centre.y /= m_selectionPoints.size();
        if (selClassify(centre, triangle, 3) != 0)
            recordDepth(OdGePoint3d(centre.x, centre.y, selPlaneDepth(a, b, c, centre)), false, true);
    }
}

// Intersects the unbounded line, or the ray, with each edge of the area. A closed area needs no
// containment test, because a line or ray that gets inside must also cross the boundary.
void OdGiSelectProcImpl::lineTest(const OdGePoint3d& base, const OdGeVector3d& direction, bool ray)
{
    if (OdGiLocalDrawableDesc* pDesc = currentDesc())
        pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionTested | OdGiDrawableDesc::kSelectionTestedSinceCheck;
    const OdUInt32 areaCount = m_selectionPoints.size();
    const double dirLength = std::hypot(direction.x, direction.y);
    // A direction without length in x and y is seen end on and cannot be intersected here.
    if (areaCount == 0 || dirLength <= kOdGeDefaultTol)
        return;
    const OdGePoint2d* area = m_selectionPoints.getPtr();
    const OdUInt32 edgeCount = m_mode == kFence ? areaCount - 1 : areaCount;
    for (OdUInt32 e = 0; e < edgeCount; ++e) {
        const OdGePoint2d& c = area[e];
        const OdGePoint2d& d = area[(e + 1) % areaCount];
        const double sx = d.x - c.x, sy = d.y - c.y;
        const double sLength = std::hypot(sx, sy);
        if (sLength <= kOdGeDefaultTol)
            continue;
        const double denom = selCross(direction.x, direction.y, sx, sy);
        if (std::fabs(denom) <= kOdGeDefaultTol * dirLength * sLength)
            continue;
        const double qx = c.x - base.x, qy = c.y - base.y;
        const double t = selCross(qx, qy, sx, sy) / denom;
        const double u = selCross(qx, qy, direction.x, direction.y) / denom;
        // u must fall on the edge within the tolerance, while t is free for a line and only
        // bounded at the base for a ray. With base (0,0) and direction (1,0), an edge at x = -5
        // gives t = -5, a hit for the line but not for the ray.
        if (u < -kOdGeDefaultTol / sLength || u > 1.0 + kOdGeDefaultTol / sLength ||
            (ray && t < -kOdGeDefaultTol / dirLength))
            continue;
        reportHit();
        if (!m_collectPaths)
            return;
        // t is measured in lengths of direction, which is not normalised, so the product also
        // carries the right z.
        recordDepth(base + direction * t);
    }
}

void OdGiSelectProcImpl::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    // Only the direction of the difference matters, not its length; points that coincide in x and
    // y are dropped by lineTest.
    xlineProc(first, second - first);
}

void OdGiSelectProcImpl::rayProc(const OdGePoint3d& base, const OdGePoint3d& through)
{
    rayProc(base, through - base);
}

void OdGiSelectProcImpl::xlineProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    lineTest(base, direction, false);
}

void OdGiSelectProcImpl::rayProc(const OdGePoint3d& base, const OdGeVector3d& direction)
{
    lineTest(base, direction, true);
}

// Returns true when the block can be skipped and false when its contents must be drawn and tested.
bool OdGiSelectProcImpl::boundedBlockProc(OdUInt32, const OdGePoint3d&, const OdGeBoundBlock3d* pBlock)
{
    // Asked once per block of geometry that may then be skipped, so the common case (a
    // crossing mode) asks the context nothing and takes the block's box in one call.
    const bool windowMode = isWindowMode();
    // In a window mode a hit already rules the drawable out, so the rest of its geometry cannot
    // change the answer.
    if (windowMode) {
        const OdGiLocalDrawableDesc* pDesc = currentDesc();
        if (pDesc && (pDesc->selectionFlags & OdGiDrawableDesc::kSelectionHit))
            return true;
    }
    if (!pBlock)
        return false;
    OdGePoint3d lo;
    OdGePoint3d hi;
    pBlock->getMinMax(lo, hi);
    const OdGePoint2d& areaLo = m_selectionBox.minPoint();
    const OdGePoint2d& areaHi = m_selectionBox.maxPoint();
    // The comparisons are strict, so a block that just touches the area is still drawn. With an
    // area from x = 0 to 10, a block from 12 to 15 is skipped and one from 10 to 15 is not.
    if (lo.x > areaHi.x || lo.y > areaHi.y || hi.x < areaLo.x || hi.y < areaLo.y) {
        // The skipped geometry will not reach any test, so its failure to lie in the window has to
        // be reported here.
        if (windowMode)
            reportHit();
        return true;
    }
    return false;
}

void OdGiSelectProcImpl::shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                   const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData)
{
    if (m_boxIsArea && boxTest(numVertices, vertexList)) {
        // Acceptance by points bypasses polylineTest, which otherwise sets these flags, so they
        // are set here.
        if (OdGiLocalDrawableDesc* pDesc = currentDesc())
            pDesc->selectionFlags |= OdGiDrawableDesc::kSelectionTested | OdGiDrawableDesc::kSelectionTestedSinceCheck;
        return;
    }
    // With this trait flag the shell goes straight to its faces. The vertices are set first
    // because generateShellFaces is not given them.
    if (m_renderMode == 1 && m_pTraits && (m_pTraits->drawFlags() & kDrawFillByTraits)) {
        setVertexData(numVertices, vertexList, pVertexData);
        generateShellFaces(faceListSize, faceList, pEdgeData, pFaceData);
        return;
    }
    OdGiGeometrySimplifier::shellProc(numVertices, vertexList, faceListSize, faceList, pEdgeData, pFaceData,
                                      pVertexData);
}

void OdGiSelectProcImpl::textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                                  const OdGeVector3d* pExtrusion)
{
    // m_renderMode is lowered for this one text; the destructor restores it after the base class
    // has drawn, even if that throws.
    struct RenderModeRestore {
        OdInt32& mode;
        OdInt32 saved;
        ~RenderModeRestore() { mode = saved; }
    } restore{m_renderMode, m_renderMode};
    const OdGiConveyorContext* pContext = OdGiGeometrySimplifier::m_pDrawContext;
    const OdGiContext* pGiContext = pContext ? pContext->giContext() : nullptr;
    if (pGiContext && pGiContext->quickTextMode() && viewRenderMode() == 0)
        m_renderMode = 0;
    OdGiGeometrySimplifier::textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}

void OdGiSelectProcImpl::textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v,
                                    const OdChar* msg, OdInt32 length, bool raw,
                                    const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                                    const OdGeExtents3d* pTextBoxes)
{
    if (!pExtrusion && pTextBoxes && pTextBoxes[1].isValidExtents()) {
        const OdGePoint3d& lo = pTextBoxes[1].minPoint();
        const OdGePoint3d& hi = pTextBoxes[1].maxPoint();
        const OdGePoint3d local[4] = {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, hi.z)};
        OdGePoint3d corners[4];
        for (int i = 0; i < 4; ++i)
            corners[i] = position + u * local[i].x + v * local[i].y;
        // Four corners are enough because the area is a rectangle: when they are all inside, so is
        // everything between them.
        if (boxTest(4, corners)) {
            if (OdGiLocalDrawableDesc* pDesc = currentDesc())
                pDesc->selectionFlags |=
                    OdGiDrawableDesc::kSelectionTested | OdGiDrawableDesc::kSelectionTestedSinceCheck;
            return;
        }
    }
    textProc(position, u, v, msg, length, raw, pTextStyle, pExtrusion);
}
