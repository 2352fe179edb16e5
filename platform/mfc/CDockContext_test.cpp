// Dragging control bars: a docked tool bar dragged out of its band floats in a mini frame, a
// floating one dropped on its frame's band docks again, and a drag can be cancelled.
#include <afxwin.h>
#include <afxext.h>

#include "platform/input/KeyState.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

namespace {

// Starts each test with a visible frame and a tool bar docked at its top. Both allow only the top
// side, so tests needing other sides call EnableDocking again.
class DockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame deletes itself with its window, while the tool bar is a member and is only
        // ever destroyed as a window.
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_pFrame;
        // A known size keeps points such as 300,250 inside the client area and well below the top
        // band.
        m_pFrame->SetWindowPos(nullptr, 50, 50, 640, 480, SWP_NOZORDER);
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->EnableDocking(CBRS_ALIGN_TOP);
        ASSERT_TRUE(m_toolbar.CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP));
        // The 0 stands for a separator and is included in the count of 3.
        const UINT buttons[] = {ID_FILE_OPEN, 0, ID_FILE_SAVE};
        ASSERT_TRUE(m_toolbar.SetButtons(buttons, 3));
        m_toolbar.EnableDocking(CBRS_ALIGN_TOP);
        m_pFrame->DockControlBar(&m_toolbar);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override {
        // The bar's window goes first, whether its parent is the main frame or a mini frame at
        // that moment.
        if (m_toolbar.m_hWnd != nullptr) m_toolbar.DestroyWindow();
        if (m_app.m_pMainWnd != nullptr) m_app.m_pMainWnd->DestroyWindow();
        DrainThreadMessages();
    }
    // A point of the frame's client area in screen coordinates.
    CPoint FramePoint(int x, int y) const {
        CPoint pt(x, y);
        m_pFrame->ClientToScreen(&pt);
        return pt;
    }
    CPoint BarPoint(int x, int y) const {
        CPoint pt(x, y);
        m_toolbar.ClientToScreen(&pt);
        return pt;
    }
    TestWinApp m_app{"DockApp"};
    CFrameWnd* m_pFrame = nullptr;
    CToolBar m_toolbar;
};

TEST_F(DockFixture, DraggedOutOfTheBandTheBarFloatsAndDroppedBackItDocks) {
    ASSERT_FALSE(m_toolbar.IsFloating());
    CDockContext* pContext = m_toolbar.m_pDockContext;
    ASSERT_NE(pContext, nullptr);
    EXPECT_TRUE(pContext->CanDock());

    // The bar is still docked, so BeginDrag builds a floating rectangle around the pointer. It
    // overlaps the band from the start, and a drop now would dock the bar again.
    pContext->BeginDrag(BarPoint(300, 5));
    EXPECT_EQ(pContext->GetDropSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));  // still over its band
    pContext->MoveDrag(FramePoint(300, 250));
    EXPECT_EQ(pContext->GetDropSide(), 0u);
    // Read before the drop, so that the real mini frame can be compared with the outline's corner.
    CRect rectFloat = pContext->GetFloatRect();
    pContext->EndDrag();
    ASSERT_TRUE(m_toolbar.IsFloating());
    CFrameWnd* pMiniFrame = m_toolbar.GetDockingFrame();
    ASSERT_NE(pMiniFrame, nullptr);
    EXPECT_TRUE(pMiniFrame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
    RECT rect;
    pMiniFrame->GetWindowRect(&rect);
    EXPECT_EQ(rect.left, rectFloat.left);
    EXPECT_EQ(rect.top, rectFloat.top);
    // The frame's client area no longer gives the bar room.
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_TOOLBAR), &m_toolbar);

    // Dragged by its floating frame onto the top band, it docks and the empty frame goes.
    HWND hMiniFrame = pMiniFrame->m_hWnd;
    // The bar floats now, so the mini frame's window rectangle is used and the pointer is held at
    // 5,3 from its corner. Moving to client point 20,3 puts that corner at 15,0, inside the top
    // band.
    pContext->BeginDrag(CPoint(rect.left + 5, rect.top + 3));
    pContext->MoveDrag(FramePoint(20, 3));
    EXPECT_EQ(pContext->GetDropSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    pContext->EndDrag();
    EXPECT_FALSE(m_toolbar.IsFloating());
    EXPECT_EQ(m_toolbar.GetParent(), m_pFrame);
    EXPECT_EQ(m_toolbar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_TOP));
    // The handle was kept because pMiniFrame no longer points to a live object once docking has
    // emptied the frame.
    EXPECT_FALSE(::IsWindow(hMiniFrame));
    m_toolbar.GetWindowRect(&rect);
    m_pFrame->ScreenToClient(&rect);
    EXPECT_EQ(rect.top, 0);
}

