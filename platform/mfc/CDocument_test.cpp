// Documents save and load through Serialize on an archive of their file; a damaged file is
// reported and leaves the document empty.
#include <afxwin.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

// A small document of two fields whose storing can be made to fail between them. It also counts
// the calls of DeleteContents, so a test can tell that loading emptied it.
class NumberDoc : public CDocument {
    DECLARE_DYNCREATE(NumberDoc)
public:
    int32_t m_number = 0;
    CString m_name;
    int m_deletes = 0;
    bool m_failWhileStoring = false;  // throws after the number, as a writer failing halfway
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_number;
            // The number has already gone into the archive here, so the save breaks off with only
            // part of the data handed over.
            if (m_failWhileStoring) AfxThrowArchiveException(CArchiveException::genericException);
            ar << m_name;
        } else {
            // Reads in the order in which the storing branch writes. The archive carries no field
            // names, so a change to one branch needs the same change in the other.
            ar >> m_number >> m_name;
        }
    }
    void DeleteContents() override {
        ++m_deletes;
        m_number = 0;
        m_name.Empty();
    }
};
IMPLEMENT_DYNCREATE(NumberDoc, CDocument)

std::string TempPath(const char* name) {
    // GetTempPathA ends the folder with a backslash, so the name can be appended directly.
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

// A failed ASSERT_NE returns from this helper only; the calling test carries on without the file.
void WriteBytes(const std::string& path, const void* data, DWORD size) {
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ::WriteFile(hFile, data, size, &written, nullptr);
    ::CloseHandle(hFile);
}

TEST(CDocument, SaveAndOpenRoundTripThroughSerialize) {
    TestWinApp app;
    std::string path = TempPath("kestrane_doc_roundtrip.dat");
    {
        // The first document is gone before the second one loads, so the values checked below can
        // come only from the file.
        NumberDoc doc;
        // The document lives on the stack, so the flag that has it deleted with its last view must
        // be off.
        doc.m_bAutoDelete = FALSE;
        doc.m_number = 123456;
        doc.m_name = "plan";
        doc.SetModifiedFlag();
        ASSERT_TRUE(doc.DoSave(path.c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_STREQ(doc.GetTitle().GetString(), "kestrane_doc_roundtrip.dat");
    }
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    ASSERT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_number, 123456);
    EXPECT_STREQ(doc.m_name.GetString(), "plan");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(app.m_messages.empty());
    ::DeleteFileA(path.c_str());
}

TEST(CDocument, TruncatedFileIsReportedAndLeavesTheDocumentEmpty) {
    TestWinApp app;
    std::string path = TempPath("kestrane_doc_truncated.dat");
    // These are the low bytes of 123456 (0x0001E240) in little-endian order. Reading a 32-bit
    // number runs into the end of the file after the third.
    const unsigned char bytes[] = {0x40, 0xE2, 0x01};  // three of the four bytes of the number
    WriteBytes(path, bytes, sizeof(bytes));
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    // A value other than 0, so that the 0 expected below shows the document was emptied.
    doc.m_number = 9;
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_number, 0);
    EXPECT_GE(doc.m_deletes, 2);  // before reading and after the failure
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], path + "\nUnexpected file format.") << "the message names the file";
    ::DeleteFileA(path.c_str());
}

TEST(CDocument, MissingFileIsReported) {
    TestWinApp app;
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument("C:\\no such folder\\x.dat"));
    EXPECT_EQ(app.m_messages.size(), 1u);
}

// Returns an empty string for a file that cannot be opened, the same as for an empty file.
std::string ReadBytes(const std::string& path) {
    std::string bytes;
    HANDLE hFile = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (hFile == INVALID_HANDLE_VALUE) return bytes;
    char buffer[256];
    DWORD read = 0;
    while (::ReadFile(hFile, buffer, sizeof(buffer), &read, nullptr) && read > 0) bytes.append(buffer, read);
    ::CloseHandle(hFile);
    return bytes;
}

// Counts plain files only; the directory test also drops the "." and ".." entries. A folder that
// cannot be searched gives 0.
int FilesIn(const std::string& folder) {
    WIN32_FIND_DATAA data;
    HANDLE hFind = ::FindFirstFileA((folder + "\\*").c_str(), &data);
    if (hFind == INVALID_HANDLE_VALUE) return 0;
    int count = 0;
    do {
        if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
    } while (::FindNextFileA(hFind, &data));
    ::FindClose(hFind);
    return count;
}

TEST(CDocument, AFailedSaveLeavesTheFileOnDiskAsItWas) {
    TestWinApp app;
    // The test has a folder to itself, so a count of 1 means that only plan.dat is there and no
    // new file was left behind.
    const std::string folder = TempPath("kestrane_doc_failed_save");
    ::CreateDirectoryA(folder.c_str(), nullptr);
    const std::string path = folder + "\\plan.dat";
    const std::string old = "the drawing saved yesterday";
    WriteBytes(path, old.data(), static_cast<DWORD>(old.size()));
    NumberDoc failing;
    failing.m_bAutoDelete = FALSE;
    failing.m_number = 7;
    failing.m_failWhileStoring = true;
    failing.SetModifiedFlag();
    EXPECT_FALSE(failing.DoSave(path.c_str()));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(folder), 1);  // nothing written beside it stays
    EXPECT_TRUE(failing.IsModified());
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Failed to save document.");

    // A save that succeeds replaces the file.
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_number = 7;
    ASSERT_TRUE(doc.DoSave(path.c_str()));
    EXPECT_NE(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(folder), 1);
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(CDocument, SetPathNameEntersTheRecentFileList) {
    TestWinApp app;
    // Sets up the recent file list that the checks below read, so it must come before SetPathName.
    app.LoadStdProfileSettings(4);
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName("C:\\drawings\\site.kd4");
    EXPECT_STREQ(doc.GetPathName().GetString(), "C:\\drawings\\site.kd4");
    EXPECT_STREQ(doc.GetTitle().GetString(), "site.kd4");
    EXPECT_STREQ((*app.m_pRecentFileList)[0].GetString(), "C:\\drawings\\site.kd4");
    // With FALSE the document takes the new path but the list keeps site.kd4 in front.
    doc.SetPathName("C:\\drawings\\other.kd4", FALSE);
    EXPECT_STREQ((*app.m_pRecentFileList)[0].GetString(), "C:\\drawings\\site.kd4");
    delete app.m_pRecentFileList;  // not written to the profile
    // Leaves the application without a pointer to the deleted list.
    app.m_pRecentFileList = nullptr;
}

}  // namespace
