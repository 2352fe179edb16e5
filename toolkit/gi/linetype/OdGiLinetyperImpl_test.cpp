/*
 * Checks how the linetyper node routes, caches and dashes what its source sends. Selecting a
 * linetype decides the wiring: a usable pattern puts the node between source and destination,
 * while a continuous, too short or disabled one connects the source straight to the destination.
 * Tests therefore compare source.pDest to see the route, and read dest to see what was drawn. The
 * last test works on the class registration itself and so builds its own services instead of using
 * the fixture.
 */
#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeRay3d.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/OdGiLinetypeApplierImpl.h"
#include "gi/linetype/testing/LinetyperFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using LinetyperNode = LinetyperTest;

// One repetition is 3 long, the length that the tests below measure their segments, scales and
// minimums against.
const OdGiLinetype kNodeDashGap = linetypeOf({2.0, -1.0});

TEST_F(LinetyperNode, FreshNodePassesEverythingThroughWithItsSourcesWiredPastIt)
{
    EXPECT_EQ(source.pDest, &dest);
    EXPECT_EQ(node->inputGeometry(), nullptr);
    EXPECT_EQ(stateFlags(), OdUInt32(OdGiLinetyper::kContinuous));
    // Called directly, it still hands geometry on unchanged.
    const OdGePoint3d points[2] = {OdGePoint3d(0, 0, 0), OdGePoint3d(100, 0, 0)};
    // The source is wired past the node, so this calls the node's own geometry to reach its
    // pass-through path.
    nodeGeometry().polylineProc(2, points, nullptr, nullptr, 7);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().ints[1], 7);
}

TEST_F(LinetyperNode, PatternedLinetypeRoutesTheSourcesThroughTheNode)
{
    // A state of 0 means neither continuous nor too short, the only case here in which the node
    // takes part in the drawing.
    EXPECT_EQ(select(1, kNodeDashGap), 0u);
    EXPECT_EQ(source.pDest, &nodeGeometry());
    EXPECT_EQ(node->inputGeometry(), &nodeGeometry());
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)});
    // Dashes 0-1.5, 2.5-4.5, 5.5-7.5, 8.5-10.
    const auto lines = dest.named("polylineProc");
    // Three gaps of 1 and two whole dashes of 2 take 7 of the 10. The remaining 3 is shared by the
    // two ends, 1.5 each, so the line starts and stops with a dash.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NEAR(lines[1]->points[0].x, 2.5, 1e-9);
    EXPECT_NEAR(lines[1]->points[1].x, 4.5, 1e-9);
    EXPECT_NEAR(lines[3]->points[1].x, 10.0, 1e-9);
}

TEST_F(LinetyperNode, PatternBelowTheMinimumPassesThrough)
{
    // Scale 0.5 shrinks the repetition from 3 to 1.5, which is under the minimum of 2. The
    // linetype is not marked continuous, because it does have a pattern.
    const OdUInt32 state = select(1, kNodeDashGap, 0.5, 2.0);
    EXPECT_EQ(state, OdUInt32(OdGiLinetyper::kTooShort));
    EXPECT_EQ(source.pDest, &dest);
    // Scaled to 3 it is long enough.
    EXPECT_EQ(node->setLinetype(fakeId(1), 1.0, 2.0), 0u);
    EXPECT_EQ(source.pDest, &nodeGeometry());
}

TEST_F(LinetyperNode, IdThatOpensNothingMakesTheLinetypeContinuous)
{
    // A pattern is put in place first, so the test also shows that a failed id clears the old
    // dashes and does not leave them in force.
    select(1, kNodeDashGap);
    const OdUInt32 state = node->setLinetype(fakeId(42), 1.0, 0.0);
    EXPECT_EQ(state, OdUInt32(OdGiLinetyper::kContinuous | OdGiLinetyper::kTooShort));
    EXPECT_EQ(source.pDest, &dest);
    OdGiLinetypeDashArray dashes;
    node->linetypeTraits().dashes(dashes);
    EXPECT_TRUE(dashes.isEmpty());
    // A linetype that writes no dashes and reports nothing is continuous too.
    EXPECT_EQ(select(2, OdGiLinetype()) & OdGiLinetyper::kContinuous, OdUInt32(OdGiLinetyper::kContinuous));
}

