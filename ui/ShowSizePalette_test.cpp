// The show-size palette: its four measurement fields, hidden until the frame shows it.
#include "ui/ShowSizePalette.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

namespace {

TEST(ShowSizePalette, BindsItsFourFieldsAndStartsHidden) {
    TestWinApp app{"ShowSizePaletteApp"};
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    CShowSizePalette palette;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_FALSE(palette.IsWindowVisible());
    EXPECT_EQ(palette.GetDlgCtrlID(), IDW_SHOWSIZE_PALETTE);
    EXPECT_EQ(palette.m_field1.GetDlgCtrlID(), IDC_MEASURE_FIELD_1);
    EXPECT_EQ(palette.m_field4.GetDlgCtrlID(), IDC_MEASURE_FIELD_4);
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
