// CFileOpenCount: counts, while it lives, the files this thread opens by name (CFile::Open,
// successful or not), so that a reader's promise to open a file once per read can be held to it.
// One counter at a time a thread; a nested one counts in place of the outer until it goes.
#pragma once

#include "CString.h"

#include <vector>

class CFileOpenCount {
public:
    CFileOpenCount();
    ~CFileOpenCount();
    CFileOpenCount(const CFileOpenCount&) = delete;
    CFileOpenCount& operator=(const CFileOpenCount&) = delete;

    // How many times the file at path (compared as full paths, regardless of case) was opened.
    int Opens(LPCSTR path) const;
    // Every open counted.
    int Total() const { return static_cast<int>(m_paths.size()); }
    // Called by CFile::Open with the full path it opens.
    static void Count(const CString& fullPath);

private:
    CFileOpenCount* m_outer;
    std::vector<CString> m_paths;
};
