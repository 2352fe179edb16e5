/*
 * Runs the about box and the colour dialog modally and checks what they showed. Each run ends
 * itself with a posted command, the about box from a subclass's OnInitDialog and the colour dialog
 * from a callback given to DialogAnswerer, so DoModal returns without a user. What the windows
 * held is copied out while they exist and compared once DoModal is back.
 */
#include "ui/AboutDlg.h"
#include "ui/ChooseColorDlg.h"
#include "ui/testing/DialogAnswerer.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// The zeroed buffer gives an empty string when there is no such control; a text longer than 255
// characters is cut.
std::string ItemText(HWND dlg, int id) {
    char text[256] = {0};
    ::GetDlgItemTextA(dlg, id, text, sizeof(text));
    return text;
}

class ClosingAbout : public CAboutDlg {
public:
    using CAboutDlg::CAboutDlg;
    // The base class runs first so that the fields are filled before they are read. The tests
    // index texts in the order of this list: 0 version, 1 objects, 2 selectable, 3 memory.
    BOOL OnInitDialog() override {
        CAboutDlg::OnInitDialog();
        for (int id : {IDC_ABOUT_VERSION, IDC_ABOUT_OBJECTS, IDC_ABOUT_SELECTABLE, IDC_ABOUT_MEMORY})
            texts.push_back(ItemText(m_hWnd, id));
        // Posted rather than sent, so that the dialog closes only after its initialisation has
        // returned.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
    std::vector<std::string> texts;
};

TEST(AboutDlg, ShowsVersionFiguresAndMemory) {
    TestWinApp app;
    ClosingAbout dlg({CAboutDlg::DocumentFigures::kDrawing, 12, 9});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(dlg.texts.size(), 4u);
    EXPECT_EQ(dlg.texts[0], "Version 5.5.1");
    EXPECT_EQ(dlg.texts[1], "12 object(s) in layer.");
    EXPECT_EQ(dlg.texts[2], "9 selectable object(s) in layer.");
    EXPECT_NE(dlg.texts[3].find(" bytes free"), std::string::npos);
    DrainThreadMessages();
}

TEST(AboutDlg, SymbolLibraryFiguresAndNone) {
    TestWinApp app;
    // No window is made here: the constructor alone composes the two figure lines.
    const CAboutDlg library({CAboutDlg::DocumentFigures::kSymbolLibrary, 40, 7});
    EXPECT_STREQ(library.m_figure1, "40 object(s) composing symbols.");
    EXPECT_STREQ(library.m_figure2, "7 symbol(s) in library.");
    ClosingAbout none;
    EXPECT_EQ(none.DoModal(), IDOK);
    ASSERT_EQ(none.texts.size(), 4u);
    EXPECT_EQ(none.texts[1], "");  // the template's text stays
    DrainThreadMessages();
}

// What the colour dialog showed once up: its title, whether it has the swatch, and a foreign item
// and then the swatch drawn into a surface as the dialog would draw them.
struct ColorDialogProbe {
    explicit ColorDialogProbe(COLORREF initial) : initial(initial) {}
    void Probe(HWND hDlg) {
        ready = true;
        char caption[64] = {0};
        ::GetWindowTextA(hDlg, caption, sizeof(caption));
        title = caption;
        swatch = ::GetDlgItem(hDlg, IDC_COLOR_ORIGINAL) != nullptr;
        // The foreign item is drawn first, into the same surface and rectangle as the swatch. In
        // the other order the swatch's pixels would be counted as the foreign item's.
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_STATIC;
        item.CtlID = 1234;
        item.hDC = surface.Dc().GetSafeHdc();
        // Right and bottom are exclusive, so the item covers 4 x 4 = 16 pixels, and pixel (1, 1)
        // lies just outside it.
        item.rcItem = {2, 2, 6, 6};
        ::SendMessageA(hDlg, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        foreignPixels = surface.CountPixels(initial);
        item.CtlID = IDC_COLOR_ORIGINAL;
        ::SendMessageA(hDlg, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    }
    COLORREF initial;
    DibSurface surface{8, 8};
    bool ready = false;
    bool swatch = false;
    // Starts at -1 so that a probe that never ran cannot pass for a count of 0.
    int foreignPixels = -1;
    std::string title;
};

TEST(ChooseColorDlg, OpensOnItsTemplateAndPaintsTheOriginalColour) {
    TestWinApp app;
    CChooseColorDlg dlg(RGB(200, 10, 20));
    ColorDialogProbe probe(dlg.m_initial);
    DialogAnswerer answerer([&probe](HWND hDlg) { probe.Probe(hDlg); });
    // Both bits must be set; the comparison leaves the other flags open.
    EXPECT_EQ(dlg.m_cc.Flags & 0x22u, 0x22u);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The checks below read what the callback stored, so they mean nothing unless it ran.
    ASSERT_TRUE(probe.ready);
    EXPECT_EQ(answerer.m_shown, 1);
    EXPECT_EQ(probe.title, "Pick a Color...");
    EXPECT_TRUE(probe.swatch);
    EXPECT_EQ(probe.foreignPixels, 0);  // other items are the dialog's own
    EXPECT_EQ(probe.surface.CountPixels(RGB(200, 10, 20)), 16);
    EXPECT_EQ(probe.surface.Pixel(1, 1), RGB(255, 255, 255));
    DrainThreadMessages();
}

}  // namespace