TEST_F(DockFixture, PressingTheBorderOfADockedBarRunsTheDragWithTheMouse) {
    RECT client;
    m_toolbar.GetClientRect(&client);
    CPoint press(client.right - 5, 4);  // right of the last button: the bar itself
    ASSERT_TRUE(m_toolbar.IsDragPoint(press));
    RECT button;
    m_toolbar.GetItemRect(0, &button);
    // Over a button the press belongs to the button, so it does not start a drag.
    EXPECT_FALSE(m_toolbar.IsDragPoint(CPoint(button.left + 2, button.top + 2)));

    // Mouse positions during the drag are relative to the bar, which has the capture.
    CPoint drop = FramePoint(200, 300);
    m_toolbar.ScreenToClient(&drop);
    // The move and the release are posted before the press is sent. The press handler runs the
    // drag loop, which takes them from the queue; in the opposite order it would wait for input
    // that never comes.
    m_toolbar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x - 10, drop.y - 10));
    m_toolbar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    m_toolbar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_TRUE(m_toolbar.IsFloating());
    // The loop must give the capture back, or later mouse input would keep going to the bar.
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockFixture, DraggingTheFloatingFramesCaptionDocksTheBar) {
    m_pFrame->FloatControlBar(&m_toolbar, FramePoint(150, 200), CBRS_ALIGN_TOP);
    ASSERT_TRUE(m_toolbar.IsFloating());
    CFrameWnd* pMiniFrame = m_toolbar.GetDockingFrame();
    HWND hMiniFrame = pMiniFrame->m_hWnd;
    RECT rect;
    pMiniFrame->GetWindowRect(&rect);
    CPoint caption(rect.left + 10, rect.top + 4);
    CPoint drop = FramePoint(30, 3);
    // The bar itself stays where it is during the drag, so a position relative to it, worked out
    // beforehand, is still right when the release is read.
    m_toolbar.ScreenToClient(&drop);
    // No mouse move is needed, because the release moves the rectangle too. The caption was
    // pressed at 10,4 from the frame's corner, so a release at client 30,3 puts the corner at
    // 20,-1, which still overlaps the top band.
    m_toolbar.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(drop.x, drop.y));
    // The frame is gone when the handler returns: docking the bar destroys it.
    ::SendMessageA(hMiniFrame, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    EXPECT_FALSE(m_toolbar.IsFloating());
    EXPECT_EQ(m_toolbar.GetParent(), m_pFrame);
    EXPECT_FALSE(::IsWindow(hMiniFrame));
}

TEST_F(DockFixture, EscapeCancelsTheDrag) {
    RECT client;
    m_toolbar.GetClientRect(&client);
    CPoint drop = FramePoint(200, 300);
    m_toolbar.ScreenToClient(&drop);
    m_toolbar.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(drop.x, drop.y));
    // Comes after a move that would have floated the bar on release. The bar stays docked because
    // only the outline has moved so far.
    m_toolbar.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    m_toolbar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 5, 4));
    EXPECT_FALSE(m_toolbar.IsFloating());
    EXPECT_FALSE(m_toolbar.m_pDockContext->m_bDragging);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(DockFixture, AFloatingOnlyBarNeverDocks) {
    // With no side bits on the bar, nothing is shared with the frame, and CanDock fails even
    // though the frame allows the top.
    m_toolbar.EnableDocking(0);
    m_pFrame->FloatControlBar(&m_toolbar, FramePoint(100, 100), CBRS_ALIGN_TOP);
    CDockContext* pContext = m_toolbar.m_pDockContext;
    EXPECT_FALSE(pContext->CanDock());
    RECT rect;
    m_toolbar.GetDockingFrame()->GetWindowRect(&rect);
    pContext->BeginDrag(CPoint(rect.left + 5, rect.top + 3));
    // The same move docks the bar in the first test; here the drop side must stay 0.
    pContext->MoveDrag(FramePoint(20, 3));
    EXPECT_EQ(pContext->GetDropSide(), 0u);
    pContext->EndDrag();
    EXPECT_TRUE(m_toolbar.IsFloating());
}

