// CMemFile: a file in memory. The buffer grows geometrically, by nGrowBytes at least (so a
// writer that expects n bytes passes n and gets one allocation); the file owns a buffer it
// allocated itself (freed by Close or the destructor) until Detach hands it to the caller, who
// frees it with free(). An attached buffer stays the caller's: with a zero growth step the file
// is exactly that buffer and cannot grow (writing past it throws CMemoryException); with a
// non-zero step the file starts empty and the buffer must come from malloc, since growing
// reallocates it.
#pragma once

#include "CFile.h"

class CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    ~CMemFile() override;

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    // Hands the buffer to the caller and leaves the file empty.
    BYTE* Detach();

    UINT Read(void* lpBuf, UINT nCount) override;
    // Reads without a copy: the next bytes (nCount is set to how many, up to nMax) where they lie
    // in the buffer, valid until the file is written, resized or closed.
    const BYTE* ReadInPlace(SIZE_T nMax, SIZE_T& nCount);
    void Write(const void* lpBuf, UINT nCount) override;
    // Writes without a copy: room for at least nMin bytes at the end of the file (nRoom is set
    // to how many), which the writer fills in place and CommitInPlace then adds to the file. The
    // room is valid until the file is otherwise written, resized or closed. Null when the
    // position is not at the end (the bytes would replace the file's before they were written)
    // or the file cannot grow by nMin.
    BYTE* WriteInPlace(SIZE_T nMin, SIZE_T& nRoom);
    void CommitInPlace(SIZE_T nCount);
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    ULONGLONG GetPosition() const override { return m_nPosition; }
    ULONGLONG GetLength() const override { return m_nFileSize; }
    void SetLength(ULONGLONG dwNewLen) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }

protected:
    virtual BYTE* Alloc(SIZE_T nBytes);
    virtual BYTE* Realloc(BYTE* lpMem, SIZE_T nBytes);
    virtual void Free(BYTE* lpMem);
    virtual void GrowFile(SIZE_T dwNewLen);

    UINT m_nGrowBytes;
    SIZE_T m_nPosition = 0;
    SIZE_T m_nBufferSize = 0;
    SIZE_T m_nFileSize = 0;
    BYTE* m_lpBuffer = nullptr;
    BOOL m_bAutoDelete = TRUE;
};
