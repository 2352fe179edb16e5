/*
 * Tests the page grid control by itself and then the whole Drawing Size dialog against a test
 * document. The control's tests call its layout, choice and paint methods directly, without
 * creating a window, and compare cell sizes, page counts and pixels. The dialog tests start from
 * one page of 576 x 792 points and work the open dialog through window messages from a callback.
 * What the callback reads goes into local variables, which are compared after EditDocument
 * returns, together with the document's page setup, hints and modified count.
 */
#include "ui/DrawingSizeDlg.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "shapes/testing/TestVertexShape.h"
#include "ui/testing/DialogAnswerer.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// Points to 16.16 fixed point, cut towards zero: U(576 * 1.5) is 864 points, or 56623104. Values
// have to stay below 32768 to fit.
constexpr int32_t U(double v) { return static_cast<int32_t>(v * 65536); }

std::string ItemText(HWND dlg, int id) {
    char text[256] = {0};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

// Sent and not posted, so the handler has run when this returns and the dialog's texts can be read
// straight away.
void Mouse(HWND wnd, UINT message, int x, int y) { ::SendMessageA(wnd, message, MK_LBUTTON, MAKELPARAM(x, y)); }

TEST(DrawingSizeWnd, CellsScale1224PointsIntoTheWindow) {
    struct Case {
        const char* name;
        SIZE page;
        int cx, cy;
        SIZE cell, max;
    };
    // A cell is page x (window - 10) / 1224, rounded: 576 x 120 / 1224 = 56.47 gives 56 and 792 x
    // 120 / 1224 = 77.65 gives 78. The maximum rounds up, as a part page still counts: 1224 / 576
    // = 2.1 gives 3 and 1224 / 30 = 40.8 gives 41.
    const Case cases[] = {
        {"letter (MulDiv rounds)", {576, 792}, 130, 130, {56, 78}, {3, 2}},
        {"half the largest drawing", {612, 612}, 18, 18, {4, 4}, {2, 2}},
        {"a window smaller than its margin", {612, 612}, 5, 5, {1, 1}, {2, 2}},
        {"a page larger than the drawing", {2000, 30}, 110, 110, {163, 2}, {1, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDrawingSizeWnd grid;
        grid.SetPages(c.page, {1, 1}, {1, 1});
        grid.Layout(c.cx, c.cy);
        EXPECT_EQ(grid.GetCellSize().cx, c.cell.cx);
        EXPECT_EQ(grid.GetCellSize().cy, c.cell.cy);
        EXPECT_EQ(grid.GetMaxPages().cx, c.max.cx);
        EXPECT_EQ(grid.GetMaxPages().cy, c.max.cy);
    }
}

TEST(DrawingSizeWnd, ChoosingHoldsThePagesBetweenTheLeastAndTheMost) {
    CDrawingSizeWnd grid;
    grid.SetPages({576, 792}, {2, 1}, {2, 1});  // shapes reach 1.5 pages to the right
    grid.Layout(130, 130);                         // cells of 56 x 78, at most 3 x 2
    grid.ChoosePages(10, 10);                      // the first column
    EXPECT_EQ(grid.GetPages().cx, 2);
    EXPECT_EQ(grid.GetPages().cy, 1);
    grid.ChoosePages(500, 500);  // far beyond the last cell
    EXPECT_EQ(grid.GetPages().cx, 3);
    EXPECT_EQ(grid.GetPages().cy, 2);
    // 120 / 56 = 2.1 lies in the third column and 10 / 78 in the first row, so the pages down
    // shrink again from 2 to 1.
    grid.ChoosePages(120, 10);
    EXPECT_EQ(grid.GetPages().cx, 3);
    EXPECT_EQ(grid.GetPages().cy, 1);
}

TEST(DrawingSizeWnd, PaintsTheGridWithTheChosenPagesInverted) {
    CDrawingSizeWnd grid;
    grid.SetPages({612, 612}, {1, 2}, {1, 1});
    grid.Layout(18, 18);  // cells of 4 x 4, 2 x 2 of them
    DibSurface surface(12, 12, RGB(1, 2, 3));
    grid.Paint(surface.Dc(), CRect(0, 0, 12, 12));
    // '#' black, '.' white, 's' light grey: lines every 4 pixels over the white 8 x 8 of the two
    // by two pages, the first column (one across, two down) inverted.
    const char* const picture[] = {
        "....#####sss", ".####...#sss", ".####...#sss", ".####...#sss",
        "....#####sss", ".####...#sss", ".####...#sss", ".####...#sss",
        "########ssss", "ssssssssssss", "ssssssssssss", "ssssssssssss",
    };
    // Row 8 shows the edges: the inversion covers 4 x 8 pixels and ends above the closing line,
    // and that line is 8 pixels long, so the corner at (8, 8) stays grey. A '?' stands for an
    // unexpected colour.
    for (int y = 0; y < 12; ++y) {
        std::string row;
        for (int x = 0; x < 12; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            row += c == RGB(0, 0, 0) ? '#' : c == RGB(255, 255, 255) ? '.' : c == RGB(0xC0, 0xC0, 0xC0) ? 's' : '?';
        }
        EXPECT_EQ(row, picture[y]) << "row " << y;
    }
}

class DrawingSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.MakeNewDrawing();
        EditPageSetup(doc, [&](PageSetup& a) { a.m_pageSize = {576, 792}; });
    }
    void TearDown() override { DrainThreadMessages(); }

    TestWinApp app;
    CTestKestraneDoc doc;
};

TEST_F(DrawingSizeTest, LeastPagesFollowTheShapes) {
    EXPECT_EQ(CDrawingSizeDlg::MinimumPages(doc).cx, 1);
    EXPECT_EQ(CDrawingSizeDlg::MinimumPages(doc).cy, 1);
    // The shape reaches 864 and 800 points: 864 / 576 = 1.5 and 800 / 792 = 1.01 both round up to
    // 2.
    doc.AddShape(new CTestVertexShape({{U(10), U(10)}, {U(576 * 1.5), U(800)}}), nullptr);
    EXPECT_EQ(CDrawingSizeDlg::MinimumPages(doc).cx, 2);
    EXPECT_EQ(CDrawingSizeDlg::MinimumPages(doc).cy, 2);
}

TEST_F(DrawingSizeTest, DraggingChoosesThePagesAndOkWritesThemBack) {
    EditPageSetup(doc, [&](PageSetup& a) { a.m_pageOrderAcross = 1; });
    doc.hints.clear();
    std::vector<std::string> texts;
    bool acrossChecked = false;
    DialogAnswerer answerer([&](HWND dlg) {
        const HWND grid = ::GetDlgItem(dlg, IDC_DS_GRID);
        ASSERT_NE(grid, nullptr);
        texts.push_back(ItemText(dlg, IDC_DS_INCHES));
        acrossChecked = ::IsDlgButtonChecked(dlg, IDC_DS_ACROSS_FIRST) == BST_CHECKED;
        RECT client;
        ::GetClientRect(grid, &client);
        Mouse(grid, WM_LBUTTONDOWN, 1, 1);
        Mouse(grid, WM_MOUSEMOVE, client.right + 1, 1);  // just beyond the grid: the maximum
        texts.push_back(ItemText(dlg, IDC_DS_INCHES));
        texts.push_back(ItemText(dlg, IDC_DS_CENTIMETERS));
        // ChoosePages by itself would hold this point to the last row and choose two pages down,
        // so the move handler has to drop it first.
        Mouse(grid, WM_MOUSEMOVE, 1, client.bottom + 400);  // far outside: nothing changes
        Mouse(grid, WM_LBUTTONUP, 1, 1);
        // This move still carries MK_LBUTTON, so the flag alone must not be enough to go on
        // choosing.
        Mouse(grid, WM_MOUSEMOVE, 1, 1);  // no longer dragging
        texts.push_back(ItemText(dlg, IDC_DS_INCHES));
        ::CheckRadioButton(dlg, IDC_DS_DOWN_FIRST, IDC_DS_ACROSS_FIRST, IDC_DS_DOWN_FIRST);
        ::CheckDlgButton(dlg, IDC_DS_REGISTRATION_MARKS, BST_CHECKED);
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(CDrawingSizeDlg::EditDocument(doc, nullptr));
    EXPECT_TRUE(acrossChecked);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], "8.00 x 11.00 inches");
    EXPECT_EQ(texts[1], "17.00 x 11.00 inches");  // three pages of 576 points, capped at 1224
    // 1224 / 72 = 17 inches, times 2.54 is 43.18; 792 / 72 = 11 inches gives 27.94.
    EXPECT_EQ(texts[2], "43.18 x 27.94 cm");
    EXPECT_EQ(texts[3], "17.00 x 11.00 inches");
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 3);
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cy, 1);
    EXPECT_EQ(doc.GetPageSetup().m_pageOrderAcross, 0);
    EXPECT_EQ(doc.GetPageSetup().m_printRegistrationMarks, 1);
    EXPECT_EQ(doc.GetPageSetup().m_printLastPageFirst, 0);
    EXPECT_EQ(doc.TakeHints(), std::vector<LPARAM>{kHintDrawingSize});
    EXPECT_EQ(doc.modified, 1);
}

TEST_F(DrawingSizeTest, CancelChangesNothing) {
    doc.hints.clear();
    DialogAnswerer answerer([](HWND dlg) {
        const HWND grid = ::GetDlgItem(dlg, IDC_DS_GRID);
        // The grid keeps its choice in its own fields, so whatever this press picks is dropped
        // with the dialog on Cancel.
        Mouse(grid, WM_LBUTTONDOWN, 200, 200);
        Mouse(grid, WM_LBUTTONUP, 200, 200);
        ::CheckDlgButton(dlg, IDC_DS_LAST_PAGE_FIRST, BST_CHECKED);
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_FALSE(CDrawingSizeDlg::EditDocument(doc, nullptr));
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cx, 1);
    EXPECT_EQ(doc.GetPageSetup().m_pageCount.cy, 1);
    EXPECT_EQ(doc.GetPageSetup().m_printLastPageFirst, 0);
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_EQ(doc.modified, 0);
}

}  // namespace
