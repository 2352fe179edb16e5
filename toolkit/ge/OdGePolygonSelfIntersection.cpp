#include "ge/OdGePolygonSelfIntersection.h"

#include <algorithm>
#include <vector>

namespace {

// The sign of the turn from a-b to a-c: 1 counterclockwise, -1 clockwise, 0 collinear.
int turn(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
    const double cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross > 0.0 ? 1 : (cross < 0.0 ? -1 : 0);
}

bool boxesOverlap(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    return std::max(a.x, b.x) >= std::min(c.x, d.x) && std::max(c.x, d.x) >= std::min(a.x, b.x) &&
           std::max(a.y, b.y) >= std::min(c.y, d.y) && std::max(c.y, d.y) >= std::min(a.y, b.y);
}

// Segments that cross or touch; collinear segments touch when their boxes overlap.
bool segmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    if (!boxesOverlap(a, b, c, d))
        return false;
    return turn(a, b, c) * turn(a, b, d) <= 0 && turn(c, d, a) * turn(c, d, b) <= 0;
}

}  // namespace

bool isPolygonSelfIntersecting(const OdGePoint2d* points, int count)
{
    if (!points || count <= 3)
        return false;
    for (int i = 0; i < count; ++i) {
        const OdGePoint2d& a = points[i];
        const OdGePoint2d& b = points[(i + 1) % count];
        // Edge i's neighbours are i - 1 and i + 1; the last edge neighbours the first.
        for (int j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1)
                continue;
            if (segmentsMeet(a, b, points[j], points[(j + 1) % count]))
                return true;
        }
    }
    return false;
}

bool isPolygonSelfIntersecting(const OdGePoint3d* points, int count)
{
    if (!points || count <= 3)
        return false;
    std::vector<OdGePoint2d> flat;
    flat.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        flat.emplace_back(points[i].x, points[i].y);
    return isPolygonSelfIntersecting(flat.data(), count);
}
