// The arrow tool's press driven through the view's own button-down handler with the rest of the
// gesture queued before it: dragging the selection (with Ctrl, and teaching Duplicate its move),
// the selection rectangle on empty space, Alt on a handle, and a click that opens the only text
// under it.
#include "view/KestraneView.h"
#include "view/ClipboardCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "annotation/VxText.h"
#include "platform/input/KeyState.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/TextEditingSession.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <optional>
#include <set>
#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

std::set<int> g_held;
bool HeldInTest(int key) { return g_held.count(key) != 0; }

// Holds a key for one scope.
class HeldKey {
public:
    explicit HeldKey(int key) { g_held.insert(key); }
    ~HeldKey() { g_held.clear(); }
    HeldKey(const HeldKey&) = delete;
    HeldKey& operator=(const HeldKey&) = delete;
};

class ArrowTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        g_held.clear();
        m_keys.emplace(HeldInTest);
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->GetSnapper().SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_snapToObject = 0; });
        DrainThreadMessages();
    }
    void TearDown() override {
        m_keys.reset();
        g_held.clear();
        DrawingViewTest::TearDown();
    }
    // A press at from, a move to to and the release there.
    void Drag(LongPoint from, LongPoint to) {
        const POINT a = Client(from);
        const POINT b = Client(to);
        Queue(WM_MOUSEMOVE, MK_LBUTTON, {(a.x + b.x) / 2, (a.y + b.y) / 2});
        Queue(WM_MOUSEMOVE, MK_LBUTTON, b);
        Queue(WM_LBUTTONUP, 0, b);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
    }
    static LongPoint Corner(CVxShape* shape, int i) {
        LongPoint out;
        shape->GetVertex(out, i);
        return out;
    }
    // The last undo step's action, 0 with none.
    int LastStep() {
        const CUndoHistory& history = History();
        return history.GetCount() == 0 ? 0 : history.GetActionId(history.GetCount() - 1);
    }
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(ArrowTest, DraggingASelectedShapeMovesItUnderOneMoveStep) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    m_view->SelectShape(box, false);
    Drag(P(40, 30), P(70, 40));
    EXPECT_EQ(Corner(box, 0), P(50, 30));
    EXPECT_EQ(Corner(box, 2), P(90, 70));
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(LastStep(), IDS_ACTION_MOVE);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(ArrowTest, APressOnAnUnselectedShapeSelectsAndDragsIt) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    Drag(P(40, 30), P(45, 50));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{box});
    EXPECT_EQ(Corner(box, 0), P(25, 40));
    EXPECT_EQ(LastStep(), IDS_ACTION_MOVE);
}

TEST_F(ArrowTest, APressOnEmptySpaceDrawsTheSelectionRectangle) {
    CVxRectangle* inside = AddFilledBox(20, 20, 40, 40);
    CVxRectangle* across = AddFilledBox(50, 50, 120, 120);
    m_view->SelectShape(across, false);
    Drag(P(10, 10), P(80, 80));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{inside});
    EXPECT_EQ(LastStep(), IDS_ACTION_RESELECT);
    // Alt selects what the rectangle touches.
    {
        const HeldKey alt(VK_MENU);
        Drag(P(10, 10), P(80, 80));
    }
    const std::vector<CVxShape*> touched = Selected();
    EXPECT_EQ(std::set<CVxShape*>(touched.begin(), touched.end()), (std::set<CVxShape*>{inside, across}));
    EXPECT_EQ(Corner(across, 0), P(50, 50));
}

