/*
 * Brings the program up and down and answers the commands that belong to no single document.
 * InitInstance works through a fixed order: libraries, single-instance check, settings, shell
 * services, document templates, main frame, files of the command line, palettes and shell
 * registration; ExitInstance undoes what was set up, guided by flags and handles kept in the
 * object. In between, the application object lends its members to the other layers through the
 * Install slots, which must be emptied before it dies. The preference commands flip a flag,
 * publish it and, where drawings look different, refresh all documents.
 */
#include "app/KestraneApp.h"
#include "document/Prompts.h"

#include "app/ChildFrame.h"
#include "app/CommandLineInfoEx.h"
#include "app/MainFrame.h"
#include "app/ShellRegistration.h"
#include "app/QuickTime.h"
#include "app/SingleInstance.h"
#include "app/StartupTimes.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "view/KestraneView.h"
#include "resources/resource.h"
#include "symbols/SymbolFrames.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolLibraryView.h"
#include "ui/AboutDlg.h"
#include "ui/OnlineManual.h"
#include "view/reports/ReportEditView.h"

#include <afxres.h>
#include <objbase.h>
#include <ole2.h>

#include <cstring>

namespace {

// Program-wide state beside the application object.
GdiplusSession g_gdiplus;
// The last number given to an untitled document. It lies outside the application object, so
// several objects in one process share the count.
int g_nUntitledCount = 0;

// Free system resources in percent. Only the 16-bit systems had a resource heap to run out of;
// on every other system the figure is 99, so the check passes.
int FreeSystemResourcesPercent() { return 99; }

}  // namespace

