// The text editing session, driven through the view: the text tool's click and drag, typing, the
// editor's own undo behind Edit > Undo, and writing the text back when editing ends.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"

#include "annotation/VxText.h"
#include "shapes/VxRectangle.h"
#include "view/testing/CommandState.h"
#include "view/testing/DrawingViewTest.h"
#include "view/Snapper.h"
#include "view/TextEditingSession.h"
#include "view/ToolPrompts.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <string>
#include <vector>

namespace {

// Lengths in these tests are whole numbers counting 65536 (0x10000) to the unit, so 3 * kUnit is
// 196608; the rotation test scales its angle the same way.
constexpr int32_t kUnit = 0x10000;

// The using declarations make inherited members public because the openings further down are plain
// functions that reach them through a TextToolTest&, which protected access from a derived test
// class would refuse.
class TextToolTest : public DrawingViewTest {
public:
    using DrawingViewTest::DocPoint;
    using DrawingViewTest::m_doc;
    using DrawingViewTest::m_view;

    // Each test starts with the window shown, the text tool chosen and m_press 40 pixels in from
    // the drawing area's top left corner, which leaves room for clicks and drags to the right and
    // below.
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_TEXT, 0);
        m_view->GetSnapper().SetGridRatio({0, 1});  // no grid: points stay as the pointer gives them
        DrainThreadMessages();
        CRect area;
        m_view->GetDrawingArea(area);
        m_press = {area.left + 40, area.top + 40};
    }
    std::vector<CVxText*> Texts() {
        std::vector<CVxText*> out;
        // GetNext returns the shape at pos and moves pos on, so it may be called just once per
        // turn. The cast passes over shapes of other kinds. The pointers still belong to the
        // layer, so ask again after anything that may delete or rebuild shapes.
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;)
            if (auto* text = dynamic_cast<CVxText*>(Layer().GetShapes().GetNext(pos))) out.push_back(text);
        return out;
    }
    void Press(POINT at) { m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    void Click(POINT at) {
        // The release is queued before the press is sent, because SendMessage returns only when
        // the press has been handled: a handler that follows the mouse until the button goes up
        // must find the release already waiting.
        Queue(WM_LBUTTONUP, 0, at);
        Press(at);
    }
    void Type(const std::string& chars) {
        // The cast keeps a char above 0x7F from being sign-extended in WPARAM: '\x82' arrives as
        // 0x82, not as a huge value.
        for (char c : chars) m_view->SendMessage(WM_CHAR, static_cast<uint8_t>(c), 1);
    }
    // Runs one update handler of the view's undo commands on a recording CCmdUI, so an item's text
    // and enabled state can be read without opening a menu.
    CommandState Item(void (CUndoCommands::*update)(CCmdUI*)) {
        CStateCmdUI ui;
        (GroupOf<CUndoCommands>(*m_view).*update)(&ui);
        return ui.state;
    }
    // Reads the shape's own characters, which lag behind the editor's while the text is open;
    // tests of an open text ask the editor instead.
    std::string Chars(const CVxText& text) { return text.GetText().GetString().GetString(); }

    POINT m_press{};
};

