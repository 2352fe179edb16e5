/*
 * Finds where segments cross in the xy projection and applies that to closed loops, either to tell
 * whether a loop crosses itself or to put the crossing points into it. One template does the
 * arithmetic for 2D and 3D points and ignores z. The loop code calls it for pairs of edges that
 * share no vertex. Splitting starts its scan again after each insertion, because the edges and
 * their indices have changed.
 */
#include "ge/clip/OdGeLoopAdapters.h"

#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The test on one axis: the boxes of the two segments overlap. B = p3 - p4 decides which of p3
// and p4 is the lower end.
bool rangesOverlap(double a1, double a2, double b3, double b4)
{
    const double lo = std::min(a1, a2);
    const double hi = std::max(a1, a2);
    if (b3 - b4 > 0.0)
        return !(b4 > hi || b3 < lo);
    return !(b3 > hi || b4 < lo);
}

// 0 <= value / f <= 1, without dividing.
bool withinRatio(double value, double f)
{
    if (f > 0.0)
        return !(value < 0.0 || value > f);
    // A negative f turns the inequality round: -16 with f = -32 passes as 0.5. With f = 0 this
    // branch lets 0 through but no other finite value.
    return !(value > 0.0 || value < f);
}

template <class Point>
bool crossXY(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point* pCrossing)
{
    // This does more than save time: (0,0)-(1,0) and (5,0)-(6,0) give d = e = f = 0 and would pass
    // both ratio tests below.
    if (!rangesOverlap(p1.x, p2.x, p3.x, p4.x) || !rangesOverlap(p1.y, p2.y, p3.y, p4.y))
        return false;
    const double ax = p2.x - p1.x, ay = p2.y - p1.y;
    const double bx = p3.x - p4.x, by = p3.y - p4.y;
    const double cx = p1.x - p3.x, cy = p1.y - p3.y;
    // d / f is the position along p1-p2, e / f the one along p3-p4. For (0,0)-(4,4) and
    // (0,4)-(4,0), f = -32 and d = e = -16, so both are 0.5 and the crossing is (2,2).
    const double f = ay * bx - ax * by;
    const double d = by * cx - bx * cy;
    if (!withinRatio(d, f))
        return false;
    const double e = ax * cy - ay * cx;
    if (!withinRatio(e, f))
        return false;
    // Without an output point, overlapping collinear segments count as crossing; with one they do
    // not, as they have no single crossing point.
    if (!pCrossing)
        return true;
    if (std::fabs(f) <= kOdGeDivisionGuard)
        return false;
    pCrossing->x = p1.x + d * ax / f;
    pCrossing->y = p1.y + d * ay / f;
    return true;
}

template <class Point>
bool loopCrosses(const Point* points, int count)
{
    if (!points || count <= 3)
        return false;
    for (int e = 0; e + 2 < count; ++e) {
        const Point& a = points[e];
        const Point& b = points[e + 1];
        // Edge e's neighbours are e - 1 and e + 1; the closing edge neighbours edge 0.
        const int lastPartner = e == 0 ? count - 2 : count - 1;
        for (int j = e + 2; j <= lastPartner; ++j) {
            if (crossXY<Point>(a, b, points[j], points[(j + 1) % count], nullptr))
                return true;
        }
    }
    return false;
}

bool sameXY(const OdGePoint3d& a, const OdGePoint3d& b)
{
    return OdGePoint2d(a.x, a.y).isEqualTo(OdGePoint2d(b.x, b.y));
}

}  // namespace

bool segmentsCross2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3, const OdGePoint2d& p4,
                     OdGePoint2d* pCrossing)
{
    return crossXY(p1, p2, p3, p4, pCrossing);
}

bool segmentsCross2d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, const OdGePoint3d& p4,
                     OdGePoint3d* pCrossing)
{
    return crossXY(p1, p2, p3, p4, pCrossing);
}

bool loopSelfCrosses2d(const OdGePoint2d* points, int count)
{
    return loopCrosses(points, count);
}

bool loopSelfCrosses3d(const OdGePoint3d* points, int count)
{
    return loopCrosses(points, count);
}

// Returns the run's new length; points behind the run move up by the same growth.
int splitLoopSelfCrossings(OdGeLoop3d& points, int first, int count)
{
    if (first < 0 || count < 0 || std::int64_t(first) + count > std::int64_t(points.length()))
        throw OdError_InvalidIndex();
    if (count <= 3)
        return count;
    // Every pair of the original edges crosses at most once.
    const std::int64_t maxInsertions = std::int64_t(count) * (count - 1) / 2;
    for (std::int64_t inserted = 0; inserted < maxInsertions; ++inserted) {
        const int last = first + count - 1;   // the closing edge runs from here back to first
        bool found = false;
        for (int i = first; i + 2 <= last && !found; ++i) {
            const OdGePoint3d a = points[unsigned(i)];
            const OdGePoint3d b = points[unsigned(i) + 1];
            const int lastPartner = i == first ? last - 1 : last;
            for (int j = i + 2; j <= lastPartner; ++j) {
                const OdGePoint3d c = points[unsigned(j)];
                const OdGePoint3d d = points[unsigned(j == last ? first : j + 1)];
                // The crossing test writes only x and y, so the point keeps the z of a.
                OdGePoint3d crossing = a;
                if (!segmentsCross2d(a, b, c, d, &crossing))
                    continue;
                // An inserted point becomes an end of the edges it splits, so without this test
                // the next pass would find it again.
                if (sameXY(crossing, a) || sameXY(crossing, b) || sameXY(crossing, c) || sameXY(crossing, d))
                    continue;
                // The higher position first, so that the lower one stays valid; on the closing
                // edge the point goes before the run's first point.
                const unsigned intoI = unsigned(i) + 1;
                const unsigned intoJ = j == last ? unsigned(first) : unsigned(j) + 1;
                points.insertAt(std::max(intoI, intoJ), crossing);
                points.insertAt(std::min(intoI, intoJ), crossing);
                // The run (0,0), (4,4), (4,0), (0,4) is now (0,0), (2,2), (4,4), (4,0), (2,2),
                // (0,4).
                count += 2;
                found = true;
                break;
            }
        }
        if (!found)
            break;
    }
    return count;
}
