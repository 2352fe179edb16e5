// The palettes and the modeless dialogs are owned by the main frame and stand above it in the
// window order, whatever the user did last: a palette shown from the View menu or with F12, a new
// drawing, a modal dialog closed, a click in the drawing, Ctrl+F6 between a report editor and a
// drawing. Read back from the window order itself, and on an X display (the same tests run by
// scripts/display-env) from the X server's stacking too, with no window manager to rely on.
#include "app/MainFrame.h"
#include "app/OpenReportEditor.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/ScreenStacking.h"
#include "document/KestraneDoc.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"
#include "resources/resource.h"
#include "ui/FindReplaceDlg.h"
#include "view/KestraneView.h"

#include <iterator>
#include <vector>

namespace {

constexpr CMainFrame::Palette kPalettes[] = {CMainFrame::palAttribute, CMainFrame::palTool,
                                             CMainFrame::palDimension, CMainFrame::palResize,
                                             CMainFrame::palShowSize,  CMainFrame::palAlignment};

class OwnedWindowsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        m_closeDocumentsFirst = true;
        // The run on an X display must read its stacking, or it would check nothing more.
        if (::GetEnvironmentVariableA("KESTRANE_SCREEN_STACKING", nullptr, 0) != 0) {
            ASSERT_TRUE(m_screen.IsReadable(Frame()->m_hWnd)) << "the X server's stacking cannot be read";
        }
    }
    HWND PaletteWindow(CMainFrame::Palette p) const {
        CControlBar* pBar = Frame()->GetPalette(p);
        return pBar != nullptr && pBar->IsFloating() ? pBar->GetDockingFrame()->m_hWnd : nullptr;
    }
    // Waits as the program's message loop does, so that the display's own events (Wine's X11
    // driver handles them only while the thread waits for input) come in meanwhile.
    static void WaitForInput(DWORD ms) { ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_ALLINPUT); }
    // Lets the frame's delayed work (it restacks what it owns a moment after it moves) run.
    static void Settle() {
        for (int i = 0; i < 30; ++i) {
            DrainThreadMessages();
            WaitForInput(10);
        }
    }
    // Shown, owned by the main frame and before it in the window order.
    ::testing::AssertionResult ShownAboveTheFrame(HWND hWnd) const {
        if (hWnd == nullptr || !::IsWindowVisible(hWnd)) return ::testing::AssertionFailure() << "not shown";
        if (::GetWindow(hWnd, GW_OWNER) != Frame()->m_hWnd) return ::testing::AssertionFailure() << "not owned";
        // Above the frame, not above every program's windows.
        if (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) return ::testing::AssertionFailure() << "topmost";
        for (HWND h = ::GetWindow(Frame()->m_hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
            if (h == hWnd) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "below the main frame";
    }
    // The same, and above the frame on screen where the X server's stacking can be read.
    ::testing::AssertionResult SeenAboveTheFrame(HWND hWnd) const {
        ::testing::AssertionResult inOrder = ShownAboveTheFrame(hWnd);
        if (!inOrder) return inOrder;
        const HWND hFrame = Frame()->m_hWnd;
        if (m_screen.IsReadable(hFrame) && !m_screen.IsAbove(hWnd, hFrame))
            return ::testing::AssertionFailure() << "below the main frame on screen (level " << m_screen.Level(hWnd)
                                                 << ", the frame's " << m_screen.Level(hFrame) << ")";
        return ::testing::AssertionSuccess();
    }
    // Every shown palette and modeless dialog of the frame, a moment after the user's step: the
    // screen follows the window order when the program's work of that moment is done, which
    // takes longer on a busy machine, so the answer is awaited for a while.
    void ExpectOwnedWindowsAbove(const char* after) {
        std::vector<HWND> owned;
        for (CMainFrame::Palette p : kPalettes) {
            const HWND h = PaletteWindow(p);
            if (h != nullptr && ::IsWindowVisible(h)) owned.push_back(h);
        }
        if (CWnd* dlg = &Frame()->m_findReplaceDlg; dlg->GetSafeHwnd() != nullptr && dlg->IsWindowVisible())
            owned.push_back(dlg->m_hWnd);
        auto allAbove = [&] {
            for (HWND h : owned)
                if (!SeenAboveTheFrame(h)) return false;
            return true;
        };
        for (int i = 0; i < 300 && !allAbove(); ++i) {
            DrainThreadMessages();
            WaitForInput(10);
        }
        for (HWND h : owned) EXPECT_TRUE(SeenAboveTheFrame(h)) << std::hex << h << " " << after;
    }
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }

    ScreenStacking m_screen;
};

