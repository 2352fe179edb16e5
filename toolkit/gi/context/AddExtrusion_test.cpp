/*
 * Checks the node's routing and its vector replacement by sending primitives through a short chain
 * and reading what a recorder at the end received. ExtrusionChain sets the vector first and
 * connects afterwards, because the connection decides whether the entry point is wired to the node
 * or past it. The cases cover a null vector, a set vector with primitives that are dropped, a set
 * vector with curves, and a vector that arrives too late.
 */
#include "gi/context/AddExtrusion.h"

#include "ge/OdGeEllipArc3d.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

namespace {

const OdGePoint3d kExtrusionTriangle[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0)};
// One face in the shell's list form: the vertex count 3, then the vertex indices 0, 1 and 2. That
// makes the list length 4, which the shellProc calls pass.
const OdInt32 kExtrusionFaces[4] = {3, 0, 1, 2};

// entry -> AddExtrusion -> recorder, the node's vector set (or not) before connecting.
struct ExtrusionChain {
    // The vector has to be set before the two connecting calls, as the node picks its sources'
    // target while it is being connected. A null pExtrusion builds the bypassed chain.
    explicit ExtrusionChain(const OdGeVector3d* pExtrusion)
    {
        node.setExtrusion(pExtrusion);
        node.input().addSourceNode(entry);
        node.output().setDestGeometry(recorder);
    }
    OdGiConveyorGeometry& in() { return entry.geometry(); }

    OdGiConveyorEntryPoint entry;
    OdStaticRxObject<AddExtrusion> node;
    RecordingConveyorGeometry recorder;
};

TEST(AddExtrusion, InactiveNodeStepsOutOfTheChain)
{
    ExtrusionChain chain(nullptr);
    // With no vector the entry point is wired directly to the recorder, so the node never sees a
    // call.
    EXPECT_EQ(&chain.entry.destGeometry(), &chain.recorder);
    const OdGeVector3d own(0, 0, 7);
    chain.in().polygonProc(3, kExtrusionTriangle, nullptr, nullptr);
    chain.in().shellProc(3, kExtrusionTriangle, 4, kExtrusionFaces, nullptr, nullptr, nullptr);
    chain.in().polylineProc(3, kExtrusionTriangle, nullptr, &own, 5);
    ASSERT_EQ(chain.recorder.calls.size(), 3u);
    EXPECT_EQ(chain.recorder.calls[0].name, "polygonProc");
    EXPECT_EQ(chain.recorder.calls[1].name, "shellProc");
    // The polyline keeps its own extrusion (0, 0, 7), which shows that nothing replaced it on the
    // way.
    ASSERT_TRUE(chain.recorder.calls[2].extrusion.has_value());
    EXPECT_EQ(*chain.recorder.calls[2].extrusion, own);
}

