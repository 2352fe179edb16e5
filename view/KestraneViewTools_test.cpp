// The view's tools: automatic scrolling's pace, choosing a tool, presses with the drawing tools
// driven through the real tracking loop, and what a press starts with every tool.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"

#include "annotation/VxLineDim.h"
#include "platform/time/Clock.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxCircle.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/ClipboardCommands.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/Snapper.h"
#include "view/tools/ArcSketcher.h"
#include "view/tools/CircleSketcher.h"
#include "view/tools/DimSketcher.h"
#include "view/tools/ExtrudeSketcher.h"
#include "view/tools/FreehandSketcher.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/ParallelSketcher.h"
#include "view/tools/PolySketcher.h"
#include "view/tools/RectSketcher.h"
#include "view/tools/RegPolySketcher.h"
#include "view/tools/TextSketcher.h"
#include "view/testing/CommandGroup.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// Tests the view's scrolling pace, its choice of tools and its handling of presses by sending
// window messages to a view and reading back the shapes, selection, undo history and current tool.
// A press is sent and returns only when the tool's tracking has ended, so the moves, clicks and
// releases it is to read are queued beforehand. The rectangle and click fixtures run the real
// loop. The last fixture swaps in a view that notes the tools handed to it without tracking them,
// and walks a table with the expected result for the tools in the command range.
class ToolsTest : public DrawingViewTest {};

// Calls come 20 ms apart, at 1000, 1020, 1040 and 1060. The second is too soon and marks a skip,
// the third uses up that mark, and the fourth is 60 ms after the last step and scrolls.
TEST_F(ToolsTest, AutomaticScrollingStepsAtMostEvery50Milliseconds) {
    CClockOverride clock{1000};
    // The pace is kept in statics shared by all views, so a value left by an earlier test would
    // decide the first call.
    CKestraneView::s_lastAutoScroll = 0;
    CKestraneView::s_autoScrollSkipped = false;
    CRect area;
    m_view->GetDrawingArea(area);
    // Five pixels under the lower edge asks for a downward step, while the x used below lies
    // within the area and asks for none sideways.
    const int below = area.bottom + 5;
    EXPECT_TRUE(m_view->AutoScroll(area.left + 5, below, true));
    clock.Advance(20);
    EXPECT_FALSE(m_view->AutoScroll(area.left + 5, below, true));  // too soon
    clock.Advance(20);
    // This refusal returns before the pace test, so it does not mark another skip; if it did, the
    // call at 1060 would fail too.
    EXPECT_FALSE(m_view->AutoScroll(area.left + 5, below, true));  // the call after a skip
    clock.Advance(20);
    EXPECT_TRUE(m_view->AutoScroll(area.left + 5, below, true));
}

TEST_F(ToolsTest, ChoosingAToolMakesItCurrentAndSnapsToTheGrid) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), 2);
}

// A rectangle tool that notes the clip box of the device its feedback is drawn on.
class ClipNotingTool : public CRectSketcher {
public:
    ClipNotingTool() : CRectSketcher(0) {}
    // The box is read before the base class draws, so it shows the clip that the loop set up.
    void DrawFeedback(CDC* pDC) override {
        CRect box;
        pDC->GetClipBox(&box);
        boxes.push_back(box);
        CRectSketcher::DrawFeedback(pDC);
    }
    std::vector<CRect> boxes;
};

