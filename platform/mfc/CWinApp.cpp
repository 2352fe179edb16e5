/*
 * Sets up the application object and serves the program from it: start-up and exit, message boxes,
 * document templates, recent files and the current printer. The constructor publishes the object
 * in the module state, which is how AfxGetApp, AfxWinMain and AfxMessageBox find it, so it must
 * exist before AfxWinMain runs. File names from the open dialog and the recent list both end in
 * OpenDocumentFile, which asks the templates in m_templateList for the best match. The printer
 * functions share the handles m_hDevNames and m_hDevMode, which are filled on first need and
 * replaced through SelectPrinter.
 */
#include <afxwin.h>

#include "AfxResourceLanguage.h"
#include "CCommandLineInfo.h"
#include "CCommonDialog.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CRecentFileList.h"
#include "CView.h"
#include "CWinApp.h"
#include "NamedFilePrompt.h"

#include <commdlg.h>

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CWinApp::OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CWinApp::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

namespace {
// The constructor stores this function's address in the module state, so message boxes raised
// through that pointer also end in DoMessageBox.
int RouteMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) { return AfxMessageBox(lpszText, nType, nIDHelp); }

// A missing string gives an empty result, not an error; callers test for that and fall back, as
// the constructor does for the application name.
std::string LoadResourceString(UINT nID) {
    CString s;
    if (!s.LoadString(nID)) return std::string();
    return std::string(s.GetString());
}
}  // namespace

CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

CWnd* AfxGetMainWnd() {
    CWinThread* pThread = AfxGetThread();
    return pThread ? pThread->GetMainWnd() : nullptr;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // From here on AfxGetApp returns this object, even though the rest of the constructor has not
    // run yet.
    state->m_pCurrentWinApp = this;
    state->m_pfnMessageBox = &RouteMessageBox;
    m_hInstance = AfxGetInstanceHandle();
    // The language has to be chosen before the application title is loaded from the resources
    // below.
    AfxSetResourceLanguage(AfxChooseResourceLanguage());
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(m_hInstance, path, MAX_PATH);
    std::string exe(path);
    // Reduces the module path to its bare name: "C:\Tools\Draw.exe" becomes "Draw.exe" and then
    // "Draw". The profile name made from it below is "Draw.INI".
    size_t slash = exe.find_last_of("\\/");
    if (slash != std::string::npos) exe = exe.substr(slash + 1);
    size_t dot = exe.find('.');
    if (dot != std::string::npos) exe = exe.substr(0, dot);
    m_strExeName = exe;
    m_pszExeName = m_strExeName.c_str();
    if (lpszAppName != nullptr) {
        m_strAppName = lpszAppName;
    } else {
        m_strAppName = LoadResourceString(AFX_IDS_APP_TITLE);
        if (m_strAppName.empty()) m_strAppName = m_strExeName;
    }
    // This pointer, like m_pszExeName and m_pszProfileName, refers to the buffer of a string
    // member. Changing that string later would leave the pointer dangling, and the module state
    // holds a copy of this one.
    m_pszAppName = m_strAppName.c_str();
    state->m_lpszCurrentAppName = m_pszAppName;
    m_strProfileIni = m_strExeName + ".INI";
    m_pszProfileName = m_strProfileIni.c_str();
}

CWinApp::~CWinApp() {
    // The application owns the templates handed to AddDocTemplate, so they must come from new and
    // be added once.
    for (CDocTemplate* pTemplate : m_templateList) delete pTemplate;
    m_templateList.clear();
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (m_hDevMode != nullptr) ::GlobalFree(m_hDevMode);
    if (m_hDevNames != nullptr) ::GlobalFree(m_hDevNames);
    if (m_atomApp != 0) ::GlobalDeleteAtom(m_atomApp);
    if (m_atomSystemTopic != 0) ::GlobalDeleteAtom(m_atomSystemTopic);
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The module state is cleared only if it still names this object; a later application object
    // that registered itself keeps its entries.
    if (state->m_pCurrentWinApp == this) {
        state->m_pCurrentWinApp = nullptr;
        state->m_pfnMessageBox = nullptr;
        state->m_lpszCurrentAppName = nullptr;
    }
}

