// The program's drawing windows: the drawing document and view in their frame, the frame's title
// with the scale, the drawing menu's grid and angle-snap pop-ups, the New Document Defaults
// dialog storing the active drawing's settings for the next new drawing, and the File commands
// that open, save and end.
#include "app/MainFrame.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/palettes_resource.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandGroup.h"
#include "resources/about.h"
#include "shapes/VxRectangle.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fixture for tests that work on the started program with one new drawing open. The base class
// supplies Frame() and m_app; the helpers here find the active drawing view and read menus through
// their Win32 handles, so the tests see what Windows would show.
class DrawingWindowTest : public RunningAppTest {
protected:
    CKestraneView* ActiveView() const {
        // With no child window open, an MDI frame returns itself here. Its active view is then
        // null or of another class, and the dynamic_cast turns both into null.
        CFrameWnd* pChild = Frame()->GetActiveFrame();
        return pChild != nullptr ? dynamic_cast<CKestraneView*>(pChild->GetActiveView()) : nullptr;
    }

    // The Layout pop-up of the drawing menu bar: the seventh pop-up from File, which comes after
    // a maximised window's system menu; null when there is none.
    static HMENU LayoutMenu(HMENU hBar) {
        // File is recognised by its first item, not by its position. With a maximised child the
        // system menu takes index 0, File moves to 1 and Layout to 7; otherwise they are at 0 and
        // 6.
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            HMENU hPopup = ::GetSubMenu(hBar, i);
            if (hPopup != nullptr && ::GetMenuItemID(hPopup, 0) == ID_FILE_NEW_DRAWING) return ::GetSubMenu(hBar, i + 6);
        }
        return nullptr;
    }

    // Lists a menu's items by position as id and text. An item that opens a pop-up has no command
    // id, and GetMenuItemID gives -1 cast to UINT for it, so such items are best compared by their
    // text. A text longer than 127 characters is cut.
    static std::vector<std::pair<UINT, std::string>> Items(HMENU hMenu) {
        std::vector<std::pair<UINT, std::string>> items;
        for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
            char text[128] = {};
            ::GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
            items.emplace_back(::GetMenuItemID(hMenu, i), text);
        }
        return items;
    }

};

TEST_F(DrawingWindowTest, TheNewDrawingIsShownByTheDrawingViewWithTheScaleInItsTitle) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    auto* pDoc = dynamic_cast<CKestraneDoc*>(pView->GetDocument());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(GetActiveKestraneDoc(), pDoc);
    EXPECT_EQ(pDoc->GetTitle().Find("Untitled-"), 0);
    EXPECT_GE(pDoc->GetLayerCount(), 1);
    EXPECT_EQ(pDoc->GetDisplaySettings().m_snapToObject, 1);  // an empty profile: new drawings snap to objects

    char title[256] = {};
    ::GetWindowTextA(pView->GetParentFrame()->m_hWnd, title, sizeof(title));
    // The caption must be exactly what the document composes, while the check after it makes sure
    // that this text really begins with the document's own title.
    const CString expected = pDoc->GetTitleWithScale();
    EXPECT_STREQ(title, expected.GetString());
    // rfind with start position 0 can match only at the very beginning, so this tests a prefix:
    // "Untitled-1 - " must open the caption when the title is "Untitled-1".
    EXPECT_EQ(std::string(title).rfind(std::string(pDoc->GetTitle().GetString()) + " - ", 0), 0u);
}

TEST_F(DrawingWindowTest, OpeningAMenuFillsTheGridAndAngleSnapPopupsFromTheDrawing) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hBar, nullptr);
    // Windows sends WM_INITMENU when the user enters the menu bar. Sending it by hand runs the
    // frame's handler without the modal menu loop, which would wait for input. The pop-ups are
    // read only after it has returned.
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    const HMENU hLayout = LayoutMenu(hBar);
    ASSERT_NE(hLayout, nullptr);

    char text[64] = {};
    ::GetMenuStringA(hLayout, 1, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "Set Grid");
    CStringArray gridNames;
    pDoc->GetGridStepNames(gridNames);
    std::vector<std::pair<UINT, std::string>> grid{{ID_GRID_NONE, "None"}};
    for (INT_PTR i = 0; i < gridNames.GetSize(); ++i) {
        // "None" has the id ID_GRID_NONE and the steps follow it, so step 0 is ID_GRID_NONE + 1
        // and step 3 is ID_GRID_NONE + 4. The order of the names decides the ids.
        grid.emplace_back(ID_GRID_NONE + 1 + static_cast<UINT>(i), gridNames[i].GetString());
    }
    ASSERT_NE(::GetSubMenu(hLayout, 1), nullptr);
    // Comparing the whole list covers the number of items, their order, ids and texts at once.
    EXPECT_EQ(Items(::GetSubMenu(hLayout, 1)), grid);

    ::GetMenuStringA(hLayout, 2, text, sizeof(text), MF_BYPOSITION);
    EXPECT_STREQ(text, "Set Angle Snap");
    CStringArray snapNames;
    pDoc->GetUnitsSettings().GetAngleSnapNames(snapNames);
    // Stops the test here when there are no names, because snapNames[0] is read below.
    ASSERT_GT(snapNames.GetSize(), 0);
    const std::vector<std::pair<UINT, std::string>> snap = Items(::GetSubMenu(hLayout, 2));
    // One item more than there are names, for the leading "None".
    ASSERT_EQ(snap.size(), static_cast<size_t>(snapNames.GetSize()) + 1);
    EXPECT_EQ(snap[0], (std::pair<UINT, std::string>{ID_ANGLE_SNAP_NONE, "None"}));
    EXPECT_EQ(snap[1], (std::pair<UINT, std::string>{ID_ANGLE_SNAP_NONE + 1, snapNames[0].GetString()}));

    // Opening a menu again rebuilds the pop-ups, it does not add to them.
    const int layoutItems = ::GetMenuItemCount(hLayout);
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    EXPECT_EQ(Items(::GetSubMenu(hLayout, 1)), grid);
    // A second "Set Grid" put in beside the first would leave the comparison above correct, but
    // the Layout menu would have grown by an item.
    EXPECT_EQ(::GetMenuItemCount(hLayout), layoutItems);
}

TEST_F(DrawingWindowTest, RebuildingThePopupsFreesTheOnesTheyReplace) {
    ASSERT_NE(GetActiveKestraneDoc(), nullptr);
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hBar, nullptr);
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    const HMENU hLayout = LayoutMenu(hBar);
    ASSERT_NE(hLayout, nullptr);
    // Both handles are kept from before the second WM_INITMENU, because afterwards the Layout menu
    // no longer leads to the old pop-ups.
    const HMENU hGrid = ::GetSubMenu(hLayout, 1);
    const HMENU hSnap = ::GetSubMenu(hLayout, 2);
    ASSERT_TRUE(::IsMenu(hGrid));
    ASSERT_TRUE(::IsMenu(hSnap));
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    EXPECT_NE(::GetSubMenu(hLayout, 1), hGrid);
    // A pop-up that is only taken out of its parent lives on until DestroyMenu is called. IsMenu
    // on the old handle therefore tells a freed menu from one that was merely replaced, which
    // would leak a handle each time a menu opens.
    EXPECT_FALSE(::IsMenu(hGrid));
    EXPECT_FALSE(::IsMenu(hSnap));
}

