/*
 * Lays small patterns along curves of known length and compares what the applier hands to a
 * recording taker, as segments, dots and shapes, with positions worked out by hand. The fit
 * argument decides the layout: 1 stretches the pattern to whole repetitions, 2 keeps its lengths
 * and shares out the remainder, 0 fits a closed curve and leaves an open one unfitted. Runs that
 * need no memory go through applyTo; tests of the stored pattern or of the last fit decision keep
 * one applier across calls. The shared one-dot pattern and the run-time class are global state, so
 * the tests that set them up also take them down.
 */
#include "gi/linetype/OdGiLinetypeApplierImpl.h"

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeLine3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "ge/OdGeRay3d.h"
#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/linetype/testing/LinetypeSamples.h"
#include "gi/linetype/testing/RecordingSegTaker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Kind = RecordingSegTaker::Kind;

// The taker is returned whole, so a test can look at the reports after the applier that made them
// is gone.
struct ApplierRun {
    RecordingSegTaker taker;
    bool result = false;
};

// A fresh applier is used unless the caller passes one, so no earlier fit decision carries over
// into the run. The pattern goes in through setLinetype, not setLinetypeExact, so one without
// drawn elements has its leading dot before apply sees it.
ApplierRun applyTo(const OdGeCurve3d& curve, const OdGiLinetype& linetype, double scale, int fitMode,
                   OdStaticRxObject<OdGiLinetypeApplierImpl>* pApplier = nullptr)
{
    OdStaticRxObject<OdGiLinetypeApplierImpl> own;
    OdGiLinetypeApplierImpl& applier = pApplier ? *pApplier : own;
    applier.setLinetype(linetype, scale);
    ApplierRun run;
    run.result = applier.apply(&curve, &run.taker, fitMode);
    return run;
}

// On differing counts ASSERT_EQ leaves only this helper, which keeps the loop from indexing past
// the shorter list; the calling test goes on.
void expectParamsNear(const std::vector<double>& got, const std::vector<double>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-9) << "index " << i;
}

// With no gap and nothing embedded there is nothing to break the curve, so the joints between the
// dashes of 1 and 2 are not reported.
TEST(OdGiLinetypeApplier, OnlyPositiveDashesGiveOneSegmentOverTheInterval)
{
    const OdGePolyline3d curve = straightOf(10.0);
    const ApplierRun run = applyTo(curve, linetypeOf({1.0, 2.0}), 1.0, 2);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(run.taker.reports.size(), 1u);
    EXPECT_EQ(run.taker.reports[0].kind, Kind::kSegment);
    EXPECT_DOUBLE_EQ(run.taker.reports[0].from, 0.0);
    EXPECT_DOUBLE_EQ(run.taker.reports[0].to, 10.0);
}

// Both patterns are 3 long and the curve is 2, so no whole repetition fits. What is left depends
// on a positive dash: with one the curve is drawn whole, without one nothing is reported and apply
// returns false.
TEST(OdGiLinetypeApplier, ShortCurveIsSolidWithADashAndEmptyWithout)
{
    const OdGePolyline3d curve = straightOf(2.0);
    const ApplierRun dashed = applyTo(curve, linetypeOf({2.0, -1.0}), 1.0, 2);
    EXPECT_TRUE(dashed.result);
    ASSERT_EQ(dashed.taker.reports.size(), 1u);
    EXPECT_EQ(dashed.taker.reports[0].kind, Kind::kSegment);
    EXPECT_DOUBLE_EQ(dashed.taker.reports[0].to, 2.0);

    const ApplierRun dotted = applyTo(curve, linetypeOf({0.0, -3.0}), 1.0, 2);
    EXPECT_FALSE(dotted.result);
    EXPECT_TRUE(dotted.taker.reports.empty());
}

TEST(OdGiLinetypeApplier, TinyIntervalGivesADotAtItsStart)
{
    // A length of 1e-11 counts as a point, so the dot comes out although the pattern has a dash of
    // 2 and would otherwise give a solid piece.
    const OdGePolyline3d curve = straightOf(1e-11);
    const ApplierRun run = applyTo(curve, linetypeOf({2.0, -1.0}), 1.0, 2);
    EXPECT_TRUE(run.result);
    ASSERT_EQ(run.taker.reports.size(), 1u);
    EXPECT_EQ(run.taker.reports[0].kind, Kind::kDot);
    EXPECT_DOUBLE_EQ(run.taker.reports[0].from, 0.0);
}

