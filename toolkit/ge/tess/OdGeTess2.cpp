/*
 * Cuts a polygon with holes into pieces by adding diagonals at reflex and nearly straight corners.
 * tessellate drives it: the list is copied on request, mergeHoles cleans and orients the contours
 * and joins the holes to the outer ring by bridges, and decompose splits the resulting rings.
 * Contours are circular vertex lists that refer to a point array by index, so cutting only relinks
 * vertices and adds copies of them. The geometry tests rely on a clockwise outer ring and
 * counter-clockwise holes.
 */
#include "ge/tess/OdGeTess2.h"

#include "ge/OdGeLineSeg2dImpl.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "runtime/OdError.h"

#include <algorithm>
#include <cmath>

namespace OdGeTess2 {

namespace {

// The tolerance used when the caller gives none above 0, relative to the outer contour's size.
constexpr double kDefaultRelativeTolerance = 1e-9;
// Probes reach past the whole outer contour.
constexpr double kProbeLengthFactor = 1.1;
// Turn sines that decide which vertices need a diagonal.
constexpr double kConvexSine = 0.1;
constexpr double kReflexSine = -0.2;
// The start of the distance limit of a visibility search.
constexpr double kNoLimit = 1e300;

double cross(const OdGeVector2d& a, const OdGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

// The probe P -> E (d = E - P, L = |d|^2) against the edge A -> B: an edge owns its start point
// (within the tolerance) but not its end point, and a hit must lie before E.
bool segmentEdgeHit(const OdGePoint2d& p, const OdGePoint2d& end, const OdGePoint2d& a, const OdGePoint2d& b,
                    double tol, double& t)
{
    const OdGeVector2d d = end - p;
    const double length2 = d.lengthSqrd();
    const OdGeVector2d e = a - p;
    const OdGeVector2d f = b - a;
    const double tol2 = tol * tol;
    // Multiplying by length2 turns a parameter into a squared distance. A hit slightly before P is
    // accepted within the tolerance, while the last stretch of that length before E is excluded.
    const auto withinProbe = [&](double param) {
        return (param < 0.0 && param * param * length2 <= tol2) ||
               (param >= 0.0 && param < 1.0 && (1.0 - param) * (1.0 - param) * length2 > tol2);
    };
    const double c1 = d.x * e.y - e.x * d.y;
    if (c1 * c1 <= tol2) {
        // A lies on the probe's line: only A is judged.
        t = d.dotProduct(e) / length2;
        return withinProbe(t);
    }
    const double c2 = f.x * d.y - f.y * d.x;
    if (c2 * c2 <= tol2)
        return false;   // parallel
    // The crossing of P + t d and A + s f. For the probe (0, 0) to (10, 0) and the edge (4, -1) to
    // (4, 3), c1 = -10 and c2 = -40, so s = 0.25 and t = -16 / -40 = 0.4, the point (4, 0).
    const double s = c1 / c2;
    const double edge2 = f.lengthSqrd();
    // The same half-open rule along the edge: a vertex shared by two edges counts for the one that
    // starts there, so it is not hit twice.
    if (!((s < 0.0 && s * s * edge2 <= tol2) || (s >= 0.0 && s < 1.0 && (1.0 - s) * (1.0 - s) * edge2 > tol2)))
        return false;
    t = (f.x * e.y - f.y * e.x) / c2;
    return withinProbe(t);
}

void join(Vertex* first, Vertex* second)
{
    first->next = second;
    second->prev = first;
}

void unlink(Vertex* v)
{
    join(v->prev, v->next);
}

int countVertices(const Contour* c, bool all)
{
    int count = 0;
    for (; c; c = all ? c->next : nullptr) {
        if (const Vertex* v = c->head) {
            do {
                ++count;
                v = v->next;
            } while (v != c->head);
        }
    }
    return count;
}

}  // namespace

// ---- vertices ----

OdGePoint2d Vertex::point() const
{
    // Vertices hold no coordinates, so contour must refer to an array in which index means the
    // same point.
    return contour->pointAt(index);
}

bool Vertex::probePoint(double len, double tol, OdGePoint2d& q) const
{
    const OdGePoint2d p = point();
    // a runs along the incoming edge and b back along the outgoing one, so in a clockwise ring a
    // convex corner has a positive sine and a reflex corner a negative one.
    const OdGeVector2d a = p - prev->point();
    const OdGeVector2d b = p - next->point();
    const double a2 = a.lengthSqrd();
    const double b2 = b.lengthSqrd();
    // An edge this short gives no reliable direction, and a zero length would divide by zero
    // below.
    if (a2 <= tol * tol || b2 <= tol * tol)
        return false;
    const double sine = cross(a, b) / std::sqrt(a2 * b2);
    if (sine > kConvexSine)
        return false;   // a convex corner
    if (sine > 0.0 && a.dotProduct(b) > 0.0)
        return false;   // a spike
    if (sine < kReflexSine) {
        // Along the bisector, into the material.
        OdGeVector2d bisector = a + b;
        const double bisectorLength = bisector.length();
        if (bisectorLength > tol)
            bisector /= bisectorLength;
        q = p + bisector * len;
    } else {
        // The right-hand normal of the incoming edge, which points into the material.
        const OdGeVector2d unit = a / std::sqrt(a2);
        q = p + OdGeVector2d(unit.y, -unit.x) * len;
    }
    return true;
}

// Tells whether the direction from this vertex to x enters the material between its two edges. At
// (0, 1) with previous (0, 0) and next (1, 1), x = (0.5, 0.5) gives c1 = c2 = -0.5, which is
// inside. At a convex corner the strict signs leave out directions along an edge.
bool Vertex::inCone(const OdGePoint2d& x) const
{
    const OdGePoint2d v = point();
    const OdGeVector2d p = v - prev->point();
    const OdGeVector2d n = v - next->point();
    const OdGeVector2d q = v - x;
    const double c1 = q.x * p.y - q.y * p.x;
    const double c2 = q.y * n.x - q.x * n.y;
    if (cross(p, n) >= 0.0)
        return c1 < 0.0 && c2 < 0.0;   // convex vertex
    return c1 < 0.0 || c2 < 0.0;       // reflex vertex
}

// ---- contours: building and queries ----

Contour* Contour::create(const void* points, int numPoints, bool points2d, MemoryHolder* holder)
{
    Contour* contour = holder->newContour();
    // The array is borrowed, not copied: it has to outlive the contour.
    contour->points = points;
    contour->numPoints = numPoints;
    contour->flags = points2d ? std::uint32_t(kPoints2d) : 0u;
    return contour;
}

Vertex* Contour::addVertex(int index, int tag)
{
    // Rejected before a vertex is taken, so the ring is unchanged on failure. pointAt makes no
    // check of its own.
    if (index < 0 || index >= numPoints)
        throw OdError_InvalidIndex();
    Vertex* v = holder->newVertex();
    v->contour = this;
    v->index = index;
    v->tag = tag;
    if (!head) {
        v->next = v->prev = v;
        head = v;
    } else {
        v->next = head;
        v->prev = head->prev;
        head->prev->next = v;
        head->prev = v;
    }
    return v;
}

OdGePoint2d Contour::pointAt(int i) const
{
    if (flags & kPoints2d)
        return static_cast<const OdGePoint2d*>(points)[i];
    const OdGePoint3d& p = static_cast<const OdGePoint3d*>(points)[i];
    return OdGePoint2d(p.x, p.y);
}

double Contour::area() const
{
    double sum = 0.0;
    if (const Vertex* v = head) {
        do {
            const OdGePoint2d a = v->point();
            const OdGePoint2d b = v->next->point();
            // The shoelace sum with its sign turned round, so clockwise rings are positive: the
            // counter-clockwise unit square gives -1.
            sum += a.y * b.x - a.x * b.y;
            v = v->next;
        } while (v != head);
    }
    return sum / 2.0;
}

double Contour::extent() const
{
    if (!head)
        return 0.0;
    OdGePoint2d lo = head->point();
    OdGePoint2d hi = lo;
    const Vertex* v = head;
    do {
        const OdGePoint2d p = v->point();
        lo.set(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi.set(std::max(hi.x, p.x), std::max(hi.y, p.y));
        v = v->next;
    } while (v != head);
    return (hi - lo).length();
}

bool Contour::isFinite() const
{
    for (const Contour* c = this; c; c = c->next) {
        if (const Vertex* v = c->head) {
            do {
                const OdGePoint2d p = v->point();
                if (!std::isfinite(p.x) || !std::isfinite(p.y))
                    return false;
                v = v->next;
            } while (v != c->head);
        }
    }
    return true;
}

void Contour::reverse()
{
    if (Vertex* v = head) {
        // A tag belongs to the edge leaving its vertex, and after the reversal that edge starts at
        // its other end, so the tags shift by one. A, B, C with tags 1, 2, 3 become A 3, B 1, C 2.
        std::int32_t carried = head->prev->tag;
        do {
            Vertex* following = v->next;
            std::swap(carried, v->tag);
            std::swap(v->next, v->prev);
            v = following;
        } while (v != head);
    }
    // The bit is toggled, not computed, so it must state the direction correctly before the call.
    flags ^= kClockwise;
}

Contour* Contour::copyList() const
{
    Contour* first = nullptr;
    Contour* last = nullptr;
    for (const Contour* c = this; c; c = c->next) {
        Contour* copy = create(points, numPoints, false, holder);
        copy->points = c->points;
        copy->numPoints = c->numPoints;
        copy->flags = c->flags & (kPoints2d | kClockwise);
        if (const Vertex* v = c->head) {
            do {
                copy->addVertex(v->index, v->tag);
                v = v->next;
            } while (v != c->head);
        }
        (last ? last->next : first) = copy;
        last = copy;
    }
    return first;
}

Vertex* Contour::insertVertexBefore(Vertex* v, std::int32_t index, std::int32_t tag)
{
    Vertex* added = holder->newVertex();
    added->contour = v->contour;
    added->index = index;
    added->tag = tag;
    join(v->prev, added);
    join(added, v);
    return added;
}

Contour* Contour::addPieceAfter(Vertex* pieceHead)
{
    // The piece shares the point array, so its vertices still find their points through the
    // contour they name. Placed right after this one, it is reached later by the loop in
    // decompose.
    Contour* piece = create(points, numPoints, (flags & kPoints2d) != 0, holder);
    piece->head = pieceHead;
    piece->next = next;
    next = piece;
    return piece;
}

// ---- tessellation ----

Contour* Contour::tessellate(int tessFlags, double relTolerance)
{
    // NaN or infinite coordinates would defeat the comparisons further on, so such input comes
    // back untouched.
    if (!isFinite())
        return this;
    Contour* list = (tessFlags & kWorkOnCopy) ? copyList() : this;
    const double size = list->extent();
    list->tolerance = (relTolerance > 0.0 ? relTolerance : kDefaultRelativeTolerance) * size;
    EdgeHitArray hits(30, -200);
    // Skipping the merge also skips the clean-up and the orientation, so the caller then has to
    // supply a clockwise ring. A degenerate outer contour ends the work here.
    if (!(tessFlags & kSkipHoleMerge) && !list->mergeHoles(size, hits))
        return list;
    list->decompose(size, hits);
    return list;
}

// Drops one of two neighbouring vertices that coincide within tol, also across the closing edge. A
// ring whose points all coincide collapses until head is null, but a ring that starts with a
// single vertex is left alone.
void Contour::removeCoincidentVertices(double tol)
{
    if (!head || head->next == head)
        return;
    const OdGeTol pair(tol, tol);
    Vertex* v = head;
    for (;;) {
        Vertex* n = v->next;
        if (v->point().isEqualTo(n->point(), pair)) {
            if (n == head) {
                // v is the last vertex: it goes rather than the head.
                Vertex* before = v->prev;
                const bool alone = v == head;
                unlink(v);
                holder->freeVertex(v);
                if (alone) {
                    head = nullptr;
                    return;
                }
                v = before;
                continue;
            }
            unlink(n);
            holder->freeVertex(n);
            continue;
        }
        v = n;
        if (v == head)
            return;
    }
}

bool Contour::mergeHoles(double size, EdgeHitArray& hits)
{
    const double tol = tolerance;
    for (Contour* c = this; c; c = c->next)
        c->removeCoincidentVertices(tol);

    const double outerArea = area();
    // An empty outer ring has area 0 and ends here too, so the code below can count on a head.
    if (outerArea >= -tol && outerArea <= tol) {
        flags |= kDegenerate;
        return false;
    }
    if (outerArea >= 0.0) {
        flags |= kClockwise;
    } else {
        // Cleared first because reverse toggles the bit, which leaves it set.
        flags &= ~std::uint32_t(kClockwise);
        reverse();
    }
    for (Contour* hole = next; hole; hole = hole->next) {
        const double holeArea = hole->area();
        if (holeArea == 0.0) {
            hole->flags |= kDegenerate;
            continue;
        }
        if (holeArea > 0.0) {
            hole->flags |= kClockwise;
            hole->reverse();   // holes run counter-clockwise
        } else {
            hole->flags &= ~std::uint32_t(kClockwise);
        }
    }

    const double len = kProbeLengthFactor * size;
    while (Contour* hole = next) {
        bool reversed = false;
        bool taken = false;   // bridged to the outer contour
        bool enlarged = false;
        Vertex* first = hole->head;
        Vertex* stop = hole->head;
        while (!taken) {
            if (!hole->head || hole->hasTwoVertices())
                break;   // dropped
            enlarged = false;
            Vertex* v = first;
            do {
                OdGePoint2d q;
                if (v->probePoint(len, tol, q) && collectRayHits(v, q, hits, true) &&
                    hits[0].edge->contour != hole) {
                    Vertex* w = findVisibleVertex(v, hits, true);
                    if (w && w->contour == this) {
                        bridge(w, hole, v);
                        taken = true;
                        break;
                    }
                    if (w) {
                        // Another hole lies in the way: it joins this one, which starts over.
                        Contour* other = w->contour;
                        // The vertices of the other hole now belong to this one, so its emptied
                        // contour is taken out of the list before the search starts over.
                        hole->bridge(v, other, w);
                        for (Contour* c = this; c; c = c->next) {
                            if (c->next == other) {
                                c->next = other->next;
                                break;
                            }
                        }
                        enlarged = true;
                        break;
                    }
                }
                v = v->next;
            } while (v != stop);
            if (taken)
                break;
            if (enlarged) {
                reversed = false;
                first = stop = hole->head;
                continue;
            }
            // hits still holds what the last probe or chord search left. An odd count leads to one
            // retry with the hole turned round, and the reversed flag keeps that from repeating
            // endlessly.
            if (hitParity(hits, hole) % 2 == 1 && !reversed) {
                hole->reverse();
                reversed = true;
                first = hole->head->next;
                stop = hole->head;
                continue;
            }
            break;   // dropped
        }
        next = hole->next;   // bridged or dropped, the hole leaves the list
    }
    return true;
}

int Contour::hitParity(const EdgeHitArray& hits, const Contour* hole)
{
    // hits[0] counts as 1 without a look at its contour, so an empty array also gives 1.
    int k = 1;
    for (unsigned i = 1; i < hits.length(); ++i) {
        if (hits[i].edge->contour == hole)
            ++k;
    }
    return k;
}

bool Contour::collectHits(const Vertex* v, const OdGePoint2d& end, const Vertex* w, EdgeHitArray& hits,
                          bool all) const
{
    hits.clear();
    const OdGePoint2d p = v->point();
    const double xmin = std::min(p.x, end.x) - tolerance;
    const double xmax = std::max(p.x, end.x) + tolerance;
    const double ymin = std::min(p.y, end.y) - tolerance;
    const double ymax = std::max(p.y, end.y) + tolerance;
    // Compared by index, so edges at the copies of a bridged or split vertex are skipped as well
    // as those at the vertex itself.
    const auto touches = [&](const Vertex* u) { return u->index == v->index || (w && u->index == w->index); };
    for (const Contour* c = this; c; c = all ? c->next : nullptr) {
        Vertex* u = c->head;
        if (!u)
            continue;
        do {
            const Vertex* un = u->next;
            if (!touches(u) && !touches(un)) {
                const OdGePoint2d a = u->point();
                const OdGePoint2d b = un->point();
                const bool outside = (a.x < xmin && b.x < xmin) || (a.x > xmax && b.x > xmax) ||
                                     (a.y < ymin && b.y < ymin) || (a.y > ymax && b.y > ymax);
                double t = 0.0;
                if (!outside && segmentEdgeHit(p, end, a, b, tolerance, t))
                    hits.append(EdgeHit{u, t});
            }
            u = u->next;
        } while (u != c->head);
    }
    if (hits.isEmpty())
        return false;
    // Equal parameters in the order of the edges' start indices, so that the result does not
    // depend on the sort.
    std::stable_sort(hits.begin(), hits.end(), [](const EdgeHit& a, const EdgeHit& b) {
        return a.t < b.t || (a.t == b.t && a.edge->index < b.edge->index);
    });
    return true;
}

bool Contour::collectRayHits(const Vertex* v, const OdGePoint2d& end, EdgeHitArray& hits, bool all) const
{
    return collectHits(v, end, nullptr, hits, all);
}

bool Contour::collectChordHits(const Vertex* v, const Vertex* w, EdgeHitArray& hits, bool all) const
{
    return collectHits(v, w->point(), w, hits, all);
}

// Starts from the nearest edge hit and tries its nearer visible end. If the chord to that end is
// blocked, the blocking edge takes over, until a chord is free or the search fails. hits must not
// be empty on entry and is overwritten on the way.
Vertex* Contour::findVisibleVertex(Vertex* v, EdgeHitArray& hits, bool holeMode) const
{
    const OdGePoint2d p = v->point();
    double limit = kNoLimit;
    // Each step either ends the search or moves to a candidate no farther than the last; ties
    // could repeat, so the steps are bounded by the number of vertices searched.
    for (int steps = 2 * countVertices(this, holeMode) + 2; steps > 0; --steps) {
        Vertex* u = hits[0].edge;
        Vertex* un = u->next;
        if (holeMode && u->contour == v->contour)
            return nullptr;
        // A chord has to enter the material at both of its ends. Neighbours of v are ruled out,
        // since a chord to them would cut nothing off.
        const bool uVisible = u->prev != v && u->inCone(p) && v->inCone(u->point());
        const bool unVisible = un->next != v && un->inCone(p) && v->inCone(un->point());
        if (!uVisible && !unVisible) {
            if (hits.length() < 2)
                return nullptr;
            // A bridge shows as one edge run twice in opposite directions: look past it.
            const Vertex* u2 = hits[1].edge;
            if (u->index == u2->next->index && un->index == u2->index) {
                // The twin edge has the same end points but other vertex copies with other
                // neighbours, so inCone may answer differently for them.
                hits.removeAt(0);
                continue;
            }
            return nullptr;
        }
        const double uDistance = (u->point() - p).lengthSqrd();
        const double unDistance = (un->point() - p).lengthSqrd();
        Vertex* candidate = nullptr;
        double distance = 0.0;
        if (unVisible && (!uVisible || unDistance <= uDistance)) {
            candidate = un;
            distance = unDistance;
        } else {
            candidate = u;
            distance = uDistance;
        }
        // The squared distance against the tolerance itself: candidates this close count as
        // the vertex's own point.
        if (distance > limit || distance <= tolerance)
            return nullptr;
        limit = distance;
        if (!collectChordHits(v, candidate, hits, holeMode))
            return candidate;
    }
    return nullptr;
}

// Takes the ring of other into this one by an edge run in both directions between a and b, which
// then occur twice: rings of 4 and 4 vertices give one of 10. The copies carry tag 0 for the two
// new edges, while the old edges keep their tags.
void Contour::bridge(Vertex* a, Contour* other, Vertex* b)
{
    head = a;
    Vertex* aCopy = insertVertexBefore(a, a->index, 0);
    other->head = b;
    Vertex* bCopy = insertVertexBefore(b, b->index, 0);
    join(aCopy, b);
    join(bCopy, a);
    // Indices are not translated, so both contours must use the same point array. mergeHoles
    // relies on the new owner when a later hole finds one of these vertices and compares its
    // contour with the outer one.
    for (Vertex* u = b; u != a; u = u->next)
        u->contour = this;
    other->head = nullptr;
}

// Cuts the ring along the chord from v to w; this contour keeps the side from v to w and the new
// piece gets the rest. A ring 0 1 2 3 cut at 0 and 2 becomes 0 1 2 and 2 3 0.
void Contour::split(Vertex* v, Vertex* w)
{
    Vertex* vCopy = insertVertexBefore(v, v->index, 0);
    Vertex* wCopy = insertVertexBefore(w, w->index, 0);
    join(wCopy, v);
    join(vCopy, w);
    head = v;
    addPieceAfter(w);
}

// Looks for a vertex that lies on another edge of the same ring and parts the ring there, for
// rings in which no diagonal was visible. With vertex 1 on the edge 4-5 of a ring 0 to 5, the
// piece is 1 2 3 4 and the rest is a copy of 1, then 5 and 0.
bool Contour::splitAtTouch()
{
    if (!head)
        return false;
    // The pinch test uses the default tolerance, not the scaled one.
    const OdGeTol tol;
    Vertex* a = head;
    do {
        const OdGePoint2d point = a->point();
        for (Vertex* s = a->next->next; s != a->prev && s != a; s = s->next) {
            Vertex* e = s->next;
            const OdGeLineSeg2dImpl edge(s->point(), e->point());
            if (!edge.isOn(point, tol))
                continue;
            flags &= ~std::uint32_t(kDegenerate);
            Vertex* n = e;
            // At parameter 1 the point is e itself, which is reused; otherwise a new vertex is put
            // on the edge.
            if (std::fabs(edge.paramOf(point, tol) - 1.0) > kOdGeDefaultTol)
                n = insertVertexBefore(e, a->index, e->tag);
            // a's loop up to s becomes a piece; this ring keeps the rest, closed through n.
            Vertex* before = a->prev;
            // a->prev had to be read first, as this join overwrites it.
            join(s, a);
            join(before, n);
            head = before;
            addPieceAfter(a);
            return true;
        }
        a = a->next;
    } while (a != head);
    return false;
}

// Works on a ring until it is a triangle, has no corner left to probe or cannot be cut. Pieces
// enter the list after r and get their own turn; their tolerance is set then, because
// addPieceAfter does not set it. Pieces need not be triangles: a square has four convex corners
// and stays whole.
void Contour::decompose(double size, EdgeHitArray& hits)
{
    const double tol = tolerance;
    const double len = kProbeLengthFactor * size;
    for (Contour* r = this; r; r = r->next) {
        r->tolerance = tol;
        bool again = true;
        while (again) {
            again = false;
            if (!r->head || r->hasTwoVertices() || r->isTriangle())
                break;
            Vertex* v = r->head;
            do {
                OdGePoint2d q;
                if (v->probePoint(len, tol, q)) {
                    // Set as soon as a corner wants a diagonal and cleared when one is found. If
                    // it is still set after a full round, splitAtTouch is tried, and a ring that
                    // cannot be parted there keeps the bit.
                    r->flags |= kDegenerate;
                    if (r->collectRayHits(v, q, hits, false)) {
                        if (Vertex* w = r->findVisibleVertex(v, hits, false)) {
                            r->flags &= ~std::uint32_t(kDegenerate);
                            r->split(v, w);
                            again = true;
                            break;
                        }
                    }
                }
                v = v->next;
            } while (v != r->head);
            if (!again && (r->flags & kDegenerate) && r->splitAtTouch())
                again = true;
        }
    }
}

// ---- memory ----

OptimizedHolder::OptimizedHolder(std::size_t vertexBlockSize, std::size_t contourBlockSize)
    : m_vertices(vertexBlockSize), m_contours(contourBlockSize)
{
}

Vertex* OptimizedHolder::newVertex()
{
    return m_vertices.take();
}

// Sets the back pointer through which a contour asks for vertices and further contours; without it
// addVertex could not allocate.
Contour* OptimizedHolder::newContour()
{
    Contour* contour = m_contours.take();
    contour->holder = this;
    return contour;
}

}  // namespace OdGeTess2
