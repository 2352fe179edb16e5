// Files on disk and in memory.
#include <afx.h>
#include <CBufferedFile.h>

#include "platform/mfc/FileOpenCount.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// A fresh path in the temporary folder, removed afterwards.
class TempPath {
public:
    // GetTempFileNameA called with 0 creates the file to reserve the name, so it is deleted again
    // to let each test start from a missing file.
    TempPath() {
        char dir[MAX_PATH];
        ::GetTempPathA(MAX_PATH, dir);
        char path[MAX_PATH];
        ::GetTempFileNameA(dir, "kst", 0, path);
        m_path = path;
        ::DeleteFileA(path);
    }
    // A CFile opened on the path must be declared after it, so that it closes first; DeleteFileA
    // fails while a handle without delete sharing is open.
    ~TempPath() { ::DeleteFileA(m_path); }
    TempPath(const TempPath&) = delete;
    TempPath& operator=(const TempPath&) = delete;
    LPCSTR c_str() const { return m_path; }

private:
    CString m_path;
};

TEST(CFile, WriteSeekReadAndLength) {
    TempPath path;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeReadWrite);
        file.Write("abcdef", 6);
        EXPECT_EQ(file.GetLength(), 6u);
        EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
        char buf[8] = {};
        // From offset 2 of 6 only 4 bytes remain, so asking for 8 returns 4. The zeroed buffer
        // supplies the terminator for the string comparison.
        EXPECT_EQ(file.Read(buf, 8), 4u);
        EXPECT_STREQ(buf, "cdef");
        EXPECT_EQ(file.Seek(-1, CFile::end), 5u);
        file.SetLength(3);
        EXPECT_EQ(file.GetLength(), 3u);
        EXPECT_EQ(file.GetFileName(), CString(std::strrchr(path.c_str(), '\\') + 1));
    }
    CFileStatus status;
    // Read by path after the block has closed the file; 3 is the length SetLength left.
    ASSERT_TRUE(CFile::GetStatus(path.c_str(), status));
    EXPECT_EQ(status.m_size, 3u);
    EXPECT_GT(status.m_mtime.GetTime(), 0);
}

