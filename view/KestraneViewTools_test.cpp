// The view's tools: grid snapping, clamping into the drawing, automatic scrolling's pace, and a
// press with the rectangle tool driven through the real tracking loop.
#include "view/KestraneView.h"

#include "platform/time/Clock.h"
#include "platform/input/KeyState.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxBezierShape.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"

#include <cmath>
#include <optional>
#include <set>

#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// 1.13 in 16.16.
constexpr int32_t kOnePointThirteen = 0x10000 + 0x10000 * 13 / 100;

class ToolsTest : public DrawingViewTest {};

TEST_F(ToolsTest, GridSnappingRoundsToTheNearestStepKeepingTheSign) {
    struct Case {
        ScaleRatio grid;
        LongPoint origin;
        LongPoint in;
        LongPoint out;
    };
    const Case cases[] = {
        {{1, 4}, {0, 0}, {kOnePointThirteen, -kOnePointThirteen}, {0x14000, -0x14000}},
        {{0, 4}, {0, 0}, {kOnePointThirteen, 7}, {kOnePointThirteen, 7}},
        {{1, 0}, {0, 0}, {kOnePointThirteen, 7}, {kOnePointThirteen, 7}},
        {{1, 1}, {0x4CCC, 0}, {0x24000, 0x18000}, {0x24CCC, 0x20000}},
        // The largest coordinates cannot overflow the arithmetic.
        {{3, 7}, {0, 0}, {INT32_MAX, INT32_MIN + 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        m_view->SetGridRatio(c.grid);
        m_view->SetGridOrigin(c.origin);
        LongPoint p = c.in;
        EXPECT_EQ(m_view->SnapToGrid(p), p.y);
        if (&c == &cases[4]) {
            // Within half a step of the input and on the same side of zero.
            EXPECT_GT(p.x, 0);
            EXPECT_LT(p.y, 0);
            EXPECT_LE(int64_t{INT32_MAX} - p.x, 0x10000 * 3 / 7);
            continue;
        }
        EXPECT_EQ(p, c.out) << c.grid.first << "/" << c.grid.second;
    }
}

TEST_F(ToolsTest, SnapPointUsesTheGridOnlyInSnapMode2) {
    m_view->SetGridRatio({1, 4});
    LongPoint p{kOnePointThirteen, 0};
    m_view->SetSnapMode(0);
    m_view->SnapPoint(p, false);
    EXPECT_EQ(p.x, kOnePointThirteen);
    m_view->SetSnapMode(2);
    m_view->SnapPoint(p, false);
    EXPECT_EQ(p.x, 0x14000);
}

TEST_F(ToolsTest, SnapToObjectTakesANearbyVertexOfTheTopShapeBeforeTheGrid) {
    m_view->SetGridRatio({1, 1});
    m_view->SetSnapMode(2);
    auto* lower = new CVxRectangle(1);
    auto* upper = new CVxRectangle(1);
    for (int i = 0; i < 4; ++i) {
        lower->SetVertex(i, (i == 0) ? LongPoint{0x50000 + 0x4000, 0x50000} : P(90, 90));
        upper->SetVertex(i, (i == 0) ? LongPoint{0x50000 + 0x8000, 0x50000} : P(80, 80));
    }
    Layer().m_shapes.AddHead(lower);
    Layer().m_shapes.AddHead(upper);
    const LongPoint pointer{0x50000 + 0x6000, 0x50000};
    LongPoint p = pointer;
    m_doc.m_snapToObject = 0;
    m_view->SnapPoint(p, false);
    EXPECT_EQ(p, P(5, 5));  // the grid
    m_doc.m_snapToObject = 1;
    p = pointer;
    m_view->SnapPoint(p, false);
    EXPECT_EQ(p, (LongPoint{0x58000, 0x50000}));  // the top-most shape's vertex
    p = P(40, 40);
    p.x += 0x4000;
    m_view->SnapPoint(p, false);
    EXPECT_EQ(p, P(40, 40));  // no vertex near: the grid again
}

TEST_F(ToolsTest, LengthsRoundToWholeGridSteps) {
    struct Case {
        ScaleRatio grid;
        int32_t in;
        int32_t out;
    };
    const Case cases[] = {
        {{1, 4}, kOnePointThirteen, 0x14000},
        {{1, 4}, -kOnePointThirteen, -0x14000},  // RoundToGridRatio keeps the sign
        {{0, 4}, kOnePointThirteen, kOnePointThirteen},
        {{2, 1}, 0x28000, 0x20000},
        {{2, 1}, 0x30000, 0x40000},
    };
    for (const Case& c : cases) {
        int32_t v = c.in;
        CKestraneView::RoundToGridRatio(v, c.grid);
        EXPECT_EQ(v, c.out) << c.grid.first << "/" << c.grid.second << " " << c.in;
        if (c.in < 0) continue;
        m_view->SetGridRatio(c.grid);
        v = c.in;
        EXPECT_EQ(m_view->RoundToGrid(v), c.out);
        EXPECT_EQ(v, c.out);
    }
    // The largest length stays in range.
    m_view->SetGridRatio({3, 7});
    int32_t big = INT32_MAX;
    EXPECT_GT(m_view->RoundToGrid(big), INT32_MAX - 0x10000);
}

TEST_F(ToolsTest, SnappingALengthKeepsItsDirection) {
    m_view->SetGridRatio({1, 1});
    LongPoint end = {0xA0000 + 0x34CCC, 0xA0000 + 0x46666};  // just under 5.5 units from (10, 10) along (3, 4)
    m_view->SnapLengthToGrid(P(10, 10), end);
    end = {end.x - P(10, 10).x, end.y - P(10, 10).y};
    EXPECT_EQ(VectorLength(end), 0x50000);
    EXPECT_NEAR(end.x, 0x30000, 2);
    EXPECT_NEAR(end.y, 0x40000, 2);
}

TEST_F(ToolsTest, TheGridLinesPassThroughTheZeroPoint) {
    ScaleRatio ratio;
    m_doc.GetGridStep(1, ratio);
    ASSERT_GT(ratio.first, 0);
    const double step = static_cast<double>(ratio.first) / ratio.second * 65536.0;
    m_view->SetSnapMode(2);
    for (double zero : {10.3, 10.7}) {
        SCOPED_TRACE(zero);
        const auto z = static_cast<int32_t>(zero * 65536.0);
        m_doc.m_zeroPoint = {z, z};
        m_view->SetGridFromIndex(1);
        EXPECT_EQ(m_view->GetGridRatio(), ratio);
        // Within one step, a whole number of steps from the zero point.
        EXPECT_GE(m_view->GetGridOrigin().x, 0);
        EXPECT_LT(m_view->GetGridOrigin().x, step + 1);
        const double steps = (z - m_view->GetGridOrigin().x) / step;
        EXPECT_NEAR(steps, std::round(steps), 1e-3);
        // A point snapped to the grid lies on one of those lines.
        LongPoint p = P(3, 3);
        m_view->SnapToGrid(p);
        const double off = (p.x - m_view->GetGridOrigin().x) / step;
        EXPECT_NEAR(off, std::round(off), 1e-3);
    }
}

std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

class FeatureSnapTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        g_held.clear();
        m_keys.emplace(HeldInTest);
        m_view->SetGridRatio({1, 1});
        m_view->SetSnapMode(2);
    }
    void TearDown() override {
        m_keys.reset();
        ToolsTest::TearDown();
    }
    template <typename Shape>
    Shape* AddTop(Shape* shape) {
        shape->UpdateExtent();
        Layer().m_shapes.AddHead(shape);
        return shape;
    }
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(FeatureSnapTest, CentreEndAndMiddleKeys) {
    AddTop(new CVxLineShape(P(10, 10), P(40, 10), 0));
    struct Case {
        const char* name;
        int key;
        LongPoint in;
        LongPoint out;
    };
    const Case cases[] = {
        {"C: the centre of the extent holding the point", 'C', {P(12, 10).x + 0x3000, P(10, 10).y}, P(25, 10)},
        {"C with no extent under the point: the grid", 'C', {P(60, 60).x + 0x3000, P(60, 60).y}, P(60, 60)},
        {"E: the nearer end", 'E', {P(14, 10).x, P(10, 10).y}, P(10, 10)},
        {"E: the second end when nearer", 'E', {P(36, 10).x, P(10, 10).y}, P(40, 10)},
        {"E: the second end on a tie", 'E', P(25, 10), P(40, 10)},
        {"M: the middle of the edge", 'M', P(14, 10), P(25, 10)},
        {"no key: the grid", 0, {P(14, 10).x + 0x3000, P(10, 10).y}, P(14, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_held.clear();
        if (c.key != 0) g_held.insert(c.key);
        LongPoint p = c.in;
        m_view->SnapPoint(p, true);
        EXPECT_EQ(p, c.out);
        // Without the keys allowed only the grid applies.
        p = c.in;
        m_view->SnapPoint(p, false);
        EXPECT_EQ(p, (LongPoint{(c.in.x + 0x8000) & ~0xFFFF, (c.in.y + 0x8000) & ~0xFFFF}));
    }
}

TEST_F(FeatureSnapTest, TheMiddleOfABezierEdgeIsPassedOver) {
    AddTop(new CVxLineShape(P(10, 20), P(50, 20), 0));
    auto* curve = new CVxBezierShape(4);
    const LongPoint points[4] = {P(10, 20), P(20, 20), P(40, 20), P(50, 20)};
    for (int i = 0; i < 4; ++i) curve->SetVertex(i, points[i]);
    AddTop(curve);
    LongPoint p = P(20, 20);
    ASSERT_TRUE(m_view->SnapToFeature(p, 3));
    EXPECT_EQ(p, P(30, 20));  // the line's middle, under the curve
}

TEST_F(ToolsTest, ClampingMovesOutsidePointsOntoTheDrawingsEdge) {
    const LongPoint extent = m_view->GetDrawingExtent();
    ASSERT_GT(extent.y, 0);
    LongPoint p{-1, extent.y + 1};
    EXPECT_TRUE(m_view->ClampToDrawing(p));
    EXPECT_EQ(p, (LongPoint{0, extent.y}));
    EXPECT_FALSE(m_view->ClampToDrawing(p));
    EXPECT_TRUE(m_view->IsInsideDrawing(p));
    // A coordinate rounds half down: half a unit past the edge is still inside.
    EXPECT_TRUE(m_view->IsInsideDrawing({extent.x + 0x8000, 0}));
    EXPECT_FALSE(m_view->IsInsideDrawing({extent.x + 0x8001, 0}));
    EXPECT_FALSE(m_view->IsInsideDrawing({-1, 0}));
}

TEST_F(ToolsTest, AutomaticScrollingStepsAtMostEvery50Milliseconds) {
    CClockOverride clock{1000};
    CKestraneView::s_lastAutoScroll = 0;
    CKestraneView::s_autoScrollSkipped = false;
    CRect area;
    m_view->GetDrawingArea(area);
    const int below = area.bottom + 5;
    EXPECT_TRUE(m_view->AutoScroll(area.left + 5, below, true));
    clock.Advance(20);
    EXPECT_FALSE(m_view->AutoScroll(area.left + 5, below, true));  // too soon
    clock.Advance(20);
    EXPECT_FALSE(m_view->AutoScroll(area.left + 5, below, true));  // the call after a skip
    clock.Advance(20);
    EXPECT_TRUE(m_view->AutoScroll(area.left + 5, below, true));
}

TEST_F(ToolsTest, ChoosingAToolMakesItCurrentAndSnapsToTheGrid) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
    EXPECT_EQ(m_view->GetSnapMode(), 2);
}

class RectangleToolTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
        m_view->SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
        DrainThreadMessages();
        CRect area;
        m_view->GetDrawingArea(area);
        m_press = {area.left + 20, area.top + 20};
        m_release = {area.left + 80, area.top + 50};
    }
    void Press() { m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(m_press.x, m_press.y)); }
    POINT m_press{};
    POINT m_release{};
};