TEST_F(TextToolTest, AClickPlacesAnEmptyUnframedTextAndTypingGoesIntoTheEditor) {
    Click(m_press);
    const std::vector<CVxText*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_FALSE(texts[0]->IsFramed());
    LongPoint corner;
    texts[0]->GetVertex(corner, 0);
    const LongPoint click = DocPoint(m_press);
    // The text's corner 0 lies 3 units left of the click and 6 above it: a click at (100, 200)
    // units gives a corner at (97, 194).
    EXPECT_EQ(corner, (LongPoint{click.x - 3 * kUnit, click.y - 6 * kUnit}));
    EXPECT_EQ(History().GetCount(), 0) << "a click records no Creation step";
    ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_TEXT);

    Type("Hi");
    EXPECT_EQ(std::string(CViewParts::TextEditing(*m_view).GetEditor().GetText().GetString().GetString()), "Hi");
    EXPECT_TRUE(Chars(*texts[0]).empty()) << "the shape takes the text when editing ends";
    // Backspace turns "Hi" into "H", and "ey" then makes it "Hey", so the final check covers
    // deleting as well as inserting.
    m_view->SendMessage(WM_CHAR, 8, 1);  // Backspace
    Type("ey");
    // Choosing another tool ends the editing. The pointer in texts stays good because a text that
    // holds characters is written back into the same shape, not deleted.
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    EXPECT_FALSE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(Chars(*texts[0]), "Hey");
    // The box now holds the text with 3 units to spare on every side.
    LongPoint after;
    texts[0]->GetVertex(after, 0);
    EXPECT_EQ(after, corner);
    LongPoint opposite;
    texts[0]->GetVertex(opposite, 2);
    // Corner 0 has stayed put, so the box grew right and down to corner 2. The check is a lower
    // bound because the exact size depends on the font's metrics.
    EXPECT_GT(opposite.x - after.x, 10 * kUnit);
    EXPECT_GT(opposite.y - after.y, 10 * kUnit);
}

TEST_F(TextToolTest, InputMethodCharactersArriveWholeAndAreDeletedWhole) {
    const UINT saved = CStyledText::GetCodePage();
    CStyledText::SetCodePage(932);
    Click(m_press);
    // The lead byte 0x82 is in the high byte and the trail byte 0xA0 in the low one; both must
    // enter the text, in that order. The answer 1 is expected for a character the editor took.
    EXPECT_EQ(m_view->SendMessage(WM_IME_CHAR, 0x82A0, 1), 1);  // a double-byte character
    EXPECT_EQ(m_view->SendMessage(WM_IME_CHAR, 'k', 1), 1);
    const CStyledText& typed = CViewParts::TextEditing(*m_view).GetEditor().GetText();
    EXPECT_EQ(std::string(typed.GetString().GetString()), "\x82\xa0k");
    // Two backspaces must empty three bytes: the first removes 'k', the second the pair 0x82 0xA0.
    // Deleting by single bytes would leave 0x82 behind.
    m_view->SendMessage(WM_CHAR, 8, 1);
    m_view->SendMessage(WM_CHAR, 8, 1);
    EXPECT_TRUE(typed.IsEmpty());
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    // The code page is shared by every CStyledText, so it is put back for later tests, after the
    // editing has ended. An ASSERT added above would return early and skip this line.
    CStyledText::SetCodePage(saved);
}

TEST_F(TextToolTest, TypingPastTheDrawingsEdgeEnlargesTheDrawingAndEditingGoesOn) {
    // One page of 100 by 100 makes the drawing small enough for a short run of letters to cross
    // its edge.
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageCount = {1, 1}; });
    EditPageSetup(m_doc, [&](PageSetup& a) { a.m_pageSize = {100, 100}; });
    m_doc.UpdateAllViews(nullptr);
    m_view->UpdateScrollSizes();
    CRect area;
    m_view->GetDrawingArea(area);
    // Starting 20 pixels from the right edge, ten wide letters have to run past it.
    Click({area.right - 20, area.top + 20});
    ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    Type("WWWWWWWWWW");
    EXPECT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    // The drawing grows only in the direction of the typing: one page across becomes two, while
    // the single page down stays.
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cx, 2);
    EXPECT_EQ(m_doc.GetPageSetup().m_pageCount.cy, 1);
}

// How a text comes into the editor: what it holds then ("" for a text made for the editing) and
// the step its editing will be.
struct Opening {
    const char* name;
    // A lambda without captures converts to this plain function pointer, so each opening gets the
    // fixture as its argument.
    void (*open)(TextToolTest&);
    const char* before;
    // True when the text came into being for this editing; undoing the finished step then removes
    // the shape instead of restoring its earlier characters.
    bool made;
    const char* step;
};

