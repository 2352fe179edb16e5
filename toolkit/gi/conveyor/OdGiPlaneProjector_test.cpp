/*
 * Tests both projectors between an entry point and a recording geometry. One fixture template
 * builds the chain for either node type, and each test enables the node itself, since a new
 * projector is bypassed. The expected values cover the three outcomes of a projection: shapes that
 * keep their kind, circles and arcs that turn into ellipses, and degenerate ones that fall back to
 * points and polylines. The plane tests repeat the basics with another direction and with the
 * defaults.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGePlane.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiPlaneProjector.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

namespace {

// Both classes are registered for either node type, so the setup does not depend on TProjector.
template <class TProjector>
class ProjectorChain : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        OdGiPlaneProjector::rxInit();
        OdGiXYProjector::rxInit();
        pNode = TProjector::createObject();
        pNode->input().addSourceNode(entry);
        pNode->output().setDestGeometry(recorder);
    }
    void TearDown() override
    {
        // The entry outlives the node and must be unlinked first; the node then goes before the
        // classes are unregistered, in the reverse order of SetUp.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiXYProjector::rxUninit();
        OdGiPlaneProjector::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    OdGiConveyorGeometry& in() { return entry.geometry(); }

    OdGiConveyorEntryPoint entry;
    RecordingConveyorGeometry recorder;
    OdSmartPtr<TProjector> pNode;
};

using XYProjection = ProjectorChain<OdGiXYProjector>;
using PlaneProjection = ProjectorChain<OdGiPlaneProjector>;

const OdGePoint3d kLine[2] = {OdGePoint3d(1, 2, 3), OdGePoint3d(4, 5, 6)};

TEST_F(XYProjection, NewProjectorPassesThroughUntilEnabled)
{
    EXPECT_FALSE(pNode->isEnabled());
    // Linked past the node: the entry's destination is the recorder itself.
    EXPECT_EQ(&entry.destGeometry(), &recorder);
    in().polylineProc(2, kLine, nullptr, nullptr, 7);
    pNode->enable();
    EXPECT_TRUE(pNode->isEnabled());
    const OdGeVector3d normal(0, 1, 1);
    in().polylineProc(2, kLine, &normal, nullptr, 7);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].points[0], kLine[0]);
    EXPECT_EQ(recorder.calls[1].points, (std::vector<OdGePoint3d>{OdGePoint3d(1, 2, 0), OdGePoint3d(4, 5, 0)}));
    // A normal was given in the second call, yet polylines are sent on without one.
    EXPECT_FALSE(recorder.calls[1].normal);
    EXPECT_EQ(recorder.calls[1].ints, (std::vector<OdInt32>{2, 7}));
    pNode->disable();
    EXPECT_EQ(&entry.destGeometry(), &recorder);
}

TEST_F(XYProjection, FaceOnCircleStaysACircle)
{
    pNode->enable();
    // The normal is parallel to the direction of projection, so the radius stays true and only the
    // centre loses its z.
    in().circleProc(OdGePoint3d(1, 2, 3), 1.0, OdGeVector3d(0, 0, -1), nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    EXPECT_EQ(c.name, "circleProc");
    EXPECT_EQ(c.points[0], OdGePoint3d(1, 2, 0));
    EXPECT_EQ(c.numbers[0], 1.0);
    ASSERT_TRUE(c.normal);
    // The side is kept: a normal pointing down is not turned up.
    EXPECT_EQ(*c.normal, OdGeVector3d(0, 0, -1));
}

TEST_F(XYProjection, EdgeOnCircleIsItsProjectedEllipse)
{
    pNode->enable();
    // This circle stands in the YZ plane, so its projection is flat: it covers y from -1 to 1 with
    // x and z at 0.
    in().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(1, 0, 0), nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    ASSERT_EQ(c.name, "ellipArcProc");
    EXPECT_EQ(c.ints, std::vector<OdInt32>{2});
    ASSERT_EQ(c.points.size(), 2u);
    // Both end points are the same point of the ellipse, which marks it as closed.
    EXPECT_EQ(c.points[0], c.points[1]);
    EXPECT_NEAR(c.points[0].x, 0.0, 1e-12);
    EXPECT_NEAR(c.points[0].z, 0.0, 1e-12);
    ASSERT_TRUE(c.ellipse);
    EXPECT_TRUE(c.ellipse->center.isEqualTo(OdGePoint3d(0, 0, 0)));
}

TEST_F(XYProjection, DegenerateCirclesAndArcsBecomePointsAndPolylines)
{
    pNode->enable();
    // The normal must not be parallel to the direction here, or the circle would go out as a
    // circle of radius 0.
    in().circleProc(OdGePoint3d(1, 1, 1), 0.0, OdGeVector3d(1, 0, 0), nullptr);
    // Three points on one line have no circle through them, which leads the next three calls into
    // their fallbacks.
    const OdGePoint3d a(0, 0, 1), b(1, 1, 1), d(2, 2, 1);
    in().circleProc(a, b, d, nullptr);
    in().circularArcProc(a, b, d, 1, nullptr);
    in().circularArcProc(a, b, d, 0, nullptr);
    ASSERT_EQ(recorder.calls.size(), 4u);
    EXPECT_EQ(recorder.calls[0].name, "polylineProc");
    EXPECT_EQ(recorder.calls[0].points, std::vector<OdGePoint3d>{OdGePoint3d(1, 1, 0)});
    EXPECT_EQ(recorder.calls[1].name, "polylineProc");
    EXPECT_EQ(recorder.calls[1].points.size(), 3u);
    // The arc type decides the fallback: 1 gives a polygon, 0 an open polyline.
    EXPECT_EQ(recorder.calls[2].name, "polygonProc");
    EXPECT_EQ(recorder.calls[2].points.size(), 3u);
    EXPECT_EQ(recorder.calls[3].name, "polylineProc");
    EXPECT_EQ(recorder.calls[3].points[2], OdGePoint3d(2, 2, 0));
}

TEST_F(XYProjection, ArcThroughThreePointsKeepsItsProjectedEnds)
{
    pNode->enable();
    // The middle point is higher than the ends, so the arc is tilted and must become an ellipse.
    in().circularArcProc(OdGePoint3d(1, 0, 5), OdGePoint3d(0, 1, 6), OdGePoint3d(-1, 0, 5), 0, nullptr);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    ASSERT_EQ(c.name, "ellipArcProc");
    // Compared exactly, since the ends are the given points with z dropped and are not evaluated
    // on the ellipse.
    EXPECT_EQ(c.points, (std::vector<OdGePoint3d>{OdGePoint3d(1, 0, 0), OdGePoint3d(-1, 0, 0)}));
}

TEST_F(XYProjection, ExtrusionIsDroppedOnlyWhenItProjectsToExactlyZero)
{
    pNode->enable();
    // The first projects to (0, 0, 0) and is dropped. The second leaves x = 1e-12, which is tiny
    // but not zero, so it has to arrive: the test for zero uses no tolerance.
    const OdGeVector3d up(0, 0, 5), leaning(1e-12, 0, 5);
    in().polylineProc(2, kLine, nullptr, &up, -1);
    in().polylineProc(2, kLine, nullptr, &leaning, -1);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_FALSE(recorder.calls[0].extrusion);
    ASSERT_TRUE(recorder.calls[1].extrusion);
    EXPECT_EQ(recorder.calls[1].extrusion->x, 1e-12);
    EXPECT_EQ(recorder.calls[1].extrusion->z, 0.0);
}

TEST_F(XYProjection, BoundaryInfoGetsAllTransformBits)
{
    pNode->enable();
    // A bit outside the added ones, to show that earlier flags survive: 0x10 | 0x7 = 0x17.
    OdUInt32 flags = 0x10;
    in().boundaryInfoProc(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), flags);
    EXPECT_EQ(flags, 0x17u);
    ASSERT_EQ(recorder.calls.size(), 1u);
    // The recorder sees the bits as well, so they are set before the call is passed on.
    EXPECT_EQ(recorder.last().flags, 0x17u);
}

TEST_F(XYProjection, ExtentsNotFollowingTransformsPassUnchanged)
{
    pNode->enable();
    const OdGePoint3d box[2] = {OdGePoint3d(0, 0, 3), OdGePoint3d(1, 1, 4)};
    // With false the box keeps z from 3 to 4; with true both corners drop to z = 0.
    in().extentsProc(box, false);
    in().extentsProc(box, true);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].points, (std::vector<OdGePoint3d>{box[0], box[1]}));
    EXPECT_FALSE(recorder.calls[0].flag);
    EXPECT_EQ(recorder.calls[1].points[0].z, 0.0);
    EXPECT_EQ(recorder.calls[1].points[1].z, 0.0);
    EXPECT_TRUE(recorder.calls[1].flag);
}

TEST_F(XYProjection, LightweightPolylineKeepsItsObjectAndGetsTheProjection)
{
    pNode->enable();
    OdStaticRxObject<TestPolyline> pl;
    pl.add(0, 0);
    pl.add(1, 0);
    const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(0, 0, 7));
    in().plineProc(pl, &shift, 0, 1);
    ASSERT_EQ(recorder.calls.size(), 1u);
    const auto& c = recorder.last();
    // The polyline is not copied; the projection travels in the matrix beside it.
    EXPECT_EQ(c.object, &pl);
    ASSERT_TRUE(c.xfm);
    // The caller's shift acts first and the projection second: (1, 2, 3) goes to (1, 2, 10) and
    // then to (1, 2, 0). In the other order z would end as 7.
    EXPECT_EQ(*c.xfm * OdGePoint3d(1, 2, 3), OdGePoint3d(1, 2, 0));
    EXPECT_EQ(c.ints, (std::vector<OdInt32>{0, 1}));
}

TEST_F(PlaneProjection, ProjectsOntoThePlaneAndTurnsNormalsIntoItsNormal)
{
    pNode->setProjectionPlane(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0)));
    EXPECT_EQ(pNode->projectionDirection(), OdGeVector3d(1, 0, 0));
    pNode->enable();
    const OdGePoint3d point(3, 4, 5);
    in().polylineProc(1, &point, nullptr, nullptr, -1);
    const OdGePoint3d tri[3] = {OdGePoint3d(1, 0, 0), OdGePoint3d(2, 1, 0), OdGePoint3d(3, 0, 1)};
    const OdInt32 faces[4] = {3, 0, 1, 2};
    // Points against the direction and is not of unit length: the dot product is -2, so the
    // negated plane normal (-1, 0, 0) is expected.
    const OdGeVector3d normal(-2, 0, 0);
    OdGiFaceData faceData;
    faceData.normals = &normal;
    // The face list holds a single triangle, so the recorder is told to expect one face normal.
    recorder.expectedFaceNormals = 1;
    in().shellProc(3, tri, 4, faces, nullptr, &faceData, nullptr);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].points[0], OdGePoint3d(0, 4, 5));
    ASSERT_EQ(recorder.calls[1].faceNormals.size(), 1u);
    EXPECT_EQ(recorder.calls[1].faceNormals[0], OdGeVector3d(-1, 0, 0));
    EXPECT_EQ(recorder.calls[1].points[2], OdGePoint3d(0, 0, 1));
}

TEST_F(PlaneProjection, StartsOnTheXYPlane)
{
    // No plane is set in this test, so it pins down the defaults of the direction and the plane.
    EXPECT_EQ(pNode->projectionDirection(), OdGeVector3d(0, 0, 1));
    pNode->enable();
    in().rayProc(OdGePoint3d(1, 1, 1), OdGeVector3d(1, 2, 3));
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.last().points[0], OdGePoint3d(1, 1, 0));
    // The direction loses its z part but is not scaled back to its old length.
    EXPECT_EQ(recorder.last().vectors[0], OdGeVector3d(1, 2, 0));
}

} // namespace
