// Test support for files a drawing writes: a folder of its own per test, whole-file reads and
// writes, and a file that finds the disk full part way.
#pragma once

#include <afx.h>

#include <set>
#include <string>

// A folder of its own for each test, removed with what is left in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string Path(const std::string& name) const { return m_path + "\\" + name; }
    const std::string& Folder() const { return m_path; }
    std::set<std::string> Names() const;

private:
    std::string m_path;
};

void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or "(missing)" when it cannot be read.
std::string ReadBytes(const std::string& path);

// The file a document's GetFile opens for a test: none when refuseNew is set and the file is to be
// made (as a folder that takes no new file does), a file that finds the disk full after failAfter
// bytes when failAfter is 0 or more, else the file itself.
CFile* OpenTestFile(LPCSTR name, UINT flags, CFileException* error, bool refuseNew, int failAfter);

// A file that writes the first few bytes and then finds the disk full.
class CFailingFile : public CFile {
public:
    explicit CFailingFile(UINT allowed) : m_allowed(allowed) {}
    void Write(const void* lpBuf, UINT nCount) override;

private:
    UINT m_allowed;
};
