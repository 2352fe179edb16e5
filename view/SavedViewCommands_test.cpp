// The view's saved-view commands: saving in the shortcut order, restoring by shortcut, by list
// and by menu item (zoom, scroll, redo steps dropped), deleting one or all, commands for views
// that do not exist, and the Saved Views pop-up rebuilt from the drawing's views.
#include "view/KestraneView.h"
#include "view/SavedViewCommands.h"

#include "document/Zoom.h"
#include "resources/saved_views_resource.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandGroup.h"

#include <string>
#include <vector>

namespace view_saved_view_tests {

// The action name for the undo steps pushed below; the tests need steps in the history, not this
// particular action.
constexpr int kCreation = IDS_ACTION_CREATION;

// Drives the commands through the view's window as the menu would, and reads the results back from
// the document and the scroll position.
class SavedViewsTest : public DrawingViewTest {
protected:
    // SendMessage returns only when the handler has finished, modal dialog included, so a
    // DialogAnswerer must already exist when a command that opens a dialog is sent.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // Puts a view straight into the document, without the dialog, so that a test can choose values
    // the dialog would not offer. The document takes the view over.
    void AddView(const char* name, int32_t shortcut, int32_t x, int32_t y, int16_t zoom) {
        auto* view = new CSavedView;
        view->m_name = name;
        view->m_shortcut = shortcut;
        view->m_scrollX = x;
        view->m_scrollY = y;
        view->m_zoomCode = zoom;
        m_doc.AddSavedView(view);
    }
    CPoint Scroll() const {
        CPoint scroll;
        m_view->GetScrollOffset(scroll);
        return scroll;
    }
    // The names in document order, which is the order the go-to and delete items index.
    std::vector<CString> Names() const {
        std::vector<CString> out;
        for (int i = 0; i < m_doc.GetSavedViews().GetCount(); ++i)
            out.push_back(m_doc.GetSavedViews().GetAt(i)->m_name);
        return out;
    }
    // Answers Select View with the list's item at index (none past the list's end), and OK.
    static DialogAnswerer ChosenView(int index) {
        // Captures index by value because the answerer runs after this function has returned. OK
        // is posted rather than sent, so the dialog handles it after the callback is done.
        return DialogAnswerer([index](HWND dlg) {
            ::SendDlgItemMessageA(dlg, IDC_SELECT_VIEW_LIST, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
    }
};

// The view saved first has no shortcut, yet it must end up last: the three with shortcuts come
// before it in the order 1, 2, 3.
TEST_F(SavedViewsTest, SaveViewKeepsTheViewsPositionAndTheShortcutOrder) {
    // Zooming in one power of two makes room to scroll; the assertion below makes sure that the
    // saved position is not zero, which an unset field could match by chance.
    m_view->ZoomAt(0.0, 1);
    m_view->ScrollTo(40, 60);
    const CPoint scroll = Scroll();
    ASSERT_TRUE(scroll.x != 0 && scroll.y != 0);
    // The dialog offers the first free shortcut; the first view is saved without one.
    int next = 0;
    // One answer for each of the four saves; next moves on each time the dialog is accepted.
    const std::pair<const char*, bool> answers[] = {{"none", false}, {"one", true}, {"two", true}, {"three", true}};
    UINT close = IDOK;
    DialogAnswerer answerer([&](HWND dlg) {
        if (close == IDOK) {
            ::SetDlgItemTextA(dlg, IDC_SV_NAME, answers[next].first);
            ::CheckDlgButton(dlg, IDC_SV_USE_SHORTCUT, answers[next].second ? BST_CHECKED : BST_UNCHECKED);
            ++next;
        }
        ::PostMessageA(dlg, WM_COMMAND, close, 0);
    });
    m_doc.modified = 0;
    for (int i = 0; i < 4; ++i) Command(ID_VIEW_SAVE_VIEW);
    EXPECT_EQ(Names(), (std::vector<CString>{"one", "two", "three", "none"}));
    EXPECT_EQ(m_doc.GetSavedViews().GetAt(0)->m_shortcut, 1);
    EXPECT_EQ(m_doc.GetSavedViews().GetAt(2)->m_shortcut, 3);
    const CSavedView& saved = *m_doc.GetSavedViews().GetAt(0);
    EXPECT_EQ(saved.m_scrollX, scroll.x);
    EXPECT_EQ(saved.m_scrollY, scroll.y);
    // One step up from the starting zoom is shift 1 with no factor, so this is the code expected
    // for ZoomAt(0.0, 1).
    EXPECT_EQ(saved.m_zoomCode, EncodeZoom(1, 0.0));
    EXPECT_GT(m_doc.modified, 0);

    // The answerer holds close by reference, so it now cancels. It also stops reading answers,
    // where next is already 4, one past the last entry.
    close = IDCANCEL;
    Command(ID_VIEW_SAVE_VIEW);
    EXPECT_EQ(m_doc.GetSavedViews().GetCount(), 4);
}

TEST_F(SavedViewsTest, AShortcutRestoresZoomAndScrollAndDropsTheRedoSteps) {
    // 1.5 is not a power of two, so this takes the branch of GoToSavedView that uses the factor.
    const int16_t zoom = EncodeZoom(0, 1.5);
    AddView("near", 5, 120, 230, zoom);
    // Two steps and one undo leave a step to redo, which shows as a history count above its index;
    // the two are equal again once the redo steps are gone.
    UndoSteps().Push(kCreation);
    UndoSteps().Push(kCreation);
    UndoSteps().Undo();
    ASSERT_GT(History().GetCount(), History().GetIndex());
    // The fifth shortcut command, which looks for shortcut 5, the one given to "near".
    Command(ID_VIEW_SHORTCUT_9);
    EXPECT_EQ(EncodeZoom(m_doc.GetZoomState().m_zoomShift, m_doc.GetZoomState().m_zoomFactor), zoom);
    EXPECT_EQ(Scroll().x, 120);
    EXPECT_EQ(Scroll().y, 230);
    EXPECT_EQ(History().GetCount(), History().GetIndex());
}

// Here the ratio passed to SetZoom is 2.0 / 1.5, about 1.33, while the target is shift 1. The
// factor must come back as exactly 0.0, because a factor that is not zero overrides the shift when
// a zoom is decoded.
TEST_F(SavedViewsTest, RestoringAPowerOfTwoFromAFactorClearsTheFactor) {
    m_doc.SetZoom(1.5, 0, 0, 0);
    ASSERT_NE(m_doc.GetZoomState().m_zoomFactor, 0.0);
    AddView("twice", 1, 0, 0, EncodeZoom(1, 0.0));
    Command(ID_VIEW_SHORTCUT_5);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 1);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomFactor, 0.0);
}

TEST_F(SavedViewsTest, AScrollBeyondTheDrawingGoesAsFarAsItAllows) {
    m_view->ZoomAt(0.0, 1);
    // Saved at the zoom already in force, so that only the scroll limit is tested. The exact limit
    // depends on the window's size, hence the loose bounds below.
    AddView("far", 2, 65535, 65535, EncodeZoom(1, 0.0));
    Command(ID_VIEW_SHORTCUT_6);
    const CPoint scroll = Scroll();
    EXPECT_GT(scroll.x, 0);
    EXPECT_LT(scroll.x, 65535);
    EXPECT_GT(scroll.y, 0);
    EXPECT_LT(scroll.y, 65535);
}

TEST_F(SavedViewsTest, CommandsForViewsThatDoNotExistDoNothing) {
    // Neither view has shortcut 4, the one ID_VIEW_SHORTCUT_8 looks for, and index 2 is the first
    // one past the end. The stored zoom and scroll differ from the current ones, so a wrong
    // restore would show in the state.
    AddView("a", 1, 10, 10, EncodeZoom(2, 0.0));
    AddView("b", 0, 10, 10, EncodeZoom(2, 0.0));
    const Bytes before = State();
    m_doc.modified = 0;
    m_doc.hints.clear();
    for (UINT id : {UINT{ID_VIEW_SHORTCUT_8}, UINT{ID_VIEW_GO_TO_VIEW_FIRST + 2}, UINT{ID_VIEW_GO_TO_VIEW_LAST},
                    UINT{ID_VIEW_DELETE_VIEW_FIRST + 5}, UINT{ID_VIEW_DELETE_VIEW_LAST}}) {
        SCOPED_TRACE(id);
        Command(id);
    }
    {
        // Item 7 is past the end of a list of two, so OK is pressed with nothing chosen.
        DialogAnswerer beyondTheList = ChosenView(7);
        Command(ID_VIEW_SELECT_VIEW);
    }
    EXPECT_EQ(State(), before);
    EXPECT_EQ(m_doc.modified, 0);
    EXPECT_TRUE(m_doc.hints.empty());
    // Called directly, without a command handler's check, the method must throw. Index 2 equals
    // the count and so tests the boundary itself.
    bool refused = false;
    try {
        GroupOf<CSavedViewCommands>(*m_view).GoToSavedView(2);
    } catch (CInvalidArgException* e) {
        refused = true;
        // An MFC exception caught by pointer is released with its own Delete.
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST_F(SavedViewsTest, SelectViewAndTheMenuItemsRestoreByIndex) {
    // The two views differ from each other in zoom, so the shift alone tells which one was
    // restored.
    AddView("first", 0, 0, 0, EncodeZoom(-1, 0.0));
    AddView("second", 0, 0, 0, EncodeZoom(2, 0.0));
    {
        DialogAnswerer second = ChosenView(1);
        Command(ID_VIEW_SELECT_VIEW);
    }
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 2);
    Command(ID_VIEW_GO_TO_VIEW_FIRST);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, -1);
}

TEST_F(SavedViewsTest, DeletingViewZeroShiftsTheOthersDown) {
    AddView("a", 1, 0, 0, 0);
    AddView("b", 2, 0, 0, 0);
    AddView("c", 0, 0, 0, 0);
    m_doc.modified = 0;
    Command(ID_VIEW_DELETE_VIEW_FIRST);
    EXPECT_EQ(Names(), (std::vector<CString>{"b", "c"}));
    EXPECT_GT(m_doc.modified, 0);
    // After the first deletion "b" is at 0 and "c" at 1, so the same id that stood for "b" before
    // now deletes "c".
    Command(ID_VIEW_DELETE_VIEW_FIRST + 1);
    EXPECT_EQ(Names(), (std::vector<CString>{"b"}));
}

TEST_F(SavedViewsTest, DeleteAllAsksWithNoPreselected) {
    AddView("a", 1, 0, 0, 0);
    AddView("b", 0, 0, 0, 0);
    m_doc.modified = 0;
    // The test document records each message and returns this answer, so no message box has to be
    // operated.
    m_doc.messageAnswer = IDNO;
    Command(ID_VIEW_DELETE_ALL_VIEWS);
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_DELETE_ALL_VIEWS));
    EXPECT_EQ(m_doc.messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
    EXPECT_EQ(m_doc.GetSavedViews().GetCount(), 2);
    EXPECT_EQ(m_doc.modified, 0);

    m_doc.messageAnswer = IDYES;
    Command(ID_VIEW_DELETE_ALL_VIEWS);
    EXPECT_EQ(m_doc.GetSavedViews().GetCount(), 0);
    EXPECT_GT(m_doc.modified, 0);
    // Checks the text of the resource itself, which the recorded message id does not show.
    CString text;
    text.LoadString(IDS_DELETE_ALL_VIEWS);
    EXPECT_EQ(text, CString("Delete all views?"));
}

TEST_F(SavedViewsTest, UndoKeepsTheSavedViews) {
    AddView("kept", 3, 1, 2, 3);
    // The step is pushed while the view exists and the views are deleted after it, so undoing must
    // bring the view back with its shortcut.
    UndoSteps().Push(kCreation);
    m_doc.DeleteAllSavedViews();
    UndoSteps().Undo();
    ASSERT_EQ(m_doc.GetSavedViews().GetCount(), 1);
    EXPECT_EQ(m_doc.GetSavedViews().GetAt(0)->m_shortcut, 3);
}

// The Saved Views pop-up of the drawing's View menu, found by its first item.
CMenu* FindSavedViewsMenu(CMenu& menu, CMenu*& parent, int& position) {
    // Searches depth first. A submenu is recognised by its first item's id, as its caption and
    // place may change; parent and position are set only when it is found.
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CMenu* sub = menu.GetSubMenu(i);
        if (sub == nullptr) continue;
        if (sub->GetMenuItemID(0) == ID_VIEW_SELECT_VIEW) {
            parent = &menu;
            position = i;
            return sub;
        }
        if (CMenu* found = FindSavedViewsMenu(*sub, parent, position)) return found;
    }
    return nullptr;
}

