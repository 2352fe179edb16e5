// The Resize palette as the user types into it, in the running program: text that is no number
// stays in its field, and Apply refuses it as a dialog refuses a field: the text stays, selected,
// in the field that takes the focus, and what was typed into the other fields stays too; once the
// field holds a number, Apply (or Enter) applies every value typed.
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "document/KestraneDoc.h"
#include "platform/testing/gtest_wine.h"
#include "resources/palettes_resource.h"
#include "resources/resource.h"
#include "shapes/VxRectangle.h"
#include "ui/ResizePalette.h"
#include "view/KestraneView.h"

#include <string>
#include <vector>

namespace {

constexpr UINT kWidth = IDC_COORD_FIELD_FIRST;
constexpr UINT kHeight = IDC_COORD_FIELD_FIRST + 1;

class ResizePaletteTypingTest : public RunningAppTest {
protected:
    void SetUp() override {
        RunningAppTest::SetUp();
        m_closeDocumentsFirst = true;
        auto* pChild = Frame()->GetActiveFrame();
        ASSERT_NE(pChild, nullptr);
        m_view = dynamic_cast<CKestraneView*>(pChild->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        m_doc = m_view->GetDocument();
        // A rectangle 9 units wide and 6 high, selected.
        m_rect = new CVxRectangle;
        const LongRect box(40 << 16, 50 << 16, (40 << 16) + Length(9.0), (50 << 16) + Length(6.0));
        for (int i = 0; i < 4; ++i) m_rect->SetVertex(i, box.GetCorner(i));
        m_rect->UpdateExtent();
        m_rect->SetDatumIndex(CVxShape::kDatumDefault);
        m_doc->AddShape(m_rect, nullptr);
        m_view->SelectShape(m_rect, false);
        Frame()->SendMessage(WM_COMMAND, ID_VIEW_RESIZE_PALETTE);
        ASSERT_TRUE(IsWindowShown(&Palette()));
        Idle();
    }

    CResizePalette& Palette() const { return Frame()->m_wndResizePalette; }
    HWND Item(UINT id) const { return Palette().GetDlgItem(static_cast<int>(id))->m_hWnd; }

    int32_t Length(double units) const {
        ScaleRatio scale{1, 1};
        m_doc->GetActiveLayerScale(scale);
        int32_t length = 0;
        m_doc->GetDimensionSettings().m_dimUnit.UnitsToLength(&length, scale, units);
        return length;
    }
    // A length as the palette writes it.
    std::string Shown(double units) const {
        ScaleRatio scale{1, 1};
        m_doc->GetActiveLayerScale(scale);
        CString text;
        m_doc->FormatDimLength(text, Length(units), scale, 0);
        return text.GetString();
    }
    std::string Text(UINT id) const {
        char text[64] = {};
        ::GetWindowTextA(Item(id), text, sizeof(text));
        return text;
    }
    bool WhollySelected(UINT id) const {
        DWORD start = 1, end = 0;
        ::SendMessageA(Item(id), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start == 0 && end == Text(id).size();
    }
    int32_t Width() const { return m_rect->GetExtent()->right - m_rect->GetExtent()->left; }
    int32_t Height() const { return m_rect->GetExtent()->bottom - m_rect->GetExtent()->top; }

    void Idle() {
        DrainThreadMessages();
        for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
        Palette().OnUpdateCmdUI(Frame(), TRUE);
    }
    // A press and a release of the mouse at the middle of the control, on the window drawn there.
    void Click(UINT id) {
        CRect rect;
        ::GetWindowRect(Item(id), &rect);
        CPoint point = rect.CenterPoint();
        Palette().ScreenToClient(&point);
        const HWND hUnder =
            ::ChildWindowFromPointEx(Palette().m_hWnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        ASSERT_EQ(hUnder, Item(id)) << "the control is drawn there";
        Palette().ClientToScreen(&point);
        ::ScreenToClient(hUnder, &point);
        const LPARAM at = MAKELPARAM(point.x, point.y);
        // By handle: the idle time between press and release deletes temporary window objects.
        ::SendMessageA(hUnder, WM_LBUTTONDOWN, MK_LBUTTON, at);
        Idle();
        ::SendMessageA(hUnder, WM_LBUTTONUP, 0, at);
        Idle();
    }
    // Clicks the field, selects its text and types over it, key by key.
    void Type(UINT id, const char* text) {
        Click(id);
        ::SendMessageA(Item(id), EM_SETSEL, 0, -1);
        for (const char* c = text; *c != '\0'; ++c) ::SendMessageA(Item(id), WM_CHAR, static_cast<WPARAM>(*c), 1);
    }
    void Enter(UINT id) {
        MSG enter{Item(id), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        if (!m_app->PreTranslateMessage(&enter)) {
            ::TranslateMessage(&enter);
            ::DispatchMessageA(&enter);
        }
        Idle();
    }

    CKestraneView* m_view = nullptr;
    CKestraneDoc* m_doc = nullptr;
    CVxRectangle* m_rect = nullptr;
};

const std::vector<std::string> kRefusal = {"Enter a number."};

// Apply clicked where it is drawn: "Enter a number.", then the refused text in its field with
// the focus, the other field's typed value in view; the number typed over the refused text is
// applied with the value typed before.
TEST_F(ResizePaletteTypingTest, ARefusalKeepsWhatWasTypedAndApplyThenTakesIt) {
    ASSERT_EQ(Text(kWidth), Shown(9.0));
    ASSERT_EQ(Text(kHeight), Shown(6.0));

    Type(kHeight, "0.25");
    Type(kWidth, "1.2.3");
    Click(IDC_COORD_APPLY);
    EXPECT_EQ(m_app->m_messages, kRefusal);
    EXPECT_EQ(Width(), Length(9.0));
    EXPECT_EQ(Height(), Length(6.0));
    EXPECT_EQ(::GetFocus(), Item(kWidth)) << "the refused field waits for a number";
    EXPECT_EQ(Text(kWidth), "1.2.3") << "showing what was typed";
    EXPECT_TRUE(WhollySelected(kWidth));
    EXPECT_EQ(Text(kHeight), Shown(0.25)) << "the value typed, not the shape's";

    // Typed over, the field's number goes with the other one.
    m_app->m_messages.clear();
    for (const char* c = "8"; *c != '\0'; ++c) ::SendMessageA(Item(kWidth), WM_CHAR, static_cast<WPARAM>(*c), 1);
    Click(IDC_COORD_APPLY);
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(Width(), Length(8.0));
    EXPECT_EQ(Height(), Length(0.25));
    EXPECT_EQ(Text(kWidth), Shown(8.0));
    EXPECT_EQ(Text(kHeight), Shown(0.25));
}

// Enter in another field refuses the text as Apply does; Enter again with the text unchanged is
// refused again, and Enter with a number typed over it applies both fields.
TEST_F(ResizePaletteTypingTest, EnterWithRefusedTextInAnotherFieldKeepsEveryField) {
    Type(kHeight, "1.2.3");
    Type(kWidth, "7");
    EXPECT_EQ(Text(kHeight), "1.2.3") << "what was typed, in view";
    Enter(kWidth);
    EXPECT_EQ(m_app->m_messages, kRefusal);
    EXPECT_EQ(Width(), Length(9.0));
    EXPECT_EQ(::GetFocus(), Item(kHeight));
    EXPECT_EQ(Text(kHeight), "1.2.3");
    EXPECT_TRUE(WhollySelected(kHeight));
    EXPECT_EQ(Text(kWidth), Shown(7.0)) << "the 7 typed, not the shape's width";

    m_app->m_messages.clear();
    Enter(kHeight);
    EXPECT_EQ(m_app->m_messages, kRefusal);
    EXPECT_EQ(Height(), Length(6.0));
    EXPECT_EQ(Text(kHeight), "1.2.3");

    m_app->m_messages.clear();
    for (const char* c = "5"; *c != '\0'; ++c) ::SendMessageA(Item(kHeight), WM_CHAR, static_cast<WPARAM>(*c), 1);
    Enter(kHeight);
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_EQ(Width(), Length(7.0));
    EXPECT_EQ(Height(), Length(5.0));
    EXPECT_EQ(Text(kWidth), Shown(7.0));
    EXPECT_EQ(Text(kHeight), Shown(5.0));
}

}  // namespace
