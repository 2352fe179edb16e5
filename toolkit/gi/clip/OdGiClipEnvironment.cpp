/*
 * Clips polylines, points and infinite lines against a prism made of an xy boundary and optional z
 * limits. The setup overloads must run first: they store the boundary in both windings and derive
 * extents and tolerances from it. Clipping then narrows a parameter interval by z, and either
 * narrows it again for a rectangle or searches for crossings of a polygon. Whether a stretch lies
 * inside follows from the parity of the crossings before it, counted from the far negative end of
 * the line. Searches share one sorted crossing list, so each new search has to clear it and
 * overwrites what the previous one found.
 */
#include "gi/clip/OdGiClipEnvironment.h"

#include "ge/OdGeContext.h"
#include "ge/OdGeTol.h"
#include "gi/clip/OdGiClipReactors.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace OdGiClip {

namespace {

// Clip limits at most this in magnitude are taken as zero, and the z tolerance stays absolute:
// a relative tolerance needs a limit far above the default tolerance to scale by.
constexpr double kZeroLimit = 1e-100;

// Cuts [t0, t1] of a line with base component b and direction component d by the
// limit c (a lower limit keeps values at or above c); false rejects the interval.
bool cutByLimit(double b, double d, double c, double tol, bool bLower, double& t0, double& t1)
{
    // A line parallel to the limit never crosses it, so the base alone decides and the interval
    // stays as it is.
    if (std::fabs(d) <= kOdGeDefaultTol)
        return bLower ? b >= c - tol : b <= c + tol;
    const double t = (c - b) / d;
    // Turns the distance tolerance into a tolerance on the parameter.
    const double e = tol / std::fabs(d);
    // A line leaves through a lower limit when it descends and through an upper one when it
    // ascends. Leaving caps the end of the interval; entering raises its start.
    const bool bLeaves = bLower ? d < 0.0 : d > 0.0;
    if (bLeaves) {
        if (t < t0 - e)
            return false;
        // An end moves only when the limit cuts more than the tolerance off it. An end within
        // tolerance keeps its exact 0.0 or 1.0, which clipPolyline compares against to tell
        // whether a segment was cut.
        if (t < t1 - e)
            t1 = t;
    }
    else {
        if (t > t1 + e)
            return false;
        if (t > t0 + e)
            t0 = t;
    }
    return true;
}

bool xyIsZero(const OdGeVector3d& v)
{
    return OdGeVector2d(v.x, v.y).isZeroLength(OdGeContext::gTol);
}

} // namespace

void Environment::setup(const OdArray<OdGePoint2d>& points, double lower, double upper, double tolerance)
{
    // Has to stay ahead of the assignments, so that a refused call leaves the previous prism in
    // force.
    if (points.size() == 1)
        throw OdError(eInvalidInput);
    m_boundary = points;
    m_lowerZ = lower;
    m_upperZ = upper;
    m_ringCW.clear();
    m_ringCCW.clear();
    const OdUInt32 n = m_boundary.size();
    // With no points both rings stay empty, and the clipping methods read an empty ring as no
    // limit in xy.
    if (n > 0) {
        std::vector<OdGePoint2d> ring;
        if (n == 2) {
            const OdGePoint2d p0 = m_boundary[0], p1 = m_boundary[1];
            // The other two corners take x from one point and y from the other, so any pair of
            // opposite corners works: (10, 0) and (0, 10) add (10, 10) and (0, 0).
            m_rectCorners[0] = OdGePoint2d(p0.x, p1.y);
            m_rectCorners[1] = OdGePoint2d(p1.x, p0.y);
            ring = {p0, m_rectCorners[0], p1, m_rectCorners[1]};
        }
        else {
            ring.assign(m_boundary.begin(), m_boundary.end());
        }
        // The terms are the usual area formula with the sign turned, so a clockwise ring sums to a
        // positive value. The unit square listed counterclockwise gives -2. A zero sum counts as
        // counterclockwise.
        double twiceArea = 0.0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const OdGePoint2d& a = ring[i];
            const OdGePoint2d& b = ring[(i + 1) % ring.size()];
            twiceArea += a.y * b.x - b.y * a.x;
        }
        std::vector<OdGePoint2d> reversed(ring.rbegin(), ring.rend());
        if (twiceArea > 0.0) {
            m_ringCW = ring;
            m_ringCCW = reversed;
        }
        else {
            m_ringCCW = ring;
            m_ringCW = reversed;
        }
        OdGePoint2d lo(1e20, 1e20), hi(-1e20, -1e20);
        for (const OdGePoint2d& p : m_ringCCW) {
            lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
            hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
        }
        m_extMin = lo;
        m_extMax = hi;
        m_extSize = hi - lo;
        m_relTol = tolerance;
        // Scaled by the coordinate of largest magnitude: a square from 0 to 10 with a tolerance of
        // 1e-9 gets 1e-8.
        m_xyTol = tolerance * std::max({std::fabs(lo.x), std::fabs(lo.y), std::fabs(hi.x), std::fabs(hi.y)});
    }
    double m = 0.0;
    // An absent limit is held as a huge double, so it must be left out here or the tolerance would
    // swallow every z.
    if (hasLower())
        m = std::fabs(lower);
    if (hasUpper())
        m = std::max(m, std::fabs(upper));
    // The z tolerance is relative to the larger limit; no limit, or limits at (nearly) zero, leave
    // it absolute.
    if (!(std::fabs(m) > kZeroLimit))
        m = 1.0;
    m_zTol = m * tolerance;
    // A search adds at most one crossing for each ring edge, so the ring size bounds the list.
    m_crossings.reserve(OdUInt32(m_ringCW.size()));
}

