// The drawing document's files: reading the archive form, Save and Save As with their names and
// types, saves that fail without costing the file on disk, and Revert.
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/FileTypeFilter.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/DrawingFixtures.h"
#include "document/testing/TestAppServices.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "shapes/testing/TestVertexShape.h"

#include <afxres.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A view that counts its initial updates.
class CCountingView : public CView {
public:
    void OnDraw(CDC*) override {}
    // Does not call CView's own version, so an initial update does nothing here but raise the
    // count. OnFileRevert ends with SendInitialUpdate, which reaches this once for the one view,
    // whether the file was read or the kept copy was restored.
    void OnInitialUpdate() override { ++initialUpdates; }
    int initialUpdates = 0;
};

// A drawing whose Save As dialog is answered by the test (services, installed while it lives),
// and whose writers can be made to fail part way (failAfter bytes into the new file).
class CFileDrawing : public CTestKestraneDoc {
public:
    // The order counts: the drawing is filled and the view attached first, and the hints recorded
    // on the way are cleared last. A test can then take hints.front() as the first hint of the
    // call it makes itself.
    CFileDrawing() {
        FillNewDocument(true);
        SetTitle("plan");
        AddView(&m_view);
        hints.clear();
        services.saveAsType = kSaveNative;
        messageAnswer = IDOK;  // the user presses a question's first button
    }
    // m_view is a member and is destroyed before the base class, whose view list still points to
    // it. Taking it off the list here, while both are whole, keeps the document from holding a
    // dead view.
    ~CFileDrawing() override { RemoveView(&m_view); }

    // The writers get their new file through this virtual function, so the two fields below can
    // make them fail without any change to the writers. Opening and Revert do not pass here:
    // ReadDrawingAt opens its own CFile, so a drawing with failAfter set can still be read.
    CFile* GetFile(LPCSTR name, UINT flags, CFileException* error) override {
        return OpenTestFile(name, flags, error, refuseNewFiles, failAfter);
    }

    // DoSave finds the installed services and asks them for the name. While saveAsPath is empty
    // the dialog counts as cancelled and DoSave returns FALSE; a test that wants a file written
    // sets the path, and the type if it is not the native one.
    CTestAppServices services;
    // With -1 a file is written to its end, as the tests whose saves succeed need it. A value such
    // as 100 makes the write fail once the new file has taken that many bytes.
    int failAfter = -1;
    bool refuseNewFiles = false;  // as a folder does that the user may not write into
    CCountingView m_view;
};

// A title with the stationery mark of its document, and the name proposed for it. The name in want
// is checked twice: as the result of GetSaveAsName and as what the dialog is given.
struct ProposalCase {
    const char* name;
    const char* title;
    uint8_t stationery;
    const char* want;
};
// Without the stationery mark one extension is cut: "plan.v2.bvx" becomes "plan.v2" and then
// "plan.v2.k55". With the mark two cuts are tried: "base.kst" becomes "base", the second cut finds
// no dot, and the result is "base.k55".
const ProposalCase kProposals[] = {
    {"a plain title", "plan", 0, "plan.k55"},
    {"a drawing's file", "plan.k55", 0, "plan.k55"},
    {"an archive drawing", "plan.kd4", 0, "plan.k55"},
    {"only the last extension goes", "plan.v2.bvx", 0, "plan.v2.k55"},
    {"stationery loses its own extension first", "base.kst", 1, "base.k55"},
    {"stationery without one", "base", 1, "base.k55"},
};

TEST(DrawingFiles, SaveAsProposesTheTitleAsANativeDrawing) {
    for (const auto& c : kProposals) {
        SCOPED_TRACE(c.name);
        CFileDrawing doc;
        doc.SetTitle(c.title);
        doc.SetStationery(c.stationery);
        EXPECT_STREQ(doc.GetSaveAsName().GetString(), c.want);
        // A null path skips the look at the extension and goes straight to the dialog. Nothing is
        // written on cancel, so this test needs no folder.
        EXPECT_FALSE(doc.DoSave(nullptr));  // the dialog is cancelled
        ASSERT_EQ(doc.services.saveAsProposed.size(), 1u);
        EXPECT_EQ(doc.services.saveAsProposed[0], c.want);
    }
}

TEST(DrawingFiles, SaveAsListsItsFourTypesInOrder) {
    // Takes the place of the ordinary test services to see what DoSave passes to the dialog. The
    // drawing below is a CTestKestraneDoc and not a CFileDrawing, because the latter brings
    // services of its own, which would be asked instead.
    class CRecordingServices : public CTestAppServices {
    public:
        bool RunSaveAsDialog(CString& path, int&, LPCSTR filter, LPCSTR) override {
            // Both texts are copied because neither outlives the call: path is a local of DoSave,
            // and the filter points into the temporary string that LoadText returned. Returning
            // false then ends DoSave before a name is settled or a writer runs.
            shownPath = path.GetString();
            shownFilter = filter;
            return false;
        }
        std::string shownPath;
        std::string shownFilter;
    } services;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    doc.SetTitle("plan");
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(services.shownPath, "plan.k55");
    // The order is part of the behaviour. The type comes back as a number counted from 1 along
    // these pairs; NameForType takes the extension by it and DoSave's switch takes the form. Two
    // pairs swapped in the string alone would write one form under the other's extension.
    EXPECT_EQ(services.shownFilter,
              "Kestrane Drawing (*.k55)|*.k55|Kestrane/Brevane Drawing (*.bvx)|*.bvx|"
              "Kestrane Stationery (*.kst)|*.kst|Windows bitmap (*.bmp)|*.bmp||");
}

