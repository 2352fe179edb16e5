// A drawing's reports from the program's Data menu: the report pop-ups the menu preparation
// builds from the drawing's reports, the report windows the application opens for the drawing's
// commands (a preview shown, or printed from a hidden window that never stays) and Print Setup.
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "document/ReportWindows.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "reports/VxReport.h"
#include "resources/report_windows_resource.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"
#include "view/reports/ReportPreFrame.h"
#include "view/reports/ReportPreView.h"

#include <afxres.h>

#include <string>
#include <vector>

namespace report_window_tests {

// Runs each test on the drawing that is active once the program is up; Previews finds report
// windows through that document's view list, so a hidden preview counts as much as a visible one.
class ReportWindowsTest : public RunningAppTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RunningAppTest::SetUp());
        m_doc = GetActiveKestraneDoc();
        ASSERT_NE(m_doc, nullptr);
    }
    // The report previews among the drawing's windows.
    std::vector<CReportPreFrame*> Previews() const {
        std::vector<CReportPreFrame*> found;
        // GetNextView moves pos on, so the loop needs no step of its own. The cast passes over the
        // drawing's other views.
        for (POSITION pos = m_doc->GetFirstViewPosition(); pos != nullptr;) {
            if (auto* view = dynamic_cast<CReportPreView*>(m_doc->GetNextView(pos)))
                found.push_back(static_cast<CReportPreFrame*>(view->GetParentFrame()));
        }
        return found;
    }
    // Finds the File menu by its first command and takes the pop-up seven places to its right, not
    // a fixed position: a maximised MDI child puts its system menu at the front of the bar, so
    // File may be at 0 and Data at 7, or at 1 and 8. Null when no pop-up starts with that command.
    static HMENU DataMenu(HMENU hBar) {
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            HMENU hPopup = ::GetSubMenu(hBar, i);
            if (hPopup != nullptr && ::GetMenuItemID(hPopup, 0) == ID_FILE_NEW_DRAWING) return ::GetSubMenu(hBar, i + 7);
        }
        return nullptr;
    }
    static std::string Text(HMENU hMenu, int position) {
        char text[128] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
        return text;
    }

    CKestraneDoc* m_doc = nullptr;
};

TEST_F(ReportWindowsTest, TheDataMenuListsTheReportsInItsThreePopups) {
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    ASSERT_NE(hBar, nullptr);
    // No menu is really opened here, so the messages Windows would send on opening one are sent by
    // hand.
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    HMENU hData = DataMenu(hBar);
    ASSERT_NE(hData, nullptr);
    EXPECT_EQ(::GetMenuItemID(hData, 5), static_cast<UINT>(ID_REPORT_FORMATS));
    // No report: three disabled items.
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hData), 7);
    // A null submenu shows that the position holds a plain item, not an empty pop-up.
    for (int position : {6, 7, 8}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(::GetSubMenu(hData, position), nullptr);
        EXPECT_NE(::GetMenuState(hData, static_cast<UINT>(position), MF_BYPOSITION) & MF_GRAYED, 0u);
    }
    EXPECT_EQ(Text(hData, 6), "Print Report");

    m_doc->NewReport("Doors");
    m_doc->NewReport("Windows");
    // The bar is prepared again now that two reports exist, and the Data menu is looked up afresh
    // rather than trusting the handle from before.
    Frame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
    hData = DataMenu(hBar);
    const struct {
        int position;
        UINT first;
        const char* title;
    } popups[] = {{6, ID_REPORT_PRINT_FIRST, "Print Report"},
                  {7, ID_REPORT_UPDATE_LINK_FIRST, "Update Report Link"},
                  {8, ID_REPORT_BREAK_LINK_FIRST, "Break Report Link"}};
    // Commands run on from each pop-up's first ID in the order of the reports: "Doors" has first,
    // "Windows" has first + 1.
    for (const auto& p : popups) {
        SCOPED_TRACE(p.title);
        EXPECT_EQ(Text(hData, p.position), p.title);
        HMENU hPopup = ::GetSubMenu(hData, p.position);
        ASSERT_NE(hPopup, nullptr);
        ASSERT_EQ(::GetMenuItemCount(hPopup), 2);
        EXPECT_EQ(::GetMenuItemID(hPopup, 0), p.first);
        EXPECT_EQ(::GetMenuItemID(hPopup, 1), p.first + 1);
        EXPECT_EQ(Text(hPopup, 1), "Windows");
    }
}

