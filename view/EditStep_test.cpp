// One edit step records the undo step of its action and marks the drawing in one place; an edit
// given up (or left without a commit) leaves the drawing, its mark and the history as they were.
#include "view/EditStep.h"

#include "annotation/VxText.h"
#include "shapes/LinkVertex.h"
#include "shapes/VxLineShape.h"
#include "view/DimensionCommands.h"
#include "view/EditingContext.h"
#include "view/SelectionEditCommands.h"
#include "view/SelectionMover.h"
#include "view/TransformCommands.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"
#include "view/tools/LineSketcher.h"
#include "view/tools/testing/SketcherTest.h"

#include <stdexcept>

namespace {

class EditStepTest : public SketcherTest {
public:
    using SketcherTest::End;
    using SketcherTest::Move;
    using SketcherTest::Start;
    using SketcherTest::m_view;

    // Two boxes (the lower one added first) and a text, none selected.
    void AddShapes() {
        m_lower = AddFilledBox(10, 10, 30, 20);
        m_upper = AddFilledBox(40, 10, 60, 20);
        m_text = new CVxText;
        CStyledTextStyle style{};
        for (char c : {'a', 'b', 'c'}) m_text->GetText().AppendChar(static_cast<uint8_t>(c), style);
        m_text->UpdateExtent();
        Layer().AddShape(m_text);
    }
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    int LastAction() { return History().GetCount() > 0 ? History().GetActionId(History().GetCount() - 1) : 0; }