BOOL CWinApp::InitApplication() { return TRUE; }

int CWinApp::Run() { return CWinThread::Run(); }

BOOL CWinApp::OnIdle(LONG lCount) {
    BOOL bMore = CWinThread::OnIdle(lCount);
    if (lCount <= 0) {
        // Open documents get their idle time with the first pass.
        for (CDocTemplate* pTemplate : m_templateList) {
            // GetNextDoc moves pos on before the document's OnIdle runs. The documents have no say
            // in the result: whether more idle time is wanted is decided by the thread class
            // alone.
            POSITION pos = pTemplate->GetFirstDocPosition();
            while (pos != nullptr) pTemplate->GetNextDoc(pos)->OnIdle();
        }
    }
    return bMore;
}

int CWinApp::ExitInstance() {
    // The settings are saved before the base class ends the thread. AfxWinMain also comes through
    // here when InitInstance refuses, so they are saved then too.
    SaveStdProfileSettings();
    return CWinThread::ExitInstance();
}

// Runs the start-up sequence: fields from the command line first, since InitInstance may read
// them, then InitApplication, InitInstance and the message loop. Without an application object, or
// when InitApplication fails, the exit code is -1.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nCmdShow) {
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr) return -1;
    pApp->m_hInstance = hInstance;
    pApp->m_hPrevInstance = hPrevInstance;
    pApp->m_lpCmdLine = lpCmdLine;
    pApp->m_nCmdShow = nCmdShow;
    int nReturnCode = -1;
    if (!pApp->InitApplication()) return nReturnCode;
    if (!pApp->InitInstance()) {
        // A refused start may already have made its main window; it is destroyed here because Run,
        // and with it the normal way of closing, is never reached.
        if (pApp->m_pMainWnd != nullptr && pApp->m_pMainWnd->m_hWnd != nullptr) pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}

// --- messages -----------------------------------------------------------------------------------

