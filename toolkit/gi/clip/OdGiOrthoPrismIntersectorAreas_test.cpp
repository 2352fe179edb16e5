/*
 * Checks how the prism intersector cuts polygons, shells and meshes. A test sets a boundary or
 * limits on the node, draws into geometry(), and then reads from sink the calls that came out the
 * other side, with their points, face lists, edge visibility and vertex data. Cut results are told
 * from untouched ones by the call's name, by hidden edges and by clipStatus, which gathers until
 * it is reset; tests that expect 0 therefore reset it after setting the boundary. The last tests
 * cover refused face lists, failing allocations and the fixed values given to vertices with no
 * face to interpolate in.
 */
#include "gi/clip/OdGiOrthoPrismIntersectorImpl.h"
#include "gi/conveyor/OdGiEdgeData.h"
#include "gi/conveyor/OdGiFaceData.h"
#include "gi/conveyor/OdGiVertexData.h"
#include "gi/testing/PrismIntersectorFixture.h"
#include "runtime/testing/AllocFailureInjector.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <set>

namespace {

class PrismAreas : public PrismIntersectorFixture {
protected:
    // With x0 < x1 and y0 < y1 the corners run counter-clockwise seen from above, which the tests
    // of signedArea rely on.
    void drawSquare(double x0, double y0, double x1, double y1, double z = 0.0)
    {
        const OdGePoint3d pts[4] = {OdGePoint3d(x0, y0, z), OdGePoint3d(x1, y0, z), OdGePoint3d(x1, y1, z),
                                    OdGePoint3d(x0, y1, z)};
        const OdGeVector3d normal(0, 0, 1);
        geometry().polygonProc(4, pts, &normal, nullptr);
    }
    // Twice the signed area of the first face's outline in xy.
    static double signedArea(const std::vector<OdGePoint3d>& pts)
    {
        double sum = 0.0;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const OdGePoint3d& a = pts[i];
            const OdGePoint3d& b = pts[(i + 1) % pts.size()];
            sum += a.x * b.y - b.x * a.y;
        }
        return sum;
    }
    static int countOf(const std::vector<int>& values, int value)
    {
        return int(std::count(values.begin(), values.end(), value));
    }
};

// Nothing is cut, so the square must come out as a polygon that still has its normal, and neither
// the status nor the cut flag may be raised.
TEST_F(PrismAreas, SquareInsideComesBackWhole)
{
    setRect(-10, -10, 10, 10);
    pNode->resetClipStatus();
    drawSquare(0, 0, 5, 5);
    ASSERT_EQ(names(), std::vector<std::string>{"polygonProc"});
    ASSERT_EQ(sink.last().points.size(), 4u);
    EXPECT_TRUE(sink.last().points[0].isEqualTo(OdGePoint3d(0, 0, 0)));
    EXPECT_TRUE(sink.last().points[2].isEqualTo(OdGePoint3d(5, 5, 0)));
    EXPECT_TRUE(sink.last().normal.has_value());
    EXPECT_EQ(pNode->clipStatus(), 0u);
    EXPECT_FALSE(static_cast<OdGiOrthoPrismIntersectorImpl*>(pNode.get())->polygonCutFlag());
}

// The boundary ends at x = 2, so the square from 0 to 5 becomes (0,0), (2,0), (2,5), (0,5). Three
// of its edges run along input edges and stay visible; the fourth is new and hidden. The face list
// holds the count 4 and four indices, five entries in all.
TEST_F(PrismAreas, SquareHalfOutsideIsAOneFaceShellWithTheCutEdgeHidden)
{
    setRect(-10, -10, 2, 10);
    drawSquare(0, 0, 5, 5);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& shell = sink.last();
    ASSERT_EQ(shell.faceList.size(), 5u);
    EXPECT_EQ(shell.faceList[0], 4);
    for (const OdGePoint3d& p : shell.points)
        EXPECT_LE(p.x, 2.0 + 1e-9);
    EXPECT_GT(signedArea(shell.points), 0.0);  // counter-clockwise, as given
    const auto& extras = sink.shells.back();
    ASSERT_EQ(extras.visibility.size(), 4u);
    EXPECT_EQ(countOf(extras.visibility, 0), 1);
    EXPECT_EQ(countOf(extras.visibility, 1), 3);
    // The hidden edge is the one along x = 2.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool bOnCut = std::fabs(shell.points[i].x - 2) < 1e-9 && std::fabs(shell.points[(i + 1) % 4].x - 2) < 1e-9;
        EXPECT_EQ(extras.visibility[i], bOnCut ? 0 : 1);
    }
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

