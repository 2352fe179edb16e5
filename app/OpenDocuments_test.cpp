// Opening and saving drawings through the program: the Open dialog and its types, every route to
// a drawing file (dialog, recent files, command line, DDE), dispatch by extension, drawings
// already open, damaged files, the Save As dialog's name box, and closing windows of a drawing.
#include "app/FileDialogEx.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DocumentValueEdits.h"
#include "app/MainFrame.h"
#include "app/SingleInstance.h"
#include "app/ViewTemplate.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/UpdateHints.h"
#include "document/ZoomState.h"
#include "document/Prompts.h"
#include "document/testing/TestPrompts.h"
#include "document/testing/TiffTesting.h"
#include "document/testing/TolvaneTesting.h"
#include "platform/mfc/FileOpenCount.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/FileDrop.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/TrimContext.h"
#include "shapes/PackedItem.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxRectangle.h"
#include "ui/ResizePalette.h"
#include "resources/palettes_resource.h"
#include "view/KestraneView.h"

#include <afxdlgs.h>
#include <afxres.h>
#include <dlgs.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// A report-like window's view: counts its initial updates.
class CCountingPaneView : public CView {
    // The class is handed to CViewTemplate::CreateFrame as a runtime class, never as an object, so
    // MFC must be able to make the view itself. Without the dynamic creation support RUNTIME_CLASS
    // would give a class that MFC cannot instantiate.
    DECLARE_DYNCREATE(CCountingPaneView)
public:
    // CView leaves OnDraw pure virtual, so the class needs a body for it before an object can be
    // made. Nothing is painted because only the initial updates are of interest.
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override { ++Updates(); }
    // The count is shared by all objects of the class, since the view first updates inside
    // CreateFrame, before the test holds a pointer to it. A test sets it to 0 before making a
    // window and reads it afterwards; it is not reset by itself.
    static int& Updates() {
        static int n = 0;
        return n;
    }
};
IMPLEMENT_DYNCREATE(CCountingPaneView, CView)

namespace {

// The program with its file dialogs answered by the test: each dialog takes the next answer
// (a path and a type), or is cancelled when none is left.
class CAnsweringApp : public TestKestraneApp {
public:
    // What a dialog proposed, copied from its structure before the answer is written over it: file
    // is the name first standing in the name box and filterIndex the type first chosen. The
    // strings are copies, so they can be read after the dialog object has gone. A title or default
    // extension the dialog leaves null is recorded as an empty string.
    struct Shown {
        BOOL open;
        DWORD flags;
        std::string title;
        std::string defaultExtension;
        DWORD filterIndex;
        std::string file;
    };
    // What the user would enter: the path as typed, with or without an extension, and the chosen
    // entry of the type list, counted from 1 as in OPENFILENAME.
    struct Answer {
        std::string path;
        DWORD type;
    };

