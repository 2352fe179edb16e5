// Print preview driven through its tool bar: page turning, one or two pages, zoom steps with
// scroll bars, and closing.
#include <afxwin.h>
#include <afxpriv.h>

#include "platform/mfc/testing/MouseClick.h"
#include "platform/mfc/testing/PreviewTesting.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

// A three-page document whose pages are blank: the tests that use it look at page numbers, buttons
// and scroll bars, not at drawing. The page limit of 3 set in OnPreparePrinting is what the
// expectations about the last page rest on.
class PagedView : public CView {
public:
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {}  // a member of the test, not deleted by its window
};

// Holds a host frame with one view in it, and opens the preview from that view. m_app is declared
// first, so it is constructed before the two windows and destroyed after them.
class PreviewFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 500, 400, nullptr, nullptr));
        RECT rect = {0, 0, 200, 150};
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST));
    }
    void TearDown() override {
        // The view is a child of the host, so its window goes with the host's. The m_view object
        // stays, because its PostNcDestroy does nothing.
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    // The check has to run while the preview is open, since OnFilePrintPreview does not come back
    // until it closes. The opening call and the check are therefore both handed to CheckInPreview,
    // whose result is expected to be true.
    void RunPreview(std::function<void(CPreviewWnd*)> check) {
        EXPECT_TRUE(CheckInPreview([this] { m_view.OnFilePrintPreview(); }, std::move(check)));
    }
    static BOOL IsEnabled(CPreviewWnd* pPreview, UINT nID) {
        return pPreview->GetToolBar().SendMessage(TB_ISBUTTONENABLED, nID) != 0;
    }
    TestWinApp m_app;
    CWnd m_host;
    PagedView m_view;
};

TEST_F(PreviewFixture, ToolBarTurnsPagesWithinTheDocument) {
    RunPreview([](CPreviewWnd* pPreview) {
        // TB_BUTTONCOUNT counts separators as well as buttons, so adding or removing either
        // changes this number.
        EXPECT_EQ(pPreview->GetToolBar().SendMessage(TB_BUTTONCOUNT), 10);
        EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_PREV));
        EXPECT_TRUE(IsEnabled(pPreview, AFX_ID_PREVIEW_NEXT));
        // SendMessage returns only after the command is handled, so the page and the button states
        // can be read right after it. Two steps from page 1 reach page 3, the last.
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_NEXT));
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);  // past the last page: stays
        EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
        EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
        EXPECT_TRUE(IsEnabled(pPreview, AFX_ID_PREVIEW_PREV));
    });
}

TEST_F(PreviewFixture, TakesTheMainWindowsCaptionSayingPrintPreviewAndIcon) {
    // A shared system icon, which must not be destroyed. The cast is there because the type of
    // IDI_APPLICATION depends on whether UNICODE is defined, while LoadIconA takes a narrow
    // string.
    const HICON icon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
    m_host.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    m_host.SetWindowText("Drawing - [Untitled-1]");
    // The preview takes its caption and icon from the application's main window, so the host gets
    // both and is made the main window before the preview opens.
    m_app.m_pMainWnd = &m_host;
    RunPreview([&](CPreviewWnd* pPreview) {
        char caption[64] = {};
        ::GetWindowTextA(pPreview->m_hWnd, caption, sizeof caption);
        EXPECT_STREQ(caption, "Drawing - [Untitled-1] - Print Preview");
        EXPECT_EQ(reinterpret_cast<HICON>(pPreview->SendMessage(WM_GETICON, ICON_BIG)), icon);
    });
    // Cleared before TearDown destroys the host, so that the application does not keep pointing at
    // a window that is gone.
    m_app.m_pMainWnd = nullptr;
}

