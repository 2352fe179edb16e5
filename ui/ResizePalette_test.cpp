// The resize palette: it starts folded, its caption button folds the Position section in and out,
// and Enter presses an enabled "Apply".
#include "ui/ResizePalette.h"

#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/RegisteredMessages.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <vector>

namespace {

// Records the commands its bars send.
class CommandRecordingFrame : public CFrameWnd {
public:
    std::vector<UINT> m_commands;
    // Takes the Apply command itself, so the tests need no drawing view. A null pHandlerInfo means
    // the command is really being carried out, not that MFC is merely looking up its handler.
    // Returning TRUE ends the routing; other commands go on to the frame.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode == CN_COMMAND && pHandlerInfo == nullptr && nID == IDC_COORD_APPLY) {
            m_commands.push_back(nID);
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Gives each test a real main frame with a freshly created palette, which is hidden, folded and
// not yet floated. The palette is a member, while the frame is on the heap because it deletes
// itself when its window is destroyed.
class ResizePaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new CommandRecordingFrame;  // frames delete themselves with their windows
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->EnableDocking(CBRS_ALIGN_TOP);
        // Must follow EnableDocking, which sets the floating frame class to MFC's own mini frame.
        // With that class left in place, the cast in the caption button test would give null.
        m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CCustomMiniDockFrameWnd);
        ASSERT_TRUE(m_palette.Create(m_pFrame));
        m_expandedHeight = m_palette.m_sizeDefault.cy + CResizePalette::kFoldOffset;
    }
    void TearDown() override {
        // MFC clears m_pMainWnd when the main window is destroyed, so a frame that is already gone
        // is not destroyed twice. Going through m_pMainWnd also avoids the raw m_pFrame, which
        // would dangle by then.
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
    }
    // Measures from the palette's client area, so the result does not depend on where the bar
    // floats on the screen.
    int ButtonTop(UINT nID) const {
        CRect rect;
        m_palette.GetDlgItem(static_cast<int>(nID))->GetWindowRect(&rect);
        m_palette.ScreenToClient(&rect);
        return rect.top;
    }
    // True only when all five controls are shown; a single hidden one makes it false.
    bool PositionShown() const {
        for (UINT nID : {IDC_POSITION_LABEL, IDC_POSITION_X_LABEL, IDC_POSITION_Y_LABEL, IDC_COORD_DATUM_X,
                         IDC_COORD_DATUM_Y}) {
            // Reads the control's own style bit. IsWindowVisible would also answer false for a
            // shown control while the palette itself is hidden, as it is after Create.
            if (!(m_palette.GetDlgItem(static_cast<int>(nID))->GetStyle() & WS_VISIBLE)) return false;
        }
        return true;
    }

    TestWinApp m_app{"ResizePaletteApp"};
    CommandRecordingFrame* m_pFrame = nullptr;
    CResizePalette m_palette;
    int m_expandedHeight = 0;
};

// A length as the view writes it, with its unit, fits whole in every field of the palette.
TEST_F(ResizePaletteTest, ALengthWithItsUnitFitsEachField) {
    const char kLength[] = "-888.88 cm";
    std::vector<UINT> fields = {IDC_COORD_DATUM_X, IDC_COORD_DATUM_Y};
    // The six coordinate fields have consecutive ids, starting at IDC_COORD_FIELD_FIRST.
    for (UINT k = 0; k < 6; ++k) fields.push_back(IDC_COORD_FIELD_FIRST + k);
    for (UINT nID : fields) {
        SCOPED_TRACE(nID);
        CWnd* pField = m_palette.GetDlgItem(static_cast<int>(nID));
        ASSERT_NE(pField, nullptr);
        CRect client;
        pField->GetClientRect(&client);
        // The left margin comes back in the low word and the right one in the high word; both take
        // room from the text.
        const auto margins = static_cast<DWORD>(pField->SendMessage(EM_GETMARGINS));
        CClientDC dc(pField);
        CFont* pFont = pField->GetFont();
        // A new device context holds the system font, so the field's own font has to be selected
        // for the width to mean anything. A field without a font is measured with the context's
        // default.
        HGDIOBJ old = pFont != nullptr ? ::SelectObject(dc.m_hDC, pFont->m_hObject) : nullptr;
        SIZE text{};
        ::GetTextExtentPoint32A(dc.m_hDC, kLength, static_cast<int>(sizeof(kLength) - 1), &text);
        // The old font goes back before the device context is released at the end of the loop
        // body.
        if (old != nullptr) ::SelectObject(dc.m_hDC, old);
        EXPECT_LE(text.cx + LOWORD(margins) + HIWORD(margins), client.Width());
    }
}

