// A report printed on the PDF printer of the private print server (scripts/print-env runs these
// as the printing test): whole rows to a page, each page starting where the last one ended.
// Without the server these tests skip themselves.
#include "view/reports/ReportPreFrame.h"
#include "view/reports/ReportPreView.h"
#include "view/testing/PrintedPdf.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <afxpriv.h>
#include <afxres.h>

#include <cstdlib>
#include <string>

namespace report_real_print_tests {

// Opens a preview on an emptied report inside a real main window, so that printing takes the same
// path as in the program. A test adds its rows and then calls PrintAndWait.
class RealPrinterReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* out = std::getenv("KESTRANE_PRINT_OUT");
        // A skip in SetUp leaves out the test body but not TearDown, which is why TearDown checks
        // m_main for null.
        if (out == nullptr) GTEST_SKIP() << "runs in the printing test, against the print server";
        m_out = out;
        m_doc.MakeNewDrawing();
        m_main = new CMDIFrameWnd;  // deleted by its window
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_main;
        m_report = m_doc.NewReport("Schedule");
        m_report->DeleteAllRows();
        // Has to come before InitialUpdateFrame, since the view takes the document's current
        // report in OnInitialUpdate and closes its frame if there is none.
        m_doc.SetCurrentReport(m_report);
        m_frame = new CReportPreFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CReportPreView);
        context.m_pCurrentDoc = &m_doc;
        ASSERT_TRUE(m_frame->LoadFrame(IDR_REPORT_WINDOWS, WS_OVERLAPPEDWINDOW, m_main, &context));
        m_frame->InitialUpdateFrame(&m_doc, TRUE);
        // Lets posted messages run, among them the delayed layout a frame posts when it is sized
        // before its view exists.
        DrainThreadMessages();
        m_view = m_frame->GetPreView();
        ASSERT_NE(m_view, nullptr);
    }
    void TearDown() override {
        if (m_main != nullptr && ::IsWindow(m_main->m_hWnd)) m_main->DestroyWindow();
        // The main frame object is gone with its window, so the application must not keep pointing
        // to it while the remaining messages are handled.
        m_app.m_pMainWnd = nullptr;
        DrainThreadMessages();
    }
    // The rows of a page of the PDF printer for the view's row height.
    int PrinterRowsPerPage() const {
        // Uses the same two device values and row height as OnBeginPrinting, so the expected page
        // break follows the printer's paper and resolution instead of a fixed number. Without the
        // printer the result is 0, which the test reports as a missing printer.
        HDC printer = ::CreateDCA(nullptr, "KestranePDF", nullptr, nullptr);
        if (printer == nullptr) return 0;
        const int rows =
            CReportPreView::RowsPerPage(::GetDeviceCaps(printer, VERTRES), ::GetDeviceCaps(printer, LOGPIXELSY),
                                        m_view->GetRowHeight());
        ::DeleteDC(printer);
        return rows;
    }
    int PrintAndWait(const char* name) {
        // The process id keeps the output of this run apart from PDFs that other runs have left in
        // the same place.
        m_title = std::string("kestrane-report-") + name + "-" + std::to_string(::GetCurrentProcessId());
        // MFC names the print job after the document's title, which is how the finished PDF is
        // found again.
        m_doc.SetTitle(m_title.c_str());
        // The direct print command skips the print dialog, which nobody would be there to answer.
        m_view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return WaitForPdfPages(m_out, m_title, m_pdf);
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CMDIFrameWnd* m_main = nullptr;
    CReportPreFrame* m_frame = nullptr;
    CReportPreView* m_view = nullptr;
    CVxReport* m_report = nullptr;
    std::string m_out;
    std::string m_title;
    std::string m_pdf;
};

TEST_F(RealPrinterReportTest, TwicePageOfRowsPrintsTwoPagesEachWithItsOwnRows) {
    const int perPage = PrinterRowsPerPage();
    ASSERT_GT(perPage, 1) << "Wine lists no printer KestranePDF";
    // The rows are added after the preview has opened and without a refresh, as OnBeginPrinting
    // counts the rows when printing starts. Twice a page is the edge case: one row more would need
    // a third page.
    for (int i = 0; i < 2 * perPage; ++i) {
        auto* row = new CVxReportRow;
        // The closing "x" makes each label distinct in a substring search: without it, "Row1"
        // would also be found in "Row10".
        row->m_cells[0] = ("Row" + std::to_string(i + 1) + "x").c_str();
        m_report->AddRow(row);
    }
    ASSERT_EQ(PrintAndWait("two-pages"), 2);
    const std::string first = PdfPageText(m_pdf, 1);
    const std::string second = PdfPageText(m_pdf, 2);
    const std::string lastOfFirst = "Row" + std::to_string(perPage) + "x";
    const std::string firstOfSecond = "Row" + std::to_string(perPage + 1) + "x";
    const std::string last = "Row" + std::to_string(2 * perPage) + "x";
    EXPECT_NE(first.find("Row1x"), std::string::npos);
    EXPECT_NE(first.find(lastOfFirst), std::string::npos);
    // Checked on both sides of the break: the first row of page two must be missing from page one,
    // and row 1 must not come again on page two.
    EXPECT_EQ(first.find(firstOfSecond), std::string::npos);
    EXPECT_NE(second.find(firstOfSecond), std::string::npos);
    EXPECT_NE(second.find(last), std::string::npos);
    EXPECT_EQ(second.find("Row1x"), std::string::npos);
}

}  // namespace report_real_print_tests