// Edit > Undo takes back what was typed into the open text and Edit > Redo brings it again; after
// every undo and redo, typing or not, the two items say what each would do now, naming the step
// the editing will be, and once editing ends that step is the one they name.
TEST_F(TextToolTest, TheEditMenuSaysWhatUndoAndRedoDoAfterEachWhileTypingAndAfter) {
    const Opening openings[] = {
        {"a click with the text tool", [](TextToolTest& t) { t.Click(t.m_press); }, "", true, "Creation"},
        {"a letter typed on a selected rectangle",
         [](TextToolTest& t) {
             // The arrow tool is chosen so that typing acts on the selection. The first letter of
             // "ab" has to open the new text and also go into it.
             t.m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
             auto* box = new CVxRectangle;
             const LongPoint at = t.DocPoint(t.m_press);
             for (int i = 0; i < 4; ++i)
                 box->SetVertex(i, LongRect(at.x, at.y, at.x + 60 * kUnit, at.y + 30 * kUnit).GetCorner(i));
             box->UpdateExtent();
             t.m_doc.AddShape(box, nullptr);
             t.m_view->SelectShape(box, false);
         },
         "", true, "Creation"},
        {"a click on a text that was there",
         [](TextToolTest& t) {
             auto* text = new CVxText(1);
             const LongPoint at = t.DocPoint(t.m_press);
             for (int i = 0; i < 4; ++i)
                 text->SetVertex(i, LongRect(at.x, at.y, at.x + 60 * kUnit, at.y + 30 * kUnit).GetCorner(i));
             CStyledTextStyle style{};
             for (char c : {'H', 'i'}) text->GetText().AppendChar(static_cast<uint8_t>(c), style);
             text->UpdateExtent();
             t.m_doc.AddShape(text, nullptr);
             t.Click({t.m_press.x + 4, t.m_press.y + 4});
             // The click left the caret where it landed; moving it to the end makes "ab" follow
             // "Hi" and give "Hiab" wherever the click fell.
             CViewParts::TextEditing(*t.m_view).GetEditor().End();
         },
         "Hi", false, "Typing"},
    };
    for (const Opening& opening : openings) {
        SCOPED_TRACE(opening.name);
        // Resets what the previous opening left. The arrow tool closes an open text and the
        // selection is dropped before the shapes are deleted, so neither refers to a deleted
        // shape; the steps are cleared last, so that "Can't Undo" can be expected below.
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
        m_view->DeselectAll();
        Layer().DeleteAll();
        UndoSteps().Clear();
        m_view->SendMessage(WM_COMMAND, ID_TOOL_TEXT, 0);
        opening.open(*this);
        Type("ab");
        ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
        const std::string before = opening.before;
        const std::string typed = before + "ab";
        const std::string undoStep = std::string("Undo ") + opening.step + "\tCtrl+Z";
        const std::string redoStep = std::string("Redo ") + opening.step + "\tCtrl+Shift+Z";
        struct Step {
            const char* name;
            UINT command;  // 0: none, the state reached so far
            std::string chars;
            bool gone;         // no text left
            std::string undo;  // "": disabled "Can't Undo"
            std::string redo;  // "": disabled "Can't Redo"
            bool editing;
        };
        // Each row starts from the state the row before it left, so their order matters. For the
        // text that was there the characters run "Hiab", "Hi", "Hi", "Hiab", "Hiab", and after
        // editing "Hiab", "Hi", "Hiab". The repeated undo and redo must change nothing: while the
        // text is open they may not reach past the typing into the drawing's own steps.
        const Step steps[] = {
            {"typed", 0, typed, false, undoStep, "", true},
            {"typing undone", ID_EDIT_UNDO, before, false, "", redoStep, true},
            {"a second undo", ID_EDIT_UNDO, before, false, "", redoStep, true},
            {"typing redone", ID_EDIT_REDO, typed, false, undoStep, "", true},
            {"a second redo", ID_EDIT_REDO, typed, false, undoStep, "", true},
            {"editing ended", ID_TOOL_ARROW, typed, false, undoStep, "", false},
            {"step undone", ID_EDIT_UNDO, before, opening.made, "", redoStep, false},
            {"step redone", ID_EDIT_REDO, typed, false, undoStep, "", false},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            if (step.command != 0) m_view->SendMessage(WM_COMMAND, step.command, 0);
            // An ASSERT, since the branches below rely on this state to choose between reading the
            // editor and reading the shape.
            ASSERT_EQ(CViewParts::TextEditing(*m_view).IsActive(), step.editing);
            if (step.gone) {
                EXPECT_TRUE(Texts().empty());
            } else if (step.editing) {
                EXPECT_EQ(std::string(CViewParts::TextEditing(*m_view).GetEditor().GetText().GetString().GetString()),
                          step.chars);
            } else {
                // The texts are looked up afresh in each row, because an undo or redo of the
                // drawing may replace the shape objects.
                ASSERT_EQ(Texts().size(), 1u);
                EXPECT_EQ(Chars(*Texts()[0]), step.chars);
            }
            const CommandState undo = Item(&CUndoCommands::OnUpdateUndo);
            const CommandState redo = Item(&CUndoCommands::OnUpdateRedo);
            // An empty string in the table stands for a disabled item, so the wording and the
            // enabled state are checked from the same entry.
            EXPECT_EQ(undo.text, CString(!step.undo.empty() ? step.undo.c_str() : "Can't Undo\tCtrl+Z"));
            EXPECT_EQ(undo.enabled, !step.undo.empty());
            EXPECT_EQ(redo.text, CString(!step.redo.empty() ? step.redo.c_str() : "Can't Redo\tCtrl+Shift+Z"));
            EXPECT_EQ(redo.enabled, !step.redo.empty());
        }
    }
}

