/*
 * Checks the loop functions on small shapes whose results can be worked out by hand: crossings and
 * splitting, containment, segment clipping, cuts by lines and planes, and projection with depth
 * limits. Most tests build a loop with the helpers below, call one function and compare the
 * resulting points in order. Many functions append to their output, so a test either clears the
 * output between calls or relies on what is left in it. The last test feeds in empty, NaN and very
 * long loops and checks only that results stay within bounds.
 */
#include "ge/clip/OdGeLoopAdapters.h"

#include "ge/OdGePlane.h"
#include "ge/OdGeTol.h"
#include "ge/testing/GeTestSupport.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

constexpr double kTol = 1e-9;
constexpr double kHalfPi = 1.5707963267948966;

// Point cannot be deduced from a nested braced list such as {{0, 0}, {1, 0}}, so loop2d and loop3d
// fix the type and forward here.
template <class Point>
OdArray<Point> loopOf(std::initializer_list<Point> points)
{
    OdArray<Point> loop;
    for (const Point& p : points)
        loop.append(p);
    return loop;
}

OdGeLoop2d loop2d(std::initializer_list<OdGePoint2d> points)
{
    return loopOf(points);
}

OdGeLoop3d loop3d(std::initializer_list<OdGePoint3d> points)
{
    return loopOf(points);
}

// The comparison is by position, so a loop with the right shape but another starting vertex or
// direction fails. ASSERT_EQ leaves this helper on a length mismatch, which keeps the indexing
// below within both loops; the calling test still runs on.
template <class Loop>
void expectLoop(const Loop& expected, const Loop& actual)
{
    ASSERT_EQ(expected.length(), actual.length());
    for (unsigned i = 0; i < expected.length(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(expected[i].isEqualTo(actual[i], OdGeTol(1e-12)));
    }
}

// Counter-clockwise from the origin. Expected pieces elsewhere follow this order, so reordering
// the corners would break them.
const OdGeLoop2d kSquare = loop2d({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
// A U open at the top: arms x in [0, 1] and [2, 3], up to y = 3.
const OdGeLoop2d kU = loop2d({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});

// Gives the 3D functions the same shape at a constant height, so one set of expected x and y
// serves both the 2D and the 3D variants.
OdGeLoop3d lifted(const OdGeLoop2d& loop, double z)
{
    OdGeLoop3d out;
    for (const OdGePoint2d& p : loop)
        out.append(OdGePoint3d(p.x, p.y, z));
    return out;
}

}  // namespace

// ---- crossings ----

TEST(OdGeLoopAdapters, SelfCrossingCases)
{
    struct Case {
        const char* name;
        std::vector<OdGePoint2d> points;
        bool crosses;
    };
    // In "touching vertex" the point (1, 1) occurs twice, so edges that are not neighbours meet
    // there. In the last case the vertex (1, 0) lies on the first edge, (0, 0) to (3, 0), which
    // also counts as a meeting. The concave loop comes close to itself nowhere and must stay
    // false.
    const Case cases[] = {
        {"triangle", {{0, 0}, {1, 0}, {0, 1}}, false},
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"figure eight", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, true},
        {"touching vertex", {{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, true},
        {"concave", {{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}}, false},
        {"collinear overlap", {{0, 0}, {3, 0}, {3, 1}, {1, 0}, {2, -1}, {0, -1}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.crosses, loopSelfCrosses2d(c.points.data(), int(c.points.size())));
        std::vector<OdGePoint3d> raised;
        for (const OdGePoint2d& p : c.points)
            raised.emplace_back(p.x, p.y, double(raised.size()));   // z plays no part
        EXPECT_EQ(c.crosses, loopSelfCrosses3d(raised.data(), int(raised.size())));
    }
    // A null array gives false even though the count claims five points.
    EXPECT_FALSE(loopSelfCrosses2d(nullptr, 5));
}

TEST(OdGeLoopAdapters, SegmentsCross)
{
    // Starts away from the expected (1, 1), so the check below fails if nothing is written.
    OdGePoint2d crossing(7, 7);
    EXPECT_TRUE(segmentsCross2d(OdGePoint2d(0, 0), OdGePoint2d(2, 2), OdGePoint2d(0, 2), OdGePoint2d(2, 0), &crossing));
    EXPECT_POINT2D_NEAR(OdGePoint2d(1, 1), crossing, 1e-15);
    // Collinear overlapping segments meet, but have no crossing point.
    EXPECT_TRUE(segmentsCross2d(OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(1, 0), OdGePoint2d(3, 0)));
    // The same overlap as above, but passing a pointer narrows the question to proper crossings,
    // so the answer flips to false.
    EXPECT_FALSE(segmentsCross2d(OdGePoint2d(0, 0), OdGePoint2d(2, 0), OdGePoint2d(1, 0), OdGePoint2d(3, 0), &crossing));
    // The line of the first segment would reach x = 2 at (2, 0), but the segment itself ends at x
    // = 1.
    EXPECT_FALSE(segmentsCross2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 1), OdGePoint2d(2, -1)));
    // The two segments lie at z = 1 and z = 3 and do not meet in space; only x and y are compared.
    OdGePoint3d crossing3d(0, 0, 5);
    EXPECT_TRUE(segmentsCross2d(OdGePoint3d(0, 0, 1), OdGePoint3d(2, 2, 1), OdGePoint3d(0, 2, 3), OdGePoint3d(2, 0, 3),
                                &crossing3d));
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 1, 5), crossing3d, 1e-15);   // z left as it was
}

