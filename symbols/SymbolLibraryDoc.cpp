/*
 * Reads, writes and holds a symbol library. Opening goes from OnOpenDocument through ReadFile to
 * Serialize, which fills the entry array and then the base's fill tables; damage found on the way
 * is raised as an exception, and OnOpenDocument turns it into an emptied library and one message.
 * A file in the old layout takes a second pass, chosen by the sign of the first word. Entries are
 * held as raw pointers, so whatever drops them has to delete them and keep the current entry from
 * dangling.
 */
#include "symbols/SymbolLibraryDoc.h"
#include "document/Prompts.h"

#include "document/AppServices.h"
#include "resources/resource.h"
#include "resources/symbols_resource.h"
#include "shapes/DashTable.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolShapeList.h"

#include <afxres.h>


IMPLEMENT_DYNCREATE(CSymbolLibraryDoc, CVersionDoc)

BEGIN_MESSAGE_MAP(CSymbolLibraryDoc, CVersionDoc)
    ON_COMMAND(ID_FILE_REVERT, &CSymbolLibraryDoc::OnFileRevert)
END_MESSAGE_MAP()

namespace {

[[noreturn]] void RefuseLibrary(int cause) { AfxThrowArchiveException(cause); }

// The old layout's first bytes are the 16-bit entry count and the first class tag (0xFFFF):
// read as the version word they are negative.
constexpr int32_t kOldLayoutVersion = 1;

}  // namespace

CSymbolLibraryDoc::CSymbolLibraryDoc() = default;

// The entry array does not delete what its pointers lead to, so the entries are freed here.
CSymbolLibraryDoc::~CSymbolLibraryDoc() { DeleteContents(); }

// A failed memory check returns before the base is called, so what the document holds is left
// alone.
BOOL CSymbolLibraryDoc::OnNewDocument() {
    CAppServices* app = CAppServices::Installed();
    if (app != nullptr && !app->CheckMemory()) return FALSE;
    if (!CVersionDoc::OnNewDocument()) return FALSE;
    if (app != nullptr) SetTitle(app->GetNextUntitledName().GetString());
    return TRUE;
}

void CSymbolLibraryDoc::DeleteContents() {
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) delete m_entries[i];
    m_entries.RemoveAll();
    m_pCurrentEntry = nullptr;
    // Opening and reverting refill these from the file: kept, they would grow with every reload.
    CFillTables& fills = GetFillTables();
    // Items go before gradients, because a gradient item points into the gradient table's slots.
    fills.TruncateItems(0);
    for (int i = 0; i < fills.GetGradientCount() && i < kTableSize; ++i) fills.GetGradientTable()[i].Clear();
    fills.SetGradientCount(0);
}

const uint8_t* CSymbolLibraryDoc::GetDashTable() const { return DefaultDashTable(); }

// A group of three rectangles and a single rectangle count 2 as symbols and 5 as shapes: 4 for the
// group with its members, 1 for the other.
int CSymbolLibraryDoc::GetEntryCount(BOOL bShapes) const {
    if (!bShapes) return GetCount();
    int count = 0;
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
        const CSymLibEntry* entry = m_entries[i];
        if (entry->m_shape != nullptr) count += entry->m_shape->GetShapeCount();
    }
    return count;
}

CSymLibEntry* CSymbolLibraryDoc::GetEntry(int index) const {
    if (index < 0 || index >= m_entries.GetSize()) return nullptr;
    return m_entries[index];
}

int CSymbolLibraryDoc::IndexOf(const CSymLibEntry* entry) const {
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) {
        if (m_entries[i] == entry) return static_cast<int>(i);
    }
    return -1;
}

// The entry must come from new and not be in the array already, since DeleteContents deletes each
// pointer it finds there.
void CSymbolLibraryDoc::AddEntry(CSymLibEntry* entry) {
    m_entries.Add(entry);
    m_pCurrentEntry = entry;
}

