/*
 * Checks how the simplifier decides between filling and drawing edges, and how polygons,
 * polylines, points and dots are broken down into shells, meshes and finally polylines. The
 * decisions are table driven: each row sets render mode, draw flags and fill type and lists the
 * expected answers. The other tests call one proc on a recording node and compare the calls that
 * leave it, with stops naming where the breakdown ends. Calls that take indices read the vertex
 * list set by setVertexData, so it must be set before them, and traits changed during a call must
 * be restored after it.
 */
#include "gi/simplifier/OdGiGeometrySimplifier.h"

#include "gi/testing/SimplifierFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Counter-clockwise unit square. Tests pass a smaller count to use its first points as a point, a
// segment or a triangle, and compare its address to recognise the vertex list.
const OdGePoint3d kSquare[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0),
                                OdGePoint3d(0, 1, 0)};

// The first four values after the name are inputs; closedCurveFill is the context's own answer to
// whether closed curves are filled. The last line holds the results expected from fillMode, where
// secondary means filling in the secondary colour.
struct FillCase {
    const char* name;
    OdInt32 renderMode;
    OdUInt32 drawFlags;
    OdInt32 fillType;
    bool closedCurveFill;
    bool filled, edges, secondary;
};
// Some rules to read from the rows: fill type 2 is never filled, and whatever is not filled draws
// its edges. Flag 0x10 turns filling on in mode 1 and off in mode 2. In mode 0 the context has to
// agree to fill unless flag 0x2000000 or 0x100000 is set. Flag 0x8000 asks for the secondary fill,
// but has no effect on an unfilled curve or in mode -1.
const FillCase kFillCases[] = {
    {"mode -1 ignores every flag", -1, 0x8000 | 0x100000 | 0x10, 1, true, false, true, false},
    {"mode 0, context fills", 0, 0, 1, true, true, false, false},
    {"mode 0, not filled", 0, 0, 2, true, false, true, false},
    {"mode 0, context does not fill", 0, 0, 1, false, false, true, false},
    {"mode 0, closed-curve mark", 0, 0x2000000, 1, false, true, false, false},
    {"mode 1 without 0x10", 1, 0, 1, true, false, true, false},
    {"mode 1 with 0x10", 1, 0x10, 1, true, true, false, false},
    {"mode 2 fills and still draws edges", 2, 0, 1, true, true, true, false},
    {"mode 2 with 0x10", 2, 0x10, 1, true, false, true, false},
    {"mode 3", 3, 0, 1, true, true, false, false},
    {"mode 4 not filled", 4, 0, 2, true, false, true, false},
    {"mode 5", 5, 0, 1, true, true, true, false},
    {"mode 6 not filled", 6, 0, 2, true, false, true, false},
    {"mode 7 is unknown", 7, 0, 1, true, false, true, false},
    {"secondary fill, filled", 2, 0x8000, 1, true, true, false, true},
    {"secondary fill, not filled", 2, 0x8000, 2, true, false, true, false},
    {"traits decide, mode 0", 0, 0x100000, 1, false, true, false, false},
    {"traits decide, mode 3", 3, 0x100000, 1, true, true, true, false},
    {"traits decide, not filled", 0, 0x100000, 2, true, false, true, false},
};

using FillDecisions = SimplifierTest;

TEST_F(FillDecisions, ClosedCurvesByRenderModeAndDrawFlags)
{
    for (const auto& c : kFillCases) {
        SCOPED_TRACE(c.name);
        giContext.bClosedCurveFill = c.closedCurveFill;
        traits().setDrawFlags(c.drawFlags);
        traits().setFillType(c.fillType);
        setRenderMode(c.renderMode);
        // Both outputs start as the opposite of the expected value, so a path through fillMode
        // that forgets to write one of them fails the test.
        bool edges = !c.edges;
        bool secondary = !c.secondary;
        EXPECT_EQ(node.fillMode(edges, secondary), c.filled);
        EXPECT_EQ(edges, c.edges);
        EXPECT_EQ(secondary, c.secondary);
        // The short query has to give the same answer as the full decision for every row.
        EXPECT_EQ(node.isFilled(), c.filled);
    }
}

