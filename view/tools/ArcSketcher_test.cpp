// The arc tools: the direction that follows the pointer round the start, ends put back on the
// circle, three-point arcs, and the offset copies of arcs and circles.
#include "view/tools/ArcSketcher.h"

#include "shapes/FixedGeometry.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "view/ToolPrompts.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/Snapper.h"

#include <cmath>

namespace {

using ArcToolTest = SketcherTest;

// A point in 16.16 units at an angle counter-clockwise from the right. The sine is negated because
// y grows downward.
LongPoint AtAngle(double degrees, double radius) {
    const double r = degrees * M_PI / 180.0;
    return {RoundHalfAway(radius * std::cos(r) * 65536.0), RoundHalfAway(-radius * std::sin(r) * 65536.0)};
}

// Moves in small steps, since the tool sees a turn past the start only when one move goes from the
// last quarter to the first or back.
TEST_F(ArcToolTest, TheDirectionFollowsThePointerRoundTheStart) {
    CArcSketcher tool(0);
    Start(tool, P(0, 0));
    Move(tool, P(10, 0));
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchAddPoint);
    // AddPoint leaves the start where the last move put it, so the Move before it is what sets the
    // radius of 10.
    Add(tool, P(10, 0));
    // Counter-clockwise past the start and round: direction 1.
    for (double a : {30.0, 120.0, 250.0, 350.0, 10.0}) Move(tool, AtAngle(a, 10));
    // The step from 350 to 10 crosses the start counter-clockwise.
    EXPECT_EQ(tool.m_nDirection, 1);
    // Back clockwise past the start: direction 2, and the sweep reads the other way round.
    for (double a : {5.0, 355.0, 300.0}) Move(tool, AtAngle(a, 10));
    // The step from 5 to 355 crosses back; going on to 300 crosses nothing and keeps the
    // direction.
    EXPECT_EQ(tool.m_nDirection, 2);
    EXPECT_TRUE(Shows(1, -3, 60 << 16));  // "dA° = " 60
    ASSERT_TRUE(End(tool, AtAngle(300.0, 10)));
    auto* arc = Only<CVxArcShape>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->GetDirection(), 2);
}

TEST_F(ArcToolTest, TheEndIsPutBackOnTheCircle) {
    CArcSketcher tool(0);
    Start(tool, P(0, 0));
    Move(tool, P(10, 0));
    Add(tool, P(10, 0));
    // The pointer is at half the radius, so the end only lands on the circle if Finish moves it
    // out to (0, -10).
    Move(tool, P(0, -5));
    ASSERT_TRUE(End(tool, P(0, -5)));
    auto* arc = Only<CVxArcShape>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(Vertex(arc, 2), P(0, -10));
    EXPECT_EQ(Vertex(arc, 0), P(0, 0));
}

TEST_F(ArcToolTest, ThreePointsMakeAnArcThroughTheMiddleOne) {
    CArcSketcher tool(2);
    Start(tool, P(0, 0));
    Move(tool, P(10, 10));
    Add(tool, P(10, 10));
    Move(tool, P(20, 0));
    ASSERT_TRUE(End(tool, P(20, 0)));
    auto* arc = Only<CVxArcShape>();
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(Vertex(arc, 1), P(10, 10));
    LongPoint centre;
    arc->GetCenter(centre);
    // (10, 0) is 10 away from all three points.
    EXPECT_EQ(centre, P(10, 0));
    // From (0, 0) counter-clockwise on the screen runs down through (10, 10).
    EXPECT_EQ(arc->GetDirection(), 1);
}

TEST_F(ArcToolTest, AReleaseOnThePressCancels) {
    CArcSketcher tool(0);
    Start(tool, P(5, 5));
    // Begin set m_pt[1] equal to m_pt[0] and no move followed, which is what makes the release a
    // cancel.
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchCancel);
    // Classifying only returns the action, so the test carries out the cancel itself.
    tool.Cancel(m_dc.get(), &tool.m_pt[0]);
}

// The source is a quarter arc of radius 10 from the right of its centre to the top. A click 20
// from the centre must double the radius and keep both angles.
TEST_F(ArcToolTest, AnOffsetArcKeepsItsCentre) {
    auto* source = new CVxArcShape(CVxArcShape::kCentreArc);
    source->SetVertex(0, P(50, 50));
    source->SetVertex(1, P(60, 50));
    source->SetVertex(2, P(50, 40));
    source->SetDirection(kArcCounterClockwise);
    source->UpdateExtent();
    Layer().AddShape(source);
    COffsetArcSketcher tool(source);
    Start(tool, P(60, 50));
    EXPECT_EQ(m_view->GetToolPrompts().GetPrompt(), IDS_PROMPT_ANCHOR);
    Move(tool, P(70, 50));
    ASSERT_TRUE(End(tool, P(70, 50)));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    // The copy is whichever of the two shapes is not the source, so the test does not depend on
    // where the layer inserts it.
    auto* copy = dynamic_cast<CVxArcShape*>(Layer().GetShapes().GetTail() == source ? Layer().GetShapes().GetHead()
                                                                                    : Layer().GetShapes().GetTail());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Vertex(copy, 0), P(50, 50));
    EXPECT_EQ(Vertex(copy, 1), P(70, 50));
    EXPECT_EQ(Vertex(copy, 2), P(50, 30));
    // Finish must clear the snap mode that Begin set.
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 0);
}

// The pointer is (3, 4) from the centre (50, 50), a radius of exactly 5. The new diameter ends at
// the pointer and at its mirror point (47, 46), not on the source's horizontal line.
TEST_F(ArcToolTest, AnOffsetDiameterCircleRunsThroughThePointer) {
    auto* source = new CVxCircle(CVxCircle::kDiameter);
    source->SetVertex(0, P(40, 50));
    source->SetVertex(1, P(60, 50));
    source->UpdateExtent();
    Layer().AddShape(source);
    COffsetCircleSketcher tool(source);
    Start(tool, P(60, 50));
    Move(tool, P(53, 54));
    ASSERT_TRUE(End(tool, P(53, 54)));
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    auto* copy = dynamic_cast<CVxCircle*>(Layer().GetShapes().GetHead() == source ? Layer().GetShapes().GetTail()
                                                                                  : Layer().GetShapes().GetHead());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Vertex(copy, 0), P(47, 46));
    EXPECT_EQ(Vertex(copy, 1), P(53, 54));
}

}  // namespace