    // What stood on screen when each message came: the windows of the MDI client, and whether the
    // active one was maximised.
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override {
        // The count stays 0 when there is no main window yet, or when it is no MDI frame, so a
        // message shown during start-up is recorded too.
        int children = 0;
        auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd);
        if (pMain != nullptr && pMain->m_hWndMDIClient != nullptr) {
            for (HWND h = ::GetWindow(pMain->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
                ++children;
        }
        // One entry is added for each message, before the base class records and answers it.
        // Comparing the whole vector with a single expected count therefore checks both that one
        // message came and what stood behind it.
        childrenAtMessage.push_back(children);
        return TestKestraneApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
    }

    std::vector<Shown> shown;
    std::vector<Answer> answers;
    std::vector<int> childrenAtMessage;

    // The program's prompts with the file dialogs answered from answers; installed once the
    // program has started, over the prompts it installs.
    class CFileDialogAnswers : public CPrompts {
    public:
        explicit CFileDialogAnswers(CAnsweringApp& app) : m_app(app) {}
        // The system dialog is never shown. The proposal is recorded first, since the answer then
        // overwrites the same file buffer and type index from which the program reads the user's
        // choice.
        INT_PTR RunFileDialog(CFileDialog& dlg) override {
            m_app.shown.push_back({dlg.m_bOpenFileDialog, dlg.m_ofn.Flags,
                                   dlg.m_ofn.lpstrTitle ? dlg.m_ofn.lpstrTitle : "",
                                   dlg.m_ofn.lpstrDefExt ? dlg.m_ofn.lpstrDefExt : "", dlg.m_ofn.nFilterIndex,
                                   dlg.m_ofn.lpstrFile});
            // With no answer queued the dialog counts as cancelled. Tests that only want to see
            // what a dialog proposes rely on this: they queue nothing, and no file is read or
            // written.
            if (m_app.answers.empty()) return IDCANCEL;
            // The copy is bounded by the dialog's own buffer size, terminator included, so a path
            // too long for it is cut instead of running past the end.
            lstrcpynA(dlg.m_ofn.lpstrFile, m_app.answers.front().path.c_str(), static_cast<int>(dlg.m_ofn.nMaxFile));
            dlg.m_ofn.nFilterIndex = m_app.answers.front().type;
            // Answers are used up from the front, so several dialogs in a row take them in the
            // order queued. The erase comes last because the path and type above are read from the
            // element it removes.
            m_app.answers.erase(m_app.answers.begin());
            return IDOK;
        }

    private:
        // The app holds this object as a member, so the reference is good for as long as the
        // object itself lives.
        CAnsweringApp& m_app;
    };
    CFileDialogAnswers fileDialogs{*this};
};

// The process id in the name keeps test programs running side by side out of each other's files.
// GetTempPathA ends its result with a backslash, so none is added. The result of CreateDirectoryA
// is not looked at: within one process each call gives the same folder, which may already be
// there.
std::string TempFolderPath() {
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    const std::string folder = std::string(base) + "kestrane_open_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// An existing file of that name is emptied first. CFile throws when the file cannot be made, which
// fails the test, and its destructor closes the file, so the program can open it as soon as this
// returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

// Sharing is left fully open on this side, so that the read itself locks nobody out. The length is
// taken once and the whole file read in one call; an empty file gives an empty string.
std::string ReadBytes(const std::string& path) {
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs each test against a started program whose file dialogs are answered from m_app->answers,
// with a folder of its own for files. Tests send the frame the same commands as its menus do, then
// look at the drawings, the windows and the recorded messages. The program starts with one
// untitled drawing open, which many tests name, save or close first.
class OpenDocumentsTest : public RunningAppTestOf<CAnsweringApp> {
protected:
    void SetUp() override {
        m_folder = TempFolderPath();
        m_closeDocumentsFirst = true;
        RunningAppTestOf::SetUp();
        // This has to follow the base SetUp: starting the program installs its own prompts, which
        // would replace these and put real dialogs on screen.
        CPrompts::Install(&m_app->fileDialogs);
    }
    void TearDown() override {
        // The installed object is a member of the app, so it is withdrawn before the base class
        // ends the app, and no pointer to it is left behind.
        CPrompts::Install(nullptr);
        RunningAppTestOf::TearDown();
        // Files go only after the program has ended, when no drawing can hold one open. Calling
        // Path here is sound although it may append to the list being walked: each name comes from
        // the list, so it is found and nothing is added. RemoveDirectoryA removes only an empty
        // folder, so a file whose name never went through Path would keep the folder alive.
        for (const std::string& name : m_files) ::DeleteFileA(Path(name).c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }

    // Gives the full path of a file in the test folder and notes the name once for deletion in
    // TearDown. The file need not exist, and a name noted but never written does no harm. Names
    // the program completes itself must be asked for in their final form too: for a typed "plan"
    // saved as a native drawing, that is "plan.k55".
    std::string Path(const std::string& name) {
        if (std::find(m_files.begin(), m_files.end(), name) == m_files.end()) m_files.push_back(name);
        return m_folder + "\\" + name;
    }
    // The documents of the drawing template only; symbol libraries belong to another template and
    // are not listed. The pointers are good until their drawing closes, so the list is fetched
    // anew after each command.
    std::vector<CKestraneDoc*> Drawings() const {
        std::vector<CKestraneDoc*> docs;
        // GetNextDoc moves pos on and sets it to null after the last document, so the loop needs
        // no step of its own and does not run at all when no drawing is open.
        for (POSITION pos = m_app->m_pDrawingTemplate->GetFirstDocPosition(); pos != nullptr;) {
            docs.push_back(static_cast<CKestraneDoc*>(m_app->m_pDrawingTemplate->GetNextDoc(pos)));
        }
        return docs;
    }
    // Counts windows, not drawings: two windows on one drawing count as 2, and a window that is
    // hidden or shows another kind of view counts as well. That is what lets the tests notice a
    // frame left behind by a failed open.
    int ChildWindows() const {
        int count = 0;
        for (HWND h = ::GetWindow(Frame()->m_hWndMDIClient, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            ++count;
        }
        return count;
    }
    std::string ActiveCaption() const {
        CFrameWnd* pChild = Frame()->GetActiveFrame();
        char text[256] = {};
        // With no child window active GetActiveFrame returns the main frame itself, so that case
        // is told apart and gives an empty caption instead of the program's title.
        if (pChild != nullptr && pChild != Frame()) ::GetWindowTextA(pChild->m_hWnd, text, sizeof(text));
        return text;
    }
    // The text of the active drawing window's position box, which names the drawing.
    std::string ActivePositionBox() const {
        CFrameWnd* pChild = Frame()->GetActiveFrame();
        CView* pView = pChild != nullptr ? pChild->GetActiveView() : nullptr;
        // The box is looked up as a child of the view, not of its frame. Each missing link, from
        // frame to view to box, ends in an empty text, so a failed expectation shows "" rather
        // than ending the test program.
        CWnd* pBox = pView != nullptr ? pView->GetDlgItem(CKestraneView::kIdPositionBox) : nullptr;
        CString text;
        if (pBox != nullptr) pBox->GetWindowText(text);
        return text.GetString();
    }
    // Null when no child window is active and also when the active one shows some other view,
    // since the cast is checked at run time. Callers assert on it before use.
    CKestraneView* ActiveView() const {
        CFrameWnd* pChild = Frame()->GetActiveFrame();
        return pChild != nullptr && pChild != Frame() ? dynamic_cast<CKestraneView*>(pChild->GetActiveView()) : nullptr;
    }
    // File > Open with the path chosen in its dialog.
    void OpenThroughTheDialog(const std::string& path) {
        m_app->answers.push_back({path, 1});
        // SendMessage returns only when the command has run to its end, dialog and reading
        // included, so the caller can check the outcome at once.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
        // Were the command to show no dialog, its answer would stay queued and be given to a
        // later, unrelated one. Clearing the queue keeps the calls apart.
        m_app->answers.clear();
    }
    // Saves the active drawing as a native drawing named name in the test folder, through
    // File > Save As.
    std::string SaveActiveAs(const std::string& name) {
        // The name is typed without its extension, and the program adds the one of the chosen
        // type: SaveActiveAs("plan") answers with "plan" and returns the path of "plan.k55". Both
        // names are noted for deletion. Whether the save worked is not checked here; the caller
        // sees it when it reads or opens the returned path.
        const std::string path = Path(name + ".k55");
        m_app->answers.push_back({Path(name), CKestraneDoc::kSaveNative});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        return path;
    }

    // A new drawing whose window has the setup set and is scrolled away from its top left,
    // saved through File > Save As, typed as typed, in the type chosen; scrolled receives where.
    void SaveNewDrawingWithFirstView(const TrimSetups& set, const char* typed, int type, CPoint& scrolled);

    std::string m_folder;
    // Names without the folder, each held once, in the order they were first asked for.
    std::vector<std::string> m_files;
};

// A view's fillet and chamfer setup as one comparable, printable value.
std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t> Fields(const TrimSetups& s) {
    // A tuple compares and prints by itself in the test framework, so a mismatch shows all six
    // numbers. A field left out here would go unchecked in every test that compares setups.
    return {s.filletRadius, s.filletMode, s.filletShortArc, s.chamferDistance1, s.chamferDistance2, s.chamferMode};
}

// The window shows the setup and stands at the scroll position of its file.
void ExpectFirstView(const CKestraneView& view, const TrimSetups& set, CPoint scrolled) {
    TrimSetups got;
    // An ASSERT in a helper leaves only the helper. Here it keeps the comparison below from
    // reading a setup that was never filled in.
    ASSERT_TRUE(view.GetTrimSetups(got));
    EXPECT_EQ(Fields(got), Fields(set));
    CPoint scroll;
    view.GetScrollOffset(scroll);
    EXPECT_EQ(scroll, scrolled);
}

// Gives the window another setup and scroll position than its file's, as a user would before
// File > Revert.
void MoveAwayFromTheFile(CKestraneView& view, const TrimSetups& other, CPoint stored) {
    view.SetTrimSetups(other);
    view.ScrollTo(10, 20);
    CPoint moved;
    view.GetScrollOffset(moved);
    // Without this check a scroll that went nowhere would leave the window at the stored position,
    // and the test of the Revert that follows would pass without anything having been restored.
    ASSERT_NE(moved, stored);
}

void OpenDocumentsTest::SaveNewDrawingWithFirstView(const TrimSetups& set, const char* typed, int type,
                                                    CPoint& scrolled) {
    m_app->OnFileNewDrawing();
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pView, nullptr);
    TrimSetups fresh;
    ASSERT_TRUE(pView->GetTrimSetups(fresh));
    // A setup equal to a new window's would come back even if the file had kept nothing of it.
    ASSERT_NE(Fields(fresh), Fields(set)) << "the values differ from a new window's";
    // Sixteen pages make the drawing larger than its window, which leaves room to scroll both
    // ways. The views must hear of the new size through the hint below before ScrollTo is called.
    EditPageSetup(*pDoc, [&](PageSetup& a) { a.m_pageCount = {4, 4}; });
    pDoc->UpdateAllViews(nullptr, kHintDrawingSize, nullptr);
    pView->SetTrimSetups(set);
    pView->ScrollTo(150, 230);
    // The position is read back instead of being taken as 150, 230, because the window may settle
    // on another one. The later comparisons use what it really reached, and the next line makes
    // sure that this is not the origin, where a new window stands anyway.
    pView->GetScrollOffset(scrolled);
    ASSERT_NE(scrolled, CPoint(0, 0));
    m_app->answers.push_back({Path(typed), static_cast<DWORD>(type)});
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
}

TEST_F(OpenDocumentsTest, TheOpenDialogOffersItsTypesInOrderAndOpensTheChosenFile) {
    // The filter is a list of text and pattern pairs closed by a double bar. Types are numbered by
    // pair from 1, so type 1 is the .k55 and .bvx entry, the one the dialog is expected to propose
    // below.
    EXPECT_STREQ(m_app->GetOpenFilter().GetString(),
                 "Kestrane/Brevane Drawing (*.k55;*.bvx)|*.k55; *.bvx|"
                 "Kestrane v.4.x Drawing (*.kd4)|*.kd4|"
                 "Kestrane Symbol Library (*.ksl)|*.ksl|"
                 "Kestrane Stationery (*.kst)|*.kst|"
                 "Tolvane Drawing (*.kxt)|*.kxt|"
                 "Windows bitmap (*.bmp)|*.bmp|"
                 "All Files (*.*)|*.*||");
    const std::string path = SaveActiveAs("plan");
    // CloseAllDocuments does not ask about changes, so it clears the screen without adding a
    // question to the recorded messages.
    m_app->CloseAllDocuments(FALSE);
    ASSERT_TRUE(Drawings().empty());

    // Saving the drawing above already recorded one dialog; clearing it makes shown[0] the Open
    // dialog.
    m_app->shown.clear();
    m_app->answers.push_back({path, 1});
    Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    ASSERT_EQ(m_app->shown.size(), 1u);
    const CAnsweringApp::Shown& dialog = m_app->shown[0];
    EXPECT_TRUE(dialog.open);
    const DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST;
    // Only these three flags are tested; the dialog may carry others without failing the test.
    EXPECT_EQ(dialog.flags & flags, flags);
    EXPECT_EQ(dialog.title, "Open");
    EXPECT_EQ(dialog.defaultExtension, "k55");
    EXPECT_EQ(dialog.filterIndex, 1u);
    const std::vector<CKestraneDoc*> docs = Drawings();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_STREQ(docs[0]->GetTitle().GetString(), "plan.k55");
    EXPECT_FALSE(docs[0]->IsModified());
    EXPECT_EQ(docs[0]->GetFileForm(), CKestraneDoc::FileForm::kContainer);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix:
    // "plan.k55" passes, and so does "plan.k55:2", while "my plan.k55" does not. The same form is
    // used for captions and messages throughout.
    EXPECT_EQ(ActiveCaption().rfind("plan.k55", 0), 0u) << ActiveCaption();
}

// Each file dialog is titled as the command that shows it: Export File's as Export File, not as
// Save As.
TEST_F(OpenDocumentsTest, TheSaveAndExportDialogsAreTitledAsTheirCommands) {
    // The empty title stands for a dialog that sets none and leaves the wording to the system;
    // Export File has to set its own.
    const std::pair<UINT, const char*> commands[] = {{ID_FILE_SAVE_AS, ""}, {ID_FILE_EXPORT, "Export File"}};
    for (const auto& [command, title] : commands) {
        SCOPED_TRACE(command);
        m_app->shown.clear();
        // No answer is queued, so both dialogs are cancelled and neither command writes a file.
        Frame()->SendMessage(WM_COMMAND, command, 0);
        ASSERT_EQ(m_app->shown.size(), 1u);
        EXPECT_FALSE(m_app->shown[0].open);
        EXPECT_EQ(m_app->shown[0].title, title);
    }
}

TEST_F(OpenDocumentsTest, EveryRouteOpensTheSavedDrawingInAWindowNamedAfterIt) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetLayer(0)->SetName("Ground floor");
    // The flag is set by hand so that finding it clear after the save shows that the save cleared
    // it.
    pDoc->SetModifiedFlag(TRUE);
    const std::string path = SaveActiveAs("plan");
    EXPECT_STREQ(pDoc->GetTitle().GetString(), "plan.k55");
    EXPECT_FALSE(pDoc->IsModified());
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_TRUE(Drawings().empty());

    // Each route is a function that opens the same path. They share the loop's checks, so a new
    // route needs only one more entry here. The recent file entry relies on the drawing being the
    // first on the recent list, where the save above and each later open put it.
    const std::vector<std::pair<const char*, std::function<void()>>> routes = {
        {"open dialog", [&] {
             m_app->answers.push_back({path, 1});
             Frame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
         }},
        {"recent file", [&] { Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0); }},
        {"shell's DDE open", [&] {
             CStringArray files;
             files.Add(path.c_str());
             // One file was passed, and the call is expected to report one command taken.
             EXPECT_EQ(SendDdeOpenCommands(Frame()->m_hWnd, m_app->m_pszExeName, files), 1);
         }},
        {"quoted path", [&] { m_app->OpenDocumentFile(("\"" + path + "\"").c_str()); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.first);
        route.second();
        const std::vector<CKestraneDoc*> docs = Drawings();
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_STREQ(docs[0]->GetPathName().GetString(), path.c_str());
        EXPECT_STREQ(docs[0]->GetLayer(0)->GetName().GetString(), "Ground floor");
        EXPECT_EQ(ActiveCaption().rfind("plan.k55", 0), 0u) << ActiveCaption();
        EXPECT_TRUE(m_app->m_messages.empty());
        // The drawing is closed after each route because the next must really read the file. With
        // the drawing still open, a route would only bring its window forward and pass every
        // check.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    }
}

TEST_F(OpenDocumentsTest, TheDrawingWindowsBottomStripNamesTheDrawingAfterSaveAsAndOpen) {
    // The window of the drawing the program starts with. Its number depends on how many untitled
    // drawings were made before, so only the start of the name is compared.
    EXPECT_EQ(ActivePositionBox().rfind("Untitled-", 0), 0u) << ActivePositionBox();
    const std::string path = SaveActiveAs("plan");
    EXPECT_EQ(ActivePositionBox(), "plan.k55");
    Frame()->SendMessage(WM_COMMAND, ID_FILE_CLOSE, 0);
    ASSERT_TRUE(Drawings().empty());
    ASSERT_NE(m_app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(ActivePositionBox(), "plan.k55");
}

// The Resize palette, emptied while no drawing is open, works again on a drawing reopened from
// the recent list: Apply is there and Enter in a field resizes the selected shape. While no
// drawing is open, the fields and their labels are hidden as with nothing selected.
TEST_F(OpenDocumentsTest, TheResizePaletteResizesAShapeOfADrawingReopenedFromTheRecentList) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    auto* rect = new CVxRectangle;
    const LongRect box(30 << 16, 40 << 16, 205 << 16, 73 << 16);
    // The four vertices are taken from the corners of the box, and the extent is worked out from
    // them afterwards. In the other order the extent would still describe the shape before it had
    // its corners.
    for (int i = 0; i < 4; ++i) rect->SetVertex(i, box.GetCorner(i));
    rect->UpdateExtent();
    rect->SetDatumIndex(CVxShape::kDatumDefault);
    pDoc->AddShape(rect, nullptr);
    const std::string path = SaveActiveAs("resized");
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_RESIZE_PALETTE, 0);
    CResizePalette& palette = Frame()->m_wndResizePalette;
    ASSERT_TRUE(IsWindowShown(&palette));
    // The palette follows the selection during idle time, which no message loop provides here.
    // Pending messages are handled first, then a few idle rounds are run with a rising count as
    // MFC does, and last the palette is updated directly.
    auto idle = [&] {
        DrainThreadMessages();
        for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
        palette.OnUpdateCmdUI(Frame(), TRUE);
    };
    // IsWindowVisible also asks whether the parents are visible, so this would be false for every
    // field of a hidden palette. That is why the palette itself is asserted as shown beforehand.
    auto shown = [&](UINT id) { return ::IsWindowVisible(palette.GetDlgItem(static_cast<int>(id))->m_hWnd) != FALSE; };
    // Close and Close All are both tried, each followed by a reopening from the recent list, so
    // the palette has to recover twice within one run.
    for (UINT close : {UINT{ID_FILE_CLOSE}, UINT{ID_FILE_CLOSE_ALL}}) {
        SCOPED_TRACE(close);
        CKestraneView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // Selecting the shape before the close puts the fields on screen, so that the check for
        // hidden fields below sees a change and not the state they began in.
        pView->SelectShape(pView->GetDocument()->GetLayer(0)->GetShapes().GetHead(), false);
        idle();
        ASSERT_TRUE(shown(IDC_COORD_FIELD_FIRST));
        Frame()->SendMessage(WM_COMMAND, close, 0);
        ASSERT_TRUE(Drawings().empty());
        idle();
        for (UINT id : {UINT{IDC_COORD_LABEL_FIRST}, UINT{IDC_COORD_LABEL_FIRST + 1}, UINT{IDC_COORD_FIELD_FIRST},
                        UINT{IDC_COORD_FIELD_FIRST + 1}}) {
            EXPECT_FALSE(shown(id)) << "with no drawing: " << id;
        }

        Frame()->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1, 0);
        pView = ActiveView();
        ASSERT_NE(pView, nullptr);
        // The reopened drawing consists of new objects. Pointers to the shape and the view from
        // before the close are dead, so both are fetched again.
        CVxShape* shape = pView->GetDocument()->GetLayer(0)->GetShapes().GetHead();
        // A copy, not a reference: the shape's own extent changes with the resize, and there would
        // be nothing left to compare with.
        const LongRect before = *shape->GetExtent();
        pView->SelectShape(shape, false);
        idle();
        EXPECT_TRUE(palette.GetDlgItem(IDC_COORD_APPLY)->IsWindowEnabled());
        ASSERT_TRUE(shown(IDC_COORD_FIELD_FIRST));
        CWnd* width = palette.GetDlgItem(IDC_COORD_FIELD_FIRST);
        width->SetFocus();
        width->SetWindowText("2");
        // The key is given straight to PreTranslateMessage, where a message loop would pass it
        // before dispatch. A true result means it was consumed there. The field has the focus and
        // its new text by then, as it would when a user presses Enter.
        MSG enter{width->m_hWnd, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
        EXPECT_TRUE(m_app->PreTranslateMessage(&enter));
        idle();
        // Only a change of width is asked for, not a certain value, while the height must stay
        // exactly as it was.
        EXPECT_NE(shape->GetExtent()->right - shape->GetExtent()->left, before.right - before.left);
        EXPECT_EQ(shape->GetExtent()->bottom - shape->GetExtent()->top, before.bottom - before.top);
        // The file keeps its size for the next round.
        pView->GetDocument()->SetModifiedFlag(FALSE);
    }
}

TEST_F(OpenDocumentsTest, OpeningADrawingAlreadyOpenBringsItsWindowForward) {
    const std::string path = SaveActiveAs("plan");
    CKestraneDoc* pPlan = GetActiveKestraneDoc();
    m_app->OnFileNewDrawing();
    ASSERT_NE(GetActiveKestraneDoc(), pPlan);
    // Counted with the plan and the new drawing both open, so the second open must add neither a
    // window nor a drawing. The returned pointer must be that of the document opened first.
    const int windows = ChildWindows();
    EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), pPlan);
    EXPECT_EQ(GetActiveKestraneDoc(), pPlan);
    EXPECT_EQ(ChildWindows(), windows);
    EXPECT_EQ(Drawings().size(), 2u);
}

// Every route reads a drawing file from the one open it makes of it; the document's own open, a
// Revert and the container reader alike.
TEST_F(OpenDocumentsTest, ADrawingFileIsOpenedOncePerRead) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetLayer(0)->SetName("Ground floor");
    const std::string native = SaveActiveAs("plan");
    // The same typed name with another type gives a second file: "plan" becomes "plan.bvx" beside
    // "plan.k55". Both hold the renamed layer, which the reads below check.
    m_app->answers.push_back({Path("plan"), static_cast<DWORD>(CKestraneDoc::kSaveSibling)});
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    const std::string sibling = Path("plan.bvx");
    m_app->CloseAllDocuments(FALSE);
    ASSERT_TRUE(Drawings().empty());

