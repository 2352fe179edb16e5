// The report editor's window in the program: opened on a drawing's report (a second time it is
// activated instead), its "Obj Info." button laid out under the view, and the window following
// the drawing (a renamed report retitles it; a deleted report, or an undo that removes it, closes
// it).
#include "app/MainFrame.h"
#include "app/OpenReportEditor.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/reports_resource.h"
#include "ui/RegisteredMessages.h"
#include "view/KestraneView.h"
#include "view/ToolPrompts.h"
#include "view/reports/ReportEditFrame.h"
#include "view/reports/ReportEditView.h"
#include "view/testing/TestBoxShape.h"

#include <memory>
#include <string>

namespace report_editor_window_test {

class ReportEditorWindowTest : public RunningAppTest {
protected:
    void SetUp() override {
        m_closeDocumentsFirst = true;
        ASSERT_NO_FATAL_FAILURE(RunningAppTest::SetUp());
        CFrameWnd* child = Frame()->GetActiveFrame();
        m_drawingView = child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
        ASSERT_NE(m_drawingView, nullptr);
        m_doc = m_drawingView->GetDocument();
        m_report = m_doc->NewReport("Doors");
        ASSERT_NE(m_report, nullptr);
    }
    CReportEditFrame* Open() {
        EXPECT_TRUE(OpenReportEditor(*m_doc, *m_report, m_app->m_viewTemplate));
        DrainThreadMessages();
        return CReportEditFrame::FindEditor(m_doc, m_report);
    }
    int ChildWindows() const {
        int count = 0;
        for (HWND h = ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            ++count;
        }
        return count;
    }
    static std::string Title(CWnd* wnd) {
        char text[256] = {};
        ::GetWindowTextA(wnd->m_hWnd, text, sizeof(text));
        return text;
    }
    // A child's rectangle in its parent's client coordinates.
    static CRect Placed(CWnd& child) {
        CRect rect;
        child.GetWindowRect(&rect);
        child.GetParent()->ScreenToClient(&rect);
        return rect;
    }

    CKestraneView* m_drawingView = nullptr;
    CKestraneDoc* m_doc = nullptr;
    CVxReport* m_report = nullptr;
};

TEST_F(ReportEditorWindowTest, AReportOpensInOneEditorTitledWithItsName) {
    const int before = ChildWindows();
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ChildWindows(), before + 1);
    EXPECT_EQ(Title(frame), "Doors");
    ASSERT_NE(frame->GetEditView(), nullptr);
    EXPECT_EQ(frame->GetEditView()->GetReport(), m_report);
    EXPECT_EQ(frame->m_hMenuShared, m_app->m_viewTemplate.m_hMenu);
    EXPECT_NE(frame->GetExStyle() & WS_EX_CLIENTEDGE, 0u);
    EXPECT_NE(frame->GetStyle() & WS_CLIPCHILDREN, 0u);

    m_drawingView->GetParentFrame()->ActivateFrame();
    EXPECT_EQ(Open(), frame) << "a second Edit activates the same window";
    EXPECT_EQ(ChildWindows(), before + 1);
    EXPECT_EQ(Frame()->MDIGetActive(), frame);
}

// With the drawing maximised, the editor opens maximised over it, titled from the start, and the
// drawing window comes back maximised in its place (not restored and cascaded).
TEST_F(ReportEditorWindowTest, AnEditorOpenedOverAMaximisedDrawingOpensMaximisedAndLeavesItAlone) {
    auto* drawingFrame = static_cast<CMDIChildWnd*>(m_drawingView->GetParentFrame());
    Frame()->MDIMaximize(drawingFrame);
    DrainThreadMessages();
    ASSERT_TRUE(drawingFrame->IsZoomed());
    const CRect drawingPlace = Placed(*drawingFrame);
    EXPECT_TRUE(OpenReportEditor(*m_doc, *m_report, m_app->m_viewTemplate));
    CReportEditFrame* frame = CReportEditFrame::FindEditor(m_doc, m_report);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Title(frame), "Doors") << "titled before any message is handled";
    DrainThreadMessages();
    EXPECT_TRUE(frame->IsZoomed());
    EXPECT_EQ(Frame()->MDIGetActive(), frame);
    // The drawing comes back as it was when it is the active window again.
    drawingFrame->MDIActivate();
    DrainThreadMessages();
    EXPECT_TRUE(drawingFrame->IsZoomed());
    EXPECT_EQ(Placed(*drawingFrame), drawingPlace);
}

