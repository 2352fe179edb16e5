// The zoom tool's drag: the factor cut to the scale's steps, the zoom steps, the click, and the
// press at the largest zoom.
#include "view/tools/ZoomSketcher.h"
#include "document/testing/DocumentValueEdits.h"

#include "view/testing/ViewServicesDouble.h"
#include "view/tools/testing/SketcherTest.h"
#include "view/testing/CommandGroup.h"

#include <cmath>

namespace {

class ZoomToolTest : public SketcherTest {};

TEST_F(ZoomToolTest, HalfTheWindowsWidthZoomsByTwoRoundedDownToTheScaleSteps) {
    // With shift and factor both zero the scale is 1, so the factors expected below are absolute
    // scales too.
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = 0; });
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomFactor = 0.0; });
    struct Case {
        const char* name;
        int w;
        int h;
        double factor;
        int16_t steps;
    };
    // A height of 10 in 300 gives a ratio of 30, so the width decides each case. For 190 the ratio
    // is about 2.105; times resolution 72 that is 151.6, cut to 9 * 16 = 144, hence exactly 2. The
    // last case expects 112 / 72, which holds only for a resolution of 72.
    const Case cases[] = {
        {"exactly half", 200, 10, 2.0, 1},
        {"a little less than half", 190, 10, 2.0, 1},
        {"a quarter", 100, 10, 4.0, 2},
        {"1.6 keeps the scale's leading bits", 250, 10, 112.0 / 72.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CZoomSketcher::ZoomFactor(m_doc, 400, 300, c.w, c.h), c.factor);
        EXPECT_EQ(CZoomSketcher::ZoomSteps(m_doc, 400, 300, c.w, c.h), c.steps);
    }
    // Never past the largest zoom.
    EXPECT_DOUBLE_EQ(CZoomSketcher::ZoomFactor(m_doc, 400, 300, 1, 1),
                     std::ldexp(1.0, m_doc.GetZoomState().m_maxZoomShift));
}

TEST_F(ZoomToolTest, AFourPixelDragIsAClick) {
    CZoomSketcher tool;
    int32_t four = 0;
    int32_t forty = 0;
    // The click threshold is in device pixels while the tool takes document points, so the
    // distances are converted through the view's mapping.
    m_view->GetMapper().DeviceToDocLength(&four, 4);
    m_view->GetMapper().DeviceToDocLength(&forty, 40);
    const LongPoint start = P(50, 50);
    Start(tool, start);
    Move(tool, {start.x + four, start.y + four});
    EXPECT_EQ(tool.m_bDragged, 0);
    Move(tool, {start.x + forty, start.y + forty});
    EXPECT_EQ(tool.m_bDragged, 1);
    EXPECT_EQ(tool.m_rcDragged.right - tool.m_rcDragged.left, 40);
    // The result is the window's shape, centred on the dragged rectangle.
    CSize client;
    m_view->GetClientSize(client);
    // Repeats the truncating cast of Update, so the widths match exactly.
    EXPECT_EQ(tool.m_rcResult.right - tool.m_rcResult.left, static_cast<int>(client.cx / tool.m_dFactor));
}

TEST_F(ZoomToolTest, ZoomInAtTheLargestZoomOnlyBeeps) {
    CViewServicesDouble keys;
    m_view->SetTool(ID_TOOL_ZOOM);
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = a.m_maxZoomShift; });
    // Compared after the press to show that it recorded no undo step.
    const int undo = m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount();
    // Should a loop start after all, this ends it.
    m_view->PostMessage(WM_CANCELMODE);
    // SendMessage returns only once the press is handled, including any tracking loop it started.
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 60));
    MSG msg;
    // A loop would have taken the posted message from the queue; finding it still there proves
    // none ran. PM_REMOVE also keeps it from reaching the view later.
    const bool loopRan = !::PeekMessageA(&msg, m_view->GetSafeHwnd(), WM_CANCELMODE, WM_CANCELMODE, PM_REMOVE);
    EXPECT_FALSE(loopRan);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, m_doc.GetZoomState().m_maxZoomShift);
    EXPECT_EQ(m_view->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), undo);
}

}  // namespace

// The start is near enough to the top-left corner for the area to be pushed back to the drawing's
// edges. Comparing with the unshifted drawing area relies on a scroll offset of zero.
TEST_F(ZoomToolTest, TheZoomInAreaStaysInsideTheDrawingArea) {
    CZoomInSketcher tool(1);
    Start(tool, P(2, 2));
    CSize client;
    m_view->GetClientSize(client);
    CRect area;
    m_view->GetDrawingArea(area);
    // Twice the shifted value, not half the client: a width of 402 gives 2 * 100 = 200, where
    // plain halving would give 201.
    EXPECT_EQ(tool.m_rc.right - tool.m_rc.left, 2 * (client.cx >> 2));
    EXPECT_EQ(tool.m_rc.left, area.left);
    EXPECT_EQ(tool.m_rc.top, area.top);
}