// Every button names what it does, and its tool tip says so whichever form the tip asks in.
TEST_F(PreviewFixture, TheButtonsAreNamedAndTipped) {
    RunPreview([](CPreviewWnd* pPreview) {
        CWnd& bar = pPreview->GetToolBar();
        const struct {
            UINT id;
            const char* name;
        } buttons[] = {{AFX_ID_PREVIEW_PRINT, "Print"},     {AFX_ID_PREVIEW_NEXT, "Next Page"},
                       {AFX_ID_PREVIEW_PREV, "Previous Page"}, {AFX_ID_PREVIEW_ZOOMIN, "Zoom In"},
                       {AFX_ID_PREVIEW_ZOOMOUT, "Zoom Out"}, {AFX_ID_PREVIEW_CLOSE, "Close"}};
        for (const auto& b : buttons) {
            SCOPED_TRACE(b.name);
            char text[64] = {};
            // TB_GETBUTTONTEXTA is not told the size of the buffer, so the buffer must be longer
            // than the longest name in the table.
            bar.SendMessage(TB_GETBUTTONTEXTA, b.id, reinterpret_cast<LPARAM>(text));
            EXPECT_STREQ(text, b.name);
            // Sends the preview the request a tool tip makes in UTF-16, without having to show a
            // tip. The structure starts zeroed, so a non-null lpszText afterwards can only come
            // from the handler.
            NMTTDISPINFOW wide{};
            wide.hdr = {bar.m_hWnd, b.id, TTN_GETDISPINFOW};
            pPreview->SendMessage(WM_NOTIFY, b.id, reinterpret_cast<LPARAM>(&wide));
            // A failed ASSERT leaves only this lambda, not the test function, which is enough to
            // keep the null pointer from being converted below.
            ASSERT_NE(wide.lpszText, nullptr);
            char narrow[64] = {};
            ::WideCharToMultiByte(CP_ACP, 0, wide.lpszText, -1, narrow, sizeof narrow, nullptr, nullptr);
            EXPECT_STREQ(narrow, b.name);
        }
    });
}

// Without a printer the preview shows the settings' paper, not the screen's shape.
TEST(PreviewPaper, TheSettingsPaperInItsOrientation) {
    // Builds printer settings in which dmFields says which of the members count. The members are
    // filled in whatever the flags say, so a case can hold a value that must be ignored: the
    // letter case says landscape without DM_ORIENTATION and still expects the upright sheet.
    auto mode = [](DWORD fields, short paper, short orientation, short width = 0, short length = 0) {
        DEVMODEA m{};
        m.dmSize = sizeof(m);
        m.dmFields = fields;
        m.dmPaperSize = paper;
        m.dmOrientation = orientation;
        m.dmPaperWidth = width;
        m.dmPaperLength = length;
        return m;
    };
    // The wanted sizes are whole millimetres. Letter paper, 215.9 by 279.4 mm, rounds to 216 by
    // 279. A custom size is given in tenths of a millimetre, so 1000 by 1500 is 100 by 150 mm, and
    // it overrides the A4 named beside it. {0, 0} stands for no usable paper.
    struct Case { const char* name; DEVMODEA mode; SIZE want; };
    const Case kCases[] = {
        {"A4 portrait", mode(DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_PORTRAIT), {210, 297}},
        {"A4 landscape", mode(DM_PAPERSIZE | DM_ORIENTATION, DMPAPER_A4, DMORIENT_LANDSCAPE), {297, 210}},
        {"letter, no orientation", mode(DM_PAPERSIZE, DMPAPER_LETTER, DMORIENT_LANDSCAPE), {216, 279}},
        {"custom size wins", mode(DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH, DMPAPER_A4, 0, 1000, 1500),
         {100, 150}},
        {"a paper not known", mode(DM_PAPERSIZE, 9999, DMORIENT_PORTRAIT), {0, 0}},
        {"no paper named", mode(DM_ORIENTATION, DMPAPER_A4, DMORIENT_PORTRAIT), {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const SIZE got = CPreviewWnd::PaperSizeMM(&c.mode);
        EXPECT_EQ(got.cx, c.want.cx);
        EXPECT_EQ(got.cy, c.want.cy);
    }
    EXPECT_EQ(CPreviewWnd::PaperSizeMM(nullptr).cx, 0);
}

TEST_F(PreviewFixture, APageRecordedOnTheScreenTakesTheSheetsShape) {
    CPrintInfo info;
    info.m_bPreview = TRUE;
    HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    // RecordPage is static and needs no preview window, so the page information is made by hand.
    // The given sheet replaces the screen's own size, and the returned metafile belongs to the
    // test.
    HENHMETAFILE page = CPreviewWnd::RecordPage(&m_view, &info, screen, SIZE{210, 297});
    ASSERT_NE(page, nullptr);
    ENHMETAHEADER header{};
    ASSERT_NE(::GetEnhMetaFileHeader(page, sizeof(header), &header), 0u);
    // rclFrame is in hundredths of a millimetre: 210 mm is 21000, and the tolerance of 100 is one
    // millimetre, which leaves room for rounding to device pixels.
    EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 21000, 100);
    EXPECT_NEAR(header.rclFrame.bottom - header.rclFrame.top, 29700, 100);
    ::DeleteEnhMetaFile(page);
    ::DeleteDC(screen);
}

TEST_F(PreviewFixture, TwoPagesAndZoomSteps) {
    RunPreview([](CPreviewWnd* pPreview) {
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
        EXPECT_EQ(pPreview->GetPagesShown(), 2);
        EXPECT_NE(pPreview->GetToolBar().SendMessage(TB_ISBUTTONCHECKED, AFX_ID_PREVIEW_NUMPAGE), 0);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_NEXT));  // pages 2 and 3 are shown

        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_ZOOMOUT));
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
        EXPECT_EQ(pPreview->GetZoom(), 1);
        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_NUMPAGE));  // one page while zoomed
        // The magnified page is larger than the window: it scrolls.
        SCROLLINFO info{sizeof(info), SIF_ALL, 0, 0, 0, 0, 0};
        ASSERT_TRUE(::GetScrollInfo(pPreview->m_hWnd, SB_VERT, &info));
        // nMax is the last position, not a length, so the range starting at 0 has nMax + 1 units.
        // A page 800 pixels high in a 400 pixel window would have nMax 799 and nPage 400, and so
        // could scroll.
        EXPECT_GT(info.nMax + 1, static_cast<int>(info.nPage));
        pPreview->SendMessage(WM_VSCROLL, SB_PAGEDOWN);
        EXPECT_GT(pPreview->GetScrollPos(SB_VERT), 0);
        // The zoom is already 1, so the first of these commands reaches the largest step, 2, and
        // the second must leave it there. Two steps out then lead back to 0.
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
        EXPECT_EQ(pPreview->GetZoom(), CPreviewWnd::kMaxZoom);
        EXPECT_FALSE(IsEnabled(pPreview, AFX_ID_PREVIEW_ZOOMIN));
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
        EXPECT_EQ(pPreview->GetZoom(), 0);
        EXPECT_TRUE(IsEnabled(pPreview, AFX_ID_PREVIEW_NUMPAGE));
        // The choice of two pages outlasts the zooming, although its button was disabled
        // meanwhile.
        EXPECT_EQ(pPreview->GetPagesShown(), 2);
    });
}