    CVxShape* m_lower = nullptr;
    CVxShape* m_upper = nullptr;
    CVxText* m_text = nullptr;
};

enum class Select { kLower, kBoxes, kText, kNothing };

struct EditCase {
    const char* name;
    Select select;
    int wantAction;
    // The edit, as the user makes it: a menu command, else a call where no menu reaches.
    UINT command;
    void (*act)(EditStepTest&);
};

const EditCase kEdits[] = {
    {"arrange: bring to front", Select::kLower, IDS_ACTION_BRING_TO_FRONT, ID_ARRANGE_TO_FRONT, nullptr},
    {"arrange: group", Select::kBoxes, IDS_ACTION_GROUP, ID_ARRANGE_GROUP, nullptr},
    {"arrange: flip", Select::kLower, IDS_ACTION_FLIP, ID_ARRANGE_FLIP_HORZ, nullptr},
    {"attributes: fill colour", Select::kBoxes, IDS_ACTION_FILL_CHANGE, ID_FILL_COLOR_FIRST + 5, nullptr},
    {"attributes: line width", Select::kLower, IDS_ACTION_PEN_CHANGE, ID_LINE_WIDTH_FIRST + 4, nullptr},
    {"attributes: dash", Select::kLower, IDS_ACTION_LINE_STYLE_CHANGE, ID_DASH_FIRST + 2, nullptr},
    {"attributes: border inside", Select::kLower, IDS_ACTION_PEN_CHANGE, ID_PREF_LINE_INSIDE, nullptr},
    {"clipboard: clear", Select::kBoxes, IDS_ACTION_DELETE, ID_EDIT_CLEAR, nullptr},
    {"clipboard: duplicate", Select::kLower, IDS_ACTION_DUPLICATE, ID_EDIT_DUPLICATE, nullptr},
    {"selection: lock", Select::kBoxes, IDS_ACTION_LOCK, ID_ARRANGE_LOCK, nullptr},
    {"selection edits: quarter turn", Select::kLower, IDS_ACTION_ROTATE, ID_EDIT_ROTATE_90, nullptr},
    {"selection edits: turn to zero", Select::kLower, IDS_ACTION_ROTATE_TO_ZERO, ID_ARRANGE_ROTATE_ZERO, nullptr},
    {"shape edits: break", Select::kLower, IDS_ACTION_BREAK, ID_EDIT_BREAK, nullptr},
    {"text: justification", Select::kText, IDS_ACTION_JUSTIFICATION, ID_TEXT_RIGHT, nullptr},
    {"text: case", Select::kText, IDS_ACTION_CASE, ID_TEXT_UPPERCASE, nullptr},
    {"transform: move by a typed offset", Select::kBoxes, IDS_ACTION_MOVE, 0,
     [](EditStepTest& t) { GroupOf<CTransformCommands>(*t.m_view).MoveSelection({3 << 16, 2 << 16}, false, -1); }},
    {"dimensions: end marks", Select::kNothing, IDS_ACTION_ENDMARK, 0,
     [](EditStepTest& t) { GroupOf<CDimensionCommands>(*t.m_view).ApplyDimEndMarkItem(4); }},
    {"mover: arrow key", Select::kLower, IDS_ACTION_MOVE, 0,
     [](EditStepTest& t) { CViewParts::Mover(*t.m_view).NudgeSelection(1, 0); }},
    {"tools: a line", Select::kNothing, IDS_ACTION_CREATION, 0,
     [](EditStepTest& t) {
         CLineSketcher tool;
         t.Start(tool, {5 << 16, 40 << 16});
         t.Move(tool, {25 << 16, 45 << 16});
         ASSERT_TRUE(t.End(tool, {25 << 16, 45 << 16}));
     }},
};

TEST_F(EditStepTest, EveryGroupsEditRecordsItsActionAndMarksTheDrawingAndUndoGivesItBack) {
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        m_view->DeselectAll();
        while (!Layer().GetShapes().IsEmpty()) m_doc.RemoveShape(Layer().GetShapes().GetHead());
        UndoSteps().Clear();
        AddShapes();
        switch (c.select) {
        case Select::kLower: m_view->SelectShape(m_lower, false); break;
        case Select::kBoxes:
            m_view->SelectShape(m_lower, false);
            m_view->SelectShape(m_upper, true);
            break;
        case Select::kText: m_view->SelectShape(m_text, false); break;
        case Select::kNothing: break;
        }
        m_doc.SetModifiedFlag(FALSE);
        const Bytes before = State();

        if (c.command != 0)
            Command(c.command);
        else
            c.act(*this);

        EXPECT_EQ(History().GetCount(), 1);
        EXPECT_EQ(LastAction(), c.wantAction);
        EXPECT_TRUE(m_doc.IsModified());
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(State(), before);
        // The drawing now differs from what was saved (or may): closing still asks.
        EXPECT_TRUE(m_doc.IsModified());
    }
}

// The exceptions say so by name: a step of the selection alone is not marked, a change without a
// step is marked, and dropping the redo steps records nothing.
TEST_F(EditStepTest, TheNamedExceptionsRecordOrMarkOnlyWhatTheirNamesSay) {
    AddShapes();
    m_view->SelectShape(m_lower, false);
    m_doc.SetModifiedFlag(FALSE);
    Command(ID_EDIT_SELECT_NONE);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT);
    EXPECT_FALSE(m_doc.IsModified());

    const int steps = History().GetCount();
    Command(ID_GRID_NONE + 3);
    EXPECT_EQ(History().GetCount(), steps);
    EXPECT_TRUE(m_doc.IsModified());

    m_view->GetEditingContext().GetUndoSteps().Undo();
    ASSERT_TRUE(History().CanRedo());
    m_doc.SetModifiedFlag(FALSE);
    CEditStep::DropRedoSteps(m_view->GetEditingContext());
    EXPECT_FALSE(History().CanRedo());
    EXPECT_EQ(History().GetCount(), steps - 1);
    EXPECT_FALSE(m_doc.IsModified());
}

struct GiveUpCase {
    const char* name;
    CEditStep::Keep keep;
    // How the step ends: given up (restoring), or left to its scope's end by an exception.
    bool thrown;
};

