// The view's undo history: steps recorded and walked back and forth, what the Edit menu reads,
// what a restore keeps, and a snapshot that fails.
#include "document/formats/DrawingFileForms.h"
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/ToolPrompts.h"

#include "document/testing/ShapeKindCases.h"
#include "shapes/ShapePool.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/RecordTesting.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/testing/CommandGroup.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A shape whose archive form can be made to fail, as a snapshot that runs out of memory does.
class CFailingShape : public CTestVertexShape {
    DECLARE_SERIAL(CFailingShape)

public:
    // DECLARE_SERIAL needs a default constructor: reading a snapshot back makes an empty shape
    // first and lets Serialize fill it.
    CFailingShape() = default;
    explicit CFailingShape(std::vector<LongPoint> points) : CTestVertexShape(std::move(points)) {}
    // Throws only while storing, so a snapshot taken before the flag was set can still be read
    // back with it on.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring() && failing) AfxThrowMemoryException();
        CTestVertexShape::Serialize(ar);
    }
    static inline bool failing = false;
};
IMPLEMENT_SERIAL(CFailingShape, CTestVertexShape, 1)

// What an update handler set.
class CRecordedCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override { enabled = bOn != FALSE; }
    void SetText(LPCSTR text) override { this->text = text; }
    bool enabled = false;
    std::string text;
};

class UndoFixture : public DrawingViewTest {
protected:
    // The flag is static and outlives the test: left on, it would make the snapshots of later
    // tests throw.
    void TearDown() override {
        CFailingShape::failing = false;
        DrawingViewTest::TearDown();
    }
    // Coordinates are 16.16 fixed point: AddShape(1) runs from (65536, 0) to (131072, 65536), one
    // unit wide and high. The pointer is of use only until an undo or redo, which reads other
    // shapes into the layer.
    CVxShape* AddShape(int32_t x) {
        auto* shape = new CFailingShape({{x << 16, 0}, {(x + 1) << 16, 1 << 16}});
        Layer().AddShape(shape);
        return shape;
    }
    CRecordedCmdUI UndoItem() {
        CRecordedCmdUI ui;
        GroupOf<CUndoCommands>(*m_view).OnUpdateUndo(&ui);
        return ui;
    }
    CRecordedCmdUI RedoItem() {
        CRecordedCmdUI ui;
        GroupOf<CUndoCommands>(*m_view).OnUpdateRedo(&ui);
        return ui;
    }
};

constexpr int kCreation = IDS_ACTION_CREATION;
constexpr int kDelete = IDS_ACTION_CREATION + 1;

TEST_F(UndoFixture, UndoAndRedoWalkTheStepsOfTwoActions) {
    const Bytes beforeA = State();
    // Push saves the drawing as it is before the action, so step 0 holds beforeA and step 1 will
    // hold beforeB. The state after the last action is in no step until the first undo adds it.
    UndoSteps().Push(kCreation);  // A
    AddShape(1);
    const Bytes beforeB = State();
    UndoSteps().Push(kDelete);  // B
    m_doc.GetActiveLayer()->DeleteAll();
    const Bytes present = State();
    EXPECT_EQ(History().GetCount(), 2);
    EXPECT_EQ(History().GetIndex(), 2);

    UndoSteps().Undo();  // (B, present) is appended, the state before B comes back
    EXPECT_EQ(History().GetCount(), 3);
    EXPECT_EQ(History().GetIndex(), 1);
    // The present takes the id of the action just undone, so that Redo can name what it brings
    // back.
    EXPECT_EQ(History().GetActionId(2), kDelete);
    EXPECT_EQ(State(), beforeB);
    EXPECT_EQ(m_doc.GetActiveLayer()->GetShapes().GetCount(), 1);

    UndoSteps().Redo();
    EXPECT_EQ(History().GetIndex(), 2);
    EXPECT_EQ(State(), present);

    // The index is 2 of 3 here, and the present is kept only when index and count are equal.
    UndoSteps().Undo();  // nothing appended a second time
    EXPECT_EQ(History().GetCount(), 3);
    EXPECT_EQ(State(), beforeB);
    UndoSteps().Undo();
    EXPECT_EQ(History().GetIndex(), 0);
    EXPECT_EQ(State(), beforeA);
    UndoSteps().Redo();
    EXPECT_EQ(State(), beforeB);

    // Of the steps 0, 1 and 2, those at 1 and 2 are dropped and the new one takes place 1, which
    // leaves two.
    UndoSteps().Push(kCreation);  // a new action at index 1 drops the redo tail
    EXPECT_EQ(History().GetCount(), 2);
    EXPECT_EQ(History().GetIndex(), 2);
    EXPECT_EQ(RedoItem().text, "Can't Redo\tCtrl+Shift+Z");
    EXPECT_FALSE(RedoItem().enabled);
}

