#include "ge/clip/OdGeLoopAdapters.h"

#include "ge/OdGeTol.h"

namespace {

// The point where the edge a-b, whose ends lie on opposite sides (signed values sa and sb),
// meets the line or plane s = 0.
template <class Point>
Point crossingPoint(const Point& a, const Point& b, double sa, double sb)
{
    return a + (b - a) * (sa / (sa - sb));
}

// The cut of one loop by the side s >= -tol. An edge enters the kept side when its start lies
// below -tol and its end does not, and leaves it the other way round; the crossing point is
// where the edge meets s = 0. A loop that only touches the line at a vertex, or crosses it
// exactly there, is therefore not broken off at the touch.
template <class Point, class Vector, class Loop, class Pieces>
bool cutLoop(const Loop& loop, Pieces& pieces, const Point& origin, const Vector& normal, double tol)
{
    const unsigned n = loop.length();
    if (n == 0)
        return false;
    const auto side = [&](unsigned i) { return normal.dotProduct(loop[i] - origin); };
    const auto degenerate = [&](unsigned g) { return loop[g].isEqualTo(loop[(g + 1) % n]); };
    const auto entering = [&](unsigned g) { return side(g) < -tol && side((g + 1) % n) >= -tol; };
    const auto leaving = [&](unsigned g) { return side(g) >= -tol && side((g + 1) % n) < -tol; };

    unsigned start = n;
    for (unsigned g = 0; g < n && start == n; ++g) {
        if (!degenerate(g) && entering(g))
            start = g;
    }
    if (start == n) {
        if (side(0) >= -tol) {
            pieces.append(loop);
            return false;
        }
        return true;
    }

    pieces.reserve(pieces.length() + n);
    bool inside = false;
    bool cut = false;
    for (unsigned k = 0; k < n; ++k) {
        const unsigned g = (start + k) % n;
        const unsigned h = (g + 1) % n;
        if (degenerate(g))
            continue;
        if (entering(g)) {
            const Point x = crossingPoint(loop[g], loop[h], side(g), side(h));
            Loop piece;
            if (!x.isEqualTo(loop[h]))
                piece.append(x);
            pieces.append(piece);
            inside = true;
        } else if (leaving(g)) {
            const Point x = crossingPoint(loop[g], loop[h], side(g), side(h));
            Loop& last = pieces.last();
            last.append(loop[g]);
            if (!x.isEqualTo(loop[g]))
                last.append(x);
            last.setPhysicalLength(last.length());
            inside = false;
            cut = true;
            // A piece whose ends lie the other way round inside an earlier piece's ends closes
            // that piece: it joins it.
            const unsigned lastIndex = pieces.length() - 1;
            const Point eL = pieces[lastIndex].first();
            const Point xL = pieces[lastIndex].last();
            for (unsigned b = 0; b < lastIndex; ++b) {
                const Loop& earlier = pieces[b];
                if (earlier.isEmpty())
                    continue;
                if ((earlier.first() - eL).dotProduct(earlier.last() - xL) < -tol) {
                    const Loop joined = pieces[lastIndex];
                    pieces[b].append(joined);
                    pieces.removeAt(lastIndex);
                    break;
                }
            }
        } else if (inside) {
            pieces.last().append(loop[g]);
        }
    }
    pieces.setPhysicalLength(pieces.length());
    return cut;
}

template <class Loops, class Pieces, class Point, class Vector, class CutOne>
bool cutEach(const Loops& loops, Pieces& pieces, const Point& origin, const Vector& normal, double tol, CutOne cutOne)
{
    bool cut = false;
    for (const auto& loop : loops)
        cut = cutOne(loop, pieces, origin, normal, tol) || cut;
    return cut;
}

// What the plane does to one edge.
enum class EdgeClip { kWhole, kClipped, kOutside };

EdgeClip clipEdgeByPlane(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& origin, const OdGeVector3d& unitNormal,
                         double t)
{
    const double a = unitNormal.dotProduct(start - origin);
    const double b = unitNormal.dotProduct(end - origin);
    if (a >= -t && b >= -t)
        return EdgeClip::kWhole;
    if (a <= t && b <= t)
        return EdgeClip::kOutside;
    const OdGePoint3d x = crossingPoint(start, end, a, b);
    if (a >= -kOdGeDefaultTol)
        end = x;
    else if (b >= -kOdGeDefaultTol)
        start = x;
    return EdgeClip::kClipped;
}

OdGeVector3d unitOf(const OdGeVector3d& normal)
{
    const double length = normal.length();
    return length > 0.0 ? normal / length : normal;
}

// Appends p unless it equals the point appended last.
template <class Loop, class Point>
void appendDistinct(Loop& out, const Point& p, const OdGeTol& tol)
{
    if (out.isEmpty() || !p.isEqualTo(out.last(), tol))
        out.append(p);
}

template <class Loop>
void dropClosingDuplicate(Loop& out, const OdGeTol& tol)
{
    if (out.length() > 1 && out.last().isEqualTo(out.first(), tol))
        out.removeAt(out.length() - 1);
}

}  // namespace