TEST_F(ReportEditorWindowTest, TheFrameHoldsTheViewsBarsBesideTheButtonAndScrollsTheViewWithThem) {
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->MoveWindow(0, 0, 500, 300);
    DrainThreadMessages();
    CRect client;
    frame->GetClientRect(&client);
    const int hs = ::GetSystemMetrics(SM_CYHSCROLL) - 1;
    const int vs = ::GetSystemMetrics(SM_CXVSCROLL);
    const int stripTop = client.bottom - hs - 1;
    const int barLeft = client.right - (vs - 1) - 2;
    EXPECT_EQ(Placed(*frame->GetEditView()), CRect(0, 0, client.right - (vs - 1), client.bottom - hs));
    EXPECT_EQ(Placed(frame->m_objInfoButton), CRect(0, stripTop, 100, client.bottom + 1));
    EXPECT_EQ(Placed(frame->m_bars.m_vertical), CRect(barLeft, 0, barLeft + vs + 1, client.bottom - hs));
    EXPECT_EQ(Placed(frame->m_bars.m_horizontal), CRect(100, stripTop, barLeft, client.bottom + 1));
    EXPECT_EQ(Placed(frame->m_bars.m_sizeBox), CRect(barLeft, stripTop, client.right, client.bottom + 1));
    EXPECT_EQ(frame->m_bars.m_horizontal.GetDlgCtrlID(), 59904);
    EXPECT_EQ(frame->m_bars.m_vertical.GetDlgCtrlID(), 59905);
    EXPECT_NE(frame->m_bars.m_sizeBox.GetStyle() & SBS_SIZEBOX, 0u);
    CString caption;
    frame->m_objInfoButton.GetWindowText(caption);
    EXPECT_STREQ(caption, "Obj Info.");
    EXPECT_EQ(frame->m_objInfoButton.GetDlgCtrlID(), IDC_REPORT_OBJ_INFO);

    // The grid (580 wide) is wider than the view: the frame's bar scrolls it, the view has none.
    CReportEditView* view = frame->GetEditView();
    EXPECT_EQ(view->GetStyle() & (WS_HSCROLL | WS_VSCROLL), 0u);
    EXPECT_TRUE(frame->m_bars.m_horizontal.IsWindowEnabled());
    frame->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40),
                       reinterpret_cast<LPARAM>(frame->m_bars.m_horizontal.m_hWnd));
    EXPECT_EQ(view->GetScrollPosition().x, 40);
    EXPECT_EQ(frame->m_bars.m_horizontal.GetScrollPos(), 40);
}

TEST_F(ReportEditorWindowTest, AFrameWithoutItsViewYetLaysOutWhenTheDelayedSizeArrives) {
    auto* frame = new CReportEditFrame;  // deleted by its window
    ASSERT_TRUE(frame->LoadFrame(IDR_REPORT_WINDOWS, WS_OVERLAPPEDWINDOW, Frame(), nullptr));
    DrainThreadMessages();
    frame->MoveWindow(0, 0, 400, 250);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, frame->m_hWnd, UM_DELAY_SIZE_EDIT, UM_DELAY_SIZE_EDIT, PM_REMOVE));
    frame->DestroyWindow();
    DrainThreadMessages();
}

TEST_F(ReportEditorWindowTest, TheWindowFollowsItsReportsNameAndClosesWhenTheReportGoes) {
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const int open = ChildWindows();
    m_report->m_strName = "Windows";
    m_doc->UpdateAllViews(nullptr, kHintReportName);
    EXPECT_EQ(Title(frame), "Windows");

    m_doc->DeleteReport(0);
    DrainThreadMessages();
    EXPECT_EQ(ChildWindows(), open - 1);
    EXPECT_EQ(CReportEditFrame::FindEditor(m_doc, m_report), nullptr);
    delete m_report;
    m_report = nullptr;
}

TEST_F(ReportEditorWindowTest, AnUndoThatRemovesTheReportClosesItsWindowAndOneThatKeepsItDoesNot) {
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    const int open = ChildWindows();
    m_doc->UpdateAllViews(nullptr, kHintBeforeRestore);
    m_doc->UpdateAllViews(nullptr, kHintRestored);
    DrainThreadMessages();
    EXPECT_EQ(ChildWindows(), open);
    EXPECT_EQ(frame->GetEditView()->GetReport(), m_report);

    m_doc->UpdateAllViews(nullptr, kHintBeforeRestore);
    // A restore empties the list before it reads the drawing's own (the archive form does).
    const_cast<CReportList&>(m_doc->GetReports()).DeleteAll();
    m_doc->UpdateAllViews(nullptr, kHintRestored);
    DrainThreadMessages();
    EXPECT_EQ(ChildWindows(), open - 1);
    m_report = nullptr;
}

// An edit of the drawing that keeps its drawing as it was while it goes (a nudge by an arrow key)
// reads nothing back when it ends: the open editor keeps its report.
TEST_F(ReportEditorWindowTest, ANudgeInTheDrawingLeavesTheEditorWithItsReport) {
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    auto* box = new CTestBoxShape(LongRect(30 << 16, 40 << 16, 205 << 16, 73 << 16));
    m_doc->AddShape(box, nullptr);
    m_drawingView->GetParentFrame()->ActivateFrame();
    m_drawingView->SelectShape(box, false);
    const int steps = m_drawingView->GetEditingContext().GetUndoSteps().GetHistory().GetCount();
    m_drawingView->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    m_drawingView->SendMessage(WM_KEYUP, VK_RIGHT, static_cast<LPARAM>(0xC0000001u));
    DrainThreadMessages();
    ASSERT_EQ(m_drawingView->GetEditingContext().GetUndoSteps().GetHistory().GetCount(), steps + 1) << "the nudge";
    EXPECT_EQ(frame->GetEditView()->GetReport(), m_report);
}

TEST_F(ReportEditorWindowTest, ObjInfoPutsTheDrawingIntoShapePickingUntilTheEditorCloses) {
    CReportEditFrame* frame = Open();
    ASSERT_NE(frame, nullptr);
    frame->SendMessage(WM_COMMAND, IDC_REPORT_OBJ_INFO);
    EXPECT_EQ(m_drawingView->GetToolPrompts().GetPickMode(), kPickModeShape);
    EXPECT_EQ(Frame()->MDIGetActive(), m_drawingView->GetParentFrame());
    // Closing the editor must not leave the drawing view calling it.
    frame->SendMessage(WM_COMMAND, ID_FILE_CLOSE);
    DrainThreadMessages();
    EXPECT_EQ(CReportEditFrame::FindEditor(m_doc, m_report), nullptr);
    EXPECT_EQ(m_drawingView->GetToolPrompts().GetPickMode(), kPickModeNone);
}

}  // namespace report_editor_window_test
