// Trim Setup starts from the context's mode and writes the choice back on OK only.
#include "ui/TrimSetupDlg.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "shapes/TrimContext.h"
#include "ui/testing/DialogAnswerer.h"

namespace {

TEST(TrimSetupDlg, StartsFromTheContextAndWritesBackOnOkOnly) {
    TestWinApp app;
    // Both passes take the same steps and differ only in the closing button.
    for (const UINT button : {static_cast<UINT>(IDCANCEL), static_cast<UINT>(IDOK)}) {
        SCOPED_TRACE(button == IDOK ? "OK" : "Cancel");
        CTrimContext context;
        // Manual is index 1, so a dialog that ignored the context and kept its default 0 would be
        // noticed.
        context.m_mode = CTrimContext::kManualTrim;
        bool manualShown = false;
        char caption[64] = {};
        DialogAnswerer answerer([&](HWND dlg) {
            // This runs inside DoModal, as the dialog is activated, and reads the state before the
            // choice is moved to automatic.
            manualShown = ::IsDlgButtonChecked(dlg, IDC_TRIM_MANUAL) == BST_CHECKED;
            ::GetWindowTextA(dlg, caption, sizeof caption);
            ::CheckRadioButton(dlg, IDC_TRIM_AUTOMATIC, IDC_TRIM_MANUAL, IDC_TRIM_AUTOMATIC);
            ::PostMessageA(dlg, WM_COMMAND, button, 0);
        });
        CTrimSetupDlg dlg(context);
        EXPECT_EQ(dlg.DoModal(), static_cast<INT_PTR>(button));
        EXPECT_TRUE(manualShown);
        EXPECT_STREQ(caption, "Trim Setup");
        // Automatic was chosen in both passes, so a context still on manual shows that Cancel
        // discarded the choice.
        EXPECT_EQ(context.m_mode, button == IDOK ? CTrimContext::kAutomaticTrim : CTrimContext::kManualTrim);
    }
}

}  // namespace