TEST_F(LinetyperNode, ReturnedWordNeverHoldsTheNodesOwnBits)
{
    // Both bits are set before any linetype is selected, so they are there to leak into the
    // returned word or to be overwritten by it.
    node->disable();
    node->enableCache();
    const OdUInt32 reported[] = {0u, 0x8000u, 0x40000u, 0x400000u | 0x800000u, 0xffffffffu};
    std::uintptr_t id = 10;
    for (OdUInt32 flags : reported) {
        SCOPED_TRACE(flags);
        // The last argument is what the linetype itself reports. The cache is on, so a new id per
        // round makes sure that the linetype is opened and its flags are read.
        const OdUInt32 state = select(id++, kNodeDashGap, 1.0, 0.0, flags);
        EXPECT_EQ(state & (OdGiLinetyper::kDisabled | OdGiLinetyper::kCacheOn), 0u);
        EXPECT_FALSE(node->isEnabled());
        EXPECT_TRUE(node->isCacheEnabled());
    }
}

TEST_F(LinetyperNode, SameIdAndScaleResendThePatternOnlyInPlainMode)
{
    select(1, kNodeDashGap);
    // Something else in the applier: plain mode sends the pattern again.
    applier().setLinetypeExact(linetypeOf({5.0, -5.0}), 1.0);
    node->setLinetype(fakeId(1), 1.0, 0.0);
    OdGiLinetype applied;
    applier().getLinetype(applied);
    EXPECT_EQ(applied.dashes[0].length, 2.0);
    // The pattern was sent again from what the node already held, without a second opening of the
    // linetype.
    EXPECT_EQ(giContext.opens[fakeId(1)], 1);

    node->enableCache();
    select(2, kNodeDashGap);
    // The same foreign pattern goes in again, but in cached mode it has to survive the next call.
    applier().setLinetypeExact(linetypeOf({5.0, -5.0}), 1.0);
    node->setLinetype(fakeId(2), 1.0, 0.0);
    applier().getLinetype(applied);
    EXPECT_EQ(applied.dashes[0].length, 5.0) << "cached mode sends nothing for the same id and scale";
}

TEST_F(LinetyperNode, CachedLinetypeComesBackWithoutOpeningAndWithItsScaleRatio)
{
    node->enableCache();
    linetypes[1] = std::make_unique<OdStaticRxObject<TestLinetypeDrawable>>();
    linetypes[1]->pattern = linetypeOf({-2.0}, 2.0);
    // The linetype answers scale 1.5 with 3.0, a ratio of 2. On the later call with 3.0 that ratio
    // gives 6.0, where a stored absolute scale would still give 3.0.
    linetypes[1]->scaleOverride = 3.0;
    giContext.drawables[fakeId(1)] = linetypes[1].get();
    node->setLinetype(fakeId(1), 1.5, 0.0);
    EXPECT_EQ(node->scale(), 3.0);
    // Another linetype in between makes the return to id 1 go through the cache and not through
    // the check for an unchanged id.
    select(2, kNodeDashGap);
    node->setLinetype(fakeId(1), 3.0, 0.0);
    EXPECT_EQ(giContext.opens[fakeId(1)], 1);
    // The linetype doubled the scale it was given; it does so again.
    EXPECT_DOUBLE_EQ(node->scale(), 6.0);
    OdGiLinetype applied;
    applier().getLinetype(applied);
    ASSERT_EQ(applied.dashes.size(), 2u) << "the normalised pattern, handed on as it is";
    // The lone gap of 2 comes back as two entries, with a dot of length 0 put first.
    EXPECT_EQ(applied.dashes[0].length, 0.0);
    EXPECT_DOUBLE_EQ(applier().linetypeScale(), 6.0);

    // Id and scale are the same as in the last call, yet the linetype is opened again, so clearing
    // the cache must also end the shortcut for an unchanged selection.
    node->clearCache();
    node->setLinetype(fakeId(1), 3.0, 0.0);
    EXPECT_EQ(giContext.opens[fakeId(1)], 2);
}

