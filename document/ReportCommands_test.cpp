// The drawing's report commands and what Load... asks of the drawing: which windows and dialogs
// each command asks for, ids beyond the reports, the links, renaming, copying a report of another
// drawing and reading that drawing.
#include "document/KestraneDoc.h"
#include "document/ReportCommands.h"
#include "document/ReportWindows.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "reports/testing/StandInSpreadsheet.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"
#include "shapes/VxRectangle.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <afxres.h>

#include <memory>
#include <string>
#include <vector>

namespace report_command_tests {

namespace fx = drawing_fixtures;

// Answers the dialogs from prepared choices and records every window asked for.
class CRecordingReportWindows : public CReportWindows {
public:
    // Installing here lets a test bring in the windows just by declaring one; the destructor takes
    // the pointer back out, so no later test reaches a destroyed object.
    CRecordingReportWindows() { Install(this); }
    ~CRecordingReportWindows() override { Install(nullptr); }

    // A negative choice plays the user cancelling: it is still written to chosen, but the false
    // result is what stops the command.
    bool RunReportFormats(CKestraneDoc&, int& chosen) override {
        ++formatsRuns;
        chosen = formatsChoice;
        return formatsChoice >= 0;
    }
    bool RunPrintReportTo(int& output) override {
        ++outputRuns;
        output = outputChoice;
        return outputChoice >= 0;
    }
    // Also checks the order inside the command: the report must already be current when its editor
    // opens.
    void OpenReportEditor(CKestraneDoc& doc, CVxReport& report) override {
        calls.push_back("edit " + std::string(report.m_strName.GetString()));
        EXPECT_EQ(doc.GetReports().GetCurrentReport(), &report);
    }
    void OpenReportPreview(CKestraneDoc& doc, bool print) override {
        calls.push_back((print ? "print " : "preview ") +
                        std::string(doc.GetReports().GetCurrentReport()->m_strName.GetString()));
    }

    int formatsChoice = -1;
    int outputChoice = -1;
    int formatsRuns = 0;
    int outputRuns = 0;
    std::vector<std::string> calls;
};

// Gives each test an unmodified drawing with two reports, Doors at index 0 and Windows at index 1,
// and sends commands to it by id.
class ReportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        doc.NewReport("Doors");
        doc.NewReport("Windows");
        // Adding the reports counts as a change, so the mark is cleared for tests that look at it.
        doc.modified = 0;
    }
    // Goes through the document's command routing, so the message map's id ranges are exercised
    // along with the functions behind them.
    void Command(UINT id) { doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    // Declared before doc, so it is constructed first and outlives the document.
    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(ReportCommandsTest, ReportFormatsOpensTheEditorOfTheChosenReport) {
    CRecordingReportWindows windows;
    windows.formatsChoice = 1;
    Command(ID_REPORT_FORMATS);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"edit Windows"}));
    EXPECT_EQ(doc.GetReports().GetCurrentReport(), doc.GetReports().GetAt(1));
    // Cancelled: no window.
    windows.formatsChoice = -1;
    Command(ID_REPORT_FORMATS);
    EXPECT_EQ(windows.calls.size(), 1u);
}

// The first id plus 1 with the screen chosen gives index 1 and print false, hence "preview
// Windows"; the bare first id with the printer gives "print Doors". A cancelled question
// afterwards adds no third call.
TEST_F(ReportCommandsTest, PrintReportAsksWhereToAndOpensThePreviewShownOrPrinted) {
    CRecordingReportWindows windows;
    windows.outputChoice = CReportWindows::kScreen;
    Command(ID_REPORT_PRINT_FIRST + 1);
    windows.outputChoice = CReportWindows::kPrinter;
    Command(ID_REPORT_PRINT_FIRST);
    EXPECT_EQ(windows.calls, (std::vector<std::string>{"preview Windows", "print Doors"}));
    EXPECT_EQ(doc.GetReports().GetCurrentReport(), doc.GetReports().GetAt(0));
    windows.outputChoice = -1;
    Command(ID_REPORT_PRINT_FIRST);
    EXPECT_EQ(windows.calls.size(), 2u);
}