void Environment::setup(OdUInt32 count, const OdGePoint2d* points, double lower, double upper, double)
{
    if (count == 1)
        throw OdError(eInvalidInput);
    OdArray<OdGePoint2d> copy;
    copy.reserve(count);
    for (OdUInt32 i = 0; i < count; ++i)
        copy.append(points[i]);
    setup(copy, lower, upper, OdGeContext::gTol.equalVector());
}

void Environment::addIntersection(double lineParam, double, int)
{
    // Inserts ahead of the first entry that is not smaller, which keeps the list ascending for the
    // callers that walk it. Equal parameters are all kept, because dropping one would flip the
    // parity.
    OdUInt32 index = 0;
    const OdUInt32 n = m_crossings.size();
    while (index < n && m_crossings.getPtr()[index] < lineParam)
        ++index;
    m_crossings.insertAt(index, lineParam);
}

bool Environment::clipSegmentZ(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0,
                               double& t1) const
{
    // The interval is narrowed in place, so after a false return from the upper limit it may
    // already carry the cut of the lower one.
    if (hasLower() && !cutByLimit(base.z, direction.z, m_lowerZ, m_zTol, true, t0, t1))
        return false;
    if (hasUpper() && !cutByLimit(base.z, direction.z, m_upperZ, m_zTol, false, t0, t1))
        return false;
    return true;
}

bool Environment::clipToRectangle(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0,
                                  double& t1) const
{
    // One interval is enough because a rectangle is convex. A line running along a side is kept,
    // within tolerance, whereas containsPoint excludes the sides.
    return cutByLimit(base.x, direction.x, m_extMin.x, m_xyTol, true, t0, t1) &&
           cutByLimit(base.x, direction.x, m_extMax.x, m_xyTol, false, t0, t1) &&
           cutByLimit(base.y, direction.y, m_extMin.y, m_xyTol, true, t0, t1) &&
           cutByLimit(base.y, direction.y, m_extMax.y, m_xyTol, false, t0, t1);
}

bool Environment::polygonStateAt(const OdGePoint3d& base, const OdGeVector3d& direction, double t0, double t1,
                                 OdUInt32& firstCrossing)
{
    m_crossings.clear();
    firstCrossing = 0;
    if (xyIsZero(direction)) {
        const bool bInside = containsPoint(base);
        // containsPoint searches with a direction of its own and leaves its crossings behind; the
        // caller would take them for crossings of this segment.
        m_crossings.clear();
        return bInside;
    }
    // Searching from the far negative end makes the parity at t0 meaningful, since the line starts
    // outside. For a segment whose line crosses at -1.5, -0.5 and 0.5, two crossings lie before t0
    // = 0: it starts outside, and the caller begins at index 2, where 0.5 takes it inside.
    crossingSearch(base, direction, kNoLowerLimit, t1);
    const double* pCrossings = m_crossings.getPtr();
    while (firstCrossing < m_crossings.size() && pCrossings[firstCrossing] < t0)
        ++firstCrossing;
    return (firstCrossing % 2) == 1;
}