BEGIN_MESSAGE_MAP(CKestraneApp, CWinApp)
    ON_COMMAND(ID_FILE_OPEN, &CKestraneApp::OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
    ON_COMMAND(ID_FILE_NEW_DRAWING, &CKestraneApp::OnFileNewDrawing)
    ON_COMMAND(ID_FILE_NEW_SYMLIB, &CKestraneApp::OnFileNewSymbolLibrary)
    ON_UPDATE_COMMAND_UI(ID_FILE_NEW_SYMLIB, &CKestraneApp::OnUpdateFileNewSymbolLibrary)
    ON_COMMAND(ID_FILE_CLOSE_ALL, &CKestraneApp::OnFileCloseAll)
    ON_UPDATE_COMMAND_UI(ID_FILE_CLOSE_ALL, &CKestraneApp::OnUpdateFileCloseAll)
    ON_COMMAND(ID_SET_DEFAULTS, &CKestraneApp::OnSetDefaults)
    ON_COMMAND(ID_HELP_MANUAL, &CKestraneApp::OnHelpManual)
    ON_COMMAND(ID_APP_ABOUT, &CKestraneApp::OnAppAbout)
    ON_COMMAND(ID_PREF_CROSS_CURSOR, &CKestraneApp::OnCrossCursor)
    ON_UPDATE_COMMAND_UI(ID_PREF_CROSS_CURSOR, &CKestraneApp::OnUpdateCrossCursor)
    ON_COMMAND(ID_PREF_HIDE_LINE_STYLES, &CKestraneApp::OnHideLineStyles)
    ON_UPDATE_COMMAND_UI(ID_PREF_HIDE_LINE_STYLES, &CKestraneApp::OnUpdateHideLineStyles)
    ON_COMMAND(ID_PREF_ZOOM_LINE_WEIGHTS, &CKestraneApp::OnZoomLineWeights)
    ON_UPDATE_COMMAND_UI(ID_PREF_ZOOM_LINE_WEIGHTS, &CKestraneApp::OnUpdateZoomLineWeights)
END_MESSAGE_MAP()

CKestraneApp::CKestraneApp() : CWinApp(nullptr) {
    // Nothing picked up yet: both fills are palette entry 0.
    m_attributeSet.fill = FillModel(kKindColor, 0x01000000);
    m_attributeSet.parallelFill = FillModel(kKindColor, 0x01000000);
}

// ExitInstance removes the services too. Doing it here as well covers an object that never got
// that far, and a second removal finds nothing of its own left.
CKestraneApp::~CKestraneApp() { RemoveShellServices(); }

// The slots keep plain pointers to this object and its members, so each Install here needs its
// counterpart in RemoveShellServices; one left out would leave a slot pointing into a destroyed
// object.
void CKestraneApp::InstallShellServices() {
    CPrompts::Install(&m_prompts);
    CRenamePrompt::Install(&m_renamePrompt);
    CAppServices::Install(this);
    CAttributeEditors::Install(&m_attributeEditors);
    CCloneUnitsQuestion::Install(&m_cloneUnitsDialogs);
    CViewServices::Install(this);
    CReportWindows::Install(&m_reportWindows);
}

void CKestraneApp::RemoveShellServices() {
    // Only ours: another application object (tests make several) may have installed its own.
    if (CPrompts::Installed() == &m_prompts) CPrompts::Install(nullptr);
    if (CRenamePrompt::Installed() == &m_renamePrompt) CRenamePrompt::Install(nullptr);
    if (CAppServices::Installed() == this) CAppServices::Install(nullptr);
    if (CAttributeEditors::Installed() == &m_attributeEditors) CAttributeEditors::Install(nullptr);
    if (CCloneUnitsQuestion::Installed() == &m_cloneUnitsDialogs) CCloneUnitsQuestion::Install(nullptr);
    if (CViewServices::Installed() == this) CViewServices::Install(nullptr);
    if (CReportWindows::Installed() == &m_reportWindows) CReportWindows::Install(nullptr);
}

// Returning FALSE ends the program, but MFC still calls ExitInstance. That is why each step that
// needs undoing leaves a flag or a handle behind.
BOOL CKestraneApp::InitInstance() {
    CStartupTimes::Mark("program entered");
    g_gdiplus.Startup();
    CStartupTimes::Mark("graphics library");

    // Parsed this early because a second instance needs the file names to hand them to the running
    // one.
    CCommandLineInfoEx cmdInfo;
    ParseCommandLine(cmdInfo);

    // S_FALSE, for a thread where COM was already initialised, counts as success too and needs its
    // own CoUninitialize.
    m_bComInitialized = SUCCEEDED(::CoInitialize(nullptr));
    CStartupTimes::Mark("components");

    if (!CheckMemory()) return FALSE;

    CString productName;
    productName.LoadString(IDS_PRODUCT_NAME);
    m_hInstanceMutex = ::CreateMutexA(nullptr, TRUE, productName.GetString());
    // When the name is taken, CreateMutex still returns a handle, and only the last error tells
    // the difference. It must be read before any other system call can overwrite it. ExitInstance
    // closes the handle in either case.
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        RaiseRunningInstance(productName.GetString(), cmdInfo.m_fileNames);
        return FALSE;
    }
    CStartupTimes::Mark("single instance");
    m_bOleInitialized = SUCCEEDED(::OleInitialize(nullptr));
    CStartupTimes::Mark("linking and embedding");
    // Must come before the first profile access: until the key is set, MFC reads and writes an INI
    // file and not the registry.
    SetRegistryKey("Quorvane");
    // Windows gives the same number for the same name in every process, so shapes can be
    // recognised across running programs.
    m_nClipboardFormat = ::RegisterClipboardFormatA("Kestrane Shape List");
    LoadStdProfileSettings(4);
    LoadApplicationDefaults();
    LoadDocumentDefaultFlags();
    InstallShellServices();
    CStartupTimes::Mark("settings");

    m_imageList13.Create(IDB_IMAGES_13, 13, 0, RGB(255, 0, 0));
    m_imageList7.Create(IDB_IMAGES_7, 7, 0, RGB(255, 0, 0));
    // The view class borrows a member of this object; ExitInstance takes the pointer back.
    CReportEditView::s_pRowImages = &m_imageList7;
    CStartupTimes::Mark("image lists");

    m_pDrawingTemplate = new CMultiDocTemplate(IDR_DRAWINGTYPE, RUNTIME_CLASS(CKestraneDoc),
                                               RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CKestraneView));
    // From here on MFC's document manager owns the template and deletes it; the member is only a
    // shortcut to it.
    AddDocTemplate(m_pDrawingTemplate);
    m_pSymbolTemplate = new CMultiDocTemplate(IDR_SYMLIBTYPE, RUNTIME_CLASS(CSymbolLibraryDoc),
                                              RUNTIME_CLASS(CSymbolFrame), RUNTIME_CLASS(CSymbolLibraryView));
    AddDocTemplate(m_pSymbolTemplate);
    m_viewTemplate.Load(IDR_REPORT_WINDOWS);
    CStartupTimes::Mark("document templates");

    auto* pMainFrame = new CMainFrame;
    // A frame whose creation fails has deleted itself (its last window message did).
    if (!pMainFrame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) return FALSE;
    // Set only after LoadFrame has succeeded; earlier, a failure would leave m_pMainWnd pointing
    // to a deleted frame.
    m_pMainWnd = pMainFrame;
    CStartupTimes::Mark("main frame");

    // Creates the atoms by which the main frame recognises the shell's DDE requests to open a
    // file.
    EnableShellOpen();

    // A start without arguments arrives as FileNew, for which MFC would ask which of the two
    // document types to create. Turned into FileNothing it opens nothing here, and the first
    // window is decided at the end by m_nWindowAtStartUp.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNew) {
        cmdInfo.m_nShellCommand = CCommandLineInfo::FileNothing;
        if (!ProcessShellCommand(cmdInfo)) return FALSE;
    } else if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen) {
        // One file that opens is enough to go on: with three names of which two fail, the program
        // starts with the third. If none opens, it ends.
        bool anyOpened = false;
        for (INT_PTR i = 0; i < cmdInfo.m_fileNames.GetSize(); ++i) {
            if (OpenDocumentFile(cmdInfo.m_fileNames[i].GetString()) != nullptr) anyOpened = true;
        }
        if (!anyOpened) return FALSE;
    } else if (!ProcessShellCommand(cmdInfo)) {
        // MFC also returns FALSE after a print-to command, so this path ends a run that has done
        // its job as well as one that failed.
        return FALSE;
    }

    CStartupTimes::Mark("shell command");
    RestoreWindowPlacement(pMainFrame);
    // Drawing windows open maximised; one made for a file named on the command line, while the
    // frame was still hidden, came up restored (there was no client area to fill yet).
    if (auto* pChild = dynamic_cast<CChildFrame*>(pMainFrame->MDIGetActive()); pChild != nullptr && !pChild->IsZoomed()) {
        pMainFrame->MDIMaximize(pChild);
    }
    CStartupTimes::Mark("main window shown");
    if (!pMainFrame->OpenPalettes()) return FALSE;
    CStartupTimes::Mark("palettes");
    // The shell's entries for the program's files are brought up to date once the window is up:
    // nothing on screen waits for them.
    const LPCSTR ddeApp = productName.GetString();
    RegisterDocumentType(m_pDrawingTemplate, ICON_INDEX_DRAWING, kVerbOpen | kVerbPrint, ddeApp);
    // These types have no template of their own, so a string resource describes them.
    RegisterExtraDocumentType(IDS_XDRAWING_TYPE, ICON_INDEX_DRAWING, kVerbOpen | kVerbPrint, ddeApp);
    RegisterExtraDocumentType(IDS_STATIONERY_TYPE, ICON_INDEX_STATIONERY, kVerbOpen | kVerbPrint, ddeApp);
    if (m_pSymbolTemplate != nullptr) {
        RegisterDocumentType(m_pSymbolTemplate, ICON_INDEX_SYMBOL_LIBRARY, kVerbOpen, ddeApp);
    }
    CStartupTimes::Mark("document types registered");

    // Both calls return 0 for success, and EnterMovies is tried only once the library is
    // initialised.
    if (m_quickTime.InitializeQTML(0) == 0 && m_quickTime.EnterMovies() == 0) {
        QTComponentDescription looking{};
        looking.componentType = QTFourCC("grex");
        // The mask names the flag bits that matter. With componentFlags left at 0, only components
        // whose lowest flag bit is clear are found.
        looking.componentFlagsMask = 1;
        if (m_quickTime.FindNextComponent(nullptr, &looking) != nullptr) {
            // Means that an exporter was found and also that the library is still open, so
            // ExitInstance must close it. In the other branch it is closed at once and the flag
            // stays false, which keeps it from being closed twice.
            m_bExporterAvailable = true;
        } else {
            m_quickTime.ExitMovies();
            m_quickTime.TerminateQTML();
        }
    }
    CStartupTimes::Mark("movie exporter");

    // Reached for a plain start as well, since FileNew was changed to FileNothing above. 0 opens a
    // new drawing and 1 the Open dialog; any other value leaves the frame empty. The commands go
    // through the main window, so they take the same route as the menu.
    if (cmdInfo.m_nShellCommand == CCommandLineInfo::FileNothing) {
        if (m_nWindowAtStartUp == 0) {
            pMainFrame->SendMessage(WM_COMMAND, ID_FILE_NEW_DRAWING, 0);
        } else if (m_nWindowAtStartUp == 1) {
            pMainFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
        }
    }
    CStartupTimes::Mark("first window");
    return TRUE;
}