// A main window that, while a modal window has it disabled, disables the windows it owns too (its
// palettes), as the application's frame does.
class ModalStateHost : public CWnd {
public:
    // WM_ENABLE with FALSE arrives when the window is disabled, as happens when the preview starts
    // its modal loop. The thread's top-level windows are then searched for those this window owns.
    // The message still goes on to CWnd, and nothing here enables those windows again.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENABLE && wParam == FALSE) {
            ::EnumThreadWindows(::GetCurrentThreadId(), &DisableOwned, reinterpret_cast<LPARAM>(m_hWnd));
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    // Compares the owner, not the parent, with the host passed in lParam. Returning TRUE keeps the
    // enumeration going, so that windows after the first match are reached too.
    static BOOL CALLBACK DisableOwned(HWND hWnd, LPARAM lParam) {
        if (::GetWindow(hWnd, GW_OWNER) == reinterpret_cast<HWND>(lParam)) ::EnableWindow(hWnd, FALSE);
        return TRUE;
    }
};

// Each button does what it says when it is clicked where it is drawn, also when the main window
// disables what it owns while the preview runs: the preview is not among them.
TEST_F(PreviewFixture, ClickedButtonsDoWhatTheySay) {
    // The test makes its own main window and view instead of using the fixture's host, because it
    // needs a visible window that reacts to being disabled. TearDown does not know them, so they
    // are destroyed at the end of the test.
    ModalStateHost main;
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    RECT rect = {0, 0, 200, 150};
    PagedView view;
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &main, AFX_IDW_PANE_FIRST));
    m_app.m_pMainWnd = &main;
    const auto check = [&](CPreviewWnd* pPreview) {
        EXPECT_TRUE(pPreview->IsWindowEnabled());
        EXPECT_EQ(::GetActiveWindow(), pPreview->m_hWnd);
        EXPECT_FALSE(main.IsWindowEnabled());
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_NEXT));
        EXPECT_EQ(pPreview->GetCurrentPage(), 2u);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_PREV));
        EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_NUMPAGE));
        EXPECT_EQ(pPreview->GetPagesShown(), 2);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_NUMPAGE));
        EXPECT_EQ(pPreview->GetPagesShown(), 1);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_ZOOMIN));
        EXPECT_EQ(pPreview->GetZoom(), 1);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_ZOOMOUT));
        EXPECT_EQ(pPreview->GetZoom(), 0);
        // Closing shows first as ContinueModal turning false. The preview object must outlive the
        // click on Close, since it is asked once more afterwards.
        EXPECT_TRUE(pPreview->ContinueModal());
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_CLOSE));
        EXPECT_FALSE(pPreview->ContinueModal());
    };
    EXPECT_TRUE(CheckInPreview([&] { view.OnFilePrintPreview(); }, check));
    // Once the preview has returned, the main window must be usable again and active, not left
    // disabled or behind another window.
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(::GetActiveWindow(), main.m_hWnd);
    m_app.m_pMainWnd = nullptr;
    view.DestroyWindow();
    main.DestroyWindow();
}

}  // namespace