int Environment::clipPolyline(OdInt32 count, const OdGePoint3d* points, Reactor& reactor)
{
    if (count <= 0)
        return 2;
    if (count == 1) {
        const OdGePoint3d& p = points[0];
        // Strict comparisons: a lone point exactly on a z limit is dropped, although a segment
        // lying in that limit is kept.
        const bool bInside = (!hasLower() || m_lowerZ < p.z) && (!hasUpper() || p.z < m_upperZ) && containsPoint(p);
        if (!bInside)
            return 2;
        reactor.addSinglePoint(p, 0);
        return 1;
    }
    // State carried from one segment to the next. An open piece means that the previous segment
    // was still inside at its end.
    bool bInside = false;
    bool bPieceOpen = false;
    bool bCut = false;
    double lastT1 = 0.0;
    auto endOpenPiece = [&](int segment) {
        // A piece left open by the segment before ends at this segment's start.
        if (!bPieceOpen)
            return;
        reactor.addPoint(points[segment], segment - 1);
        reactor.endPiece();
        bPieceOpen = false;
        bInside = false;
        bCut = true;
    };
    for (OdInt32 i = 0; i + 1 < count; ++i) {
        const OdGePoint3d& p = points[i];
        const OdGeVector3d d = points[i + 1] - p;
        double t0 = 0.0, t1 = 1.0;
        lastT1 = 0.0;
        // Also drops a segment that reaches the z range only at its very start or end, which would
        // leave a piece without length.
        if (!clipSegmentZ(p, d, t0, t1) || !(t0 < 1.0 && t1 > 0.0)) {
            endOpenPiece(i);
            continue;
        }
        OdUInt32 firstCrossing = 0;
        bool bInsideAtT0 = true;
        if (m_ringCW.empty()) {
            // The loop over crossings below runs in every case, so leftovers from an earlier
            // search must go.
            m_crossings.clear();
        }
        else if (isRectangle()) {
            m_crossings.clear();
            if (!clipToRectangle(p, d, t0, t1)) {
                endOpenPiece(i);
                continue;
            }
        }
        else {
            bInsideAtT0 = polygonStateAt(p, d, t0, t1, firstCrossing);
        }
        // A piece runs on only if this segment is inside from exactly its start; otherwise it ends
        // at the shared vertex.
        if (bPieceOpen && !(bInsideAtT0 && t0 == 0.0))
            endOpenPiece(i);
        bInside = bInsideAtT0;
        // Each segment reports only its start. Its end vertex comes from the next segment or from
        // the code after the loop, so no vertex is reported twice.
        if (bInside) {
            if (!bPieceOpen)
                reactor.addPoint(p + d * t0, i);
            else
                reactor.addPoint(p, i);
            bPieceOpen = true;
            if (t0 > 0.0)
                bCut = true;
        }
        for (OdUInt32 k = firstCrossing; k < m_crossings.size(); ++k) {
            const double t = m_crossings.getPtr()[k];
            // Each crossing switches the state. From (5, 5) to (15, 5) across a square from 0 to
            // 10, the crossing at 0.5 adds (10, 5) and ends the piece.
            bInside = !bInside;
            reactor.addPoint(p + d * t, i);
            bCut = true;
            if (!bInside) {
                reactor.endPiece();
                bPieceOpen = false;
            }
            else {
                bPieceOpen = true;
            }
        }
        if (bInside) {
            // The z limits or the rectangle end the piece within this segment; polygon crossings
            // were handled above.
            if (t1 < 1.0) {
                reactor.addPoint(p + d * t1, i);
                reactor.endPiece();
                bPieceOpen = false;
                bInside = false;
                bCut = true;
            }
            else {
                lastT1 = t1;
            }
        }
    }
    // The last vertex has no following segment to report it. lastT1 is reset for each segment, so
    // it equals 1.0 only if the final one stayed inside to its end.
    if (bInside && bPieceOpen && lastT1 == 1.0) {
        reactor.addPoint(points[count - 1], count - 2);
        reactor.endPiece();
        bPieceOpen = false;
    }
    if (bCut)
        return 0;
    return bInside ? 1 : 2;
}

