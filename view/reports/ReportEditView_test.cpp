// The report editor's view on a small drawing in a hidden host window: its sizes, the mouse over
// the header, row headers and cells (drags driven by messages queued before they start, and drags
// that end without a release), in-place editing and Tab, the row-kind and column-code menus, and
// the commands: rows, justification, font, Export Report, Clone and "Obj Info.".
#include "view/reports/ReportEditView.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "reports/CloneUnitsQuestion.h"
#include "reports/testing/StandInSpreadsheet.h"
#include "resources/reports_resource.h"
#include "resources/resource.h"
#include "ui/CloneDialogs.h"
#include "ui/testing/CommonDialogAnswers.h"
#include "ui/testing/DialogAnswerer.h"
#include "platform/input/KeyState.h"
#include "view/testing/TestBoxShape.h"
#include "view/testing/CommandState.h"
#include "ui/testing/TestCursorMenus.h"

#include <afxpriv.h>

#include <string>
#include <vector>

namespace report_edit_view_test {

// A drawing whose files can find the disk full after a few bytes.
class CReportTestDoc : public CTestKestraneDoc {
public:
    // Opens the file through the test helper, which makes writing fail once failAfter bytes are
    // used up.
    CFile* GetFile(LPCSTR name, UINT flags, CFileException* error) override {
        return OpenTestFile(name, flags, error, false, failAfter);
    }
    // -1 sets no limit; a test that wants a full disk gives a small count, such as 10.
    int failAfter = -1;
};

// Stands for a user who cancels the units question, and counts how often it is put.
class CancelledUnits : public CCloneUnitsQuestion {
public:
    int AskCloneUnits(Units) override {
        ++asked;
        return kCancelled;
    }
    int asked = 0;
};

// Answers Clone's dialogs with prepared choices (-1: cancelled) and counts them, while it lives.
class ScriptedCloneQuestions {
public:
    // The callback holds this object's address, so the object must stay where it was made.
    ScriptedCloneQuestions() : m_answerer([this](HWND dlg) { Answer(dlg); }) {}
    int again = -1;
    int options = -1;
    int againShown = 0;
    int optionsShown = 0;

private:
    void Answer(HWND dlg) {
        if (DialogOf<CCloneAgainDlg>(dlg) != nullptr) {
            ++againShown;
            Choose(dlg, again, IDC_CLONE_BREAK_LINK, IDC_CLONE_RETAIN_LINK);
        } else if (DialogOf<CCloneOptionsDlg>(dlg) != nullptr) {
            ++optionsShown;
            Choose(dlg, options, IDC_CLONE_COPY_ONLY, IDC_CLONE_LINK_ALL);
        }
    }
    static void Choose(HWND dlg, int choice, int first, int last) {
        // The choice is an offset from the first radio button, so 0 checks the first of them. The
        // closing command is posted, not sent, and is handled by the dialog's own message loop.
        if (choice >= 0) ::CheckRadioButton(dlg, first, last, first + choice);
        ::PostMessageA(dlg, WM_COMMAND, choice >= 0 ? IDOK : IDCANCEL, 0);
    }

