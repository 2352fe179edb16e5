/*
 * Drives a real Layer Setup window against a test document and compares what the dialog shows with
 * what the document holds. The fixture builds lettered layers, selects rows and sends the
 * notifications that the controls would send, so a handler has finished when the next check runs.
 * Message boxes are recorded by the document and answered with messageAnswer, which must therefore
 * be set before the click that raises one. Two tests work on keyboard input to the name field, and
 * one paints list rows into a bitmap without the dialog.
 */
#include "ui/LayerSetupDlg.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/Layer.h"
#include "document/testing/TestKestraneDoc.h"
#include "shapes/testing/TestVertexShape.h"

#include "platform/input/KeyState.h"
#include "platform/mfc/DoubleByteChars.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

class LayerSetupTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        doc.messageAnswer = IDOK;  // the user presses the box's first button
        ASSERT_TRUE(dlg.Create(nullptr));
    }
    // The handle is already null when a test has closed the dialog. Draining the thread's queue
    // keeps messages left by this test from reaching the next one.
    void TearDown() override {
        if (dlg.m_hWnd != nullptr) dlg.DestroyWindow();
        DrainThreadMessages();
    }

    // Layers "A", "B", ... (the first one renamed), each at the document's scale; the given one
    // active; the dialog then shows the drawing.
    void MakeLayers(int count, int active = 0) {
        doc.GetLayer(0)->SetName("A");
        // A new drawing already has layer 0, so the loop starts at 1: count 3 adds 'A' + 1 = "B"
        // and 'A' + 2 = "C".
        for (int i = 1; i < count; ++i) doc.NewLayer(std::string(1, static_cast<char>('A' + i)).c_str());
        doc.SetActiveLayer(active);
        dlg.AttachToDocument(&doc);
        doc.messages.clear();
    }
    Names LayerNames() const {
        Names names;
        for (int i = 0; i < doc.GetLayerCount(); ++i) names.emplace_back(doc.GetLayer(i)->GetName().GetString());
        return names;
    }
    Names RowNames() const {
        Names names;
        for (int i = 0; i < dlg.m_list.GetCount(); ++i)
            names.emplace_back(dlg.m_list.GetLayer(i)->GetName().GetString());
        return names;
    }
    // Clears the selection, selects the given rows and puts the caret on the first, so rows must
    // not be empty. Selecting by message sends no LBN_SELCHANGE, hence the explicit
    // UpdateControls; without it the controls would still describe the previous selection.
    void Select(std::initializer_list<int> rows) {
        dlg.m_list.SetSel(-1, FALSE);
        for (int row : rows) dlg.m_list.SetSel(row, TRUE);
        dlg.m_list.SetCaretIndex(*rows.begin());
        dlg.UpdateControls();
    }
    // Delivers the notification straight to the dialog: the button itself is not pressed, so its
    // enabled state is not consulted and a check box does not change by itself.
    void Click(int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    HWND Item(int id) const { return ::GetDlgItem(dlg.m_hWnd, id); }
    bool Enabled(int id) const { return ::IsWindowEnabled(Item(id)) != FALSE; }
    int Check(int id) const { return static_cast<int>(::SendMessageA(Item(id), BM_GETCHECK, 0, 0)); }
    std::string Text(HWND wnd) const {
        char text[128] = {0};
        ::GetWindowTextA(wnd, text, sizeof(text));
        return text;
    }
    void Key(UINT key) {
        MSG msg{dlg.m_list.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    }
    int Caret() const { return dlg.m_list.GetCaretIndex(); }

    // Destruction runs upwards from dlg, so the dialog goes before the document it borrows.
    TestWinApp app;
    CTestKestraneDoc doc;
    CLayerSetupDlg dlg;
};

TEST_F(LayerSetupTest, ShowsTheDrawingsLayersOrNothing) {
    MakeLayers(3, 1);
    EXPECT_EQ(Text(dlg.m_hWnd), "Drawing1 Layer Setup");
    EXPECT_EQ(RowNames(), (Names{"A", "B", "C"}));
    EXPECT_EQ(dlg.m_list.GetSelCount(), 1);
    EXPECT_EQ(Caret(), 1);
    EXPECT_EQ(Text(Item(IDC_LS_NAME)), "B");
    EXPECT_EQ(::SendMessageA(Item(IDC_LS_SCALE), CB_GETCOUNT, 0, 0), 25);  // English scales
    // Combo rows count from 0 and scale indexes from 1, so scale index 5 sits in row 4.
    EXPECT_EQ(::SendMessageA(Item(IDC_LS_SCALE), CB_GETCURSEL, 0, 0), doc.GetLayer(1)->GetScaleIndex() - 1);

    dlg.AttachToDocument(nullptr);
    EXPECT_EQ(Text(dlg.m_hWnd), "Layer Setup");
    EXPECT_EQ(dlg.m_list.GetCount(), 0);
    EXPECT_EQ(Text(Item(IDC_LS_NAME)), "");
    for (int id : {IDC_LS_ADD, IDC_LS_ARRANGE, IDC_LS_DELETE, IDC_LS_EDIT_LAYER, IDC_LS_GRAYED, IDC_LS_HIDDEN,
                   IDC_LS_LIST, IDC_LS_NAME, IDC_LS_MERGE, IDC_LS_RENAME, IDC_LS_SCALE}) {
        EXPECT_FALSE(Enabled(id)) << id;
    }
    // The units change while nothing is attached; attaching again must rebuild the scale list,
    // which goes from 25 entries to 22.
    EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_english = 0; });
    dlg.AttachToDocument(&doc);
    EXPECT_TRUE(Enabled(IDC_LS_ADD));
    EXPECT_EQ(dlg.m_list.GetCount(), 3);
    EXPECT_EQ(::SendMessageA(Item(IDC_LS_SCALE), CB_GETCOUNT, 0, 0), 22);  // metric scales
}

