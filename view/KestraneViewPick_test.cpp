// Choosing tools, the arrow tool's clicks and the zoom tool, driven through the view's command
// and press handlers.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/ToolPrompts.h"

#include "platform/input/KeyState.h"
#include "shapes/VxRectangle.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <optional>
#include <set>
#include <vector>

namespace {

// The tests here drive the view as a user would, by sending it command and mouse messages, and
// then read the tool, selection, history or zoom. Held keys come from a set the test fills, which
// the fixture puts in place of the keyboard for the length of a test. Tools that track the mouse
// run their own message loop inside the press, so the moves and the release are queued before the
// press is sent. Coordinates are 16.16 fixed point: P(50, 50) holds 3276800 twice.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// The virtual keys held down for the test; HeldInTest answers from it, so the real keyboard has no
// say.
std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

class PickTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        g_held.clear();
        m_keys.emplace(HeldInTest);
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->GetSnapper().SetGridRatio({0, 1});
        // Messages left over from showing the window would otherwise mix with those a test queues.
        DrainThreadMessages();
    }
    void TearDown() override {
        // The key override ends before the base fixture takes the view down.
        m_keys.reset();
        g_held.clear();
        DrawingViewTest::TearDown();
    }
    void Choose(UINT tool) { m_view->SendMessage(WM_COMMAND, tool, 0); }
    // Sends the press alone, which suits tools that finish in the press; SendMessage returns once
    // the view has handled it.
    void Click(LongPoint p, UINT flags = 0) {
        const POINT c = Client(p);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(c.x, c.y));
    }
    // A press and its release at one point, as the arrow tool's loops see a click.
    void ClickAndRelease(LongPoint p, UINT flags = 0) {
        // The release has to be waiting already, because Click does not return until the press
        // handler is done.
        Queue(WM_LBUTTONUP, flags, Client(p));
        Click(p, flags);
    }
    // Optional so that the override starts in SetUp and ends in TearDown instead of living as long
    // as the fixture object.
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(PickTest, ChoosingAToolSetsItsSnapModeAndPrompt) {
    struct Case {
        UINT tool;
        int snap;
        int prompt;
    };
    // Snap 2 is what SetupOf gives as kSnapObjectsThenGrid and 0 is kSnapNone.
    const Case cases[] = {
        {ID_TOOL_ARROW, 2, 0},
        {ID_TOOL_MARQUEE, 0, IDS_PROMPT_BLANK},
        {ID_TOOL_RECT, 2, IDS_PROMPT_BLANK},
        {ID_TOOL_LINE_OFF_EDGE, 0, IDS_PROMPT_LINE_ARC},
        {ID_TOOL_LINE_FROM_CENTRE, 0, IDS_PROMPT_CLICK_OBJECT},
        {ID_TOOL_LINE_TANGENT, 0, IDS_PROMPT_FIRST_CIRCLE_ARC},
        {ID_TOOL_CIRCLE_OFFSET, 0, IDS_PROMPT_CLICK_CIRCLE},
        {ID_TOOL_DIM_HORZ, 2, IDS_PROMPT_FIRST_POINT},
        {ID_TOOL_TEXT, 2, 0},
    };
    for (const Case& c : cases) {
        Choose(c.tool);
        EXPECT_EQ(m_view->GetCurrentTool(), static_cast<int32_t>(c.tool));
        EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), c.snap) << c.tool;
        EXPECT_EQ(m_view->GetToolPrompts().GetPrompt(), c.prompt) << c.tool;
        // A blank prompt still has an image, since its id is not 0; the arrow and text tools have
        // none.
        EXPECT_EQ(m_view->GetToolPrompts().GetPromptImage() != nullptr, c.prompt != 0) << c.tool;
    }
}

TEST_F(PickTest, ShiftWithTheArrowGivesTheZoomToolAndAltOnlyRepaints) {
    Choose(ID_TOOL_RECT);
    g_held = {VK_MENU};
    Choose(ID_TOOL_ARROW);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_RECT);
    g_held = {VK_SHIFT};
    Choose(ID_TOOL_ARROW);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ZOOM);
    // Alt with a tool that has options leaves out the prompt but still chooses the tool.
    g_held = {VK_MENU};
    // Cancels the options dialog as soon as it shows; without an answer the modal dialog would
    // hold the test.
    DialogAnswerer options([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    Choose(ID_TOOL_STAR);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_STAR);
    EXPECT_EQ(m_view->GetToolPrompts().GetPrompt(), 0);
    EXPECT_EQ(options.m_shown, 1);
}

