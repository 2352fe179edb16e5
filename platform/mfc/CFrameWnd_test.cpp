// Frames and their bars: LoadFrame from resources, docked bars in the layout, floating
// palettes in mini frames, bar state in the profile, idle updates of bar items and the shell's
// DDE commands.
#include <afxwin.h>
#include <afxext.h>

#include "platform/input/KeyState.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace {

const UINT ID_PALETTE_BUTTON = 0x8201;

// A palette of fixed size with one button that stands for a command.
class TestPalette : public CControlBar {
public:
    // The palette enters itself in the frame's bar list, since looking up, saving and loading bars
    // all go through that list.
    BOOL Create(CFrameWnd* pFrame, UINT nID) {
        m_dwStyle = CBRS_ALIGN_TOP;
        RECT rect = {0, 0, 0, 0};
        if (!CWnd::CreateEx(0, nullptr, "Palette", WS_CHILD | WS_VISIBLE, rect, pFrame, nID)) return FALSE;
        m_pDockSite = pFrame;
        pFrame->AddControlBar(this);
        RECT buttonRect = {0, 0, 30, 20};
        // The button is a child of the palette, not of the frame, so its command has to travel up
        // to reach BarFrame::OnButton.
        return m_button.Create("B", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, buttonRect, this, ID_PALETTE_BUTTON);
    }
    // The size is the same for every request, which lets the floating test expect a client area of
    // exactly 80 by 40.
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(80, 40); }
    // Hands the palette's child controls to the update handlers of pTarget; this is how
    // BarFrame::OnUpdateButton comes to enable or disable the button.
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override {
        UpdateDialogControls(pTarget, bDisableIfNoHndler);
    }
    CButton m_button;
};

class BarFrame : public CMDIFrameWnd {
public:
    // Starts false so that the first idle pass has something to change: the button is created
    // enabled.
    bool m_buttonEnabled = false;
    int m_clicks = 0;
    void OnUpdateButton(CCmdUI* pCmdUI) { pCmdUI->Enable(m_buttonEnabled); }
    void OnButton() { ++m_clicks; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(BarFrame, CMDIFrameWnd)
    ON_UPDATE_COMMAND_UI(ID_PALETTE_BUTTON, &BarFrame::OnUpdateButton)
    ON_COMMAND(ID_PALETTE_BUTTON, &BarFrame::OnButton)
END_MESSAGE_MAP()

class FrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is never deleted by the tests: an MFC frame window deletes itself once its
        // window is destroyed.
        m_pFrame = new BarFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->SetWindowPos(nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOMOVE);
        m_pFrame->ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        // A test that destroys the frame itself sets m_pMainWnd to null, and this check then keeps
        // the frame from being destroyed a second time.
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KestraneTests");
    }
    TestWinApp m_app{"FrameApp"};
    BarFrame* m_pFrame = nullptr;
};

TEST_F(FrameFixture, LoadFrameTakesTitleMenuAndAcceleratorsFromTheResource) {
    char title[64] = {};
    m_pFrame->GetWindowText(title, sizeof(title));
    EXPECT_STREQ(title, "Kestrane");
    EXPECT_NE(::GetMenu(m_pFrame->m_hWnd), nullptr);
    EXPECT_NE(m_pFrame->m_hAccelTable, nullptr);
    EXPECT_NE(m_pFrame->m_hWndMDIClient, nullptr);
    // This is the id MFC gives to the pane that fills whatever room the bars leave.
    EXPECT_EQ(::GetDlgCtrlID(m_pFrame->m_hWndMDIClient), AFX_IDW_PANE_FIRST);
}