TEST_F(ResizePaletteTest, StartsHiddenAndFolded) {
    EXPECT_FALSE(m_palette.IsWindowVisible());
    EXPECT_FALSE(m_palette.IsExpanded());
    EXPECT_FALSE(PositionShown());
    EXPECT_EQ(m_palette.GetDlgCtrlID(), IDW_RESIZE_PALETTE);
}

TEST_F(ResizePaletteTest, TheCaptionButtonFoldsThePositionSectionOutAndIn) {
    // Floating puts the palette inside a mini frame, so GetParentFrame now finds that frame and
    // the click takes the path that toggles both.
    m_pFrame->FloatControlBar(&m_palette, CPoint(100, 100), CBRS_ALIGN_TOP);
    auto* pMiniFrame = dynamic_cast<CCustomMiniDockFrameWnd*>(m_palette.GetParentFrame());
    ASSERT_NE(pMiniFrame, nullptr);
    const int selectTop = ButtonTop(IDC_COORD_SELECT_PT);
    const int applyTop = ButtonTop(IDC_COORD_APPLY);
    const int foldedHeight = m_palette.m_sizeDefault.cy;

    // SendMessage returns only after the handler has finished, so the new layout can be checked at
    // once.
    m_palette.SendMessage(UM_MAXIMIZE_CLICK);
    EXPECT_TRUE(m_palette.IsExpanded());
    EXPECT_TRUE(PositionShown());
    EXPECT_EQ(ButtonTop(IDC_COORD_SELECT_PT), selectTop + 50);
    EXPECT_EQ(ButtonTop(IDC_COORD_APPLY), applyTop + 50);
    EXPECT_EQ(m_palette.m_sizeDefault.cy, foldedHeight + 50);

    // The second click has to restore the exact starting values, which shows that the relative
    // moves leave no drift.
    m_palette.SendMessage(UM_MAXIMIZE_CLICK);
    EXPECT_FALSE(m_palette.IsExpanded());
    EXPECT_FALSE(PositionShown());
    EXPECT_EQ(ButtonTop(IDC_COORD_SELECT_PT), selectTop);
    EXPECT_EQ(ButtonTop(IDC_COORD_APPLY), applyTop);
    EXPECT_EQ(m_palette.m_sizeDefault.cy, foldedHeight);
}

TEST_F(ResizePaletteTest, EnterPressesApplyOnlyWhileItIsEnabled) {
    CWnd* pField = m_palette.GetDlgItem(IDC_COORD_FIELD_FIRST);
    // The message is handed straight to PreTranslateMessage, so no message loop has to run.
    MSG enter{pField->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(m_palette.PreTranslateMessage(&enter));
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{IDC_COORD_APPLY});

    // The list must still hold only the first press. The return value is not checked, since the
    // base class decides it once Apply is disabled.
    m_palette.GetDlgItem(IDC_COORD_APPLY)->EnableWindow(FALSE);
    m_palette.PreTranslateMessage(&enter);
    EXPECT_EQ(m_pFrame->m_commands, std::vector<UINT>{IDC_COORD_APPLY});
}

}  // namespace