    const std::vector<std::pair<const char*, std::string>> files = {{"native", native}, {"sibling", sibling}};
    for (const auto& file : files) {
        SCOPED_TRACE(file.first);
        {
            // A counter covers only the opens made during its own block. Each way of reading gets
            // a block, so every expected count is 1 and one way cannot hide an extra open made by
            // another.
            CFileOpenCount count;
            OpenThroughTheDialog(file.second);
            ASSERT_EQ(Drawings().size(), 1u);
            EXPECT_STREQ(Drawings()[0]->GetLayer(0)->GetName().GetString(), "Ground floor");
            EXPECT_EQ(count.Opens(file.second.c_str()), 1);
        }
        CKestraneDoc* pOpened = Drawings()[0];
        {
            CFileOpenCount count;
            // Revert needs an unsaved change to undo, and the flag found clear afterwards shows
            // that the read took place.
            pOpened->SetModifiedFlag(TRUE);
            m_app->m_reply = IDOK;
            Frame()->SendMessage(WM_COMMAND, ID_FILE_REVERT, 0);
            EXPECT_EQ(count.Opens(file.second.c_str()), 1) << "Revert";
            EXPECT_FALSE(pOpened->IsModified());
        }
        {
            CFileOpenCount count;
            // A document made directly, without template, frame or window, so the count is of the
            // document's own reading alone.
            CKestraneDoc other;
            ASSERT_TRUE(other.OnOpenDocument(file.second.c_str()));
            EXPECT_EQ(count.Opens(file.second.c_str()), 1) << "the document's own open";
        }
        // The Revert above asked its question and left it in the list; the next file starts with
        // none.
        m_app->m_messages.clear();
        m_app->CloseAllDocuments(FALSE);
    }
}

// The bytes decide what a file is; the name only where they cannot tell.
TEST_F(OpenDocumentsTest, AFileOpensAsWhatItsBytesAreWhateverItsName) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetLayer(0)->SetName("Site");
    // The bytes are taken from a saved drawing once and then written under other names, so the
    // cases differ from one another in name only.
    const std::string native = ReadBytes(SaveActiveAs("site"));
    m_app->CloseAllDocuments(FALSE);
    KxtWriter writer;
    writer.AddLayer("Walls", kKxtShown | 1, {KxtRectangle(0)});
    const Bytes kxt = writer.Build();
    const struct {
        const char* file;
        std::string bytes;
        const char* layer;  // the first layer's name, "" for an image's drawing
        // Whether the opened drawing keeps the file's path. Container files do, whatever they are
        // called; the older drawing and the picture come in as untitled drawings with an empty
        // path.
        bool titled;
    } cases[] = {
        {"site.bmp", native, "Site", true},
        {"site.txt", native, "Site", true},
        {"site", native, "Site", true},
        {"older.k55", std::string(kxt.begin(), kxt.end()), "Walls", false},
        {"picture.k55", BitmapFileBytes(5, 3), nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        m_app->m_messages.clear();
        WriteBytes(Path(c.file), c.bytes);
        auto* pOpened = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path(c.file).c_str()));
        ASSERT_NE(pOpened, nullptr);
        EXPECT_TRUE(m_app->m_messages.empty());
        EXPECT_EQ(pOpened->GetPathName().IsEmpty(), !c.titled);
        // A null layer name marks the picture. Its case looks at the first shape of the active
        // layer, which must be a bitmap; the others are told by the name of their first layer.
        if (c.layer != nullptr) {
            EXPECT_STREQ(pOpened->GetLayer(0)->GetName().GetString(), c.layer);
        } else {
            ASSERT_NE(pOpened->GetActiveLayer(), nullptr);
            EXPECT_NE(dynamic_cast<const CVxBitmap*>(pOpened->GetActiveLayer()->GetShapes().GetHead()), nullptr);
        }
        if (c.titled) {
            EXPECT_EQ(pOpened->GetFileForm(), CKestraneDoc::FileForm::kContainer);
        }
        m_app->CloseAllDocuments(FALSE);
    }
}

// Files dropped on a drawing: a picture comes into it as its bytes tell whatever its name, a
// drawing file opens in a window of its own as File > Open opens it, and anything else is named
// in one message.
TEST_F(OpenDocumentsTest, FilesDroppedOnADrawingArePlacedOpenedOrNamed) {
    CKestraneDoc* pSite = GetActiveKestraneDoc();
    ASSERT_NE(pSite, nullptr);
    pSite->GetLayer(0)->SetName("Site");
    const std::string site = SaveActiveAs("site");
    m_app->CloseAllDocuments(FALSE);
    m_app->OnFileNewDrawing();
    CKestraneDoc* pTarget = GetActiveKestraneDoc();
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pTarget, nullptr);
    ASSERT_NE(pView, nullptr);
    // Bitmap bytes under a TIFF name: the picture is placed only if its bytes are looked at and
    // not its extension.
    WriteBytes(Path("photo.tif"), BitmapFileBytes(6, 4));
    WriteBytes(Path("notes.txt"), "a few words");
    m_app->m_messages.clear();

    // One drop with all three kinds, the drawing file first, so the picture that follows must
    // still go to the drawing it was dropped on although another window has opened by then.
    const HDROP drop = FileDropOf({site, Path("photo.tif"), Path("notes.txt")}, POINT{20, 20});
    pView->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);

    const std::vector<CKestraneDoc*> docs = Drawings();
    ASSERT_EQ(docs.size(), 2u);
    // Nothing is assumed about the order in which the template lists its drawings.
    CKestraneDoc* pOpened = docs[0] == pTarget ? docs[1] : docs[0];
    EXPECT_STREQ(pOpened->GetPathName().GetString(), site.c_str());
    EXPECT_STREQ(pOpened->GetLayer(0)->GetName().GetString(), "Site");
    EXPECT_EQ(ActiveCaption().rfind("site.k55", 0), 0u) << ActiveCaption();
    ASSERT_NE(pTarget->GetActiveLayer(), nullptr);
    ASSERT_EQ(pTarget->GetActiveLayer()->GetShapes().GetCount(), 1);
    EXPECT_NE(dynamic_cast<const CVxBitmap*>(pTarget->GetActiveLayer()->GetShapes().GetHead()), nullptr);
    EXPECT_TRUE(pTarget->IsModified());
    // The picture must not have landed in the drawing that the same drop opened.
    EXPECT_EQ(pOpened->GetLayer(0)->GetShapes().GetCount(), 0);
    // Comparing the whole list shows that the two files the program could use brought no message
    // and that the third brought exactly one, with its path.
    EXPECT_EQ(m_app->m_messages,
              std::vector<std::string>{Path("notes.txt") +
                                       " cannot be imported: it is not a picture of a kind Kestrane reads, it is "
                                       "damaged, or it is too large."});
}