TEST_F(FrameFixture, DockedBarsTakeTheirShareOfTheClientArea) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_pFrame));
    // The array order gives the pane indexes: the separator is pane 0, CAPS 1, NUM 2 and SCRL 3,
    // hence the 2 expected for NUM.
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_TRUE(status.SetIndicators(indicators, 4));
    EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 2);
    EXPECT_STREQ(status.GetPaneText(1).GetString(), "CAP");
    CToolBar toolbar;
    ASSERT_TRUE(toolbar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
    // An id of 0 makes a separator, which counts as an item, so the save button has index 2 and
    // not 1.
    const UINT buttons[] = {ID_FILE_OPEN, 0, ID_FILE_SAVE};
    ASSERT_TRUE(toolbar.SetButtons(buttons, 3));
    EXPECT_EQ(toolbar.GetItemID(2), static_cast<UINT>(ID_FILE_SAVE));
    m_pFrame->RecalcLayout();

    RECT client;
    m_pFrame->GetClientRect(&client);
    RECT bar;
    toolbar.GetWindowRect(&bar);
    // The window rectangles are in screen coordinates; converting them to the frame's client area
    // makes the edges comparable.
    m_pFrame->ScreenToClient(&bar);
    EXPECT_EQ(bar.top, 0);
    RECT statusRect;
    status.GetWindowRect(&statusRect);
    m_pFrame->ScreenToClient(&statusRect);
    EXPECT_EQ(statusRect.bottom, client.bottom);
    RECT mdi;
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &mdi);
    m_pFrame->ScreenToClient(&mdi);
    // Toolbar, MDI client and status bar must meet edge to edge, with no gap or overlap.
    EXPECT_EQ(mdi.top, bar.bottom);
    EXPECT_EQ(mdi.bottom, statusRect.top);

    // Hiding a bar gives its room back.
    m_pFrame->ShowControlBar(&toolbar, FALSE, FALSE);
    ::GetWindowRect(m_pFrame->m_hWndMDIClient, &mdi);
    m_pFrame->ScreenToClient(&mdi);
    EXPECT_EQ(mdi.top, 0);
    // Hiding does not take the bar off the frame's list, so it can still be found by its id.
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &toolbar);

    // Prompts go to the first pane; key indicators show only while their key is toggled on.
    m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_STREQ(status.GetPaneText(0).GetString(), "Ready");
    m_pFrame->SetMessageText("Opens a drawing");
    EXPECT_STREQ(status.GetPaneText(0).GetString(), "Opens a drawing");
    for (bool capsOn : {true, false}) {
        SCOPED_TRACE(capsOn);
        CKeyStateOverride keys(capsOn ? CKeyStateOverride{VK_CAPITAL} : CKeyStateOverride{});
        m_app.OnIdle(0);
        char caps[16] = {};
        // Asks the native control for the text on display. GetPaneText answered "CAP" earlier
        // without any key being toggled, so it could not tell the two states apart.
        status.SendMessage(SB_GETTEXTA, 1, reinterpret_cast<LPARAM>(caps));
        EXPECT_STREQ(caps, capsOn ? "CAP" : "");
    }
    // The bars are locals while the frame lives until TearDown, so their windows are destroyed
    // before the objects go out of scope.
    toolbar.DestroyWindow();
    status.DestroyWindow();
}

TEST_F(FrameFixture, AFlyByToolBarShowsThePromptOfTheButtonUnderTheMouse) {
    CStatusBar status;
    ASSERT_TRUE(status.Create(m_pFrame));
    const UINT indicators[] = {ID_SEPARATOR};
    ASSERT_TRUE(status.SetIndicators(indicators, 1));
    CToolBar toolbar;
    ASSERT_TRUE(toolbar.Create(m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_FLYBY));
    const UINT buttons[] = {ID_FILE_OPEN, 0, ID_FILE_SAVE};
    ASSERT_TRUE(toolbar.SetButtons(buttons, 3));
    m_pFrame->RecalcLayout();
    RECT open;
    toolbar.GetItemRect(0, &open);
    RECT separator;
    toolbar.GetItemRect(1, &separator);
    EXPECT_EQ(toolbar.CommandFromPoint(CPoint(open.left + 2, open.top + 2)), static_cast<UINT>(ID_FILE_OPEN));
    // A separator takes up room but has no command, so a point on it answers 0.
    EXPECT_EQ(toolbar.CommandFromPoint(CPoint(separator.left + 1, separator.top + 2)), 0u);

    CString prompt;
    prompt.LoadString(ID_FILE_OPEN);
    // The string resource holds the prompt and the tooltip text, divided by a newline; the status
    // bar shows the first part. Without a newline the result would be empty, which the next check
    // catches.
    prompt = prompt.Left(prompt.Find('\n'));
    ASSERT_FALSE(prompt.IsEmpty());
    // The messages are sent straight to the toolbar, so the test does not depend on where the real
    // cursor is.
    toolbar.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(open.left + 2, open.top + 2));
    EXPECT_STREQ(status.GetPaneText(0).GetString(), prompt.GetString());
    // Leaving the toolbar brings the idle message back.
    toolbar.SendMessage(WM_MOUSELEAVE);
    EXPECT_STREQ(status.GetPaneText(0).GetString(), "Ready");
    toolbar.DestroyWindow();
    status.DestroyWindow();
}

