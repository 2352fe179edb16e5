// The line-style swatch: its label, its black sample at any zoom, its dashes and its click.
#include "ui/LineStyleWnd.h"
#include "document/testing/DocumentValueEdits.h"

#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/DashTable.h"
#include "shapes/DrawingPreferences.h"
#include "shapes/PackedItem.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The dash index goes into the low bits of the style byte beside a fixed 0x10, so dash 3 gives
// 0x13.
PenModel Pen(uint8_t kind, intptr_t value, uint8_t width, uint8_t dash = 0) {
    PenModel pen;
    pen.kind = kind;
    pen.value = value;
    pen.width = width;
    pen.style = static_cast<uint8_t>(0x10 | dash);
    return pen;
}

struct LabelCase {
    const char* name;
    PenModel pen;
    const char* label;
};

TEST(LineStyleWndLabel, PrefixWidthAndBlank) {
    // The prefix, the width code and the closing blank are checked together. 0xE0 has bits 5 and 6
    // both set, which selects the empty fraction, so just the two blanks remain.
    const LabelCase cases[] = {
        {"a 2-point colour", Pen(kKindColor, RGB(255, 0, 0), 2), " 2 "},
        {"no pen", Pen(kKindNone, 0, 1), " N1 "},
        {"a colour without line", Pen(kKindColor, -1, 3), " N3 "},
        {"a pattern without line", Pen(kKindPacked, -1, 1), " N1 "},
        {"quarter point", Pen(kKindColor, 0, 129), " H "},
        {"half point", Pen(kKindColor, 0, 161), " .5 "},
        {"three quarters", Pen(kKindColor, 0, 193), " .75 "},
        {"bit 7 with both selector bits", Pen(kKindColor, 0, 0xE0), "  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(std::string(CLineStyleWnd::Label(c.pen)), c.label);
    }
}

class LineStyleWndTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 120;
    static constexpr int kHeight = 20;

    void SetUp() override {
        m_doc.MakeNewDrawing();
        m_doc.SetDashTable(DefaultDashTable(), CKestraneDoc::kUnmarked);
        // The parent is visible because a window inside a hidden one collects no update region,
        // which NeedsPaint relies on.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_wnd.CreateWnd(CRect(0, 0, kWidth, kHeight), &m_parent, ID_LINE_STYLE_SWATCH));
        m_wnd.SetDocument(&m_doc);
    }
    // Destroying the parent destroys the swatch with it. The preferences are shared by the whole
    // process, so they go back to their defaults for the next test.
    void TearDown() override {
        m_parent.DestroyWindow();
        DrainThreadMessages();
        DrawingPreferences::Current() = DrawingPreferences();
    }
    // Black pixels of the sample's first columns, away from the centred label.
    int LineThickness(const DibSurface& surface, int x = 3) {
        // In a column one pixel wide the number of black pixels is the line's thickness.
        return surface.CountPixels(kBlack, x, 0, x + 1, kHeight);
    }
    bool NeedsPaint() {
        CRect r;
        // FALSE asks without erasing, and the pending region stays, so the question can be
        // repeated.
        return m_wnd.GetUpdateRect(&r, FALSE) != FALSE;
    }
    void Paint(DibSurface& surface) { m_wnd.Paint(&surface.Dc(), CRect(0, 0, kWidth, kHeight), true); }

    TestWinApp m_app;
    CTestKestraneDoc m_doc;
    CWnd m_parent;
    CLineStyleWnd m_wnd;
};

TEST_F(LineStyleWndTest, CreatesABorderedVisibleChild) {
    // 0x50800000 is WS_CHILD (0x40000000), WS_VISIBLE (0x10000000) and WS_BORDER (0x00800000); the
    // mask drops the low word, which holds class-specific bits.
    EXPECT_EQ(static_cast<DWORD>(m_wnd.GetStyle()) & 0xFFFF0000u, 0x50800000u);
    EXPECT_EQ(m_wnd.GetDlgCtrlID(), ID_LINE_STYLE_SWATCH);
}

TEST_F(LineStyleWndTest, ARedTwoPointPenDrawsABlackTwoPixelLine) {
    m_wnd.SetPen(Pen(kKindColor, RGB(255, 0, 0), 2));
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    EXPECT_EQ(LineThickness(surface), 2);
    EXPECT_EQ(surface.CountPixels(RGB(255, 0, 0)), 0);
}

TEST_F(LineStyleWndTest, APenWithoutLineDrawsAThinBlackLine) {
    m_wnd.SetPen(Pen(kKindNone, 0, 1));
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    EXPECT_EQ(LineThickness(surface), 1);
}