TEST_F(DrawingWindowTest, OpeningAMenuPutsTheColourAndPatternMenusInThePreferenceMenu) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hBar, nullptr);
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    const HMENU hLayout = LayoutMenu(hBar);
    ASSERT_NE(hLayout, nullptr);
    // The Preference menu is three after File, the Layout menu six after it.
    HMENU hPreference = nullptr;
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        // Counting back from Layout works with and without the system menu at the front: Layout at
        // 6 gives Preference at 3, Layout at 7 gives 4.
        if (::GetSubMenu(hBar, i) == hLayout) hPreference = ::GetSubMenu(hBar, i - 3);
    }
    ASSERT_NE(hPreference, nullptr);

    // One row for each pop-up: its position in the Preference menu, its text there, the number of
    // items inside it, and the id of the item right after the first header.
    struct Expected {
        UINT position;
        const char* text;
        int items;
        UINT firstIndexId;
    };
    // The pattern entries stop at 200 however many items the drawing holds. With 10 packed items
    // there are 11 entries and 11 + 8 = 19 menu items; with 250 there are 200 entries and 208
    // items.
    const int patternIndexes = std::min<int>(pDoc->GetPackedItemCount() + 1, 200);
    const Expected expected[] = {
        {2, "Edit Colors", 88, ID_EDIT_COLOR_FIRST},
        {3, "Edit Pattern / Gradient", 8 + patternIndexes, ID_EDIT_PATTERN_FIRST},
        {4, "Duplicate Pattern / Gradient", 8 + patternIndexes, ID_DUPLICATE_PATTERN_FIRST},
    };
    // Filled in the order of the table, so first[i] belongs to expected[i] when the handles are
    // compared after the rebuild.
    std::vector<HMENU> first;
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text);
        char text[64] = {};
        ::GetMenuStringA(hPreference, e.position, text, sizeof(text), MF_BYPOSITION);
        EXPECT_STREQ(text, e.text);
        const HMENU hPopup = ::GetSubMenu(hPreference, static_cast<int>(e.position));
        // Leaves the whole test on failure, so the loop at the end does not run with fewer handles
        // than rows.
        ASSERT_NE(hPopup, nullptr);
        EXPECT_EQ(::GetMenuItemCount(hPopup), e.items);
        EXPECT_EQ(::GetMenuItemID(hPopup, 0), 1u);  // the first column's header
        EXPECT_EQ(::GetMenuItemID(hPopup, 1), e.firstIndexId);
        // FromHandlePermanent finds only a CMenu object that is attached to the handle and makes
        // no temporary one, unlike FromHandle. A null here would mean that no lasting object is
        // there to receive the measure and draw calls for the items.
        EXPECT_NE(CMenu::FromHandlePermanent(hPopup), nullptr);  // drawn by its menu object
        first.push_back(hPopup);
    }

    // Opening a menu again builds them afresh and frees the ones they replace.
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    for (size_t i = 0; i < first.size(); ++i) {
        // The new handle must differ from the old one, and the old one must no longer be a menu:
        // both together show a replacement that frees what it replaces.
        EXPECT_NE(::GetSubMenu(hPreference, static_cast<int>(expected[i].position)), first[i]);
        EXPECT_FALSE(::IsMenu(first[i]));
    }
}

TEST_F(DrawingWindowTest, ThePreferenceMenuReachesTheDashStylesAndNewGradient) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    const HMENU hLayout = LayoutMenu(hBar);
    HMENU hPreference = nullptr;
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        if (::GetSubMenu(hBar, i) == hLayout) hPreference = ::GetSubMenu(hBar, i - 3);
    }
    ASSERT_NE(hPreference, nullptr);
    const auto items = Items(hPreference);
    // Covers items[4] to items[6], which are read without a further check.
    ASSERT_GE(items.size(), 7u);
    EXPECT_EQ(items[4].second, "Duplicate Pattern / Gradient");
    EXPECT_EQ(items[5].second, "Edit Line Style");
    // New Gradient is a plain command, so its id is compared along with its text. The two items
    // before it open pop-ups and are checked by text alone.
    EXPECT_EQ(items[6], (std::pair<UINT, std::string>{ID_NEW_GRADIENT, "New Gradient..."}));
    // Dashes 1 to 15, each drawn from its record; the solid style has nothing to edit.
    const HMENU hDashes = ::GetSubMenu(hPreference, 5);
    ASSERT_NE(hDashes, nullptr);
    ASSERT_EQ(::GetMenuItemCount(hDashes), 15);
    EXPECT_NE(CMenu::FromHandlePermanent(hDashes), nullptr);
    for (int i = 0; i < 15; ++i) {
        // Windows needs cbSize to accept the structure, and fMask names the fields it is to fill:
        // the id, the type flags and the item data used below.
        MENUITEMINFOA info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_DATA;
        ASSERT_TRUE(::GetMenuItemInfoA(hDashes, static_cast<UINT>(i), TRUE, &info));
        // Row i holds dash i + 1: row 0 has the id ID_EDIT_LINE_STYLE_FIRST + 1 and row 14 has
        // ID_EDIT_LINE_STYLE_FIRST + 15. The base id itself, for the solid style, has no row.
        EXPECT_EQ(info.wID, static_cast<UINT>(ID_EDIT_LINE_STYLE_FIRST + 1 + i));
        EXPECT_NE(info.fType & MFT_OWNERDRAW, 0u);
        // The item data is a pointer into the document's own dash table, 16 bytes for each style,
        // not a copy. Row 0 points at byte 16 and row 14 at byte 240. The items therefore depend
        // on the table staying where it is.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(info.dwItemData), pDoc->GetDashTable() + 16 * (i + 1));
    }

    // Choosing dash 3 opens the dash editor on it; New Gradient... starts from white to black.
    std::vector<std::string> titles;
    // Each dialog's caption is noted and a cancel is posted to it. Without an answer the
    // SendMessage calls below would not return, because they wait inside the modal dialog.
    DialogAnswerer answer([&](HWND dlg) {
        char text[128] = {};
        ::GetWindowTextA(dlg, text, sizeof(text));
        titles.emplace_back(text);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    // Counted before the commands, to show afterwards that a cancelled New Gradient adds nothing
    // to the drawing.
    const int gradients = pDoc->GetFillTables().GetGradientCount();
    // The command returns once its dialog has closed, so the two captions arrive in a fixed order
    // and the dialogs never overlap.
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_LINE_STYLE_FIRST + 3);
    Frame()->SendMessage(WM_COMMAND, ID_NEW_GRADIENT);
    EXPECT_EQ(titles, (std::vector<std::string>{"Edit Dashed Line Style", "New Gradient"}));
    EXPECT_EQ(pDoc->GetFillTables().GetGradientCount(), gradients);
}

TEST_F(DrawingWindowTest, TheLineStyleSwatchShowsTheDrawingsPenAtIdleTime) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CKestraneDoc* pDoc = pView->GetDocument();
    const CLineStyleWnd& swatch = pView->GetLineStyleSwatch();
    ASSERT_NE(swatch.GetSafeHwnd(), nullptr);
    EXPECT_EQ(swatch.GetDlgCtrlID(), ID_LINE_STYLE_SWATCH);
    CRect client;
    pView->GetClientRect(&client);
    CRect place;
    swatch.GetWindowRect(&place);
    // GetWindowRect gives screen coordinates; the expected place is in those of the view's client
    // area.
    pView->ScreenToClient(&place);
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    // The swatch starts one scroll bar width from the left edge and is two widths and one pixel
    // wide. With 17 pixel scroll bars it runs from 17 to 52. It reaches one pixel below the client
    // area.
    EXPECT_EQ(place, CRect(w, client.bottom - ::GetSystemMetrics(SM_CYHSCROLL), 3 * w + 1, client.bottom + 1));

    EditAttributes(*pDoc, [&](CurrentAttributes& a) { a.m_pen.width = 7; });
    // This is the message MFC sends to its windows when the queue runs empty. The edit above is
    // followed by no other message, so the swatch takes the new width during this pass, and the
    // test needs no running message loop.
    Frame()->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_EQ(swatch.GetPen().width, 7);
    // Compares addresses, not contents: the view hands out the document's own pen, so a later edit
    // shows through the same pointer.
    EXPECT_EQ(pView->GetCurrentPen(), &pDoc->GetAttributes().m_pen);
}

