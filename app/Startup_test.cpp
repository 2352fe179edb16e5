// Start-up and shut-down of the whole program inside the test process: the main frame, the first
// drawing, the start-up preference, the stored window placement and the single-instance rule.
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "document/RenamePrompt.h"
#include "resources/resource.h"
#include "resources/shell_resource.h"
#include "document/AppServices.h"
#include "reports/CloneUnitsQuestion.h"
#include "ui/testing/DialogAnswerer.h"

#include <afxpriv.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Writes profile values where start-up reads them (under the maker's key).
void WriteStartupProfile(const std::function<void(CWinApp&)>& write) {
    TestWinApp writer(nullptr);
    writer.SetRegistryKey("Quorvane");
    write(writer);
}

std::vector<CString> DrawingTitles(CKestraneApp& app) {
    std::vector<CString> titles;
    POSITION pos = app.m_pDrawingTemplate->GetFirstDocPosition();
    while (pos != nullptr) titles.push_back(app.m_pDrawingTemplate->GetNextDoc(pos)->GetTitle());
    return titles;
}

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { TestKestraneApp::DeleteProfiles(); }
    void TearDown() override {
        DrainThreadMessages();
        TestKestraneApp::DeleteProfiles();
    }

    // Ends a started program as closing its main window does.
    static void Close(CKestraneApp& app) {
        if (app.m_pMainWnd != nullptr && app.m_pMainWnd->m_hWnd != nullptr) app.m_pMainWnd->SendMessage(WM_CLOSE);
        app.ExitInstance();
        DrainThreadMessages();
    }
    // Closes the program also when an assertion ends the test early.
    struct Closer {
        CKestraneApp& app;
        ~Closer() { Close(app); }
    };
};

TEST_F(StartupTest, StartsWithItsFrameAndANewDrawing) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    Closer closer{app};
    EXPECT_EQ(app.m_messages, std::vector<std::string>{});
    CWnd* pMain = app.m_pMainWnd;
    ASSERT_NE(pMain, nullptr);
    char className[64] = {};
    ::GetClassNameA(pMain->m_hWnd, className, sizeof(className));
    EXPECT_STREQ(className, kMainFrameClassName);
    EXPECT_NE(app.m_nClipboardFormat, 0u);
    EXPECT_EQ(app.m_nClipboardFormat, ::RegisterClipboardFormatA("Kestrane Shape List"));
    EXPECT_EQ(app.m_imageList13.GetImageCount(), 4);
    EXPECT_EQ(app.m_imageList7.GetImageCount(), 4);

    auto* pFrame = static_cast<CMainFrame*>(pMain);
    EXPECT_TRUE(IsWindowShown(&pFrame->m_wndStatusBar));
    EXPECT_EQ(pFrame->m_wndStatusBar.GetDlgCtrlID(), 0xE801);
    // The status bar says the program is ready from the start.
    DrainThreadMessages();
    EXPECT_STREQ(pFrame->m_wndStatusBar.GetPaneText(0).GetString(), "Ready");
    EXPECT_EQ(pFrame->m_wndToolBar.GetDlgCtrlID(), 0xE800);
    EXPECT_EQ(pFrame->m_wndToolBar.SendMessage(TB_BUTTONCOUNT), 25);
    EXPECT_EQ(pFrame->m_wndToolBar.GetItemID(0), static_cast<UINT>(ID_FILE_OPEN));
    EXPECT_EQ(pFrame->m_wndToolBar.GetItemID(24), 0u);
    // The status bar sits below the drawing windows' area, not under it.
    CRect status;
    CRect client;
    pFrame->m_wndStatusBar.GetWindowRect(&status);
    ::GetWindowRect(pFrame->m_hWndMDIClient, &client);
    EXPECT_LE(client.bottom, status.top);

    std::vector<CString> titles = DrawingTitles(app);
    ASSERT_EQ(titles.size(), 1u);
    int first = 0;
    ASSERT_EQ(std::sscanf(titles[0].GetString(), "Untitled-%d", &first), 1);
    app.OnFileNewDrawing();
    titles = DrawingTitles(app);
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(std::string(titles[1].GetString()), "Untitled-" + std::to_string(first + 1));
}

TEST_F(StartupTest, TheShellServicesLiveAsLongAsTheProgram) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    {
        Closer closer{app};
        EXPECT_NE(CAppServices::Installed(), nullptr);
        EXPECT_NE(CRenamePrompt::Installed(), nullptr);
        EXPECT_NE(CCloneUnitsQuestion::Installed(), nullptr);
    }
    EXPECT_EQ(CAppServices::Installed(), nullptr);
    EXPECT_EQ(CRenamePrompt::Installed(), nullptr);
    EXPECT_EQ(CCloneUnitsQuestion::Installed(), nullptr);
}