void CKestraneApp::RestoreWindowPlacement(CWnd* pFrame) {
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    bool applied = false;
    // An entry of another size is not taken for a WINDOWPLACEMENT. The window is then shown as on
    // a first start.
    if (GetProfileBinary("MainWindow", "Placement", &pData, &nBytes) && nBytes == sizeof(WINDOWPLACEMENT)) {
        WINDOWPLACEMENT wp;
        std::memcpy(&wp, pData, sizeof(wp));
        // A placement saved while minimised is passed over, so the program does not come up as a
        // mere taskbar button because of its last run.
        if (wp.showCmd != SW_SHOWMINIMIZED) {
            // A show state requested by whoever started the program, such as minimised in a
            // shortcut, wins over the saved one; the saved rectangle still applies.
            if (m_nCmdShow != SW_SHOWNORMAL) wp.showCmd = static_cast<UINT>(m_nCmdShow);
            wp.length = sizeof(wp);
            pFrame->SetWindowPlacement(&wp);
            applied = true;
        }
    }
    // GetProfileBinary allocates the buffer for the caller. It is freed outside the conditions, so
    // an entry of the wrong size is released too; deleting null does nothing.
    delete[] pData;
    // Without a usable placement a normal start becomes maximised, while any other requested state
    // is kept.
    if (!applied) pFrame->ShowWindow(m_nCmdShow == SW_SHOWNORMAL ? SW_SHOWMAXIMIZED : m_nCmdShow);
    pFrame->UpdateWindow();
}

