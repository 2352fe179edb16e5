/*
 * Checks the geometry that meshes and shells are broken down into, by feeding small hand-made
 * shapes to a recording node and comparing what comes out. A test sets the render mode, traits and
 * output names it needs, calls meshProc, shellProc or generateShellPolygons, then reads the
 * records back by name, in the order they were made. Google Test builds a new fixture for each
 * test, so settings do not carry over, but records pile up within one test unless outputs is
 * cleared between calls. Several tests also compare the traits before and after a call, since
 * drawing changes them on the way.
 */
#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/testing/SimplifierFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Meshes = SimplifierTest;
using Shells = SimplifierTest;

OdCmEntityColor indexColor(OdInt16 index)
{
    OdCmEntityColor color;
    color.setColorIndex(index);
    return color;
}

// Points are stored row by row with x as the column and y as the row, so vertex number = r *
// columns + c. In a 3 by 3 grid vertex 5 is row 1, column 2, at (2, 1, 0). The index lists
// expected below rely on this order.
std::vector<OdGePoint3d> grid(OdInt32 rows, OdInt32 columns)
{
    std::vector<OdGePoint3d> points;
    for (OdInt32 r = 0; r < rows; ++r)
        for (OdInt32 c = 0; c < columns; ++c)
            points.emplace_back(c, r, 0);
    return points;
}

// The cell is cut along the diagonal 1 - 2. Both triangles run counter-clockwise seen from +z: 0,
// 1, 2 starts at the lower left corner and 3, 2, 1 at the upper right, so they face the same way.
TEST_F(Meshes, ATwoByTwoMeshIsTwoTriangles)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    const auto points = grid(2, 2);
    node.meshProc(2, 2, points.data(), nullptr, nullptr, nullptr);
    const auto triangles = node.named("triangleOut");
    ASSERT_EQ(triangles.size(), 2u);
    EXPECT_EQ(triangles[0].ints, ints({0, 1, 2}));
    EXPECT_EQ(triangles[1].ints, ints({3, 2, 1}));
    EXPECT_TRUE(node.named("polylineOutByIndices").empty());
}

// Each row of cells gives its column edges first and then the polyline of its lower row of
// vertices; the last row of vertices follows at the end. A row goes out whole, as 0, 1, 2, because
// no edge has properties of its own that would force a split.
TEST_F(Meshes, WiresWithoutDataAreColumnEdgesThenRows)
{
    node.stops = {"polylineOutByIndices"};
    const auto points = grid(3, 3);
    node.meshProc(3, 3, points.data(), nullptr, nullptr, nullptr);
    std::vector<std::vector<OdInt32>> wires;
    for (const auto& o : node.named("polylineOutByIndices"))
        wires.push_back(o.ints);
    const std::vector<std::vector<OdInt32>> want = {{0, 3}, {1, 4}, {2, 5}, {0, 1, 2}, {3, 6},
                                                    {4, 7}, {5, 8}, {3, 4, 5}, {6, 7, 8}};
    EXPECT_EQ(wires, want);
    EXPECT_TRUE(node.named("triangleOut").empty());
}

