// Symbol libraries in the running program: File > New Symbol Library, pasting shapes copied in a
// drawing, the library window's list, fields and datum, opening and reverting .ksl files, the
// palette that replaces the window and places symbols into a drawing, and the About box figures.
#include "app/MainFrame.h"
#include "app/testing/RunningAppTest.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/MeasuredFigure.h"
#include "platform/testing/PeakMemory.h"
#include "platform/testing/TestData.h"
#include "platform/testing/gtest_wine.h"
#include "resources/resource.h"
#include "resources/symbols_resource.h"
#include "shapes/FillModel.h"
#include "shapes/GradientPack.h"
#include "shapes/Mapper.h"
#include "shapes/PackedItem.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolFrames.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolLibraryView.h"
#include "symbols/SymbolScrollView.h"
#include "view/testing/CommandState.h"
#include "symbols/SymbolToolView.h"
#include "symbols/testing/SymbolTesting.h"
#include "ui/AboutDlg.h"
#include "view/ClipboardCommands.h"
#include "view/KestraneView.h"
#include "view/testing/CommandGroup.h"

#include <afxres.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The folder carries the process id, so two test runs at the same time do not delete each other's
// files. GetTempPathA ends its path with a backslash, which is why the name is joined on without
// one. When the folder exists already, creating it fails and the existing one is used.
std::string SymbolFolder() {
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    const std::string folder = std::string(base) + "kestrane_symbols_" + std::to_string(::GetCurrentProcessId());
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return folder;
}

// The tests drive the real main frame through messages and through direct calls to the views'
// handlers. The helpers below look windows up afresh at each call, because opening, closing or
// swapping a library window destroys views: a view pointer kept across such a step dangles.
class SymbolLibrariesTest : public RunningAppTest {
protected:
    void SetUp() override {
        m_folder = SymbolFolder();
        // Set ahead of the base SetUp, so that the flag already holds when that runs.
        m_closeDocumentsFirst = true;
        RunningAppTest::SetUp();
    }
    void TearDown() override {
        // The program's side is torn down before the files go, since Windows refuses to delete a
        // file that is still open without delete sharing. RemoveDirectoryA removes only an empty
        // folder, so the files have to be deleted first.
        RunningAppTest::TearDown();
        for (const std::string& path : m_files) ::DeleteFileA(path.c_str());
        ::RemoveDirectoryA(m_folder.c_str());
    }

    // Only names a file in the test folder and notes it for deletion; nothing is created. Asking
    // twice for one name notes it twice, and the second deletion merely fails. The path is
    // returned as a copy, so later additions to m_files cannot invalidate it.
    std::string Path(const std::string& name) {
        m_files.push_back(m_folder + "\\" + name);
        return m_files.back();
    }
    std::vector<CSymbolLibraryDoc*> Libraries() const {
        std::vector<CSymbolLibraryDoc*> docs;
        // GetNextDoc moves pos on and sets it to null after the last document, which ends the
        // loop. The static_cast relies on this template making library documents and no others.
        for (POSITION pos = m_app->m_pSymbolTemplate->GetFirstDocPosition(); pos != nullptr;) {
            docs.push_back(static_cast<CSymbolLibraryDoc*>(m_app->m_pSymbolTemplate->GetNextDoc(pos)));
        }
        return docs;
    }
    // Gives null when the active child is a drawing, and also when no child is open:
    // GetActiveFrame then returns the main frame itself, whose active view is no library view. A
    // library that is open but not active is not found this way.
    CSymbolLibraryView* LibraryView() const {
        CFrameWnd* child = Frame()->GetActiveFrame();
        return child != nullptr ? dynamic_cast<CSymbolLibraryView*>(child->GetActiveView()) : nullptr;
    }
    CSymbolLibraryView* NewLibrary() {
        // SendMessage returns once the command has been carried out, so the new window can be
        // looked up as the active one straight afterwards.
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW_SYMLIB, 0);
        return LibraryView();
    }
    // A library window holding rectangles of these names, added in this order.
    CSymbolLibraryView* LibraryOf(const std::vector<const char*>& names) {
        CSymbolLibraryView* view = NewLibrary();
        if (view == nullptr) return nullptr;
        int x = 0;
        for (const char* name : names) {
            // The entry goes directly into the document, with resolution 72 and scale index 4, the
            // pair that the pasting test below sees shown as "English 1 : 1". The rectangles are
            // 20 wide and start 30 apart, so they do not touch.
            view->GetLibrary()->AddEntry(new CSymLibEntry(MakeSymbolRect(x, 0, 20, 10, name), 72, 4));
            x += 30;
        }
        view->RefillList(true);
        return view;
    }
    static std::string Text(CWnd& wnd) {
        CString text;
        wnd.GetWindowText(text);
        return text.GetString();
    }
    static std::string SelectedName(CSymbolLibraryView* view) {
        const int line = view->m_list.GetCurSel();
        // GetCurSel gives LB_ERR, which is -1, when no line is selected. The marker text keeps
        // that case apart from a selected symbol with an empty name.
        if (line < 0) return "(none)";
        CString text;
        view->m_list.GetText(line, text);
        return text.GetString();
    }
    // The names come in the order the list shows them, not in the order of the library's entries.
    static std::vector<std::string> ListNames(CSymbolLibraryView* view) {
        std::vector<std::string> names;
        for (int i = 0; i < view->m_list.GetCount(); ++i) {
            CString text;
            view->m_list.GetText(i, text);
            names.push_back(text.GetString());
        }
        return names;
    }
    static bool Enabled(CWnd* parent, int id) {
        CWnd* control = parent->GetDlgItem(id);
        // A control that does not exist counts as not enabled, just like a greyed one.
        return control != nullptr && control->IsWindowEnabled();
    }
    // A list box sends no selection notice when the program sets the selection itself, so the
    // handler is called by hand. Without it the fields, the preview and the current entry would
    // stay with the old line.
    static void SelectLine(CSymbolLibraryView* view, int line) {
        view->m_list.SetCurSel(line);
        view->OnSelChange();
    }
    // The palette is not an MDI child, so it is searched for among the top-level windows.
    // FromHandlePermanent gives null for windows of other programs and for those without a CWnd
    // object, and dynamic_cast passes that null through, so foreign windows are skipped without
    // wrapping them.
    CSymbolToolFrame* PaletteFrame() const {
        for (HWND h = ::GetWindow(::GetDesktopWindow(), GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
            if (auto* frame = dynamic_cast<CSymbolToolFrame*>(CWnd::FromHandlePermanent(h))) return frame;
        }
        return nullptr;
    }
    CSymbolToolView* PaletteView() const {
        CSymbolToolFrame* frame = PaletteFrame();
        return frame != nullptr ? dynamic_cast<CSymbolToolView*>(frame->GetActiveView()) : nullptr;
    }

    std::string m_folder;
    std::vector<std::string> m_files;
};

TEST_F(SymbolLibrariesTest, NewSymbolLibraryOpensAnEmptyWindowWithTheNextUntitledNumber) {
    // The count belongs to the whole program and earlier tests may have raised it, so the expected
    // title is worked out from its value now: with 3 before, the window is "Untitled-4".
    const int before = CKestraneApp::GetUntitledCount();
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetLibrary()->GetTitle(), CString(("Untitled-" + std::to_string(before + 1)).c_str()));
    EXPECT_EQ(view->m_list.GetCount(), 0);
    // With no entry there is nothing to choose, name or find, so even the list itself is greyed.
    for (int id : {IDC_SYM_LIST, IDC_SYM_NAME, IDC_SYM_FIELD2, IDC_SYM_DATUM, IDC_SYM_CENTER, IDC_SYM_RENAME,
                   IDC_SYM_FIND, IDC_SYM_UNSCALED}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(view, id));
    }
    ASSERT_NE(view->GetPreview(), nullptr);
    EXPECT_EQ(view->GetPreview()->GetShape(), nullptr);
    EXPECT_TRUE(m_app->m_messages.empty());
}

