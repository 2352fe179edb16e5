// The program's own answers to the view's questions: each runs its dialog and hands back what the
// user chose, and only that.
#include "view/ViewDialogs.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"

namespace {

class ProgramDialogsTest : public ::testing::Test {
protected:
    void TearDown() override { DrainThreadMessages(); }
    TestWinApp app;
};

TEST_F(ProgramDialogsTest, ExpandKeepsWhatWasTypedEvenWhenCancelled) {
    DialogAnswerer answerer([](HWND dlg) {
        ::CheckDlgButton(dlg, IDC_CE_LINKED, BST_UNCHECKED);
        ::SetDlgItemTextA(dlg, IDC_CE_X, "-3");
        ::SetDlgItemTextA(dlg, IDC_CE_Y, "2");
        ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
    });
    double x = 1.5, y = 1.5;
    bool linked = true;
    EXPECT_FALSE(CViewDialogs::Current().RunExpandContract(false, x, y, linked, nullptr));
    EXPECT_EQ(answerer.m_shown, 1);
    EXPECT_EQ(x, 1.0);
    EXPECT_EQ(y, 2.0);
    EXPECT_FALSE(linked);
}

}  // namespace
