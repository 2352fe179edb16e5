/*
 * Wraps Win32 file calls in an object that owns its handle, and tallies opens by full path on the
 * current thread. Open turns flag bits into CreateFileA arguments and stores the handle that the
 * read, write, seek and length methods then use; their failures become exceptions carrying
 * m_strFileName. Close and Abort both reset the object, while the destructor closes only a handle
 * that Open made. Open also reports its path to the innermost live CFileOpenCount.
 */
#include "CFile.h"

#include "CFileException.h"
#include "FileOpenCount.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Innermost live counter on this thread, or null. Counters link outward through m_outer, so they
// must be destroyed in reverse order of creation, on the thread that made them.
thread_local CFileOpenCount* t_openCount = nullptr;

CString FullPath(LPCSTR lpszFileName) {
    char full[MAX_PATH];
    LPSTR filePart = nullptr;
    const DWORD n = ::GetFullPathNameA(lpszFileName, MAX_PATH, full, &filePart);
    // A buffer that is too small makes n the size needed instead of the length, so n >= MAX_PATH
    // means full is unusable and the name is kept as given.
    if (n == 0 || n >= MAX_PATH) return CString(lpszFileName);
    return CString(full);
}

}  // namespace

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

// Once CFile() has run the object counts as constructed, so a throw here runs the destructor,
// which finds no handle to close. The call reaches CFile::Open, not a derived override.
CFile::CFile(LPCSTR lpszFileName, UINT nOpenFlags) : CFile() {
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile() {
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    // Reusing the object closes the earlier handle, even one passed to the constructor, since
    // Abort does not look at m_bCloseOnDelete.
    if (m_hFile != hFileNull) Abort();
    m_bCloseOnDelete = FALSE;
    m_strFileName = lpszFileName != nullptr ? FullPath(lpszFileName) : CString();
    // Counted before the flags are checked or the file is touched, so failed opens count as well.
    CFileOpenCount::Count(m_strFileName);

    DWORD access = 0;
    switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default:
        if (pError != nullptr) {
            pError->m_cause = CFileException::genericException;
            pError->m_lOsError = -1;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    // No mode grants FILE_SHARE_DELETE, so the file cannot be renamed or removed while this handle
    // is open.
    DWORD share = 0;
    switch (nOpenFlags & 0x70) {
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: share = 0; break;  // compatibility mode is exclusive
    }
    SECURITY_ATTRIBUTES sa{};
    sa.nLength = sizeof(sa);
    sa.bInheritHandle = (nOpenFlags & modeNoInherit) == 0;
    DWORD creation = OPEN_EXISTING;
    // modeNoTruncate matters only alongside modeCreate: the pair keeps existing content,
    // modeCreate alone empties the file, and without modeCreate the file must already exist.
    if (nOpenFlags & modeCreate) creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
    DWORD flags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffering) flags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough) flags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess) flags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan) flags |= FILE_FLAG_SEQUENTIAL_SCAN;

    HANDLE h = ::CreateFileA(lpszFileName, access, share, &sa, creation, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        // Read at once, since the assignments below may make calls that replace the code.
        const LONG error = static_cast<LONG>(::GetLastError());
        if (pError != nullptr) {
            pError->m_cause = CFileException::OsErrorToException(error);
            pError->m_lOsError = error;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    m_hFile = h;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

CFileOpenCount::CFileOpenCount() : m_outer(t_openCount) { t_openCount = this; }

CFileOpenCount::~CFileOpenCount() { t_openCount = m_outer; }

int CFileOpenCount::Opens(LPCSTR path) const {
    // Resolved the same way as in Open, so relative and absolute spellings of a path match;
    // lstrcmpiA ignores case.
    const CString full = FullPath(path);
    int opens = 0;
    for (const CString& opened : m_paths) {
        if (lstrcmpiA(opened.GetString(), full.GetString()) == 0) ++opens;
    }
    return opens;
}

void CFileOpenCount::Count(const CString& fullPath) {
    if (t_openCount != nullptr) t_openCount->m_paths.push_back(fullPath);
}

void CFile::ThrowLastError() const {
    CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), m_strFileName);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (nCount == 0) return 0;
    DWORD read = 0;
    // Reaching the end of a disk file is not a failure: ReadFile succeeds with fewer bytes, or 0,
    // so callers must check the count.
    if (!::ReadFile(m_hFile, lpBuf, nCount, &read, nullptr)) ThrowLastError();
    return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (nCount == 0) return;
    DWORD written = 0;
    if (!::WriteFile(m_hFile, lpBuf, nCount, &written, nullptr)) ThrowLastError();
    // A successful call that stored fewer bytes is reported as a full disk, with -1 because there
    // is no system code.
    if (written != nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    DWORD method = FILE_BEGIN;
    if (nFrom == current) method = FILE_CURRENT;
    if (nFrom == end) method = FILE_END;
    LARGE_INTEGER distance;
    distance.QuadPart = lOff;
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_hFile, distance, &position, method)) ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const {
    LARGE_INTEGER zero{};
    LARGE_INTEGER position;
    if (!::SetFilePointerEx(m_hFile, zero, &position, FILE_CURRENT)) ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const {
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(m_hFile, &size)) ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    // SetEndOfFile cuts or extends at the file pointer, so the seek must come first; the position
    // stays at the new end.
    Seek(static_cast<LONGLONG>(dwNewLen), begin);
    if (!::SetEndOfFile(m_hFile)) ThrowLastError();
}

