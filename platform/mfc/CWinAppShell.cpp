// Shell integration of the application: command-line parsing and execution, file-type
// registration and the DDE commands the shell sends to a running program.
#include <afxwin.h>

#include "CCommandLineInfo.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <string>
#include <vector>

// Turns the command line into a request, carries it out, and registers the file types through
// which the shell sends such requests. Arguments pass through ParseParam into the CCommandLineInfo
// that ProcessShellCommand then acts on; ParseParam also learns whether each was a switch and
// whether it is the last. EnableShellOpen must run before RegisterShellFileTypes, because its atom
// decides whether the DDE form of the verbs is written, and the templates must already be in
// m_templateList. The DDE strings registered there come back through OnDDECommand, and m_pCmdInfo
// exposes the current request while a document prints.
void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo) {
    std::vector<CString> args;
    AfxSplitCommandLine(m_lpCmdLine, args);
    for (size_t i = 0; i < args.size(); ++i) {
        const char* pszParam = args[i].GetString();
        BOOL bFlag = FALSE;
        if (pszParam[0] == '-' || pszParam[0] == '/') {
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, i + 1 == args.size());
    }
}

namespace {
// Prints one open document through its first view's frame, as the shell's print verbs ask.
void PrintDocument(CWinApp* pApp, CDocument* pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos ? pDoc->GetNextView(pos) : nullptr;
    // A document without a view falls back to the main window.
    CWnd* pTarget = pView ? static_cast<CWnd*>(pView->GetParentFrame()) : pApp->m_pMainWnd;
    // SendMessage returns only after the command has been handled. Both callers rely on this: they
    // clear m_pCmdInfo right afterwards, and OnDDECommand also closes the document. A posted
    // message would arrive too late.
    if (pTarget != nullptr && pTarget->m_hWnd != nullptr) pTarget->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
}
}  // namespace

// A FALSE result means the program should not go on to its message loop, either because the
// request failed or because it was complete in itself, as with printing and registration.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo) {
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
        // The command is routed first, so a handler in a message map can take the place of the
        // default OnFileNew, which runs only if nothing handled it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr)) OnFileNew();
        if (m_pMainWnd == nullptr) bResult = FALSE;
        break;
    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName.GetString()) == nullptr) bResult = FALSE;
        break;
    case CCommandLineInfo::FilePrintTo:
    case CCommandLineInfo::FilePrint: {
        // Hidden before the document is opened, so that windows shown with m_nCmdShow do not
        // appear for a print job.
        m_nCmdShow = SW_HIDE;
        CDocument* pDoc = OpenDocumentFile(rCmdInfo.m_strFileName.GetString());
        if (pDoc != nullptr) {
            m_pCmdInfo = &rCmdInfo;
            PrintDocument(this, pDoc);
            m_pCmdInfo = nullptr;
        }
        bResult = FALSE;  // the program ends once the document is printed
        break;
    }
    case CCommandLineInfo::FileDDE:
        // Stay hidden until the shell's DDE command says what to show.
        m_nCmdShowSaved = m_nCmdShow;
        // The original value has to be saved before this overwrites it; OnDDECommand uses the
        // saved one when an open command reveals the main window.
        m_nCmdShow = SW_HIDE;
        break;
    case CCommandLineInfo::AppRegister:
        RegisterShellFileTypes(TRUE);
        bResult = FALSE;
        break;
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        bResult = FALSE;
        break;
    case CCommandLineInfo::FileNothing:
        break;
    }
    return bResult;
}

void CWinApp::EnableShellOpen() {
    // Adding a global atom again would raise its reference count, so repeated calls do nothing.
    // m_pszExeName must be set by now, as it becomes the DDE application name.
    if (m_atomApp != 0 || m_atomSystemTopic != 0) return;
    m_atomApp = ::GlobalAddAtomA(m_pszExeName);
    m_atomSystemTopic = ::GlobalAddAtomA("system");
}