TEST(DrawingFiles, SaveOfASiblingOrArchivePathAsksForANameAgain) {
    // The capitals differ on purpose: the extension is compared without regard to case, so "BVX"
    // and "Kd4" ask again just as "bvx" and "kd4" would.
    for (const char* path : {"C:\\drawings\\plan.BVX", "C:\\drawings\\plan.bvx", "C:\\drawings\\plan.Kd4"}) {
        SCOPED_TRACE(path);
        CFileDrawing doc;
        EXPECT_FALSE(doc.DoSave(path));
        EXPECT_EQ(doc.services.saveAsProposed.size(), 1u);
        // The hint is sent before the path is looked at, so the views have ended what was pending
        // even when the user then cancels the dialog.
        EXPECT_EQ(doc.hints.front().hint, kHintEndPending);
    }
}

TEST(DrawingFiles, SaveAsNativeNamesTheDrawingAfterItsFileAndRevertReadsItBack) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    // Given without an extension, so the ".k55" in the checks below comes from the chosen type.
    // After the write SetPathName stores that full name and takes the title from it, which is why
    // the title changes from "plan" to "plan.k55".
    doc.services.saveAsPath = folder.Path("plan");
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.DoSave(nullptr));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plan.k55"});
    EXPECT_STREQ(doc.GetPathName().GetString(), folder.Path("plan.k55").c_str());
    EXPECT_STREQ(doc.GetTitle().GetString(), "plan.k55");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetFileForm(), CKestraneDoc::FileForm::kContainer);

    // Save writes the same form to the same file.
    doc.GetLayer(0)->SetName("Walls");
    doc.SetModifiedFlag(TRUE);
    // The path ends in neither "bvx" nor "kd4" and the drawing is not stationery, so this goes
    // straight to the native writer without a dialog. Revert below must bring back what this save
    // wrote, "Walls", and not the state of the first save.
    ASSERT_TRUE(doc.DoSave(doc.GetPathName().GetString()));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plan.k55"});

    doc.GetLayer(0)->SetName("Doors");
    doc.NewLayer("Windows");
    doc.SetModifiedFlag(TRUE);
    // Empties the record of hints, and the next line the count of initial updates, so that what is
    // checked after the Revert comes from the Revert alone.
    doc.TakeHints();
    doc.m_view.initialUpdates = 0;
    doc.messageAnswer = IDOK;
    doc.OnFileRevert();
    EXPECT_EQ(doc.GetLayerCount(), 1);
    EXPECT_STREQ(doc.GetLayer(0)->GetName().GetString(), "Walls");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_view.initialUpdates, 1);
    const std::vector<LPARAM> hints = doc.TakeHints();
    // The first two hints are sent before the drawing is touched, so their places are fixed.
    // Filling and reading the drawing may send others, so the last one is looked for from the
    // third place on instead of being expected right there.
    ASSERT_GE(hints.size(), 3u);
    EXPECT_EQ(hints[0], kHintClearSelection);
    EXPECT_EQ(hints[1], kHintBeforeRestore);
    EXPECT_NE(std::find(hints.begin() + 2, hints.end(), kHintRestored), hints.end());
}

TEST(DrawingFiles, TheRevertQuestionCarriesTheTitleAndTheFilesTime) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.services.saveAsPath = folder.Path("plan.k55");
    ASSERT_TRUE(doc.DoSave(nullptr));
    CFileStatus status;
    // Taken after the save, with no write to follow, so this is the same time that OnFileRevert
    // reads. The expected text is formatted from it in the same way, which keeps the check free of
    // the clock and the locale.
    ASSERT_TRUE(CFile::GetStatus(doc.GetPathName().GetString(), status));
    doc.GetLayer(0)->SetName("Changed");
    doc.SetModifiedFlag(TRUE);

    doc.messageAnswer = IDCANCEL;
    doc.OnFileRevert();
    const std::string want = "Revert \"plan.k55\" to last version saved?\n" +
                             std::string(status.m_mtime.Format("(was last saved at %X on %A, %B %d, %Y)").GetString());
    EXPECT_EQ(doc.prompts.Texts(), std::vector<std::string>{want});
    // Cancel returns before the views are told anything and before the file is read, so both the
    // changed name and the modified flag must still be there.
    EXPECT_STREQ(doc.GetLayer(0)->GetName().GetString(), "Changed");
    EXPECT_TRUE(doc.IsModified());
}

// The Revert question of a file last saved on a day other than today, as the user reads it in the
// language the program runs in: the weekday in that language, every character in the program's
// code page. The test runs once more under the Japanese locale (code page 932) for the Japanese
// case; a run in another code page has no case.
// Text in the program's code page as UTF-8; a byte the code page does not define shows as '#'.
std::string AcpToUtf8(const std::string& text) {
    // One unit for each byte is enough, since a character takes at least as many bytes in the code
    // page as UTF-16 units: the two bytes of a Japanese bracket in code page 932 become one unit.
    // The spare element keeps the buffer from being empty for an empty text.
    std::vector<WCHAR> wide(text.size() + 1);
    int n = ::MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                  wide.data(), static_cast<int>(wide.size()));
    // MB_ERR_INVALID_CHARS fails the conversion as a whole, so a single undefined byte turns the
    // entire result into "#". An empty text also gives 0 but is no error, hence the second
    // condition; it comes out empty.
    if (n <= 0 && !text.empty()) return "#";
    // Three bytes for each UTF-16 unit is the most UTF-8 needs: a single unit takes up to three,
    // and a surrogate pair takes four for its two units. The string is cut to the length really
    // written afterwards.
    std::string out(static_cast<size_t>(n) * 3, '\0');
    n = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    out.resize(static_cast<size_t>(std::max(n, 0)));
    return out;
}