int CKestraneApp::ExitInstance() {
    // Cleared only while it still points to this object's list, as another application object may
    // have set its own.
    if (CReportEditView::s_pRowImages == &m_imageList7) CReportEditView::s_pRowImages = nullptr;
    RemoveShellServices();
    if (m_hInstanceMutex != nullptr) {
        ::ReleaseMutex(m_hInstanceMutex);
        ::CloseHandle(m_hInstanceMutex);
        m_hInstanceMutex = nullptr;
    }
    if (m_bExporterAvailable) {
        m_quickTime.ExitMovies();
        m_quickTime.TerminateQTML();
        m_bExporterAvailable = false;
    }
    // OLE goes before COM, the reverse of the start. Clearing both flags afterwards keeps a second
    // call from uninitialising again.
    if (m_bOleInitialized) ::OleUninitialize();
    if (m_bComInitialized) ::CoUninitialize();
    m_bOleInitialized = m_bComInitialized = false;
    g_gdiplus.Shutdown();
    // The base class saves the standard profile settings, such as the recent file list, and
    // supplies the exit code.
    return CWinApp::ExitInstance();
}

// Passes the closing view on to the main frame, so that Find/Replace does not keep pointing to it.
// Without a main frame the cast gives null and nothing is done.
void CKestraneApp::OnDrawingViewClosing(IFindReplaceView* view) {
    if (auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd)) frame->ForgetFindView(view);
}

