// The Layout menu and Tool Options: display flags saved with the drawing, the least drawing
// size offered, Position, the parallel-line settings of several shapes, and Scale/Units.
#include "view/KestraneView.h"

#include "shapes/VxParallelPolygon.h"
#include "shapes/VxRectangle.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/TestViewDialogs.h"

namespace {

// One point in 16.16 fixed-point coordinates.
constexpr int32_t kPoint = 0x10000;

class LayoutTest : public DrawingViewTest {
protected:
    // SendMessage returns only after the command has been handled, so its effects can be checked
    // on the next line.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // Puts a box from the origin, 10 points high, straight into the layer. This bypasses the view,
    // so the box is neither selected nor recorded as an undo step.
    CTestBoxShape* AddBox(int32_t right) {
        auto* box = new CTestBoxShape(LongRect(0, 0, right, 10 * kPoint));
        box->UpdateExtent();
        Layer().m_shapes.AddHead(box);
        return box;
    }
    // Answers the dialogs that the commands open: a callback edits the offered values and returns
    // true for OK or false for Cancel, and the shown members keep what the dialog was given.
    CTestViewDialogs m_dialogs;
};

TEST_F(LayoutTest, HideGridLinesTwiceRestoresTheGridAndTheFlagIsSaved) {
    Command(ID_LAYOUT_HIDE_GRID);
    EXPECT_EQ(m_doc.m_hideGridLines, 1);
    EXPECT_EQ(QueryCommand(m_view, ID_LAYOUT_HIDE_GRID).check, 1);
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{CKestraneDoc::kHintAttributes}));
    EXPECT_GT(m_doc.modified, 0);
    const Bytes hidden = State();
    // A second document reads the saved bytes, which proves that the flag itself is stored and not
    // merely kept in memory.
    CTestKestraneDoc reread;
    LoadBytes(hidden, [&](CArchive& ar) { reread.Serialize(ar); }, &reread);
    EXPECT_EQ(reread.m_hideGridLines, 1);
    Command(ID_LAYOUT_HIDE_GRID);
    EXPECT_EQ(m_doc.m_hideGridLines, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_LAYOUT_HIDE_GRID).check, 0);
}

TEST_F(LayoutTest, DrawingSizeOffersTheLeastPagesThatHoldTheShapes) {
    Command(ID_LAYOUT_DRAWING_SIZE);
    EXPECT_EQ(m_dialogs.shownSize.minimum.cx, 1);
    EXPECT_EQ(m_dialogs.shownSize.minimum.cy, 1);
    // The box is two and a half pages wide, so the least width offered must round up to 3 pages;
    // its 10 points of height still fit on one.
    AddBox(m_doc.m_pageSize.cx * 5 / 2 * kPoint);
    m_dialogs.drawingSize = [](DrawingSizeChoice& choice) {
        choice.pages = {3, 1};
        return true;
    };
    Command(ID_LAYOUT_DRAWING_SIZE);
    EXPECT_EQ(m_dialogs.shownSize.minimum.cx, 3);
    EXPECT_EQ(m_dialogs.shownSize.minimum.cy, 1);
    EXPECT_EQ(m_doc.m_pageCount.cx, 3);
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{CKestraneDoc::kHintDrawingSize}));
}

TEST_F(LayoutTest, PositionWithAZeroOffsetRecordsTheStepAndMovesNothing) {
    EXPECT_FALSE(QueryCommand(m_view, ID_LAYOUT_POSITION).enabled);
    CTestBoxShape* box = AddBox(10 * kPoint);
    EXPECT_TRUE(QueryCommand(m_view, ID_LAYOUT_POSITION).enabled);
    m_dialogs.position = [](LongPoint& offset) {
        offset = {0, 0};
        return true;
    };
    Command(ID_LAYOUT_POSITION);
    ASSERT_EQ(m_view->GetUndoCount(), 1);
    EXPECT_EQ(m_view->GetUndoActionId(0), IDS_ACTION_RESELECT + 43);
    EXPECT_EQ(*box->GetExtent(), LongRect(0, 0, 10 * kPoint, 10 * kPoint));
    // A second run with a real offset shows that the box stayed put because of the zero, not
    // because the command does nothing.
    m_dialogs.position = [](LongPoint& offset) {
        offset = {2 * kPoint, 0};
        return true;
    };
    Command(ID_LAYOUT_POSITION);
    EXPECT_EQ(box->GetExtent()->left, 2 * kPoint);
}