TEST(OdGeLoopAdapters, SplitFigureEight)
{
    OdGeLoop3d points = loop3d({{0, 0, 0}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}});
    // The edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5, 0.5). The point goes into both, so
    // four points become six.
    EXPECT_EQ(6, splitLoopSelfCrossings(points, 0, 4));
    expectLoop(loop3d({{0, 0, 0}, {0.5, 0.5, 0}, {1, 1, 0}, {1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}}), points);
    // The two inserted copies coincide, so the loop may still count as meeting itself. If it does,
    // a second split must add nothing and return 6 again; otherwise the && skips that call.
    EXPECT_FALSE(loopSelfCrosses3d(points.getPtr(), 6) && splitLoopSelfCrossings(points, 0, 6) != 6);
}

TEST(OdGeLoopAdapters, SplitAtTheClosingEdgeInsideALongerArray)
{
    // The run from index 1: the closing edge (0,0) -> (1,1) crosses (1,0) -> (0,1).
    OdGeLoop3d points = loop3d({{9, 9, 9}, {1, 1, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {8, 8, 8}});
    // The point for the closing edge lands at the start of the run, before (1, 1), not after its
    // last point. The entries (9, 9, 9) and (8, 8, 8) outside the run must survive the insertions.
    EXPECT_EQ(6, splitLoopSelfCrossings(points, 1, 4));
    expectLoop(loop3d({{9, 9, 9}, {0.5, 0.5, 0}, {1, 1, 0}, {1, 0, 0}, {0.5, 0.5, 0}, {0, 1, 0}, {0, 0, 0}, {8, 8, 8}}),
               points);
    // A run of three has no two edges without a shared point, so nothing is inserted.
    EXPECT_EQ(3, splitLoopSelfCrossings(points, 0, 3));
    // The array now holds eight points, and a run of three from index 6 would need index 8.
    EXPECT_OD_ERROR(splitLoopSelfCrossings(points, 6, 3), eInvalidIndex);
    EXPECT_OD_ERROR(splitLoopSelfCrossings(points, -1, 2), eInvalidIndex);
}

// ---- containment ----

TEST(OdGeLoopAdapters, PointInLoop)
{
    struct Case {
        const char* name;
        OdGePoint2d point;
        int where;
    };
    // Only the second value, t1 = 1e-6, decides the near-edge cases: 5e-7 above the top edge is on
    // the boundary, 5e-6 is outside.
    const OdGeTol tol(kOdGeDefaultTol, 1e-6);
    // Containment counts the edges to the left of the point. For (0.5, 0.5) that is only the side
    // x = 0, an odd count, so inside; for (1.5, 0.5) both vertical sides count, which is even; for
    // (-0.5, 0.5) there are none.
    const Case cases[] = {
        {"inside", {0.5, 0.5}, 1},
        {"outside", {1.5, 0.5}, 0},
        {"left of the loop", {-0.5, 0.5}, 0},
        {"on an edge", {1, 0.25}, 2},
        {"on a corner", {0, 0}, 2},
        {"within t1 of a horizontal edge", {0.5, 1 + 5e-7}, 2},
        {"just beyond t1", {0.5, 1 + 5e-6}, 0},
    };
    OdGeIndexLoop indices;
    for (OdUInt32 i : {0u, 1u, 2u, 3u})
        indices.append(i);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.where, pointInLoop2d(c.point, kSquare.getPtr(), 4, tol));
        EXPECT_EQ(c.where, pointInIndexedLoop2d(c.point, indices, kSquare, tol));
    }
    // Index 4 is one past the four vertices. The point (7, 7) is far outside, which shows that the
    // indices are checked before any result is returned.
    indices.append(4);
    EXPECT_OD_ERROR(pointInIndexedLoop2d(OdGePoint2d(7, 7), indices, kSquare, tol), eInvalidIndex);
}

