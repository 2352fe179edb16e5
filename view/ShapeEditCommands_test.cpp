// The shape edit commands on a real view: trim, extend, fillet, subtract, attach, mirror and
// unlink all, with the real dialogs answered through their controls.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/ToolPrompts.h"
#include "view/ShapeEditCommands.h"

#include "platform/input/KeyState.h"
#include "resources/dialogs_resource.h"
#include "shapes/VxArcShape.h"
#include "shapes/VxEllipse.h"
#include "shapes/VxLineShape.h"
#include "shapes/VxPolygonShape.h"
#include "shapes/VxRectangle.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/tools/ShapeEditContexts.h"
#include "view/testing/CommandGroup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds a document point from whole units held as 16.16 fixed point, so P(1, 2) is x = 65536, y =
// 131072.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

bool g_alt = false;
// Reports Alt as held while g_alt is set and every other key as up, so the keys really pressed on
// the machine cannot sway a test.
bool HeldKeys(int key) { return key == VK_MENU && g_alt; }

// In the same fixed point as P: 72 * 65536 = 4718592.
constexpr int32_t kInch = 72 * 0x10000;  // one inch at 1 : 1

// The buffer starts zeroed, so a window without a title gives an empty string; longer titles are
// cut to 63 characters.
std::string Title(HWND dlg) {
    char title[64] = {};
    ::GetWindowTextA(dlg, title, sizeof title);
    return title;
}

// Answers the commands' dialogs through their controls as told, and records which were asked.
class CAnswers {
public:
    // The callback holds this object's address, so a CAnswers must stay where it was built for as
    // long as it answers.
    CAnswers() : m_answerer([this](HWND dlg) { Answer(dlg); }) {}

    std::vector<std::string> asked;
    bool confirm = true;
    int extendOption = 0;
    int extendShown = -1;     // the target Extend opened at
    const char* length = "";  // typed as the fillet radius and the chamfer's first distance
    bool mirrorCopy = false;

private:
    // Tells the dialogs apart by title, sets their controls and then closes them with OK or
    // Cancel. The controls are changed even when the answer will be Cancel, which lets a test
    // prove that a cancelled dialog's values are dropped. The closing command is posted, not sent,
    // so the dialog handles it after this callback has returned.
    void Answer(HWND dlg) {
        const std::string title = Title(dlg);
        if (title == "Extend") {
            asked.push_back("extend");
            // Read before the radio buttons are changed below, since it must record what the
            // command itself had set.
            extendShown = ::IsDlgButtonChecked(dlg, IDC_EXTEND_REFERENCE) == BST_CHECKED ? 1 : 0;
            ::CheckRadioButton(dlg, IDC_EXTEND_EXISTING, IDC_EXTEND_REFERENCE,
                               extendOption == 1 ? IDC_EXTEND_REFERENCE : IDC_EXTEND_EXISTING);
        } else if (title == "Fillet Setup") {
            asked.push_back("fillet");
            ::SetDlgItemTextA(dlg, IDC_FILLET_RADIUS, length);
        } else if (title == "Chamfer Setup") {
            asked.push_back("chamfer");
            ::SetDlgItemTextA(dlg, IDC_CHAMFER_LINE1, length);
        } else if (title == "Mirror Setup") {
            // Taken before the choice is overwritten; the recorded text thus tells which setting
            // the dialog opened with.
            const bool copyShown = ::IsDlgButtonChecked(dlg, IDC_MIRROR_COPY) == BST_CHECKED;
            asked.push_back(copyShown ? "mirror from copies" : "mirror from objects");
            ::CheckRadioButton(dlg, IDC_MIRROR_OBJECTS, IDC_MIRROR_COPY,
                               mirrorCopy ? IDC_MIRROR_COPY : IDC_MIRROR_OBJECTS);
        } else if (title == "Warning: Multiple Unlink") {
            // This branch returns early with its own OK, so the warning is accepted even when
            // confirm is false.
            asked.push_back("unlink all");
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
            return;
        } else {
            // An unexpected dialog is recorded under its own title and still closed, so it shows
            // up in a comparison of asked instead of leaving the test waiting in a modal loop.
            asked.push_back(title);
        }
        ::PostMessageA(dlg, WM_COMMAND, confirm ? IDOK : IDCANCEL, 0);
    }