TEST(CFile, OpenFailureReportsTheCause) {
    CFile file;
    CFileException e;
    // A missing folder gives ERROR_PATH_NOT_FOUND, unlike the missing file in an existing folder
    // below, which maps to fileNotFound.
    EXPECT_FALSE(file.Open("C:\\no such folder\\no such file.kd4", CFile::modeRead, &e));
    EXPECT_EQ(e.m_cause, CFileException::badPath);
    EXPECT_EQ(e.m_lOsError, static_cast<LONG>(ERROR_PATH_NOT_FOUND));

    TempPath path;
    // -1 is not a cause, so the last check fails if nothing is thrown.
    int cause = -1;
    try {
        CFile missing(path.c_str(), CFile::modeRead);
    } catch (CFileException* thrown) {
        cause = thrown->m_cause;
        char text[256];
        EXPECT_TRUE(thrown->GetErrorMessage(text, sizeof(text)));
        EXPECT_NE(std::strstr(text, "was not found"), nullptr);
        thrown->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST(CFile, ShareModesAreEnforced) {
    TempPath path;
    CFile writer(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive);
    CFile other;
    CFileException e;
    // The first opener's exclusive mode decides: shareDenyNone on the second open cannot lift it.
    EXPECT_FALSE(other.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(e.m_cause, CFileException::sharingViolation);
}

TEST(CFileOpenCount, CountsEachOpenOfAFileByItsFullPathWhileItLives) {
    TempPath path;
    TempPath other;
    { CFile(path.c_str(), CFile::modeCreate | CFile::modeWrite); }
    // Created after the setup open, which therefore counts nowhere. While the inner counter lives,
    // this one is hidden behind it.
    CFileOpenCount outer;
    {
        CFileOpenCount count;
        CFile first(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
        CFile again;
        EXPECT_TRUE(again.Open(path.c_str(), CFile::modeRead | CFile::shareDenyNone));
        CFile missing;
        // TempPath left no file here, so the open fails, yet its path has already been recorded.
        EXPECT_FALSE(missing.Open(other.c_str(), CFile::modeRead));
        CString upper(path.c_str());
        upper.MakeUpper();
        EXPECT_EQ(count.Opens(upper.GetString()), 2) << "the same file under another case";
        EXPECT_EQ(count.Opens(other.c_str()), 1) << "a failed open counts too";
        EXPECT_EQ(count.Total(), 3);
    }
    EXPECT_EQ(outer.Total(), 0) << "the inner counter counted in its place";
    // The inner destructor has put outer back in place, so this open reaches it.
    CFile after(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
    EXPECT_EQ(outer.Opens(path.c_str()), 1);
}

TEST(CFile, RenameRemoveAndStatus) {
    TempPath from;
    TempPath to;
    { CFile file(from.c_str(), CFile::modeCreate | CFile::modeWrite); }
    // The block above closed the file first; its handle gave no delete sharing, so renaming it
    // while open would fail.
    CFile::Rename(from.c_str(), to.c_str());
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(from.c_str(), status));
    EXPECT_TRUE(CFile::GetStatus(to.c_str(), status));
    CFile::Remove(to.c_str());
    EXPECT_FALSE(CFile::GetStatus(to.c_str(), status));
    int cause = -1;
    try {
        CFile::Remove(to.c_str());
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::fileNotFound);
}

TEST(CFile, ArchiveThroughADiskFile) {
    TempPath path;
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << CString("disk") << static_cast<LONG>(-7);
        ar.Close();
        EXPECT_EQ(ar.m_strFileName, file.GetFilePath());
    }
    CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    // One length byte, four characters and a four-byte LONG make 9.
    EXPECT_EQ(file.GetLength(), 9u);
    CArchive ar(&file, CArchive::load);
    CString s;
    LONG v = 0;
    ar >> s >> v;
    EXPECT_EQ(s, "disk");
    EXPECT_EQ(v, -7);
}

TEST(CMemFile, GrowsAndDetaches) {
    CMemFile file(16);
    const char data[] = "0123456789abcdefghij";
    file.Write(data, 20);
    EXPECT_EQ(file.GetLength(), 20u);
    EXPECT_EQ(file.GetPosition(), 20u);
    file.Seek(30, CFile::begin);  // past the end: the gap reads as zeros
    file.Write("Z", 1);
    EXPECT_EQ(file.GetLength(), 31u);
    file.Seek(25, CFile::begin);
    // Filled with ones so that the zero expected at offset 25 has to come from the file. buf[5] is
    // offset 30, where the Z was written.
    char buf[8] = {1, 1, 1, 1, 1, 1};
    EXPECT_EQ(file.Read(buf, 6), 6u);
    EXPECT_EQ(buf[0], 0);
    EXPECT_EQ(buf[5], 'Z');
    EXPECT_EQ(file.Read(buf, 6), 0u);
    // Taken before Detach, which empties the file and hands the block to the caller to free.
    const ULONGLONG length = file.GetLength();
    BYTE* bytes = file.Detach();
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, data, 20), 0);
    EXPECT_EQ(length, 31u);
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(bytes);
    file.Write("x", 1);  // usable again after Detach
    EXPECT_EQ(file.GetLength(), 1u);
}

// Counts how often the buffer is allocated and moved.
class CountingMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    int m_allocs = 0;
    int m_reallocs = 0;

protected:
    // The first block comes through Alloc and later growth through Realloc, which lets the test
    // below count moves apart from the initial allocation.
    BYTE* Alloc(SIZE_T nBytes) override {
        ++m_allocs;
        return CMemFile::Alloc(nBytes);
    }
    BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes) override {
        ++m_reallocs;
        return CMemFile::Realloc(lpMem, nBytes);
    }
};