TEST_F(StartupTest, TheMoreWindowsCommandListsTheDrawingWindows) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    Closer closer{app};
    app.OnFileNewDrawing();
    ASSERT_EQ(DrawingTitles(app).size(), 2u);
    int lines = -1;
    DialogAnswerer answerer([&lines](HWND hDlg) {
        lines = static_cast<int>(::SendDlgItemMessageA(hDlg, IDC_WINDOW_LIST, LB_GETCOUNT, 0, 0));
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    app.m_pMainWnd->SendMessage(WM_COMMAND, AFX_IDM_WINDOW_MORE, 0);
    EXPECT_EQ(answerer.m_shown, 1);
    EXPECT_EQ(lines, 2);
}

// Refuses the creation of status bars while it lives: the main frame's creation then fails
// from inside, after its window exists.
class StatusBarRefusal {
public:
    StatusBarRefusal() { m_hook = ::SetWindowsHookExA(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId()); }
    ~StatusBarRefusal() { ::UnhookWindowsHookEx(m_hook); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HCBT_CREATEWND) {
            char className[64] = {};
            ::GetClassNameA(reinterpret_cast<HWND>(wParam), className, sizeof(className));
            if (std::strcmp(className, STATUSCLASSNAMEA) == 0) return 1;
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hook;
};

TEST_F(StartupTest, AFrameFailingItsCreationEndsStartUpWithoutASecondDelete) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    {
        StatusBarRefusal refusal;
        EXPECT_FALSE(app.InitInstance());
    }
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_EQ(app.m_messages, std::vector<std::string>{});
    app.ExitInstance();
    DrainThreadMessages();
}

// The palettes are made once the main frame shows and a hidden one when first asked for; making
// one leaves the frame active (a palette that took the activation left the frame below it on the
// display at the next click into the frame).
TEST_F(StartupTest, MakingThePalettesLeavesTheMainFrameActive) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    Closer closer{app};
    auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
    ASSERT_NE(pFrame->GetPalette(CMainFrame::palAttribute), nullptr);
    EXPECT_EQ(::GetActiveWindow(), pFrame->m_hWnd);
    ASSERT_EQ(pFrame->GetPalette(CMainFrame::palDimension), nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_VIEW_DIM_PALETTE);
    ASSERT_NE(pFrame->GetPalette(CMainFrame::palDimension), nullptr);
    EXPECT_EQ(::GetActiveWindow(), pFrame->m_hWnd);
}

// The tool and attribute palettes float in frames owned by the main frame, so that they stay above
// it; going inactive hides them and coming back shows them again, however many times the program
// was told it went inactive in between.
TEST_F(StartupTest, PalettesStayAboveTheFrameAndComeBackAfterEveryDeactivation) {
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    Closer closer{app};
    auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
    const CMainFrame::Palette shown[] = {CMainFrame::palTool, CMainFrame::palAttribute};
    for (CMainFrame::Palette p : shown) {
        CControlBar* pBar = pFrame->GetPalette(p);
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->IsFloating());
        EXPECT_TRUE(IsWindowShown(pBar->GetDockingFrame()));
        EXPECT_EQ(::GetWindow(pBar->GetDockingFrame()->m_hWnd, GW_OWNER), pFrame->m_hWnd);
    }
    // Above the frame in the window order, also after the frame is brought to the top again.
    auto above = [&](CMainFrame::Palette p) {
        const HWND hPalette = pFrame->GetPalette(p)->GetDockingFrame()->m_hWnd;
        for (HWND h = ::GetWindow(pFrame->m_hWnd, GW_HWNDPREV); h != nullptr; h = ::GetWindow(h, GW_HWNDPREV))
            if (h == hPalette) return true;
        return false;
    };
    DrainThreadMessages();
    for (CMainFrame::Palette p : shown) EXPECT_TRUE(above(p)) << "at start";
    ::SetWindowPos(pFrame->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The palettes come up again a moment later, still shown.
    for (int i = 0; i < 30; ++i) {
        DrainThreadMessages();
        ::Sleep(10);
    }
    for (CMainFrame::Palette p : shown) {
        EXPECT_TRUE(above(p)) << "after the frame was raised";
        EXPECT_TRUE(IsWindowShown(pFrame->GetPalette(p)->GetDockingFrame()));
    }
    struct Step { const char* name; std::vector<BOOL> reports; bool visible; };
    const Step kSteps[] = {
        {"inactive", {FALSE}, false},
        {"inactive, active", {FALSE, TRUE}, true},
        {"inactive twice, active", {FALSE, FALSE, TRUE}, true},
        {"active twice", {TRUE, TRUE}, true},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        for (BOOL active : step.reports) pFrame->SendMessage(WM_ACTIVATEAPP, active, 0);
        for (CMainFrame::Palette p : shown)
            EXPECT_EQ(IsWindowShown(pFrame->GetPalette(p)->GetDockingFrame()), step.visible);
        pFrame->SendMessage(WM_ACTIVATEAPP, TRUE, 0);
    }
}

