// The view's selection: shapes with their partners, rectangles, Select All with hidden text,
// locking, undoing a reselection and Select Special.
#include "view/ClipboardCommands.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/SelectionCommands.h"

#include "annotation/VxText.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <vector>

namespace {

// Drives the view's selection through a real document and layer, then compares the list of
// selected shapes, the undo history and the clipboard offsets with what is expected. Shapes are
// added bottom to top, so the order of the additions decides what lies above what. Some tests send
// the menu command to the view, others call the command groups directly. Coordinates are whole
// units shifted into the upper 16 bits: P(1, 1) holds 65536 on each axis.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class SelectionTest : public DrawingViewTest {
protected:
    // A shape from (x0, y0) to (x1, y1), added on top of the layer.
    template <typename Shape = CTestVertexShape>
    Shape* Add(int x0, int y0, int x1, int y1) {
        // The test goes on using this raw pointer after the layer has the shape, and nothing here
        // deletes it.
        auto* shape = new Shape(std::vector<LongPoint>{P(x0, y0), P(x1, y1)});
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
};

TEST_F(SelectionTest, ReselectingChangesNothingAndThePartnerComesOnce) {
    CTestVertexShape* shape = Add(0, 0, 10, 10);
    auto* readOut = new CTestAttachedText({P(2, 2)});
    Layer().AddShape(readOut);
    shape->SetDimStr(readOut);
    EXPECT_TRUE(m_view->SelectShape(shape, false));
    // False means that the selection did not change. The list below then shows the shape once,
    // followed by its partner.
    EXPECT_FALSE(m_view->SelectShape(shape, true));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{shape, readOut}));
    // Deselecting the shape takes its read-out along.
    EXPECT_TRUE(m_view->DeselectShape(shape, true));
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(m_view->DeselectShape(shape, true));
}

TEST_F(SelectionTest, ANonAdditiveSelectionDropsTheOthers) {
    CTestVertexShape* a = Add(0, 0, 10, 10);
    CTestVertexShape* b = Add(20, 0, 30, 10);
    m_view->SelectShape(a, true);
    // A learned offset of 1 is planted first, so that the 0 expected below can only come from the
    // new selection.
    GroupOf<CClipboardCommands>(*m_view).SetLearnedOffset(1);
    m_view->SelectShape(b, false);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{b}));
    EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).GetLearnedOffset(), 0);
    EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).GetDuplicateOffset(), P(1, 1));
}

TEST_F(SelectionTest, ARectangleTakesTheShapesInsideOrTouching) {
    CTestVertexShape* inside = Add(10, 10, 20, 20);
    CTestVertexShape* crossing = Add(25, 10, 60, 20);
    Add(100, 100, 110, 110);  // outside
    // The sides go in as left, top, right, bottom. The crossing shape spans x 25 to 60 and so
    // sticks out past the right side at 50.
    const LongRect rect(P(0, 0).x, P(0, 0).y, P(50, 50).x, P(50, 50).y);
    // With false as the second argument only shapes wholly inside are taken; with true, those that
    // the rectangle merely touches come too.
    m_view->SelectInRect(rect, false, false);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{inside}));
    m_view->SelectInRect(rect, true, false);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{inside, crossing}));  // bottom-most first
}

// Select All is a new pick like any other: Duplicate's learned offset starts over.
TEST_F(SelectionTest, SelectAllStartsTheDuplicateOffsetOver) {
    // The reset offset follows the grid ratio: 3 to 1 gives P(3, 3) below, where the test without
    // a ratio gets P(1, 1).
    m_view->GetSnapper().SetGridRatio({3, 1});
    Add(0, 0, 10, 10);
    // P(7, 9) differs from the expected result, so an offset left alone would fail the check.
    GroupOf<CClipboardCommands>(*m_view).SetDuplicateOffset(P(7, 9));
    GroupOf<CClipboardCommands>(*m_view).SetLearnedOffset(1);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).GetLearnedOffset(), 0);
    EXPECT_EQ(GroupOf<CClipboardCommands>(*m_view).GetDuplicateOffset(), P(3, 3));
}