const GiveUpCase kGiveUps[] = {
    {"own snapshot, given up", CEditStep::Keep::kSnapshot, false},
    {"own snapshot, left by an exception", CEditStep::Keep::kSnapshot, true},
    {"pending snapshot, given up", CEditStep::Keep::kPending, false},
    {"pending snapshot, left by an exception", CEditStep::Keep::kPending, true},
};

TEST_F(EditStepTest, AnEditGivenUpLeavesTheDrawingItsMarkAndTheHistoryAsTheyWere) {
    AddShapes();
    m_view->SelectShape(m_lower, false);
    CEditingContext& edit = m_view->GetEditingContext();
    {
        // One step to undo, and one to redo that a recorded step would drop.
        CEditStep first(edit, IDS_ACTION_LOCK);
        m_upper->SetLocked(TRUE);
        first.Commit();
        CEditStep second(edit, IDS_ACTION_UNLOCK);
        m_upper->SetLocked(FALSE);
        second.Commit();
        UndoSteps().Undo();
    }
    for (const GiveUpCase& c : kGiveUps) {
        SCOPED_TRACE(c.name);
        for (BOOL wasModified : {FALSE, TRUE}) {
            m_doc.SetModifiedFlag(wasModified);
            const Bytes before = State();
            const int count = History().GetCount();
            const int index = History().GetIndex();
            auto attempt = [&] {
                CEditStep step(edit, IDS_ACTION_DELETE, c.keep);
                m_view->DeselectAll();
                CVxShape* gone = Layer().GetShapes().GetHead();
                m_doc.RemoveShape(gone);
                if (c.thrown) throw std::runtime_error("the edit failed");
                step.GiveUp();
            };
            if (c.thrown)
                EXPECT_THROW(attempt(), std::runtime_error);
            else
                attempt();
            EXPECT_EQ(State(), before);
            EXPECT_EQ(m_doc.IsModified(), wasModified);
            EXPECT_EQ(History().GetCount(), count);
            EXPECT_EQ(History().GetIndex(), index);
            EXPECT_FALSE(UndoSteps().HasPending());
            EXPECT_TRUE(History().CanRedo());
        }
    }
}

// A command that gives up its edit: a quarter turn that a locked link cannot follow.
TEST_F(EditStepTest, ACommandThatGivesUpPutsTheMarkBackWithTheDrawing) {
    auto* turned = new CVxLineShape({0, 0}, {10 << 16, 0}, 0);
    auto* locked = new CVxLineShape({10 << 16, 0}, {20 << 16, 0}, 0);
    for (CVxLineShape* line : {turned, locked}) {
        line->UpdateExtent();
        Layer().AddShape(line);
    }
    locked->SetLocked(TRUE);
    Layer().AddLink(new CLinkVertex(1, turned, 1));
    Layer().AddLink(new CLinkVertex(1, locked, 0));
    m_view->SelectShape(turned, false);
    m_doc.SetModifiedFlag(FALSE);
    const Bytes before = State();
    GroupOf<CSelectionEditCommands>(*m_view).OnRotate90();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_FALSE(m_doc.IsModified());
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_TIED_TO_LOCKED));
}

TEST_F(EditStepTest, ACommitRecordsOnceAndAStepWithNothingLeftToDoIsQuiet) {
    AddShapes();
    CEditStep step(m_view->GetEditingContext(), IDS_ACTION_LOCK);
    m_lower->SetLocked(TRUE);
    m_doc.SetModifiedFlag(FALSE);
    step.Commit();
    EXPECT_FALSE(step.IsOpen());
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(History().GetCount(), 1);
    // Neither a second commit nor a later give-up touches anything.
    m_doc.SetModifiedFlag(FALSE);
    step.Commit();
    step.GiveUp();
    EXPECT_EQ(History().GetCount(), 1);
    EXPECT_FALSE(m_doc.IsModified());
    EXPECT_EQ(m_lower->IsLocked(), TRUE);
}

}  // namespace
