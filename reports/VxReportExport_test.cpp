// Sending a report to the spreadsheet program, against the stand-in program registered in the
// test prefix: which cells go where under which names, how a second send finds them again, and
// how every failure leaves the link broken, the report as it was and no object of the program
// held.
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

// Sends the report as the commands do, keeping the failure the user is told of.
void Send(CVxReport& report, int newLinkMode, std::vector<std::string>& told) {
    const CString failure = report.ExportToSpreadsheet(newLinkMode);
    if (!failure.IsEmpty()) told.push_back(failure.GetString());
}

// One text row, one criteria row (Name, Fx Name, Results, Results, nothing, nothing) and three
// function rows.
void FillDoorReport(CVxReport& report) {
    report.m_strName = "Doors";
    report.DeleteAllRows();
    // AddRow hands the row over to the report, which deletes it, so nothing here frees it.
    auto* title = new CVxReportRow;
    title->m_cells[0] = "Door schedule";
    report.AddRow(title);
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    // The two codes of 128 mark columns C and D as results, the only cells a results update sends
    // for the function rows below.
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
        // Row i = 2 gives 12 and 012.50. The outer zeros would be lost if the program took the
        // text for a number, so they show whether the text format came first.
        row->m_cells[3] = ("0" + std::to_string(i + 10) + ".50").c_str();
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

// Looks only at the cells sent from index from on, which separates a second send from the first. A
// set says nothing of an address sent twice, so the number of sends has to be checked beside it.
std::set<std::string> Addresses(const std::vector<StandInRecord::Sent>& sent, size_t from = 0) {
    std::set<std::string> addresses;
    for (size_t i = from; i < sent.size(); ++i) addresses.insert(sent[i].address);
    return addresses;
}

// Rows are counted from one, as in the sheet. In the door report the criteria row is row 2, so a
// full send covers {1, 3, 4, 5}, 24 cells.
std::set<std::string> EveryCellOfRows(std::initializer_list<int> rows) {
    std::set<std::string> want;
    for (int row : rows) {
        for (char column = 'A'; column <= 'F'; ++column) want.insert(column + std::to_string(row));
    }
    return want;
}

// Each test gets its own program object and a door report of five rows. OLE is started in SetUp
// and ended in TearDown, which also waits for the program to exit, so dispatch objects must be
// gone by then.
class ReportExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        ASSERT_TRUE(program.Registered()) << "the stand-in spreadsheet program is not built or not registered";
        FillDoorReport(report);
    }
    void TearDown() override {
        // An EXPECT, so that OleUninitialize still runs when the program does not exit.
        EXPECT_TRUE(program.QuitAndWaitForExit()) << "an object of the program is still held";
        ::OleUninitialize();
    }

    TestWinApp app;
    std::vector<std::string> told;  // the failures the user is told of
    StandInSpreadsheet program;
    CVxReport report{FALSE};
};

TEST_F(ReportExportTest, CloneStartsTheProgramWithANewWorkbookAndSendsEveryRowButTheCriteria) {
    Send(report, CVxReport::kLinkedResults, told);
    // told[0] is evaluated only when the check fails, so an empty vector is not indexed.
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    const StandInRecord record = program.Record();
    EXPECT_EQ(record.starts, 1);
    EXPECT_EQ(record.workbooks, 1);
    ASSERT_EQ(record.sheets.size(), 1u);
    const StandInRecord::Sheet& sheet = record.sheets[0];
    EXPECT_EQ(sheet.name, "Doors");
    // Four rows of six cells. With the address set below also holding 24, each cell was sent
    // exactly once.
    ASSERT_EQ(record.sent.size(), 24u);
    EXPECT_EQ(Addresses(record.sent), EveryCellOfRows({1, 3, 4, 5}));
    for (const auto& cell : record.sent) {
        EXPECT_EQ(cell.format, "@") << cell.address;
        EXPECT_EQ(cell.sheet, "Doors") << cell.address;
    }
    EXPECT_EQ(sheet.names.size(), 24u);
    for (int row : {1, 3, 4, 5}) {
        for (int column = 1; column <= CVxReport::kColumns; ++column) {
            const std::string name = "Kestrane_R" + std::to_string(row) + "_C" + std::to_string(column);
            const auto it = sheet.names.find(name);
            ASSERT_NE(it, sheet.names.end()) << name;
            // The cast matters: 'A' + column - 1 is an int, which cannot be joined to a string.
            EXPECT_EQ(it->second, static_cast<char>('A' + column - 1) + std::to_string(row));
        }
    }
    EXPECT_EQ(sheet.names.count("Kestrane_R2_C1"), 0u);
    EXPECT_EQ(sheet.values.at("A1"), "Door schedule");
    EXPECT_EQ(sheet.values.at("C4"), "11");
    EXPECT_EQ(sheet.values.at("D5"), "012.50") << "sent as text, digits kept";
    EXPECT_TRUE(record.visibleSet);
    EXPECT_TRUE(record.userControlSet);
}