// A PNG or JPEG picture is no drawing: File > Open names it in the words a drop on a drawing (and
// Import...) give it, which send the user to Import Image, and opens no window.
TEST_F(OpenDocumentsTest, OpeningAPngOrJpegPictureSendsTheUserToImportImageAsADropDoes) {
    const Bytes png = ReadTestData("document/formats", "png-c0-16bit-37x13.png");
    ASSERT_FALSE(png.empty());
    WriteBytes(Path("photo.png"), std::string(png.begin(), png.end()));
    // The length is given because the bytes hold zeros, at which a plain C string would end. Only
    // the start of a JPEG file is written, so the file has to be recognised by its signature and
    // not by being decoded.
    WriteBytes(Path("photo.jpg"), std::string("\xFF\xD8\xFF\xE0\0\x10JFIF\0", 11));
    CKestraneView* pView = ActiveView();
    ASSERT_NE(pView, nullptr);
    for (const char* name : {"photo.png", "photo.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = Path(name);
        // The number of drawings is taken before each open, since the drawing the program started
        // with stays open as the target of the drop.
        const size_t drawings = Drawings().size();
        m_app->m_messages.clear();
        OpenThroughTheDialog(path);
        EXPECT_EQ(Drawings().size(), drawings);
        EXPECT_EQ(m_app->m_messages,
                  std::vector<std::string>{path + " cannot be opened or imported this way: File > Open, Import... and "
                                                  "a drop on a drawing read no pictures but Windows bitmaps and TIFF "
                                                  "images. File > Import Image reads other kinds of pictures."});
        // A copy of what File > Open said, kept because the list is cleared before the drop. The
        // drop must then give the same words, path included.
        const std::vector<std::string> opened = m_app->m_messages;
        m_app->m_messages.clear();
        pView->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(FileDropOf({path}, POINT{20, 20})), 0);
        EXPECT_EQ(m_app->m_messages, opened);
    }
}

// A TIFF file of one sound image whose directory names itself as the next.
std::string LoopingTiff() {
    TiffWriter writer(false);
    // The pixel bytes go in first because the directory has to name the place where they stand.
    const uint32_t pixels = writer.Append({1, 2, 3, 4});
    const uint32_t dir =
        writer.AddDirectory({{256, 3, {4}}, {257, 3, {1}}, {258, 3, {8}}, {262, 3, {1}}, {273, 4, {pixels}}});
    // The next-directory link is pointed back at the directory itself. A reader that follows links
    // until one is zero would never finish.
    writer.LinkLastTo(dir);
    return std::string(writer.bytes().begin(), writer.bytes().end());
}

// A damaged file kept beside the file readers' tests.
std::string DamagedBitmap(const char* name) {
    const Bytes bytes = ReadTestData("document/formats", name);
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(OpenDocumentsTest, FilesThatHoldNoDrawingOpenNothingAndSaySo) {
    const std::string native = SaveActiveAs("whole");
    // A sound drawing, from which the damaged case is made by cutting 40 bytes off the end. The
    // start of that file is still good, so the damage shows only when the file is read further.
    const std::string bytes = ReadBytes(native);
    m_app->CloseAllDocuments(FALSE);
    struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"empty native drawing", "empty.k55", "", "Failed to open document."},
        {"damaged native drawing", "damaged.k55", bytes.substr(0, bytes.size() - 40), "Failed to open document."},
        {"not a drawing at all", "notes.txt", "a few words", "Failed to open document."},
        {"a bitmap that does not load", "broken.bmp", "BM not really", "Failed to open document."},
        {"a 4095 x 4095 x 32-bit header alone", "cut.bmp", DamagedBitmap("bmp-4095x4095-32bit-header-only.bin"),
         "Failed to open document."},
        {"a 30000 x 18000 x 32-bit header alone", "cut2.bmp",
         DamagedBitmap("bmp-30000x18000-32bit-header-only.bin"), "Failed to open document."},
        {"a 32767 x 32767 x 1-bit header alone", "cut3.bmp", DamagedBitmap("bmp-32767x32767-1bit-header-only.bin"),
         "Failed to open document."},
        {"a TIFF image", "scan.tiff", "II*\0", "This particular TIFF file is not compatible with Kestrane."},
        {"a TIFF whose directories loop", "loop.tif", LoopingTiff(),
         "This particular TIFF file is not compatible with Kestrane."},
        {"a Tolvane drawing", "old.KXT", "older bytes", "Failed to open document."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->m_messages.clear();
        WriteBytes(Path(c.file), c.bytes);
        EXPECT_EQ(m_app->OpenDocumentFile(Path(c.file).c_str()), nullptr);
        // The message is the path, a line break and the text. Comparing the list and not just its
        // last entry also rules out a second message.
        EXPECT_EQ(m_app->m_messages, std::vector<std::string>{Path(c.file) + "\n" + c.message});
        EXPECT_TRUE(Drawings().empty());
        // A frame may finish closing through posted messages, so these are handled before the
        // windows are counted.
        DrainThreadMessages();
        EXPECT_EQ(ChildWindows(), 0);
    }
}

// A file that does not open, of whatever kind, gives one message that names it while nothing new
// stands on screen; afterwards the drawing that was open is still the active, maximised window,
// and no untitled number has gone.
TEST_F(OpenDocumentsTest, AFailedOpenNamesTheFileOnceAndLeavesNothingBehind) {
    const std::string native = SaveActiveAs("whole");
    const std::string bytes = ReadBytes(native);
    // Unlike the test before, this one keeps a drawing open, to see that a failed open leaves it
    // alone.
    ASSERT_EQ(Drawings().size(), 1u);
    CMDIChildWnd* pChild = Frame()->MDIGetActive();
    ASSERT_NE(pChild, nullptr);
    Frame()->MDIMaximize(pChild);
    const int children = ChildWindows();
    const struct {
        const char* file;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"damaged.kd4", std::string("\x02\x00\x00", 3), "Unexpected file format."},
        {"damaged.kst", std::string("\x02\x00\x00", 3), "Unexpected file format."},
        // Refused part way through links inside groups; deleting what was read ended the program.
        {"mixed.kd4", DamagedBitmap("archive-mixed-24-bytes-inserted-refused-crash.bin"), "Unexpected file format."},
        {"damaged.ksl", std::string("\x02\x00\x00\x00\x05\x00\xFF\xFF\x01\x00", 10), "Failed to open document."},
        {"damaged.k55", bytes.substr(0, bytes.size() - 40), "Failed to open document."},
        {"empty.k55", "", "Failed to open document."},
        {"broken.bmp", "BM not really", "Failed to open document."},
        {"scan.tiff", std::string("II*\0", 4), "This particular TIFF file is not compatible with Kestrane."},
        {"old.kxt", "older bytes", "Failed to open document."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string path = Path(c.file);
        WriteBytes(path, c.bytes);
        // Taken again for each file, so a number used up by one refusal is reported at that file
        // and not at a later one.
        const int untitled = CKestraneApp::GetUntitledCount();
        m_app->m_messages.clear();
        m_app->childrenAtMessage.clear();
        EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
        EXPECT_EQ(m_app->m_messages, std::vector<std::string>{path + "\n" + c.message});
        // A list of exactly one count means one message, and the count equal to that before the
        // open means that no frame for the refused file stood on screen while the message was up.
        EXPECT_EQ(m_app->childrenAtMessage, std::vector<int>{children}) << "no window behind the message";
        DrainThreadMessages();
        EXPECT_EQ(ChildWindows(), children);
        EXPECT_EQ(Drawings().size(), 1u);
        // The damaged symbol library goes to the other template, so that one is checked for
        // leftovers as well.
        EXPECT_EQ(m_app->m_pSymbolTemplate->GetFirstDocPosition(), nullptr);
        EXPECT_EQ(Frame()->MDIGetActive(), pChild);
        EXPECT_TRUE(pChild->IsZoomed()) << "the drawing stays maximised";
        EXPECT_EQ(CKestraneApp::GetUntitledCount(), untitled);
    }
}

// Opening a file, or failing to, uses up no untitled number: the next new drawing takes the one
// after the last untitled drawing made.
TEST_F(OpenDocumentsTest, OpenedAndRefusedFilesLeaveTheUntitledNumbersAlone) {
    const std::string native = SaveActiveAs("kept");
    m_app->CloseAllDocuments(FALSE);
    WriteBytes(Path("notes.txt"), "a few words");
    const int before = CKestraneApp::GetUntitledCount();
    // Three rounds, each with a successful and a refused open, so that a number lost in either way
    // adds up and shows.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(m_app->OpenDocumentFile(native.c_str()), nullptr);
        m_app->CloseAllDocuments(FALSE);
        EXPECT_EQ(m_app->OpenDocumentFile(Path("notes.txt").c_str()), nullptr);
    }
    EXPECT_EQ(CKestraneApp::GetUntitledCount(), before);
    m_app->OnFileNewDrawing();
    ASSERT_EQ(Drawings().size(), 1u);
    // With 4 untitled drawings made so far, the opens must leave the count at 4 and the next new
    // drawing must be "Untitled-5".
    EXPECT_STREQ(Drawings()[0]->GetTitle().GetString(), ("Untitled-" + std::to_string(before + 1)).c_str());
}

TEST_F(OpenDocumentsTest, AnImageOpensAsAnUntitledDrawingHoldingTheImageAPixelAUnit) {
    TiffImageSpec spec;
    spec.width = 100;
    spec.height = 50;
    // One strip holds the whole image at a byte a pixel: 100 x 50 gives the 5000 bytes.
    spec.strips = {Bytes(5000, 0x80)};
    const Bytes tiff = TiffFile(true, spec);
    const struct {
        const char* name;
        std::string bytes;
        int width;
        int height;
    } cases[] = {
        {"photo.BMP", BitmapFileBytes(5, 3), 5, 3},
        {"scan.TIF", std::string(tiff.begin(), tiff.end()), 100, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Path(c.name), c.bytes);
        auto* pDoc = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path(c.name).c_str()));
        ASSERT_NE(pDoc, nullptr);
        EXPECT_TRUE(m_app->m_messages.empty());
        EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
        EXPECT_EQ(pDoc->GetTitle().Find("Untitled-"), 0);
        const CLayer* pLayer = pDoc->GetActiveLayer();
        ASSERT_NE(pLayer, nullptr);
        ASSERT_EQ(pLayer->GetShapes().GetCount(), 1);
        const auto* pImage = dynamic_cast<const CVxBitmap*>(pLayer->GetShapes().GetHead());
        ASSERT_NE(pImage, nullptr);
        const LongRect& destination = pImage->GetDestination();
        EXPECT_EQ(destination.left, 0);
        EXPECT_EQ(destination.top, 0);
        // Drawing coordinates carry 16 fractional bits. A picture 5 pixels wide must end at 5 <<
        // 16 = 327680, which is 5 whole units, while its source rectangle below stays in plain
        // pixels.
        EXPECT_EQ(destination.right, c.width << 16);
        EXPECT_EQ(destination.bottom, c.height << 16);
        const RECT& source = pImage->GetSource();
        EXPECT_EQ(source.right, c.width);
        EXPECT_EQ(source.bottom, c.height);
    }
}

