/*
 * Checks which drawing calls the linetyper node sends to a recording destination for dashes, dots
 * and embedded text or shapes. Some tests set a current curve on the node and then add segments or
 * dots by curve parameter; others draw a whole polyline and let the selected pattern place the
 * pieces. In both cases a linetype is selected first, and the results are read back from `dest` by
 * call order or by call name. The node is given the address of a curve local to the test, so those
 * tests set the current curve back to null before they finish reading results.
 */
#include "gi/linetype/OdGiLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "gi/linetype/LinetypeWidthEvaluator.h"
#include "gi/linetype/testing/LinetyperFixture.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using DashOutput = LinetyperTest;

const OdGeVector3d kLtNormalZ(0.0, 0.0, 1.0);

// A pattern of a dash and a gap that carries a text element in the given style.
OdGiLinetype textPattern(OdUInt16 flags, double rotation, OdDbStub* styleId)
{
    // One period is 3 long: a dash of 1 and a gap of 2, and the element sits on the gap, which is
    // entry 1.
    OdGiLinetype linetype = linetypeOf({1.0, -2.0});
    OdGiLinetypeDash& gap = linetype.dashes[1];
    gap.flags = OdUInt16(OdGiLinetypeDash::kEmbeddedText | flags);
    gap.shapeRotation = rotation;
    gap.shapeScale = 1.0;
    gap.textString = u"Tx";
    gap.styleId = styleId;
    return linetype;
}

// Gives text elements a style to load and a fixed text box, so that the expected directions don't
// depend on real font metrics.
class DashOutputWithStyle : public DashOutput {
protected:
    DashOutputWithStyle()
    {
        giContext.bFixedTextBoxes = true;
        giContext.textMin = OdGePoint3d(0, 0, 0);
        giContext.textMax = OdGePoint3d(2, 1, 0);
        giContext.textEnd = OdGePoint3d(2, 0, 0);
        style.style.setTextSize(1.0);
        // Only id 50 is registered here. Id 51 stays without a drawable, which the test of a style
        // that opens nothing relies on.
        giContext.drawables[fakeId(50)] = &style;
    }
    // The context gets this object's address, so the fixture itself has to hold it for as long as
    // the test draws.
    OdStaticRxObject<TestTextStyleDrawable> style;
};

TEST_F(DashOutput, DashOfAFullTurnIsACircleAndShorterOnesAreArcs)
{
    select(1, linetypeOf({2.0, -1.0}));
    const OdGeCircArc3d circle(OdGePoint3d(1, 2, 3), kLtNormalZ, 2.0);
    node->setCurrentCurve(&circle);
    // The sweep falls 1e-11 short of a full turn and must still count as a whole circle, so the
    // comparison needs a tolerance.
    node->addSegment(0.0, 2.0 * std::numbers::pi - 1e-11);
    node->addSegment(0.5, 2.0);
    ASSERT_EQ(dest.calls.size(), 2u);
    EXPECT_EQ(dest.calls[0].name, "circleProc");
    EXPECT_EQ(dest.calls[1].name, "circularArcProc");
    // The second number is the sweep: from 0.5 to 2.0 is 1.5.
    EXPECT_DOUBLE_EQ(dest.calls[1].numbers[1], 1.5);
    node->setCurrentCurve(nullptr);
}

