// Documents save and load through Serialize on an archive of their file; a damaged file is
// reported and leaves the document empty.
#include <afxwin.h>

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/gtest_wine.h"

#include <string>

namespace {

class NumberDoc : public CDocument {
    DECLARE_DYNCREATE(NumberDoc)
public:
    int32_t m_number = 0;
    CString m_name;
    int m_deletes = 0;
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_number << m_name;
        } else {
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
    char dir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + name;
}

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
        NumberDoc doc;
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
    const unsigned char bytes[] = {0x40, 0xE2, 0x01};  // three of the four bytes of the number
    WriteBytes(path, bytes, sizeof(bytes));
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.m_number = 9;
    EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_number, 0);
    EXPECT_GE(doc.m_deletes, 2);  // before reading and after the failure
    ASSERT_EQ(app.m_messages.size(), 1u);
    EXPECT_EQ(app.m_messages[0], "Unexpected file format.");
    ::DeleteFileA(path.c_str());
}

TEST(CDocument, MissingFileIsReported) {
    TestWinApp app;
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    EXPECT_FALSE(doc.OnOpenDocument("C:\\no such folder\\x.dat"));
    EXPECT_EQ(app.m_messages.size(), 1u);
}

TEST(CDocument, SetPathNameEntersTheRecentFileList) {
    TestWinApp app;
    app.LoadStdProfileSettings(4);
    NumberDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.SetPathName("C:\\drawings\\site.kd4");
    EXPECT_STREQ(doc.GetPathName().GetString(), "C:\\drawings\\site.kd4");
    EXPECT_STREQ(doc.GetTitle().GetString(), "site.kd4");
    EXPECT_STREQ((*app.m_pRecentFileList)[0].GetString(), "C:\\drawings\\site.kd4");
    doc.SetPathName("C:\\drawings\\other.kd4", FALSE);
    EXPECT_STREQ((*app.m_pRecentFileList)[0].GetString(), "C:\\drawings\\site.kd4");
    delete app.m_pRecentFileList;  // not written to the profile
    app.m_pRecentFileList = nullptr;
}

}  // namespace
