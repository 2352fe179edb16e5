/*
 * Checks a node that feeds two outputs: which destination its source is given as the outputs are
 * set and emptied, and what each branch receives while both are connected. The fixture links an
 * entry point to a new node; a test then connects the branches, sends primitives into the entry
 * point and reads what the recorders kept. Both recorders write the polylines they get into one
 * journal, so the order of the branches can be compared too. The text and curve tests also hand
 * the node a draw context.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeKnotArray.h"
#include "ge/OdGeNurbCurve3d.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorEmbranchment.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestDrawContext.h"
#include "gi/testing/TestGiContext.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

namespace {

// Records into a shared journal which branch saw what.
class BranchRecorder : public RecordingConveyorGeometry {
public:
    // Neither the name nor the journal is copied, so both must outlive the recorder.
    BranchRecorder(const char* name, std::vector<std::string>& journal) : m_name(name), m_journal(journal) {}
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        m_journal.push_back(m_name);
        // Kept for comparing addresses only; the caller's array need not exist after the call.
        lastPoints = pts;
        RecordingConveyorGeometry::polylineProc(n, pts, pNormal, pExtrusion, marker);
    }
    void boundaryInfoProc(const OdGeBoundBlock3d& block, OdUInt32& flags) override
    {
        // The bits go in before the base records the call, so the recorded flags include this
        // branch's own.
        flags |= bits;
        RecordingConveyorGeometry::boundaryInfoProc(block, flags);
    }
    const OdGePoint3d* lastPoints = nullptr;
    OdUInt32 bits = 0;

private:
    const char* m_name;
    std::vector<std::string>& m_journal;
};

class Embranchment : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        // Creation goes through the registered class, so this must come before createObject.
        OdGiConveyorEmbranchment::rxInit();
        pNode = OdGiConveyorEmbranchment::createObject();
        pNode->input().addSourceNode(entry);
        context.traits().setContext(&giContext);
        OdArray<double> deviations;
        // All five entries are equal, so the tolerance is 0.01 whichever of them the node reads.
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        pNode->setDeviation(deviations);
    }
    void TearDown() override
    {
        // The node's destructor does not unlink its sources, so the entry point is taken off
        // before the reference is dropped. The class is unregistered only once the node is gone.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiConveyorEmbranchment::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    void connectBoth()
    {
        pNode->output().setDestGeometry(mainBranch);
        pNode->secondOutput().setDestGeometry(secondBranch);
    }
    OdGiConveyorGeometry& in() { return entry.geometry(); }

    // Declared ahead of the recorders that refer to it, so it is built before them and destroyed
    // after them.
    std::vector<std::string> journal;
    BranchRecorder mainBranch{"main", journal};
    BranchRecorder secondBranch{"second", journal};
    OdGiConveyorEntryPoint entry;
    OdGiConveyorEmbranchmentPtr pNode;
    OdStaticRxObject<TestGiContext> giContext;
    TestDrawContext context;
};

TEST_F(Embranchment, OneConnectedBranchTakesTheSourcesDirectly)
{
    pNode->output().setDestGeometry(mainBranch);
    EXPECT_EQ(&entry.destGeometry(), &mainBranch);
    pNode->output().setDestGeometry(odgiEmptyGeometry());
    pNode->secondOutput().setDestGeometry(secondBranch);
    EXPECT_EQ(&entry.destGeometry(), &secondBranch);
    pNode->output().setDestGeometry(mainBranch);
    // With two real destinations the source may be linked to neither branch directly, or the other
    // one would miss the calls.
    EXPECT_NE(&entry.destGeometry(), &mainBranch);
    EXPECT_NE(&entry.destGeometry(), &secondBranch);
    // Emptying the main output routes to the second.
    pNode->output().setDestGeometry(odgiEmptyGeometry());
    EXPECT_EQ(&entry.destGeometry(), &secondBranch);
}

TEST_F(Embranchment, BothBranchesGetTheSameArrayMainFirst)
{
    connectBoth();
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)};
    in().polylineProc(2, pts, nullptr, nullptr, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"main", "second"}));
    // Equal addresses show that the points are handed on without a copy for either branch.
    EXPECT_EQ(mainBranch.lastPoints, pts);
    EXPECT_EQ(secondBranch.lastPoints, pts);
}

TEST_F(Embranchment, QueriesAreAnsweredHereAndBoundaryBitsCollectInOneWord)
{
    connectBoth();
    mainBranch.processingKind = 3;
    secondBranch.processingKind = 4;
    // The kinds 3 and 4 set on the branches must not show in the answer.
    EXPECT_EQ(in().processingKindQuery(), 0u);
    mainBranch.bits = 0x8;
    secondBranch.bits = 0x10;
    OdUInt32 flags = 1;
    in().boundaryInfoProc(OdGeBoundBlock3d(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1)), flags);
    // One word passes through both branches: 1 | 0x8 gives 0x9 after the main one, and | 0x10
    // gives 0x19 in the second.
    EXPECT_EQ(flags, 0x19u);
    EXPECT_EQ(secondBranch.last().flags, 0x19u);
}

TEST_F(Embranchment, TextIsMeasuredOnceForBothBranches)
{
    connectBoth();
    pNode->setDrawContext(&context);
    giContext.bFixedTextBoxes = true;
    giContext.textMin = OdGePoint3d(0.1, 0.1, 0);
    giContext.textMax = OdGePoint3d(0.9, 0.6, 0);
    giContext.textEnd = OdGePoint3d(1.2, 0, 0);
    in().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, true, nullptr,
                  nullptr);
    // Two branches but one measurement: both are served from the same result.
    EXPECT_EQ(giContext.textsMeasured, 1);
    EXPECT_EQ(giContext.lastFlags, 4u);
    ASSERT_EQ(mainBranch.calls.size(), 1u);
    EXPECT_EQ(mainBranch.last().name, "textProcEx");
    EXPECT_EQ(secondBranch.last().name, "textProcEx");

    // Quick text: the second box becomes the first.
    giContext.bQuickText = true;
    mainBranch.calls.clear();
    // Copies the boxes during the call, as the caller's array lives no longer than that. pBoxes
    // must not be null here.
    struct BoxPeek : RecordingConveyorGeometry {
        void textProcEx(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdChar*, OdInt32, bool,
                        const OdGiTextStyleData*, const OdGeVector3d*, const OdGeExtents3d* pBoxes) override
        {
            first = pBoxes[0];
            second = pBoxes[1];
        }
        OdGeExtents3d first, second;
    } peek;
    pNode->secondOutput().setDestGeometry(peek);
    in().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"ab", 2, false, nullptr,
                  nullptr);
    EXPECT_EQ(peek.second.minPoint(), peek.first.minPoint());
    EXPECT_EQ(peek.second.maxPoint(), peek.first.maxPoint());
}

TEST_F(Embranchment, EmptyTextReachesBothAsPlainText)
{
    connectBoth();
    pNode->setDrawContext(&context);
    giContext.bFixedTextBoxes = true;
    // Equal corners give the measured box no size, to go with the empty string.
    giContext.textMax = giContext.textMin;
    in().textProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), u"", 0, false, nullptr,
                  nullptr);
    ASSERT_EQ(mainBranch.calls.size(), 1u);
    EXPECT_EQ(mainBranch.last().name, "textProc");
    EXPECT_EQ(secondBranch.last().name, "textProc");
}

TEST_F(Embranchment, NurbsIsSampledOnceWhenTheContextAsks)
{
    connectBoth();
    context.flags = 0x20;
    pNode->setDrawContext(&context);
    // A curve of degree 1 with 2 control points needs 2 + 1 + 1 = 4 knots.
    const double knotValues[4] = {0, 0, 1, 1};
    OdGeKnotArray knots;
    knots.set(4, knotValues, 1e-9);
    OdArray<OdGePoint3d> cps;
    cps.append(OdGePoint3d(0, 0, 0));
    cps.append(OdGePoint3d(1, 1, 0));
    in().nurbsProc(OdGeNurbCurve3d(1, knots, cps, OdArray<double>(), false));
    // Only polylineProc writes to the journal, so both names in it mean that the curve arrived as
    // a polyline. The equal addresses below show one array of samples serving both branches.
    EXPECT_EQ(journal, (std::vector<std::string>{"main", "second"}));
    EXPECT_EQ(mainBranch.lastPoints, secondBranch.lastPoints);
}

} // namespace
