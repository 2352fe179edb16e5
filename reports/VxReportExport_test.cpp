// Sending a report to the spreadsheet program, against the stand-in registered in this process:
// which cells go where under which names, how a second send finds them again, and how every
// failure leaves the link broken, the report as it was and no object of the program held.
#include "reports/VxReport.h"

#include "reports/SpreadsheetDispatch.h"
#include "reports/testing/StandInSpreadsheet.h"
#include "resources/reports_resource.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <set>
#include <string>
#include <vector>

namespace {

// One text row, one criteria row (Name, Fx Name, Results, Results, nothing, nothing) and three
// function rows.
void FillDoorReport(CVxReport& report) {
    report.m_strName = "Doors";
    report.DeleteAllRows();
    auto* title = new CVxReportRow;
    title->m_cells[0] = "Door schedule";
    report.AddRow(title);
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    const int16_t codes[CVxReport::kColumns] = {1, 6, 128, 128, 0, 0};
    for (int c = 0; c < CVxReport::kColumns; ++c) criteria->m_criteria[c] = codes[c];
    report.AddRow(criteria);
    for (int i = 0; i < 3; ++i) {
        auto* row = new CVxReportRow;
        row->m_nKind = CVxReportRow::kFunctionRow;
        row->m_nFunction = CVxReportRow::kCount;
        row->m_cells[0] = ("door" + std::to_string(i)).c_str();
        row->m_cells[1] = "COUNT";
        row->m_cells[2] = std::to_string(i + 10).c_str();
        row->m_cells[3] = std::to_string(i + 10).c_str();
        report.AddRow(row);
    }
}

std::vector<std::string> CellTexts(const CVxReport& report) {
    std::vector<std::string> texts;
    for (int i = 0; i < report.GetRowCount(); ++i) {
        for (int c = 0; c < CVxReport::kColumns; ++c) texts.push_back(static_cast<LPCSTR>(report.GetRow(i)->m_cells[c]));
    }
    return texts;
}

std::set<std::string> SentAddresses() {
    std::set<std::string> addresses;
    for (const auto& cell : StandInSpreadsheet::State().sent) addresses.insert(cell.address);
    return addresses;
}

class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::CoInitialize(nullptr);
        liveAtStart = StandInSpreadsheet::State().liveObjects;
        ASSERT_TRUE(StandInSpreadsheet::Register());
        FillDoorReport(report);
    }
    void TearDown() override {
        StandInSpreadsheet::Unregister();
        EXPECT_EQ(StandInSpreadsheet::State().liveObjects, liveAtStart) << "an object of the program is still held";
        ::CoUninitialize();
    }

    // The program started by the user, with no workbook open.
    void StartProgram() {
        CSpreadsheetDispatch application;
        ASSERT_TRUE(application.CreateDispatch("Excel.Application"));
    }
    CStandInSheet* FirstSheet() {
        const auto books = StandInSpreadsheet::Workbooks();
        return books.empty() || books.back()->m_sheets.empty() ? nullptr : books.back()->m_sheets[0];
    }

    TestWinApp app;
    CVxReport report{FALSE};
    int liveAtStart = 0;
};

TEST_F(ReportExportTest, CloneStartsTheProgramWithANewWorkbookAndSendsEveryRowButTheCriteria) {
    report.ExportToSpreadsheet(CVxReport::kLinkedResults);
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    const StandInSpreadsheet& state = StandInSpreadsheet::State();
    EXPECT_EQ(state.applicationsMade, 1);
    ASSERT_EQ(StandInSpreadsheet::Workbooks().size(), 1u);
    CStandInSheet* sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_name, "Doors");
    ASSERT_EQ(state.sent.size(), 24u);
    std::set<std::string> want;
    for (int row : {1, 3, 4, 5}) {
        for (char column = 'A'; column <= 'F'; ++column) want.insert(column + std::to_string(row));
    }
    EXPECT_EQ(SentAddresses(), want);
    for (const auto& cell : state.sent) EXPECT_EQ(cell.format, "@") << cell.address;
    EXPECT_EQ(sheet->m_names["Kestrane_R1_C1"], "A1");
    EXPECT_EQ(sheet->m_names["Kestrane_R5_C6"], "F5");
    EXPECT_EQ(sheet->m_names.count("Kestrane_R2_C1"), 0u);
    EXPECT_EQ(sheet->m_values["A1"], "Door schedule");
    EXPECT_EQ(sheet->m_values["C4"], "11");
    EXPECT_TRUE(state.visible);
    EXPECT_TRUE(state.userControl);
}

