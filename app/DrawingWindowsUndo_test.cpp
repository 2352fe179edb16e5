// One drawing in several windows (Window > New Window) has one undo history: Undo in any window
// takes back the drawing's last edit, whichever window made it, and every window's Edit menu names
// it; the window that made an edit gets its selection back when the edit is undone or redone; a
// text being typed in one window is a step of its own before another window undoes; and the
// history stays with the drawing when a window closes. Driven as the user goes: clicks on the
// shapes, the menu commands through the main frame to the active window, the Edit menu's items
// as the menu reads them when it opens.
#include "annotation/VxText.h"
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/StyledText.h"
#include "shapes/VxRectangle.h"
#include "view/KestraneView.h"
#include "view/testing/ViewParts.h"
#include "view/TextEditingSession.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DrawingWindowsUndoTest : public RunningAppTest {
protected:
    // The left edges of the boxes, in whole drawing units.
    static constexpr int kA = 20;
    static constexpr int kB = 100;
    static constexpr int kC = 180;
    static constexpr int kText = 260;
    static constexpr int kSide = 40;
    static constexpr char kCantUndo[] = "Can't Undo\tCtrl+Z (disabled)";
    static constexpr char kCantRedo[] = "Can't Redo\tCtrl+Shift+Z (disabled)";

    void SetUp() override {
        RunningAppTest::SetUp();
        m_closeDocumentsFirst = true;
        m_first = ActiveView();
        ASSERT_NE(m_first, nullptr);
        m_doc = m_first->GetDocument();
        ASSERT_NE(m_doc, nullptr);
        for (int left : {kA, kB, kC}) AddBox(left);
    }

    CKestraneView* ActiveView() const {
        CFrameWnd* pChild = Frame()->GetActiveFrame();
        return pChild != nullptr && pChild != Frame() ? dynamic_cast<CKestraneView*>(pChild->GetActiveView()) : nullptr;
    }
    // Window > New Window on the active window's drawing: the new window.
    CKestraneView* NewWindow() {
        Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
        CKestraneView* view = ActiveView();
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            EXPECT_EQ(view->GetDocument(), m_doc);
        }
        return view;
    }
    void Activate(CKestraneView* view) { Frame()->MDIActivate(view->GetParentFrame()); }
    // A menu command chosen in a window: the window comes to the front, the main frame routes it.
    void Command(CKestraneView* view, UINT id) {
        Activate(view);
        Frame()->SendMessage(WM_COMMAND, id, 0);
    }
    void CloseWindow(CKestraneView* view) { view->GetParentFrame()->SendMessage(WM_CLOSE); }

    // An item of the Edit menu as a window shows it: its text, and whether it is enabled.
    std::string EditItem(CKestraneView* view, UINT id) {
        Activate(view);
        const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
        EXPECT_NE(hBar, nullptr);
        Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            const HMENU hPopup = ::GetSubMenu(hBar, i);
            if (hPopup == nullptr || ::GetMenuState(hPopup, id, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
            Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), i);
            char text[128] = {};
            ::GetMenuStringA(hPopup, id, text, sizeof(text), MF_BYCOMMAND);
            const bool grayed = (::GetMenuState(hPopup, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
            return std::string(text) + (grayed ? " (disabled)" : "");
        }
        ADD_FAILURE() << "no Edit menu";
        return {};
    }
    // Both items, as one line.
    std::string UndoRedo(CKestraneView* view) { return EditItem(view, ID_EDIT_UNDO) + " | " + EditItem(view, ID_EDIT_REDO); }

    CLayer& Layer() { return *m_doc->GetActiveLayer(); }
    static LongRect Box(int left) { return LongRect(left << 16, 20 << 16, (left + kSide) << 16, 60 << 16); }
    void AddBox(int left) {
        auto* rect = new CVxRectangle(1);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, Box(left).GetCorner(i));
        rect->SetFill(FillModel(1, 0x1000000));
        rect->UpdateExtent();
        Layer().AddShape(rect);
    }
    CVxText* AddText(const char* text) {
        auto* shape = new CVxText(1);
        for (int i = 0; i < 4; ++i) shape->SetVertex(i, Box(kText).GetCorner(i));
        shape->SetTextAttr(m_doc->GetAttributes().m_text);
        const CStyledTextStyle style{};
        for (const char* c = text; *c != '\0'; ++c) shape->GetText().AppendChar(*c, style);
        shape->UpdateExtent();
        Layer().AddShape(shape);
        return shape;
    }
    // The top-level shape whose extent starts at a left edge, null when none does.
    CVxShape* ShapeAt(int left) {
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = Layer().GetShapes().GetNext(pos);
            if (shape->GetExtent()->left == (left << 16)) return shape;
        }
        return nullptr;
    }
    // The drawing as the left edges of its shapes, in whole units, left to right.
    std::vector<int> Drawing() {
        std::vector<int> lefts;
        for (POSITION pos = Layer().GetShapes().GetHeadPosition(); pos != nullptr;)
            lefts.push_back(Layer().GetShapes().GetNext(pos)->GetExtent()->left >> 16);
        std::sort(lefts.begin(), lefts.end());
        return lefts;
    }
    // A window's selection as the left edges of its shapes, in the order they were selected.
    static std::vector<int> Selection(CKestraneView* view) {
        std::vector<int> lefts;
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos != nullptr;)
            lefts.push_back(view->GetSelection().GetNext(pos)->GetExtent()->left >> 16);
        return lefts;
    }
    // A click with the arrow tool in the middle of the box at a left edge, in a window.
    void Click(CKestraneView* view, int left) {
        Activate(view);
        const LongRect box = Box(left);
        POINT device;
        view->GetMapper().DocToDevicePoint(&device, LongPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        CPoint scroll;
        view->GetScrollOffset(scroll);
        const POINT client{device.x - scroll.x, device.y - scroll.y};
        POINT screen = client;
        view->ClientToScreen(&screen);
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        ASSERT_TRUE(view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y)));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
        DrainThreadMessages();
    }
    // Clicks the box and chooses a command in the window.
    void ClickAndChoose(CKestraneView* view, int left, UINT id) {
        Click(view, left);
        ASSERT_EQ(Selection(view), std::vector<int>{left});
        Command(view, id);
    }
    // The left edge of the one shape that is not at A, B, C or the text: the copy Duplicate made.
    int CopyLeft() {
        for (int left : Drawing()) {
            if (left != kA && left != kB && left != kC && left != kText) return left;
        }
        ADD_FAILURE() << "no copy";
        return 0;
    }

    CKestraneDoc* m_doc = nullptr;
    CKestraneView* m_first = nullptr;
};