TEST_F(RectangleToolTest, ADragBuildsOneSelectedRectangleUnderCreation) {
    Queue(WM_MOUSEMOVE, MK_LBUTTON, {m_press.x + 30, m_press.y + 10});
    Queue(WM_MOUSEMOVE, MK_LBUTTON, m_release);
    Queue(WM_LBUTTONUP, 0, m_release);
    Press();
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* rect = dynamic_cast<CVxRectangle*>(shapes[0]);
    ASSERT_NE(rect, nullptr);
    LongPoint corner;
    rect->GetVertex(corner, 0);
    EXPECT_EQ(corner, DocPoint(m_press));
    rect->GetVertex(corner, 2);
    EXPECT_EQ(corner, DocPoint(m_release));
    EXPECT_EQ(Selected(), shapes);
    ASSERT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), 1);
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetActionId(0), IDS_ACTION_CREATION);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(RectangleToolTest, EscapeOrTheRightButtonCancelsAndReturnsToTheArrow) {
    for (UINT cancel : {WM_KEYDOWN, WM_RBUTTONDOWN}) {
        m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
        const Bytes before = State();
        Queue(WM_MOUSEMOVE, MK_LBUTTON, m_release);
        if (cancel == WM_KEYDOWN)
            ASSERT_TRUE(m_view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1));
        else
            Queue(WM_RBUTTONDOWN, MK_RBUTTON, m_release);
        Queue(WM_LBUTTONUP, 0, m_release);  // never reached
        Press();
        EXPECT_TRUE(Shapes().empty());
        EXPECT_EQ(State(), before);
        EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), 0);
        EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
        DrainThreadMessages();
    }
}