TEST_F(TextToolTest, ATextLeftEmptyIsDeletedWhenEditingEnds) {
    Click(m_press);
    ASSERT_EQ(Texts().size(), 1u);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
    EXPECT_TRUE(Texts().empty());
    // The deleted text must leave the selection too, or the selection would hold a pointer to a
    // shape that is gone.
    EXPECT_TRUE(Selected().empty());
}

TEST_F(TextToolTest, ADragMakesAFramedTextUnderCreationAndAPressInsideItKeepsEditing) {
    const POINT release = {m_press.x + 120, m_press.y + 60};
    // Move and release are queued in the order a real drag delivers them, before the press that
    // will consume them.
    Queue(WM_MOUSEMOVE, MK_LBUTTON, release);
    Queue(WM_LBUTTONUP, 0, release);
    Press(m_press);
    const std::vector<CVxText*> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0]->IsFramed());
    Type("abc def");
    // A press inside the frame moves the caret and editing goes on.
    Click({m_press.x + 6, m_press.y + 8});
    EXPECT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    // Typing "abc def" left the caret at 7, after the last character; a press near the frame's
    // left edge must bring it lower.
    EXPECT_LT(CViewParts::TextEditing(*m_view).GetEditor().GetCaret(), 7);
    // A press elsewhere commits the text, recorded as made, and starts a new one.
    Click({m_press.x + 20, m_press.y + 150});
    EXPECT_EQ(Chars(*texts[0]), "abc def");
    // One step, though a second text is now open: the new click has recorded nothing yet, and the
    // count covers just the finished text.
    ASSERT_EQ(History().GetCount(), 1);
    EXPECT_EQ(History().GetActionId(0), IDS_ACTION_CREATION);
    LongPoint corner;
    texts[0]->GetVertex(corner, 2);
    EXPECT_EQ(corner, DocPoint(release)) << "a framed text keeps its frame";
}