// With two reports the valid indexes are 0 and 1, so the first id plus 2 is the nearest id past
// the end in each range.
TEST_F(ReportCommandsTest, IdsBeyondTheReportsDoNothing) {
    CRecordingReportWindows windows;
    windows.outputChoice = CReportWindows::kScreen;
    // Report 0 gets a link so that a break command landing on it by mistake would show in the link
    // mode.
    doc.GetReports().GetAt(0)->m_strLink = "Book1";
    doc.GetReports().GetAt(0)->m_nLinkMode = CVxReport::kLinkedAll;
    for (UINT id : {ID_REPORT_PRINT_FIRST + 2, ID_REPORT_PRINT_FIRST + 7, ID_REPORT_PRINT_LAST,
                    ID_REPORT_UPDATE_LINK_FIRST + 2, ID_REPORT_BREAK_LINK_FIRST + 2, ID_REPORT_BREAK_LINK_LAST}) {
        SCOPED_TRACE(id);
        Command(id);
    }
    // Zero runs means the index was refused before the output question, not after it.
    EXPECT_EQ(windows.outputRuns, 0);
    EXPECT_TRUE(windows.calls.empty());
    EXPECT_TRUE(app.m_messages.empty());
    EXPECT_EQ(doc.GetReports().GetAt(0)->m_nLinkMode, CVxReport::kLinkedAll);
    EXPECT_EQ(doc.modified, 0);
}

// No recording object is declared, so Installed gives null and both commands return before
// touching the current report.
TEST_F(ReportCommandsTest, WithoutReportWindowsTheCommandsDoNothing) {
    Command(ID_REPORT_FORMATS);
    Command(ID_REPORT_PRINT_FIRST);
    EXPECT_EQ(doc.GetReports().GetCurrentReport(), nullptr);
}

TEST_F(ReportCommandsTest, BreakLinkEmptiesTheLinkAndKeepsTheChangeWithTheDrawing) {
    CVxReport* report = doc.GetReports().GetAt(1);
    report->m_strLink = "[Book1]Windows";
    report->m_nLinkMode = CVxReport::kLinkedResults;
    report->m_nLinkValue = 3;
    Command(ID_REPORT_BREAK_LINK_FIRST + 1);
    EXPECT_TRUE(report->m_strLink.IsEmpty());
    EXPECT_EQ(report->m_nLinkMode, CVxReport::kNotLinked);
    EXPECT_EQ(report->m_nLinkValue, 0);
    EXPECT_EQ(doc.modified, 1);
    // Nothing to break: the drawing stays unmodified.
    Command(ID_REPORT_BREAK_LINK_FIRST);
    EXPECT_EQ(doc.modified, 1);
}

// One criteria row counting every shape, then a count row.
void MakeCountReport(CVxReport& report) {
    // Clears whatever rows the report came with, so that the criteria row is row 0 and the count
    // row is row 1, as the tests index them.
    report.DeleteAllRows();
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    // Asks for results in column 5; the count then appears in cell 5 of the function row.
    criteria->m_criteria[5] = CVxReportRow::kResults;
    report.AddRow(criteria);
    auto* count = new CVxReportRow;
    count->m_nKind = CVxReportRow::kFunctionRow;
    count->m_nFunction = CVxReportRow::kCount;
    report.AddRow(count);
}

TEST_F(ReportCommandsTest, UpdateLinkEvaluatesForTheScreenAndSendsKeepingTheLinkMode) {
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    {
        // Lives in an inner block so that it is gone before OleUninitialize runs.
        StandInSpreadsheet program;
        ASSERT_TRUE(program.Registered()) << "the stand-in spreadsheet program is not built or not registered";
        CVxReport* report = doc.GetReports().GetAt(1);
        MakeCountReport(*report);
        fx::Add(doc, 0, fx::Make<CVxRectangle>({fx::P(10, 10), fx::P(50, 10), fx::P(50, 40), fx::P(10, 40)}, CVxRectangle::kCornerKind));
        fx::Add(doc, 0, fx::Make<CVxRectangle>({fx::P(60, 10), fx::P(90, 10), fx::P(90, 40), fx::P(60, 40)}, CVxRectangle::kCornerKind));
        report->m_nLinkMode = CVxReport::kLinkedAll;
        Command(ID_REPORT_UPDATE_LINK_FIRST + 1);
        // An export failure would arrive as a message text. The streamed m_messages[0] is
        // evaluated only when the expectation fails, so it does not index an empty list.
        EXPECT_TRUE(app.m_messages.empty()) << app.m_messages[0];
        EXPECT_EQ(report->GetRow(1)->m_cells[5], CString("2"));
        EXPECT_EQ(report->m_nLinkMode, CVxReport::kLinkedAll);
        const StandInRecord record = program.Record();
        const StandInRecord::Sheet* sheet = record.FindSheet("Windows");
        ASSERT_NE(sheet, nullptr);
        // Cell 5 of row 1, both counted from zero, is column F in the second spreadsheet row, so
        // the count of the two rectangles lands in F2.
        EXPECT_EQ(sheet->values.at("F2"), "2");
        EXPECT_TRUE(program.QuitAndWaitForExit());
    }
    ::OleUninitialize();
}

