// Rulers and cursor decorations: the tick layout at each zoom, presses that move the zero point,
// and the crosshair's show and hide counting.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/CursorDecorations.h"

#include "platform/input/KeyState.h"
#include "view/Rulers.h"
#include "view/Snapper.h"
#include "view/ViewPreferences.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/ViewParts.h"

#include <optional>
#include <vector>

namespace {

// Checks the rulers' tick layout, the presses that change the zero point, and the crosshair's
// counting, all on a real view with its document. The tests write settings through the Edit
// helpers, then call the view's ruler or decoration part directly and read the outcome from the
// part or the document. Keyboard state goes through an override held by the fixture, so Ctrl is
// chosen by the test. Several tests run in steps that build on each other, so a later expectation
// can depend on an earlier press.
constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

// One row of the layout table. The length of heights is also the expected number of divisions, so
// both are stated once.
struct TickCase {
    const char* name;
    bool english;
    int32_t resolution;
    // An exponent of two: 1 is 200 % and -3 is 12.5 %.
    int32_t zoomShift;
    int major;
    int32_t labelStep;
    std::vector<int> heights;
};

class RulerTest : public DrawingViewTest {
protected:
    void SetUp() override {
        DrawingViewTest::SetUp();
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 1; });
        EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_standardRulers = 1; });
    }
    void HoldCtrl(bool down) {
        // The old override is destroyed before the next one is built, so two never exist together.
        // Passing false still installs an override, one with an empty key list.
        m_keys.reset();
        if (down)
            m_keys.emplace(std::initializer_list<int>{VK_CONTROL});
        else
            m_keys.emplace(std::initializer_list<int>{});
    }
    void TearDown() override {
        // The override ends before the base fixture takes down the view and the document.
        m_keys.reset();
        DrawingViewTest::TearDown();
    }
    std::optional<CKeyStateOverride> m_keys;
};

TEST_F(RulerTest, TickLayoutFollowsUnitsAndZoom) {
    // In each row major equals resolution times the zoom times the label step. At 12.5 % an inch
    // is 72 / 8 = 9 pixels, and a label every 10 inches gives 90; metric at 25 % gives 28 / 4 * 8
    // = 56.
    const TickCase cases[] = {
        {"inches at 100 %", true, 72, 0, 72, 1, {16, 2, 4, 2, 8, 2, 4, 2}},
        {"inches at 200 %", true, 72, 1, 144, 1, {16, 2, 4, 2, 8, 2, 4, 2}},
        {"inches at 25 %", true, 72, -2, 72, 4, {16, 2, 8, 2, 8, 2, 8, 2}},
        {"inches at 12.5 %", true, 72, -3, 90, 10, {16, 2, 2, 2, 2, 8, 2, 2, 2, 2}},
        {"decimal feet at 100 %", true, 86, 0, 86, 1, {16, 8}},
        {"metric at 100 %", false, 28, 0, 56, 2, {16, 4, 8, 4}},
        {"metric at 25 %", false, 28, -2, 56, 8, {16, 4, 8, 4}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = c.english ? 1 : 0; });
        EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_resolution = c.resolution; });
        EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = c.zoomShift; });
        // A factor other than 0 would take the place of the shift, so it is cleared for the shift
        // to count.
        EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomFactor = 0.0; });
        int major = 0;
        int32_t step = 0;
        int divisions = 0;
        // Ten entries are enough for the longest row, the one at 12.5 %.
        int heights[10] = {};
        CViewParts::Rulers(*m_view).GetTickLayout(major, step, divisions, heights);
        EXPECT_EQ(major, c.major);
        EXPECT_EQ(step, c.labelStep);
        // A wrong count stops the test here, before the count is used as a length into heights.
        ASSERT_EQ(divisions, static_cast<int>(c.heights.size()));
        EXPECT_EQ(std::vector<int>(heights, heights + divisions), c.heights);
    }
    // Scale rulers count lengths: the step becomes a 16.16 length of resolution units.
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_english = 1; });
    EditUnitsSettings(m_doc, [&](UnitsSettings& a) { a.m_resolution = 72; });
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = 0; });
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_standardRulers = 0; });
    int major = 0;
    int32_t step = 0;
    int divisions = 0;
    int heights[10] = {};
    CViewParts::Rulers(*m_view).GetTickLayout(major, step, divisions, heights);
    // With the same units and zoom the standard rulers gave a step of 1; here that one inch is 72
    // units in 16.16.
    EXPECT_EQ(step, 72 * 65536);
}