TEST(OdGeLoopAdapters, SegmentClippedByLoop)
{
    const OdGeTol tol(kOdGeDefaultTol, 1e-9);
    const OdGeLoop2d square = loop2d({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    OdArray<OdGeLineSeg2d> pieces;

    // Both ends are inside and no edge is met, so the segment comes back whole and the result is
    // false.
    EXPECT_FALSE(clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(1, 1), OdGePoint2d(3, 2)), square, pieces, tol));
    ASSERT_EQ(1u, pieces.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(1, 1), pieces[0].startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(3, 2), pieces[0].endPoint(), 1e-12);

    pieces.clear();
    // Nothing meets the loop here, yet the result is true because the whole segment was removed.
    EXPECT_TRUE(clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(5, 5), OdGePoint2d(6, 7)), square, pieces, tol));
    EXPECT_TRUE(pieces.isEmpty());

    pieces.clear();
    // The sorted marks are (-1, 2), (0, 2) and (2, 2). The first is outside, so the only piece
    // starts at the crossing with the left side.
    EXPECT_TRUE(clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(-1, 2), OdGePoint2d(2, 2)), square, pieces, tol));
    ASSERT_EQ(1u, pieces.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0, 2), pieces[0].startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2, 2), pieces[0].endPoint(), 1e-12);

    // The notch's tip touches the segment from above: inside on both sides, one piece.
    const OdGeLoop2d notched = loop2d({{0, 0}, {4, 0}, {4, 4}, {2, 1}, {0, 4}});
    pieces.clear();
    // Both notch edges mark (2, 1), which forms a cluster between the ends. The midpoint of the
    // next stretch, (2.75, 1), is inside, so the piece runs on through the touch instead of ending
    // there. The result is still true, since the segment was touched.
    EXPECT_TRUE(clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(0.5, 1), OdGePoint2d(3.5, 1)), notched, pieces, tol));
    ASSERT_EQ(1u, pieces.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 1), pieces[0].startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(3.5, 1), pieces[0].endPoint(), 1e-12);

    // Across the notch higher up: two pieces.
    pieces.clear();
    // The notch sides fall 3 in y over 2 in x. At y = 3, which is 2 above the tip, they are 4/3
    // either side of x = 2.
    EXPECT_TRUE(clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(0.5, 3), OdGePoint2d(3.5, 3)), notched, pieces, tol));
    ASSERT_EQ(2u, pieces.length());
    EXPECT_POINT2D_NEAR(OdGePoint2d(0.5, 3), pieces[0].startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0 - 4.0 / 3.0, 3), pieces[0].endPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(2.0 + 4.0 / 3.0, 3), pieces[1].startPoint(), 1e-12);
    EXPECT_POINT2D_NEAR(OdGePoint2d(3.5, 3), pieces[1].endPoint(), 1e-12);
}