TEST_F(ReportExportTest, ASecondCloneFindsTheSheetByNameAndTheMovedCellsByTheirNames) {
    Send(report, CVxReport::kLinkedAll, told);
    // Takes the name of row index 2, column index 2 away from C3. The second send must follow the
    // name to H10; a lookup by address would put 42 in the wrong cell.
    ASSERT_TRUE(program.MoveNamedCell("Doors", "Kestrane_R3_C3", "H10"));
    report.GetRow(2)->m_cells[2] = "42";
    const size_t firstSend = program.Record().sent.size();

    // With kNotLinked this is still a clone: the send itself runs as kLinkedAll and the mode
    // passed is set at the end, so all 24 cells go out again.
    Send(report, CVxReport::kNotLinked, told);
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kNotLinked);
    const StandInRecord record = program.Record();
    EXPECT_EQ(record.starts, 1);
    EXPECT_EQ(record.workbooks, 1);
    ASSERT_EQ(record.sheets.size(), 1u) << "the sheet is found by its name, none added";
    ASSERT_EQ(record.sent.size(), firstSend + 24);
    std::set<std::string> want = EveryCellOfRows({1, 3, 4, 5});
    want.erase("C3");
    want.insert("H10");
    EXPECT_EQ(Addresses(record.sent, firstSend), want);
    EXPECT_EQ(record.sheets[0].values.at("H10"), "42");
}

TEST_F(ReportExportTest, AResultsLinkUpdateSendsOnlyTheResultsIntoAnOpenWorkbook) {
    Send(report, CVxReport::kLinkedResults, told);
    const size_t firstSend = program.Record().sent.size();
    // -1 keeps kLinkedResults for the send. Three function rows times two results columns give six
    // cells; the title row is skipped.
    Send(report, -1, told);
    EXPECT_TRUE(told.empty()) << told[0];
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    const StandInRecord record = program.Record();
    EXPECT_EQ(record.workbooks, 1);
    EXPECT_EQ(Addresses(record.sent, firstSend), (std::set<std::string>{"C3", "D3", "C4", "D4", "C5", "D5"}));
    EXPECT_EQ(record.sent.size(), firstSend + 6);
}

TEST_F(ReportExportTest, AResultsLinkUpdateWithNoWorkbookOpenSendsEverythingIntoANewOne) {
    ASSERT_TRUE(program.Start());
    // The program runs without a workbook, so the export attaches to it but adds a new one. That
    // clears attached in ExportToSpreadsheet, and the results-only limit goes with it: 24 cells
    // rather than 6.
    report.m_nLinkMode = CVxReport::kLinkedResults;
    Send(report, -1, told);
    EXPECT_TRUE(told.empty()) << told[0];
    const StandInRecord record = program.Record();
    EXPECT_EQ(record.starts, 1) << "the running program is used";
    EXPECT_EQ(record.workbooks, 1);
    EXPECT_EQ(Addresses(record.sent), EveryCellOfRows({1, 3, 4, 5}));
    EXPECT_EQ(report.m_nLinkMode, CVxReport::kLinkedResults);
    ASSERT_EQ(record.sheets.size(), 1u);
    EXPECT_EQ(record.sheets[0].name, "Doors");
}