TEST(OdGiLinetypeApplier, DotsAndGapsCentreThePatternOnTheCurve)
{
    const OdGePolyline3d curve = straightOf(10.0);
    const ApplierRun run = applyTo(curve, linetypeOf({0.0, -3.0}), 1.0, 2);
    EXPECT_TRUE(run.result);
    // The curve of 10 is split as 3.5 + 3 + 3.5: the gap in the middle keeps its length, the two
    // outer ones share the excess, and both curve ends carry a dot.
    expectParamsNear(run.taker.params(Kind::kDot), {0.0, 3.5, 6.5, 10.0});
    EXPECT_TRUE(run.taker.params(Kind::kSegment).empty());
}

TEST(OdGiLinetypeApplier, DashFirstPatternLeavesEqualPartialDashesAtBothEnds)
{
    const OdGePolyline3d curve = straightOf(10.0);
    const ApplierRun run = applyTo(curve, linetypeOf({2.0, -1.0}), 1.0, 2);
    std::vector<double> ends;
    for (const auto& r : run.taker.reports) {
        ASSERT_EQ(r.kind, Kind::kSegment);
        ends.push_back(r.from);
        ends.push_back(r.to);
    }
    // Three repetitions of 3 leave 1 over. The remainder and one dash are halved, (1 + 2) / 2 =
    // 1.5, for the two end dashes, and the inner dashes keep 2 and the gaps 1: 1.5 + 1 + 2 + 1 + 2
    // + 1 + 1.5 = 10.
    expectParamsNear(ends, {0.0, 1.5, 2.5, 4.5, 5.5, 7.5, 8.5, 10.0});
}

TEST(OdGiLinetypeApplier, ScaleAppliesToEveryLength)
{
    // On a line segment, whose parameter runs from 0 to 1 over length 20.
    const OdGeLineSeg3d curve(OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(20.0, 0.0, 0.0));
    // Scale 2 makes dashes of 4 and gaps of 2. Three repetitions of 6 leave 2 of the 20, so the
    // end dashes are (2 + 4) / 2 = 3 long.
    const ApplierRun run = applyTo(curve, linetypeOf({2.0, -1.0}), 2.0, 2);
    std::vector<double> ends;
    for (const auto& r : run.taker.reports) {
        // Reports carry curve parameters, not lengths; on this segment a factor of 20 turns them
        // back into distances.
        ends.push_back(r.from * 20.0);
        ends.push_back(r.to * 20.0);
    }
    expectParamsNear(ends, {0.0, 3.0, 5.0, 9.0, 11.0, 15.0, 17.0, 20.0});
}

TEST(OdGiLinetypeApplier, FittingLaysATwoElementPatternTwiceWhenItFitsOnce)
{
    const OdGePolyline3d curve = straightOf(3.2);
    // The pattern of 3 goes once into 3.2, which would leave a single dash and a gap up to the
    // end. Laid twice, its lengths shrink by 1.6 / 3 instead, so the curve shows two dashes.
    const ApplierRun run = applyTo(curve, linetypeOf({2.0, -1.0}), 1.0, 1);
    std::vector<double> ends;
    for (const auto& r : run.taker.reports) {
        ends.push_back(r.from);
        ends.push_back(r.to);
    }
    // Two repetitions of 1.6 each: dashes of 2/3 of it.
    const double dash = 3.2 / 2.0 * 2.0 / 3.0;
    expectParamsNear(ends, {0.0, dash, 1.6, 1.6 + dash});
}

TEST(OdGiLinetypeApplier, FittedRepetitionsEndExactlyAtTheCurveEnd)
{
    const OdGePolyline3d curve = straightOf(10.4);
    const ApplierRun run = applyTo(curve, linetypeOf({-1.0, 2.0}), 1.0, 1);
    // floor(10.4 / 3 + 0.5) = 3 repetitions of 10.4 / 3.
    const double step = 10.4 / 3.0;
    std::vector<double> ends;
    for (const auto& r : run.taker.reports) {
        ends.push_back(r.from);
        ends.push_back(r.to);
    }
    // Fitted laying begins at the curve start with no offset, so the leading gap is seen first and
    // the last dash closes exactly on 10.4. Each length is stretched by 10.4 / 9.
    expectParamsNear(ends, {step / 3.0, step, step * 4.0 / 3.0, 2.0 * step, step * 7.0 / 3.0, 10.4});
}

