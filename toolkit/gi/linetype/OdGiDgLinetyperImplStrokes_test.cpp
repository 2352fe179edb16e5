/*
 * Checks how single strokes of a compound linetype become polygons and polylines. The fixture
 * loads a linetype of one dash and one gap, starts its component and sets the node on a line from
 * (0, 0, 0) to (10, 0, 0). The tests then call the node's stroke, dot or normal methods directly,
 * without the dash applier choosing the placements, and compare what reaches the recording
 * destination. That record grows with each call, so a test that draws more than once clears it in
 * between.
 */
#include "gi/linetype/OdGiDgLinetyperImpl.h"

#include "ge/OdGeCompositeCurve3d.h"
#include "ge/OdGeLineSeg3d.h"
#include "gi/linetype/testing/DgLinetyperFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class DgStrokes : public DgLinetyperTest {
protected:
    DgStrokes()
    {
        select(1, {dgComponent({dgStroke(1.0), dgStroke(1.0, 0)})});
        node->beginComponent();
        node->setCurve(&line);
        line.getInterval(range);
    }
    // The line is a member of this class and is destroyed before the inherited node, so the node
    // has to let go of it here.
    ~DgStrokes() override { node->setCurve(nullptr); }

    // Draws s over the whole range of the line, so its ends fall at x = 0 and x = 10 unless a clip
    // or an override moves them.
    void stroke(const DgStroke& s, const double* pClip = nullptr, const double* pOverride = nullptr)
    {
        node->addStroke(range.lowerBound(), range.upperBound(), &s, pClip, pOverride);
    }
    // The widths are full widths: a start width of 2 puts the sides at y = -1 and y = 1. The
    // caller's flags are kept and kStraight is added to them.
    static DgStroke wide(double start, double end, OdInt32 capMode, OdUInt32 flags = DgStroke::kDash)
    {
        DgStroke s = dgStroke(10.0, flags | DgStroke::kStraight);
        s.widthMode = 3;
        s.startWidth = start;
        s.endWidth = end;
        s.capMode = capMode;
        return s;
    }

    OdGeLineSeg3d line{OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0)};
    OdGeInterval range;
};

// Compares in order, so the winding and the first point of an outline matter too. The size check
// leaves the helper early, which keeps the loop from indexing past the end of want.
void expectPoints(const std::vector<OdGePoint3d>& got, const std::vector<OdGePoint3d>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].x, want[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, want[i].y, 1e-9);
        EXPECT_NEAR(got[i].z, want[i].z, 1e-9);
    }
}