    // Declared last, so it is made after the choices and counters that its callback uses and is
    // destroyed before them.
    DialogAnswerer m_answerer;
};

class ReportEditViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        m_report = m_doc.NewReport("Doors");
        ASSERT_NE(m_report, nullptr);
        // Set before the view is made, because the view takes the drawing's current report when it
        // starts.
        m_doc.SetCurrentReport(m_report);
        ASSERT_TRUE(m_host.CreateEx(WS_EX_TOPMOST, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 700, 400, nullptr,
                                    nullptr));
        m_view = new CReportEditView;  // deleted by its window
        CCreateContext context{};
        // The view attaches itself to the document named here while its window is being created.
        context.m_pCurrentDoc = &m_doc;
        const RECT rect = {0, 0, 660, 360};
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST, &context));
        // Called by hand, since there is no frame window here to do it.
        m_view->OnInitialUpdate();
        // Making the drawing and the view may count as changes; from here on the counter holds
        // what the test itself does.
        m_doc.modified = 0;
    }
    void TearDown() override {
        // Destroying the host destroys the view's window, and the view with it, while the document
        // still exists. Messages left in the queue are then removed so that the next test does not
        // receive them.
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    // Rows by kind letters: 't' text, 'c' criteria (codes 0 0 0 0 0 128), 'f' function (COUNT).
    void MakeRows(const char* kinds) {
        // The report's present rows are replaced, so references taken from Row before this call
        // are no longer valid.
        m_report->DeleteAllRows();
        for (const char* k = kinds; *k != '\0'; ++k) {
            auto* row = new CVxReportRow;
            if (*k == 'c') {
                row->m_nKind = CVxReportRow::kCriteriaRow;
                row->m_criteria[5] = CVxReportRow::kResults;
            } else if (*k == 'f') {
                row->m_nKind = CVxReportRow::kFunctionRow;
                row->m_nFunction = CVxReportRow::kCount;
            }
            m_report->AddRow(row);
        }
        // The rows were changed behind the view's back, so it has to measure its grid again.
        m_view->UpdateGridSize();
    }
    CVxReportRow& Row(int r) { return *m_report->GetRow(r); }
    // The client point of logical (x, y); the view is not scrolled unless a test scrolls it.
    void Post(UINT message, WPARAM flags, int x, int y) { m_view->PostMessage(message, flags, MAKELPARAM(x, y)); }
    // A press at (x, y), moved through the points given and released at the last of them.
    void Drag(WPARAM flags, int x, int y, std::initializer_list<POINT> moves) {
        // The moves and the release are queued before the press, because the press does not return
        // until the view's drag loop has read a release. Without one in the queue the test would
        // hang.
        POINT last{x, y};
        for (const POINT& p : moves) {
            Post(WM_MOUSEMOVE, MK_LBUTTON | flags, p.x, p.y);
            last = p;
        }
        Post(WM_LBUTTONUP, flags, last.x, last.y);
        // Sent, not posted: the whole drag has been handled when this returns, and the test can
        // check its result at once.
        m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(x, y));
    }
    // With no moves the release falls on the point of the press.
    void Click(WPARAM flags, int x, int y) { Drag(flags, x, y, {}); }
    // The middle of cell (row, column) and of a column's header, with all columns 80 wide.
    POINT Cell(int row, int column) const {
        // The row header is 100 wide and the column header 16 high. With rows 17 high, cell (1, 2)
        // gives 100 + 160 + 40 = 300 and 16 + 17 + 8 = 41.
        return {100 + column * 80 + 40, 16 + row * m_view->GetRowHeight() + m_view->GetRowHeight() / 2};
    }
    POINT Header(int column) const { return {100 + column * 80 + 40, 8}; }
    int Command(UINT id) { return static_cast<int>(m_view->SendMessage(WM_COMMAND, id)); }
    // Every cell is followed by a bar, so a row of six empty cells reads as six bars.
    std::string Cells(int r) {
        std::string out;
        for (int j = 0; j < CVxReport::kColumns; ++j) out += std::string(Row(r).m_cells[j].GetString()) + "|";
        return out;
    }

    TestWinApp m_app;
    CReportTestDoc m_doc;
    CVxReport* m_report = nullptr;
    CWnd m_host;
    CReportEditView* m_view = nullptr;
    CTestCursorMenus m_menus;
    ScriptedCloneQuestions m_clone;
    TempFolder m_folder;
};

TEST_F(ReportEditViewTest, TheViewTakesTheDrawingsReportAndSizesItsGridFromTheCellFont) {
    EXPECT_EQ(m_view->GetReport(), m_report);
    CClientDC dc(m_view);
    CFont font;
    LOGFONTA logFont = m_report->m_logFont;
    // The same reduction the view's own font must have for the heights to agree: 72/96 turns -16
    // into -12.
    logFont.lfHeight = ::MulDiv(logFont.lfHeight, 72, 96);
    font.CreateFontIndirect(&logFont);
    CFont* old = dc.SelectObject(&font);
    TEXTMETRICA metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    EXPECT_EQ(m_view->GetRowHeight(), metrics.tmHeight + 1);
    // A new report has six rows and six columns, each column 80 wide.
    EXPECT_EQ(m_view->GetTotalSize(), CSize(100 + 6 * 80, 16 + 6 * m_view->GetRowHeight()));
    EXPECT_TRUE(m_view->GetRowSelection().IsEmpty());
    EXPECT_TRUE(m_view->GetColumnSelection().IsEmpty());
}

TEST_F(ReportEditViewTest, DraggingTheBoundaryBeforeHiddenColumnsBringsBackTheLastOfThem) {
    m_report->m_columnWidths[2] = 0;
    m_report->m_columnWidths[3] = 0;
    m_view->UpdateGridSize();
    // The last pixel of column 1: 99 is the row header's last pixel, and two columns of 80 follow.
    // Columns 2 and 3 have no width and end at the same place.
    const int boundary = 99 + 160;
    // The line is left at 309, so the column brought back reaches from 260 up to 310 and is 50
    // wide.
    Drag(0, boundary, 8, {{boundary + 20, 30}, {boundary + 50, 30}});
    EXPECT_EQ(m_report->m_columnWidths[3], 50);
    EXPECT_EQ(m_report->m_columnWidths[2], 0) << "column 3 stays hidden";
    EXPECT_EQ(m_report->m_columnWidths[1], 80);
    EXPECT_GT(m_doc.modified, 0);
    EXPECT_EQ(m_view->GetTotalSize().cx, 100 + 4 * 80 + 50);

    // Released where it was pressed, a boundary leaves the width as it was; never left of the column.
    Drag(0, 99 + 80, 8, {{99 + 80, 30}});
    // The line marks the last pixel, 179, and 180 - 100 gives the old 80 again.
    EXPECT_EQ(m_report->m_columnWidths[0], 80);
    // Released inside the row header: the line stops at 100, the column's first pixel, which
    // leaves a width of 1.
    Drag(0, 99 + 80, 8, {{50, 30}});
    EXPECT_EQ(m_report->m_columnWidths[0], 1);
    // A finished drag must not keep the mouse.
    EXPECT_EQ(::GetCapture(), nullptr);
}

