// Data > Find/Replace in the program's main window: enabled while a drawing window is active,
// it opens the one modeless dialog on the active drawing view, and closing destroys the window
// until the next command.
#include "app/MainFrame.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/FindReplaceDlg.h"
#include "view/KestraneView.h"

namespace {

class FindReplaceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        TestKestraneApp::DeleteProfiles();
        m_app = std::make_unique<TestKestraneApp>();
        m_app->m_lpCmdLine = const_cast<LPSTR>("");
        ASSERT_TRUE(m_app->InitInstance());
    }
    void TearDown() override {
        if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr) m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        m_app->ExitInstance();
        m_app.reset();
        DrainThreadMessages();
        TestKestraneApp::DeleteProfiles();
    }
    CMainFrame* Frame() const { return static_cast<CMainFrame*>(m_app->m_pMainWnd); }
    bool FindReplaceEnabled() {
        struct Probe : CCmdUI {
            bool enabled = false;
            void Enable(BOOL on) override { enabled = on != FALSE; }
        } probe;
        probe.m_nID = ID_EDIT_FIND_REPLACE;
        probe.DoUpdate(Frame(), TRUE);
        return probe.enabled;
    }

    std::unique_ptr<TestKestraneApp> m_app;
};

TEST_F(FindReplaceWindowTest, OpensOnTheActiveDrawingAndClosesUntilTheNextCommand) {
    ASSERT_NE(Frame(), nullptr);
    CFrameWnd* child = Frame()->GetActiveFrame();
    auto* view = child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(FindReplaceEnabled());
    EXPECT_EQ(Frame()->GetActiveFindView(), static_cast<IFindReplaceView*>(view));
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    CFindReplaceDlg& dlg = Frame()->m_findReplaceDlg;
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Frame()->m_pFindReplaceDlg, static_cast<CDialog*>(&dlg));
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(FindReplaceWindowTest, ClosingTheDrawingLeavesTheDialogWithoutAView) {
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    CFindReplaceDlg& dlg = Frame()->m_findReplaceDlg;
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    dlg.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_NE(dlg.GetView(), nullptr);
    CFrameWnd* child = Frame()->GetActiveFrame();
    ASSERT_NE(child, nullptr);
    child->SendMessage(WM_CLOSE);
    DrainThreadMessages();
    EXPECT_EQ(dlg.GetView(), nullptr);
    EXPECT_FALSE(FindReplaceEnabled());
}

}  // namespace