// A menu item as the tests compare it. A separator reads as id 0 with no text, and a pop-up as id
// -1.
struct ShownItem {
    UINT id;
    std::string text;
    bool operator==(const ShownItem&) const = default;
};

std::vector<ShownItem> Items(CMenu& menu) {
    std::vector<ShownItem> out;
    for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
        CString text;
        menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        out.push_back({menu.GetMenuItemID(i), text.GetString()});
    }
    return out;
}

TEST_F(SavedViewsTest, TheSavedViewsPopUpIsRebuiltFromTheViews) {
    CMenu drawingMenu;
    // Works on its own copy of the menu resource, so the view's window and its real menu are not
    // involved.
    ASSERT_TRUE(drawingMenu.LoadMenu(IDR_DRAWINGTYPE));
    CMenu* viewMenu = nullptr;
    int at = -1;
    CMenu* saved = FindSavedViewsMenu(drawingMenu, viewMenu, at);
    ASSERT_NE(saved, nullptr);
    // Six names, one more than the pop-up lists by name, and one with an ampersand to check the
    // doubling.
    const std::vector<const char*> names = {"one", "two", "R&D", "four", "five", "six"};
    for (const char* name : names) AddView(name, 0, 0, 0, 0);
    for (int pass = 0; pass < 2; ++pass) {  // a second opening does not add twice
        SCOPED_TRACE(pass);
        GroupOf<CSavedViewCommands>(*m_view).BuildSavedViewsMenu(*saved);
        const UINT first = ID_VIEW_GO_TO_VIEW_FIRST;
        const std::vector<ShownItem> want = {{ID_VIEW_SELECT_VIEW, "Select View..."},
                                             {first, "one"},
                                             {first + 1, "two"},
                                             {first + 2, "R&&D"},
                                             {first + 3, "four"},
                                             {first + 4, "five"},
                                             {0, ""},
                                             {static_cast<UINT>(-1), "Delete"},
                                             {ID_VIEW_DELETE_ALL_VIEWS, "Delete All Views"}};
        EXPECT_EQ(Items(*saved), want);
        // Select View, five names and the separator take positions 0 to 6, which puts Delete at 7.
        CMenu* deleteMenu = saved->GetSubMenu(7);
        ASSERT_NE(deleteMenu, nullptr);
        const std::vector<ShownItem> deletes = Items(*deleteMenu);
        ASSERT_EQ(deletes.size(), names.size());
        // The sixth view has no named item but must still be in the Delete pop-up.
        EXPECT_EQ(deletes[5], (ShownItem{ID_VIEW_DELETE_VIEW_FIRST + 5, "six"}));
    }
    while (m_doc.GetSavedViews().GetCount() > 1) m_doc.DeleteSavedView(1);
    GroupOf<CSavedViewCommands>(*m_view).BuildSavedViewsMenu(*saved);
    // With one view left: Select View, its name, the separator, Delete and Delete All. Delete has
    // moved from position 7 to 3, and the names of the deleted views must be gone.
    EXPECT_EQ(saved->GetMenuItemCount(), 5);
    EXPECT_EQ(saved->GetSubMenu(3)->GetMenuItemCount(), 1);
}

}  // namespace view_saved_view_tests
