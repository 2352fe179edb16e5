// Save View offers the lowest free shortcut and wants a name; Select View lists the views and
// wants a choice; Slide Show starts from the drawing's settings, checks its seconds and writes
// the settings back on Play.
#include "ui/SavedViewDialogs.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/SlideShowDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "ui/testing/ScriptedDialog.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace saved_view_dialog_tests {

// Gives each test a new drawing and an application object that records messages. The tests drive
// real dialogs: Run takes a script that works the open dialog, and its result and the dialog's
// members are checked afterwards.
class SavedViewDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { m_doc.MakeNewDrawing(); }
    void TearDown() override { DrainThreadMessages(); }
    // Adds the views in the order given, with shortcut 0 for a view that has none. The document
    // may list them in another order, as the Select View test shows.
    void AddViews(std::initializer_list<std::pair<const char*, int32_t>> views) {
        for (const auto& [name, shortcut] : views) {
            auto* view = new CSavedView;
            view->m_name = name;
            view->m_shortcut = shortcut;
            m_doc.AddSavedView(view);
        }
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
};

TEST_F(SavedViewDialogsTest, SaveViewProposesTheLowestFreeShortcutAndWantsAName) {
    // Shortcuts 1, 2 and 4 are taken, so the gap at 3 must be found rather than the number after
    // the highest. Number 3 is offered as Ctrl+7, since 1 stands for Ctrl+5.
    AddViews({{"a", 1}, {"b", 2}, {"d", 4}});
    ScriptedDialog<CSaveViewDlg> dlg(&m_doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        EXPECT_EQ(d.Text(IDC_SV_USE_SHORTCUT), "Use Ctrl+7");
        EXPECT_TRUE(d.Shown(IDC_SV_USE_SHORTCUT));
        EXPECT_TRUE(d.Checked(IDC_SV_USE_SHORTCUT));
        EXPECT_FALSE(d.Enabled(IDOK));
        d.Type(IDC_SV_NAME, "Stair detail");
        EXPECT_TRUE(d.Enabled(IDOK));
        // Clearing the name again shows that OK follows every edit and not just the first one.
        d.Type(IDC_SV_NAME, "");
        EXPECT_FALSE(d.Enabled(IDOK));
        d.Type(IDC_SV_NAME, "Stair detail");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_name, CString("Stair detail"));
    EXPECT_EQ(dlg.GetChosenShortcut(), 3);
}