namespace {

// Counts the pages it is asked to print, so that each recording is seen.
class CountingView : public CView {
public:
    // Four pages leave some beyond those the test visits, so a page recorded ahead of time would
    // show up in the list.
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(4);
        return DoPreparePrinting(pInfo);
    }
    // Overriding OnPrint catches the request for a page itself, with its number, before any
    // drawing. A page recorded twice appears twice.
    void OnPrint(CDC*, CPrintInfo* pInfo) override { printed.push_back(pInfo->m_nCurPage); }
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {}
    std::vector<UINT> printed;
};

}  // namespace

TEST_F(PreviewFixture, EachShownPageIsRecordedOnce) {
    CountingView view;
    RECT rect = {0, 0, 200, 150};
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST + 1));
    const auto check = [&](CPreviewWnd* pPreview) {
        // The braces make a list with the single element 1. A second recording of the page, for
        // example for a repaint, would give {1, 1} and fail. The list is then cleared, so that the
        // next comparison sees only what turning the page records.
        EXPECT_EQ(view.printed, std::vector<UINT>{1});
        view.printed.clear();
        pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
        EXPECT_EQ(view.printed, std::vector<UINT>{2});
    };
    EXPECT_TRUE(CheckInPreview([&] { view.OnFilePrintPreview(); }, check));
    view.DestroyWindow();
}

namespace {

// A sheet 720 points wide and high ruled across every 8 points with lines a point thick: a
// bitmap of a pixel a point stretched over the page, as patterns are.
class RuledView : public CView {
public:
    // 720 points are 10 inches, or 254 mm, the sheet the test passes in. A line every 8 points
    // makes 90 lines.
    static constexpr int kPoints = 720;
    static constexpr int kSpacing = 8;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        pInfo->SetMaxPage(1);
        return DoPreparePrinting(pInfo);
    }
    void OnDraw(CDC* pDC) override {
        BITMAPINFO info{};
        // The negative height makes the bitmap top-down, so row 0 in memory is the top of the page
        // and carries the first line. At 32 bits a pixel the rows have no padding, which lets
        // pixels be indexed as y * kPoints + x.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kPoints, -kPoints, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP ruled = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(ruled, nullptr);
        auto* pixels = static_cast<uint32_t*>(bits);
        for (int y = 0; y < kPoints; ++y)
            for (int x = 0; x < kPoints; ++x) pixels[y * kPoints + x] = y % kSpacing == 0 ? 0 : 0xFFFFFF;
        HDC source = ::CreateCompatibleDC(pDC->m_hDC);
        // The bitmap selected before is kept and put back, because a bitmap cannot be deleted
        // while it is selected into a device context.
        HGDIOBJ old = ::SelectObject(source, ruled);
        // The page's 10 inches in device pixels: 720 * 600 / 72 = 6000 at 600 dpi. Multiplying
        // first matters, since 96 / 72 in integers would be 1. COLORONCOLOR, set next, is the
        // recorded mode that PlayPage replaces at small sizes.
        const int side = kPoints * pDC->GetDeviceCaps(LOGPIXELSX) / 72;
        ::SetStretchBltMode(pDC->m_hDC, COLORONCOLOR);
        ::StretchBlt(pDC->m_hDC, 0, 0, side, side, source, 0, 0, kPoints, kPoints, SRCCOPY);
        ::SelectObject(source, old);
        ::DeleteDC(source);
        ::DeleteObject(ruled);
    }
    void PostNcDestroy() override {}
};

}  // namespace

