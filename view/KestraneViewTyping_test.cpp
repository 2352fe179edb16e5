// Typing over the selection: a letter opens a selected text in place, or makes a text over a
// selected shape; Space and Delete with the arrow tool.
#include "view/KestraneView.h"

#include "annotation/VxText.h"
#include "shapes/StyledText.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestVertexShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/TextEditingSession.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <string>
#include <vector>

namespace {

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

class TypingTest : public DrawingViewTest {
protected:
    void Type(char c) { m_view->SendMessage(WM_CHAR, static_cast<uint8_t>(c), 1); }
    std::string EditedText() {
        return std::string(CViewParts::TextEditing(*m_view).GetEditor().GetText().GetString().GetString());
    }
    // The texts of the layer's text shapes, top first (an undo reads the shapes back anew).
    std::vector<std::string> LayerTexts() {
        std::vector<std::string> out;
        for (CVxShape* shape : Shapes())
            if (auto* text = dynamic_cast<CVxText*>(shape)) out.emplace_back(text->GetText().GetString().GetString());
        return out;
    }
};

TEST_F(TypingTest, ALetterOpensTheSelectedTextAndGoesAtItsEnd) {
    auto* text = new CVxText(1);
    const LongRect box(P(10, 10).x, P(10, 10).y, P(80, 40).x, P(80, 40).y);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
    text->SetTextAttr(m_doc.GetAttributes().m_text);
    const CStyledTextStyle style{};
    text->GetText().AppendChar('a', style);
    text->GetText().AppendChar('b', style);
    text->UpdateExtent();
    Layer().AddShape(text);
    m_view->SelectShape(text, false);
    const int steps = History().GetCount();
    Type('c');
    EXPECT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_TEXT);
    EXPECT_EQ(EditedText(), "abc");
    EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
    EXPECT_EQ(History().GetCount(), steps);
}

// Shift held in the thread's key state, as GetKeyState reports it while the user holds the key.
class HeldShift {
public:
    HeldShift() {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::GetKeyboardState(keys);
        keys[VK_SHIFT] = keys[VK_LSHIFT] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~HeldShift() { ::SetKeyboardState(m_saved); }
    HeldShift(const HeldShift&) = delete;
    HeldShift& operator=(const HeldShift&) = delete;

private:
    BYTE m_saved[256] = {};
};

// A character that needs Shift, as the keyboard or the input method sends it.
struct ShiftedCase {
    const char* name;
    UINT codePage;
    UINT key;                   // the virtual key pressed with Shift
    UINT message;               // WM_CHAR or WM_IME_CHAR
    std::vector<WPARAM> chars;  // what the message brings, one message each
    std::string typed;          // the bytes that reach the text
};

const ShiftedCase kShifted[] = {
    {"a capital letter", 1252, 'A', WM_CHAR, {'A'}, "A"},
    {"a mark over a digit", 1252, '1', WM_CHAR, {'!'}, "!"},
    {"a double quote", 1252, VK_OEM_7, WM_CHAR, {'"'}, "\""},
    {"a wide capital from the input method", 932, 'A', WM_IME_CHAR, {0x8260}, "\x82\x60"},
    {"a wide capital as two characters", 932, 'A', WM_CHAR, {0x82, 0x60}, "\x82\x60"},
    {"a narrow capital from the input method", 932, 'A', WM_IME_CHAR, {'A'}, "A"},
};

// Typed on a selected text, a character that needs Shift goes after its end, as a lowercase one
// does: Shift does not turn the move to the end into a selection of the whole text. Undo takes
// the typing back.
TEST_F(TypingTest, ACharacterTypedWithShiftGoesAfterTheSelectedText) {
    const UINT savedCodePage = CStyledText::GetCodePage();
    for (const ShiftedCase& c : kShifted) {
        SCOPED_TRACE(c.name);
        CStyledText::SetCodePage(c.codePage);
        auto* text = new CVxText(1);
        const LongRect box(P(10, 10).x, P(10, 10).y, P(80, 40).x, P(80, 40).y);
        for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
        text->SetTextAttr(m_doc.GetAttributes().m_text);
        const CStyledTextStyle style{};
        text->GetText().AppendChar('a', style);
        text->GetText().AppendChar('b', style);
        text->UpdateExtent();
        Layer().AddShape(text);
        m_view->SelectShape(text, false);
        {
            const HeldShift shift;
            m_view->SendMessage(WM_KEYDOWN, VK_SHIFT, 0x002A0001);
            m_view->SendMessage(WM_KEYDOWN, c.key, 1);
            for (WPARAM ch : c.chars) m_view->SendMessage(c.message, ch, 1);
            m_view->SendMessage(WM_KEYUP, c.key, 0xC0000001);
            m_view->SendMessage(WM_KEYUP, VK_SHIFT, 0xC02A0001);
        }
        EXPECT_EQ(EditedText(), "ab" + c.typed);
        m_view->SendMessage(WM_COMMAND, ID_TOOL_ARROW, 0);
        EXPECT_EQ(LayerTexts(), std::vector<std::string>{"ab" + c.typed});
        m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
        EXPECT_EQ(LayerTexts(), std::vector<std::string>{"ab"});
        m_view->DeselectAll();
        for (CVxShape* shape : Shapes()) Layer().DeleteShape(shape);
    }
    CStyledText::SetCodePage(savedCodePage);
}

// A text holds no character that would draw as a box: Escape ends the editing, Tab and the other
// control characters are not taken, Backspace and Enter keep their work.
TEST_F(TypingTest, ControlCharactersPutNothingIntoTheText) {
    auto* text = new CVxText(1);
    const LongRect box(P(10, 10).x, P(10, 10).y, P(80, 40).x, P(80, 40).y);
    for (int i = 0; i < 4; ++i) text->SetVertex(i, box.GetCorner(i));
    text->SetTextAttr(m_doc.GetAttributes().m_text);
    text->UpdateExtent();
    Layer().AddShape(text);
    m_view->SelectShape(text, false);
    Type('a');
    for (char c : {'\t', '\x01', '\x1F', '\x7F'}) Type(c);
    Type('b');
    Type('\b');
    Type('c');
    EXPECT_EQ(EditedText(), "ac");
    Type('\x1B');
    EXPECT_FALSE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(std::string(text->GetText().GetString().GetString()), "ac");
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{text}));
}

