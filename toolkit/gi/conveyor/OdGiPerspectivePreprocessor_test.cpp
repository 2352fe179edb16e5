/*
 * Tests a perspective preprocessor node placed between an entry point and a recording geometry.
 * Primitives go in through in(), pass the node and end up in recorder.calls, where each test
 * compares names, points and optional arguments with what it sent. The tests show which primitives
 * are broken into polylines and polygons, which pass as the same object, and which never arrive. A
 * test that sends twice clears recorder.calls in between when it must tell the two results apart.
 */
#include "ge/OdGeBoundBlock3d.h"
#include "ge/OdGeNurbCurve3d.h"
#include "ge/OdGeTol.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "gi/testing/GiNodeClassesFixture.h"
#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/TestPolyline.h"
#include "runtime/OdRxObjectImpl.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Builds the chain entry, node, recorder afresh for each test. The entry and recorder are members,
// so they outlive the node, which TearDown releases.
class PerspectiveChain : public GiNodeClassesFixture {
protected:
    void SetUp() override
    {
        GiNodeClassesFixture::SetUp();
        OdGiPerspectivePreprocessor::rxInit();
        pNode = OdGiPerspectivePreprocessor::createObject();
        OdArray<double> deviations;
        for (int i = 0; i < 5; ++i)
            deviations.append(0.01);
        // All five entries get 0.01, the value that the point count in the circle test goes with.
        pNode->setDeviation(deviations);
        pNode->input().addSourceNode(entry);
        pNode->output().setDestGeometry(recorder);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the source is unlinked while the node still exists, and the
        // node is released before its class is unregistered.
        pNode->input().removeSourceNode(entry);
        pNode.release();
        OdGiPerspectivePreprocessor::rxUninit();
        GiNodeClassesFixture::TearDown();
    }
    OdGiConveyorGeometry& in() { return entry.geometry(); }
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const auto& c : recorder.calls)
            result.push_back(c.name);
        return result;
    }

    long countOf(const char* name) const
    {
        const auto all = names();
        return long(std::count(all.begin(), all.end(), name));
    }

    OdGiConveyorEntryPoint entry;
    RecordingConveyorGeometry recorder;
    OdGiPerspectivePreprocessorPtr pNode;
    OdStaticRxObject<TestPolyline> pl;
};

TEST_F(PerspectiveChain, CircleArrivesAsAPolylineWithoutNormal)
{
    // Nothing has enabled the node, so it starts in the chain and the entry must not point at the
    // recorder directly.
    EXPECT_TRUE(pNode->isEnabled());
    EXPECT_NE(&entry.destGeometry(), &recorder);
    in().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(names(), std::vector<std::string>{"polylineProc"});
    const auto& c = recorder.last();
    // A unit circle needs 23 chords to stay within 0.01: the gap 1 - cos(pi/23) is about 0.0093,
    // while 22 chords give about 0.0102. With the closing point that makes 24 points.
    EXPECT_EQ(c.points.size(), 24u);
    EXPECT_FALSE(c.normal);
    EXPECT_FALSE(c.extrusion);
    // The second integer of a recorded polyline is its marker; a circle has none to hand on, so -1
    // is expected.
    EXPECT_EQ(c.ints[1], -1);
}

TEST_F(PerspectiveChain, PolylineWithoutExtrusionLosesOnlyItsNormal)
{
    const OdGePoint3d pts[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)};
    const OdGeVector3d normal(0, 0, 1);
    in().polylineProc(3, pts, &normal, nullptr, 12);
    in().polygonProc(3, pts, &normal, nullptr);
    ASSERT_EQ(names(), (std::vector<std::string>{"polylineProc", "polygonProc"}));
    EXPECT_EQ(recorder.calls[0].points.size(), 3u);
    // The marker 12 and the point count survive; the normal is the one argument that is lost.
    EXPECT_EQ(recorder.calls[0].ints[1], 12);
    EXPECT_FALSE(recorder.calls[0].normal);
    EXPECT_FALSE(recorder.calls[1].normal);
}

TEST_F(PerspectiveChain, ExtrudedPolylineArrivesAsPolylinesAndPolygons)
{
    const OdGePoint3d pts[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)};
    const OdGeVector3d extrusion(0, 0, 1);
    in().polylineProc(2, pts, nullptr, &extrusion, 3);
    ASSERT_FALSE(recorder.calls.empty());
    // The number and order of the pieces are left open; only their kinds and the absence of normal
    // and extrusion are fixed.
    for (const auto& c : recorder.calls) {
        EXPECT_TRUE(c.name == "polylineProc" || c.name == "polygonProc") << c.name;
        EXPECT_FALSE(c.extrusion);
        EXPECT_FALSE(c.normal);
    }
}