// The copy is made from the drawing's view, which is fetched before the library opens, because
// afterwards the active view is the library's. The paste has to wrap the two shapes in one group,
// since a library entry holds a single shape.
TEST_F(SymbolLibrariesTest, TwoShapesCopiedInADrawingPasteAsOneNamedGroup) {
    CKestraneDoc* drawing = GetActiveKestraneDoc();
    ASSERT_NE(drawing, nullptr);
    CFrameWnd* drawingFrame = Frame()->GetActiveFrame();
    auto* drawingView = dynamic_cast<CKestraneView*>(drawingFrame->GetActiveView());
    ASSERT_NE(drawingView, nullptr);
    CVxShape* a = MakeSymbolRect(10, 10, 20, 20);
    CVxShape* b = MakeSymbolRect(50, 10, 20, 20);
    drawing->AddShape(a, nullptr);
    drawing->AddShape(b, nullptr);
    drawingView->SelectShape(a, true);
    drawingView->SelectShape(b, true);
    ASSERT_TRUE(GroupOf<CClipboardCommands>(*drawingView).CopySelection());

    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->PasteFromClipboard());
    CSymbolLibraryDoc* library = view->GetLibrary();
    ASSERT_EQ(library->GetCount(), 1);
    EXPECT_TRUE(library->GetEntry(0)->m_shape->IsKindOf(RUNTIME_CLASS(CVxGroupShape)));
    EXPECT_EQ(ListNames(view), std::vector<std::string>{"NewSymbol-0001"});
    // The pasted symbol becomes the selected line and the current entry at once, so the name
    // field, the units and the preview must all show it without a further click.
    EXPECT_EQ(SelectedName(view), "NewSymbol-0001");
    EXPECT_EQ(Text(view->m_name), "NewSymbol-0001");
    {
        // The default name shows whole in its field.
        CRect client;
        view->m_name.GetClientRect(&client);
        // EM_GETMARGINS packs both margins into one value, the left in the low word and the right
        // in the high word. Text of exactly the client width would still be cut by them, so both
        // are added to the text's width below.
        const auto margins = static_cast<DWORD>(view->m_name.SendMessage(EM_GETMARGINS));
        CClientDC dc(&view->m_name);
        // A fresh client DC holds the system font, not the field's own, so the field's font is
        // selected before measuring. The old font is put back before the DC is released. The 14
        // below is the number of characters in "NewSymbol-0001".
        HGDIOBJ old = ::SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(view->m_name.SendMessage(WM_GETFONT)));
        SIZE text{};
        ::GetTextExtentPoint32A(dc.m_hDC, "NewSymbol-0001", 14, &text);
        ::SelectObject(dc.m_hDC, old);
        EXPECT_LE(text.cx + LOWORD(margins) + HIWORD(margins), client.Width());
    }
    EXPECT_EQ(library->m_pCurrentEntry, library->GetEntry(0));
    EXPECT_TRUE(library->IsModified());
    // Searching backwards from position 0 finds the text only at the very start, so a result of 0
    // means "begins with". The scale that follows the word is left open here.
    EXPECT_EQ(Text(view->m_units).rfind(library->GetEntry(0)->IsMetric() ? "Metric " : "English ", 0), 0u);
    EXPECT_TRUE(Enabled(view, IDC_SYM_UNSCALED));
    EXPECT_TRUE(Enabled(view, IDC_SYM_RENAME));
    // The preview shows the entry's own shape, not a copy: what is changed there changes the
    // library.
    EXPECT_EQ(view->GetPreview()->GetShape(), library->GetEntry(0)->m_shape);
}

// What the clipboard holds for one paste: a format and a block or handle made for it.
struct ClipboardForm {
    const char* name;
    UINT format;
    // Called only when the clipboard is open and emptied. The clipboard owns a handle once it has
    // been given one, so each use needs a new handle.
    std::function<HANDLE()> make;
    // Whether the paste is expected to add an entry. Where it is false, the library must be left
    // as it was, its modified flag included.
    bool adds;
};

// A block for the clipboard, which takes it over.
HGLOBAL BlockOf(const void* bytes, size_t size) {
    // SetClipboardData wants movable global memory. Release takes the handle out of the temporary
    // wrapper, so that it outlives this statement.
    return CGlobalBlock::CopyOf(bytes, size, GMEM_MOVEABLE).Release();
}

