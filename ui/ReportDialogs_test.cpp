// The report dialogs: Report Formats making, renaming, deleting and loading reports with its
// buttons following the selection and the name; the Reports list of another drawing; Print Report
// To's choice.
#include "ui/ReportDialogs.h"

#include "document/testing/TestFiles.h"
#include "document/ReportCommands.h"
#include "document/testing/TestKestraneDoc.h"
#include "ui/testing/ScriptedDialog.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"

#include <memory>
#include <string>
#include <vector>

namespace report_dialog_tests {

// Report Formats with the file and report choices of Load... answered by the test.
class CAnsweredFormatsDlg : public CReportFormatsDlg {
public:
    using CReportFormatsDlg::CReportFormatsDlg;

    std::string file;  // empty: the open-file dialog is cancelled
    int reportChoice = -1;  // -1: the Reports dialog is cancelled
    std::vector<std::string> sourceReports;  // what the Reports dialog was shown
    std::string sourceTitle;

protected:
    bool ChooseDrawingFile(CString& path) override {
        if (file.empty()) return false;
        path = file.c_str();
        return true;
    }
    bool ChooseReport(CKestraneDoc& source, int& index) override {
        sourceTitle = source.GetTitle().GetString();
        for (int i = 0; i < source.GetReportCount(); ++i) sourceReports.push_back(source.GetReport(i)->m_strName.GetString());
        index = reportChoice;
        return reportChoice >= 0;
    }
};

using FormatsDialog = ScriptedDialog<CAnsweredFormatsDlg>;

class ReportDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { m_doc.MakeNewDrawing(); }
    void TearDown() override { DrainThreadMessages(); }
    static std::vector<std::string> Listed(FormatsDialog& d) {
        std::vector<std::string> names;
        for (int i = 0; i < d.m_list.GetCount(); ++i) {
            CString name;
            d.m_list.GetText(i, name);
            names.push_back(name.GetString());
        }
        return names;
    }
    // The messages shown so far, in their words: the dialog's own, then the drawings' (which the
    // test drawing's prompts take).
    std::vector<std::string> Shown() const {
        std::vector<std::string> out = m_app.m_messages;
        for (const CTestKestraneDoc::Message& m : m_doc.messages) {
            CString text;
            text.LoadString(m.id);
            out.push_back(text.GetString());
        }
        return out;
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
};

TEST_F(ReportDialogsTest, NewAddsAnUntitledReportSelectedWithItsNameReadyToEdit) {
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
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
        EXPECT_EQ(end, 17);
        EXPECT_TRUE(d.Enabled(IDOK));
        EXPECT_TRUE(d.Enabled(IDC_RF_DELETE));
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
    });
    ASSERT_EQ(m_doc.GetReportCount(), 1);
}

TEST_F(ReportDialogsTest, RenameFollowsTheNameAndRefusesAnotherReportsName) {
    m_doc.NewReport("report");
    m_doc.NewReport("Windows");
    m_doc.modified = 0;
    m_doc.TakeHints();
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        EXPECT_EQ(d.Text(IDC_RF_NAME), "report");
        d.Type(IDC_RF_NAME, "");
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
        d.Type(IDC_RF_NAME, "REPORT");
        EXPECT_TRUE(d.Enabled(IDC_RF_RENAME));
        d.Click(IDC_RF_RENAME);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"REPORT", "Windows"}));
        EXPECT_EQ(d.m_list.GetCurSel(), 0);
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
        d.Type(IDC_RF_NAME, "Windows");
        d.Click(IDC_RF_RENAME);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"REPORT", "Windows"}));
    });
    EXPECT_STREQ(m_doc.GetReport(0)->m_strName.GetString(), "REPORT");
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    EXPECT_EQ(m_app.m_messages[0], "That name is already taken. Please choose another one.");
    EXPECT_EQ(m_doc.TakeHints(), (std::vector<LPARAM>{CKestraneDoc::kHintReportName}));
    EXPECT_EQ(m_doc.modified, 1);
}

TEST_F(ReportDialogsTest, DeleteAsksWithNoPreselectedAndTheLastLeavesNothingToEdit) {
    m_doc.NewReport("Doors");
    m_app.m_reply = IDNO;
    std::vector<UINT> types;
    FormatsDialog dlg(&m_doc);
    dlg.Run([&](FormatsDialog& d) {
        d.Click(IDC_RF_DELETE);
        EXPECT_EQ(Listed(d).size(), 1u);
        m_app.m_reply = IDYES;
        d.Click(IDC_RF_DELETE);
        EXPECT_TRUE(Listed(d).empty());
        EXPECT_EQ(d.Text(IDC_RF_NAME), "");
        EXPECT_FALSE(d.Enabled(IDOK));
        EXPECT_FALSE(d.Enabled(IDC_RF_DELETE));
        EXPECT_FALSE(d.Enabled(IDC_RF_RENAME));
    });
    EXPECT_EQ(m_doc.GetReportCount(), 0);
    ASSERT_EQ(m_app.m_messages.size(), 2u);
    EXPECT_EQ(m_app.m_messages[0], "Are you sure you want to delete the report \"Doors\"?");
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
        doors->DeleteAllRows();
        doors->AddRow(new CVxReportRow);
        doors->AddRow(new CVxReportRow);
        doors->GetRow(1)->m_cells[2] = "D-1";
        other.NewReport("Stairs");
    }
    const Bytes bytes = StoreBytes([&](CArchive& ar) { other.Serialize(ar); }, &other);
    const std::string path = folder.Path(name);
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
}

