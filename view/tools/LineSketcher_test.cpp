// The line tools: angle steps, Shift and Alt, lines off edges and circles, the tangent to two
// circles, and the reference line and point.
#include "view/tools/LineSketcher.h"
#include "document/testing/DocumentValueEdits.h"

#include "shapes/Edge.h"
#include "shapes/FixedGeometry.h"
#include "shapes/VxLineShape.h"
#include "view/ToolPrompts.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <cmath>

namespace {

using LineToolTest = SketcherTest;

// The offset from press to release is (30, 40), so the length is 50, and 0x320000 below is 50 in
// 16.16.
TEST_F(LineToolTest, AFreeLineIsBuiltFromPressToRelease) {
    CLineSketcher tool;
    Start(tool, P(10, 10));
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchIgnore);  // a click keeps it going
    Move(tool, P(40, 50));
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchFinish);
    EXPECT_TRUE(Shows(0, 1, 0x320000));  // "X = " 50
    EXPECT_TRUE(Labelled(1, -1));       // "A° = "
    ASSERT_TRUE(End(tool, P(40, 50)));
    auto* line = Only<CVxLineShape>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(Vertex(line, 0), P(10, 10));
    EXPECT_EQ(Vertex(line, 1), P(40, 50));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{line});
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetActionId(0), IDS_ACTION_CREATION);
}

TEST_F(LineToolTest, ShiftSnapsAFreeLineTo45DegreesOnlyWithoutAngleSnap) {
    CLineSketcher tool;
    CKeyStateOverride held{VK_SHIFT};
    Start(tool, P(0, 0));
    // (40, -3) lies about 4 degrees off the horizontal, so the nearest 45-degree direction is 0
    // and y becomes 0.
    Move(tool, P(40, -3));
    EXPECT_EQ(tool.m_ptEnd, P(40, 0));
    // 30-degree steps: Shift turns them off
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_angleSnap.m_divisions = 12; });
    Move(tool, P(40, -3));
    EXPECT_EQ(tool.m_ptEnd, P(40, -3));
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(LineToolTest, ConstrainedLinesTurnToTheirSteps) {
    struct Case {
        int step;
        double degrees;
        int want;  // the snapped direction
    };
    // The turn to the next step comes just before the halfway angle: 22 degrees goes to 45
    // although half of 45 is 22.5. The same holds for 44 of 90, 7 of 15 and 2 of 5, while 21 falls
    // back to 0.
    const Case cases[] = {{45, 21, 0}, {45, 22, 45}, {90, 44, 90}, {30, 35, 30}, {15, 7, 15}, {5, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        CConstrLineSketcher tool(c.step);
        Start(tool, P(0, 0));
        const double r = c.degrees * M_PI / 180.0;
        // y is negated because drawing y grows downwards while angles count counter-clockwise; the
        // factor 65536 gives 16.16 values.
        const LongPoint to{RoundHalfAway(100.0 * std::cos(r) * 65536), RoundHalfAway(-100.0 * std::sin(r) * 65536)};
        Move(tool, to);
        const LongPoint end = tool.m_ptEnd;
        EXPECT_NEAR(VectorAngle(end) / 65536.0, c.want % 360, 0.01);
        // Multiples of 45 are left out: the 90-degree case stands the line upright, so its end
        // cannot keep the pointer's x of about 72.
        if (c.want % 45 != 0) {
            EXPECT_EQ(end.x, to.x);  // the end keeps its x
        }
        tool.Cancel(m_dc.get(), &tool.m_ptEnd);
    }
    // Shift frees the line; the built line keeps its step.
    CConstrLineSketcher free(30);
    CKeyStateOverride held{VK_SHIFT};
    Start(free, P(0, 0));
    Move(free, P(30, -17));
    // (30, -17) points at about 29.5 degrees; a 30-degree step would have moved y to about -17.3.
    EXPECT_EQ(free.m_ptEnd, P(30, -17));
    ASSERT_TRUE(End(free, P(30, -17)));
}

TEST_F(LineToolTest, AltMakesTheLengthWholeGridSteps) {
    CLineSketcher tool;
    CKeyStateOverride held{VK_MENU};
    Start(tool, P(0, 0));
    // The pointer is at (3.1875, 4.25), a length of 5.3125, which is brought to 5 whole units.
    Move(tool, {0x30000 + 0x3000, 0x40000 + 0x4000});
    EXPECT_EQ(VectorLength(tool.m_ptEnd), 0x50000);
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(LineToolTest, AParallelCopyOfAStraightEdgeFollowsThePointer) {
    // The tool keeps a pointer to the edge, so the edge is declared first and destroyed last.
    CEdge edge(P(0, 0), P(10, 0));
    CSpecialLineSketcher tool(&edge, CSpecialLineSketcher::kParallelToEdge);
    Start(tool, P(0, 0));
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 2);
    EXPECT_EQ(m_view->GetToolPrompts().GetPrompt(), IDS_PROMPT_CLICK_POINT);
    EXPECT_EQ(Classify(tool, WM_LBUTTONUP), CSketcher::SketchIgnore);
    EXPECT_EQ(Classify(tool, WM_LBUTTONDOWN), CSketcher::SketchFinish);
    Move(tool, P(3, 4));
    EXPECT_TRUE(Shows(0, 8, 0x40000));  // "Perpn = " 4
    ASSERT_TRUE(End(tool, P(3, 4)));
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 0);
    auto* line = Only<CVxLineShape>();
    ASSERT_NE(line, nullptr);
    // Only the pointer's distance from the edge counts: its x of 3 plays no part, and the copy is
    // the whole edge moved by 4, with its ends swapped.
    EXPECT_EQ(Vertex(line, 0), P(10, 4));
    EXPECT_EQ(Vertex(line, 1), P(0, 4));
}