// The program's strings in the language given while it lives.
class ResourceLanguageScope {
public:
    // The language in force is read in the initializer, before the body replaces it. The
    // destructor puts it back also when a failed ASSERT leaves the test early, so later tests do
    // not run in the wrong language. Copying is deleted because a copy would restore it a second
    // time.
    explicit ResourceLanguageScope(LANGID language) : m_before(AfxGetResourceLanguage()) {
        AfxSetResourceLanguage(language);
    }
    ~ResourceLanguageScope() { AfxSetResourceLanguage(m_before); }
    ResourceLanguageScope(const ResourceLanguageScope&) = delete;
    ResourceLanguageScope& operator=(const ResourceLanguageScope&) = delete;

private:
    LANGID m_before;
};

// One language of the program: the code page decides whether the case runs in this process, and
// resources picks the strings. The prompt arrives in the code page, so it is converted to UTF-8
// before it is compared with want.
struct RevertQuestionCase {
    const char* language;
    UINT codePage;
    LANGID resources;
    const char* want;  // UTF-8
};
const RevertQuestionCase kRevertQuestions[] = {
    {"English", 1252, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
     "Revert \"plan.k55\" to last version saved?\n(was last saved at 14:05:09 on Tuesday, March 07, 2023)"},
    {"Japanese", 932, MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT),
     "「plan.k55」を最後に保存した状態に戻しますか?\n(最後の保存: 2023年03月07日 火曜日 14:05:09)"},
};

TEST(DrawingFiles, TheRevertQuestionDatesTheFileInTheProgramsLanguage) {
    // A run that names the code page it is for fails without it, rather than pass in another.
    char wanted[16] = {};
    // The call returns 0 when the variable is not set, and then any code page will do. When it is
    // set, to "932" for example, a process that runs in 1252 fails here instead of quietly taking
    // the English case.
    if (::GetEnvironmentVariableA("KESTRANE_TEST_CODE_PAGE", wanted, sizeof(wanted)) > 0) {
        ASSERT_EQ(std::to_string(::GetACP()), wanted);
    }
    const RevertQuestionCase* run = nullptr;
    for (const RevertQuestionCase& c : kRevertQuestions) {
        if (c.codePage == ::GetACP()) run = &c;
    }
    if (run == nullptr) GTEST_SKIP() << "no case for code page " << ::GetACP();
    SCOPED_TRACE(run->language);
    // Declared outside the inner block, so the document, the folder and the application object are
    // gone before the former language returns.
    const ResourceLanguageScope language(run->resources);
    {
        TestWinApp app;
        TempFolder folder;
        CFileDrawing doc;
        doc.services.saveAsPath = folder.Path("plan.k55");
        ASSERT_TRUE(doc.DoSave(nullptr));
        // Last saved on Tuesday 7 March 2023 at 14:05:09, local time.
        const ULONGLONG ticks =
            static_cast<ULONGLONG>(CTime(2023, 3, 7, 14, 5, 9).GetTime() + 11644473600LL) * 10000000ULL;
        // A FILETIME counts units of 100 nanoseconds from 1601, while CTime counts seconds from
        // 1970. The 11644473600 added above are the seconds of the 134774 days between them, and
        // 10000000 units make a second. The 64-bit count is then split into its low and high
        // halves.
        const FILETIME saved{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
        // The right to write attributes is all that SetFileTime needs. The handle shares nothing,
        // so it has to be closed before the Revert looks at the file.
        const HANDLE file = ::CreateFileA(doc.GetPathName().GetString(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // The last argument is the time of last writing, the one CFileStatus gives as m_mtime and
        // the question shows. The null pointers leave the times of creation and last access alone.
        EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &saved));
        ::CloseHandle(file);
        doc.GetLayer(0)->SetName("Changed");
        doc.SetModifiedFlag(TRUE);

        doc.messageAnswer = IDCANCEL;
        doc.OnFileRevert();
        ASSERT_EQ(doc.prompts.Texts().size(), 1u);
        EXPECT_EQ(AcpToUtf8(doc.prompts.Texts()[0]), run->want);
        EXPECT_STREQ(doc.GetLayer(0)->GetName().GetString(), "Changed");
    }
}

TEST(DrawingFiles, RevertOfAFileThatIsGoneSaysSoAndKeepsTheDrawing) {
    TestWinApp app;
    CFileDrawing doc;
    // Gives the drawing a path without a file and, through SetPathName, the title "plan.k55",
    // which the message is to name in place of the constructor's "plan".
    doc.SetPathName("C:\\no such folder\\plan.k55", FALSE);
    doc.SetModifiedFlag(TRUE);
    doc.OnFileRevert();
    EXPECT_TRUE(app.m_messages.empty());
    // One message means the question was not asked: OnFileRevert looks for the file first and
    // returns when it is missing. The message goes through the document's prompts, so the
    // application object must have seen none.
    ASSERT_EQ(doc.messages.size(), 1u);
    EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(IDS_FILE_NOT_FOUND));
    EXPECT_EQ(doc.messages[0].argument, "plan.k55");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetLayerCount(), 1);
}