// How a drag can end without its release.
enum class Ending { kQuit, kCancelMode, kCaptureLost };
// One way of ending, with the words that a failing check shows for it.
struct EndingCase {
    const char* name;
    Ending ending;
};
const EndingCase kEndings[] = {
    {"the program quits", Ending::kQuit},
    {"the system cancels modes", Ending::kCancelMode},
    {"another window takes the capture", Ending::kCaptureLost},
};

// Runs every ending against three kinds of drag: a column boundary, a cell and a row label. Each
// has a move queued ahead of the ending, so the drag is under way when it is cut short.
TEST_F(ReportEditViewTest, ADragThatEndsWithoutItsReleaseAppliesNothingAndLetsTheMouseGo) {
    MakeRows("ttt");
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    for (const EndingCase& c : kEndings) {
        SCOPED_TRACE(c.name);
        for (const POINT press : {POINT{99 + 80, 8}, Cell(0, 0), POINT{50, Cell(1, 0).y}}) {
            // Applied to the boundary, this move of 60 would make column 0 140 wide, so the width
            // of 80 below shows that it was not.
            Post(WM_MOUSEMOVE, MK_LBUTTON, press.x + 60, press.y + 30);
            switch (c.ending) {
            // The exit code 7 is there to be recognised when the quit is read back below.
            case Ending::kQuit: ::PostQuitMessage(7); break;
            case Ending::kCancelMode: Post(WM_CANCELMODE, 0, 0, 0); break;
            case Ending::kCaptureLost:
                // The message alone is posted and the other window never really takes the capture;
                // the view goes by the window named in it.
                m_view->PostMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(other.m_hWnd));
                break;
            }
            m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
            EXPECT_EQ(m_report->m_columnWidths[0], 80);
            EXPECT_FALSE(m_view->IsEditing());
            EXPECT_NE(::GetCapture(), m_view->m_hWnd);
            ::ReleaseCapture();
            MSG msg;
            // The drag loop has to post the quit again for the program to see it. Here it is also
            // removed, as it would end the next drag at once.
            if (c.ending == Ending::kQuit) {
                ASSERT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit was lost";
                EXPECT_EQ(msg.wParam, 7u);
            }
            DrainThreadMessages();
        }
    }
    EXPECT_EQ(m_doc.modified, 0);
    other.DestroyWindow();
}

// Successive Shift clicks build on the span left by the one before: 1, then 1 to 2, then 1 to 4.
TEST_F(ReportEditViewTest, ShiftClicksOnColumnHeadersExtendTheSelectionFromItsFirstColumn) {
    Click(0, Header(1).x, 8);
    Click(MK_SHIFT, Header(2).x, 8);
    EXPECT_EQ(m_view->GetColumnSelection().first, 1);
    EXPECT_EQ(m_view->GetColumnSelection().last, 2);
    Click(MK_SHIFT, Header(4).x, 8);
    EXPECT_EQ(m_view->GetColumnSelection().first, 1);
    EXPECT_EQ(m_view->GetColumnSelection().last, 4);
    // Left of the span, the press moves its first column and keeps the last one.
    Click(MK_SHIFT, Header(0).x, 8);
    EXPECT_EQ(m_view->GetColumnSelection().first, 0);
    EXPECT_EQ(m_view->GetColumnSelection().last, 4);
    // A drag across the headers selects what it passes over; a plain click starts again.
    Drag(0, Header(3).x, 8, {{Header(5).x, 8}, {Header(2).x, 8}});
    EXPECT_EQ(m_view->GetColumnSelection().first, 2);
    EXPECT_EQ(m_view->GetColumnSelection().last, 3);
    EXPECT_TRUE(m_view->GetRowSelection().IsEmpty());
}

TEST_F(ReportEditViewTest, RowLabelsSelectRowsAndADragOverCellsSelectsABlock) {
    MakeRows("tttt");
    // At 50 the press is right of the row-kind strip, so it selects instead of opening the menu.
    // The last point lies far below the grid.
    Drag(0, 50, Cell(1, 0).y, {{50, Cell(3, 0).y}, {50, 1000}});
    EXPECT_EQ(m_view->GetRowSelection().first, 1);
    EXPECT_EQ(m_view->GetRowSelection().last, 3) << "clamped to the last row";
    // 5 is inside the row-kind strip, but with Shift no menu opens. The rows were 1 to 3, and the
    // new span runs from their first row to the pressed one.
    Click(MK_SHIFT, 5, Cell(0, 0).y);
    EXPECT_EQ(m_view->GetRowSelection().first, 0);
    EXPECT_EQ(m_view->GetRowSelection().last, 1);

    // Without Shift the rows selected before do not count: the block starts at the pressed cell.
    Drag(0, Cell(1, 1).x, Cell(1, 1).y, {Cell(2, 3)});
    EXPECT_EQ(m_view->GetRowSelection().first, 1);
    EXPECT_EQ(m_view->GetRowSelection().last, 2);
    EXPECT_EQ(m_view->GetColumnSelection().first, 1);
    EXPECT_EQ(m_view->GetColumnSelection().last, 3);
    EXPECT_FALSE(m_view->IsEditing());
}

