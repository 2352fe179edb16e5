/*
 * Lays small hand-built dash patterns on short curves and checks the strokes, symbols and curve
 * changes reported back. A typical test appends components to the fixture's record, calls lay on a
 * curve and reads what the recording taker gathered, while a few call the applier's chord and
 * offset helpers directly. Record and taker last for a whole test, so a test that lays several
 * patterns clears the reports, and usually the components, between runs. Expected figures are
 * worked out by hand from curve length and pattern length. Two local classes supply a circle that
 * counts its evaluations, so that the last test can bound the work done as well as the result.
 */
#include "gi/linetype/OdGiDgLinetypeApplierImpl.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeDerivedCurves3d.h"
#include "ge/OdGeLine3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGePolyline3d.h"
#include "ge/curves3d/OdGeCurve3dImpl.h"
#include "gi/linetype/testing/DgLinetyperFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using DgApplier = DgApplierTest;

// Its address matters as well as its shape: the offset test compares the taker's current curve
// with this very object.
const OdGeLineSeg3d kDgTenLong(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));

// Turns a reported parameter into a distance for curves that start at the origin and run along x.
// Tests compare positions this way so that they don't depend on how a line segment is
// parametrized.
double xAt(const OdGeCurve3d& curve, double param)
{
    return curve.evalPoint(param).x;
}

// Asks the curve for its start instead of assuming 0, so that a report can be compared with the
// curve's own bound almost exactly.
double lowerOf(const OdGeCurve3d& curve)
{
    OdGeInterval range;
    curve.getInterval(range);
    return range.lowerBound();
}

// The counterpart of lowerOf; clips, end symbols and solid strokes are checked against it.
double upperOf(const OdGeCurve3d& curve)
{
    OdGeInterval range;
    curve.getInterval(range);
    return range.upperBound();
}

// A whole circle of radius 3 about the origin in the xy plane that counts its evaluations: the
// work of whatever measures it, or an offset of it, shows in the count. Sampled every 1/128 of a
// radian, as an arc is sampled by angle.
class CountingCircleImpl : public OdGeCurve3dImpl {
public:
    using OdGeCurve3dImpl::appendSamplePoints;
    using OdGeCurve3dImpl::evalPoint;
    using OdGeCurve3dImpl::getInterval;

    // Ignores the deviation asked for, so the cost of a sampling depends on the range alone. The
    // whole circle gives ceil(2 pi * 128) = 805 steps and therefore 806 evaluations.
    void appendSamplePoints(double fromParam, double toParam, double, OdGePoint3dArray& pointArray,
                            OdGeDoubleArray* pParamArray = nullptr) const override
    {
        const int steps = int(std::ceil((toParam - fromParam) * 128.0));
        for (int k = 0; k <= steps; ++k) {
            // The last sample takes toParam itself: the range is seldom a whole number of steps,
            // and a further full step would run past the end.
            const double t = k == steps ? toParam : fromParam + k / 128.0;
            // Sampling goes through evalPoint so that it shows in the count. This one-argument
            // call needs the using-declarations above, because the override below would otherwise
            // hide the base class's overloads.
            pointArray.append(evalPoint(t));
            if (pParamArray)
                pParamArray->append(t);
        }
    }

    void getInterval(OdGeInterval& range) const override { range.set(0.0, 2.0 * std::numbers::pi); }
    OdGePoint3d evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const override
    {
        // Counted before anything else, so an evaluation costs one whatever number of derivatives
        // is asked for.
        ++evaluations;
        const double c = 3.0 * std::cos(param);
        const double s = 3.0 * std::sin(param);
        // At param 0, c is 3 and s is 0, so the point is (3, 0, 0), the first derivative (0, 3, 0)
        // and the second (-3, 0, 0).
        const OdGeVector3d turns[] = {{-s, c, 0.0}, {-c, -s, 0.0}, {s, -c, 0.0}};
        // Drops whatever the caller's array held, so that entry 0 is the first derivative.
        derivatives.resize(0);
        for (int i = 0; i < numDeriv; ++i)
            derivatives.append(turns[i % 3]);
        return OdGePoint3d(c, s, 0.0);
    }