// A packed 2 x 2 32-bit DIB, or one whose header claims far more pixels than the block holds.
HGLOBAL DibBlock(bool lying) {
    // 16 bytes are the pixels of a 2 x 2 picture at 4 bytes each. The block has this size in both
    // cases; only the header differs.
    uint8_t bytes[sizeof(BITMAPINFOHEADER) + 16];
    std::memset(bytes, 0x80, sizeof bytes);
    // With a width of 4000 the header promises 4000 x 2 x 4 = 32,000 bytes of pixels where 16
    // follow. The image size field stays 0, which BI_RGB allows, so a reader has to work the size
    // out from the dimensions and compare it with the block.
    BITMAPINFOHEADER header{sizeof(BITMAPINFOHEADER), lying ? 4000 : 2, 2, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::memcpy(bytes, &header, sizeof header);
    return BlockOf(bytes, sizeof bytes);
}

// An enhanced metafile whose frame is cx x cy pixels of the screen.
HENHMETAFILE MetafileOf(int cx, int cy) {
    HDC screen = ::GetDC(nullptr);
    // The frame is given in hundredths of a millimetre, 2540 to the inch. On a screen of 96 pixels
    // an inch, 30 pixels become 30 x 2540 / 96, rounded to 794.
    const RECT frame{0, 0, MulDiv(cx, 2540, ::GetDeviceCaps(screen, LOGPIXELSX)),
                     MulDiv(cy, 2540, ::GetDeviceCaps(screen, LOGPIXELSY))};
    HDC dc = ::CreateEnhMetaFileA(screen, nullptr, &frame, nullptr);
    ::ReleaseDC(nullptr, screen);
    ::Rectangle(dc, 0, 0, 5, 5);
    // Closing ends the DC and yields the metafile handle, which then belongs to the caller until
    // the clipboard takes it.
    return ::CloseEnhMetaFile(dc);
}

TEST_F(SymbolLibrariesTest, BitmapsMetafilesAndTextPasteAsEnglishOneToOne) {
    // A tab and a line break are in the text to show that they do not stop the paste. The sizeof
    // counts the closing null, which CF_TEXT requires.
    const char text[] = "Pump\tP1\r\nNorth";
    // The three forms that add an entry come first, so the two refused ones are tried on a library
    // that already holds three symbols and could lose or change them.
    const ClipboardForm forms[] = {
        {"text", CF_TEXT, [&] { return static_cast<HANDLE>(BlockOf(text, sizeof text)); }, true},
        {"a DIB", CF_DIB, [] { return static_cast<HANDLE>(DibBlock(false)); }, true},
        {"a metafile", CF_ENHMETAFILE, [] { return static_cast<HANDLE>(MetafileOf(30, 20)); }, true},
        {"a DIB whose header claims more than its block", CF_DIB, [] { return static_cast<HANDLE>(DibBlock(true)); },
         false},
        {"a metafile of 40000 x 10 pixels", CF_ENHMETAFILE,
         [] { return static_cast<HANDLE>(MetafileOf(40000, 10)); }, false},
    };
    // One library takes all the forms, so the default names count up from one paste to the next:
    // NewSymbol-0001, then 0002 and 0003.
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    CSymbolLibraryDoc* library = view->GetLibrary();
    for (const ClipboardForm& form : forms) {
        SCOPED_TRACE(form.name);
        // Emptying the clipboard makes the window that opened it the owner. Here that is the main
        // frame, which the check after the paste relies on.
        ASSERT_TRUE(::OpenClipboard(Frame()->m_hWnd));
        ::EmptyClipboard();
        ::SetClipboardData(form.format, form.make());
        ::CloseClipboard();
        const int before = library->GetCount();
        // Cleared before each paste, so that the flag afterwards speaks of this paste alone and
        // not of an earlier one.
        library->SetModifiedFlag(FALSE);
        EXPECT_EQ(view->PasteFromClipboard(), form.adds);
        // Pasting only reads. Had it emptied the clipboard, the ownership would have passed to the
        // window that did so.
        EXPECT_EQ(::GetClipboardOwner(), Frame()->m_hWnd);
        if (!form.adds) {
            EXPECT_EQ(library->GetCount(), before);
            EXPECT_FALSE(library->IsModified());
            continue;
        }
        ASSERT_EQ(library->GetCount(), before + 1);
        const CSymLibEntry* entry = library->GetEntry(before);
        EXPECT_EQ(entry->m_resolution, 72);
        EXPECT_EQ(entry->m_scaleIndex, 4);
        // The fixed "000" suits numbers of one digit, which is enough for the three entries added
        // here.
        EXPECT_EQ(std::string(entry->GetName().GetString()), "NewSymbol-000" + std::to_string(before + 1));
        EXPECT_EQ(Text(view->m_units), "English 1 : 1");
        EXPECT_TRUE(library->IsModified());
    }
}

TEST_F(SymbolLibrariesTest, ADamagedShapeListAddsNothingAndClosesTheClipboard) {
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    // Only the bytes made from this shape reach the clipboard, so the shape stays the test's own
    // and is freed at its end.
    std::unique_ptr<CVxShape> shape(MakeSymbolRect(0, 0, 10, 10));
    const Bytes good = ShapeListBytes(72, 4, {}, {shape.get()});
    ASSERT_TRUE(::OpenClipboard(view->m_hWnd));
    ::EmptyClipboard();
    // The last 12 bytes are cut off, so the list breaks off before its end. Registering a format
    // name that is already known returns the same number, which is how this block passes for one
    // that the program copied.
    GlobalBlock(Bytes(good.begin(), good.end() - 12)).SetClipboardData(::RegisterClipboardFormatA("Kestrane Shape List"));
    ::CloseClipboard();
    // Noted after the clipboard is closed, to show below that the failed paste did not take the
    // clipboard over.
    const HWND owner = ::GetClipboardOwner();
    EXPECT_FALSE(view->PasteFromClipboard());
    EXPECT_EQ(view->GetLibrary()->GetCount(), 0);
    EXPECT_FALSE(view->GetLibrary()->IsModified());
    EXPECT_EQ(::GetClipboardOwner(), owner);
    // Closed: another window can open it.
    EXPECT_TRUE(::OpenClipboard(Frame()->m_hWnd));
    ::CloseClipboard();
}

// The size of the bitmap the clipboard holds, or 0 x 0 when it holds none.
SIZE ClipboardBitmapSize(HWND owner) {
    SIZE size{0, 0};
    // A clipboard that cannot be opened gives 0 x 0 as well, so callers have to check for a real
    // size and not only compare two results.
    if (!::OpenClipboard(owner)) return size;
    BITMAP info{};
    auto bitmap = static_cast<HBITMAP>(::GetClipboardData(CF_BITMAP));
    // The bitmap still belongs to the clipboard: it is measured while the clipboard is open and is
    // not deleted.
    if (bitmap != nullptr && ::GetObjectA(bitmap, sizeof(info), &info) != 0) size = {info.bmWidth, info.bmHeight};
    ::CloseClipboard();
    return size;
}

// Copy puts a picture of the symbol beside its shape list: one pixel a point for a symbol of
// ordinary size, and scaled down to a bounded side, its proportions kept, for one as large as a
// drawing holds, whose picture at one pixel a point would take gigabytes.
TEST_F(SymbolLibrariesTest, CopyPutsAPictureOfBoundedSizeBesideTheShapeList) {
    CSymbolLibraryView* view = LibraryOf({"Bolt"});
    ASSERT_NE(view, nullptr);
    SelectLine(view, 0);
    ASSERT_TRUE(view->CopySelected());
    // The expected size is worked out separately from the copy: the shape's extent, widened by its
    // pen, then mapped to pixels.
    LongRect extent;
    CVxShape* bolt = view->GetLibrary()->GetEntry(0)->m_shape;
    bolt->CalcExtent(extent);
    bolt->AdjustExtentForPen(extent);
    RECT pixels{};
    CMapper().DocToDeviceRect(&pixels, extent);
    const SIZE ordinary = ClipboardBitmapSize(view->m_hWnd);
    // Both edge pixels belong to the picture, hence the 1: an extent that maps to pixels 4 to 26
    // needs 23 of them.
    EXPECT_EQ(ordinary.cx, pixels.right - pixels.left + 1);
    EXPECT_EQ(ordinary.cy, pixels.bottom - pixels.top + 1);
    // The rectangle alone is 20 points wide, so this also rules out that the sizes above agree
    // because both are tiny.
    EXPECT_GT(ordinary.cx, 20);
    // The first library's view and shape are gone after this, so view is fetched anew below and
    // bolt is not used again.
    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();

    // At one pixel a point and 4 bytes a pixel, this symbol's picture would take 23,000 x 23,000 x
    // 4 bytes, about 2.1 GB.
    const Bytes bytes = ReadTestData("app", "symbol-library-plain-rect-23000x23000pt.bin");
    ASSERT_FALSE(bytes.empty());
    const std::string path = Path("plain-rect-23000pt.ksl");
    {
        // The inner block closes the file before the program opens it.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    ASSERT_NE(dynamic_cast<CSymbolLibraryDoc*>(m_app->OpenDocumentFile(path.c_str())), nullptr);
    view = LibraryView();
    ASSERT_NE(view, nullptr);
    SelectLine(view, 0);
    // Started right before the copy, so that loading the library does not count towards the
    // growth.
    const PeakMemoryWatch peak;
    ASSERT_TRUE(view->CopySelected());
    ShowMeasuredBytes("copying the symbol as large as a drawing holds", peak.Growth());
    // The bounded picture and the shape list: 8 MB measured at most; one pixel a point would be
    // gigabytes.
    EXPECT_LT(peak.Growth(), SIZE_T{64} << 20);
    EXPECT_TRUE(::IsClipboardFormatAvailable(::RegisterClipboardFormatA("Kestrane Shape List")));
    // The symbol is square, so its scaled picture must be square too, with its side at the limit.
    // The 4 pixels of slack leave room for rounding when the size is scaled down.
    const SIZE large = ClipboardBitmapSize(view->m_hWnd);
    EXPECT_LE(large.cx, CSymbolLibraryView::kMaxClipboardPictureSide);
    EXPECT_GE(large.cx, CSymbolLibraryView::kMaxClipboardPictureSide - 4);
    EXPECT_EQ(large.cy, large.cx);
}

TEST_F(SymbolLibrariesTest, DeletingSelectsTheLineAboveOrTheNewFirstAndTheLastEmptiesAll) {
    CSymbolLibraryView* view = LibraryOf({"Bolt", "Anchor", "Cleat"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(ListNames(view), (std::vector<std::string>{"Anchor", "Bolt", "Cleat"}));
    EXPECT_EQ(SelectedName(view), "Cleat");  // the current entry: the last added
    view->OnEditClear();
    EXPECT_EQ(SelectedName(view), "Bolt");
    SelectLine(view, 0);
    view->OnEditClear();
    EXPECT_EQ(SelectedName(view), "Bolt");
    EXPECT_TRUE(view->GetLibrary()->IsModified());
    view->OnEditClear();
    EXPECT_EQ(view->m_list.GetCount(), 0);
    // The document must forget the entry too: a current entry left behind would point at a symbol
    // that is no longer in the library.
    EXPECT_EQ(view->GetLibrary()->m_pCurrentEntry, nullptr);
    EXPECT_EQ(view->GetPreview()->GetShape(), nullptr);
    EXPECT_EQ(Text(view->m_name), "");
    EXPECT_EQ(Text(view->m_units), "");
    for (int id : {IDC_SYM_LIST, IDC_SYM_NAME, IDC_SYM_FIELD5, IDC_SYM_DATUM, IDC_SYM_RENAME, IDC_SYM_FIND,
                   IDC_SYM_UNSCALED}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(Enabled(view, id));
    }
}

TEST_F(SymbolLibrariesTest, ArrowKeysWrapAroundTheListWhereverTheFocusIs) {
    CSymbolLibraryView* view = LibraryOf({"Bolt", "Anchor", "Cleat"});
    ASSERT_NE(view, nullptr);
    SelectLine(view, 0);
    MSG up{view->m_name.m_hWnd, WM_KEYDOWN, VK_UP, 0, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&up));
    EXPECT_EQ(SelectedName(view), "Cleat");
    MSG down{view->m_name.m_hWnd, WM_KEYDOWN, VK_DOWN, 0, 0, {}};
    EXPECT_TRUE(view->PreTranslateMessage(&down));
    EXPECT_EQ(SelectedName(view), "Anchor");
    EXPECT_EQ(view->GetLibrary()->m_pCurrentEntry, view->GetLibrary()->GetEntry(1));
}

TEST_F(SymbolLibrariesTest, RenameNeedsANameAndFindSelectsTheFirstNameBeginningWithIt) {
    CSymbolLibraryView* view = LibraryOf({"Valve gate", "Bolt", "valve check"});
    ASSERT_NE(view, nullptr);
    // The two buttons follow the text of the name field as it changes, with no call from the test:
    // both need at least one character.
    view->m_name.SetWindowText("");
    EXPECT_FALSE(Enabled(view, IDC_SYM_RENAME));
    EXPECT_FALSE(Enabled(view, IDC_SYM_FIND));
    view->m_name.SetWindowText("VALVE");
    EXPECT_TRUE(Enabled(view, IDC_SYM_RENAME));
    // Case does not count, in the search or in the sorting. The list reads "Bolt", "valve check",
    // "Valve gate", and "VALVE" begins both of the last two. The first in the list wins, although
    // "Valve gate" was added to the library earlier.
    view->OnFind();
    EXPECT_EQ(SelectedName(view), "valve check");

    SelectLine(view, 0);  // "Bolt"
    view->m_name.SetWindowText("Washer");
    view->m_field3.SetWindowText("M8");
    // One Rename stores the name and the other fields together, so "M8" is saved along with
    // "Washer". The new name sorts last, and the selection has to follow the symbol to its new
    // line.
    view->OnRename();
    EXPECT_EQ(ListNames(view), (std::vector<std::string>{"valve check", "Valve gate", "Washer"}));
    EXPECT_EQ(SelectedName(view), "Washer");
    CString s1, s2, s3, s4, s5;
    // Renaming moves the symbol in the list but not in the library: the former "Bolt" is still
    // entry 1. The first string is the name and the third is the text of field 3.
    view->GetLibrary()->GetEntry(1)->m_shape->GetInfoStrings(s1, s2, s3, s4, s5);
    EXPECT_STREQ(s1.GetString(), "Washer");
    EXPECT_STREQ(s3.GetString(), "M8");
    EXPECT_TRUE(view->GetLibrary()->IsModified());
}

// The Datum button switches the preview between showing and editing. While editing it reads
// "Done", Center can be used and the preview takes clicks. Pressing it again, or selecting a line,
// ends the editing.
TEST_F(SymbolLibrariesTest, DatumTurnsIntoDoneAndCenterMovesTheDatumToTheCentroid) {
    CSymbolLibraryView* view = LibraryOf({"Plate"});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(view->m_datum), "&Datum");
    EXPECT_FALSE(Enabled(view, IDC_SYM_CENTER));
    view->OnDatum();
    EXPECT_EQ(Text(view->m_datum), "Done");
    EXPECT_TRUE(Enabled(view, IDC_SYM_CENTER));
    EXPECT_FALSE(view->GetPreview()->IsDisplayOnly());
    // Moving the datum changes the shape itself and so marks the library as modified, though no
    // name or geometry is touched.
    view->OnCenterDatum();
    CVxShape* shape = view->GetLibrary()->GetEntry(0)->m_shape;
    EXPECT_EQ(shape->GetDatumKind(), CVxShape::kDatumCentroid);
    EXPECT_TRUE(view->GetLibrary()->IsModified());
    view->OnDatum();
    EXPECT_EQ(Text(view->m_datum), "Datum");
    EXPECT_FALSE(Enabled(view, IDC_SYM_CENTER));
    // A change of selection ends the editing too.
    view->OnDatum();
    view->OnSelChange();
    EXPECT_TRUE(view->GetPreview()->IsDisplayOnly());
}

TEST_F(SymbolLibrariesTest, ThePreviewPutsTheSymbolAtFiveFiveOnceAndClicksSetTheDatum) {
    CSymbolLibraryView* view = LibraryOf({"Plate"});
    ASSERT_NE(view, nullptr);
    CSymbolScrollView* preview = view->GetPreview();
    CVxShape* shape = view->GetLibrary()->GetEntry(0)->m_shape;
    // Taken as a copy, because the extent that GetExtent points to belongs to the shape and would
    // change along with it.
    const LongRect first = *shape->GetExtent();
    // Showing the same shape a second time must not shift it again. A symbol that moved at each
    // showing would wander through the library as the user looked at it.
    preview->SetShape(shape);
    EXPECT_EQ(*shape->GetExtent(), first);
    // The pen widens the shown extent: the geometry starts a little inside (5, 5).
    EXPECT_LE(first.left, 5 * 0x10000 + 0x8000);
    // Coordinates are 16.16 fixed point: the upper bound above is 5.5 points and this lower one is
    // 3.
    EXPECT_GE(first.left, 3 * 0x10000);

    // Dropping the 16 fraction bits leaves whole points, which serve as pixels here. The plate is
    // 20 x 10, so 100 pixels further right and down is well outside it, and 10 and 5 further is
    // near its middle.
    const POINT corner{first.left >> 16, first.top >> 16};
    view->OnDatum();
    // Outside the extent: nothing.
    const LongPoint before = [&] { LongPoint p; return shape->GetDatum(p); }();
    // Cleared so that the check after the click outside shows whether that click changed anything.
    view->GetLibrary()->SetModifiedFlag(FALSE);
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x + 100, corner.y + 100));
    EXPECT_EQ([&] { LongPoint p; return shape->GetDatum(p); }(), before);
    EXPECT_FALSE(view->GetLibrary()->IsModified());
    // Inside, away from the corners: a free datum there.
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(corner.x + 10, corner.y + 5));
    EXPECT_EQ(shape->GetDatumKind(), CVxShape::kDatumFree);
    EXPECT_TRUE(view->GetLibrary()->IsModified());
    // On the top-left corner: that vertex.
    const CMapper mapper;
    LongPoint vertex;
    shape->GetVertex(vertex, 0);
    POINT at{};
    // The vertex is mapped to pixels as a click reports them, so the click falls on the drawn
    // corner whatever fraction the coordinate has.
    mapper.DocToDevicePoint(&at, vertex);
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    // For a datum on a corner the kind is the number of the vertex: 0 is the top-left one and 2,
    // below, the bottom-right one.
    EXPECT_EQ(shape->GetDatumKind(), 0);
    // Two pixels left of and above the bottom-right corner: that corner; five pixels: a free datum.
    shape->GetVertex(vertex, 2);
    mapper.DocToDevicePoint(&at, vertex);
    // The farther click comes first. It turns the datum from vertex 0 into a free one, so the next
    // click has to set vertex 2 itself. Together the two show that the catching distance covers 2
    // pixels each way but not 5.
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x - 5, at.y - 5));
    EXPECT_EQ(shape->GetDatumKind(), CVxShape::kDatumFree);
    preview->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x - 2, at.y - 2));
    EXPECT_EQ(shape->GetDatumKind(), 2);
}

