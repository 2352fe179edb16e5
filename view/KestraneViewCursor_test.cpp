// The cursor each tool and pick mode shows, with the keys that change it, and the prompt image
// that carries the tool's cursor.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/CursorDecorations.h"
#include "view/ToolPrompts.h"
#include "view/ShapeEditCommands.h"

#include "platform/input/KeyState.h"
#include "view/Snapper.h"
#include "view/ViewPreferences.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <optional>
#include <set>

namespace {

// Drives a view through tool commands, pick modes and held keys, and checks the cursor id its
// decorations choose. Keys come from g_held: HeldInTest reads it through the CKeyStateOverride
// that the fixture keeps from SetUp to TearDown, so a test presses keys by filling the set. The
// remaining tests check that the cursor resources load, that a first Shift press puts the
// crosshair under the pointer, and that hiding and showing the pointer marks moves the crosshair
// count by one each way.
std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

class CursorTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        g_held.clear();
        // The override starts once the base fixture is up and ends before the base comes down, so
        // the base's own steps run without it.
        m_keys.emplace(HeldInTest);
    }
    void TearDown() override {
        m_keys.reset();
        g_held.clear();
        DrawingViewTest::TearDown();
    }
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(CursorTest, EachToolAndPickModeHasItsCursor) {
    struct Case {
        const char* name;
        UINT tool;
        PickMode pickMode;
        std::set<int> keys;
        // Passed on to GetToolCursorId. With M held over the line tool, true gives IDC_SNAP_MID
        // and false gives IDC_TRACK_HANDLE; the attribute rows expect Alt and Shift to count even
        // with false.
        bool checkKeys;
        UINT want;
    };
    // Rows with two keys fix which one wins: C before E, E before M, and Alt before Shift.
    const Case cases[] = {
        {"arrow", ID_TOOL_ARROW, kPickModeNone, {}, true, IDC_ARROW_TOOL},
        {"rotation, Alt", ID_TOOL_ROTATE, kPickModeNone, {VK_MENU}, true, IDC_PICK_POINT},
        {"rotation", ID_TOOL_ROTATE, kPickModeNone, {}, true, IDC_ROTATE},
        {"selection rectangle", ID_TOOL_MARQUEE, kPickModeNone, {}, true, IDC_TRACK_HANDLE},
        {"rectangle, C", ID_TOOL_RECT, kPickModeNone, {'C', 'E'}, true, IDC_SNAP_CENTRE},
        {"rectangle, E", ID_TOOL_RECT, kPickModeNone, {'E', 'M'}, true, IDC_SNAP_END},
        {"line, M", ID_TOOL_LINE, kPickModeNone, {'M'}, true, IDC_SNAP_MID},
        {"line, M not checked", ID_TOOL_LINE, kPickModeNone, {'M'}, false, IDC_TRACK_HANDLE},
        {"line off an edge", ID_TOOL_LINE_OFF_EDGE, kPickModeNone, {'C'}, true, IDC_PICK_OBJECT},
        {"freehand, Shift", ID_TOOL_FREEHAND, kPickModeNone, {VK_SHIFT}, true, IDC_FREEHAND},
        {"Bezier, Shift not checked", ID_TOOL_BEZIER, kPickModeNone, {VK_SHIFT}, false, IDC_TRACK_HANDLE},
        {"extrusion", ID_TOOL_EXTRUDE, kPickModeNone, {}, true, IDC_EXTRUDE},
        {"repeated paste", ID_TOOL_REPEATED_PASTE, kPickModeNone, {}, true, IDC_PASTE},
        {"text", ID_TOOL_TEXT, kPickModeNone, {}, true, IDC_TEXT_TOOL},
        {"grabber", ID_TOOL_GRABBER, kPickModeNone, {}, true, IDC_GRABBER},
        {"attributes, Alt over Shift", ID_TOOL_ATTRIBUTE, kPickModeNone, {VK_MENU, VK_SHIFT}, false, IDC_LIFT_ATTRIBUTES},
        {"attributes, Shift", ID_TOOL_ATTRIBUTE, kPickModeNone, {VK_SHIFT}, false, IDC_APPLY_ATTRIBUTE},
        {"attributes", ID_TOOL_ATTRIBUTE, kPickModeNone, {}, true, IDC_APPLY_ATTRIBUTES},
        {"zoom out", ID_TOOL_ZOOM, kPickModeNone, {VK_MENU}, true, IDC_ZOOM_OUT},
        {"a dimension", ID_TOOL_DIM_ALIGNED, kPickModeNone, {}, true, IDC_PICK_POINT},
        {"delete a handle", ID_TOOL_HANDLES, kPickModeNone, {VK_MENU}, true, IDC_DELETE_HANDLE},
        {"no cursor of its own", ID_TOOL_LAST, kPickModeNone, {}, true, 0},
        {"a pick mode before the tool", ID_TOOL_RECT, kPickModeAlignPoint, {'C'}, true, IDC_PICK_OBJECT},
        {"a point for a dimension", ID_TOOL_ARROW, kPickModeCoordPoint, {}, true, IDC_PICK_POINT},
        {"a target with nothing selected", ID_TOOL_ARROW, kPickModeChamfer, {}, true, IDC_PICK_DATUM},
    };
    // The rotate tool is there only while something can be turned.
    auto* box = new CTestBoxShape(LongRect(0, 0, 0x100000, 0x100000));
    Layer().AddShape(box);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last row's keys are let go before the tool command is sent; this row's keys go down
        // only after its tool and pick mode are set.
        g_held.clear();
        if (c.tool == ID_TOOL_ROTATE)
            m_view->SelectShape(box, false);
        else
            m_view->DeselectAll();
        m_view->SendMessage(WM_COMMAND, c.tool, 0);
        ASSERT_EQ(m_view->GetCurrentTool(), static_cast<int32_t>(c.tool));
        if (c.pickMode != kPickModeNone) m_view->GetToolPrompts().EnterPickMode(c.pickMode, 0, m_view->GetSnapper().GetSnapMode());
        g_held = c.keys;
        EXPECT_EQ(CViewParts::Decorations(*m_view).GetToolCursorId(c.checkKeys), c.want);
        // Holds for ID_TOOL_LAST as well, whose id is 0: a tool with no cursor of its own still
        // has to yield a handle to show.
        EXPECT_NE(CViewParts::Decorations(*m_view).GetToolCursor(c.checkKeys), nullptr);
        // A pick mode takes precedence over the tool, so one left pending would decide the next
        // row's cursor.
        m_view->GetToolPrompts().EndPickMode();
    }
    // Extending lines to a reference line drawn for it shows the move cursor.
    m_view->GetToolPrompts().EnterPickMode(kPickModeExtend, 0, m_view->GetSnapper().GetSnapMode());
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetToolCursorId(true), static_cast<UINT>(IDC_PICK_EDGE));
    // The pick mode stays the same here; the option alone turns IDC_PICK_EDGE into
    // IDC_MOVE_SELECTION.
    GroupOf<CShapeEditCommands>(*m_view).SetExtendOption(1);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetToolCursorId(true), static_cast<UINT>(IDC_MOVE_SELECTION));
    GroupOf<CShapeEditCommands>(*m_view).SetExtendOption(0);
    m_view->GetToolPrompts().EndPickMode();
    // The arrow's cursor changes while a handle is dragged.
    g_held.clear();
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    // The tool is still the arrow, which gave IDC_ARROW_TOOL in the table, so the flag alone makes
    // the difference.
    CViewParts::Decorations(*m_view).SetDraggingHandle(true);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetToolCursorId(true), static_cast<UINT>(IDC_TRACK_HANDLE));
    CViewParts::Decorations(*m_view).SetDraggingHandle(false);
}

