/*
 * Checks the tessellator on small polygons with known answers and on seeded random ones. Rings of
 * points become a contour list allocated from a holder, Contour::tessellate cuts it, and the
 * pieces are read back as lists of point indices. Some tests compare those lists exactly; others
 * accept any cut and judge the pieces by geometry: the sum of signed areas, convexity, and points
 * that must stay uncovered. Contours refer to the polygon's point array and live in the holder, so
 * both must outlast the reading of a result.
 */
#include "ge/tess/OdGeTess2.h"

#include "ge/OdGePoint3d.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace OdGeTess2;

namespace {

constexpr double kPi = 3.141592653589793;

typedef std::vector<OdGePoint2d> Ring;

// The point array and the contours over it: the outer ring first, then the holes. Vertex tags
// are 1 + the index, so that edges made by the tessellator (tag 0) can be told apart.
struct Polygon {
    // Shared by the rings, and handed to the contours as a bare pointer: adding a point after
    // build could move the array and leave them dangling.
    std::vector<OdGePoint2d> points;
    std::vector<std::vector<int>> rings;

    // Indices run on from ring to ring, so an outer square takes 0 to 3 and its hole 4 to 7. Tests
    // rely on this to tell outer vertices from hole vertices. Equal points are not merged; each
    // keeps its own index.
    explicit Polygon(const std::vector<Ring>& ringPoints)
    {
        for (const Ring& ring : ringPoints) {
            rings.emplace_back();
            for (const OdGePoint2d& p : ring) {
                rings.back().push_back(int(points.size()));
                points.push_back(p);
            }
        }
    }

    // Links one contour per ring in order, which makes the first ring the outer boundary. Returns
    // null when there are no rings. The result must not be used after the holder or this polygon
    // is gone.
    Contour* build(MemoryHolder& holder) const
    {
        Contour* first = nullptr;
        Contour* last = nullptr;
        for (const auto& ring : rings) {
            Contour* c = Contour::create(points.data(), int(points.size()), true, &holder);
            for (int index : ring)
                c->addVertex(index, index + 1);
            (last ? last->next : first) = c;
            last = c;
        }
        return first;
    }
};

// Walks the ring once from its head, so the order and the starting vertex are part of what exact
// comparisons check. An empty contour gives an empty list.
std::vector<int> indicesOf(const Contour* c)
{
    std::vector<int> out;
    if (const Vertex* v = c->head) {
        do {
            out.push_back(v->index);
            v = v->next;
        } while (v != c->head);
    }
    return out;
}

std::vector<std::vector<int>> piecesOf(const Contour* list)
{
    std::vector<std::vector<int>> out;
    for (; list; list = list->next)
        out.push_back(indicesOf(list));
    return out;
}

// The holder dies on return, so the pieces are copied out as plain indices first; no contour or
// vertex pointer escapes.
std::vector<std::vector<int>> tessellate(const Polygon& polygon)
{
    OptimizedHolder holder(16, 4);
    return piecesOf(polygon.build(holder)->tessellate());
}

// Positive for a clockwise ring, as Contour::area.
double ringArea(const Polygon& polygon, const std::vector<int>& ring)
{
    // For the unit square (0,0), (0,1), (1,1), (1,0) the four terms are 0, 1, 1 and 0, giving an
    // area of 1; walked the other way it gives -1. A piece with the wrong orientation therefore
    // lowers a total instead of going unnoticed.
    double sum = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const OdGePoint2d& a = polygon.points[std::size_t(ring[i])];
        const OdGePoint2d& b = polygon.points[std::size_t(ring[(i + 1) % ring.size()])];
        sum += a.y * b.x - a.x * b.y;
    }
    return sum / 2.0;
}

