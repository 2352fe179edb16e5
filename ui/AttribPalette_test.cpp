// The attribute palette: typed opacities reach the view clamped to 0-255, the caption button folds
// the parallel-line row, and a row swatch shows its icon with the attribute let in through a mask.
#include "ui/AttribPalette.h"

#include "ui/CustomMiniDockFrameWnd.h"
#include "ui/OpacityClient.h"
#include "ui/RegisteredMessages.h"

#include "document/testing/TestPrompts.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace {

// The swatch colour; it differs from the black outline and from the filler colour the surfaces
// start with, so a pixel tells which source it came from.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Records what the palette asks of the drawing view.
class RecordingOpacityClient : public COpacityClient {
public:
    // The defaulted equality lets a test compare the whole recorded sequence, order included, with
    // an expected list.
    struct Call {
        std::string what;
        int opacity;
        bool recordUndo;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> m_calls;
    // Any selector other than fillParallel is recorded as "fill".
    void ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) override {
        m_calls.push_back({selector == fillParallel ? "parallel" : "fill", opacity, recordUndo});
    }
    void ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) override {
        m_calls.push_back({"pen", opacity, recordUndo});
    }
};

// Covers truncation (50 percent is 127.5, kept as 127), surrounding blanks, both ends of the
// clamp, and a run of twenty digits that must saturate instead of overflowing.
TEST(AttribPaletteOpacity, TypedPercentsBecomeOpacitiesWithinTheByte) {
    const struct {
        const char* text;
        int opacity;
    } kCases[] = {
        {"50", 127}, {"100", 255}, {"0", 0}, {" 30 ", 76}, {"150", 255}, {"-20", 0}, {"99999999999999999999", 255},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // Starts outside 0-255, so a conversion that returned true without writing its result
        // would fail the comparison.
        int opacity = -1;
        EXPECT_TRUE(CAttribPalette::OpacityFromText(c.text, opacity));
        EXPECT_EQ(opacity, c.opacity);
    }
    // The last entry differs from the others: "12.5" is a well-formed number and is refused for
    // its fraction.
    for (const char* noNumber : {"abc", "", "12abc", "5q", "1.2.3", "12.5"}) {
        SCOPED_TRACE(noNumber);
        int opacity = -1;
        EXPECT_FALSE(CAttribPalette::OpacityFromText(noNumber, opacity));
    }
}

// Gives each test a real main frame with the palette created under it. The palette object is a
// member, so it outlives its window, which goes when the frame is destroyed in TearDown.
class AttribPaletteTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_pFrame = new CFrameWnd;  // frames delete themselves with their windows
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_pFrame;
        m_pFrame->EnableDocking(CBRS_ALIGN_TOP);
        // Must follow EnableDocking, which sets MFC's own mini frame class. With this class the
        // floated palette's parent passes the dynamic_cast in OnMaximizeClick.
        m_pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CCustomMiniDockFrameWnd);
        ASSERT_TRUE(m_palette.Create(m_pFrame));
    }
    void TearDown() override {
        // Goes through the application's pointer rather than m_pFrame, because MFC clears the
        // former when the main window is destroyed, while m_pFrame would be left pointing at a
        // deleted frame.
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
    }
    // The helpers below dereference the result unchecked, so they need an ID that the dialog
    // template contains.
    CWnd* Item(UINT nID) const { return m_palette.GetDlgItem(static_cast<int>(nID)); }
    // Palette client coordinates, so that rectangles taken before and after a fold stay comparable
    // even if the floating frame moves.
    CRect ItemRect(UINT nID) const {
        CRect rect;
        Item(nID)->GetWindowRect(&rect);
        m_palette.ScreenToClient(&rect);
        return rect;
    }
    // Reads the control's own style bit. IsWindowVisible would also demand visible ancestors, and
    // the folding test never shows the main frame.
    bool Shown(UINT nID) const { return (Item(nID)->GetStyle() & WS_VISIBLE) != 0; }
    // Types into a field and presses Enter there.
    void Enter(UINT nField, const char* text) {
        CWnd* pField = Item(nField);
        pField->SetWindowText(text);
        // OnOK finds its field through the focus, so the focus has to be there before the key
        // message.
        pField->SetFocus();
        MSG enter{pField->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        // No message loop runs here, so the key goes straight to PreTranslateMessage. It reports
        // the key as handled even when OnOK then applies nothing.
        EXPECT_TRUE(m_palette.PreTranslateMessage(&enter));
    }

    TestWinApp m_app{"AttribPaletteApp"};
    CFrameWnd* m_pFrame = nullptr;
    CAttribPalette m_palette;
};

