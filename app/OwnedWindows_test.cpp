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
#include "platform/mfc/testing/MouseClick.h"
#include "platform/testing/gtest_wine.h"
#include "resources/dialogs_resource.h"
#include "resources/palettes_resource.h"
#include "resources/resource.h"
#include "symbols/SymbolFrames.h"
#include "symbols/SymbolLibraryView.h"
#include "ui/FindReplaceDlg.h"
#include "view/KestraneView.h"

#include <functional>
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
    // A new symbol library opened as its palette: the palette's window, or null (a failure).
    HWND OpenSymbolLibraryPalette() {
        Command(ID_FILE_NEW_SYMLIB);
        Idle();
        CFrameWnd* child = Frame()->GetActiveFrame();
        auto* library = child != nullptr ? dynamic_cast<CSymbolLibraryView*>(child->GetActiveView()) : nullptr;
        if (library == nullptr) {
            ADD_FAILURE() << "no symbol library view";
            return nullptr;
        }
        library->OnOpenPalette();
        Idle();
        HWND hSymbols = nullptr;
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (dynamic_cast<CSymbolToolFrame*>(CWnd::FromHandlePermanent(h)) != nullptr) hSymbols = h;
        }
        return hSymbols;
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
    // The program's idle time, when the frame follows the window that became active.
    void Idle() {
        DrainThreadMessages();
        for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
    }
    CKestraneView* DrawingView() const {
        CFrameWnd* child = Frame()->GetActiveFrame();
        return child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    }
    std::vector<HWND> ShownPalettes() const {
        std::vector<HWND> shown;
        for (CMainFrame::Palette p : kPalettes) {
            const HWND h = PaletteWindow(p);
            if (h != nullptr && ::IsWindowVisible(h)) shown.push_back(h);
        }
        return shown;
    }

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

// A click in the drawing while a palette is active brings the focus back into the frame (and the
// display raises the frame) and starts a drag loop there, which takes every message off the queue
// and handles only the mouse's. Neither that click nor any later one may leave the palettes below.
TEST_F(OwnedWindowsTest, AClickInTheDrawingAfterAPaletteLeavesThePalettesAbove) {
    Settle();
    CFrameWnd* child = Frame()->GetActiveFrame();
    CView* view = child != nullptr ? child->GetActiveView() : nullptr;
    ASSERT_NE(view, nullptr);
    const HWND hPalette = PaletteWindow(CMainFrame::palAttribute);
    ASSERT_TRUE(ShownAboveTheFrame(hPalette));
    struct Recipe {
        const char* name;
        bool dragInTheView;  // else the queue is emptied as such a loop empties it
    };
    const Recipe recipes[] = {{"a marquee dragged in the drawing", true},
                              {"every queued message taken by a drag loop", false},
                              {"a marquee dragged once more", true}};
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.name);
        // A click on the palette makes it the active window.
        ::SetActiveWindow(hPalette);
        Settle();
        Command(ID_TOOL_MARQUEE);
        // The click in the drawing: the frame comes back, with the focus in the drawing.
        ::SetActiveWindow(Frame()->m_hWnd);
        view->SetFocus();
        if (r.dragInTheView) {
            view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 300));
            view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(300, 300));
        } else {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            }
        }
        ExpectOwnedWindowsAbove(r.name);
        // And the next time the focus comes into the frame.
        ::SetFocus(Frame()->m_hWndMDIClient);
        view->SetFocus();
        ExpectOwnedWindowsAbove("after the next focus change into the frame");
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

// While a modal dialog is up, the palettes stay above the frame (below the dialog).
TEST_F(OwnedWindowsTest, PalettesStayAboveTheFrameWhileAModalDialogIsUp) {
    Command(ID_VIEW_ALL_PALETTES);
    Settle();
    static std::function<void()> look;
    bool looked = false;
    look = [&] {
        const HWND hDialog = ::GetActiveWindow();
        ExpectOwnedWindowsAbove("while a modal dialog is up");
        if (m_screen.IsReadable(hDialog)) {
            for (HWND h : ShownPalettes()) EXPECT_TRUE(m_screen.IsAbove(hDialog, h)) << std::hex << h;
        }
        looked = true;
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    };
    struct Look {
        static void CALLBACK AtTheDialog(HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            look();
        }
    };
    ::SetTimer(nullptr, 0, 300, &Look::AtTheDialog);
    CDialog linear(IDD_LINEAR_DUPLICATION, Frame());
    linear.DoModal();
    look = nullptr;
    EXPECT_TRUE(looked);
    Settle();
    ExpectOwnedWindowsAbove("after the modal dialog closed");
}