TEST_F(ReportEditViewTest, AClickOnACellEditsItInPlaceAndEveryChangeReachesTheCell) {
    MakeRows("tt");
    Row(1).m_cells[2] = "old";
    // Right-justified, so the text spills to the left over the empty cells 0 and 1.
    Row(1).m_justify[2] = CVxReportRow::kRight;
    Click(0, Cell(1, 2).x, Cell(1, 2).y);
    ASSERT_TRUE(m_view->IsEditing());
    CEdit* edit = m_view->GetCellEdit();
    EXPECT_EQ(edit->GetDlgCtrlID(), IDC_REPORT_CELL_EDIT);
    // The mask also covers styles that must be absent: no border and no automatic scrolling.
    EXPECT_EQ(edit->GetStyle() & (ES_RIGHT | ES_AUTOHSCROLL | WS_BORDER), static_cast<DWORD>(ES_RIGHT));
    CString text;
    edit->GetWindowText(text);
    EXPECT_STREQ(text, "old");
    EXPECT_EQ(m_doc.modified, 0) << "filling the edit is no change";
    int start = -1;
    int end = -1;
    edit->GetSel(start, end);
    // The whole text, three characters, is selected, so that typing replaces it.
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    // The control reports this to its parent as a change, just as it does for typing, and the view
    // copies the text to the cell.
    edit->SetWindowText("new");
    EXPECT_STREQ(Row(1).m_cells[2], "new");
    EXPECT_GT(m_doc.modified, 0);
    // The edit covers the empty cells its text spills over: left from a right-justified cell.
    CRect rect;
    edit->GetWindowRect(&rect);
    m_view->ScreenToClient(&rect);
    // Three columns of 80 from the row header on, less the last pixel: 100 to 339.
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.right, 100 + 3 * 80 - 1);

    // The next click ends editing and destroys the control.
    const HWND editWindow = edit->m_hWnd;
    Click(0, 50, Cell(0, 0).y);
    EXPECT_FALSE(m_view->IsEditing());
    EXPECT_FALSE(::IsWindow(editWindow));
}

TEST_F(ReportEditViewTest, ResultsCellsAreNeverEditedAndTabPassesThemAndCriteriaRows) {
    // The criteria row in the middle makes column 5 of the function row below it a results cell;
    // the text row above it is free to edit in every column.
    MakeRows("tcf");
    Click(0, Cell(2, 5).x, Cell(2, 5).y);
    EXPECT_FALSE(m_view->IsEditing()) << "a results cell";
    EXPECT_TRUE(m_view->GetRowSelection().IsEmpty());

    // The key is handed straight to PreTranslateMessage, as no message pump runs here. Its window
    // has to be the view or the edit control, or the view ignores it.
    MSG tab{};
    tab.hwnd = m_view->m_hWnd;
    tab.message = WM_KEYDOWN;
    tab.wParam = VK_TAB;
    ASSERT_TRUE(m_view->PreTranslateMessage(&tab));
    EXPECT_EQ(m_view->GetCurrentRow(), 0) << "without editing Tab starts at the first cell";
    EXPECT_EQ(m_view->GetCurrentColumn(), 0);
    ASSERT_TRUE(m_view->BeginEditing(0, 5));
    // Each edit is a new window, so the key must be addressed again after every move.
    tab.hwnd = m_view->GetCellEdit()->m_hWnd;
    ASSERT_TRUE(m_view->PreTranslateMessage(&tab));
    EXPECT_EQ(m_view->GetCurrentRow(), 2) << "the criteria row is passed";
    EXPECT_EQ(m_view->GetCurrentColumn(), 0);
    // The last editable cell of the report: column 5 beside it holds results.
    ASSERT_TRUE(m_view->BeginEditing(2, 4));
    tab.hwnd = m_view->GetCellEdit()->m_hWnd;
    ASSERT_TRUE(m_view->PreTranslateMessage(&tab));
    EXPECT_EQ(m_view->GetCurrentRow(), 0) << "the results cell is passed, and the last row wraps to the first";
    EXPECT_EQ(m_view->GetCurrentColumn(), 0);
    EXPECT_TRUE(m_view->IsEditing());

    // With Shift, Tab is the edit control's.
    CKeyStateOverride shift{VK_SHIFT};
    tab.hwnd = m_view->GetCellEdit()->m_hWnd;
    EXPECT_FALSE(m_view->PreTranslateMessage(&tab));
}