// Window 1 clears a shape, window 2 duplicates another, window 1 undoes: what is taken back is
// window 2's Duplicate, the last edit of the drawing, and the shape window 1 cleared stays cleared
// (a history of its own would read back a drawing older than window 2's work). Redo brings the
// copy back, and a new edit after it keeps the copy: undoing three times then gives back
// everything, from either window.
TEST_F(DrawingWindowsUndoTest, UndoInOneWindowTakesBackTheLastEditOfTheDrawingWhicheverWindowMadeIt) {
    CKestraneView* second = NewWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kA, ID_EDIT_CLEAR));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(second, kB, ID_EDIT_DUPLICATE));
    const int copy = CopyLeft();
    ASSERT_EQ(Drawing(), (std::vector<int>{kB, copy, kC}));
    for (CKestraneView* view : {m_first, second}) {
        EXPECT_EQ(UndoRedo(view), "Undo Duplicate\tCtrl+Z | " + std::string(kCantRedo));
    }

    Command(m_first, ID_EDIT_UNDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kB, kC}));
    // Window 2 made the Duplicate: its selection is the one it had before.
    EXPECT_EQ(Selection(second), std::vector<int>{kB});
    for (CKestraneView* view : {m_first, second}) {
        EXPECT_EQ(UndoRedo(view), "Undo Delete\tCtrl+Z | Redo Duplicate\tCtrl+Shift+Z");
    }

    Command(m_first, ID_EDIT_REDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kB, copy, kC}));
    // Window 1 undid from the top, so the present it redoes to holds its own selection; window 2
    // keeps the shape it selects, which is still there.
    EXPECT_TRUE(Selection(m_first).empty());
    EXPECT_EQ(Selection(second), std::vector<int>{kB});
    EXPECT_EQ(UndoRedo(second), "Undo Duplicate\tCtrl+Z | " + std::string(kCantRedo));

    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kC, ID_EDIT_CLEAR));
    EXPECT_EQ(Drawing(), (std::vector<int>{kB, copy}));
    for (CKestraneView* view : {m_first, second}) {
        EXPECT_EQ(UndoRedo(view), "Undo Delete\tCtrl+Z | " + std::string(kCantRedo));
    }

    const std::vector<int> undone[] = {{kB, copy, kC}, {kB, kC}, {kA, kB, kC}};
    for (const std::vector<int>& drawing : undone) {
        Command(second, ID_EDIT_UNDO);
        EXPECT_EQ(Drawing(), drawing);
    }
    EXPECT_EQ(EditItem(m_first, ID_EDIT_UNDO), kCantUndo);
    // Window 1 recorded the first Clear with A selected.
    EXPECT_EQ(Selection(m_first), std::vector<int>{kA});
    for (int i = 0; i < 3; ++i) Command(m_first, ID_EDIT_REDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kB, copy}));
}