TEST_F(PerspectiveChain, StraightThinPolylinePassesAsItIs)
{
    pl.add(0, 0);
    pl.add(1, 0);
    // The bulge belongs to the segment that starts at this vertex, index 2, so the range 0 to 2
    // used first does not reach it.
    pl.add(1, 1, 0.5);
    pl.add(2, 2);
    const OdGeMatrix3d shift = OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0));
    in().plineProc(pl, &shift, 0, 2);
    ASSERT_EQ(names(), std::vector<std::string>{"plineProc"});
    // The same object must arrive, with the caller's transform unchanged beside it.
    EXPECT_EQ(recorder.last().object, &pl);
    ASSERT_TRUE(recorder.last().xfm);
    EXPECT_EQ(*recorder.last().xfm, shift);

    // The bulge of segment 2 is drawn from 0 to 3.
    recorder.calls.clear();
    in().plineProc(pl, nullptr, 0, 3);
    EXPECT_EQ(countOf("plineProc"), 0);
    EXPECT_FALSE(recorder.calls.empty());
}

TEST_F(PerspectiveChain, ThicknessWithinTheToleranceStillPasses)
{
    pl.add(0, 0);
    pl.add(1, 0);
    // A thickness equal to the tolerance still counts as none, so the limit is inclusive; 2e-10
    // below is already too thick.
    pl.thicknessValue = kOdGeDefaultTol;
    in().plineProc(pl, nullptr, 0, 0);
    ASSERT_EQ(names(), std::vector<std::string>{"plineProc"});
    recorder.calls.clear();
    pl.thicknessValue = 2e-10;
    in().plineProc(pl, nullptr, 0, 0);
    EXPECT_EQ(countOf("plineProc"), 0);
}

TEST_F(PerspectiveChain, WhatAPerspectiveKeepsPassesAndMetafilesAreDropped)
{
    const double knotValues[4] = {0, 0, 1, 1};
    OdGeKnotArray knots;
    // Degree 1 with two control points needs 2 + 1 + 1 = 4 knots.
    knots.set(4, knotValues, 1e-9);
    OdArray<OdGePoint3d> cps;
    cps.append(OdGePoint3d(0, 0, 0));
    cps.append(OdGePoint3d(1, 1, 0));
    const OdGeNurbCurve3d curve(1, knots, cps, OdArray<double>(), false);
    in().nurbsProc(curve);
    const OdGePoint3d grid[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0),
                                 OdGePoint3d(1, 1, 0)};
    in().meshProc(2, 2, grid, nullptr, nullptr, nullptr);
    in().rasterImageProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, nullptr, 0,
                         false, 50, 50, 0);
    in().metafileProc(OdGePoint3d(0, 0, 0), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), nullptr, false, false);
    // The metafile was sent last and leaves no call behind, while the other three keep their
    // order.
    EXPECT_EQ(names(), (std::vector<std::string>{"nurbsProc", "meshProc", "rasterImageProc"}));
    EXPECT_EQ(recorder.calls[0].object, &curve);
}

TEST_F(PerspectiveChain, QueriesAreAnsweredByTheNode)
{
    // The recorder is set to answers that differ from those expected, so a forwarded query would
    // show up as 5 or true.
    recorder.processingKind = 5;
    recorder.boundedBlockAnswer = true;
    EXPECT_EQ(in().processingKindQuery(), 0u);
    const OdGeBoundBlock3d block(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 1));
    EXPECT_FALSE(in().boundedBlockProc(1, OdGePoint3d(0, 0, 0), &block));
    OdUInt32 flags = 1;
    in().boundaryInfoProc(block, flags);
    EXPECT_EQ(flags, 1u);
    EXPECT_TRUE(recorder.calls.empty());
}

TEST_F(PerspectiveChain, DisabledNodeIsOutOfTheChain)
{
    pNode->setEnabled(false);
    EXPECT_FALSE(pNode->isEnabled());
    in().circleProc(OdGePoint3d(0, 0, 0), 1.0, OdGeVector3d(0, 0, 1), nullptr);
    // The circle arrives as a circle, which proves that the entry now sends straight to the
    // recorder.
    EXPECT_EQ(names(), std::vector<std::string>{"circleProc"});
    pNode->setEnabled(true);
    // Enabling again must link the existing source back to the node without adding it a second
    // time.
    EXPECT_NE(&entry.destGeometry(), &recorder);
}

} // namespace