// The palettes act on drawings: while a report editor or a symbol library is the active window
// they are hidden, so that they cover none of its controls, and back in a drawing they are shown
// again above the frame, on screen too.
TEST_F(OwnedWindowsTest, PalettesHideOverAReportOrALibraryAndComeBackInTheDrawing) {
    Command(ID_VIEW_ALL_PALETTES);
    Idle();
    CKestraneView* view = DrawingView();
    ASSERT_NE(view, nullptr);
    CKestraneDoc* doc = view->GetDocument();
    CVxReport* report = doc->NewReport("Doors");
    ASSERT_NE(report, nullptr);
    const std::vector<HWND> shown = ShownPalettes();
    ASSERT_EQ(shown.size(), std::size(kPalettes));
    struct Case {
        const char* name;
        std::function<bool()> open;
    };
    const Case cases[] = {
        {"a report editor", [&] { return OpenReportEditor(*doc, *report, m_app->m_viewTemplate) != FALSE; }},
        {"a new symbol library",
         [&] {
             Command(ID_FILE_NEW_SYMLIB);
             return DrawingView() == nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.open());
        Idle();
        for (HWND h : shown) EXPECT_FALSE(::IsWindowVisible(h)) << std::hex << h;
        // Back to the drawing, as Ctrl+F6 or the Window menu goes there.
        view->GetParentFrame()->ActivateFrame();
        Idle();
        ASSERT_EQ(DrawingView(), view);
        for (HWND h : shown) EXPECT_TRUE(SeenAboveTheFrame(h)) << std::hex << h;
        ExpectOwnedWindowsAbove("back in the drawing");
    }
    // Shown on purpose over the other window, they stay.
    Command(ID_FILE_NEW_SYMLIB);
    Idle();
    Command(ID_VIEW_ALL_PALETTES);
    Idle();
    for (HWND h : shown) EXPECT_TRUE(::IsWindowVisible(h)) << std::hex << h;
}

// A symbol palette places symbols in drawings: over a report editor it hides with the other
// palettes, rather than covering the report's first columns, and comes back in the drawing.
TEST_F(OwnedWindowsTest, ASymbolPaletteHidesWithThePalettesOverAReport) {
    const HWND hSymbols = OpenSymbolLibraryPalette();
    CKestraneView* view = DrawingView();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(hSymbols, nullptr);
    ASSERT_TRUE(::IsWindowVisible(hSymbols));
    CKestraneDoc* doc = view->GetDocument();
    CVxReport* report = doc->NewReport("Doors");
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(OpenReportEditor(*doc, *report, m_app->m_viewTemplate));
    Idle();
    EXPECT_FALSE(::IsWindowVisible(hSymbols));
    EXPECT_FALSE(::IsWindowVisible(PaletteWindow(CMainFrame::palTool)));
    view->GetParentFrame()->ActivateFrame();
    Idle();
    ASSERT_EQ(DrawingView(), view);
    EXPECT_TRUE(SeenAboveTheFrame(hSymbols));
    EXPECT_TRUE(::IsWindowVisible(PaletteWindow(CMainFrame::palTool)));
}

// A message box is modal to the window the user works in, never to a floating palette, takes the
// focus and closes with Enter.
TEST_F(OwnedWindowsTest, AMessageBoxIsModalToTheFrameEvenAfterAPaletteWasActive) {
    Settle();
    const HWND hPalette = PaletteWindow(CMainFrame::palAttribute);
    ASSERT_NE(hPalette, nullptr);
    struct Step {
        const char* name;
        HWND active;
    };
    const Step steps[] = {{"the palette active", hPalette}, {"the frame active", Frame()->m_hWnd}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ::SetActiveWindow(step.active);
        Settle();
        static HWND frame = nullptr;
        static bool looked = false;
        frame = Frame()->m_hWnd;
        looked = false;
        struct Look {
            static void CALLBACK AtTheBox(HWND, UINT, UINT_PTR id, DWORD) {
                ::KillTimer(nullptr, id);
                const HWND hBox = ::GetActiveWindow();
                char cls[32] = {};
                ::GetClassNameA(hBox, cls, sizeof cls);
                EXPECT_STREQ(cls, "#32770");
                EXPECT_EQ(::GetWindow(hBox, GW_OWNER), frame);
                EXPECT_FALSE(::IsWindowEnabled(frame));
                const HWND hFocus = ::GetFocus();
                EXPECT_TRUE(hFocus != nullptr && ::GetAncestor(hFocus, GA_ROOT) == hBox);
                looked = true;
                // Enter, where the keyboard is.
                ::PostMessageA(hFocus != nullptr ? hFocus : hBox, WM_KEYDOWN, VK_RETURN, 0);
            }
        };
        ::SetTimer(nullptr, 0, 300, &Look::AtTheBox);
        // The program's own message box, as a drawing shows its messages.
        const int answer = m_app->CWinApp::DoMessageBox("The shapes would leave the drawing.", MB_OK, 0);
        EXPECT_TRUE(looked);
        EXPECT_EQ(answer, IDOK);
        EXPECT_TRUE(::IsWindowEnabled(Frame()->m_hWnd));
    }
}

// While a message box or a modal dialog is up, a click on a palette (the pointer's press and
// release, as the display sends them) leaves the modal window active with the keyboard, and the
// palette takes no activation: Enter answers the box. Afterwards the palettes work again.
TEST_F(OwnedWindowsTest, AClickOnAPaletteLeavesTheModalWindowActiveAndEnterAnswersIt) {
    Command(ID_VIEW_ALL_PALETTES);
    Settle();
    static std::vector<HWND> palettes;
    static bool looked = false;
    static HWND modal = nullptr;
    static UINT_PTR closer = 0;
    palettes = ShownPalettes();
    ASSERT_EQ(palettes.size(), std::size(kPalettes));
    struct Look {
        static void Press(DWORD flags, WORD key) {
            INPUT input{};
            input.type = key != 0 ? INPUT_KEYBOARD : INPUT_MOUSE;
            if (key != 0) {
                input.ki.wVk = key;
                input.ki.dwFlags = flags;
            } else {
                input.mi.dwFlags = flags;
            }
            ::SendInput(1, &input, sizeof(input));
        }
        static void CALLBACK AtTheModalWindow(HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            const HWND hModal = ::GetActiveWindow();
            modal = hModal;
            for (HWND hPalette : palettes) {
                CRect r;
                ::GetWindowRect(hPalette, &r);
                // On its caption (a button there might open a menu, whose loop would keep the
                // click's answer waiting).
                ::SetCursorPos(r.left + 12, r.top + ::GetSystemMetrics(SM_CYFRAME) + 3);
                Press(MOUSEEVENTF_LEFTDOWN, 0);
                Press(MOUSEEVENTF_LEFTUP, 0);
                Settle();
                EXPECT_EQ(::GetActiveWindow(), hModal) << std::hex << hPalette;
                const HWND hFocus = ::GetFocus();
                EXPECT_TRUE(hFocus != nullptr && ::GetAncestor(hFocus, GA_ROOT) == hModal) << std::hex << hPalette;
            }
            looked = true;
            // Enter, on the keyboard.
            Press(0, VK_RETURN);
            Press(KEYEVENTF_KEYUP, VK_RETURN);
            // Should Enter go astray, the window is closed another way, so that the test ends.
            closer = ::SetTimer(nullptr, 0, 3000, &Look::Close);
        }
        static void CALLBACK Close(HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            if (::IsWindow(modal)) ::PostMessageA(modal, WM_COMMAND, IDCANCEL, 0);
        }
    };
    struct Case {
        const char* name;
        std::function<int()> run;
        int answer;  // what Enter answers
    };
    const Case cases[] = {
        {"a message box",
         [&] { return m_app->CWinApp::DoMessageBox("Cannot resize shape beyond the document boundaries.", MB_OK, 0); },
         IDOK},
        {"a modal dialog",
         [&] {
             CDialog linear(IDD_LINEAR_DUPLICATION, Frame());
             return static_cast<int>(linear.DoModal());
         },
         IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        looked = false;
        modal = nullptr;
        ::SetTimer(nullptr, 0, 300, &Look::AtTheModalWindow);
        EXPECT_EQ(c.run(), c.answer);
        if (closer != 0) ::KillTimer(nullptr, closer);
        closer = 0;
        EXPECT_TRUE(looked);
        Settle();
        for (HWND h : palettes) EXPECT_TRUE(::IsWindowEnabled(h)) << std::hex << h;
    }
    palettes.clear();
}

// A library replaced by its palette: the drawing is active again and its palettes come back, below
// the symbol palette that opened meanwhile rather than over its list.
// A click on a palette's button leaves the keyboard in the drawing, so that the arrow keys go on
// moving the selection; a click in a palette's number field gives that field the keyboard.
TEST_F(OwnedWindowsTest, APaletteButtonLeavesTheKeyboardInTheDrawingAndAFieldTakesIt) {
    Settle();
    CKestraneView* view = DrawingView();
    ASSERT_NE(view, nullptr);
    const auto click = [](HWND hWnd, const CRect& clientRect) {
        SendClickInput(hWnd, clientRect);
        Settle();
    };
    auto* tools = dynamic_cast<CToolBar*>(Frame()->GetPalette(CMainFrame::palTool));
    ASSERT_NE(tools, nullptr);
    ASSERT_TRUE(tools->IsFloating());
    ::SetActiveWindow(Frame()->m_hWnd);
    view->SetFocus();
    Settle();
    CRect arrow;
    tools->GetItemRect(0, &arrow);
    click(tools->m_hWnd, arrow);
    EXPECT_EQ(::GetActiveWindow(), Frame()->m_hWnd);
    EXPECT_EQ(::GetFocus(), view->m_hWnd);

    CControlBar* attributes = Frame()->GetPalette(CMainFrame::palAttribute);
    ASSERT_NE(attributes, nullptr);
    CWnd* field = attributes->GetDlgItem(IDC_PEN_OPACITY_FIELD);
    ASSERT_NE(field, nullptr);
    CRect fieldRect;
    field->GetClientRect(&fieldRect);
    click(field->m_hWnd, fieldRect);
    EXPECT_EQ(::GetFocus(), field->m_hWnd);
    EXPECT_EQ(::GetActiveWindow(), PaletteWindow(CMainFrame::palAttribute));
    ::SetActiveWindow(Frame()->m_hWnd);
    view->SetFocus();
}

// A window manager does not pass a click to the palette's controls first: it asks the palette's
// frame, as if its caption were clicked, whether it takes the activation, wherever the user
// clicked in it (and when it first shows). The frame takes it only over a field that takes typing.
TEST_F(OwnedWindowsTest, APaletteFrameAskedAsAWindowManagerAsksTakesTheActivationOnlyOverAField) {
    Settle();
    auto* tools = dynamic_cast<CToolBar*>(Frame()->GetPalette(CMainFrame::palTool));
    ASSERT_NE(tools, nullptr);
    CControlBar* attributes = Frame()->GetPalette(CMainFrame::palAttribute);
    ASSERT_NE(attributes, nullptr);
    CWnd* field = attributes->GetDlgItem(IDC_PEN_OPACITY_FIELD);
    ASSERT_NE(field, nullptr);
    CRect arrow;
    tools->GetItemRect(0, &arrow);
    tools->ClientToScreen(&arrow);
    CRect fieldRect;
    field->GetWindowRect(&fieldRect);
    struct Case {
        const char* name;
        HWND frame;
        CPoint pointer;
        bool activates;
    };
    const Case cases[] = {
        {"the arrow tool's button", PaletteWindow(CMainFrame::palTool), arrow.CenterPoint(), false},
        {"the attribute palette's opacity field", PaletteWindow(CMainFrame::palAttribute), fieldRect.CenterPoint(), true},
        {"off the attribute palette", PaletteWindow(CMainFrame::palAttribute), CPoint(2, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::SetCursorPos(c.pointer.x, c.pointer.y);
        const LRESULT answer = ::SendMessageA(c.frame, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(c.frame),
                                              MAKELPARAM(HTCAPTION, WM_LBUTTONDOWN));
        EXPECT_EQ(answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT, c.activates) << answer;
    }
}

TEST_F(OwnedWindowsTest, TheSymbolPaletteStaysAboveThePalettesThatComeBack) {
    Command(ID_VIEW_ALL_PALETTES);
    Idle();
    const HWND hSymbols = OpenSymbolLibraryPalette();
    ASSERT_NE(DrawingView(), nullptr);
    ASSERT_NE(hSymbols, nullptr);
    const std::vector<HWND> shown = ShownPalettes();
    ASSERT_EQ(shown.size(), std::size(kPalettes));
    Settle();
    ExpectOwnedWindowsAbove("after the library became its palette");
    for (HWND h : shown) {
        bool above = false;
        for (HWND p = ::GetWindow(h, GW_HWNDPREV); p != nullptr && !above; p = ::GetWindow(p, GW_HWNDPREV))
            above = p == hSymbols;
        EXPECT_TRUE(above) << std::hex << h;
        if (m_screen.IsReadable(hSymbols)) {
            EXPECT_TRUE(m_screen.IsAbove(hSymbols, h)) << std::hex << h;
        }
    }
}

// The focus comes into the frame while a window of the program's own stands in the topmost band
// (a menu opened by the same click, a palette button's tool tip): raised below it, the palettes
// would not come up on screen, so the restack waits until it is gone.
TEST_F(OwnedWindowsTest, PalettesComeAboveOnceAMenuOrATipAtTheTopIsGone) {
    Settle();
    CKestraneView* view = DrawingView();
    ASSERT_NE(view, nullptr);
    ::SetActiveWindow(PaletteWindow(CMainFrame::palAttribute));
    Settle();
    // As a menu's window: topmost, shown without activation, of this thread.
    const HWND hTop = ::CreateWindowExA(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_BORDER, 400, 300,
                                        120, 80, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hTop, nullptr);
    ::SetActiveWindow(Frame()->m_hWnd);
    view->SetFocus();
    ::SetWindowPos(hTop, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Settle();
    ::DestroyWindow(hTop);
    ExpectOwnedWindowsAbove("after a window at the top went");
}

}  // namespace