TEST_F(LineStyleWndTest, APatternPenShowsItsPattern) {
    HBITMAP bitmap = MakeSection32(2, 2, {RGB(255, 0, 0), RGB(0, 0, 255), RGB(0, 0, 255), RGB(255, 0, 0)});
    ASSERT_NE(bitmap, nullptr);
    m_doc.GetPatternTable()[0].SetBitmap(bitmap);
    ::DeleteObject(bitmap);
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.m_target = &m_doc.GetPatternTable()[0];
    m_doc.AddPackedItem(item);
    // The pen's value 0 is the index of the packed item just added.
    m_wnd.SetPen(Pen(kKindPacked, 0, 3));
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    // The first 20 columns lie left of the label, whose black text would spoil the last count.
    EXPECT_GT(surface.CountPixels(RGB(255, 0, 0), 0, 0, 20, kHeight), 0);
    EXPECT_GT(surface.CountPixels(RGB(0, 0, 255), 0, 0, 20, kHeight), 0);
    EXPECT_EQ(surface.CountPixels(kBlack, 0, 0, 20, kHeight), 0);
    // The item points into the document's pattern table, so it is taken out before the document
    // goes.
    m_doc.GetFillTables().TruncateItems(0);
}

TEST_F(LineStyleWndTest, DashesFollowTheDocumentsTable) {
    const uint8_t record[kDashPatternSize] = {2, 4, 2, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    // Row 1 is replaced because the pen below uses dash index 1.
    EditDashTable(m_doc, [&](DashRows& t) { std::memcpy(t[1], record, sizeof(record)); });
    m_wnd.SetPen(Pen(kKindColor, 0, 1, 1));
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    std::string row;
    // Twelve pixels of the middle row, with # for black, stop well short of the centred label.
    for (int x = 0; x < 12; ++x) row += surface.Pixel(x, kHeight / 2) == kBlack ? '#' : '.';
    EXPECT_EQ(row, "####..####..");
}

TEST_F(LineStyleWndTest, AChangedDashRepaintsButAChangedColourDoesNot) {
    m_wnd.SetPen(Pen(kKindColor, 0, 1));
    m_parent.UpdateWindow();
    // Clears whatever is still pending, so that NeedsPaint then answers for the next SetPen alone.
    m_wnd.ValidateRect(nullptr);
    // Width, kind and style equal those shown, so the new colour is no reason to repaint.
    m_wnd.SetPen(Pen(kKindColor, RGB(0, 0, 255), 1));
    EXPECT_FALSE(NeedsPaint());
    m_wnd.SetPen(Pen(kKindColor, 0, 1, 3));
    EXPECT_TRUE(NeedsPaint());
    EXPECT_EQ(m_wnd.GetPen().style & PenModel::kDashMask, 3);
    m_wnd.ValidateRect(nullptr);
    m_wnd.SetPen(Pen(kKindColor, 0, 4, 3));
    EXPECT_TRUE(NeedsPaint());
}

TEST_F(LineStyleWndTest, TheWidthIgnoresTheZoomAndThePreferenceIsKept) {
    m_doc.SetZoom(1.0, 2, 0, 0);
    // The preference is on before painting and must be on again afterwards, although Paint
    // switches it off meanwhile.
    DrawingPreferences::Current().zoomLineWeights = true;
    m_wnd.SetPen(Pen(kKindColor, RGB(255, 0, 0), 2));
    DibSurface surface(kWidth, kHeight);
    Paint(surface);
    EXPECT_EQ(LineThickness(surface), 2);
    EXPECT_TRUE(DrawingPreferences::Current().zoomLineWeights);
}

TEST_F(LineStyleWndTest, WithoutDocumentOrDisabledShowsTheButtonFace) {
    // The mask keeps the three colour bytes, to match what is counted in the bitmap.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE) & 0xFFFFFF;
    DibSurface disabled(kWidth, kHeight);
    m_wnd.Paint(&disabled.Dc(), CRect(0, 0, kWidth, kHeight), false);
    EXPECT_EQ(disabled.CountPixels(face), kWidth * kHeight);
    // Paint works on a given context, so this swatch needs no window.
    CLineStyleWnd unbound;
    DibSurface empty(kWidth, kHeight);
    unbound.Paint(&empty.Dc(), CRect(0, 0, kWidth, kHeight), true);
    EXPECT_EQ(empty.CountPixels(face), kWidth * kHeight);
}

class CommandRecorder : public CWnd {
public:
    // Returning TRUE marks the command as handled, so it goes no further through the framework's
    // routing.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.push_back({LOWORD(wParam), lParam});
        return TRUE;
    }
    struct Command {
        UINT id;
        LPARAM lParam;
    };
    std::vector<Command> commands;
};

TEST(LineStyleWndClick, AsksTheParentForTheLineStyleMenu) {
    TestWinApp app;
    CommandRecorder parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
    CLineStyleWnd wnd;
    // The control id 5000 differs from the command id expected below, which shows that the command
    // does not come from the control id.
    ASSERT_TRUE(wnd.CreateWnd(CRect(0, 0, 60, 20), &parent, 5000));
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0].id, static_cast<UINT>(ID_LINE_STYLE_SWATCH));
    EXPECT_EQ(parent.commands[0].lParam, reinterpret_cast<LPARAM>(wnd.m_hWnd));
    parent.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
