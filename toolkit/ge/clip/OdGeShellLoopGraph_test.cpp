/*
 * Checks the face lists built from small sets of squares in each nesting mode, then the
 * containment and insertion calls on hand-made nodes, and last degenerate input. Most expectations
 * are whole face lists, so they fix the order of faces as well as their nesting. The degenerate
 * loops are also passed to the cutting, crossing and point tests, which have to cope with the same
 * data.
 */
#include "ge/clip/OdGeShellLoopGraph.h"

#include "ge/OdGeTol.h"
#include "ge/testing/GeTestSupport.h"

#include <limits>
#include <vector>

namespace {

const OdGeTol kTol(kOdGeDefaultTol, 1e-9);

// The corners run from (x0, y0) along x first, so a square's four indices follow that order in the
// expected lists.
OdGeLoop2d square(double x0, double y0, double size)
{
    OdGeLoop2d loop;
    loop.append(OdGePoint2d(x0, y0));
    loop.append(OdGePoint2d(x0 + size, y0));
    loop.append(OdGePoint2d(x0 + size, y0 + size));
    loop.append(OdGePoint2d(x0, y0 + size));
    return loop;
}

OdGeLoop2dArray loops(std::initializer_list<OdGeLoop2d> list)
{
    OdGeLoop2dArray out;
    for (const OdGeLoop2d& loop : list)
        out.append(loop);
    return out;
}

std::vector<OdInt32> build(const OdGeLoop2dArray& input, OdInt16 mode, OdGeLoop2d* pVertices = nullptr)
{
    OdGeLoop2d vertices;
    OdGeShellFaceList faces;
    faces.append(99);   // cleared first
    EXPECT_EQ(eOk, buildShellFromLoops(input, mode, vertices, faces, kTol));
    if (pVertices)
        *pVertices = vertices;
    return std::vector<OdInt32>(faces.begin(), faces.end());
}

// Allows index lists that buildShellFromLoops never makes, such as shared or out-of-range
// vertices.
ShellNodePtr nodeOf(std::initializer_list<OdUInt32> indices)
{
    ShellNodePtr node = newShellNode();
    for (OdUInt32 i : indices)
        node->indices.append(i);
    return node;
}

}  // namespace

TEST(OdGeShellLoopGraph, NoLoops)
{
    OdGeLoop2d vertices;
    EXPECT_EQ(std::vector<OdInt32>(), build(OdGeLoop2dArray(), 0, &vertices));
    EXPECT_TRUE(vertices.isEmpty());
}

TEST(OdGeShellLoopGraph, DisjointSquaresAreTwoOuterFaces)
{
    OdGeLoop2d vertices;
    EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3, 4, 4, 5, 6, 7}),
              build(loops({square(0, 0, 1), square(5, 0, 1)}), 0, &vertices));
    ASSERT_EQ(8u, vertices.length());
    // Vertex 4 is the second square's first corner, as the vertices follow the input order.
    EXPECT_EQ(OdGePoint2d(5, 0), vertices[4]);
}

TEST(OdGeShellLoopGraph, NestedSquaresByMode)
{
    const OdGeLoop2dArray nested = loops({square(0, 0, 10), square(2, 2, 6), square(4, 4, 2)});
    // The innermost square lies inside a hole, so it starts a new outer face with a positive
    // count.
    EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7, 4, 8, 9, 10, 11}), build(nested, 0));
    EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}), build(nested, 1));
    EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3}), build(nested, 2));

    // Inner first: each container adopts what it contains, with the same arrangement.
    const OdGeLoop2dArray innerFirst = loops({square(4, 4, 2), square(2, 2, 6), square(0, 0, 10)});
    // The largest square comes last and so owns vertices 8 to 11, yet its face is written first.
    EXPECT_EQ((std::vector<OdInt32>{4, 8, 9, 10, 11, -4, 4, 5, 6, 7, 4, 0, 1, 2, 3}), build(innerFirst, 0));
}

TEST(OdGeShellLoopGraph, IslandsFollowTheirHoles)
{
    // Two holes in one outer square, an island in the second hole, and a second outer square.
    const OdGeLoop2dArray input =
        loops({square(0, 0, 10), square(1, 1, 3), square(5, 5, 4), square(6, 6, 2), square(20, 0, 1)});
    // The island (12 to 15) comes after the second outer square (16 to 19): that square was in the
    // queue from the start, while the island joined it only when its hole was written.
    EXPECT_EQ((std::vector<OdInt32>{4, 0,  1,  2,  3,  -4, 4,  5,  6,  7,  -4, 8,  9,  10, 11,
                                    4, 16, 17, 18, 19, 4,  12, 13, 14, 15}),
              build(input, 0));
}

