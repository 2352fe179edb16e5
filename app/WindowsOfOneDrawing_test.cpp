// One drawing in two windows (Window > New Window), each edited through its own menus and keys:
// whatever an edit in one window takes out of the drawing (deleted, gathered into a group,
// replaced, read back by Undo, Redo or Revert), the other window lets go of, and it keeps the
// shapes it held that are still there. Its own commands then act on what it selects and nothing
// else, however the freed shapes' memory is used again.
#include "annotation/VxText.h"
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/VxRectangle.h"
#include "view/CoordBarCommands.h"
#include "view/KestraneView.h"
#include "view/TextEditingSession.h"
#include "view/testing/ViewParts.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace windows_of_one_drawing_test {

constexpr int32_t kUnit = 1 << 16;

class WindowsOfOneDrawingTest : public RunningAppTest {
public:
    void SetUp() override {
        RunningAppTest::SetUp();
        m_closeDocumentsFirst = true;
        ASSERT_NO_FATAL_FAILURE(ShowInTwoWindows());
    }

    // The active drawing, given four rectangles, shown in a second window as well.
    void ShowInTwoWindows() {
        m_first = ActiveView();
        ASSERT_NE(m_first, nullptr);
        m_doc = m_first->GetDocument();
        // A and C overlap, so that Add can combine them; B stands apart.
        m_a = Rect(100, 100, 60, 40);
        m_b = Rect(300, 100, 50, 50);
        m_c = Rect(140, 120, 60, 40);
        m_d = Rect(100, 300, 40, 40);
        m_bId = m_b->GetRuntimeId();
        Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
        m_second = ActiveView();
        ASSERT_NE(m_second, nullptr);
        ASSERT_NE(m_second, m_first);
        ASSERT_EQ(m_second->GetDocument(), m_doc);
    }

    CKestraneView* ActiveView() const {
        CFrameWnd* child = Frame()->GetActiveFrame();
        return child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    }

    CVxRectangle* Rect(int x, int y, int w, int h) {
        auto* rect = new CVxRectangle;
        const LongRect box(x * kUnit, y * kUnit, (x + w) * kUnit, (y + h) * kUnit);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        rect->SetDatumIndex(CVxShape::kDatumDefault);
        m_doc->AddShape(rect, nullptr);
        return rect;
    }

    // A menu command as the menu sends it: to the window's frame, which hands it to its view.
    static void Command(CKestraneView* view, UINT id) { view->GetParentFrame()->SendMessage(WM_COMMAND, id, 0); }
    static void Key(CKestraneView* view, UINT key) {
        view->SendMessage(WM_KEYDOWN, key, 1);
        view->SendMessage(WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }
    static void Type(CKestraneView* view, char c) { view->SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1); }
    // The window brought to the top and painted, as the user sees it.
    void Show(CKestraneView* view) {
        Frame()->MDIActivate(view->GetParentFrame());
        view->Invalidate(TRUE);
        view->UpdateWindow();
        Idle();
    }
    void Idle() {
        DrainThreadMessages();
        for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
    }
    static void Select(CKestraneView* view, std::initializer_list<CVxShape*> shapes) {
        view->DeselectAll();
        for (CVxShape* shape : shapes) view->SelectShape(shape, true, true);
    }