TEST_F(UndoFixture, NothingToUndoOrRedoSendsNoHints) {
    UndoSteps().Undo();
    UndoSteps().Redo();
    UndoSteps().Push(kCreation);
    m_doc.hints.clear();
    UndoSteps().Redo();
    EXPECT_TRUE(m_doc.TakeHints().empty());
    UndoSteps().Undo();
    // The hints in sending order: before the restore, after the shapes are read, then zoom and
    // attributes. The first goes out while the old shapes still exist.
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{50, 51, 2, 3}));
}

// A drawing saved after an action and then taken back differs from its file: closing must ask.
TEST_F(UndoFixture, UndoAndRedoMarkTheDrawingModified) {
    UndoSteps().Push(kCreation);
    AddShape(1);
    m_doc.SetModifiedFlag(FALSE);
    UndoSteps().Undo();
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.SetModifiedFlag(FALSE);
    UndoSteps().Redo();
    EXPECT_TRUE(m_doc.IsModified());
    m_doc.SetModifiedFlag(FALSE);
    UndoSteps().Redo();  // nothing to redo: nothing changes
    EXPECT_FALSE(m_doc.IsModified());
}

TEST_F(UndoFixture, IdZeroOnlyDropsTheRedoTail) {
    UndoSteps().Push(kCreation);
    UndoSteps().Push(kDelete);
    UndoSteps().Undo();
    UndoSteps().Undo();
    // The first undo added the present, so three steps lie above index 0. Id 0 drops all three and
    // records nothing, and Push returns the count left, 0.
    EXPECT_EQ(UndoSteps().Push(0), 0);
    EXPECT_EQ(History().GetIndex(), 0);
}

struct MenuCase {
    const char* name;
    std::vector<int> actions;  // recorded in order
    int undos;
    PickMode pickMode;
    const char* undoText;
    bool undoEnabled;
    const char* redoText;
    bool redoEnabled;
};

// After two actions and one undo, step 0 is the one to take back and Delete the one to redo. A
// reselection shows its own name with no Undo or Redo before it. The pick mode case has the same
// history as "one undone", so only the mode can account for both items being off.
const MenuCase kMenuCases[] = {
    {"new view", {}, 0, kPickModeNone, "Can't Undo\tCtrl+Z", false, "Can't Redo\tCtrl+Shift+Z", false},
    {"after a creation", {kCreation}, 0, kPickModeNone, "Undo Creation\tCtrl+Z", true, "Can't Redo\tCtrl+Shift+Z", false},
    {"after a reselection", {IDS_ACTION_RESELECT}, 0, kPickModeNone, "Reselect\tCtrl+Z", true, "Can't Redo\tCtrl+Shift+Z", false},
    {"one undone", {kCreation, kDelete}, 1, kPickModeNone, "Undo Creation\tCtrl+Z", true, "Redo Delete\tCtrl+Shift+Z", true},
    {"reselection undone", {IDS_ACTION_RESELECT}, 1, kPickModeNone, "Can't Undo\tCtrl+Z", false, "Reselect\tCtrl+Shift+Z", true},
    {"in the pick mode", {kCreation, kDelete}, 1, kPickModeFillet, "Can't Undo\tCtrl+Z", false,
     "Can't Redo\tCtrl+Shift+Z", false},
};