// The Edit menu serves the library wherever the focus is in its window: the list, a field, the
// preview.
TEST_F(SymbolLibrariesTest, TheEditMenuServesTheLibraryWhereverTheFocusIs) {
    CSymbolLibraryView* view = LibraryOf({"a", "b"});
    ASSERT_NE(view, nullptr);
    SelectLine(view, 0);
    // The state is asked of the main frame, so the question takes the same route as the Edit
    // menu's own update.
    auto enabled = [&](UINT id) { return QueryCommand(Frame(), id).enabled; };
    for (CWnd* focus : {static_cast<CWnd*>(&view->m_list), static_cast<CWnd*>(&view->m_name),
                        static_cast<CWnd*>(view->GetPreview())}) {
        ASSERT_NE(focus, nullptr);
        // A real click sends this message before the focus moves. An MFC view answers it by
        // becoming its frame's active view, and commands are routed through the active view, so
        // setting the focus alone would not test the same route.
        focus->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Frame()->m_hWnd), MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
        focus->SetFocus();
        EXPECT_TRUE(enabled(ID_EDIT_COPY)) << focus->GetDlgCtrlID();
        EXPECT_TRUE(enabled(ID_EDIT_CUT)) << focus->GetDlgCtrlID();
        EXPECT_TRUE(enabled(ID_EDIT_CLEAR)) << focus->GetDlgCtrlID();
    }
}