    const COwnedShapeList& Shapes() const { return m_doc->GetActiveLayer()->GetShapes(); }
    bool InDrawing(const CVxShape* shape) const { return m_doc->GetActiveLayer()->ContainsShape(shape) != FALSE; }
    // The top-level shape of that runtime identity, or null.
    CVxShape* WithId(uint64_t id) const {
        for (POSITION pos = Shapes().GetHeadPosition(); pos != nullptr;) {
            CVxShape* shape = Shapes().GetNext(pos);
            if (shape->GetRuntimeId() == id) return shape;
        }
        return nullptr;
    }
    static std::set<uint64_t> SelectedIds(CKestraneView* view) {
        std::set<uint64_t> ids;
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos != nullptr;)
            ids.insert(view->GetSelection().GetNext(pos)->GetRuntimeId());
        return ids;
    }
    // Every shape the window holds past one message is a top-level shape of the drawing.
    void ExpectHoldsOnlyDrawingShapes(CKestraneView* view, const char* which) const {
        SCOPED_TRACE(which);
        for (POSITION pos = view->GetSelection().GetHeadPosition(); pos != nullptr;)
            EXPECT_TRUE(InDrawing(view->GetSelection().GetNext(pos)));
        if (CVxShape* text = CViewParts::TextEditing(*view).GetText()) {
            EXPECT_TRUE(InDrawing(text));
        }
        if (CVxShape* shape = CViewParts::CoordBar(*view).GetCoordShape()) {
            EXPECT_TRUE(InDrawing(shape));
        }
    }
    // Each top-level shape's extent by its runtime identity.
    std::map<uint64_t, LongRect> Extents() const {
        std::map<uint64_t, LongRect> extents;
        for (POSITION pos = Shapes().GetHeadPosition(); pos != nullptr;) {
            const CVxShape* shape = Shapes().GetNext(pos);
            extents[shape->GetRuntimeId()] = *shape->GetExtent();
        }
        return extents;
    }
    // The second window nudges what it selects, repaints and clears it: only those shapes move
    // and then go, every other shape stays as it was.
    void ExpectSecondWindowActsOnItsSelectionOnly() {
        const std::set<uint64_t> selected = SelectedIds(m_second);
        const std::map<uint64_t, LongRect> before = Extents();
        Show(m_second);
        Key(m_second, VK_RIGHT);
        Show(m_second);
        std::map<uint64_t, LongRect> after = Extents();
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [id, extent] : before) {
            if (selected.count(id) != 0) {
                EXPECT_GT(after[id].left, extent.left) << "a selected shape moves";
            } else {
                EXPECT_EQ(after[id], extent) << "a shape the window does not select stays";
            }
        }
        Command(m_second, ID_EDIT_CLEAR);
        Show(m_second);
        const std::map<uint64_t, LongRect> cleared = Extents();
        EXPECT_EQ(cleared.size(), before.size() - selected.size());
        for (const auto& [id, extent] : before) {
            if (selected.count(id) == 0) {
                EXPECT_EQ(cleared.count(id), 1u) << "a shape the window does not select stays";
            }
        }
    }
    // Shapes drawn in the first window after an edit, so that freed memory is taken again.
    void DrawMore(int count) {
        for (int i = 0; i < count; ++i) Rect(500 + 10 * i, 400, 8, 8);
    }

    CKestraneView* m_first = nullptr;
    CKestraneView* m_second = nullptr;
    CKestraneDoc* m_doc = nullptr;
    CVxRectangle* m_a = nullptr;
    CVxRectangle* m_b = nullptr;
    CVxRectangle* m_c = nullptr;
    CVxRectangle* m_d = nullptr;
    uint64_t m_bId = 0;
};

// An edit in the first window that takes gone (a shape the second window selects) out of the
// drawing's top level. Before it, the first window selects what the edit acts on and may prepare
// the drawing; gone is named after that preparation.
struct LeavingCase {
    const char* name;
    CVxShape* (*prepare)(WindowsOfOneDrawingTest&);  // the shape that will leave
    void (*edit)(WindowsOfOneDrawingTest&);
};

CVxShape* SelectA(WindowsOfOneDrawingTest& t) {
    t.Select(t.m_first, {t.m_a});
    return t.m_a;
}

