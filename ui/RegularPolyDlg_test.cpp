// The regular polygon and star dialogs take counts within their ranges and refuse the others
// with the range message, staying open.
#include "ui/RegularPolyDlg.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <functional>
#include <string>

namespace {

// Runs a dialog with a script that types into its fields and presses OK once it is up.
template <typename Dialog>
class CScripted : public Dialog {
public:
    explicit CScripted(std::function<void(CScripted&)> script) : m_script(std::move(script)) {}
    BOOL OnInitDialog() override {
        Dialog::OnInitDialog();
        // Posted rather than run here, so that the script starts from the modal loop, after
        // OnInitDialog has returned and the dialog is fully set up.
        this->PostMessage(WM_APP);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP) {
            m_script(*this);
            return 0;
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }
    void Type(int id, const char* text) { ::SetWindowTextA(::GetDlgItem(this->m_hWnd, id), text); }
    // Sent, not posted: the OK handling, with its range message if there is one, is over when this
    // returns, and the script can look at the outcome at once.
    void Ok() { this->SendMessage(WM_COMMAND, IDOK, 0); }
    bool Open() const { return ::IsWindow(this->m_hWnd) && this->m_hWnd != nullptr; }

private:
    std::function<void(CScripted&)> m_script;
};

class ToolOptionsTest : public ::testing::Test {
protected:
    void TearDown() override { DrainThreadMessages(); }
    TestWinApp app;
};

TEST_F(ToolOptionsTest, TheSideCountStaysWithinThreeToSixteen) {
    struct Case {
        const char* typed;
        bool refused;
    };
    // The cases stand on both sides of each limit: 2 and 17 just outside, 3 and 16 just inside.
    for (const Case& c : {Case{"2", true}, Case{"17", true}, Case{"3", false}, Case{"16", false}}) {
        SCOPED_TRACE(c.typed);
        // The application object lives through all the cases, so earlier messages would otherwise
        // be counted again.
        app.m_messages.clear();
        bool stayed = false;
        CScripted<CRegularPolyDlg> dlg([&](CScripted<CRegularPolyDlg>& d) {
            d.Type(IDC_TOOL_COUNT, c.typed);
            d.Ok();
            // Taken while the modal loop is still on the stack. It is checked for refused counts
            // alone, since the window of an accepted dialog may not be gone yet.
            stayed = d.Open() && d.m_hWnd != nullptr && ::IsWindowEnabled(d.m_hWnd);
            // A refused dialog stays up, so DoModal would not return without this cancel.
            if (c.refused) d.PostMessage(WM_COMMAND, IDCANCEL);
        });
        const INT_PTR result = dlg.DoModal();
        EXPECT_EQ(result, c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(app.m_messages.size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_TRUE(stayed);
            // The range message names both limits, so 16 appears in it whichever limit was
            // crossed.
            EXPECT_NE(app.m_messages[0].find("16"), std::string::npos);
        } else {
            EXPECT_EQ(dlg.m_nSides, std::stoi(c.typed));
        }
    }
}

TEST_F(ToolOptionsTest, TheStarTakesThreeToSixtyFourPointsAndAnyThickness) {
    struct Case {
        const char* points;
        const char* thickness;
        bool refused;
    };
    // 65 and 2 lie just outside the point range and 64 is its top. The thickness of 250 goes
    // through because that field is exchanged without a range check.
    for (const Case& c : {Case{"65", "50", true}, Case{"2", "50", true}, Case{"64", "250", false}}) {
        SCOPED_TRACE(c.points);
        app.m_messages.clear();
        CScripted<CStarDialog> dlg([&](CScripted<CStarDialog>& d) {
            d.Type(IDC_TOOL_COUNT, c.points);
            d.Type(IDC_STAR_THICKNESS, c.thickness);
            d.Ok();
            if (c.refused) d.PostMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(dlg.DoModal(), c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(app.m_messages.size(), c.refused ? 1u : 0u);
        if (!c.refused) {
            EXPECT_EQ(dlg.m_nPoints, 64);
            EXPECT_EQ(dlg.m_nThickness, 250);
        }
    }
}

}  // namespace