// There is no expected secondary value here, because faceFillMode has to report false for every
// row.
struct FaceCase {
    const char* name;
    OdInt32 renderMode;
    OdUInt32 drawFlags;
    OdInt32 fillType;
    bool faces, edges;
};
// Unlike curves, faces in modes 2, 3 and 6 are filled even with fill type 2. Flag 0x8 removes the
// edges in mode 4 with 0x10: flags 0x10 give faces and edges, 0x18 faces alone. Flag 0x1000000
// does the same in mode 2.
const FaceCase kFaceCases[] = {
    {"mode -1", -1, 0x10, 1, false, true},
    {"mode -1 hands over to the curve decision", -1, 0x8000, 1, false, true},
    {"a polygon's shell follows the curve decision", 2, 0x800000, 1, true, true},
    {"mode 0 not filled", 0, 0, 2, false, true},
    {"mode 0 filled", 0, 0, 1, true, false},
    {"mode 1", 1, 0, 1, false, true},
    {"mode 1 with 0x10 and 0x8", 1, 0x18, 1, true, false},
    {"mode 2", 2, 0, 2, true, true},
    {"mode 2 without shaded edges", 2, 0x1000000, 2, true, false},
    {"mode 3", 3, 0, 2, true, false},
    {"mode 4 with 0x10", 4, 0x10, 2, true, true},
    {"mode 4 with 0x10 and 0x8", 4, 0x18, 2, true, false},
    {"mode 6", 6, 0, 2, true, true},
    {"mode 9", 9, 0, 1, false, true},
};

TEST_F(FillDecisions, FacesOfMeshesAndShells)
{
    for (const auto& c : kFaceCases) {
        SCOPED_TRACE(c.name);
        traits().setDrawFlags(c.drawFlags);
        traits().setFillType(c.fillType);
        setRenderMode(c.renderMode);
        bool edges = !c.edges;
        // Starts as true to prove that the call clears it, also in the row with flag 0x8000, which
        // asks for a secondary fill on curves.
        bool secondary = true;
        EXPECT_EQ(node.faceFillMode(edges, secondary), c.faces);
        EXPECT_EQ(edges, c.edges);
        EXPECT_FALSE(secondary);
    }
}

TEST_F(FillDecisions, ARenderModeComesFromTheViewAndIsZeroWithoutOne)
{
    setRenderMode(4);
    EXPECT_EQ(node.renderMode(), 4);
    // The context is handed over again after losing its view, so the node has to take the mode
    // from the new state instead of keeping 4.
    context.pView = nullptr;
    node.setDrawContext(&context);
    EXPECT_EQ(node.renderMode(), 0);
    node.setDrawContext(nullptr);
    EXPECT_EQ(node.drawContext(), nullptr);
    EXPECT_EQ(viewport.rxClass(), OdGiViewport::g_pDesc);
}

using StraightPrimitives = SimplifierTest;

TEST_F(StraightPrimitives, APolygonOfTwoPointsIsAPolylineOfThreeAShell)
{
    // Two points enclose nothing, so they leave as an open line without a repeated first point.
    // From three points on, the polygon becomes a shell with one face and passes its normal along.
    node.polygonOut(2, kSquare, nullptr);
    ASSERT_EQ(node.named("polylineOut").size(), 1u);
    EXPECT_EQ(node.named("polylineOut")[0].points, std::vector<OdGePoint3d>(kSquare, kSquare + 2));

    node.outputs.clear();
    node.stops = {"shellProc"};
    const OdGeVector3d up(0, 0, 1);
    node.polygonOut(3, kSquare, &up);
    const auto shells = node.named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    EXPECT_EQ(shells[0].ints, ints({3, 0, 1, 2}));
    EXPECT_EQ(shells[0].points.size(), 3u);
    ASSERT_TRUE(shells[0].normal.has_value());
    EXPECT_EQ(*shells[0].normal, up);
}

TEST_F(StraightPrimitives, AnExtrudedPolygonIsAClosedPrism)
{
    node.stops = {"shellProc"};
    const OdGeVector3d extrusion(0, 0, 1);
    node.polygonProc(4, kSquare, nullptr, &extrusion);
    const auto shells = node.named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    // Six faces of four corners: the cap at the far end, the base in reverse order, then four
    // sides. Points 0 to 3 are the moved copies and 4 to 7 the originals. Reversing the base and
    // running the sides this way makes every face point outwards.
    EXPECT_EQ(shells[0].ints, ints({4, 0, 1, 2, 3, 4, 7, 6, 5, 4, 4, 1, 0, 4, 5, 4, 2, 1, 5, 6,
                                    4, 3, 2, 6, 7, 4, 0, 3, 7, 4}));
    ASSERT_EQ(shells[0].points.size(), 8u);
    EXPECT_EQ(shells[0].points[0], kSquare[0] + extrusion);
    EXPECT_EQ(shells[0].points[4], kSquare[0]);
    // Draw flag 0x800000 was set while the polygon was drawn, and only then.
    EXPECT_EQ(shells[0].drawFlags & 0x800000u, 0x800000u);
    EXPECT_EQ(traits().drawFlags() & 0x800000u, 0u);
}