const LeavingCase kLeaving[] = {
    {"Edit > Clear", SelectA, [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_EDIT_CLEAR); }},
    {"Edit > Cut", SelectA, [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_EDIT_CUT); }},
    {"the Delete key", SelectA, [](WindowsOfOneDrawingTest& t) { t.Key(t.m_first, VK_DELETE); }},
    {"Group gathers it into a group",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         t.Select(t.m_first, {t.m_a, t.m_d});
         return t.m_a;
     },
     [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_ARRANGE_GROUP); }},
    {"Ungroup takes the group apart",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         t.Select(t.m_first, {t.m_a, t.m_d});
         t.Command(t.m_first, ID_ARRANGE_GROUP);
         return t.Shapes().GetHead();  // the group, on top
     },
     [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_ARRANGE_UNGROUP); }},
    {"Add combines it with another",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         t.Select(t.m_first, {t.m_a, t.m_c});
         return t.m_a;
     },
     [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_EDIT_ADD); }},
    {"Hide Area takes its area read-out away",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         t.Select(t.m_first, {t.m_a});
         t.Command(t.m_first, ID_VIEW_SHOW_AREA);
         return t.m_a->GetAttachedText();
     },
     [](WindowsOfOneDrawingTest& t) {
         t.Select(t.m_first, {t.m_a});
         t.Command(t.m_first, ID_VIEW_HIDE_AREA);
     }},
    {"Undo takes back the duplicate",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         t.Select(t.m_first, {t.m_d});
         t.Command(t.m_first, ID_EDIT_DUPLICATE);
         return t.Shapes().GetHead();  // the copy, on top
     },
     [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_EDIT_UNDO); }},
    {"Redo clears it again",
     [](WindowsOfOneDrawingTest& t) -> CVxShape* {
         const uint64_t a = t.m_a->GetRuntimeId();
         SelectA(t);
         t.Command(t.m_first, ID_EDIT_CLEAR);
         t.Command(t.m_first, ID_EDIT_UNDO);
         return t.WithId(a);  // read back: a new shape with A's identity
     },
     [](WindowsOfOneDrawingTest& t) { t.Command(t.m_first, ID_EDIT_REDO); }},
};

TEST_F(WindowsOfOneDrawingTest, TheOtherWindowLetsGoOfWhatLeavesAndKeepsTheRest) {
    for (const LeavingCase& c : kLeaving) {
        SCOPED_TRACE(c.name);
        // Each case on a drawing of its own, shown in two windows.
        m_app->CloseAllDocuments(FALSE);
        m_app->OnFileNewDrawing();
        ASSERT_NO_FATAL_FAILURE(ShowInTwoWindows());
        CVxShape* gone = c.prepare(*this);
        ASSERT_NE(gone, nullptr);
        const uint64_t goneId = gone->GetRuntimeId();
        const uint64_t keptId = m_bId;
        Select(m_second, {gone, WithId(keptId)});
        ASSERT_EQ(m_second->GetSelection().GetCount(), 2);
        Show(m_second);

        c.edit(*this);
        Idle();
        EXPECT_EQ(WithId(goneId), nullptr) << "the edit took the shape out";
        ExpectHoldsOnlyDrawingShapes(m_first, "first window");
        ExpectHoldsOnlyDrawingShapes(m_second, "second window");
        EXPECT_EQ(SelectedIds(m_second), std::set<uint64_t>{keptId}) << "the shape still there stays selected";

        DrawMore(6);
        ExpectSecondWindowActsOnItsSelectionOnly();
    }
}

// A shape cleared in the first window goes from the second window's screen too, although the
// second window selected nothing: it paints again where the shape was.
TEST_F(WindowsOfOneDrawingTest, AShapeClearedInOneWindowIsPaintedAwayInTheOther) {
    Select(m_second, {});
    Show(m_second);
    CRect where;
    m_second->GetMapper().DocToDeviceRect(&where, *m_d->GetExtent());
    CPoint scroll;
    m_second->GetScrollOffset(scroll);
    where.OffsetRect(-scroll.x, -scroll.y);
    CRect pending;
    ASSERT_FALSE(::GetUpdateRect(m_second->GetSafeHwnd(), &pending, FALSE)) << "the second window starts painted";

    Select(m_first, {m_d});
    Command(m_first, ID_EDIT_CLEAR);
    ASSERT_FALSE(InDrawing(m_d));
    ASSERT_TRUE(::GetUpdateRect(m_second->GetSafeHwnd(), &pending, FALSE));
    CRect covered;
    covered.IntersectRect(&pending, &where);
    EXPECT_EQ(covered, where) << "the whole of the shape's area is painted again";
}

// A text typed in the second window shows in the first once the typing ends: only the second window
// drew the editor.
TEST_F(WindowsOfOneDrawingTest, ATextTypedInOneWindowIsPaintedInTheOther) {
    Show(m_first);
    Show(m_second);
    CRect pending;
    // Typing on a selected shape makes a text over it.
    Select(m_second, {m_d});
    for (char c : std::string("Kq")) Type(m_second, c);
    CVxShape* text = CViewParts::TextEditing(*m_second).GetText();
    ASSERT_NE(text, nullptr);
    // The first window painted what it was told of while the text was typed (its making).
    ::ValidateRect(m_first->GetSafeHwnd(), nullptr);
    Type(m_second, 27);  // Escape ends the editing
    ASSERT_FALSE(CViewParts::TextEditing(*m_second).IsActive());
    ASSERT_TRUE(InDrawing(text));
    CRect where;
    m_first->GetMapper().DocToDeviceRect(&where, *text->GetExtent());
    CPoint scroll;
    m_first->GetScrollOffset(scroll);
    where.OffsetRect(-scroll.x, -scroll.y);
    ASSERT_TRUE(::GetUpdateRect(m_first->GetSafeHwnd(), &pending, FALSE));
    CRect covered;
    covered.IntersectRect(&pending, &where);
    EXPECT_EQ(covered, where) << "the text's area is painted again in the first window";
}