TEST(DrawingFiles, RevertOfADamagedFileKeepsTheDrawingAsItWas) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.services.saveAsPath = folder.Path("plan.k55");
    ASSERT_TRUE(doc.DoSave(nullptr));
    const std::string written = ReadBytes(doc.GetPathName().GetString());
    // Half of the file is still there, so Revert finds it, asks, and fails only in the reading. By
    // then the drawing has been emptied, and what comes back comes from the copy in memory.
    WriteBytes(doc.GetPathName().GetString(), written.substr(0, written.size() / 2));
    // The new name and the second layer were not saved, so they can return only from the copy that
    // OnFileRevert made before reading. The modified flag is noted there too and set again after
    // the copy is loaded.
    doc.GetLayer(0)->SetName("Changed");
    doc.NewLayer("Second");
    doc.SetModifiedFlag(TRUE);
    doc.OnFileRevert();
    // The question, then the one message of the file that did not open.
    ASSERT_EQ(doc.messages.size(), 2u);
    EXPECT_EQ(doc.messages[0].id, static_cast<UINT>(IDS_REVERT_QUESTION));
    EXPECT_EQ(doc.messages[1].id, static_cast<UINT>(AFX_IDP_FAILED_TO_OPEN_DOC));
    ASSERT_EQ(doc.GetLayerCount(), 2);
    EXPECT_STREQ(doc.GetLayer(0)->GetName().GetString(), "Changed");
    EXPECT_TRUE(doc.IsModified());
}

TEST(DrawingFiles, RevertIsOfferedForAModifiedDrawingWithAFile) {
    CFileDrawing doc;
    struct {
        const char* path;
        bool modified;
        // The case without a path has to come first: the loop sets a path only when there is one,
        // and a path once set stays with the document for the cases after it.
        bool want;
    } cases[] = {{"", true, false}, {"C:\\plan.k55", false, false}, {"C:\\plan.k55", true, true}};
    for (const auto& c : cases) {
        if (*c.path != '\0') doc.SetPathName(c.path, FALSE);
        doc.SetModifiedFlag(c.modified);
        CTestCmdUI state;
        doc.OnUpdateFileRevert(&state);
        EXPECT_EQ(state.m_bEnabled != FALSE, c.want) << c.path << " " << c.modified;
    }
}

TEST(DrawingFiles, StationeryIsWrittenInTheArchiveFormUnderTheNameGiven) {
    struct {
        const char* typed;
        const char* written;
    } cases[] = {{"base", "base.kst"}, {"base.old", "base.old"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        TestWinApp app;
        TempFolder folder;
        CFileDrawing doc;
        doc.services.saveAsPath = folder.Path(c.typed);
        doc.services.saveAsType = CKestraneDoc::kSaveStationery;
        doc.SetModifiedFlag(TRUE);
        ASSERT_TRUE(doc.DoSave(nullptr));
        EXPECT_EQ(folder.Names(), std::set<std::string>{c.written});
        EXPECT_EQ(doc.GetStationery(), 1);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.GetFileForm(), CKestraneDoc::FileForm::kArchive);

        // From now on Save writes stationery, whatever the name.
        doc.GetLayer(0)->SetName("Next");
        ASSERT_TRUE(doc.DoSave(doc.GetPathName().GetString()));
        CTestKestraneDoc again;
        ASSERT_TRUE(again.OnOpenDocument(folder.Path(c.written).c_str()));
        EXPECT_STREQ(again.GetLayer(0)->GetName().GetString(), "Next");
        EXPECT_EQ(again.GetStationery(), 0);  // the mark is the document's, not the file's
    }
}

TEST(DrawingFiles, ADrawingSavedAsStationeryAndThenAsADrawingStaysADrawing) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.services.saveAsPath = folder.Path("base.kst");
    doc.services.saveAsType = CKestraneDoc::kSaveStationery;
    ASSERT_TRUE(doc.DoSave(nullptr));
    doc.services.saveAsPath = folder.Path("plan.k55");
    doc.services.saveAsType = CKestraneDoc::kSaveNative;
    // Saving as a drawing must take back the stationery mark set by the save before. If the mark
    // stayed, the plain Save below would write the archive form into "plan.k55".
    ASSERT_TRUE(doc.DoSave(nullptr));
    doc.GetLayer(0)->SetName("Later");
    ASSERT_TRUE(doc.DoSave(doc.GetPathName().GetString()));
    CTestKestraneDoc reread;
    reread.FillNewDocument(true);
    // ReadDrawingFile reads the drawing forms and refuses the archive form, so a successful read
    // shows not only the new name but also that Save wrote a drawing.
    ASSERT_TRUE(ReadDrawingFile(reread, folder.Path("plan.k55").c_str()).IsRead());
    EXPECT_STREQ(reread.GetLayer(0)->GetName().GetString(), "Later");
}

TEST(DrawingFiles, AnArchiveDrawingReverts) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.GetLayer(0)->SetName("Saved");
    const std::string path = folder.Path("plan.kd4");
    // Written through the framework's save, because DoSave with a ".kd4" path would open the
    // dialog instead.
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));

    CFileDrawing opened;
    ASSERT_TRUE(opened.OnOpenDocument(path.c_str()));
    // OnOpenDocument leaves the path and title as they are; they are set here, as the framework
    // does after an open, since Revert reads from the document's path.
    opened.SetPathName(path.c_str(), FALSE);
    EXPECT_EQ(opened.GetFileForm(), CKestraneDoc::FileForm::kArchive);
    opened.GetLayer(0)->SetName("Changed");
    opened.SetModifiedFlag(TRUE);
    opened.OnFileRevert();
    EXPECT_STREQ(opened.GetLayer(0)->GetName().GetString(), "Saved");
    EXPECT_FALSE(opened.IsModified());
    EXPECT_STREQ(opened.GetTitle().GetString(), "plan.kd4");
}