TEST_F(ReportCommandsTest, RenameKeepsNamesUniqueTellsTheViewsAndMarksTheDrawing) {
    // Takes away the hints left by setting up, so the later count of one belongs to the rename
    // alone.
    doc.TakeHints();
    EXPECT_TRUE(RenameReport(doc, 0, "Doors"));
    EXPECT_TRUE(doc.TakeHints().empty());
    EXPECT_EQ(doc.modified, 0);
    EXPECT_FALSE(RenameReport(doc, 0, "Windows"));
    EXPECT_STREQ(doc.GetReports().GetAt(0)->m_strName.GetString(), "Doors");
    // Comparison is case-sensitive, so DOORS differs from Doors, is free, and counts as a real
    // rename with a hint and a modified mark.
    EXPECT_TRUE(RenameReport(doc, 0, "DOORS"));
    EXPECT_STREQ(doc.GetReports().GetAt(0)->m_strName.GetString(), "DOORS");
    ASSERT_EQ(doc.hints.size(), 1u);
    EXPECT_EQ(doc.hints[0].hint, kHintReportName);
    EXPECT_EQ(doc.hints[0].object, doc.GetReports().GetAt(0));
    EXPECT_EQ(doc.modified, 1);
}

// The source stands outside the drawing and is given its own rows, link, column width, cell text,
// justification and identity, so that each is seen to pass through the archive.
TEST_F(ReportCommandsTest, ACopiedReportKeepsEverythingButItsName) {
    CVxReport source(FALSE);
    MakeCountReport(source);
    source.m_strName = "Doors";
    source.m_strLink = "[Book1]Doors";
    source.m_nLinkMode = CVxReport::kLinkedResults;
    source.m_columnWidths[2] = 0;
    source.GetRow(1)->m_cells[0] = "DOOR";
    source.GetRow(1)->m_justify[0] = CVxReportRow::kRight;
    source.m_nId = 0x12345;
    // Doors is already taken in the drawing, so NewReport asks for a name and gets this answer.
    doc.nameAnswers = {"Old doors"};
    CVxReport* copy = CopyReport(doc, source);
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(doc.GetReports().GetCount(), 3);
    EXPECT_EQ(doc.GetReports().GetAt(2), copy);
    EXPECT_STREQ(copy->m_strName.GetString(), "Old doors");
    EXPECT_EQ(copy->m_strLink, source.m_strLink);
    EXPECT_EQ(copy->m_nLinkMode, CVxReport::kLinkedResults);
    EXPECT_EQ(copy->m_columnWidths[2], 0);
    EXPECT_EQ(copy->m_nId, 0x12345u);
    ASSERT_EQ(copy->GetRowCount(), 2);
    EXPECT_EQ(copy->GetRow(0)->m_nKind, CVxReportRow::kCriteriaRow);
    EXPECT_EQ(copy->GetRow(1)->m_cells[0], CString("DOOR"));
    EXPECT_EQ(copy->GetRow(1)->m_justify[0], CVxReportRow::kRight);
}

TEST_F(ReportCommandsTest, ACopyWhoseIdentityIsTakenGetsAFreshOne) {
    CVxReport source(TRUE);
    source.m_strName = "Stairs";
    // Forces the clash: right after loading, the search by this identity finds report 0 before the
    // copy, and CopyReport draws new identities until the search finds the copy itself.
    source.m_nId = doc.GetReports().GetAt(0)->m_nId;
    CVxReport* copy = CopyReport(doc, source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->m_nId, doc.GetReports().GetAt(0)->m_nId);
    EXPECT_EQ(doc.GetReports().FindReportById(copy->m_nId), copy);
    EXPECT_EQ(doc.GetReports().FindReportById(doc.GetReports().GetAt(0)->m_nId), doc.GetReports().GetAt(0));
}