TEST_F(SavedViewDialogsTest, SaveViewWithEveryShortcutTakenOffersNone) {
    // The five numbers are added in falling order, so the result cannot depend on the views
    // arriving sorted.
    AddViews({{"a", 5}, {"b", 4}, {"c", 3}, {"d", 2}, {"e", 1}});
    ScriptedDialog<CSaveViewDlg> dlg(&m_doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        EXPECT_FALSE(d.Shown(IDC_SV_USE_SHORTCUT));
        d.Type(IDC_SV_NAME, "sixth");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The box was never shown, yet the result must be 0 and not a leftover proposal.
    EXPECT_EQ(dlg.GetChosenShortcut(), 0);
}

TEST_F(SavedViewDialogsTest, SaveViewWithTheBoxClearedTakesNoShortcut) {
    ScriptedDialog<CSaveViewDlg> dlg(&m_doc);
    const INT_PTR result = dlg.Run([](auto& d) {
        EXPECT_EQ(d.Text(IDC_SV_USE_SHORTCUT), "Use Ctrl+5");
        d.Type(IDC_SV_NAME, "plain");
        // The proposal of 1 stays in m_shortcut; the cleared box alone makes GetChosenShortcut
        // return 0.
        d.Check(IDC_SV_USE_SHORTCUT, false);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.GetChosenShortcut(), 0);
}

TEST_F(SavedViewDialogsTest, SelectViewListsTheNamesInOrderAndWantsAChoice) {
    // Added as 3, 1 and 0 but expected as "one", "three", "loose": views with a shortcut come in
    // rising order and the one without comes last.
    AddViews({{"three", 3}, {"one", 1}, {"loose", 0}});
    ScriptedDialog<CSelectViewDlg> dlg(&m_doc);
    std::vector<std::string> listed;
    const INT_PTR result = dlg.Run([&](auto& d) {
        const HWND list = d.Item(IDC_SELECT_VIEW_LIST);
        for (LRESULT i = 0; i < ::SendMessageA(list, LB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            ::SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            listed.push_back(text);
        }
        EXPECT_FALSE(d.Enabled(IDOK));
        ::SendMessageA(list, LB_SETCURSEL, 1, 0);
        // A list box sends no LBN_SELCHANGE when its selection is set by message, so the script
        // sends the notification that a user's click would cause.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SELECT_VIEW_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Click(IDOK);
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"one", "three", "loose"}));
    EXPECT_EQ(result, IDOK);
    // Index 1 is "three" in the listed order, although that view was added first.
    EXPECT_EQ(dlg.m_selected, 1);
}

TEST_F(SavedViewDialogsTest, SlideShowOfOneLayerOffersNoMaster) {
    // The setting asks for a master slide, but a drawing with one layer must still show the box
    // disabled and unchecked.
    EditSlideShowSettings(m_doc, [&](SlideShowSettings& a) { a.m_masterSlide = 1; });
    ScriptedDialog<CSlideShowDlg> dlg(&m_doc);
    dlg.Run([](auto& d) {
        EXPECT_FALSE(d.Enabled(IDC_SS_MASTER));
        EXPECT_FALSE(d.Checked(IDC_SS_MASTER));
        EXPECT_TRUE(d.Checked(IDC_SS_MANUALLY));
        // Showing slides by hand greys the seconds but leaves a number in the field; the two radio
        // buttons then switch the field on and off.
        EXPECT_FALSE(d.Enabled(IDC_SS_SECONDS));
        EXPECT_EQ(d.Text(IDC_SS_SECONDS), "2");
        d.Check(IDC_SS_AUTOMATICALLY);
        EXPECT_TRUE(d.Enabled(IDC_SS_SECONDS));
        d.Check(IDC_SS_MANUALLY);
        EXPECT_FALSE(d.Enabled(IDC_SS_SECONDS));
    });
}

TEST_F(SavedViewDialogsTest, SlideShowPlayWritesTheSettings) {
    // A second layer is what makes the master slide box available.
    m_doc.NewLayer("second");
    // A delay other than 0 opens the dialog in automatic mode with that number in the field.
    EditSlideShowSettings(m_doc, [&](SlideShowSettings& a) { a.m_slideShowDelay = 7; });
    ScriptedDialog<CSlideShowDlg> timed(&m_doc);
    EXPECT_EQ(timed.Run([](auto& d) {
        EXPECT_TRUE(d.Checked(IDC_SS_AUTOMATICALLY));
        EXPECT_EQ(d.Text(IDC_SS_SECONDS), "7");
        EXPECT_TRUE(d.Enabled(IDC_SS_MASTER));
        // 999 is the highest number accepted, so this also covers the upper limit.
        d.Type(IDC_SS_SECONDS, "999");
        d.Check(IDC_SS_MASTER);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(m_doc.GetSlideShowSettings().m_slideShowDelay, 999);
    EXPECT_EQ(m_doc.GetSlideShowSettings().m_masterSlide, 1);

    // A second dialog on the same document starts from what the first one wrote, which is why the
    // master box is already checked.
    ScriptedDialog<CSlideShowDlg> manual(&m_doc);
    EXPECT_EQ(manual.Run([](auto& d) {
        EXPECT_TRUE(d.Checked(IDC_SS_MASTER));
        // In automatic mode 0 would be refused. Switching to manual must skip that check, store a
        // delay of 0 and show no message.
        d.Type(IDC_SS_SECONDS, "0");  // greyed once the show goes by hand
        d.Check(IDC_SS_AUTOMATICALLY, false);
        d.Check(IDC_SS_MANUALLY);
        d.Check(IDC_SS_MASTER, false);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(m_doc.GetSlideShowSettings().m_slideShowDelay, 0);
    EXPECT_EQ(m_doc.GetSlideShowSettings().m_masterSlide, 0);
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(SavedViewDialogsTest, SlideShowSecondsOutsideOneTo999AreRefused) {
    // One value just below the range, one just above it and one negative.
    for (const char* typed : {"0", "1000", "-3"}) {
        SCOPED_TRACE(typed);
        // The application object serves all three rounds, so old messages must go for the count of
        // one to hold each time.
        m_app.m_messages.clear();
        // The 4 does two jobs: it opens the dialog in automatic mode, where the seconds are
        // checked, and it is the value that must survive the refusal.
        EditSlideShowSettings(m_doc, [&](SlideShowSettings& a) { a.m_slideShowDelay = 4; });
        ScriptedDialog<CSlideShowDlg> dlg(&m_doc);
        bool stayed = false;
        EXPECT_EQ(dlg.Run([&](auto& d) {
            d.Type(IDC_SS_SECONDS, typed);
            d.Click(IDOK);
            // Read inside the script, because the dialog is closed by the time Run returns. Run
            // gives IDCANCEL here since the click on OK did not end the dialog.
            stayed = d.StillOpen();
        }),
                  IDCANCEL);
        EXPECT_TRUE(stayed);
        ASSERT_EQ(m_app.m_messages.size(), 1u);
        EXPECT_EQ(m_app.m_messages[0], "Enter an integer between 1 and 999.");
        EXPECT_EQ(m_doc.GetSlideShowSettings().m_slideShowDelay, 4);
    }
}

}  // namespace saved_view_dialog_tests