// Turning a text row into a criteria row clears its texts and justification and gives it a results
// code in the last column.
TEST_F(ReportEditViewTest, TheRowKindMenuMakesACriteriaRowWithItsResultsColumn) {
    MakeRows("ttt");
    Row(1).m_cells[0] = "gone";
    Row(1).m_justify[0] = CVxReportRow::kRight;
    m_menus.chosenId = ID_REPORT_ROW_CRITERIA;
    // 9 lies in the row-kind strip at the left of the row header.
    Click(0, 9, Cell(1, 0).y);
    ASSERT_EQ(m_menus.shownMenu.size(), 17u);
    EXPECT_TRUE(m_menus.shownMenu[0].checked) << "Text, the row's kind";
    EXPECT_EQ(m_menus.shownMenu[12].id, 4475u);
    // One of the entries whose text the view fills in as the menu opens.
    EXPECT_STREQ(m_menus.shownMenu[12].text, "Total (Name)");
    EXPECT_EQ(Row(1).m_nKind, CVxReportRow::kCriteriaRow);
    const int16_t codes[] = {0, 0, 0, 0, 0, CVxReportRow::kResults};
    for (int j = 0; j < CVxReport::kColumns; ++j) EXPECT_EQ(Row(1).m_criteria[j], codes[j]);
    EXPECT_EQ(Cells(1), "||||||");
    EXPECT_EQ(Row(1).m_justify[0], CVxReportRow::kLeft);
    EXPECT_GT(m_doc.modified, 0);

    // Choosing what the row already is changes nothing.
    m_doc.modified = 0;
    // The same command is chosen again, now for a row that is a criteria row already.
    Click(0, 9, Cell(1, 0).y);
    EXPECT_TRUE(m_menus.shownMenu[1].checked);
    EXPECT_EQ(m_doc.modified, 0);
}

TEST_F(ReportEditViewTest, FxNameWritesTheFunctionLabelsDownToTheNextCriteriaRow) {
    // Rows 1 and 2 belong to the criteria row above them and row 4 to the one in row 3, so the
    // names must stop before row 3.
    MakeRows("cffcf");
    Row(2).m_nFunction = CVxReportRow::kFirstTotal;
    m_menus.chosenId = ID_REPORT_CRITERIA_FX_NAME;
    Click(0, Cell(0, 1).x, Cell(0, 1).y);
    ASSERT_EQ(m_menus.shownMenu.size(), 9u);
    EXPECT_TRUE(m_menus.shownMenu[0].checked) << "Undefined";
    // The first field's entry carries the name the drawing gives that field.
    EXPECT_STREQ(m_menus.shownMenu[2].text, m_doc.GetFieldNames().m_fieldNames[1]);
    EXPECT_EQ(Row(0).m_criteria[1], CVxReportRow::kFunctionName);
    EXPECT_STREQ(Row(1).m_cells[1], "COUNT");
    EXPECT_STREQ(Row(2).m_cells[1], "Total (Name)");
    EXPECT_STREQ(Row(4).m_cells[1], "") << "below the next criteria row";
    EXPECT_GT(m_doc.modified, 0);
}