    // Mutable because evaluation is const. It only grows, so a test takes the difference of two
    // readings.
    mutable long evaluations = 0;
};

class CountingCircle : public OdGeCurve3d {
public:
    CountingCircle() : OdGeCurve3d(new CountingCircleImpl) {}
    // The cast holds because the constructor installs a CountingCircleImpl and nothing here
    // replaces it.
    long evaluations() const { return static_cast<const CountingCircleImpl*>(curveImpl())->evaluations; }
};

// An empty stroke list is a success, not a failure: the applier returns true, and the taker's
// component count stays at 0.
TEST_F(DgApplier, ComponentWithoutStrokesDrawsNothingAndSucceeds)
{
    record.components.append(dgComponent({}));
    EXPECT_TRUE(lay(kDgTenLong));
    EXPECT_TRUE(taker.reports.empty());
    EXPECT_EQ(taker.components, 0);
}

// Five dashes of 2 laid end to end would also cover the 10, but a lone dash without gaps must come
// out as a single stroke, under fit kind 3.
TEST_F(DgApplier, SinglePlainDashWithEqualEndsIsOneStrokeOverTheCurve)
{
    record.components.append(dgComponent({dgStroke(2.0)}, DgComponent::kEqualEnds));
    EXPECT_TRUE(lay(kDgTenLong));
    ASSERT_EQ(taker.reports.size(), 1u);
    const auto& r = taker.reports[0];
    EXPECT_EQ(r.name, "stroke");
    EXPECT_NEAR(xAt(kDgTenLong, r.from), 0.0, 1e-9);
    EXPECT_NEAR(xAt(kDgTenLong, r.to), 10.0, 1e-9);
    EXPECT_EQ(applier.fitKind(), 3);
}

TEST_F(DgApplier, EqualEndsCentreWholeRepetitionsBetweenEqualPieces)
{
    // 10 long, pattern dash 3 gap 1: two whole repetitions and end pieces of (10 - (8 - 3)) / 2.
    record.components.append(dgComponent({dgStroke(3.0), dgStroke(1.0, 0)}, DgComponent::kEqualEnds));
    EXPECT_TRUE(lay(kDgTenLong));
    const auto strokes = taker.named("stroke");
    // The layout in full is 2.5 dash, 1 gap, 3 dash, 1 gap, 2.5 dash, which adds up to 10. The
    // last piece therefore starts at 7.5.
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_NEAR(xAt(kDgTenLong, strokes[0]->to) - xAt(kDgTenLong, strokes[0]->from), 2.5, 1e-9);
    EXPECT_NEAR(xAt(kDgTenLong, strokes[1]->to) - xAt(kDgTenLong, strokes[1]->from), 3.0, 1e-9);
    EXPECT_NEAR(xAt(kDgTenLong, strokes[2]->from), 7.5, 1e-9);
    EXPECT_NEAR(xAt(kDgTenLong, strokes[2]->to), 10.0, 1e-9);
}

TEST_F(DgApplier, StraightComponentRepeatsToTheCurveEndAndIsClippedThere)
{
    const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(10.5, 0, 0));
    DgComponent component = dgComponent({dgStroke(1.0, DgStroke::kDash | DgStroke::kStraight),
                                         dgStroke(1.0, DgStroke::kStraight)},
                                        DgComponent::kFitRepetitions);
    // One repetition is asked for, yet six dashes are expected: a pattern of straight strokes goes
    // on until the curve ends.
    component.repetitions = 1;
    record.components.append(component);
    EXPECT_TRUE(lay(line));
    const auto strokes = taker.named("stroke");
    ASSERT_EQ(strokes.size(), 6u);
    for (size_t i = 0; i < strokes.size(); ++i)
        EXPECT_NEAR(xAt(line, strokes[i]->from), 2.0 * double(i), 1e-9);
    // The sixth dash runs from 10 to 11 on a curve that ends at 10.5, so it carries the curve's
    // end as its clip. The fifth, from 8 to 9, fits and carries none.
    EXPECT_TRUE(strokes.back()->hasClip);
    EXPECT_NEAR(strokes.back()->clip, upperOf(line), 1e-12);
    EXPECT_FALSE(strokes[4]->hasClip);
}