TEST_F(LayoutTest, PositionBeyondTheDocumentIsRefusedAndNothingMoves) {
    auto* box = new CVxRectangle(1);
    const LongRect r(0, 0, 10 * kPoint, 10 * kPoint);
    for (int i = 0; i < 4; ++i) box->SetVertex(i, r.GetCorner(i));
    box->UpdateExtent();
    Layer().m_shapes.AddHead(box);
    const LongRect extent = *box->GetExtent();
    const Bytes before = State();
    struct Case {
        const char* name;
        LongPoint offset;
    };
    // The second and third offsets stay within 32 bits, so they pass the overflow test and are
    // refused only after the move, when the drawing is fitted. The last one overflows at the right
    // edge and is refused before any shape moves.
    const Case cases[] = {
        {"900 inches left, as the dialog gives it", {INT32_MIN, 0}},
        {"far left", {-30000 * kPoint, 0}},
        {"off the bottom", {0, 2000 * kPoint}},
        {"past the coordinates' range", {INT32_MAX, INT32_MAX}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that exactly one message can be expected from each refusal.
        m_doc.messages.clear();
        m_dialogs.position = [&](LongPoint& offset) {
            offset = c.offset;
            return true;
        };
        Command(ID_LAYOUT_POSITION);
        ASSERT_EQ(m_doc.messages.size(), 1u);
        EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_MOVE_OUTSIDE_DRAWING));
        EXPECT_EQ(m_view->GetUndoCount(), 0);
        EXPECT_EQ(State(), before);
        // The shape is fetched from the layer again instead of through box, so the check does not
        // depend on the same object surviving the rollback.
        EXPECT_EQ(*Layer().m_shapes.GetHead()->GetExtent(), extent);
    }
}

TEST_F(LayoutTest, ToolOptionsShowMixedWidthsAndKeepEachShapesOwn) {
    std::vector<CVxParallelPolygon*> lines;
    // Two equal widths and a different one: the width must show as mixed although the first two
    // shapes agree.
    for (int32_t width : {9, 9, 12}) {
        ParallelModel model;
        model.width = width * kPoint;
        auto* line = new CVxParallelPolygon(2, false, model);
        line->SetVertex(0, {0, 0});
        line->SetVertex(1, {50 * kPoint, 0});
        line->UpdateExtent();
        Layer().m_shapes.AddHead(line);
        m_view->SelectShape(line, true);
        lines.push_back(line);
    }
    m_view->SendMessage(WM_COMMAND, ID_TOOL_PARALLEL_LINE, 0);
    EXPECT_TRUE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
    // Only the alignment is changed. The width goes back still marked as mixed, which must leave
    // each line its own.
    m_dialogs.parallel = [](ParallelModel& model) {
        model.alignment = 2;
        return true;
    };
    Command(ID_PREF_TOOL_OPTIONS);
    // The mark for mixed widths is -1.0, that is -kPoint. The alignment, equal in all three lines,
    // is shown as it is.
    EXPECT_EQ(m_dialogs.shownParallel.width, -kPoint);
    EXPECT_EQ(m_dialogs.shownParallel.alignment, 1);
    const int32_t widths[] = {9, 9, 12};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]->GetParallelAttr()->width, widths[i] * kPoint);
        EXPECT_EQ(lines[i]->GetParallelAttr()->alignment, 2);
    }
    EXPECT_EQ(m_view->GetUndoActionId(m_view->GetUndoCount() - 1), IDS_ACTION_RESELECT + 23);
    // The arrow tool has no options.
    Command(ID_TOOL_ARROW);
    EXPECT_FALSE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
}

TEST_F(LayoutTest, ToolOptionsWithTheAttributeToolOpensAttributeOptions) {
    Command(ID_TOOL_ATTRIBUTE);
    ASSERT_EQ(m_view->GetCurrentTool(), ID_TOOL_ATTRIBUTE);
    EXPECT_TRUE(QueryCommand(m_view, ID_PREF_TOOL_OPTIONS).enabled);
    Command(ID_PREF_TOOL_OPTIONS);
    EXPECT_EQ(m_dialogs.attributeOptionModes, (std::vector<int>{0}));
}

TEST_F(LayoutTest, ScaleUnitsConfirmedDropsTheRedoStepsAndCancelledRestoresTheDrawing) {
    AddBox(10 * kPoint);
    // A step pushed and then undone leaves something to redo, which the confirmed dialog is
    // expected to drop; the assertion below makes sure that it exists.
    m_view->PushUndo(IDS_ACTION_CREATION);
    m_view->Undo();
    ASSERT_LT(m_view->GetUndoIndex(), m_view->GetUndoCount());
    const Bytes before = State();
    // Changes the document and then cancels, so the unchanged state shows that the command
    // restores the drawing and does not rely on the dialog leaving it alone.
    m_dialogs.scaleUnits = [](CKestraneDoc& doc) {
        doc.m_linearPlaces = 3;
        return false;
    };
    Command(ID_LAYOUT_SCALE_UNITS);
    EXPECT_EQ(State(), before);
    m_dialogs.scaleUnits = [](CKestraneDoc& doc) {
        doc.m_linearPlaces = 3;
        return true;
    };
    Command(ID_LAYOUT_SCALE_UNITS);
    EXPECT_EQ(m_doc.m_linearPlaces, 3);
    // An index equal to the count means that no step is left to redo.
    EXPECT_EQ(m_view->GetUndoIndex(), m_view->GetUndoCount());
}

}  // namespace