// Every label the editor shows (the criteria row's column labels, the functions' names, the totals
// in the row menu) is in the program's language, as its menus are.
TEST_F(ReportEditViewTest, TheLabelsAreInTheProgramsLanguage) {
    const int kCodes[] = {CVxReportRow::kUndefined, CVxReportRow::kFirstField, CVxReportRow::kFunctionName,
                          CVxReportRow::kResults};
    const LANGID saved = AfxGetResourceLanguage();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    const ReportGrid::FunctionLabels english = m_view->MakeFunctionLabels();
    std::vector<CString> englishCodes;
    for (int code : kCodes) englishCodes.push_back(m_view->ColumnCodeLabel(code));
    AfxSetResourceLanguage(MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    const ReportGrid::FunctionLabels japanese = m_view->MakeFunctionLabels();
    std::vector<CString> japaneseCodes;
    for (int code : kCodes) japaneseCodes.push_back(m_view->ColumnCodeLabel(code));
    // Put back as soon as the labels are collected, so that later tests run in the language they
    // expect.
    AfxSetResourceLanguage(saved);

    EXPECT_EQ(englishCodes, (std::vector<CString>{"Undefined", "Name", "Fx Name", "Results"}));
    EXPECT_STREQ(english.text[CVxReportRow::kArea], "AREA");
    EXPECT_STREQ(english.text[CVxReportRow::kYDim], "Y Dim.");
    EXPECT_STREQ(english.text[CVxReportRow::kFirstTotal], "Total (Name)");
    for (size_t i = 0; i < std::size(kCodes); ++i) {
        EXPECT_FALSE(japaneseCodes[i].IsEmpty()) << kCodes[i];
        // The Japanese wording is not fixed here: a label has to be there and to differ from the
        // English one.
        EXPECT_NE(japaneseCodes[i], englishCodes[i]) << kCodes[i];
    }
    for (int f = CVxReportRow::kArea; f <= CVxReportRow::kFirstTotal; ++f) {
        EXPECT_FALSE(japanese.text[f].IsEmpty()) << f;
        EXPECT_NE(japanese.text[f], english.text[f]) << f;
    }
}

TEST_F(ReportEditViewTest, InsertAndDeleteRowFollowTheSelection) {
    MakeRows("ttttt");
    m_view->SelectRows(1, 3);
    Command(ID_REPORT_INSERT_ROW);
    // As many rows are inserted as were selected: 5 + 3 = 8. The selection moves down by the same
    // three, from 1 to 3 to 4 to 6.
    EXPECT_EQ(m_report->GetRowCount(), 8);
    EXPECT_EQ(m_view->GetRowSelection().first, 4);
    EXPECT_EQ(m_view->GetRowSelection().last, 6);
    EXPECT_EQ(m_view->GetTotalSize().cy, 16 + 8 * m_view->GetRowHeight());
    EXPECT_GT(m_doc.modified, 0);

    MakeRows("ttt");
    m_view->SelectRows(0, 2);
    EXPECT_TRUE(QueryCommand(m_view, ID_REPORT_DELETE_ROW).enabled);
    Command(ID_REPORT_DELETE_ROW);
    // With every row selected one still remains: a report is never left without rows.
    EXPECT_EQ(m_report->GetRowCount(), 1);
    EXPECT_FALSE(QueryCommand(m_view, ID_REPORT_DELETE_ROW).enabled) << "one row left";
    // An empty selection, which by itself keeps Delete Row disabled.
    m_view->SelectRows(-1, -1);
    Command(ID_REPORT_INSERT_ROW);
    EXPECT_FALSE(QueryCommand(m_view, ID_REPORT_DELETE_ROW).enabled) << "nothing selected";
}

TEST_F(ReportEditViewTest, JustifyWhileEditingMakesTheEditAgainWithTheNewAlignmentAndItsText) {
    MakeRows("tct");
    // Nothing is selected or being edited, so there is nothing to justify.
    EXPECT_FALSE(QueryCommand(m_view, ID_TEXT_RIGHT).enabled);
    ASSERT_TRUE(m_view->BeginEditing(0, 1));
    m_view->GetCellEdit()->SetWindowText("abc");
    // Typing has counted as a change; cleared so that the check below sees the justification's
    // own.
    m_doc.modified = 0;
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_LEFT).check, 1);
    Command(ID_TEXT_CENTER);
    // The edit control is made anew for the alignment, so it is asked for again below; a pointer
    // kept from before would be dead. Its text comes back from the cell.
    ASSERT_TRUE(m_view->IsEditing());
    EXPECT_EQ(m_view->GetCellEdit()->GetStyle() & (ES_CENTER | ES_RIGHT), static_cast<DWORD>(ES_CENTER));
    CString text;
    m_view->GetCellEdit()->GetWindowText(text);
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(Row(0).m_justify[1], CVxReportRow::kCentred);
    EXPECT_GT(m_doc.modified, 0);
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_CENTER).check, 1);

    // Right on a column selection: every row but the criteria row.
    m_view->EndEditing();
    m_view->SelectColumns(4, 5);
    Command(ID_TEXT_RIGHT);
    EXPECT_EQ(Row(0).m_justify[5], CVxReportRow::kRight);
    EXPECT_EQ(Row(2).m_justify[4], CVxReportRow::kRight);
    EXPECT_EQ(Row(1).m_justify[5], CVxReportRow::kLeft);
    // The criteria row's own value does not count against the common one.
    EXPECT_EQ(QueryCommand(m_view, ID_TEXT_RIGHT).check, 1);
}

TEST_F(ReportEditViewTest, FontTakesTheChosenFontAndMeasuresTheRowsAgain) {
    const int before = m_view->GetRowHeight();
    // 48 points at the screen's 96 pixels an inch.
    DialogAnswerer answer([](HWND dlg) { AnswerFontDialog(dlg, "", 48); });
    // The font dialog is modal, so its answerer has to exist before the command is sent.
    Command(ID_TEXT_FONT);
    EXPECT_EQ(answer.m_shown, 1);
    // 48 points are 48 * 96 / 72 = 64 pixels; the minus sign asks for character height.
    EXPECT_EQ(m_report->m_logFont.lfHeight, -64);
    EXPECT_GT(m_view->GetRowHeight(), before);
    EXPECT_EQ(m_view->GetTotalSize().cy, 16 + 6 * m_view->GetRowHeight());
    EXPECT_GT(m_doc.modified, 0);
}