TEST(CMemFile, GrowsGeometricallyWithTheStepAsTheLeast) {
    // Four megabytes in four-byte writes: the buffer doubles from the 1 KB step.
    CountingMemFile stepped(1024);
    for (uint32_t i = 0; i < (1u << 20); ++i) stepped.Write(&i, sizeof(i));
    EXPECT_EQ(stepped.GetLength(), 4u << 20);
    EXPECT_EQ(stepped.m_allocs, 1);
    // 1024 doubled 12 times is 4194304, exactly the bytes written, so 12 moves are enough. Growing
    // by a fixed 1 KB would take 4095.
    EXPECT_LE(stepped.m_reallocs, 12);
    stepped.SeekToBegin();
    uint32_t value = 0;
    stepped.Seek(4 * 777777, CFile::begin);
    EXPECT_EQ(stepped.Read(&value, sizeof(value)), 4u);
    EXPECT_EQ(value, 777777u);
    // A writer that passes the size it expects gets one allocation.
    CountingMemFile sized(1u << 20);
    // 2^18 values of 4 bytes fill the 2^20-byte step exactly, so the first block is never
    // outgrown.
    for (uint32_t i = 0; i < (1u << 18); ++i) sized.Write(&i, sizeof(i));
    EXPECT_EQ(sized.m_allocs, 1);
    EXPECT_EQ(sized.m_reallocs, 0);
}

