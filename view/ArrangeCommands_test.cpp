// The Arrange menu: stacking order, groups, rotation by the dialog and back to zero, the
// alignment buttons and pick modes, and the border position.
#include "view/ArrangeCommands.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/SelectionCommands.h"

#include "annotation/VxDimStr.h"
#include "shapes/VxGroupShape.h"
#include "resources/dialogs_resource.h"
#include "shapes/VxRectangle.h"
#include "ui/RotateOptionsDlg.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/AlignmentSettings.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewServicesDouble.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

// Shifts whole units into 16.16 fixed point: P(10, 0) gives x = 10 * 65536 = 655360.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }
// Angles use the same scale, so Deg(45) is 45 * 65536 = 2949120 and can be compared exactly with
// GetAngle().
constexpr int32_t Deg(int d) { return d << 16; }

class ArrangeTest : public DrawingViewTest {
protected:
    void TearDown() override {
        // Current() is shared state that outlives the test's view, so a mode or flags set by one
        // test would otherwise leak into the next.
        AlignmentSettings::Current() = AlignmentSettings{};
        DrawingViewTest::TearDown();
    }
    // A rectangle put on top of the layer (not selected).
    CVxRectangle* Box(int l, int t, int r, int b) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(P(l, t).x, P(l, t).y, P(r, b).x, P(r, b).y);
        // All four corners are set before UpdateExtent(), since the extent is worked out from them
        // and the alignment test reads it.
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        Layer().AddShape(rect);
        return rect;
    }
    // The layer, head (top) first.
    std::vector<CVxShape*> Stack() {
        std::vector<CVxShape*> out;
        // GetNext() returns the shape at pos and moves pos on; it becomes null after the tail, and
        // is null at once for an empty layer.
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;)
            out.push_back(Layer().GetShapes().GetNext(pos));
        return out;
    }
    // Needs at least one recorded step: with an empty history the index would be -1.
    int LastAction() {
        const CUndoHistory& history = History();
        return history.GetActionId(history.GetCount() - 1);
    }
    // Two records with the same first argument, one for each shape, tie vertex va of a to vertex
    // vb of b. A second call in the same layer would use that 1 again.
    void Link(CVxShape* a, int va, CVxShape* b, int vb) {
        Layer().AddLink(new CLinkVertex(1, a, va));
        Layer().AddLink(new CLinkVertex(1, b, vb));
    }
    CViewServicesDouble m_services;
};

TEST_F(ArrangeTest, BringToFrontWithEveryShapeSelectedChangesNothing) {
    Box(0, 0, 10, 10);
    Box(20, 0, 30, 10);
    GroupOf<CSelectionCommands>(*m_view).OnSelectAll();
    const std::vector<CVxShape*> before = Stack();
    GroupOf<CArrangeCommands>(*m_view).OnBringToFront();
    EXPECT_EQ(Stack(), before);
    // The undo step is recorded even though the order stays as it was.
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 4);
}