// A windowless drawing view that stands where it is scrolled to.
class CScrollingView : public CView, public CDrawingViewState {
public:
    void OnDraw(CDC*) override {}
    // The writer takes the offset of the first view from here, and an open brings the stored one
    // to ScrollToStored. Both use the same field, so a view that starts at (0, 0) and ends at (30,
    // 40) can have it only from the file.
    void GetScrollOffset(CPoint& out) const override { out = scroll; }
    void ScrollToStored(const POINT& to) override { scroll = to; }
    CPoint scroll{0, 0};
};

// The framework's open of a drawing file hands what the file holds of its first view to the
// views already showing the drawing: each scrolls to the stored position.
TEST(DrawingFiles, TheFrameworksOpenScrollsTheViewsShowingTheDrawingToTheStoredPosition) {
    TestWinApp app;
    TempFolder folder;
    const std::string path = folder.Path("plan.k55");
    {
        CKestraneDoc doc;
        doc.FillNewDocument(true);
        // An MFC document deletes itself when its last view is removed. This one is on the stack,
        // so that has to be switched off before RemoveView is called.
        doc.m_bAutoDelete = FALSE;
        CScrollingView view;
        view.scroll = CPoint(30, 40);
        doc.AddView(&view);
        // The result is kept and asserted only after the view is removed, because a failed ASSERT
        // returns at once and would leave the view attached.
        const bool written = WriteNativeDrawing(doc, path.c_str());
        doc.RemoveView(&view);
        ASSERT_TRUE(written);
    }
    CKestraneDoc opened;
    opened.FillNewDocument(true);
    opened.m_bAutoDelete = FALSE;
    // Two views, though the file holds the settings of one: the open applies them to each view of
    // the drawing, not just to the first.
    CScrollingView first;
    CScrollingView second;
    opened.AddView(&first);
    opened.AddView(&second);
    const BOOL read = opened.OnOpenDocument(path.c_str());
    opened.RemoveView(&first);
    opened.RemoveView(&second);
    ASSERT_TRUE(read);
    EXPECT_EQ(first.scroll, CPoint(30, 40));
    EXPECT_EQ(second.scroll, CPoint(30, 40));
}

// A drawing saved as a drawing under the archive form's extension opens as a drawing; a damaged
// one is refused with the message, and a real archive still reads as one.
TEST(DrawingFiles, ADrawingSavedUnderTheArchiveExtensionOpens) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.GetLayer(0)->SetName("Native");
    // The filter does not list "kd4", so the name stays as typed while the type makes the contents
    // a native drawing. The open must therefore go by the bytes.
    doc.services.saveAsPath = folder.Path("plan.kd4");
    doc.services.saveAsType = CKestraneDoc::kSaveNative;
    ASSERT_TRUE(doc.DoSave(nullptr));

    CFileDrawing opened;
    ASSERT_TRUE(opened.OnOpenDocument(folder.Path("plan.kd4").c_str()));
    EXPECT_STREQ(opened.GetLayer(0)->GetName().GetString(), "Native");
    EXPECT_EQ(opened.GetFileForm(), CKestraneDoc::FileForm::kContainer);
    EXPECT_FALSE(opened.IsModified());

    std::string bytes = ReadBytes(folder.Path("plan.kd4"));
    bytes.resize(bytes.size() / 2);
    WriteBytes(folder.Path("cut.kd4"), bytes);
    CFileDrawing cut;
    EXPECT_FALSE(cut.OnOpenDocument(folder.Path("cut.kd4").c_str()));
    // A refused read leaves the drawing empty, without even the one layer the constructor gave it.
    // OnFileRevert keeps its copy for this reason.
    EXPECT_EQ(cut.GetLayerCount(), 0);

    CFileDrawing archive;
    archive.GetLayer(0)->SetName("Archive");
    ASSERT_TRUE(archive.OnSaveDocument(folder.Path("old.kd4").c_str()));
    CFileDrawing reread;
    ASSERT_TRUE(reread.OnOpenDocument(folder.Path("old.kd4").c_str()));
    EXPECT_STREQ(reread.GetLayer(0)->GetName().GetString(), "Archive");
    EXPECT_EQ(reread.GetFileForm(), CKestraneDoc::FileForm::kArchive);
}

TEST(DrawingFiles, ReadingTheArchiveFormDropsTheLinksWhenAsked) {
    TestWinApp app;
    TempFolder folder;
    const std::string path = folder.Path("linked.kd4");
    {
        CFileDrawing doc;
        CLayer& layer = *doc.GetLayer(0);
        auto* a = new CTestVertexShape({{0, 0}, {65536, 0}});
        auto* b = new CTestVertexShape({{65536, 0}, {65536, 65536}});
        layer.AddShapeAtBottom(a);
        layer.AddShapeAtBottom(b);
        // The two links carry the same first number and name the point where the shapes meet:
        // (65536, 0) is vertex 1 of a and vertex 0 of b.
        layer.AddLink(new CLinkVertex(1, a, 1));
        layer.AddLink(new CLinkVertex(1, b, 0));
        ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    }
    for (bool remove : {true, false}) {
        class CLinkServices : public CTestAppServices {
        public:
            bool RemoveLinksOnOpen() override { return remove; }
            // A member and not the loop's variable, since a local class may not use the automatic
            // variables of the function around it. It is set after construction, before the
            // drawing is opened.
            bool remove = true;
        } services;
        services.remove = remove;
        CTestKestraneDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
        EXPECT_EQ(doc.GetLayer(0)->GetLinks().IsEmpty(), remove ? TRUE : FALSE);
    }
}