// Each undo step is named for what it undoes: a text typed after a reselection is taken back by
// "Undo Creation", not by the reselection's step; typing into a text that was there by "Undo
// Typing"; a text opened and left as it was adds no step.
TEST_F(TextToolTest, TheStepThatTakesBackTypedTextIsNamedForIt) {
    // Selecting a shape and then selecting none leaves a "Reselect" step, the one that must not be
    // mistaken for the step that takes back the typing.
    auto* box = new CVxRectangle;
    for (int i = 0; i < 4; ++i) box->SetVertex(i, LongRect(0, 0, 4 * kUnit, 4 * kUnit).GetCorner(i));
    box->UpdateExtent();
    m_doc.AddShape(box, nullptr);
    m_view->SelectShape(box, false);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_SELECT_NONE, 0);
    ASSERT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Reselect\tCtrl+Z"));
    // Two pixels inside the first click. The text's corner is placed left of and above that click,
    // so this point falls on the text and reopens it.
    const POINT inside = {m_press.x + 2, m_press.y + 2};
    // Choosing the arrow ends the editing; choosing the text tool again readies the next click.
    auto endTyping = [&] {
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_TEXT, 0);
    };
    Click(m_press);
    Type("Hi");
    endTyping();
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Undo Creation\tCtrl+Z"));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Reselect\tCtrl+Z"));
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Chars(*Texts()[0]), "Hi");

    // The position is noted after the redo, so that opening and closing the text untouched can be
    // shown to leave it unmoved.
    const int steps = History().GetIndex();
    Click(inside);
    ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    endTyping();
    EXPECT_EQ(History().GetIndex(), steps) << "a text left as it was";
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Undo Creation\tCtrl+Z"));

    Click(inside);
    CViewParts::TextEditing(*m_view).GetEditor().End();
    Type("!");
    endTyping();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Chars(*Texts()[0]), "Hi!");
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Undo Typing\tCtrl+Z"));
    // Takes back only the "!" typed in the second editing; the step beneath it is again the
    // creation of "Hi".
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Chars(*Texts()[0]), "Hi");
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Undo Creation\tCtrl+Z"));
}

// Before an edit of the selection the text being typed goes back into its shape, as the step that
// takes it back, and a pending pick ends.
TEST_F(TextToolTest, BeforeAnEditTheTypedTextIsWrittenBackAndAPickEnds) {
    CToolPrompts& prompts = m_view->GetToolPrompts();
    Click(m_press);
    Type("Hi");
    ASSERT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    prompts.EndTypingAndPick();
    EXPECT_FALSE(CViewParts::TextEditing(*m_view).IsActive());
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Chars(*Texts()[0]), "Hi");
    EXPECT_EQ(Item(&CUndoCommands::OnUpdateUndo).text, CString("Undo Creation\tCtrl+Z"));

    const int32_t snapMode = m_view->GetSnapper().GetSnapMode();
    // The pick gets a snap mode different from the current one (2 if that is 1, otherwise 1), so
    // the last check can tell a restored mode from one that never changed.
    prompts.EnterPickMode(kPickModeAlignPoint, IDS_PROMPT_REFERENCE_POINT, snapMode == 1 ? 2 : 1);
    prompts.EndTypingAndPick();
    EXPECT_EQ(prompts.GetPickMode(), kPickModeNone);
    EXPECT_EQ(m_view->GetSnapper().GetSnapMode(), snapMode);
}

TEST_F(TextToolTest, ARotatedTextIsEditedUprightAndGetsItsAngleBack) {
    auto* text = new CVxText(1);
    const LongPoint a = DocPoint(m_press);
    const LongPoint b{a.x + 80 * kUnit, a.y + 30 * kUnit};
    const int32_t angle = 30 * kUnit;
    const LongRect frame = LongRect::FromPoints(a, b);
    // The corners are stored already turned: each corner of the upright 80 by 30 frame is rotated
    // about a, and SetAngle then records the angle that goes with them.
    for (int i = 0; i < 4; ++i) text->SetVertex(i, RotatePoint(frame.GetCorner(i), angle, a));
    text->SetAngle(angle);
    text->GetText().AppendChar('x', CStyledTextStyle{0, m_doc.GetAttributes().m_text.font});
    text->UpdateExtent();
    m_doc.AddShape(text, nullptr);
    CViewParts::TextEditing(*m_view).Begin(text);
    EXPECT_EQ(text->GetAngle(), 0);
    // A text opened through Begin has its caret at the start, so "y" goes in before "x".
    Type("y");
    CViewParts::TextEditing(*m_view).End();
    EXPECT_EQ(text->GetAngle(), angle);
    EXPECT_EQ(Chars(*text), "yx");
}

}  // namespace
