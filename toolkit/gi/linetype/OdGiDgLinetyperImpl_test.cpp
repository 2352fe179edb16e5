/*
 * Checks when a compound linetyper node passes geometry through and when it dashes it, and what it
 * keeps between selections. Many tests select a linetype by a numbered id through the fixture,
 * draw a curve and count the calls that arrive in dest: polylineProc for thin dashes, polygonProc
 * for wide or solid ones. The open counts in giContext show whether a selection was answered from
 * what the node already holds. The last test does without the fixture and checks the error codes
 * raised when the classes behind the node are missing, replaced, or registered or removed twice.
 */
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeMatrix3d.h"
#include "gi/linetype/testing/DgLinetyperFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>

namespace {

using DgLinetyper = DgLinetyperTest;

const OdGeVector3d kDgNormalZ(0.0, 0.0, 1.0);

DgComponent dashGap(OdUInt32 flags = 0)
{
    return dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}, flags);
}

// Both ends get the same width, so the dash does not taper.
DgStroke wideDash(double length, double width)
{
    DgStroke stroke = dgStroke(length);
    stroke.widthMode = 3;
    stroke.startWidth = stroke.endWidth = width;
    return stroke;
}

TEST_F(DgLinetyper, LinetypeWithoutComponentsIsContinuousAndPassesThrough)
{
    EXPECT_EQ(select(1, {}), OdUInt32(OdGiLinetyper::kContinuous | OdGiLinetyper::kTooShort));
    EXPECT_TRUE(currentRecord().flags & DgLinetypeRecord::kNoComponents);
    EXPECT_TRUE(passesThrough());
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    // A single call with both end points shows that the line was not cut.
    ASSERT_EQ(dest.calls.size(), 1u);
    EXPECT_EQ(dest.calls[0].points.size(), 2u);
}

TEST_F(DgLinetyper, LinetypeWithComponentsIsDashed)
{
    EXPECT_EQ(select(1, {dashGap(), dashGap()}), 0u);
    EXPECT_FALSE(passesThrough());
    EXPECT_TRUE(currentRecord().flags & DgLinetypeRecord::kManyComponents);
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    // Five dashes from each of the two components.
    EXPECT_EQ(dest.named("polylineProc").size(), 10u);
}

TEST_F(DgLinetyper, IdThatOpensNothingIsContinuousWithADefaultRecord)
{
    // A dashed linetype is selected first, so the default record has to replace real components
    // and not merely an empty state.
    select(1, {dashGap()});
    EXPECT_EQ(node->setLinetype(fakeId(77)), OdUInt32(OdGiLinetyper::kContinuous | OdGiLinetyper::kTooShort));
    // The whole flag word is compared, so a bit left over from the linetype before would fail
    // here.
    EXPECT_EQ(currentRecord().flags, OdUInt32(DgLinetypeRecord::kNoComponents));
    EXPECT_TRUE(currentRecord().components.isEmpty());
    EXPECT_TRUE(passesThrough());
}

TEST_F(DgLinetyper, SameIdAndScaleRedoOnlyTheTooShortTestAndTheRouting)
{
    // The arguments after the components are the scale, the shortest length and the declared
    // length. With 2 declared at scale 1, a shortest length of 5 makes the pattern too short and
    // one of 0 does not.
    select(1, {dashGap()}, 1.0, 0.0, 2.0);
    EXPECT_EQ(giContext.opens[fakeId(1)], 1);
    EXPECT_EQ(node->setLinetype(fakeId(1), 1.0, 5.0), OdUInt32(OdGiLinetyper::kTooShort));
    EXPECT_TRUE(passesThrough());
    EXPECT_EQ(node->setLinetype(fakeId(1), 1.0, 0.0), 0u);
    EXPECT_FALSE(passesThrough());
    // Still one open and one pass after three selections: the routing changed both ways without
    // the drawable being read again.
    EXPECT_EQ(giContext.opens[fakeId(1)], 1);
    EXPECT_EQ(linetypes[1]->passes, 1);
}

TEST_F(DgLinetyper, TooShortTestUsesTheDeclaredLengthOnly)
{
    struct Case {
        const char* name;
        double declared;
        double scale;
        OdUInt32 want;
    };
    // The declared length times the scale is held against 5: 2 * 2 = 4 is too short and 2 * 3 = 6
    // is not. A declared length of 0 is exempt, although 0 is below 5.
    const Case cases[] = {
        {"declared 2 at scale 2 is below 5", 2.0, 2.0, OdGiLinetyper::kTooShort},
        {"declared 2 at scale 3 is not", 2.0, 3.0, 0},
        {"declared 0 never is", 0.0, 1.0, 0},
    };
    // Each case takes a new id, so none of them is a repeat selection of the one before.
    std::uintptr_t id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(select(id++, {dashGap()}, c.scale, 5.0, c.declared), c.want);
        EXPECT_EQ(passesThrough(), c.want != 0);
    }
}

