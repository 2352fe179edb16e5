// The shape edit commands on a real view: trim, extend, fillet, subtract, attach, mirror and
// unlink all, with the dialogs answered by a test double.
#include "view/KestraneView.h"

#include "shapes/VxArcShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "view/ShapeEditQuestions.h"
#include "view/testing/DrawingViewTest.h"
#include "view/tools/ShapeEditContexts.h"

#include <algorithm>
#include <vector>

namespace {

// Whole drawing units to 16.16 fixed point, the scale the shapes store: P(30, 0) has x = 30 *
// 65536 = 1966080. Anything set beside these points, such as the fillet radius below, must be
// shifted the same way.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// Takes the place of the keyboard, so that a key really held during the run cannot change a
// result. Only VK_MENU can read as down; every other key reads as up.
bool g_alt = false;
bool HeldKeys(int key) { return key == VK_MENU && g_alt; }

// Records which questions were asked and answers them as told.
class CAnswers : public CShapeEditQuestions {
public:
    // Returning true means the dialog was accepted; the choice handed back is extendOption, 0
    // unless a test sets it.
    bool AskExtendTarget(CWnd*, int& option) override {
        asked.push_back("extend");
        option = extendOption;
        return true;
    }
    bool ConfirmUnlinkAll(CWnd*) override {
        asked.push_back("unlink all");
        return true;
    }
    // In the order asked. Tests compare the whole vector, so an extra or repeated question fails
    // them as well as a missing one.
    std::vector<std::string> asked;
    int extendOption = 0;
};

class ShapeEditTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        // The key hook, the questions and the mirror flag are statics of the view class and
        // outlive each test. The hook is saved here so that TearDown can put it back.
        m_savedKeys = CKestraneView::s_keyHeld;
        CKestraneView::s_keyHeld = HeldKeys;
        g_alt = false;
        CKestraneView::s_questions = &m_answers;
    }
    void TearDown() override {
        // m_answers dies with the fixture, so the static pointer to it must not outlast the test.
        CKestraneView::s_questions = nullptr;
        CKestraneView::s_mirrorCopy = false;
        CKestraneView::s_keyHeld = m_savedKeys;
        DrawingViewTest::TearDown();
    }
    // Puts the shape at the head of the layer's list, which is the top, and adds it to the
    // selection. The shape selected last is therefore the uppermost one, which the subtract test
    // relies on. The extent is computed first because the vertices were set directly.
    CVxShape* Select(CVxShape* shape) {
        shape->UpdateExtent();
        Layer().m_shapes.AddHead(shape);
        m_view->SelectShape(shape, true);
        return shape;
    }
    CVxShape* Line(LongPoint a, LongPoint b) { return Select(new CVxLineShape(a, b, 0)); }
    // Vertex 0 comes first and the pair is not normalised, so a line drawn the other way round
    // compares as different.
    static std::pair<LongPoint, LongPoint> Ends(const CVxShape* line) {
        std::pair<LongPoint, LongPoint> out;
        line->GetVertex(out.first, 0);
        line->GetVertex(out.second, 1);
        return out;
    }
    // Sorted by start x, start y, end x, end y, so that a test does not depend on the order in
    // which a command puts its results into the layer. Expected lists must be written in this same
    // order.
    std::vector<std::pair<LongPoint, LongPoint>> LayerLines() {
        std::vector<std::pair<LongPoint, LongPoint>> out;
        for (POSITION pos = Layer().m_shapes.GetHeadPosition(); pos != nullptr;) {
            const CVxShape* shape = Layer().m_shapes.GetNext(pos);
            if (shape->IsKindOf(RUNTIME_CLASS(CVxLineShape))) out.push_back(Ends(shape));
        }
        std::sort(out.begin(), out.end(), [](const auto& l, const auto& r) {
            return std::tie(l.first.x, l.first.y, l.second.x, l.second.y) <
                   std::tie(r.first.x, r.first.y, r.second.x, r.second.y);
        });
        return out;
    }
    // 0 stands for no message so far.
    UINT LastMessage() const { return m_doc.messages.empty() ? 0 : m_doc.messages.back().id; }
    // The action of the newest step. It needs at least one step: with none the index would be -1.
    int LastAction() { return m_view->GetUndoActionId(m_view->GetUndoCount() - 1); }

    CAnswers m_answers;
    bool (*m_savedKeys)(int) = nullptr;
};

using Lines = std::vector<std::pair<LongPoint, LongPoint>>;