namespace {
BOOL SetRegKey(LPCSTR lpszKey, LPCSTR lpszValue) {
    // RegSetValue sets the key's default value and creates missing keys along the path, so callers
    // can write id\shell\open\command directly. Its length excludes the terminator.
    return ::RegSetValueA(HKEY_CLASSES_ROOT, lpszKey, REG_SZ, lpszValue, static_cast<DWORD>(lstrlenA(lpszValue))) ==
           ERROR_SUCCESS;
}
}  // namespace

void CWinApp::RegisterShellFileTypes(BOOL) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(AfxGetInstanceHandle(), path, MAX_PATH);
    int iconIndex = 1;
    for (CDocTemplate* pTemplate : m_templateList) {
        CString fileTypeId;
        CString fileTypeName;
        CString filterExt;
        // A template without a type id has no key to register under and is skipped; a missing type
        // name is replaced by the id.
        if (!pTemplate->GetDocString(fileTypeId, CDocTemplate::regFileTypeId) || fileTypeId.IsEmpty()) continue;
        if (!pTemplate->GetDocString(fileTypeName, CDocTemplate::regFileTypeName)) fileTypeName = fileTypeId;
        std::string id(fileTypeId.GetString());
        std::string exe(path);
        if (!SetRegKey(id.c_str(), fileTypeName.GetString())) continue;
        // The index advances only for templates that get this far: the first registered one gets
        // ",1" and the next ",2". Icon indexes count from 0, so the executable's first icon is not
        // assigned to a type.
        SetRegKey((id + "\\DefaultIcon").c_str(), (exe + "," + std::to_string(iconIndex++)).c_str());
        std::string open = exe;
        if (m_atomApp != 0) {
            SetRegKey((id + "\\shell\\open\\ddeexec").c_str(), "[open(\"%1\")]");
            SetRegKey((id + "\\shell\\open\\ddeexec\\Application").c_str(), m_pszExeName);
            SetRegKey((id + "\\shell\\print\\ddeexec").c_str(), "[print(\"%1\")]");
            SetRegKey((id + "\\shell\\print\\ddeexec\\Application").c_str(), m_pszExeName);
            SetRegKey((id + "\\shell\\printto\\ddeexec").c_str(), "[printto(\"%1\",\"%2\",\"%3\",\"%4\")]");
            SetRegKey((id + "\\shell\\printto\\ddeexec\\Application").c_str(), m_pszExeName);
            // With DDE the command line carries no file name. All three verbs start the program
            // with /dde, and the file arrives afterwards in the ddeexec string.
            open += " /dde";
            SetRegKey((id + "\\shell\\open\\command").c_str(), open.c_str());
            SetRegKey((id + "\\shell\\print\\command").c_str(), open.c_str());
            SetRegKey((id + "\\shell\\printto\\command").c_str(), open.c_str());
        } else {
            SetRegKey((id + "\\shell\\open\\command").c_str(), (exe + " \"%1\"").c_str());
            SetRegKey((id + "\\shell\\print\\command").c_str(), (exe + " /p \"%1\"").c_str());
            SetRegKey((id + "\\shell\\printto\\command").c_str(), (exe + " /pt \"%1\" \"%2\" \"%3\" \"%4\"").c_str());
        }
        if (pTemplate->GetDocString(filterExt, CDocTemplate::filterExt) && !filterExt.IsEmpty()) {
            char current[520] = {};
            LONG size = sizeof(current);
            // The extension is claimed only if it has no owner or is already ours. If .abc belongs
            // to another type id, that association is left alone.
            if (::RegQueryValueA(HKEY_CLASSES_ROOT, filterExt.GetString(), current, &size) != ERROR_SUCCESS ||
                current[0] == '\0' || id == current) {
                SetRegKey(filterExt.GetString(), id.c_str());
            }
        }
    }
}

