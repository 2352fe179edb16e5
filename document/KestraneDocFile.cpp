// The drawing document's files: reading the archive form, Save and Save As in the four forms,
// and Revert. Every writer writes a new file beside the target that takes its place only once
// complete (CDocument::WriteReplacingFile), so a failed save never costs the file on disk.
#include "document/AppServices.h"
#include "document/KestraneDoc.h"
#include "document/Prompts.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/DrawingImage.h"
#include "platform/mfc/LoadText.h"

#include "document/DrawingViewState.h"
#include "document/FileTypeFilter.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"

#include <afxres.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr char kNativeExtension[] = ".k55";

// The part of a path after its last '.', or null when it has none.
LPCSTR ExtensionOf(LPCSTR path) {
    LPCSTR dot = std::strrchr(path, '.');
    return dot != nullptr ? dot + 1 : nullptr;
}

// The view that a drawing file's first-view settings belong to: the document's first.
CDrawingViewState* FirstDrawingView(const CDocument& doc) {
    POSITION pos = doc.GetFirstViewPosition();
    return pos != nullptr ? dynamic_cast<CDrawingViewState*>(doc.GetNextView(pos)) : nullptr;
}

// Reads the file at path again in the form it was read in; false after the report.
bool ReadFileAgain(CKestraneDoc& doc, LPCSTR path) {
    if (doc.GetFileForm() == CKestraneDoc::FileForm::kArchive) return doc.OnOpenDocument(path) != FALSE;
    // The container readers leave what a file does not hold as a new drawing has it.
    doc.DeleteContents();
    doc.FillNewDocument(false);
    const bool read = ReadDrawingFile(doc, path).IsRead();
    if (!read) CPrompts::Current().ShowMessage(AFX_IDP_FAILED_TO_OPEN_DOC, MB_OK | MB_ICONEXCLAMATION, nullptr);
    return read;
}

// The Save As dialog with the proposed name and the filter list of string 1058; true, with the
// chosen path and type, when confirmed.
bool RunSaveAsDialog(CString& path, int& type) {
    CAppServices* services = CAppServices::Installed();
    return services != nullptr && services->RunSaveAsDialog(path, type, LoadText(IDS_SAVE_AS_FILTER).GetString());
}

}  // namespace

// A file is read before a window is made for it: the first drawing view takes the setup at once
// when there is one (its scroll position follows with the read's last update), else the settings
// are kept for the first view to come, which takes them once (TakeFirstViewSettings). A save
// writes those of the first view, or those kept (GetFirstViewSettings: false for the setup when
// neither has one).
void CKestraneDoc::ReceiveFirstViewSettings(const FirstViewSettings& settings) {
    if (CDrawingViewState* view = FirstDrawingView(*this)) {
        if (settings.hasSetups) view->SetTrimSetups(settings.setups);
        return;
    }
    m_keptViewSettings = settings;
}

bool CKestraneDoc::TakeFirstViewSettings(FirstViewSettings& out) {
    if (!m_keptViewSettings) return false;
    out = *m_keptViewSettings;
    m_keptViewSettings.reset();
    return true;
}

bool CKestraneDoc::GetFirstViewSettings(FirstViewSettings& out) const {
    if (const CDrawingViewState* view = FirstDrawingView(*this)) {
        CPoint scroll(0, 0);
        view->GetScrollOffset(scroll);
        out.scroll = {scroll.x, scroll.y};
        return view->GetTrimSetups(out.setups);
    }
    // Saved before any window showed it (a drawing opened to be converted): as it was read.
    out.scroll = m_keptViewSettings ? m_keptViewSettings->scroll : POINT{0, 0};
    if (!m_keptViewSettings || !m_keptViewSettings->hasSetups) return false;
    out.setups = m_keptViewSettings->setups;
    return true;
}

// Reads the archive form (".kd4" drawings, stationery) into the drawing after filling it as a
// new one (the title and path stay as they are); the links are removed when the application
// asks for it. FALSE after the framework's report.
BOOL CKestraneDoc::OnOpenDocument(LPCSTR lpszPathName) {
    CAppServices* services = CAppServices::Installed();
    if (services != nullptr && !services->CheckMemory()) return FALSE;
    CFileException fe;
    CFile file;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }
    // Filled as a new drawing first, so that what the file does not hold has its default; the
    // title and the path are the caller's. Save As keeps the extension typed, so a drawing file
    // may bear the archive form's name (plan.kd4 saved as a drawing): it is read as what it is.
    DeleteContents();
    FillNewDocument(IsKeyDownNow(VK_MENU));
    const DrawingFileRead read =
        ReadIdentifiedFile(*this, file, IdentifyDrawingFile(file, DrawingFileKind::kArchive));
    if (!read.outcome.IsRead()) {
        DeleteContents();
        if (read.message != 0) ReportSaveLoadException(lpszPathName, nullptr, FALSE, read.message);
        return FALSE;
    }
    return TRUE;
}