// Over a maximised drawing the library opens maximised, and the drawing is maximised again when
// it is the active window once more (not restored behind the library).
TEST_F(SymbolLibrariesTest, ALibraryOpenedOverAMaximisedDrawingOpensMaximised) {
    // The fixture's own drawing stays as it is; a fresh one is maximised here.
    Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    auto* drawingFrame = static_cast<CMDIChildWnd*>(Frame()->MDIGetActive());
    ASSERT_NE(drawingFrame, nullptr);
    Frame()->MDIMaximize(drawingFrame);
    DrainThreadMessages();
    ASSERT_TRUE(drawingFrame->IsZoomed());
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    DrainThreadMessages();
    EXPECT_TRUE(view->GetParentFrame()->IsZoomed());
    // Only the active child of an MDI frame is shown maximised, so the state has to pass back to
    // the drawing when it is activated again.
    drawingFrame->MDIActivate();
    DrainThreadMessages();
    EXPECT_TRUE(drawingFrame->IsZoomed());
}

// New Symbol Library over maximised drawings: the library fills the workspace, maximised with its
// form at full size (not shrunk to its form, which left a caption-less panel at the top-left), and
// each drawing comes back maximised with its caption.
TEST_F(SymbolLibrariesTest, ANewLibraryOverMaximisedDrawingsFillsTheWorkspace) {
    std::vector<CMDIChildWnd*> drawings;
    for (int i = 0; i < 2; ++i) {
        Frame()->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
        drawings.push_back(Frame()->MDIGetActive());
        ASSERT_NE(drawings.back(), nullptr);
    }
    // Only the last drawing is maximised by hand. The other one has to take the state over when it
    // is activated in the loop below.
    Frame()->MDIMaximize(drawings.back());
    DrainThreadMessages();
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    DrainThreadMessages();
    CFrameWnd* library = view->GetParentFrame();
    EXPECT_TRUE(library->IsZoomed());
    CRect workspace;
    ::GetClientRect(Frame()->m_hWndMDIClient, &workspace);
    CRect inside;
    library->GetClientRect(&inside);
    // The border and caption of a maximised child lie outside the workspace, so its client area is
    // exactly as large as the workspace. A window shrunk to its form would be smaller.
    EXPECT_EQ(inside.Size(), workspace.Size());
    for (CMDIChildWnd* drawing : drawings) {
        drawing->MDIActivate();
        DrainThreadMessages();
        EXPECT_TRUE(drawing->IsZoomed());
        CString caption;
        drawing->GetWindowText(caption);
        EXPECT_FALSE(caption.IsEmpty());
    }
}

// The File commands' prompts on the status bar speak of the library while a library is active,
// and of the drawing again once a drawing is.
TEST_F(SymbolLibrariesTest, FileCommandPromptsNameTheLibrary) {
    CFrameWnd* drawingFrame = Frame()->GetActiveFrame();
    ASSERT_NE(drawingFrame, nullptr);
    ASSERT_NE(NewLibrary(), nullptr);
    // This is the message Windows sends when the highlight in a menu moves to a command, with the
    // command's number in the low word and no flags in the high one. The prompt then stands in the
    // first pane of the status bar.
    auto prompt = [&](UINT command) {
        Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(command, 0), 0);
        return std::string(Frame()->m_wndStatusBar.GetPaneText(0).GetString());
    };
    EXPECT_EQ(prompt(ID_FILE_REVERT), "Go back to the symbol library as it was last saved");
    EXPECT_EQ(prompt(ID_FILE_SAVE), "Save the active symbol library");
    drawingFrame->ActivateFrame();
    DrainThreadMessages();
    EXPECT_EQ(prompt(ID_FILE_REVERT), "Go back to the drawing as it was last saved");
    EXPECT_EQ(prompt(ID_FILE_SAVE), "Save the active drawing");
    // A high word of 0xFFFF with no menu handle is how Windows reports that the menu was closed.
    // It ends the pretended menu selection before the test is over.
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
}

TEST_F(SymbolLibrariesTest, TheWindowKeepsItsMinimumClientArea) {
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CSymbolFrame*>(view->GetParentFrame());
    ASSERT_NE(frame, nullptr);
    // A maximised window does not take its size from SetWindowPos in the usual way, so the frame
    // is restored first.
    frame->MDIRestore();
    // 50 x 50 is meant to be far below the minimum, so the frame has to refuse the size and keep a
    // larger one.
    frame->SetWindowPos(nullptr, 0, 0, 50, 50, SWP_NOZORDER | SWP_NOMOVE);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_GE(client.Width(), CSymbolFrame::kMinClientWidth);
    // The height may fall short of the minimum by up to one row of the menu bar.
    EXPECT_GE(client.Height(), CSymbolFrame::kMinClientHeight - ::GetSystemMetrics(SM_CYMENU));
}