TEST_F(ReportExportTest, ASecondCloneFindsTheSheetByNameAndTheMovedCellsByTheirNames) {
    report.ExportToSpreadsheet(CVxReport::kLinkedAll);
    CStandInSheet* sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->MoveNamedCell("Kestrane_R3_C3", "H10");
    report.GetRow(2)->m_cells[2] = "42";
    StandInSpreadsheet::State().sent.clear();

    report.ExportToSpreadsheet(CVxReport::kNotLinked);
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_EQ(StandInSpreadsheet::State().applicationsMade, 1);
    ASSERT_EQ(StandInSpreadsheet::Workbooks().size(), 1u);
    EXPECT_EQ(StandInSpreadsheet::Workbooks()[0]->m_sheets.size(), 1u);
    EXPECT_EQ(sheet->m_values["H10"], "42");
    EXPECT_EQ(sheet->m_values.count("C3"), 0u);
    EXPECT_EQ(StandInSpreadsheet::State().sent.size(), 24u);
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kNotLinked);
}

TEST_F(ReportExportTest, AResultsLinkUpdateSendsOnlyTheResultsIntoAnOpenWorkbook) {
    report.ExportToSpreadsheet(CVxReport::kLinkedResults);
    StandInSpreadsheet::State().sent.clear();
    report.ExportToSpreadsheet(-1);
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    EXPECT_EQ(SentAddresses(), (std::set<std::string>{"C3", "D3", "C4", "D4", "C5", "D5"}));
}

TEST_F(ReportExportTest, AResultsLinkUpdateWithNoWorkbookOpenSendsEverythingIntoANewOne) {
    StartProgram();
    ASSERT_NE(StandInSpreadsheet::Running(), nullptr);
    ASSERT_TRUE(StandInSpreadsheet::Workbooks().empty());
    report.m_nLinkMode = CVxReport::kLinkedResults;
    report.ExportToSpreadsheet(-1);
    EXPECT_EQ(StandInSpreadsheet::State().applicationsMade, 1);
    EXPECT_EQ(StandInSpreadsheet::Workbooks().size(), 1u);
    EXPECT_EQ(StandInSpreadsheet::State().sent.size(), 24u);
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    ASSERT_NE(FirstSheet(), nullptr);
    EXPECT_EQ(FirstSheet()->m_name, "Doors");
}

TEST_F(ReportExportTest, ACellIsNamedFromItsRowAndColumnAndPlacedByItsAddress) {
    StartProgram();
    CSpreadsheetDispatch application;
    ASSERT_TRUE(application.AttachOrCreate("Excel.Application"));
    {
        CSpreadsheetDispatch workbooks = application.GetWorkbooks();
        CSpreadsheetDispatch workbook = workbooks.Add();
        CSpreadsheetDispatch sheet = workbook.GetWorksheets().GetItem(static_cast<short>(1));
        CVxReportRow row;
        row.m_cells[1] = "B3 text";
        ExportReportCell(row, sheet, 2, 1);
    }
    application.ReleaseDispatch();
    CStandInSheet* sheet = FirstSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->m_names["Kestrane_R3_C2"], "B3");
    EXPECT_EQ(sheet->m_values["B3"], "B3 text");
    EXPECT_EQ(sheet->m_formats["B3"], "@");
}

TEST_F(ReportExportTest, FailuresBreakTheLinkAndLeaveTheReportAsItWas) {
    struct Case {
        const char* name;
        void (*prepare)(CVxReport&);
        std::string message;  // empty: any text
        size_t minSent;
    };
    CString notInstalled;
    notInstalled.LoadString(IDS_SPREADSHEET_NOT_INSTALLED);
    const Case cases[] = {
        {"no program", [](CVxReport&) { StandInSpreadsheet::Unregister(); }, static_cast<LPCSTR>(notInstalled), 0},
        {"a refused sheet name", [](CVxReport& r) { r.m_strName = "a/b"; },
         "The stand-in refuses that sheet name.", 0},
        {"the program gone in the middle", [](CVxReport&) { StandInSpreadsheet::State().callsBeforeGone = 20; }, "",
         1},
        {"workbooks that are no dispatch", [](CVxReport&) { StandInSpreadsheet::State().workbooksNotADispatch = true; },
         "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInSpreadsheet::Unregister();
        ASSERT_TRUE(StandInSpreadsheet::Register());
        FillDoorReport(report);
        report.m_nLinkMode = CVxReport::kLinkedResults;
        c.prepare(report);
        const std::vector<std::string> before = CellTexts(report);
        app.m_messages.clear();
        report.ExportToSpreadsheet(CVxReport::kLinkedAll);
        EXPECT_EQ(report.m_nLinkMode, CVxReport::kNotLinked);
        EXPECT_EQ(CellTexts(report), before);
        ASSERT_EQ(app.m_messages.size(), 1u);
        if (!c.message.empty()) {
            EXPECT_EQ(app.m_messages[0], c.message);
        } else {
            EXPECT_FALSE(app.m_messages[0].empty());
        }
        EXPECT_GE(StandInSpreadsheet::State().sent.size(), c.minSent);
        EXPECT_LT(StandInSpreadsheet::State().sent.size(), 24u);
        EXPECT_FALSE(StandInSpreadsheet::State().visible);
        StandInSpreadsheet::Quit();
        EXPECT_EQ(StandInSpreadsheet::State().liveObjects, liveAtStart);
    }
}

}  // namespace