TEST_F(ToolsTest, AToolTrackedWithoutAClipOfItsOwnIsClippedToTheDrawing) {
    m_host.ShowWindow(SW_SHOWNOACTIVATE);  // a hidden window's device clips everything away
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });  // their band lies outside it
    CRect area;
    m_view->GetDrawingArea(area);
    CPoint scroll;
    m_view->GetScrollOffset(scroll);
    // The device used for feedback counts in scrolled drawing pixels, so the expected box is moved
    // by the scroll offset.
    area.OffsetRect(scroll);
    CRect client;
    m_view->GetClientRect(&client);
    // If the drawing filled the whole window, clipping to the window would give the same boxes and
    // the test would prove nothing.
    ASSERT_NE(area, client);
    // Messages left from showing the window would otherwise be read by the tracking loop ahead of
    // the one posted here.
    DrainThreadMessages();
    const POINT press = {area.left + 20, area.top + 20};
    // Posted before tracking starts, because the call below does not return until something ends
    // the loop.
    ASSERT_TRUE(m_view->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(press.x, press.y)));
    ClipNotingTool tool;
    IToolRunner& tools = *m_view;
    EXPECT_FALSE(tools.TrackToolInDrawing(tool, press, CSketcher::TRACK_NOSCROLL));  // the right button cancels
    // Without this check a tool that never drew would pass, since the loop over the boxes would
    // have nothing to compare.
    ASSERT_FALSE(tool.boxes.empty());
    // Compared as lists of numbers, which the test framework can print edge by edge on a failure.
    auto edges = [](const CRect& r) { return std::vector<LONG>{r.left, r.top, r.right, r.bottom}; };
    for (const CRect& box : tool.boxes) EXPECT_EQ(edges(box), edges(area));
}

// Chooses the rectangle tool and lays out a drag of 60 by 30 pixels that starts 20 pixels inside
// the drawing area. Tests queue the rest of the drag first and then call Press.
class RectangleToolTest : public ToolsTest {
protected:
    void SetUp() override {
        ToolsTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
        // Set after the tool is chosen, because choosing a tool changes the snap mode. With a grid
        // in force the corners would not equal the converted pointer positions.
        m_view->GetSnapper().SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
        DrainThreadMessages();
        CRect area;
        m_view->GetDrawingArea(area);
        m_press = {area.left + 20, area.top + 20};
        m_release = {area.left + 80, area.top + 50};
    }
    // Returns after the press has been handled, including the tool's whole run. Calling it with no
    // queued message that ends the tool would leave the loop waiting.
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
    // Vertices 0 and 2 are opposite corners, so the two together fix the rectangle: the first is
    // where the button went down, the other where it came up.
    rect->GetVertex(corner, 0);
    EXPECT_EQ(corner, DocPoint(m_press));
    rect->GetVertex(corner, 2);
    EXPECT_EQ(corner, DocPoint(m_release));
    EXPECT_EQ(Selected(), shapes);
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_CREATION);
    // A finished run leaves the tool current, ready for the next rectangle; the cancelled runs
    // below fall back to the arrow.
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
    // A mouse capture still held would keep sending later input to this view.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(RectangleToolTest, EscapeOrTheRightButtonCancelsAndReturnsToTheArrow) {
    for (UINT cancel : {WM_KEYDOWN, WM_RBUTTONDOWN}) {
        // Chosen again for each pass, since the cancelled run of the pass before has gone back to
        // the arrow.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
        // Taken after the tool is chosen, so the comparison covers what the press and its
        // cancelling do and nothing earlier.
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
        // Removes the release that the cancelled loop left unread; otherwise the next pass would
        // start with it in the queue.
        DrainThreadMessages();
    }
}

// A drag with no extent counts as unfinished: no shape, no undo step, and the arrow comes back
// just as after a cancel.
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
    // Reached only if the Escape before it was ignored, so the one rectangle found below shows
    // that the drag went on to its end.
    Queue(WM_LBUTTONUP, 0, m_release);
    Press();
    EXPECT_EQ(Shapes().size(), 1u);
}

TEST_F(RectangleToolTest, APressBeyondTheDrawingReachesNoTool) {
    m_view->GetSnapper().SetGridRatio({1, 1});
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    // A single page of 10 by 10 makes the drawing smaller than the window, which leaves client
    // space beyond it to press in.
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {10, 10}; });
    m_doc.UpdateAllViews(nullptr);
    // Brings the view up to date with the new page before its drawing area is read.
    m_view->UpdateScrollSizes();
    CRect area;
    m_view->GetDrawingArea(area);
    // Ends the loop if a tool starts after all, so a failure shows up as a failed check and not as
    // a hang. Such a run, pressed and released on one point, would also bring back the arrow and
    // fail the last check.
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
        // The pointer arrives with no button down, as it does between the clicks of a tool that
        // takes several.
        Queue(WM_MOUSEMOVE, 0, p);
        Queue(WM_LBUTTONDOWN, MK_LBUTTON, p);
        Queue(WM_LBUTTONUP, 0, p);
    }
};

}  // namespace