TEST_F(DockFixture, CtrlHeldKeepsABarFloatingOverItsBand) {
    m_pFrame->FloatControlBar(&m_toolbar, FramePoint(100, 100), CBRS_ALIGN_TOP);
    CDockContext* pContext = m_toolbar.m_pDockContext;
    RECT rect;
    m_toolbar.GetDockingFrame()->GetWindowRect(&rect);
    pContext->BeginDrag(CPoint(rect.left + 5, rect.top + 3));
    pContext->MoveDrag(FramePoint(20, 3));
    EXPECT_EQ(pContext->GetDropSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    // EndDrag asks for the drop side again, so the override has to be in force while it runs, not
    // just for the check below.
    CKeyStateOverride ctrl{VK_CONTROL};
    EXPECT_EQ(pContext->GetDropSide(), 0u);
    pContext->EndDrag();
    EXPECT_TRUE(m_toolbar.IsFloating());
}

TEST_F(DockFixture, ABarDockedOnAnotherAllowedSideTakesThatSide) {
    // Sides must be allowed by both parties. The frame now takes any side and the bar top or
    // bottom, which leaves those two.
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_toolbar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    CDockContext* pContext = m_toolbar.m_pDockContext;
    RECT client;
    m_pFrame->GetClientRect(&client);
    pContext->BeginDrag(BarPoint(300, 5));
    // Three pixels above the client's lower edge lies inside the bottom band and far from the top
    // one, which is tried first.
    pContext->MoveDrag(FramePoint(300, client.bottom - 3));
    EXPECT_EQ(pContext->GetDropSide(), static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    pContext->EndDrag();
    EXPECT_FALSE(m_toolbar.IsFloating());
    EXPECT_EQ(m_toolbar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    RECT rect;
    m_toolbar.GetWindowRect(&rect);
    m_pFrame->ScreenToClient(&rect);
    // In client coordinates the docked bar ends exactly at the frame's lower edge.
    EXPECT_EQ(rect.bottom, client.bottom);
}

TEST_F(DockFixture, TheSideABarWasDraggedToComesBackFromTheProfile) {
    // Sends profile writes to a registry key of the tests' own, which is deleted at the end.
    m_app.SetRegistryKey("KestraneTests");
    m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
    m_toolbar.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
    m_pFrame->DockControlBar(&m_toolbar, AFX_IDW_DOCKBAR_BOTTOM);
    m_pFrame->SaveBarState("DockState");
    // Moves the bar away from the saved side, so finding it at the bottom afterwards can only come
    // from LoadBarState.
    m_pFrame->DockControlBar(&m_toolbar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->LoadBarState("DockState");
    EXPECT_FALSE(m_toolbar.IsFloating());
    EXPECT_EQ(m_toolbar.GetBarStyle() & CBRS_ALIGN_ANY, static_cast<DWORD>(CBRS_ALIGN_BOTTOM));
    // Saved floating, loaded while docked: it floats again.
    m_pFrame->FloatControlBar(&m_toolbar, FramePoint(120, 140), CBRS_ALIGN_TOP);
    m_pFrame->SaveBarState("DockState");
    // Docked once more before loading, so that floating is again the work of the saved state and
    // not left over from before.
    m_pFrame->DockControlBar(&m_toolbar, AFX_IDW_DOCKBAR_TOP);
    m_pFrame->LoadBarState("DockState");
    EXPECT_TRUE(m_toolbar.IsFloating());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\KestraneTests");
}

}  // namespace