void CSymbolLibraryDoc::DeleteEntry(int index) {
    CSymLibEntry* entry = GetEntry(index);
    if (entry == nullptr) return;
    if (m_pCurrentEntry == entry) m_pCurrentEntry = nullptr;
    m_entries.RemoveAt(index);
    delete entry;
}

void CSymbolLibraryDoc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        // Set before the entries are written, because shapes write themselves in the form of their
        // document's version.
        SetDocumentVersion(kCurrentVersion);
        ar << GetDocumentVersion();
        ar.WriteCount(static_cast<DWORD_PTR>(m_entries.GetSize()));
        for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) ar.WriteObject(m_entries[i]);
        const CFillItemsView items = GetFillItems();
        ar << static_cast<int32_t>(items.GetCount());
        for (const CPackedItem& item : items) ar << item;
        return;
    }
    if (m_bOldLayout) {
        // The old layout holds no version of its own, and the shapes in it have the version-1
        // form, so the version is set before they are read.
        SetDocumentVersion(kOldLayoutVersion);
        ReadEntries(ar);
        CheckItemReferences();
        return;
    }
    int32_t version = 0;
    ar >> version;
    SetDocumentVersion(version);
    // With two entries the old layout starts 02 00 FF FF, which reads as 0xFFFF0002, or -65534.
    // The negative version stays in the document and makes ReadFile return false.
    if (version < 0) return;
    ReadEntries(ar);
    if (version >= 2) ReadItems(ar);
    CheckItemReferences();
}

void CSymbolLibraryDoc::ReadEntries(CArchive& ar) {
    // One load: every shape has one owner, so that a file naming one twice is refused rather than
    // deleted twice.
    const CShapeLoadScope scope;
    // Nothing is sized from this count: one larger than the data ends in the archive's end-of-file
    // exception. Entries added before that stay in the array for DeleteContents to free.
    const DWORD_PTR count = ar.ReadCount();
    for (DWORD_PTR n = 0; n < count; ++n) {
        const size_t mark = ar.GetLoadMark();
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CSymLibEntry));
        // An entry is the library's own only when this read made it.
        if (object == nullptr || !ar.IsLoadedSince(mark, object)) RefuseLibrary(CArchiveException::badIndex);
        // The cast holds because ReadObject raises for an object that is not of the class it was
        // given.
        m_entries.Add(static_cast<CSymLibEntry*>(object));
    }
}

void CSymbolLibraryDoc::ReadItems(CArchive& ar) {
    int32_t count = 0;
    ar >> count;
    if (count < 0 || count > kTableSize) RefuseLibrary(CArchiveException::badIndex);
    CFillTables& fills = GetFillTables();
    for (int32_t n = 0; n < count; ++n) {
        // The first check bounds only the number in the file; this one counts what the table
        // already holds.
        if (fills.GetItemCount() >= kTableSize) RefuseLibrary(CArchiveException::badIndex);
        CPackedItem item;
        ReadSymbolItem(ar, item);
        if (const CGradientPack* gradient = item.GetGradient()) {
            // Gradients live in the table; the item the library keeps borrows its slot.
            if (fills.GetGradientCount() >= kTableSize) {
                // The item still holds the gradient it read, so it lets go of it before the
                // exception leaves the loop.
                item.Clear();
                RefuseLibrary(CArchiveException::badIndex);
            }
            fills.AddGradientItem(*gradient);
            item.Clear();
        } else {
            // Files the program writes hold no pattern; one that comes stays with its item.
            fills.AddItem(item);
        }
    }
}

void CSymbolLibraryDoc::CheckItemReferences() const {
    // A symbol that names an item the file does not hold would fail every time it is painted.
    CByteArray used;
    // SetSize zeroes the new bytes, so a flag is set only where a symbol names that item. With no
    // items and a fill naming item 3, the loop below starts at 0, meets used[3] and refuses the
    // file.
    used.SetSize(kTableSize);
    for (INT_PTR i = 0; i < m_entries.GetSize(); ++i) m_entries[i]->m_shape->MarkUsedPatterns(*this, used);
    for (int i = GetPackedItemCount(); i < kTableSize; ++i) {
        if (used[i] != 0) RefuseLibrary(CArchiveException::badIndex);
    }
}

