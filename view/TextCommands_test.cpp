// The Text menu: formatting the selection, the document's text model or the edited text,
// Select All Text and Hide Text.
#include "view/KestraneView.h"

#include "annotation/VxDimStr.h"
#include "annotation/VxText.h"
#include "ui/testing/CommonDialogAnswers.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/CommandState.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/TestBoxShape.h"
#include "view/TextEditingSession.h"
#include "view/testing/CommandGroup.h"
#include "view/testing/ViewParts.h"

#include <string>

namespace {

// Sends the commands to the view as window messages, so that the tests pass through the message
// routing as well as the handlers.
class TextCommandTest : public DrawingViewTest {
protected:
    // SendMessage returns once the command has been handled, so a test can check the result on the
    // next line.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    CVxText* AddText(const std::string& chars) {
        auto* text = new CVxText;
        // Each character gets the same zeroed style. The new text is added to the active layer but
        // not selected.
        CStyledTextStyle style{};
        for (char c : chars) text->GetText().AppendChar(static_cast<uint8_t>(c), style);
        text->UpdateExtent();
        Layer().AddShape(text);
        return text;
    }
    // The action id of the newest step. The history must not be empty, as the index would then be
    // -1.
    int LastAction() {
        const CUndoHistory& history = History();
        return history.GetActionId(history.GetCount() - 1);
    }
};

TEST_F(TextCommandTest, JustificationWithNothingSelectedChangesTheModelForNewText) {
    Command(ID_TEXT_CENTER);
    EXPECT_EQ(m_doc.GetAttributes().m_text.hJustify, 1);
    // A step is recorded even though no shape changed: the document's model is part of what Undo
    // restores.
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 29);
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_CENTER).check, 1);
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_LEFT).check, 0);
}

TEST_F(TextCommandTest, ACaseChangeWhileEditingWithNothingSelectedChangesTheWholeText) {
    CVxText* text = AddText("abc");
    m_view->SelectShape(text, false);
    CViewParts::TextEditing(*m_view).Begin(text);
    // Start, end and caret are all 1, so no character is selected and the case change has to reach
    // all three.
    CViewParts::TextEditing(*m_view).GetEditor().SetSelection(1, 1, 1);
    EXPECT_TRUE(QueryCommand(m_view, ID_TEXT_UPPERCASE).enabled);
    Command(ID_TEXT_UPPERCASE);
    EXPECT_STREQ(CViewParts::TextEditing(*m_view).GetEditor().GetText().GetString(), "ABC");
}

TEST_F(TextCommandTest, SelectAllAndSelectNoneWhileEditingActOnTheEditedText) {
    CVxText* text = AddText("abcd");
    // A second text, left unselected, so that selecting all shapes by mistake would show in the
    // last check.
    AddText("xy");
    m_view->SelectShape(text, false);
    CViewParts::TextEditing(*m_view).Begin(text);
    CInplaceEdit& editor = CViewParts::TextEditing(*m_view).GetEditor();
    editor.SetSelection(1, 1, 1);
    Command(ID_EDIT_SELECT_ALL);
    int start = -1;
    int end = -1;
    editor.GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 4);
    // Selects the characters from 1 to 3 with the caret at the end. Select None has to close the
    // range at the caret, not at its start.
    editor.SetSelection(1, 3, 3);
    Command(ID_EDIT_SELECT_NONE);
    editor.GetSelection(start, end);
    EXPECT_EQ(start, 3);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(editor.GetCaret(), 3);
    // The shapes' selection stays as it was and the text is still being edited.
    EXPECT_TRUE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{text}));
}

TEST_F(TextCommandTest, HideTextWhileEditingCommitsAndDeselectsEveryText) {
    CVxText* edited = AddText("abc");
    CVxText* other = AddText("de");
    // A shape that is not a text, to show that hiding takes only texts out of the selection.
    auto* box = new CTestBoxShape(LongRect(0, 0, 0x100000, 0x100000));
    Layer().AddShape(box);
    m_view->SelectShape(edited, false);
    m_view->SelectShape(other, true);
    m_view->SelectShape(box, true);
    CViewParts::TextEditing(*m_view).Begin(edited);
    Command(ID_TEXT_HIDE);
    EXPECT_FALSE(CViewParts::TextEditing(*m_view).IsActive());
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{box}));
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_HIDE).check, 1);
    // The command is greyed because texts are hidden, although the layer still holds two.
    EXPECT_FALSE(QueryCommand(m_view, ID_TEXT_SELECT_ALL).enabled);
}

TEST_F(TextCommandTest, SelectAllTextTakesTheDimensionTextsOfTextsToo) {
    CVxText* text = AddText("abc");
    auto* dimText = new CVxDimStr(1, text);
    Layer().AddShape(dimText);
    // The handler reaches the dimension text through this link, and it must appear only once,
    // right after its owner.
    text->SetDimStr(dimText);
    Layer().AddShape(new CTestBoxShape(LongRect(0, 0, 0x100000, 0x100000)));
    Command(ID_TEXT_SELECT_ALL);
    EXPECT_EQ(Selected(), (std::vector<CVxShape*>{text, dimText}));
}

TEST_F(TextCommandTest, AFontChangeUndoesOnItsOwn) {
    // An earlier step for Undo to leave alone: it sets hJustify to 2, which must still be there at
    // the end.
    Command(ID_TEXT_RIGHT);
    // A face the machine has, other than the one the text has now.
    const std::string before = m_doc.GetAttributes().m_text.font.lfFaceName;
    std::string face;
    // Must exist before the command is sent, because the modal dialog is answered while Command is
    // still running. The lambda fills face, which the checks below use.
    DialogAnswerer answer([&](HWND dlg) {
        face = OtherFontFace(dlg, before);
        AnswerFontDialog(dlg, face, 0);
    });
    Command(ID_TEXT_FONT);
    EXPECT_EQ(answer.m_shown, 1);
    // An empty name means no other face was found, and the comparisons below would then prove
    // nothing.
    ASSERT_FALSE(face.empty());
    EXPECT_EQ(m_doc.GetAttributes().m_text.font.lfFaceName, face);
    EXPECT_EQ(LastAction(), IDS_ACTION_RESELECT + 25);
    UndoSteps().Undo();
    EXPECT_NE(m_doc.GetAttributes().m_text.font.lfFaceName, face);
    EXPECT_EQ(m_doc.GetAttributes().m_text.hJustify, 2);
}

}  // namespace
