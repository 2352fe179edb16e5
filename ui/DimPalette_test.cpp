// The dimension palette: eight tool buttons two a row, folded to four by its frame's expand box
// and back, and the three controls below them whatever is folded.
#include "ui/DimPalette.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "ui/RegisteredMessages.h"

#include <commctrl.h>

#include <set>
#include <string>
#include <vector>

namespace dim_palette_tests {

// What the tests compare of the bar: the command ids in bar order, the number of rows and the
// lowest button edge in the bar's client pixels.
struct Layout {
    std::vector<UINT> commands;
    int rows = 0;
    int bottom = 0;
};

// Asks the live control instead of the palette's own fields. Rows are counted as distinct top
// edges, so eight buttons sharing four tops give 4.
Layout ButtonsOf(CDimPalette& palette) {
    Layout out;
    std::set<LONG> tops;
    const int count = static_cast<int>(palette.SendMessage(TB_BUTTONCOUNT));
    for (int i = 0; i < count; ++i) {
        UINT nID = 0, nStyle = 0;
        int image = -1;
        palette.GetButtonInfo(i, nID, nStyle, image);
        out.commands.push_back(nID);
        CRect rect;
        palette.GetItemRect(i, &rect);
        tops.insert(rect.top);
        out.bottom = std::max(out.bottom, static_cast<int>(rect.bottom));
    }
    out.rows = static_cast<int>(tops.size());
    return out;
}

// Converts to the parent's client pixels, the coordinates GetItemRect uses, so that control and
// button edges can be compared.
CRect PlaceOf(CWnd& parent, CWnd& control) {
    CRect rect;
    control.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// Folds by sending UM_MAXIMIZE_CLICK instead of calling ToggleButtons, so the message map is
// covered too. The parent is a plain CFrameWnd, so the handler's mini frame branch is not taken.
TEST(DimPalette, EightToolsInFourRowsFoldToFourInTwoAndBack) {
    TestWinApp app{"DimPaletteApp"};
    auto* pFrame = new CFrameWnd;  // frames delete themselves with their windows
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    CDimPalette palette;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_FALSE(palette.IsWindowVisible());
    EXPECT_EQ(palette.GetDlgCtrlID(), IDW_DIM_PALETTE);
    // Written as numbers, not as ID names, so that renumbering a command in the resources fails
    // here.
    const std::vector<UINT> all = {41104, 41105, 41106, 41107, 41108, 41109, 41110, 41111};

    Layout layout = ButtonsOf(palette);
    EXPECT_EQ(layout.commands, all);
    EXPECT_EQ(layout.rows, 4);
    EXPECT_TRUE(palette.IsExpanded());
    for (CWnd* control : {static_cast<CWnd*>(&palette.m_endmarks), static_cast<CWnd*>(&palette.m_continuation),
                          static_cast<CWnd*>(&palette.m_format)}) {
        EXPECT_GE(PlaceOf(palette, *control).top, layout.bottom);
    }

    palette.SendMessage(UM_MAXIMIZE_CLICK);
    layout = ButtonsOf(palette);
    EXPECT_EQ(layout.commands, std::vector<UINT>(all.begin(), all.begin() + 4));
    EXPECT_EQ(layout.rows, 2);
    EXPECT_FALSE(palette.IsExpanded());
    const CRect folded = PlaceOf(palette, palette.m_format);
    EXPECT_GE(PlaceOf(palette, palette.m_endmarks).top, layout.bottom);
    // The size asked for while folded must still hold the lowest control, "Format...", with its
    // right and bottom edges.
    const CSize size = palette.CalcFixedLayout(FALSE, TRUE);
    EXPECT_LE(folded.bottom, size.cy);
    EXPECT_LE(folded.right, size.cx);

    palette.SendMessage(UM_MAXIMIZE_CLICK);
    layout = ButtonsOf(palette);
    EXPECT_EQ(layout.commands, all);
    EXPECT_EQ(layout.rows, 4);
    // The controls have to move down again to make room for the two rows that came back.
    EXPECT_GT(PlaceOf(palette, palette.m_format).top, folded.top);
    // The bar's window goes with the frame's while the palette object still exists. The frame
    // object deletes itself here, so pFrame must not be used afterwards.
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

TEST(DimPalette, TheControlsCarryTheirCommandsAndTexts) {
    TestWinApp app{"DimPaletteApp"};
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = pFrame;
    CDimPalette palette;
    ASSERT_TRUE(palette.Create(pFrame));
    EXPECT_EQ(palette.m_endmarks.GetDlgCtrlID(), ID_DIM_ENDMARKS);
    EXPECT_EQ(palette.m_continuation.GetDlgCtrlID(), ID_DIM_CONTINUATION);
    EXPECT_EQ(palette.m_format.GetDlgCtrlID(), ID_DIM_FORMAT);
    std::vector<std::string> choices;
    for (int i = 0; i < palette.m_continuation.GetCount(); ++i) {
        // CB_GETLBTEXT takes no buffer size, so the buffer must hold the longest text; "Baseline"
        // needs 9 bytes with its end mark.
        char text[32] = {};
        palette.m_continuation.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        choices.push_back(text);
    }
    EXPECT_EQ(choices, (std::vector<std::string>{"Single", "Chained", "Baseline"}));
    char caption[32] = {};
    palette.m_format.GetWindowText(caption, sizeof(caption));
    EXPECT_STREQ(caption, "Format...");
    // Samples the first and last tools of the bar. A result of 0 means that the command's text
    // starts with the phrase, and the id is printed on failure.
    for (UINT id : {UINT{ID_TOOL_DIM_HORZ}, UINT{ID_TOOL_DIM_ANGULAR}}) {
        CString text;
        text.LoadString(id);
        EXPECT_EQ(text.Find("Use this tool to dimension"), 0) << id;
    }
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

}  // namespace dim_palette_tests