// No corner of the clockwise ring turns left by more than the tolerance.
bool isConvex(const Polygon& polygon, const std::vector<int>& ring, double tol)
{
    const std::size_t n = ring.size();
    for (std::size_t i = 0; i < n; ++i) {
        const OdGePoint2d& a = polygon.points[std::size_t(ring[(i + n - 1) % n])];
        const OdGePoint2d& b = polygon.points[std::size_t(ring[i])];
        const OdGePoint2d& c = polygon.points[std::size_t(ring[(i + 1) % n])];
        const OdGeVector2d e1 = b - a;
        const OdGeVector2d e2 = c - b;
        // The cross product is |e1| |e2| times the sine of the turn, so scaling by both lengths
        // makes tol a bound on that sine whatever the size of the polygon. An edge of length zero
        // yields 0 > 0 and passes.
        if (e1.x * e2.y - e1.y * e2.x > tol * e1.length() * e2.length())
            return false;
    }
    return true;
}

// Strictly inside the ring (even-odd rule).
bool strictlyInside(const Polygon& polygon, const std::vector<int>& ring, const OdGePoint2d& p)
{
    bool inside = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const OdGePoint2d& a = polygon.points[std::size_t(ring[i])];
        const OdGePoint2d& b = polygon.points[std::size_t(ring[j])];
        // Comparing both ends with the same strict test counts a corner at the height of p
        // consistently for its two edges, and skips horizontal edges, which would otherwise divide
        // by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Ring square(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};   // clockwise
}

}  // namespace

TEST(OdGeTess2, ConvexRingIsOnePiece)
{
    const Polygon clockwise({{{0, 0}, {0, 2}, {1, 3}, {2, 2}, {2, 0}}});
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2, 3, 4}}), tessellate(clockwise));

    // The same shape walked the other way. It comes back clockwise but still starts at index 0,
    // because reversing swaps the links and leaves the head in place.
    const Polygon counterClockwise({{{0, 0}, {2, 0}, {2, 2}, {1, 3}, {0, 2}}});
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 4, 3, 2, 1}}), tessellate(counterClockwise));
}

TEST(OdGeTess2, FlatVertexIsCutWithoutAZeroAreaPiece)
{
    // Index 2 lies on the straight line between 1 and 3. The cut from it to index 0 leaves areas
    // of 0.75 and 0.25, where a cut from 1 to 3 would give a triangle of no area.
    const Polygon polygon({{{0, 0}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0}}});
    // (0.5,1), (1,1), (1,0), (0,0), then (0,0), (0,1), (0.5,1).
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3, 4, 0}, {0, 1, 2}}), tessellate(polygon));
}

TEST(OdGeTess2, TagsStayWithTheirEdgesAndCutsCarryZero)
{
    const Polygon polygon({{{0, 0}, {0, 1}, {0.5, 1}, {1, 1}, {1, 0}}});
    // Five input vertices already overflow a block of four, and the second piece needs a second
    // contour block. Earlier pointers must survive that growth.
    OptimizedHolder holder(4, 1);   // tiny blocks: the pools grow
    const Contour* result = polygon.build(holder)->tessellate();
    std::vector<std::pair<int, int>> tags;
    for (const Contour* c = result; c; c = c->next) {
        const Vertex* v = c->head;
        do {
            tags.emplace_back(v->index, v->tag);
            v = v->next;
        } while (v != c->head);
    }
    // The cut between 0 and 2 shows up twice with tag 0: as the edge from 0 closing the first
    // piece and the edge from 2 closing the second. The five original edges keep index + 1.
    const std::vector<std::pair<int, int>> expected = {{2, 3}, {3, 4}, {4, 5}, {0, 0}, {0, 1}, {1, 2}, {2, 0}};
    EXPECT_EQ(expected, tags);
}

TEST(OdGeTess2, WorkingOnACopyLeavesTheInput)
{
    const Polygon polygon({{{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}}});   // counter-clockwise, one notch
    OptimizedHolder holder(8, 2);
    Contour* input = polygon.build(holder);
    const Contour* result = input->tessellate(Contour::kWorkOnCopy);
    EXPECT_NE(input, result);
    // Cutting in place would first turn this counter-clockwise ring round to 0, 4, 3, 2, 1, so the
    // unchanged order proves that the input was left alone.
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), indicesOf(input));
    EXPECT_EQ(nullptr, input->next);
    // The notch at (1,1) is a reflex corner, so a single piece could not be convex.
    EXPECT_GE(piecesOf(result).size(), 2u);
}