TEST(OdGiLinetypeApplier, DotIsReportedAfterAGapButNotAfterADash)
{
    // Both patterns are 3 long and go three times into 9. A dot straight after a dash would sit on
    // the dash's own end, so it is dropped; after a gap it stands alone, once in each repetition.
    const OdGePolyline3d curve = straightOf(9.0);
    // dash 1, dot, gap 2: each dot follows a dash.
    const ApplierRun afterDash = applyTo(curve, linetypeOf({1.0, 0.0, -2.0}), 1.0, 2);
    EXPECT_TRUE(afterDash.taker.params(Kind::kDot).empty());
    EXPECT_FALSE(afterDash.taker.params(Kind::kSegment).empty());
    // dash 1, gap 1, dot, gap 1: each dot follows a gap.
    const ApplierRun afterGap = applyTo(curve, linetypeOf({1.0, -1.0, 0.0, -1.0}), 1.0, 2);
    EXPECT_EQ(afterGap.taker.params(Kind::kDot).size(), 3u);
}

TEST(OdGiLinetypeApplier, EmbeddedElementsSitAtTheEndOfTheirAdvanceAndNotBeyondTheCurve)
{
    OdGiLinetype linetype = linetypeOf({1.0, -2.0});
    OdGiLinetypeDash& gap = linetype.dashes[1];
    gap.flags = OdGiLinetypeDash::kEmbeddedText;
    gap.shapeScale = 0.5;
    gap.shapeOffset = OdGeVector2d(1.0, -1.0);
    gap.textString = u"A";
    const OdGePolyline3d curve = straightOf(9.5);
    const ApplierRun run = applyTo(curve, linetype, 2.0, 2);
    // Scaled pattern of 6: one repetition; start offset (3.5 + 2) / 2 = 2.75.
    // The gap ends at 6.75, inside; the tail ends at the curve end.
    const std::vector<double> shapes = run.taker.params(Kind::kShape);
    expectParamsNear(shapes, {6.75});
    for (const auto& r : run.taker.reports) {
        if (r.kind != Kind::kShape)
            continue;
        // Scale 2 reaches the shape's own scale (0.5 to 1) and offset (1, -1 to 2, -2), but the
        // element's length is handed on as stored, -2, although the gap covers 4 on the curve.
        EXPECT_DOUBLE_EQ(r.element.shapeScale, 1.0);
        EXPECT_DOUBLE_EQ(r.element.shapeOffset.x, 2.0);
        EXPECT_DOUBLE_EQ(r.element.shapeOffset.y, -2.0);
        EXPECT_DOUBLE_EQ(r.element.length, -2.0);
        EXPECT_TRUE(r.element.textString == u"A");
    }

    // A gap that runs past the end carries its element off the curve: not reported.
    OdGiLinetype longGap = linetypeOf({-1.0, 1.0, -5.0});
    longGap.dashes[2].flags = OdGiLinetypeDash::kEmbeddedShape;
    const OdGePolyline3d shortCurve = straightOf(7.5);
    const ApplierRun beyond = applyTo(shortCurve, longGap, 1.0, 1);
    for (double p : beyond.taker.params(Kind::kShape))
        EXPECT_LE(p, 7.5 + 1e-9);
}

