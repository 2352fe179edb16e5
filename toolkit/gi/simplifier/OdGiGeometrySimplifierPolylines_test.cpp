/*
 * Feeds small polylines to a recording simplifier's plineProc and checks which outputs come out,
 * with their points, markers, widths and traits. A test adds vertices to the fixture's polyline,
 * sets context flags, a render mode or traits where needed, calls plineProc and reads the recorded
 * outputs by name. Outputs pile up in the recorder, so tests that draw again clear them in
 * between. Thin segments are expected as polylines, wide straight ones as shell quads, wide arcs
 * as polygon bands and thick ones as meshes.
 */
#include "ge/OdGeMatrix3d.h"
#include "ge/OdGeScale3d.h"
#include "gi/simplifier/OdGiGeometrySimplifier.h"
#include "gi/testing/SimplifierFixture.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class PolylineTessellation : public ProcSimplifierTest {
protected:
    PolylineTessellation()
    {
        // All five deviations are equal, so whichever entry is read, curves are sampled to 0.01.
        OdArray<double> values;
        for (int i = 0; i < 5; ++i)
            values.append(0.01);
        node.setDeviation(values);
        node.stops = {"polylineProc", "polygonProc", "shellProc", "meshProc", "circularArcProc", "ellipArcProc"};
    }
    // Returns copies, so a list taken from it stays valid after node.outputs is cleared.
    std::vector<RecordingSimplifier::Output> named(const char* name) const { return node.named(name); }

    // Google Test builds a new fixture for each test, so the polyline starts out afresh every
    // time.
    OdStaticRxObject<TestPolyline> pl;
};

TEST_F(PolylineTessellation, ThinOpenPolylineIsOnePolylineWithoutSegmentMarkers)
{
    pl.add(0, 0);
    pl.add(1, 0);
    pl.add(1, 1);
    pl.add(0, 1);
    node.plineProc(pl);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
    const auto& out = node.outputs[0];
    ASSERT_EQ(out.points.size(), 4u);
    EXPECT_EQ(out.points[2], OdGePoint3d(1, 1, 0));
    EXPECT_EQ(out.baseMarker, 1);
    ASSERT_TRUE(out.normal);
    EXPECT_EQ(*out.normal, OdGeVector3d(0, 0, 1));
}

TEST_F(PolylineTessellation, SegmentMarkersGiveOnePolylinePerSegment)
{
    pl.add(0, 0);
    pl.add(1, 0);
    pl.add(1, 1);
    pl.add(0, 1);
    context.flags = 0x40;
    node.plineProc(pl);
    const auto lines = named("polylineProc");
    ASSERT_EQ(lines.size(), 3u);
    // Markers count from one: segment 0, from (0, 0) to (1, 0), carries marker 1. Four vertices of
    // an open polyline give three segments.
    for (OdInt32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i].points.size(), 2u);
        EXPECT_EQ(lines[i].marker, i + 1);
    }

    // Plot generation turns the markers off.
    giContext.bPlotGeneration = true;
    node.outputs.clear();
    node.plineProc(pl);
    EXPECT_EQ(named("polylineProc").size(), 1u);
}

TEST_F(PolylineTessellation, TaperedSegmentIsAQuadWithCoincidentEndCorners)
{
    // The arguments after the point are bulge, start width and end width. This segment narrows
    // from 1 to 0.
    pl.add(0, 0, 0, 1.0, 0.0);
    pl.add(10, 0);
    pl.perVertexWidths = true;
    node.plineProc(pl);
    const auto shells = named("shellProc");
    ASSERT_EQ(shells.size(), 1u);
    const auto& p = shells[0].points;
    ASSERT_EQ(p.size(), 4u);
    // The corners run start right, start left, end left, end right, seen along the segment. Half
    // the start width puts the first two at y = -0.5 and 0.5, while the end width 0 puts both end
    // corners on the vertex.
    EXPECT_EQ(p[0], OdGePoint3d(0, -0.5, 0));
    EXPECT_EQ(p[1], OdGePoint3d(0, 0.5, 0));
    EXPECT_EQ(p[2], OdGePoint3d(10, 0, 0));
    EXPECT_EQ(p[3], OdGePoint3d(10, 0, 0));
    // The face list is one count followed by that many vertex indices. The quad keeps four corners
    // although two of them coincide.
    EXPECT_EQ(shells[0].ints, (std::vector<OdInt32>{4, 0, 1, 2, 3}));
}