bool cutLoopByLine2d(const OdGeLoop2d& loop, OdGeLoop2dArray& pieces, const OdGePoint2d& origin,
                     const OdGeVector2d& normal, double tol)
{
    return cutLoop(loop, pieces, origin, normal, tol);
}

bool cutLoopByPlane(const OdGeLoop3d& loop, OdGeLoop3dArray& pieces, const OdGePoint3d& origin,
                    const OdGeVector3d& normal, double tol)
{
    return cutLoop(loop, pieces, origin, normal, tol);
}

bool cutLoopsByLine2d(const OdGeLoop2dArray& loops, OdGeLoop2dArray& pieces, const OdGePoint2d& origin,
                      const OdGeVector2d& normal, double tol)
{
    return cutEach(loops, pieces, origin, normal, tol, cutLoopByLine2d);
}

bool cutLoopsByPlane(const OdGeLoop3dArray& loops, OdGeLoop3dArray& pieces, const OdGePoint3d& origin,
                     const OdGeVector3d& normal, double tol)
{
    return cutEach(loops, pieces, origin, normal, tol, cutLoopByPlane);
}

OdGeLoop2d& clipLoopByHalfPlane2d(const OdGePoint2d* points, int count, OdGeLoop2d& out, const OdGePoint2d& origin,
                                  const OdGeVector2d& normal, const OdGeTol& tol)
{
    if (!points || count <= 0)
        return out;
    out.reserve(unsigned(count) + 1);
    for (int i = 0; i < count; ++i) {
        OdGePoint2d start = points[i];
        OdGePoint2d end = points[(i + 1) % count];
        const double a = normal.dotProduct(start - origin);
        const double b = normal.dotProduct(end - origin);
        if (a < 0.0 && b < 0.0)
            continue;
        if (a >= 0.0 && b < 0.0)
            end = crossingPoint(start, end, a, b);
        else if (a < 0.0 && b >= 0.0)
            start = crossingPoint(start, end, a, b);
        appendDistinct(out, start, tol);
        appendDistinct(out, end, tol);
    }
    dropClosingDuplicate(out, tol);
    out.setPhysicalLength(out.length());
    return out;
}

bool clipSegmentByPlane(OdGePoint3d& start, OdGePoint3d& end, const OdGePoint3d& origin, const OdGeVector3d& normal,
                        const OdGeTol& tol)
{
    switch (clipEdgeByPlane(start, end, origin, unitOf(normal), tol.equalVector())) {
    case EdgeClip::kWhole:
        return false;
    case EdgeClip::kOutside:
        start = end = OdGePoint3d::kOrigin;
        return true;
    case EdgeClip::kClipped:
        break;
    }
    return true;
}

void clipLoopByPlane(const OdGeLoop3d& loop, OdGeLoop3d& out, const OdGePoint3d& origin, const OdGeVector3d& normal,
                     const OdGeTol& tol)
{
    const OdGeVector3d unitNormal = unitOf(normal);
    const unsigned n = loop.length();
    out.clear();
    for (unsigned i = 0; i < n; ++i) {
        OdGePoint3d start = loop[i];
        OdGePoint3d end = loop[(i + 1) % n];
        // A dropped edge is known by the result, not by ends moved to the origin, so an edge
        // that really ends at the origin stays.
        if (clipEdgeByPlane(start, end, origin, unitNormal, tol.equalVector()) == EdgeClip::kOutside)
            continue;
        appendDistinct(out, start, tol);
        appendDistinct(out, end, tol);
    }
    dropClosingDuplicate(out, tol);
}