TEST_F(ClickToolTest, APolygonClickedAtFourPointsAndClosedOnTheFirst) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_POLYGON, 0);
    const POINT a = At(20, 20), b = At(120, 20), c = At(120, 100), d = At(20, 100);
    // The release that belongs to the starting press. The three clicks after it add b, c and d.
    Queue(WM_LBUTTONUP, 0, a);
    for (POINT p : {b, c, d}) QueueClick(p);
    Queue(WM_MOUSEMOVE, 0, a);
    // The closing click is a button-down on the first point. No release follows it, because the
    // tool has already finished by then.
    Queue(WM_LBUTTONDOWN, MK_LBUTTON, a);
    Press(a);
    DrainThreadMessages();
    const std::vector<CVxShape*> shapes = Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    auto* polygon = dynamic_cast<CVxPolygonShape*>(shapes[0]);
    ASSERT_NE(polygon, nullptr);
    EXPECT_TRUE(polygon->IsClosed());
    // Closing on the first point adds no fifth vertex.
    ASSERT_EQ(polygon->GetVertexCount(), 4);
    LongPoint corner;
    polygon->GetVertex(corner, 2);
    EXPECT_EQ(corner, DocPoint(c));
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_POLYGON);
}

// Press at the centre, drag to the start of the arc, release, move round and click at the end.
TEST_F(ClickToolTest, AnArcByItsCentre) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARC, 0);
    const POINT centre = At(100, 100), start = At(160, 100), end = At(100, 40);
    Queue(WM_MOUSEMOVE, MK_LBUTTON, start);
    Queue(WM_LBUTTONUP, 0, start);
    // Start lies 60 pixels right of the centre and end 60 pixels above it. Passing (150, 60) on
    // the way takes the pointer round by the upper right, a quarter turn counter-clockwise on the
    // screen, and the direction expected below is for that way round.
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

// Checks that a long stroke keeps each move as a vertex, without dropping or merging any.
TEST_F(ClickToolTest, AFreehandStrokeOf5000MovesHolds5001Points) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_FREEHAND, 0);
    const POINT start = At(10, 10);
    constexpr int kMoves = 5000;
    // Points run along rows of 200, so neighbours always differ: move 199 is at (209, 10) and move
    // 200 at (10, 11). The last, move 5000, is at (10, 35).
    for (int i = 1; i <= kMoves; ++i) Queue(WM_MOUSEMOVE, MK_LBUTTON, At(10 + i % 200, 10 + i / 200));
    // Released where the last move ended, so the release adds nothing: 5000 moves and the starting
    // point make 5001 vertices.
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
    // Ten vertices are an outer and an inner one for each of five points.
    EXPECT_EQ(group->GetMembers().GetHead()->GetVertexCount(), 10);
    EXPECT_EQ(Selected(), shapes);
}

namespace {

// A drawing view that notes every tool its presses hand to the runner (a tool run from a press,
// or a tool's own tracking) with the tool's class and mode, and lets it go untracked.
class ToolNotingView : public CKestraneView {
public:
    // Returning false here does not bring back the arrow as the base class would, so the tool
    // stays current. Nothing is tracked, so such a press needs no queued messages.
    bool RunTool(CSketcher& tool, const POINT&, const RECT&, int) override { return Note(tool); }
    bool TrackTool(CSketcher& tool, const POINT*, const RECT*, int) override { return Note(tool); }