TEST(AddExtrusion, ActiveNodeSwallowsEverythingButCurves)
{
    const OdGeVector3d thickness(0, 0, 2);
    ExtrusionChain chain(&thickness);
    // The cast picks the node's geometry base, the type whose address the entry point holds.
    EXPECT_EQ(&chain.entry.destGeometry(), static_cast<OdGiConveyorGeometry*>(&chain.node));
    OdGiConveyorGeometry& in = chain.in();
    in.polygonProc(3, kExtrusionTriangle, nullptr, nullptr);
    in.shellProc(3, kExtrusionTriangle, 4, kExtrusionFaces, nullptr, nullptr, nullptr);
    in.meshProc(1, 3, kExtrusionTriangle, nullptr, nullptr, nullptr);
    in.textProc(kExtrusionTriangle[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, u"ab", 2, false, nullptr, nullptr);
    in.xlineProc(kExtrusionTriangle[0], kExtrusionTriangle[1]);
    in.rayProc(kExtrusionTriangle[0], OdGeVector3d::kXAxis);
    in.polypointProc(3, kExtrusionTriangle, nullptr, nullptr, nullptr, nullptr);
    in.extentsProc(kExtrusionTriangle, false);
    // The query is answered by the node's empty geometry with 0 and is not passed on, so it too
    // leaves no trace in the recorder.
    EXPECT_EQ(in.processingKindQuery(), 0u);
    EXPECT_TRUE(chain.recorder.calls.empty());
}

TEST(AddExtrusion, CurvesLeaveWithTheNodesVector)
{
    const OdGeVector3d thickness(0, 0, 2);
    // Differs from the node's vector in each component, so a source's extrusion slipping through
    // would fail the comparison below.
    const OdGeVector3d own(1, 1, 1);
    ExtrusionChain chain(&thickness);
    OdGiConveyorGeometry& in = chain.in();
    in.polylineProc(3, kExtrusionTriangle, &OdGeVector3d::kZAxis, &own, 42);
    // A null extrusion from the source must be replaced as well. This call and the one before also
    // carry different counts and markers, to show that these survive.
    in.polylineProc(2, kExtrusionTriangle, nullptr, nullptr, -1);
    in.circleProc(kExtrusionTriangle[0], kExtrusionTriangle[1], kExtrusionTriangle[2], &own);
    in.circleProc(kExtrusionTriangle[0], 2.0, OdGeVector3d::kZAxis, nullptr);
    in.circularArcProc(kExtrusionTriangle[0], kExtrusionTriangle[1], kExtrusionTriangle[2], 2, &own);
    in.circularArcProc(kExtrusionTriangle[0], 1.0, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, 1.5, 1, nullptr);
    const OdGeEllipArc3d ellipse(kExtrusionTriangle[0], OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, 2.0, 1.0);
    in.ellipArcProc(ellipse, nullptr, 1, &own);

    const auto& calls = chain.recorder.calls;
    ASSERT_EQ(calls.size(), 7u);
    // The seven calls cover the six primitives, the polyline twice; each must carry (0, 0, 2)
    // whatever the source sent. The trace names the primitive when one fails.
    for (const auto& call : calls) {
        SCOPED_TRACE(call.name);
        ASSERT_TRUE(call.extrusion.has_value());
        EXPECT_EQ(*call.extrusion, thickness);
    }
    // The recorder lists a polyline's integers as point count, then marker: 3 and 42 here, 2 and
    // -1 for the second call.
    EXPECT_EQ(calls[0].ints, (std::vector<OdInt32>{3, 42}));
    ASSERT_TRUE(calls[0].normal.has_value());
    EXPECT_EQ(calls[1].ints, (std::vector<OdInt32>{2, -1}));
    // The recorder marks the three-point overloads with (3), which shows that each overload was
    // forwarded to its own counterpart and not to the centre and radius form.
    EXPECT_EQ(calls[2].name, "circleProc(3)");
    EXPECT_EQ(calls[3].name, "circleProc");
    EXPECT_EQ(calls[4].name, "circularArcProc(3)");
    EXPECT_EQ(calls[4].ints.back(), 2);
    EXPECT_EQ(calls[5].name, "circularArcProc");
    EXPECT_EQ(calls[5].ints.back(), 1);
    EXPECT_EQ(calls[6].name, "ellipArcProc");
    EXPECT_EQ(calls[6].ints.back(), 1);
}

// Setting the vector turns isActive true, but the entry point was already wired to the recorder
// while it was null. The polygon therefore still arrives, where an active node in the chain would
// have dropped it.
TEST(AddExtrusion, VectorSetAfterConnectingChangesNoRouting)
{
    const OdGeVector3d thickness(0, 0, 2);
    ExtrusionChain chain(nullptr);
    chain.node.setExtrusion(&thickness);
    chain.in().polygonProc(3, kExtrusionTriangle, nullptr, nullptr);
    ASSERT_EQ(chain.recorder.calls.size(), 1u);
    EXPECT_EQ(chain.recorder.calls[0].name, "polygonProc");
}

}  // namespace