// Ticks the given boxes of the New Document Defaults dialog and confirms it.
std::function<void(HWND)> TickAndConfirm(std::vector<int> boxes) {
    // The ids are captured by value, because the returned function runs after the parameter has
    // gone.
    return [boxes](HWND hDlg) {
        // CheckDlgButton changes a box silently. The BN_CLICKED sent after it runs the dialog's
        // own handler, without which a display switch would not set m_bChanged. The closing IDOK
        // is posted, so it is handled after this function has returned.
        for (int id : boxes) {
            ::CheckDlgButton(hDlg, id, BST_CHECKED);
            ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, id)));
        }
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    };
}

bool HasProfileBinary(CWinApp& app, LPCSTR value) {
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    const bool found = app.GetProfileBinary("DocumentDefaults", value, &pData, &nBytes) != FALSE;
    // GetProfileBinary allocates the block with new[] and leaves it to the caller. The pointer
    // stays null when nothing is found, and delete[] accepts that.
    delete[] pData;
    return found;
}

// Tells the two kinds of setting apart: a display switch is stored as a number, while a data block
// such as "FieldNamesData" is written only for a category that is set.
TEST_F(DrawingWindowTest, OnlyADisplaySwitchWritesEveryValueAndNoDataBlock) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    // A new drawing has snap on with an empty profile, so the 0 expected below can only have come
    // from this drawing.
    EditDisplaySettings(*pDoc, [&](DisplaySettings& a) { a.m_snapToObject = 0; });
    DialogAnswerer answerer(TickAndConfirm({IDC_DOCDEF_HIDE_GRID}));
    Frame()->SendMessage(WM_COMMAND, ID_SET_DEFAULTS, 0);
    // Makes sure that the dialog really appeared; the answerer would otherwise have had nothing to
    // confirm.
    EXPECT_EQ(answerer.m_shown, 1);

    // Read through the program's own profile: a second application object would become the
    // current one.
    CWinApp& reader = *m_app;
    for (int i = 0; i < CKestraneApp::ddCount; ++i) {
        const LPCSTR name = CKestraneApp::DocumentDefaultName(i);
        SCOPED_TRACE(name);
        const int expected = i == CKestraneApp::ddHideGridLines ? 1 : 0;  // snap: the drawing's state
        // The default of -1 differs from both expected values, so a name that was never written
        // fails instead of passing as 0. GetProfileInt returns an unsigned number, and the cast
        // brings the -1 back.
        EXPECT_EQ(static_cast<int>(reader.GetProfileInt("DocumentDefaults", name, -1)), expected);
        EXPECT_FALSE(HasProfileBinary(reader, (CString(name) + "Data").GetString()));
    }
}

TEST_F(DrawingWindowTest, ATickedCategoryIsStoredAndTakenByTheNextNewDrawing) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    EditFieldNames(*pDoc, [&](FieldNames& a) { a.m_fieldNames[2] = "Supplier"; });
    {
        // The block ends this answerer before the later one is made, so each dialog has a single
        // answerer and m_shown counts only its own.
        DialogAnswerer answerer(TickAndConfirm({IDC_DOCDEF_FIELD_NAMES}));
        Frame()->SendMessage(WM_COMMAND, ID_SET_DEFAULTS, 0);
        EXPECT_EQ(answerer.m_shown, 1);
    }
    EXPECT_TRUE(m_app->IsDocumentDefaultSet("FieldNames"));
    CWinApp& reader = *m_app;
    EXPECT_EQ(reader.GetProfileInt("DocumentDefaults", "FieldNames", 0), 1u);
    EXPECT_TRUE(HasProfileBinary(reader, "FieldNamesData"));
    // A category that was not ticked leaves no block behind, so the later drawing can take nothing
    // for it from this confirmation.
    EXPECT_FALSE(HasProfileBinary(reader, "LineSettingsData"));

    m_app->OnFileNewDrawing();
    CKestraneDoc* pNext = GetActiveKestraneDoc();
    ASSERT_NE(pNext, nullptr);
    // Without this check the field could be read back from the first drawing, which holds
    // "Supplier" through the edit itself.
    ASSERT_NE(pNext, pDoc);
    EXPECT_STREQ(pNext->GetFieldNames().m_fieldNames[2], "Supplier");

    // The category stays set: confirming again without its tick stores it again from the
    // drawing then active.
    EditFieldNames(*pNext, [&](FieldNames& a) { a.m_fieldNames[2] = "Maker"; });
    {
        // Field Names is left unticked this time and a display switch gives the dialog something
        // to save.
        DialogAnswerer answerer(TickAndConfirm({IDC_DOCDEF_SHOW_RULERS}));
        Frame()->SendMessage(WM_COMMAND, ID_SET_DEFAULTS, 0);
        EXPECT_EQ(answerer.m_shown, 1);
    }
    EXPECT_TRUE(m_app->IsDocumentDefaultSet("FieldNames"));
    EXPECT_EQ(reader.GetProfileInt("DocumentDefaults", "FieldNames", 0), 1u);
    m_app->OnFileNewDrawing();
    CKestraneDoc* pThird = GetActiveKestraneDoc();
    ASSERT_NE(pThird, nullptr);
    // "Supplier" here would mean that the second confirmation had kept the first one's data block.
    EXPECT_STREQ(pThird->GetFieldNames().m_fieldNames[2], "Maker");
    EXPECT_EQ(pThird->GetDisplaySettings().m_showRulers, 1);
}

TEST_F(DrawingWindowTest, WithoutADrawingWindowSetDefaultsIsTheApplicationsDialog) {
    // Closes the drawing that the fixture opened. Posted messages are drained after it, so that
    // the frame has settled before the command is sent.
    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();
    ASSERT_EQ(GetActiveKestraneDoc(), nullptr);
    // Declared before the answerer, whose function writes to it by reference, so it outlives every
    // call.
    std::string caption;
    DialogAnswerer answerer([&caption](HWND hDlg) {
        char text[64] = {};
        ::GetWindowTextA(hDlg, text, sizeof(text));
        caption = text;
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    Frame()->SendMessage(WM_COMMAND, ID_SET_DEFAULTS, 0);
    EXPECT_EQ(answerer.m_shown, 1);
    EXPECT_EQ(caption, "Application Defaults");
}

// The enabled state a menu item gets when its pop-up opens.
bool EnabledWhenShown(CWnd* pFrame, HMENU hBar, UINT nID) {
    // Searches the bar for the pop-up that holds the command. GetMenuState returns -1 for an
    // unknown id, and entries of the bar without a pop-up are skipped, so callers need not know
    // the menu's layout.
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        HMENU hPopup = ::GetSubMenu(hBar, i);
        if (hPopup == nullptr || ::GetMenuState(hPopup, nID, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        // MFC runs the update handlers of a pop-up's items on this message. Read without it, the
        // state would be the one left from the last time the menu opened. The low word is the
        // position, and FALSE says that this is not a system menu.
        pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(i, FALSE));
        return (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0;
    }
    // A missing item fails the test by itself, so the false returned here is not taken for a
    // greyed item.
    ADD_FAILURE() << "no menu item " << nID;
    return false;
}

TEST_F(DrawingWindowTest, ExitAsksToSaveAModifiedDrawingAndEndsWithoutIt) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_APP_EXIT));
    // An unmodified drawing would close without a question.
    pDoc->SetModifiedFlag();
    const std::string question = "Save changes to " + std::string(pDoc->GetTitle().GetString()) + "?";

    // m_reply is the answer the test program gives to a message box, and m_messages collects the
    // texts it was asked to show. With Cancel the exit is called off: the frame, the main window
    // pointer and the drawing must all still be there.
    m_app->m_reply = IDCANCEL;
    Frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    ASSERT_EQ(m_app->m_messages, std::vector<std::string>{question});
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    EXPECT_TRUE(::IsWindow(Frame()->m_hWnd));
    EXPECT_EQ(GetActiveKestraneDoc(), pDoc);

    m_app->m_reply = IDNO;
    // The handle is saved first, because the frame object must not be used once the exit has
    // destroyed the window.
    const HWND hFrame = Frame()->m_hWnd;
    Frame()->SendMessage(WM_COMMAND, ID_APP_EXIT, 0);
    // The question is asked afresh at the second attempt; the first Cancel is not remembered.
    EXPECT_EQ(m_app->m_messages.size(), 2u);
    EXPECT_FALSE(::IsWindow(hFrame));
}