TEST_F(StraightPrimitives, ASecondaryFillFillsInTheSecondaryColourThenOutlinesInTheCurrentOne)
{
    OdCmEntityColor current, secondary;
    current.setColorIndex(1);
    secondary.setColorIndex(5);
    traits().setTrueColor(current);
    traits().setSecondaryTrueColor(secondary);
    traits().setDrawFlags(0x8000);
    traits().setFillType(1);
    setRenderMode(0);
    node.stops = {"polygonOut"};
    // The fixture may already have caused notices, so the test counts from here. One notice must
    // precede the fill and another the outline, or the receiver would draw with the previous
    // colour.
    const int before = context.traitsModified;
    node.polygonProc(3, kSquare, nullptr, nullptr);
    ASSERT_EQ(node.names(), (std::vector<std::string>{"polygonOut", "polylineOut"}));
    EXPECT_EQ(node.outputs[0].color, secondary);
    EXPECT_EQ(node.outputs[0].notices, before + 1);
    EXPECT_EQ(node.outputs[1].color, current);
    EXPECT_EQ(node.outputs[1].notices, before + 2);
    // A polyline does not close itself, so the first point is repeated at the end.
    EXPECT_EQ(node.outputs[1].points, (std::vector<OdGePoint3d>{kSquare[0], kSquare[1], kSquare[2], kSquare[0]}));
    EXPECT_EQ(traits().trueColor(), current);

    // Render mode 2 never takes the secondary path.
    node.outputs.clear();
    // For mode 2 with flag 0x8000 fillMode does report a secondary fill, as its table shows, yet
    // the polygon is filled once in the current colour and gets no separate outline.
    setRenderMode(2);
    node.polygonProc(3, kSquare, nullptr, nullptr);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polygonOut"});
    EXPECT_EQ(node.outputs[0].color, current);
}

TEST_F(StraightPrimitives, AnExtrudedPolylineSweepsASegmentOrAMesh)
{
    node.stops = {"meshProc"};
    const OdGeVector3d extrusion(0, 0, 2);
    // Sweeping a single point gives a segment from the point to its moved copy; there is no
    // surface to build a mesh from.
    node.polylineProc(1, kSquare, nullptr, &extrusion, 7);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineOut"});
    EXPECT_EQ(node.outputs[0].points, (std::vector<OdGePoint3d>{kSquare[0], kSquare[0] + extrusion}));

    node.outputs.clear();
    node.polylineProc(3, kSquare, nullptr, &extrusion, 7);
    const auto meshes = node.named("meshProc");
    ASSERT_EQ(meshes.size(), 1u);
    // The mesh is 3 by 2, and a point lies next to its moved copy: p0, p0 + e, p1, p1 + e. That is
    // why points[3] is the second point moved.
    EXPECT_EQ(meshes[0].ints, ints({3, 2}));
    EXPECT_EQ(meshes[0].points[3], kSquare[1] + extrusion);

    // The swept points were the vertex list only while they were drawn.
    node.stops.clear();
    node.setVertexData(4, kSquare);
    node.polylineProc(3, kSquare, nullptr, &extrusion, 7);
    EXPECT_EQ(node.currentVertexList(), kSquare);
    node.polygonProc(3, kSquare, nullptr, &extrusion);
    EXPECT_EQ(node.currentVertexList(), kSquare);

    // A zero extrusion is none: the polyline goes out with its marker.
    node.outputs.clear();
    // Swept by a zero vector, the mesh would collapse onto the line itself and the marker would be
    // lost.
    const OdGeVector3d none(0, 0, 0);
    node.polylineProc(3, kSquare, nullptr, &none, 7);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineOut"});
    EXPECT_EQ(node.outputs[0].points.size(), 3u);
    EXPECT_EQ(node.outputs[0].baseMarker, 7);
}