TEST_F(LayerSetupTest, ControlsFollowTheSelection) {
    MakeLayers(4, 0);
    doc.GetLayer(1)->SetHidden(true);
    doc.GetLayer(2)->SetGreyed(true);
    Select({1});
    EXPECT_FALSE(Enabled(IDC_LS_MERGE));
    EXPECT_TRUE(Enabled(IDC_LS_RENAME));
    EXPECT_TRUE(Enabled(IDC_LS_HIDDEN));
    EXPECT_EQ(Check(IDC_LS_HIDDEN), BST_CHECKED);
    EXPECT_EQ(Check(IDC_LS_GRAYED), BST_UNCHECKED);
    Select({0});  // the active layer
    EXPECT_FALSE(Enabled(IDC_LS_HIDDEN));
    EXPECT_FALSE(Enabled(IDC_LS_GRAYED));
    // One hidden layer among three, and one greyed among three, are mixed values and give the
    // third state. Merging needs several rows, while renaming, editing and scaling apply to a
    // single one.
    Select({1, 2, 3});
    EXPECT_TRUE(Enabled(IDC_LS_MERGE));
    EXPECT_FALSE(Enabled(IDC_LS_RENAME));
    EXPECT_FALSE(Enabled(IDC_LS_EDIT_LAYER));
    EXPECT_FALSE(Enabled(IDC_LS_NAME));
    EXPECT_FALSE(Enabled(IDC_LS_SCALE));
    EXPECT_EQ(Text(Item(IDC_LS_NAME)), "");
    EXPECT_EQ(Check(IDC_LS_HIDDEN), BST_INDETERMINATE);
    EXPECT_EQ(Check(IDC_LS_GRAYED), BST_INDETERMINATE);
    // With the active layer in the selection the Hidden box is disabled and reads unchecked,
    // although row 1 is hidden and the values are mixed.
    Select({0, 1});
    EXPECT_FALSE(Enabled(IDC_LS_HIDDEN));
    EXPECT_EQ(Check(IDC_LS_HIDDEN), BST_UNCHECKED);
}