TEST_F(OpenDocumentsTest, ATolvaneDrawingOpensAsAnUntitledDrawingWithItsLayersAndShapes) {
    m_app->CloseAllDocuments(FALSE);
    KxtWriter writer;
    // Two shapes on the first layer and one on the second, so that layers or shapes that are
    // swapped or merged show up in the counts below.
    writer.AddLayer("Walls", kKxtShown | 1, {KxtRectangle(0), KxtRectangle(20)});
    writer.AddLayer("Notes", kKxtShown, {KxtText("two\rlines", {{0, 0, 12}})});
    const Bytes file = writer.Build();
    WriteBytes(Path("old.KXT"), std::string(file.begin(), file.end()));
    auto* pDoc = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path("old.KXT").c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(m_app->m_messages.empty());
    EXPECT_TRUE(pDoc->GetPathName().IsEmpty());
    EXPECT_EQ(pDoc->GetTitle().Find("Untitled-"), 0);
    ASSERT_EQ(pDoc->GetLayerCount(), 2);
    EXPECT_STREQ(pDoc->GetLayer(0)->GetName().GetString(), "Walls");
    EXPECT_EQ(pDoc->GetLayer(0)->GetShapes().GetCount(), 2);
    EXPECT_EQ(pDoc->GetLayer(1)->GetShapes().GetCount(), 1);
    EXPECT_EQ(pDoc->GetActiveLayerIndex(), 0);
}

TEST_F(OpenDocumentsTest, ADamagedTolvaneDrawingOpensNothingAndSaysSo) {
    m_app->CloseAllDocuments(FALSE);
    KxtWriter writer;
    // Three zeros leave the page without extent in one direction. The layer and its rectangle are
    // of the kind that opens in the test above, so the page is what gets the file refused.
    writer.PageRect(0, 0, 0, 805);
    writer.AddLayer("Walls", kKxtShown, {KxtRectangle(0)});
    const Bytes file = writer.Build();
    WriteBytes(Path("flat.kxt"), std::string(file.begin(), file.end()));
    EXPECT_EQ(m_app->OpenDocumentFile(Path("flat.kxt").c_str()), nullptr);
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{Path("flat.kxt") + "\nFailed to open document."});
    EXPECT_TRUE(Drawings().empty());
}

// Pictures as wide as a drawing file holds only at their own depth, opened as the user opens
// them, saved as a sibling drawing, opened again from it and saved as a native drawing: each step
// opens the drawing whole and says nothing.
TEST_F(OpenDocumentsTest, WidePicturesOpenSaveAsSiblingDrawingsReopenAndSaveNatively) {
    m_app->CloseAllDocuments(FALSE);
    const struct {
        const char* file;
        const char* name;
        const char* extension;
    } kPictures[] = {
        {"tiff-4bit-4096x12-sibling-reopened-unsaveable.bin", "scan", ".tif"},
        {"bmp-16380x2-8bit.bin", "strip", ".bmp"},
        {"kxt-bitmap-1bit-32767x1.bin", "line", ".kxt"},
        {"kxt-bitmap-8bit-4096x1.bin", "grey", ".kxt"},
    };
    for (const auto& c : kPictures) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        // The picture file must have been found; empty bytes would test the refusal of an empty
        // file instead.
        ASSERT_FALSE(bytes.empty());
        const std::string opened = Path(std::string(c.name) + c.extension);
        WriteBytes(opened, std::string(bytes.begin(), bytes.end()));
        ASSERT_NE(m_app->OpenDocumentFile(opened.c_str()), nullptr);
        const std::string stem = std::string(c.name) + "-again";
        m_app->answers.push_back({Path(stem), CKestraneDoc::kSaveSibling});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        m_app->CloseAllDocuments(FALSE);
        // The sibling form is reached by the typed stem and the type: "scan" gives "scan-again",
        // which is saved as "scan-again.bvx" and later as "scan-again.k55".
        auto* pDoc = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path(stem + ".bvx").c_str()));
        ASSERT_NE(pDoc, nullptr);
        ASSERT_EQ(pDoc->GetLayer(0)->GetShapes().GetCount(), 1);
        const std::string native = SaveActiveAs(stem);
        m_app->CloseAllDocuments(FALSE);
        pDoc = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(native.c_str()));
        ASSERT_NE(pDoc, nullptr);
        EXPECT_EQ(pDoc->GetLayer(0)->GetShapes().GetCount(), 1);
        // The list was not cleared since the first open, so this one check covers all the steps of
        // the round: three opens and two saves.
        EXPECT_TRUE(m_app->m_messages.empty());
        m_app->m_messages.clear();
        m_app->CloseAllDocuments(FALSE);
    }
}

// An older drawing holding a picture wider than the drawing files hold at any depth opens whole,
// the picture scaled down, and the user is told so; it saves and opens again.
TEST_F(OpenDocumentsTest, AnOlderDrawingWhosePictureIsScaledDownOpensAndSaysSo) {
    m_app->CloseAllDocuments(FALSE);
    const Bytes bytes = ReadTestData("document/formats", "kxt-bitmap-24bit-5000x1.bin");
    ASSERT_FALSE(bytes.empty());
    WriteBytes(Path("photo.kxt"), std::string(bytes.begin(), bytes.end()));
    auto* pDoc = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path("photo.kxt").c_str()));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(m_app->m_messages,
              std::vector<std::string>{Path("photo.kxt") +
                                       " holds pictures wider than a drawing can hold: they were opened scaled down."});
    const auto* pImage = dynamic_cast<const CVxBitmap*>(pDoc->GetLayer(0)->GetShapes().GetHead());
    ASSERT_NE(pImage, nullptr);
    // The picture is 5000 pixels wide in the file and comes in 4095 wide.
    EXPECT_EQ(pImage->GetSource().right, 4095);
    // The notice about scaling is dropped here, so the last check sees only what saving and
    // reopening say, which must be nothing.
    m_app->m_messages.clear();
    const std::string native = SaveActiveAs("photo");
    m_app->CloseAllDocuments(FALSE);
    EXPECT_NE(m_app->OpenDocumentFile(native.c_str()), nullptr);
    EXPECT_TRUE(m_app->m_messages.empty());
}

// Damaged drawings whose pictures' sources reach past their pixels (an older drawing's 4,096-pixel
// picture with a source 4,224 wide, stationery of pictures of every depth with a source byte
// changed), opened through File > Open: each opens saying nothing, its pictures' sources on their
// images, and its window paints at zooms below, at and above 1.
TEST_F(OpenDocumentsTest, PicturesWhoseSourcesReachPastTheirPixelsOpenAndPaintAtEveryZoom) {
    m_app->CloseAllDocuments(FALSE);
    const struct {
        const char* file;
        const char* name;
    } kDrawings[] = {
        {"kxt-picture-source-4224-of-4096-paint-crash.kxt", "grey.kxt"},
        {"stationery-picture-one-byte-paint-crash.kst", "pictures.kst"},
    };
    // A colour the drawings are not expected to use. Pixels still holding it after painting are
    // those that nothing touched.
    constexpr COLORREF kBackground = RGB(1, 2, 3);
    for (const auto& c : kDrawings) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = ReadTestData("app", c.file);
        ASSERT_FALSE(bytes.empty());
        const std::string path = Path(c.name);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        OpenThroughTheDialog(path);
        EXPECT_TRUE(m_app->m_messages.empty());
        CKestraneDoc* pDoc = GetActiveKestraneDoc();
        CKestraneView* pView = ActiveView();
        ASSERT_NE(pDoc, nullptr);
        ASSERT_NE(pView, nullptr);
        int pictures = 0;
        for (int i = 0; i < pDoc->GetLayerCount(); ++i) {
            const auto& shapes = pDoc->GetLayer(i)->GetShapes();
            for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
                // GetNext moves pos on before the type is tested, so skipping a shape that is no
                // picture cannot stall the loop. Only shapes directly on a layer are looked at,
                // not the members of groups.
                const auto* picture = dynamic_cast<const CVxBitmap*>(shapes.GetNext(pos));
                if (picture == nullptr) continue;
                ++pictures;
                BITMAP image{};
                ASSERT_NE(::GetObjectA(picture->GetBitmap(), sizeof image, &image), 0);
                const RECT& source = picture->GetSource();
                // The right and bottom edges lie just past the last pixel, so they may equal the
                // size of the image but not exceed it. The height is taken without its sign.
                EXPECT_TRUE(source.left >= 0 && source.top >= 0 && source.right <= image.bmWidth &&
                            source.bottom <= std::abs(image.bmHeight))
                    << source.left << ", " << source.top << ", " << source.right << ", " << source.bottom << " of "
                    << image.bmWidth << " x " << image.bmHeight;
            }
        }
        // Were no picture found, the checks in the loop above would never have run and the test
        // would prove nothing.
        EXPECT_GT(pictures, 0);
        for (int shift : {ZoomState::kMinZoomShift, -1, 0, 2}) {
            SCOPED_TRACE("zoom step " + std::to_string(shift));
            pDoc->SetZoomStep(shift, 0.0, CKestraneDoc::kUnmarked);
            pDoc->UpdateAllViews(nullptr, kHintZoom);
            DibSurface surface(400, 300, kBackground);
            // The order is that of a real paint: the device context is given its mapping first,
            // then the background is erased, and only then are the shapes drawn over it.
            pView->OnPrepareDC(&surface.Dc());
            pView->EraseDrawingBackground(&surface.Dc());
            pView->OnDraw(&surface.Dc());
            // White paper and untouched surface are counted together. Of the 400 x 300 = 120000
            // pixels at least one must have another colour, and only the drawing's contents can
            // supply it.
            const int page = surface.CountPixels(RGB(255, 255, 255)) + surface.CountPixels(kBackground);
            EXPECT_LT(page, 400 * 300) << "the pictures are drawn";
        }
        m_app->CloseAllDocuments(FALSE);
    }
}

// Stationery that a damaged paste made: a grouped rectangle names as its area text the text of a
// dimension line of the drawing. Opened through File > Open, Select All and Clear then ended the
// program. It is refused with one message, and no drawing opens.
TEST_F(OpenDocumentsTest, StationeryWhoseGroupedShapeNamesAnotherShapesTextIsRefused) {
    m_app->CloseAllDocuments(FALSE);
    const Bytes bytes = ReadTestData("app", "stationery-select-all-clear-crash.kst");
    ASSERT_FALSE(bytes.empty());
    const std::string path = Path("every-shape.kst");
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
    m_app->m_messages.clear();
    OpenThroughTheDialog(path);
    EXPECT_EQ(m_app->m_messages.size(), 1u);
    // All drawings were closed at the start, so null here means that the refused file left none
    // behind.
    EXPECT_EQ(GetActiveKestraneDoc(), nullptr);
}

// The active drawing's window painted at its zoom into a surface of a small window's size.
std::unique_ptr<DibSurface> PaintedWindow(CKestraneView& view) {
    // The size and the starting colour are always the same, so two results can be compared pixel
    // by pixel. The caller owns the surface, which stays valid after the drawing and its window
    // are closed.
    auto surface = std::make_unique<DibSurface>(500, 400, RGB(1, 2, 3));
    view.OnPrepareDC(&surface->Dc());
    view.EraseDrawingBackground(&surface->Dc());
    view.OnDraw(&surface->Dc());
    return surface;
}