// With edge data every edge goes out alone. The 3 by 3 mesh has 6 row edges, numbered r * 2 + c,
// then 6 column edges numbered column by column as 6 + c * 2 + r: the edge 1 - 4 has c = 1 and r =
// 0, so it is number 8. Numbering and drawing order differ, and the test pins both.
TEST_F(Meshes, EdgeDataNumbersRowsFirstThenColumns)
{
    node.stops = {"polylineOutByIndices"};
    const OdCmEntityColor before = indexColor(2);
    traits().setTrueColor(before);
    OdUInt16 colors[12];
    // Edge i gets colour 10 + i, so the recorded colour tells which entry was used. The range 10
    // to 21 leaves out the starting colour 2, so a colour left behind by an edge would show in the
    // last check.
    for (OdUInt16 i = 0; i < 12; ++i)
        colors[i] = OdUInt16(10 + i);
    OdGiEdgeData edges;
    edges.colors = colors;
    const auto points = grid(3, 3);
    node.meshProc(3, 3, points.data(), &edges, nullptr, nullptr);
    // Edge number (from its colour) and its two vertices, in the order drawn.
    std::vector<std::vector<OdInt32>> drawn;
    for (const auto& o : node.named("polylineOutByIndices"))
        drawn.push_back({OdInt32(o.color.colorIndex()) - 10, o.ints[0], o.ints[1]});
    const std::vector<std::vector<OdInt32>> want = {{0, 0, 1}, {6, 0, 3},  {1, 1, 2},  {8, 1, 4},
                                                    {2, 3, 4}, {7, 3, 6},  {3, 4, 5},  {9, 4, 7},
                                                    {10, 2, 5}, {11, 5, 8}, {4, 6, 7}, {5, 7, 8}};
    EXPECT_EQ(drawn, want);
    EXPECT_EQ(traits().trueColor(), before);
}

// A ring of four points about the z axis, closed by repeating the first, in two rows.
std::vector<OdGePoint3d> closedRing()
{
    // The fifth point equals the first, so in two rows of five, vertices 0 and 4 coincide, as do 5
    // and 9, although their indices differ.
    const double xy[5][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {1, 0}};
    std::vector<OdGePoint3d> points;
    for (int r = 0; r < 2; ++r)
        for (const auto& p : xy)
            points.emplace_back(p[0], p[1], r);
    return points;
}

// Two rows of five points make 4 cells and 8 triangles. The cells beside vertex 0 face along (1,
// 1, 0) and (1, -1, 0), whose sum lies on the x axis. If the seam were not joined, vertex 0 would
// see one cell alone and its normal would lean 45 degrees off the axis.
TEST_F(Meshes, AClosedMeshSharesItsVertexNormalsAcrossTheSeam)
{
    setRenderMode(4);
    node.stops = {"triangleOut"};
    const auto points = closedRing();
    node.meshProc(2, 5, points.data(), nullptr, nullptr, nullptr);
    const auto triangles = node.named("triangleOut");
    ASSERT_EQ(triangles.size(), 8u);
    // The normal at a listed vertex as the triangles carry it.
    auto normalAt = [&](OdInt32 vertex) {
        for (const auto& t : triangles) {
            EXPECT_TRUE(t.hasVertexData);
            EXPECT_EQ(t.vertexOrientation, -1);
            for (int i = 0; i < 3; ++i)
                if (t.ints[std::size_t(i)] == vertex)
                    return t.vertexNormals[std::size_t(i)];
        }
        // A lambda that returns a value cannot use the fatal assertions, which return void, so a
        // missing vertex is reported here and a default vector is returned.
        ADD_FAILURE() << "vertex " << vertex << " not drawn";
        return OdGeVector3d();
    };
    const OdGeVector3d first = normalAt(0);
    const OdGeVector3d seam = normalAt(4);
    EXPECT_TRUE(first.isEqualTo(seam, 1e-12));
    // Averaged over the cells on both sides, it points along the x axis.
    EXPECT_NEAR(std::fabs(first.x), 1.0, 1e-12);
    EXPECT_NEAR(first.y, 0.0, 1e-12);
    EXPECT_NEAR(first.z, 0.0, 1e-12);

    // The computed normals lived for the call only.
    EXPECT_EQ(node.currentVertexData(), nullptr);

    node.outputs.clear();
    // The same mesh in mode 3 must carry no vertex data, which ties the computed normals to mode
    // 4. Clearing the outputs first keeps the earlier triangles, which do have normals, out of the
    // loop.
    setRenderMode(3);
    node.meshProc(2, 5, points.data(), nullptr, nullptr, nullptr);
    for (const auto& t : node.named("triangleOut"))
        EXPECT_FALSE(t.hasVertexData);
}