// Without a context there are no traits to carry a marker, so it travels as the base marker of the
// polyline. A point is drawn as a line of two equal points.
TEST(StraightPrimitivesWithoutContext, PointMarkersBecomeBaseMarkers)
{
    RecordingSimplifier node;
    const OdInt32 markers[3] = {4, 5, 6};
    node.polypointProc(3, kSquare, nullptr, nullptr, nullptr, markers);
    const auto lines = node.named("polylineOut");
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].baseMarker, markers[i]);
        EXPECT_EQ(lines[std::size_t(i)].points, (std::vector<OdGePoint3d>{kSquare[i], kSquare[i]}));
    }
}

// With a context the marker is set in the traits beside the colour, and the base marker stays at
// -1, so it is not given twice.
TEST_F(StraightPrimitives, PointMarkersGoIntoTheTraitsWithAContext)
{
    const OdInt32 markers[2] = {4, 5};
    OdCmEntityColor colors[2];
    colors[0].setColorIndex(3);
    colors[1].setColorIndex(4);
    node.polypointProc(2, kSquare, colors, nullptr, nullptr, markers);
    const auto lines = node.named("polylineOut");
    ASSERT_EQ(lines.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[std::size_t(i)].baseMarker, -1);
        EXPECT_EQ(lines[std::size_t(i)].marker, markers[i]);
        EXPECT_EQ(lines[std::size_t(i)].color, colors[i]);
        // Colour and marker both change for a point but are announced together: one notice for the
        // first point, two in total by the second.
        EXPECT_EQ(lines[std::size_t(i)].notices, i + 1);
    }
}

TEST_F(StraightPrimitives, ARowOfDotsIsOneDotPerPoint)
{
    // A count of zero draws nothing. In the row of three, the last dot is the start plus two
    // steps: (1, 0) + 2 * (0, 2) = (1, 4).
    node.rowOfDotsProc(0, kSquare[1], OdGeVector3d(1, 0, 0));
    EXPECT_TRUE(node.outputs.empty());
    node.rowOfDotsProc(3, kSquare[1], OdGeVector3d(0, 2, 0));
    const auto lines = node.named("polylineOut");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].points, (std::vector<OdGePoint3d>{OdGePoint3d(1, 4, 0), OdGePoint3d(1, 4, 0)}));
}

TEST_F(StraightPrimitives, DeviationsByTypeFromTheValuesOrTheObject)
{
    const OdGePoint3d at;
    // With nothing set, type 4 answers 0 but type 5 is refused. Once values are given, their
    // number is the limit, so type 2 fails with two values.
    EXPECT_EQ(node.deviation(4, at), 0.0);
    EXPECT_EQ(odErrorCodeOf([&] { node.deviation(5, at); }), eInvalidIndex);
    OdArray<double> two;
    two.append(0.5);
    two.append(0.25);
    node.setDeviation(two);
    EXPECT_EQ(node.deviation(0, at), 0.5);
    EXPECT_EQ(node.deviation(1, at), 0.25);
    EXPECT_EQ(odErrorCodeOf([&] { node.deviation(2, at); }), eInvalidIndex);
    // A deviation object takes precedence over the values and also answers types beyond them, such
    // as 9. Removing it brings the values back into use; the cast picks the pointer overload for
    // the null.
    node.setDeviation(&context.fixedDeviation);
    EXPECT_EQ(node.deviation(9, at), context.fixedDeviation.value);
    node.setDeviation(static_cast<const OdGiDeviation*>(nullptr));
    EXPECT_EQ(node.deviation(1, at), 0.25);
}

// A node that overrides nothing but the end of polylines.
class PolylineSink : public OdGiGeometrySimplifier {
public:
    // Copies the points, because the arrays passed down may be temporary and gone once the call
    // returns.
    void polylineOut(OdInt32 n, const OdGePoint3d* pts) override { lines.emplace_back(pts, pts + n); }
    std::vector<std::vector<OdGePoint3d>> lines;
};

// By default a polygon becomes a shell, and a shell's faces become polygons again. With neither
// end overridden, the simplifier has to break that circle itself by ending the faces as closed
// outlines.
TEST_F(StraightPrimitives, ABareSimplifierEndsAPolygonAsOutlinesInsteadOfLoopingForever)
{
    PolylineSink sink;
    sink.setDrawContext(&context);
    traits().setFillType(1);
    sink.polygonProc(4, kSquare, nullptr, nullptr);
    // The filled square was cut into two triangles, each ending as its closed outline.
    ASSERT_EQ(sink.lines.size(), 2u);
    // The square is cut as a fan from its first corner: 0, 1, 2 and then 0, 2, 3. The repeated
    // first point closes each outline.
    EXPECT_EQ(sink.lines[0], (std::vector<OdGePoint3d>{kSquare[0], kSquare[1], kSquare[2], kSquare[0]}));
    EXPECT_EQ(sink.lines[1], (std::vector<OdGePoint3d>{kSquare[0], kSquare[2], kSquare[3], kSquare[0]}));
    // Unfilled, the shell's wires outline it once.
    sink.lines.clear();
    traits().setFillType(2);
    sink.polygonProc(4, kSquare, nullptr, nullptr);
    ASSERT_EQ(sink.lines.size(), 1u);
    // Four corners and the repeated first one, in a single line.
    EXPECT_EQ(sink.lines[0].size(), 5u);
}

