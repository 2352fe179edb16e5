/*
 * Gives tests real files in a temporary folder and lets them provoke two failures: a file that
 * cannot be created and a disk that fills up during a write. OpenTestFile picks between a plain
 * CFile and a CFailingFile, and the caller owns the file it returns. The failing file counts its
 * allowance down across writes and throws the same exception type a real full disk gives.
 */
#include "document/testing/TestFiles.h"

#include <afxwin.h>

TempFolder::TempFolder() {
    char base[MAX_PATH];
    ::GetTempPathA(MAX_PATH, base);
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter keeps folders
    // within one process apart.
    m_path = std::string(base) + "kestrane_file_" + std::to_string(::GetCurrentProcessId()) + "_" +
             std::to_string(++counter);
    ::CreateDirectoryA(m_path.c_str(), nullptr);
}

TempFolder::~TempFolder() {
    ::SetFileAttributesA(m_path.c_str(), FILE_ATTRIBUTE_NORMAL);
    // Names returns a finished set with its search handle closed, so deleting does not disturb the
    // listing. Read-only files must lose that attribute first, or DeleteFile refuses them.
    for (const std::string& name : Names()) {
        ::SetFileAttributesA(Path(name).c_str(), FILE_ATTRIBUTE_NORMAL);
        ::DeleteFileA(Path(name).c_str());
    }
    ::RemoveDirectoryA(m_path.c_str());
}

std::set<std::string> TempFolder::Names() const {
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE h = ::FindFirstFileA((m_path + "\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        const std::string name = found.cFileName;
        if (name != "." && name != "..") names.insert(name);
    } while (::FindNextFileA(h, &found));
    ::FindClose(h);
    return names;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
    CFile file;
    if (!file.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone)) return "(missing)";
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

CFile* OpenTestFile(LPCSTR name, UINT flags, CFileException* error, bool refuseNew, int failAfter) {
    if (refuseNew && (flags & CFile::modeCreate) != 0) {
        if (error != nullptr) error->m_cause = CFileException::accessDenied;
        return nullptr;
    }
    CFile* file = failAfter < 0 ? new CFile : new CFailingFile(static_cast<UINT>(failAfter));
    if (!file->Open(name, flags, error)) {
        delete file;
        return nullptr;
    }
    return file;
}

void CFailingFile::Write(const void* lpBuf, UINT nCount) {
    // With 10 bytes allowed, a write of 6 leaves 4; a second write of 6 stores 4 bytes and throws.
    // A write that exactly uses up the allowance succeeds.
    if (nCount > m_allowed) {
        CFile::Write(lpBuf, m_allowed);
        CFileException::ThrowOsError(ERROR_DISK_FULL, GetFilePath().GetString());
    }
    m_allowed -= nCount;
    CFile::Write(lpBuf, nCount);
}
