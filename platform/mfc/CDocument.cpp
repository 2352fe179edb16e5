/*
 * Implements a document's ties to its views, its file and its closing. Each change to the view
 * list passes through OnChangedViewList, which renumbers the frames or, when the last view leaves
 * an auto-delete document, closes it. Loading fills the document directly from the file, while
 * saving writes a new file beside the target and swaps it in only when it is complete. Menu
 * commands lead through SaveModified, DoFileSave and DoSave to OnSaveDocument, and a FALSE from
 * any of these stops a pending close. OnCloseDocument can delete the object, so callers must not
 * touch the document afterwards.
 */
#include <afxwin.h>

#include "CCmdUI.h"
#include "CDocTemplate.h"
#include "CDocument.h"
#include "CFrameWnd.h"
#include "SaveLoadPrompt.h"
#include "CView.h"
#include "CWinApp.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::~CDocument() {
    // Views left over (a document deleted while shown) must not point back at it.
    for (CView* pView : m_viewList) pView->m_pDocument = nullptr;
    m_viewList.clear();
    // The template keeps a list of its open documents, which must not hold a deleted one.
    if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

// The stored path is always the full one, so a relative name does not depend on the current folder
// later. The title is taken from it, and setting that refreshes the frame captions.
void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    char full[MAX_PATH];
    AfxFullPath(full, lpszPathName);
    m_strPathName = full;
    char title[MAX_PATH];
    AfxGetFileTitle(full, title, MAX_PATH);
    SetTitle(title);
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(m_strPathName.GetString());
    }
}