// A drawing whose dimension measures a line that was then grouped with a rectangle: the
// dimension's links name the line inside the group, as grouping leaves them.
struct GroupedLinkDrawing {
    explicit GroupedLinkDrawing(CKestraneDoc& doc) {
        using namespace drawing_fixtures;
        CLayer& layer = *doc.GetLayer(0);
        line = Make<CVxLineShape>({}, P(10, 20), P(110, 20), 0);
        auto* rectangle = Make<CVxRectangle>({P(0, 40), P(60, 40), P(60, 70), P(0, 70)}, CVxRectangle::kCornerKind);
        dim = LaidOut(doc, new CVxLineDim(MetricStandard(), FormatOf(0), 1, 2, 0, 0),
                      {{0, P(10, 20)}, {1, P(110, 20)}, {2, P(60, 0)}}, "100.00");
        layer.AddShape(line);
        layer.AddShape(rectangle);
        layer.AddShape(dim);
        // The links are made while the line still stands in the layer by itself, and the grouping
        // comes after them. That gives the state to be tested: the layer's links name a shape that
        // is now a member of the group.
        layer.AddLink(new CLinkVertex(-1, dim, -3));
        layer.AddLink(new CLinkVertex(-1, line, 0));
        layer.AddLink(new CLinkVertex(-1, line, 1));
        CObList members;
        // The line goes in first, so it is the head of the group's members; the checks after
        // reopening find it there. The dimension is left out, so the layer ends with two shapes,
        // the dimension and then the group.
        members.AddTail(line);
        members.AddTail(rectangle);
        auto* group = new CVxGroupShape(members);
        group->UpdateExtent();
        group->SetDatumIndex(CVxShape::kDatumDefault);
        layer.GatherIntoGroup(group);
    }
    CVxLineShape* line = nullptr;
    CVxLineDim* dim = nullptr;
};

// Such a drawing saved in every form the program writes opens again through the drawing's open;
// the forms that hold links give them back naming the line inside the group (or drop them, as the
// preference asks).
TEST(DrawingFiles, LinksToAShapeInsideAGroupReopenInEveryForm) {
    enum class Form { kNative, kSibling, kStationery, kArchiveDrawing };
    struct Case {
        const char* name;
        Form form;
        const char* file;
        bool linksKept;  // the form holds links
    };
    const Case cases[] = {
        {"native drawing", Form::kNative, "plan.k55", false},
        {"sibling drawing", Form::kSibling, "plan.bvx", false},
        {"stationery", Form::kStationery, "plan.kst", true},
        {"archive drawing", Form::kArchiveDrawing, "plan.kd4", true},
    };
    for (const Case& c : cases) {
        for (const bool removeLinks : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (removeLinks ? ", links removed on open" : ", links kept on open"));
            TestWinApp app;
            TempFolder folder;
            {
                // This drawing and its services live only in this block. They are gone before the
                // services that answer the question about links are set up and the file is opened.
                CFileDrawing doc;
                const GroupedLinkDrawing drawing(doc);
                ASSERT_TRUE(doc.GetLayer(0)->LinksNameOwnShapes());
                doc.services.saveAsPath = folder.Path("plan");
                switch (c.form) {
                case Form::kNative: doc.services.saveAsType = CKestraneDoc::kSaveNative; break;
                case Form::kSibling: doc.services.saveAsType = CKestraneDoc::kSaveSibling; break;
                case Form::kStationery: doc.services.saveAsType = CKestraneDoc::kSaveStationery; break;
                case Form::kArchiveDrawing: break;
                }
                if (c.form == Form::kArchiveDrawing) {
                    // The ".kd4" drawing is not among the four types of Save As, so it is written
                    // through the framework's save with its full name; the other forms take their
                    // extension from the type.
                    ASSERT_TRUE(doc.OnSaveDocument(folder.Path(c.file).c_str()));
                } else {
                    ASSERT_TRUE(doc.DoSave(nullptr));
                }
                ASSERT_EQ(folder.Names(), std::set<std::string>{c.file});
            }

            class CLinkServices : public CTestAppServices {
            public:
                bool RemoveLinksOnOpen() override { return remove; }
                bool remove = true;
            } services;
            services.remove = removeLinks;
            CTestKestraneDoc opened;
            ASSERT_TRUE(opened.OnOpenDocument(folder.Path(c.file).c_str()));
            const CLayer& layer = *opened.GetLayer(0);
            ASSERT_EQ(layer.GetShapes().GetCount(), 2);
            const auto* group = dynamic_cast<const CVxGroupShape*>(layer.GetShapes().GetTail());
            ASSERT_NE(group, nullptr);
            ASSERT_EQ(group->GetMembers().GetCount(), 2);
            EXPECT_TRUE(layer.LinksNameOwnShapes());
            // Two reasons for an empty list: the native and sibling forms hold no links, whatever
            // the preference, and the other two lose theirs when it asks for that. Only stationery
            // and the archive drawing with links kept go on to the checks below.
            if (!c.linksKept || removeLinks) {
                EXPECT_TRUE(layer.GetLinks().IsEmpty());
                continue;
            }
            ASSERT_EQ(layer.GetLinks().GetCount(), 3);
            const CLinkVertex* first = layer.GetLinks().GetHead();
            const CLinkVertex* last = layer.GetLinks().GetTail();
            // The links must come back in their order and point into the reopened drawing: the
            // first at the dimension at the head of the layer, the last at vertex 1 of the line
            // inside the group.
            EXPECT_EQ(first->m_shape, layer.GetShapes().GetHead());
            EXPECT_EQ(last->m_shape, group->GetMembers().GetHead());
            EXPECT_EQ(last->m_vertex, 1);
        }
    }
}