// ---- cutting by lines and planes ----

TEST(OdGeLoopAdapters, SquareCutThroughTheMiddle)
{
    OdGeLoop2dArray pieces;
    // The normal points to +x, so the half with x >= 0.5 stays. The cut points take their place in
    // the loop's own order, starting where it enters the kept side.
    EXPECT_TRUE(cutLoopByLine2d(kSquare, pieces, OdGePoint2d(0.5, 0), OdGeVector2d(1, 0), kTol));
    ASSERT_EQ(1u, pieces.length());
    expectLoop(loop2d({{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}), pieces[0]);

    OdGeLoop3dArray pieces3d;
    // The plane is vertical, so the new points keep the loop's height of 2.
    EXPECT_TRUE(cutLoopByPlane(lifted(kSquare, 2), pieces3d, OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0), kTol));
    ASSERT_EQ(1u, pieces3d.length());
    expectLoop(loop3d({{0.5, 0, 2}, {1, 0, 2}, {1, 1, 2}, {0.5, 1, 2}}), pieces3d[0]);
}

TEST(OdGeLoopAdapters, UCutAcrossBothArms)
{
    OdGeLoop2dArray pieces;
    // Each arm becomes its own closed loop instead of one loop joined along y = 2. The right arm
    // comes first because the boundary, starting at (0, 0), climbs it first.
    EXPECT_TRUE(cutLoopByLine2d(kU, pieces, OdGePoint2d(0, 2), OdGeVector2d(0, 1), kTol));
    ASSERT_EQ(2u, pieces.length());
    expectLoop(loop2d({{3, 2}, {3, 3}, {2, 3}, {2, 2}}), pieces[0]);
    expectLoop(loop2d({{1, 2}, {1, 3}, {0, 3}, {0, 2}}), pieces[1]);

    OdGeLoop3dArray pieces3d;
    EXPECT_TRUE(cutLoopByPlane(lifted(kU, 0), pieces3d, OdGePoint3d(0, 2, 0), OdGeVector3d(0, 1, 0), kTol));
    ASSERT_EQ(2u, pieces3d.length());
    expectLoop(lifted(loop2d({{3, 2}, {3, 3}, {2, 3}, {2, 2}}), 0), pieces3d[0]);
    expectLoop(lifted(loop2d({{1, 2}, {1, 3}, {0, 3}, {0, 2}}), 0), pieces3d[1]);
}

TEST(OdGeLoopAdapters, LoopWhollyOnOneSide)
{
    OdGeLoop2dArray pieces;
    EXPECT_FALSE(cutLoopByLine2d(kSquare, pieces, OdGePoint2d(-1, 0), OdGeVector2d(1, 0), kTol));
    ASSERT_EQ(1u, pieces.length());
    expectLoop(kSquare, pieces[0]);
    // pieces is not cleared, so a length still at 1 shows that the removed loop added nothing. The
    // result is true here and false above, where the loop was kept whole.
    EXPECT_TRUE(cutLoopByLine2d(kSquare, pieces, OdGePoint2d(2, 0), OdGeVector2d(1, 0), kTol));
    EXPECT_EQ(1u, pieces.length());
    EXPECT_FALSE(cutLoopByLine2d(OdGeLoop2d(), pieces, OdGePoint2d(), OdGeVector2d(1, 0), kTol));

    OdGeLoop3dArray pieces3d;
    EXPECT_FALSE(cutLoopByPlane(lifted(kSquare, 1), pieces3d, OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), kTol));
    ASSERT_EQ(1u, pieces3d.length());
    // The square at z = 1 is below the plane z = 2 whose normal points up, so it is removed.
    EXPECT_TRUE(cutLoopByPlane(lifted(kSquare, 1), pieces3d, OdGePoint3d(0, 0, 2), OdGeVector3d(0, 0, 1), kTol));
    EXPECT_EQ(1u, pieces3d.length());
}