TEST_F(UndoFixture, MenuTextsAndEnabling) {
    for (const MenuCase& c : kMenuCases) {
        SCOPED_TRACE(c.name);
        while (History().GetIndex() > 0) UndoSteps().Undo();
        // With the index back at 0 the empty push drops every step, so each case starts from an
        // empty history in the same view.
        UndoSteps().Push(0);
        for (int action : c.actions) UndoSteps().Push(action);
        for (int i = 0; i < c.undos; ++i) UndoSteps().Undo();
        if (c.pickMode != kPickModeNone) m_view->GetToolPrompts().EnterPickMode(c.pickMode, 0, m_view->GetSnapper().GetSnapMode());
        EXPECT_EQ(UndoItem().text, c.undoText);
        EXPECT_EQ(UndoItem().enabled, c.undoEnabled);
        EXPECT_EQ(RedoItem().text, c.redoText);
        EXPECT_EQ(RedoItem().enabled, c.redoEnabled);
        m_view->GetToolPrompts().EndPickMode();
    }
}

TEST_F(UndoFixture, TheMenuCommandsReachTheHistory) {
    UndoSteps().Push(kCreation);
    AddShape(1);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(History().GetIndex(), 0);
    EXPECT_TRUE(m_doc.GetActiveLayer()->GetShapes().IsEmpty());
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(History().GetIndex(), 1);
    EXPECT_EQ(m_doc.GetActiveLayer()->GetShapes().GetCount(), 1);
}

TEST_F(UndoFixture, RestoringKeepsRulersZoomAndHideFills) {
    UndoSteps().Push(kCreation);
    // The settings change after the snapshot was taken, so the step holds the former values. The
    // undo reads those in and must then put the present ones back.
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = 2; });
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomFactor = 3.0; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_hideFills = 1; });
    UndoSteps().Undo();
    EXPECT_EQ(m_doc.GetDisplaySettings().m_showRulers, 1);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 2);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomFactor, 3.0);
    EXPECT_EQ(m_doc.GetDisplaySettings().m_hideFills, 1);
    UndoSteps().Redo();
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 2);
}

TEST_F(UndoFixture, TheSelectionIsPartOfEachStep) {
    AddShape(1);
    CVxShape* second = AddShape(2);
    m_view->GetSelection().AddTail(second);
    const Bytes shapes = State();
    UndoSteps().Push(IDS_ACTION_RESELECT);
    m_view->GetSelection().RemoveAll();
    UndoSteps().Undo();
    EXPECT_EQ(State(), shapes);
    ASSERT_EQ(m_view->GetSelection().GetCount(), 1);
    // The selection names the shape read back, the second of the layer.
    CVxShape* selected = m_view->GetSelection().GetHead();
    const CObList& layerShapes = m_doc.GetActiveLayer()->GetShapes();
    // The second shape was added last and lies at the head. Comparing addresses shows that the
    // selection points at the layer's own shape and not at a copy of it.
    EXPECT_EQ(selected, layerShapes.GetHead());
    UndoSteps().Redo();
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
}

TEST_F(UndoFixture, ASnapshotThatFailsLeavesTheHistoryAsItWas) {
    UndoSteps().Push(kCreation);
    AddShape(1);
    UndoSteps().Push(kDelete);
    UndoSteps().Undo();  // one redo step waits
    // The undo brought the shape back into the layer, so the next snapshot meets one that throws
    // while storing.
    CFailingShape::failing = true;
    EXPECT_THROW(
        {
            try {
                UndoSteps().Push(kCreation);
            } catch (CException* e) {
                // MFC throws exceptions by pointer, and whoever catches one deletes it. The int
                // thrown in its place gives EXPECT_THROW a type to match.
                e->Delete();
                throw 1;
            }
        },
        int);
    // Push saves the snapshot before it drops anything. Had the redo tail gone first, one step
    // would be left instead of three.
    EXPECT_EQ(History().GetCount(), 3);
    EXPECT_EQ(History().GetIndex(), 1);
}

TEST_F(UndoFixture, APendingSnapshotKeepsTheEarliestState) {
    const Bytes before = State();
    UndoSteps().BeginPending();
    AddShape(1);
    UndoSteps().BeginPending();  // kept: the edit started before the shape came
    AddShape(2);
    // The pending file itself becomes the step, with no new snapshot taken, so undoing it removes
    // both shapes at once.
    UndoSteps().PushPending(kCreation);
    EXPECT_EQ(History().GetCount(), 1);
    UndoSteps().Undo();
    EXPECT_EQ(State(), before);
}