// The palettes shown at Exit come back at the next start once "Save display state" is ticked in
// Application Defaults: from the display bits, or with "Save locations" too from the whole bar
// state, where they stood; also when the program was inactive at Exit, which hides the palettes
// for the moment. Without it only the tool and attribute palettes come back.
TEST_F(StartupTest, PalettesShownAtExitComeBackWhenTheDisplayStateIsSaved) {
    struct Case {
        const char* name;
        bool saveDisplay;
        bool saveLocations;
        bool inactiveAtExit;
    };
    const Case cases[] = {
        {"display state", true, false, false},
        {"display state and locations", true, true, false},
        {"display state, inactive at Exit", true, false, true},
        {"display state and locations, inactive at Exit", true, true, true},
        {"neither", false, false, false},
        {"locations only", false, true, false},
    };
    const CPoint dimensionAt(300, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestKestraneApp::DeleteProfiles();
        {
            TestKestraneApp app;
            app.m_lpCmdLine = const_cast<LPSTR>("");
            ASSERT_TRUE(app.InitInstance());
            Closer closer{app};
            auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
            // Without a drawing window the command opens Application Defaults.
            app.CloseAllDocuments(FALSE);
            DialogAnswerer answerer([&c](HWND hDlg) {
                ::CheckDlgButton(hDlg, IDC_APPDEF_SAVE_DISPLAY, c.saveDisplay ? BST_CHECKED : BST_UNCHECKED);
                ::CheckDlgButton(hDlg, IDC_APPDEF_SAVE_LOCATIONS, c.saveLocations ? BST_CHECKED : BST_UNCHECKED);
                ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
            });
            pFrame->SendMessage(WM_COMMAND, ID_SET_DEFAULTS);
            ASSERT_EQ(answerer.m_shown, 1);
            pFrame->SendMessage(WM_COMMAND, ID_VIEW_DIM_PALETTE);
            pFrame->SendMessage(WM_COMMAND, ID_VIEW_ALIGN_PALETTE);
            CControlBar* pDimension = pFrame->GetPalette(CMainFrame::palDimension);
            ASSERT_TRUE(pDimension->IsFloating());
            pDimension->GetDockingFrame()->SetWindowPos(nullptr, dimensionAt.x, dimensionAt.y, 0, 0,
                                                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            DrainThreadMessages();
            if (c.inactiveAtExit) pFrame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
            const HWND hFrame = pFrame->m_hWnd;
            pFrame->SendMessage(WM_COMMAND, ID_APP_EXIT);
            EXPECT_FALSE(::IsWindow(hFrame));
        }
        TestKestraneApp app;
        app.m_lpCmdLine = const_cast<LPSTR>("");
        ASSERT_TRUE(app.InitInstance());
        Closer closer{app};
        auto* pFrame = static_cast<CMainFrame*>(app.m_pMainWnd);
        DrainThreadMessages();
        const bool kShown[CMainFrame::palCount] = {true, true, c.saveDisplay, false, false, c.saveDisplay};
        for (int p = 0; p < CMainFrame::palCount; ++p) {
            // A palette that does not show at start is made later, when asked for; with the
            // locations saved every palette is made, to take its place.
            CControlBar* pBar = pFrame->GetPalette(static_cast<CMainFrame::Palette>(p));
            EXPECT_EQ(pBar != nullptr, kShown[p] || c.saveLocations) << "palette " << p;
            if (pBar == nullptr) continue;
            ASSERT_TRUE(pBar->IsFloating()) << p;
            EXPECT_EQ(IsWindowShown(pBar->GetDockingFrame()), kShown[p]) << "palette " << p;
        }
        pFrame->SendMessage(WM_COMMAND, ID_VIEW_ALL_PALETTES);
        CRect dimension;
        pFrame->GetPalette(CMainFrame::palDimension)->GetDockingFrame()->GetWindowRect(&dimension);
        EXPECT_EQ(dimension.TopLeft() == dimensionAt, c.saveLocations) << dimension.left << "," << dimension.top;
    }
}

TEST_F(StartupTest, WindowAtStartUpTwoOpensNothing) {
    WriteStartupProfile([](CWinApp& w) { w.WriteProfileInt("ApplicationDefaults", "WindowAtStartUp", 2); });
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_nWindowAtStartUp, 2);
    EXPECT_TRUE(DrawingTitles(app).empty());
    EXPECT_TRUE(::IsWindowVisible(app.m_pMainWnd->m_hWnd));
    Close(app);
}