// The fills of the drawing's shapes that name fill items (inside groups as well): how many, and
// how many of them name no item the drawing holds.
std::pair<int, int> ItemFills(CKestraneDoc& drawing) {
    std::pair<int, int> counts{0, 0};
    // The function calls itself for the members of a group, which a lambda held by auto could not
    // do by name. After the members the group's own fill is looked at like that of any other
    // shape.
    std::function<void(CVxShape&)> count = [&](CVxShape& shape) {
        if (const auto* group = dynamic_cast<const CVxGroupShape*>(&shape)) {
            for (POSITION pos = group->GetMembers().GetHeadPosition(); pos != nullptr;)
                count(*group->GetMembers().GetNext(pos));
        }
        const FillModel* fill = shape.GetFill();
        // Shapes without a fill and those with a plain one name no item and are left out of both
        // counts.
        if (fill == nullptr || fill->kind != kKindPacked) return;
        ++counts.first;
        const CPackedItem* item = drawing.GetPackedItem(static_cast<int>(fill->value));
        // An item that is there but holds neither a pattern nor a gradient has nothing to paint
        // with, so it counts as missing.
        if (item == nullptr || (item->GetPattern() == nullptr && item->GetGradient() == nullptr)) ++counts.second;
    };
    for (int i = 0; i < drawing.GetLayerCount(); ++i) {
        const auto& shapes = drawing.GetLayer(i)->GetShapes();
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) count(*shapes.GetNext(pos));
    }
    return counts;
}

// Drawings filled with gradients (a rectangle alone; linear and radial gradients beside pattern
// and opacity fills), and stationery the program wrote of the first before stationery kept fill
// items: each opened through File > Open paints its gradients, is saved as stationery through
// Save As and opened again with the same paint, and every later save of it (native, sibling,
// stationery) opens again.
TEST_F(OpenDocumentsTest, GradientFillsComeBackFromStationeryAndEveryLaterSaveOpens) {
    m_app->CloseAllDocuments(FALSE);
    const char* kDrawings[] = {
        "stationery-gradient-one-rectangle.k55",
        "stationery-fills-five-gradient-pattern-opacity.k55",
        "stationery-gradient-one-rectangle-saved-by-program.kst",
    };
    for (const char* file : kDrawings) {
        SCOPED_TRACE(file);
        const Bytes bytes = ReadTestData("app", file);
        ASSERT_FALSE(bytes.empty());
        // The prefix keeps the opened file apart from "again.kst" and the later saves, which are
        // written to the same folder in every round.
        const std::string path = Path(std::string("opened-") + file);
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        OpenThroughTheDialog(path);
        EXPECT_TRUE(m_app->m_messages.empty());
        CKestraneDoc* pDoc = GetActiveKestraneDoc();
        ASSERT_NE(pDoc, nullptr);
        ASSERT_NE(ActiveView(), nullptr);
        const std::pair<int, int> fills = ItemFills(*pDoc);
        // Without any such fill the check for missing items below would pass on nothing.
        EXPECT_GT(fills.first, 0);
        EXPECT_EQ(fills.second, 0) << "fills naming no item";
        // Painted now because the drawing is closed before the copy from stationery can be
        // painted. The surface is the reference for that comparison.
        const std::unique_ptr<DibSurface> opened = PaintedWindow(*ActiveView());

        m_app->answers.push_back({Path("again.kst"), CKestraneDoc::kSaveStationery});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        m_app->CloseAllDocuments(FALSE);
        OpenThroughTheDialog(Path("again.kst"));
        EXPECT_TRUE(m_app->m_messages.empty());
        pDoc = GetActiveKestraneDoc();
        ASSERT_NE(pDoc, nullptr);
        ASSERT_NE(ActiveView(), nullptr);
        EXPECT_EQ(ItemFills(*pDoc), fills);
        // Not one pixel may differ. Equal fill counts alone would miss gradients that came back
        // with other colours or directions.
        EXPECT_EQ(PaintedWindow(*ActiveView())->CountDifferences(*opened), 0);

        const struct {
            const char* name;
            int type;
        } kForms[] = {
            {"later.k55", CKestraneDoc::kSaveNative},
            {"later.bvx", CKestraneDoc::kSaveSibling},
            {"later.kst", CKestraneDoc::kSaveStationery},
        };
        // All three forms are written one after the other from the same open drawing, so a save
        // that disturbed its fill items would spoil the files after it. They are opened only once
        // the drawing is closed.
        for (const auto& form : kForms) {
            m_app->answers.push_back({Path(form.name), static_cast<DWORD>(form.type)});
            Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        }
        // What the saves said is not judged here; the opens below start from an empty list.
        m_app->m_messages.clear();
        m_app->CloseAllDocuments(FALSE);
        for (const auto& form : kForms) {
            SCOPED_TRACE(form.name);
            auto* reopened = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path(form.name).c_str()));
            ASSERT_NE(reopened, nullptr);
            EXPECT_TRUE(m_app->m_messages.empty());
            EXPECT_EQ(ItemFills(*reopened).second, 0) << "fills naming no item";
            m_app->m_messages.clear();
            m_app->CloseAllDocuments(FALSE);
        }
    }
}

TEST_F(OpenDocumentsTest, StationeryStartsAnUntitledDrawing) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->GetLayer(0)->SetName("Title block");
    m_app->answers.push_back({Path("A.KST"), CKestraneDoc::kSaveStationery});
    Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
    // The drawing that was saved is now marked as stationery, while the one made from the file
    // must not be, as checked below. Otherwise saving the new drawing could treat it as the
    // template.
    ASSERT_EQ(pDoc->GetStationery(), 1);
    m_app->CloseAllDocuments(FALSE);

    auto* pNew = dynamic_cast<CKestraneDoc*>(m_app->OpenDocumentFile(Path("A.KST").c_str()));
    ASSERT_NE(pNew, nullptr);
    EXPECT_TRUE(pNew->GetPathName().IsEmpty());
    EXPECT_EQ(pNew->GetTitle().Find("Untitled-"), 0);
    EXPECT_EQ(pNew->GetStationery(), 0);
    EXPECT_STREQ(pNew->GetLayer(0)->GetName().GetString(), "Title block");
    EXPECT_EQ(ActiveCaption().rfind("Untitled-", 0), 0u) << ActiveCaption();
    EXPECT_TRUE(m_app->m_messages.empty());

    // Saving it asks for a name.
    m_app->shown.clear();
    // With no answer queued the name dialog is cancelled, so the save reports failure. That the
    // dialog came up at all shows that the stationery file is not written over. The proposed name
    // is the untitled title with the native extension, such as "Untitled-2.k55".
    EXPECT_FALSE(pNew->DoFileSave());
    ASSERT_EQ(m_app->shown.size(), 1u);
    EXPECT_FALSE(m_app->shown[0].open);
    EXPECT_EQ(m_app->shown[0].file, std::string(pNew->GetTitle().GetString()) + ".k55");
}

TEST_F(OpenDocumentsTest, ClosingOneOfTwoWindowsAsksAndTheLastClosesTheDrawing) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    ASSERT_EQ(ChildWindows(), 2);
    pDoc->SetModifiedFlag(TRUE);
    const std::string question = "Save changes to " + std::string(pDoc->GetTitle().GetString()) + "?";

    // Cancel must leave both windows and the drawing as they were, although the window being
    // closed is not the last one.
    m_app->m_reply = IDCANCEL;
    Frame()->GetActiveFrame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{question});
    EXPECT_EQ(ChildWindows(), 2);

    // No closes only the active window and saves nothing. The drawing stays open in the other, and
    // the reply stays set for the last close, should it ask again.
    m_app->m_reply = IDNO;
    Frame()->GetActiveFrame()->SendMessage(WM_CLOSE);
    DrainThreadMessages();
    EXPECT_EQ(m_app->m_messages.size(), 2u);
    EXPECT_EQ(ChildWindows(), 1);
    EXPECT_EQ(Drawings(), std::vector<CKestraneDoc*>{pDoc});

    Frame()->GetActiveFrame()->SendMessage(WM_CLOSE);
    DrainThreadMessages();
    EXPECT_EQ(ChildWindows(), 0);
    EXPECT_TRUE(Drawings().empty());
}

TEST_F(OpenDocumentsTest, RevertIsOnTheFileMenu) {
    const std::string path = SaveActiveAs("plan");
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    pDoc->GetLayer(0)->SetName("Changed");
    pDoc->SetModifiedFlag(TRUE);
    // The answer to the Revert question, which has to be set before the command because
    // SendMessage returns only after the question was asked and acted on.
    m_app->m_reply = IDOK;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_REVERT, 0);
    ASSERT_EQ(m_app->m_messages.size(), 1u);
    // Only the start is compared: the time of the last save follows and differs from run to run.
    EXPECT_EQ(m_app->m_messages[0].rfind("Revert \"plan.k55\" to last version saved?\n(was last saved at ", 0), 0u);
    EXPECT_STRNE(pDoc->GetLayer(0)->GetName().GetString(), "Changed");
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(OpenDocumentsTest, AViewTemplateMakesWindowsOfADrawingWithItsMenu) {
    CKestraneDoc* pDoc = GetActiveKestraneDoc();
    ASSERT_NE(pDoc, nullptr);
    CViewTemplate views;
    views.Load(IDR_DRAWINGTYPE);
    // Load takes one resource id and finds both the menu and the accelerators under it; neither
    // may be missing.
    ASSERT_NE(views.m_hMenu, nullptr);
    ASSERT_NE(views.m_hAccel, nullptr);
    for (BOOL visible : {TRUE, FALSE}) {
        SCOPED_TRACE(visible);
        // The count outlives each round, so it is set back here. It must then be exactly 1, for a
        // visible window as for a hidden one.
        CCountingPaneView::Updates() = 0;
        CFrameWnd* pFrame = nullptr;
        ASSERT_TRUE(views.CreateFrame(pDoc, RUNTIME_CLASS(CCountingPaneView), RUNTIME_CLASS(CMDIChildWnd), visible,
                                      &pFrame));
        ASSERT_NE(pFrame, nullptr);
        // The frame uses the template's own menu handle and no copy of it, so the template has to
        // outlive the windows it makes. Here it is a local declared before the loop.
        EXPECT_EQ(static_cast<CMDIChildWnd*>(pFrame)->m_hMenuShared, views.m_hMenu);
        EXPECT_EQ(::IsWindowVisible(pFrame->m_hWnd) != FALSE, visible != FALSE);
        EXPECT_EQ(CCountingPaneView::Updates(), 1);
        // The view is looked for in two ways, as the frame's active view and as its first pane,
        // since a window made hidden need not have an active view.
        EXPECT_EQ(dynamic_cast<CCountingPaneView*>(pFrame->GetActiveView()) != nullptr ||
                      dynamic_cast<CCountingPaneView*>(pFrame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)) != nullptr,
                  true);
        pFrame->DestroyWindow();
        DrainThreadMessages();
    }
    // Destroying the extra windows leaves the drawing open, because its own drawing window still
    // stands.
    EXPECT_EQ(Drawings(), std::vector<CKestraneDoc*>{pDoc});

    // Closing the last drawing window closes the drawing, with the other windows of it.
    CFrameWnd* pDrawingFrame = Frame()->GetActiveFrame();
    ASSERT_TRUE(views.CreateFrame(pDoc, RUNTIME_CLASS(CCountingPaneView), RUNTIME_CLASS(CMDIChildWnd), TRUE));
    ASSERT_EQ(ChildWindows(), 2);
    // This time the drawing's window goes first. The extra window alone does not keep the drawing
    // open, so it must close along with it.
    pDrawingFrame->SendMessage(WM_CLOSE);
    DrainThreadMessages();
    EXPECT_TRUE(Drawings().empty());
    EXPECT_EQ(ChildWindows(), 0);
}

