// The tool palette: its buttons and strips, press and hold, and showing a tool chosen elsewhere.
#include "ui/ToolPalette.h"

#include "ui/ToolMenu.h"
#include "ui/testing/TestCursorMenus.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <vector>

namespace {

// Records the commands its bars send.
class CommandRecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    // Takes real dispatches only: a non-null pHandlerInfo means MFC is merely asking who would
    // handle the command, and update requests carry another code; both go to the base class.
    // Returning TRUE ends the routing, so no command handler of the application runs.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID >= 41000 && nID <= 41170) {
            m_commands.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Gives each test a frame with a live palette on it. The pop-ups are answered by m_menus and the
// timer message is sent by hand, so no test waits for a user or for the 300 ms hold delay.
class ToolPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new CommandRecordingFrame;  // frames delete themselves with their windows
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_pFrame;
        ASSERT_TRUE(m_palette.Create(m_pFrame));
        // Leaves room for two columns of 27 pixels and ten rows of 24, 54 by 240 in all, so that
        // the whole grid lies within the window.
        m_palette.SetWindowPos(nullptr, 0, 0, 80, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    void TearDown() override {
        // Destroying the frame destroys its child palette window too. The pointer is still null
        // when the frame failed to load, because SetUp stops before setting it.
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
    }

    UINT ButtonId(int nButton) const {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = -1;
        m_palette.GetButtonInfo(nButton, nID, nStyle, iImage);
        return nID;
    }
    int ButtonImage(int nButton) const {
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = -1;
        m_palette.GetButtonInfo(nButton, nID, nStyle, iImage);
        return iImage;
    }
    CPoint ButtonCentre(int nButton) const {
        CRect rect;
        m_palette.GetItemRect(nButton, &rect);
        return rect.CenterPoint();
    }
    void Press(int nButton) {
        const CPoint p = ButtonCentre(nButton);
        m_palette.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    }
    void Release(int nButton) {
        const CPoint p = ButtonCentre(nButton);
        m_palette.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    }
    // The hold timer firing with the cursor over a button.
    void HoldOver(int nButton) {
        CPoint p = ButtonCentre(nButton);
        m_palette.ClientToScreen(&p);
        ::SetCursorPos(p.x, p.y);
        // OnTimer reads the real cursor, hence the cursor move above. It also sends the button
        // release itself, so a test that calls this needs no Release.
        m_palette.SendMessage(WM_TIMER, CToolPalette::kHoldTimer);
    }

    // The group pop-up answered with the tool at index choice.
    void Choose(int choice) { m_menus.chosenId = CToolMenu::kBase + static_cast<UINT>(choice); }
    int GroupsShown() const { return m_menus.menusAt; }
    int ToolsShown() const { return static_cast<int>(m_menus.shownMenu.size()); }

    TestWinApp m_app{"ToolPaletteApp"};
    CommandRecordingFrame* m_pFrame = nullptr;
    CToolPalette m_palette;
    CTestCursorMenus m_menus;  // the group pop-ups: none chosen unless a test chooses
};

TEST_F(ToolPaletteTest, TwentyButtonsInTwoColumnsEachShowingItsGroupsFirstTool) {
    ASSERT_EQ(m_palette.SendMessage(TB_BUTTONCOUNT), CToolPalette::kButtonCount);
    int images = 0;
    CRect first;
    m_palette.GetItemRect(0, &first);
    for (int i = 0; i < CToolPalette::kButtonCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ButtonId(i), CToolPalette::kButtons[static_cast<size_t>(i)].nFirstTool);
        EXPECT_EQ(ButtonImage(i), images);
        EXPECT_EQ(m_palette.FirstImage(i), images);
        images += m_palette.ToolCount(i);
        CRect rect;
        m_palette.GetItemRect(i, &rect);
        EXPECT_EQ(rect.Width(), 27);
        EXPECT_EQ(rect.Height(), 24);
        EXPECT_EQ(rect.left, first.left + (i % 2 == 0 ? 0 : 27));
        EXPECT_EQ(rect.top, first.top + 24 * (i / 2));
    }
    // The bar holds both columns and all ten rows, inside its one-pixel borders.
    const CSize size = m_palette.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size, CSize(first.left + 2 * 27 + 2, first.top + 10 * 24 + 2));
}

TEST_F(ToolPaletteTest, EachGroupHasOneImagePerToolOfItsIds) {
    // The counts come from the strip widths, so a strip redrawn with another number of images
    // fails here. They add up to 56 images in the bar.
    const int kTools[CToolPalette::kButtonCount] = {1, 1, 2, 1, 6, 7, 2, 1, 4, 3, 6, 4, 2, 4, 5, 2, 2, 1, 1, 1};
    for (int i = 0; i < CToolPalette::kButtonCount; ++i) EXPECT_EQ(m_palette.ToolCount(i), kTools[i]) << i;
}