TEST_F(FrameFixture, FloatingPaletteLivesInAMiniDockFrame) {
    TestPalette palette;
    ASSERT_TRUE(palette.Create(m_pFrame, 0xE880));
    m_pFrame->EnableDocking(CBRS_ALIGN_TOP);
    m_pFrame->FloatControlBar(&palette, CPoint(30, 60), CBRS_ALIGN_TOP);
    ASSERT_TRUE(palette.IsFloating());
    // The palette is the first child of the floating frame's first child.
    CWnd* pDockBar = palette.GetParent();
    ASSERT_NE(pDockBar, nullptr);
    CWnd* pMiniFrame = pDockBar->GetParent();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    EXPECT_EQ(::GetWindow(pMiniFrame->m_hWnd, GW_CHILD), pDockBar->m_hWnd);
    EXPECT_EQ(::GetWindow(pDockBar->m_hWnd, GW_CHILD), palette.m_hWnd);
    // The mini frame is owned by the main frame and is not its child, so it is a top-level window
    // whose position is in screen coordinates.
    EXPECT_EQ(::GetWindow(pMiniFrame->m_hWnd, GW_OWNER), m_pFrame->m_hWnd);
    RECT rect;
    pMiniFrame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 30);
    EXPECT_EQ(rect.top, 60);
    RECT client;
    pMiniFrame->GetClientRect(&client);
    // The client area matches the palette's fixed size, so the layout leaves no border around it.
    EXPECT_EQ(client.right, 80);
    EXPECT_EQ(client.bottom, 40);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());

    m_pFrame->ShowControlBar(&palette, FALSE, FALSE);
    EXPECT_FALSE(pMiniFrame->IsWindowVisible());
    m_pFrame->ShowControlBar(&palette, TRUE, FALSE);
    EXPECT_TRUE(pMiniFrame->IsWindowVisible());
    // Closing the floating frame hides the palette; nothing is destroyed.
    pMiniFrame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(palette.IsVisible());
    EXPECT_TRUE(::IsWindow(pMiniFrame->m_hWnd));
}

TEST_F(FrameFixture, BarStateRoundTripsThroughTheProfile) {
    // Sends the profile to the registry, under the key that TearDown deletes. It must come before
    // the first save.
    m_app.SetRegistryKey("KestraneTests");
    TestPalette shown;
    TestPalette hidden;
    ASSERT_TRUE(shown.Create(m_pFrame, 0xE881));
    ASSERT_TRUE(hidden.Create(m_pFrame, 0xE882));
    m_pFrame->FloatControlBar(&shown, CPoint(40, 70));
    m_pFrame->FloatControlBar(&hidden, CPoint(200, 90));
    m_pFrame->ShowControlBar(&hidden, FALSE, FALSE);
    m_pFrame->SaveBarState("TestState");
    // The hidden palette counts as well, because SaveBarState leaves out bars without a window,
    // not invisible ones.
    EXPECT_EQ(m_app.GetProfileInt("TestState-Summary", "Bars", 0), 2u);

    // Move and swap visibility, then load: the saved state comes back.
    m_pFrame->FloatControlBar(&shown, CPoint(300, 300));
    m_pFrame->ShowControlBar(&shown, FALSE, FALSE);
    m_pFrame->ShowControlBar(&hidden, TRUE, FALSE);
    m_pFrame->LoadBarState("TestState");
    EXPECT_TRUE(shown.IsVisible());
    EXPECT_FALSE(hidden.IsVisible());
    RECT rect;
    // Two steps up from the palette, past the dock bar, is the mini frame whose position was
    // saved.
    shown.GetParent()->GetParent()->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, 40);
    EXPECT_EQ(rect.top, 70);
}