TEST(OdGiLinetypeApplier, SetLinetypeGivesPatternsWithoutDrawnElementsALeadingDot)
{
    // The shared pattern has to exist before the empty linetype is set below, and is released at
    // the end because the next test starts by asserting that there is none.
    odgiCreateDefaultDotPattern();
    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    const OdGiLinetype gapOnly = linetypeOf({-2.0}, 2.0);
    applier.setLinetype(gapOnly, 1.0);
    OdGiLinetype stored;
    applier.getLinetype(stored);
    ASSERT_EQ(stored.dashes.size(), 2u);
    EXPECT_EQ(stored.dashes[0].length, 0.0);
    EXPECT_EQ(stored.dashes[1].length, -2.0);
    // The dot put in front changes the element list, so the stored pattern no longer claims a
    // valid declared length.
    EXPECT_FALSE(stored.flags & OdGiLinetype::kPatternLengthValid);
    EXPECT_EQ(gapOnly.dashes.size(), 1u) << "the caller's pattern is not written";

    applier.setLinetype(OdGiLinetype(), 1.0);
    applier.getLinetype(stored);
    ASSERT_EQ(stored.dashes.size(), 1u);
    // Equal buffer pointers show that the array is shared and not copied for this applier.
    EXPECT_EQ(stored.dashes.getPtr(), defaultDotPattern->getPtr()) << "the shared one-dot pattern";

    // A zero-length shape is not drawable either; a zero-length text is.
    OdGiLinetype shape = linetypeOf({0.0, -1.0});
    shape.dashes[0].flags = OdGiLinetypeDash::kEmbeddedShape;
    applier.setLinetype(shape, 1.0);
    applier.getLinetype(stored);
    // Three elements: the added dot, the shape and the gap. With the text flag the same pattern
    // stays at two.
    EXPECT_EQ(stored.dashes.size(), 3u);
    OdGiLinetype text = shape;
    text.dashes[0].flags = OdGiLinetypeDash::kEmbeddedText;
    applier.setLinetype(text, 1.0);
    applier.getLinetype(stored);
    EXPECT_EQ(stored.dashes.size(), 2u);

    // Exact storing leaves the pattern alone.
    applier.setLinetypeExact(gapOnly, 3.0);
    applier.getLinetype(stored);
    EXPECT_EQ(stored.dashes.size(), 1u);
    EXPECT_EQ(applier.linetypeScale(), 3.0);
    // The length is asked for in scaled form: 2 times the scale of 3.
    EXPECT_DOUBLE_EQ(applier.patternLength(), 6.0);
    odgiReleaseDefaultDotPattern();
    EXPECT_EQ(defaultDotPattern, nullptr);
}

// With no shared pattern to take, the applier still ends up with one element. It is a dot of
// length zero, which is why hasPositiveDash stays false.
TEST(OdGiLinetypeApplier, EmptyPatternWithoutTheModulePatternGetsItsOwnDot)
{
    ASSERT_EQ(defaultDotPattern, nullptr);
    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    applier.setLinetype(OdGiLinetype(), 1.0);
    OdGiLinetype stored;
    applier.getLinetype(stored);
    ASSERT_EQ(stored.dashes.size(), 1u);
    EXPECT_FALSE(applier.hasPositiveDash());
}

// One applier serves all four calls, since the decision is kept in it between them. Mode 5 leaves
// the open curve marked as fitted after the circle, and mode -3 leaves the circle unfitted after
// the open curve, each the opposite of what mode 0 would choose.
TEST(OdGiLinetypeApplier, FitModeOutsideTheThreeKeepsThePreviousDecision)
{
    const OdGeCircArc3d circle(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(0.0, 0.0, 1.0), 1.0);
    const OdGePolyline3d open = straightOf(10.0);
    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    applier.setLinetype(linetypeOf({1.0, -1.0}), 1.0);
    RecordingSegTaker taker;
    applier.apply(&circle, &taker, 0);
    EXPECT_TRUE(applier.fitToCurve()) << "a closed curve is fitted in mode 0";
    applier.apply(&open, &taker, 5);
    EXPECT_TRUE(applier.fitToCurve());
    applier.apply(&open, &taker, 0);
    EXPECT_FALSE(applier.fitToCurve());
    applier.apply(&circle, &taker, -3);
    EXPECT_FALSE(applier.fitToCurve());
}

TEST(OdGiLinetypeApplier, PatternsBeyondTenThousandRepetitionsAreDrawnSolid)
{
    // 20002.5 over a pattern of 2 gives 10001.25, which is 10001 whole repetitions whether it is
    // rounded or cut off, so both fit modes pass the limit by one.
    const OdGePolyline3d curve = straightOf(10001.0 * 2.0 + 0.5);
    for (int fitMode : {1, 2}) {
        SCOPED_TRACE(fitMode);
        const ApplierRun run = applyTo(curve, linetypeOf({1.0, -1.0}), 1.0, fitMode);
        ASSERT_EQ(run.taker.reports.size(), 1u);
        EXPECT_EQ(run.taker.reports[0].kind, Kind::kSegment);
    }
    // Exactly 10000 are laid.
    const ApplierRun laid = applyTo(straightOf(20000.0), linetypeOf({1.0, -1.0}), 1.0, 1);
    // One dash per repetition, so the count of reports equals the count of repetitions.
    EXPECT_EQ(laid.taker.reports.size(), 10000u);
}

