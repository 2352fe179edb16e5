// The program's own answers to the view's questions: each runs its dialog and hands back what the
// user chose, and only that.
#include "view/ViewDialogs.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/ShapeEditQuestions.h"

#include <string>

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

TEST_F(ProgramDialogsTest, ExtendOpensAtAReferenceLineAndMirrorAtTheKeptChoice) {
    bool reference = false;
    bool copyShown = false;
    DialogAnswerer answerer([&](HWND dlg) {
        char title[64] = {};
        ::GetWindowTextA(dlg, title, sizeof title);
        if (std::string(title) == "Extend") reference = ::IsDlgButtonChecked(dlg, IDC_EXTEND_REFERENCE) == BST_CHECKED;
        if (std::string(title) == "Mirror Setup") {
            copyShown = ::IsDlgButtonChecked(dlg, IDC_MIRROR_COPY) == BST_CHECKED;
            ::CheckRadioButton(dlg, IDC_MIRROR_OBJECTS, IDC_MIRROR_COPY, IDC_MIRROR_OBJECTS);
        }
        ::PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    CShapeEditQuestions& questions = CShapeEditQuestions::Standard();
    int option = 0;
    EXPECT_TRUE(questions.AskExtendTarget(nullptr, option));
    EXPECT_TRUE(reference);
    EXPECT_EQ(option, 1);
    bool copy = true;
    EXPECT_TRUE(questions.AskMirrorCopy(nullptr, copy));
    EXPECT_TRUE(copyShown);
    EXPECT_FALSE(copy);
}

}  // namespace