TEST_F(FrameFixture, IdleUpdatesEnableBarButtonsAndClicksReachTheFrame) {
    TestPalette palette;
    ASSERT_TRUE(palette.Create(m_pFrame, 0xE883));
    m_pFrame->FloatControlBar(&palette, CPoint(10, 10));
    m_app.OnIdle(0);
    // The idle pass asked OnUpdateButton, which disabled the button because m_buttonEnabled is
    // still false.
    EXPECT_FALSE(palette.m_button.IsWindowEnabled());
    m_pFrame->m_buttonEnabled = true;
    m_app.OnIdle(0);
    EXPECT_TRUE(palette.m_button.IsWindowEnabled());
    // BM_CLICK makes the button behave as if clicked; its command goes first to the palette and
    // must end up in the frame's handler.
    palette.m_button.SendMessage(BM_CLICK);
    EXPECT_EQ(m_pFrame->m_clicks, 1);
}

// Whether the MDI client still had children when it got WM_DESTROY: it drops its list of them
// there, and a child destroyed after that reads the freed list.
WNDPROC g_clientProc = nullptr;
bool g_clientHadChildrenAtDestroy = false;
// The children are looked up before the message is passed on, because the previous procedure is
// the one that drops the list. Every message is forwarded, so the client works as usual.
LRESULT CALLBACK WatchClientDestroy(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) g_clientHadChildrenAtDestroy = ::GetWindow(hWnd, GW_CHILD) != nullptr;
    return ::CallWindowProcA(g_clientProc, hWnd, message, wParam, lParam);
}

TEST_F(FrameFixture, ClosingTheFrameDestroysItsOpenWindowsBeforeTheirClient) {
    for (const char* title : {"One", "Two"}) {
        auto* child = new CMDIChildWnd;  // deleted by its window
        ASSERT_TRUE(child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault,
                                  m_pFrame));
    }
    // Makes sure the client really has children; without them the final check would prove nothing.
    ASSERT_NE(::GetWindow(m_pFrame->m_hWndMDIClient, GW_CHILD), nullptr);
    // The previous procedure is kept because WatchClientDestroy forwards to it.
    g_clientProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrA(
        m_pFrame->m_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchClientDestroy)));
    // Starting from true makes the test fail if WM_DESTROY never reaches the watcher.
    g_clientHadChildrenAtDestroy = true;
    m_pFrame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    EXPECT_FALSE(g_clientHadChildrenAtDestroy);
}

// The class adds nothing but dynamic creation, which the document template needs to make a
// document from its runtime class.
class DdeDoc : public CDocument {
    DECLARE_DYNCREATE(DdeDoc)
};
IMPLEMENT_DYNCREATE(DdeDoc, CDocument)

class DdeView : public CView {
    DECLARE_DYNCREATE(DdeView)
public:
    // CView declares OnDraw pure virtual, so even a view that draws nothing must override it.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(DdeView, CView)

TEST_F(FrameFixture, ShellOpenCommandOpensTheDocument) {
    CMultiDocTemplate* pTemplate =
        new CMultiDocTemplate(IDR_DRAWINGTYPE, RUNTIME_CLASS(DdeDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(DdeView));
    m_app.AddDocTemplate(pTemplate);
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "kestrane_dde_test.kd4";
    // The file has to exist to be opened. It can stay empty because DdeDoc reads no content of its
    // own.
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
    // The shell's form is a bracketed command with a quoted argument, [open("path")].
    std::string command = "[open(\"" + path + "\")]";
    EXPECT_TRUE(m_app.OnDDECommand(command.data()));
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    // Well formed, but with a command name that is not known; it must be refused.
    std::string unknown = "[frobnicate(\"x\")]";
    EXPECT_FALSE(m_app.OnDDECommand(unknown.data()));
    // The closing quote is missing, so the argument never ends and the command must be refused.
    std::string broken = "[open(\"unterminated)]";
    EXPECT_FALSE(m_app.OnDDECommand(broken.data()));
    m_app.CloseAllDocuments(FALSE);
    ::DeleteFileA(path.c_str());
}

}  // namespace
