// The report preview: pagination, what a row shows (criteria rows empty, results kept to their
// column, other texts spilling over empty neighbours), the frame's title, buttons and layout, and
// how the window follows the drawing (rename, delete, undo).
#include "view/reports/ReportFrameLayout.h"
#include "view/reports/ReportPreFrame.h"
#include "view/reports/ReportPreView.h"

#include "document/testing/DrawingFixtures.h"
#include "document/ReportCommands.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"
#include "shapes/VxRectangle.h"

#include <afxpriv.h>
#include <afxres.h>

#include <string>
#include <vector>

namespace report_preview_tests {

namespace fx = drawing_fixtures;

// pageHeight is in pixels at dpi and rowHeight in points; rowsPerPage and pages are the expected
// results.
struct PagesCase {
    const char* name;
    int pageHeight;
    int dpi;
    int rowHeight;
    int rows;
    int rowsPerPage;
    int pages;
};
// At 300 dpi a row of 12 points is 50 pixels, so 3300 pixels hold 66 rows: 132 rows fill two pages
// exactly and 133 need a third. A report without rows still has one page, and a row too tall or of
// no height counts as one to a page.
const PagesCase kPages[] = {
    {"one point a pixel", 720, 72, 12, 120, 60, 2},
    {"exactly twice a page", 3300, 300, 12, 2 * 66, 66, 2},
    {"one row more", 3300, 300, 12, 2 * 66 + 1, 66, 3},
    {"no rows", 3300, 300, 12, 0, 66, 1},
    {"a row taller than the page", 100, 72, 150, 3, 1, 3},
    {"a row of no height", 100, 72, 0, 3, 1, 3},
};

TEST(ReportPages, WholeRowsToAPageAndAtLeastOneOfEach) {
    for (const PagesCase& c : kPages) {
        SCOPED_TRACE(c.name);
        const int rowsPerPage = CReportPreView::RowsPerPage(c.pageHeight, c.dpi, c.rowHeight);
        EXPECT_EQ(rowsPerPage, c.rowsPerPage);
        // Takes the rows per page just computed, so the two functions are checked as
        // OnBeginPrinting chains them.
        EXPECT_EQ(CReportPreView::PageCount(c.rows, rowsPerPage), c.pages);
    }
}

TEST(ReportFrameLayout, ButtonsViewAndBarsShareTheClientArea) {
    // The arguments are the client area, the width wanted for the buttons, the height of a
    // horizontal bar and the width of a vertical one.
    const ReportFrameLayout layout = LayOutReportFrame(CRect(0, 0, 500, 300), 200, 17, 16);
    EXPECT_EQ(layout.buttonWidth, 200);
    // The pieces overlap slightly: the view ends at 485 while the vertical bar starts at 483, and
    // it ends at 284 while the bottom strip starts at 283. The strip itself reaches 301, one pixel
    // past the client area.
    EXPECT_EQ(layout.view, CRect(0, 0, 485, 284));
    EXPECT_EQ(layout.vertical, CRect(483, 0, 500, 284));
    EXPECT_EQ(layout.buttons, CRect(0, 283, 200, 301));
    EXPECT_EQ(layout.horizontal, CRect(200, 283, 483, 301));
    EXPECT_EQ(layout.sizeBox, CRect(483, 283, 500, 301));
    // Narrow: the buttons give way to the bars first.
    EXPECT_EQ(LayOutReportFrame(CRect(0, 0, 100, 300), 200, 17, 16).buttonWidth, 36);
    // Too narrow for anything but the view.
    const ReportFrameLayout tiny = LayOutReportFrame(CRect(0, 0, 40, 300), 200, 17, 16);
    // The negative width is the sign the frame's LayOut tests before it gives the view the whole
    // client area.
    EXPECT_LT(tiny.buttonWidth, 0);
    EXPECT_EQ(tiny.view, CRect(0, 0, 40, 300));
}

// A main window that keeps the commands posted to it instead of carrying them out.
class CRecordingMainFrame : public CMDIFrameWnd {
public:
    // The low word of wParam is the command id. Returning TRUE ends the handling there, so no
    // print dialog opens during a test.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        if (record) {
            commands.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CMDIFrameWnd::OnCommand(wParam, lParam);
    }
    bool record = true;
    std::vector<UINT> commands;
};