TEST_F(SelectionTest, SelectAllLeavesHiddenTextOutAndRecordsNoStep) {
    UndoSteps().Push(IDS_ACTION_CREATION);
    UndoSteps().Undo();  // a redo step that Select All drops
    CTestVertexShape* a = Add(0, 0, 10, 10);
    auto* text = new CVxText;
    // Vertex i takes corner i of the rectangle from (20, 0) to (30, 10).
    for (int i = 0; i < 4; ++i) text->SetVertex(i, LongRect(P(20, 0).x, 0, P(30, 0).x, P(0, 10).y).GetCorner(i));
    text->UpdateExtent();
    Layer().AddShape(text);
    // Added after the text, so the hidden shape lies between two that are taken.
    CTestVertexShape* b = Add(40, 0, 50, 10);
    // The lambda's parameter a hides the shape a inside the lambda only; the check below means the
    // shape again.
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideText = 1; });
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{a, b}));
    EXPECT_EQ(History().GetCount(), 0);
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideText = 0; });
    GroupOf<CSelectionCommands>(*m_view).OnSelectAll();
    EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(SelectionTest, LockKeepsTheShapesSelected) {
    CTestVertexShape* a = Add(0, 0, 10, 10);
    CTestVertexShape* b = Add(20, 0, 30, 10);
    m_view->SelectShape(a, true);
    m_view->SelectShape(b, true);
    m_view->SendMessage(WM_COMMAND, ID_ARRANGE_LOCK, 0);
    EXPECT_TRUE(a->IsLocked());
    EXPECT_TRUE(b->IsLocked());
    EXPECT_EQ(Selected().size(), 2u);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_LOCK);
    // Unlocked on the shape itself, which records no undo step. The count of 2 at the end is
    // therefore Lock and Unlock alone.
    b->SetLocked(FALSE);
    m_view->DeselectFiltered(1);  // what a command that changes shapes does first
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{b}));
    m_view->SelectShape(a, true);
    m_view->SendMessage(WM_COMMAND, ID_ARRANGE_UNLOCK, 0);
    EXPECT_FALSE(a->IsLocked());
    // An ASSERT, since the next line reads entry 1 and must not run when it does not exist.
    ASSERT_EQ(History().GetCount(), 2);
    EXPECT_EQ(History().GetActionId(1), IDS_ACTION_UNLOCK);
}

TEST_F(SelectionTest, LockAndUnlockAreEnabledByWhatIsSelected) {
    CTestVertexShape* a = Add(0, 0, 10, 10);
    // Asks the view for a command's state through the command routing a menu uses, so the update
    // handlers are tested as well.
    const auto enabled = [this](UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_view, FALSE);
        return ui.m_bEnabled != FALSE;
    };
    EXPECT_FALSE(enabled(ID_ARRANGE_LOCK));
    EXPECT_TRUE(enabled(ID_EDIT_SELECT_ALL));
    m_view->SelectShape(a, true);
    EXPECT_TRUE(enabled(ID_ARRANGE_LOCK));
    EXPECT_FALSE(enabled(ID_ARRANGE_UNLOCK));
    GroupOf<CSelectionCommands>(*m_view).LockSelection();
    EXPECT_FALSE(enabled(ID_ARRANGE_LOCK));
    EXPECT_TRUE(enabled(ID_ARRANGE_UNLOCK));
    // The locked shape is still selected here; the pending pick mode alone turns the command off.
    m_view->GetToolPrompts().EnterPickMode(kPickModeFillet, 0, m_view->GetSnapper().GetSnapMode());
    EXPECT_FALSE(enabled(ID_ARRANGE_UNLOCK));
}

