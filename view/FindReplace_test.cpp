// Find/Replace on a drawing view: finding shapes by their object information, stepping through
// them, replacing their information or the shapes themselves under one undo step, picking texts
// from a shape, collapsing, and a drawing that changes or closes under the dialog.
#include "ui/FindReplaceDlg.h"

#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/VxRectangle.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/ViewServices.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using FindTexts = std::array<std::string, 5>;

// Scales whole units by 65536, so 10 becomes 655360.
constexpr LongPoint FindPoint(int x, int y) { return {x << 16, y << 16}; }

// Drives the real dialog through window messages and reads the outcome from its controls, the
// layer and the undo history. Tests build shapes with Box, fill in fields with Type and
// Replacement, and press buttons with Click.
class FindReplaceTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        m_host.ShowWindow(SW_SHOWNOACTIVATE);
        // The main frame owns it in the program: here nothing, so that the view can go alone.
        ASSERT_TRUE(m_dlg.Create(IDD_FIND_REPLACE, nullptr));
        Activate();
    }
    void TearDown() override {
        // The dialog goes before the base class tears down its own things, because the dialog's
        // callback reads m_view.
        if (m_dlg.GetSafeHwnd() != nullptr) m_dlg.DestroyWindow();
        DrawingViewTest::TearDown();
    }
    // The dialog becomes active on the view, as when the user clicks it.
    void Activate() { m_dlg.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0); }

    // Makes a 20 by 20 box whose corners run from y 10 to y 30. A negative layer means the one
    // Layer() returns. Tests place boxes at least 30 apart, so that they do not overlap.
    CVxRectangle* Box(int x, const FindTexts& info, int layer = -1) {
        auto* rect = new CVxRectangle(1);
        const LongRect box(FindPoint(x, 10).x, FindPoint(x, 10).y, FindPoint(x + 20, 30).x, FindPoint(x + 20, 30).y);
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
        rect->UpdateExtent();
        // Corner 0 becomes the datum, the point by which a replacement is placed. For a box at x 0
        // it is (0, 10), the value the replace test expects.
        rect->SetDatumIndex(0);
        rect->SetInfoStrings(info[0].c_str(), info[1].c_str(), info[2].c_str(), info[3].c_str(), info[4].c_str());
        CLayer* target = layer < 0 ? &Layer() : m_doc.GetLayer(layer);
        target->AddShapeAtBottom(rect);  // the tail: found after the shapes added before
        return rect;
    }
    static FindTexts InfoOf(const CVxShape& shape) {
        CString s[5];
        shape.GetInfoStrings(s[0], s[1], s[2], s[3], s[4]);
        return {s[0].GetString(), s[1].GetString(), s[2].GetString(), s[3].GetString(), s[4].GetString()};
    }
    // Tests read the found count straight after this call, so the dialog has to search again by
    // itself when a text changes.
    void Type(int id, const char* text) { m_dlg.SetDlgItemText(id, text); }
    // CheckDlgButton sets the mark without telling the dialog, so the click is sent as well. That
    // message goes to the dialog and not to the button, and so does not flip the mark again.
    void Check(int id, bool on) {
        m_dlg.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(id);
    }
    // Hands the dialog the notification directly, which works for a disabled button too. Tests
    // that care whether the user could press it must ask Enabled first.
    void Click(int id) {
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, id)));
    }
    void Mode(int mode) {
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog would miss the new mode without the
        // message that follows.
        m_dlg.SendDlgItemMessage(IDC_FR_MODE, CB_SETCURSEL, static_cast<WPARAM>(mode), 0);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FR_MODE, CBN_SELCHANGE),
                          reinterpret_cast<LPARAM>(::GetDlgItem(m_dlg, IDC_FR_MODE)));
    }
    void Replacement(const FindTexts& texts) {
        // Relies on the five replacement fields having consecutive ids.
        for (int i = 0; i < 5; ++i) Type(IDC_FR_REPLACE_FIRST + i, texts[static_cast<size_t>(i)].c_str());
    }
    std::string Count() {
        CString text;
        m_dlg.GetDlgItemText(IDC_FR_COUNT, text);
        return text.GetString();
    }
    bool Enabled(int id) { return ::IsWindowEnabled(::GetDlgItem(m_dlg, id)) != FALSE; }
    // Gives the states in the order Find Next, Replace, Replace All. Undo is not among them, as it
    // depends on the undo history and not on what was found.
    std::vector<bool> Buttons() {
        return {Enabled(IDC_FR_FIND_NEXT), Enabled(IDC_FR_REPLACE), Enabled(IDC_FR_REPLACE_ALL)};
    }
    std::vector<CVxShape*> Shapes(CLayer& layer) {
        std::vector<CVxShape*> out;
        for (POSITION pos = layer.GetShapes().GetHeadPosition(); pos != nullptr;)
            out.push_back(layer.GetShapes().GetNext(pos));
        return out;
    }
    // The mapper gives a position in the whole drawing, and a mouse message wants one in the
    // window, so the scroll offset is taken off.
    void ClickShape(LongPoint p) {
        POINT device;
        m_view->GetMapper().DocToDevicePoint(&device, p);
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(device.x - scroll.x, device.y - scroll.y));
    }

    CFindReplaceDlg m_dlg{[this]() -> IFindReplaceView* { return &m_view->GetFindTarget(); }};
};