TEST_F(DgStrokes, WideStraightDashOutlines)
{
    struct Case {
        const char* name;
        DgStroke s;
        std::vector<OdGePoint3d> want;
    };
    // Square ends add half the width at both ends: with width 2 the outline reaches from x = -1 to
    // x = 11, and the stroke's own corners stay in it. A width that may not narrow holds its start
    // value, so 4 to 2 stays at y = -2 and 2 throughout. With no start width the two start corners
    // coincide at the origin but both are still sent.
    const Case cases[] = {
        {"flat ends", wide(2, 2, 0), {{0, -1, 0}, {10, -1, 0}, {10, 1, 0}, {0, 1, 0}}},
        {"square ends",
         wide(2, 2, 2),
         {{0, -1, 0}, {10, -1, 0}, {11, -1, 0}, {11, 1, 0}, {10, 1, 0}, {0, 1, 0}, {-1, 1, 0}, {-1, -1, 0}}},
        {"narrowing not allowed keeps the start width", wide(4, 2, 0), {{0, -2, 0}, {10, -2, 0}, {10, 2, 0}, {0, 2, 0}}},
        {"narrowing allowed",
         wide(4, 2, 0, DgStroke::kDash | DgStroke::kNarrows),
         {{0, -2, 0}, {10, -1, 0}, {10, 1, 0}, {0, 2, 0}}},
        {"no start width, widening", wide(0, 1, 0, DgStroke::kDash | DgStroke::kWidens),
         {{0, 0, 0}, {10, -0.5, 0}, {10, 0.5, 0}, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dest.calls.clear();
        stroke(c.s);
        const auto polygons = dest.named("polygonProc");
        ASSERT_EQ(polygons.size(), 1u);
        EXPECT_TRUE(dest.named("polylineProc").empty());
        expectPoints(polygons[0]->points, c.want);
    }
}

// Cap mode 1 leaves the outline open. The second side runs from x = 10 back to 0, the same
// direction it has in the closed polygon.
TEST_F(DgStrokes, OpenEndsGiveTwoSideLinesAndNoFill)
{
    stroke(wide(2, 2, 1));
    EXPECT_TRUE(dest.named("polygonProc").empty());
    const auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 2u);
    expectPoints(lines[0]->points, {{0, -1, 0}, {10, -1, 0}});
    expectPoints(lines[1]->points, {{10, 1, 0}, {0, 1, 0}});
}

TEST_F(DgStrokes, RoundEndsAreSampledHalfCircles)
{
    stroke(wide(2, 2, 4));
    const auto polygons = dest.named("polygonProc");
    ASSERT_EQ(polygons.size(), 1u);
    // Two sides of two points and six inner samples of each 8-point half circle.
    const std::vector<OdGePoint3d>& points = polygons[0]->points;
    ASSERT_EQ(points.size(), 16u);
    // Points 0 and 1 are the first side, so 2 to 7 are the samples of the cap at x = 10. With
    // width 2 they lie at radius 1 around the end point, strictly beyond it.
    for (size_t i = 2; i < 8; ++i) {
        EXPECT_NEAR(points[i].distanceTo(OdGePoint3d(10, 0, 0)), 1.0, 1e-9);
        EXPECT_GT(points[i].x, 10.0);
    }
}

TEST_F(DgStrokes, ThinStrokeIsAPolylineWithTheElementNormal)
{
    stroke(dgStroke(10.0));
    const auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]->points.front().x, 0.0, 1e-9);
    EXPECT_NEAR(lines[0]->points.back().x, 10.0, 1e-9);
    ASSERT_TRUE(lines[0]->normal.has_value());
    EXPECT_TRUE(lines[0]->normal->isEqualTo(OdGeVector3d(0, 0, 1)));
}

TEST_F(DgStrokes, EndClipWithinTheToleranceOfTheEndIsIgnored)
{
    stroke(wide(2, 2, 2));
    // Copied, because clearing the calls below destroys the points that named() refers to.
    const std::vector<OdGePoint3d> unclipped = dest.named("polygonProc").at(0)->points;
    dest.calls.clear();
    const double clip = range.upperBound() - 1e-12;
    stroke(wide(2, 2, 2), &clip);
    const auto polygons = dest.named("polygonProc");
    ASSERT_EQ(polygons.size(), 1u);
    expectPoints(polygons[0]->points, unclipped);
}

TEST_F(DgStrokes, EndClipCutsAWideStrokeWhereTheCurveEnds)
{
    // The stroke runs on to 20 but the curve ends at 10: the square end is cut off there.
    const OdGeLineSeg3d longer(OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0));
    node->setCurve(&longer);
    OdGeInterval longRange;
    longer.getInterval(longRange);
    // The clip is given as a parameter of the longer curve, not as a distance.
    const double clip = longer.paramOf(OdGePoint3d(10, 0, 0));
    const DgStroke s = wide(2, 2, 2);
    node->addStroke(longRange.lowerBound(), longRange.upperBound(), &s, &clip, nullptr);
    const auto polygons = dest.named("polygonProc");
    ASSERT_EQ(polygons.size(), 1u);
    double maxX = -1.0;
    double minX = 1.0;
    for (const OdGePoint3d& p : polygons[0]->points) {
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
    }
    // Without the clip the square end would reach 21. The start is not clipped and keeps its
    // square end, 1 before the origin.
    EXPECT_NEAR(maxX, 10.0, 1e-9);
    EXPECT_NEAR(minX, -1.0, 1e-9);
}