TEST_F(SymbolLibrariesTest, SavedLibrariesOpenThroughTheProgramAndRevertRefillsTheList) {
    CSymbolLibraryView* view = LibraryOf({"Bolt", "Anchor"});
    ASSERT_NE(view, nullptr);
    CSymbolLibraryDoc* library = view->GetLibrary();
    const std::string path = Path("parts.ksl");
    ASSERT_TRUE(library->OnSaveDocument(path.c_str()));
    // OnSaveDocument writes the file but does not name the document after it. Revert needs that
    // path to read from. FALSE keeps the file out of the recent file list.
    library->SetPathName(path.c_str(), FALSE);
    SelectLine(view, 0);
    view->OnEditClear();
    ASSERT_EQ(view->m_list.GetCount(), 1);
    // Stands for the user's answer when Revert asks before throwing the deletion away.
    m_app->m_reply = IDOK;
    // File > Revert of the library window's own menu bar, enabled there.
    const HMENU hBar = ::GetMenu(Frame()->m_hWnd);
    HMENU hFile = nullptr;
    // The File menu is found by its first command and not by its position, because a maximised MDI
    // child puts its own system menu first on the bar and shifts the others by one. GetSubMenu
    // gives null for a bar item that opens no menu.
    for (int i = 0; i < ::GetMenuItemCount(hBar) && hFile == nullptr; ++i) {
        HMENU hPopup = ::GetSubMenu(hBar, i);
        if (hPopup == nullptr || ::GetMenuItemID(hPopup, 0) != ID_FILE_NEW_DRAWING) continue;
        hFile = hPopup;
        // This message makes the frame update the menu's items, as it does when a user opens the
        // menu. Without it the states read below could be out of date.
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(i, FALSE));
    }
    ASSERT_NE(hFile, nullptr);
    for (UINT id : {UINT{ID_FILE_REVERT}, UINT{ID_FILE_NEW_SYMLIB}}) {
        const UINT state = ::GetMenuState(hFile, id, MF_BYCOMMAND);
        // GetMenuState gives -1 for a command that is not in the menu. That has all bits set, so
        // it is ruled out before the grey bits are tested.
        ASSERT_NE(state, static_cast<UINT>(-1)) << id;
        EXPECT_EQ(state & (MF_GRAYED | MF_DISABLED), 0u) << id;
    }
    Frame()->SendMessage(WM_COMMAND, ID_FILE_REVERT, 0);
    // "Anchor", deleted after the save, is back, and the view shows it without being told by the
    // test.
    EXPECT_EQ(ListNames(view), (std::vector<std::string>{"Anchor", "Bolt"}));
    EXPECT_FALSE(library->IsModified());
    // The document and its view are gone after this, so the reopened library is looked up again
    // and must be read entirely from the file.
    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();

    m_app->m_messages.clear();
    CDocument* opened = m_app->OpenDocumentFile(path.c_str());
    ASSERT_NE(dynamic_cast<CSymbolLibraryDoc*>(opened), nullptr);
    CSymbolLibraryView* reopened = LibraryView();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(ListNames(reopened), (std::vector<std::string>{"Anchor", "Bolt"}));
    EXPECT_TRUE(m_app->m_messages.empty());

    // A damaged library opens no window.
    m_app->CloseAllDocuments(FALSE);
    DrainThreadMessages();
    const std::string damaged = Path("damaged.ksl");
    {
        CFile file(damaged.c_str(), CFile::modeCreate | CFile::modeWrite);
        const uint8_t bytes[] = {2, 0, 0, 0, 5, 0, 0xFF, 0xFF, 1, 0};
        file.Write(bytes, sizeof bytes);
    }
    m_app->m_messages.clear();
    EXPECT_EQ(m_app->OpenDocumentFile(damaged.c_str()), nullptr);
    EXPECT_EQ(m_app->m_messages, std::vector<std::string>{damaged + "\nFailed to open document."});
    // A failed opening must leave no document in the template's list either, not only no window.
    EXPECT_TRUE(Libraries().empty());
}