TEST_F(PrismAreas, KeepPolygonStartBeginsAtAnInputVertex)
{
    context.flags = 0x400;
    setRect(-10, -10, 2, 10);
    drawSquare(0, 0, 5, 5);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const OdGePoint3d first = sink.last().points[0];
    // Only these two corners of the input survive the cut at x = 2; the piece's other two vertices
    // are new and must not come first.
    EXPECT_TRUE(first.isEqualTo(OdGePoint3d(0, 0, 0)) || first.isEqualTo(OdGePoint3d(0, 5, 0)));
    EXPECT_GT(signedArea(sink.last().points), 0.0);
}

// The piece is the boundary square itself. None of its edges touches an edge of the input, so all
// four are hidden, and a negative entry in the face list would mean a hole.
TEST_F(PrismAreas, BoundaryInsideASquareIsTheResultWithoutAHole)
{
    setRect(1, 1, 2, 2);
    drawSquare(0, 0, 5, 5);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    EXPECT_EQ(sink.last().faceList.size(), 5u);
    for (int f : sink.last().faceList)
        EXPECT_GE(f, 0);
    EXPECT_EQ(countOf(sink.shells.back().visibility, 0), 4);
}

// The square from 1 to 9 loses the middle from 3 to 7, which leaves an outer loop and a hole in
// one face.
TEST_F(PrismAreas, RingShapedResultIsOneFaceWithOneHole)
{
    // A boundary that runs round twice, joined by a slit: even-odd makes it a ring.
    const OdGePoint2d ring[10] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10),
                                  OdGePoint2d(0, 0),  OdGePoint2d(3, 3),  OdGePoint2d(3, 7),   OdGePoint2d(7, 7),
                                  OdGePoint2d(7, 3),  OdGePoint2d(3, 3)};
    pNode->setBoundary(10, ring, false, 0.0, false, 0.0);
    drawSquare(1, 1, 9, 9);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& faces = sink.last().faceList;
    int outer = 0;
    int holes = 0;
    // Each loop in the list is a count followed by that many indices, and a hole's count is
    // negative, so the walk steps by one plus the absolute count.
    for (std::size_t pos = 0; pos < faces.size(); pos += 1 + std::abs(faces[pos]))
        (faces[pos] > 0 ? outer : holes) += 1;
    EXPECT_EQ(outer, 1);
    EXPECT_EQ(holes, 1);
}