// Fills the cells from the left and leaves the rest empty. There is no bounds check, so the list
// may hold at most CVxReport::kColumns texts. The caller passes the row on to AddRow.
CVxReportRow* TextRow(std::initializer_list<const char*> cells) {
    auto* row = new CVxReportRow;
    int column = 0;
    for (const char* cell : cells) row->m_cells[column++] = cell;
    return row;
}

// SetUp stops at an empty report named "Doors". A test fills it first and then calls Open, because
// opening evaluates the report and measures its size.
class ReportPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        m_doc.SetTitle("Plan");
        m_main = new CRecordingMainFrame;  // deleted by its window
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_main;
        m_report = m_doc.NewReport("Doors");
        m_report->DeleteAllRows();
    }
    void TearDown() override {
        if (m_main != nullptr && ::IsWindow(m_main->m_hWnd)) m_main->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        DrainThreadMessages();
    }
    // A shown preview of the report, as Print Report to Screen opens it.
    CReportPreFrame* Open(bool visible = true) {
        // The view finds its report through the document's current report, so this has to precede
        // InitialUpdateFrame. A test can preview another report by changing m_report before it
        // calls Open.
        m_doc.SetCurrentReport(m_report);
        auto* frame = new CReportPreFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CReportPreView);
        context.m_pCurrentDoc = &m_doc;
        // Callers check for null before they use the frame.
        if (!frame->LoadFrame(IDR_REPORT_WINDOWS, WS_OVERLAPPEDWINDOW, m_main, &context)) return nullptr;
        frame->InitialUpdateFrame(&m_doc, visible);
        // MFC's InitialUpdateFrame sends the initial update only when it makes the frame visible,
        // so a hidden frame gets it by hand; otherwise the view would have no report.
        if (!visible) frame->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
        DrainThreadMessages();
        return frame;
    }
    static std::string Title(CWnd* frame) {
        char text[256] = {};
        ::GetWindowTextA(frame->m_hWnd, text, sizeof(text));
        return text;
    }
    // Pixels other than the window colour in the band of a row and the span of columns.
    static int Ink(DibSurface& surface, const CReportPreView& view, const CVxReport& report, int row, int firstColumn,
                   int lastColumn) {
        // Finds the band the way the view draws it: columns start at the sum of the widths before
        // them, and a row's top is its index times the row height, criteria rows included.
        int left = 0;
        for (int c = 0; c < firstColumn; ++c) left += report.m_columnWidths[c];
        int right = left;
        for (int c = firstColumn; c <= lastColumn; ++c) right += report.m_columnWidths[c];
        const int top = row * view.GetRowHeight(), bottom = top + view.GetRowHeight();
        // Counts by subtraction, as the area of the band less the pixels in the window colour. A
        // blank band gives exactly 0, so a test can ask for equality there.
        return (right - left) * (bottom - top) -
               surface.CountPixels(::GetSysColor(COLOR_WINDOW) & 0xFFFFFF, left, top, right, bottom);
    }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CRecordingMainFrame* m_main = nullptr;
    CVxReport* m_report = nullptr;
};

// Row 0 holds the criteria, with the results in column 5, and row 1 counts, so the number appears
// in cell (1, 5). It is "1" on opening and becomes "2" only through the update, since adding a
// shape does not evaluate the report by itself.
TEST_F(ReportPreviewTest, OpensOnTheReportToOpenTitledForPrintingAndEvaluated) {
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    criteria->m_criteria[5] = CVxReportRow::kResults;
    m_report->AddRow(criteria);
    auto* count = new CVxReportRow;
    count->m_nKind = CVxReportRow::kFunctionRow;
    count->m_nFunction = CVxReportRow::kCount;
    m_report->AddRow(count);
    fx::Add(m_doc, 0, fx::Make<CVxRectangle>({fx::P(10, 10), fx::P(50, 10), fx::P(50, 40), fx::P(10, 40)}, CVxRectangle::kCornerKind));
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CReportPreView* view = frame->GetPreView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetReport(), m_report);
    EXPECT_EQ(Title(frame), "Doors - Print");
    EXPECT_EQ(m_report->GetRow(1)->m_cells[5], CString("1"));
    // "Update" evaluates again.
    fx::Add(m_doc, 0, fx::Make<CVxRectangle>({fx::P(60, 10), fx::P(90, 10), fx::P(90, 40), fx::P(60, 40)}, CVxRectangle::kCornerKind));
    // Sent to the frame: its OnCmdMsg offers the command to the view, which has no handler for it,
    // and then the frame's own OnUpdateButton refreshes the view.
    frame->SendMessage(WM_COMMAND, IDC_RP_UPDATE);
    EXPECT_EQ(m_report->GetRow(1)->m_cells[5], CString("2"));
    // The scroll area: the six widths across, a row height per row down.
    EXPECT_EQ(view->GetTotalSize(), CSize(6 * 80, 2 * view->GetRowHeight()));
    frame->DestroyWindow();
}