namespace {

// The window a message box of the program is modal to: the active window of the thread (the main
// window's last active one while the program is inactive), a floating palette's owner in place of
// the palette, a disabled window's enabled modal window in its place; null when there is none.
HWND MessageBoxOwner() {
    // The window the user works in: the thread's active window; while the program is inactive,
    // the window of the main window's that was active last.
    HWND hWnd = ::GetActiveWindow();
    if (hWnd == nullptr) {
        CWnd* pMain = AfxGetMainWnd();
        if (pMain == nullptr || pMain->m_hWnd == nullptr) return nullptr;
        hWnd = ::GetLastActivePopup(pMain->m_hWnd);
    }
    if (hWnd == nullptr) return nullptr;
    hWnd = ::GetAncestor(hWnd, GA_ROOT);
    // A floating palette serves the window that owns it: the box is modal to that one. Owned by
    // the palette, it would leave the drawing behind it live, and a window system may not let a
    // tool window's box take the focus.
    for (HWND hOwner = ::GetWindow(hWnd, GW_OWNER);
         hOwner != nullptr && (::GetWindowLongA(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) != 0;
         hOwner = ::GetWindow(hWnd, GW_OWNER)) {
        // The step repeats, so a palette owned by another palette still leads to the first
        // ordinary window. A tool window without an owner is kept as it is.
        hWnd = hOwner;
    }
    // A window disabled by a modal window of its own hands the box to that one.
    if (!::IsWindowEnabled(hWnd)) {
        // GetLastActivePopup returns the window itself when it has no popup; that one is disabled,
        // so the result is then null and the box has no owner.
        const HWND hPopup = ::GetLastActivePopup(hWnd);
        hWnd = hPopup != nullptr && ::IsWindowEnabled(hPopup) ? hPopup : nullptr;
    }
    return hWnd;
}

// A box shown before any window of the program's is on screen (a refusal at start-up) is activated
// before the display gives the program the foreground, and is drawn with an inactive caption;
// the foreground arriving later changes no active window, so nothing redraws it. Checked on a
// timer while the box is up: once the box is the foreground window, its caption is drawn active.
void CALLBACK DrawForegroundCaption(HWND, UINT, UINT_PTR nIDEvent, DWORD) {
    const HWND hActive = ::GetActiveWindow();
    // Until the active window is also the foreground one, the timer is left running and the test
    // is made again at the next tick.
    if (hActive == nullptr || hActive != ::GetForegroundWindow()) return;
    ::KillTimer(nullptr, nIDEvent);
    ::SendMessageA(hActive, WM_NCACTIVATE, TRUE, 0);
}

}  // namespace

// Picks the owner window and, where the caller named no icon, one that suits the buttons: MB_OK
// and MB_OKCANCEL get the exclamation mark, MB_YESNO and MB_YESNOCANCEL the question mark, and
// other sets such as MB_RETRYCANCEL none. An icon given by the caller is kept.
int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT) {
    const HWND hWndOwner = MessageBoxOwner();
    if ((nType & MB_ICONMASK) == 0) {
        UINT buttons = nType & MB_TYPEMASK;
        nType |= (buttons == MB_OK || buttons == MB_OKCANCEL) ? MB_ICONEXCLAMATION
                 : (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MB_ICONQUESTION : 0;
    }
    const bool first = hWndOwner == nullptr || !::IsWindowVisible(hWndOwner);
    // The timer belongs to no window, so the id returned by SetTimer is the only handle to it. Its
    // callback runs from the message loop inside MessageBoxA, every 50 ms.
    const UINT_PTR timer = first ? ::SetTimer(nullptr, 0, 50, &DrawForegroundCaption) : 0;
    const int answer = ::MessageBoxA(hWndOwner, lpszPrompt, m_pszAppName, nType);
    // A box answered before it reached the foreground leaves the timer running, so it is stopped
    // here as well as in the callback.
    if (timer != 0) ::KillTimer(nullptr, timer);
    return answer;
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    CWinApp* pApp = AfxGetApp();
    if (pApp != nullptr) return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return ::MessageBoxA(nullptr, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString prompt;
    prompt.LoadString(nIDPrompt);
    // The value -1 stands for "no help id given"; the prompt's own id then serves as the help id.
    if (nIDHelp == static_cast<UINT>(-1)) nIDHelp = nIDPrompt;
    return AfxMessageBox(prompt.GetString(), nType, nIDHelp);
}

// Replaces %1 to %9 by the strings in rglpsz: with "a" and "b", "%1 of %2" gives "a of b". A
// placeholder beyond nString, or one whose string is null, vanishes from the text. A percent sign
// followed by anything else is copied unchanged.
void AfxFormatStrings(CString& rString, LPCSTR lpszFormat, LPCSTR const* rglpsz, int nString) {
    std::string out;
    for (LPCSTR p = lpszFormat; *p != '\0'; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            int i = p[1] - '1';
            if (i < nString && rglpsz[i] != nullptr) out += rglpsz[i];
            // Skips the digit; the loop's own step skips only the percent sign.
            ++p;
        } else {
            out += *p;
        }
    }
    rString = out.c_str();
}

void AfxFormatString1(CString& rString, UINT nIDS, LPCSTR lpsz1) {
    CString format;
    format.LoadString(nIDS);
    AfxFormatStrings(rString, format.GetString(), &lpsz1, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCSTR lpsz1, LPCSTR lpsz2) {
    CString format;
    format.LoadString(nIDS);
    LPCSTR args[2] = {lpsz1, lpsz2};
    AfxFormatStrings(rString, format.GetString(), args, 2);
}

// Makes a full path and, where the file exists, replaces short 8.3 names by long ones. lpszPathOut
// must have room for MAX_PATH characters. If no full path can be made, it receives the input, cut
// to fit, and the result is FALSE.
BOOL AfxFullPath(LPSTR lpszPathOut, LPCSTR lpszFileIn) {
    char full[MAX_PATH];
    LPSTR filePart = nullptr;
    DWORD n = ::GetFullPathNameA(lpszFileIn, MAX_PATH, full, &filePart);
    // A result of MAX_PATH or more is the size that would have been needed, and the buffer then
    // holds no usable path.
    if (n == 0 || n >= MAX_PATH) {
        lstrcpynA(lpszPathOut, lpszFileIn, MAX_PATH);
        return FALSE;
    }
    char longPath[MAX_PATH];
    DWORD m = ::GetLongPathNameA(full, longPath, MAX_PATH);
    lstrcpynA(lpszPathOut, (m != 0 && m < MAX_PATH) ? longPath : full, MAX_PATH);
    return TRUE;
}

// Both names are made full first, so a relative and an absolute name of one file compare equal;
// letter case is ignored. A name that cannot be resolved is compared as given.
BOOL AfxComparePath(LPCSTR lpszPath1, LPCSTR lpszPath2) {
    char a[MAX_PATH];
    char b[MAX_PATH];
    AfxFullPath(a, lpszPath1);
    AfxFullPath(b, lpszPath2);
    return lstrcmpiA(a, b) == 0;
}

UINT AfxGetFileTitle(LPCSTR lpszPathName, LPSTR lpszTitle, UINT nMax) {
    LPCSTR name = lpszPathName;
    for (LPCSTR p = lpszPathName; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/' || *p == ':') name = p + 1;
    }
    // Without a buffer the result is the size needed, with the terminating null:
    // "C:\docs\plan.txt" has the title "plan.txt" and gives 9. With a buffer the title is cut to
    // nMax - 1 characters and the result is 0.
    if (lpszTitle == nullptr) return static_cast<UINT>(lstrlenA(name) + 1);
    lstrcpynA(lpszTitle, name, static_cast<int>(nMax));
    return 0;
}

// --- documents ----------------------------------------------------------------------------------

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    pTemplate->LoadTemplate();
    m_templateList.push_back(pTemplate);
}

// A position is the template's index plus one, cast to a pointer, so that null can mean the end.
// With three templates the positions run 1, 2, 3 and then null.
POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_templateList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // pos must not be null here: the subtraction would turn it into an index far outside the list.
    // Adding a template keeps positions valid, since they are indexes and not addresses.
    size_t i = static_cast<size_t>(reinterpret_cast<INT_PTR>(pos)) - 1;
    CDocTemplate* pTemplate = m_templateList[i];
    pos = (i + 1 < m_templateList.size()) ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 2)) : nullptr;
    return pTemplate;
}