TEST_F(LinetyperNode, TwoPointPolylineShorterThanOneRepetition)
{
    select(1, kNodeDashGap);
    // The segment of 2 is shorter than the repetition of 3, so it is drawn as one piece from end
    // to end.
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)});
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().points.size(), 2u) << "solid";

    dest.calls.clear();
    // This pattern begins with a dot, so a segment that is too short shows its two ends and is not
    // drawn solid.
    select(2, linetypeOf({0.0, -4.0}));
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0)});
    ASSERT_EQ(dest.calls.size(), 2u) << "one point per end";
    EXPECT_EQ(dest.calls[0].points.size(), 1u);
    EXPECT_EQ(dest.calls[1].points[0].x, 2.0);

    dest.calls.clear();
    drawPolyline({OdGePoint3d(1, 1, 0), OdGePoint3d(1, 1, 0)});
    EXPECT_EQ(dest.calls.size(), 1u) << "a degenerate segment is one point";
}

TEST_F(LinetyperNode, PolygonOutlineIsClosedBeforeDashing)
{
    select(1, kNodeDashGap);
    const OdGePoint3d square[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(3, 3, 0),
                                   OdGePoint3d(0, 3, 0)};
    context.traits().setFillType(2);
    // Only four corners are passed. The side from (0,3) back to (0,0) is dashed only if the node
    // adds the first corner again at the end.
    source.destGeometry().polygonProc(4, square, nullptr, nullptr);
    // The last dash ends at the first corner again.
    ASSERT_FALSE(dest.calls.empty());
    const OdGePoint3d end = dest.calls.back().points.back();
    EXPECT_NEAR(end.distanceTo(square[0]), 0.0, 1e-9);
    for (const auto& c : dest.calls)
        EXPECT_EQ(c.name, "polylineProc");
}

TEST_F(LinetyperNode, FilledPolygonWithoutEdgesPassesUnchanged)
{
    select(1, kNodeDashGap);
    // With fill type 1 the polygon must stay whole, since separate dashes could not carry its
    // fill. The test above uses type 2, where only the outline is left to dash.
    context.traits().setFillType(1);
    const OdGePoint3d tri[3] = {OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0), OdGePoint3d(0, 30, 0)};
    source.destGeometry().polygonProc(3, tri, nullptr, nullptr);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "polygonProc");
}

TEST_F(LinetyperNode, CircleWithoutAnalyticArcsIsFittedWhateverTheFitMode)
{
    select(1, linetypeOf({1.0, -1.0}));
    setFitMode(2);
    source.destGeometry().circleProc(OdGePoint3d(0, 0, 0), 10.0, OdGeVector3d(0, 0, 1), nullptr);
    // The applier was switched to fitting for this circle, while the node's own fit mode, checked
    // next, stays at 2.
    EXPECT_TRUE(static_cast<OdGiLinetypeApplierImpl&>(applier()).fitToCurve());
    EXPECT_EQ(fitMode(), 2);
    EXPECT_FALSE(dest.calls.empty());
    for (const auto& c : dest.calls)
        EXPECT_EQ(c.name, "polylineProc");
}

TEST_F(LinetyperNode, AnalyticCircleSmallerThanThePatternIsOneCircle)
{
    select(1, kNodeDashGap);
    node->setAnalyticArcs(true);
    // The circumference is about 0.63, less than one repetition of 3, so there is no room for a
    // gap and the circle goes out whole.
    source.destGeometry().circleProc(OdGePoint3d(0, 0, 0), 0.1, OdGeVector3d(0, 0, 1), nullptr);
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.last().name, "circleProc");
    EXPECT_DOUBLE_EQ(dest.last().numbers[0], 0.1);
}

TEST_F(LinetyperNode, DisableThenEnableRestoresTheRouting)
{
    select(1, kNodeDashGap);
    node->disable();
    EXPECT_EQ(source.pDest, &dest);
    EXPECT_FALSE(node->isEnabled());
    node->enable();
    EXPECT_EQ(source.pDest, &nodeGeometry());

    // Nothing is filed under this id, so the linetype becomes continuous. Enabling must then work
    // out the route from the linetype and not simply put the node back in.
    node->setLinetype(fakeId(77), 1.0, 0.0);
    node->disable();
    node->enable();
    EXPECT_EQ(source.pDest, &dest) << "a continuous linetype stays wired past";
}