TEST_F(DrawingWindowTest, WithoutADrawingExitIsEnabledToo) {
    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();
    // The bar is fetched after the drawing has closed, since an MDI frame changes its menu with
    // the kind of child window that is active.
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_APP_EXIT));
}

// GetTempPath ends its result with a backslash, so the name is simply appended. The names are
// fixed: two runs at the same time in one account would share the files, and each test deletes its
// own at the end.
std::string TempFile(const char* name) {
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // In a helper this ASSERT leaves only the helper. The calling test goes on, and fails later at
    // what it expects of the file. CREATE_ALWAYS empties a file left over from an earlier run.
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(hFile, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(hFile);
}

std::string ReadFileBytes(const std::string& path) {
    std::string bytes;
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // A text instead of an empty string, so that a file that has gone is not confused with an
    // empty one in a failed comparison.
    if (hFile == INVALID_HANDLE_VALUE) return "(missing)";
    char buffer[256];
    DWORD read = 0;
    while (::ReadFile(hFile, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(hFile);
    return bytes;
}

int OpenDrawings(CKestraneApp& app) {
    int count = 0;
    // GetNextDoc moves pos on through its reference parameter and sets it to null after the last
    // document. With no drawing open pos starts as null, and the result is 0.
    for (POSITION pos = app.m_pDrawingTemplate->GetFirstDocPosition(); pos != nullptr; ++count) {
        app.m_pDrawingTemplate->GetNextDoc(pos);
    }
    return count;
}

TEST_F(DrawingWindowTest, SavingADrawingFailsAndLeavesTheFileOnDiskAsItWas) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    const std::string path = TempFile("kestrane_save_kept.k55");
    // The length is given because the bytes contain a zero, at which the plain constructor would
    // stop: 16 characters of text and the bytes 0, 1 and 2 make 19.
    const std::string old = std::string("an older drawing\0\x01\x02", 19);
    WriteFileBytes(path, old);
    // FALSE keeps the temporary file out of the recent file list. With a path set, Save has no
    // need to ask for a name.
    pDoc->SetPathName(path.c_str(), FALSE);
    pDoc->SetModifiedFlag();

    // Another program holds the file open, so the written drawing cannot take its place.
    HANDLE held = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    // The handle shares reading only, so until it is closed Windows refuses to write, rename or
    // delete the file. If this open failed, the save would succeed and the test would show
    // nothing.
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
    ::CloseHandle(held);
    // The old bytes must be whole, including the zero and what follows it. Together with the
    // modified flag below, this shows that a failed save loses neither the old file nor the notice
    // that the drawing still needs saving.
    EXPECT_EQ(ReadFileBytes(path), old);
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{"Access to " + path + " was denied."});
    EXPECT_TRUE(pDoc->IsModified());
    ::DeleteFileA(path.c_str());
}

// A file that cannot be read opens nothing and says so, a drawing whose report is damaged
// included: the new drawing is closed again.
TEST_F(DrawingWindowTest, AnEmptyCutOrDamagedFileOpensNothingAndSaysSo) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    // Gives the drawing a report with a filled first row, which is what both damaged copies below
    // are made from.
    pDoc->NewReport("Doors")->GetRow(0)->m_cells[0] = "Door schedule";
    // Writing leaves the position at the end of the file, so it is moved back before reading. The
    // string gets its full size first, because Read fills existing storage and does not make it
    // grow.
    const auto bytesOf = [](CMemFile& file) {
        std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    CMemFile archiveFile;
    {
        CArchive ar(&archiveFile, CArchive::store);
        pDoc->Serialize(ar);
        // Close writes out what the archive still holds in its buffer; the memory file is complete
        // only after that.
        ar.Close();
    }
    std::string archive = bytesOf(archiveFile);
    // CArchive writes the name of a class as plain text before the first object of that class, so
    // the first match leads to the first report row.
    const size_t rowClass = archive.find("CVxReportRow");
    ASSERT_NE(rowClass, std::string::npos);
    // The name has 12 characters, so this is the first byte after it, where the row's own data
    // begins.
    archive[rowClass + 12] = 7;  // the first row's kind
    CMemFile nativeFile;
    WriteNativeFile(*pDoc, nativeFile);
    std::string native = bytesOf(nativeFile);
    const size_t page = native.rfind("mrt#");
    ASSERT_NE(page, std::string::npos);
    // The sum comes to 10 bytes past the start of the tag that was found: 8 back, 16 on and 2
    // more. Only one byte changes, so the rest of the file remains readable up to this row.
    native[page - 8 + 16 + 2] = '\xFF';  // the first row's length, past the page's end

    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        // Used by the rows that give no message of their own; the two archive cases that fail
        // inside the framework name another text.
        const char* message = "Failed to open document.";
    } cases[] = {
        {"empty drawing", "kestrane_empty.kd4", ""},
        {"empty native drawing", "kestrane_empty.k55", ""},
        // The archive reader meets the end of the file: the framework's report of a damaged file.
        {"cut drawing", "kestrane_cut.kd4", std::string("\x02\x00\x00", 3), "Unexpected file format."},
        {"archive drawing with a report row of kind 7", "kestrane_report.kd4", archive, "Unexpected file format."},
        {"native drawing with a report row longer than its page", "kestrane_report.k55", native},
    };
    // Counted once before the loop: a drawing left open by one case would also show in the cases
    // after it.
    const int before = OpenDrawings(*m_app);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole list is compared below, so texts of the case before must not remain in it.
        m_app->m_messages.clear();
        const std::string path = TempFile(c.file);
        WriteFileBytes(path, c.bytes);
        // The result alone would not show a half-read drawing that stayed open. The message and
        // the count of drawings are therefore checked as well.
        EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
        EXPECT_EQ(m_app->m_messages, std::vector<std::string>{path + "\n" + c.message});
        EXPECT_EQ(OpenDrawings(*m_app), before);
        ::DeleteFileA(path.c_str());
    }
}

