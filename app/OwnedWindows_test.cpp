// The palettes and the modeless dialogs are owned by the main frame and stand above it in the
// window order, whatever the user did last: a palette shown from the View menu or with F12, a new
// drawing, a modal dialog closed, a click in the drawing. Read back from the window order itself,
// with no window manager to rely on.
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"
#include "resources/resource.h"
#include "ui/FindReplaceDlg.h"

#include <iterator>

namespace {

constexpr CMainFrame::Palette kPalettes[] = {CMainFrame::palAttribute, CMainFrame::palTool,
                                             CMainFrame::palDimension, CMainFrame::palResize,
                                             CMainFrame::palShowSize,  CMainFrame::palAlignment};

class OwnedWindowsTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        m_closeDocumentsFirst = true;
    }
    HWND PaletteWindow(CMainFrame::Palette p) const {
        CControlBar* pBar = Frame()->GetPalette(p);
        return pBar != nullptr && pBar->IsFloating() ? pBar->GetDockingFrame()->m_hWnd : nullptr;
    }
    // Lets the frame's delayed work (it restacks what it owns a moment after it moves) run.
    static void Settle() {
        for (int i = 0; i < 30; ++i) {
            DrainThreadMessages();
            ::Sleep(10);
        }
    }
    // Shown, owned by the main frame and before it in the window order.
    ::testing::AssertionResult ShownAboveTheFrame(HWND hWnd) const {
        if (hWnd == nullptr || !::IsWindowVisible(hWnd)) return ::testing::AssertionFailure() << "not shown";
        if (::GetWindow(hWnd, GW_OWNER) != Frame()->m_hWnd) return ::testing::AssertionFailure() << "not owned";
        for (HWND h = ::GetWindow(Frame()->m_hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
            if (h == hWnd) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "below the main frame";
    }
    void ExpectShownPalettesAbove(const char* after) {
        for (CMainFrame::Palette p : kPalettes) {
            const HWND h = PaletteWindow(p);
            if (h != nullptr && ::IsWindowVisible(h)) {
                EXPECT_TRUE(ShownAboveTheFrame(h)) << "palette " << p << " " << after;
            }
        }
    }
    void Command(UINT nID) { Frame()->SendMessage(WM_COMMAND, nID); }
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
        ExpectShownPalettesAbove("after the View command");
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
    ExpectShownPalettesAbove("a moment after F12");
}

TEST_F(OwnedWindowsTest, ANewDrawingAndAClosedDialogLeaveThePalettesAbove) {
    Command(ID_VIEW_ALL_PALETTES);
    Settle();
    Command(ID_FILE_NEW_DRAWING);
    Settle();
    ExpectShownPalettesAbove("after a new drawing");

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
    ExpectShownPalettesAbove("after a modal dialog closed");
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
    ExpectShownPalettesAbove("after a click in the drawing");
}

}  // namespace