TEST_F(CursorTest, EveryToolCursorIsAResourceOfTheProgram) {
    for (UINT id : {IDC_PICK_OBJECT, IDC_ROTATE, IDC_ADD_HANDLE, IDC_DELETE_HANDLE, IDC_ZOOM_IN, IDC_ZOOM_OUT,
                    IDC_FREEHAND, IDC_PASTE, IDC_PICK_POINT, IDC_PICK_EDGE, IDC_EXTRUDE, IDC_EXTRUDE_MULTI,
                    IDC_LIFT_ATTRIBUTES, IDC_APPLY_ATTRIBUTES, IDC_APPLY_ATTRIBUTE, IDC_PICK_DATUM, IDC_PICK_TARGET,
                    IDC_TEXT_TOOL, IDC_ARROW_TOOL, IDC_TRACK_HANDLE, IDC_GRABBER}) {
        // The id is streamed because the loop has no trace of its own to tell which cursor failed
        // to load.
        EXPECT_NE(::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(id)), nullptr) << id;
    }
}

TEST_F(CursorTest, ShiftDownRefreshesTheCrosshairAtOnceButNotWhenItRepeats) {
    // RefreshCursorPosition gives up unless WindowFromPoint returns the view, and that function
    // does not return hidden windows.
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    // A reference into the current preferences, so assigning to it changes the setting itself; the
    // saved value goes back at the end.
    bool& crossCursor = ViewPreferences::Current().crossCursor;
    const bool saved = crossCursor;
    crossCursor = true;
    // A grid ratio of 0 and m_snapToObject of 0 keep snapping from pulling the point aside, so the
    // crosshair can be compared with the exact pixel.
    m_view->GetSnapper().SetGridRatio({0, 1});
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_snapToObject = 0; });
    m_view->SendMessage(WM_COMMAND, ID_TOOL_RECT, 0);
    DrainThreadMessages();
    CRect area;
    m_view->GetDrawingArea(area);
    const CPoint over(area.left + 60, area.top + 50);
    CPoint screen = over;
    m_view->ClientToScreen(&screen);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    // Bit 14 of the key flags: the key was already down (an auto-repeat).
    m_view->SendMessage(WM_KEYDOWN, VK_SHIFT, MAKELPARAM(1, 0x4000));
    // The point still reads (-1, -1), so the repeated key has placed no crosshair.
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairPoint(), CPoint(-1, -1));
    m_view->SendMessage(WM_KEYDOWN, VK_SHIFT, MAKELPARAM(1, 0));
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairPoint(), over);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairCount(), 1);
    CViewParts::Decorations(*m_view).EndMouseTracking(false);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairCount(), 0);
    crossCursor = saved;
}

// An edit that repaints under the pointer hides its marks first and shows them after, as one
// counted request of each.
TEST_F(CursorTest, PointerMarksStepAsideAsOneCountedRequest) {
    IDrawingWindow& window = *m_view;
    // The count is read first because the test assumes no starting value: from 0, hiding gives -1
    // and showing gives 0 again.
    const int shown = CViewParts::Decorations(*m_view).GetCrosshairCount();
    window.ShowPointerMarks(false);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairCount(), shown - 1);
    window.ShowPointerMarks(true);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairCount(), shown);
}

}  // namespace