// The phase of 2.5 uses up the first dash and gap, 1 each, and 0.5 of the dash of 3. That dash is
// the first one reported, with 2.5 of it left on the curve.
TEST_F(DgApplier, PhaseLongerThanTheFirstStrokesSkipsThemAndStartsInsideTheNext)
{
    const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
    DgComponent component = dgComponent({dgStroke(1.0), dgStroke(1.0, 0), dgStroke(3.0), dgStroke(1.0, 0)});
    component.phase = 2.5;
    record.components.append(component);
    EXPECT_TRUE(lay(line));
    const auto strokes = taker.named("stroke");
    ASSERT_FALSE(strokes.empty());
    EXPECT_EQ(applier.fitKind(), 1);
    EXPECT_DOUBLE_EQ(strokes[0]->pStroke->length, 3.0);
    // The stroke was moved back by the phase, so the override tells the taker where the curve
    // really starts inside it.
    EXPECT_TRUE(strokes[0]->hasOverride);
    EXPECT_NEAR(strokes[0]->override, lowerOf(line), 1e-12);
    EXPECT_NEAR(xAt(line, strokes[0]->to), 2.5, 1e-9);
    // The pattern goes on from there whole.
    ASSERT_GE(strokes.size(), 2u);
    // The shortened dash ends at 2.5 and the gap of 1 follows, so the next pass opens at 3.5 with
    // its dash of 1.
    EXPECT_NEAR(xAt(line, strokes[1]->from), 3.5, 1e-9);
    EXPECT_FALSE(strokes[1]->hasOverride);
}

TEST_F(DgApplier, DeclaredPatternLengthStretchesNothingAndPlacesNoPointSymbols)
{
    DgStroke stretchable = dgStroke(1.0, DgStroke::kDash | DgStroke::kStretchable);
    stretchable.symbolId = fakeId(9);
    stretchable.symbolFlags = DgStroke::kSymbolAtStart;
    DgComponent component = dgComponent({stretchable, dgStroke(1.0, 0)}, DgComponent::kFitRepetitions);
    component.repetitions = 2;
    record.components.append(component);
    // Two repetitions over 10 leave 5 for a pass, which would stretch the dash from 1 to 4. With a
    // pattern length declared on the record the dash has to stay 1, and the symbol flagged for the
    // start is not placed.
    record.patternLength = 4.0;
    EXPECT_TRUE(lay(kDgTenLong));
    const auto strokes = taker.named("stroke");
    ASSERT_FALSE(strokes.empty());
    for (const auto* s : strokes)
        EXPECT_NEAR(xAt(kDgTenLong, s->to) - xAt(kDgTenLong, s->from), 1.0, 1e-9);
    EXPECT_TRUE(taker.named("symbol").empty());
}

// A carrier stroke with neither anchor nor flags leaves its symbol out, while its five dashes are
// still drawn. With the end flag set, one symbol appears for the whole curve, not one for each
// dash.
TEST_F(DgApplier, SymbolWithoutAnchorIsPlacedOnlyWhereItsFlagsSay)
{
    DgStroke carrier = dgStroke(1.0);
    carrier.symbolId = fakeId(9);
    record.components.append(dgComponent({carrier, dgStroke(1.0, 0)}));
    EXPECT_TRUE(lay(kDgTenLong));
    EXPECT_TRUE(taker.named("symbol").empty());
    EXPECT_EQ(taker.named("stroke").size(), 5u);

    taker.reports.clear();
    record.components[0].strokes[0].symbolFlags = DgStroke::kSymbolAtEnd;
    EXPECT_TRUE(lay(kDgTenLong));
    const auto symbols = taker.named("symbol");
    ASSERT_EQ(symbols.size(), 1u);
    // A symbol placed at a point has no extent, so both of its parameters are the curve's end.
    EXPECT_NEAR(symbols[0]->from, upperOf(kDgTenLong), 1e-12);
    EXPECT_NEAR(symbols[0]->to, upperOf(kDgTenLong), 1e-12);
}

