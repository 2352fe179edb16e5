// The set-up dialogs of the shape edit tools: Chamfer Setup, Fillet Setup, Extend, Mirror Setup
// and Parallel Line Setup, each run modally and driven through its controls.
#include "ui/ChamferSetupDlg.h"
#include "document/testing/DocumentValueEdits.h"
#include "ui/ExtendLineDlg.h"
#include "ui/FilletSetupDlg.h"
#include "ui/MirrorSetupDlg.h"
#include "ui/ParallelLineDlg.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/input/KeyState.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/ChamferContext.h"
#include "shapes/FilletContext.h"
#include "ui/testing/ScriptedDialog.h"

#include <string>
#include <vector>

namespace {

// Checks what passes between the set-up dialogs and the contexts, models or members they edit:
// what is shown on opening, what OK writes back, and what stays untouched after a refusal or
// Cancel. Lengths are 16.16 fixed-point drawing units, 72 to the inch, and the fixture makes the
// drawing show them in inches with two decimals. A test fills in the starting values, builds the
// dialog on them, drives it inside Run's lambda and compares the values after Run returns. A
// script that ends with the dialog still open makes Run return IDCANCEL, which is how the tests
// cancel.
constexpr int32_t kInch = 72 * 0x10000;  // one inch at 1 : 1

class SetupDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The unit settings edited next are those of this drawing, so it has to be made first.
        doc.MakeNewDrawing();
        // decimal inches, two places
        EditDimensionSettings(doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x4000, 0, 2, 72, 0, 0); });
    }
    // Clears messages still queued for the thread, so that they cannot reach the dialog of the
    // next test.
    void TearDown() override { DrainThreadMessages(); }

    // Built before the document and destroyed after it, so the application object is there for the
    // document's whole life.
    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(SetupDialogTest, ChamferShowsAndWritesBothLengthsInTheDrawingsUnits) {
    CChamferContext context;
    // The two lengths differ, here and in the typed text, so fields swapped on reading or writing
    // would show up.
    context.m_distance1 = kInch;
    context.m_distance2 = kInch / 2;
    context.m_mode = CTrimContext::kManualTrim;
    ScriptedDialog<CChamferSetupDlg> dlg(doc, context);
    std::string shown1, shown2;
    bool manual = false;
    const INT_PTR result = dlg.Run([&](auto& d) {
        shown1 = d.Text(IDC_CHAMFER_LINE1);
        shown2 = d.Text(IDC_CHAMFER_LINE2);
        manual = d.Checked(IDC_TRIM_MANUAL);
        d.Type(IDC_CHAMFER_LINE1, "2");
        d.Type(IDC_CHAMFER_LINE2, "0.25");
        // The old choice is cleared before the new one is set, so the trim group never has two
        // buttons checked.
        d.Check(IDC_TRIM_MANUAL, false);
        d.Check(IDC_TRIM_NONE);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(shown1, "1.00\"");
    EXPECT_EQ(shown2, "0.50\"");
    EXPECT_TRUE(manual);
    // Typed text is read in the drawing's units: "2" is 2 * 72 = 144 drawing units, and "0.25" is
    // 18.
    EXPECT_EQ(context.m_distance1, 2 * kInch);
    EXPECT_EQ(context.m_distance2, kInch / 4);
    EXPECT_EQ(context.m_mode, CTrimContext::kLeaveLine);
}

TEST_F(SetupDialogTest, ChamferCancelLeavesTheContextAlone) {
    CChamferContext context;
    context.m_distance1 = kInch;
    ScriptedDialog<CChamferSetupDlg> dlg(doc, context);
    // The script types but never clicks OK, so the 3 inches must stay in the dialog and not reach
    // the context.
    EXPECT_EQ(dlg.Run([](auto& d) { d.Type(IDC_CHAMFER_LINE1, "3"); }), IDCANCEL);
    EXPECT_EQ(context.m_distance1, kInch);
}

TEST_F(SetupDialogTest, FilletTrimModesAndTheArcChoiceRoundTrip) {
    // In the order of the mode values, because mode serves both as the index here and as the value
    // stored in the context.
    const int ids[] = {IDC_TRIM_AUTOMATIC, IDC_TRIM_MANUAL, IDC_TRIM_NONE};
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        CFilletContext context;
        context.m_mode = mode;
        // 0 shows as the larger arc and 1 as the smaller. Starting from 0 and choosing the smaller
        // makes the write visible.
        context.m_shortArc = 0;
        bool shownMode = false;
        bool shownLarger = false;
        ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
        const INT_PTR result = dlg.Run([&](auto& d) {
            shownMode = d.Checked(ids[mode]);
            shownLarger = d.Checked(IDC_FILLET_LARGER);
            d.Check(IDC_FILLET_LARGER, false);
            d.Check(IDC_FILLET_SMALLER);
            d.Type(IDC_FILLET_RADIUS, "0.5");
            d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(shownMode);
        EXPECT_TRUE(shownLarger);
        EXPECT_EQ(context.m_mode, mode);
        EXPECT_EQ(context.m_shortArc, 1);
        EXPECT_EQ(context.m_radius, kInch / 2);
    }
}

// Both texts are readable numbers, so it is the range check that refuses them, and it does so
// without a message. The dialog stays open until the script ends, hence IDCANCEL.
TEST_F(SetupDialogTest, AFilletRadiusOfZeroOrLessKeepsTheDialogOpenOnTheRadius) {
    for (const char* typed : {"0", "-2"}) {
        SCOPED_TRACE(typed);
        CFilletContext context;
        // The context's own starting radius is remembered, so the test does not depend on what
        // that default is.
        const int32_t radius = context.m_radius;
        bool open = false;
        bool focused = false;
        ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
        const INT_PTR result = dlg.Run([&](auto& d) {
            // The trim mode is changed as well, so that a refused radius which still let the mode
            // through would be noticed below.
            d.Check(IDC_TRIM_AUTOMATIC, false);
            d.Check(IDC_TRIM_NONE);
            d.Type(IDC_FILLET_RADIUS, typed);
            d.Click(IDOK);
            open = d.StillOpen();
            focused = d.Focused(IDC_FILLET_RADIUS);
        });
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_TRUE(doc.messages.empty());  // a beep, no message
        EXPECT_EQ(context.m_radius, radius);
        EXPECT_EQ(context.m_mode, CTrimContext::kAutomaticTrim);
    }
}

// A radius that cannot be read is not dropped for the old one: the dialog says so and stays open
// with the typed text selected in the radius field; once corrected, OK takes the new radius.
struct UnreadRadiusCase {
    // Printed by SCOPED_TRACE to tell which case failed.
    const char* name;
    const char* typed;
    bool leftForOk;  // the field lost the focus to the OK button (a click) before OK ran
};
// Both ways to OK are covered because leaving the field can refuse the text before OK runs. Either
// way the user must get exactly one message.
const UnreadRadiusCase kUnreadRadii[] = {
    {"two points, Enter in the field", "0.641.2", false},
    {"two points, OK clicked", "0.641.2", true},
    {"an empty field, OK clicked", "", true},
    {"a unit mark alone, Enter in the field", "\"", false},
};

TEST_F(SetupDialogTest, AnUnreadableRadiusSaysSoAndKeepsTheDialogOpen) {
    for (const UnreadRadiusCase& c : kUnreadRadii) {
        SCOPED_TRACE(c.name);
        // The document serves all the cases, so what the previous one recorded is cleared; each
        // case expects a single message.
        doc.messages.clear();
        CFilletContext context;
        context.m_radius = kInch;
        bool open = false;
        bool focused = false;
        std::string shown;
        // start begins at 1 so that an EM_GETSEL that filled in nothing fails even for the empty
        // text, where the expected end is 0.
        DWORD start = 1, end = 0;
        ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
        const INT_PTR result = dlg.Run([&](auto& d) {
            d.Type(IDC_FILLET_RADIUS, c.typed);
            // Leaves the field before OK is clicked, so the check made on losing the focus runs
            // first.
            if (c.leftForOk) d.Leave(IDC_FILLET_RADIUS);
            d.Click(IDOK);
            open = d.StillOpen();
            focused = d.Focused(IDC_FILLET_RADIUS);
            shown = d.Text(IDC_FILLET_RADIUS);
            ::SendMessageA(d.Item(IDC_FILLET_RADIUS), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                           reinterpret_cast<LPARAM>(&end));
            // Corrected in the same run, to show that an earlier refusal does not block a later
            // good value.
            d.Type(IDC_FILLET_RADIUS, "0.25");
            d.Click(IDOK);
        });
        EXPECT_TRUE(open);
        EXPECT_TRUE(focused);
        EXPECT_EQ(shown, c.typed);
        EXPECT_EQ(start, 0u);
        // The whole text is selected: 0 to 7 for "0.641.2", 0 to 0 for the empty field.
        EXPECT_EQ(end, std::string(c.typed).size());
        EXPECT_EQ(doc.prompts.Texts(), (std::vector<std::string>{"Enter a number."}));
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(context.m_radius, kInch / 4);
    }
}

// Text refused on leaving the field stays there, to be corrected; back in the field and out
// again, OK still refuses it and the radius stays.
TEST_F(SetupDialogTest, RefusedTextStaysInTheFieldUntilCorrected) {
    CFilletContext context;
    context.m_radius = kInch;
    std::string shown;
    ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
    const INT_PTR result = dlg.Run([&](auto& d) {
        d.Type(IDC_FILLET_RADIUS, "0.641.2");
        d.Leave(IDC_FILLET_RADIUS);
        shown = d.Text(IDC_FILLET_RADIUS);
        // The notification is sent directly, so the dialog is told of the return to the field
        // without a real change of focus. The refused text must not then count as an accepted,
        // unchanged value when OK runs.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FILLET_RADIUS, EN_SETFOCUS),
                      reinterpret_cast<LPARAM>(d.Item(IDC_FILLET_RADIUS)));
        d.Click(IDOK);
    });
    EXPECT_EQ(shown, "0.641.2");
    EXPECT_EQ(result, IDCANCEL);
    // One message for leaving the field and OK together; the assertion also guards the index on
    // the next line.
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(AFX_IDP_PARSE_REAL));
    EXPECT_EQ(context.m_radius, kInch);
}

TEST_F(SetupDialogTest, AnUnreadableChamferLengthSaysSoOnItsOwnField) {
    CChamferContext context;
    context.m_distance1 = kInch;
    context.m_distance2 = kInch / 2;
    bool open = false;
    bool focused = false;
    ScriptedDialog<CChamferSetupDlg> dlg(doc, context);
    const INT_PTR result = dlg.Run([&](auto& d) {
        // The first length is valid and only the second is not. The first must still not be
        // written, since a refused OK leaves the whole context as it was, and the focus must go to
        // the second field.
        d.Type(IDC_CHAMFER_LINE1, "2");
        d.Type(IDC_CHAMFER_LINE2, "1..5");
        d.Click(IDOK);
        open = d.StillOpen();
        focused = d.Focused(IDC_CHAMFER_LINE2);
    });
    EXPECT_TRUE(open);
    EXPECT_TRUE(focused);
    EXPECT_EQ(doc.prompts.Texts(), (std::vector<std::string>{"Enter a number."}));
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(context.m_distance1, kInch);
    EXPECT_EQ(context.m_distance2, kInch / 2);
}

// Ctrl+A in the radius field selects the whole field, as the modal loop hands the key on.
TEST_F(SetupDialogTest, CtrlASelectsTheWholeRadius) {
    CFilletContext context;
    context.m_radius = kInch;
    DWORD start = 1, end = 0;
    ScriptedDialog<CFilletSetupDlg> dlg(doc, context);
    dlg.Run([&](auto& d) {
        // The caret is put after the second character with nothing selected, so a full selection
        // afterwards can only come from the key.
        const HWND radius = d.Item(IDC_FILLET_RADIUS);
        ::SetFocus(radius);
        ::SendMessageA(radius, EM_SETSEL, 2, 2);
        // A hand-made WM_KEYDOWN does not change the keyboard state, so Ctrl is made to look held
        // down. The object lives to the end of the lambda and so covers both the pre-translation
        // and the dispatch.
        const CKeyStateOverride keys({VK_CONTROL});
        MSG msg{radius, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
        // The same order as MFC's message loop: the message is translated and dispatched only if
        // no pre-translation took it.
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        ::SendMessageA(radius, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    });
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 5u);  // 1.00"
}

TEST_F(SetupDialogTest, ExtendStartsAtAReferenceLineAndGivesTheChoice) {
    // This dialog takes neither document nor context; its choice is read from m_option after Run.
    ScriptedDialog<CExtendLineDlg> dlg;
    bool reference = false;
    std::string ok;
    const INT_PTR result = dlg.Run([&](auto& d) {
        reference = d.Checked(IDC_EXTEND_REFERENCE);
        ok = d.Text(IDOK);
        d.Check(IDC_EXTEND_REFERENCE, false);
        // The choice other than the starting one is picked, so the 0 expected below shows that OK
        // stored the change.
        d.Check(IDC_EXTEND_EXISTING);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(reference);
    EXPECT_EQ(ok, "Extend");
    EXPECT_EQ(dlg.m_option, 0);
}

TEST_F(SetupDialogTest, MirrorSetupStartsFromTheChoiceItIsGiven) {
    for (int choice : {0, 1}) {
        SCOPED_TRACE(choice);
        ScriptedDialog<CMirrorSetupDlg> dlg;
        // Set before Run, because the dialog checks its button from this member on opening. OK
        // without a change must give the same value back.
        dlg.m_choice = choice;
        bool shown = false;
        dlg.Run([&](auto& d) {
            shown = d.Checked(choice == 0 ? IDC_MIRROR_OBJECTS : IDC_MIRROR_COPY);
            d.Click(IDOK);
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(dlg.m_choice, choice);
    }
}

TEST_F(SetupDialogTest, ParallelLineFieldsTheShapesDisagreeOnStayMixedUnlessSet) {
    ParallelModel model;
    // Three fields start mixed and endCaps has a definite value. The script sets only the joints,
    // so OK must write 1 there, keep endCaps at 2 and leave alignment and width mixed.
    model.alignment = CParallelLineDlg::kMixed;
    model.endCaps = 2;
    model.joints = CParallelLineDlg::kMixed;
    model.width = CParallelLineDlg::kMixedWidth;
    std::string width;
    bool anyAlignment = true;
    ScriptedDialog<CParallelLineDlg> dlg(doc, model);
    const INT_PTR result = dlg.Run([&](auto& d) {
        width = d.Text(IDC_PL_WIDTH);
        anyAlignment = false;
        // The three alignment buttons have consecutive ids; a mixed alignment checks none of them.
        for (int i = 0; i < 3; ++i) anyAlignment = anyAlignment || d.Checked(IDC_PL_ALIGNMENT_FIRST + i);
        // The offset from the first id is the value stored, so this button gives joints 1.
        d.Check(IDC_PL_JOINTS_FIRST + 1);
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Here an empty field stands for a mixed width and OK accepts it, whereas the fillet dialog
    // refuses an empty radius.
    EXPECT_EQ(width, "");
    EXPECT_FALSE(anyAlignment);
    EXPECT_EQ(model.alignment, CParallelLineDlg::kMixed);
    EXPECT_EQ(model.endCaps, 2);
    EXPECT_EQ(model.joints, 1);
    EXPECT_EQ(model.width, CParallelLineDlg::kMixedWidth);
}

TEST_F(SetupDialogTest, ParallelLineShowsItsRangeAndHoldsTheWidthWithinIt) {
    struct Case {
        const char* name;
        const char* typed;
        int32_t width;
        const char* shown;
    };
    // A width out of range is brought to the nearest limit rather than refused: 999 becomes the
    // maximum and -1 becomes 0, both without a message.
    const Case cases[] = {
        {"within", "0.5", kInch / 2, "0.50\""},
        {"above the range", "999", CParallelLineDlg::kMaxWidth, "3.56\""},
        {"below the range", "-1", 0, "0.00\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doc.messages.clear();
        ParallelModel model;
        std::string range, shown;
        bool pictures = true;
        ScriptedDialog<CParallelLineDlg> dlg(doc, model);
        const INT_PTR result = dlg.Run([&](auto& d) {
            range = d.Text(IDC_PL_RANGE);
            // Runs from the first alignment button through the second joints button, so the ids
            // between them must stay consecutive and each belong to a button with a bitmap.
            for (int id = IDC_PL_ALIGNMENT_FIRST; id <= IDC_PL_JOINTS_FIRST + 1; ++id)
                pictures = pictures && ::SendMessageA(d.Item(id), BM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
            d.Type(IDC_PL_WIDTH, c.typed);
            // The limit is applied on leaving the field, so the corrected text can be read before
            // OK closes the dialog.
            d.Leave(IDC_PL_WIDTH);
            shown = d.Text(IDC_PL_WIDTH);
            d.Click(IDOK);
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(range, "(0.00\" - 3.56\")");
        EXPECT_TRUE(pictures);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(model.width, c.width);
        EXPECT_TRUE(doc.messages.empty());
    }
}

TEST_F(SetupDialogTest, OkWithoutTouchingKeepsLengthsTheDisplayRounds) {
    // 9 and 13 drawing units show as 0.13" and 0.18": read back, they would become others.
    ParallelModel model;
    // 9 / 72 is 0.125 inch, shown as 0.13; reading that text back would give 9.36 units. OK must
    // therefore keep the stored width when the field was not edited.
    model.width = 9 * 0x10000;
    ScriptedDialog<CParallelLineDlg> parallel(doc, model);
    EXPECT_EQ(parallel.Run([](auto& d) { d.Click(IDOK); }), IDOK);
    EXPECT_EQ(model.width, 9 * 0x10000);

    CChamferContext chamfer;
    // 13 / 72 is about 0.1806 inch, shown as 0.18, which would read back as 12.96 units. Both
    // lengths are ones the display rounds, so each field is checked for itself.
    chamfer.m_distance1 = 13 * 0x10000;
    chamfer.m_distance2 = 9 * 0x10000;
    ScriptedDialog<CChamferSetupDlg> chamferDlg(doc, chamfer);
    EXPECT_EQ(chamferDlg.Run([](auto& d) { d.Click(IDOK); }), IDOK);
    EXPECT_EQ(chamfer.m_distance1, 13 * 0x10000);
    EXPECT_EQ(chamfer.m_distance2, 9 * 0x10000);

    CFilletContext fillet;
    // The radius follows the same rule: untouched text is not parsed into a new value.
    fillet.m_radius = 13 * 0x10000;
    ScriptedDialog<CFilletSetupDlg> filletDlg(doc, fillet);
    EXPECT_EQ(filletDlg.Run([](auto& d) { d.Click(IDOK); }), IDOK);
    EXPECT_EQ(fillet.m_radius, 13 * 0x10000);
}

TEST_F(SetupDialogTest, ParallelLineCancelLeavesTheModelAlone) {
    ParallelModel model;
    // A copy of the defaults taken before the dialog gets the model, so the comparison does not
    // rely on particular default values.
    const ParallelModel before = model;
    ScriptedDialog<CParallelLineDlg> dlg(doc, model);
    EXPECT_EQ(dlg.Run([](auto& d) {
        // A button and a text field are both changed, since either kind of control could write to
        // the model too early.
        d.Check(IDC_PL_ALIGNMENT_FIRST + 2);
        d.Type(IDC_PL_WIDTH, "2");
    }),
              IDCANCEL);
    EXPECT_EQ(model.alignment, before.alignment);
    EXPECT_EQ(model.width, before.width);
}

}  // namespace
