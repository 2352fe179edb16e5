// The opacity slider and the opacity fields it serves: percents, rounding, and one undo step per drag.
#include "ui/TransparencyBar.h"

#include "ui/RegisteredMessages.h"
#include "ui/TransparencySettingsWnd.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace {

// One call as the client received it. The defaulted comparison lets a test check a whole drag,
// order included, against one vector.
struct Applied {
    char what;  // 'f' fill, 'p' pen
    int opacity;
    int selector;
    bool undo;
    bool operator==(const Applied&) const = default;
};

class RecordingClient : public COpacityClient {
public:
    std::vector<Applied> m_applied;
    void ApplySliderFillOpacity(uint8_t opacity, int selector, bool recordUndo) override {
        m_applied.push_back({'f', opacity, selector, recordUndo});
    }
    void ApplySliderPenOpacity(uint8_t opacity, bool recordUndo) override {
        // A pen call has no selector, so 0 fills its place in the record.
        m_applied.push_back({'p', opacity, 0, recordUndo});
    }
};

// Each pair must survive the trip in both directions: 50 percent gives (12750 + 50) / 100 = 128,
// and 128 gives (25600 + 255) / 510 = 50 again.
TEST(TransparencySettingsWnd, RoundsBothWaysHalfUp) {
    struct Case { int percent; int opacity; };
    const Case kCases[] = {{0, 0}, {50, 128}, {100, 255}, {1, 3}, {99, 252}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(CTransparencySettingsWnd::PercentToOpacity(static_cast<unsigned>(c.percent)), c.opacity);
        EXPECT_EQ(CTransparencySettingsWnd::OpacityToPercent(c.opacity), c.percent);
    }
    // Several opacities share one percent: 127 gives (25400 + 255) / 510 = 50 as well, although 50
    // percent leads back to 128 only.
    EXPECT_EQ(CTransparencySettingsWnd::OpacityToPercent(127), 50);
}

class OpacityFieldsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        // The third field has the plain id 1, which takes the default branch of the bar's switch.
        for (auto [field, id] : {std::pair{&m_fill, IDC_FILL_OPACITY_FIELD}, std::pair{&m_pen, IDC_PEN_OPACITY_FIELD},
                                 std::pair{&m_other, 1}}) {
            ASSERT_TRUE(field->CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 22), &m_host,
                                        static_cast<UINT>(id)));
        }
    }
    void TearDown() override {
        // The bar was created with m_host as its parent, so its window is destroyed before the
        // host's.
        if (m_bar.m_hWnd != nullptr) m_bar.DestroyWindow();
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    static std::string Text(const CWnd& w) {
        CString text;
        w.GetWindowText(text);
        return std::string(static_cast<LPCSTR>(text));
    }
    void Drag(int position) {
        // OnHScroll reads the position from the slider and ignores the one in the message, so the
        // slider has to be moved first.
        m_bar.m_slider.SetPos(position);
        m_bar.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, position),
                          reinterpret_cast<LPARAM>(m_bar.m_slider.m_hWnd));
    }

    // Members are constructed in this order and destroyed in reverse, so the application object is
    // there before the windows and outlives them.
    TestWinApp m_app{"OpacityApp"};
    CWnd m_host;
    CWnd m_fill;
    CWnd m_pen;
    CWnd m_other;
    CTransparencyBar m_bar;
    RecordingClient m_client;
};

TEST_F(OpacityFieldsTest, AnUpdateShowsThePercentUnlessTheFieldHasTheFocus) {
    CTransparencySettingsWnd settings(&m_fill);
    ASSERT_TRUE(settings.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 1, 1), &m_host, 2));
    struct Case { int value; const char* shown; };
    for (const Case& c : {Case{128, "50"}, Case{255, "100"}, Case{0, "0"}, Case{-1, ""}}) {
        // The -1 travels as a large unsigned WPARAM and turns negative again when the handler
        // casts it to int, which leaves the text empty.
        settings.SendMessage(UM_ATTRIBSETTINGS_UPDATE, static_cast<WPARAM>(c.value));
        EXPECT_EQ(Text(m_fill), c.shown) << c.value;
    }
    m_host.ShowWindow(SW_SHOW);
    m_fill.SetFocus();
    ASSERT_EQ(::GetFocus(), m_fill.m_hWnd);
    m_fill.SetWindowText("7");
    // Without the focus check this update would show 100; the 7 that stays proves it was dropped.
    settings.SendMessage(UM_ATTRIBSETTINGS_UPDATE, 255);
    EXPECT_EQ(Text(m_fill), "7");
    settings.DestroyWindow();
}

TEST_F(OpacityFieldsTest, ShowingTheBarSetsTheSliderToTheFieldsNumber) {
    m_fill.SetWindowText("40");
    ASSERT_TRUE(m_bar.ShowFor(&m_fill, &m_client, &m_host));
    EXPECT_EQ(m_bar.m_slider.GetPos(), 40);
    CRect field;
    CRect bar;
    m_fill.GetWindowRect(&field);
    m_bar.GetWindowRect(&bar);
    EXPECT_EQ(bar.left, field.left);
    EXPECT_EQ(bar.top, field.top + 18);
    EXPECT_TRUE(m_bar.GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(OpacityFieldsTest, ADragRecordsOneUndoStepAndAnotherAfterDeactivation) {
    ASSERT_TRUE(m_bar.ShowFor(&m_pen, &m_client, &m_host));
    // Three tracked positions stand for one drag: only the first carries the undo flag, even
    // though it sets the opacity to 0.
    for (int p : {0, 50, 100}) Drag(p);
    EXPECT_EQ(Text(m_pen), "100");
    const std::vector<Applied> drag = {{'p', 0, 0, true}, {'p', 128, 0, false}, {'p', 255, 0, false}};
    EXPECT_EQ(m_client.m_applied, drag);

    // The message hides the bar and sets the first-change flag again, so the next drag, on another
    // field, records its own step.
    m_bar.SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(m_bar.IsWindowVisible());
    m_client.m_applied.clear();
    ASSERT_TRUE(m_bar.ShowFor(&m_fill, &m_client, &m_host));
    Drag(50);
    Drag(60);
    EXPECT_EQ(Text(m_fill), "60");
    const std::vector<Applied> fill = {{'f', 128, COpacityClient::fillPlain, true},
                                       {'f', 153, COpacityClient::fillPlain, false}};
    EXPECT_EQ(m_client.m_applied, fill);
}

TEST_F(OpacityFieldsTest, OtherFieldsAndOtherScrollCodesOnlyShowOrDoNothing) {
    ASSERT_TRUE(m_bar.ShowFor(&m_other, &m_client, &m_host));
    Drag(30);
    EXPECT_EQ(Text(m_other), "30");
    // The slider really moves to 70, but the line code makes the handler return before it reads
    // the position, so the field keeps 30.
    m_bar.m_slider.SetPos(70);
    m_bar.SendMessage(WM_HSCROLL, MAKEWPARAM(TB_LINEDOWN, 0), reinterpret_cast<LPARAM>(m_bar.m_slider.m_hWnd));
    EXPECT_EQ(Text(m_other), "30");
    EXPECT_TRUE(m_client.m_applied.empty());
}

}  // namespace