TEST_F(PickTest, RepeatedClicksCycleThroughStackedShapesAndShiftDeselects) {
    // All three boxes contain (50, 50), while (15, 15) lies in the bottom one alone, as the others
    // start at 20 and 30.
    CVxRectangle* bottom = AddFilledBox(10, 10, 80, 80);
    CVxRectangle* middle = AddFilledBox(20, 20, 80, 80);
    CVxRectangle* top = AddFilledBox(30, 30, 80, 80);
    std::vector<CVxShape*> seen;
    for (int i = 0; i < 4; ++i) {
        ClickAndRelease(P(50, 50));
        ASSERT_EQ(Selected().size(), 1u);
        seen.push_back(Selected()[0]);
    }
    // Each click goes one shape further down, and the fourth wraps round to the top again.
    EXPECT_EQ(seen, (std::vector<CVxShape*>{top, middle, bottom, top}));
    // Shift adds the shape under the pointer; Shift on a selected shape takes it out again.
    ClickAndRelease(P(15, 15), MK_SHIFT);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{top, bottom}));
    ClickAndRelease(P(15, 15), MK_SHIFT);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{top});
    // A click on empty space empties the selection under one "Reselect" step.
    const int steps = History().GetCount();
    // (150, 150) is outside all the boxes, which end at 80.
    ClickAndRelease(P(150, 150));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(History().GetActionId(steps), IDS_ACTION_RESELECT);
}

TEST_F(PickTest, DraggingAHandleResizesUnderOneResizeStep) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    m_view->SelectShape(box, false);
    const POINT corner = Client(P(60, 60));
    const POINT to = Client(P(90, 70));
    // The drag passes through a point on the way, to show that several moves still make one step.
    Queue(WM_MOUSEMOVE, MK_LBUTTON, {corner.x + 10, corner.y + 5});
    Queue(WM_MOUSEMOVE, MK_LBUTTON, to);
    Queue(WM_LBUTTONUP, 0, to);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x, corner.y));
    LongPoint moved;
    // Vertex 2 is the corner that started at (60, 60).
    box->GetVertex(moved, 2);
    EXPECT_EQ(moved, P(90, 70));
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_RESIZE);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(PickTest, TheZoomToolZoomsOutWithAltAndStopsAtAnEighth) {
    Choose(ID_TOOL_ZOOM);
    g_held = {VK_MENU};
    const int32_t before = m_doc.GetZoomState().m_zoomShift;
    const POINT c = Client(P(40, 40));
    Queue(WM_LBUTTONUP, 0, c);
    Click(P(40, 40));
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, before - 1);
    // A shift of -3 is a scale of 1/8, the smallest the tool goes to, so the next Alt click must
    // leave it there.
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = -3; });
    Queue(WM_LBUTTONUP, 0, c);
    Click(P(40, 40));
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, -3);
    // Takes out whatever the zoom clicks left queued before the next press.
    DrainThreadMessages();
    // Ctrl gives the arrow tool back.
    g_held = {VK_CONTROL};
    Click(P(40, 40));
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_ARROW);
}

TEST_F(PickTest, EveryThirdMistakeExplainsItself) {
    CMistakeCounter& mistakes = m_view->GetMistakes();
    std::vector<bool> shown;
    for (int i = 0; i < 6; ++i) shown.push_back(mistakes.Report(IDS_CLICK_CIRCLE));
    // The explanation comes with the third and sixth reports, which makes the two messages checked
    // next.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, true, false, false, true}));
    ASSERT_EQ(m_doc.messages.size(), 2u);
    EXPECT_EQ(m_doc.prompts.Texts()[0], "You must click on a circle.");
    // One more report gives the choice of a tool a count to clear.
    mistakes.Report(IDS_CLICK_CIRCLE);
    Choose(ID_TOOL_RECT);  // choosing a tool starts the count again
    EXPECT_EQ(mistakes.GetCount(), 0);
}

}  // namespace