BOOL CKestraneApp::OnIdle(LONG lCount) {
    // MFC counts the idle calls up from 0 after each batch of messages, so testing for 1 refreshes
    // the dialogs once per idle period and not on every call. The count gets to 1 because the base
    // class asks for more idle time at 0.
    if (lCount == 1) {
        if (auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd)) pFrame->RefreshModelessDialogs();
    }
    return CWinApp::OnIdle(lCount);
}

bool CKestraneApp::CheckMemory() {
    if (FreeSystemResourcesPercent() <= 9) {
        CPrompts::Current().ShowMessage(IDS_LOW_RESOURCES, MB_OK, nullptr);
        return false;
    }
    // 64-bit figures: a machine with more memory than 32 bits can count never fails the check.
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    // The figures are the address space of this process, not the installed memory. A failed query
    // or a total of 0 falls through to the low-memory message.
    if (::GlobalMemoryStatusEx(&status) && status.ullTotalVirtual != 0) {
        const unsigned long long percent =
            static_cast<unsigned long long>(static_cast<long double>(status.ullAvailVirtual) * 100.0L /
                                            static_cast<long double>(status.ullTotalVirtual));
        // The percentage is cut to a whole number, so 9.9 percent counts as 9 and fails; at least
        // 10 percent must be free. The second condition also asks for at least 4 MB (0x400000
        // bytes), which matters when the total is small.
        if (percent > 9 && status.ullAvailVirtual > 0x3FFFFFull) return true;
    }
    CPrompts::Current().ShowMessage(IDS_LOW_MEMORY, MB_OK, nullptr);
    return false;
}

CString CKestraneApp::GetNextUntitledName() {
    CString untitled;
    untitled.LoadString(AFX_IDS_UNTITLED);
    CString name;
    // The counter goes up before it is used, so after 2 the next name ends in "-3" and the first
    // one ever in "-1".
    name.Format("%s-%d", untitled.GetString(), ++g_nUntitledCount);
    return name;
}

void CKestraneApp::GiveBackUntitledNumber(int given) {
    // Here given is the count before the number was taken. With given 4 the name got 5: if the
    // count is still 5 it goes back to 4, but if 6 has been handed out meanwhile it stays, since
    // going back would give 6 out twice.
    if (g_nUntitledCount == given + 1) g_nUntitledCount = given;
}

int CKestraneApp::GetUntitledCount() { return g_nUntitledCount; }

// Only compares pointers and never looks into pDoc, so it can be asked about a document that may
// already be gone. It searches the drawing template alone; a symbol library gives false.
bool CKestraneApp::IsDocumentOpen(const CDocument* pDoc) const {
    if (m_pDrawingTemplate == nullptr) return false;
    POSITION pos = m_pDrawingTemplate->GetFirstDocPosition();
    while (pos != nullptr) {
        if (m_pDrawingTemplate->GetNextDoc(pos) == pDoc) return true;
    }
    return false;
}

bool CKestraneApp::AnyDocumentOpen() const {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        if (pTemplate->GetFirstDocPosition() != nullptr) return true;
    }
    return false;
}

bool CKestraneApp::CanImportPict() const {
    // The component search needs the library open, which this flag vouches for.
    if (!m_bExporterAvailable) return false;
    QTComponentDescription looking{};
    looking.componentType = QTFourCC("grip");
    looking.componentSubType = QTFourCC("PICT");
    return m_quickTime.FindNextComponent(nullptr, &looking) != nullptr;
}

