// The report dialogs: Report Formats making, renaming, deleting and loading reports with its
// buttons following the selection and the name; the Reports list of another drawing; Print Report
// To's choice.
#include "ui/ReportDialogs.h"

#include "document/testing/TestFiles.h"
#include "document/ReportCommands.h"
#include "document/testing/TestKestraneDoc.h"
#include "ui/testing/DialogAnswerer.h"
#include "ui/testing/ScriptedDialog.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"

#include <afxdlgs.h>

#include <memory>
#include <string>
#include <vector>

namespace report_dialog_tests {

using FormatsDialog = ScriptedDialog<CReportFormatsDlg>;

// Load...'s questions answered as a user would: the file chosen in the open-file dialog (which the
// test drawing's prompts take) and the report picked in the Reports dialog of the other drawing,
// noting what that dialog was shown.
struct LoadAnswers {
    std::string file;  // empty: the open-file dialog is cancelled
    int reportChoice = -1;  // -1: the Reports dialog is cancelled
    std::vector<std::string> sourceReports;  // what the Reports dialog was shown
    std::string sourceTitle;
};

// Gives each test a new drawing and answers its questions. The file dialog's answer comes from
// m_load when that dialog is run, and the Reports dialog's when ReportsAnswered is in use, so a
// test may fill m_load after creating its dialog, as long as it does so before Run.
class ReportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        m_doc.prompts.fileDialog = [this](CFileDialog& dlg) {
            if (m_load.file.empty()) return static_cast<INT_PTR>(IDCANCEL);
            // Puts the path in the buffer where CFileDialog keeps its result, so that
            // ChooseDrawingFile finds it through GetPathName. The copy is bounded by the size the
            // dialog gives for that buffer.
            lstrcpynA(dlg.m_ofn.lpstrFile, m_load.file.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
            return static_cast<INT_PTR>(IDOK);
        };
    }
    void TearDown() override { DrainThreadMessages(); }
    // Reads the list box, not the document, so a comparison shows whether the rows kept in step
    // with the reports.
    static std::vector<std::string> Listed(FormatsDialog& d) {
        std::vector<std::string> names;
        for (int i = 0; i < d.m_list.GetCount(); ++i) {
            CString name;
            d.m_list.GetText(i, name);
            names.push_back(name.GetString());
        }
        return names;
    }
    // The messages shown so far, in their words (the test drawing's prompts take them all).
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const CTestKestraneDoc::Message& m : m_doc.messages) {
            CString text;
            text.LoadString(m.id);
            CString formatted;
            // The recorded argument is handed to each text; one without a placeholder simply
            // ignores it.
            formatted.Format(text.GetString(), m.argument.c_str());
            out.push_back(formatted.GetString());
        }
        return out;
    }
    // Answers the Reports dialog of Load... from m_load, while it lives.
    DialogAnswerer ReportsAnswered() {
        return DialogAnswerer([this](HWND hWnd) { AnswerReports(hWnd); });
    }
    void AnswerReports(HWND hWnd) {
        auto* dlg = DialogOf<CLoadReportDlg>(hWnd);
        // A window that is not the Reports dialog is left alone.
        if (dlg == nullptr) return;
        // Title and names are noted before the answer, so a cancelled dialog leaves them too. They
        // come from the source document; the rows of the list box itself are checked by
        // ReportsListsTheOtherDrawingUnderItsTitle.
        m_load.sourceTitle = dlg->m_pSource->GetTitle().GetString();
        for (int i = 0; i < dlg->m_pSource->GetReports().GetCount(); ++i)
            m_load.sourceReports.push_back(dlg->m_pSource->GetReports().GetAt(i)->m_strName.GetString());
        if (m_load.reportChoice < 0) {
            ::PostMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        dlg->m_list.SetCurSel(m_load.reportChoice);
        // SetCurSel notifies nobody, so the message a click would cause is sent by hand.
        // OnSelChange then enables OK before the posted command arrives.
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(dlg->m_list.m_hWnd));
        ::PostMessageA(hWnd, WM_COMMAND, IDOK, 0);
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    LoadAnswers m_load;
};