// The element normal is set first and the component begun again, after which normal() must give
// (0, 0, 1) for an element normal of (0, 0, -1).
TEST_F(DgStrokes, BeginComponentTurnsANormalAgainstTheViewerRound)
{
    const OdGeVector3d down(0, 0, -1);
    node->setElementNormal(&down);
    node->beginComponent();
    OdGeVector3d normal;
    EXPECT_TRUE(node->normal(normal));
    EXPECT_TRUE(normal.isEqualTo(OdGeVector3d(0, 0, 1)));
}

// A dot under a constant width of 1 becomes a line of that length centred on the dot: 5 - 0.5 to 5
// + 0.5. With the width at 0 it must match what addDot draws at the same parameter.
TEST_F(DgStrokes, DotUnderAConstantModifierWidth)
{
    OdGiLineStyleModifiersData modifiers;
    modifiers.flags = DgLinetypeModifiers::kConstantWidth;
    modifiers.values[2] = 1.0;
    context.traits().setLineStyleModifiers(&modifiers);
    node->refreshModifiers(&context.subEntityTraits());
    const double middle = (range.lowerBound() + range.upperBound()) / 2.0;
    node->addStrokeDot(middle, nullptr);
    auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 1u);
    expectPoints(lines[0]->points, {{4.5, 0, 0}, {5.5, 0, 0}});

    dest.calls.clear();
    modifiers.values[2] = 0.0;
    context.traits().setLineStyleModifiers(&modifiers);
    // The node is refreshed after each change of the traits, so that the dot below is drawn under
    // the new width.
    node->refreshModifiers(&context.subEntityTraits());
    node->addStrokeDot(middle, nullptr);
    const auto dotCalls = dest.calls;
    dest.calls.clear();
    node->addDot(middle);
    ASSERT_EQ(dotCalls.size(), dest.calls.size());
    ASSERT_FALSE(dotCalls.empty());
    EXPECT_EQ(dotCalls[0].name, dest.calls[0].name);
    expectPoints(dotCalls[0].points, dest.calls[0].points);
    // Takes the modifiers off the traits before the local structure goes out of scope.
    context.traits().setLineStyleModifiers(nullptr);
}

TEST_F(DgStrokes, SegmentMarkersSplitAStrokeOverAComposite)
{
    OdGeCurve3dPtrArray pieces;
    pieces.append(OdGeCurve3dPtr(new OdGeLineSeg3d(OdGePoint3d(0, 0, 0), OdGePoint3d(5, 0, 0))));
    pieces.append(OdGeCurve3dPtr(new OdGeLineSeg3d(OdGePoint3d(5, 0, 0), OdGePoint3d(5, 5, 0))));
    const OdGeCompositeCurve3d composite(pieces);
    node->setCurve(&composite);
    OdGiDgLinetypeApplierImpl& applier = dgApplier();
    applier.setFlags(OdUInt16(applier.flags() | OdGiDgLinetypeApplierImpl::kSegmentMarkers));
    const DgStroke s = dgStroke(10.0);
    // Parameters 2 and 8 lie on different pieces. The stroke is split at the joint (5, 0, 0), and
    // the second part ends 8 - 5 = 3 up the vertical piece.
    node->addStroke(2.0, 8.0, &s, nullptr, nullptr);
    // Cleared before the assertions, since a failing ASSERT would leave the test with the flag
    // still set.
    applier.setFlags(OdUInt16(applier.flags() & ~OdGiDgLinetypeApplierImpl::kSegmentMarkers));
    const auto lines = dest.named("polylineProc");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0]->points.front().x, 2.0, 1e-9);
    EXPECT_TRUE(lines[0]->points.back().isEqualTo(OdGePoint3d(5, 0, 0)));
    EXPECT_TRUE(lines[1]->points.front().isEqualTo(OdGePoint3d(5, 0, 0)));
    EXPECT_NEAR(lines[1]->points.back().y, 3.0, 1e-9);
    // The marker left in the traits is that of the second piece, the last one drawn.
    EXPECT_EQ(context.traits().selectionMarker(), 2);
}

}  // namespace