TEST(OdGiLinetypeApplier, AbortIsAskedAtTheTenthElementAndEndsTheApplication)
{
    const OdGePolyline3d curve = straightOf(100.0);
    OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
    applier.setLinetype(linetypeOf({1.0, -1.0}), 1.0);
    RecordingSegTaker taker;
    taker.bAbort = true;
    // An aborted application still returns true, as segments had been reported by then.
    EXPECT_TRUE(applier.apply(&curve, &taker, 1));
    EXPECT_EQ(taker.abortQuestions, 1);
    // Nine elements went before: five dashes and four gaps.
    EXPECT_EQ(taker.reportsAtFirstQuestion, 5);
    EXPECT_EQ(taker.reports.size(), 5u);

    RecordingSegTaker patient;
    applier.apply(&curve, &patient, 1);
    // Fitting puts 50 repetitions of two elements on the length of 100. The question comes once
    // per ten elements, hence 10 times, and the 50 segments are the dashes.
    EXPECT_EQ(patient.abortQuestions, 10);
    EXPECT_EQ(patient.reports.size(), 50u);
}

TEST(OdGiLinetypeApplier, LayingEndsWhenAPassDoesNotMove)
{
    // Zero-length dots with a declared length: every pass would stand still.
    const OdGePolyline3d curve = straightOf(10.0);
    // The declared length of 2 makes the repetition count look sensible, 5 on this curve, while
    // the elements themselves add up to zero. Only the check for a pass without movement ends the
    // walk; the bound of 100 is loose on purpose.
    OdGiLinetype dots = linetypeOf({0.0, 0.0}, 2.0);
    dots.dashes[0].flags = OdGiLinetypeDash::kEmbeddedText;
    const ApplierRun run = applyTo(curve, dots, 1.0, 1);
    EXPECT_TRUE(run.result);
    EXPECT_LT(run.taker.reports.size(), 100u);
}

TEST(OdGiLinetypeApplier, CreepingPassesStopAtTheRepetitionLimit)
{
    // A declared length far above the dashes: each pass moves on by a hair.
    const OdGePolyline3d curve = straightOf(10.0);
    // A pass moves on by 2e-6, so reaching 10 would take five million of them, while the declared
    // length of 1 promises only ten repetitions. The limit therefore has to hold while laying too,
    // not just when the count is worked out.
    const ApplierRun run = applyTo(curve, linetypeOf({1e-6, -1e-6}, 1.0), 1.0, 2);
    EXPECT_TRUE(run.result);
    EXPECT_LE(run.taker.reports.size(), 10000u * 3u);
    for (const auto& r : run.taker.reports)
        EXPECT_LE(r.to, 10.0 + 1e-9);
}

// The name is shown by SCOPED_TRACE, so a failing expectation tells which row it came from.
struct ApplierBadInputCase {
    const char* name;
    OdGiLinetype linetype;
    double scale;
    int fitMode;
};