TEST_F(ShapeEditTest, AutomaticTrimKeepsTheLongerPartsAndBothHalvesAtTheMiddle) {
    Line(P(0, 50), P(100, 50));   // crossed at 30: keeps 30..100
    Line(P(30, 0), P(30, 100));   // crossed at its middle: both halves
    m_view->OnTrim();
    // The horizontal line is cut into 30 and 70 units and only the 70 stays; the vertical one is
    // cut into 50 and 50, a tie, and both stay. That gives 1 + 2 = 3 lines.
    EXPECT_EQ(LayerLines(), (Lines{{P(30, 0), P(30, 50)}, {P(30, 50), P(30, 100)}, {P(30, 50), P(100, 50)}}));
    EXPECT_EQ(LastAction(), IDS_ACTION_TRIM);
    EXPECT_EQ(m_view->GetSelection().GetCount(), 3);
}

TEST_F(ShapeEditTest, ManualTrimSplitsEachLineAtTheCrossing) {
    m_view->GetEditContexts().trim.m_mode = CTrimContext::kManualTrim;
    Line(P(0, 50), P(100, 50));
    Line(P(30, 0), P(30, 100));
    m_view->OnTrim();
    // The same cross as in the automatic test, but the short piece from 0 to 30 survives too, so
    // two lines become four.
    EXPECT_EQ(LayerLines(), (Lines{{P(0, 50), P(30, 50)},
                                   {P(30, 0), P(30, 50)},
                                   {P(30, 50), P(30, 100)},
                                   {P(30, 50), P(100, 50)}}));
}

TEST_F(ShapeEditTest, LinesMeetingOutsideBothSegmentsCannotBeTrimmed) {
    Line(P(0, 0), P(10, 0));
    // The lines through these segments meet at (50, 0), 40 units beyond the end of the first and
    // 10 away from the start of the second.
    Line(P(50, 10), P(50, 20));
    // A snapshot of the content, compared after the command: a refusal must leave neither a change
    // nor an undo step.
    const Bytes before = State();
    m_view->OnTrim();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_TRIM_NEEDS_LINES));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetUndoCount(), 0);
}

TEST_F(ShapeEditTest, ExtendMeetsAtTheCrossingParallelLinesAreRefusedAltAsks) {
    CVxShape* a = Line(P(0, 0), P(10, 0));
    CVxShape* b = Line(P(50, 10), P(50, 20));
    m_view->OnExtend();
    // The pair that trimming refuses: both near ends move to (50, 0), from (10, 0) and from (50,
    // 10), while the far ends stay. The test goes on using a and b, so it expects the lines to be
    // changed in place.
    EXPECT_EQ(Ends(a), std::make_pair(P(0, 0), P(50, 0)));
    EXPECT_EQ(Ends(b), std::make_pair(P(50, 0), P(50, 20)));
    EXPECT_EQ(LastAction(), IDS_ACTION_EXTEND);

    m_view->DeselectAll();
    m_view->SelectShape(a, true);
    // Both lines are now horizontal, at y = 0 and y = 30, and have no crossing to extend to.
    m_view->SelectShape(Line(P(0, 30), P(10, 30)), true);
    m_view->OnExtend();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_LINES_DO_NOT_INTERSECT));
    EXPECT_TRUE(m_answers.asked.empty());

    g_alt = true;
    // The selection is still the parallel pair, so Alt alone makes the difference: the question is
    // asked, and the view is left in pick mode.
    m_view->OnExtend();
    EXPECT_EQ(m_answers.asked, std::vector<std::string>{"extend"});
    EXPECT_EQ(m_view->GetPickMode(), ID_EDIT_EXTEND);
}

TEST_F(ShapeEditTest, OneFilletIsAppliedAtOnceSeveralWaitForAClick) {
    // The lines share the end (100, 100), which forms a single corner, so there is nothing to
    // choose between.
    Line(P(100, 100), P(300, 100));
    Line(P(100, 100), P(100, 300));
    m_view->OnFillet();
    EXPECT_EQ(m_view->GetPickMode(), 0);
    EXPECT_EQ(LastAction(), IDS_ACTION_FILLET);
    const auto selected = Selected();
    EXPECT_TRUE(std::any_of(selected.begin(), selected.end(),
                            [](CVxShape* s) { return s->IsKindOf(RUNTIME_CLASS(CVxArcShape)); }));

    m_view->DeselectAll();
    // These cross at (300, 400), in the middle of both, with arms of 100 units on every side. That
    // leaves four corners to round, so the user has to pick one.
    Line(P(200, 400), P(400, 400));
    Line(P(300, 300), P(300, 500));
    const int steps = m_view->GetUndoCount();
    m_view->OnFillet();
    EXPECT_EQ(m_view->GetPickMode(), ID_EDIT_FILLET);
    // Offering the candidates records nothing.
    EXPECT_EQ(m_view->GetUndoCount(), steps);
    m_view->EndPickMode();
    // Leaving pick mode must also drop the candidates that were waiting for the click.
    EXPECT_EQ(m_view->GetEditContexts().fillet.GetCandidate(0), nullptr);
}