TEST_F(AttribPaletteTest, CreatesTheBarWithItsWindows) {
    EXPECT_EQ(m_palette.GetDlgCtrlID(), IDW_ATTRIB_PALETTE);
    EXPECT_TRUE(m_palette.IsExpanded());
    const UINT kSubclassed[] = {IDC_FILL_SETTINGS,   IDC_PARALLEL_SETTINGS, IDC_PEN_SETTINGS,  ID_LINE_WIDTH_POPUP,
                                ID_LINE_STYLE_POPUP, ID_ENDMARKS_POPUP,     IDC_ATTRIB_SEP_PEN};
    for (UINT nID : kSubclassed) {
        SCOPED_TRACE(nID);
        // FromHandlePermanent returns null for a handle without a lasting C++ object, so this
        // proves the control was subclassed; FromHandle would create a temporary object and always
        // pass.
        EXPECT_NE(CWnd::FromHandlePermanent(Item(nID)->m_hWnd), nullptr);
    }
    const CRect first = ItemRect(IDC_ATTRIB_SEP_FILL);
    for (UINT nID : {IDC_ATTRIB_SEP_FILL, IDC_ATTRIB_SEP_PARALLEL, IDC_ATTRIB_SEP_PEN}) {
        EXPECT_EQ(ItemRect(nID).Height(), 12);
        EXPECT_EQ(ItemRect(nID).Width(), first.Width());
    }
}

// Checks the routing by field as well as the values: 50 percent arrives as 127, and 150 percent as
// 255 with no undo step because it comes from the pen field.
TEST_F(AttribPaletteTest, EnterAppliesTheTypedOpacityOfTheFocusedField) {
    m_pFrame->ShowWindow(SW_SHOW);
    m_palette.ShowWindow(SW_SHOW);
    RecordingOpacityClient view;
    m_palette.SetView(&view);
    Enter(IDC_FILL_OPACITY_FIELD, "50");
    Enter(IDC_PARALLEL_OPACITY_FIELD, "0");
    Enter(IDC_PEN_OPACITY_FIELD, "150");
    const std::vector<RecordingOpacityClient::Call> expected = {
        {"fill", 127, true}, {"parallel", 0, true}, {"pen", 255, false}};
    EXPECT_EQ(view.m_calls, expected);

    // Enter anywhere else, or with no drawing, does nothing.
    m_pFrame->SetFocus();
    // The focus is on the frame, whose parent is not the palette, so OnOK returns before reading
    // any text.
    m_palette.SendMessage(WM_COMMAND, IDOK);
    m_palette.SetView(nullptr);
    // Enter is still consumed without a view, as the helper expects, but the recorded calls must
    // stay as they were.
    Enter(IDC_FILL_OPACITY_FIELD, "30");
    EXPECT_EQ(view.m_calls, expected);
}

// The field keeps the focus after Enter, so the view's updates pass it by: it must show the
// percent that was applied, not what was typed, selected so that the next number replaces it.
TEST_F(AttribPaletteTest, EnterShowsTheAppliedPercentSelected) {
    m_pFrame->ShowWindow(SW_SHOW);
    m_palette.ShowWindow(SW_SHOW);
    RecordingOpacityClient view;
    m_palette.SetView(&view);
    const struct {
        const char* typed;
        const char* shown;
    } kCases[] = {{"500", "100"}, {"50", "50"}, {"-20", "0"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.typed);
        Enter(IDC_PEN_OPACITY_FIELD, c.typed);
        CString shown;
        Item(IDC_PEN_OPACITY_FIELD)->GetWindowText(shown);
        EXPECT_EQ(shown, c.shown);
        // EM_GETSEL packs the start of the selection into the low word and its end into the high
        // word; 0 to the text length means everything is selected.
        const auto selection = static_cast<DWORD>(Item(IDC_PEN_OPACITY_FIELD)->SendMessage(EM_GETSEL));
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), shown.GetLength());
    }
}