TEST(OdGeTess2, SquareHoleIsBridgedAndNeverCovered)
{
    const Polygon polygon({square(0, 0, 10, 10), square(4, 4, 6, 6)});
    const auto pieces = tessellate(polygon);
    double total = 0.0;
    std::set<std::pair<int, int>> edges;
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        total += ringArea(polygon, piece);
        // The area total alone would miss a piece that covers the hole while an equal area is lost
        // elsewhere, so points inside the hole are tested too.
        EXPECT_FALSE(strictlyInside(polygon, piece, OdGePoint2d(5, 5)));
        EXPECT_FALSE(strictlyInside(polygon, piece, OdGePoint2d(4.5, 5.5)));
        for (std::size_t i = 0; i < piece.size(); ++i)
            edges.emplace(piece[i], piece[(i + 1) % piece.size()]);
    }
    EXPECT_NEAR(96.0, total, 1e-9);
    // The bridge: an edge from the outer ring to the hole and the same edge back.
    bool bridged = false;
    for (const auto& edge : edges)
        bridged |= edge.first < 4 && edge.second >= 4 && edges.count({edge.second, edge.first}) > 0;
    EXPECT_TRUE(bridged);
}

TEST(OdGeTess2, HoleBehindAnotherHoleIsSplicedIntoIt)
{
    // The hole on the left probes to the right and meets the second hole first.
    const Polygon polygon({square(0, 0, 20, 10), square(2, 4, 4, 6), square(6, 3, 8, 7)});
    const auto pieces = tessellate(polygon);
    double total = 0.0;
    std::set<int> used;
    for (const auto& piece : pieces) {
        total += ringArea(polygon, piece);
        used.insert(piece.begin(), piece.end());
        EXPECT_FALSE(strictlyInside(polygon, piece, OdGePoint2d(3, 5)));
        EXPECT_FALSE(strictlyInside(polygon, piece, OdGePoint2d(7, 5)));
    }
    // The holes measure 2 by 2 and 2 by 4, leaving 188.
    EXPECT_NEAR(200.0 - 4.0 - 8.0, total, 1e-9);
    EXPECT_EQ(12u, used.size());   // every vertex of both holes is in a piece
}

TEST(OdGeTess2, TwoVertexHoleIsDropped)
{
    // The hole is a bare segment with indices 4 and 5. It encloses nothing, so the full 100 must
    // remain and neither index may appear in a piece.
    const Polygon polygon({square(0, 0, 10, 10), {{4, 4}, {6, 6}}});
    const auto pieces = tessellate(polygon);
    double total = 0.0;
    for (const auto& piece : pieces) {
        total += ringArea(polygon, piece);
        for (int index : piece)
            EXPECT_LT(index, 4);
    }
    EXPECT_NEAR(100.0, total, 1e-9);
}

TEST(OdGeTess2, DegenerateOuterComesBackUncutWithItsHoles)
{
    // The outer ring has an area of 5e-12 over a box 10 wide, below even 1e-9 * 10 = 1e-8, so it
    // counts as degenerate.
    const Polygon polygon({{{0, 0}, {5, 0}, {10, 0}, {5, 1e-12}}, square(4, -1, 6, 1)});
    OptimizedHolder holder(8, 2);
    Contour* outer = polygon.build(holder);
    Contour* result = outer->tessellate();
    EXPECT_EQ(outer, result);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}), piecesOf(result));
    EXPECT_TRUE(result->flags & Contour::kDegenerate);
}