TEST_F(DrawingWindowTest, TheAboutBoxCountsTheShapesOfTheActiveLayer) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    // Coordinates are whole numbers shifted left by 16 bits, so 10 << 16 is 655360. The two boxes
    // cover 0 to 10 and 20 to 30 along one axis and do not touch. The test hands the shapes to the
    // document and does not delete them.
    pDoc->AddShape(new CTestBoxShape(LongRect(0, 0, 10 << 16, 10 << 16)), nullptr);
    pDoc->AddShape(new CTestBoxShape(LongRect(20 << 16, 0, 30 << 16, 10 << 16)), nullptr);
    std::string objects;
    std::string selectable;
    // The texts are copied out while the dialog is open, because its controls are gone by the time
    // the command below returns.
    DialogAnswerer answerer([&](HWND hDlg) {
        char text[64] = {};
        ::GetDlgItemTextA(hDlg, IDC_ABOUT_OBJECTS, text, sizeof(text));
        objects = text;
        ::GetDlgItemTextA(hDlg, IDC_ABOUT_SELECTABLE, text, sizeof(text));
        selectable = text;
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    Frame()->SendMessage(WM_COMMAND, ID_APP_ABOUT, 0);
    EXPECT_EQ(answerer.m_shown, 1);
    EXPECT_EQ(objects, "2 object(s) in layer.");
    EXPECT_EQ(selectable, "2 selectable object(s) in layer.");
}

// The window list at the end of the Window menu, as its items read (each ends with the title).
std::vector<std::string> WindowList(HMENU hBar) {
    std::vector<std::string> entries;
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        HMENU hPopup = ::GetSubMenu(hBar, i);
        // The Window menu is recognised by its New Window command, so its place in the bar does
        // not matter.
        if (hPopup == nullptr || ::GetMenuState(hPopup, ID_WINDOW_NEW, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        for (int j = 0; j < ::GetMenuItemCount(hPopup); ++j) {
            // MFC gives the child windows in this list ids from AFX_IDM_FIRST_MDICHILD upwards.
            // Ordinary commands lie below that, and a separator has the id 0, so both are passed
            // over.
            if (::GetMenuItemID(hPopup, j) < AFX_IDM_FIRST_MDICHILD) continue;
            char text[128] = {};
            ::GetMenuStringA(hPopup, static_cast<UINT>(j), text, sizeof(text), MF_BYPOSITION);
            entries.emplace_back(text);
        }
    }
    return entries;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length is compared first: the sizes are unsigned, so for a text of 3 and a tail of 5
    // characters the difference would wrap to a huge start position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The window text of a frame.
std::string Caption(CWnd* pWnd) {
    char text[256] = {};
    ::GetWindowTextA(pWnd->m_hWnd, text, sizeof(text));
    return text;
}

TEST_F(DrawingWindowTest, TheWindowMenuListsEveryWindowByItsNumberedTitle) {
    CKestraneDoc* pFirst = GetActiveKestraneDoc();
    ASSERT_NE(pFirst, nullptr);
    const std::string first = pFirst->GetTitle().GetString();
    std::vector<std::string> entries = WindowList(::GetMenu(Frame()->m_hWnd));
    ASSERT_EQ(entries.size(), 1u);
    // Only the end is compared, because Windows puts the entry's number in front of the title.
    EXPECT_TRUE(EndsWith(entries[0], Caption(ActiveView()->GetParentFrame()))) << entries[0];
    EXPECT_NE(entries[0].find(first + " - "), std::string::npos) << entries[0];

    m_app->OnFileNewDrawing();
    CKestraneDoc* pSecond = GetActiveKestraneDoc();
    ASSERT_NE(pSecond, pFirst);
    // Opens a second window on the second drawing, not a third drawing.
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    const std::string second = pSecond->GetTitle().GetString();
    entries = WindowList(::GetMenu(Frame()->m_hWnd));
    ASSERT_EQ(entries.size(), 3u);
    // MFC adds ":1" and ":2" once a document has more than one window. The first drawing has a
    // single window and keeps its bare title, so the three windows make three different entries.
    const std::string wanted[] = {first + " - ", second + ":1 - ", second + ":2 - "};
    for (const std::string& title : wanted) {
        // Counting the matches leaves the order of the list open, yet a title listed twice or left
        // out still fails.
        const int found = static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const std::string& e) {
            return e.find(title) != std::string::npos;
        }));
        EXPECT_EQ(found, 1) << title;
    }
}

TEST_F(DrawingWindowTest, ANewDrawingOpenedBesideAMaximisedOneFillsTheClientArea) {
    m_app->OnFileNewDrawing();
    BOOL maximised = FALSE;
    // MDIGetActive also reports through its parameter whether the active child is maximised; the
    // new drawing takes this over from the one already open.
    CMDIChildWnd* pChild = Frame()->MDIGetActive(&maximised);
    ASSERT_NE(pChild, nullptr);
    EXPECT_TRUE(maximised);
    CRect client;
    ::GetClientRect(Frame()->m_hWndMDIClient, &client);
    ::MapWindowPoints(Frame()->m_hWndMDIClient, nullptr, reinterpret_cast<LPPOINT>(&client), 2);
    // Both rectangles must be in screen coordinates to be compared: the MDI client area was mapped
    // there above, and the child's own client area follows here.
    CRect childClient;
    pChild->GetClientRect(&childClient);
    pChild->ClientToScreen(&childClient);
    EXPECT_EQ(childClient, client);  // caption and borders lie outside
}

TEST_F(DrawingWindowTest, ToolBarButtonsFollowTheirCommandsAndTellWhatTheyDo) {
    ASSERT_NE(GetActiveKestraneDoc(), nullptr);
    CToolBar& bar = Frame()->m_wndToolBar;
    // CommandToIndex gives -1 for a command without a button. If Undo had none, the check below
    // that it is disabled would say nothing.
    ASSERT_GE(bar.CommandToIndex(ID_EDIT_UNDO), 0);
    // The buttons take their state from the commands' update handlers in the idle pass, which is
    // run here by hand.
    Frame()->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
    EXPECT_TRUE(bar.SendMessage(TB_ISBUTTONENABLED, ID_FILE_SAVE));   // the drawing saves
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_EDIT_UNDO));  // nothing handles it
    EXPECT_FALSE(bar.SendMessage(TB_ISBUTTONENABLED, ID_ARRANGE_LOCK));

    // The tooltip carries the prompt and the short name, on two lines.
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = ::GetWindow(Frame()->m_hWnd, GW_HWNDFIRST);
    // With uFlags left at zero, idFrom is read as a command id and not as the handle of a button
    // window.
    info.hdr.idFrom = ID_FILE_SAVE;
    info.hdr.code = TTN_NEEDTEXTA;
    Frame()->SendMessage(WM_NOTIFY, ID_FILE_SAVE, reinterpret_cast<LPARAM>(&info));
    // The text pointer starts as null and is filled in by the handler, so it is checked before it
    // is read as a string.
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Save the active drawing\nSave");
}

TEST_F(DrawingWindowTest, NewCommandsStayEnabledWithNoWindowOpen) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    // Checked while the view still exists; the rest of the test has no drawing window.
    EXPECT_TRUE(pView->GetDlgItem(CKestraneView::kIdZoomBox)->IsWindowEnabled());  // it opens the zoom menu

    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();
    // Fetched only now, because closing the last child brings back the frame's own menu bar.
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    EXPECT_TRUE(EnabledWhenShown(Frame(), hBar, ID_FILE_NEW_SYMLIB));
    EXPECT_TRUE(EnabledWhenShown(Frame(), hBar, ID_FILE_NEW_DRAWING));
    EXPECT_TRUE(EnabledWhenShown(Frame(), hBar, ID_HELP_MANUAL));
}

