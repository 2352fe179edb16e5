// The view's tools: automatic scrolling's pace, choosing a tool, and presses with the drawing
// tools driven through the real tracking loop.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"

#include "platform/time/Clock.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

class ToolsTest : public DrawingViewTest {};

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
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 2);
}

class RectangleToolTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
        m_view->GetSnapper().SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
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
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_CREATION);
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
        EXPECT_EQ(History().GetCount(), 0);
        EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
        DrainThreadMessages();
    }
}

TEST_F(RectangleToolTest, APressAndReleaseOnOnePointBuildsNothing) {
    Queue(WM_LBUTTONUP, 0, m_press);
    Press();
    EXPECT_TRUE(Shapes().empty());
    EXPECT_EQ(History().GetCount(), 0);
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
    m_view->GetSnapper().SetGridRatio({1, 1});
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {10, 10}; });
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
