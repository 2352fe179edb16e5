// The quarter turn of the selection: direction by Shift, the shapes it leaves alone, and the
// message when nothing can turn.
#include "view/KestraneView.h"
#include "view/SelectionEditCommands.h"

#include "platform/input/KeyState.h"
#include "platform/testing/DibTesting.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxLineShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

namespace {

// Whole units become 16.16 fixed point, so P(1, 0).x is 65536.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

bool g_shift = false;
bool g_alt = false;
// Replaces the keyboard for the command under test: Shift and Alt follow the two flags, and any
// other key, Ctrl included, reads as up.
bool HeldKeys(int key) { return (key == VK_SHIFT && g_shift) || (key == VK_MENU && g_alt); }

class RotateTest : public DrawingViewTest {
protected:
    // The key flags are shared by the tests of this file, so they are cleared here; a Shift left
    // on by one test would reverse the turn in the next.
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_keys.emplace(HeldKeys);
        g_shift = g_alt = false;
    }
    void TearDown() override {
        m_keys.reset();
        DrawingViewTest::TearDown();
    }
    // Adds the line to the layer and to what is already selected, so repeated calls build up a
    // multiple selection.
    CVxLineShape* AddLine(LongPoint a, LongPoint b) {
        auto* line = new CVxLineShape(a, b, 0);
        line->UpdateExtent();
        Layer().AddShape(line);
        m_view->SelectShape(line, true);
        return line;
    }
    static LongPoint Vertex(CVxShape* shape, int i) {
        LongPoint out;
        shape->GetVertex(out, i);
        return out;
    }
    std::optional<CKeyStateOverride> m_keys;
};

// The line is centred on (100, 100) with vertex 0 ten units to its left. Turned counter-clockwise
// on the screen, that vertex ends ten units below the centre, at (100, 110); with Shift it ends
// above, at (100, 90).
TEST_F(RotateTest, AQuarterTurnAboutTheCentreAndShiftTurnsTheOtherWay) {
    struct Case {
        const char* name;
        bool shift;
        LongPoint start;
    };
    // y grows downwards: a positive angle turns counter-clockwise on the screen.
    const Case cases[] = {{"plus ninety", false, P(100, 110)}, {"Shift: minus ninety", true, P(100, 90)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case's line stays in the layer; were it still selected, it would turn along
        // with the second.
        m_view->DeselectAll();
        CVxLineShape* line = AddLine(P(90, 100), P(110, 100));
        g_shift = c.shift;
        const int before = History().GetCount();
        GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
        EXPECT_EQ(Vertex(line, 0), c.start);
        // The ends lie opposite each other about (100, 100), so their coordinates add up to (200,
        // 200): a start at (100, 110) puts the end at (100, 90).
        EXPECT_EQ(Vertex(line, 1), LongPoint(P(200, 200) - c.start));
        ASSERT_EQ(History().GetCount(), before + 1);
        EXPECT_EQ(History().GetActionId(before), IDS_ACTION_ROTATE);
    }
    EXPECT_TRUE(m_doc.messages.empty());
}

TEST_F(RotateTest, LockedShapesStayAndLeaveTheSelection) {
    CVxLineShape* locked = AddLine(P(0, 0), P(20, 0));
    locked->SetLocked(true);
    CVxLineShape* free = AddLine(P(50, 0), P(70, 0));
    GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
    EXPECT_EQ(Vertex(locked, 0), P(0, 0));
    // The free line stands upright through its centre at x 60 after a turn either way, so x alone
    // proves that it turned.
    EXPECT_EQ(Vertex(free, 0).x, P(60, 0).x);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{free});
}

TEST_F(RotateTest, OnlyBitmapsOrNothingSelectedIsIncompatibleAndChangesNothing) {
    auto* bitmap = new CVxBitmap(RECT{0, 0, 2, 1}, LongRect{0, 0, 2 << 16, 1 << 16},
                                 MakeSection(2, 1, 8, {0, 1, 0, 0}, {{0, 0, 0, 0}, {10, 20, 30, 0}}));
    bitmap->UpdateExtent();
    Layer().AddShape(bitmap);
    for (bool select : {true, false}) {
        SCOPED_TRACE(select ? "bitmap" : "empty");
        m_view->DeselectAll();
        if (select) m_view->SelectShape(bitmap, true);
        m_doc.messages.clear();
        // Taken after the selection is set up, so the comparison spans the command alone.
        const Bytes before = State();
        GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
        EXPECT_EQ(State(), before);
        EXPECT_EQ(History().GetCount(), 0);
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_SELECTION_INCOMPATIBLE));
    }
}

// The turned line's centre is (5, 0), so its vertex 1 leaves (10, 0) for (5, -5). The locked
// line's vertex 0 is tied to it and would have to follow.
TEST_F(RotateTest, ATurnALockedLinkCannotFollowIsUndoneAndExplained) {
    CVxLineShape* turned = AddLine(P(0, 0), P(10, 0));
    m_view->DeselectAll();
    CVxLineShape* locked = AddLine(P(10, 0), P(20, 0));
    locked->SetLocked(TRUE);
    // The same first argument ties the two entries together: vertex 1 of one line and vertex 0 of
    // the other, both at (10, 0).
    Layer().AddLink(new CLinkVertex(1, turned, 1));
    Layer().AddLink(new CLinkVertex(1, locked, 0));
    m_view->DeselectAll();
    m_view->SelectShape(turned, false);
    const Bytes before = State();
    GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_TIED_TO_LOCKED));
}

}  // namespace