TEST_F(RectangleToolTest, APressAndReleaseOnOnePointBuildsNothing) {
    Queue(WM_LBUTTONUP, 0, m_press);
    Press();
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(m_view->GetUndoCommands().GetHistory().GetCount(), 0);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

TEST_F(RectangleToolTest, RepeatedKeyDownsAreDropped) {
    Queue(WM_MOUSEMOVE, MK_LBUTTON, m_release);
    // An auto-repeated Escape (bit 30 of lParam) is not a new press of the key.
    ASSERT_TRUE(m_view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1 | (1 << 30)));
    Queue(WM_LBUTTONUP, 0, m_release);
    Press();
    EXPECT_EQ(Shapes().size(), 1u);
}

TEST_F(RectangleToolTest, APressBeyondTheDrawingReachesNoTool) {
    m_view->SetGridRatio({1, 1});
    m_doc.m_pageCount = {1, 1};
    m_doc.m_pageSize = {10, 10};
    m_doc.UpdateAllViews(nullptr);
    m_view->UpdateScrollSizes();
    CRect area;
    m_view->GetDrawingArea(area);
    Queue(WM_LBUTTONUP, 0, {area.right + 5, area.bottom + 5});
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(area.right + 5, area.bottom + 5));
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);  // no tool ran, so none was cancelled
}

}  // namespace