    // Holds copies and no pointer to the tool, which lives on the starter's stack and is gone when
    // the press returns. The type information lasts for the whole program.
    struct Noted {
        const std::type_info* type;
        int mode;
    };
    std::vector<Noted> noted;

private:
    bool Note(const CSketcher& tool) {
        // Applied to a reference to a polymorphic object, typeid gives the actual class of the
        // tool and not CSketcher.
        noted.push_back({&typeid(tool), ModeOf(tool)});
        return false;
    }
    // The mode a tool was made with, -1 for a class that has none.
    static int ModeOf(const CSketcher& tool) {
        if (const auto* t = dynamic_cast<const CRndRectSketcher*>(&tool)) return t->m_nCornerKind;
        if (const auto* t = dynamic_cast<const CRectSketcher*>(&tool)) return t->m_nMode;
        if (const auto* t = dynamic_cast<const CConstrLineSketcher*>(&tool)) return t->m_nAngleStep;
        if (const auto* t = dynamic_cast<const CSpecialLineSketcher*>(&tool)) return t->m_nKind;
        if (const auto* t = dynamic_cast<const CCircleSketcher*>(&tool)) return t->m_nMode;
        if (const auto* t = dynamic_cast<const CArcSketcher*>(&tool)) return t->m_nMode;
        if (const auto* t = dynamic_cast<const CExtrudeSketcher*>(&tool)) return t->m_bMultiSegment;
        if (const auto* t = dynamic_cast<const CPolySketcher*>(&tool)) return t->m_bClosed ? 1 : 0;
        if (const auto* t = dynamic_cast<const CFreehandSketcher*>(&tool)) return t->m_bClosed ? 1 : 0;
        if (const auto* t = dynamic_cast<const CRegPolySketcher*>(&tool)) return t->m_nMode;
        if (const auto* t = dynamic_cast<const CStarSketcher*>(&tool)) return t->m_nMode;
        if (const auto* t = dynamic_cast<const CLineDimSketcher*>(&tool)) return t->m_kind;
        if (const auto* t = dynamic_cast<const CRadialDimSketcher*>(&tool)) return t->m_diameter;
        return -1;
    }
};

// Where a press lands on the test drawing (ToolPressTest's shapes), and where a drag from it goes:
// client pixels from the drawing area's top left corner.
struct Place {
    POINT press;
    POINT release;
};
// Clear of all three shapes: the box ends at x 100, the circle at x 200, and the arc lies within
// 60 to 100 across.
const Place kEmpty{{220, 160}, {250, 190}};
const Place kBoxInside{{60, 40}, {90, 90}};
// The middle of the box's right edge, which runs from (100, 20) to (100, 60), and so on the
// outline but away from the corners.
const Place kBoxEdge{{100, 40}, {130, 90}};
// The box's vertex 2. Press and release are the same point, so the tool sees a click and no drag.
const Place kBoxCorner{{100, 60}, {100, 60}};
// The rightmost point of the circle, whose diameter runs from (140, 40) to (200, 40).
const Place kCircleEdge{{200, 40}, {230, 90}};
const Place kArcEnd{{100, 150}, {130, 170}};
// From above the box to beyond the circle: the rectangle holds the circle and touches the box.
const Place kAroundCircle{{90, 5}, {210, 75}};
// Towards the drawing's top left: the drawing under the pointer scrolls down and right.
const Place kTowardsOrigin{{220, 160}, {180, 120}};

// What a press in the drawing starts.
enum class Starts {
    kTracker,    // a tool run from the press: its class and mode
    kEdit,       // one shape of its class added (when named), one undo step of its action (0: none)
    kSelection,  // so many shapes selected
    kDatum,      // the selected shape's datum on the vertex pressed
    kZoomIn,     // the drawing zoomed in
    kScroll,     // the drawing scrolled by the drag
};

// One row of the table. The value of starts decides which of the later fields are read; the three
// helpers below fill the others with neutral values.
struct ToolPressCase {
    const char* name;
    UINT tool;
    Place place;
    Starts starts;
    const std::type_info* tracker;
    int mode;
    UINT step;
    const char* added;
    int selected;
};

// The default of -1 is what ModeOf returns for a class without a mode, so rows for such tools
// leave it out.
ToolPressCase Tracks(const char* name, UINT tool, const Place& place, const std::type_info& tracker, int mode = -1) {
    return {name, tool, place, Starts::kTracker, &tracker, mode, 0, nullptr, 0};
}
ToolPressCase Records(const char* name, UINT tool, const Place& place, UINT step, const char* added = nullptr) {
    return {name, tool, place, Starts::kEdit, nullptr, -1, step, added, 0};
}
ToolPressCase Does(const char* name, UINT tool, const Place& place, Starts starts, int selected = 0) {
    return {name, tool, place, starts, nullptr, -1, 0, nullptr, selected};
}

// Every tool, as the palette, the menus or the symbol library choose it, with what a press of it
// in the drawing starts. The drawing holds a filled box (selected), a circle and an arc.
const ToolPressCase kToolPresses[] = {
    Records("arrow", ID_TOOL_ARROW, kBoxInside, IDS_ACTION_MOVE),
    Records("rotate", ID_TOOL_ROTATE, kBoxEdge, IDS_ACTION_ROTATE),
    Does("marquee", ID_TOOL_MARQUEE, kAroundCircle, Starts::kSelection, 1),
    Does("touching marquee", ID_TOOL_MARQUEE_TOUCHING, kAroundCircle, Starts::kSelection, 2),
    Tracks("line", ID_TOOL_LINE, kEmpty, typeid(CLineSketcher)),
    Tracks("line by 90", ID_TOOL_LINE_90, kEmpty, typeid(CConstrLineSketcher), 90),
    Tracks("line by 45", ID_TOOL_LINE_45, kEmpty, typeid(CConstrLineSketcher), 45),
    Tracks("line by 30", ID_TOOL_LINE_30, kEmpty, typeid(CConstrLineSketcher), 30),
    Tracks("line by 15", ID_TOOL_LINE_15, kEmpty, typeid(CConstrLineSketcher), 15),
    Tracks("line by 5", ID_TOOL_LINE_5, kEmpty, typeid(CConstrLineSketcher), 5),
    Tracks("line off an edge", ID_TOOL_LINE_OFF_EDGE, kBoxEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kOffEdge),
    Tracks("line from a middle", ID_TOOL_LINE_FROM_MID, kBoxEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kFromPoint),
    Tracks("line from an end", ID_TOOL_LINE_FROM_END, kBoxEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kFromPoint),
    Tracks("line from a centre", ID_TOOL_LINE_FROM_CENTRE, kBoxEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kFromPoint),
    Tracks("line from a circle", ID_TOOL_LINE_FROM_CIRCLE, kCircleEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kFromCircle),
    Tracks("tangent", ID_TOOL_LINE_TANGENT, kCircleEdge, typeid(CTangentLineSketcher)),
    Tracks("line off a straight edge", ID_TOOL_LINE_OFF_STRAIGHT, kBoxEdge, typeid(CSpecialLineSketcher),
           CSpecialLineSketcher::kParallelToEdge),
    Tracks("rectangle", ID_TOOL_RECT, kEmpty, typeid(CRectSketcher), 1),
    Tracks("centred rectangle", ID_TOOL_RECT_CENTRED, kEmpty, typeid(CRectSketcher), 0),
    Tracks("regular polygon", ID_TOOL_REGPOLY, kEmpty, typeid(CRegPolySketcher), 0),
    Tracks("regular polygon 2", ID_TOOL_REGPOLY_2, kEmpty, typeid(CRegPolySketcher), 1),
    Tracks("regular polygon 3", ID_TOOL_REGPOLY_3, kEmpty, typeid(CRegPolySketcher), 2),
    Tracks("regular polygon 4", ID_TOOL_REGPOLY_4, kEmpty, typeid(CRegPolySketcher), 3),
    Tracks("rounded rectangle", ID_TOOL_RNDRECT, kEmpty, typeid(CRndRectSketcher), 2),
    Tracks("rounded rectangle 2", ID_TOOL_RNDRECT_2, kEmpty, typeid(CRndRectSketcher), 1),
    Tracks("rounded rectangle 3", ID_TOOL_RNDRECT_3, kEmpty, typeid(CRndRectSketcher), 0),
    Tracks("circle by diameter", ID_TOOL_CIRCLE_DIAMETER, kEmpty, typeid(CCircleSketcher), 0),
    Tracks("circle by radius", ID_TOOL_CIRCLE_RADIUS, kEmpty, typeid(CCircleSketcher), 1),
    Tracks("circle by 3 points", ID_TOOL_CIRCLE_3POINTS, kEmpty, typeid(CCircleSketcher), 2),
    Tracks("ellipse", ID_TOOL_ELLIPSE, kEmpty, typeid(CEllipticSketcher), 1),
    Tracks("centred ellipse", ID_TOOL_ELLIPSE_CENTRED, kEmpty, typeid(CEllipticSketcher), 0),
    Tracks("offset circle", ID_TOOL_CIRCLE_OFFSET, kCircleEdge, typeid(COffsetCircleSketcher)),
    Tracks("arc", ID_TOOL_ARC, kEmpty, typeid(CArcSketcher), 0),
    Tracks("arc 2", ID_TOOL_ARC_2, kEmpty, typeid(CArcSketcher), 2),
    Tracks("arc 3", ID_TOOL_ARC_3, kEmpty, typeid(CArcSketcher), 1),
    Tracks("offset arc", ID_TOOL_ARC_OFFSET, kArcEnd, typeid(COffsetArcSketcher)),
    Tracks("polygon", ID_TOOL_POLYGON, kEmpty, typeid(CPolySketcher), 1),
    Tracks("polyline", ID_TOOL_POLYLINE, kEmpty, typeid(CPolySketcher), 0),
    Tracks("freehand", ID_TOOL_FREEHAND, kEmpty, typeid(CFreehandSketcher), 0),
    Tracks("closed freehand", ID_TOOL_FREEHAND_CLOSED, kEmpty, typeid(CFreehandSketcher), 1),
    Tracks("Bezier curve", ID_TOOL_BEZIER, kEmpty, typeid(CBezierSketcher)),
    Tracks("spline", ID_TOOL_SPLINE, kEmpty, typeid(CCubicSketcher)),
    Tracks("parallel line", ID_TOOL_PARALLEL_LINE, kEmpty, typeid(CParallelLineSketcher)),
    Tracks("parallel polyline", ID_TOOL_PARALLEL_POLYLINE, kEmpty, typeid(CParallelPolySketcher), 0),
    Tracks("parallel polygon", ID_TOOL_PARALLEL_POLYGON, kEmpty, typeid(CParallelPolySketcher), 1),
    Tracks("extrude", ID_TOOL_EXTRUDE, kBoxEdge, typeid(CExtrudeSketcher), 0),
    Tracks("extrude in segments", ID_TOOL_EXTRUDE_2, kBoxEdge, typeid(CExtrudeSketcher), 1),
    Tracks("star", ID_TOOL_STAR, kEmpty, typeid(CStarSketcher), 0),
    Tracks("star 2", ID_TOOL_STAR_2, kEmpty, typeid(CStarSketcher), 1),
    Records("marker", ID_TOOL_MARKER, kEmpty, IDS_ACTION_CREATION, "CVxGroupShape"),
    Records("repeated paste", ID_TOOL_REPEATED_PASTE, kEmpty, IDS_ACTION_PASTE, "CVxRectangle"),
    Does("datum", ID_TOOL_DATUM, kBoxCorner, Starts::kDatum),
    Tracks("text", ID_TOOL_TEXT, kEmpty, typeid(CTextSketcher), 1),
    Does("grabber", ID_TOOL_GRABBER, kTowardsOrigin, Starts::kScroll),
    Records("attribute", ID_TOOL_ATTRIBUTE, kBoxEdge, IDS_ACTION_EYE_DROPPER),
    Does("zoom", ID_TOOL_ZOOM, kEmpty, Starts::kZoomIn),
    Tracks("horizontal dimension", ID_TOOL_DIM_HORZ, kEmpty, typeid(CLineDimSketcher), CVxLineDim::kHorizontal),
    Tracks("vertical dimension", ID_TOOL_DIM_VERT, kEmpty, typeid(CLineDimSketcher), CVxLineDim::kVertical),
    Tracks("aligned dimension", ID_TOOL_DIM_ALIGNED, kEmpty, typeid(CLineDimSketcher), CVxLineDim::kAligned),
    Tracks("perpendicular dimension", ID_TOOL_DIM_PERPENDICULAR, kBoxEdge, typeid(CLineDimSketcher),
           CVxLineDim::kRotated),
    Tracks("diameter dimension", ID_TOOL_DIM_DIAMETER, kCircleEdge, typeid(CRadialDimSketcher), 1),
    Tracks("radius dimension", ID_TOOL_DIM_RADIUS, kCircleEdge, typeid(CRadialDimSketcher), 0),
    Records("centre mark", ID_TOOL_DIM_CENTRE, kCircleEdge, IDS_ACTION_CREATION, "CVxCenterDim"),
    Tracks("angular dimension", ID_TOOL_DIM_ANGULAR, kBoxEdge, typeid(CAngularDimSketcher)),
    // A rectangle with a handle more is a polygon in its place.
    Records("handles", ID_TOOL_HANDLES, kBoxEdge, IDS_ACTION_ADD_HANDLE, "CVxPolygonShape"),
    Records("symbol placement", ID_TOOL_SYMBOL_PLACEMENT, kEmpty, IDS_ACTION_CREATION, "CVxRectangle"),
};

class ToolPressTest : public DrawingViewToolTest {
protected:
    // Puts the noting view in place of the plain one, which is what makes the cast in View valid.
    CKestraneView* MakeView() override { return CreateViewOnHost<ToolNotingView>(m_doc, m_host, WS_CHILD | WS_VISIBLE); }
    ToolNotingView& View() { return static_cast<ToolNotingView&>(*m_view); }