TEST_F(PolylineTessellation, ConstantWidthCornerIsJoined)
{
    pl.add(0, 0);
    pl.add(10, 0);
    pl.add(10, 10);
    pl.constantWidthValue = 1.0;
    node.plineProc(pl);
    const auto shells = named("shellProc");
    ASSERT_EQ(shells.size(), 2u);
    // The first quad ends, and the second starts, at the joint corners.
    EXPECT_TRUE(shells[0].points[2].isEqualTo(OdGePoint3d(9.5, 0.5, 0)));
    // With half width 0.5, the left borders y = 0.5 and x = 9.5 meet at (9.5, 0.5), and the right
    // borders y = -0.5 and x = 10.5 meet at (10.5, -0.5).
    EXPECT_TRUE(shells[0].points[3].isEqualTo(OdGePoint3d(10.5, -0.5, 0)));
    EXPECT_TRUE(shells[1].points[0].isEqualTo(OdGePoint3d(10.5, -0.5, 0)));
    EXPECT_TRUE(shells[1].points[1].isEqualTo(OdGePoint3d(9.5, 0.5, 0)));
}

// The third vertex of a polyline whose first two are (0, 0) and (10, 0), so it alone sets the turn
// at the corner.
struct NoJointCase {
    const char* name;
    double x2, y2;
};
// The turns are 0, about 0.005 radians (0.05 over 10), and about 169 degrees for the direction
// (-10, 2).
const NoJointCase kNoJoints[] = {
    {"straight on", 20, 0},
    {"within 0.01 of straight", 20, 0.05},
    {"turning back by more than 151 degrees", 0, 2},
};

TEST_F(PolylineTessellation, NearlyStraightAndSharplyTurningBackSegmentsAreNotJoined)
{
    for (const auto& c : kNoJoints) {
        SCOPED_TRACE(c.name);
        pl.vertices.clear();
        pl.add(0, 0);
        pl.add(10, 0);
        pl.add(c.x2, c.y2);
        pl.constantWidthValue = 1.0;
        node.outputs.clear();
        node.plineProc(pl);
        const auto shells = named("shellProc");
        ASSERT_EQ(shells.size(), 2u);
        // Without a joint the first quad ends square to its own direction, half the width to
        // either side of (10, 0).
        EXPECT_EQ(shells[0].points[2], OdGePoint3d(10, 0.5, 0));
        EXPECT_EQ(shells[0].points[3], OdGePoint3d(10, -0.5, 0));
    }
}

TEST_F(PolylineTessellation, WideArcIsLimitedToItsDiameter)
{
    // A half circle of radius 5 about (5, 0), 30 wide: drawn 10 wide, so the
    // inner edge runs through the centre.
    pl.add(0, 0, 1.0);
    pl.add(10, 0);
    pl.constantWidthValue = 30.0;
    node.plineProc(pl);
    const auto quads = named("polygonProc");
    ASSERT_GT(quads.size(), 2u);
    for (const auto& q : quads) {
        ASSERT_EQ(q.points.size(), 4u);
        for (const auto& p : q.points) {
            // The band reaches from radius 5 - 5 = 0 to 5 + 5 = 10, so a corner lies at the centre
            // or 10 away from it.
            const double d = (p - OdGePoint3d(5, 0, 0)).length();
            EXPECT_TRUE(d < 1e-9 || std::fabs(d - 10.0) < 1e-9) << d;
        }
    }
}

