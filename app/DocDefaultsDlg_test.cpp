// The New Document Defaults dialog enables OK only when confirming would save something.
#include "app/DocDefaultsDlg.h"
#include "app/testing/TestKestraneApp.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <vector>

namespace {

// Clicks boxes as the user would and records whether OK is enabled after each click.
class ClickingDocDefaultsDlg : public CDocDefaultsDlg {
public:
    explicit ClickingDocDefaultsDlg(std::vector<int> clicks) : m_clicks(std::move(clicks)) {}
    // The clicks run here, before the modal loop starts, so no queued input comes between them.
    BOOL OnInitDialog() override {
        CDocDefaultsDlg::OnInitDialog();
        okEnabled.push_back(OkEnabled());
        for (int id : m_clicks) {
            CheckDlgButton(id, IsDlgButtonChecked(id) ? BST_UNCHECKED : BST_CHECKED);
            // CheckDlgButton sends no notification, so the click is sent by hand. SendMessage
            // returns after the handler has run, and OK can be read at once.
            SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(id)->m_hWnd));
            okEnabled.push_back(OkEnabled());
        }
        // Posted, so that the cancel waits for the modal loop.
        PostMessage(WM_COMMAND, IDCANCEL);
        return TRUE;
    }
    bool OkEnabled() { return GetDlgItem(IDOK)->IsWindowEnabled() != FALSE; }
    std::vector<bool> okEnabled;

private:
    std::vector<int> m_clicks;
};

TEST(DocDefaultsDlg, ACategoryTickedEnablesOkUntilItIsClearedAgain) {
    TestKestraneApp app;
    ClickingDocDefaultsDlg dlg({IDC_DOCDEF_LINE_SETTINGS, IDC_DOCDEF_SNAP_TO_OBJECT, IDC_DOCDEF_LINE_SETTINGS,
                                IDC_DOCDEF_SNAP_TO_OBJECT});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The first entry is the state before any click, so four clicks give five entries. After the
    // third, Snap alone keeps OK enabled.
    EXPECT_EQ(dlg.okEnabled, (std::vector<bool>{false, true, true, true, false}));
    DrainThreadMessages();
}

TEST(DocDefaultsDlg, ADisplaySwitchEnablesOkForGood) {
    TestKestraneApp app;
    ClickingDocDefaultsDlg dlg({IDC_DOCDEF_HIDE_GRID, IDC_DOCDEF_HIDE_GRID, IDC_DOCDEF_FIELD_NAMES,
                                IDC_DOCDEF_FIELD_NAMES});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The second click clears Hide Grid again, yet OK stays enabled through m_bChanged.
    EXPECT_EQ(dlg.okEnabled, (std::vector<bool>{false, true, true, true, true}));
    EXPECT_EQ(dlg.m_bChanged, 1);
    DrainThreadMessages();
}

}  // namespace