    // The test drawing: a filled box, selected; a circle right of it; a quarter arc below it.
    void MakeDrawing() {
        // The selection holds pointers to shapes of the layer, so it is emptied before those
        // shapes are deleted.
        m_view->DeselectAll();
        Layer().DeleteAll();
        m_box = AddFilledBox(0, 0, 1, 1);
        const POINT corners[] = {At(20, 20), At(100, 20), At(100, 60), At(20, 60)};
        // The box is added at a token size, then its corners are put at the client positions that
        // the places above count on. The extent has to be brought up to date after the vertices.
        for (int i = 0; i < 4; ++i) m_box->SetVertex(i, DocPoint(corners[i]));
        m_box->UpdateExtent();
        auto* circle = new CVxCircle(CVxCircle::kDiameter);
        circle->SetVertex(0, DocPoint(At(140, 40)));
        circle->SetVertex(1, DocPoint(At(200, 40)));
        circle->UpdateExtent();
        Layer().AddShape(circle);
        auto* arc = new CVxArcShape(CVxArcShape::kCentreArc);
        // Vertex 0 is the centre and the other two are the ends, 40 pixels to its right and 40
        // above it. A press on kArcEnd lands on vertex 1.
        arc->SetVertex(0, DocPoint(At(60, 150)));
        arc->SetVertex(1, DocPoint(At(100, 150)));
        arc->SetVertex(2, DocPoint(At(60, 110)));
        arc->SetDirection(kArcCounterClockwise);
        arc->UpdateExtent();
        Layer().AddShape(arc);
        // Done last, since several rows act on the selection: copying takes it for the repeated
        // paste, and the symbol block is made from it.
        m_view->SelectShape(m_box, false);
    }
    // Chooses the tool as the palette, the menus (a command to the view) or the symbol library
    // (a block of the box to place) do.
    void Choose(UINT tool) {
        if (tool != ID_TOOL_SYMBOL_PLACEMENT) {
            m_view->SendMessage(WM_COMMAND, tool, 0);
            return;
        }
        // Needs the box to be selected, so MakeDrawing has to come before it.
        m_view->BeginSymbolPlacement(GroupOf<CClipboardCommands>(*m_view).MakeShapeListData(false), 0);
    }