    // Declared last so that it is built after the fields its callback uses and destroyed before
    // them.
    DialogAnswerer m_answerer;
};

class ShapeEditTest : public DrawingViewTest {
protected:
    // g_alt is a global that outlives each test, so it is cleared here in case an earlier test
    // ended with Alt still held.
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_keys.emplace(HeldKeys);
        g_alt = false;
    }
    // s_mirrorCopy is program-wide and would carry over into the next test. The key override goes
    // before the base class takes the view down.
    void TearDown() override {
        CShapeEditCommands::s_mirrorCopy = false;
        m_keys.reset();
        DrawingViewTest::TearDown();
    }
    // Adds a new shape to the layer and to the selection, leaving what was selected before.
    // Calling it twice therefore builds the two-shape selection most commands here work on, and a
    // test that wants an unselected shape must deselect afterwards. The extent is brought up to
    // date first because the vertices were set directly.
    CVxShape* Select(CVxShape* shape) {
        shape->UpdateExtent();
        Layer().AddShape(shape);
        m_view->SelectShape(shape, true);
        return shape;
    }
    CVxShape* Line(LongPoint a, LongPoint b) { return Select(new CVxLineShape(a, b, 0)); }
    // Gives the ends in vertex order, not sorted, so comparisons also notice a line whose
    // direction was turned round.
    static std::pair<LongPoint, LongPoint> Ends(const CVxShape* line) {
        std::pair<LongPoint, LongPoint> out;
        line->GetVertex(out.first, 0);
        line->GetVertex(out.second, 1);
        return out;
    }
    // Sorts the lines by first end and then second end, so expectations need not know the layer's
    // stacking order. The ends within one line are not swapped: a line from (90, 10) to (80, 30)
    // must be expected in just that order.
    std::vector<std::pair<LongPoint, LongPoint>> LayerLines() {
        std::vector<std::pair<LongPoint, LongPoint>> out;
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
            const CVxShape* shape = Layer().GetShapes().GetNext(pos);
            if (shape->IsKindOf(RUNTIME_CLASS(CVxLineShape))) out.push_back(Ends(shape));
        }
        std::sort(out.begin(), out.end(), [](const auto& l, const auto& r) {
            return std::tie(l.first.x, l.first.y, l.second.x, l.second.y) <
                   std::tie(r.first.x, r.first.y, r.second.x, r.second.y);
        });
        return out;
    }
    UINT LastMessage() const { return m_doc.messages.empty() ? 0 : m_doc.messages.back().id; }
    // Reads the newest recorded step, whether or not it has been undone. At least one step must
    // exist, otherwise the index passed is -1.
    int LastAction() {
        const CUndoHistory& history = History();
        return history.GetActionId(history.GetCount() - 1);
    }

    CAnswers m_answers;
    // Optional so that the override can be put in place in SetUp and removed in TearDown, before
    // the fixture itself is destroyed.
    std::optional<CKeyStateOverride> m_keys;
};

using Lines = std::vector<std::pair<LongPoint, LongPoint>>;

// The horizontal line is cut into 30 and 70 units and loses the shorter part. The vertical one is
// cut into 50 and 50, where neither is longer, so both stay: three lines in all, each selected.
TEST_F(ShapeEditTest, AutomaticTrimKeepsTheLongerPartsAndBothHalvesAtTheMiddle) {
    Line(P(0, 50), P(100, 50));   // crossed at 30: keeps 30..100
    Line(P(30, 0), P(30, 100));   // crossed at its middle: both halves
    GroupOf<CShapeEditCommands>(*m_view).OnTrim();
    EXPECT_EQ(LayerLines(), (Lines{{P(30, 0), P(30, 50)}, {P(30, 50), P(30, 100)}, {P(30, 50), P(100, 50)}}));
    EXPECT_EQ(LastAction(), IDS_ACTION_TRIM);
    EXPECT_EQ(m_view->GetSelection().GetCount(), 3);
}