TEST_F(ReportDialogsTest, NewAddsAnUntitledReportSelectedWithItsNameReadyToEdit) {
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
        // A new drawing has no reports, hence no selection, and what acts on a selected report is
        // grey.
        EXPECT_FALSE(d.Enabled(IDC_RF_LIST));
        EXPECT_FALSE(d.Enabled(IDOK));
        EXPECT_FALSE(d.Enabled(IDC_RF_DELETE));
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
        EXPECT_FALSE(d.Enabled(IDC_RF_NAME));
        d.Click(IDC_RF_NEW);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"Untitled Report-1"}));
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        EXPECT_EQ(d.Text(IDC_RF_NAME), "Untitled Report-1");
        EXPECT_TRUE(d.Focused(IDC_RF_NAME));
        int start = 0, end = 0;
        d.m_name.GetSel(start, end);
        EXPECT_EQ(start, 0);
        // "Untitled Report-1" has 17 characters, so 0 to 17 is the whole name.
        EXPECT_EQ(end, 17);
        EXPECT_TRUE(d.Enabled(IDOK));
        EXPECT_TRUE(d.Enabled(IDC_RF_DELETE));
        // The field has text, yet Rename waits until the user changes it.
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
    });
    ASSERT_EQ(m_doc.GetReports().GetCount(), 1);
}

TEST_F(ReportDialogsTest, RenameFollowsTheNameAndRefusesAnotherReportsName) {
    m_doc.NewReport("report");
    m_doc.NewReport("Windows");
    // Adding the two reports may leave traces of its own. Both records are reset so that the
    // checks at the end see the rename alone.
    m_doc.modified = 0;
    m_doc.TakeHints();
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        EXPECT_EQ(d.Text(IDC_RF_NAME), "report");
        d.Type(IDC_RF_NAME, "");
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
        // Differs from the present name in case alone, which must pass both the comparison in
        // OnRename and the document's check for taken names.
        d.Type(IDC_RF_NAME, "REPORT");
        EXPECT_TRUE(d.Enabled(IDC_RF_RENAME));
        d.Click(IDC_RF_RENAME);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"REPORT", "Windows"}));
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
        // This name belongs to the second report, so RenameReport refuses it and the rows must
        // stay as they were.
        d.Type(IDC_RF_NAME, "Windows");
        d.Click(IDC_RF_RENAME);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"REPORT", "Windows"}));
    });
    EXPECT_STREQ(m_doc.GetReports().GetAt(0)->m_strName.GetString(), "REPORT");
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0], "That name is already taken. Please choose another one.");
    // One hint and one modification come from the first rename; the refused one must add neither.
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{kHintReportName}));
    EXPECT_EQ(m_doc.modified, 1);
}

TEST_F(ReportDialogsTest, DeleteAsksWithNoPreselectedAndTheLastLeavesNothingToEdit) {
    m_doc.NewReport("Doors");
    // The first question is answered No, and the report has to survive it.
    m_doc.messageAnswer = IDNO;
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
        d.Click(IDC_RF_DELETE);
        EXPECT_EQ(Listed(d).size(), 1u);
        // The answer is changed between the two clicks, so one run of the dialog covers both
        // outcomes.
        m_doc.messageAnswer = IDYES;
        d.Click(IDC_RF_DELETE);
        EXPECT_TRUE(Listed(d).empty());
        EXPECT_EQ(d.Text(IDC_RF_NAME), "");
        EXPECT_FALSE(d.Enabled(IDOK));
        EXPECT_FALSE(d.Enabled(IDC_RF_DELETE));
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
    });
    EXPECT_EQ(m_doc.GetReports().GetCount(), 0);
    // The question is recorded both times, whichever way it was answered.
    ASSERT_EQ(Shown().size(), 2u);
    EXPECT_EQ(Shown()[0], "Are you sure you want to delete the report \"Doors\"?");
    EXPECT_EQ(m_doc.messages[0].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
}