TEST_F(ReportPreviewTest, ACriteriaRowShowsAsAnEmptyLineBetweenItsNeighbours) {
    m_report->AddRow(TextRow({"Door schedule"}));
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    // Gives the criteria row something it could show, so that its empty line is not just the
    // result of an empty row.
    criteria->m_criteria[0] = CVxReportRow::kFirstField;
    m_report->AddRow(criteria);
    m_report->AddRow(TextRow({"Windows follow"}));
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CReportPreView* view = frame->GetPreView();
    // One surface wide enough for the six columns of 80 and high enough for the three rows, filled
    // with the window colour that Ink takes as background.
    DibSurface surface(6 * 80, 3 * view->GetRowHeight(), ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
    // A memory DC is not a printing one, so OnDraw uses the screen colours and leaves nothing out
    // by page.
    view->OnDraw(&surface.Dc());
    EXPECT_GT(Ink(surface, *view, *m_report, 0, 0, 5), 20);
    EXPECT_EQ(Ink(surface, *view, *m_report, 1, 0, 5), 0);
    EXPECT_GT(Ink(surface, *view, *m_report, 2, 0, 5), 20);
    frame->DestroyWindow();
}

// The function row and the text row both lie under the criteria row whose results column is 1, and
// both get a long text there. The first stays within column 1 and the second runs on into columns
// 2 to 5, so the results rule holds for the function row but not for the text row.
TEST_F(ReportPreviewTest, AResultsTextKeepsToItsColumnWhereOtherTextsSpillOver) {
    auto* criteria = new CVxReportRow;
    criteria->m_nKind = CVxReportRow::kCriteriaRow;
    criteria->m_criteria[1] = CVxReportRow::kResults;
    m_report->AddRow(criteria);
    auto* results = new CVxReportRow;
    results->m_nKind = CVxReportRow::kFunctionRow;
    // A function row without a function still has its results cell, and the test writes the text
    // there itself.
    results->m_nFunction = CVxReportRow::kNoFunction;
    m_report->AddRow(results);
    m_report->AddRow(TextRow({"", "A text far too long for one column of eighty"}));
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    CReportPreView* view = frame->GetPreView();
    // After the evaluation, as a long result would come.
    results->m_cells[1] = "A result far too long for one column of eighty";
    DibSurface surface(6 * 80, 3 * view->GetRowHeight(), ::GetSysColor(COLOR_WINDOW) & 0xFFFFFF);
    view->OnDraw(&surface.Dc());
    EXPECT_GT(Ink(surface, *view, *m_report, 1, 1, 1), 20);
    // Exactly 0 pixels: the long result is cut with an ellipsis inside its own column although the
    // cells beside it are empty.
    EXPECT_EQ(Ink(surface, *view, *m_report, 1, 2, 5), 0);
    EXPECT_GT(Ink(surface, *view, *m_report, 2, 2, 5), 20);
    frame->DestroyWindow();
}

TEST_F(ReportPreviewTest, FollowsTheDrawingRenamedDeletedOrUndone) {
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The handle is kept because the frame object deletes itself with its window; afterwards the
    // handle is all that can still be asked about.
    const HWND hWnd = frame->m_hWnd;
    // The rename reaches the preview through the document's hint, so the title changes without a
    // call to the frame.
    ASSERT_TRUE(RenameReport(m_doc, 0, "Old doors"));
    EXPECT_EQ(Title(frame), "Old doors - Print");
    // An undo that keeps the report: the view finds it again by its identity.
    const Bytes kept = StoreBytes([&](CArchive& ar) { m_doc.Serialize(ar); }, &m_doc);
    // This hint must come while the old report still exists, as the view reads the id from it.
    m_doc.UpdateAllViews(nullptr, kHintBeforeRestore, nullptr);
    // The old report objects go here and LoadBytes makes new ones, so the view's pointer is stale
    // until the next hint. Nothing may draw in between.
    m_doc.DeleteContents();
    LoadBytes(
        kept, [&](CArchive& ar) { m_doc.Serialize(ar); }, &m_doc);
    m_doc.UpdateAllViews(nullptr, kHintRestored, nullptr);
    ASSERT_TRUE(::IsWindow(hWnd));
    // Compares with the report now in the list: the view must have moved to the new object that
    // carries the saved id.
    EXPECT_EQ(frame->GetPreView()->GetReport(), m_doc.GetReports().GetAt(0));
    // An undo to a drawing without it closes the window.
    m_doc.UpdateAllViews(nullptr, kHintBeforeRestore, nullptr);
    // A restore empties the list before it reads the drawing's own (the archive form does).
    const_cast<CReportList&>(m_doc.GetReports()).DeleteAll();
    m_doc.UpdateAllViews(nullptr, kHintRestored, nullptr);
    // Handles what closing the frame has left in the message queue before the window is checked.
    DrainThreadMessages();
    EXPECT_FALSE(::IsWindow(hWnd));
}

TEST_F(ReportPreviewTest, DeletingTheReportClosesItsPreviewOnly) {
    CVxReport* other = m_doc.NewReport("Windows");
    CReportPreFrame* frame = Open();
    // Open previews whatever m_report points to, so the second window shows "Windows" while the
    // first stays with "Doors".
    m_report = other;
    CReportPreFrame* second = Open();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(second, nullptr);
    const HWND first = frame->m_hWnd, kept = second->m_hWnd;
    // Fetched before the deletion, while index 0 still names it. DeleteReport takes the report out
    // of the document without freeing it, so the test deletes it.
    CVxReport* doors = m_doc.GetReports().GetAt(0);
    // Both views get the hint. Each compares the report in it with its own pointer, and only the
    // match closes its window.
    m_doc.DeleteReport(0);
    delete doors;
    DrainThreadMessages();
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_TRUE(::IsWindow(kept));
    second->DestroyWindow();
}

TEST_F(ReportPreviewTest, PrintAndPrintSetupGoThroughTheMainWindow) {
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // The frame's handlers post to the main window, so nothing has been recorded until the
    // messages are drained. The expected list also checks that the two commands arrive in the
    // order of the clicks.
    frame->SendMessage(WM_COMMAND, IDC_RP_PRINT);
    frame->SendMessage(WM_COMMAND, IDC_RP_PRINT_SETUP);
    DrainThreadMessages();
    EXPECT_EQ(m_main->commands, (std::vector<UINT>{ID_FILE_PRINT, ID_FILE_PRINT_SETUP}));
    frame->DestroyWindow();
}

TEST_F(ReportPreviewTest, TheFrameLaysOutTheViewItsBarsAndItsButtons) {
    CReportPreFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    // Resizing sends a size message to a frame whose view already exists, so this goes through the
    // direct layout and not the delayed one.
    frame->MoveWindow(CRect(0, 0, 600, 300));
    DrainThreadMessages();
    CRect client;
    frame->GetClientRect(&client);
    // Expected positions come from the same layout function with the same system metrics, so the
    // test holds for any size of scroll bar. The 200 matches the frame's default m_buttonArea.
    const ReportFrameLayout layout =
        LayOutReportFrame(client, 200, ::GetSystemMetrics(SM_CYHSCROLL), ::GetSystemMetrics(SM_CXVSCROLL));
    // Window rectangles come in screen coordinates; converted to the frame's client area they can
    // be compared with the layout.
    auto placed = [&](CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        frame->ScreenToClient(&rect);
        return rect;
    };
    const int a = layout.buttonWidth;
    EXPECT_EQ(placed(frame->m_print).Width(), a / 4);
    EXPECT_EQ(placed(frame->m_printSetup).Width(), a / 2);
    // The last button takes the remainder of the integer divisions, so the three widths add up to
    // a even when it is not a multiple of 4.
    EXPECT_EQ(placed(frame->m_update).Width(), a - a / 4 - a / 2);
    EXPECT_EQ(placed(frame->m_update).right, a);
    EXPECT_EQ(placed(frame->m_update).top, layout.buttons.top);
    EXPECT_EQ(placed(*frame->GetPreView()), layout.view);
    EXPECT_EQ(placed(frame->m_bars.m_vertical), layout.vertical);
    EXPECT_EQ(placed(frame->m_bars.m_horizontal), layout.horizontal);
    EXPECT_EQ(placed(frame->m_bars.m_sizeBox), layout.sizeBox);
    // The horizontal bar starts where the buttons end, without a gap or an overlap.
    EXPECT_EQ(layout.horizontal.left, a);
    frame->DestroyWindow();
}

}  // namespace report_preview_tests