TEST_F(FindReplaceTest, NoCheckedTextFindsNothingAndDisablesEveryAction) {
    Box(0, {"Door", "", "", "", ""});
    struct Case {
        const char* name;
        bool nameChecked;
        const char* nameText;
    };
    // In the first case the text would match the box, so it is the missing check mark alone that
    // keeps anything from being found.
    const Case cases[] = {{"no field checked", false, "Door"}, {"only an empty checked field", true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Type(IDC_FR_FIND_FIRST, c.nameText);
        Check(IDC_FR_USE_FIRST, c.nameChecked);
        EXPECT_EQ(m_dlg.GetFoundCount(), 0);
        EXPECT_EQ(Count(), "None Found");
        EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
        EXPECT_FALSE(Enabled(IDC_FR_UNDO));
    }
}

TEST_F(FindReplaceTest, MatchingIsExactAndAnEmptyCheckedFieldWantsAnEmptyString) {
    Box(0, {"Door", "", "", "", ""});
    Box(30, {"Door", "Hall", "", "", ""});
    Box(60, {"door", "", "", "", ""});
    Box(90, {"Doors", "", "", "", ""});
    // Only the first two boxes match: "door" differs in case and "Doors" in length. Checking the
    // empty second field then drops the box with "Hall", which takes the count from 2 to 1.
    Type(IDC_FR_FIND_FIRST, "Door");
    EXPECT_EQ(m_dlg.GetFoundCount(), 2);
    EXPECT_EQ(Count(), "2 Found");
    Check(IDC_FR_USE_FIRST + 1, true);  // F2 checked and empty: only an empty F2
    EXPECT_EQ(m_dlg.GetFoundCount(), 1);
    EXPECT_EQ(Count(), "1 Found");
}

TEST_F(FindReplaceTest, FindNextStepsThroughTheMatchesSelectingEach) {
    CVxRectangle* first = Box(0, {"Door", "", "", "", ""});
    Box(30, {"Wall", "", "", "", ""});
    CVxRectangle* second = Box(60, {"Door", "", "", "", ""});
    CVxRectangle* locked = Box(90, {"Door", "", "", "", ""});
    // Locked before the text is typed, because typing is what starts the search.
    locked->SetLocked(TRUE);
    Type(IDC_FR_FIND_FIRST, "Door");
    EXPECT_EQ(m_dlg.GetFoundCount(), 2);  // locked shapes are never found
    Replacement({"Door", "x", "", "", ""});
    EXPECT_FALSE(Enabled(IDC_FR_REPLACE));  // nothing selected yet
    Click(IDC_FR_FIND_NEXT);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{first});
    // The label counts the current match together with those after it, so it reads 2 on the first
    // match, 1 on the second and none once the last is passed.
    EXPECT_EQ(Count(), "2 Found");
    Click(IDC_FR_FIND_NEXT);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{second});
    EXPECT_EQ(Count(), "1 Found");
    Click(IDC_FR_FIND_NEXT);
    EXPECT_EQ(Count(), "None Found");
    // Find Next is off as well: the search does not start over from the first match.
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
}