// With an anchor set, a symbol is reported for each dash, in the same order and with exactly the
// dash's own parameters.
TEST_F(DgApplier, AnchoredSymbolsFollowTheirStrokes)
{
    DgStroke carrier = dgStroke(1.0);
    carrier.symbolId = fakeId(9);
    carrier.symbolAnchor = DgStroke::kAnchorMiddle;
    record.components.append(dgComponent({carrier, dgStroke(1.0, 0)}));
    EXPECT_TRUE(lay(kDgTenLong));
    const auto symbols = taker.named("symbol");
    const auto strokes = taker.named("stroke");
    ASSERT_EQ(symbols.size(), strokes.size());
    for (size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_DOUBLE_EQ(symbols[i]->from, strokes[i]->from);
        EXPECT_DOUBLE_EQ(symbols[i]->to, strokes[i]->to);
    }
}

// The strokes add up to zero in both cases; what differs is the length given to the component,
// which decides between drawing nothing and drawing one solid stroke.
TEST_F(DgApplier, ZeroPatternLength)
{
    struct Case {
        const char* name;
        double componentLength;
        size_t strokes;
    };
    const Case cases[] = {
        {"a pattern is asked for: no repetitions are laid", 1.0, 0},
        {"no pattern and no symbols: the first stroke covers the curve", 0.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taker.reports.clear();
        record.components.resize(0);
        record.components.append(dgComponent({dgStroke(0.0), dgStroke(0.0, 0)}, 0, c.componentLength));
        EXPECT_TRUE(lay(kDgTenLong));
        const auto strokes = taker.named("stroke");
        ASSERT_EQ(strokes.size(), c.strokes);
        // A stroke of no length must not turn into a dot here.
        EXPECT_TRUE(taker.named("strokeDot").empty());
        if (c.strokes == 1) {
            EXPECT_DOUBLE_EQ(strokes[0]->from, lowerOf(kDgTenLong));
            EXPECT_DOUBLE_EQ(strokes[0]->to, upperOf(kDgTenLong));
        }
    }
}

// At 1e-11 the curve counts as having no length. That is reported as a failure, unlike the
// component without strokes, which succeeds.
TEST_F(DgApplier, CurveShorterThanTheToleranceFails)
{
    const OdGeLineSeg3d tiny(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-11, 0, 0));
    record.components.append(dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}));
    EXPECT_FALSE(lay(tiny));
    EXPECT_TRUE(taker.named("stroke").empty());
}

// Gaps count towards the ten strokes between questions too. Dashes are the odd strokes, so the
// question comes at the fifth gap, and the answer is acted on at once, with no second question.
TEST_F(DgApplier, AbortAnsweredAtTheTenthStrokeStopsTheApplication)
{
    record.components.append(dgComponent({dgStroke(0.1), dgStroke(0.1, 0)}));
    taker.abortAnswer = true;
    EXPECT_FALSE(lay(kDgTenLong));
    EXPECT_EQ(taker.abortQuestions, 1);
    // Nine strokes went before the question: five dashes and four gaps.
    EXPECT_EQ(taker.named("stroke").size(), 5u);
}

// The first component is begun and fails on the tiny curve; the count of 1 shows that the second
// was never begun.
TEST_F(DgApplier, LaterComponentsAreNotDrawnAfterAFailure)
{
    const OdGeLineSeg3d tiny(OdGePoint3d(0, 0, 0), OdGePoint3d(1e-11, 0, 0));
    record.components.append(dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}));
    record.components.append(dgComponent({dgStroke(1.0)}, 0, 0.0));
    EXPECT_FALSE(lay(tiny));
    EXPECT_EQ(taker.components, 1);
}

TEST_F(DgApplier, OffsetComponentIsLaidOnAParallelCurveAndTheCurveComesBack)
{
    DgComponent component = dgComponent({dgStroke(10.0)}, 0, 0.0);
    component.offset = 2.0;
    record.components.append(component);
    EXPECT_TRUE(lay(kDgTenLong, 0.5));
    ASSERT_EQ(taker.named("stroke").size(), 1u);
    // The taker must be set back to the caller's curve. The applier holds its offset through a
    // shared_ptr, so a taker left on it could point at a curve that is already gone.
    EXPECT_EQ(taker.pCurrentCurve, &kDgTenLong);
}

