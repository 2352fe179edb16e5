// Two drawing views on one drawing record into one undo history: the history is the drawing's,
// joined by each view at its first showing and kept when a view goes; a step's selection goes
// back to the view that recorded it; the text being typed in any view is a step of its own before
// another view's Undo or Redo runs.
#include "view/KestraneView.h"

#include "annotation/VxText.h"
#include "shapes/StyledText.h"
#include "view/TextEditingSession.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewParts.h"

#include <string>
#include <vector>

namespace {

class TwoViewsTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        ASSERT_TRUE(m_secondHost.CreateEx(0, nullptr, "second host", WS_OVERLAPPEDWINDOW, 400, 0, 400, 400, nullptr,
                                          nullptr));
        m_second = CreateViewOnHost(m_doc, m_secondHost, WS_CHILD | WS_VISIBLE);
        ASSERT_NE(m_second, nullptr);
        m_second->OnInitialUpdate();
    }
    void TearDown() override {
        if (m_secondHost.GetSafeHwnd() != nullptr) m_secondHost.DestroyWindow();
        DrawingViewTest::TearDown();
    }
    static CUndoSteps& StepsOf(CKestraneView& view) { return view.GetEditingContext().GetUndoSteps(); }
    CVxText* AddText(const char* text) {
        auto* shape = new CVxText(1);
        const LongRect box(10 << 16, 10 << 16, 80 << 16, 40 << 16);
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, box.GetCorner(i));
        shape->SetTextAttr(m_doc.GetAttributes().m_text);
        const CStyledTextStyle style{};
        for (const char* c = text; *c != '\0'; ++c) shape->GetText().AppendChar(*c, style);
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    // The one text of the layer.
    std::string Text() {
        for (CVxShape* shape : Shapes()) {
            if (auto* text = dynamic_cast<CVxText*>(shape)) return text->GetText().GetString().GetString();
        }
        return "(none)";
    }

    CWnd m_secondHost;
    CKestraneView* m_second = nullptr;
};

TEST_F(TwoViewsTest, TheViewsOfADrawingRecordIntoOneHistoryThatOutlivesEachOfThem) {
    EXPECT_EQ(&StepsOf(*m_view).GetHistory(), &StepsOf(*m_second).GetHistory());
    StepsOf(*m_view).Push(IDS_ACTION_CREATION);
    StepsOf(*m_second).Push(IDS_ACTION_DELETE);
    EXPECT_EQ(StepsOf(*m_view).GetHistory().GetCount(), 2);
    const CUndoHistory* history = &StepsOf(*m_second).GetHistory();

    // A view shown later joins the same history; closing the first keeps it.
    CWnd thirdHost;
    ASSERT_TRUE(thirdHost.CreateEx(0, nullptr, "third host", WS_OVERLAPPEDWINDOW, 0, 400, 300, 300, nullptr, nullptr));
    CKestraneView* third = CreateViewOnHost(m_doc, thirdHost, WS_CHILD | WS_VISIBLE);
    ASSERT_NE(third, nullptr);
    third->OnInitialUpdate();
    EXPECT_EQ(&StepsOf(*third).GetHistory(), history);
    EXPECT_EQ(history->GetCount(), 2);
    m_host.DestroyWindow();
    thirdHost.DestroyWindow();
    EXPECT_EQ(&StepsOf(*m_second).GetHistory(), history);
    EXPECT_EQ(history->GetCount(), 2);
    EXPECT_EQ(history->GetWindows(), std::vector<CUndoSteps*>{&StepsOf(*m_second)});
}

// The step's snapshot holds the selection of the view that recorded it: an undo in the other view
// gives it back to the recording view, not to the one that undoes.
TEST_F(TwoViewsTest, AnUndoInAnotherViewGivesTheSelectionBackToTheViewThatRecorded) {
    AddFilledBox(10, 10, 40, 40);
    CVxShape* pressed = AddFilledBox(50, 10, 90, 40);
    m_second->SelectShape(pressed, false);
    StepsOf(*m_second).Push(IDS_ACTION_DELETE);
    m_second->DeselectAll();
    m_doc.RemoveShape(pressed);

    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    ASSERT_EQ(Layer().GetShapes().GetCount(), 2);
    ASSERT_EQ(m_second->GetSelection().GetCount(), 1);
    EXPECT_EQ(m_second->GetSelection().GetHead(), Layer().GetShapes().GetHead());
    EXPECT_TRUE(m_view->GetSelection().IsEmpty());
}

// A text open in the second view when the first undoes: the typing ends and is a step of its own,
// which is what the undo takes back (the first view's step before it stays); a redo in the first
// view brings it back. Typing again in the second view and undoing in the first takes back only
// the new typing.
TEST_F(TwoViewsTest, TextTypedInTheOtherViewIsItsOwnStepBeforeAnUndo) {
    CVxText* text = AddText("ab");
    StepsOf(*m_view).Push(IDS_ACTION_RESELECT);
    m_second->SelectShape(text, false);
    for (char c : {'c', 'd'}) m_second->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
    ASSERT_TRUE(CViewParts::TextEditing(*m_second).IsActive());

    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_FALSE(CViewParts::TextEditing(*m_second).IsActive());
    EXPECT_EQ(Text(), "ab");
    const CUndoHistory& history = StepsOf(*m_view).GetHistory();
    ASSERT_EQ(history.GetIndex(), 1);
    EXPECT_EQ(history.GetActionId(0), IDS_ACTION_RESELECT);
    EXPECT_EQ(history.GetActionId(1), IDS_ACTION_TYPING);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(Text(), "abcd");

    m_second->SelectShape(Shapes().front(), false);
    m_second->SendMessage(WM_CHAR, static_cast<WPARAM>('e'), 1);
    ASSERT_TRUE(CViewParts::TextEditing(*m_second).IsActive());
    m_view->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_FALSE(CViewParts::TextEditing(*m_second).IsActive());
    EXPECT_EQ(Text(), "abcd");
    m_view->SendMessage(WM_COMMAND, ID_EDIT_REDO, 0);
    EXPECT_EQ(Text(), "abcde");
}

}  // namespace