TEST_F(FindReplaceTest, ReplaceModesKeepOrGiveTheStrings) {
    struct Case {
        const char* name;
        int mode;
        FindTexts replacement;
        FindTexts want;
        bool copied;
    };
    // In the last row an empty replacement text leaves the old string alone: "Gate", "", "g3" put
    // over "Door", "d2", "d3" gives "Gate", "d2", "g3". The two other modes put a copy of the
    // window in place, with the window's strings or with the door's.
    const Case cases[] = {
        {"object and data", CFindReplaceDlg::kObjectAndData, {"Window", "", "W2", "", ""}, {"Window", "", "W2", "", ""}, true},
        {"object only", CFindReplaceDlg::kObjectOnly, {"Window", "", "W2", "", ""}, {"Door", "d2", "d3", "", ""}, true},
        {"data only", CFindReplaceDlg::kDataOnly, {"Gate", "", "g3", "", ""}, {"Gate", "d2", "g3", "", ""}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is emptied before the shapes are deleted, so that it does not keep
        // pointers to them.
        m_view->DeselectAll();
        Layer().DeleteAll();
        CVxRectangle* door = Box(0, {"Door", "d2", "d3", "", ""});
        CVxRectangle* window = Box(100, {"Window", "", "W2", "", ""});
        window->SetLocked(TRUE);  // a locked shape can be the template
        Mode(c.mode);
        Type(IDC_FR_FIND_FIRST, "Door");
        Replacement(c.replacement);
        // The template is the shape whose strings equal the replacement texts. No shape carries
        // "Gate", so there is none in the last row.
        EXPECT_EQ(m_dlg.GetTemplate(), c.copied ? window : nullptr);
        Click(IDC_FR_FIND_NEXT);
        ASSERT_TRUE(Enabled(IDC_FR_REPLACE));
        Click(IDC_FR_REPLACE);
        const std::vector<CVxShape*> shapes = Shapes(Layer());
        ASSERT_EQ(shapes.size(), 2u);
        // The result is looked for at the door's old place, so a copy must also take over the
        // door's position in the layer's order.
        CVxShape* result = shapes[0];
        // The door is compared by address and never read, because in the copying modes it is no
        // longer in the layer.
        EXPECT_EQ(result != door, c.copied);
        EXPECT_EQ(InfoOf(*result), c.want);
        LongPoint datum;
        EXPECT_EQ(result->GetDatum(datum), FindPoint(0, 10));  // the copy sits on the match's datum
        EXPECT_EQ(InfoOf(*window), (FindTexts{"Window", "", "W2", "", ""}));
        // After "object only" the new shape still reads "Door", and yet it must not be counted as
        // a further match.
        EXPECT_EQ(Count(), "None Found");
    }
}

TEST_F(FindReplaceTest, AMatchThatIsTheTemplateOnlyChangesItsStrings) {
    CVxRectangle* door = Box(0, {"Door", "", "", "", ""});
    Type(IDC_FR_FIND_FIRST, "Door");
    Replacement({"Door", "", "", "", ""});
    // The replacement texts are the door's own, so the search for a template ends at the match
    // itself. Replacing it must leave the same object in the layer.
    ASSERT_EQ(m_dlg.GetTemplate(), door);
    Click(IDC_FR_FIND_NEXT);
    Click(IDC_FR_REPLACE);
    EXPECT_EQ(Shapes(Layer()), std::vector<CVxShape*>{door});
}

TEST_F(FindReplaceTest, ReplaceAllIsOneUndoStep) {
    Box(0, {"Door", "", "", "", ""});
    Box(30, {"Door", "", "", "", ""});
    Box(60, {"Door", "", "", "", ""});
    Box(100, {"Window", "", "", "", ""});
    // The bytes and the step count are taken before the replacement; one Undo has to bring back
    // exactly these bytes, for all three boxes together.
    const Bytes before = State();
    const int steps = History().GetCount();
    Type(IDC_FR_FIND_FIRST, "Door");
    Replacement({"Window", "", "", "", ""});
    Click(IDC_FR_REPLACE_ALL);
    EXPECT_EQ(Count(), "None Found");
    for (CVxShape* s : Shapes(Layer())) EXPECT_EQ(InfoOf(*s)[0], "Window");
    EXPECT_EQ(History().GetCount(), steps + 1);
    EXPECT_EQ(History().GetActionId(History().GetCount() - 1), IDS_ACTION_RESELECT + 57);
    ASSERT_TRUE(Enabled(IDC_FR_UNDO));
    Click(IDC_FR_UNDO);
    EXPECT_EQ(State(), before);
    // No text is typed again here, so the dialog has to search anew by itself after its Undo.
    EXPECT_EQ(m_dlg.GetFoundCount(), 3);  // found again after the undo
}

// The dialog is left (a click in the drawing) or closed and opened again: its Undo stays while
// the step the view would take back is still its Replace, and takes that Replace back.
TEST_F(FindReplaceTest, UndoOutlivesALeaveOrCloseWhileItsReplaceIsOnTop) {
    // Each case does something between leaving the dialog and coming back, and says whether Undo
    // may still be offered then.
    struct Case {
        const char* meanwhile;
        std::function<void()> act;
        bool undoOffered;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"the dialog closed and opened again",
         [this] {
             // Closing destroys only the window. The m_dlg object lives on, and with it what it
             // knows of its last Replace.
             m_dlg.SendMessage(WM_CLOSE);
             ASSERT_TRUE(m_dlg.Create(IDD_FIND_REPLACE, nullptr));
         },
         true},
        {"Undo and Redo in the drawing",
         [this] {
             // Redo puts the Replace back on top of the history, so the dialog's Undo would again
             // take back the right step.
             UndoSteps().Undo();
             UndoSteps().Redo();
         },
         true},
        {"Undo in the drawing", [this] { UndoSteps().Undo(); }, false},
        {"another edit recorded", [this] { UndoSteps().Push(IDS_ACTION_RESELECT); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        Layer().DeleteAll();
        Box(0, {"Door", "", "", "", ""});
        Box(30, {"Window", "", "", "", ""});
        // The shapes were exchanged while the dialog was open; becoming active makes it look at
        // the drawing again.
        Activate();
        const Bytes before = State();
        Type(IDC_FR_FIND_FIRST, "Door");
        Replacement({"Window", "", "", "", ""});
        Click(IDC_FR_REPLACE_ALL);
        ASSERT_TRUE(Enabled(IDC_FR_UNDO));
        const Bytes replaced = State();
        m_dlg.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
        c.act();
        Activate();
        EXPECT_EQ(Enabled(IDC_FR_UNDO), c.undoOffered);
        // The remaining checks press Undo, which makes sense only where it is offered.
        if (!c.undoOffered) continue;
        // What happened meanwhile must have left the replaced drawing as it was, or the Undo after
        // it would prove nothing.
        EXPECT_EQ(State(), replaced);
        Click(IDC_FR_UNDO);
        EXPECT_EQ(State(), before);
    }
}

TEST_F(FindReplaceTest, AllLayersWalksTheLayersInOrderAndActivatesEachMatchsLayer) {
    ASSERT_NE(m_doc.NewLayer("Second"), nullptr);
    ASSERT_EQ(m_doc.GetLayerCount(), 2);
    // The layer is named for both boxes, so that they do not depend on which layer is active after
    // NewLayer.
    CVxRectangle* onFirst = Box(0, {"Door", "", "", "", ""}, 0);
    CVxRectangle* onSecond = Box(30, {"Door", "", "", "", ""}, 1);
    m_doc.SetActiveLayer(1);
    Type(IDC_FR_FIND_FIRST, "Door");
    // Only the active second layer is searched at first. With all layers checked, the walk starts
    // at layer 0 even though layer 1 was active.
    EXPECT_EQ(m_dlg.GetFoundCount(), 1);
    Check(IDC_FR_ALL_LAYERS, true);
    EXPECT_EQ(m_dlg.GetFoundCount(), 2);
    Click(IDC_FR_FIND_NEXT);
    EXPECT_EQ(m_doc.GetActiveLayerIndex(), 0);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{onFirst});
    Click(IDC_FR_FIND_NEXT);
    EXPECT_EQ(m_doc.GetActiveLayerIndex(), 1);
    EXPECT_EQ(Selected(), std::vector<CVxShape*>{onSecond});
}

TEST_F(FindReplaceTest, AMatchDeletedMeanwhileIsSkipped) {
    Box(0, {"Door", "", "", "", ""});
    CVxRectangle* gone = Box(30, {"Door", "", "", "", ""});
    Box(100, {"Window", "", "", "", ""});
    Type(IDC_FR_FIND_FIRST, "Door");
    Replacement({"Window", "", "", "", ""});
    Click(IDC_FR_FIND_NEXT);
    // Another window of the drawing deletes the second match (kept here until the end, so that
    // the copy the replacement makes cannot take its address).
    ASSERT_EQ(Layer().RemoveShape(gone), gone);
    // RemoveShape hands the shape back without deleting it, so the test now owns it and frees it
    // at its end.
    const std::unique_ptr<CVxRectangle> removed(gone);
    Click(IDC_FR_REPLACE);
    // The found count and the label measure different things: one is still found, but no match is
    // left to step to.
    EXPECT_EQ(m_dlg.GetFoundCount(), 1);
    EXPECT_EQ(Count(), "None Found");
    // The copy that replaced the first door, and the window it was made from.
    EXPECT_EQ(Shapes(Layer()).size(), 2u);
}

// The application's side of a closing view: Find/Replace forgets it.
class CForgetInFind : public CViewServices {
public:
    // Installed for just the lifetime of this object, so the application never keeps a pointer to
    // it after the test.
    explicit CForgetInFind(CFindReplaceDlg& dlg) : m_dlg(dlg) { Install(this); }
    ~CForgetInFind() override { Install(nullptr); }
    void OnDrawingViewClosing(IFindReplaceView* view) override { m_dlg.ForgetView(view); }

private:
    CFindReplaceDlg& m_dlg;
};

TEST_F(FindReplaceTest, AClosedViewLeavesNothingFoundAndFindNextSafe) {
    // Has to exist before the window is destroyed, because the closing view is announced through
    // it.
    CForgetInFind forget(m_dlg);
    Box(0, {"Door", "", "", "", ""});
    Type(IDC_FR_FIND_FIRST, "Door");
    ASSERT_EQ(m_dlg.GetFoundCount(), 1);
    m_host.DestroyWindow();  // the view goes with its window
    DrainThreadMessages();
    EXPECT_EQ(m_dlg.GetView(), nullptr);
    EXPECT_EQ(Count(), "None Found");
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false}));
    // The button is disabled, but Click reaches the handler all the same, so this tries the
    // handler itself with no view; IDOK then does the same for the Enter key.
    Click(IDC_FR_FIND_NEXT);
    m_dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(m_dlg.GetFoundCount(), 0);
}