// Cells are numbered row by row, so visibility entry 1 hides the cell 1, 2, 5, 4. With visibility
// alone each visible cell is outlined in full, and the edge 3 - 4 is drawn by both cell 0 and cell
// 2.
TEST_F(Meshes, FaceVisibilityAndMarkersDrawCellOutlines)
{
    node.stops = {"polylineOutByIndices"};
    const auto points = grid(3, 3);
    const OdUInt8 visibility[4] = {1, 0, 1, 1};
    OdGiFaceData faces;
    faces.visibility = visibility;
    node.meshProc(3, 3, points.data(), nullptr, &faces, nullptr);
    auto outlines = node.named("polylineOutByIndices");
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_EQ(outlines[0].ints, ints({0, 1, 4, 3, 0}));
    EXPECT_EQ(outlines[1].ints, ints({3, 4, 7, 6, 3}));

    node.outputs.clear();
    // With markers a cell leaves out the edges an earlier cell has drawn. Cell 1 omits 4 - 1, cell
    // 2 omits 3 - 4, and cell 3 is left with 5, 8, 7 because both its other edges are taken.
    const OdInt32 markers[4] = {11, 12, 13, 14};
    OdGiFaceData marked;
    marked.selectionMarkers = markers;
    node.meshProc(3, 3, points.data(), nullptr, &marked, nullptr);
    outlines = node.named("polylineOutByIndices");
    ASSERT_EQ(outlines.size(), 4u);
    EXPECT_EQ(outlines[0].ints, ints({0, 1, 4, 3, 0}));
    EXPECT_EQ(outlines[1].ints, ints({1, 2, 5, 4}));
    EXPECT_EQ(outlines[2].ints, ints({4, 7, 6, 3}));
    EXPECT_EQ(outlines[3].ints, ints({5, 8, 7}));
    EXPECT_EQ(outlines[3].marker, 14);
}

// The mesh has 4 cells, so a full run would give 8 triangles; 4 show that the abort is looked at
// between cells and not between triangles. By then the colour in use is a face's own, so the last
// check proves that the early exit restores the traits too.
TEST_F(Meshes, AnAbortStopsTheFacesAndTheTraitsComeBack)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    const OdCmEntityColor before = indexColor(2);
    traits().setTrueColor(before);
    const OdUInt16 colors[4] = {5, 6, 7, 8};
    OdGiFaceData faces;
    faces.colors = colors;
    node.abortAt = 4;  // the meshProc record, two triangles, then the first of the second cell
    const auto points = grid(3, 3);
    node.meshProc(3, 3, points.data(), nullptr, &faces, nullptr);
    // The second cell is finished; the abort is seen before the third.
    EXPECT_EQ(node.named("triangleOut").size(), 4u);
    EXPECT_EQ(traits().trueColor(), before);
}

// Vertices 0 to 3 form a square of side 4 and vertices 4 to 7 a square of side 2 inside it, both
// in the plane z = 0 and both counter-clockwise.
const OdGePoint3d kPoints[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 4, 0),
                               OdGePoint3d(0, 4, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(3, 1, 0),
                               OdGePoint3d(3, 3, 0), OdGePoint3d(1, 3, 0)};

// Half the length of the cross product, so the area is positive whichever way the triangle winds.
// Summed over a face it exposes overlaps and gaps, because a flipped triangle cannot cancel
// another one.
double triangleArea(const std::vector<OdInt32>& t, const OdGePoint3d* p)
{
    return (p[t[1]] - p[t[0]]).crossProduct(p[t[2]] - p[t[0]]).length() / 2;
}

