// The View menu's zoom steps and the zoom button's menu, Home View, Restore Prev. Zoom and the
// area read-outs.
#include "view/KestraneView.h"
#include "document/testing/DocumentValueEdits.h"
#include "view/ZoomCommands.h"

#include "shapes/VxLineShape.h"
#include "view/testing/DrawingViewTest.h"
#include "view/testing/CommandState.h"
#include "ui/testing/TestCursorMenus.h"

namespace {

// Sends commands to the view's window as WM_COMMAND, so the tests cover the routing to the
// handlers too. The menu double answers with chosenId and keeps the items it was shown.
class ZoomMenuTest : public DrawingViewTest {
protected:
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    CTestCursorMenus m_menus;
};

// Texts of the zoom menu in the code page the divide sign is pinned to.
std::string InCodePage1252(const CString& text) {
    // The text goes through UTF-16 because there is no direct way between two code pages. Each
    // buffer has room for 63 characters and the terminator.
    WCHAR wide[64] = {};
    ::MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 64);
    char narrow[64] = {};
    ::WideCharToMultiByte(1252, 0, wide, -1, narrow, sizeof(narrow), nullptr, nullptr);
    return narrow;
}

TEST_F(ZoomMenuTest, TheZoomMenuListsEveryShiftAndXFourZoomsTwoStepsAboutTheCentre) {
    // A largest shift of 2 gives six items, shifts -3 to 2, so index 3 is shift 0.
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_maxZoomShift = 2; });
    m_menus.chosenId = 98;  // x 4 at shift 0
    CPoint scroll;
    m_view->GetScrollOffset(scroll);
    Command(CKestraneView::kIdZoomBox);
    std::vector<std::string> texts;
    for (const auto& item : m_menus.shownMenu) texts.push_back(InCodePage1252(item.text));
    EXPECT_EQ(texts, (std::vector<std::string>{"\xF7 8", "\xF7 4", "\xF7 2", "x 1", "x 2", "x 4"}));
    ASSERT_EQ(m_menus.shownMenu.size(), 6u);
    EXPECT_TRUE(m_menus.shownMenu[3].checked);
    EXPECT_EQ(m_menus.shownMenu[5].id, 98u);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 2);
    // The point that was in the middle still is.
    CSize client;
    m_view->GetClientSize(client);
    CPoint after;
    m_view->GetScrollOffset(after);
    // At four times the scale the middle point lies four times as far from the origin; taking off
    // half the width gives the offset. From offset 0 in a view 400 wide: 200 * 4 - 200 = 600.
    EXPECT_EQ(after.x, (scroll.x + client.cx / 2) * 4 - client.cx / 2);
}

TEST_F(ZoomMenuTest, ZoomStepsAreEnabledWithinTheLimits) {
    EditZoomState(m_doc, [&](ZoomState& a) { a.m_maxZoomShift = 2; });
    struct Case {
        int shift;
        bool in4, in2, out2, out4;
    };
    // Shifts run from -3 to 2 here, and each row sits at or near a limit: at 1 only the double
    // step in is too far, at -2 only the double step out.
    const Case cases[] = {{0, true, true, true, true}, {1, false, true, true, true}, {-2, true, true, true, false},
                          {-3, true, true, false, false}, {2, false, false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shift);
        EditZoomState(m_doc, [&](ZoomState& a) { a.m_zoomShift = c.shift; });
        EXPECT_EQ(QueryCommand(m_view, ID_VIEW_ZOOM_IN_4).enabled, c.in4);
        EXPECT_EQ(QueryCommand(m_view, ID_VIEW_ZOOM_IN_2).enabled, c.in2);
        EXPECT_EQ(QueryCommand(m_view, ID_VIEW_ZOOM_OUT_2).enabled, c.out2);
        EXPECT_EQ(QueryCommand(m_view, ID_VIEW_ZOOM_OUT_4).enabled, c.out4);
    }
}

// Home leaves shift 1 for 0, the first restore goes back to 1, and the second returns to 0 because
// each restore makes the zoom it leaves the previous one.
TEST_F(ZoomMenuTest, HomeViewShowsOneToOneFromTheTopLeftAndRestoreTwiceReturns) {
    m_view->ZoomAt(2.0, 1);
    m_view->ScrollTo(40, 30);
    Command(ID_VIEW_HOME);
    CPoint scroll;
    m_view->GetScrollOffset(scroll);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 0);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomFactor, 0.0);
    EXPECT_EQ(scroll, CPoint(0, 0));
    Command(ID_VIEW_RESTORE_ZOOM);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 1);
    Command(ID_VIEW_RESTORE_ZOOM);
    EXPECT_EQ(m_doc.GetZoomState().m_zoomShift, 0);
}

TEST_F(ZoomMenuTest, ShowAreaOnAnOpenLineAddsNothing) {
    auto* line = new CVxLineShape;
    line->SetVertex(0, {0, 0});
    line->SetVertex(1, {0x100000, 0x100000});
    line->UpdateExtent();
    Layer().AddShape(line);
    m_view->SelectShape(line, false);
    EXPECT_FALSE(QueryCommand(m_view, ID_VIEW_SHOW_AREA).enabled);
    // Sent although the item is disabled: the layer must still hold just the line, with no
    // read-out shape beside it.
    Command(ID_VIEW_SHOW_AREA);
    EXPECT_EQ(Layer().GetShapes().GetCount(), 1);
    EXPECT_FALSE(line->HasAreaText());
}

}  // namespace