TEST_F(FindReplaceTest, UseMouseTakesTheTextsOfAPickedShape) {
    Box(0, {"Door", "Hall", "", "", ""});
    Click(IDC_FR_USE_MOUSE_REPLACE);
    EXPECT_FALSE(m_dlg.IsWindowVisible());
    ASSERT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeShape);
    // This point lies on the upper edge of the box, halfway between its corners at x 0 and x 20.
    ClickShape(FindPoint(10, 10));
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    CString text;
    m_dlg.GetDlgItemText(IDC_FR_REPLACE_FIRST + 1, text);
    EXPECT_STREQ(text.GetString(), "Hall");
}

TEST_F(FindReplaceTest, APickOfAShapeWithoutInformationIsRefused) {
    Box(0, {"", "", "", "", ""});
    // Both buttons are tried with the same click, and each has its own message. The find text must
    // stay "keep" in either case, so a refused pick writes nothing.
    for (const auto& [button, message] : {std::pair{IDC_FR_USE_MOUSE_FIND, IDS_FR_NO_INFO_FIND},
                                          std::pair{IDC_FR_USE_MOUSE_REPLACE, IDS_FR_NO_INFO_REPLACE}}) {
        m_doc.messages.clear();
        Type(IDC_FR_FIND_FIRST, "keep");
        Click(button);
        ClickShape(FindPoint(10, 10));
        CString want;
        want.LoadString(message);
        EXPECT_EQ(m_doc.prompts.Texts(), std::vector<std::string>{want.GetString()});
        CString text;
        m_dlg.GetDlgItemText(IDC_FR_FIND_FIRST, text);
        EXPECT_STREQ(text.GetString(), "keep");
    }
}