void CDocument::AddView(CView* pView) {
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

// A view that is not in the list is ignored. Taking off the last view can delete this document
// through OnChangedViewList, so that call comes last.
void CDocument::RemoveView(CView* pView) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

// A position is the view's index plus 1, since a null position has to mean the end.
POSITION CDocument::GetFirstViewPosition() const {
    return m_viewList.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
    // With two views the positions run 1, 2, null. A null position wraps around to a huge index
    // here and is caught by the range check, which returns null.
    size_t i = static_cast<size_t>(reinterpret_cast<INT_PTR>(rPosition)) - 1;
    if (i >= m_viewList.size()) {
        rPosition = nullptr;
        return nullptr;
    }
    CView* pView = m_viewList[i];
    rPosition = (i + 1 < m_viewList.size()) ? reinterpret_cast<POSITION>(static_cast<INT_PTR>(i + 2)) : nullptr;
    return pView;
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
    // A copy: a view may close itself (and leave the list) in its update.
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views) {
        if (pView == pSender) continue;
        // An earlier update may have removed or destroyed this view. Only the pointer value is
        // compared, so a stale pointer in the copy is never followed.
        if (std::find(m_viewList.begin(), m_viewList.end(), pView) == m_viewList.end()) continue;
        pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList() {
    // OnCloseDocument deletes the document in this case, so the function must return without using
    // any member.
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    // Frames showing this document are numbered ("title:1", "title:2") when there are several.
    std::vector<CFrameWnd*> frames;
    for (CView* pView : m_viewList) {
        // Views without a window or not visible do not count, so a hidden frame does not cause
        // numbering.
        if (pView->m_hWnd == nullptr || !pView->IsWindowVisible()) continue;
        CFrameWnd* pFrame = pView->GetParentFrame();
        // A frame may hold several views of the document, as with a splitter, and must be counted
        // once.
        if (pFrame != nullptr && std::find(frames.begin(), frames.end(), pFrame) == frames.end()) {
            frames.push_back(pFrame);
        }
    }
    int n = 1;
    for (CFrameWnd* pFrame : frames) {
        // A single frame gets 0, meaning no number; two frames get 1 and 2 in the order of their
        // first views.
        pFrame->m_nWindow = frames.size() > 1 ? n++ : 0;
        pFrame->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::SendInitialUpdate() {
    std::vector<CView*> views = m_viewList;
    for (CView* pView : views) pView->OnInitialUpdate();
}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The caller owns the returned file and hands it back through ReleaseFile. On failure the result
// is null and the reason is in pError.
CFile* CDocument::GetFile(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError)) {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

// Abort closes the file without throwing, which suits clean-up after an error. Close can throw,
// and so reports a write that failed at the end.
void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort) {
    if (bAbort) {
        pFile->Abort();
    } else {
        pFile->Close();
    }
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFileException fe;
    // The file is opened before DeleteContents, so a missing or locked file leaves the current
    // contents alone.
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == nullptr) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    DeleteContents();
    // The flag stays set while loading and is cleared only after everything has been read, so a
    // failed load does not pass for an unchanged document.
    SetModifiedFlag();
    try {
        CWaitCursor wait;
        // bNoFlushOnDelete keeps the destructor from flushing when Serialize throws; the normal
        // path calls Close itself.
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        // An empty file would make Serialize run into the end of the file, so it simply gives an
        // empty document.
        if (pFile->GetLength() != 0) Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    } catch (CException* e) {
        ReleaseFile(pFile, TRUE);
        // Drops whatever part was read before the error.
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

namespace {
// A new, empty file in the folder of lpszPathName to write into; empty, with the cause in fe,
// when none can be made.
CString CreateFileBeside(LPCSTR lpszPathName, CFileException& fe) {
    std::string folder(lpszPathName);
    const size_t slash = folder.find_last_of("\\/");
    // "C:\dwg\a.kd4" gives "C:\dwg\", and a bare "a.kd4" gives ".", the current folder.
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);
    char name[MAX_PATH] = {};
    // With 0 as the number, the call picks an unused name and creates the file, which reserves it.
    // Being in the target's folder lets the later move be a plain rename.
    if (::GetTempFileNameA(folder.c_str(), "sav", 0, name) == 0) {
        fe.m_lOsError = static_cast<LONG>(::GetLastError());
        fe.m_cause = CFileException::OsErrorToException(fe.m_lOsError);
        return CString();
    }
    return CString(name);
}
}  // namespace

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName) {
    const BOOL saved = WriteReplacingFile(lpszPathName, [](CDocument& doc, CFile& file) {
        CWaitCursor wait;
        CArchive saveArchive(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = &doc;
        doc.Serialize(saveArchive);
        // Close writes out the archive's buffer and must be called explicitly, because the
        // destructor does not flush here.
        saveArchive.Close();
    });
    // After a failure the flag stays set, so the user is asked again before closing.
    if (saved) SetModifiedFlag(FALSE);
    return saved;
}

// The target is touched only by the final move. A failure in opening, writing or closing therefore
// leaves the old file as it was, and the new one is deleted.
BOOL CDocument::WriteReplacingFile(LPCSTR lpszPathName, FileWriter write) {
    CFileException fe;
    const CString tempName = CreateFileBeside(lpszPathName, fe);
    CFile* pFile = tempName.IsEmpty() ? nullptr
                                      : GetFile(tempName.GetString(),
                                                CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == nullptr) {
        // The name was already reserved as an empty file, which must not stay behind when it
        // cannot be opened.
        if (!tempName.IsEmpty()) ::DeleteFileA(tempName.GetString());
        fe.m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }
    try {
        write(*this, *pFile);
        CFile* pWritten = pFile;
        // Cleared before the release, so that the catch block does not release the file a second
        // time if the move below fails.
        pFile = nullptr;
        ReleaseFile(pWritten, FALSE);
        // Possible only after the file is closed, as it was opened for exclusive use.
        if (!::MoveFileExA(tempName.GetString(), lpszPathName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
            CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszPathName);
        }
    } catch (CException* e) {
        // Still set only if the writer threw. The file has to be closed before it can be deleted.
        if (pFile != nullptr) ReleaseFile(pFile, TRUE);
        ::DeleteFileA(tempName.GetString());
        // The user knows the file by the name chosen, not by the new file's.
        if (auto* fileError = dynamic_cast<CFileException*>(e)) fileError->m_strFileName = lpszPathName;
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
    const CString prompt = SaveLoadPrompt(lpszPathName, e, bSaving, nIDPDefault);
    // An empty prompt means there is nothing to tell the user.
    if (!prompt.IsEmpty()) AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION, nIDPDefault);
}


void CDocument::OnCloseDocument() {
    BOOL bAutoDelete = m_bAutoDelete;
    // Destroying the frames takes the views off the list. With the flag still set, the last one
    // would make OnChangedViewList start a second close and delete the document inside this loop.
    m_bAutoDelete = FALSE;  // not while its frames go
    // Reads the front anew each time, since one frame can take several views with it.
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame->m_hWnd != nullptr) {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        } else if (pView->m_hWnd != nullptr) {
            pView->DestroyWindow();
        }
        // A view that did not leave the list with its window is taken off here.
        if (!m_viewList.empty() && m_viewList.front() == pView) RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Nothing may follow, since the object no longer exists.
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg) {
    // Another frame still showing the document lets this one close without asking.
    for (CView* pView : m_viewList) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr && pFrame != pFrameArg) return TRUE;
    }
    return SaveModified();
}