// Text that is no whole number is refused in words and stays selected in its field for the user
// to correct; nothing is applied. A letter typed beeps and is not taken.
TEST_F(AttribPaletteTest, EnterRefusesTextThatIsNoWholeNumber) {
    m_pFrame->ShowWindow(SW_SHOW);
    m_palette.ShowWindow(SW_SHOW);
    RecordingOpacityClient view;
    m_palette.SetView(&view);
    CTestPrompts prompts;
    prompts.answer = IDOK;
    for (const char* typed : {"1.2.3", "5q", "12.5"}) {
        SCOPED_TRACE(typed);
        // Cleared on each pass, so the comparison below demands exactly one message per refused
        // text.
        prompts.messages.clear();
        Enter(IDC_FILL_OPACITY_FIELD, typed);
        EXPECT_EQ(prompts.Texts(), std::vector<std::string>{"Enter an integer."});
        CString shown;
        Item(IDC_FILL_OPACITY_FIELD)->GetWindowText(shown);
        EXPECT_EQ(shown, typed);
        // The focus must be back in the field after the message, or the user's correction would go
        // elsewhere.
        EXPECT_EQ(::GetFocus(), Item(IDC_FILL_OPACITY_FIELD)->m_hWnd);
        const auto selection = static_cast<DWORD>(Item(IDC_FILL_OPACITY_FIELD)->SendMessage(EM_GETSEL));
        EXPECT_EQ(LOWORD(selection), 0);
        EXPECT_EQ(HIWORD(selection), shown.GetLength());
    }
    EXPECT_TRUE(view.m_calls.empty());

    Item(IDC_PEN_OPACITY_FIELD)->SetWindowText("5");
    // Sent directly to the control, so the field's own character handling is what rejects the
    // letter.
    Item(IDC_PEN_OPACITY_FIELD)->SendMessage(WM_CHAR, 'q', 0);
    CString shown;
    Item(IDC_PEN_OPACITY_FIELD)->GetWindowText(shown);
    EXPECT_EQ(shown, "5");
    // The beep count is not cleared in the loop above, so one beep in total also means that the
    // refused texts were answered by messages alone.
    EXPECT_EQ(prompts.beeps, 1);
}

// The three line boxes open their menus on a click: a static that lets clicks through to the bar
// (no notify style) never sees its button press.
TEST_F(AttribPaletteTest, EachLineBoxTakesTheClicksOnIt) {
    for (UINT nID : {ID_LINE_WIDTH_POPUP, ID_LINE_STYLE_POPUP, ID_ENDMARKS_POPUP}) {
        SCOPED_TRACE(nID);
        CRect rect;
        Item(nID)->GetWindowRect(&rect);
        // WM_NCHITTEST takes screen coordinates, which is why the window rectangle is used
        // unconverted. Two pixels in from the corner lies within the box.
        const LRESULT hit = Item(nID)->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(rect.left + 2, rect.top + 2));
        EXPECT_EQ(hit, HTCLIENT);
    }
}

// "100" fits whole in each opacity field, and its percent sign stays inside the palette.
TEST_F(AttribPaletteTest, AHundredPercentFitsItsField) {
    for (UINT nID : {IDC_FILL_OPACITY_FIELD, IDC_PARALLEL_OPACITY_FIELD, IDC_PEN_OPACITY_FIELD}) {
        SCOPED_TRACE(nID);
        CWnd* pField = Item(nID);
        CRect client;
        pField->GetClientRect(&client);
        const auto margins = static_cast<DWORD>(pField->SendMessage(EM_GETMARGINS));
        CClientDC dc(pField);
        // A fresh DC carries the system font, so the field's own font is selected first; otherwise
        // the measured width would not be that of the text the user sees.
        CFont* pFont = pField->GetFont();
        HGDIOBJ old = pFont != nullptr ? ::SelectObject(dc.m_hDC, pFont->m_hObject) : nullptr;
        SIZE text{};
        ::GetTextExtentPoint32A(dc.m_hDC, "100", 3, &text);
        if (old != nullptr) ::SelectObject(dc.m_hDC, old);
        // The edit control keeps its left and right margins free of text, so both count against
        // the client width.
        EXPECT_LE(text.cx + LOWORD(margins) + HIWORD(margins), client.Width());
    }
    CRect palette;
    m_palette.GetClientRect(&palette);
    for (UINT nID : {IDC_FILL_PERCENT, IDC_PARALLEL_PERCENT, IDC_PEN_PERCENT})
        EXPECT_LE(ItemRect(nID).right, palette.right) << nID;
}

