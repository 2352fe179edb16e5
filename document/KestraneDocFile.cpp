// The drawing document's files: reading one as a drawing opens (the framework's open, Revert),
// Save and Save As in the four forms. Every writer writes a new file beside the target that takes
// its place only once complete (CDocument::WriteReplacingFile), so a failed save never costs the
// file on disk.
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
#include <optional>

namespace {

constexpr char kNativeExtension[] = ".k55";

// The part of a path after its last '.', or null when it has none.
LPCSTR ExtensionOf(LPCSTR path) {
    LPCSTR dot = std::strrchr(path, '.');
    return dot != nullptr ? dot + 1 : nullptr;
}

// The Save As dialog with the proposed name and the filter list of string 1058; true, with the
// chosen path and type, when confirmed.
bool RunSaveAsDialog(CString& path, int& type) {
    CAppServices* services = CAppServices::Installed();
    return services != nullptr && services->RunSaveAsDialog(path, type, LoadText(IDS_SAVE_AS_FILTER).GetString());
}

// Reads the file at path into doc, filled as a new drawing first (with the program's own
// defaults when ownDefaults) so that what the file does not hold has its default, as a drawing
// opens: its bytes choose the reader, which reads it from the one open file. What the file held of
// its first view comes back in firstView. False, after the one report of a file that did not
// open, with the drawing emptied or, when the file would not open, as it was. otherwise is the
// kind of a file that neither its bytes nor its name tell.
bool ReadDrawingAt(CKestraneDoc& doc, LPCSTR path, DrawingFileKind otherwise, bool ownDefaults,
                   std::optional<FirstViewSettings>& firstView) {
    CFileException fe;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        doc.ReportSaveLoadException(path, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return false;
    }
    doc.DeleteContents();
    doc.FillNewDocument(ownDefaults);
    // Save As keeps the extension typed, so a drawing file may bear the archive form's name
    // (plan.kd4 saved as a drawing): it is read as what it is.
    const DrawingFileRead read = ReadIdentifiedFile(doc, file, IdentifyDrawingFile(file, otherwise));
    if (!read.outcome.IsRead()) {
        doc.DeleteContents();
        ReportRefusedRead(doc, path, read);
        return false;
    }
    firstView = read.firstView;
    return true;
}

}  // namespace

// A save writes the settings of the first view, or while none shows the drawing those the file
// read held (false for the setup when neither has one).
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

// Reads the file at path (the archive form of ".kd4" drawings and stationery by its name, any
// other form by its bytes) into the drawing after filling it as a new one (the title and path
// stay as they are); the links are removed when the application asks for it. What the file held
// of its first view goes to the views already showing the drawing. FALSE after the one report.
BOOL CKestraneDoc::OnOpenDocument(LPCSTR lpszPathName) {
    CAppServices* services = CAppServices::Installed();
    if (services != nullptr && !services->CheckMemory()) return FALSE;
    std::optional<FirstViewSettings> firstView;
    if (!ReadDrawingAt(*this, lpszPathName, DrawingFileKind::kArchive, IsKeyDownNow(VK_MENU), firstView)) return FALSE;
    if (firstView) ApplyToDrawingViews(*this, *firstView);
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
    if (CPrompts::Current().ShowText(question.GetString(), MB_OKCANCEL | MB_ICONQUESTION, IDS_REVERT_QUESTION) != IDOK) {
        return;
    }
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
    std::optional<FirstViewSettings> firstView;
    // Read as it was opened: a file its bytes and its name do not tell is taken as the form it
    // was read in.
    const DrawingFileKind otherwise =
        m_fileForm == FileForm::kArchive ? DrawingFileKind::kArchive : DrawingFileKind::kUnknown;
    if (ReadDrawingAt(*this, path.GetString(), otherwise, false, firstView)) {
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
    if (firstView) ApplyToDrawingViews(*this, *firstView);
}

void CKestraneDoc::OnUpdateFileRevert(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!GetPathName().IsEmpty() && IsModified());
}