TEST_F(ReportWindowsTest, PrintReportToScreenShowsAPreviewOfTheReport) {
    m_doc->NewReport("Doors");
    CReportWindows* windows = CReportWindows::Installed();
    ASSERT_NE(windows, nullptr);
    // OpenReportPreview is given only the document and a flag, so the report to open has to be
    // made the current one beforehand.
    m_doc->SetCurrentReport(m_doc->GetReports().GetAt(0));
    windows->OpenReportPreview(*m_doc, false);
    DrainThreadMessages();
    const std::vector<CReportPreFrame*> previews = Previews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(::IsWindowVisible(previews[0]->m_hWnd));
    EXPECT_EQ(previews[0]->GetPreView()->GetReport(), m_doc->GetReports().GetAt(0));
    EXPECT_EQ(previews[0]->m_hMenuShared, m_app->m_viewTemplate.m_hMenu);
}

TEST_F(ReportWindowsTest, ThePreviewScrollsWithItsFramesBarsAndFileCloseClosesOnlyIt) {
    CVxReport* report = m_doc->NewReport("Doors");
    // Sixty rows make the report taller than the 200-pixel frame set below, so that a line down
    // has somewhere to scroll.
    for (int i = 0; i < 60; ++i) report->AddRow(new CVxReportRow);
    m_doc->SetCurrentReport(report);
    CReportWindows::Installed()->OpenReportPreview(*m_doc, false);
    DrainThreadMessages();
    ASSERT_EQ(Previews().size(), 1u);
    CReportPreFrame* frame = Previews()[0];
    frame->MoveWindow(0, 0, 400, 200);
    DrainThreadMessages();
    CRect client;
    frame->GetClientRect(&client);
    CRect bar;
    frame->m_bars.m_horizontal.GetWindowRect(&bar);
    frame->ScreenToClient(&bar);
    EXPECT_EQ(bar.left, 200);  // beside the three buttons
    CReportPreView* view = frame->GetPreView();
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    // Sent to the frame with the bar's handle in lParam, as a scroll bar control notifies its
    // parent; the view has no bars of its own, so the frame must pass the scroll on and then move
    // its bar to match.
    frame->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(frame->m_bars.m_vertical.m_hWnd));
    EXPECT_GT(view->GetScrollPosition().y, 0);
    EXPECT_EQ(frame->m_bars.m_vertical.GetScrollPos(), view->GetScrollPosition().y);

    // File > Close, as the menu sends it to the active window: the preview goes, the drawing stays.
    DialogAnswerer no([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDNO, 0); });
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    DrainThreadMessages();
    EXPECT_TRUE(Previews().empty());
    // The answerer would say No to a prompt, so the test could not hang on one; a count of zero
    // shows that none came up.
    EXPECT_EQ(no.m_shown, 0);
    EXPECT_EQ(GetActiveKestraneDoc(), m_doc);
}

TEST_F(ReportWindowsTest, PrintReportToAPrinterCancelledLeavesNoWindow) {
    m_doc->NewReport("Doors");
    // Has to exist before the preview is opened, because the dialog is modal and runs inside that
    // call.
    DialogAnswerer cancel([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    m_doc->SetCurrentReport(m_doc->GetReports().GetAt(0));
    CReportWindows::Installed()->OpenReportPreview(*m_doc, true);
    DrainThreadMessages();
    // An empty list means the window is gone, not merely hidden.
    EXPECT_TRUE(Previews().empty());
    EXPECT_GE(cancel.m_shown, 1);
}

TEST_F(ReportWindowsTest, PrintSetupReachesTheApplication) {
    DialogAnswerer cancel([](HWND dlg) { ::PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0); });
    // The command goes to the main frame; a dialog coming up is the proof that it was handled, and
    // cancelling it lets SendMessage return.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_SETUP);
    DrainThreadMessages();
    EXPECT_GE(cancel.m_shown, 1);
}

}  // namespace report_window_tests