// A face list holds a vertex count followed by that many indices, face after face. The triangle
// keeps its starting vertex, 2, 0, 1, and the quad is cut from its first vertex to its third.
TEST_F(Shells, TrianglesGoStraightOutConvexQuadsAreSplitAlongTheFirstDiagonal)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    const OdInt32 faceList[] = {3, 2, 0, 1, 4, 0, 1, 2, 3};
    node.shellProc(8, kPoints, 9, faceList, nullptr, nullptr, nullptr);
    const auto triangles = node.named("triangleOut");
    ASSERT_EQ(triangles.size(), 3u);
    EXPECT_EQ(triangles[0].ints, ints({2, 0, 1}));
    EXPECT_EQ(triangles[1].ints, ints({0, 1, 2}));
    EXPECT_EQ(triangles[2].ints, ints({0, 2, 3}));
}

TEST_F(Shells, AConcaveQuadIsCutAcrossItsOtherDiagonal)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    // A dart: B lies on the same side of A - C as D.
    const OdGePoint3d dart[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(4, 0, 0),
                                 OdGePoint3d(2, 3, 0)};
    const OdInt32 faceList[] = {4, 0, 1, 2, 3};
    node.shellProc(4, dart, 5, faceList, nullptr, nullptr, nullptr);
    const auto triangles = node.named("triangleOut");
    ASSERT_EQ(triangles.size(), 2u);
    // Both triangles must use vertices 1 and 3, the ends of the cut. Each then has area 2, which
    // gives 4. Cutting from 0 to 2 would give areas 2 and 6, a sum of 8, with one triangle outside
    // the dart.
    double area = 0;
    for (const auto& t : triangles) {
        EXPECT_TRUE(std::count(t.ints.begin(), t.ints.end(), 1) == 1 && std::count(t.ints.begin(), t.ints.end(), 3) == 1);
        area += triangleArea(t.ints, dart);
    }
    EXPECT_NEAR(area, 4.0, 1e-12);
}

TEST_F(Shells, DegenerateFacesDrawNothing)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    const OdGePoint3d line[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                                 OdGePoint3d(3, 0, 0)};
    const OdInt32 faceList[] = {4, 0, 1, 2, 3};
    node.shellProc(4, line, 5, faceList, nullptr, nullptr, nullptr);
    EXPECT_TRUE(node.named("triangleOut").empty());

    // The quad is a sound square this time, so the supplied normal alone must keep it from being
    // drawn.
    const OdGeVector3d zero;
    OdGiFaceData faces;
    faces.normals = &zero;
    const OdInt32 quad[] = {4, 0, 1, 2, 3};
    node.shellProc(8, kPoints, 5, quad, nullptr, &faces, nullptr);
    EXPECT_TRUE(node.named("triangleOut").empty());
}

TEST_F(Shells, AFaceWithAHoleIsCutIntoTrianglesOfTheShellsOwnVertices)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    // A negative count marks a hole in the face before it, so -4 cuts the inner square out of the
    // outer one.
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    node.shellProc(8, kPoints, 10, faceList, nullptr, nullptr, nullptr);
    const auto triangles = node.named("triangleOut");
    // Eight vertices with one hole need 8 + 2 - 2 = 8 triangles when no vertex is added. The bound
    // is a minimum, while the area and the index range check the result itself.
    ASSERT_GE(triangles.size(), 8u);
    double area = 0;
    for (const auto& t : triangles) {
        for (OdInt32 index : t.ints) {
            EXPECT_GE(index, 0);
            EXPECT_LT(index, 8);
        }
        area += triangleArea(t.ints, kPoints);
    }
    EXPECT_NEAR(area, 16.0 - 4.0, 1e-9);
}

// A triangle is closed within one polyline, 0, 1, 2, 0. The pentagon goes out as the loop stands
// in the list, and its closing edge 4 - 0 follows as a polyline of its own.
TEST_F(Shells, WiresWithoutEdgeDataCloseEveryLoop)
{
    node.stops = {"polylineOutByIndices"};
    const OdGePoint3d pentagon[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(3, 2, 0),
                                     OdGePoint3d(1, 3, 0), OdGePoint3d(-1, 2, 0)};
    const OdInt32 faceList[] = {3, 0, 1, 2, 5, 0, 1, 2, 3, 4};
    node.shellProc(5, pentagon, 10, faceList, nullptr, nullptr, nullptr);
    std::vector<std::vector<OdInt32>> wires;
    for (const auto& o : node.named("polylineOutByIndices"))
        wires.push_back(o.ints);
    const std::vector<std::vector<OdInt32>> want = {{0, 1, 2, 0}, {0, 1, 2, 3, 4}, {4, 0}};
    EXPECT_EQ(wires, want);
}