// The title with ".k55" in place of its extension (a stationery title loses its own extension
// first).
CString CKestraneDoc::GetSaveAsName() const {
    CString name = GetTitle();
    if (m_stationery != 0 && name.ReverseFind('.') >= 0) name = name.Left(name.ReverseFind('.'));
    if (name.ReverseFind('.') >= 0) name = name.Left(name.ReverseFind('.'));
    return name + kNativeExtension;
}

BOOL CKestraneDoc::DoSave(LPCSTR lpszPathName, BOOL) {
    UpdateAllViews(nullptr, kHintEndPending, nullptr);
    if (lpszPathName != nullptr && *lpszPathName != '\0') {
        // Save: a drawing of the sibling or the archive format is saved by asking again.
        LPCSTR extension = ExtensionOf(lpszPathName);
        const bool askAgain =
            extension != nullptr && (lstrcmpiA(extension, "bvx") == 0 || lstrcmpiA(extension, "kd4") == 0);
        if (!askAgain) {
            if (m_stationery != 0) return CVersionDoc::DoSave(lpszPathName, TRUE);
            if (!WriteNativeDrawing(*this, lpszPathName)) return FALSE;
            SetModifiedFlag(FALSE);
            return TRUE;
        }
    }

    CString path = GetSaveAsName();
    int type = kSaveNative;
    if (!RunSaveAsDialog(path, type)) return FALSE;
    const CString filter = LoadText(IDS_SAVE_AS_FILTER);
    // The type chosen decides the form, and the name's extension follows it.
    path = NameForType(filter, path, type);
    switch (type) {
    case kSaveNative:
        if (!WriteNativeDrawing(*this, path.GetString())) return FALSE;
        SetModifiedFlag(FALSE);
        SetPathName(path.GetString(), TRUE);
        // Last saved as a drawing: Save keeps writing this file as one.
        m_stationery = 0;
        m_fileForm = FileForm::kContainer;
        return TRUE;
    case kSaveSibling:
        return WriteSiblingDrawing(*this, path.GetString()) ? TRUE : FALSE;
    case kSaveStationery:
        // Stationery carries its colours and patterns itself, not as references into tables
        // that the drawing it starts may not share.
        for (int i = 0; i < GetLayerCount(); ++i) GetLayer(i)->BindShapes(*this);
        if (!CVersionDoc::DoSave(path.GetString(), TRUE)) return FALSE;
        m_stationery = 1;
        m_fileForm = FileForm::kArchive;
        return TRUE;
    case kSaveBitmap: return WriteBitmapFile(*this, path.GetString()) ? TRUE : FALSE;
    default: return FALSE;
    }
}

void CKestraneDoc::OnFileRevert() {
    const CString path = GetPathName();
    CFileStatus status;
    if (!CFile::GetStatus(path.GetString(), status)) {
        CPrompts::Current().ShowMessage(IDS_FILE_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION, GetTitle().GetString());
        return;
    }
    CString question;
    question.Format(LoadText(IDS_REVERT_QUESTION).GetString(), GetTitle().GetString());
    question += status.m_mtime.Format(LoadText(IDS_REVERT_SAVED_AT).GetString());
    if (AfxMessageBox(question.GetString(), MB_OKCANCEL | MB_ICONQUESTION, IDS_REVERT_QUESTION) != IDOK) return;
    if (!CFile::GetStatus(path.GetString(), status)) {
        CPrompts::Current().ShowMessage(IDS_FILE_NOT_FOUND, MB_OK | MB_ICONEXCLAMATION, GetTitle().GetString());
        return;
    }

    UpdateAllViews(nullptr, kHintClearSelection, nullptr);
    UpdateAllViews(nullptr, kHintBeforeRestore, nullptr);
    // A file that no longer reads must not cost the drawing: it comes back from this copy.
    const BOOL wasModified = IsModified();
    CMemFile kept;
    {
        CArchive ar(&kept, CArchive::store, 4096);
        Serialize(ar);
        ar.Close();
    }
    if (ReadFileAgain(*this, path.GetString())) {
        SetModifiedFlag(FALSE);
    } else {
        DeleteContents();
        kept.SeekToBegin();
        CArchive ar(&kept, CArchive::load, 4096);
        Serialize(ar);
        ar.Close();
        SetModifiedFlag(wasModified);
    }
    UpdateAllViews(nullptr, kHintRestored, nullptr);
    SendInitialUpdate();
}

void CKestraneDoc::OnUpdateFileRevert(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!GetPathName().IsEmpty() && IsModified());
}