TEST_F(DgLinetyper, CachedLinetypeIsNotOpenedAgainAndKeepsItsScaleRatio)
{
    node->enableCache();
    // The drawable is put in place before select so that its scale override is there when the
    // linetype is first opened. Asked for scale 1 it answers 3, and the cache keeps the ratio 3 /
    // 1.
    linetypes[1] = std::make_unique<OdStaticRxObject<TestDgLinetypeDrawable>>();
    linetypes[1]->scaleOverride = 3.0;
    select(1, {dashGap()}, 1.0);
    EXPECT_DOUBLE_EQ(node->scale(), 3.0);
    ASSERT_EQ(recordCache().size(), 1u);
    EXPECT_DOUBLE_EQ(recordCache().begin()->second.scaleRatio, 3.0);
    // Moving to another linetype first makes the return to id 1 a test of the cache and not of the
    // shortcut for a repeated id. The stored ratio then turns the requested scale 2 into 2 * 3 = 6
    // with no second open.
    select(2, {dashGap()});
    EXPECT_EQ(node->setLinetype(fakeId(1), 2.0), 0u);
    EXPECT_EQ(giContext.opens[fakeId(1)], 1);
    EXPECT_DOUBLE_EQ(node->scale(), 6.0);
    // Addresses are compared, not contents: the applier has to use the components inside the
    // cached record itself, not a copy of them.
    EXPECT_EQ(&dgApplier().record()->components, &recordCache().at(fakeId(1)).components);

    // Id 1 at scale 2 is still the current selection here. Clearing the cache must also end the
    // shortcut for a repeated id, or the same call would not open the linetype a second time.
    node->clearCache();
    EXPECT_TRUE(recordCache().empty());
    node->setLinetype(fakeId(1), 2.0);
    EXPECT_EQ(giContext.opens[fakeId(1)], 2);
}

TEST_F(DgLinetyper, ViewportScaleMultipliesTheLinetypeScale)
{
    class ScaledViewport : public TestViewport {
    public:
        OdGeMatrix3d getModelToEyeTransform() const override { return OdGeMatrix3d::scaling(2.0); }
    };
    OdStaticRxObject<ScaledViewport> scaled;
    context.pViewport = &scaled;
    // The requested 1.5 times the viewport's 2 gives the expected 3.
    select(1, {dashGap()}, 1.5);
    EXPECT_DOUBLE_EQ(node->scale(), 3.0);
    // The scaled viewport is a local, so the context has to let go of it before the test returns.
    context.pViewport = &viewport;
}

TEST_F(DgLinetyper, CircleIsDashedWithoutPerSegmentRestarts)
{
    select(1, {dashGap(DgComponent::kPerSegment)});
    node->setAnalyticArcs(true);
    // The flags are read before and after the circle: the restarts are held back for this curve
    // only, and the permission must be in place again for the next one.
    const OdUInt16 before = dgApplier().flags();
    source.destGeometry().circleProc(OdGePoint3d(0, 0, 0), 10.0, kDgNormalZ, nullptr);
    // 62.8 long: 32 dashes of the pattern laid once round.
    EXPECT_EQ(dest.named("polylineProc").size(), 32u);
    EXPECT_TRUE(before & OdGiDgLinetypeApplierImpl::kPerSegmentAllowed);
    EXPECT_TRUE(dgApplier().flags() & OdGiDgLinetypeApplierImpl::kPerSegmentAllowed);
}

TEST_F(DgLinetyper, SymbolsAreListedAndStayNullUntilRecorded)
{
    // The dash names a symbol for which nothing has been recorded. Its entry exists but is null,
    // and drawing must still give the five dashes of the plain pattern.
    DgStroke carrier = dgStroke(1.0);
    carrier.symbolId = fakeId(40);
    select(1, {dgComponent({carrier, dgStroke(1.0, 0)})});
    const DgLinetypeRecord& record = currentRecord();
    EXPECT_TRUE(record.flags & DgLinetypeRecord::kNamesSymbols);
    ASSERT_EQ(record.symbols.size(), 1u);
    EXPECT_TRUE(record.symbols.at(fakeId(40)).isNull());
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(dest.named("polylineProc").size(), 5u);
}