TEST_F(ArrowTest, AltOnAHandleMovesTheSelectionInsteadOfResizing) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    CVxRectangle* other = AddFilledBox(100, 20, 120, 40);
    m_view->SelectShape(other, false);
    m_view->SelectShape(box, true);
    g_held = {VK_MENU};
    Drag(P(60, 60), P(70, 80));
    EXPECT_EQ(Corner(box, 0), P(30, 40));
    EXPECT_EQ(Corner(box, 2), P(70, 80));
    EXPECT_EQ(Corner(other, 0), P(110, 40));
    EXPECT_EQ(LastStep(), IDS_ACTION_MOVE);
    // Without Alt the same handle resizes.
    g_held.clear();
    Drag(P(70, 80), P(90, 90));
    EXPECT_EQ(Corner(box, 0), P(30, 40));
    EXPECT_EQ(Corner(box, 2), P(90, 90));
    EXPECT_EQ(LastStep(), IDS_ACTION_RESIZE);
}

// The move of a drag teaches a Duplicate that is learning its offset: the next copy goes as far
// from the dragged one as that was dragged from the first.
TEST_F(ArrowTest, DraggingADuplicatedCopyAddsTheMoveToTheDuplicateOffset) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    m_view->SelectShape(box, false);
    GroupOf<CClipboardCommands>(*m_view).OnEditDuplicate();
    const LongPoint step = GroupOf<CClipboardCommands>(*m_view).GetDuplicateOffset();
    ASSERT_EQ(Selected().size(), 1u);
    CVxShape* copy = Selected().front();
    ASSERT_NE(copy, box);
    const LongPoint at = Corner(copy, 0);
    Drag(at + P(5, 5), at + P(15, 25));
    EXPECT_EQ(Corner(copy, 0), at + P(10, 20));
    EXPECT_EQ(LastStep(), IDS_ACTION_MOVE);
    EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).GetDuplicateOffset(), step + P(10, 20));
}

// With Ctrl the drag carries the selection's extent; dropped over the view it moves the selection
// there as one step, and with Alt too it leaves a copy there instead.
TEST_F(ArrowTest, ACtrlDragDroppedInTheViewMovesTheSelectionOrWithAltACopy) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    m_view->SelectShape(box, false);
    {
        const HeldKey ctrl(VK_CONTROL);
        Drag(P(40, 30), P(70, 40));
    }
    EXPECT_EQ(Corner(box, 0), P(50, 30));
    EXPECT_EQ(Corner(box, 2), P(90, 70));
    EXPECT_EQ(LastStep(), IDS_ACTION_MOVE);
    EXPECT_EQ(::GetCapture(), nullptr);

    g_held = {VK_CONTROL, VK_MENU};
    Drag(P(60, 40), P(70, 60));
    g_held.clear();
    EXPECT_EQ(Corner(box, 0), P(50, 30));
    ASSERT_EQ(Shapes().size(), 2u);
    ASSERT_EQ(Selected().size(), 1u);
    CVxShape* copy = Selected().front();
    EXPECT_NE(copy, box);
    EXPECT_EQ(Corner(copy, 0), P(60, 50));
    EXPECT_EQ(Corner(copy, 2), P(100, 90));
}

TEST_F(ArrowTest, ALockedShapeIsNotDraggedAndRecordsNothing) {
    CVxRectangle* box = AddFilledBox(20, 20, 60, 60);
    box->SetLocked(TRUE);
    m_view->SelectShape(box, false);
    const Bytes before = State();
    Drag(P(40, 30), P(70, 40));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
    DrainThreadMessages();
}

TEST_F(ArrowTest, ClickingTheOnlySelectedTextThereOpensItWithTheTextTool) {
    auto* text = new CVxText(1);
    const LongRect frame(P(20, 20).x, P(20, 20).y, P(120, 60).x, P(120, 60).y);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, frame.GetCorner(i));
    text->SetTextAttr(m_doc.GetAttributes().m_text);
    text->UpdateExtent();
    Layer().AddShape(text);
    m_view->SelectShape(text, false);
    const POINT at = Client(P(50, 40));
    Queue(WM_LBUTTONUP, 0, at);
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_TEXT);
    EXPECT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{text});
    EXPECT_EQ(History().GetCount(), 0);
}

}  // namespace