TEST(OdGeLoopAdapters, CutThroughVerticesKeepsTheWholeHalf)
{
    // The line passes exactly through two corners of the diamond.
    const OdGeLoop2d diamond = loop2d({{0, 1}, {1, 2}, {2, 1}, {1, 0}});
    OdGeLoop2dArray pieces;
    // Both corners on the line have s = 0 and belong to the kept half. Each must appear once, not
    // doubled by an extra cut point.
    EXPECT_TRUE(cutLoopByLine2d(diamond, pieces, OdGePoint2d(0, 1), OdGeVector2d(0, 1), kTol));
    ASSERT_EQ(1u, pieces.length());
    expectLoop(loop2d({{0, 1}, {1, 2}, {2, 1}}), pieces[0]);
}

TEST(OdGeLoopAdapters, CutManyLoops)
{
    OdGeLoop2dArray loops;
    loops.append(kSquare);
    loops.append(kU);
    OdGeLoop2dArray pieces;
    // The square adds no piece but counts as removed; the U adds its two arms.
    EXPECT_TRUE(cutLoopsByLine2d(loops, pieces, OdGePoint2d(0, 2), OdGeVector2d(0, 1), kTol));
    EXPECT_EQ(2u, pieces.length());   // the square lies wholly below
    EXPECT_FALSE(cutLoopsByLine2d(OdGeLoop2dArray(), pieces, OdGePoint2d(), OdGeVector2d(1, 0), kTol));

    OdGeLoop3dArray loops3d;
    loops3d.append(lifted(kSquare, 0));
    OdGeLoop3dArray pieces3d;
    // The whole square lies above y = -1, so it is passed on unchanged, giving one piece and a
    // false result.
    EXPECT_FALSE(cutLoopsByPlane(loops3d, pieces3d, OdGePoint3d(0, -1, 0), OdGeVector3d(0, 1, 0), kTol));
    EXPECT_EQ(1u, pieces3d.length());
}

TEST(OdGeLoopAdapters, HalfPlaneClip)
{
    OdGeLoop2d out;
    clipLoopByHalfPlane2d(kSquare.getPtr(), 4, out, OdGePoint2d(0.5, 0), OdGeVector2d(1, 0), OdGeTol(kTol));
    expectLoop(loop2d({{0.5, 0}, {1, 0}, {1, 1}, {0.5, 1}}), out);
    // The output must also carry no spare capacity.
    EXPECT_EQ(out.length(), out.physicalLength());

    OdGeLoop2d none;
    clipLoopByHalfPlane2d(kSquare.getPtr(), 4, none, OdGePoint2d(2, 0), OdGeVector2d(1, 0), OdGeTol(kTol));
    EXPECT_TRUE(none.isEmpty());
}