TEST_F(DgLinetyper, ConstantModifierWidthOfZeroDrawsWideStrokesThin)
{
    select(1, {dgComponent({wideDash(1.0, 2.0), dgStroke(1.0, 0)})});
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(dest.named("polygonProc").size(), 5u);

    // dest gathers calls until it is cleared. Without this the five polygons of the first drawing
    // would fail the check that none are drawn now.
    dest.calls.clear();
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = DgLinetypeModifiers::kConstantWidth;
    // The constant width is taken from values[2]. A width of 0 replaces the stroke's own 2, so the
    // same five dashes arrive as lines instead of polygons.
    modifiers.values[2] = 0.0;
    context.traits().setLineStyleModifiers(&modifiers);
    drawPolyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(dest.named("polygonProc").empty());
    EXPECT_EQ(dest.named("polylineProc").size(), 5u);
    EXPECT_EQ(modifierState().widthMode, 1);
    // The modifiers are a local of this test, so the traits are reset before it goes out of scope.
    context.traits().setLineStyleModifiers(nullptr);
}

TEST_F(DgLinetyper, ModifierDashScaleStretchesStretchableDashes)
{
    select(1, {dgComponent({dgStroke(1.0, DgStroke::kDash | DgStroke::kStretchable), dgStroke(1.0, 0)})});
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = DgLinetypeModifiers::kDashScale;
    modifiers.values[0] = 3.0;
    context.traits().setLineStyleModifiers(&modifiers);
    drawPolyline({{0, 0, 0}, {8, 0, 0}});
    const auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->points.back().x, 3.0, 1e-9);
    EXPECT_NEAR(lines[1]->points.front().x, 4.0, 1e-9);
    context.traits().setLineStyleModifiers(nullptr);
}

// Linetypes whose strokes would have taken one curve millions of points: each is drawn within
// the points a curve may take, its components solid.
TEST_F(DgLinetyper, DensePatternsAreDrawnWithinThePointsOfTheirCurve)
{
    // At scale 0.5 and dash scale 0.125 a dash of 0.125 shrinks to 0.0078125, and eight of them
    // make a period of only 0.0625. The arcs of radius 64 are 64 * 31.75 = 2032 and 64 * 1.5 = 96
    // long, so even the short one would take 1536 periods.
    DgStroke roundCapped = dgStroke(0.125, DgStroke::kDash | DgStroke::kStretchable | DgStroke::kNarrows);
    roundCapped.widthMode = 1;
    roundCapped.startWidth = roundCapped.endWidth = 2.0;
    roundCapped.capMode = 3;
    const DgComponent eightDashes = dgComponent({roundCapped, roundCapped, roundCapped, roundCapped, roundCapped,
                                                 roundCapped, roundCapped, roundCapped},
                                                DgComponent::kCentred);
    const struct {
        const char* name;
        int components;
        double sweep;
    } cases[] = {
        // A fuzzed input: 1.1 million strokes, 38 million points, seconds to draw.
        {"three components of eight round-capped dashes on five turns", 3, 31.75},
        {"one component on a quarter turn", 1, 1.5},
    };
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = DgLinetypeModifiers::kDashScale | DgLinetypeModifiers::kGapScale |
                      DgLinetypeModifiers::kConstantWidth;
    const double values[] = {0.125, 7.9375, 7.9375, 0.125, 0.125};
    std::copy(std::begin(values), std::end(values), std::begin(modifiers.values));
    context.traits().setLineStyleModifiers(&modifiers);
    node->setAnalyticArcs(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dest.calls.clear();
        // The two cases use different ids, so the second cannot be answered by the three
        // components of the first.
        if (c.components == 3)
            select(1, {eightDashes, eightDashes, eightDashes}, 0.5);
        else
            select(2, {eightDashes}, 0.5);
        source.destGeometry().circularArcProc(OdGePoint3d(0, 0, 0), 64.0, kDgNormalZ, OdGeVector3d(1, 0, 0), c.sweep,
                                              0, nullptr);
        // The points of every call are added up, because the limit holds for the curve as a whole
        // and not for each of its components.
        size_t points = 0;
        for (const auto& call : dest.calls)
            points += call.points.size();
        // One polygon for each component shows that it was drawn as a single solid band rather
        // than as separate dashes.
        EXPECT_EQ(dest.named("polygonProc").size(), size_t(c.components));
        EXPECT_LE(points, size_t(OdGiDgLinetypeApplierImpl::kMaxPointsPerCurve));
    }
    context.traits().setLineStyleModifiers(nullptr);
}

