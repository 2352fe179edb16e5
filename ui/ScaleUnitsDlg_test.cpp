/*
 * Drives the real dialog modally through its controls and checks its state, its messages and what
 * reaches the document. A test passes a script to Run; the script is executed inside the modal
 * loop, and a Cancel posted after it ends the dialog if the script did not. The fixture starts
 * each test on a new drawing, and English puts the document and its first layer on a chosen unit
 * code and scale. Getters and control texts are read while the dialog is up, document settings
 * after it has closed.
 */
#include "ui/ScaleUnitsDlg.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "resources/dim_dialogs_resource.h"
#include "ui/testing/DialogAnswerer.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// The dialog with a script that runs once it is up; the script acts through the controls as
// the user would and closes the dialog itself.
class ScriptedScaleUnitsDlg : public CScaleUnitsDlg {
public:
    ScriptedScaleUnitsDlg(CKestraneDoc& doc, std::function<void(ScriptedScaleUnitsDlg&)> script)
        : CScaleUnitsDlg(doc), m_script(std::move(script)) {}

    BOOL OnInitDialog() override {
        CScaleUnitsDlg::OnInitDialog();
        // Posting rather than calling lets initialisation finish first, so the script meets a
        // dialog whose modal loop is running.
        PostMessage(WM_APP);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) {
            m_script(*this);
            return 0;
        }
        return CScaleUnitsDlg::WindowProc(message, wParam, lParam);
    }

    // Sends only the notification, which reaches the handler but does not change the button's own
    // check mark.
    void Click(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id))); }
    void Choose(int id, int line) {
        ::SendMessageA(Item(id), CB_SETCURSEL, static_cast<WPARAM>(line), 0);
        // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand to make
        // the dialog's handler run.
        SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(Item(id)));
    }
    void Type(int id, const char* text) { ::SetWindowTextA(Item(id), text); }
    std::string Text(int id) const {
        char text[128] = {0};
        ::GetWindowTextA(Item(id), text, sizeof(text));
        return text;
    }
    int Selected(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCURSEL, 0, 0)); }
    int Lines(int id) const { return static_cast<int>(::SendMessageA(Item(id), CB_GETCOUNT, 0, 0)); }
    std::string SelectedText(int id) const {
        // CB_GETLBTEXT takes no buffer size, so a line must fit in 128 bytes. With no row selected
        // nothing is copied and the result is empty.
        char text[128] = {0};
        ::SendMessageA(Item(id), CB_GETLBTEXT, static_cast<WPARAM>(Selected(id)), reinterpret_cast<LPARAM>(text));
        return text;
    }
    // The control's own visibility (the dialog itself may not be shown yet).
    bool Shown(int id) const { return (::GetWindowLongA(Item(id), GWL_STYLE) & WS_VISIBLE) != 0; }

private:
    HWND Item(int id) const { return ::GetDlgItem(m_hWnd, id); }
    std::function<void(ScriptedScaleUnitsDlg&)> m_script;
};

class ScaleUnitsTest : public ::testing::Test {
protected:
    void SetUp() override { doc.MakeNewDrawing(); }
    // Clears messages still queued for the thread, so that none of them reaches the next test.
    void TearDown() override { DrainThreadMessages(); }