TEST(OdGeTess2, CoincidentPointsGoFirst)
{
    // Indices 0, 1 and 5 share one position, the last of them across the closing edge of the ring;
    // only index 0 survives.
    const Polygon polygon({{{0, 0}, {0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}}});
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 2, 3, 4}}), tessellate(polygon));

    const Polygon allOnePoint({{{2, 2}, {2, 2}, {2, 2}}});
    OptimizedHolder holder(8, 2);
    const Contour* result = allOnePoint.build(holder)->tessellate();
    // The contour itself is still returned, only emptied, so callers must expect a null head.
    EXPECT_EQ(nullptr, result->head);
}

TEST(OdGeTess2, PinchedRingIsSplitAtItsTouchingVertex)
{
    // Two triangles meeting at (2,1), walked as one ring.
    const Polygon polygon({{{0, 0}, {0, 2}, {2, 1}, {4, 2}, {4, 0}, {2, 1}}});
    const auto pieces = tessellate(polygon);
    ASSERT_EQ(2u, pieces.size());
    for (const auto& piece : pieces) {
        EXPECT_EQ(3u, piece.size());
        EXPECT_NEAR(2.0, ringArea(polygon, piece), 1e-12);
    }
}

TEST(OdGeTess2, LShapeGivesConvexPieces)
{
    // A 2 by 2 square less a unit corner, area 3, with its reflex corner at index 3. Which
    // diagonal is chosen is left open.
    const Polygon polygon({{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}});
    const auto pieces = tessellate(polygon);
    EXPECT_GE(pieces.size(), 2u);
    double total = 0.0;
    for (const auto& piece : pieces) {
        EXPECT_TRUE(isConvex(polygon, piece, 1e-9));
        total += ringArea(polygon, piece);
    }
    EXPECT_NEAR(3.0, total, 1e-12);
}

TEST(OdGeTess2, ThreeDimensionalPointsUseXAndY)
{
    // The x and y of the flat-vertex test with scattered z values: the same two pieces must come
    // out, which also shows that the array is stepped through as 3D points.
    const OdGePoint3d points[] = {{0, 0, 5}, {0, 1, -5}, {0.5, 1, 1}, {1, 1, 2}, {1, 0, 3}};
    OptimizedHolder holder(8, 2);
    Contour* c = Contour::create(points, 5, false, &holder);
    for (int i = 0; i < 5; ++i)
        c->addVertex(i);
    EXPECT_EQ((std::vector<std::vector<int>>{{2, 3, 4, 0}, {0, 1, 2}}), piecesOf(c->tessellate()));
}

TEST(OdGeTess2, BadInput)
{
    OptimizedHolder holder(8, 2);
    const OdGePoint2d points[] = {{0, 0}, {0, 1}, {1, 1}};
    Contour* c = Contour::create(points, 3, true, &holder);
    // Index 3 is the first one past the three points. After both refusals the ring must still be
    // empty, with no half-added vertex.
    EXPECT_OD_ERROR(c->addVertex(3), eInvalidIndex);
    EXPECT_OD_ERROR(c->addVertex(-1), eInvalidIndex);
    EXPECT_EQ(nullptr, c->head);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One bad coordinate in the outer ring holds back the whole list: the hole, though finite, is
    // neither merged nor cut.
    const Polygon withNan({{{0, 0}, {0, 1}, {nan, 1}, {1, 1}, {1, 0}}, square(0.2, 0.2, 0.4, 0.4)});
    Contour* outer = withNan.build(holder);
    Contour* result = outer->tessellate();
    EXPECT_EQ(outer, result);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2, 3, 4}, {5, 6, 7, 8}}), piecesOf(result));
}