TEST_F(DgLinetyper, DrawContextAndDeviationReachTheSymbolClipper)
{
    // The cast is unchecked and relies on the fake clipper being the registered one.
    auto* pClipper = static_cast<FakeOrthoClipper*>(symbolClipper());
    ASSERT_NE(pClipper, nullptr);
    EXPECT_EQ(pClipper->drawContext(), &context);
    TestDrawContext::FixedDeviation deviation;
    node->setDeviation(&deviation);
    EXPECT_EQ(pClipper->pLastDeviation, &deviation);
    // The second form of setDeviation takes a list of values; the clipper must receive the one
    // value appended here.
    OdArray<double> values;
    values.append(0.5);
    node->setDeviation(values);
    EXPECT_EQ(pClipper->lastDeviations.size(), 1u);
}

TEST_F(DgLinetyper, CompoundTraitsAreFoundThroughTheNode)
{
    OdRxObjectPtr pTraits = node->queryExtension(OdGiDgLinetypeTraits::desc());
    EXPECT_FALSE(pTraits.isNull());
    // The accessor and the cast must lead to the same object: the node carries the traits itself
    // instead of holding a separate one.
    EXPECT_EQ(&node->dgLinetypeTraits(), static_cast<OdGiDgLinetypeTraits*>(node));
    EXPECT_EQ(pNode->rxClass(), OdGiDgLinetyper::desc());
}

// The classes a compound linetyper is made of, each missing in turn.
TEST(DgLinetyperClasses, BadRegistrationsAndMissingClasses)
{
    FakeSystemServices services;
    // A case passes only if run throws an OdError with this code.
    struct Case {
        const char* name;
        std::function<void()> run;
        OdResult code;
    };
    auto makeOne = [] { OdGiDgLinetyperPtr p = OdGiDgLinetyper::createObject(); };
    // Registers all the classes, takes one away, tries to make a node and puts the class back on
    // both ways out. The class has to be back before the scope closes, because the scope removes
    // what it registered and a second removal is itself an error. The rethrow hands the original
    // error on to the loop below.
    auto withAllBut = [&](std::function<void()> unregister, std::function<void()> reregister) {
        DgClassesScope classes;
        unregister();
        try {
            makeOne();
        }
        catch (...) {
            reregister();
            throw;
        }
        reregister();
    };
    const Case cases[] = {
        {"the compound class unregistered",
         [&] { withAllBut([] { OdGiDgLinetyper::rxUninit(); }, [] { OdGiDgLinetyper::rxInit(); }); },
         eNotInitializedYet},
        {"the transform class missing",
         [&] { withAllBut([] { OdGiXform::rxUninit(); }, [] { OdGiXform::rxInit(); }); }, eNotInitializedYet},
        {"the clipper class missing",
         [&] { withAllBut([] { unregisterFakeOrthoClipper(); }, [] { registerFakeOrthoClipper(); }); },
         eNotInitializedYet},
        {"the applier class missing",
         [&] {
             withAllBut([] { OdGiLinetypeApplier::rxUninit(); }, [] { OdGiLinetypeApplier::rxInit(); });
         },
         eNotInitializedYet},
        {"the compound class making a plain linetyper",
         [&] {
             withAllBut(
                 [] {
                     OdGiDgLinetyper::rxUninit();
                     odgiRegisterNodeClass(OdGiDgLinetyper::g_pDesc, u"OdGiDgLinetyper", OdGiLinetyper::desc(),
                                           &odgiNodePseudoConstructor<OdGiLinetyperImpl, OdGiLinetyper>);
                 },
                 [] {
                     OdGiDgLinetyper::rxUninit();
                     OdGiDgLinetyper::rxInit();
                 });
         },
         eNotThatKindOfClass},
        {"the compound class registered twice",
         [&] {
             DgClassesScope classes;
             // The scope has registered the class already, so this is the second registration.
             OdGiDgLinetyper::rxInit();
         },
         eExtendedError},
        {"the compound traits registered twice",
         [&] {
             DgClassesScope classes;
             OdGiDgLinetypeTraits::rxInit();
         },
         eExtendedError},
        {"the compound class removed twice",
         [&] {
             {
                 // The empty scope registers and removes the classes by its closing brace, which
                 // makes the call after it the second removal.
                 DgClassesScope classes;
             }
             OdGiDgLinetyper::rxUninit();
         },
         eNotInitializedYet},
        {"the compound traits removed twice",
         [&] {
             {
                 DgClassesScope classes;
             }
             OdGiDgLinetypeTraits::rxUninit();
         },
         eNotInitializedYet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            // Reached only when run returns normally; the failure is recorded and the remaining
            // cases still run.
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

}  // namespace