TEST_F(ShapeEditTest, ManualTrimSplitsEachLineAtTheCrossing) {
    // The mode lives in the group's trim context, so it has to be set before the command runs.
    // With the same two lines as the automatic case, the piece from 0 to 30 now survives as well.
    GroupOf<CShapeEditCommands>(*m_view).GetEditContexts().trim.m_mode = CTrimContext::kManualTrim;
    Line(P(0, 50), P(100, 50));
    Line(P(30, 0), P(30, 100));
    GroupOf<CShapeEditCommands>(*m_view).OnTrim();
    EXPECT_EQ(LayerLines(), (Lines{{P(0, 50), P(30, 50)},
                                   {P(30, 0), P(30, 50)},
                                   {P(30, 50), P(30, 100)},
                                   {P(30, 50), P(100, 50)}}));
}

// The lines' continuations would cross at (50, 0), which is 40 units past the end of the first and
// 10 before the start of the second. Trim needs a crossing on the segments, so it refuses and
// leaves neither a changed byte nor an undo step.
TEST_F(ShapeEditTest, LinesMeetingOutsideBothSegmentsCannotBeTrimmed) {
    Line(P(0, 0), P(10, 0));
    Line(P(50, 10), P(50, 20));
    const Bytes before = State();
    GroupOf<CShapeEditCommands>(*m_view).OnTrim();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_TRIM_NEEDS_LINES));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
}

// The continuations cross at (50, 0). In each line the end nearer to that point moves there, (10,
// 0) in the first and (50, 10) in the second, while the far ends keep their places.
TEST_F(ShapeEditTest, ExtendMeetsAtTheCrossingParallelLinesAreRefusedAltAsks) {
    CVxShape* a = Line(P(0, 0), P(10, 0));
    CVxShape* b = Line(P(50, 10), P(50, 20));
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(Ends(a), std::make_pair(P(0, 0), P(50, 0)));
    EXPECT_EQ(Ends(b), std::make_pair(P(50, 0), P(50, 20)));
    EXPECT_EQ(LastAction(), IDS_ACTION_EXTEND);

    m_view->DeselectAll();
    m_view->SelectShape(a, true);
    // Both lines are horizontal, at y = 0 and y = 30, so there is no crossing to extend to. Two
    // selected lines are handled without a dialog, hence the empty list below.
    m_view->SelectShape(Line(P(0, 30), P(10, 30)), true);
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_LINES_DO_NOT_INTERSECT));
    EXPECT_TRUE(m_answers.asked.empty());

    // With Alt the same pair is no longer extended to each other: the command asks for a target
    // and waits for a click.
    g_alt = true;
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(m_answers.asked, std::vector<std::string>{"extend"});
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeExtend);
}

// A single line has no partner to meet, so the dialog comes up without Alt. Cancelling must leave
// both the pick mode and the stored target as they were.
TEST_F(ShapeEditTest, ExtendOfOneLineAsksForTheTargetAndCancelLeavesTheToolAlone) {
    Line(P(0, 0), P(10, 0));
    m_answers.confirm = false;
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(m_answers.asked, std::vector<std::string>{"extend"});
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetExtendOption(), 0);

    m_answers.confirm = true;
    m_answers.extendOption = 1;  // a reference line
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeExtend);
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetExtendOption(), 1);
    // Choosing the target only starts the pick mode; a step is recorded once a line has actually
    // been extended.
    EXPECT_EQ(History().GetCount(), 0);
}