TEST_F(PolylineTessellation, KeptArcsReachTheArcOutputs)
{
    context.flags = 0x200;
    pl.add(0, 0, 1.0);
    pl.add(10, 0);
    node.plineProc(pl);
    const auto arcs = named("circularArcProc");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0].ints, std::vector<OdInt32>{0});
    EXPECT_TRUE(arcs[0].points[0].isEqualTo(OdGePoint3d(5, 0, 0)));
    EXPECT_NEAR(node.arcRadius, 5.0, 1e-9);
    // Bulge is the tangent of a quarter of the sweep, so 1.0 means 4 * atan(1) = pi. The sign
    // depends on the direction of the arc, hence the absolute value.
    EXPECT_NEAR(std::fabs(node.arcSweep), 3.141592653589793, 1e-9);

    node.outputs.clear();
    // Stretching only x turns the circle into an ellipse, which the circular output cannot
    // express.
    const OdGeMatrix3d stretch = OdGeMatrix3d::scaling(OdGeScale3d(2, 1, 1));
    node.plineProc(pl, &stretch);
    EXPECT_EQ(named("circularArcProc").size(), 0u);
    EXPECT_EQ(named("ellipArcProc").size(), 1u);
}

TEST_F(PolylineTessellation, ConstantWidthArcIsOfferedToWideArcOutFirst)
{
    context.flags = 0x200;
    pl.add(0, 0, 1.0);
    pl.add(10, 0);
    pl.constantWidthValue = 2.0;
    node.wideArcAnswer = true;
    node.plineProc(pl);
    EXPECT_EQ(named("wideArcOut").size(), 1u);
    EXPECT_EQ(named("polygonProc").size(), 0u);
    ASSERT_EQ(node.wideArcWidths.size(), 1u);
    EXPECT_EQ(node.wideArcWidths[0], 2.0);

    // Refused: the band is drawn.
    node.outputs.clear();
    node.wideArcAnswer = false;
    const OdGeMatrix3d twice = OdGeMatrix3d::scaling(2.0);
    node.plineProc(pl, &twice);
    // The offered width is scaled with the polyline: 2.0 * 2 = 4.0. The list of widths was not
    // cleared, so the new one is its last.
    EXPECT_EQ(node.wideArcWidths.back(), 4.0);
    EXPECT_GT(named("polygonProc").size(), 1u);
}

TEST_F(PolylineTessellation, ThickPolylineInShadedModeGivesStripsCarryingSegmentMarkers)
{
    setRenderMode(3);
    context.flags = 0x40;
    pl.add(0, 0);
    pl.add(1, 0);
    pl.add(1, 1);
    pl.thicknessValue = 2.0;
    node.plineProc(pl);
    const auto meshes = named("meshProc");
    ASSERT_EQ(meshes.size(), 1u);
    // Three rows of two points: a row holds a vertex and its copy raised by the thickness 2. The
    // two cells between the rows are the two segments.
    EXPECT_EQ(meshes[0].ints, (std::vector<OdInt32>{3, 2}));
    EXPECT_EQ(meshes[0].points[1], OdGePoint3d(0, 0, 2));
    EXPECT_EQ(meshes[0].faceMarkers, (std::vector<OdInt32>{1, 2}));
}

TEST_F(PolylineTessellation, SingleVertexIsAOnePointPolylineAndTheTraitsAreUntouched)
{
    pl.add(3, 4);
    pl.elevationValue = 5.0;
    traits().setFillType(1);
    // Read after the fill type is set, so the comparison at the end covers plineProc alone.
    const int notices = context.traitsModified;
    node.plineProc(pl);
    ASSERT_EQ(node.names(), std::vector<std::string>{"polylineProc"});
    EXPECT_EQ(node.outputs[0].points, std::vector<OdGePoint3d>{OdGePoint3d(3, 4, 5)});
    EXPECT_EQ(node.outputs[0].fillType, 1);
    EXPECT_EQ(context.traitsModified, notices);
}

