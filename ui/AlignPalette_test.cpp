// The alignment palette: ten commands in two rows of five, hidden until the frame shows it.
#include "ui/AlignPalette.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

TEST(AlignPalette, TenCommandsInTwoRowsOfFiveHidden) {
    TestWinApp app{"AlignPaletteApp"};
    auto* pFrame = new CFrameWnd;  // frames delete themselves with their windows
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    CAlignPalette palette;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_FALSE(palette.IsWindowVisible());
    EXPECT_EQ(palette.GetDlgCtrlID(), IDW_ALIGN_PALETTE);

    // Written as numbers in table order, so that a renumbered command or a reordered table fails
    // the test.
    const UINT kCommands[] = {41203, 41202, 41204, 41206, 41208, 41200, 41201, 41205, 41207, 41209};
    ASSERT_EQ(palette.SendMessage(TB_BUTTONCOUNT), 10);
    CRect first;
    palette.GetItemRect(0, &first);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        UINT nID = 0;
        UINT nStyle = 0;
        int iImage = -1;
        palette.GetButtonInfo(i, nID, nStyle, iImage);
        EXPECT_EQ(nID, kCommands[i]);
        // The pictures are added one by one in button order, so both indexes agree.
        EXPECT_EQ(iImage, i);
        CRect rect;
        palette.GetItemRect(i, &rect);
        // Buttons are 27 by 24. Button 7 is in column 2 of row 1, so it lies 54 right of and 24
        // below the first.
        EXPECT_EQ(rect.left, first.left + 27 * (i % 5));
        EXPECT_EQ(rect.top, first.top + 24 * (i / 5));
    }
    // The bar's window goes with its parent frame, while the palette object still exists.
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