// Extend's dialog opens at the reference line although the stored option is still 0, so its
// opening state does not come from GetExtendOption. Mirror's dialog does open at the stored
// choice.
TEST_F(ShapeEditTest, ExtendOpensAtAReferenceLineAndMirrorAtTheKeptChoice) {
    Line(P(0, 0), P(10, 0));
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(m_answers.extendShown, 1);
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetExtendOption(), 0);
    // Extend has left its pick mode pending; it is ended so that Mirror starts with none.
    m_view->GetToolPrompts().EndPickMode();

    CShapeEditCommands::s_mirrorCopy = true;
    g_alt = true;
    GroupOf<CShapeEditCommands>(*m_view).OnMirror();
    g_alt = false;
    EXPECT_EQ(m_answers.asked, (std::vector<std::string>{"extend", "mirror from copies"}));
    // The answerer's default is to mirror the objects themselves, and OK stored that over the true
    // set above.
    EXPECT_FALSE(CShapeEditCommands::s_mirrorCopy);
}

// Two lines that could be filleted are selected on purpose: with Alt the commands must still do no
// more than fill in their contexts.
TEST_F(ShapeEditTest, FilletAndChamferWithAltOnlySetUpTheirTools) {
    Line(P(100, 100), P(300, 100));
    Line(P(100, 100), P(100, 300));
    // decimal inches, two places
    EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    // Taken after the unit settings were edited, so that edit cannot be mistaken for a change made
    // by the commands.
    const Bytes before = State();
    m_answers.length = "0.5";
    g_alt = true;
    GroupOf<CShapeEditCommands>(*m_view).OnFillet();
    GroupOf<CShapeEditCommands>(*m_view).OnChamfer();
    g_alt = false;
    EXPECT_EQ(m_answers.asked, (std::vector<std::string>{"fillet", "chamfer"}));
    // The typed 0.5 is read as inches: 0.5 * 72 units is 36, or 2359296 in fixed point.
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetEditContexts().fillet.m_radius, kInch / 2);
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetEditContexts().chamfer.m_distance1, kInch / 2);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
}

// The first run confirms copies. The second changes the radio button back to objects but cancels,
// so the stored choice must still be copies. That its dialog opened at copies shows the first
// answer was kept between runs.
TEST_F(ShapeEditTest, MirrorWithAltKeepsTheChoiceForTheRunOnOkOnly) {
    Line(P(10, 10), P(20, 30));
    g_alt = true;
    m_answers.mirrorCopy = true;
    GroupOf<CShapeEditCommands>(*m_view).OnMirror();
    EXPECT_TRUE(CShapeEditCommands::s_mirrorCopy);
    m_answers.confirm = false;
    m_answers.mirrorCopy = false;
    GroupOf<CShapeEditCommands>(*m_view).OnMirror();  // cancelled
    EXPECT_TRUE(CShapeEditCommands::s_mirrorCopy);
    g_alt = false;
    EXPECT_EQ(m_answers.asked, (std::vector<std::string>{"mirror from objects", "mirror from copies"}));
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
}

// The lines already cross at (50, 50), inside both, so no end has to move; the command still
// counts as done and records its step.
TEST_F(ShapeEditTest, ExtendOfCrossingLinesRecordsTheStepOutsideTheDrawingIsUndone) {
    CVxShape* a = Line(P(0, 50), P(100, 50));
    CVxShape* b = Line(P(50, 0), P(50, 100));
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(Ends(a), std::make_pair(P(0, 50), P(100, 50)));
    EXPECT_EQ(Ends(b), std::make_pair(P(50, 0), P(50, 100)));
    EXPECT_EQ(LastAction(), IDS_ACTION_EXTEND);

    m_view->DeselectAll();
    Line(P(10, 10), P(110, 11));
    // The lines start 20 units apart and close in by 2 units per 100, so they meet 1000 units
    // after x = 10.
    Line(P(10, 30), P(110, 29));  // they meet at x = 1010, beyond the page
    const Bytes before = State();
    // The first extension left a step of its own, so the check is that the count stays the same,
    // not that it is zero.
    const int steps = History().GetCount();
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_EXTEND_OUTSIDE));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), steps);
}