TEST_F(LineToolTest, ALineSquareToAnEdgeStartsAtTheFoot) {
    CEdge edge(P(0, 0), P(100, 0));
    CSpecialLineSketcher tool(&edge, CSpecialLineSketcher::kOffEdge);
    Start(tool, P(20, 0));
    Move(tool, P(30, 40));
    // The start slides along the edge with the pointer: the foot of (30, 40) is (30, 0), no longer
    // the pressed (20, 0).
    EXPECT_EQ(tool.m_ptStart, P(30, 0));
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 0);
}

TEST_F(LineToolTest, ATangentFromACircleTouchesIt) {
    CSpecialLineSketcher tool(P(0, 0), 0x50000);
    Start(tool, P(0, 0));
    Move(tool, P(3, 0));  // inside: no tangent, the click is ignored
    EXPECT_EQ(tool.m_ptStart, tool.m_ptEnd);
    EXPECT_EQ(Classify(tool, WM_LBUTTONDOWN), CSketcher::SketchIgnore);
    Move(tool, P(10, 0));
    // The radius to the contact stands at acos(5 / 10) = 60 degrees to the centre line, so the
    // contact is near (2.5, -4.33).
    EXPECT_NEAR(VectorLengthD(tool.m_ptStart), 0x50000, 2);
    // Square to the radius at the contact: the tangent's direction is 60 degrees from the centre line.
    const LongPoint radius = tool.m_ptStart;
    const LongPoint along{tool.m_ptEnd.x - radius.x, tool.m_ptEnd.y - radius.y};
    // The dot product of two 16.16 vectors is scaled by 2^32, too large for 32 bits, hence the
    // doubles; 1e9 allows about a quarter of a square unit.
    EXPECT_NEAR(static_cast<double>(radius.x) * along.x + static_cast<double>(radius.y) * along.y, 0.0, 1e9);
    EXPECT_LT(tool.m_ptStart.y, 0);  // counter-clockwise on the screen: above
    // Taken only now, so that the moves above run without Alt; with it the contact lies on the
    // other side.
    CKeyStateOverride held{VK_MENU};
    Move(tool, P(10, 1));
    EXPECT_GT(tool.m_ptStart.y, 0);
    tool.Cancel(m_dc.get(), &tool.m_ptEnd);
}