TEST_F(ReportDialogsTest, LoadCopiesTheChosenReportAskingForANameThatIsTaken) {
    TempFolder folder;
    m_doc.NewReport("Doors");
    m_doc.nameAnswers = {"Old doors"};
    FormatsDialog dlg(&m_doc);
    dlg.file = OtherDrawing(folder, "site.kd4");
    dlg.reportChoice = 0;
    dlg.Run([&](FormatsDialog& d) {
        d.Click(IDC_RF_LOAD);
        EXPECT_EQ(Listed(d), (std::vector<std::string>{"Doors", "Old doors"}));
        EXPECT_EQ(d.m_list.GetCurSel(), 1);
        EXPECT_EQ(d.Text(IDC_RF_NAME), "Old doors");
    });
    EXPECT_EQ(dlg.sourceReports, (std::vector<std::string>{"Doors", "Stairs"}));
    EXPECT_EQ(dlg.sourceTitle, "site.kd4");
    ASSERT_EQ(m_doc.GetReportCount(), 2);
    const CVxReport* copy = m_doc.GetReport(1);
    EXPECT_EQ(copy->m_nLinkMode, CVxReport::kLinkedResults);
    ASSERT_EQ(copy->GetRowCount(), 2);
    EXPECT_EQ(copy->GetRow(1)->m_cells[2], CString("D-1"));
    EXPECT_TRUE(m_app.m_messages.empty());
}

TEST_F(ReportDialogsTest, LoadThatCopiesNothing) {
    TempFolder folder;
    m_doc.NewReport("Doors");
    const std::string good = OtherDrawing(folder, "site.kd4");
    const std::string text = ReadBytes(good);
    WriteBytes(folder.Path("truncated.kd4"), text.substr(0, text.size() / 2));
    WriteBytes(folder.Path("foreign.bvx"), "not a drawing");
    struct LoadCase {
        const char* name;
        std::string file;
        int choice;
        const char* message;  // null: none
    };
    const LoadCase cases[] = {
        {"file dialog cancelled", "", 0, nullptr},
        {"truncated archive", folder.Path("truncated.kd4"), 0, "Failed to open document."},
        {"not a sibling drawing", folder.Path("foreign.bvx"), 0, "Failed to open document."},
        {"Reports cancelled", good, -1, nullptr},
        {"name question cancelled", good, 0, nullptr},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.m_messages.clear();
        m_doc.messages.clear();
        m_doc.modified = 0;
        FormatsDialog dlg(&m_doc);
        dlg.file = c.file;
        dlg.reportChoice = c.choice;
        dlg.Run([&](FormatsDialog& d) {
            d.Click(IDC_RF_LOAD);
            EXPECT_EQ(Listed(d), (std::vector<std::string>{"Doors"}));
        });
        EXPECT_EQ(m_doc.GetReportCount(), 1);
        EXPECT_EQ(m_doc.modified, 0);
        if (c.message != nullptr) {
            EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(Shown().empty());
        }
    }
}

TEST_F(ReportDialogsTest, ReportsListsTheOtherDrawingUnderItsTitle) {
    TempFolder folder;
    CTestKestraneDoc other;
    ASSERT_TRUE(OpenReportSource(other, OtherDrawing(folder, "site.kd4").c_str()));
    ScriptedDialog<CLoadReportDlg> dlg(&other);
    const INT_PTR result = dlg.Run([&](auto& d) {
        EXPECT_EQ(d.Title(), "site.kd4 Reports");
        EXPECT_EQ(d.m_list.GetCount(), 2);
        EXPECT_FALSE(d.Enabled(IDOK));
        d.m_list.SetCurSel(1);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LR_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(d.Item(IDC_LR_LIST)));
        EXPECT_TRUE(d.Enabled(IDOK));
        d.Click(IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nChosen, 1);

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
        EXPECT_TRUE(d.Checked(IDC_RO_PRINTER));
        d.Click(IDOK);
    }), IDOK);
    EXPECT_EQ(printer.m_nOutput, 0);
    ScriptedDialog<CReportOutputDlg> screen;
    screen.Run([](auto& d) {
        d.Check(IDC_RO_PRINTER, false);
        d.Check(IDC_RO_SCREEN);
        d.Click(IDOK);
    });
    EXPECT_EQ(screen.m_nOutput, 1);
}

}  // namespace report_dialog_tests