TEST_F(LinetyperNode, PassThroughPrimitivesGoStraightOn)
{
    select(1, kNodeDashGap);
    const OdChar text[] = u"ab";
    // A pattern is selected, so these calls do reach a dashing node. It still hands text and
    // endless lines on without cutting them up.
    nodeGeometry().textProc(OdGePoint3d(), OdGeVector3d(1, 0, 0), OdGeVector3d(0, 1, 0), text, 2, false, nullptr,
                            nullptr);
    nodeGeometry().xlineProc(OdGePoint3d(), OdGePoint3d(1, 0, 0));
    nodeGeometry().rayProc(OdGePoint3d(), OdGePoint3d(1, 0, 0));
    ASSERT_EQ(dest.calls.size(), 3u);
    EXPECT_EQ(dest.calls[0].name, "textProc");
    EXPECT_EQ(dest.calls[1].name, "xlineProc");
    EXPECT_EQ(dest.calls[2].name, "rayProc");
}

TEST_F(LinetyperNode, UnfilledShellHasItsEdgesDashed)
{
    select(1, kNodeDashGap);
    context.traits().setFillType(2);
    const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                    OdGePoint3d(0, 10, 0)};
    // A face is its corner count followed by that many indices, so this is one face with four
    // edges.
    const OdInt32 faces[5] = {4, 0, 1, 2, 3};
    source.destGeometry().shellProc(4, corners, 5, faces, nullptr, nullptr, nullptr);
    EXPECT_TRUE(dest.named("shellProc").empty());
    // Each edge of 10 is laid as four dashes.
    EXPECT_EQ(dest.named("polylineProc").size(), 16u);

    dest.calls.clear();
    context.traits().setFillType(1);
    source.destGeometry().shellProc(4, corners, 5, faces, nullptr, nullptr, nullptr);
    ASSERT_EQ(dest.calls.size(), 1u) << "a filled shell passes";
    EXPECT_EQ(dest.last().name, "shellProc");
}

TEST_F(LinetyperNode, UnboundedCurveIsRefused)
{
    select(1, kNodeDashGap);
    // A ray has a start but no end, so there is no length to fit the pattern to.
    const OdGeRay3d ray;
    EXPECT_EQ(odErrorCodeOf([&] { node->applyTo(ray, 2); }), OdResult(147));
}

// An object of this class can be created like a node, but it is no linetype applier.
class NotAnApplier : public OdRxObject {};

OdRxObjectPtr makeNotAnApplier()
{
    return OdRxObjectImpl<NotAnApplier>::createObject();
}

TEST(OdGiLinetyperClass, RunTimeClass)
{
    FakeSystemServices services;
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiLinetyper::createObject(); }), eNotInitializedYet);
    OdGiConveyorNode::rxInit();
    OdGiLinetyper::rxInit();
    // A second registration is refused and does not replace the first.
    EXPECT_EQ(odErrorCodeOf(&OdGiLinetyper::rxInit), eExtendedError);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiLinetyper::createObject(); }), eNotInitializedYet)
        << "the applier's class is missing";
    OdGiLinetypeApplier::rxInit();
    {
        // The inner scope releases the node before the applier's class is removed below.
        OdGiLinetyperPtr pNode = OdGiLinetyper::createObject();
        ASSERT_FALSE(pNode.isNull());
        EXPECT_TRUE(pNode->isEnabled());
        EXPECT_FALSE(pNode->isCacheEnabled());
        EXPECT_EQ(pNode->inputGeometry(), nullptr);
    }
    // The descriptor has to be free before another class can be registered under it.
    OdGiLinetypeApplier::rxUninit();
    // An applier class that makes something else.
    odgiRegisterNodeClass(OdGiLinetypeApplier::g_pDesc, u"OdGiLinetypeApplier", OdRxObject::desc(),
                          &makeNotAnApplier);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiLinetyper::createObject(); }), eNotThatKindOfClass);
    OdGiLinetypeApplier::rxUninit();
    OdGiLinetyper::rxUninit();
    OdGiConveyorNode::rxUninit();
    EXPECT_EQ(odErrorCodeOf(&OdGiLinetyper::rxUninit), eNotInitializedYet);
}

}  // namespace