// The hidden triangle takes edge numbers 0 to 2, colours 20 to 22, so the visible one starts at
// 23. The shared edge between vertices 0 and 2 is still drawn, as edge 5 of the second face.
TEST_F(Shells, AHiddenFaceHidesItsEdgesButTheirNumbersCount)
{
    node.stops = {"polylineOutByIndices"};
    const OdUInt8 visibility[2] = {0, 1};
    OdGiFaceData faces;
    faces.visibility = visibility;
    const OdUInt16 colors[6] = {20, 21, 22, 23, 24, 25};
    OdGiEdgeData edges;
    edges.colors = colors;
    const OdInt32 faceList[] = {3, 0, 1, 2, 3, 2, 3, 0};
    node.shellProc(8, kPoints, 8, faceList, &edges, &faces, nullptr);
    std::vector<OdUInt16> drawn;
    for (const auto& o : node.named("polylineOutByIndices"))
        drawn.push_back(o.color.colorIndex());
    EXPECT_EQ(drawn, (std::vector<OdUInt16>{23, 24, 25}));
}

// Two triangles sharing the edge 1 - 2, every edge a possible silhouette.
struct SilhouetteCase {
    const char* name;
    OdGeVector3d second;  // the second face's normal; the first faces +z
    // Applies to both records of the shared edge, 1 - 2 from the first face and 2 - 1 from the
    // second.
    bool sharedDrawn;
};

// Both triangles lie flat in z = 0, so it is the normals passed as face data, not the geometry,
// that decide the outcome. A face seen edge-on counts as turned away. The shared edge is listed by
// both faces, so it adds two records: 6 in all when drawn, 4 when not.
TEST_F(Shells, SilhouetteEdgesAreDrawnWhereTheSurfaceTurnsAway)
{
    const SilhouetteCase kCases[] = {
        {"both faces towards the viewer", OdGeVector3d(0, 0, 1), false},
        {"one face turned away", OdGeVector3d(0, 0, -1), true},
        {"one face edge-on", OdGeVector3d(1, 0, 0), true},
    };
    const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0),
                                   OdGePoint3d(1, 1, 0)};
    const OdInt32 faceList[] = {3, 0, 1, 2, 3, 1, 3, 2};
    const OdUInt8 visibility[6] = {2, 2, 2, 2, 2, 2};
    OdGiEdgeData edges;
    edges.visibility = visibility;
    giContext.bSilhouettes = true;
    setRenderMode(2);
    node.stops = {"polylineOutByIndices", "triangleOut"};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        node.outputs.clear();
        const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 1), c.second};
        OdGiFaceData faces;
        faces.normals = normals;
        node.shellProc(4, square, 8, faceList, &edges, &faces, nullptr);
        std::vector<std::vector<OdInt32>> drawn;
        for (const auto& o : node.named("polylineOutByIndices"))
            drawn.push_back(o.ints);
        // The match is directed and must occur exactly once, so 1 - 2 and 2 - 1 are told apart and
        // an edge drawn twice fails.
        auto has = [&](OdInt32 a, OdInt32 b) {
            return std::count(drawn.begin(), drawn.end(), std::vector<OdInt32>{a, b}) == 1;
        };
        // The edges of a single face always are.
        EXPECT_TRUE(has(0, 1));
        EXPECT_TRUE(has(2, 0));
        EXPECT_TRUE(has(1, 3));
        EXPECT_TRUE(has(3, 2));
        EXPECT_EQ(has(1, 2), c.sharedDrawn);
        EXPECT_EQ(has(2, 1), c.sharedDrawn);
        EXPECT_EQ(drawn.size(), c.sharedDrawn ? 6u : 4u);
    }
    // Without the context's silhouettes every visible edge is drawn at once.
    node.outputs.clear();
    giContext.bSilhouettes = false;
    node.shellProc(4, square, 8, faceList, &edges, nullptr, nullptr);
    EXPECT_EQ(node.named("polylineOutByIndices").size(), 6u);
}