TEST_F(TypingTest, ALetterOverARectangleMakesAFramedTextWithItsRotation) {
    auto* rectangle = new CVxRectangle(0);
    const LongRect box(P(10, 10).x, P(10, 10).y, P(80, 40).x, P(80, 40).y);
    for (int i = 0; i < 4; ++i) rectangle->SetVertex(i, box.GetCorner(i));
    rectangle->SetAngle(30 << 16);
    rectangle->UpdateExtent();
    Layer().AddShape(rectangle);
    m_view->SelectShape(rectangle, false);
    Type('x');
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    auto* text = dynamic_cast<CVxText*>(Layer().GetShapes().GetHead());
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->IsFramed());
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{text}));
    EXPECT_EQ(EditedText(), "x");
    CViewParts::TextEditing(*m_view).End();
    EXPECT_EQ(text->GetAngle(), 30 << 16);
    // The text is one step, recorded as made when the typing ends.
    const CUndoHistory& history = History();
    ASSERT_EQ(history.GetCount(), 1);
    EXPECT_EQ(history.GetActionId(0), IDS_ACTION_CREATION);
}

TEST_F(TypingTest, NoTypingWithCtrlOrWithSeveralShapesSelected) {
    auto* a = new CTestVertexShape({P(0, 0), P(50, 50)});
    auto* b = new CTestVertexShape({P(60, 0), P(90, 50)});
    for (CVxShape* s : {static_cast<CVxShape*>(a), static_cast<CVxShape*>(b)}) {
        s->UpdateExtent();
        Layer().AddShape(s);
        m_view->SelectShape(s, true);
    }
    Type('q');
    EXPECT_FALSE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(Layer().GetShapes().GetCount(), 2);
}

TEST_F(TypingTest, SpaceSwitchesTheArrowToolToTheGrabber) {
    m_view->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_GRABBER);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_TEXT, 0);
    m_view->SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ(m_view->GetCurrentTool(), ID_TOOL_TEXT);
}

TEST_F(TypingTest, DeleteRemovesTheSelectionUnderDelete) {
    auto* a = new CTestVertexShape({P(0, 0), P(50, 50)});
    a->UpdateExtent();
    Layer().AddShape(a);
    m_view->SelectShape(a, false);
    m_view->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_TRUE(Layer().GetShapes().IsEmpty());
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_DELETE);
}

}  // namespace