TEST_F(OwnedWindowsTest, PalettesShownFromTheViewMenuComeAboveTheFrame) {
    Settle();
    const UINT commands[] = {ID_VIEW_DIM_PALETTE, ID_VIEW_SHOWSIZE_PALETTE, ID_VIEW_RESIZE_PALETTE,
                             ID_VIEW_ALIGN_PALETTE};
    const CMainFrame::Palette palettes[] = {CMainFrame::palDimension, CMainFrame::palShowSize, CMainFrame::palResize,
                                            CMainFrame::palAlignment};
    for (size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(::IsWindowVisible(PaletteWindow(palettes[i])));
        // The frame is raised first, as a click on it does, while the palette is hidden.
        ::SetWindowPos(Frame()->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Settle();
        Command(commands[i]);
        EXPECT_TRUE(ShownAboveTheFrame(PaletteWindow(palettes[i])));
        Settle();
        ExpectOwnedWindowsAbove("after the View command");
    }
}

TEST_F(OwnedWindowsTest, F12ShowsOrHidesEveryPaletteInOnePress) {
    Settle();
    Command(ID_VIEW_ALL_PALETTES);  // some were hidden: all show
    for (CMainFrame::Palette p : kPalettes) EXPECT_TRUE(ShownAboveTheFrame(PaletteWindow(p))) << p;
    Command(ID_VIEW_ALL_PALETTES);  // all were shown: all hide
    for (CMainFrame::Palette p : kPalettes) EXPECT_FALSE(::IsWindowVisible(PaletteWindow(p))) << p;
    ::SetWindowPos(Frame()->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    Settle();
    Command(ID_VIEW_ALL_PALETTES);
    for (CMainFrame::Palette p : kPalettes) EXPECT_TRUE(ShownAboveTheFrame(PaletteWindow(p))) << p;
    Settle();
    ExpectOwnedWindowsAbove("a moment after F12");
}

TEST_F(OwnedWindowsTest, ANewDrawingAndAClosedDialogLeaveThePalettesAbove) {
    Command(ID_VIEW_ALL_PALETTES);
    Settle();
    Command(ID_FILE_NEW_DRAWING);
    Settle();
    ExpectOwnedWindowsAbove("after a new drawing");

    // A modal dialog of the frame, closed as soon as it is up.
    struct Closer {
        static void CALLBACK Close(HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            if (HWND h = ::GetActiveWindow()) ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        }
    };
    ::SetTimer(nullptr, 0, 50, &Closer::Close);
    CDialog linear(IDD_LINEAR_DUPLICATION, Frame());
    linear.DoModal();
    Settle();
    ExpectOwnedWindowsAbove("after a modal dialog closed");
}

TEST_F(OwnedWindowsTest, FindReplaceStaysAboveWhenTheDrawingIsClicked) {
    Command(ID_EDIT_FIND_REPLACE);
    CFindReplaceDlg& dlg = Frame()->m_findReplaceDlg;
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    Settle();
    EXPECT_TRUE(ShownAboveTheFrame(dlg.m_hWnd));
    CFrameWnd* child = Frame()->GetActiveFrame();
    CView* view = child != nullptr ? child->GetActiveView() : nullptr;
    ASSERT_NE(view, nullptr);
    // What a click in the drawing does to the windows: the frame becomes active and comes up.
    ::SetActiveWindow(Frame()->m_hWnd);
    ::SetWindowPos(Frame()->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    view->SetFocus();
    Settle();
    EXPECT_TRUE(ShownAboveTheFrame(dlg.m_hWnd));
    ExpectOwnedWindowsAbove("after a click in the drawing");
}

TEST_F(OwnedWindowsTest, TheOnlyShownPaletteStaysAboveWhenTheFocusComesIntoTheFrame) {
    // All hidden, then one shown: nothing else of the frame's can go above it.
    Command(ID_VIEW_ALL_PALETTES);
    if (::IsWindowVisible(PaletteWindow(CMainFrame::palTool))) Command(ID_VIEW_ALL_PALETTES);
    for (CMainFrame::Palette p : kPalettes) ASSERT_FALSE(::IsWindowVisible(PaletteWindow(p))) << p;
    Command(ID_VIEW_DIM_PALETTE);
    const HWND hPalette = PaletteWindow(CMainFrame::palDimension);
    ASSERT_TRUE(ShownAboveTheFrame(hPalette));
    CFrameWnd* child = Frame()->GetActiveFrame();
    CView* view = child != nullptr ? child->GetActiveView() : nullptr;
    ASSERT_NE(view, nullptr);
    const HWND targets[] = {Frame()->m_hWndMDIClient, view->m_hWnd, Frame()->m_hWnd, view->m_hWnd};
    for (HWND target : targets) {
        ::SetFocus(target);
        ExpectOwnedWindowsAbove("after the focus moved in the frame");
        EXPECT_TRUE(::IsWindowVisible(hPalette));
    }
}

TEST_F(OwnedWindowsTest, CtrlF6BetweenAReportEditorAndADrawingLeavesThePalettesAbove) {
    Command(ID_VIEW_ALL_PALETTES);
    CFrameWnd* child = Frame()->GetActiveFrame();
    auto* view = child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    CKestraneDoc* doc = view->GetDocument();
    CVxReport* report = doc->NewReport("Doors");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(OpenReportEditor(*doc, *report, m_app->m_viewTemplate));
    ExpectOwnedWindowsAbove("after the report editor opened");
    const char* const kAfter[] = {"after Ctrl+F6 to the drawing", "after Ctrl+F6 to the report editor"};
    for (int i = 0; i < 4; ++i) {
        // Ctrl+F6: the MDI client activates its next window.
        ::SendMessageA(Frame()->m_hWndMDIClient, WM_MDINEXT, 0, 0);
        ExpectOwnedWindowsAbove(kAfter[i % 2]);
    }
}

}  // namespace