TEST_F(ShapeEditTest, AFilletLeavingTheDrawingIsRefusedAndTheDrawingRestored) {
    Line(P(100, 100), P(300, 100));
    Line(P(100, 100), P(100, 300));
    // 1000 units against lines only 200 long. It is set before the snapshot, so that the
    // comparison sees only what the command did.
    m_view->GetEditContexts().fillet.m_radius = 1000 << 16;
    const Bytes before = State();
    m_view->OnFillet();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_FILLET_TOO_LARGE));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetUndoCount(), 0);
}

TEST_F(ShapeEditTest, SubtractingAShapeWhollyInsideRestoresTheDrawing) {
    auto* rect = new CVxRectangle(0);
    auto* circle = new CVxEllipse(0);
    const LongRect outer = LongRect::FromPoints(P(10, 10), P(200, 200));
    const LongRect inner = LongRect::FromPoints(P(50, 50), P(70, 70));
    // Both kinds of shape are defined by the four corners of their box, given in the same order.
    for (int i = 0; i < 4; ++i) {
        rect->SetVertex(i, outer.GetCorner(i));
        circle->SetVertex(i, inner.GetCorner(i));
    }
    Select(rect);
    Select(circle);  // on top: the cutter
    const Bytes before = State();
    m_view->OnSubtract();
    // Compared by content, since the pointers do not survive the restoring: rect and circle must
    // not be used from here on.
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_view->GetUndoCount(), 0);

    // Moved over the rectangle's corner it cuts a notch: one result in the rectangle's place.
    // (Restoring made the shapes anew.)
    CVxShape* cutter = Layer().m_shapes.GetHead();
    // The circle's box moves from 50..70 to 190..210 and so overlaps the rectangle, which ends at
    // 200, by 10 units each way.
    cutter->Offset(P(140, 140));
    m_view->OnSubtract();
    EXPECT_EQ(LastAction(), IDS_ACTION_SUBTRACT);
    // The cutter is not used up: it stays on top, and the notched result lies below it.
    ASSERT_EQ(Layer().m_shapes.GetCount(), 2);
    EXPECT_EQ(Layer().m_shapes.GetHead(), cutter);
    EXPECT_EQ(m_view->GetSelection().GetCount(), 2);
}

TEST_F(ShapeEditTest, AttachMakesOneShapeOfAChain) {
    Line(P(0, 0), P(10, 0));
    // Drawn towards the shared point, so the two lines meet end to end and one has to be reversed
    // to form the chain.
    Line(P(20, 10), P(10, 0));
    m_view->OnAttach();
    ASSERT_EQ(Layer().m_shapes.GetCount(), 1);
    const CVxShape* joined = Layer().m_shapes.GetHead();
    // Two vertices from each line, less the shared (10, 0) counted twice: 2 + 2 - 1 = 3.
    EXPECT_EQ(joined->GetVertexCount(), 3);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{Layer().m_shapes.GetHead()});
    EXPECT_EQ(LastAction(), IDS_ACTION_ATTACH);
}

TEST_F(ShapeEditTest, MirrorWithCopiesAddsMirroredCopiesAndKeepsTheSelection) {
    CKestraneView::s_mirrorCopy = true;
    CVxShape* line = Line(P(10, 10), P(20, 30));
    m_view->MirrorSelection(P(50, 0), P(50, 100));
    // The axis is the vertical x = 50, so x becomes 100 - x and y stays: 10 turns into 90 and 20
    // into 80. The original remains beside its copy.
    EXPECT_EQ(LayerLines(), (Lines{{P(10, 10), P(20, 30)}, {P(90, 10), P(80, 30)}}));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{line});
    EXPECT_EQ(LastAction(), IDS_ACTION_MIRROR);
}

TEST_F(ShapeEditTest, UnlinkAllWithAltAsksNothingAndDropsTheRedoSteps) {
    Line(P(0, 0), P(10, 0));
    m_view->PushUndo(IDS_ACTION_MOVE);
    m_view->PushUndo(IDS_ACTION_MOVE);
    m_view->Undo();
    // Makes sure there is a step to redo; otherwise the check after unlinking would prove nothing.
    ASSERT_LT(m_view->GetUndoIndex(), m_view->GetUndoCount() - 1);
    g_alt = true;
    m_view->OnUnlinkAll();
    EXPECT_TRUE(m_answers.asked.empty());
    EXPECT_EQ(m_view->GetUndoIndex(), m_view->GetUndoCount());  // nothing left to redo
    g_alt = false;
    m_view->OnUnlinkAll();
    EXPECT_EQ(m_answers.asked, std::vector<std::string>{"unlink all"});
}

}  // namespace