// Two lines sharing the end (100, 100) form one corner, so there is nothing to choose and the arc
// is made without a click.
TEST_F(ShapeEditTest, OneFilletIsAppliedAtOnceSeveralWaitForAClick) {
    Line(P(100, 100), P(300, 100));
    Line(P(100, 100), P(100, 300));
    GroupOf<CShapeEditCommands>(*m_view).OnFillet();
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(LastAction(), IDS_ACTION_FILLET);
    const auto selected = Selected();
    EXPECT_TRUE(std::any_of(selected.begin(), selected.end(),
                            [](CVxShape* s) { return s->IsKindOf(RUNTIME_CLASS(CVxArcShape)); }));

    // The first pair's results are selected and would otherwise count as part of the next
    // selection.
    m_view->DeselectAll();
    Line(P(200, 400), P(400, 400));
    // These cross at (300, 400) in the middle of both lines, which gives four corners to choose
    // from. Nothing may be recorded before one is clicked.
    Line(P(300, 300), P(300, 500));
    const int steps = History().GetCount();
    GroupOf<CShapeEditCommands>(*m_view).OnFillet();
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeFillet);
    EXPECT_EQ(History().GetCount(), steps);
    // Ending the mode must also clear the candidates, so that a later click cannot build a fillet
    // from an abandoned choice.
    m_view->GetToolPrompts().EndPickMode();
    EXPECT_EQ(GroupOf<CShapeEditCommands>(*m_view).GetEditContexts().fillet.GetCandidate(0), nullptr);
}

TEST_F(ShapeEditTest, AFilletLeavingTheDrawingIsRefusedAndTheDrawingRestored) {
    Line(P(100, 100), P(300, 100));
    Line(P(100, 100), P(100, 300));
    // A right angle puts the arc's ends one radius from the corner, here 1000 units along lines
    // only 200 long.
    GroupOf<CShapeEditCommands>(*m_view).GetEditContexts().fillet.m_radius = 1000 << 16;
    const Bytes before = State();
    GroupOf<CShapeEditCommands>(*m_view).OnFillet();
    EXPECT_EQ(LastMessage(), static_cast<UINT>(IDS_FILLET_TOO_LARGE));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);
}

// The circle spans 50 to 70, well within the rectangle's 10 to 200, so cutting would leave a hole
// and not a changed outline. The command undoes itself and records no step.
TEST_F(ShapeEditTest, SubtractingAShapeWhollyInsideRestoresTheDrawing) {
    auto* rect = new CVxRectangle(0);
    auto* circle = new CVxEllipse(0);
    const LongRect outer = LongRect::FromPoints(P(10, 10), P(200, 200));
    const LongRect inner = LongRect::FromPoints(P(50, 50), P(70, 70));
    for (int i = 0; i < 4; ++i) {
        rect->SetVertex(i, outer.GetCorner(i));
        circle->SetVertex(i, inner.GetCorner(i));
    }
    Select(rect);
    Select(circle);  // on top: the cutter
    const Bytes before = State();
    GroupOf<CShapeEditCommands>(*m_view).OnSubtract();
    EXPECT_EQ(State(), before);
    EXPECT_EQ(History().GetCount(), 0);

    // Moved over the rectangle's corner it cuts a notch: one result in the rectangle's place.
    // (Restoring made the shapes anew.)
    CVxShape* cutter = Layer().GetShapes().GetHead();
    // The circle moves from 50..70 to 190..210, centred on the corner at (200, 200), so it now
    // crosses the outline. The old rect and circle pointers must not be used after the restore,
    // which is why the cutter is fetched from the layer's head, the topmost shape.
    cutter->Offset(P(140, 140));
    GroupOf<CShapeEditCommands>(*m_view).OnSubtract();
    EXPECT_EQ(LastAction(), IDS_ACTION_SUBTRACT);
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    EXPECT_EQ(Layer().GetShapes().GetHead(), cutter);
    EXPECT_EQ(m_view->GetSelection().GetCount(), 2);
}