// Saves that fail: the file on disk stays byte for byte, nothing else is left in its folder, and
// the drawing is still modified.
TEST(DrawingFiles, AWriterFailingHalfwayLeavesTheFileOnDiskAsItWas) {
    struct {
        const char* name;
        int type;       // 0: Save onto the file; otherwise Save As of this type
        const char* file;
    } cases[] = {
        {"Save of a native drawing", 0, "plan.k55"},
        {"Save As native", CKestraneDoc::kSaveNative, "plan.k55"},
        {"Save As stationery", CKestraneDoc::kSaveStationery, "plan.kst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestWinApp app;
        TempFolder folder;
        // The length is given because the text holds a zero byte: 16 characters, the zero and one
        // more byte make 18. Without it the string would end at the zero.
        const std::string old = std::string("an older drawing\0\x01", 18);
        const std::string path = folder.Path(c.file);
        WriteBytes(path, old);
        CFileDrawing doc;
        // More than the 18 bytes of the old file, so a writer that wrote into the file itself
        // would have overwritten all of them before it failed.
        doc.failAfter = 100;
        doc.SetModifiedFlag(TRUE);
        if (c.type == 0) {
            doc.SetPathName(path.c_str(), FALSE);
            EXPECT_FALSE(doc.DoSave(path.c_str()));
        } else {
            doc.services.saveAsPath = path;
            doc.services.saveAsType = c.type;
            EXPECT_FALSE(doc.DoSave(nullptr));
        }
        EXPECT_EQ(ReadBytes(path), old);
        EXPECT_EQ(folder.Names(), std::set<std::string>{c.file});
        EXPECT_TRUE(doc.IsModified());
        ASSERT_EQ(doc.messages.size(), 1u);
        EXPECT_NE(doc.prompts.Texts()[0].find(c.file), std::string::npos) << doc.prompts.Texts()[0];
    }
}

TEST(DrawingFiles, SavingIntoAFolderThatTakesNoNewFilesLeavesTheFileAsItWas) {
    // A folder made read-only where the system refuses new files in it, and, since a privileged
    // user may write there all the same, the refusal as the document meets it.
    for (bool readOnlyFolder : {true, false}) {
        // The enumerators are converted to int because the elements of a braced list in a loop
        // must share one type. 0 stands for a plain Save here too.
        for (int type : {0, int{CKestraneDoc::kSaveNative}, int{CKestraneDoc::kSaveStationery}}) {
            SCOPED_TRACE(std::string(readOnlyFolder ? "read-only folder, " : "refused file, ") + std::to_string(type));
            TestWinApp app;
            TempFolder folder;
            const std::string old = "an older drawing";
            const std::string path = folder.Path("plan.k55");
            WriteBytes(path, old);
            CFileDrawing doc;
            if (readOnlyFolder) {
                ::SetFileAttributesA(folder.Folder().c_str(), FILE_ATTRIBUTE_READONLY);
                // Finds out whether the attribute really stops new files. If the probe can be
                // created, the case proves nothing and is passed over; the probe deletes itself
                // when closed, so it leaves no trace.
                HANDLE probe = ::CreateFileA(folder.Path("probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                             FILE_FLAG_DELETE_ON_CLOSE, nullptr);
                if (probe != INVALID_HANDLE_VALUE) {
                    ::CloseHandle(probe);
                    continue;
                }
            } else {
                doc.refuseNewFiles = true;
            }
            doc.SetModifiedFlag(TRUE);
            if (type == 0) {
                doc.SetPathName(path.c_str(), FALSE);
                EXPECT_FALSE(doc.DoSave(path.c_str()));
            } else {
                doc.services.saveAsPath = path;
                doc.services.saveAsType = type;
                EXPECT_FALSE(doc.DoSave(nullptr));
            }
            EXPECT_EQ(ReadBytes(path), old);
            // For stationery the name becomes "plan.kst", a file that does not exist yet, so this
            // also checks that a refused save leaves no such file behind.
            EXPECT_EQ(folder.Names(), std::set<std::string>{"plan.k55"});
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(doc.messages.size(), 1u);
        }
    }
}

// A sibling drawing is written as the user asked, but the document stays the drawing it was: its
// name, its path and its modified flag are those of the native drawing.
TEST(DrawingFiles, SaveAsSiblingWritesTheFileAndLeavesTheDocumentAsItWas) {
    TestWinApp app;
    TempFolder folder;
    CFileDrawing doc;
    doc.services.saveAsPath = folder.Path("plan");
    doc.services.saveAsType = CKestraneDoc::kSaveSibling;
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.DoSave(nullptr));
    EXPECT_EQ(folder.Names(), std::set<std::string>{"plan.bvx"});
    EXPECT_TRUE(doc.messages.empty());
    EXPECT_TRUE(doc.IsModified());
    // Unlike the native and stationery types, this one returns straight after writing. The path
    // stays empty, so the next Save does not go to the sibling file.
    EXPECT_STREQ(doc.GetPathName().GetString(), "");
    const std::string bytes = ReadBytes(folder.Path("plan.bvx"));
    ASSERT_GT(bytes.size(), 506u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("QZDC\x32\x30\x00\x06", 8));
}

// The type chosen decides the form, and the name follows it: a name without an extension, or
// ending in another listed type's, takes the type's extension (a sibling drawing is never written
// under a native drawing's name); any other extension is written as typed.
TEST(DrawingFiles, SaveAsWritesTheFormOfTheChosenTypeUnderANameThatAgrees) {
    enum class Written { kNative, kSibling, kArchive, kBitmap };
    struct Case {
        const char* typed;
        int chosen;
        Written want;
        const char* file;
    };
    const Case cases[] = {
        {"plan.k55", CKestraneDoc::kSaveSibling, Written::kSibling, "plan.bvx"},
        {"plan.bmp", CKestraneDoc::kSaveNative, Written::kNative, "plan.k55"},
        {"plan.BMP", CKestraneDoc::kSaveNative, Written::kNative, "plan.k55"},
        {"plan.bvx", CKestraneDoc::kSaveNative, Written::kNative, "plan.k55"},
        {"plan.kst", CKestraneDoc::kSaveNative, Written::kNative, "plan.k55"},
        {"plan.k55", CKestraneDoc::kSaveBitmap, Written::kBitmap, "plan.bmp"},
        {"plan.K55", CKestraneDoc::kSaveStationery, Written::kArchive, "plan.kst"},
        {"plan.K55", CKestraneDoc::kSaveNative, Written::kNative, "plan.K55"},
        {"plan.old", CKestraneDoc::kSaveNative, Written::kNative, "plan.old"},
        {"plan.old", CKestraneDoc::kSaveStationery, Written::kArchive, "plan.old"},
        {"plan.bvx", CKestraneDoc::kSaveSibling, Written::kSibling, "plan.bvx"},
        {"plan", CKestraneDoc::kSaveSibling, Written::kSibling, "plan.bvx"},
        {"plan", CKestraneDoc::kSaveBitmap, Written::kBitmap, "plan.bmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " as type " + std::to_string(c.chosen));
        TestWinApp app;
        TempFolder folder;
        CFileDrawing doc;
        doc.services.saveAsPath = folder.Path(c.typed);
        doc.services.saveAsType = c.chosen;
        doc.SetModifiedFlag(TRUE);
        EXPECT_TRUE(doc.DoSave(nullptr));
        ASSERT_EQ(folder.Names(), std::set<std::string>{c.file});
        const std::string bytes = ReadBytes(folder.Path(c.file));
        switch (c.want) {
        case Written::kSibling:
            // The two drawing forms differ in the last of these four bytes, 0x06 here and 0x37 for
            // the native one, so the contents are checked apart from the name. The length is given
            // because the third byte is zero.
            EXPECT_EQ(bytes.substr(4, 4), std::string("\x32\x30\x00\x06", 4));
            break;
        case Written::kNative:
            EXPECT_EQ(bytes.substr(4, 4), std::string("\x32\x30\x00\x37", 4));
            EXPECT_EQ(doc.GetFileForm(), CKestraneDoc::FileForm::kContainer);
            EXPECT_STREQ(doc.GetPathName().GetString(), folder.Path(c.file).c_str());
            break;
        case Written::kArchive:
            EXPECT_EQ(doc.GetFileForm(), CKestraneDoc::FileForm::kArchive);
            break;
        case Written::kBitmap:
            EXPECT_EQ(bytes.substr(0, 2), "BM");
            break;
        }
        CTestKestraneDoc read;
        read.MakeNewDrawing();
        // The archive and the bitmap must be refused by this reader, so the check also shows that
        // those types did not write a drawing under their names.
        EXPECT_EQ(ReadDrawingFile(read, folder.Path(c.file).c_str()).IsRead(),
                  c.want == Written::kNative || c.want == Written::kSibling);
    }
}

// The name a file of a chosen type is written under (Save As, Export File): the type decides,
// the name follows it.
constexpr char kImageFilter[] = "PNG (*.png)|*.png|TIFF (*.tif)|*.tif|Windows bitmap (*.bmp)|*.bmp|JPEG (*.jpg)|*.jpg||";

// The type is a place in the filter list counted from 1, so 2 means TIFF in the list above, and 0
// means that none was chosen.
struct NameForTypeCase {
    const char* name;
    const char* typed;
    int type;
    const char* want;
};

// An extension counts only in the last part of the path. In "C:\plans.bmp\front" the last dot
// belongs to the folder, so type 4 appends ".jpg" instead of replacing everything after that dot.
const NameForTypeCase kNamesForType[] = {
    {"no extension: the type's", "C:\\plans\\front", 2, "C:\\plans\\front.tif"},
    {"another type's extension: the type's in its place", "C:\\plans\\front.bmp", 1, "C:\\plans\\front.png"},
    {"another type's extension in capitals", "C:\\plans\\front.JPG", 3, "C:\\plans\\front.bmp"},
    {"the type's own extension, as typed", "C:\\plans\\front.TIF", 2, "C:\\plans\\front.TIF"},
    {"an extension no type lists stays", "C:\\plans\\front.old", 4, "C:\\plans\\front.old"},
    {"a dot in a folder's name only", "C:\\plans.bmp\\front", 4, "C:\\plans.bmp\\front.jpg"},
    {"no type chosen: as typed", "C:\\plans\\front.bmp", 0, "C:\\plans\\front.bmp"},
    {"an empty name gets the extension", "", 3, ".bmp"},
};

TEST(NameForType, TheChosenTypeDecidesAndTheNameFollows) {
    for (const NameForTypeCase& c : kNamesForType) {
        SCOPED_TRACE(c.name);
        const CString written = NameForType(kImageFilter, c.typed, c.type);
        EXPECT_STREQ(written.GetString(), c.want);
        // Written once more, the name stays.
        EXPECT_STREQ(NameForType(kImageFilter, written, c.type).GetString(), written.GetString());
    }
}

}  // namespace