// A drawing read anew (Revert shows it to every view again) starts its history afresh: undoing a
// step recorded before would bring back a drawing that is no longer the one on screen.
TEST_F(UndoFixture, ADrawingShownAfreshHasNothingToUndo) {
    AddShape(1);
    UndoSteps().Push(kDelete);
    m_doc.GetActiveLayer()->DeleteAll();
    ASSERT_TRUE(UndoItem().enabled);
    m_doc.SendInitialUpdate();
    EXPECT_EQ(History().GetCount(), 0);
    EXPECT_FALSE(UndoItem().enabled);
    EXPECT_EQ(UndoItem().text, "Can't Undo\tCtrl+Z");
}

// A step read back over a drawing that changed after it was taken: each place holding another
// kind of shape, shapes added and deleted, groups made and broken up, the same shapes remembering
// stored frames. The drawing comes back exactly (its archive form and the file it saves), nothing
// of the shapes it replaced remains, and a redo brings the changed drawing back as well.
TEST_F(UndoFixture, AStepReadBackOverChangedShapesComesBackExactly) {
    const std::vector<ShapeKindCase>& kinds = ShapeKindCases();
    // Each shape goes below those before it, so the list keeps the order of the calls and the
    // group of fillStep ends at the tail.
    auto add = [this](CVxShape* shape) { Layer().AddShapeAtBottom(shape); };
    // Every kind once, then a group of the first two.
    auto fillStep = [&] {
        for (const ShapeKindCase& kind : kinds) add(kind.make());
        CObList members;
        members.AddTail(kinds[0].make());
        members.AddTail(kinds[1].make());
        add(new CVxGroupShape(members));
    };
    // The taken shapes belong to the caller, who must add each one back or delete it.
    auto take = [this] {
        std::vector<CVxShape*> shapes;
        Layer().TakeAll(shapes);
        return shapes;
    };
    struct Change {
        const char* name;
        std::function<void()> apply;
    };
    const Change changes[] = {
        {"each place holds the next kind",
         [&] {
             Layer().DeleteAll();
             // With three kinds the indices would run 1, 2, 0, so each place holds a kind unlike
             // the step's and the place of the group stays empty.
             for (size_t i = 1; i <= kinds.size(); ++i) add(kinds[i % kinds.size()].make());
         }},
        {"every second shape deleted",
         [&] {
             std::vector<CVxShape*> shapes = take();
             for (size_t i = 0; i < shapes.size(); ++i) {
                 if (i % 2 == 0)
                     add(shapes[i]);
                 else
                     delete shapes[i];
             }
         }},
        {"every kind added again",
         [&] {
             for (const ShapeKindCase& kind : kinds) add(kind.make());
         }},
        {"all grouped",
         [&] {
             // The step's own group is among the shapes taken, so the new group holds a group.
             CObList members;
             for (CVxShape* shape : take()) members.AddTail(shape);
             add(new CVxGroupShape(members));
         }},
        {"the group broken up",
         [&] {
             auto* group = dynamic_cast<CVxGroupShape*>(Layer().GetShapes().GetTail());
             ASSERT_NE(group, nullptr);
             for (POSITION pos = group->GetMembers().GetHeadPosition(); pos != nullptr;)
                 add(group->GetMembers().GetNext(pos)->Clone());
             Layer().DeleteShape(Layer().GetShapes().GetTail());
         }},
        {"emptied", [&] { Layer().DeleteAll(); }},
        {"the same shapes with stored frames",
         [&] {
             for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
                 if (auto* rectangle = dynamic_cast<CVxRectangle*>(Layer().GetShapes().GetNext(pos))) {
                     // The layer keeps the same shapes and only the remembered corners are new:
                     // the undo has to bring back the frames as they were in the step, the redo
                     // these.
                     const LongPoint stored[4] = {{1 << 16, 2 << 16}, {3 << 16, 4 << 16}, {5 << 16, 6 << 16}, {7 << 16, 8 << 16}};
                     rectangle->RememberStoredFrame(stored, 4);
                 }
             }
         }},
    };
    auto save = [this] {
        CMemFile file;
        WriteNativeFile(m_doc, file);
        return Contents(file);
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The selection holds plain pointers to the layer's shapes, so it is emptied before they
        // are deleted. Clearing the history makes each change start at index 0.
        m_view->DeselectAll();
        UndoSteps().Clear();
        Layer().DeleteAll();
        fillStep();
        const Bytes step = State();
        // The file is compared as well as the archive form, since the remembered frames have no
        // place in the latter.
        const Bytes stepFile = save();
        // Blocks live in the pool with the step's drawing in place: more after an undo would mean
        // that replaced shapes were left behind.
        const size_t stepBlocks = CShapePool::LiveBlocks();
        UndoSteps().Push(kCreation);
        change.apply();
        const Bytes changed = State();
        const Bytes changedFile = save();
        const size_t changedBlocks = CShapePool::LiveBlocks();
        // The first round keeps the present as it undoes. The second reads only snapshots already
        // in the history, so a restore must neither alter them nor lean on the shapes it replaced.
        for (int round = 0; round < 2; ++round) {
            UndoSteps().Undo();
            EXPECT_EQ(State(), step);
            EXPECT_TRUE(save() == stepFile);
            EXPECT_EQ(CShapePool::LiveBlocks(), stepBlocks);
            UndoSteps().Redo();
            EXPECT_EQ(State(), changed);
            EXPECT_TRUE(save() == changedFile);
            EXPECT_EQ(CShapePool::LiveBlocks(), changedBlocks);
        }
    }
}