// A damaged library (a radial gradient over a symbol 30 x 32,767 units) opened through the
// program shows its symbols; saved, opened again and saved once more, it gives the same bytes.
TEST_F(SymbolLibrariesTest, ADamagedLibrarySavesTheSameOnceReopened) {
    const Bytes bytes = ReadTestData("symbols", "symbol-library-radial-gradient-32767-tall-crash.bin");
    ASSERT_FALSE(bytes.empty());
    const std::string damaged = Path("radial.ksl");
    {
        CFile file(damaged.c_str(), CFile::modeCreate | CFile::modeWrite);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    // Opens one file through the program, shows its symbols, saves it under another name, closes
    // it and returns the saved bytes. It returns no bytes when the file does not open, which the
    // check for an empty first result catches.
    const auto saveOpened = [&](const std::string& from, const std::string& to) {
        m_app->m_messages.clear();
        auto* library = dynamic_cast<CSymbolLibraryDoc*>(m_app->OpenDocumentFile(from.c_str()));
        EXPECT_NE(library, nullptr);
        EXPECT_TRUE(m_app->m_messages.empty());
        if (library == nullptr) return Bytes();
        CSymbolLibraryView* view = LibraryView();
        EXPECT_NE(view, nullptr);
        if (view != nullptr) {
            // Each symbol is selected in turn, so that the preview takes up every shape before the
            // save; any change this makes to a shape ends up in the saved bytes. UpdateWindow
            // paints at once instead of waiting for the message loop.
            for (int line = 0; line < view->m_list.GetCount(); ++line) SelectLine(view, line);
            view->UpdateWindow();
        }
        EXPECT_TRUE(library->OnSaveDocument(to.c_str()));
        m_app->CloseAllDocuments(FALSE);
        DrainThreadMessages();
        CFile file(to.c_str(), CFile::modeRead);
        Bytes saved(static_cast<size_t>(file.GetLength()));
        file.Read(saved.data(), static_cast<UINT>(saved.size()));
        return saved;
    };
    // The damaged file itself is not compared, since reading it may put values right. From the
    // first save on the bytes must stay the same, so the first save is compared with the second.
    const Bytes first = saveOpened(damaged, Path("first.ksl"));
    const Bytes second = saveOpened(Path("first.ksl"), Path("second.ksl"));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(second.size(), first.size());
    // Taking both ends lets mismatch stop at the shorter of the two, so files of different length
    // can be compared as well. The offset tells where they part.
    const auto differs = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
    EXPECT_TRUE(first == second) << "from byte " << (differs.first - first.begin());
}

// The palette takes the library window's place, but a maximised window's corner lies off the
// screen and over the tool bar: the palette opens inside the workspace, clear of the tool bar.
TEST_F(SymbolLibrariesTest, ThePaletteOfAMaximisedLibraryOpensInsideTheWorkspace) {
    CSymbolLibraryView* view = LibraryOf({"Bolt"});
    ASSERT_NE(view, nullptr);
    Frame()->MDIMaximize(view->GetParentFrame());
    DrainThreadMessages();
    ASSERT_TRUE(view->GetParentFrame()->IsZoomed());
    view->OnOpenPalette();
    DrainThreadMessages();
    CSymbolToolFrame* palette = PaletteFrame();
    ASSERT_NE(palette, nullptr);
    CRect rect;
    palette->GetWindowRect(&rect);
    CRect work;
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect workspace;
    ::GetWindowRect(Frame()->m_hWndMDIClient, &workspace);
    CRect toolBar;
    Frame()->m_wndToolBar.GetWindowRect(&toolBar);
    CRect overlap;
    // All four sides must lie on the screen's work area, but only the top-left corner is held to
    // the workspace as well: a palette larger than a small workspace may reach past its right or
    // bottom edge.
    EXPECT_GE(rect.left, work.left);
    EXPECT_GE(rect.top, work.top);
    EXPECT_LE(rect.right, work.right);
    EXPECT_LE(rect.bottom, work.bottom);
    EXPECT_GE(rect.left, workspace.left);
    EXPECT_GE(rect.top, workspace.top);
    EXPECT_FALSE(overlap.IntersectRect(&rect, &toolBar)) << rect.left << "," << rect.top;

    // Back to the window: maximised again, in the maximised place (not moved to the palette's
    // corner, which would show its caption inside the workspace).
    CSymbolToolView* tool = PaletteView();
    ASSERT_NE(tool, nullptr);
    tool->OnOpenLibraryWindow();
    DrainThreadMessages();
    CSymbolLibraryView* back = LibraryView();
    ASSERT_NE(back, nullptr);
    CFrameWnd* frame = back->GetParentFrame();
    EXPECT_TRUE(frame->IsZoomed());
    // The client corner of a maximised child lies on the corner of the workspace, so both are
    // compared in screen coordinates. A window moved to the palette's place would be off by its
    // caption and border.
    CPoint inside(0, 0);
    frame->ClientToScreen(&inside);
    CPoint client(0, 0);
    ::ClientToScreen(Frame()->m_hWndMDIClient, &client);
    EXPECT_EQ(inside, client);
}

// Where a new symbol palette goes: the nearest place inside the workspace that covers none of the
// palettes already shown.
struct PalettePlaceCase {
    const char* name;
    CRect rect;
    // Places already covered. A rectangle that only touches one of them does not overlap it.
    std::vector<CRect> taken;
    // Only the top-left corner is given, because placing moves the palette without changing its
    // size.
    CPoint want;
};

TEST(PlaceClearOf, TheNearestFreePlaceInsideTheArea) {
    // The area is 800 wide and 560 high, from y = 40 to 600. In the second case a palette of 150 x
    // 300 stands over one that ends at x = 60 and y = 400. Moved down it would end at 700, outside
    // the area, so it goes right to x = 60.
    const CRect area(0, 40, 800, 600);
    // In the third case the way right past both palettes is 190, to x = 200, while (60, 100) is
    // only 50 across and 60 down. In the fourth, the palette is 150 high and the one below starts
    // at 500, so it moves up 100 to 350; going left would take 200.
    const PalettePlaceCase cases[] = {
        {"nothing under it: it stays", CRect(300, 100, 400, 300), {CRect(0, 40, 60, 400)}, CPoint(300, 100)},
        {"over the tool palette at the top-left: beside it", CRect(0, 40, 150, 340), {CRect(0, 40, 60, 400)},
         CPoint(60, 40)},
        {"between two palettes: past the second",
         CRect(10, 40, 160, 340),
         {CRect(0, 40, 60, 400), CRect(60, 40, 200, 100)},
         CPoint(60, 100)},
        {"a palette below it and the area's edge: above it", CRect(650, 450, 800, 600), {CRect(600, 500, 800, 600)},
         CPoint(650, 350)},
        {"no free place: it stays", CRect(100, 100, 300, 300), {CRect(0, 40, 800, 600)}, CPoint(100, 100)},
    };
    for (const PalettePlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CPoint at = PlaceClearOf(c.rect, c.taken, area);
        EXPECT_EQ(at.x, c.want.x);
        EXPECT_EQ(at.y, c.want.y);
    }
}

// The palette of a maximised library would open at the workspace's top-left, over the tool
// palette's first buttons: it opens clear of every palette shown over the drawing.
TEST_F(SymbolLibrariesTest, ThePaletteOpensClearOfThePalettesShown) {
    CSymbolLibraryView* view = LibraryOf({"Bolt", "Anchor"});
    ASSERT_NE(view, nullptr);
    Frame()->MDIMaximize(view->GetParentFrame());
    DrainThreadMessages();
    view->OnOpenPalette();
    // The drawing is active again: its palettes come back when the program is idle.
    DrainThreadMessages();
    // The test runs no message loop of its own, so the idle work is called by hand. MFC spreads it
    // over calls with a rising count, hence several of them.
    for (LONG i = 0; i < 4; ++i) m_app->OnIdle(i);
    CSymbolToolFrame* palette = PaletteFrame();
    ASSERT_NE(palette, nullptr);
    CRect rect;
    palette->GetWindowRect(&rect);
    // Counted so that the loop cannot pass by finding no palette to compare with.
    int shown = 0;
    for (CMainFrame::Palette p : {CMainFrame::palAttribute, CMainFrame::palTool, CMainFrame::palDimension,
                                  CMainFrame::palResize, CMainFrame::palShowSize, CMainFrame::palAlignment}) {
        CControlBar* bar = Frame()->GetPalette(p);
        // Docked and hidden palettes cannot be covered, so they are left out. For a floating one
        // the frame around it is measured, as that includes its caption.
        if (bar == nullptr || !bar->IsFloating() || !bar->GetDockingFrame()->IsWindowVisible()) continue;
        ++shown;
        CRect other;
        bar->GetDockingFrame()->GetWindowRect(&other);
        CRect overlap;
        EXPECT_FALSE(overlap.IntersectRect(&rect, &other))
            << "palette " << p << " at " << other.left << "," << other.top << " under " << rect.left << "," << rect.top;
    }
    EXPECT_GE(shown, 2);  // the tool and attribute palettes at least
    CRect workspace;
    ::GetWindowRect(Frame()->m_hWndMDIClient, &workspace);
    EXPECT_GE(rect.left, workspace.left);
    EXPECT_GE(rect.top, workspace.top);
    EXPECT_LE(rect.right, workspace.right);
    EXPECT_LE(rect.bottom, workspace.bottom);
}

TEST_F(SymbolLibrariesTest, ThePaletteReplacesTheWindowAndPlacesIntoTheActiveDrawing) {
    CFrameWnd* drawingFrame = Frame()->GetActiveFrame();
    auto* drawingView = dynamic_cast<CKestraneView*>(drawingFrame->GetActiveView());
    ASSERT_NE(drawingView, nullptr);
    CSymbolLibraryView* view = LibraryOf({"Bolt", "Anchor", "Cleat"});
    ASSERT_NE(view, nullptr);
    // The document pointer outlives the view: the swap to the palette closes the window but must
    // keep the document, unsaved symbols included.
    CSymbolLibraryDoc* library = view->GetLibrary();
    view->OnOpenPalette();
    DrainThreadMessages();
    EXPECT_EQ(LibraryView(), nullptr);
    CSymbolToolView* palette = PaletteView();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->GetLibrary(), library);
    // Still one library, so the palette works on the same document and not on a second copy of it.
    EXPECT_EQ(Libraries().size(), 1u);
    EXPECT_EQ(palette->m_list.GetCount(), 3);
    // The palette is as large as its form: Place and the switch bitmap show.
    CRect client;
    PaletteFrame()->GetClientRect(&client);
    CRect place;
    palette->m_place.GetWindowRect(&place);
    // The button's rectangle is in screen coordinates and has to be turned into the frame's own
    // before it is compared with the client area.
    PaletteFrame()->ScreenToClient(&place);
    EXPECT_GE(client.right, place.right);
    EXPECT_GE(client.bottom, place.bottom);
    EXPECT_TRUE(palette->m_place.IsWindowEnabled());
    EXPECT_TRUE(palette->m_unscaled.IsWindowEnabled());

    // Its system menu offers Move and Close only.
    CMenu* system = PaletteFrame()->GetSystemMenu(FALSE);
    ASSERT_NE(system, nullptr);
    // A state of -1 means that the command is not in the menu at all; a greyed command would give
    // other bits.
    for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
        EXPECT_EQ(::GetMenuState(system->m_hMenu, command, MF_BYCOMMAND), static_cast<UINT>(-1)) << command;
    }
    EXPECT_NE(::GetMenuState(system->m_hMenu, SC_MOVE, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_NE(::GetMenuState(system->m_hMenu, SC_CLOSE, MF_BYCOMMAND), static_cast<UINT>(-1));

    // A symbol chosen in the palette is the one the library window shows again.
    palette->m_list.SetCurSel(0);  // "Anchor"
    palette->OnSelChange();
    EXPECT_EQ(library->m_pCurrentEntry, library->GetEntry(1));

    // Place hands the drawing a block of one shape (and the items it uses: none); a click places it.
    drawingFrame->ActivateFrame();
    const INT_PTR before = GetActiveKestraneDoc()->GetActiveLayer()->GetShapes().GetCount();
    palette->OnPlace();
    // Place only readies the drawing's tool and its prompt. The shape is added by the click that
    // follows, which is why the shapes are counted before Place and again after the click.
    EXPECT_EQ(drawingView->GetCurrentTool(), ID_TOOL_SYMBOL_PLACEMENT);
    EXPECT_STREQ(Frame()->m_wndStatusBar.GetPaneText(0).GetString(), "Click where the symbol goes");
    drawingView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    drawingView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    EXPECT_EQ(GetActiveKestraneDoc()->GetActiveLayer()->GetShapes().GetCount(), before + 1);

    palette->OnOpenLibraryWindow();
    DrainThreadMessages();
    EXPECT_EQ(PaletteFrame(), nullptr);
    ASSERT_EQ(Libraries().size(), 1u);
    CSymbolLibraryView* back = nullptr;
    // The drawing was activated meanwhile, so the library's view is searched for through its
    // document and not through the active window. The cast passes over views of other kinds.
    for (POSITION pos = library->GetFirstViewPosition(); pos != nullptr;) {
        if (auto* v = dynamic_cast<CSymbolLibraryView*>(library->GetNextView(pos))) back = v;
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(SelectedName(back), "Anchor");
}

// A gradient-filled symbol is placed with its gradient: the drawing's item the placed shape
// names holds the library's gradient, whatever index the item has in either list.
TEST_F(SymbolLibrariesTest, APlacedSymbolKeepsItsGradient) {
    CFrameWnd* drawingFrame = Frame()->GetActiveFrame();
    auto* drawingView = dynamic_cast<CKestraneView*>(drawingFrame->GetActiveView());
    ASSERT_NE(drawingView, nullptr);
    CSymbolLibraryView* view = LibraryOf({"Shaded"});
    ASSERT_NE(view, nullptr);
    CSymbolLibraryDoc* library = view->GetLibrary();
    // A gradient that no symbol uses goes in first, so the one in use does not have the first
    // place in the library's list. A placement that copied the library's index unchanged into the
    // drawing would then name the wrong item.
    AddLibraryGradient(*library, MakeSymbolGradient(RGB(0, 0, 255), RGB(255, 255, 0)));
    const CGradientPack gradient = MakeSymbolGradient(RGB(255, 0, 0), RGB(0, 128, 0));
    const int item = AddLibraryGradient(*library, gradient);
    static_cast<CVxFillShape*>(library->GetEntry(0)->m_shape)->SetFill(FillModel(kKindPacked, item));
    view->OnOpenPalette();
    DrainThreadMessages();
    CSymbolToolView* palette = PaletteView();
    ASSERT_NE(palette, nullptr);

    drawingFrame->ActivateFrame();
    CKestraneDoc* drawing = GetActiveKestraneDoc();
    const int itemsBefore = drawing->GetPackedItemCount();
    palette->OnPlace();
    drawingView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
    drawingView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 100));
    // The shape placed last is at the head of the layer's list.
    const FillModel* fill = drawing->GetActiveLayer()->GetShapes().GetHead()->GetFill();
    ASSERT_NE(fill, nullptr);
    ASSERT_EQ(fill->kind, kKindPacked);
    // For a packed fill the value is an index into the items of the drawing, no longer into those
    // of the library.
    const CPackedItem* placed = drawing->GetPackedItem(static_cast<int>(fill->value));
    ASSERT_NE(placed, nullptr);
    ASSERT_NE(placed->GetGradient(), nullptr);
    EXPECT_TRUE(*placed->GetGradient() == gradient);
    EXPECT_EQ(drawing->GetPackedItemCount(), itemsBefore + 1);  // the unused gradient stays behind
}