// The lines share (10, 0), the last vertex of both, so one of them has to be turned round to form
// the chain. The shared point is kept once: 2 + 2 - 1 = 3 vertices.
TEST_F(ShapeEditTest, AttachMakesOneShapeOfAChain) {
    Line(P(0, 0), P(10, 0));
    Line(P(20, 10), P(10, 0));
    GroupOf<CShapeEditCommands>(*m_view).OnAttach();
    ASSERT_EQ(Layer().GetShapes().GetCount(), 1);
    const CVxShape* joined = Layer().GetShapes().GetHead();
    EXPECT_EQ(joined->GetVertexCount(), 3);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{Layer().GetShapes().GetHead()});
    EXPECT_EQ(LastAction(), IDS_ACTION_ATTACH);
}

TEST_F(ShapeEditTest, MirrorWithCopiesAddsMirroredCopiesAndKeepsTheSelection) {
    CShapeEditCommands::s_mirrorCopy = true;
    CVxShape* line = Line(P(10, 10), P(20, 30));
    // Mirroring in the line x = 50 turns x into 100 - x: 10 becomes 90 and 20 becomes 80, with y
    // unchanged. The copy keeps the vertex order, and the original stays the only selected shape.
    GroupOf<CShapeEditCommands>(*m_view).MirrorSelection(P(50, 0), P(50, 100));
    EXPECT_EQ(LayerLines(), (Lines{{P(10, 10), P(20, 30)}, {P(90, 10), P(80, 30)}}));
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{line});
    EXPECT_EQ(LastAction(), IDS_ACTION_MIRROR);
}

// Alt works the other way round here than in the setup commands: it skips the dialog instead of
// opening it.
TEST_F(ShapeEditTest, UnlinkAllWithAltAsksNothingAndDropsTheRedoSteps) {
    Line(P(0, 0), P(10, 0));
    UndoSteps().Push(IDS_ACTION_MOVE);
    UndoSteps().Push(IDS_ACTION_MOVE);
    // Undoing one of two steps leaves a step to redo, which the assertion below confirms before
    // the command is run.
    UndoSteps().Undo();
    ASSERT_LT(History().GetIndex(), History().GetCount() - 1);
    g_alt = true;
    GroupOf<CShapeEditCommands>(*m_view).OnUnlinkAll();
    EXPECT_TRUE(m_answers.asked.empty());
    EXPECT_EQ(History().GetIndex(),
              History().GetCount());  // nothing left to redo
    g_alt = false;
    GroupOf<CShapeEditCommands>(*m_view).OnUnlinkAll();
    EXPECT_EQ(m_answers.asked, std::vector<std::string>{"unlink all"});
}

// The target is the vertical line x = 60. The short line ends at 30 and must grow to 60, while the
// other runs from 10 to 90 and already passes it, so its ends stay.
TEST_F(ShapeEditTest, ExtendToAClickedLineLeavesALineThatAlreadyCrossesIt) {
    CVxShape* shortLine = Line(P(10, 10), P(30, 10));
    CVxShape* crossing = Line(P(10, 40), P(90, 40));
    m_view->DeselectAll();
    CVxShape* target = Line(P(60, 0), P(60, 100));
    m_view->DeselectAll();
    m_view->SelectShape(shortLine, true);
    m_view->SelectShape(crossing, true);
    g_alt = true;  // two lines: Alt asks for the line to extend them to
    GroupOf<CShapeEditCommands>(*m_view).OnExtend();
    g_alt = false;
    ASSERT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeExtend);
    POINT press;
    // OnShapeEditPick takes view pixels, so the document point is converted. At y = 70 the click
    // lies on the target but away from the selected lines at 10 and 40.
    m_view->GetMapper().DocToDevicePoint(&press, P(60, 70));
    GroupOf<CShapeEditCommands>(*m_view).OnShapeEditPick(press);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(Ends(shortLine), std::make_pair(P(10, 10), P(60, 10)));
    EXPECT_EQ(Ends(crossing), std::make_pair(P(10, 40), P(90, 40)));
    EXPECT_EQ(Ends(target), std::make_pair(P(60, 0), P(60, 100)));
    EXPECT_EQ(LastAction(), IDS_ACTION_EXTEND);
}