TEST_F(DrawingWindowTest, TheDrawingsMenusReachNewSymbolLibraryAndTheOnlineManual) {
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(ActiveView(), nullptr);
    EXPECT_TRUE(EnabledWhenShown(Frame(), hBar, ID_FILE_NEW_SYMLIB));
    EXPECT_TRUE(EnabledWhenShown(Frame(), hBar, ID_HELP_MANUAL));
    // No manual beside the program here: the command says so, naming the file.
    m_app->m_messages.clear();
    Frame()->SendMessage(WM_COMMAND, ID_HELP_MANUAL, 0);
    // Comparing the whole list also shows that the command reports the missing file once and says
    // nothing else.
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{"The document Kestrane Manual.pdf cannot be found.\n"
                                                          "Please ensure it is in the same folder as Kestrane."});
}

TEST_F(DrawingWindowTest, TheToolPaletteFloatsAtTheTopLeftOfTheWorkAreaAndShowsTheCurrentTool) {
    CControlBar* pBar = Frame()->GetPalette(CMainFrame::palTool);
    // The palette is a member of the main frame, and GetPalette returns its address and not a
    // separate object.
    ASSERT_EQ(pBar, &Frame()->m_wndToolPalette);
    EXPECT_TRUE(pBar->IsFloating());
    EXPECT_TRUE(IsWindowShown(pBar));
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_VIEW_ALL_PALETTES));

    CToolPalette& palette = Frame()->m_wndToolPalette;
    Frame()->SelectToolButton(ID_TOOL_LINE_FROM_END);
    EXPECT_EQ(palette.CommandToIndex(ID_TOOL_LINE_FROM_END), 5);
    // Symbol placement shows on the repeated-paste button.
    Frame()->SelectToolButton(ID_TOOL_SYMBOL_PLACEMENT);
    EXPECT_EQ(palette.CommandToIndex(ID_TOOL_REPEATED_PASTE), 16);
    // CommandToIndex is negative for a command that has no button. Symbol placement must have none
    // of its own, since it borrows the one at index 16.
    EXPECT_LT(palette.CommandToIndex(ID_TOOL_SYMBOL_PLACEMENT), 0);

    // Over the maximised frame it leaves the tool bar's buttons uncovered.
    Frame()->ShowWindow(SW_MAXIMIZE);
    CRect toolBar;
    Frame()->m_wndToolBar.GetWindowRect(&toolBar);
    CRect floating;
    ::GetWindowRect(::GetAncestor(pBar->m_hWnd, GA_ROOT), &floating);
    CRect overlap;
    // IntersectRect returns FALSE for rectangles that share no area, so edges that merely touch
    // are allowed.
    EXPECT_FALSE(overlap.IntersectRect(&toolBar, &floating)) << floating.top << " " << toolBar.bottom;
}

// A palette hidden at start is made when first asked for, at its place.
TEST_F(DrawingWindowTest, ViewDimensionShowsAndHidesTheDimensionPalette) {
    // Null, not just hidden: the bar does not exist before the first command.
    EXPECT_EQ(Frame()->GetPalette(CMainFrame::palDimension), nullptr);
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_VIEW_DIM_PALETTE));
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_DIM_PALETTE);
    CControlBar* bar = Frame()->GetPalette(CMainFrame::palDimension);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, &Frame()->m_wndDimPalette);
    EXPECT_TRUE(IsWindowShown(bar));
    // Windows keeps an owned window above its owner and hides it when the owner is minimised, so
    // the owner must be the main frame itself.
    EXPECT_EQ(::GetWindow(bar->GetDockingFrame()->m_hWnd, GW_OWNER), Frame()->m_hWnd);
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect placed;
    bar->GetDockingFrame()->GetWindowRect(&placed);
    // The palette's left edge lies 100 pixels inside the right edge of the work area: for one that
    // ends at 1920 it is 1820.
    EXPECT_EQ(placed.left, work.right - 100);
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_VIEW_DIM_PALETTE));
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_DIM_PALETTE);
    // The same command that showed the palette hides it again.
    EXPECT_FALSE(IsWindowShown(bar));
}

TEST_F(DrawingWindowTest, F12ShowsEveryPaletteWhenOneIsHiddenAndHidesThemAllWhenAllShow) {
    // The palettes this test expects to see; it does not go through the whole enumeration.
    const CMainFrame::Palette kBuilt[] = {CMainFrame::palTool, CMainFrame::palDimension, CMainFrame::palResize,
                                          CMainFrame::palShowSize, CMainFrame::palAlignment};
    // The tool palette shows at start-up; the others wait to be asked for, and are made then.
    EXPECT_TRUE(IsWindowShown(Frame()->GetPalette(CMainFrame::palTool)));
    EXPECT_FALSE(IsWindowShown(Frame()->GetPalette(CMainFrame::palResize)));

    // Only some palettes show at this moment, so the command must show the rest and not hide the
    // tool palette. When it is sent again below, they all show, and it hides them.
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_ALL_PALETTES);
    for (CMainFrame::Palette p : kBuilt) {
        ASSERT_NE(Frame()->GetPalette(p), nullptr) << p;
        EXPECT_TRUE(IsWindowShown(Frame()->GetPalette(p))) << p;
        EXPECT_TRUE(Frame()->GetPalette(p)->IsFloating()) << p;
    }
    // The resize palette floats left of the dimension palette and must fit the room between them.
    CRect resize;
    CRect dimension;
    Frame()->GetPalette(CMainFrame::palResize)->GetDockingFrame()->GetWindowRect(&resize);
    Frame()->GetPalette(CMainFrame::palDimension)->GetDockingFrame()->GetWindowRect(&dimension);
    CRect overlap;
    EXPECT_FALSE(overlap.IntersectRect(&resize, &dimension)) << resize.right << " > " << dimension.left;
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_ALL_PALETTES);
    for (CMainFrame::Palette p : kBuilt) EXPECT_FALSE(IsWindowShown(Frame()->GetPalette(p))) << p;
}

// The floating palettes belong to the main frame and stay above it, at start and whenever the
// frame or its drawing comes forward.
TEST_F(DrawingWindowTest, ThePalettesStayAboveTheMainFrame) {
    auto zIndex = [](HWND hWnd) {
        int i = 0;
        // Walks the top-level windows from the front to the back, so a smaller result means nearer
        // to the viewer. A window that is not found gives -1, which is why the frame's own index
        // is checked before the others are compared with it.
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT), ++i) {
            if (h == hWnd) return i;
        }
        return -1;
    };
    auto checkAbove = [&](const char* when) {
        SCOPED_TRACE(when);
        const int frame = zIndex(Frame()->m_hWnd);
        ASSERT_GE(frame, 0);
        int shown = 0;
        for (int p = 0; p < CMainFrame::palCount; ++p) {
            CControlBar* pBar = Frame()->GetPalette(static_cast<CMainFrame::Palette>(p));
            // Palettes that were never made, or are hidden, have no place in the order worth
            // checking.
            if (pBar == nullptr || !IsWindowShown(pBar)) continue;
            ++shown;
            CFrameWnd* pFloat = pBar->GetDockingFrame();
            ASSERT_NE(pFloat, nullptr);
            EXPECT_EQ(::GetWindow(pFloat->m_hWnd, GW_OWNER), Frame()->m_hWnd) << p;
            EXPECT_LT(zIndex(pFloat->m_hWnd), frame) << p;
        }
        // If no palette showed, the loop above would have checked nothing and passed.
        EXPECT_GE(shown, 1);
    };
    checkAbove("at start");
    ::SetWindowPos(Frame()->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    checkAbove("after the frame came to the top");
    ::SetForegroundWindow(Frame()->m_hWnd);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_ALL_PALETTES);
    checkAbove("after F12 showed them all");
    if (CKestraneView* pView = ActiveView()) {
        // Sends the view what Windows sends when the mouse button goes down over a window, then
        // gives it the focus as a click would, all without moving the real pointer.
        pView->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        pView->SetFocus();
    }
    checkAbove("after a click in the drawing");
}