// Vertices 3 and 5 stand almost on 1 and 2, so the shared edge is 1 - 2 in one face and 5 - 3 in
// the other. Both normals face the viewer, so the pair must stay hidden. Matched by index alone,
// each copy would look like the edge of a single face and 6 edges would be drawn instead of 4.
TEST_F(Shells, EdgesThatMeetOnlyByPositionAreOneSilhouetteGroup)
{
    // The two triangles have their own copies of the shared vertices, 1e-6 apart.
    const OdGePoint3d points[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0),
                                   OdGePoint3d(1, 1e-6, 0), OdGePoint3d(1, 1, 0), OdGePoint3d(0, 1, 1e-6)};
    const OdInt32 faceList[] = {3, 0, 1, 2, 3, 3, 4, 5};
    const OdUInt8 visibility[6] = {2, 2, 2, 2, 2, 2};
    OdGiEdgeData edges;
    edges.visibility = visibility;
    const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1)};
    OdGiFaceData faces;
    faces.normals = normals;
    giContext.bSilhouettes = true;
    setRenderMode(2);
    node.stops = {"polylineOutByIndices", "triangleOut"};
    node.shellProc(6, points, 8, faceList, &edges, &faces, nullptr);
    for (const auto& o : node.named("polylineOutByIndices")) {
        EXPECT_NE(o.ints, ints({1, 2}));
        EXPECT_NE(o.ints, ints({5, 3}));
    }
    EXPECT_EQ(node.named("polylineOutByIndices").size(), 4u);
}

// With 4 as the last argument the quad passes whole and the pentagon is cut into 5 - 2 = 3
// triangles. Vertex data is set first because generateShellPolygons is not given any points.
TEST_F(Shells, PolygonsKeepPlainFacesAndCutLargerOnes)
{
    node.stops = {"facePolygonOut"};
    const OdGePoint3d points[9] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                   OdGePoint3d(0, 1, 0), OdGePoint3d(0, 0, 1), OdGePoint3d(2, 0, 1),
                                   OdGePoint3d(3, 2, 1), OdGePoint3d(1, 3, 1), OdGePoint3d(-1, 2, 1)};
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, 5, 4, 5, 6, 7, 8};
    node.setVertexData(9, points);
    node.generateShellPolygons(11, faceList, nullptr, 4);
    const auto polygons = node.named("facePolygonOut");
    ASSERT_EQ(polygons.size(), 4u);
    // A recorded polygon starts with its vertex count, so the indices begin at position 1. The
    // whole face keeps its edge numbers and has no normal, while the pieces of a cut face carry -1
    // for each edge and do have a normal.
    EXPECT_EQ(polygons[0].ints, ints({4, 0, 1, 2, 3}));
    EXPECT_EQ(polygons[0].edges, ints({0, 1, 2, 3}));
    EXPECT_FALSE(polygons[0].normal.has_value());
    for (std::size_t i = 1; i < polygons.size(); ++i) {
        EXPECT_EQ(polygons[i].ints[0], 3);
        EXPECT_EQ(polygons[i].edges, ints({-1, -1, -1}));
        EXPECT_TRUE(polygons[i].normal.has_value());
        // The pentagon owns vertices 4 to 8, so a smaller index would mean that a piece had
        // reached into the quad.
        for (std::size_t k = 1; k < 4; ++k)
            EXPECT_GE(polygons[i].ints[k], 4);
    }
}