// TRUE means the caller may go on closing. No allows that without saving, while Yes allows it only
// if the save succeeds, so a cancelled file prompt also keeps the document open.
BOOL CDocument::SaveModified() {
    if (!IsModified()) return TRUE;
    CString name = m_strPathName;
    if (name.IsEmpty()) {
        name = m_strTitle;
        if (name.IsEmpty()) name.LoadString(AFX_IDS_UNTITLED);
    }
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name.GetString());
    switch (AfxMessageBox(prompt.GetString(), MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

// A null or empty path asks the user for a name. With bReplace FALSE a copy is written and the
// document keeps its own path.
BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace) {
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        CDocTemplate* pTemplate = GetDocTemplate();
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty()) {
            // A new name from the title, without characters a file name cannot hold.
            std::string title(m_strTitle.GetString());
            size_t bad = title.find_first_of(" #%;/\\");
            // Cuts the title at the first such character instead of removing it: "Plan A/2"
            // becomes "Plan". "Untitled-1" is kept whole and gets the template's extension, such
            // as ".kd4".
            if (bad != std::string::npos) title.erase(bad);
            CString ext;
            if (pTemplate != nullptr && pTemplate->GetDocString(ext, CDocTemplate::filterExt) && !ext.IsEmpty()) {
                title += ext.GetString();
            }
            newName = title.c_str();
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == nullptr ||
            !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT, FALSE, pTemplate)) {
            return FALSE;
        }
    }
    CWaitCursor wait;
    // A failed save has not touched the file (OnSaveDocument writes beside it), so nothing is
    // removed: a file chosen to be replaced keeps its old contents.
    if (!OnSaveDocument(newName.GetString())) return FALSE;
    // Only after a successful save, so a failed one leaves the document under its old name.
    if (bReplace) SetPathName(newName.GetString());
    return TRUE;
}

BOOL CDocument::DoFileSave() {
    DWORD attributes = ::GetFileAttributesA(m_strPathName.GetString());
    if (m_strPathName.IsEmpty() ||
        (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))) {
        return DoSave(nullptr);
    }
    return DoSave(m_strPathName.GetString());
}

// The document's own handlers go first, so an entry there takes precedence over one in the
// template.
BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // The template is the next target.
    if (m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return FALSE;
}

void CDocument::OnFileClose() {
    if (!SaveModified()) return;
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }

// Passing no path brings up the file prompt even when the document already has one.
void CDocument::OnFileSaveAs() { DoSave(nullptr); }

void CDocument::OnUpdateFileSave(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }
