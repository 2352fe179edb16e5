/*
 * Checks the accumulator through its public interface, drawing into geometry() and reading back
 * the extents and the heaviest lineweight. The fixture registers the classes and gives each test a
 * fresh node with a context and tracking switched on. Its helpers draw one line or one text with
 * known coordinates, and the tests vary the lineweight, the text style, the tracking pointer, the
 * node connections and the class registration.
 */
#include "gs/cache/OdGsExtAccum.h"

#include "ge/OdGeExtents3d.h"
#include "gi/testing/TestDrawContext.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

class ExtAccumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Base classes come first, since each registration refers to its parent's descriptor;
        // TearDown goes the opposite way.
        OdGiConveyorNode::rxInit();
        OdGiExtAccum::rxInit();
        OdGsExtAccum::rxInit();
        pNode = OdGsExtAccum::createObject();
        pNode->setDrawContext(&context);
        pNode->setLineweightTracking(&tracker);
    }
    void TearDown() override
    {
        // The node goes before its classes are unregistered.
        pNode.release();
        OdGsExtAccum::rxUninit();
        OdGiExtAccum::rxUninit();
        OdGiConveyorNode::rxUninit();
    }

    void drawLineWith(OdInt32 lineweight)
    {
        // The lineweight must be set before the draw call, because the node reads the traits
        // during it.
        context.traits().setLineWeight(lineweight);
        const OdGePoint3d points[] = {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 4, 0)};
        pNode->geometry().polylineProc(2, points, nullptr, nullptr, -1);
    }
    // Leaves the traits alone, so the caller sets the lineweight first; the style then decides
    // whether it counts.
    void drawTextWith(const OdGiTextStyleData& style)
    {
        const OdGeExtents3d boxes[2] = {OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0)),
                                        OdGeExtents3d(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 1, 0))};
        pNode->geometry().textProcEx(OdGePoint3d(10, 10, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, u"ab", 2,
                                     false, &style, nullptr, boxes);
    }

    FakeSystemServices services;  // text styles look for font services
    TestDrawContext context;
    // Only the address is used, as a non-null value that switches tracking on.
    int tracker = 0;
    OdGsExtAccumPtr pNode;
};

TEST_F(ExtAccumTest, KeepsTheHeaviestLineweightUntilReset)
{
    drawLineWith(35);
    EXPECT_EQ(pNode->maxLineweight(), 35);
    drawLineWith(211);
    EXPECT_EQ(pNode->maxLineweightIndex(), 23u);
    EXPECT_EQ(pNode->maxLineweight(), 211);
    // A lighter line after the heaviest one must not lower the result.
    drawLineWith(50);
    EXPECT_EQ(pNode->maxLineweight(), 211);
    OdGeExtents3d extents;
    ASSERT_TRUE(pNode->getExtents(extents));
    EXPECT_EQ(extents.maxPoint(), OdGePoint3d(3, 4, 0));
    pNode->resetExtents(OdGeExtents3d());
    EXPECT_EQ(pNode->maxLineweight(), 0);
    EXPECT_FALSE(pNode->getExtents(extents));
}

TEST_F(ExtAccumTest, LineweightsWithoutWidthAndUntrackedDrawingChangeNothing)
{
    // Starting from 9 rather than 0 shows that the values below neither raise the maximum nor
    // clear it.
    drawLineWith(9);
    for (OdInt32 none : {0, -1, -2, -3, 24}) {
        SCOPED_TRACE(none);
        drawLineWith(none);
        EXPECT_EQ(pNode->maxLineweight(), 9);
    }
    // Needed before the untracked line: the 9 from above would otherwise remain and hide whether
    // 211 was ignored.
    pNode->resetExtents(OdGeExtents3d());
    pNode->setLineweightTracking(nullptr);
    drawLineWith(211);
    EXPECT_EQ(pNode->maxLineweight(), 0);
    OdGeExtents3d extents;
    EXPECT_TRUE(pNode->getExtents(extents));  // still measured
}

TEST_F(ExtAccumTest, OnlyTextOfAFileFontStyleAndGeometryWithWidthRaiseTheMaximum)
{
    // Set once for all the calls below, so any call that tracked would lift the maximum to 100.
    context.traits().setLineWeight(100);
    OdGiConveyorGeometry& geometry = pNode->geometry();
    geometry.xlineProc(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    geometry.rayProc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 1, 0));
    geometry.rasterImageProc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, nullptr, 0, false,
                             50, 50, 0);
    geometry.metafileProc(OdGePoint3d(), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, nullptr, false, false);
    OdGiTextStyleData typeface;
    typeface.setFont(u"Plain", false, false, 0, 0);
    drawTextWith(typeface);
    // The calls expected not to count come first, because the maximum can only grow until a reset.
    EXPECT_EQ(pNode->maxLineweight(), 0);
    OdGiTextStyleData fileFont;
    // A font file name gives the style the flag that trackText looks for, so the same text now
    // counts.
    fileFont.setFontName(u"plain.shx");
    drawTextWith(fileFont);
    EXPECT_EQ(pNode->maxLineweight(), 100);
}

TEST_F(ExtAccumTest, SourcesFeedTheNodeAndTheDestinationIsOnlyKept)
{
    OdGiConveyorNodePtr pOther = OdGsExtAccum::createObject();
    pNode->input().addSourceNode(pOther->output());
    // The source draws into the node itself, and setting the node's own destination afterwards
    // does not redirect it.
    EXPECT_EQ(&pOther->output().destGeometry(), &pNode->geometry());
    OdGiEmptyGeometry sink;
    pNode->output().setDestGeometry(sink);
    EXPECT_EQ(&pNode->output().destGeometry(), &sink);
    EXPECT_EQ(&pOther->output().destGeometry(), &pNode->geometry());

    OdGsExtAccumPtr pStranger = OdGsExtAccum::createObject();
    // Removing an unknown source changes nothing: the count stays at 1 and the stranger keeps its
    // empty destination.
    pNode->input().removeSourceNode(pStranger->output());  // never added
    EXPECT_EQ(pNode->numSources(), 1u);
    EXPECT_EQ(&pStranger->output().destGeometry(), g_pEmptyGeometry);
    pNode->input().removeSourceNode(pOther->output());
    EXPECT_EQ(pNode->numSources(), 0u);
    EXPECT_EQ(&pOther->output().destGeometry(), g_pEmptyGeometry);
}

TEST_F(ExtAccumTest, NeedsTheConveyorsAccumulatorRegistered)
{
    EXPECT_EQ(pNode->rxClass(), OdGsExtAccum::desc());
    EXPECT_FALSE(OdGiExtAccum::cast(pNode.get()).isNull());
    OdGsExtAccum::rxUninit();
    OdGiExtAccum::rxUninit();
    // The constructor creates the inner accumulator, which fails while OdGiExtAccum is
    // unregistered.
    EXPECT_EQ(odErrorCodeOf([] { OdRxObjectImpl<OdGsExtAccum>::createObject(); }), eNotInitializedYet);
    // Registered again so that the next check meets a duplicate, and so that TearDown has classes
    // to unregister.
    OdGiExtAccum::rxInit();
    OdGsExtAccum::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsExtAccum::rxInit(); }), eExtendedError);
}

}  // namespace