// Moving by one lets each run of selected shapes pass one unselected neighbour. Forward: s1 and s2
// pass u0 and s4 passes u3, giving 1, 2, 0, 4, 3, 5. Back: s4 passes u5, and s1 and s2 pass u3,
// giving 0, 3, 1, 2, 5, 4.
TEST_F(ArrangeTest, StackingMovesTheSelectedShapesTogether) {
    struct Case {
        const char* name;
        void (CArrangeCommands::*command)();
        std::vector<int> want;  // indexes into the starting stack, top first
    };
    // Starting stack, top first: u0, s1, s2, u3, s4, u5 (s: selected).
    const Case cases[] = {
        {"to front", &CArrangeCommands::OnBringToFront, {1, 2, 4, 0, 3, 5}},
        {"to back", &CArrangeCommands::OnSendToBack, {0, 3, 5, 1, 2, 4}},
        {"forward one", &CArrangeCommands::OnMoveForwardOne, {1, 2, 0, 4, 3, 5}},
        {"back one", &CArrangeCommands::OnMoveBackOne, {0, 3, 1, 2, 5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Deselecting comes before DeleteAll() so that the selection holds no shape of the
        // previous case.
        m_view->DeselectAll();
        Layer().DeleteAll();
        std::vector<CVxShape*> start(6);
        // Counts down because Box puts each new shape on top: start[5] ends at the bottom and
        // start[0] at the top, so an index is also a place in Stack().
        for (int i = 5; i >= 0; --i) start[static_cast<size_t>(i)] = Box(i * 10, 0, i * 10 + 5, 5);
        for (int i : {1, 2, 4}) m_view->SelectShape(start[static_cast<size_t>(i)], true);
        (GroupOf<CArrangeCommands>(*m_view).*c.command)();
        std::vector<CVxShape*> want;
        for (int i : c.want) want.push_back(start[static_cast<size_t>(i)]);
        EXPECT_EQ(Stack(), want);
    }
}

TEST_F(ArrangeTest, GroupingAShapeWithItsAreaReadOutAttachesTheReadOut) {
    CVxShape* box = Box(0, 0, 10, 10);
    auto* area = new CVxArea(0, box);
    area->UpdateExtent();
    // The tie is made from both ends: the area was built with the box, and the box is now given
    // the area.
    box->SetDimStr(area);
    Layer().AddShape(area);
    m_view->SelectShape(box, true, true);
    m_view->SelectShape(area, true, true);
    ASSERT_EQ(m_view->GetSelection().GetCount(), 2);
    GroupOf<CArrangeCommands>(*m_view).OnGroup();
    EXPECT_TRUE(area->IsTextShown());
    // Both shapes are still in the layer; a real group would have replaced the two by one.
    EXPECT_EQ(Layer().GetShapes().GetCount(), 2);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 15);
}

// The stack starts, top first, as locked, b, middle, a, bottom. The group of a and b takes b's
// place, giving locked, group, middle, bottom. Ungrouping puts both members there, so a ends above
// middle and does not return to its old place below it.
TEST_F(ArrangeTest, GroupTakesTheTopMembersPlaceAndUngroupPutsThemBack) {
    CVxShape* bottom = Box(0, 0, 5, 5);
    CVxShape* a = Box(10, 0, 15, 5);
    CVxShape* middle = Box(20, 0, 25, 5);
    CVxShape* b = Box(30, 0, 35, 5);
    CVxShape* locked = Box(40, 0, 45, 5);
    locked->SetLocked(TRUE);
    for (CVxShape* s : {a, b, locked}) m_view->SelectShape(s, true);
    GroupOf<CArrangeCommands>(*m_view).OnGroup();
    std::vector<CVxShape*> stack = Stack();
    // Five shapes less two members plus one group make 4; stopping here on another count keeps the
    // indexing below in range.
    ASSERT_EQ(stack.size(), 4u);
    auto* group = dynamic_cast<CVxGroupShape*>(stack[1]);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(stack[0], locked);
    EXPECT_EQ(stack[2], middle);
    EXPECT_EQ(stack[3], bottom);
    ASSERT_EQ(group->GetMembers().GetCount(), 2);
    EXPECT_EQ(group->GetMembers().GetHead(), b);
    // The locked shape has dropped out of the selection, which leaves just the group for
    // OnUngroup() to work on.
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{group});

    GroupOf<CArrangeCommands>(*m_view).OnUngroup();
    EXPECT_EQ(Stack(), (std::vector<CVxShape*>{locked, b, a, middle, bottom}));
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 16);
}

// For a single shape the typed angle is where it ends, not a turn added to it: from 30, typing 45
// gives 45 and not 75.
TEST_F(ArrangeTest, RotateOptionsOnOneShapeEndsAtTheTypedAngle) {
    CVxShape* box = Box(0, 0, 20, 10);
    box->Rotate(Deg(30), 0, nullptr);
    m_view->SelectShape(box, true);
    // decimal degrees
    EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = 0; });
    // A value the dialog is not expected to show, so the check below also fails if the dialog
    // never opened.
    int32_t shown = -1;
    // Must exist before the command runs, because the dialog holds up OnRotateOptions() until it
    // is answered. The angle is read before the typed text can replace it.
    DialogAnswerer answer([&](HWND dlg) {
        shown = DialogOf<CRotateOptionsDlg>(dlg)->m_angle;
        ::SetDlgItemTextA(dlg, IDC_RO_DEGREES, "45");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    GroupOf<CArrangeCommands>(*m_view).OnRotateOptions();
    EXPECT_EQ(shown, Deg(30));
    EXPECT_EQ(box->GetAngle(), Deg(45));
    EXPECT_EQ(LastAction(), IDS_ACTION_ROTATE);
}

TEST_F(ArrangeTest, RotateOptionsClockwiseTurnsEachShapeTheOtherWay) {
    CVxShape* a = Box(0, 0, 20, 10);
    CVxShape* b = Box(40, 0, 60, 10);
    m_view->SelectShape(a, true);
    m_view->SelectShape(b, true);
    // decimal degrees
    EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.angleFormat = 0; });
    int32_t shown = -1;
    DialogAnswerer answer([&](HWND dlg) {
        shown = DialogOf<CRotateOptionsDlg>(dlg)->m_angle;
        ::SetDlgItemTextA(dlg, IDC_RO_DEGREES, "30");
        ::CheckDlgButton(dlg, IDC_RO_CLOCKWISE, BST_CHECKED);
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    GroupOf<CArrangeCommands>(*m_view).OnRotateOptions();
    EXPECT_EQ(shown, 0);  // several shapes: from 0
    // Clockwise 30 from 0 is -30, kept as 360 - 30 = 330.
    EXPECT_EQ(a->GetAngle(), Deg(330));
    EXPECT_EQ(b->GetAngle(), Deg(330));
    EXPECT_EQ(LastAction(), IDS_ACTION_ROTATE);
}

TEST_F(ArrangeTest, RotateToZeroOfTwoShapesLinkedToEachOtherOnlyBeeps) {
    CVxShape* a = Box(0, 0, 20, 10);
    CVxShape* b = Box(20, 0, 40, 10);
    a->Rotate(Deg(10), 0, nullptr);
    b->Rotate(Deg(20), 0, nullptr);
    Link(a, 1, b, 0);
    m_view->SelectShape(a, true);
    m_view->SelectShape(b, true);
    // Taken after the rotations and the link, so that the comparison covers just the command.
    const Bytes before = State();
    const int undo = History().GetCount();
    GroupOf<CArrangeCommands>(*m_view).OnRotateToZero();
    EXPECT_EQ(m_doc.beeps, 1);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), undo);
}