TEST_F(AttribPaletteTest, TheCaptionButtonFoldsTheParallelRowAwayAndBack) {
    // Floating the bar puts it inside the custom mini frame, so the click message exercises the
    // frame's toggle as well as the bar's.
    m_pFrame->FloatControlBar(&m_palette, CPoint(100, 100), CBRS_ALIGN_TOP);
    const UINT kMoving[] = {IDC_PEN_SETTINGS,    ID_PEN_COLOR_POPUP,  ID_PEN_PATTERN_POPUP, ID_PEN_OPACITY,
                            IDC_PEN_OPACITY_FIELD, ID_LINE_WIDTH_POPUP, ID_LINE_STYLE_POPUP, ID_ENDMARKS_POPUP,
                            IDC_ATTRIB_SEP_PEN};
    const UINT kParallelRow[] = {IDC_PARALLEL_SETTINGS, ID_PARALLEL_COLOR_POPUP, ID_PARALLEL_PATTERN_POPUP,
                                 ID_PARALLEL_OPACITY, IDC_PARALLEL_OPACITY_FIELD};
    std::vector<CRect> before;
    for (UINT nID : kMoving) before.push_back(ItemRect(nID));
    // The fill row lies above the folding row and serves as the part that must not move.
    const CRect fillField = ItemRect(IDC_FILL_OPACITY_FIELD);
    const int height = m_palette.m_sizeDefault.cy;

    m_palette.SendMessage(UM_MAXIMIZE_CLICK);
    EXPECT_FALSE(m_palette.IsExpanded());
    for (UINT nID : kParallelRow) EXPECT_FALSE(Shown(nID)) << nID;
    for (size_t i = 0; i < std::size(kMoving); ++i) {
        SCOPED_TRACE(kMoving[i]);
        CRect moved = before[i];
        // The fold distance is written out instead of taken from kFoldOffset, so changing that
        // constant makes this test fail.
        moved.OffsetRect(0, -21);
        EXPECT_EQ(ItemRect(kMoving[i]), moved);
    }
    EXPECT_EQ(ItemRect(IDC_FILL_OPACITY_FIELD), fillField);
    EXPECT_EQ(m_palette.m_sizeDefault.cy, height - 21);

    // The second click must restore the exact starting rectangles and height; any drift in the
    // relative moves would show here.
    m_palette.SendMessage(UM_MAXIMIZE_CLICK);
    EXPECT_TRUE(m_palette.IsExpanded());
    for (UINT nID : kParallelRow) EXPECT_TRUE(Shown(nID)) << nID;
    for (size_t i = 0; i < std::size(kMoving); ++i) EXPECT_EQ(ItemRect(kMoving[i]), before[i]) << kMoving[i];
    EXPECT_EQ(m_palette.m_sizeDefault.cy, height);
}

// A solid red bitmap of the given size, as the view's swatches are.
HBITMAP RedBitmap(int cx, int cy) {
    DibSurface source(cx, cy, kRed);
    HDC screen = ::GetDC(nullptr);
    // Made from the screen DC because a new memory DC holds a monochrome bitmap, and a bitmap
    // compatible with that would lose the red.
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, cx, cy);
    ::ReleaseDC(nullptr, screen);
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    ::BitBlt(dc, 0, 0, cx, cy, source.Dc().m_hDC, 0, 0, SRCCOPY);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // It was deselected above, as a bitmap can be selected into only one DC at a time and the
    // settings window has to select it when painting. The caller owns the handle until it passes
    // it on.
    return bitmap;
}