// A result with holes is built as a shell before the limits are applied, so this checks that the
// limit still reaches it. Since z equals x on the slope, a lower limit of 5 keeps the part from x
// = 5 on.
TEST_F(PrismAreas, RingShapedResultAcrossALimitIsStillDrawn)
{
    const OdGePoint2d ring[10] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10),
                                  OdGePoint2d(0, 0),  OdGePoint2d(3, 3),  OdGePoint2d(3, 7),   OdGePoint2d(7, 7),
                                  OdGePoint2d(7, 3),  OdGePoint2d(3, 3)};
    pNode->setBoundary(10, ring, true, 5.0, false, 0.0);
    // A square rising from z 1 to z 9 along x: the limit cuts the ring's left part away.
    const OdGePoint3d slope[4] = {OdGePoint3d(1, 1, 1), OdGePoint3d(9, 1, 9), OdGePoint3d(9, 9, 9),
                                  OdGePoint3d(1, 9, 1)};
    geometry().polygonProc(4, slope, nullptr, nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& shell = sink.last();
    ASSERT_FALSE(shell.faceList.empty());
    for (std::size_t pos = 0; pos < shell.faceList.size(); pos += 1 + std::abs(shell.faceList[pos]))
        for (int k = 1; k <= std::abs(shell.faceList[pos]); ++k)
            EXPECT_GE(shell.points[shell.faceList[pos + k]].z, 5.0 - 1e-6);
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

// The wall reaches from x = -5 to 15 and the boundary from 0 to 10, so both ends must be cut off
// while y stays at 5.
TEST_F(PrismAreas, VerticalRectangleIsCutToThePartOverTheBoundary)
{
    setRect(0, 0, 10, 10);
    const OdGePoint3d wall[4] = {OdGePoint3d(-5, 5, 0), OdGePoint3d(15, 5, 0), OdGePoint3d(15, 5, 3),
                                 OdGePoint3d(-5, 5, 3)};
    geometry().polygonProc(4, wall, nullptr, nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    double lo = 1e9;
    double hi = -1e9;
    for (const OdGePoint3d& p : sink.last().points) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
        EXPECT_NEAR(p.y, 5.0, 1e-9);
    }
    EXPECT_NEAR(lo, 0.0, 1e-9);
    EXPECT_NEAR(hi, 10.0, 1e-9);
    // The same wall running the other way (trace along -x) is cut the same.
    sink.clear();
    // Taking the corners in the order 1, 0, 3, 2 turns the normal over and with it the direction
    // of the trace.
    const OdGePoint3d back[4] = {wall[1], wall[0], wall[3], wall[2]};
    geometry().polygonProc(4, back, nullptr, nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    for (const OdGePoint3d& p : sink.last().points)
        EXPECT_TRUE(p.x > -1e-9 && p.x < 10 + 1e-9) << p.x;
}

// Two points are too few for a polygon and five points on one line give no normal. Both inputs
// reach past the boundary, yet neither may raise the status, because they are rejected before any
// cut.
TEST_F(PrismAreas, DegeneratePolygonsDrawAndFlagNothing)
{
    setRect(0, 0, 10, 10);
    pNode->resetClipStatus();
    const OdGePoint3d two[2] = {OdGePoint3d(1, 1, 0), OdGePoint3d(20, 1, 0)};
    geometry().polygonProc(2, two, nullptr, nullptr);
    const OdGePoint3d line[5] = {OdGePoint3d(0, 0, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(10, 10, 0),
                                 OdGePoint3d(15, 15, 0), OdGePoint3d(20, 20, 0)};
    geometry().polygonProc(5, line, nullptr, nullptr);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(pNode->clipStatus(), 0u);
}

// Two unit-by-two faces side by side in the plane y = 0, standing from z 0 to 2.
struct StandingStrip {
    OdGePoint3d vertices[6] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0),
                               OdGePoint3d(0, 0, 2), OdGePoint3d(1, 0, 2), OdGePoint3d(2, 0, 2)};
    // Both faces name vertices 1 and 4, their common edge. Edge data is kept per face, so that
    // edge has an entry in each face and the list has eight entries.
    OdInt32 faces[10] = {4, 0, 1, 4, 3, 4, 1, 2, 5, 4};
    OdUInt8 visibility[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    OdInt32 markers[8] = {11, 12, 13, 14, 15, 16, 17, 18};
    OdUInt16 faceColors[2] = {3, 5};
    OdCmEntityColor colors[6];
    OdGiEdgeData edgeData;
    OdGiFaceData faceData;
    OdGiVertexData vertexData;
    StandingStrip()
    {
        // The data structs point at this object's own arrays, so the strip must outlive the draw,
        // and a copy would still point at the arrays of the strip it was copied from.
        edgeData.visibility = visibility;
        edgeData.selectionMarkers = markers;
        faceData.colors = faceColors;
        for (int i = 0; i < 6; ++i)
            colors[i].setRGB(i < 3 ? 0 : 200, 0, 0);
        vertexData.trueColors = colors;
    }
    void draw(OdGiConveyorGeometry& g)
    {
        g.shellProc(6, vertices, 10, faces, &edgeData, &faceData, &vertexData);
    }
};

// An upper limit of -1 lies below the whole strip, which is dropped and still counts as cut.
// Limits of -1 and 3 enclose it, and then the points, face list, markers and colours must come
// through unchanged.
TEST_F(PrismAreas, ShellsWhollyAboveOrInside)
{
    StandingStrip strip;
    setLimits(false, 0.0, true, -1.0);
    strip.draw(geometry());
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(pNode->clipStatus(), 8u);
    setLimits(true, -1.0, true, 3.0);
    strip.draw(geometry());
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    EXPECT_EQ(sink.last().points.size(), 6u);
    EXPECT_EQ(sink.last().faceList, std::vector<OdInt32>(strip.faces, strip.faces + 10));
    EXPECT_EQ(sink.last().edgeMarkers, std::vector<OdInt32>(strip.markers, strip.markers + 8));
    EXPECT_EQ(sink.shells.back().faceColors, (std::vector<OdUInt16>{3, 5}));
    EXPECT_EQ(sink.shells.back().vertexColors.size(), 6u);
}

// The limit at z = 1 crosses the three standing edges halfway. The middle one belongs to both
// faces, so its new vertex must be made once: three kept plus three new vertices give 6 points,
// where separate ones would give 7.
TEST_F(PrismAreas, ShellCutByTheLowerLimitSharesItsNewVertices)
{
    StandingStrip strip;
    setLimits(true, 1.0, false, 0.0);
    strip.draw(geometry());
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& shell = sink.last();
    // Three kept top vertices and one new vertex on each of the three standing edges.
    ASSERT_EQ(shell.points.size(), 6u);
    int atLimit = 0;
    for (const OdGePoint3d& p : shell.points) {
        EXPECT_GE(p.z, 1.0 - 1e-12);
        atLimit += std::fabs(p.z - 1.0) < 1e-12 ? 1 : 0;
    }
    EXPECT_EQ(atLimit, 3);
    ASSERT_EQ(shell.faceList.size(), 10u);
    const auto& extras = sink.shells.back();
    // One hidden edge per face, along the limit, with the cut edge's marker 0.
    ASSERT_EQ(extras.visibility.size(), 8u);
    EXPECT_EQ(countOf(extras.visibility, 0), 2);
    for (std::size_t e = 0; e < 8; ++e) {
        if (extras.visibility[e] == 0) {
            EXPECT_EQ(extras.edgeMarkers[e], 0);
        }
    }
    EXPECT_EQ(extras.faceColors, (std::vector<OdUInt16>{3, 5}));
    // New vertices halfway up take the colour halfway between bottom and top.
    ASSERT_EQ(extras.vertexColors.size(), 6u);
    // Bottom vertices have red 0 and top ones 200, so a vertex halfway between them must have 100.
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(extras.vertexColors[i].red(), std::fabs(shell.points[i].z - 1.0) < 1e-12 ? 100 : 200);
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

// A face of two points has no area to interpolate in, so the new vertex at z = 1 gets yellow and a
// zero normal, although both ends have the normal (1,0,0).
TEST_F(PrismAreas, EdgeFaceOfTwoPointsGetsYellowAtItsNewVertex)
{
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(0, 0, 2)};
    const OdInt32 faces[3] = {2, 0, 1};
    OdCmEntityColor colors[2];
    colors[0].setRGB(1, 2, 3);
    colors[1].setRGB(4, 5, 6);
    const OdGeVector3d normals[2] = {OdGeVector3d(1, 0, 0), OdGeVector3d(1, 0, 0)};
    OdGiVertexData vertexData;
    vertexData.trueColors = colors;
    vertexData.normals = normals;
    setLimits(true, 1.0, false, 0.0);
    geometry().shellProc(2, pts, 3, faces, nullptr, nullptr, &vertexData);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& extras = sink.shells.back();
    ASSERT_EQ(extras.vertexColors.size(), 2u);
    int yellow = 0;
    for (std::size_t i = 0; i < 2; ++i) {
        if (std::fabs(sink.last().points[i].z - 1.0) < 1e-12) {
            EXPECT_EQ(extras.vertexColors[i].color(), 0xC2FFFF00u);
            EXPECT_TRUE(sink.last().vertexNormals[i].isEqualTo(OdGeVector3d(0, 0, 0)));
            ++yellow;
        }
    }
    EXPECT_EQ(yellow, 1);
}

// The limit at 5 runs through the hole, which reaches from x = 3 to 7, so cutting the outer loop
// alone would not do. However many faces come out, each must have the source face's colour 7.
TEST_F(PrismAreas, FaceWithAHoleAcrossALimitTakesTheGeneralPath)
{
    // A tilted square with a square hole, rising from z 0 to z 10 along x.
    OdGePoint3d pts[8];
    const double outer[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double inner[4][2] = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};
    for (int i = 0; i < 4; ++i) {
        pts[i] = OdGePoint3d(outer[i][0], outer[i][1], outer[i][0]);
        pts[4 + i] = OdGePoint3d(inner[i][0], inner[i][1], inner[i][0]);
    }
    const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    const OdUInt16 faceColors[1] = {7};
    OdGiFaceData faceData;
    faceData.colors = faceColors;
    setLimits(true, 5.0, false, 0.0);
    geometry().shellProc(8, pts, 10, faces, nullptr, &faceData, nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"shellProc"});
    const auto& shell = sink.last();
    // Only vertices named by the face list are checked, so the shell may hold others that no face
    // uses.
    std::set<OdInt32> used;
    for (std::size_t pos = 0; pos < shell.faceList.size(); pos += 1 + std::abs(shell.faceList[pos]))
        for (int k = 1; k <= std::abs(shell.faceList[pos]); ++k)
            used.insert(shell.faceList[pos + k]);
    for (OdInt32 v : used)
        EXPECT_GE(shell.points[v].z, 5.0 - 1e-6) << v;
    EXPECT_FALSE(sink.shells.back().faceColors.empty());
    for (OdUInt16 c : sink.shells.back().faceColors)
        EXPECT_EQ(c, 7);
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

// The box is far larger than the face, so the limit alone decides. The whole face lies at z = 8,
// above the limit of 5, and must vanish with its hole and still raise the status.
TEST_F(PrismAreas, HorizontalFaceWithAHoleAboveTheUpperLimitIsDropped)
{
    OdGePoint3d pts[8];
    const double outer[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const double inner[4][2] = {{3, 3}, {3, 7}, {7, 7}, {7, 3}};
    for (int i = 0; i < 4; ++i) {
        pts[i] = OdGePoint3d(outer[i][0], outer[i][1], 8);
        pts[4 + i] = OdGePoint3d(inner[i][0], inner[i][1], 8);
    }
    const OdInt32 faces[10] = {4, 0, 1, 2, 3, -4, 4, 5, 6, 7};
    const OdGePoint2d box[2] = {OdGePoint2d(-100, -100), OdGePoint2d(100, 100)};
    pNode->setBoundary(2, box, false, 0.0, true, 5.0);
    pNode->resetClipStatus();
    geometry().shellProc(8, pts, 10, faces, nullptr, nullptr, nullptr);
    EXPECT_TRUE(sink.calls.empty());
    EXPECT_EQ(pNode->clipStatus(), 8u);
}

// The boundary at x = 1 runs through the middle of the mesh. Each shell must be a single loop, its
// count plus one being the length of the list, with even the edges along the mesh's outline
// hidden.
TEST_F(PrismAreas, MeshTriangleCutByTheBoundaryHasEveryEdgeHidden)
{
    setRect(-10, -10, 1, 10);
    context.traits().setFillType(1);  // faces are drawn
    const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0), OdGePoint3d(0, 2, 0),
                                 OdGePoint3d(2, 2, 0)};
    geometry().meshProc(2, 2, grid, nullptr, nullptr, nullptr);
    int shells = 0;
    for (std::size_t i = 0; i < sink.calls.size(); ++i) {
        if (sink.calls[i].name != "shellProc")
            continue;
        ++shells;
        EXPECT_EQ(sink.calls[i].faceList[0] + 1, int(sink.calls[i].faceList.size()));
    }
    ASSERT_GT(shells, 0);
    for (const auto& extras : sink.shells) {
        // With no visibility list the count below would compare 0 with 0 and pass, so its presence
        // is asserted first.
        ASSERT_TRUE(extras.hasVisibility);
        EXPECT_EQ(countOf(extras.visibility, 0), int(extras.visibility.size()));
    }
}

// The first list names vertex 10 of only four, and the second announces four indices but holds
// two. Both must be refused before anything is sent on, even though the face crosses the limit and
// would need cutting.
TEST_F(PrismAreas, FaceListNamingAMissingVertexIsRefused)
{
    setLimits(true, 0.0, false, 0.0);
    const OdGePoint3d pts[4] = {OdGePoint3d(0, 0, -1), OdGePoint3d(1, 0, 1), OdGePoint3d(1, 1, 1),
                                OdGePoint3d(0, 1, -1)};
    const OdInt32 faces[5] = {4, 0, 1, 2, 10};
    EXPECT_EQ(odErrorCodeOf([&] { geometry().shellProc(4, pts, 5, faces, nullptr, nullptr, nullptr); }),
              eInvalidIndex);
    const OdInt32 shortList[3] = {4, 0, 1};
    EXPECT_EQ(odErrorCodeOf([&] { geometry().shellProc(4, pts, 3, shortList, nullptr, nullptr, nullptr); }),
              eInvalidIndex);
    EXPECT_TRUE(sink.calls.empty());
}

// Repeats the draw with a later allocation failing each time until one run meets no failure. A
// refused draw must have sent nothing to the sink, so output may start only once nothing more can
// fail. Mode 0 cuts by a limit alone, mode 1 by a boundary and a limit.
TEST_F(PrismAreas, AllocationFailureLeavesTheDestinationWithNothingHalfBuilt)
{
    StandingStrip strip;
    const OdGePoint2d box[2] = {OdGePoint2d(0.5, -5), OdGePoint2d(5, 5)};
    for (int mode = 0; mode < 2; ++mode) {
        SCOPED_TRACE(mode);
        if (mode == 0)
            setLimits(true, 1.0, false, 0.0);
        else
            pNode->setBoundary(2, box, true, 1.0, false, 0.0);
        bool bPassed = false;
        for (long failing = 0; failing < 10000 && !bPassed; ++failing) {
            sink.clear();
            bool bRefused = false;
            {
                AllocFailureInjector injector(failing);
                try {
                    strip.draw(geometry());
                }
                catch (const OdError& e) {
                    EXPECT_EQ(e.code(), eOutOfMemory);
                    bRefused = true;
                }
                catch (const std::bad_alloc&) {
                    bRefused = true;
                }
                bPassed = !injector.failed();
            }
            if (bRefused) {
                EXPECT_TRUE(sink.calls.empty()) << failing;
            }
        }
        EXPECT_TRUE(bPassed);
        EXPECT_FALSE(sink.calls.empty());
    }
}

// The point lies halfway between the two ends, whose normals and coordinates are equal and not
// zero, so the zeros expected below show that the fixed values were used and nothing was
// interpolated.
TEST_F(PrismAreas, InterpolatedDataOfFacesOfFewerThanThreePoints)
{
    OdCmEntityColor colors[2];
    const OdGeVector3d normals[2] = {OdGeVector3d(0, 0, 1), OdGeVector3d(0, 0, 1)};
    const OdGePoint3d coords[2] = {OdGePoint3d(1, 1, 1), OdGePoint3d(1, 1, 1)};
    OdGiVertexData data;
    data.trueColors = colors;
    data.normals = normals;
    data.mappingCoords = coords;
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    const OdInt32 indices[2] = {0, 1};
    OdArray<OdGeVector3d> outNormals;
    OdArray<OdCmEntityColor> outColors;
    OdArray<OdGePoint3d> outCoords;
    OdGiOrthoPrismIntersectorImpl::interpolateVertexData(data, pts, indices, 2, OdGePoint3d(0.5, 0, 0), outNormals,
                                                         outColors, outCoords);
    ASSERT_EQ(outColors.size(), 1u);
    EXPECT_EQ(outColors[0].color(), 0xC2FFFF00u);
    EXPECT_TRUE(outNormals[0].isEqualTo(OdGeVector3d(0, 0, 0)));
    EXPECT_TRUE(outCoords[0].isEqualTo(OdGePoint3d(0, 0, 0)));
}

} // namespace