TEST_F(LayerSetupTest, DeletingEveryLayerOnlyTellsTheUser) {
    MakeLayers(3);
    Select({0, 1, 2});
    doc.hints.clear();
    Click(IDC_LS_DELETE);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"You cannot delete the last layer."}));
    EXPECT_EQ(LayerNames(), (Names{"A", "B", "C"}));
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(LayerSetupTest, DeletingRemovesExactlyTheSelectedLayers) {
    MakeLayers(5);
    // B and D are not neighbours: once B is gone D moves from row 3 to row 2, and a deletion that
    // went on using row 3 would take E.
    Select({1, 3});
    Click(IDC_LS_DELETE);
    EXPECT_TRUE(doc.messages.empty());
    EXPECT_EQ(LayerNames(), (Names{"A", "C", "E"}));
    EXPECT_EQ(RowNames(), LayerNames());
    EXPECT_EQ(dlg.m_list.GetSelCount(), 1);
    EXPECT_EQ(dlg.m_list.GetSel(0), 1);
}

TEST_F(LayerSetupTest, ALayerWithShapesIsDeletedOnlyWhenConfirmed) {
    MakeLayers(4);
    doc.SetActiveLayer(2);
    doc.AddShape(new CTestVertexShape({{0, 0}}), nullptr);
    doc.SetActiveLayer(0);
    doc.messages.clear();
    // Answering No keeps C but does not stop the rest: the empty layer D goes without a question,
    // leaving A, B and C.
    doc.messageAnswer = IDNO;
    Select({2, 3});
    Click(IDC_LS_DELETE);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"The layer \"C\" contains shapes. Are you sure you want to delete it?"}));
    EXPECT_EQ(LayerNames(), (Names{"A", "B", "C"}));
    doc.messageAnswer = IDYES;
    Select({2});
    Click(IDC_LS_DELETE);
    EXPECT_EQ(LayerNames(), (Names{"A", "B"}));
}

TEST_F(LayerSetupTest, MergingLayersOfDifferentScalesIsRefusedFirst) {
    MakeLayers(3);
    // C gets the next scale index, so it differs from A. The prepared answer is IDOK, so a refusal
    // that came too late would show as a second prompt.
    doc.GetLayer(2)->SetScaleIndex(doc.GetLayer(0)->GetScaleIndex() + 1);
    Select({0, 2});
    Click(IDC_LS_MERGE);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"You can only merge layers that have the same scale."}));
    EXPECT_EQ(doc.GetLayerCount(), 3);

    doc.messages.clear();
    doc.messageAnswer = IDCANCEL;
    Select({0, 1});
    Click(IDC_LS_MERGE);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"This operation is not undoable. Are you sure you wish to proceed?"}));
    EXPECT_EQ(doc.GetLayerCount(), 3);
    doc.messageAnswer = IDOK;
    Click(IDC_LS_MERGE);
    EXPECT_EQ(doc.GetLayerCount(), 2);
    EXPECT_EQ(dlg.m_list.GetCount(), 2);
}

TEST_F(LayerSetupTest, RenamingToATakenNameIsRefused) {
    MakeLayers(3);
    Select({1});
    ::SetWindowTextA(Item(IDC_LS_NAME), "C");
    Click(IDC_LS_RENAME);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"That name is already taken. Please choose another one."}));
    EXPECT_EQ(LayerNames(), (Names{"A", "B", "C"}));
    ::SetWindowTextA(Item(IDC_LS_NAME), "Walls");
    Click(IDC_LS_RENAME);
    EXPECT_EQ(LayerNames(), (Names{"A", "Walls", "C"}));
    EXPECT_EQ(doc.messages.size(), 1u);
}

TEST_F(LayerSetupTest, ArrowKeysWrapAround) {
    MakeLayers(3);
    Select({0});
    // Up from row 0 lands on row 2 of three, and Down from there on row 0. Selection and name
    // field must move with the caret.
    Key(VK_UP);
    EXPECT_EQ(Caret(), 2);
    EXPECT_EQ(dlg.m_list.GetSelCount(), 1);
    EXPECT_EQ(Text(Item(IDC_LS_NAME)), "C");
    Key(VK_DOWN);
    EXPECT_EQ(Caret(), 0);
    Key(VK_DOWN);
    EXPECT_EQ(Caret(), 1);
}