namespace {

// The multi-click tools driven through the press handler and the real tracking loop.
class ClickToolTest : public DrawingViewToolTest {
protected:
    // A click after the press that started the tool: press and release at one point.
    void QueueClick(POINT p) {
        Queue(WM_MOUSEMOVE, 0, p);
        Queue(WM_LBUTTONDOWN, MK_LBUTTON, p);
        Queue(WM_LBUTTONUP, 0, p);
    }
};

}  // namespace

TEST_F(ClickToolTest, APolygonClickedAtFourPointsAndClosedOnTheFirst) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_POLYGON, 0);
    const POINT a = At(20, 20), b = At(120, 20), c = At(120, 100), d = At(20, 100);
    Queue(WM_LBUTTONUP, 0, a);
    for (POINT p : {b, c, d}) QueueClick(p);
    Queue(WM_MOUSEMOVE, 0, a);
    Queue(WM_LBUTTONDOWN, MK_LBUTTON, a);
    Press(a);
    DrainThreadMessages();
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* polygon = dynamic_cast<CVxPolygonShape*>(shapes[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsClosed());
    ASSERT_EQ(polygon->GetVertexCount(), 4);
    LongPoint corner;
    polygon->GetVertex(corner, 2);
    EXPECT_EQ(corner, DocPoint(c));
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_POLYGON);
}

TEST_F(ClickToolTest, AnArcByItsCentre) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARC, 0);
    const POINT centre = At(100, 100), start = At(160, 100), end = At(100, 40);
    Queue(WM_MOUSEMOVE, MK_LBUTTON, start);
    Queue(WM_LBUTTONUP, 0, start);
    Queue(WM_MOUSEMOVE, 0, At(150, 60));
    Queue(WM_MOUSEMOVE, 0, end);
    Queue(WM_LBUTTONDOWN, MK_LBUTTON, end);
    Press(centre);
    DrainThreadMessages();
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* arc = dynamic_cast<CVxArcShape*>(shapes[0]);
    ASSERT_NE(arc, nullptr);
    LongPoint p;
    arc->GetVertex(p, 0);
    EXPECT_EQ(p, DocPoint(centre));
    arc->GetVertex(p, 1);
    EXPECT_EQ(p, DocPoint(start));
    EXPECT_EQ(arc->GetDirection(), 1);
}

TEST_F(ClickToolTest, AFreehandStrokeOf5000MovesHolds5001Points) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_FREEHAND, 0);
    const POINT start = At(10, 10);
    constexpr int kMoves = 5000;
    for (int i = 1; i <= kMoves; ++i) Queue(WM_MOUSEMOVE, MK_LBUTTON, At(10 + i % 200, 10 + i / 200));
    Queue(WM_LBUTTONUP, 0, At(10 + kMoves % 200, 10 + kMoves / 200));
    Press(start);
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* stroke = dynamic_cast<CVxPolygonShape*>(shapes[0]);
    ASSERT_NE(stroke, nullptr);
    EXPECT_EQ(stroke->GetVertexCount(), kMoves + 1);
    EXPECT_FALSE(stroke->IsClosed());
}

TEST_F(ClickToolTest, AStarDraggedFromThePaletteToolIsASelectedGroup) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_STAR, 0);
    const POINT from = At(60, 60), to = At(140, 60);
    Queue(WM_MOUSEMOVE, MK_LBUTTON, At(100, 60));
    Queue(WM_MOUSEMOVE, MK_LBUTTON, to);
    Queue(WM_LBUTTONUP, 0, to);
    Press(from);
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* group = dynamic_cast<CVxGroupShape*>(shapes[0]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetMembers().GetHead()->GetVertexCount(), 10);
    EXPECT_EQ(Selected(), shapes);
}