TEST(OpenByCommandLine, AFileOnTheCommandLineOpensAtStartUp) {
    // Settings left by earlier runs could change how the program starts, so it begins without any;
    // the last lines remove what this run stored.
    TestKestraneApp::DeleteProfiles();
    const std::string path = TempFolderPath() + "\\from the shell.k55";
    {
        // The file is written by a document in a block of its own, so both are finished with
        // before the program starts and opens the file.
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        doc.GetLayer(0)->SetName("Site");
        ASSERT_TRUE(WriteNativeDrawing(doc, path.c_str()));
    }
    // The path holds blanks, so it is quoted to count as one argument. The string is declared
    // outside the block below because the app keeps only a pointer into it.
    const std::string commandLine = "\"" + path + "\"";
    {
        TestKestraneApp app;
        app.m_lpCmdLine = const_cast<LPSTR>(commandLine.c_str());
        ASSERT_TRUE(app.InitInstance());
        POSITION pos = app.m_pDrawingTemplate->GetFirstDocPosition();
        ASSERT_NE(pos, nullptr);
        auto* pDoc = static_cast<CKestraneDoc*>(app.m_pDrawingTemplate->GetNextDoc(pos));
        // The list ends after one document: the file was opened in place of the untitled drawing
        // that a plain start shows, not beside it.
        EXPECT_EQ(pos, nullptr);
        EXPECT_STREQ(pDoc->GetPathName().GetString(), path.c_str());
        EXPECT_STREQ(pDoc->GetLayer(0)->GetName().GetString(), "Site");
        // Its window opens maximised, as every drawing window does.
        CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(app.m_pMainWnd)->MDIGetActive();
        ASSERT_NE(pChild, nullptr);
        EXPECT_TRUE(pChild->IsZoomed());
        // The message loop is not run here, so the test closes the frame and calls ExitInstance
        // itself, as the framework would at the end of a run.
        app.m_pMainWnd->SendMessage(WM_CLOSE);
        app.ExitInstance();
    }
    // Messages left over from the closed program would otherwise be picked up by the next test on
    // this thread.
    DrainThreadMessages();
    TestKestraneApp::DeleteProfiles();
    ::DeleteFileA(path.c_str());
}

// The Save As dialog's own rules, without showing it: the dialog on name with the type at index
// type (from 1) of the drawing types.
std::unique_ptr<CFileDialogEx> SaveAsDialog(LPCSTR name, DWORD type, DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT) {
    auto dlg = std::make_unique<CFileDialogEx>(FALSE, nullptr, name, flags,
                                               "Kestrane Drawing (*.k55)|*.k55|Kestrane/Brevane Drawing (*.bvx)|*.bvx|"
                                               "Kestrane Stationery (*.kst)|*.kst|Windows bitmap (*.bmp)|*.bmp||");
    // The type is written straight into the structure, where the system would put the user's
    // choice, so the dialog's rules can be called without showing it. The four types of the filter
    // are numbered 1 to 4.
    dlg->m_ofn.nFilterIndex = type;
    return dlg;
}

TEST(SaveAsDialog, TheTypesExtensionFollowsTheChosenType) {
    // Type 3 picks the third pair, whose pattern "*.kst" gives ".kst". An index outside the list,
    // 0 below it or 5 above it, gives an empty extension.
    const struct {
        DWORD type;
        const char* want;
    } cases[] = {{0, ""}, {1, ".k55"}, {2, ".bvx"}, {3, ".kst"}, {4, ".bmp"}, {5, ""}};
    for (const auto& c : cases) {
        const auto dlg = SaveAsDialog("plan", c.type);
        EXPECT_STREQ(dlg->GetTypeExtension().GetString(), c.want) << c.type;
    }
}

TEST(SaveAsDialog, ReplacingIsAskedAboutTheNameAsItWillBeWritten) {
    const std::string folder = TempFolderPath();
    const std::string existing = folder + "\\base.kst";
    WriteBytes(existing, "stationery");
    // Only "base.kst" exists. "base" as type 3 becomes that name and is asked about; as type 1 it
    // becomes "base.k55", which is free. "base.bmp" carries the extension of a listed type and is
    // turned into "base.kst", while ".old" belongs to no type and stays as typed.
    struct {
        const char* name;
        const char* entered;
        DWORD type;
        int answer;
        bool asked;
        BOOL keepOpen;
    } cases[] = {
        {"the name with the type's extension exists: No", "base", 3, IDNO, true, TRUE},
        {"the name with the type's extension exists: Yes", "base", 3, IDYES, true, FALSE},
        {"another type's file does not exist", "base", 1, IDNO, false, FALSE},
        {"a name with an extension is taken as entered", "base.old", 3, IDNO, false, FALSE},
        {"another type's extension gives way to the chosen type's", "base.bmp", 3, IDNO, true, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestPrompts prompts;
        prompts.answer = c.answer;
        const auto dlg = SaveAsDialog((folder + "\\" + c.entered).c_str(), c.type);
        // MFC reads a nonzero result as keeping the dialog open. Answering No therefore gives
        // TRUE, so the user can enter another name, and both Yes and no question give FALSE.
        EXPECT_EQ(dlg->OnFileNameOK(), c.keepOpen);
        std::vector<std::string> asked;
        for (const CTestPrompts::Message& m : prompts.messages) {
            EXPECT_EQ(m.id, static_cast<UINT>(IDS_FILE_EXISTS));
            // The second button is the default, so pressing Enter without reading answers No and
            // does not replace the file.
            EXPECT_EQ(m.type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2));
            asked.push_back(m.argument);
        }
        // The argument is the full path with the extension the file will get, not the text the
        // user entered.
        EXPECT_EQ(asked, c.asked ? std::vector<std::string>{existing} : std::vector<std::string>{});
    }
    ::DeleteFileA(existing.c_str());
}

// The dialog as the system shows it: choosing another type in its list changes the extension of
// the name in the name box, so that the name and the form written agree.
TEST(SaveAsDialog, ChoosingATypeGivesTheNameItsExtension) {
    TestWinApp app;
    const std::string folder = TempFolderPath();
    // A timer procedure gets no pointer of the caller's, and functions of a local struct can reach
    // only static locals, so the names are collected in a static list. It is cleared at the start
    // in case the test is repeated in one process.
    static std::vector<std::string> names;
    names.clear();
    struct Steps {
        static std::string NameBox(HWND hDlg) {
            char text[MAX_PATH] = {};
            ::GetDlgItemTextA(hDlg, cmb13, text, MAX_PATH);
            return text;
        }
        // Setting the selection by message sends the dialog no notification, so the two a user's
        // choice would cause are sent by hand. Without them the dialog would not learn of the new
        // type.
        static void Choose(HWND hDlg, int index) {
            const HWND hTypes = ::GetDlgItem(hDlg, cmb1);
            ::SendMessageA(hTypes, CB_SETCURSEL, index, 0);
            // As the list sends them when the user picks an item.
            for (WORD code : {CBN_SELENDOK, CBN_SELCHANGE})
                ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(cmb1, code), reinterpret_cast<LPARAM>(hTypes));
        }
        // Runs from the message loop inside DoModal, as no code of the test runs while the dialog
        // is up. The timer is stopped first so that the steps are taken once only. The closing
        // Cancel is posted, not sent, so the dialog ends after this function has returned.
        static void CALLBACK Run(HWND, UINT, UINT_PTR id, DWORD) {
            ::KillTimer(nullptr, id);
            const HWND hDlg = ::GetActiveWindow();
            names.push_back(NameBox(hDlg));
            // Positions in the list count from 0, filter types from 1: 1, 2 and 0 choose .bvx,
            // .kst and back to .k55. With the name at the start that makes the four names expected
            // below.
            for (int index : {1, 2, 0}) {
                Choose(hDlg, index);
                names.push_back(NameBox(hDlg));
            }
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        }
    };
    const auto dlg = SaveAsDialog((folder + "\\plan.k55").c_str(), 1);
    ::SetTimer(nullptr, 0, 300, &Steps::Run);
    EXPECT_EQ(dlg->DoModal(), IDCANCEL);
    EXPECT_EQ(names, (std::vector<std::string>{"plan.k55", "plan.bvx", "plan.kst", "plan.k55"}));
}

// The program's own question, as the user reads it.
TEST(SaveAsDialog, TheReplaceQuestionNamesTheFile) {
    TestWinApp app;
    const std::string folder = TempFolderPath();
    const std::string existing = folder + "\\base.kst";
    WriteBytes(existing, "stationery");
    // Entered as "base" with the stationery type, so the question has to name "base.kst", the file
    // that would be replaced.
    const auto dlg = SaveAsDialog((folder + "\\base").c_str(), 3, OFN_OVERWRITEPROMPT);
    app.m_reply = IDYES;
    EXPECT_EQ(dlg->OnFileNameOK(), FALSE);
    EXPECT_EQ(app.m_messages, std::vector<std::string>{existing + " already exists.\nDo you want to replace it?"});
    ::DeleteFileA(existing.c_str());
}