    // Runs the dialog with the script, closing it with Cancel after the script unless the
    // script closed it.
    INT_PTR Run(const std::function<void(ScriptedScaleUnitsDlg&)>& script) {
        ScriptedScaleUnitsDlg dlg(doc, [&](ScriptedScaleUnitsDlg& d) {
            script(d);
            // A script that ended the dialog with OK has already stopped the modal loop, so this
            // Cancel does not replace its result.
            d.PostMessage(WM_COMMAND, IDCANCEL);
        });
        return dlg.DoModal();
    }
    // Sets the document's scale and the layer's own scale together. The layer matters because a
    // units change is refused when a layer's scale cannot be expressed in the new units.
    void English(int32_t code, int scaleIndex) {
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_unitsCode = code; });
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_english = 1; });
        EditUnitsSettings(doc, [&](UnitsSettings& a) { a.m_scaleIndex = scaleIndex; });
        doc.GetLayer(0)->SetScaleIndex(scaleIndex);
    }

    // The application is declared before the document, so it is constructed first and destroyed
    // last.
    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(ScaleUnitsTest, OpensOnTheDocumentsSettings) {
    English(0x4000, 4);
    Run([](ScriptedScaleUnitsDlg& d) {
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SU_ENGLISH), BST_CHECKED);
        EXPECT_EQ(d.SelectedText(IDC_SU_UNITS), "Decimal Inches");
        EXPECT_EQ(d.Lines(IDC_SU_UNITS), 5);
        // Twenty-five lines means that only named scales are listed, with no custom line after
        // them.
        EXPECT_EQ(d.Lines(IDC_SU_SCALE), 25);
        // Index 4 is row 3 of the English list.
        EXPECT_EQ(d.SelectedText(IDC_SU_SCALE), "1 : 1");
        EXPECT_EQ(d.Text(IDC_SU_RATIO_FIRST), "1");
        EXPECT_EQ(d.Text(IDC_SU_RATIO_SECOND), "1");
        EXPECT_EQ(d.Lines(IDC_SU_PLACES), 5);
        EXPECT_EQ(d.Lines(IDC_SU_ANGULAR_PLACES), 4);
        EXPECT_TRUE(d.Shown(IDC_SU_PLACES));
        EXPECT_FALSE(d.Shown(IDC_SU_HIDE_METRIC));
        EXPECT_EQ(d.IsDlgButtonChecked(IDC_SU_DECIMAL_DEGREES), BST_CHECKED);
        EXPECT_FALSE(d.Shown(IDC_SU_USER_UNITS_COUNT));
    });
}

TEST_F(ScaleUnitsTest, AppliedRatiosAreReducedToNamedScalesOrKeptAsCustom) {
    English(0x4000, 4);
    Run([](ScriptedScaleUnitsDlg& d) {
        d.Type(IDC_SU_RATIO_FIRST, "2");
        d.Type(IDC_SU_RATIO_SECOND, "24");
        d.Click(IDC_SU_APPLY);
        // 2 : 24 is divided by 2, and the resulting 1 : 12 is the named scale 8, so the edits show
        // the reduced numbers.
        EXPECT_EQ(d.GetScaleIndex(), 8);
        EXPECT_EQ(d.SelectedText(IDC_SU_SCALE), "1\" = 1'");
        EXPECT_EQ(d.Text(IDC_SU_RATIO_FIRST), "1");
        EXPECT_EQ(d.Text(IDC_SU_RATIO_SECOND), "12");

        d.Type(IDC_SU_RATIO_FIRST, "1");
        d.Type(IDC_SU_RATIO_SECOND, "3");
        d.Click(IDC_SU_APPLY);
        EXPECT_EQ(d.GetScaleIndex(), -1);
        // 1 : 3 matches no named scale, so it is added as a 26th line at row 25.
        EXPECT_EQ(d.Lines(IDC_SU_SCALE), 26);
        EXPECT_EQ(d.Selected(IDC_SU_SCALE), 25);
        EXPECT_EQ(d.SelectedText(IDC_SU_SCALE), "1 : 3 (custom)");

        d.Choose(IDC_SU_SCALE, 1);  // 4X
        EXPECT_EQ(d.GetScaleIndex(), 2);
        EXPECT_EQ(d.Text(IDC_SU_RATIO_FIRST), "4");
        d.Choose(IDC_SU_SCALE, 25);  // back to the custom line
        // Row 25 equals the count of named scales and so means custom. The ratio 1 : 3 was kept
        // while 4X was selected.
        EXPECT_EQ(d.GetScaleIndex(), -1);
        EXPECT_EQ(d.Text(IDC_SU_RATIO_SECOND), "3");
    });
}