class AttribSettingsWndTest : public ::testing::Test {
protected:
    // A parentless pop-up is enough, since the tests call Paint on a surface of their own instead
    // of waiting for WM_PAINT.
    void Create(CAttribSettingsWnd& wnd) {
        ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 16, 22), nullptr, 0));
    }
    TestWinApp m_app{"AttribSettingsApp"};
};

// Two pixels tell the masks apart: row 18 lies in both bands, while row 15 lies only in the one
// that starts at row 14. So mode 1 shows red at row 18 alone and mode 2 at both.
TEST_F(AttribSettingsWndTest, EachModeLetsTheSwatchInThroughItsMask) {
    // The pen icon's swatch band starts at row 16 through the first mask, at row 14 through the second.
    const struct {
        int mode;
        COLORREF inBand;
        COLORREF aboveBand;
    } kCases[] = {
        {0, ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_BTNFACE)},
        {1, kRed, ::GetSysColor(COLOR_BTNFACE)},
        {2, kRed, kRed},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.mode);
        CAttribSettingsWnd wnd(IDB_ATTRIB_PEN, IDB_ATTRIB_PEN, IDB_ATTRIB_PEN_COLOR_MASK, IDB_ATTRIB_PEN_PATTERN_MASK);
        Create(wnd);
        // The message hands the bitmap over to the window, so the test does not delete it; 1 is
        // the handler's fixed reply.
        EXPECT_EQ(wnd.SendMessage(UM_ATTRIBSETTINGS_UPDATE, static_cast<WPARAM>(c.mode),
                                  reinterpret_cast<LPARAM>(RedBitmap(16, 22))),
                  1);
        EXPECT_EQ(wnd.GetMode(), c.mode);
        // The filler colour matches none of the expected ones, so a pixel that Paint left alone
        // cannot pass.
        DibSurface surface(16, 22, RGB(1, 2, 3));
        wnd.Paint(&surface.Dc());
        EXPECT_EQ(surface.Pixel(7, 18), c.inBand);
        EXPECT_EQ(surface.Pixel(7, 15), c.aboveBand);
        EXPECT_EQ(surface.Pixel(0, 0), ::GetSysColor(COLOR_BTNFACE));  // the icon's own background
        EXPECT_EQ(surface.Pixel(9, 1), RGB(0, 0, 0));                  // the pen's outline
        wnd.DestroyWindow();
    }
}

// Follows one window through three updates, as a swatch kept from an earlier update could
// otherwise leak or show through.
TEST_F(AttribSettingsWndTest, ANewSwatchReplacesAndDeletesTheOldOne) {
    CAttribSettingsWnd wnd(IDB_ATTRIB_FILL, IDB_ATTRIB_FILL, IDB_ATTRIB_FILL_MASK, 0);
    Create(wnd);
    HBITMAP first = RedBitmap(16, 16);
    wnd.SendMessage(UM_ATTRIBSETTINGS_UPDATE, 1, reinterpret_cast<LPARAM>(first));
    DibSurface surface(16, 16, RGB(1, 2, 3));
    wnd.Paint(&surface.Dc());
    EXPECT_EQ(surface.Pixel(7, 7), kRed);
    EXPECT_EQ(surface.Pixel(1, 1), RGB(0, 0, 0));

    // An attribute of none: the plain icon, whatever swatch came before.
    wnd.SendMessage(UM_ATTRIBSETTINGS_UPDATE, 0, 0);
    // GetObjectType returns 0 for a handle that is no longer a GDI object, which shows that the
    // window deleted the first swatch itself.
    EXPECT_EQ(::GetObjectType(first), 0u);
    EXPECT_EQ(wnd.GetSwatchHandle(), nullptr);
    wnd.Paint(&surface.Dc());
    EXPECT_EQ(surface.Pixel(7, 7), ::GetSysColor(COLOR_BTNFACE));

    // A fill row has no second mask: mode 2 shows the plain icon too.
    wnd.SendMessage(UM_ATTRIBSETTINGS_UPDATE, 2, reinterpret_cast<LPARAM>(RedBitmap(16, 16)));
    wnd.Paint(&surface.Dc());
    EXPECT_EQ(surface.Pixel(7, 7), ::GetSysColor(COLOR_BTNFACE));
    wnd.DestroyWindow();
}

}  // namespace