int CWinApp::GetOpenDocumentCount() {
    int count = 0;
    for (CDocTemplate* pTemplate : m_templateList) {
        POSITION pos = pTemplate->GetFirstDocPosition();
        while (pos != nullptr) {
            // Called only to move pos on; the document it returns is not needed for counting.
            pTemplate->GetNextDoc(pos);
            ++count;
        }
    }
    return count;
}

// Opens a file, or brings its window to the front when a template reports it as already open.
// Returns null for an empty name or when no template accepts the file.
CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (lpszFileName == nullptr || *lpszFileName == '\0') return nullptr;
    std::string name(lpszFileName);
    // Strips the quotes of a command-line argument: the opening one goes, and everything from the
    // last one on is cut, so "C:\my plan.txt" in quotes gives the bare path.
    if (!name.empty() && name.front() == '"') name.erase(0, 1);
    size_t quote = name.rfind('"');
    if (quote != std::string::npos) name.erase(quote);
    char szPath[MAX_PATH];
    AfxFullPath(szPath, name.c_str());

    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (CDocTemplate* pTemplate : m_templateList) {
        CDocument* pDoc = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(szPath, pDoc);
        // Only a better match replaces the present one, so among equal matches the template added
        // first wins.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
            pOpenDocument = (match == CDocTemplate::yesAlreadyOpen) ? pDoc : nullptr;
        }
        if (match == CDocTemplate::yesAlreadyOpen) break;
    }
    if (pOpenDocument != nullptr) {
        POSITION pos = pOpenDocument->GetFirstViewPosition();
        if (pos != nullptr) {
            CView* pView = pOpenDocument->GetNextView(pos);
            if (CFrameWnd* pFrame = pView->GetParentFrame()) {
                pFrame->ActivateFrame();
                // The cast is unchecked, so the main window has to be a CFrameWnd. It is activated
                // in addition when the document sits in another frame.
                CFrameWnd* pAppFrame = static_cast<CFrameWnd*>(m_pMainWnd);
                if (pAppFrame != nullptr && pFrame != pAppFrame) pAppFrame->ActivateFrame();
            }
        }
        return pOpenDocument;
    }
    if (pBestTemplate == nullptr) {
        // Named as a file that does not read is: the user may have asked for several at once.
        CString prompt;
        prompt.LoadString(AFX_IDP_FAILED_TO_OPEN_DOC);
        AfxMessageBox(NamedFilePrompt(szPath, prompt).GetString(), MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(szPath);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (m_pRecentFileList != nullptr) m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::SaveAllModified() {
    for (CDocTemplate* pTemplate : m_templateList) {
        // The first refusal ends the round, and later templates are not asked. Files saved before
        // it stay saved.
        if (!pTemplate->SaveAllModified()) return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    for (CDocTemplate* pTemplate : m_templateList) pTemplate->CloseAllDocuments(bEndSession);
}

namespace {
// "name\0*.ext\0" for a template that names a filter; the extension is remembered as the
// default for a new name.
void AppendFilter(std::string& filter, CDocTemplate* pTemplate, std::string* pDefaultExt) {
    CString filterName;
    CString filterExt;
    if (!pTemplate->GetDocString(filterName, CDocTemplate::filterName) || filterName.IsEmpty()) return;
    if (!pTemplate->GetDocString(filterExt, CDocTemplate::filterExt) || filterExt.IsEmpty()) return;
    std::string ext(filterExt.GetString());
    // The first extension found becomes the default, without its dot: ".txt" is remembered as
    // "txt", while the pattern added below is "*.txt".
    if (pDefaultExt != nullptr && pDefaultExt->empty()) *pDefaultExt = ext.substr(ext[0] == '.' ? 1 : 0);
    filter += filterName.GetString();
    filter += '\0';
    filter += '*';
    filter += ext;
    filter += '\0';
}
}  // namespace

// Runs the open or save dialog with one template's filter, or with those of the whole list when
// pTemplate is null. fileName supplies the suggested name and is changed only when the user
// confirms.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    std::string filter;
    std::string defaultExt;
    if (pTemplate != nullptr) {
        AppendFilter(filter, pTemplate, &defaultExt);
    } else {
        for (CDocTemplate* t : m_templateList) AppendFilter(filter, t, &defaultExt);
    }
    filter += LoadResourceString(AFX_IDS_ALLFILTER);
    filter += '\0';
    filter += "*.*";
    filter += '\0';
    // The dialog reads pairs of strings until it meets an empty one, so the list needs this extra
    // null. The nulls are appended as characters because a string literal would end at the first.
    filter += '\0';
    std::string title = LoadResourceString(nIDSTitle);
    char buffer[MAX_PATH] = {};
    lstrcpynA(buffer, fileName.GetString(), MAX_PATH);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.lpstrDefExt = defaultExt.empty() ? nullptr : defaultExt.c_str();
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING | OFN_ENABLEHOOK;
    ofn.lpfnHook = &CFileDialog::CentringHookProc;
    BOOL ok = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    // The dialog works on a local buffer, so cancelling leaves the caller's name untouched.
    if (ok) fileName = buffer;
    return ok;
}

void CWinApp::OnFileNew() {
    if (m_templateList.empty()) return;
    // The template added first supplies new documents; a null name asks it for an empty one.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr)) return;
    OpenDocumentFile(newName.GetString());
}

void CWinApp::OnAppExit() {
    // Exit goes through WM_CLOSE, so the main window handles it just as it does its own close
    // button.
    if (m_pMainWnd != nullptr) m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (m_pRecentFileList == nullptr) return FALSE;
    // The commands are numbered in list order, so ID_FILE_MRU_FILE1 + 2 gives index 2, the third
    // entry.
    int nIndex = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize()) return FALSE;
    CString path = (*m_pRecentFileList)[nIndex];
    if (path.IsEmpty()) return FALSE;
    // An entry that cannot be opened is dropped from the list. TRUE is returned all the same,
    // since the command has been handled.
    if (OpenDocumentFile(path.GetString()) == nullptr) m_pRecentFileList->Remove(nIndex);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (m_pRecentFileList == nullptr) {
        pCmdUI->Enable(FALSE);
    } else {
        m_pRecentFileList->UpdateMenu(pCmdUI);
    }
}

// --- printer ------------------------------------------------------------------------------------

void CWinApp::UpdatePrinterSelection(BOOL bForceDefaults) {
    if (m_hDevNames != nullptr && !bForceDefaults) return;
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    // PD_RETURNDEFAULT fetches the default printer without showing a dialog; it requires both
    // handles to be null on entry, which the zeroed structure provides.
    pd.Flags = PD_RETURNDEFAULT;
    if (::PrintDlgA(&pd)) SelectPrinter(pd.hDevNames, pd.hDevMode);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
    UpdatePrinterSelection(m_hDevNames == nullptr);
    if (m_hDevNames == nullptr) return FALSE;
    // The structure receives the application's own handles, not copies, and the application goes
    // on holding them.
    pPrintDlg->hDevNames = m_hDevNames;
    pPrintDlg->hDevMode = m_hDevMode;
    return TRUE;
}

void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld) {
    if (bFreeOld) {
        // A dialog may hand back the very handle it was given. That one is stored again below, so
        // freeing it here would leave the member pointing to released memory.
        if (m_hDevNames != nullptr && m_hDevNames != hDevNames) ::GlobalFree(m_hDevNames);
        if (m_hDevMode != nullptr && m_hDevMode != hDevMode) ::GlobalFree(m_hDevMode);
    }
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    UpdatePrinterSelection(FALSE);
    if (m_hDevNames == nullptr) return FALSE;
    const DEVNAMES* names = static_cast<const DEVNAMES*>(::GlobalLock(m_hDevNames));
    if (names == nullptr) return FALSE;
    const char* base = reinterpret_cast<const char*>(names);
    const DEVMODEA* mode = m_hDevMode ? static_cast<const DEVMODEA*>(::GlobalLock(m_hDevMode)) : nullptr;
    // DEVNAMES holds offsets from its own start to the driver, device and port names, so the block
    // must stay locked until the DC exists. A null mode gives the driver's default settings.
    HDC hDC = ::CreateDCA(base + names->wDriverOffset, base + names->wDeviceOffset, base + names->wOutputOffset, mode);
    if (mode != nullptr) ::GlobalUnlock(m_hDevMode);
    ::GlobalUnlock(m_hDevNames);
    if (hDC == nullptr) return FALSE;
    // The CDC takes over the handle, so dc must not hold one already. On the failing paths above
    // it is left unchanged.
    dc.Attach(hDC);
    return TRUE;
}

void CWinApp::OnFilePrintSetup() {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    pd.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    pd.Flags = PD_PRINTSETUP;
    UpdatePrinterSelection(FALSE);
    // Passing the current handles makes the dialog open on the printer now in use. If it is
    // cancelled, the selection is not replaced.
    pd.hDevMode = m_hDevMode;
    pd.hDevNames = m_hDevNames;
    if (::PrintDlgA(&pd)) SelectPrinter(pd.hDevNames, pd.hDevMode);
}