void CWinApp::UnregisterShellFileTypes() {
    for (CDocTemplate* pTemplate : m_templateList) {
        CString fileTypeId;
        // An empty id would name HKEY_CLASSES_ROOT itself, so this test keeps the recursive delete
        // below confined to the type's own key.
        if (!pTemplate->GetDocString(fileTypeId, CDocTemplate::regFileTypeId) || fileTypeId.IsEmpty()) continue;
        ::RegDeleteTreeA(HKEY_CLASSES_ROOT, fileTypeId.GetString());
    }
}

namespace {
// The quoted arguments of "[verb("a","b",...)]".
bool ParseDdeCommand(const std::string& command, std::string& verb, std::vector<std::string>& args) {
    size_t open = command.find('[');
    size_t paren = command.find('(', open == std::string::npos ? 0 : open);
    // Searching from the end lets a file name contain parentheses. In [open("a.txt")] the
    // positions are open 0, paren 5 and close 13, giving the verb "open" and the argument "a.txt".
    size_t close = command.rfind(')');
    if (open == std::string::npos || paren == std::string::npos || close == std::string::npos || close < paren) {
        return false;
    }
    verb = command.substr(open + 1, paren - open - 1);
    args.clear();
    size_t i = paren + 1;
    while (i < close) {
        while (i < close && (command[i] == ' ' || command[i] == ',')) ++i;
        if (i >= close) break;
        std::string arg;
        // Quotes protect spaces and commas within a name. An empty pair still yields an empty
        // argument, so the printer, driver and port after it keep their positions.
        if (command[i] == '"') {
            size_t end = command.find('"', i + 1);
            if (end == std::string::npos || end > close) return false;
            arg = command.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            // An unquoted argument runs to the next comma or the closing parenthesis, keeping any
            // trailing spaces.
            size_t end = command.find(',', i);
            if (end == std::string::npos || end > close) end = close;
            arg = command.substr(i, end - i);
            i = end;
        }
        args.push_back(arg);
    }
    return true;
}
}  // namespace

BOOL CWinApp::OnDDECommand(LPSTR lpszCommand) {
    std::string verb;
    std::vector<std::string> args;
    // Each supported verb needs a file name as its first argument, so an empty list is refused
    // like malformed text.
    if (lpszCommand == nullptr || !ParseDdeCommand(lpszCommand, verb, args) || args.empty()) return FALSE;
    if (lstrcmpiA(verb.c_str(), "open") == 0) {
        // Only a hidden window is shown, so one already on screen keeps its present size and
        // state.
        if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr && !m_pMainWnd->IsWindowVisible()) {
            m_pMainWnd->ShowWindow(m_nCmdShowSaved);
            m_pMainWnd->UpdateWindow();
        }
        OpenDocumentFile(args[0].c_str());
        // TRUE says the command was recognised, even if the document could not be opened; the
        // print branch does the same.
        return TRUE;
    }
    if (lstrcmpiA(verb.c_str(), "print") == 0 || lstrcmpiA(verb.c_str(), "printto") == 0) {
        CCommandLineInfo info;
        info.m_nShellCommand = lstrcmpiA(verb.c_str(), "print") == 0 ? CCommandLineInfo::FilePrint
                                                                     : CCommandLineInfo::FilePrintTo;
        info.m_strFileName = args[0].c_str();
        if (args.size() > 1) info.m_strPrinterName = args[1].c_str();
        if (args.size() > 2) info.m_strDriverName = args[2].c_str();
        if (args.size() > 3) info.m_strPortName = args[3].c_str();
        CDocument* pDoc = OpenDocumentFile(info.m_strFileName.GetString());
        if (pDoc == nullptr) return TRUE;
        // info lives on this stack frame, so the pointer must be cleared before returning.
        m_pCmdInfo = &info;
        PrintDocument(this, pDoc);
        m_pCmdInfo = nullptr;
        pDoc->OnCloseDocument();
        // Started for the shell only: nothing else to do once printed.
        if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != nullptr && !m_pMainWnd->IsWindowVisible()) {
            // Posted rather than sent, so this handler can return before the main window begins to
            // close.
            m_pMainWnd->PostMessage(WM_CLOSE);
        }
        return TRUE;
    }
    return FALSE;
}