// With no selection the command gathers its two lines by clicks, and a click on empty space
// neither counts as one nor ends the mode.
TEST_F(ShapeEditTest, ChamferWithNothingSelectedCollectsTwoClickedLines) {
    CVxShape* a = Line(P(100, 100), P(200, 100));
    CVxShape* b = Line(P(100, 100), P(100, 200));
    m_view->DeselectAll();
    GroupOf<CShapeEditCommands>(*m_view).OnChamfer();
    ASSERT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeChamfer);
    POINT press;
    m_view->GetMapper().DocToDevicePoint(&press, P(300, 300));
    GroupOf<CShapeEditCommands>(*m_view).OnShapeEditPick(press);  // nothing there: still asking
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeChamfer);
    m_view->GetMapper().DocToDevicePoint(&press, P(150, 100));
    GroupOf<CShapeEditCommands>(*m_view).OnShapeEditPick(press);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeChamfer);
    m_view->GetMapper().DocToDevicePoint(&press, P(100, 150));
    GroupOf<CShapeEditCommands>(*m_view).OnShapeEditPick(press);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_EQ(LastAction(), IDS_ACTION_CHAMFER);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 3);
    // The chamfer takes 18 units, a quarter inch, off each line at the corner (100, 100). The
    // third shape in the layer is the new corner line.
    EXPECT_EQ(Ends(a).first, P(118, 100));
    EXPECT_EQ(Ends(b).first, P(100, 118));
}

TEST_F(ShapeEditTest, BreakLeavesAShapeShowingItsAreaWhole) {
    auto* shown = new CVxRectangle(0);
    auto* plain = new CVxRectangle(0);
    const LongRect frame = LongRect::FromPoints(P(10, 10), P(50, 40));
    for (int i = 0; i < 4; ++i) {
        shown->SetVertex(i, frame.GetCorner(i));
        plain->SetVertex(i, frame.GetCorner(i));
    }
    Select(plain);
    Select(shown);
    // This attached shape is the only difference between two otherwise equal rectangles, so it
    // alone decides which of them Break takes apart.
    shown->SetDimStr(new CVxRectangle(0));
    GroupOf<CShapeEditCommands>(*m_view).OnBreak();
    EXPECT_EQ(LastAction(), IDS_ACTION_BREAK);
    // The plain rectangle became its four sides; the other one stayed and left the selection.
    EXPECT_EQ(Layer().GetShapes().GetCount(), 5);
    EXPECT_EQ(Layer().GetShapes().Find(shown) != nullptr, true);
    EXPECT_EQ(Selected().size(), 4u);
    shown->SetDimStr(nullptr);
}

TEST_F(ShapeEditTest, AddMergesOverlappingShapesIntoOneInTheLowerOnesPlace) {
    auto* lower = new CVxRectangle(0);
    auto* upper = new CVxRectangle(0);
    const LongRect a = LongRect::FromPoints(P(10, 10), P(50, 50));
    const LongRect b = LongRect::FromPoints(P(30, 30), P(80, 80));
    for (int i = 0; i < 4; ++i) {
        lower->SetVertex(i, a.GetCorner(i));
        upper->SetVertex(i, b.GetCorner(i));
    }
    Select(lower);
    Select(upper);
    GroupOf<CShapeEditCommands>(*m_view).OnAdd();
    EXPECT_EQ(LastAction(), IDS_ACTION_ADD);
    ASSERT_EQ(Layer().GetShapes().GetCount(), 1);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{Layer().GetShapes().GetHead()});
    // The areas are 40 * 40 = 1600 and 50 * 50 = 2500, and the overlap from 30 to 50 is 20 * 20 =
    // 400, which must count only once: 3700. The tolerance of 1 leaves room for rounding.
    EXPECT_NEAR(static_cast<double>(Layer().GetShapes().GetHead()->GetArea(ScaleRatio{1, 1})), 1600 + 2500 - 400, 1);
}

}  // namespace