bool CSymbolLibraryDoc::ReadFile(LPCSTR lpszPathName, bool oldLayout) {
    CFileException fe;
    CFile* file = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    // Thrown from the heap, as MFC exceptions are, because fe ends with this function;
    // OnOpenDocument deletes it.
    if (file == nullptr) throw new CFileException(fe.m_cause, fe.m_lOsError, lpszPathName);
    try {
        // With bNoFlushOnDelete the archive's destructor does not close the archive while an
        // exception is unwinding.
        CArchive ar(file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
        ar.m_pDocument = this;
        const ULONGLONG length = file->GetLength();
        // An old library without symbols is its two-byte count alone.
        m_bOldLayout = oldLayout || (length != 0 && length < sizeof(int32_t));
        // A file of no bytes is not parsed, and the document's version stays as it was.
        if (length != 0) Serialize(ar);
        m_bOldLayout = false;
        ar.Close();
    } catch (...) {
        // Cleared on this path too, or the next load would take its version word for an entry
        // count.
        m_bOldLayout = false;
        ReleaseFile(file, TRUE);
        throw;
    }
    ReleaseFile(file, FALSE);
    return GetDocumentVersion() >= 0;
}

BOOL CSymbolLibraryDoc::OnOpenDocument(LPCSTR lpszPathName) {
    {
        // Opened once just to see that it can be: if not, the contents have not been touched yet.
        CFileException fe;
        CFile* probe = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
        if (probe == nullptr) {
            ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
            return FALSE;
        }
        ReleaseFile(probe, FALSE);
    }
    DeleteContents();
    SetModifiedFlag();
    try {
        CWaitCursor wait;
        // A file shorter than four bytes is handled as the old layout within the first pass, so
        // only a negative first word leads to the second.
        if (!ReadFile(lpszPathName, false)) {
            DeleteContents();
            ReadFile(lpszPathName, true);
        }
    } catch (CException* e) {
        // Frees the entries and items read before the damage; the version is put back because the
        // file may have set it.
        DeleteContents();
        SetDocumentVersion(kCurrentVersion);
        // Whatever broke the file, the user is told the one thing that matters.
        ReportSaveLoadException(lpszPathName, e->IsKindOf(RUNTIME_CLASS(CUserException)) ? e : nullptr, FALSE,
                                AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    // Whatever layout was read, the library in memory counts as current from here on.
    SetDocumentVersion(kCurrentVersion);
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CSymbolLibraryDoc::OnFileRevert() {
    const CString path = GetPathName();
    if (path.IsEmpty()) return;
    CString format;
    format.LoadString(IDS_REVERT_QUESTION);
    CString question;
    question.Format(format.GetString(), GetTitle().GetString());
    CFileStatus status;
    // When the file's status cannot be had, the question is asked without the time of the last
    // save.
    if (CFile::GetStatus(path.GetString(), status)) {
        format.LoadString(IDS_REVERT_SAVED_AT);
        question += status.m_mtime.Format(format.GetString());
    }
    if (CPrompts::Current().ShowText(question.GetString(), MB_OKCANCEL | MB_ICONQUESTION, IDS_REVERT_QUESTION) != IDOK) {
        return;
    }
    DeleteContents();
    OnOpenDocument(path.GetString());
    // Sent even when opening failed, since the views still show the entries that were deleted.
    SendInitialUpdate();
}

UINT CSymbolLibraryDoc::GetCommandPromptId(UINT nID) {
    switch (nID) {
    case ID_FILE_SAVE: return IDS_SYMLIB_PROMPT_SAVE;
    case ID_FILE_REVERT: return IDS_SYMLIB_PROMPT_REVERT;
    default: return 0;
    }
}