TEST_F(DgApplier, PolylineRestartsThePatternOnEverySegment)
{
    const OdGePoint3d points[] = {{0, 0, 0}, {2.5, 0, 0}, {2.5, 2.5, 0}};
    const OdGePolyline3d polyline(3, points);
    record.components.append(dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}, DgComponent::kPerSegment));
    EXPECT_TRUE(lay(polyline));
    // Each 2.5 long segment starts afresh: dashes at 0 and 2 of each.
    EXPECT_EQ(taker.named("stroke").size(), 4u);
    // During the passes the taker refers to one segment at a time; afterwards it must refer to the
    // whole polyline again.
    EXPECT_EQ(taker.pCurrentCurve, &polyline);

    taker.reports.clear();
    // Clears one bit and keeps the rest. The cast is needed because the operands are promoted to
    // int.
    applier.setFlags(OdUInt16(applier.flags() & ~OdGiDgLinetypeApplierImpl::kPerSegmentAllowed));
    EXPECT_TRUE(lay(polyline));
    // Without restarts the pattern runs on: dashes at 0, 2 and 4 of 5.
    EXPECT_EQ(taker.named("stroke").size(), 3u);
}

TEST_F(DgApplier, ChordParameterOfAnArcAndAPolyline)
{
    const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0), 1.0, 0.0,
                            std::numbers::pi);
    // A chord of 1 in a unit circle satisfies 2 sin(t / 2) = 1, which gives t = pi / 3. Measuring
    // along the arc would give 1 instead.
    EXPECT_NEAR(applier.chordParam(arc, 0.0, 1.0), std::numbers::pi / 3.0, 1e-12);
    // The legs of 3 and 4 make the far vertex 5 away in a straight line but 7 along the polyline,
    // so the two kinds of distance cannot be confused.
    const OdGePoint3d points[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    const OdGePolyline3d polyline(3, points);
    // 5 from the start in a straight line is the far end of the second segment.
    const double param = applier.chordParam(polyline, 0.0, 5.0);
    EXPECT_NEAR(polyline.evalPoint(param).distanceTo(OdGePoint3d(3, 4, 0)), 0.0, 1e-9);
}