TEST_F(ReportEditViewTest, ExportWritesTheTextAndEvaluatedRowsButNotTheCriteriaRows) {
    MakeRows("tct");
    Row(0).m_cells[0] = "Doors";
    Row(2).m_cells[5] = "end";
    const std::string path = m_folder.Path("report export.txt");
    ::DeleteFileA(path.c_str());
    int shown = 0;
    m_doc.prompts.fileDialog = [&](CFileDialog& dlg) {
        ++shown;
        // The path goes into the dialog's own buffer, where GetPathName finds it although the
        // dialog was never shown.
        lstrcpynA(dlg.m_ofn.lpstrFile, path.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
        return static_cast<INT_PTR>(IDOK);
    };
    Command(ID_REPORT_EXPORT);
    EXPECT_EQ(shown, 1);
    // Six cells take five tabs, and each line ends with a carriage return and a line feed. Empty
    // cells keep their tabs, so the columns stay in place, and the criteria row leaves no line at
    // all.
    EXPECT_EQ(ReadBytes(path), "Doors\t\t\t\t\t\r\n\t\t\t\t\tend\r\n");
    EXPECT_TRUE(m_app.m_messages.empty());
    EXPECT_TRUE(m_doc.messages.empty());
    EXPECT_TRUE(m_doc.prompts.errors.empty());
    ::DeleteFileA(path.c_str());
}

TEST_F(ReportEditViewTest, AFileErrorIsToldByItsOwnMessageAndLeavesNoPartialFile) {
    MakeRows("tt");
    Row(0).m_cells[0] = "A long enough text to be cut short";
    // A name taken by a folder cannot be written (a read-only file can be, by a privileged user).
    const std::string locked = m_folder.Path("locked report.txt");
    // The folder makes the opening itself fail, before there is a file that the export could call
    // its own.
    ASSERT_TRUE(::CreateDirectoryA(locked.c_str(), nullptr));
    EXPECT_FALSE(m_view->ExportToFile(locked.c_str()));
    ASSERT_EQ(m_doc.prompts.errors.size(), 1u);
    EXPECT_EQ(m_doc.prompts.errors[0], "Access to " + locked + " was denied.");
    EXPECT_NE(::GetFileAttributesA(locked.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u) << "the folder is left as it was";
    ::RemoveDirectoryA(locked.c_str());

    const std::string full = m_folder.Path("full disk report.txt");
    // The first row alone is longer than 10 bytes, so this time the file opens and the writing
    // fails halfway.
    m_doc.failAfter = 10;
    EXPECT_FALSE(m_view->ExportToFile(full.c_str()));
    ASSERT_EQ(m_doc.prompts.errors.size(), 2u);
    EXPECT_EQ(m_doc.prompts.errors[1], "Disk full while accessing " + full + ".");
    // The file that had been started was removed again.
    EXPECT_EQ(ReadBytes(full), "(missing)");
}

TEST_F(ReportEditViewTest, AShapeWithoutInformationIsToldAndOneWithItFillsTheTargetRow) {
    MakeRows("cft");
    // Column 1 takes the shape's first information string and column 2 its third; column 0 has no
    // code and stays empty.
    Row(0).m_criteria[1] = 1;
    Row(0).m_criteria[2] = 3;
    CTestBoxShape shape(LongRect{});
    m_view->OnShapeSelected(&shape);
    ASSERT_EQ(m_doc.messages.size(), 1u);
    EXPECT_EQ(m_doc.messages[0].id, static_cast<UINT>(IDS_NO_OBJECT_INFO));
    EXPECT_EQ(m_doc.messages[0].type & MB_ICONSTOP, static_cast<UINT>(MB_ICONSTOP));

    shape.SetInfoStrings("Door", "", "Oak", "", "");
    // The shape has information now, but no row is selected and no cell is edited, so there is no
    // row to fill.
    m_view->OnShapeSelected(&shape);
    EXPECT_EQ(Cells(1), "||||||") << "nothing selected, nothing edited";
    EXPECT_EQ(m_doc.modified, 0);

    ASSERT_TRUE(m_view->BeginEditing(1, 0));
    // The edited row becomes the target, and editing ends before its cells are filled.
    m_view->OnShapeSelected(&shape);
    EXPECT_FALSE(m_view->IsEditing());
    EXPECT_EQ(Cells(1), "|Door|Oak||||");
    EXPECT_GT(m_doc.modified, 0);

    // A selected row is the target without any editing.
    m_view->SelectRows(2, 2);
    m_view->OnShapeSelected(&shape);
    EXPECT_EQ(Cells(2), "|Door|Oak||||");
    m_view->OnShapeSelected(nullptr);  // a pick that ended without a shape
    // Still the one message from the shape without information.
    EXPECT_EQ(m_doc.messages.size(), 1u);
}

TEST_F(ReportEditViewTest, CloneAsksHowToLinkAndWithoutTheProgramTellsSoAndLeavesTheReportUnlinked) {
    m_clone.options = CVxReport::kLinkedAll;
    // Pressed and released in the corner above the row headers, which starts Clone.
    Click(0, 50, 8);
    // The report has no link yet, so the question about keeping one is skipped.
    EXPECT_EQ(m_clone.againShown, 0);
    EXPECT_EQ(m_clone.optionsShown, 1);
    ASSERT_EQ(m_doc.messages.size(), 1u);
    CString absent;
    absent.LoadString(IDS_SPREADSHEET_NOT_INSTALLED);
    EXPECT_EQ(m_doc.prompts.Texts()[0], absent.GetString());
    EXPECT_EQ(m_report->m_nLinkMode, CVxReport::kNotLinked);
    EXPECT_EQ(m_doc.modified, 0) << "a clone is no change of the drawing";

    // A release outside the corner is no click.
    Drag(0, 50, 8, {{50, 60}});
    EXPECT_EQ(m_clone.optionsShown, 1);
}

TEST_F(ReportEditViewTest, ALinkedReportIsAskedFirstWhetherToKeepItsLink) {
    // The program answers through COM, as the application's start-up gives it.
    ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr)));
    struct OleScope {
        ~OleScope() { ::OleUninitialize(); }
    } ole;
    StandInSpreadsheet program;
    if (!program.Registered()) GTEST_SKIP() << "the stand-in spreadsheet program is not built";
    Row(0).m_cells[0] = "Doors";
    m_report->m_nLinkMode = CVxReport::kLinkedResults;
    // Cancelling the first question ends the clone before the second one and before anything is
    // sent.
    m_clone.again = -1;
    m_view->Clone();
    EXPECT_EQ(m_clone.againShown, 1);
    EXPECT_EQ(m_clone.optionsShown, 0);
    EXPECT_TRUE(program.Record().sent.empty());

    // Keeping the link needs no second question: the mode stays what it was and the report is sent
    // again.
    m_clone.again = 1;  // retain the link and update the whole clone
    m_view->Clone();
    EXPECT_EQ(m_clone.optionsShown, 0);
    EXPECT_EQ(m_report->m_nLinkMode, CVxReport::kLinkedResults);
    EXPECT_FALSE(program.Record().sent.empty());

    m_clone.again = 0;  // break it and clone again
    // The choice numbers of the dialog serve as link modes, so copying only leaves the report
    // without a link.
    m_clone.options = CVxReport::kNotLinked;
    m_view->Clone();
    EXPECT_EQ(m_clone.optionsShown, 1);
    EXPECT_EQ(m_report->m_nLinkMode, CVxReport::kNotLinked);
    EXPECT_TRUE(m_app.m_messages.empty());
    EXPECT_TRUE(m_doc.messages.empty());
    // The program runs as a process of its own and must be gone before the next test.
    EXPECT_TRUE(program.QuitAndWaitForExit());
}

