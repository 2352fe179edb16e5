// File > Print Preview from the program's own frame, which disables its palettes while a modal
// window runs: the preview's buttons still take the clicks made where they are drawn, and the
// frame and its palettes work again once the preview closes.
#include <afxwin.h>
#include <afxpriv.h>

#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "platform/mfc/testing/MouseClick.h"
#include "platform/mfc/testing/PreviewTesting.h"
#include "platform/testing/gtest_wine.h"

using PrintPreviewClicksTest = RunningAppTest;

TEST_F(PrintPreviewClicksTest, TheButtonsTakeClicksWhileTheFramesPalettesAreDisabled) {
    m_closeDocumentsFirst = true;
    if (Frame()->MDIGetActive() == nullptr) Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW);
    CControlBar* tools = Frame()->GetPalette(CMainFrame::palTool);
    ASSERT_TRUE(tools != nullptr && tools->IsFloating());
    const HWND hTools = tools->GetDockingFrame()->m_hWnd;
    const auto check = [&](CPreviewWnd* pPreview) {
        EXPECT_FALSE(::IsWindowEnabled(hTools));  // the frame's modal state holds its palettes
        EXPECT_TRUE(pPreview->IsWindowEnabled());
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_ZOOMIN));
        EXPECT_EQ(pPreview->GetZoom(), 1);
        EXPECT_TRUE(ClickToolBarButton(pPreview->GetToolBar(), AFX_ID_PREVIEW_CLOSE));
        EXPECT_FALSE(pPreview->ContinueModal());
    };
    EXPECT_TRUE(CheckInPreview([this] { Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW); }, check));
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_TRUE(::IsWindowEnabled(hTools));
}