void CKestraneApp::OnFileNewDrawing() {
    if (m_pDrawingTemplate != nullptr) m_pDrawingTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CKestraneApp::OnFileNewSymbolLibrary() {
    if (m_pSymbolTemplate != nullptr) m_pSymbolTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CKestraneApp::OnUpdateFileNewSymbolLibrary(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pSymbolTemplate != nullptr); }

void CKestraneApp::OnFileCloseAll() {
    // SaveAllModified offers to save each changed document. Cancel in one of these questions makes
    // it return FALSE, and then no document is closed.
    if (SaveAllModified()) CloseAllDocuments(FALSE);
}

void CKestraneApp::OnUpdateFileCloseAll(CCmdUI* pCmdUI) { pCmdUI->Enable(AnyDocumentOpen()); }

void CKestraneApp::OnSetDefaults() {
    // With a drawing window active the command sets the defaults of new drawings from it;
    // otherwise the application's own defaults.
    CFrameWnd* pMain = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    // With no child window active, GetActiveFrame returns the main frame itself. That has no
    // drawing view, so the casts below end in null and the application's defaults are edited. An
    // active symbol library ends the same way.
    CFrameWnd* pFrame = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    auto* pView = pFrame != nullptr ? dynamic_cast<CKestraneView*>(pFrame->GetActiveView()) : nullptr;
    auto* pDoc = pView != nullptr ? dynamic_cast<CKestraneDoc*>(pView->GetDocument()) : nullptr;
    if (pDoc != nullptr) {
        RunDocumentDefaultsDialog(pDoc);
    } else {
        RunApplicationDefaultsDialog();
    }
}

CAboutDlg::DocumentFigures CKestraneApp::GetActiveDocumentFigures() const {
    // A drawing tells the shapes of its active layer (a group with its members) and those that
    // can be selected (the layer's own list); a symbol library the shapes composing its symbols
    // and the symbols.
    CAboutDlg::DocumentFigures figures;
    const CKestraneDoc* pDoc = GetActiveKestraneDoc();
    // pLayer stays in scope for the whole if chain, but is null in the second branch. When neither
    // branch applies, the figures keep their initial values.
    if (const CLayer* pLayer = pDoc != nullptr ? pDoc->GetActiveLayer() : nullptr) {
        figures.kind = CAboutDlg::DocumentFigures::kDrawing;
        figures.first = pLayer->GetShapeCount(TRUE);
        figures.second = pLayer->GetShapeCount(FALSE);
    } else if (const CSymbolLibraryDoc* pLibrary = GetActiveSymbolLibrary()) {
        figures.kind = CAboutDlg::DocumentFigures::kSymbolLibrary;
        figures.first = pLibrary->GetEntryCount(TRUE);
        figures.second = pLibrary->GetEntryCount(FALSE);
    }
    return figures;
}

void CKestraneApp::OnAppAbout() {
    CAboutDlg dlg(GetActiveDocumentFigures());
    dlg.DoModal();
}

CSymbolLibraryDoc* CKestraneApp::GetActiveSymbolLibrary() const {
    auto* pMain = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    CFrameWnd* pFrame = pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
    CDocument* pDoc = pFrame != nullptr ? pFrame->GetActiveDocument() : nullptr;
    return dynamic_cast<CSymbolLibraryDoc*>(pDoc);
}

void CKestraneApp::OnHelpManual() {
    CString message;
    // OpenOnlineManual fills in the message, which is shown as it stands when the manual did not
    // open.
    if (OpenOnlineManual(message) != ManualResult::kOpened) CPrompts::Current().ShowText(message.GetString(), MB_OK, 0);
}

// Goes through the documents of every template, symbol libraries included. The null sender means
// that no view is left out of the update.
void CKestraneApp::RefreshAllDocuments() {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION docPos = pTemplate->GetFirstDocPosition();
        while (docPos != nullptr) pTemplate->GetNextDoc(docPos)->UpdateAllViews(nullptr, 3, nullptr);
    }
}

// Unlike the two toggles below, this one publishes the new value without refreshing the documents.
void CKestraneApp::OnCrossCursor() {
    m_bCrossCursor = !m_bCrossCursor;
    PublishDisplayPreferences();
}

void CKestraneApp::OnUpdateCrossCursor(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bCrossCursor ? 1 : 0); }

void CKestraneApp::OnHideLineStyles() {
    m_bHideLineStyles = !m_bHideLineStyles;
    PublishDisplayPreferences();
    RefreshAllDocuments();
}

void CKestraneApp::OnUpdateHideLineStyles(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bHideLineStyles ? 1 : 0); }

void CKestraneApp::OnZoomLineWeights() {
    m_bZoomLineWeights = !m_bZoomLineWeights;
    // Published before the refresh, so that views repainting in answer to it find the new value.
    PublishDisplayPreferences();
    RefreshAllDocuments();
}

void CKestraneApp::OnUpdateZoomLineWeights(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bZoomLineWeights ? 1 : 0); }