TEST_F(SelectionTest, UndoingSelectNoneBringsTheSelectionBack) {
    Add(0, 0, 10, 10);
    Add(20, 0, 30, 10);
    GroupOf<CSelectionCommands>(*m_view).OnSelectAll();
    // The bytes taken here are compared after the undo, which may bring back the selection but
    // must not alter a shape.
    const Bytes shapes = State();
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_NONE, 0);
    EXPECT_TRUE(Selected().empty());
    UndoSteps().Undo();
    EXPECT_EQ(State(), shapes);  // no shape changed
    EXPECT_EQ(Selected().size(), 2u);
    // After an undo the selection must point at shapes the layer holds now, not at ones from
    // before the step.
    for (CVxShape* shape : Selected()) EXPECT_TRUE(Layer().ContainsShape(shape));
}

TEST_F(SelectionTest, SelectAtPointCyclesThroughOverlappingShapes) {
    CTestVertexShape* lower = Add(0, 0, 10, 10);
    CTestVertexShape* upper = Add(0, 0, 20, 20);
    POINT device{};
    // The point goes to device pixels and back, so the test uses a position that a click can
    // really produce.
    m_view->GetMapper().DocToDevicePoint(&device, P(0, 0));
    LongPoint at;
    m_view->GetMapper().DeviceToDocPoint(&at, device);
    ASSERT_TRUE(m_view->SelectAtPoint(at, false, nullptr));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{upper}));
    // Naming the upper shape as the last argument makes the search go on beneath it.
    ASSERT_TRUE(m_view->SelectAtPoint(at, false, upper));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{lower}));
    EXPECT_FALSE(m_view->SelectAtPoint(P(500, 500), false, nullptr));
}

TEST_F(SelectionTest, SelectSpecialTakesExactlyTheWantedClassAndBeepsForNone) {
    Add(0, 0, 10, 10);
    auto* line = new CVxLineShape(P(20, 0), P(30, 10), 0);
    Layer().AddShape(line);
    SelectCriteria lines;
    // Kind 2 with subkind 1 finds the line and with subkind 2 the rectangle; with the subkind left
    // at its default it finds both. Kind 1 looks for text.
    lines.kind = 2;
    lines.subKind = 1;
    EXPECT_TRUE(GroupOf<CSelectionCommands>(*m_view).SelectSpecial(lines));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{line}));
    EXPECT_EQ(m_doc.beeps, 0);

    SelectCriteria texts;
    texts.kind = 1;
    EXPECT_FALSE(GroupOf<CSelectionCommands>(*m_view).SelectSpecial(texts));
    // A search without a match also drops the earlier selection; the line does not stay selected.
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_doc.beeps, 1);

    // "Rectangles" take the rectangle only, "All" general shapes both.
    auto* rectangle = new CVxRectangle;
    // For i from 0 to 3 the corners are (40, 0), (50, 0), (50, 10) and (40, 10), once around the
    // rectangle.
    for (int i = 0; i < 4; ++i) rectangle->SetVertex(i, P(i == 1 || i == 2 ? 50 : 40, i >= 2 ? 10 : 0));
    rectangle->UpdateExtent();
    Layer().AddShape(rectangle);
    SelectCriteria rectangles;
    rectangles.kind = 2;
    rectangles.subKind = 2;
    EXPECT_TRUE(GroupOf<CSelectionCommands>(*m_view).SelectSpecial(rectangles));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{rectangle}));
    SelectCriteria general;
    general.kind = 2;
    EXPECT_TRUE(GroupOf<CSelectionCommands>(*m_view).SelectSpecial(general));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{rectangle, line}));  // top-most first

    SelectCriteria named;
    // Index 1 is the second of the five info strings, the one SetInfoStrings fills with "Door"
    // below.
    named.useInfo[1] = true;
    named.info[1] = "Door";
    line->SetInfoStrings("", "Door", "", "", "");
    EXPECT_TRUE(GroupOf<CSelectionCommands>(*m_view).SelectSpecial(named));
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{line}));
}

}  // namespace