// A drawing opened from a file, a shape moved with an arrow key and the move undone: the drawing
// saves the file it was opened from, every shape kind turned or not, cycle after cycle (turned
// rectangles and ellipses keep the values they were read from, which a snapshot must carry).
TEST_F(UndoFixture, AMoveUndoneSavesTheFileTheDrawingWasOpenedFrom) {
    auto save = [this] {
        CMemFile file;
        WriteNativeFile(m_doc, file);
        return Contents(file);
    };
    auto open = [this](const Bytes& bytes) {
        m_view->DeselectAll();
        UndoSteps().Clear();
        m_doc.DeleteContents();
        m_doc.FillNewDocument(true);
        // CMemFile takes a buffer it may write to, so the const bytes are copied. The copy is
        // declared first and so outlives the file attached to it.
        Bytes copy(bytes);
        CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
        return ReadNativeFile(m_doc, file).IsRead();
    };
    m_view->GetSnapper().SetGridRatio({1, 1});
    for (const ShapeKindCase& shapeCase : ShapeKindCases()) {
        for (int32_t angle : kTurnAngles) {
            SCOPED_TRACE(std::string(shapeCase.name) + " turned by " + std::to_string(angle / 65536.0));
            m_view->DeselectAll();
            m_doc.DeleteContents();
            m_doc.FillNewDocument(true);
            CVxShape* made = shapeCase.make();
            if (angle != 0) made->Rotate(angle, 0, nullptr);
            m_doc.GetLayer(0)->AddShape(made);
            const Bytes original = save();
            Bytes saved = original;
            // Each cycle opens what the cycle before saved but is compared with the first file, so
            // a small loss in one round cannot become the new measure.
            for (int cycle = 1; cycle <= 3; ++cycle) {
                SCOPED_TRACE("cycle " + std::to_string(cycle));
                ASSERT_TRUE(open(saved));
                ASSERT_EQ(m_doc.GetLayer(0)->GetShapes().GetCount(), 1);
                m_view->SelectShape(m_doc.GetLayer(0)->GetShapes().GetHead(), false);
                const Bytes opened = State();
                m_view->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
                // Without a real move the checks after the undo would pass with nothing undone.
                ASSERT_NE(State(), opened) << "moved";
                UndoSteps().Undo();
                EXPECT_EQ(State(), opened);
                saved = save();
                // The search stops at the end of the shorter file: if 100 bytes were expected and
                // only the first 90 were saved, it reports 90.
                ASSERT_TRUE(saved == original) << "saved with " << saved.size() << " bytes, first unlike at "
                                               << (std::mismatch(saved.begin(), saved.end(), original.begin(),
                                                                 original.end())
                                                       .first -
                                                   saved.begin());
            }
        }
    }
    m_view->DeselectAll();
}

}  // namespace