// Straight strokes on a polyline of many vertices find their segment among running lengths
// taken once for the walk; the answers are those of a walk from the first vertex.
TEST_F(DgApplier, ChordParameterOnAPolylineOfManyVertices)
{
    std::vector<OdGePoint3d> points;
    for (int i = 0; i <= 40; ++i)
        points.emplace_back(double(i), double(i % 2), 0.0);
    const OdGePolyline3d zigzag(int(points.size()), points.data());
    OdGiDgLinetypeApplierImpl::PolylineChords chords;
    chords.set(zigzag);
    // Each side climbs or falls by 1 over 1, so it is sqrt(2) long. The starting parameters below
    // are running lengths: 10.5 sides is the middle of the eleventh segment.
    const double side = std::sqrt(2.0);
    const struct {
        const char* name;
        double from;
        double len;
    } cases[] = {
        {"from the first vertex", 0.0, 1.0},
        {"from a vertex", side, 1.0},
        {"from inside a segment, over several", 10.5 * side, 2.5},
        {"from inside the last segment", 39.5 * side, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double param = applier.chordParam(zigzag, c.from, c.len);
        EXPECT_GT(param, c.from);
        EXPECT_NEAR(zigzag.evalPoint(c.from).distanceTo(zigzag.evalPoint(param)), c.len, 1e-9);
        // Compared exactly, not within a tolerance: the stored running lengths may save work but
        // must not change the answer.
        EXPECT_EQ(applier.chordParam(zigzag, c.from, c.len, &chords), param);
    }
}

// Left of +x about z is +y, and left of +y is -x, so the corner at (1, 0) moves to (0.5, 0.5). The
// doubled vertex makes a segment without direction; both copies must land on that same corner, and
// the point count must not change.
TEST_F(DgApplier, OffsetPolylineMitresInnerVertices)
{
    const OdGePoint3d points[] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    OdArray<OdGePoint3d> out;
    OdGiDgLinetypeApplierImpl::offsetPolyline(points, 4, OdGeVector3d(0, 0, 1), 0.5, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(out[0].isEqualTo(OdGePoint3d(0, 0.5, 0)));
    EXPECT_TRUE(out[1].isEqualTo(OdGePoint3d(0.5, 0.5, 0)));
    EXPECT_TRUE(out[2].isEqualTo(out[1]));
    EXPECT_TRUE(out[3].isEqualTo(OdGePoint3d(0.5, 1, 0)));
}

// Were the dash scale of 2 still in force, the first dash would end at 2 instead of 1. The last
// check shows that the modifiers are dropped, not merely passed over.
TEST_F(DgApplier, LoadedModifiersAreForgottenWhenTheEntityHasNone)
{
    OdGiLineStyleModifiersData data;
    data.flags = DgLinetypeModifiers::kDashScale | DgLinetypeModifiers::kGapScale;
    data.values[0] = 2.0;
    data.values[1] = 0.5;
    modifiers.modifierState = DgModifierState::kLoaded | DgModifierState::kActive;
    modifiers.modifiers = DgLinetypeModifiers(data);
    record.components.append(dgComponent(
        {dgStroke(1.0, DgStroke::kDash | DgStroke::kStretchable), dgStroke(2.0, DgStroke::kStretchable)}));
    // No traits: the loaded modifiers are forgotten at the start of the application.
    EXPECT_TRUE(lay(kDgTenLong));
    const auto plain = taker.named("stroke");
    ASSERT_FALSE(plain.empty());
    EXPECT_NEAR(xAt(kDgTenLong, plain[0]->to), 1.0, 1e-9);
    EXPECT_FALSE(modifiers.active());
}

TEST_F(DgApplier, BadInput)
{
    record.components.append(dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}));
    struct Case {
        const char* name;
        std::function<void()> run;
        OdResult code;
    };
    // The record holds one component of two strokes, so indices 1 and 2 are the first ones past
    // the end.
    const Case cases[] = {
        {"an unbounded curve", [&] { lay(OdGeLine3d::xAxis); }, eSingularMatrix},
        {"a stroke past the end", [&] { (void)record.components[0].strokes.at(2); }, eInvalidIndex},
        {"a component past the end", [&] { (void)record.components.at(1); }, eInvalidIndex},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            // Reached only when run returned without throwing; without it a missing error would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        }
        catch (const OdError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

// A pass is 0.0002 long, so 12 would take 60000 of them, more than the 50000 allowed. The single
// stroke runs over the whole curve instead.
TEST_F(DgApplier, PlanPastTheRepetitionLimitIsDrawnSolid)
{
    const OdGeLineSeg3d line(OdGePoint3d(0, 0, 0), OdGePoint3d(12, 0, 0));
    record.components.append(dgComponent({dgStroke(0.0001), dgStroke(0.0001, 0)}));
    EXPECT_TRUE(lay(line));
    ASSERT_EQ(taker.reports.size(), 1u);
    EXPECT_EQ(taker.reports[0].name, "stroke");
    EXPECT_DOUBLE_EQ(taker.reports[0].from, lowerOf(line));
    EXPECT_DOUBLE_EQ(taker.reports[0].to, upperOf(line));
}

// The points one curve's strokes may take are shared by all its components: a component past
// what the others left is drawn solid, the others as planned.
TEST_F(DgApplier, ComponentsShareThePointsOfTheirCurve)
{
    // 10 long, a dash and a gap of 0.001 each: 5000 dashes a component.
    const DgComponent fine = dgComponent({dgStroke(0.001), dgStroke(0.001, 0)});
    const struct {
        const char* name;
        int components;
        double pointsPerStroke;
        size_t strokes;
    } cases[] = {
        {"one component of thin dashes", 1, 2.0, 5000},
        {"two components that take all the points", 2, 10.0, 10000},
        {"a third component past what the first two left", 3, 10.0, 10001},
        {"one component of wide round-capped dashes past the points alone", 1, 36.0, 1},
    };
    // The counts in the table are worked out for this limit: 5000 dashes of 2 points take 10000,
    // two components of 10 points a dash take exactly 100000, and 36 points a dash would need
    // 180000. If the limit changes, the test stops here.
    ASSERT_EQ(OdGiDgLinetypeApplierImpl::kMaxPointsPerCurve, 100000.0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.components.clear();
        taker.reports.clear();
        taker.pointsPerStroke = c.pointsPerStroke;
        for (int k = 0; k < c.components; ++k)
            record.components.append(fine);
        EXPECT_TRUE(lay(kDgTenLong));
        const auto strokes = taker.named("stroke");
        ASSERT_EQ(strokes.size(), c.strokes);
        // The one past the points is its first dash over the whole curve.
        if (c.strokes % 5000 == 1) {
            // The remainder is 1 for the counts 10001 and 1 and 0 for 5000 and 10000, so this
            // checks just the cases that end in a solid stroke.
            EXPECT_DOUBLE_EQ(strokes.back()->from, lowerOf(kDgTenLong));
            EXPECT_DOUBLE_EQ(strokes.back()->to, upperOf(kDgTenLong));
        }
    }
    // Each curve has the points afresh.
    record.components.clear();
    for (int k = 0; k < 3; ++k)
        record.components.append(fine);
    taker.pointsPerStroke = 10.0;
    // The first curve uses up all 100000 points. If they were not given afresh, the second would
    // get three solid strokes instead of the same 10001.
    for (int curve = 0; curve < 2; ++curve) {
        taker.reports.clear();
        EXPECT_TRUE(lay(kDgTenLong));
        EXPECT_EQ(taker.named("stroke").size(), 10001u);
    }
}

// A pattern restarted on every segment of a polyline takes its points from the whole polyline's.
TEST_F(DgApplier, PerSegmentPassesShareThePointsOfTheirCurve)
{
    const OdGePoint3d points[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {20, 10, 0}};
    const OdGePolyline3d polyline(4, points);
    record.components.append(dgComponent({dgStroke(0.001), dgStroke(0.001, 0)}, DgComponent::kPerSegment));
    taker.pointsPerStroke = 8.0;
    EXPECT_TRUE(lay(polyline));
    // 40000 points a segment: two segments dashed, the third drawn solid over its whole range.
    const auto strokes = taker.named("stroke");
    ASSERT_EQ(strokes.size(), 10001u);
    // Two segments use 80000 points, and the 20000 left are too few for the third. Its stroke is
    // given in that segment's own parameters, 0 to 1, not the polyline's.
    EXPECT_DOUBLE_EQ(strokes.back()->from, 0.0);
    EXPECT_DOUBLE_EQ(strokes.back()->to, 1.0);
}

// Comparisons with NaN are false, so a plain check against a limit would let such a length
// through. It has to be caught on its own and end in one stroke up to the curve's end.
TEST_F(DgApplier, FiguresThatAreNotFiniteAreDrawnSolid)
{
    record.components.append(dgComponent({dgStroke(std::numeric_limits<double>::quiet_NaN()), dgStroke(1.0, 0)}));
    EXPECT_TRUE(lay(kDgTenLong));
    ASSERT_EQ(taker.reports.size(), 1u);
    EXPECT_DOUBLE_EQ(taker.reports[0].to, upperOf(kDgTenLong));
}

// A pass over these strokes never moves forward, so repeating until the curve's end would not
// finish. Two strokes make a pass, hence at most two reports.
TEST_F(DgApplier, ZeroLengthStraightStrokesEndTheWalk)
{
    record.components.append(dgComponent(
        {dgStroke(0.0, DgStroke::kDash | DgStroke::kStraight), dgStroke(0.0, DgStroke::kStraight)}));
    EXPECT_TRUE(lay(kDgTenLong));
    EXPECT_LE(taker.reports.size(), 2u);
}

// Straight strokes that go forward and back again: a pass gets nowhere, or next to nowhere.
TEST_F(DgApplier, StraightPatternsThatBarelyAdvanceEndInBoundedWork)
{
    const struct {
        const char* name;
        double back;
        size_t strokes;
        bool solid;
    } cases[] = {
        // Within the tolerance of nothing: laid once.
        {"adding up to nothing", -1.0, 1, false},
        {"adding up to rounding", -(1.0 - 1e-13), 1, false},
        // A pass of 1e-5 would need a million passes over 10: past the limit, drawn solid.
        {"adding up to a sliver", -(1.0 - 1e-5), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.components.clear();
        taker.reports.clear();
        taker.abortQuestions = 0;
        // The second stroke is a gap of negative length, so one pass reports a single dash however
        // far it steps back.
        record.components.append(dgComponent(
            {dgStroke(1.0, DgStroke::kDash | DgStroke::kStraight), dgStroke(c.back, DgStroke::kStraight)}));
        // Asked, the taker would stop the walk: a bounded walk never has to ask.
        taker.abortAnswer = true;
        EXPECT_TRUE(lay(kDgTenLong));
        // The taker is asked at the tenth stroke, so no question means that fewer than five passes
        // of two strokes were walked.
        EXPECT_EQ(taker.abortQuestions, 0);
        const auto strokes = taker.named("stroke");
        ASSERT_EQ(strokes.size(), c.strokes);
        if (c.solid) {
            EXPECT_DOUBLE_EQ(strokes[0]->from, lowerOf(kDgTenLong));
            EXPECT_DOUBLE_EQ(strokes[0]->to, upperOf(kDgTenLong));
        }
    }
}

// An offset curve finds a parameter at a length by sampling itself from there to its end: asked
// once for every stroke, a dense pattern sampled the curve over again for each one.
TEST_F(DgApplier, OffsetCurveIsSampledOnceForAWholeWalk)
{
    const CountingCircle circle;
    // Measuring the offset once, as the plan does, is the unit of work.
    const OdGeOffsetCurve3d offset(circle, OdGeVector3d(0, 0, 1), 1.0);
    // The count already includes whatever building the offset cost, so only the measuring falls
    // between the two readings.
    const long before = circle.evaluations();
    const double length = offset.length(0.0, 2.0 * std::numbers::pi);
    const long onePass = circle.evaluations() - before;
    ASSERT_GT(onePass, 0);
    // The offset lies inside the circle, at radius 2.
    ASSERT_NEAR(length, 4.0 * std::numbers::pi, 1e-3);

    // At a length of about 12.566 the first pattern gives 126 dashes and the second, which gains
    // 0.001 a pass, 12567. The counts use the measured length, not 4 pi, because it comes from the
    // same sampling as the plan.
    const struct {
        const char* name;
        DgComponent component;
        size_t strokes;
    } cases[] = {
        {"dashes and gaps", dgComponent({dgStroke(0.05), dgStroke(0.05, 0)}), size_t(std::ceil(length / 0.1))},
        // Each pass steps back before the curve's start and on again, a thousandth further.
        {"gaps that step back", dgComponent({dgStroke(-0.5, 0), dgStroke(0.501)}), size_t(std::ceil(length / 1e-3))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        record.components.clear();
        taker.reports.clear();
        DgComponent component = c.component;
        component.offset = 1.0;
        record.components.append(component);
        const long start = circle.evaluations();
        EXPECT_TRUE(lay(circle));
        // The plan's measure and one sampling for the walk, whatever the number of strokes.
        EXPECT_LE(circle.evaluations() - start, 3 * onePass);
        EXPECT_EQ(taker.named("stroke").size(), c.strokes);
        EXPECT_EQ(taker.pCurrentCurve, &circle);
    }

    // The strokes are where walking the offset itself puts them.
    record.components.clear();
    taker.reports.clear();
    DgComponent component = cases[0].component;
    component.offset = 1.0;
    record.components.append(component);
    EXPECT_TRUE(lay(circle));
    const auto strokes = taker.named("stroke");
    // Checks strokes 0, 31, 62, 93 and 124, since measuring the offset is itself a sampling.
    // Stroke 31, for example, must start at 3.1 and be 0.05 long.
    for (size_t i = 0; i < strokes.size(); i += 31) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(offset.length(0.0, strokes[i]->from), 0.1 * double(i), 1e-3);
        EXPECT_NEAR(offset.length(strokes[i]->from, strokes[i]->to), 0.05, 1e-4);
    }
}

}  // namespace