TEST_F(StraightPrimitives, InfiniteLinesAreDroppedAndTheOwnQueriesAnswerTheirDefaults)
{
    node.xlineProc(kSquare[0], kSquare[1]);
    node.rayProc(kSquare[0], kSquare[1]);
    EXPECT_TRUE(node.outputs.empty());
    EXPECT_FALSE(node.unusedQuery(0, 0, 0, 0));
    // 0x1FF has every bit below 0x200 set and still answers no, so none of the lower bits is
    // mistaken for the one that keeps arcs.
    EXPECT_TRUE(node.keepPolylineArcs(0x200));
    EXPECT_FALSE(node.keepPolylineArcs(0x1FF));
}

// The call expects a vertex list of four points to be set already. The lambdas capture nothing,
// which lets them convert to a plain function pointer.
struct IndexCase {
    const char* name;
    void (*call)(OdGiGeometrySimplifier&);
};
const IndexCase kIndexCases[] = {
    {"polylineOutByIndices", [](OdGiGeometrySimplifier& s) {
         const OdInt32 idx[2] = {0, 4};
         s.polylineOutByIndices(2, idx);
     }},
    {"negative index", [](OdGiGeometrySimplifier& s) {
         const OdInt32 idx[2] = {0, -1};
         s.polylineOutByIndices(2, idx);
     }},
    {"triangleOut", [](OdGiGeometrySimplifier& s) {
         const OdInt32 idx[3] = {0, 1, 4};
         s.triangleOut(idx, nullptr);
     }},
    {"facePolygonOut", [](OdGiGeometrySimplifier& s) {
         // The leading 3 is the corner count; the index under test is the 4 after it.
         const OdInt32 entry[4] = {3, 4, 1, 2};
         s.facePolygonOut(entry, nullptr, nullptr);
     }},
    {"meshFaceOut", [](OdGiGeometrySimplifier& s) {
         const OdInt32 corners[4] = {4, 1, 2, 3};
         s.meshFaceOut(corners, nullptr);
     }},
};

TEST_F(StraightPrimitives, APolygonTooLargeToNumberItsFacesIsRefusedBeforeItIsRead)
{
    const OdGeVector3d extrusion(0, 0, 1);
    // The array holds four points, so the count must be refused before a point is read. A prism of
    // n corners needs 7n + 2 list entries (30 for the square above); for 0x20000000 that is about
    // 3.76 billion, more than a 32-bit signed count can hold.
    EXPECT_EQ(odErrorCodeOf([&] { node.polygonProc(0x20000000, kSquare, nullptr, &extrusion); }), eInvalidInput);
    // The base itself: the recording node would copy the points first.
    EXPECT_EQ(odErrorCodeOf([&] { node.OdGiGeometrySimplifier::polygonOut(0x7FFFFFFF, kSquare, nullptr); }),
              eInvalidInput);
    EXPECT_TRUE(node.outputs.empty());
    // The refusal must not leave the flag set that marks a polygon being drawn, or later shells
    // would follow the curve decision.
    EXPECT_EQ(traits().drawFlags() & 0x800000u, 0u);
}

TEST_F(StraightPrimitives, AnIndexEqualToTheVertexCountIsRefused)
{
    for (const auto& c : kIndexCases) {
        SCOPED_TRACE(c.name);
        node.outputs.clear();
        // Four vertices make 3 the last valid index, so 4 is the smallest one that must fail. The
        // list is set anew for each case, and nothing may be drawn before the error.
        node.setVertexData(4, kSquare);
        EXPECT_EQ(odErrorCodeOf([&] { c.call(node); }), eInvalidIndex);
        EXPECT_TRUE(node.named("polylineOut").empty());
        EXPECT_TRUE(node.named("polygonOut").empty());
    }
}

}  // namespace