TEST(CMemFile, AttachedBufferWithoutGrowthIsFixed) {
    BYTE buffer[4] = {1, 2, 3, 4};
    // With no growth step passed, the file starts with the four bytes as its content and writes
    // straight into buffer, which must outlive it.
    CMemFile file(buffer, sizeof(buffer));
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE b[4] = {};
    EXPECT_EQ(file.Read(b, 4), 4u);
    EXPECT_EQ(b[3], 4);
    file.SeekToBegin();
    file.Write("\x09", 1);
    EXPECT_EQ(buffer[0], 9);
    file.SeekToEnd();
    bool refused = false;
    try {
        // The position is 4 of 4, so even one byte would need growth.
        file.Write("x", 1);
    } catch (CMemoryException* e) {
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(file.Detach(), buffer);
}

TEST(CMemFile, AttachedMallocBufferWithGrowthStartsEmpty) {
    // Growth may reallocate the block, so it has to come from malloc. The test frees what Detach
    // returns, not block, because the data may have moved.
    BYTE* block = static_cast<BYTE*>(std::malloc(4));
    CMemFile file;
    file.Attach(block, 4, 8);
    // With a step given, the 4 bytes are capacity and not content, in contrast to the fixed buffer
    // above.
    EXPECT_EQ(file.GetLength(), 0u);
    file.Write("123456", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    std::free(file.Detach());
}

TEST(CMemFile, NegativeSeekRaisesBadSeek) {
    CMemFile file;
    int cause = -1;
    try {
        file.Seek(-1, CFile::begin);
    } catch (CFileException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(cause, CFileException::badSeek);
    // The refused seek leaves the file usable. Shrinking from 3 to 1 also pulls the position back
    // to the new end.
    file.Write("abc", 3);
    file.SetLength(1);
    EXPECT_EQ(file.GetLength(), 1u);
    EXPECT_EQ(file.GetPosition(), 1u);
}

struct OsErrorCase {
    LONG error;
    int cause;
};

// A memory file that counts the writes it is given.
class CCountingMemFile : public CMemFile {
public:
    void Write(const void* lpBuf, UINT nCount) override {
        ++m_writes;
        CMemFile::Write(lpBuf, nCount);
    }
    int m_writes = 0;
};

// Leaves the position at the end of the file, whatever it was before.
std::vector<BYTE> Contents(CMemFile& file) {
    std::vector<BYTE> out(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

// Pieces smaller than the buffer, as large and larger, a count patched in after a seek back, and a
// read in between: the file gets the bytes a direct writer would give it, in few writes.
TEST(CBufferedFile, WritesWhatADirectWriterWrites) {
    struct Case {
        const char* name;
        UINT bufferSize;
    };
    const Case cases[] = {{"one byte", 1}, {"small", 7}, {"piece-sized", 16}, {"large", 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMemFile direct;
        CCountingMemFile target;
        CBufferedFile buffered(target, c.bufferSize);
        std::vector<BYTE> piece(40);
        // Both files are driven through the CFile interface, and piece is rebuilt from i each
        // round, so a difference in the result can only come from the buffering.
        for (CFile* file : {static_cast<CFile*>(&direct), static_cast<CFile*>(&buffered)}) {
            for (int i = 0; i < 50; ++i) {
                for (size_t k = 0; k < piece.size(); ++k) piece[k] = static_cast<BYTE>(i * 7 + k);
                // Sizes cycle through 1, 16 and 40, which fall below, at and above the 16-byte
                // buffer; the 50 pieces total 929 bytes.
                const UINT size = static_cast<UINT>(i % 3 == 0 ? 1 : i % 3 == 1 ? 16 : 40);
                const ULONGLONG start = file->GetPosition();
                file->Write(piece.data(), size);
                EXPECT_EQ(file->GetPosition(), start + size);
                // Must hold while bytes are still pending, so buffered has to include them in its
                // length.
                EXPECT_EQ(file->GetLength(), file->GetPosition());
                // Rounds 9, 19, 29, 39 and 49 overwrite the first byte of the piece just written,
                // then read the one after it. In rounds 9 and 39 the piece is a single byte, so
                // the read is at the end and returns 0.
                if (i % 10 == 9) {
                    file->Seek(static_cast<LONGLONG>(start), CFile::begin);
                    const BYTE mark[1] = {0xEE};
                    file->Write(mark, 1);
                    BYTE back = 0;
                    EXPECT_EQ(file->Read(&back, 1), size > 1 ? 1u : 0u);
                    file->SeekToEnd();
                }
            }
        }
        // The tail may still sit in the buffer, so target can be compared only after this.
        buffered.FlushBuffer();
        EXPECT_EQ(Contents(target), Contents(direct));
        if (c.bufferSize == 4096) {
            // All 929 bytes would fit in the buffer, so the pieces alone need not cause writes;
            // the limit leaves room for the patch rounds and the final flush. A direct writer
            // makes 50 piece writes plus 5 marks, 55 in all.
            EXPECT_LE(target.m_writes, 12);
        }
    }
}

// Bytes left in the buffer when writing is given up never reach the file.
TEST(CBufferedFile, AbortDropsTheBuffer) {
    CMemFile target;
    CBufferedFile buffered(target, 64);
    buffered.Write("abc", 3);
    // Three bytes do not fill the 64-byte buffer, so they are pending: buffered counts them and
    // target does not.
    EXPECT_EQ(target.GetLength(), 0u);
    EXPECT_EQ(buffered.GetLength(), 3u);
    buffered.Abort();
    // Would write abc to target if Abort had kept it.
    buffered.FlushBuffer();
    EXPECT_EQ(target.GetLength(), 0u);
}

TEST(CFileException, OsErrorsMapToCauses) {
    const OsErrorCase cases[] = {
        {ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {ERROR_PATH_NOT_FOUND, CFileException::badPath},
        {ERROR_TOO_MANY_OPEN_FILES, CFileException::tooManyOpenFiles},
        {ERROR_ACCESS_DENIED, CFileException::accessDenied},
        {ERROR_SHARING_VIOLATION, CFileException::sharingViolation},
        {ERROR_LOCK_VIOLATION, CFileException::lockViolation},
        {ERROR_DISK_FULL, CFileException::diskFull},
        {ERROR_HANDLE_EOF, CFileException::endOfFile},
        {ERROR_NEGATIVE_SEEK, CFileException::badSeek},
        {12345, CFileException::genericException},
    };
    for (const OsErrorCase& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(CFileException::OsErrorToException(c.error), c.cause);
        int cause = -1;
        LONG os = 0;
        // Each code is also thrown, to check that the mapped cause, the raw code and the name
        // travel with the exception.
        try {
            CFileException::ThrowOsError(c.error, "x.kd4");
        } catch (CFileException* e) {
            cause = e->m_cause;
            os = e->m_lOsError;
            EXPECT_EQ(e->m_strFileName, "x.kd4");
            e->Delete();
        }
        EXPECT_EQ(cause, c.cause);
        EXPECT_EQ(os, c.error);
    }
}

}  // namespace