TEST_F(LayerSetupTest, AddEditAndToggleFlags) {
    MakeLayers(2);
    Click(IDC_LS_ADD);
    EXPECT_EQ(doc.GetLayerCount(), 3);
    EXPECT_EQ(dlg.m_list.GetCount(), 3);
    EXPECT_EQ(Caret(), 2);
    EXPECT_EQ(doc.GetActiveLayerIndex(), 2);

    Select({0});
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LS_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(dlg.m_list.m_hWnd));
    EXPECT_EQ(doc.GetActiveLayerIndex(), 0);
    EXPECT_EQ(dlg.m_list.GetActiveLayer(), doc.GetLayer(0));

    // Row 0 is active and is left out, as it would disable both boxes. Both layers start visible,
    // so the first click hides them and the second shows them again.
    Select({1, 2});
    Click(IDC_LS_HIDDEN);
    EXPECT_TRUE(doc.GetLayer(1)->IsHidden());
    EXPECT_TRUE(doc.GetLayer(2)->IsHidden());
    Click(IDC_LS_HIDDEN);
    EXPECT_FALSE(doc.GetLayer(1)->IsHidden());
    Click(IDC_LS_GRAYED);
    EXPECT_TRUE(doc.GetLayer(2)->IsGreyed());
    EXPECT_FALSE(doc.GetLayer(0)->IsGreyed());
}

// Add takes a name typed for it; the shown layer's own name, or none, gives the next free one,
// and a taken name is refused as Rename refuses it.
TEST_F(LayerSetupTest, AddTakesTheTypedName) {
    MakeLayers(2);
    Select({1});
    ::SetWindowTextA(Item(IDC_LS_NAME), "Walls");
    Click(IDC_LS_ADD);
    EXPECT_EQ(LayerNames(), (Names{"A", "B", "Walls"}));
    EXPECT_EQ(Text(Item(IDC_LS_NAME)), "Walls");
    // The field now shows the new layer's own name, so this click counts as no typed name and the
    // layer gets a generated one.
    Click(IDC_LS_ADD);
    ::SetWindowTextA(Item(IDC_LS_NAME), "");
    Click(IDC_LS_ADD);
    ASSERT_EQ(doc.GetLayerCount(), 5);
    EXPECT_NE(LayerNames()[3], "Walls");
    EXPECT_NE(LayerNames()[4], "");
    EXPECT_TRUE(doc.messages.empty());

    ::SetWindowTextA(Item(IDC_LS_NAME), "A");
    Click(IDC_LS_ADD);
    EXPECT_EQ(doc.prompts.Texts(), (Names{"That name is already taken. Please choose another one."}));
    EXPECT_EQ(doc.GetLayerCount(), 5);
}

TEST_F(LayerSetupTest, ArrangeMovesTheCaretLayer) {
    // from is both the starting row and the position of the layer's letter, as each case begins
    // with A, B, C, D. The front is the end of the list: A sent there gives B, C, D, A.
    struct Case {
        const char* name;
        int from;
        UINT command;
        Names order;
    };
    const Case cases[] = {
        {"to the front", 0, ID_LAYER_TO_FRONT, {"B", "C", "D", "A"}},
        {"to the back", 2, ID_LAYER_TO_BACK, {"C", "A", "B", "D"}},
        {"forward", 1, ID_LAYER_FORWARD, {"A", "C", "B", "D"}},
        {"forward from the last", 3, ID_LAYER_FORWARD, {"A", "B", "C", "D"}},
        {"backward from the first", 0, ID_LAYER_BACKWARD, {"A", "B", "C", "D"}},
    };
    MakeLayers(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const char* const names[] = {"A", "B", "C", "D"};
        // Puts the letters back in order after the previous case. Step i finds its letter and
        // moves it to i, leaving the positions before i settled: from B, C, D, A the first step
        // moves row 3 to row 0 and the rest already fits.
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                if (doc.GetLayer(j)->GetName() == names[i] && j != i) doc.MoveLayer(j, i);
            }
        }
        dlg.AttachToDocument(&doc);
        Select({c.from});
        dlg.ArrangeLayer(c.command);
        EXPECT_EQ(LayerNames(), c.order);
        EXPECT_EQ(RowNames(), c.order);
        EXPECT_EQ(dlg.m_list.GetLayer(Caret())->GetName(), names[c.from]);
    }
}