// At the size that fits the window a page shows less than two pixels a point: each ruled line is
// still there, whole across the page and as dark as the others, as the screen draws such lines.
// At two pixels a point and more, the lines are as sharp as they were recorded.
TEST_F(PreviewFixture, RuledLinesOfAPageShownSmallStayWholeAndStraight) {
    RuledView view;
    RECT rect = {0, 0, 200, 150};
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST + 2));
    const SIZE sheet{254, 254};  // 720 points
    CPrintInfo info;
    info.m_bPreview = TRUE;
    HDC screen = ::CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HENHMETAFILE page = CPreviewWnd::RecordPage(&view, &info, screen, sheet);
    ::DeleteDC(screen);
    ASSERT_NE(page, nullptr);
    // These are 0.8, 1.2 and 2 pixels a point. The first two fall under the averaging of PlayPage;
    // the last is exactly at the limit, where the recorded mode stays. The lines lie 6.4, 9.6 and
    // 16 pixels apart.
    for (const int shown : {576, 864, 1440}) {
        SCOPED_TRACE(shown);
        BITMAPINFO bi{};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), shown, -shown, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HBITMAP target = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(target, nullptr);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, target);
        // A new DIB section is filled with zeros, which is black, so it has to be painted white
        // before the page is played or the background would count as ink.
        const RECT whole{0, 0, shown, shown};
        ::FillRect(dc, &whole, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        CPreviewWnd::PlayPage(dc, page, whole, sheet);
        ::GdiFlush();
        // The pixels are read straight from memory, so GdiFlush has to come first: GDI may still
        // hold drawing calls it has batched.
        const auto* pixels = static_cast<const uint32_t*>(bits);
        // Inked pixels of a row, and whether it holds white ones.
        const auto inked = [&](int y) {
            int count = 0;
            // One colour byte is enough, as the page holds only black, white and the greys
            // between. Anything darker than 0xF0 counts, so a line softened by averaging is still
            // ink while an almost white pixel is not.
            for (int x = 0; x < shown; ++x) count += (pixels[y * shown + x] & 0xFF) < 0xF0;
            return count;
        };
        const double scale = shown / double(RuledView::kPoints);
        int wholeLines = 0;
        for (int line = 0; line < RuledView::kPoints / RuledView::kSpacing; ++line) {
            const int top = static_cast<int>(line * RuledView::kSpacing * scale);
            bool found = false;
            for (int y = std::max(0, top - 1); y <= std::min(shown - 1, top + 2) && !found; ++y)
                found = inked(y) >= shown - 2;
            if (found) ++wholeLines;
        }
        EXPECT_EQ(wholeLines, RuledView::kPoints / RuledView::kSpacing);
        // No ink between the lines.
        int stray = 0;
        for (int line = 0; line < RuledView::kPoints / RuledView::kSpacing; ++line) {
            // Halfway to the next line: at 576 pixels the first gap is tested at 4 * 0.8 = 3.2,
            // row 3.
            const int middle = static_cast<int>((line * RuledView::kSpacing + RuledView::kSpacing / 2) * scale);
            stray += inked(middle);
        }
        EXPECT_EQ(stray, 0);
        // Each line as dark as the others: none drawn twice as thick as its neighbours.
        std::vector<int> ink;
        // The first line is left out because its range would start at row -2, before the bitmap's
        // memory; the last is left out as well.
        for (int line = 1; line + 1 < RuledView::kPoints / RuledView::kSpacing; ++line) {
            const int top = static_cast<int>(line * RuledView::kSpacing * scale);
            int sum = 0;
            // Adds up the darkness of one column, in the middle of the page, over the rows around
            // the line. The sum does not depend on how averaging spreads a line: two rows with
            // darkness 100 and 155 weigh as much as one black row, 255.
            for (int y = top - 2; y <= top + 3; ++y) sum += 255 - static_cast<int>(pixels[y * shown + shown / 2] & 0xFF);
            ink.push_back(sum);
        }
        const auto [lightest, darkest] = std::minmax_element(ink.begin(), ink.end());
        // A line drawn two rows thick beside one of a single row would give 510 and 255. Their
        // difference of 255 is above the allowed 510 / 3 = 170, so such uneven lines fail.
        EXPECT_LE(*darkest - *lightest, *darkest / 3);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
        ::DeleteObject(target);
    }
    ::DeleteEnhMetaFile(page);
    view.DestroyWindow();
}