TEST_F(LineToolTest, TangentsBetweenTwoCirclesByTheClickedSides) {
    const LongPoint c1 = P(0, 0), c2 = P(10, 0);
    const int32_t r1 = 0x50000, r2 = 0x30000;
    LongPoint a;
    LongPoint b;
    // Both clicks above the centre line: the outer tangent above.
    ASSERT_TRUE(CTangentLineSketcher::TangentPoints(c1, r1, P(0, -5), c2, r2, P(10, -3), a, b));
    // Negative y is above. The radii to both contacts are parallel, with a cosine of (5 - 3) / 10
    // = 0.2 to the centre line, so the contacts are near (1, -4.9) and (10.6, -2.94).
    EXPECT_LT(a.y, 0);
    EXPECT_LT(b.y, 0);
    EXPECT_NEAR(VectorLengthD(a - c1), r1, 2);
    EXPECT_NEAR(VectorLengthD(b - c2), r2, 2);
    // The outer tangent does not cross between the circles: both contacts on one side.
    const LongPoint ab = b - a;
    EXPECT_NEAR((static_cast<double>(a.x - c1.x) * ab.x + static_cast<double>(a.y - c1.y) * ab.y) / r1, 0.0, 2000.0);
    // Opposite sides: the inner tangent crosses between them.
    ASSERT_TRUE(CTangentLineSketcher::TangentPoints(c1, r1, P(0, -5), c2, r2, P(10, 3), a, b));
    // For the inner tangent the cosine is (5 + 3) / 10 = 0.8, which gives contacts at (4, -3) and
    // (7.6, 1.8). It needs a centre distance of at least r1 + r2 = 8, which the 6 in the last case
    // does not reach.
    EXPECT_LT(a.y, 0);
    EXPECT_GT(b.y, 0);
    EXPECT_NEAR(VectorLengthD(a - c1), r1, 2);
    EXPECT_NEAR(VectorLengthD(b - c2), r2, 2);
    // Centres 6 apart and opposite sides: the circles overlap, no inner tangent.
    EXPECT_FALSE(CTangentLineSketcher::TangentPoints(c1, r1, P(0, -5), P(6, 0), r2, P(6, 3), a, b));
}

TEST_F(LineToolTest, AReferenceLineBuildsNothingAndReportsItsEnds) {
    CRefLineSketcher tool;
    Start(tool, P(5, 5));
    Move(tool, P(50, 30));
    EXPECT_TRUE(End(tool, P(50, 30)));
    EXPECT_EQ(tool.m_ptStart, P(5, 5));
    EXPECT_EQ(tool.m_ptEnd, P(50, 30));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
    CRefPointSketcher point;
    Start(point, P(5, 5));
    EXPECT_EQ(Classify(point, WM_MOUSEMOVE), CSketcher::SketchUpdate);
    EXPECT_EQ(Classify(point, WM_LBUTTONDOWN), CSketcher::SketchFinish);
    Move(point, P(20, 25));
    EXPECT_TRUE(End(point, P(20, 25)));
    EXPECT_EQ(point.m_ptPick, P(20, 25));
    EXPECT_EQ(Layer().GetShapes().GetCount(), 0);
}

}  // namespace

namespace {

// Erasing the feedback puts back every pixel drawing it changed.
TEST_F(LineToolTest, ErasingTheFeedbackLeavesTheScreenAsItWas) {
    CDC memory;
    ASSERT_TRUE(memory.CreateCompatibleDC(m_dc.get()));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(m_dc.get(), 120, 120));
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.PatBlt(0, 0, 120, 120, WHITENESS);
    auto count = [&]() {
        int dark = 0;
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x) dark += (memory.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF ? 1 : 0;
        return dark;
    };
    CLineSketcher tool;
    tool.SetSite(m_view);
    const LongPoint a = P(5, 5), b = P(60, 40);
    // The steps are called one by one so that the tool draws into the memory DC, whose pixels can
    // be counted.
    tool.Begin(&memory, &a);
    tool.Update(&b);
    tool.DrawFeedback(&memory);
    EXPECT_GT(count(), 0);
    tool.EraseFeedback(&memory);
    EXPECT_EQ(count(), 0);
    tool.Cancel(&memory, &b);
    // bitmap is destroyed before memory, and a bitmap should not be deleted while it is still
    // selected into a DC.
    memory.SelectObject(old);
}

}  // namespace