TEST(OdGeLoopAdapters, PlaneClip)
{
    const OdGeTol tol(kTol);
    // A vertex at the origin, all on the kept side: every vertex stays.
    const OdGeLoop3d triangle = loop3d({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    OdGeLoop3d out;
    // A removed segment is reported as two points at the origin, so a real vertex there must not
    // be mistaken for one. The normal has length 2 to show that it need not be a unit vector.
    clipLoopByPlane(triangle, out, OdGePoint3d(-1, 0, 0), OdGeVector3d(2, 0, 0), tol);
    expectLoop(triangle, out);

    // out still holds the triangle, so the four expected points also require that the earlier
    // content is replaced, not extended.
    clipLoopByPlane(lifted(kSquare, 0), out, OdGePoint3d(0.5, 0, 0), OdGeVector3d(1, 0, 0), tol);
    expectLoop(loop3d({{0.5, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.5, 1, 0}}), out);

    OdGePoint3d start(0, 0, 0), end(2, 0, 0);
    EXPECT_FALSE(clipSegmentByPlane(start, end, OdGePoint3d(-1, 0, 0), OdGeVector3d(1, 0, 0), tol));
    // The previous call left the segment whole, so it still runs from x = 0 to 2. The normal
    // points to -x, which keeps x <= 1 and moves only the end.
    EXPECT_TRUE(clipSegmentByPlane(start, end, OdGePoint3d(1, 0, 0), OdGeVector3d(-3, 0, 0), tol));
    EXPECT_POINT3D_NEAR(OdGePoint3d(0, 0, 0), start, 1e-15);
    EXPECT_POINT3D_NEAR(OdGePoint3d(1, 0, 0), end, 1e-15);
    start.set(5, 5, 5);
    end.set(6, 6, 6);
    // Both ends are below x = 7, so both are set to the origin. They start elsewhere so that the
    // change shows.
    EXPECT_TRUE(clipSegmentByPlane(start, end, OdGePoint3d(7, 0, 0), OdGeVector3d(1, 0, 0), tol));
    EXPECT_EQ(OdGePoint3d::kOrigin, start);
    EXPECT_EQ(OdGePoint3d::kOrigin, end);
}

// ---- projection and limits ----

TEST(OdGeLoopAdapters, BoundaryProjectedOntoATiltedPlane)
{
    // The plane z = x: points drop along z onto it; the matrix moves them by (10, 0).
    const OdGePlane plane(OdGePoint3d(0, 0, 0), OdGeVector3d(-1, 0, 1));
    const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
    const OdGePoint2d corners[] = {{0, 0}, {2, 1}};
    OdGeLoop2d out;
    // The corner (2, 1) drops to (2, 1, 2) on the plane and moves to x = 12; the height is then
    // discarded.
    projectBoundaryToPlane(corners, 2, out, plane, shift);
    expectLoop(loop2d({{10, 0}, {10, 1}, {12, 1}, {12, 0}}), out);

    const OdGePoint2d triangle[] = {{0, 0}, {1, 0}, {0, 1}};
    out.clear();
    // Three points are taken as a polygon as they stand, without the rectangle expansion used for
    // two.
    projectBoundaryToPlane(triangle, 3, out, plane, OdGeMatrix3d::kIdentity);
    expectLoop(loop2d({{0, 0}, {1, 0}, {0, 1}}), out);
}

TEST(OdGeLoopAdapters, FrontAndBackLimits)
{
    const OdGeTol tol(kTol);
    const OdGePoint2d corners[] = {{0, 0}, {4, 2}};
    const OdGePlane facing(OdGePoint3d(0, 0, 1), OdGeVector3d(0, 0, 1));
    OdGeLoop2d out;
    // The plane is at z = 1, between the limits 0 and 2, so all four corners stay. A front limit
    // of 1.5 or a back limit of 0.5 leaves it outside, and the whole boundary is dropped.
    clipBoundaryFrontBack(corners, 2, out, facing, OdGeMatrix3d::kIdentity, true, 0.0, true, 2.0, tol);
    EXPECT_EQ(4u, out.length());
    out.clear();
    clipBoundaryFrontBack(corners, 2, out, facing, OdGeMatrix3d::kIdentity, true, 1.5, false, 0.0, tol);
    EXPECT_TRUE(out.isEmpty());
    clipBoundaryFrontBack(corners, 2, out, facing, OdGeMatrix3d::kIdentity, false, 0.0, true, 0.5, tol);
    EXPECT_TRUE(out.isEmpty());

    // The plane z = x turned a quarter about y, so that depth z runs along +x: the limits become
    // the lines x = front and x = back, and the part between them stays.
    const OdGePlane tilted(OdGePoint3d(0, 0, 0), OdGeVector3d(-1, 0, 1));
    const OdGeMatrix3d toView = OdGeMatrix3d::rotation(kHalfPi, OdGeVector3d::kYAxis, OdGePoint3d::kOrigin);
    out.clear();
    // The projected rectangle is (0, 0), (0, 2), (4, 2), (4, 0). The front cut leaves x from 1 to
    // 4, and the back cut then trims that to 1 to 3.
    clipBoundaryFrontBack(corners, 2, out, tilted, toView, true, 1.0, true, 3.0, tol);
    expectLoop(loop2d({{1, 2}, {3, 2}, {3, 0}, {1, 0}}), out);
    out.clear();
    clipBoundaryFrontBack(corners, 2, out, tilted, toView, false, 0.0, false, 0.0, tol);
    expectLoop(loop2d({{0, 0}, {0, 2}, {4, 2}, {4, 0}}), out);
}

// ---- bad input ----

TEST(OdGeLoopAdapters, BadLoopsGiveDefinedResults)
{
    // Comparisons with NaN are false, so code that sorts or branches on distances can behave
    // oddly. This test therefore asks for bounded results, not particular shapes.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OdGeLoop2d collinear;
    for (int i = 0; i < 10000; ++i)
        collinear.append(OdGePoint2d(i, 0.5 * i));
    OdGeLoop2d mixed;   // a ring of 40 points with one that is not a number
    for (int i = 0; i < 40; ++i)
        mixed.append(i == 17 ? OdGePoint2d(nan, nan) : OdGePoint2d(std::cos(0.1 * i), std::sin(0.1 * i)));

    struct Case {
        const char* name;
        OdGeLoop2d loop;
    };
    const Case cases[] = {
        {"empty", OdGeLoop2d()},
        {"all NaN", loop2d({{nan, 0}, {1, nan}, {nan, nan}})},
        {"one NaN among many", mixed},
        {"10,000 collinear points", collinear},
    };
    const OdGeTol tol(kOdGeDefaultTol, 1e-9);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = int(c.loop.length());
        const int where = pointInLoop2d(OdGePoint2d(0.2, 0.1), c.loop.getPtr(), n, tol);
        EXPECT_TRUE(where >= 0 && where <= 2);
        // The result is ignored; the call only has to return.
        loopSelfCrosses2d(c.loop.getPtr(), n);

        OdArray<OdGeLineSeg2d> segments;
        clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(-3, -1), OdGePoint2d(50, 20)), c.loop, segments, tol);
        // The end's distance from the start is NaN. The clipper sorts such a mark as infinitely
        // far, which keeps the ordering valid for std::sort. The pieces add to those of the call
        // above, so the bound covers both.
        clipSegmentByLoop2d(OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(nan, 1)), c.loop, segments, tol);
        EXPECT_LE(segments.length(), c.loop.length() + 4);

        OdGeLoop2dArray pieces;
        cutLoopByLine2d(c.loop, pieces, OdGePoint2d(0, 0.3), OdGeVector2d(0, 1), 1e-9);
        EXPECT_LE(pieces.length(), c.loop.length());
        OdGeLoop2d half;
        clipLoopByHalfPlane2d(c.loop.getPtr(), n, half, OdGePoint2d(0, 0.3), OdGeVector2d(0, 1), tol);
        // The bound allows two points for each edge, and an empty loop must therefore give an
        // empty result.
        EXPECT_LE(half.length(), 2 * c.loop.length());
        OdGeLoop3d clipped;
        clipLoopByPlane(lifted(c.loop, 0), clipped, OdGePoint3d(0, 0.3, 0), OdGeVector3d(0, 1, 0), tol);
        EXPECT_LE(clipped.length(), 2 * c.loop.length());
    }
}