TEST_F(StartupTest, ClosingStoresThePlacementAndTheNextStartRestoresIt) {
    CRect normal;
    {
        TestKestraneApp app;
        app.m_lpCmdLine = const_cast<LPSTR>("");
        ASSERT_TRUE(app.InitInstance());
        app.m_pMainWnd->ShowWindow(SW_RESTORE);
        app.m_pMainWnd->SetWindowPos(nullptr, 40, 30, 700, 520, SWP_NOZORDER | SWP_NOACTIVATE);
        Close(app);
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        TestWinApp reader(nullptr);
        reader.SetRegistryKey("Quorvane");
        ASSERT_TRUE(reader.GetProfileBinary("MainWindow", "Placement", &pData, &nBytes));
        EXPECT_EQ(nBytes, 44u);
        WINDOWPLACEMENT wp{};
        std::memcpy(&wp, pData, sizeof(wp));
        delete[] pData;
        EXPECT_EQ(wp.showCmd, static_cast<UINT>(SW_SHOWNORMAL));
        normal = wp.rcNormalPosition;
        EXPECT_EQ(normal.Width(), 700);
    }
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(app.InitInstance());
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    ASSERT_TRUE(::GetWindowPlacement(app.m_pMainWnd->m_hWnd, &wp));
    EXPECT_EQ(CRect(wp.rcNormalPosition), normal);
    EXPECT_FALSE(::IsZoomed(app.m_pMainWnd->m_hWnd));
    Close(app);
}

TEST_F(StartupTest, MinimisedPlacementIsIgnoredAndTheFrameMaximised) {
    WriteStartupProfile([](CWinApp& w) {
        WINDOWPLACEMENT wp{};
        wp.length = sizeof(wp);
        wp.showCmd = SW_SHOWMINIMIZED;
        wp.rcNormalPosition = {10, 10, 300, 300};
        w.WriteProfileBinary("MainWindow", "Placement", reinterpret_cast<LPBYTE>(&wp), sizeof(wp));
    });
    TestKestraneApp app;
    app.m_lpCmdLine = const_cast<LPSTR>("");
    app.m_nCmdShow = SW_SHOWNORMAL;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(::IsZoomed(app.m_pMainWnd->m_hWnd));
    Close(app);
}

TEST_F(StartupTest, SecondStartRaisesTheFirstAndHandsOverItsFiles) {
    auto first = std::make_unique<TestKestraneApp>();
    first->m_lpCmdLine = const_cast<LPSTR>("");
    ASSERT_TRUE(first->InitInstance());
    const HWND hFirst = first->m_pMainWnd->m_hWnd;
    {
        TestKestraneApp second;
        second.m_lpCmdLine = const_cast<LPSTR>("");
        EXPECT_FALSE(second.InitInstance());
        EXPECT_EQ(second.m_pMainWnd, nullptr);
        second.ExitInstance();
    }
    // The second application object was current while it lived; the first is again.
    AfxGetModuleState()->m_pCurrentWinApp = first.get();

    CStringArray files;
    EXPECT_EQ(RaiseRunningInstance("Kestrane", files), hFirst);
    // The files of the second command line arrive as DDE open commands.
    first->m_bRecordOpens = true;
    files.Add("C:\\drawings\\a.k55");
    files.Add("C:\\drawings\\b c.kd4");
    EXPECT_EQ(SendDdeOpenCommands(hFirst, first->m_pszExeName, files), 2);
    EXPECT_EQ(first->m_opened, (std::vector<std::string>{"C:\\drawings\\a.k55", "C:\\drawings\\b c.kd4"}));
    first->m_bRecordOpens = false;
    Close(*first);
}

TEST_F(StartupTest, AnotherProgramsWindowIsNotRaised) {
    TestWinApp app;
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "Kestrane Viewer", WS_POPUP, 0, 0, 100, 100, nullptr,
                               nullptr));
    CStringArray files;
    EXPECT_EQ(RaiseRunningInstance("Kestrane", files), nullptr);
    other.DestroyWindow();
}

}  // namespace