// Symbols filled with gradients of their library (a linear one and a radial one), placed into a
// drawing: each comes in as an item of the drawing, and every form the drawing is saved in gives
// it back with the same paint (the sibling file holding no gradient gives the colour its reader is
// made to give).
TEST_F(SymbolLibrariesTest, PlacedGradientSymbolsComeBackFromEveryForm) {
    CFrameWnd* drawingFrame = Frame()->GetActiveFrame();
    auto* drawingView = dynamic_cast<CKestraneView*>(drawingFrame->GetActiveView());
    ASSERT_NE(drawingView, nullptr);
    CSymbolLibraryView* view = LibraryOf({"Linear", "Radial"});
    ASSERT_NE(view, nullptr);
    CSymbolLibraryDoc* library = view->GetLibrary();
    CGradientPack radial = MakeSymbolGradient(RGB(240, 200, 0), RGB(0, 60, 200));
    radial.m_bRadial = 1;
    // Being radial and off centre, this gradient differs from the linear one in kind as well as
    // colour, so a form that drops either property shows up as a difference in the paint.
    radial.m_centerX = -0.2;
    // The initialisers run from left to right, so items[0] is the linear gradient and items[1] the
    // radial one, matching the order of the entries. The names also sort in that order, so here
    // line and entry numbers agree.
    const int items[] = {AddLibraryGradient(*library, MakeSymbolGradient(RGB(200, 0, 0), RGB(0, 160, 0))),
                         AddLibraryGradient(*library, radial)};
    for (int i = 0; i < 2; ++i) {
        static_cast<CVxFillShape*>(library->GetEntry(i)->m_shape)->SetFill(FillModel(kKindPacked, items[i]));
    }
    view->OnOpenPalette();
    DrainThreadMessages();
    CSymbolToolView* palette = PaletteView();
    ASSERT_NE(palette, nullptr);

    drawingFrame->ActivateFrame();
    CKestraneDoc* drawing = GetActiveKestraneDoc();
    const int itemsBefore = drawing->GetPackedItemCount();
    for (int line = 0; line < 2; ++line) {
        palette->m_list.SetCurSel(line);
        palette->OnSelChange();
        palette->OnPlace();
        // The two clicks fall at 60 and 150, which keeps the symbols, 20 x 10 each, apart.
        const int at = 60 + 90 * line;
        drawingView->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at, at));
        drawingView->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at, at));
    }
    ASSERT_EQ(drawing->GetPackedItemCount(), itemsBefore + 2);
    // Both comparisons return a description of the differences, so an empty text means there are
    // none and a failure prints what changed.
    EXPECT_EQ(RoundTripDifferencesInEveryForm(*drawing), "");
    EXPECT_EQ(RoundTripPaintDifferences(*drawing, nullptr, {kSiblingGradients}), "");
}

TEST_F(SymbolLibrariesTest, AnEmptyLibrarysPaletteHasNothingToPlace) {
    CSymbolLibraryView* view = NewLibrary();
    ASSERT_NE(view, nullptr);
    view->OnOpenPalette();
    DrainThreadMessages();
    CSymbolToolView* palette = PaletteView();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->m_list.GetCount(), 0);
    EXPECT_FALSE(palette->m_place.IsWindowEnabled());
    EXPECT_FALSE(palette->m_unscaled.IsWindowEnabled());
    // With no current entry there is no shape to hand over, so asking for the block directly gives
    // none, besides the Place button being greyed.
    EXPECT_FALSE(palette->MakePlacementBlock());
}

TEST_F(SymbolLibrariesTest, TheAboutBoxCountsTheActiveLibrarysSymbols) {
    CSymbolLibraryView* view = LibraryOf({"Single"});
    ASSERT_NE(view, nullptr);
    // The three rectangles are handed to one group, so they count as one symbol but as several
    // objects.
    CObList three;
    for (int i = 0; i < 3; ++i) three.AddTail(MakeSymbolRect(i * 30, 0, 20, 10));
    view->GetLibrary()->AddEntry(new CSymLibEntry(new CVxGroupShape(three), 72, 4));
    ASSERT_EQ(m_app->GetActiveSymbolLibrary(), view->GetLibrary());
    const CAboutDlg::DocumentFigures figures = m_app->GetActiveDocumentFigures();
    EXPECT_EQ(figures.kind, CAboutDlg::DocumentFigures::kSymbolLibrary);
    // The texts are ready once the dialog object is made, so the box need not be shown. The 5
    // objects are the single rectangle, the group itself and its three members; the 2 symbols are
    // the two entries.
    const CAboutDlg about(figures);
    EXPECT_STREQ(about.m_figure1.GetString(), "5 object(s) composing symbols.");
    EXPECT_STREQ(about.m_figure2.GetString(), "2 symbol(s) in library.");
}

}  // namespace