namespace {

// A star-shaped ring around (cx, cy): corners at random radii in [rMin, rMax], some repeated
// and some with a collinear point added on the edge after them.
Ring starRing(std::mt19937& random, double cx, double cy, double rMin, double rMax, int corners)
{
    std::uniform_real_distribution<double> radius(rMin, rMax);
    std::uniform_int_distribution<int> extra(0, 9);
    Ring ring;
    // Tips are computed before the ring is filled because a midpoint needs the following tip, and
    // the last corner needs the first.
    std::vector<OdGePoint2d> tips;
    for (int i = 0; i < corners; ++i) {
        // Angles fall steadily through one full turn, so with three or more corners the ring
        // cannot cross itself, however the radii vary.
        const double angle = -2.0 * kPi * i / corners;   // clockwise
        const double r = radius(random);
        tips.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    for (int i = 0; i < corners; ++i) {
        const OdGePoint2d& p = tips[std::size_t(i)];
        const OdGePoint2d& q = tips[std::size_t((i + 1) % corners)];
        ring.push_back(p);
        // One chance in ten for a duplicate and one in ten for a midpoint. The midpoint is
        // rounded, so it may lie slightly off the edge and make a nearly flat vertex.
        const int roll = extra(random);
        if (roll == 0)
            ring.push_back(p);   // a duplicate
        else if (roll == 1)
            ring.emplace_back((p.x + q.x) / 2, (p.y + q.y) / 2);   // collinear
    }
    return ring;
}

Ring reversed(Ring ring)
{
    return Ring(ring.rbegin(), ring.rend());
}

struct RandomCase {
    const char* name;
    unsigned seed;
    // Corners of the outer ring before duplicates and midpoints are added; holes have 5 to 8 of
    // their own.
    int corners;
    int holes;
};

const RandomCase kRandomCases[] = {
    {"triangle-ish", 1, 3, 0},  {"pentagram-like", 2, 5, 0},   {"many corners", 3, 40, 0},
    {"dense", 4, 200, 0},       {"one hole", 5, 12, 1},        {"two holes", 6, 16, 2},
    {"three holes", 7, 30, 3},  {"holes, few corners", 8, 6, 2}, {"many holes", 9, 60, 4},
};

}  // namespace

TEST(OdGeTess2, RandomPolygonsKeepTheirArea)
{
    for (const RandomCase& c : kRandomCases) {
        SCOPED_TRACE(c.name);
        for (unsigned round = 0; round < 20; ++round) {
            // With 20 rounds per case, seeds such as 1000 to 1019 and 2000 to 2019 never overlap.
            // A failure can be replayed from the case name and round, given the same standard
            // library, since distributions differ between implementations.
            std::mt19937 random(c.seed * 1000 + round);
            std::vector<Ring> rings = {starRing(random, 0, 0, 5, 10, c.corners)};
            // Holes on a circle of radius 3, small enough to stay apart and inside the outer.
            for (int h = 0; h < c.holes; ++h) {
                // Holes reach at most 3.9 from the centre. With six outer corners an edge comes no
                // nearer than 5 cos 30° = 4.33, but with four it could reach 3.54 and cut a hole,
                // so a new case with several holes needs at least five corners.
                const double angle = 2.0 * kPi * h / std::max(c.holes, 1) + 0.3;
                const double cx = c.holes == 1 ? 0.0 : 3.0 * std::cos(angle);
                const double cy = c.holes == 1 ? 0.0 : 3.0 * std::sin(angle);
                Ring hole = starRing(random, cx, cy, 0.3, 0.9, 5 + int(round % 4));
                rings.push_back(round % 2 ? reversed(hole) : hole);   // either orientation
            }
            const Polygon polygon(rings);
            // Absolute values are needed because holes in odd rounds run counter-clockwise and
            // have negative area.
            double expected = std::fabs(ringArea(polygon, polygon.rings[0]));
            for (std::size_t h = 1; h < polygon.rings.size(); ++h)
                expected -= std::fabs(ringArea(polygon, polygon.rings[h]));

            const auto pieces = tessellate(polygon);
            double total = 0.0;
            for (const auto& piece : pieces) {
                // A piece of one or two vertices adds no area, so the total below would not reveal
                // it.
                EXPECT_GE(piece.size(), 3u);
                total += ringArea(polygon, piece);
                if (c.holes == 0) {
                    EXPECT_TRUE(isConvex(polygon, piece, 1e-6));
                }
            }
            EXPECT_NEAR(expected, total, 1e-9 * expected) << "round " << round;
        }
    }
}
