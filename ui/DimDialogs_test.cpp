// The dimension standard and format dialogs: bounds and decimals by unit, the revert boxes, the
// exclusion of text display and leader, the type switch keeping each type's edits, the change
// mask of a selected dimension's format, and input they refuse or clamp.
#include "annotation/DimUnit.h"
#include "ui/DimFormatDlg.h"
#include "ui/DimStandardDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "ui/testing/ScriptedDialog.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace dim_dialog_tests {

class DimDialogsTest : public ::testing::Test {
protected:
    void TearDown() override { DrainThreadMessages(); }
    // Gives -1 (CB_ERR) when nothing is selected.
    static int ListChoice(CWnd& d, int id) { return static_cast<int>(d.SendDlgItemMessage(id, CB_GETCURSEL)); }
    template <class D>
    static void Choose(D& d, int id, int choice) {
        // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE a user's choice would
        // cause is sent by hand; without it the dialog's handlers would not run.
        d.SendDlgItemMessage(id, CB_SETCURSEL, static_cast<WPARAM>(choice));
        d.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(id)));
    }
    TestWinApp m_app;
};

TEST_F(DimDialogsTest, AnInchStandardTakesAtMostFourWithFourDecimals) {
    DimStandard standard;
    standard.Init(0);
    ScriptedDialog<CDimStandardDlg> dlg(&standard);
    EXPECT_EQ(dlg.Run([](auto& d) {
        EXPECT_EQ(d.Text(IDC_DS_STANDARD_NAME), "ANSI");
        EXPECT_EQ(d.Text(IDC_DS_UNITS_NAME), "Inches");
        d.Type(IDC_DS_WITNESS_EXTENSION, "9");
        // Leaving the field is what clamps and reformats it: 9 becomes the upper bound 4, written
        // with four decimals.
        d.Leave(IDC_DS_WITNESS_EXTENSION);
        EXPECT_EQ(d.Text(IDC_DS_WITNESS_EXTENSION), "4.0000");
        // The two scales are percent-like whole numbers with bounds on both sides: 10 is raised to
        // 25 and 500 is lowered to 200.
        d.Type(IDC_DS_TOLERANCE_TEXT_SCALE, "10");
        d.Type(IDC_DS_TOLERANCE_SPACE_SCALE, "500");
        // This field feeds centerMarkExtension. It is never left, so the 7 can only become 4.0
        // through the check made on OK.
        d.Type(IDC_DS_LAST_FIELD, "7");  // clamped on OK too
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(standard.witnessExtension, 4.0);
    EXPECT_EQ(standard.centerMarkExtension, 4.0);
    EXPECT_EQ(standard.toleranceTextScale, 25);
    EXPECT_EQ(standard.toleranceSpaceScale, 200);
    // Values out of range are corrected silently; a message box would have been recorded here.
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(DimDialogsTest, AMillimetreStandardTakesUpToAHundredWithItsDecimals) {
    DimStandard standard;
    standard.Init(1);
    ScriptedDialog<CDimStandardDlg> full(&standard);
    // The script ends without pressing OK, so the dialog is cancelled and the standard reaches the
    // second dialog unchanged.
    full.Run([](auto& d) {
        EXPECT_EQ(d.Text(IDC_DS_UNITS_NAME), "Millimeters");
        d.Type(IDC_DS_WITNESS_EXTENSION, "150");
        d.Leave(IDC_DS_WITNESS_EXTENSION);
        EXPECT_EQ(d.Text(IDC_DS_WITNESS_EXTENSION), "100.00");
    });
    ScriptedDialog<CEditDimStandardDlg> edit(&standard);
    edit.Run([](auto& d) {
        d.Type(IDC_DS_WITNESS_EXTENSION, "2.25");
        d.Leave(IDC_DS_WITNESS_EXTENSION);
        // Just the length is compared, since 2.25 lies halfway and may round to 2.2 or 2.3; either
        // way one decimal is shown.
        EXPECT_EQ(d.Text(IDC_DS_WITNESS_EXTENSION).size(), std::string("2.3").size());
    });
}

TEST_F(DimDialogsTest, RevertToStandardResetsAndUncheckingRestores) {
    DimStandard standard;
    standard.Init(0);
    standard.witnessGap = 1.5;
    DimStandard defaults;
    defaults.Init(0);
    ScriptedDialog<CDimStandardDlg> dlg(&standard);
    dlg.Run([&](auto& d) {
        // The 2 is typed but the field is not left, so the revert has to pick up the pending text
        // itself for the later uncheck to bring back 2.0.
        d.Type(IDC_DS_WITNESS_EXTENSION, "2");
        d.Check(IDC_DIM_REVERT);
        EXPECT_EQ(d.GetWorking().witnessGap, defaults.witnessGap);
        EXPECT_EQ(d.GetWorking().witnessExtension, defaults.witnessExtension);
        // Unchecking restores both the typed extension and the gap of 1.5 that came in with the
        // standard.
        d.Check(IDC_DIM_REVERT, false);
        EXPECT_EQ(d.GetWorking().witnessGap, 1.5);
        EXPECT_EQ(d.GetWorking().witnessExtension, 2.0);
    });
    EXPECT_EQ(standard.witnessGap, 1.5);  // cancelled
}

// A metric standard keeps its tolerances in millimetres; in a drawing in centimetres they show,
// and are typed, in centimetres, and a tolerance left as shown keeps its exact value.
TEST_F(DimDialogsTest, TolerancesShowInTheDrawingsMetricUnit) {
    DimFormat formats[3];
    for (int16_t i = 0; i < 3; ++i) formats[i].InitForType(i, 1);
    // Mode 2 enables both tolerance fields.
    formats[0].toleranceMode = 2;
    formats[0].tolerance1 = 0.5;
    formats[0].tolerance2 = 0.12345;
    formats[2].toleranceMode = 1;
    formats[2].tolerance1 = 1.5;
    ScriptedDialog<CDimFormatDlg> dlg(int16_t{1}, 0, formats);
    // Has to come before Run, because the unit's scale is taken up when the dialog first applies
    // its type rules.
    dlg.ShowTolerancesIn(CDimUnit::kCentimetres);
    EXPECT_EQ(dlg.Run([&](auto& d) {
        EXPECT_EQ(d.Text(IDC_DF_UNIT_1), "cm");
        // The stored 0.5 mm divided by 10 is 0.05 cm, shown with the four decimals of a length.
        EXPECT_EQ(d.Text(IDC_DF_TOLERANCE_1), "0.0500");
        d.Type(IDC_DF_TOLERANCE_1, "0.2");
        // Angles keep degrees.
        ::SendMessageA(d.Item(IDC_DF_TYPE), CB_SETCURSEL, 2, 0);
        // The type change first stores the linear fields, still at the centimetre scale, so the
        // typed 0.2 becomes 0.2 * 10 = 2.0 mm.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DF_TYPE, CBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(IDC_DF_TYPE)));
        EXPECT_NE(d.Text(IDC_DF_UNIT_1), "cm");
        // Angles are neither scaled nor given four decimals, so 1.5 appears as stored.
        EXPECT_EQ(d.Text(IDC_DF_TOLERANCE_1), "1.5");
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_DOUBLE_EQ(formats[0].tolerance1, 2.0);
    // The field showed 0.12345 / 10 cut to four decimals, 0.0123. Reading that back would give
    // 0.123, so the exact comparison proves the untouched text was not parsed.
    EXPECT_EQ(formats[0].tolerance2, 0.12345);
    EXPECT_EQ(formats[2].tolerance1, 1.5);
}

TEST_F(DimDialogsTest, TheRevertBoxFollowsTheDefaultFormat) {
    DimFormat formats[3];
    for (int16_t i = 0; i < 3; ++i) formats[i].InitForType(i, 0);
    ScriptedDialog<CDimFormatDlg> dlg(int16_t{0}, 0, formats);
    EXPECT_EQ(dlg.Run([&](auto& d) {
        EXPECT_TRUE(d.Checked(IDC_DIM_REVERT));
        // A format equal to the default has nothing to revert, so the box is checked and disabled;
        // the framed text below enables it, and undoing the change disables it again.
        EXPECT_FALSE(d.Enabled(IDC_DIM_REVERT));
        d.Check(IDC_DF_TEXT_FRAMED);
        EXPECT_FALSE(d.Checked(IDC_DIM_REVERT));
        EXPECT_TRUE(d.Enabled(IDC_DIM_REVERT));
        d.Check(IDC_DF_TEXT_FRAMED, false);
        EXPECT_TRUE(d.Checked(IDC_DIM_REVERT));
        EXPECT_FALSE(d.Enabled(IDC_DIM_REVERT));

        Choose(d, IDC_DF_TEXT_DISPLAY, 2);  // "Above"
        Choose(d, IDC_DF_LEADER, 1);        // "Left"
        // Text display and leader cannot both be set, and the later choice wins: the leader clears
        // the display here, and the display clears the leader two steps on.
        EXPECT_EQ(ListChoice(d, IDC_DF_TEXT_DISPLAY), 0);
        Choose(d, IDC_DF_TEXT_DISPLAY, 3);
        EXPECT_EQ(ListChoice(d, IDC_DF_LEADER), 0);

        Choose(d, IDC_DF_TYPE, 1);  // radial: the linear edits are kept
        EXPECT_FALSE(d.Enabled(IDC_DF_WITNESS_LINES));
        EXPECT_TRUE(d.Enabled(IDC_DF_RADIUS_SYMBOL));
        // Set while the radial type is shown, so it must land in formats[1] and leave the other
        // two alone.
        d.Check(IDC_DF_TEXT_FRAMED);
        Choose(d, IDC_DF_TYPE, 0);
        // The linear format's choice survived the visit to the radial type.
        EXPECT_EQ(ListChoice(d, IDC_DF_TEXT_DISPLAY), 3);
        d.Click(IDOK);
    }),
              IDOK);
    EXPECT_EQ(formats[0].textDisplay, 3);
    EXPECT_EQ(formats[1].textFramed, 1);
    EXPECT_EQ(formats[2].textFramed, 0);
}

TEST_F(DimDialogsTest, AnAngularDimensionsFormatHasNoRoundOffDisplayOrLeader) {
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    DimFormat format;
    format.InitForType(2, 0);
    // Mode 1 uses a single tolerance, which is why the first field is enabled below and the second
    // is not.
    format.toleranceMode = 1;
    DimStandard standard;
    standard.Init(0);
    ScriptedDialog<CEditDimFormatDlg> dlg(&format, &standard, &doc);
    EXPECT_EQ(dlg.Run([](auto& d) {
        EXPECT_EQ(d.Text(IDC_DF_TYPE), "Angular");
        EXPECT_FALSE(d.Enabled(IDC_DF_ROUND_OFF));
        EXPECT_FALSE(d.Enabled(IDC_DF_TEXT_DISPLAY));
        EXPECT_FALSE(d.Enabled(IDC_DF_LEADER));
        EXPECT_EQ(d.Text(IDC_DF_TOLERANCE_1), "0.5");
        EXPECT_TRUE(d.Enabled(IDC_DF_TOLERANCE_1));
        EXPECT_FALSE(d.Enabled(IDC_DF_TOLERANCE_2));
        d.Click(IDOK);
    }),
              IDOK);
    // Pressing OK without an edit must report no change, so showing and rereading the fields may
    // not alter the format.
    EXPECT_EQ(dlg.GetChangeMask(), 0);
}

TEST_F(DimDialogsTest, TheMaskTellsWhatChanged) {
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    DimFormat format;
    format.InitForType(0, 0);
    format.toleranceMode = 1;
    DimStandard standard;
    standard.Init(0);
    ScriptedDialog<CEditDimFormatDlg> standardOnly(&format, &standard, &doc);
    standardOnly.Run([](auto& d) {
        // Changes the dialog's own copy of the standard directly, in place of opening the
        // standards dialog from it.
        d.GetWorkingStandard().textGap += 0.25;
        const std::string shown = d.Text(IDC_DF_TOLERANCE_1);
        // The text starts like a number but does not end as one, so parsing stops at the "e".
        d.Type(IDC_DF_TOLERANCE_1, "1e");  // not a number: refused, the dialog stays open
        d.Click(IDOK);
        // Putting the shown text back makes the tolerance count as untouched, leaving the standard
        // as the one difference.
        d.Type(IDC_DF_TOLERANCE_1, shown.c_str());
        d.Click(IDOK);
    });
    EXPECT_EQ(m_app.m_messages, std::vector<std::string>{"Enter a number."});
    // The top bit stands for the standard; the lower bits, which describe the format, must be
    // clear.
    EXPECT_EQ(standardOnly.GetChangeMask(), 0x8000);
    EXPECT_EQ(format.tolerance1, 0.5);

    ScriptedDialog<CEditDimFormatDlg> framed(&format, &standard, &doc);
    framed.Run([](auto& d) {
        d.Check(IDC_DF_TEXT_FRAMED);
        d.Click(IDOK);
    });
    // The first dialog already stored the changed standard, so the second one finds no difference
    // there.
    EXPECT_EQ(framed.GetChangeMask() & 0x8000, 0);
    EXPECT_NE(framed.GetChangeMask(), 0);
    EXPECT_EQ(format.textFramed, 1);
}

TEST_F(DimDialogsTest, ALabelOfMoreThan255CharactersIsRefused) {
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    DimFormat format;
    format.InitForType(0, 0);
    DimStandard standard;
    standard.Init(0);
    ScriptedDialog<CEditDimFormatDlg> dlg(&format, &standard, &doc);
    bool stayed = false;
    const std::string label(300, 'x');
    EXPECT_EQ(dlg.Run([&](auto& d) {
        d.Type(IDC_DF_LABEL, label.c_str());
        d.Click(IDOK);
        // Asked inside the script, because Run cancels the dialog once the script ends and the
        // IDCANCEL alone would not show that OK was refused.
        stayed = d.StillOpen();
    }),
              IDCANCEL);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_EQ(m_app.m_messages[0], "Enter no more than 255 characters.");
    // The refusal comes before anything is copied back, so the caller's format keeps its empty
    // label.
    EXPECT_TRUE(format.labelText.IsEmpty());
}

}  // namespace dim_dialog_tests