// A drawing file keeps its first window's fillet and chamfer setup and scroll position. The file
// is read before its window is made; the window the open makes takes what the file holds, and the
// next save writes it back, in either drawing form and under the archive form's name as under
// its own (its bytes, not its name, tell what it is).
TEST_F(OpenDocumentsTest, TheWindowAnOpenMakesTakesTheSetupAndScrollPositionOfItsFile) {
    const TrimSetups set{0x240000, CTrimContext::kManualTrim, 0, 0x73333, 0xE6666, CTrimContext::kLeaveLine};
    struct Case {
        const char* name;
        const char* typed;
        int type;
        const char* written;
        const char* savedAgain;  // what File > Save writes next (Save As where Save asks again)
    };
    const Case cases[] = {
        {"native drawing", "plan", CKestraneDoc::kSaveNative, "plan.k55", "plan.k55"},
        {"sibling drawing", "plan", CKestraneDoc::kSaveSibling, "plan.bvx", "again.k55"},
        {"drawing under the archive form's name", "plan.kd4", CKestraneDoc::kSaveNative, "plan.kd4", "again.k55"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint scrolled;
        // The helper's own assertions end only the helper. This wrapper ends the test as well, so
        // no drawing is looked for that was never saved.
        ASSERT_NO_FATAL_FAILURE(SaveNewDrawingWithFirstView(set, c.typed, c.type, scrolled));
        m_app->CloseAllDocuments(FALSE);
        ASSERT_TRUE(Drawings().empty());

        // The first round opens the file that Save As wrote and saves it again; the second opens
        // the result of that save. Both must show the same setup and position, so neither the read
        // nor the write loses them.
        for (const bool first : {true, false}) {
            const char* reopened = first ? c.written : c.savedAgain;
            SCOPED_TRACE(reopened);
            OpenThroughTheDialog(Path(reopened));
            ASSERT_EQ(Drawings().size(), 1u);
            CKestraneView* pOpened = ActiveView();
            ASSERT_NE(pOpened, nullptr);
            ExpectFirstView(*pOpened, set, scrolled);
            EXPECT_TRUE(m_app->m_messages.empty());
            if (first) {
                // The answer is for the cases in which File > Save asks for a name and then writes
                // "again.k55". The native drawing is saved in place without a dialog, leaving the
                // answer unused, and so the queue is cleared afterwards.
                m_app->answers.push_back({Path("again"), static_cast<DWORD>(CKestraneDoc::kSaveNative)});
                Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
                m_app->answers.clear();
            }
            m_app->CloseAllDocuments(FALSE);
        }
        // The cases share names such as "again.k55", so each leaves none for the next. For the
        // native drawing both names are the same, and the second delete simply finds nothing.
        for (const char* name : {c.written, c.savedAgain}) ::DeleteFileA(Path(name).c_str());
    }
}

// The window may stand before its file is read (Revert reads into the drawing it shows): what the
// file holds of its first view reaches that window as it reaches one made after the read.
TEST_F(OpenDocumentsTest, AWindowStandingBeforeTheReadTakesTheSetupAndScrollPositionOfItsFile) {
    const TrimSetups set{0x240000, CTrimContext::kManualTrim, 0, 0x73333, 0xE6666, CTrimContext::kLeaveLine};
    // Every one of the six fields is given another value than in set, so a field that Revert fails
    // to restore cannot go unnoticed.
    const TrimSetups other{0x120000, CTrimContext::kLeaveLine, 1, 0x10000, 0x20000, CTrimContext::kManualTrim};
    const struct {
        const char* name;
        int type;
        const char* written;
    } cases[] = {
        {"native drawing", CKestraneDoc::kSaveNative, "early.k55"},
        {"sibling drawing", CKestraneDoc::kSaveSibling, "early.bvx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPoint saved;
        ASSERT_NO_FATAL_FAILURE(SaveNewDrawingWithFirstView(set, "early", c.type, saved));
        m_app->CloseAllDocuments(FALSE);
        OpenThroughTheDialog(Path(c.written));
        ASSERT_EQ(Drawings().size(), 1u);
        CKestraneDoc* pDoc = Drawings()[0];
        CKestraneView* pView = ActiveView();
        ASSERT_NE(pView, nullptr);

        ASSERT_NO_FATAL_FAILURE(MoveAwayFromTheFile(*pView, other, saved));
        pDoc->SetModifiedFlag(TRUE);
        m_app->m_reply = IDOK;
        Frame()->SendMessage(WM_COMMAND, ID_FILE_REVERT, 0);
        // Revert must read into the standing window. This is checked before pView is used again,
        // since a replaced window would leave the pointer dead.
        EXPECT_EQ(ActiveView(), pView) << "the same window";
        ExpectFirstView(*pView, set, saved);
        m_app->m_messages.clear();
        m_app->CloseAllDocuments(FALSE);
        ::DeleteFileA(Path(c.written).c_str());
    }
}

// Revert of a drawing shown in two windows (Window > New Window): every window scrolls to the
// position its file holds again; the fillet and chamfer setup is the first window's alone.
TEST_F(OpenDocumentsTest, RevertScrollsEveryWindowOfTheDrawingToTheStoredPosition) {
    const TrimSetups set{0x240000, CTrimContext::kManualTrim, 0, 0x73333, 0xE6666, CTrimContext::kLeaveLine};
    const TrimSetups other{0x120000, CTrimContext::kLeaveLine, 1, 0x10000, 0x20000, CTrimContext::kManualTrim};
    CPoint saved;
    ASSERT_NO_FATAL_FAILURE(SaveNewDrawingWithFirstView(set, "twice", CKestraneDoc::kSaveNative, saved));
    m_app->CloseAllDocuments(FALSE);
    OpenThroughTheDialog(Path("twice.k55"));
    ASSERT_EQ(Drawings().size(), 1u);
    CKestraneDoc* pDoc = Drawings()[0];
    CKestraneView* pFirst = ActiveView();
    ASSERT_NE(pFirst, nullptr);
    Frame()->SendMessage(WM_COMMAND, ID_WINDOW_NEW, 0);
    // A new window becomes the active one, so this gives the second view; the assertions below
    // make sure that it is another view of the same drawing.
    CKestraneView* pSecond = ActiveView();
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pSecond, pFirst);
    ASSERT_EQ(pSecond->GetDocument(), pDoc);

    // Both windows are moved and given the other setup, so afterwards it can be told which of them
    // got back what.
    for (CKestraneView* pView : {pFirst, pSecond}) ASSERT_NO_FATAL_FAILURE(MoveAwayFromTheFile(*pView, other, saved));
    pDoc->SetModifiedFlag(TRUE);
    m_app->m_reply = IDOK;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_REVERT, 0);
    ExpectFirstView(*pFirst, set, saved);
    CPoint scroll;
    pSecond->GetScrollOffset(scroll);
    EXPECT_EQ(scroll, saved);
    // The second window is back at the stored position but keeps the setup it was given by hand,
    // as the file's setup belongs to the first window.
    TrimSetups kept;
    ASSERT_TRUE(pSecond->GetTrimSetups(kept));
    EXPECT_EQ(Fields(kept), Fields(other));
    m_app->m_messages.clear();
    m_app->CloseAllDocuments(FALSE);
}

// Files that hold a first view's setup, opened as the user opens them and saved again: the setup
// reaches the window, and the save writes the file's bytes of it back unchanged.
TEST_F(OpenDocumentsTest, ASetupReadFromAFileIsWhatTheNextSaveWrites) {
    struct Case {
        const char* file;
        TrimSetups want;
    };
    const Case cases[] = {
        {"native-fillet-chamfer-setups-lost-on-open.bin",
         {0x240000, CTrimContext::kManualTrim, 0, 0x240000, 0x360000, CTrimContext::kManualTrim}},
    };
    // Where the setup stands in a native file and how many bytes of it are compared: those from
    // 504 up to, but not including, 520. Only these are compared, not the whole file, so other
    // parts may be written differently.
    constexpr size_t kSetupOffset = 504;
    constexpr size_t kSetupLength = 16;
    m_app->CloseAllDocuments(FALSE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Bytes bytes = ReadTestData("app", c.file);
        ASSERT_GT(bytes.size(), kSetupOffset + kSetupLength);
        const std::string path = Path("setups.k55");
        WriteBytes(path, std::string(bytes.begin(), bytes.end()));
        OpenThroughTheDialog(path);
        ASSERT_EQ(Drawings().size(), 1u);
        ASSERT_NE(ActiveView(), nullptr);
        TrimSetups got;
        ASSERT_TRUE(ActiveView()->GetTrimSetups(got));
        EXPECT_EQ(Fields(got), Fields(c.want));
        // Plain Save and no Save As: the drawing was opened from a native file, so it is written
        // back to the same path, which is then read again.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_TRUE(m_app->m_messages.empty());
        const std::string saved = ReadBytes(path);
        ASSERT_GT(saved.size(), kSetupOffset + kSetupLength);
        EXPECT_EQ(saved.substr(kSetupOffset, kSetupLength),
                  std::string(bytes.begin() + kSetupOffset, bytes.begin() + kSetupOffset + kSetupLength));
        m_app->CloseAllDocuments(FALSE);
    }
}

// "Hide Metric Units" is on in a new drawing and stays as the user set it through a save and an
// open, in either drawing form: metric lengths keep or lose their unit alike before and after.
TEST_F(OpenDocumentsTest, HideMetricUnitsSurvivesSavingAndOpening) {
    struct Case {
        const char* name;
        int type;
        const char* written;
        uint8_t hide;
        const char* length;  // 2.5 cm as the drawing writes it
    };
    const Case cases[] = {
        {"native, hidden as in a new drawing", CKestraneDoc::kSaveNative, "units.k55", 1, "2.50"},
        {"native, shown", CKestraneDoc::kSaveNative, "units.k55", 0, "2.50 cm"},
        {"sibling, hidden as in a new drawing", CKestraneDoc::kSaveSibling, "units.bvx", 1, "2.50"},
        {"sibling, shown", CKestraneDoc::kSaveSibling, "units.bvx", 0, "2.50 cm"},
    };
    const ScaleRatio fullSize{1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_app->OnFileNewDrawing();
        CKestraneDoc* pDoc = GetActiveKestraneDoc();
        ASSERT_NE(pDoc, nullptr);
        // The expected texts are in centimetres, so a change of the default unit should be
        // reported here and not as a wrong text further down.
        ASSERT_EQ(pDoc->GetUnitsSettings().m_unitsCode, 1) << "a new drawing is in centimetres";
        ASSERT_EQ(pDoc->GetUnitsSettings().m_hideMetricUnits, 1);
        // SetScaleAndUnits takes all the settings together, so the others are filled in from the
        // drawing as it stands and only the hiding of units changes. customRatio is a pointer to
        // the drawing's own ratio, not a copy.
        ScaleUnitsSettings settings;
        settings.unitsCode = pDoc->GetUnitsSettings().m_unitsCode;
        settings.hideMetricUnits = c.hide;
        settings.angleUnits = pDoc->GetUnitsSettings().m_angleSnap.m_angleUnits;
        settings.linearPlaces = pDoc->GetUnitsSettings().m_linearPlaces;
        settings.angularPlaces = pDoc->GetUnitsSettings().m_angularPlaces;
        settings.scaleIndex = pDoc->GetUnitsSettings().m_scaleIndex;
        settings.customRatio = &pDoc->GetUnitsSettings().m_customRatio;
        ASSERT_TRUE(pDoc->SetScaleAndUnits(settings));
        int32_t length = 0;
        // The length is worked out from 2.5 units of the dimension setting at full size, so the
        // text must be "2.50", followed by " cm" when the units are shown.
        pDoc->GetDimensionSettings().m_dimUnit.UnitsToLength(&length, fullSize, 2.5);
        CString before;
        pDoc->FormatDimLength(before, length, fullSize, 0);
        EXPECT_STREQ(before.GetString(), c.length);
        m_app->answers.push_back({Path("units"), static_cast<DWORD>(c.type)});
        Frame()->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS, 0);
        m_app->CloseAllDocuments(FALSE);

        OpenThroughTheDialog(Path(c.written));
        ASSERT_EQ(Drawings().size(), 1u);
        CKestraneDoc* pOpened = Drawings()[0];
        EXPECT_EQ(pOpened->GetUnitsSettings().m_hideMetricUnits, c.hide);
        CString after;
        // The same stored length is formatted by the reopened drawing, so a difference in the text
        // can come only from settings that were not kept in the file.
        pOpened->FormatDimLength(after, length, fullSize, 0);
        EXPECT_STREQ(after.GetString(), c.length);
        m_app->CloseAllDocuments(FALSE);
        ::DeleteFileA(Path(c.written).c_str());
    }
}

}  // namespace