TEST(OdGiLinetypeApplier, BadInput)
{
    {
        SCOPED_TRACE("unbounded curves");
        OdStaticRxObject<OdGiLinetypeApplierImpl> applier;
        applier.setLinetype(linetypeOf({1.0, -1.0}), 1.0);
        RecordingSegTaker taker;
        const OdGeRay3d ray;
        const OdGeLine3d line(OdGePoint3d(0.0, 0.0, 0.0), OdGeVector3d(1.0, 0.0, 0.0));
        // The error comes before anything is laid, so the taker has to stay empty for both the ray
        // and the line.
        EXPECT_EQ(odErrorCodeOf([&] { applier.apply(&ray, &taker, 2); }), OdResult(147));
        EXPECT_EQ(odErrorCodeOf([&] { applier.apply(&line, &taker, 2); }), OdResult(147));
        EXPECT_TRUE(taker.reports.empty());
    }
    {
        SCOPED_TRACE("one zero-length text element with a declared length");
        OdGiLinetype text = linetypeOf({0.0}, 5.0);
        text.dashes[0].flags = OdGiLinetypeDash::kEmbeddedText;
        text.dashes[0].textString = u"T";
        ApplierRun run;
        // The single element does not move the position, though its declared length of 5 fits into
        // 12; the text must still be reported at least once and no error raised.
        EXPECT_EQ(odErrorCodeOf([&] { run = applyTo(straightOf(12.0), text, 1.0, 2); }), eOk);
        EXPECT_TRUE(run.result);
        EXPECT_FALSE(run.taker.params(Kind::kShape).empty());
    }
    // Ordered comparisons with a NaN are false, so such a length is neither dash nor gap by its
    // sign and cannot be caught by a plain range test.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The last row would need 10 / 2e-12, or 5e12, repetitions, which is beyond the limit and
    // beyond a 32-bit count as well.
    const ApplierBadInputCase cases[] = {
        {"NaN dash", linetypeOf({1.0, nan, -1.0}), 1.0, 2},
        {"NaN gap, fitted", linetypeOf({1.0, -nan}), 1.0, 1},
        {"NaN scale", linetypeOf({1.0, -1.0}), nan, 2},
        {"infinite scale", linetypeOf({1.0, -1.0}), inf, 1},
        {"infinite gap", linetypeOf({1.0, -inf}), 1.0, 2},
        {"NaN declared length", linetypeOf({1.0, -1.0}, nan), 1.0, 2},
        {"negative scale", linetypeOf({1.0, -1.0}), -1.0, 2},
        {"negative declared length", linetypeOf({1.0, -1.0}, -3.0), 1.0, 1},
        {"huge gap", linetypeOf({1.0, -1e300}), 1.0, 2},
        {"tiny pattern", linetypeOf({1e-12, -1e-12}), 1.0, 2},
    };
    for (const ApplierBadInputCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ApplierRun run = applyTo(straightOf(10.0), c.linetype, c.scale, c.fitMode);
        // Whether a row is drawn solid, laid or left empty is not fixed here. What counts is that
        // whatever is reported is finite, runs forward and stays on the curve.
        for (const auto& r : run.taker.reports) {
            EXPECT_TRUE(std::isfinite(r.from) && std::isfinite(r.to));
            EXPECT_GE(r.from, -1e-9);
            EXPECT_LE(r.to, 10.0 + 1e-9);
            EXPECT_LE(r.from, r.to);
        }
        EXPECT_LT(run.taker.reports.size(), 10000u * 4u);
    }
}

// Not derived from the applier, so that an object of it in the applier's class slot has to fail
// the cast in createObject.
class PlainApplierSlotObject : public OdRxObject {};

OdRxObjectPtr makePlainObject()
{
    return OdRxObjectImpl<PlainApplierSlotObject>::createObject();
}

// The order matters: the first two expectations hold only while the class is unregistered, so each
// rxInit or registration here is paired with an rxUninit. The other tests build their appliers
// directly and do not need the class.
TEST(OdGiLinetypeApplier, RunTimeClass)
{
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiLinetypeApplier::createObject(); }), eNotInitializedYet);
    EXPECT_EQ(odErrorCodeOf(&OdGiLinetypeApplier::rxUninit), eNotInitializedYet);
    OdGiLinetypeApplier::rxInit();
    EXPECT_EQ(odErrorCodeOf(&OdGiLinetypeApplier::rxInit), eExtendedError);
    {
        // The block releases the applier before its class is unregistered below.
        OdGiLinetypeApplierPtr pApplier = OdGiLinetypeApplier::createObject();
        ASSERT_FALSE(pApplier.isNull());
        EXPECT_EQ(pApplier->linetypeScale(), 0.0);
        EXPECT_FALSE(pApplier->hasPositiveDash());
        EXPECT_EQ(pApplier->rxClass(), OdGiLinetypeApplier::desc());
    }
    OdGiLinetypeApplier::rxUninit();
    // Registers the class by hand with a constructor for the plain object, so createObject finds a
    // class but gets an object of the wrong kind.
    odgiRegisterNodeClass(OdGiLinetypeApplier::g_pDesc, u"OdGiLinetypeApplier", OdRxObject::desc(),
                          &makePlainObject);
    EXPECT_EQ(odErrorCodeOf([] { (void)OdGiLinetypeApplier::createObject(); }), eNotThatKindOfClass);
    OdGiLinetypeApplier::rxUninit();
}

}  // namespace