TEST_F(Shells, PolygonsTakeOneFaceDataEntryPerFaceWhateverItsHoles)
{
    node.stops = {"facePolygonOut"};
    // A square with a hole, then a triangle: two faces, so two colours, and no third
    // entry is read for the hole.
    const OdInt32 faceList[] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7, 3, 0, 1, 2};
    const OdUInt16 colors[2] = {30, 31};
    OdGiFaceData faces;
    faces.colors = colors;
    node.setVertexData(8, kPoints);
    node.generateShellPolygons(14, faceList, &faces, 4);
    const auto polygons = node.named("facePolygonOut");
    // At least 8 polygons come from the square with its hole, and the triangle adds one at the
    // end. The loop below stops before that last one, which has the second colour.
    ASSERT_GE(polygons.size(), 9u);
    for (std::size_t i = 0; i + 1 < polygons.size(); ++i)
        EXPECT_EQ(polygons[i].color.colorIndex(), 30);
    EXPECT_EQ(polygons.back().ints, ints({3, 0, 1, 2}));
    EXPECT_EQ(polygons.back().color.colorIndex(), 31);
    // Its edges are numbered after the eight of the square and its hole.
    EXPECT_EQ(polygons.back().edges, ints({8, 9, 10}));
}

// The single face gives one triangle and one closed outline. The fill switches the colour to 6,
// and the outline must see 1 again, so the switch has to be undone before the edges are drawn and
// not just at the end of the call.
TEST_F(Shells, ASecondaryFillDrawsFacesInTheSecondaryColourAndEdgesInTheCurrentOne)
{
    const OdCmEntityColor current = indexColor(1);
    const OdCmEntityColor secondary = indexColor(6);
    traits().setTrueColor(current);
    traits().setSecondaryTrueColor(secondary);
    traits().setDrawFlags(0x8000);
    traits().setFillType(1);
    node.stops = {"triangleOut", "polylineOutByIndices"};
    const OdInt32 faceList[] = {3, 0, 1, 2};
    node.shellProc(8, kPoints, 4, faceList, nullptr, nullptr, nullptr);
    ASSERT_EQ(node.named("triangleOut").size(), 1u);
    EXPECT_EQ(node.named("triangleOut")[0].color, secondary);
    ASSERT_EQ(node.named("polylineOutByIndices").size(), 1u);
    EXPECT_EQ(node.named("polylineOutByIndices")[0].color, current);
    EXPECT_EQ(traits().trueColor(), current);
}

// The outline is recorded with weight 0 although the traits hold 25. The weight is changed for the
// drawing alone, and the caller finds 25 again afterwards.
TEST_F(Shells, ThinWiresInPlainWireframeUnderTheTraitsFillFlag)
{
    traits().setLineWeight(25);
    traits().setDrawFlags(0x100000);
    node.stops = {"polylineOutByIndices"};
    const OdInt32 faceList[] = {3, 0, 1, 2};
    node.shellProc(8, kPoints, 4, faceList, nullptr, nullptr, nullptr);
    ASSERT_EQ(node.named("polylineOutByIndices").size(), 1u);
    EXPECT_EQ(node.named("polylineOutByIndices")[0].lineWeight, 0);
    EXPECT_EQ(traits().lineWeight(), 25);
}