TEST(OdGeShellLoopGraph, LoopsSharingTheirVerticesAreSiblings)
{
    OdGeLoop2d vertices = square(0, 0, 1);
    const ShellNodePtr a = nodeOf({0, 1, 2, 3});
    // These are the same corners started from the third one, so every point lies on the other
    // loop's boundary and neither loop counts as inside.
    const ShellNodePtr b = nodeOf({2, 3, 0, 1});
    EXPECT_EQ(0, shellLoopContainment(vertices, *a, *b, kTol));
    // Equal points are not merged: the second copy gets vertices 4 to 7 of its own.
    EXPECT_EQ((std::vector<OdInt32>{4, 0, 1, 2, 3, 4, 4, 5, 6, 7}), build(loops({square(0, 0, 1), square(0, 0, 1)}), 0));
}

TEST(OdGeShellLoopGraph, Containment)
{
    OdGeLoop2d vertices = square(0, 0, 10);
    vertices.append(square(2, 2, 2));
    const ShellNodePtr outer = nodeOf({0, 1, 2, 3});
    const ShellNodePtr inner = nodeOf({4, 5, 6, 7});
    // The result depends on the argument order: 1 says that the second loop lies inside the first,
    // 2 the reverse.
    EXPECT_EQ(1, shellLoopContainment(vertices, *outer, *inner, kTol));
    EXPECT_EQ(2, shellLoopContainment(vertices, *inner, *outer, kTol));
}

TEST(OdGeShellLoopGraph, IndexPastTheVerticesChangesNothing)
{
    const OdGeLoop2d vertices = square(0, 0, 10);
    ShellNodeArray forest;
    insertShellNode(vertices, forest, nodeOf({0, 1, 2, 3}), kTol);
    const ShellNodePtr bad = nodeOf({0, 1, 9});
    EXPECT_OD_ERROR(insertShellNode(vertices, forest, bad, kTol), eInvalidIndex);
    // The indices are checked before the forest is touched, so the first node is still alone in
    // it.
    EXPECT_EQ(1u, forest.length());
    // shellLoopContainment has no range check of its own; the error is expected from the lookups
    // it makes.
    EXPECT_OD_ERROR(shellLoopContainment(vertices, *forest[0], *bad, kTol), eInvalidIndex);
}

TEST(OdGeShellLoopGraph, BadLoops)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    OdGeLoop2d nanLoop;
    for (int i = 0; i < 4; ++i)
        nanLoop.append(OdGePoint2d(nan, i));
    OdGeLoop2d collinear;
    for (int i = 0; i < 10000; ++i)
        collinear.append(OdGePoint2d(i, 2.0 * i));

    struct Case {
        const char* name;
        OdGeLoop2dArray input;
        std::vector<OdInt32> faces;
    };
    // An empty loop adds no vertices, so the square beside it still starts at index 0. NaN loops
    // are expected to end up as siblings, neither inside the other.
    const Case cases[] = {
        {"empty loop", loops({OdGeLoop2d()}), {0}},
        {"empty loop beside a square", loops({OdGeLoop2d(), square(0, 0, 1)}), {0, 4, 0, 1, 2, 3}},
        {"NaN loops", loops({nanLoop, nanLoop}), {4, 0, 1, 2, 3, 4, 4, 5, 6, 7}},
        {"NaN loop beside a square", loops({square(0, 0, 1), nanLoop}), {4, 0, 1, 2, 3, 4, 4, 5, 6, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.faces, build(c.input, 0));
    }

    // 10,000 collinear points: one flat loop, one face, and the loop tests stay defined.
    const std::vector<OdInt32> faces = build(loops({collinear, square(0, 0, 1)}), 0);
    // The flat loop takes one count and 10,000 indices, the square one count and four indices.
    ASSERT_EQ(10000u + 1 + 5, faces.size());
    EXPECT_EQ(10000, faces[0]);
    // The closing edge runs back over every other edge.
    EXPECT_TRUE(loopSelfCrosses2d(collinear.getPtr(), int(collinear.length())));
    // (3,6) lies on the line y = 2x, hence 2 for the boundary; (3,0) is off it and a loop without
    // area has no inside.
    EXPECT_EQ(2, pointInLoop2d(OdGePoint2d(3, 6), collinear.getPtr(), int(collinear.length()), kTol));
    EXPECT_EQ(0, pointInLoop2d(OdGePoint2d(3, 0), collinear.getPtr(), int(collinear.length()), kTol));
    OdGeLoop2dArray pieces;
    // The part from y = 100 up is kept: the loop enters at point 50, which is (50,100), and leaves
    // on the closing edge, giving one piece.
    EXPECT_TRUE(cutLoopByLine2d(collinear, pieces, OdGePoint2d(0, 100), OdGeVector2d(0, 1), 1e-9));
    EXPECT_EQ(1u, pieces.length());
    // Each side value is NaN and fails every comparison, so no edge enters and the loop is dropped
    // whole, which also returns true.
    EXPECT_TRUE(cutLoopByLine2d(nanLoop, pieces, OdGePoint2d(0, 100), OdGeVector2d(0, 1), 1e-9));
    OdGeLoop3d collinear3d;
    for (const OdGePoint2d& p : collinear)
        collinear3d.append(OdGePoint3d(p.x, p.y, 0));
    // The closing edge is parallel to all the others, so no crossing point can be computed and the
    // count stays the same.
    EXPECT_EQ(10000, splitLoopSelfCrossings(collinear3d, 0, 10000));
}