// Edits made in two windows, undone and redone from the windows in turn: after each step the
// drawing, and the Undo and Redo items of both windows' Edit menus, which always agree.
TEST_F(DrawingWindowsUndoTest, UndoAndRedoFromAlternateWindowsWalkOneHistory) {
    CKestraneView* second = NewWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kA, ID_EDIT_CLEAR));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(second, kB, ID_EDIT_CLEAR));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kC, ID_EDIT_DUPLICATE));
    const int copy = CopyLeft();

    struct Step {
        const char* name;
        bool inSecond;
        UINT command;
        std::vector<int> drawing;
        const char* items;
    };
    const Step steps[] = {
        {"window 2 undoes window 1's Duplicate", true, ID_EDIT_UNDO, {kC},
         "Undo Delete\tCtrl+Z | Redo Duplicate\tCtrl+Shift+Z"},
        {"window 1 undoes window 2's Clear", false, ID_EDIT_UNDO, {kB, kC},
         "Undo Delete\tCtrl+Z | Redo Delete\tCtrl+Shift+Z"},
        {"window 2 undoes window 1's Clear", true, ID_EDIT_UNDO, {kA, kB, kC},
         "Can't Undo\tCtrl+Z (disabled) | Redo Delete\tCtrl+Shift+Z"},
        {"window 1 has nothing left to undo", false, ID_EDIT_UNDO, {kA, kB, kC},
         "Can't Undo\tCtrl+Z (disabled) | Redo Delete\tCtrl+Shift+Z"},
        {"window 1 redoes its Clear", false, ID_EDIT_REDO, {kB, kC},
         "Undo Delete\tCtrl+Z | Redo Delete\tCtrl+Shift+Z"},
        {"window 2 redoes its Clear", true, ID_EDIT_REDO, {kC},
         "Undo Delete\tCtrl+Z | Redo Duplicate\tCtrl+Shift+Z"},
        {"window 1 redoes its Duplicate", false, ID_EDIT_REDO, {kC, copy},
         "Undo Duplicate\tCtrl+Z | Can't Redo\tCtrl+Shift+Z (disabled)"},
        {"window 2 has nothing left to redo", true, ID_EDIT_REDO, {kC, copy},
         "Undo Duplicate\tCtrl+Z | Can't Redo\tCtrl+Shift+Z (disabled)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Command(step.inSecond ? second : m_first, step.command);
        std::vector<int> drawing = step.drawing;
        std::sort(drawing.begin(), drawing.end());
        EXPECT_EQ(Drawing(), drawing);
        for (CKestraneView* view : {m_first, second}) EXPECT_EQ(UndoRedo(view), step.items);
    }
}

// Closing the window that made edits keeps them in the drawing's history: the window left undoes
// them too (the selection they were made with goes to no window), and redoes them.
TEST_F(DrawingWindowsUndoTest, ClosingAWindowKeepsItsStepsForTheWindowsLeft) {
    CKestraneView* second = NewWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kA, ID_EDIT_CLEAR));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kB, ID_EDIT_CLEAR));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(second, kC, ID_EDIT_DUPLICATE));
    const int copy = CopyLeft();
    CloseWindow(m_first);
    DrainThreadMessages();
    ASSERT_EQ(ActiveView(), second);
    ASSERT_EQ(m_doc->GetLayerCount(), 1) << "the drawing stays open";

    const struct {
        std::vector<int> drawing;
        const char* items;
    } undone[] = {
        {{kC}, "Undo Delete\tCtrl+Z | Redo Duplicate\tCtrl+Shift+Z"},
        {{kB, kC}, "Undo Delete\tCtrl+Z | Redo Delete\tCtrl+Shift+Z"},
        {{kA, kB, kC}, "Can't Undo\tCtrl+Z (disabled) | Redo Delete\tCtrl+Shift+Z"},
    };
    EXPECT_EQ(UndoRedo(second), "Undo Duplicate\tCtrl+Z | " + std::string(kCantRedo));
    for (const auto& step : undone) {
        Command(second, ID_EDIT_UNDO);
        EXPECT_EQ(Drawing(), step.drawing);
        EXPECT_EQ(UndoRedo(second), step.items);
    }
    for (int i = 0; i < 3; ++i) Command(second, ID_EDIT_REDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kC, copy}));
}

