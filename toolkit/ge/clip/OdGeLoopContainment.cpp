#include "ge/clip/OdGeLoopAdapters.h"

#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace {

// On the boundary as pointInLoop2d sees it: within t1 of the edge, measured to the foot on the
// edge (the start for an edge shorter than t0).
bool onEdgeClamped(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b, const OdGeTol& tol)
{
    const OdGeVector2d ab = b - a;
    const double length2 = ab.lengthSqrd();
    const double t0 = tol.equalVector();
    const double t1 = tol.equalPoint();
    double param = 0.0;
    if (length2 > t0 * t0)
        param = std::clamp((p - a).dotProduct(ab) / length2, 0.0, 1.0);
    return (p - (a + ab * param)).lengthSqrd() <= t1 * t1;
}

// On the boundary as pointInIndexedLoop2d sees it: within t1 of the edge's line, and at an end
// or between the ends.
bool onEdgeLine(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b, const OdGeTol& tol)
{
    const OdGeVector2d ab = b - a;
    const double distance = std::fabs(ab.x * (p.y - a.y) - ab.y * (p.x - a.x)) / ab.length();
    if (!(distance <= tol.equalPoint()))
        return false;
    return p.isEqualTo(a, tol) || p.isEqualTo(b, tol) || (p - a).dotProduct(p - b) < 0.0;
}

// The crossing count of one edge with the test line, raised by t1, to the left of the point;
// -1 when the point lies on the edge.
template <class OnEdge>
int edgeCrossing(const OdGePoint2d& p, OdGePoint2d a, OdGePoint2d b, const OdGeTol& tol, OnEdge onEdge)
{
    if (a.isEqualTo(b))
        return 0;
    if (a.y > b.y)
        std::swap(a, b);
    if (onEdge(p, a, b, tol))
        return -1;
    const double t0 = tol.equalVector();
    const double raised = p.y + tol.equalPoint();
    if (std::fabs(a.y - b.y) <= kOdGeDefaultTol || !(a.y < raised && raised < b.y))
        return 0;
    const double dy = b.y - a.y;
    if (dy * dy > (b - a).lengthSqrd() * t0 * t0 && p.x > a.x + (p.y - a.y) * (b.x - a.x) / dy)
        return 1;
    return 0;
}

}  // namespace

int pointInLoop2d(const OdGePoint2d& point, const OdGePoint2d* points, int count, const OdGeTol& tol)
{
    if (!points)
        return 0;
    int crossings = 0;
    for (int i = 0; i < count; ++i) {
        const int hit = edgeCrossing(point, points[i], points[(i + 1) % count], tol, onEdgeClamped);
        if (hit < 0)
            return 2;
        crossings += hit;
    }
    return crossings % 2;
}

int pointInIndexedLoop2d(const OdGePoint2d& point, const OdGeIndexLoop& indices, const OdGeLoop2d& vertices,
                         const OdGeTol& tol)
{
    const unsigned count = indices.length();
    for (unsigned i = 0; i < count; ++i) {
        if (indices[i] >= vertices.length())
            throw OdError_InvalidIndex();
    }
    int crossings = 0;
    for (unsigned i = 0; i < count; ++i) {
        const OdGePoint2d& a = vertices[indices[i]];
        const OdGePoint2d& b = vertices[indices[(i + 1) % count]];
        const int hit = edgeCrossing(point, a, b, tol, onEdgeLine);
        if (hit < 0)
            return 2;
        crossings += hit;
    }
    return crossings % 2;
}

bool clipSegmentByLoop2d(const OdGeLineSeg2d& segment, const OdGeLoop2d& loop, OdArray<OdGeLineSeg2d>& pieces,
                         const OdGeTol& tol)
{
    const OdGePoint2d s = segment.startPoint();
    const OdGePoint2d e = segment.endPoint();
    const unsigned n = loop.length();
    const double t1 = tol.equalPoint();
    bool changed = false;

    // Where the loop meets the segment: crossings, and the ends that touch.
    OdGeLoop2d marks(n + 3, -200);
    const OdGeLineSeg2dImpl path(s, e);
    for (unsigned i = 0; i < n; ++i) {
        const OdGePoint2d& a = loop[i];
        const OdGePoint2d& b = loop[(i + 1) % n];
        OdGePoint2d crossing;
        if (path.intersectWith(OdGeLineSeg2dImpl(a, b), crossing)) {
            marks.append(crossing);
            changed = true;
            continue;
        }
        for (const OdGePoint2d& p : {a, b}) {
            if (onEdgeClamped(p, s, e, tol)) {
                marks.append(p);
                changed = true;
            }
        }
        for (const OdGePoint2d& p : {s, e}) {
            if (onEdgeClamped(p, a, b, tol)) {
                marks.append(p);
                changed = true;
            }
        }
    }
    marks.append(s);
    marks.append(e);
    // A distance that is not a number sorts last, so that the order stays a strict weak one.
    const auto distance = [&s](const OdGePoint2d& p) {
        const double d = (p - s).lengthSqrd();
        return std::isnan(d) ? std::numeric_limits<double>::infinity() : d;
    };
    std::sort(marks.begin(), marks.end(),
              [&distance](const OdGePoint2d& p, const OdGePoint2d& q) { return distance(p) < distance(q); });

    const unsigned count = marks.length();
    const auto within = [&](unsigned from) { return (marks[from + 1] - marks[from]).length() <= t1; };
    // Moves the cursor to the last point of its cluster (points within t1 of the one before);
    // true when it moved.
    const auto skipCluster = [&](unsigned& cursor) {
        bool moved = false;
        while (cursor + 1 < count && within(cursor)) {
            ++cursor;
            moved = true;
        }
        return moved;
    };
    const auto classify = [&](const OdGePoint2d& p) { return pointInLoop2d(p, loop.getPtr(), int(n), tol); };
    const auto midpoint = [&](unsigned i) {
        return OdGePoint2d((marks[i].x + marks[i + 1].x) / 2.0, (marks[i].y + marks[i + 1].y) / 2.0);
    };

    unsigned h = 0;
    skipCluster(h);
    const int first = classify(marks[h]);
    if (first == 2) {
        if (h + 1 >= count) {
            pieces.setPhysicalLength(pieces.length());
            return changed;
        }
        if (classify(midpoint(h)) == 0)
            ++h;
    } else if (first == 0) {
        ++h;
        if (count == 2)
            changed = true;
    }
    if (h < count)
        skipCluster(h);

    while (h + 1 < count) {
        skipCluster(h);
        unsigned d = h + 1;
        if (d >= count)
            break;
        bool passed = skipCluster(d);
        while (passed && d + 1 < count && classify(midpoint(d)) != 0) {
            ++d;
            passed = skipCluster(d);
        }
        pieces.append(OdGeLineSeg2d(marks[h], marks[d]));
        h = d + 1;
    }
    pieces.setPhysicalLength(pieces.length());
    return changed;
}