struct SelectCase {
    const char* name;
    UINT tool;
    int button;      // the button that changes, -1 none
    int imageOffset; // its image past the group's first
};
const SelectCase kSelect[] = {
    {"third tool of the special lines", 41012, 5, 2},
    {"last tool of the circles", 41031, 10, 5},
    {"second tool of the markers", 41050, 16, 1},
    {"datum tool lies past the markers' strip", 41051, -1, 0},
    {"no tool at all", 41052, -1, 0},
    {"arrow is outside the groups", 41000, -1, 0},
    {"text is outside the groups", 41100, -1, 0},
};

TEST_F(ToolPaletteTest, SelectToolButtonShowsTheToolOnItsGroupsButton) {
    for (const auto& c : kSelect) {
        SCOPED_TRACE(c.name);
        // The cases share one palette and their changes pile up, so the ids are taken anew before
        // each case rather than compared with the groups' first tools.
        std::vector<UINT> before;
        for (int i = 0; i < CToolPalette::kButtonCount; ++i) before.push_back(ButtonId(i));
        m_palette.SelectToolButton(c.tool);
        for (int i = 0; i < CToolPalette::kButtonCount; ++i) {
            if (i == c.button) {
                EXPECT_EQ(ButtonId(i), c.tool);
                EXPECT_EQ(ButtonImage(i), m_palette.FirstImage(i) + c.imageOffset);
            } else {
                EXPECT_EQ(ButtonId(i), before[static_cast<size_t>(i)]) << "button " << i;
            }
        }
    }
}

TEST_F(ToolPaletteTest, AShortClickSendsTheGroupsCurrentToolAndOpensNothing) {
    // 41007 is the fourth tool of the group that starts at 41004, so the click must send the shown
    // tool and not the group's first.
    m_palette.SelectToolButton(41007);
    Press(4);
    Release(4);
    EXPECT_EQ(GroupsShown(), 0);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{41007});
}

TEST_F(ToolPaletteTest, HoldingOnAGroupOffersItsToolsAndTheChoiceStays) {
    // Index 2 of the group starting at 41004 gives 41006. The second, short press shows that the
    // choice outlives the pop-up.
    Choose(2);
    Press(4);
    HoldOver(4);
    EXPECT_EQ(GroupsShown(), 1);
    EXPECT_EQ(ToolsShown(), 6);
    EXPECT_EQ(ButtonId(4), 41006u);
    EXPECT_EQ(ButtonImage(4), m_palette.FirstImage(4) + 2);
    ASSERT_EQ(m_pFrame->m_commands, std::vector<UINT>{41006});

    Press(4);
    Release(4);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{41006, 41006}));
}

TEST_F(ToolPaletteTest, HoldingWithoutAChoiceKeepsTheButtonAndSendsItsTool) {
    // Nothing is chosen, yet the command still goes out, because OnTimer ends the hold with a
    // release either way.
    Press(4);
    HoldOver(4);
    EXPECT_EQ(GroupsShown(), 1);
    EXPECT_EQ(ButtonId(4), 41004u);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{41004});
}

TEST_F(ToolPaletteTest, OnlyGroupButtonsStartTheHoldTimer) {
    // KillTimer succeeds only when the timer exists, so here it serves as the probe for whether
    // the press started one.
    Press(4);
    EXPECT_TRUE(::KillTimer(m_palette.m_hWnd, CToolPalette::kHoldTimer));
    Release(4);
    Press(0);
    EXPECT_FALSE(::KillTimer(m_palette.m_hWnd, CToolPalette::kHoldTimer));
    Release(0);
    EXPECT_EQ(m_pFrame->m_commands, (std::vector<UINT>{41004, 41000}));
}

TEST_F(ToolPaletteTest, HoldingOnTheArrowShowsNothing) {
    // An answer is ready, so a pop-up opened by mistake would be counted and answered. A press
    // outside the groups leaves m_nPressedTool at 0, which makes OnTimer skip the pop-up.
    Choose(0);
    Press(0);
    HoldOver(0);
    EXPECT_EQ(GroupsShown(), 0);
    EXPECT_EQ(ButtonId(0), 41000u);
}

TEST_F(ToolPaletteTest, AHoldEndingOverAnotherButtonShowsNothing) {
    Choose(1);
    // The tool under the cursor no longer equals the pressed one, so the choice waiting in m_menus
    // is not used.
    Press(4);
    HoldOver(6);
    EXPECT_EQ(GroupsShown(), 0);
    EXPECT_EQ(ButtonId(4), 41004u);
}

}  // namespace
