/*
 * Exercises the model section node from an entry point through to a recording sink. Each test sets
 * a section, a transform or neither, sends a polyline through the entry and compares what the sink
 * recorded. The fixture registers the class before creating the node and releases the node before
 * unregistering it. Cuts are checked in input coordinates, so they cover both the way into section
 * space and the way back.
 */
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiModelSectionImpl.h"
#include "gi/testing/ClipNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

// Two points stand for opposite corners of a rectangle, so (0, 0) and (10, 10) bound x and y to
// 0..10. Depth limits stay as the record's constructor leaves them unless a test sets them.
OdGiClipBoundaryData sectionRecord(const OdGeVector3d& normal, double x0, double y0, double x1, double y1)
{
    OdGiClipBoundaryData boundary;
    boundary.normal = normal;
    boundary.points.append(OdGePoint2d(x0, y0));
    boundary.points.append(OdGePoint2d(x1, y1));
    return boundary;
}

class ModelSection : public ClipNodeClassesFixture {
protected:
    void SetUp() override
    {
        ClipNodeClassesFixture::SetUp();
        OdGiModelSection::rxInit();
        pNode = OdGiModelSection::createObject();
        pNode->output().setDestGeometry(sink);
        context.traits().setContext(&giContext);
        pNode->setDrawContext(&context);
        pNode->input().addSourceNode(entry);
    }
    void TearDown() override
    {
        // The entry is a member that outlives the node, so it is unlinked while the node still
        // exists.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiModelSection::rxUninit();
        ClipNodeClassesFixture::TearDown();
    }
    // The cast reaches the inner transforms and the stored normal, which the tests read directly.
    OdGiModelSectionImpl& impl() { return static_cast<OdGiModelSectionImpl&>(*pNode); }
    void segment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        const OdGePoint3d pts[2] = {a, b};
        entry.geometry().polylineProc(2, pts, nullptr, nullptr, -1);
    }
    // The recorded calls are cleared at the end, so each check sees just the segment sent since
    // the previous one.
    void expectSegment(const OdGePoint3d& a, const OdGePoint3d& b)
    {
        ASSERT_EQ(sink.calls.size(), 1u);
        EXPECT_EQ(sink.last().name, "polylineProc");
        EXPECT_TRUE(sink.last().points[0].isEqualTo(a));
        EXPECT_TRUE(sink.last().points[1].isEqualTo(b));
        sink.calls.clear();
    }

    RecordingConveyorGeometry sink;
    OdGiConveyorEntryPoint entry;
    OdGiModelSectionPtr pNode;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};

TEST_F(ModelSection, NewNodeIsDisabledAndPassesGeometry)
{
    EXPECT_FALSE(pNode->isEnabled());
    // An unset node's transforms are identities and drop out of the chain, and its clipper has no
    // boundary, so the entry is joined straight to the sink.
    EXPECT_EQ(&entry.destGeometry(), &sink);
    const OdGePoint3d pts[3] = {OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0), OdGePoint3d(5, 50, 3)};
    entry.geometry().polylineProc(3, pts, nullptr, nullptr, 4);
    ASSERT_EQ(sink.calls.size(), 1u);
    EXPECT_EQ(sink.last().points, std::vector<OdGePoint3d>(pts, pts + 3));
}

TEST_F(ModelSection, SectionInTheXYPlaneCutsWithIdentityTransforms)
{
    OdGiClipBoundaryData record = sectionRecord(OdGeVector3d::kZAxis, 0, 0, 10, 10);
    pNode->setSection(&record);
    EXPECT_TRUE(pNode->isEnabled());
    EXPECT_TRUE(impl().toSectionXform().transform().isEqualTo(OdGeMatrix3d::kIdentity));
    EXPECT_TRUE(impl().fromSectionXform().transform().isEqualTo(OdGeMatrix3d::kIdentity));
    // The segment runs from x -5 to 5 at y 5. The rectangle begins at x 0, so the first point
    // moves to (0, 5, 0) and the second is kept.
    segment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    expectSegment(OdGePoint3d(0, 5, 0), OdGePoint3d(5, 5, 0));
}

TEST_F(ModelSection, ANormalWithinTheToleranceOfZCountsAsZ)
{
    // The z component is off by 1e-11, which is inside the global point tolerance. Comparing with
    // zero tolerances shows that the plane matrix was skipped and not merely close to the
    // identity.
    OdGiClipBoundaryData record = sectionRecord(OdGeVector3d(0, 0, 1 + 1e-11), 0, 0, 10, 10);
    pNode->setSection(&record);
    EXPECT_TRUE(impl().toSectionXform().transform().isEqualTo(OdGeMatrix3d::kIdentity, OdGeTol(0.0, 0.0)));
}

TEST_F(ModelSection, ASectionAcrossXCutsInItsPlaneAndGivesBackInputCoordinates)
{
    OdGiClipBoundaryData record = sectionRecord(OdGeVector3d::kXAxis, -1, -1, 1, 1);
    // Only the front limit is switched on, so the start at x -5 survives and just the far end is
    // cut.
    record.clipFront = true;
    record.frontZ = 2.0;
    pNode->setSection(&record);
    // The input's x axis is the section's z axis.
    const OdGeMatrix3d& toSection = impl().toSectionXform().transform();
    EXPECT_TRUE((toSection * OdGeVector3d::kXAxis).isEqualTo(OdGeVector3d::kZAxis));
    // A line along x is cut at x 2 by the front limit, and comes back along x.
    segment(OdGePoint3d(-5, 0, 0), OdGePoint3d(5, 0, 0));
    expectSegment(OdGePoint3d(-5, 0, 0), OdGePoint3d(2, 0, 0));
}

TEST_F(ModelSection, NullSectionOnlyReportsDisabled)
{
    OdGiClipBoundaryData record = sectionRecord(OdGeVector3d::kZAxis, 0, 0, 10, 10);
    pNode->setSection(&record);
    // A null section clears the enabled flag and nothing else. The earlier rectangle stays in the
    // clipper, and the segment is still cut at x 0.
    pNode->setSection(nullptr);
    EXPECT_FALSE(pNode->isEnabled());
    segment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    expectSegment(OdGePoint3d(0, 5, 0), OdGePoint3d(5, 5, 0));
}

TEST_F(ModelSection, TransformAloneEnablesAndPassesGeometryThrough)
{
    // With no boundary in the clipper, the translation by (7, 8, 9) is undone by its inverse, so
    // the segment leaves with the coordinates it came in with.
    pNode->setSectionTransform(OdGeMatrix3d::translation(OdGeVector3d(7, 8, 9)));
    EXPECT_TRUE(pNode->isEnabled());
    segment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    expectSegment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
}

TEST_F(ModelSection, AZeroNormalIsRefusedAndChangesNothing)
{
    OdGiClipBoundaryData first = sectionRecord(OdGeVector3d::kZAxis, 0, 0, 10, 10);
    pNode->setSection(&first);
    // The refused record has a smaller rectangle, 0..2. If any of it had been stored, the segment
    // at y 5 would no longer come out as x 0..5.
    OdGiClipBoundaryData bad = sectionRecord(OdGeVector3d(0, 0, 0), 0, 0, 2, 2);
    EXPECT_EQ(odErrorCodeOf([&] { pNode->setSection(&bad); }), eSingularMatrix);
    EXPECT_TRUE(impl().sectionNormal().isEqualTo(OdGeVector3d::kZAxis));
    segment(OdGePoint3d(-5, 5, 0), OdGePoint3d(5, 5, 0));
    expectSegment(OdGePoint3d(0, 5, 0), OdGePoint3d(5, 5, 0));
}

} // namespace