TEST_F(ScaleUnitsTest, SwitchingUnitSystemsCarriesTheScaleOver) {
    struct Case {
        const char* name;
        int from;
        int to;
    };
    // Both cases end at metric index 6, the first as the equal of 1 : 1 and the second by falling
    // back to the default.
    const Case cases[] = {{"1 : 1 has a metric equal", 4, 6}, {"1\" = 1' has none: the default", 8, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        English(0x4000, c.from);
        Run([&](ScriptedScaleUnitsDlg& d) {
            d.Click(IDC_SU_METRIC);
            EXPECT_EQ(d.GetUnitsCode(), 1);
            EXPECT_EQ(d.SelectedText(IDC_SU_UNITS), "Centimeters");
            EXPECT_EQ(d.Lines(IDC_SU_SCALE), 22);
            EXPECT_EQ(d.GetScaleIndex(), c.to);
            EXPECT_EQ(d.Selected(IDC_SU_SCALE), c.to - 1);
            EXPECT_TRUE(d.Shown(IDC_SU_HIDE_METRIC));
            d.Click(IDC_SU_METRIC);  // the current system: nothing changes
            EXPECT_EQ(d.GetUnitsCode(), 1);
            d.Click(IDC_SU_ENGLISH);
            EXPECT_EQ(d.GetUnitsCode(), 0x404);
            // Going back converts metric index 6 to English index 4, even when the dialog opened
            // on index 8: the first scale is not remembered.
            EXPECT_EQ(d.GetScaleIndex(), 4);
        });
    }
}

TEST_F(ScaleUnitsTest, FractionalUnitsHideThePlaces) {
    English(0x4000, 4);
    Run([](ScriptedScaleUnitsDlg& d) {
        d.Choose(IDC_SU_UNITS, 3);
        // Row 3 is coded as 3 + 0x400, and that bit hides the places list and its label.
        EXPECT_EQ(d.GetUnitsCode(), 0x403);
        EXPECT_FALSE(d.Shown(IDC_SU_PLACES));
        EXPECT_FALSE(d.Shown(IDC_SU_PLACES_LABEL));
        d.Choose(IDC_SU_UNITS, 0);
        EXPECT_EQ(d.GetUnitsCode(), 0x4000);
        EXPECT_TRUE(d.Shown(IDC_SU_PLACES));
        d.Choose(IDC_SU_UNITS, 2);
        // Row 2 is the last one coded with 0x4000, so this checks the edge between the two kinds
        // of code.
        EXPECT_EQ(d.GetUnitsCode(), 0x4002);
    });
}

TEST_F(ScaleUnitsTest, AngularModesShowTheirControls) {
    Run([](ScriptedScaleUnitsDlg& d) {
        d.Click(IDC_SU_DEGREES_MINUTES);
        EXPECT_EQ(d.GetAngularMode(), 1);
        // Minutes have no decimal places to choose, while decimal degrees and user units do.
        EXPECT_FALSE(d.Shown(IDC_SU_ANGULAR_PLACES));
        d.Click(IDC_SU_USER_UNITS);
        // 16 units to a circle is the default on entering this mode, stored as a negative number.
        EXPECT_EQ(d.GetAngularMode(), -16);
        EXPECT_TRUE(d.Shown(IDC_SU_USER_UNITS_COUNT));
        EXPECT_TRUE(d.Shown(IDC_SU_ANGULAR_PLACES));
        EXPECT_EQ(d.Text(IDC_SU_USER_UNITS_COUNT), "16");
        d.Click(IDC_SU_DECIMAL_DEGREES);
        EXPECT_EQ(d.GetAngularMode(), 0);
        EXPECT_FALSE(d.Shown(IDC_SU_USER_UNITS_COUNT));
    });
}

// Apply takes the custom scale as OK would: a field it cannot read as a whole number says so and
// keeps its text, selected, and the scale stays as it was.
TEST_F(ScaleUnitsTest, ApplyRefusesARatioItCannotRead) {
    English(0x4000, 4);
    const struct {
        int id;
        // Two malformed numbers and an empty field, with the fault in either edit.
        const char* text;
    } kCases[] = {{IDC_SU_RATIO_FIRST, "1.2.3"}, {IDC_SU_RATIO_SECOND, "5x0"}, {IDC_SU_RATIO_FIRST, ""}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // The message list outlives a single dialog, so it is emptied before each case to let the
        // comparison see that case's message alone.
        app.m_messages.clear();
        Run([&](ScriptedScaleUnitsDlg& d) {
            d.Type(c.id, c.text);
            d.Click(IDC_SU_APPLY);
            EXPECT_EQ(app.m_messages, std::vector<std::string>{"Enter an integer."});
            // The dialog must still be in its modal loop; an existing window alone would not show
            // that, since it outlives EndDialog for a moment.
            EXPECT_TRUE(::IsWindow(d.m_hWnd) && d.ContinueModal());
            EXPECT_EQ(d.GetScaleIndex(), 4);
            EXPECT_EQ(d.SelectedText(IDC_SU_SCALE), "1 : 1");
            EXPECT_EQ(d.Text(c.id), c.text);
            EXPECT_EQ(::GetFocus(), d.GetDlgItem(c.id)->m_hWnd);
        });
    }
}

TEST_F(ScaleUnitsTest, OutOfRangeValuesKeepTheDialogOpen) {
    struct Case {
        const char* name;
        int id;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"no user units", IDC_SU_USER_UNITS_COUNT, "0", "Enter an integer between 1 and 30000."},
        {"a zero ratio", IDC_SU_RATIO_FIRST, "0", "Enter an integer between 1 and 65535."},
        {"a ratio too large", IDC_SU_RATIO_SECOND, "70000", "Enter an integer between 1 and 65535."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.m_messages.clear();
        bool open = false;
        Run([&](ScriptedScaleUnitsDlg& d) {
            // User units mode is switched on in every case because the range of the count is
            // checked only in that mode.
            d.Click(IDC_SU_USER_UNITS);
            d.Type(c.id, c.text);
            d.SendMessage(WM_COMMAND, IDOK);
            // Read inside the script, before the Cancel that Run posts afterwards closes the
            // dialog.
            open = ::IsWindow(d.m_hWnd) && d.ContinueModal();
        });
        EXPECT_TRUE(open);
        // Validation stops at the first field that fails, so exactly one message appears.
        ASSERT_EQ(app.m_messages.size(), 1u);
        EXPECT_EQ(app.m_messages[0], c.message);
        EXPECT_EQ(doc.modified, 0);
    }
}

TEST_F(ScaleUnitsTest, OkAppliesEverythingToTheDocument) {
    English(0x4000, 4);
    const INT_PTR result = Run([](ScriptedScaleUnitsDlg& d) {
        d.Click(IDC_SU_METRIC);
        // Row 0 of the metric list is code 0, replacing the code 1 that the Metric button set.
        d.Choose(IDC_SU_UNITS, 0);  // millimetres
        d.Click(IDC_SU_USER_UNITS);
        d.Type(IDC_SU_USER_UNITS_COUNT, "400");
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(doc.GetUnitsSettings().m_unitsCode, 0);
    EXPECT_EQ(doc.GetUnitsSettings().m_english, 0);
    // The opening scale 1 : 1, English index 4, arrives as its metric equal, index 6.
    EXPECT_EQ(doc.GetUnitsSettings().m_scaleIndex, 6);
    EXPECT_EQ(doc.GetUnitsSettings().GetAngleSnapValue(), -400);
    // The Metric button also initialised the working dimension standard for metric, and OK carried
    // it to the document.
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.unitKind, 1);
    EXPECT_TRUE(doc.messages.empty());
}

TEST_F(ScaleUnitsTest, ARefusedChangeClosesAsCancelled) {
    // The dialog itself moves to the metric default scale, but the layer still has index 8, and
    // that is what the document refuses.
    English(0x4000, 8);  // 1" = 1' cannot be expressed in metric units
    const INT_PTR result = Run([](ScriptedScaleUnitsDlg& d) {
        d.Click(IDC_SU_METRIC);
        d.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(IDS_UNITS_CANNOT_EXPRESS));
    EXPECT_EQ(doc.messages[0].argument, "Layer-1");
}

TEST(ScaleUnitsTexts, MessageNamesTheLayer) {
    CString text;
    // The document supplies the layer's name as the argument, so the text needs a place for it.
    ASSERT_TRUE(text.LoadString(IDS_UNITS_CANNOT_EXPRESS));
    EXPECT_NE(std::string(text.GetString()).find("%s"), std::string::npos);
}

// "Dim. Standard..." edits the dialog's working standard: OK applies it, Cancel forgets it.
TEST_F(ScaleUnitsTest, DimStandardEditsTheWorkingStandardThatOkApplies) {
    const double before = doc.GetDimensionSettings().m_dimStandard.witnessExtension;
    DialogAnswerer answerer([](HWND dlg) {
        // The answerer is also offered the outer dialog, so the dimension dialog is recognised by
        // a control of its own.
        if (::GetDlgItem(dlg, IDC_DS_STANDARD_NAME) == nullptr) return;  // the Scale & Units dialog
        ::SetDlgItemTextA(dlg, IDC_DS_WITNESS_EXTENSION, "1.5");
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    // The click does not return until the inner dialog has been answered with OK; Run then cancels
    // the outer one, so the edit is lost.
    EXPECT_EQ(Run([](ScriptedScaleUnitsDlg& d) { d.Click(IDC_SU_DIM_STANDARD); }), IDCANCEL);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.witnessExtension, before);
    ScriptedScaleUnitsDlg dlg(doc, [](ScriptedScaleUnitsDlg& d) {
        d.Click(IDC_SU_DIM_STANDARD);
        // The same edit, but now the outer dialog is closed with OK and the new extension reaches
        // the document.
        d.PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(doc.GetDimensionSettings().m_dimStandard.witnessExtension, 1.5);
}

}  // namespace