void CFile::Flush() {
    if (m_hFile == hFileNull) return;
    if (!::FlushFileBuffers(m_hFile)) ThrowLastError();
}

void CFile::Close() {
    BOOL ok = TRUE;
    if (m_hFile != hFileNull) ok = ::CloseHandle(m_hFile);
    // Reset before throwing, so the destructor does not try the handle again after a failed
    // CloseHandle.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    if (!ok) ThrowLastError();
}

void CFile::Abort() {
    if (m_hFile != hFileNull) ::CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
}

CString CFile::GetFileName() const {
    // ReverseFind gives -1 when nothing matches, so a bare name makes slash + 1 zero and Mid
    // returns it whole.
    const int slash = std::max(m_strFileName.ReverseFind('\\'), m_strFileName.ReverseFind('/'));
    return m_strFileName.Mid(slash + 1);
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    const int dot = name.ReverseFind('.');
    // Only the last extension goes: a.tar.gz gives a.tar, and .cfg gives an empty title.
    return dot >= 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
    rStatus = CFileStatus();
    lstrcpynA(rStatus.m_szFullName, m_strFileName, MAX_PATH);
    if (m_hFile == hFileNull) return FALSE;
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(m_hFile, &info)) return FALSE;
    rStatus.m_ctime = CTime(info.ftCreationTime);
    rStatus.m_atime = CTime(info.ftLastAccessTime);
    rStatus.m_mtime = CTime(info.ftLastWriteTime);
    // High half 1 and low half 5 give 4294967301. The cast must precede the shift, as
    // nFileSizeHigh is only 32 bits wide.
    rStatus.m_size = (static_cast<ULONGLONG>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    rStatus.m_attribute = static_cast<BYTE>(info.dwFileAttributes);
    return TRUE;
}

BOOL CFile::GetStatus(LPCSTR lpszFileName, CFileStatus& rStatus) {
    rStatus = CFileStatus();
    if (lpszFileName == nullptr) return FALSE;
    lstrcpynA(rStatus.m_szFullName, FullPath(lpszFileName), MAX_PATH);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
    rStatus.m_ctime = CTime(data.ftCreationTime);
    rStatus.m_atime = CTime(data.ftLastAccessTime);
    rStatus.m_mtime = CTime(data.ftLastWriteTime);
    rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes);
    return TRUE;
}

void CFile::Rename(LPCSTR lpszOldName, LPCSTR lpszNewName) {
    if (!::MoveFileA(lpszOldName, lpszNewName)) {
        CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszOldName);
    }
}

void CFile::Remove(LPCSTR lpszFileName) {
    if (!::DeleteFileA(lpszFileName)) CFileException::ThrowOsError(static_cast<LONG>(::GetLastError()), lpszFileName);
}