TEST_F(ReportEditViewTest, ACloneWhoseUnitsQuestionIsCancelledSendsNothing) {
    // fractional inches
    EditDimensionSettings(m_doc, [&](DimensionSettings& a) { a.m_dimUnit.SetUnits(0x403, 0, 2, 72, 0, 0); });
    CancelledUnits units;
    // Only the address is installed, so it must be taken back before this local object goes out of
    // scope.
    CCloneUnitsQuestion::Install(&units);
    m_report->m_nLinkMode = CVxReport::kLinkedAll;
    m_clone.again = 0;
    m_clone.options = CVxReport::kLinkedResults;
    m_view->Clone();
    CCloneUnitsQuestion::Install(nullptr);
    EXPECT_EQ(units.asked, 1);
    // Breaking the link was chosen, but the cancelled question stops the clone before the report
    // is touched.
    EXPECT_EQ(m_report->m_nLinkMode, CVxReport::kLinkedAll) << "the link mode as it was";
    EXPECT_TRUE(m_app.m_messages.empty()) << "nothing was sent";
    EXPECT_TRUE(m_doc.messages.empty()) << "nothing was sent";
}

TEST_F(ReportEditViewTest, AfterAnUndoTheViewFindsItsReportAgainByItsIdentity) {
    // The number is kept because the report object itself will not survive the restore.
    const uint32_t id = m_report->m_nId;
    ASSERT_TRUE(m_view->BeginEditing(0, 0));
    // The view has to let go of its report here, along with the edit control over it, as the
    // object is about to be deleted.
    m_doc.UpdateAllViews(nullptr, kHintBeforeRestore);
    EXPECT_FALSE(m_view->IsEditing());
    EXPECT_EQ(m_view->GetReport(), nullptr);
    // The contents read back: the report is a new object with the same identity.
    auto* restored = new CVxReport(TRUE);
    restored->m_nId = id;
    // A restore empties the list before it reads the drawing's own (the archive form does).
    const_cast<CReportList&>(m_doc.GetReports()).DeleteAll();
    m_doc.AppendReport(restored);
    m_report = restored;
    m_doc.UpdateAllViews(nullptr, kHintRestored);
    EXPECT_EQ(m_view->GetReport(), restored);
    // Paints now, so that a view still holding the old report would show itself in this test.
    m_view->UpdateWindow();
}

}  // namespace report_edit_view_test