TEST_F(Shells, TheTraitsComeBackWhenTheSinkThrowsAtTheThirdFace)
{
    setRenderMode(3);
    node.stops = {"triangleOut"};
    const OdCmEntityColor before = indexColor(2);
    traits().setTrueColor(before);
    traits().setLayer(nullptr);
    const OdUInt16 colors[4] = {5, 6, 7, 8};
    const OdUInt32 transparencies[4] = {0x02000010, 0x02000020, 0x02000030, 0x02000040};
    OdGiFaceData faces;
    faces.colors = colors;
    faces.transparencies = transparencies;
    // The third triangle is recorded before the throw, so three records exist, the last with
    // colour 7 from entry 2, and the fourth face is not reached. Colour and transparency have both
    // been changed by then and must be restored while the exception passes through.
    node.throwAt = 4;  // the shellProc record, then the third triangle
    const OdInt32 faceList[] = {3, 0, 1, 2, 3, 0, 2, 3, 3, 4, 5, 6, 3, 4, 6, 7};
    const OdUInt32 transparencyBefore = traits().transparency();
    EXPECT_EQ(odErrorCodeOf([&] { node.shellProc(8, kPoints, 16, faceList, nullptr, &faces, nullptr); }),
              eInvalidInput);
    EXPECT_EQ(node.named("triangleOut").size(), 3u);
    EXPECT_EQ(node.named("triangleOut")[2].color, indexColor(7));
    EXPECT_EQ(traits().trueColor(), before);
    EXPECT_EQ(traits().transparency(), transparencyBefore);
}

struct BadShell {
    const char* name;
    std::vector<OdInt32> faceList;
    // The vertex count declared to shellProc. The array passed is kPoints, which holds 8 points,
    // so it is this number, 4, that limits the indices.
    OdInt32 vertices;
};

// Several lists begin with a sound triangle, yet the call itself must be the sole record, so the
// whole list has to be checked before the first face is drawn. The two extreme counts guard the
// arithmetic: adding 0x7FFFFFFF to a position can overflow 32 bits, and the most negative value
// has no positive counterpart to negate to.
TEST_F(Shells, ABadFaceListIsRefusedBeforeAnythingIsDrawn)
{
    const BadShell kBad[] = {
        {"a loop running past the list", {3, 0, 1, 2, 4, 0, 1, 2}, 4},
        {"a hole running past the list", {3, 0, 1, 2, -3, 0, 1}, 4},
        {"vertex 10 of 4", {3, 0, 1, 2, 3, 0, 1, 10}, 4},
        {"a negative vertex", {3, 0, -1, 2}, 4},
        {"a hole without a face", {-3, 0, 1, 2}, 4},
        {"a huge loop count", {0x7FFFFFFF, 0, 1, 2}, 4},
        {"the most negative loop count", {3, 0, 1, 2, OdInt32(0x80000000), 1}, 4},
    };
    // The refusal must be the same in each of these render modes, so the check cannot sit in the
    // code of one mode.
    for (OdInt32 mode : {0, 2, 3}) {
        for (const auto& c : kBad) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(mode);
            setRenderMode(mode);
            // The names are compared as a complete list, so records from the previous case must go
            // first.
            node.outputs.clear();
            EXPECT_EQ(odErrorCodeOf([&] {
                          node.shellProc(c.vertices, kPoints, OdInt32(c.faceList.size()), c.faceList.data(),
                                         nullptr, nullptr, nullptr);
                      }),
                      eInvalidIndex);
            EXPECT_EQ(node.names(), std::vector<std::string>{"shellProc"});
        }
    }
}

// 65536 * 65536 is 2 to the power 32, which wraps to 0 in 32 bits, so the product has to be tested
// without overflowing. A single point is enough as data because the refusal must come before any
// vertex is read.
TEST_F(Meshes, AMeshTooLargeToIndexIsRefused)
{
    const OdGePoint3d one;
    EXPECT_EQ(odErrorCodeOf([&] { node.meshProc(65536, 65536, &one, nullptr, nullptr, nullptr); }), eInvalidInput);
    node.outputs.clear();
    // -3 times -3 is 9, a plausible vertex count, so each dimension has to be tested and not just
    // the product. Unlike the oversized mesh, these two calls raise no error and leave nothing but
    // their own records.
    node.meshProc(-3, -3, &one, nullptr, nullptr, nullptr);
    node.meshProc(0, 5, &one, nullptr, nullptr, nullptr);
    EXPECT_EQ(node.names(), (std::vector<std::string>{"meshProc", "meshProc"}));
}

}  // namespace