// A text typed into in the second window, when the first window takes it away or reads the
// drawing back: the second window's editing ends without writing into the shape, and nothing
// typed there reaches the drawing.
class WindowsOfOneDrawingTyping : public WindowsOfOneDrawingTest {
public:
    // A committed text "a" made in the first window over D.
    CVxText* MakeText() {
        Select(m_first, {m_d});
        Type(m_first, 'a');
        Type(m_first, 27);  // Escape ends the editing
        auto* text = dynamic_cast<CVxText*>(Shapes().GetHead());
        EXPECT_NE(text, nullptr);
        EXPECT_FALSE(CViewParts::TextEditing(*m_first).IsActive());
        return text;
    }
    // The second window opens the text and types into it.
    void TypeInSecond(CVxText* text) {
        Select(m_second, {text});
        Show(m_second);
        Type(m_second, 'q');
        ASSERT_TRUE(CViewParts::TextEditing(*m_second).IsActive());
        ASSERT_EQ(CViewParts::TextEditing(*m_second).GetText(), text);
    }
    void ExpectEditingEndedUnwritten() {
        EXPECT_FALSE(CViewParts::TextEditing(*m_second).IsActive());
        ExpectHoldsOnlyDrawingShapes(m_first, "first window");
        ExpectHoldsOnlyDrawingShapes(m_second, "second window");
        for (POSITION pos = Shapes().GetHeadPosition(); pos != nullptr;) {
            if (const auto* text = dynamic_cast<const CVxText*>(Shapes().GetNext(pos))) {
                EXPECT_EQ(std::string(text->GetText().GetString().GetString()).find('q'), std::string::npos);
            }
        }
        // Typing on in the second window changes nothing that is gone.
        const size_t count = Extents().size();
        Type(m_second, 'z');
        Show(m_second);
        EXPECT_LE(Extents().size(), count + 1);
        ExpectHoldsOnlyDrawingShapes(m_second, "second window after typing on");
    }
};

TEST_F(WindowsOfOneDrawingTyping, ClearingTheTextInTheFirstWindowEndsTheEditingInTheSecond) {
    CVxText* text = MakeText();
    ASSERT_NE(text, nullptr);
    TypeInSecond(text);
    const size_t count = Extents().size();
    Select(m_first, {text});
    Command(m_first, ID_EDIT_CLEAR);
    EXPECT_EQ(Extents().size(), count - 1);
    ExpectEditingEndedUnwritten();
}

TEST_F(WindowsOfOneDrawingTyping, UndoInTheFirstWindowEndsTheEditingInTheSecond) {
    CVxText* text = MakeText();
    ASSERT_NE(text, nullptr);
    Select(m_first, {m_b});
    Command(m_first, ID_EDIT_DUPLICATE);
    TypeInSecond(text);
    Command(m_first, ID_EDIT_UNDO);
    ExpectEditingEndedUnwritten();
}

TEST_F(WindowsOfOneDrawingTyping, RevertInTheFirstWindowEndsTheEditingInTheSecond) {
    CVxText* text = MakeText();
    ASSERT_NE(text, nullptr);
    char folder[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + "kestrane-two-windows.k55";
    ASSERT_TRUE(m_doc->DoSave(path.c_str()));
    m_doc->SetPathName(path.c_str(), FALSE);
    TypeInSecond(text);
    m_doc->SetModifiedFlag(TRUE);
    m_app->m_reply = IDOK;
    Command(m_first, ID_FILE_REVERT);
    ExpectEditingEndedUnwritten();
    ::DeleteFileA(path.c_str());
}

}  // namespace windows_of_one_drawing_test
