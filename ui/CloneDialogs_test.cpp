// The four Clone dialogs run modally and closed by their buttons, and the units question they
// answer for a report's export.
#include "ui/CloneDialogs.h"
#include "ui/CloneUnitsDialogs.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "ui/testing/DialogAnswerer.h"
#include "ui/testing/ScriptedDialog.h"

#include <string>
#include <vector>

namespace {

// The buffer starts zeroed, so a control that is not there reads as an empty string; text beyond
// 511 characters is cut off.
std::string CloneItemText(HWND dlg, int id) {
    char text[512] = {};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

// Every test gets its own application object, which the dialogs need in order to run.
class CloneDialogTest : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so messages left by a closed
    // dialog are drained while the application object still exists.
    void TearDown() override { DrainThreadMessages(); }
    TestWinApp app;
};

TEST_F(CloneDialogTest, OptionsOkWithoutTouchingTheRadiosKeepsCopyOnly) {
    ScriptedDialog<CCloneOptionsDlg> dlg;
    EXPECT_EQ(dlg.m_nChoice, -1);
    // Left at -1, the exchange would check no radio at all, so the choice has to be set before the
    // dialog runs.
    dlg.m_nChoice = 0;
    std::string title, clone, copyOnly, linkResults, linkAll;
    bool firstChecked = false;
    // The script copies what it sees into locals, because the controls are destroyed by the time
    // Run returns.
    const INT_PTR result = dlg.Run([&](auto& d) {
        title = d.Title();
        clone = d.Text(IDOK);
        copyOnly = d.Text(IDC_CLONE_COPY_ONLY);
        linkResults = d.Text(IDC_CLONE_LINK_RESULTS);
        linkAll = d.Text(IDC_CLONE_LINK_ALL);
        firstChecked = d.Checked(IDC_CLONE_COPY_ONLY);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nChoice, 0);
    EXPECT_TRUE(firstChecked);
    EXPECT_EQ(title, "Clone");
    EXPECT_EQ(clone, "Clone");
    EXPECT_EQ(copyOnly, "Copy Only");
    // This is the raw caption: a button draws a doubled ampersand as one, while a single one would
    // underline the next letter.
    EXPECT_EQ(linkResults, "Copy && Link Results");
    EXPECT_EQ(linkAll, "Copy && Link All");
}

// The stored choice is the position of the checked radio within its group, so the third radio,
// IDC_CLONE_LINK_ALL, gives 2. Each choice runs in a fresh dialog that starts from 0, so a result
// cannot be left over from the round before.
TEST_F(CloneDialogTest, OptionsTakeTheChosenLinkOnCloneOnly) {
    const int radios[] = {IDC_CLONE_COPY_ONLY, IDC_CLONE_LINK_RESULTS, IDC_CLONE_LINK_ALL};
    for (int choice = 0; choice < 3; ++choice) {
        SCOPED_TRACE(choice);
        ScriptedDialog<CCloneOptionsDlg> dlg;
        dlg.m_nChoice = 0;
        EXPECT_EQ(dlg.Run([&](auto& d) {
            d.Check(radios[choice]);
            d.Click(IDOK);
        }),
                  IDOK);
        EXPECT_EQ(dlg.m_nChoice, choice);
    }
    ScriptedDialog<CCloneOptionsDlg> cancelled;
    cancelled.m_nChoice = 0;
    // This script clicks no closing button, and Run then ends the dialog as cancelled. Cancel
    // makes no exchange, so the choice stays 0 although the third radio was checked.
    EXPECT_EQ(cancelled.Run([](auto& d) { d.Check(IDC_CLONE_LINK_ALL); }), IDCANCEL);
    EXPECT_EQ(cancelled.m_nChoice, 0);
}

TEST_F(CloneDialogTest, AgainShowsItsMessageAndCancelKeepsTheChoice) {
    ScriptedDialog<CCloneAgainDlg> dlg;
    EXPECT_EQ(dlg.m_nChoice, -1);
    EXPECT_TRUE(dlg.m_strMessage.IsEmpty());
    // An assertion rather than an expectation: without the string the text comparison further down
    // would mean nothing.
    ASSERT_TRUE(dlg.m_strMessage.LoadString(IDS_CLONE_ALREADY_LINKED));
    dlg.m_nChoice = 0;
    std::string message, breakLink, retain;
    bool firstChecked = false;
    EXPECT_EQ(dlg.Run([&](auto& d) {
        message = d.Text(IDC_CLONE_AGAIN_MESSAGE);
        breakLink = d.Text(IDC_CLONE_BREAK_LINK);
        retain = d.Text(IDC_CLONE_RETAIN_LINK);
        firstChecked = d.Checked(IDC_CLONE_BREAK_LINK);
        // Checked but not confirmed: the dialog closes with Cancel after this, and the choice must
        // still be 0 afterwards.
        d.Check(IDC_CLONE_RETAIN_LINK);
    }),
              IDCANCEL);
    EXPECT_EQ(message, "This document is already linked.\nSelect how the current link should be handled.");
    EXPECT_EQ(breakLink, "Break Link and clone again");
    EXPECT_EQ(retain, "Retain current Link but update entire cloned document.");
    EXPECT_TRUE(firstChecked);
    EXPECT_EQ(dlg.m_nChoice, 0);

    // The same radio again, this time confirmed with OK, so the exchange runs and stores 1. The
    // message stays empty here, since only the choice is under test.
    ScriptedDialog<CCloneAgainDlg> retained;
    retained.m_nChoice = 0;
    EXPECT_EQ(retained.Run([](auto& d) {
        d.Check(IDC_CLONE_RETAIN_LINK);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(retained.m_nChoice, 1);
}

// Unlike the two dialogs above, these start at 0 by themselves, so no choice is set before they
// run.
TEST_F(CloneDialogTest, UnitsDialogsStartOnTheFractionalUnits) {
    ScriptedDialog<CCloneUnitsDlg> inches;
    EXPECT_EQ(inches.m_nChoice, 0);
    std::string title, fractional, decimal, ok;
    EXPECT_EQ(inches.Run([&](auto& d) {
        title = d.Title();
        fractional = d.Text(IDC_CLONE_UNITS_FRACTIONAL);
        decimal = d.Text(IDC_CLONE_UNITS_DECIMAL_INCHES);
        ok = d.Text(IDOK);
        EXPECT_TRUE(d.Checked(IDC_CLONE_UNITS_FRACTIONAL));
        // The inches dialog has no decimal feet radio; this difference is what tells the two units
        // dialogs apart in the next test too.
        EXPECT_EQ(d.Item(IDC_CLONE_UNITS_DECIMAL_FEET), nullptr);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(inches.m_nChoice, 0);
    EXPECT_EQ(title, "Clone");
    EXPECT_EQ(fractional, "Use Fractional Units for Clone");
    EXPECT_EQ(decimal, "Use Decimal Units for Clone");
    EXPECT_EQ(ok, "Ok");

    ScriptedDialog<CCloneFtInUnitDlg> feet;
    EXPECT_EQ(feet.m_nChoice, 0);
    std::vector<std::string> labels;
    EXPECT_EQ(feet.Run([&](auto& d) {
        for (int id : {IDC_CLONE_UNITS_FRACTIONAL, IDC_CLONE_UNITS_DECIMAL_INCHES, IDC_CLONE_UNITS_DECIMAL_FEET}) {
            labels.push_back(d.Text(id));
        }
        // Third in its group, so the exchange stores 2, a value the inches dialog cannot give.
        d.Check(IDC_CLONE_UNITS_DECIMAL_FEET);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(feet.m_nChoice, 2);
    EXPECT_EQ(labels, (std::vector<std::string>{"Use Fractional Feet-Inch Units", "Use Decimal Inch Units",
                                                "Use Decimal Feet Units"}));
}

// Goes through AskCloneUnits instead of the dialog classes, so it covers both the pick of the
// dialog and the turning of its result into an answer. Each row names the units, the radio to
// check and the answer wanted; the feet rows reach 2, the inches rows at most 1.
TEST_F(CloneDialogTest, UnitsQuestionIsAnsweredByTheDialogOfTheUnits) {
    struct Case {
        const char* name;
        CCloneUnitsQuestion::Units units;
        int radio;  // 0: close with Cancel
        int want;
    };
    const Case cases[] = {
        {"inches, untouched", CCloneUnitsQuestion::kFractionalInches, IDC_CLONE_UNITS_FRACTIONAL, 0},
        {"inches, decimal", CCloneUnitsQuestion::kFractionalInches, IDC_CLONE_UNITS_DECIMAL_INCHES, 1},
        {"inches, cancelled", CCloneUnitsQuestion::kFractionalInches, 0, CCloneUnitsQuestion::kCancelled},
        {"feet, decimal inches", CCloneUnitsQuestion::kFractionalFeetAndInches, IDC_CLONE_UNITS_DECIMAL_INCHES, 1},
        {"feet, decimal feet", CCloneUnitsQuestion::kFractionalFeetAndInches, IDC_CLONE_UNITS_DECIMAL_FEET, 2},
        {"feet, cancelled", CCloneUnitsQuestion::kFractionalFeetAndInches, 0, CCloneUnitsQuestion::kCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool feetOffered = false;
        std::string explanation;
        // Has to exist before the question is asked, because AskCloneUnits does not return until
        // its modal dialog has been closed from this callback.
        DialogAnswerer answerer([&](HWND dlg) {
            feetOffered = ::GetDlgItem(dlg, IDC_CLONE_UNITS_DECIMAL_FEET) != nullptr;
            // Static texts share the id -1, and the lookup takes the first control that carries
            // it, here the explanation.
            explanation = CloneItemText(dlg, -1);
            // The closing command is posted, not sent, so this callback finishes before the dialog
            // acts on it and ends.
            if (c.radio == 0) {
                ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            ::CheckRadioButton(dlg, IDC_CLONE_UNITS_FRACTIONAL, IDC_CLONE_UNITS_DECIMAL_FEET, c.radio);
            ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        CCloneUnitsDialogs dialogs;
        EXPECT_EQ(dialogs.AskCloneUnits(c.units), c.want);
        // Exactly one dialog per question: a second one, or none, would show up in this count.
        EXPECT_EQ(answerer.m_shown, 1);
        EXPECT_EQ(feetOffered, c.units == CCloneUnitsQuestion::kFractionalFeetAndInches);
        EXPECT_EQ(explanation,
                  "The document you are cloning has fractional units that Excel will not recognize as numbers. To "
                  "use the cloned report results in further computations, use decimal units for the clone.");
    }
}

}  // namespace