bool Environment::containsPoint(const OdGePoint3d& point)
{
    if (m_ringCW.empty())
        return true;
    if (isRectangle())
        return m_extMin.x < point.x && point.x < m_extMax.x && m_extMin.y < point.y && point.y < m_extMax.y;
    m_crossings.clear();
    // Counts the crossings behind the point, at t below 0, on a line along the diagonal of the
    // extents. An odd count means inside. The z component is zero because only the xy position
    // matters.
    crossingSearch(point, OdGeVector3d(m_extSize.x, m_extSize.y, 0.0), kNoLowerLimit, 0.0);
    return (m_crossings.size() % 2) == 1;
}

void Environment::crossingSearch(const OdGePoint3d& base, const OdGeVector3d& dir, double tMin, double tMax)
{
    const int n = int(m_ringCW.size());
    if (n == 0)
        return;
    OdGeVector2d dxy(dir.x, dir.y);
    const double len = dxy.length();
    if (!(len > 0.0))
        return;
    // Unit length makes the product below a true distance, comparable with the xy tolerance.
    const OdGeVector2d nHat(-dxy.y / len, dxy.x / len);
    auto onLine = [&](const OdGePoint2d& q) {
        return std::fabs((q.x - base.x) * nHat.x + (q.y - base.y) * nHat.y) <= m_xyTol;
    };
    auto node = [&](int k) -> const OdGePoint2d& { return m_ringCW[std::size_t(k % n)]; };
    auto crossOf = [&](const OdGeVector2d& e) { return dir.x * e.y - dir.y * e.x; };
    // Starts at a node off the line, so that a run of nodes on the line is met from its beginning
    // rather than split where the ring closes. If every node is on the line, any start will do.
    int start = 0;
    while (start < n && onLine(m_ringCW[std::size_t(start)]))
        ++start;
    if (start == n)
        start = 0;
    for (int k = 0; k < n; ++k) {
        const int from = start + k;
        const OdGePoint2d& p = node(from);
        const OdGePoint2d& q = node(from + 1);
        const OdGeVector2d e = q - p;
        if (!onLine(q)) {
            const double den = dir.y * e.x - dir.x * e.y;
            // An edge parallel to the line has no single crossing point.
            if (std::fabs(den) <= kOdGeDefaultTol)
                continue;
            // s is the position along the edge, t along the line. With base (5, 5), direction (10,
            // 0) and the edge from (10, 10) to (10, 0), den is 100 and both come to 0.5, the point
            // (10, 5).
            const double s = (dir.x * (p.y - base.y) - dir.y * (p.x - base.x)) / den;
            const double t = ((p.y - base.y) * e.x - (p.x - base.x) * e.y) / den;
            // The range is half open: a crossing at the end of one segment is left to the next,
            // which finds it at its own start, so it is not counted twice.
            if (tMin <= t && t < tMax && 0.0 < s && s < 1.0)
                addIntersection(t, double(from % n) + s, from % n);
            continue;
        }
        // The sign tells from which side the boundary comes onto the line.
        const double h = crossOf(e);
        // Follow the edges that run along the line to the first that leaves it.
        int last = from + 1;
        bool bLeaves = false;
        double l = 0.0;
        while (k + 1 < n) {
            // Advances the outer counter too, as these edges are dealt with here and must not be
            // visited again.
            ++k;
            const OdGeVector2d next = node(last + 1) - node(last);
            l = crossOf(next);
            if (std::fabs(l) > kOdGeDefaultTol) {
                bLeaves = true;
                break;
            }
            ++last;
        }
        // Equal signs mean the boundary passes through to the other side, which is one crossing
        // for the whole run. Opposite signs mean it only touches and turns back, as at the bottom
        // of a notch; counting that would spoil the parity.
        if (!bLeaves || (l > 0.0) != (h > 0.0))
            continue;
        const OdGePoint2d& v = node(last);
        // The node may be off the line by the tolerance, so its parameter is that of its
        // projection.
        const double t = (dir.x * (v.x - base.x) + dir.y * (v.y - base.y)) / (len * len);
        if (tMin <= t && t < tMax)
            addIntersection(t, double(last % n), last % n);
    }
}

