// A small multiple-document application: a drawing template opens documents in MDI child
// frames, commands travel view, document, child frame, main frame, application, and menu items
// are enabled and checked by update handlers when their pop-up opens.
#include <afxwin.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"

#include <string>
#include <vector>

namespace {

const UINT ID_ROUTE_ALL = 0x8101;    // every layer handles it, declining to go on
const UINT ID_ROUTE_FRAME = 0x8102;  // only the main frame and the application
const UINT ID_ROUTE_APP = 0x8103;    // only the application

// Points at the running fixture's m_trace from SetUp to TearDown and is null otherwise, so a
// handler that runs outside a test records nothing.
std::vector<std::string>* g_trace = nullptr;
void Trace(const char* who) {
    if (g_trace != nullptr) g_trace->push_back(who);
}

class RouteDoc : public CDocument {
    DECLARE_DYNCREATE(RouteDoc)
public:
    // Counts the idle calls that reached this document; the idle test compares it with the number
    // of passes it ran.
    int m_idles = 0;
    void OnIdle() override { ++m_idles; }
    // Registered with ON_COMMAND_EX, whose handlers decide by their return value whether routing
    // stops. FALSE passes the command on to the next target, which lets one command leave a trace
    // in each layer.
    BOOL OnRouteAll(UINT) {
        Trace("document");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteDoc, CDocument)
BEGIN_MESSAGE_MAP(RouteDoc, CDocument)
    ON_COMMAND_EX(ID_ROUTE_ALL, &RouteDoc::OnRouteAll)
END_MESSAGE_MAP()

class RouteView : public CView {
    DECLARE_DYNCREATE(RouteView)
public:
    void OnDraw(CDC*) override {}
    // Records the hint before the base class reacts. The initial update arrives here too, with
    // hint 0, so tests that look for a particular hint clear m_hints first.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override {
        m_hints.push_back(lHint);
        CView::OnUpdate(pSender, lHint, pHint);
    }
    std::vector<LPARAM> m_hints;
    // Starts false, so Undo is disabled until a test sets it.
    bool m_canUndo = false;
    BOOL OnRouteAll(UINT) {
        Trace("view");
        return FALSE;
    }
    void OnEditCopy() { Trace("copy"); }
    // Undo has this update handler but no ON_COMMAND entry in the view, so the test can tell
    // whether a disabled command is dropped.
    void OnUpdateEditUndo(CCmdUI* pCmdUI) { pCmdUI->Enable(m_canUndo); }
    // Sets only the check mark. The item still ends up enabled because the view also has an
    // ON_COMMAND entry for the same ID.
    void OnUpdateEditCopy(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteView, CView)
BEGIN_MESSAGE_MAP(RouteView, CView)
    ON_COMMAND_EX(ID_ROUTE_ALL, &RouteView::OnRouteAll)
    ON_COMMAND(ID_EDIT_COPY, &RouteView::OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, &RouteView::OnUpdateEditUndo)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, &RouteView::OnUpdateEditCopy)
END_MESSAGE_MAP()

class RouteChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(RouteChild)
public:
    BOOL OnRouteAll(UINT) {
        Trace("child frame");
        return FALSE;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RouteChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(RouteChild, CMDIChildWnd)
    ON_COMMAND_EX(ID_ROUTE_ALL, &RouteChild::OnRouteAll)
END_MESSAGE_MAP()

class RouteMainFrame : public CMDIFrameWnd {
public:
    BOOL OnRouteAll(UINT) {
        Trace("main frame");
        return FALSE;
    }
    // A plain ON_COMMAND handler ends the routing, so the application's entry for the same ID is
    // not reached while this one exists.
    void OnRouteFrame() { Trace("main frame only"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteMainFrame, CMDIFrameWnd)
    ON_COMMAND_EX(ID_ROUTE_ALL, &RouteMainFrame::OnRouteAll)
    ON_COMMAND(ID_ROUTE_FRAME, &RouteMainFrame::OnRouteFrame)
END_MESSAGE_MAP()

class RouteApp : public TestWinApp {
public:
    RouteApp() : TestWinApp("KestraneRouteTest") {}
    // Returns TRUE because the application is the last target: the command counts as handled here.
    BOOL OnRouteAll(UINT) {
        Trace("application");
        return TRUE;
    }
    // Its text must not turn up in the routing test. "application frame" in the trace would mean
    // that the command got past the main frame's own handler.
    void OnRouteFrame() { Trace("application frame"); }
    void OnRouteApp() { Trace("application only"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(RouteApp, TestWinApp)
    ON_COMMAND_EX(ID_ROUTE_ALL, &RouteApp::OnRouteAll)
    ON_COMMAND(ID_ROUTE_FRAME, &RouteApp::OnRouteFrame)
    ON_COMMAND(ID_ROUTE_APP, &RouteApp::OnRouteApp)
END_MESSAGE_MAP()

// The application with its main frame and the drawing template, torn down in order.
class MdiFixture : public ::testing::Test {
protected:
    // m_pMainWnd is set last, after LoadFrame has succeeded. If that assertion fails, it is still
    // null and TearDown skips the closing steps.
    void SetUp() override {
        g_trace = &m_trace;
        // The three runtime classes are what the template creates for each opened document.
        // AddDocTemplate hands the template to the application, so the fixture only borrows the
        // pointer and does not delete it.
        m_pTemplate = new CMultiDocTemplate(IDR_DRAWINGTYPE, RUNTIME_CLASS(RouteDoc), RUNTIME_CLASS(RouteChild),
                                            RUNTIME_CLASS(RouteView));
        m_app.AddDocTemplate(m_pTemplate);
        // Allocated with new because a frame window deletes its own object once its window is
        // destroyed. TearDown therefore calls DestroyWindow and never delete.
        m_pFrame = new RouteMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME));
        m_app.m_pMainWnd = m_pFrame;
    }
    // Documents are closed while their main frame still exists, then the frame goes.
    // CloseAllDocuments does not ask about changes, so a test may leave a document modified. The
    // trace pointer is cleared last because handlers can still run while windows are being
    // destroyed.
    void TearDown() override {
        if (m_app.m_pMainWnd != nullptr) {
            m_app.CloseAllDocuments(FALSE);
            m_app.m_pMainWnd->DestroyWindow();
        }
        DrainThreadMessages();
        g_trace = nullptr;
    }
    // Returns null when no child frame is active. The cast holds because the fixture's only
    // template creates RouteView views.
    RouteView* ActiveView() {
        CMDIChildWnd* pChild = m_pFrame->MDIGetActive();
        return pChild ? static_cast<RouteView*>(pChild->GetActiveView()) : nullptr;
    }

    // Declared first, so the application object exists before the other members and outlives them.
    RouteApp m_app;
    CMultiDocTemplate* m_pTemplate = nullptr;
    RouteMainFrame* m_pFrame = nullptr;
    std::vector<std::string> m_trace;
};

TEST_F(MdiFixture, TemplateReadsItsDocumentStrings) {
    CString ext;
    CString typeId;
    // The strings are the parts of the IDR_DRAWINGTYPE string resource, picked by index.
    ASSERT_TRUE(m_pTemplate->GetDocString(ext, CDocTemplate::filterExt));
    ASSERT_TRUE(m_pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId));
    EXPECT_STREQ(ext.GetString(), ".kd4");
    EXPECT_STREQ(typeId.GetString(), "Kestrane.Drawing");
    CString title;
    // TRUE with an empty result means that the part exists but has no text, which differs from a
    // missing part.
    EXPECT_TRUE(m_pTemplate->GetDocString(title, CDocTemplate::windowTitle));
    EXPECT_TRUE(title.IsEmpty());
    // No document has been opened yet, so the menu and accelerators belong to the template and not
    // to a child frame.
    EXPECT_NE(m_pTemplate->m_hMenuShared, nullptr);
    EXPECT_NE(m_pTemplate->m_hAccelTable, nullptr);
}

TEST_F(MdiFixture, TwoDocumentsOpenInTheirOwnChildFrames) {
    // A null path asks for a new, untitled document instead of a file.
    CDocument* pFirst = m_pTemplate->OpenDocumentFile(nullptr);
    CDocument* pSecond = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 2);
    EXPECT_TRUE(pFirst->IsKindOf(RUNTIME_CLASS(RouteDoc)));
    // The later one is active and its template's menu is the frame's.
    RouteView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(pView->GetDocument(), pSecond);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
    // Untitled documents are numbered after the template's document name.
    EXPECT_STREQ(pFirst->GetTitle().GetString(), "Untitled-1");
    // The number goes up with each untitled document of the template, so the two titles differ
    // although both documents are empty.
    EXPECT_STREQ(pSecond->GetTitle().GetString(), "Untitled-2");
    // Each view got its initial update (hint 0).
    ASSERT_EQ(pView->m_hints.size(), 1u);
}

TEST_F(MdiFixture, CommandRoutesViewDocumentChildFrameMainFrameApplication) {
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    // With two documents open, a command that reached every view would record "view" twice. The
    // expected list proves that only the active chain is visited.
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    m_trace.clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_ROUTE_ALL);
    const std::vector<std::string> expected = {"view", "document", "child frame", "main frame", "application"};
    EXPECT_EQ(m_trace, expected);

    m_trace.clear();
    // View, document and child frame have no entry for this ID, so the main frame is the first to
    // handle it and the application's entry stays unused.
    m_pFrame->SendMessage(WM_COMMAND, ID_ROUTE_FRAME);
    EXPECT_EQ(m_trace, std::vector<std::string>{"main frame only"});
    m_trace.clear();
    m_pFrame->SendMessage(WM_COMMAND, ID_ROUTE_APP);
    EXPECT_EQ(m_trace, std::vector<std::string>{"application only"});
}

TEST_F(MdiFixture, UpdateHandlerGraysMenuItemWhenPopupOpens) {
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    // With a child active the bar is the template's shared menu, so position 1 below counts within
    // that menu.
    HMENU hMenuBar = ::GetMenu(m_pFrame->m_hWnd);
    ASSERT_NE(hMenuBar, nullptr);
    HMENU hEdit = ::GetSubMenu(hMenuBar, 1);
    ASSERT_NE(hEdit, nullptr);
    // The low word is the pop-up's position in the bar; the high word FALSE says that it is not
    // the system menu.
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), MAKELPARAM(1, FALSE));
    EXPECT_TRUE(::GetMenuState(hEdit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(::GetMenuState(hEdit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(::GetMenuState(hEdit, ID_EDIT_COPY, MF_BYCOMMAND) & MF_CHECKED);
    // Without any handler an item is grayed too.
    EXPECT_TRUE(::GetMenuState(hEdit, ID_EDIT_CUT, MF_BYCOMMAND) & MF_GRAYED);

    // Changing the flag alone does not touch the menu. The update handlers have to run again,
    // which the second WM_INITMENUPOPUP brings about.
    ActiveView()->m_canUndo = true;
    m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), MAKELPARAM(1, FALSE));
    EXPECT_FALSE(::GetMenuState(hEdit, ID_EDIT_UNDO, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(MdiFixture, DisabledCommandFromMenuOrAcceleratorIsRefused) {
    ASSERT_NE(m_pTemplate->OpenDocumentFile(nullptr), nullptr);
    m_trace.clear();
    // Copy is enabled: it runs. Undo has no command handler and is disabled: nothing runs.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_COPY, 1));
    // The high word 1 marks the command as coming from an accelerator, where no pop-up has opened
    // to gray the item beforehand.
    m_pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_EDIT_UNDO, 1));
    EXPECT_EQ(m_trace, std::vector<std::string>{"copy"});
}

TEST_F(MdiFixture, UpdateAllViewsSkipsTheSender) {
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    RouteView* pFirstView = ActiveView();
    // A second window on the same document.
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    // The new window becomes the active one, so the same call now yields the second view.
    RouteView* pSecondView = ActiveView();
    ASSERT_NE(pSecondView, pFirstView);
    ASSERT_EQ(pSecondView->GetDocument(), pDoc);
    // Both views already hold the hint of their initial update; without clearing, the comparisons
    // below would see it.
    pFirstView->m_hints.clear();
    pSecondView->m_hints.clear();
    pDoc->UpdateAllViews(pFirstView, 42);
    EXPECT_TRUE(pFirstView->m_hints.empty());
    EXPECT_EQ(pSecondView->m_hints, std::vector<LPARAM>{42});
}

TEST_F(MdiFixture, OpeningAnOpenPathGivesTheSameDocument) {
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    std::string path = std::string(dir) + "kestrane_route_test.kd4";
    // The file is empty on purpose: CDocument::OnOpenDocument skips Serialize for a length of 0,
    // so any path that can be opened will do.
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    ::CloseHandle(hFile);
    CDocument* pDoc = m_app.OpenDocumentFile(path.c_str());
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetTitle().GetString(), "kestrane_route_test.kd4");
    // The second open finds the document by its path and returns the same object, so the count
    // below stays at 1.
    EXPECT_EQ(m_app.OpenDocumentFile(path.c_str()), pDoc);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 1);
    CDocument* pMatch = nullptr;
    EXPECT_EQ(m_pTemplate->MatchDocType(path.c_str(), pMatch), CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(pMatch, pDoc);
    // The extension is compared without regard to case: ".KD4" matches the template's ".kd4",
    // while ".txt" is only a foreign match.
    EXPECT_EQ(m_pTemplate->MatchDocType("C:\\other.KD4", pMatch), CDocTemplate::yesAttemptNative);
    EXPECT_EQ(m_pTemplate->MatchDocType("C:\\other.txt", pMatch), CDocTemplate::yesAttemptForeign);
    // Closing may delete the document object, so pDoc must not be used after this.
    pDoc->OnCloseDocument();
    ::DeleteFileA(path.c_str());
}

TEST_F(MdiFixture, MissingFileReportsFailureAndOpensNothing) {
    CDocument* pDoc = m_pTemplate->OpenDocumentFile("C:\\no such folder\\missing.kd4");
    EXPECT_EQ(pDoc, nullptr);
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);
    // The failed open is reported through a message, which the test application collects in
    // m_messages.
    ASSERT_FALSE(m_app.m_messages.empty());
}

TEST_F(MdiFixture, DocumentsGetIdleTimeOnTheFirstPass) {
    RouteDoc* pDoc = static_cast<RouteDoc*>(m_pTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(pDoc, nullptr);
    // Pass 0 hands idle time to the documents and pass 1 does not, so two calls leave the count at
    // 1.
    m_app.OnIdle(0);
    m_app.OnIdle(1);
    EXPECT_EQ(pDoc->m_idles, 1);
}

TEST_F(MdiFixture, SessionEndWaitsForModifiedDocuments) {
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag();
    // m_reply is the answer given to the next message box. Cancel makes SaveModified return FALSE,
    // which refuses the session end; No returns TRUE and allows it.
    m_app.m_reply = IDCANCEL;
    EXPECT_EQ(m_pFrame->SendMessage(WM_QUERYENDSESSION), 0);
    m_app.m_reply = IDNO;
    EXPECT_NE(m_pFrame->SendMessage(WM_QUERYENDSESSION), 0);
}

TEST_F(MdiFixture, ModifiedDocumentAsksBeforeClosing) {
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag();
    m_app.m_reply = IDCANCEL;
    EXPECT_FALSE(pDoc->SaveModified());
    ASSERT_EQ(m_app.m_messages.size(), 1u);
    // The document has no path yet, so the prompt falls back to its title.
    EXPECT_EQ(m_app.m_messages[0], "Save changes to Untitled-1?");
    m_app.m_reply = IDNO;
    // Answering No permits the close without saving and leaves the modified flag set.
    EXPECT_TRUE(pDoc->SaveModified());
}

TEST_F(MdiFixture, ClosingTheLastChildRestoresTheFrameMenu) {
    CDocument* pDoc = m_pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pTemplate->m_hMenuShared);
    // Destroys the only child frame along with the document. With no child left, the main frame's
    // own menu replaces the template's.
    pDoc->OnCloseDocument();
    EXPECT_EQ(m_app.GetOpenDocumentCount(), 0);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), m_pFrame->m_hMenuDefault);
}

}  // namespace