TEST_F(DashOutput, DashOverTheClosingVertexOfACompositeGivesTailAndHeadWithMarkers)
{
    select(1, linetypeOf({1.0, -1.0}));
    context.flags = OdGiConveyorContext::kPolylineSegmentMarkers | OdGiConveyorContext::kNotifyMarkers;
    OdGeCurve3dPtrArray sides;
    const OdGePoint3d corners[4] = {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), OdGePoint3d(10, 10, 0),
                                    OdGePoint3d(0, 10, 0)};
    // Four sides of 10 give the square a parameter range of 0 to 40, with the closing vertex at
    // both ends of it.
    for (int i = 0; i < 4; ++i)
        sides.append(OdGeCurve3dPtr(new OdGeLineSeg3d(corners[i], corners[(i + 1) % 4])));
    const OdGeCompositeCurve3d square(sides);
    node->setCurrentCurve(&square);
    // Taken after the setup, so that the difference below counts only what the dash itself
    // announces.
    const int notices = context.traitsModified;
    // A start above the end means that the dash runs over the closing vertex: 35 is the middle of
    // the last side, (0, 5), and 5 is the middle of the first, (5, 0).
    node->addSegment(35.0, 5.0);
    node->setCurrentCurve(nullptr);
    const auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->points[0].distanceTo(OdGePoint3d(0, 5, 0)), 0.0, 1e-9);
    EXPECT_NEAR(lines[0]->points[1].distanceTo(OdGePoint3d(0, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(lines[1]->points[0].distanceTo(OdGePoint3d(0, 0, 0)), 0.0, 1e-9);
    EXPECT_NEAR(lines[1]->points[1].distanceTo(OdGePoint3d(5, 0, 0)), 0.0, 1e-9);
    // Each piece under its own marker: the last side's, then the first's.
    EXPECT_EQ(context.traits().selectionMarker(), 1);
    EXPECT_EQ(context.traitsModified - notices, 2);
}

TEST_F(DashOutputWithStyle, UprightTextOnARightToLeftCurveIsTurnedByPi)
{
    select(1, textPattern(OdGiLinetypeDash::kKeepUpright, 0.0, fakeId(50)));
    // The line runs towards -x, so text that simply followed it would read from right to left and
    // stand upside down.
    drawPolyline({OdGePoint3d(10, 0, 0), OdGePoint3d(0, 0, 0)}, &kLtNormalZ);
    const auto texts = dest.named("textProc");
    ASSERT_FALSE(texts.empty());
    for (const auto* t : texts) {
        EXPECT_GT(t->vectors[0].x, 0.9) << "reads left to right";
        EXPECT_GT(t->vectors[1].y, 0.9) << "upright";
    }
    // The line is 10 long and the period 3, so several gaps ask for the style while the context
    // sees a single open.
    EXPECT_EQ(giContext.opens[fakeId(50)], 1) << "the style is loaded once";
}

TEST_F(DashOutputWithStyle, AbsoluteRotationKeepsItsOrientation)
{
    select(1, textPattern(OdGiLinetypeDash::kRotationAbsolute, 0.0, fakeId(50)));
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0)}, &kLtNormalZ);
    // The second line points down and to the left, so text that took any of its direction from the
    // curve would fail the checks below.
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(-7, -7, 0)}, &kLtNormalZ);
    const auto texts = dest.named("textProc");
    ASSERT_GE(texts.size(), 2u);
    for (const auto* t : texts) {
        EXPECT_NEAR(t->vectors[0].x, 1.0, 1e-9);
        EXPECT_NEAR(t->vectors[0].y, 0.0, 1e-9);
    }
}

TEST_F(DashOutputWithStyle, ElementsFollowTheirCurveAndItsRotation)
{
    select(1, textPattern(0, std::numbers::pi / 2.0, fakeId(50)));
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(0, 10, 0)}, &kLtNormalZ);
    const auto texts = dest.named("textProc");
    ASSERT_FALSE(texts.empty());
    // Along +y, turned a quarter more: along -x.
    EXPECT_NEAR(texts[0]->vectors[0].x, -1.0, 1e-9);
    EXPECT_TRUE(texts[0]->text == u"Tx");
}

TEST_F(DashOutputWithStyle, ElementWhoseStyleOpensNothingIsSkippedAndTheStyleOpenedOnce)
{
    // Nothing is registered under id 51. The elements must vanish while the dashes around them are
    // still drawn.
    select(1, textPattern(0, 0.0, fakeId(51)));
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(30, 0, 0)}, &kLtNormalZ);
    EXPECT_TRUE(dest.named("textProc").empty());
    EXPECT_FALSE(dest.named("polylineProc").empty());
    // Thirty units hold ten periods, so the failed lookup has to be remembered as well, not tried
    // again for each gap.
    EXPECT_EQ(giContext.opens[fakeId(51)], 1);
}