TEST_F(FindReplaceTest, EscapeInTheDrawingShowsTheDialogAgainUnchanged) {
    Box(0, {"Door", "", "", "", ""});
    Type(IDC_FR_FIND_FIRST, "Door");
    Click(IDC_FR_USE_MOUSE_FIND);
    ASSERT_FALSE(m_dlg.IsWindowVisible());
    // The key goes to the view and not to the dialog, since the pick is waiting in the drawing.
    m_view->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(m_view->GetToolPrompts().GetPickMode(), kPickModeNone);
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    CString text;
    m_dlg.GetDlgItemText(IDC_FR_FIND_FIRST, text);
    EXPECT_STREQ(text.GetString(), "Door");
}

TEST_F(FindReplaceTest, CollapsingHidesTheFieldsAndMovesTheButtonsUp) {
    // The fields take up 112 dialog units; MapDialogRect turns that into pixels for the dialog's
    // font, so the test holds for any font size.
    CRect units(0, 0, 0, 112);
    m_dlg.MapDialogRect(&units);
    // Gives screen coordinates, so the comparisons also need the dialog's own upper edge to stay
    // where it is.
    auto top = [&](int id) {
        CRect r;
        ::GetWindowRect(::GetDlgItem(m_dlg, id), &r);
        return r.top;
    };
    CRect before;
    m_dlg.GetWindowRect(&before);
    const int findNext = top(IDC_FR_FIND_NEXT);
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FR_TOGGLE, STN_CLICKED), 0);
    EXPECT_TRUE(m_dlg.IsCollapsed());
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg, IDC_FR_FIND_FIRST + 2)));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(m_dlg, IDC_FR_MODE)));
    EXPECT_EQ(top(IDC_FR_FIND_NEXT), findNext - units.Height());
    CRect collapsed;
    m_dlg.GetWindowRect(&collapsed);
    EXPECT_EQ(collapsed.Height(), before.Height() - units.Height());
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FR_TOGGLE, STN_CLICKED), 0);
    EXPECT_FALSE(m_dlg.IsCollapsed());
    EXPECT_EQ(top(IDC_FR_FIND_NEXT), findNext);
}

// Needs no drawing, only the string resources. The three mode names must have consecutive ids, and
// the "%d" in the found text is where the count goes.
TEST(FindReplaceTexts, TheDialogsStrings) {
    const std::pair<UINT, const char*> texts[] = {
        {IDS_FR_MODE_FIRST, "Object & Data"}, {IDS_FR_MODE_FIRST + 1, "Object only"},
        {IDS_FR_MODE_FIRST + 2, "Data only"}, {IDS_FR_NONE_FOUND, "None Found"}, {IDS_FR_FOUND, "%d Found"},
        {IDS_FR_NO_INFO_FIND, "Find feature does not work with object that has no object information."},
        {IDS_FR_NO_INFO_REPLACE, "Replace feature does not work with object that has no object information."}};
    for (const auto& [id, want] : texts) {
        CString text;
        ASSERT_TRUE(text.LoadString(id));
        EXPECT_STREQ(text.GetString(), want);
    }
}

}  // namespace