// A press at y = 5 lies in the top band and concerns x alone, so the 40 in y survives it; the
// press at x = 5 in the left band then clears y.
TEST_F(RulerTest, CtrlWithABandPressResetsThatCoordinateOnly) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_zeroPoint = P(30, 40); });
    HoldCtrl(true);
    EXPECT_TRUE(CViewParts::Rulers(*m_view).OnPress(CPoint(100, 5)));
    EXPECT_EQ(m_doc.GetDisplaySettings().m_zeroPoint, LongPoint(0, P(30, 40).y));
    EXPECT_TRUE(CViewParts::Rulers(*m_view).OnPress(CPoint(5, 100)));
    EXPECT_EQ(m_doc.GetDisplaySettings().m_zeroPoint, LongPoint(0, 0));
    HoldCtrl(false);
    // Without Ctrl the press gives the zero point's coordinate there, on the grid.
    m_view->GetSnapper().SetGridRatio({9, 1});
    EXPECT_TRUE(CViewParts::Rulers(*m_view).OnPress(CPoint(60, 5)));
    const LongPoint at = m_doc.ViewToDoc(POINT{60, 0});
    // With a grid of 9 units the nearest grid line is at most 4.5 units away, which the bound of 5
    // below allows for.
    EXPECT_EQ(m_doc.GetDisplaySettings().m_zeroPoint.x % P(9, 0).x, 0);
    EXPECT_LE(std::abs(m_doc.GetDisplaySettings().m_zeroPoint.x - at.x), P(5, 0).x);
    // Still the 0 left by the Ctrl press in the left band: the top band does not touch y.
    EXPECT_EQ(m_doc.GetDisplaySettings().m_zeroPoint.y, 0);
    // Elsewhere the press is not the rulers'.
    EXPECT_FALSE(CViewParts::Rulers(*m_view).OnPress(CPoint(100, 100)));
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 0; });
    EXPECT_FALSE(CViewParts::Rulers(*m_view).OnPress(CPoint(100, 5)));
}

TEST_F(RulerTest, ACornerPressEndingInsideResetsTheZeroPoint) {
    m_host.ShowWindow(SW_SHOWNOACTIVATE);
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_zeroPoint = P(30, 40); });
    CPoint screen(5, 5);
    m_view->ClientToScreen(&screen);
    ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
    // The release is queued before OnPress is called, because nothing else in the test lets go of
    // the button while the press is handled.
    ASSERT_TRUE(m_view->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5)));
    EXPECT_TRUE(CViewParts::Rulers(*m_view).OnPress(CPoint(5, 5)));
    EXPECT_EQ(m_doc.GetDisplaySettings().m_zeroPoint, LongPoint(0, 0));
}

TEST_F(RulerTest, WithRulersHiddenTheMarkersOnlyMove) {
    EditDisplaySettings(m_doc, [&](DisplaySettings& a) { a.m_showRulers = 0; });
    CViewParts::Decorations(*m_view).MoveRulerMarkers(CPoint(50, 60));
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairPoint(), CPoint(50, 60));
}

TEST_F(RulerTest, TheCrosshairCountReturnsAfterPaintingAndTracking) {
    ViewPreferences::Current().crossCursor = true;
    m_view->SetTool(ID_TOOL_RECT);
    EXPECT_TRUE(CViewParts::Decorations(*m_view).WantsCrosshair());
    CViewParts::Decorations(*m_view).ShowCrosshair(true, true);
    CViewParts::Decorations(*m_view).ShowCrosshair(false, true);
    CViewParts::Decorations(*m_view).ShowCrosshair(false, true);
    // Two hides and two shows in mixed order must balance to 0; a count left over would keep the
    // crosshair hidden or drawn twice.
    CViewParts::Decorations(*m_view).ShowCrosshair(true, true);
    EXPECT_EQ(CViewParts::Decorations(*m_view).GetCrosshairCount(), 0);
    // The arrow tool shows it only while a handle is dragged.
    m_view->SetTool(ID_TOOL_ARROW);
    EXPECT_FALSE(CViewParts::Decorations(*m_view).WantsCrosshair());
    CViewParts::Decorations(*m_view).SetDraggingHandle(true);
    EXPECT_TRUE(CViewParts::Decorations(*m_view).WantsCrosshair());
    CViewParts::Decorations(*m_view).SetDraggingHandle(false);
    // The preference lives outside the fixture, so it is put back by hand. The test uses only
    // EXPECT checks, so a failed one does not skip this line.
    ViewPreferences::Current().crossCursor = false;
}

}  // namespace
