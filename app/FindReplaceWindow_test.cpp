// Data > Find/Replace in the program's main window: enabled while a drawing window is active,
// it opens the one modeless dialog on the active drawing view, and closing destroys the window
// until the next command.
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/FindReplaceDlg.h"
#include "view/KestraneView.h"

namespace {

// Runs the tests against the main frame that RunningAppTest supplies, and can ask whether
// Find/Replace is enabled without opening a menu.
class FindReplaceWindowTest : public RunningAppTest {
protected:
    bool FindReplaceEnabled() {
        // The probe has no menu behind it, so Enable just records the answer. It must set
        // m_bEnableChanged as well: DoUpdate would otherwise take the command as undecided and
        // call Enable again merely because a handler exists. The TRUE passed to DoUpdate makes a
        // command without a handler count as disabled.
        struct Probe : CCmdUI {
            bool enabled = false;
            void Enable(BOOL on) override {
                enabled = on != FALSE;
                m_bEnableChanged = TRUE;
            }
        } probe;
        probe.m_nID = ID_EDIT_FIND_REPLACE;
        probe.DoUpdate(Frame(), TRUE);
        return probe.enabled;
    }

};

TEST_F(FindReplaceWindowTest, OpensOnTheActiveDrawingAndClosesUntilTheNextCommand) {
    ASSERT_NE(Frame(), nullptr);
    CFrameWnd* child = Frame()->GetActiveFrame();
    auto* view = child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(FindReplaceEnabled());
    EXPECT_EQ(Frame()->GetActiveFindView(), &view->GetFindTarget());
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    CFindReplaceDlg& dlg = Frame()->m_findReplaceDlg;
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_EQ(Frame()->m_pFindReplaceDlg, static_cast<CDialog*>(&dlg));
    // The dialog object is a member of the frame, so the reference outlives the window and the
    // next command can create a window for the same object.
    dlg.SendMessage(WM_CLOSE);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    EXPECT_NE(dlg.GetSafeHwnd(), nullptr);
}

TEST_F(FindReplaceWindowTest, ClosingTheDrawingLeavesTheDialogWithoutAView) {
    Frame()->SendMessage(WM_COMMAND, ID_EDIT_FIND_REPLACE);
    CFindReplaceDlg& dlg = Frame()->m_findReplaceDlg;
    ASSERT_NE(dlg.GetSafeHwnd(), nullptr);
    // The activation is sent by hand, so the test does not depend on the desktop giving the dialog
    // the focus.
    dlg.SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_NE(dlg.GetView(), nullptr);
    CFrameWnd* child = Frame()->GetActiveFrame();
    ASSERT_NE(child, nullptr);
    child->SendMessage(WM_CLOSE);
    // Messages still queued after the close are handled before the checks look at the dialog and
    // the command.
    DrainThreadMessages();
    EXPECT_EQ(dlg.GetView(), nullptr);
    EXPECT_FALSE(FindReplaceEnabled());
}

}  // namespace