TEST_F(ReportDialogsTest, EditEndsWithTheSelectedReport) {
    m_doc.NewReport("Doors");
    m_doc.NewReport("Windows");
    FormatsDialog dlg(&m_doc);
    const INT_PTR result = dlg.Run([&](FormatsDialog& d) {
        d.m_list.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RF_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(IDC_RF_LIST)));
        EXPECT_EQ(d.Text(IDC_RF_NAME), "Windows");
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // Read after the window has gone: OnOK stored the row while the list box still existed.
    EXPECT_EQ(dlg.m_nChosen, 1);
}

// Another drawing with reports "Doors" (linked, two rows) and "Stairs", in the archive form.
std::string OtherDrawing(TempFolder& folder, const char* name, bool withReports = true) {
    CTestKestraneDoc other;
    other.MakeNewDrawing();
    if (withReports) {
        CVxReport* doors = other.NewReport("Doors");
        doors->m_nLinkMode = CVxReport::kLinkedResults;
        doors->m_strLink = "[Book1]Doors";
        // Clears whatever rows a new report starts with, so that it holds exactly the two added
        // next.
        doors->DeleteAllRows();
        doors->AddRow(new CVxReportRow);
        doors->AddRow(new CVxReportRow);
        // This cell is the mark by which LoadCopiesTheChosenReportAskingForANameThatIsTaken
        // recognises the copied row.
        doors->GetRow(1)->m_cells[2] = "D-1";
        other.NewReport("Stairs");
    }
    // The drawing's own Serialize writes the bytes, so Load reads a file in the form the program
    // itself stores.
    const Bytes bytes = StoreBytes([&](CArchive& ar) { other.Serialize(ar); }, &other);
    const std::string path = folder.Path(name);
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

TEST_F(ReportDialogsTest, LoadCopiesTheChosenReportAskingForANameThatIsTaken) {
    TempFolder folder;
    m_doc.NewReport("Doors");
    // The drawing already has a "Doors", so copying the other one asks for a name and gets this
    // answer.
    m_doc.nameAnswers = {"Old doors"};
    // Kept in a local because it answers only while it lives, and it has to outlast Run.
    const DialogAnswerer reports = ReportsAnswered();
    FormatsDialog dlg(&m_doc);
    m_load.file = OtherDrawing(folder, "site.kd4");
    m_load.reportChoice = 0;
    dlg.Run([&](FormatsDialog& d) {
        d.Click(IDC_RF_LOAD);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"Doors", "Old doors"}));
        EXPECT_EQ(d.m_list.GetCurSel(), 1);
        EXPECT_EQ(d.Text(IDC_RF_NAME), "Old doors");
    });
    EXPECT_EQ(m_load.sourceReports, (std::vector<std::string>{"Doors", "Stairs"}));
    // The title is the file's name without its folder.
    EXPECT_EQ(m_load.sourceTitle, "site.kd4");
    ASSERT_EQ(m_doc.GetReports().GetCount(), 2);
    const CVxReport* copy = m_doc.GetReports().GetAt(1);
    // OnLoad destroyed the source document when it returned, so the copy must hold its own rows
    // and cells by now.
    EXPECT_EQ(copy->m_nLinkMode, CVxReport::kLinkedResults);
    ASSERT_EQ(copy->GetRowCount(), 2);
    EXPECT_EQ(copy->GetRow(1)->m_cells[2], CString("D-1"));
    // A taken name leads to a question here, not to the refusal message that a rename gives.
    EXPECT_TRUE(Shown().empty());
}