int Environment::clipLine(const OdGePoint3d& base, const OdGeVector3d& direction, double& t0, double& t1)
{
    if (!clipSegmentZ(base, direction, t0, t1))
        return -1;
    if (m_ringCW.empty())
        return -2;
    if (isRectangle())
        return clipToRectangle(base, direction, t0, t1) ? -2 : -1;
    m_crossings.clear();
    if (xyIsZero(direction))
        return containsPoint(base) ? -2 : -1;
    // Crossings below t0 are included, since the caller needs them for the parity at t0.
    crossingSearch(base, direction, kNoLowerLimit, t1);
    return int(m_crossings.size());
}

void Environment::drawInfiniteLine(OdGiConveyorGeometry& destination, OdArray<OdGePoint3d>& pieceBuffer,
                                   const OdGePoint3d& base, const OdGeVector3d& direction, double t0)
{
    double t1 = kNoUpperLimit;
    OdGeVector3d s = direction;
    const double length = direction.length();
    const double sizeLength = m_extSize.length();
    // Lengthens a short direction to the size of the extents, because the parallel tests compare
    // against a fixed tolerance. From here on parameters count in units of s; a t0 of 0 or of no
    // limit means the same in either unit.
    if (length < sizeLength && length > kOdGeDefaultTol)
        s = direction * (sizeLength / length);
    const int result = clipLine(base, s, t0, t1);
    if (result == -1 || result == 0)
        return;
    if (result == -2) {
        // An end still at its initial extreme value was not cut, so what is left is a line, a ray
        // or a segment depending on which ends were.
        const bool bStart = t0 != kNoLowerLimit;
        const bool bEnd = t1 != kNoUpperLimit;
        if (bStart && !bEnd) {
            destination.rayProc(base + s * t0, t0 > 0.0 ? s : direction);
        }
        else if (bStart && bEnd) {
            const OdGePoint3d ends[2] = {base + s * t0, base + s * t1};
            destination.polylineProc(2, ends, nullptr, nullptr, -1);
        }
        else if (!bStart && !bEnd) {
            destination.xlineProc(base, direction);
        }
        else {
            // Only the far end was cut, so the ray starts there and runs backwards.
            destination.rayProc(base + s * t1, t1 < 1.0 ? -s : -direction);
        }
        return;
    }
    pieceBuffer.clear();
    const double* pCrossings = m_crossings.getPtr();
    const OdUInt32 n = m_crossings.size();
    OdUInt32 k = 0;
    while (k < n && pCrossings[k] < t0)
        ++k;
    bool bInside = (k % 2) == 1;
    // Happens only with a finite t0, from a ray or a z limit: nothing can lie below the extreme
    // value, so an uncut line starts outside.
    if (bInside)
        pieceBuffer.append(base + s * t0);
    for (; k < n; ++k) {
        bInside = !bInside;
        pieceBuffer.append(base + s * pCrossings[k]);
        if (!bInside) {
            destination.polylineProc(OdInt32(pieceBuffer.size()), pieceBuffer.getPtr(), nullptr, nullptr, -1);
            pieceBuffer.clear();
        }
    }
    // A line still inside after its last crossing was stopped by a z limit, as it must otherwise
    // leave a closed boundary.
    if (bInside) {
        pieceBuffer.append(base + s * t1);
        destination.polylineProc(OdInt32(pieceBuffer.size()), pieceBuffer.getPtr(), nullptr, nullptr, -1);
        pieceBuffer.clear();
    }
}

} // namespace OdGiClip