TEST_F(DashOutputWithStyle, ZeroLengthPolylineSegmentDoesNotTurnLaterElements)
{
    OdGiLinetype shapes = linetypeOf({0.5, -0.5});
    shapes.dashes[1].flags = OdGiLinetypeDash::kEmbeddedShape;
    shapes.dashes[1].shapeNumber = 7;
    shapes.dashes[1].shapeScale = 1.0;
    shapes.dashes[1].styleId = fakeId(50);
    select(1, shapes);
    // The second and third vertices coincide. That segment has no direction of its own, and the
    // shapes after it must still point along +x.
    drawPolyline({OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(4, 0, 0), OdGePoint3d(8, 0, 0)}, &kLtNormalZ);
    const auto placed = dest.named("shapeProc");
    // A period of 1 over a length of 8 leaves room for shapes on both sides of the repeated
    // vertex.
    ASSERT_GE(placed.size(), 6u);
    for (const auto* s : placed) {
        EXPECT_NEAR(s->vectors[0].x, 1.0, 1e-9);
        EXPECT_NEAR(s->vectors[0].y, 0.0, 1e-9);
        EXPECT_EQ(s->ints[0], 7);
    }
}

TEST_F(DashOutput, DotUnderAWidthEvaluatorIsALineAcrossTheLocalWidth)
{
    select(1, linetypeOf({1.0, -1.0}));
    const OdGeLineSeg3d segment(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
    node->setWidthState(2.0, 4.0, false, false,
                        LinetypeWidthEvaluatorPtr(new LineSegWidthEvaluator(2.0, 4.0, segment, kLtNormalZ)));
    node->setCurrentCurve(&segment);
    // Halfway along, the width is halfway between 2 and 4, so 3, and the dot reaches 1.5 to each
    // side of (5, 0).
    node->addDot(0.5);
    node->addSegment(0.0, 1.0);
    node->setCurrentCurve(nullptr);
    ASSERT_EQ(dest.calls.size(), 2u);
    EXPECT_EQ(dest.calls[0].name, "polylineProc");
    ASSERT_EQ(dest.calls[0].points.size(), 2u);
    EXPECT_NEAR(dest.calls[0].points[0].distanceTo(OdGePoint3d(5, 1.5, 0)), 0.0, 1e-9);
    EXPECT_NEAR(dest.calls[0].points[1].distanceTo(OdGePoint3d(5, -1.5, 0)), 0.0, 1e-9);
    // A wide dash is its outline.
    EXPECT_EQ(dest.calls[1].name, "polygonProc");
    ASSERT_EQ(dest.calls[1].points.size(), 4u);
    // At the far end the width is 4, which puts the outline's third corner 2 below the line at x =
    // 10.
    EXPECT_NEAR(dest.calls[1].points[2].distanceTo(OdGePoint3d(10, -2, 0)), 0.0, 1e-9);
}

TEST_F(DashOutput, WideArcDashOfEqualWidthsCarriesThatWidth)
{
    select(1, linetypeOf({1.0, -1.0}));
    const OdGeCircArc3d arc(OdGePoint3d(0, 0, 0), kLtNormalZ, OdGeVector3d(1, 0, 0), 5.0, 0.0, 3.0);
    node->setWidthState(0.75, 0.75, false, true, LinetypeWidthEvaluatorPtr());
    node->setCurrentCurve(&arc);
    node->addSegment(0.5, 1.5);
    // Same arc and interval as before, but the widths now differ, and this alone moves the output
    // from a wide polyline to a thin arc.
    node->setWidthState(0.5, 1.0, false, false, LinetypeWidthEvaluatorPtr());
    node->addSegment(0.5, 1.5);
    node->setCurrentCurve(nullptr);
    ASSERT_EQ(dest.calls.size(), 2u);
    EXPECT_EQ(dest.calls[0].name, "plineProc");
    EXPECT_DOUBLE_EQ(dest.calls[0].numbers[0], 0.75);
    EXPECT_EQ(dest.calls[1].name, "circularArcProc") << "tapered arc dashes stay thin";
}

}  // namespace
