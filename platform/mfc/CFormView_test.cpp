// Views and bars made from dialog templates: a form view's controls live in the view and its
// data moves by exchange at the initial update; a dialog bar docks at the size of its template.
#include <afxwin.h>
#include <afxext.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

namespace {

class FormDoc : public CDocument {
    DECLARE_DYNCREATE(FormDoc)
};
IMPLEMENT_DYNCREATE(FormDoc, CDocument)

class NameForm : public CFormView {
    DECLARE_DYNCREATE(NameForm)
public:
    // Uses the framework's print dialog as the template because it has a text control,
    // AFX_IDC_PRINT_DOCNAME, that DoDataExchange can fill.
    NameForm() : CFormView(AFX_IDD_PRINTDLG) {}
    CString m_docName = "site plan";
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, AFX_IDC_PRINT_DOCNAME, m_docName); }
};
IMPLEMENT_DYNCREATE(NameForm, CFormView)

TEST(CFormView, ControlsLiveInTheViewAndGetTheirValuesAtTheInitialUpdate) {
    TestWinApp app;
    // Allocated with new because the document goes away with its last view, as does the frame with
    // its window.
    FormDoc* pDoc = new FormDoc;
    CCreateContext context;
    context.m_pCurrentDoc = pDoc;
    // The frame creates this class as its client during WM_CREATE, so the view exists as soon as
    // Create returns.
    context.m_pNewViewClass = RUNTIME_CLASS(NameForm);
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "form", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, nullptr, 0,
                               &context));
    CWnd* pWnd = pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    ASSERT_NE(pWnd, nullptr);
    // Checked before the static_cast below, which does no check of its own.
    ASSERT_TRUE(pWnd->IsKindOf(RUNTIME_CLASS(NameForm)));
    NameForm* pForm = static_cast<NameForm*>(pWnd);
    EXPECT_EQ(pForm->GetDocument(), pDoc);
    EXPECT_TRUE(pForm->GetStyle() & WS_CHILD);
    HWND hName = ::GetDlgItem(pForm->m_hWnd, AFX_IDC_PRINT_DOCNAME);
    ASSERT_NE(hName, nullptr);
    EXPECT_EQ(::GetParent(hName), pForm->m_hWnd);
    // Making the frame visible sends WM_INITIALUPDATE to the view, whose UpdateData(FALSE) writes
    // m_docName into the control. Before this call the text is not yet expected there.
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    char text[64] = {};
    ::GetWindowTextA(hName, text, sizeof(text));
    EXPECT_STREQ(text, "site plan");
    // The scroll size was taken from the template when the view was created, not from the frame's
    // layout.
    EXPECT_GT(pForm->GetTotalSize().cx, 0);
    pFrame->DestroyWindow();  // the frame, the view and (with its last view) the document go
    DrainThreadMessages();
}

TEST(CDialogBar, DocksAtTheSizeOfItsTemplate) {
    TestWinApp app;
    CFrameWnd* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->Create(nullptr, "bar host", WS_OVERLAPPEDWINDOW));
    pFrame->SetWindowPos(nullptr, 0, 0, 600, 400, SWP_NOZORDER | SWP_NOMOVE);
    CDialogBar bar;
    ASSERT_TRUE(bar.Create(pFrame, AFX_IDD_PRINTDLG, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE890));
    EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
    EXPECT_GT(bar.m_sizeDefault.cy, 0);
    pFrame->RecalcLayout();
    RECT rect;
    bar.GetWindowRect(&rect);
    // In client coordinates a top of 0 means that the bar touches the upper edge of the frame's
    // client area.
    pFrame->ScreenToClient(&rect);
    EXPECT_EQ(rect.top, 0);
    // The height must be the template's own, not stretched by the 400 pixel high frame.
    EXPECT_EQ(rect.bottom - rect.top, bar.m_sizeDefault.cy);
    EXPECT_NE(::GetDlgItem(bar.m_hWnd, IDCANCEL), nullptr);
    pFrame->DestroyWindow();
    DrainThreadMessages();
}

TEST(CDialog, ModelessDialogFromAResourceTemplate) {
    TestWinApp app;
    CDialog dlg;
    ASSERT_TRUE(dlg.Create(AFX_IDD_PRINTDLG));
    char caption[64] = {};
    dlg.GetWindowText(caption, sizeof(caption));
    EXPECT_STREQ(caption, "Printing");
    dlg.SendMessage(WM_COMMAND, IDCANCEL);  // ends a modeless dialog without destroying it
    // The window outlives the cancel command, so the test has to destroy it itself.
    EXPECT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
    DrainThreadMessages();
}

}  // namespace
