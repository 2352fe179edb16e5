// The fill swatch: "N" for no fill, the palette colour, button face while disabled, and a click
// that asks the parent for the fill menus.
#include "ui/FillWnd.h"

#include "document/FactoryDefaults.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

namespace {

constexpr int kWidth = 30;
constexpr int kHeight = 20;
// Same size as the test surfaces, so a count of 30 * 20 = 600 means that every pixel has the
// colour.
const CRect kClient(0, 0, kWidth, kHeight);

// Records the commands its children send.
class CommandRecordingParent : public CWnd {
public:
    UINT m_lastCommand = 0;
    HWND m_lastSender = nullptr;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        m_lastCommand = LOWORD(wParam);
        m_lastSender = reinterpret_cast<HWND>(lParam);
        // TRUE marks the command as handled, so it is not routed any further.
        return TRUE;
    }
};

class FillWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        ASSERT_TRUE(m_wnd.CreateWnd(kClient, &m_parent, ID_FILL_SWATCH));
    }
    void TearDown() override {
        // Windows destroys the swatch's window along with its parent, while the C++ objects are
        // still alive.
        m_parent.DestroyWindow();
        DrainThreadMessages();
    }

    // Declared first, so the application object is constructed before the document and the windows
    // and destroyed after them.
    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CommandRecordingParent m_parent;
    CFillWnd m_wnd;
};

TEST_F(FillWndTest, ButtonFaceWithoutADocumentOrWhileDisabled) {
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    // RGB(1, 2, 3) is a marker: pixels that still have it were not painted.
    DibSurface surface(kWidth, kHeight, RGB(1, 2, 3));
    m_wnd.Paint(&surface.Dc(), kClient, true);
    EXPECT_EQ(surface.CountPixels(face), kWidth * kHeight);

    m_wnd.SetDocument(&m_doc);
    // With a document and a colour fill set, only the enabled argument can lead to button face.
    m_wnd.SetFill(FillModel(kKindColor, 0x01000000));
    DibSurface disabled(kWidth, kHeight, RGB(1, 2, 3));
    m_wnd.Paint(&disabled.Dc(), kClient, false);
    EXPECT_EQ(disabled.CountPixels(face), kWidth * kHeight);
}

TEST_F(FillWndTest, NoFillShowsTheLetterNOnWhite) {
    m_wnd.SetDocument(&m_doc);
    m_wnd.SetFill(FillModel(kKindNone, 0));
    DibSurface surface(kWidth, kHeight, RGB(1, 2, 3));
    m_wnd.Paint(&surface.Dc(), kClient, true);
    // The whole swatch is painted (opaque text), white around a black letter in the middle.
    EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), 0);
    // Looks at x 10 to 20, around the centre at 15 where the letter is anchored.
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 0), kWidth / 2 - 5, 0, kWidth / 2 + 5, kHeight), 0);
    // The left edge has to stay free of black, which fails if the letter is not centred.
    EXPECT_EQ(surface.CountPixels(RGB(0, 0, 0), 0, 0, 5, kHeight), 0);
}

TEST_F(FillWndTest, AColourFillPaintsItsPaletteEntry) {
    if (m_doc.GetPalette().m_hObject == nullptr) {
        CPalette palette;
        ASSERT_TRUE(CreateFactoryPalette(palette));
        // Detach gives up the handle, so the local CPalette does not delete it on leaving the
        // block.
        m_doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
    }
    m_wnd.SetDocument(&m_doc);
    PALETTEENTRY entry{};
    ASSERT_EQ(::GetPaletteEntries(m_doc.GetPaletteHandle(), 3, 1, &entry), 1u);
    // The low word, 3, selects the palette entry read above.
    m_wnd.SetFill(FillModel(kKindColor, 0x01000003));
    DibSurface surface(kWidth, kHeight, RGB(1, 2, 3));
    m_wnd.Paint(&surface.Dc(), kClient, true);
    EXPECT_EQ(surface.CountPixels(RGB(entry.peRed, entry.peGreen, entry.peBlue)), kWidth * kHeight);
}

TEST_F(FillWndTest, APatternIndexBeyondTheDocumentsItemsPaintsNothing) {
    m_wnd.SetDocument(&m_doc);
    // The index lies far above the item count expected of a new drawing, so Paint's range check
    // skips the fill and the marker colour survives.
    m_wnd.SetFill(FillModel(kKindPacked, 100000));
    DibSurface surface(kWidth, kHeight, RGB(1, 2, 3));
    m_wnd.Paint(&surface.Dc(), kClient, true);
    EXPECT_EQ(surface.CountPixels(RGB(1, 2, 3)), kWidth * kHeight);
}

TEST_F(FillWndTest, AClickAsksTheParentForTheFillMenus) {
    // Both this message and the swatch's WM_COMMAND are sent, not posted, so the parent has
    // recorded the command by the time the call returns.
    m_wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    EXPECT_EQ(m_parent.m_lastCommand, static_cast<UINT>(ID_FILL_SWATCH));
    EXPECT_EQ(m_parent.m_lastSender, m_wnd.m_hWnd);
}

}  // namespace