    // Replaced by each MakeDrawing, which deletes the shape it pointed to. A row that swaps the
    // box for another shape must not read it afterwards.
    CVxRectangle* m_box = nullptr;
};

TEST_F(ToolPressTest, APressWithEveryToolStartsWhatThatToolStarts) {
    // Every command of the tools' range that names a tool has its row.
    for (UINT id = ID_TOOL_ARROW; id <= ID_TOOL_LAST; ++id) {
        CString text;
        if (!text.LoadString(id)) continue;
        EXPECT_TRUE(std::any_of(std::begin(kToolPresses), std::end(kToolPresses),
                                [id](const ToolPressCase& c) { return c.tool == id; }))
            << text.GetString();
    }
    CViewServicesDouble services;
    for (const ToolPressCase& c : kToolPresses) {
        SCOPED_TRACE(c.name);
        // Rows move, add and replace shapes, so each starts from a fresh drawing.
        MakeDrawing();
        // Comes before the tool is chosen, while the box is still selected, so the later press has
        // a rectangle to paste.
        if (c.tool == ID_TOOL_REPEATED_PASTE) m_view->SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
        Choose(c.tool);
        ASSERT_EQ(m_view->GetCurrentTool(), static_cast<int32_t>(c.tool));
        // Cleared once the setup is done, so that what is counted below comes from the press
        // alone.
        View().noted.clear();
        UndoSteps().Clear();
        const std::vector<CVxShape*> before = Shapes();
        const int32_t zoom = m_doc.GetZoomState().m_zoomShift;
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        const POINT press = At(c.place.press.x, c.place.press.y);
        // A tracker row only has its tool noted, so queued input would never be read. The other
        // rows run for real and need a move and a release waiting.
        if (c.starts != Starts::kTracker) {
            Queue(WM_MOUSEMOVE, MK_LBUTTON, At(c.place.release.x, c.place.release.y));
            Queue(WM_LBUTTONUP, 0, At(c.place.release.x, c.place.release.y));
        }
        POINT screen = press;
        m_view->ClientToScreen(&screen);
        // The starters of the grabber and the marker pass on no point from the press, so the real
        // cursor has to stand at the place as well.
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));  // where a drag starts from
        Press(press);
        DrainThreadMessages();