// Keys typed into a palette's field stay there: Ctrl+A selects the field's text, not every shape
// of the drawing; the same keys in the drawing still reach its accelerators.
TEST_F(DrawingWindowTest, AFieldWithTheFocusKeepsItsKeys) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->AddShape(new CTestBoxShape(LongRect(0, 0, 10 << 16, 10 << 16)), nullptr);
    Frame()->ShowControlBar(&Frame()->m_wndAttribPalette, TRUE, FALSE);
    CWnd* pField = Frame()->m_wndAttribPalette.GetDlgItem(IDC_FILL_OPACITY_FIELD);
    ASSERT_NE(pField, nullptr);
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    // The real state of the Ctrl key is kept, to be put back at the end for the tests that run
    // after this one in the same thread.
    const BYTE control = keys[VK_CONTROL];
    // The high bit marks a key as held down. Accelerators look Ctrl up in the thread's key state
    // and not in the message, so without this the message below would be a plain A.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    auto ctrlA = [&](HWND target) {
        // Cleared before each key, so the count returned tells what this key alone selected.
        pView->GetSelection().RemoveAll();
        MSG msg{target, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
        // Follows the steps of the message loop: a message that PreTranslateMessage has taken, as
        // an accelerator or a dialog key, must not be dispatched again.
        if (!m_app->PreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        DrainThreadMessages();
        return pView->GetSelection().GetCount();
    };
    pField->SetWindowText("100");
    // Puts the caret after the first digit with nothing selected, so a selection from 0 to 3 can
    // only come from Ctrl+A.
    pField->SendMessage(EM_SETSEL, 1, 1);
    pField->SetFocus();
    EXPECT_EQ(ctrlA(pField->m_hWnd), 0);
    const auto selection = static_cast<DWORD>(pField->SendMessage(EM_GETSEL));
    // EM_GETSEL packs the start into the low word and the end into the high word; for "100" the
    // whole text is 0 to 3.
    EXPECT_EQ(LOWORD(selection), 0);
    EXPECT_EQ(HIWORD(selection), 3);
    pView->SetFocus();
    // The drawing holds one shape, so the accelerator's Select All gives 1.
    EXPECT_EQ(ctrlA(pView->m_hWnd), 1);
    // The checks since the key state was changed are EXPECTs, which do not leave the test, so a
    // failed one does not skip this.
    keys[VK_CONTROL] = control;
    ::SetKeyboardState(keys);
}

// A tool that waits for a click says what it waits for in the status bar, as beside the cursor;
// the status bar says "Ready" again once it waits no more.
TEST_F(DrawingWindowTest, TheStatusBarSaysWhatTheDrawingWaitsFor) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    auto status = [&] { return std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString()); };
    pView->GetToolPrompts().EnterPickMode(kPickModeCoordPoint, IDS_PROMPT_CLICK_POINT, 1);
    EXPECT_EQ(status(), "Click Point");
    // A menu's prompts come and go over it.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_OPEN, 0), 0);
    EXPECT_NE(status(), "Click Point");
    // A flag word of 0xFFFF with no menu handle is how Windows reports that the menu has closed.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(status(), "Click Point");
    pView->GetToolPrompts().EndPickMode();
    EXPECT_EQ(status(), "Ready");
}

// With no drawing left open, the palettes' read-outs and the status bar speak of no drawing:
// the coordinates and the size of the shape that was selected last, and the prompt of the tool
// that was waiting, go with the drawing.
TEST_F(DrawingWindowTest, AfterTheLastDrawingClosesTheReadOutsAreEmptyAndTheStatusBarReady) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    // The rectangle is built by hand: its four corners first, then UpdateExtent, and only then is
    // it added and selected.
    auto* rect = new CVxRectangle;
    // The sides differ, 175 and 33 units, and neither is zero.
    const LongRect box(30 << 16, 40 << 16, 205 << 16, 73 << 16);
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
    rect->UpdateExtent();
    GetActiveKestraneDoc()->AddShape(rect, nullptr);
    pView->SelectShape(rect, false);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_RESIZE_PALETTE);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_SHOWSIZE_PALETTE);
    ASSERT_TRUE(IsWindowShown(&Frame()->m_wndResizePalette));
    ASSERT_TRUE(IsWindowShown(&Frame()->m_wndShowSizePalette));
    // Does the work of an idle program: MFC spreads it over calls with a rising count, hence 0 to
    // 3. The two palettes are then updated directly, so the read-outs are current when the lambda
    // returns.
    auto idle = [&] {
        DrainThreadMessages();
        for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
        Frame()->m_wndResizePalette.OnUpdateCmdUI(Frame(), TRUE);
        Frame()->m_wndShowSizePalette.OnUpdateCmdUI(Frame(), TRUE);
    };
    auto text = [](CWnd& bar, UINT id) {
        CString t;
        // A control that does not exist reads as an empty text, just like an empty field.
        if (CWnd* control = bar.GetDlgItem(static_cast<int>(id))) control->GetWindowText(t);
        return std::string(t.GetString());
    };
    struct Field {
        CWnd* bar;
        UINT id;
    };
    // The pointers lead to members of the main frame, which outlives the drawing, so the same
    // table serves before and after the closing.
    const Field fields[] = {
        {&Frame()->m_wndResizePalette, IDC_COORD_TITLE},        {&Frame()->m_wndResizePalette, IDC_COORD_FIELD_FIRST},
        {&Frame()->m_wndResizePalette, IDC_COORD_FIELD_FIRST + 1}, {&Frame()->m_wndResizePalette, IDC_COORD_DATUM_X},
        {&Frame()->m_wndResizePalette, IDC_COORD_DATUM_Y},     {&Frame()->m_wndShowSizePalette, IDC_MEASURE_FIELD_1},
        {&Frame()->m_wndShowSizePalette, IDC_MEASURE_FIELD_2},
    };
    idle();
    // Shows that each control exists and had something to lose. Without this, a wrong id would
    // pass the check for an empty text at the end.
    for (const Field& f : fields) ASSERT_NE(text(*f.bar, f.id), "") << "with the drawing: " << f.id;
    pView->GetToolPrompts().EnterPickMode(kPickModeCoordPoint, IDS_PROMPT_CLICK_POINT, 1);
    ASSERT_EQ(std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString()), "Click Point");

    m_app->CloseAllDocuments(FALSE);
    // The fields and the status bar are read after a further idle pass, which is when they learn
    // that the drawing has gone.
    idle();
    for (const Field& f : fields) EXPECT_EQ(text(*f.bar, f.id), "") << "with no drawing: " << f.id;
    EXPECT_EQ(std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString()), "Ready");
}