TEST_F(PolylineTessellation, AbortStopsThePolylineAndRestoresTheTraits)
{
    context.flags = 0x40;
    pl.add(0, 0);
    pl.add(1, 0);
    pl.add(1, 1);
    pl.add(0, 1);
    traits().setFillType(1);
    traits().setLineWeight(30);
    const OdGeVector3d plane(0, 0, 1);
    traits().setFillPlane(&plane);
    // The abort comes after the first of three segments. The traits must be restored on this early
    // way out as well.
    node.abortAt = 1;
    node.plineProc(pl);
    EXPECT_EQ(named("polylineProc").size(), 1u);
    EXPECT_EQ(traits().fillType(), 1);
    EXPECT_EQ(traits().lineWeight(), 30);
    OdGeVector3d kept;
    EXPECT_TRUE(traits().fillPlane(kept));
}

TEST_F(PolylineTessellation, ThinSegmentsDrawUnfilledAndTheFillComesBack)
{
    traits().setFillType(1);
    const OdGeVector3d plane(0, 0, 1);
    traits().setFillPlane(&plane);
    // The first segment has no width and the second is 1 wide, so one call passes through both the
    // unfilled and the filled state.
    pl.add(0, 0);
    pl.add(10, 0, 0, 1.0, 1.0);
    pl.add(20, 0);
    pl.perVertexWidths = true;
    node.plineProc(pl);
    ASSERT_EQ(node.names(), (std::vector<std::string>{"polylineProc", "shellProc"}));
    EXPECT_EQ(node.outputs[0].fillType, 2);
    EXPECT_FALSE(node.outputs[0].hasFillPlane);
    EXPECT_EQ(node.outputs[1].fillType, 1);
    EXPECT_TRUE(node.outputs[1].hasFillPlane);
    EXPECT_EQ(traits().fillType(), 1);
}

TEST_F(PolylineTessellation, SegmentRangeNeverReadsPastThePolyline)
{
    pl.add(0, 0);
    pl.add(1, 0);
    pl.add(1, 1);
    pl.add(0, 1);
    // The last two numbers are the first segment and the one to stop before. An end of 50 is cut
    // to the three segments there are, so segment 2 is the highest that may be read.
    node.plineProc(pl, nullptr, 0, 50);
    ASSERT_EQ(named("polylineProc").size(), 1u);
    EXPECT_EQ(named("polylineProc")[0].points.size(), 4u);
    EXPECT_LE(pl.highestSegmentRead, 2);

    node.outputs.clear();
    // A start beyond the last segment gives no output at all.
    node.plineProc(pl, nullptr, 7, 0);
    EXPECT_TRUE(node.outputs.empty());

    node.outputs.clear();
    // From 1 up to but not including 2 is segment 1 alone, hence two points.
    node.plineProc(pl, nullptr, 1, 2);
    ASSERT_EQ(named("polylineProc").size(), 1u);
    EXPECT_EQ(named("polylineProc")[0].points,
              (std::vector<OdGePoint3d>{OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}));
}

TEST_F(PolylineTessellation, DegenerateWideArcsAreDrawnThin)
{
    // Radius 0: both ends coincide, so the segment is a point; a tiny arc sampled
    // to few points is still no division by zero.
    pl.add(0, 0, 1.0);
    pl.add(1e-12, 0);
    pl.constantWidthValue = 1.0;
    // A floating-point division by zero gives infinity or NaN, not an exception, so the error code
    // is not enough and the coordinates are tested too.
    EXPECT_EQ(odErrorCodeOf([&] { node.plineProc(pl); }), eOk);
    for (const auto& o : node.outputs)
        for (const auto& p : o.points)
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

} // namespace