        const auto& noted = View().noted;
        if (c.starts == Starts::kTracker) {
            // A fatal check, because the first entry is read right after it. More than one entry
            // would mean that the press started two tools.
            ASSERT_EQ(noted.size(), 1u);
            EXPECT_EQ(*noted[0].type, *c.tracker) << noted[0].type->name();
            EXPECT_EQ(noted[0].mode, c.mode);
            continue;
        }
        // These rows work without the runner, so a noted tool would mean that the press took the
        // wrong path.
        EXPECT_TRUE(noted.empty());
        std::vector<std::string> added;
        for (CVxShape* shape : Shapes()) {
            // Shapes are told apart by address: a moved or rotated shape is the same object and
            // does not count as added.
            if (std::find(before.begin(), before.end(), shape) == before.end())
                added.push_back(shape->GetRuntimeClass()->m_lpszClassName);
        }
        switch (c.starts) {
        case Starts::kEdit:
            // The lists must match as a whole, so an extra shape fails the row just as a missing
            // one does.
            EXPECT_EQ(added, c.added != nullptr ? std::vector<std::string>{c.added} : std::vector<std::string>{});
            if (c.step == 0) {
                EXPECT_EQ(History().GetCount(), 0);
                break;
            }
            ASSERT_EQ(History().GetCount(), 1);
            EXPECT_EQ(History().GetActionId(0), c.step);
            break;
        case Starts::kSelection:
            // The box is selected before the drag, so a count of 1 for the plain marquee also
            // shows that the old selection was replaced and not added to.
            EXPECT_EQ(m_view->GetSelection().GetCount(), c.selected);
            EXPECT_TRUE(added.empty());
            break;
        case Starts::kDatum:
            EXPECT_EQ(m_box->GetDatumKind(), 2);
            break;
        case Starts::kZoomIn:
            EXPECT_GT(m_doc.GetZoomState().m_zoomShift, zoom);
            break;
        case Starts::kScroll: {
            CPoint now;
            m_view->GetScrollOffset(now);
            // The drawing follows the pointer, so the offset grows by press minus release: from
            // (220, 160) to (180, 120) it grows by 40 on both axes.
            EXPECT_EQ(now - scroll, CSize(c.place.press.x - c.place.release.x, c.place.press.y - c.place.release.y));
            break;
        }
        // Such rows have already left through the continue above; the case keeps the switch
        // complete.
        case Starts::kTracker:
            break;
        }
        // Leaves the row's tool before the next drawing is made. Tracker rows skip this and are
        // simply replaced by the next choice.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    }
}

}  // namespace
