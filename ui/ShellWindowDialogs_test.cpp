// The rename dialog (and the document's rename prompt done by it) and the window list.
#include "ui/MoreWindowsDlg.h"
#include "ui/RenameDlg.h"

#include "document/KestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/testing/DialogAnswerer.h"

#include <string>
#include <vector>

namespace {

std::string ItemText(HWND dlg, int id) {
    char text[256] = {0};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

// Records the texts the dialog opens with, then types another name and answers OK by itself.
class ReadingRenameDlg : public CRenameDlg {
public:
    using CRenameDlg::CRenameDlg;
    BOOL OnInitDialog() override {
        CRenameDlg::OnInitDialog();
        char caption[64] = {};
        ::GetWindowTextA(m_hWnd, caption, sizeof(caption));
        title = caption;
        message = ItemText(m_hWnd, IDC_RENAME_MESSAGE);
        prompt = ItemText(m_hWnd, IDC_RENAME_PROMPT);
        // Read before the new name is typed, so name keeps the one the dialog opened with, while
        // m_name receives "Walls 2" when OK is handled.
        name = ItemText(m_hWnd, IDC_RENAME_NAME);
        ::SetDlgItemTextA(m_hWnd, IDC_RENAME_NAME, "Walls 2");
        // Waits in the queue until initialisation is over; OK then takes the typed text from the
        // field.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    std::string title, message, prompt, name;
};

TEST(RenameDlg, NamesTheTakenNameAndTheKindOfObject) {
    TestWinApp app;
    ReadingRenameDlg layer("Walls", IDS_KIND_LAYER);
    EXPECT_EQ(layer.DoModal(), IDOK);
    EXPECT_EQ(layer.title, "Rename");
    EXPECT_EQ(layer.message, "The name \"Walls\" belongs to an existing layer. Please rename the layer to be loaded.");
    EXPECT_EQ(layer.prompt, "Layer name:");
    EXPECT_EQ(layer.name, "Walls");
    EXPECT_STREQ(layer.m_name, "Walls 2");

    // The prompt and the message are composed by the constructor, so they can be checked without
    // showing the dialog.
    const CRenameDlg report("Costs", IDS_KIND_REPORT);
    EXPECT_STREQ(report.m_prompt, "Report name:");
    EXPECT_STREQ(report.m_message,
                 "The name \"Costs\" belongs to an existing report. Please rename the report to be loaded.");
    DrainThreadMessages();
}

TEST(RenameDlgPrompt, CancelKeepsTheName) {
    TestWinApp app;
    CRenameDlgPrompt prompt;
    // Types a name before cancelling, so that a prompt which copied the field back regardless
    // would be caught.
    DialogAnswerer answerer([](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, IDC_RENAME_NAME, "other");
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    CString name("Walls");
    EXPECT_FALSE(prompt.AskName(name, IDS_KIND_LAYER));
    EXPECT_STREQ(name, "Walls");
    EXPECT_EQ(answerer.m_shown, 1);
    DrainThreadMessages();
}

TEST(RenameDlgPrompt, ATakenNameKeptAsItIsAsksAgain) {
    TestWinApp app;
    CRenameDlgPrompt prompt;
    // From here on the document asks through this prompt when a new layer's name is taken.
    CRenamePrompt::Install(&prompt);
    CKestraneDoc doc;
    ASSERT_NE(doc.NewLayer("Walls"), nullptr);
    // The first answer keeps the taken name, the second gives a free one.
    std::vector<std::string> seen;
    // Runs once for each dialog shown. At the first, seen holds one entry and the field is left
    // alone; at the second it holds two, and "Doors" is typed before OK.
    DialogAnswerer answerer([&seen](HWND hDlg) {
        seen.push_back(ItemText(hDlg, IDC_RENAME_NAME));
        if (seen.size() == 2) ::SetDlgItemTextA(hDlg, IDC_RENAME_NAME, "Doors");
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    CLayer* pLayer = doc.NewLayer("Walls");
    // The prompt is a local of this test, so it is uninstalled before the assertion below, which
    // may leave the function early.
    CRenamePrompt::Install(nullptr);
    ASSERT_NE(pLayer, nullptr);
    EXPECT_STREQ(pLayer->GetName(), "Doors");
    EXPECT_EQ(answerer.m_shown, 2);
    // The second dialog opens on the taken name again, since that was the first answer.
    EXPECT_EQ(seen, (std::vector<std::string>{"Walls", "Walls"}));
    // Only "Walls" and "Doors" are there: the refused answer added no layer of its own.
    EXPECT_EQ(doc.GetLayerCount(), 2);
    DrainThreadMessages();
}

// A plain MDI client with document windows, as the main frame holds them.
class MdiWindows {
public:
    // Builds a frame, an MDI client inside it and the window class for the children. The frame is
    // a plain STATIC window, enough to serve as the client's parent.
    MdiWindows() {
        WNDCLASSA wc{};
        // MDI children need this procedure in place of DefWindowProc: it handles their activation,
        // minimising and restoring together with the client.
        wc.lpfnWndProc = ::DefMDIChildProcA;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.lpszClassName = "KestraneTestMdiChild";
        ::RegisterClassA(&wc);
        m_frame = ::CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                    nullptr, nullptr);
        CLIENTCREATESTRUCT ccs{};
        // The client numbers its children upwards from this id, so it must stay clear of other
        // command ids.
        ccs.idFirstChild = 0xFF00;
        m_client = ::CreateWindowExA(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 400, 300,
                                     m_frame, nullptr, nullptr, &ccs);
    }
    // Destroying the frame takes the client and its document windows with it.
    ~MdiWindows() { ::DestroyWindow(m_frame); }
    // Asks the client to create the child, which also makes the new window the active one. Returns
    // null if creation fails.
    HWND Add(LPCSTR title) {
        MDICREATESTRUCTA mcs{};
        mcs.szClass = "KestraneTestMdiChild";
        mcs.szTitle = title;
        // The same module that registered the class, so that the class name is found.
        mcs.hOwner = ::GetModuleHandleA(nullptr);
        mcs.x = mcs.y = mcs.cx = mcs.cy = static_cast<int>(CW_USEDEFAULT);
        mcs.style = WS_VISIBLE;
        return reinterpret_cast<HWND>(::SendMessageA(m_client, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    }
    HWND Active() const { return reinterpret_cast<HWND>(::SendMessageA(m_client, WM_MDIGETACTIVE, 0, 0)); }
    HWND m_frame = nullptr;
    HWND m_client = nullptr;
};

// Stands in for a user who picks a line: records the list as it opened, selects the line titled
// pick and double-clicks it.
class PickingWindowsDlg : public CMoreWindowsDlg {
public:
    PickingWindowsDlg(HWND hClient, std::string pick) : CMoreWindowsDlg(hClient), m_pick(std::move(pick)) {}
    BOOL OnInitDialog() override {
        CMoreWindowsDlg::OnInitDialog();
        auto* pList = static_cast<CListBox*>(GetDlgItem(IDC_WINDOW_LIST));
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString text;
            pList->GetText(i, text);
            lines.emplace_back(text.GetString());
            // The opening selection has to be noted here, before the pick below replaces it.
            if (i == pList->GetCurSel()) selected = text.GetString();
        }
        // The search starts at the top (-1) and takes only a whole-line match. The selection must
        // be set before the double click is reported, because the notification itself does not say
        // which line was hit.
        pList->SetCurSel(pList->FindStringExact(-1, m_pick.c_str()));
        // A double click on the chosen line.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WINDOW_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(pList->m_hWnd));
        // The double click was sent, not posted, so the dialog has already handled it by now.
        return TRUE;
    }
    std::vector<std::string> lines;
    std::string selected;

private:
    std::string m_pick;
};

TEST(MoreWindowsDlg, ListsTheWindowsByTitleAndRestoresTheChosenOne) {
    TestWinApp app;
    MdiWindows mdi;
    const HWND hPlan = mdi.Add("Plan");
    mdi.Add("Elevation");
    ::ShowWindow(hPlan, SW_MINIMIZE);
    // Created last, so it is the active window when the list opens, while "Plan" is minimised.
    const HWND hSection = mdi.Add("Section");
    // The checks after the dialog prove something only if "Plan" starts out both inactive and
    // minimised.
    ASSERT_EQ(mdi.Active(), hSection);
    ASSERT_TRUE(::IsIconic(hPlan));

    PickingWindowsDlg dlg(mdi.m_client, "Plan");
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The windows were created as Plan, Elevation, Section, so this order shows sorting by title.
    EXPECT_EQ(dlg.lines, (std::vector<std::string>{"Elevation", "Plan", "Section"}));
    // The list opens with the active window's line selected.
    EXPECT_EQ(dlg.selected, "Section");
    EXPECT_EQ(dlg.m_hWndChosen, hPlan);
    EXPECT_EQ(mdi.Active(), hPlan);
    EXPECT_FALSE(::IsIconic(hPlan));
    DrainThreadMessages();
}

}  // namespace