// No name answer is prepared while Doors is taken, so the question counts as cancelled and
// CopyReport returns before it loads anything.
TEST_F(ReportCommandsTest, CancellingTheNameOfACopyCopiesNothing) {
    CVxReport source(TRUE);
    source.m_strName = "Doors";
    EXPECT_EQ(CopyReport(doc, source), nullptr);
    EXPECT_EQ(doc.GetReports().GetCount(), 2);
    EXPECT_EQ(doc.modified, 0);
}

// A drawing with one report "Doors" in the archive form.
Bytes ArchiveWithAReport() {
    CTestKestraneDoc other;
    other.MakeNewDrawing();
    CVxReport* report = other.NewReport("Doors");
    report->m_nLinkMode = CVxReport::kLinkedAll;
    return StoreBytes([&](CArchive& ar) { other.Serialize(ar); }, &other);
}

TEST_F(ReportCommandsTest, AReportSourceIsReadInTheFormItsExtensionNames) {
    TempFolder folder;
    const Bytes archive = ArchiveWithAReport();
    const std::string kd4 = folder.Path("other.KD4");
    // Built from a begin and end pair, so zero bytes within the archive are kept.
    WriteBytes(kd4, std::string(archive.begin(), archive.end()));
    CTestKestraneDoc other;
    ASSERT_TRUE(OpenReportSource(other, kd4.c_str()));
    ASSERT_EQ(other.GetReports().GetCount(), 1);
    EXPECT_STREQ(other.GetReports().GetAt(0)->m_strName.GetString(), "Doors");
    EXPECT_EQ(other.GetReports().GetAt(0)->m_nLinkMode, CVxReport::kLinkedAll);
    EXPECT_STREQ(other.GetTitle().GetString(), "other.KD4");
    EXPECT_TRUE(other.messages.empty());
    // A native drawing goes through the drawing-file reader.
    const std::string k55 = folder.Path("native.k55");
    // The fixture's drawing is the one written, so both its reports must come back, Windows at
    // index 1.
    ASSERT_TRUE(WriteNativeDrawing(doc, k55.c_str()));
    CTestKestraneDoc native;
    ASSERT_TRUE(OpenReportSource(native, k55.c_str()));
    ASSERT_EQ(native.GetReports().GetCount(), 2);
    EXPECT_STREQ(native.GetReports().GetAt(1)->m_strName.GetString(), "Windows");
}

TEST_F(ReportCommandsTest, AReportSourceThatCannotBeReadFailsToOpen) {
    TempFolder folder;
    const Bytes archive = ArchiveWithAReport();
    struct BadSource {
        const char* name;
        std::string bytes;
    };
    // An archive cut in half, an empty file, a complete archive under an extension not its own,
    // and plain text under the native one.
    const BadSource bad[] = {
        {"truncated.kd4", std::string(archive.begin(), archive.begin() + archive.size() / 2)},
        {"empty.kst", std::string()},
        {"archive-named.bvx", std::string(archive.begin(), archive.end())},
        {"text.k55", std::string("not a drawing")},
    };
    for (const BadSource& source : bad) {
        SCOPED_TRACE(source.name);
        const std::string path = folder.Path(source.name);
        WriteBytes(path, source.bytes);
        CTestKestraneDoc other;
        EXPECT_FALSE(OpenReportSource(other, path.c_str()));
        ASSERT_EQ(other.messages.size(), 1u);
        // The refusal names the file.
        EXPECT_EQ(other.messages[0].id, static_cast<UINT>(IDS_FAILED_TO_OPEN_FILE));
        EXPECT_EQ(other.messages[0].argument, path);
        // Holds even where loading stopped halfway, since OpenReportSource empties the document
        // again after a failed read.
        EXPECT_EQ(other.GetReports().GetCount(), 0);
    }
    CTestKestraneDoc missing;
    EXPECT_FALSE(OpenReportSource(missing, folder.Path("missing.kd4").c_str()));
    ASSERT_EQ(missing.messages.size(), 1u);
    EXPECT_EQ(missing.messages[0].id, static_cast<UINT>(IDS_FAILED_TO_OPEN_FILE));
    EXPECT_EQ(missing.messages[0].argument, folder.Path("missing.kd4"));
}

}  // namespace report_command_tests