TEST_F(LayerSetupTest, ChoosingAScaleRescalesTheLayer) {
    MakeLayers(2);
    Select({1});
    // A layer with scale index n sits in combo row n - 1, so row n is the scale after it and must
    // give index n + 1.
    const int entry = doc.GetLayer(1)->GetScaleIndex();  // the next scale
    ::SendMessageA(Item(IDC_LS_SCALE), CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
    // CB_SETCURSEL changes the combo without notifying its parent, so the notification is sent by
    // hand.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LS_SCALE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(IDC_LS_SCALE)));
    EXPECT_EQ(doc.GetLayer(1)->GetScaleIndex(), entry + 1);
    EXPECT_TRUE(doc.messages.empty());
}

TEST_F(LayerSetupTest, ClosingDestroysTheWindowOnly) {
    MakeLayers(2);
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(doc.GetLayerCount(), 2);
    ASSERT_TRUE(dlg.Create(nullptr));  // the main frame opens it again later
}

// Empty names leave the mark as the one thing drawn over the background, so counting background
// pixels tells whether a mark is present.
TEST(LayerListBox, RowsShowTheMarkAndTheName) {
    TestWinApp app;
    CLayerListBox list;
    CLayer active, visible, hidden;
    active.SetName("");
    visible.SetName("");
    hidden.SetName("");
    hidden.SetHidden(true);
    list.SetActiveLayer(&active);
    DibSurface surface(16, 16);
    struct Case {
        const char* name;
        CLayer* layer;
        bool selected;
        bool marked;
    };
    const Case cases[] = {
        {"active", &active, false, true},
        {"visible", &visible, false, true},
        {"hidden", &hidden, false, false},
        {"selected", &visible, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        surface.Clear(RGB(1, 2, 3));
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = c.selected ? ODS_SELECTED : 0;
        item.hDC = surface.Dc().GetSafeHdc();
        item.rcItem = {0, 0, 16, 16};
        item.itemData = reinterpret_cast<ULONG_PTR>(c.layer);
        list.DrawItem(&item);
        const COLORREF back = ::GetSysColor(c.selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
        EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), 0);  // the whole row is painted
        // The bottom right corner lies outside the mark. Inside the mark's rectangle 9 x 8 = 72
        // background pixels mean no mark, fewer mean one.
        EXPECT_EQ(surface.Pixel(15, 15), back);
        // The mark lies in the 9 x 8 pixels centred in the row, from (3, 4).
        EXPECT_EQ(surface.CountPixels(back, 3, 4, 12, 12) < 72, c.marked);
        EXPECT_EQ(surface.CountPixels(back, 0, 0, 16, 4), 64);
    }
}

// The name field is bound to the dialog for other messages than typing: a double-byte character
// typed there reaches it whole, as in the program's other fields, not as two unknown bytes.
TEST_F(LayerSetupTest, ADoubleByteCharacterTypedIntoTheNameArrivesWhole) {
    MakeLayers(1);
    const HWND name = Item(IDC_LS_NAME);
    ::SetWindowTextA(name, "");
    DoubleByteChars chars(932);  // Shift-JIS, the code page of the Japanese program
    // 0x90 is a lead byte in code page 932, so the first message is held back and the field stays
    // empty. 0x7D completes the pair, though alone it would be a closing brace.
    EXPECT_TRUE(chars.Translate(MSG{name, WM_CHAR, 0x90, 1, 0, {0, 0}}));
    EXPECT_EQ(Text(name), "");
    EXPECT_TRUE(chars.Translate(MSG{name, WM_CHAR, 0x7D, 1, 0, {0, 0}}));
    EXPECT_EQ(Text(name), "\x90\x7D");
}

// Ctrl+A in the name field selects the whole name, as the message loop hands the key on.
TEST_F(LayerSetupTest, CtrlASelectsTheWholeName) {
    MakeLayers(1);
    const HWND name = Item(IDC_LS_NAME);
    ::SetWindowTextA(name, "Walls");
    ::SendMessageA(name, EM_SETSEL, 2, 2);
    // The key message carries just the letter; Ctrl is read from the key state, which this object
    // reports as held while it is in scope.
    const CKeyStateOverride keys({VK_CONTROL});
    MSG msg{name, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    if (!AfxPreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    // Starts with values other than the expected 0 and 5, so the edit control must have written
    // both.
    DWORD start = 1, end = 0;
    ::SendMessageA(name, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);
    EXPECT_EQ(Text(name), "Walls");
}

}  // namespace
