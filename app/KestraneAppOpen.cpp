// Opening files: every way of opening one (the Open dialog, the recent-file list, the command
// line, the shell's DDE "open", dropped files) ends in OpenDocumentFile, which opens the file once,
// lets its identity choose the template (a symbol library's or the drawings') and the reader, and
// gives the one message of a file that did not open. Also the Open dialog and the Save As dialog
// that drawings run.
#include "app/KestraneApp.h"
#include "platform/mfc/LoadText.h"

#include "app/FileDialogEx.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/formats/DrawingFileDispatch.h"
#include "platform/mfc/NamedFilePrompt.h"
#include "resources/resource.h"

#include <afxdlgs.h>
#include <afxres.h>

#include <string>

namespace {

void AppendFilter(std::string& filter, const CString& name, LPCSTR pattern) {
    filter += name.GetString();
    filter += '|';
    filter += pattern;
    filter += '|';
}

}  // namespace

CString CKestraneApp::GetOpenFilter() const {
    std::string filter;
    AppendFilter(filter, LoadText(IDS_FILTER_DRAWING), "*.k55; *.bvx");
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CString name;
        CString extension;
        if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty()) continue;
        if (!pTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty()) continue;
        AppendFilter(filter, name, (std::string("*") + extension.GetString()).c_str());
    }
    AppendFilter(filter, LoadText(IDS_FILTER_STATIONERY), "*.kst");
    AppendFilter(filter, LoadText(IDS_FILTER_TOLVANE), "*.kxt");
    AppendFilter(filter, LoadText(IDS_FILTER_BITMAP), "*.bmp");
    AppendFilter(filter, LoadText(AFX_IDS_ALLFILTER), "*.*");
    filter += '|';
    return CString(filter.c_str());
}

void CKestraneApp::OnFileOpen() {
    CFileDialog dlg(TRUE, "k55", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST,
                    GetOpenFilter().GetString());
    const CString title = LoadText(AFX_IDS_OPENFILE);
    dlg.m_ofn.lpstrTitle = title.GetString();
    dlg.m_ofn.nFilterIndex = 1;
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return;
    OpenDocumentFile(dlg.GetPathName().GetString());
}

bool CKestraneApp::RunSaveAsDialog(CString& path, int& type, LPCSTR filter, LPCSTR title) {
    CFileDialogEx dlg(FALSE, nullptr, path.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    dlg.m_ofn.nFilterIndex = static_cast<DWORD>(type);
    dlg.m_ofn.lpstrTitle = title;
    if (CPrompts::Current().RunFileDialog(dlg) != IDOK) return false;
    path = dlg.GetPathName();
    type = static_cast<int>(dlg.m_ofn.nFilterIndex);
    return true;
}

bool CKestraneApp::RemoveLinksOnOpen() { return m_bRemoveLinksOnOpen != 0; }

CDocument* CKestraneApp::OpenDocumentFile(LPCSTR lpszFileName) {
    if (lpszFileName == nullptr) return nullptr;
    // The name as the shell may quote it: from after a leading quote to the last quote.
    std::string name(lpszFileName);
    if (!name.empty() && name.front() == '"') name.erase(0, 1);
    if (name.size() >= MAX_PATH) name.resize(MAX_PATH - 1);
    const size_t quote = name.rfind('"');
    if (quote != std::string::npos) name.erase(quote);
    char path[MAX_PATH];
    AfxFullPath(path, name.c_str());

    // A missing or empty file holds no drawing: refused before any reader sees it.
    CFileStatus status;
    if (!CFile::GetStatus(path, status) || status.m_size == 0) {
        ShowFailedToOpen(path);
        return nullptr;
    }
    if (CDocument* pOpen = ActivateOpenDocument(path)) return pOpen;

    // The file is opened once: its bytes choose the reader, which reads it from here.
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        ShowFailedToOpen(path);
        return nullptr;
    }
    const DrawingFileIdentity identity = IdentifyDrawingFile(file);
    if (identity.kind == DrawingFileKind::kSymbolLibrary) {
        file.Close();
        return m_pSymbolTemplate != nullptr ? m_pSymbolTemplate->OpenDocumentFile(path, TRUE) : nullptr;
    }
    // The drawing made for the file took an untitled number; once it bears the file's name, or
    // was closed because the file did not open, the next new drawing takes that number.
    const int given = GetUntitledCount();
    CDocument* pDoc = OpenDrawing(path, file, identity);
    if (pDoc == nullptr || !pDoc->GetPathName().IsEmpty()) GiveBackUntitledNumber(given);
    return pDoc;
}