// A text typed in window 2 is a step of its own when window 1 undoes: window 1's menu names it,
// Undo takes back only the typing (window 1's earlier Clear stays), Redo brings the typing back.
TEST_F(DrawingWindowsUndoTest, TextTypedInOneWindowIsItsOwnStepWhenAnotherUndoes) {
    AddText("ab");
    CKestraneView* second = NewWindow();
    ASSERT_NE(second, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(m_first, kA, ID_EDIT_CLEAR));
    Click(second, kText);
    for (char c : {'c', 'd'}) second->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
    ASSERT_TRUE(CViewParts::TextEditing(*second).IsActive());

    EXPECT_EQ(UndoRedo(m_first), "Undo Typing\tCtrl+Z | " + std::string(kCantRedo));
    auto text = [this] {
        auto* shape = dynamic_cast<CVxText*>(ShapeAt(kText));
        return shape != nullptr ? std::string(shape->GetText().GetString().GetString()) : std::string("(none)");
    };
    const std::string typed = text();
    ASSERT_EQ(typed.size(), 4u);
    Command(m_first, ID_EDIT_UNDO);
    EXPECT_EQ(text(), "ab");
    EXPECT_EQ(Drawing(), (std::vector<int>{kB, kC, kText}));
    EXPECT_EQ(UndoRedo(m_first), "Undo Delete\tCtrl+Z | Redo Typing\tCtrl+Shift+Z");
    Command(m_first, ID_EDIT_REDO);
    EXPECT_EQ(text(), typed);
}

// Three windows, each with a shape selected. Window 2 clears its shape and window 3 undoes: the
// shape comes back selected in window 2, which made the edit, while windows 1 and 3 keep what they
// selected. Window 1 then redoes the Clear: window 3's present goes back to window 3.
TEST_F(DrawingWindowsUndoTest, TheWindowThatMadeAnEditGetsItsSelectionBackAmongThree) {
    CKestraneView* second = NewWindow();
    ASSERT_NE(second, nullptr);
    CKestraneView* third = NewWindow();
    ASSERT_NE(third, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(m_first, kA));
    ASSERT_NO_FATAL_FAILURE(Click(third, kC));
    ASSERT_NO_FATAL_FAILURE(ClickAndChoose(second, kB, ID_EDIT_CLEAR));
    ASSERT_EQ(Drawing(), (std::vector<int>{kA, kC}));
    for (CKestraneView* view : {m_first, second, third}) {
        EXPECT_EQ(UndoRedo(view), "Undo Delete\tCtrl+Z | " + std::string(kCantRedo));
    }

    Command(third, ID_EDIT_UNDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kA, kB, kC}));
    EXPECT_EQ(Selection(second), std::vector<int>{kB});
    EXPECT_EQ(Selection(m_first), std::vector<int>{kA});
    EXPECT_EQ(Selection(third), std::vector<int>{kC});
    for (CKestraneView* view : {m_first, second, third}) {
        EXPECT_EQ(UndoRedo(view), std::string(kCantUndo) + " | Redo Delete\tCtrl+Shift+Z");
    }
    Command(m_first, ID_EDIT_REDO);
    EXPECT_EQ(Drawing(), (std::vector<int>{kA, kC}));
    EXPECT_EQ(Selection(m_first), std::vector<int>{kA});
    EXPECT_EQ(Selection(third), std::vector<int>{kC});
    EXPECT_TRUE(Selection(second).empty());
    EXPECT_EQ(UndoRedo(third), "Undo Delete\tCtrl+Z | " + std::string(kCantRedo));
}

}  // namespace