TEST_F(ReportDialogsTest, LoadThatCopiesNothing) {
    TempFolder folder;
    m_doc.NewReport("Doors");
    const std::string good = OtherDrawing(folder, "site.kd4");
    const std::string text = ReadBytes(good);
    // Half of a valid archive starts out readable and then ends too early, unlike the next file,
    // which is no archive at all.
    WriteBytes(folder.Path("truncated.kd4"), text.substr(0, text.size() / 2));
    WriteBytes(folder.Path("foreign.bvx"), "not a drawing");
    struct LoadCase {
        const char* name;
        std::string file;
        int choice;
        std::string message;  // empty: none
    };
    // A file that does not read is named in the message: the user picked it a moment ago, but
    // may have picked the wrong one.
    const LoadCase cases[] = {
        {"file dialog cancelled", "", 0, ""},
        {"truncated archive", folder.Path("truncated.kd4"), 0, folder.Path("truncated.kd4") + "\nFailed to open document."},
        {"not a sibling drawing", folder.Path("foreign.bvx"), 0, folder.Path("foreign.bvx") + "\nFailed to open document."},
        {"Reports cancelled", good, -1, ""},
        {"name question cancelled", good, 0, ""},
    };
    // The last case picks "Doors", whose name is taken, and nameAnswers has no entry for it, so
    // the name question counts as cancelled.
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_doc.messages.clear();
        m_doc.modified = 0;
        FormatsDialog dlg(&m_doc);
        // A full reset, because AnswerReports appends to sourceReports and would carry names over
        // from the case before.
        m_load = LoadAnswers{};
        m_load.file = c.file;
        m_load.reportChoice = c.choice;
        const DialogAnswerer reports = ReportsAnswered();
        dlg.Run([&](FormatsDialog& d) {
            d.Click(IDC_RF_LOAD);
            EXPECT_EQ(Listed(d), (std::vector<std::string>{"Doors"}));
        });
        EXPECT_EQ(m_doc.GetReports().GetCount(), 1);
        // A load that copies nothing must not mark the drawing as changed, at whichever step it
        // stopped.
        EXPECT_EQ(m_doc.modified, 0);
        if (!c.message.empty()) {
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(Shown().empty());
        }
    }
}

TEST_F(ReportDialogsTest, ReportsListsTheOtherDrawingUnderItsTitle) {
    TempFolder folder;
    CTestKestraneDoc other;
    // Opens the file the way OnLoad does, so that the dialog can be tried without Report Formats
    // around it.
    ASSERT_TRUE(OpenReportSource(other, OtherDrawing(folder, "site.kd4").c_str()));
    ScriptedDialog<CLoadReportDlg> dlg(&other);
    const INT_PTR result = dlg.Run([&](auto& d) {
        EXPECT_EQ(d.Title(), "site.kd4 Reports");
        EXPECT_EQ(d.m_list.GetCount(), 2);
        // Two rows are listed but none is selected yet.
        EXPECT_FALSE(d.Enabled(IDOK));
        d.m_list.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(IDC_LR_LIST)));
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // The exchange run by OK stored the second row's index.
    EXPECT_EQ(dlg.m_nChosen, 1);

    // A drawing without reports leaves no row to pick, so OK has to stay disabled.
    CTestKestraneDoc empty;
    ASSERT_TRUE(OpenReportSource(empty, OtherDrawing(folder, "bare.kd4", false).c_str()));
    ScriptedDialog<CLoadReportDlg> none(&empty);
    none.Run([&](auto& d) {
        EXPECT_EQ(d.m_list.GetCount(), 0);
        EXPECT_FALSE(d.Enabled(IDOK));
    });
}

TEST_F(ReportDialogsTest, PrintReportToOffersPrinterFirst) {
    ScriptedDialog<CReportOutputDlg> printer;
    EXPECT_EQ(printer.Run([](auto& d) {
        // m_nOutput starts at 0, which DDX_Radio shows as the group's first button.
        EXPECT_TRUE(d.Checked(IDC_RO_PRINTER));
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(printer.m_nOutput, 0);
    ScriptedDialog<CReportOutputDlg> screen;
    screen.Run([](auto& d) {
        // Cleared by hand, since the exchange expects a single pressed button in the group and
        // numbers it from 0, which makes the screen button 1.
        d.Check(IDC_RO_PRINTER, false);
        d.Check(IDC_RO_SCREEN);
        d.Click(IDOK);
    });
    EXPECT_EQ(screen.m_nOutput, 1);
}

}  // namespace report_dialog_tests