void CKestraneApp::ShowFailedToOpen(LPCSTR path) {
    CPrompts::Current().ShowText(NamedFilePrompt(path, LoadText(AFX_IDP_FAILED_TO_OPEN_DOC)).GetString(),
                                 MB_ICONEXCLAMATION, AFX_IDP_FAILED_TO_OPEN_DOC);
}

CDocument* CKestraneApp::ActivateOpenDocument(LPCSTR path) {
    CDocument* pOpen = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos != nullptr && pOpen == nullptr) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pDoc = nullptr;
        if (pTemplate->MatchDocType(path, pDoc) == CDocTemplate::yesAlreadyOpen) pOpen = pDoc;
    }
    if (pOpen == nullptr) return nullptr;
    POSITION viewPos = pOpen->GetFirstViewPosition();
    CView* pView = viewPos != nullptr ? pOpen->GetNextView(viewPos) : nullptr;
    if (CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr) {
        pFrame->ActivateFrame(-1);
        auto* pMain = dynamic_cast<CFrameWnd*>(m_pMainWnd);
        if (pMain != nullptr && pFrame != pMain) pMain->ActivateFrame(-1);
    }
    return pOpen;
}

CKestraneDoc* CKestraneApp::NewDrawingForFile() {
    if (m_pDrawingTemplate == nullptr) return nullptr;
    auto* pDoc = dynamic_cast<CKestraneDoc*>(m_pDrawingTemplate->CreateNewDocument());
    if (pDoc == nullptr) {
        CPrompts::Current().ShowMessage(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK, nullptr);
        return nullptr;
    }
    if (!pDoc->OnNewDocument()) {
        delete pDoc;
        return nullptr;
    }
    return pDoc;
}

CDocument* CKestraneApp::OpenDrawing(LPCSTR path, CFile& file, const DrawingFileIdentity& identity) {
    CKestraneDoc* pDoc = NewDrawingForFile();
    if (pDoc == nullptr) return nullptr;
    DrawingFileRead read;
    {
        CWaitCursor wait;
        read = ReadIdentifiedFile(*pDoc, file, identity);
    }
    file.Close();
    if (!read.outcome.IsRead()) {
        ReportRefusedRead(*pDoc, path, read);
        delete pDoc;
        return nullptr;
    }
    // Stationery and the forms the program does not write start an untitled drawing: saving it
    // asks for a name.
    if (!identity.startsUntitled) pDoc->SetPathName(path, TRUE);
    BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;  // the frame failing must not take the document with it
    CFrameWnd* pFrame = m_pDrawingTemplate->CreateNewFrame(pDoc, nullptr);
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        CPrompts::Current().ShowMessage(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK, nullptr);
        delete pDoc;
        return nullptr;
    }
    m_pDrawingTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
    if (read.firstView) ApplyToDrawingViews(*pDoc, *read.firstView);
    // The drawing is whole, its pictures narrower than they were: the user is told, as Import
    // Image tells of one it scaled.
    if (read.picturesScaled > 0) {
        CPrompts::Current().ShowMessage(IDS_PICTURES_SCALED_DOWN, MB_OK | MB_ICONINFORMATION, path);
    }
    return pDoc;
}