TEST_F(ArrangeTest, RotateToZeroTurnsEachShapeBack) {
    CVxShape* a = Box(0, 0, 20, 10);
    a->Rotate(Deg(10), 0, nullptr);
    m_view->SelectShape(a, true);
    GroupOf<CArrangeCommands>(*m_view).OnRotateToZero();
    EXPECT_EQ(a->GetAngle(), 0);
    // Turning back to zero has its own action id, unlike the dialog's IDS_ACTION_ROTATE.
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 22);
}

// Each centre value is the sum of two opposite sides: 10 is top 2 plus bottom 8, and 20 is left 4
// plus right 16.
TEST_F(ArrangeTest, AlignButtonsAskForAReferenceObjectOnce) {
    struct Case {
        UINT id;
        int32_t flags;
    };
    // The centre buttons keep the flag values of the alignment palette.
    const Case cases[] = {{ID_ALIGN_LEFT, 4}, {ID_ALIGN_RIGHT, 16}, {ID_ALIGN_TOP, 2},
                          {ID_ALIGN_BOTTOM, 8}, {ID_ALIGN_HCENTRE, 10}, {ID_ALIGN_VCENTRE, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        AlignmentSettings::Current() = AlignmentSettings{};
        AlignmentSettings::Current().mode = 3;
        GroupOf<CArrangeCommands>(*m_view).OnAlignTool(c.id);
        EXPECT_EQ(AlignmentSettings::Current().flags, c.flags);
        EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeAlignObject);
        EXPECT_EQ(m_view->GetToolPrompts().GetPrompt(), IDS_PROMPT_REFERENCE_OBJECT);
        // Without this the next case could pass on the pick mode and prompt left by this one.
        m_view->GetToolPrompts().EndPickMode();
    }
}

TEST_F(ArrangeTest, TheReferenceObjectClickAlignsAndPutsTheSettingsBack) {
    CVxShape* moving = Box(0, 0, 10, 10);
    CVxShape* reference = Box(100, 50, 120, 60);
    m_view->SelectShape(moving, true);
    AlignmentSettings::Current().mode = 3;
    // None of the buttons sets flags to 1, so finding it again at the end shows that the old
    // settings came back.
    AlignmentSettings::Current().flags = 0x01;
    GroupOf<CArrangeCommands>(*m_view).OnAlignTool(ID_ALIGN_RIGHT);
    POINT inside;
    const LongPoint onRightSide = P(120, 55);
    m_view->GetMapper().DocToDevicePoint(&inside, onRightSide);
    CPoint scroll;
    m_view->GetScrollOffset(scroll);
    // The mapper's point does not allow for scrolling, so the offset is taken off to get client
    // pixels. SendMessage returns after the click is handled, so the results can be checked at
    // once.
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inside.x - scroll.x, inside.y - scroll.y));
    // The right side goes from 10 to 120 while the top stays at 0: aligning right moves the shape
    // in x alone.
    EXPECT_EQ(moving->GetExtent()->right, reference->GetExtent()->right);
    EXPECT_EQ(moving->GetExtent()->top, 0);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(AlignmentSettings::Current().mode, 3);
    EXPECT_EQ(AlignmentSettings::Current().flags, 0x01);
}

TEST_F(ArrangeTest, ACancelledDistributeLineForgetsItsSnapshotWithoutReadingItBack) {
    CVxShape* a = Box(0, 0, 10, 10);
    // One shape is enough here because the handler is called directly, without the menu's enabling
    // check.
    m_view->SelectShape(a, true);
    GroupOf<CArrangeCommands>(*m_view).OnDistributeOnLine();
    ASSERT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeDistribute);
    // Empties the hints gathered so far, so that the loop below sees those of the cancelled line
    // alone.
    m_doc.TakeHints();
    // The right button cancels the line as soon as the loop starts.
    m_view->PostMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(60, 60));
    // SendMessage runs the press handler directly, while the posted right click waits in the queue
    // until the tracking loop reads it. Posting it after this call would leave the loop without
    // its cancel.
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(50, 50));
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    for (LPARAM hint : m_doc.TakeHints()) EXPECT_NE(hint, kHintRestored);
    // No snapshot is left pending: the next multi-step edit takes a fresh one.
    const int undo = History().GetCount();
    GroupOf<CArrangeCommands>(*m_view).OnRotateToZero();
    // One step is added even though the shape already stands at angle 0.
    EXPECT_EQ(History().GetCount(), undo + 1);
}

}  // namespace