TEST_F(ReportExportTest, ACellIsNamedFromItsRowAndColumnAndPlacedByItsAddress) {
    ASSERT_TRUE(program.Start());
    {
        // The block destroys these objects before the record is read and before TearDown waits for
        // the exit.
        CSpreadsheetDispatch application;
        ASSERT_TRUE(application.AttachOrCreate("Excel.Application"));
        CSpreadsheetDispatch workbooks = application.GetWorkbooks();
        CSpreadsheetDispatch workbook = workbooks.Add();
        CSpreadsheetDispatch sheet = workbook.GetWorksheets().GetItem(static_cast<short>(1));
        CVxReportRow row;
        row.m_cells[1] = "B3 text";
        ExportReportCell(row, sheet, 2, 1);
    }
    const StandInRecord record = program.Record();
    ASSERT_EQ(record.sheets.size(), 1u);
    EXPECT_EQ(record.sheets[0].names.at("Kestrane_R3_C2"), "B3");
    EXPECT_EQ(record.sheets[0].values.at("B3"), "B3 text");
    EXPECT_EQ(record.sheets[0].formats.at("B3"), "@");
}

// Each failure: one message, the link broken, the report's cells as they were, the program not
// made visible, and nothing of it held afterwards.
struct ExportFailureCase {
    const char* name;
    void (*prepare)(StandInSpreadsheet&, CVxReport&);
    const char* message;  // null: the framework's text for an automation error, any
    // The fewest cells that must have reached the program before the failure. Zero also turns on
    // the check that no object was left.
    size_t minSent;
};

// The prepare functions capture nothing, so they convert to plain function pointers. A full send
// makes at least three calls a cell, 72 for the 24 cells, so a program that goes after 40 is lost
// partway.
const ExportFailureCase kExportFailures[] = {
    {"the program not registered", [](StandInSpreadsheet& p, CVxReport&) { p.Unregister(); },
     "Microsoft Excel is not installed.", 0},
    {"a sheet name the program refuses", [](StandInSpreadsheet&, CVxReport& r) { r.m_strName = "a/b"; },
     "The stand-in spreadsheet cannot use that name for a sheet.", 0},
    {"the program gone in the middle of a send", [](StandInSpreadsheet& p, CVxReport&) { p.SetCallsBeforeGone(40); },
     nullptr, 1},
    {"a workbooks collection that is no dispatch",
     [](StandInSpreadsheet& p, CVxReport&) { p.SetWorkbooksNotADispatch(true); }, nullptr, 0},
};

TEST(ReportExportFailure, EachLeavesTheLinkBrokenTheReportAsItWasAndNothingHeld) {
    for (const ExportFailureCase& c : kExportFailures) {
        SCOPED_TRACE(c.name);
        // OLE is started and ended for each case; the inner block makes sure that the report and
        // the program object are destroyed in between.
        ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
        {
            TestWinApp app;
            std::vector<std::string> told;  // the failures the user is told of
            StandInSpreadsheet program;
            ASSERT_TRUE(program.Registered());
            CVxReport report{FALSE};
            FillDoorReport(report);
            // Starts linked, so that kNotLinked after the failure is a change made by the export
            // and not the state it began with.
            report.m_nLinkMode = CVxReport::kLinkedResults;
            c.prepare(program, report);
            const std::vector<std::string> before = CellTexts(report);

            Send(report, CVxReport::kLinkedAll, told);
            EXPECT_EQ(report.m_nLinkMode, CVxReport::kNotLinked);
            EXPECT_EQ(CellTexts(report), before);
            ASSERT_EQ(told.size(), 1u);
            if (c.message != nullptr) {
                EXPECT_EQ(told[0], c.message);
            } else {
                EXPECT_FALSE(told[0].empty());
                // The framework's wording is not fixed here, but a failure in a running program
                // must not be told as a missing one.
                EXPECT_NE(told[0], "Microsoft Excel is not installed.");
            }
            EXPECT_TRUE(program.QuitAndWaitForExit()) << "an object of the program is still held";
            const StandInRecord record = program.Record();
            EXPECT_GE(record.sent.size(), c.minSent);
            EXPECT_LT(record.sent.size(), 24u);
            EXPECT_FALSE(record.visibleSet);
            EXPECT_FALSE(record.userControlSet);
            // An unregistered program never starts, so there is no exit to check.
            if (record.starts > 0) {
                EXPECT_TRUE(record.exited);
                if (c.minSent == 0) {
                    EXPECT_EQ(record.objects, 0);
                }
            }
        }
        ::OleUninitialize();
    }
}

}  // namespace