// Each tool that waits for a click says on the status bar what it waits for, whether or not it
// shows a prompt beside the cursor; the arrow tool and the drawing tools (a blank prompt) say
// "Ready".
struct ToolStatusCase {
    const char* name;
    UINT tool;
    const char* status;
};
const ToolStatusCase kToolStatus[] = {
    {"zoom, from the palette", ID_TOOL_ZOOM, "Click to zoom in, or drag around the area to enlarge (Alt: zoom out)"},
    {"repeated paste", ID_TOOL_REPEATED_PASTE, "Click where each copy goes (Alt+click: stop)"},
    {"text", ID_TOOL_TEXT, "Click where the text goes, or click a text to edit it"},
    {"grabber", ID_TOOL_GRABBER, "Drag to move the drawing in the window"},
    {"attribute", ID_TOOL_ATTRIBUTE, "Click an object to give it the attributes (Alt+click: pick them up)"},
    {"rotate", ID_TOOL_ROTATE, "Drag a selected object to turn the selection"},
    {"handles", ID_TOOL_HANDLES, "Click an edge to add a handle (Alt+click a handle: delete it)"},
    {"a tool with its own prompt", ID_TOOL_DIM_HORZ, "1st Point"},
    {"a drawing tool", ID_TOOL_RECT, "Ready"},
    {"the arrow", ID_TOOL_ARROW, "Ready"},
};

TEST_F(DrawingWindowTest, EachToolSaysWhatItWaitsFor) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    auto status = [&] { return std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString()); };
    // The rotate tool is there for a selection only.
    CVxShape* box = new CTestBoxShape(LongRect(0, 0, 10 << 16, 10 << 16));
    GetActiveKestraneDoc()->AddShape(box, nullptr);
    pView->SelectShape(box, false);
    // The tools follow each other in one view with nothing reset in between, so each row also
    // shows that the text of the tool before it is replaced. The two "Ready" rows come last, after
    // tools that had words of their own.
    for (const ToolStatusCase& c : kToolStatus) {
        SCOPED_TRACE(c.name);
        pView->SendMessage(WM_COMMAND, c.tool);
        EXPECT_EQ(status(), c.status);
    }
}

// A command that waits for a click in the drawing without a prompt beside the cursor says what it
// waits for; the tool's own words come back when it ends.
TEST_F(DrawingWindowTest, APickModeSaysWhatItWaitsFor) {
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    auto status = [&] { return std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString()); };
    // Zoom is chosen because it has a text of its own; with the arrow tool, the return to the
    // tool's words could not be told from a plain "Ready".
    pView->SendMessage(WM_COMMAND, ID_TOOL_ZOOM);
    CToolPrompts& prompts = pView->GetToolPrompts();
    const struct {
        PickMode mode;
        // Read only for the extend mode, whose two forms have different texts; the other rows
        // leave it at 0.
        int extendOption;
        const char* status;
    } modes[] = {
        {kPickModeFillet, 0, "Click the fillet to keep"},
        {kPickModeChamfer, 0, "Click the lines to chamfer"},
        {kPickModeMirror, 0, "Drag the line to mirror across"},
        {kPickModeExtend, 0, "Click the line to extend to"},
        {kPickModeExtend, 1, "Drag the reference line to extend to"},
        {kPickModeDistribute, 0, "Drag the line to spread the selection along"},
        {kPickModeCoordPoint, 0, "Click Point"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.status);
        // Extend is entered through its own method, which takes the option. Of the other modes
        // only the coordinate point passes a prompt id; the rest pass 0 and show nothing beside
        // the cursor, so their words must come from the mode itself.
        if (m.mode == kPickModeExtend)
            prompts.EnterExtendPick(m.extendOption);
        else
            prompts.EnterPickMode(m.mode, m.mode == kPickModeCoordPoint ? IDS_PROMPT_CLICK_POINT : 0, kSnapNone);
        EXPECT_EQ(status(), m.status);
        prompts.EndPickMode();
        // Checked after each mode, so a text that stays behind is blamed on the mode that left it.
        EXPECT_EQ(status(), "Click to zoom in, or drag around the area to enlarge (Alt: zoom out)");
    }
    pView->SendMessage(WM_COMMAND, ID_TOOL_ARROW);
    EXPECT_EQ(status(), "Ready");
}

// Alt pressed in a menu over a command that Alt changes stays with the menu (the click then
// chooses the command's other form); anywhere else it closes the menu as usual.
TEST(MainFrameMenus, AltStaysInTheMenuOnlyOverTheCommandsItChanges) {
    // A press of Alt arrives as a system key message, while its release can arrive as a plain
    // WM_KEYUP. Both are tried, along with Shift, which must never be held back. MenuKeepsAlt is
    // static, so the test needs no running program.
    const MSG down{nullptr, WM_SYSKEYDOWN, VK_MENU, 0, 0, {0, 0}};
    const MSG up{nullptr, WM_KEYUP, VK_MENU, 0, 0, {0, 0}};
    const MSG other{nullptr, WM_KEYDOWN, VK_SHIFT, 0, 0, {0, 0}};
    for (UINT command : {ID_EDIT_FILLET, ID_EDIT_CHAMFER, ID_EDIT_TRIM, ID_EDIT_EXTEND, ID_EDIT_MIRROR,
                         ID_EDIT_DUPLICATE}) {
        EXPECT_TRUE(CMainFrame::MenuKeepsAlt(down, command)) << command;
        EXPECT_TRUE(CMainFrame::MenuKeepsAlt(up, command)) << command;
        EXPECT_FALSE(CMainFrame::MenuKeepsAlt(other, command)) << command;
    }
    // The casts give the list elements one type, without which the compiler could not deduce what
    // the braces hold.
    for (UINT command : {0u, static_cast<UINT>(ID_FILE_OPEN), static_cast<UINT>(ID_EDIT_UNDO)}) {
        EXPECT_FALSE(CMainFrame::MenuKeepsAlt(down, command)) << command;
    }
}

// The status bar names the active drawing's active layer, and follows it to another.
TEST_F(DrawingWindowTest, TheStatusBarNamesTheActiveLayer) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    auto pane = [&] {
        // Refreshes the pane directly instead of waiting for the idle pass, so each reading shows
        // the state of the moment.
        Frame()->m_wndStatusBar.OnUpdateCmdUI(Frame(), TRUE);
        return std::string(Frame()->m_wndStatusBar.GetPaneText(1).GetString());
    };
    EXPECT_EQ(pane(), "Layer: " + std::string(pDoc->GetActiveLayer()->GetName().GetString()));
    ASSERT_NE(pDoc->NewLayer("Walls"), nullptr);
    // Nothing here activates the new layer, so this rests on NewLayer making it the active one.
    EXPECT_EQ(pane(), "Layer: Walls");
}

TEST_F(DrawingWindowTest, LayerSetupFollowsTheActiveDrawingAndGoesWithTheLastOne) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(EnabledWhenShown(Frame(), ::GetMenu(Frame()->m_hWnd), ID_LAYOUT_LAYER_SETUP));
    Frame()->SendMessage(WM_COMMAND, ID_LAYOUT_LAYER_SETUP, 0);
    // The dialog object is a member of the main frame and outlives its window, so m_hWnd can still
    // be read after the window has gone.
    CLayerSetupDlg& dlg = Frame()->m_layerSetupDlg;
    ASSERT_NE(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    EXPECT_EQ(dlg.GetDocument(), pDoc);
    char title[128] = {};
    ::GetWindowTextA(dlg.m_hWnd, title, sizeof(title));
    EXPECT_EQ(std::string(title), std::string(pDoc->GetTitle().GetString()) + " Layer Setup");
    // One row for each layer of the drawing.
    EXPECT_EQ(dlg.m_list.GetCount(), pDoc->GetLayerCount());

    m_app->CloseAllDocuments(FALSE);
    // The dialog is checked after an idle call, not straight after the closing. A null m_hWnd
    // means that its window was destroyed and not just hidden, so it cannot go on showing a
    // drawing that no longer exists.
    m_app->OnIdle(1);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    DrainThreadMessages();
}

}  // namespace
